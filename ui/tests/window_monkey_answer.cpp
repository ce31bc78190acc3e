/*
 * Runs the reference recursive colouring search on a given model within a budget of calls and
 * captures what it reports through the report hook. ReferenceRun moves the search's globals aside,
 * installs the model and restores the old values when it is destroyed. The last-report variant
 * overwrites Kept on each report. The first-report variant throws out of the search at its first
 * report.
 */
#include "window_monkey_answer.h"

#include "colouring_search.h"
#include "map_model.h"
#include "reference_search.h"

#include <utility>

namespace {

// The literal search set up on a model, as a run's set-up defines it (the fast search's own stop
// and progress left alone); the window's model and search state come back however it ends.
class ReferenceRun {
public:
    // Each global is first moved into a member and then overwritten, so the destructor can put the
    // window's own values back.
    ReferenceRun(int n, const Matrix& adjacency, ColouringReportHook hook)
        : count_(VertexCount), adjacency_(std::move(Adjacency)), colours_(std::move(Colours)),
          colourCount_(ColourCount), maxColours_(MaxColours), searching_(Searching),
          hook_(OnColouringReport) {
        VertexCount = n;
        Adjacency = adjacency;
        // Regions are indexed from 1, so n=3 gives four zeros with entry 0 unused.
        Colours.assign(n + 1, 0);
        ColourCount = 1;
        MaxColours = n;
        Searching = true;
        OnColouringReport = hook;
    }

    // Also runs while KeepFirst's exception unwinds, so the globals are restored on both ways out.
    ~ReferenceRun() {
        VertexCount = count_;
        Adjacency = std::move(adjacency_);
        Colours = std::move(colours_);
        ColourCount = colourCount_;
        MaxColours = maxColours_;
        Searching = searching_;
        OnColouringReport = hook_;
    }

    ReferenceRun(const ReferenceRun&) = delete;
    ReferenceRun& operator=(const ReferenceRun&) = delete;

    // The search starts at region 1; the result is false when the call budget runs out first.
    bool Within(std::uint64_t calls) { return ReferenceColourVertexWithin(1, calls); }

private:
    int count_;
    Matrix adjacency_;
    std::vector<int> colours_;
    int colourCount_;
    int maxColours_;
    bool searching_;
    ColouringReportHook hook_;
};

// Shared between the hook and both callers, so each caller resets it first.
Colouring Kept;

void Keep(const ColouringReport& report) {
    Kept.ColourCount = report.ColourCount;
    // Copies VertexCount+1 entries, read while the run's n is still installed.
    Kept.Colours.assign(report.Colours, report.Colours + VertexCount + 1);
}

struct FirstReported {};

void KeepFirst(const ColouringReport& report) {
    Keep(report);
    // Throwing stops the search at once; only ReferenceFirstReport catches it.
    throw FirstReported{};
}

} // namespace

std::optional<Colouring> ReferenceLastReport(int n, const Matrix& adjacency, std::uint64_t calls) {
    Kept = {};
    ReferenceRun run(n, adjacency, &Keep);
    if (!run.Within(calls)) {
        return std::nullopt;
    }
    return Kept;
}

std::optional<Colouring> ReferenceFirstReport(int n, const Matrix& adjacency, std::uint64_t calls) {
    Kept = {};
    ReferenceRun run(n, adjacency, &KeepFirst);
    try {
        run.Within(calls);
    } catch (const FirstReported&) {
        return Kept;
    }
    // Reached when the search returns without reporting, whether or not the budget ran out.
    return std::nullopt;
}
