/*
 * Turns one JSON scene or template file into a staged list of objects, in two passes. The first
 * walks the tree depth first: an object is made or cloned from a template, linked to its parent,
 * given its own settings, then its components, then its children. References met on the way are
 * queued by referTo and resolved only after all roots are built, so an object may point at one
 * written later in the file. where_ follows the walk, because fail copies it into the SceneError
 * that ends the load.
 */
#include "platform/scene_loader.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/load_context.h"

namespace ps {
namespace {

using nlohmann::json;

// Reads one file. Keeps track of where it is (object path, component, field)
// so that every error names the place.
class FileLoader final : public LoadContext {
 public:
  // One loader serves one load: staged_, roots_ and pending_ fill up as it runs, and staged_ is
  // moved out at the end.
  FileLoader(Runtime& runtime, std::filesystem::path file, bool isTemplate)
      : runtime_(runtime), file_(std::move(file)), isTemplate_(isTemplate) {}

  Runtime::Staged loadScene() {
    json doc = parse();
    where_ = {};
    if (!doc.is_object()) fail("a scene file holds an object with a list \"objects\"");
    for (auto& [key, value] : doc.items())
      if (key != "objects" && key != "comment") fail("unknown key \"" + key + "\" (a scene has \"objects\")");
    // A missing list reads as an empty one, so {} is a scene without objects. value() returns a
    // copy, which the const reference keeps alive for the loop below.
    const json& objects = doc.value("objects", json::array());
    if (!objects.is_array()) fail("\"objects\" must be a list");
    for (const json& entry : objects) roots_.push_back(&build(entry, nullptr, ""));
    resolveReferences();
    // A plain return would try to copy the member; the move hands the objects' ownership to the
    // caller.
    return std::move(staged_);
  }

  Runtime::Staged loadTemplate() {
    json doc = parse();
    // The whole document is the root object, with no "objects" list around it, so build does all
    // the checking of its shape.
    roots_.push_back(&build(doc, nullptr, ""));
    resolveReferences();
    return std::move(staged_);
  }

  // Puts file, object path and field before the message and skips the empty ones, as in:
  // menu.json: object "Canvas/Play": Image.color: expected a number. The throw also destroys the
  // loader, and with it the objects still in staged_.
  [[noreturn]] void fail(const std::string& what) override {
    std::ostringstream m;
    m << file_.string() << ": ";
    if (!where_.object.empty()) m << "object \"" << where_.object << "\": ";
    if (!where_.field.empty()) m << where_.field << ": ";
    m << what;
    throw SceneError(m.str());
  }
  Assets& assets() override { return runtime_.assets(); }
  Template templateNamed(const std::string& name) override {
    try {
      return runtime_.templateNamed(name);
    } catch (const SceneError& e) {
      // Wraps the inner message in this file's own place, so an error in a nested template shows
      // the chain of files that led to it.
      fail(std::string("in template \"") + name + "\": " + e.what());
    }
  }
  void referTo(const std::string& path, std::function<void(GameObject&)> assign) override {
    // where_ is copied because the loader will have moved on to other objects by the time the
    // reference is resolved.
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

  json parse() {
    std::ifstream in(file_);
    if (!in) fail("cannot be read");
    try {
      return json::parse(in);
    } catch (const json::parse_error& e) {
      fail(std::string("not valid JSON: ") + e.what());
    }
  }

  // Builds one object and, by recursion, everything below it; parentPath holds the names above it
  // joined by "/". The returned reference outlives growth of staged_, which holds pointers to the
  // objects and not the objects themselves.
  GameObject& build(const json& entry, GameObject* parent, const std::string& parentPath) {
    // Stands in until the name is known: a malformed entry under Canvas is reported as
    // "Canvas/(unnamed)".
    where_ = {parentPath.empty() ? "(unnamed)" : parentPath + "/(unnamed)", ""};
    if (!entry.is_object()) fail("an object is written as {\"name\": ..., \"components\": [...]}");
    // "comment" is accepted and ignored. A misspelt key stops the load instead of being passed
    // over.
    static const std::set<std::string> keys = {"name", "template", "tag", "layer", "active", "position",
                                               "rotation", "scale", "components", "children", "comment"};
    // A missing name or one that is not a string reads as empty. A plain object then fails below,
    // while a template's copy takes the template's name.
    std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    // The slash separates names in reference paths, so find could never reach an object with one
    // in its name.
    if (name.find('/') != std::string::npos) fail("object names cannot hold \"/\": \"" + name + "\"");
    where_.object = parentPath.empty() ? name : parentPath + "/" + name;
    for (auto& [key, value] : entry.items())
      if (!keys.count(key)) fail("unknown key \"" + key + "\"");

    GameObject* o;
    if (entry.contains("template")) {
      where_.field = "template";
      if (!entry["template"].is_string()) fail("expected a template name");
      Template t = templateNamed(entry["template"].get<std::string>());
      // The copy's root comes first and is the object this entry goes on to configure; its
      // descendants only need to move into staged_ so that they stay owned.
      Runtime::Staged copy = cloneTree(runtime_, *t.prototype);
      o = copy.front().get();
      for (auto& c : copy) staged_.push_back(std::move(c));
      if (name.empty()) name = o->name();
      where_.field.clear();
    } else {
      if (name.empty()) fail("every object needs a \"name\"");
      o = &runtime_.makeObject(staged_, name);
    }
    o->setName(name);
    // Set again because the name may have come from the template after the first assignment.
    where_.object = parentPath.empty() ? name : parentPath + "/" + name;
    current_ = o;
    if (parent) o->setParent(parent, false);

    // Records the key as the error place even when it is absent, so one field has to be dealt with
    // completely before the next call.
    auto field = [&](const char* key) -> const json* {
      where_.field = key;
      return entry.contains(key) ? &entry[key] : nullptr;
    };
    if (auto* j = field("tag")) {
      if (!j->is_string()) fail("expected a string, found " + j->dump());
      o->setTag(j->get<std::string>());
    }
    if (auto* j = field("layer")) {
      if (!j->is_number_integer() || j->get<int>() < 0 || j->get<int>() > 31) fail("expected a layer 0..31, found " + j->dump());
      o->setLayer(j->get<int>());
    }
    if (auto* j = field("active")) {
      if (!j->is_boolean()) fail("expected true or false, found " + j->dump());
      o->SetActive(j->get<bool>());
    }
    if (auto* j = field("position")) o->transform().setLocalPosition(vec3(*j, 0.f));
    if (auto* j = field("rotation")) {
      if (j->is_number())
        o->transform().setLocalRotation(Quat::aroundZ(j->get<float>()));
      else
        o->transform().setLocalRotation(Quat::fromEulerDegrees(vec3(*j, 0.f)));
    }
    // A single 2 becomes (2, 2, 1) and [2, 3] becomes (2, 3, 1). z defaults to 1 here, not 0 as
    // for positions, because 0 would flatten the object.
    if (auto* j = field("scale")) {
      if (j->is_number())
        o->transform().setLocalScale({j->get<float>(), j->get<float>(), 1.f});
      else
        o->transform().setLocalScale(vec3(*j, 1.f));
    }
    where_.field.clear();
    if (entry.contains("components")) {
      const json& cs = entry["components"];
      if (!cs.is_array()) fail("\"components\" must be a list");
      for (const json& c : cs) component(*o, c);
    }
    // Copied before the recursion, since each child's build overwrites where_ and the next sibling
    // still needs this path.
    std::string path = where_.object;
    if (entry.contains("children")) {
      const json& kids = entry["children"];
      if (!kids.is_array()) fail("\"children\" must be a list");
      for (const json& k : kids) build(k, o, path);
    }
    return *o;
  }

  // Reads [x, y] or [x, y, z]; with two numbers z becomes defaultZ, so [4, 5] with default 0 gives
  // (4, 5, 0).
  Vec3 vec3(const json& j, float defaultZ) {
    auto num = [&](const json& n) {
      if (!n.is_number()) fail("expected a number, found " + n.dump());
      return n.get<float>();
    };
    if (!j.is_array() || j.size() < 2 || j.size() > 3) fail("expected [x, y] or [x, y, z], found " + j.dump());
    return {num(j[0]), num(j[1]), j.size() == 3 ? num(j[2]) : defaultZ};
  }

  void component(GameObject& o, const json& entry) {
    where_.field = "components";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      fail("a component is written as {\"type\": \"Name\", field: value, ...}");
    std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = runtime_.registry().find(typeName);
    if (!type) fail("unknown component type \"" + typeName + "\"");
    // In a template's copy the first component of the type takes the values;
    // otherwise the component is added.
    Component* c = nullptr;
    // This search is not limited to template copies: a second entry of a type the object already
    // has writes into that same component.
    for (const auto& existing : o.components())
      if (&existing->type() == type) {
        c = existing.get();
        break;
      }
    if (!c) {
      auto made = type->make();
      // The raw pointer is taken before ownership moves to attach, as made is empty afterwards.
      c = made.get();
      runtime_.attach(o, std::move(made), *type);
    }
    for (auto& [key, value] : entry.items()) {
      if (key == "type" || key == "comment") continue;
      where_.field = typeName + "." + key;
      // Handled ahead of findField because it belongs to the component itself, not to the fields
      // its type declares.
      if (key == "enabled") {
        if (!value.is_boolean()) fail("expected true or false, found " + value.dump());
        c->setEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* f = type->findField(key);
      if (!f) fail("unknown field \"" + key + "\" of " + typeName);
      f->read(*c, value, *this);
    }
    where_.field = typeName;
    // Runs after all the entry's fields are read, so it can compare them with each other. Targets
    // queued through referTo are not assigned yet at this point.
    if (type->check) type->check(*c, *this);
    where_.field.clear();
  }

  // In a template, paths start below the root, and "." or an empty path means the root itself. In
  // a scene they start with a root's name: "Canvas/Menu/Play" looks for "Menu/Play" under Canvas.
  // Null when nothing matches.
  GameObject* find(const std::string& path, GameObject* from) {
    if (isTemplate_) {
      GameObject* root = roots_.front();
      return path == "." || path.empty() ? root : root->findChild(path);
    }
    (void)from;
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots_)
      if (r->name() == first) {
        if (slash == std::string::npos) return r;
        // Roots may share a name, so a miss under one goes on to the next instead of giving up.
        if (GameObject* hit = r->findChild(path.substr(slash + 1))) return hit;
      }
    return nullptr;
  }

  void resolveReferences() {
    for (auto& p : pending_) {
      // Restores the place where the reference was written, so that a failure names that field and
      // not the last one read.
      where_ = p.where;
      GameObject* target = find(p.path, p.from);
      if (!target) fail("refers to \"" + p.path + "\", which is not an object of this file");
      p.assign(*target);
    }
    pending_.clear();
  }

  Runtime& runtime_;
  std::filesystem::path file_;
  bool isTemplate_;
  // Owns what has been built so far; roots_ and the parent links only point into it.
  Runtime::Staged staged_;
  std::vector<GameObject*> roots_;
  std::vector<PendingRef> pending_;
  Where where_;
  GameObject* current_ = nullptr;
};

}  // namespace

Runtime::Staged loadSceneFile(Runtime& runtime, const std::filesystem::path& file) {
  return FileLoader(runtime, file, false).loadScene();
}

Runtime::Staged loadTemplateFile(Runtime& runtime, const std::filesystem::path& file) {
  return FileLoader(runtime, file, true).loadTemplate();
}

}  // namespace ps
