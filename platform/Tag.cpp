#include "platform/Tag.h"

#include <deque>
#include <unordered_map>

namespace m3 {
namespace {

struct TagTable {
  std::deque<std::string> texts{std::string()};
  std::unordered_map<std::string_view, std::uint32_t> ids{{std::string_view(), 0}};
};

TagTable& Table() {
  static TagTable table;
  return table;
}

}  // namespace

Tag::Tag(std::string_view text) {
  TagTable& table = Table();
  auto found = table.ids.find(text);
  if (found != table.ids.end()) {
    id_ = found->second;
    return;
  }
  id_ = static_cast<std::uint32_t>(table.texts.size());
  table.texts.emplace_back(text);
  table.ids.emplace(table.texts.back(), id_);
}

const std::string& Tag::str() const { return Table().texts[id_]; }

}  // namespace m3
