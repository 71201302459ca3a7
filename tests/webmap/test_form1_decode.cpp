// The two decoding buttons in the window: a copied portal address, portal page
// text or Google Maps address fills the degree fields, with dot decimals, and
// what the failures leave in the fields.

#include "form_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace maillor;

class TestDecodeButtons : public QObject {
    Q_OBJECT

  private slots:
    void decodes_data();
    void decodes();
    void decodedWritesRunTheChangeRule();
    void otherIndexDoesNothing();
    void linkOfTheWindowDecodesBack_data();
    void linkOfTheWindowDecodesBack();
};

void TestDecodeButtons::decodes_data() {
    QTest::addColumn<int>("button"); // 0 Geoportail => coord, 1 GoogleMap => coord
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("lat"); // Text3(0..2) afterwards
    QTest::addColumn<QStringList>("lon"); // Text4(0..2) afterwards
    QTest::addColumn<int>("beeps");

    const QString e;
    // Every row starts from all eight fields filled. Emptying them leaves one
    // trace: the latitude minutes emptied while the longitude degrees are
    // already empty give those their "0" partner.
    const QStringList emptiedLat{e, e, e};
    const QStringList emptiedLon{"0", e, e};
    const QString portal =
        QStringLiteral("https://www.geoportail.gouv.fr/carte?c=2.3522219,48.856614&z=0.000011"
                       "&l0=ORTHOIMAGERY.ORTHOPHOTOS::GEOPORTAIL:OGC:WMTS(1)&permalink=yes");
    const QString pageText =
        QStringLiteral("<script>viewer.addFavoriteMarker(-1.5537,47.2184,'Nantes');"
                       "interfaceViewer.refresh();</script>");
    const QString google = QStringLiteral(
        "http://maps.google.fr/maps?f=q&hl=fr&q=paris&ll=48.856614,2.352222&spn=0.01,0.02&t=h");
    const QString filler(100000, QLatin1Char('x'));

    QTest::newRow("portal address, dot locale")
        << 0 << "." << portal << QStringList{"48.856614", e, e} << QStringList{"2.3522219", e, e}
        << 0;
    QTest::newRow("portal address, comma locale")
        << 0 << "," << portal << QStringList{"48.856614", e, e} << QStringList{"2.3522219", e, e}
        << 0;
    QTest::newRow("portal page text, comma locale")
        << 0 << "," << pageText << QStringList{"47.2184", e, e} << QStringList{"-1.5537", e, e}
        << 0;
    QTest::newRow("portal address: its page-text markers are not read")
        << 0 << "." << portal + " addFavoriteMarker(5,6);interfaceViewer"
        << QStringList{"48.856614", e, e} << QStringList{"2.3522219", e, e} << 0;
    QTest::newRow("two portal addresses: the last one")
        << 0 << ","
        << "https://www.geoportail.gouv.fr/carte?c=1,2&z=3 " + portal
        << QStringList{"48.856614", e, e} << QStringList{"2.3522219", e, e} << 0;
    QTest::newRow("100000 characters before a portal address")
        << 0 << "." << filler + portal << QStringList{"48.856614", e, e}
        << QStringList{"2.3522219", e, e} << 0;
    QTest::newRow("cartes.gouv.fr address")
        << 0 << ","
        << "https://cartes.gouv.fr/explorer-les-cartes/?c=-1.5537,47.2184&z=14"
           "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)&permalink=yes"
        << QStringList{"47.2184", e, e} << QStringList{"-1.5537", e, e} << 0;
    QTest::newRow("portal, no marker: 0 / 0")
        << 0 << "."
        << "bonjour" << QStringList{"0", e, e} << QStringList{"0", e, e} << 0;
    QTest::newRow("portal, empty clipboard: 0 / 0")
        << 0 << "." << e << QStringList{"0", e, e} << QStringList{"0", e, e} << 0;
    QTest::newRow("portal address without &z=")
        << 0 << "."
        << "https://www.geoportail.gouv.fr/carte?c=2.35,48.85" << emptiedLat << emptiedLon << 1;
    QTest::newRow("portal address, &z= before ?c=")
        << 0 << "."
        << "https://www.geoportail.gouv.fr/carte?z=1&z=2&l=x?c=2.35,48.85" << emptiedLat
        << emptiedLon << 1;
    QTest::newRow("portal address, one number")
        << 0 << "."
        << "https://www.geoportail.gouv.fr/carte?c=2.35&z=12" << emptiedLat << emptiedLon << 1;
    QTest::newRow("portal address, upper-case ?C= and &Z=")
        << 0 << "."
        << "https://www.geoportail.gouv.fr/carte?C=2.35,48.85&Z=12" << emptiedLat << emptiedLon
        << 1;
    QTest::newRow("page text without );interfaceViewer")
        << 0 << "."
        << "addFavoriteMarker(-1.5537,47.2184,'Nantes')" << emptiedLat << emptiedLon << 1;
    QTest::newRow("portal address, longitude 1e400")
        << 0 << "."
        << "https://www.geoportail.gouv.fr/carte?c=1e400,48.85&z=12" << emptiedLat << emptiedLon
        << 1;
    QTest::newRow("page text, latitude 1e400")
        << 0 << "."
        << "addFavoriteMarker(2.35,1e400,'x');interfaceViewer" << emptiedLat << emptiedLon << 1;

    QTest::newRow("Google &ll= address, dot locale")
        << 1 << "." << google << QStringList{"48.856614", e, e} << QStringList{"2.352222", e, e}
        << 0;
    QTest::newRow("Google &ll= address, comma locale")
        << 1 << "," << google << QStringList{"48.856614", e, e} << QStringList{"2.352222", e, e}
        << 0;
    QTest::newRow("two &ll=: the last one")
        << 1 << "."
        << "http://maps.google.fr/maps?&ll=1,2&spn=3 " + google << QStringList{"48.856614", e, e}
        << QStringList{"2.352222", e, e} << 0;
    QTest::newRow("100000 characters before a Google address")
        << 1 << "," << filler + google << QStringList{"48.856614", e, e}
        << QStringList{"2.352222", e, e} << 0;
    QTest::newRow("today's Google place address")
        << 1 << ","
        << "https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2922926,17z/"
           "data=!3m1!4b1!4m6!3m5!1s0x47e66e2964e34e2d:0x8ddca9ee380ef7e0!8m2!3d48.8583701"
           "!4d2.2944813!16zL20vMDJqODE"
        << QStringList{"48.8583701", e, e} << QStringList{"2.2944813", e, e} << 0;
    QTest::newRow("&ll= without &sp after it")
        << 1 << "."
        << "http://maps.google.fr/maps?spn=1&ll=48.85,2.35" << emptiedLat << emptiedLon << 1;
    QTest::newRow("&ll= with one number: the latitude, then a beep")
        << 1 << ","
        << "http://maps.google.fr/maps?&ll=48.85&spn=0.01" << QStringList{"48.85", e, e}
        << QStringList{"0", e, e} << 1;
    QTest::newRow("upper-case &LL=")
        << 1 << "."
        << "http://maps.google.fr/maps?&LL=48.85,2.35&spn=0.01" << emptiedLat << emptiedLon << 1;
    QTest::newRow("Google, no marker") << 1 << "."
                                       << "bonjour" << emptiedLat << emptiedLon << 1;
    QTest::newRow("Google, empty clipboard") << 1 << "." << e << emptiedLat << emptiedLon << 1;
    QTest::newRow("Google, two characters") << 1 << "."
                                            << "ab" << emptiedLat << emptiedLon << 1;
    QTest::newRow("&ll= latitude 1e400")
        << 1 << "."
        << "http://maps.google.fr/maps?&ll=1e400,2.35&spn=0.01" << emptiedLat << emptiedLon << 1;
    QTest::newRow("&ll= longitude 1e400: the latitude, then a beep")
        << 1 << "."
        << "http://maps.google.fr/maps?&ll=48.85,1e400&spn=0.01" << QStringList{"48.85", e, e}
        << QStringList{"0", e, e} << 1;
}

void TestDecodeButtons::decodes() {
    QFETCH(int, button);
    QFETCH(QString, separator);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, lat);
    QFETCH(QStringList, lon);
    QFETCH(int, beeps);

    FormFixture f;
    Form1& w = *f.form;
    f.services.separator = separator.toStdString();
    f.fill("50,95", "-1,1", {"1", "2", "3"}, {"4", "5", "6"});
    f.services.clipboard = clipboard;

    w.Command4_Click(button);

    QCOMPARE(f.lat(), lat);
    QCOMPARE(f.lon(), lon);
    QCOMPARE(f.services.beeps, beeps);
    QCOMPARE(f.services.messages, QStringList());
    // The degree writes emptied the grads; decoding computes nothing.
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(w.Text2->text(), QString());
    for (const QString& text : f.lat() + f.lon())
        QVERIFY2(!text.contains("inf") && !text.contains("nan"), qPrintable(text));
    // The clipboard is only read.
    QCOMPARE(f.services.clipboard, clipboard);
    QVERIFY(!f.services.clipboardCleared);
}

void TestDecodeButtons::decodedWritesRunTheChangeRule() {
    // After a computation only the written fields change: the grads and the
    // mesh code go, Compute comes back.
    FormFixture f;
    Form1& w = *f.form;
    w.Command1_Click();
    QCOMPARE(w.Label1->text(), QString("20 31 B"));
    QVERIFY(!w.Command1->isEnabled());
    f.services.clipboard = "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12";

    QTest::mouseClick(w.Command4[0], Qt::LeftButton);

    QCOMPARE(f.lat(), (QStringList{"48.85", "", ""}));
    QCOMPARE(f.lon(), (QStringList{"2.35", "", ""}));
    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.Label1->text(), QString());
    QVERIFY(w.Command1->isEnabled());
    QVERIFY(w.Text3[1]->isEnabled());
    QVERIFY(w.Text4[1]->isEnabled());
    QVERIFY(w.ClearOnEdit);
}

void TestDecodeButtons::otherIndexDoesNothing() {
    FormFixture f;
    f.fill("50,95", "-1,1", {"1", "2", "3"}, {"4", "5", "6"});
    f.services.clipboard = "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12";
    f.form->Command4_Click(2);
    QCOMPARE(f.form->Text1->text(), QString("50,95"));
    QCOMPARE(f.lat(), (QStringList{"1", "2", "3"}));
    QCOMPARE(f.lon(), (QStringList{"4", "5", "6"}));
    QCOMPARE(f.services.beeps, 0);
}

void TestDecodeButtons::linkOfTheWindowDecodesBack_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("latTyped");
    QTest::addColumn<QString>("lonTyped");
    QTest::addColumn<QString>("latDecoded");
    QTest::addColumn<QString>("lonDecoded");

    QTest::newRow("Geoportail 48,85 / -1,1") << 0 << ","
                                             << "48,85"
                                             << "-1,1"
                                             << "48.85"
                                             << "-1.1";
    QTest::newRow("Geoportail 45.855 / 1.34722917") << 0 << "."
                                                    << "45.855"
                                                    << "1.34722917"
                                                    << "45.855"
                                                    << "1.34722917";
    QTest::newRow("Geoportail 47 13 6 / -1 33 0") << 0 << ","
                                                  << "47 13 6"
                                                  << "-1 33 0"
                                                  << "47.2183333333333"
                                                  << "-0.45";
    QTest::newRow("Google Maps 48,85 / -1,1") << 1 << ","
                                              << "48,85"
                                              << "-1,1"
                                              << "48.85"
                                              << "-1.1";
    QTest::newRow("Google Maps -33.9 / 18.4") << 1 << "."
                                              << "-33.9"
                                              << "18.4"
                                              << "-33.9"
                                              << "18.4";
}

void TestDecodeButtons::linkOfTheWindowDecodesBack() {
    QFETCH(int, service);
    QFETCH(QString, separator);
    QFETCH(QString, latTyped);
    QFETCH(QString, lonTyped);
    QFETCH(QString, latDecoded);
    QFETCH(QString, lonDecoded);

    FormFixture f;
    Form1& w = *f.form;
    f.services.separator = separator.toStdString();
    // A blank-separated entry is degrees, minutes and seconds.
    const QStringList lat = latTyped.split(' ');
    const QStringList lon = lonTyped.split(' ');
    f.fill("", "", lat, lon);
    if (service == 0)
        w.OpenGeoportail();
    else
        w.OpenGoogleMap();
    QCOMPARE(f.services.opened.size(), 1);

    f.services.clipboard = f.services.opened.first();
    w.Command4_Click(service);

    QCOMPARE(f.lat(), (QStringList{latDecoded, "", ""}));
    QCOMPARE(f.lon(), (QStringList{lonDecoded, "", ""}));
    QCOMPARE(f.services.beeps, 0);
}

QTEST_MAIN(TestDecodeButtons)
#include "test_form1_decode.moc"
