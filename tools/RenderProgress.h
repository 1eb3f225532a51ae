#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <ostream>

namespace Torvelle::render
{
// Told after every block how far a render has come: frames written of all frames, at a sample rate.
using ProgressCallback = std::function<void (juce::int64 framesDone, juce::int64 totalFrames, double sampleRate)>;

// A render's progress on one terminal line, rewritten in place: the share done, the speed as a
// multiple of real time and the time left. The line is rewritten a few times a second at most,
// and ends once the render is complete.
class RenderProgress
{
public:
    explicit RenderProgress (std::ostream& terminal);

    void update (juce::int64 framesDone, juce::int64 totalFrames, double sampleRate);

    // The line's text after elapsedSeconds of rendering, e.g. "42% done, 35.1x real time, 0:12 left".
    static juce::String describe (juce::int64 framesDone, juce::int64 totalFrames, double sampleRate, double elapsedSeconds);

private:
    std::ostream& terminal;
    double startMs;
    double lastShownMs = 0.0;
};
} // namespace Torvelle::render
