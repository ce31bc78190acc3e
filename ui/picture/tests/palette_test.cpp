// The palette measured: distances as seen and with dichromacies, contrast, marks.
#include "colour_science.h"

#include "ui/picture/palette.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// One row of the reference table: two CIELAB colours and the difference that CIEDE2000 must give
// between them, to four decimals.
struct SharmaPair {
    Lab X;
    Lab Y;
    double Difference;
};

// Sharma, Wu and Dalal (2005), table 1: the pairs that test a CIEDE2000 implementation, among
// them those whose hues straddle the jumps in the formula's mean hue and difference of hue.
constexpr std::array<SharmaPair, 34> Sharma{{
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
}};

// Index k here and in DichromacyNames refer to the same simulation, so the failure messages name
// the right one.
constexpr std::array<Dichromacy, 3> Dichromacies{Dichromacy::Protanopia, Dichromacy::Deuteranopia,
                                                 Dichromacy::Tritanopia};
constexpr std::array<const char*, 3> DichromacyNames{"protanopia", "deuteranopia", "tritanopia"};

std::uint32_t Rgb(int colour) {
    // Drops the alpha byte so the value takes the 0xRRGGBB form that Linear and RelativeLuminance
    // are given; the tests pass colour numbers from 1.
    return ColourNumberFill(colour).rgb() & 0xffffff;
}

void ExpectLab(std::uint32_t rgb, Lab expected) {
    const Lab lab = LabOf(Linear(rgb));
    // A tolerance of 0.01 matches coordinates given to two decimals; the colour, in hex, is
    // streamed into each failure message.
    EXPECT_NEAR(lab.L, expected.L, 0.01) << std::hex << rgb;
    EXPECT_NEAR(lab.A, expected.A, 0.01) << std::hex << rgb;
    EXPECT_NEAR(lab.B, expected.B, 0.01) << std::hex << rgb;
}

// The least CIEDE2000 among the first colours, as seen or with a dichromacy, and its pair.
struct Closest {
    // Starts high so that the first pair compared always replaces it; with fewer than two colours
    // no pair is seen, and A and B stay 0.
    double Difference = 1e9;
    int A = 0;
    int B = 0;
};

Closest ClosestAmong(int colours, const Dichromacy* dichromacy) {
    Closest closest;
    // Each unordered pair of colours 1 to colours is compared once, so 8 colours give 28 pairs and
    // 20 give 190. Only a strictly smaller difference replaces the best, so on a tie the earlier
    // pair is kept. A null dichromacy means the colours as seen.
    for (int a = 1; a <= colours; ++a) {
        for (int b = a + 1; b <= colours; ++b) {
            const auto look = [&](int c) {
                const LinearRgb linear = Linear(Rgb(c));
                return LabOf(dichromacy ? Simulated(linear, *dichromacy) : linear);
            };
            if (const double d = Ciede2000(look(a), look(b)); d < closest.Difference) {
                closest = {d, a, b};
            }
        }
    }
    return closest;
}

TEST(ColourScience, Ciede2000GivesSharmaWuAndDalalsDifferences) {
    for (const SharmaPair& pair : Sharma) {
        // Checked in both orders, since the difference must not depend on order; 5e-5 is half a
        // unit in the table's fourth decimal.
        EXPECT_NEAR(Ciede2000(pair.X, pair.Y), pair.Difference, 5e-5)
            << pair.X.L << " " << pair.X.A << " " << pair.X.B << " / " << pair.Y.L << " "
            << pair.Y.A << " " << pair.Y.B;
        EXPECT_NEAR(Ciede2000(pair.Y, pair.X), pair.Difference, 5e-5);
    }
}

// The sRGB primaries' CIELAB coordinates under D65 as published, to two decimals.
TEST(ColourScience, LabOfSrgbPrimaries) {
    // White must land on L 100 with a and b at zero, and black at the origin; these fix both ends
    // of the lightness axis.
    ExpectLab(0xffffff, {100, 0, 0});
    ExpectLab(0x000000, {0, 0, 0});
    ExpectLab(0xff0000, {53.24, 80.09, 67.20});
    ExpectLab(0x00ff00, {87.73, -86.18, 83.18});
    ExpectLab(0x0000ff, {32.30, 79.19, -107.86});
}

TEST(ColourScience, WcagContrast) {
    // 21 is the largest ratio the WCAG formula (L1 + 0.05) / (L2 + 0.05) can give: 1.05 / 0.05.
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(0x000000), RelativeLuminance(0xffffff)), 21, 1e-9);
    // #767676 is the lightest grey that passes 4.5:1 on white.
    EXPECT_GE(ContrastRatio(RelativeLuminance(0x767676), RelativeLuminance(0xffffff)), 4.5);
    // 0x777777 is one step lighter than 0x767676 and fails, so the 4.5:1 threshold is pinned from
    // both sides.
    EXPECT_LT(ContrastRatio(RelativeLuminance(0x777777), RelativeLuminance(0xffffff)), 4.5);
}

// A dichromat sees greys as they are, and red and green far nearer than others do.
TEST(ColourScience, DichromaciesKeepGreysAndCloseRedOnGreen) {
    // Each simulation must leave a neutral grey where it is, to within 0.01, at black, mid grey
    // and white.
    for (const Dichromacy d : Dichromacies) {
        for (const std::uint32_t grey : {0x000000u, 0x808080u, 0xffffffu}) {
            const Lab seen = LabOf(Linear(grey));
            EXPECT_LT(Ciede2000(seen, LabOf(Simulated(Linear(grey), d))), 0.01);
        }
    }
    // A null dichromacy gives the pair as seen, so the same lambda supplies both sides of the
    // comparison.
    const auto apart = [](const Dichromacy* d) {
        const auto look = [&](std::uint32_t rgb) {
            return LabOf(d ? Simulated(Linear(rgb), *d) : Linear(rgb));
        };
        return Ciede2000(look(0xcc3333), look(0x339933));
    };
    // Only these two dichromacies must bring the pair to under half of its distance as seen;
    // tritanopia is not checked here.
    for (const Dichromacy d : {Dichromacy::Protanopia, Dichromacy::Deuteranopia}) {
        EXPECT_LT(apart(&d), apart(nullptr) / 2);
    }
}

TEST(Palette, FirstTwentyApartAsSeen) {
    const Closest closest = ClosestAmong(PaletteSize, nullptr);
    std::printf("least CIEDE2000 among the first %d: %.2f, colours %d and %d\n", PaletteSize,
                closest.Difference, closest.A, closest.B);
    // Printed as well as checked, so the log shows the margin above 12 and which pair sets it; 12
    // and the 10 below are the SeenTarget and DichromatTarget that palette_search scores against.
    EXPECT_GE(closest.Difference, 12);
}

TEST(Palette, FirstEightApartWithEachDichromacy) {
    for (std::size_t k = 0; k < Dichromacies.size(); ++k) {
        // Only colours 1 to 8 must stay apart for dichromats; the rest are checked as seen only.
        const Closest closest = ClosestAmong(8, &Dichromacies[k]);
        std::printf("least CIEDE2000 among the first 8 with %s: %.2f, colours %d and %d\n",
                    DichromacyNames[k], closest.Difference, closest.A, closest.B);
        EXPECT_GE(closest.Difference, 10) << DichromacyNames[k];
    }
}

// Black numbers on them: WCAG's enhanced contrast, 7:1, and well clear of white, which a cell
// without a colour is.
TEST(Palette, LightForBlackNumbersYetUnlikeWhite) {
    double least = 1e9;
    for (int c = 1; c <= PaletteSize; ++c) {
        // RelativeLuminance(0) is black's, so this is the ratio of black numbers on the fill.
        const double contrast = ContrastRatio(RelativeLuminance(Rgb(c)), RelativeLuminance(0));
        least = std::min(least, contrast);
        EXPECT_GE(contrast, 7) << "colour " << c;
        // A distance of 20 from white is stricter than palette_search's default distance from
        // white, which is SeenTarget, 12.
        EXPECT_GE(Ciede2000(LabOf(Linear(Rgb(c))), LabOf(Linear(0xffffff))), 20) << "colour " << c;
    }
    std::printf("least contrast of black on the first %d: %.2f:1\n", PaletteSize, least);
}

TEST(Palette, ColoursComeRoundWithTheirRoundAsAMark) {
    // Numbers 1 to 100 span five rounds of 20, so marks 0 to 4 are all reached.
    for (int c = 1; c <= 100; ++c) {
        const ColourPaint paint = PaintOfColour(c);
        // Maps c back into 1 to PaletteSize: with 20, colour 47 gives 46 % 20 + 1 = 7, and its
        // mark is 46 / 20 = 2.
        const ColourPaint first = PaintOfColour((c - 1) % PaletteSize + 1);
        EXPECT_EQ(paint.Fill, first.Fill) << "colour " << c;
        EXPECT_EQ(paint.Mark, (c - 1) / PaletteSize) << "colour " << c;
        // ColourNumberFill must agree with PaintOfColour's fill for every number.
        EXPECT_EQ(ColourNumberFill(c), paint.Fill) << "colour " << c;
    }
    // The round boundaries are pinned by hand: 20 ends the first round, 21 opens the second, 40
    // closes it, and 41 opens the third.
    EXPECT_EQ(PaintOfColour(21).Fill, PaintOfColour(1).Fill);
    EXPECT_EQ(PaintOfColour(21).Mark, 1);
    EXPECT_EQ(PaintOfColour(40).Mark, 1);
    EXPECT_EQ(PaintOfColour(41).Mark, 2);
    EXPECT_EQ(PaintOfColour(20).Mark, 0);
    for (const int none : {0, -1}) {
        // Zero and negative numbers mean no colour: an invalid QColor and no mark.
        EXPECT_FALSE(PaintOfColour(none).Fill.isValid());
        EXPECT_EQ(PaintOfColour(none).Mark, 0);
    }
}

} // namespace
