#!/usr/bin/env bash
# Runs a test program on a private X display of its own, for tests of windows that only exist on a
# screen (dialogs, keyboard focus). Fails, never skips, when the display cannot be started.
#
#   with-display.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/private-display.sh"

log="$(mktemp "${TMPDIR:-/tmp}/torvelle-display.XXXXXX")"
trap 'stop_private_display; rm -f "$log"' EXIT
if ! start_private_display "$log"; then
    echo "the X display could not be started: $(tail -n 3 "$log")" >&2
    exit 1
fi
"$@"
