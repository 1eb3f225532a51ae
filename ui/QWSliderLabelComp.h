#pragma once

#include "QWLook.h"

namespace Torvelle
{
// The text box that QWLook gives a slider: a label on a near-black ground.
class QWLook::SliderLabelComp : public juce::Label
{
public:
    SliderLabelComp();

    void paint (juce::Graphics&) override;

private:
    juce::SharedResourcePointer<ColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLabelComp)
};
} // namespace Torvelle
