// Resident memory of plug-in instances: after construction, after prepare, and after each effect
// type has played for 10 s in slot 1; then many instances side by side in one process.
// usage: torvelle_memory [instances (default 16)]
#include "core/plugin/TorvelleAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Torvelle;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double megabyte = 1024.0 * 1024.0;
// The limit in megabytes applies to one prepared instance and, multiplied by the count, to the
// whole group.
constexpr double budgetPerInstance = 64.0;

double residentMegabytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second field of statm is the number of resident pages, and multiplying it by the page
    // size gives bytes. Example: 25600 pages of 4096 bytes are 100 MB. If the file cannot be read,
    // both values stay 0.
    statm >> pages >> resident;
    return (double) resident * (double) ::sysconf (_SC_PAGESIZE) / megabyte;
}

double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

void setParameter (TorvelleAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getParameterTree().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void play (TorvelleAudioProcessor& processor, double seconds)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);
    // The block count is truncated: 10 s at 48 kHz in 512-sample blocks is 937.5, so 937 blocks
    // are played, just under 10 s.
    const int blocks = (int) (seconds * sampleRate / blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        // Fresh noise goes into every block from a fixed seed, so each call of play feeds the same
        // sequence.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (channel, i, random.nextFloat() - 0.5f);
        processor.processBlock (block, midi);
    }
}

int report (int numInstances)
{
    // The processor needs the message manager, so it is created before the first instance and
    // outlives all of them, including the group built at the end.
    const juce::ScopedJuceInitialiser_GUI juce;
    // Later figures subtract this baseline, so memory used by the JUCE initialisation is not
    // charged to the instances.
    const double atStart = residentMegabytes();
    std::printf ("resident at start                %8.1f MB\n", atStart);

    auto start = std::chrono::steady_clock::now();
    auto processor = std::make_unique<TorvelleAudioProcessor>();
    const double constructionMs = millisecondsSince (start);
    const double afterConstruction = residentMegabytes();
    std::printf ("after construction               %8.1f MB  (+%.1f MB, %.1f ms)\n", afterConstruction, afterConstruction - atStart, constructionMs);

    start = std::chrono::steady_clock::now();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    const double prepareMs = millisecondsSince (start);
    const double afterPrepare = residentMegabytes();
    std::printf ("after prepare (48 kHz / 512)     %8.1f MB  (+%.1f MB, %.1f ms; construction + prepare %.1f ms)\n",
                 afterPrepare, afterPrepare - atStart, prepareMs, constructionMs + prepareMs);

    // All six slots are set to type 0 first, so only slot 0 changes in the loop below.
    for (int slot = 0; slot < 6; ++slot)
        setParameter (*processor, "fx_type_ctl_" + juce::String (slot), 0.0f);
    // With X and Y fixed, sequencing off and bypass off, every type plays under the same steady
    // controls.
    setParameter (*processor, "x_ctl_0", 0.5f);
    setParameter (*processor, "y_ctl_0", 0.5f);
    setParameter (*processor, "x_seq_active_0", 0.0f);
    setParameter (*processor, "y_seq_active_0", 0.0f);
    setParameter (*processor, "bypass_0", 0.0f);
    for (int type = 0; type < 24; ++type)
    {
        setParameter (*processor, "fx_type_ctl_0", (float) type);
        play (*processor, 10.0);
        // Each line prints the growth since the start, so memory kept from earlier types stays in
        // the figure.
        std::printf ("after type %2d %-14s played 10 s %8.1f MB\n", type,
                     processor->getEffectTypes().entries[(size_t) type].name.toRawUTF8(), residentMegabytes() - atStart);
    }

    start = std::chrono::steady_clock::now();
    // A second prepare after every type has played shows whether preparing again adds memory, and
    // how long it takes.
    processor->prepareToPlay (sampleRate, blockSize);
    std::printf ("after a new prepare              %8.1f MB  (%.1f ms)\n", residentMegabytes() - atStart, millisecondsSince (start));
    // The single instance is destroyed before beforeMany is taken, so its live objects are not
    // counted in the group's figure.
    processor.reset();

    const double beforeMany = residentMegabytes();
    std::vector<std::unique_ptr<TorvelleAudioProcessor>> instances;
    for (int i = 0; i < numInstances; ++i)
    {
        instances.push_back (std::make_unique<TorvelleAudioProcessor>());
        instances.back()->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instances.back()->prepareToPlay (sampleRate, blockSize);
        // Each instance plays one second before the next one is made, so its buffers have been
        // touched and count as resident.
        play (*instances.back(), 1.0);
    }
    const double many = residentMegabytes() - beforeMany;
    // Example: 16 instances are allowed 64 × 16 = 1024 MB together.
    const bool withinBudget = many <= budgetPerInstance * numInstances;
    std::printf ("%d instances prepared, 1 s played  %8.1f MB  (budget %.0f MB: %s)\n", numInstances, many,
                 budgetPerInstance * numInstances, withinBudget ? "within" : "EXCEEDED");
    const bool singleWithin = afterPrepare - atStart <= budgetPerInstance;
    // The exit code is 0 only if both the group and the single prepared instance stay within the
    // budget.
    return withinBudget && singleWithin ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    // A private home folder, so the instances neither read nor write the user's presets and settings.
    const auto home = std::filesystem::temp_directory_path() / ("torvelle-memory-" + std::to_string (::getpid()));
    std::filesystem::create_directories (home / ".config");
    ::setenv ("HOME", home.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    // An argument below 1, or one that atoi cannot parse and reads as 0, becomes 1; with no
    // argument 16 instances are made.
    const int result = report (argc > 1 ? std::max (1, std::atoi (argv[1])) : 16);
    std::error_code ignored;
    // Removal errors go into ignored, so a failed cleanup does not change the exit code.
    std::filesystem::remove_all (home, ignored);
    return result;
}
