# jalv shows the LV2 plug-in's editor in its window, pixel for pixel as the headless snapshot of a
# fresh state draws it; the PAN AMP tile dragged onto block 1 puts that effect into the first
# slot, which the editor shows and the plug-in's output lets hear (at X = Y = 0 it silences the
# tone that passed unchanged before); quitting jalv from its File menu ends it cleanly, and then
# the JACK server.
headless_snapshot "$WORK/fresh.png"
headless_snapshot "$WORK/dropped.png" --set fx_type_ctl_0=1

start_jack
start_app
wait_for_window
locate_editor 980 600
pointer_to 500 $(( EDITOR_Y / 2 ))
expect_editor_shows "$WORK/fresh.png"

# The tone's RMS level is 0.2 / sqrt(2), and six THRU slots pass it as it is.
start_tone
record_output 1 "$WORK/before.wav"
before="$(rms "$WORK/before.wav")"
awk -v level="$before" 'BEGIN { exit !(level > 0.13 && level < 0.15) }' \
    || fail "the fresh plug-in does not pass the tone: RMS $before (see $WORK)"

# PAN AMP is row 0, column 1 of the picker (type 1). The pointer then waits on jalv's menu bar,
# where no tooltip comes up over the editor. The scope below the chain shows the tone, so only the
# part above it is compared.
# The pointer moves on a little within the block after the release, as a hand does: once, on a
# loaded machine, the editor held the drag image over the block for half a minute after a release
# that no pointer event in its window followed.
drag "$(tile_centre_x 0 1)" "$(tile_centre_y 0 1)" "$(block_centre_x 0)" "$(block_centre_y)"
pointer_to $(( $(block_centre_x 0) + 3 )) "$(block_centre_y)"
pointer_to 500 $(( EDITOR_Y / 2 ))
expect_editor_region_shows "$WORK/dropped.png" 0 0 980 528

# The gain glides to 0 within a few tenths of a second.
sleep 0.5
record_output 1 "$WORK/after.wav"
after="$(rms "$WORK/after.wav")"
awk -v level="$after" 'BEGIN { exit !(level < 0.001) }' \
    || fail "the output still carries the tone after the drop: RMS $after (see $WORK)"

close_window
expect_clean_host_exit
stop_jack
