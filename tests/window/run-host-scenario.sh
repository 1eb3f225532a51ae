#!/usr/bin/env bash
# Runs one real-window scenario against the built LV2 plug-in in a real host: jalv.gtk3 on a JACK
# server of the scenario's own.
#
#   run-host-scenario.sh LV2_BUNDLE PLUGIN_URI RENDER_TOOL SCENARIO.sh
#
# Structure: every file in tests/window/host-scenarios/ is one scenario and becomes its own CTest
# ("window.<file name>", see CMakeLists.txt beside this file). Besides what scenario-helpers.sh
# does (private HOME and display, helpers, clean-up), this driver
#   - shows jalv the build's bundle only (LV2_PATH is a folder holding a link to LV2_BUNDLE);
#   - offers a JACK server on the dummy driver (48 kHz, 256-frame periods, synchronous, so that a
#     loaded machine slows the graph down instead of breaking it) under a private server name,
#     with JACK_NO_START_SERVER set, so that neither parallel tests nor a user's JACK are reached;
#   - fails, never skips, when jalv, JACK's tools or sox are missing.
# The scenario gets the variables LV2_BUNDLE, PLUGIN_URI, RENDER_TOOL, WORK and DISPLAY, and
# runs with set -e.
#
# Helpers besides those of scenario-helpers.sh:
#   start_jack                 start the JACK server (its output in $WORK/jackd.log)
#   stop_jack                  stop the JACK clients started here, then the server, which must
#                              end with status 0
#   start_app                  start jalv.gtk3 with the plug-in as the JACK client "Torvelle"
#                              (its output in $WORK/app.log)
#   locate_editor W H          wait for the plug-in's W x H editor window inside jalv's window
#                              and find where it lies; sets EDITOR_X, EDITOR_Y (the height of
#                              jalv's menu bar above it)
#   close_window               quit with jalv's File menu, as a user does (the display has no
#                              window manager, so the window has no close button)
#   expect_clean_host_exit     jalv ends with status 0 and its output shows no crash
#   start_tone                 play JACK's example sine client (240 Hz left, 720 Hz right, peak
#                              0.2) into the plug-in's inputs
#   record_output SECONDS FILE record the plug-in's outputs into a WAV file
#   rms FILE                   the RMS level of a recording
#   step_levels FILE WINDOW    the RMS level of each WINDOW frames of a recording's left channel,
#                              one a line
#   start_timebase BPM         start jack_transport as the timebase master at BPM, 4/4, stopped
#   transport COMMAND          give jack_transport a command (play, stop, ...)
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 LV2_BUNDLE PLUGIN_URI RENDER_TOOL SCENARIO.sh" >&2
    exit 2
fi

LV2_BUNDLE="$(realpath -- "$1")"
PLUGIN_URI="$2"
RENDER_TOOL="$(realpath -- "$3")"
SCENARIO="$(realpath -- "$4")"

# shellcheck source=scenario-helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/scenario-helpers.sh"

require_tools jalv.gtk3 jackd jack_wait jack_connect jack_lsp jack_transport jack_rec jack_simple_client sox mkfifo
[ -f "$LV2_BUNDLE/manifest.ttl" ] || fail "no LV2 bundle at $LV2_BUNDLE"

mkdir "$WORK/lv2"
ln -s "$LV2_BUNDLE" "$WORK/lv2/$(basename "$LV2_BUNDLE")"
export LV2_PATH="$WORK/lv2"

export JACK_DEFAULT_SERVER="torvelle-test-$$-$RANDOM"
export JACK_NO_START_SERVER=1
JACK_PID=""

start_display

start_jack() {
    jackd --name "$JACK_DEFAULT_SERVER" --no-realtime --sync --timeout 10000 \
        -d dummy --rate 48000 --period 256 --wait 5333 >"$WORK/jackd.log" 2>&1 &
    JACK_PID=$!
    stop_at_exit "$JACK_PID"
    jack_wait --wait --timeout 60 >/dev/null 2>&1 || fail "the JACK server did not start: $(tail -n 5 "$WORK/jackd.log")"
}

# JACK clients of the scenario, which end before the server does.
JACK_CLIENTS=()
start_jack_client() {
    # A background command reads /dev/null unless its input is named: it reads what the call was given.
    "$@" <&0 &
    JACK_CLIENTS+=($!)
    stop_at_exit $!
}

stop_jack() {
    local client status=0
    for client in "${JACK_CLIENTS[@]}"; do
        stop_process "$client"
    done
    JACK_CLIENTS=()
    kill "$JACK_PID"
    for _ in $(seq 100); do
        kill -0 "$JACK_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$JACK_PID" 2>/dev/null && fail "the JACK server did not end: $(tail -n 5 "$WORK/jackd.log")"
    wait "$JACK_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the JACK server ended with status $status: $(tail -n 5 "$WORK/jackd.log")"
}

APP_NAME="jalv"
WINDOW_TIMEOUT=600
start_app() {
    jalv.gtk3 --exact-jack-name --jack-name Torvelle "$PLUGIN_URI" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# jalv embeds the editor's own X window below its menu bar: the window of that size in the tree
# under jalv's window is the editor, and its absolute position less the window's is its place.
locate_editor() {
    local width="$1" height="$2" window_x window_y found=""
    window_x="$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X:/ { print $4 }')"
    window_y="$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left Y:/ { print $4 }')"
    for _ in $(seq 300); do
        # Tree lines end in "WxH+X+Y  +ABSX+ABSY".
        found="$(xwininfo -tree -id "$WINDOW" | awk -v size="${width}x${height}" \
                 'NF >= 2 && $(NF - 1) ~ "^" size "[+-]" { split($NF, at, "+"); print at[2], at[3]; exit }')"
        [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || fail "no ${width}x${height} editor window inside jalv's ${WINDOW_W}x${WINDOW_H} window"
    EDITOR_X=$(( ${found% *} - window_x ))
    EDITOR_Y=$(( ${found#* } - window_y ))
}

# Counts the process's visible windows, to see its menu open.
visible_windows() {
    xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l
}

close_window() {
    local before
    before="$(visible_windows)"
    # The "File" menu is the menu bar's first, above the editor's left end.
    xdotool mousemove --window "$WINDOW" 20 $(( EDITOR_Y / 2 )) click 1
    for _ in $(seq 100); do
        [ "$(visible_windows)" -gt "$before" ] && break
        sleep 0.1
    done
    [ "$(visible_windows)" -gt "$before" ] || fail "jalv's File menu did not open"
    # Up, before any item is chosen, goes to the last item: Quit.
    xdotool key Up Return
}

expect_clean_host_exit() {
    expect_clean_exit
    if grep -E -i -n 'segmentation|aborted|terminate called|core dumped|assert|error' "$WORK/app.log"; then
        fail "jalv's output shows an error (see $WORK/app.log)"
    fi
}

start_tone() {
    start_jack_client jack_simple_client tone >"$WORK/tone.log" 2>&1
    for _ in $(seq 300); do
        jack_lsp 2>/dev/null | grep -qx 'tone:output2' && break
        sleep 0.1
    done
    jack_connect tone:output1 Torvelle:audio_in_1 || fail "the tone could not be connected: $(tail -n 3 "$WORK/tone.log")"
    jack_connect tone:output2 Torvelle:audio_in_2 || fail "the tone could not be connected: $(tail -n 3 "$WORK/tone.log")"
}

record_output() {
    jack_rec -f "$2" -d "$1" Torvelle:audio_out_1 Torvelle:audio_out_2 >"$WORK/record.log" 2>&1 \
        || fail "the plug-in's output could not be recorded: $(tail -n 3 "$WORK/record.log")"
}

rms() {
    sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude:/ { print $3 }'
}

step_levels() {
    sox "$1" -t dat - remix 1 | awk -v window="$2" '
        /^;/ { next }
        { sum += $2 * $2; if (++n == window) { printf "%.4f\n", sqrt(sum / n); sum = 0; n = 0 } }'
}

start_timebase() {
    mkfifo "$WORK/transport.fifo"
    # Held open until the scenario ends, so that jack_transport waits for commands instead of
    # reading the end of its input (opened for reading and writing, the open does not wait).
    exec 7<>"$WORK/transport.fifo"
    start_jack_client jack_transport <"$WORK/transport.fifo" >"$WORK/transport.log" 2>&1
    transport tempo "$1"
    transport master
}

transport() {
    echo "$*" >&7
}

run_scenario
