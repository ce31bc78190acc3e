#include "nogood_cache.h"

namespace {

constexpr std::size_t SlotCount = std::size_t{1} << 18;
constexpr std::size_t MaxEntries = SlotCount / 2;
constexpr std::size_t MaxPool = std::size_t{1} << 20;

std::uint64_t Mix(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
}

std::uint64_t Mix(std::uint64_t h, BitSet value) {
    return Mix(Mix(h, static_cast<std::uint64_t>(value)), static_cast<std::uint64_t>(value >> 64));
}

} // namespace

void NogoodCache::Clear() {
    slots_.clear();
    entries_.clear();
    pool_.clear();
}

std::uint64_t NogoodCache::Hash(BitSet part, const BitSet* domains) {
    std::uint64_t h = Mix(0, part);
    for (BitSet rest = part; rest != 0; rest &= rest - 1) {
        h = Mix(h, domains[LowestOf(rest)]);
    }
    return h;
}

bool NogoodCache::Matches(const Entry& entry, std::uint64_t hash, BitSet part,
                          const BitSet* domains) const {
    if (entry.Hash != hash || pool_[entry.Offset] != part) {
        return false;
    }
    const BitSet* stored = &pool_[entry.Offset + 1];
    for (BitSet rest = part; rest != 0; rest &= rest - 1) {
        if (*stored++ != domains[LowestOf(rest)]) {
            return false;
        }
    }
    return true;
}

bool NogoodCache::Contains(std::uint64_t hash, BitSet part, const BitSet* domains) const {
    if (slots_.empty()) {
        return false;
    }
    for (std::size_t slot = hash & (SlotCount - 1); slots_[slot] != 0;
         slot = (slot + 1) & (SlotCount - 1)) {
        if (Matches(entries_[slots_[slot] - 1], hash, part, domains)) {
            return true;
        }
    }
    return false;
}

void NogoodCache::Add(std::uint64_t hash, BitSet part, const BitSet* domains) {
    const std::size_t size = 1 + static_cast<std::size_t>(CountOf(part));
    if (entries_.size() == MaxEntries || pool_.size() + size > MaxPool) {
        Clear();
    }
    if (slots_.empty()) {
        slots_.assign(SlotCount, 0);
    }
    std::size_t slot = hash & (SlotCount - 1);
    while (slots_[slot] != 0) {
        slot = (slot + 1) & (SlotCount - 1);
    }
    entries_.push_back({hash, static_cast<std::uint32_t>(pool_.size())});
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    pool_.push_back(part);
    for (BitSet rest = part; rest != 0; rest &= rest - 1) {
        pool_.push_back(domains[LowestOf(rest)]);
    }
}
