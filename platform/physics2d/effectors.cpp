/*
 * Publishes the settings of the two force zones, with their help texts, to the field system; no
 * force is worked out here.
 */
#include "platform/physics2d/effectors.h"

#include "platform/engine/field_codecs.h"

namespace ps {

void AreaEffector2D::describe(Fields<AreaEffector2D>& f) {
  f.doc("Pushes dynamic bodies inside this object's trigger collider marked usedByEffector.");
  f.field("forceAngle", &AreaEffector2D::forceAngle, "Direction of the push in degrees, turned with the object.");
  f.field("useGlobalAngle", &AreaEffector2D::useGlobalAngle, "forceAngle is in the world, not turned with the object.");
  f.field("forceMagnitude", &AreaEffector2D::forceMagnitude, "Newtons.");
  f.field("drag", &AreaEffector2D::drag, "Fraction of a body's speed taken per second while inside.");
}

// Distance shaping exists only for this zone, so falloff and distanceScale have no counterpart in
// AreaEffector2D.
void PointEffector2D::describe(Fields<PointEffector2D>& f) {
  f.doc(
      "Pushes dynamic bodies inside this object's trigger collider marked usedByEffector away from the "
      "object's position, or pulls them towards it when forceMagnitude is negative.");
  f.field("forceMagnitude", &PointEffector2D::forceMagnitude, "Newtons (at distance 1 for the falloffs).");
  // An enum field: its values are spelled as in the EnumNames specialisation beside the class, so
  // a new Falloff value needs an entry there too.
  f.field("falloff", &PointEffector2D::falloff, "Constant, InverseLinear or InverseSquared in the scaled distance.");
  f.field("distanceScale", &PointEffector2D::distanceScale, "Multiplies the distance before the falloff.");
  f.field("drag", &PointEffector2D::drag, "Fraction of a body's speed taken per second while inside.");
}

}  // namespace ps
