/*
 * Hands out slots for objects, reusing freed ones first, and raises a slot's generation on release
 * so that old handles stop resolving.
 */
#include "platform/Ref.h"

namespace m3 {

std::vector<std::uint32_t>& ObjectTable::FreeSlots() {
  thread_local std::vector<std::uint32_t> free;
  return free;
}

ObjectTable::Handle ObjectTable::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  std::uint32_t index = 0;
  if (free.empty()) {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    index = free.back();
    free.pop_back();
  }
  slots[index].object = object;
  // Growing may move the slots, so the view that Resolve reads is renewed here.
  Refresh();
  return {index, slots[index].generation};
}

void ObjectTable::Release(Handle handle) {
  auto& slots = Slots();
  if (handle.index == 0 || handle.index >= slots.size()) return;
  Slot& slot = slots[handle.index];
  if (slot.generation != handle.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  // Generation 0 means an empty handle, so a wrapped count skips it.
  if (slot.generation == 0) slot.generation = 1;
  FreeSlots().push_back(handle.index);
}

}  // namespace m3
