#pragma once

#include <string>
#include <vector>

#include "media/art/Art.h"

namespace m3 {

// The level backgrounds, "ui:background1" to "ui:background3": calm portrait pictures (a colour
// gradient with a few soft glows) dark enough for every piece to stand out on them. They are
// stretched over the whole screen, so they are small and have no hard edges.
std::vector<std::string> BackgroundPictureNames();
[[nodiscard]] bool IsBackgroundPicture(const std::string& name);
// The picture of a name from the list above; an empty image for any other name.
RgbaImage MakeBackgroundPicture(const std::string& name);

}  // namespace m3
