/*
 * Times colouring a saved map at three depths: in process, parsing the text, loading it and
 * finding the final colouring; through ColourInBatch, reading a file; and by spawning the program
 * with --colour. The map text and its temporary file are each made once, on first use, as
 * function-local statics. main removes the file after the benchmarks have run.
 */
#include "core/files/dimacs_format.h"
#include "core/files/map_text.h"
#include "core/model/map_model.h"
#include "core/search/final_result.h"
#include "ui/cli/batch_colour.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// `map-colouring --colour FILE` on a 100-region map: reading the text and the direct final
// result, the batch colouring with its file and output, and the whole process.

extern char** environ;

namespace {

// A seeded random map of 100 regions, each pair bordering with probability 0.1, written as a
// save would write it.
const std::string& MapText() {
    static const std::string text = [] {
        std::mt19937 random(100);
        std::bernoulli_distribution border(0.1);
        // The region count is MaxVertexCount.
        FileMap map{MaxVertexCount, {}};
        for (int a = 1; a <= MaxVertexCount; ++a) {
            // Each pair is drawn once, with b above a.
            for (int b = a + 1; b <= MaxVertexCount; ++b) {
                if (border(random)) {
                    map.Borders.push_back({a, b});
                }
            }
        }
        return WriteDimacs(map, {"benchmark map"});
    }();
    return text;
}

const std::string& MapPath() {
    static const std::string path = [] {
        // The process id in the name keeps runs that happen at the same time from sharing a file.
        const std::string name = "/tmp/map_file_bench_" + std::to_string(getpid()) + ".col";
        std::ofstream(name, std::ios::binary) << MapText();
        return name;
    }();
    return path;
}

void ReadAndColour(benchmark::State& state) {
    for (auto _ : state) {
        const MapReadResult read = ReadMapText(MapText());
        LoadMap(read.Map);
        FinalColouring result;
        benchmark::DoNotOptimize(FindFinalColouring(result));
    }
}
BENCHMARK(ReadAndColour)->Unit(benchmark::kMillisecond);

void ColourInBatchFromFile(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(ColourInBatch(MapPath(), out, err));
    }
}
BENCHMARK(ColourInBatchFromFile)->Unit(benchmark::kMillisecond);

void WholeProcess(benchmark::State& state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null; its error output is not redirected.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string path = MapPath();
    for (auto _ : state) {
        // PROGRAM comes from the build. posix_spawn takes it as a path and does not search PATH.
        // The arguments are writable copies because argv is char*.
        char program[] = PROGRAM;
        char option[] = "--colour";
        std::string file = path;
        char* argv[] = {program, option, file.data(), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A non-zero exit or a death by signal ends the benchmark with an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}
// Real time, since the work happens in the child and the parent's CPU time would miss it.
BENCHMARK(WholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Calling MapPath here creates the file even if no benchmark used it, and it is removed
    // straight away.
    std::remove(MapPath().c_str());
    return 0;
}
