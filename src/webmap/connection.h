#pragma once
// The two connection tests of the web map buttons, on this desktop.

#include <string_view>

namespace maillor {

// Does the system know of an Internet connection? Asks the network
// information backend (NetworkManager or GLib) and, where none answers, looks
// for a default route.
bool systemKnowsInternetConnection();

// Is the system set to work offline? True only where NetworkManager runs with
// its networking switched off.
bool systemSetOffline();

// A default route in the text of /proc/net/route or /proc/net/ipv6_route.
bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

} // namespace maillor
