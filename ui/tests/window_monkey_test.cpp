#include "window_monkey.h"

#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

// Seeded random input on the whole window. The sequences are shared out over a few tests that
// ctest runs side by side. Settings from the environment:
//   MONKEY_SEQUENCES, MONKEY_EVENTS  how many sequences in all, and events in each;
//   MONKEY_FIRST_SEED                 the seed of the first sequence, the others following it;
//   MONKEY_SEED                       replays just that sequence, printing each step;
//   MONKEY_TRACE                      prints each step of every sequence.

namespace {

constexpr int Shards = 4;
// Failures reported before a shard gives up, so that one broken rule does not flood the log.
constexpr int MostFailures = 3;

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

class WindowMonkey : public testing::TestWithParam<int> {};

TEST_P(WindowMonkey, KeepsTheWindowsRules) {
    const int events = static_cast<int>(Setting("MONKEY_EVENTS", MONKEY_DEFAULT_EVENTS));
    std::vector<std::uint64_t> seeds;
    const bool replay = qEnvironmentVariableIsSet("MONKEY_SEED");
    if (replay) {
        if (GetParam() != 0) {
            GTEST_SKIP() << "replaying one sequence";
        }
        seeds.push_back(Setting("MONKEY_SEED", 0));
    } else {
        const std::uint64_t first = Setting("MONKEY_FIRST_SEED", 1);
        const std::uint64_t count = Setting("MONKEY_SEQUENCES", MONKEY_DEFAULT_SEQUENCES);
        for (std::uint64_t i = GetParam(); i < count; i += Shards) {
            seeds.push_back(first + i);
        }
    }
    const bool trace = replay || qEnvironmentVariableIsSet("MONKEY_TRACE");

    int failures = 0;
    std::uint64_t steps = 0;
    int runs = 0;
    int longRuns = 0;
    for (const std::uint64_t seed : seeds) {
        // Names the sequence a crash happened in.
        std::printf("sequence with seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const MonkeyOutcome outcome = RunMonkey(seed, events, trace);
        steps += outcome.Steps.size();
        runs += outcome.Runs;
        longRuns += outcome.LongRuns;
        if (!outcome.Failure.empty()) {
            std::string list;
            for (std::size_t i = 0; i < outcome.Steps.size(); ++i) {
                list += std::to_string(i + 1) + " " + outcome.Steps[i] + "\n";
            }
            ADD_FAILURE() << "seed " << seed << ": " << outcome.Failure << " after step "
                          << outcome.FailedAt << ".\nReplay with MONKEY_SEED=" << seed
                          << " MONKEY_EVENTS=" << events << ". Steps:\n"
                          << list;
            if (++failures == MostFailures) {
                break;
            }
        }
    }
    std::printf("%zu sequences, %llu steps, %d runs, %d of them long\n", seeds.size(),
                static_cast<unsigned long long>(steps), runs, longRuns);
    RecordProperty("sequences", static_cast<int>(seeds.size()));
    RecordProperty("steps", static_cast<int>(steps));
    RecordProperty("runs", runs);
    RecordProperty("long_runs", longRuns);
}

INSTANTIATE_TEST_SUITE_P(Shard, WindowMonkey, testing::Range(0, Shards));

} // namespace
