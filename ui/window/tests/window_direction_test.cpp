// The window in a right-to-left application (run with -reverse): its texts are Russian and its
// controls placed from the left, so it stays left to right, and its grids' headers paint as
// designed.
#include "ui/testing/window_fixture.h"

#include <QHeaderView>
#include <QImage>

namespace {

using WindowDirection = WindowFixture;

TEST_F(WindowDirection, StaysLeftToRight) {
    ASSERT_TRUE(QApplication::isRightToLeft()) << "run the test with -reverse";
    EXPECT_EQ(window->layoutDirection(), Qt::LeftToRight);
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        EXPECT_EQ(control->layoutDirection(), Qt::LeftToRight)
            << control->objectName().toStdString();
    }
    EXPECT_EQ(window->GroupBox1->geometry(), QRect(0, 377, 209, 345));
    EXPECT_EQ(window->GroupBox3->geometry(), QRect(209, 377, 696, 345));
    EXPECT_EQ(window->Edit1->geometry(), QRect(149, 24, 33, 24));
}

// Each header cell of the adjacency grid shows its number: some of its pixels are the text's.
TEST_F(WindowDirection, PaintsEveryHeaderNumber) {
    StringGrid* grid = window->StringGrid1;
    const QImage picture = grid->grab().toImage();
    for (int c = 1; c <= 12; ++c) {
        const QRect cell = grid->CellRect(c, 0);
        ASSERT_FALSE(cell.isEmpty()) << "column " << c;
        EXPECT_LT(cell.left(), grid->CellRect(c + 1, 0).left()) << "column " << c;
        int text = 0;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                text += QColor(picture.pixel(x, y)).lightness() < 80;
            }
        }
        EXPECT_GT(text, 0) << "column " << c << " shows no number";
    }
}

} // namespace
