#pragma once

// The fewest colours in the words the window and the command line give them: the count or its
// bounds, and why each holds.

#include "fewest_colours.h"

#include <string>
#include <vector>

// "Наименьшее число цветов: 4" once proven, "Наименьшее число цветов: от 8 до 10…" before.
std::string FewestColoursCaption(const FewestColours& result);

// Once proven, why fewer colours cannot do: "меньше 4 цветов нельзя: области 11, 12, 18 и 19
// граничат друг с другом", or "... : перебор показал, что 3 цветов мало" (with "даже для
// областей 13, 14 и 20" when critical regions were found). Before that, where each bound comes
// from: "не меньше 8 цветов: ..." and "не больше 10 цветов: найдена раскраска в 10 цветов". Lower
// case, no full stop.
std::vector<std::string> FewestColoursReasons(const FewestColours& result);

// "1 цвет", "3 цвета", "5 цветов", "21 цвет": a count of colours, as after "в" in "раскраска в".
std::string ColoursCounted(int count);
// "1 цвета", "3 цветов", "21 цвета": as after "меньше", "больше" and before "мало".
std::string ColoursOf(int count);
