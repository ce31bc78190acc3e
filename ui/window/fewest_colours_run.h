#pragma once

#include "core/search/fewest_colours.h"
#include "core/search/model_borders.h"

#include <QObject>
#include <mutex>
#include <stop_token>
#include <thread>

// The fewest colours of one map, worked out on a thread of its own from a copy of its borders
// while the window goes on. What it finds reaches the window's thread as Improved; the worker
// touches nothing but the run's own data.
class FewestColoursRun : public QObject {
    Q_OBJECT

public:
    // The borders as the model held them when it was copied, on the window's thread.
    explicit FewestColoursRun(ModelBorders borders, QObject* parent = nullptr);
    // Stops the search if it runs and waits for the worker, a few milliseconds at most.
    ~FewestColoursRun() override;

    void Start();

    // The best bounds so far, with the colouring of the upper one: the answer once proven.
    FewestColours Latest() const;

signals:
    // Latest() has changed. Raised in the thread that owns the run, never once it is deleted,
    // and once for any number of changes made meanwhile.
    void Improved();

private:
    void Work(std::stop_token stop);
    // On the worker: keeps what it found, and tells the owner's thread unless told already.
    void Keep(const FewestColours& found);
    void Tell();

    const ModelBorders borders_;
    mutable std::mutex mutex_;
    FewestColours latest_;
    bool told_ = false;
    // Joined before the rest goes; a join, unlike QThread's wait, orders the worker's writes
    // before it where ThreadSanitizer sees it.
    std::jthread worker_;
};
