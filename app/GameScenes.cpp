#include "app/GameScenes.h"

#include "platform/Widgets.h"

namespace m3 {

// Until the level scene exists: an empty board of background tiles under the main camera.
std::string RegisterGameScenes(Runtime& runtime) {
  runtime.RegisterScene("SampleScene", [](Runtime& rt) {
    Object& camera = rt.CreateEmpty("Main Camera", {4.0f, 4.0f});
    camera.Add<Camera>().orthographicSize = 8.0f;
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        Object& tile = rt.CreateEmpty("tile", {static_cast<float>(c), static_cast<float>(r)});
        tile.Add<Sprite>().picture = "tile:background";
      }
    }
  });
  return "SampleScene";
}

}  // namespace m3
