#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace ps {

// Where the box-throw mode stands. GameOver is declared and never entered.
enum class GameState : int32_t { NotStarted = 0, PlayState = 1, CompletedState = 2, GameOver = 3 };

template <class E>
struct EnumNames;  // see field_codecs.h
template <>
struct EnumNames<GameState> {
  static constexpr std::array<std::pair<GameState, const char*>, 4> names{{{GameState::NotStarted, "NotStarted"},
                                                                          {GameState::PlayState, "PlayState"},
                                                                          {GameState::CompletedState, "CompletedState"},
                                                                          {GameState::GameOver, "GameOver"}}};
};

}  // namespace ps
