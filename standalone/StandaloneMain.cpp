#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

// Defined in StandaloneApplication.cpp: it makes the application that opens the window.
juce::JUCEApplicationBase* juce_CreateApplication();

namespace
{
const char* const helpText =
    "Usage: torvelle [--help | --version]\n"
    "\n"
    "Opens the Torvelle multi-effect as a standalone application. It plays the sound card's input\n"
    "through the effects to its output; the audio and MIDI devices are chosen under Options in\n"
    "its window. The bar under the title sets the tempo and starts and stops the transport that\n"
    "the step sequencers follow.\n"
    "\n"
    "Options:\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

bool isOption (const char* argument, const char* option)
{
    return std::strcmp (argument, option) == 0;
}

// Answers --help and --version on the terminal without opening a window (the manual page is made
// from them); everything else starts the application as the framework's own entry point would.
int answerOrRun (int argc, char* argv[])
{
    if (argc == 2 && isOption (argv[1], "--help"))
    {
        std::cout << helpText;
        return 0;
    }
    if (argc == 2 && isOption (argv[1], "--version"))
    {
        std::cout << "torvelle " << JucePlugin_VersionString << '\n';
        return 0;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
   #if JUCE_WINDOWS
    // The framework reads a Windows application's arguments from the process's own command line.
    return juce::JUCEApplicationBase::main();
   #else
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
   #endif
}
} // namespace

#if JUCE_WINDOWS
// A Windows window application starts at WinMain, as the framework's own entry point does; the C
// library still parses the command line into __argc and __argv.
extern "C" int __stdcall WinMain (struct HINSTANCE__*, struct HINSTANCE__*, char*, int);

extern "C" int __stdcall WinMain (struct HINSTANCE__*, struct HINSTANCE__*, char*, int)
{
    return answerOrRun (__argc, __argv);
}
#else
int main (int argc, char* argv[])
{
    return answerOrRun (argc, argv);
}
#endif
