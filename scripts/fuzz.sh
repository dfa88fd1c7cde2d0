#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and checks every reader of outside text.
#
#   scripts/fuzz.sh                  the gate run by ./test: each target first
#                                    replays its committed corpus
#                                    (tests/fuzz/seeds/<target>/), then runs a
#                                    fixed-seed, fixed-count search from it, so
#                                    the same tree always gives the same verdict.
#   scripts/fuzz.sh --explore MIN    random exploration, MIN minutes per target;
#                                    the grown corpus stays in build-fuzz/corpus,
#                                    findings land in build-fuzz/artifacts.
#
# FUZZ_RUNS (gate, default 300000) sets the count of the fixed search,
# FUZZ_JOBS how many targets run at once (gate: all cores, exploration: 4 at most).
# A crash, a hang, a leak or a broken check fails.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=gate
minutes=0
if [[ ${1:-} == --explore ]]; then
    mode=explore
    minutes=${2:-}
    if ! [[ $minutes =~ ^[0-9]+$ ]] || ((minutes == 0)); then
        echo "usage: scripts/fuzz.sh [--explore MINUTES]" >&2
        exit 2
    fi
elif [[ $# -gt 0 ]]; then
    echo "usage: scripts/fuzz.sh [--explore MINUTES]" >&2
    exit 2
fi

cores=$(nproc 2>/dev/null || echo 2)
if [[ $mode == gate ]]; then
    jobs=${FUZZ_JOBS:-$cores}
else
    jobs=${FUZZ_JOBS:-$((cores < 4 ? cores : 4))}
fi
runs=${FUZZ_RUNS:-300000}

cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j"$cores" >/dev/null

# The gate's search must not depend on where the system puts the heap: without
# address randomisation (and without comparison tracing, whose operands include
# addresses) a fixed seed gives the same inputs on every run.
norandom=()
if setarch -R true 2>/dev/null; then
    norandom=(setarch -R)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/artifacts
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
common=(-timeout=5 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1)

# One target, its log in $work/<name>.log; the exit code is the verdict.
run_target() {
    local name=$1 binary=build-fuzz/fuzz_$1 seeds=tests/fuzz/seeds/$1
    local log=$work/$name.log
    local files=("$seeds"/*)
    if [[ ! -e ${files[0]} ]]; then
        echo "no seeds in $seeds" >"$log"
        return 1
    fi
    if [[ $mode == gate ]]; then
        # Every committed input once, then the fixed search from a copy of them.
        "$binary" "${common[@]}" -artifact_prefix="build-fuzz/artifacts/$name-" "${files[@]}" >"$log" 2>&1 || return 1
        mkdir -p "$work/$name"
        cp "${files[@]}" "$work/$name"/
        "${norandom[@]}" "$binary" "${common[@]}" -seed=1 -runs="$runs" -reload=0 -use_cmp=0 \
            -artifact_prefix="build-fuzz/artifacts/$name-" "$work/$name" >>"$log" 2>&1
    else
        mkdir -p "build-fuzz/corpus/$name"
        "$binary" "${common[@]}" -max_total_time=$((minutes * 60)) \
            -artifact_prefix="build-fuzz/artifacts/$name-" "build-fuzz/corpus/$name" "$seeds" >"$log" 2>&1
    fi
}

report() {
    local name=$1 status=$2 log=$work/$1.log
    local executed
    executed=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
    if ((status == 0)); then
        if [[ $mode == gate ]]; then
            echo "fuzz $name: corpus replayed, no finding in $runs runs"
        else
            echo "fuzz $name: no finding in $minutes min, ${executed:-?} executions"
        fi
    else
        echo "fuzz $name: FAILED (${executed:-?} executions)"
        tail -n 40 "$log"
        grep -oE "build-fuzz/artifacts/$name-(crash|leak|timeout|oom|slow-unit)-[0-9a-f]+" "$log" | sort -u \
            | sed 's/^/  finding: /' || true
    fi
}

names=()
for binary in build-fuzz/fuzz_*; do
    names+=("${binary##*/fuzz_}")
done
# The longest searches start first, so that none of them is left running
# alone at the end (the gate's 300,000 runs on one core: input_capture 25 s,
# settings_writer 22 s, settings 10 s, each other target 5 s or less). The
# report keeps the order of the names.
order=()
for name in input_capture settings_writer settings; do
    if [[ -x build-fuzz/fuzz_$name ]]; then order+=("$name"); fi
done
for name in "${names[@]}"; do
    if [[ " ${order[*]} " != *" $name "* ]]; then order+=("$name"); fi
done

failed=0
running=0
for name in "${order[@]}"; do
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
    { status=0; run_target "$name" || status=$?; echo "$status" >"$work/$name.rc"; } &
    running=$((running + 1))
done
wait
for name in "${names[@]}"; do
    status=$(cat "$work/$name.rc" 2>/dev/null || echo 1)
    report "$name" "$status"
    ((status == 0)) || failed=1
done
if ((failed)) && [[ $mode == gate ]]; then
    echo "A finding is fixed in the code and its input added to tests/fuzz/seeds/<target>/." >&2
fi
exit "$failed"
