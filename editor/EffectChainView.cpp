#include "EffectChainView.h"

EffectChainView::EffectChainView()
{
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i] = std::make_unique<EffectBlockComponent>();
        addAndMakeVisible (*blocks[i]);
        metas[i] = std::make_unique<EffectBlockMetaComponent>();
        addAndMakeVisible (*metas[i]);
    }
}

EffectChainView::~EffectChainView() = default;

void EffectChainView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void EffectChainView::resized()
{
    const auto column = getWidth() / Torvelle::numSlots;

    for (int i = 0; i < Torvelle::numSlots; ++i)
    {
        blocks[(size_t) i]->setBounds (i * column, 0, column, column);
        metas[(size_t) i]->setBounds (i * column, column, column, juce::jmax (0, getHeight() - column));
    }
}

int EffectChainView::indexOfBlock (const juce::Component* component) const noexcept
{
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].get() == component)
            return (int) i;

    return -1;
}
