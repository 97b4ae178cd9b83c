// The sound-streaming client's status copy, its queries and the disc-error recovery.

#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/audio/SoundClient.h"

namespace
{

// Word W + 67 (the buffer count) is the last fixed word of the block.
constexpr uint32_t kLastFixedWord = 67;
// Flushes the disc-error recovery tries in one update before it waits for the next.
constexpr int kCDErrorFlushTries = 8;

// The index is not checked here. Indices reached before _BlockIsSound has accepted the block must
// be bounded by the caller.
uint32_t _Word(uint32_t uiIndex)
{
    return Le_Read32(&SOUND_client.sbuff2[uiIndex]);
}

// Whether every word the copy reads lies in the block and every record names a stream and a
// channel the client has; else one line.
bool _BlockIsSound()
{
    const uint32_t uiN = _Word(0);
    // Tested before anything else because the count places every later word: at 48 records the
    // buffer count sits at word 6 * 48 + 67 = 355, still inside the 512.
    if (uiN > uint32_t(SOUND_MAX_STREAMS))
    {
        DIAG("sound: status block dropped: %u stream records", uiN);
        return false;
    }
    const uint32_t uiW = 6 * uiN;
    const uint32_t uiM = _Word(uiW + kLastFixedWord);
    // With both counts at 48 the last word read is 403, so the second test matters only if the
    // constants change.
    if (uiM > uint32_t(SOUND_MAX_STREAMS) ||
        uiW + kLastFixedWord + 1 + uiM > uint32_t(SOUND_STATUS_WORDS))
    {
        DIAG("sound: status block dropped: %u stream buffers after %u records", uiM, uiN);
        return false;
    }
    // The stream and channel fields are six bits wide and can hold up to 63, while the client
    // arrays have 48 entries. All records are checked before any is copied, so a bad block changes
    // nothing.
    for (uint32_t k = 0; k < uiN; ++k)
    {
        const uint32_t uiWord0 = _Word(1 + 6 * k);
        const uint32_t uiStream = (uiWord0 >> 4) & 0x3F;
        const uint32_t uiChannel = (uiWord0 >> 10) & 0x3F;
        if (uiStream >= uint32_t(SOUND_MAX_STREAMS) || uiChannel >= uint32_t(SOUND_MAX_CHANNELS))
        {
            DIAG("sound: status block dropped: record %u names stream %u, channel %u", k, uiStream,
                 uiChannel);
            return false;
        }
    }
    return true;
}

// Spreads one six-word record over the per-stream arrays. Word 0 packs access (bits 0-1), play
// half (2-3), stream (4-9), channel (10-15) and envelope (16-31): 0x12340C52 gives access 2, half
// 0, stream 5, channel 3, envelope 0x1234. The stream and channel index arrays unchecked, so
// _BlockIsSound must have passed.
void _CopyStreamRecord(uint32_t k)
{
    SOUND_tClientState& s = SOUND_client;
    const uint32_t* p = &s.sbuff2[1 + 6 * k];
    const uint32_t uiWord0 = Le_Read32(&p[0]);
    const uint32_t uiStream = (uiWord0 >> 4) & 0x3F;
    const uint32_t uiAccess = uiWord0 & 3;
    // When several records show an access, the last one wins; when none does, the channel field
    // keeps its earlier stream.
    if (uiAccess != 0)
    {
        s.SOUND_STREAM_CD_ACCESS = uiAccess;
        s.SOUND_STREAM_CD_ACCESS_CHAN = uiStream;
    }
    // A stop already asked for must survive being listed. The temporary mark lets the pass after
    // the records tell a stopping stream that is still listed from one that has gone.
    s.SOUND_STREAM_STATUS[uiStream] = s.SOUND_STREAM_STATUS[uiStream] == SOUND_STREAM_STOPPING
                                          ? SOUND_STREAM_STOP_LISTED
                                          : SOUND_STREAM_RUNNING;
    s.SOUND_STREAM_PLAY_HALF[uiStream] = uint8_t((uiWord0 >> 2) & 3);
    s.SOUND_STREAM_ENV[uiStream] = uint16_t(uiWord0 >> 16);
    s.SOUND_STREAM_SPU_ADDR[uiStream] = Le_Read32(&p[1]);
    const uint32_t uiWord2 = Le_Read32(&p[2]);
    s.SOUND_STREAM_ID[uiStream] = uiWord2 & 0xFFFF;
    s.SOUND_STREAM_ACTIVE[uiStream] = uint8_t(uiWord2 >> 31);
    s.SOUND_STREAM_TYPE[uiStream] = uint8_t(Le_Read32(&p[3]) & 0xFF);
    s.SOUND_STREAM_WADDR[uiStream] = Le_Read32(&p[4]);
    s.SOUND_STREAM_POFFSET[uiStream] = Le_Read32(&p[5]);
    const uint8_t uChannel = uint8_t((uiWord0 >> 10) & 0x3F);
    s.SOUND_STREAM_SPU_CHAN[uiStream] = uChannel;
    // A stream into a sound channel feeds the channel this block names.
    if (s.SOUND_STREAM_TYPE[uiStream] == 0)
    {
        s.SOUND_SPU2StreamRef[uChannel] = uint8_t(uiStream);
    }
}

}  // namespace

void SOUND_JP(void*)
{
    SOUND_CopyIOPBuffer();
}

// Applies one reply in a fixed order: validate, compare counters, reset what the records will
// rebuild, copy the records, settle the stream states, then copy the fixed words, buffer addresses
// and key states.
void SOUND_CopyIOPBuffer()
{
    SOUND_tClientState& s = SOUND_client;
    if (!_BlockIsSound())
    {
        return;
    }
    s.SOUND_STREAM_CD_ACCESS = 0;
    const uint32_t uiN = _Word(0);
    const uint32_t uiW = 6 * uiN;
    const uint32_t uiCounter = _Word(uiW + 1);
    // Only equality is tested, so a counter that wraps round still counts as new.
    if (uiCounter == s.SOUND_LastCounter)
    {
        return;
    }
    s.SOUND_LastCounter = uiCounter;

    // Only running streams are reset, since the records below mark the listed ones again. A
    // starting stream keeps its state until a block lists it, so a block that does not list it yet
    // cannot free it.
    for (int8_t& iStatus : s.SOUND_STREAM_STATUS)
    {
        if (iStatus == SOUND_STREAM_RUNNING)
        {
            iStatus = SOUND_STREAM_FREE;
        }
    }
    std::memset(s.SOUND_SPU2StreamRef, SOUND_NO_STREAM, sizeof s.SOUND_SPU2StreamRef);
    for (uint32_t k = 0; k < uiN; ++k)
    {
        _CopyStreamRecord(k);
    }
    // Settles the stops. A stopping stream that was listed goes 3 -> 4 -> 3 and keeps waiting; one
    // absent from this block goes 3 -> 0 and is free.
    for (int8_t& iStatus : s.SOUND_STREAM_STATUS)
    {
        if (iStatus == SOUND_STREAM_STOP_LISTED)
        {
            iStatus = SOUND_STREAM_STOPPING;
        }
        else if (iStatus == SOUND_STREAM_STOPPING)
        {
            iStatus = SOUND_STREAM_FREE;
        }
    }

    // The signed conversion matters: a word of 0xFFFFFFFF becomes the -1 that SOUND_ReadyToLoad
    // takes as no request.
    s.SOUND_IOP_REQUEST_LOAD = int32_t(_Word(uiW + 2));
    s.SOUND_CD_STATUS = _Word(uiW + 3);
    // The flag protects the client's address for one accepted block and is used up here; the next
    // block overwrites the address. A dropped or repeated block returns earlier and leaves the
    // flag set. The EE and IOP addresses below work the same way.
    if (s.SOUND_SPUAddrSet)
    {
        s.SOUND_SPUAddrSet = 0;
    }
    else
    {
        s.SOUND_SPU_ADDR = _Word(uiW + 4);
    }
    s.SOUND_STEREO_READY_FLAG = _Word(uiW + 5);
    s.SOUND_IOP_DATA_ADDRESS = _Word(uiW + 9);
    s.SOUND_IOP_DATA_SIZE = _Word(uiW + 10);
    s.SOUND_IOP_DATA_CHECK = _Word(uiW + 11);
    for (uint32_t i = 0; i < uint32_t(SOUND_CHAIN_ENTRIES); ++i)
    {
        s.SOUND_IOP_DATA_SEEK[i] = _Word(uiW + 12 + i);
        s.SOUND_IOP_DATA_ID[i] = _Word(uiW + 21 + i);
        s.SOUND_IOP_DATA_PLAYSIZE[i] = _Word(uiW + 30 + i);
        s.SOUND_IOP_DATA_LSN[i] = _Word(uiW + 39 + i);
    }
    s.SOUND_IOP_DATA_CHAIN_COUNT = _Word(uiW + 48);
    s.SOUND_IOP_DATA_CHAIN_POS = _Word(uiW + 49);
    s.SOUND_MAX_IOP_RAM = _Word(uiW + 50);
    // One word carries both values: 0x0000037F gives source 127 and counter 3.
    s.SOUND_FILE_SOURCE = _Word(uiW + 51) & 0xFF;
    s.SOUND_FILE_COUNTER = _Word(uiW + 51) >> 8;
    s.SOUND_FILE_SIZE = _Word(uiW + 52);
    s.SOUND_FILE_LSN = _Word(uiW + 53);
    s.SOUND_IOP_DATA_REMAIN = _Word(uiW + 54);
    s.SOUND_IOP_DATA_OFFSET = _Word(uiW + 55);
    if (s.SOUND_EEAddrSet)
    {
        s.SOUND_EEAddrSet = 0;
    }
    else
    {
        s.SOUND_EE_ADDR = _Word(uiW + 56);
    }
    if (s.SOUND_IOPAddrSet)
    {
        s.SOUND_IOPAddrSet = 0;
    }
    else
    {
        s.SOUND_IOP_ADDR = _Word(uiW + 57);
    }
    const uint32_t uiCD = _Word(uiW + 58);
    s.SOUND_CD_ERROR = uiCD & 1;
    s.SOUND_CD_IERROR = (uiCD >> 1) & 1;
    s.SOUND_CD_STAT = (uiCD >> 2) & 1;
    s.SOUND_IOP_LOAD_TYPE = _Word(uiW + 59);
    s.SOUND_DTS_STATUS = _Word(uiW + 60);
    s.SOUND_LAST_EE_TRAN_SIZE = _Word(uiW + 61);
    s.SOUND_EE_TRAN_COUNT = _Word(uiW + 62);
    s.SOUND_PCM_IOP_ADDR = _Word(uiW + 63);
    s.SOUND_PCM_SIZE = _Word(uiW + 64);
    s.SOUND_PCM_CURRENT_ADDR = _Word(uiW + 65);
    s.SOUND_PCM_STATUS = _Word(uiW + 66);
    const uint32_t uiM = _Word(uiW + kLastFixedWord);
    // Entries from uiM upward keep the addresses of earlier blocks.
    for (uint32_t i = 0; i < uiM; ++i)
    {
        s.SOUND_STREAM_IOP_BUFFER_ADDR[i] = _Word(uiW + kLastFixedWord + 1 + i);
    }

    // Key states are packed two bits each, sixteen channels to a word, with the lowest channel in
    // the top bits: channel 17 is in word uiW + 7, shifted down by 28.
    for (int c = 0; c < SOUND_MAX_CHANNELS; ++c)
    {
        const uint32_t uiKey = (_Word(uiW + 6 + uint32_t(c / 16)) >> (30 - 2 * (c % 16))) & 3;
        uint8_t& uState = s.SOUND_SPUKeyStatus[c];
        if (uiKey != 0)
        {
            uState = uint8_t(uiKey);
        }
        else
        {
            // A requested key-on gets one block of grace. If the module still reports 0, the state
            // goes 3 -> 4 on the first block and 4 -> 0 on the second, so a block that does not
            // show the key yet does not make it look silent.
            uState = uState == SOUND_KEY_REQUESTED ? SOUND_KEY_REQUESTED_UNSEEN : SOUND_KEY_SILENT;
        }
    }
}

// Only looks and reserves nothing: until the stream's status changes, a second call answers the
// same stream. A stopping stream counts as free although the module may still list it.
int SOUND_FindFreeStream()
{
    const SOUND_tClientState& s = SOUND_client;
    for (int i = 0; i < s.SOUND_LastStream && i < SOUND_MAX_STREAMS; ++i)
    {
        if (s.SOUND_STREAM_STATUS[i] == SOUND_STREAM_FREE ||
            s.SOUND_STREAM_STATUS[i] == SOUND_STREAM_STOPPING)
        {
            return i;
        }
    }
    std::printf("SOUND_FindFreeStream\n");
    std::printf("No Spare streams free\n");
    return -1;
}

// Reads the map that each accepted status block rebuilds from its type 0 records, so streams of
// other types are not found here.
int SOUND_GetStreamChannel(int iChannel)
{
    if (iChannel < 0 || iChannel >= SOUND_MAX_CHANNELS)
    {
        return -2;
    }
    const uint8_t uStream = SOUND_client.SOUND_SPU2StreamRef[iChannel];
    return uStream == SOUND_NO_STREAM ? -1 : int(uStream);
}

// A key-on that was asked for but not yet shown answers 3 or 4, so a test for nonzero treats it as
// sounding.
int SOUND_GetKeyStatus(int iChannel)
{
    if (iChannel < 0 || iChannel >= SOUND_MAX_CHANNELS)
    {
        return -1;
    }
    return SOUND_client.SOUND_SPUKeyStatus[iChannel];
}

// The disc fields are filled before the range test, so they are valid even when the answer is -1;
// the stream fields are then left as the caller had them.
int SOUND_GetStreamInfo(int iStream, SOUND_STREAM_INFO* pInfo)
{
    const SOUND_tClientState& s = SOUND_client;
    pInfo->MaxIOPRAM = s.SOUND_MAX_IOP_RAM;
    pInfo->CDChannel = uint8_t(s.SOUND_STREAM_CD_ACCESS_CHAN);
    pInfo->CDAccess = uint8_t(s.SOUND_STREAM_CD_ACCESS);
    pInfo->CDStatus = uint8_t(s.SOUND_CD_STATUS);
    pInfo->CDError = uint8_t(s.SOUND_CD_ERROR);
    pInfo->CDReady = uint8_t(s.SOUND_CD_STAT);
    pInfo->CDInternalError = uint8_t(s.SOUND_CD_IERROR);
    pInfo->EETranSize = s.SOUND_LAST_EE_TRAN_SIZE;
    pInfo->EETranCount = s.SOUND_EE_TRAN_COUNT;
    if (iStream < 0 || iStream >= s.SOUND_LastStream)
    {
        std::printf(">>>>>ERROR: SOUND_GetStreamInfo\n");
        std::printf("Stream (%d) out of range\n", iStream);
        std::printf("Call SOUND_SetMaxStreamLimit to allow more\n");
        std::printf("Only NON-STREAM related info is valid\n");
        std::printf("(such as CD status etc..)\n");
        return -1;
    }
    const int8_t iStatus = s.SOUND_STREAM_STATUS[iStream];
    // Reduces the client states to 0 or 1 by the same rule as SOUND_FindFreeStream: a stopping
    // stream reads as 0, a starting one as 1.
    pInfo->Status = iStatus != SOUND_STREAM_FREE && iStatus != SOUND_STREAM_STOPPING ? 1 : 0;
    pInfo->IOPAddress = s.SOUND_STREAM_IOP_BUFFER_ADDR[iStream];
    pInfo->WriteAddress = s.SOUND_STREAM_WADDR[iStream];
    pInfo->Type = s.SOUND_STREAM_TYPE[iStream];
    pInfo->Active = s.SOUND_STREAM_ACTIVE[iStream];
    pInfo->SPUChannel = s.SOUND_STREAM_SPU_CHAN[iStream];
    pInfo->FileID = s.SOUND_STREAM_ID[iStream];
    pInfo->SPUAddress = s.SOUND_STREAM_SPU_ADDR[iStream];
    pInfo->DestinationAddress = s.SOUND_STREAM_SPU_ADDR[iStream];
    pInfo->PlayHalf = s.SOUND_STREAM_PLAY_HALF[iStream];
    pInfo->Envelope = s.SOUND_STREAM_ENV[iStream];
    pInfo->PlayOffset = s.SOUND_STREAM_POFFSET[iStream];
    return 0;
}

// Copies the last status block's request without checking that one is pending; SOUND_ReadyToLoad
// makes that test first. FirstSeek comes from the offset word and FirstSize from the remain word,
// not from the per-entry chain arrays.
void SOUND_GetEXTERNALInfo(SOUND_EXTERNAL_INFO* pInfo)
{
    const SOUND_tClientState& s = SOUND_client;
    pInfo->Buffer = s.SOUND_IOP_DATA_ADDRESS;
    pInfo->Destination = uint8_t(s.SOUND_IOP_LOAD_TYPE);
    pInfo->BufferSize = s.SOUND_IOP_DATA_SIZE;
    pInfo->FirstSeek = s.SOUND_IOP_DATA_OFFSET;
    pInfo->ChainPos = uint8_t(s.SOUND_IOP_DATA_CHAIN_POS);
    pInfo->ChainCount = uint8_t(s.SOUND_IOP_DATA_CHAIN_COUNT);
    pInfo->FirstSize = s.SOUND_IOP_DATA_REMAIN;
    for (int i = 0; i < SOUND_CHAIN_ENTRIES; ++i)
    {
        pInfo->PlaySize[i] = s.SOUND_IOP_DATA_PLAYSIZE[i];
        pInfo->LSN[i] = s.SOUND_IOP_DATA_LSN[i];
        pInfo->FileID[i] = s.SOUND_IOP_DATA_ID[i];
        pInfo->FileSeek[i] = s.SOUND_IOP_DATA_SEEK[i];
    }
}

// Has a side effect: answering 1 records the request's check value, so each new request is
// reported once. With check value 7 the first call answers 1 and later ones -1 until the value
// changes.
int SOUND_ReadyToLoad()
{
    SOUND_tClientState& s = SOUND_client;
    if (s.SOUND_IOP_REQUEST_LOAD == -1)
    {
        s.SOUND_TempStream = -1;
        return -1;
    }
    SOUND_EXTERNAL_INFO info{};
    SOUND_GetEXTERNALInfo(&info);
    // A chain request is not filtered by its check value: it answers 0 on every call while
    // pending, and leaves SOUND_TempBuffer and SOUND_TempSize alone.
    if (info.Destination == SOUND_LOAD_CHAIN)
    {
        s.SOUND_TempStream = s.SOUND_IOP_REQUEST_LOAD;
        s.SOUND_TempCounter = s.SOUND_IOP_DATA_CHECK;
        return 0;
    }
    if (s.SOUND_TempCounter == s.SOUND_IOP_DATA_CHECK)
    {
        return -1;
    }
    s.SOUND_TempBuffer = info.Buffer;
    s.SOUND_TempSize = info.BufferSize;
    s.SOUND_TempStream = s.SOUND_IOP_REQUEST_LOAD;
    s.SOUND_TempCounter = s.SOUND_IOP_DATA_CHECK;
    return 1;
}

// The flushes in here wait for their replies, and the status copy can change the error flags
// meanwhile. That is why the flags are read again after the recovery instead of being kept from
// the start.
int SOUND_HandleCDErrors()
{
    SOUND_tClientState& s = SOUND_client;
    // An internal error seen before the recovery below counts as seen by an earlier call: the
    // module may finish the reload within this one.
    const bool bSawIError = s.uiLastCDIError == 1 || s.SOUND_CD_IERROR == 1;
    if (s.SOUND_CD_ERROR == 1)
    {
        if (!s.bCDErrorReported)
        {
            std::printf("\nMultiStream CD Error detected. All audio streams are now paused\n");
            s.bCDErrorReported = 1;
        }
        SOUND_CheckCDError();
        SOUND_GetStatus(-1, 0);
        int iFlush = -1;
        // Only -1 is worth another try, because the batch is kept while the previous call is in
        // flight. On -2 the batch is already gone, so the loop ends and the next update stages the
        // commands again.
        for (int iTry = 0; iTry < kCDErrorFlushTries && iFlush == -1; ++iTry)
        {
            iFlush = FlushIOPCommand(0);
        }
        // Requiring a sent batch makes sure the drive state tested is not left over from before
        // this update's check.
        if (iFlush >= 0 && s.SOUND_CD_STAT == 0)
        {
            std::printf("CD is valid. IOP will now request last stream again..\n");
            SOUND_RestartFromCDError();
            FlushIOPCommand(0);
        }
    }
    else
    {
        s.bCDErrorReported = 0;
    }
    // Reports the change from 1 to 0 once, because the value stored below is what the next call
    // compares with.
    if (bSawIError && s.SOUND_CD_IERROR == 0)
    {
        std::printf("Data requested during CD error is loaded\n");
        std::printf("MultiStream fully functional again\n");
    }
    s.uiLastCDIError = s.SOUND_CD_IERROR;
    // The disc error outranks the internal one: with both set the answer is -1. If the reply above
    // cleared the error, this same call can already answer -2 or 0.
    if (s.SOUND_CD_ERROR == 1)
    {
        return -1;
    }
    return s.SOUND_CD_IERROR == 1 ? -2 : 0;
}
