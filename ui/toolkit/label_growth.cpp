#include "label_growth.h"

#include <QLabel>
#include <QList>

void GrowLabelsToText(QWidget& form) {
    for (QLabel* label : form.findChildren<QLabel*>()) {
        QWidget* parent = label->parentWidget();
        const QSize needed = label->sizeHint().expandedTo(label->size());
        if (needed == label->size() || parent == nullptr || parent->layout() != nullptr) {
            continue;
        }
        const QRect designed = label->geometry();
        label->resize(needed);
        // The row keeps its spacing: all of it moves once the label reaches any of it.
        QList<QWidget*> row;
        bool covered = false;
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect place = sibling->geometry();
            if (sibling != label && place.left() > designed.right() &&
                place.top() <= designed.bottom() && designed.top() <= place.bottom()) {
                row.append(sibling);
                covered = covered || place.left() <= label->geometry().right();
            }
        }
        for (QWidget* sibling : covered ? row : QList<QWidget*>()) {
            sibling->move(sibling->x() + needed.width() - designed.width(), sibling->y());
        }
    }
}
