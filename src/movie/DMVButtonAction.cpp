// A button's condition actions: each [u16 size][u16 condition word][action records], the next
// one size bytes on (0: the last). Those whose word matches the button's action run as scripts.

#include "src/movie/ActionScript.h"
#include "src/movie/DMVRuntime.h"

namespace
{

constexpr uint16_t _kConditionRelease = 8;
constexpr uint16_t _kConditionPress = 4;

}  // namespace

int PSWF_DoButtonAction(DMV_structScore* pButton)
{
    const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pButton == nullptr || pMovie == nullptr || pMovie->movieSource == nullptr ||
        pButton->pParentObj == nullptr)
        return 0;
    const uint16_t action = pButton->iButtonAction;
    pButton->iButtonAction = 0;
    const DMV_tMovieFile* f = pMovie->movieSource;
    const uint8_t* pFile = f->pBuffer;
    const uint8_t* pFileEnd = pFile + f->uiSize;
    // The conditions end with the button's record.
    const uint8_t* pRecord = pButton->pParentObj->pRLE;
    if (pRecord == nullptr || pRecord < pFile || pFileEnd - pRecord < DMV_kTagHeaderBytes)
        return 0;
    const size_t uiRecord = DMV_kTagHeaderBytes + size_t(pRecord[1] | pRecord[2] << 8);
    const uint8_t* pEnd = uiRecord <= size_t(pFileEnd - pRecord) ? pRecord + uiRecord : pFileEnd;
    int bRan = 0;
    const uint8_t* p = pButton->pButtonActionRLE;
    // A condition is at least its two words; each step moves forward, so the walk ends.
    while (p != nullptr && p >= pRecord && pEnd - p >= 4)
    {
        const uint16_t size = uint16_t(p[0] | p[1] << 8);
        uint16_t cond = uint16_t(p[2] | p[3] << 8);
        // Actions authored for the release run on the press.
        if (cond == _kConditionRelease)
            cond = _kConditionPress;
        const uint8_t* pNext = size != 0 && size <= size_t(pEnd - p) ? p + size : nullptr;
        if (cond == action && action != 0)
        {
            CInputScript r;
            r.SetFileBounds(pFile, f->uiSize);
            r.SetFileBuffer(p + 4);
            r.pTagEnd = pNext != nullptr ? pNext : pEnd;
            CActionScript* pScript = ActionScript_GetInstance();
            pScript->ParseActionScript(&r, pButton);
            pScript->pActionStack->Pop();
            bRan = 1;
            if (DMV_CurrentMoviePtr != pMovie)
                return bRan;
        }
        if (size < 4)
            break;
        p = pNext;
    }
    return bRan;
}
