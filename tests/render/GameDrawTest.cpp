// The in-game draw handler: which passes draw, the render context, the character pass and its
// culling, and the picture of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "src/anim/Bat.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/movie/DMV.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/Playfield.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Hud.h"
#include "src/texture/TexUpload.h"
#include "tests/anim/AnimSampleKit.h"
#include "tests/render/GameViewSetup.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tests/render/ReadFirstChunk.h"

namespace
{

int _iFlips = 0;
void _CountFlip(RwRaster*, void*, RwUInt32)
{
    ++_iFlips;
}

const int kPending = 1;
Cut_tPending kCutPending = {};

class GameDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_anims.Ok());
        AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
        SetMode(APPDIR_MODE_GAME);
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        Replay_replay = Replay_tReplay{};
        GameDraw_iMissedDrawFrames = 0;
        newPitcherAnimation = 0;
        Char_InitCharacterList();
        DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
        clump = gameview::CountingClump();
        for (int i = 0; i < DATABODY_CLUMPS; ++i)
        {
            DataBody_apClumps[i].pRpClump = clump;
            DataBody_apClumps[i].psiRW2GMXJointIndexMap = DataBodyRw_GetAnimTable(i);
        }
        gameview::iSkinRenders = 0;
        RwRasterSetShowHook(_CountFlip);
        _iFlips = 0;
        Hud_iShellDrawCalls = 0;
        aplayer.assign(8, Player_tPlayer{});
        acharacter.assign(8, Char_tCharacter{});
        pteamSaved = Team_pteamAway;
        pteamHomeSaved = Team_pteamHome;
        umpsSaved = Ump_umps;
        team = std::make_unique<Team_tTeam>();
        Team_pteamHome = nullptr;
        Team_pteamAway = team.get();
        Ump_umps = Ump_tUmps{};
        std::fill(std::begin(Player_applayer), std::end(Player_applayer), nullptr);
    }
    void TearDown() override
    {
        RwRasterSetShowHook(nullptr);
        DMV_DriverShowFilmLoop(dmvsym_Null);
        for (_DataBodyRW_tClump& c : DataBody_apClumps)
            c.pRpClump = nullptr;
        Char_destroyCharacterList();
        Char_InitCharacterList();
        RpClumpDestroy(clump);
        AppDir_appdir = AppDir_cAppDir();
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        Replay_replay = Replay_tReplay{};
        std::fill(std::begin(Player_applayer), std::end(Player_applayer), nullptr);
        Ump_umps = umpsSaved;
        Team_pteamAway = pteamSaved;
        Team_pteamHome = pteamHomeSaved;
    }
    static void SetMode(AppDir_eMode mode)
    {
        AppDir_appdir.RequestMode(mode);
        AppDir_appdir.CheckForModeChange();
    }
    // A character standing at (x, y) in a state, owned by a participant in a role (umpires have
    // no participant record here). Players in a role, umpires and the batting side's coaches take
    // their slots among the scene's characters, as in a game; bench characters take none.
    Char_tCharacter* Make(Char_eType eType, float x, float y,
                          Player_enumRole eRole = PLAYER_ROLE_NULL,
                          Char_enumState eState = CHAR_STATE_IDLE)
    {
        Player_tPlayer* pplayer = &aplayer[iUsed];
        Char_tCharacter* p = &acharacter[iUsed++];
        if (eType == CHAR_TYPE_BASECOACH)
        {
            BaseCoach_tBaseCoach* pcoach = &team->tBaseCoaches.aCoachs[iCoaches++];
            pplayer = &pcoach->tPlayer;
            p = &pcoach->character;
        }
        pplayer->iRole = eRole;
        Char_Init(p, eType, eType == CHAR_TYPE_UMP ? nullptr : pplayer, nullptr);
        if (eType == CHAR_TYPE_UMP)
        {
            Ump_umps.aump[Ump_umps.iUmps++].pcharacter = p;
        }
        else if (eType == CHAR_TYPE_PLAYER && eRole >= 0 && eRole < PLAYER_ROLES)
        {
            pplayer->pcharacter = p;
            Player_applayer[eRole] = pplayer;
        }
        Char_ChangeState(p, eState);
        Char_Reposition(p, x, y, 0.0f, 0.0f);
        p->body.iLOD = CHAR_LOD_00;
        return p;
    }
    void Pass()
    {
        GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    }
    // Drawn: the pass ran the HUD and showed the frame.
    bool Drew(int iHud, int iFlips) const
    {
        return Hud_iShellDrawCalls == iHud && _iFlips == iFlips;
    }

    gameview::Setup view;
    RpClump* clump = nullptr;
    std::vector<Player_tPlayer> aplayer;
    AnimTest_SampleGame m_anims;  // the sample disc's animations and the game's heaps
    std::vector<Char_tCharacter> acharacter;
    int iUsed = 0;
    std::unique_ptr<Team_tTeam> team;  // the side at bat, for its base coaches
    int iCoaches = 0;
    Team_tTeam* pteamSaved = nullptr;
    Team_tTeam* pteamHomeSaved = nullptr;
    Ump_tUmps umpsSaved{};
};

}  // namespace

TEST_F(GameDrawTest, ElevenPassesSkippedForAPendingCutsceneThenTheTwelfthDropsItAndDraws)
{
    Cut_cutscene.ppending = &kCutPending;
    ActionReplay_cutscene.ppending = &kPending;
    for (int i = 1; i <= 11; ++i)
    {
        Pass();
        EXPECT_EQ(GameDraw_iMissedDrawFrames, i);
    }
    EXPECT_TRUE(Drew(0, 0));
    EXPECT_EQ(Cut_cutscene.ppending, &kCutPending);
    Pass();
    EXPECT_EQ(Cut_cutscene.ppending, nullptr);
    EXPECT_EQ(ActionReplay_cutscene.ppending, nullptr);
    EXPECT_EQ(GameDraw_iMissedDrawFrames, 0);
    EXPECT_TRUE(Drew(1, 1));
}

TEST_F(GameDrawTest, RestoresAreServedOnePerPassAndHandOversCountAsMissed)
{
    Replay_replay.bRestoreScreen = 1;
    Cut_cutscene.bRestoreScreen = 1;
    GameDraw_iMissedDrawFrames = 3;
    newPitcherAnimation = 5;
    Pass();
    EXPECT_EQ(Replay_replay.bRestoreScreen, 0);
    EXPECT_EQ(Cut_cutscene.bRestoreScreen, 1);
    Pass();
    EXPECT_EQ(Cut_cutscene.bRestoreScreen, 0);
    EXPECT_EQ(GameDraw_iMissedDrawFrames, 3);  // restores leave the count alone
    EXPECT_TRUE(Drew(0, 0));
    EXPECT_EQ(newPitcherAnimation, 5);  // early ends skip the end-of-pass step

    // Both players hand back at once: the action replay first, the cut-scene the pass after.
    ActionReplay_cutscene = {1, nullptr, 1};
    Cut_cutscene.bIsActive = 1;
    Cut_cutscene.iReturnGame = 1;
    Pass();
    EXPECT_EQ(ActionReplay_cutscene.bIsActive, 0);
    EXPECT_EQ(Cut_cutscene.iReturnGame, 1);
    Pass();
    EXPECT_EQ(Cut_cutscene.bIsActive, 0);
    EXPECT_EQ(GameDraw_iMissedDrawFrames, 5);
    Pass();
    EXPECT_TRUE(Drew(1, 1));
    EXPECT_EQ(GameDraw_iMissedDrawFrames, 0);
    EXPECT_EQ(newPitcherAnimation, 4);
}

TEST_F(GameDrawTest, TheContextFollowsTheActivePlayersUnlessTheReplayScreenIsUp)
{
    Char_tCharacter* pump = Make(CHAR_TYPE_UMP, 40.0f, 40.0f);  // drawn at once with the context
    pump->body.fDistanceToCamera = 500.0f;                      // beyond the replay camera's clip
    struct Case
    {
        int bCut, bAct, bReplayShell;
        Ren_tRender* pExpected;
    };
    const Case acase[] = {
        {0, 0, 0, &Game_game.renderGame}, {1, 0, 0, &Cut_renderCutscene},
        {0, 1, 0, &Act_renderCutscene},   {1, 1, 0, &Act_renderCutscene},
        {1, 1, 1, &Game_game.renderGame},
    };
    for (const Case& c : acase)
    {
        Cut_cutscene.bIsActive = c.bCut;
        ActionReplay_cutscene.bIsActive = c.bAct;
        Replay_replay.bShellIsActive = c.bReplayShell;
        Body_drawcounts.prenderLast = nullptr;
        Pass();
        EXPECT_EQ(Body_drawcounts.prenderLast, c.pExpected) << c.bCut << c.bAct << c.bReplayShell;
    }
}

TEST_F(GameDrawTest, WhileTheHudPlaysItsScrollerOnlyTheHudIsDrawnAndTheFrameStillFlips)
{
    Char_tCharacter* p = Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_PITCHER);
    DMV_DriverShowFilmLoop(dmvsym_ScrollingZNTV);
    Pass();
    EXPECT_TRUE(Drew(1, 1));
    EXPECT_EQ(gameview::iSkinRenders, 0);
    EXPECT_EQ(p->body.bAnimateDone, 1);  // the animation pass still ran
    DMV_DriverShowFilmLoop(dmvsym_Null);
    Pass();
    EXPECT_TRUE(Drew(2, 2));
    EXPECT_EQ(gameview::iSkinRenders, 3);  // the body and its two hands
}

TEST_F(GameDrawTest, ACulledBatterIsStillDrawnACulledUmpireIsNot)
{
    // The start view looks from (-18, -18) toward (42, 42); (-30, 20) lies off its left edge.
    Char_tCharacter* pbatter = Make(CHAR_TYPE_PLAYER, -30.0f, 20.0f, PLAYER_ROLE_BATTER);
    Char_tCharacter* pfielder = Make(CHAR_TYPE_PLAYER, -30.0f, 22.0f, PLAYER_ROLE_PITCHER);
    Char_tCharacter* pump = Make(CHAR_TYPE_UMP, -30.0f, 24.0f);
    Char_tCharacter* pcoach = Make(CHAR_TYPE_BASECOACH, 40.0f, 40.0f, PLAYER_ROLE_NULL);
    Pass();
    EXPECT_EQ(pbatter->boolFrustrumCulled, 1);
    EXPECT_EQ(pfielder->boolFrustrumCulled, 1);
    EXPECT_EQ(pump->boolFrustrumCulled, 1);
    EXPECT_EQ(pcoach->boolFrustrumCulled, 0);
    EXPECT_EQ(GameDraw_siFrameClones, 2);  // the batter and the coach
    EXPECT_EQ(GameDraw_pcharacterCurrentDraw, nullptr);
}

TEST_F(GameDrawTest, BenchCharactersOutsideTheDugoutAreLeftOutAndTheDugoutIsFar)
{
    Char_tCharacter* pbench = Make(CHAR_TYPE_BENCH, 40.0f, 40.0f);
    Char_tCharacter* pdugout =
        Make(CHAR_TYPE_BENCH, 42.0f, 40.0f, PLAYER_ROLE_NULL, CHAR_STATE_DUGOUT);
    Pass();
    EXPECT_EQ(GameDraw_siFrameClones, 1);
    EXPECT_EQ(pdugout->body.fDistanceToCamera, 2000.0f);
    EXPECT_NE(pbench->body.fDistanceToCamera, 2000.0f);
}

TEST_F(GameDrawTest, TheReplayCameraHidesPlayersWithinAHundredFeet)
{
    Char_tCharacter* pnear = Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_PITCHER);
    Char_tCharacter* pfar = Make(CHAR_TYPE_PLAYER, 44.0f, 40.0f, PLAYER_ROLE_CATCHER);
    Replay_replay.bShellIsActive = 1;
    pnear->body.fDistanceToCamera = 50.0f;
    pfar->body.fDistanceToCamera = 150.0f;
    Pass();
    EXPECT_EQ(pnear->boolDraw, 0);
    EXPECT_EQ(pfar->boolDraw, 1);
    EXPECT_EQ(GameDraw_siFrameClones, 1);
}

TEST_F(GameDrawTest, NothingIsDrawnInTheLastPitchMode)
{
    Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_PITCHER);
    Make(CHAR_TYPE_UMP, 42.0f, 40.0f);
    SetMode(APPDIR_MODE_LASTPITCH);
    GameDraw_siFrameClones = 7;
    Pass();
    EXPECT_EQ(gameview::iSkinRenders, 0);
    EXPECT_EQ(GameDraw_siFrameClones, 7);  // the pass stops before counting
    EXPECT_TRUE(Drew(1, 1));
}

TEST_F(GameDrawTest, AShadowDrawSkipsTheCameraTestAndDrawsAtOnce)
{
    Char_tCharacter* p = Make(CHAR_TYPE_PLAYER, -300.0f, -300.0f, PLAYER_ROLE_BATTER);
    // A draw pass outside any scene: only a shadow draw can pass the instance's camera test
    // (the body itself was found in view by the frame's animation pass).
    p->body.bInCameraTest = 1;
    EXPECT_EQ(GameDraw_DrawShadowCharacter(&Game_game.renderGame, p, 1), 1);
    EXPECT_EQ(gameview::iSkinRenders, 1);
    EXPECT_EQ(p->body.anim.drawSkin.bDoDrawShadow, 0);
}

TEST_F(GameDrawTest, ABatIsSeenByTheGameCameraAndDrawnWhereItStands)
{
    // Outside any scene (as in a shadow pass) the bat is still tested against the game camera's
    // view; a bat whose body was not updated this frame is drawn at its key, never moved on.
    Char_tCharacter* p = Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_BATTER);
    _CharAnim_tCharAnim& anim = p->body.anim;
    CharAnim_SetAnim(&anim, Mot_anim_fnruncyclefast, 0.0f, 0x80000000u, 1.0f);
    CharAnim_Update(&anim, 0.25f);
    _DrawSkin_tDrawSkin bat{};
    DrawSkin_Init(&bat, anim.drawSkin.pAnimSeq, anim.drawSkin.pAnimDataList);
    bat.pRpClump = clump;
    const _ANIMCTRL& ctrl = *anim.drawSkin.pAnimSeq->pCurAnimCtrl;
    const struct
    {
        const char* pszWhere;
        Vector3_tVector position;
        int iDrawn;
    } acase[] = {{"in view", {40.0f, 40.0f, 0.0f}, 1},
                 {"behind the camera", {-300.0f, -300.0f, 0.0f}, 0}};
    for (const auto& c : acase)
    {
        DrawSkin_TopOfFrameInit(&bat);
        DrawSkin_SetPosition(&bat, &c.position);
        const float fKey = ctrl.curkey;
        const int iDrawn = Bat_iDrawn;
        Bat_Draw(nullptr, &bat, &Game_game.renderGame);
        EXPECT_EQ(Bat_iDrawn - iDrawn, c.iDrawn) << c.pszWhere;
        EXPECT_EQ(ctrl.curkey, fKey) << c.pszWhere << ": the bat was moved on";
    }
}

TEST(GameDrawLod, ClumpIndexByTypeLevelAndShadow)
{
    struct Case
    {
        Char_eType eType;
        Char_enumLod eLod;
        int bShadow;
        int iIndex;
    };
    const Case acase[] = {
        {CHAR_TYPE_UMP, CHAR_LOD_00, 0, 6},    {CHAR_TYPE_UMP, CHAR_LOD_05, 1, 6},
        {CHAR_TYPE_PLAYER, CHAR_LOD_00, 1, 1}, {CHAR_TYPE_PLAYER, CHAR_LOD_01, 1, 1},
        {CHAR_TYPE_PLAYER, CHAR_LOD_02, 1, 2}, {CHAR_TYPE_PLAYER, CHAR_LOD_07, 1, 2},
        {CHAR_TYPE_PLAYER, CHAR_LOD_00, 0, 0}, {CHAR_TYPE_PLAYER, CHAR_LOD_05, 0, 1},
        {CHAR_TYPE_BENCH, CHAR_LOD_01, 0, 2},  {CHAR_TYPE_PLAYER, CHAR_LOD_06, 0, 2},
    };
    for (const Case& c : acase)
    {
        Char_tCharacter character{};
        character.body.iType = c.eType;
        EXPECT_EQ(_eClumpsEnumLodToeClumps(&character, c.eLod, c.bShadow), c.iIndex)
            << int(c.eType) << " " << int(c.eLod) << " " << c.bShadow;
    }
}

// ---- the picture of a frame -------------------------------------------------------------------

namespace
{

// A rigid model as the kit's modellers make them, in centimetres with y up: a four-sided
// pyramid 240 cm across and 300 cm tall standing on its base, its faces in four shades.
RpAtomic* PyramidAtomic(RwFrame* frame)
{
    RpGeometry* g = RpGeometryCreate(12, 4, rpGEOMETRYPOSITIONS | rpGEOMETRYPRELIT);
    const RwV3d apex = {0.0f, 300.0f, 0.0f};
    const RwV3d base[4] = {{-120.0f, 0.0f, -120.0f},
                           {120.0f, 0.0f, -120.0f},
                           {120.0f, 0.0f, 120.0f},
                           {-120.0f, 0.0f, 120.0f}};
    const RwRGBA shade[4] = {
        {230, 60, 50, 255}, {250, 240, 230, 255}, {170, 40, 35, 255}, {200, 190, 180, 255}};
    for (int f = 0; f < 4; ++f)
    {
        g->morphTarget[0].verts[3 * f + 0] = base[f];
        g->morphTarget[0].verts[3 * f + 1] = base[(f + 1) % 4];
        g->morphTarget[0].verts[3 * f + 2] = apex;
        for (int k = 0; k < 3; ++k)
            g->preLitLum[3 * f + k] = shade[f];
        g->triangles[f] = {{RwUInt16(3 * f), RwUInt16(3 * f + 1), RwUInt16(3 * f + 2)}, 0};
    }
    RpMaterial* m = RpMaterialCreate();
    RpGeometryAddMaterial(g, m);
    RpMaterialDestroy(m);
    RpAtomic* a = RpAtomicCreate();
    RpAtomicSetGeometry(a, g, 0);
    RpGeometryDestroy(g);
    RpAtomicSetFrame(a, frame);
    return a;
}

}  // namespace

TEST(GameDrawPicture, AGridAndARigidModelDrawnByTheHandlerFromTheStartView)
{
    gameview::Setup view(false);
    AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    AppDir_appdir.CheckForModeChange();
    Cut_cutscene = Cut_tCutScene{};
    ActionReplay_cutscene = ActionReplay_tCutscene{};
    Replay_replay = Replay_tReplay{};
    GameDraw_iMissedDrawFrames = 0;
    Char_InitCharacterList();
    DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);

    RpClump* ground = RpClumpCreate();
    RwFrame* groundFrame = RwFrameCreate();
    RpClumpSetFrame(ground, groundFrame);
    RpClumpAddAtomic(ground, gameview::GroundAtomic(groundFrame));
    PF_Playfield.pRpClumpPlayfield = ground;
    _PF_InitPlayfield();

    RpClump* model = RpClumpCreate();
    RwFrame* modelFrame = RwFrameCreate();
    RpClumpSetFrame(model, modelFrame);
    RpClumpAddAtomic(model, PyramidAtomic(modelFrame));
    DataBody_apClumps[0].pRpClump = model;

    // A participant whose instance has no animation list: its body draws rigidly, placed and
    // turned by the instance (0.4 rad shows two faces unequally).
    Player_tPlayer player{};
    player.iRole = PLAYER_ROLE_PITCHER;
    Char_tCharacter character{};
    Char_Init(&character, CHAR_TYPE_PLAYER, &player, nullptr);
    Char_ChangeState(&character, CHAR_STATE_IDLE);
    character.body.anim.drawSkin.pAnimDataList = nullptr;
    character.body.iLOD = CHAR_LOD_00;
    Char_Reposition(&character, 30.0f, 22.0f, 0.0f, 0.4f);
    player.pcharacter = &character;
    Player_tPlayer* ppitcherSaved = Player_applayer[PLAYER_ROLE_PITCHER];
    Player_applayer[PLAYER_ROLE_PITCHER] = &player;

    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    Player_applayer[PLAYER_ROLE_PITCHER] = ppitcherSaved;
    EXPECT_EQ(GameDraw_siFrameClones, 1);
    EXPECT_EQ(character.body.anim.drawSkin.bVisible, 1);
    EXPECT_EQ(kitsetup::CheckGolden("gamedraw_rigid_model"), "");

    DataBody_apClumps[0].pRpClump = nullptr;
    Char_destroyCharacterList();
    Char_InitCharacterList();
    PF_UnLoadPlayfield();
    RpClumpDestroy(model);
    RpClumpDestroy(ground);
    AppDir_appdir = AppDir_cAppDir();
}

TEST_F(GameDrawTest, TheFortyNinthActiveCharacterGetsNoAnimatorAndIsNeitherBoundNorDrawn)
{
    aplayer.assign(49, Player_tPlayer{});
    acharacter.assign(49, Char_tCharacter{});
    // Frozen, so that none of them needs a slot among the scene's characters to be drawn.
    for (int i = 0; i < 49; ++i)
    {
        Make(CHAR_TYPE_PLAYER, 40.0f + 0.1f * float(i), 40.0f, PLAYER_ROLE_NULL, CHAR_STATE_FREEZE);
    }
    EXPECT_EQ(DataBody_AnimatorsInUse(), 48);
    EXPECT_NE(acharacter[47].body.pAnimatorResource, nullptr);
    EXPECT_EQ(acharacter[48].body.pAnimatorResource, nullptr);
    Body_drawcounts = {};
    Pass();
    EXPECT_EQ(Body_drawcounts.iBodies, 48);
    EXPECT_EQ(acharacter[47].body.bInCameraTest, 1);
    EXPECT_EQ(acharacter[48].body.bInCameraTest, 1);  // in view, yet not drawn
    // Back to NULL gives the slot back; the next one to leave NULL takes it.
    Char_ChangeState(&acharacter[0], CHAR_STATE_NULL);
    EXPECT_EQ(acharacter[0].body.pAnimatorResource, nullptr);
    Char_ChangeState(&acharacter[48], CHAR_STATE_IDLE);
    Char_ChangeState(&acharacter[48], CHAR_STATE_NULL);
    Char_ChangeState(&acharacter[48], CHAR_STATE_RUN);
    EXPECT_NE(acharacter[48].body.pAnimatorResource, nullptr);
}

TEST_F(GameDrawTest, AnUmpireHasNoHeadAndNoHandsAPlayerAtLevelZeroHasHands)
{
    Char_tCharacter* pump = Make(CHAR_TYPE_UMP, 40.0f, 40.0f);
    Char_tCharacter* pplayer = Make(CHAR_TYPE_PLAYER, 42.0f, 40.0f, PLAYER_ROLE_PITCHER);
    Body_drawcounts = {};
    Pass();
    EXPECT_EQ(Body_drawcounts.iBodies, 2);
    EXPECT_EQ(Body_drawcounts.iHands, 2);  // the player's two
    EXPECT_EQ(pump->body.mHeadData.mpModel, nullptr);
    // Beyond level 0 the player draws no hands either.
    pplayer->body.iLOD = CHAR_LOD_05;
    Body_drawcounts = {};
    Pass();
    EXPECT_EQ(Body_drawcounts.iHands, 0);
}

namespace
{

RpClump* ReadClump(const std::vector<uint8_t>& bytes)
{
    return ReadFirstChunk<RpClump>(bytes, rwID_CLUMP, RpClumpStreamRead);
}

}  // namespace

TEST_F(GameDrawTest, ARigidHeadIsNotDrawnOnTheSkeleton)
{
    // Only a skinned head follows the body's joints (animview's skinned strips draw the disc's).
    RpClump* prigid = ReadClump(MkRes_BoxModel(16.0f, 24.0f, 20.0f, 1, false));
    ASSERT_NE(prigid, nullptr);
    Char_tCharacter* p = Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_PITCHER);
    p->body.mHeadData.mpModel = prigid;
    Body_drawcounts = {};
    Pass();
    EXPECT_EQ(Body_drawcounts.iBodies, 1);
    EXPECT_EQ(Body_drawcounts.iHeads, 0);
    p->body.mHeadData.mpModel = nullptr;
    RpClumpDestroy(prigid);
}

TEST_F(GameDrawTest, BodiesAreQueuedByTheirUniformsSideAndAnyOtherSideIsNotQueued)
{
    Char_tCharacter* p = Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_PITCHER);
    Body_StartDraw();
    const struct
    {
        uint8_t team;
        const tTeamBodyListType* plist;
    } acase[] = {{0, &gtBodyList.tTeam0},
                 {1, &gtBodyList.tTeam1},
                 {0xFF, &gtBodyList.tVarious},
                 {5, nullptr}};
    for (const auto& c : acase)
    {
        p->body.mAccessoryData.mTeam = c.team;
        Body_DrawDeferred(&p->body, clump, &Game_game.renderGame);
        for (const tTeamBodyListType* l :
             {&gtBodyList.tTeam0, &gtBodyList.tTeam1, &gtBodyList.tVarious})
        {
            EXPECT_EQ(l->iCount, l == c.plist ? 1 : 0) << int(c.team);
        }
        Body_StartDraw();
    }
    // A list holds 70: the 71st is refused.
    p->body.mAccessoryData.mTeam = 1;
    for (int i = 0; i < 71; ++i)
    {
        Body_DrawDeferred(&p->body, clump, &Game_game.renderGame);
    }
    EXPECT_EQ(gtBodyList.tTeam1.iCount, 70);
    Body_StartDraw();
}

TEST_F(GameDrawTest, AnEmptyListStartsNoBatchAndABodyOutOfViewDrawsOnlyItsBat)
{
    Body_drawcounts = {};
    Body_StartDraw();
    Body_FlushDeferred();
    EXPECT_EQ(Body_drawcounts.iBatches, 0);
    EXPECT_EQ(PS2TexUpload_IsBatchInProgress(), 0);

    // A bat riding on the body's skeleton; on the create-a-player screen a bat draws without a
    // view test, so only the body's own test decides.
    Char_tCharacter* p = Make(CHAR_TYPE_PLAYER, 40.0f, 40.0f, PLAYER_ROLE_BATTER);
    _DrawSkin_tDrawSkin bat{};
    DrawSkin_Init(&bat, &p->body.anim.animseq, nullptr);
    bat.pRpClump = clump;
    p->body.anim.pDrawSkinBat = &bat;
    ClResource* presources = Mn_GetResources();
    presources->mCreatePlayerHeadsAreLoaded = 1;
    p->body.bInCameraTest = 0;
    Body_DrawDeferred(&p->body, clump, &Game_game.renderGame);
    Body_FlushDeferred();
    EXPECT_EQ(Body_drawcounts.iBodies, 0);
    EXPECT_EQ(Body_drawcounts.iBats, 1);
    EXPECT_EQ(Body_drawcounts.iBatches, 0);  // nothing in view: the bat batched on its own
    EXPECT_EQ(PS2TexUpload_IsBatchInProgress(), 0);
    presources->mCreatePlayerHeadsAreLoaded = 0;
    Bat_Draw(nullptr, nullptr, &Game_game.renderGame);  // no instance: nothing
    EXPECT_EQ(Body_drawcounts.iBats, 1);
    p->body.anim.pDrawSkinBat = nullptr;
}
