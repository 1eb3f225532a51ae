/*  Torvelle's own description of the VST 2.4 binary interface: the core
    plug-in object, its callbacks, its flags and its basic opcodes.

    Written from the published binary layout only, and limited to the
    names the JUCE plug-in wrapper and JUCE's VST hosting refer to.
    JUCE includes this file inside its own namespace, so it includes
    nothing itself and uses only built-in types.
*/

#ifndef TORVELLE_VST2_AEFFECT_H
#define TORVELLE_VST2_AEFFECT_H

/* Calling convention of every function crossing the interface: the C
   convention, which is the platform default outside 32-bit Windows. */
#ifndef VSTCALLBACK
 #if defined (_WIN32)
  #define VSTCALLBACK __cdecl
 #else
  #define VSTCALLBACK
 #endif
#endif

/* The interface revision this header describes (2.4). */
#define kVstVersion 2400

typedef short VstInt16;
typedef int   VstInt32;

/* A signed integer as wide as a pointer. */
#if defined (_WIN64)
 typedef long long VstIntPtr;
#else
 typedef long VstIntPtr;
#endif

typedef struct AEffect AEffect;

/* Host callback; the plug-in's dispatcher has the same shape. */
typedef VstIntPtr (VSTCALLBACK *audioMasterCallback) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                       VstIntPtr value, void* ptr, float opt);
typedef VstIntPtr (VSTCALLBACK *AEffectDispatcherProc) (AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                         VstIntPtr value, void* ptr, float opt);
typedef void  (VSTCALLBACK *AEffectProcessProc) (AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
typedef void  (VSTCALLBACK *AEffectProcessDoubleProc) (AEffect* effect, double** inputs, double** outputs, VstInt32 sampleFrames);
typedef void  (VSTCALLBACK *AEffectSetParameterProc) (AEffect* effect, VstInt32 index, float value);
typedef float (VSTCALLBACK *AEffectGetParameterProc) (AEffect* effect, VstInt32 index);

/* The object a plug-in's entry point returns. Offsets on x86_64 are
   given on the right; the whole object is 192 bytes there. */
struct AEffect
{
    VstInt32 magic;                                     /*   0  the four bytes 'VstP' */
    AEffectDispatcherProc dispatcher;                   /*   8 */
    AEffectProcessProc process;                         /*  16  accumulating process, unused */
    AEffectSetParameterProc setParameter;               /*  24 */
    AEffectGetParameterProc getParameter;               /*  32 */
    VstInt32 numPrograms;                               /*  40 */
    VstInt32 numParams;                                 /*  44 */
    VstInt32 numInputs;                                 /*  48 */
    VstInt32 numOutputs;                                /*  52 */
    VstInt32 flags;                                     /*  56  effFlags* bits */
    VstIntPtr resvd1;                                   /*  64 */
    VstIntPtr resvd2;                                   /*  72 */
    VstInt32 initialDelay;                              /*  80  latency in samples */
    VstInt32 realQualities;                             /*  84 */
    VstInt32 offQualities;                              /*  88 */
    float ioRatio;                                      /*  92 */
    void* object;                                       /*  96  the plug-in's own instance */
    void* user;                                         /* 104  free for the host */
    VstInt32 uniqueID;                                  /* 112 */
    VstInt32 version;                                   /* 116 */
    AEffectProcessProc processReplacing;                /* 120 */
    AEffectProcessDoubleProc processDoubleReplacing;    /* 128 */
    char future[56];                                    /* 136 */
};

/* Bits of AEffect::flags. */
enum
{
    effFlagsHasEditor          = 1 << 0,
    effFlagsCanReplacing       = 1 << 4,
    effFlagsProgramChunks      = 1 << 5,
    effFlagsIsSynth            = 1 << 8,
    effFlagsNoSoundInStop      = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12
};

/* Host-to-plug-in opcodes of the first interface revision. */
enum
{
    effOpen            = 0,
    effClose           = 1,
    effSetProgram      = 2,
    effGetProgram      = 3,
    effSetProgramName  = 4,
    effGetProgramName  = 5,
    effGetParamLabel   = 6,
    effGetParamDisplay = 7,
    effGetParamName    = 8,
    effSetSampleRate   = 10,
    effSetBlockSize    = 11,
    effMainsChanged    = 12,
    effEditGetRect     = 13,
    effEditOpen        = 14,
    effEditClose       = 15,
    effEditIdle        = 19,
    effEditTop         = 20,
    effIdentify        = 22,
    effGetChunk        = 23,
    effSetChunk        = 24
};

/* Plug-in-to-host opcodes of the first interface revision. */
enum
{
    audioMasterAutomate     = 0,
    audioMasterVersion      = 1,
    audioMasterCurrentId    = 2,
    audioMasterIdle         = 3,
    audioMasterPinConnected = 4
};

#endif
