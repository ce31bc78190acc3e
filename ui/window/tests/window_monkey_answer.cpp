#include "window_monkey_answer.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/reference/reference_search.h"

#include <algorithm>
#include <utility>

namespace {

// The literal search set up on a model, as a run's set-up defines it (the fast search's own stop
// and progress left alone); the window's model and search state come back however it ends.
class ReferenceRun {
public:
    ReferenceRun(int n, const Matrix& adjacency, ColouringReportHook hook)
        : count_(VertexCount), adjacency_(std::move(Adjacency)), colours_(std::move(Colours)),
          colourCount_(ColourCount), maxColours_(MaxColours), searching_(Searching),
          hook_(OnColouringReport) {
        VertexCount = n;
        Adjacency = adjacency;
        Colours.assign(n + 1, 0);
        ColourCount = 1;
        MaxColours = n;
        Searching = true;
        OnColouringReport = hook;
    }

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

Colouring Kept;

void Keep(const ColouringReport& report) {
    Kept.ColourCount = report.ColourCount;
    Kept.Colours.assign(report.Colours, report.Colours + VertexCount + 1);
}

struct FirstReported {};

// Colours regions d..n after colours[1..d-1], each with the greatest colour up to k that leaves a
// completion; false when none does or the steps run out, which `left` then shows.
bool Greatest(int d, int n, int k, const Matrix& adjacency, std::vector<int>& colours,
              std::uint64_t& left) {
    if (left == 0) {
        return false;
    }
    --left;
    if (d > n) {
        return true;
    }
    for (int c = k; c >= 1; --c) {
        bool free = true;
        for (int b = 1; b < d && free; ++b) {
            free = adjacency[d][b] != 1 || colours[b] != c;
        }
        if (free) {
            colours[d] = c;
            if (Greatest(d + 1, n, k, adjacency, colours, left)) {
                return true;
            }
        }
        if (left == 0) {
            return false;
        }
    }
    return false;
}

void KeepFirst(const ColouringReport& report) {
    Keep(report);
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
    return std::nullopt;
}

std::optional<Colouring> LastReportFromFirst(int n, const Matrix& adjacency, const Colouring& first,
                                             std::uint64_t calls) {
    std::uint64_t left = calls;
    for (int k = 1; k <= first.ColourCount; ++k) {
        const auto opened = std::find(first.Colours.begin() + 1, first.Colours.end(), k);
        if (opened == first.Colours.end()) {
            return std::nullopt;
        }
        Colouring last{k, first.Colours};
        if (Greatest(static_cast<int>(opened - first.Colours.begin()) + 1, n, k, adjacency,
                     last.Colours, left)) {
            return last;
        }
        if (left == 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
