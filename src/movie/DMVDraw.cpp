// The drawing walk: every timeline's objects in depth order, each with its placement combined
// with its parents'; film loops and sprite pictures are offered to their handlers first.

#include "src/movie/DMVRuntime.h"

namespace
{

// A handler that keeps asking to draw again is cut off after this many drawings in a frame.
constexpr int _kMaxOffers = 256;

// The object's placement under its parent's: the object's transform first, then the parent's;
// colour offsets add and multipliers multiply.
void _Combine(CFlashPlaceObject* pOut, const CFlashPlaceObject& obj,
              const CFlashPlaceObject& parent)
{
    pOut->iNameSymb = obj.iNameSymb;
    Matrix3x3_MultByMatrix3x3(&pOut->m_matMatrix, &parent.m_matMatrix, &obj.m_matMatrix);
    for (int i = 0; i < 4; ++i)
    {
        pOut->m_cxColorTransform.offset[i] =
            parent.m_cxColorTransform.offset[i] + obj.m_cxColorTransform.offset[i];
        pOut->m_cxColorTransform.multiplier[i] =
            parent.m_cxColorTransform.multiplier[i] * obj.m_cxColorTransform.multiplier[i];
    }
}

void _DrawScore(DMV_structScore* pScore, const CFlashPlaceObject& parent, bool bHandlers);

// A film loop: the handler answers the record to draw with (null skips the loop) and asks for
// more drawings while its imageCntr is non-zero.
void _DrawFilmLoop(DMV_structObj* pObj, DMV_structScore* pChild, CFlashPlaceObject* pPlaced)
{
    DMV_FilmLoopInfo info = {0, int16_t(pChild->nextFrame), DMV_kFilmLoopDrawSignature, pObj,
                             pPlaced};
    void* slot[1] = {&info};
    auto* pAnswer = static_cast<DMV_FilmLoopInfo*>(
        _ProcessCallbackMessage(nullptr, dmvsym_filmLoopInfoRequest, pObj->placeObject.iNameSymb, 0,
                                reinterpret_cast<int*>(slot)));
    const bool bInside = !(pChild->iFlags & DMV_SCORE_FASTDRAW);
    for (int n = 0; pAnswer != nullptr && n < _kMaxOffers; ++n)
    {
        DMV_CatchUpScore(pChild);
        const CFlashPlaceObject* pUse =
            pAnswer->m_pPlaceObject != nullptr ? pAnswer->m_pPlaceObject : pPlaced;
        _DrawScore(pChild, *pUse, bInside);
        if (pAnswer->imageCntr == 0)
            break;
        slot[0] = pAnswer;
        pAnswer = static_cast<DMV_FilmLoopInfo*>(
            _ProcessCallbackMessage(nullptr, dmvsym_filmLoopInfoRequest,
                                    pObj->placeObject.iNameSymb, 0, reinterpret_cast<int*>(slot)));
    }
}

// A shape of a sprite-picture timeline: the handler answers the picture to draw, asked again
// while its imageCntr is non-zero.
void _DrawSpritePicture(DMV_structObj* pObj, dmvSymbolType name, CFlashPlaceObject* pPlaced)
{
    DMV_SpriteInfo info = {0, 0, pObj->iBaseCharacter, 0, DMV_kSpriteSignature, pObj, pPlaced};
    void* slot[1] = {&info};
    auto* pAnswer = static_cast<DMV_SpriteInfo*>(_ProcessCallbackMessage(
        nullptr, dmvsym_spriteInfoRequest, name, 0, reinterpret_cast<int*>(slot)));
    for (int n = 0; pAnswer != nullptr && pAnswer->imageInx >= 0 && n < _kMaxOffers; ++n)
    {
        DMV_DrawSprite(pAnswer);
        if (pAnswer->imageCntr == 0)
            break;
        slot[0] = pAnswer;
        pAnswer = static_cast<DMV_SpriteInfo*>(_ProcessCallbackMessage(
            nullptr, dmvsym_spriteInfoRequest, name, 0, reinterpret_cast<int*>(slot)));
    }
}

void _DrawScore(DMV_structScore* pScore, const CFlashPlaceObject& parent, bool bHandlers)
{
    for (DMV_structObj* pObj = pScore->pObjHead; pObj != nullptr; pObj = pObj->pNext)
    {
        CFlashPlaceObject placed;
        _Combine(&placed, pObj->placeObject, parent);
        if (DMV_structScore* pChild = pObj->pChildScore)
        {
            if (pChild->iFlags & (DMV_SCORE_HIDDEN | DMV_SCORE_SLEEPING))
                continue;
            if ((pChild->iFlags & DMV_SCORE_FILMLOOP) && bHandlers)
                _DrawFilmLoop(pObj, pChild, &placed);
            else
                _DrawScore(pChild, placed, bHandlers);
        }
        else if (pObj->pShape != nullptr)
        {
            const DMV_structObj* pOwner = pScore->pParentObj;
            if ((pScore->iFlags & DMV_SCORE_SPRITEPIC) && bHandlers && pOwner != nullptr &&
                pOwner->placeObject.iNameSymb != dmvsym_Null)
                _DrawSpritePicture(pObj, pOwner->placeObject.iNameSymb, &placed);
            else
                pObj->pShape->Draw(&placed, bHandlers ? 0 : 1);
        }
    }
}

}  // namespace

void DMV_Draw(DMV_structScore* pScore)
{
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    if (pScore == nullptr)
        pScore = pMovie->pScoreHead;
    CMesh::BeginDraw();
    const CFlashPlaceObject* pIdentity = DMV_IdentityPlaceObject();
    const RwRGBAReal one = {1.0f, 1.0f, 1.0f, 1.0f};
    const RwRGBAReal zero = {0.0f, 0.0f, 0.0f, 0.0f};
    pMovie->backgroundMesh.Draw(&pIdentity->m_matMatrix, one, zero);
    if (pScore != nullptr && !(pScore->iFlags & (DMV_SCORE_HIDDEN | DMV_SCORE_SLEEPING)))
        _DrawScore(pScore, *pIdentity, true);
    CMesh::EndDraw();
}
