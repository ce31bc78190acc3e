// The window's texts with the fonts the test's environment leaves: run once as installed, with
// Liberation Sans, and once with a font configuration that offers only DejaVu Sans and DejaVu
// Serif, wider than the window font and not metric-compatible with it.
#include "ui/testing/window_fixture.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

namespace {

using WindowFonts = WindowFixture;

bool Serif(const QWidget& control) {
    const QString family = QFontInfo(control.font()).family();
    return family.contains("Serif") && !family.contains("Sans");
}

// The labels, buttons and check boxes that show a text, and the region count's field.
QList<const QWidget*> TextControls(const TForm1& window) {
    QList<const QWidget*> controls;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            controls.append(label);
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            controls.append(button);
        }
    }
    controls.append(window.Edit1);
    return controls;
}

TEST_F(WindowFonts, ShowsEveryTextInASansSerifFace) {
    const QString expected = qEnvironmentVariable("EXPECTED_FONT");
    for (const QWidget* control : TextControls(*window)) {
        const std::string name = control->objectName().toStdString();
        EXPECT_FALSE(Serif(*control))
            << name << " in " << QFontInfo(control->font()).family().toStdString();
        if (!expected.isEmpty()) {
            EXPECT_EQ(QFontInfo(control->font()).family(), expected) << name;
        }
    }
}

// A label is as large as its text and covers no other control; a button or check box is as wide
// as its text and as high as a line of it; the field holds the highest count.
TEST_F(WindowFonts, ClipsNoText) {
    while (window->Edit1->text() != "100") {
        QTest::keyClick(window->Edit1, Qt::Key_Up);
    }
    for (const QWidget* control : TextControls(*window)) {
        const std::string name = control->objectName().toStdString();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->parentWidget()->layout() != nullptr) {
                continue;
            }
            EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            EXPECT_GE(label->height(), label->sizeHint().height()) << name;
            for (const QWidget* other :
                 label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                EXPECT_TRUE(other == label || !other->isVisibleTo(window.get()) ||
                            !other->geometry().intersects(label->geometry()))
                    << name << " under " << other->objectName().toStdString();
            }
        } else if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // Qt's line edit keeps 2 pixels inside its frame on either side.
            EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()) + 2 * (frame + 2),
                      field->width())
                << name;
        } else {
            EXPECT_GE(control->width(), control->sizeHint().width()) << name;
            EXPECT_GE(control->height(), control->fontMetrics().height()) << name;
        }
    }
}

// Grown labels push their row along: the controls of "Навигация" still lie apart, and inside it.
TEST_F(WindowFonts, KeepsTheControlsOfNavigationApart) {
    const QList<QWidget*> controls =
        window->GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        const std::string name = control->objectName().toStdString();
        EXPECT_TRUE(window->GroupBox1->rect().contains(control->geometry())) << name;
        for (const QWidget* other : controls) {
            EXPECT_TRUE(other == control || !other->geometry().intersects(control->geometry()))
                << name << " and " << other->objectName().toStdString();
        }
    }
}

} // namespace
