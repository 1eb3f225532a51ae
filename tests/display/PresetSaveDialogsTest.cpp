#include "support/MessageLoop.h"
#include "ui/PresetSaveDialogs.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Torvelle;

namespace
{
juce::AlertWindow* openDialog()
{
    return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
}

// The name dialog as the user leaves it: a name typed into its field and SAVE pressed. Returns
// whether a dialog was open to answer.
bool answerWith (const juce::String& typed)
{
    auto* dialog = openDialog();
    if (dialog == nullptr)
        return false;
    dialog->getTextEditor (PresetSaveDialogs::nameEditorId)->setText (typed);
    dialog->exitModalState (1);
    return true;
}
} // namespace

TEST (PresetSaveDialogs, TheNameTypedIsTheAnswer)
{
    juce::Component editor;
    PresetSaveDialogs dialogs (editor);
    std::optional<juce::String> answer;
    dialogs.askForName ("Old", {}, [&answer] (const juce::String& name) { answer = name; });

    ASSERT_TRUE (answerWith ("New"));
    TorvelleTest::dispatchPendingMessages();

    EXPECT_EQ (answer, juce::String ("New"));
}

// The window system shows the dialog a moment after it is opened, and no window manager may be
// there to give it the keyboard: the field must take it by itself, so that typing replaces the
// suggested name and Return saves, without a click into the field.
TEST (PresetSaveDialogs, TheNameFieldTakesTheKeyboardSoTypingReplacesTheName)
{
    juce::Component editor;
    PresetSaveDialogs dialogs (editor);
    std::optional<juce::String> answer;
    dialogs.askForName ("Old Name", {}, [&answer] (const juce::String& name) { answer = name; });
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    auto* field = dialog->getTextEditor (PresetSaveDialogs::nameEditorId);

    // The window system's answers, and the field's own pending update of its text, arrive first.
    for (int i = 0; i < 30; ++i)
    {
        TorvelleTest::dispatchPendingMessages();
        juce::Thread::sleep (10);
    }
    ASSERT_TRUE (field->hasKeyboardFocus (false)) << "focused: "
        << (juce::Component::getCurrentlyFocusedComponent() != nullptr ? juce::Component::getCurrentlyFocusedComponent()->getName() : "nothing");
    EXPECT_EQ (field->getHighlightedText(), "Old Name");

    // Keys as the window system delivers them: to the focused component, then up its parents.
    auto* peer = dialog->getPeer();
    ASSERT_NE (peer, nullptr);
    for (const auto character : juce::String ("New"))
        peer->handleKeyPress (juce::KeyPress (character, {}, character));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    TorvelleTest::dispatchPendingMessages();

    EXPECT_EQ (answer, juce::String ("New"));
}

// The framework delivers the answer later, from its event loop; by then the editor, and the dialog
// with it, may be gone.
TEST (PresetSaveDialogs, AnAnswerArrivingAfterTheEditorClosedIsIgnored)
{
    juce::Component editor;
    std::optional<juce::String> answer;
    {
        PresetSaveDialogs dialogs (editor);
        dialogs.askForName ("Old", {}, [&answer] (const juce::String& name) { answer = name; });
        ASSERT_TRUE (answerWith ("New"));
    }
    TorvelleTest::dispatchPendingMessages();

    EXPECT_FALSE (answer.has_value());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST (PresetSaveDialogs, AFailedSaveNamesTheFileAndTheReason)
{
    juce::Component editor;
    PresetSaveDialogs dialogs (editor);
    dialogs.reportSaveFailure (juce::File ("/presets/Night.tvlp"), "Permission denied");

    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    juce::String message;
    for (auto* child : dialog->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            message << label->getText();
    EXPECT_TRUE (message.contains ("/presets/Night.tvlp")) << message;
    EXPECT_TRUE (message.contains ("Permission denied")) << message;
    EXPECT_EQ (dialog->getNumButtons(), 1);
    dialog->exitModalState (1);
    TorvelleTest::dispatchPendingMessages();
}
