#!/usr/bin/env bash
# Draws docs/effects/NN-name.png, a spectrogram of every effect type but THRU played alone in the
# first slot (the others THRU, fully wet, 0 dB in and out): pink noise above, the demo drum loop
# below, each mixed to mono. X sweeps from 0 to 1 over the first half with Y at 0.5, then Y from 0
# to 1 over the second half with X at 1. Usage, from the repository root after building
# torvelle-render and torvelle-demo-loop: docs/effects/make-pictures.sh [PATH/TO/torvelle-render]
# (default build/tools/torvelle-render; the demo loop tool is taken from beside it). Needs sox.
# Rerun whenever an effect's sound changes.
set -euo pipefail

render="${1:-build/tools/torvelle-render}"
demo_loop="$(dirname "$render")/torvelle-demo-loop"
pictures=docs/effects
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Never the user's own presets or default state: a fresh instance starts from the defaults.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

# The effect types' names in index order, as the render tool lists them, lowercase with dashes.
mapfile -t names < <("$render" --list-types | cut -f 2 | tr 'A-Z ' 'a-z-')
(( ${#names[@]} > 1 )) || { echo "no effect types from $render --list-types" >&2; exit 1; }

# Both inputs are the same every time: the loop is synthesised from a fixed seed, and sox's -R
# seeds its noise generator with a fixed number. They peak at -8 and -12 dBFS, so that most
# effects stay below full scale, where sox clips what it reads; SATURATE and FOLD still go above
# it at high drive, and their pictures show those peaks clipped.
"$demo_loop" "$work/demo.wav"
seconds="$(soxi -D "$work/demo.wav")"
half="$(awk -v s="$seconds" 'BEGIN { print s / 2 }')"
sox -R "$work/demo.wav" -e floating-point -b 32 "$work/loop.wav" vol 0.5
sox -R -n -r 44100 -c 2 -e floating-point -b 32 "$work/pink.wav" synth "$seconds" pinknoise vol 0.25

others=()
for slot in 1 2 3 4 5; do others+=(--set "fx_type_ctl_$slot=0"); done

rm -f "$pictures"/[0-9][0-9]-*.png
for type in $(seq 1 $(( ${#names[@]} - 1 ))); do
    picture="$(printf '%s/%02d-%s.png' "$pictures" "$type" "${names[$type]}")"
    for input in pink loop; do
        "$render" --quiet "${others[@]}" --set Dry_Wet=100 --set Input_Amp=0 --set Output_Amp=0 \
            --set "fx_type_ctl_0=$type" --set bypass_0=0 --set x_seq_active_0=0 --set y_seq_active_0=0 \
            --set x_ctl_0=0 --set y_ctl_0=0.5 --sweep "x_ctl_0=0:1@0:$half" --sweep "y_ctl_0=0:1@$half:$seconds" \
            "$work/$input.wav" "$work/$input-out.wav"
        sox -R -V1 "$work/$input-out.wav" "$work/$input-mono.wav" remix -
    done
    sox -R -M "$work/pink-mono.wav" "$work/loop-mono.wav" "$work/both.wav"
    title="$(printf '%02d %s' "$type" "${names[$type]^^}")"
    sox -R -V1 "$work/both.wav" -n spectrogram -x 640 -y 100 -q 24 -z 80 -t "$title" \
        -c "top: pink noise, bottom: drum loop; X 0 to 1 (Y 0.5), then Y 0 to 1 (X 1)" -o "$picture"
    echo "wrote $picture"
done
