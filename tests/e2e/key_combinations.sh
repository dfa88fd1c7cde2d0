#!/usr/bin/env bash
# Key combinations under a real X server: X11 gives Alt+O the text "o", so a
# box that took the text of any key would type it. In the settings window
# Alt+O, Alt+K, Alt+5 and Ctrl+K are pressed in the currency box, then "EU"
# is typed and the window left: the settings file must hold "EU" alone. In
# the mortgage window the same keys on the principal box, then Ctrl+S: the
# saved plan must hold the principal the window opened with.
# Usage: key_combinations.sh PROGRAM
set -euo pipefail
work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "key combinations: $*" >&2; exit 1; }

# A copy of its own keeps its settings beside it, apart from other runs.
mkdir -p "$work/bin" "$work/home/.config" "$work/run"
cp "$1" "$work/bin/tallyvane"
chmod 700 "$work/run"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"

wait_for() { # condition, what
    for _ in $(seq 150); do eval "$1" && return 0; sleep 0.1; done
    fail "timed out waiting for $2"
}
named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1 || true; }
press() { # window, keys
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
    # shellcheck disable=SC2086
    xdotool key --delay 80 $2
}

"$work/bin/tallyvane" >"$work/program.log" 2>&1 &
app=$!
wait_for '[ -n "$(named "^Tallyvane Win3$")" ]' "the menu"
sleep 0.5
for _ in 1 2 3 4 5; do
    press "$(named "^Tallyvane Win3$")" alt+z
    for _ in $(seq 20); do [ -n "$(named "^Personalize$")" ] && break 2; sleep 0.1; done
done
settings=$(named "^Personalize$")
[ -n "$settings" ] || fail "the settings window did not open"
press "$settings" "alt+o alt+k alt+5 ctrl+k shift+e shift+u alt+x"
wait_for '[ -z "$(named "^Personalize$")" ]' "the settings window to close"
wait_for '[ -f "$work/bin/Personal.qmp" ]' "the settings file"
line=$(head -n 1 "$work/bin/Personal.qmp")
[[ "$line" == '"EU",'* ]] || fail "the settings file holds $line, not the currency EU"

# The mortgage principal: a combination neither empties it nor types into it,
# so the plan saved with Ctrl+S holds the principal the window opened with.
menu=""
for id in $(xdotool search --onlyvisible --name "^Tallyvane Win3$" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -lt 1280 ] && menu=$id
done
[ -n "$menu" ] || fail "the menu did not come back"
for _ in 1 2 3 4 5; do
    press "$menu" alt+m
    for _ in $(seq 20); do [ -n "$(named "^Mortgage Tables$")" ] && break 2; sleep 0.1; done
done
mortgage=$(named "^Mortgage Tables$")
[ -n "$mortgage" ] || fail "the mortgage window did not open"
press "$mortgage" "alt+k alt+5 ctrl+k alt+period ctrl+s"
wait_for '[ -n "$(named "^Save plan$")" ]' "the plan's file dialog"
press "$(named "^Save plan$")" Return
wait_for '[ -f "$HOME/mortgage.mtg" ]' "the saved plan"
grep -Eq '^"?principal"?[,=: ]+"?100000"?$' "$HOME/mortgage.mtg" \
    || fail "the plan holds $(grep principal "$HOME/mortgage.mtg"), not the principal 100000"
kill "$app"
app=""
echo "key combinations: none typed in the settings and mortgage windows under X11"
