#include "src/anim/AnimationManager.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/kernel/Diag.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Motion.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/util/Reloc.h"

ResourceBuffer_ResourceBuffer AnimationManager_ResourceBufferAnimData = {};
int AnimationManager_hAnimDirFile = 0;
int AnimationManager_OpenCloseDirFileCount = 0;

namespace
{

// The host record leads the entry on the first 16-byte boundary (entries sit on 4); the file
// follows it on a 16-byte step.
constexpr uint32_t kRecordRoom = (sizeof(_ANIMDATA) + 15u) & ~15u;
constexpr uint32_t kEntrySlack = 12;

_ANIMDATA* _RecordIn(void* pData)
{
    return reinterpret_cast<_ANIMDATA*>((reinterpret_cast<uintptr_t>(pData) + 15u) &
                                        ~uintptr_t{15});
}
// The payload's first word: the offset of the animation's record.
constexpr uint32_t kRecordRefAt = 8;

uint32_t _Word(const uint8_t* p)
{
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

int _Id(Motion_eAnim a_eAnim)
{
    return static_cast<uint16_t>(a_eAnim);
}

const char* _Name(int iAnim)
{
    const char* psz =
        iAnim < Motion_kAnims ? Motion_GetAnimName(static_cast<Motion_eAnim>(iAnim)) : nullptr;
    return psz != nullptr ? psz : "?";
}

// Without the in-game set-up (tools that run the game without animation memory) the manager is
// idle: opens are counted, loads and unloads do nothing.
bool _HasBuffer()
{
    return AnimationManager_ResourceBufferAnimData.ps8ResourceBuffer != nullptr;
}

bool _InBuffer(const void* p)
{
    const ResourceBuffer_ResourceBuffer& b = AnimationManager_ResourceBufferAnimData;
    const auto u = reinterpret_cast<uintptr_t>(p);
    const auto uStart = reinterpret_cast<uintptr_t>(b.ps8ResourceBuffer);
    return b.ps8ResourceBuffer != nullptr && u >= uStart && u < uStart + b.u32ResourceBufferSize;
}

// The data of the entry that holds a record loaded by this manager for that id, or null (a
// permanent record, or none). The handle is checked to name a used entry of that owner holding
// the record, so a stale or foreign record is never taken for one.
int8_t* _EntryOf(const _ANIMDATA* pRecord, int iAnim)
{
    const ResourceBuffer_ResourceBuffer& b = AnimationManager_ResourceBufferAnimData;
    if (pRecord == nullptr || !_InBuffer(pRecord) ||
        uint64_t{pRecord->u32_UID} + kEntrySlack + kRecordRoom > b.u32ResourceBufferSize)
    {
        return nullptr;
    }
    int8_t* pData = b.ps8ResourceBuffer + pRecord->u32_UID;
    const ResourceBuffer_Entry* pEntry = ResourceBuffer_pGetEntry(pData);
    if (_RecordIn(pData) != pRecord || pRecord->u32_UID < RESOURCEBUFFER_HEADER_BYTES ||
        pEntry->u16Type != RESOURCEBUFFER_TYPE_USED ||
        reinterpret_cast<uintptr_t>(pEntry->pOwner) != static_cast<uintptr_t>(iAnim))
    {
        return nullptr;
    }
    return pData;
}

// Gives back a record's decoded data, however many users it has left, and clears it.
void _DropRecord(_ANIMDATA* pRecord)
{
    if (pRecord == nullptr)
    {
        return;
    }
    if (pRecord->ps8UncompressedChannels != nullptr)
    {
        int8_t* pDecoded = pRecord->ps8UncompressedChannels;
        while (ResourceBuffer_GetUserCount(pDecoded) > 0)
        {
            ResourceBuffer_DecrementUserCount(pDecoded);
        }
        ResourceBuffer_FreeUnusedEntry(&AnimData_AnimChannelResourceBuffer, pDecoded);
    }
    *pRecord = _ANIMDATA{};
}

// Reads the animation's file into a new entry; answers the record set up from it, or null with a
// diagnostic (nothing is then resident).
_ANIMDATA* _LoadAnimFromDirFile(int iAnim)
{
    const std::string name = std::string(_Name(iAnim)) + ".bin";
    const uint32_t uSize =
        ClRwFileSys::getFileInDirSize(AnimationManager_hAnimDirFile, name.c_str());
    if (uSize == 0)
    {
        DIAG("animation %s: %s is missing from %s", _Name(iAnim), name.c_str(),
             ANIMATIONMANAGER_ANIMLOAD_DIR);
        return nullptr;
    }
    ResourceBuffer_ResourceBuffer* b = &AnimationManager_ResourceBufferAnimData;
    if (uint64_t{uSize} + kEntrySlack + kRecordRoom > b->u32ResourceBufferSize)
    {
        DIAG("animation %s: %u bytes do not fit the on-demand buffer of %u", _Name(iAnim), uSize,
             b->u32ResourceBufferSize);
        return nullptr;
    }
    auto* pData = static_cast<int8_t*>(
        ResourceBuffer_GetResourceMemory(b, nullptr, uSize + kEntrySlack + kRecordRoom));
    if (pData == nullptr)
    {
        DIAG("animation %s: no room for %u bytes in the on-demand buffer", _Name(iAnim), uSize);
        return nullptr;
    }
    _ANIMDATA* pRecord = _RecordIn(pData);
    auto* pFile = reinterpret_cast<uint8_t*>(pRecord) + kRecordRoom;
    // Relocated at address 0, the file's references stay offsets, checked before use.
    const bool bOk =
        ClRwFileSys::readFileFromDir(AnimationManager_hAnimDirFile, name.c_str(), pFile, uSize) ==
            1 &&
        uSize >= kRecordRefAt + 4 &&
        Bin2XML_SwizzleData(pFile, uSize, 0, name.c_str()) != nullptr &&
        AnimationTitle_InitRecordFromFile(pRecord, pFile, uSize, _Word(pFile + kRecordRefAt));
    if (!bOk)
    {
        DIAG("animation %s: %s cannot be read or is not an animation", _Name(iAnim), name.c_str());
        ResourceBuffer_DecrementUserCount(pData);
        ResourceBuffer_FreeUnusedEntry(b, pData);
        return nullptr;
    }
    pRecord->u32_UID = static_cast<uint32_t>(pData - b->ps8ResourceBuffer);
    ResourceBuffer_ResourceEntrySetOwner(pData,
                                         reinterpret_cast<void*>(static_cast<uintptr_t>(iAnim)));
    return pRecord;
}

}  // namespace

bool AnimationManager_InitDynamicLoading(uint32_t a_u32HeapSize)
{
    AnimationManager_ResourceBufferAnimData = ResourceBuffer_ResourceBuffer{};
    AnimationManager_hAnimDirFile = 0;
    AnimationManager_OpenCloseDirFileCount = 0;
    if (!AnimationMemory_DynamicLoadingInit(a_u32HeapSize))
    {
        return false;
    }
    auto* p = static_cast<int8_t*>(AnimationMemory_Alloc(
        AnimationMemory_pMemHeapDynamicLoading, "DynamicLoadingResourceBuffer", a_u32HeapSize));
    // Entries start with a host record holding pointers, so they are aligned for it rather than
    // to the 4 bytes 32-bit records would need.
    return p != nullptr &&
           ResourceBuffer_Init(&AnimationManager_ResourceBufferAnimData, p, a_u32HeapSize,
                               alignof(std::max_align_t),
                               AnimationManager_ResourceBufferAnimDataRemoveCallbackHandler);
}

void AnimationManager_DestroyDynamicLoading()
{
    if (AnimationManager_ResourceBufferAnimData.ps8ResourceBuffer != nullptr)
    {
        ResourceBuffer_Destroy(&AnimationManager_ResourceBufferAnimData);
    }
    AnimationManager_ResourceBufferAnimData = ResourceBuffer_ResourceBuffer{};
}

void AnimationManager_OpenDirFile()
{
    if (AnimationManager_hAnimDirFile == 0 && _HasBuffer())
    {
        AnimationManager_hAnimDirFile =
            ClRwFileSys::openDirFile(ANIMATIONMANAGER_ANIMLOAD_DIR, 0, 0);
        if (AnimationManager_hAnimDirFile == 0)
        {
            DIAG("%s cannot be opened: nothing loads on demand", ANIMATIONMANAGER_ANIMLOAD_DIR);
        }
    }
    ++AnimationManager_OpenCloseDirFileCount;
}

void AnimationManager_CloseDirFile()
{
    if (AnimationManager_OpenCloseDirFileCount <= 0)
    {
        DIAG("%s closed more often than opened", ANIMATIONMANAGER_ANIMLOAD_DIR);
        return;
    }
    if (AnimationManager_hAnimDirFile != 0 && AnimationManager_OpenCloseDirFileCount == 1)
    {
        ClRwFileSys::closeDirFile(AnimationManager_hAnimDirFile, 0);
        AnimationManager_hAnimDirFile = 0;
    }
    --AnimationManager_OpenCloseDirFileCount;
}

void AnimationManager_LoadAnim(Motion_eAnim a_eAnim)
{
    if (!_HasBuffer())
    {
        return;
    }
    const int iAnim = _Id(a_eAnim);
    const _ANIMDATALIST& body = AnimationTitle_pAnimDataBodyList;
    if (body.pAnimData == nullptr || body.pAnimDataMirrored == nullptr ||
        iAnim >= body.iNumAnimData)
    {
        DIAG("animation %d: outside the body list of %d; not loaded", iAnim, body.iNumAnimData);
        return;
    }
    _ANIMDATA* pRecord = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim));
    if (pRecord != nullptr)
    {
        // Another user of a file already here; a permanent animation counts nothing.
        if (int8_t* pData = _EntryOf(pRecord, iAnim))
        {
            ResourceBuffer_IncrementUserCount(pData);
        }
        return;
    }
    if (AnimationManager_hAnimDirFile == 0)
    {
        DIAG("animation %s: loaded with the archive closed; not loaded", _Name(iAnim));
        return;
    }
    pRecord = _LoadAnimFromDirFile(iAnim);
    if (pRecord == nullptr)
    {
        return;
    }
    AnimationTitle_SetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim), pRecord);
    // Flagged as the list set-up flags a resident animation, so the copy carries the bit once.
    pRecord->u32Flags |= ANIMDATA_FLAG_MIRROR_BODY;
    _ANIMDATA* pMirrored = &body.pAnimDataMirrored[iAnim];
    AnimData_Copy(pMirrored, pRecord);
    pMirrored->u32Flags |= ANIMDATA_FLAG_MIRROR_BODY;
}

void AnimationManager_UnLoadAnim(Motion_eAnim a_eAnim)
{
    if (!_HasBuffer())
    {
        return;
    }
    const int iAnim = _Id(a_eAnim);
    _ANIMDATA* pRecord = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim));
    int8_t* pData = _EntryOf(pRecord, iAnim);
    if (pData == nullptr)
    {
        if (pRecord == nullptr)
        {
            DIAG("animation %s: unloaded but not loaded",
                 iAnim < Motion_kAnims ? _Name(iAnim) : "?");
        }
        return;
    }
    if (ResourceBuffer_GetUserCount(pData) == 0)
    {
        DIAG("animation %s: unloaded without users", _Name(iAnim));
        return;
    }
    ResourceBuffer_DecrementUserCount(pData);
    if (ResourceBuffer_GetUserCount(pData) == 0)
    {
        ResourceBuffer_FreeUnusedEntry(&AnimationManager_ResourceBufferAnimData, pData);
    }
}

void AnimationManager_ResourceBufferAnimDataRemoveCallbackHandler(void* a_pOwner, void* a_pData)
{
    const int iAnim = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(a_pOwner));
    _ANIMDATA* pRecord = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim));
    // Only the record inside the entry going away is this entry's; anything else stays.
    if (pRecord == nullptr || pRecord != _RecordIn(a_pData))
    {
        DIAG("animation %d: the on-demand entry going away is not its record", iAnim);
        return;
    }
    _DropRecord(pRecord);
    _DropRecord(AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, iAnim, 1));
    AnimationTitle_SetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim), nullptr);
}

int AnimationManager_GetUseCount(Motion_eAnim a_eAnim)
{
    const int iAnim = _Id(a_eAnim);
    const int8_t* pData =
        _EntryOf(AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim)), iAnim);
    return pData != nullptr ? ResourceBuffer_GetUserCount(pData) : 0;
}

int AnimationManager_IsDirFileOpen()
{
    return AnimationManager_hAnimDirFile != 0 ? 1 : 0;
}
