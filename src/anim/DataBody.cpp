/*
 * Keeps a table of the loaded body, bat, ball and HUD models, binds draw instances to them and
 * runs a pool of skeletons for animated bodies. DataBody_RwLoad fills the table from the resource
 * manager, prepares the models' skeletons, then binds the slots of DataBody_gDrawSkinList, which
 * DataBody_InitDrawSkinList must have set up before. Animator_Init copies skeletons from the
 * loaded models, so it belongs after the table is filled. The models stay the resource manager's:
 * unloading here destroys the frames and hierarchies made for the instances and only forgets the
 * model pointers.
 */
#include "src/anim/DataBody.h"

#include <initializer_list>
#include <iterator>
#include <new>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpHAnim.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/anim/ClAccessory.h"
#include "src/anim/AnimationTitle.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/render/RenderGame.h"

_DataBodyRW_tClump DataBody_apClumps[DATABODY_CLUMPS] = {};

// Indexed by skeleton node; the entry is the joint handed to the renderer. The length matters as
// much as the values: DataBodyRw_LoadClump refuses a model whose skeleton has more nodes than its
// map.
int DataBody_siaRW2GMXLod00IndexMap[DATABODY_BODY_NODES] = {
    -1, -2, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 36, 37, 38, 39, 40, 41, 42, 58, 59, 60};
int DataBody_siaRW2GMXLod05IndexMap[DATABODY_BODY_NODES] = {
    -1, -2, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 36, 37, 38, 39, 40, 41, 42, 58, 59, 60};
int DataBody_siaRW2GMXHandLeft00IndexMap[DATABODY_HAND_NODES] = {
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
int DataBody_siaRW2GMXHandRight00IndexMap[DATABODY_HAND_NODES] = {
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};
int DataBody_siaRW2GMXBatIndexMap[DATABODY_BAT_NODES] = {-1, -2, 1, -4};
int DataBody_aiHierHighParentMap[DATABODY_PARENT_MAP] = {};

// The shared draw instances. Other code here reaches them through _Slot, which answers null for a
// slot the list has no room for.
_DrawSkinlist DataBody_gDrawSkinList = {};
ClAccessory accessoryDataLeftHand;
ClAccessory accessoryDataRightHand;
RtAnimAnimation* DataBody_pRtAnimPlaceholderPlayer = nullptr;
RtAnimAnimation* DataBody_pRtAnimPlaceholderBat = nullptr;
_Animator_tAnimator DataBody_RwpAnimatorBody = {};

namespace
{

// A model without a map has a null piMap and zero iNodes, which is what the entries left out of
// the table below hold.
struct _tAnimTable
{
    int* piMap;
    int iNodes;
};

// Per model index; 3 also has the level-5 map, 8 and above none.
const _tAnimTable _asapAnimTables[DATABODY_CLUMPS] = {
    {DataBody_siaRW2GMXLod00IndexMap, DATABODY_BODY_NODES},
    {DataBody_siaRW2GMXLod05IndexMap, DATABODY_BODY_NODES},
    {DataBody_siaRW2GMXLod05IndexMap, DATABODY_BODY_NODES},
    {DataBody_siaRW2GMXLod05IndexMap, DATABODY_BODY_NODES},
    {DataBody_siaRW2GMXHandRight00IndexMap, DATABODY_HAND_NODES},
    {DataBody_siaRW2GMXHandLeft00IndexMap, DATABODY_HAND_NODES},
    {DataBody_siaRW2GMXLod00IndexMap, DATABODY_BODY_NODES},
    {DataBody_siaRW2GMXBatIndexMap, DATABODY_BAT_NODES},
};

// The models a game loads, in load order.
constexpr int _kaiGameClumps[] = {0, 1, 2, 5, 4, 7, 9, 6, 10, 11, 12, 13, 14, 20, 23, 15, 17, 16};
// Loading and destroying for player creation both walk this list, so a model added here is covered
// by both.
constexpr int _kaiCreatePlayerClumps[] = {0, 1, 2, 5, 4, 7, 9};
// HUD slots and the models bound to them.
constexpr int _kaiHudSlots[] = {3, 5, 6, 0, 7, 8, 17, 4};
// Paired by position with _kaiHudSlots: slot 3 gets model 14, slot 5 gets model 20. The two lists
// must stay the same length and order.
constexpr int _kaiHudClumps[] = {14, 20, 23, 12, 11, 10, 17, 15};
// The HUD models except 20 and 23, which keep their lighting.
constexpr int _kaiUnlitClumps[] = {14, 12, 11, 10, 17, 15};
// Covers each slot of _kaiHudSlots, plus 20 and 11. A slot that gets a frame of its own has to be
// listed here, or unloading leaves that frame and its hierarchy behind.
constexpr int _kaiUnloadSlots[] = {20, 11, 3, 5, 6, 4, 17, 8, 7, 0};
constexpr int _kaiWorldSlots[] = {11, 7, 8, 9, 10};
constexpr int _kaiHudInitSlots[] = {0, 4, 17, 18, 1, 2, 3, 5, 6};

// When the list could not be allocated its maximum is 0 and each slot answers null, so callers
// test the result instead of the list. Negative indices are not checked.
_DrawSkin_tDrawSkin* _Slot(int i)
{
    return i < DataBody_gDrawSkinList.iMaxDrawSkins ? &DataBody_gDrawSkinList.pDrawSkins[i]
                                                    : nullptr;
}

// A model's skeleton: on its root frame (as the sample disc's models carry it) or below.
RpHAnimHierarchy* _ModelHierarchy(RpClump* pclump)
{
    RwFrame* pframe = pclump != nullptr ? RpClumpGetFrame(pclump) : nullptr;
    RpHAnimHierarchy* phier = pframe != nullptr ? RpHAnimFrameGetHierarchy(pframe) : nullptr;
    return phier != nullptr ? phier
                            : (pclump != nullptr ? RwUtil_ClumpGetHierarchy(pclump) : nullptr);
}

// Local-space matrices, every skinned atomic bound to it.
void _PrepareClumpHierarchy(RpClump* pclump, RpHAnimHierarchy* phier)
{
    // The flag also reaches the instances' own skeletons: DataBody_RwFrameRpHAnimHierarchyCreate
    // takes it over from the model's hierarchy.
    phier->flags |= rpHANIMHIERARCHYLOCALSPACEMATRICES;
    RpClumpForAllAtomics(pclump, RwUtil_AtomicSetHierarchyForSkinAtomic, phier);
}

// The hierarchy of a bound model, or null.
RpHAnimHierarchy* _ClumpHierarchy(const _DataBodyRW_tClump* pclump)
{
    return pclump != nullptr ? _ModelHierarchy(pclump->pRpClump) : nullptr;
}

// Clears pointers and frees nothing. It suits instances bound without a frame of their own; one
// that has a frame needs DataBody_RwFrameRpHAnimHierarchyDestroy first, or the only pointers to
// the frame and hierarchy are lost.
void _Unbind(_DrawSkin_tDrawSkin* pdrawskin)
{
    pdrawskin->pDataBodyClump = nullptr;
    pdrawskin->siDataBodyClump = -1;
    pdrawskin->pRpClump = nullptr;
    pdrawskin->pRpHAnimAnimation = nullptr;
    pdrawskin->pRwFrameDrawSkin = nullptr;
    pdrawskin->pRpHAnimHierarchy = nullptr;
}

}  // namespace

// ---- Models ----

void DataBody_RwLoadPlaceholderAnimationPlayer()
{
    ClResource* presources = Mn_GetResources();
    // Has to be set before stage 1 of DataBody_RwLoad, which skips the animation when this is
    // null.
    DataBody_pRtAnimPlaceholderPlayer = presources != nullptr ? presources->getAnim(0) : nullptr;
}

void DataBody_RwLoadPlaceholderAnimationBat()
{
    ClResource* presources = Mn_GetResources();
    // Read when the bat is bound in stage 2 of DataBody_RwLoad; if still null, the bat's skeleton
    // starts without an animation.
    DataBody_pRtAnimPlaceholderBat = presources != nullptr ? presources->getAnim(1) : nullptr;
}

_DataBodyRW_tClump* DataBodyRW_GetDataBodyClump(int iIndex)
{
    return iIndex >= 0 && iIndex < DATABODY_CLUMPS ? &DataBody_apClumps[iIndex] : nullptr;
}

RpClump* DataBodyRW_GetDataBodyRpClump(int iIndex)
{
    const _DataBodyRW_tClump* p = DataBodyRW_GetDataBodyClump(iIndex);
    return p != nullptr ? p->pRpClump : nullptr;
}

// Null has two meanings: an index out of range, or a model that has no joint map.
int* DataBodyRw_GetAnimTable(int iIndex)
{
    return iIndex >= 0 && iIndex < DATABODY_CLUMPS ? _asapAnimTables[iIndex].piMap : nullptr;
}

int DataBodyRw_GetAnimTableNodes(int iIndex)
{
    return iIndex >= 0 && iIndex < DATABODY_CLUMPS ? _asapAnimTables[iIndex].iNodes : 0;
}

// Fills one record from the resource manager. A failed load still leaves a complete record with a
// null pRpClump, which the binding and animator code takes as nothing to draw or copy.
void DataBodyRw_LoadClump(_DataBodyRW_tClump* pclump, int iModel)
{
    ClResource* presources = Mn_GetResources();
    pclump->psiRW2GMXJointIndexMap = DataBodyRw_GetAnimTable(iModel);
    pclump->siJointMapNodes = DataBodyRw_GetAnimTableNodes(iModel);
    pclump->siCloneIndex = -1;
    pclump->pClumpInfo = nullptr;
    pclump->pRpClump = presources != nullptr ? presources->getModel(iModel) : nullptr;
    // An animation is asked for only when the model has a joint map to play it through.
    pclump->pRpHAnimAnimation = pclump->psiRW2GMXJointIndexMap != nullptr && presources != nullptr
                                    ? presources->getAnimByModel(iModel)
                                    : nullptr;
    if (pclump->pRpClump == nullptr)
    {
        DIAG("body data: model %d is not loaded: nothing is drawn with it", iModel);
        return;
    }
    RpHAnimHierarchy* phier = _ModelHierarchy(pclump->pRpClump);
    // A model without a skeleton stays bound as it is; there is just no hierarchy to prepare.
    if (phier == nullptr)
    {
        return;
    }
    // A map of 32 nodes accepts a skeleton of 32 and refuses one of 33. Fewer nodes than map
    // entries is fine.
    if (pclump->psiRW2GMXJointIndexMap != nullptr && phier->numNodes > pclump->siJointMapNodes)
    {
        // Its nodes beyond the map would feed the renderer joints that are not there.
        DIAG("body data: model %d has %d skeleton nodes, its joint map %d: not bound", iModel,
             int(phier->numNodes), pclump->siJointMapNodes);
        // Makes the record look like that of a model that was not loaded, so later stages skip it
        // without a check of their own.
        pclump->pRpClump = nullptr;
        pclump->pRpHAnimAnimation = nullptr;
        return;
    }
    _PrepareClumpHierarchy(pclump->pRpClump, phier);
}

// Only forgets the pointers, as the resource manager frees the model itself. The joint map and its
// size stay in the record.
void DataBodyRw_DestroyClump(_DataBodyRW_tClump* pclump)
{
    pclump->pRpClump = nullptr;
    pclump->pRpHAnimAnimation = nullptr;
}

int DataBody_RwLoadDataBodyClumps()
{
    for (int i : _kaiGameClumps)
    {
        // The record's index is the model's index, so the DATABODY_CLUMP_ constants address the
        // table directly. Models missing from the list keep whatever their record held.
        DataBodyRw_LoadClump(&DataBody_apClumps[i], i);
    }
    return 0;
}

int DataBody_RwCreatePlayerInit()
{
    for (int i : _kaiCreatePlayerClumps)
    {
        // Uses the same records as the game's own load, so whichever runs last decides what they
        // point at.
        DataBodyRw_LoadClump(&DataBody_apClumps[i], i);
    }
    return 0;
}

int DataBody_RwCreatePlayerDestroy()
{
    for (int i : _kaiCreatePlayerClumps)
    {
        DataBodyRw_DestroyClump(&DataBody_apClumps[i]);
    }
    return 1;
}

// Starts an animation from time 0 on a hierarchy. With a null animation only the flag is set and
// the hierarchy keeps the animation it had.
void DataBody_RwRpHAnimHierarchyInit(RpHAnimHierarchy* phier, RtAnimAnimation* panim)
{
    phier->flags |= rpHANIMHIERARCHYLOCALSPACEMATRICES;
    if (panim != nullptr)
    {
        RpHAnimHierarchySetCurrentAnim(phier, panim);
        if (phier->currentAnim != nullptr)
        {
            RtAnimInterpolatorSetCurrentTime(phier->currentAnim, 0.0f);
        }
    }
}

// Works on the model's own hierarchy, not on a copy, so the placeholder pose is shared by whatever
// uses that hierarchy. A null clump or one without a skeleton is left alone.
void DataBody_RwInitClumpPlayerLod(RpClump* pclump)
{
    RpHAnimHierarchy* phier = _ModelHierarchy(pclump);
    if (phier == nullptr)
    {
        return;
    }
    // DataBodyRw_LoadClump has done this already for a model it bound; repeating it sets the same
    // flag and the same binding.
    _PrepareClumpHierarchy(pclump, phier);
    if (DataBody_pRtAnimPlaceholderPlayer != nullptr)
    {
        DataBody_RwRpHAnimHierarchyInit(phier, DataBody_pRtAnimPlaceholderPlayer);
    }
}

// Builds a new frame carrying a copy of a model's skeleton layout, so that an instance can be
// posed without moving the model's own skeleton. Success gives both pointers; no skeleton or no
// frame gives neither; a later failure leaves the frame alone with a null hierarchy.
// DataBody_RwFrameRpHAnimHierarchyDestroy copes with all three outcomes, so the caller can release
// without knowing which one it got.
void DataBody_RwFrameRpHAnimHierarchyCreate(RwFrame** ppframe, RpHAnimHierarchy** pphierOut,
                                            const RpHAnimHierarchy* phier, RtAnimAnimation* panim)
{
    *ppframe = nullptr;
    *pphierOut = nullptr;
    // Without a model skeleton there is nothing to animate or draw on the frame: none is made
    // (and no engine object exists before the models do).
    if (phier == nullptr)
    {
        return;
    }
    *ppframe = RwFrameCreate();
    if (*ppframe == nullptr)
    {
        DIAG("body data: no engine frame left");
        return;
    }
    RwFrameSetIdentity(*ppframe);
    const int n = phier->numNodes;
    RwUInt32 aflags[64] = {};
    RwInt32 aids[64] = {};
    // Tested before the arrays are filled, since they hold 64 entries: 64 nodes fit, 65 are
    // refused. The frame already made stays with the caller.
    if (n > 64)
    {
        DIAG("body data: a skeleton of %d nodes is too large for an animator", n);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        // The node flags hold the push and pop marks that describe the tree, and the IDs are how
        // bones are looked up; both must keep the model's order.
        aflags[i] = RwUInt32(phier->pNodeInfo[i].flags);
        aids[i] = phier->pNodeInfo[i].nodeID;
    }
    // Only the local-space flag is carried over from the model's hierarchy. The key frame size
    // bounds what can be played: an animation with larger key frames does not fit this hierarchy.
    RpHAnimHierarchy* pnew =
        RpHAnimHierarchyCreate(n, aflags, aids, phier->flags & rpHANIMHIERARCHYLOCALSPACEMATRICES,
                               int(sizeof(RpHAnimKeyFrame)));
    if (pnew == nullptr)
    {
        DIAG("body data: no skeleton hierarchy of %d nodes left", n);
        return;
    }
    DataBody_RwRpHAnimHierarchyInit(pnew, panim);
    RpHAnimFrameSetHierarchy(*ppframe, pnew);
    *pphierOut = pnew;
}

// Undoes the create function for whichever of the two pointers are set. Both are nulled, so a
// second call does nothing.
void DataBody_RwFrameRpHAnimHierarchyDestroy(RwFrame** ppframe, RpHAnimHierarchy** pphier)
{
    if (*pphier != nullptr)
    {
        if (*ppframe != nullptr)
        {
            // Detached first, so the frame does not point at a freed hierarchy while it still
            // exists.
            RpHAnimFrameSetHierarchy(*ppframe, nullptr);
        }
        RpHAnimHierarchyDestroy(*pphier);
        *pphier = nullptr;
    }
    if (*ppframe != nullptr)
    {
        RwFrameDestroy(*ppframe);
        *ppframe = nullptr;
    }
}

// ---- Binding draw instances ----

void DataBody_RwDrawSkinClumpInitNoAnimInit(_DrawSkin_tDrawSkin* pdrawskin,
                                            _DataBodyRW_tClump* pclump, RtAnimAnimation* panim)
{
    // Overwrites the binding without freeing anything: an instance that still owns a frame or
    // hierarchy must release them before it is bound again.
    pdrawskin->pDataBodyClump = pclump;
    pdrawskin->siDataBodyClump = -1;
    pdrawskin->pRpClump = pclump != nullptr ? pclump->pRpClump : nullptr;
    pdrawskin->pRpHAnimAnimation = panim;
    pdrawskin->pRwFrameDrawSkin = nullptr;
    pdrawskin->pRpHAnimHierarchy = nullptr;
}

void DataBody_RwDrawSkinClumpInit(_DrawSkin_tDrawSkin* pdrawskin, _DataBodyRW_tClump* pclump,
                                  RtAnimAnimation* panim)
{
    DataBody_RwDrawSkinClumpInitNoAnimInit(pdrawskin, pclump, panim);
    // Without a model no frame is made, and the two skeleton pointers stay null from the call
    // above.
    if (pdrawskin->pRpClump == nullptr)
    {
        return;
    }
    // A model that has no skeleton also leaves both pointers null, while the model itself stays
    // bound.
    DataBody_RwFrameRpHAnimHierarchyCreate(&pdrawskin->pRwFrameDrawSkin,
                                           &pdrawskin->pRpHAnimHierarchy, _ClumpHierarchy(pclump),
                                           panim);
}

void DataBody_RwDrawSkinPlayerInit(_DrawSkin_tDrawSkin* pdrawskin)
{
    // No frame or hierarchy is made for a player, which is why the matching destroy function can
    // simply unbind.
    DataBody_RwDrawSkinClumpInitNoAnimInit(pdrawskin, &DataBody_apClumps[DATABODY_CLUMP_PLAYER_D00],
                                           DataBody_pRtAnimPlaceholderPlayer);
}

void DataBody_RwDrawSkinUmpireInit(_DrawSkin_tDrawSkin* pdrawskin)
{
    DataBody_RwDrawSkinClumpInitNoAnimInit(pdrawskin, &DataBody_apClumps[DATABODY_CLUMP_UMPIRE],
                                           DataBody_pRtAnimPlaceholderPlayer);
}

void DataBody_RwDrawSkinBatInit(_DrawSkin_tDrawSkin* pdrawskin)
{
    // Unlike players and umpires, the bat gets a frame and skeleton of its own, to be released
    // through DataBody_RwDrawSkinBatDestroy.
    DataBody_RwDrawSkinClumpInit(pdrawskin, &DataBody_apClumps[DATABODY_CLUMP_BAT],
                                 DataBody_pRtAnimPlaceholderBat);
}

void DataBody_RwDrawSkinPlayerDestroy(_DrawSkin_tDrawSkin* pdrawskin)
{
    _Unbind(pdrawskin);
}

void DataBody_RwDrawSkinUmpireDestroy(_DrawSkin_tDrawSkin* pdrawskin)
{
    _Unbind(pdrawskin);
}

void DataBody_RwDrawSkinClumpDestroyNoAnimDestroy(_DrawSkin_tDrawSkin* pdrawskin)
{
    _Unbind(pdrawskin);
}

// Frees the bat's own frame and skeleton; the pointers to the model and its record stay set.
void DataBody_RwDrawSkinBatDestroy(_DrawSkin_tDrawSkin* pdrawskin)
{
    DataBody_RwFrameRpHAnimHierarchyDestroy(&pdrawskin->pRwFrameDrawSkin,
                                            &pdrawskin->pRpHAnimHierarchy);
}

void DataBody_RwDrawSkinAnimatePlayer(_DrawSkin_tDrawSkin* pdrawskin, float fElapsed)
{
    if (pdrawskin->pRpClump != nullptr)
    {
        // The joint map is the same whichever body model the instance is bound to.
        DrawSkinRW_Animate(pdrawskin, fElapsed, DataBody_siaRW2GMXLod00IndexMap);
    }
}

void DataBody_RwDrawSkinAnimateBat(_DrawSkin_tDrawSkin* pdrawskin, float fElapsed)
{
    DrawSkinRW_SetClump(pdrawskin, pdrawskin->pRpClump);
    DrawSkinRW_Animate(pdrawskin, fElapsed, DataBody_siaRW2GMXBatIndexMap);
}

void DataBody_RwDrawSkinHudInit()
{
    for (size_t i = 0; i < std::size(_kaiHudSlots); ++i)
    {
        _DrawSkin_tDrawSkin* p = _Slot(_kaiHudSlots[i]);
        if (p != nullptr)
        {
            // The null animation means that a HUD model with a skeleton gets its own hierarchy
            // with no animation running on it.
            DataBody_RwDrawSkinClumpInit(p, &DataBody_apClumps[_kaiHudClumps[i]], nullptr);
        }
    }
    for (int i : _kaiUnlitClumps)
    {
        if (DataBody_apClumps[i].pRpClump != nullptr)
        {
            // Changes the loaded model's atomics, so it holds for whatever draws with that model,
            // not just for the HUD slot.
            RpClumpForAllAtomics(DataBody_apClumps[i].pRpClump, RwUtil_TurnOffLightingCB, nullptr);
        }
    }
}

// ---- Loading stages ----

void DataBody_InitDrawSkinList()
{
    DrawSkinList_Init(&DataBody_gDrawSkinList, DATABODY_DRAWSKINS);
    for (int i = 0; i < DataBody_gDrawSkinList.iMaxDrawSkins; ++i)
    {
        // The list supplies storage only; placement new builds each instance in it with its fields
        // at their defaults. Nothing may touch a slot before this has run.
        _DrawSkin_tDrawSkin* p = new (&DataBody_gDrawSkinList.pDrawSkins[i]) _DrawSkin_tDrawSkin{};
        // Zero is a valid model index, so an unbound instance is marked with -1.
        p->siDataBodyClump = -1;
    }
    if (DataBody_gDrawSkinList.iMaxDrawSkins == 0)
    {
        DIAG("body data: no room for the %d draw instances", DATABODY_DRAWSKINS);
    }
}

// One loading stage for each call, answering the number of the next. Feeding the result back in
// runs 0, 1, 2, 3 and 4, where 4 does nothing and answers 0 to end it. The order is fixed: stage 1
// prepares the models that stage 0 loaded, and stages 2 and 3 bind slots to them.
int DataBody_RwLoad(int iIteration, Game_tSettings*)
{
    switch (iIteration)
    {
    case 0: DataBody_RwLoadDataBodyClumps(); return 1;
    case 1:
        for (int i : {0, 1, 2, 5, 4})
        {
            // A model that failed to load has a null clump here and is skipped.
            DataBody_RwInitClumpPlayerLod(DataBody_apClumps[i].pRpClump);
        }
        accessoryDataLeftHand.init();
        accessoryDataRightHand.init();
        DataBody_RwInitClumpPlayerLod(DataBody_apClumps[DATABODY_CLUMP_UMPIRE].pRpClump);
        return 2;
    case 2:
        if (_DrawSkin_tDrawSkin* p = _Slot(DATABODY_SLOT_BAT))
        {
            DataBody_RwDrawSkinBatInit(p);
        }
        return 3;
    case 3:
        if (_DrawSkin_tDrawSkin* p = _Slot(DATABODY_SLOT_BALL))
        {
            // The ball is bound without a frame or skeleton of its own, so it has nothing to
            // release.
            DataBody_RwDrawSkinClumpInitNoAnimInit(p, &DataBody_apClumps[DATABODY_CLUMP_BALL],
                                                   nullptr);
        }
        DataBody_RwDrawSkinHudInit();
        return 4;
    default: return 0;
    }
}

// Does all its work on iteration 0 and answers 1; the next call answers 0, which ends the loading.
int DataBody_InitWorldDrawSkins(int iIteration, Game_tSettings*)
{
    if (iIteration != 0)
    {
        return 0;
    }
    for (int i : _kaiWorldSlots)
    {
        if (_DrawSkin_tDrawSkin* p = _Slot(i))
        {
            DrawSkin_InitWithHier(p, &AnimationTitle_worldobject_hier, nullptr);
            // Counts only slots that exist. With room for all, this function adds 6, the bat
            // included, and DataBody_InitHUDDrawSkins adds 9, making 15.
            ++DataBody_gDrawSkinList.iNumDrawSkins;
        }
    }
    if (_DrawSkin_tDrawSkin* p = _Slot(DATABODY_SLOT_BAT))
    {
        DrawSkin_InitWithHier(p, AnimTitle_pBatHier, &AnimationTitle_pAnimDataBatList);
        ++DataBody_gDrawSkinList.iNumDrawSkins;
        // The bat is the one instance switched on here; the others keep the state
        // DrawSkin_InitWithHier gives them.
        p->bDoUpdate = 1;
        p->bDoDraw = 1;
    }
    return 1;
}

// Ignores the iteration number and finishes in a single call, so it must be called once: each
// further call would raise the instance count again.
int DataBody_InitHUDDrawSkins(int, Game_tSettings*)
{
    for (int i : _kaiHudInitSlots)
    {
        if (_DrawSkin_tDrawSkin* p = _Slot(i))
        {
            DrawSkin_InitWithHier(p, &AnimationTitle_worldobject_hier, nullptr);
            ++DataBody_gDrawSkinList.iNumDrawSkins;
        }
    }
    return 0;
}

void DataBody_RwUnLoad()
{
    for (int i : _kaiUnloadSlots)
    {
        if (_DrawSkin_tDrawSkin* p = _Slot(i))
        {
            // Slots that never got a frame hold null pointers and pass through unchanged.
            DataBody_RwFrameRpHAnimHierarchyDestroy(&p->pRwFrameDrawSkin, &p->pRpHAnimHierarchy);
        }
    }
    // The resource manager frees the game's models next: no record may keep pointing at them.
    for (_DataBodyRW_tClump& c : DataBody_apClumps)
    {
        DataBodyRw_DestroyClump(&c);
    }
}

// ---- Animator pool ----

namespace
{
// One static pool, whichever animator is initialized. Two animators set up at the same time would
// share these slots, and the second would wipe the first one's frames from them.
_Animator_tAnimatorResource _aanimatorresource[BODY_ANIMATOR_SLOTS];
}

// Gives each slot its own copies of the body, left-hand and right-hand skeletons, so that bodies
// sharing a model can hold different poses. The models must be loaded by then: a missing one
// leaves that part of each slot null, and loading it later does not fill it in.
void Animator_Init(_Animator_tAnimator* panimator, int iSlots)
{
    if (iSlots < 0 || iSlots > BODY_ANIMATOR_SLOTS)
    {
        DIAG("animators: %d slots asked for, %d given", iSlots,
             iSlots < 0 ? 0 : BODY_ANIMATOR_SLOTS);
        iSlots = iSlots < 0 ? 0 : BODY_ANIMATOR_SLOTS;
    }
    // The old slots are released while their count is still known; clearing them in the loop below
    // would lose the frames they own.
    if (panimator->siNumSlots != 0)
    {
        Animator_Destroy(panimator);
    }
    panimator->siNumSlots = iSlots;
    panimator->pAnimatorResource = _aanimatorresource;
    const _DataBodyRW_tClump& body = DataBody_apClumps[DATABODY_CLUMP_PLAYER_D00];
    const _DataBodyRW_tClump& left = DataBody_apClumps[DATABODY_CLUMP_LEFTHAND];
    const _DataBodyRW_tClump& right = DataBody_apClumps[DATABODY_CLUMP_RIGHTHAND];
    for (int i = 0; i < iSlots; ++i)
    {
        _Animator_tAnimatorResource& r = _aanimatorresource[i];
        r = {};
        // Each part starts on the animation stored with its model, not on the placeholder. Ten
        // slots with all three models loaded make 30 frames and 30 hierarchies.
        DataBody_RwFrameRpHAnimHierarchyCreate(&r.pRwFrameBody, &r.pRpHAnimHierarchyBody,
                                               _ClumpHierarchy(&body), body.pRpHAnimAnimation);
        DataBody_RwFrameRpHAnimHierarchyCreate(&r.pRwFrameLeftHand, &r.pRpHAnimHierarchyLeftHand,
                                               _ClumpHierarchy(&left), left.pRpHAnimAnimation);
        DataBody_RwFrameRpHAnimHierarchyCreate(&r.pRwFrameRightHand, &r.pRpHAnimHierarchyRightHand,
                                               _ClumpHierarchy(&right), right.pRpHAnimAnimation);
    }
}

// Hands out the first free slot and marks it used. It answers null once all are taken, or when the
// pool has no slots, so the caller has to be ready for that. The skeletons come in whatever pose
// the last user left.
_Animator_tAnimatorResource* Animator_pGetAnimatorResource(_Animator_tAnimator* panimator)
{
    for (int i = 0; i < panimator->siNumSlots; ++i)
    {
        _Animator_tAnimatorResource& r = panimator->pAnimatorResource[i];
        if (!r.bUsed)
        {
            r.bUsed = 1;
            return &r;
        }
    }
    return nullptr;
}

void Animator_ReturnAnimatorResource(_Animator_tAnimator*, _Animator_tAnimatorResource* presource)
{
    if (presource != nullptr)
    {
        // Only the mark is cleared. The frames and hierarchies stay for the next taker, so the one
        // giving the slot back must stop using them.
        presource->bUsed = 0;
    }
}

// Releases slots still marked as used as well, so holders must have dropped their pointers before
// this runs.
void Animator_Destroy(_Animator_tAnimator* panimator)
{
    for (int i = 0; i < panimator->siNumSlots; ++i)
    {
        _Animator_tAnimatorResource& r = panimator->pAnimatorResource[i];
        DataBody_RwFrameRpHAnimHierarchyDestroy(&r.pRwFrameBody, &r.pRpHAnimHierarchyBody);
        DataBody_RwFrameRpHAnimHierarchyDestroy(&r.pRwFrameLeftHand, &r.pRpHAnimHierarchyLeftHand);
        DataBody_RwFrameRpHAnimHierarchyDestroy(&r.pRwFrameRightHand,
                                                &r.pRpHAnimHierarchyRightHand);
        r.bUsed = 0;
    }
    // With no slots a repeated call does nothing, and Animator_pGetAnimatorResource answers null
    // until the next Animator_Init.
    panimator->siNumSlots = 0;
}

void DataBody_RwAnimatorBodyInit(int iSlots)
{
    Animator_Init(&DataBody_RwpAnimatorBody, iSlots);
}

void DataBody_RwAnimatorBodyDestroy()
{
    Animator_Destroy(&DataBody_RwpAnimatorBody);
}

int DataBody_AnimatorsInUse()
{
    int iUsed = 0;
    for (int i = 0; i < DataBody_RwpAnimatorBody.siNumSlots; ++i)
    {
        // The mark is 0 or 1, so the sum is the number of slots taken: marks 1, 0, 1 give 2.
        iUsed += DataBody_RwpAnimatorBody.pAnimatorResource[i].bUsed;
    }
    return iUsed;
}
