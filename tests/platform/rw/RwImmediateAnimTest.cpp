/*
 * Checks two areas on a running engine: immediate-mode drawing, and animations with their
 * hierarchies. For drawing, a hook copies what each accepted primitive carried, and the test
 * compares the copies at the end, after the render states have moved on. For animation, a scheme
 * must be registered before an animation can be made from it, and a hierarchy's interpolator then
 * takes that animation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/rw/RpHAnim.h"
#include "platform/rw/RwImmediate.h"
#include "tests/platform/rw/RwTestEngine.h"

namespace
{

using RwImmediate = RwEngineFixture;
using RwAnim = RwEngineFixture;

// What is kept of one primitive. Values are copied out during the hook call, so nothing depends on
// the primitive afterwards.
struct Seen
{
    RwPrimitiveType type;
    RwInt32 dims, numVertices, numIndices;
    uintptr_t srcBlend, cull;
};
std::vector<Seen> _seen;

// The hook gets no user pointer, hence the file-scope vector, which the test clears before
// installing it.
void _Hook(const RwImPrimitive* p)
{
    _seen.push_back({p->type, p->dimensions, p->numVertices, p->numIndices,
                     p->renderStates[rwRENDERSTATESRCBLEND],
                     p->renderStates[rwRENDERSTATECULLMODE]});
}

}  // namespace

TEST_F(RwImmediate, PrimitivesReachTheHookWithTheStatesOfTheirTime)
{
    _seen.clear();
    RwImSetPrimitiveHook(_Hook);
    ASSERT_TRUE(
        RwRenderStateSet(rwRENDERSTATECULLMODE, reinterpret_cast<void*>(rwCULLMODECULLBACK)));
    ASSERT_TRUE(RwRenderStateSet(rwRENDERSTATESRCBLEND, reinterpret_cast<void*>(rwBLENDSRCALPHA)));
    RwIm2DVertex quad[4] = {};
    RwIm2DVertexSetIntRGBA(&quad[0], 1, 2, 3, 4);
    // The packed order is alpha, red, green, blue from the top byte down, so (1, 2, 3, 4) gives 04
    // 01 02 03.
    EXPECT_EQ(quad[0].emissiveColor, 0x04010203u);
    ASSERT_TRUE(RwIm2DRenderPrimitive(rwPRIMTYPETRISTRIP, quad, 4));
    ASSERT_TRUE(RwRenderStateSet(rwRENDERSTATESRCBLEND, reinterpret_cast<void*>(rwBLENDONE)));
    ASSERT_TRUE(RwIm2DRenderTriangle(quad, 4, 0, 1, 3));
    EXPECT_FALSE(RwIm2DRenderTriangle(quad, 4, 0, 1, 4));  // index past the vertices
    EXPECT_FALSE(RwIm2DRenderPrimitive(static_cast<RwPrimitiveType>(9), quad, 4));

    RwIm3DVertex tri[3] = {};
    RwImVertexIndex idx[3] = {0, 1, 2};
    EXPECT_FALSE(RwIm3DRenderIndexedPrimitive(rwPRIMTYPETRILIST, idx, 3));  // no batch open
    // Opens a batch that lasts until RwIm3DEnd. The refused second transform must leave it usable,
    // as the draw after it has to succeed.
    ASSERT_NE(RwIm3DTransform(tri, 3, nullptr, rwIM3D_VERTEXRGBA), nullptr);
    EXPECT_EQ(RwIm3DTransform(tri, 3, nullptr, 0), nullptr);  // one batch at a time
    ASSERT_TRUE(RwIm3DRenderIndexedPrimitive(rwPRIMTYPETRILIST, idx, 3));
    ASSERT_TRUE(RwIm3DEnd());
    EXPECT_FALSE(RwIm3DEnd());

    // The strip, the single triangle and the 3D list. The refused draws must not reach the hook.
    ASSERT_EQ(_seen.size(), 3u);
    EXPECT_EQ(_seen[0].srcBlend, static_cast<uintptr_t>(rwBLENDSRCALPHA));
    // The blend state was changed between the two 2D draws, so each record shows the value in
    // force when it was drawn.
    EXPECT_EQ(_seen[1].srcBlend, static_cast<uintptr_t>(rwBLENDONE));
    EXPECT_EQ(_seen[1].numIndices, 3);
    EXPECT_EQ(_seen[2].dims, 3);
    EXPECT_EQ(RwImGetPrimitiveCount(), 3);
    void* cull = nullptr;
    ASSERT_TRUE(RwRenderStateGet(rwRENDERSTATECULLMODE, &cull));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(cull), static_cast<uintptr_t>(rwCULLMODECULLBACK));
    EXPECT_FALSE(RwRenderStateSet(rwRENDERSTATECOUNT, nullptr));
    RwImSetPrimitiveHook(nullptr);
}

TEST_F(RwAnim, SchemesAnimationsAndHierarchies)
{
    RtAnimInterpolatorInfo info{};
    info.typeID = rpHANIMSTDKEYFRAMETYPEID;
    info.keyFrameSize = sizeof(RpHAnimKeyFrame);
    // The 1 is the type id that info carries; the same call form succeeds once the scheme is
    // registered.
    EXPECT_EQ(RtAnimAnimationCreate(1, 4, 0, 1.0f), nullptr);  // scheme not registered yet
    ASSERT_TRUE(RtAnimRegisterInterpolationScheme(&info));
    RtAnimAnimation* anim = RtAnimAnimationCreate(1, 4, 0, 2.0f);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->interpInfo->keyFrameSize, static_cast<RwInt32>(sizeof(RpHAnimKeyFrame)));
    EXPECT_EQ(RtAnimAnimationCreate(1, -1, 0, 1.0f), nullptr);

    const RwInt32 ids[3] = {10, 20, 30};
    const RwUInt32 flags[3] = {rpHANIMPUSHPARENTMATRIX, 0, rpHANIMPOPPARENTMATRIX};
    RpHAnimHierarchy* h = RpHAnimHierarchyCreate(3, flags, ids, 0, sizeof(RpHAnimKeyFrame));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(h->pMatrixArray) % 16, 0u);
    // Lookup goes from node id to position in the ids array: 30 is third, so 2. An unknown id
    // gives -1.
    EXPECT_EQ(RpHAnimIDGetIndex(h, 30), 2);
    EXPECT_EQ(RpHAnimIDGetIndex(h, 31), -1);
    EXPECT_EQ(h->pNodeInfo[0].flags, rpHANIMPUSHPARENTMATRIX);
    ASSERT_NE(h->currentAnim, nullptr);
    EXPECT_TRUE(RtAnimInterpolatorSetCurrentAnim(h->currentAnim, anim));
    // Flags and ids may be null, and with the no-matrices flag no matrix array is made.
    RpHAnimHierarchy* bare =
        RpHAnimHierarchyCreate(2, nullptr, nullptr, rpHANIMHIERARCHYNOMATRICES, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->pMatrixArray, nullptr);
    EXPECT_EQ(RpHAnimHierarchyCreate(0, nullptr, nullptr, 0, 0), nullptr);
    RpHAnimHierarchyDestroy(bare);
    // The hierarchy goes before the animation because its interpolator was set to use it.
    RpHAnimHierarchyDestroy(h);
    RtAnimAnimationDestroy(anim);
}
