#include "window_monkey.h"

#include "ui/testing/test_settings.h"

#include <QString>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
// Fewer or shorter sequences than these may by chance have too few runs that end at once.
constexpr int SequencesForShare = 10;
constexpr int EventsForShare = 100;

// Of a shard's sequences, the ones whose results the literal search checked at least once.
struct Share {
    int Sequences = 0;
    int CheckedByReference = 0;
    bool Failed = false;
};

// Runs the sequences and reports each that breaks a rule with its seed and steps.
Share RunSequences(const std::vector<std::uint64_t>& seeds, int events, bool trace) {
    int failures = 0;
    std::uint64_t steps = 0;
    int runs = 0;
    int longRuns = 0;
    ResultChecks checks;
    int referenceSequences = 0;
    for (const std::uint64_t seed : seeds) {
        // Names the sequence a crash happened in.
        std::printf("sequence with seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const MonkeyOutcome outcome = RunMonkey(seed, events, trace);
        steps += outcome.Steps.size();
        runs += outcome.Runs;
        longRuns += outcome.LongRuns;
        checks.CompletedByReference += outcome.Checks.CompletedByReference;
        checks.CompletedFromFirstReport += outcome.Checks.CompletedFromFirstReport;
        checks.CompletedByProperties += outcome.Checks.CompletedByProperties;
        checks.StoppedByProperties += outcome.Checks.StoppedByProperties;
        referenceSequences += outcome.Checks.CompletedByReference > 0;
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
    std::printf("results checked: completed runs %d against the literal search (in %d "
                "sequences), %d against the last report found from its first, %d by properties "
                "alone; stopped runs %d by properties\n",
                checks.CompletedByReference, referenceSequences, checks.CompletedFromFirstReport,
                checks.CompletedByProperties, checks.StoppedByProperties);
    testing::Test::RecordProperty("sequences", static_cast<int>(seeds.size()));
    testing::Test::RecordProperty("steps", static_cast<int>(steps));
    testing::Test::RecordProperty("runs", runs);
    testing::Test::RecordProperty("long_runs", longRuns);
    testing::Test::RecordProperty("completed_by_reference", checks.CompletedByReference);
    testing::Test::RecordProperty("completed_from_first_report", checks.CompletedFromFirstReport);
    testing::Test::RecordProperty("completed_by_properties", checks.CompletedByProperties);
    testing::Test::RecordProperty("stopped_by_properties", checks.StoppedByProperties);
    return {static_cast<int>(seeds.size()), referenceSequences, failures > 0};
}

int Events() {
    return static_cast<int>(Setting("MONKEY_EVENTS", MONKEY_DEFAULT_EVENTS));
}

class WindowMonkey : public testing::TestWithParam<int> {};

TEST_P(WindowMonkey, KeepsTheWindowsRules) {
    if (qEnvironmentVariableIsSet("MONKEY_SEED")) {
        if (GetParam() != 0) {
            GTEST_SKIP() << "replaying one sequence";
        }
        RunSequences({Setting("MONKEY_SEED", 0)}, Events(), true);
        return;
    }
    const std::uint64_t first = Setting("MONKEY_FIRST_SEED", 1);
    const std::uint64_t count = Setting("MONKEY_SEQUENCES", MONKEY_DEFAULT_SEQUENCES);
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t i = GetParam(); i < count; i += Shards) {
        seeds.push_back(first + i);
    }
    const int events = Events();
    const Share share = RunSequences(seeds, events, qEnvironmentVariableIsSet("MONKEY_TRACE"));
    // Most sequences have runs small enough for the literal search's budget; without them, no
    // result would be checked against the literal search itself.
    if (!share.Failed && share.Sequences >= SequencesForShare && events >= EventsForShare) {
        EXPECT_GE(2 * share.CheckedByReference, share.Sequences)
            << "the literal search checked results in only " << share.CheckedByReference << " of "
            << share.Sequences << " sequences";
    }
}

// Sequences of 200 steps that found bugs, kept whatever range of seeds the others cover. With
// the fix for an access key pressing a disabled Ok undone, seeds 1 and 11 crash on a run over
// a model sized for another count and seed 10 starts a run from a disabled Ok; with the fix
// for the run's buttons in a narrow window undone, seeds 11 and 19 find "Стоп" cut off by its
// panel (seed 2, which found it first, no longer does).
TEST(WindowMonkeyRegression, SequencesThatFoundBugs) {
    if (qEnvironmentVariableIsSet("MONKEY_SEED")) {
        GTEST_SKIP() << "replaying one sequence";
    }
    RunSequences({1, 10, 11, 2, 19}, 200, qEnvironmentVariableIsSet("MONKEY_TRACE"));
}

INSTANTIATE_TEST_SUITE_P(Shard, WindowMonkey, testing::Range(0, Shards));

} // namespace
