#include "ui/testing/test_settings.h"

#include <QProcess>
#include <QString>
#include <cstdio>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

// Runs a program that closes the window on work in progress (close_under_load.cpp or
// close_during_fewest.cpp), each time with another seed, two at a time, and expects every one to
// end by itself with exit code 0. Settings from the environment:
// CLOSE_RUNS, how many; CLOSE_FIRST_SEED, the seed of the first, the others following it.

namespace {

// Start-up, a run of up to a second and the close take a few seconds at most, even with
// sanitizers; a program still there after this has hung.
constexpr int EndLimitMilliseconds = 60000;
constexpr int AtOnce = 2;

struct Started {
    std::uint64_t Seed;
    std::unique_ptr<QProcess> Process;
};

TEST(CloseUnderLoad, EveryRunEndsCleanly) {
    const std::uint64_t runs = Setting("CLOSE_RUNS", CLOSE_DEFAULT_RUNS);
    const std::uint64_t first = Setting("CLOSE_FIRST_SEED", 1);
    std::deque<Started> going;
    std::uint64_t next = 0;
    std::uint64_t ended = 0;
    int failures = 0;
    while (ended < runs && failures < 3) {
        while (going.size() < AtOnce && next < runs) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::MergedChannels);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            process->setProcessEnvironment(environment);
            const std::uint64_t seed = first + next++;
            process->start(CLOSE_PROGRAM, {QString::number(seed)});
            ASSERT_TRUE(process->waitForStarted()) << CLOSE_PROGRAM;
            going.push_back({seed, std::move(process)});
        }
        Started run = std::move(going.front());
        going.pop_front();
        QProcess& process = *run.Process;
        const bool finished = process.waitForFinished(EndLimitMilliseconds);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        ++ended;
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            ++failures;
            const QString how =
                !finished ? QString("did not end within %1 s").arg(EndLimitMilliseconds / 1000)
                : process.exitStatus() != QProcess::NormalExit
                    ? QString("crashed")
                    : QString("ended with exit code %1").arg(process.exitCode());
            ADD_FAILURE() << "seed " << run.Seed << ": " << how.toStdString()
                          << "; replay with QT_QPA_PLATFORM=offscreen " << CLOSE_PROGRAM << " "
                          << run.Seed << ". Its output:\n"
                          << process.readAll().toStdString();
        }
    }
    for (Started& run : going) {
        run.Process->kill();
        run.Process->waitForFinished();
    }
    std::printf("%llu programs ended, %d of them not cleanly\n",
                static_cast<unsigned long long>(ended), failures);
    RecordProperty("programs", static_cast<int>(ended));
}

} // namespace
