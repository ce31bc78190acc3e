#pragma once

#include "form.h"
#include "report_store.h"
#include "ui_unit1.h"

#include <QPointer>

class ColouringRun;
class FewestColoursRun;
class QLabel;

// The program's window: its controls come from unit1.ui, which also attaches these handlers to
// their events by name.
class TForm1 : public Form, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // Opens the map in the file, from every route: the button, Ctrl+O, a drop, the command line.
    // On failure tells why and leaves the window as it was. Refused while a long run is active.
    bool OpenMap(const QString& path);
    // Saves the map the grid shows now, whether or not the tables have been refreshed.
    bool SaveMap(const QString& path);

public slots:
    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();
    void Edit1Change();
    void StringGrid1Click();
    void StringGrid1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void StringGrid1MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void StringGrid1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void StringGrid1SelectCell(int ACol, int ARow, bool& CanSelect);
    void RunProgress1Refresh();
    void RunProgress1Stop();
    void RunProgress1Finish();
    void Button3Click();
    void Button4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A run that outlasted the wait in Button1Click ends here, in the event loop.
    void EndRun();
    // While a long run is active, the controls that would change the model or start a run do
    // nothing, and the progress area shows.
    void LockForRun(bool locked);
    // The latest colouring of the active run and how far it has come.
    void ShowRun(const ReportStore& latest);
    // Keeps the progress area's buttons inside its panel however narrow the window gets.
    void PlaceRunProgress();
    // The title names the file while one is open.
    void ShowFileInTitle(const QString& path);
    // The fewest colours of the model as it is now, worked out afresh in the background; what
    // was being worked out for the model before is dropped.
    void FindFewestColours();
    // What the background search for the fewest colours has found so far.
    void ShowFewestColours();
    // Label4, to the right of the designed labels.
    void PlaceLabel4();
    // The colour count and row of a report, and its colours in the picture.
    void ShowReport(const ReportStore& report);

    // The run Ok started, while it is active.
    QPointer<ColouringRun> ActiveRun;
    // Where the focus was when a long run took its controls away.
    QPointer<QWidget> FocusBeforeRun;
    // The title as designed, and the file last opened or saved, which the title then names.
    QString DesignedTitle;
    QString CurrentFile;
    // The progress area's left edge as designed, which it keeps while the panel is wide enough.
    int ProgressLeft = 0;
    // The fewest colours of the model since its last refresh, while they are worked out and once
    // they are, and where they are shown.
    QPointer<FewestColoursRun> FewestRun;
    QLabel* Label4 = nullptr;
};

extern TForm1* Form1;

// Editing state of the adjacency grid.
// True while a mouse button pressed on the grid is held.
extern bool Drawing;
// The cell most recently selected in the grid, where the mouse draws; (0, 0) until one is.
extern int SelCol;
extern int SelRow;
