#pragma once

#include "country_worker.h"

#include "ui/picture/layout/layout_types.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <vector>

class QFont;
class QPainter;

// What the picture of a map shows and how it is painted at any size. A map whose lines can be
// drawn without crossings is drawn as countries once they are worked out, each filled with the
// colour of its number and numbered, the sea round them; any other map, or the map while its
// countries are still being worked out, or as the user asks, as a disc for each region and a line
// for each mark of the matrix. A mark below the diagonal without its mirror above it takes no part
// in the colouring: its line, or its border, is dashed and faint. Colours computed for another map
// than the one shown are stale: faded, and each border whose regions now share a colour marked.
// The layout is made only when the map's lines change.
class MapScene {
public:
    struct SceneLine {
        int A = 0; // the greater region, the mark's column
        int B = 0;
        bool Counts = true;
    };

    // Where everything goes in a rectangle of some size at some zoom: the map's units to pixels,
    // At = Middle + (X - MapMiddle.X) * ScaleX, and likewise for y.
    struct Placement {
        QSizeF Size;
        std::vector<QPointF> Centres; // [1..N]; entry 0 unused
        // Of the discs, or as countries the room for a number of the middle country.
        double Radius = 0;
        bool Numbers = true;
        bool Countries = false;
        // [1..N] as countries: the pixel size of each region's number, 0 for none; the outline
        // of each, and the box round them all with room for the coast's line.
        std::vector<int> NumberSizes;
        std::vector<QPainterPath> Paths;
        QRectF Land;
        QPointF Middle;
        QPointF MapMiddle;
        double ScaleX = 1;
        double ScaleY = 1;
    };

    struct MapChange {
        // Anything drawn differently.
        bool Changed = false;
        // The lines themselves: a new layout.
        bool Moved = false;
    };

    // Takes the map of the matrix, regions 1 to its size less one. Countries for other lines go.
    MapChange SetMap(const std::vector<std::vector<int>>& adjacency);
    // Every line as the layout takes them, regions from 0, and where the layout put the regions:
    // what the countries are drawn from.
    std::vector<layout::Line> LayoutLines() const;
    const layout::Positions& Layout() const { return at_; }
    // The countries of the map's lines as they stand, or that it has none.
    void SetCountries(const DrawnCountries& countries);
    // Whether its countries have been worked out, and whether they could be drawn.
    bool CountriesKnown() const { return countriesKnown_; }
    bool HasCountries() const { return countries_.Map.has_value(); }
    // As countries where it has them, or as discs and lines.
    void PreferCountries(bool countries) { preferCountries_ = countries; }
    bool DrawsCountries() const { return preferCountries_ && HasCountries(); }

    // Colour numbers [1..N], 0 for none; stale when they were computed for another map.
    void SetColours(std::vector<int> colours, bool stale);
    bool Stale() const { return stale_; }
    // Regions ringed, as those of a proof of the fewest colours; none by default.
    void SetRinged(std::vector<int> regions) { ringed_ = std::move(regions); }
    const std::vector<int>& Ringed() const { return ringed_; }
    // The borders whose two regions share a colour.
    std::vector<SceneLine> Conflicts() const;

    int Regions() const { return static_cast<int>(at_.size()); }
    const std::vector<SceneLine>& Lines() const { return lines_; }
    int Colour(int region) const;

    // Fitted into the size with a margin, stretched up to twice as much one way as the
    // other; then zoomed about the centre and moved by pan.
    Placement Place(QSizeF size, double zoom, QPointF pan) const;
    // The region drawn at the point, or 0.
    int RegionAt(const Placement& placement, QPointF at) const;
    // As countries: every border and coast of the map.
    const std::vector<layout::BorderStretch>& Stretches() const { return countries_.Stretches; }

    // In layers, as the picture keeps them: what stays while colours change, under them and over
    // them, and what marks stale colours. plain: the fill of a region without a colour.
    void PaintUnder(QPainter& painter, const Placement& placement, const QColor& plain) const;
    void PaintColours(QPainter& painter, const Placement& placement, const QFont& font,
                      const QColor& plain) const;
    void PaintOver(QPainter& painter, const Placement& placement, const QFont& font) const;
    void PaintStale(QPainter& painter, const Placement& placement, const QFont& font) const;
    void PaintRings(QPainter& painter, const Placement& placement) const;
    // All of it.
    void Paint(QPainter& painter, const Placement& placement, const QFont& font,
               const QColor& plain) const;

private:
    // The fill of a colour number as shown now: faded when stale.
    QColor Fill(int colour, const QColor& plain) const;
    QPainterPath CountryPath(int region, const Placement& placement) const;
    bool Counts(int a, int b) const;

    layout::Positions at_; // [0..N-1]
    std::vector<SceneLine> lines_;
    std::vector<int> colours_; // [1..N]
    bool stale_ = false;
    std::vector<int> ringed_;
    DrawnCountries countries_;
    bool countriesKnown_ = false;
    bool preferCountries_ = true;
};

// Russian counts for a screen reader: "Вершин: 33, границ: 73", the faint marks, if any, stale
// colours and ringed regions.
QString DescribeScene(const MapScene& scene);
