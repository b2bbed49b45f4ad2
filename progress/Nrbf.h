#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The record format .NET's BinaryFormatter reads and writes (MS-NRBF), as far as plain records of
// primitives, strings and primitive arrays need it. The reader builds a table of the objects in
// a stream, keyed by their ids, so nothing depends on the ids a particular writer picked or on
// the order it wrote the records in.
namespace m3::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// Anything that makes a stream unreadable; the message says what and where.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A primitive value as stored: the little-endian bits of fixed-size types, the text of Char and
// Decimal.
struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  std::uint64_t bits = 0;
  std::string text;
};

struct Null {};
// A member that names an object recorded elsewhere in the stream.
struct Reference {
  std::int32_t id = 0;
};
// A member whose object record was written in place of the value; the object is in the table.
struct Inline {
  std::int32_t id = 0;
};
using Value = std::variant<Null, Primitive, Reference, Inline>;

struct Member {
  std::string name;
  BinaryType type = BinaryType::Primitive;
  // For Primitive and PrimitiveArray members.
  PrimitiveType primitive = PrimitiveType::Int32;
  // For SystemClass and Class members.
  std::string className;
  Value value;
};

struct ClassObject {
  std::string name;
  // A system class names no library.
  bool systemClass = false;
  std::int32_t libraryId = 0;
  std::vector<Member> members;

  // The first member of that name, or nullptr.
  [[nodiscard]] const Member* Find(std::string_view memberName) const;
};

struct PrimitiveArray {
  PrimitiveType type = PrimitiveType::Int32;
  std::int32_t length = 0;
  // The elements as stored, `length` × the element size.
  std::string bytes;
};

struct StringObject {
  std::string value;
};

using Object = std::variant<ClassObject, PrimitiveArray, StringObject>;

struct Stream {
  std::int32_t rootId = 0;
  std::int32_t headerId = 0;
  std::map<std::int32_t, std::string> libraries;
  std::map<std::int32_t, Object> objects;

  // The object of that id, or nullptr.
  [[nodiscard]] const Object* Find(std::int32_t id) const;
  [[nodiscard]] const Object* Root() const { return Find(rootId); }
};

// Reads a whole stream: header first, MessageEnd last, nothing after it. Every reference must
// name an object of the stream, and so must the root id. Throws FormatError.
Stream Read(std::string_view bytes);

// The size in bytes of one element of a fixed-size primitive type; 0 for Char and Decimal.
std::size_t PrimitiveSize(PrimitiveType type);
[[nodiscard]] bool IsKnownPrimitive(std::uint8_t code);
[[nodiscard]] const char* PrimitiveName(PrimitiveType type);

}  // namespace m3::nrbf
