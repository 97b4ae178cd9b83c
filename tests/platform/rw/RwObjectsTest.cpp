/*
 * Checks the scene objects on a running engine: frames, rasters, cameras, worlds, clumps, lights,
 * textures and the debug charset. Much of it is about links between objects: who is whose parent
 * or owner, what a second add does, and what destroying one object does to those joined to it.
 * Frames supply the positions that cameras, clumps and atomics use, and worlds and dictionaries
 * keep lists that must shrink when a member goes. The texture callbacks log to a file-scope
 * vector, so the order in which they are asked can be compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RtCharset.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "tests/platform/rw/RwTestEngine.h"

namespace
{

// The tolerance is absolute, since a 90 degree turn leaves tiny values where zero is meant. A
// failure is reported at these lines, so look at the values to find the caller.
void ExpectV3(const RwV3d& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.z, z, 1e-4f);
}

using RwObjects = RwEngineFixture;

}  // namespace

TEST_F(RwObjects, FrameLtmComposesModellingWithParents)
{
    RwFrame* root = RwFrameCreate();
    RwFrame* child = RwFrameCreate();
    ASSERT_TRUE(root && child);
    ASSERT_NE(RwFrameAddChild(root, child), nullptr);
    const RwV3d up = {0, 0, 1};
    const RwV3d t1 = {10, 0, 0};
    const RwV3d t2 = {1, 0, 0};
    RwFrameRotate(root, &up, 90.0f, rwCOMBINEREPLACE);
    // Applied after the rotation, so the root lands at (10, 0, 0) and its offset is not turned.
    RwFrameTranslate(root, &t1, rwCOMBINEPOSTCONCAT);
    // The child was linked before either frame was given its transform, so the LTM read below has
    // to take in changes made after linking.
    RwFrameTranslate(child, &t2, rwCOMBINEREPLACE);
    // The child's offset along x is turned onto y by the root, then moved by the root.
    ExpectV3(RwFrameGetLTM(child)->pos, 10, 1, 0);
    ExpectV3(RwFrameGetLTM(child)->right, 0, 1, 0);
    EXPECT_EQ(RwFrameGetRoot(child), root);
    // The count takes in the frame it is asked about: root and child.
    EXPECT_EQ(RwFrameCount(root), 2);
    EXPECT_EQ(RwFrameAddChild(child, root), nullptr);  // would make a cycle

    RwMatrix inv;
    ASSERT_NE(RwMatrixInvert(&inv, RwFrameGetLTM(child)), nullptr);
    RwMatrix id;
    RwMatrixMultiply(&id, RwFrameGetLTM(child), &inv);
    ExpectV3(id.right, 1, 0, 0);
    ExpectV3(id.pos, 0, 0, 0);
    EXPECT_TRUE(RwFrameDestroyHierarchy(root));
}

TEST_F(RwObjects, DeepHierarchiesNeedNoRecursion)
{
    // A chain as deep as a hostile frame list could make.
    RwFrame* root = RwFrameCreate();
    RwFrame* leaf = root;
    const RwV3d step = {1, 0, 0};
    // Each frame is one unit along x from its parent. Whole numbers up to 100000 are exact in a
    // float, so the sum has no rounding to allow for. Recursion would need a stack level for each
    // frame here, in the LTM, the count, the clone and the destruction.
    for (int i = 0; i < 100000; ++i)
    {
        RwFrame* f = RwFrameCreate();
        ASSERT_NE(f, nullptr);
        RwFrameTranslate(f, &step, rwCOMBINEREPLACE);
        RwFrameAddChild(leaf, f);
        leaf = f;
    }
    EXPECT_FLOAT_EQ(RwFrameGetLTM(leaf)->pos.x, 100000.0f);
    EXPECT_EQ(RwFrameCount(root), 100001);
    RwFrame* copy = RwFrameCloneHierarchy(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(RwFrameCount(copy), 100001);
    EXPECT_TRUE(RwFrameDestroyHierarchy(copy));
    EXPECT_TRUE(RwFrameDestroyHierarchy(root));
}

TEST_F(RwObjects, TheRootFollowsEveryRelinking)
{
    // a - b - c, then b's subtree moves under d, then c is removed, then d's tree is cloned.
    RwFrame* a = RwFrameCreate();
    RwFrame* b = RwFrameCreate();
    RwFrame* c = RwFrameCreate();
    RwFrame* d = RwFrameCreate();
    // Linked from the bottom up on purpose: when b later goes under a, the root of c must change
    // as well, though c itself was not touched.
    RwFrameAddChild(b, c);
    RwFrameAddChild(a, b);
    EXPECT_EQ(RwFrameGetRoot(c), a);
    // b still has a as its parent. Adding it elsewhere moves it, with no removal first, and takes
    // c along.
    RwFrameAddChild(d, b);
    EXPECT_EQ(RwFrameGetRoot(b), d);
    EXPECT_EQ(RwFrameGetRoot(c), d);
    EXPECT_EQ(RwFrameGetRoot(a), a);
    RwFrame* copy = RwFrameCloneHierarchy(d);
    ASSERT_NE(copy, nullptr);
    // The copy's grandchild must point at the copy's own root, not back at d.
    EXPECT_EQ(RwFrameGetRoot(copy->child->child), copy);
    RwFrameRemoveChild(c);
    EXPECT_EQ(RwFrameGetRoot(c), c);
    // b is still a child of d at this point, so destroying it must also unlink it; otherwise the
    // destruction of d's tree below would walk into a freed frame.
    RwFrameDestroy(b);  // its remaining children would become roots; d keeps its own
    EXPECT_EQ(RwFrameGetRoot(d), d);
    // Four separate trees are left: a alone, c alone, d without children, and the copy with its
    // three frames.
    for (RwFrame* f : {a, c, d, copy})
        RwFrameDestroyHierarchy(f);
}

TEST_F(RwObjects, CloneKeepsSiblingOrder)
{
    RwFrame* root = RwFrameCreate();
    RwFrame* a = RwFrameCreate();
    RwFrame* b = RwFrameCreate();
    const RwV3d ta = {1, 0, 0}, tb = {2, 0, 0};
    RwFrameTranslate(a, &ta, rwCOMBINEREPLACE);
    RwFrameTranslate(b, &tb, rwCOMBINEREPLACE);
    RwFrameAddChild(root, a);  // added first, so b ends up first
    RwFrameAddChild(root, b);
    RwFrame* copy = RwFrameCloneHierarchy(root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->child, nullptr);
    // Compared with the original and not with fixed numbers. The offsets 1 and 2 tell the siblings
    // apart, so a clone that reversed them would fail.
    EXPECT_EQ(copy->child->modelling.pos.x, root->child->modelling.pos.x);
    EXPECT_EQ(copy->child->next->modelling.pos.x, root->child->next->modelling.pos.x);
    EXPECT_EQ(copy->child->parent, copy);
    RwFrameDestroyHierarchy(copy);
    RwFrameDestroyHierarchy(root);
}

TEST_F(RwObjects, RasterMipLevelsAndPaletteLock)
{
    // Depth is passed as 0 and comes from the format: the palette flag makes it 8 bits.
    RwRaster* r = RwRasterCreate(16, 8, 0,
                                 rwRASTERTYPETEXTURE | rwRASTERFORMAT8888 | rwRASTERFORMATPAL8 |
                                     rwRASTERFORMATMIPMAP);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 8);
    EXPECT_EQ(RwRasterGetNumLevels(r), 5);  // 16x8, 8x4, 4x2, 2x1, 1x1
    // One byte a pixel, all levels in one block: 16*8 + 8*4 + 4*2 + 2*1 + 1*1 = 171.
    EXPECT_EQ(r->pixelBlockSize, 128u + 32 + 8 + 2 + 1);
    RwUInt8* l0 = RwRasterLock(r, 0, rwRASTERLOCKWRITE);
    ASSERT_NE(l0, nullptr);
    EXPECT_EQ(RwRasterLock(r, 1, rwRASTERLOCKREAD), nullptr);  // already locked
    EXPECT_NE(r->privateFlags & rwRASTERLOCKEDMASK, 0);
    RwRasterUnlock(r);
    RwUInt8* l2 = RwRasterLock(r, 2, rwRASTERLOCKREAD);
    ASSERT_NE(l2, nullptr);
    // Level 2 follows levels 0 and 1, hence 128 + 32 = 160 bytes in. l0 serves here just as a base
    // address, its lock being over.
    EXPECT_EQ(l2 - l0, 128 + 32);
    // While a level is locked the raster reports that level's size: 16 halved twice is 4, and the
    // stride is the same at one byte a pixel. Unlocking brings 16 back.
    EXPECT_EQ(RwRasterGetWidth(r), 4);
    EXPECT_EQ(RwRasterGetStride(r), 4);
    RwRasterUnlock(r);
    EXPECT_EQ(RwRasterGetWidth(r), 16);
    EXPECT_EQ(r->privateFlags & rwRASTERLOCKEDMASK, 0);
    // Five levels are numbered 0 to 4, so 5 is one too many.
    EXPECT_EQ(RwRasterLock(r, 5, rwRASTERLOCKREAD), nullptr);
    RwUInt8* pal = RwRasterLockPalette(r, rwRASTERLOCKWRITE);
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal - r->paletteBlock, static_cast<long>(rwSKY_PALETTE_HEADER));
    // 256 entries of 4 bytes. The pointer handed out lies past a header, so the palette block must
    // hold the header as well as these 1024 bytes.
    EXPECT_EQ(RwRasterGetPaletteEntries(r) * RwRasterGetPaletteEntrySize(r), 1024);
    std::memset(pal, 0xAB, 1024);  // the whole palette is writable
    RwRasterUnlockPalette(r);
    EXPECT_EQ(r->sky.mipmapKL, rwSKY_DEFAULT_MIPMAPKL);
    RwRasterDestroy(r);
}

TEST_F(RwObjects, CameraRastersAndSubRaster)
{
    RwRaster* fb = RwRasterCreate(640, 448, 0, rwRASTERTYPECAMERA);
    RwRaster* z = RwRasterCreate(640, 448, 0, rwRASTERTYPEZBUFFER);
    // Made with no size, as it takes its place and size from the parent raster.
    RwRaster* sub = RwRasterCreate(0, 0, 0, rwRASTERTYPECAMERA);
    ASSERT_TRUE(fb && z && sub);
    EXPECT_EQ(fb->pixelBlock, nullptr);  // lives in the synthesizer's memory
    EXPECT_EQ(RwRasterLock(fb, 0, rwRASTERLOCKREAD), nullptr);
    const RwRect rect = {0, 65, 192, 336};
    ASSERT_EQ(RwRasterSubRaster(sub, fb, &rect), sub);
    EXPECT_EQ(sub->parent, fb);
    EXPECT_EQ(sub->nOffsetY, 65);
    EXPECT_EQ(sub->width, 192);
    // 600 + 100 is 700, past the parent's 640. The accepted rectangle ends at 65 + 336 = 401,
    // within 448.
    const RwRect tooBig = {600, 0, 100, 10};
    EXPECT_EQ(RwRasterSubRaster(sub, fb, &tooBig), nullptr);
    // Goes before fb, which it points to as its parent.
    RwRasterDestroy(sub);
    RwRasterDestroy(z);
    RwRasterDestroy(fb);
}

TEST_F(RwObjects, CameraFrustumPlanesAndSphereTest)
{
    RwCamera* cam = RwCameraCreate();
    RwFrame* frame = RwFrameCreate();
    ASSERT_TRUE(cam && frame);
    RwCameraSetFrame(cam, frame);
    // A half-width of 1 at distance 1, so in perspective the half-width at any depth equals z.
    const RwV2d window = {1.0f, 1.0f};
    ASSERT_NE(RwCameraSetViewWindow(cam, &window), nullptr);
    RwCameraSetNearClipPlane(cam, 1.0f);
    RwCameraSetFarClipPlane(cam, 100.0f);
    // Identity frame: the camera looks along +z.
    const RwFrustumPlane* p = RwCameraGetFrustumPlanes(cam);
    // Normals point out of the frustum: a point is inside when its dot product with the normal is
    // below the distance. For z = 50 the near plane gives -50 against -1, the far plane 50 against
    // 100.
    ExpectV3(p[rwFRUSTUMPLANENEAR].plane.normal, 0, 0, -1);
    EXPECT_NEAR(p[rwFRUSTUMPLANENEAR].plane.distance, -1.0f, 1e-5f);
    ExpectV3(p[rwFRUSTUMPLANEFAR].plane.normal, 0, 0, 1);
    EXPECT_NEAR(p[rwFRUSTUMPLANEFAR].plane.distance, 100.0f, 1e-4f);

    struct Case
    {
        RwV3d centre;
        float radius;
        RwFrustumTestResult expected;
    };
    // A sphere is outside once its centre is more than a radius beyond some plane, and on the
    // boundary when it is nearer than that. At z = 102 it is 2 past the far plane with radius 1,
    // so outside. At x = 60, z = 50 the slanted side plane is 10 / 1.414, about 7, away.
    const Case cases[] = {
        {{0, 0, 50}, 1, rwSPHEREINSIDE},
        {{0, 0, 100}, 1, rwSPHEREBOUNDARY},  // straddles the far plane
        {{0, 0, 102}, 1, rwSPHEREOUTSIDE},
        {{0, 0, -5}, 1, rwSPHEREOUTSIDE},   // behind
        {{60, 0, 50}, 1, rwSPHEREOUTSIDE},  // window half-width is 50 at z = 50
        {{50, 0, 50}, 1, rwSPHEREBOUNDARY},
    };
    for (const Case& c : cases)
    {
        const RwSphere s = {c.centre, c.radius};
        EXPECT_EQ(RwCameraFrustumTestSphere(cam, &s), c.expected)
            << c.centre.x << "," << c.centre.z;
    }

    // Moving the frame moves the frustum; parallel projection keeps the window's width.
    const RwV3d t = {0, 0, 200};
    RwFrameTranslate(frame, &t, rwCOMBINEREPLACE);
    // With the camera at z = 200 this sphere is 50 in front of it, like the first case.
    const RwSphere far = {{0, 0, 250}, 1};
    EXPECT_EQ(RwCameraFrustumTestSphere(cam, &far), rwSPHEREINSIDE);
    ASSERT_NE(RwCameraSetProjection(cam, rwPARALLEL), nullptr);
    // In parallel projection the half-width stays 1 at every depth, and this sphere spans x from 4
    // to 6. In perspective it would be well inside, with a half-width of 50.
    const RwSphere wide = {{5, 0, 250}, 1};
    EXPECT_EQ(RwCameraFrustumTestSphere(cam, &wide), rwSPHEREOUTSIDE);

    EXPECT_EQ(RwCameraBeginUpdate(cam), cam);
    // The refused second begin must not end the first: the camera is still current, and the end
    // below succeeds.
    EXPECT_EQ(RwCameraBeginUpdate(cam), nullptr);
    EXPECT_EQ(RwCameraGetCurrentCamera(), cam);
    const RwRGBA grey = {65, 65, 65, 255};
    RwCameraClear(cam, &grey, rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    EXPECT_EQ(cam->clearColour.red, 65);
    EXPECT_EQ(RwCameraEndUpdate(cam), cam);
    EXPECT_EQ(RwCameraGetCurrentCamera(), nullptr);

    const RwV2d bad = {0.0f, 1.0f};
    EXPECT_EQ(RwCameraSetViewWindow(cam, &bad), nullptr);
    // Detached first, so the camera holds no pointer to a destroyed frame when it is destroyed
    // itself.
    RwCameraSetFrame(cam, nullptr);
    RwFrameDestroy(frame);
    RwCameraDestroy(cam);
}

namespace
{
// Counts through data. The non-null answer keeps the walk going, even though the clump behind it
// has gone.
RpClump* _CountClump(RpClump* clump, void* data)
{
    ++*static_cast<int*>(data);
    RpClumpDestroy(clump);  // the walk survives destruction of what it is given
    return clump;
}
}  // namespace

TEST_F(RwObjects, WorldHoldsCamerasAndClumps)
{
    const RwBBox box = {{17500, 17500, 17500}, {-17500, -17500, -17500}};
    RpWorld* world = RpWorldCreate(&box);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(RpWorldGetNumWorldSectors(world), 1);
    RwCamera* cam = RwCameraCreate();
    ASSERT_NE(RpWorldAddCamera(world, cam), nullptr);
    EXPECT_EQ(RwCameraGetWorld(cam), world);
    for (int i = 0; i < 3; ++i)
    {
        RpClump* c = RpClumpCreate();
        RwFrame* f = RwFrameCreate();
        RpClumpSetFrame(c, f);
        RpAtomic* a = RpAtomicCreate();
        RpAtomicSetFrame(a, f);
        RpClumpAddAtomic(c, a);
        ASSERT_NE(RpWorldAddClump(world, c), nullptr);
    }
    EXPECT_EQ(RpWorldGetNumClumps(world), 3);
    int seen = 0;
    RpWorldForAllClumps(world, _CountClump, &seen);
    EXPECT_EQ(seen, 3);
    // Nothing removed the clumps by hand: destroying each one took it off the world's list during
    // the walk.
    EXPECT_EQ(RpWorldGetNumClumps(world), 0);
    // Destroying a camera still in a world takes it out first.
    EXPECT_TRUE(RwCameraDestroy(cam));
    EXPECT_EQ(world->cameras.count, 0);
    EXPECT_TRUE(RpWorldDestroy(world));
}

// The two kinds of owner differ. Adding to a second world moves a light, and adding twice to one
// world is accepted, while a clump refuses a light that already has a clump, even when that clump
// is itself.
TEST_F(RwObjects, MembersMoveBetweenWorldsButBelongToOneClump)
{
    const RwBBox box = {{10, 10, 10}, {-10, -10, -10}};
    RpWorld* w1 = RpWorldCreate(&box);
    RpWorld* w2 = RpWorldCreate(&box);
    RpLight* light = RpLightCreate(rpLIGHTAMBIENT);
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(RpWorldAddLight(w1, light), w1);
    EXPECT_EQ(RpWorldAddLight(w1, light), w1) << "adding again keeps one entry";
    EXPECT_EQ(w1->lights.count, 1);
    EXPECT_EQ(RpWorldRemoveLight(w2, light), nullptr) << "not that world's";
    ASSERT_EQ(RpWorldAddLight(w2, light), w2) << "a light moves between worlds";
    EXPECT_EQ(w1->lights.count, 0);
    EXPECT_EQ(w2->lights.count, 1);
    EXPECT_EQ(light->world, w2);
    EXPECT_EQ(RpWorldAddLight(nullptr, light), nullptr);
    // After leaving its world the light belongs to nobody, and its back pointer is cleared along
    // with the list entry.
    EXPECT_EQ(RpWorldRemoveLight(w2, light), w2);
    EXPECT_EQ(light->world, nullptr);
    EXPECT_EQ(w2->lights.count, 0);

    RpClump* c1 = RpClumpCreate();
    RpClump* c2 = RpClumpCreate();
    ASSERT_EQ(RpClumpAddLight(c1, light), c1);
    EXPECT_EQ(RpClumpAddLight(c2, light), nullptr) << "a clump's light is not taken by another";
    EXPECT_EQ(RpClumpAddLight(c1, light), nullptr);
    EXPECT_EQ(RpClumpGetNumLights(c1), 1);
    EXPECT_EQ(RpClumpRemoveLight(c2, light), nullptr);
    EXPECT_EQ(RpClumpRemoveLight(c1, light), c1) << "removing hands it back";
    EXPECT_EQ(light->clump, nullptr);
    EXPECT_EQ(RpClumpGetNumLights(c1), 0);
    // Hands the light to c2 for good. The test never destroys it directly, so c1 must leave it
    // alone when it goes.
    ASSERT_EQ(RpClumpAddLight(c2, light), c2);
    EXPECT_TRUE(RpClumpDestroy(c1));
    EXPECT_TRUE(RpClumpDestroy(c2));  // destroys the light with it
    EXPECT_TRUE(RpWorldDestroy(w1));
    EXPECT_TRUE(RpWorldDestroy(w2));
}

namespace
{
std::vector<std::string> _asked;
// The callback that _OwnReader passes names on to. It must be set before a read reaches _OwnReader
// with a name other than btc.
RwTextureCallBackRead _kit = nullptr;

// Answers btc itself with a texture that has no raster, and leaves other names to _kit. Logging
// comes first, so handed-on names appear twice, as own and then kit.
RwTexture* _OwnReader(const RwChar* name, const RwChar* mask)
{
    _asked.push_back(std::string("own:") + name);
    if (std::strcmp(name, "btc") == 0)
    {
        RwTexture* t = RwTextureCreate(nullptr);
        RwTextureSetName(t, name);
        return t;
    }
    return _kit(name, mask);
}

RwTexture* _KitReader(const RwChar* name, const RwChar*)
{
    _asked.push_back(std::string("kit:") + name);
    return nullptr;
}
}  // namespace

TEST_F(RwObjects, TextureReadLooksInDictionaryThenCallbackChain)
{
    RwTexDictionary* dict = RwTexDictionaryCreate();
    ASSERT_EQ(RwTexDictionaryGetCurrent(), dict);
    RwTexture* loaded =
        RwTextureCreate(RwRasterCreate(4, 4, 0, rwRASTERTYPETEXTURE | rwRASTERFORMAT8888));
    RwTextureSetName(loaded, "Grass");
    RwTexDictionaryAddTexture(dict, loaded);

    // Installed and read back to stand for a reader that was there before. _OwnReader then goes on
    // top, which gives a chain of two.
    RwTextureSetReadCallBack(_KitReader);
    _kit = RwTextureGetReadCallBack();
    RwTextureSetReadCallBack(_OwnReader);
    _asked.clear();

    RwTexture* t = RwTextureRead("grass", nullptr);  // case-insensitive, from the dictionary
    EXPECT_EQ(t, loaded);
    // One reference from creation and one from the read. Destroying t gives back the second and
    // leaves the texture in the dictionary.
    EXPECT_EQ(loaded->refCount, 2);
    EXPECT_TRUE(_asked.empty());
    RwTextureDestroy(t);

    RwTexture* b = RwTextureRead("btc", nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->dict, dict);  // what the callback answers joins the current dictionary
    EXPECT_EQ(RwTextureRead("missing", nullptr), nullptr);
    // btc stops at the first reader, while missing goes down the chain. A null answer adds
    // nothing, so the dictionary holds Grass and btc.
    EXPECT_EQ(_asked, (std::vector<std::string>{"own:btc", "own:missing", "kit:missing"}));
    EXPECT_EQ(RwTexDictionaryCount(dict), 2);
    RwTextureDestroy(b);  // the reader's reference was the only one: it leaves the dictionary
    EXPECT_EQ(RwTexDictionaryCount(dict), 1);
    // A second dictionary, so that destroying all has two to count and must also clear the current
    // one.
    RwTexDictionaryCreate();
    EXPECT_EQ(RwTexDictionaryDestroyAll(), 2);
    EXPECT_EQ(RwTexDictionaryGetCurrent(), nullptr);
}

TEST_F(RwObjects, DefaultReaderSearchesTheImagePath)
{
    // Folders are separated by semicolons. Neither holds the texture, and a read that finds
    // nothing answers null.
    RwImageSetPath("nowhere/;also/nowhere/");
    EXPECT_STREQ(RwImageGetPath(), "nowhere/;also/nowhere/");
    EXPECT_EQ(RwTextureDefaultRead("tex", nullptr), nullptr);
}

TEST_F(RwObjects, CharsetRecordsPrintsUntilFlush)
{
    const RwRGBA white = {255, 255, 255, 255};
    const RwRGBA clear = {0, 0, 0, 0};
    EXPECT_EQ(RtCharsetCreate(&white, &clear), nullptr);  // not open
    ASSERT_TRUE(RtCharsetOpen());
    RtCharset* cs = RtCharsetCreate(&white, &clear);
    ASSERT_NE(cs, nullptr);
    RtCharsetDesc desc;
    RtCharsetGetDesc(cs, &desc);
    EXPECT_EQ(desc.width, 8);
    EXPECT_EQ(desc.height, 14);
    RtCharsetPrint(cs, "It may be dirty or damaged.", 205, 250);
    // Printing just stores the text in the charset. The flush takes no charset argument, yet it
    // has to reach this one and empty its buffer.
    EXPECT_EQ(cs->numBuffered, 1);
    EXPECT_STREQ(cs->buffered[0].text, "It may be dirty or damaged.");
    RtCharsetBufferFlush();
    EXPECT_EQ(cs->numBuffered, 0);
    RtCharsetDestroy(cs);
    RtCharsetClose();
}
