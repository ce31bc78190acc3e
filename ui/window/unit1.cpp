#include "unit1.h"

#include "atomic_file.h"
#include "cell_colours.h"
#include "colouring_run.h"
#include "colouring_search.h"
#include "map_file_messages.h"
#include "map_file_reader.h"
#include "map_model.h"
#include "marked_map.h"
#include "palette.h"
#include "prompts.h"
#include "result_panel_layout.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <algorithm>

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

const QString MapFilter = "Карты (*.col *.txt);;Все файлы (*)";

// Labels size themselves to their text.
void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// The one local file dragged, or the empty string.
QString DroppedFile(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

} // namespace

TForm1::TForm1(QWidget* parent) : Form(parent) {
    setupUi(this);
    StringGrid1->SetCellColour(&AdjacencyCellColour);
    StringGrid2->SetCellColour([this](int ACol, int ARow) {
        return ARow == 1 && ACol >= 1 ? ColourNumberFill(StringGrid2->Cells(ACol, 1).toInt())
                                      : QColor();
    });
    DesignedTitle = windowTitle();
    Button3->setShortcut(QKeySequence::Open);
    Button4->setShortcut(QKeySequence::Save);
    setAcceptDrops(true);
    // Owned by the panel.
    new ResultPanelLayout(Panel1, Label3, {ColourCountCaption + QString::number(MaxVertexCount)},
                          Label2, {Analysing, Completed, Stopped}, RunProgress1);
    MapPicture1->Cover(StringGrid2);
    Create();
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
}

void TForm1::Edit1Change() {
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
        StringGrid1->SetCells(SelCol, SelRow, CheckBox1->isChecked() ? "" : "1");
    }
}

void TForm1::StringGrid1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Drawing = false;
}

void TForm1::StringGrid1Click() {
    Button1->setEnabled(false);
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
    RunProgress1->ShowProgress(SearchProgress(), latest.Reports);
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

void TForm1::FormClose() {
    delete ActiveRun;
}

void TForm1::Button3Click() {
    const QString path = UserPrompts.ChooseToOpen(this, "Открыть карту", CurrentFile, MapFilter);
    if (!path.isEmpty()) {
        OpenMap(path);
    }
}

void TForm1::Button4Click() {
    // A name typed without an ending is saved as a .col file, the format's usual one.
    const QString path =
        UserPrompts.ChooseToSave(this, "Сохранить карту", CurrentFile, MapFilter, "col");
    if (!path.isEmpty()) {
        SaveMap(path);
    }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (ActiveRun == nullptr && !DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (ActiveRun == nullptr && !path.isEmpty()) {
        event->acceptProposedAction();
        OpenMap(path);
    }
}

bool TForm1::OpenMap(const QString& path) {
    if (ActiveRun != nullptr) {
        return false;
    }
    const std::string name = QFile::encodeName(path).toStdString();
    const MapReadResult read = ReadMapFile(name);
    if (!read.Ok()) {
        UserPrompts.ShowError(this, QString::fromStdString(OpenFailedMessage(name, read.Error)));
        return false;
    }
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
    ShowFileInTitle(path);
    return true;
}

bool TForm1::SaveMap(const QString& path) {
    const MarkedMap map = MapFromMarks(
        VertexCount, [this](int col, int row) { return !StringGrid1->Cells(col, row).isEmpty(); });
    const std::string name = QFile::encodeName(path).toStdString();
    const std::string failure = WriteFileAtomically(name, SavedMapText(map));
    if (!failure.empty()) {
        UserPrompts.ShowError(this, QString::fromStdString(SaveFailedMessage(name, failure)));
        return false;
    }
    ShowFileInTitle(path);
    return true;
}

void TForm1::ShowFileInTitle(const QString& path) {
    CurrentFile = path;
    setWindowTitle(QFileInfo(path).fileName() + " — " + DesignedTitle);
}
