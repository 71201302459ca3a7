// What a screen reader finds in the Qt window, walked in-process as it walks
// it: each control's role, name, description and label ties as the layout
// table gives them; the notice in the tree, as an alert, only while it shows;
// the results of "Calculer" sent as events and spoken.

#include "qt_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <set>
#include <vector>

using namespace maillor;
using namespace maillor::qt;

Q_DECLARE_METATYPE(maillor::ControlId)

class TestAccessibility : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();
    void eachControl_data();
    void eachControl();
    void theTreeHoldsWhatIsShown();
    void noticeIsAnAlertOnlyWhileShown();
    void calculerIsHeard_data();
    void calculerIsHeard();
    void quietWithoutScreenReader();
    void referenceCanBeSelected();
    void fieldTextByUnit_data();
    void fieldTextByUnit();
    void fieldIsOneRun();
};

namespace {

using enum ControlId;

struct Seen {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name;
};
std::vector<Seen> events;

void record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    events.push_back({event->type(), event->object(), iface ? iface->role() : QAccessible::NoRole,
                      iface ? iface->text(QAccessible::Name) : QString()});
}

QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QAccessible::Role expectedRole(const ControlDesign& design) {
    switch (design.access.role) {
    case Role::Separator:
        return QAccessible::Separator;
    case Role::Alert:
        return QAccessible::Notification;
    case Role::Group:
    case Role::OfKind:
        break;
    }
    switch (design.kind) {
    case Kind::TextBox:
        return QAccessible::EditableText;
    case Kind::Label:
        return QAccessible::StaticText;
    case Kind::Button:
        return QAccessible::Button;
    case Kind::CheckBox:
        return QAccessible::CheckBox;
    case Kind::OptionButton:
        return QAccessible::RadioButton;
    case Kind::Frame:
        return QAccessible::Grouping;
    }
    return QAccessible::NoRole;
}

// What the widget shows, as the name when the table gives none.
QString shown(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

bool related(QAccessibleInterface* from, QAccessibleInterface* to, QAccessible::Relation how) {
    for (const auto& [other, relation] : from->relations(how))
        if (other->object() == to->object() && (relation & how))
            return true;
    return false;
}

void collect(QAccessibleInterface* iface, std::set<QObject*>& found) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        QVERIFY(child);
        QCOMPARE(iface->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), iface->object());
        found.insert(child->object());
        collect(child, found);
    }
}

std::set<QObject*> tree(const QtFixture& f) {
    std::set<QObject*> found;
    collect(of(f.window.get()), found);
    return found;
}

} // namespace

void TestAccessibility::initTestCase() {
    useProgramStyle();
    // What a screen reader's connection does: events are sent only then.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(&record);
    QVERIFY(QAccessible::isActive());
}

void TestAccessibility::cleanup() {
    events.clear();
}

void TestAccessibility::eachControl_data() {
    QTest::addColumn<ControlId>("id");
    for (const ControlDesign& design : layoutTable())
        QTest::addRow("%s %d", design.name.data(), design.index) << design.id;
}

void TestAccessibility::eachControl() {
    QFETCH(ControlId, id);
    QtFixture f;
    const ControlDesign& design = designOf(id);
    QAccessibleInterface* iface = of(f.w(id));
    QVERIFY(iface);
    QCOMPARE(iface->role(), expectedRole(design));
    // Its own name, else what it shows, else the text of the label tied to it.
    QString name = design.access.name.empty() ? shown(f.w(id)) : qs(design.access.name);
    for (const ControlDesign& label : layoutTable())
        if (name.isEmpty() && label.access.labelFor == id)
            name = shown(f.w(label.id));
    if (design.access.role == Role::Separator)
        name.clear();
    if (design.access.role != Role::Alert)
        QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), qs(design.access.description));
    QAccessibleInterface* parent = iface->parent();
    QVERIFY(parent);
    QCOMPARE(parent->object(),
             design.container == ControlId::Window ? f.window.get() : f.w(design.container));
    if (design.access.labelFor) {
        QAccessibleInterface* named = of(f.w(*design.access.labelFor));
        // Each side names how the other stands to it.
        QVERIFY(related(iface, named, QAccessible::Labelled));
        QVERIFY(related(named, iface, QAccessible::Label));
    }
}

// The tree from the window down holds every control once, the hidden notice
// and its text apart, and nothing else.
void TestAccessibility::theTreeHoldsWhatIsShown() {
    QtFixture f;
    std::set<QObject*> expected;
    for (const ControlDesign& design : layoutTable())
        if (design.id != FraFlash && design.id != LblflashX)
            expected.insert(f.w(design.id));
    QCOMPARE(tree(f), expected);
    QCOMPARE(of(f.window.get())->text(QAccessible::Name),
             QString(" Conversion degrés grades MEN               QV v2.1"));
    QAccessibleInterface* group = of(f.w(Frame1));
    QCOMPARE(group->text(QAccessible::Name), QString("Cartes centrées sur"));
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(0)->object(), f.w(Option1_0));
    QCOMPARE(group->child(1)->object(), f.w(Option1_1));
    // The rule of hyphens is read as a separator, not as 127 hyphens.
    QCOMPARE(of(f.w(Label9))->text(QAccessible::Name), QString());
}

void TestAccessibility::noticeIsAnAlertOnlyWhileShown() {
    QtFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.services.connected = false;
    bool seen = false;
    f.services.onEvents = [&] {
        seen = true;
        // A turn of events, as the notice's wait gives.
        QCoreApplication::processEvents();
        QVERIFY(tree(f).contains(f.w(FraFlash)));
        QVERIFY(tree(f).contains(f.w(LblflashX)));
        QAccessibleInterface* notice = of(f.w(FraFlash));
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->text(QAccessible::Name), QString("Internet non connecté !"));
        QVERIFY(!notice->state().invisible);
        const auto alert = std::find_if(events.begin(), events.end(), [&](const Seen& e) {
            return e.type == QAccessible::Alert && e.object == f.w(FraFlash);
        });
        QVERIFY(alert != events.end());
        QCOMPARE(alert->role, QAccessible::Notification);
        QCOMPARE(alert->name, QString("Internet non connecté !"));
    };
    f.form.Command5_Click(0);
    QVERIFY(seen);
    QVERIFY(!tree(f).contains(f.w(FraFlash)));
    QVERIFY(!tree(f).contains(f.w(LblflashX)));
    // An alert raised after the notice is gone again would say what is not there.
    const auto alerts = std::count_if(events.begin(), events.end(),
                                      [](const Seen& e) { return e.type == QAccessible::Alert; });
    QCOMPARE(alerts, 1);
    events.clear();
    QCoreApplication::processEvents();
    QVERIFY(events.empty() || events.back().type != QAccessible::Alert);
}

void TestAccessibility::calculerIsHeard_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("click on Calculer") << false;
    QTest::newRow("Enter in Text1") << true;
}

// The results change where the focus is not, so they are announced: the
// degrees and the mesh code, as a notification that shows, beside the events
// of the fields and of the mesh label themselves.
void TestAccessibility::calculerIsHeard() {
    QFETCH(bool, enter);
    QtFixture f;
    events.clear();
    if (enter)
        QTest::keyClick(f.w(Text1), Qt::Key_Return);
    else
        QTest::mouseClick(f.w(Command1), Qt::LeftButton);
    const auto sent = [&](QAccessible::Event type, ControlId id) {
        return std::any_of(events.begin(), events.end(),
                           [&](const Seen& e) { return e.type == type && e.object == f.w(id); });
    };
    QVERIFY(sent(QAccessible::TextUpdated, Text3_0) || sent(QAccessible::TextInserted, Text3_0));
    QVERIFY(sent(QAccessible::TextUpdated, Text4_0) || sent(QAccessible::TextInserted, Text4_0));
    QVERIFY(sent(QAccessible::NameChanged, Label1));
    QCOMPARE(of(f.w(Label1))->text(QAccessible::Name), QString("20 31 B"));
    const auto spoken = std::find_if(events.begin(), events.end(), [](const Seen& e) {
        return e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification;
    });
    QVERIFY(spoken != events.end());
    QCOMPARE(
        spoken->name,
        QString("Latitude, degrés 45.855 ; Longitude, degrés 1.34722917 ; maille MEN 20 31 B"));
    // Never drawn: the window looks as before.
    QCOMPARE(static_cast<QWidget*>(spoken->object)->size(), QSize(0, 0));
}

// With no screen reader listening, a press computes as ever but gathers no
// words: the window makes no announcer for them.
void TestAccessibility::quietWithoutScreenReader() {
    QtFixture f;
    const auto children = [&] {
        return f.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size();
    };
    const auto before = children();
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    bridge->setActive(false);
    QTest::mouseClick(f.w(Command1), Qt::LeftButton);
    bridge->setActive(true);
    QCOMPARE(f.w<QLineEdit>(Text3_0)->text(), QString("45.855"));
    QCOMPARE(f.w<QLabel>(Label1)->text().trimmed(), QString("20 31 B"));
    QCOMPARE(children(), before);
}

void TestAccessibility::referenceCanBeSelected() {
    QtFixture f;
    auto* reference = f.w<QLabel>(Label12);
    QVERIFY(reference->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QCOMPARE(reference->focusPolicy(), Qt::NoFocus);
    reference->setSelection(0, static_cast<int>(reference->text().size()));
    QCOMPARE(reference->selectedText(), reference->text());
}

void TestAccessibility::fieldTextByUnit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("unit"); // QAccessible::TextBoundaryType
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    const int line = QAccessible::LineBoundary;
    const int character = QAccessible::CharBoundary;
    // clang-format off
    QTest::newRow("word at the end of 50.95") << "50.95" << 5 << word << "50.95" << 0 << 5;
    QTest::newRow("word at the caret, at the end") << "50.95" << -2 << word << "50.95" << 0 << 5;
    QTest::newRow("sentence at the end") << "50.95" << 5 << sentence << "50.95" << 0 << 5;
    QTest::newRow("last word of 45 51 18") << "45 51 18" << 8 << word << "18" << 6 << 8;
    QTest::newRow("word at the start of -1.1") << "-1.1" << 0 << word << "-" << 0 << 1;
    QTest::newRow("first word of 45 51 18") << "45 51 18" << 0 << word << "45" << 0 << 2;
    QTest::newRow("line at the end") << "-1,1" << 4 << line << "-1,1" << 0 << 4;
    QTest::newRow("character at the end") << "-1,1" << 4 << character << "" << -1 << -1;
    QTest::newRow("word of an empty field") << "" << 0 << word << "" << -1 << -1;
    // clang-format on
}

// A screen reader asks a field for its text by unit, at the caret: Orca does
// as the user moves by word. At the end of the text Qt 6.4's own interface
// never returned, and the window froze.
void TestAccessibility::fieldTextByUnit() {
    QFETCH(QString, typed);
    QFETCH(int, offset);
    QFETCH(int, unit);
    QFETCH(QString, read);
    QFETCH(int, start);
    QFETCH(int, end);
    QtFixture f;
    f.w<QLineEdit>(Text1)->setText(typed);
    QAccessibleTextInterface* text = of(f.w(Text1))->textInterface();
    QVERIFY(text);
    QCOMPARE(text->cursorPosition(), typed.size());
    int from = 0;
    int to = 0;
    QCOMPARE(text->textAtOffset(offset, QAccessible::TextBoundaryType(unit), &from, &to), read);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
    // Every unit, before, at and after every offset, returns.
    for (int at = 0; at <= typed.size(); ++at)
        for (const auto each : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
            text->textBeforeOffset(at, each, &from, &to);
            text->textAtOffset(at, each, &from, &to);
            text->textAfterOffset(at, each, &from, &to);
        }
}

// A field's text has no attributes: it is one run, from which Orca reads
// the field's line whole. Empty runs at each offset lost its last character.
void TestAccessibility::fieldIsOneRun() {
    QtFixture f;
    QAccessibleTextInterface* text = of(f.w(Text1))->textInterface();
    for (const int offset : {0, 4, 5}) {
        int from = -1;
        int to = -1;
        QCOMPARE(text->attributes(offset, &from, &to), QString());
        QCOMPARE(from, 0);
        QCOMPARE(to, 5);
    }
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
