#pragma once

#include <cstdint>

namespace Torvelle::dsp
{
// One cycle of cosine, read with a 32-bit phase: the top 14 bits index, the low 18 interpolate.
// The values never change, so every table reads one copy that the process computes once.
class CosineTable
{
public:
    static constexpr int size = 16384;

    CosineTable() noexcept;

    double read (std::uint32_t phase) const noexcept
    {
        const std::uint32_t index = phase >> 18;
        const double fraction = static_cast<double> (phase & 262143u) * 3.81471181759574e-6;
        const double y0 = table[index];
        const double y1 = table[(index + 1) & (size - 1)];
        return y0 + (y1 - y0) * fraction;
    }

    // Reads at a phase in [0, 1); a phase of exactly 1 wraps to 0.
    double readAtPhase (double phase) const noexcept
    {
        return read (static_cast<std::uint32_t> (static_cast<std::int64_t> (phase * 4294967296.0)));
    }

private:
    const double* table;
};

struct CosineOscillator
{
    std::uint32_t phase = 0;
    std::uint32_t increment = 0;
    double phaseScale = 4294967296.0 / 44100.0;

    void reset (double sampleRate) noexcept
    {
        phase = 0;
        increment = 0;
        phaseScale = 4294967296.0 / sampleRate;
    }

    // Output uses the phase before this sample's step.
    double next (const CosineTable& table, double frequency) noexcept
    {
        increment = static_cast<std::uint32_t> (static_cast<std::int64_t> (frequency * phaseScale));
        const double y = table.read (phase);
        phase += increment;
        return y;
    }
};
} // namespace Torvelle::dsp
