#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Widgets.h"

namespace m3 {

class Board;
class GameData;
class GameServicesManager;

// The score of one attempt, its bar and stars, and the progress that grows with it.
class ScoreManager : public Component {
 public:
  static constexpr Color kOneStarColor{255, 238, 0, 255};
  static constexpr Color kTwoStarsColor{255, 145, 0, 255};
  static constexpr Color kThreeStarsColor{255, 0, 0, 255};

  int score = 0;
  int numberStars = 0;

  Ref<Label> scoreText;
  Ref<Image> scoreBar;
  Ref<Animator> animator;

  Ref<Board> board;  // wired where the level is built
  Ref<GameServicesManager> gameServicesManager;
  Ref<GameData> gameData;

  void Start() override;
  void Update() override;

  void IncreaseScore(int amountToIncrease);
  void UpdateBar();
  void MakeDifferentColor();

 private:
  void CountStars();
  void RecordProgress();
  bool reportedMissingEntry_ = false;
  // What the score label was last given.
  bool shown_ = false;
  int shownScore_ = 0;
  std::string shownText_;
};

}  // namespace m3
