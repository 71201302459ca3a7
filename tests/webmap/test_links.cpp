#include "webmap/links.h"

#include <QTest>
#include <optional>
#include <string_view>

using OptDouble = std::optional<double>;
Q_DECLARE_METATYPE(OptDouble)

namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class TestLinks : public QObject {
    Q_OBJECT

  private slots:
    void coordinateText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QString>("expected");

        QTest::newRow("48.85 dot") << 48.85 << QByteArray(".") << "48.85";
        QTest::newRow("48.85 comma") << 48.85 << QByteArray(",") << "48.85";
        QTest::newRow("-1.1 comma") << -1.1 << QByteArray(",") << "-1.1";
        QTest::newRow("0.5 comma") << 0.5 << QByteArray(",") << "0.5";
        QTest::newRow("45 whole") << 45.0 << QByteArray(",") << "45";
        QTest::newRow("45.123456789012345 to 15 digits")
            << 45.123456789012345 << QByteArray(",") << "45.1234567890123";
        QTest::newRow("0.30000000000000004 to 15 digits")
            << 0.30000000000000004 << QByteArray(".") << "0.3";
        QTest::newRow("48.85 other separator") << 48.85 << QByteArray("'") << "48'85";
    }
    void coordinateText() {
        QFETCH(double, value);
        QFETCH(QByteArray, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(maillor::coordinateText(value, view(separator))), expected);
    }

    void geoportailLink_data() {
        QTest::addColumn<OptDouble>("lon");
        QTest::addColumn<double>("lat");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QString>("expected");

        QTest::newRow("2.35 48.85 dot")
            << OptDouble(2.35) << 48.85 << QByteArray(".")
            << "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=2.35,48.85"
               "&z=0.00000735680779678839"
               "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
               "&permalink=yes";
        QTest::newRow("2.35 48.85 comma")
            << OptDouble(2.35) << 48.85 << QByteArray(",")
            << "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=2.35,48.85"
               "&z=0.00000735680779678839"
               "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
               "&permalink=yes";
        QTest::newRow("-1.1 48.85 comma")
            << OptDouble(-1.1) << 48.85 << QByteArray(",")
            << "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=-1.1,48.85"
               "&z=0.00000735680779678839"
               "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
               "&permalink=yes";
        QTest::newRow("no longitude 48.85")
            << OptDouble() << 48.85 << QByteArray(",")
            << "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=,48.85"
               "&z=0.00000735680779678839"
               "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
               "&permalink=yes";
        QTest::newRow("1.275315 45.83753 comma")
            << OptDouble(1.275315) << 45.83753 << QByteArray(",")
            << "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=1.275315,45.83753"
               "&z=0.00000735680779678839"
               "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
               "&permalink=yes";
        QTest::newRow("-0.5 -45.5 dot")
            << OptDouble(-0.5) << -45.5 << QByteArray(".")
            << "https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=-0.5,-45.5"
               "&z=0.00000735680779678839"
               "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
               "&permalink=yes";
    }
    void geoportailLink() {
        QFETCH(OptDouble, lon);
        QFETCH(double, lat);
        QFETCH(QByteArray, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(maillor::geoportailLink(lon, lat, view(separator))),
                 expected);
    }

    void googleMapLink_data() {
        QTest::addColumn<OptDouble>("lat");
        QTest::addColumn<OptDouble>("lon");
        QTest::addColumn<QByteArray>("separator");
        QTest::addColumn<QString>("expected");

        QTest::newRow("48.85 2.35 dot") << OptDouble(48.85) << OptDouble(2.35) << QByteArray(".")
                                        << "https://www.google.com/maps?q=48.85%2C2.35";
        QTest::newRow("48.85 2.35 comma") << OptDouble(48.85) << OptDouble(2.35) << QByteArray(",")
                                          << "https://www.google.com/maps?q=48.85%2C2.35";
        QTest::newRow("48.85 -1.1 comma") << OptDouble(48.85) << OptDouble(-1.1) << QByteArray(",")
                                          << "https://www.google.com/maps?q=48.85%2C-1.1";
        QTest::newRow("-33.8688 151.2093 dot")
            << OptDouble(-33.8688) << OptDouble(151.2093) << QByteArray(".")
            << "https://www.google.com/maps?q=-33.8688%2C151.2093";
        QTest::newRow("48.85 no longitude") << OptDouble(48.85) << OptDouble() << QByteArray(",")
                                            << "https://www.google.com/maps?q=48.85%2C";
        QTest::newRow("no latitude 2.35") << OptDouble() << OptDouble(2.35) << QByteArray(",")
                                          << "https://www.google.com/maps?q= ";
        QTest::newRow("no latitude no longitude")
            << OptDouble() << OptDouble() << QByteArray(".") << "https://www.google.com/maps?q= ";
        QTest::newRow("0 0 comma") << OptDouble(0.0) << OptDouble(0.0) << QByteArray(",")
                                   << "https://www.google.com/maps?q=0%2C0";
    }
    void googleMapLink() {
        QFETCH(OptDouble, lat);
        QFETCH(OptDouble, lon);
        QFETCH(QByteArray, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(maillor::googleMapLink(lat, lon, view(separator))),
                 expected);
    }
};

QTEST_APPLESS_MAIN(TestLinks)
#include "test_links.moc"
