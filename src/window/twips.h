#pragma once
// Twips, 1/1440 of an inch, the unit of the design, to pixels at a dpi and
// back, rounded half away from zero as the system's MulDiv rounds.

#include <cstdint>

namespace maillor {

constexpr int kTwipsPerInch = 1440;
// Logical pixels per inch of a desktop at scale 1.
constexpr int kLogicalDpi = 96;

constexpr int scaleRounded(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product < 0 ? (product - half) / denominator
                                        : (product + half) / denominator);
}

constexpr int twipsToPixels(int twips, int dpi = kLogicalDpi) {
    return scaleRounded(twips, dpi, kTwipsPerInch);
}

constexpr int pixelsToTwips(int pixels, int dpi = kLogicalDpi) {
    return scaleRounded(pixels, kTwipsPerInch, dpi);
}

} // namespace maillor
