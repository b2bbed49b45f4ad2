#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Tag.h"
#include "platform/Vec2.h"

namespace m3 {

class Runtime;

// A scene object: a name, a tag, a place in the hierarchy, a position and its components.
// Positions are kept relative to the parent; position() and SetPosition() speak world units.
class Object {
 public:
  Object(Runtime& runtime, std::string name, Tag tag);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] Tag tag() const { return tag_; }
  void SetTag(Tag tag) { tag_ = tag; }
  [[nodiscard]] bool CompareTag(Tag tag) const { return tag_ == tag; }

  [[nodiscard]] Vec2 position() const;
  void SetPosition(Vec2 world);
  [[nodiscard]] Vec2 localPosition() const { return local_; }
  void SetLocalPosition(Vec2 local) { Place(local, scale_); }
  [[nodiscard]] Vec2 localScale() const { return scale_; }
  void SetLocalScale(Vec2 scale) { Place(local_, scale); }
  [[nodiscard]] Vec2 worldScale() const;
  // The world position and scale together, in one walk up the parents.
  struct WorldPlace {
    Vec2 position;
    Vec2 scale;
  };
  [[nodiscard]] WorldPlace worldPlace() const;
  // position() and SetPosition() under a parent whose world place `outer` has just been read:
  // the very numbers of the two, without walking up the parents again. For code that reads and
  // sets a place several times in one step while no parent moves.
  [[nodiscard]] Vec2 PositionWithin(const WorldPlace& outer) const {
    return {outer.position.x + local_.x * outer.scale.x,
            outer.position.y + local_.y * outer.scale.y};
  }
  void SetPositionWithin(const WorldPlace& outer, Vec2 world) {
    const Vec2 origin = outer.position;
    const Vec2 scale = outer.scale;
    Place({scale.x == 0.0f ? 0.0f : (world.x - origin.x) / scale.x,
           scale.y == 0.0f ? 0.0f : (world.y - origin.y) / scale.y},
          scale_);
  }

  [[nodiscard]] Object* parent() const { return parent_.get(); }
  // Keeps the world position, as a re-parented object does not jump.
  void SetParent(Object* parent);
  [[nodiscard]] std::vector<Object*> children() const;
  // Counts every change of the list of children (one added, one taken away): while it stands,
  // the same children stand in the same order.
  [[nodiscard]] std::uint64_t childChanges() const { return childChanges_; }
  // The live children in order, without making a list of them (drawing walks them every frame).
  template <class Visit>
  void ForEachChild(Visit visit) const {
    for (const ObjectRef& c : children_) {
      if (Object* o = c.get()) visit(*o);
    }
  }

  // Shown or hidden. A hidden object (or one under a hidden parent) takes no per-frame step and no
  // pointer input, and backends do not draw it.
  [[nodiscard]] bool activeSelf() const { return active_; }
  [[nodiscard]] bool activeInHierarchy() const {
    return activeStamp_ == activeChanges_ ? activeCached_ : WorkOutActive();
  }
  void SetActive(bool active) {
    if (active_ != active) ++activeChanges_;
    active_ = active;
  }

  // Adds a component; once the object exists, its creation step runs at once.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    // `&T::Update` names Component's own (empty) step unless T or a base between declares one.
    constexpr bool steps = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    Attach(std::move(component), steps);
    return added;
  }
  template <class T>
  [[nodiscard]] T* Get() const {
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] Ref<T> GetRef() const {
    return Ref<T>(handle_, Get<T>());
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

  [[nodiscard]] ObjectRef ref() { return ObjectRef(handle_, this); }
  [[nodiscard]] ObjectTable::Handle handle() const { return handle_; }
  [[nodiscard]] Runtime& runtime() const { return runtime_; }
  [[nodiscard]] bool destroyPending() const { return destroyPending_; }
  [[nodiscard]] bool started() const { return started_; }
  [[nodiscard]] bool keptAcrossLoads() const { return keepAcrossLoads_; }
  [[nodiscard]] std::uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class Runtime;
  friend class Component;
  void Attach(std::unique_ptr<Component> component, bool steps);
  void RunCreationSteps();
  [[nodiscard]] bool WorkOutActive() const;
  void SleepStep(Component& component);
  void WakeStep(Component& component);
  // The world place of this object and everything under it has changed.
  void WakeOnPlaceChange();
  // Sets the local place; sleeping steps wake only when it really changes.
  void Place(Vec2 local, Vec2 scale) {
    // Compared bit for bit: -0 and 0 are kept apart, as positions are printed.
    auto same = [](Vec2 a, Vec2 b) {
      return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
             std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
    };
    if (same(local, local_) && same(scale, scale_)) return;
    local_ = local;
    scale_ = scale;
    // Nothing sleeps here or below when every step is awake and there are no children.
    if (sleepersAnywhere_ != 0 &&
        (awakeSteps_ != static_cast<int>(stepping_.size()) || !children_.empty())) {
      WakeOnPlaceChange();
    }
  }

  Runtime& runtime_;
  ObjectTable::Handle handle_;
  std::string name_;
  Tag tag_;
  Vec2 local_;
  Vec2 scale_{1.0f, 1.0f};
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  std::uint64_t childChanges_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> stepping_;  // the components with a per-frame step, in attach order
  int awakeSteps_ = 0;                // of those, not asleep: the runtime visits the object
  // Sleeping steps on this thread (each thread runs its own games): while there are none, a
  // change of place wakes nobody and walks nothing.
  static inline thread_local int sleepersAnywhere_ = 0;
  // activeInHierarchy() as last worked out, good while no object was shown, hidden or
  // re-parented since.
  static inline thread_local std::uint64_t activeChanges_ = 1;
  mutable std::uint64_t activeStamp_ = 0;
  mutable bool activeCached_ = false;
  bool active_ = true;
  bool created_ = false;  // creation steps have run
  bool started_ = false;
  bool destroyPending_ = false;
  bool freed_ = false;
  bool keepAcrossLoads_ = false;
  std::int64_t createdFrame_ = 0;
  std::uint64_t creationIndex_ = 0;
};

// How to build an object: its default name and tag and a function that adds and sets up its
// components (the authored values). Templates are plain values and may be copied freely.
struct Template {
  std::string name;
  Tag tag;
  std::function<void(Object&)> build;

  [[nodiscard]] bool empty() const { return !build && name.empty(); }
};

}  // namespace m3
