#pragma once

#if MATCH3_HAS_WINDOW

#include <string>
#include <vector>

#include "app/window/GameSession.h"
#include "platform/view/UiLayout.h"

namespace m3::testing {

struct Shape {
  int width;
  int height;
};

// The shipped level scene in a window drawn offscreen, some frames after it starts, played
// through the same pointer and layout as the real window.
struct LevelScreen {
  GameSession session;

  explicit LevelScreen(Shape shape = {540, 960}, int levelNumber = 1);
  void Steps(int n);
  void Seconds(float seconds) { Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }
  [[nodiscard]] Object& Named(const std::string& name) const;
  [[nodiscard]] std::vector<const Object*> GoalItems() const;
  // The interface as the window lays it out and draws it now.
  [[nodiscard]] UiLayout Layout() const;
  // Pixels of the game's screen (its portrait frame), given to the window as the mouse.
  void Tap(Vec2 pixel);
  void Swipe(Vec2 from, Vec2 to);
  [[nodiscard]] Vec2 InWindow(Vec2 pixel) const;
  // Taps the element by its centre, as a player would.
  void TapNamed(const std::string& name) { Tap(CentreOf(name)); }
  [[nodiscard]] Vec2 CentreOf(const std::string& name) const;
  // The level-info panel's OK, then the wait until the board is handed over.
  void StartPlaying();
};

}  // namespace m3::testing

#endif
