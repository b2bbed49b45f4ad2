/*
 * Registers and builds a full-canvas screen with a note and one button that loads the sample
 * scene.
 */
#include "app/scenes/PlaceholderMenuScene.h"

#include "flow/SceneNames.h"
#include "platform/Widgets.h"

namespace m3 {
namespace {

Object& Element(Runtime& rt, const char* name, Object* parent, Vec2 offset, Vec2 size) {
  Object& o = rt.CreateEmpty(name, {}, parent);
  auto& rect = o.Add<UiRect>();
  rect.offset = offset;
  rect.size = size;
  return o;
}

void BuildPlaceholderMenu(Runtime& rt) {
  Object& screen = Element(rt, "Placeholder Menu", nullptr, {}, {1080.0f, 1920.0f});
  screen.Add<Image>().color = {30, 30, 46, 255};
  Object& note = Element(rt, "Placeholder Menu Note", &screen, {0.0f, 200.0f}, {900.0f, 300.0f});
  auto& label = note.Add<Label>();
  label.text = "The menu is not built yet.";
  label.fontSize = 60.0f;
  // The note spans y 50 to 350 and this button -170 to -30, which leaves a gap of 80 between them.
  Object& play = Element(rt, "Placeholder Menu Play", &screen, {0.0f, -100.0f}, {420.0f, 140.0f});
  play.Add<Image>().picture = "ui:button";
  auto& caption = play.Add<Label>();
  caption.text = "Play the level";
  caption.fontSize = 52.0f;
  auto& button = play.Add<Button>();
  button.handler = "PlayLevel";
  // The callback outlives this function, so it holds a pointer to the runtime, which must stay
  // valid while the button can be tapped.
  Runtime* runtime = &rt;
  button.onClick = [runtime] { runtime->LoadScene(names::kSampleScene); };
  rt.log().Info("The menu scene is a placeholder: it offers the level scene again");
}

}  // namespace

void RegisterPlaceholderMenuScene(Runtime& runtime) {
  // This covers only the order in which the real scene comes first; in the other order its later
  // registration has to replace this one.
  if (runtime.HasScene(names::kSplash)) return;
  runtime.RegisterScene(names::kSplash, BuildPlaceholderMenu);
}

}  // namespace m3
