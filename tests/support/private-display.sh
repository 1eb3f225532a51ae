# The one way the tests and scripts start and stop an X display: Xvfb on a free display of its
# own, away from :0 (the framework opens ":0" when DISPLAY is unset, so other headless test
# programs running meanwhile would connect to a display there and die with it).
#
#   start_private_display LOG    sets DISPLAY and PRIVATE_DISPLAY_PID; returns 1 when no display
#                                could be started (the server's messages are in LOG)
#   stop_private_display         stops the display started, if any
start_private_display() {
    local log="$1" number
    for _ in $(seq 20); do
        number=$(( 100 + RANDOM % 900 ))
        [ -e "/tmp/.X${number}-lock" ] && continue
        Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp >"$log" 2>&1 &
        PRIVATE_DISPLAY_PID=$!
        for _ in $(seq 100); do
            if xwininfo -root -display ":$number" >/dev/null 2>&1 && kill -0 "$PRIVATE_DISPLAY_PID" 2>/dev/null; then
                export DISPLAY=":$number"
                return 0
            fi
            kill -0 "$PRIVATE_DISPLAY_PID" 2>/dev/null || break
            sleep 0.1
        done
        stop_private_display
    done
    return 1
}

stop_private_display() {
    [ -n "${PRIVATE_DISPLAY_PID:-}" ] || return 0
    kill "$PRIVATE_DISPLAY_PID" 2>/dev/null || true
    wait "$PRIVATE_DISPLAY_PID" 2>/dev/null || true
    PRIVATE_DISPLAY_PID=""
}
