// One press of "Calculer" on the window, change handling included, against
// the bare writes the same press makes; and a decode press on a large
// clipboard against one rfind pass over its text.
//
// Method. From the start-up position (50.95 / -1.1 grads, degree fields
// empty) a press writes Text3(0), then Text4(0), each write running its change
// handler, then Label1 through the mesh step. The floor is those three setText
// calls alone, with the same texts on the same widgets and the change handlers
// kept out by blocking the fields' signals. A second floor also sets, bare,
// the seven enabled states the press changes, to show what of the press is
// the toolkit's state changes and what the click, the change handling and
// the form add.
//
// The window is the Qt back end, QtWindow, and a press is a click on its
// "Calculer" push button, so the figure includes the signal, the shared
// adapters of window/adapters.cpp, the Qt primitives and the form. The floor
// writes the widgets themselves, past the adapters; the reset then clears the
// widgets and refreshes the adapters' copies of the texts, so that every press
// starts from the same state on both sides.
//
// Each iteration first puts the window back in its start-up state and lets
// the event loop repaint it, as happens between two presses; then the action
// alone is timed with steady_clock and handed over as manual time. Two clock
// reads cost tens of nanoseconds, against microseconds on either side, and
// both sides pay them; PauseTiming would read the process CPU clock through
// system calls at every iteration instead.
//
// As a cross-check free of manual timing, the "Pair/" benchmarks time the
// action and the reset together on each side, in plain real time; their
// ratio is lower, since the reset is counted on both sides (and on the press
// side it also undoes the colours and enabled states the press changed).

#include "fake_services.h"
#include "pasted_text.h"
#include "qt/qt_window.h"
#include "ratio_report.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using maillor::ControlId;
using maillor::Form1;
using maillor::qt::QtWindow;
using Clock = std::chrono::steady_clock;

// A shown window on the services double of a French desktop.
struct OpenWindow {
    OpenWindow() {
        services.separator = ",";
        window = std::make_unique<QtWindow>(services);
        window->show();
        QCoreApplication::processEvents();
    }
    maillor::FakeServices services;
    std::unique_ptr<QtWindow> window;

    Form1& form() { return window->form(); }
    QLineEdit* edit(ControlId id) const { return static_cast<QLineEdit*>(window->widget(id)); }
    QLabel* label(ControlId id) const { return static_cast<QLabel*>(window->widget(id)); }
    void click(ControlId id) const { static_cast<QPushButton*>(window->widget(id))->click(); }
};

struct ComputeWindow : OpenWindow {
    // What one press writes.
    QString lat;
    QString lon;
    QString mesh;
};

// The start-up state of the fields a press changes; with repaint, the event
// loop then draws the window as it would between two presses. The degree
// fields are cleared with their signals blocked, and their adapters then read
// the widgets again with the change handling's guard down, so that nothing
// else is cleared; the switches below undo what their handlers set.
void backToStart(OpenWindow& w, bool repaint) {
    Form1& form = w.form();
    for (const ControlId id : {ControlId::Text3_0, ControlId::Text4_0}) {
        {
            const QSignalBlocker blocker(w.edit(id));
            w.edit(id)->clear();
        }
        form.ClearOnEdit = false;
        w.window->host().changed(id);
        form.ClearOnEdit = true;
    }
    form.Label1->setCaption({});
    w.label(ControlId::Label1)->clear();
    form.Min3Off();
    form.Min4Off();
    form.CheckOn();
    if (repaint)
        QCoreApplication::processEvents();
}

// Made and destroyed by main, while the application lives.
ComputeWindow* gCompute = nullptr;

ComputeWindow& computeWindow() {
    return *gCompute;
}

QString shown(const OpenWindow& w, ControlId id) {
    return w.edit(id)->text();
}

// The enabled states a press from the start-up position changes: the minutes
// and seconds fields come on with the degrees written; Calculer and the two
// Paris boxes go off until the next edit.
struct StateChange {
    ControlId id;
    bool enabled;
};
constexpr StateChange kPressStates[] = {
    {ControlId::Text3_1, true}, {ControlId::Text3_2, true},   {ControlId::Text4_1, true},
    {ControlId::Text4_2, true}, {ControlId::Command1, false}, {ControlId::Check1, false},
    {ControlId::Check2, false},
};

bool statesAre(const OpenWindow& w, bool afterPress) {
    for (const StateChange& change : kPressStates)
        if (w.window->widget(change.id)->isEnabled() != (change.enabled == afterPress))
            return false;
    return true;
}

// Runs one press and keeps what it wrote; false if it did not fill the fields
// or did not change the states above.
bool learnPress(ComputeWindow& w) {
    backToStart(w, true);
    const bool before = statesAre(w, false);
    w.click(ControlId::Command1);
    const bool after = statesAre(w, true);
    w.lat = shown(w, ControlId::Text3_0);
    w.lon = shown(w, ControlId::Text4_0);
    w.mesh = w.label(ControlId::Label1)->text();
    backToStart(w, true);
    return before && after && !w.lat.isEmpty() && !w.lon.isEmpty() && !w.mesh.isEmpty() &&
           shown(w, ControlId::Text1) == QStringLiteral("50.95") &&
           shown(w, ControlId::Text2) == QStringLiteral("-1.1") &&
           shown(w, ControlId::Text3_0).isEmpty() && w.form().Text3[0]->text().empty();
}

// After the loop: the window must still hold the start-up position, or the
// iterations did not all measure the same press.
void checkPosition(benchmark::State& state, const ComputeWindow& w) {
    if (shown(w, ControlId::Text1) != QStringLiteral("50.95") ||
        shown(w, ControlId::Text2) != QStringLiteral("-1.1"))
        state.SkipWithError("the grads fields changed during the run");
}

void press(const ComputeWindow& w) {
    w.click(ControlId::Command1);
}

void bareWrites(const ComputeWindow& w) {
    QLineEdit* lat = w.edit(ControlId::Text3_0);
    QLineEdit* lon = w.edit(ControlId::Text4_0);
    const QSignalBlocker latBlocker(lat);
    const QSignalBlocker lonBlocker(lon);
    lat->setText(w.lat);
    lon->setText(w.lon);
    w.label(ControlId::Label1)->setText(w.mesh);
}

void ComputePress(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    for (auto _ : state) {
        backToStart(w, true);
        const auto start = Clock::now();
        press(w);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (shown(w, ControlId::Text3_0) != w.lat || w.label(ControlId::Label1)->text() != w.mesh)
        state.SkipWithError("the press wrote other texts");
    checkPosition(state, w);
}

void ComputeBareWrites(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    QLineEdit* lat = w.edit(ControlId::Text3_0);
    QLineEdit* lon = w.edit(ControlId::Text4_0);
    QLabel* mesh = w.label(ControlId::Label1);
    for (auto _ : state) {
        backToStart(w, true);
        // The blockers are set up outside the timed part.
        const QSignalBlocker latBlocker(lat);
        const QSignalBlocker lonBlocker(lon);
        const auto start = Clock::now();
        lat->setText(w.lat);
        lon->setText(w.lon);
        mesh->setText(w.mesh);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    checkPosition(state, w);
}

// The same writes with the press's enabled states also set straight on the
// widgets: what the press costs above this is the click, the change handling
// and the form.
void ComputeBareWritesAndStates(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    QLineEdit* lat = w.edit(ControlId::Text3_0);
    QLineEdit* lon = w.edit(ControlId::Text4_0);
    QLabel* mesh = w.label(ControlId::Label1);
    QWidget* switched[std::size(kPressStates)] = {};
    for (std::size_t i = 0; i < std::size(kPressStates); ++i)
        switched[i] = w.window->widget(kPressStates[i].id);
    // The adapters never see these writes: the widgets are put back by hand
    // to the start-up states the adapters hold.
    const auto statesBack = [&] {
        for (std::size_t i = 0; i < std::size(kPressStates); ++i)
            switched[i]->setEnabled(!kPressStates[i].enabled);
    };
    for (auto _ : state) {
        backToStart(w, false);
        statesBack();
        QCoreApplication::processEvents();
        const QSignalBlocker latBlocker(lat);
        const QSignalBlocker lonBlocker(lon);
        const auto start = Clock::now();
        lat->setText(w.lat);
        for (int i = 0; i < 2; ++i)
            switched[i]->setEnabled(kPressStates[i].enabled);
        lon->setText(w.lon);
        for (std::size_t i = 2; i < std::size(kPressStates); ++i)
            switched[i]->setEnabled(kPressStates[i].enabled);
        mesh->setText(w.mesh);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const bool same = statesAre(w, true);
    statesBack();
    if (!same)
        state.SkipWithError("the states differ from a press's");
    checkPosition(state, w);
}

void PairPress(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    backToStart(w, true);
    for (auto _ : state) {
        press(w);
        backToStart(w, false);
    }
    checkPosition(state, w);
}

void PairBareWrites(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    backToStart(w, true);
    for (auto _ : state) {
        bareWrites(w);
        backToStart(w, false);
    }
    checkPosition(state, w);
}

// ---------------------------------------------------------------------------
// Decode press on a large clipboard.

OpenWindow* gDecode = nullptr;

OpenWindow& decodeWindow() {
    return *gDecode;
}

constexpr std::size_t kLargeClipboard = 10u << 20;

const std::string& largePage() {
    static const std::string page = maillor::bench::pageText(kLargeClipboard);
    return page;
}

void registerDecode(std::vector<maillor::bench::Ratio>& ratios) {
    for (const int index : {0, 2}) {
        const maillor::bench::AddressForm& form = maillor::bench::kForms[index];
        const std::string text = maillor::bench::pasted(largePage(), form, kLargeClipboard);
        const std::string subject = std::string("Window/Decode/") + form.name + "/10MB";
        const std::string floor = std::string("Window/Floor/rfind/") + form.name + "/10MB";
        const ControlId button = form.google ? ControlId::Command4_1 : ControlId::Command4_0;
        benchmark::RegisterBenchmark(subject.c_str(), [text, button](benchmark::State& s) {
            OpenWindow& w = decodeWindow();
            w.services.clipboard = text;
            const int beeps = w.services.beeps;
            for (auto _ : s) {
                w.click(button);
                QCoreApplication::processEvents();
            }
            if (w.services.beeps != beeps || w.form().Text3[0]->text().empty())
                s.SkipWithError("the position was not read");
        });
        benchmark::RegisterBenchmark(floor.c_str(), [text](benchmark::State& s) {
            const std::string_view view = text;
            for (auto _ : s)
                benchmark::DoNotOptimize(view.rfind(maillor::bench::kAbsent));
        });
        ratios.push_back(
            {std::string("window decode ") + form.name + " 10MB / rfind", subject, floor, 3.0});
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const auto compute = std::make_unique<ComputeWindow>();
    const auto decode = std::make_unique<OpenWindow>();
    gCompute = compute.get();
    gDecode = decode.get();
    if (!learnPress(computeWindow())) {
        std::fprintf(stderr, "a press from the start-up position did not fill the fields\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Window/Compute/press", ComputePress)->UseManualTime();
    benchmark::RegisterBenchmark("Window/Compute/bareWrites", ComputeBareWrites)->UseManualTime();
    benchmark::RegisterBenchmark("Window/Compute/bareWritesAndStates", ComputeBareWritesAndStates)
        ->UseManualTime();
    benchmark::RegisterBenchmark("Pair/Compute/press+reset", PairPress);
    benchmark::RegisterBenchmark("Pair/Compute/bareWrites+reset", PairBareWrites);
    std::vector<maillor::bench::Ratio> ratios = {
        {"Compute press / its bare setText writes", "Window/Compute/press",
         "Window/Compute/bareWrites", 1.5},
        {"same, pairs with the reset on both sides", "Pair/Compute/press+reset",
         "Pair/Compute/bareWrites+reset", 0},
        {"same, its 7 enabled states also set bare", "Window/Compute/press",
         "Window/Compute/bareWritesAndStates", 0},
    };
    registerDecode(ratios);

    maillor::bench::RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();

    std::printf("\nCompute in the window (median of repetitions):\n");
    report.printRatios(ratios);
    return 0;
}
