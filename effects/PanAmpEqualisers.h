/*
 * Declares three effect processors as final KernelEffect specialisations over their kernels,
 * adding no members.
 */
#pragma once

#include "KernelEffect.h"
#include "kernels/PanAmpEqualisersKernels.h"

namespace Torvelle
{
class GainPanProcessor final : public KernelEffect<GainPanKernel> {};
class PeakEQProcessor final : public KernelEffect<PeakEQKernel> {};
class NotchEQProcessor final : public KernelEffect<NotchEQKernel> {};
} // namespace Torvelle
