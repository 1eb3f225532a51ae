#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <utility>
#include <vector>

namespace Torvelle
{
// The preset or state last loaded or saved: its name, which the header shows, and the values it
// held, which the unsaved-changes marker compares against. Hosts load and save their state on
// threads of their own while the editor reads both at every refresh, so every access holds a
// lock; the audio thread never touches it.
class LastPreset
{
public:
    juce::String getName() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return name;
    }

    void setName (const juce::String& newName)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        name = newName;
    }

    // The vectors are built by the callers, so that nothing allocates while the lock is held.
    void setValues (std::vector<float> newValues)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        std::swap (values, newValues);
    }

    // The name and the values together, so that no other thread's load or save comes between them.
    void remember (const juce::String& newName, std::vector<float> newValues)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        name = newName;
        std::swap (values, newValues);
    }

    void read (juce::String& nameOut, std::vector<float>& valuesOut) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        nameOut = name;
        valuesOut = values;
    }

    // Whether the values that visitValues hands over differ from the remembered ones, compared in
    // place: the editor asks at every refresh, and an idle editor should not allocate.
    template <typename VisitValues>
    bool differsFrom (VisitValues&& visitValues) const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        size_t index = 0;
        bool differs = false;
        visitValues ([&] (float value)
        {
            differs = differs || index >= values.size() || values[index] != value;
            ++index;
        });
        return differs || index != values.size();
    }

private:
    mutable std::mutex mutex;
    juce::String name { "INIT" };
    std::vector<float> values;
};
} // namespace Torvelle
