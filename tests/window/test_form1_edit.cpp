// Editing one format clears the other; the partner "0"; the grads keys.

#include "form_fixture.h"
#include "window/system_colours.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace maillor;

class TestEdit : public QObject {
    Q_OBJECT

  private slots:
    void typing_data();
    void typing();
    void computeWritesClearNothingAndTheCodeStays();
    void nestedHandlersClearNothing();
    void arrowsMoveBetweenGradsFields_data();
    void arrowsMoveBetweenGradsFields();
    void keysInDegreeFieldsDoNothing();
};

namespace {

QLineEdit* field(Form1& w, const QString& name) {
    if (name == "Text1")
        return w.Text1;
    if (name == "Text2")
        return w.Text2;
    const int i = name.at(6).digitValue();
    return name.startsWith("Text3") ? w.Text3[i] : w.Text4[i];
}

} // namespace

void TestEdit::typing_data() {
    QTest::addColumn<QStringList>("before"); // Text1, Text2, Text3(0..2), Text4(0..2)
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("after");

    const QString e;
    QTest::newRow("Text1 with Text2 empty: Text2 gets 0")
        << QStringList{e, e, "45", "1", "2", "3", "4", "5"} << "Text1"
        << "5" << QStringList{"5", "0", e, e, e, e, e, e};
    QTest::newRow("Text2 with Text1 empty: Text1 stays empty")
        << QStringList{e, e, "45", e, e, "3", e, e} << "Text2"
        << "7" << QStringList{e, "7", e, e, e, e, e, e};
    QTest::newRow("Text3(0) with Text4(0) a blank: left alone")
        << QStringList{"1", "2", e, e, e, " ", e, e} << "Text3(0)"
        << "4" << QStringList{e, e, "4", e, e, " ", e, e};
    QTest::newRow("Text3(0) with Text4(0) empty: Text4(0) gets 0")
        << QStringList{"1", "2", e, e, e, e, e, e} << "Text3(0)"
        << "4" << QStringList{e, e, "4", e, e, "0", e, e};
    QTest::newRow("Text4(1) empties the grads, never writes Text3(0)")
        << QStringList{"1", "2", e, e, e, "3", e, e} << "Text4(1)"
        << "9" << QStringList{e, e, e, e, e, "3", "9", e};
    QTest::newRow("Text2 after a computation empties all degrees")
        << QStringList{"50.95", "-1.1", "45.855", "1", "2", "1.34722917", "3", "4"} << "Text2"
        << "0" << QStringList{"50.95", "-1.10", e, e, e, e, e, e};
}

void TestEdit::typing() {
    QFETCH(QStringList, before);
    QFETCH(QString, typedInto);
    QFETCH(QString, keys);
    QFETCH(QStringList, after);

    FormFixture f;
    Form1& w = *f.form;
    f.fill(before[0], before[1], before.mid(2, 3), before.mid(5, 3));
    w.Label1->setText("20 31 B");
    w.CheckOff();
    w.Min4On(); // so that Text4(1) takes keys

    QLineEdit* target = field(w, typedInto);
    target->setFocus();
    target->end(false);
    QTest::keyClicks(target, keys);

    const QStringList fields = QStringList{w.Text1->text(), w.Text2->text()} + f.lat() + f.lon();
    QCOMPARE(fields, after);
    QCOMPARE(w.Label1->text(), QString());
    QVERIFY(w.Command1->isEnabled());
    QVERIFY(w.Check1->isEnabled());
    QVERIFY(w.Check2->isEnabled());
    QVERIFY(w.ClearOnEdit);
}

void TestEdit::computeWritesClearNothingAndTheCodeStays() {
    FormFixture f;
    f.form->Command1_Click();
    QCOMPARE(f.form->Text1->text(), QString("50.95"));
    QCOMPARE(f.form->Text2->text(), QString("-1.1"));
    QCOMPARE(f.form->Text3[0]->text(), QString("45.855"));
    QCOMPARE(f.form->Label1->text(), QString("20 31 B"));
}

void TestEdit::nestedHandlersClearNothing() {
    // Writing "0" into the empty Text4(0) runs its handler with ClearOnEdit
    // off: it enables the longitude minutes but leaves the grads Text3 just emptied.
    FormFixture f;
    Form1& w = *f.form;
    QVERIFY(!w.Text4[1]->isEnabled());
    w.Text3[0]->setText("45");
    QCOMPARE(w.Text4[0]->text(), QString("0"));
    QVERIFY(w.Text4[1]->isEnabled());
    QVERIFY(w.Text4[2]->isEnabled());
    QCOMPARE(w.Text4[2]->palette().color(QPalette::Base),
             systemColour(SystemColour::WindowBackground));
    QVERIFY(w.Text3[1]->isEnabled());
    QCOMPARE(w.Text3[0]->text(), QString("45"));
    QCOMPARE(w.Text1->text(), QString());
}

void TestEdit::arrowsMoveBetweenGradsFields_data() {
    QTest::addColumn<bool>("fromText1");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Up in Text1") << true << int(Qt::Key_Up) << int(Qt::NoModifier);
    QTest::newRow("Down in Text1") << true << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("Shift+Down in Text2") << false << int(Qt::Key_Down) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Up in Text2") << false << int(Qt::Key_Up) << int(Qt::ControlModifier);
}

void TestEdit::arrowsMoveBetweenGradsFields() {
    QFETCH(bool, fromText1);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QLineEdit* from = fromText1 ? f.form->Text1 : f.form->Text2;
    QLineEdit* to = fromText1 ? f.form->Text2 : f.form->Text1;
    from->setFocus();
    QTest::keyClick(from, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), to);
    // Nothing computed.
    QCOMPARE(f.form->Text3[0]->text(), QString());
}

void TestEdit::keysInDegreeFieldsDoNothing() {
    FormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    f.fill("", "", {"45", "", ""}, {"1", "", ""});
    f.form->Text3[0]->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(f.form->Text3[0], key);
    QCOMPARE(f.form->Text1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), f.form->Text3[0]);
}

QTEST_MAIN(TestEdit)
#include "test_form1_edit.moc"
