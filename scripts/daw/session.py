#!/usr/bin/env python3
"""Helpers for the Ardour session tests (scripts/test-daw).

  session.py place-audio SESSION.ardour INPUT.wav TEMPO SECONDS
      Puts a stereo WAV at the start of the session's only track, sets the session range to
      SECONDS and the tempo to TEMPO, writing the .ardour file the way Ardour writes it: the
      headless Lua interpreter of Ardour 7.3 cannot import audio.
  session.py describe FILE.wav
      Prints the rate and the length in frames.
  session.py compare EXPORTED.wav REFERENCE.wav FROM_SECONDS
      Prints the largest sample difference from FROM_SECONDS on, and both lengths.
"""
import array
import os
import shutil
import struct
import sys
import xml.etree.ElementTree as ET

SUPERCLOCK_RATE = 282240000


def read_wav(path):
    """(rate, channels, samples): 16 or 24-bit PCM or 32-bit float, interleaved samples as floats."""
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit(f"{path}: not a WAV file")
    offset, fmt, samples = 12, None, None
    while offset + 8 <= len(data):
        tag, size = data[offset:offset + 4], struct.unpack_from("<I", data, offset + 4)[0]
        body = data[offset + 8:offset + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif tag == b"data":
            samples = body
        offset += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise SystemExit(f"{path}: no format or data chunk")
    code, channels, rate, _, _, bits = fmt
    if code == 0xFFFE:
        code = struct.unpack_from("<H", data, data.find(b"fmt ") + 8 + 24)[0]
    if code == 3 and bits == 32:
        values = array.array("f")
        values.frombytes(samples[:len(samples) // 4 * 4])
    elif code == 1 and bits == 16:
        ints = array.array("h")
        ints.frombytes(samples[:len(samples) // 2 * 2])
        values = array.array("f", (v / 32768.0 for v in ints))
    elif code == 1 and bits == 24:
        values = array.array("f", (int.from_bytes(samples[i:i + 3], "little", signed=True) / 8388608.0
                                   for i in range(0, len(samples) - 2, 3)))
        return rate, channels, values
    else:
        raise SystemExit(f"{path}: unsupported sample format {code}/{bits}")
    if sys.byteorder != "little":
        values.byteswap()
    return rate, channels, values


class Ids:
    """New object ids above the session's counter, which is raised to match on saving."""

    def __init__(self, session):
        self.session = session
        self.next = int(session.get("id-counter"))

    def take(self):
        self.next += 1
        self.session.set("id-counter", str(self.next + 1))
        return str(self.next)


def child(parent, tag):
    element = parent.find(tag)
    if element is None:
        element = ET.SubElement(parent, tag)
    return element


def region(name, length, sources, region_id, whole_file):
    attributes = {
        "name": name, "muted": "0", "opaque": "1", "locked": "0", "video-locked": "0",
        "automatic": "0", "whole-file": "1" if whole_file else "0", "import": "1", "external": "0",
        "sync-marked": "0", "left-of-split": "0", "right-of-split": "0", "hidden": "0",
        "position-locked": "0", "valid-transients": "0", "start": "a0", "length": f"a{length}@a0",
        "sync-position": "a0", "ancestral-start": "a0", "ancestral-length": "a0@a0",
        "stretch": "1", "shift": "1", "layering-index": "0", "tags": "", "contents": "0",
        # Fades would shape the first and last samples; the comparison wants the file as it is.
        "envelope-active": "0", "default-fade-in": "0", "default-fade-out": "0",
        "fade-in-active": "0", "fade-out-active": "0", "scale-amplitude": "1", "id": region_id,
        "type": "audio", "first-edit": "nothing", "channels": str(len(sources)),
    }
    for index, source in enumerate(sources):
        attributes[f"source-{index}"] = source
        attributes[f"master-source-{index}"] = source
    return ET.Element("Region", attributes)


def place_audio(session_file, wav, tempo, seconds):
    rate, channels, samples = read_wav(wav)
    if channels != 2:
        raise SystemExit(f"{wav}: the session tests play stereo files")
    frames = len(samples) // channels

    tree = ET.parse(session_file)
    session = tree.getroot()
    if int(session.get("sample-rate")) != rate:
        raise SystemExit(f"{wav}: rate {rate} differs from the session's")
    ids = Ids(session)
    # Ardour names the interchange folder after the session's folder.
    session_folder = os.path.dirname(os.path.abspath(session_file))
    folder = os.path.join(session_folder, "interchange", os.path.basename(session_folder), "audiofiles")
    file_name = os.path.basename(wav)
    shutil.copyfile(wav, os.path.join(folder, file_name))

    sources = []
    for channel in range(channels):
        source_id = ids.take()
        ET.SubElement(child(session, "Sources"), "Source", {
            "name": file_name, "type": "audio", "flags": "", "id": source_id, "captured-for": "",
            "channel": str(channel), "origin": "", "gain": "1"})
        sources.append(source_id)

    length = frames * SUPERCLOCK_RATE // rate
    region_name = os.path.splitext(file_name)[0]
    child(session, "Regions").append(region(region_name, length, sources, ids.take(), True))
    playlists = session.find("Playlists").findall("Playlist")
    if len(playlists) != 1:
        raise SystemExit(f"{session_file}: expected one track's playlist, found {len(playlists)}")
    playlists[0].append(region(region_name + ".1", length, sources, ids.take(), False))

    end = round(seconds * rate) * SUPERCLOCK_RATE // rate
    locations = child(session, "Locations")
    ET.SubElement(locations, "Location", {
        "id": ids.take(), "name": "session", "start": "a0", "end": f"a{end}",
        "flags": "IsSessionRange", "locked": "0", "timestamp": "0", "cue": "0"})

    for option in session.find("Config").findall("Option"):
        if option.get("name") == "use-region-fades":
            option.set("value", "0")
    tempos = session.find("TempoMap").find("Tempos").findall("Tempo")
    if len(tempos) != 1:
        raise SystemExit(f"{session_file}: expected one tempo, found {len(tempos)}")
    tempos[0].set("npm", str(tempo))
    tempos[0].set("enpm", str(tempo))

    tree.write(session_file + ".new", encoding="UTF-8", xml_declaration=True)
    os.replace(session_file + ".new", session_file)


def compare(exported, reference, from_seconds):
    rate_a, channels_a, a = read_wav(exported)
    rate_b, channels_b, b = read_wav(reference)
    if (rate_a, channels_a) != (rate_b, channels_b):
        raise SystemExit(f"formats differ: {rate_a}/{channels_a} and {rate_b}/{channels_b}")
    start = round(from_seconds * rate_a) * channels_a
    end = min(len(a), len(b))
    largest = max((abs(a[i] - b[i]) for i in range(start, end)), default=0.0)
    print(f"{largest:.3g} {len(a) // channels_a} {len(b) // channels_b}")


def describe(path):
    rate, channels, samples = read_wav(path)
    print(rate, len(samples) // channels)


def main(argv):
    if len(argv) == 6 and argv[1] == "place-audio":
        place_audio(argv[2], argv[3], float(argv[4]), float(argv[5]))
    elif len(argv) == 3 and argv[1] == "describe":
        describe(argv[2])
    elif len(argv) == 5 and argv[1] == "compare":
        compare(argv[2], argv[3], float(argv[4]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
