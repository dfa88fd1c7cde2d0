#!/usr/bin/env bash
# Installs the built program into a fresh prefix, checks that every file lands
# in its standard place and is valid, then runs the installed copy for real
# (with no desktop launcher: help opens in the program's own window): it must
# keep its settings in the user's configuration folder. Last, the Debian
# package is built and lintian must report no error.
# Usage: install_check.sh BUILD_DIR E2E_SCRIPT
set -euo pipefail
build=$1
e2e=$2
prefix=$(mktemp -d)
packages=$(mktemp -d)
trap 'rm -rf "$prefix" "$packages"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install: $*" >&2; exit 1; }
for file in \
    bin/tallyvane \
    share/tallyvane/qmruse.html \
    share/tallyvane/Sample.BGT \
    share/doc/tallyvane/copyright \
    share/doc/tallyvane/changelog.gz \
    share/man/man1/tallyvane.1.gz \
    share/mime/packages/org.tallyvane.Tallyvane.xml \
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
desktop="$prefix/share/applications/org.tallyvane.Tallyvane.desktop"
grep -q '^Exec=tallyvane %f$' "$desktop" || fail "the desktop entry does not pass the file"
grep -q '^MimeType=application/x-tallyvane-budget;application/x-tallyvane-mortgage-plan;application/x-tallyvane-savings-plan;$' "$desktop" \
    || fail "the desktop entry does not name the budget and plan types"
grep -q '^StartupWMClass=org.tallyvane.Tallyvane$' "$desktop" || fail "StartupWMClass differs from the desktop id"
# The file types read into the shared MIME database with their patterns.
if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime" 2>/dev/null || fail "the MIME file does not read"
    grep -q 'application/x-tallyvane-budget:\*\.bgt' "$prefix/share/mime/globs" \
        || fail "the MIME database has no *.bgt"
    grep -q 'application/x-tallyvane-mortgage-plan:\*\.mtg' "$prefix/share/mime/globs" \
        || fail "the MIME database has no *.mtg"
    grep -q 'application/x-tallyvane-savings-plan:\*\.svp' "$prefix/share/mime/globs" \
        || fail "the MIME database has no *.svp"
fi
if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$prefix/share/man/man1/tallyvane.1.gz" 2>&1 | grep -q 'tallyvane - plan a budget' \
        || fail "the manual page does not read"
fi
# Nothing may be written beside an installed program.
bash "$e2e" "$prefix/bin/tallyvane" "$build/e2e-installed-shots" config
[ ! -e "$prefix/bin/Personal.qmp" ] || fail "the installed copy wrote beside the program"

# The Debian package of this build, checked by lintian.
if command -v lintian >/dev/null && command -v cpack >/dev/null; then
    (cd "$build" && cpack -G DEB -B "$packages" >"$packages/cpack.log" 2>&1) \
        || { cat "$packages/cpack.log" >&2; fail "the package could not be built"; }
    deb=$(ls "$packages"/*.deb)
    lintian --tag-display-limit 0 "$deb" >"$packages/lintian.log" 2>&1 || true
    if grep -q '^E:' "$packages/lintian.log"; then
        cat "$packages/lintian.log" >&2
        fail "lintian reports errors"
    fi
    dpkg-deb -f "$deb" Recommends | grep -q xdg-utils || fail "the package does not recommend xdg-utils"
fi
echo "install: files in place, entry, MIME type, manual and metainfo valid, installed copy runs, package lintian-clean"
