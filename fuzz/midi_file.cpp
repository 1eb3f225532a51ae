// The render tool's MIDI file reader and its scheduling of the events into samples.
#include "MidiSchedule.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    juce::MidiFile file;
    if (Torvelle::render::readMidi (stream, "input", file).code == Torvelle::render::success)
        for (const double tempo : { 20.0, 120.0, 999.0 })
            (void) Torvelle::render::scheduleMidi (file, tempo, 44100.0);
    return 0;
}
