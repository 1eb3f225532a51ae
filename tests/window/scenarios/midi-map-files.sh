# The gear menu's MIDI map items through the real file choosers: a map loaded from a file is the
# map saved again; saving over an existing file asks first and declining keeps the file; a file
# that is no map changes nothing.
cat > "$HOME/assigned.mpcc" <<'MAP'
<?xml version="1.0" encoding="UTF-8"?>
<Torvelle_MIDI_MAP><x_ctl_0 cc="74"/><y_ctl_3 cc="71"/></Torvelle_MIDI_MAP>
MAP
echo "no map at all" > "$HOME/garbage.mpcc"

start_app
wait_for_window
locate_editor 980 600

# Opens "LOAD MIDI MAP" (0) or "SAVE MIDI MAP" (1) of the gear menu's MIDI submenu.
open_midi_item() {
    xdotool mousemove --window "$WINDOW" $(( EDITOR_X + 672 )) $(( EDITOR_Y + 30 )) click 1
    sleep 0.5
    xdotool key Down Down Down Right
    sleep 0.3
    [ "$1" -eq 1 ] && xdotool key Down
    xdotool key Return
}

find_window() {
    local found=""
    for _ in $(seq 50); do
        found="$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "no window \"$1\" appeared"
}

# Types a file name into the chooser's name field (just above its buttons) and confirms.
choose_file() {
    local chooser height
    chooser="$(find_window "$1")"
    height="$(xwininfo -id "$chooser" | awk '/^ *Height:/ { print $2 }')"
    sleep 0.5 # the chooser takes clicks once it has laid itself out
    xdotool mousemove --window "$chooser" 300 $(( height - 62 )) click 1
    sleep 0.3
    xdotool key ctrl+a
    xdotool type "$2"
    xdotool key Return
}

wait_for_file() {
    for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.1; done
    fail "$(basename "$1") was not written"
}

open_midi_item 0
choose_file "Load MIDI Map" assigned.mpcc
sleep 0.5
open_midi_item 1
choose_file "Save MIDI Map" copy.mpcc
wait_for_file "$HOME/copy.mpcc"
grep -q '<x_ctl_0 cc="74"/>' "$HOME/copy.mpcc" && grep -q '<y_ctl_3 cc="71"/>' "$HOME/copy.mpcc" \
    || fail "the saved map is not the loaded one: $(cat "$HOME/copy.mpcc")"

# Saving over a file asks first; declining (Escape), then cancelling the chooser keeps it.
echo "kept by hand" > "$HOME/copy.mpcc"
open_midi_item 1
choose_file "Save MIDI Map" copy.mpcc
find_window "File already exists" >/dev/null
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5
[ "$(cat "$HOME/copy.mpcc")" = "kept by hand" ] || fail "declining the overwrite changed the file"

# A file that is no map leaves the map as it was.
open_midi_item 0
choose_file "Load MIDI Map" garbage.mpcc
sleep 0.5
open_midi_item 1
choose_file "Save MIDI Map" after-garbage.mpcc
wait_for_file "$HOME/after-garbage.mpcc"
grep -q '<x_ctl_0 cc="74"/>' "$HOME/after-garbage.mpcc" || fail "loading a file that is no map changed the map"

close_window
expect_clean_exit
