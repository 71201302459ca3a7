// The mesh code in the window: shown by Compute, typed in Text5 and carried
// into the coordinates, and the choice between the position and a typed code.

#include "form_fixture.h"
#include "window/system_colours.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace maillor;

namespace {

const QString kMeshError = QStringLiteral(" erreur entrée maille");

// Records the beeps and message boxes in the order they come.
class SequenceServices final : public Services {
  public:
    QStringList events;

    void clearClipboard() override {}
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    void beep() override { events << QStringLiteral("beep"); }
    void messageBox(const QString& text) override { events << QStringLiteral("box:") + text; }
    void processEvents() override {}
    double timeOfDay() override { return 43200.0; }
    std::string decimalSeparator() override { return "."; }
    bool openUrl(const QString&) override { return true; }
    bool internetConnected() override { return true; }
    bool offline() override { return false; }
};

// Everything a mesh entry could write, in one list: Text1, Text2, Text3(0..2),
// Text4(0..2), Label1, Text5.
QStringList snapshot(const Form1& form) {
    QStringList all{form.Text1->text(), form.Text2->text()};
    for (QLineEdit* field : form.Text3)
        all << field->text();
    for (QLineEdit* field : form.Text4)
        all << field->text();
    return all << form.Label1->text() << form.Text5->text();
}

QStringList coordinates(const FormFixture& f) {
    return QStringList{f.form->Text1->text(), f.form->Text2->text()} + f.lat() + f.lon();
}

void chooseTypedMesh(Form1& form, const QString& code) {
    form.Option1[1]->setChecked(true);
    form.Text5->setText(code);
}

QColor baseColour(const QWidget* widget) {
    return widget->palette().color(QPalette::Base);
}

// A click on the round indicator, which is inside the clickable part whatever
// the length of the caption.
void clickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

class TestFormMesh : public QObject {
    Q_OBJECT

  private slots:
    void computeShowsTheCode_data();
    void computeShowsTheCode();
    void typedCodeCarriedIntoCoordinates_data();
    void typedCodeCarriedIntoCoordinates();
    void carriedDegreesAreFromGreenwich_data();
    void carriedDegreesAreFromGreenwich();
    void rejectedCodeChangesNothing_data();
    void rejectedCodeChangesNothing();
    void validCodeWithoutCarryChangesNothing_data();
    void validCodeWithoutCarryChangesNothing();
    void everyQuarterOfTheGridComesBack();
    void choosingTheTypedMeshEnablesItsControls();
    void reselectingOrOtherIndexChangesNothing();
    void razLeavesTheMeshEntryAlone();
    void hugeTypedTextIsHandled_data();
    void hugeTypedTextIsHandled();
};

void TestFormMesh::computeShowsTheCode_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("before"); // Text1, Text2, Text3(0), Text4(0)
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    const QString e;
    QTest::newRow("50.95/-1.1 start-up position")
        << "." << QStringList{"50.95", "-1.1", e, e} << "20 31 B" << 0;
    QTest::newRow("50,95/-1,1 start-up position, comma")
        << "," << QStringList{"50,95", "-1,1", e, e} << "20 31 B" << 0;
    QTest::newRow("56.55/0.3 one-digit row")
        << "." << QStringList{"56.55", "0.3", e, e} << "2403 A" << 0;
    QTest::newRow("56,55/0,3 one-digit row, comma")
        << "," << QStringList{"56,55", "0,3", e, e} << "2403 A" << 0;
    QTest::newRow("50.95/-6.0 one-digit column")
        << "." << QStringList{"50.95", "-6.0", e, e} << "8 31 B" << 0;
    QTest::newRow("50,95/-6,0 one-digit column, comma")
        << "," << QStringList{"50,95", "-6,0", e, e} << "8 31 B" << 0;
    QTest::newRow("56.45/-5.9 one-digit column and row")
        << "." << QStringList{"56.45", "-5.9", e, e} << "803 D" << 0;
    QTest::newRow("56,45/-5,9 one-digit column and row, comma")
        << "," << QStringList{"56,45", "-5,9", e, e} << "803 D" << 0;
    QTest::newRow("57.2/0 northern edge") << "." << QStringList{"57.2", "0", e, e} << "2300 B" << 0;
    QTest::newRow("57,2/0 northern edge, comma")
        << "," << QStringList{"57,2", "0", e, e} << "2300 B" << 0;
    QTest::newRow("45.855/1.34722917 degrees to grads, then the code")
        << "." << QStringList{e, e, "45.855", "1.34722917"} << "20 31 B" << 0;
    QTest::newRow("45,855/1,34722917 degrees to grads, then the code, comma")
        << "," << QStringList{e, e, "45,855", "1,34722917"} << "20 31 B" << 0;
    QTest::newRow("58/0 north of row 0") << "." << QStringList{"58", "0", e, e} << e << 1;
    QTest::newRow("37/0 south of row 99") << "." << QStringList{"37", "0", e, e} << e << 1;
    QTest::newRow("37,0/0 south of row 99, comma")
        << "," << QStringList{"37,0", "0", e, e} << e << 1;
    QTest::newRow("50.95/-10 west of column 0")
        << "." << QStringList{"50.95", "-10", e, e} << e << 1;
    QTest::newRow("50.95/1e20 far east, no overflow")
        << "." << QStringList{"50.95", "1e20", e, e} << e << 1;
    // Degrees filled too, so that Compute converts nothing and only the mesh
    // step can beep.
    QTest::newRow("1e400/-1.1 latitude beyond a double")
        << "." << QStringList{"1e400", "-1.1", "1", "1"} << e << 1;
    QTest::newRow("50.95/1e400 longitude beyond a double")
        << "." << QStringList{"50.95", "1e400", "1", "1"} << e << 1;
    QTest::newRow("50.95/-1e400 longitude beyond a double, negative")
        << "." << QStringList{"50.95", "-1e400", "1", "1"} << e << 1;
    QTest::newRow("blank latitude") << "." << QStringList{"  ", "-1.1", e, e} << e << 0;
    QTest::newRow("blank longitude") << "." << QStringList{"50.95", " ", e, e} << e << 0;
    QTest::newRow("blank longitude, comma") << "," << QStringList{"50,95", " ", e, e} << e << 0;
}

void TestFormMesh::computeShowsTheCode() {
    QFETCH(QString, separator);
    QFETCH(QStringList, before);
    QFETCH(QString, shown);
    QFETCH(int, beeps);

    FormFixture f;
    f.services.separator = separator.toStdString();
    f.fill(before[0], before[1], {before[2]}, {before[3]});
    f.form->Command1_Click();

    QCOMPARE(f.form->Label1->text(), shown);
    QCOMPARE(f.services.beeps, beeps);
    QVERIFY(f.services.messages.isEmpty());
}

void TestFormMesh::typedCodeCarriedIntoCoordinates_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("after"); // Text1, Text2, Text3(0..2), Text4(0..2)
    QTest::addColumn<QString>("shown");

    const QString e;
    QTest::newRow("2031B") << "."
                           << "2031B"
                           << QStringList{"50.95", "-1.1", "45.855", e, e, "1.34722917", e, e}
                           << "20 31 B";
    QTest::newRow("2031B, comma") << ","
                                  << "2031B" << QStringList{"50,95", "-1,1",       "45,855", e,
                                                            e,       "1,34722917", e,        e}
                                  << "20 31 B";
    QTest::newRow("2031A") << "."
                           << "2031A"
                           << QStringList{"50.95", "-1.3", "45.855", e, e, "1.16722917", e, e}
                           << "20 31 A";
    QTest::newRow("2031C") << "."
                           << "2031C"
                           << QStringList{"50.85", "-1.3", "45.765", e, e, "1.16722917", e, e}
                           << "20 31 C";
    QTest::newRow("2031D") << "."
                           << "2031D"
                           << QStringList{"50.85", "-1.1", "45.765", e, e, "1.34722917", e, e}
                           << "20 31 D";
    QTest::newRow("2031D, comma") << ","
                                  << "2031D" << QStringList{"50,85", "-1,1",       "45,765", e,
                                                            e,       "1,34722917", e,        e}
                                  << "20 31 D";
    QTest::newRow("2031b lower case")
        << "."
        << "2031b" << QStringList{"50.95", "-1.1", "45.855", e, e, "1.34722917", e, e} << "20 31 B";
    // The centre of the mesh is the corner the four quarters share; Compute
    // finds quarter D there.
    QTest::newRow("2031 no letter")
        << "."
        << "2031" << QStringList{"50.9", "-1.2", "45.81", e, e, "1.25722917", e, e} << "20 31 D";
    QTest::newRow("2031 no letter, comma")
        << ","
        << "2031" << QStringList{"50,9", "-1,2", "45,81", e, e, "1,25722917", e, e} << "20 31 D";
    QTest::newRow("2031X not a quarter")
        << "."
        << "2031X" << QStringList{"50.9", "-1.2", "45.81", e, e, "1.25722917", e, e} << "20 31 D";
    QTest::newRow("2031 trailing blank")
        << "."
        << "2031 " << QStringList{"50.9", "-1.2", "45.81", e, e, "1.25722917", e, e} << "20 31 D";
    QTest::newRow(" 2031B leading blank")
        << "."
        << " 2031B" << QStringList{"50.95", "-1.1", "45.855", e, e, "1.34722917", e, e}
        << "20 31 B";
    QTest::newRow("  2031B  blanks both sides")
        << "."
        << "  2031B  " << QStringList{"50.95", "-1.1", "45.855", e, e, "1.34722917", e, e}
        << "20 31 B";
    QTest::newRow("0931A one-digit column")
        << "."
        << "0931A" << QStringList{"50.95", "-5.7", "45.855", e, e, "-2.79277083", e, e} << "9 31 A";
    QTest::newRow("0931A one-digit column, comma")
        << ","
        << "0931A" << QStringList{"50,95", "-5,7", "45,855", e, e, "-2,79277083", e, e} << "9 31 A";
    QTest::newRow("0831B") << "."
                           << "0831B"
                           << QStringList{"50.95", "-5.9", "45.855", e, e, "-2.97277083", e, e}
                           << "8 31 B";
    QTest::newRow("0000 first mesh, centre")
        << "."
        << "0000" << QStringList{"57.1", "-9.2", "51.39", e, e, "-5.94277083", e, e} << "000 D";
    QTest::newRow("0999 column 9 row 99, centre")
        << "."
        << "0999" << QStringList{"37.3", "-5.6", "33.57", e, e, "-2.70277083", e, e} << "9 99 D";
    QTest::newRow("5899D last mesh")
        << "."
        << "5899D" << QStringList{"37.25", "14.1", "33.525", e, e, "15.02722917", e, e}
        << "58 99 D";
}

void TestFormMesh::typedCodeCarriedIntoCoordinates() {
    QFETCH(QString, separator);
    QFETCH(QString, code);
    QFETCH(QStringList, after);
    QFETCH(QString, shown);

    FormFixture f;
    f.services.separator = separator.toStdString();
    chooseTypedMesh(*f.form, code);
    QVERIFY(f.form->Check3->isChecked());
    // Minutes and seconds typed earlier must not add to the carried position.
    f.fill({}, {}, {"10", "20", "30"}, {"1", "2", "3"});

    f.form->MEN2coord();

    QCOMPARE(coordinates(f), after);
    QCOMPARE(f.form->Label1->text(), shown);
    QCOMPARE(f.form->Text5->text(), code);
    QCOMPARE(f.services.beeps, 0);
    QVERIFY(f.services.messages.isEmpty());
}

void TestFormMesh::carriedDegreesAreFromGreenwich_data() {
    QTest::addColumn<bool>("degreesFromParis"); // Check1
    QTest::addColumn<bool>("gradsFromParis");   // Check2
    QTest::addColumn<QString>("grLon");
    QTest::addColumn<QString>("shown");

    QTest::newRow("grads from Paris, degrees from Greenwich") << false << true << "-1.1"
                                                              << "20 31 B";
    QTest::newRow("neither box") << false << false << "1.4969213"
                                 << "27 31 A";
    QTest::newRow("both boxes") << true << true << "1.4969213"
                                << "27 31 A";
    QTest::newRow("degrees from Paris, grads from Greenwich") << true << false << "4.0938426"
                                                              << "33 31 B";
}

void TestFormMesh::carriedDegreesAreFromGreenwich() {
    QFETCH(bool, degreesFromParis);
    QFETCH(bool, gradsFromParis);
    QFETCH(QString, grLon);
    QFETCH(QString, shown);

    FormFixture f;
    f.form->Check1->setChecked(degreesFromParis);
    f.form->Check2->setChecked(gradsFromParis);
    chooseTypedMesh(*f.form, "2031B");

    f.form->MEN2coord();

    const QString e;
    QCOMPARE(coordinates(f), (QStringList{"50.95", grLon, "45.855", e, e, "1.34722917", e, e}));
    QCOMPARE(f.form->Label1->text(), shown);
}

void TestFormMesh::rejectedCodeChangesNothing_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("carry"); // Check3

    const QStringList codes{"",      "   ",   "abcde", "203",   "203B",   "5900A", "9999",
                            "20315", "-2031", "+2031", "2O31B", "20 31B", "A2031"};
    for (const QString& code : codes) {
        QTest::addRow("\"%s\"", qPrintable(code)) << code << true;
        QTest::addRow("\"%s\" not carried", qPrintable(code)) << code << false;
    }
}

void TestFormMesh::rejectedCodeChangesNothing() {
    QFETCH(QString, code);
    QFETCH(bool, carry);

    SequenceServices services;
    Form1 form(services);
    form.Command1_Click(); // a position and its code on show
    QCOMPARE(form.Label1->text(), QString("20 31 B"));
    chooseTypedMesh(form, code);
    form.Check3->setChecked(carry);
    const QStringList before = snapshot(form);

    QVERIFY_THROWS_NO_EXCEPTION(form.MEN2coord());

    QCOMPARE(services.events, (QStringList{"box:" + kMeshError, "beep"}));
    QCOMPARE(snapshot(form), before);
    QVERIFY(!form.Command1->isEnabled()); // Compute was not run again
}

void TestFormMesh::validCodeWithoutCarryChangesNothing_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("2031B") << "2031B";
    QTest::newRow("2031") << "2031";
    QTest::newRow(" 2031B") << " 2031B";
    QTest::newRow("0000") << "0000";
    QTest::newRow("5899D") << "5899D";
}

void TestFormMesh::validCodeWithoutCarryChangesNothing() {
    QFETCH(QString, code);

    FormFixture f;
    f.form->Command1_Click();
    chooseTypedMesh(*f.form, code);
    f.form->Check3->setChecked(false);
    // Minutes and seconds too: without the carry they are not emptied either.
    f.fill("50.95", "-1.1", {"45", "51", "18"}, {"1", "20", "50"});
    f.form->Label1->setText("20 31 B");
    const QStringList before = snapshot(*f.form);

    f.form->MEN2coord();

    QCOMPARE(snapshot(*f.form), before);
    QCOMPARE(f.services.beeps, 0);
    QVERIFY(f.services.messages.isEmpty());
}

void TestFormMesh::everyQuarterOfTheGridComesBack() {
    FormFixture f;
    f.form->Option1[1]->setChecked(true);
    QStringList failures;
    for (int col = 0; col <= 58; ++col) {
        for (int row = 0; row <= 99; ++row) {
            for (char letter : {'A', 'B', 'C', 'D'}) {
                const QString typed = QString("%1%2%3")
                                          .arg(col, 2, 10, QChar('0'))
                                          .arg(row, 2, 10, QChar('0'))
                                          .arg(QChar(letter));
                const QString expected =
                    QString::number(col) +
                    (row < 10 ? QString("0%1").arg(row) : QString(" %1").arg(row)) + ' ' +
                    QChar(letter);
                f.form->Text5->setText(typed);
                f.form->MEN2coord();
                const QString shown = f.form->Label1->text();
                if (shown != expected)
                    failures << typed + " -> \"" + shown + "\", expected \"" + expected + "\"";
            }
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 codes do not come back, first: %2")
                                                .arg(failures.size())
                                                .arg(failures.mid(0, 5).join("; "))));
    QCOMPARE(f.services.beeps, 0);
    QVERIFY(f.services.messages.isEmpty());
}

void TestFormMesh::choosingTheTypedMeshEnablesItsControls() {
    FormFixture f;
    Form1& w = *f.form;
    const QColor menu = systemColour(SystemColour::MenuBackground);
    QVERIFY(w.Option1[0]->isChecked());
    QVERIFY(!w.Text5->isEnabled());
    QCOMPARE(baseColour(w.Text5), menu);

    clickOption(w.Option1[1]);
    QVERIFY(w.Option1[1]->isChecked());
    QVERIFY(!w.Option1[0]->isChecked());
    QVERIFY(w.Label10->isEnabled());
    QVERIFY(w.Text5->isEnabled());
    QVERIFY(w.Check3->isEnabled());
    QCOMPARE(baseColour(w.Text5), QColor(255, 255, 255));
    QCOMPARE(w.Text5->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(w.Text5->text(), QString("2031B"));
    QVERIFY(w.Check3->isChecked());

    w.Text5->setText("4512C");
    w.Check3->setChecked(false);
    clickOption(w.Option1[0]);
    QVERIFY(w.Option1[0]->isChecked());
    QVERIFY(!w.Option1[1]->isChecked());
    QVERIFY(!w.Label10->isEnabled());
    QVERIFY(!w.Text5->isEnabled());
    QVERIFY(!w.Check3->isEnabled());
    QCOMPARE(baseColour(w.Text5), menu);
    QCOMPARE(w.Text5->text(), QString("4512C"));
    QVERIFY(!w.Check3->isChecked());

    // Selecting by program goes through the same handling.
    w.Option1[1]->setChecked(true);
    QVERIFY(w.Text5->isEnabled());
    QCOMPARE(baseColour(w.Text5), QColor(255, 255, 255));
    QVERIFY(!w.Check3->isChecked());
    QCOMPARE(f.services.beeps, 0);
}

void TestFormMesh::reselectingOrOtherIndexChangesNothing() {
    FormFixture f;
    Form1& w = *f.form;
    const QColor marker(1, 2, 3);
    const auto mark = [&] {
        w.Label10->setEnabled(true);
        w.Text5->setEnabled(false);
        QPalette palette = w.Text5->palette();
        palette.setColor(QPalette::Base, marker);
        w.Text5->setPalette(palette);
    };
    const auto unchanged = [&] {
        return w.Label10->isEnabled() && !w.Text5->isEnabled() && baseColour(w.Text5) == marker;
    };

    // The controls are put in a state that neither choice gives, so any
    // handling that runs shows.
    mark();
    clickOption(w.Option1[0]);
    QVERIFY(w.Option1[0]->isChecked());
    QVERIFY2(unchanged(), "re-selecting \"/ coordonnées\"");

    w.Option1[1]->setChecked(true);
    mark();
    clickOption(w.Option1[1]);
    QVERIFY(w.Option1[1]->isChecked());
    QVERIFY2(unchanged(), "re-selecting \"/ MEN\"");

    for (int index : {-1, 2}) {
        w.Option1_Click(index);
        QVERIFY(w.Option1[1]->isChecked());
        QVERIFY2(unchanged(), qPrintable(QString("Option1_Click(%1)").arg(index)));
    }
}

void TestFormMesh::razLeavesTheMeshEntryAlone() {
    FormFixture f;
    Form1& w = *f.form;
    w.Option1[1]->setChecked(true);
    w.Text5->setText("4512C");
    w.Check3->setChecked(false);

    QTest::mouseClick(w.Command3, Qt::LeftButton);

    QCOMPARE(w.Text1->text(), QString()); // Raz did run
    QVERIFY(w.Option1[1]->isChecked());
    QVERIFY(w.Text5->isEnabled());
    QVERIFY(w.Check3->isEnabled());
    QVERIFY(w.Label10->isEnabled());
    QCOMPARE(baseColour(w.Text5), QColor(255, 255, 255));
    QCOMPARE(w.Text5->text(), QString("4512C"));
    QVERIFY(!w.Check3->isChecked());
}

void TestFormMesh::hugeTypedTextIsHandled_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const qsizetype mega = qsizetype(1) << 20;
    QTest::newRow("1 MB of digits") << QString(mega, '2') << false;
    QTest::newRow("1 MB of blanks") << QString(mega, ' ') << false;
    QTest::newRow("1 MB of letters") << QString(mega, 'x') << false;
    QTest::newRow("1 MB of non-ASCII") << QString(mega, QChar(0x00E9)) << false;
    QTest::newRow("2031 then 1 MB of digits") << "2031" + QString(mega, '7') << false;
    QTest::newRow("2031B then 1 MB of letters") << "2031B" + QString(mega, 'x') << true;
    QTest::newRow("2031B in 1 MB of blanks each side")
        << QString(mega, ' ') + "2031B" + QString(mega, ' ') << true;
}

void TestFormMesh::hugeTypedTextIsHandled() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    FormFixture f;
    f.form->Option1[1]->setChecked(true);
    // A line edit keeps 32767 characters unless told otherwise.
    f.form->Text5->setMaxLength(int(typed.size()));
    f.form->Text5->setText(typed);
    QCOMPARE(f.form->Text5->text().size(), typed.size());
    f.fill({}, {}, {}, {});

    QVERIFY_THROWS_NO_EXCEPTION(f.form->MEN2coord());

    if (accepted) {
        QCOMPARE(f.form->Text3[0]->text(), QString("45.855"));
        QCOMPARE(f.form->Text4[0]->text(), QString("1.34722917"));
        QCOMPARE(f.form->Label1->text(), QString("20 31 B"));
        QCOMPARE(f.services.beeps, 0);
        QVERIFY(f.services.messages.isEmpty());
    } else {
        QCOMPARE(f.form->Text3[0]->text(), QString());
        QCOMPARE(f.services.messages, QStringList{kMeshError});
        QCOMPARE(f.services.beeps, 1);
    }
}

QTEST_MAIN(TestFormMesh)
#include "test_form1_mesh.moc"
