#include "platform/engine/live_components.h"

#include <algorithm>
#include <bit>

#include "platform/engine/component_type.h"
#include "platform/engine/game_object.h"

namespace ps {

namespace {

bool before(const LiveComponents::Entry& e, const SceneOrder& at) { return e.at < at; }

}  // namespace

void LiveComponents::List::closeHoles() {
  std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
  holes = 0;
}

void LiveComponents::changed(Component& c) {
  List& list = lists_[&c.type()];
  auto& entries = list.entries;
  const SceneOrder at = c.sceneOrder();
  if (c.isActiveAndEnabled()) {
    // Most components that go live belong to the newest objects.
    if (entries.empty() || entries.back().at < at) {
      entries.push_back({at, &c});
      counted(c.type(), 1);
      return;
    }
    auto it = std::lower_bound(entries.begin(), entries.end(), at, before);
    if (it != entries.end() && it->at == at) {  // its own hole, still open
      if (!it->component) counted(c.type(), 1);
      it->component = &c;
      --list.holes;
    } else {
      entries.insert(it, {at, &c});
      counted(c.type(), 1);
    }
    return;
  }
  auto it = std::lower_bound(entries.begin(), entries.end(), at, before);
  if (it == entries.end() || it->component != &c) return;
  counted(c.type(), -1);
  // Unloading a scene takes its objects from the back: no hole needed there.
  if (std::next(it) == entries.end()) {
    entries.pop_back();
    return;
  }
  it->component = nullptr;
  // Nobody may look at the list for a while (a headless run draws nothing),
  // so the holes are closed before they outnumber the members.
  if (++list.holes > entries.size() / 2) list.closeHoles();
}

const std::vector<LiveComponents::Entry>& LiveComponents::of(const TypeInfo& type) const {
  static const std::vector<Entry> none;
  auto it = lists_.find(&type);
  if (it == lists_.end()) return none;
  if (it->second.holes) it->second.closeHoles();
  return it->second.entries;
}

void LiveComponents::counted(const TypeInfo& type, int by) {
  for (uint32_t hooks = type.hooks; hooks; hooks &= hooks - 1)
    liveWithHook_[std::countr_zero(hooks)] += static_cast<std::size_t>(by);
}

bool LiveComponents::anyWithHook(uint32_t hooks) const {
  for (; hooks; hooks &= hooks - 1)
    if (liveWithHook_[std::countr_zero(hooks)]) return true;
  return false;
}

}  // namespace ps
