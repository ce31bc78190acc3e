#pragma once

// What the monkey sees of the window's undo stack: the map as it was after each of its steps, so
// that every undo and redo can be checked to bring that map back.

#include <QObject>
#include <QString>
#include <string>
#include <tuple>
#include <vector>

class QUndoCommand;
class TForm1;

class UndoWatch : public QObject {
public:
    explicit UndoWatch(const TForm1& window);

    // The first undo or redo that brought back another map than the one after its step; empty
    // while none has.
    const std::string& Problem() const { return problem_; }

private:
    struct MapState {
        int Count = 0;
        // The cells with a text, in order: the corner and the data cells.
        std::vector<std::tuple<int, int, QString>> Marks;

        bool operator==(const MapState&) const = default;
    };

    MapState Now();
    void Moved(int index);

    const TForm1& window_;
    // The grid is written only within the count, so the largest count seen bounds the cells read.
    int side_;
    // The steps as seen, and the map after each: states_[i] with i steps done.
    std::vector<const QUndoCommand*> commands_;
    std::vector<MapState> states_;
    std::string problem_;
};
