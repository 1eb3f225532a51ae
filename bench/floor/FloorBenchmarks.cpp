#include "../EffectBenchmarkSignals.h"
#include "LibmCallReplay.h"
#include "effects/EffectFactory.h"
#include "effects/EffectTypeTable.h"

#include <benchmark/benchmark.h>

#include <string>

// The floor of each effect type: the math library calls it makes per stereo frame while playing
// like its `Effect/.../fixed` benchmark, recorded with their arguments and timed on their own.
// An argument's size changes what a call costs, so only the effect's own arguments give the
// floor honestly.
namespace
{
using namespace Torvelle;
using namespace TorvelleBench;
using namespace TorvelleFloor;

// Ten seconds: delays filled, and every smoother come to rest, as for nearly all of the
// effect benchmark's own time.
constexpr int warmUpBlocks = 1875;
constexpr int recordedBlocks = 94;     // half a second

std::string callsPerFrame (const RecordedCalls& recorded, int frames)
{
    std::string text;
    for (size_t f = 0; f < recorded.calls.size(); ++f)
        if (! recorded.calls[f].empty())
            text += (text.empty() ? "" : " ") + std::string (nameOf ((LibmFunction) f)) + " "
                  + std::to_string ((double) recorded.calls[f].size() / frames).substr (0, 4);
    return text.empty() ? "no calls" : text;
}

// Types whose every library call sits inside the per-sample state update of its channel: a
// call cannot start before the same channel's last one has returned.
bool callsFeedBack (int type)
{
    const auto name = EffectTypeTable().entries[(size_t) type].name;
    return name == "LPF" || name == "HPF" || name == "BPF" || name == "PHASED";
}

void effectFloor (benchmark::State& state, int type)
{
    const int channelsInSequence = callsFeedBack (type) ? 2 : 0;
    const EffectBenchmarkSignals signals (Controls::fixed);
    auto effect = createEffect (type);
    effect->prepare (sampleRate, blockSize);
    EffectBenchmarkPlayer player (*effect, signals);
    for (int block = 0; block < warmUpBlocks; ++block)
        player.playBlock();

    RecordedCalls recorded;
    {
        const ScopedRecording recording (recorded);
        for (int block = 0; block < recordedBlocks; ++block)
            player.playBlock();
    }

    double sink = 0.0;
    for (auto _ : state)
    {
        sink += replay (recorded, channelsInSequence);
        benchmark::DoNotOptimize (sink);
    }
    const int frames = recordedBlocks * blockSize;
    state.SetLabel (callsPerFrame (recorded, frames) + " per frame" + (channelsInSequence > 0 ? ", each after the last of its channel" : ""));
    state.counters["per_stereo_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * frames,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool registered = []
{
    const EffectTypeTable table;
    for (int type = 1; type < numEffectTypes; ++type)
    {
        const std::string name = std::to_string (type) + " " + table.entries[static_cast<std::size_t> (type)].name.toStdString();
        benchmark::RegisterBenchmark (("Floor/" + name).c_str(), effectFloor, type);
    }
    return true;
}();
} // namespace
