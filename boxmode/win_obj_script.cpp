/*
 * Describes a marker component that has no fields or methods to set.
 */
#include "boxmode/win_obj_script.h"

#include "platform/engine/field_codecs.h"

namespace ps {

void WinObjScript::describe(Fields<WinObjScript>& f) {
  f.doc("Marks the win object inside a box-throw box (the ball knows it by its tag WinObj).");
}

}  // namespace ps
