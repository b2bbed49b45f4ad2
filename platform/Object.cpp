/*
 * Keeps the object tree, its places in world and local units, and the bookkeeping of which
 * components step each frame. World values are worked out by walking up the parents, while setters
 * convert back to local ones. An object is on the runtime's awake list while at least one of its
 * stepping components is awake, and a change of place wakes the sleepers in its whole subtree.
 * Component's own sleep, wake and routine calls end here as well.
 */
#include "platform/Object.h"

#include "platform/Runtime.h"

namespace m3 {

Object::Object(Runtime& runtime, std::string name, Tag tag)
    : runtime_(runtime), handle_(ObjectTable::Register(this)), name_(std::move(name)), tag_(tag) {}

Object::~Object() {
  // The children's cached active state may rest on this parent, so it is made stale.
  if (!children_.empty()) ++activeChanges_;
  for (const auto& c : components_) {
    if (c->asleep_) --sleepersAnywhere_;
  }
  ObjectTable::Release(handle_);
}

Object::WorldPlace Object::worldPlace() const {
  const Object* p = parent_.get();
  if (p == nullptr) return {local_, scale_};
  const WorldPlace outer = p->worldPlace();
  // With a parent at (10, 0) scaled by (2, 2), a local (3, 1) lands at (16, 2).
  return {
      {outer.position.x + local_.x * outer.scale.x, outer.position.y + local_.y * outer.scale.y},
      {outer.scale.x * scale_.x, outer.scale.y * scale_.y}};
}

Vec2 Object::position() const {
  const Object* p = parent_.get();
  if (p == nullptr) return local_;
  return PositionWithin(p->worldPlace());
}

void Object::SetPosition(Vec2 world) {
  const Object* p = parent_.get();
  if (p == nullptr) {
    Place(world, scale_);
    return;
  }
  SetPositionWithin(p->worldPlace(), world);
}

Vec2 Object::worldScale() const {
  const Object* p = parent_.get();
  if (p == nullptr) return scale_;
  const Vec2 outer = p->worldScale();
  return {outer.x * scale_.x, outer.y * scale_.y};
}

void Object::SetParent(Object* parent) {
  // Read under the old parent; the last line turns it into a local place under the new one. Only
  // the position is preserved: the local scale stays, so the world scale can change.
  const Vec2 world = position();
  if (Object* old = parent_.get()) {
    std::erase_if(old->children_, [this](const ObjectRef& c) { return c.get() == this; });
    ++old->childChanges_;
  }
  parent_ = parent ? parent->ref() : ObjectRef();
  ++activeChanges_;
  if (sleepersAnywhere_ != 0) WakeOnPlaceChange();  // the same local place under another parent
  if (parent != nullptr) {
    parent->children_.push_back(ref());
    ++parent->childChanges_;
  }
  SetPosition(world);
}

std::vector<Object*> Object::children() const {
  std::vector<Object*> live;
  for (const ObjectRef& c : children_) {
    if (Object* o = c.get()) live.push_back(o);
  }
  return live;
}

bool Object::WorkOutActive() const {
  bool active = true;
  // Stops at the first hidden ancestor; the stamp below keeps the answer valid until the shared
  // counter moves.
  for (const Object* o = this; o != nullptr && active; o = o->parent_.get()) active = o->active_;
  activeStamp_ = activeChanges_;
  activeCached_ = active;
  return active;
}

void Object::Attach(std::unique_ptr<Component> component, bool steps) {
  component->object_ = this;
  component->runtime_ = &runtime_;
  component->handle_ = handle_;
  component->steps_ = steps;
  ++runtime_.attached_;
  Component& added = *component;
  if (steps) {
    stepping_.push_back(&added);
    // Only the step from none to one adds the object, so it is listed once however many components
    // step.
    if (awakeSteps_++ == 0 && !freed_) runtime_.AddAwake(*this);
  }
  // Most objects carry two to four components: room for four at once, not one at a time.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  // Before the creation steps have run, the component just waits for RunCreationSteps.
  if (created_) added.Awake();
}

void Object::RunCreationSteps() {
  created_ = true;
  // Index loop: a creation step may add further components, whose own step then runs at once.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) components_[i]->Awake();
}

void Object::SleepStep(Component& component) {
  if (component.asleep_ || !component.steps_) return;
  component.asleep_ = true;
  ++sleepersAnywhere_;
  if (--awakeSteps_ == 0 && !freed_) runtime_.RemoveAwake(*this);
}

void Object::WakeStep(Component& component) {
  if (!component.asleep_) return;
  component.asleep_ = false;
  --sleepersAnywhere_;
  if (awakeSteps_++ == 0 && !freed_) runtime_.AddAwake(*this);
}

void Object::WakeOnPlaceChange() {
  // Unequal counts mean that something here sleeps. The children are visited either way, since
  // their world place moved too.
  if (awakeSteps_ != static_cast<int>(stepping_.size())) {
    for (Component* c : stepping_) WakeStep(*c);
  }
  ForEachChild([](Object& child) { child.WakeOnPlaceChange(); });
}

void Component::StartRoutine(Routine routine) { runtime().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { runtime().StopRoutines(*this); }

void Component::Sleep() { object_->SleepStep(*this); }

void Component::Wake() { object_->WakeStep(*this); }

}  // namespace m3
