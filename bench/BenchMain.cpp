#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The processor owns a component, so the message manager must exist while benchmarks run.
// Instances run with a private home folder, so they neither read nor write the user's presets.
int main (int argc, char** argv)
{
    const auto home = std::filesystem::temp_directory_path() / ("torvelle-bench-" + std::to_string (::getpid()));
    std::filesystem::create_directories (home / ".config");
    ::setenv ("HOME", home.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
