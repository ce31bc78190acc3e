#include "window_monkey_input.h"

#include "core/model/map_model.h"
#include "ui/window/run_progress.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace {

std::string PointText(QPoint point) {
    return QString("(%1,%2)").arg(point.x()).arg(point.y()).toStdString();
}

std::string ButtonText(Qt::MouseButton button) {
    return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
}

std::string ModifierText(Qt::KeyboardModifiers modifiers) {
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

QWidget* ProgressButton(const TForm1& window, const char* name) {
    return window.RunProgress1->findChild<QPushButton*>(name);
}

} // namespace

Mouse::Mouse(TForm1& window) : window_(window), grid_(*window.StringGrid1) {}

void Mouse::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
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
    grab_ = target;
    QTest::mousePress(target, button, modifiers, local);
}

void Mouse::Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    last_ = at;
    held_ &= ~button;
    if (onGrid_) {
        grid_.Release(InGrid(at), button, modifiers);
    } else {
        const auto [target, local] = Aim(at);
        if (held_ == Qt::NoButton) {
            grab_ = nullptr;
        }
        QTest::mouseRelease(target, button, modifiers, local);
    }
}

void Mouse::DoubleClick(QPoint at, Qt::MouseButton button) {
    Press(at, button, Qt::NoModifier);
    Release(at, button, Qt::NoModifier);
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

void Mouse::Move(QPoint at, Qt::KeyboardModifiers modifiers) {
    last_ = at;
    if (Grid(at)) {
        grid_.Move(InGrid(at), modifiers);
        return;
    }
    const auto [target, local] = Aim(at);
    QMouseEvent event(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, held_,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

void Mouse::Wheel(QPoint at, int delta) {
    last_ = at;
    if (Grid(at)) {
        grid_.Wheel(InGrid(at), delta);
        return;
    }
    const auto [target, local] = Aim(at);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), held_,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

bool Mouse::IsOnGrid(QPoint at) const {
    QWidget* under = window_.childAt(at);
    return under != nullptr &&
           (under == window_.StringGrid1 || window_.StringGrid1->isAncestorOf(under));
}

bool Mouse::Grid(QPoint at) const {
    return held_ != Qt::NoButton ? onGrid_ : IsOnGrid(at);
}

QPoint Mouse::InGrid(QPoint at) const {
    return window_.StringGrid1->mapFrom(&window_, at);
}

std::pair<QWidget*, QPoint> Mouse::Aim(QPoint at) const {
    QWidget* target = grab_;
    if (target == nullptr) {
        target = window_.childAt(at);
    }
    if (target == nullptr) {
        target = &window_;
    }
    return {target, target->mapFrom(&window_, at)};
}

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Row, std::size_t Size> const Row& Monkey::Pick(const Row (&rows)[Size]) {
    std::array<int, Size> weights{};
    std::transform(rows, rows + Size, weights.begin(), [](const Row& row) { return row.Weight; });
    return rows[std::discrete_distribution<int>(weights.begin(), weights.end())(random_)];
}

Step Monkey::Next() {
    // Some steps need every button up; with one held, the row's other step is taken instead.
    struct Row {
        int Weight;
        Step (Monkey::*Free)();
        Step (Monkey::*Held)();
    };
    static constexpr Row rows[] = {
        {58, &Monkey::MouseStep, &Monkey::MouseStep},
        {32, &Monkey::KeyStep, &Monkey::KeyStep},
        {3, &Monkey::CountStep, &Monkey::KeyStep},
        {3, &Monkey::RefreshAndOkStep, &Monkey::MouseStep},
        {2, &Monkey::ResizeStep, &Monkey::MouseStep},
        {2, &Monkey::PauseStep, &Monkey::PauseStep},
    };
    const bool free = mouse_.Held() == Qt::NoButton;
    const Row& row = Pick(rows);
    return (this->*(free ? row.Free : row.Held))();
}

// The count drifts freely up to the built-in map's size and is held back beyond it, where every
// empty region multiplies the colourings to enumerate.
bool Monkey::Upwards() {
    const int n = VertexCount;
    return Chance(n <= 35 ? 0.55 : n <= 38 ? 0.5 : n <= 41 ? 0.35 : 0.15);
}

QPoint Monkey::InWindow(QWidget* widget, QPoint local) const {
    return widget->mapTo(&window_, local);
}

Monkey::Target Monkey::Inside(QWidget* widget, const std::string& name) {
    const QPoint local(Uniform(0, std::max(widget->width() - 1, 0)),
                       Uniform(0, std::max(widget->height() - 1, 0)));
    return {InWindow(widget, local), name + " " + PointText(local)};
}

Monkey::Target Monkey::GridCell(const std::string& name) {
    StringGrid* grid = window_.StringGrid1;
    const int n = VertexCount;
    const int c = Uniform(0, std::min(n + 1, 45));
    const int r = Uniform(0, std::min(n + 1, 17));
    const QRect cell = grid->CellRect(c, r);
    if (cell.isEmpty() || !grid->rect().contains(cell.center())) {
        return Inside(grid, "StringGrid1");
    }
    return {InWindow(grid, cell.center()),
            name + " (" + std::to_string(c) + "," + std::to_string(r) + ")"};
}

Monkey::Target Monkey::UpDownArrow(const std::string& name) {
    auto* arrow = window_.UpDown1->findChild<QWidget*>(Upwards() ? "Up" : "Down");
    return {InWindow(arrow, arrow->rect().center()),
            name + " " + arrow->objectName().toStdString()};
}

Monkey::Target Monkey::AnyTarget() {
    struct Row {
        int Weight;
        const char* Name;
        Target (*Aim)(Monkey&, const std::string& name);
    };
    static constexpr Row rows[] = {
        {30, "StringGrid1",
         [](Monkey& m, const std::string& name) { return m.Inside(m.window_.StringGrid1, name); }},
        {15, "StringGrid1 cell",
         [](Monkey& m, const std::string& name) { return m.GridCell(name); }},
        {8, "StringGrid2",
         [](Monkey& m, const std::string& name) { return m.Inside(m.window_.StringGrid2, name); }},
        {6, "Edit1",
         [](Monkey& m, const std::string& name) { return m.Inside(m.window_.Edit1, name); }},
        {8, "UpDown1", [](Monkey& m, const std::string& name) { return m.UpDownArrow(name); }},
        {5, "Button1",
         [](Monkey& m, const std::string& name) { return m.Inside(m.window_.Button1, name); }},
        {5, "Button2",
         [](Monkey& m, const std::string& name) { return m.Inside(m.window_.Button2, name); }},
        // The box itself, where a click toggles it.
        {4, "CheckBox1",
         [](Monkey& m, const std::string& name) {
             QWidget* box = m.window_.CheckBox1;
             return Target{m.InWindow(box, QPoint(6, box->height() / 2)), name};
         }},
        {4, "Splitter1",
         [](Monkey& m, const std::string& name) { return m.Inside(m.window_.Splitter1, name); }},
        {3, "StopButton",
         [](Monkey& m, const std::string& name) {
             return m.Inside(ProgressButton(m.window_, "StopButton"), name);
         }},
        {3, "FinishButton",
         [](Monkey& m, const std::string& name) {
             return m.Inside(ProgressButton(m.window_, "FinishButton"), name);
         }},
        // Anywhere in the window or just outside it.
        {8, "window",
         [](Monkey& m, const std::string& name) {
             const QPoint at(m.Uniform(-20, m.window_.width() + 20),
                             m.Uniform(-20, m.window_.height() + 20));
             return Target{at, name + " " + PointText(at)};
         }},
    };
    const Row& row = Pick(rows);
    return row.Aim(*this, row.Name);
}

Qt::MouseButton Monkey::AnyButton() {
    struct Row {
        int Weight;
        Qt::MouseButton Button;
    };
    static constexpr Row rows[] = {
        {70, Qt::LeftButton}, {20, Qt::RightButton}, {10, Qt::MiddleButton}};
    return Pick(rows).Button;
}

Qt::KeyboardModifiers Monkey::AnyModifiers() {
    Qt::KeyboardModifiers modifiers;
    if (Chance(0.2)) {
        modifiers |= Qt::ShiftModifier;
    }
    if (Chance(0.05)) {
        modifiers |= Qt::ControlModifier;
    }
    return modifiers;
}

Step Monkey::MouseStep() {
    // With a button down, a hand mostly moves and lets go. A press or click of a button already
    // held becomes a release; a release lets go of a button held.
    struct Row {
        int Free;
        int Held;
        const char* Name;
        bool Presses;
        Step (*Make)(Monkey&, const std::string& what, const Target& target, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers);
    };
    static constexpr Row rows[] = {
        {45, 10, "click", true,
         [](Monkey& m, const std::string& what, const Target& target, Qt::MouseButton button,
            Qt::KeyboardModifiers modifiers) {
             Mouse& mouse = m.mouse_;
             return Step{what, [&mouse, at = target.At, button, modifiers] {
                             mouse.Press(at, button, modifiers);
                             mouse.Release(at, button, modifiers);
                         }};
         }},
        {14, 10, "press", true,
         [](Monkey& m, const std::string& what, const Target& target, Qt::MouseButton button,
            Qt::KeyboardModifiers modifiers) {
             Mouse& mouse = m.mouse_;
             return Step{what, [&mouse, at = target.At, button, modifiers] {
                             mouse.Press(at, button, modifiers);
                         }};
         }},
        {17, 40, "move", false,
         [](Monkey& m, const std::string&, const Target& target, Qt::MouseButton,
            Qt::KeyboardModifiers modifiers) {
             Mouse& mouse = m.mouse_;
             return Step{"move " + ModifierText(modifiers) + "to " + target.What,
                         [&mouse, at = target.At, modifiers] { mouse.Move(at, modifiers); }};
         }},
        {8, 0, "double click", false,
         [](Monkey& m, const std::string&, const Target& target, Qt::MouseButton button,
            Qt::KeyboardModifiers) {
             Mouse& mouse = m.mouse_;
             return Step{"double click " + ButtonText(button) + " on " + target.What,
                         [&mouse, at = target.At, button] { mouse.DoubleClick(at, button); }};
         }},
        {8, 10, "wheel", false,
         [](Monkey& m, const std::string&, const Target& target, Qt::MouseButton,
            Qt::KeyboardModifiers) {
             const int delta = m.Chance(0.8) ? (m.Chance(0.5) ? 120 : -120) : m.Uniform(-60, 60);
             Mouse& mouse = m.mouse_;
             return Step{"wheel " + std::to_string(delta) + " on " + target.What,
                         [&mouse, at = target.At, delta] { mouse.Wheel(at, delta); }};
         }},
        {0, 30, "release", false,
         [](Monkey& m, const std::string& what, const Target& target, Qt::MouseButton button,
            Qt::KeyboardModifiers modifiers) {
             Mouse& mouse = m.mouse_;
             return Step{what, [&mouse, at = target.At, button, modifiers] {
                             mouse.Release(at, button, modifiers);
                         }};
         }},
    };
    const Row& release = rows[std::size(rows) - 1];

    const Target target = AnyTarget();
    const Qt::MouseButtons held = mouse_.Held();
    Qt::MouseButton button = AnyButton();
    const Qt::KeyboardModifiers modifiers = AnyModifiers();
    std::array<int, std::size(rows)> weights{};
    std::transform(std::begin(rows), std::end(rows), weights.begin(),
                   [held](const Row& row) { return held != Qt::NoButton ? row.Held : row.Free; });
    const Row* row =
        &rows[std::discrete_distribution<int>(weights.begin(), weights.end())(random_)];
    if (row->Presses && (held & button)) {
        row = &release;
    }
    if (row == &release) {
        for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held & b) {
                button = b;
            }
        }
    }
    const std::string how = ModifierText(modifiers) + ButtonText(button);
    const std::string what = std::string(row->Name) + " " + how + " on " + target.What;
    return row->Make(*this, what, target, button, modifiers);
}

Step Monkey::KeyStep() {
    const Key key = AnyKey();
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus != nullptr ? focus : &window_;
    return {"key " + ModifierText(key.Modifiers & ~Qt::KeypadModifier) + std::string(key.Name) +
                " to " + target->objectName().toStdString(),
            [target, code = key.Code, modifiers = key.Modifiers] {
                QTest::keyClick(target, code, modifiers);
            }};
}

Monkey::Key Monkey::Either(Key a, Key b, bool anyModifiers) {
    Key key = Chance(0.5) ? a : b;
    if (anyModifiers) {
        key.Modifiers = AnyModifiers();
    }
    return key;
}

template <std::size_t Size> Monkey::Key Monkey::OneOf(const Key (&keys)[Size]) {
    return keys[Uniform(0, static_cast<int>(Size) - 1)];
}

Monkey::Key Monkey::AnyKey() {
    // A key, or where the row has several, how to draw one.
    struct Row {
        int Weight;
        Key Fixed;
        Key (*Draw)(Monkey&);
    };
    static constexpr Key up{Qt::Key_Up, "Up", {}};
    static constexpr Key down{Qt::Key_Down, "Down", {}};
    static constexpr Key typed[] = {{Qt::Key_5, "5", {}},
                                    {Qt::Key_0, "0", {}},
                                    {Qt::Key_A, "A", {}},
                                    {Qt::Key_Minus, "-", {}},
                                    {Qt::Key_Backspace, "Backspace", {}},
                                    {Qt::Key_Delete, "Delete", {}}};
    // Undo and redo among the keys of editing, which do nothing else here.
    static constexpr Key edits[] = {{Qt::Key_Z, "Z", Qt::ControlModifier},
                                    {Qt::Key_V, "V", Qt::ControlModifier},
                                    {Qt::Key_X, "X", Qt::ControlModifier},
                                    {Qt::Key_A, "A", Qt::ControlModifier},
                                    {Qt::Key_Z, "Z", Qt::ControlModifier | Qt::ShiftModifier},
                                    {Qt::Key_Y, "Y", Qt::ControlModifier}};
    static constexpr Row rows[] = {
        // Up or Down with the count's drift, now and then with modifiers.
        {25,
         {},
         [](Monkey& m) {
             Key key = m.Upwards() ? up : down;
             if (m.Chance(0.1)) {
                 key.Modifiers = m.AnyModifiers();
             }
             return key;
         }},
        {6,
         {},
         [](Monkey& m) {
             return m.Either({Qt::Key_Left, "Left", {}}, {Qt::Key_Right, "Right", {}}, true);
         }},
        {3,
         {},
         [](Monkey& m) {
             return m.Either({Qt::Key_PageUp, "PageUp", {}}, {Qt::Key_PageDown, "PageDown", {}},
                             true);
         }},
        {3,
         {},
         [](Monkey& m) {
             return m.Either({Qt::Key_Home, "Home", {}}, {Qt::Key_End, "End", {}}, true);
         }},
        {8, {Qt::Key_Tab, "Tab", {}}, nullptr},
        {3, {Qt::Key_Tab, "Tab", Qt::ShiftModifier}, nullptr},
        {4, {Qt::Key_Return, "Return", {}}, nullptr},
        {2, {Qt::Key_Enter, "keypad Enter", Qt::KeypadModifier}, nullptr},
        {6, {Qt::Key_Escape, "Esc", {}}, nullptr},
        {4, {Qt::Key_Space, "Space", {}}, nullptr},
        {3, {Qt::Key_O, "O", {}}, nullptr},
        {4, {Qt::Key_O, "O", Qt::AltModifier}, nullptr},
        {3, {}, [](Monkey& m) { return m.OneOf(typed); }},
        {2, {}, [](Monkey& m) { return m.OneOf(edits); }},
        {2,
         {},
         [](Monkey& m) {
             Key key = m.Either(up, down, false);
             key.Modifiers = Qt::ControlModifier;
             return key;
         }},
    };
    const Row& row = Pick(rows);
    return row.Draw != nullptr ? row.Draw(*this) : row.Fixed;
}

// What a user does to set the count: click the field and step to the number wanted. Most counts
// are within the built-in map, whose runs end at once; the few past it make the runs that go on
// until stopped.
Step Monkey::CountStep() {
    struct Row {
        int Weight;
        int Low;
        int High;
    };
    static constexpr Row rows[] = {{75, 1, 36}, {15, 37, 39}, {10, 40, 50}};
    std::array<int, std::size(rows)> counts{};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        counts[i] = Uniform(rows[i].Low, rows[i].High);
    }
    const int wanted = counts[&Pick(rows) - rows];
    const Target field = Inside(window_.Edit1, "Edit1");
    return {"click Edit1, then Up or Down to " + std::to_string(wanted), [this, field, wanted] {
                mouse_.Press(field.At, Qt::LeftButton, Qt::NoModifier);
                mouse_.Release(field.At, Qt::LeftButton, Qt::NoModifier);
                for (int steps = 0; VertexCount != wanted && steps < MaxVertexCount; ++steps) {
                    QTest::keyClick(window_.Edit1,
                                    VertexCount < wanted ? Qt::Key_Up : Qt::Key_Down);
                }
            }};
}

// What a user does to colour the map drawn: refresh the tables, then press Ok one way or another.
// Enter goes to the button just clicked, so it refreshes again.
Step Monkey::RefreshAndOkStep() {
    struct Row {
        int Weight;
        const char* Name;
        void (*Press)(Mouse&, QPoint ok, QWidget* focus);
    };
    static constexpr Row rows[] = {
        {4, "click Ok",
         [](Mouse& mouse, QPoint ok, QWidget*) {
             mouse.Press(ok, Qt::LeftButton, Qt::NoModifier);
             mouse.Release(ok, Qt::LeftButton, Qt::NoModifier);
         }},
        {3, "key Alt+O",
         [](Mouse&, QPoint, QWidget* focus) {
             QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
         }},
        {2, "key O", [](Mouse&, QPoint, QWidget* focus) { QTest::keyClick(focus, Qt::Key_O); }},
        {1, "key Return",
         [](Mouse&, QPoint, QWidget* focus) { QTest::keyClick(focus, Qt::Key_Return); }},
    };
    const Target refresh = Inside(window_.Button2, "Button2");
    // Where in Ok the press lands; where that is in the window only once the refresh has taken
    // effect, since a run that ends meanwhile may move the controls of "Навигация" back.
    QWidget* button = window_.Button1;
    const QPoint ok(Uniform(0, std::max(button->width() - 1, 0)),
                    Uniform(0, std::max(button->height() - 1, 0)));
    const Row& row = Pick(rows);
    return {"click Button2, then " + std::string(row.Name), [this, refresh, button, ok, &row] {
                mouse_.Press(refresh.At, Qt::LeftButton, Qt::NoModifier);
                mouse_.Release(refresh.At, Qt::LeftButton, Qt::NoModifier);
                Settle();
                QWidget* focus = QApplication::focusWidget();
                row.Press(mouse_, InWindow(button, ok), focus != nullptr ? focus : &window_);
            }};
}

Step Monkey::ResizeStep() {
    const QSize size(Uniform(200, 1300), Uniform(150, 1000));
    return {"resize the window to " + std::to_string(size.width()) + "x" +
                std::to_string(size.height()),
            [this, size] { window_.resize(size); }};
}

Step Monkey::PauseStep() {
    const int milliseconds = Uniform(5, 100);
    return {"wait " + std::to_string(milliseconds) + " ms",
            [milliseconds] { QTest::qWait(milliseconds); }};
}
