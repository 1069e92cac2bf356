// The reader of the remote safe-mode answer, which comes from the network
// and so may be anything. It never throws: any text gives a record or null.
#include "fuzz/input_text.h"
#include "services/ad_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)ps::readSafeModeData(ps::fuzz::asText(data, size));
  return 0;
}
