#pragma once
// Reading the kernel's routing tables, for the connection test where no
// network information service answers.

#include <string_view>

namespace maillor {

// True when the text of /proc/net/route or /proc/net/ipv6_route holds a
// default route that is up, on an interface other than the loopback.
bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes);

} // namespace maillor
