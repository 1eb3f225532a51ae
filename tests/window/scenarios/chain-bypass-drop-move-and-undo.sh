# The chain under a real pointer and keyboard: clicking a slot's name bypasses it, a picker tile
# dragged onto a block puts that effect into the slot, and control-dragging block 4 onto block 1
# moves the effect (and its bypass) along the chain; Ctrl+Z then takes back the move and the drop,
# and Ctrl+Shift+Z brings the drop back. After each step the window must show, pixel for pixel,
# the headless snapshot of the state expected from it.
start_app
wait_for_window
locate_editor 980 600

# Between the steps the pointer waits on the title bar, where no tooltip comes up over the editor
# (on a loaded machine the block under a resting pointer shows its tooltip before the comparison ends).
rest_pointer() { pointer_to $(( EDITOR_X + 200 )) $(( EDITOR_Y - TITLE_BAR_H / 2 )); }

# 1. A click on slot 2's name bypasses slot 2 (a strip's name lies 36 to 73 pixels below its
# 163-pixel block, which starts at y = 260).
pointer_to "$(block_centre_x 2)" $(( EDITOR_Y + 260 + 163 + 54 ))
xdotool click 1
rest_pointer
headless_snapshot "$WORK/bypassed.png" --set bypass_2=1
expect_editor_shows "$WORK/bypassed.png"

# 2. The VERB tile (row 2, column 3; type 15) dragged onto block 4.
drag "$(tile_centre_x 2 3)" "$(tile_centre_y 2 3)" "$(block_centre_x 4)" "$(block_centre_y)"
rest_pointer
headless_snapshot "$WORK/dropped.png" --set bypass_2=1 --set fx_type_ctl_4=15
expect_editor_shows "$WORK/dropped.png"

# 3. Control-drag block 4 onto block 1: old 0, 4, 1, 2, 3, 5, the bypass of old 2 now in slot 3.
xdotool keydown ctrl
drag "$(block_centre_x 4)" "$(block_centre_y)" "$(block_centre_x 1)" "$(block_centre_y)"
xdotool keyup ctrl
rest_pointer
headless_snapshot "$WORK/moved.png" --set bypass_3=1 --set fx_type_ctl_1=15
expect_editor_shows "$WORK/moved.png"

# 4. Undo the move, then the drop: slot 4 shows its old effect again. Redo brings the drop back.
xdotool key ctrl+z
expect_editor_shows "$WORK/dropped.png"
xdotool key ctrl+z
expect_editor_shows "$WORK/bypassed.png"
xdotool key ctrl+shift+z
expect_editor_shows "$WORK/dropped.png"

close_window
expect_clean_exit
