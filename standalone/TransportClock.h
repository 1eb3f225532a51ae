#pragma once

#include "StandaloneTransport.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace Torvelle
{
// Moves the Standalone's transport on by every block the audio device plays. Registered with the
// device manager after the framework's plug-in player, it runs after the plug-in has played the
// block at the position reported for it; the silence it writes is added to the plug-in's output.
class TransportClock final : public juce::AudioIODeviceCallback
{
public:
    explicit TransportClock (StandaloneTransport& transportToMove) : transport (transportToMove) {}

    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceStopped() override {}

private:
    StandaloneTransport& transport;

    JUCE_DECLARE_NON_COPYABLE (TransportClock)
};
} // namespace Torvelle
