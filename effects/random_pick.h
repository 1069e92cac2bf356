#pragma once
// The random looks and sounds: one entry of a list set in the scene data,
// drawn once, at start, with the engine's random source.
#include <cstddef>
#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/random.h"

namespace ps {

class GameObject;

// Every entry as likely; null for an empty list.
template <class T>
const T* pickAtRandom(Random& random, const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// Sets one of `looks` on the object's sprite renderer. An empty list or an
// object without a renderer keeps the sprite of the scene data.
void showRandomSprite(GameObject& object, const std::vector<Sprite>& looks);

}  // namespace ps
