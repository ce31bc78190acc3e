#include "window_monkey_runs.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "ui/window/colouring_run.h"
#include "ui/window/run_progress.h"
#include "ui/window/unit1.h"

#include <QChildEvent>
#include <QThread>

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

std::string ModelChange(const RunStart& start) {
    if (VertexCount != start.Count) {
        return "VertexCount went from " + std::to_string(start.Count) + " to " +
               std::to_string(VertexCount);
    }
    if (Adjacency.size() != start.Adjacency.size()) {
        return "Adjacency went from " + std::to_string(start.Adjacency.size()) + " columns to " +
               std::to_string(Adjacency.size());
    }
    for (std::size_t c = 0; c < Adjacency.size(); ++c) {
        if (Adjacency[c].size() != start.Adjacency[c].size()) {
            return "Adjacency's column " + std::to_string(c) + " went from " +
                   std::to_string(start.Adjacency[c].size()) + " entries to " +
                   std::to_string(Adjacency[c].size());
        }
        for (std::size_t r = 0; r < Adjacency[c].size(); ++r) {
            if (Adjacency[c][r] != start.Adjacency[c][r]) {
                return "Adjacency[" + std::to_string(c) + "][" + std::to_string(r) +
                       "] went from " + std::to_string(start.Adjacency[c][r]) + " to " +
                       std::to_string(Adjacency[c][r]);
            }
        }
    }
    return {};
}

RunWatch::RunWatch(TForm1& window) : window_(window) {
    window.installEventFilter(this);
    window.RunProgress1->installEventFilter(this);
}

std::string RunWatch::Problem() const {
    if (overlapped_.load()) {
        return "two runs searched at the same time";
    }
    const std::lock_guard lock(mutex_);
    return problem_;
}

void RunWatch::Report(const std::string& problem) {
    const std::lock_guard lock(mutex_);
    if (problem_.empty()) {
        problem_ = problem;
    }
}

bool RunWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.RunProgress1) {
        if (event->type() == QEvent::Show && latest_ != nullptr && Alive() > 0 && !latest_->Long) {
            latest_->Long = true;
            ++longRuns_;
        }
        return false;
    }
    if (event->type() != QEvent::ChildAdded) {
        return false;
    }
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (watched == &window_) {
        // Still being constructed, so only its kind of object is known yet.
        if (!child->isWidgetType()) {
            child->installEventFilter(this);
        }
    } else if (auto* worker = qobject_cast<QThread*>(child);
               worker != nullptr && qobject_cast<ColouringRun*>(watched) != nullptr) {
        // A run of Ok's, not the work on the fewest colours, which touches no state of the search.
        Starting(*watched, *worker);
    }
    return false;
}

void RunWatch::Starting(QObject& run, QThread& worker) {
    ++started_;
    const int n = VertexCount;
    if (!window_.Button1->isEnabled()) {
        Report("a run started while Ok was disabled");
    } else if (!ModelSizedFor(n)) {
        Report("a run started on a model sized for " +
               std::to_string(static_cast<int>(Colours.size()) - 1) + " regions with VertexCount " +
               std::to_string(n));
    } else if (MaxColours != n) {
        Report("a run started with MaxColours " + std::to_string(MaxColours) + " for VertexCount " +
               std::to_string(n));
    } else if (working_.load() != 0) {
        Report("a run started while another was searching");
    }
    auto start = std::make_shared<RunStart>();
    start->Count = n;
    start->Adjacency = Adjacency;
    // Before Ok's handler locks the controls, which moves the focus off a disabled one.
    start->Focus = window_.focusWidget();
    latest_ = start;
    connect(
        &worker, &QThread::started, this,
        [this] {
            if (working_.fetch_add(1) != 0) {
                overlapped_.store(true);
            }
        },
        Qt::DirectConnection);
    // On the worker, as its search returns.
    connect(
        &worker, &QThread::finished, this,
        [this, start] {
            if (const std::string change = ModelChange(*start); !change.empty()) {
                Report("the model changed during a run: " + change);
            }
            working_.fetch_sub(1);
        },
        Qt::DirectConnection);
    // On the window's thread, once the window has ended the run.
    connect(&run, &QObject::destroyed, this, [this, start] {
        ++ended_;
        if (const std::string change = ModelChange(*start); !change.empty()) {
            Report("the model changed by the end of a run: " + change);
        }
    });
}
