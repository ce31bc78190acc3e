/*
 * Puts a fewest-colours result into Russian words. The caption and reason lines are chosen by
 * whether the result is proven and by which proof backs the lower bound, while two helpers pick
 * the noun form a count needs.
 */
#include "fewest_colours_text.h"

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

// "11 и 12", "11, 12, 18 и 19".
std::string Listed(const std::vector<int>& regions) {
    std::string text;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (i > 0) {
            // Each item after the first is preceded by a comma, except the last, which is joined
            // by the conjunction.
            text += i + 1 == regions.size() ? " и " : ", ";
        }
        text += Number(regions[i]);
    }
    return text;
}

std::string LowerBoundReason(const FewestColours& result) {
    if (result.Proof == LowerBoundProof::Refutation) {
        const std::string refuted =
            "перебор показал, что " + ColoursOf(result.LowerBound - 1) + " мало";
        return result.Critical.empty() ? refuted
                                       : refuted + " даже для областей " + Listed(result.Critical);
    }
    // A clique of fewer than two regions shows only that one colour is needed, so no regions are
    // listed.
    if (result.Clique.size() < 2) {
        return "на карте есть область";
    }
    return "области " + Listed(result.Clique) + " граничат друг с другом";
}

} // namespace

std::string FewestColoursCaption(const FewestColours& result) {
    const std::string text = "Наименьшее число цветов: ";
    return result.Proven() ? text + Number(result.ColourCount)
                           : text + "от " + Number(result.LowerBound) + " до " +
                                 Number(result.ColourCount) + "…";
}

std::vector<std::string> FewestColoursReasons(const FewestColours& result) {
    if (result.Proven()) {
        // Only a map with no borders, or no regions, is proven at one colour or fewer.
        if (result.ColourCount <= 1) {
            return {"хватает одного цвета: ни одна область не граничит с другой"};
        }
        return {"меньше " + ColoursOf(result.ColourCount) + " нельзя: " + LowerBoundReason(result)};
    }
    return {"не меньше " + ColoursOf(result.LowerBound) + ": " + LowerBoundReason(result),
            "не больше " + ColoursOf(result.ColourCount) + ": найдена раскраска в " +
                ColoursCounted(result.ColourCount)};
}

std::string ColoursCounted(int count) {
    const int last = count % 10;
    // Endings 11 to 14 take the plural form whatever their last digit: 12 gives "цветов", 22 gives
    // "цвета" and 21 gives "цвет".
    const bool teens = count % 100 >= 11 && count % 100 <= 14;
    const char* word = teens                    ? "цветов"
                       : last == 1              ? "цвет"
                       : last >= 2 && last <= 4 ? "цвета"
                                                : "цветов";
    return Number(count) + " " + word;
}

std::string ColoursOf(int count) {
    // The singular ending goes to 1, 21, 31 and so on, but not to 11 or 111.
    const bool single = count % 10 == 1 && count % 100 != 11;
    return Number(count) + (single ? " цвета" : " цветов");
}
