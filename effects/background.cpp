/*
 * At start, the active scene's build index picks a sprite from the list for the object's
 * SpriteRenderer, if it has one.
 */
#include "effects/background.h"

#include "platform/engine/field_codecs.h"
#include "platform/engine/runtime.h"
#include "platform/render/drawing_components.h"

namespace ps {

void Background::describe(Fields<Background>& f) {
  f.doc("Level backdrop by the active scene's build index: entry k of bgs for 2+30k to 31+30k, k = 0..4.");
  f.field("bgs", &Background::bgs, "Backdrops by block of thirty build indices; five are used.");
}

std::optional<std::size_t> Background::entryForBuildIndex(int buildIndex) {
  // Tested before dividing, which truncates toward zero: index 1 would give -1 / 30 = 0, the first
  // block.
  if (buildIndex < kFirstIndex) return std::nullopt;
  // Index 31 gives 29 / 30 = 0, 32 gives 1, and 152 gives 5, past the last block.
  const int block = (buildIndex - kFirstIndex) / kBlockSize;
  if (block >= kBlocks) return std::nullopt;
  return static_cast<std::size_t>(block);
}

void Background::Start() {
  sr = gameObject().GetComponent<SpriteRenderer>();
  SpriteRenderer* renderer = sr.get();
  if (!renderer) return;
  const std::optional<std::size_t> entry = entryForBuildIndex(gameObject().runtime().activeSceneIndex());
  // A list shorter than the block asks for keeps the scene's own picture.
  if (entry && *entry < bgs.size()) renderer->sprite = bgs[*entry];
}

}  // namespace ps
