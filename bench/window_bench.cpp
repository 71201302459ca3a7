// One press of "Calculer" on the window, change handling included, against
// the bare writes the same press makes; and, for information, a decode press
// on a large clipboard against one rfind pass over its text.
//
// Method. From the start-up position (50.95 / -1.1 grads, degree fields
// empty) a press writes Text3(0), then Text4(0), each write running its change
// handler, then Label1 through the mesh step. The floor is those three setText
// calls alone, with the same texts on the same widgets and the change handlers
// kept out by blocking the fields' signals.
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
#include "ratio_report.h"
#include "window/form1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using maillor::Form1;
using Clock = std::chrono::steady_clock;

struct ComputeWindow {
    maillor::FakeServices services;
    std::unique_ptr<Form1> form;
    // What one press writes.
    QString lat;
    QString lon;
    QString mesh;
};

// The start-up state of the fields a press changes; with repaint, the event
// loop then draws the window as it would between two presses.
void backToStart(Form1& form, bool repaint) {
    {
        const QSignalBlocker lat(form.Text3[0]);
        const QSignalBlocker lon(form.Text4[0]);
        form.Text3[0]->clear();
        form.Text4[0]->clear();
    }
    form.Label1->clear();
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

// Runs one press and keeps what it wrote; false if it did not fill the fields.
bool learnPress(ComputeWindow& w) {
    Form1& form = *w.form;
    backToStart(form, true);
    form.Command1->click();
    w.lat = form.Text3[0]->text();
    w.lon = form.Text4[0]->text();
    w.mesh = form.Label1->text();
    backToStart(form, true);
    return !w.lat.isEmpty() && !w.lon.isEmpty() && !w.mesh.isEmpty() &&
           form.Text1->text() == QStringLiteral("50.95") &&
           form.Text2->text() == QStringLiteral("-1.1");
}

// After the loop: the window must still hold the start-up position, or the
// iterations did not all measure the same press.
void checkPosition(benchmark::State& state, const ComputeWindow& w) {
    if (w.form->Text1->text() != QStringLiteral("50.95") ||
        w.form->Text2->text() != QStringLiteral("-1.1"))
        state.SkipWithError("the grads fields changed during the run");
}

void press(Form1& form) {
    form.Command1->click();
}

void bareWrites(const ComputeWindow& w) {
    Form1& form = *w.form;
    const QSignalBlocker lat(form.Text3[0]);
    const QSignalBlocker lon(form.Text4[0]);
    form.Text3[0]->setText(w.lat);
    form.Text4[0]->setText(w.lon);
    form.Label1->setText(w.mesh);
}

void ComputePress(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    for (auto _ : state) {
        backToStart(*w.form, true);
        const auto start = Clock::now();
        press(*w.form);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (w.form->Text3[0]->text() != w.lat || w.form->Label1->text() != w.mesh)
        state.SkipWithError("the press wrote other texts");
    checkPosition(state, w);
}

void ComputeBareWrites(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    for (auto _ : state) {
        backToStart(*w.form, true);
        // The blockers are set up outside the timed part.
        Form1& form = *w.form;
        const QSignalBlocker lat(form.Text3[0]);
        const QSignalBlocker lon(form.Text4[0]);
        const auto start = Clock::now();
        form.Text3[0]->setText(w.lat);
        form.Text4[0]->setText(w.lon);
        form.Label1->setText(w.mesh);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    checkPosition(state, w);
}

void PairPress(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    backToStart(*w.form, true);
    for (auto _ : state) {
        press(*w.form);
        backToStart(*w.form, false);
    }
    checkPosition(state, w);
}

void PairBareWrites(benchmark::State& state) {
    ComputeWindow& w = computeWindow();
    backToStart(*w.form, true);
    for (auto _ : state) {
        bareWrites(w);
        backToStart(*w.form, false);
    }
    checkPosition(state, w);
}

// ---------------------------------------------------------------------------
// Decode press on a large clipboard.

struct DecodeWindow {
    maillor::FakeServices services;
    std::unique_ptr<Form1> form;
};

DecodeWindow* gDecode = nullptr;

DecodeWindow& decodeWindow() {
    return *gDecode;
}

// A shown window on the services double of a French desktop.
template <typename Window> std::unique_ptr<Window> openWindow() {
    auto w = std::make_unique<Window>();
    w->services.separator = ",";
    w->form = std::make_unique<Form1>(w->services);
    w->form->show();
    QCoreApplication::processEvents();
    return w;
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
        const QString clipboard = QString::fromStdString(text);
        const std::string subject = std::string("Window/Decode/") + form.name + "/10MB";
        const std::string floor = std::string("Window/Floor/rfind/") + form.name + "/10MB";
        const int button = form.google ? 1 : 0;
        benchmark::RegisterBenchmark(subject.c_str(), [clipboard, button](benchmark::State& s) {
            DecodeWindow& w = decodeWindow();
            w.services.clipboard = clipboard;
            const int beeps = w.services.beeps;
            for (auto _ : s) {
                w.form->Command4[button]->click();
                QCoreApplication::processEvents();
            }
            if (w.services.beeps != beeps || w.form->Text3[0]->text().isEmpty())
                s.SkipWithError("the position was not read");
        });
        benchmark::RegisterBenchmark(floor.c_str(), [text](benchmark::State& s) {
            const std::string_view view = text;
            for (auto _ : s)
                benchmark::DoNotOptimize(view.rfind(maillor::bench::kAbsent));
        });
        ratios.push_back(
            {std::string("window decode ") + form.name + " 10MB / rfind", subject, floor, 0});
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

    const auto compute = openWindow<ComputeWindow>();
    const auto decode = openWindow<DecodeWindow>();
    gCompute = compute.get();
    gDecode = decode.get();
    if (!learnPress(computeWindow())) {
        std::fprintf(stderr, "a press from the start-up position did not fill the fields\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Window/Compute/press", ComputePress)->UseManualTime();
    benchmark::RegisterBenchmark("Window/Compute/bareWrites", ComputeBareWrites)->UseManualTime();
    benchmark::RegisterBenchmark("Pair/Compute/press+reset", PairPress);
    benchmark::RegisterBenchmark("Pair/Compute/bareWrites+reset", PairBareWrites);
    std::vector<maillor::bench::Ratio> ratios = {
        {"Compute press / its bare setText writes", "Window/Compute/press",
         "Window/Compute/bareWrites", 3.0},
        {"same, pairs with the reset on both sides", "Pair/Compute/press+reset",
         "Pair/Compute/bareWrites+reset", 0},
    };
    registerDecode(ratios);

    maillor::bench::RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();

    std::printf("\nCompute in the window (median of repetitions):\n");
    report.printRatios(ratios);
    return 0;
}
