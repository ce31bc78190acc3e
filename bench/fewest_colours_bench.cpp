/*
 * Measures the fewest colours with a proof on many maps, with each FindFewestColours method timed
 * side by side and cadical as the rival. Cases is filled first, from the built-in map, the field's
 * maps when they are found and seeded generated families. Then main registers, for each case, the
 * three methods followed by one cadical run. Results gather in Rows, keyed by map name, and
 * PrintTable reports them in Order once every benchmark is done. Rival asks cadical about the
 * answer a method benchmark of the same map proved earlier, so for each map it must run after
 * those methods.
 */
#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/fewest_colours.h"
#include "core/search/max_clique.h"
#include "core/search/model_borders.h"
#include "core/testing/map_families.h"
#include "core/testing/shared_maps.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// The fewest colours with a proof, by each method side by side on the same maps, and Debian's
// cadical program on the plain encoding of the two questions that decide each map (k = answer - 1
// refuted, k = answer found) as the rival. Every run is stopped after FEWEST_PATIENCE seconds
// (default 60) and then counts as that long. The field's maps of at most 100 regions are among
// them when they are at hand (shared_maps.h: MAP_COLOURING_SHARED_MAPS names their folder).

namespace {

using Clock = std::chrono::steady_clock;

// One map to colour. Neighbours is read at indices 1 to Regions, so it holds at least Regions + 1
// sets, and its data() is what the search receives.
struct Case {
    std::string Name;
    int Regions = 0;
    std::vector<BitSet> Neighbours;
};

// Everything measured on one map, filled in by every benchmark of that map. Answer stays 0 until
// some method finishes without being stopped.
struct Row {
    int Regions = 0;
    int Answer = 0;
    bool Proven = true;
    // Keyed by column name ("dsatur", "sat", "portfolio", "cadical"), with one entry per
    // iteration.
    std::map<std::string, std::vector<double>> Seconds;
    // Only the latest iteration's flag is kept; each iteration overwrites it.
    std::map<std::string, bool> Stopped;
};

// Benchmarks hold pointers into this vector, so it must not grow once registration has started.
std::vector<Case> Cases;
// Keyed by name, so two cases with the same name would share one row.
std::map<std::string, Row> Rows;
// Names in the order the cases were added, since Rows itself iterates alphabetically.
std::vector<std::string> Order;

// Read again on every call. Text that atof cannot parse gives 0 seconds.
double Patience() {
    const char* text = std::getenv("FEWEST_PATIENCE");
    return text != nullptr ? std::atof(text) : 60.0;
}

Case FromGenerated(const GeneratedMap& map) {
    return {map.Name, map.Regions, NeighboursOf(map)};
}

// The built-in map is loaded into the global model and its borders are read back out.
void AddBuiltIn() {
    LoadBuiltInMap();
    const ModelBorders borders = BordersOfModel();
    Cases.push_back({"built-in", borders.Count, borders.Neighbours});
}

// Field maps whose region count falls outside 1 to MaxVertexCount are skipped.
void AddFieldMaps() {
    const std::string folder = SharedMapsFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "The field's maps are not at hand: left out\n");
        return;
    }
    for (const SharedMap& shared : SharedMapsUpTo100()) {
        const GeneratedMap map = ReadSharedMap(SharedMapPath(folder, shared));
        if (map.Regions >= 1 && map.Regions <= MaxVertexCount) {
            Cases.push_back(FromGenerated(map));
        }
    }
}

void AddGenerated() {
    // The fixed seed gives the same maps on every run. Each map draws from the same generator, so
    // changing an earlier family changes every map after it.
    std::mt19937 random(20240601);
    for (const int percent : {5, 10, 20, 30, 40, 50}) {
        for (int i = 0; i < 3; ++i) {
            // Densities of 30 % and above use 60 regions and the lower ones 80. For example, 40
            // gives 60 regions bordering with probability 0.4.
            GeneratedMap map = RandomMap(random, percent >= 30 ? 60 : 80, percent / 100.0);
            // The suffix keeps the three maps of a density apart in Rows.
            map.Name += " #" + std::to_string(i + 1);
            Cases.push_back(FromGenerated(map));
        }
    }
    for (int i = 0; i < 3; ++i) {
        GeneratedMap map = PlanarMap(random, 100);
        map.Name += " #" + std::to_string(i + 1);
        Cases.push_back(FromGenerated(map));
    }
    for (const int colours : {4, 6, 8}) {
        GeneratedMap map = PlantedMap(random, 90, colours, 0.5);
        Cases.push_back(FromGenerated(map));
    }
    Cases.push_back(FromGenerated(QueensMap(7, 9)));
    Cases.push_back(FromGenerated(MycielskiMap(4)));
    Cases.push_back(FromGenerated(CrownMap(50)));
}

// Runs find under a watchdog that requests a stop once patience runs out. Seconds taken, and
// whether it was stopped.
template <typename Find> std::pair<double, bool> Guarded(Find find) {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // The predicate covers spurious wakeups and a notify that arrives before the wait starts. A
    // false return means patience ran out while find was still running.
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::duration<double>(Patience()),
                               [&] { return done; })) {
            stop.request_stop();
        }
    });
    const auto start = Clock::now();
    // Returns whether find proved its answer.
    const bool proven = find(stop.get_token());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    {
        // done is set under the mutex, so the watchdog cannot test it and then sleep through the
        // notify.
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    // A method that returns early without a proof also counts as stopped.
    return {seconds, !proven};
}

// The counters show only the last iteration. The first unstopped result gives the row's answer
// that Rival relies on.
void Method(benchmark::State& state, const Case* c, FewestColoursMethod method,
            const std::string& name) {
    Row& row = Rows[c->Name];
    for (auto _ : state) {
        FewestColours result;
        const auto [seconds, stopped] = Guarded([&](std::stop_token stop) {
            result = FindFewestColours(c->Regions, c->Neighbours.data(), stop, {}, method);
            return result.Proven();
        });
        state.SetIterationTime(seconds);
        row.Seconds[name].push_back(seconds);
        row.Stopped[name] = stopped;
        if (!stopped && row.Answer == 0) {
            row.Answer = result.ColourCount;
        }
        state.counters["lower"] = result.LowerBound;
        state.counters["upper"] = result.ColourCount;
        state.counters["proven"] = result.Proven() ? 1 : 0;
    }
}

// The plain encoding: k colours, at least one per region, one clause per border and colour, and
// the regions of a maximum clique fixed to colours 1, 2, ...
std::string PlainCnf(const Case& c, int k) {
    // Region v with colour c becomes variable (v - 1) * k + c. For example, with k = 3, region 2
    // colour 1 is variable 4, and the variables run from 1 to Regions * k.
    const auto var = [k](int v, int colour) { return (v - 1) * k + colour; };
    std::ostringstream clauses;
    int count = 0;
    for (int v = 1; v <= c.Regions; ++v) {
        for (int colour = 1; colour <= k; ++colour) {
            clauses << var(v, colour) << ' ';
        }
        clauses << "0\n";
        ++count;
        // Only neighbours below v are taken, so each border is written once, from its higher end.
        // r &= r - 1 drops the lowest set bit on each pass.
        for (BitSet r = c.Neighbours[v] & BitsUpTo(v - 1); r != 0; r &= r - 1) {
            for (int colour = 1; colour <= k; ++colour) {
                // Forbids both ends of the border from taking this colour.
                clauses << -var(v, colour) << ' ' << -var(LowestOf(r), colour) << " 0\n";
                ++count;
            }
        }
    }
    // Each region of the clique is fixed to a different colour, which removes colour-swapped
    // copies of the same solution. If the clique has more than k regions, only k are fixed, and
    // the border clauses still make the formula unsatisfiable.
    int colour = 0;
    for (BitSet r = MaximumClique(c.Regions, c.Neighbours.data(), BitsUpTo(c.Regions));
         r != 0 && colour < k; r &= r - 1) {
        clauses << var(LowestOf(r), ++colour) << " 0\n";
        ++count;
    }
    std::ostringstream cnf;
    // The header needs the clause count, so the clauses are buffered first and put after it.
    cnf << "p cnf " << c.Regions * k << ' ' << count << '\n' << clauses.str();
    return cnf.str();
}

// Seconds the cadical program takes on the plain encoding for k colours; negative when it was
// stopped after patience.
double RunCadical(const Case& c, int k) {
    // mkstemp fills in the X's in place. Its descriptor is closed and the file is reopened by
    // name. A failure returns -1, which Rival counts as one stopped second.
    char path[] = "/tmp/fewest_colours_XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) {
        return -1;
    }
    close(file);
    std::ofstream(path) << PlainCnf(c, k);
    std::ostringstream command;
    // timeout kills cadical after patience; its output is thrown away, and only the exit status
    // counts.
    command << "timeout " << Patience() << " cadical -q " << path << " > /dev/null 2>&1";
    const auto start = Clock::now();
    const int status = std::system(command.str().c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::remove(path);
    // 10 (satisfiable) and 20 (unsatisfiable) are the exit codes of a decided formula. Anything
    // else, such as timeout's 124 or a missing program, makes the time negative.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code == 10 || code == 20 ? seconds : -seconds;
}

void Rival(benchmark::State& state, const Case* c) {
    Row& row = Rows[c->Name];
    if (row.Answer == 0) {
        state.SkipWithError("no proven answer to ask cadical about");
        return;
    }
    for (auto _ : state) {
        // For an answer of 4, cadical refutes k = 3 and then finds k = 4. An answer of 1 has no k
        // = 0 question, so that part costs 0.
        const double refute = row.Answer > 1 ? RunCadical(*c, row.Answer - 1) : 0.0;
        const double find = RunCadical(*c, row.Answer);
        // Absolute values make stopped parts count for the time they ran.
        const double seconds = std::abs(refute) + std::abs(find);
        state.SetIterationTime(seconds);
        row.Seconds["cadical"].push_back(seconds);
        row.Stopped["cadical"] = refute < 0 || find < 0;
        state.counters["refute_s"] = refute;
        state.counters["find_s"] = find;
    }
}

// With an even count this takes the upper middle value: {1, 2, 3, 4} gives 3. An empty list gives
// 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void PrintTable() {
    const std::vector<std::string> columns = {"dsatur", "sat", "portfolio", "cadical"};
    std::printf("\n%-22s %4s %4s", "map", "n", "k");
    for (const std::string& column : columns) {
        std::printf(" %12s", (column + " ms").c_str());
    }
    std::printf(" %10s\n", "cadical/sat");
    std::map<std::string, double> totals;
    for (const std::string& name : Order) {
        const Row& row = Rows[name];
        // Maps whose benchmarks were all filtered out are left out of the table and its totals.
        if (row.Seconds.empty()) {
            continue;
        }
        std::printf("%-22s %4d %4d", name.c_str(), row.Regions, row.Answer);
        for (const std::string& column : columns) {
            const auto found = row.Seconds.find(column);
            if (found == row.Seconds.end()) {
                std::printf(" %12s", "-");
                continue;
            }
            const double median = Median(found->second);
            totals[column] += median;
            // ">" marks a column whose latest run was stopped; its time is still added to the
            // total.
            std::printf(" %11.2f%s", 1000 * median, row.Stopped.at(column) ? ">" : " ");
        }
        const auto sat = row.Seconds.find("sat");
        const auto rival = row.Seconds.find("cadical");
        if (sat != row.Seconds.end() && rival != row.Seconds.end()) {
            // Above 1 means cadical took longer than the sat method on this map.
            std::printf(" %10.1f", Median(rival->second) / Median(sat->second));
        }
        std::printf("\n");
    }
    std::printf("%-22s %4s %4s", "all", "", "");
    for (const std::string& column : columns) {
        std::printf(" %11.2f ", 1000 * totals[column]);
    }
    // Guards against dividing by zero when the sat column never ran.
    if (totals["sat"] > 0) {
        std::printf(" %10.1f", totals["cadical"] / totals["sat"]);
    }
    std::printf("\n(> : stopped after %.0f s, counted as that)\n", Patience());
}

} // namespace

int main(int argc, char** argv) {
    AddBuiltIn();
    AddFieldMaps();
    AddGenerated();
    for (const Case& c : Cases) {
        Order.push_back(c.Name);
        Rows[c.Name].Regions = c.Regions;
        for (const auto& [method, name] :
             {std::pair{FewestColoursMethod::Dsatur, std::string("dsatur")},
              std::pair{FewestColoursMethod::Sat, std::string("sat")},
              std::pair{FewestColoursMethod::Portfolio, std::string("portfolio")}}) {
            // Each case's methods are registered before its cadical run, and benchmarks run in the
            // order they were registered, so Rival finds the answer already set.
            benchmark::RegisterBenchmark(("Fewest/" + name + "/" + c.Name).c_str(), Method, &c,
                                         method, name)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        // A single iteration, since each one may take up to twice the patience.
        benchmark::RegisterBenchmark(("Fewest/cadical/" + c.Name).c_str(), Rival, &c)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
