// Files that must not be taken for a SaveData record, and the writers' variations that must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "progress/NrbfWriter.h"
#include "progress/SaveDataFormat.h"
#include "tests/progress/SaveFixtures.h"

namespace m3 {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using testing_support::SaveFixtureBytes;

// Overwrites four existing bytes in little-endian order, so the string keeps its length and the
// offsets below stay valid. The cast to unsigned comes before the shift: -1 is stored as FF FF FF
// FF, and 0x40000000 as 00 00 00 40. The caller must keep at + 3 inside the string.
void PutInt32(std::string& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + static_cast<std::size_t>(i)] =
        static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
  }
}

// Offsets in new.fun (see tests/fixtures/nrbf/new.layout.txt).
constexpr std::size_t kRootId = 0x01;
// The header record is one type byte followed by Int32 fields, so the root id is at 1, the header
// id at 5 and the major version at 9.
constexpr std::size_t kMajorVersion = 0x09;
// Points at the length prefix, not at the first character of the name.
constexpr std::size_t kLibraryName = 0x16;
// First character of the name; its length byte is the one before.
constexpr std::size_t kClassName = 0x63;
// Follows directly after the eight characters of "SaveData": 0x63 + 8 = 0x6b.
constexpr std::size_t kMemberCount = 0x6b;
// The five member names end at 0xaa. Five BinaryType bytes follow, then five PrimitiveType bytes
// from 0xaf, of which totalScore's is the fourth: 0xaf + 3 = 0xb2.
constexpr std::size_t kTotalScoreType = 0xb2;
constexpr std::size_t kClassLibraryId = 0xb4;
// The id inside the reference record that starts at 0xb8, after its type byte.
constexpr std::size_t kIsActiveRef = 0xb9;
constexpr std::size_t kStarsArrayId = 0x43b;
constexpr std::size_t kStarsLength = 0x43f;
// Length field of the isActive array record at 0xcf, behind one type byte and a four-byte id.
constexpr std::size_t kIsActiveLength = 0xd4;

// One row of the table: apply edits a good file in place. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;
  const char* expectedWords;  // a part of the message
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // object's raw bytes.
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

// Each case damages its own fresh copy of the fixture. Only FormatError is caught, so an exception
// of another type fails the test too.
TEST_P(DamagedFile, IsRefusedWithAMessage) {
  std::string bytes = SaveFixtureBytes("new");
  GetParam().apply(bytes);
  try {
    ReadSaveData(bytes);
    ADD_FAILURE() << "read as a record";
  } catch (const nrbf::FormatError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().expectedWords), std::string::npos)
        << error.what();
  }
}

// Apart from the first five cases the edits keep the file's size, so just the named field is
// wrong. The stars length 0x7FFFFFFF would need four times as many bytes, which no longer fits in
// 32 bits. The name prefix FF FF FF FF 07 carries seven bits per byte and also decodes to
// 0x7FFFFFFF; it overwrites the old prefix and four characters of the name. Giving the stars array
// id 4 repeats the id of another array.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }, "past the end"},
        Damage{"Text", [](std::string& b) { b = "{\"isActive\": [true]}"; },
               "serialisation header"},
        Damage{"Zeros", [](std::string& b) { b.assign(b.size(), '\0'); }, "version"},
        Damage{"TrailingByte", [](std::string& b) { b.push_back('\0'); }, "follow the end"},
        Damage{"NoMessageEnd", [](std::string& b) { b.pop_back(); }, "past the end"},
        Damage{"OtherClass", [](std::string& b) { b[kClassName + 7] = 'X'; }, "not a SaveData"},
        Damage{"Version2", [](std::string& b) { PutInt32(b, kMajorVersion, 2); }, "version"},
        Damage{"RootNamesNothing", [](std::string& b) { PutInt32(b, kRootId, 9); }, "root id"},
        Damage{"ReferenceToNothing", [](std::string& b) { PutInt32(b, kIsActiveRef, 7); },
               "not in the file"},
        Damage{"ReferenceToIntArray", [](std::string& b) { PutInt32(b, kIsActiveRef, 4); },
               "not an array of Boolean"},
        Damage{"ArrayPastTheEnd", [](std::string& b) { PutInt32(b, kStarsLength, 0x7FFFFFFF); },
               "runs past the end"},
        Damage{"ArrayLengthNegative", [](std::string& b) { PutInt32(b, kIsActiveLength, -1); },
               "negative"},
        Damage{"MemberCountPastTheEnd",
               [](std::string& b) { PutInt32(b, kMemberCount, 0x40000000); }, "member count"},
        Damage{"NameLengthPastTheEnd",
               [](std::string& b) { b.replace(kLibraryName, 5, "\xFF\xFF\xFF\xFF\x07"); },
               "past the end"},
        Damage{"TotalScoreAsInt64", [](std::string& b) { b[kTotalScoreType] = 9; }, ""},
        Damage{"UndeclaredLibrary", [](std::string& b) { PutInt32(b, kClassLibraryId, 5); },
               "not been declared"},
        Damage{"DuplicateObjectId", [](std::string& b) { PutInt32(b, kStarsArrayId, 4); },
               "used twice"}),
    [](const auto& p) { return std::string(p.param.name); });

// Even the longest prefix lacks the closing MessageEnd byte, so no prefix is a whole record. As a
// plain TEST this runs under the suite name DamagedFile, while the table's cases run under
// Table/DamagedFile; a test filter has to name both.
TEST(DamagedFile, EveryTruncationIsRefused) {
  const std::string whole = SaveFixtureBytes("played");
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_THROW(ReadSaveData(whole.substr(0, length)), nrbf::FormatError) << length << " bytes";
  }
}

// A stream written the way another writer might: ids, orders and extras chosen by the case.
struct Variant {
  // Written both in the header and as the class record's object id, so the two agree in every
  // variant.
  std::int32_t rootId = 1;
  std::int32_t headerId = -1;
  std::int32_t libraryId = 2;
  // Indexed by member: isActive, highScores, stars. The references and the array records both take
  // their ids from here.
  std::vector<std::int32_t> arrayIds{3, 4, 5};
  // A permutation of the indexes into Write's tables. Names, types and values all follow it,
  // because the format pairs them by position.
  std::vector<int> memberOrder{0, 1, 2, 3, 4};
  // Order of the array records after the class record; it need not match memberOrder.
  std::vector<int> arrayOrder{0, 1, 2};
  bool extraMember = false;
  std::uint8_t trueByte = 1;
};

// Builds the whole stream by hand: header, library, class record with its member values, the three
// arrays, then the end mark. Whatever the variant, the record has the same contents, which is what
// lets one set of expectations serve all cases.
std::string Write(const Variant& v) {
  // The three tables share one index per member; 0 to 2 are the arrays, and the code below relies
  // on that.
  static const char* names[] = {"isActive", "highScores", "stars", "totalScore",
                                "volumeMusicBackground"};
  static const BinaryType types[] = {BinaryType::PrimitiveArray, BinaryType::PrimitiveArray,
                                     BinaryType::PrimitiveArray, BinaryType::Primitive,
                                     BinaryType::Primitive};
  // For an array member this is the element type, for the others the type of the value itself.
  static const PrimitiveType primitives[] = {PrimitiveType::Boolean, PrimitiveType::Int32,
                                             PrimitiveType::Int32, PrimitiveType::Int32,
                                             PrimitiveType::Single};
  nrbf::Writer out;
  out.Header(v.rootId);
  // Header takes only the root id, so the header id is patched in afterwards, behind the type byte
  // and the four bytes of the root id.
  PutInt32(const_cast<std::string&>(out.bytes()), 5, v.headerId);
  out.Library(v.libraryId, "Other, Version=1.2.3.4");
  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(v.rootId);
  out.String("SaveData");
  out.Int32(v.extraMember ? 6 : 5);
  for (int m : v.memberOrder) out.String(names[m]);
  if (v.extraMember) out.String("comment");
  // All the BinaryType bytes come before the first PrimitiveType byte; the two lists are not
  // interleaved.
  for (int m : v.memberOrder) out.Byte(static_cast<std::uint8_t>(types[m]));
  // A String member has no additional type information, so the loop after this has no matching
  // byte for it.
  if (v.extraMember) out.Byte(static_cast<std::uint8_t>(BinaryType::String));
  for (int m : v.memberOrder) out.Byte(static_cast<std::uint8_t>(primitives[m]));
  out.Int32(v.libraryId);
  for (int m : v.memberOrder) {
    if (m < 3) out.Reference(v.arrayIds[static_cast<std::size_t>(m)]);
    if (m == 3) out.Int32(77);
    // 0.75 is exact in binary, so the test can compare it with plain equality.
    if (m == 4) out.Float(0.75f);
  }
  if (v.extraMember) {
    out.Record(RecordType::BinaryObjectString);
    // An id that no other object in the variants uses.
    out.Int32(40);
    out.String("kept by a newer build");
  }
  for (int a : v.arrayOrder) {
    out.Record(RecordType::ArraySinglePrimitive);
    out.Int32(v.arrayIds[static_cast<std::size_t>(a)]);
    out.Int32(2);
    out.Byte(static_cast<std::uint8_t>(a == 0 ? PrimitiveType::Boolean : PrimitiveType::Int32));
    if (a == 0) {
      // The array holds trueByte and 0, so it must read as true, false.
      out.Byte(v.trueByte);
      out.Byte(0);
    } else {
      // The values depend on the member: highScores gets 10, 11 and stars 20, 21, so arrays
      // matched by position instead of id would show up.
      out.Int32(a * 10);
      out.Int32(a * 10 + 1);
    }
  }
  out.Record(RecordType::MessageEnd);
  return out.Take();
}

struct Accepted {
  const char* name;
  std::function<void(Variant&)> change;
  friend void PrintTo(const Accepted& a, std::ostream* os) { *os << a.name; }
};

class OtherWriter : public ::testing::TestWithParam<Accepted> {};

// A variant changes the layout but not the meaning, so the expected values are fixed.
TEST_P(OtherWriter, IsReadByIdAndName) {
  Variant variant;
  GetParam().change(variant);
  const SaveDataRead read = ReadSaveData(Write(variant));
  EXPECT_EQ(read.data.isActive, (std::vector<bool>{true, false}));
  EXPECT_EQ(read.data.highScores, (std::vector<std::int32_t>{10, 11}));
  EXPECT_EQ(read.data.stars, (std::vector<std::int32_t>{20, 21}));
  EXPECT_EQ(read.data.totalScore, 77);
  EXPECT_EQ(read.data.volumeMusicBackground, 0.75f);
  EXPECT_EQ(read.libraryName, "Other, Version=1.2.3.4");
}

// A library id of 3 equals the id of the isActive array, which shows that library ids and object
// ids do not clash. Order 4, 2, 0, 3, 1 puts the volume first and highScores last.
INSTANTIATE_TEST_SUITE_P(
    Table, OtherWriter,
    ::testing::Values(Accepted{"AsWeWrite", [](Variant&) {}},
                      Accepted{"SparseAndNegativeIds",
                               [](Variant& v) {
                                 v.rootId = 1000;
                                 v.arrayIds = {-7, 52, 9};
                               }},
                      Accepted{"HeaderIdZero", [](Variant& v) { v.headerId = 0; }},
                      Accepted{"LibraryIdEqualToAnObjectId", [](Variant& v) { v.libraryId = 3; }},
                      Accepted{"ArraysInAnotherOrder",
                               [](Variant& v) {
                                 v.arrayOrder = {2, 0, 1};
                               }},
                      Accepted{"MembersInAnotherOrder",
                               [](Variant& v) {
                                 v.memberOrder = {4, 2, 0, 3, 1};
                               }},
                      Accepted{"ExtraMemberIgnored", [](Variant& v) { v.extraMember = true; }},
                      Accepted{"BooleanByteTwoIsTrue", [](Variant& v) { v.trueByte = 2; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OtherWriter, ArrayWrittenInPlaceOfAReferenceReadsAsAbsent) {
  // new.fun with its isActive array moved from after the record into the member list.
  const std::string fixture = SaveFixtureBytes("new");
  // The array record is 10 bytes of type, id, length and element type, then 171 one-byte booleans:
  // 181 = 0x184 - 0xcf.
  const std::string array = fixture.substr(0xcf, 0x184 - 0xcf);
  // The array takes the place of the five-byte reference at 0xb8. The remaining member values
  // follow from 0xbd, then everything that came after the array.
  std::string bytes =
      fixture.substr(0, 0xb8) + array + fixture.substr(0xbd, 0xcf - 0xbd) + fixture.substr(0x184);
  const SaveDataRead read = ReadSaveData(bytes);
  EXPECT_FALSE(read.data.isActive.has_value());
  EXPECT_EQ(read.data.highScores, std::vector<std::int32_t>(171, 0));
}

TEST(OtherWriter, MissingMemberIsRefused) {
  Variant variant;
  std::string bytes = Write(variant);
  const auto at = bytes.find("stars");
  // The new name is as long as the old one, so the length prefix stays right and the name is all
  // that differs.
  bytes.replace(at, 5, "starz");
  EXPECT_THROW(ReadSaveData(bytes), nrbf::FormatError);
}

}  // namespace
}  // namespace m3
