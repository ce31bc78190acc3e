// sRGB to CIELAB, CIEDE2000, WCAG contrast and dichromacy simulation, for tests and tools.
#include "colour_science.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Undoes the sRGB encoding of one 0..255 channel, with the sRGB or the WCAG threshold. Channel 10
// gives 10/255 = 0.0392, which is under both thresholds, so the result is 0.0392 / 12.92 =
// 0.00304. Channel 255 gives 1.
double Decoded(int channel, double threshold) {
    const double c = channel / 255.0;
    return c <= threshold ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The hue angle in [0, 360), 0 for a neutral.
double Hue(double a, double b) {
    if (a == 0 && b == 0) {
        return 0;
    }
    // atan2 returns (-180, 180] degrees, so negative angles are moved up by 360: a = 0, b = -1
    // gives -90 and then 270.
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

// Computes x^6 times x, for the C^7 / (C^7 + 25^7) ratios below.
double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

LinearRgb Linear(std::uint32_t rgb) {
    constexpr double Threshold = 0.04045;
    // Bits 16-23, 8-15 and 0-7 are taken as red, green and blue. The top byte is ignored, so a
    // QRgb with its alpha can be passed.
    return {Decoded((rgb >> 16) & 0xff, Threshold), Decoded((rgb >> 8) & 0xff, Threshold),
            Decoded(rgb & 0xff, Threshold)};
}

Lab LabOf(const LinearRgb& c) {
    // sRGB primaries to XYZ, relative to the D65 white.
    const double x = (0.4124564 * c.R + 0.3575761 * c.G + 0.1804375 * c.B) / 0.95047;
    const double y = 0.2126729 * c.R + 0.7151522 * c.G + 0.0721750 * c.B;
    const double z = (0.0193339 * c.R + 0.1191920 * c.G + 0.9503041 * c.B) / 1.08883;
    const auto f = [](double t) {
        constexpr double Delta = 6.0 / 29;
        // The cube root above (6/29)^3 and a straight line below it. Black gives f = 4/29, so L =
        // 116 * 4/29 - 16 = 0.
        return t > Delta * Delta * Delta ? std::cbrt(t) : t / (3 * Delta * Delta) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& x, const Lab& y) {
    const double meanC = (std::hypot(x.A, x.B) + std::hypot(y.A, y.B)) / 2;
    // g stretches the a axis for near-grey colours. At a mean chroma of 25 the ratio is 0.5 and g
    // = 0.5 * (1 - 0.707) = 0.146; for vivid colours g tends to 0.
    const double g = 0.5 * (1 - std::sqrt(Pow7(meanC) / (Pow7(meanC) + Pow7(25))));
    const double a1 = (1 + g) * x.A;
    const double a2 = (1 + g) * y.A;
    const double c1 = std::hypot(a1, x.B);
    const double c2 = std::hypot(a2, y.B);
    const double h1 = Hue(a1, x.B);
    const double h2 = Hue(a2, y.B);

    const double dL = y.L - x.L;
    const double dC = c2 - c1;
    double dh = 0;
    // When either chroma is 0 the hue is undefined and the hue difference stays 0. Otherwise it is
    // wrapped into [-180, 180]: from 350 to 10 is -340, which becomes 20.
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

    const double meanL = (x.L + y.L) / 2;
    const double meanCp = (c1 + c2) / 2;
    double meanH = h1 + h2;
    // The mean hue takes the shorter way round the circle. For 350 and 10, the difference is 340
    // and the sum is 360, so the mean is 0, not 180. When a chroma is 0, the mean is left as the
    // plain sum.
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180) {
            meanH = (h1 + h2) / 2;
        } else if (h1 + h2 < 360) {
            meanH = (h1 + h2 + 360) / 2;
        } else {
            meanH = (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) +
                     0.24 * std::cos(Radians(2 * meanH)) + 0.32 * std::cos(Radians(3 * meanH + 6)) -
                     0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rC = 2 * std::sqrt(Pow7(meanCp) / (Pow7(meanCp) + Pow7(25)));
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * meanCp;
    const double sH = 1 + 0.015 * meanCp * t;
    // This rotation term is largest where the mean hue is near 275, and it couples the chroma and
    // hue differences.
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double RelativeLuminance(std::uint32_t rgb) {
    // WCAG 2 writes its threshold as 0.03928.
    constexpr double Threshold = 0.03928;
    return 0.2126 * Decoded((rgb >> 16) & 0xff, Threshold) +
           0.7152 * Decoded((rgb >> 8) & 0xff, Threshold) + 0.0722 * Decoded(rgb & 0xff, Threshold);
}

// The order of the arguments does not matter. Black on white gives (1 + 0.05) / (0 + 0.05) = 21. A
// 9:1 ratio against black needs a luminance of at least 9 * 0.05 - 0.05 = 0.4.
double ContrastRatio(double luminance, double otherLuminance) {
    return (std::max(luminance, otherLuminance) + 0.05) /
           (std::min(luminance, otherLuminance) + 0.05);
}

LinearRgb Simulated(const LinearRgb& c, Dichromacy dichromacy) {
    static constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                                        {0.114503, 0.786281, 0.099216},
                                        {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                                          {0.280085, 0.672501, 0.047413},
                                          {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix Tritanopia{{{1.255528, -0.076749, -0.178779},
                                        {-0.078411, 0.930809, 0.147602},
                                        {0.004733, 0.691367, 0.303900}}};
    // Any value other than protanopia or deuteranopia uses the tritanopia matrix.
    const Matrix& m = dichromacy == Dichromacy::Protanopia     ? Protanopia
                      : dichromacy == Dichromacy::Deuteranopia ? Deuteranopia
                                                               : Tritanopia;
    const auto row = [&](int i) {
        // Each row of the matrix is applied to the linear RGB and clamped to [0, 1].
        return std::clamp(m[i][0] * c.R + m[i][1] * c.G + m[i][2] * c.B, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}
