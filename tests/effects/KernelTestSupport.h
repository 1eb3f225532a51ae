#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace Torvelle::test
{
// X and Y reach a kernel as the slot's float values widened to double.
inline double control (double value)
{
    return static_cast<double> (static_cast<float> (value));
}

struct StereoSignal
{
    std::vector<double> left, right;

    explicit StereoSignal (std::size_t length = 0) : left (length, 0.0), right (length, 0.0) {}
    std::size_t size() const { return left.size(); }
};

inline StereoSignal sine (std::size_t length, double frequency, double amplitude, double sampleRate)
{
    StereoSignal s (length);
    for (std::size_t i = 0; i < length; ++i)
        s.left[i] = s.right[i] = amplitude * std::sin (2.0 * M_PI * frequency * static_cast<double> (i) / sampleRate);
    return s;
}

inline StereoSignal noise (std::size_t length, double amplitude, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> distribution (-amplitude, amplitude);
    StereoSignal s (length);
    for (std::size_t i = 0; i < length; ++i)
    {
        s.left[i] = distribution (random);
        s.right[i] = distribution (random);
    }
    return s;
}

// Feeds a kernel the signal with constant X and Y, in blocks, and returns its output.
template <typename Kernel>
StereoSignal runKernel (Kernel& kernel, const StereoSignal& input, double x, double y, int blockSize = 64)
{
    StereoSignal output (input.size());
    std::vector<double> xs (static_cast<std::size_t> (blockSize), control (x));
    std::vector<double> ys (static_cast<std::size_t> (blockSize), control (y));
    for (std::size_t start = 0; start < input.size(); start += static_cast<std::size_t> (blockSize))
    {
        const int n = static_cast<int> (std::min (input.size() - start, static_cast<std::size_t> (blockSize)));
        const double* inputs[] = { input.left.data() + start, input.right.data() + start, xs.data(), ys.data() };
        double* outputs[] = { output.left.data() + start, output.right.data() + start };
        kernel.run (inputs, outputs, n);
    }
    return output;
}

inline double peak (const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double m = 0.0;
    for (std::size_t i = from; i < to; ++i)
        m = std::max (m, std::abs (v[i]));
    return m;
}

inline double sum (const std::vector<double>& v, std::size_t from, std::size_t to)
{
    double s = 0.0;
    for (std::size_t i = from; i < to; ++i)
        s += v[i];
    return s;
}

inline std::size_t indexOfPeak (const std::vector<double>& v, std::size_t from, std::size_t to)
{
    std::size_t best = from;
    for (std::size_t i = from; i < to; ++i)
        if (std::abs (v[i]) > std::abs (v[best]))
            best = i;
    return best;
}

inline double decibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}
} // namespace Torvelle::test
