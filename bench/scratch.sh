# Sourced by the benchmark scripts: a scratch folder $out, removed on exit
# together with the Xvfb whose process id a script keeps in $xvfb, holding a
# private home, configuration and runtime folder, so that a run neither reads
# nor writes the user's own.
out=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$out"
}
trap cleanup EXIT
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
