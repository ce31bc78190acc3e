#include "line_crossings.h"

namespace layout {

namespace {

// Which side of the line from a to b the point c lies: 1 left, -1 right, 0 on it.
int Side(const Point& a, const Point& b, const Point& c) {
    const double cross = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

bool Cross(const Point& a, const Point& b, const Point& c, const Point& d) {
    return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

} // namespace

int CountCrossings(const Positions& at, const std::vector<Line>& lines) {
    int crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& m = lines[j];
            if (l.A == m.A || l.A == m.B || l.B == m.A || l.B == m.B) {
                continue;
            }
            crossings += Cross(at[l.A], at[l.B], at[m.A], at[m.B]);
        }
    }
    return crossings;
}

} // namespace layout
