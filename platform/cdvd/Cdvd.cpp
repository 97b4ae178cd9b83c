/*
 * Imitates a disc drive on top of an ISO image file. A read request is only recorded at first; the
 * sectors are copied when a later sync call completes it, so the caller has to keep polling and
 * keep its buffer alive until then. One request can be pending at a time, and its outcome is left
 * in an error code that is also set before the callback runs. All state sits in one shared object
 * without locking. Tests can make requests fail or take longer through the injection calls.
 */
#include "platform/cdvd/Cdvd.h"

#include <algorithm>
#include <cstring>

#include <cstdio>
#include <string>

#include "platform/cdvd/CdvdImage.h"
#include "platform/cdvd/CdvdIso.h"

#ifndef CDVD_DEFAULT_IMAGE
#define CDVD_DEFAULT_IMAGE "build/disc/sample.iso"
#endif

namespace
{

// The drive. Reset by Cdvd_Reset; the image stays open across resets.
struct _tDrive
{
    CdvdIso_tImage image;
    std::string sPath = CDVD_DEFAULT_IMAGE;
    // Remembers a failed open so that it is not tried again until a new path is set.
    bool bTriedOpen = false;
    bool bBusy = false;
    uint32_t uiLsn = 0;
    uint32_t uiSectors = 0;
    void* pBuffer = nullptr;
    int iPollsLeft = 0;
    int iError = CDVD_ERR_NONE;
    sceCdCallbackFunc pCallback = nullptr;
    // Refusals make sceCdRead itself fail, while read errors let the request start and fail on
    // completion.
    int iRefusals = 0;
    int iReadErrors = 0;
    int iLatency = 0;
    int iReads = 0;
    uint64_t uiSectorsRead = 0;
};

_tDrive _drive;

// Opens the image on first use.
bool _EnsureOpen()
{
    if (_drive.image.pFile)
        return true;
    if (_drive.bTriedOpen)
        return false;
    _drive.bTriedOpen = true;
    return CdvdIso_Open(&_drive.image, _drive.sPath.c_str());
}

// Carries out the pending request, stores its result and calls the callback, on failure as well as
// on success.
void _Complete()
{
    if (!_drive.bBusy)
        return;
    // Cleared before the callback runs, so the callback may start the next read.
    _drive.bBusy = false;
    if (_drive.iReadErrors > 0)
    {
        --_drive.iReadErrors;
        _drive.iError = CDVD_ERR_READ;
    }
    else if (_drive.uiLsn > _drive.image.uiSectors ||
             _drive.uiSectors > _drive.image.uiSectors - _drive.uiLsn)
    {
        // The start is compared first so that the subtraction cannot wrap. With 100 sectors, a
        // start of 98 allows a count of 2 but not 3.
        _drive.iError = CDVD_ERR_ILLEGAL_LSN;
    }
    else if (!CdvdIso_ReadSectors(&_drive.image, _drive.uiLsn, _drive.uiSectors, _drive.pBuffer))
    {
        _drive.iError = CDVD_ERR_READ;
    }
    else
    {
        _drive.iError = CDVD_ERR_NONE;
        _drive.uiSectorsRead += _drive.uiSectors;
    }
    if (_drive.pCallback)
        _drive.pCallback(CDVD_FUNC_READ);
}

}  // namespace

const CdvdIso_tImage* Cdvd_GetImage()
{
    return _EnsureOpen() ? &_drive.image : nullptr;
}

// Reports success even without an image; sceCdDiskReady and sceCdRead reveal that it is absent.
int sceCdInit(int)
{
    _EnsureOpen();
    return 1;
}

int sceCdMmode(int)
{
    return 1;
}

int sceCdDiskReady(int)
{
    return _EnsureOpen() ? CDVD_DISK_READY : CDVD_DISK_NOT_READY;
}

// Returns 1 when the request is accepted, which says nothing yet about the data. A call made while
// busy leaves the pending request untouched.
int sceCdRead(uint32_t uiLsn, uint32_t uiSectors, void* pBuffer, const sceCdRMode*)
{
    if (_drive.bBusy)
    {
        _drive.iError = CDVD_ERR_BUSY;
        return 0;
    }
    if (!_EnsureOpen())
    {
        _drive.iError = CDVD_ERR_NO_DISC;
        return 0;
    }
    // A refusal is used up only when the drive is idle and has an image.
    if (_drive.iRefusals > 0)
    {
        --_drive.iRefusals;
        _drive.iError = CDVD_ERR_REFUSED;
        return 0;
    }
    _drive.bBusy = true;
    _drive.uiLsn = uiLsn;
    _drive.uiSectors = uiSectors;
    _drive.pBuffer = pBuffer;
    _drive.iPollsLeft = _drive.iLatency;
    _drive.iError = CDVD_ERR_NONE;
    ++_drive.iReads;
    return 1;
}

// Returns 1 while a read is pending and 0 otherwise. Mode 0 completes it at once, whatever the
// latency.
int sceCdSync(int iMode)
{
    if (!_drive.bBusy)
        return 0;
    // With a latency of 2, the first two polls count down and the third completes the read; with 0
    // the first poll does.
    if (iMode == 0 || _drive.iPollsLeft-- <= 0)
        _Complete();
    // Checks the flag again because the callback may have started another read.
    return _drive.bBusy ? 1 : 0;
}

sceCdCallbackFunc sceCdCallback(sceCdCallbackFunc pFunc)
{
    sceCdCallbackFunc pOld = _drive.pCallback;
    _drive.pCallback = pFunc;
    return pOld;
}

int sceCdInitEeCB(int, void*, int)
{
    return 1;
}

int sceCdGetError()
{
    return _drive.iError;
}

int sceCdSearchFile(sceCdlFILE* pFile, const char* pszName)
{
    const CdvdIso_tImage* pImage = Cdvd_GetImage();
    CdvdIso_tFile file;
    if (!pFile || !pImage || !CdvdIso_FindFile(pImage, pszName, &file))
        return 0;
    *pFile = sceCdlFILE{};
    pFile->lsn = file.uiLsn;
    pFile->size = file.uiSize;
    const char* pszBase = std::strrchr(file.szPath, '\\');
    // Keeps only the part after the last backslash, or the whole path if there is none.
    const char* pszId = pszBase ? pszBase + 1 : file.szPath;
    // Copies at most one byte less than the field holds; the structure was zeroed above, so the
    // name stays terminated.
    std::memcpy(pFile->name, pszId, std::min(std::strlen(pszId), sizeof pFile->name - 1));
    return 1;
}

// Drops a pending read without calling its callback. The new image is opened at the next use, and
// a null path becomes an empty one.
void Cdvd_SetImagePath(const char* pszHostPath)
{
    CdvdIso_Close(&_drive.image);
    _drive.sPath = pszHostPath ? pszHostPath : "";
    _drive.bTriedOpen = false;
    _drive.bBusy = false;
}

const char* Cdvd_GetImagePath()
{
    return _drive.sPath.c_str();
}

const char* Cdvd_DefaultImagePath()
{
    return CDVD_DEFAULT_IMAGE;
}

void Cdvd_InjectRefusals(int iCount)
{
    _drive.iRefusals = iCount;
}
void Cdvd_InjectReadErrors(int iCount)
{
    _drive.iReadErrors = iCount;
}
void Cdvd_SetLatency(int iPolls)
{
    _drive.iLatency = iPolls < 0 ? 0 : iPolls;
}
// Counts accepted requests, including those that fail later, whereas the sector count grows only
// on success.
int Cdvd_GetReadCount()
{
    return _drive.iReads;
}
uint64_t Cdvd_GetSectorCount()
{
    return _drive.uiSectorsRead;
}

// Keeps the path and the open image. A failed open is also remembered, so only Cdvd_SetImagePath
// allows another try.
void Cdvd_Reset()
{
    _drive.bBusy = false;
    _drive.iError = CDVD_ERR_NONE;
    _drive.pCallback = nullptr;
    _drive.iRefusals = 0;
    _drive.iReadErrors = 0;
    _drive.iLatency = 0;
    _drive.iReads = 0;
    _drive.uiSectorsRead = 0;
}
