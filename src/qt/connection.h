#pragma once
// The two connection tests of the web map buttons, on this desktop.

namespace maillor {

// Does the system know of an Internet connection? Asks the network
// information backend (NetworkManager or GLib) and, where none answers, looks
// for a default route.
bool systemKnowsInternetConnection();

// Is the system set to work offline? True only where NetworkManager runs with
// its networking switched off.
bool systemSetOffline();

} // namespace maillor
