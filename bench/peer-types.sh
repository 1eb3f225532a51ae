#!/usr/bin/env bash
# Every effect type through our VST3 and through our LV2, side by side with Debian's peer
# plug-ins, in one interleaved peerbench run, so that every ratio comes from one table.
# usage: bench/peer-types.sh PEERBENCH [BUILD_DIR] [extra peerbench options...]
# Needs the peer set named at the top of ../shared/peerbench/peers.sh installed.
# The LV2 rows are named lv2-<type number>; the VST3 rows of the same type carry its name.
set -euo pipefail
pb=$1; shift
build=${1:-build}; [ $# -gt 0 ] && shift
artefacts=$build/Torvelle_artefacts/Release
here=$(cd "$(dirname "$0")" && pwd)

# The highest type number, as the render tool lists slot 1's type parameter ("0..23").
last=$("$build/tools/torvelle-render" --list-params | awk -F'\t' '$2 == "fx_type_ctl_0" { split($5, r, "\\.\\."); print r[2] }')
[ -n "$last" ] || { echo "no type parameter in $build/tools/torvelle-render --list-params" >&2; exit 2; }

lv2=()
for ((t = 0; t <= last; ++t)); do
  lv2+=("$artefacts/LV2/Torvelle.lv2#lv2-$t" --set "FX 1 Type=norm:$(awk "BEGIN{print $t/$last}")"
        --set "FX 1 X=norm:0.5" --set "FX 1 Y=norm:0.5")
done
# The shared script adds the VST3 rows and the peers; the LV2 rows ride along as extra plug-ins.
exec "$here/../../shared/peerbench/torvelle-types.sh" "$pb" "$artefacts/VST3/Torvelle.vst3" "$@" "${lv2[@]}"
