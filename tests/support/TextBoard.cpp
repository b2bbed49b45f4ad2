/*
 * Builds a one-level world from board text and drives it headless through a LevelSession. The
 * constructor parses the rows, derives the level from the preset and options, then hands both to
 * the session. Swipes are queued as a press and a release in board coordinates, and take effect
 * once frames are stepped.
 */
#include "tests/support/TextBoard.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "board/BoardText.h"

namespace m3 {

namespace {

// The colour words of a board, in the order they first appear.
std::vector<std::string> ColoursOf(const BoardPreset& preset) {
  std::vector<std::string> colours;
  // Starts at the highest row, the top of the drawing, so "R G" above "B R" yields R, G, B.
  for (int row = preset.cells.height() - 1; row >= 0; --row) {
    for (int column = 0; column < preset.cells.width(); ++column) {
      const auto& piece = preset.cells(column, row).piece;
      // A Color Bomb is a piece but no colour, so it must not become one of the level's dots.
      if (!piece || *piece == "Color Bomb") continue;
      if (std::find(colours.begin(), colours.end(), *piece) == colours.end()) {
        colours.push_back(*piece);
      }
    }
  }
  // A board naming no colours still needs dots for the level, hence this fallback.
  if (colours.empty()) colours = {"R", "G", "B"};
  return colours;
}

}  // namespace

TextBoard::TextBoard(const std::vector<std::string>& rows, TextBoardOptions options) {
  BoardTextResult parsed = ParseBoardText(rows);
  // Malformed rows throw here, before any level or session exists.
  if (!parsed.preset) throw std::invalid_argument("TextBoard: " + parsed.error);
  auto preset = std::make_shared<BoardPreset>(std::move(*parsed.preset));
  // Must agree with session.startMove below: a frozen board keeps its pieces above their cells.
  preset->piecesOnCells = options.startMove;

  level_ = std::make_shared<Level>();
  level_->width = preset->cells.width();
  level_->height = preset->cells.height();
  const std::vector<std::string> colours =
      options.colours.empty() ? ColoursOf(*preset) : options.colours;
  for (const std::string& colour : colours) {
    level_->dots.push_back(PieceTemplate(colour, options.authored.swipeResist));
  }
  level_->scoreGoals = {1000, 2000, 3000};
  level_->endGameRequirements = options.requirements;
  level_->levelGoals = options.goals;

  SessionOptions session;
  session.scene.world = std::make_shared<World>();
  session.scene.world->levels.push_back(level_);
  session.scene.authored = options.authored;
  // Overrides the caller's level index, since this world holds only level 0.
  session.scene.authored.level = 0;
  session.scene.preset = preset;
  session.frameTime = options.frameTime;
  if (options.random) {
    session.random = std::make_unique<ScriptedRandom>(*options.random);
  } else {
    session.random = std::make_unique<SeededRandom>(options.seed);
  }
  session.startMove = options.startMove;
  session_ = std::make_unique<LevelSession>(std::move(session));
}

void TextBoard::StepSeconds(double seconds) {
  const std::int64_t frames = runtime().frameTime().FramesFor(Seconds::FromDouble(seconds));
  Step(static_cast<int>(frames));
}

void TextBoard::QueueSwipe(Vec2 from, Vec2 to) {
  runtime().QueuePress(from);
  runtime().QueueRelease(to);
}

void TextBoard::Swipe(int column, int row, const std::string& direction) {
  Vec2 offset;
  if (direction == "right") offset = {1.5f, 0.0f};
  if (direction == "left") offset = {-1.5f, 0.0f};
  if (direction == "up") offset = {0.0f, 1.5f};
  if (direction == "down") offset = {0.0f, -1.5f};
  // Cell indices serve directly as positions: "right" from (2, 3) releases at (3.5, 3).
  const Vec2 from{static_cast<float>(column), static_cast<float>(row)};
  QueueSwipe(from, from + offset);
  Step();
}

void TextBoard::SwipeAngle(int column, int row, float degrees, float length) {
  // Offsets snap to multiples of 2^-20, which absorbs trigonometric rounding: at 90 degrees and
  // length 1.5 the tiny cosine residue becomes 0, giving exactly (0, 1.5).
  constexpr double kGrid = 1048576.0;
  const double radians = static_cast<double>(degrees) * std::acos(-1.0) / 180.0;
  const Vec2 offset{static_cast<float>(std::round(std::cos(radians) * length * kGrid) / kGrid),
                    static_cast<float>(std::round(std::sin(radians) * length * kGrid) / kGrid)};
  const Vec2 from{static_cast<float>(column), static_cast<float>(row)};
  QueueSwipe(from, from + offset);
  Step();
}

}  // namespace m3
