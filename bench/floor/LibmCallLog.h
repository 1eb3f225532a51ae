#pragma once

// Records the arguments of the math library's transcendental functions while an effect plays, so
// that the calls can be timed again on their own: the cost below which no bit-identical version
// of the effect can go. Deliberately free of <cmath>: the file that interposes the functions
// defines them itself.
namespace TorvelleFloor
{
enum class LibmFunction
{
    sin, cos, tan, tanh, exp, log, log10, log2, sinh, cosh, atan, asin, acos,
    pow, atan2, hypot, sincos,
    sinf, cosf, tanf, tanhf, expf, logf, log10f, powf, atan2f, hypotf, sincosf,
    count
};

const char* nameOf (LibmFunction function) noexcept;

// The math library's own function, found once behind the logging version.
void* libraryAddress (LibmFunction function) noexcept;

template <typename Function>
Function libraryFunction (LibmFunction function) noexcept
{
    return reinterpret_cast<Function> (libraryAddress (function));
}

// Only calls made on the thread that started recording are logged.
bool isRecording() noexcept;
void record (LibmFunction function, double first, double second) noexcept;
} // namespace TorvelleFloor
