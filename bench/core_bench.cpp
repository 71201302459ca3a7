// The core, per call; then both decoders on large pasted text, each against
// one std::string_view::rfind pass over the same text: no search from the end
// can read the text in fewer than one pass.

#include "convert/decimal.h"
#include "mesh/mesh.h"
#include "pasted_text.h"
#include "ratio_report.h"
#include "webmap/decode.h"
#include "webmap/links.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace maillor;
using bench::kAbsent;
using bench::kForms;
using bench::Ratio;

// ---------------------------------------------------------------------------
// Per call, on the inputs the window hands over in ordinary use.

// Typed with a French comma, as the fields usually hold it.
const std::string kTypedNumber = "48,8566140";
// The portal puts the longitude first, 2.3522219 and then 48.856614, while the Google address
// below puts the latitude first.
const std::string kPortalAddress =
    "https://www.geoportail.gouv.fr/carte?c=2.3522219,48.856614&z=15"
    "&l=GEOGRAPHICALGRIDSYSTEMS.PLANIGNV2$GEOPORTAIL:OGC:WMTS(1)&permalink=yes";
// Holds the same position twice, after /@ and again after !3d and !4d.
const std::string kPlaceAddress =
    "https://www.google.com/maps/place/Tour+Eiffel/@48.8583701,2.2944813,17z/"
    "data=!3m1!4b1!4m6!3m5!1s0x47e66e2964e34e2d:0x8ddca9ee380ef7e0!8m2!3d48.8583701!4d2.2944813"
    "!16zL20vMDJqODE";

void CvDecCall(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(maillor::CvDec(kTypedNumber));
}

void PlainTextCall(benchmark::State& state) {
    double value = 48.856614;
    for (auto _ : state) {
        // Passing the variable itself makes the compiler assume it may have changed, so the
        // conversion cannot be computed once and moved out of the loop.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(plainText(value, ","));
    }
}

// A grad is 0.9 degree, so 50.95 x 0.9 gives the 45.855 formatted here.
void ResultFormatCall(benchmark::State& state) {
    // What Compute writes for the start-up latitude, 50.95 grads.
    double value = 45.855;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(resultFormat(value, ","));
    }
}

// The same two into a caller's buffer, as maillor convert writes its fields.
void WritePlainTextCall(benchmark::State& state) {
    double value = 48.856614;
    std::array<char, 64> buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(writePlainText(buffer, value, ","));
        // Makes the characters stored in the buffer count as read; keeping the return value alone
        // would not say that they are needed.
        benchmark::ClobberMemory();
    }
}

void WriteResultFormatCall(benchmark::State& state) {
    double value = 45.855;
    std::array<char, 512> buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(writeResultFormat(buffer, value, ","));
        benchmark::ClobberMemory();
    }
}

void MeshFromPositionCall(benchmark::State& state) {
    // The start-up position, in grads. Any replacement must have a mesh code, since the result
    // below is dereferenced without a test.
    double lat = 50.95;
    double lon = -1.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
        const auto code = meshFromGrads(lat, lon);
        benchmark::DoNotOptimize(shownForm(*code));
    }
}

void MeshFromTypedCodeCall(benchmark::State& state) {
    // Built before the loop so that constructing the string is not timed.
    const std::string typed = "2031B";
    for (auto _ : state)
        benchmark::DoNotOptimize(readTypedCode(typed));
}

void GeoportailLinkCall(benchmark::State& state) {
    double lon = 2.3522219;
    double lat = 48.856614;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(geoportailLink(lon, lat, ","));
    }
}

void GoogleMapLinkCall(benchmark::State& state) {
    double lon = 2.3522219;
    double lat = 48.856614;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(lat);
        // Latitude first here, longitude first in geoportailLink: two doubles swapped by mistake
        // would still compile.
        benchmark::DoNotOptimize(googleMapLink(lat, lon, ","));
    }
}

void DecodeGeoportailCall(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeGeoportail(kPortalAddress));
}

void DecodeGoogleMapCall(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeGoogleMap(kPlaceAddress));
}

// ---------------------------------------------------------------------------
// Large pasted text: page text with the position at its very end.

struct Pasted {
    std::string form; // the address at the end
    std::string size; // "1KB", ...
    bool google = false;
    // The registered benchmarks hold views into this string, so it must not change or move once
    // registerScale has run.
    std::string text;
};

struct Size {
    const char* name;
    std::size_t bytes;
};
// Keep the largest size last: pastedTexts makes its page from the last entry and cuts every text
// out of it. Each size must also be at least as long as the longest address, because pasted
// subtracts the address length from it.
constexpr std::array<Size, 3> kSizes = {{{"1KB", 1024}, {"1MB", 1u << 20}, {"10MB", 10u << 20}}};

// A deque keeps each text where it is while more are added.
std::deque<Pasted>& pastedTexts() {
    // Built on the first call and kept until the program exits. Five forms at three sizes make 15
    // texts, 5 x (1024 + 1048576 + 10485760) = 57676800 bytes in all.
    static std::deque<Pasted> texts = [] {
        std::deque<Pasted> all;
        const std::string page = bench::pageText(kSizes.back().bytes);
        // A marker in the page could end a decoder's search early, and its time would no longer
        // stand for a search of the whole text.
        if (!bench::markerFree(page)) {
            std::fprintf(stderr, "the page text holds a marker of the decoders\n");
            std::exit(1);
        }
        for (const bench::AddressForm& form : kForms)
            for (const Size& size : kSizes)
                all.push_back(
                    {form.name, size.name, form.google, bench::pasted(page, form, size.bytes)});
        return all;
    }();
    return texts;
}

// RatioReport finds its medians by exact name, so registration and ratio must both take the name
// from here, for example Decode/GoogleMap/place/10MB.
std::string decodeName(const Pasted& p) {
    return "Decode/" + p.form + "/" + p.size;
}
std::string floorName(const Pasted& p) {
    return "Floor/rfind/" + p.form + "/" + p.size;
}

// Checks each text once, untimed, then registers its decoder and its rfind floor and adds the
// ratio that pairs them by name.
void registerScale(std::vector<Ratio>& ratios) {
    for (const Pasted& p : pastedTexts()) {
        // The lambdas below copy this view and run long after the loop has ended; it stays valid
        // because the texts are static.
        const std::string_view text = p.text;
        const Decoded check = p.google ? decodeGoogleMap(text) : decodeGeoportail(text);
        // No form has a position on the equator, so a latitude of 0 counts as not read.
        if (check.failed || !check.lat || !check.lon || *check.lat == 0) {
            std::fprintf(stderr, "%s: the position at the end was not read\n",
                         decodeName(p).c_str());
            std::exit(1);
        }
        // Covers the whole text, address included, where markerFree saw only the page. A match
        // would let the floor stop before it had read everything.
        if (text.rfind(kAbsent) != std::string_view::npos) {
            std::fprintf(stderr, "%s holds %s\n", floorName(p).c_str(), kAbsent.data());
            std::exit(1);
        }
        // The decoder is chosen at registration, which keeps this test out of the timed loops.
        if (p.google)
            benchmark::RegisterBenchmark(decodeName(p).c_str(), [text](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(decodeGoogleMap(text));
                // The total over all iterations, from which the library derives a throughput.
                state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
            });
        else
            benchmark::RegisterBenchmark(decodeName(p).c_str(), [text](benchmark::State& state) {
                for (auto _ : state)
                    benchmark::DoNotOptimize(decodeGeoportail(text));
                state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
            });
        benchmark::RegisterBenchmark(floorName(p).c_str(), [text](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(text.rfind(kAbsent));
            state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
        });
        // The goal is met up to 3.0: with a floor of 100 us, a decode of 250 us gives 2.50x and
        // PASS, one of 310 us gives 3.10x and OVER.
        ratios.push_back(
            {"decode " + p.form + " " + p.size + " / rfind", decodeName(p), floorName(p), 3.0});
    }
}

} // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so whatever remains is unrecognized. This comes
    // before the large texts are built, and a mistyped flag ends the program at once.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The Core/ prefix is what printCalls selects by; a benchmark named otherwise would be left
    // out of the per-call lines.
    benchmark::RegisterBenchmark("Core/CvDec", CvDecCall);
    benchmark::RegisterBenchmark("Core/plainText", PlainTextCall);
    benchmark::RegisterBenchmark("Core/resultFormat", ResultFormatCall);
    benchmark::RegisterBenchmark("Core/writePlainText", WritePlainTextCall);
    benchmark::RegisterBenchmark("Core/writeResultFormat", WriteResultFormatCall);
    benchmark::RegisterBenchmark("Core/meshFromGrads+shownForm", MeshFromPositionCall);
    benchmark::RegisterBenchmark("Core/readTypedCode", MeshFromTypedCodeCall);
    benchmark::RegisterBenchmark("Core/geoportailLink", GeoportailLinkCall);
    benchmark::RegisterBenchmark("Core/googleMapLink", GoogleMapLinkCall);
    benchmark::RegisterBenchmark("Core/decodeGeoportail", DecodeGeoportailCall);
    benchmark::RegisterBenchmark("Core/decodeGoogleMap", DecodeGoogleMapCall);

    std::vector<Ratio> ratios;
    // Builds and checks all the texts even when a filter leaves only the Core benchmarks to run.
    registerScale(ratios);

    bench::RatioReport report;
    // The report collects its times during this call, so both tables can only be printed after it.
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();

    std::printf("\nPer call (median of repetitions):\n");
    report.printCalls("Core/");
    std::printf("\nDecoding scale, each decoder against one rfind pass over the same text:\n");
    // Pairs with a side that did not run are skipped. A missed goal shows as OVER in its line and
    // leaves the exit status at 0.
    report.printRatios(ratios);
    return 0;
}
