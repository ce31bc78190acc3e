#include "window_monkey.h"

#include "window_monkey_input.h"
#include "window_monkey_rules.h"
#include "window_monkey_runs.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "ui/toolkit/prompts.h"
#include "ui/window/run_progress.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A step that has not returned after this long has hung.
constexpr auto StepLimit = std::chrono::seconds(60);
// How long a run may take to end once stopped, or once its window is closed.
constexpr int EndLimitMilliseconds = 30000;

const QString Analysing = "Идет анализ...";

std::string Text(const QString& text) {
    return text.toStdString();
}

// The steps of one sequence, and a watchdog that prints them and aborts the process when a step
// does not return: a hung window never comes back to report anything itself.
class Journal {
public:
    Journal(std::uint64_t seed, bool trace)
        : seed_(seed), trace_(trace), watcher_([this] { Watch(); }) {}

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
            steps_.push_back(what);
            count = steps_.size();
        }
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
        std::unique_lock lock(mutex_);
        while (!closing_) {
            wake_.wait_for(lock, std::chrono::milliseconds(250));
            const Clock::rep deadline = deadline_.load();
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

// For one sequence: the file buttons, which random clicks and Tab can reach, and the picture's
// saving have their dialogs answered at once as cancelled, so that no modal dialog waits for a
// hand. With no file ever opened or saved, the window never asks whether to save changes; if it
// did, they would be thrown away, so that closing closes.
struct CancelledFilePrompts {
    CancelledFilePrompts() : Saved(UserPrompts) {
        UserPrompts.AskToSave = [](QWidget*, const QString&) { return SaveAnswer::Discard; };
        UserPrompts.ChooseToOpen = [](QWidget*, const QString&, const QString&, const QString&) {
            return QString();
        };
        UserPrompts.ChooseToSave = [](QWidget*, const QString&, const QString&, const QString&,
                                      const QString&) { return QString(); };
    }
    ~CancelledFilePrompts() { UserPrompts = Saved; }
    Prompts Saved;
};

} // namespace

MonkeyOutcome RunMonkey(std::uint64_t seed, int events, bool trace) {
    MonkeyOutcome outcome;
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
    RunWatch runs(*window);
    Random random(seed);
    Mouse mouse(*window);
    WindowRules rules(*window, runs, mouse);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        outcome.Failure = "the window did not become active";
        return outcome;
    }

    Monkey monkey(*window, mouse, random);
    const auto take = [&](const Step& step) {
        rules.Before();
        journal.Begin(step.What);
        step.Do();
        Settle();
        journal.End();
        if (outcome.Failure.empty()) {
            outcome.Failure = rules.After();
            outcome.FailedAt = journal.Count();
        }
    };
    for (int i = 0; i < events && outcome.Failure.empty(); ++i) {
        take(monkey.Next());
    }

    // Lets go of the mouse, then ends a run still going.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (mouse.Held() & button) {
            take({"release " + std::string(button == Qt::LeftButton    ? "left"
                                           : button == Qt::RightButton ? "right"
                                                                       : "middle"),
                  [&mouse, button] { mouse.Release(mouse.Last(), button, Qt::NoModifier); }});
        }
    }
    const auto running = [&] { return runs.Working() > 0 || window->Label2->text() == Analysing; };
    // A run still going is stopped, skipped to its final result or has the window closed on it;
    // a window between runs is sometimes closed too.
    enum Ending { Stop, Finish, Close, Leave };
    Ending ending = Leave;
    if (running()) {
        ending = static_cast<Ending>(std::discrete_distribution<int>({1, 1, 1})(random));
    } else if (std::bernoulli_distribution(0.3)(random)) {
        ending = Close;
    }
    // Where a rule broken earlier left the button out of reach, Esc stops the run instead.
    const auto press = [&](const char* name) {
        QWidget* button = window->RunProgress1->findChild<QPushButton*>(name);
        if (!QTest::qWaitFor([&] { return button->isVisible() || !running(); },
                             EndLimitMilliseconds) ||
            !button->isVisible()) {
            return;
        }
        const QPoint at = button->mapTo(window.get(), button->rect().center());
        if (window->childAt(at) == button) {
            mouse.Press(at, Qt::LeftButton, Qt::NoModifier);
            mouse.Release(at, Qt::LeftButton, Qt::NoModifier);
        } else {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Escape);
        }
    };
    switch (ending) {
    case Stop:
        take({"click Стоп", [&] { press("StopButton"); }});
        break;
    case Finish:
        take({"click К итогу", [&] { press("FinishButton"); }});
        break;
    case Close:
        take({"close the window", [&] { window->close(); }});
        break;
    case Leave:
        break;
    }
    const bool closed = ending == Close;
    take({"wait for the run to end", [&] {
              (void)QTest::qWaitFor([&] { return runs.Working() == 0 && (closed || !running()); },
                                    EndLimitMilliseconds);
          }});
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
    journal.Begin("destroy the window");
    Form1 = nullptr;
    window.reset();
    journal.End();
    if (outcome.Failure.empty() && runs.Working() > 0) {
        outcome.Failure = "a run's worker outlived its window";
        outcome.FailedAt = journal.Count();
    }
    outcome.Runs = runs.Started();
    outcome.LongRuns = runs.LongRuns();
    outcome.Checks = rules.Checks();
    outcome.Steps = journal.Steps();
    return outcome;
}
