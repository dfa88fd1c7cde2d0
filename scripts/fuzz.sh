#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS
# (30 by default), all at once. A crash, a hang, a leak or a broken check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
names=()
for binary in build-fuzz/fuzz_*; do
    name=${binary##*/fuzz_}
    mkdir -p "$work/$name" build-fuzz/artifacts
    # Seeds stay as committed; the run grows a corpus of its own.
    cp tests/fuzz/seeds/"$name"/* "$work/$name"/ 2>/dev/null || true
    ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        "$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix=build-fuzz/artifacts/"$name"- -print_final_stats=0 \
        "$work/$name" >"$work/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: no finding in ${seconds} s"
    else
        echo "fuzz ${names[$i]}: FAILED"
        tail -n 40 "$work/${names[$i]}.log"
        failed=1
    fi
done
exit "$failed"
