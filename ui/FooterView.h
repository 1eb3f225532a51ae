#pragma once

#include "ui/ColourPalette.h"
#include "ui/KeyboardKnob.h"
#include "ui/QWBipolarLook.h"
#include "ui/RandomizerView.h"
#include "ui/ScopeView.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Torvelle
{
// A rotary knob with its caption below it.
struct LabelledKnob
{
    KeyboardKnob slider;
    juce::Label label;
    juce::SharedResourcePointer<QWBipolarLook> bipolarLook;
};

// The 100 px strip at the bottom of the editor: the randomizer on the left, the output scope in the
// middle and the knobs IN, OUT and MIX on the right. The main component attaches the knobs to the
// global parameters; the scope shows what the processor's feed hands over.
class FooterView : public juce::Component
{
public:
    explicit FooterView (ScopeFeed& scopeFeed);
    ~FooterView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::Rectangle<int>& getKnobArea() const noexcept { return knobArea; }
    const juce::Rectangle<int>& getScopeFrame() const noexcept { return scopeFrame; }
    ScopeView& getScope() noexcept { return scope; }

private:
    juce::SharedResourcePointer<ColourPalette> palette;
    ScopeView scope;

public:
    RandomizerView randomizerView;
    LabelledKnob inKnob, outKnob, mixKnob;

private:
    void setUpKnob (LabelledKnob& knob, juce::Component& parent, bool bipolar, juce::Colour fillColour,
                    juce::Colour textColour, const juce::String& caption, const juce::String& whatItSets);
    // The names assistive technology gives the knobs, longer than their captions.
    void giveKnobsTitles();

    juce::Rectangle<int> knobArea;
    juce::Rectangle<int> scopeFrame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterView)
};
} // namespace Torvelle
