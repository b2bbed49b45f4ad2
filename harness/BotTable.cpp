/*
 * Makes a level session with its own seeded random source, then begins play and waits for the
 * board to settle.
 */
#include "harness/BotTable.h"

#include "platform/Random.h"

namespace m3 {

namespace detail {

OwnedSession::OwnedSession(const BotTableOptions& options) {
  SessionOptions session;
  session.scene.world = options.world;
  session.scene.authored.level = options.levelIndex;
  session.frameTime = options.frameTime;
  session.random = std::make_unique<SeededRandom>(options.seed);
  owned = std::make_unique<LevelSession>(std::move(session));
}

}  // namespace detail

// The session base is built before the player base, so `*owned` exists when the player takes it.
BotTable::BotTable(const BotTableOptions& options)
    : detail::OwnedSession(options), LevelPlayer(*owned, options.settleSeconds) {
  static_cast<void>(Begin());
  WaitUntilSettled();
}

}  // namespace m3
