/*
 * Declares four effect processors, each a final KernelEffect on its own kernel, with no members of
 * their own.
 */
#pragma once

#include "KernelEffect.h"
#include "kernels/ModulationFormantKernels.h"

namespace Torvelle
{
class ChoreProcessor final : public KernelEffect<ChoreKernel> {};
class PhasedProcessor final : public KernelEffect<PhasedKernel> {};
class RingProcessor final : public KernelEffect<RingKernel> {};
class VowelProcessor final : public KernelEffect<VowelKernel> {};
} // namespace Torvelle
