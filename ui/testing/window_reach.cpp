/*
 * Checks whether the main window's controls and labels can be seen and reached. Each control's
 * rect is tested against the contents rect of every enclosing widget up to the window, then
 * hit-tested at its centre with childAt; OutOfReach first checks the window's frame against the
 * screen's available area. A label gets the same checks over every pixel of the room its text
 * needs, measured with its font metrics. AnyTextCut sets each label's longest texts in turn,
 * forcing layout with LayOutWindow after each setText so that TextCut sees the grown geometry, and
 * puts the original text back.
 */
#include "window_reach.h"

#include "ui/window/run_progress.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <sstream>

namespace {

// Formats a rect as "x,y WxH": a 10 by 20 rect at 5,7 reads "5,7 10x20".
std::string Text(const QRect& rect) {
    std::ostringstream out;
    out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    return out.str();
}

// Where the rect, given in the widget's own coordinates, lies outside a holder's room for its
// children, from the widget's parent to its window; empty when it lies within all.
std::string CutByHolders(const QWidget& widget, const QRect& rect) {
    const QWidget* window = widget.window();
    // The step turns holder to null once the window itself has been checked, so widgets above the
    // window are never examined.
    for (const QWidget* holder = widget.parentWidget(); holder != nullptr;
         holder = holder == window ? nullptr : holder->parentWidget()) {
        // mapTo gives the widget's origin in the holder's coordinates, so the translated rect is
        // the same area as the holder sees it; contentsRect leaves out the holder's margins, so a
        // rect reaching into a margin counts as cut.
        const QRect place = rect.translated(widget.mapTo(holder, QPoint(0, 0)));
        if (!holder->contentsRect().contains(place)) {
            return " at " + Text(place) + " is cut by " + holder->objectName().toStdString() +
                   " of " + Text(holder->contentsRect());
        }
    }
    return {};
}

} // namespace

void LayOutWindow() {
    // A layout that grows asks its parent's layout in turn: a few rounds reach the window's.
    for (int round = 0; round < 8; ++round) {
        // Each round delivers only the LayoutRequest events posted so far, including those the
        // previous round posted; a chain deeper than eight levels would be left pending.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

std::string OutOfWindow(const QWidget& control) {
    const std::string name = control.objectName().toStdString();
    // Containment is checked first; the hit test below assumes the centre lies inside the window.
    if (const std::string cut = CutByHolders(control, control.rect()); !cut.empty()) {
        return name + cut;
    }
    const QWidget* window = control.window();
    const QPoint centre = control.mapTo(window, control.rect().center());
    // childAt returns the deepest visible child at that point, or null when the point falls on the
    // window itself.
    const QWidget* hit = window->childAt(centre);
    // A hit on one of the control's own descendants, such as an inner editor, still reaches the
    // control.
    if (hit != &control && !control.isAncestorOf(hit)) {
        return name + ": its centre is covered by " +
               (hit != nullptr ? hit->objectName().toStdString() : std::string("nothing"));
    }
    return {};
}

std::string OutOfReach(const QWidget& control) {
    const QWidget* window = control.window();
    const QRect available = window->screen()->availableGeometry();
    // frameGeometry includes the window's decorations, so the title bar must also be inside the
    // available area; when it is not, the per-control check is skipped.
    if (!available.contains(window->frameGeometry())) {
        return control.objectName().toStdString() + ": the window's frame at " +
               Text(window->frameGeometry()) + " leaves the screen's available area " +
               Text(available);
    }
    return OutOfWindow(control);
}

QList<const QWidget*> ControlsToReach(const TForm1& window) {
    QList<const QWidget*> controls;
    for (const QWidget* control :
         window.GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controls.append(control);
    }
    if (window.RunProgress1->isVisible()) {
        for (const QPushButton* button : window.RunProgress1->findChildren<QPushButton*>()) {
            controls.append(button);
        }
    }
    return controls;
}

std::string TextCut(const QLabel& label) {
    const std::string name =
        label.objectName().toStdString() + " \"" + label.text().toStdString() + "\"";
    if (!label.isVisible()) {
        return name + " is hidden";
    }
    // The text laid out as the label lays it out: on one line, or wrapped at its width.
    const QRect contents = label.contentsRect();
    // With wrapping the text is laid out at the contents width and grows downwards; without it,
    // width 0 and TextSingleLine let the rect grow to the full line.
    const int flags =
        Qt::AlignLeft | Qt::AlignTop | (label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QRect text = label.fontMetrics().boundingRect(
        QRect(0, 0, label.wordWrap() ? contents.width() : 0, 0), flags, label.text());
    // A word longer than the width cannot be broken, so the bounding rect comes out wider than the
    // width asked for.
    if (label.wordWrap() && text.width() > contents.width()) {
        return name + " has a word wider than its " + std::to_string(contents.width()) + " pixels";
    }
    // Each dimension takes the larger of the two sizes: contents 100x20 and text 140x16 give room
    // 140x20 starting at the contents' top-left.
    const QRect room(contents.topLeft(), contents.size().expandedTo(text.size()));
    if (const std::string cut = CutByHolders(label, room); !cut.empty()) {
        return name + cut;
    }
    const QWidget* window = label.window();
    // Every pixel is hit-tested, so the cost is width times height calls to childAt.
    for (int y = room.top(); y <= room.bottom(); ++y) {
        for (int x = room.left(); x <= room.right(); ++x) {
            const QWidget* hit = window->childAt(label.mapTo(window, QPoint(x, y)));
            // A pixel passes when it lands on the label or on one of its ancestors, which is where
            // a grown label would extend; any other widget, or null on the window itself, fails.
            if (hit != &label && (hit == nullptr || !hit->isAncestorOf(&label))) {
                // The rect reported is the room in window coordinates.
                return name + " at " + Text(room.translated(label.mapTo(window, QPoint()))) +
                       " is covered by " +
                       (hit != nullptr ? hit->objectName().toStdString() : std::string("nothing")) +
                       " at " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

QList<LabelTexts> LabelsToRead(const TForm1& window) {
    QList<LabelTexts> labels{
        {window.Label3, {"Количество цветов: 100"}},
        {window.Label2, {"Идет анализ...", "Остановлено", "Готово!"}},
    };
    // The progress labels are looked up by object name; Label4 stands in for them while the
    // progress area is hidden.
    if (window.RunProgress1->isVisible()) {
        labels.append(
            {window.RunProgress1->findChild<QLabel*>("RunTimeLeftLabel"),
             {"осталось от 50 мин до 11 мес.", "осталось от 59 дн. до 12 мес.",
              "осталось от 20 с до 2 мин", "осталось около 59 мин", "осталось меньше минуты",
              "осталось больше года", "Ищу итог… 59 мин 59 с"}});
        // Ten digits within a minute or so of some runs, twelve after days.
        labels.append({window.RunProgress1->findChild<QLabel*>("RunFoundLabel"),
                       {"Найдено раскрасок: 9999999999", "Найдено раскрасок: 999999999999"}});
    } else {
        labels.append({window.findChild<QLabel*>("Label4"),
                       {"Наименьшее число цветов: от 99 до 100…", "Наименьшее число цветов: 100"}});
    }
    return labels;
}

std::string AnyTextCut(const TForm1& window) {
    for (const LabelTexts& label : LabelsToRead(window)) {
        const QString shown = label.Label->text();
        std::string cut = TextCut(*label.Label);
        // The label's current text is tried first; the loop stops at the first text that is cut.
        for (qsizetype i = 0; cut.empty() && i < label.Longest.size(); ++i) {
            label.Label->setText(label.Longest[i]);
            LayOutWindow();
            cut = TextCut(*label.Label);
        }
        // The shown text is restored and laid out again even when a cut was found, before
        // returning it.
        label.Label->setText(shown);
        LayOutWindow();
        if (!cut.empty()) {
            return cut;
        }
    }
    return {};
}
