// Definitions that take the place of the math library's functions in the floor benchmark only:
// each logs its arguments while recording and then calls the library's own function.
#include "LibmCallLog.h"

using TorvelleFloor::LibmFunction;
using TorvelleFloor::libraryFunction;

// Each macro defines an extern "C" function under the library's own name, so calls linked against
// this object reach it instead of the math library. The library's function pointer is looked up
// once per function, on its first call, through a function-local static.
#define TORVELLE_FLOOR_UNARY(type, name)                                                 \
    extern "C" type name (type x)                                                        \
    {                                                                                    \
        static const auto real = libraryFunction<type (*) (type)> (LibmFunction::name);  \
        if (TorvelleFloor::isRecording())                                                \
            TorvelleFloor::record (LibmFunction::name, (double) x, 0.0);                 \
        return real (x);                                                                 \
    }

#define TORVELLE_FLOOR_BINARY(type, name)                                                      \
    extern "C" type name (type x, type y)                                                      \
    {                                                                                          \
        static const auto real = libraryFunction<type (*) (type, type)> (LibmFunction::name);  \
        if (TorvelleFloor::isRecording())                                                      \
            TorvelleFloor::record (LibmFunction::name, (double) x, (double) y);                \
        return real (x, y);                                                                    \
    }

#define TORVELLE_FLOOR_SINCOS(type, name)                                                              \
    extern "C" void name (type x, type* s, type* c)                                                    \
    {                                                                                                  \
        static const auto real = libraryFunction<void (*) (type, type*, type*)> (LibmFunction::name);  \
        if (TorvelleFloor::isRecording())                                                              \
            TorvelleFloor::record (LibmFunction::name, (double) x, 0.0);                               \
        real (x, s, c);                                                                                \
    }

// Each name here must match an enumerator of LibmFunction, because the macro uses the same token
// as the enum value and as the exported symbol.
TORVELLE_FLOOR_UNARY (double, sin)
TORVELLE_FLOOR_UNARY (double, cos)
TORVELLE_FLOOR_UNARY (double, tan)
TORVELLE_FLOOR_UNARY (double, tanh)
TORVELLE_FLOOR_UNARY (double, exp)
TORVELLE_FLOOR_UNARY (double, log)
TORVELLE_FLOOR_UNARY (double, log10)
TORVELLE_FLOOR_UNARY (double, log2)
TORVELLE_FLOOR_UNARY (double, sinh)
TORVELLE_FLOOR_UNARY (double, cosh)
TORVELLE_FLOOR_UNARY (double, atan)
TORVELLE_FLOOR_UNARY (double, asin)
TORVELLE_FLOOR_UNARY (double, acos)
TORVELLE_FLOOR_BINARY (double, pow)
TORVELLE_FLOOR_BINARY (double, atan2)
TORVELLE_FLOOR_BINARY (double, hypot)
TORVELLE_FLOOR_SINCOS (double, sincos)
TORVELLE_FLOOR_UNARY (float, sinf)
TORVELLE_FLOOR_UNARY (float, cosf)
TORVELLE_FLOOR_UNARY (float, tanf)
TORVELLE_FLOOR_UNARY (float, tanhf)
TORVELLE_FLOOR_UNARY (float, expf)
TORVELLE_FLOOR_UNARY (float, logf)
TORVELLE_FLOOR_UNARY (float, log10f)
TORVELLE_FLOOR_BINARY (float, powf)
TORVELLE_FLOOR_BINARY (float, atan2f)
TORVELLE_FLOOR_BINARY (float, hypotf)
TORVELLE_FLOOR_SINCOS (float, sincosf)
