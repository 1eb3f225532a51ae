// Peak resident memory of torvelle-render against the length of what it renders: a file of noise
// of each length in minutes (default 1 and 10; 48 kHz stereo) is written to a temporary folder
// and rendered through the start-up preset "Dubbed1", and the peak of each render is printed. The tool streams, so the peaks are about
// equal; the program fails if the longest file's peak exceeds the shortest's by more than 16 MB.
// usage: torvelle_render_memory [minutes ...]
#include <juce_audio_formats/juce_audio_formats.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 48000;
constexpr double allowedGrowthMegabytes = 16.0;

bool writeNoise (const juce::File& file, double minutes)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate, 2, 16, {}, 0));
    if (writer == nullptr)
        return false;
    juce::Random random (7);
    juce::AudioBuffer<float> block (2, blockSize);
    for (juce::int64 written = 0, total = (juce::int64) (minutes * 60.0 * sampleRate); written < total; written += blockSize)
    {
        const int length = (int) juce::jmin ((juce::int64) blockSize, total - written);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < length; ++i)
                block.setSample (channel, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
        if (! writer->writeFromAudioSampleBuffer (block, 0, length))
            return false;
    }
    return true;
}

// Runs the tool with its home in the given folder and returns its peak resident memory in MB, or
// a negative number if it failed.
double renderPeakMegabytes (const juce::File& input, const juce::File& output, const juce::File& home)
{
    std::vector<std::string> words { TORVELLE_RENDER_TOOL, "--quiet", "--preset", TORVELLE_SOURCE_DIR "/presets/Dubbed1.tvlp",
                                     input.getFullPathName().toStdString(), output.getFullPathName().toStdString() };
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    pid_t child = -1;
    if (::posix_spawn (&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1.0;
    int status = 0;
    rusage usage {};
    if (::wait4 (child, &status, 0, &usage) != child || ! WIFEXITED (status) || WEXITSTATUS (status) != 0)
        return -1.0;
    return (double) usage.ru_maxrss / 1024.0; // ru_maxrss is in kilobytes
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<double> lengths;
    for (int i = 1; i < argc; ++i)
        lengths.push_back (std::atof (argv[i]));
    if (lengths.empty())
        lengths = { 1.0, 10.0 };

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("torvelle-render-memory", "", false);
    folder.getChildFile ("home/.config").createDirectory();
    std::vector<double> peaks;
    for (const auto minutes : lengths)
    {
        const auto input = folder.getChildFile ("noise.wav");
        const auto output = folder.getChildFile ("rendered.wav");
        if (minutes <= 0.0 || ! writeNoise (input, minutes))
        {
            std::fprintf (stderr, "cannot write %g minutes of noise in %s\n", minutes, folder.getFullPathName().toRawUTF8());
            folder.deleteRecursively();
            return 1;
        }
        const double peak = renderPeakMegabytes (input, output, folder.getChildFile ("home"));
        input.deleteFile();
        output.deleteFile();
        if (peak < 0.0)
        {
            std::fprintf (stderr, "torvelle-render failed on %g minutes of noise\n", minutes);
            folder.deleteRecursively();
            return 1;
        }
        std::printf ("%7.1f minutes at 48 kHz stereo: peak resident %7.1f MB\n", minutes, peak);
        peaks.push_back (peak);
    }
    folder.deleteRecursively();

    const double growth = peaks.back() - peaks.front();
    std::printf ("growth from the first to the last length: %+.1f MB (allowed %.0f MB)\n", growth, allowedGrowthMegabytes);
    return growth <= allowedGrowthMegabytes ? 0 : 1;
}
