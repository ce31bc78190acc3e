#include "search_check.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/final_result.h"
#include "core/search/reference/reference_search.h"
#include "core/search/report_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reports compared at most. Past them the fast search is stopped and the literal one ended,
// so that every input takes a fraction of a millisecond.
constexpr std::uint64_t MostReports = 1 << 12;
// Calls of the fast search beyond which the literal one is not run: a map can lead both through
// many dead ends between two reports.
constexpr std::uint64_t MostLiteralCalls = 1 << 14;
// Toggles read for a wide map: beyond a few dozen, its colourings grow past any patience.
constexpr int MostToggles = 32;
// Up to 14 regions: a clique of k regions followed by free ones can take k^(N-k) calls, some two
// million at 14 and sixty million at 16.
constexpr int SmallRegions = 15;
constexpr int WideFewest = 60;
constexpr int WideChoices = MaxVertexCount - WideFewest + 1;

template <typename... Parts> std::string Text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

struct Map {
    int N = 0;
    std::vector<std::vector<int>> Entries; // N+1 by N+1, as Adjacency
    // Left in Colours[0], which no search may read or change.
    int Unused = 0;
};

class Bits {
public:
    Bits(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // 0 once the bytes run out.
    int Next() {
        if (bit_ >= size_ * 8) {
            return 0;
        }
        const int bit = (data_[bit_ / 8] >> (bit_ % 8)) & 1;
        ++bit_;
        return bit;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t bit_ = 0;
};

Map Decode(const std::uint8_t* data, std::size_t size) {
    Map map;
    const int shape = size > 0 ? data[0] : 0;
    map.Unused = shape;
    if (shape < 0x80) {
        map.N = shape % SmallRegions;
        const int n = map.N;
        map.Entries.assign(n + 1, std::vector<int>(n + 1, 0));
        Bits bits(data + std::min<std::size_t>(size, 1), size > 0 ? size - 1 : 0);
        for (int a = 1; a <= n; ++a) {
            for (int b = 1; b <= n; ++b) {
                map.Entries[a][b] = bits.Next();
            }
        }
        for (int i = 0; i <= n; ++i) {
            map.Entries[0][i] = bits.Next();
        }
        for (int i = 1; i <= n; ++i) {
            map.Entries[i][0] = bits.Next();
        }
        return map;
    }
    map.N = WideFewest + (shape - 0x80) % WideChoices;
    const int n = map.N;
    map.Entries.assign(n + 1, std::vector<int>(n + 1, 0));
    for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
            map.Entries[a][b] = a != b ? 1 : 0;
        }
    }
    int toggles = 0;
    for (std::size_t i = 1; i + 1 < size && toggles < MostToggles; i += 2, ++toggles) {
        map.Entries[1 + data[i] % n][1 + data[i + 1] % n] ^= 1;
    }
    return map;
}

void Load(const Map& map) {
    VertexCount = map.N;
    SizeModel(map.N);
    Adjacency = map.Entries;
    Colours[0] = map.Unused;
}

std::string Describe(const Map& map) {
    std::string text = Text("N = ", map.N, ", entries set:");
    int shown = 0;
    for (int a = 0; a <= map.N; ++a) {
        for (int b = 0; b <= map.N; ++b) {
            // A wide map is described by the pairs it lacks, the rest being set.
            const bool wide = map.N >= WideFewest && a != 0 && b != 0 && a != b;
            if (map.Entries[a][b] != (wide ? 1 : 0) && shown++ < 400) {
                text += Text(wide ? " not " : " ", "[", a, "][", b, "]");
            }
        }
    }
    if (map.N >= WideFewest) {
        text += " (every other pair of distinct regions set)";
    }
    return text;
}

[[noreturn]] void Fail(const Map& map, const std::string& what) {
    std::fprintf(stderr, "Search check failed: %s\nMap: %s\n", what.c_str(), Describe(map).c_str());
    std::fflush(stderr);
    std::abort();
}

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
    hash = (hash ^ value) + 0x9e3779b97f4a7c15ULL;
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ULL;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebULL;
    return hash ^ (hash >> 31);
}

// What one search did, as far as the comparison goes.
struct Trace {
    std::uint64_t Reports = 0;
    // Over every report compared, in order: colour count, Searching and the whole colouring.
    std::uint64_t Hash = 0;
    std::uint64_t Calls = 0;
    // The search had more than MostReports reports.
    bool Cut = false;
    ReportStore Last;
    std::vector<int> ColoursLeft;
    int ColourCountLeft = 0;
    int MaxColoursLeft = 0;
    bool SearchingLeft = false;
    std::string Problem;
};

// Thrown from the report hook to end the literal search at the last report compared.
struct EnoughReports {};

struct Recording {
    const Map* Searched = nullptr;
    Trace* Into = nullptr;
    bool Fast = false;
    std::uint64_t Calls = 0;
    ReportStore Store;
};
Recording Active;

// What keeps colours[1..N] from being a proper colouring with colours 1..count. Borders are
// checked only from region first on: the regions before it are unchanged since the last check.
std::string Improper(const Map& map, const std::vector<int>& colours, int count, int first) {
    for (int v = 1; v <= map.N; ++v) {
        if (colours[v] < 1 || colours[v] > count) {
            return Text("region ", v, " has colour ", colours[v], " of ", count);
        }
    }
    for (int v = std::max(first, 2); v <= map.N; ++v) {
        for (int u = 1; u < v; ++u) {
            if (map.Entries[v][u] == 1 && colours[v] == colours[u]) {
                return Text("bordering regions ", u, " and ", v, " share colour ", colours[v]);
            }
        }
    }
    return {};
}

void Record(const ColouringReport& report) {
    Trace& trace = *Active.Into;
    if (trace.Reports == MostReports) {
        trace.Cut = true;
        if (!Active.Fast) {
            throw EnoughReports{};
        }
        // Reports go on until the kernel next looks at the request.
        RequestStop();
        return;
    }
    const int n = VertexCount;
    if (trace.Problem.empty() &&
        (report.FirstChanged < 1 || report.FirstChanged > std::max(n, 1))) {
        trace.Problem = Text("report ", trace.Reports, " names region ", report.FirstChanged,
                             " as the first changed");
    }
    // Rebuilt from the changed part alone, so that a wrong FirstChanged shows as a wrong colouring.
    Active.Store.Apply(report);
    std::uint64_t hash = Mixed(trace.Hash, static_cast<std::uint64_t>(report.ColourCount));
    hash = Mixed(hash, Searching ? 1 : 0);
    for (int v = 1; v <= n; ++v) {
        hash = Mixed(hash, static_cast<std::uint64_t>(Active.Store.Colours[v]));
    }
    trace.Hash = hash;
    ++trace.Reports;
    if (Active.Fast && trace.Problem.empty()) {
        const std::string improper = Improper(*Active.Searched, Active.Store.Colours,
                                              report.ColourCount, report.FirstChanged);
        if (!improper.empty()) {
            trace.Problem = Text("report ", trace.Reports, ": ", improper);
        }
        const std::uint64_t calls = SearchCalls();
        if (improper.empty() && (calls < Active.Calls || SearchCompleted())) {
            trace.Problem = Text("calls ", calls, " at report ", trace.Reports, " after ",
                                 Active.Calls, SearchCompleted() ? ", completed" : "");
        }
        Active.Calls = calls;
    }
}

Trace Search(const Map& map, bool fast) {
    Load(map);
    Trace trace;
    Active.Searched = &map;
    Active.Into = &trace;
    Active.Fast = fast;
    Active.Calls = 0;
    Active.Store.Reset(map.N);
    OnColouringReport = &Record;
    SetUpRun();
    ResetReferenceStatistics();
    try {
        if (fast) {
            ColourVertex(1);
        } else {
            ReferenceColourVertex(1);
        }
    } catch (const EnoughReports&) {
    }
    OnColouringReport = nullptr;
    trace.Calls = fast ? ColourVertexCalls : ReferenceStats.Calls;
    trace.Last = Active.Store;
    trace.ColoursLeft = Colours;
    trace.ColourCountLeft = ColourCount;
    trace.MaxColoursLeft = MaxColours;
    trace.SearchingLeft = Searching;
    if (trace.Problem.empty() && Adjacency != map.Entries) {
        trace.Problem = "the search changed the matrix";
    }
    if (trace.Problem.empty() && Colours[0] != map.Unused) {
        trace.Problem = "the search changed Colours[0]";
    }
    // Asked to stop past the reports compared, the kernel may still finish first: it looks at
    // the request only every few thousand calls.
    if (fast && trace.Problem.empty() && !trace.Cut &&
        (!SearchCompleted() || SearchCalls() != ColourVertexCalls)) {
        trace.Problem =
            Text("calls ", SearchCalls(), " of ", ColourVertexCalls, " after the whole search");
    }
    return trace;
}

// The reports of both searches, whole, up to the first that differs: only once a check failed.
std::string FirstDifference(const Map& map) {
    struct Whole {
        std::vector<std::vector<int>> Reports;
        ReportStore Store;
    };
    static Whole Sides[2];
    static Whole* Into = nullptr;
    constexpr std::size_t Kept = MostReports;
    for (int side = 0; side < 2; ++side) {
        Load(map);
        Into = &Sides[side];
        Into->Reports.clear();
        Into->Store.Reset(map.N);
        OnColouringReport = [](const ColouringReport& report) {
            if (Into->Reports.size() == Kept) {
                throw EnoughReports{};
            }
            Into->Store.Apply(report);
            std::vector<int> whole{report.ColourCount, Searching ? 1 : 0};
            whole.insert(whole.end(), Into->Store.Colours.begin() + 1, Into->Store.Colours.end());
            Into->Reports.push_back(whole);
        };
        SetUpRun();
        try {
            if (side == 0) {
                ColourVertex(1);
            } else {
                ReferenceColourVertex(1);
            }
        } catch (const EnoughReports&) {
        }
        OnColouringReport = nullptr;
    }
    const auto text = [](const std::vector<int>& whole) {
        std::string out = Text("count ", whole[0], ", searching ", whole[1], ", colours");
        for (std::size_t i = 2; i < whole.size(); ++i) {
            out += Text(" ", whole[i]);
        }
        return out;
    };
    const auto& fast = Sides[0].Reports;
    const auto& literal = Sides[1].Reports;
    for (std::size_t r = 0; r < std::min(fast.size(), literal.size()); ++r) {
        if (fast[r] != literal[r]) {
            return Text("report ", r, ": fast ", text(fast[r]), "; literal ", text(literal[r]));
        }
    }
    return Text("the first ", std::min(fast.size(), literal.size()), " reports agree; fast made ",
                fast.size(), ", literal ", literal.size());
}

// The same reports, and once both searches have finished, the same calls and state left behind.
void Compare(const Map& map, const Trace& fast, const Trace& literal) {
    if (!literal.Problem.empty()) {
        Fail(map, Text("literal search: ", literal.Problem));
    }
    if (fast.Reports != literal.Reports || fast.Hash != literal.Hash || fast.Cut != literal.Cut) {
        Fail(map, Text("the reports differ: ", fast.Reports, " fast, ", literal.Reports,
                       " literal; ", FirstDifference(map)));
    }
    if (literal.Cut) {
        return;
    }
    if (fast.Calls != literal.Calls) {
        Fail(map, Text("calls: ", fast.Calls, " fast, ", literal.Calls, " literal"));
    }
    if (fast.ColoursLeft != literal.ColoursLeft ||
        fast.ColourCountLeft != literal.ColourCountLeft ||
        fast.MaxColoursLeft != literal.MaxColoursLeft ||
        fast.SearchingLeft != literal.SearchingLeft) {
        Fail(map, "the searches left different states behind");
    }
}

// The direct final result is the last report, a proper colouring, and leaves the model alone.
void CheckFinalResult(const Map& map, const Trace& searched) {
    Load(map);
    SetUpRun();
    const std::vector<int> colours = Colours;
    FinalColouring final;
    if (!FindFinalColouring(final)) {
        Fail(map, "the final result gave up without a stop");
    }
    if (Colours != colours || ColourCount != 1 || MaxColours != map.N || !Searching ||
        Adjacency != map.Entries) {
        Fail(map, "the final result changed the model or the search state");
    }
    const std::vector<int>& last = searched.Last.Colours;
    if (final.ColourCount != searched.Last.ColourCount || final.Colours != last) {
        std::string text = Text("the final result differs from the last report: count ",
                                final.ColourCount, " against ", searched.Last.ColourCount, ";");
        for (int v = 1; v <= map.N && v < static_cast<int>(final.Colours.size()); ++v) {
            text += Text(" ", final.Colours[v], "/", last[v]);
        }
        Fail(map, text);
    }
    const std::string improper = Improper(map, final.Colours, final.ColourCount, 1);
    if (!improper.empty()) {
        Fail(map, Text("the final result: ", improper));
    }
}

} // namespace

void CheckSearch(const std::uint8_t* data, std::size_t size) {
    const Map map = Decode(data, size);
    const Trace fast = Search(map, true);
    if (!fast.Problem.empty()) {
        Fail(map, Text("fast search: ", fast.Problem));
    }
    // Stopped or finished: either way the colours opened on the way are closed again.
    if (fast.Cut && (fast.ColourCountLeft != 1 || fast.SearchingLeft)) {
        Fail(map, Text("a stopped search left ColourCount ", fast.ColourCountLeft,
                       " and Searching ", fast.SearchingLeft));
    }
    if (fast.Calls <= MostLiteralCalls) {
        Compare(map, fast, Search(map, false));
    }
    if (!fast.Cut) {
        CheckFinalResult(map, fast);
    }
}
