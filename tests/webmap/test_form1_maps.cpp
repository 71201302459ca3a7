// The web map buttons in the window: the two links built from the fields, the
// portal's fallback position, the typed mesh, and the connection tests with
// their red notice and message.

#include "form_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <stdexcept>

using namespace maillor;

class TestMaps : public QObject {
    Q_OBJECT

  private slots:
    void linkFromFields_data();
    void linkFromFields();
    void linkBuiltButNotOpenedWhenNotConnected_data();
    void linkBuiltButNotOpenedWhenNotConnected();
    void command_data();
    void command();
    void noticeLooks();
    void noticeEndsOnTheClock_data();
    void noticeEndsOnTheClock();
    void noticeEndsSoonAfterTheClockJumps_data();
    void noticeEndsSoonAfterTheClockJumps();
    void secondClickDuringTheNoticeRunsFirst();
};

namespace {

const QString kGeo = QStringLiteral("https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=");
const QString kGeoTail = QStringLiteral(
    "&z=0.00000735680779678839"
    "&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes");
const QString kGoogle = QStringLiteral("https://www.google.com/maps?q=");
const QString kNotice = QStringLiteral("   Internet non connecté  !     ");

QString geo(const QString& lonLat) {
    return kGeo + lonLat + kGeoTail;
}

// What the notice looked like while its wait was running.
struct NoticeSeen {
    bool seen = false;
    bool visible = false;
    QString title;
    QRect geometry;
    QRect outer;
    int labelWidth = 0;
    QString text;
    QColor frameBackground;
    QColor labelBackground;
    QColor labelText;
};

void watchNotice(FormFixture& f, NoticeSeen& seen) {
    f.services.onEvents = [&f, &seen] {
        Form1& w = *f.form;
        seen.seen = true;
        seen.visible = w.FraFlash->isVisibleTo(&w);
        seen.title = w.FraFlash->title();
        seen.geometry = w.FraFlash->geometry();
        seen.outer = w.frameGeometry();
        seen.labelWidth = w.LblflashX->width();
        seen.text = w.LblflashX->text();
        seen.frameBackground = w.FraFlash->palette().color(QPalette::Window);
        seen.labelBackground = w.LblflashX->palette().color(QPalette::Window);
        seen.labelText = w.LblflashX->palette().color(QPalette::WindowText);
    };
}

} // namespace

void TestMaps::linkFromFields_data() {
    QTest::addColumn<int>("service"); // 0 Geoportail, 1 Google Maps
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("lat"); // Text3(0..2)
    QTest::addColumn<QStringList>("lon"); // Text4(0..2)
    QTest::addColumn<QString>("mesh"); // typed in Text5 with "/ MEN" chosen; empty: "/ coordonnées"
    QTest::addColumn<bool>("carry");   // Check3
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("latAfter");
    QTest::addColumn<QStringList>("lonAfter");

    const QString e;
    const QStringList paris{"48,85", e, e};
    const QStringList east{"2,35", e, e};
    const QStringList fallbackLat{"45,83753", e, e};
    const QStringList fallbackLon{"1,275315", e, e};

    QTest::newRow("Geoportail 48,85 / 2,35")
        << 0 << "," << paris << east << e << true << geo("2.35,48.85") << paris << east;
    QTest::newRow("Geoportail 48.85 / 2.35, dot locale")
        << 0 << "." << QStringList{"48.85", e, e} << QStringList{"2.35", e, e} << e << true
        << geo("2.35,48.85") << QStringList{"48.85", e, e} << QStringList{"2.35", e, e};
    QTest::newRow("Geoportail longitude -1,1")
        << 0 << "," << paris << QStringList{"-1,1", e, e} << e << true << geo("-1.1,48.85") << paris
        << QStringList{"-1,1", e, e};
    QTest::newRow("Geoportail 48 30 0 / 2 15 0")
        << 0 << "," << QStringList{"48", "30", "0"} << QStringList{"2", "15", "0"} << e << true
        << geo("2.25,48.5") << QStringList{"48", "30", "0"} << QStringList{"2", "15", "0"};
    QTest::newRow("Geoportail latitude empty: fallback")
        << 0 << "," << QStringList{e, e, e} << east << e << true << geo("1.275315,45.83753")
        << fallbackLat << fallbackLon;
    QTest::newRow("Geoportail latitude 0: fallback")
        << 0 << "," << QStringList{"0", e, e} << east << e << true << geo("1.275315,45.83753")
        << fallbackLat << fallbackLon;
    QTest::newRow("Geoportail latitude abc: fallback")
        << 0 << "," << QStringList{"abc", e, e} << east << e << true << geo("1.275315,45.83753")
        << fallbackLat << fallbackLon;
    QTest::newRow("Geoportail latitude 0,5: the comma ends it, fallback")
        << 0 << "," << QStringList{"0,5", e, e} << east << e << true << geo("1.275315,45.83753")
        << fallbackLat << fallbackLon;
    QTest::newRow("Geoportail latitude 0.5: no fallback")
        << 0 << "," << QStringList{"0.5", e, e} << east << e << true << geo("2.35,0.5")
        << QStringList{"0.5", e, e} << east;
    QTest::newRow("Geoportail fallback, dot locale")
        << 0 << "." << QStringList{e, e, e} << QStringList{"2.35", e, e} << e << true
        << geo("1.275315,45.83753") << QStringList{"45.83753", e, e}
        << QStringList{"1.275315", e, e};
    QTest::newRow("Geoportail fallback keeps the minutes typed")
        << 0 << "," << QStringList{e, "30", e} << east << e << true << geo("1.275315,46.33753")
        << QStringList{"45,83753", "30", e} << fallbackLon;
    QTest::newRow("Geoportail longitude empty")
        << 0 << "," << paris << QStringList{e, e, e} << e << true << geo(",48.85") << paris
        << QStringList{e, e, e};
    QTest::newRow("Geoportail / MEN 2031A carried")
        << 0 << "," << paris << east << "2031A" << true << geo("1.16722917,45.855")
        << QStringList{"45,855", e, e} << QStringList{"1,16722917", e, e};
    QTest::newRow("Geoportail / MEN 2031A not carried")
        << 0 << "," << paris << east << "2031A" << false << geo("2.35,48.85") << paris << east;

    QTest::newRow("Google 48,85 / 2,35")
        << 1 << "," << paris << east << e << true << kGoogle + "48.85%2C2.35" << paris << east;
    QTest::newRow("Google longitude -1,1")
        << 1 << "," << paris << QStringList{"-1,1", e, e} << e << true << kGoogle + "48.85%2C-1.1"
        << paris << QStringList{"-1,1", e, e};
    QTest::newRow("Google latitude empty: one blank")
        << 1 << "," << QStringList{e, e, e} << east << e << true << kGoogle + " "
        << QStringList{e, e, e} << east;
    QTest::newRow("Google latitude 0") << 1 << "," << QStringList{"0", e, e} << east << e << true
                                       << kGoogle + "0%2C2.35" << QStringList{"0", e, e} << east;
    QTest::newRow("Google latitude abc")
        << 1 << "," << QStringList{"abc", e, e} << east << e << true << kGoogle + "0%2C2.35"
        << QStringList{"abc", e, e} << east;
    QTest::newRow("Google latitude 0,5")
        << 1 << "," << QStringList{"0,5", e, e} << east << e << true << kGoogle + "0.5%2C2.35"
        << QStringList{"0,5", e, e} << east;
    QTest::newRow("Google longitude empty")
        << 1 << "," << paris << QStringList{e, e, e} << e << true << kGoogle + "48.85%2C" << paris
        << QStringList{e, e, e};
    QTest::newRow("Google / MEN 2031A carried")
        << 1 << "," << paris << east << "2031A" << true << kGoogle + "45.855%2C1.16722917"
        << QStringList{"45,855", e, e} << QStringList{"1,16722917", e, e};
    QTest::newRow("Google / MEN 2031A not carried") << 1 << "," << paris << east << "2031A" << false
                                                    << kGoogle + "48.85%2C2.35" << paris << east;
}

void TestMaps::linkFromFields() {
    QFETCH(int, service);
    QFETCH(QString, separator);
    QFETCH(QStringList, lat);
    QFETCH(QStringList, lon);
    QFETCH(QString, mesh);
    QFETCH(bool, carry);
    QFETCH(QString, link);
    QFETCH(QStringList, latAfter);
    QFETCH(QStringList, lonAfter);

    FormFixture f;
    Form1& w = *f.form;
    f.services.separator = separator.toStdString();
    f.fill("", "", lat, lon);
    if (!mesh.isEmpty()) {
        w.Option1[1]->click();
        QVERIFY(!w.Option1[0]->isChecked());
        w.Text5->setText(mesh);
        w.Check3->setChecked(carry);
    }

    if (service == 0)
        w.OpenGeoportail();
    else
        w.OpenGoogleMap();

    QCOMPARE(f.services.opened, QStringList{link});
    QCOMPARE(f.lat(), latAfter);
    QCOMPARE(f.lon(), lonAfter);
    QCOMPARE(f.services.beeps, 0);
    QCOMPARE(f.services.messages, QStringList());
}

void TestMaps::linkBuiltButNotOpenedWhenNotConnected_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<QStringList>("latAfter");
    QTest::addColumn<QStringList>("lonAfter");
    const QString e;
    // Geoportail writes its fallback, Google Maps the carried mesh.
    QTest::newRow("Geoportail") << 0 << QStringList{"45,83753", e, e}
                                << QStringList{"1,275315", e, e};
    QTest::newRow("Google Maps / MEN")
        << 1 << QStringList{"45,855", e, e} << QStringList{"1,16722917", e, e};
}

void TestMaps::linkBuiltButNotOpenedWhenNotConnected() {
    QFETCH(int, service);
    QFETCH(QStringList, latAfter);
    QFETCH(QStringList, lonAfter);

    FormFixture f;
    Form1& w = *f.form;
    f.services.separator = ",";
    f.fill("", "", {"", "", ""}, {"2,35", "", ""});
    w.WebConnected = false;
    if (service == 0) {
        w.OpenGeoportail();
    } else {
        w.Option1[1]->click();
        w.Text5->setText("2031A");
        w.OpenGoogleMap();
    }
    QCOMPARE(f.lat(), latAfter);
    QCOMPARE(f.lon(), lonAfter);
    QCOMPARE(f.services.opened, QStringList());
}

void TestMaps::command_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("webConnected");

    const QStringList none;
    const QStringList offlineMessage{"Internet non connecté"};
    // Compute turns the start-up grads 50.95 / -1.1 into 45.855 / 1.34722917.
    const QString geoLink = geo("1.34722917,45.855");
    const QString googleLink = kGoogle + "45.855%2C1.34722917";

    QTest::newRow("Geoportail, connected and online")
        << 0 << true << false << false << none << QStringList{geoLink} << true;
    QTest::newRow("Google Maps, connected and online")
        << 1 << true << false << false << none << QStringList{googleLink} << true;
    QTest::newRow("Geoportail, not connected, online")
        << 0 << false << false << true << none << none << false;
    QTest::newRow("Google Maps, not connected, online")
        << 1 << false << false << true << none << none << false;
    QTest::newRow("Geoportail, connected, offline")
        << 0 << true << true << false << offlineMessage << none << true;
    QTest::newRow("Google Maps, connected, offline")
        << 1 << true << true << false << offlineMessage << none << true;
    QTest::newRow("Geoportail, not connected, offline")
        << 0 << false << true << true << offlineMessage << none << false;
    QTest::newRow("index 2, connected and online: nothing opened")
        << 2 << true << false << false << none << none << true;
}

void TestMaps::command() {
    QFETCH(int, index);
    QFETCH(bool, connected);
    QFETCH(bool, offline);
    QFETCH(bool, notice);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, opened);
    QFETCH(bool, webConnected);

    FormFixture f;
    Form1& w = *f.form;
    f.services.separator = ",";
    f.services.connected = connected;
    f.services.isOffline = offline;
    NoticeSeen seen;
    watchNotice(f, seen);

    w.Command5_Click(index);

    QCOMPARE(seen.seen, notice);
    if (notice) {
        QVERIFY(seen.visible);
        QCOMPARE(seen.text, kNotice);
    } else {
        QCOMPARE(f.services.eventTurns, 0);
    }
    QVERIFY(!w.FraFlash->isVisibleTo(&w));
    QCOMPARE(f.services.messages, messages);
    QCOMPARE(f.services.opened, opened);
    QCOMPARE(w.WebConnected, webConnected);
    // Compute ran in every case.
    QCOMPARE(f.lat(), (QStringList{"45,855", "", ""}));
    QCOMPARE(f.lon(), (QStringList{"1,34722917", "", ""}));
    QCOMPARE(w.Label1->text(), QString("20 31 B"));
}

void TestMaps::noticeLooks() {
    FormFixture f;
    Form1& w = *f.form;
    f.services.connected = false;
    NoticeSeen seen;
    watchNotice(f, seen);

    w.Command5_Click(0);

    QVERIFY(seen.seen);
    QVERIFY(seen.visible);
    QCOMPARE(seen.title, QString());
    // 3400 by 800 twips, 15 twips to the pixel; the label 3200 wide.
    QCOMPARE(seen.geometry.width(), 227);
    QCOMPARE(seen.geometry.height(), 53);
    QCOMPARE(seen.labelWidth, 213);
    // Centred across the window; its top edge at the window's middle.
    QCOMPARE(seen.geometry.left(), seen.outer.width() / 2 - 113);
    QCOMPARE(seen.geometry.top(), seen.outer.height() / 2);
    QCOMPARE(seen.text, kNotice);
    QCOMPARE(seen.frameBackground, QColor(255, 0, 0));
    QCOMPARE(seen.labelBackground, QColor(255, 255, 255));
    QCOMPARE(seen.labelText, QColor(0, 0, 0));

    QVERIFY(!w.FraFlash->isVisibleTo(&w));
    QCOMPARE(w.FraFlash->title(), QString());
}

namespace {

// Runs at every turn of the notice wait and puts itself back for the next
// one: a wait that missed its end would spin for ever on the fake clock, so it
// fails instead.
struct RunawayGuard {
    FormFixture* f;
    void operator()() const {
        if (f->services.eventTurns > 100000)
            throw std::runtime_error("the notice never ends");
        f->services.onEvents = *this;
    }
};

} // namespace

void TestMaps::noticeEndsOnTheClock_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    // The start is rounded to the second, so half a second asked lasts 0 to 1 s.
    QTest::newRow("12:00:00.0 until 12:00:00.5") << 43200.0 << 43200.5;
    QTest::newRow("12:00:00.4 until 12:00:00.5") << 43200.4 << 43200.5;
    QTest::newRow("12:00:00.6 until 12:00:01.5") << 43200.6 << 43201.5;
    QTest::newRow("23:59:59.4 until 23:59:59.5") << 86399.4 << 86399.5;
    QTest::newRow("23:59:59.6 until 00:00:00.5") << 86399.6 << 0.5;
    QTest::newRow("23:59:59.8 until 00:00:00.5") << 86399.8 << 0.5;
}

void TestMaps::noticeEndsOnTheClock() {
    QFETCH(double, start);
    QFETCH(double, end);

    FormFixture f;
    f.services.connected = false;
    f.services.clock = start;
    f.services.tick = 0.01;
    const RunawayGuard guard{&f};
    f.services.onEvents = guard;

    try {
        f.form->Command5_Click(0);
    } catch (const std::runtime_error& error) {
        QFAIL(error.what());
    }

    const double elapsed = f.services.eventTurns * f.services.tick;
    QVERIFY2(qAbs(f.services.clock - end) <= 0.011,
             qPrintable(QString::number(f.services.clock, 'f', 3)));
    QVERIFY2(elapsed <= 1.0 + 0.011, qPrintable(QString::number(elapsed, 'f', 3)));
    QVERIFY(!f.form->FraFlash->isVisibleTo(f.form.get()));
}

void TestMaps::noticeEndsSoonAfterTheClockJumps_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("jumpTo"); // the clock when the first turn of events ends
    QTest::newRow("event held from 11:00 until 00:10 the next day") << 39600.0 << 600.0;
    QTest::newRow("event held from 13:00 until 00:10 the next day") << 46800.0 << 600.0;
    QTest::newRow("clock set back from 03:00 to 02:00") << 10799.8 << 7200.0;
    QTest::newRow("clock put forward from 02:00 to 03:00") << 7199.8 << 10800.0;
    QTest::newRow("event held from 11:00 until 15:00") << 39600.0 << 54000.0;
}

void TestMaps::noticeEndsSoonAfterTheClockJumps() {
    QFETCH(double, start);
    QFETCH(double, jumpTo);

    FormFixture f;
    f.services.connected = false;
    f.services.clock = start;
    f.services.tick = 0.01;
    const RunawayGuard guard{&f};
    // A long event inside the wait (a message box left open), or the clock
    // being set, moves the time of day by more than a turn.
    f.services.onEvents = [&f, &guard, jumpTo] {
        f.services.clock = jumpTo;
        f.services.onEvents = guard;
    };

    try {
        f.form->Command5_Click(0);
    } catch (const std::runtime_error& error) {
        QFAIL(error.what());
    }

    // Apart from the event, no longer than the half second asked plus the rounding.
    QVERIFY2(f.services.clock >= jumpTo && f.services.clock <= jumpTo + 1.0 + 0.011,
             qPrintable(QString::number(f.services.clock, 'f', 3)));
    QVERIFY(!f.form->FraFlash->isVisibleTo(f.form.get()));
}

void TestMaps::secondClickDuringTheNoticeRunsFirst() {
    FormFixture f;
    Form1& w = *f.form;
    f.services.separator = ",";
    f.services.connected = false;
    f.services.isOffline = true;
    f.services.clock = 43200.6;

    QStringList seenInside;
    QStringList fieldsBeforeInner;
    f.services.onEvents = [&] {
        fieldsBeforeInner = f.lat();
        w.Command5_Click(1);
        // The inner click has run to its end: its own notice, Compute and message.
        seenInside = f.services.messages;
        QVERIFY(!w.FraFlash->isVisibleTo(&w));
        QCOMPARE(f.lat(), (QStringList{"45,855", "", ""}));
    };

    w.Command5_Click(0);

    // The outer click was still waiting in its notice, before its Compute.
    QCOMPARE(fieldsBeforeInner, (QStringList{"", "", ""}));
    QCOMPARE(seenInside, QStringList{"Internet non connecté"});
    QCOMPARE(f.services.messages, (QStringList{"Internet non connecté", "Internet non connecté"}));
    QCOMPARE(f.services.opened, QStringList());
    QVERIFY(!w.WebConnected);
    QVERIFY(!w.FraFlash->isVisibleTo(&w));
    QVERIFY2(qAbs(f.services.clock - 43201.5) <= 0.11,
             qPrintable(QString::number(f.services.clock, 'f', 3)));
}

QTEST_MAIN(TestMaps)
#include "test_form1_maps.moc"
