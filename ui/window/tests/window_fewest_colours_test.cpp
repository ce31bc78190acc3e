// The fewest colours worked out in the background: what the label beside the search's result
// shows and tells, how it keeps out of the way of a long run, and how a change of the map drops
// the work on the map before.
#include "core/model/map_model.h"
#include "core/testing/map_families.h"
#include "core/testing/shared_maps.h"
#include "ui/testing/window_fixture.h"
#include "ui/toolkit/prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <set>

namespace {

// Long enough for any proof the tests wait for, under the sanitizers too.
constexpr int ProofMilliseconds = 600000;

class WindowFewestColours : public WindowFixture {
protected:
    QLabel* Label4() const { return window->findChild<QLabel*>("Label4"); }

    void DrawGenerated(const GeneratedMap& map) {
        std::vector<std::pair<int, int>> marks;
        for (const auto& [a, b] : map.Borders) {
            marks.emplace_back(b, a);
        }
        DrawMap(map.Regions, marks);
    }

    // Until the label shows bounds that are not yet the answer.
    void WaitForBounds() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Label4()->text().contains(" от "); }, 60000))
            << Label4()->text().toStdString();
    }

    static int LowerBoundIn(const QString& caption) {
        static const QRegularExpression bounds("^Наименьшее число цветов: от (\\d+) до \\d+…$");
        const QRegularExpressionMatch match = bounds.match(caption);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
};

TEST_F(WindowFewestColours, ShowsTheBuiltInMapsFewestColoursWithinASecond) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Label4()->text() == "Наименьшее число цветов: 4"; }, 1000))
        << Label4()->text().toStdString();
    // The regions that need four colours on their own follow as soon as they are found.
    const QString proof = "Меньше 4 цветов нельзя: перебор показал, что 3 цветов мало даже для "
                          "областей ";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Label4()->toolTip().startsWith(proof); }, 10000))
        << Label4()->toolTip().toStdString();
    static const QRegularExpression regions("^((\\d+, )+\\d+ и \\d+)\\.$");
    EXPECT_TRUE(regions.match(Label4()->toolTip().mid(proof.size())).hasMatch())
        << Label4()->toolTip().toStdString();
    EXPECT_EQ(Label4()->accessibleDescription(), Label4()->toolTip());
}

// On the row of the search's count, where the progress area begins, clear of the designed labels.
TEST_F(WindowFewestColours, LiesBesideTheDesignedLabels) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Label4()->text().isEmpty(); }, 1000));
    EXPECT_EQ(Label4()->parentWidget(), window->Panel1);
    EXPECT_EQ(Label4()->x(), 185);
    EXPECT_EQ(Label4()->y(), window->Label3->y());
    EXPECT_GE(Label4()->width(), Label4()->sizeHint().width());
    EXPECT_TRUE(window->Panel1->rect().contains(Label4()->geometry()));
    for (const QLabel* label : {window->Label2, window->Label3}) {
        EXPECT_FALSE(label->geometry().intersects(Label4()->geometry()))
            << label->objectName().toStdString();
    }
}

// Regions 21..25 are a row of the board, each a queen's move from the others.
TEST_F(WindowFewestColours, NamesTheRegionsThatBorderEachOther) {
    DrawGenerated(QueensMap(5, 5));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Label4()->text() == "Наименьшее число цветов: 5"; }, 10000))
        << Label4()->text().toStdString();
    const QString tip = Label4()->toolTip();
    static const QRegularExpression proof(
        "^Меньше 5 цветов нельзя: области (\\d+), (\\d+), (\\d+), (\\d+) и (\\d+) граничат друг "
        "с другом\\.$");
    const QRegularExpressionMatch match = proof.match(tip);
    ASSERT_TRUE(match.hasMatch()) << tip.toStdString();
    const GeneratedMap queens = QueensMap(5, 5);
    const std::set<std::pair<int, int>> borders(queens.Borders.begin(), queens.Borders.end());
    for (int i = 1; i <= 5; ++i) {
        for (int j = 1; j < i; ++j) {
            const int a = match.captured(j).toInt();
            const int b = match.captured(i).toInt();
            EXPECT_EQ(borders.count({std::min(a, b), std::max(a, b)}), 1u) << a << "-" << b;
        }
    }
}

// 95 regions, no three bordering each other, seven colours needed: the bounds show long before
// the proof does, each with where it comes from.
TEST_F(WindowFewestColours, ShowsTheBoundsAndWhereTheyComeFromWhileItWorks) {
    DrawGenerated(MycielskiMap(5));
    WaitForBounds();
    const QString caption = Label4()->text();
    static const QRegularExpression bounds("^Наименьшее число цветов: от (\\d+) до (\\d+)…$");
    const QRegularExpressionMatch match = bounds.match(caption);
    ASSERT_TRUE(match.hasMatch()) << caption.toStdString();
    const int lower = match.captured(1).toInt();
    const int upper = match.captured(2).toInt();
    EXPECT_LT(lower, upper);
    EXPECT_LE(lower, 7);
    EXPECT_GE(upper, 7);
    const QStringList lines = Label4()->toolTip().split('\n');
    ASSERT_EQ(lines.size(), 3) << Label4()->toolTip().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QString("Не меньше %1 цветов: ").arg(lower)))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString("Не больше %1 цветов: найдена раскраска в %1 цветов.").arg(upper));
    EXPECT_EQ(lines[2], "Поиск продолжается…");
    EXPECT_EQ(Label4()->accessibleDescription(), Label4()->toolTip());
}

// The old map's bounds never show once the tables are refreshed with another map: the label is
// blank until the new map's own figures come.
TEST_F(WindowFewestColours, AChangeOfTheMapDropsTheWorkOnTheOldOne) {
    DrawGenerated(MycielskiMap(5));
    WaitForBounds();
    ASSERT_LE(LowerBoundIn(Label4()->text()), 7);
    // Nine colours, eight of them a row of the board: nothing the old map reaches.
    DrawGenerated(QueensMap(8, 8));
    QStringList wrong;
    const auto answered = [&] {
        const QString caption = Label4()->text();
        if (!caption.isEmpty() && caption != "Наименьшее число цветов: 9" &&
            LowerBoundIn(caption) < 8) {
            wrong.append(caption);
        }
        return caption == "Наименьшее число цветов: 9";
    };
    EXPECT_EQ(Label4()->text(), "");
    EXPECT_EQ(Label4()->toolTip(), "");
    ASSERT_TRUE(QTest::qWaitFor(answered, ProofMilliseconds)) << Label4()->text().toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
    // The same map refreshed again is worked out again, from a blank label.
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    EXPECT_EQ(Label4()->text(), "");
    ASSERT_TRUE(QTest::qWaitFor(answered, ProofMilliseconds));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
}

// The progress area of a long run lies where the label does: the label keeps out of sight until
// the run ends.
TEST_F(WindowFewestColours, HidesUnderALongRunsProgress) {
    StartLongRun();
    EXPECT_FALSE(Label4()->isVisible());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Label4()->text() == "Наименьшее число цветов: 2"; }, 10000));
    EXPECT_FALSE(Label4()->isVisible());
    QTest::mouseClick(window->RunProgress1->findChild<QPushButton*>("StopButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->RunProgress1->isVisible(); }, 10000));
    EXPECT_TRUE(Label4()->isVisible());
    EXPECT_EQ(Label4()->text(), "Наименьшее число цветов: 2");
}

// Each of the field's maps of at most 100 regions, where they are at hand, opened as a user
// opens it: its known answer, proven.
TEST_F(WindowFewestColours, ProvesTheKnownAnswerOfEachSharedMap) {
    const std::string folder = SharedMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "the field's maps are not at hand: MAP_COLOURING_SHARED_MAPS names their "
                        "folder";
    }
    const Prompts saved = UserPrompts;
    QString chosen;
    QStringList errors;
    UserPrompts.ChooseToOpen = [&](QWidget*, const QString&, const QString&, const QString&) {
        return chosen;
    };
    UserPrompts.ShowError = [&](QWidget*, const QString& message) { errors.append(message); };
    for (const SharedMap& shared : SharedMapsToProve()) {
        SCOPED_TRACE(shared.Name);
        chosen = QString::fromStdString(SharedMapPath(folder, shared));
        errors.clear();
        QTest::mouseClick(window->Button3, Qt::LeftButton);
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        ASSERT_EQ(VertexCount, shared.Regions);
        const QString answer = QString("Наименьшее число цветов: %1").arg(shared.Fewest);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Label4()->text() == answer; }, ProofMilliseconds))
            << Label4()->text().toStdString();
        EXPECT_TRUE(
            Label4()->toolTip().startsWith(QString("Меньше %1 цветов нельзя: ").arg(shared.Fewest)))
            << Label4()->toolTip().toStdString();
    }
    UserPrompts = saved;
}

} // namespace
