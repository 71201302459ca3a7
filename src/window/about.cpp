/*
 * Joins adjacent string literals, so MAILLOR_VERSION and MAILLOR_HOMEPAGE must themselves be
 * literals.
 */
#include "window/about.h"

namespace maillor {

std::string aboutText() {
    return "Maillor " MAILLOR_VERSION "\n"
           "Conversion degrés grades MEN\n"
           "\n"
           "Licence MIT, Copyright (c) 2026 The Maillor developers\n" MAILLOR_HOMEPAGE;
}

} // namespace maillor
