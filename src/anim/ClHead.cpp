#include "src/anim/ClHead.h"

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"

namespace
{

RpAtomic* _AtomicLastTexture(RpAtomic* pAtomic, void* pData)
{
    RpGeometry* pGeometry = RpAtomicGetGeometry(pAtomic);
    if (pGeometry != nullptr)
    {
        // Every material overwrites it: the last one's stays.
        const RpMaterialList& list = pGeometry->matList;
        for (RwInt32 i = 0; i < list.numMaterials; ++i)
        {
            *static_cast<RwTexture**>(pData) = list.materials[i]->texture;
        }
    }
    return pAtomic;
}

}  // namespace

void ClHead::initialize(const Stats_tDBForm* pStats, bool bDrawHead)
{
    ClResource* pResources = Mn_GetResources();
    // A body without a record (a base coach) wears the generic head the game always loads; near
    // the camera the body model has no head of its own.
    if (bDrawHead && pResources != nullptr)
    {
        mpModel = pResources->getHead(pStats);
        mIsGeneric = ClResource::testHead(pStats) ? 1 : 0;
    }
    else
    {
        mpModel = nullptr;
        mIsGeneric = 0;
    }
    mpTexture = nullptr;
    if (mpModel != nullptr)
    {
        RpClumpForAllAtomics(mpModel, _AtomicLastTexture, &mpTexture);
    }
    mElapsedTime = 0.0f;
    mpAnimation = nullptr;
}

void ClHead::setAnimData() {}

void ClHead::unsetAnimData() {}
