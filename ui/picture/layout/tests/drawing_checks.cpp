// Drawings checked by arithmetic of their own, not the layout's.
#include "drawing_checks.h"

#include <algorithm>
#include <cmath>

namespace layout {

int SolvedCrossings(const Positions& at, const std::vector<Line>& lines) {
    int crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& l = lines[i];
            const Line& m = lines[j];
            if (l.A == m.A || l.A == m.B || l.B == m.A || l.B == m.B) {
                continue;
            }
            const Point p = at[l.A];
            const Point r{at[l.B].X - p.X, at[l.B].Y - p.Y};
            const Point q = at[m.A];
            const Point s{at[m.B].X - q.X, at[m.B].Y - q.Y};
            const double denominator = r.X * s.Y - r.Y * s.X;
            if (denominator == 0) {
                continue;
            }
            const double t = ((q.X - p.X) * s.Y - (q.Y - p.Y) * s.X) / denominator;
            const double u = ((q.X - p.X) * r.Y - (q.Y - p.Y) * r.X) / denominator;
            crossings += t > 0 && t < 1 && u > 0 && u < 1;
        }
    }
    return crossings;
}

double MedianLineLength(const Positions& at, const std::vector<Line>& lines) {
    std::vector<double> lengths;
    for (const Line& line : lines) {
        lengths.push_back(std::hypot(at[line.A].X - at[line.B].X, at[line.A].Y - at[line.B].Y));
    }
    std::sort(lengths.begin(), lengths.end());
    return lengths.empty() ? 1.0 : lengths[lengths.size() / 2];
}

} // namespace layout
