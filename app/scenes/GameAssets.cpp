#include "app/scenes/GameAssets.h"

#include "media/art/Art.h"
#include "media/sound/Sounds.h"

namespace m3 {

Assets GameAssets() {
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
  assets.pictureNames = PictureNames();
  return assets;
}

}  // namespace m3
