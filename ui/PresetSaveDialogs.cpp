#include "PresetSaveDialogs.h"

PresetSaveDialogs::PresetSaveDialogs (juce::Component& component) : associatedComponent (&component) {}

PresetSaveDialogs::~PresetSaveDialogs()
{
    delete nameDialog.getComponent();
}

void PresetSaveDialogs::askForName (const juce::String& suggestion, const juce::String& problem,
                                    std::function<void (const juce::String&)> onName)
{
    delete nameDialog.getComponent();

    const auto message = problem.isEmpty() ? juce::String ("Name of the new preset:") : problem + "\n\nName of the new preset:";
    auto* dialog = new juce::AlertWindow ("SAVE PRESET", message, juce::MessageBoxIconType::NoIcon, associatedComponent);
    dialog->addTextEditor (nameEditorId, suggestion);
    dialog->addButton ("SAVE", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    nameDialog = dialog;

    dialog->enterModalState (true,
                             juce::ModalCallbackFunction::create ([dialog, onName = std::move (onName)] (int result)
                                                                  {
                                                                      if (result == 1)
                                                                          onName (dialog->getTextEditorContents (nameEditorId));
                                                                  }),
                             true);

    // Typing replaces the suggested name at once.
    if (auto* editor = dialog->getTextEditor (nameEditorId))
    {
        editor->selectAll();
        editor->grabKeyboardFocus();
    }
}

void PresetSaveDialogs::confirmReplace (const juce::String& name, std::function<void()> onReplace)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "REPLACE PRESET",
                                        "A preset named \"" + name + "\" already exists. Replace it with the current settings?",
                                        "REPLACE", "CANCEL", associatedComponent,
                                        juce::ModalCallbackFunction::create ([onReplace = std::move (onReplace)] (int result)
                                                                             {
                                                                                 if (result == 1)
                                                                                     onReplace();
                                                                             }));
}
