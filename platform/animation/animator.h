#pragma once
// Animation controllers: a per-object state machine whose states play clips
// of keyed values (position, rotation, scale, colour, alpha, active) on the
// object and its children, and whose transitions are taken on named triggers
// or when a clip ends. The clips are data in the scene files; see
// docs/animation.md.
#include <array>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/object.h"
#include "platform/animation/tintable.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/component_type.h"

namespace ps {

class GameObject;

enum class AnimProperty { Position, PositionX, PositionY, Rotation, Scale, Color, Alpha, Active };
enum class AnimEase { Linear, Smooth };

struct AnimKey {
  float time = 0;
  std::array<float, 4> value{};  // the first `width` of the track are used
};

// One animated value over time.
struct AnimTrack {
  std::string target;  // path below the animator's object; "" is the object itself
  AnimProperty property = AnimProperty::Position;
  AnimEase ease = AnimEase::Linear;
  // Numbers a key holds: 2 or 3 for position and scale, 4 for colour, else 1.
  int width = 1;
  std::vector<AnimKey> keys;  // in time order; two keys at one time make a jump

  // The value at `t` seconds: held before the first key and after the last,
  // interpolated between (steps for "active").
  std::array<float, 4> sample(float t) const;
};

struct AnimClip {
  float length = 0;  // seconds of one pass
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

struct AnimState {
  std::string name;
  AnimClip clip;
  float speed = 1;            // clip seconds per second
  // Switching the animator (or its object) on again plays this state from its
  // start: the current state if it has the flag, else the first that has it.
  bool playOnEnable = false;
};

struct AnimTransition {
  static constexpr const char* kAny = "Any";
  std::string from;     // a state name, or "Any" (every state, the destination included)
  std::string to;
  std::string trigger;  // empty: taken once the state reaches its exit time
  float exitTime = -1;  // normalized time of `from` from which it may be taken; below 0: the default
  // 0 with a trigger (at once), 1 without (when one pass of the clip ends).
  float effectiveExitTime() const { return exitTime >= 0 ? exitTime : (trigger.empty() ? 1.f : 0.f); }
};

template <>
struct FieldCodec<AnimTrack> {
  static const char* typeName() { return "animation track"; }
  static void read(const nlohmann::json& j, AnimTrack& v, LoadContext& ctx);
  static void copy(const AnimTrack& from, AnimTrack& to, CloneContext&) { to = from; }
  static nlohmann::json write(const AnimTrack& v);
};

template <>
struct FieldCodec<AnimClip> {
  static const char* typeName() { return "animation clip"; }
  static void read(const nlohmann::json& j, AnimClip& v, LoadContext& ctx);
  static void copy(const AnimClip& from, AnimClip& to, CloneContext&) { to = from; }
  static nlohmann::json write(const AnimClip& v);
};

template <>
struct FieldCodec<AnimState> {
  static const char* typeName() { return "animation state"; }
  static void read(const nlohmann::json& j, AnimState& v, LoadContext& ctx);
  static void copy(const AnimState& from, AnimState& to, CloneContext&) { to = from; }
  static nlohmann::json write(const AnimState& v);
};

template <>
struct FieldCodec<AnimTransition> {
  static const char* typeName() { return "animation transition"; }
  static void read(const nlohmann::json& j, AnimTransition& v, LoadContext& ctx);
  static void copy(const AnimTransition& from, AnimTransition& to, CloneContext&) { to = from; }
  static nlohmann::json write(const AnimTransition& v);
};

// Plays the states of one layer. Tracks write their values in Update, so an
// animated transform overrides whatever else moved it that frame (a physics
// body on it follows the moved transform). Disabled, it holds still; removed,
// it leaves everything where it last put it. The data is taken as it is at
// Start.
class Animator : public Behaviour {
 public:
  static constexpr const char* kName = "Animator";
  static void describe(Fields<Animator>& f);

  std::vector<AnimState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimTransition> transitions;
  bool unscaledTime = false;  // run on real time, so it still plays while the game is paused

  // A trigger stays set until a transition takes it or it is reset, even when
  // no transition of the current state uses it.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Jumps to the state now, from its start.
  void Play(const std::string& stateName);
  bool IsInState(const std::string& name) const;
  std::string currentStateName() const;
  // Passes of the current state's clip so far: 0 at its start, 1 at the end of
  // the first pass; a looping state goes on counting.
  float normalizedTime() const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // The first rule of the data that is broken, or empty: names that must
  // match, a state that would switch the animator's own object off.
  std::string dataProblem() const;

 private:
  const AnimState* state() const;  // the current one, or null
  int indexOf(const std::string& name) const;
  int entryState() const;
  void enter(int state);
  void bindTargets();
  bool takeTransition();
  void apply();
  float clipTime() const;
  void error(const std::string& text) const;

  int current_ = -1;  // none yet: the entry state is taken at Start
  double time_ = 0;   // clip seconds into the current state
  std::vector<std::string> triggers_;
  std::vector<std::vector<Ref<GameObject>>> targets_;  // per state, per track
  bool bound_ = false;
};

// The animation parts that scene data may name.
void registerAnimationComponents(class ComponentRegistry& r);

}  // namespace ps
