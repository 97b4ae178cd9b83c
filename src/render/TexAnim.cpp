/*
 * Plays two kinds of animation from caller-driven time: a texture flip-book and a skeletal
 * animation on a clump. The flip-book gives materials one shared texture and swaps that texture's
 * raster as time moves, so the materials are changed only once. It needs its frame count first,
 * then its textures with index 0 among them, before it can be put on a clump or atomic. The
 * skeletal half finds the clump's hierarchy, attaches the animation and then moves it by time
 * differences, which relies on rTimeBase matching the interpolator's time.
 */
#include "src/render/TexAnim.h"

#include <cmath>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpPTank.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwTexture.h"
#include "src/core/memory/Mem.h"

namespace
{

// The fields a frame change carries into the flipping texture's compressed-texture record; the
// serial index, the VU words and the table row stay the texture's own.
void _CopyFrameFields(_ZUDTextureExt* to, const _ZUDTextureExt& from)
{
    // The pointers are copied as they stand and not duplicated, so the frame's texture must live
    // as long as it is on show.
    to->format = from.format;
    to->flags = from.flags;
    to->width = from.width;
    to->height = from.height;
    to->tw = from.tw;
    to->th = from.th;
    to->pDetailRaster = from.pDetailRaster;
    to->pColorRaster = from.pColorRaster;
    to->pPaletteRaster = from.pPaletteRaster;
    to->pSwizzledColorRaster = from.pSwizzledColorRaster;
    to->pDecompPacketTemplate = from.pDecompPacketTemplate;
    to->batchIndex = from.batchIndex;
    to->pMipmapTex0[0] = from.pMipmapTex0[0];
    to->pMipmapTex0[1] = from.pMipmapTex0[1];
    to->pDecompPacket = from.pDecompPacket;
}

RpMaterial* _SetTexAnimOnMaterial(RpMaterial* material, const tag_TextureAnimation* ta)
{
    // Only materials that still use frame 0's texture are switched. Once switched they no longer
    // match, so visiting a shared material twice does no harm.
    if (ta->pOriginalTexture != nullptr && RpMaterialGetTexture(material) == ta->pOriginalTexture)
    {
        RpMaterialSetTexture(material, ta->pTexture);
    }
    return material;
}

}  // namespace

// ---- texture flip-book -------------------------------------------------------------------------

tag_TextureAnimation* TexAnim_Create(tag_TextureAnimation* ta)
{
    // Releases the textures of the sequence passed in, even if the allocation below then fails.
    // The caller has to go on with the returned pointer.
    if (ta != nullptr)
    {
        TexAnim_Destroy(ta);
    }
    auto* created = static_cast<tag_TextureAnimation*>(
        Mem_Alloc("Texture Animation", sizeof(tag_TextureAnimation)));
    if (created == nullptr)
    {
        return nullptr;
    }
    std::memset(static_cast<void*>(created), 0, sizeof *created);
    TexAnim_Initialize(created);
    return created;
}

// Overwrites the pointers without releasing anything, so a sequence that holds textures must go
// through TexAnim_Destroy first.
void TexAnim_Initialize(tag_TextureAnimation* ta)
{
    ta->numFrames = 0;
    ta->rTimeBase = 0.0f;
    ta->rSpeed = 0.0f;
    ta->rAccum = 0.0f;
    ta->iCurrRaster = 0;
    ta->pDelays = nullptr;
    ta->pTexture = nullptr;
    ta->pOriginalTexture = nullptr;
    ta->pRasters = nullptr;
    ta->maExtensionData = nullptr;
    ta->pFrameTextures = nullptr;
}

// Allocates four parallel lists with one entry per frame. Either all of them exist afterwards or
// numFrames is 0, which the other methods take as an empty sequence. Having no frames counts as
// success.
int TexAnim_AllocateMemoryForLists(tag_TextureAnimation* ta)
{
    ta->pRasters = nullptr;
    ta->maExtensionData = nullptr;
    ta->pDelays = nullptr;
    ta->pFrameTextures = nullptr;
    if (ta->numFrames == 0)
    {
        return 1;
    }
    const size_t n = ta->numFrames;
    // The total for all four lists, with 64 bytes of allowance for each block. Checking it
    // beforehand turns the whole sequence down before any list is allocated.
    const size_t need =
        n * (sizeof(RwRaster*) + sizeof(_ZUDTextureExt) + sizeof(float) + sizeof(RwTexture*)) +
        4 * 64;
    if (need > Mem_HeapAvailableBytes())
    {
        DIAG("flip-book: %u frames do not fit the heap; none kept", ta->numFrames);
        ta->numFrames = 0;
        ta->rTimeBase = 0.0f;
        return 0;
    }
    ta->pRasters = static_cast<RwRaster**>(Mem_Alloc("Texture Animation", n * sizeof(RwRaster*)));
    ta->maExtensionData =
        static_cast<_ZUDTextureExt*>(Mem_Alloc("Texture Animation", n * sizeof(_ZUDTextureExt)));
    ta->pDelays = static_cast<float*>(Mem_Alloc("Texture Animation", n * sizeof(float)));
    ta->pFrameTextures =
        static_cast<RwTexture**>(Mem_Alloc("Texture Animation", n * sizeof(RwTexture*)));
    if (ta->pRasters == nullptr || ta->maExtensionData == nullptr || ta->pDelays == nullptr ||
        ta->pFrameTextures == nullptr)
    {
        ta->pRasters = nullptr;
        ta->maExtensionData = nullptr;
        ta->pDelays = nullptr;
        ta->pFrameTextures = nullptr;
        ta->numFrames = 0;
        ta->rTimeBase = 0.0f;
        return 0;
    }
    for (size_t i = 0; i < n; ++i)
    {
        ta->pRasters[i] = nullptr;
        // The memory comes uninitialised, so each entry is given a defined value; a null frame
        // texture marks a slot as still free.
        ta->maExtensionData[i] = _ZUDTextureExt{};
        // A delay is the time at which its frame ends, not how long it lasts. Four frames get 1,
        // 2, 3 and 4, and rTimeBase becomes 4, so each frame lasts one unit.
        ta->pDelays[i] = static_cast<float>(i + 1);
        ta->pFrameTextures[i] = nullptr;
    }
    ta->rTimeBase = static_cast<float>(ta->numFrames);
    return 1;
}

// Sets the frame count and makes new, empty lists. The old list pointers are overwritten, so
// textures already loaded must be released before this.
void TexAnim_SetNumTextureFrames(tag_TextureAnimation* ta, uint32_t numFrames)
{
    if (ta == nullptr)
    {
        return;
    }
    if (numFrames > TEXANIM_MAX_FRAMES)
    {
        DIAG("flip-book: %u frames is more than %u; none kept", numFrames, TEXANIM_MAX_FRAMES);
        // Too many frames give an empty sequence, not one cut to the limit.
        numFrames = 0;
    }
    ta->numFrames = numFrames;
    ta->rTimeBase = 0.0f;
    (void)TexAnim_AllocateMemoryForLists(ta);
}

// Loads one frame by texture name. A slot can be filled once: a further call for the same index is
// ignored, so the texture reference already held is not lost.
void TexAnim_SetTextureFrameFromTextureNamesAtIndex(tag_TextureAnimation* ta,
                                                    const char* pTextureName, uint32_t index)
{
    if (ta == nullptr || pTextureName == nullptr || index >= ta->numFrames ||
        ta->pRasters == nullptr || ta->pFrameTextures[index] != nullptr)
    {
        return;
    }
    // The reader's reference is the one the sequence holds until it is destroyed.
    RwTexture* texture = RwTextureRead(pTextureName, nullptr);
    if (texture == nullptr)
    {
        DIAG("flip-book: texture %s not found", pTextureName);
        return;
    }
    ta->pFrameTextures[index] = texture;
    ta->pRasters[index] = RwTextureGetRaster(texture);
    if (const _ZUDTextureExt* ext = ZUDTextureGetExtension(texture); ext != nullptr)
    {
        ta->maExtensionData[index] = *ext;
    }
    // Frame 0 also sets up the flipping texture. Until it has loaded, pTexture is null and the
    // sequence cannot be put on a model.
    if (index != 0)
    {
        return;
    }
    ta->pOriginalTexture = texture;
    // A separate texture that borrows frame 0's raster. Swapping rasters on it leaves the frames'
    // own textures as they were loaded.
    ta->pTexture = RwTextureCreate(ta->pRasters[0]);
    if (ta->pTexture == nullptr)
    {
        return;
    }
    // Filtering and addressing are taken from frame 0 and hold for the whole sequence, since a
    // frame change does not touch them.
    RwTextureSetFilterMode(ta->pTexture, RwTextureGetFilterMode(texture));
    RwTextureSetAddressingU(ta->pTexture, RwTextureGetAddressingU(texture));
    RwTextureSetAddressingV(ta->pTexture, RwTextureGetAddressingV(texture));
    if (_ZUDTextureExt* own = ZUDTextureGetExtension(ta->pTexture); own != nullptr)
    {
        // Kept before the frame's fields overwrite the record, because TexAnim_Destroy puts it
        // back.
        ta->mDefaultExtension = *own;
        _CopyFrameFields(own, ta->maExtensionData[0]);
    }
}

// Both ends count as inside: with rTimeBase 4, the times 0 and 4 are in range.
int TexAnim_IsAnimOutOfRange(const tag_TextureAnimation* ta)
{
    return ta->rAccum < 0.0f || ta->rAccum > ta->rTimeBase ? 1 : 0;
}

// The time is absolute, in the units of pDelays, and is neither wrapped nor scaled by rSpeed.
void TexAnim_SetTexAnimPosition(tag_TextureAnimation* ta, float time)
{
    if (ta == nullptr)
    {
        return;
    }
    ta->rAccum = time;
    TexAnim_SetCurrentRaster(ta);
}

// Finds the frame that rAccum falls in, starting from the current one, and shows its raster. Frame
// i covers the time from pDelays[i - 1] to pDelays[i], with 0 as the start of frame 0.
void TexAnim_SetCurrentRaster(tag_TextureAnimation* ta)
{
    if (ta->numFrames == 0 || ta->pDelays == nullptr)
    {
        return;
    }
    if (TexAnim_IsAnimOutOfRange(ta))
    {
        ta->iCurrRaster = ta->rAccum < 0.0f ? 0 : ta->numFrames - 1;
        return;
    }
    // The frame count can have been lowered since the last call; the index must be valid before
    // pDelays is read with it.
    if (ta->iCurrRaster >= ta->numFrames)
    {
        ta->iCurrRaster = ta->numFrames - 1;
    }
    const float start = ta->iCurrRaster == 0 ? 0.0f : ta->pDelays[ta->iCurrRaster - 1];
    if (ta->rAccum < start)
    {
        // Walks back until the frame starts at or before the time. With ends 1, 2, 3, 4, going
        // from frame 3 to time 1.5 passes the ends 3 and 2 and stops at frame 1.
        while (ta->iCurrRaster > 0 && ta->pDelays[ta->iCurrRaster - 1] > ta->rAccum)
        {
            --ta->iCurrRaster;
        }
    }
    else if (ta->rAccum > ta->pDelays[ta->iCurrRaster])
    {
        // Walks forward until the frame ends at or after the time. From frame 0 to time 2.5 it
        // passes the ends 1 and 2 and stops at frame 2.
        while (ta->iCurrRaster < ta->numFrames - 1 && ta->pDelays[ta->iCurrRaster] < ta->rAccum)
        {
            ++ta->iCurrRaster;
        }
    }
    else
    {
        // Still inside the current frame. A time exactly on a boundary stays with whichever of the
        // two frames was current.
        return;
    }
    if (ta->pTexture == nullptr)
    {
        return;
    }
    RwTextureSetRaster(ta->pTexture, ta->pRasters[ta->iCurrRaster]);
    if (_ZUDTextureExt* own = ZUDTextureGetExtension(ta->pTexture); own != nullptr)
    {
        // The compressed-texture record has to change along with the raster, or the texture would
        // pair one frame's picture with another frame's format and palette.
        _CopyFrameFields(own, ta->maExtensionData[ta->iCurrRaster]);
    }
}

// Also called directly for a single atomic. Returning the atomic keeps a clump walk going.
RpAtomic* TexAnim_SetTexAnimOnAtomicCB(RpAtomic* atomic, void* data)
{
    const auto* ta = static_cast<const tag_TextureAnimation*>(data);
    RpGeometry* geometry = RpAtomicGetGeometry(atomic);
    if (geometry == nullptr)
    {
        return atomic;
    }
    for (RwInt32 i = 0; i < RpGeometryGetNumMaterials(geometry); ++i)
    {
        _SetTexAnimOnMaterial(RpGeometryGetMaterial(geometry, i), ta);
    }
    return atomic;
}

void TexAnim_SetTextureAnimationOnClump(tag_TextureAnimation* ta, RpClump* pClump)
{
    if (ta == nullptr || pClump == nullptr || ta->pTexture == nullptr)
    {
        return;
    }
    RpClumpForAllAtomics(pClump, TexAnim_SetTexAnimOnAtomicCB, ta);
}

void TexAnim_SetTextureAnimationOnAtomic(tag_TextureAnimation* ta, RpAtomic* pAtomic)
{
    if (ta == nullptr || pAtomic == nullptr || ta->pTexture == nullptr)
    {
        return;
    }
    if (RpAtomicGetGeometry(pAtomic) != nullptr)
    {
        TexAnim_SetTexAnimOnAtomicCB(pAtomic, ta);
    }
    else if (RpMaterial* material = RpPTankAtomicGetMaterial(pAtomic); material != nullptr)
    {
        // A particle tank keeps its one material outside any geometry.
        _SetTexAnimOnMaterial(material, ta);
    }
}

// Drops the flipping texture and the references to the frame textures. The struct and its lists
// are not freed; the texture pointers become null, so a second call finds nothing to release.
void TexAnim_Destroy(tag_TextureAnimation* ta)
{
    if (ta == nullptr)
    {
        return;
    }
    if (ta->pTexture != nullptr)
    {
        // The raster is frame 0's (or another frame's): it must survive the texture.
        RwTextureSetRaster(ta->pTexture, nullptr);
        if (_ZUDTextureExt* own = ZUDTextureGetExtension(ta->pTexture); own != nullptr)
        {
            // The texture goes away with the record it was created with, not with pointers
            // borrowed from a frame.
            _CopyFrameFields(own, ta->mDefaultExtension);
        }
        RwTextureDestroy(ta->pTexture);
        ta->pTexture = nullptr;
    }
    for (uint32_t i = 0; ta->pFrameTextures != nullptr && i < ta->numFrames; ++i)
    {
        if (ta->pFrameTextures[i] != nullptr)
        {
            RwTextureDestroy(ta->pFrameTextures[i]);
            ta->pFrameTextures[i] = nullptr;
        }
    }
    ta->pOriginalTexture = nullptr;
}

// ---- hierarchical animation --------------------------------------------------------------------

tag_HierarchicalAnimation* HAnim_Create(tag_HierarchicalAnimation* ha)
{
    if (ha != nullptr)
    {
        HAnim_Destroy(ha);
    }
    auto* created = static_cast<tag_HierarchicalAnimation*>(
        Mem_Alloc("Hierarchical Animation", sizeof(tag_HierarchicalAnimation)));
    if (created == nullptr)
    {
        return nullptr;
    }
    std::memset(static_cast<void*>(created), 0, sizeof *created);
    HAnim_Initialize(created);
    return created;
}

// Clears the links to clump and animation. The caller sets pClump and pHAnimation afterwards and
// then calls HAnim_InitializeHAnimDependencies.
void HAnim_Initialize(tag_HierarchicalAnimation* ha)
{
    ha->rSpeed = 1.0f;
    ha->iAnimCurr = 0;
    ha->pClump = nullptr;
    ha->rTimeBase = 0.0f;
    ha->pHAnimation = nullptr;
    ha->pOutHierarchy = nullptr;
    ha->iAnimationIndex = 0;
    ha->iAnimationStopFrame = 0;
    RwMatrixSetIdentity(&ha->matrixCurrent);
    RwMatrixSetIdentity(&ha->matrixPrevious);
    ha->bMatricesValid = 1;
}

// Depth-first search for the first frame that carries a hierarchy; data points to the result. Each
// level reads the result again after searching its children, so a find deep down ends the walk on
// every level above.
RwFrame* HAnim_GetChildFrameHierarchy(RwFrame* frame, void* data)
{
    auto** found = static_cast<RpHAnimHierarchy**>(data);
    *found = RpHAnimFrameGetHierarchy(frame);
    if (*found == nullptr)
    {
        RwFrameForAllChildren(frame, HAnim_GetChildFrameHierarchy, data);
    }
    // A null answer ends the walk of the siblings.
    return *found != nullptr ? nullptr : frame;
}

// Finds the clump's hierarchy and starts the animation on it at time 0. It expects rTimeBase to be
// 0 as well, since later moves are differences from it. The return value is ha in each case;
// success shows in pOutHierarchy.
tag_HierarchicalAnimation* HAnim_InitializeHAnimDependencies(tag_HierarchicalAnimation* ha)
{
    if (ha == nullptr || ha->pClump == nullptr || ha->pHAnimation == nullptr)
    {
        return ha;
    }
    RwFrame* root = RpClumpGetFrame(ha->pClump);
    RpHAnimHierarchy* hierarchy = RpHAnimFrameGetHierarchy(root);
    if (hierarchy == nullptr && root != nullptr)
    {
        RwFrameForAllChildren(root, HAnim_GetChildFrameHierarchy, &hierarchy);
    }
    // Stored even when null, which makes HAnim_SetHAnimPosition do nothing.
    ha->pOutHierarchy = hierarchy;
    if (hierarchy == nullptr)
    {
        return ha;
    }
    // Keep how the hierarchy was built (sub-hierarchy, no matrices); play in local space.
    hierarchy->flags =
        (hierarchy->flags & (rpHANIMHIERARCHYSUBHIERARCHY | rpHANIMHIERARCHYNOMATRICES)) |
        rpHANIMHIERARCHYUPDATEMODELLINGMATRICES | rpHANIMHIERARCHYUPDATELTMS |
        rpHANIMHIERARCHYLOCALSPACEMATRICES;
    RpHAnimHierarchySetCurrentAnim(hierarchy, ha->pHAnimation);
    RtAnimInterpolatorSetCurrentTime(hierarchy->currentAnim, 0.0f);
    RpHAnimHierarchyAttach(hierarchy);
    return ha;
}

float HAnim_GetDuration(const tag_HierarchicalAnimation* ha)
{
    return ha != nullptr && ha->pHAnimation != nullptr ? ha->pHAnimation->duration : 0.0f;
}

// Moves the animation to an absolute time and rebuilds the matrices. The time is not limited to
// the duration here; HAnim_Update does that before it calls.
void HAnim_SetHAnimPosition(tag_HierarchicalAnimation* ha, float time)
{
    if (ha == nullptr || ha->pOutHierarchy == nullptr)
    {
        return;
    }
    RtAnimInterpolator* ip = ha->pOutHierarchy->currentAnim;
    // Time 0 is a restart and sets both clocks exactly, so no rounding left by earlier steps
    // remains.
    if (time == 0.0f)
    {
        ha->rTimeBase = 0.0f;
        RtAnimInterpolatorSetCurrentTime(ip, 0.0f);
    }
    else
    {
        const float delta = time - ha->rTimeBase;
        // Moves of up to half the duration are stepped and longer ones are set directly. With a
        // duration of 2 and rTimeBase 0.5, time 1.2 is a step of 0.7, while time 1.8 is 1.3 away
        // and is set.
        if (std::fabs(delta) <= HAnim_GetDuration(ha) * 0.5f)
        {
            ha->rTimeBase += delta;
            if (delta >= 0.0f)
                RtAnimInterpolatorAddAnimTime(ip, delta);
            else
                RtAnimInterpolatorSubAnimTime(ip, -delta);
        }
        else
        {
            ha->rTimeBase = time;
            RtAnimInterpolatorSetCurrentTime(ip, time);
        }
    }
    RpHAnimHierarchyUpdateMatrices(ha->pOutHierarchy);
}

// Advances by updateTime, which may be negative, and stops at either end without looping; rSpeed
// is not applied. At 1.9 of 2 seconds a step of 0.3 gives 2.0.
void HAnim_Update(tag_HierarchicalAnimation* ha, float updateTime)
{
    if (ha == nullptr)
    {
        return;
    }
    float t = ha->rTimeBase + updateTime;
    const float duration = HAnim_GetDuration(ha);
    t = t < 0.0f ? 0.0f : t > duration ? duration : t;
    // The move updates the matrices already: a second update would write the same ones.
    HAnim_SetHAnimPosition(ha, t);
}

// Clump, hierarchy and animation are left untouched and remain the caller's.
void HAnim_Destroy(tag_HierarchicalAnimation*) {}
