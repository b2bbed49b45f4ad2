/*
 * Plays a real level in a test by opening a whole game session offscreen and feeding its window
 * backend mouse events. The seed is fixed, so repeated runs deal from the same random sequence. An
 * element's name leads to its object, the current layout gives that object's rectangle, and the
 * rectangle's centre becomes the pixel to tap. Taps and swipes queue a press and a release, then
 * run a single frame. Anything slower, such as a panel closing, needs further steps before the
 * next check.
 */
#if MATCH3_HAS_WINDOW

#include "tests/sdl/LevelScreen.h"

#include <gtest/gtest.h>

#include "tests/sdl/SdlTestSupport.h"

namespace m3::testing {

LevelScreen::LevelScreen(Shape shape, int levelNumber) {
  GameOptions options;
  options.screenshot = "offscreen";
  options.level = levelNumber;
  options.seed = 3;
  options.width = shape.width;
  options.height = shape.height;
  std::string error;
  EXPECT_TRUE(OpenGameSession(options, session, error)) << error;
  Steps(30);
}

void LevelScreen::Steps(int n) {
  for (int i = 0; i < n; ++i) session.backend->Step();
}

Object& LevelScreen::Named(const std::string& name) const {
  Object* o = session.runtime->FindByName(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

std::vector<const Object*> LevelScreen::GoalItems() const {
  std::vector<const Object*> items;
  for (const auto& o : session.runtime->objects()) {
    if (o->name() == "Goal Panel") items.push_back(o.get());
  }
  return items;
}

UiLayout LevelScreen::Layout() const {
  return UiLayout(*session.runtime, session.runtime->screen(), session.backend->poses());
}

// The portrait frame may sit away from the window's corner. With the frame at (100, 0), game pixel
// (270, 240) is window pixel (370, 240).
Vec2 LevelScreen::InWindow(Vec2 pixel) const {
  const PortraitFrame& frame = session.backend->frame();
  return pixel + Vec2{static_cast<float>(frame.x), static_cast<float>(frame.y)};
}

void LevelScreen::Tap(Vec2 pixel) {
  Push(*session.backend, MouseButton(SDL_MOUSEBUTTONDOWN, InWindow(pixel)));
  Push(*session.backend, MouseButton(SDL_MOUSEBUTTONUP, InWindow(pixel)));
  Steps(1);
}

// No motion event is sent in between: the swipe is known only from where the button goes down and
// where it comes up.
void LevelScreen::Swipe(Vec2 from, Vec2 to) {
  Push(*session.backend, MouseButton(SDL_MOUSEBUTTONDOWN, InWindow(from)));
  Push(*session.backend, MouseButton(SDL_MOUSEBUTTONUP, InWindow(to)));
  Steps(1);
}

Vec2 LevelScreen::CentreOf(const std::string& name) const {
  const UiLayout layout = Layout();
  const UiLayout::Element* e = layout.Find(Named(name));
  EXPECT_NE(e, nullptr) << name << " is not shown";
  if (e == nullptr) return {};
  return {e->rect.x + e->rect.width * 0.5f, e->rect.y + e->rect.height * 0.5f};
}

void LevelScreen::StartPlaying() {
  // The wait is 360 frames, counted from the frame that the tap itself runs.
  TapNamed("Level Info OK");
  Seconds(6.0f);
}

}  // namespace m3::testing

#endif
