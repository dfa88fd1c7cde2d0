#!/usr/bin/env bash
# Runs the real program under Xvfb as a user meets it: the blue menu appears,
# each planner opens from the keyboard and is left again, the keyboard
# conventions hold in the small windows, help opens without a launcher, a
# budget opens from the command line, and the exit command ends the process
# with code 0 and no window left behind. Under a window manager it also checks
# that the background stays below the menu, that every frame is on the screen
# and that a modal window opens over its owner.
# Usage: e2e.sh PROGRAM [SCREENSHOT_DIR] [SETTINGS_PLACE] [WINDOW_MANAGER]
# SETTINGS_PLACE is "beside" (a built copy: Personal.qmp beside the program)
# or "config" (an installed copy: in the user's configuration folder).
# WINDOW_MANAGER is "none" (the default) or "openbox".
set -euo pipefail
program=$1
shots=${2:-$(mktemp -d)}
place=${3:-beside}
wm=${4:-none}
mkdir -p "$shots"
work=$(mktemp -d)
display_file="$work/display"
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "e2e: $*" >&2; [ -f "$work/program.log" ] && tail -n 20 "$work/program.log" >&2; exit 1; }

# --help and --version answer without any display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version) || fail "--version failed"
[[ "$version" =~ ^tallyvane\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --help) || fail "--help failed"
grep -q '^Usage: tallyvane \[options\] \[file\]' <<<"$usage" || fail "--help printed '$usage'"
if env -u DISPLAY QT_QPA_PLATFORM=xcb "$program" notes.txt 2>/dev/null; then fail "a file of another kind was taken"; fi

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/no-launcher"
chmod 700 "$XDG_RUNTIME_DIR"
# No desktop launcher can be found: help must open in the program's own window.
launch_path="$work/no-launcher"

if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
fi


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
press() { # window, keys (several, separated by blanks)
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.2
    # shellcheck disable=SC2086
    xdotool key --delay 60 $2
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

window_named() { visible "$1" | tail -n 1; }
# The frame of a window (client area and the window manager's decoration):
# sets FX FY FW FH.
frame_of() {
    local extents l=0 r=0 t=0 b=0
    local info
    # The window's place on the screen (xdotool gives it within the frame).
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] && IFS=, read -r l r t b <<<"$extents"
    FX=$((X - l)) FY=$((Y - t)) FW=$((WIDTH + l + r)) FH=$((HEIGHT + t + b))
}
frame_on_screen() {
    frame_of "$1"
    [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le 1280 ] && [ $((FY + FH)) -le 1024 ]
}
check_on_screen() { # window, what
    local i
    # The window manager may still be putting its frame around a new window.
    for i in $(seq 20); do frame_on_screen "$1" && return 0; sleep 0.1; done
    fail "the frame of $2 lies off the screen: ${FW}x${FH} at $FX,$FY"
}
# The program's windows that are neither the menu nor the background.
planner_window() {
    visible "." | while read -r id; do
        name=$(xdotool getwindowname "$id")
        [ "$name" != "Tallyvane Win3" ] && [ -n "$name" ] && echo "$id"
    done | tail -n 1
}

start_program() {
    PATH="$launch_path" "$program" "$@" >"$work/program.log" 2>&1 &
    app=$!
}
start_program

wait_for '[ -n "$(menu_window)" ]' "the menu"
menu=$(menu_window)
# The screen is checked once the menu has painted it (or after five seconds).
menu_painted() {
    import -window root "$shots/menu.png" || return 1
    blue=$(convert "$shots/menu.png" -format '%[fx:mean.b>0.6 && mean.r<0.2 && mean.g<0.2 ? 1 : 0]' info:)
    colours=$(convert "$shots/menu.png" -format '%k' info:)
    [ "$blue" = 1 ] && [ "$colours" -gt 20 ]
}
blue=0 colours=0
for _ in $(seq 50); do menu_painted && break; sleep 0.1; done
[ "$blue" = 1 ] || fail "the screen is not the blue menu"
# Something besides blue is drawn (the buttons): not a blank window.
[ "$colours" -gt 20 ] || fail "the menu shows only $colours colours"

# Budget has no accelerator: its button has the focus when the menu opens.
for keys in space alt+s alt+m; do
    press_until menu_window "$keys" '[ -z "$(menu_window)" ]' "the menu to hide after $keys"
    planner=""
    wait_for 'planner=$(planner_window); [ -n "$planner" ]' "the planner of $keys"
    check_on_screen "$planner" "the planner of $keys"
    import -window root "$shots/planner-${keys/+/-}.png"
    press_until 'echo $planner' alt+x '[ -n "$(menu_window)" ]' "the menu after leaving the planner of $keys"
done

# The keyboard in the small windows, driven through real keys. A row: the
# menu key of the planner, the key that opens the window, the window's title,
# the keys typed there, and what follows: "closed", or "kept" (a message comes
# up, Enter answers it, and the window stays open with its entry to mend: the
# last keys mend it and leave).
rows=(
    "alt+m|alt+a|^Additional Payments$|Escape|closed"
    "alt+m|alt+a|^Additional Payments$|9 9 alt+o|kept|BackSpace BackSpace Escape"
    "alt+m|alt+a|^Additional Payments$|shift+Tab Return|closed"
    "alt+m|alt+v|^Date Input$|Return Return|closed"
    "alt+m|alt+v|^Date Input$|x y z alt+o|kept|Escape"
    "alt+m|alt+v|^Date Input$|Escape|closed"
    "alt+s|alt+y|^Investments made during each Year$|Escape|closed"
)
messages='^(Help|Entry error)$'
for row in "${rows[@]}"; do
    IFS='|' read -r planner_key open_key title keys outcome mend <<<"$row"
    press_until menu_window "$planner_key" '[ -z "$(menu_window)" ] && [ -n "$(planner_window)" ]' "the planner for '$row'"
    owner=$(planner_window)
    press_until 'echo $owner' "$open_key" '[ -n "$(window_named "$title")" ]' "$title for '$row'"
    modal=$(window_named "$title")
    check_on_screen "$modal" "$title"
    if [ "$wm" != none ]; then
        # Centred over the window that opened it (within a pixel or two).
        frame_of "$owner"; ox=$((FX + FW / 2)) oy=$((FY + FH / 2)) of="${FW}x${FH}+$FX+$FY"
        frame_of "$modal"; mx=$((FX + FW / 2)) my=$((FY + FH / 2)) mf="${FW}x${FH}+$FX+$FY"
        [ $(((ox - mx) * (ox - mx) + (oy - my) * (oy - my))) -le 8 ] \
            || fail "$title opened at $mx,$my ($mf), not over its owner at $ox,$oy ($of)"
    fi
    press "$modal" "$keys"
    if [ "$outcome" = kept ]; then
        wait_for '[ -n "$(window_named "$messages")" ]' "the message after '$keys' in $title"
        press_until 'window_named "$messages"' Return '[ -z "$(window_named "$messages")" ]' "the message to close"
        [ -n "$(window_named "$title")" ] || fail "$title closed after a bad entry ('$keys')"
        keys=$mend
        press "$modal" "$mend"
    fi
    wait_for '[ -z "$(window_named "$title")" ]' "$title to close after '$keys'"
    press_until 'echo $owner' alt+x '[ -n "$(menu_window)" ]' "the menu after '$row'"
done

if [ "$wm" != none ]; then
    # A click on the background leaves the menu on top and in charge.
    menu=$(menu_window)
    xdotool mousemove 3 3 click 1
    sleep 0.5
    top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //')
    [ "$((top))" = "$menu" ] || fail "a click on the background put window $top above the menu $menu"
    active=$(xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//')
    [ "$((active))" = "$menu" ] || fail "a click on the background made window $active active"
    check_on_screen "$menu" "the menu"
fi

# Help without any launcher: the guide opens in the program's own window,
# filling the screen, and the menu goes on working beside it.
press_until menu_window alt+h '[ -n "$(window_named "^How to use the Program$")" ]' "the program's own help window"
helpwin=$(window_named "^How to use the Program$")
wait_for 'frame_of "$helpwin"; [ "$FW" -ge 1200 ] && [ "$FH" -ge 900 ]' "the help window to fill the screen"
[ -n "$(menu_window)" ] || fail "the menu went away when help opened"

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

# A budget named on the command line opens in the budget planner; a file that
# cannot be read gives the planner's message and an empty budget. Ctrl+Q
# leaves the planner and then the program.
sample=""
for candidate in "$(dirname "$program")/Sample.BGT" "$(dirname "$program")/../share/tallyvane/Sample.BGT"; do
    [ -f "$candidate" ] && { sample=$candidate; break; }
done
[ -n "$sample" ] || fail "no sample budget beside the program or in share/tallyvane"
cp "$sample" "$work/My plan.BGT"
printf 'not a budget\n' >"$work/broken.bgt"
for file in "$work/My plan.BGT" "$work/broken.bgt"; do
    start_program "$file"
    wait_for '[ -n "$(window_named "^Budget Calculations( - .*)?\*?$")" ]' "the budget planner for $file"
    [ -z "$(menu_window)" ] || fail "the menu is shown beside the budget opened from the command line"
    budget=$(window_named "^Budget Calculations( - .*)?\*?$")
    check_on_screen "$budget" "the budget planner"
    if [ "$file" = "$work/broken.bgt" ]; then
        wait_for '[ -n "$(window_named "^Load File$")" ]' "the message for a file that cannot be read"
        press_until 'window_named "^Load File$"' Return '[ -z "$(window_named "^Load File$")" ]' "the message to close"
    else
        [ -z "$(window_named "^Load File$")" ] || fail "the sample budget was not read"
        import -window root "$shots/budget-from-command-line.png"
    fi
    # A budget just opened is as its file holds it: leaving asks nothing.
    press_until 'echo $budget' ctrl+q '[ -n "$(menu_window)" ]' "the menu after Ctrl+Q in the budget"
    [ -z "$(window_named "^Changed File in Memory$")" ] || fail "leaving a budget just opened asked to save it"
    press_until menu_window ctrl+q '! alive' "the program to end after Ctrl+Q"
    wait "$app" && code=0 || code=$?
    app=""
    [ "$code" = 0 ] || fail "exit code $code after opening $file"
done
echo "e2e: menu, three planners, keyboard rows, help, settings ($place), command line and exit passed (window manager: $wm)"
