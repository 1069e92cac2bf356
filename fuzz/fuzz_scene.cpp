// The scene loader on any bytes: a scene file is read whole and either
// refused with a message naming the file, or staged.
#include "fuzz/loader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ps;
  return fuzz::runLoader(
      fuzz::asText(data, size), "scene.json",
      [](Runtime& rt, std::string_view bytes, const std::filesystem::path& file) {
        return loadSceneText(rt, bytes, file);
      },
      [](Runtime&, Runtime::Staged&) {});
}
