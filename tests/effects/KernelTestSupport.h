#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SSE2__) || defined(_M_X64)
 #include <xmmintrin.h>
#endif

// Signals, a block-wise driver and measurements for the kernel tests.
namespace Torvelle::kerneltests
{
struct StereoSignal
{
    std::vector<double> left, right;

    explicit StereoSignal (std::size_t length = 0) : left (length, 0.0), right (length, 0.0) {}
    StereoSignal (std::vector<double> leftSide, std::vector<double> rightSide) : left (std::move (leftSide)), right (std::move (rightSide)) {}

    std::size_t size() const { return left.size(); }
};

// The processor runs every block with flush-to-zero and denormals-are-zero on; tests that judge
// subnormal output run the kernels the same way.
class ScopedFlushToZero
{
public:
#if defined(__SSE2__) || defined(_M_X64)
    static constexpr bool supported = true;
    ScopedFlushToZero() : saved (_mm_getcsr()) { _mm_setcsr (saved | 0x8040u); }
    ~ScopedFlushToZero() { _mm_setcsr (saved); }

private:
    unsigned int saved;
#else
    static constexpr bool supported = false;
#endif
};

// X and Y reach a kernel as floats converted to double, as the effect wrapper hands them over.
inline double asControl (double value)
{
    return static_cast<double> (static_cast<float> (value));
}

// Runs a kernel over the signal in blocks with constant X and Y and returns its two outputs.
template <typename Kernel>
StereoSignal runKernel (Kernel& kernel, const StereoSignal& input, double x, double y, int blockSize = 64)
{
    const auto n = input.size();
    const std::vector<double> xs (n, asControl (x)), ys (n, asControl (y));
    StereoSignal output (n);

    for (std::size_t start = 0; start < n; start += static_cast<std::size_t> (blockSize))
    {
        const int count = static_cast<int> (std::min<std::size_t> (static_cast<std::size_t> (blockSize), n - start));
        const double* inputs[4] { input.left.data() + start, input.right.data() + start, xs.data() + start, ys.data() + start };
        double* outputs[2] { output.left.data() + start, output.right.data() + start };
        kernel.run (inputs, outputs, count);
    }
    return output;
}

inline StereoSignal monoSignal (std::size_t n, const std::function<double (std::size_t)>& sample)
{
    StereoSignal s (n);
    for (std::size_t i = 0; i < n; ++i)
        s.left[i] = s.right[i] = sample (i);
    return s;
}

inline StereoSignal silence (std::size_t n)
{
    return StereoSignal (n);
}

inline StereoSignal sine (std::size_t n, double frequency, double sampleRate, double amplitude = 0.5)
{
    return monoSignal (n, [=] (std::size_t i) { return amplitude * std::sin (6.283185307179586 * frequency * static_cast<double> (i) / sampleRate); });
}

// Deterministic uniform noise in [-amplitude, amplitude], different on the two sides.
inline StereoSignal noise (std::size_t n, double amplitude = 1.0, std::uint32_t seed = 12345u)
{
    StereoSignal s (n);
    auto next = [&seed, amplitude]
    {
        seed = seed * 1664525u + 1013904223u;
        return amplitude * (static_cast<double> (seed >> 8) / 8388608.0 - 1.0);
    };
    for (std::size_t i = 0; i < n; ++i)
    {
        s.left[i] = next();
        s.right[i] = next();
    }
    return s;
}

// Amplitude of the sinusoid at the given frequency that best fits signal[start, start + count).
inline double sineAmplitude (const std::vector<double>& signal, std::size_t start, std::size_t count, double frequency, double sampleRate)
{
    double ss = 0.0, cc = 0.0, sc = 0.0, ys = 0.0, yc = 0.0;
    for (std::size_t i = start; i < start + count; ++i)
    {
        const double phase = 6.283185307179586 * frequency * static_cast<double> (i) / sampleRate;
        const double s = std::sin (phase), c = std::cos (phase);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += signal[i] * s;
        yc += signal[i] * c;
    }
    const double determinant = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / determinant;
    const double b = (yc * ss - ys * sc) / determinant;
    return std::sqrt (a * a + b * b);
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

// An output stage that ends in a saturation: both sides stay within [-1, 1] and both go beyond
// minimumPeak, so that a silent side cannot pass for a bounded one.
inline void expectBoundedAndAudible (const StereoSignal& output, double minimumPeak)
{
    for (const auto* side : { &output.left, &output.right })
    {
        const double level = peak (*side, 0, side->size());
        EXPECT_LE (level, 1.0) << (side == &output.left ? "left" : "right");
        EXPECT_GT (level, minimumPeak) << (side == &output.left ? "left" : "right");
    }
}

inline double decibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}
} // namespace Torvelle::kerneltests
