// The time left, from replayed runs with the calls as the clock, and the words it is said in.
#include "size_replay.h"

#include "core/model/built_in_map.h"
#include "core/model/map_model.h"
#include "core/search/time_left.h"
#include "core/testing/test_maps.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;
constexpr double Day = 24 * Hour;
constexpr double Year = 365 * Day;

struct KnownMap {
    const char* Name;
    void (*Load)();
};

void PrintTo(const KnownMap& map, std::ostream* out) {
    *out << map.Name;
}

void UseBothWays(int n, const std::vector<std::pair<int, int>>& borders) {
    std::vector<std::pair<int, int>> entries;
    for (const auto& [a, b] : borders) {
        entries.push_back({a, b});
        entries.push_back({b, a});
    }
    UseMap(n, entries);
}

class TimeLeftOnReplayedRuns : public testing::TestWithParam<KnownMap> {};

// Each run replayed as lasting Total seconds, the window asking five times a second: nothing
// in the first second, then from a tenth of the run on a figure within twice the time truly
// left, and from three tenths on within one and a half times, while a second or more is left.
TEST_P(TimeLeftOnReplayedRuns, IsNearTheTimeTheRunStillTakes) {
    constexpr double Total = 200;
    GetParam().Load();
    const SizeReplay replay = ReplaySize();
    const double rate = replay.Calls / Total;
    TimeLeft timeLeft;
    size_t next = 0;
    std::optional<SearchSize> size;
    for (double seconds = 0; seconds < Total; seconds += 0.2) {
        const double calls = seconds * rate;
        for (; next < replay.Samples.size() && replay.Samples[next].Calls <= calls; ++next) {
            size = replay.Samples[next].Size;
        }
        timeLeft.Add(seconds, calls, size);
        const std::optional<Left> shown = timeLeft.Shown();
        const double share = seconds / Total;
        const double left = Total - seconds;
        SCOPED_TRACE(testing::Message() << "at " << seconds << " s");
        if (seconds < 1) {
            EXPECT_FALSE(shown.has_value());
        } else if (share >= 0.1 && left >= 1) {
            ASSERT_TRUE(shown.has_value());
            const double ratio = std::max(shown->Seconds / left, left / shown->Seconds);
            EXPECT_LE(ratio, share < 0.3 ? 2.0 : 1.5) << TimeLeftText(*shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, TimeLeftOnReplayedRuns,
    testing::Values(
        // The map the program starts with, plus regions without borders: its branches of four
        // and of five colours differ in size by far more than the free regions' share.
        KnownMap{"BuiltInPlus5Free", [] { UseBuiltInMapWithFree(5); }},
        // Regions 3..24 take colour 1 or 2 freely.
        KnownMap{"SingleBorder", [] { UseSingleBorderMap(24); }},
        // A triangle first, then 15 regions free among its three colours.
        KnownMap{"Triangle",
                 [] {
                     UseBothWays(18, {{1, 2}, {2, 3}, {1, 3}});
                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A run of a million calls a second whose size is known to the given error.
std::optional<Left> ShownAt(double seconds, double size, double error) {
    TimeLeft timeLeft;
    for (double t = 0; t <= seconds + 1e-9; t += 0.2) {
        timeLeft.Add(t, 1e6 * t, SearchSize{size, error});
    }
    return timeLeft.Shown();
}

TEST(TimeLeft, SaysNothingBeforeTheRateIsKnown) {
    EXPECT_FALSE(ShownAt(1.0, 1e8, 0).has_value());
    EXPECT_TRUE(ShownAt(2.0, 1e8, 0).has_value());
}

TEST(TimeLeft, SaysNothingWithoutAnEstimate) {
    TimeLeft timeLeft;
    for (double t = 0; t <= 5; t += 0.2) {
        timeLeft.Add(t, 1e6 * t, std::nullopt);
    }
    EXPECT_FALSE(timeLeft.Shown().has_value());
}

TEST(TimeLeft, IsTheCallsLeftAtTheirRate) {
    // 98e6 calls left at a million a second.
    const std::optional<Left> shown = ShownAt(2.0, 1e8, 0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->Stable);
    EXPECT_NEAR(shown->Seconds, 98, 1e-6);
    EXPECT_EQ(TimeLeftText(*shown), "осталось около 2 мин");
}

TEST(TimeLeft, GivesARangeWhileUnsure) {
    // An error of a fifth of what is left: two errors either way on a log scale.
    const std::optional<Left> shown = ShownAt(2.0, 1e8, 0.2 * 98e6);
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->Stable);
    EXPECT_NEAR(shown->Low, 98 * std::exp(-0.4), 1e-6);
    EXPECT_NEAR(shown->High, 98 * std::exp(0.4), 1e-6);
    EXPECT_EQ(TimeLeftText(*shown), "осталось от 1 до 2 мин");
}

TEST(TimeLeft, SaysNothingOfARangeTooWideToRead) {
    EXPECT_FALSE(ShownAt(2.0, 1e8, 98e6).has_value());
}

TEST(TimeLeft, StaysOneFigureUntilTheRangeWidensWell) {
    TimeLeft timeLeft;
    const auto add = [&](double t, double error) {
        timeLeft.Add(t, 1e6 * t, SearchSize{1e9, error});
        return timeLeft.Shown();
    };
    for (double t = 0; t < 2; t += 0.2) {
        add(t, 0);
    }
    // Left about 998e6: a range of 1.5 between its ends is still one figure once one has
    // been said, and so is one of 2.4; one of 2.6 is a range again.
    ASSERT_TRUE(add(2.0, 0)->Stable);
    EXPECT_TRUE(add(2.2, 998e6 * std::log(2.0) / 4)->Stable);
    EXPECT_TRUE(add(2.4, 998e6 * std::log(2.4) / 4)->Stable);
    EXPECT_FALSE(add(2.6, 998e6 * std::log(2.6) / 4)->Stable);
    // And a range must narrow to 1.5 to be one figure again.
    EXPECT_FALSE(add(2.8, 998e6 * std::log(1.6) / 4)->Stable);
    EXPECT_TRUE(add(3.0, 998e6 * std::log(1.4) / 4)->Stable);
}

TEST(TimeLeft, ARunThatMakesNoCallsSaysNothing) {
    TimeLeft timeLeft;
    for (double t = 0; t <= 5; t += 0.2) {
        timeLeft.Add(t, 1e6, SearchSize{1e8, 0});
    }
    EXPECT_FALSE(timeLeft.Shown().has_value());
}

TEST(TimeLeftText, RoundsToTheUnitThatFits) {
    const struct {
        double Seconds;
        const char* Text;
    } cases[] = {
        {0, "осталось меньше секунды"},
        {0.4, "осталось меньше секунды"},
        {1, "осталось около 1 с"},
        {7.4, "осталось около 7 с"},
        {37, "осталось около 35 с"},
        {58, "осталось около 1 мин"},
        {90, "осталось около 2 мин"},
        {59 * Minute, "осталось около 59 мин"},
        {59.7 * Minute, "осталось около 1 ч"},
        {3 * Hour, "осталось около 3 ч"},
        {47 * Hour, "осталось около 47 ч"},
        {3 * Day, "осталось около 3 дн."},
        {100 * Day, "осталось около 3 мес."},
        {360 * Day, "осталось около года"},
        {Year, "осталось больше года"},
        {std::numeric_limits<double>::max(), "осталось больше года"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeLeftText(c.Seconds), c.Text) << c.Seconds;
        EXPECT_EQ(TimeLeftText(Left{c.Seconds, c.Seconds, c.Seconds, true}), c.Text) << c.Seconds;
    }
}

TEST(TimeLeftText, SaysARangeWithEachEndInItsUnit) {
    const struct {
        double Low;
        double High;
        const char* Text;
    } cases[] = {
        {20, 120, "осталось от 20 с до 2 мин"},
        {2 * Minute, 5 * Minute, "осталось от 2 до 5 мин"},
        {40 * Minute, 3 * Hour, "осталось от 40 мин до 3 ч"},
        {20 * Hour, 4 * Day, "осталось от 20 ч до 4 дн."},
        {130, 140, "осталось около 2 мин"},
        {0.2, 4, "осталось меньше 4 с"},
        {0.1, 0.3, "осталось меньше секунды"},
        {100 * Day, 2 * Year, "осталось больше 3 мес."},
        {2 * Year, 3 * Year, "осталось больше года"},
    };
    for (const auto& c : cases) {
        const double middle = std::sqrt(c.Low * c.High);
        EXPECT_EQ(TimeLeftText(Left{middle, c.Low, c.High, false}), c.Text)
            << c.Low << " to " << c.High;
    }
}

} // namespace
