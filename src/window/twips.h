#pragma once
// The window's design is in twips; 15 twips make one logical pixel, so Qt
// scales the layout on high-density screens.

#include <cmath>

namespace maillor {

inline int px(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

} // namespace maillor
