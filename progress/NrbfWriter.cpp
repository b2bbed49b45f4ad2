/*
 * Encodes values and small records by appending to one byte string, in call order, mirroring what
 * the reader expects.
 */
#include "progress/NrbfWriter.h"

#include <bit>

namespace m3::nrbf {

void Writer::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

void Writer::Float(float value) { Int32(std::bit_cast<std::int32_t>(value)); }

void Writer::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // Low seven bits go first, with the top bit marking more to come: 300 becomes AC 02.
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  bytes_.append(text);
}

void Writer::Header(std::int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);
  // Version 1.0, major then minor; the reader refuses any other.
  Int32(1);
  Int32(0);
}

void Writer::Library(std::int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  String(name);
}

void Writer::Reference(std::int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

}  // namespace m3::nrbf
