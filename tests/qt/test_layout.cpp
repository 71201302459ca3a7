// The window as Qt builds it from the layout table: each row's widget class,
// container, place in pixels, font, fixed colours, and the text and states
// the host's controls hold after start-up; the tab order and the fixed size.
// The design itself is pinned once, in tests/window/test_form1_start.cpp.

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

class TestLayout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { useProgramStyle(); }
    void everyRowAsBuilt();
    void fixedColours();
    void systemColoursFollowThePalette();
    void tabOrder();
    void fixedSize();
    void applicationFontGivenBack();
};

namespace {

using enum ControlId;

int px(int twips) {
    return qRound(twips / 15.0);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString captionOf(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return frame->title();
    return {};
}

// The families Qt is asked for: the design's serif face after its metric
// twin, which Qt then needs no search to find.
QStringList familiesOf(const Font& font) {
    if (font.face == "Times New Roman")
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")};
    return {qs(font.face)};
}

bool checkedOf(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isChecked();
}

const char* classOf(Kind kind) {
    switch (kind) {
    case Kind::TextBox:
        return "QLineEdit";
    case Kind::Label:
        return "QLabel";
    case Kind::Button:
        return "QPushButton";
    case Kind::CheckBox:
        return "QCheckBox";
    case Kind::OptionButton:
        return "QRadioButton";
    case Kind::Frame:
        return "QGroupBox";
    }
    return "";
}

QString heldText(Host& host, const ControlDesign& design) {
    switch (design.kind) {
    case Kind::TextBox:
        return qs(host.textBox(design.id).text());
    case Kind::Label:
        return qs(host.label(design.id).caption());
    case Kind::Button:
        return qs(host.button(design.id).caption());
    default:
        return qs(design.caption);
    }
}

bool heldTick(Host& host, const ControlDesign& design) {
    // A check box is asked its tick every time: only the design says what it
    // must be, since start-up ticks none.
    if (design.kind == Kind::CheckBox)
        return design.checked;
    if (design.kind == Kind::OptionButton)
        return host.optionButton(design.id).selected();
    return false;
}

QByteArray nameOf(const ControlDesign& design) {
    QByteArray name(design.name.data(), qsizetype(design.name.size()));
    if (design.index >= 0)
        name += "(" + QByteArray::number(design.index) + ")";
    return name;
}

} // namespace

void TestLayout::everyRowAsBuilt() {
    QtFixture f;
    for (const ControlDesign& design : layoutTable()) {
        const QByteArray name = nameOf(design);
        QWidget* w = f.window->widget(design.id);
        QVERIFY2(w, name);
        QVERIFY2(QString(w->metaObject()->className()) == classOf(design.kind), name);
        QWidget* parent = design.container == ControlId::Window
                              ? f.window.get()
                              : f.window->widget(design.container);
        QVERIFY2(w->parentWidget() == parent, name);
        QVERIFY2(w->geometry() ==
                     QRect(px(design.left), px(design.top), px(design.width), px(design.height)),
                 name);
        const Font& font = design.font.face.empty() ? kWindow.font : design.font;
        QVERIFY2(w->font().families() == familiesOf(font), name);
        QVERIFY2(w->font().pointSizeF() == font.points, name);
        QVERIFY2(w->font().bold() == font.bold, name);
        QVERIFY2(w->font().styleHint() == (font.serif ? QFont::Serif : QFont::SansSerif), name);
        QVERIFY2(!w->font().italic(), name);
        if (design.kind == Kind::Label)
            QVERIFY2(bool(qobject_cast<QLabel*>(w)->alignment() & Qt::AlignHCenter) ==
                         design.centred,
                     name);
        // The text and states the host holds, on screen.
        Host& host = f.window->host();
        const Control& held = host.control(design.id);
        QCOMPARE(captionOf(w), heldText(host, design));
        QVERIFY2(w->isEnabled() == held.enabled(), name);
        QVERIFY2(!w->isHidden() == held.visible(), name);
        QVERIFY2(checkedOf(w) == heldTick(host, design), name);
    }
}

// Every fixed colour of the design, in the palette role of its widget's kind;
// a label or a button shows its colour only when it fills its background.
void TestLayout::fixedColours() {
    QtFixture f;
    int seen = 0;
    for (const ControlDesign& design : layoutTable()) {
        if (!design.back || design.back->system != SystemColour::None)
            continue;
        ++seen;
        const QByteArray name = nameOf(design);
        const bool button = design.kind == Kind::Button;
        const QWidget* w = f.window->widget(design.id);
        const QPalette palette = w->palette();
        const Colour back = *design.back;
        QVERIFY2(palette.color(QPalette::Active, button ? QPalette::Button : QPalette::Window) ==
                     QColor(back.red(), back.green(), back.blue()),
                 name);
        QVERIFY2(design.fore, name);
        const Colour fore = *design.fore;
        QVERIFY2(
            palette.color(QPalette::Active, button ? QPalette::ButtonText : QPalette::WindowText) ==
                QColor(fore.red(), fore.green(), fore.blue()),
            name);
        QVERIFY2(w->autoFillBackground(), name);
    }
    QCOMPARE(seen, 7);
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

// The focus chain follows the table's order of the controls that take the
// focus; labels and frames never take it.
void TestLayout::tabOrder() {
    QtFixture f;
    QCOMPARE(f.window->focusWidget(), f.w(Text1));
    QWidget* w = nullptr;
    for (const ControlDesign& design : layoutTable()) {
        if (!takesFocus(design.kind)) {
            QVERIFY2(f.w(design.id)->focusPolicy() == Qt::NoFocus, nameOf(design));
            continue;
        }
        if (w) {
            w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
            QVERIFY2(w == f.w(design.id), nameOf(design));
        } else {
            w = f.w(design.id);
        }
    }
}

void TestLayout::fixedSize() {
    QtFixture f;
    QCOMPARE(f.window->size(), QSize(414, 372));
    QCOMPARE(f.window->minimumSize(), QSize(414, 372));
    QCOMPARE(f.window->maximumSize(), QSize(414, 372));
    QCOMPARE(f.window->windowTitle(),
             QString(" Conversion degrés grades MEN               QV v2.1"));
}

// The window's font stands in for the application's only while the controls
// are made: message boxes and menus keep the desktop's font.
void TestLayout::applicationFontGivenBack() {
    const QFont before = QApplication::font();
    const QFont desktop(QStringLiteral("DejaVu Serif"), 13);
    QApplication::setFont(desktop);
    {
        QtFixture f;
        QCOMPARE(QApplication::font(), desktop);
        QCOMPARE(f.w(Text1)->font().family(), QString("Liberation Sans Narrow"));
    }
    QApplication::setFont(before);
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
