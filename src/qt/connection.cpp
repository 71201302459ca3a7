#include "qt/connection.h"

#include "webmap/routes.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QFile>
#include <QNetworkInformation>
#include <QVariant>
#include <string>

namespace maillor {
namespace {

std::string readProcFile(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace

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
