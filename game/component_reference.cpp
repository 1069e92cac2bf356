#include "game/component_reference.h"

#include "boxmode/register_boxmode.h"
#include "effects/register_effects.h"
#include "gadgets/register_gadgets.h"
#include "launchers/register_launchers.h"
#include "match/register_match.h"
#include "platform/engine/component_reference.h"
#include "platform/engine/component_registry.h"
#include "platform/platform.h"
#include "services/register_services.h"

namespace ps {

std::string gameComponentReference() {
  ComponentRegistry engine, match, launchers, gadgets, effects, services, boxmode;
  registerPlatformComponents(engine);
  registerMatchComponents(match);
  registerLauncherComponents(launchers);
  registerGadgetComponents(gadgets);
  registerEffectsComponents(effects);
  registerServiceComponents(services);
  registerBoxmodeComponents(boxmode);
  const std::string preamble =
      "# Components\n\n"
      "Every component type that scene data may name, by layer (docs/architecture.md\n"
      "says how a scene file sets them). \"New value\" is the value a new\n"
      "component starts with; the scene data may set another.\n\n"
      "This file is written from the components' own declarations; do not edit it\n"
      "by hand. After changing a component's fields or methods, write it again:\n\n"
      "    PINSLING_WRITE_COMPONENT_REFERENCE=1 build/pinsling_tests --gtest_filter='ComponentReference.*'\n\n";
  return writeComponentReference(preamble, {{"Engine", &engine},
                                            {"The pin game: ball, sling, match and level flow (match/)", &match},
                                            {"Launchers (launchers/)", &launchers},
                                            {"Targets and gadgets (gadgets/)", &gadgets},
                                            {"Effects and presentation (effects/)", &effects},
                                            {"Platform services (services/)", &services},
                                            {"The box-throw mode (boxmode/)", &boxmode}});
}

}  // namespace ps
