#pragma once
// What a press of "Calculer" wrote, in words for a screen reader: taken
// before the press, read after it.

#include "window/form1.h"

#include <array>
#include <string>

namespace maillor {

class Results {
  public:
    // Notes the coordinate fields as they are before the press.
    explicit Results(ControlSet& controls);

    // Each coordinate field the press changed and left holding text, by its
    // name in the layout table, then the mesh code shown; empty when the
    // press wrote nothing.
    std::string spoken() const;

  private:
    ControlSet& controls_;
    std::array<std::string, 8> before_;
};

} // namespace maillor
