#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "progress/Nrbf.h"

namespace m3::nrbf {

// Appends records to a byte string in the format's little-endian encoding. It writes exactly what
// it is told: the caller decides the layout.
class Writer {
 public:
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Int32(std::int32_t value);
  void Float(float value);
  // A string with its 7-bit encoded length in front.
  void String(std::string_view text);

  void Header(std::int32_t rootId);
  void Library(std::int32_t id, std::string_view name);
  void Reference(std::int32_t id);

  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace m3::nrbf
