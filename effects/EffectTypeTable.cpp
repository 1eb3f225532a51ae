#include "EffectTypeTable.h"

#include <algorithm>

namespace Torvelle
{
EffectTypeTable::EffectTypeTable()
    : entries {
          { "THRU", 0, 0, "A dummy processor that lets the signal pass through." },
          { "PAN AMP", 0, 1, "This processor alters the stereo position of the signal on the X axis and its amplitude on the Y axis. The values are interpolated for smooth changes." },
          { "PING-PONG", 2, 0, "A tempo-synced ping pong delay.\nThe X axis controls the delay time while the Y axis controls the effect depth." },
          { "METALIZER", 2, 1, "A metalizer effect with feedback damping.\nThe X axis controls the delay time while the Y axis controls the effect depth." },
          { "RING TRASHER", 4, 2, "A nasty saturated ring-modulator based on a phase distortion oscillator.\nThe X axis controls the oscillator frequency while the Y axis controls the effect depth." },
          { "CHORE", 3, 0, "A chorus effect.\nThe X axis controls the modulation rate while the Y axis controls the feedback." },
          { "DRILLA", 5, 1, "This effect loops small chunks of its input.\nThe X axis controls the chunk size, proportional to the tempo, while the Y axis controls the effect depth." },
          { "PEAK EQ", 0, 2, "A classic single band Equalizer peak filter. This effect boosts the amplitude at the cutoff frequency.\nThe X axis controls the cutoff frequency of the filter and the Y axis controls the peak gain and Q at the cutoff frequency." },
          { "NOTCH EQ", 0, 3, "A classic single band Equalizer notch filter. This effect attenuates the amplitude at the cutoff frequency.\nThe X axis controls the cutoff frequency of the filter and the Y axis controls the gain and Q at the cutoff frequency (lower values attenuate the amplitude)." },
          { "LPF", 1, 0, "A resonant lowpass filter : the frequencies above the cutoff frequency are attenuated.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." },
          { "HPF", 1, 1, "A resonant highpass filter : the frequencies below the cutoff frequency are attenuated.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." },
          { "BPF", 1, 2, "A resonant bandpass filter : it emphasizes the frequencies around the cutoff frequency while lowering the others.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." },
          { "SCREAMO", 1, 3, "A resonant lowpass filter with a much more agressive sound than the regular LPF : the frequencies above the cutoff frequency are attenuated.\nThe X axis controls the cutoff frequency while the Y axis controls the resonance." },
          { "BOT DELAY", 2, 2, "A tempo-synced delay with a some pitch-shifting in the feedback path.\nThe X axis controls the delay time while the Y axis controls the effect depth." },
          { "LOFI", 4, 3, "This processor applies bit crushing and samplerate reduction to the signal.\nThe X axis controls the samplerate reduction amount while the Y axis controls the bit depth." },
          { "VERB", 2, 3, "A reverberation effect.\nThe X axis controls the reverberation time while the Y axis controls the effect mix." },
          { "PITCHA", 5, 0, "A simple pitch-shifter.\nThe X axis controls the pitch in the range -12 to +12 semitones while the Y axis controls the effect mix." },
          { "RING", 3, 2, "This processor applies ring-modulation to the signal.\nThe X axis controls the modulation oscillator frequency while the Y axis controls the effect mix." },
          { "PHASED", 3, 1, "A phase shifter.\nThe X axis controls the frequency while the Y axis controls the feedback." },
          { "SATURATE", 4, 0, "A regular saturation effect.\nThe X axis controls the drive amount while the Y axis controls the effect mix." },
          { "FOLD", 4, 1, "A foldover distortion.\nThe X axis controls the drive amount while the Y axis controls the effect mix." },
          { "TRANSIENT", 5, 2, "This processor keeps only the transients of the input signal.\nThe X axis controls the envelope release time while the Y axis controls the detection sensitivity.\nThis effect works best on percussive sounds." },
          { "VOWEL", 3, 3, "A formant filter.\nThe X axis sets the vowel while the Y axis controls the bandwidth." },
          { "SPECTRE", 5, 3, "A weird frequency mangler.\nThe X axis controls the fundamental frequency while the Y axis controls the delay times." },
      },
      categoryColours { 0xff4bc89a, 0xff96ca30, 0xffccb51f, 0xffc67624, 0xffd8504d, 0xffdd42c2 },
      typesByCategory (numCategories)
{
    for (int category = 0; category < numCategories; ++category)
    {
        auto& list = typesByCategory[(size_t) category];
        for (int type = 0; type < numEffectTypes; ++type)
            if (entries[(size_t) type].category == category)
                list.push_back (type);
        std::sort (list.begin(), list.end(), [this] (int a, int b) { return entries[(size_t) a].position < entries[(size_t) b].position; });
        maxTypesPerCategory = std::max (maxTypesPerCategory, (int) list.size());
    }
}
} // namespace Torvelle
