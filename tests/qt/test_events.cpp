// Qt's events reach the form: typing and program writes run the change rule at
// once, each button its handler, the option buttons and the grads fields'
// keys theirs; the notice is raised over the window and placed by its frame.

#include "qt_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace maillor;
using namespace maillor::qt;

Q_DECLARE_METATYPE(maillor::ControlId)

class TestEvents : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { useProgramStyle(); }
    void typingRunsTheChangeRule();
    void programWritesRunItInsideTheWrite();
    void buttonsReachTheirHandlers_data();
    void buttonsReachTheirHandlers();
    void optionButtonsSwitchTheMeshEntry();
    void keys_data();
    void keys();
    void noticeOverTheWindow();
    void keyboardKeepsWorkingAfterCalculer();
    void aboutOnF1();
};

namespace {

using enum ControlId;

QString text(const QtFixture& f, ControlId id) {
    return f.w<QLineEdit>(id)->text();
}

void show(QtFixture& f) {
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

} // namespace

void TestEvents::typingRunsTheChangeRule() {
    QtFixture f;
    QTest::mouseClick(f.w(Command1), Qt::LeftButton);
    QCOMPARE(text(f, Text3_0), QString("45.855"));
    QCOMPARE(f.w<QLabel>(Label1)->text(), QString("20 31 B"));
    QVERIFY(!f.w(Command1)->isEnabled());

    // Calculer handed the focus back to Text1 with its text selected; End
    // puts the cursor after it.
    f.w(Text1)->setFocus();
    QTest::keyClick(f.w(Text1), Qt::Key_End);
    QTest::keyClicks(f.w(Text1), "5");

    QCOMPARE(text(f, Text1), QString("50.955"));
    QCOMPARE(f.form.Text1->text(), "50.955");
    QCOMPARE(text(f, Text3_0), QString());
    QCOMPARE(text(f, Text4_0), QString());
    QCOMPARE(f.w<QLabel>(Label1)->text(), QString());
    QVERIFY(f.w(Command1)->isEnabled());

    // Typing degrees empties the grads and opens the minutes and seconds.
    QTest::keyClicks(f.w(Text3_0), "45");
    QCOMPARE(text(f, Text1), QString());
    QCOMPARE(text(f, Text2), QString());
    QCOMPARE(text(f, Text4_0), QString("0"));
    QVERIFY(f.w(Text3_1)->isEnabled());
    QVERIFY(f.w(Text4_1)->isEnabled());
}

void TestEvents::programWritesRunItInsideTheWrite() {
    QtFixture f;
    f.form.Command1_Click();
    QCOMPARE(text(f, Text4_0), QString("1.34722917"));

    // The same text again changes nothing and so clears nothing.
    f.form.Text1->setText("50.95");
    QCOMPARE(text(f, Text3_0), QString("45.855"));

    // No event loop turns between the write and the checks.
    f.form.Text2->setText("3");
    QCOMPARE(text(f, Text2), QString("3"));
    QCOMPARE(f.form.Text2->text(), "3");
    QCOMPARE(text(f, Text3_0), QString());
    QCOMPARE(text(f, Text4_0), QString());
    QVERIFY(f.w(Command1)->isEnabled());
}

void TestEvents::buttonsReachTheirHandlers_data() {
    QTest::addColumn<ControlId>("button");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("opened");
    const QString geoportail = "https://www.geoportail.gouv.fr/carte?c=2.35,48.85&z=12";
    const QString google = "https://www.google.com/maps/@45.1,3.2,12z";
    QTest::newRow("Command1: Compute") << Command1 << ""
                                       << "45.855"
                                       << "1.34722917"
                                       << ""
                                       << "";
    QTest::newRow("Command3: Raz") << Command3 << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("cmdCoordPresse: export") << cmdCoordPresse << "old"
                                            << ""
                                            << ""
                                            << "0 O / 0"
                                            << "";
    QTest::newRow("Command4(0): Geoportail text") << Command4_0 << geoportail << "48.85"
                                                  << "2.35" << geoportail << "";
    QTest::newRow("Command4(1): Google Maps text") << Command4_1 << google << "45.1"
                                                   << "3.2" << google << "";
    QTest::newRow("Command5(0): Geoportail map")
        << Command5_0 << ""
        << "45.855"
        << "1.34722917"
        << ""
        << "https://www.geoportail.gouv.fr/donnee/51/"
           "cartes-ign?c=1.34722917,45.855&z=0.00000735680779678839&l=GEOGRAPHICALGRIDSYSTEMS.MAPS."
           "3D$GEOPORTAIL:OGC:WMTS@aggregate%281%29&permalink=yes";
    QTest::newRow("Command5(1): Google map") << Command5_1 << ""
                                             << "45.855"
                                             << "1.34722917"
                                             << ""
                                             << "https://www.google.com/maps?q=45.855%2C1.34722917";
}

void TestEvents::buttonsReachTheirHandlers() {
    QFETCH(ControlId, button);
    QFETCH(QString, clipboard);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, copied);
    QFETCH(QString, opened);
    QtFixture f;
    f.services.clipboard = clipboard.toStdString();

    QTest::mouseClick(f.w(button), Qt::LeftButton);

    QCOMPARE(text(f, Text3_0), lat);
    QCOMPARE(text(f, Text4_0), lon);
    QCOMPARE(QString::fromStdString(f.services.clipboard), copied);
    QCOMPARE(f.services.opened.empty() ? QString() : QString::fromStdString(f.services.opened[0]),
             opened);
    QCOMPARE(f.services.opened.size(), opened.isEmpty() ? 0u : 1u);
    QCOMPARE(f.services.beeps, 0);
    if (button == Command3)
        QCOMPARE(text(f, Text1), QString());
}

void TestEvents::optionButtonsSwitchTheMeshEntry() {
    QtFixture f;
    const auto* field = f.w<QLineEdit>(Text5);
    const QPalette theme = QApplication::palette(field);
    const QColor menu = QApplication::palette().color(QPalette::Window);

    QTest::mouseClick(f.w(Option1_1), Qt::LeftButton);
    QVERIFY(f.w<QRadioButton>(Option1_1)->isChecked());
    QVERIFY(!f.w<QRadioButton>(Option1_0)->isChecked());
    QVERIFY(f.form.Option1[1]->selected());
    QVERIFY(field->isEnabled());
    QVERIFY(f.w(Label10)->isEnabled());
    QVERIFY(f.w(Check3)->isEnabled());
    // The fixed white background gets a fixed text colour that reads on it.
    QCOMPARE(field->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(field->palette().color(QPalette::Text), QColor(0, 0, 0));

    QTest::mouseClick(f.w(Option1_0), Qt::LeftButton);
    QVERIFY(f.w<QRadioButton>(Option1_0)->isChecked());
    QVERIFY(!field->isEnabled());
    QVERIFY(!f.w(Label10)->isEnabled());
    QVERIFY(!f.w(Check3)->isEnabled());
    // Back on the theme's colours, text included.
    QCOMPARE(field->palette().color(QPalette::Base), menu);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(field->palette().color(group, QPalette::Text), theme.color(group, QPalette::Text));
}

void TestEvents::keys_data() {
    QTest::addColumn<ControlId>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("lat"); // Text3(0) afterwards
    QTest::addColumn<ControlId>("focus");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("Enter in Text1") << Text1 << int(Qt::Key_Return) << none << "." << "45.855" << Text1;
    QTest::newRow("Enter in Text1, comma locale") << Text1 << int(Qt::Key_Return) << none << "," << "45,855" << Text1;
    QTest::newRow("keypad Enter in Text2") << Text2 << int(Qt::Key_Enter) << none << "." << "45.855" << Text2;
    QTest::newRow("Shift+Enter in Text2, comma locale") << Text2 << int(Qt::Key_Return) << shift << "," << "45,855" << Text2;
    QTest::newRow("Up in Text1") << Text1 << int(Qt::Key_Up) << none << "." << "" << Text2;
    QTest::newRow("Down in Text1") << Text1 << int(Qt::Key_Down) << none << "." << "" << Text2;
    QTest::newRow("Shift+Down in Text2") << Text2 << int(Qt::Key_Down) << shift << "." << "" << Text1;
    QTest::newRow("Ctrl+Up in Text2") << Text2 << int(Qt::Key_Up) << int(Qt::ControlModifier) << "." << "" << Text1;
    QTest::newRow("Left in Text1") << Text1 << int(Qt::Key_Left) << none << "." << "" << Text1;
    QTest::newRow("Enter in Text4(0)") << Text4_0 << int(Qt::Key_Return) << none << "." << "" << Text4_0;
    QTest::newRow("Down in Text4(0)") << Text4_0 << int(Qt::Key_Down) << none << "." << "" << Text4_0;
    // Enter presses the focused button, as Space does: Calculer then hands the focus back.
    QTest::newRow("Enter on Calculer") << Command1 << int(Qt::Key_Return) << none << "." << "45.855" << Text1;
    QTest::newRow("keypad Enter on Calculer, comma locale") << Command1 << int(Qt::Key_Enter) << none << "," << "45,855" << Text1;
    QTest::newRow("Enter on Geoportail") << Command5_0 << int(Qt::Key_Return) << none << "." << "45.855" << Command5_0;
    // clang-format on
}

void TestEvents::keys() {
    QFETCH(ControlId, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, separator);
    QFETCH(QString, lat);
    QFETCH(ControlId, focus);
    QtFixture f;
    f.services.separator = separator.toStdString();
    show(f);
    f.w(field)->setFocus();

    QTest::keyClick(f.w(field), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(text(f, Text3_0), lat);
    QCOMPARE(QApplication::focusWidget(), f.w(focus));
}

void TestEvents::noticeOverTheWindow() {
    QtFixture f;
    show(f);
    // The offscreen platform gives windows a frame of 2 pixels.
    QCOMPARE(f.window->frameGeometry().size(), QSize(418, 376));
    f.services.connected = false;
    bool seen = false;
    f.services.onEvents = [&] {
        seen = true;
        auto* notice = f.w<QGroupBox>(FraFlash);
        auto* label = f.w<QLabel>(LblflashX);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->title(), QString());
        // 32 characters: 3400 by 800 twips, centred across the outer width
        // (6270 twips), its top at half the outer height (5640 twips).
        QCOMPARE(notice->geometry(), QRect(96, 188, 227, 53));
        QCOMPARE(label->width(), 213);
        QCOMPARE(label->text(), QString("   Internet non connecté  !     "));
        QCOMPARE(notice->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 255));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        // Above every control: Label6 and the decode buttons lie under it.
        QCOMPARE(f.window->children().last(), notice);
        const QPoint overLabel6(notice->x() + 20, f.w(Label6)->geometry().center().y());
        QVERIFY(notice->geometry().contains(overLabel6));
        QVERIFY(notice->isAncestorOf(f.window->childAt(overLabel6)) ||
                f.window->childAt(overLabel6) == notice);
    };

    QTest::mouseClick(f.w(Command5_0), Qt::LeftButton);

    QVERIFY(seen);
    QVERIFY(f.w(FraFlash)->isHidden());
    QCOMPARE(f.services.opened.size(), 0u);
}

// Typing replaces the start-up position; Tab selects the next field's text;
// Calculer, disabled while it holds the focus, hands it back to the field last
// typed in instead of passing it on to Quitter.
void TestEvents::keyboardKeepsWorkingAfterCalculer() {
    QtFixture f;
    show(f);
    auto* lat = f.w<QLineEdit>(Text1);
    auto* lon = f.w<QLineEdit>(Text2);
    QCOMPARE(QApplication::focusWidget(), lat);
    QCOMPARE(lat->selectedText(), QString("50.95"));
    QTest::keyClicks(lat, "52,5");
    QCOMPARE(lat->text(), QString("52,5"));

    QTest::keyClick(lat, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lon);
    QCOMPARE(lon->selectedText(), QString("-1.1"));
    QTest::keyClicks(lon, "-1");

    QTest::keyClick(lon, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.w(Command1));
    QTest::keyClick(f.w(Command1), Qt::Key_Space);
    QCOMPARE(text(f, Text3_0), QString("47.25"));
    QVERIFY(!f.w(Command1)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), lon);
    QCOMPARE(lon->selectedText(), QString("-1"));

    QTest::keyClick(lon, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.w(Command2));
    QTest::keyClick(f.w(Command2), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), lon);
}

void TestEvents::aboutOnF1() {
    QtFixture f;
    show(f);
    f.w(Text3_0)->setFocus();
    QTest::keyClick(f.w(Text3_0), Qt::Key_F1);
    QCOMPARE(f.services.messages,
             std::vector<std::string>{"Maillor 1.0.0\n"
                                      "Conversion degrés grades MEN\n"
                                      "\n"
                                      "Licence MIT, Copyright (c) 2026 The Maillor developers\n"
                                      "https://maillor.fr/"});
}

QTEST_MAIN(TestEvents)
#include "test_events.moc"
