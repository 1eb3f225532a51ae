# The JACK transport plays the LV2 plug-in's sequencer in jalv, which tells the plug-in the position
# only when the transport starts, stops or jumps, so the plug-in carries it forward by itself in
# between. A preset with PAN AMP in the first slot, its Y sequenced as 1, 0, 1, 0, ... in eighth
# notes, passes a steady tone through at full level or mutes it step by step: the recorded output
# holds while the transport stands, alternates with the steps of 150 bpm (the timebase master's
# tempo, not the plug-in's 120 bpm fallback) while it rolls, and holds again when it stops.
presets="$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle"
mkdir -p "$presets"
cat > "$presets/Stepping.tvlp" <<'PRESET'
<?xml version="1.0" encoding="UTF-8"?>
<Torvelle_Saved_Data><Torvelle>
<PARAM id="fx_type_ctl_0" value="1"/><PARAM id="x_ctl_0" value="0.5"/>
<PARAM id="y_seq_active_0" value="1"/><PARAM id="y_seq_divisions_0" value="8"/>
</Torvelle>
<SequenceData seq_0_1="[1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0]"/>
<Metadata Preset_Name="Stepping"/></Torvelle_Saved_Data>
PRESET
headless_snapshot "$WORK/stepping.png" --preset "$presets/Stepping.tvlp"

start_jack
start_app
wait_for_window
locate_editor 980 600

# "Stepping" is the first preset after INIT: the header's right arrow loads it.
xdotool mousemove --window "$WINDOW" $(( EDITOR_X + 638 )) $(( EDITOR_Y + 30 )) click 1
xdotool mousemove --window "$WINDOW" $(( EDITOR_X + 270 )) $(( EDITOR_Y + 30 ))
expect_editor_region_shows "$WORK/stepping.png" 0 0 980 90

start_tone
start_timebase 150

# At 48 kHz and 150 bpm an eighth note lasts 9600 frames: 16 windows of 600 frames, each three
# whole periods of the 240 Hz left channel. At Y = 1 the left channel plays at 1.5 times the
# tone's RMS level of 0.141, at Y = 0 it is silent; 0.1 tells the two apart.
window=600
step_windows=16
# The levels of a recording as a string of L (loud) and q (quiet), one letter a window.
loudness() {
    step_levels "$1" "$window" | awk '{ printf "%s", ($1 > 0.1 ? "L" : "q") } END { print "" }'
}

expect_output_holds() {
    local recording="$WORK/$1.wav" letters
    record_output 2 "$recording"
    letters="$(loudness "$recording")"
    [[ "$letters" =~ ^(L+|q+)$ ]] || fail "the output changes while the transport is $1: $letters (see $WORK)"
}

# The first step (Y = 1) holds while the transport stands.
expect_output_holds stopped
[[ "$(loudness "$WORK/stopped.wav")" =~ ^L+$ ]] || fail "the first step does not pass the tone (see $WORK)"

# Rolling, each quiet step turns loud two steps after the one before: the starts of the loud runs
# lie 2 * 16 windows apart, give or take one window for where the gliding gain crosses the line.
transport play
record_output 4 "$WORK/rolling.wav"
letters="$(loudness "$WORK/rolling.wav")"
starts="$(awk -v letters="$letters" 'BEGIN {
    for (i = 2; i <= length(letters); ++i)
        if (substr(letters, i - 1, 2) == "qL") printf "%d ", i }')"
read -r -a rises <<<"$starts"
[ "${#rises[@]}" -ge 5 ] || fail "the output did not change step by step while rolling: $letters (see $WORK)"
for (( i = 1; i < ${#rises[@]}; i++ )); do
    apart=$(( rises[i] - rises[i - 1] ))
    [ "$apart" -ge $(( 2 * step_windows - 1 )) ] && [ "$apart" -le $(( 2 * step_windows + 1 )) ] \
        || fail "two steps lasted $apart windows of $window frames, not $(( 2 * step_windows )): $letters (see $WORK)"
done

transport stop
sleep 1
expect_output_holds "stopped again"

close_window
expect_clean_host_exit
stop_jack
