/*
 * Turns the bytes of a save into a SaveData in stages: the whole stream is parsed, its root is
 * checked to be the expected class, the five members are checked, and only then are values
 * converted. Arrays are reached through references, so a member leads to an object id and from
 * there to raw bytes. The record, members and arrays used along the way belong to the parsed
 * stream, which must outlive the conversion; the result holds its own copies.
 */
#include <bit>

#include "progress/Nrbf.h"
#include "progress/SaveDataFormat.h"

namespace m3 {
namespace {

using nrbf::BinaryType;
using nrbf::FormatError;
using nrbf::PrimitiveType;

// Checks the declared type as well as the name. ArrayOf later compares an array's element type
// with this declared one, so together they ensure that ReadInts sees only Int32 data and ReadBools
// only Boolean data.
const nrbf::Member& RequireMember(const nrbf::ClassObject& record, const char* name,
                                  BinaryType type, PrimitiveType primitive) {
  const nrbf::Member* member = record.Find(name);
  if (member == nullptr) throw FormatError(std::string("the record has no member '") + name + "'");
  // Find yields a single member, so duplicates are counted separately and refused rather than
  // letting one of them win silently.
  int count = 0;
  for (const nrbf::Member& m : record.members) count += m.name == name ? 1 : 0;
  if (count > 1) throw FormatError(std::string("member '") + name + "' appears twice");
  if (member->type != type || member->primitive != primitive) {
    throw FormatError(std::string("member '") + name + "' is not " +
                      (type == BinaryType::PrimitiveArray ? "an array of " : "a ") +
                      nrbf::PrimitiveName(primitive));
  }
  return *member;
}

// The array a member names. A null, and an array written in place of a reference (which .NET's
// own reader also drops), both read as absent.
const nrbf::PrimitiveArray* ArrayOf(const nrbf::Stream& stream, const nrbf::Member& member) {
  const auto* reference = std::get_if<nrbf::Reference>(&member.value);
  if (reference == nullptr) return nullptr;
  // get_if gives null for a null pointer as well as for another kind of object, so both end in the
  // same error.
  const auto* array = std::get_if<nrbf::PrimitiveArray>(stream.Find(reference->id));
  if (array == nullptr || array->type != member.primitive) {
    throw FormatError("member '" + member.name + "' refers to object " +
                      std::to_string(reference->id) + ", which is not an array of " +
                      nrbf::PrimitiveName(member.primitive));
  }
  return array;
}

std::optional<std::vector<bool>> ReadBools(const nrbf::Stream& stream, const nrbf::Member& member) {
  const nrbf::PrimitiveArray* array = ArrayOf(stream, member);
  if (array == nullptr) return std::nullopt;
  std::vector<bool> values(array->bytes.size());
  // Each Boolean takes one byte, and any nonzero byte reads as true.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = array->bytes[i] != 0;
  return values;
}

// Assembles a little-endian value from its last byte to its first: 2C 01 00 00 gives 0x0000012C,
// which is 300. The caller must ensure that four bytes exist at the offset. The cast to an
// unsigned byte stops values from 0x80 up from spreading their sign into the higher bits.
std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::vector<std::int32_t>> ReadInts(const nrbf::Stream& stream,
                                                  const nrbf::Member& member) {
  const nrbf::PrimitiveArray* array = ArrayOf(stream, member);
  if (array == nullptr) return std::nullopt;
  // Dividing by four keeps every Int32At call within the bytes.
  std::vector<std::int32_t> values(array->bytes.size() / 4);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = Int32At(array->bytes, i * 4);
  return values;
}

std::uint32_t PrimitiveBits(const nrbf::Member& member) {
  // Keeps the low 32 bits unconverted; the caller decides whether they are an integer or a float.
  return static_cast<std::uint32_t>(std::get<nrbf::Primitive>(member.value).bits);
}

const nrbf::ClassObject& RootRecord(const nrbf::Stream& stream) {
  const auto* record = std::get_if<nrbf::ClassObject>(stream.Root());
  if (record == nullptr) throw FormatError("the file's root object is not a class record");
  // A system class of that name would be the runtime's own type, not the game's record.
  if (record->name != "SaveData" || record->systemClass) {
    throw FormatError("the file holds a '" + record->name + "', not a SaveData record");
  }
  return *record;
}

}  // namespace

SaveDataRead ReadSaveData(std::string_view bytes) {
  const nrbf::Stream stream = nrbf::Read(bytes);
  const nrbf::ClassObject& record = RootRecord(stream);
  const auto& isActive =
      RequireMember(record, "isActive", BinaryType::PrimitiveArray, PrimitiveType::Boolean);
  const auto& highScores =
      RequireMember(record, "highScores", BinaryType::PrimitiveArray, PrimitiveType::Int32);
  const auto& stars =
      RequireMember(record, "stars", BinaryType::PrimitiveArray, PrimitiveType::Int32);
  const auto& totalScore =
      RequireMember(record, "totalScore", BinaryType::Primitive, PrimitiveType::Int32);
  const auto& volume =
      RequireMember(record, "volumeMusicBackground", BinaryType::Primitive, PrimitiveType::Single);
  SaveDataRead read;
  read.data.isActive = ReadBools(stream, isActive);
  read.data.highScores = ReadInts(stream, highScores);
  read.data.stars = ReadInts(stream, stars);
  read.data.totalScore = static_cast<std::int32_t>(PrimitiveBits(totalScore));
  read.data.volumeMusicBackground = std::bit_cast<float>(PrimitiveBits(volume));
  read.libraryName = stream.libraries.at(record.libraryId);
  return read;
}

}  // namespace m3
