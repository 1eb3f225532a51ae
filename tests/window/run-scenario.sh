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
#   - sources the scenario with the helpers below and the variables
#     STANDALONE, RENDER_TOOL, WORK (a scratch folder) and DISPLAY;
#   - stops whatever is left (the application, the display) and reports the scenario's result;
#     the scratch folder stays behind when the scenario fails.
# A scenario fails by calling `fail MESSAGE` or by any failing command (it runs with set -e).
#
# Helpers:
#   start_app                  start the Standalone in the background (its output in $WORK/app.log)
#   wait_for_window            wait for its window; sets WINDOW (id), WINDOW_W, WINDOW_H
#   locate_editor W H          find where a W x H editor lies in the window (the window's frame
#                              is a border on every side, a title bar on top and the transport bar,
#                              TRANSPORT_BAR_H high, between the title bar and the editor); sets
#                              EDITOR_X, EDITOR_Y, FRAME_BORDER, TITLE_BAR_H, or fails if it cannot fit
#   headless_snapshot FILE [render tool options...]
#                              the editor's picture as torvelle-render --snapshot draws it
#   expect_editor_shows FILE [FUZZ]
#                              the editor's pixels in the window become those of FILE (within a
#                              few levels of anti-aliasing on curved edges: FUZZ, default 5%)
#                              (retried while the window paints; the last screenshot and a
#                              difference picture are kept in $WORK on failure)
#   expect_editor_region_shows FILE X Y W H [FUZZ]
#                              the same for the W x H region at X, Y of the editor only, for
#                              what a resting pointer shows, whose tooltip may cover the rest
#   editor_pixel X Y           the colour (RRGGBB) at X, Y of the editor in a new screenshot
#   close_window               click the window's close button, as a user does
#   expect_clean_exit          the application ends by itself with exit status 0
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 STANDALONE RENDER_TOOL SCENARIO.sh" >&2
    exit 2
fi

STANDALONE="$(realpath -- "$1")"
RENDER_TOOL="$(realpath -- "$2")"
SCENARIO="$(realpath -- "$3")"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/torvelle-window.XXXXXX")"
APP_PID=""
XVFB_PID=""

fail() {
    echo "FAIL ($(basename "$SCENARIO")): $*" >&2
    exit 1
}

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

for tool in Xvfb xdotool xwininfo import compare identify; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/common.sh installs it)"
done
[ -x "$STANDALONE" ] || fail "no Standalone application at $STANDALONE"
[ -x "$RENDER_TOOL" ] || fail "no render tool at $RENDER_TOOL"

export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME"
# The Standalone's own settings: with the input muted it would show a notice above the editor.
cat > "$XDG_CONFIG_HOME/Torvelle.settings" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
SETTINGS

# shellcheck source=../support/private-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/private-display.sh"
start_display() {
    start_private_display "$WORK/xvfb.log" || fail "the X display could not be started: $(tail -n 3 "$WORK/xvfb.log" 2>/dev/null)"
    XVFB_PID="$PRIVATE_DISPLAY_PID"
}
start_display

start_app() {
    "$STANDALONE" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
}

wait_for_window() {
    WINDOW=""
    for _ in $(seq 200); do
        kill -0 "$APP_PID" 2>/dev/null || fail "the application ended before showing a window: $(tail -n 5 "$WORK/app.log")"
        WINDOW="$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Torvelle$' 2>/dev/null | head -n 1 || true)"
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window appeared"
    WINDOW_W="$(xwininfo -id "$WINDOW" | awk '/^ *Width:/ { print $2 }')"
    WINDOW_H="$(xwininfo -id "$WINDOW" | awk '/^ *Height:/ { print $2 }')"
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

headless_snapshot() {
    local file="$1"
    shift
    "$RENDER_TOOL" --snapshot "$file" "$@" >/dev/null || fail "torvelle-render --snapshot $* failed"
}

expect_editor_shows() {
    local expected="$1"
    expect_editor_region_shows "$expected" 0 0 "$(identify -format '%w' "$expected")" "$(identify -format '%h' "$expected")" "${2:-5%}"
}

expect_editor_region_shows() {
    local expected="$1" x="$2" y="$3" width="$4" height="$5" fuzz="${6:-5%}" differing=""
    for _ in $(seq 20); do
        import -window "$WINDOW" "png:$WORK/window.png"
        # The renderer's anti-aliasing of curved edges depends on where in its target it draws,
        # so the window, which repaints regions, and the snapshot may differ by a few levels there.
        differing="$(compare -metric AE -fuzz "$fuzz" -alpha off "$expected[${width}x${height}+${x}+${y}]" \
                     "$WORK/window.png[${width}x${height}+$(( EDITOR_X + x ))+$(( EDITOR_Y + y ))]" \
                     "png:$WORK/difference.png" 2>&1 >/dev/null || true)"
        [ "$differing" = "0" ] && return 0
        sleep 0.25
    done
    fail "the editor's ${width}x${height} region at ${x},${y} differs from $(basename "$expected") in ${differing} pixels (see $WORK)"
}

editor_pixel() {
    import -window "$WINDOW" "png:$WORK/window.png"
    convert "$WORK/window.png[1x1+$(( EDITOR_X + $1 ))+$(( EDITOR_Y + $2 ))]" -format '%[hex:p{0,0}]' info:
}

close_window() {
    # The close button is the rightmost title-bar button: as wide as the bar less an eighth, a
    # quarter of that from the right edge.
    local button_w=$(( TITLE_BAR_H - TITLE_BAR_H / 8 ))
    local x=$(( WINDOW_W - FRAME_BORDER - button_w / 4 - button_w / 2 ))
    local y=$(( FRAME_BORDER + TITLE_BAR_H / 2 ))
    xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
}

expect_clean_exit() {
    for _ in $(seq 200); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the application did not end after its window was closed"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "the application ended with status $status: $(tail -n 5 "$WORK/app.log")"
}

cd "$WORK"
# shellcheck source=/dev/null
source "$SCENARIO"
cd /
rm -rf "$WORK"
echo "ok: $(basename "$SCENARIO")"
