/*
 * Declares four effect processors, each a final KernelEffect over one kernel from the included
 * header, with empty bodies.
 */
#pragma once

#include "KernelEffect.h"
#include "kernels/PitchLoopTransientSpectralKernels.h"

namespace Torvelle
{
class PitchaProcessor final : public KernelEffect<PitchaKernel> {};
class DrillaProcessor final : public KernelEffect<DrillaKernel> {};
class TransientProcessor final : public KernelEffect<TransientKernel> {};
class ResynthProcessor final : public KernelEffect<ResynthKernel> {};
} // namespace Torvelle
