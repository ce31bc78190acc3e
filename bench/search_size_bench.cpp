// Replays of long runs with the search's own calls as the clock: how far the size estimate and
// the time left stray from the truth, family by family of maps.
#include "core/model/bit_set.h"
#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/search_probes.h"
#include "core/search/search_size.h"
#include "core/search/time_left.h"
#include "core/testing/test_maps.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Probe steps the watch makes per call of the search: a third to a half of what one thread
// manages beside the fastest search measured (built-in map, about 2.5e8 calls a second against
// 2.3e7 steps), and a tenth of it beside the searches of the random maps.
constexpr double StepsPerCall = 0.05;
// The clock: calls a second of the fast machine, slowed for short runs so that each lasts at
// least a minute and the time left has seconds to be shown in. The probes' share of the work
// stays StepsPerCall whatever the clock.
constexpr double FastRate = 2.5e8;
constexpr double ShortestRun = 60;
// The window asks for the time left this often, and nothing below a second is compared, where
// the text no longer counts.
constexpr double RefreshSeconds = 0.2;
constexpr double FinestLeft = 1.0;

// A round of probes as the watch would have made it: from the position at PositionCalls, ready
// once the search had made ReadyCalls.
struct Round {
    double ReadyCalls;
    std::uint64_t PositionCalls;
    SearchProbes::Left Left;
};

// The share of the tree walked that the search used to publish, treating the sibling subtrees of
// each loop as equal: the rival the estimate replaces, read off the same positions. A loop that
// tries the colour it opened has tried all the others.
double EqualSiblingsShare(const SearchPosition& position) {
    double share = 0;
    double scale = 1;
    for (int d = position.First; d < position.Depth; ++d) {
        BitSet taken = 0;
        for (int j = 1; j < d; ++j) {
            if (Adjacency[d][j] == 1) {
                taken |= BitOf(position.Colours[j]);
            }
        }
        const int limit = position.Limit[d];
        const int allowed = CountOf(BitsUpTo(limit) & ~taken);
        const bool opened = position.Colours[d] > limit;
        const int untried = CountOf(position.Untried[d]);
        const int branches = allowed + (opened ? 1 : 0);
        const int done = opened ? allowed : allowed - untried - 1;
        share += scale * done / branches;
        scale /= branches;
    }
    return share;
}

// The watch played out in the search's report hook: it asks for a position, probes from it,
// and is busy for as many calls as its steps are worth.
struct WatchReplay {
    SearchProbes Probes{20261217};
    SearchSizeRounds Rounds;
    std::vector<Round> Done;
    // (calls, calls / equal-siblings share) at each position taken.
    std::vector<std::pair<double, double>> EqualSiblings;
    bool Asked = false;
    bool Busy = false;
    Round Current{};
    SearchPosition Position;
    // The calls seen at the last report: nothing changes until the search polls again.
    std::uint64_t Seen = ~std::uint64_t{0};
};

WatchReplay* Replaying = nullptr;

void Play(const ColouringReport&) {
    WatchReplay& watch = *Replaying;
    if (SearchCalls() == watch.Seen) {
        return;
    }
    watch.Seen = SearchCalls();
    const auto calls = static_cast<double>(watch.Seen);
    if (watch.Busy) {
        if (calls < watch.Current.ReadyCalls) {
            return;
        }
        watch.Rounds.Add(watch.Current.PositionCalls, watch.Current.Left);
        watch.Done.push_back(watch.Current);
        watch.Busy = false;
    }
    if (!watch.Asked) {
        RequestSearchPosition();
        watch.Asked = true;
        return;
    }
    if (TakeSearchPosition(watch.Position, std::chrono::milliseconds(0)) != PositionWait::Taken) {
        return;
    }
    watch.Asked = false;
    if (watch.Position.Searching) {
        return;
    }
    const auto at = static_cast<double>(watch.Position.Calls);
    watch.EqualSiblings.push_back({at, at / EqualSiblingsShare(watch.Position)});
    const SearchProbes::Left left =
        watch.Probes.Estimate(watch.Position, watch.Rounds.NextRoundSteps());
    watch.Current = {static_cast<double>(watch.Position.Calls) + left.Steps / StepsPerCall,
                     watch.Position.Calls, left};
    watch.Busy = true;
}

// Worst ratios max(estimate / truth, truth / estimate) from a share of the run on; infinite
// where nothing was shown.
struct Worst {
    double Size = 1;
    double Left = 1;
    double EqualSiblingsSize = 1;
};

struct Outcome {
    std::string Family;
    std::string Map;
    double Calls = 0;
    double Seconds = 0;
    Worst From10;
    Worst From30;
    // Refreshes from 10 % on that showed a range, and how many of those ranges held the truth.
    int Ranges = 0;
    int RangesHolding = 0;
    double FirstShown = -1;
};

std::vector<Outcome> Outcomes;

double Ratio(double estimate, double truth) {
    if (estimate <= 0 || truth <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max(estimate / truth, truth / estimate);
}

// The window's refreshes of the run, replayed from the rounds: each sees the rounds ready by
// then, as the window would have.
Outcome Judge(const WatchReplay& watch, double total) {
    const std::vector<Round>& rounds = watch.Done;
    Outcome outcome;
    outcome.Calls = total;
    const double rate = std::min(FastRate, total / ShortestRun);
    outcome.Seconds = total / rate;
    SearchSizeRounds seen;
    TimeLeft timeLeft;
    size_t next = 0;
    size_t nextEqual = 0;
    double equalSiblings = 0;
    for (double seconds = 0; seconds * rate < total; seconds += RefreshSeconds) {
        const double calls = seconds * rate;
        for (; next < rounds.size() && rounds[next].ReadyCalls <= calls; ++next) {
            seen.Add(rounds[next].PositionCalls, rounds[next].Left);
        }
        for (; nextEqual < watch.EqualSiblings.size() &&
               watch.EqualSiblings[nextEqual].first <= calls;
             ++nextEqual) {
            equalSiblings = watch.EqualSiblings[nextEqual].second;
        }
        const std::optional<SearchSize> size = seen.Estimate();
        timeLeft.Add(seconds, calls, size);
        const std::optional<Left> shown = timeLeft.Shown();
        if (shown && outcome.FirstShown < 0) {
            outcome.FirstShown = seconds;
        }
        const double share = calls / total;
        if (share < 0.1) {
            continue;
        }
        const double sizeRatio = size ? Ratio(size->Calls, total) : Ratio(0, total);
        const double trueLeft = (total - calls) / rate;
        double leftRatio = 1;
        if (trueLeft >= FinestLeft) {
            leftRatio = shown ? Ratio(shown->Seconds, trueLeft) : Ratio(0, trueLeft);
            if (shown && !shown->Stable) {
                ++outcome.Ranges;
                outcome.RangesHolding += shown->Low <= trueLeft && trueLeft <= shown->High ? 1 : 0;
            }
        }
        for (Worst* worst : {&outcome.From10, share >= 0.3 ? &outcome.From30 : nullptr}) {
            if (worst != nullptr) {
                worst->Size = std::max(worst->Size, sizeRatio);
                worst->Left = std::max(worst->Left, leftRatio);
                worst->EqualSiblingsSize =
                    std::max(worst->EqualSiblingsSize, Ratio(equalSiblings, total));
            }
        }
    }
    return outcome;
}

void Replay(benchmark::State& state, const std::string& family, const std::string& name,
            void (*load)(int, int), int a, int b) {
    for (auto _ : state) {
        load(a, b);
        WatchReplay watch;
        Replaying = &watch;
        OnColouringReport = &Play;
        SetUpRun();
        ColourVertex(1);
        OnColouringReport = nullptr;
        Outcome outcome = Judge(watch, static_cast<double>(SearchCalls()));
        outcome.Family = family;
        outcome.Map = name;
        state.counters["calls"] = outcome.Calls;
        state.counters["size_10"] = outcome.From10.Size;
        state.counters["size_30"] = outcome.From30.Size;
        state.counters["left_10"] = outcome.From10.Left;
        state.counters["left_30"] = outcome.From30.Left;
        Outcomes.push_back(outcome);
    }
}

void BuiltInPlusFree(int free, int) {
    UseBuiltInMapWithFree(free);
}

void SingleBorder(int n, int) {
    UseSingleBorderMap(n);
}

// Borders drawn independently with the given density in percent, both entries of each set.
void RandomMap(int n, int densitySeed) {
    VertexCount = n;
    SizeModel(n);
    std::mt19937 random(densitySeed % 100 * 1000 + n);
    std::bernoulli_distribution border(densitySeed / 100 / 100.0);
    for (int a = 1; a <= n; ++a) {
        for (int c = 1; c < a; ++c) {
            if (border(random)) {
                Adjacency[a][c] = 1;
                Adjacency[c][a] = 1;
            }
        }
    }
}

// A random tree, its regions numbered in random order: each region after the first in that
// order borders one before it.
void RandomTree(int n, int seed) {
    VertexCount = n;
    SizeModel(n);
    std::mt19937 random(seed * 1000 + n);
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) {
        order[i] = i + 1;
    }
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 1; i < n; ++i) {
        const int parent = order[std::uniform_int_distribution<int>(0, i - 1)(random)];
        Adjacency[order[i]][parent] = 1;
        Adjacency[parent][order[i]] = 1;
    }
}

void Register(const std::string& family, const std::string& name, void (*load)(int, int), int a,
              int b) {
    benchmark::RegisterBenchmark(
        ("replay/" + family + "/" + name).c_str(),
        [=](benchmark::State& state) { Replay(state, family, name, load, a, b); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

void RegisterMaps() {
    for (int free : {8, 9, 10}) {
        Register("built_in", "plus_" + std::to_string(free), BuiltInPlusFree, free, 0);
    }
    for (int n : {28, 31, 34}) {
        Register("single_border", std::to_string(n), SingleBorder, n, 0);
    }
    // Seeds whose runs take 1e7 to 1e10 calls, out of the first eight of each size and density
    // (sizes 30 to 45 by fives; densities 3, 5, 7 and 10 %).
    const struct {
        int N;
        int Percent;
        int Seed;
    } randoms[] = {{35, 3, 6}, {35, 5, 4}, {40, 3, 3}, {40, 5, 3}, {40, 5, 8}, {40, 7, 8},
                   {45, 3, 1}, {45, 5, 4}, {45, 5, 5}, {45, 5, 8}, {45, 10, 6}};
    for (const auto& r : randoms) {
        Register("random",
                 std::to_string(r.N) + "_p" + std::to_string(r.Percent) + "_s" +
                     std::to_string(r.Seed),
                 RandomMap, r.N, r.Percent * 100 + r.Seed);
    }
    // Likewise out of the first thirty trees of each size: none of 30 or 35 regions runs as long.
    const struct {
        int N;
        int Seed;
    } trees[] = {{40, 11}, {45, 2},  {45, 3},  {45, 12}, {45, 13},
                 {45, 18}, {45, 23}, {45, 26}, {45, 29}};
    for (const auto& t : trees) {
        Register("tree", std::to_string(t.N) + "_s" + std::to_string(t.Seed), RandomTree, t.N,
                 t.Seed);
    }
}

// The table: each map, then each family's worst.
void PrintTable() {
    std::printf("\nratio = max(estimate / truth, truth / estimate); time left compared while "
                "at least %.0f s is truly left; old = calls / equal-siblings share\n",
                FinestLeft);
    std::printf("%-14s %-10s %9s %6s | %7s %7s | %7s %7s | %9s %9s | %6s %5s\n", "family", "map",
                "calls", "secs", "size10", "size30", "left10", "left30", "old10", "old30", "ranges",
                "shown");
    std::map<std::string, Outcome> worst;
    for (const Outcome& o : Outcomes) {
        std::printf("%-14s %-10s %9.3g %6.1f | %7.3f %7.3f | %7.3f %7.3f | %9.3g %9.3g | %2d/%-3d "
                    "%5.1f\n",
                    o.Family.c_str(), o.Map.c_str(), o.Calls, o.Seconds, o.From10.Size,
                    o.From30.Size, o.From10.Left, o.From30.Left, o.From10.EqualSiblingsSize,
                    o.From30.EqualSiblingsSize, o.RangesHolding, o.Ranges, o.FirstShown);
        Outcome& w = worst[o.Family];
        for (const auto& [into, from] :
             {std::pair{&w.From10, &o.From10}, std::pair{&w.From30, &o.From30}}) {
            into->Size = std::max(into->Size, from->Size);
            into->Left = std::max(into->Left, from->Left);
            into->EqualSiblingsSize = std::max(into->EqualSiblingsSize, from->EqualSiblingsSize);
        }
    }
    std::printf("\n");
    for (const auto& [family, w] : worst) {
        std::printf("%-14s %-10s %9s %6s | %7.3f %7.3f | %7.3f %7.3f | %9.3g %9.3g |\n",
                    family.c_str(), "worst", "", "", w.From10.Size, w.From30.Size, w.From10.Left,
                    w.From30.Left, w.From10.EqualSiblingsSize, w.From30.EqualSiblingsSize);
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterMaps();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
}
