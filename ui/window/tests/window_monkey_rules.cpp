#include "window_monkey_rules.h"

#include "window_monkey_answer.h"
#include "window_monkey_input.h"
#include "window_monkey_runs.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "ui/testing/window_reach.h"
#include "ui/window/run_progress.h"
#include "ui/window/unit1.h"

#include <QPushButton>
#include <algorithm>
#include <initializer_list>

namespace {

// Calls the literal search may make for one check, a few hundredths of a second of it. Most runs
// that end within the window's wait take a few hundred calls; of the few that take more, those
// past the budget are checked against the last report found from the first instead.
constexpr std::uint64_t ReferenceCalls = 250'000;

const QString Analysing = "Идет анализ...";
const QString Completed = "Готово!";
const QString Stopped = "Остановлено";
const QString CountPrefix = "Количество цветов: ";

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string Name(const QWidget* widget) {
    return widget != nullptr ? Text(widget->objectName()) : std::string("nothing");
}

// The colouring the window shows: Label3's count and row 1 of StringGrid2 for regions 1..n, 0
// for a count or a cell that is not a number.
Colouring Shown(const TForm1& window, int n) {
    Colouring shown;
    const QString label = window.Label3->text();
    if (label.startsWith(CountPrefix)) {
        shown.ColourCount = label.mid(CountPrefix.size()).toInt();
    }
    shown.Colours.assign(n + 1, 0);
    for (int c = 1; c <= n; ++c) {
        shown.Colours[c] = window.StringGrid2->Cells(c, 1).toInt();
    }
    return shown;
}

// What keeps the shown colouring from being one the search reports on the model the run started
// on: a region without a colour, bordering regions alike (only marks above the diagonal are
// borders), a count other than the row's highest colour (each open colour is held by the region
// that opened it), or a row that leaves the search's first report before the region where that
// report opened the row's highest colour: the search opens colours only on its way to the first
// report, and a later report leaves it only past the regions that opened the colours it uses.
std::string Improper(const TForm1& window, const Colouring& shown, const RunStart& start,
                     const std::optional<Colouring>& first) {
    const int n = start.Count;
    for (int c = 1; c <= n; ++c) {
        if (shown.Colours[c] < 1) {
            return "region " + std::to_string(c) + " shows colour \"" +
                   Text(window.StringGrid2->Cells(c, 1)) + "\"";
        }
    }
    for (int a = 2; a <= n; ++a) {
        for (int b = 1; b < a; ++b) {
            if (start.Adjacency[a][b] == 1 && shown.Colours[a] == shown.Colours[b]) {
                return "bordering regions " + std::to_string(b) + " and " + std::to_string(a) +
                       " both show colour " + std::to_string(shown.Colours[a]);
            }
        }
    }
    const int highest = *std::max_element(shown.Colours.begin() + 1, shown.Colours.end());
    if (shown.ColourCount != highest) {
        return "Label3 reads \"" + Text(window.Label3->text()) + "\" over a row whose highest " +
               "colour is " + std::to_string(highest);
    }
    if (first.has_value()) {
        for (int c = 1; c <= n; ++c) {
            if (shown.Colours[c] != first->Colours[c]) {
                return "region " + std::to_string(c) + " shows colour " +
                       std::to_string(shown.Colours[c]) + " where the search's first report has " +
                       std::to_string(first->Colours[c]) + ", before colour " +
                       std::to_string(highest) + " was opened";
            }
            if (first->Colours[c] == highest) {
                break;
            }
        }
    }
    return {};
}

bool Differs(const Colouring& a, const Colouring& b, int n) {
    return a.ColourCount != b.ColourCount ||
           !std::equal(a.Colours.begin() + 1, a.Colours.begin() + n + 1, b.Colours.begin() + 1);
}

} // namespace

WindowRules::WindowRules(TForm1& window, const RunWatch& runs, const Mouse& mouse)
    : window_(window), runs_(runs), mouse_(mouse), undo_(window) {
    // After the window's own handler, which was connected as the window was built.
    connect(window.Button2, &QPushButton::clicked, this, [this] {
        if (refreshProblem_.empty()) {
            refreshProblem_ = Refreshed();
        }
    });
}

void WindowRules::Before() {
    endedBefore_ = runs_.Ended();
}

std::string WindowRules::After() {
    const int n = VertexCount;
    // The up-down keeps the count within its bounds, and the field and the model's count follow
    // it.
    if (n < 1 || n > MaxVertexCount) {
        return "VertexCount is " + std::to_string(n);
    }
    if (window_.Edit1->text() != QString::number(n) || window_.UpDown1->Position() != n) {
        return "Edit1 reads \"" + Text(window_.Edit1->text()) + "\" and UpDown1 stands at " +
               std::to_string(window_.UpDown1->Position()) + " for VertexCount " +
               std::to_string(n);
    }
    // A drag draws into the cell last selected, which must never be a header; the corner may
    // take a mark.
    const StringGrid* grid = window_.StringGrid1;
    for (int i = 1; i <= n; ++i) {
        if (grid->Cells(0, i) != QString::number(i) || grid->Cells(i, 0) != QString::number(i)) {
            return "StringGrid1 header " + std::to_string(i) + " reads \"" +
                   Text(grid->Cells(0, i)) + "\" and \"" + Text(grid->Cells(i, 0)) + "\"";
        }
    }
    if (!refreshProblem_.empty()) {
        return refreshProblem_;
    }
    if (!undo_.Problem().empty()) {
        return undo_.Problem();
    }
    // Every file dialog is cancelled: no file is ever named.
    if (window_.windowTitle() != "Задача о раскраске карты") {
        return "the title reads \"" + Text(window_.windowTitle()) + "\" with no file open";
    }
    if (const std::string problem = runs_.Problem(); !problem.empty()) {
        return problem;
    }

    const QString status = window_.Label2->text();
    if (status != "" && status != Analysing && status != Completed && status != Stopped) {
        return "Label2 reads \"" + Text(status) + "\"";
    }
    const bool working = runs_.Working() > 0;
    const bool progress = window_.RunProgress1->isVisible();
    if (window_.Button1->isEnabled()) {
        if (!ModelSizedFor(n)) {
            return "Ok is enabled with the model sized for " +
                   std::to_string(static_cast<int>(Colours.size()) - 1) + " regions and " +
                   std::to_string(n) + " in the count";
        }
        if (working || progress || status == Analysing) {
            return "Ok is enabled during a run";
        }
    }
    if (working) {
        if (!progress || status != Analysing) {
            return "a run is searching without its progress and status showing";
        }
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 window_.Edit1, window_.UpDown1, window_.Button2, window_.Button1}) {
            if (control->isEnabled()) {
                return Name(control) + " is enabled during a run";
            }
        }
        if (!window_.StringGrid1->Locked()) {
            return "StringGrid1 takes input during a run";
        }
        if (!ModelSizedFor(n) || MaxColours != n) {
            return "a run is searching a model not sized for the count";
        }
    }
    if (runs_.Alive() > 0) {
        if (const std::string change = ModelChange(*runs_.Latest()); !change.empty()) {
            return "the model changed during a run: " + change;
        }
    }
    const bool resting = status != Analysing && !working && runs_.Alive() == 0;
    if (resting) {
        if (std::string broken = AtRest(); !broken.empty()) {
            return broken;
        }
    }
    // Whatever the window's size and the splitter, the buttons that refresh, start and end a run
    // lie wholly within their parents and the window and take a click at their centre: the
    // splitter collapses only the adjacency grid above it, and the part below keeps the least
    // height its controls need.
    if (window_.isVisible()) {
        std::vector<const QWidget*> buttons{window_.Button1, window_.Button2};
        if (progress) {
            for (const QPushButton* button : window_.RunProgress1->findChildren<QPushButton*>()) {
                buttons.push_back(button);
            }
        }
        for (const QWidget* button : buttons) {
            if (const std::string out = OutOfWindow(*button); !out.empty()) {
                return out + Text(QString(" in a window of %1x%2")
                                      .arg(window_.width())
                                      .arg(window_.height()));
            }
        }
    }
    if (mouse_.Held() == Qt::NoButton && Drawing) {
        return "the grid still draws with no button held";
    }
    if (resting && runs_.Ended() != endedBefore_) {
        return RunEnded(*runs_.Latest());
    }
    return {};
}

// Between runs everything that edits the map or starts a run takes input, and the progress area
// is gone.
std::string WindowRules::AtRest() {
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window_.Edit1, window_.UpDown1, window_.Button2, window_.Button3, window_.Button4}) {
        if (!control->isEnabled()) {
            return Name(control) + " is disabled between runs, status \"" +
                   Text(window_.Label2->text()) + "\"";
        }
    }
    if (window_.StringGrid1->Locked()) {
        return "StringGrid1 is locked between runs";
    }
    if (window_.RunProgress1->isVisible()) {
        return "the progress area shows between runs";
    }
    return {};
}

std::string WindowRules::RunEnded(const RunStart& start) {
    if (ModelSizedFor(VertexCount) && !window_.Button1->isEnabled()) {
        return "Ok is disabled after a run on a model sized for the count";
    }
    if (start.Long && start.Focus != nullptr && window_.focusWidget() != start.Focus) {
        return "the focus is on " + Name(window_.focusWidget()) +
               " after a long run, not back on " + Name(start.Focus);
    }
    return window_.Label2->text() == Completed ? CompletedResult(start) : StoppedResult(start);
}

// A completed run shows the search's last report: the literal search's, for a run that ended
// within the window's wait (a longer one would take the literal search, some ten times slower,
// seconds); for the others, the one found from the literal search's first report, where that is
// found within the budget. That one is checked against the literal search's wherever both are
// known, which keeps its reasoning honest.
std::string WindowRules::CompletedResult(const RunStart& start) {
    const Colouring shown = Shown(window_, start.Count);
    const std::optional<Colouring> first =
        ReferenceFirstReport(start.Count, start.Adjacency, ReferenceCalls);
    const std::optional<Colouring> derived =
        first.has_value()
            ? LastReportFromFirst(start.Count, start.Adjacency, *first, ReferenceCalls)
            : std::nullopt;
    if (!start.Long) {
        if (const std::optional<Colouring> last =
                ReferenceLastReport(start.Count, start.Adjacency, ReferenceCalls);
            last.has_value()) {
            ++checks_.CompletedByReference;
            if (derived.has_value() && Differs(*derived, *last, start.Count)) {
                return "the last report found from the first is not the literal search's";
            }
            return Unlike(shown, *last, start.Count, "the literal search's last report");
        }
    }
    if (const std::string improper = Improper(window_, shown, start, first); !improper.empty()) {
        return improper + " after a completed run";
    }
    if (derived.has_value()) {
        ++checks_.CompletedFromFirstReport;
        return Unlike(shown, *derived, start.Count, "the last report found from the first");
    }
    ++checks_.CompletedByProperties;
    return {};
}

// How the window's result differs from the expected one; empty if it does not.
std::string WindowRules::Unlike(const Colouring& shown, const Colouring& expected, int n,
                                const std::string& what) const {
    if (shown.ColourCount != expected.ColourCount) {
        return "Label3 reads \"" + Text(window_.Label3->text()) + "\" after a run, not \"" +
               Text(CountPrefix) + std::to_string(expected.ColourCount) + "\" as in " + what;
    }
    for (int c = 1; c <= n; ++c) {
        if (shown.Colours[c] != expected.Colours[c]) {
            return "region " + std::to_string(c) + " shows colour \"" +
                   Text(window_.StringGrid2->Cells(c, 1)) + "\" after a run, not " +
                   std::to_string(expected.Colours[c]) + " as in " + what;
        }
    }
    return {};
}

// A stopped run shows a report of its search. Stops come only after the window's wait, by which
// the search has made millions of calls: beyond the literal search's budget, so that report is
// known only by the properties every report has.
std::string WindowRules::StoppedResult(const RunStart& start) {
    ++checks_.StoppedByProperties;
    const Colouring shown = Shown(window_, start.Count);
    const std::string improper = Improper(
        window_, shown, start, ReferenceFirstReport(start.Count, start.Adjacency, ReferenceCalls));
    return improper.empty() ? improper : improper + " after a stop";
}

std::string WindowRules::Refreshed() const {
    const int n = VertexCount;
    if (!ModelSizedFor(n)) {
        return "after \"Обновить таблицы\" the model is not sized for " + std::to_string(n) +
               " regions";
    }
    const StringGrid* grid = window_.StringGrid1;
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            const int marked = grid->Cells(c, r).isEmpty() ? 0 : 1;
            if (Adjacency[c][r] != marked) {
                return "after \"Обновить таблицы\" Adjacency[" + std::to_string(c) + "][" +
                       std::to_string(r) + "] is " + std::to_string(Adjacency[c][r]) +
                       " for a cell reading \"" + Text(grid->Cells(c, r)) + "\"";
            }
        }
    }
    return {};
}
