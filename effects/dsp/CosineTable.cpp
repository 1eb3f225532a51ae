/*
 * Builds the one cosine cycle that every CosineTable points at.
 */
#include "CosineTable.h"

#include <array>
#include <cmath>

namespace Torvelle::dsp
{
namespace
{
const std::array<double, CosineTable::size>& sharedValues() noexcept
{
    // A function-local static, so the table is computed once, on the first call, and C++ makes
    // that initialisation thread-safe.
    static const auto values = []
    {
        std::array<double, CosineTable::size> cosines {};
        for (int i = 0; i < CosineTable::size; ++i)
            cosines[static_cast<std::size_t> (i)] = std::cos (i * 3.141592653589793 * 2 / CosineTable::size);
        return cosines;
    }();
    return values;
}
} // namespace

CosineTable::CosineTable() noexcept : table (sharedValues().data()) {}
} // namespace Torvelle::dsp
