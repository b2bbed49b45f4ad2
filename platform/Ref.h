#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace m3 {

class Object;

// Every live object has a slot here. A slot's generation changes when its object is freed, so
// every handle to the old object reads as empty from then on: grid entries, fields, captures.
class ObjectTable {
 public:
  struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
  };

  static Handle Register(Object* object);
  static void Release(Handle handle);
  static Object* Resolve(Handle handle) {
    const View& slots = SlotView();
    if (handle.generation == 0 || handle.index >= slots.size) return nullptr;
    const Slot& slot = slots.data[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  // Inline: every weak-reference read resolves through here. Each thread runs its own games (the
  // bots play on several), so each keeps its own objects.
  static std::vector<Slot>& Slots() {
    thread_local std::vector<Slot> slots(1);  // slot 0 is never used, so a zero handle is empty
    return slots;
  }
  static std::vector<std::uint32_t>& FreeSlots();
  // Where the slots stand, kept beside them: a thread-local of plain values needs no first-use
  // check, so every weak-reference read is a direct load.
  struct View {
    const Slot* data = nullptr;
    std::size_t size = 0;
  };
  static View& SlotView() {
    thread_local constinit View view;
    return view;
  }
  static void Refresh() {
    const std::vector<Slot>& slots = Slots();
    SlotView() = {slots.data(), slots.size()};
  }
};

// A weak reference to an object, or to one component of it. It never dangles: once the object is
// freed at the end of the frame that destroyed it, get() returns nullptr.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(ObjectTable::Handle owner, T* target) : owner_(owner), target_(target) {}

  [[nodiscard]] T* get() const {
    return target_ && ObjectTable::Resolve(owner_) ? target_ : nullptr;
  }
  // Reaching through an empty reference is a bug in the caller: stop at once rather than read
  // freed memory. (It also tells the optimiser the result is never null.)
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] ObjectTable::Handle owner() const { return owner_; }

  // Two references are equal when they name the same target, whether or not it is still alive.
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.target_ == b.target_ && a.owner_.index == b.owner_.index &&
           a.owner_.generation == b.owner_.generation;
  }

  template <class U>
  [[nodiscard]] Ref<U> as() const {
    return Ref<U>(owner_, dynamic_cast<U*>(get()));
  }

 private:
  T* Checked() const {
    T* target = get();
    if (target == nullptr) [[unlikely]]
      std::abort();
    return target;
  }

  ObjectTable::Handle owner_{};
  T* target_ = nullptr;
};

using ObjectRef = Ref<Object>;

}  // namespace m3
