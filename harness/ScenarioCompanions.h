#pragma once

#include <functional>

#include "harness/Scenario.h"

namespace m3 {

class Runtime;

// What a scripted level scene finds around it that the menu scene would otherwise have made: the
// progress holder (in memory, holding the scenario's stored progress for its level) and the
// game-services manager (in memory; it logs each submitted total). Made in the first build only.
std::function<void(Runtime&)> ScenarioCompanions(const Scenario& scenario);

}  // namespace m3
