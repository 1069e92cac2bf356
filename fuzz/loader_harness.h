#pragma once
// What fuzz_scene and fuzz_template share: one runtime that knows every game
// component and reads the real data/ folder, and the rules for what a load
// may do with any input.
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fault.h"
#include "fuzz/input_text.h"
#include "fuzz/scratch_dir.h"
#include "game/game_runtime.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/platform.h"

namespace ps::fuzz {

// Made once: a runtime costs far more than a load. It is never given a scene,
// so loaded objects stay staged and no behaviour of theirs runs; what it keeps
// between inputs is its cache of templates and pictures read from data/,
// which the real files bound.
inline Runtime& loaderRuntime() {
  static GameRuntime rt{{.dataDir = PINSLING_SOURCE_DATA}};
  return rt;
}

inline const ScratchDir& loaderScratch() {
  static const ScratchDir dir("fuzz-loader");
  return dir;
}

// A refusal (SceneError) is the normal answer to bad data, as long as it
// names the file first; any other exception escapes and ends the run. After
// a successful load, `use` does with the objects what the game would do next;
// then they are let go, so memory stays flat from one input to the next.
template <class Load, class Use>
int runLoader(std::string_view bytes, std::string_view fileName, Load load, Use use) {
  Runtime& rt = loaderRuntime();
  const std::filesystem::path file = loaderScratch().path() / fileName;
  try {
    Runtime::Staged staged = load(rt, bytes, file);
    use(rt, staged);
  } catch (const SceneError& e) {
    const std::string_view message = e.what();
    if (!message.starts_with(file.string() + ": ")) fault("a refusal that does not start with the file's name", message);
  }
  rt.log().clear();
  return 0;
}

}  // namespace ps::fuzz
