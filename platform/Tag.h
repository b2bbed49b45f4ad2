#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace m3 {

// An interned string: tags are compared on every match test, so equality is one integer compare.
// The empty tag is id 0.
class Tag {
 public:
  Tag() = default;
  Tag(std::string_view text);  // NOLINT(google-explicit-constructor): tags read like strings
  Tag(const char* text) : Tag(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  Tag(const std::string& text)
      : Tag(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] const std::string& str() const;
  [[nodiscard]] bool empty() const { return id_ == 0; }
  [[nodiscard]] std::uint32_t id() const { return id_; }

  friend bool operator==(Tag a, Tag b) { return a.id_ == b.id_; }

 private:
  std::uint32_t id_ = 0;
};

}  // namespace m3
