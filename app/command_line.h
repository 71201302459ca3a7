// SPDX-License-Identifier: MIT
// The options of the program, answered before any display is opened.

#pragma once

#include <optional>

namespace maillor {

// Answers --help and --version on standard output, and refuses an unknown
// option or an argument with a French message and the usage on standard
// error. Returns the exit status when the program ends here, nothing when the
// window is to open. Qt's own options (-platform, -session...) pass
// through to QApplication.
std::optional<int> answerCommandLine(int argc, char* argv[]);

} // namespace maillor
