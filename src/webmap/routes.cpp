#include "webmap/routes.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace maillor {
namespace {

constexpr unsigned long kRouteUp = 0x1; // RTF_UP

bool up(const std::string& hexFlags) {
    return (std::strtoul(hexFlags.c_str(), nullptr, 16) & kRouteUp) != 0;
}

} // namespace

bool hasDefaultRoute(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    // Iface Destination Gateway Flags ...; the first line is a heading.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags))
            continue;
        if (destination == "00000000" && iface != "lo" && up(flags))
            return true;
    }
    // Destination, prefix length, source, source prefix, next hop, metric,
    // refcount, use, flags, device; no heading.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags,
            device;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >>
              refs >> use >> flags >> device))
            continue;
        if (destination == std::string(32, '0') && prefix == "00" && device != "lo" && up(flags))
            return true;
    }
    return false;
}

} // namespace maillor
