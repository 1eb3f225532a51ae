/*
 * Reads standard MIDI files into a juce::MidiFile and lays their events out at sample positions in
 * a MidiBuffer. Every tick timestamp is scaled by one samples-per-tick factor, taken from the
 * header's time format, a tempo in beats per minute and the sample rate.
 */
#include "MidiSchedule.h"

namespace Torvelle::render
{
namespace
{
// Seconds per tick: a fraction of a quarter note at the tempo, or of an SMPTE frame.
double secondsPerTick (short timeFormat, double tempo)
{
    // At 480 ticks per quarter note and 120 beats per minute, a tick lasts 60 / (120 × 480) ≈ 1.04
    // ms.
    if (timeFormat > 0)
        return 60.0 / (tempo * (double) timeFormat);

    // A negative format holds minus the SMPTE frame rate in its high byte and the ticks per frame
    // in its low byte; 29 means 29.97 drop-frame.
    const int framesPerSecond = -(timeFormat >> 8);
    const int ticksPerFrame = timeFormat & 0xff;
    const double frameRate = framesPerSecond == 29 ? 30000.0 / 1001.0 : (double) framesPerSecond;
    return 1.0 / (frameRate * (double) juce::jmax (1, ticksPerFrame));
}
} // namespace

Outcome readMidiFile (const juce::File& file, juce::MidiFile& result)
{
    if (! file.existsAsFile())
        return { fileError, "cannot read " + file.getFullPathName() + ": no such file" };

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return { fileError, "cannot read " + file.getFullPathName() };
    return readMidi (stream, file.getFullPathName(), result);
}

Outcome readMidi (juce::InputStream& stream, const juce::String& name, juce::MidiFile& result)
{
    result.clear();
    if (! result.readFrom (stream, false) || result.getTimeFormat() == 0)
        return { fileError, "cannot read " + name + ": not a standard MIDI file" };
    return {};
}

juce::MidiBuffer scheduleMidi (const juce::MidiFile& file, double tempo, double sampleRate)
{
    const double samplesPerTick = secondsPerTick (file.getTimeFormat(), tempo) * sampleRate;

    juce::MidiBuffer schedule;
    for (int track = 0; track < file.getNumTracks(); ++track)
    {
        for (const auto* event : *file.getTrack (track))
        {
            if (event->message.isMetaEvent())
                continue;

            // Events that fall before sample 0 or beyond the int range are dropped.
            const double position = std::floor (event->message.getTimeStamp() * samplesPerTick);
            if (position >= 0.0 && position <= (double) std::numeric_limits<int>::max())
                schedule.addEvent (event->message, (int) position);
        }
    }
    return schedule;
}
} // namespace Torvelle::render
