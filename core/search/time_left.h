#pragma once

#include "search_size.h"

#include <deque>
#include <optional>
#include <string>

// How long a run has left: the calls its size estimate leaves to make, at the rate they are
// being made. Fed a few times a second. While the estimate is unsure it gives a range, as wide
// as the estimate's error; once the range has narrowed, a single figure.
struct Left {
    double Seconds;
    double Low;
    double High;
    // Narrow enough to be said as one figure.
    bool Stable;
};

class TimeLeft {
public:
    // seconds: since any fixed moment of the run; calls: made by then; size: the latest
    // estimate of the calls the run makes in all, if there is one yet.
    void Add(double seconds, double calls, const std::optional<SearchSize>& size);
    // Nothing in the first seconds, before the rate is known, nor while the range is too wide
    // to say anything.
    std::optional<Left> Shown() const { return shown_; }

private:
    struct Timed {
        double Seconds;
        double Calls;
    };
    // Calls made, oldest first, over the last seconds.
    std::deque<Timed> calls_;
    std::optional<Left> shown_;
    bool stable_ = false;
};

// What the window says of it: "осталось около 3 ч", "осталось от 20 с до 2 мин".
std::string TimeLeftText(const Left& left);
// What it says of a single figure: "осталось около 3 ч", "осталось больше года".
std::string TimeLeftText(double seconds);
