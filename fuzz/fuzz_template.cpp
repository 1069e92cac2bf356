// The template loader on any bytes, and the clone the game makes of every
// template it uses, since cloning walks every field the load has filled.
#include "fuzz/loader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ps;
  return fuzz::runLoader(
      fuzz::asText(data, size), "template.json",
      [](Runtime& rt, std::string_view bytes, const std::filesystem::path& file) {
        return loadTemplateText(rt, bytes, file);
      },
      [](Runtime& rt, Runtime::Staged& staged) {
        if (staged.empty()) fuzz::fault("a template loaded without a root object");
        Runtime::Staged copy = cloneTree(rt, *staged.front());
        if (copy.size() != staged.size()) fuzz::fault("a clone of a template has a different number of objects");
      });
}
