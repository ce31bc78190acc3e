/*
 * Checks the Russian text made from a FewestColours result: counted noun forms, the caption and
 * the list of reasons. Result fills in only the bounds, the proof kind and the clique, leaving
 * every other field at its default, so Critical is empty unless a test sets it. Once the bounds
 * meet, the expected reasons are a single line. While the bounds differ, they are two lines, lower
 * bound first and then upper.
 */
#include "core/search/fewest_colours_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

FewestColours Result(int lower, int upper, LowerBoundProof proof, std::vector<int> clique) {
    FewestColours result;
    result.LowerBound = lower;
    result.ColourCount = upper;
    result.Proof = proof;
    result.Clique = std::move(clique);
    return result;
}

// Counted is the form after a number and Of the genitive, and both follow Russian agreement by the
// last digits. 1, 21 and 101 take the singular; 2, 4 and 22 take a second form; and 5, 10, 25, 100
// and the teens 11, 12, 14 and 111 take the plural.
TEST(FewestColoursText, CountsColoursWithTheirRussianForms) {
    const struct {
        int Count;
        const char* Counted;
        const char* Of;
    } forms[] = {
        {1, "1 цвет", "1 цвета"},       {2, "2 цвета", "2 цветов"},
        {4, "4 цвета", "4 цветов"},     {5, "5 цветов", "5 цветов"},
        {10, "10 цветов", "10 цветов"}, {11, "11 цветов", "11 цветов"},
        {12, "12 цветов", "12 цветов"}, {14, "14 цветов", "14 цветов"},
        {21, "21 цвет", "21 цвета"},    {22, "22 цвета", "22 цветов"},
        {25, "25 цветов", "25 цветов"}, {100, "100 цветов", "100 цветов"},
        {101, "101 цвет", "101 цвета"}, {111, "111 цветов", "111 цветов"},
    };
    for (const auto& form : forms) {
        EXPECT_EQ(ColoursCounted(form.Count), form.Counted);
        EXPECT_EQ(ColoursOf(form.Count), form.Of);
    }
}

TEST(FewestColoursText, CaptionsTheCountOrItsBounds) {
    const FewestColours proven = Result(4, 4, LowerBoundProof::Refutation, {1, 2, 3});
    EXPECT_EQ(FewestColoursCaption(proven), "Наименьшее число цветов: 4");
    const FewestColours open = Result(8, 10, LowerBoundProof::Refutation, {1, 2});
    // While the bounds differ, the caption gives the range and ends with an ellipsis, U+2026.
    EXPECT_EQ(FewestColoursCaption(open), "Наименьшее число цветов: от 8 до 10\u2026");
}

TEST(FewestColoursText, GivesTheProofOnceProven) {
    EXPECT_EQ(FewestColoursReasons(Result(4, 4, LowerBoundProof::Clique, {11, 12, 18, 19})),
              std::vector<std::string>{
                  "меньше 4 цветов нельзя: области 11, 12, 18 и 19 граничат друг с другом"});
    EXPECT_EQ(
        FewestColoursReasons(Result(2, 2, LowerBoundProof::Clique, {3, 7})),
        std::vector<std::string>{"меньше 2 цветов нельзя: области 3 и 7 граничат друг с другом"});
    // A refutation proof names one colour less than the bound: a bound of 9 says 8 colours are too
    // few, and 22 gives 21 with its singular genitive form.
    EXPECT_EQ(
        FewestColoursReasons(Result(9, 9, LowerBoundProof::Refutation, {1, 2, 3})),
        std::vector<std::string>{"меньше 9 цветов нельзя: перебор показал, что 8 цветов мало"});
    EXPECT_EQ(
        FewestColoursReasons(Result(22, 22, LowerBoundProof::Refutation, {1, 2})),
        std::vector<std::string>{"меньше 22 цветов нельзя: перебор показал, что 21 цвета мало"});
    // Critical regions extend the refutation sentence with the regions it already fails for.
    FewestColours critical = Result(4, 4, LowerBoundProof::Refutation, {1, 2, 3});
    critical.Critical = {13, 14, 19, 20};
    EXPECT_EQ(FewestColoursReasons(critical),
              std::vector<std::string>{"меньше 4 цветов нельзя: перебор показал, что 3 цветов мало "
                                       "даже для областей 13, 14, 19 и 20"});
    // A bound of 1 has its own sentence instead of the clique one.
    EXPECT_EQ(
        FewestColoursReasons(Result(1, 1, LowerBoundProof::Clique, {5})),
        std::vector<std::string>{"хватает одного цвета: ни одна область не граничит с другой"});
}

TEST(FewestColoursText, GivesWhereEachBoundComesFromBefore) {
    EXPECT_EQ(FewestColoursReasons(Result(8, 10, LowerBoundProof::Refutation, {4, 9})),
              (std::vector<std::string>{"не меньше 8 цветов: перебор показал, что 7 цветов мало",
                                        "не больше 10 цветов: найдена раскраска в 10 цветов"}));
    EXPECT_EQ(
        FewestColoursReasons(Result(3, 4, LowerBoundProof::Clique, {1, 5, 6})),
        (std::vector<std::string>{"не меньше 3 цветов: области 1, 5 и 6 граничат друг с другом",
                                  "не больше 4 цветов: найдена раскраска в 4 цвета"}));
    // Each bound uses the form its own number takes: 21 the singular genitive and 23 the second
    // form.
    EXPECT_EQ(FewestColoursReasons(Result(21, 23, LowerBoundProof::Refutation, {1, 2})),
              (std::vector<std::string>{"не меньше 21 цвета: перебор показал, что 20 цветов мало",
                                        "не больше 23 цветов: найдена раскраска в 23 цвета"}));
}

} // namespace
