#pragma once

#include <algorithm>
#include <cstdint>

namespace layout {

// One number for the edge from point a to point b, to find it in a hash map.
inline std::uint64_t EdgeKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

// One number for the edge between a and b, either way round.
inline std::uint64_t PairKey(int a, int b) {
    return EdgeKey(std::min(a, b), std::max(a, b));
}

} // namespace layout
