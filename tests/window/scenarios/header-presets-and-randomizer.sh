# The header's arrows load the neighbouring presets, wrapping around at the ends, and the editor
# then shows what the headless snapshot of that preset shows; the disk button saves under a safe
# name and asks before replacing a preset; the menu behind the name loads the preset chosen;
# "ALL" of the randomizer changes the effect chain, and the gear menu's reset undoes it all.
presets="$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle"
mkdir -p "$presets"
write_preset() {
    local name="$1" type0="$2" type3="$3" x0="$4"
    cat > "$presets/$name.tvlp" <<PRESET
<?xml version="1.0" encoding="UTF-8"?>
<Torvelle_Saved_Data><Torvelle>
<PARAM id="fx_type_ctl_0" value="$type0"/><PARAM id="fx_type_ctl_3" value="$type3"/>
<PARAM id="x_ctl_0" value="$x0"/><PARAM id="y_ctl_0" value="0.7"/><PARAM id="Dry_Wet" value="60"/>
</Torvelle><Metadata Preset_Name="$name"/></Torvelle_Saved_Data>
PRESET
}
write_preset Alpha 5 12 0.2
write_preset Beta 9 2 0.5
write_preset Gamma 17 21 0.9

for name in Alpha Beta Gamma; do
    headless_snapshot "$WORK/$name.png" --preset "$presets/$name.tvlp"
done

start_app
wait_for_window
locate_editor 980 600

# Some seconds after start the live window draws the edges of two small sequencer dots of slot 1
# a few levels off the headless picture; a different preset differs far more (names, colours,
# pad handles), so the comparisons here tolerate shading differences below 4 % per pixel.
expect_editor_looks_like() {
    expect_editor_shows "$1" 4%
}

# Points of the editor (980 x 600 at scale 1) in window coordinates.
click_editor() {
    xdotool mousemove --window "$WINDOW" $(( EDITOR_X + $1 )) $(( EDITOR_Y + $2 )) click 1
    # Away from every control, so that no hover state shows in the comparison.
    xdotool mousemove --window "$WINDOW" $(( EDITOR_X + 270 )) $(( EDITOR_Y + 30 ))
}
previous_arrow=(342 30)
next_arrow=(638 30)
all_button=(193 561)

# A fresh instance is at "INIT", which is no file: next goes to the first preset.
click_editor "${next_arrow[@]}"
expect_editor_looks_like "$WORK/Alpha.png"
click_editor "${next_arrow[@]}"
expect_editor_looks_like "$WORK/Beta.png"
click_editor "${previous_arrow[@]}"
expect_editor_looks_like "$WORK/Alpha.png"
click_editor "${previous_arrow[@]}"
expect_editor_looks_like "$WORK/Gamma.png"
click_editor "${next_arrow[@]}"
expect_editor_looks_like "$WORK/Alpha.png"

# Waits for a dialog of that title other than the one given (if any); sets DIALOG to its window.
wait_for_dialog() {
    for _ in $(seq 50); do
        DIALOG="$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n 1 || true)"
        [ -n "$DIALOG" ] && return 0
        sleep 0.1
    done
    fail "no dialog \"$1\" appeared"
}
disk_button=(700 30)
preset_name=(490 30)

# Saving: a name of which nothing is left is asked for again; the next one is made safe as a
# file name and becomes the preset shown.
click_editor "${disk_button[@]}"
wait_for_dialog "SAVE PRESET"
xdotool type " .. "
xdotool key Return
wait_for_dialog "SAVE PRESET" "$DIALOG"
xdotool type "Night/Drive"
xdotool key Return
for _ in $(seq 50); do [ -f "$presets/Night_Drive.tvlp" ] && break; sleep 0.1; done
[ -f "$presets/Night_Drive.tvlp" ] || fail "the preset was not saved as Night_Drive.tvlp"
[ "$(find "$HOME" -name '*Drive*' | wc -l)" -eq 1 ] || fail "the save wrote elsewhere: $(find "$HOME" -name '*Drive*')"
headless_snapshot "$WORK/Night_Drive.png" --preset "$presets/Night_Drive.tvlp"
expect_editor_looks_like "$WORK/Night_Drive.png"

# Saving under an existing name asks first; declining keeps the old file as it was.
cp "$presets/Alpha.tvlp" "$WORK/Alpha.before"
click_editor "${disk_button[@]}"
wait_for_dialog "SAVE PRESET"
xdotool type "Alpha"
xdotool key Return
wait_for_dialog "REPLACE PRESET"
xdotool key Escape
sleep 0.5
cmp -s "$presets/Alpha.tvlp" "$WORK/Alpha.before" || fail "declining the replacement changed Alpha.tvlp"
expect_editor_looks_like "$WORK/Night_Drive.png"

# The menu behind the name lists the presets, the saved one among them: the second item is Beta.
click_editor "${preset_name[@]}"
sleep 0.5
xdotool key Down Down Return
expect_editor_looks_like "$WORK/Beta.png"

# ALL draws new types, positions and sequences: the chain's part of the editor changes.
chain_area="980x238+$(( EDITOR_X ))+$(( EDITOR_Y + 260 ))"
import -window "$WINDOW" "png:$WORK/before-all.png"
click_editor "${all_button[@]}"
for _ in $(seq 20); do
    import -window "$WINDOW" "png:$WORK/after-all.png"
    differing_pixels "$WORK/before-all.png[$chain_area]" "$WORK/after-all.png[$chain_area]"
    [ "$DIFFERING" -gt 0 ] && break
    sleep 0.25
done
[ "$DIFFERING" -gt 0 ] || fail "the chain looks the same after ALL"

# The gear menu's first item resets everything to the defaults and keeps the preset's name, which
# is then marked: the state no longer is what "Beta" holds. The picture to expect is Beta with each
# of its values set back to the default.
headless_snapshot "$WORK/defaults.png" --preset "$presets/Beta.tvlp" \
    --set fx_type_ctl_0=0 --set fx_type_ctl_3=0 --set x_ctl_0=0 --set y_ctl_0=0 --set Dry_Wet=100
click_editor 672 30
sleep 0.5
xdotool key Down Return
expect_editor_looks_like "$WORK/defaults.png"

close_window
expect_clean_exit
