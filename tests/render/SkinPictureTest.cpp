// The sample disc's body models drawn by the skinned-mesh renderer: the level-0 player in the
// rest pose by day from the front and the side, the bat, and the environment pass on a batting
// helmet. Compared with tests/render/golden/skin_*.png (GS_UPDATE_GOLDEN=1 rewrites).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/gs/Dma.h"
#include "src/anim/DataBody.h"
#include "src/anim/Hier.h"
#include "src/anim/PlayerSkeleton.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Skeleton.h"
#include "src/render/Skin.h"
#include "src/render/SkinGeneric.h"
#include "src/render/SkinLighting.h"
#include "src/render/SkinRender.h"
#include "src/render/vu/VuPrograms.h"
#include "platform/rw/RxPipeline.h"
#include "src/render/SkinMesh.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/TexUpload.h"
#include "tests/render/KitSetup.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

RwBool DrawPiece(RpAtomic*, RpMaterial*, float*, float*, RwTexture**)
{
    return 1;
}

// A null return ends RpClumpForAllAtomics, so the caller's pointer keeps the first atomic; for an
// empty clump it is never written and stays as the caller set it.
RpAtomic* FirstAtomic(RpAtomic* atomic, void* data)
{
    *static_cast<RpAtomic**>(data) = atomic;
    return nullptr;
}

// Sets up a kit, texture dictionary, camera and daylight for each test and takes them down again.
// A test calls Load, then RestPose if its model follows a skeleton, then Look and Draw for each
// view, and compares the picture after each Draw. RestPose needs the clump that Load stores.
class SkinPicture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made while no kit runs: the dictionary's builder runs an engine of its own.
        kitsetup::Stop();
        ASSERT_TRUE(MkRes_SystemDictionary(&s_system));
    }

    void SetUp() override
    {
        // The game's 32-bit depth buffer: the renderers' 24-bit depths fit it.
        ASSERT_TRUE(kitsetup::Start(0, ::PluginAttach, true));
        VuPrograms_Register();
        RwMemory mem{s_system.data(), RwUInt32(s_system.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        ASSERT_TRUE(RwStreamFindChunk(s, 0x16, nullptr, nullptr));
        dictionary = RwTexDictionaryStreamRead(s);
        RwStreamClose(s, nullptr);
        ASSERT_NE(dictionary, nullptr);
        // Models loaded later look their textures up by name in the current dictionary, so it has
        // to be set before Load runs.
        RwTexDictionarySetCurrent(dictionary);
        raster = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
        camera = RwCameraCreate();
        RwCameraSetRaster(camera, raster);
        zraster = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
        RwCameraSetZRaster(camera, zraster);
        RwCameraSetFrame(camera, RwFrameCreate());
        // 0.35 is 0.5 * 448 / 640, which keeps pixels square. At distance d the 640 pixels span d
        // units, so 740 units away one unit covers about 0.86 pixels.
        const RwV2d window = {0.5f, 0.35f};
        RwCameraSetViewWindow(camera, &window);
        RwCameraSetNearClipPlane(camera, 10.0f);
        RwCameraSetFarClipPlane(camera, 5000.0f);
        // Day light: the sun high behind the camera's left, a blue sky over brown ground.
        RpSkinLightingParams light;
        RpSkinInitLightingParamsStruct(&light);
        light.inf_dir = {-0.5f, -0.8f, -0.3f};
        light.inf_diffuse_color = {190, 180, 160, 255};
        light.hemi_axis = {0.0f, 1.0f, 0.0f};
        light.hemi_top_color = {150, 160, 180, 255};
        light.hemi_bottom_color = {90, 80, 60, 255};
        RpSkinSetLightingParams(&light);
    }
    void TearDown() override
    {
        // These settings belong to the renderer, not to the fixture, and could otherwise carry
        // over into the next test, whose fixture has arrays of its own.
        RpSkinSetEnabledAccessories(nullptr, 0);
        RpSkinSetAccessoryUVOffsets(nullptr);
        RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
        RpSkinSetHierarchyMatrices(nullptr, nullptr, 0);
        RpSkinSetEnvMapTexture(nullptr);
        if (clump != nullptr)
            RpClumpDestroy(clump);
        RwFrame* f = RwCameraGetFrame(camera);
        RwCameraDestroy(camera);
        RwFrameDestroy(f);
        RwRasterDestroy(raster);
        RwRasterDestroy(zraster);
        RwTexDictionarySetCurrent(nullptr);
        RwTexDictionaryDestroy(dictionary);
    }

    RpAtomic* Load(MkBody_eModel model)
    {
        // The stream reads from this local vector, so it is closed before the function returns.
        // The clump goes into the member that TearDown destroys, which leaves room for one Load
        // per test.
        const std::vector<uint8_t> bytes = MkBody_Model(model);
        RwMemory mem{const_cast<uint8_t*>(bytes.data()), RwUInt32(bytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        EXPECT_TRUE(RwStreamFindChunk(s, 0x10, nullptr, nullptr));
        clump = RpClumpStreamRead(s);
        RwStreamClose(s, nullptr);
        EXPECT_NE(clump, nullptr);
        RpAtomic* atomic = nullptr;
        RpClumpForAllAtomics(clump, FirstAtomic, &atomic);
        // A geometry whose mesh blob is refused still loads, only without a model, so a non-null
        // clump alone does not show that there is something to draw.
        EXPECT_NE(SkinGeneric::GeometryGetModel(RpAtomicGetGeometry(atomic)), nullptr);
        RpSkinAtomicSetMeshRenderCallbackEx(atomic, DrawPiece);
        return atomic;
    }

    // The camera at `pos` (centimetres) looking along `at`, y up; the display cut to the
    // w x h rectangle centred on the screen.
    void Look(RwV3d pos, RwV3d at, int w, int h)
    {
        RwMatrix* m = RwFrameGetMatrix(RwCameraGetFrame(camera));
        const RwV3d up = {0.0f, 1.0f, 0.0f};
        m->at = at;
        m->up = up;
        // right is up x at: for at = (-1, 0, 0) it is (0, 0, 1). Nothing is normalised here, so at
        // must be horizontal and of about unit length for the three axes to form a rotation.
        m->right = {up.y * at.z - up.z * at.y, up.z * at.x - up.x * at.z,
                    up.x * at.y - up.y * at.x};
        m->pos = pos;
        // The matrix was written through its pointer, which RenderWare cannot notice; this call
        // marks the frame as changed so that the camera picks up the new position.
        RwFrameUpdateObjects(RwCameraGetFrame(camera));
        // The rectangle keeps the screen's centre: 96 x 176 starts at (320 - 48, 224 - 88) = (272,
        // 136). It crops the picture and does not change its scale.
        Gs_SetDisplay({0, 10, GS_PSMCT32, 320 - w / 2, 224 - h / 2, w, h});
    }

    // One frame: clear, the model's textures resident, the atomic drawn.
    void Draw(RpAtomic* atomic, const std::vector<uint8_t>& pieces, const RwUInt8* uv)
    {
        ASSERT_NE(RwCameraBeginUpdate(camera), nullptr);
        const RwRGBA sky = {110, 150, 210, 255};
        RwCameraClear(camera, &sky, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
        PS2TexUpload_BeginBatchUpload();
        PS2TexUpload_AddAtomicTexturesToBatch(atomic, nullptr);
        if (RwTexture* env = RpSkinGetEnvMapTexture())
            PS2TexUpload_AddTexToBatch(env, 0);
        PS2TexUpload_UploadBatch();
        SkinGenericNewFrame();
        RpSkinStartModel();
        RpSkinSetEnabledAccessories(pieces.data(), RwInt32(pieces.size()));
        RpSkinSetAccessoryUVOffsets(uv);
        // Zeroed before each draw, so that nothing left in the block by one view can change the
        // next.
        std::memset(block.data(), 0, block.size());
        RpSkinSetPrivateAccessoryData(block.data(), RwInt32(block.size()), 1);
        ASSERT_NE(RpAtomicRender(atomic), nullptr);
        PS2TexUpload_EndBatchUpload();
        RwCameraEndUpdate(camera);
        _rwDMAForceBufferSwap();
    }

    // The rest pose through the body's joint map.
    void RestPose(RpAtomic* atomic)
    {
        RpHAnimHierarchy* h = RpHAnimFrameGetHierarchy(RpClumpGetFrame(clump));
        ASSERT_NE(h, nullptr);
        RpSkinAtomicSetHAnimHierarchy(atomic, h);
        // Kept in a member because the renderer is handed a pointer to the matrices here, while
        // the drawing happens later, in Draw.
        joints = MkBody_RestJoints();
        RpSkinSetHierarchyMatrices(joints[0].data(), MkBody_aBodyJointMap.data(), 61);
    }

    static inline std::vector<uint8_t> s_system;
    RwTexDictionary* dictionary = nullptr;
    RwRaster* raster = nullptr;
    RwRaster* zraster = nullptr;
    RwCamera* camera = nullptr;
    RpClump* clump = nullptr;
    std::array<uint8_t, 512> block{};
    std::array<std::array<float, 16>, 61> joints{};
    // A pair of bytes for each piece: piece p has its u at 2 * p and its v at 2 * p + 1. Entries a
    // test does not set stay zero.
    std::array<RwUInt8, 512> uv{};
};

// A fielder's pieces with the name "ROSSA" (glyphs) and number 23 on the back.
std::vector<uint8_t> Fielder(std::array<RwUInt8, 512>& uv)
{
    std::vector<uint8_t> pieces;
    for (int p : MkBody_FielderPieces())
        pieces.push_back(uint8_t(p));
    const char* name = "ROSSA";
    const int glyphU[26] = {0,  24, 49, 74, 99, 0,  24, 49, 74, 99, 0,  24, 49,
                            74, 99, 0,  24, 49, 74, 99, 0,  24, 49, 74, 99, 0};
    const int glyphV[26] = {0,  0,  0,  0,  0,  31, 31, 31,  31,  31,  63,  63,  63,
                            63, 63, 95, 95, 95, 95, 95, 127, 127, 127, 127, 127, 159};
    for (int i = 0; i < 5; ++i)
    {
        // The index is the letter's place from 'A', so name must use capitals A to Z. 'R' is 17,
        // which gives (49, 95) and goes to piece 166, bytes 332 and 333 of uv.
        const int c = name[i] - 'A';
        uv[size_t(2 * (166 + i))] = RwUInt8(glyphU[c]);
        uv[size_t(2 * (166 + i) + 1)] = RwUInt8(glyphV[c]);
    }
    // Big digits: "3" (glyph 50: 127, 63) on the ones place, "2" (glyph 49: 211, 0) on the tens.
    uv[2 * 189] = 127;
    uv[2 * 189 + 1] = 63;
    uv[2 * 199] = 211;
    uv[2 * 199 + 1] = 0;
    return pieces;
}

TEST_F(SkinPicture, PlayerInTheRestPoseFromTheFrontAndTheSide)
{
    RpAtomic* atomic = Load(MKBODY_PLAYER_D00);
    RestPose(atomic);
    const std::vector<uint8_t> pieces = Fielder(uv);
    // At 740 units the 96 x 176 window shows about 111 x 203 units, centred at height 95, so the
    // view runs from about -7 to 197 at the body's axis.
    Look({740.0f, 95.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 96, 176);
    Draw(atomic, pieces, uv.data());
    EXPECT_EQ(Gs_GetStats().nErrors, 0u);
    EXPECT_EQ(kitsetup::CheckGolden("skin_player_front"), "");
    Look({0.0f, 95.0f, 740.0f}, {0.0f, 0.0f, -1.0f}, 96, 176);
    Draw(atomic, pieces, uv.data());
    EXPECT_EQ(kitsetup::CheckGolden("skin_player_side"), "");
    // From behind: the name and the number.
    Look({-170.0f, 135.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 160, 112);
    Draw(atomic, pieces, uv.data());
    EXPECT_EQ(kitsetup::CheckGolden("skin_player_back"), "");
}

// The bodies are bound to the rest pose the game's own skeleton evaluation gives: the joint
// matrices a body is drawn with in its rest pose equal the binds of the disc's models.
TEST_F(SkinPicture, TheDiscHeadIsSkinnedWhollyToTheHeadJoint)
{
    // Every vertex of a head wholly on node 31, which the level-0 joint map (the game's and the
    // bodies') takes to joint 60: drawn on a body's skeleton, the head turns with it.
    const std::vector<uint8_t> bytes = MkBody_HeadModel("generic_white");
    RwMemory mem{const_cast<uint8_t*>(bytes.data()), RwUInt32(bytes.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    ASSERT_TRUE(RwStreamFindChunk(s, 0x10, nullptr, nullptr));
    clump = RpClumpStreamRead(s);
    RwStreamClose(s, nullptr);
    ASSERT_NE(clump, nullptr);
    RpAtomic* atomic = nullptr;
    RpClumpForAllAtomics(clump, FirstAtomic, &atomic);
    ASSERT_NE(atomic, nullptr);
    const RpSkin* skin = RpSkinGeometryGetSkin(RpAtomicGetGeometry(atomic));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->vertexMaps.matrixIndices, nullptr);
    EXPECT_EQ(RpSkinGetNumBones(skin), 32u);
    EXPECT_EQ(MkBody_aBodyJointMap[MKBODY_HEAD_NODE], MKBODY_HEAD_JOINT);
    EXPECT_EQ(DataBodyRw_GetAnimTable(DATABODY_CLUMP_PLAYER_D00)[MKBODY_HEAD_NODE],
              MKBODY_HEAD_JOINT);
    // Guards the loop below: with no vertices, offHead would be 0 and the count would pass without
    // checking anything.
    EXPECT_GT(skin->numVertices, 100u);
    int offHead = 0;
    // The low byte of matrixIndices is the vertex's first bone and w0 is its weight. A weight of
    // exactly 1 leaves no share for other bones. Counting the misses gives one failure instead of
    // one per vertex.
    for (RwUInt32 v = 0; v < skin->numVertices; ++v)
        offHead += (skin->vertexMaps.matrixIndices[v] & 0xFF) != MKBODY_HEAD_NODE ||
                   skin->vertexMaps.matrixWeights[v].w0 != 1.0f;
    EXPECT_EQ(offHead, 0);
    EXPECT_NE(SkinGeneric::GeometryGetModel(RpAtomicGetGeometry(atomic)), nullptr);
}

// Evaluates the game's hierarchy on its own data, without a kit, and compares the result with the
// joints that RestPose feeds to the renderer.
TEST(SkinBodies, RestJointsAreTheGamesRestPose)
{
    constexpr int kN = PLAYERSKELETON_NUM_NODES;
    std::array<tHierarchyNode, kN> nodes{};
    std::array<uint8_t, kN> map{};
    std::array<int8_t, kN> stackBytes{};
    alignas(16) std::array<Pose_TransformData, kN> pose{};
    for (int i = 0; i < kN; ++i)
    {
        nodes[size_t(i)].u32_UID = uint32_t(i);
        nodes[size_t(i)].u32_type = PlayerSkeleton_aNodes[i].u32Flags;
        nodes[size_t(i)].restTranslation = PlayerSkeleton_aNodes[i].restTranslation;
        nodes[size_t(i)].restOrientation = PlayerSkeleton_aNodes[i].restOrientation;
        map[size_t(i)] = uint8_t(i);
        // The root gets the identity rotation instead of its rest orientation; the comparison
        // below starts at joint 1 and leaves the root out.
        pose[size_t(i)].quat =
            i == 0 ? Vector4_structVector{0, 0, 0, 1} : PlayerSkeleton_aNodes[i].restOrientation;
        pose[size_t(i)].trans = PlayerSkeleton_aNodes[i].restTranslation;
    }
    _Mstack_tMStack stack{};
    stack.pMstack_stack = stackBytes.data();
    stack.u32MaxStackDepth = kN;
    stack.u32Mstack_stack_depth = kN;
    stack.pMstack_context = stackBytes.data();
    tHierarchy hier{};
    hier.pMStack = &stack;
    hier.maplist_length = kN;
    hier.maplist = map.data();
    hier.num_nodes = kN;
    hier.nodes = nodes.data();
    hier.fScale = 1;
    alignas(16) std::array<Matrix4x4_tMatrix, kN> m{};
    ASSERT_TRUE(Hier_EvaluateHierarchy(&hier, nullptr, m.data(), pose.data(), nullptr));
    const auto joints = MkBody_RestJoints();
    for (int j = 1; j < kN; ++j)
    {
        float game[16];
        std::memcpy(game, &m[size_t(j)], sizeof game);
        // The last of the 16 floats is left out of the comparison; the first 15 may differ by
        // 2e-4, which allows for rounding in the two separate calculations.
        for (int k = 0; k < 15; ++k)
            EXPECT_NEAR(game[k], joints[size_t(j)][size_t(k)], 2e-4f) << j << ' ' << k;
    }
}

TEST_F(SkinPicture, BatTakesItsColourFromTheTextureOffset)
{
    RpAtomic* atomic = Load(MKBODY_BAT);
    // Without a hierarchy the bat follows its frame: laid at 60 degrees.
    RpSkinAtomicSetHAnimHierarchy(atomic, nullptr);
    const RwV3d z = {0.0f, 0.0f, 1.0f};
    RwFrameRotate(RpAtomicGetFrame(atomic), &z, -60.0f, rwCOMBINEREPLACE);
    // Appended after the rotation, the shift acts along the unrotated axes and moves the bat by
    // exactly (-40, -20, 0); combined before it, the shift would be turned by -60 degrees as well.
    const RwV3d shift = {-40.0f, -20.0f, 0.0f};
    RwFrameTranslate(RpAtomicGetFrame(atomic), &shift, rwCOMBINEPOSTCONCAT);
    // The u offset picks the colour: steps of 25 give 75 for colour 3, and the last of the ten,
    // 225, still fits the byte.
    uv[2 * 42] = 25 * 3;  // colour 3 of ten
    Look({0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, -1.0f}, 200, 120);
    Draw(atomic, {42}, uv.data());
    EXPECT_EQ(kitsetup::CheckGolden("skin_bat"), "");
}

TEST_F(SkinPicture, EnvironmentPassOnAHelmet)
{
    RpAtomic* atomic = Load(MKBODY_PLAYER_D00);
    RestPose(atomic);
    // Set before Draw, which adds the texture to its upload batch only if one is set. TearDown
    // clears it before the dictionary that holds it is destroyed.
    RpSkinSetEnvMapTexture(RwTexDictionaryFindNamedTexture(dictionary, "daysky"));
    ASSERT_NE(RpSkinGetEnvMapTexture(), nullptr);
    Look({150.0f, 175.0f, 60.0f}, {-0.93f, -0.0f, -0.37f}, 96, 64);
    Draw(atomic, {0, 124}, uv.data());
    EXPECT_EQ(kitsetup::CheckGolden("skin_helmet_env"), "");
}

}  // namespace
