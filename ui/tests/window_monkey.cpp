/*
 * Feeds the main window seeded random input and checks its rules after every step. RunMonkey
 * builds a fresh window; Monkey turns the generator into steps performed through Mouse or key
 * clicks; each step is journalled, settled with Settle and checked by Broken against the widgets
 * and the record RunWatch keeps of search runs. Journal's watchdog thread aborts the process when
 * a step hangs. After the steps, held buttons are released, a run still going is stopped or its
 * window closed, the workers are awaited and the window destroyed. The globals VertexCount,
 * Adjacency, Colours, MaxColours, Drawing, Form1 and MapFilePrompts are shared with the window and
 * reset or restored here.
 */
#include "window_monkey.h"

#include "colouring_search.h"
#include "file_prompts.h"
#include "final_result.h"
#include "grid_driver.h"
#include "map_model.h"
#include "run_progress.h"
#include "unit1.h"

#include <QApplication>
#include <QChildEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace {

using Random = std::mt19937_64;
using Clock = std::chrono::steady_clock;

// A step that has not returned after this long has hung.
constexpr auto StepLimit = std::chrono::seconds(60);
// How long a run may take to end once stopped, or once its window is closed.
constexpr int EndLimitMilliseconds = 30000;

const QString Analysing = "Идет анализ...";

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string PointText(QPoint point) {
    return Text(QString("(%1,%2)").arg(point.x()).arg(point.y()));
}

// The steps of one sequence, and a watchdog that prints them and aborts the process when a step
// does not return: a hung window never comes back to report anything itself.
class Journal {
public:
    // The watcher thread starts in the initializer list; watcher_ is declared last, so every
    // member Watch touches is constructed before it runs.
    Journal(std::uint64_t seed, bool trace)
        : seed_(seed), trace_(trace), watcher_([this] { Watch(); }) {}

    // closing_ is set under the lock and then notified, so Watch wakes, leaves its loop and can be
    // joined before the members it uses are destroyed.
    ~Journal() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        watcher_.join();
    }

    void Begin(const std::string& what) {
        std::size_t count;
        {
            const std::lock_guard lock(mutex_);
            // steps_ is guarded because the watcher prints it; the step is recorded before its
            // deadline is set, so a report always includes the step that hung.
            steps_.push_back(what);
            count = steps_.size();
        }
        // The deadline is kept as a steady_clock tick count so that a plain atomic integer can
        // hold it.
        deadline_.store((Clock::now() + StepLimit).time_since_epoch().count());
        if (trace_) {
            std::fprintf(stderr, "step %zu: %s\n", count, what.c_str());
            std::fflush(stderr);
        }
    }

    void End() { deadline_.store(0); }

    std::size_t Count() const {
        const std::lock_guard lock(mutex_);
        return steps_.size();
    }

    std::vector<std::string> Steps() const {
        const std::lock_guard lock(mutex_);
        return steps_;
    }

private:
    // Looks a few times a second rather than being woken at every step, which would cost more
    // than most steps.
    void Watch() {
        // The mutex is held except while waiting, so steps_ cannot change while a report is
        // printed.
        std::unique_lock lock(mutex_);
        while (!closing_) {
            wake_.wait_for(lock, std::chrono::milliseconds(250));
            const Clock::rep deadline = deadline_.load();
            // A hang is noticed up to 250 ms after the limit: a step begun at time t is reported
            // between t plus 60 s and t plus 60.25 s.
            if (deadline != 0 && Clock::now().time_since_epoch().count() > deadline) {
                std::fprintf(stderr,
                             "Monkey sequence with seed %llu: step %zu has not returned in %lld s; "
                             "replay with MONKEY_SEED=%llu. Steps:\n",
                             static_cast<unsigned long long>(seed_), steps_.size(),
                             static_cast<long long>(StepLimit.count()),
                             static_cast<unsigned long long>(seed_));
                for (std::size_t i = 0; i < steps_.size(); ++i) {
                    std::fprintf(stderr, "%4zu %s\n", i + 1, steps_[i].c_str());
                }
                std::fflush(stderr);
                // Abort ends the whole process, since the GUI thread is stuck and cannot return an
                // outcome.
                std::abort();
            }
        }
    }

    const std::uint64_t seed_;
    const bool trace_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> steps_;
    bool closing_ = false;
    // The time by which the current step must have returned; 0 between steps.
    std::atomic<Clock::rep> deadline_{0};
    std::thread watcher_;
};

// The model is indexed from 1, so n regions need n + 1 entries: n = 3 needs Colours of size 4 and
// Adjacency of 4 columns of 4.
bool ModelSizedFor(int n) {
    if (static_cast<int>(Adjacency.size()) != n + 1 || static_cast<int>(Colours.size()) != n + 1) {
        return false;
    }
    for (const std::vector<int>& column : Adjacency) {
        if (static_cast<int>(column.size()) != n + 1) {
            return false;
        }
    }
    return true;
}

// Sees every run Ok starts, at the moment it hands its worker the search: checks what the run
// starts on, and counts the workers while they search. The window makes each run as its child
// and the run its worker as the run's child, so watching the children is enough.
class RunWatch : public QObject {
public:
    // Only the window is filtered at first; eventFilter extends the filter to the window's
    // non-widget children.
    explicit RunWatch(TForm1& window) : window_(window) { window.installEventFilter(this); }

    int Working() const { return working_.load(); }
    int Started() const { return started_; }
    int Finished() const { return finished_.load(); }
    // Problems seen as runs started, or two workers searching at once.
    std::string Problem() const {
        if (overlapped_.load()) {
            return "two runs searched at the same time";
        }
        return problem_;
    }
    // Whether the model is still the one the latest run started on.
    bool ModelAsAtLastStart() const {
        // started_ > 0 makes this false before any run has started.
        return started_ > 0 && VertexCount == startCount_ && Adjacency == startAdjacency_;
    }

protected:
    // Two levels are watched: a non-widget child added to the window gets this filter, and a
    // QThread added to such a child counts as a run's worker. A QThread added straight to the
    // window is not counted. Returning false lets every event go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ChildAdded) {
            return false;
        }
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (watched == &window_) {
            // Still being constructed, so only its kind of object is known yet.
            if (!child->isWidgetType()) {
                child->installEventFilter(this);
            }
        } else if (auto* worker = qobject_cast<QThread*>(child)) {
            Starting(*worker);
        }
        return false;
    }

private:
    // started_ counts every run even when a problem is already recorded; only the first problem is
    // kept.
    void Starting(QThread& worker) {
        ++started_;
        const int n = VertexCount;
        if (problem_.empty()) {
            if (!window_.Button1->isEnabled()) {
                problem_ = "a run started while Ok was disabled";
            } else if (!ModelSizedFor(n)) {
                problem_ = "a run started on a model sized for " +
                           std::to_string(static_cast<int>(Colours.size()) - 1) +
                           " regions with VertexCount " + std::to_string(n);
            } else if (MaxColours != n) {
                problem_ = "a run started with MaxColours " + std::to_string(MaxColours) +
                           " for VertexCount " + std::to_string(n);
            } else if (working_.load() != 0) {
                problem_ = "a run started while another was searching";
            }
        }
        startCount_ = n;
        // The count and adjacency are copied here so that ModelAsAtLastStart can tell later
        // whether the model was changed after this run began.
        startAdjacency_ = Adjacency;
        // Direct connections run the lambdas in whichever thread emits the signal, which is why
        // the counters they touch are atomic.
        connect(
            &worker, &QThread::started, this,
            [this] {
                // fetch_add returns the count before this worker, so anything but 0 means another
                // worker was still searching.
                if (working_.fetch_add(1) != 0) {
                    overlapped_.store(true);
                }
            },
            Qt::DirectConnection);
        connect(
            &worker, &QThread::finished, this,
            [this] {
                working_.fetch_sub(1);
                finished_.fetch_add(1);
            },
            Qt::DirectConnection);
    }

    TForm1& window_;
    std::atomic<int> working_{0};
    std::atomic<int> finished_{0};
    std::atomic<bool> overlapped_{false};
    // started_, problem_ and the snapshot are plain fields, written only in Starting.
    int started_ = 0;
    std::string problem_;
    int startCount_ = 0;
    std::vector<std::vector<int>> startAdjacency_;
};

// The mouse as Qt delivers it: each event goes to the widget under the point, except that from
// a press until every button is up they all go to the widget that took the press. Presses on
// the adjacency grid go through its driver, which grabs the same way.
class Mouse {
public:
    explicit Mouse(TForm1& window) : window_(window), grid_(*window.StringGrid1) {}

    Qt::MouseButtons Held() const { return held_; }
    QPoint Last() const { return last_; }

    // Whether a gesture goes to the grid is decided only at its first press; further presses while
    // a button is held follow that choice, as Qt's implicit grab does.
    void Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        last_ = at;
        if (held_ == Qt::NoButton) {
            onGrid_ = IsOnGrid(at);
        }
        held_ |= button;
        if (onGrid_) {
            grid_.Press(InGrid(at), button, modifiers);
            return;
        }
        const auto [target, local] = Aim(at);
        // Each press off the grid makes its target the grab, so later events of the gesture go to
        // it wherever the pointer is.
        grab_ = target;
        QTest::mousePress(target, button, modifiers, local);
    }

    void Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        last_ = at;
        held_ &= ~button;
        if (onGrid_) {
            grid_.Release(InGrid(at), button, modifiers);
        } else {
            // The target is taken while the grab still stands, so the release of the last button
            // goes to the grabbing widget before the grab is dropped.
            const auto [target, local] = Aim(at);
            if (held_ == Qt::NoButton) {
                grab_ = nullptr;
            }
            QTest::mouseRelease(target, button, modifiers, local);
        }
    }

    // Press, release, the second press as widgets receive it, release; nothing else held.
    void DoubleClick(QPoint at, Qt::MouseButton button) {
        Press(at, button, Qt::NoModifier);
        Release(at, button, Qt::NoModifier);
        // held_ is set by hand because the second press is sent by mouseDClick or the grid driver
        // rather than by Press; the final Release clears it and the grab.
        held_ |= button;
        if (onGrid_) {
            grid_.DoubleClickPress(InGrid(at), button);
        } else {
            const auto [target, local] = Aim(at);
            grab_ = target;
            QTest::mouseDClick(target, button, Qt::NoModifier, local);
        }
        Release(at, button, Qt::NoModifier);
    }

    void Move(QPoint at, Qt::KeyboardModifiers modifiers) {
        last_ = at;
        if (Grid(at)) {
            grid_.Move(InGrid(at), modifiers);
            return;
        }
        const auto [target, local] = Aim(at);
        // A move event's own button is always NoButton; held_ supplies the buttons still down.
        // sendEvent delivers it at once.
        QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, held_,
                          modifiers);
        QApplication::sendEvent(target, &event);
    }

    void Wheel(QPoint at, int delta) {
        last_ = at;
        if (Grid(at)) {
            grid_.Wheel(InGrid(at), delta);
            return;
        }
        const auto [target, local] = Aim(at);
        // A vertical angle delta with no pixel delta, not inverted: 120 is one notch of a common
        // wheel.
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), held_,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

private:
    bool IsOnGrid(QPoint at) const {
        // childAt returns the deepest child, so the grid's viewport, scroll bars and other parts
        // count as the grid.
        QWidget* under = window_.childAt(at);
        return under != nullptr &&
               (under == window_.StringGrid1 || window_.StringGrid1->isAncestorOf(under));
    }
    // Whether an event at this point goes to the adjacency grid.
    bool Grid(QPoint at) const { return held_ != Qt::NoButton ? onGrid_ : IsOnGrid(at); }
    // Maps a window point to the grid's coordinates, as the driver expects.
    QPoint InGrid(QPoint at) const { return window_.StringGrid1->mapFrom(&window_, at); }

    // The grabbed widget comes first, then the widget under the point, then the window itself for
    // points on no child or outside the window; the local point may lie outside the target.
    std::pair<QWidget*, QPoint> Aim(QPoint at) const {
        QWidget* target = grab_;
        if (target == nullptr) {
            target = window_.childAt(at);
        }
        if (target == nullptr) {
            target = &window_;
        }
        return {target, target->mapFrom(&window_, at)};
    }

    TForm1& window_;
    GridDriver grid_;
    // A QPointer turns null when the grabbed widget is deleted mid-gesture, and Aim then falls
    // back to the widget under the point.
    QPointer<QWidget> grab_;
    bool onGrid_ = false;
    // A default-constructed flags value means no button is held.
    Qt::MouseButtons held_;
    QPoint last_;
};

// What the event loop would do next: deliver what was posted, paint, and delete what was let go.
void Settle() {
    QCoreApplication::processEvents();
    // Deferred deletes are sent explicitly, since processEvents alone may leave them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What names the step in the journal and in failures; Do performs it when the step is taken.
struct Step {
    std::string What;
    std::function<void()> Do;
};

// Chooses the next step at random. The choices hardly depend on what the window does, so that a
// seed replays the same input; only the count's drift leans towards the maps whose runs end
// soon, so that most runs are short and some are long enough to be stopped.
class Monkey {
public:
    Monkey(TForm1& window, Mouse& mouse, Random& random)
        : window_(window), mouse_(mouse), random_(random) {}

    // Weights 58, 32, 3, 3, 2 and 2 out of 100. Counting, refreshing with Ok and resizing only
    // happen with no button held; otherwise a key or mouse step takes their place, so no gesture
    // is cut into.
    Step Next() {
        const bool free = mouse_.Held() == Qt::NoButton;
        switch (Weighted({58, 32, 3, 3, 2, 2})) {
        case 0:
            return MouseStep();
        case 1:
            return KeyStep();
        case 2:
            return free ? CountStep() : KeyStep();
        case 3:
            return free ? RefreshAndOkStep() : MouseStep();
        case 4:
            return free ? ResizeStep() : MouseStep();
        default:
            return PauseStep();
        }
    }

private:
    struct Target {
        QPoint At;
        std::string What;
    };

    // Both bounds are included.
    int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    // Index i is drawn with probability weight i over the sum: with 70, 20 and 10, index 0 comes
    // seven times in ten.
    int Weighted(std::initializer_list<int> weights) {
        return std::discrete_distribution<int>(weights.begin(), weights.end())(random_);
    }

    // The count drifts freely up to the built-in map's size and is held back beyond it, where
    // every empty region multiplies the colourings to enumerate.
    bool Upwards() {
        const int n = VertexCount;
        // At 30 regions the count moves up with chance 0.55, at 37 with 0.5, at 40 with 0.35 and
        // at 45 with 0.15.
        return Chance(n <= 35 ? 0.55 : n <= 38 ? 0.5 : n <= 41 ? 0.35 : 0.15);
    }

    QPoint InWindow(QWidget* widget, QPoint local) const { return widget->mapTo(&window_, local); }

    Target Inside(QWidget* widget) {
        // std::max keeps the range valid for a widget of zero size, which then yields its origin.
        const QPoint local(Uniform(0, std::max(widget->width() - 1, 0)),
                           Uniform(0, std::max(widget->height() - 1, 0)));
        return {InWindow(widget, local), Text(widget->objectName()) + " " + PointText(local)};
    }

    Target GridCell() {
        StringGrid* grid = window_.StringGrid1;
        const int n = VertexCount;
        // Columns run up to 45 and rows up to 17 at most, both including the header at 0 and the
        // index one past the last region.
        const int c = Uniform(0, std::min(n + 1, 45));
        const int r = Uniform(0, std::min(n + 1, 17));
        const QRect cell = grid->CellRect(c, r);
        // A cell that is empty, or whose centre has scrolled out of the grid's rect, is replaced
        // by a random point in the grid.
        if (cell.isEmpty() || !grid->rect().contains(cell.center())) {
            return Inside(grid);
        }
        return {InWindow(grid, cell.center()),
                "StringGrid1 cell (" + std::to_string(c) + "," + std::to_string(r) + ")"};
    }

    Target UpDownArrow() {
        // The arrow is a child named "Up" or "Down" and follows the same drift as the count.
        auto* arrow = window_.UpDown1->findChild<QWidget*>(Upwards() ? "Up" : "Down");
        const QPoint local = arrow->rect().center();
        return {InWindow(arrow, local), "UpDown1 " + Text(arrow->objectName())};
    }

    QWidget* ProgressButton(const char* name) const {
        return window_.RunProgress1->findChild<QPushButton*>(name);
    }

    Target AnyTarget() {
        // Twelve weights summing to 99; the grid gets about half of all targets.
        switch (Weighted({30, 15, 8, 6, 8, 5, 5, 4, 4, 3, 3, 8})) {
        case 0:
            return Inside(window_.StringGrid1);
        case 1:
            return GridCell();
        case 2:
            return Inside(window_.StringGrid2);
        case 3:
            return Inside(window_.Edit1);
        case 4:
            return UpDownArrow();
        case 5:
            return Inside(window_.Button1);
        case 6:
            return Inside(window_.Button2);
        case 7:
            // The box itself, where a click toggles it.
            return {InWindow(window_.CheckBox1, QPoint(6, window_.CheckBox1->height() / 2)),
                    "CheckBox1"};
        case 8:
            return Inside(window_.Splitter1);
        case 9:
            return Inside(ProgressButton("StopButton"));
        case 10:
            return Inside(ProgressButton("FinishButton"));
        default: {
            // Points reach 20 pixels beyond each edge, so some presses land on no child and go to
            // the window itself.
            const QPoint at(Uniform(-20, window_.width() + 20),
                            Uniform(-20, window_.height() + 20));
            return {at, "window " + PointText(at)};
        }
        }
    }

    Qt::MouseButton AnyButton() {
        switch (Weighted({70, 20, 10})) {
        case 0:
            return Qt::LeftButton;
        case 1:
            return Qt::RightButton;
        default:
            return Qt::MiddleButton;
        }
    }

    Qt::KeyboardModifiers AnyModifiers() {
        Qt::KeyboardModifiers modifiers;
        // Shift and Ctrl are drawn independently; this never adds Alt.
        if (Chance(0.2)) {
            modifiers |= Qt::ShiftModifier;
        }
        if (Chance(0.05)) {
            modifiers |= Qt::ControlModifier;
        }
        return modifiers;
    }

    static std::string ButtonText(Qt::MouseButton button) {
        return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
    }

    static std::string ModifierText(Qt::KeyboardModifiers modifiers) {
        std::string text;
        if (modifiers & Qt::ShiftModifier) {
            text += "Shift+";
        }
        if (modifiers & Qt::ControlModifier) {
            text += "Ctrl+";
        }
        if (modifiers & Qt::AltModifier) {
            text += "Alt+";
        }
        return text;
    }

    Step MouseStep() {
        enum Op { Click, Press, Move, DoubleClick, Wheel, Release };
        const Target target = AnyTarget();
        const QPoint at = target.At;
        const Qt::MouseButtons held = mouse_.Held();
        Qt::MouseButton button = AnyButton();
        const Qt::KeyboardModifiers modifiers = AnyModifiers();
        // With a button down, a hand mostly moves and lets go.
        Op op = static_cast<Op>(held != Qt::NoButton ? Weighted({10, 10, 40, 0, 10, 30})
                                                     : Weighted({45, 14, 17, 8, 8, 0}));
        // A button is never pressed twice: clicking or pressing one already down becomes its
        // release.
        if ((op == Click || op == Press) && (held & button)) {
            op = Release;
        }
        if (op == Release) {
            // The release goes to the last held button in the order left, right, middle: with left
            // and middle down, middle is released.
            for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                if (held & b) {
                    button = b;
                }
            }
        }
        const std::string how = ModifierText(modifiers) + ButtonText(button);
        switch (op) {
        case Click:
            return {"click " + how + " on " + target.What, [this, at, button, modifiers] {
                        mouse_.Press(at, button, modifiers);
                        mouse_.Release(at, button, modifiers);
                    }};
        case Press:
            return {"press " + how + " on " + target.What,
                    [this, at, button, modifiers] { mouse_.Press(at, button, modifiers); }};
        case DoubleClick:
            return {"double click " + ButtonText(button) + " on " + target.What,
                    [this, at, button] { mouse_.DoubleClick(at, button); }};
        case Wheel: {
            const int delta = Chance(0.8) ? (Chance(0.5) ? 120 : -120) : Uniform(-60, 60);
            return {"wheel " + std::to_string(delta) + " on " + target.What,
                    [this, at, delta] { mouse_.Wheel(at, delta); }};
        }
        case Release:
            return {"release " + how + " on " + target.What,
                    [this, at, button, modifiers] { mouse_.Release(at, button, modifiers); }};
        case Move:
            // Move leaves the switch and is built below.
            break;
        }
        return {"move " + ModifierText(modifiers) + "to " + target.What,
                [this, at, modifiers] { mouse_.Move(at, modifiers); }};
    }

    Step KeyStep() {
        struct KeyChoice {
            Qt::Key Key;
            const char* Name;
        };
        Qt::Key key;
        std::string name;
        // Cases that set no modifiers leave this empty.
        Qt::KeyboardModifiers modifiers;
        // Fifteen weights summing to 78; the drifting Up or Down gets 25 of them, about a third of
        // all keys.
        switch (Weighted({25, 6, 3, 3, 8, 3, 4, 2, 6, 4, 3, 4, 3, 2, 2})) {
        case 0:
            key = Upwards() ? Qt::Key_Up : Qt::Key_Down;
            name = key == Qt::Key_Up ? "Up" : "Down";
            modifiers = Chance(0.1) ? AnyModifiers() : Qt::NoModifier;
            break;
        case 1:
            key = Chance(0.5) ? Qt::Key_Left : Qt::Key_Right;
            name = key == Qt::Key_Left ? "Left" : "Right";
            modifiers = AnyModifiers();
            break;
        case 2:
            key = Chance(0.5) ? Qt::Key_PageUp : Qt::Key_PageDown;
            name = key == Qt::Key_PageUp ? "PageUp" : "PageDown";
            modifiers = AnyModifiers();
            break;
        case 3:
            key = Chance(0.5) ? Qt::Key_Home : Qt::Key_End;
            name = key == Qt::Key_Home ? "Home" : "End";
            modifiers = AnyModifiers();
            break;
        case 4:
            key = Qt::Key_Tab;
            name = "Tab";
            break;
        case 5:
            key = Qt::Key_Tab;
            name = "Tab";
            modifiers = Qt::ShiftModifier;
            break;
        case 6:
            key = Qt::Key_Return;
            name = "Return";
            break;
        case 7:
            key = Qt::Key_Enter;
            name = "keypad Enter";
            modifiers = Qt::KeypadModifier;
            break;
        case 8:
            key = Qt::Key_Escape;
            name = "Esc";
            break;
        case 9:
            key = Qt::Key_Space;
            name = "Space";
            break;
        case 10:
            key = Qt::Key_O;
            name = "O";
            break;
        case 11:
            key = Qt::Key_O;
            name = "O";
            modifiers = Qt::AltModifier;
            break;
        case 12: {
            static constexpr KeyChoice typed[] = {{Qt::Key_5, "5"},
                                                  {Qt::Key_0, "0"},
                                                  {Qt::Key_A, "A"},
                                                  {Qt::Key_Minus, "-"},
                                                  {Qt::Key_Backspace, "Backspace"},
                                                  {Qt::Key_Delete, "Delete"}};
            const KeyChoice& choice = typed[Uniform(0, std::size(typed) - 1)];
            key = choice.Key;
            name = choice.Name;
            break;
        }
        case 13: {
            static constexpr KeyChoice edits[] = {
                {Qt::Key_Z, "Z"}, {Qt::Key_V, "V"}, {Qt::Key_X, "X"}, {Qt::Key_A, "A"}};
            const KeyChoice& choice = edits[Uniform(0, std::size(edits) - 1)];
            key = choice.Key;
            name = choice.Name;
            modifiers = Qt::ControlModifier;
            break;
        }
        default:
            key = Chance(0.5) ? Qt::Key_Up : Qt::Key_Down;
            name = key == Qt::Key_Up ? "Up" : "Down";
            modifiers = Qt::ControlModifier;
            break;
        }
        // The key goes to the widget that has focus when the step is built, or to the window when
        // nothing has.
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus != nullptr ? focus : &window_;
        // KeypadModifier is left out of the step's text, which says "keypad" in the key's name
        // instead.
        return {"key " + ModifierText(modifiers & ~Qt::KeypadModifier) + name + " to " +
                    Text(target->objectName()),
                [target, key, modifiers] { QTest::keyClick(target, key, modifiers); }};
    }

    // What a user does to set the count: click the field and step to the number wanted. Most
    // counts are within the built-in map, whose runs end at once; the few past it make the runs
    // that go on until stopped.
    Step CountStep() {
        // All three ranges are drawn before one is picked, so every count step uses the same four
        // draws and later choices replay alike; counts 1 to 36 come three times in four, 37 to 39
        // in 15 percent, 40 to 50 in 10.
        const int wanted =
            std::array{Uniform(1, 36), Uniform(37, 39), Uniform(40, 50)}[Weighted({75, 15, 10})];
        const Target field = Inside(window_.Edit1);
        return {"click Edit1, then Up or Down to " + std::to_string(wanted), [this, field, wanted] {
                    mouse_.Press(field.At, Qt::LeftButton, Qt::NoModifier);
                    mouse_.Release(field.At, Qt::LeftButton, Qt::NoModifier);
                    // From 10 to 14 this presses Up four times; the cap of MaxVertexCount presses
                    // ends the loop when the keys do not move the count, as while a run has the
                    // field disabled.
                    for (int steps = 0; VertexCount != wanted && steps < MaxVertexCount; ++steps) {
                        QTest::keyClick(window_.Edit1,
                                        VertexCount < wanted ? Qt::Key_Up : Qt::Key_Down);
                    }
                }};
    }

    // What a user does to colour the map drawn: refresh the tables, then press Ok one way or
    // another. Enter goes to the button just clicked, so it refreshes again.
    Step RefreshAndOkStep() {
        const Target refresh = Inside(window_.Button2);
        const Target ok = Inside(window_.Button1);
        // Ok is clicked in 40 percent of these steps, Alt+O typed in 30, O in 20 and Return in 10.
        const int how = Weighted({4, 3, 2, 1});
        static constexpr const char* ways[] = {"click Ok", "key Alt+O", "key O", "key Return"};
        return {"click Button2, then " + std::string(ways[how]), [this, refresh, ok, how] {
                    mouse_.Press(refresh.At, Qt::LeftButton, Qt::NoModifier);
                    mouse_.Release(refresh.At, Qt::LeftButton, Qt::NoModifier);
                    // Settling lets the refresh take effect before the focus is read for the key
                    // that follows.
                    Settle();
                    QWidget* focus = QApplication::focusWidget();
                    QWidget* target = focus != nullptr ? focus : &window_;
                    switch (how) {
                    case 0:
                        mouse_.Press(ok.At, Qt::LeftButton, Qt::NoModifier);
                        mouse_.Release(ok.At, Qt::LeftButton, Qt::NoModifier);
                        break;
                    case 1:
                        QTest::keyClick(target, Qt::Key_O, Qt::AltModifier);
                        break;
                    case 2:
                        QTest::keyClick(target, Qt::Key_O);
                        break;
                    default:
                        QTest::keyClick(target, Qt::Key_Return);
                        break;
                    }
                }};
    }

    Step ResizeStep() {
        // Sizes may fall below what the layout needs, which the reach checks in Broken then face.
        const QSize size(Uniform(200, 1300), Uniform(150, 1000));
        return {"resize the window to " + std::to_string(size.width()) + "x" +
                    std::to_string(size.height()),
                [this, size] { window_.resize(size); }};
    }

    Step PauseStep() {
        const int milliseconds = Uniform(5, 100);
        // qWait runs the event loop meanwhile, so timers and runs move on.
        return {"wait " + std::to_string(milliseconds) + " ms",
                [milliseconds] { QTest::qWait(milliseconds); }};
    }

    TForm1& window_;
    Mouse& mouse_;
    Random& random_;
};

// The rules the window keeps whatever the input; the first one broken, or empty.
std::string Broken(TForm1& window, const RunWatch& runs, const Mouse& mouse, int finishedBefore) {
    // Checks run from the count, through the two grids' shapes and headers, to runs, status, the
    // run's buttons and drawing; the first that fails is returned.
    const int n = VertexCount;
    if (n < 1 || n > MaxVertexCount) {
        return "VertexCount is " + std::to_string(n);
    }
    if (window.Edit1->text() != QString::number(n) || window.UpDown1->Position() != n) {
        return "Edit1 reads \"" + Text(window.Edit1->text()) + "\" and UpDown1 stands at " +
               std::to_string(window.UpDown1->Position()) + " for VertexCount " + std::to_string(n);
    }
    const StringGrid* grid = window.StringGrid1;
    if (grid->ColCount() != n + 1 || grid->RowCount() != n + 1) {
        return "StringGrid1 is " + std::to_string(grid->ColCount()) + " by " +
               std::to_string(grid->RowCount()) + " for " + std::to_string(n) + " regions";
    }
    for (int i = 1; i <= n; ++i) {
        // Row and column headers must both read 1 to n, in that order.
        if (grid->Cells(0, i) != QString::number(i) || grid->Cells(i, 0) != QString::number(i)) {
            return "StringGrid1 header " + std::to_string(i) + " reads \"" +
                   Text(grid->Cells(0, i)) + "\" and \"" + Text(grid->Cells(i, 0)) + "\"";
        }
    }
    const StringGrid* results = window.StringGrid2;
    if (results->ColCount() != n + 1 || results->RowCount() != 2) {
        return "StringGrid2 is " + std::to_string(results->ColCount()) + " by " +
               std::to_string(results->RowCount()) + " for " + std::to_string(n) + " regions";
    }
    if (results->Cells(0, 0) != "Вершины" || results->Cells(0, 1) != "Краски") {
        return "StringGrid2's fixed column reads \"" + Text(results->Cells(0, 0)) + "\", \"" +
               Text(results->Cells(0, 1)) + "\"";
    }
    for (int c = 1; c <= n; ++c) {
        if (results->Cells(c, 0) != QString::number(c)) {
            return "StringGrid2 header " + std::to_string(c) + " reads \"" +
                   Text(results->Cells(c, 0)) + "\"";
        }
    }

    // A problem recorded when a run started, or two workers searching at once, is reported before
    // the window's own state.
    if (const std::string problem = runs.Problem(); !problem.empty()) {
        return problem;
    }
    const QString status = window.Label2->text();
    if (status != "" && status != Analysing && status != "Готово!" && status != "Остановлено") {
        return "Label2 reads \"" + Text(status) + "\"";
    }
    const bool working = runs.Working() > 0;
    const bool progress = window.RunProgress1->isVisible();
    if (window.Button1->isEnabled()) {
        if (!ModelSizedFor(n)) {
            return "Ok is enabled with the model sized for " +
                   std::to_string(static_cast<int>(Colours.size()) - 1) + " regions and " +
                   std::to_string(n) + " in the count";
        }
        // An enabled Ok means no run is searching, showing progress or showing the analysing
        // status.
        if (working || progress || status == Analysing) {
            return "Ok is enabled during a run";
        }
    }
    // While a worker searches, the progress and status show, every control that changes the model
    // is disabled, the grid is locked and the model matches the count.
    if (working) {
        if (!progress || status != Analysing) {
            return "a run is searching without its progress and status showing";
        }
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 window.Edit1, window.UpDown1, window.Button2, window.Button1}) {
            if (control->isEnabled()) {
                return Text(control->objectName()) + " is enabled during a run";
            }
        }
        if (!window.StringGrid1->Locked()) {
            return "StringGrid1 takes input during a run";
        }
        if (!ModelSizedFor(n) || MaxColours != n) {
            return "a run is searching a model not sized for the count";
        }
    }
    // Unless the splitter squeezes the panel that holds them, the run's buttons can be clicked.
    const QWidget* panel = window.Panel1;
    // The whole of Panel1 is visible when its visible region is as high as the panel.
    if (progress && panel->visibleRegion().boundingRect().height() == panel->height()) {
        for (const char* name : {"StopButton", "FinishButton"}) {
            const QWidget* button = window.RunProgress1->findChild<QPushButton*>(name);
            // Each button must be the widget childAt finds at its centre, so nothing covers it.
            if (window.childAt(button->mapTo(&window, button->rect().center())) != button) {
                return Text(QString("%1 cannot be clicked in a window %2 wide")
                                .arg(name)
                                .arg(window.width()));
            }
        }
    }
    // Drawing set with no button held would mean a release was missed.
    if (mouse.Held() == Qt::NoButton && Drawing) {
        return "the grid still draws with no button held";
    }

    // A run that ended complete in this step shows what the whole search ends with.
    if (runs.Finished() != finishedBefore && !working && status == "Готово!" &&
        runs.ModelAsAtLastStart()) {
        FinalColouring final;
        if (FindFinalColouring(final)) {
            const QString count = "Количество цветов: " + QString::number(final.ColourCount);
            if (window.Label3->text() != count) {
                return "Label3 reads \"" + Text(window.Label3->text()) + "\" after a run, not \"" +
                       Text(count) + "\"";
            }
            for (int c = 1; c <= n; ++c) {
                // Colours are indexed from 1, as the grid's columns are.
                if (results->Cells(c, 1) != QString::number(final.Colours[c])) {
                    return "region " + std::to_string(c) + " shows colour \"" +
                           Text(results->Cells(c, 1)) + "\" after a run, not " +
                           std::to_string(final.Colours[c]);
                }
            }
        }
    }
    return {};
}

// For one sequence: the file buttons, which random clicks and Tab can reach, have their dialogs
// answered at once as cancelled, so that no modal dialog waits for a hand.
struct CancelledFilePrompts {
    // The whole prompt set is copied before both choosers are replaced, and the destructor puts
    // the copy back, also on an early return.
    CancelledFilePrompts() : Saved(MapFilePrompts) {
        MapFilePrompts.ChooseToOpen = [](QWidget*, const QString&) { return QString(); };
        MapFilePrompts.ChooseToSave = [](QWidget*, const QString&) { return QString(); };
    }
    ~CancelledFilePrompts() { MapFilePrompts = Saved; }
    FilePrompts Saved;
};

} // namespace

MonkeyOutcome RunMonkey(std::uint64_t seed, int events, bool trace) {
    MonkeyOutcome outcome;
    // The journal is made first and so destroyed last, and its watchdog still covers the window's
    // destruction.
    Journal journal(seed, trace);
    const CancelledFilePrompts noDialogs;

    // As at program start.
    VertexCount = 0;
    Adjacency.clear();
    Colours.clear();
    Drawing = false;
    SelCol = 0;
    SelRow = 0;
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    // RunWatch is installed before the window shows, so it sees every run Ok starts.
    RunWatch runs(*window);
    window->show();
    window->activateWindow();
    // Without an active window no step is taken, and the outcome has no steps.
    if (!QTest::qWaitForWindowActive(window.get())) {
        outcome.Failure = "the window did not become active";
        return outcome;
    }

    // The same seed yields the same choices as long as the window answers the same way.
    Random random(seed);
    Mouse mouse(*window);
    Monkey monkey(*window, mouse, random);
    // The state before the step is read first; the journal ends only after Settle, so settling
    // counts towards the step's time limit.
    const auto take = [&](const Step& step) {
        const int finishedBefore = runs.Finished();
        const bool progressBefore = window->RunProgress1->isVisible();
        journal.Begin(step.What);
        step.Do();
        Settle();
        journal.End();
        // A long run is a step after which the progress area has appeared.
        outcome.LongRuns += !progressBefore && window->RunProgress1->isVisible();
        // Only the first failure is kept; FailedAt is the 1-based number of the step that broke a
        // rule, and Broken is not called again after it.
        if (outcome.Failure.empty()) {
            outcome.Failure = Broken(*window, runs, mouse, finishedBefore);
            outcome.FailedAt = journal.Count();
        }
    };
    // The sequence stops at the first failure.
    for (int i = 0; i < events && outcome.Failure.empty(); ++i) {
        take(monkey.Next());
    }

    // Lets go of the mouse, then ends a run still going: with "Стоп", or by closing the window.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Each button still held is released where the pointer was last.
        if (mouse.Held() & button) {
            take({"release " + std::string(button == Qt::LeftButton    ? "left"
                                           : button == Qt::RightButton ? "right"
                                                                       : "middle"),
                  [&mouse, button] { mouse.Release(mouse.Last(), button, Qt::NoModifier); }});
        }
    }
    const auto running = [&] { return runs.Working() > 0 || window->Label2->text() == Analysing; };
    bool closed = false;
    // A run still going is stopped in half of the sequences and its window closed in the rest;
    // with no run, the window is closed three times in ten.
    if (running() && std::bernoulli_distribution(0.5)(random)) {
        // With the lower part squeezed by the splitter the button is out of reach, and Esc it is.
        take({"click Стоп, or Esc where it cannot be reached", [&] {
                  QWidget* stop = window->RunProgress1->findChild<QPushButton*>("StopButton");
                  // Waits up to 30 s for Stop to show or the run to end; when the run ended or the
                  // button never showed, the step does nothing.
                  if (!QTest::qWaitFor([&] { return stop->isVisible() || !running(); },
                                       EndLimitMilliseconds) ||
                      !stop->isVisible()) {
                      return;
                  }
                  const QPoint at = stop->mapTo(window.get(), stop->rect().center());
                  // The button is clicked only when nothing covers its centre.
                  if (window->childAt(at) == stop) {
                      mouse.Press(at, Qt::LeftButton, Qt::NoModifier);
                      mouse.Release(at, Qt::LeftButton, Qt::NoModifier);
                  } else {
                      QWidget* focus = QApplication::focusWidget();
                      QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Escape);
                  }
              }});
    } else if (std::bernoulli_distribution(0.3)(random) || running()) {
        take({"close the window", [&] { window->close(); }});
        closed = true;
    }
    // The 30 s wait stays under the watchdog's 60 s, so a run that will not end is reported below
    // rather than by the abort.
    take({"wait for the run to end", [&] {
              (void)QTest::qWaitFor([&] { return runs.Working() == 0 && (closed || !running()); },
                                    EndLimitMilliseconds);
          }});
    // After a close only searching workers count, since the status of a closed window may stay as
    // it was.
    if (outcome.Failure.empty() && (runs.Working() > 0 || (!closed && running()))) {
        outcome.Failure = Text(QString("a run did not end within %1 s of being stopped: %2 "
                                       "searching, status \"%3\", progress %4, stop %5, "
                                       "final result %6")
                                   .arg(EndLimitMilliseconds / 1000)
                                   .arg(runs.Working())
                                   .arg(window->Label2->text())
                                   .arg(window->RunProgress1->isVisible() ? "shown" : "hidden")
                                   .arg(StopRequested() ? "requested" : "not requested")
                                   .arg(FinalResultRequested() ? "requested" : "not requested"));
        outcome.FailedAt = journal.Count();
    }
    // Destruction is journalled so that a hang in the window's destructor is caught too; Form1 is
    // cleared first.
    journal.Begin("destroy the window");
    Form1 = nullptr;
    window.reset();
    journal.End();
    // A worker still counted after its window is gone outlived it.
    if (outcome.Failure.empty() && runs.Working() > 0) {
        outcome.Failure = "a run's worker outlived its window";
        outcome.FailedAt = journal.Count();
    }
    outcome.Runs = runs.Started();
    outcome.Steps = journal.Steps();
    return outcome;
}
