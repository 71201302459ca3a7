// Huge input through the window: 64 MB of clipboard text, with and without
// markers, through both decode buttons, and 1 MB typed into a field in one
// piece (a paste, or an input method's commit) before Compute runs. A field
// keeps Qt's standard limit of 32767 characters.

#include "form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>

using namespace maillor;

namespace {

constexpr qsizetype kClipboardSize = 64 * 1024 * 1024;
constexpr qsizetype kTypedSize = 1024 * 1024;
constexpr int kFieldLimit = 32767;

// head, then whole units, then tail: at least size characters. Whole units
// keep a marker from running into the head or the tail.
QString built(const QString& head, const QString& unit, const QString& tail, qsizetype size) {
    const qsizetype room = size - head.size() - tail.size();
    return head + unit.repeated((room + unit.size() - 1) / unit.size()) + tail;
}

QLineEdit* field(Form1& w, const QString& name) {
    if (name == "Text1")
        return w.Text1;
    if (name == "Text2")
        return w.Text2;
    if (name == "Text5")
        return w.Text5;
    const int i = name.at(6).digitValue();
    return name.startsWith("Text3") ? w.Text3[i] : w.Text4[i];
}

void typeInOnePiece(QLineEdit* target, const QString& text) {
    target->setFocus();
    target->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

const QString kPageText = QStringLiteral("Lorem ipsum, dolor sit amet. 48.85 2.35 ");

} // namespace

class TestHuge : public QObject {
    Q_OBJECT

  private slots:
    void clipboard_data();
    void clipboard();
    void typedMegabyte_data();
    void typedMegabyte();
};

void TestHuge::clipboard_data() {
    // The clipboard is head + unit repeated + tail, 64 MB or a few bytes more.
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("button");  // 0 Geoportail => coord, 1 GoogleMap => coord
    QTest::addColumn<QString>("lat"); // Text3(0) after
    QTest::addColumn<QString>("lon"); // Text4(0) after
    QTest::addColumn<int>("beeps");

    const QString e;
    QTest::newRow("page text, Geoportail") << e << kPageText << e << 0 << "0"
                                           << "0" << 0;
    QTest::newRow("page text, GoogleMap") << e << kPageText << e << 1 << e << e << 1;
    QTest::newRow("accented text, Geoportail")
        << e << QStringLiteral("Données été ½ ٫ 😀 ") << e << 0 << "0"
        << "0" << 0;
    QTest::newRow("page text then portal address, Geoportail")
        << e << kPageText << "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=15" << 0
        << "48.85"
        << "2.35" << 0;
    QTest::newRow("page text then &ll=, GoogleMap")
        << e << kPageText << "https://maps.google.fr/maps?hl=fr&ll=48.856614,2.352222&spn=0.01" << 1
        << "48.856614"
        << "2.352222" << 0;
    QTest::newRow("geoportail.gouv.fr?c= repeated then the position, Geoportail")
        << e << "geoportail.gouv.fr?c="
        << "2.35,48.85&z=15" << 0 << "48.85"
        << "2.35" << 0;
    QTest::newRow("addFavoriteMarker( repeated then the position, Geoportail")
        << e << "addFavoriteMarker("
        << "-1.5537,47.2184);interfaceViewer" << 0 << "47.2184"
        << "-1.5537" << 0;
    QTest::newRow("portal longitude 0. and 64 MB of zeros, Geoportail")
        << "https://www.geoportail.gouv.fr/carte?c=0."
        << "0"
        << "1,48.85&z=15" << 0 << "48.85"
        << "0" << 0;
    QTest::newRow("portal longitude of 64 MB of nines, Geoportail")
        << "https://www.geoportail.gouv.fr/carte?c="
        << "9"
        << ",48.85&z=15" << 0 << e << e << 1;
    QTest::newRow("!3d48.85!4d2.35 then !3d repeated, GoogleMap") << "!3d48.85!4d2.35"
                                                                  << "!3d" << e << 1 << "48.85"
                                                                  << "2.35" << 0;
    QTest::newRow("/@48.85,2.35,15z then /@1,1 repeated, GoogleMap") << "/@48.85,2.35,15z"
                                                                     << "/@1,1" << e << 1 << "48.85"
                                                                     << "2.35" << 0;
    QTest::newRow("q=1, repeated, GoogleMap") << e << "q=1," << e << 1 << e << e << 1;
    QTest::newRow("&ll= repeated, GoogleMap") << e << "&ll=" << e << 1 << e << e << 1;
    QTest::newRow("&ll= and a latitude of 64 MB of nines, GoogleMap")
        << "&ll="
        << "9"
        << ",2.35&spn=0.01" << 1 << e << e << 1;
}

void TestHuge::clipboard() {
    QFETCH(QString, head);
    QFETCH(QString, unit);
    QFETCH(QString, tail);
    QFETCH(int, button);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(int, beeps);

    FormFixture f;
    f.services.separator = std::string(",");
    f.services.clipboard = built(head, unit, tail, kClipboardSize);
    QVERIFY(f.services.clipboard.size() >= kClipboardSize);
    f.form->Command4[button]->click();

    QCOMPARE(f.form->Text3[0]->text(), lat);
    QCOMPARE(f.form->Text4[0]->text(), lon);
    QCOMPARE(f.services.beeps, beeps);
    const QStringList empty{QString(), QString()};
    QCOMPARE((QStringList{f.form->Text3[1]->text(), f.form->Text3[2]->text()}), empty);
    QCOMPARE((QStringList{f.form->Text4[1]->text(), f.form->Text4[2]->text()}), empty);
    QVERIFY(f.form->ClearOnEdit);
}

void TestHuge::typedMegabyte_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("unit"); // repeated until the typed text holds 1 MB
    QTest::addColumn<QString>("run");  // "Enter", "Calculer" or "Geoportail"
    // Text1, Text2, Text3(0), Text4(0) and Label1 after; the typed field's entry is not read.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("beeps");

    const QString e;
    QTest::newRow("Text1: 1 and zeros, beyond a double")
        << "Text1"
        << "1"
        << "0"
        << "Enter" << QStringList{e, "-1.1", e, "1.34722917", e} << 2;
    QTest::newRow("Text1: 50.95 and zeros")
        << "Text1"
        << "50.95"
        << "0"
        << "Enter" << QStringList{e, "-1.1", "45.855", "1.34722917", "20 31 B"} << 0;
    QTest::newRow("Text1: 0. and zeros, the 5 cut off")
        << "Text1"
        << "0."
        << "0"
        << "Calculer" << QStringList{e, "-1.1", "0.", "1.34722917", e} << 1;
    QTest::newRow("Text1: accented letters")
        << "Text1" << e << "é"
        << "Enter" << QStringList{e, "-1.1", "0.", "1.34722917", e} << 1;
    QTest::newRow("Text2: blanks")
        << "Text2" << e << " "
        << "Enter" << QStringList{"50.95", e, "45.855", "2.33722917", e} << 0;
    QTest::newRow("Text3(0): nines, beyond a double")
        << "Text3(0)" << e << "9"
        << "Calculer" << QStringList{e, "-2.5969213", e, "0", e} << 1;
    QTest::newRow("Text5: 2031B and letters, Geoportail on the mesh")
        << "Text5"
        << "2031B"
        << "x"
        << "Geoportail" << QStringList{"50.95", "-1.1", "45.855", "1.34722917", "20 31 B"} << 0;
}

void TestHuge::typedMegabyte() {
    QFETCH(QString, target);
    QFETCH(QString, head);
    QFETCH(QString, unit);
    QFETCH(QString, run);
    QFETCH(QStringList, after);
    QFETCH(int, beeps);

    FormFixture f;
    Form1& w = *f.form;
    if (target == "Text5")
        w.Option1[1]->click();
    QLineEdit* typed = field(w, target);
    const QString text = built(head, unit, QString(), kTypedSize);
    typeInOnePiece(typed, text);
    // Qt's standard field limit: the rest of the text is not taken.
    QCOMPARE(typed->text().size(), kFieldLimit);
    QCOMPARE(typed->text(), text.left(kFieldLimit));

    if (run == "Enter")
        QTest::keyClick(typed, Qt::Key_Return);
    else if (run == "Calculer")
        w.Command1->click();
    else
        w.Command5[0]->click();

    const std::array<QLineEdit*, 4> shown{w.Text1, w.Text2, w.Text3[0], w.Text4[0]};
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != typed)
            QCOMPARE(shown[i]->text(), after[static_cast<int>(i)]);
    QCOMPARE(w.Label1->text(), after[4]);
    QCOMPARE(typed->text(), text.left(kFieldLimit));
    QCOMPARE(f.services.beeps, beeps);
    QVERIFY(w.ClearOnEdit);
    if (run == "Geoportail") {
        QCOMPARE(f.services.opened,
                 QStringList{"https://www.geoportail.gouv.fr/donnee/51/cartes-ign?c=1.34722917,"
                             "45.855&z=0.00000735680779678839&l=GEOGRAPHICALGRIDSYSTEMS.MAPS.3D$"
                             "GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes"});
    }
}

QTEST_MAIN(TestHuge)
#include "test_form1_huge.moc"
