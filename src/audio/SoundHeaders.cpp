// The sample-bank (".MSH") and multi-track stream (".MIH") headers, read as loaded from the
// disc: little-endian words, every record checked against the file's size.

#include <cstdio>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/audio/SoundClient.h"

namespace
{

// Three words (size, pad, sample count) precede the sample records, and each record is four words:
// size, ID, offset and pitch.
constexpr uint32_t kMshRecordsAt = 12;
constexpr uint32_t kMshRecordBytes = 16;
// Six header words come first, then one ID word per file.
constexpr uint32_t kMihIdsAt = 24;

// uiIndex counts 32-bit words, not bytes, and nothing is bounds-checked here, so callers must
// first prove that the word lies inside the file.
uint32_t _Word(const void* pHeader, uint32_t uiIndex)
{
    return Le_Read32(static_cast<const uint8_t*>(pHeader) + 4 * uiIndex);
}

// The sample count when the header and all its records lie inside the file, else -1 (one line).
int64_t _MshCount(const void* pHeader, uint32_t uiBytes)
{
    // The size test has to precede the read of word 2, which ends at byte 12.
    if (pHeader == nullptr || uiBytes < kMshRecordsAt)
    {
        DIAG("sound: sample-bank header of %u bytes is too short", uiBytes);
        return -1;
    }
    const uint32_t uiCount = _Word(pHeader, 2);
    // The sum is done in 64 bits because a count of 0x10000000 times 16 would wrap to 0 in 32 bits
    // and pass. Two samples need 12 + 32 = 44 bytes.
    if (uint64_t(kMshRecordsAt) + uint64_t(kMshRecordBytes) * uiCount > uiBytes)
    {
        DIAG("sound: sample-bank header of %u bytes cannot hold %u samples", uiBytes, uiCount);
        return -1;
    }
    return uiCount;
}

}  // namespace

int SOUND_GetMSHSampleCount(const void* pHeader, uint32_t uiBytes)
{
    const int64_t iCount = _MshCount(pHeader, uiBytes);
    return iCount < 0 || iCount > 0x7FFFFFFF ? -1 : int(iCount);
}

int SOUND_GetMSHInfo(const void* pHeader, uint32_t uiBytes, SOUND_MSH_INFO* pInfo, int iOffset)
{
    const int64_t iCount = _MshCount(pHeader, uiBytes);
    if (iCount < 0)
    {
        return -1;
    }
    // The bank-wide fields are filled before iOffset is checked, so a call with a bad index
    // returns -1 but still delivers the sample count; the per-sample fields then stay untouched.
    pInfo->MSHSize = _Word(pHeader, 0);
    pInfo->MSHPad = _Word(pHeader, 1);
    pInfo->NumberOfSamples = uint32_t(iCount);
    if (iOffset < 0 || iOffset >= iCount)
    {
        std::printf(">>>> Error: SOUND_GetMSHInfo\n");
        std::printf("Header file contains %d sample data packets\n", int(iCount));
        return -1;
    }
    // Turns the record's byte position into a word index: sample 2 starts at byte 12 + 32 = 44,
    // which is word 11.
    const uint32_t uiRecord = (kMshRecordsAt + kMshRecordBytes * uint32_t(iOffset)) / 4;
    pInfo->Size = _Word(pHeader, uiRecord);
    pInfo->ID = _Word(pHeader, uiRecord + 1);
    pInfo->Offset = _Word(pHeader, uiRecord + 2);
    pInfo->Pitch = _Word(pHeader, uiRecord + 3);
    return 0;
}

int SOUND_PatchMSH(int iOffset, int iID, const void* pHeader, uint32_t uiBytes, uint32_t uiSpuAddr)
{
    const int64_t iCount = _MshCount(pHeader, uiBytes);
    if (iCount < 0)
    {
        return -1;
    }
    if (iOffset < 0 || iOffset >= iCount)
    {
        std::printf(">>>> Error: SOUND_PatchMSH\n");
        std::printf("Header file contains %d sample data packets\n", int(iCount));
        return -1;
    }
    const uint32_t uiRecord = (kMshRecordsAt + kMshRecordBytes * uint32_t(iOffset)) / 4;
    // Word 2 of the record is relative to the bank, so adding the bank's load address gives the
    // sample's own address. The effect patched is the caller's iID; the ID stored in the record is
    // not consulted.
    SOUND_PatchSFX(iID, uiSpuAddr + _Word(pHeader, uiRecord + 2));
    return 0;
}

int SOUND_GetMIHInfo(const void* pHeader, uint32_t uiBytes, SOUND_MIH_INFO* pInfo, int iOffset)
{
    if (pHeader == nullptr || uiBytes < kMihIdsAt)
    {
        DIAG("sound: stream header of %u bytes is too short", uiBytes);
        return -1;
    }
    const uint32_t uiFiles = _Word(pHeader, 2);
    // Three files need 24 + 12 = 36 bytes; the 64-bit sum keeps a huge count from wrapping.
    if (uint64_t(kMihIdsAt) + 4 * uint64_t(uiFiles) > uiBytes)
    {
        DIAG("sound: stream header of %u bytes cannot hold %u file ids", uiBytes, uiFiles);
        return -1;
    }
    pInfo->MIHSize = _Word(pHeader, 0);
    pInfo->MIHPad = _Word(pHeader, 1);
    pInfo->NumberOfFiles = uiFiles;
    pInfo->Pitch = _Word(pHeader, 3);
    pInfo->TrackSize = _Word(pHeader, 4);
    pInfo->Tracks = _Word(pHeader, 5);
    if (iOffset < 0 || uint32_t(iOffset) >= uiFiles)
    {
        std::printf(">>>> Error: SOUND_GetMIHInfo\n");
        std::printf("Header file contains %d files\n", int(uiFiles));
        std::printf("You requested ID info for file %d\n", iOffset);
        return -1;
    }
    // IDs start at word 6, so file 2 is read from word 8.
    pInfo->ID = _Word(pHeader, kMihIdsAt / 4 + uint32_t(iOffset));
    return 0;
}
