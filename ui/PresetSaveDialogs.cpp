/*
 * Builds the preset-saving questions as alert windows in the palette's colours and runs them
 * without blocking. createDialog makes a window with a confirm button that answers 1 and, unless
 * told otherwise, a CANCEL button that answers 0. show then makes that window the one open dialog,
 * deleting any earlier one, and enters the modal state with the answer callback. The destructor
 * deletes whatever dialog is still open, so at most one dialog from this object exists at a time.
 */
#include "PresetSaveDialogs.h"

namespace Torvelle
{
PresetSaveDialogs::PresetSaveDialogs (juce::Component& component) : associatedComponent (&component) {}

PresetSaveDialogs::~PresetSaveDialogs()
{
    // openDialog is a SafePointer, so a dialog that was already answered and deleted yields null
    // here and nothing is deleted twice.
    delete openDialog.getComponent();
}

juce::AlertWindow* PresetSaveDialogs::createDialog (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                                                    bool canCancel)
{
    const auto background = palette->getColour (ColourPalette::background);
    const auto panel = palette->getColour (ColourPalette::panel);
    const auto text = palette->getColour (ColourPalette::lightText);
    const auto accent = palette->getColour (ColourPalette::accent);

    auto* dialog = new juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, associatedComponent);
    dialog->setColour (juce::AlertWindow::backgroundColourId, background);
    dialog->setColour (juce::AlertWindow::textColourId, text);
    dialog->setColour (juce::AlertWindow::outlineColourId, panel);

    dialog->addButton (confirmText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    if (canCancel)
        dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // The buttons just added are TextButton children of the window, and only they are recoloured;
    // the text editor that askForName adds comes later and is coloured there.
    for (auto* child : dialog->getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            button->setColour (juce::TextButton::buttonColourId, panel);
            button->setColour (juce::TextButton::buttonOnColourId, panel);
            button->setColour (juce::TextButton::textColourOffId, text);
            button->setColour (juce::TextButton::textColourOnId, accent);
        }
    }
    return dialog;
}

void PresetSaveDialogs::show (juce::AlertWindow* dialog, std::function<void (int)> onAnswer)
{
    // A still-open dialog is deleted before the new one takes its place, so repeated save requests
    // never stack windows.
    delete openDialog.getComponent();
    openDialog = dialog;
    // Both flags are true: the window takes the keyboard focus and is deleted when dismissed,
    // which leaves openDialog null.
    dialog->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onAnswer)), true);
}

void PresetSaveDialogs::askForName (const juce::String& suggestion, const juce::String& problem,
                                    std::function<void (const juce::String&)> onName)
{
    // With a problem such as "Name taken", the message is that text, a blank line, then the
    // prompt; with an empty problem it is only the prompt.
    const auto message = problem.isEmpty() ? juce::String ("Name of the new preset:") : problem + "\n\nName of the new preset:";
    auto* dialog = createDialog ("SAVE PRESET", message, "SAVE");
    dialog->addTextEditor (nameEditorId, suggestion);
    auto* editor = dialog->getTextEditor (nameEditorId);
    const auto text = palette->getColour (ColourPalette::lightText);
    const auto accent = palette->getColour (ColourPalette::accent);
    editor->setColour (juce::TextEditor::backgroundColourId, palette->getColour (ColourPalette::textFieldBackground));
    editor->setColour (juce::TextEditor::textColourId, text);
    editor->setColour (juce::TextEditor::outlineColourId, palette->getColour (ColourPalette::panel));
    editor->setColour (juce::TextEditor::focusedOutlineColourId, accent);
    editor->setColour (juce::TextEditor::highlightColourId, accent);
    editor->setColour (juce::TextEditor::highlightedTextColourId, palette->getColour (ColourPalette::textOnColour));
    editor->setColour (juce::CaretComponent::caretColourId, text);
    editor->applyColourToAllText (text);

    // Typing replaces the suggested name at once: the field comes first when the window takes the
    // focus (an alert window's fields select all their text whenever they get it).
    editor->setExplicitFocusOrder (1);
    editor->selectAll();

    // The answer may arrive after the editor, and the dialog with it, are gone: then it means nothing.
    show (dialog, [safeDialog = juce::Component::SafePointer<juce::AlertWindow> (dialog), onName = std::move (onName)] (int result)
          {
              if (result == 1 && safeDialog != nullptr)
                  onName (safeDialog->getTextEditorContents (nameEditorId));
          });
    // Done after show: entering the modal state hands the focus to the window, and this moves it
    // on to the name field.
    editor->grabKeyboardFocus();
}

void PresetSaveDialogs::confirmReplace (const juce::String& name, std::function<void()> onReplace)
{
    auto* dialog = createDialog ("REPLACE PRESET", "A preset named \"" + name + "\" already exists.\nReplace it with the current settings?", "REPLACE");
    show (dialog, [onReplace = std::move (onReplace)] (int result)
          {
              if (result == 1)
                  onReplace();
          });
}

void PresetSaveDialogs::reportSaveFailure (const juce::File& file, const juce::String& reason)
{
    // There is only an OK button, and the empty callback ignores the answer.
    auto* dialog = createDialog ("PRESET NOT SAVED", "\"" + file.getFullPathName() + "\" could not be written:\n" + reason, "OK", false);
    show (dialog, [] (int) {});
}
} // namespace Torvelle
