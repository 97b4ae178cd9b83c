// The glue functions that are not navigation: the movie's start marker and the clips a script
// hands to the screen handlers (frame by answer, film loops, pictures). Navigation glue is with
// the menu history.

#include "src/movie/ActionScript.h"
#include "src/movie/DMVRuntime.h"

namespace
{

// The timeline shown by the object a movieClipObject argument names, or null (a null or
// non-object argument, an object without a timeline).
DMV_structScore* _ClipOf(const CVariableTable* pArgs, DMV_structObj** ppObj = nullptr)
{
    DMV_structObj* pObj =
        pArgs != nullptr ? pArgs->Get(dmvsym_movieClipObject).AsObject() : nullptr;
    if (ppObj != nullptr)
        *ppObj = pObj;
    return pObj != nullptr ? pObj->pChildScore : nullptr;
}

// The clip shows frame iAnswer + 1 (clamped to its length) and stops; a negative answer hides
// it. Either way the change shows in this update.
void _ShowAnsweredFrame(DMV_structScore* pClip, int iAnswer)
{
    if (iAnswer < 0)
        pClip->iFlags |= DMV_SCORE_HIDDEN;
    else
    {
        pClip->iFlags &= uint16_t(~DMV_SCORE_HIDDEN);
        DMV_GoToFrame(pClip, iAnswer > (1 << 20) ? (1 << 20) : iAnswer, 1, 0);
    }
    pClip->iFlags |= DMV_SCORE_JUMPPENDING;
}

}  // namespace

dmvSymbolType ActionScript_MarkerArgument(const CVariableTable* pArgs, dmvSymbolType name)
{
    const dmvSymbolType marker = pArgs != nullptr ? pArgs->Get(name).AsSymbol() : dmvsym_Null;
    return marker != dmvsym_Null ? marker : dmvsym_NoWhere;
}

void AGlue_StartMovie(DMV_structMovie* pMovie, DMV_structScore*, const CVariableTable*)
{
    if (pMovie == nullptr || pMovie->pScoreHead == nullptr)
        return;
    const dmvSymbolType marker = DMV_FetchMarker(pMovie, dmvsym_startupMarker);
    if (marker == dmvsym_NoWhere || DMV_CurrentMoviePtr != pMovie)
        return;
    pMovie->newSubSectionLabelID = marker;
    ActionScript_GetInstance()->GoToExpression(CActionData::FromSymbol(marker), pMovie->pScoreHead,
                                               0, 1);
}

void AGlue_HitHelpKey(DMV_structMovie*, DMV_structScore*, const CVariableTable*) {}

void AGlue_SetFrameNumberForObject(DMV_structMovie* pMovie, DMV_structScore*,
                                   const CVariableTable* pArgs)
{
    DMV_structObj* pObj = nullptr;
    DMV_structScore* pClip = _ClipOf(pArgs, &pObj);
    if (pClip == nullptr || pMovie == nullptr)
        return;
    const int iAnswer = DMV_FetchInt(pMovie, pObj->placeObject.iNameSymb, pClip->currentFrame - 1);
    // The handler may have closed the movie or deleted the clip.
    if (DMV_CurrentMoviePtr == pMovie && pObj->pChildScore == pClip)
        _ShowAnsweredFrame(pClip, iAnswer);
}

void AGlue_HideMovieClip(DMV_structMovie*, DMV_structScore*, const CVariableTable* pArgs)
{
    _ClipOf(pArgs);
}

void AGlue_EnableMovieClipRTC(DMV_structMovie*, DMV_structScore*, const CVariableTable* pArgs)
{
    if (DMV_structScore* pClip = _ClipOf(pArgs))
        pClip->iFlags = uint16_t((pClip->iFlags | DMV_SCORE_FILMLOOP) & ~DMV_SCORE_PLAYING);
}

void AGlue_EnableShapeRTC(DMV_structMovie*, DMV_structScore*, const CVariableTable* pArgs)
{
    if (DMV_structScore* pClip = _ClipOf(pArgs))
        pClip->iFlags = uint16_t((pClip->iFlags | DMV_SCORE_SPRITEPIC) & ~DMV_SCORE_PLAYING);
}

void AGlue_SetFrameBasedOnTargetPlatform(DMV_structMovie* pMovie, DMV_structScore*,
                                         const CVariableTable* pArgs)
{
    DMV_structObj* pObj = nullptr;
    DMV_structScore* pClip = _ClipOf(pArgs, &pObj);
    if (pClip == nullptr || pMovie == nullptr)
        return;
    const int iAnswer =
        DMV_FetchIntField(pMovie, dmvsym_platformIDRequest, pObj->placeObject.iNameSymb, 0);
    if (DMV_CurrentMoviePtr == pMovie && pObj->pChildScore == pClip)
        _ShowAnsweredFrame(pClip, iAnswer);
}
