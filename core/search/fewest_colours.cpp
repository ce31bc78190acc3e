/*
 * Finds the fewest colours a map needs by closing in from both sides. A maximum clique gives the
 * first lower bound and a DSATUR colouring the first upper bound. Tabu search then lowers the
 * upper bound one colour at a time. If a gap remains, the map is cut to its core and searched
 * exactly by DSATUR branch and bound, by SAT, or by both on two threads. All methods write into
 * one shared Bounds, and a proof by refutation is followed by a search for critical regions.
 */
#include "fewest_colours.h"

#include "critical_regions.h"
#include "dsatur_search.h"
#include "greedy_colouring.h"
#include "map_core.h"
#include "max_clique.h"
#include "sat_colouring.h"
#include "tabu_colouring.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>

namespace {

// Tabu moves per region for each colour count tried: a few milliseconds on 100 regions, after
// which the exact methods are the better use of the time.
constexpr std::uint64_t TabuMovesPerRegion = 100;
// Cliques of the clique's size handed to the SAT encoding: the queens' lines number dozens.
constexpr int SameSizeCliqueLimit = 4000;
// Search nodes for each region the critical regions might leave out: a few milliseconds. Where
// every region takes more (hard maps, whose every region usually is critical), a second or two
// in all.
constexpr std::uint64_t CriticalNodes = 20000;

// The best bounds so far, improved by any method on any thread and reported as they improve.
class Bounds {
public:
    Bounds(int n, const BitSet* neighbours, const FewestColoursProgress& progress)
        : n_(n), neighbours_(neighbours), progress_(progress) {}

    void Start(BitSet clique, std::vector<int> colours) {
        std::lock_guard lock(mutex_);
        // Taking LowestOf from the shrinking set lists the clique's regions in increasing order.
        for (BitSet r = clique; r != 0; r &= r - 1) {
            best_.Clique.push_back(LowestOf(r));
        }
        best_.LowerBound = static_cast<int>(best_.Clique.size());
        best_.Proof = LowerBoundProof::Clique;
        // Renumbering to 1..m over all regions makes ColourCount the number of colours actually
        // used.
        best_.ColourCount = CompactColours(BitsUpTo(n_), colours);
        best_.Colours = std::move(colours);
        Report();
    }

    void OfferColouring(std::vector<int> colours) {
        // The colouring is compacted before the lock, since colours is this call's own vector.
        // Only a strictly smaller count replaces the best.
        const int count = CompactColours(BitsUpTo(n_), colours);
        std::lock_guard lock(mutex_);
        if (count < best_.ColourCount) {
            best_.ColourCount = count;
            best_.Colours = std::move(colours);
            Report();
        }
    }

    // Regions that alone need the proven count of colours, fewer than all.
    void Critical(BitSet regions) {
        std::lock_guard lock(mutex_);
        // The whole map, or no region at all, adds nothing to the refutation itself, so only a
        // proper, non-empty subset is recorded.
        if (regions != BitsUpTo(n_) && regions != 0) {
            for (BitSet r = regions; r != 0; r &= r - 1) {
                best_.Critical.push_back(LowestOf(r));
            }
            Report();
        }
    }

    // No colouring with bound - 1 colours: a search has refuted it.
    void Refuted(int bound) {
        std::lock_guard lock(mutex_);
        // Only a rise is kept, so a refutation arriving late from the other thread cannot lower
        // the bound.
        if (bound > best_.LowerBound) {
            best_.LowerBound = bound;
            best_.Proof = LowerBoundProof::Refutation;
            Report();
        }
    }

    int Lower() const {
        std::lock_guard lock(mutex_);
        return best_.LowerBound;
    }
    int Upper() const {
        std::lock_guard lock(mutex_);
        return best_.ColourCount;
    }
    std::vector<int> Colours() const {
        std::lock_guard lock(mutex_);
        return best_.Colours;
    }
    bool Proven() const {
        std::lock_guard lock(mutex_);
        return best_.Proven();
    }
    FewestColours Result() const {
        std::lock_guard lock(mutex_);
        return best_;
    }

    const BitSet* Neighbours() const { return neighbours_; }
    int Count() const { return n_; }

private:
    void Report() {
        // Report is only called with mutex_ held, which keeps two progress calls from running at
        // once across threads.
        if (progress_) {
            progress_(best_);
        }
    }

    const int n_;
    const BitSet* const neighbours_;
    const FewestColoursProgress& progress_;
    mutable std::mutex mutex_;
    FewestColours best_;
};

// What both exact methods search: the core of the map for the clique's colour count, and a
// largest clique inside it.
struct Core {
    MapCore Map;
    BitSet Clique = 0;
};

void DescendByTabu(Bounds& bounds, std::stop_token stop) {
    const int n = bounds.Count();
    std::vector<int> colours = bounds.Colours();
    // colours carries each success into the next, smaller attempt, and the first failure ends the
    // descent. With upper 10 and lower 8, it tries 9 and then 8, and reaching 8 proves the answer.
    for (int k = bounds.Upper() - 1; k >= bounds.Lower() && !stop.stop_requested(); --k) {
        if (!TabuColouring(
                n, bounds.Neighbours(), k, TabuMovesPerRegion * static_cast<std::uint64_t>(n),
                static_cast<std::uint32_t>(k), [&stop] { return stop.stop_requested(); },
                colours)) {
            return;
        }
        bounds.OfferColouring(colours);
    }
}

void SolveBySat(const Core& core, Bounds& bounds, std::stop_token stop) {
    if (bounds.Proven()) {
        return;
    }
    const int n = bounds.Count();
    const BitSet* neighbours = bounds.Neighbours();
    // The core's clique can be smaller than the map's, because a clique member with no neighbour
    // outside the clique has k - 1 neighbours and is set aside. Same-size cliques are collected
    // only when the core's clique matches the lower bound.
    const int cliqueSize = CountOf(core.Clique);
    const std::vector<BitSet> sameSize =
        cliqueSize == bounds.Lower()
            ? CliquesOfSize(n, neighbours, core.Map.Regions, cliqueSize, SameSizeCliqueLimit, stop)
            : std::vector<BitSet>{};
    SatColouring sat(n, neighbours, core.Map.Regions, core.Clique, bounds.Upper() - 1, sameSize,
                     stop);
    std::vector<int> colours = bounds.Colours();
    // After a refutation, k becomes max(k + 1, Lower()), which equals the lower bound and skips
    // counts the DSATUR thread refuted meanwhile. Upper() is read again each round, so a better
    // colouring from elsewhere ends the loop. With lower 4 and upper 6: refuting 4 raises the
    // bound to 5, and a 5-colouring then meets it.
    for (int k = bounds.Lower(); k < bounds.Upper(); k = std::max(k + 1, bounds.Lower())) {
        switch (sat.Colourable(k, colours)) {
        case SatColouring::Answer::NotColourable:
            bounds.Refuted(k + 1);
            break;
        case SatColouring::Answer::Colourable:
            // The SAT answer covers only the core, so the set-aside regions are coloured
            // afterwards.
            ColourSetAside(core.Map, neighbours, colours);
            bounds.OfferColouring(colours);
            return;
        case SatColouring::Answer::Stopped:
            return;
        }
    }
}

void SolveByDsatur(const Core& core, Bounds& bounds, std::stop_token stop) {
    const BitSet* neighbours = bounds.Neighbours();
    std::vector<int> best = bounds.Colours();
    int count = bounds.Upper();
    const int floor = bounds.Lower();
    // Each better colouring of the core is completed with the set-aside regions before being
    // offered, because Bounds holds whole-map colourings.
    const BetterColouring better = [&](const std::vector<int>& colours, int) {
        std::vector<int> whole = colours;
        ColourSetAside(core.Map, neighbours, whole);
        bounds.OfferColouring(std::move(whole));
    };
    if (DsaturMinimise(bounds.Count(), neighbours, core.Map.Regions, core.Clique, floor, best,
                       count, stop, better) &&
        count > floor) {
        bounds.Refuted(count);
    }
}

void SolveByBoth(const Core& core, Bounds& bounds, std::stop_token stop) {
    // Both workers watch this one stop: the caller's stop is relayed into it, and whichever method
    // returns first sets it so the other gives up.
    std::stop_source finished;
    const std::stop_callback relay(stop, [&finished] { finished.request_stop(); });
    // The thread is declared after finished and relay, so it is destroyed first and joins before
    // the state it references goes away.
    std::jthread sat([&] {
        SolveBySat(core, bounds, finished.get_token());
        finished.request_stop();
    });
    SolveByDsatur(core, bounds, finished.get_token());
    finished.request_stop();
}

} // namespace

FewestColours FindFewestColours(int n, const BitSet* neighbours, std::stop_token stop,
                                const FewestColoursProgress& progress, FewestColoursMethod method) {
    // With no regions, LowerBound and ColourCount are both 0, so the result counts as proven.
    if (n <= 0) {
        FewestColours none;
        none.Colours.assign(1, 0);
        return none;
    }
    Bounds bounds(n, neighbours, progress);
    const BitSet clique = MaximumClique(n, neighbours, BitsUpTo(n), stop);
    std::vector<int> colours(n + 1, 0);
    DsaturColouring(n, neighbours, colours);
    bounds.Start(clique, std::move(colours));
    if (!bounds.Proven() && !stop.stop_requested()) {
        DescendByTabu(bounds, stop);
    }
    if (bounds.Proven() || stop.stop_requested()) {
        return bounds.Result();
    }
    Core core;
    core.Map = CoreForColours(n, neighbours, bounds.Lower());
    if (core.Map.Regions == 0) {
        // Every region can wait for the others: clique-many colours do.
        std::vector<int> whole(n + 1, 0);
        // Each region had fewer than Lower() neighbours left when it was set aside, so colouring
        // from all zeros in reverse order never needs more than Lower() colours.
        ColourSetAside(core.Map, neighbours, whole);
        bounds.OfferColouring(std::move(whole));
        return bounds.Result();
    }
    core.Clique = MaximumClique(n, neighbours, core.Map.Regions, stop);
    switch (method) {
    case FewestColoursMethod::Dsatur:
        SolveByDsatur(core, bounds, stop);
        break;
    case FewestColoursMethod::Sat:
        SolveBySat(core, bounds, stop);
        break;
    case FewestColoursMethod::Portfolio:
        SolveByBoth(core, bounds, stop);
        break;
    }
    const FewestColours proven = bounds.Result();
    // Critical regions are looked for only after a refutation, since a clique proof already names
    // its regions.
    if (proven.Proven() && proven.Proof == LowerBoundProof::Refutation) {
        bounds.Critical(CriticalRegions(n, neighbours, proven.ColourCount, proven.Colours,
                                        CriticalNodes, stop));
    }
    return bounds.Result();
}
