#include "screen_fit.h"

#include "ui/window/unit1.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// The frame the window is designed with (913 by 749 around a client area of 905 by 722): until the
// window is shown, the window manager's own frame is unknown.
constexpr QMargins DesignedFrame(4, 23, 4, 4);

QScreen* ScreenFor(const QWidget& form) {
    QScreen* screen = QGuiApplication::screenAt(form.geometry().center());
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Where a window of this extent starts so that it lies within [first, first + room), as near to
// where it is as it can.
int Within(int start, int extent, int first, int room) {
    return std::max(first, std::min(start, first + room - extent));
}

} // namespace

void FitToScreen(TForm1& form) {
    const QScreen* screen = ScreenFor(form);
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize frame(DesignedFrame.left() + DesignedFrame.right(),
                      DesignedFrame.top() + DesignedFrame.bottom());
    if (available.contains(QRect(form.pos(), form.size() + frame))) {
        return;
    }
    const QSize room = available.size() - frame;
    const int excess = form.minimumSizeHint().height() - room.height();
    if (excess > 0) {
        QWidget* grid = form.GroupBox2;
        const int least = std::min(grid->minimumSizeHint().height(), grid->maximumHeight());
        grid->setMaximumHeight(std::max(0, least - excess));
    }
    const QSize size = form.size().boundedTo(room).expandedTo(form.minimumSizeHint());
    form.resize(size);
    form.move(Within(form.x(), size.width() + frame.width(), available.x(), available.width()),
              Within(form.y(), size.height() + frame.height(), available.y(), available.height()));
}
