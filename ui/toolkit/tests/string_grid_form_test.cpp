// A grid made from a window description, as the window makes its grids.

#include "ui_grid_form.h"

#include "ui/testing/grid_driver.h"
#include "ui/toolkit/string_grid.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class GridForm : public QWidget {
    Q_OBJECT

public:
    GridForm() { ui.setupUi(this); }

    Ui::GridForm ui;
    QStringList calls;
    bool allow = true;

public slots:
    void Grid1SelectCell(int ACol, int ARow, bool& CanSelect) {
        calls << QString("SelectCell(%1,%2)").arg(ACol).arg(ARow);
        CanSelect = allow;
    }
    void Grid1Click() { calls << "Click"; }
    void Grid1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
        calls << QString("MouseDown(%1)").arg(Button);
    }
};

// Both grids must report the same counts and sizes, and the same again through the ColCount
// property.
TEST(StringGridForm, PropertiesComeOutTheSameInAnyOrder) {
    GridForm form;
    for (const StringGrid* grid : {form.ui.Grid1, form.ui.Grid2}) {
        EXPECT_EQ(grid->ColCount(), 3);
        EXPECT_EQ(grid->RowCount(), 4);
        EXPECT_EQ(grid->DefaultColWidth(), 20);
        EXPECT_EQ(grid->DefaultRowHeight(), 22);
        EXPECT_EQ(grid->ColWidth(0), 20);
        EXPECT_EQ(grid->ColWidth(2), 20);
        EXPECT_EQ(grid->property("ColCount").toInt(), 3);
    }
    // Cell rectangles are read only after the form is shown and its events are processed, once the
    // grids have been laid out.
    form.show();
    QCoreApplication::processEvents();
    for (const StringGrid* grid : {form.ui.Grid1, form.ui.Grid2}) {
        EXPECT_EQ(grid->CellRect(0, 0).size(), QSize(20, 22));
        EXPECT_EQ(grid->CellRect(2, 3).size(), QSize(20, 22));
    }
    EXPECT_EQ(form.ui.Grid2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(StringGridForm, ConnectionsByNameReceiveAndAnswerEvents) {
    GridForm form;
    form.show();
    QCoreApplication::processEvents();
    GridDriver driver(*form.ui.Grid1);
    driver.Click(2, 3);
    // One left click gives the selection question first, then the press with Qt::LeftButton, whose
    // value is 1, then the click; afterwards the current cell is the clicked one.
    EXPECT_EQ(form.calls.join(' ').toStdString(), "SelectCell(2,3) MouseDown(1) Click");
    EXPECT_EQ(QPoint(form.ui.Grid1->Col(), form.ui.Grid1->Row()), QPoint(2, 3));

    form.calls.clear();
    form.allow = false;
    // With the answer false the same three calls still arrive, but the current cell stays at (2,
    // 3).
    driver.Click(1, 2);
    EXPECT_EQ(form.calls.join(' ').toStdString(), "SelectCell(1,2) MouseDown(1) Click");
    EXPECT_EQ(QPoint(form.ui.Grid1->Col(), form.ui.Grid1->Row()), QPoint(2, 3));
}

} // namespace

#include "string_grid_form_test.moc"
