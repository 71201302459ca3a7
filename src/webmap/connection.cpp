#include "webmap/connection.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QFile>
#include <QNetworkInformation>
#include <QVariant>
#include <cstdlib>
#include <sstream>
#include <string>

namespace maillor {
namespace {

std::string readProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

constexpr unsigned kRouteUp = 0x1; // RTF_UP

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
        if (destination == "00000000" && iface != "lo" &&
            (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp) != 0)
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
        if (destination == std::string(32, '0') && prefix == "00" && device != "lo" &&
            (std::strtoul(flags.c_str(), nullptr, 16) & kRouteUp) != 0)
            return true;
    }
    return false;
}

bool systemKnowsInternetConnection() {
    // Loaded once, on the first click, so start-up does not pay for it.
    static const bool backend =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (backend) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        if (reachability == QNetworkInformation::Reachability::Online)
            return true;
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return false;
    }
    return hasDefaultRoute(readProcFile("/proc/net/route"), readProcFile("/proc/net/ipv6_route"));
}

bool systemSetOffline() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface manager(QStringLiteral("org.freedesktop.NetworkManager"),
                           QStringLiteral("/org/freedesktop/NetworkManager"),
                           QStringLiteral("org.freedesktop.NetworkManager"), bus);
    if (!manager.isValid())
        return false;
    const QVariant enabled = manager.property("NetworkingEnabled");
    return enabled.isValid() && !enabled.toBool();
}

} // namespace maillor
