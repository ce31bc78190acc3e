#include "colouring_search.h"

#include "core/model/bit_set.h"
#include "core/model/map_model.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

int ColourCount = 0;
int MaxColours = 0;
bool Searching = false;
ColouringReportHook OnColouringReport = nullptr;
std::uint64_t ColourVertexCalls = 0;

namespace {

constexpr int MaxDepth = MaxVertexCount + 1;
// Calls between two looks at the stop flag: a few microseconds of search.
constexpr std::uint32_t PollInterval = 4096;

// What the caller asked of the running search: nothing yet, to skip to its final result, or to
// stop. A stop overrides a skip.
enum Interruption { None, FinalResult, Stop };
std::atomic<int> Interrupt{None};
std::atomic<std::uint64_t> CallsMade{0};
std::atomic<bool> Completed{false};
std::atomic<std::uint64_t> RunNumber{0};

// A position asked for, recorded by the search at its next poll and handed over under the lock.
std::atomic<bool> PositionWanted{false};
std::mutex PositionLock;
std::condition_variable PositionTaken;
SearchPosition Recorded;
bool RecordedFresh = false;
bool RunEnded = false;

// For each region, the earlier regions it borders: the only ones its colour is tested against.
int EarlierCount[MaxDepth];
int Earlier[MaxDepth][MaxVertexCount];

// Sets of colour numbers as bits; a run never uses a colour above MaxColours, and most fit the
// faster 64-bit set.
using SmallColourSet = unsigned long long;
using LargeColourSet = BitSet;
static_assert(MaxVertexCount < 127);

int Lowest(SmallColourSet set) {
    return __builtin_ctzll(set);
}
int Lowest(LargeColourSet set) {
    return LowestOf(set);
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

// The run's last word: its calls, whether it completed, and that no position will come.
void End(std::uint64_t calls, bool completed) {
    ColourVertexCalls = calls;
    CallsMade.store(calls, std::memory_order_relaxed);
    Completed.store(completed, std::memory_order_relaxed);
    {
        const std::lock_guard lock(PositionLock);
        RunEnded = true;
    }
    PositionTaken.notify_all();
}

// One region's loop over the open colours, with the state the recursion keeps on its stack.
template <typename ColourSet> struct Frame {
    ColourSet Allowed; // colours that passed the border test
    ColourSet Untried; // of those, the ones still to be tried
    int Limit;         // ColourCount on entry
    bool Opened;       // trying a newly opened colour
};

template <typename ColourSet> class Kernel {
public:
    static void Run(int first);

private:
    static ColourSet Bit(int colour) { return ColourSet{1} << colour; }
    static ColourSet ColoursUpTo(int n) { return Bit(n + 1) - 2; }

    static ColourSet TakenByEarlier(int d, const int* colours) {
        ColourSet taken = 0;
        for (int k = 0; k < EarlierCount[d]; ++k) {
            taken |= Bit(colours[Earlier[d][k]]);
        }
        return taken;
    }

    // Every PollInterval calls: publishes the count, records the position if asked, looks for a
    // stop. pending: whether the subtree of the call at top + 1 is still to be walked. Cold, so
    // that its arguments do not crowd the registers of the loops that call it.
    [[gnu::cold]] static bool Poll(int first, int top, bool pending, std::uint64_t calls,
                                   int colourCount, bool searching, const int* colours) {
        CallsMade.store(calls, std::memory_order_relaxed);
        if (PositionWanted.load(std::memory_order_relaxed)) {
            Record(first, top, pending, calls, colourCount, searching, colours);
        }
        return Interrupt.load(std::memory_order_relaxed) != None;
    }

    static void Record(int first, int top, bool pending, std::uint64_t calls, int colourCount,
                       bool searching, const int* colours) {
        {
            const std::lock_guard lock(PositionLock);
            SearchPosition& p = Recorded;
            p.Run = RunNumber.load(std::memory_order_relaxed);
            p.Calls = calls;
            p.First = first;
            p.Depth = top + 1;
            p.DepthPending = pending;
            p.ColourCount = colourCount;
            p.Searching = searching;
            std::copy(colours + 1, colours + top + 1, p.Colours + 1);
            for (int d = first; d <= top; ++d) {
                const Frame<ColourSet>& frame = Frames[d];
                p.Limit[d] = frame.Limit;
                p.Untried[d] = frame.Untried;
            }
            RecordedFresh = true;
            PositionWanted.store(false, std::memory_order_relaxed);
        }
        PositionTaken.notify_all();
    }

    static inline Frame<ColourSet> Frames[MaxDepth];
};

// The recursion of the definition, unrolled onto Frames. The loop of the last region reports
// its colourings directly instead of entering one more level for each.
template <typename ColourSet> void Kernel<ColourSet>::Run(int first) {
    // The search state lives in locals; the globals are brought up to date wherever the hook or
    // the caller can look at them. The hook changes nothing the search reads.
    const int n = VertexCount;
    const int maxColours = MaxColours;
    int colourCount = ColourCount;
    bool searching = Searching;
    int* const colours = Colours.data();
    const ColouringReportHook hook = OnColouringReport;
    std::uint64_t calls = 0;
    // Those of earlier searches of the run, so that polls publish the run's.
    const std::uint64_t callsBefore = ColourVertexCalls;
    int changedFrom = 1;
    int d = first;
    int stoppedTop = 0;
    std::uint64_t batchStart = 0;
    ColourSet allowed = 0;
    ColourSet untried = 0;

    const auto report = [&] {
        if (hook != nullptr) {
            ColourCount = colourCount;
            hook(ColouringReport{colourCount, colours, changedFrom});
        }
        changedFrom = n;
        searching = false;
        Searching = false;
    };
    // Counts a call; every PollInterval calls, polls.
    const auto called = [&](int top) {
        if ((++calls & (PollInterval - 1)) != 0) {
            return false;
        }
        stoppedTop = top;
        return Poll(first, top, true, callsBefore + calls, colourCount, searching, colours);
    };

    if (first > n) {
        ++calls;
        report();
        goto done;
    }
    CollectEarlierBorders(first, n);

enter:
    if (called(d - 1)) {
        goto stop;
    }
    allowed = ColoursUpTo(colourCount) & ~TakenByEarlier(d, colours);
    if (d == n) {
        goto leaves;
    }
    Frames[d] = {allowed, allowed, colourCount, false};

step : {
    Frame<ColourSet>& frame = Frames[d];
    if (frame.Untried != 0) {
        colours[d] = Lowest(frame.Untried);
        frame.Untried &= frame.Untried - 1;
        ++d;
        goto enter;
    }
    if (frame.Opened) {
        --colourCount;
        goto leave;
    }
    if (frame.Limit >= 1) {
        colours[d] = frame.Limit;
    }
    if (colourCount < maxColours && searching) {
        frame.Opened = true;
        colours[d] = ++colourCount;
        ++d;
        goto enter;
    }
    goto leave;
}

// The last region: each colour that passes completes a colouring, so its loop reports them
// without entering one more level, and polls once after them.
leaves:
    batchStart = calls;
    for (untried = allowed; untried != 0; untried &= untried - 1) {
        colours[n] = Lowest(untried);
        ++calls;
        report();
    }
    if (colourCount >= 1) {
        colours[n] = colourCount;
    }
    if (colourCount < maxColours && searching) {
        colours[n] = ++colourCount;
        ++calls;
        report();
        --colourCount;
    }
    if (((calls ^ batchStart) & ~std::uint64_t{PollInterval - 1}) != 0 &&
        Poll(first, n - 1, false, callsBefore + calls, colourCount, searching, colours)) {
        stoppedTop = n - 1;
        goto stop;
    }

leave:
    if (d == first) {
        goto done;
    }
    --d;
    changedFrom = std::min(changedFrom, d);
    goto step;

stop:
    // Close the colours the abandoned loops had opened, as their returns would have.
    for (int e = first; e <= stoppedTop; ++e) {
        if (Frames[e].Opened) {
            --colourCount;
        }
    }
    End(callsBefore + calls, false);
    ColourCount = colourCount;
    return;

done:
    End(callsBefore + calls, true);
    ColourCount = colourCount;
}

// Whether every colour this search can meet, given or opened, fits a 64-bit set, the one above
// the highest open colour included.
bool FitsSmallSets(int first) {
    const int widest = 62;
    if (MaxColours > widest || ColourCount > widest) {
        return false;
    }
    for (int v = 1; v < first && v <= VertexCount; ++v) {
        if (Colours[v] > widest) {
            return false;
        }
    }
    return true;
}

} // namespace

void SetUpRun() {
    ColourCount = 1;
    MaxColours = VertexCount;
    Searching = true;
    std::fill(Colours.begin() + 1, Colours.begin() + VertexCount + 1, 0);
    ColourVertexCalls = 0;
    Interrupt.store(None);
    RunNumber.fetch_add(1);
    CallsMade.store(0);
    Completed.store(false);
    PositionWanted.store(false);
    const std::lock_guard lock(PositionLock);
    RecordedFresh = false;
    RunEnded = false;
}

void ColourVertex(int Depth) {
    if (FitsSmallSets(Depth)) {
        Kernel<SmallColourSet>::Run(Depth);
    } else {
        Kernel<LargeColourSet>::Run(Depth);
    }
}

void RequestStop() {
    Interrupt.store(Stop);
}

bool StopRequested() {
    return Interrupt.load() == Stop;
}

void RequestFinalResult() {
    int expected = None;
    Interrupt.compare_exchange_strong(expected, FinalResult);
}

bool FinalResultRequested() {
    return Interrupt.load() == FinalResult;
}

std::uint64_t SearchCalls() {
    return CallsMade.load(std::memory_order_relaxed);
}

bool SearchCompleted() {
    return Completed.load(std::memory_order_relaxed);
}

std::uint64_t SearchRun() {
    return RunNumber.load();
}

void RequestSearchPosition() {
    PositionWanted.store(true, std::memory_order_relaxed);
}

PositionWait TakeSearchPosition(SearchPosition& position, std::chrono::milliseconds wait) {
    std::unique_lock lock(PositionLock);
    // Not even a timed wait when asked for none: one sleeps the thread's timer slack.
    if (wait.count() > 0) {
        PositionTaken.wait_for(lock, wait, [] { return RecordedFresh || RunEnded; });
    }
    if (!RecordedFresh) {
        return RunEnded ? PositionWait::RunEnded : PositionWait::TimedOut;
    }
    position = Recorded;
    RecordedFresh = false;
    return PositionWait::Taken;
}
