# A fresh start of the Standalone application shows the editor at 980 x 600, pixel for pixel as
# the headless snapshot of the same state draws it, and closing the window ends it cleanly.
headless_snapshot "$WORK/expected.png"
start_app
wait_for_window
locate_editor 980 600
expect_editor_shows "$WORK/expected.png"

# The editor stored the size it opened at.
grep -q 'name="editor_width" val="980"' "$XDG_CONFIG_HOME/Quorbit_Works/Torvelle.prefs" || fail "the editor did not store its width"
grep -q 'name="editor_height" val="600"' "$XDG_CONFIG_HOME/Quorbit_Works/Torvelle.prefs" || fail "the editor did not store its height"

close_window
expect_clean_exit
