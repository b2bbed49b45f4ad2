#if MATCH3_HAS_WINDOW

#include "app/window/WindowAssets.h"

#include <SDL.h>

#include "app/art/Art.h"
#include "app/sound/Sounds.h"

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
  Assets assets;
  // Both catalogues keep what they make for the whole run, so the views stay valid.
  assets.picture = [](const std::string& name) {
    const RgbaImage& image = Picture(name);
    return PictureView{image.width, image.height, image.pixels.data()};
  };
  assets.sound = [](const std::string& name) {
    const PcmClip& clip = Clip(name);
    return SoundView{clip.samples.data(), clip.samples.size(), PcmClip::kSampleRate,
                     PcmClip::kChannels};
  };
  // Lengths from the recipes: a clip is synthesised only when it first plays.
  assets.soundSeconds = ClipSeconds;
  assets.soundNames = ClearingClipNames();
  for (auto& name : MusicClipNames()) assets.soundNames.push_back(name);
  assets.font = FontBesideProgram();
  return assets;
}

}  // namespace m3

#endif
