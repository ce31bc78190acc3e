#pragma once

// The monkey's hand: the mouse as Qt delivers it, and the random choice of the next step.

#include "ui/testing/grid_driver.h"

#include <QPointer>
#include <functional>
#include <random>
#include <string>
#include <utility>

class TForm1;

using Random = std::mt19937_64;

// The mouse as Qt delivers it: each event goes to the widget under the point, except that from
// a press until every button is up they all go to the widget that took the press. Presses on
// the adjacency grid go through its driver, which grabs the same way.
class Mouse {
public:
    explicit Mouse(TForm1& window);

    Qt::MouseButtons Held() const { return held_; }
    QPoint Last() const { return last_; }

    void Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Press, release, the second press as widgets receive it, release; nothing else held.
    void DoubleClick(QPoint at, Qt::MouseButton button);
    void Move(QPoint at, Qt::KeyboardModifiers modifiers);
    void Wheel(QPoint at, int delta);

private:
    bool IsOnGrid(QPoint at) const;
    // Whether an event at this point goes to the adjacency grid.
    bool Grid(QPoint at) const;
    QPoint InGrid(QPoint at) const;
    std::pair<QWidget*, QPoint> Aim(QPoint at) const;

    TForm1& window_;
    GridDriver grid_;
    QPointer<QWidget> grab_;
    bool onGrid_ = false;
    Qt::MouseButtons held_;
    QPoint last_;
};

// What the event loop would do next: deliver what was posted, paint, and delete what was let go.
void Settle();

struct Step {
    std::string What;
    std::function<void()> Do;
};

// Chooses the next step at random, each kind of step from a table of weighted rows. The choices
// hardly depend on what the window does, so that a seed replays the same input; only the count's
// drift leans towards the maps whose runs end soon, so that most runs are short and some are long
// enough to be stopped.
class Monkey {
public:
    Monkey(TForm1& window, Mouse& mouse, Random& random)
        : window_(window), mouse_(mouse), random_(random) {}

    Step Next();

    struct Target {
        QPoint At;
        std::string What;
    };

private:
    struct Key {
        Qt::Key Code;
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
    };

    int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // A row of the table, drawn by the rows' weights.
    template <typename Row, std::size_t Size> const Row& Pick(const Row (&rows)[Size]);

    bool Upwards();
    QPoint InWindow(QWidget* widget, QPoint local) const;
    Target Inside(QWidget* widget, const std::string& name);
    Target GridCell(const std::string& name);
    Target UpDownArrow(const std::string& name);
    Target AnyTarget();
    Qt::MouseButton AnyButton();
    Qt::KeyboardModifiers AnyModifiers();
    Key AnyKey();
    // One key of the pair, each as likely; then, if asked, any modifiers.
    Key Either(Key a, Key b, bool anyModifiers);
    template <std::size_t Size> Key OneOf(const Key (&keys)[Size]);

    Step MouseStep();
    Step KeyStep();
    Step CountStep();
    Step RefreshAndOkStep();
    Step ResizeStep();
    Step PauseStep();

    TForm1& window_;
    Mouse& mouse_;
    Random& random_;
};
