// The HUD's small bitmaps over the in-game movie: the hot zone's numbered pitch dots, the base
// runners on the score bug's diamond and the fielders on the alignment panel, each group cut
// from the movie's blit texture and drawn through its anchor sprite; and the tracking arrow
// that points at a selected fielder the camera has lost.

#include <algorithm>
#include <cmath>

#include "platform/kernel/Diag.h"
#include "src/anim/Char.h"
#include "src/core/math/Matrix.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/fielding/Fielder.h"
#include "src/movie/DMV.h"
#include "src/render/GameCam.h"
#include "src/render/RenderGame.h"
#include "src/shell/HudState.h"
#include "src/shell/ShellMovie.h"

// A 64 x 64 texture: the 3 x 3 grid of 17-pixel pitch dots from its corner, the 17 x 13 dot of
// the later pitches under them and the 8-pixel dot beside the grid.
const _tBitMapDef _aBitMapDef[HUD_BITMAPS] = {
    {{0.0f, 0.0f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.265625f, 0.0f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.53125f, 0.0f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.0f, 0.265625f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.265625f, 0.265625f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.53125f, 0.265625f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.0f, 0.53125f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.265625f, 0.53125f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.53125f, 0.53125f}, {0.265625f, 0.265625f}, {17, 17}},
    {{0.0f, 0.796875f}, {0.265625f, 0.203125f}, {17, 13}},
    {{0.796875f, 0.0f}, {0.125f, 0.125f}, {8, 8}},
};

namespace
{

// The hot zone's margin around the strike zone (zone units), the height above which pitches are
// drawn closer in, and its pixels per unit.
constexpr Vector2_structVector _fStrikeMargin = {1.3f, 1.3f};
constexpr float _fStrikeZoneViewHeight = 1.4f;
constexpr float _fStrikeZoneHeightDrag = 0.07f;
constexpr Vector2_structVector _fHotZoneSize = {30.0f, 43.5f};
// The racer's and the alignment's field scales (pixels per foot) and the racer's offset.
constexpr Vector2_structVector _bigDotRaceScale = {0.56f, 0.56f};
constexpr Vector2_structVector _dotRacerAlignment = {1.0f, 2.0f};
constexpr Vector2_structVector _fieldAlignmentScale = {0.27f, 0.27f};
constexpr RwRGBA _hotZoneStrikeClr = {200, 0, 0, 255};
constexpr RwRGBA _hotZoneBallClr = {0, 200, 0, 255};
constexpr RwRGBA _vertColor = {255, 255, 255, 255};
constexpr float _kQuarterTurn = 0.78539816f;  // the field turned so second base is up

// The tracking arrow: its circle about the screen's centre and the box it stays in.
constexpr float _fArrowCircleRadius = 350.0f;
constexpr Vector2_structVector vArrowBoxSize = {580.0f, 400.0f};
constexpr float _kScreenW = 640.0f, _kScreenH = 480.0f;
// The movie's picture number of the arrow.
constexpr int _kArrowPicture = 1;

int _aDrawn[HUD_BMG_COUNT] = {};
bool _bMissingTextureSaid = false;

// Where the arrow was last shown, so it can fade out there once the fielder is back in view.
struct _tArrow
{
    Vector2_structVector vOffset;
    float fDegrees;
    bool bPlaced;
};
_tArrow _arrow = {};

// A field position turned a quarter-turn's half and scaled onto a panel.
Vector2_structVector _FieldToPanel(const Vector3_tVector& v, const Vector2_structVector& scale)
{
    const float c = std::cos(_kQuarterTurn), s = std::sin(_kQuarterTurn);
    return {(v.fX * c - v.fY * s) * scale.fX, (v.fX * s + v.fY * c) * scale.fY};
}

const Char_tCharacter* _Character(int iRole)
{
    const Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr ? p->pcharacter : nullptr;
}

}  // namespace

int Hud_PlaceHotZoneDots(const Batter_tPitchHistory* pHistory, int iCount, bool bMirror,
                         Hud_tBitMapDot* pOut)
{
    if (pHistory == nullptr || pOut == nullptr)
        return 0;
    const int n = std::clamp(iCount, 0, HUD_MAX_GROUP_DOTS);
    const float m = bMirror ? -1.0f : 1.0f;
    for (int i = 0; i < n; ++i)
    {
        const Batter_tPitchHistory& h = pHistory[i];
        float x = h.vectorPitchLocation.fX;
        float z = h.vectorPitchLocation.fY;
        const float fAbsZ = std::fabs(z);
        const bool bBall = h.iType == BATTER_PITCHHISTORY_BALL;
        if (bBall && std::fabs(x) <= _fStrikeMargin.fX && fAbsZ <= _fStrikeMargin.fY)
        {
            // A ball inside the margin is pushed out along its nearer side to the margin, so it
            // never sits on the zone among the strikes.
            const float dx = _fStrikeMargin.fX - std::fabs(x);
            const float dz = _fStrikeMargin.fY - fAbsZ;
            if (dx < dz)
            {
                const float k = 1.0f + dx / std::fabs(x);
                x *= k;
                z *= k;
            }
            else if (fAbsZ > 0.0f)
            {
                const float k = 1.0f + dz / fAbsZ;
                x *= k;
                z *= k;
            }
            else
            {
                z = _fStrikeMargin.fY;  // dead centre: above the zone
            }
        }
        if (fAbsZ > _fStrikeZoneViewHeight)
        {
            // Far-off pitches are drawn closer in, so the panel keeps them.
            const float d = fAbsZ - _fStrikeZoneViewHeight;
            z = std::copysign(_fStrikeZoneViewHeight + _fStrikeZoneHeightDrag * d * d, z);
        }
        pOut[i].iImage = std::min(i, HUD_BITMAP_LASTPITCH);
        pOut[i].vCentre = {_fHotZoneSize.fX * m * x, -_fHotZoneSize.fY * z};
        pOut[i].colour = bBall ? _hotZoneBallClr : _hotZoneStrikeClr;
    }
    return n;
}

int Hud_PlaceRacerDots(Hud_tBitMapDot* pOut)
{
    if (pOut == nullptr)
        return 0;
    int n = 0;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Char_tCharacter* pChar = _Character(iRole);
        if (pChar == nullptr)
            continue;
        if (iRole == PLAYER_ROLE_BATTER)
        {
            if (!Baserunner_IsBatterValidBaserunner())
                continue;
        }
        else
        {
            const int iState = Player_GetState(Player_applayer[iRole]);
            if (iState == CHAR_STATE_NULL || iState == CHAR_STATE_FROMDUGOUT ||
                iState == CHAR_STATE_TODUGOUT)
                continue;
        }
        const Vector2_structVector v = _FieldToPanel(pChar->vectorPosition, _bigDotRaceScale);
        pOut[n++] = {HUD_BITMAP_DOT,
                     {_dotRacerAlignment.fX + v.fX, _dotRacerAlignment.fY - v.fY},
                     _vertColor};
    }
    return n;
}

int Hud_PlaceAlignmentDots(Hud_tBitMapDot* pOut)
{
    if (pOut == nullptr)
        return 0;
    int n = 0;
    for (int iRole = PLAYER_ROLE_FIRSTBASE; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Char_tCharacter* pChar = _Character(iRole);
        if (pChar == nullptr || Player_GetState(Player_applayer[iRole]) == CHAR_STATE_NULL)
            continue;
        const Vector2_structVector v = _FieldToPanel(pChar->vectorPosition, _fieldAlignmentScale);
        pOut[n++] = {HUD_BITMAP_DOT, {v.fX, -v.fY}, _vertColor};
    }
    return n;
}

bool _SetBitMapDrawParms(CMesh* pMesh, int iImage, const Vector2_structVector& vCentre,
                         const RwRGBA& colour)
{
    if (pMesh == nullptr || DMV_pBlitTexture == nullptr || iImage < 0 || iImage >= HUD_BITMAPS)
        return false;
    const _tBitMapDef& def = _aBitMapDef[iImage];
    const RwV2d ul = {def.vUpperLeft.fX, def.vUpperLeft.fY};
    const RwV2d ur = {ul.x + def.vSize.fX, ul.y};
    const RwV2d lr = {ur.x, ul.y + def.vSize.fY};
    const RwV2d ll = {ul.x, lr.y};
    theEdgeList.Init();
    theEdgeList.SetTexture(DMV_pBlitTexture);
    theEdgeList.SetUV(nullptr, &ul, &ur, &lr, &ll);
    theEdgeList.SetSolidColor(&colour);
    const int w = def.vISize.x, h = def.vISize.y;
    theEdgeList.AddRect(int(std::floor(vCentre.fX - 0.5f * float(w) + 0.5f)),
                        int(std::floor(vCentre.fY - 0.5f * float(h) + 0.5f)), w, h, pMesh);
    return true;
}

void Hud_DrawBitMaps()
{
    std::fill(std::begin(_aDrawn), std::end(_aDrawn), 0);
    _tBitMapControl* aControl[HUD_BMG_COUNT] = {&_hudDisplayInfo.hotZoneBitMapControl,
                                                &_hudDisplayInfo.dotRacerBitMapControl,
                                                &_hudDisplayInfo.defAlignBitMapControl};
    if (std::none_of(std::begin(aControl), std::end(aControl),
                     [](const _tBitMapControl* p) { return p->bDraw != 0; }))
        return;
    if (DMV_pBlitTexture == nullptr)
    {
        if (!_bMissingTextureSaid)
            DIAG("HUD: the in-game movie has no blit texture (Z_PAGE_0); its pitch, runner and "
                 "fielder dots are not drawn");
        _bMissingTextureSaid = true;
        return;
    }
    _bMissingTextureSaid = false;
    static Hud_tBitMapDot aDots[HUD_MAX_GROUP_DOTS];
    const RwRGBAReal scale = {1.0f, 1.0f, 1.0f, 1.0f}, add = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int g = 0; g < HUD_BMG_COUNT; ++g)
    {
        if (!aControl[g]->bDraw)
            continue;
        int n = 0;
        if (g == HUD_BMG_HOTZONE)
        {
            const Team_tTeam* pBatting =
                _hudDisplayInfo.iTeamAtBat == GEvt_HomeTeam    ? Team_pteamHome
                : _hudDisplayInfo.iTeamAtBat == GEvt_VisitTeam ? Team_pteamAway
                                                               : nullptr;
            const bool bMirror = pBatting != nullptr && pBatting->poptions != nullptr &&
                                 pBatting->poptions->ePitchCam == GAMECAM_PITCHCAM_PITCHER;
            n = Hud_PlaceHotZoneDots(_hudDisplayInfo.pPitchHistory,
                                     _hudDisplayInfo.iPreviousPitchCnt, bMirror, aDots);
        }
        else if (g == HUD_BMG_RACER)
            n = Hud_PlaceRacerDots(aDots);
        else
            n = Hud_PlaceAlignmentDots(aDots);
        if (n == 0)
            continue;
        CMesh mesh = {};
        mesh.Init();
        for (int i = 0; i < n; ++i)
            _aDrawn[g] +=
                _SetBitMapDrawParms(&mesh, aDots[i].iImage, aDots[i].vCentre, aDots[i].colour) ? 1
                                                                                               : 0;
        mesh.Draw(&aControl[g]->matrix, scale, add);
        mesh.DeInit();
    }
}

int Hud_BitMapsDrawn(int iGroup)
{
    return iGroup >= 0 && iGroup < HUD_BMG_COUNT ? _aDrawn[iGroup] : 0;
}

// ---- the tracking arrow ----

bool Hud_ArrowPlacement(float fX, float fY, Vector2_structVector* pOffset, float* pfDegrees)
{
    if (!std::isfinite(fX) || !std::isfinite(fY))
        return false;
    if (fX >= 0.0f && fX <= _kScreenW && fY >= 0.0f && fY <= _kScreenH)
        return false;
    const float a = std::atan2(fY - 0.5f * _kScreenH, fX - 0.5f * _kScreenW);
    const float hw = 0.5f * vArrowBoxSize.fX, hh = 0.5f * vArrowBoxSize.fY;
    if (pOffset != nullptr)
        *pOffset = {std::round(std::clamp(_fArrowCircleRadius * std::cos(a), -hw, hw)),
                    std::round(std::clamp(_fArrowCircleRadius * std::sin(a), -hh, hh))};
    if (pfDegrees != nullptr)
        *pfDegrees = a * 57.29578f;
    return true;
}

namespace
{

// The selected fielder's position on the 640 x 480 screen through the game camera; false when
// the camera cannot project.
bool _ProjectSelectedFielder(int iRole, Vector2_structVector* pOut)
{
    const Char_tCharacter* pChar = _Character(iRole);
    Ren_tRender* pRender = &Game_game.renderGame;
    if (pChar == nullptr || !pRender->bInitDone)
        return false;
    Ren_Update(pRender);
    if (pRender->pRenMatrix == nullptr)
        return false;
    Matrix4x4_Assign(&Matrix4x4_LoadedMatrix, pRender->pRenMatrix);
    const float in[3] = {pChar->vectorPosition.fX, pChar->vectorPosition.fY,
                         pChar->vectorPosition.fZ};
    float out[4] = {};
    Ren_ProjectFloatVertices(1, in, out);
    *pOut = {out[1], out[2]};
    return true;
}

bool _ArrowWanted()
{
    const int iRole = Fielder_fielders.iSelectedFielderRole;
    if (iRole == PLAYER_ROLE_NULL || Team_pteamDefense == nullptr ||
        Team_IsComputer(Team_pteamDefense))
        return false;
    const int iState = Game_game.iState;
    const GameCam_eState eCam = GameCam_GetState();
    return ((iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND) &&
            eCam == GAMECAM_STATE_HIT) ||
           (iState == GAME_STATE_LOOSEBALL && eCam == GAMECAM_STATE_LOOSEBALL);
}

void _PlaceArrow(DMV_SpriteInfo* pSprite)
{
    DMV_SetSpriteX(pSprite, 0.5f * _kScreenW + _arrow.vOffset.fX);
    DMV_SetSpriteY(pSprite, 0.5f * _kScreenH + _arrow.vOffset.fY);
    DMV_RotateSprite(pSprite, _arrow.fDegrees);
    pSprite->imageInx = _kArrowPicture;
}

}  // namespace

void* Hud_TrackingArrow(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || pInfo->action != dmvsym_spriteInfoRequest)
        return nullptr;
    DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo);
    if (pSprite == nullptr)
        return nullptr;
    DMV_SetSpriteAlpha(pSprite, float(Hud_FadeOutAlpha(HUD_TIMER_ARROW)) / 255.0f);
    const int iRole = Fielder_fielders.iSelectedFielderRole;
    Vector2_structVector vScreen;
    if (iRole >= PLAYER_ROLE_PITCHER && iRole <= PLAYER_ROLE_RIGHTFIELD && _ArrowWanted() &&
        _ProjectSelectedFielder(iRole, &vScreen) &&
        Hud_ArrowPlacement(vScreen.fX, vScreen.fY, &_arrow.vOffset, &_arrow.fDegrees))
    {
        _arrow.bPlaced = true;
        Hud_ResetPlateTimer(HUD_TIMER_ARROW);
        DMV_SetSpriteAlpha(pSprite, float(Hud_FadeInAlpha(HUD_TIMER_ARROW)) / 255.0f);
        _PlaceArrow(pSprite);
        return pSprite;
    }
    // Back in view (or the play moved on): the arrow fades out where it was.
    if (_arrow.bPlaced && _aHUDPlateTimerTable[HUD_TIMER_ARROW].fTimer > 0.0f)
    {
        _PlaceArrow(pSprite);
        return pSprite;
    }
    _arrow.bPlaced = false;
    return nullptr;
}
