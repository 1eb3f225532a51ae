#pragma once

#include "ui/ColourPalette.h"
#include "ui/KeyboardButton.h"
#include "ui/QWTransparentLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Torvelle
{
// The 60 px strip at the top of the editor: the product's logo on the left, the maker's on the
// right, and in the middle the preset browser (previous, the preset's name, next), the
// configuration button and the button that saves the current state as a preset.
// The controllers listen to the buttons directly.
class HeaderView : public juce::Component
{
public:
    HeaderView();
    ~HeaderView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<ColourPalette> palette;
    juce::SharedResourcePointer<QWTransparentLook> transparentLook;

public:
    juce::Label presetName;
    // A "*" at the right end of the name box while the state differs from the preset last loaded or saved.
    juce::Label modifiedMarker;
    // Lies invisibly over the name, so that a click on the name opens the menu of presets.
    KeyboardButton<juce::TextButton> presetNameButton;
    std::unique_ptr<juce::DrawableButton> prevButton;
    std::unique_ptr<juce::DrawableButton> nextButton;
    std::unique_ptr<juce::DrawableButton> configButton;
    std::unique_ptr<juce::DrawableButton> saveButton;

private:
    std::unique_ptr<juce::Drawable> logo;
    std::unique_ptr<juce::Drawable> makerLogo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderView)
};
} // namespace Torvelle
