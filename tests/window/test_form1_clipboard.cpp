// Copying the position to the clipboard: one line, longitude first, in the
// locale's number text, with the hemisphere letter of the longitude.

#include "form_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace maillor;

class TestClipboardExport : public QObject {
    Q_OBJECT

  private slots:
    void line_data();
    void line();
    void gradsNotComputedGiveZero();
};

void TestClipboardExport::line_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("lat"); // Text3(0..2)
    QTest::addColumn<QStringList>("lon"); // Text4(0..2)
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    const QString e;
    const QStringList empty{e, e, e};
    QTest::newRow("all fields empty") << "." << empty << empty << "0 O / 0" << 0;
    QTest::newRow("45 30 0 / 2 15 0, dot locale")
        << "." << QStringList{"45", "30", "0"} << QStringList{"2", "15", "0"} << "2.25 E / 45.5"
        << 0;
    QTest::newRow("45 30 0 / 2 15 0, comma locale")
        << "," << QStringList{"45", "30", "0"} << QStringList{"2", "15", "0"} << "2,25 E / 45,5"
        << 0;
    QTest::newRow("48.85 / -1.5: west with a northern latitude")
        << "." << QStringList{"48.85", e, e} << QStringList{"-1.5", e, e} << "-1.5 O / 48.85" << 0;
    QTest::newRow("48,85 / -1,5, comma locale")
        << "," << QStringList{"48,85", e, e} << QStringList{"-1,5", e, e} << "-1,5 O / 48,85" << 0;
    QTest::newRow("-33.9 / 18.4: east with a southern latitude")
        << "." << QStringList{"-33.9", e, e} << QStringList{"18.4", e, e} << "18.4 E / -33.9" << 0;
    QTest::newRow("longitude 0") << "." << QStringList{"45", e, e} << QStringList{"0", e, e}
                                 << "0 O / 45" << 0;
    QTest::newRow("latitude degrees 1e400")
        << "." << QStringList{"1e400", e, e} << QStringList{"2", e, e} << e << 1;
    QTest::newRow("longitude degrees -1e400")
        << "," << QStringList{"45", e, e} << QStringList{"-1e400", e, e} << e << 1;
}

void TestClipboardExport::line() {
    QFETCH(QString, separator);
    QFETCH(QStringList, lat);
    QFETCH(QStringList, lon);
    QFETCH(QString, expected);
    QFETCH(int, beeps);

    FormFixture f;
    f.services.separator = separator.toStdString();
    f.fill("50,95", "-1,1", lat, lon);
    f.services.clipboard = "ancien contenu\r\n";

    QTest::mouseClick(f.form->cmdCoordPresse, Qt::LeftButton);

    QVERIFY(f.services.clipboardCleared);
    QCOMPARE(f.services.clipboard, expected);
    QCOMPARE(f.services.beeps, beeps);
    // The export reads the fields and writes none.
    QCOMPARE(f.lat(), lat);
    QCOMPARE(f.lon(), lon);
    QCOMPARE(f.form->Text1->text(), QString("50,95"));
}

void TestClipboardExport::gradsNotComputedGiveZero() {
    // Typing grads after a computation empties the degrees the export reads.
    FormFixture f;
    f.form->Command1_Click();
    QCOMPARE(f.form->Text3[0]->text(), QString("45.855"));
    f.form->Text1->setFocus();
    f.form->Text1->end(false);
    QTest::keyClicks(f.form->Text1, "5");

    f.form->cmdCoordPresse_Click();

    QCOMPARE(f.services.clipboard, QString("0 O / 0"));
}

QTEST_MAIN(TestClipboardExport)
#include "test_form1_clipboard.moc"
