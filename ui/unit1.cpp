#include "unit1.h"

#include "cell_colours.h"
#include "colouring_search.h"
#include "map_model.h"

TForm1* Form1 = nullptr;

bool Drawing = false;
int SelCol = 0;
int SelRow = 0;

TForm1::TForm1(QWidget* parent) : Form(parent) {
    setupUi(this);
    StringGrid1->SetCellColour(&AdjacencyCellColour);
    Create();
}

void TForm1::FormCreate() {
    Button2->click();
    LoadBuiltInMap();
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
    Button1->setEnabled(true);
}

void TForm1::Button1Click() {}
