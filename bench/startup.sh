#!/usr/bin/env bash
# Times the process start-up of the program against a bare Qt Widgets window
# (bench/BareWindow.cpp), each under a private Xvfb, without a window manager
# and under openbox. Each program runs RUNS times (20 by default), the two
# taking turns, and is measured two ways at once:
# - the paint hook (bench/StartupProbe.cpp, loaded by LD_PRELOAD): exec to the
#   end of the first paint of the named window, wall clock and the CPU time the
#   process used until then (steadier on a busy machine; the X server's share
#   is not in it);
# - the X server's damage (bench/DamageWatcher.cpp): exec to the first pixels
#   drawn on the screen, and to the last (fully drawn: nothing more is drawn
#   for QUIET_MS, 500 by default), and the resident set of the process then.
# Medians and the ratios Tallyvane / bare window are printed.
# Usage: bench/startup.sh [BUILD_DIR]   (a Release build: build-rel)
set -euo pipefail
build=$(cd "${1:-build-rel}" && pwd)
runs=${RUNS:-20}
bin="$build/bin"
for f in tallyvane tallyvane_bare_window tallyvane_damage_watcher libtallyvane_startup_probe.so; do
    [ -e "$bin/$f" ] || { echo "startup: $bin/$f is missing; build with the benchmarks on" >&2; exit 1; }
done
command -v openbox >/dev/null || { echo "startup: openbox is missing" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

for setting in "no window manager" "openbox"; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    wm=""
    if [ "$setting" = openbox ]; then
        openbox >/dev/null 2>&1 &
        wm=$!
        pids+=("$wm")
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
    fi
    python3 - "$bin" "$runs" "$setting" "${QUIET_MS:-500}" <<'PY'
import os, queue, signal, statistics, subprocess, sys, threading, time
bin_dir, runs, setting, quiet = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4]) / 1000
probe = os.path.join(bin_dir, "libtallyvane_startup_probe.so")
programs = [("bare Qt window", "tallyvane_bare_window", "BareWindow"), ("Tallyvane", "tallyvane", "MenuMain")]

watcher = subprocess.Popen([os.path.join(bin_dir, "tallyvane_damage_watcher")], stdout=subprocess.PIPE, text=True)
if watcher.stdout.readline().strip() != "ready":
    sys.exit("startup: the damage watcher did not start")
damage = queue.Queue()
def read_damage():
    for line in watcher.stdout:
        words = line.split()
        if words and words[0] == "damage":
            damage.put(int(words[1]))
threading.Thread(target=read_damage, daemon=True).start()

def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

def settle():
    # What the last run's windows leave behind (the screen drawn again where
    # they stood) is not the next run's.
    while True:
        try:
            damage.get(timeout=0.2)
        except queue.Empty:
            return

def once(binary, window):
    settle()
    env = dict(os.environ, LD_PRELOAD=probe, STARTUP_PROBE_WINDOW=window, STARTUP_PROBE_STAY="1")
    start = time.time_ns()
    process = subprocess.Popen([os.path.join(bin_dir, binary)], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    painted = None
    for line in process.stderr:
        if line.startswith("first-paint-ns "):
            words = line.split()
            painted = ((int(words[1]) - start) / 1e6, int(words[3]) / 1e6)
            break
    if painted is None:
        sys.exit(f"startup: {binary} ended without painting {window}")
    drawn = []
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            drawn.append(damage.get(timeout=quiet))
        except queue.Empty:
            break
    rss = resident_kb(process.pid) / 1024
    process.send_signal(signal.SIGTERM)
    process.communicate(timeout=20)
    drawn = [t for t in drawn if t > start]
    if not drawn:
        sys.exit(f"startup: nothing of {binary} was drawn on the screen")
    return painted + ((drawn[0] - start) / 1e6, (drawn[-1] - start) / 1e6, rss)

times = {name: [] for name, _, _ in programs}
for name, binary, window in programs:  # one run each to warm the caches
    once(binary, window)
for _ in range(runs):
    for name, binary, window in programs:
        times[name].append(once(binary, window))
watcher.terminate()
print(f"{setting}: {runs} runs each; milliseconds from exec, resident set in MB")
for column, title in ((0, "paint hook, wall"), (1, "paint hook, CPU"), (2, "first pixels"), (3, "fully drawn"),
                      (4, "resident set")):
    medians = {}
    for name, t in times.items():
        values = [v[column] for v in t]
        medians[name] = statistics.median(values)
        print(f"  {title:17s} {name:15s} median {medians[name]:7.2f}  (min {min(values):7.2f}, max {max(values):7.2f})")
    print(f"  {title:17s} ratio {medians['Tallyvane'] / medians['bare Qt window']:.3f}")
PY
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
done
