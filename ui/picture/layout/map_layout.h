#pragma once

#include "layout_types.h"

namespace layout {

// Where each region of a map is drawn, in units of about one line's length: the same map gives
// the same positions. A planar map is drawn without crossing lines: from its planar drawing, as
// far towards Graphviz's stress layout as stays free of crossings, first with the outline held,
// then with it free. Any other map gets the stress layout itself; a map with no lines, its
// regions in rows. The positions are turned so that the drawing is widest across and centred.
Positions LayOutMap(int regions, const std::vector<Line>& lines);

} // namespace layout
