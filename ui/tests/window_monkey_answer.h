#pragma once

// The literal recursive search's answers for the monkey's checks of a run's result, on the model
// the run started on and within a budget of calls. Each works on a copy of the model and the
// search's globals and puts back what it found, so the window's state is untouched.

#include <cstdint>
#include <optional>
#include <vector>

using Matrix = std::vector<std::vector<int>>;

// A complete colouring as the search reports it.
struct Colouring {
    int ColourCount = 0;
    std::vector<int> Colours; // [1..N]; entry 0 unused
};

// The literal search's last report on n regions with these borders; none when the search takes
// more than `calls` calls.
std::optional<Colouring> ReferenceLastReport(int n, const Matrix& adjacency, std::uint64_t calls);

// The literal search's first report on n regions with these borders, which it reaches without
// going back; none when that takes more than `calls` calls.
std::optional<Colouring> ReferenceFirstReport(int n, const Matrix& adjacency, std::uint64_t calls);
