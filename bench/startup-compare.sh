#!/usr/bin/env bash
# The process start-up of two builds' programs, like with like: bench/startup.sh
# for A's program, then for B's, ROUNDS times (2), RUNS runs each time (10),
# both against B's bare Qt window and probes, so the yardstick is one binary.
# Prints each program's ratios to the bare window (medians over the rounds)
# and B / A. (bench/interleave.sh does the same for the benchmarks.)
# Usage: bench/startup-compare.sh BUILD_A BUILD_B   (Release builds)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 2 ] || { echo "usage: bench/startup-compare.sh BUILD_A BUILD_B" >&2; exit 2; }
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
rounds=${ROUNDS:-2}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A's program among B's tools; the program finds its files beside its real
# path, in A's build.
mkdir -p "$out/A/bin"
for f in tallyvane_bare_window tallyvane_damage_watcher libtallyvane_startup_probe.so; do
    ln -s "$b/bin/$f" "$out/A/bin/$f"
done
ln -s "$a/bin/tallyvane" "$out/A/bin/tallyvane"
echo "load: $(uptime)"
for round in $(seq "$rounds"); do
    for side in A B; do
        build="$out/A"
        [ "$side" = B ] && build=$b
        RUNS=${RUNS:-10} bash "$here/bench/startup.sh" "$build" >"$out/$side-$round.txt"
    done
done
echo "load: $(uptime)"
python3 - "$out" "$rounds" <<'PY'
import re, statistics, sys
out, rounds = sys.argv[1], int(sys.argv[2])
ratios = {}  # (setting, figure) -> side -> [ratio to the bare window]
for side in "AB":
    for r in range(1, rounds + 1):
        setting = None
        with open(f"{out}/{side}-{r}.txt") as f:
            for line in f:
                if "runs each" in line:
                    setting = line.split(":")[0]
                found = re.match(r"\s+(.+?)\s+ratio ([0-9.]+)", line)
                if found:
                    ratios.setdefault((setting, found.group(1)), {}).setdefault(side, []).append(float(found.group(2)))
print("== start-up, Tallyvane / bare window: A, B, B / A")
for (setting, figure), sides in ratios.items():
    ma, mb = statistics.median(sides["A"]), statistics.median(sides["B"])
    print(f"  {setting:18s} {figure:17s} {ma:6.3f} {mb:6.3f}  {mb / ma:6.3f}")
PY
