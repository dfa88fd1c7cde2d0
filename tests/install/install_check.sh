#!/usr/bin/env bash
# Installs the built program into a fresh prefix, checks that every file lands
# in its standard place and is valid, then runs the installed copy for real:
# it must keep its settings in the user's configuration folder.
# Usage: install_check.sh BUILD_DIR E2E_SCRIPT
set -euo pipefail
build=$1
e2e=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*" >&2; exit 1; }
for file in \
    bin/tallyvane \
    share/doc/tallyvane/qmruse.html \
    share/doc/tallyvane/Sample.BGT \
    share/applications/org.tallyvane.Tallyvane.desktop \
    share/icons/hicolor/scalable/apps/org.tallyvane.Tallyvane.svg \
    share/metainfo/org.tallyvane.Tallyvane.metainfo.xml; do
    [ -e "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/tallyvane" ] || fail "the program is not executable"
appstreamcli validate --no-net "$prefix/share/metainfo/org.tallyvane.Tallyvane.metainfo.xml" >/dev/null \
    || fail "the metainfo file is not valid"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.tallyvane.Tallyvane.desktop" \
        || fail "the desktop entry is not valid"
fi
# Nothing may be written beside an installed program.
bash "$e2e" "$prefix/bin/tallyvane" "$build/e2e-installed-shots" config
[ ! -e "$prefix/bin/Personal.qmp" ] || fail "the installed copy wrote beside the program"
echo "install: files in place, metainfo valid, installed copy runs and saves in the configuration folder"
