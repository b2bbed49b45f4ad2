/*
 * Turns the bytes of a serialised stream into a table of objects keyed by id, in one forward pass.
 * Read makes a Reader, which takes its values through a bounds-checked Cursor, picks a parser by
 * the record's type byte and registers each finished object. A class member that holds a whole
 * record goes back through the same parser, one level deeper. Links between objects are checked
 * after the pass, since a reference may come before its target. Malformed input found on the way
 * throws a FormatError, so the caller gets a finished table or none.
 */
#include <optional>

#include "progress/Nrbf.h"

namespace m3::nrbf {
namespace {

// Nested class records are rare in practice; the limit only keeps a hostile file from
// exhausting the stack.
constexpr int kMaxNesting = 32;

// Reads little-endian values from the bytes, refusing to step past their end.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t offset() const { return offset_; }
  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - offset_; }

  // The count is compared with what is left, not added to offset_, so a huge count cannot wrap
  // round. The view points into the caller's bytes: whatever must outlive them has to be copied,
  // as String does.
  std::string_view Take(std::size_t count, const char* what) {
    if (count > remaining()) {
      Fail(std::string(what) + " runs past the end of the file (" + std::to_string(count) +
           " bytes wanted, " + std::to_string(remaining()) + " left)");
    }
    std::string_view taken = bytes_.substr(offset_, count);
    offset_ += count;
    return taken;
  }
  std::uint8_t Byte(const char* what) { return static_cast<std::uint8_t>(Take(1, what)[0]); }
  std::uint64_t Unsigned(std::size_t size, const char* what) {
    const std::string_view raw = Take(size, what);
    std::uint64_t value = 0;
    // The highest byte is stored last, so the loop runs backwards: bytes 2C 01 give 0x01 first,
    // then 0x01 << 8 | 0x2C = 300.
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(raw[i]);
    return value;
  }
  std::int32_t Int32(const char* what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, what)));
  }
  // A count that must not be negative.
  std::int32_t Count(const char* what) {
    const std::int32_t count = Int32(what);
    if (count < 0) Fail(std::string(what) + " is negative (" + std::to_string(count) + ")");
    return count;
  }
  // A string with its 7-bit encoded length in front.
  std::string String(const char* what) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Five groups of seven bits already cover 32 bits. A sixth byte would need a shift of 35,
      // undefined on a 32-bit value, so it is refused before it is read.
      if (shift > 28) Fail(std::string("the length of ") + what + " is malformed");
      const std::uint8_t part = Byte(what);
      // The lowest group comes first: AC 02 gives 44, then 2 << 7 = 256, a length of 300.
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) Fail(std::string("the length of ") + what + " is too large");
    return std::string(Take(length, what));
  }

  // Reports where the cursor stands now, which is past any value already taken, not where that
  // value began.
  [[noreturn]] void Fail(const std::string& message) const {
    throw FormatError(message + " at byte " + std::to_string(offset_));
  }

 private:
  std::string_view bytes_;
  std::size_t offset_ = 0;
};

// Holds the cursor and the table being filled. It serves one stream only, because ReadAll moves
// the table out at the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  Stream ReadAll() {
    if (static_cast<RecordType>(in_.Byte("the header")) != RecordType::SerializedStreamHeader) {
      throw FormatError("the file does not begin with a serialisation header");
    }
    ReadHeader();
    while (true) {
      // Kept before the type byte is taken, so the message can name the record's start as well as
      // the position Fail adds.
      const std::size_t at = in_.offset();
      const auto type = static_cast<RecordType>(in_.Byte("a record"));
      if (type == RecordType::MessageEnd) break;
      if (!ReadTopLevel(type))
        in_.Fail("record type " + std::to_string(static_cast<int>(type)) +
                 " is not expected here (record at byte " + std::to_string(at) + ")");
    }
    if (in_.remaining() != 0) {
      in_.Fail(std::to_string(in_.remaining()) + " bytes follow the end of the message");
    }
    CheckReferences();
    // A data member is not moved implicitly on return; without std::move the whole table would be
    // copied.
    return std::move(stream_);
  }

 private:
  void ReadHeader() {
    stream_.rootId = in_.Int32("the root id");
    stream_.headerId = in_.Int32("the header id");
    const std::int32_t major = in_.Int32("the major version");
    const std::int32_t minor = in_.Int32("the minor version");
    if (major != 1 || minor != 0) {
      in_.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
               " is not 1.0");
    }
  }

  // The records that may stand between the class records: libraries and objects.
  bool ReadTopLevel(RecordType type) {
    if (type == RecordType::BinaryLibrary) {
      ReadLibrary();
      return true;
    }
    return ReadObjectRecord(type, 0).has_value();
  }

  void ReadLibrary() {
    const std::int32_t id = in_.Int32("a library id");
    std::string name = in_.String("a library name");
    if (!stream_.libraries.emplace(id, std::move(name)).second) {
      in_.Fail("library id " + std::to_string(id) + " is used twice");
    }
  }

  // An object record; its id, or nothing when `type` is no object record this reader knows.
  std::optional<std::int32_t> ReadObjectRecord(RecordType type, int depth) {
    // When nothing is returned, only the type byte has been consumed, so each caller can word its
    // own error for the place where the record stood.
    switch (type) {
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(true, depth);
      case RecordType::SystemClassWithMembersAndTypes:
        return ReadClass(false, depth);
      case RecordType::ArraySinglePrimitive:
        return ReadPrimitiveArray();
      case RecordType::BinaryObjectString: {
        const std::int32_t id = in_.Int32("a string's object id");
        StringObject string{in_.String("a string")};
        return Register(id, std::move(string));
      }
      default:
        return std::nullopt;
    }
  }

  std::int32_t Register(std::int32_t id, Object object) {
    // emplace keeps the first entry and reports false for a repeated id, so a second object cannot
    // silently replace the one already there.
    if (!stream_.objects.emplace(id, std::move(object)).second) {
      in_.Fail("object id " + std::to_string(id) + " is used twice");
    }
    return id;
  }

  std::int32_t ReadClass(bool withLibrary, int depth) {
    // A top-level record has depth 0, so depths 0 to 31 are accepted, 32 levels in all.
    if (depth >= kMaxNesting) in_.Fail("objects are nested too deeply");
    const std::int32_t id = in_.Int32("a class's object id");
    ClassObject object;
    object.systemClass = !withLibrary;
    object.name = in_.String("a class name");
    // Checked against the bytes left before the resize, so a false count cannot demand a huge
    // allocation: with 10 bytes left, at most 5 members pass.
    const std::int32_t count = in_.Count("the member count");
    // Every member takes at least a name byte and a type byte.
    if (static_cast<std::size_t>(count) > in_.remaining() / 2) {
      in_.Fail("the member count " + std::to_string(count) + " runs past the end of the file");
    }
    object.members.resize(static_cast<std::size_t>(count));
    // Member data is stored by column: all names, all types, all extra type details, then the
    // library id, then all values. Merging these loops would read the bytes in the wrong order.
    for (Member& member : object.members) member.name = in_.String("a member name");
    for (Member& member : object.members) member.type = ReadBinaryType();
    for (Member& member : object.members) ReadAdditionalInfo(member);
    if (withLibrary) {
      object.libraryId = in_.Int32("a class's library id");
      if (!stream_.libraries.contains(object.libraryId)) {
        in_.Fail("class '" + object.name + "' names library " + std::to_string(object.libraryId) +
                 ", which has not been declared");
      }
    }
    for (Member& member : object.members) member.value = ReadMemberValue(member, depth);
    // Registered after its members, so nested objects enter the table first. A member may still
    // refer back to this class, because references are checked only at the end.
    return Register(id, std::move(object));
  }

  BinaryType ReadBinaryType() {
    const std::uint8_t code = in_.Byte("a member type");
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      in_.Fail("member type " + std::to_string(code) + " is unknown");
    }
    return static_cast<BinaryType>(code);
  }

  PrimitiveType ReadPrimitiveType() {
    const std::uint8_t code = in_.Byte("a primitive type");
    if (!IsKnownPrimitive(code)) in_.Fail("primitive type " + std::to_string(code) + " is unknown");
    return static_cast<PrimitiveType>(code);
  }

  // Consumes the detail that follows the type codes. The types left to the default carry none, so
  // reading anything for them would shift all that follows.
  void ReadAdditionalInfo(Member& member) {
    switch (member.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        member.primitive = ReadPrimitiveType();
        break;
      case BinaryType::SystemClass:
        member.className = in_.String("a member's class name");
        break;
      case BinaryType::Class:
        member.className = in_.String("a member's class name");
        // Read only to step over it; the id is not kept.
        in_.Int32("a member's library id");
        break;
      default:
        break;
    }
  }

  Value ReadMemberValue(const Member& member, int depth) {
    // A primitive stands bare, with no record type byte in front, so this test must come before
    // that byte is read.
    if (member.type == BinaryType::Primitive) return ReadPrimitive(member.primitive);
    const auto type = static_cast<RecordType>(in_.Byte("a member value"));
    switch (type) {
      case RecordType::ObjectNull:
        return Null{};
      case RecordType::MemberReference:
        return Reference{in_.Int32("a member reference")};
      default:
        break;
    }
    // The nested object goes into the table and the member keeps just its id.
    if (auto id = ReadObjectRecord(type, depth + 1)) return Inline{*id};
    in_.Fail("record type " + std::to_string(static_cast<int>(type)) + " cannot be the value of '" +
             member.name + "'");
  }

  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive value{type, 0, {}};
    if (type == PrimitiveType::Decimal) {
      value.text = in_.String("a decimal");
    } else if (type == PrimitiveType::Char) {
      const std::uint8_t lead = in_.Byte("a char");
      // A char is stored as UTF-8, and its lead byte tells how many bytes follow: 0x41 stands
      // alone, 0xC3 takes one more, 0xE2 two and 0xF0 three.
      const std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
      value.text = std::string(1, static_cast<char>(lead)) + std::string(in_.Take(extra, "a char"));
    } else {
      // The bits are not sign-extended or converted: an Int16 of -1 arrives as 0xFFFF, and a
      // Single as its bit pattern.
      value.bits = in_.Unsigned(PrimitiveSize(type), "a primitive value");
    }
    return value;
  }

  std::int32_t ReadPrimitiveArray() {
    const std::int32_t id = in_.Int32("an array's object id");
    PrimitiveArray array;
    array.length = in_.Count("an array length");
    array.type = ReadPrimitiveType();
    const std::size_t size = PrimitiveSize(array.type);
    // Without a fixed element size the byte length cannot be worked out, and the division below
    // would be by zero.
    if (size == 0)
      in_.Fail("arrays of " + std::string(PrimitiveName(array.type)) + " are not read");
    const auto length = static_cast<std::size_t>(array.length);
    // Dividing the remaining bytes avoids overflow in length * size: with 20 bytes left, an Int32
    // array may have at most 5 elements.
    if (length > in_.remaining() / size) {
      in_.Fail("array " + std::to_string(id) + " of " + std::to_string(length) +
               " elements runs past the end of the file");
    }
    array.bytes = std::string(in_.Take(length * size, "array elements"));
    return Register(id, std::move(array));
  }

  // Only Reference values need the lookup; an Inline id was registered when its record was read.
  void CheckReferences() const {
    if (!stream_.objects.contains(stream_.rootId)) {
      throw FormatError("the root id " + std::to_string(stream_.rootId) + " names no object");
    }
    for (const auto& [id, object] : stream_.objects) {
      const auto* record = std::get_if<ClassObject>(&object);
      if (record == nullptr) continue;
      for (const Member& member : record->members) {
        const auto* reference = std::get_if<Reference>(&member.value);
        if (reference != nullptr && !stream_.objects.contains(reference->id)) {
          throw FormatError("member '" + member.name + "' refers to object " +
                            std::to_string(reference->id) + ", which is not in the file");
        }
      }
    }
  }

  Cursor in_;
  Stream stream_;
};

}  // namespace

const Member* ClassObject::Find(std::string_view memberName) const {
  for (const Member& member : members) {
    if (member.name == memberName) return &member;
  }
  return nullptr;
}

// The pointer leads into the map, so it must not be used after the Stream is gone.
const Object* Stream::Find(std::int32_t id) const {
  auto found = objects.find(id);
  return found == objects.end() ? nullptr : &found->second;
}

Stream Read(std::string_view bytes) { return Reader(bytes).ReadAll(); }

// Zero means the width varies, and ReadPrimitiveArray relies on it to refuse such types.
std::size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      return 0;
  }
  return 0;
}

// Code 4 is a gap in the enum. ReadPrimitiveType casts whatever passes here, so this range must
// stay in step with PrimitiveType and the switches over it.
bool IsKnownPrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
  }
  return "unknown";
}

}  // namespace m3::nrbf
