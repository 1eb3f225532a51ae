#include "ApplicationDataFolder.h"

#include "PluginIdentity.h"

#include <cstdlib>

namespace Torvelle
{
juce::File applicationDataFolder()
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework only looks for XDG_CONFIG_HOME in user-dirs.dirs, not in the environment.
    if (const char* configHome = std::getenv ("XDG_CONFIG_HOME"))
    {
        const auto path = juce::String::fromUTF8 (configHome);
        if (juce::File::isAbsolutePath (path))
            return juce::File (path);
    }
   #endif
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File companyDataFolder()
{
    return applicationDataFolder().getChildFile (identity::companyName);
}
} // namespace Torvelle
