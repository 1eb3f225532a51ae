/*  Torvelle's own description of the VST 2.4 binary interface, second
    half: the opcodes added after the first revision, MIDI events, the
    host's time information, pins, speaker arrangements and categories.

    Limited to the names the JUCE plug-in wrapper and JUCE's VST hosting
    refer to. Offsets and sizes in the comments are those on x86_64.
*/

#ifndef TORVELLE_VST2_AEFFECTX_H
#define TORVELLE_VST2_AEFFECTX_H

#include "aeffect.h"

/* Host-to-plug-in opcodes added by the later revisions. */
enum
{
    /* Continues the host-to-plug-in numbering after effSetChunk, 24 in aeffect.h; each number is a
       fixed wire value and the gaps stay unnamed, so no entry may be renumbered to close them. */
    effProcessEvents            = 25,
    effCanBeAutomated           = 26,
    effString2Parameter         = 27,
    effGetProgramNameIndexed    = 29,
    effConnectInput             = 31,
    effConnectOutput            = 32,
    effGetInputProperties       = 33,
    effGetOutputProperties      = 34,
    effGetPlugCategory          = 35,
    effSetSpeakerArrangement    = 42,
    effSetBypass                = 44,
    effGetEffectName            = 45,
    effGetVendorString          = 47,
    effGetProductString         = 48,
    effGetVendorVersion         = 49,
    effVendorSpecific           = 50,
    effCanDo                    = 51,
    effGetTailSize              = 52,
    effIdle                     = 53,
    effKeysRequired             = 57,
    effGetVstVersion            = 58,
    effGetCurrentMidiProgram    = 63,
    effGetSpeakerArrangement    = 69,
    effShellGetNextPlugin       = 70,
    effStartProcess             = 71,
    effStopProcess              = 72,
    effSetTotalSampleToProcess  = 73,
    effSetProcessPrecision      = 77,
    effGetNumMidiInputChannels  = 78,
    effGetNumMidiOutputChannels = 79
};

/* Plug-in-to-host opcodes added by the later revisions. */
typedef enum AudioMasterOpcodesX
{
    /* Starts at 6 because the first-revision host opcodes in aeffect.h end at
       audioMasterPinConnected, 4, leaving 5 unnamed; unlike the anonymous enums, this one is
       typedef'd, so code can name the type. */
    audioMasterWantMidi                    = 6,
    audioMasterGetTime                     = 7,
    audioMasterProcessEvents               = 8,
    audioMasterSetTime                     = 9,
    audioMasterTempoAt                     = 10,
    audioMasterGetNumAutomatableParameters = 11,
    audioMasterGetParameterQuantization    = 12,
    audioMasterIOChanged                   = 13,
    audioMasterNeedIdle                    = 14,
    audioMasterSizeWindow                  = 15,
    audioMasterGetSampleRate               = 16,
    audioMasterGetBlockSize                = 17,
    audioMasterGetInputLatency             = 18,
    audioMasterGetOutputLatency            = 19,
    audioMasterGetPreviousPlug             = 20,
    audioMasterGetNextPlug                 = 21,
    audioMasterWillReplaceOrAccumulate     = 22,
    audioMasterGetCurrentProcessLevel      = 23,
    audioMasterGetAutomationState          = 24,
    audioMasterOfflineStart                = 25,
    audioMasterOfflineRead                 = 26,
    audioMasterOfflineWrite                = 27,
    audioMasterOfflineGetCurrentPass       = 28,
    audioMasterOfflineGetCurrentMetaPass   = 29,
    audioMasterSetOutputSampleRate         = 30,
    audioMasterGetOutputSpeakerArrangement = 31,
    audioMasterGetVendorString             = 32,
    audioMasterGetProductString            = 33,
    audioMasterGetVendorVersion            = 34,
    audioMasterVendorSpecific              = 35,
    audioMasterSetIcon                     = 36,
    audioMasterCanDo                       = 37,
    audioMasterGetLanguage                 = 38,
    audioMasterOpenWindow                  = 39,
    audioMasterCloseWindow                 = 40,
    audioMasterGetDirectory                = 41,
    audioMasterUpdateDisplay               = 42,
    audioMasterBeginEdit                   = 43,
    audioMasterEndEdit                     = 44
} AudioMasterOpcodesX;

/* Capacities of the text buffers exchanged for names and labels. */
enum
{
    /* Matches shortLabel in VstPinProperties, as kVstMaxLabelLen matches label; a C string written
       into either must leave a byte for its terminating zero, so 7 or 63 characters fit. */
    kVstMaxShortLabelLen = 8,
    kVstMaxLabelLen      = 64,
    kVstMaxVendorStrLen  = 64,
    kVstMaxProductStrLen = 64
};

/*----------------------------------------------------------------------------
    Events: the host passes a counted list of pointers to events, each a
    fixed header followed by type-specific fields.
*/

enum
{
    /* Values of the type field that every event starts with; a reader compares against these
       before treating a VstEvent pointer as the matching concrete struct, and the numbers 2 to 5
       are left unnamed. */
    kVstMidiType  = 1,
    kVstSysExType = 6
};

/* Generic header: its first four fields line up with those of VstMidiEvent and VstMidiSysexEvent,
   and data pads it to the 32 bytes of a MIDI event, so one pointer type serves each kind in a
   VstEvents list. */
typedef struct VstEvent                 /* 32 bytes */
{
    VstInt32 type;                      /*  0 */
    VstInt32 byteSize;                  /*  4  size of the whole event */
    VstInt32 deltaFrames;               /*  8  offset into the block */
    VstInt32 flags;                     /* 12 */
    char data[16];                      /* 16 */
} VstEvent;

/* Four padding bytes follow numEvents so reserved sits at offset 8; a list of 5 events needs 16 +
   5 * 8 = 56 bytes, so whoever builds one must allocate past sizeof and index events beyond 1 into
   that block. */
typedef struct VstEvents                /* 32 bytes with its two inline slots */
{
    VstInt32 numEvents;                 /*  0 */
    VstIntPtr reserved;                 /*  8 */
    VstEvent* events[2];                /* 16  really numEvents entries long */
} VstEvents;

typedef struct VstMidiEvent             /* 32 bytes */
{
    VstInt32 type;                      /*  0  kVstMidiType */
    VstInt32 byteSize;                  /*  4 */
    VstInt32 deltaFrames;               /*  8 */
    VstInt32 flags;                     /* 12 */
    VstInt32 noteLength;                /* 16 */
    VstInt32 noteOffset;                /* 20 */
    /* The fourth byte keeps detune at offset 28 and the struct at 32 bytes, the same size as
       VstEvent. */
    char midiData[4];                   /* 24  up to three bytes of one message */
    char detune;                        /* 28 */
    char noteOffVelocity;               /* 29 */
    char reserved1;                     /* 30 */
    char reserved2;                     /* 31 */
} VstMidiEvent;

typedef struct VstMidiSysexEvent        /* 48 bytes */
{
    VstInt32 type;                      /*  0  kVstSysExType */
    VstInt32 byteSize;                  /*  4 */
    VstInt32 deltaFrames;               /*  8 */
    VstInt32 flags;                     /* 12 */
    /* Four padding bytes follow dumpBytes so resvd1 lands on 24; the message itself lies outside
       the event, dumpBytes long at sysexDump, so the struct stays 48 bytes whatever the message
       length. */
    VstInt32 dumpBytes;                 /* 16 */
    VstIntPtr resvd1;                   /* 24 */
    char* sysexDump;                    /* 32 */
    VstIntPtr resvd2;                   /* 40 */
} VstMidiSysexEvent;

/*----------------------------------------------------------------------------
    Time information the host returns for audioMasterGetTime.
*/

typedef struct VstTimeInfo              /* 88 bytes */
{
    double samplePos;                   /*  0 */
    double sampleRate;                  /*  8 */
    double nanoSeconds;                 /* 16 */
    double ppqPos;                      /* 24  quarter notes */
    double tempo;                       /* 32  beats per minute */
    /* barStartPos and the two cycle positions share the quarter-note unit of ppqPos and count only
       when kVstBarsValid or kVstCyclePosValid is set in flags. */
    double barStartPos;                 /* 40 */
    double cycleStartPos;               /* 48 */
    double cycleEndPos;                 /* 56 */
    VstInt32 timeSigNumerator;          /* 64 */
    VstInt32 timeSigDenominator;        /* 68 */
    VstInt32 smpteOffset;               /* 72 */
    /* Declared as VstInt32 rather than the enum type so the field stays four bytes whatever size a
       compiler gives an enum; store a VstSmpteFrameRate value cast to VstInt32. */
    VstInt32 smpteFrameRate;            /* 76  a VstSmpteFrameRate */
    VstInt32 samplesToNextClock;        /* 80 */
    VstInt32 flags;                     /* 84  the bits below */
} VstTimeInfo;

/* Each Valid bit says whether the host filled in the matching fields, so a reader tests it before
   trusting, say, tempo; bits 4 and 5 are left unnamed. */
enum
{
    kVstTransportChanged     = 1 << 0,
    kVstTransportPlaying     = 1 << 1,
    kVstTransportCycleActive = 1 << 2,
    kVstTransportRecording   = 1 << 3,
    kVstAutomationWriting    = 1 << 6,
    kVstAutomationReading    = 1 << 7,
    kVstNanosValid           = 1 << 8,
    kVstPpqPosValid          = 1 << 9,
    kVstTempoValid           = 1 << 10,
    kVstBarsValid            = 1 << 11,
    kVstCyclePosValid        = 1 << 12,
    kVstTimeSigValid         = 1 << 13,
    kVstSmpteValid           = 1 << 14,
    kVstClockValid           = 1 << 15
};

/* The numbers are fixed and not consecutive, 8 and 9 being unnamed, so they cannot index a table
   of rates directly. */
typedef enum VstSmpteFrameRate
{
    kVstSmpte24fps    = 0,
    kVstSmpte25fps    = 1,
    kVstSmpte2997fps  = 2,
    kVstSmpte30fps    = 3,
    kVstSmpte2997dfps = 4,
    kVstSmpte30dfps   = 5,
    kVstSmpteFilm16mm = 6,
    kVstSmpteFilm35mm = 7,
    kVstSmpte239fps   = 10,
    kVstSmpte249fps   = 11,
    kVstSmpte599fps   = 12,
    kVstSmpte60fps    = 13
} VstSmpteFrameRate;

/* Values of effSetProcessPrecision. */
enum
{
    kVstProcessPrecision32 = 0,
    kVstProcessPrecision64 = 1
};

/*----------------------------------------------------------------------------
    Editor rectangle, pins and speaker arrangements.
*/

typedef struct ERect                    /* 8 bytes */
{
    /* Four 16-bit edges with no padding; width is right - left and height bottom - top, so a 600
       by 400 editor at the origin is {0, 0, 400, 600}, and no edge exceeds 32767. */
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
} ERect;

typedef struct VstPinProperties         /* 128 bytes */
{
    /* With future the struct adds up to 64 + 4 + 4 + 8 + 48 = 128 bytes, leaving arrangementType
       at 68 and shortLabel at 72. */
    char label[64];                     /*   0  kVstMaxLabelLen */
    VstInt32 flags;                     /*  64  the bits below */
    VstInt32 arrangementType;           /*  68 */
    char shortLabel[8];                 /*  72  kVstMaxShortLabelLen */
    char future[48];                    /*  80 */
} VstPinProperties;

enum
{
    kVstPinIsActive   = 1 << 0,
    kVstPinIsStereo   = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

typedef struct VstSpeakerProperties     /* 112 bytes */
{
    float azimuth;                      /*   0 */
    float elevation;                    /*   4 */
    float radius;                       /*   8 */
    float reserved;                     /*  12 */
    char name[64];                      /*  16 */
    /* Declared VstInt32 rather than an enum type for the same reason as smpteFrameRate, which
       keeps the offset of future fixed at 84. */
    VstInt32 type;                      /*  80  one of the kSpeaker* values */
    char future[28];                    /*  84 */
} VstSpeakerProperties;

/* Only eight speakers are inline, 8 + 8 * 112 = 904 bytes; a twelve-channel bus needs 8 + 12 * 112
   = 1352 bytes allocated and speakers indexed past 7 into that block. */
typedef struct VstSpeakerArrangement    /* 904 bytes with its eight inline speakers */
{
    VstInt32 type;                      /*   0  one of the kSpeakerArr* values */
    VstInt32 numChannels;               /*   4 */
    VstSpeakerProperties speakers[8];   /*   8  really numChannels entries long */
} VstSpeakerArrangement;

/* Position of a single speaker. */
enum
{
    kSpeakerL    = 1,
    kSpeakerR    = 2,
    kSpeakerC    = 3,
    kSpeakerLfe  = 4,
    kSpeakerLs   = 5,
    kSpeakerRs   = 6,
    kSpeakerLc   = 7,
    kSpeakerRc   = 8,
    kSpeakerS    = 9,
    kSpeakerSl   = 10,
    kSpeakerSr   = 11,
    kSpeakerTm   = 12,
    kSpeakerTfl  = 13,
    kSpeakerTfc  = 14,
    kSpeakerTfr  = 15,
    kSpeakerTrl  = 16,
    kSpeakerTrc  = 17,
    kSpeakerTrr  = 18,
    kSpeakerLfe2 = 19
};

/* Layout of a whole bus. */
enum
{
    /* Two values are negative and mono is 0, so an arrangement code of 0 names a real layout, and
       these numbers cannot index an array without an offset of 2. */
    kSpeakerArrUserDefined     = -2,
    kSpeakerArrEmpty           = -1,
    kSpeakerArrMono            = 0,
    kSpeakerArrStereo          = 1,
    kSpeakerArrStereoSurround  = 2,
    kSpeakerArrStereoCenter    = 3,
    kSpeakerArrStereoSide      = 4,
    kSpeakerArrStereoCLfe      = 5,
    kSpeakerArr30Cine          = 6,
    kSpeakerArr30Music         = 7,
    kSpeakerArr31Cine          = 8,
    kSpeakerArr31Music         = 9,
    kSpeakerArr40Cine          = 10,
    kSpeakerArr40Music         = 11,
    kSpeakerArr41Cine          = 12,
    kSpeakerArr41Music         = 13,
    kSpeakerArr50              = 14,
    kSpeakerArr51              = 15,
    kSpeakerArr60Cine          = 16,
    kSpeakerArr60Music         = 17,
    kSpeakerArr61Cine          = 18,
    kSpeakerArr61Music         = 19,
    kSpeakerArr70Cine          = 20,
    kSpeakerArr70Music         = 21,
    kSpeakerArr71Cine          = 22,
    kSpeakerArr71Music         = 23,
    kSpeakerArr80Cine          = 24,
    kSpeakerArr80Music         = 25,
    kSpeakerArr81Cine          = 26,
    kSpeakerArr81Music         = 27,
    kSpeakerArr102             = 28
};

/*----------------------------------------------------------------------------
    Category a plug-in reports for effGetPlugCategory.
*/

typedef enum VstPlugCategory
{
    /* kPlugCategMaxCount is one past the last category, 11, so it counts the categories 0 to 11
       rather than naming one. */
    kPlugCategUnknown        = 0,
    kPlugCategEffect         = 1,
    kPlugCategSynth          = 2,
    kPlugCategAnalysis       = 3,
    kPlugCategMastering      = 4,
    kPlugCategSpacializer    = 5,
    kPlugCategRoomFx         = 6,
    kPlugSurroundFx          = 7,
    kPlugCategRestoration    = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell          = 10,
    kPlugCategGenerator      = 11,
    kPlugCategMaxCount       = 12
} VstPlugCategory;

#endif
