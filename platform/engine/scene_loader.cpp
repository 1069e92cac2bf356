/*
 * Turns the JSON text of a scene or template into staged objects, which the caller gets only if
 * the whole load succeeds. The text is read and parsed under limits of size and nesting, then
 * objects are built depth first, each before its children, and references between them are filled
 * in last, when all their targets exist. Along the way the loader keeps the current object path
 * and field, from which it makes the place named in its errors. A loader serves one load, since
 * its result is moved out. A scene's parse may also come ready from a read-ahead thread, if the
 * text is the same.
 */
#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/field_codecs.h"
#include "platform/engine/json_nesting.h"
#include "platform/engine/load_context.h"
#include "platform/engine/message_text.h"
#include "platform/engine/readable_file.h"

namespace ps {
namespace {

using nlohmann::json;

// A message quotes the file only in short pieces (see message_text.h); this
// bounds what other parts add to it, such as an asset's error.
constexpr std::size_t kMessageMostLength = 2000;

// Template files being read right now, one inside the other.
thread_local int templatesUnderway = 0;

// Reads one file. Keeps track of where it is (object path, component, field)
// so that every error names the place.
class FileLoader final : public LoadContext {
 public:
  FileLoader(Runtime& runtime, std::filesystem::path file, bool isTemplate)
      : runtime_(runtime), file_(std::move(file)), isTemplate_(isTemplate) {}

  // The file's text, read only up to the size limit.
  std::string readFile() {
    if (auto why = notAReadableFile(file_)) fail(*why);
    std::error_code ec;
    // A regular file that is too big is refused before a byte is read. When the size cannot be
    // had, or the file is a pipe, the limit inside the loop below does the work.
    if (std::filesystem::is_regular_file(file_, ec)) {
      auto size = std::filesystem::file_size(file_, ec);
      if (!ec && size > kSceneFileMostBytes) tooLarge();
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) fail("cannot be read");
    std::string text, chunk(1 << 16, '\0');
    // The last, short read sets the stream's fail state but still delivers bytes, so the loop goes
    // by gcount() and not by the stream. The limit is tested after each chunk, so at most 64 KiB
    // too much is ever held.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())), in.gcount() > 0) {
      text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
      if (text.size() > kSceneFileMostBytes) tooLarge();  // a pipe, or a file that grew
    }
    if (in.bad()) fail("cannot be read");
    return text;
  }

  Runtime::Staged loadScene(std::string_view text) { return buildScene(parse(text)); }

  // Takes a parsed document, so that one read ahead can skip parse(). "objects" may be absent,
  // which gives an empty scene; any key but it and "comment" is an error, so a misspelt key does
  // not pass unnoticed.
  Runtime::Staged buildScene(const json& doc) {
    guarded([&] {
      where_ = {};
      if (!doc.is_object()) fail("a scene file holds an object with a list \"objects\"");
      for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "comment") fail("unknown key \"" + clipText(key) + "\" (a scene has \"objects\")");
      if (auto objects = doc.find("objects"); objects != doc.end()) {
        if (!objects->is_array()) fail("\"objects\" must be a list");
        for (const json& entry : *objects) roots_.push_back(&build(entry, nullptr, "", 1));
      }
      resolveReferences();
    });
    return std::move(staged_);
  }

  Runtime::Staged loadTemplate(std::string_view text) {
    // Sixteen template readings may be underway on one thread; the seventeenth fails here, before
    // the count is raised. From then on Done lowers the count on every way out, exceptions
    // included, or one bad template would use up a level for good.
    if (templatesUnderway >= kTemplateMostNesting)
      fail("templates are nested more than " + std::to_string(kTemplateMostNesting) +
           " deep (a template whose reading reads another, and so on)");
    ++templatesUnderway;
    struct Done {
      ~Done() { --templatesUnderway; }
    } done;
    json doc = parse(text);
    guarded([&] {
      roots_.push_back(&build(doc, nullptr, "", 1));
      resolveReferences();
    });
    return std::move(staged_);
  }

  // Cuts long messages. templateNamed() below calls failWith() directly instead, because cutting a
  // nested template's message would lose its end, the part that tells the cause.
  [[noreturn]] void fail(const std::string& what) override { failWith(clipText(what, kMessageMostLength)); }
  Assets& assets() override { return runtime_.assets(); }
  Template templateNamed(const std::string& name) override {
    try {
      return runtime_.templateNamed(name);
    } catch (const SceneError& e) {
      // Already bounded by the template's own loader; its end says what is wrong.
      failWith(std::string("in template \"") + clipText(name) + "\": " + e.what());
    }
  }
  // The target may stand later in the file, so nothing is looked up yet. The place is copied
  // because where_ has moved on by the time resolveReferences() runs, and a bad path must be
  // reported at the field that holds it.
  void referTo(const std::string& path, std::function<void(GameObject&)> assign) override {
    pending_.push_back({path, std::move(assign), where_, current_});
  }

 private:
  struct Where {
    std::string object, field;
  };
  struct PendingRef {
    std::string path;
    std::function<void(GameObject&)> assign;
    Where where;
    GameObject* from;
  };

  [[noreturn]] void failWith(const std::string& what) {
    std::ostringstream m;
    m << file_.string() << ": ";
    if (!where_.object.empty()) m << "object \"" << where_.object << "\": ";
    if (!where_.field.empty()) m << where_.field << ": ";
    m << what;
    throw SceneError(m.str());
  }

  [[noreturn]] void tooLarge() {
    fail("is larger than " + std::to_string(kSceneFileMostBytes >> 20) + " MiB, the most a scene or template file may hold");
  }

  // Bad data that slipped past the checks (an error of the JSON library, of a
  // component's own check) is still reported at the place it was found.
  template <class F>
  void guarded(F&& body) {
    // A SceneError already names its place and passes unchanged, or the place would be put in
    // front twice. Running out of memory is no fault of the data, so it is not turned into a
    // SceneError.
    try {
      body();
    } catch (const SceneError&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      fail(e.what());
    }
  }

  json parse(std::string_view text) {
    // Text handed over in memory never went through readFile(), so the size is tested here too. No
    // object has been entered yet, so errors from here name the file alone.
    if (text.size() > kSceneFileMostBytes) tooLarge();
    try {
      return parseJsonNestedAtMost(text, kSceneMostNesting);
    } catch (const JsonTooDeep&) {
      fail("lists and objects are nested more than " + std::to_string(kSceneMostNesting) +
           " deep, the most a scene or template file may nest");
    } catch (const json::parse_error& e) {
      fail(std::string("not valid JSON: ") + e.what());
    } catch (const json::out_of_range& e) {
      fail(std::string("holds a number too large to read: ") + e.what());
    }
  }

  std::string pathTo(const std::string& parentPath, const std::string& name) const {
    return parentPath.empty() ? clipText(name) : parentPath + "/" + clipText(name);
  }

  // Levels of a cloned tree; its root is not yet anyone's child.
  static int levels(const Runtime::Staged& tree) {
    // Counts each object's steps up to the root and keeps the largest: a root with a child that
    // has a child gives 3. This works only before the copy is given a parent, as the walk would go
    // on into the tree above it.
    int most = 0;
    for (const auto& o : tree) {
      int level = 1;
      for (const GameObject* up = o->parent(); up; up = up->parent()) ++level;
      most = std::max(most, level);
    }
    return most;
  }

  // An object entry's values by key, found in one pass over its keys.
  struct ObjectKeys {
    const json *name = nullptr, *templateName = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr,
               *position = nullptr, *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr;
    const std::string* unknown = nullptr;  // the first key that is none of them
  };
  static ObjectKeys keysOf(const json& entry) {
    static const std::pair<std::string_view, const json* ObjectKeys::*> known[] = {
        {"name", &ObjectKeys::name},
        {"template", &ObjectKeys::templateName},
        {"tag", &ObjectKeys::tag},
        {"layer", &ObjectKeys::layer},
        {"active", &ObjectKeys::active},
        {"position", &ObjectKeys::position},
        {"rotation", &ObjectKeys::rotation},
        {"scale", &ObjectKeys::scale},
        {"components", &ObjectKeys::components},
        {"children", &ObjectKeys::children},
    };
    // The result points into `entry`, which must outlive it. An unknown key is only noted here:
    // build() reports it after reading the name, so that the message can say which object holds
    // it.
    ObjectKeys at;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key == "comment") continue;
      auto hit = std::find_if(std::begin(known), std::end(known), [&](const auto& k) { return k.first == key; });
      if (hit != std::end(known))
        at.*(hit->second) = &*it;
      else if (!at.unknown)
        at.unknown = &key;
    }
    return at;
  }

  // Builds one entry and everything below it. The object is owned by staged_; the returned
  // reference and the raw pointers in roots_ only borrow it. `level` is 1 for a root and grows by
  // one with each step down, which also bounds the recursion.
  GameObject& build(const json& entry, GameObject* parent, const std::string& parentPath, int level) {
    where_ = {pathTo(parentPath, "(unnamed)"), ""};
    if (!entry.is_object()) fail("an object is written as {\"name\": ..., \"components\": [...]}");
    const ObjectKeys at = keysOf(entry);
    std::string name;
    if (const json* it = at.name) {
      where_.field = "name";
      if (!it->is_string()) fail("expected a string, found " + excerpt(*it));
      name = it->get<std::string>();
      where_.field.clear();
    }
    // Paths use "/" to separate names, so a name holding one could not be told from a child's
    // path.
    if (name.find('/') != std::string::npos) fail("object names cannot hold \"/\": \"" + clipText(name) + "\"");
    where_.object = pathTo(parentPath, name);
    if (level > kObjectTreeMostDepth)
      fail("objects are nested more than " + std::to_string(kObjectTreeMostDepth) + " levels deep (children of children)");
    if (at.unknown) fail("unknown key \"" + clipText(*at.unknown) + "\"");

    GameObject* o;
    if (const json* t = at.templateName) {
      where_.field = "template";
      if (!t->is_string()) fail("expected a template name, found " + excerpt(*t));
      Template tp = templateNamed(t->get<std::string>());
      Runtime::Staged copy = cloneTree(runtime_, *tp.prototype);
      // The copy's root lands on `level` itself, hence the minus one. With a limit of 32, a copy
      // of 3 levels fits at level 30 (29 + 3 = 32) and is refused at level 31 (33).
      if (level - 1 + levels(copy) > kObjectTreeMostDepth)
        fail("the template's " + std::to_string(levels(copy)) + " levels of objects, placed here, nest more than " +
             std::to_string(kObjectTreeMostDepth) + " levels deep");
      // The root comes first in a copy, and its pointer must be taken before the loop moves the
      // owners out of `copy`.
      o = copy.front().get();
      for (auto& c : copy) staged_.push_back(std::move(c));
      if (name.empty()) name = o->name();
      where_.field.clear();
    } else {
      if (name.empty()) fail("every object needs a \"name\"");
      o = &runtime_.makeObject(staged_, name);
    }
    o->setName(name);
    where_.object = pathTo(parentPath, name);
    current_ = o;
    if (parent) o->setParent(parent, false);

    // Notes the key for error messages only when the entry has it, and passes the value on. A key
    // left out changes nothing, so an object from a template keeps what the template gave it.
    auto field = [&](const char* key, const json* value) {
      if (value) where_.field = key;
      return value;
    };
    if (auto* j = field("tag", at.tag)) {
      if (!j->is_string()) fail("expected a string, found " + excerpt(*j));
      o->setTag(j->get<std::string>());
    }
    if (auto* j = field("layer", at.layer)) o->setLayer(detail::wholeNumber(*j, *this, 0, 31, "a layer 0..31"));
    if (auto* j = field("active", at.active)) {
      if (!j->is_boolean()) fail("expected true or false, found " + excerpt(*j));
      o->SetActive(j->get<bool>());
    }
    if (auto* j = field("position", at.position)) o->transform().setLocalPosition(vec3(*j, 0.f));
    if (auto* j = field("rotation", at.rotation)) {
      if (j->is_number())
        o->transform().setLocalRotation(Quat::aroundZ(detail::number(*j, *this)));
      else
        o->transform().setLocalRotation(Quat::fromEulerDegrees(vec3(*j, 0.f)));
    }
    // One number scales x and y and leaves z at 1: 2 gives (2, 2, 1). A list of two does the same
    // for z, so [2, 3] gives (2, 3, 1).
    if (auto* j = field("scale", at.scale)) {
      if (j->is_number()) {
        float s = detail::number(*j, *this);
        o->transform().setLocalScale({s, s, 1.f});
      } else {
        o->transform().setLocalScale(vec3(*j, 1.f));
      }
    }
    where_.field.clear();
    if (const json* cs = at.components) {
      if (!cs->is_array()) fail("\"components\" must be a list");
      // Components must be read before the children: building a child sets current_ and where_ to
      // that child, and nothing sets them back to this object afterwards.
      for (const json& c : *cs) component(*o, c);
    }
    // A copy, since each child overwrites where_.object while its siblings still need this
    // object's path.
    std::string path = where_.object;
    if (const json* kids = at.children) {
      if (!kids->is_array()) fail("\"children\" must be a list");
      for (const json& k : *kids) build(k, o, path, level + 1);
    }
    return *o;
  }

  Vec3 vec3(const json& j, float defaultZ) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) fail("expected [x, y] or [x, y, z], found " + excerpt(j));
    return {detail::number(j[0], *this), detail::number(j[1], *this),
            j.size() == 3 ? detail::number(j[2], *this) : defaultZ};
  }

  void component(GameObject& o, const json& entry) {
    where_.field = "components";
    auto typeEntry = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || typeEntry == entry.end() || !typeEntry->is_string())
      fail("a component is written as {\"type\": \"Name\", field: value, ...}");
    const std::string& typeName = typeEntry->get_ref<const std::string&>();
    const ComponentType* type = runtime_.registry().find(typeName);
    if (!type) fail("unknown component type \"" + clipText(typeName) + "\"");
    // In a template's copy the first component of the type takes the values;
    // otherwise the component is added.
    Component* c = nullptr;
    // Types are compared by address. Because the search covers components added a moment ago too,
    // two entries of one type in the same object write to one component, the later over the
    // earlier.
    for (const auto& existing : o.components())
      if (&existing->type() == type) {
        c = existing.get();
        break;
      }
    if (!c) {
      auto made = type->make();
      c = made.get();
      runtime_.attach(o, std::move(made), *type);
    }
    // The JSON library hands keys out sorted, not in the order of the file, so reading one field
    // cannot count on another having been read because it is written above it.
    for (auto& [key, value] : entry.items()) {
      if (key == "type" || key == "comment") continue;
      where_.field = typeName + "." + clipText(key);
      if (key == "enabled") {
        if (!value.is_boolean()) fail("expected true or false, found " + excerpt(value));
        c->setEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* f = type->findField(key);
      if (!f) fail("unknown field \"" + clipText(key) + "\" of " + typeName);
      f->read(*c, value, *this);
    }
    where_.field = typeName;
    // Runs after all the fields, so it judges the component as a whole, values kept from a
    // template included. Its errors name the type without a field.
    if (type->check) type->check(*c, *this);
    where_.field.clear();
  }

  // In a template, paths start below the root, and "." or an empty path is the root itself. In a
  // scene the first part names a root: "Level/Box/Lid" tries each root called "Level", in file
  // order, for a child "Box/Lid", so a later root of that name can still match. Null when nothing
  // does.
  GameObject* find(const std::string& path, GameObject* from) {
    if (isTemplate_) {
      GameObject* root = roots_.front();
      return path == "." || path.empty() ? root : root->findChild(path);
    }
    (void)from;
    auto slash = path.find('/');
    auto named = rootsByName_.find(std::string_view(path).substr(0, slash));
    if (named == rootsByName_.end()) return nullptr;
    for (GameObject* r : named->second) {
      if (slash == std::string::npos) return r;
      if (GameObject* hit = r->findChild(path.substr(slash + 1))) return hit;
    }
    return nullptr;
  }

  void resolveReferences() {
    // Many objects may refer to a few: the roots are looked up by name, not
    // searched for each reference.
    if (!isTemplate_ && !pending_.empty())
      for (GameObject* r : roots_) rootsByName_[r->name()].push_back(r);
    // Each reference brings back the place it was written at before it is looked up. An `assign`
    // must not call referTo(), which would grow the list while this loop walks it.
    for (auto& p : pending_) {
      where_ = p.where;
      GameObject* target = find(p.path, p.from);
      if (!target) fail("refers to \"" + clipText(p.path) + "\", which is not an object of this file");
      p.assign(*target);
    }
    pending_.clear();
  }

  Runtime& runtime_;
  std::filesystem::path file_;
  bool isTemplate_;
  Runtime::Staged staged_;
  std::vector<GameObject*> roots_;
  std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_;  // in file order
  std::vector<PendingRef> pending_;
  Where where_;
  GameObject* current_ = nullptr;
};

}  // namespace

struct SceneReadAhead::Parsed {
  // Kept beside the parse because take() compares it with what the load has just read.
  std::string text;
  json doc;
};

SceneReadAhead::SceneReadAhead(std::filesystem::path file) : file_(std::move(file)) {
  reading_ = std::async(std::launch::async, [file = file_]() -> std::unique_ptr<Parsed> {
    try {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
      std::ifstream in(file, std::ios::binary);
      auto parsed = std::make_unique<Parsed>();
      std::string chunk(1 << 16, '\0');
      while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())), in.gcount() > 0) {
        parsed->text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (parsed->text.size() > kSceneFileMostBytes) return nullptr;
      }
      // Only a reading that ran to the end of the file counts. A file that could not be opened
      // also leaves the loop at once, but without the end-of-file mark, and gives null here.
      if (!in.eof() || in.bad()) return nullptr;
      parsed->doc = parseJsonNestedAtMost(parsed->text, kSceneMostNesting);
      return parsed;
    } catch (...) {
      return nullptr;  // the load reads it again and says what is wrong
    }
  });
}

SceneReadAhead::~SceneReadAhead() {
  if (reading_.valid()) reading_.wait();
  if (freeing_.valid()) freeing_.wait();
}

const SceneReadAhead::Parsed* SceneReadAhead::take(std::string_view text) {
  // A future gives its result once, so it is moved into parsed_ and later calls find it there. The
  // returned pointer holds until letGo() or the destructor.
  if (reading_.valid()) parsed_ = reading_.get();
  return parsed_ && parsed_->text == text ? parsed_.get() : nullptr;
}

void SceneReadAhead::letGo() {
  // Does nothing when the freeing has already begun or there is nothing to free. After the moves
  // below both members are empty, so a take() that follows returns null.
  if (freeing_.valid() || (!reading_.valid() && !parsed_)) return;
  try {
    // A reading not yet done (for a scene asked for and then not loaded)
    // ends there too.
    freeing_ = std::async(std::launch::async, [reading = std::move(reading_), parsed = std::move(parsed_)]() mutable {
      if (reading.valid()) reading.get();
      parsed.reset();
    });
  } catch (const std::system_error&) {
    // No thread to be had: what the lambda held went with it, here.
  }
}

Runtime::Staged loadSceneFile(Runtime& runtime, const std::filesystem::path& file, SceneReadAhead* ahead) {
  FileLoader loader(runtime, file, false);
  // The file is read even when a parse is at hand, as the comparison needs its present text; only
  // the parsing is saved. The parse stays with `ahead`, and freeing it early is left to the
  // caller.
  std::string text = loader.readFile();
  if (ahead && ahead->file() == file)
    if (const SceneReadAhead::Parsed* parsed = ahead->take(text)) return loader.buildScene(parsed->doc);
  return loader.loadScene(text);
}

Runtime::Staged loadTemplateFile(Runtime& runtime, const std::filesystem::path& file) {
  FileLoader loader(runtime, file, true);
  return loader.loadTemplate(loader.readFile());
}

// The path only labels messages; no file is opened.
Runtime::Staged loadSceneText(Runtime& runtime, std::string_view text, const std::filesystem::path& nameForMessages) {
  return FileLoader(runtime, nameForMessages, false).loadScene(text);
}

Runtime::Staged loadTemplateText(Runtime& runtime, std::string_view text,
                                 const std::filesystem::path& nameForMessages) {
  return FileLoader(runtime, nameForMessages, true).loadTemplate(text);
}

}  // namespace ps
