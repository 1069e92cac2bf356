#pragma once
// OnBecameInvisible: an object's behaviours hear it in the frame when none of
// its drawn parts is in the main camera's view any more, after one of them
// was. Worked out from the bounds each drawn kind gives (drawn_kinds.h) and
// Camera::sees, so it runs the same headless, without any drawing.
#include <unordered_map>
#include <vector>

#include "core/object.h"
#include "platform/engine/engine_system.h"

namespace ps {

class Runtime;
class GameObject;
class DrawnKinds;

class VisibilityWatch final : public EngineSystem {
 public:
  explicit VisibilityWatch(Runtime& runtime) : runtime_(runtime) {}
  static VisibilityWatch* of(Runtime& runtime);

  // A new scene starts with nothing seen.
  void sceneStarting() override { seen_.clear(); }
  void frameEnded() override;

 private:
  static uint64_t key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
  Runtime& runtime_;
  const DrawnKinds* kinds_ = nullptr;  // the runtime's, found at the first look
  // Objects with a behaviour that listens, in view at the end of the last frame.
  std::unordered_map<uint64_t, Ref<GameObject>> seen_;
  // Reused from frame to frame.
  std::unordered_map<uint64_t, GameObject*> inView_;
  // Whether to look at an object at all, by its slot; good for the frame it
  // was settled in.
  struct Looked {
    uint32_t frame = 0, generation = 0;
    bool listening = false;
  };
  std::vector<Looked> looked_;
  uint32_t look_ = 0;
  std::vector<Ref<GameObject>> left_;
};

}  // namespace ps
