#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Runtime.h"
#include "platform/Vec2.h"

namespace m3::menu {

// Small builders for the title screen's interface on the 1080 x 1920 reference canvas. Offsets are
// from the parent's centre, y up.

Object& Element(Runtime& rt, const std::string& name, Object* parent, Vec2 offset, Vec2 size);
// A backdrop or framed panel: `picture` empty gives a plain fill of `color`.
Object& Panel(Runtime& rt, const std::string& name, Object* parent, Vec2 offset, Vec2 size,
              const std::string& picture, Color color = {});
Object& Text(Runtime& rt, const std::string& name, Object* parent, const std::string& text,
             Vec2 offset, Vec2 size, float fontSize);
// A button with its face and caption on one object, tapped through `onClick`.
Object& Tap(Runtime& rt, const std::string& handler, Object* parent, const std::string& caption,
            Vec2 offset, Vec2 size, std::function<void()> onClick);
// Reaches past the reference canvas on every screen from 3:4 to 9:21.
inline constexpr Vec2 kScreenCover{1600.0f, 2800.0f};

// A pop-up's full-screen shade: it dims what lies under it and takes the taps meant for it, and
// its Animator is triggered when the pop-up is shown. Hidden until then.
Object& Modal(Runtime& rt, const std::string& name, Object& parent);

// A star slot: the empty star always shown, the earned star over it, hidden until earned.
ObjectRef Star(Runtime& rt, Object* parent, Vec2 offset, float size);

// The handler of `target` as a button's action; a target that has gone does nothing.
template <class T>
std::function<void()> Call(const Ref<T>& target, void (T::*handler)()) {
  return [target, handler] {
    if (T* t = target.get()) (t->*handler)();
  };
}

template <class T>
Ref<T> RefOf(T& component) {
  return component.RefTo(&component);
}

}  // namespace m3::menu
