#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int blockSize = 256;

// The transcendental calls that an effect's formulas require per stereo frame once its controls
// are steady (everything else can be computed once per change of X or Y). Together with the
// effect benchmarks of the same run they show how close each effect is to what its arithmetic
// costs at least.
struct Floor
{
    const char* types;
    int tanhCalls;
    int sinCalls;
};

constexpr Floor floors[] {
    { "SCREAMO", 8, 0 },
    { "LPF HPF BPF PEAK-EQ NOTCH-EQ METALIZER CHORE PHASED VOWEL", 2, 0 },
    { "BOT-DELAY", 2, 2 },
    { "PITCHA", 0, 2 },
    { "RING-TRASHER", 0, 2 },
    { "SATURATE SPECTRE", 1, 0 },
    { "FOLD", 0, 1 },
};

void transcendentalFloor (benchmark::State& state, Floor floor)
{
    // Arguments like those the kernels see: audio-range values, some of them driven harder.
    std::mt19937 random (1);
    std::uniform_real_distribution<double> value (-1.5, 1.5);
    std::vector<double> arguments (blockSize * 8);
    for (auto& a : arguments)
        a = value (random);

    double sink = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const double* a = arguments.data() + i * 8;
            double sum = 0.0;
            for (int k = 0; k < floor.tanhCalls; ++k)
                sum += std::tanh (a[k]);
            for (int k = 0; k < floor.sinCalls; ++k)
                sum += std::sin (a[k] * 3.1415926535898);
            sink += sum;
        }
        benchmark::DoNotOptimize (sink);
    }
    state.counters["per_stereo_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool registered = []
{
    for (const auto& floor : floors)
        benchmark::RegisterBenchmark ((std::string ("Floor/") + floor.types).c_str(), transcendentalFloor, floor);
    return true;
}();
} // namespace
