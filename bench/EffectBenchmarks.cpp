/*
 * Registers two benchmarks for every effect type, one with steady controls and one with stepped
 * ones, each timing a single effect block by block over the shared signals. Registration runs
 * while namespace statics are initialised, so the benchmarks exist before main initialises the
 * library.
 */
#include "EffectBenchmarkSignals.h"
#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace Torvelle;
using namespace TorvelleBench;

void processEffect (benchmark::State& state, int type, Controls mode)
{
    const EffectBenchmarkSignals signals (mode);
    // The effect is created and prepared outside the timed loop, so only its per-block processing
    // is measured.
    auto effect = createEffect (type);
    effect->prepare (sampleRate, blockSize);
    EffectBenchmarkPlayer player (*effect, signals);

    for (auto _ : state)
    {
        player.playBlock();
        // DoNotOptimize and ClobberMemory keep the output observable, so the processing cannot be
        // dropped as unused work.
        benchmark::DoNotOptimize (player.output());
        benchmark::ClobberMemory();
    }
    // Shown as time per stereo sample (e.g. "14.2ns").
    state.counters["per_stereo_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool registered = []
{
    const EffectTypeTable table;
    for (int type = 0; type < numEffectTypes; ++type)
    {
        // Names take the form "Effect/<index> <name>/fixed", and the index keeps them in table
        // order.
        const std::string name = std::to_string (type) + " " + table.entries[static_cast<std::size_t> (type)].name.toStdString();
        benchmark::RegisterBenchmark (("Effect/" + name + "/fixed").c_str(), processEffect, type, Controls::fixed);
        benchmark::RegisterBenchmark (("Effect/" + name + "/stepped").c_str(), processEffect, type, Controls::stepped);
    }
    return true;
}();
} // namespace
