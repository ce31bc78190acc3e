#pragma once

#include "layout_types.h"

#include <stop_token>

namespace layout {

// A drawing without crossings spread out where it is crowded, still without crossings:
// Bertault's PrEd, forces of Fruchterman and Reingold between regions and from lines, each
// region moved each time less than a third of the way to any line or region it could meet, so
// that none passes through another or a line. Where nothing is crowded little moves. The
// result is scaled to lines of about one length. A stop asked for ends the spreading where it is.
Positions Uncrowded(const Positions& at, const std::vector<Line>& lines,
                    const std::stop_token& stop = {});

} // namespace layout
