/*
 * Reads and writes the transport's tempo and play state as two entries of the Standalone's
 * settings.
 */
#include "TransportSettings.h"

#include "TempoText.h"

namespace Torvelle::transportSettings
{
void restore (StandaloneTransport& transport, const juce::PropertySet& settings)
{
    // The stored tempo goes through the same parser as typed text.
    if (const auto bpm = tempoFromText (settings.getValue (bpmKey)))
        transport.setBpm (*bpm);

    const auto playing = settings.getValue (playingKey).trim();
    // Only an exact 1 or 0, as store writes a bool, sets the play state; any other text leaves it.
    if (playing == "1" || playing == "0")
        transport.setPlaying (playing == "1");
}

void store (const StandaloneTransport& transport, juce::PropertySet& settings)
{
    settings.setValue (bpmKey, transport.getBpm());
    settings.setValue (playingKey, transport.isPlaying());
}
} // namespace Torvelle::transportSettings
