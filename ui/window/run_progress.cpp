#include "run_progress.h"

#include "finishing_text.h"
#include "text_room.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int BarSteps = 1000;
constexpr int RefreshMilliseconds = 200;
// Between the parts, and between the lines of the two texts when they wrap.
constexpr int Spacing = 6;
constexpr int LineSpacing = 2;
// A bar narrower than this says nothing, and goes.
constexpr int LeastBarWidth = 40;

// The estimate's longest texts while it is still a range (which is longest depends on the font),
// and the count's with ten digits: room is kept for them, so that the bar does not jump as the
// texts change.
const QStringList WidestTimeLeft = {"осталось от 59 мин до 12 мес.",
                                    "осталось от 59 дн. до 12 мес.", "осталось от 47 ч до 59 дн.",
                                    "осталось от 55 с до 59 мин"};
constexpr std::uint64_t WidestCount = 9'999'999'999;

QString FoundText(std::uint64_t reports) {
    return "Найдено раскрасок: " + QString::number(reports);
}

// A button as narrow as its text and the style's margins let it be, below the style's usual least.
int LeastButtonWidth(const QPushButton* button) {
    const QStyle* style = button->style();
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
           2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
}

// The part's height centred in a row.
QRect InRow(int x, int top, int rowHeight, int width, int height) {
    return QRect(x, top + (rowHeight - height) / 2, width, height);
}

} // namespace

RunProgress::RunProgress(QWidget* parent)
    : QWidget(parent), bar_(new QProgressBar(this)), left_(new QLabel(this)),
      found_(new QLabel(this)), stop_(new QPushButton("Стоп", this)),
      finish_(new QPushButton("К итогу", this)), refresh_(new QTimer(this)) {
    refresh_->setInterval(RefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &RunProgress::OnRefresh);
    bar_->setObjectName("RunProgressBar");
    bar_->setRange(0, BarSteps);
    bar_->setTextVisible(false);
    left_->setObjectName("RunTimeLeftLabel");
    found_->setObjectName("RunFoundLabel");
    stop_->setObjectName("StopButton");
    finish_->setObjectName("FinishButton");
    connect(stop_, &QPushButton::clicked, this, &RunProgress::OnStop);
    connect(finish_, &QPushButton::clicked, this, &RunProgress::StartFinishing);
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, &RunProgress::OnStop);
    ShowProgress(0, std::nullopt, 0);
}

void RunProgress::ShowProgress(std::uint64_t calls, const std::optional<SearchSize>& size,
                               std::uint64_t reports) {
    if (finishing_.isValid()) {
        // The search has stopped where it was: its figures stand, only the time goes on.
        left_->setText(FinishingText(finishing_.elapsed() / 1000.0));
        return;
    }
    const auto made = static_cast<double>(calls);
    if (size && size->Calls > 0) {
        const double share = std::min(made / size->Calls, 1.0);
        barValue_ = std::max(barValue_, static_cast<int>(std::floor(share * BarSteps)));
    }
    bar_->setValue(barValue_);
    found_->setText(FoundText(reports));
    if (isVisible()) {
        timeLeft_.Add(shown_.nsecsElapsed() / 1e9, made, size);
        const std::optional<Left> left = timeLeft_.Shown();
        left_->setText(left ? QString::fromStdString(TimeLeftText(*left)) : QString());
    }
}

void RunProgress::StartFinishing() {
    finishing_.start();
    finish_->setEnabled(false);
    // A bar without a range shows work going on without saying how far it has come.
    bar_->setRange(0, 0);
    left_->setText(FinishingText(0));
    emit OnFinish();
}

QStringList RunProgress::LeftTexts() const {
    return WidestTimeLeft + QStringList{FinishingText(59 * 60 + 59), left_->text()};
}

QStringList RunProgress::FoundTexts() const {
    return {FoundText(WidestCount), found_->text()};
}

int RunProgress::RowsWidth() const {
    const int texts = std::max(WidestLine(left_, LeftTexts()), WidestLine(found_, FoundTexts()));
    return texts + Spacing + std::max(stop_->sizeHint().width(), finish_->sizeHint().width());
}

RunProgress::Places RunProgress::PlacesFor(int width, int height) const {
    const QSize button = stop_->sizeHint().expandedTo(finish_->sizeHint());
    const int line = fontMetrics().height();
    Places places;
    if (width >= RowsWidth()) {
        const int bar = bar_->sizeHint().height();
        places.Height = 2 * std::max({button.height(), bar, line}) + Spacing;
        const int row = (std::max(height, places.Height) - Spacing) / 2;
        const int second = row + Spacing;
        const int texts = width - Spacing - button.width();
        const int left = WidestLine(left_, LeftTexts());
        const int barWidth = texts - Spacing - left;
        if (barWidth >= LeastBarWidth) {
            places.Bar = InRow(0, 0, row, barWidth, bar);
            places.Left = QRect(barWidth + Spacing, 0, left, row);
        } else {
            places.Left = QRect(0, 0, texts, row);
        }
        places.Found = QRect(0, second, texts, row);
        places.Stop = InRow(width - button.width(), 0, row, button.width(), button.height());
        places.Finish = InRow(width - button.width(), second, row, button.width(), button.height());
        return places;
    }
    const int left = HighestWrapped(left_, LeftTexts(), width);
    const int found = HighestWrapped(found_, FoundTexts(), width);
    places.Left = QRect(0, 0, width, left);
    places.Found = QRect(0, left + LineSpacing, width, found);
    const int top = places.Found.bottom() + 1 + Spacing;
    const int each = std::min(button.width(), (width - Spacing) / 2);
    places.Finish = QRect(width - each, top, each, button.height());
    places.Stop = QRect(places.Finish.x() - Spacing - each, top, each, button.height());
    places.Height = top + button.height();
    return places;
}

int RunProgress::heightForWidth(int width) const {
    return PlacesFor(width, 0).Height;
}

QSize RunProgress::minimumSizeHint() const {
    // The buttons share the width equally.
    const int buttons = 2 * std::max(LeastButtonWidth(stop_), LeastButtonWidth(finish_)) + Spacing;
    const int width =
        std::max({buttons, WidestWord(left_, LeftTexts()), WidestWord(found_, FoundTexts())});
    return {width, heightForWidth(width)};
}

void RunProgress::Arrange() {
    const Places places = PlacesFor(width(), height());
    // Wrapped texts only where they go one under the other; a label set anew asks its parent for
    // room again, which brings it here, so only a change is made.
    const bool wrap = width() < RowsWidth();
    // Wrapped, a text starts at the top of the room kept for its longest.
    const Qt::Alignment alignment = Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter);
    for (QLabel* label : {left_, found_}) {
        if (label->wordWrap() != wrap) {
            label->setWordWrap(wrap);
        }
        if (label->alignment() != alignment) {
            label->setAlignment(alignment);
        }
    }
    bar_->setVisible(!places.Bar.isNull());
    bar_->setGeometry(places.Bar);
    left_->setGeometry(places.Left);
    found_->setGeometry(places.Found);
    stop_->setGeometry(places.Stop);
    finish_->setGeometry(places.Finish);
}

bool RunProgress::event(QEvent* event) {
    // A text changed: the room it needs may have too, and only then does the panel hear of it.
    if (event->type() == QEvent::LayoutRequest) {
        Arrange();
        const QSize needs(RowsWidth(), minimumSizeHint().width());
        const int height = heightForWidth(width());
        if (needs != needs_ || height != neededHeight_) {
            needs_ = needs;
            neededHeight_ = height;
            updateGeometry();
        }
    }
    return QWidget::event(event);
}

void RunProgress::resizeEvent(QResizeEvent* event) {
    Arrange();
    QWidget::resizeEvent(event);
}

void RunProgress::showEvent(QShowEvent* event) {
    // Shown again, it shows another run.
    finishing_.invalidate();
    finish_->setEnabled(true);
    bar_->setRange(0, BarSteps);
    timeLeft_ = TimeLeft();
    barValue_ = 0;
    left_->clear();
    shown_.start();
    refresh_->start();
    QWidget::showEvent(event);
}

void RunProgress::hideEvent(QHideEvent* event) {
    refresh_->stop();
    QWidget::hideEvent(event);
}
