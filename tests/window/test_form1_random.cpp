// Random use of the window: a seeded sequence of what a user does (typing,
// editing keys, Enter and the arrows, every button, the boxes and options,
// clipboard text and the decode buttons, the clock and the connection
// changing under it), with what a user relies on checked after every action:
// - no field, code or address the program writes names "inf" or "nan";
// - a field the program writes holds a number that reads back finite;
// - a code shown in Label1 is the code of the grads fields, and Compute
//   shows it whenever the grads have one;
// - at rest ClearOnEdit is True and the notice is hidden;
// - an arrow in a grads field moves the focus to the other one;
// - a link the window opened, pasted back, decodes to the numbers written in it;
// - nothing blocks: the notice wait ends, and no action runs for long.
// The user acts only on enabled, visible controls, through the plain window.
// The seed is printed first; MAILLOR_SEED=<seed> replays a run,
// MAILLOR_ACTIONS=<n> runs longer, and MAILLOR_TRACE=1 prints every action.

#include "convert/decimal.h"
#include "fake_services.h"
#include "mesh/mesh.h"
#include "plain/plain_window.h"
#include "webmap/addresses.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC and MSVC announce AddressSanitizer with this macro, Clang through __has_feature in the
// branch below.
#define MAILLOR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test sits in an #if of its own because a preprocessor without __has_feature could not parse
// the call, even behind a defined() on the same line.
#define MAILLOR_UNDER_ASAN 1
#endif
#endif
#ifdef MAILLOR_UNDER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

using namespace maillor;
using enum ControlId;

namespace {

// Taken when MAILLOR_SEED is unset, empty or not a decimal number to its last character.
constexpr std::uint64_t kDefaultSeed = 20261219;
// Taken when MAILLOR_ACTIONS is unset or lies outside 1 to 99999999.
constexpr int kDefaultActions = 10000;
// Turns of event processing one action may take: a notice lasts at most 1.5 s
// of 0.1 s turns, and one nested in it as long again.
constexpr int kMaxTurns = 1000;
// Wall-clock time one action may take before the run counts as blocked.
constexpr std::chrono::seconds kMaxActionTime{60};

// Where the run stands, written before each action so that a crash can name it.
char g_where[200] = "random use: not started";

// Runs as the process dies, from the signal handler or the sanitizer's death callback, so it reads
// the fixed buffer g_where and no object of the run.
void writeWhere() {
    std::fputs("\nrandom use stopped at ", stderr);
    std::fputs(g_where, stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

#ifndef MAILLOR_UNDER_ASAN
// g_previous holds the earlier handler of each signal at the same index, so the two arrays must
// keep the same length and order.
constexpr std::array<int, 4> kFatalSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGILL};
std::array<void (*)(int), 4> g_previous{};

// Says where the run stood, then hands the signal back, so that the process still ends as it would
// have without this handler.
void onFatalSignal(int signal) {
    writeWhere();
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signal)
            std::signal(signal, g_previous[i]);
    // The previous handler is in place again by now; with onFatalSignal still installed, this
    // would come straight back here.
    std::raise(signal);
}
#endif

// Called at the start of each run, but it acts once per process. A second pass would get
// onFatalSignal back from std::signal as the previous handler, and the handler would then restore
// itself without end.
void installReporters() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
#ifdef MAILLOR_UNDER_ASAN
    // The sanitizer has its own handlers for these signals and reports first.
    __sanitizer_set_death_callback(writeWhere);
#else
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        g_previous[i] = std::signal(kFatalSignals[i], onFatalSignal);
#endif
}

// Ends the run when one action outlasts its time: a loop that never comes
// back to the test, which the turn count cannot see. Standard threads only,
// so that it works on every platform the suite is built for.
class Watchdog {
  public:
    using Clock = std::chrono::steady_clock;

    // The thread starts with the object but stays idle until begin() arms it.
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit) {}
    // Stops the thread and waits for it, since it uses the members that are about to be destroyed.
    // The flag is set under the mutex and the lock is released before the wake-up, so the thread
    // can take it at once and leave its loop.
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    // The thread's lambda holds this, so a copy would have a thread watching nothing of its own.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Arms the watch for one action and restarts its time. The place is copied under the mutex
    // because the thread prints it from its side. No wake-up is needed: the thread looks again
    // within 100 ms.
    void begin(const std::string& where) {
        const std::lock_guard lock(mutex_);
        where_ = where;
        deadline_ = Clock::now() + limit_;
        armed_ = true;
    }
    // Disarms the watch, so the time spent between two actions counts for nothing; the old
    // deadline stays but is not looked at.
    void end() {
        const std::lock_guard lock(mutex_);
        armed_ = false;
    }

  private:
    // Polls ten times a second. wait_for releases the mutex while it sleeps, which is when
    // begin(), end() and the destructor get in. A spurious wake-up does no harm, as both
    // conditions are read again. With a limit of 60 s, a stuck action is reported at about 60.1 s
    // at the latest.
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            if (armed_ && Clock::now() > deadline_) {
                std::fprintf(stderr,
                             "\nrandom use blocked: one action ran longer than %lld s\n"
                             "random use stopped at %s\n",
                             static_cast<long long>(limit_.count()), where_.c_str());
                std::fflush(stderr);
                // The test's thread is stuck and cannot unwind, so the process leaves at once with
                // status 3, without destructors or exit handlers.
                std::_Exit(3);
            }
        }
    }

    const std::chrono::seconds limit_;
    // Guards where_, deadline_, armed_ and stop_, which both threads use.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string where_;
    // Meaningful only while armed_ is true.
    Clock::time_point deadline_{};
    bool armed_ = false;
    bool stop_ = false;
    std::thread thread_{[this] { watch(); }}; // last: starts once the rest is built
};

// Thrown from inside the notice's wait when it has taken too many turns.
struct Blocked {};

// splitmix64: the same sequence for a seed on every compiler and library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The state moves on by a fixed odd step and the result is a scrambled copy of it. The
    // arithmetic is unsigned, so overflow wraps modulo 2^64 and is well defined.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1. n must be above zero: zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Uses one draw. percent(15) is true for the draws 0 to 14, percent(0) never and percent(100)
    // always.
    bool percent(int p) { return below(100) < p; }
    // The list must not be empty. The reference points into it, so it must outlive the use.
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

  private:
    std::uint64_t state_;
};

// UTF-8 steps, so that the cursor never stands inside a character.
bool continuation(char c) {
    // Continuation bytes have the form 10xxxxxx. In "é", the bytes C3 A9, C3 gives C0 and A9 gives
    // 80, so only the second continues. The cast keeps a signed char from turning negative first.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// Byte offset just past the character at "at", held at the size of the text. In "é1" the steps go
// from 0 to 2, then to 3, and stay there.
std::size_t nextBoundary(const std::string& text, std::size_t at) {
    if (at >= text.size())
        return text.size();
    ++at;
    while (at < text.size() && continuation(text[at]))
        ++at;
    return at;
}
// The mirror of nextBoundary: one byte back, then on back to a lead byte. In "é1" the steps go
// from 3 to 2, then to 0, and stay there.
std::size_t previousBoundary(const std::string& text, std::size_t at) {
    if (at == 0)
        return 0;
    --at;
    while (at > 0 && continuation(text[at]))
        --at;
    return at;
}
// Counts code points by their lead bytes, so "e" with a combining accent counts as two.
int characters(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuation(c); }));
}
// Byte offset of the character with that number, counted from 0. In "é1" character 1 stands at
// byte 2; a number past the last character gives the size of the text.
std::size_t offsetOf(const std::string& text, int character) {
    std::size_t at = 0;
    for (int i = 0; i < character; ++i)
        at = nextBoundary(text, at);
    return at;
}

std::string inQuotes(const std::string& text) {
    return '"' + text + '"';
}
// %g keeps six significant digits, which is enough for the log lines it serves; no check depends
// on it.
std::string number(double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", value);
    return out;
}

// Pieces of typed text. The letters leave out n and N, so that "inf" or
// "nan" in a field can only have been written by the program.
constexpr std::string_view kLetters = "abcdefghijklmopqrstuvwxyzABCDEFGHIJKLMOPQRSTUVWXYZ";
// Each entry takes several bytes, so typing one puts the UTF-8 steps to work. The "e" with its
// combining accent is two characters, and goes in as two changes when typed by key.
const std::vector<std::string> kNonAscii = {
    "é", "½", "٫", "−", "２", "\u00a0", "😀", "e\u0301", "ß", "Ω", "中", "\u200b", "٣", "°", "′",
};
// Values at the edges of a double (1e400 overflows, 1e-400 underflows to zero), ordinary positions
// with either separator, and mesh codes. They too keep clear of the letter n.
const std::vector<std::string> kWholeNumbers = {
    "1e400",
    "-1e400",
    "1e-400",
    "1e308",
    "1.7976931348623157e308",
    "-1.7976931348623157e308",
    "4.9e-324",
    "50.95",
    "-1.1",
    "-1,1",
    "45,855",
    "1.34722917",
    "57.2",
    "37.2",
    "30.6",
    "-9.4",
    "2031B",
    "5899D",
    "0999",
    "90",
    "0",
    "2e-5",
    "-0.00001",
};

// Leading zeros are possible, as in "007"; a count of 0 gives an empty string.
std::string digits(Random& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>('0' + random.below(10));
    return out;
}

// Twelve equal chances: three for digits, three for a whole number from the list (9, 10 and 11
// fall to default), and one for each other kind.
std::string typedPiece(Random& random) {
    switch (random.below(12)) {
    case 0:
    case 1:
    case 2:
        // One to six digits as a rule, but up to 400 in one case out of twenty; past 309 digits a
        // number that does not start with zeros is beyond a double.
        return digits(random, 1 + random.below(random.percent(5) ? 400 : 6));
    case 3:
        return random.percent(50) ? "-" : "+";
    case 4:
        return random.percent(60) ? "," : ".";
    case 5:
        return random.percent(80) ? " " : "\t";
    case 6: {
        // An exponent with no regard to what stands before it, so a field may come to hold "E-12"
        // alone or two exponents in a row.
        std::string exponent = random.percent(50) ? "e" : "E";
        if (random.percent(50))
            exponent += random.percent(50) ? '-' : '+';
        return exponent + digits(random, 1 + random.below(3));
    }
    case 7:
        return std::string(
            1, kLetters[static_cast<std::size_t>(random.below(static_cast<int>(kLetters.size())))]);
    case 8:
        return random.pick(kNonAscii);
    default:
        return random.pick(kWholeNumbers);
    }
}

// One to four pieces joined blindly: "12", "," and "5" make a number, while "-", "é" and "1e400"
// make text that the readers must survive.
std::string typedText(Random& random) {
    std::string out;
    const int pieces = 1 + random.below(4);
    for (int i = 0; i < pieces; ++i)
        out += typedPiece(random);
    return out;
}

// A number as it may stand in a map address: mostly readable, sometimes not.
std::string addressNumber(Random& random) {
    // Anything typed text can be, so the decoders also meet numbers they cannot read.
    if (random.percent(15))
        return typedText(random);
    std::string out = random.percent(30) ? "-" : "";
    // From 0 to 199, so latitudes past 90 and longitudes past 180 both turn up among the plausible
    // ones.
    out += std::to_string(random.below(200));
    if (random.percent(80))
        out += '.' + digits(random, 1 + random.below(12));
    return out;
}

// Builds what the decode buttons will find: eight forms of address or page, an empty clipboard, a
// jumble of markers, or plain typed text. The numbers a and b are drawn whichever form follows.
// They stand for either coordinate, as the order of latitude and longitude depends on the service.
std::string clipboardText(Random& random) {
    const std::string a = addressNumber(random);
    const std::string b = addressNumber(random);
    switch (random.below(12)) {
    case 0:
        return "https://www.geoportail.gouv.fr/carte?c=" + a + ',' + b + "&z=15&permalink=yes";
    case 1:
        return "https://cartes.gouv.fr/explorer-les-cartes?c=" + a + ',' + b + "&z=12";
    case 2:
        return "<script>viewer.addFavoriteMarker(" + a + ',' + b +
               ",\"x\");interfaceViewer.show()</script>";
    case 3:
        return "https://maps.google.fr/maps?hl=fr&ll=" + a + ',' + b + "&spn=0.01,0.02";
    // The position stands twice here, after /@ and after !3d and !4d, with the same numbers.
    case 4:
        return "https://www.google.com/maps/place/X/@" + a + ',' + b + ",17z/data=!3m1!4b1!3d" + a +
               "!4d" + b;
    // The comma is percent-encoded here, unlike in the forms around it.
    case 5:
        return "https://www.google.com/maps?q=" + a + "%2C" + b;
    case 6:
        return "https://www.google.com/maps/search/?api=1&query=" + a + ',' + b;
    case 7:
        return "https://www.google.com/maps/@" + a + ',' + b + ",15z";
    case 8:
        return {};
    // "inf" and "nan" are allowed in here, though typed text avoids them: the invariant concerns
    // what the program writes out, not what it is given.
    case 9: {
        // Markers and numbers thrown together, and cut anywhere between characters.
        static const std::vector<std::string> parts = {"?c=",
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
        std::string out;
        const int count = 1 + random.below(12);
        for (int i = 0; i < count; ++i)
            out += random.percent(50) ? random.pick(parts) : addressNumber(random);
        // The cut is drawn in characters, from 0 to all of them, then turned into bytes. A marker
        // or a number may be cut short, but a UTF-8 character is not split.
        return out.substr(0, offsetOf(out, random.below(characters(out) + 1)));
    }
    default:
        return typedText(random) + typedText(random);
    }
}

// Only text is folded, so word must be given in lower case. Folding covers A to Z and leaves other
// bytes as they are: "-INF" contains "inf".
bool containsFolded(const std::string& text, std::string_view word) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == b; }) != text.end();
}

// Coord2MEN shows no code for grads fields holding only blanks.
bool blank(const std::string& text) {
    // An empty string counts as blank; a tab does not.
    return text.find_first_not_of(' ') == std::string::npos;
}

// Looks anywhere in the text, so signs, brackets or a word around the name do not hide it.
bool namesNonFinite(const std::string& text) {
    return containsFolded(text, "inf") || containsFolded(text, "nan") ||
           text.find("∞") != std::string::npos;
}

// What the program writes into a field: the plain text of a number or a
// result, with the locale's separator, or the dot of a decoded number.
bool writtenNumber(const std::string& text, const std::string& separator) {
    // Reads from left to right and accepts only if nothing remains: an optional minus, at least
    // one digit, a separator with or without digits after it, then an optional E with a compulsory
    // sign and digits. With "," as separator, "45,855", "0," and "7.35E-06" pass; ",5", "1e5" and
    // "1E5" do not.
    std::size_t at = 0;
    // Steps over a run of digits and tells whether there was one.
    const auto digitsAt = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > from;
    };
    if (at < text.size() && text[at] == '-')
        ++at;
    if (!digitsAt())
        return false;
    // at may already equal the size of the text; compare then sees an empty piece, which differs
    // from the separator.
    if (text.compare(at, separator.size(), separator) == 0) {
        at += separator.size();
        // The result is left unused on purpose: a number may end at its separator, as "0." does.
        digitsAt();
    } else if (at < text.size() && text[at] == '.') {
        ++at;
        digitsAt();
    }
    if (at < text.size() && text[at] == 'E') {
        ++at;
        if (at == text.size() || (text[at] != '+' && text[at] != '-'))
            return false;
        ++at;
        if (!digitsAt())
            return false;
    }
    return at == text.size();
}

// The numbers written in a link the window opened, as its decoder shows them.
struct LinkNumbers {
    // Kept as text, since decode() compares them with the fields character by character.
    std::string lat;
    std::string lon;
    // False means the link promises nothing about decoding, and the round trip is not checked.
    bool decodable = false;
};

// Takes the two numbers out of a link by its own format, apart from the program's decoder, so that
// the one can check the other. The portal writes the longitude first: "?c=1.34722917,45.855&z="
// gives lon 1.34722917 and lat 45.855. The other service writes the latitude first.
LinkNumbers numbersOf(const std::string& link, bool portal) {
    LinkNumbers numbers;
    if (portal) {
        // Skips the three characters of the marker. The link must hold both "?c=" and "&z=".
        const std::size_t start = link.find("?c=") + 3;
        const std::size_t end = link.find("&z=");
        const std::string position = link.substr(start, end - start);
        const std::size_t comma = position.find(',');
        numbers.lon = position.substr(0, comma);
        numbers.lat = position.substr(comma + 1);
        // An empty longitude in the link is expected to show as "0" in the field.
        if (numbers.lon.empty())
            numbers.lon = "0";
        numbers.decodable = true;
        return numbers;
    }
    const std::string query = link.substr(link.find("?q=") + 3);
    const std::size_t comma = query.find("%2C");
    // Without the encoded comma there is no pair to compare, and decodable stays false.
    if (comma == std::string::npos)
        return numbers;
    numbers.lat = query.substr(0, comma);
    numbers.lon = query.substr(comma + 3);
    const double lat = readNumberDot(numbers.lat);
    const double lon = readNumberDot(numbers.lon);
    // Latitudes past 90 and longitudes past 180 are left out: for a link with latitude 120 no
    // decoded result is expected.
    numbers.decodable = !numbers.lon.empty() && std::abs(lat) <= 90 && std::abs(lon) <= 180;
    return numbers;
}

// The order matters: check() takes entries 0 and 1 as the grads that give the code, and Fields
// holds its texts in this same order.
constexpr std::array<ControlId, 8> kFields = {Text1,   Text2,   Text3_0, Text3_1,
                                              Text3_2, Text4_0, Text4_1, Text4_2};

// Gives "Text1" for a single control and "Text3(0)" for a member of a control array; a negative
// index marks the former.
std::string nameOf(ControlId id) {
    const ControlDesign& design = designOf(id);
    std::string name(design.name);
    if (design.index >= 0)
        name += '(' + std::to_string(design.index) + ')';
    return name;
}

// What a text field does with the keys, as far as the user sees it: a cursor,
// a selection, undo and redo. The program writing the field puts the cursor
// at the end and forgets the undo history, as the toolkits do.
struct Editing {
    std::string seen; // the text as the last edit left it
    // cursor and anchor are byte offsets into seen, at character boundaries. The selection lies
    // between them, in either order, and is empty when they are equal.
    std::size_t cursor = 0;
    std::size_t anchor = 0;
    // Whole texts, the newest at the back.
    std::vector<std::string> undo;
    std::vector<std::string> redo;

    std::size_t low() const { return std::min(cursor, anchor); }
    std::size_t high() const { return std::max(cursor, anchor); }
    std::string selected() const { return seen.substr(low(), high() - low()); }
    // The text with the selection replaced; the cursor then stands after it.
    std::string replaced(const std::string& with, std::size_t& cursorAfter) const {
        // Example: "50.95" with the first two characters selected, replaced with "4", gives "4.95"
        // and a cursor at 1. With no selection it is a plain insertion.
        cursorAfter = low() + with.size();
        return seen.substr(0, low()) + with + seen.substr(high());
    }
};

// Plays the user against a window on fake services. run() makes one act() at a time and has
// check() compare the window before and after it; the first broken rule ends the run with a
// report(). All choices come from random_, so adding, removing or reordering a draw changes what
// an old seed replays.
class RandomUse {
  public:
    RandomUse(std::uint64_t seed, int actions) : seed_(seed), actions_(actions), random_(seed) {}

    // Empty when every action kept every invariant; otherwise what broke.
    std::string run();
    std::string figures() const;
    // One line per action, for comparing two runs of a seed.
    const std::vector<std::string>& log() const { return log_; }

  private:
    using Fields = std::array<std::string, 8>;

    void start();
    Form1& form() { return window_->form(); }
    const Form1& form() const { return window_->form(); }
    Fields fields() const;
    std::string act();
    std::function<void()> nestedAct();
    Editing& editing(ControlId id);
    bool edit(ControlId id, const std::string& text, std::size_t cursor, bool undoable = true);
    std::string typeInto(ControlId field, const std::string& text);
    std::string editKey(ControlId field);
    std::string arrowOrEnter();
    std::string press(ControlId id, const std::string& name, bool* done = nullptr);
    std::string clickMap(int index);
    std::string decode(int index);
    std::string environment();
    ControlId enabledField(bool withMeshCode);
    void onTurn();
    std::string check(const Fields& before) const;
    std::string report(const std::string& broken) const;

    std::uint64_t seed_;
    int actions_;
    Random random_;
    FakeServices services_;
    std::unique_ptr<plain::PlainWindow> window_;
    // One slot per control up to Window, indexed by the id's value. The array never moves, so a
    // reference from editing() stays good through later calls.
    std::array<Editing, static_cast<std::size_t>(ControlId::Window)> editing_;
    std::string fieldClipboard_; // what Ctrl+C and Ctrl+X took, inside the fields
    int index_ = 0;
    int turns_ = 0;
    // Affects printing alone, so a traced run makes the same choices as an untraced one.
    const bool trace_ = std::getenv("MAILLOR_TRACE") != nullptr;
    // The last lines for report(), including what happened during a notice; run() trims it to
    // twelve.
    std::deque<std::string> recent_;
    std::vector<std::string> log_;
    // Waits for the next turn of event processing, where onTurn() takes it out and runs it.
    std::function<void()> nested_;
    std::optional<std::string> lastLink_;
    bool lastLinkPortal_ = false;
    // Where check() starts in services_.opened; the links before it belong to earlier actions.
    std::size_t openedChecked_ = 0;
    std::size_t messagesChecked_ = 0;
    // The field the user worked in during this action. check() does not ask it to hold a number,
    // since the user may type anything.
    std::optional<ControlId> typed_;
    bool computed_ = false; // the action ended with Compute
    // Set by an action that finds a fault in its own result; check() returns it when nothing else
    // is wrong.
    std::string actionFailure_;

    // Figures for the closing note.
    int actionsRun_ = 0;
    int restarts_ = 0;
    // Map clicks made without a connection, those nested in another notice included.
    int notices_ = 0;
    int decodes_ = 0;
    int roundTrips_ = 0;
    // Actions that ended with a code in Label1, after check() had confirmed it.
    int codesChecked_ = 0;
    // Clicks and edits that the window refused.
    int refused_ = 0;
};

// Starts the program afresh, on first use and after Quitter. The separator and the clock are set
// before the window is built, so that the form already finds them as it loads.
void RandomUse::start() {
    services_.separator = random_.percent(50) ? "," : ".";
    // Seconds of the day in tenths, from 0 to 86399.9.
    services_.clock = random_.below(864000) / 10.0;
    // The old window goes first; make_unique alone would build the new one while the old still
    // stood on the same services.
    window_.reset();
    window_ = std::make_unique<plain::PlainWindow>(services_);
    // The new window's fields have neither cursor nor history from the old ones.
    editing_ = {};
    openedChecked_ = services_.opened.size();
    lastLink_.reset();
}

RandomUse::Fields RandomUse::fields() const {
    Fields out;
    for (std::size_t i = 0; i < kFields.size(); ++i)
        out[i] = window_->text(kFields[i]).text();
    return out;
}

// Draws among the fields that are enabled now. At least one must be, since pick() cannot take from
// an empty list.
ControlId RandomUse::enabledField(bool withMeshCode) {
    std::vector<ControlId> choices;
    for (ControlId id : kFields)
        if (window_->text(id).enabled())
            choices.push_back(id);
    if (withMeshCode && window_->text(Text5).enabled())
        choices.push_back(Text5);
    return random_.pick(choices);
}

// The state of a field, brought up to date first. A text that differs from seen was written by the
// program, so history and selection are dropped and the cursor goes to the end. Call it again
// after anything that lets the program run.
Editing& RandomUse::editing(ControlId id) {
    Editing& e = editing_[static_cast<std::size_t>(id)];
    const std::string& now = window_->text(id).text();
    if (now != e.seen) {
        // Written by the program since the last edit.
        e = {};
        e.seen = now;
        e.cursor = e.anchor = now.size();
    }
    return e;
}

// The user's edit of a field, as one change of its text.
bool RandomUse::edit(ControlId id, const std::string& text, std::size_t cursor, bool undoable) {
    Editing& e = editing(id);
    // The window is not told of an edit that changes nothing, such as Backspace at the start of a
    // field; the cursor alone is set.
    if (text == e.seen) {
        e.cursor = e.anchor = cursor;
        return true;
    }
    const std::string before = e.seen;
    // seen takes the user's text before the window gets it. If the program then rewrites the field
    // in answer, the two differ and the next editing() notices.
    e.seen = text;
    e.cursor = e.anchor = cursor;
    if (!window_->type(id, text)) {
        e.seen = before;
        ++refused_;
        return false;
    }
    // Undo and Redo pass false: they move texts between the two stacks themselves, and clearing
    // redo here would leave nothing to redo.
    if (undoable) {
        e.undo.push_back(before);
        e.redo.clear();
    }
    return true;
}

// Places the cursor, then enters the text in one piece or by character. Two times in ten the new
// text replaces the whole field, six in ten it goes at the end; the rest goes at the start or at a
// drawn place.
std::string RandomUse::typeInto(ControlId field, const std::string& text) {
    Editing& e = editing(field);
    std::string where;
    switch (random_.below(10)) {
    case 0:
    case 1:
        e.anchor = 0;
        e.cursor = e.seen.size();
        where = "over all";
        break;
    case 2:
        e.cursor = e.anchor = 0;
        where = "at start";
        break;
    case 3: {
        // The + 1 lets the place after the last character be drawn too, and keeps below() from
        // getting 0 for an empty field.
        const int at = random_.below(characters(e.seen) + 1);
        e.cursor = e.anchor = offsetOf(e.seen, at);
        where = "at " + std::to_string(at);
        break;
    }
    default:
        e.cursor = e.anchor = e.seen.size();
        where = "at end";
        break;
    }
    typed_ = field;
    std::size_t cursor = 0;
    if (random_.percent(15)) {
        // Pasted, or given by an input method, in one piece.
        const std::string after = e.replaced(text, cursor);
        edit(field, after, cursor);
        return "paste " + inQuotes(text) + " into " + nameOf(field) + ' ' + where;
    }
    // One change per character, as keys come.
    for (std::size_t at = 0; at < text.size();) {
        // A whole character at a time: "é" is one change of two bytes, so the window never sees
        // half of it.
        const std::size_t next = nextBoundary(text, at);
        // Read afresh for each character, since the program may have rewritten the field after the
        // previous one.
        const Editing& now = editing(field);
        const std::string after = now.replaced(text.substr(at, next - at), cursor);
        // The field may be disabled by what was typed so far; the characters left are then
        // dropped.
        if (!edit(field, after, cursor))
            return "type " + inQuotes(text) + " into " + nameOf(field) + ' ' + where +
                   ": the field went off";
        at = next;
    }
    return "type " + inQuotes(text) + " into " + nameOf(field) + ' ' + where;
}

// Sends the key to the window, then carries out on the model what a text field would do with it.
// The window sees a text change only through edit(); moves of the cursor stay in the model.
std::string RandomUse::editKey(ControlId field) {
    enum class Does {
        Backspace,
        Delete,
        Left,
        ShiftRight,
        Home,
        ShiftEnd,
        All,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste
    };
    struct Key {
        Does does;
        int code; // virtual-key code
        // 1 stands for Shift and 2 for Ctrl, as the names beside them show.
        int shift;
        const char* name;
    };
    static const std::vector<Key> keys = {
        {Does::Backspace, 8, 0, "Backspace"}, {Does::Delete, 46, 0, "Delete"},
        {Does::Left, 37, 0, "Left"},          {Does::ShiftRight, 39, 1, "Shift+Right"},
        {Does::Home, 36, 0, "Home"},          {Does::ShiftEnd, 35, 1, "Shift+End"},
        {Does::All, 65, 2, "Ctrl+A"},         {Does::Undo, 90, 2, "Ctrl+Z"},
        {Does::Redo, 89, 2, "Ctrl+Y"},        {Does::Cut, 88, 2, "Ctrl+X"},
        {Does::Copy, 67, 2, "Ctrl+C"},        {Does::Paste, 86, 2, "Ctrl+V"},
    };
    const Key& key = random_.pick(keys);
    typed_ = field;
    const std::string name = std::string(key.name) + " in " + nameOf(field);
    // The key goes down before the field acts on it.
    window_->key(field, key.code, key.shift);
    // Fetched after the key event, whose handler may itself have written the field.
    Editing& e = editing(field);
    const bool selection = e.cursor != e.anchor;
    std::size_t cursor = 0;
    switch (key.does) {
    case Does::Backspace:
        // With nothing selected, the character before the cursor is selected first, so both cases
        // come down to deleting the selection.
        if (!selection)
            e.anchor = previousBoundary(e.seen, e.cursor);
        edit(field, e.replaced({}, cursor), cursor);
        break;
    case Does::Delete:
        // As for Backspace, but with the character after the cursor.
        if (!selection)
            e.anchor = nextBoundary(e.seen, e.cursor);
        edit(field, e.replaced({}, cursor), cursor);
        break;
    case Does::Left:
        // With a selection, Left goes to its lower end and does not step further.
        e.cursor = e.anchor = selection ? e.low() : previousBoundary(e.seen, e.cursor);
        break;
    case Does::ShiftRight:
        // The anchor stays where it is, so the selection grows or shrinks by one character.
        e.cursor = nextBoundary(e.seen, e.cursor);
        break;
    case Does::Home:
        e.cursor = e.anchor = 0;
        break;
    case Does::ShiftEnd:
        e.cursor = e.seen.size();
        break;
    case Does::All:
        e.anchor = 0;
        e.cursor = e.seen.size();
        break;
    case Does::Undo:
    case Does::Redo: {
        // Undo and Redo are the same move in opposite directions: take the newest text from one
        // stack and leave the present one on the other.
        auto& from = key.does == Does::Undo ? e.undo : e.redo;
        auto& to = key.does == Does::Undo ? e.redo : e.undo;
        if (from.empty())
            break;
        // A copy, since pop_back destroys the entry.
        const std::string text = from.back();
        from.pop_back();
        to.push_back(e.seen);
        edit(field, text, text.size(), false);
        break;
    }
    case Does::Cut:
        if (selection) {
            fieldClipboard_ = e.selected();
            edit(field, e.replaced({}, cursor), cursor);
        }
        break;
    case Does::Copy:
        if (selection)
            fieldClipboard_ = e.selected();
        break;
    case Does::Paste:
        edit(field, e.replaced(fieldClipboard_, cursor), cursor);
        break;
    }
    return name;
}

// Favours the two grads fields, 85 times in 100, because the rules on the arrows and on Compute
// apply there. The other draws take any enabled field.
std::string RandomUse::arrowOrEnter() {
    struct Key {
        int code;
        const char* name;
    };
    // The two Enter keys send the same code and differ only in the log.
    static const std::vector<Key> keys = {
        {13, "Enter"}, {13, "keypad Enter"}, {38, "Up"}, {40, "Down"}};
    const Key& key = random_.pick(keys);
    const ControlId field =
        random_.percent(85) ? (random_.percent(50) ? Text1 : Text2) : enabledField(true);
    const int shift = random_.percent(20) ? 1 : 0;
    window_->key(field, key.code, shift);
    const std::string name = std::string(shift ? "Shift+" : "") + key.name + " in " + nameOf(field);
    // Enter in a grads field counts as Compute, so check() will insist on a code if the grads have
    // one.
    if (key.code == 13 && (field == Text1 || field == Text2))
        computed_ = true;
    if (key.code != 13 && (field == Text1 || field == Text2)) {
        // Up and Down both lead to the other grads field, with or without Shift, as there are just
        // two.
        const ControlId other = field == Text1 ? Text2 : Text1;
        if (window_->focus() != other)
            actionFailure_ = name + " left the focus on " + nameOf(window_->focus());
    }
    return name;
}

// A click on a control that is off is counted and logged but is no failure. done, when given,
// receives whether the click went through; act() uses it to set computed_ for Calculer.
std::string RandomUse::press(ControlId id, const std::string& name, bool* done) {
    const bool clicked = window_->click(id);
    if (!clicked)
        ++refused_;
    if (done)
        *done = clicked;
    return "click " + name + (clicked ? "" : " (off)");
}

// Clicks a map button and remembers the link if one was opened. Without a connection it may first
// plan something to happen during the notice.
std::string RandomUse::clickMap(int index) {
    if (!services_.connected) {
        ++notices_;
        // Something else may happen while the notice waits.
        if (random_.percent(50))
            nested_ = nestedAct();
    }
    const std::string name = index == 0 ? "Geoportail" : "GoogleMap";
    const std::size_t before = services_.opened.size();
    const std::string what = press(index == 0 ? Command5_0 : Command5_1, name);
    // services_.opened also grows through a click nested in the notice, so the last entry is the
    // newest link whichever click opened it.
    if (services_.opened.size() > before) {
        lastLink_ = services_.opened.back();
        lastLinkPortal_ = lastLink_->starts_with(kGeoportailBase);
    }
    return what + " (" + (services_.connected ? "connected" : "no link") +
           (services_.isOffline ? ", offline" : "") + ')';
}

// Three times in ten, once a link has been opened, pastes that link back and requires the same
// numbers in Text3(0) and Text4(0), with no beep. Otherwise it decodes random text, for which
// check() alone judges the outcome.
std::string RandomUse::decode(int index) {
    std::string what;
    std::optional<LinkNumbers> expected;
    if (lastLink_ && random_.percent(30)) {
        // The link the window opened last, back through the button of its service.
        services_.clipboard = *lastLink_;
        // The link decides the button, whatever index the caller drew.
        index = lastLinkPortal_ ? 0 : 1;
        expected = numbersOf(*lastLink_, lastLinkPortal_);
        what = "paste the opened link " + inQuotes(*lastLink_);
    } else {
        services_.clipboard = clipboardText(random_);
        what = "clipboard " + inQuotes(services_.clipboard);
    }
    // Noted before the click: beeps only add up, so any change afterwards comes from this decode.
    const int beeps = services_.beeps;
    ++decodes_;
    what += ", " + press(index == 0 ? Command4_0 : Command4_1,
                         index == 0 ? "Geoportail => coord" : "GoogleMap => coord");
    if (expected && expected->decodable) {
        ++roundTrips_;
        const std::string& lat = form().Text3[0]->text();
        const std::string& lon = form().Text4[0]->text();
        // Compared as text, not as values: "48.850" shown for "48.85" would be a failure.
        if (services_.beeps != beeps || lat != expected->lat || lon != expected->lon)
            actionFailure_ = "an opened link decodes to " + expected->lat + " / " + expected->lon +
                             ", shown " + lat + " / " + lon +
                             (services_.beeps != beeps ? " with a beep" : "");
    }
    return what;
}

// Changes the world around the window without touching it. These settings last into later actions;
// the separator is not among them and changes only with a restart.
std::string RandomUse::environment() {
    switch (random_.below(6)) {
    case 0:
        services_.connected = !services_.connected;
        return std::string("connection ") + (services_.connected ? "on" : "off");
    case 1:
        services_.isOffline = random_.percent(30);
        return std::string("offline ") + (services_.isOffline ? "set" : "cleared");
    case 2:
        // Between 86398.1 and 86400.0, close enough to the end of the day for a notice of up to
        // 1.5 s to meet it.
        services_.clock = 86400.0 - random_.below(20) / 10.0;
        return "clock just before midnight, " + number(services_.clock);
    case 3:
        // Goes back by up to 7199 s and stops at 0, as a time of day cannot be negative.
        services_.clock = std::max(0.0, services_.clock - random_.below(7200));
        return "clock set back, " + number(services_.clock);
    default:
        services_.clock = random_.below(864000) / 10.0;
        return "clock set to " + number(services_.clock);
    }
}

// What may happen inside the notice's wait: the clock moving, or a click.
std::function<void()> RandomUse::nestedAct() {
    // These lines come above the action's own line in a report, as that one is added once the
    // action has ended.
    const auto log = [this](const std::string& what) {
        recent_.push_back("  during the notice: " + what);
    };
    switch (random_.below(6)) {
    case 0: {
        // Drawn while planning and captured by value, since the lambda runs after this function
        // has returned.
        const double back = random_.below(4000);
        return [this, back, log] {
            services_.clock = std::max(0.0, services_.clock - back);
            log("clock set back " + number(back) + " s");
        };
    }
    case 1:
        return [this, log] {
            // A single turn of 0.1 s passes 86400 from here.
            services_.clock = 86399.95;
            log("clock just before midnight");
        };
    case 2: {
        // clickMap() may plan another nested action, so notices can stack; turns_ counts through
        // all of them, and kMaxTurns bounds the whole.
        const int index = random_.below(2);
        return [this, index, log] { log(clickMap(index)); };
    }
    case 3:
        // No done is passed: computed_ stays false, and check() does not demand a code for a
        // Compute made in the middle of a notice.
        return [this, log] { log(press(Command1, "Calculer")); };
    case 4: {
        const int index = random_.below(2);
        return [this, index, log] { log(decode(index)); };
    }
    default:
        return [this, log] { log(press(Command3, "Raz")); };
    }
}

// Makes one action and returns its log line. The draw, from 0 to 999, is compared with rising
// limits, so the share of a branch is its limit minus the one before: 280 for typing, 80 for
// editing keys, 100 for Enter and the arrows, and so on down to 3 for Quitter, about 30 restarts
// in 10000 actions.
std::string RandomUse::act() {
    // Left from the action before, typed_ would excuse a field the user did not touch this time.
    typed_.reset();
    computed_ = false;
    const int roll = random_.below(1000);
    if (roll < 280)
        return typeInto(enabledField(true), typedText(random_));
    if (roll < 360)
        return editKey(enabledField(true));
    if (roll < 460)
        return arrowOrEnter();
    if (roll < 540)
        return press(Command1, "Calculer", &computed_);
    if (roll < 560)
        return press(Command3, "Raz");
    if (roll < 590)
        return press(cmdCoordPresse, "Coord => presse papier");
    if (roll < 660)
        return clickMap(random_.below(2));
    if (roll < 760)
        return decode(random_.below(2));
    if (roll < 840) {
        static constexpr std::array<ControlId, 4> boxes = {Check1, Check2, Check3, Check4};
        const int which = random_.below(4);
        return press(boxes[static_cast<std::size_t>(which)], "Check" + std::to_string(which + 1));
    }
    if (roll < 880) {
        const int which = random_.below(2);
        return press(which == 0 ? Option1_0 : Option1_1, "Option1(" + std::to_string(which) + ')');
    }
    if (roll < 997)
        return environment();
    // Quitter closes the window; the user starts the program again.
    press(Command2, "Quitter");
    // The old window must have unloaded before start() puts a new one in its place.
    if (!window_->unloaded()) {
        actionFailure_ = "click Quitter: the window stayed open";
        return "click Quitter";
    }
    ++restarts_;
    start();
    return "click Quitter, start again";
}

// Called for each turn of event processing while the window waits. It counts the turn and runs the
// planned action, if there is one.
void RandomUse::onTurn() {
    services_.onEvents = [this] { onTurn(); };
    // The exception passes out through the window's own code to run(), the one place that catches
    // it.
    if (++turns_ > kMaxTurns)
        throw Blocked{};
    if (nested_) {
        // Taken out before it runs, because a nested clickMap() may plan another action in nested_
        // and would otherwise overwrite the function being executed. Setting nullptr is needed as
        // well: a std::function that was moved from may still hold something.
        auto run = std::move(nested_);
        nested_ = nullptr;
        run();
    }
}

// Returns the first rule found broken, or an empty string. before is the snapshot taken ahead of
// the action; comparing it with the fields now shows which ones the program wrote.
std::string RandomUse::check(const Fields& before) const {
    const Fields after = fields();
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::string name = nameOf(kFields[i]);
        // Holds for the typed field too, since typed text cannot spell these names.
        if (namesNonFinite(after[i]))
            return name + " holds " + inQuotes(after[i]);
        // A field that changed without the user typing in it was written by the program.
        if (after[i] != before[i] && kFields[i] != typed_ && !after[i].empty() &&
            (!writtenNumber(after[i], services_.separator) || !std::isfinite(CvDec(after[i]))))
            return "the program wrote " + inQuotes(after[i]) + " into " + name;
    }
    const std::string& code = form().Label1->caption();
    if (namesNonFinite(code))
        return "Label1 shows " + inQuotes(code);
    if (!code.empty()) {
        // The code is worked out again from the grads as they stand now, so a code left over from
        // earlier grads is caught. Grads outside the mesh give an empty expected text, and any
        // code shown for them fails.
        const auto mesh = meshFromGrads(CvDec(after[0]), CvDec(after[1]));
        const std::string expected = mesh ? shownForm(*mesh) : std::string();
        if (code != expected)
            return "Label1 shows " + inQuotes(code) + " for the grads " + after[0] + " / " +
                   after[1] + ", whose code is " + inQuotes(expected);
    } else if (computed_ && !blank(after[0]) && !blank(after[1])) {
        // The other direction: after Compute an empty Label1 is right only if a grads field is
        // blank or the grads have no code.
        if (const auto mesh = meshFromGrads(CvDec(after[0]), CvDec(after[1])))
            return "Compute showed no code for the grads " + after[0] + " / " + after[1] +
                   ", whose code is " + inQuotes(shownForm(*mesh));
    }
    if (!form().ClearOnEdit)
        return "ClearOnEdit is False at rest";
    if (form().FraFlash->visible())
        return "the notice is still shown";
    for (std::size_t i = messagesChecked_; i < services_.messages.size(); ++i) {
        const std::string& message = services_.messages[i];
        if (message != " erreur entrée maille" && message != "Internet non connecté")
            return "unexpected message " + inQuotes(message);
    }
    for (std::size_t i = openedChecked_; i < services_.opened.size(); ++i) {
        const std::string& link = services_.opened[i];
        // The search starts at the query, so letters of the host or path cannot be taken for "inf"
        // or "nan"; a link without a query is searched whole.
        const std::size_t query = link.find('?');
        if (namesNonFinite(link.substr(query == std::string::npos ? 0 : query)))
            return "opened " + inQuotes(link);
    }
    // clipboardCleared is reset before each action, so it tells an export made now from random
    // clipboard text, which may well contain "inf".
    if (namesNonFinite(services_.clipboard) && services_.clipboardCleared)
        return "the clipboard export wrote " + inQuotes(services_.clipboard);
    return actionFailure_;
}

// Gives the seed to replay with, the action's number counted from 0, the fields in the order of
// kFields and the last lines of the log.
std::string RandomUse::report(const std::string& broken) const {
    std::string out = "seed " + std::to_string(seed_) + ", action " + std::to_string(index_) +
                      ": " + broken + "\n  replay: MAILLOR_SEED=" + std::to_string(seed_) +
                      "\n  fields:";
    for (const std::string& field : fields())
        out += ' ' + inQuotes(field);
    out += "\n  last actions:";
    for (const std::string& line : recent_)
        out += "\n    " + line;
    return out;
}

// Each turn of the loop resets the per-action state, takes the snapshot, lets act() run under the
// watchdog, logs it and checks. It stops at the first failure, because later ones could be mere
// consequences.
std::string RandomUse::run() {
    installReporters();
    // Lives as long as this call, so its thread is joined on each way out.
    Watchdog watchdog(kMaxActionTime);
    start();
    for (index_ = 0; index_ < actions_; ++index_) {
        std::snprintf(g_where, sizeof g_where, "seed %llu, action %d (replay: MAILLOR_SEED=%llu)",
                      static_cast<unsigned long long>(seed_), index_,
                      static_cast<unsigned long long>(seed_));
        services_.onEvents = [this] { onTurn(); };
        // Per action: a long run is no reason to count as blocked.
        turns_ = 0;
        actionFailure_.clear();
        // From here on, links and messages belong to this action, and check() looks at no earlier
        // ones.
        openedChecked_ = services_.opened.size();
        messagesChecked_ = services_.messages.size();
        services_.clipboardCleared = false;
        const Fields before = fields();
        watchdog.begin(g_where);
        std::string what;
        try {
            what = act();
        } catch (const Blocked&) {
            watchdog.end();
            // act() did not return, so the blocked action has no line of its own among the last
            // ones; its number in the report identifies it.
            return report("blocked: the action waits past " + std::to_string(kMaxTurns) +
                          " turns of event processing");
        }
        watchdog.end();
        // Cut to 300 bytes, as a typed number may have hundreds of digits and go in several times.
        what = std::to_string(index_) + ": " + what.substr(0, 300);
        if (trace_)
            std::printf("%s [beeps %d]\n", what.c_str(), services_.beeps);
        log_.push_back(what);
        recent_.push_back(what);
        while (recent_.size() > 12)
            recent_.pop_front();
        ++actionsRun_;
        // After the line is logged, so that a report ends with the action that broke the rule.
        const std::string broken = check(before);
        if (!broken.empty())
            return report(broken);
        if (!form().Label1->caption().empty())
            ++codesChecked_;
    }
    // A crash in a later test then does not name an action of this run.
    std::snprintf(g_where, sizeof g_where, "random use: finished");
    return {};
}

// Built from the seed and counts alone, with no times, so that two runs of a seed can be compared
// by this text.
std::string RandomUse::figures() const {
    return "random use: seed " + std::to_string(seed_) + ", " + std::to_string(actionsRun_) +
           " actions run (" + std::to_string(refused_) + " on controls that were off), " +
           std::to_string(services_.beeps) + " beeps, " + std::to_string(codesChecked_) +
           " codes shown and checked, " + std::to_string(notices_) + " notices, " +
           std::to_string(services_.opened.size()) + " links opened, " + std::to_string(decodes_) +
           " decodes (" + std::to_string(roundTrips_) + " of opened links), " +
           std::to_string(restarts_) + " restarts";
}

std::uint64_t seedFromEnvironment() {
    const char* text = std::getenv("MAILLOR_SEED");
    if (!text || !*text)
        return kDefaultSeed;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    // The whole text must be a number: "7" gives 7, while "7x" and "abc" stop early and give the
    // default.
    return *end == '\0' ? seed : kDefaultSeed;
}

int actionsFromEnvironment() {
    const char* text = std::getenv("MAILLOR_ACTIONS");
    if (!text)
        return kDefaultActions;
    // Reads the leading number, so "500 " gives 500; text without one gives 0 and so the default.
    // The upper limit keeps the cast to int in range.
    const long actions = std::strtol(text, nullptr, 10);
    return actions > 0 && actions < 100000000 ? static_cast<int>(actions) : kDefaultActions;
}

} // namespace

TEST(RandomUse, InvariantsHoldThroughRandomUse) {
    const std::uint64_t seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();
    std::printf("random use: seed %llu, %d actions (replay with MAILLOR_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), actions,
                static_cast<unsigned long long>(seed));
    RandomUse use(seed, actions);
    const std::string broken = use.run();
    // Printed ahead of the check, so the figures appear for a failed run as well.
    std::printf("%s\n", use.figures().c_str());
    EXPECT_TRUE(broken.empty()) << broken;
}

// A replay is only worth its seed if the run depends on nothing else.
TEST(RandomUse, ASeedReplaysTheSameRun) {
    // Both objects are separate, each with its own services, window and generator, so nothing
    // carries over from one to the other.
    RandomUse first(7, 400);
    RandomUse second(7, 400);
    // Both runs must end without a fault first; a run cut short would make the comparison below
    // say little.
    ASSERT_EQ(first.run(), "");
    ASSERT_EQ(second.run(), "");
    // The log shows the first action where two runs part; the figures add totals that its lines do
    // not hold, such as links opened and refusals.
    EXPECT_EQ(first.log(), second.log());
    EXPECT_EQ(first.figures(), second.figures());
}
