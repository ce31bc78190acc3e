#include "colouring_run.h"

#include "core/model/map_model.h"
#include "core/search/colouring_search.h"
#include "core/search/final_result.h"

#include <QThread>

namespace {
ColouringRun* Running = nullptr;
}

ColouringRun::ColouringRun(QObject* parent) : QObject(parent) {
    store_.Reset(VertexCount);
}

ColouringRun::~ColouringRun() {
    if (worker_ != nullptr) {
        // A stop asks whatever search runs now, so only a run still searching may ask it.
        if (!ended_.load(std::memory_order_acquire)) {
            Stop();
        }
        // Until the thread has finished, which may be a moment after ended_ is set, and through
        // ended_, like every other reader, so that what the worker wrote is ordered before what
        // follows by the run's own atomics and not only by QThread's lock.
        Wait(-1);
    }
    if (Running == this) {
        Running = nullptr;
        OnColouringReport = nullptr;
    }
}

void ColouringRun::Start() {
    Running = this;
    OnColouringReport = &ColouringRun::Deliver;
    worker_ = QThread::create([this] { Work(); });
    worker_->setParent(this);
    connect(worker_, &QThread::finished, this, &ColouringRun::Finished);
    worker_->start();
}

void ColouringRun::EstimateSize() {
    if (!size_) {
        size_.emplace();
    }
}

bool ColouringRun::Wait(int milliseconds) {
    return worker_->wait(QDeadlineTimer(milliseconds)) && ended_.load(std::memory_order_acquire);
}

void ColouringRun::Stop() {
    RequestStop();
}

void ColouringRun::SkipToFinalResult() {
    RequestFinalResult();
}

void ColouringRun::Work() {
    ColourVertex(1);
    completed_ = SearchCompleted();
    if (!completed_ && FinalResultRequested()) {
        FinalColouring final;
        if (FindFinalColouring(final)) {
            store_.ColourCount = final.ColourCount;
            store_.Colours = final.Colours;
            completed_ = true;
        }
    }
    {
        const std::lock_guard lock(snapshotMutex_);
        searched_ = true;
    }
    snapshotFilled_.notify_all();
    // The worker's last touch of the run: whoever sees it may delete the run.
    ended_.store(true, std::memory_order_release);
}

void ColouringRun::Deliver(const ColouringReport& report) {
    ColouringRun* run = Running;
    run->store_.Apply(report);
    if (run->snapshotWanted_.load(std::memory_order_relaxed)) {
        const std::lock_guard lock(run->snapshotMutex_);
        run->snapshot_ = run->store_;
        run->snapshotWanted_.store(false, std::memory_order_relaxed);
        run->snapshotFilled_.notify_all();
    }
}

std::optional<SearchSize> ColouringRun::Size() const {
    return size_ ? size_->Estimate() : std::nullopt;
}

ReportStore ColouringRun::Latest() {
    if (ended_.load(std::memory_order_acquire)) {
        return store_;
    }
    snapshotWanted_.store(true, std::memory_order_relaxed);
    const std::lock_guard lock(snapshotMutex_);
    return snapshot_;
}

ReportStore ColouringRun::Current(int milliseconds) {
    std::unique_lock lock(snapshotMutex_);
    snapshotWanted_.store(true, std::memory_order_relaxed);
    snapshotFilled_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] {
        return !snapshotWanted_.load(std::memory_order_relaxed) || searched_;
    });
    return searched_ ? store_ : snapshot_;
}
