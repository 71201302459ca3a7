// Controls with a fixed background keep text that reads on it, under the
// default palette and a dark one: a WCAG 2 contrast ratio of at least 4.5.
// The focus ring of every kind of control stands out from what surrounds it
// by at least 3 : 1, measured on the drawn window.

#include "qt_fixture.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <cmath>

using namespace maillor;
using namespace maillor::qt;

Q_DECLARE_METATYPE(maillor::ControlId)

class TestContrast : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup() { QApplication::setPalette(original_); }
    void readable_data();
    void readable();
    void textForAnyFixedBackground_data();
    void textForAnyFixedBackground();
    void themeColoursComeBack();
    void focusRingStandsOut_data();
    void focusRingStandsOut();

  private:
    QPalette original_;
};

namespace {

using enum ControlId;

enum class When { Start, MeshEntry, Notice };

// A dark desktop theme: light text on dark windows, fields and buttons.
QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), text(230, 230, 230);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Light, QColor(90, 90, 90));
        p.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        p.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        p.setColor(group, QPalette::Mid, QColor(40, 40, 40));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// WCAG 2.x relative luminance of an sRGB colour.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void checkReadable(const QWidget* w, QPalette::ColorRole back, QPalette::ColorRole fore) {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette p = w->palette();
        const double ratio = contrast(p.color(group, back), p.color(group, fore));
        const QString what = QStringLiteral("%1 on %2: %3 : 1")
                                 .arg(p.color(group, fore).name(), p.color(group, back).name())
                                 .arg(ratio, 0, 'f', 2);
        if (group == QPalette::Active)
            qInfo("%s", qPrintable(what));
        QVERIFY2(ratio >= 4.5, qPrintable(what));
    }
}

QImage shot(QWidget* window) {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestContrast::initTestCase() {
    useProgramStyle();
    original_ = QApplication::palette();
}

void TestContrast::readable_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<int>("when");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("fore");
    struct Row {
        const char* name;
        ControlId id;
        When when;
        QPalette::ColorRole back, fore;
    };
    const Row rows[] = {
        {"Label1, pale green", Label1, When::Start, QPalette::Window, QPalette::WindowText},
        {"Command1, light cyan", Command1, When::Start, QPalette::Button, QPalette::ButtonText},
        {"Command4(0), light orange", Command4_0, When::Start, QPalette::Button,
         QPalette::ButtonText},
        {"Command4(1), light green", Command4_1, When::Start, QPalette::Button,
         QPalette::ButtonText},
        {"Command5(0), light orange", Command5_0, When::Start, QPalette::Button,
         QPalette::ButtonText},
        {"Command5(1), light green", Command5_1, When::Start, QPalette::Button,
         QPalette::ButtonText},
        {"Text5 on white, mesh entry", Text5, When::MeshEntry, QPalette::Base, QPalette::Text},
        {"LblflashX, notice", LblflashX, When::Notice, QPalette::Window, QPalette::WindowText},
    };
    for (const bool dark : {false, true})
        for (const Row& row : rows)
            QTest::addRow("%s, %s", row.name, dark ? "dark" : "default")
                << dark << row.id << int(row.when) << int(row.back) << int(row.fore);
}

void TestContrast::readable() {
    QFETCH(bool, dark);
    QFETCH(ControlId, id);
    QFETCH(int, when);
    QFETCH(int, back);
    QFETCH(int, fore);
    if (dark)
        QApplication::setPalette(darkPalette());
    QtFixture f;
    const auto backRole = QPalette::ColorRole(back);
    const auto foreRole = QPalette::ColorRole(fore);
    switch (When(when)) {
    case When::Start:
        checkReadable(f.w(id), backRole, foreRole);
        break;
    case When::MeshEntry:
        f.form.Option1_Click(1);
        checkReadable(f.w(id), backRole, foreRole);
        break;
    case When::Notice: {
        f.services.connected = false;
        bool seen = false;
        f.services.onEvents = [&] {
            seen = true;
            checkReadable(f.w(id), backRole, foreRole);
        };
        f.form.Command5_Click(0);
        QVERIFY(seen);
        break;
    }
    }
}

void TestContrast::textForAnyFixedBackground_data() {
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("text");
    const QColor black(0, 0, 0), white(255, 255, 255);
    QTest::newRow("white") << white << black;
    QTest::newRow("black") << black << white;
    QTest::newRow("red 255, 0, 0") << QColor(255, 0, 0) << black;
    QTest::newRow("navy 0, 0, 128") << QColor(0, 0, 128) << white;
    QTest::newRow("blue 0, 0, 255") << QColor(0, 0, 255) << white;
    QTest::newRow("grey 117") << QColor(117, 117, 117) << white;
    QTest::newRow("grey 118") << QColor(118, 118, 118) << black;
}

// Whatever fixed colour the form gives a control without a text colour of its
// own, the adapter picks the text that contrasts best.
void TestContrast::textForAnyFixedBackground() {
    QFETCH(QColor, back);
    QFETCH(QColor, text);
    QApplication::setPalette(darkPalette());
    QtFixture f;
    // As the mesh option does: the field is switched on, then coloured.
    f.form.Text5->setEnabled(true);
    f.form.Text5->setBackColor(Colour::fromRgb(back.red(), back.green(), back.blue()));
    const QPalette p = f.w(Text5)->palette();
    QCOMPARE(p.color(QPalette::Active, QPalette::Base), back);
    QCOMPARE(p.color(QPalette::Active, QPalette::Text), text);
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Text), text);
}

// Off again, the mesh entry field takes the theme's text with its background.
void TestContrast::themeColoursComeBack() {
    QApplication::setPalette(darkPalette());
    QtFixture f;
    f.form.Option1_Click(1);
    f.form.Option1_Click(0);
    const QPalette p = f.w(Text5)->palette();
    // Off, the field shows its disabled colours.
    QVERIFY(!f.w(Text5)->isEnabled());
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Base), QColor(53, 53, 53));
    QCOMPARE(p.color(QPalette::Active, QPalette::Text), QColor(230, 230, 230));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor(127, 127, 127));
}

void TestContrast::focusRingStandsOut_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<ControlId>("id");
    const std::pair<const char*, ControlId> rows[] = {
        {"text box Text1", Text1},
        {"button Command2", Command2},
        {"light cyan button Command1", Command1},
        {"light orange button Command4(0)", Command4_0},
        {"light green button Command5(1)", Command5_1},
        {"check box Check1", Check1},
        {"option button Option1(0), in its frame", Option1_0},
    };
    for (const bool dark : {false, true})
        for (const auto& [name, id] : rows)
            QTest::addRow("%s, %s", name, dark ? "dark" : "default") << dark << id;
}

// The ring is what the focus changes by at least 3 : 1 (WCAG 2.2's measure of
// a focus indicator). It must close around the control, at most three pixels
// in from its edge, and stand out by 3 : 1 from every pixel it touches.
void TestContrast::focusRingStandsOut() {
    QFETCH(bool, dark);
    QFETCH(ControlId, id);
    if (dark)
        QApplication::setPalette(darkPalette());
    QtFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // As after Tab: push buttons and check marks show focus only then.
    f.window->setAttribute(Qt::WA_KeyboardFocusChange);
    f.w(id == Command2 ? Text1 : Command2)->setFocus(Qt::TabFocusReason);
    const QImage before = shot(f.window.get());
    f.w(id)->setFocus(Qt::TabFocusReason);
    QVERIFY(f.w(id)->hasFocus());
    const QImage after = shot(f.window.get());

    const QRect box(f.w(id)->mapTo(f.window.get(), QPoint(0, 0)), f.w(id)->size());
    const QRect around = box.adjusted(-1, -1, 1, 1) & after.rect();
    // Only near the edge: deeper in, Tab also selects a field's text.
    const QRect inner = box.adjusted(3, 3, -3, -3);
    const auto ring = [&](QPoint p) {
        return around.contains(p) && !inner.contains(p) &&
               contrast(before.pixelColor(p), after.pixelColor(p)) >= 3;
    };
    const auto closed = [&](QPoint from, QPoint along, QPoint inwards, int length) {
        for (int i = 0; i < length; ++i) {
            bool found = false;
            for (int depth = 0; depth < 3 && !found; ++depth)
                found = ring(from + i * along + depth * inwards);
            if (!found)
                return false;
        }
        return true;
    };
    QVERIFY2(closed(box.topLeft(), {1, 0}, {0, 1}, box.width()), "no ring along the top");
    QVERIFY2(closed(box.bottomLeft(), {1, 0}, {0, -1}, box.width()), "no ring along the bottom");
    QVERIFY2(closed(box.topLeft(), {0, 1}, {1, 0}, box.height()), "no ring on the left");
    QVERIFY2(closed(box.topRight(), {0, 1}, {-1, 0}, box.height()), "no ring on the right");

    double weakest = 21;
    QString where;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const QPoint p(x, y);
            if (!ring(p))
                continue;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (!after.rect().contains(q) || ring(q))
                    continue;
                // A neighbour already of the ring's colour (a corner the
                // button drew in its own face) only widens the ring.
                const double ratio = contrast(after.pixelColor(p), after.pixelColor(q));
                if (after.pixelColor(p) == after.pixelColor(q))
                    continue;
                if (ratio < weakest) {
                    weakest = ratio;
                    where = QStringLiteral("%1 at (%2, %3) against %4")
                                .arg(after.pixelColor(p).name())
                                .arg(x - box.left())
                                .arg(y - box.top())
                                .arg(after.pixelColor(q).name());
                }
            }
        }
    const QString what =
        QStringLiteral("weakest edge %1 : 1, %2").arg(weakest, 0, 'f', 2).arg(where);
    qInfo("%s", qPrintable(what));
    QVERIFY2(weakest >= 3, qPrintable(what));
}

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
