/*
 * Reads the advert step's text and writes the sound and advert entries of a snapshot.
 * AddExtrasToSnapshot gets the advert service through SceneAdvertService, so a scene without one
 * reports no advert.
 */
#include "harness/ExtrasScenario.h"

#include "audio/SoundSetting.h"
#include "platform/Runtime.h"
#include "services/AdsManagerBonus.h"
#include "services/LocalAdvertService.h"

namespace m3 {

std::optional<AdvertOutcome> ParseAdvertOutcome(const std::string& text) {
  if (text == "finished") return AdvertOutcome::Finished;
  if (text == "skipped") return AdvertOutcome::Skipped;
  if (text == "failed") return AdvertOutcome::Failed;
  return std::nullopt;
}

LocalAdvertService* SceneAdvertService(const Runtime& runtime) {
  const AdsManagerBonus* bonus = runtime.Find<AdsManagerBonus>();
  // A bonus holding some other kind of service also gives nullptr, so callers test one pointer.
  return bonus ? dynamic_cast<LocalAdvertService*>(bonus->service()) : nullptr;
}

void AddExtrasToSnapshot(Runtime& runtime, nlohmann::ordered_json& snapshot) {
  const Preferences& preferences = runtime.preferences();
  // A stored 0 stays 0 and so differs from null.
  snapshot["sound"] = preferences.HasKey(kSoundKey)
                          ? nlohmann::ordered_json(preferences.GetInt(kSoundKey))
                          : nlohmann::ordered_json(nullptr);
  const LocalAdvertService* service = SceneAdvertService(runtime);
  snapshot["advertShowing"] = service != nullptr && service->panel() != nullptr;
}

}  // namespace m3
