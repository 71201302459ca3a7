#include "qt/connection.h"

#include "qt/reachability.h"
#include "webmap/routes.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QFile>
#include <QLibrary>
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

// The network module's answer. It is loaded once, on the first click, so
// start-up does not pay for QtNetwork; a missing module is a backend that
// does not know.
int reachability() {
    // From the program's folder: the same relative place in the build tree
    // and once installed.
    static constexpr const char* kNetworkModule = "../" MAILLOR_MODULE_DIR "/reachability";
    using Ask = int (*)();
    static const Ask ask = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QLatin1String(kNetworkModule));
        return reinterpret_cast<Ask>(module.resolve("maillorReachability"));
    }();
    return ask != nullptr ? ask() : kReachabilityUnknown;
}

} // namespace

bool systemKnowsInternetConnection() {
    const int known = reachability();
    if (known != kReachabilityUnknown)
        return known == kReachabilityOnline;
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
