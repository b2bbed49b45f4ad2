#pragma once

#include <nlohmann/json.hpp>

namespace m3 {

class Runtime;

// The menu scene's state in a scenario snapshot: which of its panels are shown (added to
// `panels`) and `levelSelect`, the page shown with each of its buttons' lock and stars. Adds
// nothing outside the menu scene.
void AddMenuFields(nlohmann::ordered_json& out, Runtime& runtime);

}  // namespace m3
