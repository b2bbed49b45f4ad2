/*
 * Converts a board between its text form and cells, in both directions. Going in, ParseBoardText
 * cuts each row at whitespace, TokenParser turns one token at a time into a PresetCell, and the
 * first token or row that fails ends the work with an error and no preset. Going out, BoardRows
 * asks CellToken for each cell of a live Board and joins the answers with spaces. Both directions
 * list the top row first, while row 0 of the grid is the bottom one, and they share one notation,
 * so a change to a letter or suffix on one side needs the same change on the other.
 */
#include "board/BoardText.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "board/BackgroundTile.h"
#include "board/Board.h"
#include "board/Dot.h"

namespace m3 {

namespace {

std::vector<std::string> Split(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// True for an empty text as well, which is what lets ObstacleWord accept a bare letter such as
// "C".
bool AllDigits(std::string_view text) {
  for (char ch : text) {
    if (std::isdigit(static_cast<unsigned char>(ch)) == 0) return false;
  }
  return true;
}

// Empty text is refused, so a lone "-", whose suffix has been cut off, does not pass as a colour.
bool IsWord(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text) {
    if (std::isalpha(static_cast<unsigned char>(ch)) == 0 && ch != '_') return false;
  }
  return true;
}

// "C", "C2", "L3" ...: the letter and optional hit points.
bool ObstacleWord(std::string_view text, char letter, PresetObstacle& out) {
  if (text.empty() || text.front() != letter) return false;
  const std::string_view digits = text.substr(1);
  if (!AllDigits(digits)) return false;
  out.present = true;
  if (!digits.empty()) {
    int hitPoints = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), hitPoints);
    // The characters are known to be digits by now, so this fails only for a number too large,
    // such as "C99999999999".
    if (error != std::errc() || end != digits.data() + digits.size()) return false;  // past an int
    out.hitPoints = hitPoints;
  }
  return true;
}

class TokenParser {
 public:
  explicit TokenParser(const std::optional<std::set<std::string>>& colours) : colours_(colours) {}

  bool Parse(std::string_view token, PresetCell& cell) {
    // The prefixes one by one ("L:K2:R"), in a loop: a token of a million prefixes must not
    // take a million stack frames.
    for (auto colon = token.find(':'); colon != std::string_view::npos; colon = token.find(':')) {
      const std::string_view prefix = token.substr(0, colon);
      // For "L:K2:R" the first pass marks the lock, the second the breakable tile with 2 hit
      // points, and "R" is left for the tests below. A repeated prefix is accepted, and the last
      // one with digits sets the hit points.
      if (!ObstacleWord(prefix, 'L', cell.lock) && !ObstacleWord(prefix, 'K', cell.breakable) &&
          !ObstacleWord(prefix, 'C', cell.concrete) && !ObstacleWord(prefix, 'S', cell.slime)) {
        return false;
      }
      token = token.substr(colon + 1);
    }
    if (token == "#") {
      cell.blank = true;
      return true;
    }
    if (token == ".") return true;
    if (token == "*") {
      cell.piece = "Color Bomb";
      cell.bomb = BombKind::Color;
      return true;
    }
    // Tested before the colours, so "C" or "S2" is an obstacle even if a colour has that name. A
    // lone "K" or "L" is not tested here and goes on to be read as a colour.
    if (ObstacleWord(token, 'C', cell.concrete) || ObstacleWord(token, 'S', cell.slime)) {
      return true;
    }
    std::string_view colour = token;
    BombKind bomb = BombKind::None;
    if (!colour.empty()) {
      switch (colour.back()) {
        case '-':
          bomb = BombKind::Row;
          break;
        case '|':
          bomb = BombKind::Column;
          break;
        case '+':
          bomb = BombKind::Adjacent;
          break;
        default:
          break;
      }
      // Only one suffix is taken: "R-" becomes colour "R" with a row bomb.
      if (bomb != BombKind::None) colour.remove_suffix(1);
    }
    if (!Known(colour)) return false;
    cell.piece = std::string(colour);
    cell.bomb = bomb;
    return true;
  }

 private:
  // Without a colour list any word of letters and underscores will do; with one, the colour must
  // be in it.
  [[nodiscard]] bool Known(std::string_view colour) const {
    if (colours_) return colours_->contains(std::string(colour));
    return IsWord(colour);
  }
  // A reference, not a copy: the list must outlive the parser.
  const std::optional<std::set<std::string>>& colours_;
};

std::string HitPoints(const BackgroundTile& tile) {
  return tile.hitPoints == 1 ? "" : std::to_string(tile.hitPoints);
}

}  // namespace

BoardTextResult ParseBoardText(const std::vector<std::string>& rows,
                               const std::optional<std::set<std::string>>& colours) {
  BoardTextResult result;
  const int height = static_cast<int>(rows.size());
  if (height == 0) {
    result.error = "no rows";
    return result;
  }
  std::vector<std::vector<std::string>> tokens;
  tokens.reserve(rows.size());
  for (const std::string& row : rows) tokens.push_back(Split(row));
  // The top row sets the width that the other rows must match.
  const int width = static_cast<int>(tokens.front().size());
  BoardPreset preset;
  preset.cells = Grid<PresetCell>(width, height);
  TokenParser parser(colours);
  for (int line = 0; line < height; ++line) {
    const int row = height - 1 - line;  // the text lists the top row first
    if (static_cast<int>(tokens[static_cast<std::size_t>(line)].size()) != width) {
      result.error = "row " + std::to_string(row) + " has " +
                     std::to_string(tokens[static_cast<std::size_t>(line)].size()) +
                     " cells, the top row " + std::to_string(width);
      return result;
    }
    for (int column = 0; column < width; ++column) {
      const std::string& token =
          tokens[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
      PresetCell cell;
      if (!parser.Parse(token, cell)) {
        result.error = "cell (" + std::to_string(column) + ", " + std::to_string(row) +
                       "): token \"" + token + "\" does not parse";
        return result;
      }
      preset.cells(column, row) = cell;
    }
  }
  // Reached with no width only when every row is blank, since a longer row has already failed the
  // width test.
  if (width == 0) {
    result.error = "no cells";
    return result;
  }
  result.preset = std::move(preset);
  return result;
}

namespace {

std::string PieceToken(const Dot& piece) {
  // A colour bomb is known by its flag or its tag, and its token carries no colour.
  if (piece.isColorBomb || piece.object().tag() == Tag("Color Bomb")) return "*";
  std::string token = piece.object().tag().str();
  if (piece.isRowBomb) token += "-";
  if (piece.isColumnBomb) token += "|";
  if (piece.isAdjacentBomb) token += "+";
  return token;
}

}  // namespace

std::string CellToken(const Board& board, int column, int row) {
  std::string base;
  if (board.blankSpaces(column, row)) {
    base = "#";
  } else if (const Dot* piece = board.PieceAt(column, row)) {
    base = PieceToken(*piece);
  }
  // Puts one obstacle in front of what is written so far, so the last call ends up outermost: "R"
  // with a 2-point breakable tile and a 1-point lock becomes "K2:R", then "L:K2:R". On an empty
  // cell slime or concrete may stand alone as "S" or "C", but the other two need the "."
  // placeholder, as in "K:.", because a bare "K" would read back as a colour.
  auto wrap = [&](const Grid<TileRef>& grid, const char* letter, bool standsAlone) {
    const BackgroundTile* tile = grid(column, row).get();
    if (tile == nullptr) return;
    std::string word = letter;
    word += HitPoints(*tile);
    base = base.empty() && standsAlone ? word : word + ":" + (base.empty() ? "." : base);
  };
  wrap(board.slimeTiles, "S", true);
  wrap(board.concreteTiles, "C", true);
  wrap(board.breakableTiles, "K", false);
  wrap(board.lockTiles, "L", false);
  return base.empty() ? "." : base;
}

std::vector<std::string> BoardRows(const Board& board) {
  std::vector<std::string> rows;
  for (int row = board.height - 1; row >= 0; --row) {
    std::string line;
    for (int column = 0; column < board.width; ++column) {
      if (column > 0) line += ' ';
      line += CellToken(board, column, row);
    }
    rows.push_back(line);
  }
  return rows;
}

std::string Pair(int x, int y) {
  // Built up in place: GCC 12 warns (-Wrestrict, wrongly) about "(" + a temporary string.
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ")";
  return text;
}

}  // namespace m3
