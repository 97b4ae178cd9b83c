// A button's record, read again at each update of its score: where its condition actions start,
// the records of the state it shows (placed when the state changes) and whether it can take
// the focus.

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
    // A new state shows the records whose state flags hold every bit of it: the button's
    // objects are replaced (character, depth, matrix, colour transform). The hit flag is set
    // when any record hit-tests.
    // Records: [u8 state flags][u16 character][u16 depth][matrix][colour transform], 0 ends.
    const bool bNewLook = pScore->iButtonNewState != pScore->iButtonState;
    const int iState = pScore->iButtonNewState;
    pScore->iButtonState = pScore->iButtonNewState;
    pScore->iFlags &= uint16_t(~DMV_SCORE_HITTEST);
    if (uiLength > uint32_t(pFileEnd - pRecord) - 3)
        return;
    if (bNewLook)
        while (pScore->pObjHead != nullptr)
            DMV_DeleteObject(nullptr, pScore->pObjHead);
    const uint8_t* pEnd = uiOffset != 0 && 6 + uiOffset <= uiRecordEnd ? pRecord + 6 + uiOffset
                                                                       : pRecord + uiRecordEnd;
    CInputScript r;
    r.SetFileBounds(f->pBuffer, f->uiSize);
    r.SetFileBuffer(pRecord + 8);
    r.pTagEnd = pEnd;
    while (r.pBufferPos < pEnd)
    {
        const uint8_t flags = r.GetByte();
        if (flags == 0)
            break;
        if (flags & kButtStateFlag_Hit)
            pScore->iFlags |= DMV_SCORE_HITTEST;
        const int iCharacter = r.GetWord();
        const int iDepth = r.GetWord();
        Matrix3x3_tMatrix m;
        r.GetMatrix(&m);
        CXFORM2 cx;
        r.GetCxform(&cx, true);
        if (!bNewLook || iState == 0 || (flags & iState) != iState || r.pBufferPos > pEnd)
            continue;
        DMV_structObj* pObj = DMV_CreateObject(pScore, iDepth);
        if (pObj == nullptr)
            continue;
        DMV_AddChildToObject(pObj, iCharacter);
        pObj->placeObject.m_matMatrix = m;
        pObj->placeObject.m_cxColorTransform = cx;
        DMV_MakeObjectDirty(pObj);
    }
}
