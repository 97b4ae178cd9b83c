#pragma once
// The sound-streaming module of the I/O processor, in-process. It serves remote calls
// (server 0x12345, bindable once "STREAM.IRX" is loaded): each call carries a 2,048-byte batch
// of commands, applied in order, and is answered with the 2,048-byte status block. It plays
// 4-bit ADPCM from its 2 MiB of sound memory and from disc streams on 48 channels and mixes
// them, 800 stereo frames at 48 kHz per vertical blank, caught up at every poll point (each
// call, Sound_Update). The mix goes to the outputs opened by Sound_OpenOutputs, or nowhere.
//
// Units: pitch 4,096 = 48 kHz (0 holds a channel silent); volume 4,096 = unity.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr unsigned int SOUND_SERVER_ID = 0x12345;
inline constexpr int SOUND_CHANNELS = 48;
inline constexpr int SOUND_STREAMS = 48;
inline constexpr uint32_t SOUND_MEMORY_BYTES = 2 * 1024 * 1024;
inline constexpr uint32_t SOUND_MODULE_MEMORY_BYTES = 2 * 1024 * 1024;
inline constexpr int SOUND_FRAMES_PER_TICK = 800;
inline constexpr int SOUND_BATCH_BYTES = 2048;
inline constexpr int SOUND_STATUS_BYTES = 2048;
// Where the module writes into sound memory first: below it lie its own buffers.
inline constexpr uint32_t SOUND_FIRST_SPU_ADDR = 0x70810;

// Load destinations of the play-stream command (the others stream into a channel).
enum : int
{
    SOUND_DEST_MODULE = 125,  // the module's own memory
    SOUND_DEST_MAIN = 126,    // main memory, through a transfer window
    SOUND_DEST_SOUND = 127,   // sound memory
};

// Registers the module's server with the I/O link (once per process; repeated calls are fine)
// and resets the module.
void Sound_Install();
// Back to the state after start-up: no files, streams or sounds, all memory zero, the mix
// clock at the kernel's vertical-blank count. Outputs and the log file stay open.
void Sound_Reset();

// A poll point for the frame loop: delivers due replies and mixes up to the kernel's
// vertical-blank count (at most one second at a time; a longer stall is skipped).
void Sound_Update();
// Mixes iTicks vertical blanks now, whatever the kernel's clock says (tests, benchmarks).
void Sound_MixTicks(int iTicks);
// Vertical blanks mixed since the last reset.
uint64_t Sound_TicksMixed();

// Applies one batch and writes the status block, as a call to the server does (tests).
void Sound_Serve(const void* pBatch, int iBatchBytes, void* pStatus, int iStatusBytes);

// ---- Outputs ----------------------------------------------------------------------------

struct Sound_tOutputs
{
    bool bDevice = false;  // the audio device through SDL2 (a window run)
    std::string sWav;      // a WAV file; empty for none
    std::string sLog;      // the event log file; empty for none
};

// Opens the outputs. On failure (an unwritable path) answers false with one line in *pError
// and opens nothing; a missing audio device is only a diagnostic.
[[nodiscard]] bool Sound_OpenOutputs(const Sound_tOutputs& outputs, std::string* pError);
// Finishes the WAV header and closes every output.
void Sound_CloseOutputs();

// Every mixed tick (1,600 interleaved left/right samples) also goes here when set (tests).
using Sound_tTickSink = void (*)(void* pContext, const int16_t* pFrames, int iFrames);
void Sound_SetTickSink(Sound_tTickSink pfSink, void* pContext);

// ---- Event log --------------------------------------------------------------------------

enum Sound_eEvent : int
{
    SOUND_EVENT_KEY_ON,
    SOUND_EVENT_KEY_OFF,  // a stop (release) or the end of the sample
    SOUND_EVENT_STREAM_START,
    SOUND_EVENT_STREAM_END,
    SOUND_EVENT_LOAD,
    SOUND_EVENT_REFUSED,
    SOUND_EVENT_VOLUME,  // a channel's volume changed
    SOUND_EVENT_PAUSE,   // everything sounding is held
    SOUND_EVENT_RESUME,  // the held channels go on
};

struct Sound_tEvent
{
    uint64_t u64Tick;  // vertical blanks mixed when it happened
    Sound_eEvent eKind;
    int iChannel;  // -1 when none
    int iStream;   // -1 when none
    int iSource;   // sample id, file id or command id (refusals)
    int iVolL;
    int iVolR;
    int iPitch;
    std::string sWhat;  // refusals: the reason; loads: the destination
};

// The events since the last reset, in order (also written to the log file when one is open).
const std::vector<Sound_tEvent>& Sound_GetEvents();
std::string Sound_FormatEvent(const Sound_tEvent& event);
// The log's closing line: how many command batches came and on how many of the ticks from the
// first to the last of them (a client that sends one every frame has them on every tick).
std::string Sound_FormatBatchSummary();

// ---- Inspection and faults for tests ----------------------------------------------------

// 0 silent, 1 sounding, 2 releasing; -1 for a channel outside 0..47.
int Sound_GetKeyState(int iChannel);
// The byte offset of the block a channel plays within its source, or -1 when silent.
int64_t Sound_GetChannelBlock(int iChannel);
const uint8_t* Sound_GetMemory();  // SOUND_MEMORY_BYTES of sound memory
const uint8_t* Sound_GetModuleMemory();
// The next iCount disc reads of the module fail (a disc error).
void Sound_InjectDiscErrors(int iCount);
