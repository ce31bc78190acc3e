#pragma once

#include "map_scene.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CountryWorker;
class PictureWindow;
class QAction;
class QMenu;
class StringGrid;

// The coloured map drawn over the empty part of the result grid, below its colour row and above
// its scroll bar, following the grid as it is resized; the grid's own cells stay uncovered. The
// map is laid out when the model changes, never while colours change, so nothing jumps; its
// countries are worked out on a thread of their own, and until they come discs and lines show.
// The wheel zooms at the mouse, a drag moves the zoomed picture, a double click fits it again
// (also the keys +, - and 0, and the arrows); a tooltip names the region under the mouse and its
// colour; the context menu saves the picture as PNG or SVG, switches between countries and discs
// for the session, opens the picture in a window of its own (also Ctrl+Enter), which shows the
// same map with a zoom of its own and follows every change, and switches to a colouring with the
// fewest colours and back when it has one.
class MapPicture : public QWidget {
    Q_OBJECT

public:
    explicit MapPicture(QWidget* parent = nullptr);
    // A view of the map that shown shows, in a window of its own.
    MapPicture(MapPicture& shown, QWidget* parent);
    ~MapPicture() override;

    // Lies over the grid's empty part from now on; Ctrl+Enter in its window opens the picture's
    // own window.
    void Cover(StringGrid* results);
    // The model's matrix, at a refresh or when a map is loaded: regions 1 to its size less one.
    void ShowMap(const std::vector<std::vector<int>>& adjacency);
    // The colours of a report, [1..] with entry 0 unused, written over those given before, as the
    // result row keeps them: a region beyond the report keeps the colour it had. They belong to
    // the map shown now; once another map is shown they are stale until new colours come.
    void ShowColours(const std::vector<int>& colours);
    // No region coloured, as after a map is opened.
    void ClearColours();
    // A colouring with the fewest colours, [1..], and the regions of its proof, which the context
    // menu offers to show instead of the colours of the reports, each region ringed. A run's
    // colours show again as they come.
    void ShowFewestColours(const std::vector<int>& colours, const std::vector<int>& marked);
    // None to offer any more, as when the map changes: the reports' colours show again.
    void ClearFewestColours();
    bool ShowsFewestColours() const { return Source().showFewest_; }
    // The file the map was opened from or saved to, whose name and folder a saved picture takes;
    // empty for none.
    void SetMapFile(const QString& path);

    const MapScene& Scene() const;
    // Where the regions are drawn now, in the picture's own coordinates.
    MapScene::Placement Placement() const;
    double Zoom() const { return zoom_; }
    // Whether the countries of the map shown are still being worked out.
    bool CountriesPending() const;
    // The picture in its own window while that is open.
    MapPicture* WindowPicture() const;
    // Opens the picture's own window, or brings it forward, at the zoom and middle shown here.
    void OpenWindow();

    // Paints the picture into a painter of the given size: as shown, or the whole map fitted.
    void Render(QPainter& painter, QSize size, bool asShown) const;

    // What changed in the map shown: its colours, how its lines look, or where it is all drawn.
    enum class Change { Colours, Look, Layout };

signals:
    void SceneChanged(MapPicture::Change change);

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
    void SetUp();
    // The picture that holds the map: this one, or the one this is a view of.
    MapPicture& Source() { return source_ != nullptr ? *source_ : *this; }
    const MapPicture& Source() const { return source_ != nullptr ? *source_ : *this; }
    // Every action of the context menu, in one place.
    void FillContextMenu(QMenu& menu);
    void PlaceOverGrid();
    // Zoomed by the factor about the point, kept within its limits.
    void ZoomAt(double factor, QPointF at);
    void MoveBy(QPointF by);
    void Fit();
    // Zoomed as the other picture is, its middle at this one's middle.
    void ShowViewOf(const MapPicture& other);
    void Save(const QString& format);
    // The picture's look changed: painted anew at the next paint.
    void Invalidate();
    // The scene changed: this view and every other follow.
    void Changed(Change change);
    void OnSceneChanged(Change change);
    // The scene's regions take the colours given, stale or not, or the fewest colours while those
    // show.
    void Recolour();
    void ShowFewest(bool shown);
    void CountriesDrawn(int request);
    void DrawCountries(bool countries);

    // Set for a view of another picture's map, which holds all but the view.
    MapPicture* source_ = nullptr;
    StringGrid* results_ = nullptr;
    // Every colour given so far, [1..]; 0 for none; and the map they were given for.
    std::vector<int> given_;
    int colouredRegions_ = 0;
    std::vector<MapScene::SceneLine> colouredLines_;
    // The fewest colours offered, [1..] (empty when none), the regions their proof names, and
    // whether they show.
    std::vector<int> fewest_;
    std::vector<int> marked_;
    bool showFewest_ = false;
    MapScene scene_;
    CountryWorker* worker_ = nullptr;
    // Since the countries of the map shown were asked for.
    QElapsedTimer asked_;
    QString mapFile_;
    QString lastSaved_;
    QAction* openWindow_ = nullptr;
    QPointer<PictureWindow> window_;

    double zoom_ = 1;
    QPointF pan_;
    double wheelSteps_ = 0;
    bool dragging_ = false;
    QPointF dragFrom_;
    // Where everything goes, and what stays while colours change, under them and over them, as
    // painted for the current size and view; the whole picture with them.
    MapScene::Placement placed_;
    QPixmap under_;
    QPixmap over_;
    QPoint overAt_;
    QPixmap painted_;
    bool layersValid_ = false;
    bool paintedValid_ = false;
};
