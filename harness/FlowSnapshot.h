#pragma once

#include <nlohmann/json.hpp>

namespace m3 {

class Runtime;

// The level flow's presentation and what it leaves behind, in a scenario snapshot: the stars,
// the counter's colour and its second, the goal labels, the fade and level-info panels, the
// advert button, the stored progress of the level, and beyond the level scene the current scene
// and the preference keys.
void AddLevelFlowFields(nlohmann::ordered_json& out, Runtime& runtime);

}  // namespace m3
