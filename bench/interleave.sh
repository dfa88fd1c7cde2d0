#!/usr/bin/env bash
# Two builds' benchmarks in turns (A, B, A, B …), on the same cores, offscreen
# and on a private Xvfb, and the ratio of their medians, B against A.
# Usage: bench/interleave.sh BUILD_A BUILD_B [FILTER]
# ROUNDS (5) turns of REPS (5) repetitions each; CORES (taskset, "2,3");
# SCREEN (1920x1080) for both platforms; QT_SCALE_FACTOR passes through;
# A_ENV ("NAME=value …") is set for A's runs only.
set -euo pipefail
a=$1
b=$2
filter=${3:-BM_Open}
rounds=${ROUNDS:-5}
reps=${REPS:-5}
cores=${CORES:-2,3}
screen=${SCREEN:-1920x1080}
. "$(dirname "$0")/scratch.sh"
width=${screen%x*}
height=${screen#*x}
echo "{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": $width, \"height\": $height, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }" >"$out/screen.json"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$out/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || { echo "interleave: Xvfb did not start" >&2; exit 1; }
display=":$(cat "$out/display")"

run() { # build platform round [env...]
    local file="$out/$2-$3-$(echo "$1" | md5sum | cut -c1-8).json"
    local build=$1 platform=$2
    shift 3
    if [ "$platform" = offscreen ]; then
        env "$@" QT_QPA_PLATFORM="offscreen:configfile=$out/screen.json" taskset -c "$cores" "$build/bin/tallyvane_bench" \
            --benchmark_filter="$filter" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
            --benchmark_out="$file" --benchmark_out_format=json >/dev/null 2>&1
    else
        env "$@" DISPLAY="$display" QT_QPA_PLATFORM=xcb taskset -c "$cores" "$build/bin/tallyvane_bench" \
            --benchmark_filter="$filter" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
            --benchmark_out="$file" --benchmark_out_format=json >/dev/null 2>&1
    fi
    echo "$file"
}

echo "load: $(uptime)"
for platform in offscreen xcb; do
    files_a=()
    files_b=()
    for round in $(seq "$rounds"); do
        # shellcheck disable=SC2086 # A_ENV is a list of assignments
        files_a+=("$(run "$a" "$platform" "$round" ${A_ENV:-})")
        files_b+=("$(run "$b" "$platform" "$round")")
    done
    python3 - "$platform" "${#files_a[@]}" "${files_a[@]}" "${files_b[@]}" <<'PY'
import json, statistics, sys
platform, n = sys.argv[1], int(sys.argv[2])
files = sys.argv[3:]
def medians(paths):
    per = {}
    for path in paths:
        for bm in json.load(open(path))["benchmarks"]:
            if bm.get("aggregate_name") == "median":
                per.setdefault(bm["run_name"], []).append(bm["real_time"] if bm["time_unit"] == "ms" else bm["real_time"] / 1000)
    return per
a, b = medians(files[:n]), medians(files[n:])
print(f"== {platform}: median of the rounds' medians (ms), B/A per round")
for name in a:
    if name not in b:
        continue
    ma, mb = statistics.median(a[name]), statistics.median(b[name])
    rounds = " ".join(f"{y / x:.2f}" for x, y in zip(a[name], b[name]))
    print(f"{name:36} A {ma:8.3f}  B {mb:8.3f}  B/A {mb / ma:5.2f}   rounds: {rounds}")
PY
done
echo "load: $(uptime)"
