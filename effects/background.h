#pragma once
#include <optional>
#include <vector>

#include "core/object.h"
#include "platform/engine/assets.h"
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;
class SpriteRenderer;

// The level backdrop, by where the active scene stands in the build list:
// the levels change scenery every thirty build indices, and the scenes
// before and after those blocks keep the picture their scene data sets.
class Background : public Behaviour {
 public:
  static constexpr const char* kName = "Background";
  static void describe(Fields<Background>& f);

  static constexpr int kFirstIndex = 2;  // the first build index of the first block
  static constexpr int kBlockSize = 30;  // build indices per backdrop
  static constexpr int kBlocks = 5;      // backdrops in use

  // Which entry of `bgs` a scene at this build index shows; none for the
  // scenes outside the blocks (and -1, a scene file outside the build list).
  static std::optional<std::size_t> entryForBuildIndex(int buildIndex);

  std::vector<Sprite> bgs;

  void Start() override;

 private:
  Ref<SpriteRenderer> sr;
};

}  // namespace ps
