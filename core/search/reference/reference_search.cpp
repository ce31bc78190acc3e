#include "reference_search.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"

#include <algorithm>
#include <limits>

ReferenceStatistics ReferenceStats;

namespace {

constexpr std::uint64_t NoLimit = std::numeric_limits<std::uint64_t>::max();
// The count of calls past which ReferenceColourVertexWithin cuts the search off.
std::uint64_t CallLimit = NoLimit;

struct CallLimitReached {};

// Sets the limit for one search, and lifts it however that search ends.
struct CallLimitFor {
    explicit CallLimitFor(std::uint64_t calls) {
        const std::uint64_t made = ReferenceStats.Calls;
        CallLimit = calls < NoLimit - made ? made + calls : NoLimit;
    }
    ~CallLimitFor() { CallLimit = NoLimit; }
    CallLimitFor(const CallLimitFor&) = delete;
    CallLimitFor& operator=(const CallLimitFor&) = delete;
};

} // namespace

void ResetReferenceStatistics() {
    ReferenceStats = {};
}

void ReferenceColourVertex(int Depth) {
    ++ReferenceStats.Calls;
    if (ReferenceStats.Calls > CallLimit) {
        throw CallLimitReached{};
    }
    ReferenceStats.DeepestDepth = std::max(ReferenceStats.DeepestDepth, Depth);
    const int N = VertexCount;

    if (Depth > N) {
        if (OnColouringReport != nullptr) {
            OnColouringReport(ColouringReport{ColourCount, Colours.data(), 1});
        }
        Searching = false;
        return;
    }

    const int n = ColourCount;
    for (int i = 1; i <= n; ++i) {
        Colours[Depth] = i;
        if (Depth == 1) {
            ReferenceColourVertex(2);
        } else {
            bool ok = true;
            for (int j = 1; j <= Depth - 1; ++j) {
                if (Adjacency[Depth][j] == 1 && Colours[j] == i) {
                    ok = false;
                }
            }
            if (ok) {
                ReferenceColourVertex(Depth + 1);
            }
        }
    }

    if (ColourCount < MaxColours && Searching) {
        ColourCount = ColourCount + 1;
        Colours[Depth] = ColourCount;
        ReferenceColourVertex(Depth + 1);
        ColourCount = ColourCount - 1;
    }
}

bool ReferenceColourVertexWithin(int Depth, std::uint64_t calls) {
    const CallLimitFor limit(calls);
    try {
        ReferenceColourVertex(Depth);
    } catch (const CallLimitReached&) {
        return false;
    }
    return true;
}
