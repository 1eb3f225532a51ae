#pragma once

#include "StandaloneTransport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Torvelle
{
// The Standalone window's strip between its title bar and the plug-in's editor: play and stop,
// return to zero, the tempo (drag it, or click it and type) and where the transport stands in
// bars and beats. It edits the transport directly and reads the position back ten times a second.
class TransportBar final : public juce::Component,
                           private juce::Timer
{
public:
    static constexpr int height = 32;

    explicit TransportBar (StandaloneTransport& transportToControl);

    // Called after the user has changed the tempo or the play state, the parts kept in the settings.
    std::function<void()> onChange;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton playButton;
    juce::TextButton returnButton { "|<" };
    juce::Slider tempo;
    juce::Label position;

    // Shows where the transport stands; the timer calls it ten times a second.
    void timerCallback() override;

private:
    void showPlayState();
    void changed();

    StandaloneTransport& transport;
    juce::int64 shownBeat = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransportBar)
};
} // namespace Torvelle
