#include "webmap/decode.h"
#include "webmap/links.h"

#include <QTest>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

using OptDouble = std::optional<double>;
Q_DECLARE_METATYPE(OptDouble)

namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

const OptDouble none;

// Ten megabytes of page text, commas and dots included, before or after the marker.
QByteArray filler() {
    return QByteArray("Lorem ipsum, dolor sit amet. 48.85 2.35 ").repeated(256 * 1024);
}

void compareDecoded(const maillor::Decoded& got, const OptDouble& lat, const OptDouble& lon,
                    bool failed) {
    QCOMPARE(got.failed, failed);
    QCOMPARE(got.lat.has_value(), lat.has_value());
    QCOMPARE(got.lon.has_value(), lon.has_value());
    if (lat) {
        QVERIFY(std::isfinite(*got.lat));
        QCOMPARE(*got.lat, *lat);
    }
    if (lon) {
        QVERIFY(std::isfinite(*got.lon));
        QCOMPARE(*got.lon, *lon);
    }
}

void addDecodeColumns() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<OptDouble>("lat");
    QTest::addColumn<OptDouble>("lon");
    QTest::addColumn<bool>("failed");
}

} // namespace

class TestDecode : public QObject {
    Q_OBJECT

  private slots:
    void geoportail_data() {
        addDecodeColumns();

        QTest::newRow("?c=2.3522219,48.856614&z=0.000011&l=…")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=2.3522219,48.856614&z=0.000011"
                          "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)"
                          "&permalink=yes")
            << OptDouble(48.856614) << OptDouble(2.3522219) << false;
        QTest::newRow("cartes.gouv.fr ?c=2.35,48.85&z=15")
            << QByteArray("https://cartes.gouv.fr/explorer-les-cartes?c=2.35,48.85&z=15"
                          "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)"
                          "&permalink=yes")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("addFavoriteMarker(-1.5537,47.2184,…);interfaceViewer")
            << QByteArray("<script>viewer.addFavoriteMarker(-1.5537,47.2184,…);"
                          "interfaceViewer.show();</script>")
            << OptDouble(47.2184) << OptDouble(-1.5537) << false;
        QTest::newRow("two ?c=")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=1.1,45.1&back=?c=2.35,48.85&z=15")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("two addFavoriteMarker(")
            << QByteArray("addFavoriteMarker(1.5,45.5);interfaceViewer "
                          "addFavoriteMarker(-1.5537,47.2184);interfaceViewer")
            << OptDouble(47.2184) << OptDouble(-1.5537) << false;
        QTest::newRow("address then page text")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15 "
                          "addFavoriteMarker(-1.5537,47.2184);interfaceViewer")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("?c=2,35,48,85 dot only")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=2,35,48,85&z=15")
            << OptDouble(35.0) << OptDouble(2.0) << false;
        QTest::newRow("?c=,48.85 built without longitude")
            << QByteArray("https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=,48.85"
                          "&z=0.00000735680779678839"
                          "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29"
                          "&permalink=yes")
            << OptDouble(48.85) << OptDouble(0.0) << false;
        // No "?c=": the cut starts at the third character, so the first element is the address.
        QTest::newRow("?C= case-sensitive")
            << QByteArray("https://www.geoportail.gouv.fr/carte?C=2.35,48.85&z=15")
            << OptDouble(48.85) << OptDouble(0.0) << false;
        QTest::newRow("AddFavoriteMarker case-sensitive")
            << QByteArray("AddFavoriteMarker(-1.5537,47.2184);interfaceViewer") << OptDouble(0.0)
            << OptDouble(0.0) << false;
        QTest::newRow("Bonjour") << QByteArray("Bonjour") << OptDouble(0.0) << OptDouble(0.0)
                                 << false;
        QTest::newRow("empty") << QByteArray() << OptDouble(0.0) << OptDouble(0.0) << false;
        QTest::newRow("google ?q=48.85%2C2.35")
            << QByteArray("https://www.google.com/maps?q=48.85%2C2.35") << OptDouble(0.0)
            << OptDouble(0.0) << false;

        QTest::newRow("no &z=")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=2.35,48.85&permalink=yes") << none
            << none << true;
        QTest::newRow("&z= before ?c=")
            << QByteArray("https://www.geoportail.gouv.fr/carte?x=1&z=15?c=2.35,48.85") << none
            << none << true;
        QTest::newRow("?c=2.35&z= one element")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=2.35&z=15") << none << none
            << true;
        QTest::newRow("?c=&z= empty position")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=&z=15") << none << none << true;
        QTest::newRow("addFavoriteMarker( without );interfaceViewer")
            << QByteArray("addFavoriteMarker(-1.5537,47.2184);interface") << none << none << true;
        QTest::newRow("addFavoriteMarker(-1.5537) one element")
            << QByteArray("addFavoriteMarker(-1.5537);interfaceViewer") << none << none << true;
        QTest::newRow("?c=1e400,48.85")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=1e400,48.85&z=15") << none << none
            << true;
        QTest::newRow("addFavoriteMarker(-1.5537,1e400)")
            << QByteArray("addFavoriteMarker(-1.5537,1e400);interfaceViewer") << none << none
            << true;
        QTest::newRow("?c= 400 digits")
            << "https://www.geoportail.gouv.fr/carte?c=2.35," + QByteArray(400, '9') + "&z=15"
            << none << none << true;
    }
    void geoportail() {
        QFETCH(QByteArray, text);
        QFETCH(OptDouble, lat);
        QFETCH(OptDouble, lon);
        QFETCH(bool, failed);
        compareDecoded(maillor::decodeGeoportail(view(text)), lat, lon, failed);
    }

    void googleMap_data() {
        addDecodeColumns();

        // Older addresses.
        QTest::newRow("&ll=48.856614,2.352222&spn=0.01,0.02")
            << QByteArray("https://maps.google.fr/maps?hl=fr&ie=UTF8"
                          "&ll=48.856614,2.352222&spn=0.01,0.02&t=m&z=15")
            << OptDouble(48.856614) << OptDouble(2.352222) << false;
        QTest::newRow("two &ll=") << QByteArray(
                                         "https://maps.google.fr/maps?hl=fr&ll=1.5,1.5&spn=1,1"
                                         "&ll=48.856614,2.352222&spn=0.01,0.02")
                                  << OptDouble(48.856614) << OptDouble(2.352222) << false;
        QTest::newRow("&ll= before today's forms")
            << QByteArray(
                   "https://www.google.com/maps/@1.5,1.5,15z?hl=fr&ll=48.85,2.35&spn=0.1,0.1")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("&ll= without &sp")
            << QByteArray("https://maps.google.fr/maps?hl=fr&ll=48.856614,2.352222&z=15") << none
            << none << true;
        QTest::newRow("&sp only before &ll=")
            << QByteArray("https://maps.google.fr/maps?hl=fr&spn=0.01,0.02&ll=48.85,2.35&z=15")
            << none << none << true;
        QTest::newRow("failing &ll= read alone")
            << QByteArray("https://www.google.com/maps/@48.85,2.35,15z?hl=fr&ll=48.85") << none
            << none << true;
        QTest::newRow("&ll=48.856614&spn latitude only")
            << QByteArray("https://maps.google.fr/maps?hl=fr&ll=48.856614&spn=0.01")
            << OptDouble(48.856614) << none << true;
        QTest::newRow("&ll=&spn empty")
            << QByteArray("https://maps.google.fr/maps?hl=fr&ll=&spn=0.01") << none << none << true;
        QTest::newRow("&LL= case-sensitive")
            << QByteArray("https://maps.google.fr/maps?hl=fr&LL=48.85,2.35&spn=0.01,0.02") << none
            << none << true;
        QTest::newRow("&ll=1e400,2.35")
            << QByteArray("https://maps.google.fr/maps?ll=0,0&ll=1e400,2.35&spn=0.01") << none
            << none << true;
        QTest::newRow("&ll=48.85,1e400")
            << QByteArray("https://maps.google.fr/maps?hl=fr&ll=48.85,1e400&spn=0.01")
            << OptDouble(48.85) << none << true;
        QTest::newRow("&ll= 400 digits")
            << "https://maps.google.fr/maps?hl=fr&ll=" + QByteArray(400, '9') + ",2.35&spn=0.01"
            << none << none << true;

        // Today's addresses, one or more of each form.
        QTest::newRow("!3d48.8583701!4d2.2944813")
            << QByteArray("https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2918064,17z"
                          "/data=!3m1!4b1!4m6!3m5!1s0x47e66e2964e34e2d:0x8ddca9ee380ef7e0!8m2"
                          "!3d48.8583701!4d2.2944813!16zL20vMDJqODE?entry=ttu")
            << OptDouble(48.8583701) << OptDouble(2.2944813) << false;
        QTest::newRow("?q=48.85%2C2.35") << QByteArray("https://www.google.com/maps?q=48.85%2C2.35")
                                         << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("?api=1&query=48.85,2.35")
            << QByteArray("https://www.google.com/maps/search/?api=1&query=48.85,2.35")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("?q=loc:+48.8566+,+-1.5537")
            << QByteArray("https://maps.google.com/maps?q=loc:+48.8566+,+-1.5537&z=12")
            << OptDouble(48.8566) << OptDouble(-1.5537) << false;
        QTest::newRow("?q= 45.5 %2C 1.5")
            << QByteArray("https://www.google.com/maps?q= 45.5 %2C 1.5") << OptDouble(45.5)
            << OptDouble(1.5) << false;
        QTest::newRow("/maps/place/48.8583701,2.2944813")
            << QByteArray("https://www.google.com/maps/place/48.8583701,2.2944813")
            << OptDouble(48.8583701) << OptDouble(2.2944813) << false;
        QTest::newRow("/maps/search/48.856614,+2.352222")
            << QByteArray("https://www.google.com/maps/search/48.856614,+2.352222?entry=tts")
            << OptDouble(48.856614) << OptDouble(2.352222) << false;
        QTest::newRow("/@48.8566,2.3522,13.5z")
            << QByteArray("https://www.google.com/maps/@48.8566,2.3522,13.5z") << OptDouble(48.8566)
            << OptDouble(2.3522) << false;
        QTest::newRow("/@45.8326,6.8652,642m")
            << QByteArray("https://www.google.com/maps/@45.8326,6.8652,642m/data=!3m1!1e3")
            << OptDouble(45.8326) << OptDouble(6.8652) << false;
        QTest::newRow("/@-22.9068,-43.1729,15z")
            << QByteArray("https://www.google.com/maps/@-22.9068,-43.1729,15z?entry=ttu")
            << OptDouble(-22.9068) << OptDouble(-43.1729) << false;

        // Several forms in one text: the preferred one wins.
        QTest::newRow("place path before view")
            << QByteArray("https://www.google.com/maps/place/48.8583701,2.2944813"
                          "/@48.858,2.29,17z")
            << OptDouble(48.8583701) << OptDouble(2.2944813) << false;
        QTest::newRow("query before search path")
            << QByteArray("https://www.google.com/maps/search/45.5,1.5?q=48.85,2.35")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("place name then /@48.8583701,2.2944813,17z")
            << QByteArray("https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2944813,17z")
            << OptDouble(48.8583701) << OptDouble(2.2944813) << false;
        QTest::newRow("search words and ?q=Paris then /@48.85,2.35,15z")
            << QByteArray("https://www.google.com/maps/search/restaurants/@48.85,2.35,15z?q=Paris")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        QTest::newRow("degrees-minutes place then view")
            << QByteArray("https://www.google.com/maps/place/"
                          "48%C2%B051'30.0%22N+2%C2%B017'40.2%22E/@48.858333,2.2945,17z")
            << OptDouble(48.858333) << OptDouble(2.2945) << false;
        QTest::newRow("!3d out of range then view")
            << QByteArray("https://www.google.com/maps/place/X/@48.85,2.35,15z/data=!3d95.1!4d2.29")
            << OptDouble(48.85) << OptDouble(2.35) << false;

        // Several occurrences of one form: the last valid one.
        QTest::newRow("two !3d")
            << QByteArray("https://www.google.com/maps/data=!3d48.1!4d2.1!8m2!3d48.2!4d2.2")
            << OptDouble(48.2) << OptDouble(2.2) << false;
        QTest::newRow("two !3d last out of range")
            << QByteArray("https://www.google.com/maps/data=!3d48.1!4d2.1!8m2!3d400!4d2")
            << OptDouble(48.1) << OptDouble(2.1) << false;
        QTest::newRow("q= then query=")
            << QByteArray("https://www.google.com/maps/search/?api=1&q=1.5,1.5&query=48.85,2.35")
            << OptDouble(48.85) << OptDouble(2.35) << false;
        // Links write positions below 0.0001 with an exponent.
        QTest::newRow("?q=45.83753%2C-1.902702223E-05")
            << QByteArray("https://www.google.com/maps?q=45.83753%2C-1.902702223E-05")
            << OptDouble(45.83753) << OptDouble(-1.902702223e-05) << false;
        QTest::newRow("?q=2E-05%2C0") << QByteArray("https://www.google.com/maps?q=2E-05%2C0")
                                      << OptDouble(2e-05) << OptDouble(0.0) << false;
        QTest::newRow("?q=-90,-180 limits") << QByteArray("https://www.google.com/maps?q=-90,-180")
                                            << OptDouble(-90.0) << OptDouble(-180.0) << false;

        // Nothing to read.
        QTest::newRow("/@91.5,2.35,15z")
            << QByteArray("https://www.google.com/maps/@91.5,2.35,15z") << none << none << true;
        QTest::newRow("?q=48.85,180.5")
            << QByteArray("https://www.google.com/maps?q=48.85,180.5") << none << none << true;
        QTest::newRow("?q=-,2.35")
            << QByteArray("https://www.google.com/maps?q=-,2.35") << none << none << true;
        QTest::newRow("?q=48.85") << QByteArray("https://www.google.com/maps?q=48.85") << none
                                  << none << true;
        QTest::newRow("?q=48.85%2C built without longitude")
            << QByteArray("https://www.google.com/maps?q=48.85%2C") << none << none << true;
        QTest::newRow("?q= built without latitude")
            << QByteArray("https://www.google.com/maps?q= ") << none << none << true;
        QTest::newRow("/@48.85.1,2.35,15z")
            << QByteArray("https://www.google.com/maps/@48.85.1,2.35,15z") << none << none << true;
        QTest::newRow("/@48.85,2.35 without zoom")
            << QByteArray("https://www.google.com/maps/@48.85,2.35") << none << none << true;
        QTest::newRow("?faq=48.85,2.35")
            << QByteArray("https://example.com/?faq=48.85,2.35") << none << none << true;
        QTest::newRow("?q=1e400,2.35")
            << QByteArray("https://www.google.com/maps?q=1e400,2.35") << none << none << true;
        QTest::newRow("?q= 400 digits")
            << "https://www.google.com/maps?q=" + QByteArray(400, '9') + ",2.35" << none << none
            << true;
        QTest::newRow("maps.app.goo.gl short link")
            << QByteArray("https://maps.app.goo.gl/8fT3kQb2XyZ1Ab7") << none << none << true;
        QTest::newRow("portal address")
            << QByteArray("https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15") << none << none
            << true;
        QTest::newRow("Bonjour") << QByteArray("Bonjour") << none << none << true;
        QTest::newRow("ab") << QByteArray("ab") << none << none << true;
        QTest::newRow("empty") << QByteArray() << none << none << true;
    }
    void googleMap() {
        QFETCH(QByteArray, text);
        QFETCH(OptDouble, lat);
        QFETCH(OptDouble, lon);
        QFETCH(bool, failed);
        compareDecoded(maillor::decodeGoogleMap(view(text)), lat, lon, failed);
    }

    // Links built by this program read back to the position written into them.
    void roundTrip_data() {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QByteArray>("separator");

        QTest::newRow("48.85 2.35 dot") << 48.85 << 2.35 << QByteArray(".");
        QTest::newRow("48.85 2.35 comma") << 48.85 << 2.35 << QByteArray(",");
        QTest::newRow("47.2184 -1.5537 comma") << 47.2184 << -1.5537 << QByteArray(",");
        QTest::newRow("-33.8688 151.2093 dot") << -33.8688 << 151.2093 << QByteArray(".");
        QTest::newRow("-22.9068 -43.1729 comma") << -22.9068 << -43.1729 << QByteArray(",");
        QTest::newRow("45.83753 1.275315 comma") << 45.83753 << 1.275315 << QByteArray(",");
        QTest::newRow("0 0 dot") << 0.0 << 0.0 << QByteArray(".");
        QTest::newRow("1e-05 -1.902702223e-05 comma")
            << 1e-05 << -1.902702223e-05 << QByteArray(",");
    }
    void roundTrip() {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QByteArray, separator);
        const std::string portal = maillor::geoportailLink(lon, lat, view(separator));
        compareDecoded(maillor::decodeGeoportail(portal), lat, lon, false);
        if (QTest::currentTestFailed()) {
            return;
        }
        const std::string google = maillor::googleMapLink(lat, lon, view(separator));
        compareDecoded(maillor::decodeGoogleMap(google), lat, lon, false);
    }

    // Positions far beyond 32,767 characters, and texts packed with markers.
    void largeText_data() {
        addDecodeColumns();
        QTest::addColumn<bool>("portal");

        QTest::newRow("page text then portal address")
            << filler() + "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15&permalink=yes"
            << OptDouble(48.85) << OptDouble(2.35) << false << true;
        QTest::newRow("page text then addFavoriteMarker(")
            << filler() + "addFavoriteMarker(-1.5537,47.2184,…);interfaceViewer"
            << OptDouble(47.2184) << OptDouble(-1.5537) << false << true;
        QTest::newRow("page text then &ll=")
            << filler() + "https://maps.google.fr/maps?hl=fr&ll=48.856614,2.352222&spn=0.01,0.02"
            << OptDouble(48.856614) << OptDouble(2.352222) << false << false;
        QTest::newRow("place then !3d!3d!3d…")
            << "!3d48.85!4d2.35" + QByteArray("!3d").repeated(3500000) << OptDouble(48.85)
            << OptDouble(2.35) << false << false;
        QTest::newRow("view then /@1,1/@1,1/…")
            << "/@48.85,2.35,15z" + QByteArray("/@1,1").repeated(2000000) << OptDouble(48.85)
            << OptDouble(2.35) << false << false;
        QTest::newRow("q=1,q=1,…")
            << QByteArray("q=1,").repeated(2500000) << none << none << true << false;
    }
    void largeText() {
        QFETCH(QByteArray, text);
        QFETCH(OptDouble, lat);
        QFETCH(OptDouble, lon);
        QFETCH(bool, failed);
        QFETCH(bool, portal);
        compareDecoded(portal ? maillor::decodeGeoportail(view(text))
                              : maillor::decodeGoogleMap(view(text)),
                       lat, lon, failed);
    }
};

QTEST_APPLESS_MAIN(TestDecode)
#include "test_decode.moc"
