// Paints maps as countries, and the palette's swatches, to PNG files to look at.
//
// QT_QPA_PLATFORM=offscreen country_shots DIRECTORY

#include "ui/picture/layout/country_shapes.h"
#include "ui/picture/layout/plane_geometry.h"
#include "ui/picture/layout/tests/planar_maps.h"
#include "ui/picture/palette.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// Fixed colours for the sea behind the countries, the borders between them and the coasts round
// them.
const QColor SeaColour(214, 232, 242);
const QColor BorderColour(70, 70, 70);
const QColor CoastColour(40, 80, 120);

// Scales and shifts each point of the ring into image pixels, then closes the path so that the
// last point joins the first.
QPainterPath PathOf(const layout::Ring& ring, double scale, QPointF shift) {
    QPainterPath path;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF p(ring[i].X * scale + shift.x(), ring[i].Y * scale + shift.y());
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    return path;
}

// colours[v] for region v (from 0), 0 for none; lines drawn over the countries if given.
void Paint(const layout::PlanarMap& map, const layout::CountryMap& countries,
           const std::vector<int>& colours, const QString& file, bool showLines) {
    constexpr int Width = 1400;
    constexpr int Height = 800;
    constexpr double Margin = 20;
    layout::Bounds box;
    for (const layout::Ring& coast : countries.Coasts) {
        for (const layout::Point& p : coast) {
            box.Add(p);
        }
    }
    // The box of all coasts is fitted inside a 20-pixel margin at one scale for both axes. A box
    // of 34 by 17 units gives min(1360/34, 760/17) = min(40, 44.7) = 40 pixels per unit.
    const double scale =
        std::min((Width - 2 * Margin) / box.Width(), (Height - 2 * Margin) / box.Height());
    // The shift puts the middle of the box at the middle of the image.
    const QPointF shift(Width / 2.0 - scale * box.Middle().X,
                        Height / 2.0 - scale * box.Middle().Y);
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(SeaColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Countries are filled first and with no pen, so the borders drawn afterwards lie over every
    // fill.
    for (std::size_t v = 0; v < countries.Countries.size(); ++v) {
        const layout::Country& c = countries.Countries[v];
        QPainterPath path = PathOf(c.Outline, scale, shift);
        for (const layout::Ring& e : c.Enclaves) {
            path.addPath(PathOf(e, scale, shift));
        }
        // Odd-even filling leaves each enclave ring as a hole in its country's fill.
        path.setFillRule(Qt::OddEvenFill);
        const ColourPaint paint = PaintOfColour(colours[v]);
        painter.setPen(Qt::NoPen);
        // A region without a colour number (0 or less) is filled white.
        painter.setBrush(paint.Fill.isValid() ? paint.Fill : QColor(Qt::white));
        painter.drawPath(path);
        // Colours past the palette's size come round with Mark 1 or more. Every such mark gets the
        // same light hatching here, not the pattern MarkBrush gives that mark.
        if (paint.Mark > 0) {
            painter.setBrush(QBrush(QColor(0, 0, 0, 60), Qt::BDiagPattern));
            painter.drawPath(path);
        }
    }
    painter.setBrush(Qt::NoBrush);
    // Each country's outline is drawn with a thin pen, and the coasts are drawn after them with a
    // thicker pen, so the coasts lie on top.
    painter.setPen(QPen(BorderColour, 1.0));
    for (const layout::Country& c : countries.Countries) {
        painter.drawPath(PathOf(c.Outline, scale, shift));
    }
    painter.setPen(QPen(CoastColour, 1.8));
    for (const layout::Ring& coast : countries.Coasts) {
        painter.drawPath(PathOf(coast, scale, shift));
    }
    const auto at = [&](int v) {
        return QPointF(countries.At[v].X * scale + shift.x(),
                       countries.At[v].Y * scale + shift.y());
    };
    // When asked, each line of the map is drawn as a dashed, half-transparent red segment between
    // the points where its two regions are numbered, so lines can be compared with borders.
    if (showLines) {
        painter.setPen(QPen(QColor(200, 0, 0, 140), 1.0, Qt::DashLine));
        for (const layout::Line& line : map.Lines) {
            painter.drawLine(at(line.A), at(line.B));
        }
    }
    QFont font("DejaVu Sans");
    // The number's pixel size follows the scale but is kept within 8 to 16: 40 pixels per unit
    // gives 11.
    font.setPixelSize(std::clamp(static_cast<int>(scale * 0.28), 8, 16));
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int v = 0; v < map.Regions; ++v) {
        // Each number is centred in a 40 by 20 box on its region's point. Numbers are shown from
        // 1, although regions count from 0.
        painter.drawText(QRectF(at(v) - QPointF(20, 10), QSizeF(40, 20)), Qt::AlignCenter,
                         QString::number(v + 1));
    }
    painter.end();
    image.save(file);
    std::printf("%s: %s\n", qPrintable(file), map.Name.c_str());
}

// Colours the regions in index order, giving each the least number above 0 that no neighbour has
// yet. Uncoloured neighbours hold 0, which never blocks a colour. Neighbours coloured 1, 2 and 4
// give 3.
std::vector<int> Greedy(const layout::PlanarMap& map) {
    // The sets drop any line given twice.
    std::vector<std::set<int>> next(map.Regions);
    for (const layout::Line& line : map.Lines) {
        next[line.A].insert(line.B);
        next[line.B].insert(line.A);
    }
    std::vector<int> colour(map.Regions, 0);
    for (int v = 0; v < map.Regions; ++v) {
        std::set<int> used;
        for (const int u : next[v]) {
            used.insert(colour[u]);
        }
        int c = 1;
        while (used.count(c) > 0) {
            ++c;
        }
        colour[v] = c;
    }
    return colour;
}

void Shot(const layout::PlanarMap& map, const std::vector<int>& colours, const QString& file,
          bool showLines = false) {
    // When the lines give no countries, only a message is printed and no file is written.
    const std::optional<layout::CountryMap> countries =
        layout::DrawCountries(map.Regions, map.Lines);
    if (!countries) {
        std::printf("%s: no countries for %s\n", qPrintable(file), map.Name.c_str());
        return;
    }
    Paint(map, *countries, colours, file, showLines);
}

void Swatches(const QString& file) {
    constexpr int Cell = 64;
    constexpr int PerRow = 12;
    constexpr int Count = 24;
    // Rows are rounded up: 24 swatches at 12 a row make 2 rows, an image of 788 by 148 pixels with
    // a 10-pixel border.
    QImage image(PerRow * Cell + 20, ((Count + PerRow - 1) / PerRow) * Cell + 20,
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    painter.setFont(font);
    for (int c = 1; c <= Count; ++c) {
        // Each 64-pixel cell holds a 56-pixel swatch inset by 4. Colour 13 starts the second row,
        // at (14, 78).
        const QRectF box(10 + ((c - 1) % PerRow) * Cell + 4, 10 + ((c - 1) / PerRow) * Cell + 4,
                         Cell - 8, Cell - 8);
        const ColourPaint paint = PaintOfColour(c);
        painter.fillRect(box, paint.Fill);
        // Colours 21 to 24 are past the palette's 20, so they carry a mark and get the hatching.
        if (paint.Mark > 0) {
            painter.fillRect(box, QBrush(QColor(0, 0, 0, 60), Qt::BDiagPattern));
        }
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, QString::number(c));
    }
    painter.end();
    image.save(file);
    std::printf("%s: swatches\n", qPrintable(file));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? argv[1] : ".";
    // 33 colour numbers from 1 to 4, read by region index from 0.
    const std::vector<int> builtIn = {1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 4, 3, 4, 3, 4, 4, 2,
                                      1, 2, 1, 2, 4, 4, 4, 3, 3, 3, 1, 2, 2, 4, 3, 2};
    Shot(layout::BuiltInPlanarMap(), builtIn, out + "/built_in.png");
    Shot(layout::BuiltInPlanarMap(), builtIn, out + "/built_in_lines.png", true);
    // Two maps from the same generator with different seeds.
    for (const unsigned seed : {7u, 9u}) {
        const layout::PlanarMap triangulation = layout::TriangulationMap(100, seed);
        Shot(triangulation, Greedy(triangulation),
             out + "/triangulation_100_seed" + QString::number(seed) + ".png");
    }
    const layout::PlanarMap grid = layout::GridMap(8, 6);
    Shot(grid, Greedy(grid), out + "/grid_8x6.png");
    const layout::PlanarMap diagonal = layout::DiagonalGridMap(6, 5, 3);
    Shot(diagonal, Greedy(diagonal), out + "/diagonal_grid.png");
    const layout::PlanarMap voronoi = layout::VoronoiMap(60, 11);
    Shot(voronoi, Greedy(voronoi), out + "/voronoi_60.png");
    const layout::PlanarMap tree = layout::TreeMap(30, 4);
    Shot(tree, Greedy(tree), out + "/tree_30.png", true);
    const layout::PlanarMap hung = layout::WithHangers(layout::GridMap(5, 4), 6, 5);
    Shot(hung, Greedy(hung), out + "/grid_with_enclaves.png", true);
    const layout::PlanarMap groups = layout::Together(
        {layout::BuiltInPlanarMap(), layout::GridMap(3, 3), layout::TreeMap(5, 2)}, 4);
    Shot(groups, Greedy(groups), out + "/groups.png");
    // Every region its own colour: past the twentieth the colours come round with a mark.
    std::vector<int> many(groups.Regions);
    // Colour numbers run from 1 up to the region count, a different one for each region.
    for (int v = 0; v < groups.Regions; ++v) {
        many[v] = v + 1;
    }
    Shot(groups, many, out + "/groups_many_colours.png");
    Swatches(out + "/palette.png");
    // Always 0; a map without countries only prints a message.
    return 0;
}
