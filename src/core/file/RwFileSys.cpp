/*
 * Opens DIR archives into a fixed set of slots and reads their members, either at once through the
 * file functions or through two request queues that updateAsyncIOStatus works off. Opening copies
 * the header and entry table into a slot, so later lookups go from handle to slot to entry to byte
 * offset without touching the disc. init must come first, because it gives each slot its part of
 * the shared entry pool. One asynchronous request is outstanding at a time, and it keeps its queue
 * place until the poll that completes it.
 */
#include "src/core/file/RwFileSys.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "src/core/file/CdFileSys.h"
#include "src/core/file/SkyFs.h"
#include "platform/kernel/Diag.h"
#include "src/core/memory/Mem.h"

ClDirectory ClRwFileSys::mDirectories[CLRWFILESYS_DIR_SLOTS];
// Entries each slot can hold. The largest stays first, since openDirFileFromStream takes
// mDirSizes[0] as the upper limit, and the pool below must hold the sum of all three.
const int ClRwFileSys::mDirSizes[CLRWFILESYS_DIR_SLOTS] = {1550, 1000, 200};
ClDirectoryEntry ClRwFileSys::mDirectoryEntries[1550 + 1000 + 200];
FileSys_tFileFunctions ClRwFileSys::mpFileFunctions = SkyFs_fileFunctions;
void* ClRwFileSys::mFilePointers[CLRWFILESYS_PLAIN_FILES];
ClAsyncIOParam ClRwFileSys::mAsyncIOParamHighPrio[CLRWFILESYS_QUEUE_SIZE];
ClAsyncIOParam ClRwFileSys::mAsyncIOParamLowPrio[CLRWFILESYS_QUEUE_SIZE];
int ClRwFileSys::mHighPrioReadCursor, ClRwFileSys::mHighPrioWriteCursor;
int ClRwFileSys::mLowPrioReadCursor, ClRwFileSys::mLowPrioWriteCursor;
ClAsyncIOParam* ClRwFileSys::mpOutstandingIOItem;

namespace
{

// Tries of the outstanding request's read so far (bounded by FILESYS_READ_TRIES).
int _iOutstandingTries = 0;
// The outstanding request's archive was closed while its read ran: it completes with 0 bytes.
bool _bOutstandingCancelled = false;

// Handles are slot indices plus one, which leaves 0 free to mean failure.
int _Itoh(int i)
{
    return i + 1;
}
int _Htoi(int h)
{
    return h - 1;
}

bool _IsOpen(const ClDirectory& d)
{
    // A multi-stream archive has no mpFile, so its flag must count as open too; otherwise its slot
    // would be handed out again.
    return d.mpFile != nullptr || d.m_bUseMultiStream != 0;
}

ClDirectory* _Slot(int iHandle)
{
    const int i = _Htoi(iHandle);
    if (i < 0 || i >= CLRWFILESYS_DIR_SLOTS || !_IsOpen(ClRwFileSys::mDirectories[i]))
        return nullptr;
    return &ClRwFileSys::mDirectories[i];
}

// Accepts the null that _Slot answers for a bad handle, so callers can chain the two and test only
// the entry.
const ClDirectoryEntry* _FindEntry(const ClDirectory* pDir, const char* pszName)
{
    if (!pDir)
        return nullptr;
    return ClDir_FindEntry(pDir->mpDirectory, pDir->mDirHeader.mNumFiles, pszName);
}

// Byte offset of a member in the archive's disc file; entries were checked at open, so it fits.
int32_t _MemberPos(const ClDirectory* pDir, const ClDirectoryEntry* pEntry)
{
    // For an archive at offset 4096 in its file, a member at sector 3 lies at 4096 + 3 * 2048 =
    // 10240.
    return pDir->mOffsetInParent + pEntry->mSector * int32_t(CLRWFILESYS_SECTOR);
}

// Marks the slot unused without closing anything; the caller deals with the file first.
// mpDirectory is kept because only init assigns it, and the path name stays as well.
void _FreeSlot(ClDirectory* pDir)
{
    pDir->mpFile = nullptr;
    pDir->mpFileAsync = 0;
    pDir->m_bUseMultiStream = 0;
    pDir->mpParent = nullptr;
    pDir->mChildCount = 0;
    pDir->mOffsetInParent = 0;
    pDir->mArchiveSize = pDir->mFileSize = 0;
    std::memset(&pDir->mDirHeader, 0, sizeof pDir->mDirHeader);
}

// Asynchronous reads go through the disc layer, which reads only files of the disc file system.
bool _AsyncCapable()
{
    // The open function serves as the mark of which table is installed.
    return ClRwFileSys::mpFileFunctions.rwfopen == skyFopen;
}

// Finds a place whose mpFile is null but does not reserve it: the place stays free until the
// caller fills in mpFile, so a caller that then refuses the request has nothing to undo.
ClAsyncIOParam* _FreeRequest(int iPriority)
{
    ClAsyncIOParam* pQueue = iPriority == ClRwFileSys::PRIORITY_HIGH
                                 ? ClRwFileSys::mAsyncIOParamHighPrio
                                 : ClRwFileSys::mAsyncIOParamLowPrio;
    int& rCursor = iPriority == ClRwFileSys::PRIORITY_HIGH ? ClRwFileSys::mHighPrioWriteCursor
                                                           : ClRwFileSys::mLowPrioWriteCursor;
    for (int i = 0; i < CLRWFILESYS_QUEUE_SIZE; ++i)
    {
        rCursor = (rCursor + 1) % CLRWFILESYS_QUEUE_SIZE;
        if (!pQueue[i].mpFile)
            return &pQueue[i];
    }
    return nullptr;
}

// Picks by queue position, not by age: both scans start at index 0, so a new request at index 0
// goes before an older one at index 3. Low priority is looked at only when no high-priority
// request waits. Call it with nothing outstanding, because an outstanding request still sits in
// its queue and would be found again.
ClAsyncIOParam* _NextRequest()
{
    for (int i = 0; i < CLRWFILESYS_QUEUE_SIZE; ++i)
    {
        // The cursors only count polls; kept in range so a long wait cannot overflow them.
        ClRwFileSys::mHighPrioReadCursor =
            (ClRwFileSys::mHighPrioReadCursor + 1) % CLRWFILESYS_QUEUE_SIZE;
        if (ClRwFileSys::mAsyncIOParamHighPrio[i].mpFile)
            return &ClRwFileSys::mAsyncIOParamHighPrio[i];
    }
    for (int i = 0; i < CLRWFILESYS_QUEUE_SIZE; ++i)
    {
        ClRwFileSys::mLowPrioReadCursor =
            (ClRwFileSys::mLowPrioReadCursor + 1) % CLRWFILESYS_QUEUE_SIZE;
        if (ClRwFileSys::mAsyncIOParamLowPrio[i].mpFile)
            return &ClRwFileSys::mAsyncIOParamLowPrio[i];
    }
    return nullptr;
}

// The name of the archive a request reads, for the fatal disc error.
const char* _RequestName(const ClAsyncIOParam* pRequest)
{
    for (const ClDirectory& d : ClRwFileSys::mDirectories)
    {
        if (!_IsOpen(d))
            continue;
        // mpFile holds a multi-stream id or a file pointer, so only requests and archives of the
        // same kind are compared. A nested archive shares its parent's pointer, so the name may be
        // that of either one.
        if ((d.m_bUseMultiStream && pRequest->m_bUseMultistream &&
             reinterpret_cast<void*>(uintptr_t(d.mpFileAsync)) == pRequest->mpFile) ||
            (!d.m_bUseMultiStream && d.mpFile == pRequest->mpFile))
            return d.aFilePathName;
    }
    return "an archive";
}

}  // namespace

size_t ClMemberStream_Read(ClMemberStream* pStream, void* pBuffer, size_t uiBytes)
{
    if (!pStream || !pStream->pFile || pStream->uiPos >= pStream->uiSize)
        return 0;
    // Clamps to what is left of the member: at position 90 of 100, a request for 20 becomes 10.
    // Without it a read would run on into the next member.
    const size_t n =
        uiBytes < pStream->uiSize - pStream->uiPos ? uiBytes : pStream->uiSize - pStream->uiPos;
    if (n == 0)
        return 0;
    const long lTarget = long(pStream->iStart) + long(pStream->uiPos);
    // Other streams and reads of the same archive share this file and move its position, so it is
    // checked before each read and set again only when it differs.
    if (pStream->pFunctions->rwftell(pStream->pFile) != lTarget &&
        pStream->pFunctions->rwfseek(pStream->pFile, lTarget, 0) != 0)
        return 0;
    const size_t uiRead = pStream->pFunctions->rwfread(pBuffer, 1, n, pStream->pFile);
    // Advances by what arrived, so after a short read the next call continues at the right byte.
    pStream->uiPos += uint32_t(uiRead);
    return uiRead;
}

int ClMemberStream_Skip(ClMemberStream* pStream, uint32_t uiBytes)
{
    // Comparing with the remainder avoids a sum that could wrap, and keeps uiPos from passing
    // uiSize. Skipping exactly to the end is allowed. The file itself is not moved; the next read
    // seeks.
    if (!pStream || uiBytes > pStream->uiSize - pStream->uiPos)
        return -1;
    pStream->uiPos += uiBytes;
    return 0;
}

// Resets all slots and queues without closing files or running callbacks, so archives should be
// closed before it is called again. Null selects the disc file system.
void ClRwFileSys::init(const FileSys_tFileFunctions* pFunctions)
{
    mpFileFunctions = pFunctions ? *pFunctions : SkyFs_fileFunctions;
    int iFirst = 0;
    for (int i = 0; i < CLRWFILESYS_DIR_SLOTS; ++i)
    {
        mDirectories[i] = ClDirectory{};
        // The slots' parts of the pool start at entries 0, 1550 and 2550.
        mDirectories[i].mpDirectory = &mDirectoryEntries[iFirst];
        iFirst += mDirSizes[i];
    }
    for (void*& p : mFilePointers)
        p = nullptr;
    initAsyncQueue();
}

void ClRwFileSys::initAsyncQueue()
{
    for (ClAsyncIOParam& r : mAsyncIOParamHighPrio)
        r = ClAsyncIOParam{};
    for (ClAsyncIOParam& r : mAsyncIOParamLowPrio)
        r = ClAsyncIOParam{};
    mHighPrioReadCursor = mHighPrioWriteCursor = mLowPrioReadCursor = mLowPrioWriteCursor = 0;
    mpOutstandingIOItem = nullptr;
    _iOutstandingTries = 0;
    _bOutstandingCancelled = false;
}

int ClRwFileSys::openDirFile(const char* pszPath, int bAsync, int bStreaming)
{
    if (!pszPath)
        return 0;
    void* f = mpFileFunctions.rwfopen(pszPath, "rb");
    if (!f)
        return 0;
    // Stays -1 when the seek to the end fails, so the check below covers that case too. The upper
    // limit exists because file positions are kept as int32_t.
    long lSize = -1;
    if (mpFileFunctions.rwfseek(f, 0, 2) == 0)
        lSize = mpFileFunctions.rwftell(f);
    if (lSize < 0 || lSize > INT32_MAX)
    {
        DIAG("archive %s has no usable size", pszPath);
        mpFileFunctions.rwfclose(f);
        return 0;
    }
    // Hands over the file: on failure the callee closes it, on success it belongs to the slot.
    return openDirFileFromStream(f, 0, uint32_t(lSize), uint32_t(lSize), nullptr, pszPath, bAsync,
                                 bStreaming);
}

int ClRwFileSys::openDirFileFromStream(void* pFile, int32_t iOffset, uint32_t uiArchiveSize,
                                       uint32_t uiFileSize, ClDirectory* pParent,
                                       const char* pszPath, int bAsync, int bStreaming)
{
    // Common way out for failures. A nested archive reads through its parent's file, which must
    // stay open, so the file is closed only when there is no parent.
    auto fail = [&](ClDirectory* pDir)
    {
        if (!pParent)
            mpFileFunctions.rwfclose(pFile);
        if (pDir)
            _FreeSlot(pDir);
        return 0;
    };
    ClDirectoryHeader header;
    if (mpFileFunctions.rwfseek(pFile, iOffset, 0) != 0 ||
        mpFileFunctions.rwfread(&header, 1, sizeof header, pFile) != sizeof header ||
        uiArchiveSize < sizeof header)
    {
        DIAG("archive %s is truncated: no header", pszPath);
        return fail(nullptr);
    }
    int iSlot = -1;
    // Takes the smallest free slot that holds the entries, keeping the large ones for large
    // archives: 180 entries go to the slot of 200, and to the one of 1000 if that is taken.
    for (int i = 0; i < CLRWFILESYS_DIR_SLOTS; ++i)
    {
        if (_IsOpen(mDirectories[i]) || uint32_t(mDirSizes[i]) < header.mNumFiles)
            continue;
        if (iSlot < 0 || mDirSizes[i] < mDirSizes[iSlot])
            iSlot = i;
    }
    if (iSlot < 0)
    {
        // A diagnostic appears only when no slot could ever hold the archive; when the fitting
        // slots are merely in use, the open just answers 0.
        if (header.mNumFiles > uint32_t(mDirSizes[0]))
            DIAG("archive %s has %u entries, more than any slot holds", pszPath, header.mNumFiles);
        return fail(nullptr);
    }
    ClDirectory* pDir = &mDirectories[iSlot];
    pDir->mpFile = pFile;
    pDir->mOffsetInParent = iOffset;
    pDir->mpParent = pParent;
    pDir->m_bUseMultiStream = 0;
    pDir->mpFileAsync = 0;
    pDir->mChildCount = 0;
    pDir->mDirHeader = header;
    pDir->mArchiveSize = uiArchiveSize;
    pDir->mFileSize = uiFileSize;
    if (!ClDir_CheckHeader(header, uiArchiveSize, pszPath))
        return fail(pDir);
    const size_t uiTable = sizeof(ClDirectoryEntry) * header.mNumFiles;
    // The table follows the header directly, so no seek is needed. The slot was chosen to hold
    // mNumFiles entries, which keeps this read inside the slot's part of the pool.
    if (mpFileFunctions.rwfread(pDir->mpDirectory, 1, uiTable, pFile) != uiTable)
    {
        DIAG("archive %s is truncated: %u entries do not fit in %u bytes", pszPath,
             header.mNumFiles, uiArchiveSize);
        return fail(pDir);
    }
    if (!ClDir_CheckEntries(pDir->mpDirectory, header.mNumFiles, uiArchiveSize, pszPath))
        return fail(pDir);
    std::snprintf(pDir->aFilePathName, sizeof pDir->aFilePathName, "%s", pszPath);
    // The table had to be read through the ordinary file; from here the archive is known only by
    // its multi-stream id. With mpFile null, readFileFromDir, getStream and nested opens refuse
    // this archive, and only readFileFromDirAsync reads it. If the second open fails, the file is
    // already closed, so the slot is freed without going through fail.
    if (bAsync && bStreaming)
    {
        mpFileFunctions.rwfclose(pFile);
        pDir->mpFile = nullptr;
        pDir->mpFileAsync = FileSys_OpenFile(pszPath);
        if (pDir->mpFileAsync == 0)
        {
            _FreeSlot(pDir);
            return 0;
        }
        pDir->m_bUseMultiStream = 1;
    }
    return _Itoh(iSlot);
}

int ClRwFileSys::openDirFileFromDirFile(const char* pszName, int iParentHandle, int bAsync)
{
    ClDirectory* pParent = _Slot(iParentHandle);
    // A multi-stream parent has no file pointer that the nested archive could share.
    if (!pParent || pParent->m_bUseMultiStream)
        return 0;
    const ClDirectoryEntry* pEntry = _FindEntry(pParent, pszName);
    if (!pEntry)
        return 0;
    const int iHandle =
        openDirFileFromStream(pParent->mpFile, _MemberPos(pParent, pEntry), pEntry->mByteSize,
                              pParent->mFileSize, pParent, pszName, bAsync, 0);
    // Counts the nested archive so that closeDirFile can assert that none is left when the parent
    // closes.
    if (iHandle)
        ++pParent->mChildCount;
    return iHandle;
}

void ClRwFileSys::closeDirFile(int iHandle, int bAsync)
{
    ClDirectory* pDir = _Slot(iHandle);
    if (!pDir)
        return;
    assert(pDir->mChildCount == 0 && "a nested archive is closed before its parent");
    // Its queued reads would read through a file record that a later open may reuse: they
    // are cancelled, each callback told of 0 bytes. Requests are freed before the callbacks run.
    ClAsyncIOParam aCancelled[2 * CLRWFILESYS_QUEUE_SIZE];
    int nCancelled = 0;
    for (ClAsyncIOParam* pQueue : {mAsyncIOParamHighPrio, mAsyncIOParamLowPrio})
    {
        for (int i = 0; i < CLRWFILESYS_QUEUE_SIZE; ++i)
        {
            ClAsyncIOParam& r = pQueue[i];
            if (!r.mpFile || r.uiFileID != uint32_t(iHandle))
                continue;
            // The disc layer may still be writing to this request's buffer, so it keeps its place
            // and is only marked; updateAsyncIOStatus later completes it with 0 bytes. The buffer
            // must stay valid until then.
            if (&r == mpOutstandingIOItem)
            {
                _bOutstandingCancelled = true;
                continue;
            }
            aCancelled[nCancelled++] = r;
            r = ClAsyncIOParam{};
        }
    }
    // A nested archive borrowed its parent's file, so it only gives back its count.
    if (pDir->mpParent)
    {
        --pDir->mpParent->mChildCount;
    }
    else if (pDir->m_bUseMultiStream)
    {
        if (bAsync)
            FileSys_CloseFile(pDir->mpFileAsync);
    }
    else
    {
        mpFileFunctions.rwfclose(pDir->mpFile);
    }
    _FreeSlot(pDir);
    // Runs last, on copies, so a callback finds the slot and the queue places free and may open an
    // archive or queue reads.
    for (int i = 0; i < nCancelled; ++i)
        if (aCancelled[i].pCallbackFun)
            aCancelled[i].pCallbackFun(aCancelled[i].pUserData, 0, 0);
}

uint32_t ClRwFileSys::getFileInDirSize(int iHandle, const char* pszName)
{
    const ClDirectoryEntry* pEntry = _FindEntry(_Slot(iHandle), pszName);
    // 0 means a missing member or bad handle as well as an empty member.
    return pEntry ? pEntry->mByteSize : 0;
}

int32_t ClRwFileSys::getSectorOffsetInDirByFileName(int iHandle, const char* pszName)
{
    const ClDirectoryEntry* pEntry = _FindEntry(_Slot(iHandle), pszName);
    // Counted from the archive's own start. For a nested archive, mOffsetInParent must be added to
    // get a position in the disc file, which is what readDataFromDirAsync expects.
    return pEntry ? pEntry->mSector : 0;
}

int ClRwFileSys::getFileDataByIndex(int iHandle, int iIndex, char* pszOutName, uint32_t* pOutLength)
{
    const ClDirectory* pDir = _Slot(iHandle);
    if (!pDir || iIndex < 0 || uint32_t(iIndex) >= pDir->mDirHeader.mNumFiles)
        return 0;
    const ClDirectoryEntry& e = pDir->mpDirectory[iIndex];
    if (pszOutName)
    {
        std::memcpy(pszOutName, e.mFileName, CLRWFILESYS_NAME_SIZE);
        // The terminator may land at index 24, so pszOutName needs room for 25 characters.
        pszOutName[strnlen(e.mFileName, CLRWFILESYS_NAME_SIZE)] = '\0';
    }
    if (pOutLength)
        *pOutLength = e.mByteSize;
    return 1;
}

int ClRwFileSys::readFileFromDir(int iHandle, const char* pszName, void* pBuffer, uint32_t uiLength)
{
    const ClDirectory* pDir = _Slot(iHandle);
    const ClDirectoryEntry* pEntry = _FindEntry(pDir, pszName);
    // A uiLength of 0 skips the size check, so the caller then vouches that the buffer holds the
    // whole member.
    if (!pEntry || !pDir->mpFile || !pBuffer || (uiLength != 0 && pEntry->mByteSize > uiLength))
        return 0;
    if (mpFileFunctions.rwfseek(pDir->mpFile, _MemberPos(pDir, pEntry), 0) != 0)
        return 0;
    return mpFileFunctions.rwfread(pBuffer, 1, pEntry->mByteSize, pDir->mpFile) == pEntry->mByteSize
               ? 1
               : 0;
}

void* ClRwFileSys::readAllocFileDir(int iHandle, const char* pszName, const char* pszBlockName)
{
    const ClDirectory* pDir = _Slot(iHandle);
    const ClDirectoryEntry* pEntry = _FindEntry(pDir, pszName);
    if (!pEntry || !pDir->mpFile)
        return nullptr;
    void* pBlock = Mem_Alloc(pszBlockName, pEntry->mByteSize);
    if (!pBlock)
        return nullptr;
    // Passes 0 because the block was allocated with exactly the member's size.
    return readFileFromDir(iHandle, pszName, pBlock, 0) ? pBlock : nullptr;
}

uint32_t ClRwFileSys::getStream(const char* pszName, int iHandle, ClMemberStream* pStream)
{
    const ClDirectory* pDir = _Slot(iHandle);
    const ClDirectoryEntry* pEntry = _FindEntry(pDir, pszName);
    if (!pEntry || !pDir->mpFile || !pStream)
        return 0;
    const int32_t iPos = _MemberPos(pDir, pEntry);
    // Seeking now makes an unreachable member fail here and not at the first read. The stream
    // borrows the archive's file and the current function table, so it must not be used after the
    // archive is closed.
    if (mpFileFunctions.rwfseek(pDir->mpFile, iPos, 0) != 0)
        return 0;
    *pStream = ClMemberStream{&mpFileFunctions, pDir->mpFile, iPos, pEntry->mByteSize, 0};
    return pEntry->mByteSize;
}

int32_t ClRwFileSys::getFileSize(const char* pszPath)
{
    void* f = pszPath ? mpFileFunctions.rwfopen(pszPath, "rb") : nullptr;
    if (!f)
        return 0;
    mpFileFunctions.rwfseek(f, 0, 2);
    const int32_t iSize = mpFileFunctions.rwftell(f);
    mpFileFunctions.rwfseek(f, 0, 0);
    mpFileFunctions.rwfclose(f);
    // A missing file, an empty one and a failed tell all answer 0.
    return iSize < 0 ? 0 : iSize;
}

void ClRwFileSys::closeFile(int iHandle, int /*iFlag*/)
{
    // Handles of plain files start at 3, so handle 3 is index 0.
    const int i = iHandle - 3;
    if (i < 0 || i >= CLRWFILESYS_PLAIN_FILES || !mFilePointers[i])
        return;
    mpFileFunctions.rwfclose(mFilePointers[i]);
    mFilePointers[i] = nullptr;
}

int ClRwFileSys::isDirFileOpen(const char* pszPath)
{
    if (!pszPath)
        return -1;
    // Compares the path exactly, including case, and answers -1, not 0, when nothing matches. A
    // nested archive is listed under its member name.
    for (int i = 0; i < CLRWFILESYS_DIR_SLOTS; ++i)
        if (_IsOpen(mDirectories[i]) && std::strcmp(mDirectories[i].aFilePathName, pszPath) == 0)
            return _Itoh(i);
    return -1;
}

const char* ClRwFileSys::getDirFileNameFromHandle(int iHandle)
{
    const int i = _Htoi(iHandle);
    // Does not ask whether the slot is open: after a close the last archive's name remains until
    // the slot is used again or init runs.
    return i >= 0 && i < CLRWFILESYS_DIR_SLOTS ? mDirectories[i].aFilePathName : "";
}

int ClRwFileSys::readFileFromDirAsync(int iHandle, const char* pszName, void* pBuffer,
                                      uint32_t uiBufferSize, void* pUserData,
                                      ClAsyncCallback pCallback, int iPriority)
{
    ClAsyncIOParam* pRequest = _FreeRequest(iPriority);
    const ClDirectory* pDir = _Slot(iHandle);
    const ClDirectoryEntry* pEntry = _FindEntry(pDir, pszName);
    if (!pRequest || !pEntry || !pBuffer || (!pDir->m_bUseMultiStream && !_AsyncCapable()))
        return 0;
    // Whole sectors are read, so the buffer must hold the rounded size: a member of 3,000 bytes
    // needs (3000 + 2047) / 2048 = 2 sectors, 4,096 bytes. A uiBufferSize of 0 skips that check.
    const uint32_t r =
        (pEntry->mByteSize + CLRWFILESYS_SECTOR - 1) / CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR;
    if (uiBufferSize == 0)
        uiBufferSize = r;
    if (uiBufferSize < r)
        return 0;
    *pRequest = ClAsyncIOParam{};
    pRequest->uiFileID = uint32_t(iHandle);
    pRequest->m_bUseMultistream = pDir->m_bUseMultiStream;
    // Filling in mpFile is what takes the queue place, so every refusal comes before it.
    // m_bUseMultistream records which of the two kinds of value it holds.
    pRequest->mpFile = pDir->m_bUseMultiStream
                           ? reinterpret_cast<void*>(uintptr_t(pDir->mpFileAsync))
                           : pDir->mpFile;
    pRequest->offset = _MemberPos(pDir, pEntry);
    pRequest->length = int32_t(r);
    pRequest->pBuffer = pBuffer;
    pRequest->pCallbackFun = pCallback;
    pRequest->pUserData = pUserData;
    return 1;
}

int ClRwFileSys::readDataFromDirAsync(int iHandle, int32_t iOffset, int32_t iLength, void* pBuffer,
                                      void* pUserData, ClAsyncCallback pCallback, int iPriority)
{
    ClAsyncIOParam* pRequest = _FreeRequest(iPriority);
    const ClDirectory* pDir = _Slot(iHandle);
    // iOffset counts from the start of the disc file, not of a nested archive, hence the limit of
    // mFileSize. Negative values are ruled out before the casts, and the 64-bit sum cannot
    // overflow.
    if (!pRequest || !pDir || pDir->m_bUseMultiStream || !_AsyncCapable() || !pBuffer ||
        iOffset < 0 || iLength < 1 || uint64_t(iOffset) + uint64_t(iLength) > pDir->mFileSize)
        return 0;
    if (iOffset % int32_t(CLRWFILESYS_SECTOR) != 0)
    {
        DIAG("read of %s refused: offset %d is not on a sector", pDir->aFilePathName, iOffset);
        return 0;
    }
    *pRequest = ClAsyncIOParam{};
    pRequest->uiFileID = uint32_t(iHandle);
    pRequest->mpFile = pDir->mpFile;
    pRequest->offset = iOffset;
    pRequest->length = iLength;
    pRequest->pBuffer = pBuffer;
    pRequest->pCallbackFun = pCallback;
    pRequest->pUserData = pUserData;
    return 1;
}

void ClRwFileSys::startOutstandingRead()
{
    ClAsyncIOParam* p = mpOutstandingIOItem;
    if (p->length == 0)
        return;  // an empty member: completes at the next pass with 0 bytes
    // The count carries over between polls, so starts that are refused and reads that fail later
    // use up the same tries. When updateAsyncIOStatus comes back with none left, the loop is
    // skipped and the fatal error follows.
    while (_iOutstandingTries < FILESYS_READ_TRIES)
    {
        ++_iOutstandingTries;
        const int iStarted =
            p->m_bUseMultistream
                ? FileSys_LoadDataAsyncMultistream(uint32_t(uintptr_t(p->mpFile)), p->pBuffer,
                                                   p->offset, p->length, &p->byteTransferred)
                : FileSys_LoadDataAsync(p->mpFile, p->pBuffer, p->offset, p->length,
                                        &p->byteTransferred);
        if (iStarted)
            return;
        fileIOErrorHandler();
    }
    // The request completes at the next pass reporting 0 bytes, behind the disc-error screen.
    p->byteTransferred = 0;
    _CD_RaiseFatalError(_RequestName(p));
}

// Must be called repeatedly for queued reads to progress: it completes the finished request, then
// starts the next. While the disc layer reports 1 the read is still running and nothing is
// touched.
void ClRwFileSys::updateAsyncIOStatus()
{
    const int s = FileSys_GetAsyncFileIOStatus();
    if (s == 1)
        return;
    if (s == -1)
    {
        fileIOErrorHandler();
        FileSys_SetLastAsyncIOError(0);
        // A cancelled request is not retried, since its archive is closed; it falls through and
        // completes with 0 bytes.
        if (mpOutstandingIOItem && !_bOutstandingCancelled)
        {
            startOutstandingRead();  // the failed read again, while tries remain
            return;
        }
    }
    if (mpOutstandingIOItem)
    {
        // Freed before the callback, which may queue further reads or poll again.
        ClAsyncIOParam done = *mpOutstandingIOItem;
        // The read may have finished after its archive was closed; its callback is still told of 0
        // bytes, like the other cancelled ones.
        if (_bOutstandingCancelled)
            done.byteTransferred = 0;
        _bOutstandingCancelled = false;
        *mpOutstandingIOItem = ClAsyncIOParam{};
        mpOutstandingIOItem = nullptr;
        if (done.pCallbackFun)
            done.pCallbackFun(done.pUserData, done.byteTransferred, 0);
    }
    if (mpOutstandingIOItem)
        return;  // the callback polled and started the next read itself
    ClAsyncIOParam* pNext = _NextRequest();
    if (!pNext)
        return;
    mpOutstandingIOItem = pNext;
    // Both belong to the outstanding request, so they are reset before its first try; left-over
    // tries would shorten its retries.
    _iOutstandingTries = 0;
    _bOutstandingCancelled = false;
    startOutstandingRead();
}

int ClRwFileSys::fileIOErrorHandler()
{
    // Clears a recorded error so that the next try starts fresh; with none recorded, it waits a
    // while before the caller tries again.
    if (FileSys_GetLastAsyncIOError() != 0)
        FileSys_SetLastAsyncIOError(0);
    else
        Sample_DelayThread(240);
    return 0;
}
