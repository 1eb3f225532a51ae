#pragma once

#include "ui/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Torvelle
{
// The two questions that saving a preset asks the user, and the news of a save that failed. The
// editor shows them as asynchronous dialogs; tests answer them directly.
class PresetSaveQuestions
{
public:
    virtual ~PresetSaveQuestions() = default;

    // Asks for the name of the new preset. onName receives the text typed; a cancelled dialog
    // never calls it. problem, when not empty, says why the name asked for before could not be used.
    virtual void askForName (const juce::String& suggestion, const juce::String& problem,
                             std::function<void (const juce::String&)> onName) = 0;

    // Asks before an existing preset is replaced; onReplace runs only when the user agrees.
    virtual void confirmReplace (const juce::String& name, std::function<void()> onReplace) = 0;

    // Says that the preset file could not be written, and why.
    virtual void reportSaveFailure (const juce::File& file, const juce::String& reason) = 0;
};

// The questions as asynchronous alert windows over the editor, in the editor's colours.
class PresetSaveDialogs final : public PresetSaveQuestions
{
public:
    explicit PresetSaveDialogs (juce::Component& associatedComponent);
    ~PresetSaveDialogs() override;

    void askForName (const juce::String& suggestion, const juce::String& problem,
                     std::function<void (const juce::String&)> onName) override;
    void confirmReplace (const juce::String& name, std::function<void()> onReplace) override;
    void reportSaveFailure (const juce::File& file, const juce::String& reason) override;

    static constexpr const char* nameEditorId = "name";

private:
    // Shows a dialog without blocking; onAnswer gets the number of the button that closed it
    // (1 for the first, 0 for the second or Escape). It is deleted once answered.
    void show (juce::AlertWindow* dialog, std::function<void (int)> onAnswer);
    juce::AlertWindow* createDialog (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                                     bool canCancel = true);

    juce::Component* associatedComponent;
    juce::SharedResourcePointer<ColourPalette> palette;
    // The open dialog, closed with the editor so that it never outlives what it reports to.
    juce::Component::SafePointer<juce::AlertWindow> openDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSaveDialogs)
};
} // namespace Torvelle
