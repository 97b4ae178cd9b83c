/*
 * Builds clumps and geometries as plain structs, turns them into chunk bytes with the disc tool's
 * writer, and reads them back through the engine to check the resulting objects. Open has to come
 * before the reader, because the reader expects the stream to stand at the chunk's payload. The
 * fixture owns the stream and its bytes, while an object that was read belongs to the test, which
 * destroys it. Broken input is one spoiled field of a good struct or one changed byte, and the
 * reader must then return null.
 */
#include <gtest/gtest.h>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/stream/StreamObjects.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/Ballpark.h"

namespace
{

MkAssets_tGeometry Triangle(uint16_t material = 0)
{
    MkAssets_tGeometry g;
    g.uFormat = 0x02;
    g.iNumVertices = 3;
    g.aMorphTargets[0].afPositions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    g.aTriangles = {{{0, 1, 2}, material}};
    g.aMaterials.resize(1);
    return g;
}

// Both atomics use the single geometry and only the second sits on the child frame. The broken
// cases below choose their indices to fall outside these counts.
MkAssets_tClump TwoAtomics()
{
    MkAssets_tClump c;
    c.aFrames.resize(2);
    c.aFrames[1].iParent = 0;
    c.aFrames[1].afPos[0] = 5;
    c.aGeometries = {Triangle()};
    c.aAtomics.resize(2);
    c.aAtomics[1].iFrame = 1;
    return c;
}

class ClumpTest : public AssetFixture
{
};

TEST_F(ClumpTest, ReadsFramesAtomicsLightsAndCameras)
{
    MkAssets_tClump c = TwoAtomics();
    c.aFrames[1].afRight[0] = 2;  // not orthonormal
    MkAssets_tLight grey, tinted;
    // Equal red, green and blue must set the no-chroma flag on the light that is read; a blue of
    // 0.6 beside 0.5 is enough to leave it clear.
    grey.afColor[0] = grey.afColor[1] = grey.afColor[2] = 0.5f;
    tinted.afColor[0] = tinted.afColor[1] = 0.5f;
    tinted.afColor[2] = 0.6f;
    tinted.iFrame = 1;
    c.aLights = {grey, tinted};
    MkAssets_tCamera cam;
    cam.iFrame = 1;
    cam.fNear = 2;
    cam.fFar = 300;
    cam.fFog = 123;
    cam.uProjection = 2;
    c.aCameras = {cam};
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    ASSERT_NE(Open(w, rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    EXPECT_EQ(RpClumpGetNumAtomics(clump), 2);
    EXPECT_EQ(RpClumpGetNumLights(clump), 2);
    EXPECT_EQ(RpClumpGetNumCameras(clump), 1);
    RwFrame* root = RpClumpGetFrame(clump);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(RwFrameCount(root), 2);
    // The untouched root matrix is recognised as orthonormal, while the child's right vector of
    // length 2 must leave its flags at 0, since a false flag would let matrix code invert by
    // transposing.
    EXPECT_EQ(RwFrameGetMatrix(root)->flags & rwMATRIXTYPEORTHONORMAL, rwMATRIXTYPEORTHONORMAL);
    RwFrame* child = root->child;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(RwFrameGetMatrix(child)->flags, 0u);
    EXPECT_FLOAT_EQ(RwFrameGetMatrix(child)->pos.x, 5.0f);
    // Both atomics share the one geometry of the list: the list's reference is gone.
    auto* a0 = static_cast<RpAtomic*>(clump->atomics.items[0]);
    auto* a1 = static_cast<RpAtomic*>(clump->atomics.items[1]);
    EXPECT_EQ(a0->geometry, a1->geometry);
    EXPECT_EQ(a0->geometry->refCount, 2);
    EXPECT_EQ(RpAtomicGetFrame(a1), child);
    EXPECT_EQ(a0->object.object.flags, 5);
    auto* l0 = static_cast<RpLight*>(clump->lights.items[0]);
    auto* l1 = static_cast<RpLight*>(clump->lights.items[1]);
    EXPECT_EQ(l0->object.object.privateFlags, rpLIGHTPRIVATENOCHROMA);
    EXPECT_EQ(l1->object.object.privateFlags, 0);
    EXPECT_EQ(RpLightGetFrame(l1), child);
    auto* camera = static_cast<RwCamera*>(clump->cameras.items[0]);
    EXPECT_FLOAT_EQ(camera->farPlane, 300.0f);
    EXPECT_FLOAT_EQ(camera->fogPlane, 123.0f);
    EXPECT_EQ(camera->projectionType, rwPARALLEL);
    RpClumpDestroy(clump);
}

TEST_F(ClumpTest, OldStructHasOnlyAtomicsAndAtomicsMayOwnTheirGeometry)
{
    MkAssets_tClump c = TwoAtomics();
    // At this struct version the clump stores an atomic count but no light or camera counts, so
    // the reader has to take the layout from the version.
    c.uStructVersion = 0x33000;
    c.aOwnGeometries = {Triangle(), Triangle()};
    c.aGeometries.clear();
    c.aAtomics[0].bOwnGeometry = c.aAtomics[1].bOwnGeometry = true;
    c.aAtomics[1].iGeometry = 1;
    c.aAtomics[1].uFlags = 0x105;  // only the low byte counts
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    ASSERT_NE(Open(w, rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    auto* a0 = static_cast<RpAtomic*>(clump->atomics.items[0]);
    auto* a1 = static_cast<RpAtomic*>(clump->atomics.items[1]);
    EXPECT_NE(a0->geometry, a1->geometry);
    EXPECT_EQ(a0->geometry->refCount, 1);
    EXPECT_EQ(a1->geometry->refCount, 1);
    EXPECT_EQ(a1->object.object.flags, 5);
    EXPECT_EQ(RpClumpGetNumLights(clump), 0);
    RpClumpDestroy(clump);
}

// Each broken clump fails as a whole, with the read error of the clump reader; the sanitizer
// build checks that nothing of it is left.
TEST_F(ClumpTest, BrokenChildrenFailTheWholeClump)
{
    struct Case
    {
        const char* what;
        void (*spoil)(MkAssets_tClump&);
    };
    // Atomic frame 2 is the first past frames 0 and 1, and geometry 1 the first past geometry 0. A
    // parent has to be an earlier frame, so frame 1 naming itself is refused, and only the first
    // frame may be a root.
    const Case cases[] = {
        {"atomic frame index", [](MkAssets_tClump& c) { c.aAtomics[1].iFrame = 2; }},
        {"atomic geometry index", [](MkAssets_tClump& c) { c.aAtomics[1].iGeometry = 1; }},
        {"frame parent not earlier", [](MkAssets_tClump& c) { c.aFrames[1].iParent = 1; }},
        {"second root frame", [](MkAssets_tClump& c) { c.aFrames[1].iParent = -1; }},
        {"triangle vertex index",
         [](MkAssets_tClump& c) { c.aGeometries[0].aTriangles[0].v[2] = 3; }},
        {"triangle material index",
         [](MkAssets_tClump& c) { c.aGeometries[0].aTriangles[0].uMaterial = 1; }},
        {"light frame index",
         [](MkAssets_tClump& c)
         {
             c.aLights.push_back({});
             c.aLights[0].iFrame = 7;
         }},
        {"user data of format 4 on a frame",
         [](MkAssets_tClump& c)
         {
             MkAssets_tUserArray a;
             a.uFormat = 4;
             c.aFrames[1].ext.push_back({0x11F, MkAssets_UserDataPayload({a})});
         }},
        {"material shared from a later slot",
         [](MkAssets_tClump& c) {
             // An entry of -1 means a new material and another value shares the material of that
             // slot, so slot 0 asks for slot 1, which has not been read yet.
             c.aGeometries[0].aMaterialEntries = {1, -1};
         }},
    };
    for (const Case& k : cases)
    {
        MkAssets_tClump c = TwoAtomics();
        k.spoil(c);
        MkStream_tWriter w;
        MkAssets_Clump(w, c);
        ASSERT_NE(Open(w, rwID_CLUMP), nullptr) << k.what;
        EXPECT_EQ(RpClumpStreamRead(stream), nullptr) << k.what;
        // The faults sit at different depths, in a frame extension, a geometry or an atomic, yet
        // the last error has to be the clump reader's own.
        const RwError e = LastError();
        EXPECT_EQ(e.pluginID, rwID_WORLDPLUGIN) << k.what;
        EXPECT_EQ(e.errorCode, E_RW_READ) << k.what;
    }
    // A clump with fewer atomic chunks than its count fails at the end of the stream.
    MkAssets_tClump c = TwoAtomics();
    MkStream_tWriter w;
    MkAssets_Clump(w, c);
    std::vector<uint8_t> b = w.aBytes;
    // Byte 24 follows the 12-byte clump header and the 12-byte struct header and is the low byte
    // of the little-endian count. Raising it from 2 to 3 makes the reader look for a third atomic
    // that does not exist.
    b[12 + 12] = 3;  // atomic count in the struct
    ASSERT_NE(Open(b, rwID_CLUMP), nullptr);
    EXPECT_EQ(RpClumpStreamRead(stream), nullptr);
}

TEST_F(ClumpTest, BallModelOfTheSampleDiscReads)
{
    ASSERT_NE(Open(MkAssets_BallBytes(), rwID_CLUMP), nullptr);
    RpClump* clump = RpClumpStreamRead(stream);
    ASSERT_NE(clump, nullptr);
    ASSERT_EQ(RpClumpGetNumAtomics(clump), 1);
    const RpGeometry* g = static_cast<RpAtomic*>(clump->atomics.items[0])->geometry;
    EXPECT_GT(g->numTriangles, 100);
    EXPECT_NEAR(g->morphTarget[0].boundingSphere.radius, MkAssets_kBallRadiusCm, 1e-5);
    ASSERT_NE(g->mesh, nullptr);
    EXPECT_EQ(g->mesh->totalIndicesInMesh, static_cast<RwUInt32>(3 * g->numTriangles));
    RpClumpDestroy(clump);
}

class GeometryTest : public AssetFixture
{
};

TEST_F(GeometryTest, PrelightTwoCoordinateSetsAndPackedTriangles)
{
    MkAssets_tGeometry g = Triangle();
    // Bits 16 to 23 hold the number of coordinate sets, here 2, beside 0x08 for prelight colours
    // and 0x02 for positions. Four vertices then need 16 colour bytes and eight floats in each
    // set.
    g.uFormat = 0x00020000 | 0x08 | 0x02;
    g.iNumVertices = 4;
    g.aMorphTargets[0].afPositions.insert(g.aMorphTargets[0].afPositions.end(), {1, 1, 0});
    g.aPrelit = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    g.aTexCoords = {{0, 0, 1, 0, 0, 1, 1, 1}, {0.5f, 0.5f, 0.25f, 0.25f, 0, 0, 1, 1}};
    g.aTriangles = {{{1, 2, 3}, 4}};
    g.aMaterials.resize(5);
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    ASSERT_NE(Open(w, rwID_GEOMETRY), nullptr);
    RpGeometry* geo = RpGeometryStreamRead(stream);
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->numTexCoordSets, 2);
    EXPECT_TRUE(geo->flags & rpGEOMETRYTEXTURED2);
    EXPECT_EQ(geo->preLitLum[3].alpha, 16);
    EXPECT_FLOAT_EQ(geo->texCoords[1][0].u, 0.5f);
    EXPECT_EQ(geo->triangles[0].vertIndex[0], 1);
    EXPECT_EQ(geo->triangles[0].vertIndex[1], 2);
    EXPECT_EQ(geo->triangles[0].vertIndex[2], 3);
    EXPECT_EQ(geo->triangles[0].matIndex, 4);
    EXPECT_FLOAT_EQ(geo->morphTarget[0].verts[3].y, 1.0f);
    RpGeometryDestroy(geo);
}

TEST_F(GeometryTest, NativeGeometryCarriesNoArraysAndSharedMaterialsCountTwice)
{
    MkAssets_tGeometry g;
    // The 0x01000000 bit marks native geometry, whose vertex and triangle arrays are not in the
    // struct. The counts are still stored, so numVertices is 500 while triangles stays null.
    g.uFormat = 0x01000000 | 0x02;
    g.iNumVertices = 500;
    g.iNumTriangles = 800;
    g.aMorphTargets[0].afSphere[3] = 3;
    MkAssets_tMaterial red;
    red.aColor[0] = 10;
    red.aColor[1] = 20;
    red.aColor[2] = 30;
    g.aMaterials = {red, {}};
    // Three slots use two materials: -1 takes the next new one and 0 shares slot 0, so red is held
    // by slots 0 and 2.
    g.aMaterialEntries = {-1, -1, 0};
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    ASSERT_NE(Open(w, rwID_GEOMETRY), nullptr);
    RpGeometry* geo = RpGeometryStreamRead(stream);
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->numVertices, 500);
    EXPECT_EQ(geo->triangles, nullptr);
    ASSERT_EQ(geo->matList.numMaterials, 3);
    EXPECT_EQ(geo->matList.materials[2], geo->matList.materials[0]);
    EXPECT_EQ(geo->matList.materials[0]->refCount, 2);
    EXPECT_EQ(geo->matList.materials[0]->color.green, 20);
    EXPECT_EQ(geo->matList.materials[0]->texture, nullptr);
    RpGeometryDestroy(geo);
}

TEST_F(GeometryTest, OldGeometryOffersItsSurfaceToShortMaterials)
{
    MkAssets_tGeometry g = Triangle();
    g.uVersion = 0x34000;
    g.afSurface[0] = 0.25f;
    g.aMaterials[0].bSurface = false;  // 16-byte struct
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    ASSERT_NE(Open(w, rwID_GEOMETRY), nullptr);
    RpGeometry* geo = RpGeometryStreamRead(stream);
    ASSERT_NE(geo, nullptr);
    EXPECT_FLOAT_EQ(geo->matList.materials[0]->surfaceProps.ambient, 0.25f);
    // The geometry's surface serves as the default only during its own read. The default must be
    // 1.0 again afterwards, or later materials without a surface would pick up 0.25.
    EXPECT_FLOAT_EQ(_rpMaterialGetDefaultSurfaceProperties()->ambient, 1.0f);
    RpGeometryDestroy(geo);
}

TEST_F(GeometryTest, MeshExtensionRoundTripsAndChecksIndices)
{
    MkAssets_tGeometry g = Triangle();
    g.ext.push_back({0x50E, MkAssets_MeshPayload(1, {{0, {0, 1, 2}}, {0, {2, 1, 0}}}, false)});
    // A 12-byte mesh header plus two meshes of 8 bytes and three 4-byte indices: 12 + 2 * (8 + 12)
    // = 52.
    EXPECT_EQ(g.ext[0].aPayload.size(), 52u);
    MkStream_tWriter w;
    MkAssets_Geometry(w, g);
    ASSERT_NE(Open(w, rwID_GEOMETRY), nullptr);
    RpGeometry* geo = RpGeometryStreamRead(stream);
    ASSERT_NE(geo, nullptr);
    ASSERT_NE(geo->mesh, nullptr);
    EXPECT_EQ(geo->mesh->numMeshes, 2);
    EXPECT_EQ(geo->mesh->meshes[1].indices[0], 2);
    EXPECT_EQ(geo->mesh->meshes[1].material, geo->matList.materials[0]);
    // Written back, the mesh is the same bytes.
    RwStream* out = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(_rpMeshWrite(geo->mesh, false, out, &geo->matList), nullptr);
    // Closing a written memory stream hands its buffer over through mem, so the test has to free
    // it with RwFree.
    RwMemory mem{};
    RwStreamClose(out, &mem);
    EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + mem.length), g.ext[0].aPayload);
    RwFree(mem.start);
    RpGeometryDestroy(geo);

    for (const auto& bad : {MkAssets_MeshPayload(1, {{0, {0, 1, 3}}}, false),   // vertex 3 of 3
                            MkAssets_MeshPayload(1, {{1, {0, 1, 2}}}, false)})  // material 1 of 1
    {
        // The triangle itself is valid, so a null result comes from the mesh extension's index
        // checks.
        MkAssets_tGeometry b = Triangle();
        b.ext.push_back({0x50E, bad});
        MkStream_tWriter wb;
        MkAssets_Geometry(wb, b);
        ASSERT_NE(Open(wb, rwID_GEOMETRY), nullptr);
        EXPECT_EQ(RpGeometryStreamRead(stream), nullptr);
    }
}

}  // namespace
