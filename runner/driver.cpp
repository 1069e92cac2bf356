/*
 * Turns each player action into a lambda that frame() runs inside one replayStep, so time advances
 * only through frame(). World points are converted within that lambda, not at the call, so the
 * camera's place in that frame decides where they land. The waiting calls step empty frames until
 * their condition holds.
 */
#include "runner/driver.h"

#include "platform/engine/camera.h"
#include "platform/engine/runtime.h"

namespace ps::runner {

Driver::Driver(Runtime& rt, std::function<void()> poll, float dt) : rt_(rt), poll_(std::move(poll)), dt_(dt) {}

void Driver::frame(const std::function<void(Input&)>& events) {
  FrameSources from{.poll = poll_};
  if (events) from.live = [&](Input& in) { return events(in), true; };
  // Counted before the step, so the first frame played is number 1.
  replayStep(rt_, none_, ++played_, dt_, from);
}

void Driver::frames(int n) {
  for (int i = 0; i < n; ++i) frame(nullptr);
}

Vec2 Driver::screenOf(World at) const {
  const Camera* cam = rt_.mainCamera();
  // With no main camera, world coordinates pass through unchanged as screen points.
  return cam ? cam->WorldToScreenPoint({at.at.x, at.at.y, 0}) : at.at;
}

void Driver::press(Vec2 screen) {
  frame([&](Input& in) { in.pointerDown(screen); });
}
void Driver::press(World at) {
  frame([&](Input& in) { in.pointerDown(screenOf(at)); });
}
void Driver::dragTo(Vec2 screen, int n) {
  // No path is interpolated: with n = 3 the pointer jumps in the first frame and rests for two,
  // which slows a list's glide.
  for (int i = 0; i < n; ++i) frame([&](Input& in) { in.pointerMove(screen); });
}
void Driver::dragTo(World at, int n) {
  for (int i = 0; i < n; ++i) frame([&](Input& in) { in.pointerMove(screenOf(at)); });
}
void Driver::release(Vec2 screen) {
  frame([&](Input& in) { in.pointerUp(screen); });
}
void Driver::release(World at) {
  frame([&](Input& in) { in.pointerUp(screenOf(at)); });
}
void Driver::tap(Vec2 screen) {
  press(screen);
  release(screen);
}
void Driver::tap(World at) {
  press(at);
  release(at);
}

void Driver::quickTap(Vec2 screen) {
  frame([&](Input& in) {
    in.pointerDown(screen);
    in.pointerUp(screen);
  });
}
void Driver::quickTap(World at) {
  frame([&](Input& in) {
    const Vec2 screen = screenOf(at);
    in.pointerDown(screen);
    in.pointerUp(screen);
  });
}

void Driver::key(Key k) {
  frame([&](Input& in) { in.keyDown(k); });
  rt_.input().keyUp(k);
}

bool Driver::until(const std::function<bool()>& done, int most) {
  // A condition already true plays no frame. It is asked again on return, so it must not change by
  // being asked.
  for (int i = 0; i < most && !done(); ++i) frames(1);
  return done();
}
bool Driver::untilLog(std::string_view line, int most) {
  return until([&] { return rt_.log().contains(line); }, most);
}
bool Driver::untilScene(const std::string& scene, int most) {
  return until([&] { return rt_.activeSceneName() == scene; }, most);
}

}  // namespace ps::runner
