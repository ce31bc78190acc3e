#include "fewest_colours_run.h"

#include <QThread>

FewestColoursRun::FewestColoursRun(ModelBorders borders, QObject* parent)
    : QObject(parent), borders_(std::move(borders)) {}

FewestColoursRun::~FewestColoursRun() {
    if (worker_ != nullptr) {
        stop_.request_stop();
        worker_->wait();
        (void)ended_.load(std::memory_order_acquire);
    }
}

void FewestColoursRun::Start() {
    worker_ = QThread::create([this] { Work(); });
    worker_->setParent(this);
    worker_->start();
}

void FewestColoursRun::Work() {
    // Every finding is reported as it comes, the last one included.
    FindFewestColours(borders_.Count, borders_.Neighbours.data(), stop_.get_token(),
                      [this](const FewestColours& better) { Keep(better); });
    ended_.store(true, std::memory_order_release);
}

void FewestColoursRun::Keep(const FewestColours& found) {
    const std::lock_guard lock(mutex_);
    latest_ = found;
    if (!told_) {
        told_ = true;
        // Delivered in the owner's thread, and dropped with the run if it goes first.
        QMetaObject::invokeMethod(this, &FewestColoursRun::Tell, Qt::QueuedConnection);
    }
}

void FewestColoursRun::Tell() {
    {
        const std::lock_guard lock(mutex_);
        told_ = false;
    }
    emit Improved();
}

FewestColours FewestColoursRun::Latest() const {
    const std::lock_guard lock(mutex_);
    return latest_;
}
