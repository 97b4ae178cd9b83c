// Player pictures: named textures of the portrait ring drawn as single rectangles over sprites.

#include "src/movie/PPix.h"

#include <cmath>
#include <cstdio>

#include "src/core/main/Main.h"
#include "src/core/resource/ClubStems.h"
#include "src/core/resource/Resource.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Mesh.h"

namespace
{

// Fades; a screen clears them so its pictures fade in again.
struct _tPPix
{
    // One fade for each image index, so two logos on a screen fade in separately.
    float afLargeTeamLogoAlpha[2];
    float fControllerAlpha;
};
_tPPix _pp = {};

// Corners run clockwise from the upper left, covering the whole texture.
const RwV2d rwv2UVs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
// Holds one rectangle while it is drawn; empty otherwise.
CMesh _theMesh = {};

constexpr float _kControllerSize[2] = {float(PPix_kControllerWidth), float(PPix_kControllerHeight)};

RwTexture* _Texture(const char* pName)
{
    // Null both without a resource manager and while the picture is not available; callers treat
    // the two alike.
    ClResource* pRes = Mn_GetResources();
    return pRes != nullptr ? pRes->getSlotPortrait(pName) : nullptr;
}

const CXFORM2* _ColorOf(const DMV_SpriteInfo* pSprite)
{
    // A null result makes PPix_DrawPicture use factor 1 and offset 0.
    return pSprite->m_pPlaceObject != nullptr ? &pSprite->m_pPlaceObject->m_cxColorTransform
                                              : nullptr;
}

// A named picture between the corners; false (nothing drawn) while it is not available, its
// read having been asked for.
bool _DrawNamedPicture(const char* pName, const DMV_SpriteInfo* pSprite,
                       const Vector2_structVector& ul, const Vector2_structVector& lr)
{
    RwTexture* pTexture = _Texture(pName);
    if (pTexture == nullptr)
        return false;
    PPix_DrawPicture(pTexture, _ColorOf(pSprite), &ul, &lr);
    return true;
}

// The sprite's screen bounds; UL floored to whole pixels when bFloor. False for a sprite
// without a shape or placement.
bool _Bounds(DMV_SpriteInfo* pSprite, bool bFloor, Vector2_structVector* pUL,
             Vector2_structVector* pLR)
{
    if (pSprite == nullptr || pSprite->void_op == nullptr || pSprite->void_op->pShape == nullptr ||
        pSprite->m_pPlaceObject == nullptr)
        return false;
    DMV_GetSpriteScreenBounds(pSprite, pUL, pLR);
    // Only UL moves: a box from 10.7 to 50 becomes 10 to 50, so it grows by less than a pixel.
    // floor also takes -0.5 to -1, where a cast would give 0.
    if (bFloor)
    {
        pUL->fX = std::floor(pUL->fX);
        pUL->fY = std::floor(pUL->fY);
    }
    return true;
}

// LR moved so that the useful w x h of a 128-texel picture fills UL..LR.
void _Useful(const Vector2_structVector& ul, Vector2_structVector* pLR, float w, float h)
{
    const float k = float(PPix_kPictureTexels);
    // The useful part starts at the texture's upper left, so UL stays and LR moves out. If 64 of
    // the 128 texels were useful, a box 50 pixels wide would be drawn 100 wide.
    pLR->fX = ul.fX + (pLR->fX - ul.fX) * (k / w);
    pLR->fY = ul.fY + (pLR->fY - ul.fY) * (k / h);
}

float _Grow(float f)
{
    // Stops at exactly 1, which the >= 1 tests in PPix_Controller depend on.
    return f + PPix_kFadeStep < 1.0f ? f + PPix_kFadeStep : 1.0f;
}

}  // namespace

void PPix_Init() {}

void PPix_ClearLargeTeamLogo()
{
    _pp.afLargeTeamLogoAlpha[0] = _pp.afLargeTeamLogoAlpha[1] = 0.0f;
}

void PPix_ClearControllers()
{
    _pp.fControllerAlpha = 0.0f;
}

float PPix_GetLargeTeamLogoAlpha(int iImageInx)
{
    return iImageInx >= 0 && iImageInx < 2 ? _pp.afLargeTeamLogoAlpha[iImageInx] : 0.0f;
}

float PPix_GetControllerAlpha()
{
    return _pp.fControllerAlpha;
}

void PPix_DrawPicture(RwTexture* pTexture, const CXFORM2* pColorTrans,
                      const Vector2_structVector* pULCorner, const Vector2_structVector* pLRCorner)
{
    if (pTexture == nullptr || pULCorner == nullptr || pLRCorner == nullptr)
        return;
    // The mesh and theEdgeList are shared. Any outline being collected in the edge list is lost
    // here, so this must not be called in the middle of building one.
    _theMesh.Init();
    theEdgeList.Init();
    theEdgeList.SetTexture(pTexture);
    // CEdgeList::Init keeps the UVs of whoever used the list last, so they are set for each
    // picture.
    theEdgeList.SetUV(nullptr, &rwv2UVs[0], &rwv2UVs[1], &rwv2UVs[2], &rwv2UVs[3]);
    // Position and size are rounded separately. From 10.6 to 20.2 the rectangle starts at 11 and
    // is 10 wide, ending at 21.
    theEdgeList.AddRect(int(pULCorner->fX + 0.5f), int(pULCorner->fY + 0.5f),
                        int(pLRCorner->fX - pULCorner->fX + 0.5f),
                        int(pLRCorner->fY - pULCorner->fY + 0.5f), &_theMesh);
    // The corners are screen pixels already, so no placement is applied.
    Matrix3x3_tMatrix identity;
    Matrix3x3_Build_Identity(&identity);
    RwRGBAReal scale = {1.0f, 1.0f, 1.0f, 1.0f}, add = {0.0f, 0.0f, 0.0f, 0.0f};
    if (pColorTrans != nullptr)
    {
        scale = {pColorTrans->multiplier[0], pColorTrans->multiplier[1], pColorTrans->multiplier[2],
                 pColorTrans->multiplier[3]};
        add = {pColorTrans->offset[0], pColorTrans->offset[1], pColorTrans->offset[2],
               pColorTrans->offset[3]};
    }
    _theMesh.Draw(&identity, scale, add);
    // Returns the vertices, index cells and texture slot. Without it each picture drawn would use
    // up pool room until the next EList_Init, as Init only forgets the string.
    _theMesh.DeInit();
}

void PPix_DrawPortrate(const Stats_tDBForm* pStats, DMV_SpriteInfo* pSpriteInfo, int, int)
{
    Vector2_structVector ul, lr;
    if (!_Bounds(pSpriteInfo, false, &ul, &lr))
        return;
    // A missing name and a picture not yet available both fall through to the default portrait, so
    // the sprite need not stay blank while a read is under way.
    const char* pName = ClResource::getPortraitName(pStats);
    if (pName != nullptr && _DrawNamedPicture(pName, pSpriteInfo, ul, lr))
        return;
    // The player's own picture is being read, or he has none.
    ClResource* pRes = Mn_GetResources();
    if (pRes != nullptr)
        PPix_DrawPicture(pRes->mpDefaultPortrait, _ColorOf(pSpriteInfo), &ul, &lr);
}

void PPix_DrawLargeTeamLogo(int iTeamInx, DMV_SpriteInfo* pSpriteInfo, int iImageInx)
{
    Vector2_structVector ul, lr;
    if (iTeamInx < 0 || iTeamInx >= PPix_kTeams || iImageInx < 0 || iImageInx > 1 ||
        !_Bounds(pSpriteInfo, true, &ul, &lr))
        return;
    // A reference, so the growth at the end is kept for the next call.
    float& fAlpha = _pp.afLargeTeamLogoAlpha[iImageInx];
    DMV_SetSpriteAlpha(pSpriteInfo, fAlpha);
    // Width on screen of one full 128-texel half. If the logo were 200 texels wide and its box 100
    // pixels, each half would take 64 pixels and the pair 128, running past the box on the right.
    const float fPiece = (lr.fX - ul.fX) * float(PPix_kPictureTexels) / float(PPix_kLargeLogoWidth);
    char acName[32];
    int nDrawn = 0;
    for (int i = 0; i < 2; ++i)
    {
        const Vector2_structVector a = {ul.fX + fPiece * float(i), ul.fY};
        const Vector2_structVector b = {a.fX + fPiece, lr.fY};
        // The club's stem with _L for the left half and _R for the right.
        std::snprintf(acName, sizeof acName, "%s%s", Resource_aClubStems[size_t(iTeamInx)],
                      i == 0 ? "_L" : "_R");
        nDrawn += _DrawNamedPicture(acName, pSpriteInfo, a, b) ? 1 : 0;
    }
    // The fade moves on only when both halves were drawn. Until then the alpha holds, and the
    // calls above keep asking for the missing half.
    if (nDrawn == 2)
        fAlpha = _Grow(fAlpha);
}

void PPix_DrawTeamShield(int iTeamInx, DMV_SpriteInfo* pSpriteInfo)
{
    Vector2_structVector ul, lr;
    if (iTeamInx < 0 || iTeamInx >= PPix_kTeams || !_Bounds(pSpriteInfo, true, &ul, &lr))
        return;
    // Has to follow _Bounds, as it stretches the box that call filled in.
    _Useful(ul, &lr, float(PPix_kShieldWidth), float(PPix_kShieldHeight));
    char acName[32];
    std::snprintf(acName, sizeof acName, "%s_S", Resource_aClubStems[size_t(iTeamInx)]);
    _DrawNamedPicture(acName, pSpriteInfo, ul, lr);
}

void PPix_DrawSaveGameImage(int iImageInx, DMV_SpriteInfo* pSpriteInfo)
{
    Vector2_structVector ul, lr;
    if (iImageInx < 0 || iImageInx >= PPix_kSaveImages || !_Bounds(pSpriteInfo, true, &ul, &lr))
        return;
    // The same factor serves both axes because the useful area is square.
    _Useful(ul, &lr, float(PPix_kSaveImageSize), float(PPix_kSaveImageSize));
    _DrawNamedPicture(PPix_aSaveGameImages[size_t(iImageInx)], pSpriteInfo, ul, lr);
}

int PPix_Controller(DMV_SpriteInfo* pSpriteInfo)
{
    Vector2_structVector ul, lr;
    // With no place to draw, the answer still tells whether the fade is complete, and the fade
    // itself does not move.
    if (!_Bounds(pSpriteInfo, true, &ul, &lr))
        return _pp.fControllerAlpha >= 1.0f ? 1 : 0;
    DMV_SetSpriteAlpha(pSpriteInfo, _pp.fControllerAlpha);
    // Size on screen of one full tile, scaled so that the controller's useful area, not the whole
    // tile grid, fills the sprite.
    const float w = (lr.fX - ul.fX) * float(PPix_kPictureTexels) / _kControllerSize[0];
    const float h = (lr.fY - ul.fY) * float(PPix_kPictureTexels) / _kControllerSize[1];
    int nDrawn = 0;
    for (int i = 0; i < PPix_kControllerTiles; ++i)
    {
        // Tiles run row by row, three to a row: tile 4 goes to column 1, row 1.
        const Vector2_structVector a = {ul.fX + w * float(i % 3), ul.fY + h * float(i / 3)};
        const Vector2_structVector b = {a.fX + w, a.fY + h};
        nDrawn += _DrawNamedPicture(PPix_aControllerImageNames[size_t(i)], pSpriteInfo, a, b);
    }
    // One missing tile holds the fade where it is, so the picture does not brighten with gaps in
    // it.
    if (nDrawn == PPix_kControllerTiles)
        _pp.fControllerAlpha = _Grow(_pp.fControllerAlpha);
    return _pp.fControllerAlpha >= 1.0f ? 1 : 0;
}

int PPix_LoadController()
{
    int nThere = 0;
    // The loop does not stop at the first missing tile, so a single call asks for all of them.
    for (const char* pName : PPix_aControllerImageNames)
        nThere += _Texture(pName) != nullptr ? 1 : 0;
    if (nThere != PPix_kControllerTiles)
        return 0;
    // With every tile there the fade is skipped: the next PPix_Controller call draws at full alpha
    // and answers 1. While any is missing the alpha is left alone, so the caller can simply try
    // again.
    _pp.fControllerAlpha = 1.0f;
    return 1;
}
