#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "harness/SimPlay.h"

namespace m3 {

struct ReportOptions {
  int levelNumber = 1;  // 1-based
  std::string bot;
  bool timed = false;  // the counter is seconds, not moves
  bool eachPlay = false;
};

// The one line `match3 sim` prints for a level (docs/bots.md lists its fields).
nlohmann::ordered_json ReportLevel(const ReportOptions& options,
                                   const std::vector<PlayResult>& plays);

// The 95 % Wilson interval of `wins` out of `runs`.
std::pair<double, double> WinInterval(int wins, int runs);

}  // namespace m3
