#!/usr/bin/env bash
# Builds the Release tree and runs every benchmark: the whole benchmark
# binary offscreen and again on a real X server (a private Xvfb, where the
# windows are mapped, exposed and sent to the server as a user's are), then
# the process start-up (bench/startup.sh). Ends with the figures the targets
# in bench/README.md are about, each against its target.
# Usage: bench/check.sh [BUILD_DIR]   (build-rel by default, configured as a
# Release build when missing). BENCH_FILTER narrows the benchmarks, RUNS the
# start-up runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-rel}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-8}" >/dev/null
type=$(grep -E '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" | cut -d= -f2)
[ "$type" = Release ] || { echo "check: $build is a $type build; the figures need Release" >&2; exit 1; }
. "$here/bench/scratch.sh"
filter=${BENCH_FILTER:-.}

echo "== benchmarks, offscreen"
QT_QPA_PLATFORM=offscreen "$build/bin/tallyvane_bench" --benchmark_filter="$filter" \
    --benchmark_out="$out/offscreen.json" --benchmark_out_format=json

echo "== benchmarks, on a real X server (Xvfb)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$out/display")" QT_QPA_PLATFORM=xcb "$build/bin/tallyvane_bench" --benchmark_filter="$filter" \
    --benchmark_out="$out/x11.json" --benchmark_out_format=json
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=""

echo "== start-up"
bash "$here/bench/startup.sh" "$build" | tee "$out/startup.txt"

python3 - "$out" <<'PY'
import json, os, re, sys
out = sys.argv[1]

def load(name):
    with open(os.path.join(out, name)) as f:
        # A benchmark that times itself is named with "/manual_time" added.
        return {b["name"].removesuffix("/manual_time"): b for b in json.load(f)["benchmarks"]
                if b.get("run_type", "iteration") == "iteration"}

screens = {"offscreen": load("offscreen.json"), "X server": load("x11.json")}
results = []  # (what, value, target, within)

def check(what, value, target, unit=""):
    results.append((what, value, target, unit, value <= target))

def ms(bench):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
    return bench["real_time"] * scale

print("\n== every benchmark: real time (ms) offscreen / on the X server")
for name in screens["offscreen"]:
    row = [f"{ms(s[name]):10.3f}" if name in s else "         -" for s in screens.values()]
    print(f"  {name:55s} {row[0]} {row[1]}")

with open(os.path.join(out, "startup.txt")) as f:
    setting = None
    for line in f:
        if line.endswith("resident set in MB\n"):
            setting = line.split(":")[0]
        found = re.match(r"\s+(first pixels|fully drawn|resident set)\s+ratio ([0-9.]+)", line)
        if found:
            target = {"first pixels": 1.10, "fully drawn": 1.20, "resident set": 1.25}[found.group(1)]
            check(f"start-up, {setting}: {found.group(1)} / bare Qt window", float(found.group(2)), target, "x")

for screen, benches in screens.items():
    for name, bench in benches.items():
        if name.startswith("BM_Budget") and "ThroughDialog" in name:
            for counter in ("click_to_painted_ms", "click_to_painted_max_ms", "ok_to_repainted_ms",
                            "ok_to_repainted_max_ms"):
                check(f"{name} ({screen}): {counter}", bench[counter], 10.0, " ms")
        if name.startswith("BM_PlannerVisitsMemory") and bench.get("label") == "budget":
            check(f"budget visits ({screen}): RSS after 100 minus after 1", bench["kept_kB"], 1000.0, " kB")
        # A benchmark kept as the floor of others: BM_XFloor/args is the floor
        # of every BM_X…/args (the same arguments).
        if "Floor" in name:
            stem, _, args = name.partition("/")
            root = stem.replace("Floor", "")
            for other, measured in benches.items():
                other_stem, _, other_args = other.partition("/")
                if "Floor" not in other and other_stem.startswith(root) and other_args == args:
                    check(f"{other} / {name} ({screen})", ms(measured) / ms(bench), 1.15, "x")
        if re.match(r"BM_Budget(Sort|Period)", name):
            check(f"{name} ({screen})", ms(bench), 1.2, " ms")
            # What the budget adds to the same pick in a bare window.
            if "BM_DropDownPickBare" in benches:
                check(f"{name} above BM_DropDownPickBare ({screen})", ms(bench) - ms(benches["BM_DropDownPickBare"]),
                      1.2, " ms")

print("\n== targets")
for what, value, target, unit, within in results:
    print(f"  {'ok  ' if within else 'MISS'} {what}: {value:.3f}{unit} (target {target}{unit})")
PY
