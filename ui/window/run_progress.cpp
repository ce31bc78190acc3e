#include "run_progress.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
constexpr int BarSteps = 1000;
constexpr int RefreshMilliseconds = 200;
} // namespace

RunProgress::RunProgress(QWidget* parent)
    : QWidget(parent), bar_(new QProgressBar(this)), left_(new QLabel(this)),
      found_(new QLabel(this)), refresh_(new QTimer(this)) {
    // Where a narrow window slides it over the panel's labels, it hides them rather than
    // mixing its texts with theirs.
    setAutoFillBackground(true);
    refresh_->setInterval(RefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &RunProgress::OnRefresh);
    bar_->setObjectName("RunProgressBar");
    bar_->setRange(0, BarSteps);
    bar_->setTextVisible(false);
    left_->setObjectName("RunTimeLeftLabel");
    // The bar and this text give way before the buttons do.
    left_->setMinimumWidth(1);
    found_->setObjectName("RunFoundLabel");
    auto* stop = new QPushButton("Стоп", this);
    stop->setObjectName("StopButton");
    auto* finish = new QPushButton("К итогу", this);
    finish->setObjectName("FinishButton");
    connect(stop, &QPushButton::clicked, this, &RunProgress::OnStop);
    connect(finish, &QPushButton::clicked, this, &RunProgress::OnFinish);
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, &RunProgress::OnStop);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_, 0, 0);
    layout->addWidget(left_, 0, 1);
    layout->addWidget(found_, 1, 0, 1, 2);
    layout->addWidget(stop, 0, 2);
    layout->addWidget(finish, 1, 2);
    layout->setColumnStretch(0, 1);
    ShowProgress(0, std::nullopt, 0);
}

void RunProgress::ShowProgress(std::uint64_t calls, const std::optional<SearchSize>& size,
                               std::uint64_t reports) {
    const auto made = static_cast<double>(calls);
    if (size && size->Calls > 0) {
        const double share = std::min(made / size->Calls, 1.0);
        barValue_ = std::max(barValue_, static_cast<int>(std::floor(share * BarSteps)));
    }
    bar_->setValue(barValue_);
    found_->setText("Найдено раскрасок: " + QString::number(reports));
    if (isVisible()) {
        timeLeft_.Add(shown_.nsecsElapsed() / 1e9, made, size);
        const std::optional<Left> left = timeLeft_.Shown();
        left_->setText(left ? QString::fromStdString(TimeLeftText(*left)) : QString());
    }
}

void RunProgress::showEvent(QShowEvent* event) {
    // Shown again, it shows another run.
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
