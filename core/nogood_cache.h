#pragma once

#include "bit_set.h"

#include <cstdint>
#include <vector>

// Parts of a map already proven to have no colouring within their domains. Only the part and its
// domains are kept, so an entry holds for every search over the same borders.
class NogoodCache {
public:
    void Clear();

    // domains is indexed by region; only the regions of part are read.
    static std::uint64_t Hash(BitSet part, const BitSet* domains);
    bool Contains(std::uint64_t hash, BitSet part, const BitSet* domains) const;
    // Forgets everything once full: cheaper than choosing what to forget.
    void Add(std::uint64_t hash, BitSet part, const BitSet* domains);

private:
    struct Entry {
        std::uint64_t Hash;
        std::uint32_t Offset; // into pool_: the part, then the domain of each of its regions
    };

    bool Matches(const Entry& entry, std::uint64_t hash, BitSet part, const BitSet* domains) const;

    std::vector<std::uint32_t> slots_; // open addressing: 1 + index into entries_, 0 for empty
    std::vector<Entry> entries_;
    std::vector<BitSet> pool_;
};
