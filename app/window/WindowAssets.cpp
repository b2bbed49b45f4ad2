#if MATCH3_HAS_WINDOW

#include "app/window/WindowAssets.h"

#include <SDL.h>

#include "app/scenes/GameAssets.h"
#include "media/art/Art.h"
#include "media/sound/Sounds.h"

namespace m3 {
namespace {

// The font is copied beside the program when it is built.
std::filesystem::path FontBesideProgram() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path font = std::filesystem::path(base) / "DejaVuSans.ttf";
  SDL_free(base);
  return font;
}

}  // namespace

Assets WindowAssets() {
  Assets assets = GameAssets();
  assets.font = FontBesideProgram();
  return assets;
}

}  // namespace m3

#endif
