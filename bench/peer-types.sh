#!/usr/bin/env bash
# Every effect type through our VST3 and through our LV2, side by side with Debian's peer
# plug-ins, in one interleaved peerbench run, so that every ratio comes from one table.
# usage: bench/peer-types.sh PEERBENCH [BUILD_DIR] [extra peerbench options...]
# Needs the peer set named at the top of ../shared/peerbench/peers.sh installed.
set -euo pipefail
pb=$1; shift
build=${1:-build}; [ $# -gt 0 ] && shift
artefacts=$build/Torvelle_artefacts/Release
here=$(cd "$(dirname "$0")" && pwd)

names=(THRU PAN-AMP PING-PONG METALIZER RING-TRASHER CHORE DRILLA PEAK-EQ NOTCH-EQ LPF HPF BPF
       SCREAMO BOT-DELAY LOFI VERB PITCHA RING PHASED SATURATE FOLD TRANSIENT VOWEL SPECTRE)
lv2=()
for t in "${!names[@]}"; do
  lv2+=("$artefacts/LV2/Torvelle.lv2#lv2-$t-${names[$t]}" --set "FX 1 Type=norm:$(awk "BEGIN{print $t/23}")"
        --set "FX 1 X=norm:0.5" --set "FX 1 Y=norm:0.5")
done
# The shared script names the VST3 rows and adds the peers; the LV2 rows ride along as extra plug-ins.
exec "$here/../../shared/peerbench/torvelle-types.sh" "$pb" "$artefacts/VST3/Torvelle.vst3" "$@" "${lv2[@]}"
