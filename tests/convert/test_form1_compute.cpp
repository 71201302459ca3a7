// Compute in the window: both directions, the Paris offset, the number format
// in a dot and a comma locale, and what Compute leaves enabled.

#include "form_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace maillor;

class TestCompute : public QObject {
    Q_OBJECT

  private slots:
    void converts_data();
    void converts();
    void disablesItselfAndTheParisBoxes();
    void enterComputesEvenWhenDisabled_data();
    void enterComputesEvenWhenDisabled();
};

void TestCompute::converts_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("degreesFromParis"); // Check1
    QTest::addColumn<bool>("gradsFromParis");   // Check2
    QTest::addColumn<bool>("dmsToDecimal");     // Check4
    QTest::addColumn<QStringList>("before");    // Text1, Text2, Text3(0..2), Text4(0..2)
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("beeps"); // a position outside the mesh grid beeps too

    const QString e;
    QTest::newRow("50.95/-1.1 grads from Paris, dot")
        << "." << false << true << false << QStringList{"50.95", "-1.1", e, e, e, e, e, e}
        << QStringList{"50.95", "-1.1", "45.855", e, e, "1.34722917", e, e} << 0;
    QTest::newRow("50,95/-1,1 grads from Paris, comma")
        << "," << false << true << false << QStringList{"50,95", "-1,1", e, e, e, e, e, e}
        << QStringList{"50,95", "-1,1", "45,855", e, e, "1,34722917", e, e} << 0;
    QTest::newRow("both boxes ticked: no offset")
        << "." << true << true << false << QStringList{"50.95", "-1.1", e, e, e, e, e, e}
        << QStringList{"50.95", "-1.1", "45.855", e, e, "-0.99", e, e} << 0;
    QTest::newRow("neither box ticked: no offset, comma")
        << "," << false << false << false << QStringList{"50.95", "-1.1", e, e, e, e, e, e}
        << QStringList{"50.95", "-1.1", "45,855", e, e, "-0,99", e, e} << 0;
    QTest::newRow("degrees from Paris, grads from Greenwich")
        << "." << true << false << false << QStringList{"50.95", "-1.1", e, e, e, e, e, e}
        << QStringList{"50.95", "-1.1", "45.855", e, e, "-3.32722917", e, e} << 0;
    QTest::newRow("45 51 18 / 1.34722917 to grads, dot")
        << "." << false << true << false << QStringList{e, e, "45", "51", "18", "1.34722917", e, e}
        << QStringList{"50.95", "-1.1", "45", "51", "18", "1.34722917", e, e} << 0;
    QTest::newRow("45 51 18 / 1,34722917 to grads, comma")
        << "," << false << true << false << QStringList{e, e, "45", "51", "18", "1,34722917", e, e}
        << QStringList{"50,95", "-1,1", "45", "51", "18", "1,34722917", e, e} << 0;
    QTest::newRow("Dms > Decimal rewrites the triple")
        << "." << false << true << true << QStringList{e, e, "45", "51", "18", "1.34722917", e, e}
        << QStringList{"50.95", "-1.1", "45.855", e, e, "1.34722917", e, e} << 0;
    QTest::newRow("Dms > Decimal, comma")
        << "," << false << true << true << QStringList{e, e, "45", "51", "18", "1", "20", e}
        << QStringList{"50,95", "-1,11543982", "45,855", e, e, "1,33333333333333", e, e} << 0;
    QTest::newRow("100 grads keeps its separator, dot")
        << "." << false << true << false << QStringList{"100", "0", e, e, e, e, e, e}
        << QStringList{"100", "0", "90.", e, e, "2.33722917", e, e} << 1;
    QTest::newRow("100 grads keeps its separator, comma")
        << "," << false << false << false << QStringList{"100", "0", e, e, e, e, e, e}
        << QStringList{"100", "0", "90,", e, e, "0,", e, e} << 1;
    QTest::newRow("-5 degrees 30 minutes read as -4.5")
        << "." << false << false << false << QStringList{e, e, "-5", "30", e, "0", e, e}
        << QStringList{"-5.", "0.", "-5", "30", e, "0", e, e} << 1;
    QTest::newRow("both formats filled: nothing converted")
        << "." << false << true << false << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << 1;
    QTest::newRow("blank grads are not empty")
        << "." << false << true << false << QStringList{"  ", " ", "45", e, e, "1", e, e}
        << QStringList{"  ", " ", "45", e, e, "1", e, e} << 0;
    QTest::newRow("empty degrees and grads: 0 then the triple's minutes")
        << "." << false << false << false << QStringList{e, "0", e, "30", e, e, e, e}
        << QStringList{"0.55555556", "0", "0.", "30", e, "0.", e, e} << 1;
    QTest::newRow("1e400 grads: beep, that coordinate unconverted")
        << "." << false << true << false << QStringList{"1e400", "-1.1", e, e, e, e, e, e}
        << QStringList{"1e400", "-1.1", e, e, e, "1.34722917", e, e} << 2;
    QTest::newRow("overflowing degrees to grads: beep")
        << "." << false << false << false << QStringList{e, "0", "1e308", e, e, "0", e, e}
        << QStringList{e, "0", "1e308", e, e, "0", e, e} << 1;
    QTest::newRow("minutes 1e400: beep, Dms > Decimal writes nothing")
        << "." << false << false << true << QStringList{e, "0", "1", "1e400", e, "0", e, e}
        << QStringList{e, "0", "1", "1e400", e, "0", e, e} << 1;
}

void TestCompute::converts() {
    QFETCH(QString, separator);
    QFETCH(bool, degreesFromParis);
    QFETCH(bool, gradsFromParis);
    QFETCH(bool, dmsToDecimal);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, beeps);

    FormFixture f;
    f.services.separator = separator.toStdString();
    f.form->Check1->setChecked(degreesFromParis);
    f.form->Check2->setChecked(gradsFromParis);
    f.form->Check4->setChecked(dmsToDecimal);
    f.fill(before[0], before[1], before.mid(2, 3), before.mid(5, 3));

    f.form->Command1_Click();

    const QStringList fields =
        QStringList{f.form->Text1->text(), f.form->Text2->text()} + f.lat() + f.lon();
    QCOMPARE(fields, after);
    QCOMPARE(f.services.beeps, beeps);
    QVERIFY(f.form->ClearOnEdit);
    for (const QString& text : fields)
        QVERIFY2(!text.contains("inf") && !text.contains("nan"), qPrintable(text));
}

void TestCompute::disablesItselfAndTheParisBoxes() {
    FormFixture f;
    QVERIFY(f.form->Command1->isEnabled());
    QTest::mouseClick(f.form->Command1, Qt::LeftButton);
    QCOMPARE(f.form->Text3[0]->text(), QString("45.855"));
    QVERIFY(!f.form->Command1->isEnabled());
    QVERIFY(!f.form->Check1->isEnabled());
    QVERIFY(!f.form->Check2->isEnabled());
    // The boxes keep their values.
    QVERIFY(f.form->Check2->isChecked());
    QVERIFY(!f.form->Check1->isChecked());
    // Compute's writes enable the minutes and seconds of the triples it wrote.
    QVERIFY(f.form->Text3[1]->isEnabled());
    QVERIFY(f.form->Text4[2]->isEnabled());
}

void TestCompute::enterComputesEvenWhenDisabled_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in Text1") << 1 << int(Qt::Key_Return);
    QTest::newRow("Enter in Text2") << 2 << int(Qt::Key_Enter);
}

void TestCompute::enterComputesEvenWhenDisabled() {
    QFETCH(int, field);
    QFETCH(int, key);
    FormFixture f;
    f.form->Command1_Click();
    QVERIFY(!f.form->Command1->isEnabled());
    // Degrees filled by the first run; emptying one, quietly, shows a second run.
    f.form->ClearOnEdit = false;
    f.form->Text4[0]->clear();
    f.form->ClearOnEdit = true;
    f.form->CheckOff();
    QTest::keyClick(field == 1 ? f.form->Text1 : f.form->Text2, Qt::Key(key));
    QCOMPARE(f.form->Text4[0]->text(), QString("1.34722917"));
}

QTEST_MAIN(TestCompute)
#include "test_form1_compute.moc"
