#include "ScopeView.h"

namespace Torvelle
{
namespace
{
constexpr int columns = 256;
constexpr int samplesPerColumn = 32;
constexpr int widthInSamples = columns * samplesPerColumn;
} // namespace

ScopeView::ScopeView (ScopeFeed& feedToShow) : juce::AudioVisualiserComponent (1), feed (feedToShow)
{
    setBufferSize (columns);
    setSamplesPerBlock (samplesPerColumn);
    clear();
    // No timer of its own: every wake-up of an idle editor costs, and the editor's refresh is enough.
    setRepaintRate (0);
}

bool ScopeView::takeNewSamples()
{
    bool changed = false;
    for (int taken; (taken = feed.pull (chunk.data(), (int) chunk.size())) > 0;)
    {
        const float* samples = chunk.data();
        pushBuffer (&samples, 1, taken);

        const bool silent = std::all_of (chunk.begin(), chunk.begin() + taken, [] (float sample) { return sample == 0.0f; });
        changed = changed || ! silent || silenceShown < widthInSamples;
        silenceShown = silent ? juce::jmin (widthInSamples, silenceShown + taken) : 0;
    }
    return changed;
}

void ScopeView::refresh()
{
    if (takeNewSamples())
        repaint();
}
} // namespace Torvelle
