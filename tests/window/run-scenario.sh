#!/usr/bin/env bash
# Runs one real-window scenario against the built Standalone application.
#
#   run-scenario.sh STANDALONE RENDER_TOOL SCENARIO.sh
#
# Structure: every file in tests/window/scenarios/ is one scenario and becomes its own CTest
# ("window.<file name>", see CMakeLists.txt beside this file); add a scenario by adding a file,
# nothing here needs to change. For each scenario this driver
#   - makes a private HOME (with XDG_CONFIG_HOME inside it), so nothing of the real user's
#     presets or settings is read or written, and the Standalone starts with its input unmuted so
#     it shows no "audio input is muted" bar above the editor;
#   - starts its own Xvfb on a free display from :100 up (24-bit colour, no window manager), and
#     fails, never skips, when that display cannot be started;
#   - sources the scenario with the helpers below and those of scenario-helpers.sh, and the
#     variables STANDALONE, RENDER_TOOL, WORK (a scratch folder) and DISPLAY;
#   - stops whatever is left (the application, the display) and reports the scenario's result;
#     the scratch folder stays behind when the scenario fails.
# A scenario fails by calling `fail MESSAGE` or by any failing command (it runs with set -e).
#
# Helpers besides those of scenario-helpers.sh:
#   start_app                  start the Standalone in the background (its output in $WORK/app.log)
#   locate_editor W H          find where a W x H editor lies in the window (the window's frame
#                              is a border on every side, a title bar on top and the transport bar,
#                              TRANSPORT_BAR_H high, between the title bar and the editor); sets
#                              EDITOR_X, EDITOR_Y, FRAME_BORDER, TITLE_BAR_H, or fails if it cannot fit
#   close_window               click the window's close button, as a user does
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 STANDALONE RENDER_TOOL SCENARIO.sh" >&2
    exit 2
fi

STANDALONE="$(realpath -- "$1")"
RENDER_TOOL="$(realpath -- "$2")"
SCENARIO="$(realpath -- "$3")"

# shellcheck source=scenario-helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/scenario-helpers.sh"

require_tools
[ -x "$STANDALONE" ] || fail "no Standalone application at $STANDALONE"

# The Standalone's own settings: with the input muted it would show a notice above the editor.
cat > "$XDG_CONFIG_HOME/Torvelle.settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
SETTINGS

start_display

APP_NAME="the application"
WINDOW_TIMEOUT=200
start_app() {
    "$STANDALONE" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

# The Standalone's transport bar (standalone/TransportBar.h) lies between the title bar and the editor.
TRANSPORT_BAR_H=32

locate_editor() {
    local width="$1" height="$2"
    FRAME_BORDER=$(( (WINDOW_W - width) / 2 ))
    TITLE_BAR_H=$(( WINDOW_H - height - 2 * FRAME_BORDER - TRANSPORT_BAR_H ))
    if [ $(( WINDOW_W - width )) -lt 0 ] || [ $(( (WINDOW_W - width) % 2 )) -ne 0 ] || [ "$FRAME_BORDER" -gt 8 ] \
        || [ "$TITLE_BAR_H" -lt 0 ] || [ "$TITLE_BAR_H" -gt 40 ]; then
        fail "a ${WINDOW_W}x${WINDOW_H} window does not hold a ${width}x${height} editor in a frame"
    fi
    EDITOR_X="$FRAME_BORDER"
    EDITOR_Y=$(( FRAME_BORDER + TITLE_BAR_H + TRANSPORT_BAR_H ))
}

close_window() {
    # The close button is the rightmost title-bar button: as wide as the bar less an eighth, a
    # quarter of that from the right edge.
    local button_w=$(( TITLE_BAR_H - TITLE_BAR_H / 8 ))
    local x=$(( WINDOW_W - FRAME_BORDER - button_w / 4 - button_w / 2 ))
    local y=$(( FRAME_BORDER + TITLE_BAR_H / 2 ))
    xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
}

run_scenario
