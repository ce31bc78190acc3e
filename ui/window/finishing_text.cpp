#include "finishing_text.h"

#include <algorithm>

QString FinishingText(double seconds) {
    const long whole = static_cast<long>(std::max(seconds, 0.0));
    const long minutes = whole / 60;
    QString time;
    if (minutes == 0) {
        time = QString("%1 с").arg(whole);
    } else if (minutes < 60) {
        time = QString("%1 мин %2 с").arg(minutes).arg(whole % 60);
    } else {
        time = QString("%1 ч %2 мин").arg(minutes / 60).arg(minutes % 60);
    }
    return "Ищу итог… " + time;
}
