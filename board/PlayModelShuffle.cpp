// The play model's end-of-turn tests and the shuffle.
#include <algorithm>

#include "board/PlayModel.h"
#include "board/PlayModelDetail.h"
#include "platform/Random.h"

namespace m3 {

void PlayModel::CheckPossibleMoves(Random& random) {
  const bool deadlocked = Deadlocked();
  if (!deadlocked && checkPossibleMoves_ > 4) return;
  StartShuffle(random);  // its first part only waits: the board is as the test saw it
  ShuffleReason reason = ShuffleReason::kFewMoves;
  if (deadlocked) {
    reason = ShuffleReason::kDeadlock;
  } else if (checkPossibleMoves_ == 0) {
    reason = ShuffleReason::kBusyHint;
  }
  ++shuffles_[At(static_cast<int>(reason))];
}

void PlayModel::PossibleMovesOverTheLimit(Random& random) {
  if (checkPossibleMoves_ <= 40) return;
  StartShuffle(random);
  ++shuffles_[At(static_cast<int>(ShuffleReason::kManyMoves))];
}

void PlayModel::StartShuffle(Random& random) {
  state_ = GameState::pause;
  DestroyHint();
  if (pendingShuffles_ >= 2) return;
  Start(Routine{Job::kShuffle}, random);
}

// Each dealt piece glides from where it is to its new cell. The cell names it at once, so the
// piece's own steps would only glide: it is left asleep and its place worked out when asked
// for. Whatever takes its cell later wakes it, as any grid write does; a piece not started yet
// is woken here. (A piece dealt twice is named by the cell it is headed for, the last it got.)
void PlayModel::Deal(const std::vector<int>& deck, const std::vector<int>& dealt) {
  std::vector<char>& used = dealtOut_;
  used.assign(deck.size(), 0);
  // Through plain pointers and copies: the writes cannot then alias the model's own members.
  const int width = width_;
  const int height = height_;
  const std::int64_t now = frame_;
  Piece* pieces = pieces_.data();
  int* grid = grid_.data();
  const std::uint8_t* blank = blank_.data();
  const int* concrete = tileAt_[At(static_cast<int>(ObstacleKind::Concrete))].data();
  const int* slime = tileAt_[At(static_cast<int>(ObstacleKind::Slime))].data();
  const int* dealtAt = dealt.data();
  const int* deckAt = deck.data();
  char* usedAt = used.data();
  std::size_t placed = 0;  // the deck's pieces dealt onto the board
  int cell = 0;
  for (int c = 0; c < width; ++c) {
    for (int row = 0; row < height; ++row, ++cell) {
      if (blank[cell] != 0 || concrete[cell] >= 0 || slime[cell] >= 0) continue;  // not fillable
      const int index = dealtAt[cell];
      if (index < 0) {
        SetCell(cell, -1);
        continue;
      }
      const int id = deckAt[index];
      placed += usedAt[index] == 0 ? 1 : 0;
      usedAt[index] = 1;
      Piece& p = pieces[id];
      // The glide so far was towards the old cell; most have long since ended.
      if (!p.started || !p.gliding) {
        p.atFrame = std::max(p.atFrame, now);
      } else if (GlideEnded(now - std::max(p.atFrame, p.startedFrame - 1),
                            static_cast<float>(p.column) - p.at.x,
                            static_cast<float>(p.row) - p.at.y)) {
        p.at = Vec2{static_cast<float>(p.column), static_cast<float>(p.row)};
        p.atFrame = now;
      } else {
        static_cast<void>(Position(id, now));
      }
      p.gliding = true;
      p.column = c;
      p.row = row;
      grid[cell] = id;           // whoever the cell named is dealt elsewhere or leaves the board
      if (!p.started) Wake(id);  // its start step is still to come
    }
  }
  BoardChanged();
  // The pieces no cell took leave the board.
  if (placed < deck.size()) {
    for (std::size_t i = 0; i < deck.size(); ++i) {
      if (used[i] == 0) Destroy(deck[i]);
    }
  }
  piecesBusy_ = true;
}

bool PlayModel::RunShuffle(Routine& r, Random& random) {
  switch (r.stage) {
    case 0:
      ++pendingShuffles_;
      r.stage = 1;
      Wait(r, 0.2f);
      return true;
    case 1: {
      // The pieces the cells name, cell by cell (a cell's number runs down the columns).
      const auto cells = grid_.size();
      r.collected.resize(cells);
      int* collected = r.collected.data();
      std::size_t count = 0;
      for (std::size_t cell = 0; cell < cells; ++cell) {
        const int id = grid_[cell];
        collected[count] = id;
        count += Live(id) ? 1 : 0;
      }
      r.collected.resize(count);
      r.collectedAt = changes_;
      r.stage = 2;
      Wait(r, 0.2f);
      return true;
    }
    case 2: {
      // The deck: the collected pieces still on the board (a piece collected twice is dealt
      // twice, as the scene deals it), then any other the cells name.
      const auto cells = grid_.size();
      std::vector<int>& deck = deck_;
      std::vector<std::uint32_t>& colours = deckColours_;
      deck.resize(r.collected.size() + cells);
      colours.resize(deck.size());
      std::vector<char>& inDeck = inDeck_;  // all clear between deals
      inDeck.resize(pieces_.size(), 0);
      std::size_t count = 0;
      auto add = [&](int id) {
        deck[count] = id;
        colours[count] = pieces_[At(id)].tag.id() + 1;
        ++count;
        inDeck[At(id)] = 1;
      };
      if (r.collectedAt == changes_) {
        // Nothing has changed since the collection: the cells name just the collected pieces.
        for (const int id : r.collected) {
          if (pieces_[At(id)].destroying) continue;
          deck[count] = id;
          colours[count] = pieces_[At(id)].tag.id() + 1;
          ++count;
        }
      } else {
        for (const int id : r.collected) {
          if (Live(id) && !pieces_[At(id)].destroying) add(id);
        }
        for (std::size_t cell = 0; cell < cells; ++cell) {
          const int id = grid_[cell];
          if (Live(id) && !pieces_[At(id)].destroying && inDeck[At(id)] == 0) add(id);
        }
        for (std::size_t i = 0; i < count; ++i) inDeck[At(deck[i])] = 0;
      }
      deck.resize(count);
      colours.resize(count);
      BoardModel& board = scratch_;
      FillBoard(board);
      const std::vector<int> dealt = DealShuffle(board, colours, random);
      Deal(deck, dealt);
      if (Deadlocked()) {
        Start(Routine{Job::kShuffle}, random);
        state_ = GameState::pause;
      }
      --pendingShuffles_;
      if (MatchesOnBoard(random)) {
        if (!runningFills_.empty() || pendingCollapses_ > 0) return false;
        DestroyMatches(random);
        r.stage = 3;
        Wait(r, 0.1f);
        return true;
      }
      ReleaseAfterShuffles();
      return false;
    }
    default:
      return false;
  }
}

}  // namespace m3
