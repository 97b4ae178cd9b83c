// Parsing a timeline's frame: the records up to the next ShowFrame or End, each handled by its
// code and left by its length, so a record the runtime does not know is skipped whole.

#include "src/movie/ActionScript.h"
#include "src/movie/DMVRuntime.h"

namespace
{

// PlaceObject2 flags.
enum : uint8_t
{
    _kPlaceMove = 0x01,
    _kPlaceCharacter = 0x02,
    _kPlaceMatrix = 0x04,
    _kPlaceCxform = 0x08,
    _kPlaceRatio = 0x10,
    _kPlaceName = 0x20,
};

void _PlaceObject(DMV_structScore* pScore, CInputScript* r)
{
    const uint8_t flags = r->GetByte();
    const int iDepth = r->GetWord();
    DMV_structObj* pObj = nullptr;
    if (flags & _kPlaceMove)
    {
        pObj = DMV_GetChannelObject(pScore, iDepth);
        if (pObj == nullptr)
        {
            DMV_ReportRefusal(DMV_REFUSE_EMPTYDEPTH, "a move at an empty depth", iDepth);
            return;
        }
    }
    else if ((pObj = DMV_CreateObject(pScore, iDepth)) == nullptr)
        return;
    if (flags & _kPlaceCharacter)
        DMV_AddChildToObject(pObj, r->GetWord());
    bool bDirty = false;
    if (flags & _kPlaceMatrix)
    {
        r->GetMatrix(&pObj->placeObject.m_matMatrix);
        bDirty = true;
    }
    if (flags & _kPlaceCxform)
    {
        r->GetCxform(&pObj->placeObject.m_cxColorTransform, true);
        bDirty = true;
    }
    if (flags & _kPlaceRatio)
        r->GetWord();
    if (flags & _kPlaceName)
        pObj->placeObject.iNameSymb = dmvSymbolType(DMV_StringToSymbol(r->GetString()));
    if (bDirty)
        DMV_MakeObjectDirty(pObj);
}

}  // namespace

const uint8_t* PSWF_ParseAScoreFrame(DMV_structScore* pScore, const uint8_t* pInputBuffer,
                                     int bFastForward)
{
    CInputScript* r = InputScript_GetInstance();
    r->SetFileBuffer(pInputBuffer);
    r->InitBits();
    for (;;)
    {
        const int iCode = r->GetTag();
        const uint8_t* pEnd = r->pTagEnd;
        switch (iCode)
        {
        case DMV_TAG_End: return nullptr;
        case DMV_TAG_ShowFrame: r->SetFileBuffer(pEnd); return r->pBufferPos;
        case 3: r->GetWord(); break;
        case DMV_TAG_SetBackgroundColor:
        {
            const uint32_t c = r->GetColor(false);
            const RwRGBA rgba = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 255};
            DMV_SetBackgroundColor(nullptr, &rgba);
            break;
        }
        case DMV_TAG_DoAction:
        {
            // Skipped frames never run their scripts.
            if (bFastForward)
                break;
            const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
            CActionScript* pScript = ActionScript_GetInstance();
            pScript->ParseActionScript(r, pScore);
            pScript->pActionStack->Pop();
            // A handler the script reached may have closed the movie or torn this timeline
            // down; nothing of this frame is left to read.
            if (DMV_CurrentMoviePtr != pMovie || pScore->iIndex < 0)
                return nullptr;
            break;
        }
        case DMV_TAG_PlaceObject2: _PlaceObject(pScore, r); break;
        case DMV_TAG_RemoveObject2:
        {
            const int iDepth = r->GetWord();
            if (DMV_structObj* pObj = DMV_GetChannelObject(pScore, iDepth))
                DMV_DeleteObject(nullptr, pObj);
            else
                DMV_ReportRefusal(DMV_REFUSE_EMPTYDEPTH, "a removal at an empty depth", iDepth);
            break;
        }
        case DMV_TAG_DefineSprite:
            r->GetWord();
            pScore->scoreLength = r->GetWord();
            if (pScore->scoreLength == 1)
                pScore->iFlags &= uint16_t(~DMV_SCORE_PLAYING);
            break;
        default: break;  // StartSound, Protect and the rest: nothing to do
        }
        r->SetFileBuffer(pEnd);
    }
}
