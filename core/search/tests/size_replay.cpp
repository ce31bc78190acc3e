#include "size_replay.h"

#include "core/search/colouring_search.h"
#include "core/search/search_probes.h"

#include <chrono>

namespace {

struct Replay {
    SearchProbes Probes{2026};
    SearchSizeRounds Rounds;
    bool Asked = false;
    bool Busy = false;
    double ReadyAt = 0;
    std::uint64_t RoundCalls = 0;
    SearchProbes::Left RoundLeft;
    double Every = 0;
    std::vector<SizeSample> Samples;
    // The calls seen at the last report: nothing changes until the search polls again.
    std::uint64_t Seen = ~std::uint64_t{0};
};
Replay* Replaying = nullptr;

void Play(const ColouringReport&) {
    Replay& r = *Replaying;
    if (SearchCalls() == r.Seen) {
        return;
    }
    r.Seen = SearchCalls();
    const auto calls = static_cast<double>(r.Seen);
    if (r.Busy && calls >= r.ReadyAt) {
        r.Rounds.Add(r.RoundCalls, r.RoundLeft);
        r.Busy = false;
    }
    if (r.Samples.empty() || calls >= r.Samples.back().Calls + r.Every) {
        r.Samples.push_back({calls, r.Rounds.Estimate()});
    }
    if (r.Busy) {
        return;
    }
    if (!r.Asked) {
        RequestSearchPosition();
        r.Asked = true;
        return;
    }
    SearchPosition position;
    if (TakeSearchPosition(position, std::chrono::milliseconds(0)) != PositionWait::Taken) {
        return;
    }
    r.Asked = false;
    r.RoundLeft = r.Probes.Estimate(position, r.Rounds.NextRoundSteps());
    r.RoundCalls = position.Calls;
    r.ReadyAt = static_cast<double>(position.Calls) + r.RoundLeft.Steps / ReplayStepsPerCall;
    r.Busy = true;
}

} // namespace

SizeReplay ReplaySize() {
    SetUpRun();
    ColourVertex(1);
    const auto calls = static_cast<double>(ColourVertexCalls);

    Replay replay;
    replay.Every = calls / 100;
    Replaying = &replay;
    const ColouringReportHook hook = OnColouringReport;
    OnColouringReport = &Play;
    SetUpRun();
    ColourVertex(1);
    OnColouringReport = hook;
    return {calls, std::move(replay.Samples)};
}
