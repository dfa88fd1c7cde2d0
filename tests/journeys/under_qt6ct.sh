#!/usr/bin/env bash
# Runs a command as under a desktop whose fonts come from Debian's qt6ct
# platform theme: a private configuration sets its general and fixed fonts to
# DejaVu Sans at 11 points, on its own X display with openbox (under_openbox.sh).
# TALLYVANE_THEME_FONT tells the tests which font the theme gives.
# Usage: under_qt6ct.sh COMMAND [ARGUMENTS...]
# Ends with 77 (ctest: skipped) where the qt6ct theme is not installed.
set -euo pipefail
plugins=${TALLYVANE_QT_PLUGINS:-$(qtpaths6 --plugin-dir 2>/dev/null || true)}
if [ ! -e "$plugins/platformthemes/libqt6ct.so" ]; then
    echo "under_qt6ct: skipped: the qt6ct platform theme is not installed ($plugins/platformthemes/libqt6ct.so; apt-get install qt6ct)"
    exit 77
fi
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/qt6ct"
cat >"$config/qt6ct/qt6ct.conf" <<'CONF'
[Fonts]
fixed="DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Sans,11,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
export XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct TALLYVANE_THEME_FONT="DejaVu Sans,11"
bash "$(dirname "$0")/under_openbox.sh" "$@"
