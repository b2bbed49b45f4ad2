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

bool PlayModel::RunShuffle(Routine& r, Random& random) {
  switch (r.stage) {
    case 0:
      ++pendingShuffles_;
      r.stage = 1;
      Wait(r, 0.2f);
      return true;
    case 1:
      r.collected.reserve(grid_.size());
      for (int c = 0; c < width_; ++c) {
        for (int row = 0; row < height_; ++row) {
          if (const int id = PieceAt(c, row); id >= 0) r.collected.push_back(id);
        }
      }
      r.stage = 2;
      Wait(r, 0.2f);
      return true;
    case 2: {
      std::vector<int>& deck = deck_;
      deck.clear();
      auto live = [this](int id) { return Live(id) && !pieces_[At(id)].destroying; };
      std::vector<char>& inDeck = inDeck_;  // all clear between deals
      inDeck.resize(pieces_.size(), 0);
      for (int id : r.collected) {
        if (!live(id)) continue;
        deck.push_back(id);  // a piece collected twice is dealt twice, as the scene deals it
        inDeck[At(id)] = 1;
      }
      for (int c = 0; c < width_; ++c) {
        for (int row = 0; row < height_; ++row) {
          const int id = grid_[At(Cell(c, row))];
          if (live(id) && inDeck[At(id)] == 0) {
            deck.push_back(id);
            inDeck[At(id)] = 1;
          }
        }
      }
      for (int id : deck) inDeck[At(id)] = 0;
      std::vector<std::uint32_t>& colours = deckColours_;
      colours.clear();
      for (int id : deck) colours.push_back(pieces_[At(id)].tag.id() + 1);
      BoardModel& board = scratch_;
      FillBoard(board);
      const std::vector<int> dealt = DealShuffle(board, colours, random);
      std::vector<char>& used = dealtOut_;
      used.assign(deck.size(), 0);
      for (int c = 0; c < width_; ++c) {
        for (int row = 0; row < height_; ++row) {
          if (!Fillable(c, row)) continue;
          const int index = dealt[At(Cell(c, row))];
          if (index < 0) {
            SetCell(Cell(c, row), -1);
            continue;
          }
          const int id = deck[At(index)];
          used[At(index)] = 1;
          Retarget(id);
          pieces_[At(id)].column = c;
          pieces_[At(id)].row = row;
          SetCell(Cell(c, row), id);
        }
      }
      for (std::size_t i = 0; i < deck.size(); ++i) {
        if (used[i] == 0) Destroy(deck[i]);
      }
      piecesBusy_ = true;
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
