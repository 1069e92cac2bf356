/*
 * Reads keyed animation clips from JSON, writes them back, and plays them on a game object and its
 * children as a state machine. The codecs nest: a state reads its clip, a clip its tracks, a track
 * its keys, while dataProblem() checks the names that tie states and transitions together. Start()
 * resolves each track's target once into a table parallel to the states. After that, Update()
 * advances the clip time, takes at most one transition and writes the sampled values to the
 * targets. The current state's index and its clip time are the state that playing, querying and
 * transitions share, and both are reset together when a state is entered.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/engine/component_registry.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"

namespace ps {

template <>
struct EnumNames<AnimProperty> {
  // The size must equal the number of rows. With too few rows the rest would be filled with null
  // names.
  static constexpr std::array<std::pair<AnimProperty, const char*>, 8> names{{
      {AnimProperty::Position, "position"},
      {AnimProperty::PositionX, "positionX"},
      {AnimProperty::PositionY, "positionY"},
      {AnimProperty::Rotation, "rotation"},
      {AnimProperty::Scale, "scale"},
      {AnimProperty::Color, "color"},
      {AnimProperty::Alpha, "alpha"},
      {AnimProperty::Active, "active"},
  }};
};

template <>
struct EnumNames<AnimEase> {
  static constexpr std::array<std::pair<AnimEase, const char*>, 2> names{{
      {AnimEase::Linear, "linear"},
      {AnimEase::Smooth, "smooth"},
  }};
};

namespace {

using nlohmann::json;

// Puts the place inside an animator's data in front of every message, so a
// refusal reads "state \"Up\": clip: tracks[1]: keys[2]: ...".
class PlaceContext final : public LoadContext {
 public:
  PlaceContext(LoadContext& inner, std::string place) : inner_(inner), place_(std::move(place)) {}
  [[noreturn]] void fail(const std::string& what) override {
    // The innermost wrapper runs first and each outer one adds its place in front: "expected ..."
    // becomes "keys[2]: expected ...", then "tracks[1]: keys[2]: expected ...".
    inner_.fail(place_ + ": " + what);
    std::abort();  // the compiler cannot see through the virtual call that fail never returns
  }
  Assets& assets() override { return inner_.assets(); }
  Template templateNamed(const std::string& name) override { return inner_.templateNamed(name); }
  void referTo(const std::string& path, std::function<void(GameObject&)> assign) override {
    inner_.referTo(path, std::move(assign));
  }

 private:
  // Held by reference, so the wrapped context must outlive this one. The codecs keep to this by
  // making each wrapper a local around a context from the same or an enclosing scope.
  LoadContext& inner_;
  std::string place_;
};

// Refuses misspelt keys, which would otherwise be ignored and leave a default in place. "comment"
// is accepted in every object checked here, but its value is dropped and does not come back from
// write().
void onlyKeys(const json& j, std::initializer_list<const char*> keys, LoadContext& ctx, const char* what) {
  if (!j.is_object()) ctx.fail(std::string("expected ") + what + ", found " + j.dump());
  for (auto& [key, value] : j.items()) {
    bool known = key == "comment";
    for (const char* k : keys) known |= key == k;
    if (!known) {
      std::string list;
      for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + "\"" + k + "\"";
      ctx.fail("unknown key \"" + key + "\" (" + what + " has " + list + ")");
    }
  }
}

float nonNegative(const json& j, LoadContext& ctx) {
  float v = detail::number(j, ctx);
  // Negating the comparison refuses NaN as well, which a plain v < 0 would let through.
  if (!(v >= 0.f)) ctx.fail("expected 0 or more, found " + j.dump());
  return v;
}

// Reads the value half of a key; returns how many numbers it holds.
int readValue(const json& j, AnimProperty p, std::array<float, 4>& out, LoadContext& ctx) {
  switch (p) {
    case AnimProperty::Position:
    case AnimProperty::Scale: {
      // A single number scales x and y alike: 1.5 gives {1.5, 1.5} with width 2, so the object's z
      // scale is left as it is.
      if (p == AnimProperty::Scale && j.is_number()) {
        out[0] = out[1] = j.get<float>();
        return 2;
      }
      Vec3 v;
      FieldCodec<Vec3>::read(j, v, ctx);
      out = {v.x, v.y, v.z, 0};
      // The width is the length of the JSON array: [1, 2] gives 2 and [1, 2, 3] gives 3. apply()
      // uses it to decide whether the track drives z.
      return static_cast<int>(j.size());
    }
    case AnimProperty::Color: {
      Color c;
      FieldCodec<Color>::read(j, c, ctx);
      out = {c.r, c.g, c.b, c.a};
      return 4;
    }
    case AnimProperty::Active: {
      bool on = false;
      FieldCodec<bool>::read(j, on, ctx);
      // Stored as 1 or 0 so that all properties share one value type; writeValue() and apply()
      // turn it back with a threshold of 0.5.
      out[0] = on ? 1.f : 0.f;
      return 1;
    }
    default:
      out[0] = detail::number(j, ctx);
      return 1;
  }
}

// The inverse of readValue(), but in one form per property: a scale given as 1.5 comes out as
// [1.5, 1.5], which reads back to the same values and width.
json writeValue(const AnimTrack& t, const AnimKey& k) {
  switch (t.property) {
    case AnimProperty::Active:
      return k.value[0] > 0.5f;
    case AnimProperty::Position:
    case AnimProperty::Scale:
    case AnimProperty::Color: {
      json a = json::array();
      for (int i = 0; i < t.width; ++i) a.push_back(k.value[static_cast<std::size_t>(i)]);
      return a;
    }
    default:
      return k.value[0];
  }
}

const char* propertyName(AnimProperty p) {
  for (auto [value, name] : EnumNames<AnimProperty>::names)
    if (value == p) return name;
  // Reached only by a property that has no row in EnumNames above; add a row with each new
  // enumerator, as write() puts this name into the data.
  return "?";
}

std::string quotedList(const std::vector<AnimState>& states) {
  std::string out;
  for (const auto& s : states) out += std::string(out.empty() ? "" : ", ") + "\"" + s.name + "\"";
  return out.empty() ? "none" : out;
}

}  // namespace

// --- data ------------------------------------------------------------------------

std::array<float, 4> AnimTrack::sample(float t) const {
  // A track built in code may have no keys and then samples as zeros; the reader refuses an empty
  // list.
  if (keys.empty()) return {};
  // These two returns also protect the search below. Past them, t lies strictly between the first
  // and last times, so upper_bound() gives neither begin() nor end() and both neighbours exist.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The last key at or before t; with two keys at one time that is the later.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  // An on/off value cannot be blended, so the earlier key holds until the next one's time is
  // reached.
  if (property == AnimProperty::Active) return a.value;
  // The divisor is above zero even where keys share a time, because a.time <= t < b.time. With
  // keys at 1 and 3 and t = 1.5, u is 0.25, and Smooth turns that into 0.0625 * 2.5 = 0.15625.
  // Between the values 10 and 20 that gives 12.5 for Linear and 11.5625 for Smooth.
  float u = (t - a.time) / (b.time - a.time);
  if (ease == AnimEase::Smooth) u = u * u * (3.f - 2.f * u);
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return out;
}

// The property has to be read before the keys, since readValue() chooses the form of a key's value
// by it. Resetting v first gives absent optional entries their defaults.
void FieldCodec<AnimTrack>::read(const json& j, AnimTrack& v, LoadContext& ctx) {
  onlyKeys(j, {"target", "property", "ease", "keys"}, ctx, "a track");
  v = {};
  if (j.contains("target")) {
    PlaceContext at(ctx, "target");
    FieldCodec<std::string>::read(j["target"], v.target, at);
  }
  if (!j.contains("property")) ctx.fail("a track needs a \"property\"");
  {
    PlaceContext at(ctx, "property");
    FieldCodec<AnimProperty>::read(j["property"], v.property, at);
  }
  if (j.contains("ease")) {
    PlaceContext at(ctx, "ease");
    FieldCodec<AnimEase>::read(j["ease"], v.ease, at);
  }
  // A missing "keys" becomes a null value that the next check refuses. The reference keeps the
  // conditional's temporary alive to the end of the function.
  const json& keys = j.contains("keys") ? j["keys"] : json();
  if (!keys.is_array() || keys.empty()) ctx.fail("a track needs \"keys\": [[time, value], ...]");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    PlaceContext at(ctx, "keys[" + std::to_string(i) + "]");
    const json& k = keys[i];
    if (!k.is_array() || k.size() != 2) at.fail("expected [time, value], found " + k.dump());
    AnimKey key;
    key.time = nonNegative(k[0], at);
    int width = readValue(k[1], v.property, key.value, at);
    if (i == 0) {
      // The first key sets the form for the whole track, because sample() blends neighbouring keys
      // number by number: after [1, 2], a key holding [1, 2, 3] is refused.
      v.width = width;
    } else {
      if (width != v.width) at.fail("holds " + std::to_string(width) + " numbers where the first key holds " +
                                    std::to_string(v.width) + "; a track's keys all have one form");
      // Only an earlier time is refused. Equal times pass and make a jump: with keys at 0, 1, 1
      // and 2, the value switches at 1 from the second key to the third. sample() relies on this
      // order for its binary search.
      if (key.time < v.keys.back().time)
        at.fail("time " + k[0].dump() + " comes before the previous key's; keys go in time order");
    }
    v.keys.push_back(key);
  }
}

json FieldCodec<AnimTrack>::write(const AnimTrack& v) {
  json keys = json::array();
  for (const auto& k : v.keys) keys.push_back(json::array({k.time, writeValue(v, k)}));
  json j = {{"target", v.target}, {"property", propertyName(v.property)}, {"keys", keys}};
  // Linear is the default that read() restores, so it is left out.
  if (v.ease != AnimEase::Linear) j["ease"] = FieldCodec<AnimEase>::write(v.ease);
  return j;
}

void FieldCodec<AnimClip>::read(const json& j, AnimClip& v, LoadContext& ctx) {
  onlyKeys(j, {"length", "loop", "tracks"}, ctx, "a clip");
  v = {};
  if (j.contains("loop")) {
    PlaceContext at(ctx, "loop");
    FieldCodec<bool>::read(j["loop"], v.loop, at);
  }
  if (j.contains("tracks")) {
    const json& tracks = j["tracks"];
    if (!tracks.is_array()) ctx.fail("\"tracks\" must be a list");
    v.tracks.resize(tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      PlaceContext at(ctx, "tracks[" + std::to_string(i) + "]");
      FieldCodec<AnimTrack>::read(tracks[i], v.tracks[i], at);
    }
  }
  // A given length need not match the keys: a shorter one cuts the tracks off, a longer one holds
  // their last values. Otherwise the latest last key counts, so tracks ending at 1.5 and 2 give 2.
  // Taking back() there is valid because the track reader refuses an empty key list, and a clip
  // without tracks gets length 0.
  if (j.contains("length")) {
    PlaceContext at(ctx, "length");
    v.length = nonNegative(j["length"], at);
  } else {
    // Without a length the clip lasts until its last key.
    for (const auto& t : v.tracks) v.length = std::max(v.length, t.keys.back().time);
  }
}

// The length is written even when it was derived from the keys, so after a round trip it is fixed
// and a later key added to the data no longer extends the clip.
json FieldCodec<AnimClip>::write(const AnimClip& v) {
  json tracks = json::array();
  for (const auto& t : v.tracks) tracks.push_back(FieldCodec<AnimTrack>::write(t));
  return {{"length", v.length}, {"loop", v.loop}, {"tracks", tracks}};
}

void FieldCodec<AnimState>::read(const json& j, AnimState& v, LoadContext& ctx) {
  onlyKeys(j, {"name", "clip", "speed", "playOnEnable"}, ctx, "a state");
  v = {};
  // The name is checked first because the messages for the rest of the state are prefixed with it.
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    ctx.fail("a state needs a \"name\", found " + j.dump());
  v.name = j["name"].get<std::string>();
  PlaceContext state(ctx, "state \"" + v.name + "\"");
  if (j.contains("speed")) {
    PlaceContext at(state, "speed");
    // A speed of 0 is allowed and holds the clip time where it is.
    v.speed = nonNegative(j["speed"], at);
  }
  if (j.contains("playOnEnable")) {
    PlaceContext at(state, "playOnEnable");
    FieldCodec<bool>::read(j["playOnEnable"], v.playOnEnable, at);
  }
  if (j.contains("clip")) {
    PlaceContext at(state, "clip");
    FieldCodec<AnimClip>::read(j["clip"], v.clip, at);
  }
}

json FieldCodec<AnimState>::write(const AnimState& v) {
  return {{"name", v.name}, {"clip", FieldCodec<AnimClip>::write(v.clip)}, {"speed", v.speed}, {"playOnEnable", v.playOnEnable}};
}

// Checks only the transition's own form. Whether "from" and "to" name existing states needs the
// whole animator and is left to dataProblem().
void FieldCodec<AnimTransition>::read(const json& j, AnimTransition& v, LoadContext& ctx) {
  onlyKeys(j, {"from", "to", "trigger", "exitTime"}, ctx, "a transition");
  v = {};
  for (auto [key, member] : {std::pair{"from", &v.from}, std::pair{"to", &v.to}, std::pair{"trigger", &v.trigger}}) {
    if (!j.contains(key)) continue;
    PlaceContext at(ctx, key);
    FieldCodec<std::string>::read(j[key], *member, at);
  }
  if (v.from.empty() || v.to.empty()) ctx.fail("a transition needs \"from\" (a state or \"Any\") and \"to\", found " + j.dump());
  if (j.contains("exitTime")) {
    PlaceContext at(ctx, "exitTime");
    // Negative times are refused, so a value below 0 can only mean that none was given; write()
    // leaves it out for the same reason.
    v.exitTime = nonNegative(j["exitTime"], at);
  }
}

json FieldCodec<AnimTransition>::write(const AnimTransition& v) {
  json j = {{"from", v.from}, {"to", v.to}, {"trigger", v.trigger}};
  if (v.exitTime >= 0) j["exitTime"] = v.exitTime;
  return j;
}

// --- the animator --------------------------------------------------------------------

void Animator::describe(Fields<Animator>& f) {
  f.doc("Plays animation states on the object and its children; triggers and clip ends move between them.");
  f.field("states", &Animator::states, "The states: {\"name\", \"clip\", \"speed\", \"playOnEnable\"}.");
  f.field("defaultState", &Animator::defaultState, "State entered at start; empty: the first.");
  f.field("transitions", &Animator::transitions, "{\"from\" (a state or \"Any\"), \"to\", \"trigger\", \"exitTime\"}.");
  f.field("unscaledTime", &Animator::unscaledTime, "Run on real time, so it still plays while the game is paused.");
  // Catches what the codecs cannot see from one entry alone, such as duplicate state names or a
  // transition to a state that is not there.
  f.check(+[](Animator& a, LoadContext& ctx) {
    if (std::string problem = a.dataProblem(); !problem.empty()) ctx.fail(problem);
  });
  f.method("SetTrigger", &Animator::SetTrigger);
  f.method("ResetTrigger", &Animator::ResetTrigger);
  f.method("Play", &Animator::Play);
}

std::string Animator::dataProblem() const {
  std::set<std::string> names;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimState& s = states[i];
    std::string place = "states[" + std::to_string(i) + "] \"" + s.name + "\": ";
    if (s.name == AnimTransition::kAny) return place + "\"Any\" stands for every state in transitions; name it otherwise";
    // indexOf() returns the first match, so a second state of the same name could not be reached
    // by Play() or a transition.
    if (!names.insert(s.name).second) return place + "a second state of that name";
    for (std::size_t t = 0; t < s.clip.tracks.size(); ++t) {
      const AnimTrack& track = s.clip.tracks[t];
      // Both spellings of the animator's own object count, the empty path and ".".
      bool self = track.target.empty() || track.target == ".";
      if (self && track.property == AnimProperty::Active)
        return place + "clip.tracks[" + std::to_string(t) +
               "]: an \"active\" track cannot switch the animator's own object, which would stop the animator; "
               "animate a child";
    }
  }
  if (!defaultState.empty() && indexOf(defaultState) < 0)
    return "defaultState: no state \"" + defaultState + "\" (the states are " + quotedList(states) + ")";
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimTransition& t = transitions[i];
    std::string place = "transitions[" + std::to_string(i) + "].";
    if (t.from != AnimTransition::kAny && indexOf(t.from) < 0)
      return place + "from: no state \"" + t.from + "\" (the states are " + quotedList(states) + ", or \"Any\")";
    if (indexOf(t.to) < 0) return place + "to: no state \"" + t.to + "\" (the states are " + quotedList(states) + ")";
  }
  return {};
}

int Animator::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::entryState() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : indexOf(defaultState);
  // An unknown default falls back to the first state, so data built in code still plays after
  // bindTargets() has reported the problem.
  return i < 0 ? 0 : i;
}

void Animator::error(const std::string& text) const {
  host().reportError("Animator on \"" + gameObject().path() + "\": " + text);
}

void Animator::SetTrigger(const std::string& name) {
  // Triggers are a set, not a count: setting one twice before it is used still allows only one
  // transition.
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

void Animator::Play(const std::string& stateName) {
  int i = indexOf(stateName);
  if (i < 0) {
    error("Play: no state \"" + stateName + "\"");
    return;
  }
  // Entering works before Start() too: Start() sees that a state is already chosen and keeps it
  // instead of the entry state. Pending triggers stay set.
  enter(i);
  // A disabled animator does nothing until it is switched on; before Start
  // the targets are not known yet and Start shows the pose.
  if (bound_ && isActiveAndEnabled()) apply();
}

const AnimState* Animator::state() const {
  // Before Start nothing has been entered yet; the entry state is what will be.
  int i = current_ >= 0 ? current_ : entryState();
  // Null when there are no states, or when the list has shrunk below the current index. The
  // pointer leads into `states`, so changing that vector can invalidate it.
  return i >= 0 && i < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(i)] : nullptr;
}

bool Animator::IsInState(const std::string& name) const {
  const AnimState* s = state();
  return s && s->name == name;
}

std::string Animator::currentStateName() const {
  const AnimState* s = state();
  return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
  const AnimState* s = state();
  // Before anything is entered, state() answers with the entry state, but no time has passed in
  // it.
  if (!s || current_ < 0) return 0.f;
  // A clip of no length is over as soon as it is entered.
  return s->clip.length > 0 ? static_cast<float>(time_ / s->clip.length) : 1.f;
}

// Only moves the state machine; the targets keep their old pose until apply() runs.
void Animator::enter(int state) {
  current_ = state;
  time_ = 0;
}

// Folds the running time into one pass. At 5 seconds into a 2 second clip, a looping state gives 1
// and any other gives 2. A loop at exactly 4 seconds is back at 0. state() must not be null here,
// which apply() checks first.
float Animator::clipTime() const {
  const AnimClip& c = state()->clip;
  if (c.length <= 0) return 0.f;
  if (c.loop) return static_cast<float>(std::fmod(time_, static_cast<double>(c.length)));
  return static_cast<float>(std::min(time_, static_cast<double>(c.length)));
}

void Animator::bindTargets() {
  bound_ = true;
  // Data built in code has not been through the loader's checks.
  if (std::string problem = dataProblem(); !problem.empty()) error(problem);
  // Indexed like `states`, and each inner list like that state's tracks; apply() pairs them by
  // position.
  targets_.assign(states.size(), {});
  for (std::size_t s = 0; s < states.size(); ++s) {
    for (const AnimTrack& t : states[s].clip.tracks) {
      GameObject* o = t.target.empty() ? &gameObject() : gameObject().findChild(t.target);
      std::string what = std::string("its ") + propertyName(t.property) + " track";
      if (!o) {
        error("state \"" + states[s].name + "\": no object \"" + t.target + "\" below it for " + what);
      } else if (t.property == AnimProperty::Color || t.property == AnimProperty::Alpha) {
        // A target with nothing to tint is reported but still bound; apply() then finds no
        // component to write to.
        bool tintable = false;
        for (const auto& c : o->components())
          tintable |= dynamic_cast<Tintable*>(c.get()) != nullptr;
        if (!tintable)
          error("state \"" + states[s].name + "\": \"" + o->path() + "\" has nothing to tint (a SpriteRenderer, image or label) for " + what);
      }
      // A target that was not found is stored as null, not skipped, or the later tracks of the
      // state would drive the wrong objects.
      targets_[s].push_back(o);
    }
  }
}

void Animator::Start() {
  bindTargets();
  // A Play() made before Start() has already chosen the state, and it wins over the default.
  if (current_ < 0) {
    int entry = entryState();
    if (entry < 0) return;
    enter(entry);
  }
  apply();
}

void Animator::OnEnable() {
  // The first switch-on is Start's. Later ones continue where it stopped,
  // unless a state plays on enable: a star of a win panel pops in each time
  // the panel shows, even though it went on to shine after the last pop.
  if (!bound_ || current_ < 0 || !state()) return;
  // With a flagged "pop" that leads on to an unflagged "shine", switching on again during "shine"
  // finds "pop" and restarts that. With no flagged state at all, the state and its time are left
  // alone and Update() carries on from there.
  if (!state()->playOnEnable) {
    auto flagged = std::find_if(states.begin(), states.end(), [](const AnimState& s) { return s.playOnEnable; });
    if (flagged == states.end()) return;
    current_ = static_cast<int>(flagged - states.begin());
  }
  enter(current_);
  apply();
}

void Animator::Update() {
  if (current_ < 0 || !state()) return;
  const Time& clock = gameObject().runtime().time();
  // Summed in double, so small frame steps are not lost once a state has run for a long time. The
  // speed is that of the state in which the frame began.
  time_ += static_cast<double>(unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * state()->speed;
  // At most one transition a frame, so a loop of transitions cannot hang it.
  takeTransition();
  apply();
}

// The first transition in list order that fits is taken, so order is priority. A new state begins
// at 0 and the overshoot is dropped: a 1 second clip left at 1.03 does not start the next one at
// 0.03.
bool Animator::takeTransition() {
  const std::string& name = state()->name;
  float at = normalizedTime();
  for (const AnimTransition& t : transitions) {
    if (t.from != AnimTransition::kAny && t.from != name) continue;
    // Exit times are in passes, not seconds: 0.5 on a 2 second clip allows the transition from 1
    // second on. As the time goes on counting, a transition stays open once it is reached.
    if (at < t.effectiveExitTime()) continue;
    auto trig = std::find(triggers_.begin(), triggers_.end(), t.trigger);
    if (!t.trigger.empty() && trig == triggers_.end()) continue;
    int to = indexOf(t.to);
    if (to < 0) continue;
    // The trigger is used up only when its transition is really taken; one that arrives before the
    // exit time waits for it.
    if (!t.trigger.empty()) triggers_.erase(trig);
    // The old state's last pose first, for the values only it animates.
    apply();
    enter(to);
    return true;
  }
  return false;
}

void Animator::apply() {
  // States added after Start have no targets and show nothing.
  if (current_ < 0 || !state() || static_cast<std::size_t>(current_) >= targets_.size()) return;
  const AnimState& s = *state();
  const float t = clipTime();
  const auto& targets = targets_[static_cast<std::size_t>(current_)];
  // Bounded by both lists, since tracks added after Start() have no bound target.
  for (std::size_t i = 0; i < s.clip.tracks.size() && i < targets.size(); ++i) {
    GameObject* o = targets[i].get();
    if (!o) continue;
    const AnimTrack& track = s.clip.tracks[i];
    const std::array<float, 4> v = track.sample(t);
    Transform& tr = o->transform();
    // Writing only what changes keeps a body on a resting object from being
    // teleported every frame.
    auto setPosition = [&](Vec3 p) {
      if (!(p == tr.localPosition())) tr.setLocalPosition(p);
    };
    switch (track.property) {
      case AnimProperty::Position: {
        Vec3 p = tr.localPosition();
        // A track with two numbers leaves z to whatever else sets it, such as the drawing depth
        // chosen in the scene.
        setPosition({v[0], v[1], track.width == 3 ? v[2] : p.z});
        break;
      }
      case AnimProperty::PositionX: {
        // Reads the position afresh, so a positionX and a positionY track on one object combine.
        // Where two tracks write the same value, the later one in the list wins.
        Vec3 p = tr.localPosition();
        setPosition({v[0], p.y, p.z});
        break;
      }
      case AnimProperty::PositionY: {
        Vec3 p = tr.localPosition();
        setPosition({p.x, v[0], p.z});
        break;
      }
      case AnimProperty::Rotation: {
        Quat q = Quat::aroundZ(v[0]);
        if (!(q == tr.localRotation())) tr.setLocalRotation(q);
        break;
      }
      case AnimProperty::Scale: {
        Vec3 sc{v[0], v[1], track.width == 3 ? v[2] : tr.localScale().z};
        if (!(sc == tr.localScale())) tr.setLocalScale(sc);
        break;
      }
      case AnimProperty::Color:
      case AnimProperty::Alpha: {
        const Color c{v[0], v[1], v[2], v[3]};
        const bool whole = track.property == AnimProperty::Color;
        // Every tintable component on the object gets the value. An alpha track sets only the
        // alpha, so it can run beside whatever sets the colour.
        for (const auto& comp : o->components()) {
          if (auto* tint = dynamic_cast<Tintable*>(comp.get())) {
            if (whole)
              tint->setTint(c);
            else
              tint->setAlpha(v[0]);
          }
        }
        break;
      }
      case AnimProperty::Active:
        // Switches only on a change, so SetActive() is not called again each frame while the value
        // holds.
        if (o->activeSelf() != (v[0] > 0.5f)) o->SetActive(v[0] > 0.5f);
        break;
    }
  }
}

void registerAnimationComponents(ComponentRegistry& r) { r.add<Animator>(); }

}  // namespace ps
