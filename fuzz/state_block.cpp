// The host's state block, as setStateInformation receives it.
#include "StateDocumentChecks.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto xml = Torvelle::stateDocument::readDataBlock (data, (int) std::min<size_t> (size, 1 << 20)))
        readStateDocument (*xml);
    return 0;
}
