/*
 * Draws one pass of the game view. GameDraw_DrawHandler first lets GameDraw_ServeHandOvers consume
 * screen restores and scene hand-overs, each of which costs the pass. Otherwise it picks a render
 * record, clears the camera, animates the characters in a scene of their own, then draws world,
 * characters, ball, overlays and HUD in a fixed order. Bodies go through _DrawCharacter, which
 * settles culling and whether the character belongs to the running replay or cut-scene; shadow
 * drawing enters by the same route. GameDraw_Init must follow the creation of the game camera,
 * since the scene is bound to it.
 */
#include "src/render/GameDraw.h"

#include <cstdint>

#include "platform/gs/Dma.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwImmediate.h"
#include "platform/rw/RwSky.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/movie/DMV.h"
#include "src/render/CameraEffects.h"
#include "src/render/Cursors.h"
#include "src/render/GameCam.h"
#include "src/render/RenderGame.h"
#include "src/render/Shadow.h"
#include "src/render/Skin.h"
#include "src/render/Swipe.h"
#include "src/render/ZUDRender.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Hud.h"

namespace
{

// A cut-scene or replay that keeps the view from drawing this many passes loses its scene.
constexpr int _kMaxMissedDrawFrames = 11;
// Radius of the sphere around the root joint that stands for the whole body in the view test.
constexpr float _kCullRadiusFeet = 4.0f;
constexpr float _kReplayClipFeet = 100.0f;
constexpr float _kDugoutDistanceFeet = 2000.0f;
constexpr int _kRootJoint = 1;
constexpr int _kClumpUmpire = 6;
// Bounded wait for the scratchpad channel; in-order completion leaves it idle already.
constexpr uint32_t _kDmaWaitRounds = 0x8000;

_ZUDRender_tScene _GameDraw_Scene = {};
// Worked out anew in each drawn pass; false while the scrolling film loop is found, when the game
// world is left undrawn.
bool shouldDraw = true;
// When nonzero, bodies other than umpires are queued and drawn together by Body_FlushDeferred at
// the end of the character pass.
int iDifferedDraw = 1;
int iSrcBlendMode = rwBLENDSRCALPHA;
int iDstBlendMode = rwBLENDINVSRCALPHA;

void _SetState(RwRenderState state, uintptr_t value)
{
    RwRenderStateSet(state, reinterpret_cast<void*>(value));
}

bool _bDrawable(const Char_tCharacter* pcharacter)
{
    // Shared by the animation and drawing loops, so a character that is switched off is neither
    // animated nor drawn there.
    return pcharacter != nullptr && pcharacter->iState != CHAR_STATE_NULL && pcharacter->boolDraw;
}

// The owner's role: a player's or a base coach's participant record; never the batter for an
// umpire.
bool _bOwnerIsBatter(const Char_tCharacter* pcharacter)
{
    // The umpire test must come before the cast below, which reads the parent as a player record.
    if (pcharacter->eType == CHAR_TYPE_UMP || pcharacter->pParent == nullptr)
    {
        return false;
    }
    return static_cast<const Player_tPlayer*>(pcharacter->pParent)->iRole == PLAYER_ROLE_BATTER;
}

// The stadium pass may still be moving scratch memory out when the characters start; on this
// platform transfers complete in order, so the channel is idle here and the check only proves it.
void _WaitScratchpadToMemory()
{
    if (!Dma_IsBusy(DMA_CH_FROMSPR))
    {
        return;
    }
    Dma_WaitCondition(DMA_CH_FROMSPR);
    // The wait is bounded, so a stuck channel costs a diagnostic and not a hang; the pass goes on
    // either way.
    if (!Dma_Wait(DMA_CH_FROMSPR, _kDmaWaitRounds))
    {
        DIAG("scratchpad-to-memory transfer still running before the character pass");
    }
}

// A still-set hand-over is finished once a pass drew; the pitcher's new-animation count runs
// down one pass at a time.
void _EndOfDrawingPass()
{
    // GameDraw_ServeHandOvers acts on a value of exactly 1. Any other nonzero value, or a flag
    // raised during the pass, is cleared here.
    if (Cut_cutscene.iReturnGame)
    {
        Cut_cutscene.iReturnGame = 0;
        Cut_cutscene.bIsActive = 0;
    }
    if (ActionReplay_cutscene.iReturnGame)
    {
        ActionReplay_cutscene.iReturnGame = 0;
        ActionReplay_cutscene.bIsActive = 0;
    }
    if (newPitcherAnimation != 0)
    {
        --newPitcherAnimation;
    }
}

}  // namespace

_ZUDRender_tScene* GameDraw_pScene = &_GameDraw_Scene;
// The last character hidden for being too near the replay camera, reset before the world is drawn.
Char_tCharacter* _pcharacterLastClip = nullptr;
Char_tCharacter* GameDraw_pcharacterCurrentDraw = nullptr;
// Counts passes lost in a row to hand-overs and pending cut-scenes; a pass with nothing to serve
// sets it back to 0.
int GameDraw_iMissedDrawFrames = 0;
// Bodies submitted since the last character pass began, whether queued, drawn at once or drawn for
// a shadow.
int GameDraw_siFrameClones = 0;

void GameDraw_Init()
{
    ZUDRender_InitScene(&_GameDraw_Scene, GameCam_prwcamera);
}

int _GameDraw_BeginDraw()
{
    // On 0 no scene is open, so the caller must neither draw nor end it.
    if (ZUDRender_BeginScene(&_GameDraw_Scene) == nullptr)
    {
        return 0;
    }
    _SetState(rwRENDERSTATECULLMODE, rwCULLMODECULLBACK);
    _SetState(rwRENDERSTATEZTESTENABLE, 1);
    _SetState(rwRENDERSTATEZWRITEENABLE, 1);
    _SetState(rwRENDERSTATESHADEMODE, rwSHADEMODEGOURAUD);
    _SetState(rwRENDERSTATEVERTEXALPHAENABLE, 1);
    _SetState(rwRENDERSTATESRCBLEND, uintptr_t(iSrcBlendMode));
    _SetState(rwRENDERSTATEDESTBLEND, uintptr_t(iDstBlendMode));
    _SetState(rwRENDERSTATETEXTUREFILTER, 2);
    return 1;
}

void _AnimateCharacters(Ren_tRender*, float a_fDeltaSeconds)
{
    // Runs before any view test, so characters outside the picture keep moving and are in the
    // right pose when they come into view.
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (_bDrawable(pcharacter))
        {
            Body_Animate(&pcharacter->body, a_fDeltaSeconds);
        }
    }
}

int _eClumpsEnumLodToeClumps(const Char_tCharacter* a_pcharacter, Char_enumLod a_eLod,
                             int bShadowDraw)
{
    // Umpires have a single clump for every level of detail, in shadow passes too, so this test
    // comes first.
    if (a_pcharacter->body.iType == CHAR_TYPE_UMP)
    {
        return _kClumpUmpire;
    }
    if (bShadowDraw)
    {
        // Shadows use clump 1 below CHAR_LOD_02 and clump 2 from there on, and so never the clump
        // 0 that CHAR_LOD_00 gets in a normal draw.
        return a_eLod < CHAR_LOD_02 ? 1 : 2;
    }
    if (a_eLod == CHAR_LOD_00)
    {
        return 0;
    }
    return a_eLod == CHAR_LOD_05 ? 1 : 2;
}

void _DrawCharacter(Char_tCharacter* a_pcharacter, Ren_tRender* a_pRender, int bShadowDraw)
{
    Char_tCharacter* c = a_pcharacter;
    GameDraw_pcharacterCurrentDraw = c;
    c->boolFrustrumCulled = 0;
    Vector3_tVector root;
    Char_GetJointPosition(c, _kRootJoint, &root);
    c->boolFrustrumCulled =
        Camera_RW_IsObjectOutsideFrustrum(&root, _kCullRadiusFeet, GameCam_prwcamera);
    // The batter is drawn even out of view (his bat and swing must stay whole at the screen's
    // edge).
    if (c->boolFrustrumCulled && !_bOwnerIsBatter(c))
    {
        return;
    }
    bool bDraw = true;
    // Applies only while the replay shell is open, and sets boolDraw both ways so that a replay
    // character reappears once it is tested at a sufficient distance.
    if (Replay_replay.bShellIsActive == 1 && GameReplay_IsReplayCharacter(c))
    {
        // The replay camera flies among the players: one it comes too close to is hidden.
        if (c->body.fDistanceToCamera < _kReplayClipFeet)
        {
            c->boolDraw = 0;
            bDraw = false;
            _pcharacterLastClip = c;
        }
        else
        {
            c->boolDraw = 1;
        }
    }
    // Characters in the dugout or frozen skip this filter. For the rest, a running replay admits
    // only its own characters, and play outside the shell leaves the choice to
    // CutScene_IsCutsceneCharacter. An open shell that is not replaying filters nobody.
    if (c->iState != CHAR_STATE_DUGOUT && c->iState != CHAR_STATE_FREEZE)
    {
        if (Replay_replay.bReplaying || ActionReplay_cutscene.bIsActive)
        {
            bDraw = bDraw && GameReplay_IsReplayCharacter(c);
        }
        else if (!Replay_replay.bShellIsActive)
        {
            bDraw = bDraw && CutScene_IsCutsceneCharacter(c);
        }
    }
    if (c->iState == CHAR_STATE_DUGOUT)
    {
        // Overrides the measured distance after the replay test has used it, so the bodies are
        // handed on as very far away.
        c->body.fDistanceToCamera = _kDugoutDistanceFeet;
    }
    if (bDraw)
    {
        RpClump* pclump = DataBodyRW_GetDataBodyRpClump(
            _eClumpsEnumLodToeClumps(c, static_cast<Char_enumLod>(c->body.iLOD), bShadowDraw));
        // Shadow draws and umpires are never queued; they are drawn on the spot.
        if (!bShadowDraw && iDifferedDraw && c->eType != CHAR_TYPE_UMP)
        {
            Body_DrawDeferred(&c->body, pclump, a_pRender);
        }
        else
        {
            Body_Draw(&c->body, pclump, a_pRender, bShadowDraw);
        }
        ++GameDraw_siFrameClones;
    }
    GameDraw_pcharacterCurrentDraw = nullptr;
}

void _DrawCharacters(Ren_tRender* a_prender, int, float)
{
    RpSkyTexCacheFlush();
    Body_StartDraw();
    // In this mode the body drawing is started but no character is submitted, and the body count
    // keeps its old value.
    if (AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH)
    {
        return;
    }
    GameDraw_siFrameClones = 0;
    for (int i = 0; i < Char_characterlist.iCharacters; ++i)
    {
        Char_tCharacter* pcharacter = Char_characterlist.apcharacter[i];
        if (_bDrawable(pcharacter))
        {
            _DrawCharacter(pcharacter, a_prender, 0);
        }
    }
    // Comes before the flush, so the shadow volumes are rendered ahead of the queued bodies.
    RpSkinRenderShadowVolumes();
    if (iDifferedDraw)
    {
        Body_FlushDeferred();
    }
    RpSkyTexCacheFlush();
}

int GameDraw_DrawShadowCharacter(Ren_tRender* pRender, Char_tCharacter* pCharacter,
                                 int bUseShadowLod)
{
    _DrawSkin_tDrawSkin& drawskin = pCharacter->body.anim.drawSkin;
    // Raised around this one call and lowered again, so that the character's normal draw does not
    // see it. Culling and scene filters still apply, and 1 is returned even if nothing was drawn.
    drawskin.bDoDrawShadow = 1;
    _DrawCharacter(pCharacter, pRender, bUseShadowLod);
    drawskin.bDoDrawShadow = 0;
    return 1;
}

int GameDraw_ServeHandOvers()
{
    // A cut-scene pending for 11 passes is dropped on the twelfth: the count has reached 11, both
    // pending scenes are cleared and, if no flag is set, the pass draws.
    if (GameDraw_iMissedDrawFrames >= _kMaxMissedDrawFrames)
    {
        Cut_cutscene.ppending = nullptr;
        ActionReplay_cutscene.ppending = nullptr;
    }
    // Restores and hand-overs skip the pass; only one flag is served per pass.
    if (Replay_replay.bRestoreScreen)
    {
        // Screen restores cost a pass but are not counted as missed, unlike the hand-overs below.
        Replay_replay.bRestoreScreen = 0;
        return 1;
    }
    if (Cut_cutscene.bRestoreScreen)
    {
        Cut_cutscene.bRestoreScreen = 0;
        return 1;
    }
    // The replay is served before the cut-scene; if both are waiting, the cut-scene's hand-over
    // takes the next pass.
    if (ActionReplay_cutscene.iReturnGame == 1)
    {
        ActionReplay_cutscene.iReturnGame = 0;
        ActionReplay_cutscene.bIsActive = 0;
        ++GameDraw_iMissedDrawFrames;
        return 1;
    }
    if (Cut_cutscene.iReturnGame == 1)
    {
        Cut_cutscene.iReturnGame = 0;
        Cut_cutscene.bIsActive = 0;
        ++GameDraw_iMissedDrawFrames;
        return 1;
    }
    if (Cut_cutscene.ppending != nullptr)
    {
        ++GameDraw_iMissedDrawFrames;
        return 1;
    }
    GameDraw_iMissedDrawFrames = 0;
    return 0;
}

void GameDraw_DrawHandler(uint32_t a_uiGameFrame, float a_fDeltaSeconds, uint32_t a_uiDrawFrame)
{
    if (GameDraw_ServeHandOvers())
    {
        return;
    }

    Ren_tRender* prender = &Game_game.renderGame;
    if (!Replay_replay.bShellIsActive)
    {
        if (Cut_cutscene.bIsActive == 1)
        {
            prender = &Cut_renderCutscene;
        }
        // Tested after the cut-scene, so the replay's render record wins when both are active.
        // With the shell open the game's own record is used.
        if (ActionReplay_cutscene.bIsActive == 1)
        {
            prender = &Act_renderCutscene;
        }
    }
    DMV_FilmLoopInfo filmloop = {};
    shouldDraw = DMV_FindFilmLoopByName(&filmloop, dmvsym_ScrollingZNTV) == nullptr;

    const RwRGBA black = {0, 0, 0, 255};
    // Done before the choice of path, so the film-loop path also starts from an empty picture and
    // depth buffer.
    RwCameraClear(GameCam_prwcamera, &black, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    // Animation gets a scene of its own, closed before the drawing scene opens. A failed start
    // skips the animation but not the rest of the pass.
    if (ZUDRender_BeginScene(&_GameDraw_Scene) != nullptr)
    {
        _AnimateCharacters(prender, a_fDeltaSeconds);
        ZUDRender_EndScene(&_GameDraw_Scene);
    }
    // Follows the animation so that shadows can be worked out from this pass's poses.
    Shadow_Update(prender, a_uiDrawFrame, Ren_pRpLightDirectionalA);

    if (!shouldDraw)
    {
        Hud_ShellDrawHandler(a_uiGameFrame, a_fDeltaSeconds, a_uiDrawFrame);
        ZUDRender_DrawScene(&_GameDraw_Scene);
    }
    else if (_GameDraw_BeginDraw())
    {
        // The catch circle belongs to live play and is left out of cut-scenes and replays.
        if (!Cut_cutscene.bIsActive && !ActionReplay_cutscene.bIsActive &&
            !Replay_replay.bReplaying)
        {
            _DrawCatchCircle(prender);
        }
        _pcharacterLastClip = nullptr;
        _rwDMAForceBufferSwap();
        _rwDMAForceBufferSwap();
        Ren_RenderWorld(prender);
        // The world's packet is closed and the scratchpad transfer has ended before the characters
        // start.
        _rwDMAClosePkt();
        _WaitScratchpadToMemory();
        _DrawCharacters(prender, 0, 0.0f);
        _DrawBall(nullptr, prender, &Ball_ballGame, 0);
        // See-through parts of the world come after the solid characters and ball, so that they
        // blend over what stands behind them.
        Ren_RenderWorldAlpha();
        Ren_RenderWorldShadows(int(a_uiDrawFrame));
        Particle_Draw(GameCam_prwcamera);
        if (Replay_replay.bShellIsActive)
        {
            GameReplay_DrawCursor(prender);
        }
        else
        {
            _DrawCursors(prender);
            // The ball's second draw follows the cursors and is skipped while the replay shell is
            // open.
            _DrawBall(nullptr, prender, &Ball_ballGame, 1);
        }
        _DrawBallShadow(prender);
        if (Swipe_DoDrawSwipe() && Swipe_GetCurrentSwipeType() == SWIPE_ANIMATED)
        {
            Swipe_Draw(nullptr);
        }
        if (Swipe_DoDrawSwipe() && Swipe_GetCurrentSwipeType() == SWIPE_FRAMEBUFFER)
        {
            Swipe_Draw(nullptr);
        }
        zud::PS2CameraEffects::Render(false);
        // The scene is ended before the HUD handler runs, and ZUDRender_DrawScene comes last, as
        // on the film-loop path.
        ZUDRender_EndScene(&_GameDraw_Scene);
        Hud_ShellDrawHandler(a_uiGameFrame, a_fDeltaSeconds, a_uiDrawFrame);
        ZUDRender_DrawScene(&_GameDraw_Scene);
    }
    // Reached on both drawing paths, even if the scene could not begin; a pass used up by a
    // hand-over returns before it.
    _EndOfDrawingPass();
}
