// JUCE's VST3, LV2 and VST hosting, compiled for the render tool and its tests: the plug-in's own
// copy of juce_audio_processors is built without any hosting, so that the shipped plug-in
// carries no plug-in host. This unit adds only the format classes on top of it (no LV2 on Windows).
//
// The framework's format sources expect to be compiled inside their module's own unit,
// juce_audio_processors/juce_audio_processors.cpp, and this file stands in for it: it is the one
// place of ours that depends on the module's insides. It was written against JUCE 7.0.5 (Debian's
// juce-modules-source, /usr/share/juce/modules). On a framework upgrade, compare it with that unit:
//  - the macros the unit defines before its headers, and the system headers it includes on Linux;
//  - the helpers the unit defines in namespace juce before the format sources: the format sources
//    call them by name, so a helper added or changed there shows as a compile error here. Ours do
//    the same through the public API;
//  - the sources the unit includes before the formats (utilities/juce_FlagCache.h,
//    format_types/juce_LegacyAudioParameter.cpp): the plug-in's copy of the module compiles them
//    too, so they must hold only inline definitions, or the tools stop linking;
//  - then build Torvelle_VST3, Torvelle_LV2, Torvelle_VST, torvelle-render,
//    torvelle-make-host-presets and torvelle_integration_tests, run `ctest -R 'Host|RenderTool'`,
//    and raise the version below.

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

#if JUCE_VERSION != 0x070005
 #error "The hosting formats were checked against JUCE 7.0.5's module unit: see the list at the top of this file"
#endif

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
 #include <sys/time.h>
 #include <sys/utsname.h>
 #undef KeyPress
#endif

#include <algorithm>
#include <type_traits>

namespace juce
{
// Whether a scan has already listed the plug-in.
static bool arrayContainsPlugin (const OwnedArray<PluginDescription>& found, const PluginDescription& description)
{
    return std::any_of (found.begin(), found.end(), [&] (const PluginDescription* listed) { return listed->isDuplicateOf (description); });
}

// Runs the callback on the message thread and returns when it has run; a thread that already holds
// the message thread's lock runs it at once, since waiting for the message thread would deadlock.
template <typename Callback>
void callOnMessageThread (Callback&& callback)
{
    if (MessageManager::existsAndIsLockedByCurrentThread())
    {
        callback();
        return;
    }

    MessageManager::getInstance()->callFunctionOnMessageThread (
        [] (void* function) -> void*
        {
            (*static_cast<std::remove_reference_t<Callback>*> (function))();
            return nullptr;
        },
        &callback);
}
} // namespace juce

#include <juce_audio_processors/utilities/juce_FlagCache.h>
#include <juce_audio_processors/format_types/juce_LegacyAudioParameter.cpp>
#include <juce_audio_processors/format_types/juce_VSTPluginFormat.cpp>
#include <juce_audio_processors/format_types/juce_VST3PluginFormat.cpp>
#if JUCE_PLUGINHOST_LV2
 #include <juce_audio_processors/format_types/juce_LV2PluginFormat.cpp>
#endif
