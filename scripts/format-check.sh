#!/usr/bin/env bash
# Fails when a C++ source of the project does not pass .clang-format.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi
# One clang-format process for all sources (one per source spent most of the
# check starting clang-format); it names each file at each of its faults.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
clang-format --dry-run -Werror "${files[@]}" >/dev/null 2>"$log" || status=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$log" | sort -u)
if ((status != 0 && ${#bad[@]} == 0)); then
    cat "$log" >&2
    echo "format: clang-format failed" >&2
    exit 1
fi
if ((${#bad[@]})); then
    echo "Not formatted (scripts/format-check.sh --fix formats them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} sources pass .clang-format"
