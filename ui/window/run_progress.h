#pragma once

#include "core/search/search_size.h"
#include "core/search/time_left.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// What the window shows while a long run goes on: how much of the search is done and how long it
// may still take, how many colourings it has found, and the buttons that end it. While shown, it
// asks a few times a second for fresh figures with OnRefresh, and Esc presses "Стоп". Once
// "К итогу" is pressed it says instead that the final result is being looked for, and how long
// that has taken, until it is hidden.
//
// It places its parts for its width itself, with room for the longest texts they may show: in two
// rows, the bar and the time left beside "Стоп" and the count beside "К итогу", the bar giving way
// first; where two rows do not fit, the texts wrapped one under the other above the buttons.
class RunProgress : public QWidget {
    Q_OBJECT

public:
    explicit RunProgress(QWidget* parent = nullptr);

    // calls: made by the run so far; size: the estimate of its calls in all, if any yet. Each
    // call while shown also times the run.
    void ShowProgress(std::uint64_t calls, const std::optional<SearchSize>& size,
                      std::uint64_t reports);

    // The least width that holds its parts in two rows.
    int RowsWidth() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // As narrow as its parts go, one under the other, each still whole.
    QSize minimumSizeHint() const override;

signals:
    void OnRefresh();
    void OnStop();
    void OnFinish();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Places {
        QRect Bar;
        QRect Left;
        QRect Found;
        QRect Stop;
        QRect Finish;
        int Height;
    };
    // Where the parts go at this width, the rows sharing the given height; Height is the least
    // height they need.
    Places PlacesFor(int width, int height) const;
    void Arrange();
    void StartFinishing();
    // The texts each label may show, its own among them.
    QStringList LeftTexts() const;
    QStringList FoundTexts() const;

    QProgressBar* bar_;
    QLabel* left_;
    QLabel* found_;
    QPushButton* stop_;
    QPushButton* finish_;
    QTimer* refresh_;
    // Since the area showed, for the run it shows.
    QElapsedTimer shown_;
    // Since "К итогу" was pressed; invalid until it is.
    QElapsedTimer finishing_;
    TimeLeft timeLeft_;
    // The bar never goes back, though the estimate may grow.
    int barValue_ = 0;
    // What the panel last heard it needs: its width in two rows and its least width, and its
    // height at its width.
    QSize needs_;
    int neededHeight_ = 0;
};
