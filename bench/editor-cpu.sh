#!/usr/bin/env bash
# The editor's own cost: starts the Standalone application on a private X display with the factory
# preset "Dubbed1", the editor open and no audio running, and reports the CPU time the whole process
# uses per second of wall time over a measuring window, read from /proc. A benchmark, not a test.
#
#   bench/editor-cpu.sh [STANDALONE] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
standalone="${1:-$root/build/Torvelle_artefacts/Release/Standalone/Torvelle}"
seconds="${2:-20}"
[ -x "$standalone" ] || { echo "no Standalone at $standalone (build it first)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/torvelle-editor-cpu.XXXXXX")"
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "${PRIVATE_DISPLAY_PID:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle"
cp "$root/presets/Dubbed1.tvlp" "$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle/"

source "$root/tests/support/private-display.sh"
start_private_display "$work/xvfb.log" || { echo "the X display could not be started" >&2; exit 1; }

"$standalone" >"$work/app.log" 2>&1 &
app=$!
for _ in $(seq 200); do
    xdotool search --onlyvisible --pid "$app" --name '^Torvelle$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 3 # the first paints and the start-up work are not the editor at rest

ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
hertz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep "$seconds"
after="$(ticks)"
awk -v t=$(( after - before )) -v hz="$hertz" -v s="$seconds" \
    'BEGIN { printf "editor at rest (Dubbed1, no audio, %d s): %.2f %% of a core\n", s, 100 * t / hz / s }'
