# A quick stroke across the X step editor, whose mouse events arrive several bars apart, fills
# every bar it crosses; the save dialog then takes a typed name at once, with the pointer far from
# it and without a click into its field, and Return saves the preset under that name, steps and all.
presets="$XDG_CONFIG_HOME/Quorbit_Works/Presets/Torvelle"

start_app
wait_for_window
locate_editor 980 600

at() { xdotool mousemove --window "$WINDOW" $(( EDITOR_X + $1 )) $(( EDITOR_Y + $2 )); sleep 0.1; }

# The first slot's strip: "X SEQ" is the middle column, 17 pixels into the strip below the block.
at 81 440
xdotool click 1
sleep 0.3

# The first slot's bars run from x = 10 to 152 and from y = 264 to 341 in the editor: a stroke near the top
# in three jumps of five or six bars each.
at 13 269
xdotool mousedown 1
for x in 60 110 150; do at "$x" 269; done
xdotool mouseup 1

# The disk button, then the pointer to the far corner of the editor, away from the dialog.
at 700 30
xdotool click 1
dialog=""
for _ in $(seq 50); do
    dialog="$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^SAVE PRESET$' 2>/dev/null | head -n 1 || true)"
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || fail "no save dialog appeared"
sleep 0.3
at 975 595
xdotool type "Typed Stroke"
xdotool key Return

for _ in $(seq 50); do [ -f "$presets/Typed Stroke.tvlp" ] && break; sleep 0.1; done
[ -f "$presets/Typed Stroke.tvlp" ] || fail "typing a name and Return saved no \"Typed Stroke.tvlp\": $(ls "$presets")"

# Every one of the 16 X steps of the first slot is high: (341 - 269) / 77 is about 0.94.
steps="$(grep -o 'seq_0_0="[^"]*"' "$presets/Typed Stroke.tvlp" | tr -d '[]"' | cut -d= -f2)"
low="$(echo "$steps" | tr ',' '\n' | awk '$1 < 0.85 { n++ } END { print n + 0 }')"
count="$(echo "$steps" | tr ',' '\n' | grep -c .)"
[ "$count" -eq 16 ] && [ "$low" -eq 0 ] || fail "the stroke left bars behind: seq_0_0 = [$steps]"

close_window
expect_clean_exit
