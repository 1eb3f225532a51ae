# The editor opens at the size stored by an earlier editor, drawn at that scale exactly as the
# headless snapshot (which reads the same settings file) draws it.
mkdir -p "$XDG_CONFIG_HOME/Quorbit_Works"
cat > "$XDG_CONFIG_HOME/Quorbit_Works/Torvelle.prefs" <<'PREFS'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="editor_width" val="1470"/>
  <VALUE name="editor_height" val="900"/>
</PROPERTIES>
PREFS

headless_snapshot "$WORK/expected.png"
start_app
wait_for_window
locate_editor 1470 900
expect_editor_shows "$WORK/expected.png"
close_window
expect_clean_exit
