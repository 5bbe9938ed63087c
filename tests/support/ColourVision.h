/*
 * Turns sRGB colours into numbers that a test can compare. A QColor goes through toLinear to
 * linear light, through simulate if a deficiency is wanted, then through toLab, and two Lab values
 * go to ciede2000 for their difference. contrastRatio starts from QColor directly and involves no
 * simulation. The order matters, since both the simulation matrices and the Lab conversion expect
 * linear light, not the encoded channels. The functions keep no state between calls.
 */
#pragma once

// Colour measurement for the tests of what players can tell apart: sRGB to linear light and
// CIELAB, the CIEDE2000 colour difference, colour-vision deficiency simulated with the full-
// severity matrices of Machado, Oliveira and Fernandes (2009), and WCAG 2.1 contrast ratios.

#include <QColor>

#include <array>
#include <cmath>
#include <numbers>

namespace orbolith::testing {

struct LinearRgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// Undoes the sRGB transfer curve for one channel in 0 to 1: a straight line near black, a power
// curve above it. A channel of 0.5 takes the power branch and gives about 0.214.
inline double toLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

inline LinearRgb toLinear(const QColor& colour) {
    return {toLinear(colour.redF()), toLinear(colour.greenF()), toLinear(colour.blueF())};
}

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
// Holds every enumerator, for loops over all of them. A new one must be added here, in visionName
// and in simulate, where it would otherwise pass for tritanopia.
inline constexpr std::array<Vision, 4> Visions = {Vision::Normal, Vision::Protanopia,
                                                  Vision::Deuteranopia, Vision::Tritanopia};

inline const char* visionName(Vision vision) {
    switch (vision) {
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    case Vision::Normal:
        break;
    }
    return "normal vision";
}

// The colour as seen with the deficiency, in linear light, clamped to what a screen shows.
inline LinearRgb simulate(const LinearRgb& c, Vision vision) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    // Each row of the three matrices sums to 1 within rounding, so white, black and greys come out
    // unchanged.
    static constexpr Matrix Protan = {{{0.152286, 1.052583, -0.204868},
                                       {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix Deutan = {{{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix Tritan = {{{1.255528, -0.076749, -0.178779},
                                       {-0.078411, 0.930809, 0.147602},
                                       {0.004733, 0.691367, 0.303900}}};
    if (vision == Vision::Normal) {
        return c;
    }
    const Matrix& m = vision == Vision::Protanopia     ? Protan
                      : vision == Vision::Deuteranopia ? Deutan
                                                       : Tritan;
    const auto row = [&](int i) {
        const auto& r = m[static_cast<std::size_t>(i)];
        // Saturated colours can leave the screen's range: under Protan, pure green gives a red of
        // 1.052583, cut to 1, and pure blue gives -0.204868, raised to 0.
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

// CIELAB under D65 from linear sRGB.
inline Lab toLab(const LinearRgb& c) {
    // Dividing by the white point makes white 1 on each axis, here (0.4124564 + 0.3575761 +
    // 0.1804375) / 0.95047. For y the white is already 1, so nothing is divided. White thus gets l
    // of 100 and a and b of about 0.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    const auto f = [](double t) {
        // The two branches meet at e: the cube root gives 6/29, and k * e is 8, so (8 + 16) / 116
        // gives 6/29 as well. Changing one constant alone would open a step between them.
        constexpr double e = 216.0 / 24389.0;
        constexpr double k = 24389.0 / 27.0;
        return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 with kL = kC = kH = 1.
inline double ciede2000(const Lab& p, const Lab& q) {
    constexpr double pi = std::numbers::pi;
    const auto deg = [](double rad) { return rad * 180.0 / pi; };
    const auto rad = [](double d) { return d * pi / 180.0; };
    const double c1 = std::hypot(p.a, p.b);
    const double c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for colours of low chroma: g is near 0.5 for greys, about 0.146 at a
    // mean chroma of 25, and close to 0 for vivid colours.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a;
    const double a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b);
    const double cp2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = deg(std::atan2(b, a));
        // atan2 answers in -180 to 180 degrees; the hue formulas below need 0 to 360.
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    const double dL = q.l - p.l;
    const double dC = cp2 - cp1;
    double dh = 0;
    // Takes the short way round the hue circle: from 350 to 10 the plain difference is -340, which
    // becomes 20. If either colour is grey its hue means nothing, and dh stays 0.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    // Turns the hue angle into a distance, scaled by both chromas, so that it can be summed with
    // dL and dC.
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // With a grey on either side this sum is already the mean wanted: the grey's hue is 0, which
    // leaves the other colour's hue.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        // The mean must lie on the short arc too. Hues 350 and 10 are 340 apart and sum to 360, so
        // the last branch gives 0, where a plain average would give 180, the opposite hue.
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2.0;
        } else if (h1 + h2 < 360) {
            hMean = (h1 + h2 + 360) / 2.0;
        } else {
            hMean = (h1 + h2 - 360) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    // A bell around hue 275, in the blues, at most 30 degrees. Through rt it ties the chroma and
    // hue terms together there, and fades to almost nothing for hues far from it.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    // Lightness differences count in full at a mean lightness of 50 and less towards black or
    // white: at 100, sl is about 1.75.
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50, 2.0) / std::sqrt(20 + std::pow(lMean - 50, 2.0));
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// WCAG 2.1 relative luminance and contrast ratio (1 to 21).
inline double relativeLuminance(const QColor& colour) {
    const LinearRgb c = toLinear(colour);
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

inline double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero: white on black is 1.05 / 0.05, or 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace orbolith::testing
