#pragma once

#include <nlohmann/json.hpp>

namespace m3 {

class Board;
class Runtime;

// The level scene's state in the fields of a scenario snapshot (docs/scenario-format.md).
void AddBoardFields(nlohmann::ordered_json& out, Runtime& runtime, const Board& board);
void AddFlowFields(nlohmann::ordered_json& out, Runtime& runtime);

}  // namespace m3
