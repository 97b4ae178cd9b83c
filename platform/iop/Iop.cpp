/*
 * Runs the remote-call link in-process: a bound client's call reaches the registered server
 * function on the caller's own thread. A bind takes effect once the server is registered and its
 * module loaded, and calls are turned down until then. No-wait calls queue in _link and are
 * answered from the front at a poll; a waiting call empties that queue first and is then answered
 * itself. _link also maps 32-bit bus addresses to host buffers. _iop records the start-up
 * requests, and its module list decides what can be bound.
 */
#include "platform/iop/Iop.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>

namespace
{
Iop_tState _iop;

struct _tServer
{
    std::string sModule;
    Iop_tRpcServer pfServer;
    void* pContext;
};

struct _tWindow
{
    uint8_t* pHost;
    uint32_t uiSize;
};

// Installed servers survive Iop_Reset (they are the linked-in modules); the rest is a run's.
std::map<unsigned int, _tServer>& _Servers()
{
    // Built on first use, so a registration made from another static initialiser finds the map
    // ready.
    static std::map<unsigned int, _tServer> servers;
    return servers;
}

struct _tLink
{
    std::deque<sceSifClientData*> pending;  // no-wait calls in call order
    bool bHold = false;
    int iRefusals = 0;
    std::map<uint32_t, _tWindow> windows;  // by bus address
    uint32_t uiNextBus = kFirstBus;
    static constexpr uint32_t kFirstBus = 0x00100000;
};

_tLink _link;

// The file name of a module path ("cdrom0:\IOP\STREAM.IRX;1" -> "STREAM.IRX"), upper case.
std::string _ModuleName(const char* pPath)
{
    std::string s(pPath);
    const size_t uSlash = s.find_last_of("\\/:");
    if (uSlash != std::string::npos)
    {
        s.erase(0, uSlash + 1);
    }
    const size_t uVersion = s.find(';');
    if (uVersion != std::string::npos)
    {
        s.erase(uVersion);
    }
    for (char& c : s)
    {
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// The recorded paths keep the caller's spelling, so they are reduced here; sModule must already be
// in reduced form, as Iop_RegisterServer stores it.
bool _ModuleLoaded(const std::string& sModule)
{
    return std::any_of(_iop.asModules.begin(), _iop.asModules.end(),
                       [&](const std::string& s) { return _ModuleName(s.c_str()) == sModule; });
}

void _Deliver(sceSifClientData* pClient)
{
    // Looked up again at delivery, so a server registered anew since the bind answers the call.
    // With none found the call still completes, with a zeroed reply.
    const auto it = _Servers().find(pClient->uiServer);
    if (pClient->pReceive != nullptr && pClient->iReceiveSize > 0)
    {
        std::memset(pClient->pReceive, 0, size_t(pClient->iReceiveSize));
    }
    if (it != _Servers().end())
    {
        it->second.pfServer(it->second.pContext, pClient->uiFunction, pClient->send.data(),
                            int(pClient->send.size()), pClient->pReceive, pClient->iReceiveSize);
    }
    // Cleared before the end function runs, so that function can start the next call on the same
    // client.
    pClient->iBusy = 0;
    if (pClient->pfEnd != nullptr)
    {
        pClient->pfEnd(pClient->pEndArg);
    }
}
}  // namespace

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
    // The id is the position in the load order: 0 for the first, and a repeated load gets a new
    // one.
    return int(_iop.asModules.size()) - 1;
}

int sceFsReset()
{
    ++_iop.iFsResetCount;
    return 0;
}

int sceSifBindRpc(sceSifClientData* pClient, unsigned int uiServer, int)
{
    pClient->uiServer = uiServer;
    pClient->iBusy = 0;
    const auto it = _Servers().find(uiServer);
    // The client's own address is just a non-null mark of a bound client.
    pClient->serve =
        it != _Servers().end() && _ModuleLoaded(it->second.sModule) ? pClient : nullptr;
    return 0;
}

int sceSifCallRpc(sceSifClientData* pClient, unsigned int uiFunction, unsigned int uiMode,
                  void* pSend, int iSendSize, void* pReceive, int iReceiveSize,
                  void (*pfEnd)(void*), void* pEndArg)
{
    if (pClient == nullptr || pClient->serve == nullptr || pClient->iBusy != 0)
    {
        return -1;
    }
    // Checked after the bound and busy tests, so a call they turn down uses up no refusal.
    if (_link.iRefusals > 0)
    {
        --_link.iRefusals;
        return -1;
    }
    // A waiting call with replies held would never return.
    if ((uiMode & SIF_RPCM_NOWAIT) == 0 && _link.bHold)
    {
        return -1;
    }
    pClient->uiFunction = uiFunction;
    const auto* pBytes = static_cast<const uint8_t*>(pSend);
    // The bytes are copied, so the caller may reuse pSend at once; pReceive is kept as a pointer
    // and must stay valid until delivery.
    pClient->send.assign(pBytes, pBytes + (pSend != nullptr && iSendSize > 0 ? iSendSize : 0));
    pClient->pReceive = pReceive;
    pClient->iReceiveSize = iReceiveSize;
    pClient->pfEnd = pfEnd;
    pClient->pEndArg = pEndArg;
    pClient->iBusy = 1;
    if ((uiMode & SIF_RPCM_NOWAIT) != 0)
    {
        _link.pending.push_back(pClient);
        return 0;
    }
    // Calls are answered in order: earlier no-wait calls complete first.
    Iop_Poll();
    _Deliver(pClient);
    return 0;
}

int sceSifCheckStatRpc(sceSifClientData* pClient)
{
    Iop_Poll();
    return pClient != nullptr && pClient->iBusy != 0 ? 1 : 0;
}

void Iop_RegisterServer(unsigned int uiServer, const char* pszModule, Iop_tRpcServer pfServer,
                        void* pContext)
{
    _Servers()[uiServer] = _tServer{_ModuleName(pszModule), pfServer, pContext};
}

void Iop_Poll()
{
    while (!_link.bHold && !_link.pending.empty())
    {
        sceSifClientData* pClient = _link.pending.front();
        // Taken off before delivery, since the server or the end function may poll again and must
        // not meet this call twice. Calls they queue are answered in this same loop, unless
        // replies become held.
        _link.pending.pop_front();
        _Deliver(pClient);
    }
}

void Iop_HoldReplies(bool bHold)
{
    _link.bHold = bHold;
}

void Iop_RefuseCalls(int iCount)
{
    _link.iRefusals = std::max(iCount, 0);
}

uint32_t Iop_OpenWindow(void* pHost, uint32_t uiSize)
{
    // Windows are laid out one after another with a gap, 16-byte aligned, so a stray address
    // just past one never lands in the next. The next window goes after the last one opened;
    // at the top of the bus space the search wraps round to the gaps closed windows left, so
    // an address is reused only after the whole space has gone by.
    constexpr uint64_t kGap = 0x1000;
    // A multiple of 16, so aligning a window's end plus its gap, at most kTop, cannot pass it, and
    // the next start still fits in 32 bits.
    constexpr uint64_t kTop = 0xFFFFFFF0u;
    if (pHost == nullptr || uiSize == 0)
    {
        return 0;
    }
    const auto align = [](uint64_t u) { return (u + 15) & ~uint64_t{15}; };
    uint64_t u64At = _link.uiNextBus;
    bool bWrapped = false;
    for (;;)
    {
        if (u64At + uiSize + kGap > kTop)
        {
            if (bWrapped)
            {
                return 0;
            }
            bWrapped = true;
            u64At = _tLink::kFirstBus;
        }
        // The window starting at or before u64At, then the one after it.
        auto it = _link.windows.upper_bound(uint32_t(u64At));
        if (it != _link.windows.begin())
        {
            const auto before = std::prev(it);
            // With a window at 0x00100000 of 100 bytes, the sum is 0x00101064, aligned to
            // 0x00101070.
            const uint64_t u64Free = align(uint64_t(before->first) + before->second.uiSize + kGap);
            if (u64Free > u64At)
            {
                u64At = u64Free;
                continue;
            }
        }
        if (it != _link.windows.end() && u64At + uiSize + kGap > it->first)
        {
            u64At = align(uint64_t(it->first) + it->second.uiSize + kGap);
            continue;
        }
        break;
    }
    const uint32_t uiBus = uint32_t(u64At);
    _link.windows[uiBus] = _tWindow{static_cast<uint8_t*>(pHost), uiSize};
    _link.uiNextBus = uint32_t(align(u64At + uiSize + kGap));
    return uiBus;
}

void Iop_CloseWindow(uint32_t uiBusAddress)
{
    _link.windows.erase(uiBusAddress);
}

void* Iop_ResolveWindow(uint32_t uiBusAddress, uint32_t uiSize)
{
    auto it = _link.windows.upper_bound(uiBusAddress);
    if (it == _link.windows.begin())
    {
        return nullptr;
    }
    --it;
    // The offset is 64 bits wide so that adding uiSize cannot wrap. In a 0x40-byte window, 0x10
    // bytes at offset 0x30 just fit and 0x11 do not.
    const uint64_t u64Offset = uint64_t(uiBusAddress) - it->first;
    if (u64Offset + uiSize > it->second.uiSize)
    {
        return nullptr;
    }
    return it->second.pHost + u64Offset;
}

const Iop_tState& Iop_GetState()
{
    return _iop;
}

// Queued calls are dropped without their end functions being run.
void Iop_Reset()
{
    _iop = Iop_tState{};
    _link = _tLink{};
}
