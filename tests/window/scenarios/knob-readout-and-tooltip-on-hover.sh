# A real pointer resting on the OUT knob shows the knob's value in a bubble above it, pixel for
# pixel as the render tool draws the knob held; after the usual delay the knob's tooltip appears
# below the pointer and leaves the bubble in sight; both go when the pointer leaves the knob.
headless_snapshot "$WORK/held.png" --press 846,543
headless_snapshot "$WORK/plain.png"
start_app
wait_for_window
locate_editor 980 600

at() { xdotool mousemove --window "$WINDOW" $(( EDITOR_X + $1 )) $(( EDITOR_Y + $2 )); sleep 0.1; }

# The OUT knob is 40 x 40 at (826, 523); its bubble's body lies from (812, 493) to (880, 513) and
# its arrow reaches down to the knob.
at 700 560
at 846 543
expect_editor_region_shows "$WORK/held.png" 800 480 92 43

# The tooltip comes after a pause, below and left of the pointer (the knob is near the window's
# right edge): its light ground just inside its top right corner, 6 pixels under the pointer.
tooltip=""
for _ in $(seq 20); do
    tooltip="$(editor_pixel 831 552)"
    [ "$tooltip" = "BDBDBD" ] && break
    sleep 0.25
done
[ "$tooltip" = "BDBDBD" ] || fail "no tooltip appeared below the pointer (the pixel there is $tooltip)"
expect_editor_region_shows "$WORK/held.png" 800 480 92 43

# Away from the knob, over the scope, which has no tooltip: the editor is as before.
at 490 550
expect_editor_shows "$WORK/plain.png"

close_window
expect_clean_exit
