#!/usr/bin/env bash
# Without a display the program says so and ends with code 1 (never Qt's
# abort); the command line's answers, an export and the display-less
# platforms need none.
# Usage: no_display.sh PROGRAM
set -uo pipefail
program=$1
free_display=":$((4000 + RANDOM % 1000))"
while [ -e "/tmp/.X11-unix/X${free_display#:}" ]; do free_display=":$((${free_display#:} + 1))"; done
failed=0

# name | environment | arguments | exit code | what stderr or stdout holds
cases=(
    "NoDisplayAtAll|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|plan.mtg|1|no display could be opened"
    "DisplayNobodyServes|-u QT_QPA_PLATFORM DISPLAY=$free_display||1|no display could be opened"
    "XChosenWithoutDisplay|-u DISPLAY QT_QPA_PLATFORM=xcb||1|no display could be opened"
    "WaylandWithoutCompositor|-u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=none-here||1|no display could be opened"
    "PlatformArgument|-u DISPLAY -u QT_QPA_PLATFORM|-platform xcb|1|no display could be opened"
    "UnknownPlatform|-u DISPLAY QT_QPA_PLATFORM=nosuch||1|no display could be opened"
    "Version|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|--version|0|tallyvane "
    "Help|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|--help|0|Usage: tallyvane"
)
# An export reads only a regular file: a FIFO named like a plan is refused at once.
fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/pipe.mtg" "$fifo_dir/pipe.bgt"
cases+=("ExportFromAFifoPlan|-u DISPLAY|--export $fifo_dir/pipe.mtg $fifo_dir/out.csv|1|it is not a regular file"
    "ExportFromAFifoBudget|-u DISPLAY|--export $fifo_dir/pipe.bgt $fifo_dir/out.csv|1|File not found")
for row in "${cases[@]}"; do
    IFS='|' read -r name environment arguments code expected <<<"$row"
    # shellcheck disable=SC2086
    output=$(env $environment timeout 20 "$program" $arguments 2>&1)
    status=$?
    if [ "$status" != "$code" ]; then
        echo "no_display $name: exit code $status, not $code: $output" >&2
        failed=1
    elif ! grep -qF -- "$expected" <<<"$output"; then
        echo "no_display $name: '$expected' not in: $output" >&2
        failed=1
    elif grep -q "Reinstalling" <<<"$output" && [ "$code" = 1 ] && [ "$name" != UnknownPlatform ]; then
        echo "no_display $name: Qt's own abort text: $output" >&2
        failed=1
    fi
done

# The display-less platforms start: the menu is up until the time runs out.
for platform in offscreen minimal; do
    env -u DISPLAY QT_QPA_PLATFORM=$platform timeout 3 "$program" >/dev/null 2>&1
    status=$?
    if [ "$status" != 124 ]; then
        echo "no_display $platform: ended with $status instead of running" >&2
        failed=1
    fi
done
exit $failed
