/*
 * Holds every kernel to three rules, run once for each type from 1 to numEffectTypes - 1 and named
 * after the type. forKernelOfType finds the kernel class behind each type, fails the type if its
 * effect runs none, and hands the class to the test. Each test builds fresh kernels with
 * make_unique and drives them block by block through runKernel: reset must bring back the fresh
 * state, output must not depend on the block size, and full-scale input must never give non-finite
 * or subnormal output.
 */
#include "FactoryKernels.h"
#include "KernelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Torvelle
{
using namespace kerneltests;

// What every kernel promises, checked for every effect type of the type table.
class KernelContract : public ::testing::TestWithParam<int>
{
};

TEST_P (KernelContract, ResetReturnsToTheFreshState)
{
    forKernelOfType (GetParam(), [] (auto tag)
    {
        using Kernel = typename decltype (tag)::type;
        const auto input = noise (20000, 0.8);
        auto used = std::make_unique<Kernel>();
        runKernel (*used, input, 0.3, 0.7);
        runKernel (*used, input, 0.9, 0.2);
        // The used kernel is run twice with different X and Y to leave state behind, and is then
        // reset with the same rate and block size as the fresh one, so any difference left in its
        // output comes from state that reset failed to clear.
        used->reset (48000.0, 256);

        auto fresh = std::make_unique<Kernel>();
        fresh->reset (48000.0, 256);

        const auto expected = runKernel (*fresh, input, 0.6, 0.8);
        const auto actual = runKernel (*used, input, 0.6, 0.8);
        EXPECT_EQ (actual.left, expected.left);
        EXPECT_EQ (actual.right, expected.right);
    });
}

// Each kernel is built without reset, and the first block size, 1, gives the reference that 64,
// 777 and a single block of 5000 samples must match exactly.
TEST_P (KernelContract, OutputDoesNotDependOnTheBlockSize)
{
    forKernelOfType (GetParam(), [] (auto tag)
    {
        const auto input = noise (5000, 0.8);
        StereoSignal reference;
        for (int blockSize : { 1, 64, 777, 5000 })
        {
            auto kernel = std::make_unique<typename decltype (tag)::type>();
            const auto output = runKernel (*kernel, input, 0.4, 0.9, blockSize);
            if (reference.left.empty())
                reference = output;
            EXPECT_EQ (output.left, reference.left) << blockSize;
            EXPECT_EQ (output.right, reference.right) << blockSize;
        }
    });
}

// Decaying tails pass through subnormal values on their way to the flushing threshold, so
// subnormal output is judged in the processor's flush-to-zero mode.
TEST_P (KernelContract, FullScaleInputsAndControlCornersStayFiniteAndNormal)
{
    forKernelOfType (GetParam(), [] (auto tag)
    {
        const ScopedFlushToZero flushToZero;
        auto input = noise (48000, 1.0);
        // The first 4000 samples alternate between +1 and -1 at full scale, and samples 30000 to
        // 47999 are silent, so that decaying tails reach the subnormal range within the run.
        for (std::size_t i = 0; i < 4000; ++i)
            input.left[i] = input.right[i] = (i % 2 == 0 ? 1.0 : -1.0);
        for (std::size_t i = 30000; i < 48000; ++i)
            input.left[i] = input.right[i] = 0.0;

        for (double rate : { 22050.0, 44100.0, 192000.0 })
            for (double x : { 0.0, 1.0 })
                for (double y : { 0.0, 1.0 })
                {
                    auto kernel = std::make_unique<typename decltype (tag)::type>();
                    kernel->reset (rate, 512);
                    const auto output = runKernel (*kernel, input, x, y, 512);
                    for (const auto* side : { &output.left, &output.right })
                        for (double v : *side)
                            ASSERT_TRUE (std::isfinite (v) && (! ScopedFlushToZero::supported || std::fpclassify (v) != FP_SUBNORMAL))
                                << "rate " << rate << " X " << x << " Y " << y << " value " << v;
                }
    });
}

// Each instance is named after its type's name stripped down to its letters and digits.
INSTANTIATE_TEST_SUITE_P (EveryEffectType, KernelContract, everyEffectType(), typeNameForTest);
} // namespace Torvelle
