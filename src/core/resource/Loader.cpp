/*
 * Runs a batch of archive reads as a resumable state machine held in ClResource's mLoaderTable. A
 * begin call pushes a heap mark and opens the table, add calls queue items at the heap's end, and
 * the process call is repeated until it answers 0, carrying the current item through archive,
 * buffer, queue and wait stages. The reader's completion runs the item's callback and raises a
 * flag that the wait stage polls. An item that fails is reported and counted, and the batch goes
 * on. The end call then gives back the items' memory.
 */
#include "src/core/resource/Loader.h"

#include <cstdio>
#include <cstring>

#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/ClString.h"

namespace
{

// Stages of the current item.
enum _tItemStage : int32_t
{
    kStageArchive = 0,  // find or open the item's archive
    kStageBuffer,       // size the read and take its buffer
    kStageQueue,        // queue the read (again at the next call when the reader refuses it)
    kStageWait,         // wait for the completion
};

constexpr uint32_t kBufferAlign = 64;

// Completion of the archive reader: runs the item's callback over the bytes of a successful
// read; in every case marks the read as done.
void _ReadDone(void* pUserData, int32_t iBytesTransferred, int32_t iReturnCode)
{
    auto* pData = static_cast<_tSemaphoreData*>(pUserData);
    // A failed read is recorded as 0 bytes, so the wait stage needs only this count to tell
    // failure. A read that succeeds with no bytes is treated the same way.
    pData->iBytesRead = iReturnCode == 0 ? iBytesTransferred : 0;
    if (pData->iBytesRead > 0 && pData->pUserCallback != nullptr)
    {
        pData->iCallbackResult = pData->pUserCallback(pData->BufferLoaded, pData->iBytesRead,
                                                      pData->ResBuf, pData->ResBufIndex);
    }
    // Set last: once the wait stage sees the flag it reads iBytesRead and iCallbackResult, so both
    // must already hold their final values.
    pData->bReadDoneFlag = 1;
}

const char* _ArchiveName(const ClLoaderItem* pItem)
{
    return pItem->DirFilePathName[0] != '\0' ? pItem->DirFilePathName : "disc";
}

// Builds one line per lost item, for example "resource: teams.dir: velh.txd not found, dictionary
// slot 3 empty". The slot kind is derived from the callback, so an item needs no label of its own.
void _ReportMissing(const ClLoaderItem* pItem, const char* pszWhy)
{
    DIAG("resource: %s: %s %s, %s slot %d empty", _ArchiveName(pItem), pItem->filename, pszWhy,
         Loader_SlotKind(pItem->callbackFun), pItem->ResourceBufIndex);
}

}  // namespace

void ClResource::loader_BeginTableUpdate()
{
    ClLoaderTable& t = mLoaderTable;
    for (ClLoaderItem*& p : t.ItemArray)
    {
        p = nullptr;
    }
    // Pushed before any item is allocated, so that the end call can release the items together.
    // Each begin takes one of the heap's 16 marks and needs its own end.
    t.iHeapIndex = Mem_PushHeapFunc();
    t.numOfItem = 0;
    t.tableState = LOADER_TABLE_OPEN;
    t.iCurrentItem = 0;
    t.iItemStage = kStageArchive;
    t.iTempHeapIndex = -1;
    t.hDirFile = 0;
    t.readData = _tSemaphoreData{};
    t.readData.ResBufIndex = -1;
    t.iLoaded = 0;
    t.iMissing = 0;
}

// Copies both names into the item, so the caller's strings may go after the call; they are cut at
// 127 and 63 characters. The destination and the buffer are kept as pointers and must stay valid
// until the item has been processed.
int ClResource::loader_AddResourceItemToTable(const char* DirFilePathName, const char* fname,
                                              char* pBuffer, int bufferSize, void* pResourceBuffer,
                                              int ResourceBufIndex, ClLoaderCallback callback)
{
    ClLoaderTable& t = mLoaderTable;
    // Items are accepted only before the first process call. From then on a temporary buffer's
    // mark may be on the heap, and its pop would take a later item along.
    if (t.tableState != LOADER_TABLE_OPEN || t.numOfItem >= LOADER_MAX_ITEMS || fname == nullptr)
    {
        return LOADER_TABLE_REFUSED;
    }
    auto* pItem = static_cast<ClLoaderItem*>(Mem_AllocEnd("Loader Item", sizeof(ClLoaderItem)));
    if (pItem == nullptr)
    {
        return LOADER_TABLE_REFUSED;
    }
    *pItem = ClLoaderItem{};
    if (DirFilePathName != nullptr)
    {
        std::snprintf(pItem->DirFilePathName, sizeof pItem->DirFilePathName, "%s", DirFilePathName);
    }
    std::snprintf(pItem->filename, sizeof pItem->filename, "%s", fname);
    pItem->LoadBuffer = pBuffer;
    pItem->bufferSize = bufferSize;
    pItem->pResourceBuffer = pResourceBuffer;
    pItem->ResourceBufIndex = ResourceBufIndex;
    pItem->callbackFun = callback;
    t.ItemArray[t.numOfItem++] = pItem;
    return 0;
}

// Answers 1 while a read is outstanding or refused, and 0 when nothing is left to do. Several
// items may finish in one call, since the loop returns early only when it has to wait. An empty
// table is done at the first call.
int ClResource::loader_ProcessTable(bool)
{
    ClLoaderTable& t = mLoaderTable;
    // A finished or ended table is not read again.
    if (t.tableState != LOADER_TABLE_OPEN && t.tableState != LOADER_TABLE_PROCESSING)
    {
        return 0;
    }
    t.tableState = LOADER_TABLE_PROCESSING;
    for (;;)
    {
        if (t.iCurrentItem >= t.numOfItem)
        {
            t.iCurrentItem = 0;
            t.tableState = LOADER_TABLE_DONE;
            return 0;
        }
        ClLoaderItem* pItem = t.ItemArray[t.iCurrentItem];
        bool bSkip = false;
        // The stage is stored in the table, so a later call re-enters where the last one returned.
        // Stages fall through on success; a break leads to the shared clean-up below, with bSkip
        // set if no read took place.
        switch (t.iItemStage)
        {
        case kStageArchive:
            t.hDirFile = 0;
            if (pItem->DirFilePathName[0] != '\0')
            {
                // The loader opens what is not open and never closes: callers own their archives.
                int h = ClRwFileSys::isDirFileOpen(pItem->DirFilePathName);
                if (h <= 0)
                {
                    h = ClRwFileSys::openDirFile(pItem->DirFilePathName, 1, 0);
                }
                t.hDirFile = h > 0 ? h : 0;
            }
            // An item with an empty archive name also arrives here with handle 0 and is skipped.
            if (t.hDirFile == 0)
            {
                _ReportMissing(pItem, "not read: archive not open");
                bSkip = true;
                break;
            }
            t.iItemStage = kStageBuffer;
            [[fallthrough]];

        case kStageBuffer:
        {
            const uint32_t uiSize = ClRwFileSys::getFileInDirSize(t.hDirFile, pItem->filename);
            // The buffer is sized in whole sectors: a file one byte longer than a sector multiple
            // needs one sector more.
            const uint32_t uiRounded =
                (uiSize + CLRWFILESYS_SECTOR - 1) / CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR;
            if (uiSize == 0)
            {
                _ReportMissing(pItem, "not found");
                bSkip = true;
                break;
            }
            if (pItem->LoadBuffer == nullptr)
            {
                t.iTempHeapIndex = Mem_PushHeapFunc();
                auto* pRaw = static_cast<uint8_t*>(
                    Mem_AllocEnd("Temp Buffer for Loading", uiRounded + kBufferAlign));
                if (pRaw == nullptr)
                {
                    _ReportMissing(pItem, "not read: no room for its buffer");
                    bSkip = true;
                    break;
                }
                // The 64 spare bytes make room for this rounding: a block at 0x1010 is used from
                // 0x1040, which skips 48 bytes. The mask 63 is kBufferAlign - 1 and must change
                // with it.
                const uintptr_t uAligned =
                    (reinterpret_cast<uintptr_t>(pRaw) + kBufferAlign - 1) & ~uintptr_t(63);
                t.readData.BufferLoaded = reinterpret_cast<void*>(uAligned);
                pItem->bufferSize = int32_t(uiRounded);
            }
            else
            {
                // The sign is tested first because a negative size cast to unsigned would pass as
                // a huge one. The buffer has to hold the rounded size, not just the file's own
                // length.
                if (pItem->bufferSize < 0 || uint32_t(pItem->bufferSize) < uiRounded)
                {
                    _ReportMissing(pItem, "not read: larger than the buffer given");
                    bSkip = true;
                    break;
                }
                t.readData.BufferLoaded = pItem->LoadBuffer;
            }
            t.readData.ResBuf = pItem->pResourceBuffer;
            t.readData.ResBufIndex = pItem->ResourceBufIndex;
            t.readData.pUserCallback = pItem->callbackFun;
            t.readData.bReadDoneFlag = 0;
            t.readData.iBytesRead = 0;
            t.readData.iCallbackResult = 0;
            t.iItemStage = kStageQueue;
        }
            [[fallthrough]];

        case kStageQueue:
            // The reader is handed the address of readData, so the table must stay in place until
            // the completion has run.
            if (ClRwFileSys::readFileFromDirAsync(t.hDirFile, pItem->filename,
                                                  t.readData.BufferLoaded,
                                                  uint32_t(pItem->bufferSize), &t.readData,
                                                  _ReadDone, ClRwFileSys::PRIORITY_LOW) == 0)
            {
                // The reader's queue is full: asked again at the next call.
                ClRwFileSys::updateAsyncIOStatus();
                return 1;
            }
            t.iItemStage = kStageWait;
            [[fallthrough]];

        case kStageWait:
            ClRwFileSys::updateAsyncIOStatus();
            if (t.readData.bReadDoneFlag == 0)
            {
                return 1;
            }
            if (t.readData.iBytesRead <= 0)
            {
                _ReportMissing(pItem, "not read: the disc read failed");
                ++t.iMissing;
            }
            else if (t.readData.iCallbackResult != 0)
            {
                // Without a callback the result stays at the 0 set in the buffer stage, so a plain
                // read counts as loaded.
                _ReportMissing(pItem, "unreadable");
                ++t.iMissing;
            }
            else
            {
                ++t.iLoaded;
            }
            break;

        default: bSkip = true; break;
        }
        if (bSkip)
        {
            // Covers only the items that never reached a read; the wait stage counts its own
            // failures, so no item is counted twice.
            ++t.iMissing;
        }
        // Next item: the temporary buffer goes, start and end.
        if (t.iTempHeapIndex >= 0)
        {
            // This takes the top mark whatever index is passed, so a callback must pop any mark it
            // pushes. Whatever it allocated from the active heap since the temporary mark is
            // released here too.
            Mem_PopHeapFunc(t.iTempHeapIndex);
        }
        ++t.iCurrentItem;
        t.iItemStage = kStageArchive;
        t.iTempHeapIndex = -1;
        t.hDirFile = 0;
        t.readData = _tSemaphoreData{};
        t.readData.ResBufIndex = -1;
    }
}

int ClResource::loader_EndTableUpdate()
{
    ClLoaderTable& t = mLoaderTable;
    // The state test keeps a second end call from popping a mark that belongs to someone else.
    if (t.tableState != LOADER_TABLE_ENDED && t.iHeapIndex >= 0)
    {
        // Only the end is restored: the items go, while blocks taken from the heap's start since
        // the begin call stay. Marks pushed after the begin must be gone by now, as the top one is
        // taken.
        Mem_PopHeapEnd(t.iHeapIndex);
    }
    t.tableState = LOADER_TABLE_ENDED;
    return 0;
}

// Compares file names only, so members of the same name in two archives count as the same. A null
// name answers false.
bool ClResource::loadItemIsInTable(const char* pName) const
{
    const ClLoaderTable& t = mLoaderTable;
    for (int i = 0; i < t.numOfItem && pName != nullptr; ++i)
    {
        if (t.ItemArray[i] != nullptr && ClString::cmpi(t.ItemArray[i]->filename, pName) == 0)
        {
            return true;
        }
    }
    return false;
}
