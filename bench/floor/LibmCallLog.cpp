/*
 * Holds both the logging side and the replay side of the floor measurement. The interposed math
 * functions ask isRecording and then call record, which appends to the log that a ScopedRecording
 * installed for the current thread. libraryAddress finds the library's own versions behind the
 * interposed ones. replay later walks the log function by function, calls those own versions on
 * the same arguments and sums the results so that no call can be optimised away.
 */
#include "LibmCallLog.h"
#include "LibmCallReplay.h"

#include <dlfcn.h>
#include <emmintrin.h>

namespace TorvelleFloor
{
namespace
{
constexpr const char* names[] { "sin", "cos", "tan", "tanh", "exp", "log", "log10", "log2", "sinh", "cosh", "atan", "asin", "acos",
                                "pow", "atan2", "hypot", "sincos",
                                "sinf", "cosf", "tanf", "tanhf", "expf", "logf", "log10f", "powf", "atan2f", "hypotf", "sincosf" };
// names must follow the order of LibmFunction, because nameOf indexes it by enum value and
// libraryAddress resolves the symbols by these strings.
static_assert (std::size (names) == (size_t) LibmFunction::count);

// Because this is thread_local, only the thread holding a ScopedRecording logs its calls; on other
// threads it stays null.
thread_local RecordedCalls* activeLog = nullptr;

// Calls one function of the library on every recorded argument, as the effect did.
template <typename Value>
double replayOne (LibmFunction function, const std::vector<RecordedCalls::Arguments>& calls, int channels) noexcept
{
    using Unary = Value (*) (Value);
    using Binary = Value (*) (Value, Value);
    using SinCos = void (*) (Value, Value*, Value*);

    double sum = 0.0;
    switch (function)
    {
        case LibmFunction::pow: case LibmFunction::atan2: case LibmFunction::hypot:
        case LibmFunction::powf: case LibmFunction::atan2f: case LibmFunction::hypotf:
        {
            // Two-argument functions replay both recorded values and always run free of
            // dependencies, whatever channels is.
            const auto real = libraryFunction<Binary> (function);
            for (const auto& call : calls)
                sum += (double) real ((Value) call.first, (Value) call.second);
            break;
        }
        case LibmFunction::sincos: case LibmFunction::sincosf:
        {
            const auto real = libraryFunction<SinCos> (function);
            for (const auto& call : calls)
            {
                Value s, c;
                real ((Value) call.first, &s, &c);
                sum += (double) s + (double) c;
            }
            break;
        }
        default:
        {
            const auto real = libraryFunction<Unary> (function);
            if (channels == 0)
            {
                for (const auto& call : calls)
                    sum += (double) real ((Value) call.first);
                break;
            }
            // Each argument is made to wait for the result of the same channel's last call,
            // with two one-cycle steps that leave its value as it was.
            __m128d hiddenZero = _mm_setzero_pd();
            // The empty asm hides the zero from the compiler, so it cannot fold the AND and OR
            // away, and each argument keeps a real dependency on the previous result.
            asm volatile ("" : "+x"(hiddenZero));
            Value last[2] {};
            for (size_t i = 0; i < calls.size(); ++i)
            {
                // Calls alternate between channels: with channels = 2, call 2 waits for call 0's
                // result and call 3 waits for call 1's, while calls 0 and 1 start from the zeroed
                // entries.
                auto& previous = last[i % (size_t) channels];
                const __m128d dependency = _mm_and_pd (_mm_set_sd ((double) previous), hiddenZero);
                // previous AND zero gives all-zero bits, and OR with zero leaves the recorded
                // argument bit for bit, so only the timing changes.
                const double argument = _mm_cvtsd_f64 (_mm_or_pd (_mm_set_sd (calls[i].first), dependency));
                previous = real ((Value) argument);
                sum += (double) previous;
            }
            break;
        }
    }
    return sum;
}
} // namespace

const char* nameOf (LibmFunction function) noexcept
{
    return names[(size_t) function];
}

void* libraryAddress (LibmFunction function) noexcept
{
    // The table is filled once, on first use, through the thread-safe initialisation of a
    // function-local static.
    static const auto addresses = []
    {
        std::array<void*, (size_t) LibmFunction::count> found {};
        for (size_t f = 0; f < found.size(); ++f)
            found[f] = ::dlsym (RTLD_NEXT, nameOf ((LibmFunction) f));
        return found;
    }();
    return addresses[(size_t) function];
}

bool isRecording() noexcept
{
    return activeLog != nullptr;
}

void record (LibmFunction function, double first, double second) noexcept
{
    // This is called only after isRecording returned true, because activeLog is dereferenced
    // without a check.
    activeLog->calls[(size_t) function].push_back ({ first, second });
}

ScopedRecording::ScopedRecording (RecordedCalls& destination) noexcept
{
    activeLog = &destination;
}

ScopedRecording::~ScopedRecording()
{
    activeLog = nullptr;
}

double replay (const RecordedCalls& recorded, int channelsInSequence) noexcept
{
    double sum = 0.0;
    for (size_t f = 0; f < recorded.calls.size(); ++f)
    {
        const auto function = (LibmFunction) f;
        if (recorded.calls[f].empty())
            continue;
        // The float functions come from sinf onward in the enum, so this comparison picks the
        // float instantiation, and arguments are narrowed back to float as the effect passed them.
        sum += function >= LibmFunction::sinf ? replayOne<float> (function, recorded.calls[f], channelsInSequence)
                                              : replayOne<double> (function, recorded.calls[f], channelsInSequence);
    }
    return sum;
}
} // namespace TorvelleFloor
