#include "colouring_search.h"

#include "map_model.h"

#include <algorithm>
#include <atomic>

int ColourCount = 0;
int MaxColours = 0;
bool Searching = false;
ColouringReportHook OnColouringReport = nullptr;
std::uint64_t ColourVertexCalls = 0;

namespace {

// Colour numbers as bits; a run opens at most MaxVertexCount colours.
__extension__ typedef unsigned __int128 ColourSet;
static_assert(MaxVertexCount < 127);

constexpr int MaxDepth = MaxVertexCount + 1;
// Calls between two looks at the stop flag: a few microseconds of search.
constexpr std::uint32_t PollInterval = 4096;

std::atomic<bool> StopFlag{false};
std::atomic<double> Progress{0.0};

// For each region, the earlier regions it borders: the only ones its colour is tested against.
int EarlierCount[MaxDepth];
int Earlier[MaxDepth][MaxVertexCount];

// One region's loop over the open colours, with the state the recursion keeps on its stack.
struct Frame {
    ColourSet Untried; // colours that passed the border test and are still to be tried
    int Limit;         // ColourCount on entry
    int Allowed;       // colours that passed the border test
    bool Opened;       // trying a newly opened colour
};
Frame Frames[MaxDepth];

ColourSet Bit(int colour) { return ColourSet{1} << colour; }

ColourSet ColoursUpTo(int n) { return Bit(n + 1) - 2; }

int Lowest(ColourSet set) {
    const auto low = static_cast<unsigned long long>(set);
    return low != 0 ? __builtin_ctzll(low)
                    : 64 + __builtin_ctzll(static_cast<unsigned long long>(set >> 64));
}

int Size(ColourSet set) {
    return __builtin_popcountll(static_cast<unsigned long long>(set)) +
           __builtin_popcountll(static_cast<unsigned long long>(set >> 64));
}

void CollectEarlierBorders(int first, int n) {
    for (int d = first; d <= n; ++d) {
        const std::vector<int>& column = Adjacency[d];
        int count = 0;
        for (int j = 1; j < d; ++j) {
            if (column[j] == 1) {
                Earlier[d][count++] = j;
            }
        }
        EarlierCount[d] = count;
    }
}

ColourSet TakenByEarlier(int d, const int* colours) {
    ColourSet taken = 0;
    for (int k = 0; k < EarlierCount[d]; ++k) {
        taken |= Bit(colours[Earlier[d][k]]);
    }
    return taken;
}

// Treats the sibling subtrees of each open loop as equal in size: the share is exact for the
// loops already finished and grows as the current ones advance.
double EstimateProgress(int first, int top) {
    double share = 0.0;
    double scale = 1.0;
    for (int d = first; d <= top; ++d) {
        const Frame& frame = Frames[d];
        const bool canOpen = frame.Opened || (frame.Limit < MaxColours && Searching);
        const int branches = frame.Allowed + (canOpen ? 1 : 0);
        const int done = frame.Opened ? frame.Allowed : frame.Allowed - Size(frame.Untried) - 1;
        share += scale * done / branches;
        scale /= branches;
    }
    return share;
}

bool Poll(int first, int top) {
    const double share = EstimateProgress(first, top);
    if (share > Progress.load(std::memory_order_relaxed)) {
        Progress.store(share, std::memory_order_relaxed);
    }
    return StopFlag.load(std::memory_order_relaxed);
}

} // namespace

void SetUpRun() {
    ColourCount = 1;
    MaxColours = VertexCount;
    Searching = true;
    std::fill(Colours.begin() + 1, Colours.begin() + VertexCount + 1, 0);
    ColourVertexCalls = 0;
    StopFlag.store(false);
    Progress.store(0.0);
}

// The recursion of the definition, unrolled onto Frames. The loop of the last region reports
// its colourings directly instead of entering one more level for each.
void ColourVertex(int Depth) {
    const int n = VertexCount;
    int* const colours = Colours.data();
    const ColouringReportHook hook = OnColouringReport;
    std::uint64_t calls = 0;
    std::uint32_t untilPoll = PollInterval;
    int changedFrom = 1;
    int d = Depth;
    int colour = 0;
    int stoppedTop = 0;

    const auto report = [&] {
        if (hook != nullptr) {
            hook(ColouringReport{ColourCount, colours, changedFrom});
        }
        changedFrom = n;
        Searching = false;
    };
    const auto stopDue = [&](int top) {
        if (--untilPoll != 0) {
            return false;
        }
        untilPoll = PollInterval;
        stoppedTop = top;
        return Poll(Depth, top);
    };

    if (Depth > n) {
        ++calls;
        report();
        goto done;
    }
    CollectEarlierBorders(Depth, n);

enter:
    ++calls;
    if (stopDue(d - 1)) {
        goto stop;
    }
    {
        Frame& frame = Frames[d];
        const ColourSet allowed = ColoursUpTo(ColourCount) & ~TakenByEarlier(d, colours);
        frame.Untried = allowed;
        frame.Limit = ColourCount;
        frame.Allowed = Size(allowed);
        frame.Opened = false;
    }
    if (d == n) {
        goto leaves;
    }

step: {
    Frame& frame = Frames[d];
    if (frame.Untried != 0) {
        colour = Lowest(frame.Untried);
        frame.Untried &= frame.Untried - 1;
        colours[d] = colour;
        ++d;
        goto enter;
    }
    if (frame.Opened) {
        --ColourCount;
        goto leave;
    }
    if (frame.Limit >= 1) {
        colours[d] = frame.Limit;
    }
    if (ColourCount < MaxColours && Searching) {
        frame.Opened = true;
        colours[d] = ++ColourCount;
        ++d;
        goto enter;
    }
    goto leave;
}

leaves: {
    Frame& frame = Frames[n];
    while (frame.Untried != 0) {
        colour = Lowest(frame.Untried);
        frame.Untried &= frame.Untried - 1;
        colours[n] = colour;
        ++calls;
        if (stopDue(n)) {
            goto stop;
        }
        report();
    }
    if (frame.Limit >= 1) {
        colours[n] = frame.Limit;
    }
    if (ColourCount < MaxColours && Searching) {
        frame.Opened = true;
        colours[n] = ++ColourCount;
        ++calls;
        if (stopDue(n)) {
            goto stop;
        }
        report();
        --ColourCount;
    }
}

leave:
    if (d == Depth) {
        goto done;
    }
    --d;
    changedFrom = std::min(changedFrom, d);
    goto step;

stop:
    // Close the colours the abandoned loops had opened, as their returns would have.
    for (int e = Depth; e <= stoppedTop; ++e) {
        if (Frames[e].Opened) {
            --ColourCount;
        }
    }
    ColourVertexCalls += calls;
    return;

done:
    ColourVertexCalls += calls;
    Progress.store(1.0);
}

void RequestStop() { StopFlag.store(true); }

bool StopRequested() { return StopFlag.load(); }

double SearchProgress() { return Progress.load(std::memory_order_relaxed); }
