// The one-second effect and the random background.
#include <gtest/gtest.h>

#include <utility>

#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "platform/headless/HeadlessRuntime.h"
#include "screen/DestroyParticle.h"
#include "screen/RandomBackground.h"

namespace m3 {
namespace {

TEST(DestroyParticle, EffectGoesInTheFirstFrameItsFloatCountdownReachesZero) {
  struct Case {
    FrameTime frame;
    int lastFrameAlive;  // frames the effect is still there after
  };
  // 60 steps of 1/60f leave a sliver above zero, so the 61st step removes it; quarter seconds
  // are exact in binary and end on the fourth; thirtieths happen to round down and end on time.
  const std::vector<Case> cases = {{{1, 60}, 60}, {{1, 4}, 3}, {{1, 30}, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame.denominator);
    HeadlessOptions options;
    options.frameTime = c.frame;
    auto rt = MakeHeadlessRuntime(options);
    rt->RegisterScene("S", [](Runtime& r) { r.CreateEmpty("burst").Add<DestroyParticle>(); });
    rt->StartFirstScene("S");
    ObjectRef burst = rt->FindByName("burst")->ref();
    rt->Steps(c.lastFrameAlive);
    EXPECT_TRUE(burst) << "still there after " << c.lastFrameAlive << " frames";
    rt->Step();
    EXPECT_FALSE(burst);
  }
}

TEST(DestroyParticle, EffectMadeDuringPlayLivesItsSecondFromItsFirstStep) {
  auto rt = MakeHeadlessRuntime();
  rt->RegisterScene("S", [](Runtime&) {});
  rt->StartFirstScene("S");
  rt->Steps(10);
  ObjectRef burst = rt->CreateEmpty("burst").ref();
  burst->Add<DestroyParticle>();
  rt->Steps(60);  // created in frame 10: first step in frame 11, gone in frame 71
  EXPECT_TRUE(burst);
  rt->Step();
  EXPECT_FALSE(burst);
}

Template Background(std::vector<std::string> pictures, bool withSprite = true) {
  return {"Background", {}, [pictures = std::move(pictures), withSprite](Object& o) {
            if (withSprite) o.Add<Sprite>().picture = "authored";
            o.Add<RandomBackground>().Backgrounds = pictures;
          }};
}

TEST(RandomBackground, ShowsThePictureOfTheDrawWhenCreated) {
  for (int draw : {0, 1, 2}) {
    auto rt = MakeHeadlessRuntime();
    rt->SetRandom(std::make_unique<ScriptedRandom>(std::vector<std::int64_t>{draw}));
    rt->RegisterScene("S", [](Runtime& r) { r.Create(Background({"a", "b", "c"}), {}); });
    rt->StartFirstScene("S");
    auto* background = rt->Find<RandomBackground>();
    ASSERT_TRUE(background->Render);
    EXPECT_EQ(background->Render->picture, std::string(1, static_cast<char>('a' + draw)));
  }
}

TEST(RandomBackground, MissingPicturesOrSpriteAreReportedAndDrawNothing) {
  auto rt = MakeHeadlessRuntime();
  rt->SetRandom(std::make_unique<NoRandom>());  // any draw would throw
  rt->RegisterScene("S", [](Runtime& r) {
    r.Create(Background({}), {});
    r.Create(Background({"a"}, false), {});
  });
  rt->StartFirstScene("S");
  EXPECT_EQ(rt->Find<Sprite>()->picture, "authored");
  ASSERT_EQ(rt->log().lines().size(), 2u);
  EXPECT_NE(rt->log().lines()[0].text.find("no background pictures"), std::string::npos);
  EXPECT_NE(rt->log().lines()[1].text.find("no sprite"), std::string::npos);
}

}  // namespace
}  // namespace m3
