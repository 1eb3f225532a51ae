# The transport bar under a real pointer: with audio running and the transport stopped, the X step
# editor's playing step holds; PLAY sets it moving from step to step and STOP holds it again, also
# for the new processor that "Reset to default state" of the Options menu makes; the play state and
# tempo are kept in the Standalone's settings, so a transport left playing plays at the next start.
presets="$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle"
mkdir -p "$presets"
cat > "$presets/Running.tvlp" <<'PRESET'
<?xml version="1.0" encoding="UTF-8"?>
<Torvelle_Saved_Data><Torvelle>
<PARAM id="fx_type_ctl_0" value="1"/><PARAM id="x_seq_active_0" value="1"/>
</Torvelle>
<SequenceData seq_0_0="[0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5]"/>
<Metadata Preset_Name="Running"/></Torvelle_Saved_Data>
PRESET

# A sound card of silence, drained at its real pace (see tests/support/paced-audio.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../../support/paced-audio.sh"
use_paced_audio_device "$WORK"

start_app_with_audio() {
    start_app
    drain_paced_audio "$APP_PID" "$WORK"
    wait_for_window
    locate_editor 980 600
}

# Each line of paced.log is a tenth of a second of audio the device has played.
played_tenths() {
    if [ -f "$WORK/paced.log" ]; then wc -l <"$WORK/paced.log"; else echo 0; fi
}

# The device plays TENTHS more tenths of a second of audio, which the application's audio thread
# writes into its pipe: a stalled audio thread leaves at most the pipe's 64 KiB (two tenths) to drain.
expect_audio_plays() {
    local from
    from="$(played_tenths)"
    for _ in $(seq 100); do
        [ $(( $(played_tenths) - from )) -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the paced device played $(( $(played_tenths) - from )) of $1 tenths of a second of audio: $(tail -n 5 "$WORK/app.log")"
}

at() { xdotool mousemove --window "$WINDOW" "$1" "$2"; sleep 0.1; }
click_editor() {
    at $(( EDITOR_X + $1 )) $(( EDITOR_Y + $2 ))
    xdotool click 1
    # Away from every control, so that no hover state shows in the comparisons.
    at $(( EDITOR_X + 270 )) $(( EDITOR_Y + 30 ))
}
# The bar's buttons: PLAY / STOP is the first, 64 pixels wide from 4 pixels in.
click_play_button() {
    at $(( FRAME_BORDER + 4 + 32 )) $(( FRAME_BORDER + TITLE_BAR_H + TRANSPORT_BAR_H / 2 ))
    xdotool click 1
    at $(( EDITOR_X + 270 )) $(( EDITOR_Y + 30 ))
}

shoot() { import -window "$WINDOW" "png:$WORK/$1.png"; }
# Sets DIFFERING to the pixels that differ between two shots in the first slot's step bars, x = 10
# to 152 and y = 264 to 341 in the editor.
steps_differing() {
    local area="143x80+$(( EDITOR_X + 10 ))+$(( EDITOR_Y + 262 ))"
    differing_pixels "$WORK/$1.png[$area]" "$WORK/$2.png[$area]" 5%
}

# The same picture while the device plays eight tenths of a second of audio, of which at least six
# are played meanwhile: more than four steps' length at 120 bpm (an eighth of a second each), so
# that the steps hold because the transport stands, not because no audio ran.
expect_steps_hold() {
    shoot "$1-before"
    expect_audio_plays 8
    shoot "$1-after"
    steps_differing "$1-before" "$1-after"
    [ "$DIFFERING" -eq 0 ] || fail "the playing step moved while $1 (see $WORK)"
}

# The picture changes from the one given, and changes again from there: the step moves on.
expect_steps_move_from() {
    local from="$1" changes=0 previous="$1" shot
    for i in $(seq 40); do
        shot="moving-$i"
        shoot "$shot"
        steps_differing "$previous" "$shot"
        if [ "$DIFFERING" -gt 0 ]; then
            changes=$(( changes + 1 ))
            previous="$shot"
            [ "$changes" -ge 2 ] && return 0
        fi
        sleep 0.1
    done
    fail "the playing step did not move on from $from ($changes changes, see $WORK)"
}

# "Running" is the first preset after INIT; then the first slot shows its X steps.
show_running_steps() {
    click_editor 638 30
    sleep 0.3
    click_editor 81 440
}

start_app_with_audio
show_running_steps
expect_audio_plays 5

expect_steps_hold stopped
click_play_button
expect_steps_move_from stopped-after
click_play_button
sleep 0.3
expect_steps_hold stopped-again

# The Options menu's last item (Up, before any item is chosen, goes to it) makes a new processor;
# the framework's player would run its sequencers on its own count of samples if the transport
# were not its play head too.
xdotool mousemove --window "$WINDOW" $(( FRAME_BORDER + 30 )) $(( FRAME_BORDER + TITLE_BAR_H / 2 )) click 1
sleep 0.5
xdotool key Up Return
sleep 0.5
show_running_steps
expect_steps_hold reset
click_play_button
expect_steps_move_from reset-after

# Left playing, the transport plays again at the next start, and the steps move without a click.
close_window
expect_clean_exit
grep -q 'name="transport_playing" val="1"' "$XDG_CONFIG_HOME/Torvelle.settings" \
    || fail "the settings do not keep the play state: $(cat "$XDG_CONFIG_HOME/Torvelle.settings")"
grep -q 'name="transport_bpm" val="120' "$XDG_CONFIG_HOME/Torvelle.settings" || fail "the settings do not keep the tempo"

start_app_with_audio
expect_audio_plays 5
shoot restarted
expect_steps_move_from restarted

close_window
expect_clean_exit
