// The LV2 support libraries (lilv, serd, sord, sratom) behind JUCE's LV2 host, compiled for
// the render tool and its tests, like the hosting formats themselves.
#include <juce_audio_processors/juce_audio_processors_lv2_libs.cpp>
