// Placeholder until drawing and sound land.
#include "platform/engine_components.h"
namespace ps {
void registerDrawingComponents(ComponentRegistry&) {}
void registerAudioComponents(ComponentRegistry&) {}
}  // namespace ps
