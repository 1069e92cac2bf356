#pragma once
#include <string_view>

namespace ps {

class Behaviour;
class Component;
class RoutineScheduler;
class DelayedCalls;

// What the behaviour model needs from the engine that runs it.
class EngineHost {
 public:
  virtual ~EngineHost() = default;
  virtual void componentEnabledChanged(Component& c) = 0;
  virtual void updatingChanged(Behaviour& b) = 0;
  virtual RoutineScheduler& routines() = 0;
  virtual DelayedCalls& delayedCalls() = 0;
  virtual double now() const = 0;  // scaled time since the run began, in seconds
  virtual void reportError(std::string_view text) = 0;
};

}  // namespace ps
