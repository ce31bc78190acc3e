#include "sat_colouring.h"

#include <algorithm>
#include <cadical.hpp>

// Variables: region v has colour c, for c in 1..maxColours; and, for the regions outside the
// clique in a fixed order and each colour c above the clique's, "c is used by one of the first
// i regions". The colours above the clique's are interchangeable, so a colouring is only sought in
// which each first appears after the one below it (value precedence); then "no colour above k"
// is the single assumption that colour k + 1 is unused.

struct SatColouring::StopWatch : CaDiCaL::Terminator {
    explicit StopWatch(std::stop_token stop) : Stop(std::move(stop)) {}
    bool terminate() override { return Stop.stop_requested(); }
    std::stop_token Stop;
};

SatColouring::SatColouring(int n, const BitSet* neighbours, BitSet regions, BitSet clique,
                           int maxColours, const std::vector<BitSet>& sameSize,
                           std::stop_token stop)
    : regions_(regions & BitsUpTo(n)), maxColours_(maxColours), cliqueSize_(CountOf(clique)),
      watch_(std::make_unique<StopWatch>(std::move(stop))),
      solver_(std::make_unique<CaDiCaL::Solver>()) {
    solver_->set("quiet", 1);
    solver_->connect_terminator(watch_.get());
    Encode(neighbours, clique & regions_, sameSize);
}

SatColouring::~SatColouring() {
    solver_->disconnect_terminator();
}

void SatColouring::Encode(const BitSet* neighbours, BitSet clique,
                          const std::vector<BitSet>& sameSize) {
    CaDiCaL::Solver& s = *solver_;
    const auto clause = [&s](std::initializer_list<int> literals) {
        for (const int literal : literals) {
            s.add(literal);
        }
        s.add(0);
    };
    int count = 0;
    for (BitSet r = regions_; r != 0; r &= r - 1) {
        index_[LowestOf(r)] = count++;
    }
    // Most neighbours first: the regions that decide most are the ones the order constrains.
    for (BitSet r = regions_ & ~clique; r != 0; r &= r - 1) {
        order_.push_back(LowestOf(r));
    }
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return CountOf(neighbours[a] & regions_) > CountOf(neighbours[b] & regions_);
    });
    precedence_ = 1 + count * maxColours_;

    for (BitSet r = regions_; r != 0; r &= r - 1) {
        // A dense map of 100 regions takes a tenth of a second to write down.
        if (watch_->Stop.stop_requested()) {
            encoded_ = false;
            return;
        }
        const int v = LowestOf(r);
        for (int c = 1; c <= maxColours_; ++c) {
            s.add(Colour(v, c));
        }
        s.add(0);
        for (int c = 1; c <= maxColours_; ++c) {
            for (int d = c + 1; d <= maxColours_; ++d) {
                clause({-Colour(v, c), -Colour(v, d)});
            }
        }
        for (BitSet t = neighbours[v] & regions_ & ~BitsUpTo(v); t != 0; t &= t - 1) {
            const int u = LowestOf(t);
            for (int c = 1; c <= maxColours_; ++c) {
                clause({-Colour(v, c), -Colour(u, c)});
            }
        }
    }
    int c = 0;
    for (BitSet r = clique; r != 0; r &= r - 1) {
        clause({Colour(LowestOf(r), ++c)});
    }
    const int last = static_cast<int>(order_.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const int v = order_[i];
        for (int colour = cliqueSize_ + 1; colour <= maxColours_; ++colour) {
            clause({-Colour(v, colour), UsedBy(i, colour)});
            if (i > 0) {
                clause({-UsedBy(i - 1, colour), UsedBy(i, colour)});
                clause({-UsedBy(i, colour), UsedBy(i - 1, colour), Colour(v, colour)});
            } else {
                clause({-UsedBy(i, colour), Colour(v, colour)});
            }
            if (colour > cliqueSize_ + 1) {
                if (i > 0) {
                    clause({-Colour(v, colour), UsedBy(i - 1, colour - 1)});
                } else {
                    clause({-Colour(v, colour)});
                }
            }
        }
    }
    // With no colour above the clique's, every clique of its size shows each colour: redundant,
    // but it lets the solver see at once what it would otherwise learn region by region.
    if (last >= 0) {
        for (const BitSet other : sameSize) {
            if (other == clique || (other & ~regions_) != 0) {
                continue;
            }
            for (int colour = 1; colour <= cliqueSize_; ++colour) {
                if (cliqueSize_ < maxColours_) {
                    s.add(UsedBy(last, cliqueSize_ + 1));
                }
                for (BitSet r = other; r != 0; r &= r - 1) {
                    s.add(Colour(LowestOf(r), colour));
                }
                s.add(0);
            }
        }
    }
}

SatColouring::Answer SatColouring::Colourable(int k, std::vector<int>& colours) {
    if (!encoded_) {
        return Answer::Stopped;
    }
    if (order_.empty()) {
        int c = 0;
        for (BitSet r = regions_; r != 0; r &= r - 1) {
            colours[LowestOf(r)] = ++c;
        }
        return c <= k ? Answer::Colourable : Answer::NotColourable;
    }
    if (k < maxColours_ && k >= cliqueSize_) {
        solver_->assume(-UsedBy(static_cast<int>(order_.size()) - 1, k + 1));
    }
    const int result = solver_->solve();
    if (result == 20) {
        return Answer::NotColourable;
    }
    if (result != 10) {
        return Answer::Stopped;
    }
    for (BitSet r = regions_; r != 0; r &= r - 1) {
        const int v = LowestOf(r);
        for (int c = 1; c <= maxColours_; ++c) {
            if (solver_->val(Colour(v, c)) > 0) {
                colours[v] = c;
                break;
            }
        }
    }
    return Answer::Colourable;
}
