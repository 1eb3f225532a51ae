/*
 * Names the distortion effect types; each is a KernelEffect over its kernel and adds nothing to
 * it.
 */
#pragma once

#include "KernelEffect.h"
#include "kernels/DistortionKernels.h"

namespace Torvelle
{
class SaturateProcessor final : public KernelEffect<SaturateKernel> {};
class FoldProcessor final : public KernelEffect<FoldKernel> {};
class RingTrasherProcessor final : public KernelEffect<RingTrasherKernel> {};
class LofiProcessor final : public KernelEffect<LofiKernel> {};
} // namespace Torvelle
