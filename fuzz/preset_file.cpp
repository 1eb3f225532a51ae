// A preset file's text, as the preset store reads it.
#include "StateDocumentChecks.h"
#include "core/BoundedXml.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = juce::String::createStringFromData (data, (int) std::min<size_t> (size, 1 << 20));
    if (const auto xml = Torvelle::boundedXml::parse (text))
        readStateDocument (*xml);
    return 0;
}
