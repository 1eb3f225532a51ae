# The pad from a real keyboard: a click on slot 2's pad gives it the keyboard focus (and moves the
# handle there), then the arrow keys move it by 1 % each and Shift+Right by 0.1 %; the window
# must show the headless snapshot of the position expected. A click draws no focus ring, so the
# pictures match pixel for pixel. Ctrl+Z then takes back exactly the last press, and the pad,
# reached again with Tab, moves on under the arrow keys.
start_app
wait_for_window
locate_editor 980 600

at() { xdotool mousemove --window "$WINDOW" $(( EDITOR_X + $1 )) $(( EDITOR_Y + $2 )); sleep 0.1; }

# Slot 2's block lies at (326, 260) in the editor, its pad 159 pixels wide from the block's corner:
# a click 81 pixels into it sets X to 81 / 159 and Y to 1 - 81 / 159, 0.509 and 0.491 on the
# parameters' grid of thousandths.
at $(( 326 + 81 )) $(( 260 + 81 ))
xdotool click 1
sleep 0.3
headless_snapshot "$WORK/clicked.png" --set x_ctl_2=0.509 --set y_ctl_2=0.491
expect_editor_shows "$WORK/clicked.png"

# Away from the block and from the resize corner, which lights up under the pointer, so that where
# the pointer rests plays no part.
at 270 30
xdotool key Right Right Right Up Up shift+Right
headless_snapshot "$WORK/moved.png" --set x_ctl_2=0.54 --set y_ctl_2=0.511
expect_editor_shows "$WORK/moved.png"

xdotool key ctrl+z
headless_snapshot "$WORK/undone.png" --set x_ctl_2=0.539 --set y_ctl_2=0.511
expect_editor_shows "$WORK/undone.png"

# Tab away and back: Shift+Tab goes to slot 1's strip, Tab returns to slot 2's pad and rings it;
# Left then moves the pad again. The pad's inside, within the ring, shows the position expected.
xdotool key shift+Tab Tab Left
headless_snapshot "$WORK/tabbed.png" --set x_ctl_2=0.529 --set y_ctl_2=0.511
expect_editor_region_shows "$WORK/tabbed.png" $(( 326 + 6 )) $(( 260 + 6 )) 147 147

close_window
expect_clean_exit
