#include "CosineTable.h"

#include <cmath>

namespace Torvelle::dsp
{
CosineTable::CosineTable() noexcept
{
    for (int i = 0; i < size; ++i)
        table[static_cast<std::size_t> (i)] = std::cos (i * 3.141592653589793 * 2 / size);
}
} // namespace Torvelle::dsp
