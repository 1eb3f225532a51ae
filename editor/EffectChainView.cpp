#include "EffectChainView.h"

void EffectChainView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}
