#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test runs with a private home folder, so nothing touches the real user's presets or
// settings, and with one JUCE initialiser for the whole run, so components work headless.
int main (int argc, char** argv)
{
    auto home = std::filesystem::temp_directory_path() / ("torvelle-tests-" + std::to_string (::getpid()));
    std::filesystem::create_directories (home / ".config");
    ::setenv ("HOME", home.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
