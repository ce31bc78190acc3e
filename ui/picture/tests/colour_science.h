#pragma once

#include <cstdint>

// How far apart colours look, for the palette's tests and its search: sRGB to CIELAB under D65,
// the CIEDE2000 difference (Sharma, Wu and Dalal 2005), WCAG's contrast ratio, and how colours
// look with a dichromacy (Machado, Oliveira and Fernandes 2009, severity 1).

struct LinearRgb {
    double R = 0;
    double G = 0;
    double B = 0;
};

struct Lab {
    double L = 0;
    double A = 0;
    double B = 0;
};

enum class Dichromacy { Protanopia, Deuteranopia, Tritanopia };

// 0xRRGGBB, each channel sRGB-encoded.
LinearRgb Linear(std::uint32_t rgb);
Lab LabOf(const LinearRgb& colour);
double Ciede2000(const Lab& x, const Lab& y);

// WCAG 2: relative luminance, and the contrast ratio of two luminances.
double RelativeLuminance(std::uint32_t rgb);
double ContrastRatio(double luminance, double otherLuminance);

// The colour as seen with the dichromacy, clipped to the display's range.
LinearRgb Simulated(const LinearRgb& colour, Dichromacy dichromacy);
