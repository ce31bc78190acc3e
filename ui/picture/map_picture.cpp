#include "map_picture.h"

#include "picture_export.h"
#include "prompts.h"
#include "string_grid.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MaxZoom = 16;
constexpr double ZoomStep = 1.25;
constexpr double KeyPanStep = 40;

// A screen reader meets the picture as a graphic.
QAccessibleInterface* AccessiblePicture(const QString& key, QObject* object) {
    if (key == "MapPicture" && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

QString ColourText(int colour) {
    return colour > 0 ? "цвет " + QString::number(colour) : QString("без цвета");
}

} // namespace

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessiblePicture);
        return true;
    }();
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("Рисунок карты");
    setAccessibleDescription(DescribeScene(scene_));
}

void MapPicture::Cover(StringGrid* results) {
    results_ = results;
    setParent(results->parentWidget());
    for (QObject* watched :
         std::initializer_list<QObject*>{results, results->viewport(), results->verticalHeader(),
                                         results->horizontalScrollBar()}) {
        watched->installEventFilter(this);
    }
    PlaceOverGrid();
    show();
    raise();
}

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
    const QRect over(QPoint(row.left(), row.bottom() + 1), QPoint(cells.right(), cells.bottom()));
    const QRect place = over.isValid() ? over.translated(results_->pos()) : QRect();
    if (place != geometry()) {
        setGeometry(place);
    }
}

void MapPicture::ShowMap(const std::vector<std::vector<int>>& adjacency) {
    if (scene_.SetMap(adjacency)) {
        Fit();
        setAccessibleDescription(DescribeScene(scene_));
    }
    Recolour();
}

void MapPicture::ShowColours(const std::vector<int>& colours) {
    if (colours.size() > given_.size()) {
        given_.resize(colours.size(), 0);
    }
    for (std::size_t v = 1; v < colours.size(); ++v) {
        given_[v] = colours[v];
    }
    // A run's colours are what was asked for, even while the fewest colours showed.
    if (showFewest_) {
        showFewest_ = false;
        RepaintDiscs();
    }
    Recolour();
}

void MapPicture::ClearColours() {
    given_.clear();
    Recolour();
}

void MapPicture::Recolour() {
    const std::vector<int>& shown = showFewest_ ? fewest_ : given_;
    std::vector<int> colours(scene_.Regions() + 1, 0);
    for (int v = 1; v <= scene_.Regions() && v < static_cast<int>(shown.size()); ++v) {
        colours[v] = shown[v];
    }
    bool same = true;
    for (int v = 1; v <= scene_.Regions() && same; ++v) {
        same = colours[v] == scene_.Colour(v);
    }
    if (!same) {
        scene_.SetColours(std::move(colours));
        paintedValid_ = false;
        update();
    }
}

void MapPicture::ShowFewestColours(const std::vector<int>& colours,
                                   const std::vector<int>& marked) {
    fewest_ = colours;
    marked_ = marked;
    if (showFewest_) {
        Recolour();
        RepaintDiscs();
    }
}

void MapPicture::ClearFewestColours() {
    fewest_.clear();
    marked_.clear();
    if (showFewest_) {
        showFewest_ = false;
        Recolour();
        RepaintDiscs();
    }
}

void MapPicture::AddFewestColoursAction(QMenu& menu) {
    if (fewest_.empty()) {
        return;
    }
    menu.addSeparator();
    menu.addAction(showFewest_ ? "Показать результат поиска"
                               : "Показать раскраску наименьшим числом цветов",
                   this, [this] {
                       showFewest_ = !showFewest_;
                       Recolour();
                       RepaintDiscs();
                   });
}

void MapPicture::PaintMarks(QPainter& painter, const MapScene::Placement& placement) const {
    if (!showFewest_) {
        return;
    }
    const double width = std::max(2.0, placement.Radius / 4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Text), width));
    painter.setBrush(Qt::NoBrush);
    for (const int v : marked_) {
        if (v >= 1 && v <= scene_.Regions()) {
            const double r = placement.Radius + width;
            painter.drawEllipse(placement.Centres[v], r, r);
        }
    }
}

MapScene::Placement MapPicture::Placement() const {
    return scene_.Place(size(), zoom_, pan_);
}

void MapPicture::Render(QPainter& painter, QSize size, bool asShown) const {
    const MapScene::Placement placement = asShown ? Placement() : scene_.Place(size, 1, QPointF());
    painter.fillRect(QRect(QPoint(), size), palette().color(QPalette::Base));
    scene_.PaintLines(painter, placement);
    scene_.PaintDiscs(painter, placement, font(), palette().color(QPalette::Base));
    PaintMarks(painter, placement);
}

void MapPicture::RepaintDiscs() {
    paintedValid_ = false;
    update();
}

void MapPicture::Invalidate() {
    linesValid_ = false;
    paintedValid_ = false;
    update();
}

void MapPicture::paintEvent(QPaintEvent*) {
    // The lines change only with the view; the discs also with the colours, which a run changes.
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (lines_.size() != pixels || painted_.size() != pixels) {
        linesValid_ = false;
    }
    if (!linesValid_ || !paintedValid_) {
        const MapScene::Placement placement = Placement();
        if (!linesValid_) {
            lines_ = QPixmap(pixels);
            lines_.setDevicePixelRatio(ratio);
            lines_.fill(palette().color(QPalette::Base));
            QPainter painter(&lines_);
            scene_.PaintLines(painter, placement);
            linesValid_ = true;
        }
        painted_ = lines_.copy();
        painted_.setDevicePixelRatio(ratio);
        QPainter painter(&painted_);
        scene_.PaintDiscs(painter, placement, font(), palette().color(QPalette::Base));
        PaintMarks(painter, placement);
        paintedValid_ = true;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, painted_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void MapPicture::resizeEvent(QResizeEvent*) {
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

void MapPicture::ZoomAt(double factor, QPointF at) {
    const double zoom = std::clamp(zoom_ * factor, 1.0, MaxZoom);
    if (zoom == zoom_) {
        return;
    }
    // The point under the mouse stays where it is.
    const QPointF middle(width() / 2.0, height() / 2.0);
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

int MapPicture::RegionAt(QPointF at) const {
    const MapScene::Placement placement = Placement();
    int found = 0;
    double best = placement.Radius + 1;
    for (int v = 1; v <= scene_.Regions(); ++v) {
        const QPointF d = placement.Centres[v] - at;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= best) {
            best = distance;
            found = v;
        }
    }
    return found;
}

bool MapPicture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const int region = RegionAt(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               "Вершина " + QString::number(region) + ": " +
                                   ColourText(scene_.Colour(region)),
                               this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MapPicture::wheelEvent(QWheelEvent* event) {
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
        if (zoom_ > 1) {
            setCursor(Qt::ClosedHandCursor);
        }
    }
    event->accept();
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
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
    menu->addAction("Сохранить рисунок как PNG...", this, [this] { Save("png"); });
    menu->addAction("Сохранить рисунок как SVG...", this, [this] { Save("svg"); });
    AddFewestColoursAction(*menu);
    menu->popup(event->globalPos());
    event->accept();
}

void MapPicture::Save(const QString& format) {
    const QString suggested = lastSaved_.isEmpty()
                                  ? "карта." + format
                                  : QFileInfo(lastSaved_).path() + "/" +
                                        QFileInfo(lastSaved_).completeBaseName() + "." + format;
    const QString path = UserPrompts.ChooseToSave(
        this, "Сохранить рисунок карты", suggested,
        format == "svg" ? "Рисунки SVG (*.svg)" : "Рисунки PNG (*.png)", format);
    if (path.isEmpty()) {
        return;
    }
    const PictureToSave picture{
        size(), accessibleName(), accessibleDescription(),
        [this](QPainter& painter, QSize size) { Render(painter, size, false); }};
    QString failure;
    if (SavePicture(this, picture, path, format, failure)) {
        lastSaved_ = path;
    } else if (!failure.isEmpty()) {
        UserPrompts.ShowError(this, failure);
    }
}
