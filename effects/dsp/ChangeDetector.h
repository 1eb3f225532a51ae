#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace Torvelle::dsp
{
// Whether two values are the same bit for bit (unlike ==, tells 0 from -0 and matches NaNs).
inline bool sameBits (double a, double b) noexcept
{
    return std::memcmp (&a, &b, sizeof a) == 0;
}

// Tells whether the inputs of a computation differ, bit for bit, from those of its last run.
// A pure function of them then needs computing only when they change, and reusing its last
// result gives exactly the value a fresh computation would.
template <int N>
class ChangeDetector
{
public:
    void forget() noexcept { known = false; }

    template <typename... Values>
    bool changed (Values... values) noexcept
    {
        static_assert (sizeof... (Values) == N);
        const std::array<std::uint64_t, N> now { bitsOf (values)... };
        if (known && now == last)
            return false;
        last = now;
        known = true;
        return true;
    }

private:
    static std::uint64_t bitsOf (double value) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    }

    std::array<std::uint64_t, N> last {};
    bool known = false;
};
} // namespace Torvelle::dsp
