#!/usr/bin/env bash
# Draws the README's two pictures of the effect chain: the X/Y pads (factory preset Dubbed1) and
# the step editors (the host state in chain-step-editors.xml: slots 1 and 3 show their X sequence,
# slot 2 its Y sequence). Run from the repository root after building torvelle-render; needs
# ImageMagick's convert to cut the chain (980 x 238 at y = 260) out of the editor's picture.
set -euo pipefail

render=build/tools/torvelle-render
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Never the user's own presets, default state or window size.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

# A host data block: "VC2!", the text's length as 32-bit little endian, the text on one line, a zero byte.
state_block() {
    local text length
    text="$(tr -d '\n' < "$1")"
    length=${#text}
    printf 'VC2!'
    printf "\\$(printf %03o $(( length & 255 )))\\$(printf %03o $(( (length >> 8) & 255 )))"
    printf "\\$(printf %03o $(( (length >> 16) & 255 )))\\$(printf %03o $(( (length >> 24) & 255 )))"
    printf '%s\0' "$text"
}

"$render" --snapshot "$work/pads.png" --preset presets/Dubbed1.tvlp
state_block docs/chain-step-editors.xml > "$work/steps.state"
"$render" --snapshot "$work/steps.png" --state-in "$work/steps.state"

convert "$work/pads.png" -crop 980x238+0+260 +repage docs/chain-pads.png
convert "$work/steps.png" -crop 980x238+0+260 +repage docs/chain-step-editors.png
