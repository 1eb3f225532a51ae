// Compares our VST 2.4 interface header with fst, an independent clean-room
// header from another project: every number and field offset that both
// describe must agree, or one of the two binaries would misread the other.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Ours
{
// Declared inside Ours before the includes, so the name AEffect the headers use is found in this
// namespace. Wrapping the includes in a namespace puts every declaration of our header under Ours,
// which lets it sit beside the other header's declarations of the same names.
struct AEffect;
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
}

namespace Theirs
{
// Both switches are read by the header below, so they must be defined before its include; as
// macros they also stay defined for the rest of this file.
#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#include <pluginterfaces/fst/fst.h>
}

namespace
{
// One named comparison between the value our header gives and the value the other header gives.
struct Pair
{
    // The stringised token from the macro, such as "effOpen", printed with any mismatch.
    std::string name;
    // Both values are widened to long, so enumerators of unrelated enum types, plain integer
    // constants and offsetof results can all meet in one EXPECT_EQ.
    long ours;
    long theirs;
};

// Only names to which fst gives a value of its own; the rest it marks as unknown.
#define TORVELLE_SAME_VALUE(name) Pair { #name, (long) Ours::name, (long) Theirs::name }

// Each entry names a constant once and evaluates it in both namespaces, so a name that either
// header lacks stops the build instead of being skipped. The groups are dispatcher opcodes, host
// callback opcodes, effect flags, plug-in categories, speaker arrangements and speakers, transport
// and time-info flags, then event types, process precisions and label lengths; a name added here
// has to exist in both headers.
const std::vector<Pair> constants {
    TORVELLE_SAME_VALUE (effOpen), TORVELLE_SAME_VALUE (effClose), TORVELLE_SAME_VALUE (effSetProgram),
    TORVELLE_SAME_VALUE (effGetProgram), TORVELLE_SAME_VALUE (effSetProgramName), TORVELLE_SAME_VALUE (effGetProgramName),
    TORVELLE_SAME_VALUE (effGetParamLabel), TORVELLE_SAME_VALUE (effGetParamDisplay), TORVELLE_SAME_VALUE (effGetParamName),
    TORVELLE_SAME_VALUE (effSetSampleRate), TORVELLE_SAME_VALUE (effSetBlockSize), TORVELLE_SAME_VALUE (effMainsChanged),
    TORVELLE_SAME_VALUE (effEditGetRect), TORVELLE_SAME_VALUE (effEditOpen), TORVELLE_SAME_VALUE (effEditClose),
    TORVELLE_SAME_VALUE (effEditIdle), TORVELLE_SAME_VALUE (effIdentify), TORVELLE_SAME_VALUE (effGetChunk),
    TORVELLE_SAME_VALUE (effSetChunk), TORVELLE_SAME_VALUE (effProcessEvents), TORVELLE_SAME_VALUE (effCanBeAutomated),
    TORVELLE_SAME_VALUE (effString2Parameter), TORVELLE_SAME_VALUE (effGetProgramNameIndexed),
    TORVELLE_SAME_VALUE (effGetInputProperties), TORVELLE_SAME_VALUE (effGetOutputProperties),
    TORVELLE_SAME_VALUE (effGetPlugCategory), TORVELLE_SAME_VALUE (effSetSpeakerArrangement),
    TORVELLE_SAME_VALUE (effGetEffectName), TORVELLE_SAME_VALUE (effGetVendorString), TORVELLE_SAME_VALUE (effGetProductString),
    TORVELLE_SAME_VALUE (effGetVendorVersion), TORVELLE_SAME_VALUE (effVendorSpecific), TORVELLE_SAME_VALUE (effCanDo),
    TORVELLE_SAME_VALUE (effGetVstVersion), TORVELLE_SAME_VALUE (effGetCurrentMidiProgram),
    TORVELLE_SAME_VALUE (effGetSpeakerArrangement), TORVELLE_SAME_VALUE (effShellGetNextPlugin),
    TORVELLE_SAME_VALUE (effStartProcess), TORVELLE_SAME_VALUE (effStopProcess),
    TORVELLE_SAME_VALUE (effSetTotalSampleToProcess), TORVELLE_SAME_VALUE (effSetProcessPrecision),

    TORVELLE_SAME_VALUE (audioMasterAutomate), TORVELLE_SAME_VALUE (audioMasterVersion), TORVELLE_SAME_VALUE (audioMasterCurrentId),
    TORVELLE_SAME_VALUE (audioMasterWantMidi), TORVELLE_SAME_VALUE (audioMasterGetTime), TORVELLE_SAME_VALUE (audioMasterProcessEvents),
    TORVELLE_SAME_VALUE (audioMasterTempoAt), TORVELLE_SAME_VALUE (audioMasterSizeWindow), TORVELLE_SAME_VALUE (audioMasterGetSampleRate),
    TORVELLE_SAME_VALUE (audioMasterGetBlockSize), TORVELLE_SAME_VALUE (audioMasterGetCurrentProcessLevel),
    TORVELLE_SAME_VALUE (audioMasterGetVendorString), TORVELLE_SAME_VALUE (audioMasterGetProductString),
    TORVELLE_SAME_VALUE (audioMasterGetVendorVersion), TORVELLE_SAME_VALUE (audioMasterCanDo),
    TORVELLE_SAME_VALUE (audioMasterBeginEdit), TORVELLE_SAME_VALUE (audioMasterEndEdit),

    TORVELLE_SAME_VALUE (effFlagsHasEditor), TORVELLE_SAME_VALUE (effFlagsCanReplacing), TORVELLE_SAME_VALUE (effFlagsProgramChunks),
    TORVELLE_SAME_VALUE (effFlagsIsSynth), TORVELLE_SAME_VALUE (effFlagsNoSoundInStop), TORVELLE_SAME_VALUE (effFlagsCanDoubleReplacing),

    TORVELLE_SAME_VALUE (kPlugCategUnknown), TORVELLE_SAME_VALUE (kPlugCategEffect), TORVELLE_SAME_VALUE (kPlugCategSynth),
    TORVELLE_SAME_VALUE (kPlugCategAnalysis), TORVELLE_SAME_VALUE (kPlugCategMastering), TORVELLE_SAME_VALUE (kPlugCategSpacializer),
    TORVELLE_SAME_VALUE (kPlugCategRoomFx), TORVELLE_SAME_VALUE (kPlugSurroundFx), TORVELLE_SAME_VALUE (kPlugCategRestoration),
    TORVELLE_SAME_VALUE (kPlugCategOfflineProcess), TORVELLE_SAME_VALUE (kPlugCategShell), TORVELLE_SAME_VALUE (kPlugCategGenerator),
    TORVELLE_SAME_VALUE (kPlugCategMaxCount),

    TORVELLE_SAME_VALUE (kSpeakerArrUserDefined), TORVELLE_SAME_VALUE (kSpeakerArrEmpty), TORVELLE_SAME_VALUE (kSpeakerArrMono),
    TORVELLE_SAME_VALUE (kSpeakerArrStereo), TORVELLE_SAME_VALUE (kSpeakerArr102), TORVELLE_SAME_VALUE (kSpeakerL),
    TORVELLE_SAME_VALUE (kSpeakerR),

    TORVELLE_SAME_VALUE (kVstTransportChanged), TORVELLE_SAME_VALUE (kVstTransportPlaying),
    TORVELLE_SAME_VALUE (kVstTransportCycleActive), TORVELLE_SAME_VALUE (kVstTransportRecording),
    TORVELLE_SAME_VALUE (kVstNanosValid), TORVELLE_SAME_VALUE (kVstPpqPosValid), TORVELLE_SAME_VALUE (kVstTempoValid),
    TORVELLE_SAME_VALUE (kVstBarsValid), TORVELLE_SAME_VALUE (kVstCyclePosValid), TORVELLE_SAME_VALUE (kVstTimeSigValid),
    TORVELLE_SAME_VALUE (kVstSmpteValid), TORVELLE_SAME_VALUE (kVstClockValid),

    TORVELLE_SAME_VALUE (kVstMidiType), TORVELLE_SAME_VALUE (kVstSysExType),
    TORVELLE_SAME_VALUE (kVstProcessPrecision32), TORVELLE_SAME_VALUE (kVstProcessPrecision64),
    TORVELLE_SAME_VALUE (kVstMaxLabelLen), TORVELLE_SAME_VALUE (kVstMaxShortLabelLen),
};

#undef TORVELLE_SAME_VALUE

// fst describes some structures only partly (flexible arrays, padding of its
// own naming); the fields listed here are the ones it places with certainty.
#define TORVELLE_SAME_OFFSET(type, field) \
    Pair { #type "::" #field, (long) offsetof (Ours::type, field), (long) offsetof (Theirs::type, field) }

// offsetof is taken of the same field in both headers, so equal offsets mean a pointer to either
// struct reads the same bytes under the same field names; a field that only one header names would
// stop the build. The two sizeof entries at the end guard arrays and embedded copies: were
// VstSpeakerProperties one byte larger in one header, every speaker after the first in
// VstSpeakerArrangement::speakers would be read from the wrong place.
const std::vector<Pair> offsets {
    TORVELLE_SAME_OFFSET (AEffect, magic), TORVELLE_SAME_OFFSET (AEffect, dispatcher), TORVELLE_SAME_OFFSET (AEffect, process),
    TORVELLE_SAME_OFFSET (AEffect, setParameter), TORVELLE_SAME_OFFSET (AEffect, getParameter),
    TORVELLE_SAME_OFFSET (AEffect, numPrograms), TORVELLE_SAME_OFFSET (AEffect, numParams),
    TORVELLE_SAME_OFFSET (AEffect, numInputs), TORVELLE_SAME_OFFSET (AEffect, numOutputs), TORVELLE_SAME_OFFSET (AEffect, flags),
    TORVELLE_SAME_OFFSET (AEffect, resvd1), TORVELLE_SAME_OFFSET (AEffect, resvd2), TORVELLE_SAME_OFFSET (AEffect, initialDelay),
    TORVELLE_SAME_OFFSET (AEffect, object), TORVELLE_SAME_OFFSET (AEffect, user), TORVELLE_SAME_OFFSET (AEffect, uniqueID),
    TORVELLE_SAME_OFFSET (AEffect, version), TORVELLE_SAME_OFFSET (AEffect, processReplacing),
    TORVELLE_SAME_OFFSET (AEffect, processDoubleReplacing),

    TORVELLE_SAME_OFFSET (VstEvent, type), TORVELLE_SAME_OFFSET (VstEvent, byteSize),
    TORVELLE_SAME_OFFSET (VstEvent, deltaFrames), TORVELLE_SAME_OFFSET (VstEvent, flags),
    TORVELLE_SAME_OFFSET (VstEvents, numEvents), TORVELLE_SAME_OFFSET (VstEvents, events),
    TORVELLE_SAME_OFFSET (VstMidiEvent, midiData),
    TORVELLE_SAME_OFFSET (VstMidiSysexEvent, dumpBytes), TORVELLE_SAME_OFFSET (VstMidiSysexEvent, resvd1),
    TORVELLE_SAME_OFFSET (VstMidiSysexEvent, sysexDump), TORVELLE_SAME_OFFSET (VstMidiSysexEvent, resvd2),

    TORVELLE_SAME_OFFSET (VstTimeInfo, samplePos), TORVELLE_SAME_OFFSET (VstTimeInfo, sampleRate),
    TORVELLE_SAME_OFFSET (VstTimeInfo, nanoSeconds), TORVELLE_SAME_OFFSET (VstTimeInfo, ppqPos),
    TORVELLE_SAME_OFFSET (VstTimeInfo, tempo), TORVELLE_SAME_OFFSET (VstTimeInfo, barStartPos),
    TORVELLE_SAME_OFFSET (VstTimeInfo, cycleStartPos), TORVELLE_SAME_OFFSET (VstTimeInfo, cycleEndPos),
    TORVELLE_SAME_OFFSET (VstTimeInfo, timeSigNumerator), TORVELLE_SAME_OFFSET (VstTimeInfo, timeSigDenominator),
    TORVELLE_SAME_OFFSET (VstTimeInfo, samplesToNextClock), TORVELLE_SAME_OFFSET (VstTimeInfo, flags),

    TORVELLE_SAME_OFFSET (ERect, top), TORVELLE_SAME_OFFSET (ERect, left),
    TORVELLE_SAME_OFFSET (ERect, bottom), TORVELLE_SAME_OFFSET (ERect, right),

    TORVELLE_SAME_OFFSET (VstPinProperties, label), TORVELLE_SAME_OFFSET (VstPinProperties, flags),
    TORVELLE_SAME_OFFSET (VstPinProperties, arrangementType), TORVELLE_SAME_OFFSET (VstPinProperties, shortLabel),

    TORVELLE_SAME_OFFSET (VstSpeakerProperties, azimuth), TORVELLE_SAME_OFFSET (VstSpeakerProperties, elevation),
    TORVELLE_SAME_OFFSET (VstSpeakerProperties, radius), TORVELLE_SAME_OFFSET (VstSpeakerProperties, name),
    TORVELLE_SAME_OFFSET (VstSpeakerProperties, type),
    TORVELLE_SAME_OFFSET (VstSpeakerArrangement, type), TORVELLE_SAME_OFFSET (VstSpeakerArrangement, numChannels),
    TORVELLE_SAME_OFFSET (VstSpeakerArrangement, speakers),

    Pair { "sizeof VstSpeakerProperties", (long) sizeof (Ours::VstSpeakerProperties), (long) sizeof (Theirs::VstSpeakerProperties) },
    Pair { "sizeof ERect", (long) sizeof (Ours::ERect), (long) sizeof (Theirs::ERect) },
};

#undef TORVELLE_SAME_OFFSET

// EXPECT rather than ASSERT keeps the loop going, so every mismatched constant is reported in one
// run, each labelled with its name.
TEST (Vst2HeaderAgreement, ConstantsMatchTheIndependentHeader)
{
    for (const auto& pair : constants)
        EXPECT_EQ (pair.ours, pair.theirs) << pair.name;
}

// Each failure carries the label built from type and field, for example AEffect::flags, or the
// sizeof label for the two size checks.
TEST (Vst2HeaderAgreement, FieldOffsetsMatchTheIndependentHeader)
{
    for (const auto& pair : offsets)
        EXPECT_EQ (pair.ours, pair.theirs) << pair.name;
}

} // namespace
