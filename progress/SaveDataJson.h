#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "progress/SaveData.h"

namespace m3 {

// The record as support staff read it: every field, arrays whole, null for an absent array, and
// the volume also as its bit pattern ("0x3F000000") so nothing is lost to decimal printing.
// `type` is "SaveData, " and the library the record was read with.
nlohmann::ordered_json SaveDataToJson(const SaveData& data, std::string_view libraryName);

// The inverse. The volume is taken from "volumeMusicBackgroundBits" when given, else from
// "volumeMusicBackground"; "type" is ignored. Throws std::invalid_argument naming the field.
SaveData SaveDataFromJson(const nlohmann::json& json);

}  // namespace m3
