/*
 * Declares four effect processors, each a final KernelEffect over one kernel from the included
 * header, with empty bodies.
 */
#pragma once

#include "KernelEffect.h"
#include "kernels/ResonantFiltersKernels.h"

namespace Torvelle
{
class LowpassProcessor final : public KernelEffect<LowpassKernel> {};
class HighpassProcessor final : public KernelEffect<HighpassKernel> {};
class BandpassProcessor final : public KernelEffect<BandpassKernel> {};
class ScreamoProcessor final : public KernelEffect<ScreamoKernel> {};
} // namespace Torvelle
