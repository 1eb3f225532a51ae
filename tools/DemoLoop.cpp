// Writes a short drum-and-bass loop synthesised from scratch, so the demo needs no samples.
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr double tempo = 120.0;
constexpr int bars = 4;
constexpr double twoPi = 6.283185307179586;

double sixteenthSeconds() { return 60.0 / tempo / 4.0; }

void addKick (juce::AudioBuffer<float>& audio, int start)
{
    double phase = 0.0;
    // Each kick lasts 0.35 s (15435 samples) or stops at the buffer's end. addSample mixes it into
    // what is already there, so hits overlap.
    for (int i = 0; i < (int) (0.35 * sampleRate) && start + i < audio.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        // The pitch falls from 155 Hz at the start toward 45 Hz. The phase is accumulated instead
        // of computed from t, so the changing frequency gives no jumps in the wave.
        phase += twoPi * (45.0 + 110.0 * std::exp (-t * 30.0)) / sampleRate;
        const auto value = (float) (0.8 * std::sin (phase) * std::exp (-t * 9.0));
        for (int channel = 0; channel < 2; ++channel)
            audio.addSample (channel, start + i, value);
    }
}

void addNoiseHit (juce::AudioBuffer<float>& audio, int start, double seconds, double decay, float level, float pan, juce::Random& random, bool bright)
{
    float previous = 0.0f;
    for (int i = 0; i < (int) (seconds * sampleRate) && start + i < audio.getNumSamples(); ++i)
    {
        const float white = random.nextFloat() * 2.0f - 1.0f;
        // The bright version takes the difference of successive noise samples, which tilts the
        // noise toward high frequencies.
        const float shaped = bright ? white - previous : white;
        previous = white;
        const auto value = level * shaped * (float) std::exp (-(i / sampleRate) * decay);
        // A pan of -0.3 gives the left channel 1.3 times the value and the right 0.7 times.
        audio.addSample (0, start + i, value * (1.0f - pan));
        audio.addSample (1, start + i, value * (1.0f + pan));
    }
}

void addBass (juce::AudioBuffer<float>& audio, int start, int length, double frequency)
{
    double phase = 0.0;
    for (int i = 0; i < length && start + i < audio.getNumSamples(); ++i)
    {
        // The phase counts cycles, and its fractional part, scaled to -1..1, makes the sawtooth.
        phase += frequency / sampleRate;
        const double saw = 2.0 * (phase - std::floor (phase)) - 1.0;
        // A linear rise over the first 200 samples avoids a click at the onset; after it the level
        // decays as e^(-3t).
        const double envelope = std::min (1.0, i / 200.0) * std::exp (-(i / sampleRate) * 3.0);
        const auto value = (float) (0.25 * std::tanh (2.0 * saw) * envelope);
        for (int channel = 0; channel < 2; ++channel)
            audio.addSample (channel, start + i, value);
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: torvelle-demo-loop OUTPUT.wav\n";
        return 2;
    }

    // 60 / 120 / 4 = 0.125 s, which is 5512.5 samples and rounds to 5513, so 4 bars of 16 steps
    // take 352832 samples.
    const int sixteenth = (int) std::lround (sixteenthSeconds() * sampleRate);
    juce::AudioBuffer<float> audio (2, sixteenth * 16 * bars);
    audio.clear();
    // A fixed seed makes the noise, and so the file, the same on every run.
    juce::Random random (42);
    // One note per bar, picked by step / 16 % 4, so the four bars play the four notes in turn.
    const double bassNotes[] = { 55.0, 55.0, 65.41, 49.0 };

    for (int step = 0; step < 16 * bars; ++step)
    {
        const int start = step * sixteenth;
        const int inBar = step % 16;
        // Kicks fall on sixteenths 0, 6 and 10 of each bar.
        if (inBar == 0 || inBar == 6 || inBar == 10)
            addKick (audio, start);
        // A longer, darker noise burst falls on 4 and 12.
        if (inBar == 4 || inBar == 12)
            addNoiseHit (audio, start, 0.25, 18.0, 0.45f, 0.0f, random, false);
        // Short bright hits on every even sixteenth, alternating between left (0, 4, ...) and
        // right (2, 6, ...).
        if (inBar % 2 == 0)
            addNoiseHit (audio, start, 0.06, 60.0, 0.2f, inBar % 4 == 0 ? -0.3f : 0.3f, random, true);
        // Bass on sixteenths 2, 6, 10 and 14, each lasting two sixteenths.
        if (inBar % 4 == 2)
            addBass (audio, start, sixteenth * 2, bassNotes[step / 16 % 4]);
    }

    // Leave headroom: the 24-bit file would clip anything beyond full scale.
    audio.applyGain (0.8f / audio.getMagnitude (0, audio.getNumSamples()));

    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (argv[1]));
    // JUCE's createOutputStream appends to an existing file, so the old file is deleted first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    // A 24-bit stereo WAV writer; on success the writer owns the stream it was given.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate, 2, 24, {}, 0));
    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        std::cerr << "torvelle-demo-loop: cannot write " << file.getFullPathName() << '\n';
        return 1;
    }
    return 0;
}
