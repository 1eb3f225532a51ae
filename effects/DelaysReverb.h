/*
 * Names the delay and reverb effect types, each a KernelEffect running its kernel with no code of
 * its own.
 */
#pragma once

#include "KernelEffect.h"
#include "kernels/DelaysReverbKernels.h"

namespace Torvelle
{
class PingPongProcessor final : public KernelEffect<PingPongKernel> {};
class DampMetalProcessor final : public KernelEffect<DampMetalKernel> {};
class BotDelayProcessor final : public KernelEffect<BotDelayKernel> {};
class VerbProcessor final : public KernelEffect<VerbKernel> {};
} // namespace Torvelle
