#pragma once
// Bit counts of the boards' bit masks, counted in place: the build targets no popcount
// instruction, and the library's is a call.
#include <cstdint>

namespace m3 {

__extension__ using WideBits = unsigned __int128;

inline int PopCount(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

inline int PopCount(WideBits bits) {
  return PopCount(static_cast<std::uint64_t>(bits)) +
         PopCount(static_cast<std::uint64_t>(bits >> 64));
}

}  // namespace m3
