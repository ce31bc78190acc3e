#pragma once

// A change the user made to the map in the window, as the undo stack keeps it: marks of the
// adjacency grid, the count, and for an opened map the file the title names.

#include <QString>
#include <string>
#include <vector>

class StringGrid;

struct CellChange {
    int Col;
    int Row;
    QString Before;
    QString After;
};

struct MapEdit {
    // Each cell once.
    std::vector<CellChange> Cells;
    // Equal unless the count changed.
    int CountBefore = 0;
    int CountAfter = 0;
    // The grid was clicked during the change, which disables Ok until the tables are refreshed;
    // undone or redone, the change does so again. An opened map is taken as clicked: undone or
    // redone, it leaves a grid the model no longer matches.
    bool Clicked = false;
    // A map opened: the files the title named before and after it, empty for none.
    bool Opened = false;
    std::string FileBefore;
    std::string FileAfter;
};

// Notes a write of the cell: the text it had before the change and the one it has now. A cell
// written back to that first text leaves it again.
void NoteWrite(MapEdit& edit, int col, int row, const QString& before, const QString& after);

// Whether undoing the change would alter anything.
bool Alters(const MapEdit& edit);

// The texts of every cell a map writes in the adjacency grid: the data cells of the most regions
// a map has, and the corner, which a drag before any cell was selected marks.
using GridMarks = std::vector<QString>;
GridMarks MarksOf(const StringGrid& grid);
// The cells whose texts differ from one set of marks to the other.
std::vector<CellChange> MarkChanges(const GridMarks& before, const GridMarks& after);
