/*
 * Drives the picture widget through the window and reads back what it drew from screenshots. SetUp
 * and each helper that changes the map block until the picture no longer reports countries
 * pending, so later reads see a settled Placement. The readers take a grabbed QImage and the
 * Placement's centres, radius and country paths, scale logical points by the image's device pixel
 * ratio, and judge pixels by lightness or by the commonest colour. Joins checks the lines between
 * two regions against the Adjacency matrix through Expected. The menu helpers open the context
 * menu with a real right click and pick an item by clicking its rectangle.
 */
#include "picture_fixture.h"

#include "core/model/map_model.h"
#include "ui/window/run_progress.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The fewest pixels that the commonest colour inside a country must cover before RegionFill counts
// it as the fill; below this it returns an invalid colour.
constexpr int LeastFillPixels = 12;

double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Projects p onto ab and clamps t to [0, 1], so points beyond either end measure to that end, and
// a zero-length segment measures to a. For example p (5,3), a (0,0), b (10,0) gives t 0.5, nearest
// (5,0), distance 3.
double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    return Distance(p, a + t * ab);
}

// The darkest pixel around a point of the picture, by lightness.
int Darkest(const QImage& shot, QPointF at) {
    // Placement points are logical while the shot is in device pixels, so at ratio 2 the point
    // (10.3, 4.6) is read around pixel (21, 9).
    const double ratio = shot.devicePixelRatio();
    const int x = static_cast<int>(std::round(at.x() * ratio));
    const int y = static_cast<int>(std::round(at.y() * ratio));
    // Starting at the lightest value lets off-image neighbours simply be skipped; a point wholly
    // off the image reads 255 and never counts as dark.
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (shot.valid(x + dx, y + dy)) {
                darkest = std::min(darkest, QColor(shot.pixel(x + dx, y + dy)).lightness());
            }
        }
    }
    return darkest;
}

} // namespace

void PictureFixture::SetUp() {
    WindowFixture::SetUp();
    // The assertion below fails SetUp if the picture still places discs instead of countries once
    // the wait ends.
    WaitForCountries();
    ASSERT_TRUE(Picture()->Placement().Countries);
}

void PictureFixture::WaitForCountries(const MapPicture* picture) {
    // A null picture means the fixture's own picture.
    const MapPicture* shown = picture != nullptr ? picture : Picture();
    // A map of 100 regions takes a good part of a minute under ThreadSanitizer on a loaded machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->CountriesPending(); }, 120000));
    // Handles the events still queued once the flag clears, before the caller reads the picture.
    QApplication::processEvents();
}

void PictureFixture::DrawMap(int n, const std::vector<std::pair<int, int>>& marks) {
    WindowFixture::DrawMap(n, marks);
    WaitForCountries();
}

void PictureFixture::Refresh() {
    // Button2 starts a redraw, and its countries arrive later, so the click is followed by the
    // same wait as DrawMap.
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    WaitForCountries();
}

bool PictureFixture::ChooseFromMenu(const QString& item, MapPicture* picture) {
    QMenu* menu = OpenContextMenu(picture);
    if (menu == nullptr) {
        return false;
    }
    const QList<QAction*> actions = menu->actions();
    // Searches from the last action backwards, so when texts repeat, the lowest enabled one is
    // chosen; disabled items are passed over.
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        if (actions[i]->text() == item && actions[i]->isEnabled()) {
            Choose(menu, static_cast<int>(i));
            QApplication::processEvents();
            return true;
        }
    }
    // Closes the menu when nothing matches, so that no popup is left open over later steps.
    menu->close();
    return false;
}

void PictureFixture::RunToTheEnd() {
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    // The progress dialog's finish button is clicked only while the dialog shows; either way
    // Label2 must reach its finished text within 10 seconds.
    if (window->RunProgress1->isVisible()) {
        QTest::mouseClick(window->RunProgress1->findChild<QPushButton*>("FinishButton"),
                          Qt::LeftButton);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Label2->text() == "Готово!"; }, 10000));
}

QImage PictureFixture::Shot() const {
    return Picture()->grab().toImage();
}

QColor PictureFixture::DiscFill(const QImage& shot, const MapScene::Placement& placement,
                                int region) const {
    // Below the number, inside the edge.
    const QPointF at =
        placement.Centres[region] + QPointF(0, placement.Numbers ? 0.7 * placement.Radius : 0);
    const double ratio = shot.devicePixelRatio();
    return shot.pixelColor(static_cast<int>(std::round(at.x() * ratio)),
                           static_cast<int>(std::round(at.y() * ratio)));
}

QColor PictureFixture::RegionFill(const QImage& shot, const MapScene::Placement& placement,
                                  int region) const {
    // Without countries the regions are discs, so the disc reader is used.
    if (!placement.Countries) {
        return DiscFill(shot, placement, region);
    }
    // The number's pixels are few and of many shades of grey: the fill is the colour most seen.
    const QPainterPath& country = placement.Paths[region];
    const double ratio = shot.devicePixelRatio();
    std::map<QRgb, int> seen;
    const QRect box = country.boundingRect().toAlignedRect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPointF at(x + 0.5, y + 0.5);
            bool inside = true;
            // A point counts only if it and the four points 2.5 units away along each axis all lie
            // inside, which keeps samples off the outline and its antialiased pixels.
            for (const QPointF d : {QPointF(0, 0), QPointF(2.5, 0), QPointF(-2.5, 0),
                                    QPointF(0, 2.5), QPointF(0, -2.5)}) {
                inside = inside && country.contains(at + d);
            }
            // Rounds the logical pixel centre to a device pixel, so each logical pixel is sampled
            // once whatever the ratio.
            const QPoint pixel = (at * ratio).toPoint();
            if (inside && shot.valid(pixel)) {
                ++seen[shot.pixel(pixel)];
            }
        }
    }
    // Empty when no point of the box passes the margin test, as in a very thin country.
    if (seen.empty()) {
        return {};
    }
    // max_element keeps the first of equal counts, and std::map iterates by key, so on a tie the
    // lower QRgb wins.
    const auto most = std::max_element(seen.begin(), seen.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    // A sliver of a country has too few pixels inside for its fill to outnumber its edges'.
    return most->second >= LeastFillPixels ? QColor::fromRgba(most->first) : QColor();
}

PictureFixture::Drawn PictureFixture::Expected(int a, int b) {
    // A set entry with the higher index first means a solid line, and one with the lower index
    // first means a dashed one; solid wins when both are set. For example, Expected(2, 5) reads
    // [5][2] and then [2][5].
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    return Adjacency[high][low] != 0   ? Drawn::Solid
           : Adjacency[low][high] != 0 ? Drawn::Dashed
                                       : Drawn::None;
}

PictureFixture::Drawn PictureFixture::Joins(const QImage& shot,
                                            const MapScene::Placement& placement, int a,
                                            int b) const {
    // Centres holds the regions from index 1, so n is the number of regions.
    const int n = static_cast<int>(placement.Centres.size()) - 1;
    const QPointF from = placement.Centres[a];
    const QPointF to = placement.Centres[b];
    const double length = Distance(from, to);
    const double r = placement.Radius;
    // Every other line that should appear, in any style, so that samples lying near a crossing
    // line can be skipped.
    std::vector<std::pair<int, int>> others;
    for (int u = 1; u <= n; ++u) {
        for (int v = u + 1; v <= n; ++v) {
            if (Expected(u, v) != Drawn::None && !(u == std::min(a, b) && v == std::max(a, b))) {
                others.emplace_back(u, v);
            }
        }
    }
    int samples = 0;
    int dark = 0;
    int marked = 0;
    // Samples one unit apart along the line between the centres, starting and stopping 3 beyond
    // each disc's radius. Centres 100 apart with radius 20 give s from 23 to 76, which is 54
    // samples before exclusion.
    for (double s = r + 3; s < length - r - 3; s += 1) {
        const QPointF at = from + (to - from) * (s / length);
        bool clear = true;
        // A sample near a third region's disc, or within 4.5 of another expected line, is skipped;
        // so is one that falls off the image.
        for (int v = 1; v <= n && clear; ++v) {
            clear = v == a || v == b || Distance(at, placement.Centres[v]) > r + 3;
        }
        for (const auto& [u, v] : others) {
            if (!clear) {
                break;
            }
            clear = DistanceToSegment(at, placement.Centres[u], placement.Centres[v]) > 4.5;
        }
        if (!clear || !shot.rect().contains((at * shot.devicePixelRatio()).toPoint())) {
            continue;
        }
        ++samples;
        const int darkest = Darkest(shot, at);
        // Lightness below 160 counts as ink, and below 240 as any mark at all.
        dark += darkest < 160;
        marked += darkest < 240;
    }
    // Fewer than five clear samples give no verdict. Otherwise: 90% ink is solid; no ink but at
    // least 30% marks is dashed; at most 5% marks is no line; anything else is dashed. With 54
    // samples, 20 ink and 40 marks, the first test fails (20 < 48.6), ink is not zero, and 40 >
    // 2.7, so the result is Dashed.
    if (samples < 5) {
        return Drawn::Unread;
    }
    if (dark >= 0.9 * samples) {
        return Drawn::Solid;
    }
    if (dark == 0 && marked >= 0.3 * samples) {
        return Drawn::Dashed;
    }
    return marked <= 0.05 * samples ? Drawn::None : Drawn::Dashed;
}

bool PictureFixture::Ringed(const QImage& shot, const MapScene::Placement& placement,
                            int region) const {
    // Takes 48 points around the region and needs at least 80% of them, that is 39, below
    // lightness 45.
    constexpr int Samples = 48;
    int dark = 0;
    for (int step = 0; step < Samples; ++step) {
        QPointF at;
        if (placement.Countries) {
            // A pixel and a half inside the outline, towards the number: within a ring's band, and
            // clear of a ringed neighbour's band beyond the border.
            const QPointF edge = placement.Paths[region].pointAtPercent((step + 0.5) / Samples);
            const QPointF in = placement.Centres[region] - edge;
            const double length = std::hypot(in.x(), in.y());
            // An outline point lying exactly on the centre gives no direction, so it is read where
            // it lies.
            at = length > 0 ? edge + in * (1.5 / length) : edge;
        } else {
            // Half a ring's width beyond the edge, where no disc and few lines are.
            const double reach = placement.Radius + std::max(2.0, placement.Radius / 4);
            const double angle = step * 2 * M_PI / Samples;
            at = placement.Centres[region] + reach * QPointF(std::cos(angle), std::sin(angle));
        }
        // Darker than any border, coast or line.
        dark += Darkest(shot, at) < 45;
    }
    return dark >= 0.8 * Samples;
}

QMenu* PictureFixture::OpenContextMenu(MapPicture* picture) {
    MapPicture* shown = picture != nullptr ? picture : Picture();
    QWidget* top = shown->window();
    // The click goes to the top window's handle at the widget's centre, mapped into that window,
    // so it takes the path a real click would; the result is null if no visible popup menu appears
    // before qWaitFor's default timeout.
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {},
                      shown->mapTo(top, shown->rect().center()));
    QMenu* menu = nullptr;
    return QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible();
    })
               ? menu
               : nullptr;
}

void PictureFixture::Choose(QMenu* menu, int item) {
    // Clicks the centre of the action's own rectangle, then waits for the popup to go; a timeout
    // there is ignored rather than failed.
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->actions()[item]).center());
    (void)QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; });
}
