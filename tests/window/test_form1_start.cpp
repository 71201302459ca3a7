// The window as it opens, its layout, Raz and Quitter.

#include "form_fixture.h"
#include "window/system_colours.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace maillor;

class TestStart : public QObject {
    Q_OBJECT

  private slots:
    void layout_data();
    void layout();
    void tabOrderStartsAtText1();
    void startUpState();
    void computeRightAfterStartUp();
    void razEmptiesEverything_data();
    void razEmptiesEverything();
    void quitCloses();
};

namespace {

QWidget* control(Form1& f, const QString& name) {
    static const auto table = [](Form1& w) {
        return QList<QPair<QString, QWidget*>>{{"Text1", w.Text1},
                                               {"Text2", w.Text2},
                                               {"Label1", w.Label1},
                                               {"Command1", w.Command1},
                                               {"label2", w.label2},
                                               {"Label3", w.Label3},
                                               {"Label4", w.Label4},
                                               {"Command2", w.Command2},
                                               {"Label5", w.Label5},
                                               {"Text4(0)", w.Text4[0]},
                                               {"Label7", w.Label7},
                                               {"Text3(1)", w.Text3[1]},
                                               {"Text3(2)", w.Text3[2]},
                                               {"Text4(1)", w.Text4[1]},
                                               {"Text4(2)", w.Text4[2]},
                                               {"Check1", w.Check1},
                                               {"Check2", w.Check2},
                                               {"Label8", w.Label8},
                                               {"Label6", w.Label6},
                                               {"Command3", w.Command3},
                                               {"Label9", w.Label9},
                                               {"Command4(0)", w.Command4[0]},
                                               {"Command4(1)", w.Command4[1]},
                                               {"Command5(0)", w.Command5[0]},
                                               {"Command5(1)", w.Command5[1]},
                                               {"Text5", w.Text5},
                                               {"Label10", w.Label10},
                                               {"cmdCoordPresse", w.cmdCoordPresse},
                                               {"Text3(0)", w.Text3[0]},
                                               {"Frame1", w.Frame1},
                                               {"Option1(0)", w.Option1[0]},
                                               {"Option1(1)", w.Option1[1]},
                                               {"Label11", w.Label11},
                                               {"Check3", w.Check3},
                                               {"Label12", w.Label12},
                                               {"Label13", w.Label13},
                                               {"Check4", w.Check4},
                                               {"FraFlash", w.FraFlash},
                                               {"LblflashX", w.LblflashX}};
    };
    for (const auto& [n, w] : table(f))
        if (n == name)
            return w;
    return nullptr;
}

QString caption(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

int px(int twips) {
    return qRound(twips / 15.0);
}

} // namespace

void TestStart::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // "*" where start-up replaces the design caption
    QTest::addColumn<QRect>("twips");

    const auto row = [](const char* name, const QString& text, int l, int t, int w, int h) {
        QTest::newRow(name) << QString(name) << text << QRect(l, t, w, h);
    };
    row("Text1", "50.95", 960, 960, 1695, 375);
    row("Text2", "-1.1", 960, 480, 1695, 375);
    row("Label1", "", 1200, 1800, 1215, 375);
    row("Command1", "Calculer", 3240, 1800, 2775, 375);
    row("label2", "Latitude", 120, 960, 615, 255);
    row("Label3", "Longitude", 120, 480, 735, 375);
    row("Label4", "MEN", 360, 1800, 735, 255);
    row("Command2", "Quitter", 4200, 2280, 1815, 375);
    row("Label5", "*", 120, 2400, 2775, 255);
    row("Text4(0)", "", 3480, 480, 1095, 375);
    row("Label7", "Degrés         Min          Sec", 3960, 120, 2055, 255);
    row("Text3(1)", "", 4800, 960, 495, 375);
    row("Text3(2)", "", 5520, 960, 495, 375);
    row("Text4(1)", "", 4800, 480, 495, 375);
    row("Text4(2)", "", 5520, 480, 495, 375);
    row("Check1", "/ Paris", 3480, 1440, 855, 255);
    row("Check2", "/ Paris", 960, 1440, 1095, 255);
    row("Label8", "Grades", 480, 120, 615, 255);
    row("Label6", "*", 120, 3000, 3855, 255);
    row("Command3", "Raz", 3240, 2280, 735, 375);
    row("Label9", QString(127, '-'), 240, 3800, 5895, 165);
    row("Command4(0)", "Geoportail => coord", 720, 3360, 1800, 375);
    row("Command4(1)", "GoogleMap => coord", 3480, 3360, 1800, 375);
    row("Command5(0)", " Geoportail", 3120, 4200, 1080, 495);
    row("Command5(1)", " GoogleMap", 4680, 4200, 1080, 495);
    row("Text5", "2031B", 2160, 4680, 615, 285);
    row("Label10", "Choix MEN", 1080, 4720, 855, 255);
    row("cmdCoordPresse", "Coord => presse papier", 3240, 2700, 1935, 255);
    row("Text3(0)", "", 3480, 960, 1095, 375);
    row("Frame1", "", 480, 4400, 2415, 200);
    row("Option1(0)", "/ coordonnées", 120, 0, 1455, 195);
    row("Option1(1)", "/ MEN", 1680, 0, 855, 195);
    row("Label11", "COORDONNEES", 1800, 120, 1455, 255);
    row("Check3", "avec report dans les coordonnées", 3120, 4750, 2055, 195);
    row("Label12", "*", 240, 5160, 5775, 200);
    row("Label13", "Appel carte Web", 480, 4000, 1455, 255);
    row("Check4", "Dms > Decimal", 4560, 1440, 1575, 255);
    row("FraFlash", "FraFlash", 5160, 2880, 2175, 495);
    row("LblflashX", "LblflashX", 120, 360, 2775, 255);
}

void TestStart::layout() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    FormFixture f;
    QWidget* w = control(*f.form, name);
    QVERIFY(w);
    if (text != "*")
        QCOMPARE(caption(w), text);
    QCOMPARE(w->geometry(),
             QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
}

void TestStart::tabOrderStartsAtText1() {
    FormFixture f;
    QWidget* expected[] = {
        f.form->Text1,       f.form->Text2,          f.form->Command1,    f.form->Command2,
        f.form->Text4[0],    f.form->Text3[1],       f.form->Text3[2],    f.form->Text4[1],
        f.form->Text4[2],    f.form->Check1,         f.form->Check2,      f.form->Command3,
        f.form->Command4[0], f.form->Command4[1],    f.form->Command5[0], f.form->Command5[1],
        f.form->Text5,       f.form->cmdCoordPresse, f.form->Text3[0],    f.form->Option1[0],
        f.form->Option1[1],  f.form->Check3,         f.form->Check4};
    QCOMPARE(f.form->focusWidget(), f.form->Text1);
    QWidget* w = f.form->Text1;
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        QCOMPARE(w, expected[i]);
    }
}

void TestStart::startUpState() {
    FormFixture f;
    Form1& w = *f.form;
    QCOMPARE(w.windowTitle(), QString(" Conversion degrés grades MEN               QV v2.1"));
    QCOMPARE(w.Label5->text(), QString(" Options Kelo : lat/long /NTF  "));
    QCOMPARE(w.Label6->text(), QString(" Longitude Ouest = négatif      ex : - 5.3 = O 5.3 "));
    QVERIFY(w.Label12->text().startsWith(" Référence : https://"));
    QCOMPARE(w.size(), QSize(414, 372));
    QCOMPARE(w.minimumSize(), w.maximumSize());

    QCOMPARE(f.lat(), QStringList({"", "", ""}));
    QCOMPARE(f.lon(), QStringList({"", "", ""}));
    QCOMPARE(w.Label1->text(), QString());
    QVERIFY(w.Command1->isEnabled());
    QVERIFY(w.Check1->isEnabled());
    QVERIFY(w.Check2->isEnabled());
    QVERIFY(w.Check2->isChecked());
    QVERIFY(!w.Check1->isChecked());
    QVERIFY(!w.Check4->isChecked());
    const QColor light = systemColour(SystemColour::Light3D);
    for (QLineEdit* field : {w.Text3[1], w.Text3[2], w.Text4[1], w.Text4[2]}) {
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->palette().color(QPalette::Base), light);
    }
    QVERIFY(w.Text3[0]->isEnabled());
    QVERIFY(w.ClearOnEdit);
    QVERIFY(w.WebConnected);
    QVERIFY(w.Option1[0]->isChecked());
    QVERIFY(!w.Option1[1]->isChecked());
    QVERIFY(!w.Text5->isEnabled());
    QVERIFY(!w.Label10->isEnabled());
    QVERIFY(!w.Check3->isEnabled());
    QVERIFY(w.Check3->isChecked());
    QCOMPARE(w.Text5->palette().color(QPalette::Base), systemColour(SystemColour::MenuBackground));
    QVERIFY(w.FraFlash->isHidden());

    // Colours and fonts that differ from the defaults.
    QCOMPARE(w.Label1->palette().color(QPalette::Window), QColor(192, 255, 192));
    QCOMPARE(w.Command1->palette().color(QPalette::Button), QColor(128, 255, 255));
    QCOMPARE(w.Command4[0]->palette().color(QPalette::Button), QColor(255, 192, 128));
    QCOMPARE(w.Command5[0]->palette().color(QPalette::Button), QColor(255, 192, 128));
    QCOMPARE(w.Command4[1]->palette().color(QPalette::Button), QColor(128, 255, 128));
    QCOMPARE(w.Command5[1]->palette().color(QPalette::Button), QColor(128, 255, 128));
    QCOMPARE(w.LblflashX->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(w.Label1->font().family(), QString("Times New Roman"));
    QCOMPARE(w.Label1->font().pointSizeF(), 12.0);
    QVERIFY(w.Label1->font().bold());
    QCOMPARE(w.Label9->font().pointSizeF(), 6.0);
    QCOMPARE(w.LblflashX->font().pointSizeF(), 9.75);
    QCOMPARE(w.Label1->accessibleName(), QString());
    QCOMPARE(w.Text1->accessibleName(), QString("Latitude en grades"));
}

void TestStart::computeRightAfterStartUp() {
    FormFixture f;
    QTest::mouseClick(f.form->Command1, Qt::LeftButton);
    QCOMPARE(f.form->Text3[0]->text(), QString("45.855"));
    QCOMPARE(f.form->Text4[0]->text(), QString("1.34722917"));
}

void TestStart::razEmptiesEverything_data() {
    QTest::addColumn<QString>("separator");
    QTest::newRow("dot") << ".";
    QTest::newRow("comma") << ",";
}

void TestStart::razEmptiesEverything() {
    QFETCH(QString, separator);
    FormFixture f;
    f.services.separator = separator.toStdString();
    Form1& w = *f.form;
    w.Check1->setChecked(true);
    w.Option1[1]->setChecked(true);
    w.Text5->setText("0931A");
    // Both coordinates typed as degrees, minutes and seconds, then computed.
    f.fill("", "", {"45", "51", "18"}, {"-1", "20", "30"});
    w.Command1_Click();
    QVERIFY(!w.Text1->text().isEmpty());

    QTest::mouseClick(w.Command3, Qt::LeftButton);

    QCOMPARE(w.Text1->text(), QString());
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(f.lat(), QStringList({"", "", ""}));
    QCOMPARE(f.lon(), QStringList({"", "", ""}));
    QCOMPARE(w.Label1->text(), QString());
    QVERIFY(!w.Command1->isEnabled());
    for (QLineEdit* field : {w.Text3[1], w.Text3[2], w.Text4[1], w.Text4[2]})
        QVERIFY(!field->isEnabled());
    QVERIFY(w.Check1->isEnabled());
    QVERIFY(w.Check1->isChecked());
    QVERIFY(w.Check2->isChecked());
    QVERIFY(w.Option1[1]->isChecked());
    QCOMPARE(w.Text5->text(), QString("0931A"));
    QVERIFY(w.ClearOnEdit);
}

void TestStart::quitCloses() {
    FormFixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    QTest::mouseClick(f.form->Command2, Qt::LeftButton);
    QVERIFY(!f.form->isVisible());
    QVERIFY(f.services.messages.isEmpty());
}

QTEST_MAIN(TestStart)
#include "test_form1_start.moc"
