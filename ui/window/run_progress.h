#pragma once

#include "search_size.h"
#include "time_left.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// What the window shows while a long run goes on: how much of the search is done and how long it
// may still take, how many colourings it has found, and the buttons that end it. While shown, it
// asks a few times a second for fresh figures with OnRefresh, and Esc presses "Стоп".
class RunProgress : public QWidget {
    Q_OBJECT

public:
    explicit RunProgress(QWidget* parent = nullptr);

    // calls: made by the run so far; size: the estimate of its calls in all, if any yet. Each
    // call while shown also times the run.
    void ShowProgress(std::uint64_t calls, const std::optional<SearchSize>& size,
                      std::uint64_t reports);

signals:
    void OnRefresh();
    void OnStop();
    void OnFinish();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QProgressBar* bar_;
    QLabel* left_;
    QLabel* found_;
    QTimer* refresh_;
    // Since the area showed, for the run it shows.
    QElapsedTimer shown_;
    TimeLeft timeLeft_;
    // The bar never goes back, though the estimate may grow.
    int barValue_ = 0;
};
