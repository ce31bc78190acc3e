#include "window_monkey_history.h"

#include "core/model/map_model.h"
#include "ui/window/unit1.h"

#include <algorithm>

UndoWatch::UndoWatch(const TForm1& window) : window_(window), side_(VertexCount) {
    states_.push_back(Now());
    connect(&window.History(), &QUndoStack::indexChanged, this, &UndoWatch::Moved);
}

UndoWatch::MapState UndoWatch::Now() {
    side_ = std::max(side_, VertexCount);
    MapState state{VertexCount, {}};
    for (int c = 0; c <= side_; ++c) {
        for (int r = 0; r <= side_; ++r) {
            const QString text = window_.StringGrid1->Cells(c, r);
            if ((c == 0) == (r == 0) && !text.isEmpty()) {
                state.Marks.emplace_back(c, r, text);
            }
        }
    }
    return state;
}

void UndoWatch::Moved(int index) {
    const QUndoStack& stack = window_.History();
    // Emptied as the window goes: no step is left to check.
    if (stack.count() == 0) {
        return;
    }
    const auto steps = static_cast<std::size_t>(index);
    // A step seen before, undone or redone, leaves the stack's command at its place.
    const bool seen =
        steps < states_.size() && (index == 0 || commands_[steps - 1] == stack.command(index - 1));
    const MapState now = Now();
    if (seen) {
        const MapState& then = states_[steps];
        if (problem_.empty() && !(now == then)) {
            problem_ = "undone or redone to its step " + std::to_string(index) + ", the map has " +
                       std::to_string(now.Count) + " regions and " +
                       std::to_string(now.Marks.size()) + " cells written, not " +
                       std::to_string(then.Count) + " and " + std::to_string(then.Marks.size()) +
                       " as after that step";
        }
        return;
    }
    // A step pushed: those undone beyond it are gone.
    commands_.resize(steps - 1);
    commands_.push_back(stack.command(index - 1));
    states_.resize(steps);
    states_.push_back(now);
}
