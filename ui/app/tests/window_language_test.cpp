// The program's dialogs under an English locale, as its own process with LANG=C and LC_ALL=C:
// Qt's own texts speak English until the program loads Qt's Russian translations, then Russian;
// the question whether to save is asked in the program's own words.
#include "ui/app/application_language.h"
#include "ui/testing/grid_driver.h"
#include "ui/testing/modal_dialogs.h"
#include "ui/testing/window_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class WindowLanguage : public WindowFixture {
protected:
    void SetUp() override {
        real = UserPrompts;
        WindowFixture::SetUp();
        UserPrompts = real;
    }

    // The texts of the open dialog "Открыть карту..." shows, which is then cancelled: its
    // buttons and the label of its folder list.
    QStringList OpenDialogTexts() {
        QStringList texts;
        WhenShown<QFileDialog>([&texts](QFileDialog& dialog) {
            auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
            texts << buttons->button(QDialogButtonBox::Open)->text()
                  << buttons->button(QDialogButtonBox::Cancel)->text()
                  << dialog.findChild<QLabel*>("lookInLabel")->text();
            dialog.reject();
        });
        window->Button3->click();
        return texts;
    }

    Prompts real;
};

TEST_F(WindowLanguage, DialogsSpeakRussianUnderAnEnglishLocale) {
    ASSERT_EQ(qEnvironmentVariable("LC_ALL"), "C");
    EXPECT_EQ(OpenDialogTexts(), (QStringList{"&Open", "Cancel", "Look in:"}));

    SpeakRussian();
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    EXPECT_EQ(OpenDialogTexts(), (QStringList{"Открыть", "Отмена", "Перейти к:"}));

    OpenMapText("path.col", "p edge 3 1\ne 1 2\n");
    GridDriver(*window->StringGrid1).Click(3, 1);
    QStringList question;
    WhenShown<QMessageBox>([&question](QMessageBox& box) {
        question << box.text();
        for (QAbstractButton* button : box.buttons()) {
            question << button->text();
        }
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == "Отмена") {
                button->click();
            }
        }
    });
    EXPECT_FALSE(window->close());
    ASSERT_FALSE(question.isEmpty());
    EXPECT_EQ(question.takeFirst(), "Сохранить изменения в «path.col»?");
    question.sort();
    EXPECT_EQ(question, (QStringList{"Не сохранять", "Отмена", "Сохранить"}));
    EXPECT_TRUE(window->isVisible());
}

} // namespace
