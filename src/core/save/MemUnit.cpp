/*
 * Tracks one memory card and reports when it comes or goes. MU_Init loads the card drivers and has
 * to run before the other calls that reach the card. MU_GetChanges is meant to be called over and
 * over: it turns the card's answer into insertion and removal masks and refreshes the free space
 * of storage device 0. Mounting, unmounting and polling share the mounted flag in _mu.
 */
#include "src/core/save/StorageDevice.h"

#include "src/core/save/McWait.h"

#include "src/core/file/CdFileSys.h"

namespace
{

// The one memory unit: MEMORY CARD slot 1.
struct _tMemUnit
{
    uint32_t u32Port = 0;
    uint32_t u32Slot = 0;
    int bMounted = 0;
};

// Cleared by MU_Init; survives card changes.
struct _tMUState
{
    int iDebugLevel = 0;
    int bRunning = 0;
    int iPollCount = 0;  // unforced MU_GetChanges calls since the last poll
    _tMemUnit unit;
};

_tMUState _mu;

constexpr int _kPollPeriod = 10;

}  // namespace

void MU_Init(int iDebugLevel)
{
    _mu = _tMUState{};
    _mu.iDebugLevel = iDebugLevel;
    _mu.bRunning = 1;
    // The order matters: mcman reaches the card through sio2man, mcserv offers mcman to the main
    // processor, and sceMcInit connects to mcserv.
    SkyLoadSifModule("sio2man.irx");
    SkyLoadSifModule("mcman.irx");
    SkyLoadSifModule("mcserv.irx");
    sceMcInit();
}

int MU_IsSystemReady()
{
    return _mu.bRunning;
}

int MU_Mount(int iIndex, int* piError)
{
    MU_Unmount(iIndex);
    int type = 0, freeClusters = 0, format = 0;
    int r = Save_McWait(sceMcGetInfo(iIndex, 0, &type, &freeClusters, &format));
    if (type == MC_TYPE_PS2 && !format)
        r = MC_RES_NOFORMAT;
    _mu.unit.u32Port = static_cast<uint32_t>(iIndex);
    _mu.unit.u32Slot = 0;
    _mu.unit.bMounted = 1;
    if (r == MC_RES_SUCCEED || r == MC_RES_NEWCARD)
        return 1;
    if (piError)
        *piError = r == MC_RES_NOFORMAT ? MU_kErrUnformatted : MU_kErrGeneral;
    return 0;
}

void MU_Unmount(int)
{
    if (_mu.unit.bMounted)
        _mu.unit.bMounted = 0;
}

int MU_IsMounted(int)
{
    return _mu.unit.bMounted;
}

int MU_GetChanges(uint32_t* pInsertions, uint32_t* pRemovals, int bForce)
{
    // The count restarts at 0 with each poll, so nine unforced calls return here and the tenth
    // goes on. This return leaves both masks unwritten.
    if (!bForce && ++_mu.iPollCount < _kPollPeriod)
        return 0;
    _mu.iPollCount = 0;
    *pInsertions = 0;
    *pRemovals = 0;

    int type = 0, freeClusters = 0, format = 0;
    // A poll refused while a save's command is in flight says nothing about the card.
    const int q = sceMcGetInfo(0, 0, &type, &freeClusters, &format);
    if (q == MC_RES_BUSY)
        return 0;
    const int r = Save_McWait(q);
    // Two clusters are held back below: 100 free clusters give 102400 - 2048 = 100352 bytes.
    // Without this floor, 1 cluster would wrap the unsigned result to a huge number.
    if (freeClusters < 2)
        freeClusters = 2;
    if (type == MC_TYPE_PS2 && format)
    {
        SD_tStorageDeviceObj* pDev = SD_GetDevice(0);
        pDev->ullTotalBytes = SD_kCardTotalBytes;
        pDev->ullFreeBytes = static_cast<uint64_t>(freeClusters) * 1024 - 2048;
        pDev->u32State = SD_kStateOK;
    }

    const uint32_t bit = MU_GetMask(0);
    switch (r)
    {
    case MC_RES_SUCCEED: return 0;
    case MU_kErrGeneral:
        *pRemovals = bit;
        _mu.unit.bMounted = 1;
        break;
    case MC_RES_NOFORMAT:
        *pInsertions = bit;
        _mu.unit.bMounted = 1;
        break;
    case MC_RES_NEWCARD: *pInsertions = bit; break;
    default:  // no card
        // Clearing the flag afterwards makes an empty slot report its removal once, not on each
        // poll.
        if (_mu.unit.bMounted)
            *pRemovals = bit;
        _mu.unit.bMounted = 0;
        break;
    }
    return (*pInsertions | *pRemovals) != 0;
}

uint32_t MU_GetMask(int iIndex)
{
    return 1u << iIndex;
}

int MU_GetPort(int iIndex)
{
    return iIndex;
}

int MU_GetSlot(int)
{
    return 0;
}
