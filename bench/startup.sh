#!/usr/bin/env bash
# Times the process start-up of the program, from exec to the first paint of
# its menu, against a bare Qt Widgets window, under a private Xvfb display.
# Each program runs RUNS times (20 by default), the two taking turns; the
# medians of each and their ratios are printed: the wall-clock time, and the
# CPU time the process used until then (steadier on a busy machine; the X
# server's share is not in it).
# Usage: bench/startup.sh [BUILD_DIR]   (a Release build: build-rel)
set -euo pipefail
build=$(cd "${1:-build-rel}" && pwd)
runs=${RUNS:-20}
bin="$build/bin"
for f in tallyvane tallyvane_bare_window libtallyvane_startup_probe.so; do
    [ -e "$bin/$f" ] || { echo "startup: $bin/$f is missing; build with the benchmarks on" >&2; exit 1; }
done
work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

python3 - "$bin" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
bin_dir, runs = sys.argv[1], int(sys.argv[2])
probe = os.path.join(bin_dir, "libtallyvane_startup_probe.so")
programs = [("bare Qt window", "tallyvane_bare_window", "BareWindow"), ("Tallyvane", "tallyvane", "MenuMain")]

def once(binary, window):
    env = dict(os.environ, LD_PRELOAD=probe, STARTUP_PROBE_WINDOW=window)
    start = time.time_ns()
    done = subprocess.run([os.path.join(bin_dir, binary)], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, timeout=60)
    for line in done.stderr.splitlines():
        if line.startswith("first-paint-ns "):
            words = line.split()
            return (int(words[1]) - start) / 1e6, int(words[3]) / 1e6
    sys.exit(f"startup: {binary} ended without painting {window}:\n{done.stderr}")

times = {name: [] for name, _, _ in programs}
for name, binary, window in programs:  # one run each to warm the caches
    once(binary, window)
for _ in range(runs):
    for name, binary, window in programs:
        times[name].append(once(binary, window))
print(f"{runs} runs each; milliseconds from exec to the first paint")
for column, title in ((0, "wall clock"), (1, "CPU time")):
    medians = {}
    for name, t in times.items():
        values = [v[column] for v in t]
        medians[name] = statistics.median(values)
        print(f"{title:10s}  {name:15s} median {medians[name]:7.2f}  (min {min(values):7.2f}, max {max(values):7.2f})")
    print(f"{title:10s}  ratio {medians['Tallyvane'] / medians['bare Qt window']:.3f}")
PY
