// SPDX-License-Identifier: MIT
// Opening the display: when Qt cannot, it ends the program with abort() and
// an English text; the user reads why in French instead.

#pragma once

namespace maillor {

// Watches QApplication's construction. While it lasts, Qt's messages are held
// back; if Qt gives up (no display, or one that does not answer), the
// program writes a French message on standard error and ends with status 1.
// Once the display is open, the held messages are passed on as usual.
class DisplayWatch {
  public:
    DisplayWatch(int argc, char* argv[]);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // The display is open: hands the held messages on and stops watching.
    void opened();
};

} // namespace maillor
