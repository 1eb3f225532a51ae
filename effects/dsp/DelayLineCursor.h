#pragma once

#include "ZeroPageBlock.h"

#include <algorithm>
#include <cstdint>

namespace Torvelle::dsp
{
// The position of a circular delay line whose capacity is a power of two: the slot its next write
// goes to, and where a read at a given delay lands. Lines of one length that are written and
// advanced together move alike, so one tap serves them all.
class DelayLineCursor
{
public:
    static constexpr std::int64_t maximumCapacity = std::int64_t { 1 } << 25;

    // Where a read lands: the slot index, still to be wrapped, and the fraction towards the next slot.
    struct Tap
    {
        std::int64_t index;
        double fraction;
    };

    // Starts a line afresh at its first slot. The first reset obtains zeroed storage of
    // valuesPerSlot doubles per slot for a line of requestedLength and takes its size; later ones
    // clear the storage and keep the first size, so a running kernel never allocates. Returns the storage.
    double* reset (ZeroPageBlock& storage, std::int64_t requestedLength, int valuesPerSlot);

    void rewind() noexcept
    {
        position = 0;
        lastWritten = 0;
    }

    // The slot this sample's write goes to, remembered as written.
    std::int64_t markWritten() noexcept
    {
        lastWritten = position;
        return position;
    }

    void advance() noexcept
    {
        if (++position == capacity)
            position = 0;
    }

    std::int64_t wrap (std::int64_t index) const noexcept { return index & mask; }

    // The slot of a read rounded to the nearest sample.
    std::int64_t stepIndex (double delay) const noexcept
    {
        const double c = std::min (std::max (delay - 0.5, minimumDelay()), static_cast<double> (maximumDelay));
        const double r = static_cast<double> (position + capacity) - c;
        return static_cast<std::int64_t> (r);
    }

    // The slot written `delay` samples ago, for a whole-number delay from 1 to the maximum delay,
    // as it will be `ahead` samples later, once written and advanced that many times.
    std::int64_t wholeStepIndex (std::int64_t delay, int ahead) const noexcept { return position + ahead + capacity - delay; }

    Tap linearTap (double delay) const noexcept
    {
        const double c = std::min (std::max (delay, minimumDelay()), static_cast<double> (maximumDelay));
        return tapAt (static_cast<double> (position + capacity) - c);
    }

    // The linear tap this line will give `ahead` samples later, once it has been written and
    // advanced that many times: reads that land before the first of those writes can be taken early.
    Tap linearTapAhead (double delay, int ahead) const noexcept
    {
        const double least = ahead > 0 ? 1.0 : minimumDelay();
        const double c = std::min (std::max (delay, least), static_cast<double> (maximumDelay));
        return tapAt (static_cast<double> (((position + ahead) & mask) + capacity) - c);
    }

    Tap cubicTap (double delay) const noexcept
    {
        const double c = std::min (std::max (delay, minimumDelay() + 1.0), static_cast<double> (maximumDelay));
        return tapAt (static_cast<double> (position + capacity) - c);
    }

    // The same for the cubic tap.
    Tap cubicTapAhead (double delay, int ahead) const noexcept
    {
        const double least = ahead > 0 ? 1.0 : minimumDelay();
        const double c = std::min (std::max (delay, least + 1.0), static_cast<double> (maximumDelay));
        return tapAt (static_cast<double> (((position + ahead) & mask) + capacity) - c);
    }

    bool movesWith (const DelayLineCursor& other) const noexcept
    {
        return capacity == other.capacity && maximumDelay == other.maximumDelay
            && position == other.position && lastWritten == other.lastWritten;
    }

    std::int64_t getCapacity() const noexcept { return capacity; }
    std::int64_t getMaximumDelay() const noexcept { return maximumDelay; }

private:
    double minimumDelay() const noexcept { return position != lastWritten ? 1.0 : 0.0; }

    static Tap tapAt (double r) noexcept
    {
        const auto i = static_cast<std::int64_t> (r);
        return { i, r - static_cast<double> (i) };
    }

    std::int64_t capacity = 0;
    std::int64_t mask = 0;
    std::int64_t maximumDelay = 0;
    std::int64_t position = 0;
    std::int64_t lastWritten = 0;
};
} // namespace Torvelle::dsp
