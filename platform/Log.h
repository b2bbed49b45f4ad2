#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace m3 {

// The debug log: information and warning lines. Tests and the scenario runner read it back.
class Log {
 public:
  enum class Level { Info, Warning };
  struct Line {
    Level level;
    std::string text;
  };

  void Info(std::string text) { Write(Level::Info, std::move(text)); }
  void Warning(std::string text) { Write(Level::Warning, std::move(text)); }

  [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
  [[nodiscard]] bool Contains(const std::string& text) const;
  [[nodiscard]] std::size_t Count(const std::string& text) const;
  void Clear() { lines_.clear(); }

  // Lines are also handed here as they are written (the executable prints them to stderr).
  void SetEcho(std::function<void(const Line&)> echo) { echo_ = std::move(echo); }

  // Keeps at most about `maxLines` lines in memory (0: all). A long session in the window writes
  // hundreds of lines a minute, and only tests and scenario runs read them back.
  void SetLimit(std::size_t maxLines) { limit_ = maxLines; }

 private:
  void Write(Level level, std::string text);

  std::vector<Line> lines_;
  std::function<void(const Line&)> echo_;
  std::size_t limit_ = 0;
};

}  // namespace m3
