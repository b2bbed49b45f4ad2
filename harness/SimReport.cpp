/*
 * Boils the results of many plays of one level down to one ordered JSON object. ReportLevel
 * gathers totals and three lists of numbers in a single pass, then hands the lists to Spread for
 * their percentiles and the win count to WinInterval for a confidence range. The ratios are
 * guarded against zero plays and zero moves, so an empty list of plays still gives a full report.
 */
#include "harness/SimReport.h"

#include <algorithm>
#include <cmath>

namespace m3 {

namespace {

// Rounds to the nearest multiple of `unit`: 12.346 with a unit of 0.01 becomes 12.35.
double Rounded(double value, double unit = 1e-4) { return std::round(value / unit) * unit; }

// The value at `fraction` of the sorted values (nearest rank).
int Percentile(const std::vector<int>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto rank =
      static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  // Of 10 values, a fraction of 0.25 gives rank ceil(2.5) = 3, the third smallest, at index 2. The
  // clamp keeps the rank between 1 and the size before it is turned into an index.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

nlohmann::ordered_json Spread(std::vector<int> values) {
  // Null, not zeros, when there is nothing to spread: a level that was never won has null for both
  // of its win-only fields.
  if (values.empty()) return nullptr;
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (const int v : values) sum += v;
  nlohmann::ordered_json spread;
  spread["min"] = values.front();
  for (const int p : {10, 25, 50, 75, 90}) {
    std::string key = "p";  // built up in place: GCC 12 warns wrongly about "p" + a temporary
    key += std::to_string(p);
    spread[key] = Percentile(values, p / 100.0);
  }
  spread["max"] = values.back();
  spread["mean"] = Rounded(sum / static_cast<double>(values.size()), 0.01);
  return spread;
}

}  // namespace

std::pair<double, double> WinInterval(int wins, int runs) {
  if (runs <= 0) return {0.0, 1.0};
  constexpr double z = 1.959964;
  const double n = runs;
  const double p = wins / n;
  // The centre is pulled from p towards one half, more strongly the fewer the runs. With 8 wins in
  // 10 it is about 0.717 and the half width 0.227, so the interval is 0.490 to 0.943.
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

nlohmann::ordered_json ReportLevel(const ReportOptions& options,
                                   const std::vector<PlayResult>& plays) {
  int wins = 0;
  int capped = 0;
  int failed = 0;
  long long moves = 0;
  long long refused = 0;
  std::array<long long, 4> shuffles{};
  std::vector<int> scores;
  std::vector<int> winningScores;
  std::vector<int> left;
  std::array<int, 4> stars{};
  for (const PlayResult& play : plays) {
    wins += play.won ? 1 : 0;
    capped += play.capped ? 1 : 0;
    failed += play.failure.empty() ? 0 : 1;
    moves += play.moves;
    refused += play.refused;
    for (std::size_t i = 0; i < shuffles.size(); ++i) shuffles[i] += play.shuffles[i];
    scores.push_back(play.score);
    if (play.won) {
      winningScores.push_back(play.score);
      left.push_back(play.counterLeft);
    }
    // Clamped so that the star count can index the four slots; slot 0 counts the plays without a
    // star.
    ++stars[static_cast<std::size_t>(std::clamp(play.stars, 0, 3))];
  }
  const int runs = static_cast<int>(plays.size());
  const auto [low, high] = WinInterval(wins, runs);
  nlohmann::ordered_json line;
  line["level"] = options.levelNumber;
  line["bot"] = options.bot;
  line["runs"] = runs;
  line["wins"] = wins;
  line["winRate"] = Rounded(runs > 0 ? static_cast<double>(wins) / runs : 0.0);
  line["winRate95"] = {Rounded(low), Rounded(high)};
  line["counter"] = options.timed ? "seconds" : "moves";
  line["leftOnWins"] = Spread(left);
  line["score"] = Spread(scores);
  line["winningScore"] = Spread(winningScores);
  line["stars"] = stars;
  // Pooled over the plays: the sum of shuffles over the sum of moves, so a long play weighs more
  // than a short one.
  const double perMove = moves > 0 ? 1.0 / static_cast<double>(moves) : 0.0;
  nlohmann::ordered_json perCause;
  long long all = 0;
  for (const long long count : shuffles) all += count;
  perCause["all"] = Rounded(static_cast<double>(all) * perMove);
  for (std::size_t i = 0; i < shuffles.size(); ++i) {
    perCause[kShuffleCauseNames[i]] = Rounded(static_cast<double>(shuffles[i]) * perMove);
  }
  line["shufflesPerMove"] = perCause;
  line["movesPerPlay"] = Rounded(runs > 0 ? static_cast<double>(moves) / runs : 0.0, 0.01);
  line["refusedPerPlay"] = Rounded(runs > 0 ? static_cast<double>(refused) / runs : 0.0, 0.01);
  line["capped"] = capped;
  line["failed"] = failed;
  if (options.eachPlay) {
    // Made an array at once, so that no plays gives [] and not null.
    nlohmann::ordered_json each = nlohmann::ordered_json::array();
    for (const PlayResult& play : plays) {
      each.push_back({play.won ? 1 : 0, play.score, play.counterUsed, play.capped ? 1 : 0});
    }
    line["plays"] = each;
  }
  return line;
}

}  // namespace m3
