#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/AdvertService.h"

namespace m3 {

class LocalAdvertService;
class Runtime;

// The scenario runner's items for the sound switch and the adverts.

// The `advert` step's value, "finished", "skipped" or "failed"; anything else is not an outcome.
std::optional<AdvertOutcome> ParseAdvertOutcome(const std::string& text);

// The stand-in advertising service the scene's rewarded bonus talks to, if it has one.
LocalAdvertService* SceneAdvertService(const Runtime& runtime);

// Adds to a snapshot: `sound` (the stored "Sound" value, or null when none is stored) and
// `advertShowing` (the stand-in's video panel is up).
void AddExtrasToSnapshot(Runtime& runtime, nlohmann::ordered_json& snapshot);

}  // namespace m3
