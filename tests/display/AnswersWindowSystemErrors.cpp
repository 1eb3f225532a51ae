#include <juce_events/juce_events.h>

namespace
{
// A display without a window manager lacks some of the atoms the framework asks about, and the
// window system reports that as an error that ends the program unless someone answers it: hosts
// answer it for their plug-ins, and the framework for applications. This program declares itself
// an application, before its first window, so that the framework answers.
const bool answersWindowSystemErrors = []
{
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    return true;
}();
} // namespace
