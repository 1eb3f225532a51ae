#pragma once

#include "EditableState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <functional>
#include <vector>

namespace Torvelle
{
// The undo history of one plug-in instance, kept on the message thread and never saved. An
// action is everything between the outermost beginAction and its endAction; outside any action,
// each parameter gesture made on the message thread (a knob drag, a toggle click) is an action of
// its own. Host automation and learned MIDI controllers, which arrive on other threads or without
// gestures, are never recorded. Calls from any thread but the message thread are ignored, but for
// clear.
class EditHistory : private juce::AudioProcessorListener
{
public:
    // Fills a state with the instance's present values.
    using Capture = std::function<void (EditableState&)>;
    // Writes target's values wherever they differ from reference's, as edits are written.
    using Restore = std::function<void (const EditableState& target, const EditableState& reference)>;

    static constexpr int maxActions = 100;

    EditHistory (juce::AudioProcessor& processor, Capture capture, Restore restore);
    ~EditHistory() override;

    void beginAction();
    void endAction();
    // Records what changed since before was captured as one action, unless an action is under way
    // (which then takes the change in).
    void record (const EditableState& before);
    // Records what changed since before was captured as an action of its own, also while an action
    // is under way: that action's part before the change becomes a step of its own, and its rest
    // starts afresh after the change. For changes that come from outside the editor, such as a
    // program change, which undo must never blend into the user's drag.
    void recordApart (const EditableState& before);

    // Both refuse while an action is under way.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    // Forgets every step, for a state that replaced everything. Any thread: hosts load their state
    // on threads of their own, so the message thread forgets at its next use of the history. An
    // action under way then records nothing, since its start belongs to the replaced state.
    void clear();

    // One action for as long as it lives.
    class ScopedAction
    {
    public:
        explicit ScopedAction (EditHistory& h) : history (h) { history.beginAction(); }
        ~ScopedAction() { history.endAction(); }

    private:
        EditHistory& history;
        JUCE_DECLARE_NON_COPYABLE (ScopedAction)
    };

    // Marks a block of audio processing: the gestures of learned MIDI controllers in it are not the
    // user's edits, also when a host processes on the message thread. Allocates nothing and takes
    // no lock: it notes only which thread processes.
    class ScopedAudioProcessing
    {
    public:
        explicit ScopedAudioProcessing (EditHistory& h) noexcept
            : history (h), previous (h.processingThread.exchange (juce::Thread::getCurrentThreadId()))
        {
        }

        ~ScopedAudioProcessing() { history.processingThread.store (previous); }

    private:
        EditHistory& history;
        juce::Thread::ThreadID previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedAudioProcessing)
    };

private:
    class Change;

    static bool onMessageThread();
    bool insideAudioProcessing() const noexcept;
    bool isIdle() const noexcept { return openActions == 0 && openGestures == 0; }
    // Adds the step from before to after, if they differ.
    void push (const EditableState& before, const EditableState& after);
    void forgetIfCleared();
    void restore (const EditableState& target, const EditableState& reference);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex) override;

    juce::AudioProcessor& processor;
    Capture capture;
    Restore restorer;
    juce::UndoManager manager { maxActions, maxActions };
    EditableState actionStart;
    int openActions = 0;
    // The open action began before a clear and records nothing.
    bool actionForgotten = false;
    std::atomic<bool> clearRequested { false };
    // Gestures under way, by parameter index: each begin is matched by its own end.
    std::vector<int> gestureCounts;
    int openGestures = 0;
    bool restoring = false;
    // The thread inside a block of audio processing, if any.
    std::atomic<juce::Thread::ThreadID> processingThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE (EditHistory)
};
} // namespace Torvelle
