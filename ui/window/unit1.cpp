#include "unit1.h"

#include "cell_colours.h"
#include "colouring_run.h"
#include "edit_step.h"
#include "fewest_colours_run.h"
#include "result_panel_layout.h"

#include "core/files/map_file_messages.h"
#include "core/files/map_file_reader.h"
#include "core/files/marked_map.h"
#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/fewest_colours_text.h"
#include "core/search/model_borders.h"
#include "ui/picture/palette.h"
#include "ui/toolkit/asked_save.h"
#include "ui/toolkit/prompts.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <utility>

TForm1* Form1 = nullptr;

bool Drawing = false;
int SelCol = 0;
int SelRow = 0;

namespace {

// A run that ends within this long looks and feels like one that blocks the window throughout.
constexpr int ShortRunMilliseconds = 300;
// How long the progress area, as it appears, may wait for the run's next colouring.
constexpr int FreshReportMilliseconds = 50;

const QString Analysing = "Идет анализ...";
const QString Completed = "Готово!";
const QString Stopped = "Остановлено";
const QString ColourCountCaption = "Количество цветов: ";

// Bounds as wide as any map's: room is kept for their caption.
FewestColours WidestFewestColours() {
    FewestColours widest;
    widest.LowerBound = MaxVertexCount - 1;
    widest.ColourCount = MaxVertexCount;
    return widest;
}

const QString MapFilter = "Карты (*.col *.txt);;Все файлы (*)";

// Labels size themselves to their text.
void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// Reasons as the sentences of a tooltip: each its own line, capitalised, with a full stop.
QString Sentences(const std::vector<std::string>& reasons) {
    QStringList lines;
    for (const std::string& reason : reasons) {
        QString line = QString::fromStdString(reason) + ".";
        line[0] = line[0].toUpper();
        lines.append(line);
    }
    return lines.join('\n');
}

// The one local file dragged, as the bytes of its name, or the empty string. The URL carries
// them percent-encoded, whether or not they are UTF-8.
std::string DroppedFile(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) {
        return {};
    }
    return QByteArray::fromPercentEncoding(urls[0].path(QUrl::FullyEncoded).toLatin1())
        .toStdString();
}

} // namespace

TForm1::TForm1(QWidget* parent) : Form(parent) {
    setupUi(this);
    StringGrid1->SetCellColour(&AdjacencyCellColour);
    StringGrid2->SetCellColour([this](int ACol, int ARow) {
        return ARow == 1 && ACol >= 1 ? ColourNumberBrush(StringGrid2->Cells(ACol, 1).toInt())
                                      : QBrush();
    });
    DesignedTitle = windowTitle();
    Button3->setShortcut(QKeySequence::Open);
    Button4->setShortcut(QKeySequence::Save);
    setAcceptDrops(true);
    Label4 = new QLabel(Panel1);
    Label4->setObjectName("Label4");
    // Owned by the panel.
    new ResultPanelLayout(Panel1, Label3, {ColourCountCaption + QString::number(MaxVertexCount)},
                          Label2, {Analysing, Completed, Stopped}, RunProgress1, Label4,
                          {QString::fromStdString(FewestColoursCaption(WidestFewestColours()))});
    MapPicture1->Cover(StringGrid2);
    // Keys of the whole window, not controls of its design.
    const auto addKeys = [this](const QList<QKeySequence>& keys, void (TForm1::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TForm1::UndoEdit);
    addKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            &TForm1::RedoEdit);
    addKeys({QKeySequence(Qt::Key_F1)}, &TForm1::ShowHelp);
    Button2->setToolTip("Переносит отметки матрицы в карту, которую раскрашивает Ok. Справка — F1");
    CheckBox1->setToolTip("Пока включено, мышь стирает отметки матрицы. Справка — F1");
    Edit1->setToolTip("Число областей карты, от 1 до 100: стрелки справа или ↑ и ↓. Справка — F1");
    connect(&Edits, &QUndoStack::cleanChanged, this, &TForm1::ShowTitle);
    Create();
    Recording = true;
}

TForm1::~TForm1() {
    // The undo stack empties itself as it goes, and would retitle a window on its way out.
    disconnect(&Edits, nullptr, this, nullptr);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The result panel's height follows its width: where the new width changed the least height
    // it needs, the window makes room for it now, before anything is painted or clicked.
    for (QLayout* holder : {GroupBox3->layout(), layout()}) {
        holder->activate();
    }
}

void TForm1::FormCreate() {
    Button2->click();
    LoadBuiltInMap();
    MapPicture1->ShowMap(Adjacency);
    for (int c = 1; c <= VertexCount; ++c) {
        for (int r = 1; r <= VertexCount; ++r) {
            StringGrid1->SetCells(c, r, Adjacency[c][r] != 0 ? "1" : "");
        }
    }
    FindFewestColours();
}

void TForm1::Edit1Change() {
    const int before = VertexCount;
    VertexCount = Edit1->text().toInt();
    const int N = VertexCount;
    StringGrid1->SetRowCount(N + 1);
    StringGrid1->SetColCount(N + 1);
    StringGrid2->SetColCount(N + 1);
    for (int r = 1; r <= N; ++r) {
        StringGrid1->SetCells(0, r, QString::number(r));
    }
    for (int c = 1; c <= N; ++c) {
        StringGrid1->SetCells(c, 0, QString::number(c));
    }
    StringGrid2->SetCells(0, 0, "Вершины");
    StringGrid2->SetCells(0, 1, "Краски");
    StringGrid2->SetColWidth(0, 100);
    for (int c = 1; c <= N; ++c) {
        StringGrid2->SetCells(c, 0, QString::number(c));
    }
    Button1->setEnabled(false);
    if (Recording) {
        MapEdit step;
        step.CountBefore = before;
        step.CountAfter = VertexCount;
        Record(std::move(step));
    }
}

void TForm1::StringGrid1SelectCell(int ACol, int ARow, bool& /*CanSelect*/) {
    SelCol = ACol;
    SelRow = ARow;
}

void TForm1::StringGrid1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Drawing = true;
}

void TForm1::StringGrid1MouseMove(Qt::KeyboardModifiers, int, int) {
    if (Drawing) {
        const QString mark = CheckBox1->isChecked() ? "" : "1";
        NoteWrite(Stroke, SelCol, SelRow, StringGrid1->Cells(SelCol, SelRow), mark);
        StringGrid1->SetCells(SelCol, SelRow, mark);
    }
}

void TForm1::StringGrid1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Drawing = false;
    CommitStroke();
}

void TForm1::StringGrid1Click() {
    Button1->setEnabled(false);
    if (Drawing) {
        Stroke.Clicked = true;
    }
}

void TForm1::Button2Click() {
    const int N = VertexCount;
    SizeModel(N);
    for (int c = 1; c <= N; ++c) {
        for (int r = 1; r <= N; ++r) {
            Adjacency[c][r] = StringGrid1->Cells(c, r).isEmpty() ? 0 : 1;
        }
    }
    MapPicture1->ShowMap(Adjacency);
    Button1->setEnabled(true);
    FindFewestColours();
}

void TForm1::FindFewestColours() {
    delete FewestRun;
    FewestRun = new FewestColoursRun(BordersOfModel(), this);
    connect(FewestRun, &FewestColoursRun::Improved, this, &TForm1::ShowFewestColours);
    // From the event loop, so that the window shows first, and only for the last of the changes
    // that came before.
    QTimer::singleShot(0, FewestRun, &FewestColoursRun::Start);
    Label4->clear();
    Label4->setToolTip(QString());
    Label4->setAccessibleDescription(QString());
    MapPicture1->ClearFewestColours();
}

void TForm1::ShowFewestColours() {
    const FewestColours found = FewestRun->Latest();
    Label4->setText(QString::fromStdString(FewestColoursCaption(found)));
    QString explained = Sentences(FewestColoursReasons(found));
    if (!found.Proven()) {
        explained += "\nПоиск продолжается…";
    }
    Label4->setToolTip(explained);
    Label4->setAccessibleDescription(explained);
    if (found.Proven()) {
        MapPicture1->ShowFewestColours(
            found.Colours, found.Proof == LowerBoundProof::Clique ? found.Clique : found.Critical);
    }
}

void TForm1::Button1Click() {
    SetCaption(Label2, Analysing);
    repaint();
    SetUpRun();
    ActiveRun = new ColouringRun(this);
    ActiveRun->Start();
    if (ActiveRun->Wait(ShortRunMilliseconds)) {
        EndRun();
        return;
    }
    connect(ActiveRun, &ColouringRun::Finished, this, &TForm1::EndRun);
    // A short run costs no estimate; a long one is estimated from here, well before its first
    // time left shows.
    ActiveRun->EstimateSize();
    LockForRun(true);
}

void TForm1::EndRun() {
    ColouringRun* run = ActiveRun;
    ActiveRun = nullptr;
    ShowReport(run->Latest());
    SetCaption(Label2, run->Completed() ? Completed : Stopped);
    run->deleteLater();
    if (RunProgress1->isVisible()) {
        LockForRun(false);
    }
}

void TForm1::LockForRun(bool locked) {
    if (locked) {
        FocusBeforeRun = focusWidget();
        CommitStroke();
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{Edit1, UpDown1, Button2, Button1, Button3, Button4}) {
        control->setEnabled(!locked);
    }
    StringGrid1->SetLocked(locked);
    // A release the locked grid swallowed still ends the drawing its press began.
    Drawing = false;
    // The locked grid gives up its room first where the window has too little for the progress
    // area; the splitter's height comes back with the run's end.
    GroupBox2->setMinimumHeight(locked ? 1 : 0);
    RunProgress1->setVisible(locked);
    Label4->setVisible(!locked);
    if (locked) {
        // From its first paint it shows the run as it stands, not as it stood at the start.
        ShowRun(ActiveRun->Current(FreshReportMilliseconds));
    } else if (FocusBeforeRun != nullptr) {
        FocusBeforeRun->setFocus();
    }
}

void TForm1::ShowReport(const ReportStore& report) {
    if (report.ColourCount == 0) {
        return;
    }
    SetCaption(Label3, ColourCountCaption + QString::number(report.ColourCount));
    for (int c = 1; c < static_cast<int>(report.Colours.size()); ++c) {
        StringGrid2->SetCells(c, 1, QString::number(report.Colours[c]));
    }
    MapPicture1->ShowColours(report.Colours);
}

void TForm1::ShowRun(const ReportStore& latest) {
    ShowReport(latest);
    RunProgress1->ShowProgress(SearchCalls(), ActiveRun->Size(), latest.Reports);
}

void TForm1::RunProgress1Refresh() {
    if (ActiveRun != nullptr) {
        ShowRun(ActiveRun->Latest());
    }
}

void TForm1::RunProgress1Stop() {
    if (ActiveRun != nullptr) {
        ActiveRun->Stop();
    }
}

void TForm1::RunProgress1Finish() {
    if (ActiveRun != nullptr) {
        ActiveRun->SkipToFinalResult();
    }
}

void TForm1::FormCloseQuery(bool& CanClose) {
    CanClose = MayLeaveMap();
}

void TForm1::FormClose() {
    delete ActiveRun;
    delete FewestRun;
}

void TForm1::Button3Click() {
    if (!MayLeaveMap()) {
        return;
    }
    const QString path =
        UserPrompts.ChooseToOpen(this, "Открыть карту", CurrentFileForDialogs(), MapFilter);
    if (!path.isEmpty()) {
        OpenMap(QFile::encodeName(path).toStdString());
    }
}

void TForm1::Button4Click() {
    // A name typed without an ending is saved as a .col file, the format's usual one.
    const QString path = UserPrompts.ChooseToSave(this, "Сохранить карту", CurrentFileForDialogs(),
                                                  MapFilter, "col");
    if (!path.isEmpty()) {
        SaveMap(QFile::encodeName(path).toStdString());
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (ActiveRun == nullptr && !DroppedFile(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::string path = DroppedFile(event->mimeData());
    if (ActiveRun == nullptr && !path.empty()) {
        event->acceptProposedAction();
        if (!Unsaved()) {
            OpenMap(path);
            return;
        }
        // The question waits for the user; the drag's source is not kept waiting with it.
        QTimer::singleShot(0, this, [this, path] {
            if (MayLeaveMap()) {
                OpenMap(path);
            }
        });
    }
}

bool TForm1::OpenMap(const std::string& path) {
    if (ActiveRun != nullptr) {
        return false;
    }
    const MapReadResult read = ReadMapFile(path);
    if (!read.Ok()) {
        UserPrompts.ShowError(this, QString::fromStdString(OpenFailedMessage(path, read.Error)));
        return false;
    }
    MapEdit opened;
    opened.CountBefore = VertexCount;
    opened.Clicked = true;
    opened.Opened = true;
    opened.FileBefore = CurrentFile;
    opened.FileAfter = path;
    const GridMarks before = MarksOf(*StringGrid1);
    const bool recording = std::exchange(Recording, false);
    // Every stored mark goes, so that none of the last map shows again when the count grows.
    StringGrid1->SetCells(0, 0, "");
    for (int c = 1; c <= MaxVertexCount; ++c) {
        for (int r = 1; r <= MaxVertexCount; ++r) {
            StringGrid1->SetCells(c, r, "");
        }
    }
    UpDown1->Step(read.Map.VertexCount - UpDown1->Position());
    for (const Border& border : read.Map.Borders) {
        StringGrid1->SetCells(border.A, border.B, "1");
        StringGrid1->SetCells(border.B, border.A, "1");
    }
    Button2->click();
    SetCaption(Label3, ColourCountCaption);
    SetCaption(Label2, "");
    for (int c = 1; c <= MaxVertexCount; ++c) {
        StringGrid2->SetCells(c, 1, "");
    }
    MapPicture1->ClearColours();
    Recording = recording;
    opened.CountAfter = VertexCount;
    opened.Cells = MarkChanges(before, MarksOf(*StringGrid1));
    Record(std::move(opened));
    Edits.setClean();
    ShowFileInTitle(path);
    return true;
}

bool TForm1::SaveMap(const std::string& path) {
    CommitStroke();
    const MarkedMap map = MapFromMarks(
        VertexCount, [this](int col, int row) { return !StringGrid1->Cells(col, row).isEmpty(); });
    const AskedSave save = SaveAsked(this, path, SavedMapText(map));
    if (!save.Error.empty()) {
        UserPrompts.ShowError(this, QString::fromStdString(SaveFailedMessage(path, save.Error)));
    }
    if (save.Saved) {
        Edits.setClean();
        ShowFileInTitle(path);
    }
    return save.Saved;
}

void TForm1::ShowFileInTitle(const std::string& path) {
    CurrentFile = path;
    MapPicture1->SetMapFile(CurrentFileForDialogs());
    ShowTitle();
}

void TForm1::ShowTitle() {
    setWindowTitle(CurrentFile.empty()
                       ? DesignedTitle
                       : CurrentFileName() + (Unsaved() ? "*" : "") + " — " + DesignedTitle);
}

QString TForm1::CurrentFileForDialogs() const {
    return QFile::decodeName(QByteArray::fromStdString(CurrentFile));
}

QString TForm1::CurrentFileName() const {
    const std::size_t slash = CurrentFile.rfind('/');
    return QString::fromStdString(
        ShownPath(slash == std::string::npos ? CurrentFile : CurrentFile.substr(slash + 1)));
}

bool TForm1::Unsaved() const {
    return !CurrentFile.empty() && !Edits.isClean();
}

bool TForm1::MayLeaveMap() {
    CommitStroke();
    // A long run closes the window as it always has: its controls are locked, nothing is lost.
    if (ActiveRun != nullptr || !Unsaved()) {
        return true;
    }
    switch (UserPrompts.AskToSave(this, CurrentFileName())) {
    case SaveAnswer::Save:
        return SaveMap(CurrentFile);
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TForm1::Record(MapEdit edit) {
    CommitStroke();
    if (Alters(edit)) {
        Edits.push(new EditStep(std::move(edit),
                                [this](const MapEdit& step, bool undo) { ApplyEdit(step, undo); }));
    }
}

void TForm1::CommitStroke() {
    if (Alters(Stroke)) {
        Record(std::exchange(Stroke, MapEdit()));
    }
    Stroke = MapEdit();
}

void TForm1::ApplyEdit(const MapEdit& edit, bool undo) {
    if (edit.CountBefore != edit.CountAfter) {
        // The count steps as the up-down steps it, so that Edit1Change runs as for a step.
        const bool recording = std::exchange(Recording, false);
        UpDown1->Step((undo ? edit.CountBefore : edit.CountAfter) - UpDown1->Position());
        Recording = recording;
    }
    for (const CellChange& cell : edit.Cells) {
        StringGrid1->SetCells(cell.Col, cell.Row, undo ? cell.Before : cell.After);
    }
    if (edit.Clicked) {
        StringGrid1Click();
    }
    if (edit.Opened) {
        ShowFileInTitle(undo ? edit.FileBefore : edit.FileAfter);
    }
}

void TForm1::UndoEdit() {
    // Nothing changes the map during a long run.
    if (ActiveRun == nullptr) {
        CommitStroke();
        Edits.undo();
    }
}

void TForm1::RedoEdit() {
    if (ActiveRun == nullptr) {
        CommitStroke();
        Edits.redo();
    }
}

void TForm1::ShowHelp() {
    if (Help == nullptr) {
        Help = new HelpWindow(this);
    }
    Help->show();
    Help->raise();
    Help->activateWindow();
}
