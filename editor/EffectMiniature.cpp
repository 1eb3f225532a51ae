#include "EffectMiniature.h"

void EffectMiniature::setType (int index)
{
    const auto& entry = typeTable->entries[(size_t) index];
    name = entry.name;
    colour = juce::Colour (typeTable->categoryColours[(size_t) entry.category]);
    typeIndex = index;
    setTooltip (entry.description + "\nDrag onto a block to use this effect there.");
}

void EffectMiniature::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    g.setColour (colour.withAlpha ((juce::uint8) 0x0c));
    g.fillRoundedRectangle (area, 4.0f);

    g.setColour (colour);
    g.drawFittedText (name, getLocalBounds(), juce::Justification::centred, 1, 0.0f);
    g.drawRoundedRectangle (area, 4.0f, 2.0f);
}

void EffectMiniature::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        rightClicked.sendSynchronousChangeMessage();
}

void EffectMiniature::mouseDrag (const juce::MouseEvent&)
{
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        container->startDragging (typeIndex, this, juce::ScaledImage(), false);
}
