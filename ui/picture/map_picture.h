#pragma once

#include "map_scene.h"

#include <QPixmap>
#include <QWidget>

class QMenu;
class StringGrid;

// The coloured map drawn over the empty part of the result grid, below its colour row and above
// its scroll bar, following the grid as it is resized; the grid's own cells stay uncovered. The
// map is laid out when the model changes, never while colours change, so nothing jumps. The
// wheel zooms at the mouse, a drag moves the zoomed picture, a double click fits it again (also
// the keys +, - and 0, and the arrows); a tooltip names the region under the mouse and its
// colour; the context menu saves the picture as PNG or SVG, and switches to a colouring with the
// fewest colours and back when it has one.
class MapPicture : public QWidget {
    Q_OBJECT

public:
    explicit MapPicture(QWidget* parent = nullptr);

    // Lies over the grid's empty part from now on.
    void Cover(StringGrid* results);
    // The model's matrix, at a refresh or when a map is loaded: regions 1 to its size less one.
    void ShowMap(const std::vector<std::vector<int>>& adjacency);
    // The colours of a report, [1..] with entry 0 unused, written over those given before, as the
    // result row keeps them: a region beyond the report keeps the colour it had. They show even
    // where the fewest colours did.
    void ShowColours(const std::vector<int>& colours);
    // No region coloured, as after a map is opened.
    void ClearColours();
    // A colouring with the fewest colours, [1..], and the regions of its proof, which the context
    // menu offers to show instead of the colours of the reports, each region marked with a ring.
    void ShowFewestColours(const std::vector<int>& colours, const std::vector<int>& marked);
    // None to offer any more, as when the map changes: the reports' colours show again.
    void ClearFewestColours();
    bool ShowsFewestColours() const { return showFewest_; }

    const MapScene& Scene() const { return scene_; }
    // Where the discs are drawn now, in the picture's own coordinates.
    MapScene::Placement Placement() const;
    double Zoom() const { return zoom_; }

    // Paints the picture into a painter of the given size: as shown, or the whole map fitted.
    void Render(QPainter& painter, QSize size, bool asShown) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PlaceOverGrid();
    // Zoomed by the factor about the point, kept within its limits.
    void ZoomAt(double factor, QPointF at);
    void MoveBy(QPointF by);
    void Fit();
    // The region whose disc holds the point, or 0.
    int RegionAt(QPointF at) const;
    void Save(const QString& format);
    // The picture's look changed: painted anew at the next paint.
    void Invalidate();
    // The scene's regions take the colours given, or the fewest colours while those show.
    void Recolour();
    // The discs and the rings round them painted anew at the next paint, over the same lines.
    void RepaintDiscs();
    void AddFewestColoursAction(QMenu& menu);
    // Thick rings around the regions of the fewest colours' proof, while they show.
    void PaintMarks(QPainter& painter, const MapScene::Placement& placement) const;

    StringGrid* results_ = nullptr;
    // Every colour given so far, [1..]; 0 for none.
    std::vector<int> given_;
    // The fewest colours offered, [1..] (empty when none), the regions their proof names, and
    // whether they show.
    std::vector<int> fewest_;
    std::vector<int> marked_;
    bool showFewest_ = false;
    MapScene scene_;
    double zoom_ = 1;
    QPointF pan_;
    double wheelSteps_ = 0;
    bool dragging_ = false;
    QPointF dragFrom_;
    QString lastSaved_;
    // The lines as painted for the current size and view; the whole picture over them.
    QPixmap lines_;
    QPixmap painted_;
    bool linesValid_ = false;
    bool paintedValid_ = false;
};
