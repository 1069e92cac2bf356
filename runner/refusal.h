#pragma once
// Something that stops a run before it starts; the message goes to stderr.
#include <string>

namespace ps::runner {

struct Refusal {
  int code;
  std::string message;
};

}  // namespace ps::runner
