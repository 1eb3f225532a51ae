/*
 * Looks up each listed effect type by its table name. For each X it builds a fresh kernel of that
 * type and checks that, with Y at 0, both output channels equal the input exactly.
 */
#include "FactoryKernels.h"
#include "KernelTestSupport.h"
#include "effects/EffectTypeTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Torvelle
{
using namespace kerneltests;

namespace
{
// The effects whose Y is a dry/wet mix: at Y = 0 they hand the input on bit-exact, whatever X is.
struct ZeroMixCase
{
    const char* typeName;
    // The number of noise samples to run, and the X values to try.
    std::size_t length;
    std::vector<double> xs;
};

const ZeroMixCase zeroMixCases[] {
    { "SATURATE", 8192, { 0.0, 0.5, 1.0 } },
    { "FOLD", 8192, { 0.0, 0.5, 1.0 } },
    { "RING TRASHER", 8192, { 0.0, 0.5, 1.0 } },
    { "RING", 4096, { 0.0, 0.37, 1.0 } },
    { "PITCHA", 30000, { 0.0, 0.5, 1.0 } },
    { "DRILLA", 30000, { 0.0, 0.5, 1.0 } },
    { "VERB", 22050, { 1.0 } },
};

int typeIndexOf (const char* name)
{
    const EffectTypeTable table;
    for (std::size_t i = 0; i < table.entries.size(); ++i)
        if (table.entries[i].name == name)
            return (int) i;
    // Returns -1 when no entry has that name.
    return -1;
}
} // namespace

TEST (ZeroMix, PassesTheInputBitExact)
{
    for (const auto& c : zeroMixCases)
    {
        SCOPED_TRACE (c.typeName);
        const auto input = noise (c.length);
        forKernelOfType (typeIndexOf (c.typeName), [&] (auto tag)
        {
            for (double x : c.xs)
            {
                // A new kernel per X, so no state carries over from the previous run.
                auto kernel = std::make_unique<typename decltype (tag)::type>();
                const auto output = runKernel (*kernel, input, x, 0.0);
                EXPECT_EQ (output.left, input.left) << "X " << x;
                EXPECT_EQ (output.right, input.right) << "X " << x;
            }
        });
    }
}
} // namespace Torvelle
