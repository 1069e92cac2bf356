/*
 * Turns a key's written name into a Key by an exact, case-sensitive search of a small fixed table.
 */
#include "platform/engine/input.h"

#include <array>
#include <utility>

namespace ps {

bool Input::keyFromName(const std::string& name, Key& out) {
  // The size must match the number of rows: a missing row would leave a null name, which cannot be
  // compared with a string. Two names may share a key, as "Back" and "Escape" do.
  static constexpr std::array<std::pair<const char*, Key>, 10> names{{{"Escape", Key::Escape},
                                                                      {"Back", Key::Escape},
                                                                      {"D", Key::D},
                                                                      {"G", Key::G},
                                                                      {"Space", Key::Space},
                                                                      {"Return", Key::Return},
                                                                      {"Left", Key::Left},
                                                                      {"Right", Key::Right},
                                                                      {"Up", Key::Up},
                                                                      {"Down", Key::Down}}};
  for (auto [n, k] : names)
    if (name == n) return out = k, true;
  // An unknown name leaves out untouched, so callers must check the result.
  return false;
}

}  // namespace ps
