#pragma once
// What "À propos de Maillor" says: F1 in the window, and the Windows system
// menu's item.

#include <string>

namespace maillor {

// The name, the version, the licence and the home page.
std::string aboutText();

} // namespace maillor
