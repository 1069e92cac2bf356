// Placeholder until the Box2D world lands.
#include "platform/physics2d.h"
#include "platform/engine_components.h"
#include "platform/runtime.h"
namespace ps {
struct Physics2D::Impl {};
Physics2D::Physics2D(Runtime& r) : runtime_(r) {}
Physics2D::~Physics2D() = default;
void Physics2D::step(float) {}
GameObject* Physics2D::pick(Vec2, int) const { return nullptr; }
void registerPhysics2DComponents(ComponentRegistry&) {}
}  // namespace ps
