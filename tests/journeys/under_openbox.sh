#!/usr/bin/env bash
# Runs a command on its own X display under the openbox window manager, as
# users run the program: windows are placed, activated and focused by a real
# window manager, not by the offscreen platform.
# Usage: under_openbox.sh COMMAND [ARGUMENTS...]
# TALLYVANE_SCREEN gives the screen (1280x1024x24 unless set).
set -euo pipefail
work=$(mktemp -d)
display_file="$work/display"
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "${TALLYVANE_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "under_openbox: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager owns the screen once it has set its check window.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

"$@"
