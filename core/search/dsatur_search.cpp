/*
 * Branch-and-bound search for a colouring of a set of regions with fewer colours than the best
 * known. It colours the most saturated uncoloured region next, trying the colours already used
 * plus one new one, and keeps per-region counts of coloured neighbours by colour. Give and Take
 * update these counts incrementally as the search goes down and back up. DsaturMinimise seeds the
 * search with a clique, then runs it.
 */
#include "dsatur_search.h"

#include "greedy_colouring.h"

#include "core/model/map_borders.h"

#include <array>
#include <cstdint>

namespace {

// The stop token is consulted once every 1024 nodes, while the node limit is checked at every
// node.
constexpr std::uint64_t PollInterval = 1024;

class Dsatur {
public:
    Dsatur(const BitSet* neighbours, BitSet regions, int floor, std::vector<int>& best, int& count,
           std::stop_token stop, const BetterColouring& better, std::uint64_t nodes)
        : neighbours_(neighbours), floor_(floor), best_(best), count_(count),
          stop_(std::move(stop)), better_(better), nodeLimit_(nodes), uncoloured_(regions) {
        // Regions outside `regions` keep the colours they have in best.
        colours_ = best;
    }

    // around_[u][c] counts u's coloured neighbours with colour c, and the colour's saturation bit
    // is set when that count goes from 0 to 1.
    void Give(int v, int c) {
        colours_[v] = c;
        uncoloured_ &= ~BitOf(v);
        for (BitSet r = neighbours_[v] & uncoloured_; r != 0; r &= r - 1) {
            const int u = LowestOf(r);
            if (around_[u][c]++ == 0) {
                saturation_[u] |= BitOf(c);
            }
        }
    }

    // Must mirror the matching Give with the same uncoloured set, so v is put back only after its
    // neighbours' counts are lowered.
    void Take(int v, int c) {
        for (BitSet r = neighbours_[v] & uncoloured_; r != 0; r &= r - 1) {
            const int u = LowestOf(r);
            if (--around_[u][c] == 0) {
                saturation_[u] &= ~BitOf(c);
            }
        }
        uncoloured_ |= BitOf(v);
    }

    // False when stopped.
    bool Search(int used) {
        // Once set, stopped_ stays set, so every enclosing call also returns false.
        if ((++nodes_ % PollInterval == 0 && stop_.stop_requested()) || nodes_ > nodeLimit_) {
            stopped_ = true;
        }
        if (stopped_) {
            return false;
        }
        if (uncoloured_ == 0) {
            count_ = used;
            best_ = colours_;
            if (better_) {
                better_(best_, count_);
            }
            return true;
        }
        const int v = MostSaturated(uncoloured_, saturation_.data(), neighbours_);
        // Example: with used = 3 and count_ = 5, the limit is 4, one new colour; with count_ = 4,
        // the limit is 3.
        const int limit = used + 1 < count_ - 1 ? used + 1 : count_ - 1;
        for (BitSet options = BitsUpTo(limit) & ~saturation_[v]; options != 0;
             options &= options - 1) {
            const int c = LowestOf(options);
            // count_ can drop during this loop after a deeper call finds a better colouring.
            if (c >= count_) {
                break;
            }
            Give(v, c);
            const bool going = Search(c > used ? c : used);
            Take(v, c);
            if (!going) {
                return false;
            }
            // Reaching the floor is good enough, so the rest of the search is cut off.
            if (count_ <= floor_) {
                return true;
            }
        }
        return true;
    }

    bool Stopped() const { return stopped_; }

private:
    const BitSet* neighbours_;
    int floor_;
    std::vector<int>& best_;
    int& count_;
    std::stop_token stop_;
    const BetterColouring& better_;
    std::uint64_t nodeLimit_;
    BitSet uncoloured_;
    std::vector<int> colours_;
    std::array<BitSet, MaxVertexCount + 1> saturation_{};
    std::array<std::array<int, MaxVertexCount + 2>, MaxVertexCount + 1> around_{};
    std::uint64_t nodes_ = 0;
    bool stopped_ = false;
};

} // namespace

bool DsaturMinimise(int n, const BitSet* neighbours, BitSet regions, BitSet clique, int floor,
                    std::vector<int>& best, int& count, std::stop_token stop,
                    const BetterColouring& better, std::uint64_t nodes) {
    regions &= BitsUpTo(n);
    clique &= regions;
    if (count <= floor || regions == 0) {
        return true;
    }
    Dsatur search(neighbours, regions, floor, best, count, std::move(stop), better, nodes);
    int used = 0;
    for (BitSet r = clique; r != 0; r &= r - 1) {
        search.Give(LowestOf(r), ++used);
    }
    // A clique of at least `count` regions already needs `count` colours, so no better colouring
    // exists.
    if (used >= count) {
        return true;
    }
    search.Search(used);
    return !search.Stopped();
}
