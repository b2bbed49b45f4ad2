/*
 * Plays levels twice, once in the frame engine through BotTable and once in PlayModel, with the
 * same swaps and thinking times, and reports where they part. CompareModelWithFrames brings both
 * to the same starting point, then after a turn compares what the turn did, the state it left and,
 * if these agree, the next random number. The two sides hold separate generators that start in the
 * same state, so an extra draw on one side shows up. A play stops at its first mismatch and the
 * next begins. RandomLevelJson separately builds a level's text from a seed.
 */
#include "harness/ModelDiff.h"

#include <random>
#include <sstream>

#include "app/scenes/LevelTemplates.h"
#include "board/Board.h"
#include "board/HintManager.h"
#include "board/SceneModel.h"
#include "flow/EndGameManager.h"
#include "harness/BotTable.h"
#include "harness/ModelOfScene.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

namespace m3 {

namespace {

// The first way the frame engine's level and the model differ, or an empty string.
std::string Difference(BotTable& table, const PlayModel& model) {
  Board* board = table.session().board();
  const BoardModel scene = SceneModel(*board).model;
  const BoardModel ours = model.Board();
  // Answers at the first difference, cells before totals. The text leaves out headedColumn and
  // headedRow, so a cell message whose two halves read alike means that one of those differs.
  for (int c = 0; c < scene.width; ++c) {
    for (int r = 0; r < scene.height; ++r) {
      const auto i = static_cast<std::size_t>(scene.Cell(c, r));
      if (scene.colours[i] != ours.colours[i] || scene.bombs[i] != ours.bombs[i] ||
          scene.matched[i] != ours.matched[i] || scene.breakable[i] != ours.breakable[i] ||
          scene.lock[i] != ours.lock[i] || scene.concrete[i] != ours.concrete[i] ||
          scene.slime[i] != ours.slime[i] || scene.headedColumn[i] != ours.headedColumn[i] ||
          scene.headedRow[i] != ours.headedRow[i]) {
        std::ostringstream text;
        text << "cell (" << c << ", " << r << "): frames colour " << scene.colours[i] << " bombs "
             << int(scene.bombs[i]) << " matched " << int(scene.matched[i]) << " tiles "
             << scene.breakable[i] << scene.lock[i] << scene.concrete[i] << scene.slime[i]
             << ", model colour " << ours.colours[i] << " bombs " << int(ours.bombs[i])
             << " matched " << int(ours.matched[i]) << " tiles " << ours.breakable[i]
             << ours.lock[i] << ours.concrete[i] << ours.slime[i];
        return text.str();
      }
    }
  }
  if (table.Score() != model.score()) {
    return "score " + std::to_string(table.Score()) + " vs " + std::to_string(model.score());
  }
  if (table.Counter() != model.counter()) {
    return "counter " + std::to_string(table.Counter()) + " vs " + std::to_string(model.counter());
  }
  const std::vector<int> goals = table.GoalsCollected();
  for (std::size_t i = 0; i < goals.size(); ++i) {
    if (goals[i] != model.goals()[i].numberCollected) {
      return "goal " + std::to_string(i) + ": " + std::to_string(goals[i]) + " vs " +
             std::to_string(model.goals()[i].numberCollected);
    }
  }
  if (board->currentState != model.state()) {
    return std::string("state ") + GameStateName(board->currentState) + " vs " +
           GameStateName(model.state());
  }
  if (table.Ended() != model.Ended() || table.Won() != model.Won()) return "ending differs";
  if (const HintManager* hints = table.session().runtime().Find<HintManager>()) {
    if (hints->checkPossibleMoves != model.checkPossibleMoves()) {
      return "possible moves " + std::to_string(hints->checkPossibleMoves) + " vs " +
             std::to_string(model.checkPossibleMoves());
    }
    // The text names seconds only: equal numbers in it mean that one side shows a hint and the
    // other does not.
    if (hints->hintDelaySeconds != model.hintSeconds() ||
        static_cast<bool>(hints->currentHint) != model.hintShown()) {
      return "hint countdown " + std::to_string(hints->hintDelaySeconds) + " vs " +
             std::to_string(model.hintSeconds());
    }
  }
  if (board->streakValue != model.streak() || board->makeSlime != model.makeSlime()) {
    return "streak or slime flag differs";
  }
  return {};
}

// Unlike Difference, this gathers all the differing fields it checks, each with a leading space so
// they join; an equal turn gives an empty string.
std::string TurnDifference(const BotTurn& a, const PlayModel::Turn& b) {
  std::ostringstream text;
  if (a.madeLine != b.madeLine) text << " madeLine " << a.madeLine << " vs " << b.madeLine;
  if (a.frames != b.frames) text << " frames " << a.frames << " vs " << b.frames;
  if (a.draws != b.draws) text << " draws " << a.draws << " vs " << b.draws;
  if (a.scoreGained != b.scoreGained)
    text << " points " << a.scoreGained << " vs " << b.scoreGained;
  if (a.goalsGained != b.goalsGained) text << " goals differ";
  if (a.ended != b.ended || a.won != b.won) text << " ending differs";
  if (a.capped != b.capped) text << " capped " << a.capped << " vs " << b.capped;
  return text.str();
}

std::string Rows(BotTable& table) {
  std::string text;
  for (const std::string& row : table.Rows()) text += "\n    " + row;
  return text;
}

}  // namespace

std::string RandomLevelJson(std::uint64_t seed) {
  // The engine's sequence is fixed by the standard and pick uses a plain remainder instead of a
  // library distribution, so a seed gives the same level with any standard library.
  std::mt19937_64 rng(seed * 0x9e3779b97f4a7c15ULL + 11);
  auto pick = [&rng](int lo, int hi) {  // [lo, hi]
    // pick(5, 9) takes a remainder by 5, 0 to 4, and adds 5. hi must not be below lo.
    return lo + static_cast<int>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
  };
  const std::vector<std::string> palette = {"Red", "Blue", "Green", "Yellow", "Purple", "Orange"};
  // A pick moves the generator on, so adding or reordering one changes what a seed produces from
  // there on.
  const int width = pick(5, 9);
  const int height = pick(5, 9);
  const int colours = pick(4, 6);
  std::ostringstream json;
  json << R"({"width": )" << width << R"(, "height": )" << height << R"(, "dots": [)";
  for (int i = 0; i < colours; ++i) json << (i > 0 ? ", " : "") << '"' << palette[i] << '"';
  json << R"(], "boardLayout": [)";
  const char* kinds[] = {"Blank", "Breakable", "Lock", "Concrete", "Slime"};
  // Up to a fifth of the cells: 5 by 5 allows 5 tries, 9 by 9 allows 16. A cell hit twice is
  // skipped, so fewer tiles may result.
  const int specials = pick(0, width * height / 5);
  bool first = true;
  std::vector<bool> used(static_cast<std::size_t>(width * height), false);
  std::vector<std::string> obstacleGoals;
  for (int i = 0; i < specials; ++i) {
    const int x = pick(0, width - 1);
    const int y = pick(0, height - 1);
    // Cells are numbered column by column: with height 7, (2, 3) is 2 * 7 + 3 = 17.
    if (used[static_cast<std::size_t>(x * height + y)]) continue;
    used[static_cast<std::size_t>(x * height + y)] = true;
    const std::string kind = kinds[pick(0, 4)];
    json << (first ? "" : ", ") << R"({"x": )" << x << R"(, "y": )" << y << R"(, "tileKind": ")"
         << kind << R"("})";
    first = false;
    // Kinds go in once per tile, so a kind with more tiles is likelier to become a goal. Blank
    // cells are not offered as goals.
    if (kind != "Blank") obstacleGoals.push_back(kind);
  }
  const bool timed = pick(0, 2) == 0;
  json << R"(], "scoreGoals": [)" << pick(500, 1500) << ", " << pick(2000, 3000) << ", "
       << pick(4000, 6000) << R"(], "endGameRequirements": {"gameType": ")"
       << (timed ? "Time" : "Moves") << R"(", "counterValue": )"
       << (timed ? pick(20, 60) : pick(10, 30)) << R"(}, "levelGoals": [)";
  const int goals = pick(1, 3);
  for (int i = 0; i < goals; ++i) {
    std::string tag = palette[static_cast<std::size_t>(pick(0, colours - 1))];
    // The extra draw happens only when there are obstacles; then one goal in three on average asks
    // for an obstacle kind. Two goals may carry the same tag.
    if (!obstacleGoals.empty() && pick(0, 2) == 0) {
      tag = obstacleGoals[static_cast<std::size_t>(
          pick(0, static_cast<int>(obstacleGoals.size()) - 1))];
    }
    json << (i > 0 ? ", " : "") << R"({"numberNeeded": )" << pick(5, 40) << R"(, "matchValue": ")"
         << tag << R"(", "goalSprite": "piece:Red"})";
  }
  json << "]}";
  return json.str();
}

ModelDiffReport CompareModelWithFrames(const ModelDiffOptions& options) {
  ModelDiffReport report;
  // One generator serves all plays in turn, so the swaps of a play depend on the plays before it;
  // repeating a mismatch takes the same options, not just its level and seed.
  std::mt19937_64 choices(options.choices);
  const double thinking[] = {0.0, 0.25, 1.5, 5.5};
  for (std::size_t level = 0; level < options.world->levels.size(); ++level) {
    if (options.world->At(static_cast<int>(level)) == nullptr) continue;
    for (int s = 0; s < options.seeds; ++s) {
      const std::uint64_t seed = options.firstSeed + static_cast<std::uint64_t>(s);
      ++report.plays;
      // Each play gets its own copy of its level: the goal counts live in the level record.
      auto world = std::make_shared<World>();
      world->levels.resize(options.world->levels.size());
      world->levels[level] = std::make_shared<Level>(*options.world->levels[level]);
      BotTable table({world, static_cast<int>(level), seed});
      const std::string where =
          "level " + std::to_string(level + 1) + " seed " + std::to_string(seed) + ": ";
      Runtime& runtime = table.session().runtime();
      // The intro's OK is pressed in frame 1; its routine hands the board over 5 s later.
      auto* seeded = dynamic_cast<SeededRandom*>(&runtime.random());
      if (seeded == nullptr) continue;
      std::optional<PlayModel> started;
      std::optional<SeededRandom> own;
      if (options.fromStart) {
        // A fresh generator with the table's seed: the model must make the same draws in the same
        // order from the very first one.
        own.emplace(seed);
        started = PlayModel::StartLevel(*world->levels[level],
                                        SceneSettings(table.session(), LevelAuthoring{}),
                                        ModelAuthoring(LevelAuthoring{}), *own);
        started->QueueIntroOk();
        started->Step(*own);
        started->Advance(3601, PlayModel::Until::kHandBack, *own);
        started->Advance(3600, PlayModel::Until::kSettled, *own);
        // Different starting frames would make the later comparisons meaningless, so the play ends
        // here with this one mismatch.
        if (started->frame() != runtime.frame()) {
          report.mismatches.push_back(where + "settled first in frame " +
                                      std::to_string(runtime.frame()) + " vs " +
                                      std::to_string(started->frame()));
          continue;
        }
      } else {
        // The table stops in the frame of the first hand-back; a hand-back by a shuffle's deal
        // leaves no look for lines due, and then the model is taken once the intro is done.
        auto introAt = [&runtime]() {
          // 301 is the OK's frame 1 plus 5 s of 60 frames; from then on the intro is over and no
          // frame is passed.
          return runtime.frame() < 301 ? std::optional<std::int64_t>(301) : std::nullopt;
        };
        ModelOfSceneResult taken = ModelOfScene(table.session(), LevelAuthoring{}, introAt(), true);
        // Steps the scene up to 600 frames until a model can be taken, asking again with the frame
        // reached; if none can be taken by then, that is reported.
        for (int wait = 0; !taken.model && wait < 600 && !table.Ended(); ++wait) {
          taken = ModelOfScene(table.session(), LevelAuthoring{}, introAt());
          if (!taken.model) table.session().Step();
        }
        if (!taken.model) {
          report.mismatches.push_back(where + "not taken: " + taken.error);
          continue;
        }
        started = std::move(taken.model);
        // Copied after the waiting, since the frames stepped there may have drawn numbers; from
        // here both sides go on from the same state.
        own.emplace(*seeded);
      }
      PlayModel& model = *started;
      SeededRandom& random = *own;
      if (std::string differs = Difference(table, model); !differs.empty()) {
        report.mismatches.push_back(where + "at the start: " + differs + Rows(table));
        continue;
      }
      const std::int64_t framesBefore = runtime.frame();
      for (int turn = 0; turn < options.turns && !table.Ended(); ++turn) {
        const auto listed = table.LineMakingSwaps();
        BotSwap swap;
        const int w = model.width();
        const int h = model.height();
        // About four turns in five use a swap that makes a line. The rest are blind and may make
        // none or point off the board, (0, 0) to the left for one, so refusals are compared too.
        // With an empty list the first draw is not made.
        if (!listed.empty() && choices() % 5 != 0) {
          const auto& s2 = listed[choices() % listed.size()];
          swap = {s2.column, s2.row, s2.dx, s2.dy};
        } else {
          const int direction = static_cast<int>(choices() % 4);
          const int dx[] = {1, 0, -1, 0};
          const int dy[] = {0, 1, 0, -1};
          swap = {static_cast<int>(choices() % static_cast<std::uint64_t>(w)),
                  static_cast<int>(choices() % static_cast<std::uint64_t>(h)), dx[direction],
                  dy[direction]};
        }
        const double think = thinking[choices() % 4];
        const std::string before = Rows(table);
        const BotTurn framesTurn = table.Play(swap, think);
        const PlayModel::Turn modelTurn =
            model.PlayTurn(swap.column, swap.row, swap.dx, swap.dy, think, random);
        ++report.turns;
        framesTurn.madeLine ? ++report.keptSwaps : ++report.refusedSwaps;
        std::string differs = TurnDifference(framesTurn, modelTurn);
        if (differs.empty()) differs = Difference(table, model);
        // Draws from temporary copies, so neither side's sequence moves on. This catches a
        // generator out of step before it shows on the board.
        if (differs.empty() &&
            SeededRandom(random).Range(0, 1 << 30) != SeededRandom(*seeded).Range(0, 1 << 30)) {
          differs = "the random sources part";
        }
        if (!differs.empty()) {
          std::ostringstream text;
          text << where << "turn " << turn + 1 << " (" << swap.column << ", " << swap.row
               << ") by (" << swap.dx << ", " << swap.dy << ") after " << think << " s: " << differs
               << "\n  before:" << before << "\n  after:" << Rows(table);
          report.mismatches.push_back(text.str());
          // The two sides are already apart, so further turns would tell nothing new; the next
          // seed starts afresh.
          break;
        }
      }
      // Reached after a mismatch in a turn as well, so those plays still count their shuffles and
      // frames.
      for (int n : model.shuffles()) report.shuffles += n;
      report.frames += runtime.frame() - framesBefore;
    }
  }
  return report;
}

}  // namespace m3
