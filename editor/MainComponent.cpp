#include "MainComponent.h"

#include "EditorLayout.h"
#include "core/plugin/TorvelleAudioProcessor.h"

namespace Torvelle
{
namespace
{
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachKnob (TorvelleAudioProcessor& processor, GlobalParameter parameter,
                                                                                  juce::Slider& slider)
{
    return std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.getParameterTree(),
                                                                                   globalParameterDefinitions[(size_t) parameter].id, slider);
}
} // namespace

MainComponent::MainComponent (TorvelleAudioProcessor& processorToUse)
    : processor (processorToUse),
      footer (processorToUse.getScopeFeed()),
      chainController (chainView, processorToUse),
      presetsController (processorToUse, header),
      footerAttachments { attachKnob (processorToUse, dryWet, footer.mixKnob.slider),
                          attachKnob (processorToUse, inputAmp, footer.inKnob.slider),
                          attachKnob (processorToUse, outputAmp, footer.outKnob.slider) },
      randomizerController (processorToUse, chainController, footer.randomizerView),
      configMenuController (processorToUse, *header.configButton)
{
    // Every window of the editor, popup menus and tooltips included, draws with the editor's look.
    juce::Desktop::getInstance().setDefaultLookAndFeel (&look.get());
    if (&getLookAndFeel() != &look.get())
        setLookAndFeel (&look.get());

    addAndMakeVisible (picker);
    addAndMakeVisible (chainView);
    addAndMakeVisible (header);
    addAndMakeVisible (footer);

    // The slots the user locked stay locked for as long as the plug-in instance lives.
    randomizerController.setLockedSlots (processor.getRandomizerLocks());

    // A click anywhere that no control takes for itself gives the interface the keyboard, for undo.
    setWantsKeyboardFocus (true);
    // Tab and Shift+Tab go round the controls inside the interface, from the header to the footer;
    // a number key on a focused tile puts its effect into that slot.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    chainView.acceptTileKeys (picker);

    processor.getScopeFeed().addViewer();
    startTimer (50);
}

MainComponent::~MainComponent()
{
    processor.getRandomizerLocks() = randomizerController.getLockedSlots();
    processor.getScopeFeed().removeViewer();
    stopTimer();
    setLookAndFeel (nullptr);
    // The last editor of the process takes its look off the desktop before the look goes away.
    auto& desktop = juce::Desktop::getInstance();
    if (look.getReferenceCount() == 1 && &desktop.getDefaultLookAndFeel() == &look.get())
        desktop.setDefaultLookAndFeel (nullptr);
}

void MainComponent::setSizeKeys (const juce::Identifier& newWidthKey, const juce::Identifier& newHeightKey)
{
    widthKey = newWidthKey;
    heightKey = newHeightKey;
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (ColourPalette::backdrop));
}

void MainComponent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    using namespace EditorLayout;
    header.setBounds (0, 0, width, headerHeight);
    picker.setBounds (0, headerHeight + gap, juce::jmax (0, width), pickerHeight);
    const auto chainTop = picker.getBottom() + gap;
    chainView.setBounds (0, chainTop, width, juce::jmax (0, height - chainTop) - footerHeight - gap);
    footer.setBounds (0, height - footerHeight, width, footerHeight);
}

bool MainComponent::keyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;

    if (key == juce::KeyPress ('z', command, 0))
        processor.undo();
    else if (key == juce::KeyPress ('z', command | shift, 0) || key == juce::KeyPress ('y', command, 0))
        processor.redo();
    else
        return false;

    // The views show the result at once rather than at the next refresh.
    timerCallback();
    return true;
}

void MainComponent::timerCallback()
{
    // A program change the audio thread applied is finished first, so that the views brought up
    // to date after it (chain, preset name, randomizer colours, in that order) show the new preset.
    processor.finishProgramChange();

    chainController.refresh();

    // The header shows the current preset's name, marked while the state differs from it.
    header.presetName.setText (processor.getPresetName(), juce::sendNotification);
    header.modifiedMarker.setVisible (processor.differsFromLastPreset());

    // The randomizer's slot toggles take the colours of the effects now in the slots.
    randomizerController.refreshSlotColours();

    footer.getScope().refresh();

    // When one of the process's own windows closes over the interface, the window system asks for
    // the uncovered area to be drawn again, but the framework reads that request only with the
    // next event that reaches it, which at rest may be none: so the interface draws it now.
    const auto windows = juce::ComponentPeer::getNumPeers();
    if (windows < openWindows)
        getTopLevelComponent()->repaint();
    openWindows = windows;
}
} // namespace Torvelle
