#pragma once

#include "help_window.h"
#include "map_edit.h"
#include "ui_unit1.h"

#include "core/search/report_store.h"
#include "ui/toolkit/form.h"

#include <QPointer>
#include <QUndoStack>

class ColouringRun;
class FewestColoursRun;
class QLabel;

// The program's window: its controls come from unit1.ui, which also attaches these handlers to
// their events by name.
class TForm1 : public Form, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens the map in the file, from every route: the button, Ctrl+O, a drop, the command line.
    // The path is the file's name as the system has it, bytes that need not be UTF-8. On failure
    // tells why and leaves the window as it was. Refused while a long run is active.
    bool OpenMap(const std::string& path);
    // Saves the map the grid shows now, whether or not the tables have been refreshed; asks
    // before a read-only file is replaced.
    bool SaveMap(const std::string& path);

    // The user's changes to the grid and the count, to undo and redo: marks set or erased while
    // a mouse button was down on the grid, each step of the count, each map opened. Clean where
    // the map was opened or saved.
    const QUndoStack& History() const { return Edits; }

public slots:
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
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
    // Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y; F1.
    void UndoEdit();
    void RedoEdit();
    void ShowHelp();

protected:
    void resizeEvent(QResizeEvent* event) override;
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
    // The title names the file while one is open, with a star while the map differs from it.
    void ShowFileInTitle(const std::string& path);
    void ShowTitle();
    // The current file's name as the title and the questions show it, and its whole path as
    // the file dialogs take it.
    QString CurrentFileName() const;
    QString CurrentFileForDialogs() const;
    // Whether the map shown differs from the file the title names.
    bool Unsaved() const;
    // Asks to save unsaved changes before they are lost; false when the user cancels or the
    // save fails.
    bool MayLeaveMap();
    // Pushes the change as a step of the undo stack, after the marks of a stroke still open,
    // which came first; a change that alters nothing is no step.
    void Record(MapEdit edit);
    // The marks written since a mouse button went down on the grid become a step.
    void CommitStroke();
    // Puts the map back as it was before the change, or as it was after it.
    void ApplyEdit(const MapEdit& edit, bool undo);
    // The fewest colours of the model as it is now, worked out afresh in the background; what
    // was being worked out for the model before is dropped.
    void FindFewestColours();
    // What the background search for the fewest colours has found so far.
    void ShowFewestColours();
    // The colour count and row of a report, and its colours in the picture.
    void ShowReport(const ReportStore& report);

    // The run Ok started, while it is active.
    QPointer<ColouringRun> ActiveRun;
    // Where the focus was when a long run took its controls away.
    QPointer<QWidget> FocusBeforeRun;
    // The title as designed, and the file last opened or saved, which the title then names: its
    // name as the system has it, bytes that need not be UTF-8.
    QString DesignedTitle;
    std::string CurrentFile;
    QUndoStack Edits;
    // The marks written since a mouse button went down on the grid, one step once it is up.
    MapEdit Stroke;
    // Count changes are the user's, each a step, except while the window starts, a step is
    // undone or redone, or a map is opened.
    bool Recording = false;
    // The help window while it is open.
    QPointer<HelpWindow> Help;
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
