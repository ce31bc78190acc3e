#include "result_panel_layout.h"

#include "run_progress.h"
#include "text_room.h"

#include <QLabel>
#include <algorithm>

namespace {

// The progress area's distance from the right of the panel, as the window is designed, kept also
// right of the labels.
constexpr int ProgressMargin = 12;

} // namespace

ResultPanelLayout::ResultPanelLayout(QWidget* panel, QLabel* count, const QStringList& countTexts,
                                     QLabel* status, const QStringList& statusTexts,
                                     RunProgress* progress, QLabel* fewest,
                                     const QStringList& fewestTexts)
    : QLayout(nullptr), count_(count), status_(status), progress_(progress), fewest_(fewest),
      countTexts_(countTexts), statusTexts_(statusTexts), fewestTexts_(fewestTexts),
      designedCount_(count->geometry()), designedStatus_(status->geometry()),
      designedProgress_(progress->geometry()), designedHeight_(panel->height()) {
    setContentsMargins(0, 0, 0, 0);
    // A panel of fixed height would hold the progress area under the labels cut off.
    panel->setMinimumHeight(0);
    panel->setMaximumHeight(QWIDGETSIZE_MAX);
    panel->setLayout(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{count, status, progress, fewest}) {
        addWidget(widget);
    }
}

ResultPanelLayout::~ResultPanelLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void ResultPanelLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* ResultPanelLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* ResultPanelLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int ResultPanelLayout::count() const {
    return static_cast<int>(items_.size());
}

int ResultPanelLayout::LabelsRight() const {
    return std::max(
        designedCount_.x() + std::max(designedCount_.width(), WidestLine(count_, countTexts_)),
        designedStatus_.x() + std::max(designedStatus_.width(), WidestLine(status_, statusTexts_)));
}

QSize ResultPanelLayout::Frame() const {
    const QMargins frame = parentWidget()->contentsMargins();
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

int ResultPanelLayout::HeightUnder(int bottom) const {
    return bottom + 1 + designedHeight_ - designedProgress_.bottom() - 1;
}

ResultPanelLayout::Places ResultPanelLayout::PlacesFor(int width) const {
    Places places{
        QRect(designedCount_.topLeft(), designedCount_.size().expandedTo(count_->sizeHint())),
        QRect(designedStatus_.topLeft(), designedStatus_.size().expandedTo(status_->sizeHint())),
        {},
        {},
        designedHeight_};
    const int right = width - ProgressMargin;
    const int left = std::max(designedProgress_.x(), LabelsRight() + ProgressMargin);
    // Under the labels, a row's step below the last, the panel keeping its margin below.
    const int top = 2 * designedStatus_.y() - designedCount_.y();
    const int across = right - designedCount_.x();
    if (right - left >= progress_->RowsWidth()) {
        places.Progress =
            QRect(left, designedProgress_.y(), right - left, designedProgress_.height());
    } else {
        places.Progress = QRect(designedCount_.x(), top, across, progress_->heightForWidth(across));
        if (!progress_->isHidden()) {
            places.Height = HeightUnder(places.Progress.bottom());
        }
    }
    const QStringList fewestTexts = fewestTexts_ + QStringList{fewest_->text()};
    if (right - left >= WidestLine(fewest_, fewestTexts)) {
        places.Fewest = QRect(left, designedCount_.y(), right - left,
                              std::max(designedCount_.height(), fewest_->sizeHint().height()));
    } else {
        places.Fewest =
            QRect(designedCount_.x(), top, across, HighestWrapped(fewest_, fewestTexts, across));
        if (progress_->isHidden()) {
            places.Height = HeightUnder(places.Fewest.bottom());
        }
    }
    return places;
}

int ResultPanelLayout::LeastWidth() const {
    return std::max(LabelsRight(), designedCount_.x() + progress_->minimumSizeHint().width()) +
           ProgressMargin;
}

QSize ResultPanelLayout::minimumSize() const {
    // As high as the panel needs at the width it has: a height for a width would be taken as the
    // least height by the layouts around, with the result grid as high as it would like.
    const int width = LeastWidth();
    return QSize(width, PlacesFor(std::max(width, parentWidget()->width())).Height) - Frame();
}

QSize ResultPanelLayout::sizeHint() const {
    // As designed: the window's layout then shares its room as it does without a run.
    const int width = designedProgress_.right() + 1 + ProgressMargin;
    return QSize(width, PlacesFor(width).Height) - Frame();
}

int ResultPanelLayout::heightForWidth(int width) const {
    return PlacesFor(width + Frame().width()).Height - Frame().height();
}

void ResultPanelLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Places places = PlacesFor(rect.width() + Frame().width());
    count_->setGeometry(places.Count);
    status_->setGeometry(places.Status);
    progress_->setGeometry(places.Progress);
    // Wrapped only under the labels; set only on a change, which asks for a layout again.
    const bool wrap = places.Fewest.x() == places.Count.x();
    if (fewest_->wordWrap() != wrap) {
        fewest_->setWordWrap(wrap);
    }
    fewest_->setGeometry(places.Fewest);
    // A new width that changes the height the panel needs changes its least size.
    if (places.Height != height_) {
        height_ = places.Height;
        parentWidget()->updateGeometry();
    }
}
