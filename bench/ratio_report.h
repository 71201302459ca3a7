#pragma once
// Console output of Google Benchmark, plus the ratios of each subject to its
// floor, both measured in the same run. With --benchmark_repetitions and
// --benchmark_enable_random_interleaving the two alternate, so a change of
// clock speed or load during the run touches both alike; each side is the
// median of its repetitions.
//
// Lines for bench/run.sh start with "goal |", "info |" or "call |".

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace maillor::bench {

struct Ratio {
    std::string label;   // what the user feels, in a few words
    std::string subject; // benchmark names
    std::string floor;
    double limit = 0; // 0: shown for information, no goal
};

class RatioReport final : public benchmark::ConsoleReporter {
  public:
    RatioReport() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const double ns =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            if (run.run_type == Run::RT_Iteration)
                repetitions_[name].push_back(ns);
            else if (run.aggregate_name == "median")
                medians_[name] = ns;
        }
    }

    // Median time per iteration in nanoseconds, or a negative value if the
    // benchmark did not run (filtered out, or failed).
    double median(const std::string& name) const {
        if (const auto it = repetitions_.find(name); it != repetitions_.end()) {
            std::vector<double> times = it->second;
            std::sort(times.begin(), times.end());
            const std::size_t n = times.size();
            return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        }
        if (const auto it = medians_.find(name); it != medians_.end())
            return it->second;
        return -1;
    }

    std::size_t repetitionCount(const std::string& name) const {
        const auto it = repetitions_.find(name);
        return it == repetitions_.end() ? 0 : it->second.size();
    }

    // Per-call medians of the benchmarks whose name starts with prefix.
    void printCalls(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& [name, times] : repetitions_)
            names.push_back(name);
        for (const auto& [name, time] : medians_)
            if (!repetitions_.contains(name))
                names.push_back(name);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (name.starts_with(prefix))
                std::printf("call | %-44s | %12s |\n", name.c_str(),
                            duration(median(name)).c_str());
        std::fflush(stdout);
    }

    // Returns false when a goal was missed.
    bool printRatios(const std::vector<Ratio>& ratios) const {
        bool allMet = true;
        for (const Ratio& r : ratios) {
            const double subject = median(r.subject);
            const double floor = median(r.floor);
            if (subject < 0 || floor <= 0)
                continue;
            const double ratio = subject / floor;
            const bool met = ratio <= r.limit;
            if (r.limit > 0 && !met)
                allMet = false;
            char limit[16] = "-";
            if (r.limit > 0)
                std::snprintf(limit, sizeof limit, "<= %.2gx", r.limit);
            std::printf("%s | %-44s | %12s | %12s | %7.2fx | %-8s | %s\n",
                        r.limit > 0 ? "goal" : "info", r.label.c_str(), duration(subject).c_str(),
                        duration(floor).c_str(), ratio, limit,
                        r.limit > 0 ? (met ? "PASS" : "OVER") : "-");
        }
        std::fflush(stdout);
        return allMet;
    }

  private:
    static std::string duration(double ns) {
        char text[32];
        if (ns >= 1e6)
            std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
        else if (ns >= 1e3)
            std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f ns", ns);
        return text;
    }

    std::map<std::string, std::vector<double>> repetitions_;
    std::map<std::string, double> medians_;
};

} // namespace maillor::bench
