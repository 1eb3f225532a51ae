#!/usr/bin/env bash
# The editor's own cost: starts the Standalone application on a private X display and reports the
# CPU time the whole process uses per second of wall time over a measuring window, read from
# /proc, in two cases, and for comparison the framework's own floor (see the end):
#   at rest   the factory preset "Dubbed1", the editor open, no audio running, nothing moving;
#   playing   six slots whose X sequencers run, the transport playing at 120 bpm and silence
#             going through a paced sound card (tests/support/paced-audio.sh), so that the steps,
#             the pads' glows and the scope change all the time.
# A benchmark, not a test: the figures depend on the machine and what else runs on it.
#
#   bench/editor-cpu.sh [STANDALONE] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
standalone="${1:-$root/build/Torvelle_artefacts/Release/Standalone/Torvelle}"
seconds="${2:-20}"
[ -x "$standalone" ] || { echo "no Standalone at $standalone (build it first)" >&2; exit 2; }

source "$root/tests/support/private-display.sh"
source "$root/tests/support/paced-audio.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/torvelle-editor-cpu.XXXXXX")"
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "${PRIVATE_DISPLAY_PID:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_private_display "$work/xvfb.log" || { echo "the X display could not be started" >&2; exit 1; }

# Starts the application in a fresh home of its own (prepared by the function given) and prints
# the share of a core it uses over the measuring window, once the start-up work is over.
measure() {
    local name="$1" prepare="$2"
    export HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/.config"
    presets="$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle"
    mkdir -p "$presets"
    "$prepare"

    "$standalone" >"$HOME/app.log" 2>&1 &
    app=$!
    [ "$name" = playing ] && drain_paced_audio "$app" "$HOME"
    for _ in $(seq 200); do
        xdotool search --onlyvisible --pid "$app" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 3 # the first paints and the start-up work are not what is measured

    local hertz before after
    hertz="$(getconf CLK_TCK)"
    before="$(awk '{ print $14 + $15 }' "/proc/$app/stat")"
    sleep "$seconds"
    after="$(awk '{ print $14 + $15 }' "/proc/$app/stat")"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
    awk -v t=$(( after - before )) -v hz="$hertz" -v s="$seconds" -v name="$name" \
        'BEGIN { printf "%-10s %6.2f %% of a core (%d s)\n", name, 100 * t / hz / s, s }'
}

at_rest() {
    cp "$root/presets/Dubbed1.tvlp" "$presets/"
}

# The user's default state is what a new instance starts with: six PAN AMPs (type 1), each
# with its X sequencer running.
playing() {
    use_paced_audio_device "$HOME" '<VALUE name="transport_playing" val="1"/>' '<VALUE name="transport_bpm" val="120"/>'
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<Torvelle_Saved_Data><Torvelle>'
        for slot in 0 1 2 3 4 5; do
            echo "<PARAM id=\"fx_type_ctl_$slot\" value=\"1\"/><PARAM id=\"x_seq_active_$slot\" value=\"1\"/>"
        done
        echo '</Torvelle><SequenceData'
        for slot in 0 1 2 3 4 5; do
            echo " seq_${slot}_0=\"[0.1, 0.9, 0.3, 0.7, 0.2, 0.8, 0.4, 0.6, 0.1, 0.9, 0.3, 0.7, 0.2, 0.8, 0.4, 0.6]\""
        done
        echo '/><Metadata Preset_Name="User_Default"/></Torvelle_Saved_Data>'
    } > "$presets/User_Default.tvlp"
}

measure rest at_rest
measure playing playing

# What the framework's own windows cost at rest on this machine, for comparison: the framework's
# project tool, an application of the same framework showing one window and doing nothing.
if command -v Projucer >/dev/null; then
    projucer_at_rest() { :; }
    standalone="$(command -v Projucer)" measure framework projucer_at_rest
fi
