// Random use of the window: a seeded sequence of what a user does (typing,
// editing keys, Enter and the arrows, every button, the boxes and options,
// clipboard text and the decode buttons, the clock and the connection
// changing under it), with what a user relies on checked after every action:
// - no field, code or address the program writes names "inf" or "nan";
// - a field the program writes holds a number that reads back finite;
// - a code shown in Label1 is the code of the grads fields;
// - at rest ClearOnEdit is True and the notice is hidden;
// - a link the window opened, pasted back, decodes to the numbers written in it;
// - nothing blocks: the notice wait ends, and no action runs for long.
// The seed is printed first; MAILLOR_SEED=<seed> replays a run,
// MAILLOR_ACTIONS=<n> runs longer, and MAILLOR_TRACE=1 prints every action.

#include "convert/decimal.h"
#include "fake_services.h"
#include "mesh/mesh.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MAILLOR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAILLOR_UNDER_ASAN 1
#endif
#endif
#ifdef MAILLOR_UNDER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

using namespace maillor;

namespace {

constexpr quint64 kDefaultSeed = 20261219;
constexpr int kDefaultActions = 10000;
// Turns of event processing one action may take: a notice lasts at most 1.5 s
// of 0.1 s turns, and one nested in it as long again.
constexpr int kMaxTurns = 1000;
// Wall-clock seconds one action may take before the run counts as blocked.
constexpr unsigned kMaxActionSeconds = 60;

// Where the run stands, written before each action so that a crash or a
// hang can name it from a signal handler.
char g_where[600] = "random use: not started";

void writeWhere() {
    const char prefix[] = "\nrandom use stopped at ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, g_where, strnlen(g_where, sizeof g_where));
    (void)!write(2, "\n", 1);
}

struct sigaction g_previous[32];

void onFatalSignal(int signal) {
    writeWhere();
    sigaction(signal, &g_previous[signal], nullptr);
    raise(signal);
}

void onAlarm(int) {
    const char text[] = "\nrandom use blocked: one action ran too long";
    (void)!write(2, text, sizeof text - 1);
    writeWhere();
    _exit(3);
}

void installReporters() {
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &g_previous[signal]);
    }
    struct sigaction timeout {};
    timeout.sa_handler = onAlarm;
    sigemptyset(&timeout.sa_mask);
    sigaction(SIGALRM, &timeout, nullptr);
#ifdef MAILLOR_UNDER_ASAN
    __sanitizer_set_death_callback(writeWhere);
#endif
}

// splitmix64: the same sequence for a seed on every compiler and library.
class Random {
  public:
    explicit Random(quint64 seed) : state_(seed) {}

    quint64 next() {
        quint64 z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<quint64>(n)); }
    bool percent(int p) { return below(100) < p; }
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

  private:
    quint64 state_;
};

// Pieces of typed text. The letters leave out n and N, so that "inf" or
// "nan" in a field can only have been written by the program.
const QString kLetters = QStringLiteral("abcdefghijklmopqrstuvwxyzABCDEFGHIJKLMOPQRSTUVWXYZ");
const std::vector<QString> kNonAscii = {
    QStringLiteral("é"),  QStringLiteral("½"),      QStringLiteral("٫"),  QStringLiteral("−"),
    QStringLiteral("２"), QStringLiteral("\u00a0"), QStringLiteral("😀"),  QStringLiteral("e\u0301"),
    QStringLiteral("ß"),  QStringLiteral("Ω"),      QStringLiteral("中"), QStringLiteral("\u200b"),
    QStringLiteral("٣"),  QStringLiteral("°"),      QStringLiteral("′"),
};
const std::vector<QString> kWholeNumbers = {
    QStringLiteral("1e400"),
    QStringLiteral("-1e400"),
    QStringLiteral("1e-400"),
    QStringLiteral("1e308"),
    QStringLiteral("1.7976931348623157e308"),
    QStringLiteral("-1.7976931348623157e308"),
    QStringLiteral("4.9e-324"),
    QStringLiteral("50.95"),
    QStringLiteral("-1.1"),
    QStringLiteral("-1,1"),
    QStringLiteral("45,855"),
    QStringLiteral("1.34722917"),
    QStringLiteral("57.2"),
    QStringLiteral("37.2"),
    QStringLiteral("30.6"),
    QStringLiteral("-9.4"),
    QStringLiteral("2031B"),
    QStringLiteral("5899D"),
    QStringLiteral("0999"),
    QStringLiteral("90"),
    QStringLiteral("0"),
    QStringLiteral("2e-5"),
    QStringLiteral("-0.00001"),
};

QString digits(Random& random, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + random.below(10));
    return out;
}

QString typedPiece(Random& random) {
    switch (random.below(12)) {
    case 0:
    case 1:
    case 2:
        return digits(random, 1 + random.below(random.percent(5) ? 400 : 6));
    case 3:
        return random.percent(50) ? QStringLiteral("-") : QStringLiteral("+");
    case 4:
        return random.percent(60) ? QStringLiteral(",") : QStringLiteral(".");
    case 5:
        return random.percent(80) ? QStringLiteral(" ") : QStringLiteral("\t");
    case 6: {
        QString exponent = random.percent(50) ? QStringLiteral("e") : QStringLiteral("E");
        if (random.percent(50))
            exponent += random.percent(50) ? QChar(u'-') : QChar(u'+');
        return exponent + digits(random, 1 + random.below(3));
    }
    case 7:
        return QString(kLetters.at(random.below(static_cast<int>(kLetters.size()))));
    case 8:
        return random.pick(kNonAscii);
    default:
        return random.pick(kWholeNumbers);
    }
}

QString typedText(Random& random) {
    QString out;
    const int pieces = 1 + random.below(4);
    for (int i = 0; i < pieces; ++i)
        out += typedPiece(random);
    return out;
}

// A number as it may stand in a map address: mostly readable, sometimes not.
QString addressNumber(Random& random) {
    if (random.percent(15))
        return typedText(random);
    QString number = random.percent(30) ? QStringLiteral("-") : QString();
    number += QString::number(random.below(200));
    if (random.percent(80))
        number += QChar(u'.') + digits(random, 1 + random.below(12));
    return number;
}

QString clipboardText(Random& random) {
    const QString a = addressNumber(random);
    const QString b = addressNumber(random);
    switch (random.below(12)) {
    case 0:
        return QStringLiteral("https://www.geoportail.gouv.fr/carte?c=") + a + ',' + b +
               QStringLiteral("&z=15&permalink=yes");
    case 1:
        return QStringLiteral("https://cartes.gouv.fr/explorer-les-cartes?c=") + a + ',' + b +
               QStringLiteral("&z=12");
    case 2:
        return QStringLiteral("<script>viewer.addFavoriteMarker(") + a + ',' + b +
               QStringLiteral(",\"x\");interfaceViewer.show()</script>");
    case 3:
        return QStringLiteral("https://maps.google.fr/maps?hl=fr&ll=") + a + ',' + b +
               QStringLiteral("&spn=0.01,0.02");
    case 4:
        return QStringLiteral("https://www.google.com/maps/place/X/@") + a + ',' + b +
               QStringLiteral(",17z/data=!3m1!4b1!3d") + a + QStringLiteral("!4d") + b;
    case 5:
        return QStringLiteral("https://www.google.com/maps?q=") + a + QStringLiteral("%2C") + b;
    case 6:
        return QStringLiteral("https://www.google.com/maps/search/?api=1&query=") + a + ',' + b;
    case 7:
        return QStringLiteral("https://www.google.com/maps/@") + a + ',' + b +
               QStringLiteral(",15z");
    case 8:
        return QString();
    case 9: {
        // Markers and numbers thrown together, and cut anywhere.
        static const std::vector<QString> parts = {"?c=",
                                                   "&z=",
                                                   ",",
                                                   "geoportail.gouv.fr",
                                                   "addFavoriteMarker(",
                                                   ");interfaceViewer",
                                                   "&ll=",
                                                   "&sp",
                                                   "!3d",
                                                   "!4d",
                                                   "q=",
                                                   "query=",
                                                   "/maps/place/",
                                                   "/@",
                                                   "%2C",
                                                   "inf",
                                                   "nan",
                                                   "1e400",
                                                   " ",
                                                   "+"};
        QString out;
        const int count = 1 + random.below(12);
        for (int i = 0; i < count; ++i)
            out += random.percent(50) ? random.pick(parts) : addressNumber(random);
        return out.left(random.below(static_cast<int>(out.size()) + 1));
    }
    default:
        return typedText(random) + typedText(random);
    }
}

bool namesNonFinite(const QString& text) {
    return text.contains(QStringLiteral("inf"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
           text.contains(QChar(0x221e));
}

// The numbers written in a link the window opened, as its decoder shows them.
struct LinkNumbers {
    QString lat;
    QString lon;
    bool decodable = false;
};

LinkNumbers numbersOf(const QString& link, bool portal) {
    LinkNumbers numbers;
    if (portal) {
        const qsizetype start = link.indexOf(QStringLiteral("?c=")) + 3;
        const qsizetype end = link.indexOf(QStringLiteral("&z="));
        const QString position = link.mid(start, end - start);
        const qsizetype comma = position.indexOf(u',');
        numbers.lon = position.left(comma);
        numbers.lat = position.mid(comma + 1);
        if (numbers.lon.isEmpty())
            numbers.lon = QStringLiteral("0");
        numbers.decodable = true;
        return numbers;
    }
    const QString query = link.mid(link.indexOf(QStringLiteral("?q=")) + 3);
    const qsizetype comma = query.indexOf(QStringLiteral("%2C"));
    if (comma < 0)
        return numbers;
    numbers.lat = query.left(comma);
    numbers.lon = query.mid(comma + 3);
    const double lat = readNumberDot(numbers.lat.toStdString());
    const double lon = readNumberDot(numbers.lon.toStdString());
    numbers.decodable = !numbers.lon.isEmpty() && std::abs(lat) <= 90 && std::abs(lon) <= 180;
    return numbers;
}

class RandomUse {
  public:
    RandomUse(quint64 seed, int actions) : seed_(seed), actions_(actions), random_(seed) {}

    // Empty when every action kept every invariant; otherwise what broke.
    QString run();
    QString figures() const;

  private:
    using Fields = std::array<QString, 8>;

    void start();
    Fields fields() const;
    std::array<QLineEdit*, 8> fieldWidgets() const;
    QString fieldName(const QLineEdit* field) const;
    QString act();
    std::function<void()> nestedAct();
    QString typeInto(QLineEdit* field, const QString& text);
    QString editKey(QLineEdit* field);
    QString click(QAbstractButton* button, const QString& name);
    QString clickMap(int index);
    QString decode(int index);
    QString environment();
    QLineEdit* enabledField(bool withMeshCode);
    QString check(const Fields& before, const QLineEdit* typed) const;
    QString report(const QString& broken) const;

    quint64 seed_;
    int actions_;
    Random random_;
    FakeServices services_;
    std::unique_ptr<Form1> form_;
    int index_ = 0;
    int turns_ = 0;
    const bool trace_ = qEnvironmentVariableIsSet("MAILLOR_TRACE");
    QStringList recent_;
    std::function<void()> nested_;
    std::optional<QString> lastLink_;
    bool lastLinkPortal_ = false;
    int openedChecked_ = 0;
    int messagesChecked_ = 0;
    const QLineEdit* typed_ = nullptr;
    QString linkFailure_;
    QRegularExpression numberForm_;

    // Figures for the closing note.
    int actionsRun_ = 0;
    int restarts_ = 0;
    int notices_ = 0;
    int decodes_ = 0;
    int roundTrips_ = 0;
    int codesChecked_ = 0;
};

void RandomUse::start() {
    services_.separator = std::string(random_.percent(50) ? "," : ".");
    services_.clock = random_.below(864000) / 10.0;
    form_ = std::make_unique<Form1>(services_);
    form_->show();
    if (!QTest::qWaitForWindowActive(form_.get()))
        qWarning("random use: the window did not become active");
    // What the program writes into a field: the plain text of a number or a
    // result, with the locale's separator, or the dot of a decoded number.
    const QString separator =
        QRegularExpression::escape(QString::fromStdString(services_.separator));
    numberForm_ = QRegularExpression(
        QStringLiteral("^-?[0-9]+((%1|\\.)[0-9]*)?(E[+-][0-9]+)?$").arg(separator));
    openedChecked_ = static_cast<int>(services_.opened.size());
    lastLink_.reset();
}

std::array<QLineEdit*, 8> RandomUse::fieldWidgets() const {
    return {form_->Text1,    form_->Text2,    form_->Text3[0], form_->Text3[1],
            form_->Text3[2], form_->Text4[0], form_->Text4[1], form_->Text4[2]};
}

RandomUse::Fields RandomUse::fields() const {
    Fields out;
    const auto widgets = fieldWidgets();
    for (std::size_t i = 0; i < widgets.size(); ++i)
        out[i] = widgets[i]->text();
    return out;
}

QString RandomUse::fieldName(const QLineEdit* field) const {
    static const char* const names[] = {"Text1",    "Text2",    "Text3(0)", "Text3(1)",
                                        "Text3(2)", "Text4(0)", "Text4(1)", "Text4(2)"};
    const auto widgets = fieldWidgets();
    for (std::size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i] == field)
            return QString::fromLatin1(names[i]);
    return field == form_->Text5 ? QStringLiteral("Text5") : QStringLiteral("?");
}

QLineEdit* RandomUse::enabledField(bool withMeshCode) {
    std::vector<QLineEdit*> choices;
    for (QLineEdit* field : fieldWidgets())
        if (field->isEnabled())
            choices.push_back(field);
    if (withMeshCode && form_->Text5->isEnabled())
        choices.push_back(form_->Text5);
    return random_.pick(choices);
}

void sendText(QWidget* widget, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

QString RandomUse::typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    QString where;
    switch (random_.below(10)) {
    case 0:
    case 1:
        field->selectAll();
        where = QStringLiteral("over all");
        break;
    case 2:
        field->home(false);
        where = QStringLiteral("at start");
        break;
    case 3:
        field->setCursorPosition(random_.below(static_cast<int>(field->text().size()) + 1));
        where = QStringLiteral("at %1").arg(field->cursorPosition());
        break;
    default:
        field->end(false);
        where = QStringLiteral("at end");
        break;
    }
    typed_ = field;
    if (random_.percent(15)) {
        // Pasted, or given by an input method, in one piece.
        sendText(field, text);
        return QStringLiteral("paste \"%1\" into %2 %3").arg(text, fieldName(field), where);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(field, static_cast<char>(c.unicode()));
        } else if (c.isHighSurrogate() && i + 1 < text.size()) {
            sendText(field, text.mid(i, 2));
            ++i;
        } else {
            sendText(field, QString(c));
        }
    }
    return QStringLiteral("type \"%1\" into %2 %3").arg(text, fieldName(field), where);
}

QString RandomUse::editKey(QLineEdit* field) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const std::vector<Key> keys = {
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    };
    const Key& key = random_.pick(keys);
    field->setFocus();
    typed_ = field;
    QTest::keyClick(field, key.key, key.modifiers);
    return QStringLiteral("%1 in %2").arg(QString::fromLatin1(key.name), fieldName(field));
}

QString RandomUse::click(QAbstractButton* button, const QString& name) {
    button->click();
    return QStringLiteral("click %1%2")
        .arg(name, button->isEnabled() ? QString() : QStringLiteral(" (off)"));
}

QString RandomUse::clickMap(int index) {
    if (!services_.connected) {
        ++notices_;
        // Something else may happen while the notice waits.
        if (random_.percent(50))
            nested_ = nestedAct();
    }
    const QString name = index == 0 ? QStringLiteral("Geoportail") : QStringLiteral("GoogleMap");
    const qsizetype before = services_.opened.size();
    form_->Command5[index]->click();
    if (services_.opened.size() > before) {
        lastLink_ = services_.opened.last();
        lastLinkPortal_ = lastLink_->startsWith(QStringLiteral("https://www.geoportail.gouv.fr"));
    }
    return QStringLiteral("click %1 (%2%3)")
        .arg(name, services_.connected ? QStringLiteral("connected") : QStringLiteral("no link"),
             services_.isOffline ? QStringLiteral(", offline") : QString());
}

QString RandomUse::decode(int index) {
    QString what;
    std::optional<LinkNumbers> expected;
    if (lastLink_ && random_.percent(30)) {
        // The link the window opened last, back through the button of its service.
        services_.clipboard = *lastLink_;
        index = lastLinkPortal_ ? 0 : 1;
        expected = numbersOf(*lastLink_, lastLinkPortal_);
        what = QStringLiteral("paste the opened link \"%1\"").arg(*lastLink_);
    } else {
        services_.clipboard = clipboardText(random_);
        what = QStringLiteral("clipboard \"%1\"").arg(services_.clipboard);
    }
    const int beeps = services_.beeps;
    ++decodes_;
    form_->Command4[index]->click();
    what += index == 0 ? QStringLiteral(", Geoportail => coord")
                       : QStringLiteral(", GoogleMap => coord");
    if (expected && expected->decodable) {
        ++roundTrips_;
        if (services_.beeps != beeps || form_->Text3[0]->text() != expected->lat ||
            form_->Text4[0]->text() != expected->lon)
            linkFailure_ =
                QStringLiteral("an opened link decodes to %1 / %2, shown %3 / %4%5")
                    .arg(expected->lat, expected->lon, form_->Text3[0]->text(),
                         form_->Text4[0]->text(),
                         services_.beeps != beeps ? QStringLiteral(" with a beep") : QString());
    }
    return what;
}

QString RandomUse::environment() {
    switch (random_.below(6)) {
    case 0:
        services_.connected = !services_.connected;
        return QStringLiteral("connection %1")
            .arg(services_.connected ? QStringLiteral("on") : QStringLiteral("off"));
    case 1:
        services_.isOffline = random_.percent(30);
        return QStringLiteral("offline %1")
            .arg(services_.isOffline ? QStringLiteral("set") : QStringLiteral("cleared"));
    case 2:
        services_.clock = 86400.0 - random_.below(20) / 10.0;
        return QStringLiteral("clock just before midnight, %1").arg(services_.clock);
    case 3:
        services_.clock = std::max(0.0, services_.clock - random_.below(7200));
        return QStringLiteral("clock set back, %1").arg(services_.clock);
    default:
        services_.clock = random_.below(864000) / 10.0;
        return QStringLiteral("clock set to %1").arg(services_.clock);
    }
}

// What may happen inside the notice's wait: the clock moving, or a click.
std::function<void()> RandomUse::nestedAct() {
    const auto log = [this](const QString& what) {
        recent_ << QStringLiteral("  during the notice: ") + what;
    };
    switch (random_.below(6)) {
    case 0: {
        const double back = random_.below(4000);
        return [this, back, log] {
            services_.clock = std::max(0.0, services_.clock - back);
            log(QStringLiteral("clock set back %1 s").arg(back));
        };
    }
    case 1:
        return [this, log] {
            services_.clock = 86399.95;
            log(QStringLiteral("clock just before midnight"));
        };
    case 2: {
        const int index = random_.below(2);
        return [this, index, log] { log(clickMap(index)); };
    }
    case 3:
        return [this, log] { log(click(form_->Command1, QStringLiteral("Calculer"))); };
    case 4: {
        const int index = random_.below(2);
        return [this, index, log] { log(decode(index)); };
    }
    default:
        return [this, log] { log(click(form_->Command3, QStringLiteral("Raz"))); };
    }
}

QString RandomUse::act() {
    typed_ = nullptr;
    const int roll = random_.below(1000);
    if (roll < 280)
        return typeInto(enabledField(true), typedText(random_));
    if (roll < 360)
        return editKey(enabledField(true));
    if (roll < 460) {
        static const std::vector<std::pair<Qt::Key, const char*>> keys = {
            {Qt::Key_Return, "Enter"},
            {Qt::Key_Enter, "keypad Enter"},
            {Qt::Key_Up, "Up"},
            {Qt::Key_Down, "Down"}};
        const auto& key = random_.pick(keys);
        QLineEdit* field = random_.percent(85) ? (random_.percent(50) ? form_->Text1 : form_->Text2)
                                               : enabledField(true);
        field->setFocus();
        QTest::keyClick(field, key.first, random_.percent(20) ? Qt::ShiftModifier : Qt::NoModifier);
        return QStringLiteral("%1 in %2").arg(QString::fromLatin1(key.second), fieldName(field));
    }
    if (roll < 540)
        return click(form_->Command1, QStringLiteral("Calculer"));
    if (roll < 560)
        return click(form_->Command3, QStringLiteral("Raz"));
    if (roll < 590)
        return click(form_->cmdCoordPresse, QStringLiteral("Coord => presse papier"));
    if (roll < 660)
        return clickMap(random_.below(2));
    if (roll < 760)
        return decode(random_.below(2));
    if (roll < 840) {
        const std::array<QCheckBox*, 4> boxes = {form_->Check1, form_->Check2, form_->Check3,
                                                 form_->Check4};
        const int which = random_.below(4);
        return click(boxes[static_cast<std::size_t>(which)],
                     QStringLiteral("Check%1").arg(which + 1));
    }
    if (roll < 880) {
        const int which = random_.below(2);
        return click(form_->Option1[static_cast<std::size_t>(which)],
                     QStringLiteral("Option1(%1)").arg(which));
    }
    if (roll < 997)
        return environment();
    // Quitter closes the window; the user starts the program again.
    form_->Command2->click();
    if (form_->isVisible())
        return QStringLiteral("click Quitter: the window stayed open");
    ++restarts_;
    start();
    return QStringLiteral("click Quitter, start again");
}

QString RandomUse::check(const Fields& before, const QLineEdit* typed) const {
    const Fields after = fields();
    const auto widgets = fieldWidgets();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (namesNonFinite(after[i]))
            return QStringLiteral("%1 holds \"%2\"").arg(fieldName(widgets[i]), after[i]);
        // A field that changed without the user typing in it was written by the program.
        if (after[i] != before[i] && widgets[i] != typed && !after[i].isEmpty()) {
            const std::string text = after[i].toStdString();
            if (!numberForm_.match(after[i]).hasMatch() || !std::isfinite(CvDec(text)))
                return QStringLiteral("the program wrote \"%1\" into %2")
                    .arg(after[i], fieldName(widgets[i]));
        }
    }
    const QString code = form_->Label1->text();
    if (namesNonFinite(code))
        return QStringLiteral("Label1 shows \"%1\"").arg(code);
    if (!code.isEmpty()) {
        const auto mesh =
            meshFromGrads(CvDec(after[0].toStdString()), CvDec(after[1].toStdString()));
        const QString expected = mesh ? QString::fromStdString(shownForm(*mesh)) : QString();
        if (code != expected)
            return QStringLiteral("Label1 shows \"%1\" for the grads %2 / %3, whose code is \"%4\"")
                .arg(code, after[0], after[1], expected);
    }
    if (!form_->ClearOnEdit)
        return QStringLiteral("ClearOnEdit is False at rest");
    if (!form_->FraFlash->isHidden())
        return QStringLiteral("the notice is still shown");
    for (const QString& message : services_.messages.mid(messagesChecked_))
        if (message != QStringLiteral(" erreur entrée maille") &&
            message != QStringLiteral("Internet non connecté"))
            return QStringLiteral("unexpected message \"%1\"").arg(message);
    for (const QString& link : services_.opened.mid(openedChecked_))
        if (namesNonFinite(link.mid(link.indexOf(u'?'))))
            return QStringLiteral("opened \"%1\"").arg(link);
    if (namesNonFinite(services_.clipboard) && services_.clipboardCleared)
        return QStringLiteral("the clipboard export wrote \"%1\"").arg(services_.clipboard);
    return linkFailure_;
}

QString RandomUse::report(const QString& broken) const {
    QString out = QStringLiteral("seed %1, action %2: %3\n  replay: MAILLOR_SEED=%1\n  fields:")
                      .arg(seed_)
                      .arg(index_)
                      .arg(broken);
    for (const QString& field : fields())
        out += QStringLiteral(" \"%1\"").arg(field);
    out += QStringLiteral("\n  last actions:");
    for (const QString& line : recent_)
        out += QStringLiteral("\n    ") + line;
    return out;
}

QString RandomUse::run() {
    installReporters();
    QApplication::setQuitOnLastWindowClosed(false);
    services_.tick = 0.1;
    // Counts the turns of one action, and runs what happens inside a notice.
    std::function<void()> watch;
    watch = [this, &watch] {
        services_.onEvents = watch;
        if (++turns_ > kMaxTurns) {
            writeWhere();
            qFatal("random use blocked: seed %llu, action %d waits past %d turns",
                   static_cast<unsigned long long>(seed_), index_, kMaxTurns);
        }
        if (nested_) {
            auto run = std::move(nested_);
            nested_ = nullptr;
            run();
        }
    };
    start();
    for (index_ = 0; index_ < actions_; ++index_) {
        std::snprintf(g_where, sizeof g_where, "seed %llu, action %d (replay: MAILLOR_SEED=%llu)",
                      static_cast<unsigned long long>(seed_), index_,
                      static_cast<unsigned long long>(seed_));
        services_.onEvents = watch;
        turns_ = 0;
        linkFailure_.clear();
        openedChecked_ = static_cast<int>(services_.opened.size());
        messagesChecked_ = static_cast<int>(services_.messages.size());
        services_.clipboardCleared = false;
        const Fields before = fields();
        alarm(kMaxActionSeconds);
        const QString what = act();
        alarm(0);
        recent_ << QStringLiteral("%1: %2").arg(index_).arg(what.left(300));
        if (trace_)
            qInfo("%d: %s [beeps %d]", index_, qPrintable(what), services_.beeps);
        if (recent_.size() > 12)
            recent_.removeFirst();
        ++actionsRun_;
        const QString broken = check(before, typed_);
        if (!broken.isEmpty())
            return report(broken);
        if (!form_->Label1->text().isEmpty())
            ++codesChecked_;
        // Let the window lay itself out and paint now and then, as it would between keys.
        if (index_ % 64 == 0)
            QCoreApplication::processEvents();
    }
    std::snprintf(g_where, sizeof g_where, "random use: finished");
    return QString();
}

QString RandomUse::figures() const {
    return QStringLiteral(
               "random use: seed %1, %2 actions run, %3 beeps, %4 codes shown and checked, "
               "%5 notices, %6 links opened, %7 decodes (%8 of opened links), "
               "%9 restarts")
        .arg(seed_)
        .arg(actionsRun_)
        .arg(services_.beeps)
        .arg(codesChecked_)
        .arg(notices_)
        .arg(services_.opened.size())
        .arg(decodes_)
        .arg(roundTrips_)
        .arg(restarts_);
}

quint64 seedFromEnvironment() {
    const QByteArray text = qgetenv("MAILLOR_SEED");
    bool ok = false;
    const quint64 seed = text.toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

int actionsFromEnvironment() {
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("MAILLOR_ACTIONS", &ok);
    return ok && actions > 0 ? actions : kDefaultActions;
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

  private slots:
    void invariantsHoldThroughRandomUse();
};

void TestRandomUse::invariantsHoldThroughRandomUse() {
    const quint64 seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();
    qInfo("random use: seed %llu, %d actions (replay with MAILLOR_SEED=%llu)",
          static_cast<unsigned long long>(seed), actions, static_cast<unsigned long long>(seed));
    RandomUse use(seed, actions);
    const QString broken = use.run();
    qInfo("%s", qPrintable(use.figures()));
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(TestRandomUse)
#include "test_form1_random.moc"
