#pragma once
// Failures show a colour as the design writes it, not its bytes.

#include "window/controls.h"

#include <ostream>

namespace maillor {

inline void PrintTo(const Colour& colour, std::ostream* out) {
    if (colour.system != SystemColour::None)
        *out << "system colour " << static_cast<int>(colour.system);
    else
        *out << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

} // namespace maillor
