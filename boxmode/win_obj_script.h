#pragma once
#include "platform/engine/behaviour.h"

namespace ps {

template <class T>
class Fields;

// Marks the win object inside the box; the ball knows it by its tag "WinObj".
class WinObjScript : public Behaviour {
 public:
  static constexpr const char* kName = "WinObjScript";
  static void describe(Fields<WinObjScript>& f);
};

}  // namespace ps
