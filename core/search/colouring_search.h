#pragma once

#include "core/model/bit_set.h"
#include "core/model/map_model.h"

#include <chrono>
#include <cstdint>

// The exhaustive colouring search over the map model, regions in order 1..N.

// Colours open on the current search path: numbers 1 to ColourCount may be used.
extern int ColourCount;
// Upper limit for ColourCount during a run; the run set-up makes it VertexCount.
extern int MaxColours;
// True from the start of a run until its first complete colouring has been reported.
extern bool Searching;

// A complete colouring, handed to the display at the moment the search reaches it.
struct ColouringReport {
    int ColourCount;
    // Colours[1..N] of the model. Valid only during the call.
    const int* Colours;
    // Regions before this one hold the colours of the previous report of the same search;
    // 1 for its first report.
    int FirstChanged;
};

using ColouringReportHook = void (*)(const ColouringReport&);

// Called synchronously at every report, before Searching is cleared. May be null.
extern ColouringReportHook OnColouringReport;

// ColourVertex calls made so far, the first included; the run set-up resets it.
extern std::uint64_t ColourVertexCalls;

// ColourCount := 1, MaxColours := VertexCount, Searching := true, Colours[1..N] := 0; also
// clears the requests made of an earlier run and its progress.
void SetUpRun();

// Colours regions Depth..N after Colours[1..Depth-1], reporting every complete colouring in the
// order of the recursive definition. Needs VertexCount <= MaxVertexCount and the model sized for
// VertexCount. Allocates nothing.
void ColourVertex(int Depth);

// Safe from any thread: the running search returns within microseconds and reports no more.
void RequestStop();
bool StopRequested();

// Safe from any thread: the running search returns as for a stop, but only to have its final
// result computed directly instead; a stop requested before or after wins.
void RequestFinalResult();
bool FinalResultRequested();

// Safe from any thread: the calls the current run has made, up to date within a few
// microseconds of search and exact once it has returned.
std::uint64_t SearchCalls();
// Safe from any thread: whether the current run has walked its whole tree.
bool SearchCompleted();

// Where a run stands: the colours of the path to the call it is making, and for each region on
// the path, the colours its loop has still to try. Everything not on the path or in those loops
// has been walked.
struct SearchPosition {
    // The run it belongs to, as numbered by SearchRun().
    std::uint64_t Run = 0;
    std::uint64_t Calls = 0;
    int First = 1;
    // Regions First..Depth-1 are on the path; the call at Depth has been counted.
    int Depth = 1;
    // Whether the subtree of the call at Depth is still to be walked; false when it is done.
    bool DepthPending = false;
    int ColourCount = 0;
    bool Searching = false;
    // Indexed by region: Colours for 1..Depth-1, the rest for First..Depth-1.
    int Colours[MaxVertexCount + 2] = {};
    // ColourCount on entering the region: the colours open to its loop.
    int Limit[MaxVertexCount + 2] = {};
    // The colours its loop has still to try.
    BitSet Untried[MaxVertexCount + 2] = {};
};

// Safe from any thread: the number of the run set up last, counting from 1.
std::uint64_t SearchRun();

// Safe from any thread: asks the running search to record its position at its next look at
// the stop flag.
void RequestSearchPosition();
enum class PositionWait { Taken, TimedOut, RunEnded };
// Safe from any thread: waits up to `wait` for the position asked for, which is then taken, for
// no longer once the run has ended. Each position recorded is taken once.
PositionWait TakeSearchPosition(SearchPosition& position, std::chrono::milliseconds wait);
