// Film-loop and picture accessors: how screen handlers adjust the record of a request (the
// loop's timeline, the placement of this drawing) without knowing the runtime's records.

#include <cstring>

#include "src/movie/DMVRuntime.h"

namespace
{

// The timeline hangs on the object the record points to. A null at either step gives null, which
// turns the setters below into no-ops.
DMV_structScore* _Loop(DMV_FilmLoopInfo* p)
{
    return p != nullptr && p->void_op != nullptr ? p->void_op->pChildScore : nullptr;
}

// Changes the timeline itself, not the record, so the flag outlasts the request. The casts bring
// the promoted int back to 16 bits, leaving the other flags as they were.
void _SetFlag(DMV_FilmLoopInfo* p, uint16_t flag, int bOn)
{
    if (DMV_structScore* s = _Loop(p))
        s->iFlags = bOn ? uint16_t(s->iFlags | flag) : uint16_t(s->iFlags & ~flag);
}

// Maps 0..255 onto 0..1, so 51 gives 0.2; values outside are not clamped. The old multipliers are
// overwritten, including what the draw walk combined from the parents, while the colour offsets
// stay.
void _SetMultiplier(CFlashPlaceObject* pPlace, int r, int g, int b, int a)
{
    if (pPlace == nullptr)
        return;
    float* m = pPlace->m_cxColorTransform.multiplier;
    m[0] = float(r) / 255.0f;
    m[1] = float(g) / 255.0f;
    m[2] = float(b) / 255.0f;
    m[3] = float(a) / 255.0f;
}

// For a record made by the draw walk this is the combined placement of that one drawing, so
// changes to it don't reach the object's own placeObject.
CFlashPlaceObject* _Place(DMV_SpriteInfo* p)
{
    return p != nullptr ? p->m_pPlaceObject : nullptr;
}

const CFlashShape* _Shape(DMV_SpriteInfo* p)
{
    return p != nullptr && p->void_op != nullptr ? p->void_op->pShape : nullptr;
}

}  // namespace

// Answers the first slot, in slot order, that holds a named object with both a parent and a child
// timeline. On failure pFLoop keeps its old contents, so callers must go by the return value.
DMV_FilmLoopInfo* DMV_FindFilmLoopByName(DMV_FilmLoopInfo* pFLoop, dmvSymbolType iFilmLoopName)
{
    if (pFLoop == nullptr || iFilmLoopName == dmvsym_Null)
        return nullptr;
    for (int i = 0; i < DMV_kObjectCount; ++i)
    {
        DMV_structObj* o = DMV_ObjectSlot(i);
        if (o->pParentScore == nullptr || o->pChildScore == nullptr ||
            o->placeObject.iNameSymb != iFilmLoopName)
            continue;
        *pFLoop = DMV_FilmLoopInfo{};
        // Marks a record made by a search, as opposed to the draw walk's
        // DMV_kFilmLoopDrawSignature. No placement is attached here, unlike in a draw request.
        pFLoop->iSignature = DMV_kFilmLoopFoundSignature;
        pFLoop->iFrame = int16_t(o->pChildScore->nextFrame);
        pFLoop->void_op = o;
        return pFLoop;
    }
    return nullptr;
}

int DMV_FilmLoopIsPlaying(DMV_FilmLoopInfo* pFLoop)
{
    const DMV_structScore* s = _Loop(pFLoop);
    return s != nullptr && (s->iFlags & DMV_SCORE_PLAYING) ? 1 : 0;
}

void DMV_SetFilmLoopPlayMode(DMV_FilmLoopInfo* pFLoop, int bOn)
{
    _SetFlag(pFLoop, DMV_SCORE_PLAYING, bOn);
}

// The draw walk tests this flag before it offers the loop to its handler, so a hidden loop gets no
// draw request in which it could be shown again. Everything nested in it is skipped too.
void DMV_SetFilmLoopHidden(DMV_FilmLoopInfo* pFLoop, int bOn)
{
    _SetFlag(pFLoop, DMV_SCORE_HIDDEN, bOn);
}

// The draw walk skips a sleeping loop just as it does a hidden one.
void DMV_SetFilmLoopSleep(DMV_FilmLoopInfo* pFLoop, int bOn)
{
    _SetFlag(pFLoop, DMV_SCORE_SLEEPING, bOn);
}

int DMV_FilmLoopIsSleeping(DMV_FilmLoopInfo* pFLoop)
{
    const DMV_structScore* s = _Loop(pFLoop);
    return s != nullptr && (s->iFlags & DMV_SCORE_SLEEPING) ? 1 : 0;
}

// With the flag set, nested film loops and sprite pictures are drawn without asking their
// handlers. The draw walk reads it after the first answer and keeps that value for the repeats, so
// a handler can set it in time for the current drawing only on the first request.
void DMV_SetFilmLoopFastDraw(DMV_FilmLoopInfo* pFLoop, int bOn)
{
    _SetFlag(pFLoop, DMV_SCORE_FASTDRAW, bOn);
}

// -1 tells a record without a timeline from an index.
int DMV_GetFilmLoopIndex(DMV_FilmLoopInfo* pFLoop)
{
    const DMV_structScore* s = _Loop(pFLoop);
    return s != nullptr ? s->iIndex : -1;
}

void DMV_SetFilmLoopFrame(DMV_FilmLoopInfo* pFLoop, int iFrame)
{
    DMV_structScore* s = _Loop(pFLoop);
    if (s == nullptr)
        return;
    // Taken before the call, because a jump is recognised by nextFrame having changed.
    const int iBefore = s->nextFrame;
    // Passes the current play flag along, as the bit itself rather than 0 or 1.
    DMV_GoToFrame(s, iFrame, 0, s->iFlags & DMV_SCORE_PLAYING);
    // A request that leaves nextFrame where it was sets no pending jump.
    if (s->nextFrame != iBefore)
        s->iFlags |= DMV_SCORE_JUMPPENDING;
}

// Row 2 of the matrix holds the translation. pOut is untouched when anything is missing, so
// callers should preset it.
void DMV_GetFilmLoopPosition(DMV_FilmLoopInfo* pFLoop, Vector2_structVector* pOut)
{
    if (pFLoop == nullptr || pFLoop->m_pPlaceObject == nullptr || pOut == nullptr)
        return;
    pOut->fX = pFLoop->m_pPlaceObject->m_matMatrix.aaf[2][0];
    pOut->fY = pFLoop->m_pPlaceObject->m_matMatrix.aaf[2][1];
}

// In a draw request the matrix already includes the parents, so the position is in the coordinates
// of the whole drawing, not relative to the parent timeline.
void DMV_SetFilmLoopPosition(DMV_FilmLoopInfo* pFLoop, const Vector2_structVector* pIn)
{
    if (pFLoop == nullptr || pFLoop->m_pPlaceObject == nullptr || pIn == nullptr)
        return;
    pFLoop->m_pPlaceObject->m_matMatrix.aaf[2][0] = pIn->fX;
    pFLoop->m_pPlaceObject->m_matMatrix.aaf[2][1] = pIn->fY;
}

void DMV_SetFilmLoopColor(DMV_FilmLoopInfo* pFLoop, int iRed, int iGreen, int iBlue, int iAlpha)
{
    if (pFLoop != nullptr)
        _SetMultiplier(pFLoop->m_pPlaceObject, iRed, iGreen, iBlue, iAlpha);
}

void DMV_SetFilmLoopAlpha(DMV_FilmLoopInfo* pFLoop, float f)
{
    if (pFLoop != nullptr && pFLoop->m_pPlaceObject != nullptr)
        pFLoop->m_pPlaceObject->m_cxColorTransform.multiplier[3] *= f;
}

void DMV_GetSpriteSize(DMV_SpriteInfo* pSprite, Vector2_structVector* pOut)
{
    const CFlashShape* pShape = _Shape(pSprite);
    const CFlashPlaceObject* pPlace = _Place(pSprite);
    if (pShape == nullptr || pPlace == nullptr || pOut == nullptr)
        return;
    // Uses only the matrix's diagonal: a shape from -10 to 30 with a scale of 1.5 is 60 wide. A
    // negative scale gives a negative size.
    pOut->fX =
        (pShape->m_LRCornerVector.fX - pShape->m_ULCornerVector.fX) * pPlace->m_matMatrix.aaf[0][0];
    pOut->fY =
        (pShape->m_LRCornerVector.fY - pShape->m_ULCornerVector.fY) * pPlace->m_matMatrix.aaf[1][1];
}

void DMV_GetSpriteRawCenter(DMV_SpriteInfo* pSprite, Vector2_structVector* pOut)
{
    const CFlashShape* pShape = _Shape(pSprite);
    const CFlashPlaceObject* pPlace = _Place(pSprite);
    if (pShape == nullptr || pPlace == nullptr || pOut == nullptr)
        return;
    // Scaled midpoint of the corners, without the translation: corners at -10 and 30 with a scale
    // of 2 give 20, wherever the sprite is placed.
    pOut->fX = (pShape->m_LRCornerVector.fX + pShape->m_ULCornerVector.fX) * 0.5f *
               pPlace->m_matMatrix.aaf[0][0];
    pOut->fY = (pShape->m_LRCornerVector.fY + pShape->m_ULCornerVector.fY) * 0.5f *
               pPlace->m_matMatrix.aaf[1][1];
}

void DMV_GetSpriteScreenBounds(DMV_SpriteInfo* pSprite, Vector2_structVector* pTopLeft,
                               Vector2_structVector* pBottomRight)
{
    const CFlashShape* pShape = _Shape(pSprite);
    const CFlashPlaceObject* pPlace = _Place(pSprite);
    if (pShape == nullptr || pPlace == nullptr || pTopLeft == nullptr || pBottomRight == nullptr)
        return;
    // Unlike the size and centre above, the corners go through the whole matrix, translation
    // included.
    Matrix3x3_ProjectVertex(pTopLeft, &pPlace->m_matMatrix, &pShape->m_ULCornerVector);
    Matrix3x3_ProjectVertex(pBottomRight, &pPlace->m_matMatrix, &pShape->m_LRCornerVector);
}

void DMV_GetSpriteMatrix(DMV_SpriteInfo* pSprite, Matrix3x3_tMatrix* pOut)
{
    if (const CFlashPlaceObject* pPlace = _Place(pSprite); pPlace != nullptr && pOut != nullptr)
        Matrix3x3_Assign(pOut, &pPlace->m_matMatrix);
}

// Adding one half before the cut to int rounds positions from 0 up to the nearest whole number:
// 12.6 gives 13. Both outputs are needed; with either null nothing is written.
void DMV_GetSpritePosition2(DMV_SpriteInfo* pSprite, int* pX, int* pY)
{
    const CFlashPlaceObject* pPlace = _Place(pSprite);
    if (pPlace == nullptr || pX == nullptr || pY == nullptr)
        return;
    *pX = int(pPlace->m_matMatrix.aaf[2][0] + 0.5f);
    *pY = int(pPlace->m_matMatrix.aaf[2][1] + 0.5f);
}

void DMV_ChangeSpritePosition(DMV_SpriteInfo* pSprite, float dx, float dy)
{
    if (CFlashPlaceObject* pPlace = _Place(pSprite))
        Matrix3x3_TransXY(&pPlace->m_matMatrix, dx, dy);
}

// Replaces the translation entry alone; scale, rotation and the other coordinate stay.
void DMV_SetSpriteX(DMV_SpriteInfo* pSprite, float x)
{
    if (CFlashPlaceObject* pPlace = _Place(pSprite))
        pPlace->m_matMatrix.aaf[2][0] = x;
}

void DMV_SetSpriteY(DMV_SpriteInfo* pSprite, float y)
{
    if (CFlashPlaceObject* pPlace = _Place(pSprite))
        pPlace->m_matMatrix.aaf[2][1] = y;
}

void DMV_ScaleSprite(DMV_SpriteInfo* pSprite, float sx, float sy)
{
    if (CFlashPlaceObject* pPlace = _Place(pSprite))
        Matrix3x3_ScaleXY(&pPlace->m_matMatrix, sx, sy);
}

void DMV_RotateSprite(DMV_SpriteInfo* pSprite, float fDegrees)
{
    CFlashPlaceObject* pPlace = _Place(pSprite);
    if (pPlace == nullptr)
        return;
    Matrix3x3_tMatrix rot;
    // The factor is pi / 180, so 90 degrees become about 1.5708 radians.
    Matrix3x3_Build_Rot(&rot, fDegrees * 0.017453292f);
    // The product is written over the placement's own matrix, so the multiplication reads from a
    // copy instead of entries it may already have replaced.
    Matrix3x3_tMatrix placed = pPlace->m_matMatrix;
    // The rotation first, then the placement.
    Matrix3x3_MultByMatrix3x3(&pPlace->m_matMatrix, &placed, &rot);
}

void DMV_SetSpriteColor(DMV_SpriteInfo* pSprite, int iRed, int iGreen, int iBlue, int iAlpha)
{
    _SetMultiplier(_Place(pSprite), iRed, iGreen, iBlue, iAlpha);
}

// Replaces the combined alpha, so a fade inherited from a parent timeline no longer shows unless
// the caller works it into f.
void DMV_SetSpriteAlpha(DMV_SpriteInfo* pSprite, float f)
{
    if (CFlashPlaceObject* pPlace = _Place(pSprite))
        pPlace->m_cxColorTransform.multiplier[3] = f;
}
