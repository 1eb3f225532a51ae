#include "WavFiles.h"
#include "core/engine/PluginIdentity.h"
#include "core/engine/StateDocument.h"
#include "effects/EffectTypeTable.h"
#include "support/PresetFolder.h"
#include "support/ProcessorHarness.h"
#include "support/ReferenceDcBlocker.h"
#include "support/RenderToolRunner.h"
#include "support/StateSnapshot.h"
#include "support/TempFolder.h"
#include "support/TerminalRun.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using TorvelleTest::readWav;
using TorvelleTest::runRenderTool;
using TorvelleTest::writeWav;

TEST (RenderTool, RendersLikeTheProcessorInBlocks)
{
    TorvelleTest::TempFolder temp;
    auto input = TorvelleTest::noise (20000, 0.4f, 9);
    writeWav (temp.file ("in.wav"), input, 48000.0, 32);

    const auto result = runRenderTool ({ "--set", "fx_type_ctl_0=9", "--set", "x_ctl_0=0.25", "--set", "Dry_Wet=50",
                                         "--block", "300", "--tail", "0.1", temp.file ("in.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    ASSERT_EQ (result.exitCode, 0) << result.output;

    double rate = 0.0;
    int bits = 0;
    const auto rendered = readWav (temp.file ("out.wav"), rate, bits);
    EXPECT_EQ (rate, 48000.0);
    EXPECT_EQ (bits, 32);
    ASSERT_EQ (rendered.getNumSamples(), 20000 + 4800);
    ASSERT_EQ (rendered.getNumChannels(), 2);

    TorvelleTest::ProcessorHarness host (48000.0, 300);
    host.set ("fx_type_ctl_0", 9.0f);
    host.set ("x_ctl_0", 0.25f);
    host.set ("Dry_Wet", 50.0f);
    juce::AudioBuffer<float> padded (2, 24800);
    padded.clear();
    for (int channel = 0; channel < 2; ++channel)
        padded.copyFrom (channel, 0, input, channel, 0, 20000);
    // The tool gives the processor a play head; sequencers are off, so the result cannot depend on it.
    const auto expected = host.process (padded);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            ASSERT_EQ (rendered.getSample (channel, i), expected.getSample (channel, i)) << channel << ":" << i;

    // The file written a block at a time has the same bytes, header included, as the whole
    // result written in one go, as the tool wrote it before it streamed.
    writeWav (temp.file ("whole.wav"), expected, 48000.0, 32);
    juce::MemoryBlock streamedBytes, wholeBytes;
    temp.file ("out.wav").loadFileAsData (streamedBytes);
    temp.file ("whole.wav").loadFileAsData (wholeBytes);
    EXPECT_TRUE (streamedBytes == wholeBytes) << streamedBytes.getSize() << " bytes against " << wholeBytes.getSize();
}

TEST (RenderTool, ReadsEveryFormatInBlocksAsAWholeFileRead)
{
    TorvelleTest::TempFolder temp;
    const auto stereo = TorvelleTest::noise (30001, 0.4f, 17);
    juce::AudioBuffer<float> mono (1, stereo.getNumSamples());
    mono.copyFrom (0, 0, stereo, 0, 0, stereo.getNumSamples());

    struct Case
    {
        const char* name;
        std::function<juce::AudioFormat*()> makeFormat;
        const juce::AudioBuffer<float>& audio;
        int bits;
        int quality;
    };
    const Case cases[] = {
        { "in.wav", [] { return new juce::WavAudioFormat(); }, stereo, 16, 0 },
        { "mono.wav", [] { return new juce::WavAudioFormat(); }, mono, 24, 0 },
        { "in.aiff", [] { return new juce::AiffAudioFormat(); }, stereo, 24, 0 },
        { "in.flac", [] { return new juce::FlacAudioFormat(); }, stereo, 16, 0 },
        { "in.ogg", [] { return new juce::OggVorbisAudioFormat(); }, stereo, 16, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const std::unique_ptr<juce::AudioFormat> format (c.makeFormat());
        {
            std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (temp.file (c.name).createOutputStream().release(), 44100.0,
                                                                                      (unsigned int) c.audio.getNumChannels(), c.bits, {}, c.quality));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (c.audio, 0, c.audio.getNumSamples()));
        }

        // The whole file read at once, as the tool read it before it streamed.
        std::unique_ptr<juce::AudioFormatReader> reader (format->createReaderFor (temp.file (c.name).createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        const int length = (int) reader->lengthInSamples;
        const int tail = 2205;
        juce::AudioBuffer<float> whole (2, length + tail);
        whole.clear();
        reader->read (&whole, 0, length, 0, true, reader->numChannels > 1);

        const auto result = runRenderTool ({ "--set", "fx_type_ctl_0=9", "--set", "x_ctl_0=0.7", "--block", "700", "--tail", "0.05",
                                             temp.file (c.name).getFullPathName(), temp.file ("out.wav").getFullPathName() });
        ASSERT_EQ (result.exitCode, 0) << result.output;

        TorvelleTest::ProcessorHarness host (44100.0, 700);
        host.set ("fx_type_ctl_0", 9.0f);
        host.set ("x_ctl_0", 0.7f);
        const auto expected = host.process (whole);
        const auto rendered = TorvelleTest::readWavSamples (temp.file ("out.wav"));
        ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < rendered.getNumSamples(); ++i)
                ASSERT_EQ (rendered.getSample (channel, i), expected.getSample (channel, i)) << channel << ":" << i;
    }
}

TEST (RenderTool, MonoInputIsDuplicated)
{
    TorvelleTest::TempFolder temp;
    juce::AudioBuffer<float> mono (1, 1000);
    for (int i = 0; i < 1000; ++i)
        mono.setSample (0, i, std::sin ((float) i * 0.05f) * 0.5f);
    writeWav (temp.file ("mono.wav"), mono, 44100.0);
    ASSERT_EQ (runRenderTool ({ temp.file ("mono.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() }).exitCode, 0);

    double rate = 0.0;
    int bits = 0;
    const auto rendered = readWav (temp.file ("out.wav"), rate, bits);
    ASSERT_EQ (rendered.getNumChannels(), 2);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (rendered.getSample (0, i), rendered.getSample (1, i));

    // Both sides carry the tone: the default chain plays the duplicated input through its DC blocker.
    const auto written = readWav (temp.file ("mono.wav"), rate, bits);
    juce::AudioBuffer<float> duplicated (2, 1000);
    for (int channel = 0; channel < 2; ++channel)
        duplicated.copyFrom (channel, 0, written, 0, 0, 1000);
    const auto expected = TorvelleTest::dcBlocked (duplicated, 44100.0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR (rendered.getSample (0, i), expected.getSample (0, i), 1e-4f) << i;
}

TEST (RenderTool, ErrorsHaveClearMessagesAndExitCodes)
{
    TorvelleTest::TempFolder temp;
    writeWav (temp.file ("in.wav"), TorvelleTest::noise (100), 44100.0);
    writeWav (temp.file ("surround.wav"), juce::AudioBuffer<float> (3, 100), 44100.0);
    temp.file ("garbage.wav").replaceWithText ("not audio at all");
    temp.file ("foreign.xml").replaceWithText ("<Something/>");
    {
        // A header claiming about 1.5 GB of 16-bit stereo audio, followed by a few bytes of it.
        juce::MemoryOutputStream wav;
        wav.write ("RIFF", 4);
        wav.writeInt (0x7ffffff0);
        wav.write ("WAVEfmt ", 8);
        wav.writeInt (16);
        for (const short field : { 1, 2 })
            wav.writeShort (field);
        wav.writeInt (44100);
        wav.writeInt (44100 * 4);
        for (const short field : { 4, 16 })
            wav.writeShort (field);
        wav.write ("data", 4);
        wav.writeInt (0x5fffffff);
        wav.writeRepeatedByte (0, 64);
        temp.file ("claims.wav").replaceWithData (wav.getData(), wav.getDataSize());
    }
    {
        // Mono AIFF with a sample size field of 0xfff3, frames larger than the framework's read buffer.
        const unsigned char aiff[] = { 'F', 'O', 'R', 'M', 0, 0, 0, 46, 'A', 'I', 'F', 'F', 'C', 'O', 'M', 'M', 0, 0, 0, 18,
                                       0, 1, 0, 0, 0, 3, 0xff, 0xf3, 0x40, 0x0e, 0xac, 0x44, 0, 0, 0, 0, 0, 0,
                                       'S', 'S', 'N', 'D', 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0 };
        temp.file ("wide.aiff").replaceWithData (aiff, sizeof (aiff));
        // The same with 4-bit samples: frames of less than a byte.
        auto narrow = juce::MemoryBlock (aiff, sizeof (aiff));
        narrow[26] = 0;
        narrow[27] = 4;
        temp.file ("narrow.aiff").replaceWithData (narrow.getData(), narrow.getSize());
        // An instrument chunk declaring 1 GB in a 35-byte file.
        const unsigned char instrument[] = { 'F', 'O', 'R', 'M', 0, 0, 0, 0x8e, 'A', 'I', 'F', 'F', 'I', 'N', 'S', 'T',
                                             'C', 'O', 'F', 'M', 0, 0, 0, 0x12, 0, 0x46, 0xa4, 0, 0, 0, 'W', 'A', 'V', 'E', 'f' };
        temp.file ("instrument.aiff").replaceWithData (instrument, sizeof (instrument));
        // A frame count of 0x80000000, which the AIFF reader takes as negative.
        const unsigned char negative[] = { 'F', 'O', 'R', 'M', 0, 0, 0, 0x8e, 'A', 'I', 'F', 'F', 'C', 'O', 'M', 'M', 0, 0, 0, 0x12,
                                           0, 1, 0x80, 0, 0, 0, 0, 0x10, 0x40, 0x0e, 0xac, 0, 0x95, 0x01, 0x52, 0xa7, 0xff, 0x49 };
        temp.file ("negative.aiff").replaceWithData (negative, sizeof (negative));
        // A marker list claiming 65535 markers in a chunk that holds only its count.
        const unsigned char markers[] = { 'F', 'O', 'R', 'M', 0, 0, 0, 0x0e, 'A', 'I', 'F', 'F', 'M', 'A', 'R', 'K', 0, 0, 0, 2, 0xff, 0xff };
        temp.file ("markers.aiff").replaceWithData (markers, sizeof (markers));
    }
    const auto in = temp.file ("in.wav").getFullPathName();
    const auto out = temp.file ("out.wav").getFullPathName();
    const auto garbage = temp.file ("garbage.wav").getFullPathName();
    const auto missing = temp.file ("missing.file").getFullPathName();

    TorvelleTest::expectRefused ({
        { { "--set", "nope=1", in, out }, 2, "valid identifiers: x_ctl_0" },
        { { "--set", "Dry_Wet=150", in, out }, 2, "outside its range 0 to 100" },
        { { "--set", "x_ctl_0=abc", in, out }, 2, "outside its range" },
        { { "--block", "0", in, out }, 2, "--block" },
        { { "--frobnicate", in, out }, 2, "unknown option" },
        { { in }, 2, "expected an input file and an output file" },
        { { temp.file ("missing.wav").getFullPathName(), out }, 1, "no such file" },
        { { temp.file ("garbage.wav").getFullPathName(), out }, 1, "not a WAV" },
        { { temp.file ("surround.wav").getFullPathName(), out }, 1, "3 channels" },
        { { temp.file ("claims.wav").getFullPathName(), out }, 1, "is damaged: its header claims more audio than the file holds" },
        { { temp.file ("wide.aiff").getFullPathName(), out }, 1, "is damaged: it claims samples of " },
        { { temp.file ("narrow.aiff").getFullPathName(), out }, 1, "is damaged: it claims samples of 4 bits" },
        { { temp.file ("instrument.aiff").getFullPathName(), out }, 1, "is damaged: a chunk runs past the end of the file" },
        { { temp.file ("negative.aiff").getFullPathName(), out }, 1, "is damaged: it claims a negative length" },
        { { temp.file ("markers.aiff").getFullPathName(), out }, 1, "is damaged: a marker or comment list is longer than its chunk" },
        { { in, temp.file ("no/such/folder/out.wav").getFullPathName() }, 1, "no such folder" },
        { { "--preset" }, 2, "--preset needs a file" },
        { { in, out, "--midi" }, 2, "--midi needs a file" },
        { { "--preset", missing, in, out }, 1, "no such file" },
        { { "--preset", garbage, in, out }, 1, "not an XML file" },
        { { "--preset", temp.file ("foreign.xml").getFullPathName(), in, out }, 1, "is not a Torvelle preset" },
        { { "--state-in", missing, in, out }, 1, "no such file" },
        { { "--state-in", garbage, in, out }, 1, "is not a saved Torvelle state" },
        { { "--state-out", temp.file ("no/such/folder/state").getFullPathName(), in, out }, 1, "no such folder" },
        { { "--midi", missing, in, out }, 1, "no such file" },
        { { "--midi", garbage, in, out }, 1, "not a standard MIDI file" },
    }, temp.file ("out.wav"));
}

TEST (RenderTool, FailedRenderKeepsAnExistingOutput)
{
    TorvelleTest::TempFolder temp;
    temp.file ("out.wav").replaceWithText ("precious");
    const auto result = runRenderTool ({ temp.file ("missing.wav").getFullPathName(), temp.file ("out.wav").getFullPathName() });
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_EQ (temp.file ("out.wav").loadFileAsString(), "precious");
}

namespace
{
// Minutes of stereo noise in a 16-bit WAV file, written a minute at a time.
void writeNoiseMinutes (const juce::File& file, double sampleRate, int minutes)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate, 2, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    const auto minute = TorvelleTest::noise ((int) sampleRate * 60, 0.3f);
    for (int i = 0; i < minutes; ++i)
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (minute, 0, minute.getNumSamples()));
}

// The built torvelle-render started in the background with both its outputs on a pseudo-terminal,
// as from a person's terminal, where it shows its progress.
class BackgroundRender
{
public:
    explicit BackgroundRender (const juce::StringArray& arguments)
    {
        int terminalSide = -1;
        if (::openpty (&terminal, &terminalSide, nullptr, nullptr, nullptr) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_adddup2 (&actions, terminalSide, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2 (&actions, terminalSide, STDERR_FILENO);
        posix_spawn_file_actions_addclose (&actions, terminal);
        posix_spawn_file_actions_addclose (&actions, terminalSide);

        child = TorvelleTest::spawnProgram (TORVELLE_RENDER_TOOL, arguments, actions);
        posix_spawn_file_actions_destroy (&actions);
        ::close (terminalSide);
    }

    ~BackgroundRender()
    {
        if (child > 0)
        {
            ::kill (child, SIGKILL);
            finish();
        }
        if (terminal >= 0)
            ::close (terminal);
    }

    // Reads what the tool shows until it has shown its progress, which it does once it has written
    // its first block into its temporary file; false if it ended without.
    bool waitForProgress()
    {
        char c = 0;
        while (shown.find ("% done") == std::string::npos)
        {
            if (::read (terminal, &c, 1) != 1)
                return false;
            shown += c;
        }
        return true;
    }

    void signal (int number) const { ::kill (child, number); }

    // Reads the rest of what the tool shows, so that it never waits on a full terminal, and returns
    // its wait status once it has ended.
    int finish()
    {
        char text[4096];
        while (::read (terminal, text, sizeof (text)) > 0)
            continue;
        int status = -1;
        ::waitpid (child, &status, 0);
        child = -1;
        return status;
    }

    std::string shown;

private:
    int terminal = -1;
    pid_t child = -1;
};
} // namespace

// Ctrl-C, a closed terminal or a request to end stop the render where it is: its temporary file
// goes, an existing output stays as it was, and the tool ends as the signal ends a program.
TEST (RenderTool, InterruptedRenderLeavesNoTraces)
{
    TorvelleTest::TempFolder temp;
    // Three minutes through the start-up preset take the tool seconds, time enough to interrupt it.
    writeNoiseMinutes (temp.file ("in.wav"), 48000.0, 3);

    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
    {
        SCOPED_TRACE (::strsignal (signal));
        // An output of its own for each signal, so that a file one of them leaves is not another's.
        const auto name = "out" + juce::String (signal);
        const auto output = temp.file (name + ".wav");
        const auto temporaryFiles = [&] { return temp.folder.findChildFiles (juce::File::findFiles, false, name + "_temp*"); };
        output.replaceWithText ("precious");
        BackgroundRender render ({ "--preset", TORVELLE_SOURCE_DIR "/presets/Dubbed1.tvlp",
                                   temp.file ("in.wav").getFullPathName(), output.getFullPathName() });
        ASSERT_TRUE (render.waitForProgress()) << render.shown;
        EXPECT_EQ (temporaryFiles().size(), 1);
        render.signal (signal);
        const int status = render.finish();

        EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == signal) << "status " << status << ": " << render.shown;
        EXPECT_EQ (temporaryFiles().size(), 0);
        EXPECT_EQ (output.loadFileAsString(), "precious");
    }
}

// The render streams its files: ten minutes take the memory one minute takes, where a tool that held
// the whole input or output would need tens of megabytes more.
TEST (RenderTool, TenMinutesRenderInTheMemoryOfOne)
{
   #if TORVELLE_SANITIZER_ALLOCATOR
    GTEST_SKIP() << "the sanitizers' allocators hold memory of their own";
   #else
    constexpr double sampleRate = 8000.0;
    TorvelleTest::TempFolder temp;
    const auto peakKilobytes = [&] (int minutes)
    {
        const auto in = temp.file (juce::String (minutes) + "min.wav");
        writeNoiseMinutes (in, sampleRate, minutes);
        const auto result = TorvelleTest::runProgram ({ TORVELLE_PEAK_MEMORY_TOOL, TORVELLE_RENDER_TOOL, "--quiet",
                                                        in.getFullPathName(), temp.file ("out.wav").getFullPathName() });
        EXPECT_EQ (result.exitCode, 0) << result.output;
        juce::WavAudioFormat wav;
        const std::unique_ptr<juce::AudioFormatReader> written (wav.createReaderFor (temp.file ("out.wav").createInputStream().release(), true));
        EXPECT_EQ (written != nullptr ? written->lengthInSamples : 0, (juce::int64) sampleRate * 60 * minutes);
        return result.output.getLargeIntValue();
    };

    const auto one = peakKilobytes (1);
    const auto ten = peakKilobytes (10);
    // Nine minutes more of the output alone, held as 32-bit floats in two channels.
    const auto nineMinutesHeld = (juce::int64) (9 * 60 * sampleRate * 2 * sizeof (float)) / 1024;
    EXPECT_GT (one, 0);
    EXPECT_LT (ten - one, nineMinutesHeld / 8) << one << " KB for one minute, " << ten << " KB for ten";
   #endif
}

TEST (RenderTool, VersionIsTheProjectVersion)
{
    const auto version = runRenderTool ({ "--version" });
    EXPECT_EQ (version.exitCode, 0);
    EXPECT_EQ (version.output, juce::String ("torvelle-render ") + JucePlugin_VersionString + "\n");
    EXPECT_TRUE (version.output.trim().fromFirstOccurrenceOf (" ", false, false).matchesWildcard ("*.*.*", false)) << version.output;

    const auto withFiles = runRenderTool ({ "--version", "in.wav", "out.wav" });
    EXPECT_EQ (withFiles.exitCode, 2);
    EXPECT_TRUE (withFiles.output.contains ("take no files")) << withFiles.output;
}

TEST (RenderTool, ListsParametersAndIdentity)
{
    const auto list = runRenderTool ({ "--list-params" });
    ASSERT_EQ (list.exitCode, 0);
    juce::StringArray lines;
    lines.addLines (list.output.trim());
    ASSERT_EQ (lines.size(), 75);
    EXPECT_TRUE (lines[0].startsWith ("0\tx_ctl_0\tFX 1 X\t\t0..1\t0\t"));
    EXPECT_EQ (lines[74], "74\tDry_Wet\tDry/Wet\t%\t0..100\t100\t100.00 %");
    EXPECT_EQ (lines[72], "72\tInput_Amp\tInput Amp\tdB\t-70..6\t0\t+0.00 dB");

    const auto info = runRenderTool ({ "--info" });
    ASSERT_EQ (info.exitCode, 0);
    using namespace Torvelle::identity;
    for (const auto& expected : { juce::String ("name: ") + productName, juce::String ("vendor: ") + companyName, juce::String ("version: ") + versionString,
                                  juce::String ("unique identifier: ") + uniqueId, juce::String ("MIDI in: yes"), juce::String ("MIDI out: no") })
        EXPECT_TRUE (info.output.contains (expected)) << info.output;
}

// Scripts take the effect types from here (docs/effects/make-pictures.sh): every type of the table,
// in index order, with its name and category.
TEST (RenderTool, ListsTheEffectTypes)
{
    const auto list = runRenderTool ({ "--list-types" });
    ASSERT_EQ (list.exitCode, 0) << list.output;
    juce::StringArray lines;
    lines.addLines (list.output.trimEnd());
    const Torvelle::EffectTypeTable table;
    ASSERT_EQ (lines.size(), (int) table.entries.size()) << list.output;
    for (int type = 0; type < lines.size(); ++type)
    {
        const auto& entry = table.entries[(size_t) type];
        EXPECT_EQ (lines[type], juce::String (type) + "\t" + entry.name + "\t" + juce::String (entry.category));
    }
    EXPECT_EQ (lines[0], "0\tTHRU\t0");
    EXPECT_EQ (lines[23], "23\tSPECTRE\t5");

    const struct
    {
        juce::StringArray arguments;
        const char* message;
    } refused[] { { { "--list-types", "in.wav" }, "take no files" },
                  { { "--list-types", "--plugin", "Torvelle.vst3" }, "does not go with --plugin" } };
    for (const auto& run : refused)
    {
        const auto result = runRenderTool (run.arguments);
        EXPECT_EQ (result.exitCode, 2) << run.arguments.joinIntoString (" ");
        EXPECT_TRUE (result.output.contains (run.message)) << result.output;
    }
}
