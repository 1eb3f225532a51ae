# Shared by the real-window scenarios (through scenario-helpers.sh) and scripts/test-windows, which
# each define `fail MESSAGE`: counts the pixels in which two pictures differ.
#
#   differing_pixels A B [FUZZ [DIFFERENCE]]
#       sets DIFFERING to the number of pixels in which pictures A and B (files, each may end in a
#       crop such as "[WxH+X+Y]") differ by more than FUZZ (default 0), alpha aside, and writes a
#       difference picture to DIFFERENCE if given; fails when compare reports an error or no
#       count, which would otherwise read as a difference
differing_pixels() {
    local status=0
    # compare exits with 0 when the pictures are alike, 1 when they differ and 2 on an error.
    DIFFERING="$(compare -metric AE -fuzz "${3:-0}" -alpha off "$1" "$2" "${4:-null:}" 2>&1 >/dev/null)" || status=$?
    if [ "$status" -gt 1 ] || ! [[ "$DIFFERING" =~ ^[0-9]+$ ]]; then
        fail "compare could not compare $1 with $2 (status $status): $DIFFERING"
    fi
}
