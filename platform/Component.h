#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"

namespace m3 {

class Object;
class Runtime;

// One part of an object's behaviour. The steps are called by the runtime in the order written
// down in platform/README.md.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // Creation step: runs when the object is created, after its template has set it up.
  virtual void Awake() {}
  // Scene-start step: runs once, before the object's first per-frame step.
  virtual void Start() {}
  // Per-frame step.
  virtual void Update() {}
  // The object is being freed (end of the frame that destroyed it, or a scene change).
  virtual void OnDestroy() {}

  // Pointer input reaches components that return true here, on objects under the pointer.
  [[nodiscard]] virtual bool ReceivesPointer() const { return false; }
  virtual void OnPointerDown(Vec2 /*world*/) {}
  // Sent to the object the press began on, wherever the release happens.
  virtual void OnPointerUp(Vec2 /*world*/) {}

  // The application goes to the background (true) or comes back (false); it is about to quit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] Runtime& runtime() const { return *runtime_; }

  // Starts a routine owned by this component: it runs to its first wait now, and ends when the
  // object is freed.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // A component whose per-frame step would do nothing until something changes may sleep: the
  // runtime passes over it until it wakes, by Wake() or when its object's world place changes
  // (it moves, or a parent does, or it is re-parented). Woken by an object earlier in the frame's
  // order, it steps in that same frame; by a later one, in the next.
  void Sleep();
  void Wake();
  [[nodiscard]] bool asleep() const { return asleep_; }

  // A weak reference to this component.
  template <class T>
  [[nodiscard]] Ref<T> RefTo(T* self) const {
    return Ref<T>(Handle(), self);
  }

 private:
  friend class Object;
  friend class Runtime;
  [[nodiscard]] ObjectTable::Handle Handle() const { return handle_; }
  Object* object_ = nullptr;
  // The object's runtime and handle, kept here so both are read inline.
  Runtime* runtime_ = nullptr;
  ObjectTable::Handle handle_{};
  bool steps_ = false;  // it has a per-frame step
  bool asleep_ = false;
};

}  // namespace m3
