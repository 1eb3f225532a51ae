/*  A minimal VST 2.4 host built on fst, a clean-room description of the
    interface written by another project, so that it shares no header with
    the plug-in it checks. It loads Torvelle.so through VSTPluginMain and
    checks the identity and capability answers the plug-in gives a host,
    parameter access, block processing, bypass and chunk state.

    Usage: fst_host PATH/TO/Torvelle.so
    Prints one line per failed check and exits non-zero if any failed.
*/

#define FST2VST 1
#define FST_DONT_DEPRECATE_UNKNOWN 1
#include <pluginterfaces/fst/fst.h>

#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* fst leaves these opcodes unnamed; their numbers are part of the binary interface. */
enum
{
    opcodeSetBypass                = 44,
    opcodeGetTailSize              = 52,
    opcodeGetNumMidiInputChannels  = 78,
    opcodeGetNumMidiOutputChannels = 79
};

enum
{
    expectedParameterCount = 75,
    sampleRate             = 44100,
    blockSize              = 256,
    blocksPerRender        = 24,
    renderLength           = blockSize * blocksPerRender
};

typedef AEffect* (*PluginMain) (audioMasterCallback);

static int checksRun, checksFailed;

/* Records one result; a failure is printed at once with its label, so the output lists the
   failures in the order the checks ran. */
static void check (int ok, const char* what)
{
    ++checksRun;

    if (! ok)
    {
        ++checksFailed;
        printf ("FAIL: %s\n", what);
    }
}

/* The message is built before the comparison even when the check passes, and snprintf cuts it at
   256 bytes; checkInt (3, 2, "audio inputs") would print "FAIL: audio inputs: expected 2, got 3". */
static void checkInt (long actual, long expected, const char* what)
{
    char message[256];
    snprintf (message, sizeof message, "%s: expected %ld, got %ld", what, expected, actual);
    check (actual == expected, message);
}

/* Both strings must be terminated, which is why the callers zero their buffers before asking the
   plug-in to fill them. */
static void checkText (const char* actual, const char* expected, const char* what)
{
    char message[512];
    snprintf (message, sizeof message, "%s: expected \"%s\", got \"%s\"", what, expected, actual);
    check (strcmp (actual, expected) == 0, message);
}

/*----------------------------------------------------------------------------*/

static VstTimeInfo timeInfo;

/* Ignores every argument but the opcode and answers 0 to anything it does not handle. The sample
   rate and block size it reports match the ones openInstance sets. The time query returns the
   address of the single static timeInfo, so the plug-in reads the transport that render moves
   forward between blocks. */
static VstIntPtr VSTCALLBACK hostCallback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    (void) effect; (void) index; (void) value; (void) ptr; (void) opt;

    switch (opcode)
    {
        case audioMasterVersion:                return kVstVersion;
        case audioMasterGetTime:                return (VstIntPtr) &timeInfo;
        case audioMasterGetSampleRate:          return sampleRate;
        case audioMasterGetBlockSize:           return blockSize;
        case audioMasterGetCurrentProcessLevel: return kVstProcessLevelOffline;
        default:                                return 0;
    }
}

/* Zeroing the whole structure puts samplePos, ppqPos and barStartPos back at 0, so each render
   starts from the same position at 120 beats per minute in 4/4. */
static void startTransport (void)
{
    memset (&timeInfo, 0, sizeof timeInfo);
    timeInfo.sampleRate = sampleRate;
    timeInfo.tempo = 120.0;
    timeInfo.timeSigNumerator = 4;
    timeInfo.timeSigDenominator = 4;
    timeInfo.flags = kVstTransportPlaying | kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid;
}

static void advanceTransport (int numSamples)
{
    timeInfo.samplePos += numSamples;
    /* Samples divided by the rate give seconds, and multiplying by tempo / 60 gives quarter notes:
       after 22050 samples, 22050 / 44100 * 120 / 60 = 1.0. */
    timeInfo.ppqPos = timeInfo.samplePos / sampleRate * timeInfo.tempo / 60.0;
    /* With four quarters to a bar, the bar start is ppqPos rounded down to a multiple of 4, e.g.
       5.5 gives 4.0. */
    timeInfo.barStartPos = floor (timeInfo.ppqPos / 4.0) * 4.0;
}

/*----------------------------------------------------------------------------*/

static VstIntPtr dispatch (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

/* Returns NULL without dispatching anything when VSTPluginMain gives no plug-in. Rate and block
   size are set after effOpen and before any resume; the resume itself is left to render. */
static AEffect* openInstance (PluginMain pluginMain)
{
    AEffect* effect = pluginMain (hostCallback);

    if (effect == NULL)
        return NULL;

    dispatch (effect, effOpen, 0, 0, NULL, 0.0f);
    dispatch (effect, effSetSampleRate, 0, 0, NULL, (float) sampleRate);
    dispatch (effect, effSetBlockSize, 0, blockSize, NULL, 0.0f);
    return effect;
}

/* Suspends the instance (effMainsChanged with value 0) before closing it; the library stays
   loaded. */
static void closeInstance (AEffect* effect)
{
    dispatch (effect, effMainsChanged, 0, 0, NULL, 0.0f);
    dispatch (effect, effClose, 0, 0, NULL, 0.0f);
}

/* The fixed stereo test signal: a tone on each side and a click every
   1000 samples on the right. */
static float testSignal (int channel, int i)
{
    /* The left channel is a 220 Hz tone at 0.5. The right is a 331 Hz tone at 0.25 plus 0.5 at
       samples 0, 1000, 2000 and so on. The signal depends only on channel and index, so
       checkBypass can compute it again to compare. */
    if (channel == 0)
        return 0.5f * (float) sin (2.0 * M_PI * 220.0 * i / sampleRate);

    return 0.25f * (float) sin (2.0 * M_PI * 331.0 * i / sampleRate) + ((i % 1000) == 0 ? 0.5f : 0.0f);
}

/* Suspends and resumes the instance, which resets its processing, then
   renders the test signal through it block by block. */
static void render (AEffect* effect, float* left, float* right)
{
    /* Static so the two 6144-float buffers stay off the stack; they are filled again on every
       call. */
    static float inLeft[renderLength], inRight[renderLength];

    for (int i = 0; i < renderLength; ++i)
    {
        inLeft[i]  = testSignal (0, i);
        inRight[i] = testSignal (1, i);
    }

    /* Suspending and then resuming (value 0, then 1) resets even an instance that is already
       running, so two renders of the same state start alike. */
    dispatch (effect, effMainsChanged, 0, 0, NULL, 0.0f);
    dispatch (effect, effMainsChanged, 0, 1, NULL, 0.0f);
    /* Reset after the resume, so the first block sees sample position 0. */
    startTransport();

    /* renderLength is an exact multiple of blockSize, so this makes 24 calls of 256 full frames
       each. left and right must hold renderLength samples. */
    for (int start = 0; start < renderLength; start += blockSize)
    {
        float* inputs[2]  = { inLeft + start, inRight + start };
        float* outputs[2] = { left + start, right + start };
        effect->processReplacing (effect, inputs, outputs, blockSize);
        /* Moved forward after each block, so the next block's time query sees that block's start. */
        advanceTransport (blockSize);
    }
}

/* Returns 0 at the first NaN or infinity; a count of 0 gives 1. */
static int allFinite (const float* samples, int count)
{
    for (int i = 0; i < count; ++i)
        if (! isfinite (samples[i]))
            return 0;

    return 1;
}

/*----------------------------------------------------------------------------*/

static void checkIdentity (AEffect* effect)
{
    char text[256];

    checkInt (effect->magic, kEffectMagic, "magic");
    /* CCONST packs the four characters into the 32-bit identifier. */
    checkInt (effect->uniqueID, CCONST ('q', 'w', 'T', 'v'), "unique identifier");
    checkInt (effect->version, 0x10100, "plug-in version");
    checkInt (effect->numPrograms, 1, "number of programs");
    checkInt (effect->numParams, expectedParameterCount, "number of parameters");
    checkInt (effect->numInputs, 2, "audio inputs");
    checkInt (effect->numOutputs, 2, "audio outputs");
    checkInt (effect->initialDelay, 0, "initial delay");

    /* Each test below turns one bit into 0 or 1, so checkInt expects 1 for a flag that must be set
       and 0 for one that must be clear. */
    const long flags = (long) effect->flags;
    checkInt ((flags & effFlagsHasEditor) != 0, 1, "flag: has editor");
    checkInt ((flags & effFlagsCanReplacing) != 0, 1, "flag: can process replacing");
    checkInt ((flags & effFlagsProgramChunks) != 0, 1, "flag: keeps state as a chunk");
    checkInt ((flags & effFlagsNoSoundInStop) != 0, 1, "flag: no sound in stop");
    checkInt ((flags & effFlagsCanDoubleReplacing) != 0, 0, "flag: can process double replacing");
    checkInt ((flags & effFlagsIsSynth) != 0, 0, "flag: is synth");

    /* A plug-in that writes nothing leaves an empty, terminated string here, which checkText
       reports rather than showing the previous answer. */
    memset (text, 0, sizeof text);
    dispatch (effect, effGetEffectName, 0, 0, text, 0.0f);
    checkText (text, "Torvelle", "effect name");

    memset (text, 0, sizeof text);
    dispatch (effect, effGetProductString, 0, 0, text, 0.0f);
    checkText (text, "Torvelle", "product string");

    memset (text, 0, sizeof text);
    dispatch (effect, effGetVendorString, 0, 0, text, 0.0f);
    checkText (text, "Quorbit_Works", "vendor string");

    /* These answers come back as the dispatcher's return value, not through a buffer. */
    checkInt (dispatch (effect, effGetVendorVersion, 0, 0, NULL, 0.0f), 0x10100, "vendor version");
    checkInt (dispatch (effect, effGetVstVersion, 0, 0, NULL, 0.0f), 2400, "VST version");
    checkInt (dispatch (effect, effGetPlugCategory, 0, 0, NULL, 0.0f), kPlugCategEffect, "category");
    checkInt (dispatch (effect, opcodeGetTailSize, 0, 0, NULL, 0.0f), 0, "tail size");
    checkInt (dispatch (effect, effGetCurrentMidiProgram, 0, 0, NULL, 0.0f), -1, "current MIDI program");
    checkInt (dispatch (effect, opcodeGetNumMidiInputChannels, 0, 0, NULL, 0.0f), 16, "MIDI input channels");
    checkInt (dispatch (effect, opcodeGetNumMidiOutputChannels, 0, 0, NULL, 0.0f), 0, "MIDI output channels");
}

static void checkCapabilities (AEffect* effect)
{
    /* The plug-in must answer 1 to claim a capability and -1 to refuse it; checkInt compares
       exactly, so an answer of 0 fails either way. */
    static const struct { const char* name; long answer; } capabilities[] =
    {
        { "receiveVstEvents",       1 },
        { "receiveVstMidiEvent",    1 },
        { "receiveVstMidiEvents",   1 },
        { "receiveVstTimeInfo",     1 },
        { "conformsToWindowRules",  1 },
        { "supportsViewDpiScaling", 1 },
        { "bypass",                 1 },
        { "sendVstEvents",         -1 },
        { "sendVstMidiEvent",      -1 },
        { "sendVstMidiEvents",     -1 },
        { "openCloseAnyThread",    -1 }
    };

    for (size_t i = 0; i < sizeof capabilities / sizeof capabilities[0]; ++i)
    {
        char what[128];
        snprintf (what, sizeof what, "can do \"%s\"", capabilities[i].name);
        checkInt (dispatch (effect, effCanDo, 0, 0, (void*) capabilities[i].name, 0.0f), capabilities[i].answer, what);
    }
}

static void checkParameters (AEffect* effect)
{
    /* Loops over the count the plug-in reports, not expectedParameterCount. A wrong count is then
       reported once by checkIdentity, and the parameters that do exist are still checked. */
    for (int i = 0; i < effect->numParams; ++i)
    {
        /* Zero-initialised, so a name the plug-in never writes reads as empty and fails the check
           below. */
        char name[256] = { 0 }, atMinimum[256] = { 0 }, atMaximum[256] = { 0 }, what[320];
        dispatch (effect, effGetParamName, i, 0, name, 0.0f);
        snprintf (what, sizeof what, "parameter %d has a name", i);
        check (name[0] != 0, what);

        /* The comparisons are exact: 0 and 1 must read back unchanged. The display text is read
           right after each set, so it shows that end of the range. */
        effect->setParameter (effect, i, 0.0f);
        snprintf (what, sizeof what, "parameter %d (%s) reads back 0", i, name);
        check (effect->getParameter (effect, i) == 0.0f, what);
        dispatch (effect, effGetParamDisplay, i, 0, atMinimum, 0.0f);

        effect->setParameter (effect, i, 1.0f);
        snprintf (what, sizeof what, "parameter %d (%s) reads back 1", i, name);
        check (effect->getParameter (effect, i) == 1.0f, what);
        dispatch (effect, effGetParamDisplay, i, 0, atMaximum, 0.0f);

        /* Fails when both ends display the same text, for example when a parameter's display
           ignores its value. */
        snprintf (what, sizeof what, "parameter %d (%s) shows different texts at its ends (\"%s\")", i, name, atMinimum);
        check (strcmp (atMinimum, atMaximum) != 0, what);
    }
}

static void checkMidiInput (AEffect* effect)
{
    VstMidiEvent controlChange;
    memset (&controlChange, 0, sizeof controlChange);
    controlChange.type = kVstMidiType;
    controlChange.byteSize = sizeof controlChange;
    /* 0xb0 is a control change on the first MIDI channel, here controller 1 set to value 64. */
    controlChange.midiData[0] = 0xb0;
    controlChange.midiData[1] = 1;
    controlChange.midiData[2] = 64;

    /* calloc zeroes the rest of the header. The event lives on the stack, so it is valid only
       during the dispatch below, which must answer 1. */
    VstEvents* events = calloc (1, sizeof (VstEvents) + sizeof (VstEvent*));
    events->numEvents = 1;
    events->events[0] = (VstEvent*) &controlChange;
    checkInt (dispatch (effect, effProcessEvents, 0, 0, events, 0.0f), 1, "MIDI events accepted");
    free (events);
}

static void setParameterPattern (AEffect* effect)
{
    /* Index i gets ((i * 37) % 101) / 100, so i = 1, 2, 3 give 0.37, 0.74, 0.10. Because 37 has an
       inverse modulo 101 and there are fewer than 101 parameters, every parameter gets a different
       value in 0 to 1, so a restore that swaps two parameters is noticed. */
    for (int i = 0; i < effect->numParams; ++i)
        effect->setParameter (effect, i, (float) ((i * 37) % 101) / 100.0f);
}

/* Copies the instance's whole state out of the chunk the plug-in lends. */
static void* copyChunk (AEffect* effect, int* size)
{
    /* The plug-in stores a pointer to its own memory in lent and returns the size. *size keeps the
       returned value even when NULL is returned for a size of 0 or less or a null pointer. */
    void* lent = NULL;
    *size = (int) dispatch (effect, effGetChunk, 0, 0, &lent, 0.0f);

    if (*size <= 0 || lent == NULL)
        return NULL;

    void* copy = malloc ((size_t) *size);
    memcpy (copy, lent, (size_t) *size);
    return copy;
}

static void checkStateAndProcessing (PluginMain pluginMain)
{
    static float originalLeft[renderLength], originalRight[renderLength];
    static float restoredLeft[renderLength], restoredRight[renderLength];

    AEffect* original = openInstance (pluginMain);
    /* The pattern is set before the chunk is taken and before rendering, so the chunk carries the
       pattern and the state as it was before any processing. */
    setParameterPattern (original);

    int chunkSize = 0;
    void* chunk = copyChunk (original, &chunkSize);

    render (original, originalLeft, originalRight);
    check (allFinite (originalLeft, renderLength) && allFinite (originalRight, renderLength), "rendered samples are finite");

    /* Without a chunk there is no round trip to check: that is a failure, not a skip. */
    check (chunk != NULL, "the plug-in delivers a state chunk");
    if (chunk == NULL)
    {
        closeInstance (original);
        return;
    }

    /* The size test comes first, so memcmp only reads bytes the chunk holds. */
    check (chunkSize > 8 && memcmp (chunk, "VC2!", 4) == 0, "state chunk starts with \"VC2!\"");

    AEffect* restored = openInstance (pluginMain);
    /* The size travels in value and the data in ptr; index 0 matches the copyChunk request. */
    dispatch (restored, effSetChunk, 0, chunkSize, chunk, 0.0f);

    for (int i = 0; i < restored->numParams; ++i)
    {
        char what[128];
        snprintf (what, sizeof what, "parameter %d is restored from the chunk", i);
        /* The original instance is still open, so each value is compared exactly with the one it
           was given. */
        check (restored->getParameter (restored, i) == original->getParameter (original, i), what);
    }

    int restoredChunkSize = 0;
    void* restoredChunk = copyChunk (restored, &restoredChunkSize);
    /* A NULL restoredChunk skips memcmp, and the sizes are compared before memcmp reads chunkSize
       bytes of both. */
    check (restoredChunk != NULL && restoredChunkSize == chunkSize && memcmp (restoredChunk, chunk, (size_t) chunkSize) == 0,
           "a restored instance saves the same chunk");
    free (restoredChunk);

    /* Both renders go through the same suspend, resume and transport reset. memcmp compares bits,
       so every sample of the whole array must match exactly. */
    render (restored, restoredLeft, restoredRight);
    check (memcmp (originalLeft, restoredLeft, sizeof originalLeft) == 0
            && memcmp (originalRight, restoredRight, sizeof originalRight) == 0,
           "a restored instance renders the same samples");

    free (chunk);
    closeInstance (restored);
    closeInstance (original);
}

static void checkBypass (PluginMain pluginMain)
{
    static float left[renderLength], right[renderLength];

    AEffect* effect = openInstance (pluginMain);
    setParameterPattern (effect);
    /* Bypass is set before render suspends and resumes the instance, so it must survive the
       resume. */
    checkInt (dispatch (effect, opcodeSetBypass, 0, 1, NULL, 0.0f), 1, "bypass accepted");
    render (effect, left, right);
    closeInstance (effect);

    int passesInput = 1;

    /* Exact comparison: the output must equal the recomputed input sample for sample. */
    for (int i = 0; i < renderLength; ++i)
        if (left[i] != testSignal (0, i) || right[i] != testSignal (1, i))
            passesInput = 0;

    check (passesInput, "a bypassed instance passes its input unchanged");
}

int main (int argc, char** argv)
{
    /* Exit status 2 means a usage error, 1 a load failure or a failed check. */
    if (argc != 2)
    {
        fprintf (stderr, "usage: %s PLUGIN.so\n", argv[0]);
        return 2;
    }

    /* RTLD_NOW resolves every symbol at load, so a missing symbol fails here with dlerror's text
       rather than later. RTLD_LOCAL keeps the plug-in's symbols from other libraries. */
    void* library = dlopen (argv[1], RTLD_NOW | RTLD_LOCAL);

    if (library == NULL)
    {
        printf ("FAIL: cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }

    PluginMain pluginMain = (PluginMain) dlsym (library, "VSTPluginMain");

    if (pluginMain == NULL)
    {
        printf ("FAIL: %s does not export VSTPluginMain\n", argv[1]);
        return 1;
    }

    /* This first instance serves the checks that do not render; the later checks each open their
       own from the same entry point. */
    AEffect* effect = openInstance (pluginMain);

    if (effect == NULL)
    {
        printf ("FAIL: VSTPluginMain returned no plug-in\n");
        return 1;
    }

    checkIdentity (effect);
    checkCapabilities (effect);
    checkParameters (effect);
    checkMidiInput (effect);
    closeInstance (effect);

    checkStateAndProcessing (pluginMain);
    checkBypass (pluginMain);

    /* Unloaded only after every instance has been closed. */
    dlclose (library);

    printf ("%d passed, %d failed\n", checksRun - checksFailed, checksFailed);
    return checksFailed == 0 ? 0 : 1;
}
