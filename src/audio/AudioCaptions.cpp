/*
 * Checks a captions manifest once, then looks captions up directly in the loaded bytes.
 * AudioCaptions_Read proves that the sizes, names, text ranges and record order hold before it
 * fills the caller's struct; AudioCaptions_Find relies on that and repeats none of those checks. A
 * manifest must therefore pass the first before it reaches the second, and its bytes must stay in
 * place and unchanged while the manifest or a caption found in it is in use.
 */
#include "src/audio/AudioCaptions.h"

#include <cstring>
#include <strings.h>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

namespace
{

const uint8_t* _Name(const AudioCaptions_tManifest* p, uint32_t uiFile)
{
    return p->pBytes + AUDIOCAPTIONS_HEADER_BYTES + AUDIOCAPTIONS_NAME_BYTES * uiFile;
}

// An index equal to uiRecords is allowed as an address: it gives the end of the records, which is
// where the texts begin.
const uint8_t* _Record(const AudioCaptions_tManifest* p, uint32_t uiRecord)
{
    return p->pBytes + AUDIOCAPTIONS_HEADER_BYTES + AUDIOCAPTIONS_NAME_BYTES * p->uiFiles +
           AUDIOCAPTIONS_RECORD_BYTES * uiRecord;
}

// The sort key of a record: file, then sector.
uint64_t _Key(const uint8_t* pRecord)
{
    // File 1, sector 5 gives 0x100000005, so one integer comparison orders by file first.
    return uint64_t(Le_Read16(pRecord)) << 32 | Le_Read32(pRecord + 4);
}

}  // namespace

int AudioCaptions_Read(const uint8_t* pBytes, uint32_t uiSize, AudioCaptions_tManifest* pOut)
{
    if (pBytes == nullptr || uiSize < AUDIOCAPTIONS_HEADER_BYTES ||
        std::memcmp(pBytes, AUDIOCAPTIONS_MAGIC, 4) != 0)
    {
        DIAG("captions: not a captions manifest (%u bytes)", uiSize);
        return 0;
    }
    AudioCaptions_tManifest m{pBytes, Le_Read32(pBytes + 4), Le_Read32(pBytes + 8),
                              Le_Read32(pBytes + 12)};
    // Summed in 64 bits because the counts are still unchecked: 0x08000000 names of 32 bytes would
    // wrap to 0 in 32 bits and seem to fit.
    const uint64_t u64Size = uint64_t(AUDIOCAPTIONS_HEADER_BYTES) +
                             uint64_t(AUDIOCAPTIONS_NAME_BYTES) * m.uiFiles +
                             uint64_t(AUDIOCAPTIONS_RECORD_BYTES) * m.uiRecords + m.uiTextBytes;
    // A disc file is whole sectors: the manifest may be followed by padding.
    if (u64Size > uiSize || m.uiFiles > 0xFFFF)
    {
        DIAG("captions: %u files, %u records and %u text bytes do not fit in %u bytes", m.uiFiles,
             m.uiRecords, m.uiTextBytes, uiSize);
        return 0;
    }
    for (uint32_t f = 0; f < m.uiFiles; ++f)
    {
        // A zero within the 32 bytes keeps the strcasecmp in AudioCaptions_Find from running on
        // into the next name.
        if (std::memchr(_Name(&m, f), 0, AUDIOCAPTIONS_NAME_BYTES) == nullptr)
        {
            DIAG("captions: clip file name %u is not terminated", f);
            return 0;
        }
    }
    for (uint32_t r = 0; r < m.uiRecords; ++r)
    {
        const uint8_t* p = _Record(&m, r);
        const uint32_t uiOffset = Le_Read32(p + 8);
        const uint32_t uiLength = Le_Read32(p + 12);
        if (Le_Read16(p) >= m.uiFiles || p[2] >= AUDIOCAPTIONS_SPEAKERS ||
            uint64_t(uiOffset) + uiLength > m.uiTextBytes)
        {
            DIAG("captions: record %u names file %u, speaker %u, text %u+%u outside the manifest",
                 r, Le_Read16(p), p[2], uiOffset, uiLength);
            return 0;
        }
        // Keys must strictly rise, since the lookup is a binary search.
        if (r > 0 && _Key(_Record(&m, r - 1)) >= _Key(p))
        {
            DIAG("captions: record %u is out of order or repeats the one before", r);
            return 0;
        }
    }
    *pOut = m;
    return 1;
}

int AudioCaptions_Find(const AudioCaptions_tManifest* pManifest, const char* pszClipFile,
                       uint32_t uiSector, AudioCaptions_tCaption* pOut)
{
    if (pManifest == nullptr || pszClipFile == nullptr)
    {
        return 0;
    }
    uint32_t uiFile = 0;
    while (uiFile < pManifest->uiFiles &&
           strcasecmp(reinterpret_cast<const char*>(_Name(pManifest, uiFile)), pszClipFile) != 0)
    {
        ++uiFile;
    }
    if (uiFile == pManifest->uiFiles)
    {
        return 0;
    }
    const uint64_t u64Want = uint64_t(uiFile) << 32 | uiSector;
    uint32_t uiLow = 0;
    uint32_t uiHigh = pManifest->uiRecords;
    // Finds the first record whose key is not below the wanted one: with keys 3, 7, 9 and 7 wanted
    // it ends at index 1.
    while (uiLow < uiHigh)
    {
        const uint32_t uiMid = uiLow + (uiHigh - uiLow) / 2;
        if (_Key(_Record(pManifest, uiMid)) < u64Want)
        {
            uiLow = uiMid + 1;
        }
        else
        {
            uiHigh = uiMid;
        }
    }
    if (uiLow == pManifest->uiRecords || _Key(_Record(pManifest, uiLow)) != u64Want)
    {
        return 0;
    }
    const uint8_t* p = _Record(pManifest, uiLow);
    const uint8_t* pText = _Record(pManifest, pManifest->uiRecords);
    pOut->eSpeaker = AudioCaptions_eSpeaker(p[2]);
    pOut->pText = reinterpret_cast<const char*>(pText + Le_Read32(p + 8));
    pOut->uiLength = Le_Read32(p + 12);
    return 1;
}
