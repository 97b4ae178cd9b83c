/*
 * Brings in the two permanent animation lists, the joints' codebooks and the timing histogram in
 * small steps. AnimationTitle_InitAnimData takes a step number and answers the next one; its list
 * steps share _load, while the codebook step calls AnimationTitle_InitAnimDataCA_Load again and
 * again, which keeps its own progress in _caLoad. List files and the histogram are read in place,
 * but codebooks arrive through a callback, and bLoadingInProgress holds back the next joint until
 * it has run. The mirrored headers and the player's rest pose come last, once the lists are set
 * up.
 */
#include "src/anim/AnimationTitle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/anim/AnimCodec.h"
#include "src/anim/AnimationMemory.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/util/Reloc.h"

_ANIMDATALIST AnimationTitle_pAnimDataBodyList = {};
_ANIMDATALIST AnimationTitle_pAnimDataBatList = {};
// Indexed by joint like the counts below. The two arrays are handed to the decoder as a pair after
// each change, so a joint's pointer and count must be set together before that call.
uint32_t* AnimationTitle_pcaGlobalCodebooks[ANIMCODEC_NUM_JOINTS] = {};
int AnimationTitle_iNumGlobalCodebookEntries[ANIMCODEC_NUM_JOINTS] = {};

namespace
{
// Entries of the loaded timing histogram (0 until it is loaded).
int _iNumHistogramEntries = 0;
}  // namespace

namespace
{

// Byte offsets in a list file's 64-byte record.
constexpr uint32_t kRecordBytes = 64;
// The block size is the eighth word of the record, 7 * 4 = 28. Five channel references fill bytes
// 32 to 51, which puts the block reference at 52.
constexpr uint32_t kRecordBlockBytes = 28;
constexpr uint32_t kRecordBlock = 52;
// The payload's count word and its first reference, from the file's start.
constexpr uint32_t kCountAt = 12;
// The reference of id i lies at 16 + 4 * i, so a list of 3 ids needs a file of at least 28 bytes.
constexpr uint32_t kRefsAt = 16;

// Copying the bytes avoids reading them through a pointer of another type; the word is taken in
// the machine's own byte order.
uint32_t _Word(const uint8_t* p)
{
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

// Where a resident id's block lies; false when record or block leaves the file.
bool _FindBlock(const uint8_t* pFile, uint32_t uSize, uint32_t uRecord, uint32_t* pBlock,
                uint32_t* pBlockBytes)
{
    // The sum is made in 64 bits because a garbled offset could wrap: 0xFFFFFFC0 + 64 is 0 in 32
    // bits and would pass as inside the file.
    if (uRecord % 4 != 0 || uint64_t{uRecord} + kRecordBytes > uSize)
    {
        return false;
    }
    *pBlock = _Word(pFile + uRecord + kRecordBlock);
    *pBlockBytes = _Word(pFile + uRecord + kRecordBlockBytes);
    // A block may end exactly at the end of the file: offset 960 with 64 bytes fits a file of
    // 1024. An empty block is refused, so a record without data cannot count as resident.
    return *pBlock % 4 == 0 && *pBlockBytes > 0 && uint64_t{*pBlock} + *pBlockBytes <= uSize;
}

// State kept between the loading steps.
struct LoadState
{
    // Zero stands for no open archive; _Fail looks at it to know whether there is something to
    // close.
    int iDirHandle;
    int bReadOk;
    // Failed reads of the current list. It goes back to 0 after a good read, so the bat list
    // starts with its full number of tries.
    int iTries;
    uint8_t* pBlock;
    uint32_t uBlockBytes;
};
LoadState _load{};

struct ListFile
{
    _ANIMDATALIST* pList;
    const char* pszFile;
    const char* pszBlock;
    int iCount;
};

const ListFile& _ListOfStep(int iStep)
{
    static const ListFile s_lists[2] = {
        {&AnimationTitle_pAnimDataBodyList, ANIMATIONTITLE_BODY_LIST_FILE, "AnimBodyList",
         Motion_kAnims},
        {&AnimationTitle_pAnimDataBatList, ANIMATIONTITLE_BAT_LIST_FILE, "AnimBatList",
         Motion_kBatAnims},
    };
    // Steps 1 to 3 belong to the body list and 4 to 6 to the bat list, so read, wait and set-up
    // share one code path.
    return s_lists[iStep < 4 ? 0 : 1];
}

// Ends the loading on a list that cannot be had: the fatal disc-error screen names the file.
int _Fail(const char* pszFile)
{
    if (_load.iDirHandle != 0)
    {
        ClRwFileSys::closeDirFile(_load.iDirHandle, 0);
    }
    // Clearing the state also drops the block pointer. Callers must have popped their heap mark by
    // now, as nothing here gives memory back.
    _load = LoadState{};
    _CD_RaiseFatalError(pszFile);
    return 0;
}

// Reads the step's list file whole into a fresh block under a heap mark (given back when the
// read fails).
void _ReadList(const ListFile& l)
{
    Mem_tHeap* pHeap = AnimationMemory_pMemHeapPermanentAnimData;
    // The result is cleared first, so that the early return below already counts as a failed read
    // for the next step.
    _load.bReadOk = 0;
    _load.pBlock = nullptr;
    _load.uBlockBytes = ClRwFileSys::getFileInDirSize(_load.iDirHandle, l.pszFile);
    // The mark is pushed only after the size is known to be non-zero. Both ways into this branch
    // therefore leave no mark behind, and there is nothing to pop before returning.
    if (_load.uBlockBytes == 0 || Mem_PushAHeap(pHeap) < 0)
    {
        DIAG("%s: missing from %s", l.pszFile, ANIMATIONTITLE_ANIMDATA_DIR);
        return;
    }
    _load.pBlock =
        static_cast<uint8_t*>(AnimationMemory_Alloc(pHeap, l.pszBlock, _load.uBlockBytes));
    _load.bReadOk = _load.pBlock != nullptr &&
                    ClRwFileSys::readFileFromDir(_load.iDirHandle, l.pszFile, _load.pBlock,
                                                 _load.uBlockBytes) == 1;
    // A failed read pops its own mark, so each retry starts from the same heap level. After a good
    // read the mark stays until the set-up step drops or pops it.
    if (_load.bReadOk == 0)
    {
        DIAG("%s: read failed", l.pszFile);
        Mem_PopAHeap(pHeap);
        _load.pBlock = nullptr;
    }
}

// The one record that travels with a codebook read.
struct _tAnimCallbackObj
{
    // The exact size of the file, not the rounded size of the read; the callback judges the
    // transfer and sizes the permanent copy by it.
    uint32_t fileSize;
    void* pBuffer;
    int iHeapIndex;  // the active heap's mark under the temporary block; -1 when none
    int AnimID;
};
// The queued read keeps a pointer to this record until its callback runs, so it must outlive
// _StartCodebook. There is one record, hence one codebook read at a time.
_tAnimCallbackObj _callbackObj{};
int bLoadingInProgress = 0;

struct CALoadState
{
    int iState;  // 0 idle, 1 reading
    int iDirHandle;
    int iJoint;
};
CALoadState _caLoad{};

// Gives a joint 0 entries but still a valid pointer. If the heap has no room for even one word,
// the joint points to a static word that may be shared with other joints.
void _SetEmptyCodebook(int iJoint)
{
    static uint32_t s_uEmpty = 0;
    auto* p = static_cast<uint32_t*>(AnimationMemory_Alloc(
        AnimationMemory_pMemHeapPermanentAnimData, "Global Codebook", sizeof(uint32_t)));
    AnimationTitle_pcaGlobalCodebooks[iJoint] = p != nullptr ? p : &s_uEmpty;
    AnimationTitle_iNumGlobalCodebookEntries[iJoint] = 0;
    AnimCodec_SetGlobalCodeBookData(AnimationTitle_iNumGlobalCodebookEntries,
                                    AnimationTitle_pcaGlobalCodebooks);
}

void _CAAnimDataLoadCallback(void* pUserData, int32_t sSizeTransferred, int32_t u32ReturnCode)
{
    // Lowered before anything can return, since the loader would otherwise wait for this read for
    // ever.
    bLoadingInProgress = 0;
    auto* pObj = static_cast<_tAnimCallbackObj*>(pUserData);
    if (pObj == nullptr)
    {
        return;
    }
    // The read covers whole sectors: anything short of the file's size is a failed read.
    const bool bOk = u32ReturnCode == 0 && sSizeTransferred > 0 &&
                     static_cast<uint32_t>(sSizeTransferred) >= pObj->fileSize;
    // The permanent copy is allocated only after a complete read. A failed read and a full heap
    // both leave this null and share the path to an empty codebook.
    void* pCodebook = bOk ? AnimationMemory_Alloc(AnimationMemory_pMemHeapPermanentAnimData,
                                                  "Global Codebook", pObj->fileSize)
                          : nullptr;
    if (pCodebook != nullptr)
    {
        std::memcpy(pCodebook, pObj->pBuffer, pObj->fileSize);
    }
    // The pop gives back the temporary block, so it has to follow the copy out of pBuffer. It is
    // done on success and failure alike.
    Mem_PopHeapFunc(pObj->iHeapIndex);
    if (pCodebook == nullptr)
    {
        DIAG("codebook of joint %d: read failed (%d of %u bytes)", pObj->AnimID, sSizeTransferred,
             pObj->fileSize);
        _SetEmptyCodebook(pObj->AnimID);
        return;
    }
    AnimationTitle_pcaGlobalCodebooks[pObj->AnimID] = static_cast<uint32_t*>(pCodebook);
    // Entries are 32-bit words: a file of 1200 bytes gives 300.
    AnimationTitle_iNumGlobalCodebookEntries[pObj->AnimID] = static_cast<int>(pObj->fileSize / 4);
    AnimCodec_SetGlobalCodeBookData(AnimationTitle_iNumGlobalCodebookEntries,
                                    AnimationTitle_pcaGlobalCodebooks);
}

// Queues the read of one joint's codebook, or gives the joint an empty one at once.
void _StartCodebook(int iJoint)
{
    // Joint 7 gives "bone_id_07.gc"; the number is padded to two digits to match the names in the
    // archive.
    char name[32];
    std::snprintf(name, sizeof(name), "%s%02d%s", CAFILE_GLOBAL_CODEBOOK_FILENAME_PREFIX, iJoint,
                  CAFILE_GLOBAL_CODEBOOK_FILENAME_POSTFIX);
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(_caLoad.iDirHandle, name);
    if (uSize == 0)
    {
        _SetEmptyCodebook(iJoint);
        return;
    }
    if (uSize % 4 != 0)
    {
        // Cut or garbled: every index past the cut would pick the wrong orientation, in every
        // animation of the joint.
        DIAG("%s: %u bytes is not a whole number of code words; the file is refused", name, uSize);
        _CD_RaiseFatalError(name);
        // The joint still gets a valid empty codebook, so the decoder's arrays stay complete if
        // the loading goes on after the error screen was raised.
        _SetEmptyCodebook(iJoint);
        return;
    }
    const int iMark = Mem_PushHeapFunc();
    // Rounded up to whole sectors of 2048 bytes: 5000 becomes 6144, while 4096 stays 4096. The
    // buffer must have the rounded size because the read fills whole sectors.
    const uint32_t uRounded = (uSize + 2047u) & ~2047u;
    void* pBuffer = iMark >= 0 ? Mem_AllocEnd("CAnim data temp buffer", uRounded) : nullptr;
    // Filled in before the read is queued, as the callback receives this record and needs all four
    // fields.
    _callbackObj = _tAnimCallbackObj{uSize, pBuffer, iMark, iJoint};
    if (pBuffer != nullptr && ClRwFileSys::readFileFromDirAsync(
                                  _caLoad.iDirHandle, name, pBuffer, uRounded, &_callbackObj,
                                  _CAAnimDataLoadCallback, ClRwFileSys::PRIORITY_LOW) == 1)
    {
        bLoadingInProgress = 1;
        return;
    }
    DIAG("%s: its read cannot be queued", name);
    // Without a queued read no callback will pop the mark, so it is popped here, unless taking it
    // had failed.
    if (iMark >= 0)
    {
        Mem_PopHeapFunc(iMark);
    }
    _callbackObj.iHeapIndex = -1;
    _SetEmptyCodebook(iJoint);
}

constexpr int kTimingSymbols = 256;

// The timing histogram and its decoding tables; false (with the disc-error screen) on failure.
bool _LoadHistogram(int iDirHandle)
{
    const char* pszFile = ANIMATIONTITLE_TIMING_HISTOGRAM_FILE;
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(iDirHandle, pszFile);
    // The timing symbols are bytes: a histogram of fewer entries leaves symbols without a code.
    if (uSize != kTimingSymbols * 4)
    {
        DIAG("%s: %u bytes is not a histogram of %d words", pszFile, uSize, kTimingSymbols);
        return false;
    }
    auto* pHistogram = static_cast<uint32_t*>(AnimationMemory_Alloc(
        AnimationMemory_pMemHeapPermanentAnimData, "Timing Histogram", uSize));
    // The histogram is read straight into its permanent block, with no heap mark around it, so
    // this function gives nothing back on failure.
    if (pHistogram == nullptr ||
        ClRwFileSys::readFileFromDir(iDirHandle, pszFile, pHistogram, uSize) != 1)
    {
        DIAG("%s: read failed", pszFile);
        return false;
    }
    if (!AnimCodec_GetOrientationTimingDecodingTables(
            pHistogram, static_cast<int>(uSize / 4), ANIMCODEC_TEMP_BYTES,
            reinterpret_cast<uint8_t*>(AnimData_AnimCodec_Decompress_TempExpBuffer)))
    {
        return false;
    }
    // Set last, so that a histogram refused by the decoder is still reported as 0 entries.
    _iNumHistogramEntries = static_cast<int>(uSize / 4);
    return true;
}

// The mirrored headers of both lists.
void _InitAnimDataLists()
{
    if (!AnimData_InitAnimDataList(&AnimationTitle_pAnimDataBodyList, ANIMDATA_FLAG_MIRROR_BODY) ||
        !AnimData_InitAnimDataList(&AnimationTitle_pAnimDataBatList, ANIMDATA_FLAG_MIRROR_BAT))
    {
        DIAG("the mirrored animation headers do not fit the permanent heap");
    }
    // Reads its pose from body animation 0, so the body list must be set up before this.
    AnimationTitle_FixHierarchyRestTransformations(AnimTitle_pPlayerHier);
}

}  // namespace

int AnimationTitle_InitAnimDataCA_Load()
{
    // The first call opens the archive and goes on to start joint 0 in the same call. State 1
    // keeps later calls from opening it again.
    if (_caLoad.iState == 0)
    {
        _caLoad = CALoadState{};
        _caLoad.iDirHandle = ClRwFileSys::openDirFile(ANIMATIONTITLE_CADATA_DIR, 1, 0);
        if (_caLoad.iDirHandle == 0)
        {
            _CD_RaiseFatalError(ANIMATIONTITLE_CADATA_DIR);
            return 1;
        }
        _caLoad.iState = 1;
    }
    if (bLoadingInProgress != 0)
    {
        return 0;
    }
    if (_caLoad.iJoint < ANIMCODEC_NUM_JOINTS)
    {
        // The joint number moves on whatever becomes of the read: a joint whose codebook fails
        // stays empty and is not tried again.
        _StartCodebook(_caLoad.iJoint++);
        return 0;
    }
    // Reached once the last joint's read has completed, so no read is still using this handle. The
    // archive is then opened anew for the histogram, which is read directly rather than through
    // the callback.
    ClRwFileSys::closeDirFile(_caLoad.iDirHandle, 1);
    const int iDir = ClRwFileSys::openDirFile(ANIMATIONTITLE_CADATA_DIR, 0, 0);
    if (iDir == 0 || !_LoadHistogram(iDir))
    {
        _CD_RaiseFatalError(iDir == 0 ? ANIMATIONTITLE_CADATA_DIR
                                      : ANIMATIONTITLE_TIMING_HISTOGRAM_FILE);
    }
    if (iDir != 0)
    {
        ClRwFileSys::closeDirFile(iDir, 0);
    }
    // Back to the idle state, so a further call would begin again at joint 0.
    _caLoad = CALoadState{};
    return 1;
}

// Works in two passes: the first checks every reference and counts the resident ids, the second
// fills one host record for each. The caller holds the heap mark, and memory taken before a
// failure is given back by popping it.
bool AnimationTitle_SetUpAnimDataList(_ANIMDATALIST* pList, uint8_t* pFile, uint32_t uSize,
                                      int iExpectedCount, const char* pszFileName,
                                      const char* pszBlockName, Mem_tHeap* pHeap)
{
    *pList = _ANIMDATALIST{};
    if (pFile == nullptr || uSize < kRefsAt)
    {
        DIAG("%s: %u bytes is too short for a list", pszFileName, uSize);
        return false;
    }
    // Relocated at address 0, references stay file offsets and are checked against the size.
    if (Bin2XML_SwizzleData(pFile, uSize, 0, pszFileName) == nullptr)
    {
        return false;
    }
    const uint32_t uCount = _Word(pFile + kCountAt);
    if (uCount != static_cast<uint32_t>(iExpectedCount))
    {
        DIAG("%s: %u animation ids (%d expected)", pszFileName, uCount, iExpectedCount);
        return false;
    }
    // Checked before the loop reads any reference, in 64 bits so that a large count cannot wrap.
    if (uint64_t{kRefsAt} + 4ull * uCount > uSize)
    {
        DIAG("%s: its %u references run past its %u bytes", pszFileName, uCount, uSize);
        return false;
    }
    uint32_t uResident = 0;
    for (uint32_t i = 0; i < uCount; ++i)
    {
        const uint32_t uRecord = _Word(pFile + kRefsAt + 4 * i);
        uint32_t uBlock, uBlockBytes;
        if (uRecord == 0)
        {
            continue;
        }
        if (!_FindBlock(pFile, uSize, uRecord, &uBlock, &uBlockBytes))
        {
            DIAG("%s: the record or block of animation %u lies outside the file", pszFileName, i);
            return false;
        }
        ++uResident;
    }
    auto** ppAnimData = static_cast<_ANIMDATA**>(
        AnimationMemory_Alloc(pHeap, pszBlockName, sizeof(_ANIMDATA*) * uCount));
    // The extra record keeps the request above zero bytes when no id is resident.
    auto* pRecords = static_cast<_ANIMDATA*>(
        AnimationMemory_Alloc(pHeap, pszBlockName, sizeof(_ANIMDATA) * (uResident + 1)));
    if (ppAnimData == nullptr || pRecords == nullptr)
    {
        return false;
    }
    for (uint32_t i = 0; i < uCount; ++i)
    {
        ppAnimData[i] = nullptr;
        const uint32_t uRecord = _Word(pFile + kRefsAt + 4 * i);
        uint32_t uBlock, uBlockBytes;
        if (uRecord == 0 || !_FindBlock(pFile, uSize, uRecord, &uBlock, &uBlockBytes))
        {
            continue;
        }
        // Records are handed out in id order without gaps: with only ids 0 and 5 resident they use
        // records 0 and 1. Two ids that refer to the same file record still get a host record
        // each.
        _ANIMDATA* pRecord = pRecords++;
        if (!AnimationTitle_InitRecordFromFile(pRecord, pFile, uSize, uRecord))
        {
            DIAG("%s: the block of animation %u is refused", pszFileName, i);
            return false;
        }
        ppAnimData[i] = pRecord;
    }
    // The list is filled in only after every block was accepted, so it never shows a half-built
    // array.
    pList->iNumAnimData = static_cast<int>(uCount);
    pList->pAnimData = ppAnimData;
    return true;
}

bool AnimationTitle_InitRecordFromFile(_ANIMDATA* pRecord, const uint8_t* pFile, uint32_t uSize,
                                       uint32_t uRecord)
{
    *pRecord = _ANIMDATA{};
    uint32_t uBlock, uBlockBytes;
    // The block's offset and size are set by _FindBlock and used only if it succeeds. Nothing else
    // is taken from the file's record here.
    return _FindBlock(pFile, uSize, uRecord, &uBlock, &uBlockBytes) &&
           AnimDataCA_InitializePrependedAnimData(
               pRecord, reinterpret_cast<const CAFile_tAnimationHeader*>(pFile + uBlock),
               uBlockBytes) != nullptr;
}

int AnimationTitle_InitAnimData(int a_siInitState)
{
    switch (a_siInitState)
    {
    case 0:
        _load = LoadState{};
        _load.iDirHandle = ClRwFileSys::openDirFile(ANIMATIONTITLE_ANIMDATA_DIR, 0, 0);
        return _load.iDirHandle != 0 ? 1 : _Fail(ANIMATIONTITLE_ANIMDATA_DIR);
    case 1:
    // The read happens within this call; the next step just looks at its result.
    case 4: _ReadList(_ListOfStep(a_siInitState)); return a_siInitState + 1;
    case 2:
    case 5:
        if (_load.bReadOk != 0)
        {
            _load.iTries = 0;
            return a_siInitState + 1;
        }
        // A read that keeps failing ends on the disc-error screen rather than waiting for ever.
        if (++_load.iTries < ANIMATIONTITLE_LIST_READ_TRIES)
        {
            return a_siInitState - 1;
        }
        return _Fail(_ListOfStep(a_siInitState).pszFile);
    case 3:
    case 6:
    {
        const ListFile& l = _ListOfStep(a_siInitState);
        Mem_tHeap* pHeap = AnimationMemory_pMemHeapPermanentAnimData;
        if (!AnimationTitle_SetUpAnimDataList(l.pList, _load.pBlock, _load.uBlockBytes, l.iCount,
                                              l.pszFile, l.pszBlock, pHeap))
        {
            // Gives back the file together with any pointer array and records taken above the same
            // mark.
            Mem_PopAHeap(pHeap);
            return _Fail(l.pszFile);
        }
        // The file and its records stay for the run: drop the mark, keep the blocks.
        Mem_PopAHeapEnd(pHeap);
        _load.pBlock = nullptr;
        return a_siInitState + 1;
    }
    // Falls through so that the first codebook is started in the same call that closes the list
    // archive.
    case 7:
        ClRwFileSys::closeDirFile(_load.iDirHandle, 0);
        _load = LoadState{};
        [[fallthrough]];
    case 8:
        // An answer of 1 also covers a missing archive or histogram, so the headers below are made
        // in that case too.
        if (AnimationTitle_InitAnimDataCA_Load() == 0)
        {
            return 8;
        }
        _InitAnimDataLists();
        return 10;
    case 9: _InitAnimDataLists(); return 10;
    default: return 0;
    }
}

namespace
{
int _Resident(const _ANIMDATALIST& l)
{
    int n = 0;
    for (int i = 0; l.pAnimData != nullptr && i < l.iNumAnimData; ++i)
    {
        n += l.pAnimData[i] != nullptr ? 1 : 0;
    }
    return n;
}

size_t _Used(const Mem_tHeap* pHeap, size_t uSize)
{
    // The free bytes are capped at the heap's nominal size: 300 free of 1000 gives 700 used, and
    // 1040 free gives 0 instead of a wrapped unsigned value.
    return pHeap != nullptr ? uSize - std::min(uSize, Mem_AHeapAvailableBytes(pHeap)) : 0;
}
}  // namespace

void AnimationTitle_PrintLoaded()
{
    int iWithEntries = 0;
    for (int i = 0; i < ANIMCODEC_NUM_JOINTS; ++i)
    {
        iWithEntries += AnimationTitle_iNumGlobalCodebookEntries[i] > 0 ? 1 : 0;
    }
    const _ANIMDATALIST& body = AnimationTitle_pAnimDataBodyList;
    const _ANIMDATALIST& bat = AnimationTitle_pAnimDataBatList;
    DIAG("animations: body list %d of %d resident, bat list %d of %d; codebooks %d with entries, "
         "%d empty; timing histogram %d entries; heaps: anim data %zu of %zu bytes, buffers %zu "
         "of %zu bytes",
         _Resident(body), body.iNumAnimData, _Resident(bat), bat.iNumAnimData, iWithEntries,
         ANIMCODEC_NUM_JOINTS - iWithEntries, _iNumHistogramEntries,
         _Used(AnimationMemory_pMemHeapPermanentAnimData, ANIMATIONMEMORY_PERMANENT_ANIMDATA_BYTES),
         ANIMATIONMEMORY_PERMANENT_ANIMDATA_BYTES,
         _Used(AnimationMemory_pMemHeapPermanent, ANIMATIONMEMORY_PERMANENT_BYTES),
         ANIMATIONMEMORY_PERMANENT_BYTES);
}

_ANIMDATA* AnimationTitle_GetAnimDataPlayer(Motion_eAnim a_eAnim)
{
    // The 16-bit cast cannot give a negative index, so the upper bound is the one range check
    // needed; -1 becomes 65535.
    const int i = static_cast<uint16_t>(a_eAnim);
    const _ANIMDATALIST& l = AnimationTitle_pAnimDataBodyList;
    return l.pAnimData != nullptr && i < l.iNumAnimData ? l.pAnimData[i] : nullptr;
}

void AnimationTitle_SetAnimDataPlayer(Motion_eAnim a_eAnim, _ANIMDATA* a_pAnimData)
{
    const int i = static_cast<uint16_t>(a_eAnim);
    _ANIMDATALIST& l = AnimationTitle_pAnimDataBodyList;
    if (l.pAnimData == nullptr || i >= l.iNumAnimData)
    {
        DIAG("animation %d: beyond the body list of %d", i, l.iNumAnimData);
        return;
    }
    // Stores the pointer itself and does not release the entry it replaces. Null is accepted and
    // makes the animation read as not loaded.
    l.pAnimData[i] = a_pAnimData;
}

void AnimationTitle_ForgetAnimDataLists()
{
    AnimationTitle_pAnimDataBodyList = _ANIMDATALIST{};
    AnimationTitle_pAnimDataBatList = _ANIMDATALIST{};
    _load = LoadState{};
    _caLoad = CALoadState{};
    bLoadingInProgress = 0;
    for (int i = 0; i < ANIMCODEC_NUM_JOINTS; ++i)
    {
        AnimationTitle_pcaGlobalCodebooks[i] = nullptr;
        AnimationTitle_iNumGlobalCodebookEntries[i] = 0;
    }
    // The decoder is told as well, so that it does not go on using the cleared tables.
    AnimCodec_SetGlobalCodeBookData(nullptr, nullptr);
    AnimCodec_ResetDecodingTables();
    _iNumHistogramEntries = 0;
    AnimationTitle_ForgetHierarchies();
}
