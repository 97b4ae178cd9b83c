// The command batch, the remote call and the typed operations of the sound-streaming client.
// The status copy and the queries are in SoundClientStatus.cpp, the header readers in
// SoundHeaders.cpp.

#include "src/audio/SoundClient.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"

namespace
{

// The state before start-up and after SOUND_InitIOP: nothing open, no stream feeding any
// channel, every group at unity.
SOUND_tClientState _Initial()
{
    SOUND_tClientState s{};
    // A byte fill is right here because the stream references are single bytes.
    std::memset(s.SOUND_SPU2StreamRef, SOUND_NO_STREAM, sizeof s.SOUND_SPU2StreamRef);
    for (int g = 0; g < SOUND_MASTER_GROUPS; ++g)
    {
        // SOUND_ScaleVol divides by 4096, so this master value leaves volumes unchanged. Left at
        // zero, the groups would scale ordinary volumes to silence.
        s.SOUND_MasterVolumeLeft[g] = 4096;
        s.SOUND_MasterVolumeRight[g] = 4096;
    }
    // No command is open. Zero would not do as the mark, since 0 is the number of the command
    // SOUND_PlaySFX sends.
    s.SOUND_Command = -1;
    s.SOUND_IOP_REQUEST_LOAD = -1;
    s.SOUND_TempStream = -1;
    return s;
}

}  // namespace

SOUND_tClientState SOUND_client = _Initial();

namespace
{

// Binding is tried this often before start-up gives up: the module is loaded just before, so a
// server that does not answer at once never will.
constexpr int kBindTries = 64;

// Set when staging ran past the staging area: the command in hand is dropped at its end.
bool _bStagingOverrun = false;

void _Stage(uint16_t u)
{
    SOUND_tClientState& s = SOUND_client;
    // Data past the end is not stored but remembered in the flag, so SOUND_EndCommand drops the
    // whole command instead of sending a shortened one.
    if (s.SOUND_DataCounter >= SOUND_BATCH_HALFWORDS)
    {
        _bStagingOverrun = true;
        return;
    }
    s.IOPCommandData[s.SOUND_DataCounter++] = u;
}

// Channel arguments carry two values: the channel in the low 16 bits and the volume group in the
// high 16. Only the channel is checked here.
bool _ValidChannel(uint32_t uiChan)
{
    return (uiChan & 0xFFFF) < uint32_t(SOUND_MAX_CHANNELS);
}

// Records the channel's group and mixes the command's volumes into SOUND_MasterL/R.
void _SetGroupAndMix(uint32_t uiChan, int iVL, int iVR)
{
    const uint32_t uiChannel = uiChan & 0xFFFF;
    SOUND_client.SOUND_SPU_MasterVol[uiChannel] = uiChan >> 16;
    SOUND_SetSPUChannelVolume(uiChan, iVL, iVR);
}

}  // namespace

// ---- Start-up ---------------------------------------------------------------------------

int SOUND_InitIOP()
{
    SOUND_tClientState& s = SOUND_client;
    // Starting again throws away any commands still waiting in the batch.
    s = _Initial();
    _bStagingOverrun = false;
    sceSifInitRpc(0);
    for (int iTry = 0; iTry < kBindTries; ++iTry)
    {
        sceSifBindRpc(&s.jgCd, SOUND_RPC_SERVER, 0);
        // The bind call can succeed while the server is not yet registered on the other processor.
        // The serve pointer stays null in that case, so it is what the loop tests.
        if (s.jgCd.serve != nullptr)
        {
            return 1;
        }
    }
    DIAG_FAIL("error: sceSifBindRpc: the sound module's server 0x%x did not bind after %d tries",
              SOUND_RPC_SERVER, kBindTries);
    return 0;
}

// ---- The batch --------------------------------------------------------------------------

void SOUND_StartCommand(int iId)
{
    SOUND_tClientState& s = SOUND_client;
    // Commands do not nest. The open one is kept and the new one refused.
    if (s.SOUND_Command != -1)
    {
        std::printf(">>>>> ERROR: SOUND_StartCommand\n");
        std::printf("Previous command (%d) not completed\n", s.SOUND_Command);
        std::printf("To complete a command, it must end with SOUND_EndCommand\n");
        return;
    }
    s.SOUND_Command = iId;
    s.SOUND_DataCounter = 0;
    _bStagingOverrun = false;
}

void SOUND_AddData(uint16_t uData)
{
    _Stage(uData);
}

// The high half goes first: 0x00012345 is staged as 0x0001 and then 0x2345.
void SOUND_AddLongData(uint32_t uiData)
{
    _Stage(uint16_t(uiData >> 16));
    _Stage(uint16_t(uiData & 0xFFFF));
}

void SOUND_AddString(const char* pszString)
{
    const char* psz = pszString != nullptr ? pszString : "";
    const size_t uLength = std::strlen(psz);
    // Rounds up with room for the closing zero. "ab" and "abc" both take two halfwords, and an
    // empty or null string takes one zero halfword.
    const size_t uHalfwords = (uLength + 2) / 2;
    for (size_t i = 0; i < uHalfwords; ++i)
    {
        uint8_t ab[2] = {0, 0};
        for (size_t b = 0; b < 2; ++b)
        {
            const size_t uAt = 2 * i + b;
            ab[b] = uAt < uLength ? uint8_t(psz[uAt]) : 0;
        }
        // The halfword holds the two bytes in memory order, as the module reads them back.
        uint16_t u;
        std::memcpy(&u, ab, 2);
        _Stage(u);
    }
}

void SOUND_EndCommand()
{
    SOUND_tClientState& s = SOUND_client;
    if (s.SOUND_Command == -1)
    {
        std::printf(">>>>> ERROR: SOUND_EndCommand\n");
        std::printf("This function is called before a SOUND_StartCommand has\n");
        std::printf("been called. Exiting\n");
        return;
    }
    const int n = s.SOUND_DataCounter;
    // A record is the command number, the count of data halfwords and the data, placed after the
    // batch's leading count. Its last index is IOP_Cnt + 2 + n, so the test keeps it inside the
    // limit. A command with two data halfwords moves IOP_Cnt on by 4.
    if (!_bStagingOverrun && s.IOP_Cnt + n + 3 < SOUND_BATCH_HALFWORDS)
    {
        uint16_t* p = &s.senddata[1 + s.IOP_Cnt];
        p[0] = uint16_t(s.SOUND_Command);
        p[1] = uint16_t(n);
        std::memcpy(p + 2, s.IOPCommandData, size_t(n) * sizeof(uint16_t));
        s.IOP_Cnt += 2 + n;
        ++s.SOUND_COMMAND_COUNTER;
    }
    else
    {
        std::printf("*** Function:SOUND_AddIOPCommand - IOP Buffer full ***\n");
    }
    // Reset on both paths, so a dropped command does not block the next SOUND_StartCommand.
    s.SOUND_Command = -1;
    s.SOUND_DataCounter = 0;
    _bStagingOverrun = false;
}

// Sends the batch as one remote call. It returns the halfwords used without the leading count, -1
// if the previous call is still running, or -2 if the call was refused. After -1 the batch is
// intact and can be flushed later; after -2 it is gone.
int FlushIOPCommand(int iType)
{
    SOUND_tClientState& s = SOUND_client;
    if (sceSifCheckStatRpc(&s.jgCd) != 0)
    {
        return -1;
    }
    // Each batch sent asks for status, unless a caller has already done so. The request is itself
    // a command, so this must run before the command count is written to senddata[0], and no other
    // command may be open.
    if (!s.SOUND_GETSTATUS_FLAG)
    {
        SOUND_GetStatus(-1, 0);
    }
    s.SOUND_GETSTATUS_FLAG = 0;
    s.senddata[0] = uint16_t(s.SOUND_COMMAND_COUNTER);
    const int iUsed = s.IOP_Cnt;
    const int iCommands = s.SOUND_COMMAND_COUNTER;
    // Type 1 returns without waiting for the module; other types block until the call is done. The
    // full buffers are passed whatever their content, with SOUND_JP as the end callback.
    const int iCall =
        sceSifCallRpc(&s.jgCd, 0, iType == 1 ? SIF_RPCM_NOWAIT : 0u, s.senddata,
                      int(sizeof s.senddata), s.sbuff2, int(sizeof s.sbuff2), SOUND_JP, nullptr);
    s.IOP_Cnt = 0;
    s.SOUND_COMMAND_COUNTER = 0;
    std::memset(s.senddata, 0, sizeof s.senddata);
    if (iCall != 0)
    {
        // Kept, the batch would be sent again behind whatever its senders did next.
        DIAG("sound: the module refused a call; %d commands dropped", iCommands);
        return -2;
    }
    return iUsed;
}

// ---- Typed operations -------------------------------------------------------------------

namespace
{

// Shared by the plain and the looping effect. The checks come before any state is written, so a
// refused call, -1 for the channel or -2 for the loop value, leaves the channel as it was.
int _PlaySfx(int iCommand, int iID, uint32_t uiChan, int iVL, int iVR, int iSpd, int iAt, int iRl,
             const int* piLoop)
{
    if (!_ValidChannel(uiChan))
    {
        return -1;
    }
    // The loop value travels in one halfword, so 65535 is the largest that fits.
    if (piLoop != nullptr && *piLoop >= 65536)
    {
        return -2;
    }
    const uint32_t uiChannel = uiChan & 0xFFFF;
    SOUND_client.SOUND_SPUKeyStatus[uiChannel] = SOUND_KEY_REQUESTED;
    // Must come before the volumes are staged: it leaves its result in SOUND_MasterL and
    // SOUND_MasterR, which the next mix overwrites.
    _SetGroupAndMix(uiChan, iVL, iVR);
    SOUND_StartCommand(iCommand);
    SOUND_AddData(uint16_t(iID));
    SOUND_AddData(uint16_t(uiChannel));
    SOUND_AddData(uint16_t(SOUND_client.SOUND_MasterL));
    SOUND_AddData(uint16_t(SOUND_client.SOUND_MasterR));
    SOUND_AddData(uint16_t(iSpd));
    // Two values share a halfword, iAt in the low byte and iRl in the high one: 5 and 2 give 5 +
    // 512 = 517. An iAt above 255 would spill into the other.
    SOUND_AddData(uint16_t(iAt + (iRl << 8)));
    if (piLoop != nullptr)
    {
        SOUND_AddData(uint16_t(*piLoop));
    }
    SOUND_EndCommand();
    return 0;
}

void _Command0(int iId)
{
    SOUND_StartCommand(iId);
    SOUND_EndCommand();
}

void _Command1(int iId, int iArg)
{
    SOUND_StartCommand(iId);
    SOUND_AddData(uint16_t(iArg));
    SOUND_EndCommand();
}

void _CommandLong(int iId, uint32_t uiArg)
{
    SOUND_StartCommand(iId);
    SOUND_AddLongData(uiArg);
    SOUND_EndCommand();
}

}  // namespace

int SOUND_PlaySFX(int iID, uint32_t uiChan, int iVL, int iVR, int iSpd, int iAt, int iRl)
{
    return _PlaySfx(0, iID, uiChan, iVL, iVR, iSpd, iAt, iRl, nullptr);
}

int SOUND_PlaySFXLoop(int iID, uint32_t uiChan, int iVL, int iVR, int iSpd, int iAt, int iRl,
                      int iLoop)
{
    return _PlaySfx(57, iID, uiChan, iVL, iVR, iSpd, iAt, iRl, &iLoop);
}

// Starts a stream and returns the number it runs on, which the caller needs when it asked for
// SOUND_ANY_STREAM, or -1. SOUND_LoadFile also comes through here, with its destination as iFlag.
int SOUND_PlayStream(int iStream, int iStrmChan, uint32_t uiChannel, int iVL, int iVR, int iSpd,
                     int iFlag, int iAt, int iRl)
{
    SOUND_tClientState& s = SOUND_client;
    if (iStrmChan == SOUND_ANY_STREAM)
    {
        iStrmChan = SOUND_FindFreeStream();
        if (iStrmChan < 0)
        {
            std::printf("SOUND_PlayStream\n");
            std::printf("No free stream channels\n");
            return -1;
        }
    }
    if (iStrmChan < 0 || iStrmChan >= s.SOUND_LastStream)
    {
        std::printf(">>>>>ERRROR: SOUND_PlayStream\n");
        std::printf("Stream (%d) out of range\n", iStrmChan);
        std::printf("Call SOUND_SetMaxStreamLimit to allow more\n");
        return -1;
    }
    // Checked before the stream is marked: a start that is never sent would hold the stream at
    // "starting" for good.
    if (!_ValidChannel(uiChannel))
    {
        return -1;
    }
    s.SOUND_STREAM_STATUS[iStrmChan] = SOUND_STREAM_STARTING;
    s.SOUND_STREAM_ACTIVE[iStrmChan] = 0;
    const uint32_t uiChan = uiChannel & 0xFFFF;
    int iMixL = iVL;
    int iMixR = iVR;
    // Flags 0 and 1 key the channel and mix in the group volume. With other flags the volumes are
    // sent as given and the channel's key status is untouched.
    if (iFlag == 0 || iFlag == 1)
    {
        s.SOUND_SPUKeyStatus[uiChan] = SOUND_KEY_REQUESTED;
        _SetGroupAndMix(uiChannel, iVL, iVR);
        iMixL = s.SOUND_MasterL;
        iMixR = s.SOUND_MasterR;
    }
    s.SOUND_SPU2StreamRef[uiChan] = uint8_t(iStrmChan);
    SOUND_StartCommand(1);
    SOUND_AddData(uint16_t(iStream));
    // The channel is in the low byte and the stream in the high one: channel 5 on stream 3 gives 5
    // + 768 = 773.
    SOUND_AddData(uint16_t(uiChan + (uint32_t(iStrmChan) << 8)));
    SOUND_AddData(uint16_t(iMixL));
    SOUND_AddData(uint16_t(iMixR));
    SOUND_AddData(uint16_t(iSpd));
    SOUND_AddData(uint16_t(iFlag));
    SOUND_AddData(uint16_t(iAt + (iRl << 8)));
    SOUND_EndCommand();
    return iStrmChan;
}

int SOUND_LoadFile(int iDest, int iStream, int iFileID, uint32_t uiAddress)
{
    if (iDest != SOUND_LOAD_IOP && iDest != SOUND_LOAD_EE && iDest != SOUND_LOAD_SPU)
    {
        std::printf("Error: SOUND_LoadFile\n");
        std::printf("Destination flag not found\n");
        return -2;
    }
    // An address of 0 sends no address command. Otherwise that command is queued ahead of the
    // start, so the module reads the address first.
    if (uiAddress != 0)
    {
        if (iDest == SOUND_LOAD_IOP)
        {
            SOUND_SetIOPWriteAddress(uiAddress);
        }
        else if (iDest == SOUND_LOAD_EE)
        {
            SOUND_SetEEWriteAddress(uiAddress);
        }
        else
        {
            SOUND_SetSPUWriteAddress(uiAddress);
        }
    }
    return SOUND_PlayStream(iFileID, iStream, 0, 0, 0, 0, iDest, 0, 0);
}

int SOUND_SetChannelVolume(uint32_t uiChan, int iVL, int iVR)
{
    if (!_ValidChannel(uiChan))
    {
        return -1;
    }
    // Mixes first, then sends the result. The group in uiChan serves this mix only; the group
    // recorded when the channel was started does not change.
    SOUND_SetSPUChannelVolume(uiChan, iVL, iVR);
    SOUND_StartCommand(2);
    SOUND_AddData(uint16_t(uiChan & 0xFFFF));
    SOUND_AddData(uint16_t(SOUND_client.SOUND_MasterL));
    SOUND_AddData(uint16_t(SOUND_client.SOUND_MasterR));
    SOUND_EndCommand();
    return 0;
}

int SOUND_SetChannelPitch(int iChan, int iPch)
{
    if (iChan < 0 || iChan >= SOUND_MAX_CHANNELS)
    {
        return -1;
    }
    SOUND_StartCommand(3);
    SOUND_AddData(uint16_t(iChan));
    SOUND_AddData(uint16_t(iPch));
    SOUND_EndCommand();
    return 0;
}

int SOUND_StopSound(int iSPUChannel)
{
    if (iSPUChannel < 0 || iSPUChannel >= SOUND_MAX_CHANNELS)
    {
        return -1;
    }
    _Command1(4, iSPUChannel);
    return 0;
}

int SOUND_StopStream(int iChan)
{
    SOUND_tClientState& s = SOUND_client;
    if (iChan < 0)
    {
        return -1;
    }
    // The argument has two meanings: from SOUND_STOP_BY_CHANNEL up it names a channel, whose
    // stream is looked up; below that it is a stream number.
    if (iChan >= SOUND_STOP_BY_CHANNEL)
    {
        const int iChannel = iChan - SOUND_STOP_BY_CHANNEL;
        const int iStream = SOUND_GetStreamChannel(iChannel);
        if (iStream < 1)
        {
            return -1;
        }
        // The channel's link to its stream is broken only on this path. A stop by stream number
        // leaves the links alone.
        s.SOUND_SPU2StreamRef[iChannel] = SOUND_NO_STREAM;
        iChan = iStream;
    }
    if (iChan >= SOUND_MAX_STREAMS)
    {
        return -1;
    }
    s.SOUND_STREAM_STATUS[iChan] = SOUND_STREAM_STOPPING;
    _Command1(5, iChan);
    return 0;
}

void SOUND_InitSPU()
{
    _Command0(7);
}

void SOUND_GetStatus(int iAllowLoad, int iReqCheck)
{
    SOUND_tClientState& s = SOUND_client;
    // With -1 this is a plain status request, as FlushIOPCommand makes it. Other values also reset
    // the pending load request and the disc status held on this side.
    if (iAllowLoad != -1)
    {
        s.SOUND_IOP_REQUEST_LOAD = -1;
        s.SOUND_CD_STATUS = 1;
    }
    SOUND_StartCommand(9);
    SOUND_AddData(uint16_t(iAllowLoad));
    SOUND_AddData(uint16_t(iReqCheck));
    SOUND_EndCommand();
    // Tells FlushIOPCommand that the batch already has a status request. The flush clears it.
    s.SOUND_GETSTATUS_FLAG = 1;
}

void SOUND_Pause()
{
    _Command0(10);
}

void SOUND_Resume()
{
    _Command0(11);
}

void SOUND_InitStreamData(int iLoadType, int iMaxFiles, int iMaxSfx)
{
    SOUND_StartCommand(12);
    SOUND_AddData(uint16_t(iLoadType));
    SOUND_AddData(uint16_t(iMaxFiles));
    SOUND_AddData(uint16_t(iMaxSfx));
    SOUND_EndCommand();
}

void SOUND_AllocateStreamBuffer(int iStrm, uint32_t uiSpuAddr, uint32_t uiSize)
{
    SOUND_StartCommand(13);
    SOUND_AddData(uint16_t(iStrm));
    SOUND_AddLongData(uiSpuAddr);
    SOUND_AddLongData(uiSize);
    SOUND_EndCommand();
}

// Keeps a copy of the address with a flag that it has been set, and then sends it. The two
// functions after this do the same for the other destinations.
void SOUND_SetSPUWriteAddress(uint32_t uiSpuAddr)
{
    SOUND_client.SOUND_SPU_ADDR = uiSpuAddr;
    SOUND_client.SOUND_SPUAddrSet = 1;
    _CommandLong(14, uiSpuAddr);
}

void SOUND_SetEEWriteAddress(uint32_t uiEeAddr)
{
    SOUND_client.SOUND_EE_ADDR = uiEeAddr;
    SOUND_client.SOUND_EEAddrSet = 1;
    _CommandLong(49, uiEeAddr);
}

void SOUND_SetIOPWriteAddress(uint32_t uiIopAddr)
{
    SOUND_client.SOUND_IOP_ADDR = uiIopAddr;
    SOUND_client.SOUND_IOPAddrSet = 1;
    _CommandLong(50, uiIopAddr);
}

void SOUND_CloseStreamBuffer(int iStrm)
{
    _Command1(15, iStrm);
}

int SOUND_SetMaxStreamLimit(int iLimit)
{
    if (iLimit < 0 || iLimit >= SOUND_MAX_STREAMS)
    {
        std::printf("ERROR: SOUND_SetMaxStreamLimit\n");
        std::printf("Limit (0x%x) out of range (must be 0-47)\n", unsigned(iLimit));
        return -1;
    }
    // Used as an exclusive bound: a limit of 8 allows streams 0 to 7. The stream calls here refuse
    // numbers at or above it, so it has to be set before they are used.
    SOUND_client.SOUND_LastStream = iLimit;
    _Command1(16, iLimit);
    return 0;
}

void SOUND_PatchSFX(int iID, uint32_t uiSpuAddr)
{
    SOUND_StartCommand(28);
    SOUND_AddData(uint16_t(iID));
    SOUND_AddLongData(uiSpuAddr);
    SOUND_EndCommand();
}

void SOUND_CreateFileInfo(int iID, const char* pszFileName, uint32_t uiOffset)
{
    SOUND_StartCommand(31);
    SOUND_AddData(uint16_t(iID));
    SOUND_AddLongData(uiOffset);
    // The name comes last because its length varies; the id and the offset stay at fixed places in
    // the record.
    SOUND_AddString(pszFileName);
    SOUND_EndCommand();
}

void SOUND_FreeFileID(int iID)
{
    _Command1(32, iID);
}

void SOUND_AllocateFileMemory(int iMaxFiles)
{
    _Command1(35, iMaxFiles);
}

void SOUND_AllocateSpotFXMemory(int iMaxFx)
{
    _Command1(37, iMaxFx);
}

void SOUND_SetFileOffsetAndPlaySize(int iID, uint32_t uiOffset, uint32_t uiSize)
{
    SOUND_StartCommand(41);
    SOUND_AddData(uint16_t(iID));
    SOUND_AddLongData(uiOffset);
    SOUND_AddLongData(uiSize);
    SOUND_EndCommand();
}

void SOUND_InitCD(int iType)
{
    _Command1(42, iType);
}

int SOUND_SetStreamParent_Int(int iStrmChan, int iTrack, uint32_t uiTrackSize)
{
    const int iLast = SOUND_client.SOUND_LastStream;
    if (iStrmChan < 0 || iStrmChan >= iLast)
    {
        std::printf(">>>>>ERROR: SOUND_SetStreamParent_Int\n");
        std::printf("StrmChan (%d) out of range (0-%d)\n", iStrmChan, iLast - 1);
        std::printf("use SOUND_SetMaxStreamLimit to allow more streams\n");
        return -1;
    }
    SOUND_StartCommand(43);
    SOUND_AddData(uint16_t(iStrmChan));
    SOUND_AddData(uint16_t(iTrack));
    SOUND_AddLongData(uiTrackSize);
    SOUND_EndCommand();
    return 0;
}

int SOUND_SetStreamChild_Int(int iStrmChan, int iParent, uint32_t uiSPUChan, int iTrack, int iVolL,
                             int iVolR, uint32_t uiSpuAddr)
{
    const int iLast = SOUND_client.SOUND_LastStream;
    const char* pszHead = ">>>>>ERROR: SOUND_SetStreamChild_Int\n";
    if (iStrmChan < 0 || iStrmChan >= iLast)
    {
        std::printf("%s", pszHead);
        std::printf("StrmChan (%d) out of range (0-%d)\n", iStrmChan, iLast - 1);
        std::printf("use SOUND_SetMaxStreamLimit to allow more streams\n");
        return -1;
    }
    // The parent is held to the fixed maximum, while the child itself must be under the current
    // limit.
    if (iParent < 0 || iParent >= SOUND_MAX_STREAMS)
    {
        std::printf("%s", pszHead);
        std::printf("Parent (%d) out of range (0-47)\n", iParent);
        return -1;
    }
    if (!_ValidChannel(uiSPUChan))
    {
        std::printf("%s", pszHead);
        std::printf("SPUChan (%d) out of range (0-47)\n", int(uiSPUChan & 0xFFFF));
        return -1;
    }
    const uint32_t uiChannel = uiSPUChan & 0xFFFF;
    SOUND_client.SOUND_SPUKeyStatus[uiChannel] = SOUND_KEY_REQUESTED;
    _SetGroupAndMix(uiSPUChan, iVolL, iVolR);
    SOUND_StartCommand(44);
    // The child is in the high byte and the parent in the low one: child 2 under parent 1 gives
    // 513.
    SOUND_AddData(uint16_t((iStrmChan << 8) | iParent));
    SOUND_AddData(uint16_t(uiChannel));
    SOUND_AddData(uint16_t(iTrack));
    SOUND_AddData(uint16_t(SOUND_client.SOUND_MasterL));
    SOUND_AddData(uint16_t(SOUND_client.SOUND_MasterR));
    SOUND_AddLongData(uiSpuAddr);
    SOUND_EndCommand();
    return 0;
}

void SOUND_RestartFromCDError()
{
    _Command0(53);
}

void SOUND_CheckCDError()
{
    _Command0(55);
}

// ---- Volumes ----------------------------------------------------------------------------

int SOUND_ScaleVol(int iMaster, int iVol)
{
    // A negative product rounds toward zero (a division, not an arithmetic shift).
    if (iVol < 16384)
    {
        // A volume of 8192 under a master of 2048 becomes 4096. The 64-bit product cannot overflow
        // before the division.
        return int((int64_t(iMaster) * iVol) / 4096);
    }
    // From 16384 up, the distance to 32767 is scaled instead. At unity 32000 stays 32000; under a
    // master of 2048 its distance of 767 shrinks to 383, giving 32384.
    return 32767 - int((int64_t(iMaster) * (32767 - iVol)) / 4096);
}

// Leaves the volumes to send in SOUND_MasterL and SOUND_MasterR, which callers must read before
// the next mix.
void SOUND_SetSPUChannelVolume(uint32_t uiSPUChan, int iVolL, int iVolR)
{
    SOUND_tClientState& s = SOUND_client;
    const uint32_t uiChannel = uiSPUChan & 0xFFFF;
    const uint32_t uiGroup = uiSPUChan >> 16;
    // Groups count from 1, and 0 means none. Without a valid group or channel the volumes pass
    // through unscaled and nothing is remembered for the channel.
    if (uiGroup == 0 || uiGroup > uint32_t(SOUND_MASTER_GROUPS) ||
        uiChannel >= uint32_t(SOUND_MAX_CHANNELS))
    {
        s.SOUND_MasterL = iVolL;
        s.SOUND_MasterR = iVolR;
        return;
    }
    // The volumes are stored before scaling, so they do not carry the group's master volume of the
    // moment.
    s.SOUND_VolL[uiChannel] = int16_t(iVolL);
    s.SOUND_VolR[uiChannel] = int16_t(iVolR);
    s.SOUND_MasterL = SOUND_ScaleVol(s.SOUND_MasterVolumeLeft[uiGroup - 1], int16_t(iVolL));
    s.SOUND_MasterR = SOUND_ScaleVol(s.SOUND_MasterVolumeRight[uiGroup - 1], int16_t(iVolR));
}

// A rate of 48000 Hz is 4096, and 44100 Hz gives 3763 after truncation. The product is 32 bits
// wide, so rates from 1048576 Hz up would wrap around.
uint32_t SOUND_HzToSPU(uint32_t uiHz)
{
    return (uiHz * 4096u) / 48000u;
}
