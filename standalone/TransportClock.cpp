/*
 * Drives the transport from the audio device: the sample rate is taken when the device starts, and
 * every block moves the position on by its sample count after this callback's outputs are cleared.
 */
#include "TransportClock.h"

namespace Torvelle
{
void TransportClock::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    transport.setSampleRate (device->getCurrentSampleRate());
}

void TransportClock::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData, int numOutputChannels,
                                                       int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    // Null output channels are skipped.
    for (int channel = 0; channel < numOutputChannels; ++channel)
        if (auto* output = outputChannelData[channel])
            juce::FloatVectorOperations::clear (output, numSamples);

    transport.advance (numSamples);
}
} // namespace Torvelle
