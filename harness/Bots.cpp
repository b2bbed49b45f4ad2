/*
 * Turns a bot's name into a bot and hands on the settings that kind takes. The names are listed in
 * both IsBotName and MakeBot, so a new bot has to be added to both.
 */
#include "harness/Bots.h"

namespace m3 {

std::unique_ptr<Bot> MakeRandomBot(std::uint64_t seed);
std::unique_ptr<Bot> MakeGreedyBot();
std::unique_ptr<Bot> MakePlannerBot(std::uint64_t seed, int playouts, int lookahead);

bool IsBotName(const std::string& name) {
  return name == "random" || name == "greedy" || name == "planner";
}

std::unique_ptr<Bot> MakeBot(const BotSettings& settings) {
  if (settings.name == "random") return MakeRandomBot(settings.seed);
  if (settings.name == "greedy") return MakeGreedyBot();
  if (settings.name == "planner") {
    return MakePlannerBot(settings.seed, settings.playouts, settings.lookahead);
  }
  return nullptr;
}

}  // namespace m3
