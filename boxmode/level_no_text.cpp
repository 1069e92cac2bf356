/*
 * Rewrites the TextMesh on its own object from GameManager's zero-based index, so index 0 reads
 * "1"; the widening to long long keeps the largest int from overflowing at the + 1.
 */
#include "boxmode/level_no_text.h"

#include <string>

#include "boxmode/game_manager.h"
#include "platform/engine/field_codecs.h"
#include "platform/engine/game_object.h"
#include "platform/render3d/text_mesh.h"

namespace ps {

void LevelNoText::describe(Fields<LevelNoText>& f) {
  f.doc("Shows the box-throw mode's current level number on the TextMesh of its object.");
}

void LevelNoText::Update() {
  if (auto* text = gameObject().GetComponent<TextMesh>())
    text->text = std::to_string(static_cast<long long>(GameManager::instance(gameObject().runtime()).CurrentLevel()) + 1);
}

}  // namespace ps
