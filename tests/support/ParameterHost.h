/*
 * A minimal processor whose value tree state owns four 0-to-1 float parameters, plus helpers that
 * build MIDI controller buffers for it. The constructor hands layout() to the state, which adds
 * those parameters to this processor. value and setValue work on normalised values by ID; setValue
 * goes through setValueNotifyingHost, so anything listening to the parameter sees the change.
 * controllers and cc produce the MIDI a test feeds to code under test.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace TorvelleTest
{
// A light processor holding only the X and Y parameters of two slots, for tests of parameter
// plumbing that do not need the whole effect chain.
struct ParameterHost final : juce::AudioProcessor
{
    // The state is built with no undo manager and the identifier "Torvelle", and it takes its
    // whole parameter set from layout() here.
    ParameterHost() : parameters (*this, nullptr, "Torvelle", layout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout result;
        // Each ID doubles as the display name; with a 0-to-1 range, the normalised value is the
        // plain one, snapped to steps of 0.001.
        for (const char* id : { "x_ctl_0", "y_ctl_0", "x_ctl_1", "y_ctl_1" })
            result.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id, juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f), 0.0f));
        return result;
    }

    // Both read and write the normalised value, and the ID must be one of the four in layout().
    float value (const juce::String& id) const { return parameters.getParameter (id)->getValue(); }
    void setValue (const juce::String& id, float value) { parameters.getParameter (id)->setValueNotifyingHost (value); }

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState parameters;
};

// Messages go at sample positions 0, 1, 2 and so on in the order given, so three messages land at
// samples 0, 1 and 2 and keep their order within the block.
inline juce::MidiBuffer controllers (std::initializer_list<juce::MidiMessage> messages)
{
    juce::MidiBuffer midi;
    int position = 0;
    for (const auto& message : messages)
        midi.addEvent (message, position++);
    return midi;
}

// The channel is 1-based, as MidiMessage::controllerEvent expects.
inline juce::MidiMessage cc (int controller, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}
} // namespace TorvelleTest
