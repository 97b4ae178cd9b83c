#pragma once
// The main processor's side of the sound-streaming module: commands are staged into one batch,
// sent by remote call with FlushIOPCommand, and every call is answered with a status block that
// the completion callback (SOUND_JP) copies into the client state below. The effect, voice and
// music layers and the disc loader's streaming path are its only users.
//
// Units: pitch 4,096 = 48,000 Hz; volume 4,096 = unity (signed 16-bit per side). A channel
// argument carries the sound channel (0..47) in its low 16 bits and a master-volume group
// (0 none, 1..4) in its high 16 bits; the group never travels in a command.

#include <cstdint>

#include "platform/iop/Iop.h"

inline constexpr int SOUND_MAX_CHANNELS = 48;
inline constexpr int SOUND_MAX_STREAMS = 48;
inline constexpr int SOUND_MASTER_GROUPS = 4;
inline constexpr int SOUND_BATCH_HALFWORDS = 1024;
inline constexpr int SOUND_STATUS_WORDS = 512;
inline constexpr int SOUND_CHAIN_ENTRIES = 9;
inline constexpr unsigned int SOUND_RPC_SERVER = 0x12345;
// SOUND_PlayStream: ask for the lowest free stream.
inline constexpr int SOUND_ANY_STREAM = 128;
// SOUND_StopStream: a value from 64 names the stream feeding sound channel value - 64.
inline constexpr int SOUND_STOP_BY_CHANNEL = 64;
inline constexpr uint8_t SOUND_NO_STREAM = 255;

// Load destinations of SOUND_LoadFile.
enum : int
{
    SOUND_LOAD_IOP = 125,   // the module's memory
    SOUND_LOAD_EE = 126,    // main memory (through a transfer window)
    SOUND_LOAD_SPU = 127,   // sound memory
    SOUND_LOAD_CHAIN = 124  // an external load request (SOUND_ReadyToLoad)
};

// Client-side stream states (SOUND_STREAM_STATUS).
enum : int8_t
{
    SOUND_STREAM_FREE = 0,
    SOUND_STREAM_RUNNING = 1,     // listed in the last status block
    SOUND_STREAM_STARTING = 2,    // start asked for, not yet listed
    SOUND_STREAM_STOPPING = 3,    // stop asked for
    SOUND_STREAM_STOP_LISTED = 4  // only inside a status copy
};

// Key states (SOUND_SPUKeyStatus): 0 silent, 1..2 as the module reports, 3 key-on asked for,
// 4 key-on asked for and one status block has not shown it yet.
enum : uint8_t
{
    SOUND_KEY_SILENT = 0,
    SOUND_KEY_REQUESTED = 3,
    SOUND_KEY_REQUESTED_UNSEEN = 4
};

// The client's whole state. Zeroed (stream references 255, groups at unity) by SOUND_InitIOP;
// the batch is emptied by every flush; the status fields are written only by the status copy.
struct SOUND_tClientState
{
    // Per stream.
    int8_t SOUND_STREAM_STATUS[SOUND_MAX_STREAMS];
    uint8_t SOUND_STREAM_ACTIVE[SOUND_MAX_STREAMS];
    uint8_t SOUND_STREAM_TYPE[SOUND_MAX_STREAMS];
    uint8_t SOUND_STREAM_SPU_CHAN[SOUND_MAX_STREAMS];
    uint8_t SOUND_STREAM_PLAY_HALF[SOUND_MAX_STREAMS];
    uint16_t SOUND_STREAM_ENV[SOUND_MAX_STREAMS];
    uint32_t SOUND_STREAM_ID[SOUND_MAX_STREAMS];
    uint32_t SOUND_STREAM_SPU_ADDR[SOUND_MAX_STREAMS];
    uint32_t SOUND_STREAM_WADDR[SOUND_MAX_STREAMS];
    uint32_t SOUND_STREAM_POFFSET[SOUND_MAX_STREAMS];
    uint32_t SOUND_STREAM_IOP_BUFFER_ADDR[SOUND_MAX_STREAMS];
    int SOUND_LastStream;  // streams 0..SOUND_LastStream - 1 may be used

    // Per sound channel.
    uint8_t SOUND_SPUKeyStatus[SOUND_MAX_CHANNELS];
    uint8_t SOUND_SPU2StreamRef[SOUND_MAX_CHANNELS];
    int16_t SOUND_VolL[SOUND_MAX_CHANNELS];
    int16_t SOUND_VolR[SOUND_MAX_CHANNELS];
    uint32_t SOUND_SPU_MasterVol[SOUND_MAX_CHANNELS];  // the channel's group, 0 none

    // Master-volume groups 1..4 at index 0..3 (4,096 unity) and the mix of the command in hand.
    uint16_t SOUND_MasterVolumeLeft[SOUND_MASTER_GROUPS];
    uint16_t SOUND_MasterVolumeRight[SOUND_MASTER_GROUPS];
    int32_t SOUND_MasterL;
    int32_t SOUND_MasterR;

    // The batch: halfword 0 the command count, commands from halfword 1.
    uint16_t senddata[SOUND_BATCH_HALFWORDS];
    uint16_t IOPCommandData[SOUND_BATCH_HALFWORDS];
    int SOUND_DataCounter;  // arguments staged; past SOUND_BATCH_HALFWORDS the command drops
    int SOUND_Command;      // the command being built, -1 none
    int IOP_Cnt;            // halfwords used after halfword 0
    int SOUND_COMMAND_COUNTER;
    int SOUND_GETSTATUS_FLAG;

    // The reply buffer and the remote-call client.
    uint32_t sbuff2[SOUND_STATUS_WORDS];
    sceSifClientData jgCd;

    // Copied from the status block.
    uint32_t SOUND_LastCounter;
    int32_t SOUND_IOP_REQUEST_LOAD;  // stream of a pending external load, -1 none
    uint32_t SOUND_CD_STATUS;
    uint32_t SOUND_SPU_ADDR;
    uint32_t SOUND_STEREO_READY_FLAG;
    uint32_t SOUND_IOP_DATA_ADDRESS;
    uint32_t SOUND_IOP_DATA_SIZE;
    uint32_t SOUND_IOP_DATA_CHECK;
    uint32_t SOUND_IOP_DATA_SEEK[SOUND_CHAIN_ENTRIES];
    uint32_t SOUND_IOP_DATA_ID[SOUND_CHAIN_ENTRIES];
    uint32_t SOUND_IOP_DATA_PLAYSIZE[SOUND_CHAIN_ENTRIES];
    uint32_t SOUND_IOP_DATA_LSN[SOUND_CHAIN_ENTRIES];
    uint32_t SOUND_IOP_DATA_CHAIN_COUNT;
    uint32_t SOUND_IOP_DATA_CHAIN_POS;
    uint32_t SOUND_MAX_IOP_RAM;
    uint32_t SOUND_FILE_SOURCE;
    uint32_t SOUND_FILE_COUNTER;
    uint32_t SOUND_FILE_SIZE;
    uint32_t SOUND_FILE_LSN;
    uint32_t SOUND_IOP_DATA_REMAIN;
    uint32_t SOUND_IOP_DATA_OFFSET;
    uint32_t SOUND_EE_ADDR;
    uint32_t SOUND_IOP_ADDR;
    uint32_t SOUND_CD_ERROR;
    uint32_t SOUND_CD_IERROR;
    uint32_t SOUND_CD_STAT;
    uint32_t SOUND_IOP_LOAD_TYPE;
    uint32_t SOUND_DTS_STATUS;
    uint32_t SOUND_LAST_EE_TRAN_SIZE;
    uint32_t SOUND_EE_TRAN_COUNT;
    uint32_t SOUND_PCM_IOP_ADDR;
    uint32_t SOUND_PCM_SIZE;
    uint32_t SOUND_PCM_CURRENT_ADDR;
    uint32_t SOUND_PCM_STATUS;
    uint32_t SOUND_STREAM_CD_ACCESS;
    uint32_t SOUND_STREAM_CD_ACCESS_CHAN;

    // Write addresses the client set: kept over the module's in the next status copy.
    int SOUND_SPUAddrSet;
    int SOUND_EEAddrSet;
    int SOUND_IOPAddrSet;

    // SOUND_ReadyToLoad's view of the last external request.
    int SOUND_TempStream;
    uint32_t SOUND_TempCounter;
    uint32_t SOUND_TempBuffer;
    uint32_t SOUND_TempSize;

    // SOUND_HandleCDErrors: the first detection was reported; the internal error flag last seen.
    int bCDErrorReported;
    uint32_t uiLastCDIError;
};

extern SOUND_tClientState SOUND_client;

// Caller-side records.
struct SOUND_STREAM_INFO
{
    uint32_t MaxIOPRAM;
    uint8_t CDError, CDReady, CDInternalError, CDAccess, CDStatus, CDChannel;
    uint32_t WriteAddress;
    uint8_t Type, Status, Active, SPUChannel, PlayHalf;
    uint16_t Envelope;
    uint32_t FileID, SPUAddress, DestinationAddress, EETranSize, EETranCount, PlayOffset,
        IOPAddress;
};

struct SOUND_EXTERNAL_INFO
{
    uint32_t Buffer;
    uint8_t Destination;
    uint32_t BufferSize, FirstSeek;
    uint8_t ChainPos, ChainCount;
    uint32_t FirstSize;
    uint32_t PlaySize[SOUND_CHAIN_ENTRIES], LSN[SOUND_CHAIN_ENTRIES], FileID[SOUND_CHAIN_ENTRIES],
        FileSeek[SOUND_CHAIN_ENTRIES];
    uint32_t StreamRequest, RequestCount;  // not filled
};

struct SOUND_MSH_INFO
{
    uint32_t MSHSize, MSHPad, NumberOfSamples, ID, Size, Offset, Pitch;
};

struct SOUND_MIH_INFO
{
    uint32_t MIHSize, MIHPad, NumberOfFiles, ID, TrackSize, Tracks, Pitch;
};

struct SOUND_CHAIN_INFO
{
    uint16_t FileID;
    uint32_t Offset, PlaySize;
};

// ---- Start-up ---------------------------------------------------------------------------

// Clears the client state and binds the module's server, trying a bounded number of times.
// Answers 1, or 0 with one line when the server never binds (start-up cannot go on).
int SOUND_InitIOP();

// ---- The batch --------------------------------------------------------------------------

// Opens a command; refused (with three lines, the open command kept) while one is open.
void SOUND_StartCommand(int iId);
// Stage one argument: a halfword, a long as two halfwords (high first), a string as its bytes
// and the zero padded to whole halfwords ((length + 2) / 2 of them).
void SOUND_AddData(uint16_t uData);
void SOUND_AddLongData(uint32_t uiData);
void SOUND_AddString(const char* pszString);
// Closes the command into the batch, or drops it with the full-buffer line when it would reach
// halfword 1,023 or its arguments overran the staging area.
void SOUND_EndCommand();

// Sends the batch (appending a status request when it has none): type 0 waits for the reply,
// type 1 returns at once. Answers the halfwords used and empties the batch; -1 while the previous
// call is still in flight (the batch is kept and grows); -2 when the link refused the call (the
// batch is dropped with one line).
int FlushIOPCommand(int iType);

// ---- The status copy ---------------------------------------------------------------------

// The remote call's completion callback: copies the reply (sbuff2) into the client state.
void SOUND_JP(void* pArg);
// Copies sbuff2 unless its counter equals the last copied; a block whose counts would read
// outside it, or whose records name a stream or channel from 48, is dropped with one line.
void SOUND_CopyIOPBuffer();

// ---- Typed operations (queued; nothing is sent before FlushIOPCommand) -----------------

int SOUND_PlaySFX(int iID, uint32_t uiChan, int iVL, int iVR, int iSpd, int iAt, int iRl);
int SOUND_PlaySFXLoop(int iID, uint32_t uiChan, int iVL, int iVR, int iSpd, int iAt, int iRl,
                      int iLoop);
// Answers the stream used (iStream, or the first free one for SOUND_ANY_STREAM), or -1.
int SOUND_PlayStream(int iStream, int iStrmChan, uint32_t uiChannel, int iVL, int iVR, int iSpd,
                     int iFlag, int iAt, int iRl);
int SOUND_LoadFile(int iDest, int iStream, int iFileID, uint32_t uiAddress);
int SOUND_SetChannelVolume(uint32_t uiChan, int iVL, int iVR);
int SOUND_SetChannelPitch(int iChan, int iPch);
int SOUND_StopSound(int iSPUChannel);
int SOUND_StopStream(int iChan);
void SOUND_InitSPU();
void SOUND_GetStatus(int iAllowLoad, int iReqCheck);
void SOUND_Pause();
void SOUND_Resume();
void SOUND_InitStreamData(int iLoadType, int iMaxFiles, int iMaxSfx);
void SOUND_AllocateStreamBuffer(int iStrm, uint32_t uiSpuAddr, uint32_t uiSize);
void SOUND_SetSPUWriteAddress(uint32_t uiSpuAddr);
void SOUND_SetEEWriteAddress(uint32_t uiEeAddr);
void SOUND_SetIOPWriteAddress(uint32_t uiIopAddr);
void SOUND_CloseStreamBuffer(int iStrm);
int SOUND_SetMaxStreamLimit(int iLimit);
void SOUND_PatchSFX(int iID, uint32_t uiSpuAddr);
void SOUND_CreateFileInfo(int iID, const char* pszFileName, uint32_t uiOffset);
void SOUND_FreeFileID(int iID);
void SOUND_AllocateFileMemory(int iMaxFiles);
void SOUND_AllocateSpotFXMemory(int iMaxFx);
void SOUND_SetFileOffsetAndPlaySize(int iID, uint32_t uiOffset, uint32_t uiSize);
void SOUND_InitCD(int iType);
int SOUND_SetStreamParent_Int(int iStrmChan, int iTrack, uint32_t uiTrackSize);
int SOUND_SetStreamChild_Int(int iStrmChan, int iParent, uint32_t uiSPUChan, int iTrack, int iVolL,
                             int iVolR, uint32_t uiSpuAddr);
void SOUND_RestartFromCDError();
void SOUND_CheckCDError();

// ---- Queries ------------------------------------------------------------------------------

// The lowest stream below SOUND_LastStream that is free or stopping, or -1 (two lines).
int SOUND_FindFreeStream();
// The stream feeding a channel: -2 for a channel outside 0..47, -1 when none.
int SOUND_GetStreamChannel(int iChannel);
// The channel's key state, -1 outside 0..47.
int SOUND_GetKeyStatus(int iChannel);
// Fills the disc fields always and the stream's fields for a stream below SOUND_LastStream
// (answer 0); -1 with five lines otherwise.
int SOUND_GetStreamInfo(int iStream, SOUND_STREAM_INFO* pInfo);
void SOUND_GetEXTERNALInfo(SOUND_EXTERNAL_INFO* pInfo);
// -1 when no external load is pending or nothing new; 0 for a chain request; 1 for a new one.
int SOUND_ReadyToLoad();
// Pitch in the module's unit: (hz x 4,096) / 48,000, unsigned.
uint32_t SOUND_HzToSPU(uint32_t uiHz);
// A channel volume scaled by a group master (4,096 unity); see SOUND_SetSPUChannelVolume.
int SOUND_ScaleVol(int iMaster, int iVol);
// Sets SOUND_MasterL/R from the channel's volumes and group (stored for a grouped channel).
void SOUND_SetSPUChannelVolume(uint32_t uiSPUChan, int iVolL, int iVolR);

// Once per audio update: on a disc error pauses, checks the drive and restarts the streams once
// it answers again. Answers -1 while the error stands, -2 while the module still recovers, 0.
int SOUND_HandleCDErrors();

// ---- Sound headers read from the disc ---------------------------------------------------
// uiBytes is the header file's size: every record read must lie inside it.

int SOUND_GetMSHSampleCount(const void* pHeader, uint32_t uiBytes);
int SOUND_GetMSHInfo(const void* pHeader, uint32_t uiBytes, SOUND_MSH_INFO* pInfo, int iOffset);
// Queues the patch of sample record iOffset as sample iID at uiSpuAddr + its offset.
int SOUND_PatchMSH(int iOffset, int iID, const void* pHeader, uint32_t uiBytes, uint32_t uiSpuAddr);
int SOUND_GetMIHInfo(const void* pHeader, uint32_t uiBytes, SOUND_MIH_INFO* pInfo, int iOffset);
