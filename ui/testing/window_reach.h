#pragma once

#include <QList>
#include <QStringList>
#include <string>

class QLabel;
class QWidget;
class TForm1;

// Empty when the control lies wholly within each of its parents and the window, and the mouse
// reaches it at its centre; otherwise what keeps it from the user.
std::string OutOfWindow(const QWidget& control);

// The same, and also the window's frame within the screen's available area.
std::string OutOfReach(const QWidget& control);

// Every control of "Навигация", whatever it holds, and the run's buttons while a run shows them.
QList<const QWidget*> ControlsToReach(const TForm1& window);

// Empty when the label shows its text whole: as wide and high as the text needs in its font, or
// with room to grow to that from where it stands, within each of its parents and the window, and
// with nothing else over any of it. Otherwise what cuts or covers it.
std::string TextCut(const QLabel& label);

// Lets the layout requests posted so far take effect, and those they post in turn, as the event
// loop does before it paints; runs nothing else, so that no timer changes a text meanwhile.
void LayOutWindow();

// A label of the result panel or of the progress area, and the longest texts it may show.
struct LabelTexts {
    QLabel* Label;
    QStringList Longest;
};

// The colour count and the status, and while a run shows them the progress area's texts, or else
// the fewest colours'.
QList<LabelTexts> LabelsToRead(const TForm1& window);

// Each of those labels with its own text, then given each of its longest texts in turn and the
// window laid out for it as it would be when the run sets it: empty when every one is whole,
// otherwise the first cut one. Each label gets its own text back.
std::string AnyTextCut(const TForm1& window);
