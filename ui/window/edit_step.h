#pragma once

#include "map_edit.h"

#include <QUndoCommand>
#include <functional>
#include <utility>

// A change of the map as a step of the window's undo stack, undone and redone by the function
// given. It is pushed once the change is made, so the push does not make it a second time.
class EditStep : public QUndoCommand {
public:
    using Apply = std::function<void(const MapEdit& edit, bool undo)>;

    EditStep(MapEdit edit, Apply apply) : edit_(std::move(edit)), apply_(std::move(apply)) {}

    void undo() override { apply_(edit_, true); }
    void redo() override;

private:
    MapEdit edit_;
    Apply apply_;
    bool made_ = true;
};
