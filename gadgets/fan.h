#pragma once

namespace ps {

class GameObject;

// The pin game's fan has no behaviour of its own: it is a scene object that
// holds, on itself or below it, a particle emitter for the air, an Animator
// for the blades and a force zone (an AreaEffector2D or PointEffector2D on a
// trigger marked usedByEffector). On, the emitter plays and the other two
// are enabled; off, the emitter stops and they are disabled. A part that is
// missing ends the switch there, leaving the parts after it as they were,
// and makes it answer false.
bool switchFan(GameObject& fan, bool on);

}  // namespace ps
