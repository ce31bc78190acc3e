#pragma once

#include <QString>

// What the progress area says while the final result is found directly, with the time it has
// taken so far: "Ищу итог… 12 с", "Ищу итог… 2 мин 5 с", "Ищу итог… 1 ч 3 мин".
QString FinishingText(double seconds);
