#pragma once

// The rules the window keeps whatever the input, checked after every step of a monkey sequence.

#include "window_monkey.h"
#include "window_monkey_history.h"

#include <QObject>
#include <string>

class Mouse;
class RunWatch;
class TForm1;
struct Colouring;
struct RunStart;

class WindowRules : public QObject {
public:
    WindowRules(TForm1& window, const RunWatch& runs, const Mouse& mouse);

    // Called before each step.
    void Before();
    // The first rule the step just taken broke; empty when it broke none.
    std::string After();

    const ResultChecks& Checks() const { return checks_; }

private:
    std::string AtRest();
    std::string RunEnded(const RunStart& start);
    std::string CompletedResult(const RunStart& start);
    std::string StoppedResult(const RunStart& start);
    std::string Unlike(const Colouring& shown, const Colouring& expected, int n,
                       const std::string& what) const;
    // After "Обновить таблицы", however it was pressed.
    std::string Refreshed() const;

    TForm1& window_;
    const RunWatch& runs_;
    const Mouse& mouse_;
    UndoWatch undo_;
    int endedBefore_ = 0;
    std::string refreshProblem_;
    ResultChecks checks_;
};
