// JUCE's VST3, LV2 and VST hosting, compiled for the render tool and its tests: the plug-in's own
// copy of juce_audio_processors is built without any hosting, so that the shipped plug-in
// carries no plug-in host. This unit adds only the format classes on top of it (no LV2 on Windows).

#if ! JUCE_PLUGINHOST_VST3 || ! JUCE_PLUGINHOST_VST || ! defined (JUCE_PLUGINHOST_LV2)
 #error "build this unit with JUCE_PLUGINHOST_VST3 and JUCE_PLUGINHOST_VST set to 1 and JUCE_PLUGINHOST_LV2 defined"
#endif

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
// The Windows hosts need the system's headers and the framework's per-thread DPI helper.
#define JUCE_CORE_INCLUDE_NATIVE_HEADERS 1
#define JUCE_GUI_BASICS_INCLUDE_SCOPED_THREAD_DPI_AWARENESS_SETTER 1

// The render tool reports its own errors; JUCE's VST host would narrate every load on stderr.
#define VST_LOGGING 0

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <sys/time.h>
 #include <sys/utsname.h>
 #undef KeyPress
#endif

// The module's own unit defines these two helpers for its format implementations.
namespace juce
{
static bool arrayContainsPlugin (const OwnedArray<PluginDescription>& list, const PluginDescription& desc)
{
    for (auto* p : list)
        if (p->isDuplicateOf (desc))
            return true;

    return false;
}

template <typename Callback>
void callOnMessageThread (Callback&& callback)
{
    if (MessageManager::getInstance()->existsAndIsLockedByCurrentThread())
    {
        callback();
        return;
    }

    WaitableEvent completionEvent;

    MessageManager::callAsync ([&callback, &completionEvent]
                               {
                                   callback();
                                   completionEvent.signal();
                               });

    completionEvent.wait();
}
} // namespace juce

#include <juce_audio_processors/utilities/juce_FlagCache.h>
#include <juce_audio_processors/format_types/juce_LegacyAudioParameter.cpp>
#include <juce_audio_processors/format_types/juce_VSTPluginFormat.cpp>
#include <juce_audio_processors/format_types/juce_VST3PluginFormat.cpp>
#if JUCE_PLUGINHOST_LV2
 #include <juce_audio_processors/format_types/juce_LV2PluginFormat.cpp>
#endif
