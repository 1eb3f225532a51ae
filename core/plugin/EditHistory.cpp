/*
 * Records undoable steps in a juce::UndoManager, where each step is a Change holding the captured
 * state before and after. beginAction and endAction nest by counting: the outermost begin captures
 * actionStart, and the outermost end records the difference. Parameter gestures reported by the
 * processor drive the same pair. A clear from any thread only sets a flag, and each message-thread
 * entry point first calls forgetIfCleared, which wipes the manager there. undo and redo set
 * restoring, so the restorer's own writes and gestures are not recorded as new steps.
 */
#include "EditHistory.h"

namespace Torvelle
{
// One recorded action: the state before it and after it. The change has already happened when it
// is recorded, so the first perform does nothing; later ones redo it.
class EditHistory::Change : public juce::UndoableAction
{
public:
    Change (EditHistory& h, EditableState beforeChange, EditableState afterChange)
        : history (h), before (std::move (beforeChange)), after (std::move (afterChange))
    {
    }

    bool perform() override
    {
        // std::exchange returns true only on the first call and clears the flag, so the perform
        // inside push leaves the state untouched.
        if (std::exchange (firstPerform, false))
            return true;
        // The restorer writes only the values where after differs from before.
        history.restore (after, before);
        return true;
    }

    bool undo() override
    {
        history.restore (before, after);
        return true;
    }

    // The history is bounded by its number of actions, whatever each one holds.
    int getSizeInUnits() override { return 1; }

private:
    EditHistory& history;
    EditableState before, after;
    bool firstPerform = true;
};

EditHistory::EditHistory (juce::AudioProcessor& processorToUse, Capture captureToUse, Restore restoreToUse)
    : processor (processorToUse), capture (std::move (captureToUse)), restorer (std::move (restoreToUse))
{
    processor.addListener (this);
}

EditHistory::~EditHistory()
{
    processor.removeListener (this);
}

bool EditHistory::onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}

bool EditHistory::insideAudioProcessing() const noexcept
{
    return processingThread.load() == juce::Thread::getCurrentThreadId();
}

void EditHistory::beginAction()
{
    if (! onMessageThread())
        return;

    forgetIfCleared();
    // Only the outermost begin captures; nested begins just count. For begin, begin, end, end, the
    // capture happens at the first call and the record at the last.
    if (openActions++ == 0)
    {
        capture (actionStart);
        // A fresh action starts from the present state, even if a clear came before it.
        actionForgotten = false;
    }
}

void EditHistory::endAction()
{
    if (! onMessageThread() || openActions == 0)
        return;

    forgetIfCleared();
    // record captures the state now and pushes it against actionStart.
    if (--openActions == 0 && ! actionForgotten)
        record (actionStart);
}

void EditHistory::record (const EditableState& before)
{
    // While an action or gesture is open, the change is left to it, and its end takes this change
    // in.
    if (! onMessageThread() || ! isIdle() || restoring)
        return;

    forgetIfCleared();
    EditableState after;
    capture (after);
    push (before, after);
}

void EditHistory::recordApart (const EditableState& before)
{
    if (! onMessageThread() || restoring)
        return;

    forgetIfCleared();
    EditableState after;
    capture (after);
    if (openActions > 0 && ! actionForgotten)
        push (actionStart, before);
    push (before, after);
    if (openActions > 0)
    {
        // The rest of the open action now starts from after, so its end records only later
        // changes. A forgotten action counts again, because its new start belongs to the present
        // state.
        actionStart = std::move (after);
        actionForgotten = false;
    }
}

void EditHistory::push (const EditableState& before, const EditableState& after)
{
    // Equal states push nothing, so an action that changed nothing leaves no empty step.
    if (after == before)
        return;

    // Each step is its own transaction, so one undo reverts exactly one Change.
    manager.beginNewTransaction();
    manager.perform (new Change (*this, before, after));
}

void EditHistory::forgetIfCleared()
{
    // exchange resets the flag, so one clear wipes the history once.
    if (! clearRequested.exchange (false))
        return;

    manager.clearUndoHistory();
    // An action open at the clear started from the replaced state, so its end must record nothing.
    actionForgotten = openActions > 0;
}

bool EditHistory::undo()
{
    if (! onMessageThread())
        return false;
    forgetIfCleared();
    if (! isIdle() || ! manager.canUndo())
        return false;

    // While the undo runs, record, recordApart and gestures ignore the restorer's writes.
    const juce::ScopedValueSetter<bool> restoringNow (restoring, true);
    return manager.undo();
}

bool EditHistory::redo()
{
    if (! onMessageThread())
        return false;
    forgetIfCleared();
    if (! isIdle() || ! manager.canRedo())
        return false;

    const juce::ScopedValueSetter<bool> restoringNow (restoring, true);
    return manager.redo();
}

bool EditHistory::canUndo() const
{
    // A clear requested on another thread hides the steps at once, before the message thread wipes
    // them.
    return isIdle() && ! clearRequested.load() && manager.canUndo();
}

bool EditHistory::canRedo() const
{
    return isIdle() && ! clearRequested.load() && manager.canRedo();
}

void EditHistory::clear()
{
    clearRequested.store (true);
    if (onMessageThread())
        forgetIfCleared();
}

void EditHistory::restore (const EditableState& target, const EditableState& reference)
{
    restorer (target, reference);
}

void EditHistory::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    // The threads come first: learned MIDI controllers make gestures inside the audio processing,
    // and asking whether this is the message thread takes a lock the audio thread must not take.
    if (insideAudioProcessing() || ! onMessageThread() || restoring || parameterIndex < 0)
        return;

    // The counts grow to cover the index, with new entries starting at zero.
    if ((size_t) parameterIndex >= gestureCounts.size())
        gestureCounts.resize ((size_t) parameterIndex + 1, 0);

    // The first open gesture across all parameters begins one action, so overlapping gestures on
    // different parameters become a single step.
    if (openGestures++ == 0)
        beginAction();
    ++gestureCounts[(size_t) parameterIndex];
}

void EditHistory::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    // An end with no counted begin is ignored, for example one whose begin came while restoring.
    // This keeps the counts from going negative.
    if (insideAudioProcessing() || ! onMessageThread() || restoring || parameterIndex < 0 || (size_t) parameterIndex >= gestureCounts.size()
        || gestureCounts[(size_t) parameterIndex] == 0)
        return;

    --gestureCounts[(size_t) parameterIndex];
    // The action ends only when the last open gesture ends.
    if (--openGestures == 0)
        endAction();
}
} // namespace Torvelle
