// The countries' worker: only the latest map is answered, on the window's thread, and a worker
// that goes mid-work leaves nothing behind.
#include "ui/picture/country_worker.h"
#include "ui/picture/layout/tests/planar_maps.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A map of 100 regions whose countries take the longest of all: a tree.
const layout::PlanarMap Slow = layout::TreeMap(100, 10001);

struct Answers {
    explicit Answers(CountryWorker& worker) {
        QObject::connect(&worker, &CountryWorker::Drawn,
                         [this](int request) { Requests.push_back(request); });
    }
    std::vector<int> Requests;
};

TEST(CountryWorker, AnswersOnlyTheLatestMap) {
    CountryWorker worker;
    Answers answers(worker);
    worker.Draw(Slow.Regions, Slow.Lines);
    const layout::PlanarMap square = layout::GridMap(2, 2);
    const int latest = worker.Draw(square.Regions, square.Lines);
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.Answered(); }, 120000));
    EXPECT_EQ(answers.Requests, std::vector<int>{latest});
    ASSERT_TRUE(worker.Latest().Map.has_value());
    EXPECT_EQ(worker.Latest().Map->Countries.size(), 4u);
    // One thread works through the maps in turn: had the tree's come, it would have come first.
    const layout::PlanarMap line = layout::GridMap(1, 3);
    const int after = worker.Draw(line.Regions, line.Lines);
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker.Answered(); }, 120000));
    EXPECT_EQ(answers.Requests, (std::vector<int>{latest, after}));
    EXPECT_EQ(worker.Latest().Map->Countries.size(), 3u);
}

TEST(CountryWorker, AWaitDeliversTheAnswerBeforeItReturns) {
    CountryWorker worker;
    Answers answers(worker);
    const layout::PlanarMap map = layout::BuiltInPlanarMap();
    const int request = worker.Draw(map.Regions, map.Lines);
    ASSERT_TRUE(worker.Wait(30000));
    EXPECT_EQ(answers.Requests, std::vector<int>{request});
    ASSERT_TRUE(worker.Latest().Map.has_value());
    EXPECT_EQ(worker.Latest().Map->Countries.size(), 33u);
    EXPECT_FALSE(worker.Latest().Stretches.empty());
    EXPECT_EQ(worker.Latest().NumberRoom.size(), 33u);
}

TEST(CountryWorker, NoCountriesForAMapWhoseLinesCross) {
    CountryWorker worker;
    std::vector<layout::Line> all;
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            all.push_back({a, b});
        }
    }
    worker.Draw(5, all);
    ASSERT_TRUE(worker.Wait(30000));
    EXPECT_FALSE(worker.Latest().Map.has_value());
}

TEST(CountryWorker, GoesMidWorkWithoutAnAnswer) {
    auto worker = std::make_unique<CountryWorker>();
    Answers answers(*worker);
    worker->Draw(Slow.Regions, Slow.Lines);
    worker.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.Requests.empty());
}

} // namespace
