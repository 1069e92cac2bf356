#pragma once
#include <set>
#include <string>

#include "core/vec.h"

namespace ps {

// Keys the game reads. Escape is also what the Android Back button sends.
enum class Key { Escape, D, G, Space, Return, Left, Right, Up, Down };

// The state of the primary pointer and the keys for the current frame. Screen
// positions are in pixels with the origin at the bottom left and y up.
class Input {
 public:
  bool GetMouseButtonDown() const { return down_; }
  bool GetMouseButton() const { return held_; }
  bool GetMouseButtonUp() const { return up_; }
  Vec2 mousePosition() const { return position_; }
  bool GetKeyDown(Key k) const { return !keysTaken_ && keysDown_.count(k) > 0; }
  bool GetKey(Key k) const { return !keysTaken_ && keysHeld_.count(k) > 0; }

  // While taken no key reads as down or held, for anyone: what covers the
  // screen for a scene load takes the keys as it takes the presses, so that
  // the scene that is going acts on neither and the load asked for stands.
  void setKeysTaken(bool taken) { keysTaken_ = taken; }
  bool keysTaken() const { return keysTaken_; }

  // Fed by the runner (from the window or a replay file) before each frame.
  void beginFrame() {
    down_ = up_ = false;
    keysDown_.clear();
  }
  void pointerDown(Vec2 p) { down_ = held_ = true, position_ = p; }
  void pointerMove(Vec2 p) { position_ = p; }
  void pointerUp(Vec2 p) { up_ = true, held_ = false, position_ = p; }
  void keyDown(Key k) { keysDown_.insert(k), keysHeld_.insert(k); }
  void keyUp(Key k) { keysHeld_.erase(k); }

  static bool keyFromName(const std::string& name, Key& out);

 private:
  bool down_ = false, held_ = false, up_ = false;
  Vec2 position_{};
  std::set<Key> keysDown_, keysHeld_;
  bool keysTaken_ = false;
};

}  // namespace ps
