/*
 * Turns a picture name into pixels. A name first goes through the alias table, then either takes
 * the piece path, where the rest of the name is a colour tag, or is looked up in a table of
 * drawing functions. Picture keeps each result under its canonical name, while MakePicture runs
 * the drawing code on every call.
 */
#include "media/art/Art.h"

#include <functional>
#include <map>
#include <string_view>
#include <utility>

#include "media/art/Backgrounds.h"
#include "media/art/PieceStyle.h"
#include "media/art/Raster.h"
#include "media/art/Recipes.h"

namespace m3 {
namespace {

constexpr std::string_view kPiecePrefix = "piece:";

using Recipe = std::function<RgbaImage()>;

// Built on the first call and shared afterwards. PictureNames walks this same table, so a new
// entry is listed there and known to HasPicture without further change.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      {"marker:row", art::DrawRowMarker},
      {"marker:column", art::DrawColumnMarker},
      {"marker:adjacent", art::DrawAdjacentMarker},
      {"marker:color", art::DrawColorBomb},
      {"tile:background", art::DrawBackgroundTile},
      {"tile:Breakable", art::DrawBreakableTile},
      {"tile:Lock", art::DrawLockTile},
      {"tile:Concrete", art::DrawConcreteTile},
      {"tile:Slime", art::DrawSlimeTile},
      {"effect:burst", art::DrawBurst},
      {"effect:hint", art::DrawHintGlow},
      {"ui:panel", art::DrawPanel},
      {"ui:button", [] { return art::DrawButton(true); }},
      {"ui:button-disabled", [] { return art::DrawButton(false); }},
      {"ui:star", [] { return art::DrawStar(true); }},
      {"ui:star-empty", [] { return art::DrawStar(false); }},
      {"ui:bar-back", art::DrawBarBack},
      {"ui:bar-fill", art::DrawBarFill},
      {"ui:pause", art::DrawPauseIcon},
      {"ui:sound-on", [] { return art::DrawSoundIcon(true); }},
      {"ui:sound-off", [] { return art::DrawSoundIcon(false); }},
      {"ui:level", [] { return art::DrawLevelButton(false); }},
      {"ui:level-locked", [] { return art::DrawLevelButton(true); }},
      // The level backgrounds (Backgrounds.cpp).
      {"ui:background1", [] { return MakeBackgroundPicture("ui:background1"); }},
      {"ui:background2", [] { return MakeBackgroundPicture("ui:background2"); }},
      {"ui:background3", [] { return MakeBackgroundPicture("ui:background3"); }},
  };
  return recipes;
}

// Other spellings in use for the same pictures.
const std::map<std::string, std::string, std::less<>>& Aliases() {
  static const std::map<std::string, std::string, std::less<>> aliases = {
      {"ui:star-filled", "ui:star"},        {"ui:starEmpty", "ui:star-empty"},
      {"ui:barFill", "ui:bar-fill"},        {"ui:barBackground", "ui:bar-back"},
      {"ui:bar-background", "ui:bar-back"},
  };
  return aliases;
}

// Returns a reference either into the alias table or to the argument itself, so the argument must
// outlive the result. One step only: the target of an alias is not looked up again and must be a
// final name.
const std::string& Canonical(const std::string& name) {
  auto alias = Aliases().find(name);
  return alias == Aliases().end() ? name : alias->second;
}

// Starts with every byte at 255, then clears each pixel's green byte, which leaves opaque magenta.
RgbaImage Unknown() {
  RgbaImage image{8, 8, std::vector<std::uint8_t>(std::size_t{8} * 8 * 4, 255)};
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i + 1] = 0;
  return image;
}

}  // namespace

RgbaImage MakePicture(const std::string& requested) {
  const std::string& name = Canonical(requested);
  if (name.starts_with(kPiecePrefix)) {
    std::string tag = name.substr(kPiecePrefix.size());
    // This tag gets the same drawing as "marker:color" instead of a styled piece.
    if (tag == "Color Bomb") return art::DrawColorBomb();
    return art::DrawPiece(art::StyleForTag(tag));
  }
  auto recipe = Recipes().find(name);
  return recipe == Recipes().end() ? Unknown() : recipe->second();
}

// References handed out stay good because inserting into a std::map never moves its other
// elements. Spellings of one picture share an entry: "ui:barFill" and "ui:bar-fill" both find
// "ui:bar-fill".
const RgbaImage& Picture(const std::string& name) {
  static std::map<std::string, RgbaImage> made;
  const std::string& canonical = Canonical(name);
  auto found = made.find(canonical);
  if (found != made.end()) return found->second;
  return made.emplace(canonical, MakePicture(canonical)).first->second;
}

// Any tag after "piece:" counts as known, since MakePicture draws a piece for whatever tag it is
// given.
bool HasPicture(const std::string& name) {
  const std::string& canonical = Canonical(name);
  return canonical.starts_with(kPiecePrefix) || Recipes().contains(canonical);
}

std::vector<std::string> PictureNames() {
  std::vector<std::string> names;
  for (const char* tag :
       {"Red", "Blue", "Green", "Yellow", "Purple", "Orange", "Teal", "Color Bomb"}) {
    names.push_back(std::string(kPiecePrefix) + tag);
  }
  for (const auto& [name, recipe] : Recipes()) names.push_back(name);
  return names;
}

}  // namespace m3
