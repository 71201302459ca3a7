#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time.
# Usage: fuzz/run.sh [seconds per target, default 30] [target ...]
# The seed corpora in fuzz/corpus/ are only read; what libFuzzer adds goes to
# build/fuzz/corpus/, and an input that breaks a property to fuzz/findings/.
# Exits non-zero when any target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(decimal mesh decode links table)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

summary=()
failed=0
for target in "${targets[@]}"; do
    binary="build/fuzz/fuzz/fuzz_${target}"
    corpus="build/fuzz/corpus/${target}"
    findings="fuzz/findings/${target}"
    log="build/fuzz/fuzz_${target}.log"
    mkdir -p "$corpus" "$findings"
    echo "== fuzz_${target}: ${seconds} s"
    rc=0
    # -timeout: one input taking this long counts as a hang, which is a fault.
    "$binary" "$corpus" "fuzz/corpus/${target}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
        -artifact_prefix="${findings}/" -print_final_stats=1 >"$log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    coverage=$({ grep -E '^#[0-9]+.*cov: ' "$log" || true; } | tail -n 1 |
        sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+\/[0-9]+[a-zA-Z]*).*/\1/')
    if [ "$rc" -ne 0 ]; then
        failed=1
        echo "fuzz_${target} FAILED (exit ${rc}); log follows"
        tail -n 60 "$log"
        summary+=("fuzz_${target}: FAILED after ${runs:-?} runs; inputs in ${findings}/")
    else
        summary+=("fuzz_${target}: ${runs:-?} runs (${rate:-?}/s), ${coverage:-no coverage line}")
    fi
done

echo "== fuzz summary (${seconds} s per target)"
printf '%s\n' "${summary[@]}"
exit "$failed"
