/*
 * Checks the data that plugins hang on geometries, materials, atomics and frames, and two
 * animation formats, by building payload bytes with the disc tool's writers and reading them
 * through the engine. Geometry cases go through Quad and Read, while clump and animation cases
 * write, open and read in the test body. Some objects are also written out again and their bytes
 * matched with the input. Bad payloads sit inside otherwise good data, so that null comes from the
 * extension's own checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/rw/RpUserData.h"
#include "platform/rw/RpWorld.h"
#include "src/stream/PluginStream.h"
#include "src/stream/StreamAnims.h"
#include "src/stream/StreamExtensions.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/AssetWriter.h"

namespace
{

// Two triangles over four vertices, which fixes the limits that bad payloads step over: triangles
// 0 and 1, vertices 0 to 3. The triangles use material 0 whatever the material count; extra
// materials serve the native data, which needs one block for each.
MkAssets_tGeometry Quad(MkAssets_tExtension ext, int materials = 1)
{
    MkAssets_tGeometry g;
    g.uFormat = 0x02;
    g.iNumVertices = 4;
    g.aMorphTargets[0].afPositions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    g.aTriangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}};
    g.aMaterials.resize(static_cast<size_t>(materials));
    g.ext = std::move(ext);
    return g;
}

class ExtensionsTest : public AssetFixture
{
protected:
    // Null means that the chunk was not found or that the geometry reader refused it. Open copies
    // the bytes into the fixture, so the writer can die here while the stream stays usable; the
    // caller owns the geometry.
    RpGeometry* Read(const MkAssets_tGeometry& g)
    {
        MkStream_tWriter w;
        MkAssets_Geometry(w, g);
        return Open(w, rwID_GEOMETRY) != nullptr ? RpGeometryStreamRead(stream) : nullptr;
    }
};

TEST_F(ExtensionsTest, CollisionTreeUnpacksAndChecksItsNodes)
{
    // One leaf, no branches.
    MkAssets_tCollTree one{{}, {{2, 0}}, {1, 0}};
    // The leaf {2, 0} covers two map entries from entry 0, and the map order must survive, so
    // entry 0 names triangle 1.
    RpGeometry* g = Read(Quad({{0x11D, MkAssets_CollisionPayload(one)}}));
    ASSERT_NE(g, nullptr);
    const RpCollisionData* d = RpCollisionGeometryGetData(g);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tree->numLeafNodes, 1u);
    EXPECT_EQ(d->triangleMap[0], 1);
    RpGeometryDestroy(g);

    // A branch {type 8, left leaf 1, right leaf 0}: words (8 << 16) | (1 << 8) | 1 and (1 << 16) | 0.
    MkAssets_tCollTree two{{{8, 1, 1, 1, 0, 0.5f, 0.25f}}, {{1, 0}, {1, 1}}, {0, 1}};
    g = Read(Quad({{0x11D, MkAssets_CollisionPayload(two)}}));
    ASSERT_NE(g, nullptr);
    // The first word is 0x00080101, giving type 8 and leaf kind 1 on both sides; the second is
    // 0x00010000, with node 1 in the upper half for the left and node 0 in the lower half for the
    // right.
    const RpCollBSPBranchNode& b = RpCollisionGeometryGetData(g)->tree->branchNodes[0];
    EXPECT_EQ(b.type, 8);
    EXPECT_EQ(b.leftType, 1);
    EXPECT_EQ(b.leftNode, 1);
    EXPECT_EQ(b.rightNode, 0);
    EXPECT_FLOAT_EQ(b.rightValue, 0.25f);
    RpGeometryDestroy(g);

    // Size 0: no collision data.
    g = Read(Quad({{0x11D, {}}}));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(RpCollisionGeometryGetData(g), nullptr);
    RpGeometryDestroy(g);

    // Each tree steps outside a bound. In the second row the left child has kind 0, a branch, and
    // following branch 0 to itself would never end. In the third the leaf wants entries 0 to 2 of
    // a two-entry map.
    const MkAssets_tCollTree bad[] = {
        {{{0, 1, 1, 2, 0, 0, 0}}, {{1, 0}, {1, 1}}, {0, 1}},  // leaf 2 of 2
        {{{0, 0, 1, 0, 0, 0, 0}}, {{1, 0}, {1, 1}}, {0, 1}},  // branch 0 of 1 names itself
        {{}, {{3, 0}}, {0, 1}},                               // leaf runs past the map
        {{}, {{1, 0}}, {2}},                                  // triangle 2 of 2
    };
    for (const MkAssets_tCollTree& t : bad)
        EXPECT_EQ(Read(Quad({{0x11D, MkAssets_CollisionPayload(t)}})), nullptr);
}

TEST_F(ExtensionsTest, BranchChildrenMayNameOnlyEarlierBranchesOrLeaves)
{
    // A branch child of kind 0 must be another branch; kind 1 a leaf.
    MkAssets_tCollTree t = MkAssets_BuildCollisionTree({0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, 1);
    EXPECT_EQ(t.aLeaves.size(), 4u);
    EXPECT_EQ(t.aBranches.size(), 3u);
    MkAssets_tGeometry g = Quad({{0x11D, MkAssets_CollisionPayload(t)}});
    // The tree was built for four triangles, so the quad's two are not enough and two more are
    // added before reading.
    g.aTriangles.push_back({{1, 2, 3}, 0});
    g.aTriangles.push_back({{1, 3, 0}, 0});
    RpGeometry* geo = Read(g);
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(RpCollisionGeometryGetData(geo)->numTriangles, 4);
    RpGeometryDestroy(geo);
}

TEST_F(ExtensionsTest, UserDataArraysOfEveryFormat)
{
    MkAssets_tUserArray ints{"", 1, {1, 2, 3}, {}, {}};
    EXPECT_EQ(MkAssets_UserDataPayload({ints}).size(), 28u);
    MkAssets_tUserArray reals{"r", 2, {}, {0.5f}, {}};
    MkAssets_tUserArray strings{"names", 3, {}, {}, {"", "home"}};
    RpGeometry* g = Read(Quad({{0x11F, MkAssets_UserDataPayload({ints, reals, strings})}}));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(RpGeometryGetUserDataArrayCount(g), 3);
    const RpUserDataArray* a = RpGeometryGetUserDataArray(g, 0);
    EXPECT_EQ(a->format, rpINTUSERDATA);
    EXPECT_EQ(static_cast<const RwInt32*>(a->data)[2], 3);
    EXPECT_FLOAT_EQ(static_cast<const RwReal*>(RpGeometryGetUserDataArray(g, 1)->data)[0], 0.5f);
    const RpUserDataArray* s = RpGeometryGetUserDataArray(g, 2);
    EXPECT_STREQ(s->name, "names");
    // An empty string comes back as a null pointer and not as a pointer to an empty text, so code
    // that walks string arrays has to test each entry.
    EXPECT_EQ(static_cast<RwChar**>(s->data)[0], nullptr);
    EXPECT_STREQ(static_cast<RwChar**>(s->data)[1], "home");
    RpGeometryDestroy(g);

    // Lengths from the file are checked: an element count past the payload fails.
    std::vector<uint8_t> p = MkAssets_UserDataPayload({ints});
    p[8] = 200;
    EXPECT_EQ(Read(Quad({{0x11F, p}})), nullptr);
}

TEST_F(ExtensionsTest, MaterialEffectsOnMaterialsAndAtomics)
{
    // The slot gives effect 2 with coefficient 0.5 and frame buffer alpha on; both texture names
    // are empty, which must leave the texture null without failing the read.
    MkAssets_tMatFXSlot env{2, 0.5f, 1, 0, 0, "", ""};
    MkAssets_tMatFXSlot none;
    MkAssets_tGeometry g = Quad({});
    g.aMaterials[0].ext.push_back({0x120, MkAssets_MatFXMaterialPayload(2, env, none)});
    RpGeometry* geo = Read(g);
    ASSERT_NE(geo, nullptr);
    const rpMatFXMaterialData* fx = RpMatFXMaterialGetData(geo->matList.materials[0]);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->effects, 2u);
    EXPECT_EQ(fx->slot[0].effect, 2u);
    EXPECT_FLOAT_EQ(fx->slot[0].coefficient, 0.5f);
    EXPECT_TRUE(fx->slot[0].frameBufferAlpha);
    EXPECT_EQ(fx->slot[0].texture, nullptr);
    RpGeometryDestroy(geo);

    // A texture that is found is held by the effect; one that is not lets the read go on.
    RwTexDictionary* dict = RwTexDictionaryCreate();
    RwTexture* t = RwTextureCreate(nullptr);
    RwTextureSetName(t, "shine");
    RwTexDictionaryAddTexture(dict, t);
    MkAssets_tMatFXSlot dual{4, 0, 0, 3, 4, "shine", ""};
    MkAssets_tMatFXSlot bump{1, 2.0f, 0, 0, 0, "", "missing"};
    g.aMaterials[0].ext = {{0x120, MkAssets_MatFXMaterialPayload(5, dual, bump)}};
    geo = Read(g);
    ASSERT_NE(geo, nullptr);
    fx = RpMatFXMaterialGetData(geo->matList.materials[0]);
    EXPECT_EQ(fx->slot[0].texture, t);
    // One reference belongs to the dictionary and one to the effect, so destroying the geometry
    // has to bring the count back to 1 and leave the texture in the dictionary.
    EXPECT_EQ(t->refCount, 2);
    EXPECT_EQ(fx->slot[0].dstBlendMode, 4u);
    EXPECT_EQ(fx->slot[1].texture, nullptr);
    RpGeometryDestroy(geo);
    EXPECT_EQ(t->refCount, 1);
    RwTexDictionaryDestroy(dict);

    MkAssets_tClump c;
    c.aFrames.resize(1);
    c.aGeometries = {Quad({})};
    c.aAtomics.resize(1);
    c.aAtomics[0].ext.push_back({0x120, MkStream_Words({1})});
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    ASSERT_NE(Open(w, rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    EXPECT_TRUE(RpMatFXAtomicQueryEffects(static_cast<RpAtomic*>(clump->atomics.items[0])));
    RpClumpDestroy(clump);
}

TEST_F(ExtensionsTest, NativeDataKeepsOffsetsAlignsBlocksAndRefusesBadChains)
{
    std::vector<uint8_t> plain;  // cnt of 2 quadwords, then end
    // The tag takes 16 bytes and its two quadwords 32, so filling up to 48 puts the end tag
    // exactly where the chain continues. The 0xAB bytes let the comparison below notice moved or
    // lost data.
    MkAssets_DmaTag(plain, 1, 2, 0);
    plain.resize(48, 0xAB);
    MkAssets_DmaTag(plain, 7, 0, 0);
    std::vector<uint8_t> withRef;  // ref of 1 quadword at offset 5, then end, then room
    MkAssets_DmaTag(withRef, 3, 1, 5);
    MkAssets_DmaTag(withRef, 7, 0, 0);
    // The two tags fill 32 bytes and the block is stretched to 96, or six quadwords. The reference
    // at offset 5 covers bytes 80 to 95, the last quadword that fits.
    withRef.resize(96, 0);
    MkAssets_tGeometry g = Quad(
        {{0x510, MkAssets_NativeDataPayload({{true, plain}, {false, withRef}, {false, plain}})}},
        3);
    g.uFormat |= 0x01000000;
    RpGeometry* geo = Read(g);
    ASSERT_NE(geo, nullptr);
    const RwMeshCache* cache = RpNativeGeometryGetMeshCache(geo);
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->lengthOfMeshesArray, 3u);  // one per material
    // The block written with true must sit on a 128-byte boundary, while the next one, written
    // with false, needs only 64.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cache->meshes[0]->data) % 128, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cache->meshes[1]->data) % 64, 0u);
    EXPECT_EQ(std::vector<uint8_t>(cache->meshes[0]->data, cache->meshes[0]->data + 48),
              std::vector<uint8_t>(plain.begin(), plain.begin() + 48));
    uint32_t addr;
    // The address is the second 32-bit word of the tag. It stays relative to the block when
    // loaded, and RpNativeDataAddress turns it into a pointer: 5 * 16 = 80 bytes from the start.
    std::memcpy(&addr, cache->meshes[1]->data + 4, 4);
    EXPECT_EQ(addr, 5u);  // kept as an offset
    EXPECT_EQ(RpNativeDataAddress(cache->meshes[1], addr), cache->meshes[1]->data + 80);
    RpGeometryDestroy(geo);

    // Each chain fails for a different reason: the first runs off its 16 bytes with no end tag,
    // the second refers just past the block, and the third claims nine quadwords when one remains
    // after the tag.
    std::vector<uint8_t> noEnd;
    MkAssets_DmaTag(noEnd, 1, 0, 0);
    std::vector<uint8_t> refOutside;
    MkAssets_DmaTag(refOutside, 3, 1, 6);  // quadword 6 of a 6-quadword block
    MkAssets_DmaTag(refOutside, 7, 0, 0);
    refOutside.resize(96, 0);
    std::vector<uint8_t> cntPastEnd;
    MkAssets_DmaTag(cntPastEnd, 1, 9, 0);
    MkAssets_DmaTag(cntPastEnd, 7, 0, 0);
    for (const auto& bad : {noEnd, refOutside, cntPastEnd})
    {
        MkAssets_tGeometry b = Quad({{0x510, MkAssets_NativeDataPayload({{false, bad}})}});
        b.uFormat |= 0x01000000;
        EXPECT_EQ(Read(b), nullptr);
    }
    MkAssets_tGeometry wrongPlatform =
        Quad({{0x510, MkAssets_NativeDataPayload({{false, plain}}, 2)}});
    EXPECT_EQ(Read(wrongPlatform), nullptr);
}

TEST_F(ExtensionsTest, DeltaMorphTargetsAndTheAtomicAlwaysCallback)
{
    MkAssets_tDMorphTarget t;
    t.sName = "smile";
    // 0x12 is 0x02 for positions and 0x10 for normals, so ten points need 30 floats in each array.
    // The values count upwards, which makes the z of point 9 the float at 9 * 3 + 2 = 29.
    t.uFlags = 0x12;
    t.uNumPoints = 10;
    t.aRle = {1, 2, 3, 4};
    for (int i = 0; i < 30; ++i)
    {
        t.afPositions.push_back(static_cast<float>(i));
        t.afNormals.push_back(-static_cast<float>(i));
    }
    MkAssets_tClump c;
    c.aFrames.resize(1);
    c.aGeometries = {Quad({{0x122, MkAssets_DMorphPayload({t, {}})}})};
    c.aAtomics.resize(1);
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    ASSERT_NE(Open(w, rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    auto* atomic = static_cast<RpAtomic*>(clump->atomics.items[0]);
    const RpDMorphGeometryData* d = RpDMorphGeometryGetData(atomic->geometry);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->numDMorphTargets, 2);
    EXPECT_STREQ(d->dmorphTargets[0].name, "smile");
    EXPECT_FLOAT_EQ(d->dmorphTargets[0].vertices[9].z, 29.0f);
    EXPECT_FLOAT_EQ(d->dmorphTargets[0].normals[0].y, -1.0f);
    EXPECT_EQ(d->dmorphTargets[0].rle[3], 4);
    EXPECT_EQ(d->dmorphTargets[1].name, nullptr);
    // No delta morph extension was written for the atomic, yet its data must exist after the read,
    // with a value for each of the geometry's two targets.
    EXPECT_EQ(RpDMorphAtomicGetData(atomic)->initialised, 1);
    EXPECT_EQ(RpDMorphAtomicGetData(atomic)->numValues, 2);
    RpClumpDestroy(clump);

    t.uNumPoints = 11;  // one more point than the arrays hold
    EXPECT_EQ(Read(Quad({{0x122, MkAssets_DMorphPayload({t})}})), nullptr);
}

TEST_F(ExtensionsTest, HierarchyOnFrames)
{
    MkAssets_tClump c;
    c.aFrames.resize(2);
    c.aFrames[1].iParent = 0;
    // Nodes are given as id, index and flags. The root frame has id 0 and carries the whole
    // hierarchy; the child carries only id 5, which matches the second node.
    c.aFrames[0].ext.push_back({0x11E, MkAssets_HAnimPayload(0, {{0, 0, 2}, {5, 1, 1}})});
    c.aFrames[1].ext.push_back({0x11E, MkAssets_HAnimPayload(5, {})});
    c.aGeometries = {Quad({})};
    c.aAtomics.resize(1);
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    ASSERT_NE(Open(w, rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    const RpHAnimFrameExtension* root = RpHAnimFrameGetExtension(RpClumpGetFrame(clump));
    const RpHAnimFrameExtension* leaf = RpHAnimFrameGetExtension(RpClumpGetFrame(clump)->child);
    EXPECT_EQ(leaf->id, 5);
    EXPECT_EQ(leaf->hierarchy, nullptr);
    ASSERT_NE(root->hierarchy, nullptr);
    EXPECT_EQ(root->hierarchy->numNodes, 2);
    EXPECT_NE(root->hierarchy->pMatrixArray, nullptr);
    EXPECT_EQ(root->hierarchy->pNodeInfo[1].nodeID, 5);
    EXPECT_EQ(root->hierarchy->pNodeInfo[1].flags, 1);
    // The console's stored 36-byte standard keyframe holds the host's keyframe, so the standard
    // scheme's animations can be played on the hierarchy.
    ASSERT_NE(root->hierarchy->currentAnim, nullptr);
    // prevFrame is a pointer in the host's keyframe, so on a 64-bit host the struct is larger than
    // the 36 stored bytes, and a size taken straight from the file would make the slots too small.
    EXPECT_GE(static_cast<size_t>(root->hierarchy->currentAnim->maxKeyFrameSize),
              sizeof(RpHAnimKeyFrame));
    // Written back, the root frame's extension is the same bytes.
    MkStream_tWriter expected;
    MkAssets_Extension(expected, c.aFrames[0].ext);
    RwStream* out = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
    ASSERT_NE(_rwPluginRegistryWriteDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_FRAME), out,
                                               RpClumpGetFrame(clump)),
              nullptr);
    RwMemory mem{};
    RwStreamClose(out, &mem);
    EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + mem.length), expected.aBytes);
    RwFree(mem.start);
    RpClumpDestroy(clump);

    for (auto payload :
         {MkAssets_HAnimPayload(0, {{0, 2, 0}, {1, 1, 0}}),                 // node index 2 of 2
          std::vector<uint8_t>{0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}})  // version 0x101
    {
        // The second payload is three little-endian words, version 0x101, id 0 and no nodes, so
        // only the version can refuse it.
        c.aFrames[0].ext = {{0x11E, payload}};
        MkStream_tWriter bad;
        MkAssets_Clump(bad, c);
        ASSERT_NE(Open(bad, rwID_CLUMP), nullptr);
        EXPECT_EQ(RpClumpStreamRead(stream), nullptr);
    }
}

// The game's extension writers make the bytes the disc writers made, sub-chunk for sub-chunk
// in attach order.
TEST_F(ExtensionsTest, GeometryExtensionWritesBackTheSameBytes)
{
    MkAssets_tDMorphTarget t;
    t.sName = "blink";
    t.uFlags = 0x02 | 0x08;
    t.uNumPoints = 2;
    t.afPositions = {1, 2, 3, 4, 5, 6};
    t.aPrelit = {1, 2, 3, 4, 5, 6, 7, 8};
    MkAssets_tUserArray ints{"Collision.CollisionPoly", 1, {1, 2}, {}, {}};
    MkAssets_tUserArray strings{"", 3, {}, {}, {"a", ""}};
    // The order is part of the expected bytes: mesh data first, then collision, user data and
    // delta morph as AttachPlugins attaches them. Changing that order breaks this comparison, and
    // plugins with no data on the geometry must write no chunk.
    const MkAssets_tExtension ext = {
        {0x50E, MkAssets_MeshPayload(0, {{0, {0, 1, 2, 0, 2, 3}}}, false)},
        {0x11D, MkAssets_CollisionPayload(MkAssets_BuildCollisionTree({0, 0, 0, 1, 0, 0}, 1))},
        {0x11F, MkAssets_UserDataPayload({ints, strings})},
        {0x122, MkAssets_DMorphPayload({t})},
    };
    RpGeometry* g = Read(Quad(ext));
    ASSERT_NE(g, nullptr);
    MkStream_tWriter expected;
    MkAssets_Extension(expected, ext);
    RwStream* out = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
    ASSERT_NE(_rwPluginRegistryWriteDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY), out, g),
              nullptr);
    RwMemory mem{};
    RwStreamClose(out, &mem);
    EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + mem.length), expected.aBytes);
    RwFree(mem.start);
    RpGeometryDestroy(g);
}

class AnimationTest : public AssetFixture
{
};

TEST_F(AnimationTest, KeyframesLinkToEarlierKeyframesByOffset)
{
    std::vector<MkAssets_tKeyFrame> k(4);
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = {static_cast<float>(i) / 30.0f, {0, 0, 0, 1}, {static_cast<float>(i), 0, 0}, 0};
    // A stored keyframe is 36 bytes, so an offset divided by 36 gives the index: 72 / 36 is 2,
    // which makes keyframe 2 link to itself, and 80 / 36 also gives 2. In memory the offset
    // becomes a pointer.
    k[2].uPrevOffset = 72;
    k[3].uPrevOffset = 80;  // rounds down to the third keyframe too
    MkStream_tWriter w;
    MkAssets_Animation(w, k, 0.1f);
    ASSERT_NE(Open(w, rwID_ANIMANIMATION), nullptr);
    RtAnimAnimation* a = RtAnimAnimationStreamRead(stream);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->numFrames, 4);
    EXPECT_FLOAT_EQ(a->duration, 0.1f);
    auto* f = static_cast<RpHAnimKeyFrame*>(a->pFrames);
    EXPECT_EQ(f[2].prevFrame, &f[2]);
    EXPECT_EQ(f[3].prevFrame, &f[2]);
    EXPECT_FLOAT_EQ(f[3].t.x, 3.0f);
    EXPECT_FLOAT_EQ(f[1].q.real, 1.0f);
    // The keyframe writer gives back the stored keyframes (offsets of the linked keyframes).
    RwStream* out = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
    ASSERT_TRUE(RpHAnimKeyFrameStreamWrite(a, out));
    RwMemory mem{};
    RwStreamClose(out, &mem);
    ASSERT_EQ(mem.length, static_cast<RwUInt32>(RpHAnimKeyFrameStreamGetSize(a)));
    // Skips the 12-byte chunk header and the 20-byte animation header, leaving only the keyframes.
    // Each one ends with its offset word, at byte 32 of its 36.
    std::vector<uint8_t> stored(w.aBytes.begin() + 12 + 20, w.aBytes.end());
    stored[3 * 36 + 32] = 72;  // 80 reads as the third keyframe and writes back as 72
    EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + mem.length), stored);
    RwFree(mem.start);
    RtAnimAnimationDestroy(a);
}

TEST_F(AnimationTest, BadAnimationsFail)
{
    std::vector<MkAssets_tKeyFrame> k(2, MkAssets_tKeyFrame{0, {0, 0, 0, 1}, {0, 0, 0}, 0});
    MkStream_tWriter v;
    MkAssets_Animation(v, k, 1, 1, 0x101);
    ASSERT_NE(Open(v, rwID_ANIMANIMATION), nullptr);
    EXPECT_EQ(RtAnimAnimationStreamRead(stream), nullptr);

    MkStream_tWriter s;
    MkAssets_Animation(s, k, 1, 2);
    ASSERT_NE(Open(s, rwID_ANIMANIMATION), nullptr);
    EXPECT_EQ(RtAnimAnimationStreamRead(stream), nullptr);
    const RwError e = LastError();
    EXPECT_EQ(e.pluginID, 0x1B7);
    EXPECT_EQ(e.errorCode, 2);

    k[1].uPrevOffset = 72;  // keyframe 2 of 2
    MkStream_tWriter o;
    MkAssets_Animation(o, k, 1);
    ASSERT_NE(Open(o, rwID_ANIMANIMATION), nullptr);
    EXPECT_EQ(RtAnimAnimationStreamRead(stream), nullptr);

    // A keyframe count past the chunk fails before anything is allocated for it.
    MkStream_tWriter n;
    MkAssets_Animation(n, k, 1);
    std::vector<uint8_t> b = n.aBytes;
    // Byte 11 of the payload is the top byte of the third word, the keyframe count, so 2 becomes
    // 0x10000002, about 268 million keyframes.
    b[12 + 8 + 3] = 0x10;
    ASSERT_NE(Open(b, rwID_ANIMANIMATION), nullptr);
    EXPECT_EQ(RtAnimAnimationStreamRead(stream), nullptr);
}

TEST_F(AnimationTest, FaceAnimationSequences)
{
    MkStream_tWriter w;
    // The empty sequences keep their slots, so target 1 stays target 1. Its two frames name each
    // other as the next one, 0 to 1 and 1 to 0, and such a loop is accepted.
    MkAssets_DMorphAnimation(w, {{}, {{0, 1, 0.5f, 2, 1}, {1, 0, 0.5f, 2, 0}}, {}});
    ASSERT_NE(Open(w, rwID_DMORPHANIMATION), nullptr);
    RpDMorphAnimation* a = RpDMorphAnimationStreamRead(stream);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->numDMorphTargets, 3u);
    EXPECT_EQ(a->frameSequences[0].numFrames, 0u);
    ASSERT_EQ(a->frameSequences[1].numFrames, 2u);
    EXPECT_FLOAT_EQ(a->frameSequences[1].frames[0].endValue, 1.0f);
    EXPECT_EQ(a->frameSequences[1].frames[0].nextFrame, 1u);
    RpDMorphAnimationDestroy(a);

    MkStream_tWriter v;
    MkAssets_DMorphAnimation(v, {{}}, 0x101);
    ASSERT_NE(Open(v, rwID_DMORPHANIMATION), nullptr);
    EXPECT_EQ(RpDMorphAnimationStreamRead(stream), nullptr);
    const RwError e = LastError();
    EXPECT_EQ(e.pluginID, static_cast<RwInt32>(rwID_DMORPHPLUGIN));
    EXPECT_EQ(e.errorCode, E_RW_BADVERSION);

    MkStream_tWriter n;
    MkAssets_DMorphAnimation(n, {{{0, 1, 1, 1, 2}}});  // next frame 2 of 1
    ASSERT_NE(Open(n, rwID_DMORPHANIMATION), nullptr);
    EXPECT_EQ(RpDMorphAnimationStreamRead(stream), nullptr);
}

}  // namespace
