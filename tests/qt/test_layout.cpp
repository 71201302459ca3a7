// The window as Qt builds it: every control's class, container, place, caption,
// font, colours and state after start-up, the tab order and the fixed size.

#include "qt_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace maillor;
using namespace maillor::qt;

Q_DECLARE_METATYPE(maillor::ControlId)

class TestLayout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { useProgramStyle(); }
    void controls_data();
    void controls();
    void fixedColours_data();
    void fixedColours();
    void systemColoursFollowThePalette();
    void tabOrder();
    void fixedSize();
};

namespace {

using enum ControlId;
constexpr ControlId Win = ControlId::Window;

int px(int twips) {
    return qRound(twips / 15.0);
}

QString captionOf(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isCheckable() || qobject_cast<const QPushButton*>(w) ? button->text()
                                                                            : QString();
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    return {};
}

bool checkedOf(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isChecked();
}

const QString kDefaultFace = QStringLiteral("Liberation Sans Narrow");
const QString kTimes = QStringLiteral("Times New Roman");

} // namespace

void TestLayout::controls_data() {
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<QString>("className");
    QTest::addColumn<ControlId>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // State after start-up: enabled, shown (its own flag), ticked or selected.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("checked");

    const QString sans = kDefaultFace;
    const QString times = kTimes;
    const auto row = [](const char* name, ControlId id, const char* cls, ControlId in,
                        const QString& caption, QRect twips, const QString& face, double points,
                        bool bold, bool enabled, bool shown, bool checked) {
        QTest::newRow(name) << id << QString(cls) << in << caption << twips << face << points
                            << bold << enabled << shown << checked;
    };
    // clang-format off
    row("Text1", Text1, "QLineEdit", Win, "50.95", {960, 960, 1695, 375}, sans, 8, false, true, true, false);
    row("Text2", Text2, "QLineEdit", Win, "-1.1", {960, 480, 1695, 375}, sans, 8, false, true, true, false);
    row("Label1", Label1, "QLabel", Win, "", {1200, 1800, 1215, 375}, times, 12, true, true, true, false);
    row("Command1", Command1, "QPushButton", Win, "Calculer", {3240, 1800, 2775, 375}, sans, 8, false, true, true, false);
    row("label2", label2, "QLabel", Win, "Latitude", {120, 960, 615, 255}, sans, 8, false, true, true, false);
    row("Label3", Label3, "QLabel", Win, "Longitude", {120, 480, 735, 375}, sans, 8, false, true, true, false);
    row("Label4", Label4, "QLabel", Win, "MEN", {360, 1800, 735, 255}, times, 12, true, true, true, false);
    row("Command2", Command2, "QPushButton", Win, "Quitter", {4200, 2280, 1815, 375}, sans, 8, false, true, true, false);
    row("Label5", Label5, "QLabel", Win, " Options Kelo : lat/long /NTF  ", {120, 2400, 2775, 255}, sans, 8, false, true, true, false);
    row("Text4(0)", Text4_0, "QLineEdit", Win, "", {3480, 480, 1095, 375}, sans, 8, false, true, true, false);
    row("Label7", Label7, "QLabel", Win, "Degrés         Min          Sec", {3960, 120, 2055, 255}, sans, 8, false, true, true, false);
    row("Text3(1)", Text3_1, "QLineEdit", Win, "", {4800, 960, 495, 375}, sans, 8, false, false, true, false);
    row("Text3(2)", Text3_2, "QLineEdit", Win, "", {5520, 960, 495, 375}, sans, 8, false, false, true, false);
    row("Text4(1)", Text4_1, "QLineEdit", Win, "", {4800, 480, 495, 375}, sans, 8, false, false, true, false);
    row("Text4(2)", Text4_2, "QLineEdit", Win, "", {5520, 480, 495, 375}, sans, 8, false, false, true, false);
    row("Check1", Check1, "QCheckBox", Win, "/ Paris", {3480, 1440, 855, 255}, sans, 8, false, true, true, false);
    row("Check2", Check2, "QCheckBox", Win, "/ Paris", {960, 1440, 1095, 255}, sans, 8, false, true, true, true);
    row("Label8", Label8, "QLabel", Win, "Grades", {480, 120, 615, 255}, sans, 8, false, true, true, false);
    row("Label6", Label6, "QLabel", Win, " Longitude Ouest = négatif      ex : - 5.3 = O 5.3 ", {120, 3000, 3855, 255}, sans, 8, false, true, true, false);
    row("Command3", Command3, "QPushButton", Win, "Raz", {3240, 2280, 735, 375}, sans, 8, false, true, true, false);
    row("Label9", Label9, "QLabel", Win, QString(127, '-'), {240, 3800, 5895, 165}, times, 6, false, true, true, false);
    row("Command4(0)", Command4_0, "QPushButton", Win, "Geoportail => coord", {720, 3360, 1800, 375}, times, 8.25, false, true, true, false);
    row("Command4(1)", Command4_1, "QPushButton", Win, "GoogleMap => coord", {3480, 3360, 1800, 375}, times, 8.25, false, true, true, false);
    row("Command5(0)", Command5_0, "QPushButton", Win, " Geoportail", {3120, 4200, 1080, 495}, times, 8.25, false, true, true, false);
    row("Command5(1)", Command5_1, "QPushButton", Win, " GoogleMap", {4680, 4200, 1080, 495}, times, 8.25, false, true, true, false);
    row("Text5", Text5, "QLineEdit", Win, "2031B", {2160, 4680, 615, 285}, sans, 8, false, false, true, false);
    row("Label10", Label10, "QLabel", Win, "Choix MEN", {1080, 4720, 855, 255}, sans, 8, false, false, true, false);
    row("cmdCoordPresse", cmdCoordPresse, "QPushButton", Win, "Coord => presse papier", {3240, 2700, 1935, 255}, times, 8.25, false, true, true, false);
    row("Text3(0)", Text3_0, "QLineEdit", Win, "", {3480, 960, 1095, 375}, sans, 8, false, true, true, false);
    row("Frame1", Frame1, "QGroupBox", Win, "", {480, 4400, 2415, 200}, sans, 8, false, true, true, false);
    row("Option1(0)", Option1_0, "QRadioButton", Frame1, "/ coordonnées", {120, 0, 1455, 195}, sans, 8, false, true, true, true);
    row("Option1(1)", Option1_1, "QRadioButton", Frame1, "/ MEN", {1680, 0, 855, 195}, sans, 8, false, true, true, false);
    row("Label11", Label11, "QLabel", Win, "COORDONNEES", {1800, 120, 1455, 255}, times, 9, true, true, true, false);
    row("Check3", Check3, "QCheckBox", Win, "avec report dans les coordonnées", {3120, 4750, 2055, 195}, times, 6, false, false, true, true);
    row("Label12", Label12, "QLabel", Win, " Référence : https://fr.wikipedia.org/wiki/Nouvelle_triangulation_de_la_France", {240, 5160, 5775, 200}, times, 8.25, false, true, true, false);
    row("Label13", Label13, "QLabel", Win, "Appel carte Web", {480, 4000, 1455, 255}, times, 8.25, true, true, true, false);
    row("Check4", Check4, "QCheckBox", Win, "Dms > Decimal", {4560, 1440, 1575, 255}, sans, 8, false, true, true, false);
    row("FraFlash", FraFlash, "QGroupBox", Win, "FraFlash", {5160, 2880, 2175, 495}, times, 8.25, false, true, false, false);
    row("LblflashX", LblflashX, "QLabel", FraFlash, "LblflashX", {120, 360, 2775, 255}, times, 9.75, false, true, true, false);
    // clang-format on
}

void TestLayout::controls() {
    QFETCH(ControlId, id);
    QFETCH(QString, className);
    QFETCH(ControlId, container);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    QFETCH(bool, checked);
    QtFixture f;
    QWidget* w = f.window->widget(id);
    QVERIFY(w);
    QCOMPARE(QString(w->metaObject()->className()), className);
    QWidget* parent = container == Win ? f.window.get() : f.window->widget(container);
    QCOMPARE(w->parentWidget(), parent);
    QCOMPARE(captionOf(w), caption);
    QCOMPARE(w->geometry(),
             QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height())));
    QCOMPARE(w->font().family(), face);
    QCOMPARE(w->font().pointSizeF(), points);
    QCOMPARE(w->font().bold(), bold);
    QVERIFY(!w->font().italic());
    QCOMPARE(w->isEnabled(), enabled);
    QCOMPARE(!w->isHidden(), shown);
    QCOMPARE(checkedOf(w), checked);
}

void TestLayout::fixedColours_data() {
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<int>("backRole");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<int>("foreRole");
    QTest::addColumn<QColor>("fore");
    const auto row = [](const char* name, ControlId id, QPalette::ColorRole backRole, QColor back,
                        QPalette::ColorRole foreRole, QColor fore) {
        QTest::newRow(name) << id << int(backRole) << back << int(foreRole) << fore;
    };
    const QColor black(0, 0, 0);
    row("Label1", Label1, QPalette::Window, {192, 255, 192}, QPalette::WindowText, black);
    row("Command1", Command1, QPalette::Button, {128, 255, 255}, QPalette::ButtonText, black);
    row("Command4(0)", Command4_0, QPalette::Button, {255, 192, 128}, QPalette::ButtonText, black);
    row("Command5(0)", Command5_0, QPalette::Button, {255, 192, 128}, QPalette::ButtonText, black);
    row("Command4(1)", Command4_1, QPalette::Button, {128, 255, 128}, QPalette::ButtonText, black);
    row("Command5(1)", Command5_1, QPalette::Button, {128, 255, 128}, QPalette::ButtonText, black);
    row("LblflashX", LblflashX, QPalette::Window, {255, 255, 255}, QPalette::WindowText,
        {255, 0, 0});
}

void TestLayout::fixedColours() {
    QFETCH(ControlId, id);
    QFETCH(int, backRole);
    QFETCH(QColor, back);
    QFETCH(int, foreRole);
    QFETCH(QColor, fore);
    QtFixture f;
    const QWidget* w = f.window->widget(id);
    const QPalette palette = w->palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::ColorRole(backRole)), back);
    QCOMPARE(palette.color(QPalette::Active, QPalette::ColorRole(foreRole)), fore);
    // A label or a button shows its colour only when it fills its background.
    QVERIFY(w->autoFillBackground());
}

void TestLayout::systemColoursFollowThePalette() {
    QtFixture f;
    const QPalette app = QApplication::palette();
    for (const ControlId id : {Text3_1, Text3_2, Text4_1, Text4_2})
        QCOMPARE(f.w(id)->palette().color(QPalette::Base), app.color(QPalette::Midlight));
    QCOMPARE(f.w(Text5)->palette().color(QPalette::Base), app.color(QPalette::Window));
    QCOMPARE(f.w(FraFlash)->palette().color(QPalette::Window), app.color(QPalette::Window));
    QCOMPARE(f.w<QLabel>(LblflashX)->alignment(), Qt::AlignCenter);
    QCOMPARE(f.w(Text1)->accessibleName(), QString("Latitude en grades"));
}

void TestLayout::tabOrder() {
    QtFixture f;
    const ControlId expected[] = {Text1,      Text2,    Command1,       Command2,   Text4_0,
                                  Text3_1,    Text3_2,  Text4_1,        Text4_2,    Check1,
                                  Check2,     Command3, Command4_0,     Command4_1, Command5_0,
                                  Command5_1, Text5,    cmdCoordPresse, Text3_0,    Option1_0,
                                  Option1_1,  Check3,   Check4};
    QCOMPARE(f.window->focusWidget(), f.w(Text1));
    QWidget* w = f.w(Text1);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        QCOMPARE(w, f.w(expected[i]));
    }
    for (const ControlId id : {Label1, label2, Label9, Label12, Frame1, FraFlash, LblflashX})
        QCOMPARE(f.w(id)->focusPolicy(), Qt::NoFocus);
}

void TestLayout::fixedSize() {
    QtFixture f;
    QCOMPARE(f.window->size(), QSize(414, 372));
    QCOMPARE(f.window->minimumSize(), QSize(414, 372));
    QCOMPARE(f.window->maximumSize(), QSize(414, 372));
    QCOMPARE(f.window->windowTitle(),
             QString(" Conversion degrés grades MEN               QV v2.1"));
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
