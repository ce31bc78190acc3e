#include "time_left.h"

#include <algorithm>
#include <cmath>

namespace {

// The rate is taken over the last few seconds, and nothing is said until it spans this long:
// with the time before the progress shows, about two seconds into a run.
constexpr double RateSeconds = 5.0;
constexpr double FewestSeconds = 1.5;
// The range spans this many standard errors either way, on a log scale so that it stays above
// zero and widens upwards, as the estimates of a search's size tend to err.
constexpr double RangeErrors = 2.0;
// A range narrower than this ratio of its ends is said as one figure; once said so, it stays
// one figure until the range is wider than the second ratio.
constexpr double StableWidth = 1.5;
constexpr double UnstableWidth = 2.5;
// A range wider than this says nothing worth reading.
constexpr double WidestShown = 30.0;

constexpr double Minute = 60.0;
constexpr double Hour = 60 * Minute;
constexpr double Day = 24 * Hour;
constexpr double Month = 30 * Day;
constexpr double Year = 365 * Day;

// A span as a count and its unit, rounded to the unit that fits; empty for a year or more.
struct Figure {
    long Count;
    const char* Unit;
};

std::optional<Figure> FigureOf(double seconds) {
    if (seconds >= Year) {
        return std::nullopt;
    }
    if (const long whole = std::lround(seconds); whole < 10) {
        return Figure{whole, "с"};
    }
    if (const long fives = 5 * std::lround(seconds / 5); fives < 60) {
        return Figure{fives, "с"};
    }
    if (const long minutes = std::lround(seconds / Minute); minutes < 60) {
        return Figure{minutes, "мин"};
    }
    if (const long hours = std::lround(seconds / Hour); hours < 48) {
        return Figure{hours, "ч"};
    }
    if (const long days = std::lround(seconds / Day); days < 60) {
        return Figure{days, "дн."};
    }
    return Figure{std::lround(seconds / Month), "мес."};
}

std::string Said(const Figure& figure) {
    return std::to_string(figure.Count) + " " + figure.Unit;
}

} // namespace

std::string TimeLeftText(double seconds) {
    const std::optional<Figure> figure = FigureOf(seconds);
    if (!figure) {
        return "осталось больше года";
    }
    if (figure->Count == 0) {
        return "осталось меньше секунды";
    }
    if (figure->Count >= 12 && std::string(figure->Unit) == "мес.") {
        return "осталось около года";
    }
    return "осталось около " + Said(*figure);
}

void TimeLeft::Add(double seconds, double calls, const std::optional<SearchSize>& size) {
    calls_.push_back({seconds, calls});
    while (calls_.size() > 2 && seconds - calls_[1].Seconds >= RateSeconds) {
        calls_.pop_front();
    }
    const Timed& first = calls_.front();
    if (seconds - first.Seconds < FewestSeconds || !size) {
        return;
    }
    const double rate = (calls - first.Calls) / (seconds - first.Seconds);
    if (rate <= 0) {
        return;
    }
    const double left = std::max(0.0, size->Calls - calls);
    // The error is that of the whole size, all of it in what is left.
    const double relative = left > 0 ? size->Error / left : 0.0;
    const double width = std::exp(2 * RangeErrors * std::min(relative, 50.0));
    stable_ = width <= (stable_ ? UnstableWidth : StableWidth);
    if (!stable_ && width > WidestShown) {
        shown_.reset();
        return;
    }
    const double middle = left / rate;
    const double half = std::sqrt(width);
    shown_ = Left{middle, middle / half, middle * half, stable_};
}

std::string TimeLeftText(const Left& left) {
    if (left.Stable) {
        return TimeLeftText(left.Seconds);
    }
    const std::optional<Figure> low = FigureOf(left.Low);
    const std::optional<Figure> high = FigureOf(left.High);
    if (!low) {
        return "осталось больше года";
    }
    if (!high) {
        return "осталось больше " + Said(*low);
    }
    if (high->Count == 0) {
        return "осталось меньше секунды";
    }
    if (low->Count == 0) {
        return "осталось меньше " + Said(*high);
    }
    if (std::string(low->Unit) == high->Unit) {
        if (low->Count == high->Count) {
            return "осталось около " + Said(*low);
        }
        return "осталось от " + std::to_string(low->Count) + " до " + Said(*high);
    }
    return "осталось от " + Said(*low) + " до " + Said(*high);
}
