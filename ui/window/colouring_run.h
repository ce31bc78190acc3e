#pragma once

#include "core/search/report_store.h"
#include "core/search/search_size_watch.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

class QThread;

// One press of Ok: the search over the model on a worker thread, its reports kept as plain data
// for the window to paint from. Nothing else may touch the model until the run has finished.
// One run at a time.
class ColouringRun : public QObject {
    Q_OBJECT

public:
    // Made after the run set-up; Start() begins the search.
    explicit ColouringRun(QObject* parent = nullptr);
    // Stops the search if it still runs and waits for the worker.
    ~ColouringRun() override;

    void Start();
    // From now on the run's size is estimated beside it, for as long as it goes: for a run that
    // lasts, not for one that ends before anything but its result shows.
    void EstimateSize();
    // Blocks up to the given time, or without limit when it is negative, for the worker to end;
    // true when it has. Finished is then still raised later, unless the run is deleted first.
    bool Wait(int milliseconds);

    // Safe at any time: the search returns within milliseconds.
    void Stop();
    // Ends the enumeration and computes the final result directly instead.
    void SkipToFinalResult();

    // While the worker runs, a copy of the latest report at most one call of this old; once it
    // has ended, the run's last report, or the final result it computed.
    ReportStore Latest();
    // The same, but while the worker runs, the report it reaches next, waited for up to the
    // given time; past it, what Latest() would give.
    ReportStore Current(int milliseconds);
    // Once the worker has ended: whether its result is complete, the search having finished or
    // the final result having been computed, rather than stopped.
    bool Completed() const { return completed_; }
    // Safe at any time: the estimate of the run's calls in all, none before the first or before
    // EstimateSize().
    std::optional<SearchSize> Size() const;

signals:
    // The worker has ended; raised in the thread that owns the run.
    void Finished();

private:
    static void Deliver(const ColouringReport& report);
    void Work();

    QThread* worker_ = nullptr;
    // Written by the worker only, until it sets ended_.
    ReportStore store_;
    bool completed_ = false;
    std::atomic<bool> ended_{false};
    // The window's copy: asked for with snapshotWanted_, filled by the worker at its next report.
    // Asked for from the start, so that it holds a colouring as soon as there is one.
    std::mutex snapshotMutex_;
    std::condition_variable snapshotFilled_;
    ReportStore snapshot_;
    // Set by the worker under the same lock once store_ holds the run's result.
    bool searched_ = false;
    std::atomic<bool> snapshotWanted_{true};
    // Probes the run's tree beside the worker, from EstimateSize() until the run ends.
    std::optional<SearchSizeWatch> size_;
};
