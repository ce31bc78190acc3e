#include "ui/window/finishing_text.h"

#include <gtest/gtest.h>

namespace {

// Whole seconds to the minute, minutes and seconds to the hour, then hours and minutes; the time
// counts up, so a part second is not yet a second.
TEST(FinishingText, SaysHowLongTheSearchForTheResultHasTaken) {
    const struct {
        double Seconds;
        const char* Text;
    } cases[] = {
        {0, "Ищу итог… 0 с"},
        {0.99, "Ищу итог… 0 с"},
        {12.5, "Ищу итог… 12 с"},
        {59.9, "Ищу итог… 59 с"},
        {60, "Ищу итог… 1 мин 0 с"},
        {125, "Ищу итог… 2 мин 5 с"},
        {3599.9, "Ищу итог… 59 мин 59 с"},
        {3600, "Ищу итог… 1 ч 0 мин"},
        {3 * 3600 + 59 * 60 + 59, "Ищу итог… 3 ч 59 мин"},
        {-1, "Ищу итог… 0 с"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FinishingText(c.Seconds).toStdString(), c.Text) << c.Seconds;
    }
}

} // namespace
