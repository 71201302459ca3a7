// Every caption is shown whole: its text, with the indicator of a check or
// option button, fits the part of its box that its containers leave visible.
// Run at 96 dpi and again with QT_SCALE_FACTOR=2.

#include "measure.h"
#include "qt_fixture.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QTest>

using namespace maillor;
using namespace maillor::qt;

Q_DECLARE_METATYPE(maillor::ControlId)

class TestCaptions : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void shownWhole_data();
    void shownWhole();
    void optionCutByItsFrame();
};

namespace {

using enum ControlId;

enum class When { Start, Computed, Notice };

void checkWhole(const QWidget* w, const QString& caption, const QString& face) {
    const Room r = room(w);
    QCOMPARE(r.text, caption);
    const QString where = QStringLiteral("text %1..%2 x %3..%4 in visible %5..%6 x %7..%8")
                              .arg(r.needed.left())
                              .arg(r.needed.right())
                              .arg(r.needed.top())
                              .arg(r.needed.bottom())
                              .arg(r.visible.left())
                              .arg(r.visible.right() + 1)
                              .arg(r.visible.top())
                              .arg(r.visible.bottom() + 1);
    QVERIFY2(r.needed.left() >= r.visible.left(), qPrintable(where));
    QVERIFY2(r.needed.right() <= r.visible.right() + 1, qPrintable(where));
    QVERIFY2(r.needed.top() >= r.visible.top(), qPrintable(where));
    QVERIFY2(r.needed.bottom() <= r.visible.bottom() + 1, qPrintable(where));
    if (!r.indicator.isNull())
        QVERIFY2(r.visible.contains(r.indicator), qPrintable(QStringLiteral("indicator %1,%2 %3x%4")
                                                                 .arg(r.indicator.x())
                                                                 .arg(r.indicator.y())
                                                                 .arg(r.indicator.width())
                                                                 .arg(r.indicator.height())));
    // Measured in the face the window asks for, not a stand-in.
    QCOMPARE(QFontInfo(w->font()).family(), face);
}

} // namespace

void TestCaptions::initTestCase() {
    useProgramStyle();
    // The scaled run must really draw at twice the pixels.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    QCOMPARE(qApp->devicePixelRatio(), scale);
}

void TestCaptions::shownWhole_data() {
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<int>("when");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("face"); // the face the font resolves to
    const QString sans = QStringLiteral("Liberation Sans Narrow");
    const QString serif = QStringLiteral("Liberation Serif");
    const int start = int(When::Start);
    // clang-format off
    QTest::newRow("Label1, mesh code") << Label1 << int(When::Computed) << "20 31 B" << serif;
    QTest::newRow("Command1") << Command1 << start << "Calculer" << sans;
    QTest::newRow("label2") << label2 << start << "Latitude" << sans;
    QTest::newRow("Label3") << Label3 << start << "Longitude" << sans;
    QTest::newRow("Label4") << Label4 << start << "MEN" << serif;
    QTest::newRow("Command2") << Command2 << start << "Quitter" << sans;
    QTest::newRow("Label5") << Label5 << start << " Options Kelo : lat/long /NTF  " << sans;
    QTest::newRow("Label7") << Label7 << start << "Degrés         Min          Sec" << sans;
    QTest::newRow("Check1") << Check1 << start << "/ Paris" << sans;
    QTest::newRow("Check2") << Check2 << start << "/ Paris" << sans;
    QTest::newRow("Label8") << Label8 << start << "Grades" << sans;
    QTest::newRow("Label6") << Label6 << start << " Longitude Ouest = négatif      ex : - 5.3 = O 5.3 " << sans;
    QTest::newRow("Command3") << Command3 << start << "Raz" << sans;
    QTest::newRow("Label9, rule") << Label9 << start << QString(127, '-') << serif;
    QTest::newRow("Command4(0)") << Command4_0 << start << "Geoportail => coord" << serif;
    QTest::newRow("Command4(1)") << Command4_1 << start << "GoogleMap => coord" << serif;
    QTest::newRow("Command5(0)") << Command5_0 << start << " Geoportail" << serif;
    QTest::newRow("Command5(1)") << Command5_1 << start << " GoogleMap" << serif;
    QTest::newRow("Text5") << Text5 << start << "2031B" << sans;
    QTest::newRow("Label10") << Label10 << start << "Choix MEN" << sans;
    QTest::newRow("cmdCoordPresse") << cmdCoordPresse << start << "Coord => presse papier" << serif;
    QTest::newRow("Option1(0)") << Option1_0 << start << "/ coordonnées" << sans;
    QTest::newRow("Option1(1)") << Option1_1 << start << "/ MEN" << sans;
    QTest::newRow("Label11") << Label11 << start << "COORDONNEES" << serif;
    QTest::newRow("Check3") << Check3 << start << "avec report dans les coordonnées" << serif;
    QTest::newRow("Label12") << Label12 << start << " Référence : https://fr.wikipedia.org/wiki/Nouvelle_triangulation_de_la_France" << serif;
    QTest::newRow("Label13") << Label13 << start << "Appel carte Web" << serif;
    QTest::newRow("Check4") << Check4 << start << "Dms > Decimal" << sans;
    QTest::newRow("LblflashX, notice") << LblflashX << int(When::Notice) << "   Internet non connecté  !     " << serif;
    // clang-format on
}

void TestCaptions::shownWhole() {
    QFETCH(ControlId, id);
    QFETCH(int, when);
    QFETCH(QString, caption);
    QFETCH(QString, face);
    QtFixture f;
    switch (When(when)) {
    case When::Start:
        checkWhole(f.w(id), caption, face);
        break;
    case When::Computed:
        f.form.Command1_Click();
        checkWhole(f.w(id), caption, face);
        break;
    case When::Notice: {
        // Measured while the notice is up.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.services.connected = false;
        bool seen = false;
        f.services.onEvents = [&] {
            seen = true;
            checkWhole(f.w(id), caption, face);
        };
        f.form.Command5_Click(0);
        QVERIFY(seen);
        break;
    }
    }
}

// The second option button reaches past its frame, so its caption must end
// before the frame's edge, not its own.
void TestCaptions::optionCutByItsFrame() {
    QtFixture f;
    const QWidget* option = f.w(Option1_1);
    QCOMPARE(option->width(), 57);
    QCOMPARE(visiblePart(option), QRect(0, 0, 49, 13));
    QCOMPARE(visiblePart(f.w(Option1_0)), QRect(0, 0, 97, 13));
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
