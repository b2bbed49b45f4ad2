/*
 * Writes the save in one forward pass: header, library, class description, the five member values,
 * the arrays, and an end marker. Arrays follow the record that refers to them, so their ids are
 * handed out twice, once for the references and once for the array records. Both passes must visit
 * the arrays in the same order and skip the same absent ones.
 */
#include "progress/NrbfWriter.h"
#include "progress/SaveDataFormat.h"

namespace m3 {
namespace {

using nrbf::RecordType;

constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kLibraryId = 2;

void ClassRecord(nrbf::Writer& out) {
  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kRecordId);
  out.String("SaveData");
  // The member count, followed by three parallel lists: names, kinds and primitive types. A new
  // member needs an entry at the same position in each, a higher count, and its value written at
  // that position in WriteSaveData.
  out.Int32(5);
  for (const char* name :
       {"isActive", "highScores", "stars", "totalScore", "volumeMusicBackground"}) {
    out.String(name);
  }
  using nrbf::BinaryType;
  using nrbf::PrimitiveType;
  for (BinaryType type :
       {BinaryType::PrimitiveArray, BinaryType::PrimitiveArray, BinaryType::PrimitiveArray,
        BinaryType::Primitive, BinaryType::Primitive}) {
    out.Byte(static_cast<std::uint8_t>(type));
  }
  for (PrimitiveType type : {PrimitiveType::Boolean, PrimitiveType::Int32, PrimitiveType::Int32,
                             PrimitiveType::Int32, PrimitiveType::Single}) {
    out.Byte(static_cast<std::uint8_t>(type));
  }
  out.Int32(kLibraryId);
}

// A reference to the next array id, or a null for an absent array (which takes no id).
template <class T>
void ArrayMember(nrbf::Writer& out, const std::optional<T>& array, std::int32_t& nextId) {
  if (array) {
    out.Reference(nextId++);
  } else {
    out.Record(RecordType::ObjectNull);
  }
}

void ArrayHeader(nrbf::Writer& out, std::int32_t id, std::size_t length, nrbf::PrimitiveType type) {
  out.Record(RecordType::ArraySinglePrimitive);
  out.Int32(id);
  // The length counts elements, not bytes.
  out.Int32(static_cast<std::int32_t>(length));
  out.Byte(static_cast<std::uint8_t>(type));
}

void BoolArray(nrbf::Writer& out, const std::optional<std::vector<bool>>& array,
               std::int32_t& nextId) {
  // An absent array takes no id here, just as in ArrayMember.
  if (!array) return;
  ArrayHeader(out, nextId++, array->size(), nrbf::PrimitiveType::Boolean);
  for (bool value : *array) out.Byte(value ? 1 : 0);
}

void IntArray(nrbf::Writer& out, const std::optional<std::vector<std::int32_t>>& array,
              std::int32_t& nextId) {
  if (!array) return;
  ArrayHeader(out, nextId++, array->size(), nrbf::PrimitiveType::Int32);
  for (std::int32_t value : *array) out.Int32(value);
}

}  // namespace

std::string WriteSaveData(const SaveData& data, std::string_view libraryName) {
  nrbf::Writer out;
  out.Header(kRecordId);
  out.Library(kLibraryId, libraryName);
  ClassRecord(out);
  std::int32_t referenceId = kLibraryId + 1;
  ArrayMember(out, data.isActive, referenceId);
  ArrayMember(out, data.highScores, referenceId);
  ArrayMember(out, data.stars, referenceId);
  out.Int32(data.totalScore);
  out.Float(data.volumeMusicBackground);
  // Starts again from the same id as the references. With highScores absent, isActive is 3 and
  // stars is 4 in both passes.
  std::int32_t arrayId = kLibraryId + 1;
  BoolArray(out, data.isActive, arrayId);
  IntArray(out, data.highScores, arrayId);
  IntArray(out, data.stars, arrayId);
  out.Record(RecordType::MessageEnd);
  return out.Take();
}

}  // namespace m3
