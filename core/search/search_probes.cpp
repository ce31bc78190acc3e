#include "search_probes.h"

#include "core/model/bit_set.h"
#include "core/model/map_model.h"

#include <algorithm>
#include <cmath>

namespace {

// The k-th colour of the set, from 0.
int Nth(BitSet set, int k) {
    for (; k > 0; --k) {
        set &= set - 1;
    }
    return LowestOf(set);
}

// Probes of a group in the first round, to learn how much its figure varies.
constexpr int PilotProbes = 8;
// The later probes come in rounds, each spending this share of the steps left.
constexpr double RoundShare = 0.5;

} // namespace

SearchProbes::SearchProbes(std::uint64_t seed)
    : n_(VertexCount), earlier_(VertexCount + 2), colours_(VertexCount + 2, 0), random_(seed) {
    for (int d = 1; d <= n_; ++d) {
        for (int j = 1; j < d; ++j) {
            if (Adjacency[d][j] == 1) {
                earlier_[d].push_back(j);
            }
        }
    }
}

std::uint64_t SearchProbes::Random() {
    // SplitMix64: fast, and good enough to pick among a few colours.
    std::uint64_t z = (random_ += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

int SearchProbes::Below(int bound) {
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<int>((Wide{Random()} * static_cast<unsigned>(bound)) >> 64);
}

// The size in calls of the subtree of a call at `depth`, itself included, colours_[1..depth-1]
// given, along one random path: each level's calls weighted by the branching above them.
double SearchProbes::ProbeBelow(int depth, int colourCount, std::uint64_t& steps) {
    const BitSet open = BitsUpTo(colourCount);
    double size = 1;
    double weight = 1;
    for (int d = depth; d <= n_; ++d) {
        ++steps;
        BitSet taken = 0;
        for (const int j : earlier_[d]) {
            taken |= BitOf(colours_[j]);
        }
        const BitSet allowed = open & ~taken;
        const int choices = CountOf(allowed);
        if (choices == 0) {
            break;
        }
        weight *= choices;
        size += weight;
        colours_[d] = Nth(allowed, Below(choices));
    }
    return size;
}

void SearchProbes::ProbeGroup(Group& group, const SearchPosition& position) {
    std::uint64_t steps = 0;
    double value;
    if (group.AtDepth) {
        // Its own call has been counted.
        value = ProbeBelow(group.Region, group.ColourCount, steps) - 1;
    } else {
        colours_[group.Region] = Nth(group.Untried, Below(group.Choices));
        value = group.Choices * ProbeBelow(group.Region + 1, group.ColourCount, steps);
    }
    // What the probe wrote over the path, put back for the groups above it.
    std::copy(position.Colours + group.Region, position.Colours + position.Depth,
              colours_.begin() + group.Region);
    ++group.Count;
    group.Sum += value;
    group.SumOfSquares += value * value;
    group.Steps += static_cast<double>(steps);
    steps_ += steps;
}

SearchProbes::Left SearchProbes::Estimate(const SearchPosition& position, std::uint64_t steps) {
    // A position of another map, which has nothing to say of this one.
    if (position.Depth > n_ + 1) {
        return {};
    }
    std::copy(position.Colours + 1, position.Colours + position.Depth, colours_.begin() + 1);
    std::vector<Group> groups;
    for (int d = position.First; d < position.Depth; ++d) {
        const BitSet untried = position.Untried[d];
        if (untried != 0) {
            groups.push_back({d, untried, CountOf(untried), position.Limit[d], false});
        }
    }
    if (position.DepthPending) {
        groups.push_back({position.Depth, 0, 1, position.ColourCount, true});
    }
    steps_ = 0;
    for (Group& group : groups) {
        for (int p = 0; p < PilotProbes; ++p) {
            ProbeGroup(group, position);
        }
    }
    // Then the probes go where they lower the variance most: to each group in proportion to the
    // spread of its figure over the square root of a probe's cost (Neyman's allocation). A group
    // whose probes all agreed still gets some, as its next probe may well not.
    while (steps_ < steps) {
        std::vector<double> shares;
        double total = 0;
        for (const Group& group : groups) {
            const double mean = group.Sum / group.Count;
            const double spread =
                std::sqrt(std::max(0.0, group.SumOfSquares / group.Count - mean * mean));
            const double cost = group.Steps / group.Count;
            shares.push_back((spread + 0.1 * mean) * std::sqrt(cost));
            total += shares.back();
        }
        if (total == 0) {
            break;
        }
        const double round = std::max(1.0, RoundShare * static_cast<double>(steps - steps_));
        for (size_t g = 0; g < groups.size(); ++g) {
            const double cost = groups[g].Steps / groups[g].Count;
            const auto probes = static_cast<long>(std::ceil(round * shares[g] / total / cost));
            for (long p = 0; p < probes; ++p) {
                ProbeGroup(groups[g], position);
            }
        }
    }
    Left left;
    for (const Group& group : groups) {
        const double mean = group.Sum / group.Count;
        const double variance =
            std::max(0.0, group.SumOfSquares / group.Count - mean * mean) / (group.Count - 1);
        left.Calls += mean;
        left.Variance += variance;
    }
    left.Steps = steps_;
    return left;
}
