// The map's picture: over the result grid, or in a window of its own as a view of it.
#include "map_picture.h"

#include "country_worker.h"
#include "picture_export.h"
#include "picture_window.h"

#include "ui/toolkit/prompts.h"
#include "ui/toolkit/string_grid.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The zoom is kept between 1 and MaxZoom. Each wheel notch or key press multiplies it by ZoomStep.
// An arrow key pans by KeyPanStep pixels, but only while the picture is zoomed in.
constexpr double MaxZoom = 16;
constexpr double ZoomStep = 1.25;
constexpr double KeyPanStep = 40;
// A paint waits this long from a map's change for its countries, so that a map whose countries
// come quickly never shows as discs first; the first paint of all does not wait.
constexpr int CountriesWaitMilliseconds = 60;

// A screen reader meets the picture as a graphic.
QAccessibleInterface* AccessiblePicture(const QString& key, QObject* object) {
    // Qt asks each installed factory with the object's class name. Returning null for anything
    // else leaves those objects to the other factories.
    if (key == "MapPicture" && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

// Zero or less reads as no colour.
QString ColourText(int colour) {
    return colour > 0 ? "цвет " + QString::number(colour) : QString("без цвета");
}

// The lines are compared in order by their ends and counts. Lists of different lengths compare
// unequal.
bool SameLines(const std::vector<MapScene::SceneLine>& a,
               const std::vector<MapScene::SceneLine>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto x, auto y) {
        return x.A == y.A && x.B == y.B && x.Counts == y.Counts;
    });
}

} // namespace

// This is the picture that owns the scene, the country worker and the action that opens a window.
// The action takes both Return and keypad Enter with Ctrl. Its shortcut works anywhere in the
// window once Cover adds it there.
MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    worker_ = new CountryWorker(this);
    connect(worker_, &CountryWorker::Drawn, this, &MapPicture::CountriesDrawn);
    openWindow_ = new QAction("Открыть рисунок в отдельном окне", this);
    openWindow_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    openWindow_->setShortcutContext(Qt::WindowShortcut);
    connect(openWindow_, &QAction::triggered, this, &MapPicture::OpenWindow);
    SetUp();
}

// A view holds no worker and no action. It follows the shown picture's changes through
// OnSceneChanged rather than Changed, so it never emits again.
MapPicture::MapPicture(MapPicture& shown, QWidget* parent) : QWidget(parent), source_(&shown) {
    connect(&shown, &MapPicture::SceneChanged, this, &MapPicture::OnSceneChanged);
    SetUp();
}

MapPicture::~MapPicture() = default;

void MapPicture::SetUp() {
    // The static local installs the factory once, however many pictures are made.
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessiblePicture);
        return true;
    }();
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    // Each paint covers the whole widget, either with the composed pixmap or with the ground
    // colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("Рисунок карты");
    setAccessibleDescription(DescribeScene(Scene()));
}

const MapScene& MapPicture::Scene() const {
    return Source().scene_;
}

// Reparenting makes the picture a sibling of the grid, so it can be placed in the parent's
// coordinates and raised above the grid. The watched grid parts move it whenever their geometry
// changes.
void MapPicture::Cover(StringGrid* results) {
    results_ = results;
    setParent(results->parentWidget());
    for (QObject* watched :
         std::initializer_list<QObject*>{results, results->viewport(), results->verticalHeader(),
                                         results->horizontalScrollBar()}) {
        watched->installEventFilter(this);
    }
    results->window()->addAction(openWindow_);
    PlaceOverGrid();
    show();
    raise();
}

// Events are only observed here, never consumed.
bool MapPicture::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        PlaceOverGrid();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MapPicture::PlaceOverGrid() {
    if (results_ == nullptr) {
        return;
    }
    // From the bottom of the colour row to the top of the scroll bar, across the fixed column and
    // the cells, inside the grid's frame.
    const QRect row = results_->CellRect(0, 1);
    const QRect cells = results_->viewport()->geometry();
    // When the grid is too small, the rectangle is invalid and the picture gets an empty place.
    const QRect over(QPoint(row.left(), row.bottom() + 1), QPoint(cells.right(), cells.bottom()));
    const QRect place = over.isValid() ? over.translated(results_->pos()) : QRect();
    if (place != geometry()) {
        setGeometry(place);
    }
}

void MapPicture::ShowMap(const std::vector<std::vector<int>>& adjacency) {
    // Moved means the layout changed. In that case the worker is asked for countries of the new
    // layout, and asked_ is restarted for paintEvent's short wait. The colours are redone each
    // time, since they may belong to the previous map.
    const MapScene::MapChange change = scene_.SetMap(adjacency);
    if (change.Moved) {
        worker_->Draw(scene_.Regions(), scene_.LayoutLines(), scene_.Layout());
        asked_.start();
    }
    if (change.Changed) {
        Changed(change.Moved ? Change::Layout : Change::Look);
    }
    Recolour();
}

void MapPicture::CountriesDrawn(int) {
    // The worker's latest drawing is taken, not the number the signal carries.
    scene_.SetCountries(worker_->Latest());
    if (scene_.DrawsCountries()) {
        Changed(Change::Layout);
    }
}

bool MapPicture::CountriesPending() const {
    // Views have no worker, so the source's worker is asked.
    return !Source().worker_->Answered();
}

void MapPicture::ShowColours(const std::vector<int>& colours) {
    // given_ only grows and is indexed from 1. Entries past a shorter run keep their older values.
    // The regions and lines recorded here let Recolour tell when the colours were given for
    // another map.
    if (colours.size() > given_.size()) {
        given_.resize(colours.size(), 0);
    }
    for (std::size_t v = 1; v < colours.size(); ++v) {
        given_[v] = colours[v];
    }
    colouredRegions_ = scene_.Regions();
    colouredLines_ = scene_.Lines();
    // A run's colours are what was asked for, even while the fewest colours showed.
    showFewest_ = false;
    Recolour();
}

void MapPicture::ClearColours() {
    given_.clear();
    Recolour();
}

void MapPicture::Recolour() {
    const std::vector<int>& shown = showFewest_ ? fewest_ : given_;
    // Shown colours are copied up to the shorter of the map and the colouring. For example,
    // colours given for 5 regions shown on a 6-region map leave region 6 uncoloured and mark them
    // stale. The scene is updated, and pictures repaint, only when something differs.
    std::vector<int> colours(scene_.Regions() + 1, 0);
    bool any = false;
    for (int v = 1; v <= scene_.Regions() && v < static_cast<int>(shown.size()); ++v) {
        colours[v] = shown[v];
        any = any || shown[v] != 0;
    }
    // The fewest colours are always those of the map shown.
    const bool stale =
        !showFewest_ && any &&
        (colouredRegions_ != scene_.Regions() || !SameLines(colouredLines_, scene_.Lines()));
    std::vector<int> ringed = showFewest_ ? marked_ : std::vector<int>();
    bool same = stale == scene_.Stale() && ringed == scene_.Ringed();
    for (int v = 1; v <= scene_.Regions() && same; ++v) {
        same = colours[v] == scene_.Colour(v);
    }
    if (!same) {
        scene_.SetColours(std::move(colours), stale);
        scene_.SetRinged(std::move(ringed));
        Changed(Change::Colours);
    }
}

void MapPicture::ShowFewestColours(const std::vector<int>& colours,
                                   const std::vector<int>& marked) {
    // These colours show only after ShowFewest(true).
    fewest_ = colours;
    marked_ = marked;
    Recolour();
}

void MapPicture::ClearFewestColours() {
    fewest_.clear();
    marked_.clear();
    showFewest_ = false;
    Recolour();
}

void MapPicture::ShowFewest(bool shown) {
    MapPicture& source = Source();
    // The source is acted on, so a view's menu switches every picture. The request is ignored when
    // no fewest colouring is held.
    source.showFewest_ = shown && !source.fewest_.empty();
    source.Recolour();
}

void MapPicture::Changed(Change change) {
    // This picture is updated first, then the signal makes every view follow.
    OnSceneChanged(change);
    emit SceneChanged(change);
}

void MapPicture::OnSceneChanged(Change change) {
    setAccessibleDescription(DescribeScene(Scene()) +
                             (ShowsFewestColours() ? "; раскраска наименьшим числом цветов" : ""));
    // A layout change refits the view. A look change redraws the layers. New colours redo only the
    // composed pixmap over the kept layers.
    switch (change) {
    case Change::Layout:
        Fit();
        break;
    case Change::Look:
        Invalidate();
        break;
    case Change::Colours:
        paintedValid_ = false;
        update();
        break;
    }
}

void MapPicture::DrawCountries(bool countries) {
    MapPicture& source = Source();
    source.scene_.PreferCountries(countries);
    source.Changed(Change::Layout);
}

void MapPicture::SetMapFile(const QString& path) {
    mapFile_ = path;
}

MapScene::Placement MapPicture::Placement() const {
    return Scene().Place(size(), zoom_, pan_);
}

void MapPicture::Render(QPainter& painter, QSize size, bool asShown) const {
    // When the picture is not shown as is, the whole map is fitted to the given size at zoom 1.
    // Save uses this.
    const MapScene::Placement placement = asShown ? Placement() : Scene().Place(size, 1, QPointF());
    Scene().Paint(painter, placement, font(), palette().color(QPalette::Base));
}

void MapPicture::Invalidate() {
    layersValid_ = false;
    paintedValid_ = false;
    update();
}

void MapPicture::paintEvent(QPaintEvent*) {
    MapPicture& source = Source();
    // While the worker has not answered and fewer than CountriesWaitMilliseconds have passed since
    // the map changed, the paint waits out the rest. The first paint draws only the ground and
    // retries later. Later paints block on the worker for the time left.
    if (CountriesPending() && source.asked_.isValid()) {
        const qint64 waited = source.asked_.elapsed();
        if (waited < CountriesWaitMilliseconds) {
            const int left = static_cast<int>(CountriesWaitMilliseconds - waited);
            if (painted_.isNull()) {
                // Nothing shown yet, as at start-up: the window shows at once, the picture's
                // ground only until the countries come, or discs once the wait is over.
                QPainter painter(this);
                painter.fillRect(rect(), palette().color(QPalette::Base));
                QTimer::singleShot(left, this, qOverload<>(&QWidget::update));
                return;
            }
            source.worker_->Wait(left);
        }
    }
    // The layers change only with the view; the whole picture also with the colours, which a run
    // changes.
    const double ratio = devicePixelRatioF();
    // The pixmaps are in device pixels. For example, 200×100 at ratio 1.5 gives 300×150, so a new
    // size or ratio forces new layers.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (under_.size() != pixels || painted_.size() != pixels) {
        layersValid_ = false;
    }
    const MapScene& scene = Scene();
    if (!layersValid_ || !paintedValid_) {
        const QColor plain = palette().color(QPalette::Base);
        if (!layersValid_) {
            placed_ = Placement();
            under_ = QPixmap(pixels);
            under_.setDevicePixelRatio(ratio);
            QPainter under(&under_);
            scene.PaintUnder(under, placed_, plain);
            under.end();
            over_ = QPixmap();
            // Only as large as the land, which is all it draws on.
            const QRect land = placed_.Land.toAlignedRect() & rect();
            if (placed_.Countries && !land.isEmpty()) {
                over_ = QPixmap((QSizeF(land.size()) * ratio).toSize());
                over_.setDevicePixelRatio(ratio);
                over_.fill(Qt::transparent);
                QPainter over(&over_);
                over.translate(-land.topLeft());
                scene.PaintOver(over, placed_, font());
                overAt_ = land.topLeft();
            }
            layersValid_ = true;
        }
        // Starting each composition from a copy of the under layer lets colours change without
        // redrawing the layers. The overlay goes above the colours, and the stale marks and rings
        // go above everything.
        painted_ = under_.copy();
        painted_.setDevicePixelRatio(ratio);
        QPainter painter(&painted_);
        scene.PaintColours(painter, placed_, font(), plain);
        if (!over_.isNull()) {
            painter.drawPixmap(overAt_, over_);
        }
        scene.PaintStale(painter, placed_, font());
        scene.PaintRings(painter, placed_);
        paintedValid_ = true;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, painted_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // QRect's right and bottom edges are inclusive, so the rectangle is shrunk by one to stay
        // inside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MapPicture::resizeEvent(QResizeEvent*) {
    // Passing a zero move re-clamps the pan to the reach at the new size.
    MoveBy(QPointF());
    Invalidate();
}

void MapPicture::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        Invalidate();
    }
    QWidget::changeEvent(event);
}

void MapPicture::Fit() {
    zoom_ = 1;
    pan_ = QPointF();
    Invalidate();
}

void MapPicture::ShowViewOf(const MapPicture& other) {
    const MapScene::Placement there = other.Placement();
    // This is the map point at the middle of the other picture, found from that picture's
    // placement. Zoom is copied and the pan reset, then this view pans so that the point sits at
    // its own middle.
    const QPointF middle =
        there.MapMiddle + QPointF((other.width() / 2.0 - there.Middle.x()) / there.ScaleX,
                                  (other.height() / 2.0 - there.Middle.y()) / there.ScaleY);
    zoom_ = other.zoom_;
    pan_ = QPointF();
    const MapScene::Placement here = Placement();
    MoveBy(QPointF(-(middle.x() - here.MapMiddle.x()) * here.ScaleX,
                   -(middle.y() - here.MapMiddle.y()) * here.ScaleY));
    Invalidate();
}

void MapPicture::ZoomAt(double factor, QPointF at) {
    // At a limit the zoom stays equal and nothing happens.
    const double zoom = std::clamp(zoom_ * factor, 1.0, MaxZoom);
    if (zoom == zoom_) {
        return;
    }
    // The point under the mouse stays where it is.
    const QPointF middle(width() / 2.0, height() / 2.0);
    // The point's offset from the scaled middle grows by the zoom's ratio. For example, with the
    // middle at (100,100), at = (150,100), pan 0 and zoom 1→2, the pan becomes 50 − 100 = −50, and
    // the point stays at 150.
    pan_ = (at - middle) - (at - middle - pan_) * (zoom / zoom_);
    zoom_ = zoom;
    MoveBy(QPointF());
    Invalidate();
}

void MapPicture::MoveBy(QPointF by) {
    // The fitted picture's middle stays within the zoomed picture's reach.
    const double reachX = width() * (zoom_ - 1) / 2;
    const double reachY = height() * (zoom_ - 1) / 2;
    const QPointF pan(std::clamp(pan_.x() + by.x(), -reachX, reachX),
                      std::clamp(pan_.y() + by.y(), -reachY, reachY));
    if (pan != pan_) {
        pan_ = pan;
        Invalidate();
    }
}

bool MapPicture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // RegionAt gives 0 where no region is.
        if (const int region = Scene().RegionAt(Placement(), help->pos())) {
            QString text =
                "Вершина " + QString::number(region) + ": " + ColourText(Scene().Colour(region));
            if (Scene().Stale() && Scene().Colour(region) != 0) {
                text += " (раскраска прежней карты)";
            }
            QToolTip::showText(help->globalPos(), text, this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MapPicture::wheelEvent(QWheelEvent* event) {
    // A notch is 120 units. Fractions from fine wheels add up until a whole step is reached, for
    // example two deltas of 60 make one step of ×1.25. trunc keeps negative sums working towards
    // zoom out.
    wheelSteps_ += event->angleDelta().y() / 120.0;
    const double steps = std::trunc(wheelSteps_);
    if (steps != 0) {
        wheelSteps_ -= steps;
        ZoomAt(std::pow(ZoomStep, steps), event->position());
    }
    event->accept();
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = event->position();
        // The closed hand shows only when zoomed in, since only then can the picture pan.
        if (zoom_ > 1) {
            setCursor(Qt::ClosedHandCursor);
        }
    }
    event->accept();
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        // Each move pans by the distance since the last move, so the map follows the mouse.
        MoveBy(event->position() - dragFrom_);
        dragFrom_ = event->position();
    }
    event->accept();
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        unsetCursor();
    }
    event->accept();
}

void MapPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Fit();
    }
    event->accept();
}

void MapPicture::keyPressEvent(QKeyEvent* event) {
    const QPointF middle(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomAt(ZoomStep, middle);
        break;
    case Qt::Key_Minus:
        ZoomAt(1 / ZoomStep, middle);
        break;
    case Qt::Key_0:
        Fit();
        break;
    // Left adds to the pan, moving the picture right so that more of the left part shows.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (zoom_ > 1 && event->modifiers() == Qt::NoModifier) {
            const int key = event->key();
            MoveBy(QPointF(key == Qt::Key_Left    ? KeyPanStep
                           : key == Qt::Key_Right ? -KeyPanStep
                                                  : 0,
                           key == Qt::Key_Up     ? KeyPanStep
                           : key == Qt::Key_Down ? -KeyPanStep
                                                 : 0));
            break;
        }
        // Arrows at zoom 1, or with modifiers, go to the base class and are not accepted here.
        [[fallthrough]];
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MapPicture::contextMenuEvent(QContextMenuEvent* event) {
    // Shown without a loop of its own, so nothing waits on it.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::LeftToRight);
    FillContextMenu(*menu);
    menu->popup(event->globalPos());
    event->accept();
}

void MapPicture::FillContextMenu(QMenu& menu) {
    menu.addAction("Сохранить рисунок как PNG...", this, [this] { Save("png"); });
    menu.addAction("Сохранить рисунок как SVG...", this, [this] { Save("svg"); });
    menu.addSeparator();
    const MapScene& scene = Scene();
    const bool countries = scene.DrawsCountries();
    // Each lambda captures the state at the moment the menu opened and sets the opposite.
    QAction* drawn = menu.addAction(countries ? "Рисовать кружки и линии" : "Рисовать страны", this,
                                    [this, countries] { DrawCountries(!countries); });
    // A map whose lines cross has no countries to draw.
    drawn->setEnabled(countries || !scene.CountriesKnown() || scene.HasCountries());
    // Only the main picture offers the window. Views hold no action.
    if (source_ == nullptr) {
        menu.addAction(openWindow_);
    }
    if (!Source().fewest_.empty()) {
        menu.addSeparator();
        const bool fewest = ShowsFewestColours();
        menu.addAction(fewest ? "Показать результат поиска"
                              : "Показать раскраску наименьшим числом цветов",
                       this, [this, fewest] { ShowFewest(!fewest); });
    }
}

MapPicture* MapPicture::WindowPicture() const {
    // This is null unless the window exists and is visible.
    return window_ != nullptr && window_->isVisible() ? window_->Picture() : nullptr;
}

void MapPicture::OpenWindow() {
    // The window is made once, owned by this picture. It opens at this picture's size, then its
    // view is matched to this one's.
    if (window_ == nullptr) {
        window_ = new PictureWindow(*this, this);
    }
    window_->Open(size());
    window_->Picture()->ShowViewOf(*this);
}

void MapPicture::Save(const QString& format) {
    // Beside the map's file under its name, or where the last picture went.
    MapPicture& source = Source();
    // The suggestion goes beside the map file under the map's base name. Without a map file, it
    // goes beside the last saved picture, and without either it uses a default name.
    const QString like = !source.mapFile_.isEmpty() ? source.mapFile_ : source.lastSaved_;
    const QString suggested =
        like.isEmpty()
            ? "карта." + format
            : QFileInfo(like).path() + "/" + QFileInfo(like).completeBaseName() + "." + format;
    const QString path = UserPrompts.ChooseToSave(
        this, "Сохранить рисунок карты", suggested,
        format == "svg" ? "Рисунки SVG (*.svg)" : "Рисунки PNG (*.png)", format);
    if (path.isEmpty()) {
        return;
    }
    // Rendering with asShown false saves the whole map, unzoomed, at the widget's size.
    const PictureToSave picture{
        size(), accessibleName(), accessibleDescription(),
        [this](QPainter& painter, QSize size) { Render(painter, size, false); }};
    QString failure;
    if (SavePicture(this, picture, path, format, failure)) {
        // Only a successful save is remembered for the next suggestion. A failure with empty text
        // shows nothing.
        source.lastSaved_ = path;
    } else if (!failure.isEmpty()) {
        UserPrompts.ShowError(this, failure);
    }
}
