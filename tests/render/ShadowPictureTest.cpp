// Players' projected shadows on the first park by day, drawn by the game's draw handler from the
// broadcast camera high behind home plate: the shadow manager renders each player's silhouette into its
// camera-texture raster from the disc's day sun and projects it onto the shadow ground of the
// sample disc ("shadowg.dff", turned into kit space by the resource manager), infield and mound.
// Compared with tests/render/golden/shadows_day.png and, seen from the side of the sun's path,
// shadows_day_mound.png (GS_UPDATE_GOLDEN=1 rewrites). The players are
// rigid figures standing in for the skinned bodies (their silhouettes are all the shadow needs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/gs/Gs.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/Char.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/INIFile.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/Lights.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/Playfield.h"
#include "src/render/RenderGame.h"
#include "src/render/Shadow.h"
#include "src/render/ShadowManager.h"
#include "src/render/vu/VuPrograms.h"
#include "src/replay/ReplayGame.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamObjects.h"
#include "tests/anim/AnimSampleKit.h"
#include "tests/render/GameViewSetup.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/assets/ParkModel.h"
#include "tools/mkdisc/resources/ShadowGround.h"
#include "tools/mkdisc/resources/Stadium.h"
#include "tests/render/ReadFirstChunk.h"

namespace
{

// A player-sized figure in centimetres with y up, facing +z: legs, body, arms and cap, each box's
// faces in three shades of grey so its shape reads.
RpAtomic* FigureAtomic(RwFrame* frame)
{
    struct Box
    {
        float x0, y0, z0, x1, y1, z1;
        RwUInt8 grey;
    };
    const Box boxes[] = {
        {-22, 0, -9, -4, 88, 9, 150},     {4, 0, -9, 22, 88, 9, 150},
        {-24, 88, -13, 24, 152, 13, 235}, {-36, 92, -7, -25, 150, 7, 220},
        {25, 92, -7, 36, 150, 7, 220},    {-11, 153, -11, 11, 180, 11, 60},
    };
    constexpr int kBoxes = int(std::size(boxes));
    RpGeometry* g =
        RpGeometryCreate(24 * kBoxes, 12 * kBoxes, rpGEOMETRYPOSITIONS | rpGEOMETRYPRELIT);
    RwV3d* v = g->morphTarget[0].verts;
    int nv = 0, nt = 0;
    for (const Box& b : boxes)
    {
        const RwV3d c[8] = {{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0},
                            {b.x0, b.y1, b.z0}, {b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1},
                            {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}};
        const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                 {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
        const float shade[6] = {0.7f, 1.0f, 0.85f, 0.85f, 1.0f, 0.6f};
        for (int f = 0; f < 6; ++f)
        {
            const auto grey = RwUInt8(float(b.grey) * shade[f]);
            for (int k = 0; k < 4; ++k)
            {
                v[nv + k] = c[faces[f][k]];
                g->preLitLum[nv + k] = {grey, grey, grey, 255};
            }
            g->triangles[nt++] = {{RwUInt16(nv), RwUInt16(nv + 1), RwUInt16(nv + 2)}, 0};
            g->triangles[nt++] = {{RwUInt16(nv), RwUInt16(nv + 2), RwUInt16(nv + 3)}, 0};
            nv += 4;
        }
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

RpClump* ReadClump(const std::vector<uint8_t>& bytes)
{
    return ReadFirstChunk<RpClump>(bytes, rwID_CLUMP, RpClumpStreamRead);
}

// Where the figures stand (field feet) and which way they face (radians).
struct Spot
{
    Player_enumRole eRole;
    float x, y, fFacing;
};
const Spot kSpots[] = {
    {PLAYER_ROLE_PITCHER, 42.8f, 42.8f, 3.9f}, {PLAYER_ROLE_NULL, 70.0f, 36.0f, 3.4f},
    {PLAYER_ROLE_NULL, 85.0f, 60.0f, 3.7f},    {PLAYER_ROLE_NULL, 60.0f, 85.0f, 4.1f},
    {PLAYER_ROLE_NULL, 36.0f, 70.0f, 4.4f},    {PLAYER_ROLE_NULL, 60.0f, 52.0f, 2.0f},
    {PLAYER_ROLE_NULL, 53.0f, 34.0f, 2.4f},
};
constexpr int kPlayers = int(std::size(kSpots));

class ShadowPicture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made before the kit starts: the dictionary's builder runs an engine of its own.
        kitsetup::Stop();
        ASSERT_TRUE(MkRes_ParkDictionary(&s_dictionary));
        s_day = MkAssets_ParkModelBytes(MkAssets_kSamplePark, false);
        s_ground = MkRes_ShadowGround();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_anims.Ok());
        ASSERT_TRUE(kitsetup::Start(0, PluginAttach, true));
        VuPrograms_Register();
        ASSERT_EQ(PS2AtomicPipe_Open(), 1);
        m_world.emplace(&Game_game.renderGame);
        ASSERT_TRUE(m_world->bReady);
        GameDraw_Init();
        AppDir_appdir = AppDir_cAppDir(kitsetup::kQuietModeTable);
        AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
        AppDir_appdir.CheckForModeChange();
        Cut_cutscene = Cut_tCutScene{};
        ActionReplay_cutscene = ActionReplay_tCutscene{};
        Replay_replay = Replay_tReplay{};
        GameDraw_iMissedDrawFrames = 0;

        // The park by day with the disc's lighting.
        RwTexDictionary* dictionaries[1] = {};
        ASSERT_EQ(loadRWTextureDicCallback(s_dictionary.data(), int(s_dictionary.size()),
                                           dictionaries, 0),
                  0);
        m_dictionary = dictionaries[0];
        ASSERT_NE(m_dictionary, nullptr);
        RwTexDictionarySetCurrent(m_dictionary);
        RpClump* models[1] = {};
        ASSERT_EQ(loadRWStadiumClumpCallback(s_day.data(), int(s_day.size()), models, 0), 0);
        m_park = models[0];
        ASSERT_NE(m_park, nullptr);
        PF_Playfield.pRpClumpPlayfield = m_park;
        _PF_InitPlayfield();
        const std::string ini = MkRes_LightParamsIni();
        tINIFile* f = INIFile_OpenFileFromBuffer("light.ini", ini.data(), int(ini.size()));
        ASSERT_NE(f, nullptr);
        m_res = Mn_GetResources();
        ASSERT_NE(m_res, nullptr);
        m_res->loadLightParametersFromINIFile(f, 'd');
        INIFile_CloseFile(f);
        m_settings.iCondition = 0;  // day
        Game_game.psettings = &m_settings;
        Ren_LightsOpen(&m_settings);
        ASSERT_NE(Ren_pRpLightDirectionalA, nullptr);

        // The shadow ground as the game set loads it.
        m_ground = ReadClump(s_ground);
        ASSERT_NE(m_ground, nullptr);
        m_res->mpModels[28] = m_ground;
        m_res->loadShadowWorld();
        ASSERT_NE(pShadowWorld, nullptr);
        ASSERT_EQ(Shadow_Init(), 1);

        Char_InitCharacterList();
        DataBody_RwAnimatorBodyInit(BODY_ANIMATOR_SLOTS);
        m_figure = RpClumpCreate();
        RwFrame* frame = RwFrameCreate();
        RpClumpSetFrame(m_figure, frame);
        RpClumpAddAtomic(m_figure, FigureAtomic(frame));
        for (_DataBodyRW_tClump& c : DataBody_apClumps)
            c.pRpClump = m_figure;
        m_players.assign(kPlayers, Player_tPlayer{});
        m_characters.assign(kPlayers, Char_tCharacter{});
        for (int i = 0; i < kPlayers; ++i)
        {
            Char_tCharacter& c = m_characters[size_t(i)];
            m_players[size_t(i)].iRole = kSpots[i].eRole;
            Char_Init(&c, CHAR_TYPE_PLAYER, &m_players[size_t(i)], nullptr);
            Char_ChangeState(&c, CHAR_STATE_IDLE);
            c.body.anim.drawSkin.pAnimDataList = nullptr;
            c.body.iLOD = CHAR_LOD_00;
            Char_Reposition(&c, kSpots[i].x, kSpots[i].y, 0.0f, kSpots[i].fFacing);
            // On the field, as in a game: the draw passes only take the scene's characters.
            m_players[size_t(i)].pcharacter = &c;
            Player_applayer[i] = &m_players[size_t(i)];
        }
    }

    void TearDown() override
    {
        Shadow_Shutdown();
        for (_DataBodyRW_tClump& c : DataBody_apClumps)
            c.pRpClump = nullptr;
        std::fill(std::begin(Player_applayer), std::end(Player_applayer), nullptr);
        Char_destroyCharacterList();
        Char_InitCharacterList();
        RpClumpDestroy(m_figure);
        if (pShadowWorld != nullptr)
        {
            RpWorldRemoveClump(pShadowWorld, pShadowGeoClump);
            RpWorldDestroy(pShadowWorld);
        }
        pShadowWorld = nullptr;
        pShadowGeoClump = nullptr;
        if (m_res != nullptr)
            m_res->mpModels[28] = nullptr;
        if (m_ground != nullptr)
            RpClumpDestroy(m_ground);
        Ren_LightsClose();
        PF_UnLoadPlayfield();
        if (m_park != nullptr)
            RpClumpDestroy(m_park);
        if (m_dictionary != nullptr)
            RwTexDictionaryDestroy(m_dictionary);
        AppDir_appdir = AppDir_cAppDir();
        Game_game.psettings = nullptr;
        Game_game.renderGame = Ren_tRender{};
        m_world.reset();
        PS2AtomicPipe_Close();
        kitsetup::Stop();
    }

    static inline std::vector<uint8_t> s_dictionary, s_day, s_ground;
    ClResource* m_res = nullptr;
    RpClump* m_park = nullptr;
    RpClump* m_ground = nullptr;
    RpClump* m_figure = nullptr;
    RwTexDictionary* m_dictionary = nullptr;
    Game_tSettings m_settings{};
    std::vector<Player_tPlayer> m_players;
    AnimTest_SampleGame m_anims;  // the sample disc's animations and the game's heaps
    std::vector<Char_tCharacter> m_characters;
    std::optional<gameview::World> m_world;
};

TEST_F(ShadowPicture, PlayersShadowsFallAwayFromTheDaySunOnTheInfieldAndTheMound)
{
    // The broadcast camera high behind home plate, looking down at the mound.
    const Vector3_tVector from = {2.0f, 2.0f, 30.0f}, at = {55.0f, 55.0f, 0.0f};
    Cam_Set(GameCam_pcamera, &from, &at, 0.0f, GameCam_GetFOV());
    ASSERT_EQ(RwCamera_Update(GameCam_prwcamera, GameCam_pcamera), 1);
    // Two frames: the first renders every new holder's texture (forced), the second only the two
    // most urgent and projects the rest from their last silhouettes.
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    GameDraw_DrawHandler(2, 1.0f / 30.0f, 2);
    EXPECT_EQ(g_shadowData.visibleList.numCharacters, kPlayers);
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("shadows_day"), "");
    // Close to the mound: the pitcher's silhouette lies on its slope, away from the sun.
    const Vector3_tVector near = {33.0f, 61.0f, 10.0f}, mound = {46.0f, 44.0f, 0.0f};
    Cam_Set(GameCam_pcamera, &near, &mound, 0.0f, GameCam_GetFOV());
    ASSERT_EQ(RwCamera_Update(GameCam_prwcamera, GameCam_pcamera), 1);
    GameDraw_DrawHandler(3, 1.0f / 30.0f, 3);
    EXPECT_EQ(kitsetup::CheckGolden("shadows_day_mound"), "");
}

}  // namespace

namespace
{

// Texels of a shadow texture whose alpha bit is set (drawn silhouette).
int Drawn(const RwRaster* r, int row = -1)
{
    const RwUInt32 tbp = r->sky.tex0Lsb & 0x3FFF;
    int n = 0;
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            if (row < 0 || y == row)
                n += (Gs_ReadPixel(tbp, 64 * ((r->width + 63) / 64), GS_PSMCT16S, x, y) & 0x8000) !=
                     0;
    return n;
}

}  // namespace

TEST_F(ShadowPicture, EveryNewHolderIsRenderedFirstThenTheTwoMostUrgentAFrame)
{
    GameDraw_DrawHandler(1, 1.0f / 30.0f, 1);
    const tagShadow_CharacterPtrList& visible = g_shadowData.visibleList;
    ASSERT_EQ(visible.numCharacters, kPlayers);
    for (int i = 0; i < visible.numCharacters; ++i)
    {
        SCOPED_TRACE(i);
        const tagShadow_ShadowCharacter* sc = visible.pCharacter[i];
        ASSERT_NE(sc->pCacheEntry, nullptr);
        EXPECT_EQ(sc->pCacheEntry->pParentCache, &g_shadowData.m_cameraCache[i < 3 ? 0 : 1]);
        EXPECT_EQ(sc->iLastRenderFrame, 1u);
        EXPECT_EQ(sc->forceShadowUpdate, 0);
        const tagProjTexShadowCam* cam = sc->pCacheEntry->pShadowCam;
        // The silhouette, inside the clear border the scissor keeps.
        EXPECT_GT(Drawn(cam->pShadowRaster), 20);
        EXPECT_EQ(Drawn(cam->pShadowRaster, 0), 0);
        // The ground under the player: the quad and the shadow ground's cells, within 22.
        EXPECT_GE(cam->vb.count, 6u);
        EXPECT_LE(cam->vb.count, kShadowMaxVertices);
        EXPECT_EQ(cam->vb.count % 3, 0u);
    }
    GameDraw_DrawHandler(2, 1.0f / 30.0f, 2);
    int rendered = 0;
    for (int i = 0; i < visible.numCharacters; ++i)
        rendered += visible.pCharacter[i]->iLastRenderFrame == 2u;
    EXPECT_EQ(rendered, 2);
}

TEST_F(ShadowPicture, TheShadowGroundIsTheFieldInFeetTurnedIntoCentimetresWithYUp)
{
    ASSERT_EQ(pShadowGeoClump, m_ground);
    ASSERT_EQ(m_ground->atomics.count, 1);
    const auto* atomic = static_cast<const RpAtomic*>(m_ground->atomics.items[0]);
    const RpGeometry* g = atomic->geometry;
    // A few hundred triangles: 20 ft cells over the infield, 40 ft ones out to 420 ft, the mound.
    EXPECT_GT(g->numTriangles, 300);
    EXPECT_LT(g->numTriangles, 1000);
    const RwMatrix* ltm = RwFrameGetLTM(RpClumpGetFrame(m_ground));
    float top = 0.0f, reach = 0.0f;
    for (int i = 0; i < g->numVertices; ++i)
    {
        RwV3d p;
        RwV3dTransformPoints(&p, &g->morphTarget[0].verts[i], 1, ltm);
        top = std::max(top, p.y);
        reach = std::max(reach, std::hypot(std::max(0.0f, p.x), std::max(0.0f, -p.z)));
    }
    EXPECT_NEAR(top, 10.0f / 12.0f * 30.48f, 0.01f) << "the mound's plateau, 10 inches up";
    // Cells reach 420 ft from home, the farthest corner of one less than a cell's diagonal beyond.
    EXPECT_GT(reach, 420.0f * 30.48f);
    EXPECT_LT(reach, (420.0f + 40.0f * std::sqrt(2.0f)) * 30.48f);
    // Every triangle faces up in the kit's space: the sun's shadows fall on all of it.
    for (int t = 0; t < g->numTriangles; ++t)
    {
        RwV3d v[3];
        for (int k = 0; k < 3; ++k)
            RwV3dTransformPoints(&v[k], &g->morphTarget[0].verts[g->triangles[t].vertIndex[k]], 1,
                                 ltm);
        RwV3d e1, e2, n;
        RwV3dSub(&e1, &v[1], &v[0]);
        RwV3dSub(&e2, &v[2], &v[0]);
        RwV3dCrossProduct(&n, &e1, &e2);
        ASSERT_GT(n.y, 0.0f) << t;
    }
}
