# Shared by the real-window scenarios and the editor's CPU benchmark: a sound card of silence for
# a private display. An ALSA device writes into a pipe, which is drained at about the pace a
# 44.1 kHz stereo card plays 32-bit samples, so that audio blocks come at roughly their real rate;
# the Standalone's settings choose it as the output.
#
#   use_paced_audio_device FOLDER [SETTINGS...]
#       writes ~/.asoundrc and the Standalone's settings file (in XDG_CONFIG_HOME) choosing the
#       device, whose pipe lies in FOLDER; each further argument is one more settings line
#   drain_paced_audio PID FOLDER
#       drains the pipe in the background, a tenth of a second of audio every tenth of a second,
#       each noted in FOLDER/paced.log, until the process PID ends
use_paced_audio_device() {
    local folder="$1"
    shift
    mkfifo "$folder/audio.fifo"
    cat > "$HOME/.asoundrc" <<ASOUND
pcm.torvelle_paced {
    type file
    slave.pcm "null"
    file "$folder/audio.fifo"
    format "raw"
    hint { show on description "Paced silence" }
}
ASOUND
    mkdir -p "$XDG_CONFIG_HOME"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<PROPERTIES>'
        echo '  <VALUE name="shouldMuteInput" val="0"/>'
        echo '  <VALUE name="audioSetup">'
        echo '    <DEVICESETUP deviceType="ALSA" audioOutputDeviceName="Paced silence" audioInputDeviceName=""'
        echo '                 audioDeviceRate="44100.0" audioDeviceBufferSize="512"/>'
        echo '  </VALUE>'
        local line
        for line in "$@"; do echo "  $line"; done
        echo '</PROPERTIES>'
    } > "$XDG_CONFIG_HOME/Torvelle.settings"
}

drain_paced_audio() {
    local pid="$1" folder="$2"
    rm -f "$folder/paced.log"
    (
        exec 3<>"$folder/audio.fifo"
        while kill -0 "$pid" 2>/dev/null; do
            timeout 1 dd bs=35280 count=1 iflag=fullblock status=none <&3 >/dev/null && echo drained >>"$folder/paced.log"
            sleep 0.1
        done
    ) &
}
