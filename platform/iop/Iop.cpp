#include "platform/iop/Iop.h"

namespace
{
Iop_tState _iop;
}

void sceSifInitRpc(unsigned int)
{
    ++_iop.iInitRpcCount;
}

int sceSifInitIopHeap()
{
    ++_iop.iInitHeapCount;
    return 0;
}

int sceSifRebootIop(const char* pImage)
{
    ++_iop.iRebootCount;
    _iop.sRebootImage = pImage != nullptr ? pImage : "";
    return 1;
}

int sceSifSyncIop()
{
    ++_iop.iSyncCount;
    return 1;
}

int sceSifLoadFileReset()
{
    ++_iop.iLoadFileResetCount;
    return 0;
}

int sceSifLoadModule(const char* pModule, int, const char*)
{
    if (pModule == nullptr)
    {
        return -1;
    }
    _iop.asModules.emplace_back(pModule);
    return int(_iop.asModules.size()) - 1;
}

int sceFsReset()
{
    ++_iop.iFsResetCount;
    return 0;
}

const Iop_tState& Iop_GetState()
{
    return _iop;
}

void Iop_Reset()
{
    _iop = Iop_tState{};
}
