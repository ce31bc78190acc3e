// What the picture of a map shows, as countries or as discs and lines, and how it is painted.
#include "map_scene.h"

#include "palette.h"

#include "ui/picture/layout/map_layout.h"
#include "ui/picture/layout/plane_geometry.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Discs grow with the room between regions up to the largest, and shrink to the smallest; the
// numbers go when they would be too small to read. A larger picture, or a zoom, lets them grow.
constexpr double LargestRadius = 13;
// Disc radii are clamped to at least SmallestRadius in Place; numbers show on discs only from
// SmallestNumberRadius up, so discs between 4 and 5.5 pixels are drawn without numbers.
constexpr double SmallestRadius = 4;
constexpr double SmallestNumberRadius = 5.5;
// The picture's shorter side over which the largest disc grows with it.
constexpr double RoomForLargest = 300;
// Numbers are never smaller than this, in pixels, even on a disc a little smaller.
constexpr int SmallestNumberSize = 8;
// How much of the way to its nearest neighbour a disc may cover.
constexpr double RadiusShare = 0.45;
// Drawn one way up to this much larger than the other, to use a box that is long and low.
constexpr double Stretch = 2;
// Pixels kept clear around the coasts when the countries are fitted, and added again around
// Placement::Land.
constexpr double CountryMargin = 6;
// A country's number as large as its room allows, up to the largest, which grows with the zoom
// and with a larger picture; smaller than the least it is not drawn.
constexpr double LargestNumber = 15;
// The largest country number grows only once the shorter side passes 400 pixels: a side of 800 at
// zoom 4 gives 15 * 2 * 2 = 60.
constexpr double RoomForLargestNumber = 400;
// A country whose number would come out under 7 pixels gets size 0 in NumberSizes and no number at
// all.
constexpr int LeastNumber = 7;
// Stale colours, this share of the way to white.
constexpr double Fade = 0.6;

// SolidLine's alpha is lowered in PaintUnder when the lines crowd the picture; FaintLine draws the
// dashed lines that do not count.
const QColor SolidLine(60, 60, 60);
const QColor FaintLine(175, 175, 175);
const QColor DiscEdge(60, 60, 60);
// The sea fills the whole picture under the countries; CoastColour is the pen for stretches whose
// other side is Offshore.
const QColor SeaColour(214, 232, 242);
const QColor CoastColour(40, 80, 120);
const QColor BorderColour(70, 70, 70);
// Conflicts are drawn in this colour only while the colours are stale.
const QColor ConflictColour(210, 0, 0);
const QColor StaleCaptionColour(90, 90, 90);
const QColor RingColour(20, 20, 20);
// Drawn in the top left corner whenever the colours are stale.
const QString StaleCaption = "Раскраска прежней карты";

// Offset from the map's middle, scaled per axis, added to the picture's middle: with MapMiddle
// (5,5), scales 10 and 20 and Middle (100,50), point (6,4) lands at (110,30).
QPointF Placed(const MapScene::Placement& placement, layout::Point p) {
    return placement.Middle + QPointF((p.X - placement.MapMiddle.x()) * placement.ScaleX,
                                      (p.Y - placement.MapMiddle.y()) * placement.ScaleY);
}

// Each ring becomes one closed subpath; an empty ring adds only the close.
void AddRing(QPainterPath& path, const layout::Ring& ring, const MapScene::Placement& placement) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i == 0) {
            path.moveTo(Placed(placement, ring[i]));
        } else {
            path.lineTo(Placed(placement, ring[i]));
        }
    }
    path.closeSubpath();
}

// Left open, unlike AddRing, since border stretches are not closed rings.
QPolygonF Polyline(const std::vector<layout::Point>& points, const MapScene::Placement& placement) {
    QPolygonF line;
    for (const layout::Point& p : points) {
        line.append(Placed(placement, p));
    }
    return line;
}

// The box fitted into the size less the margin, one way stretched up to the stretch times the
// other; zoomed about the middle and moved by pan.
void Fit(MapScene::Placement& placement, const layout::Bounds& box, QSizeF size, double margin,
         double stretch, double zoom, QPointF pan) {
    // Infinity stands for an axis with no extent, so that the other axis alone decides the uniform
    // scale.
    const double room = std::numeric_limits<double>::infinity();
    // A margin larger than the size leaves one pixel of room, so the scales stay positive.
    const double width = std::max(size.width() - 2 * margin, 1.0);
    const double height = std::max(size.height() - 2 * margin, 1.0);
    const double fitX = box.Right > box.Left ? width / (box.Right - box.Left) : room;
    const double fitY = box.Bottom > box.Top ? height / (box.Bottom - box.Top) : room;
    // Each axis may stretch up to stretch times the uniform scale but never past its own fit: a
    // box 100 wide and 10 high in 400 by 400 gives fitX 4, fitY 40, ScaleX 4 and ScaleY min(40, 8)
    // = 8.
    double uniform = std::min(fitX, fitY);
    // A single point or an empty box leaves both fits infinite; scale 1 is used then.
    if (!std::isfinite(uniform)) {
        uniform = 1;
    }
    placement.ScaleX = std::min(fitX, uniform * stretch) * zoom;
    placement.ScaleY = std::min(fitY, uniform * stretch) * zoom;
    // MapMiddle is drawn at Middle, so the zoom grows the map about the picture's middle, shifted
    // by pan.
    placement.Middle = QPointF(size.width() / 2, size.height() / 2) + pan;
    placement.MapMiddle = QPointF((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
}

// The text is centred in a box 4 * size wide and 2 * size high around the point, which leaves room
// for numbers of several digits.
void DrawNumber(QPainter& painter, QPointF at, double size, int region) {
    painter.drawText(QRectF(at - QPointF(2 * size, size), QSizeF(4 * size, 2 * size)),
                     Qt::AlignCenter, QString::number(region));
}

} // namespace

// Only rows and columns 1 to n are read, so every row needs at least n + 1 entries. For each pair
// a > b a mark below the diagonal, adjacency[a][b], makes a counting line; a mark only above it
// makes a line that does not count. Lines come out ordered by a, then b, which lets them be
// compared entry by entry with the previous ones.
MapScene::MapChange MapScene::SetMap(const std::vector<std::vector<int>>& adjacency) {
    const int n = std::max(0, static_cast<int>(adjacency.size()) - 1);
    std::vector<SceneLine> lines;
    for (int a = 2; a <= n; ++a) {
        for (int b = 1; b < a; ++b) {
            if (adjacency[a][b] != 0) {
                lines.push_back({a, b, true});
            } else if (adjacency[b][a] != 0) {
                lines.push_back({a, b, false});
            }
        }
    }
    // Compares the pairs alone, not Counts; lists of different length are unequal.
    const auto samePairs = [&] {
        return std::equal(
            lines.begin(), lines.end(), lines_.begin(), lines_.end(),
            [](const SceneLine& x, const SceneLine& y) { return x.A == y.A && x.B == y.B; });
    };
    MapChange change;
    // Moved means a new layout is needed; Changed also covers a flipped Counts flag alone, which
    // only changes how the lines look.
    change.Moved = n != Regions() || !samePairs();
    change.Changed =
        change.Moved || !std::equal(lines.begin(), lines.end(), lines_.begin(), lines_.end(),
                                    [](auto x, auto y) { return x.Counts == y.Counts; });
    lines_ = std::move(lines);
    // A new layout drops the countries, which belong to the old one, until SetCountries brings new
    // ones.
    if (change.Moved) {
        at_ = layout::LayOutMap(n, LayoutLines());
        countries_ = {};
        countriesKnown_ = false;
    }
    // Colours of regions still there are kept; new regions start uncoloured and dropped ones are
    // cut off.
    colours_.resize(n + 1, 0);
    return change;
}

// The layout counts regions from 0, the scene from 1.
std::vector<layout::Line> MapScene::LayoutLines() const {
    std::vector<layout::Line> pairs;
    for (const SceneLine& line : lines_) {
        pairs.push_back({line.A - 1, line.B - 1});
    }
    return pairs;
}

void MapScene::SetCountries(const DrawnCountries& countries) {
    countries_ = countries;
    countriesKnown_ = true;
}

// Entries past the regions are dropped and missing ones become 0, uncoloured.
void MapScene::SetColours(std::vector<int> colours, bool stale) {
    colours.resize(Regions() + 1, 0);
    colours_ = std::move(colours);
    stale_ = stale;
}

// Any region out of range reads as 0, uncoloured.
int MapScene::Colour(int region) const {
    return region >= 1 && region < static_cast<int>(colours_.size()) ? colours_[region] : 0;
}

// Only counting lines between two regions with the same nonzero colour; two uncoloured regions are
// no conflict.
std::vector<MapScene::SceneLine> MapScene::Conflicts() const {
    std::vector<SceneLine> conflicts;
    for (const SceneLine& line : lines_) {
        if (line.Counts && Colour(line.A) != 0 && Colour(line.A) == Colour(line.B)) {
            conflicts.push_back(line);
        }
    }
    return conflicts;
}

// Lines are stored with the larger region first, so the arguments are put in that order before the
// search.
bool MapScene::Counts(int a, int b) const {
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    const auto it = std::find_if(lines_.begin(), lines_.end(),
                                 [&](const SceneLine& l) { return l.A == high && l.B == low; });
    return it != lines_.end() && it->Counts;
}

// Centres and the other per-region vectors are indexed 1 to n with entry 0 unused; with no regions
// only Size and an empty centre are set.
MapScene::Placement MapScene::Place(QSizeF size, double zoom, QPointF pan) const {
    Placement placement;
    placement.Size = size;
    const int n = Regions();
    placement.Centres.assign(n + 1, QPointF());
    if (n == 0) {
        return placement;
    }
    const double room = std::min(size.width(), size.height());
    if (DrawsCountries()) {
        const layout::CountryMap& map = *countries_.Map;
        // The box is taken over every coast point, so the whole land fits.
        layout::Bounds box;
        for (const layout::Ring& coast : map.Coasts) {
            for (const layout::Point& p : coast) {
                box.Add(p);
            }
        }
        Fit(placement, box, size, CountryMargin, Stretch, zoom, pan);
        placement.Countries = true;
        placement.NumberSizes.assign(n + 1, 0);
        // At a shorter side of 300 and zoom 4 this is 15 * 1 * 2 = 30 pixels.
        const double largest =
            LargestNumber * std::max(1.0, room / RoomForLargestNumber) * std::sqrt(zoom);
        const double scale = std::min(placement.ScaleX, placement.ScaleY);
        std::vector<double> rooms;
        for (int v = 1; v <= n; ++v) {
            placement.Centres[v] = Placed(placement, map.At[v - 1]);
            // NumberRoom is in layout units; the smaller scale turns it into pixels. With 20
            // pixels, region 7 may take 23 (capped by largest) and region 150 takes 17; with 5
            // pixels, 5.75 truncates to 5, under LeastNumber, so size 0.
            const double free = countries_.NumberRoom[v - 1] * scale;
            rooms.push_back(free);
            const double fits = free * (v < 100 ? 1.15 : 0.85);
            const int pixels = static_cast<int>(std::min(fits, largest));
            placement.NumberSizes[v] = pixels >= LeastNumber ? pixels : 0;
        }
        // The median room serves as Radius for countries, which PaintRings uses for its width.
        std::nth_element(rooms.begin(), rooms.begin() + n / 2, rooms.end());
        placement.Radius = rooms[n / 2];
        placement.Paths.assign(n + 1, QPainterPath());
        for (int v = 1; v <= n; ++v) {
            placement.Paths[v] = CountryPath(v, placement);
            // Land is the union of the countries' bounds, then widened by the margin.
            placement.Land |= placement.Paths[v].boundingRect();
        }
        placement.Land.adjust(-CountryMargin, -CountryMargin, CountryMargin, CountryMargin);
        placement.Numbers = std::any_of(placement.NumberSizes.begin(), placement.NumberSizes.end(),
                                        [](int s) { return s > 0; });
        return placement;
    }
    // The margin of largest + 3 keeps a disc of the largest radius inside the picture.
    const layout::Bounds box = layout::BoundsOf(at_);
    const double largest = LargestRadius * std::max(1.0, room / RoomForLargest);
    Fit(placement, box, size, largest + 3, Stretch, zoom, pan);
    for (int v = 1; v <= n; ++v) {
        placement.Centres[v] = Placed(placement, at_[v - 1]);
    }
    // Sized by the room most regions have, so that one crowded pair does not shrink them all.
    double radius = largest;
    if (n >= 2) {
        // Entry 0 is unused; every pair is measured, so the cost grows with the square of n.
        std::vector<double> nearest(n + 1, std::numeric_limits<double>::infinity());
        for (int a = 1; a <= n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                const QPointF d = placement.Centres[a] - placement.Centres[b];
                const double distance = std::hypot(d.x(), d.y());
                nearest[a] = std::min(nearest[a], distance);
                nearest[b] = std::min(nearest[b], distance);
            }
        }
        // Picks the tenth-percentile nearest distance: with 20 regions, index 3, the third
        // smallest. A distance of 20 gives radius 0.45 * 20 = 9, then clamped between 4 and the
        // largest times the root of the zoom.
        std::nth_element(nearest.begin() + 1, nearest.begin() + 1 + n / 10, nearest.end());
        radius = std::clamp(RadiusShare * nearest[1 + n / 10], SmallestRadius,
                            largest * std::sqrt(zoom));
    }
    placement.Radius = radius;
    placement.Numbers = radius >= SmallestNumberRadius;
    return placement;
}

// Countries: the first path holding the point, 0 on the sea. Discs: the nearest centre within
// radius + 1; with <= a tie goes to the higher region.
int MapScene::RegionAt(const Placement& placement, QPointF at) const {
    if (placement.Countries) {
        for (int v = 1; v <= Regions(); ++v) {
            if (placement.Paths[v].contains(at)) {
                return v;
            }
        }
        return 0;
    }
    int found = 0;
    double best = placement.Radius + 1;
    for (int v = 1; v <= Regions(); ++v) {
        const QPointF d = placement.Centres[v] - at;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= best) {
            best = distance;
            found = v;
        }
    }
    return found;
}

// Needs countries to be set and region in 1 to n; the odd-even rule makes each enclave a hole in
// the outline.
QPainterPath MapScene::CountryPath(int region, const Placement& placement) const {
    const layout::Country& country = countries_.Map->Countries[region - 1];
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddRing(path, country.Outline, placement);
    for (const layout::Ring& enclave : country.Enclaves) {
        AddRing(path, enclave, placement);
    }
    return path;
}

// A colour without a valid fill in the palette paints plain; stale fills move 60% towards white,
// so a channel of 100 becomes 100 + 155 * 0.6 = 193.
QColor MapScene::Fill(int colour, const QColor& plain) const {
    const QColor fill = PaintOfColour(colour).Fill;
    if (!fill.isValid()) {
        return plain;
    }
    if (!stale_) {
        return fill;
    }
    const auto faded = [](int c) { return static_cast<int>(std::lround(c + (255 - c) * Fade)); };
    return QColor(faded(fill.red()), faded(fill.green()), faded(fill.blue()));
}

// For countries only the sea goes under the colours; for discs the background and every line do.
void MapScene::PaintUnder(QPainter& painter, const Placement& placement,
                          const QColor& plain) const {
    const QRectF whole(QPointF(), placement.Size);
    if (placement.Countries) {
        painter.fillRect(whole, SeaColour);
        return;
    }
    painter.fillRect(whole, plain);
    painter.setRenderHint(QPainter::Antialiasing);
    // Many lines in little room: lighter, so that the discs still show among them.
    double length = 0;
    for (const SceneLine& line : lines_) {
        const QPointF d = placement.Centres[line.A] - placement.Centres[line.B];
        length += std::hypot(d.x(), d.y());
    }
    // covered estimates the share of the picture the lines cover; alpha is 0.12 / covered within
    // 0.3 to 1, so 0.24 gives 0.5 and anything up to 0.12 gives 1.
    const double covered = 1.2 * length / std::max(1.0, whole.width() * whole.height());
    QColor solidColour = SolidLine;
    solidColour.setAlphaF(static_cast<float>(std::clamp(0.12 / std::max(covered, 1e-9), 0.3, 1.0)));
    QPen faint(FaintLine, 1, Qt::CustomDashLine);
    faint.setDashPattern({4, 3});
    const QPen solid(solidColour, 1.2);
    // Lines that do not count go first, so counting lines lie over them.
    for (const bool counts : {false, true}) {
        painter.setPen(counts ? solid : faint);
        for (const SceneLine& line : lines_) {
            if (line.Counts == counts) {
                painter.drawLine(placement.Centres[line.A], placement.Centres[line.B]);
            }
        }
    }
}

void MapScene::PaintColours(QPainter& painter, const Placement& placement, const QFont& font,
                            const QColor& plain) const {
    // The mark brush, when the colour has one, is drawn over the fill on the same path.
    if (placement.Countries) {
        // Without antialiasing, which the borders drawn over the fills' edges make up for.
        painter.setPen(Qt::NoPen);
        for (int v = 1; v <= Regions(); ++v) {
            const QPainterPath& path = placement.Paths[v];
            painter.setBrush(Fill(Colour(v), plain));
            painter.drawPath(path);
            if (const int mark = PaintOfColour(Colour(v)).Mark; mark > 0) {
                painter.setBrush(MarkBrush(mark, stale_));
                painter.drawPath(path);
            }
        }
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Conflicts in disc mode are drawn before the discs, so only the stretch between two discs
    // shows; for countries PaintStale draws them over the borders.
    if (stale_) {
        painter.setPen(QPen(ConflictColour, 3));
        for (const SceneLine& line : Conflicts()) {
            painter.drawLine(placement.Centres[line.A], placement.Centres[line.B]);
        }
    }
    const double r = placement.Radius;
    for (int v = 1; v <= Regions(); ++v) {
        painter.setPen(QPen(DiscEdge, 1));
        painter.setBrush(Fill(Colour(v), plain));
        painter.drawEllipse(placement.Centres[v], r, r);
        if (const int mark = PaintOfColour(Colour(v)).Mark; mark > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(MarkBrush(mark, stale_));
            painter.drawEllipse(placement.Centres[v], r, r);
        }
    }
    if (!placement.Numbers) {
        return;
    }
    QFont numbers = font;
    numbers.setBold(false);
    painter.setPen(Qt::black);
    // Numbers are grouped by digit count so the font changes three times: one or two digits at the
    // radius, three at 0.8 of it, at least 8 and 7 pixels. With radius 6 that gives 8 and 7. Only
    // numbers of one to three digits are drawn here.
    for (const int digits : {1, 2, 3}) {
        numbers.setPixelSize(std::max(SmallestNumberSize - (digits < 3 ? 0 : 1),
                                      static_cast<int>(std::round(r * (digits < 3 ? 1.0 : 0.8)))));
        painter.setFont(numbers);
        for (int v = 1; v <= Regions(); ++v) {
            if (QString::number(v).size() == digits) {
                DrawNumber(painter, placement.Centres[v], r, v);
            }
        }
    }
}

// Borders and numbers go over the fills and do not depend on the colours. Offshore stretches take
// the coast pen, counting pairs the solid border, the rest the dashed one; stretch regions count
// from 0, hence the + 1.
void MapScene::PaintOver(QPainter& painter, const Placement& placement, const QFont& font) const {
    if (!placement.Countries) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    QPen faint(FaintLine, 1.2, Qt::CustomDashLine);
    faint.setDashPattern({4, 3});
    const QPen border(BorderColour, 1);
    const QPen coast(CoastColour, 1.6);
    for (const layout::BorderStretch& stretch : countries_.Stretches) {
        painter.setPen(stretch.B == layout::Offshore          ? coast
                       : Counts(stretch.A + 1, stretch.B + 1) ? border
                                                              : faint);
        painter.drawPolyline(Polyline(stretch.Points, placement));
    }
    QFont numbers = font;
    numbers.setBold(false);
    painter.setPen(Qt::black);
    // Starting at 0, the font is set again only when a region's size differs from the one before.
    int size = 0;
    for (int v = 1; v <= Regions(); ++v) {
        if (const int pixels = placement.NumberSizes[v]; pixels > 0) {
            if (pixels != size) {
                size = pixels;
                numbers.setPixelSize(size);
                painter.setFont(numbers);
            }
            DrawNumber(painter, placement.Centres[v], size, v);
        }
    }
}

void MapScene::PaintStale(QPainter& painter, const Placement& placement, const QFont& font) const {
    if (!stale_) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (placement.Countries) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ConflictColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const SceneLine& line : Conflicts()) {
            for (const layout::BorderStretch& stretch : countries_.Stretches) {
                // Matches stretches whose first region is the line's lower one, since lines store
                // the larger region first.
                if (stretch.A + 1 == line.B && stretch.B + 1 == line.A) {
                    painter.drawPolyline(Polyline(stretch.Points, placement));
                }
            }
        }
    }
    QFont caption = font;
    caption.setItalic(true);
    painter.setFont(caption);
    // The caption's text bounds plus padding, at (4,4) over a translucent white box.
    const QRectF box = QFontMetricsF(caption).boundingRect(StaleCaption).adjusted(-4, -2, 4, 2);
    const QRectF at(QPointF(4, 4), box.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRect(at);
    painter.setPen(StaleCaptionColour);
    painter.drawText(at, Qt::AlignCenter, StaleCaption);
}

void MapScene::PaintRings(QPainter& painter, const Placement& placement) const {
    if (ringed_.empty()) {
        return;
    }
    // At least 3 pixels for countries and 2 for discs, or a quarter of Radius when that is larger;
    // ringed regions out of range are skipped.
    const double width = std::max(placement.Countries ? 3.0 : 2.0, placement.Radius / 4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const int v : ringed_) {
        if (v < 1 || v > Regions()) {
            continue;
        }
        if (placement.Countries) {
            // A band just inside the country's edge, which keeps its neighbours' borders clear.
            painter.save();
            painter.setClipPath(placement.Paths[v]);
            painter.setPen(QPen(RingColour, 2 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(placement.Paths[v]);
            painter.restore();
        } else {
            painter.setPen(QPen(RingColour, width));
            // Drawn just outside the disc, so the disc's edge and number stay clear.
            const double r = placement.Radius + width;
            painter.drawEllipse(placement.Centres[v], r, r);
        }
    }
}

// Each layer is painted over the ones before: background and lines, fills, borders and numbers,
// stale marks, rings.
void MapScene::Paint(QPainter& painter, const Placement& placement, const QFont& font,
                     const QColor& plain) const {
    PaintUnder(painter, placement, plain);
    PaintColours(painter, placement, font, plain);
    PaintOver(painter, placement, font);
    PaintStale(painter, placement, font);
    PaintRings(painter, placement);
}

// Counting lines are given as borders; the count of the others is added only when there are any,
// the conflicts only while colours are stale, and ringed regions in the order Ringed holds them.
QString DescribeScene(const MapScene& scene) {
    const auto& lines = scene.Lines();
    const auto borders = std::count_if(lines.begin(), lines.end(), [](auto l) { return l.Counts; });
    QString text = QString("Вершин: %1, границ: %2").arg(scene.Regions()).arg(borders);
    if (const auto faint = static_cast<qsizetype>(lines.size()) - borders; faint > 0) {
        text += QString(", отметок ниже диагонали без пары: %1").arg(faint);
    }
    if (scene.Stale()) {
        text += QString("; раскраска прежней карты, границ между вершинами одного цвета: %1")
                    .arg(scene.Conflicts().size());
    }
    if (!scene.Ringed().empty()) {
        QStringList ringed;
        for (const int v : scene.Ringed()) {
            ringed.append(QString::number(v));
        }
        text += "; обведены вершины: " + ringed.join(", ");
    }
    return text;
}
