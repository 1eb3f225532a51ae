#include "EffectFactory.h"

namespace Torvelle
{
std::unique_ptr<EffectProcessor> createEffect (int typeIndex)
{
    switch (typeIndex)
    {
        default:
            return std::make_unique<EffectProcessor>();
    }
}
} // namespace Torvelle
