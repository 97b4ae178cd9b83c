// Least form of the buttons' record reading: until pad navigation is built a button score shows
// nothing and never takes the focus; its record only tells where its condition actions start.

#include "src/movie/DMVRuntime.h"

void PSWF_ParseSpecial(DMV_structScore* pScore, const uint8_t* pRecord)
{
    const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pScore == nullptr || pRecord == nullptr || pMovie == nullptr ||
        pMovie->movieSource == nullptr)
        return;
    // [code][u16 length][u16 id][u8 flags][u16 offset from this field to the first condition].
    const DMV_tMovieFile* f = pMovie->movieSource;
    const uint8_t* pFileEnd = f->pBuffer + f->uiSize;
    pScore->pButtonActionRLE = nullptr;
    if (pRecord < f->pBuffer || pFileEnd - pRecord < 8)
        return;
    const uint32_t uiLength = uint32_t(pRecord[1] | pRecord[2] << 8);
    const uint32_t uiOffset = uint32_t(pRecord[6] | pRecord[7] << 8);
    const uint32_t uiRecordEnd = uint32_t(DMV_kTagHeaderBytes) + uiLength;
    if (uiOffset != 0 && uiLength <= uint32_t(pFileEnd - pRecord) - 3 && 6 + uiOffset < uiRecordEnd)
        pScore->pButtonActionRLE = pRecord + 6 + uiOffset;
}
