#pragma once
// The replay ring: one frame record per recording step packed end to end into a fixed byte
// buffer, behind a static block written once at the buffer start; when the buffer is full
// writing wraps to just behind the static block and the records overwritten are forgotten.
// Playback finds the record of any frame and hands it to the owner's replay callback. The
// ring knows nothing of what the records hold; the instant replay supplies both callbacks.
//
// Record layout (little-endian, 12-byte header): link (the older and newer neighbours as 32-bit
// byte offsets from the buffer start, -1 for none), u16 frame, u16 size of the whole record;
// then the owner's data. Records never hold host pointers, so a ring is position-independent.

#include <cstdint>

#include "src/core/math/Vector.h"

struct Camera_tCamera;

constexpr int32_t REPLAY_ENTRY_HEADER_SIZE = 12;
// The slack at the buffer's end: a record is started only at or before the wrap point, so no
// record may be longer.
constexpr int32_t REPLAY_MAX_ENTRY_SIZE = 2048;
constexpr int32_t REPLAY_GLOVE_SOUND_EVENTS = 32;
// Frames are kept in 16 bits: a recording stops before it would count past this.
constexpr int32_t REPLAY_MAX_FRAME = 65535;

// Callback operations.
enum Replay_eOperation : int32_t
{
    REPLAY_OP_RECORD_STATIC = 0,  // record: write the static block
    REPLAY_OP_RECORD_FRAME = 1,   // record: write one frame record
    REPLAY_OP_RECORD_CLOSE = 2,   // record: closing record, nothing written
    REPLAY_OP_PLAY_STATIC = 3,    // replay: apply a static block
    REPLAY_OP_PLAY_FRAME = 4,     // replay: apply a frame, blending towards the next newer one
    REPLAY_OP_PLAY_ALONE = 6,     // replay: apply a frame record alone
};

enum Replay_enumCameraAction : uint8_t
{
    REPLAY_ACTION_BATTER = 0,
    REPLAY_ACTION_RUNNER1 = 1,
    REPLAY_ACTION_RUNNER2 = 2,
    REPLAY_ACTION_RUNNER3 = 3,
    REPLAY_ACTION_FIRST = 4,
    REPLAY_ACTION_SECOND = 5,
    REPLAY_ACTION_THIRD = 6,
    REPLAY_ACTION_HOME = 7,
    REPLAY_ACTIONS = 8,
};

// The header as it lies at the start of every record (read and written through memcpy: records
// are packed by their sizes, not by this type's alignment).
struct tag_Replay_Entry
{
    int32_t iOlder;  // byte offset of the older neighbour, -1 at the tail
    int32_t iNewer;  // byte offset of the newer neighbour, -1 at the head
    uint16_t u16Frame;
    uint16_t u16EntrySize;
};
static_assert(sizeof(tag_Replay_Entry) == REPLAY_ENTRY_HEADER_SIZE);

// The frame records, newest at the head, by byte offsets from the buffer start (-1: none).
struct Replay_tFrameList
{
    int32_t iHead;
    int32_t iTail;
    int32_t iCount;
};

struct tag_Replay_GloveSoundEvent
{
    int32_t s32Frame;
    int32_t s32Param1, s32Param2;
};

struct tag_Replay_Object;
// Writes the data part after the 12-byte header at the record and answers the record's whole
// size, header included.
using Replay_tRecordCallback = int32_t (*)(tag_Replay_Object* preplay, int32_t iOperation,
                                           int8_t* pentry, float fFrame);
// Applies a record; answers the blend weight used.
using Replay_tReplayCallback = float (*)(int32_t iOperation, int8_t* pentry, float fFrame);

// The one recorder, Replay_replay. Set up by Replay_InitRecorder at each game's initialisation;
// the records survive a recording's stop until the next recording starts.
struct tag_Replay_Object
{
    int8_t* ps8ReplayBuffer;  // not owned
    int8_t* ps8ReplayBufferWrap;
    int32_t iBufferSize;
    Replay_tFrameList FrameLinkList;
    Replay_tRecordCallback pFuncRecordCallback;
    Replay_tReplayCallback pFuncReplayCallback;
    int32_t iStartFrame;  // game frame at which the recording began
    int32_t siLastReplayFrame;
    int8_t* ps8EndStaticData;  // where writing resumes after a wrap
    int8_t* ps8NextEntry;
    int8_t bRecording;
    int32_t s32HitEventFrame;  // -1 when none
    tag_Replay_GloveSoundEvent aeventGlove[REPLAY_GLOVE_SOUND_EVENTS];
    int32_t s32GloveSoundCount;  // index of the last cue, -1 when none; may pass 31
    float fPreviousFrame, fCurrentFrame;
    int32_t boolSetupFlag;
    int32_t iCharacter;
    Replay_enumCameraAction iCameraAction;
    int8_t bBlock;      // the play under way makes no instant replay
    int8_t bAvailible;  // an instant replay of the last play is available
    int8_t bPlaying;
    int8_t bReplaying;
    float fReplayFrame;  // -1 after initialisation
    int8_t* pReplayEntry;
    int32_t bRunnerUnstable;
    int32_t bShellIsActive;    // the pause screen's replay viewer is up
    int32_t bRestoreScreen;    // the draw handler skips one frame when playback starts or ends
    int8_t* ps8StaticRestore;  // one static block and one frame record, owned by the owner
    int32_t bFailed;           // the last recording ended on a record of a bad size
};

extern tag_Replay_Object Replay_replay;

void Replay_InitRecorder(tag_Replay_Object* preplay, int8_t* ps8Buffer, int32_t iSize);
// Empties the ring, writes the static block and the first frame record (frame 0). A buffer
// smaller than a record and the slack, or a callback answering a size outside 12..2,048 bytes,
// ends the recording with no records (bFailed).
void Replay_StartRecording(tag_Replay_Object* preplay, Replay_tRecordCallback pfunc,
                           int32_t iFrame);
// While recording: one frame record for the game frame given. While replaying: moves the cursor
// to frame fFrame (fired cues published) and applies it. The camera is the owner's business.
void Replay_Update(tag_Replay_Object* preplay, float fFrame, Camera_tCamera* pcamera = nullptr);
void Replay_StopRecording(tag_Replay_Object* preplay, int32_t iFrame);
// Captures the present into ps8StaticRestore, and applies it back.
void Replay_RecordingStatic(tag_Replay_Object* preplay, Replay_tRecordCallback pfunc,
                            int32_t iFrame);
void Replay_ReplayStatic(tag_Replay_Object* preplay, Replay_tReplayCallback pfunc, float fFrame);
// Starts playback at the oldest record; nothing while recording or without records.
void Replay_StartReplay(tag_Replay_Object* preplay, Replay_tReplayCallback pfunc, float fFrame);
void Replay_StopReplay(tag_Replay_Object* preplay);
// A catch-sound cue at the frame: the count always advances, the first 32 are kept.
void Replay_AddGloveSoundEvent(tag_Replay_Object* preplay, int32_t iFrame, int32_t iParam1,
                               int32_t iParam2);

// Records by address; null for none.
int8_t* Replay_GetFirstEntry(const tag_Replay_Object* preplay);
int8_t* Replay_GetLastEntry(const tag_Replay_Object* preplay);
int8_t* Replay_GetNewerEntry(const tag_Replay_Object* preplay, const int8_t* pentry);
int8_t* Replay_GetOlderEntry(const tag_Replay_Object* preplay, const int8_t* pentry);
int32_t Replay_siGetReplayEntryFrame(const tag_Replay_Object* preplay, const int8_t* pentry);
int32_t Replay_iGetEntrySize(const int8_t* pentry);
int Replay_bHasReplayFrames(const tag_Replay_Object* preplay);
float Replay_f32GetFirstFrame(const tag_Replay_Object* preplay);
float Replay_f32GetLastFrame(const tag_Replay_Object* preplay);
