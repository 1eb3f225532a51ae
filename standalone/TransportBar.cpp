/*
 * Lays out and drives the strip of transport controls: a play/stop toggle, a return-to-zero
 * button, a tempo slider and a bar-and-beat readout. Each control writes straight into the
 * transport. Play and tempo edits then call onChange, while return-to-zero does not. A 10 Hz timer
 * reads the transport's last position back and rewrites the readout only when the whole beat has
 * changed.
 */
#include "TransportBar.h"

#include "TempoText.h"

#include <cmath>

namespace Torvelle
{
TransportBar::TransportBar (StandaloneTransport& transportToControl)
    : transport (transportToControl)
{
    // Clicks here leave the keyboard to the editor, whose shortcuts (undo, redo) keep working.
    for (auto* button : { &playButton, &returnButton })
    {
        button->setWantsKeyboardFocus (false);
        button->setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }
    playButton.onClick = [this]
    {
        // Toggles from the transport's own state, then brings the button's text and toggle in line
        // before reporting the change.
        transport.setPlaying (! transport.isPlaying());
        showPlayState();
        changed();
    };
    // Return to zero touches neither tempo nor play state, the parts kept in the settings, so it
    // reports nothing.
    returnButton.onClick = [this] { transport.returnToZero(); };

    tempo.setSliderStyle (juce::Slider::LinearBar);
    tempo.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    tempo.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    tempo.setRange (StandaloneTransport::minimumBpm, StandaloneTransport::maximumBpm, 0.01);
    tempo.setTextValueSuffix (" BPM");
    // A drag moves the tempo on from where it is, one bpm per pixel, wherever it starts.
    tempo.setSliderSnapsToMousePosition (false);
    // The sensitivity is the range's width, so a sweep across the whole range takes that many
    // pixels: a range of 20 to 300 bpm would take 280.
    tempo.setMouseDragSensitivity (juce::roundToInt (StandaloneTransport::maximumBpm - StandaloneTransport::minimumBpm));
    tempo.setWantsKeyboardFocus (false);
    // A text that names no tempo leaves the tempo as it is; the slider holds a named one to its range.
    tempo.valueFromTextFunction = [this] (const juce::String& text) { return tempoFromText (text).value_or (tempo.getValue()); };
    // Set without notification so that building the bar neither calls setBpm nor fires onChange.
    tempo.setValue (transport.getBpm(), juce::dontSendNotification);
    tempo.onValueChange = [this]
    {
        transport.setBpm (tempo.getValue());
        changed();
    };
    addAndMakeVisible (tempo);

    position.setJustificationType (juce::Justification::centredLeft);
    position.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (position);

    showPlayState();
    // Called once here so the readout shows a position before the first tick.
    timerCallback();
    startTimerHz (10);
}

void TransportBar::paint (juce::Graphics& g)
{
    const auto background = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    g.fillAll (background.darker (0.3f));
    g.setColour (background.darker (0.8f));
    g.fillRect (getLocalBounds().removeFromBottom (1));
}

void TransportBar::resized()
{
    auto area = getLocalBounds().reduced (4);
    playButton.setBounds (area.removeFromLeft (64));
    area.removeFromLeft (4);
    returnButton.setBounds (area.removeFromLeft (32));
    area.removeFromLeft (8);
    tempo.setBounds (area.removeFromLeft (120));
    area.removeFromLeft (8);
    position.setBounds (area);
}

void TransportBar::showPlayState()
{
    const auto playing = transport.isPlaying();
    playButton.setButtonText (playing ? "STOP" : "PLAY");
    playButton.setToggleState (playing, juce::dontSendNotification);
}

void TransportBar::timerCallback()
{
    // Floor rather than truncation, so a position of -0.5 counts as beat -1, not beat 0.
    const auto beat = (juce::int64) std::floor (transport.getLastPpqPosition());
    if (beat == shownBeat)
        return;
    shownBeat = beat;
    // Four beats to a bar, both counted from 1: beat 9 shows BAR 3 BEAT 2.
    position.setText ("BAR " + juce::String (beat / 4 + 1) + "  BEAT " + juce::String (beat % 4 + 1), juce::dontSendNotification);
}

void TransportBar::changed()
{
    if (onChange != nullptr)
        onChange();
}
} // namespace Torvelle
