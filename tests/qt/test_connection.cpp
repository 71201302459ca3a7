// The connection test's network code stays out of the process until the
// first test: a shown window has no QtNetwork mapped, and the first test
// loads it from the network module beside the program.

#include "qt/qt_services.h"
#include "qt/qt_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

using namespace maillor::qt;

namespace {

// Is a file whose name holds this text mapped into the process?
bool mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

  private slots:
    void networkCodeLoadedAtFirstTest();
};

void TestConnection::networkCodeLoadedAtFirstTest() {
    QtServices services;
    QtWindow window(services);
    window.show();
    QCoreApplication::processEvents();
    QVERIFY(!mapped("libQt6Network"));
    QVERIFY(!mapped("reachability.so"));

    // Either answer is right on this machine; only what it loads is tested.
    services.internetConnected();
    QVERIFY(mapped("/maillor/reachability.so"));
    QVERIFY(mapped("libQt6Network"));
}

QTEST_MAIN(TestConnection)
#include "test_connection.moc"
