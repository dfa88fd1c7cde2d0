#!/usr/bin/env bash
# Runs the real program under Xvfb as a user meets it: the blue menu appears,
# each planner opens from the keyboard and is left again, and the exit command
# ends the process with code 0 and no window left behind.
# Usage: e2e.sh PROGRAM [SCREENSHOT_DIR] [SETTINGS_PLACE]
# SETTINGS_PLACE is "beside" (a built copy: Personal.qmp beside the program)
# or "config" (an installed copy: in the user's configuration folder).
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
place=${3:-beside}
mkdir -p "$shots"
work=$(mktemp -d)
display_file="$work/display"
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "e2e: $*" >&2; exit 1; }

# Visible top-level windows whose title matches, smallest first (the menu is
# smaller than the background of the same title).
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
menu_window() {
    local id best="" area bestarea=999999999
    for id in $(visible '^Tallyvane Win3$'); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        area=$((WIDTH * HEIGHT))
        # The background fills the screen; the menu is the smaller one.
        [ "$WIDTH" -gt 50 ] && [ "$WIDTH" -lt 1280 ] && [ "$area" -lt "$bestarea" ] && { best=$id; bestarea=$area; }
    done
    echo "$best"
}
wait_for() { # condition-command, what[, tenths of a second]
    local i
    for i in $(seq "${3:-150}"); do
        if eval "$1"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $2"
}
press() { # window, keys
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.2
    xdotool key "$2"
}
# A window that has only just been mapped may not take keys yet: press again
# until the condition holds (at most five times).
press_until() { # window-command, keys, condition, what
    local attempt
    for attempt in 1 2 3 4 5; do
        press "$(eval "$1")" "$2"
        if (wait_for "$3" "$4" 20) 2>/dev/null; then return 0; fi
    done
    fail "timed out waiting for $4"
}

"$program" >"$work/program.log" 2>&1 &
app=$!

wait_for '[ -n "$(menu_window)" ]' "the menu"
sleep 0.5
menu=$(menu_window)
import -window root "$shots/menu.png"
blue=$(convert "$shots/menu.png" -format '%[fx:mean.b>0.6 && mean.r<0.2 && mean.g<0.2 ? 1 : 0]' info:)
[ "$blue" = 1 ] || fail "the screen is not the blue menu"
# Something besides blue is drawn (the buttons): not a blank window.
colours=$(convert "$shots/menu.png" -format '%k' info:)
[ "$colours" -gt 20 ] || fail "the menu shows only $colours colours"

# Budget has no accelerator: its button has the focus when the menu opens.
for keys in space alt+s alt+m; do
    press_until menu_window "$keys" '[ -z "$(menu_window)" ]' "the menu to hide after $keys"
    planner=""
    wait_for 'planner=$(visible "." | while read -r id; do name=$(xdotool getwindowname "$id"); [ "$name" != "Tallyvane Win3" ] && [ -n "$name" ] && echo "$id"; done | tail -n 1); [ -n "$planner" ]' "the planner of $keys"
    import -window root "$shots/planner-${keys/+/-}.png"
    press_until 'echo $planner' alt+x '[ -n "$(menu_window)" ]' "the menu after leaving the planner of $keys"
done

# The settings window saves where this copy keeps its settings.
case "$place" in
    beside) settings="$(dirname "$(readlink -f "$program")")/Personal.qmp" ;;
    config) settings="$XDG_CONFIG_HOME/tallyvane/Personal.qmp" ;;
    *) fail "unknown settings place $place" ;;
esac
[ "$place" = beside ] && [ -f "$settings" ] && cp "$settings" "$work/settings.kept"
rm -f "$settings"
press_until menu_window alt+z '[ -n "$(visible "^Personalize$")" ]' "the settings window"
press_until 'visible "^Personalize$"' alt+x '[ -n "$(menu_window)" ]' "the menu after the settings"
[ -f "$settings" ] || fail "the settings were not saved at $settings"
grep -q '^"' "$settings" || fail "the settings file does not hold the settings line"
if [ "$place" = beside ]; then
    if [ -f "$work/settings.kept" ]; then cp "$work/settings.kept" "$settings"; else rm -f "$settings"; fi
fi

# An ended child stays a zombie until waited for: look at its state.
alive() { [ -d "/proc/$app" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$app/status" 2>/dev/null; }
press_until menu_window alt+x '! alive' "the program to end"
wait "$app" && code=0 || code=$?
app=""
[ "$code" = 0 ] || { cat "$work/program.log" >&2; fail "exit code $code"; }
left=$(visible '.' | wc -l)
[ "$left" = 0 ] || fail "$left windows left behind"
echo "e2e: menu, three planners, settings ($place) and exit passed"
