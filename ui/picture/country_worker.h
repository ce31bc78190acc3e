#pragma once

#include "ui/picture/layout/country_borders.h"

#include <QObject>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

// The countries of a map, worked out on a thread of their own: a map asked for supersedes any
// asked for before it, whose work stops and whose answer is never delivered.
struct DrawnCountries {
    // Nothing when the map cannot be drawn as countries.
    std::optional<layout::CountryMap> Map;
    std::vector<layout::BorderStretch> Stretches;
    std::vector<double> NumberRoom;
};

class CountryWorker : public QObject {
    Q_OBJECT

public:
    explicit CountryWorker(QObject* parent = nullptr);
    // Stops the work under way and waits for the thread.
    ~CountryWorker() override;

    // The countries of regions 0 to regions less one with these lines, from LayOutMap's drawing
    // of them if given; a number that names the request.
    int Draw(int regions, std::vector<layout::Line> lines, layout::Positions drawn = {});
    // Waits until the answer to the latest request is ready, or the time given in milliseconds
    // runs out; a ready answer is delivered before this returns. Whether it was.
    bool Wait(int milliseconds);
    // Whether the latest request has been answered.
    bool Answered() const { return delivered_ == asked_; }
    // The latest answer delivered.
    const DrawnCountries& Latest() const { return latest_; }

signals:
    // The answer to the request of that number, on the thread this lives on.
    void Drawn(int request);

private:
    struct Request {
        int Number = 0;
        int Regions = 0;
        std::vector<layout::Line> Lines;
        layout::Positions Drawn;
        std::stop_token Stop;
    };
    void Work(std::stop_token stop);
    // Hands over the answer the thread left, if it answers the latest request.
    void Deliver();

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<Request> waiting_;
    std::optional<std::pair<int, DrawnCountries>> ready_;
    std::stop_source current_;
    int asked_ = 0;
    int delivered_ = 0;
    DrawnCountries latest_;
    // Last, so that it stops and is joined before the rest goes.
    std::jthread thread_;
};
