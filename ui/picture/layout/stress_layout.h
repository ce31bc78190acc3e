#pragma once

#include "layout_types.h"

#include <optional>

namespace layout {

// Graphviz's neato: stress majorisation, lines of one length apart. From the given start, in
// which the pinned regions stay where they are, or from neato's own deterministic start. The
// result is in the start's units, or in inches without one; empty if neato failed. Layouts asked
// for on several threads take their turns.
Positions StressLayout(int regions, const std::vector<Line>& lines,
                       const std::optional<Positions>& start = std::nullopt,
                       const std::vector<bool>& pinned = {});

} // namespace layout
