// How long one drawn frame takes on the software renderer: a full board of sprites plus a
// handful of labels and images, at a phone's size.
#include <benchmark/benchmark.h>

#if MATCH3_HAS_WINDOW

#include <map>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"
#include "platform/sdl/SdlBackend.h"

namespace {

m3::Assets BenchAssets() {
  m3::Assets assets;
  assets.picture = [](const std::string& name) {
    static std::map<std::string, std::vector<std::uint8_t>> made;
    auto& pixels = made[name];
    if (pixels.empty()) pixels.assign(std::size_t{128} * 128 * 4, 200);
    return m3::PictureView{128, 128, pixels.data()};
  };
  return assets;
}

void BuildBoardScene(m3::Runtime& rt) {
  m3::Object& camera = rt.CreateEmpty("Main Camera", {4.0f, 5.0f});
  camera.Add<m3::Camera>().orthographicSize = 9.0f;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const m3::Vec2 at{static_cast<float>(c), static_cast<float>(r)};
      rt.CreateEmpty("tile", at).Add<m3::Sprite>().picture = "tile:background";
      auto& piece = rt.CreateEmpty("piece", at).Add<m3::Sprite>();
      piece.picture = "piece:" + std::to_string((c * 7 + r) % 5);
      piece.sortingOrder = 1;
    }
  }
  for (int i = 0; i < 6; ++i) {
    m3::Object& o = rt.CreateEmpty("label");
    auto& rect = o.Add<m3::UiRect>();
    rect.anchor = {0.5f, 0.95f - 0.03f * static_cast<float>(i)};
    rect.size = {600.0f, 80.0f};
    o.Add<m3::Image>().picture = "ui:panel";
    o.Add<m3::Label>().text = "Score " + std::to_string(i * 1000);
  }
}

void DrawOneFrame(benchmark::State& state) {
  auto runtime = m3::MakeHeadlessRuntime();
  m3::WindowOptions options;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.offscreen = true;
  options.audio = false;
  std::string error;
  auto backend = m3::SdlBackend::Open(*runtime, options, BenchAssets(), error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  runtime->RegisterScene("Board", BuildBoardScene);
  runtime->StartFirstScene("Board");
  for (auto _ : state) backend->Draw();
}
BENCHMARK(DrawOneFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

#endif
