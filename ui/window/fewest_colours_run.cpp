#include "fewest_colours_run.h"

FewestColoursRun::FewestColoursRun(ModelBorders borders, QObject* parent)
    : QObject(parent), borders_(std::move(borders)) {}

FewestColoursRun::~FewestColoursRun() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

void FewestColoursRun::Start() {
    worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
}

void FewestColoursRun::Work(std::stop_token stop) {
    // Every finding is reported as it comes, the last one included.
    FindFewestColours(borders_.Count, borders_.Neighbours.data(), stop,
                      [this](const FewestColours& better) { Keep(better); });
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
