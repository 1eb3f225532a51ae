// A preset file's text, as the preset store reads it.
#include "StateDocumentChecks.h"
#include "core/engine/BoundedXml.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (const auto xml = Torvelle::boundedXml::parseData (data, size))
        readStateDocument (*xml);
    return 0;
}
