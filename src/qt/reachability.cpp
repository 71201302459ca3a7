// The one use of QtNetwork: whether the network information backend
// (NetworkManager or GLib) knows the Internet to be reachable. Built as a
// module that connection.cpp loads at the first connection test, so that
// QtNetwork and the libraries it brings are not mapped at start-up.

#include "qt/reachability.h"

#include <QNetworkInformation>

extern "C" Q_DECL_EXPORT int maillorReachability() {
    static const bool backend =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!backend)
        return maillor::kReachabilityUnknown;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online:
        return maillor::kReachabilityOnline;
    case QNetworkInformation::Reachability::Unknown:
        return maillor::kReachabilityUnknown;
    default:
        return maillor::kReachabilityNotOnline;
    }
}
