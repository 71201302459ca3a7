// The default-route test behind the connection check, on routing tables as
// the kernel writes them.

#include "webmap/routes.h"

#include <QTest>

using namespace maillor;

class TestRoutes : public QObject {
    Q_OBJECT

private slots:
    void defaultRoute_data();
    void defaultRoute();
};

namespace {

const char* const kHeading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU"
                             "\tWindow\tIRTT\n";

} // namespace

void TestRoutes::defaultRoute_data() {
    QTest::addColumn<QByteArray>("ipv4");
    QTest::addColumn<QByteArray>("ipv6");
    QTest::addColumn<bool>("expected");

    const QByteArray heading(kHeading);
    QTest::newRow("IPv4 default via eth0")
        << heading + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                     "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        << QByteArray() << true;
    QTest::newRow("IPv4 local network only")
        << heading + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        << QByteArray() << false;
    QTest::newRow("IPv4 default route down")
        << heading + "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n"
        << QByteArray() << false;
    QTest::newRow("IPv6 default via eth0")
        << heading
        << QByteArray("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                      "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     "
                      "eth0\n")
        << true;
    QTest::newRow("IPv6 unreachable default on lo")
        << heading
        << QByteArray("00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       "
                      "lo\n")
        << false;
    QTest::newRow("nothing readable") << QByteArray() << QByteArray() << false;
    QTest::newRow("garbage") << QByteArray("x\n00000000 zz\n\n") << QByteArray("00 00\n") << false;
}

void TestRoutes::defaultRoute() {
    QFETCH(QByteArray, ipv4);
    QFETCH(QByteArray, ipv6);
    QFETCH(bool, expected);
    QCOMPARE(hasDefaultRoute(ipv4.toStdString(), ipv6.toStdString()), expected);
}

QTEST_APPLESS_MAIN(TestRoutes)
#include "test_routes.moc"
