// The countries of the latest map worked out on a thread of their own.
#include "country_worker.h"

#include <chrono>

// The thread starts here and runs Work until its own stop is requested; thread_ is declared last,
// so every member Work uses is built before it starts.
CountryWorker::CountryWorker(QObject* parent)
    : QObject(parent), thread_([this](std::stop_token stop) { Work(stop); }) {}

CountryWorker::~CountryWorker() {
    // Stopping the current request first makes a drawing under way give up; stopping the thread
    // then ends Work's wait, and jthread's destructor joins it.
    current_.request_stop();
    thread_.request_stop();
}

int CountryWorker::Draw(int regions, std::vector<layout::Line> lines, layout::Positions drawn) {
    // The previous request's drawing is told to give up, and Work then drops its answer; each
    // request gets a fresh stop source.
    current_.request_stop();
    current_ = std::stop_source();
    {
        const std::lock_guard lock(mutex_);
        // A request the thread has not yet taken is replaced, not queued: only the newest waits.
        waiting_ =
            Request{++asked_, regions, std::move(lines), std::move(drawn), current_.get_token()};
    }
    changed_.notify_all();
    return asked_;
}

bool CountryWorker::Wait(int milliseconds) {
    if (Answered()) {
        return true;
    }
    {
        std::unique_lock lock(mutex_);
        // The predicate only accepts an answer numbered asked_, so an answer to a superseded
        // request does not end the wait.
        changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                          [&] { return ready_ && ready_->first == asked_; });
    }
    // Delivered here because the Deliver that Work queued may not run before this returns.
    Deliver();
    return Answered();
}

void CountryWorker::Work(std::stop_token stop) {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            // The wait returns false when the thread's stop is requested, and the loop ends.
            if (!changed_.wait(lock, stop, [&] { return waiting_.has_value(); })) {
                return;
            }
            request = std::move(*waiting_);
            waiting_.reset();
        }
        DrawnCountries drawn;
        drawn.Map =
            layout::DrawCountries(request.Regions, request.Lines, request.Stop, request.Drawn);
        if (request.Stop.stop_requested()) {
            continue;
        }
        if (drawn.Map) {
            drawn.Stretches = layout::BorderStretches(*drawn.Map);
            drawn.NumberRoom = layout::NumberRoom(*drawn.Map);
        }
        {
            const std::lock_guard lock(mutex_);
            ready_.emplace(request.Number, std::move(drawn));
        }
        changed_.notify_all();
        // Deliver runs later on the thread this object lives on, so Drawn is emitted there; if
        // Wait delivered first, it finds ready_ empty and does nothing.
        QMetaObject::invokeMethod(this, &CountryWorker::Deliver, Qt::QueuedConnection);
    }
}

void CountryWorker::Deliver() {
    std::optional<std::pair<int, DrawnCountries>> ready;
    {
        const std::lock_guard lock(mutex_);
        // An answer to an older request stays in ready_ until the next answer overwrites it.
        if (!ready_ || ready_->first != asked_) {
            return;
        }
        ready = std::move(ready_);
        ready_.reset();
    }
    latest_ = std::move(ready->second);
    delivered_ = ready->first;
    emit Drawn(delivered_);
}
