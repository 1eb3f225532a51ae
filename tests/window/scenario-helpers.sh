# Shared by the drivers of the real-window scenarios (run-scenario.sh for the Standalone,
# run-host-scenario.sh for the LV2 plug-in in a host): sourced by a driver once it has set
# SCENARIO (the scenario file) and RENDER_TOOL. It makes the scratch folder WORK, a private HOME
# (with XDG_CONFIG_HOME inside it) and its own Xvfb display, fails, never skips, when a tool or the
# display is missing, and stops whatever is left when the driver ends.
#
# A driver
#   - calls require_tools with what it needs besides the display tools, then start_display;
#   - defines start_app (which sets APP_PID), locate_editor W H (which sets EDITOR_X, EDITOR_Y)
#     and close_window, and sets APP_NAME (the application, in failure messages) and
#     WINDOW_TIMEOUT (the tenths of a second its window may take to appear);
#   - registers other processes it starts with stop_at_exit PID (stopped in reverse order, after
#     the application and before the display);
#   - ends with run_scenario, which sources the scenario in WORK with `set -e`.
# A scenario fails by calling `fail MESSAGE` or by any failing command.
#
# Helpers for the scenarios:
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
#   differing_pixels A B [FUZZ [DIFFERENCE]]
#                              sets DIFFERING to the number of pixels in which two pictures differ,
#                              and fails the scenario when compare cannot compare them (see
#                              differing-pixels.sh)
#   editor_pixel X Y           the colour (RRGGBB) at X, Y of the editor in a new screenshot
#   pointer_to X Y             move the pointer to X, Y of the window
#   drag X0 Y0 X1 Y1           press at X0, Y0 of the window, move to X1, Y1 in small steps as a
#                              hand would, release
#   block_centre_x SLOT, block_centre_y, tile_centre_x ROW COLUMN, tile_centre_y ROW COLUMN
#                              where in the window the centres of the chain's blocks (slot 0 to 5)
#                              and of the picker's tiles (row: category, column: place in it) lie
#   wait_for_window            wait for the application's window; sets WINDOW (id), WINDOW_W, WINDOW_H
#   expect_clean_exit          the application ends by itself with exit status 0

# shellcheck source=../support/private-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/private-display.sh"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/torvelle-window.XXXXXX")"
APP_PID=""
STOP_AT_EXIT=()

fail() {
    echo "FAIL ($(basename "$SCENARIO")): $*" >&2
    exit 1
}

stop_at_exit() {
    STOP_AT_EXIT+=("$1")
}

# Ends a process: politely first, and for good when it hangs on its way out.
stop_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    [ -n "$APP_PID" ] && stop_process "$APP_PID"
    local i
    for (( i = ${#STOP_AT_EXIT[@]} - 1; i >= 0; i-- )); do
        stop_process "${STOP_AT_EXIT[$i]}"
    done
    stop_private_display
    wait 2>/dev/null || true
}
trap cleanup EXIT
# Stopped from outside (Ctrl-C, a test timeout), the driver still stops what it started.
trap 'exit 1' INT TERM

require_tools() {
    local tool
    for tool in Xvfb xdotool xwininfo import compare identify convert "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/common.sh installs it)"
    done
    [ -x "$RENDER_TOOL" ] || fail "no render tool at $RENDER_TOOL"
}

export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_CONFIG_HOME"

# shellcheck source=differing-pixels.sh
source "$(dirname "${BASH_SOURCE[0]}")/differing-pixels.sh"
start_display() {
    start_private_display "$WORK/xvfb.log" || fail "the X display could not be started: $(tail -n 3 "$WORK/xvfb.log" 2>/dev/null)"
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
    local expected="$1" x="$2" y="$3" width="$4" height="$5" fuzz="${6:-5%}"
    for _ in $(seq 20); do
        import -window "$WINDOW" "png:$WORK/window.png"
        # The renderer's anti-aliasing of curved edges depends on where in its target it draws,
        # so the window, which repaints regions, and the snapshot may differ by a few levels there.
        differing_pixels "${expected}[${width}x${height}+${x}+${y}]" \
            "$WORK/window.png[${width}x${height}+$(( EDITOR_X + x ))+$(( EDITOR_Y + y ))]" "$fuzz" "png:$WORK/difference.png"
        [ "$DIFFERING" -eq 0 ] && return 0
        sleep 0.25
    done
    fail "the editor's ${width}x${height} region at ${x},${y} differs from $(basename "$expected") in $DIFFERING pixels (see $WORK)"
}

editor_pixel() {
    import -window "$WINDOW" "png:$WORK/window.png"
    convert "$WORK/window.png[1x1+$(( EDITOR_X + $1 ))+$(( EDITOR_Y + $2 ))]" -format '%[hex:p{0,0}]' info:
}

# Positions in the editor (980 x 600): the chain starts at y = 260 with 163-pixel columns; picker
# tiles are 235 apart from x = 22, 28 apart from y = 78.
block_centre_x() { echo $(( EDITOR_X + 163 * $1 + 81 )); }
block_centre_y() { echo $(( EDITOR_Y + 260 + 81 )); }
tile_centre_x() { echo $(( EDITOR_X + 22 + 235 * $2 + 115 )); }
tile_centre_y() { echo $(( EDITOR_Y + 78 + 28 * $1 + 12 )); }

pointer_to() { xdotool mousemove --window "$WINDOW" "$1" "$2"; sleep 0.05; }

drag() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=20 i
    pointer_to "$x0" "$y0"
    xdotool mousedown 1
    sleep 0.1
    for i in $(seq 1 "$steps"); do
        pointer_to $(( x0 + (x1 - x0) * i / steps )) $(( y0 + (y1 - y0) * i / steps ))
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.1
}

wait_for_window() {
    WINDOW=""
    for _ in $(seq "$WINDOW_TIMEOUT"); do
        kill -0 "$APP_PID" 2>/dev/null || fail "$APP_NAME ended before showing a window: $(tail -n 5 "$WORK/app.log")"
        WINDOW="$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Torvelle$' 2>/dev/null | head -n 1 || true)"
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window appeared"
    WINDOW_W="$(xwininfo -id "$WINDOW" | awk '/^ *Width:/ { print $2 }')"
    WINDOW_H="$(xwininfo -id "$WINDOW" | awk '/^ *Height:/ { print $2 }')"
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

run_scenario() {
    cd "$WORK"
    # shellcheck source=/dev/null
    source "$SCENARIO"
    cd /
    rm -rf "$WORK"
    echo "ok: $(basename "$SCENARIO")"
}
