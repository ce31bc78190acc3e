#include "max_clique.h"

#include "core/model/map_borders.h"

#include <algorithm>
#include <array>
#include <cstdint>

// Branch and bound over sets of 128 bits: candidates are coloured greedily, and a candidate whose
// colour number cannot lift the clique above the best one is never branched on (Tomita's MCQ
// bound, with San Segundo's bitset colouring).

namespace {

// Search nodes between two looks at the stop token.
constexpr std::uint64_t PollInterval = 1024;

class CliqueSearch {
public:
    CliqueSearch(const BitSet* neighbours, std::stop_token stop, CliqueStop stopped)
        : neighbours_(neighbours), stop_(std::move(stop)), stopped_by_(stopped) {}

    // Cliques with more than `floor` regions are recorded: the best only, or every one of exactly
    // floor + 1 regions while collecting.
    void Run(BitSet candidates, int floor, bool collect, int limit) {
        best_ = floor;
        collect_ = collect;
        limit_ = limit;
        Expand(0, 0, candidates);
    }

    BitSet Best() const { return bestSet_; }
    const std::vector<BitSet>& Found() const { return found_; }

private:
    bool Stopped() {
        if (!stopped_ && ++nodes_ % PollInterval == 0 &&
            (stop_.stop_requested() || (stopped_by_ != nullptr && stopped_by_()))) {
            stopped_ = true;
        }
        return stopped_;
    }

    bool Full() const { return collect_ && static_cast<int>(found_.size()) >= limit_; }

    void Expand(BitSet clique, int size, BitSet candidates) {
        if (Stopped() || Full()) {
            return;
        }
        // Greedy colour classes of the candidates, lowest region first; only the regions whose
        // class number can still beat the best are kept, in class order.
        std::array<int, MaxVertexCount> order;
        std::array<int, MaxVertexCount> bound;
        int count = 0;
        const int needed = best_ - size + 1;
        int colour = 0;
        for (BitSet uncoloured = candidates; uncoloured != 0;) {
            ++colour;
            for (BitSet open = uncoloured; open != 0;) {
                const int v = LowestOf(open);
                open &= ~neighbours_[v] & ~BitOf(v);
                uncoloured &= ~BitOf(v);
                if (colour >= needed) {
                    order[count] = v;
                    bound[count] = colour;
                    ++count;
                }
            }
        }
        for (int i = count - 1; i >= 0; --i) {
            if (size + bound[i] <= best_) {
                return;
            }
            const int v = order[i];
            const BitSet grown = clique | BitOf(v);
            const BitSet next = candidates & neighbours_[v];
            if (collect_) {
                if (size + 1 == best_ + 1) {
                    found_.push_back(grown);
                    if (Full()) {
                        return;
                    }
                } else if (next != 0) {
                    Expand(grown, size + 1, next);
                }
            } else if (next == 0) {
                if (size + 1 > best_) {
                    best_ = size + 1;
                    bestSet_ = grown;
                }
            } else {
                Expand(grown, size + 1, next);
            }
            if (stopped_ || Full()) {
                return;
            }
            candidates &= ~BitOf(v);
        }
    }

    const BitSet* neighbours_;
    std::stop_token stop_;
    CliqueStop stopped_by_;
    int best_ = 0;
    BitSet bestSet_ = 0;
    bool collect_ = false;
    int limit_ = 0;
    std::vector<BitSet> found_;
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
};

BitSet Maximum(int n, const BitSet* neighbours, BitSet within, std::stop_token stop,
               CliqueStop stopped) {
    within &= BitsUpTo(n);
    if (within == 0) {
        return 0;
    }
    CliqueSearch search(neighbours, std::move(stop), stopped);
    search.Run(within, 0, false, 0);
    return search.Best();
}

std::vector<BitSet> OfSize(int n, const BitSet* neighbours, BitSet within, int size, int limit,
                           std::stop_token stop, CliqueStop stopped) {
    if (size <= 0 || limit <= 0) {
        return {};
    }
    CliqueSearch search(neighbours, std::move(stop), stopped);
    search.Run(within & BitsUpTo(n), size - 1, true, limit);
    return search.Found();
}

} // namespace

BitSet MaximumClique(int n, const BitSet* neighbours, BitSet within, std::stop_token stop) {
    return Maximum(n, neighbours, within, std::move(stop), nullptr);
}

BitSet MaximumClique(int n, const BitSet* neighbours, BitSet within, CliqueStop stopped) {
    return Maximum(n, neighbours, within, {}, stopped);
}

std::vector<BitSet> CliquesOfSize(int n, const BitSet* neighbours, BitSet within, int size,
                                  int limit, std::stop_token stop) {
    return OfSize(n, neighbours, within, size, limit, std::move(stop), nullptr);
}

std::vector<BitSet> CliquesOfSize(int n, const BitSet* neighbours, BitSet within, int size,
                                  int limit, CliqueStop stopped) {
    return OfSize(n, neighbours, within, size, limit, {}, stopped);
}
