#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <ostream>

namespace pixel_tools
{
// The component drawn by its look into a fresh transparent image, as it would be on screen.
inline juce::Image snapshot (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

inline bool isClose (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
           && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance
           && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}
} // namespace pixel_tools

namespace juce
{
// Lets GoogleTest name colours in failure messages.
inline void PrintTo (const Colour& colour, std::ostream* stream)
{
    *stream << "0x" << colour.toDisplayString (true).toLowerCase();
}
} // namespace juce
