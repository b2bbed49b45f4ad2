#include "platform/Tag.h"

#include <array>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace m3 {
namespace {

// Bots play many levels at once on several threads, and every thread makes tags. The texts sit
// in fixed chunks that never move, so reading a text needs no lock; making a tag takes the lock
// only the first time a thread meets that text.
class TagTable {
 public:
  static constexpr std::uint32_t kChunk = 1024;
  static constexpr std::uint32_t kChunks = 1024;

  TagTable() { Insert(std::string_view()); }

  std::uint32_t Find(std::string_view text) {
    {
      std::shared_lock read(mutex_);
      if (auto found = ids_.find(text); found != ids_.end()) return found->second;
    }
    std::unique_lock write(mutex_);
    if (auto found = ids_.find(text); found != ids_.end()) return found->second;
    return Insert(text);
  }

  const std::string& Text(std::uint32_t id) const { return (*chunks_[id / kChunk])[id % kChunk]; }

 private:
  std::uint32_t Insert(std::string_view text) {
    const std::uint32_t id = size_;
    if (id / kChunk >= kChunks) throw std::length_error("too many distinct tags");
    auto& chunk = chunks_[id / kChunk];
    if (!chunk) chunk = std::make_unique<std::array<std::string, kChunk>>();
    std::string& stored = (*chunk)[id % kChunk];
    stored = std::string(text);
    ids_.emplace(stored, id);
    ++size_;
    return id;
  }

  std::shared_mutex mutex_;
  std::array<std::unique_ptr<std::array<std::string, kChunk>>, kChunks> chunks_;
  std::unordered_map<std::string_view, std::uint32_t> ids_;
  std::uint32_t size_ = 0;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

TagTable& Table() {
  static TagTable table;
  return table;
}

}  // namespace

Tag::Tag(std::string_view text) {
  // Most tags are made from the same few texts over and over: each thread remembers its own.
  thread_local std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> known;
  if (auto found = known.find(text); found != known.end()) {
    id_ = found->second;
    return;
  }
  id_ = Table().Find(text);
  known.emplace(std::string(text), id_);
}

const std::string& Tag::str() const { return Table().Text(id_); }

}  // namespace m3
