#pragma once
// The I/O-processor link as the game sees it. The modules the console loaded onto its I/O
// processor are in-process stand-ins here: rebooting and loading succeed at once, and the link
// only records what was asked, in order, so start-up can be checked.

#include <cstdint>
#include <string>
#include <vector>

// Remote calls and the I/O-processor heap; nothing to set up in-process.
void sceSifInitRpc(unsigned int uiMode);

// ---- Remote calls -----------------------------------------------------------------------
// A module's server answers calls by function number with a reply written into the caller's
// receive buffer. A server becomes bindable once its module has been loaded.

// The server side, installed by a module stand-in: answers one call. pSend holds iSendSize
// bytes; the reply goes to pReply (iReplySize bytes, zeroed before the call).
using Iop_tRpcServer = void (*)(void* pContext, unsigned int uiFunction, const void* pSend,
                                int iSendSize, void* pReply, int iReplySize);

// The client's record of a bound server and its call in flight.
struct sceSifClientData
{
    void* serve;  // non-null once bound
    unsigned int uiServer;
    int iBusy;  // a call is in flight (reply not yet delivered)
    // The call in flight.
    unsigned int uiFunction;
    std::vector<uint8_t> send;
    void* pReceive;
    int iReceiveSize;
    void (*pfEnd)(void*);
    void* pEndArg;
};

enum : unsigned int
{
    SIF_RPCM_NOWAIT = 0x01,  // return at once; the reply comes at a later poll
};

// Binds to server uiServer: sets cd->serve when the server's module is loaded, leaves it null
// otherwise (the caller retries). Answers 0.
int sceSifBindRpc(sceSifClientData* pClient, unsigned int uiServer, int iMode);
// Calls function uiFunction with iSendSize bytes of pSend. Mode 0 answers with the reply in
// pReceive and the end function run; SIF_RPCM_NOWAIT answers at once and the reply and the
// end function come at the next poll. Answers 0, or -1 when the client is unbound, a call is
// still in flight, the call is refused (fault injection) or it would wait on held replies:
// nothing is sent then.
int sceSifCallRpc(sceSifClientData* pClient, unsigned int uiFunction, unsigned int uiMode,
                  void* pSend, int iSendSize, void* pReceive, int iReceiveSize,
                  void (*pfEnd)(void*), void* pEndArg);
// A poll point: delivers due replies, then answers 1 while the client's call is in flight,
// 0 when it is complete.
int sceSifCheckStatRpc(sceSifClientData* pClient);

// Registers a module's server: bindable once a module whose file name is szModule ("STREAM.IRX",
// letters in any case) has been loaded. A later registration of the same id replaces it.
void Iop_RegisterServer(unsigned int uiServer, const char* pszModule, Iop_tRpcServer pfServer,
                        void* pContext);
// A poll point: delivers the replies of every no-wait call made before it (unless held).
void Iop_Poll();

// Faults for tests: held replies stay undelivered until released; refused calls answer -1.
void Iop_HoldReplies(bool bHold);
void Iop_RefuseCalls(int iCount);

// ---- Transfer windows -------------------------------------------------------------------
// The module writes into main memory by 32-bit bus address. A window maps a host buffer to
// such an address; addresses outside every open window resolve to nothing.

// Opens a window over uiSize bytes at pHost; answers its bus address (never 0), or 0 when
// uiSize is 0 or the bus space is used up.
uint32_t Iop_OpenWindow(void* pHost, uint32_t uiSize);
void Iop_CloseWindow(uint32_t uiBusAddress);
// The host bytes at [uiBusAddress, uiBusAddress + uiSize) when they lie inside one open window,
// else null.
void* Iop_ResolveWindow(uint32_t uiBusAddress, uint32_t uiSize);
int sceSifInitIopHeap();

// Reboots the I/O processor with a replacement module image; answers non-zero when accepted.
int sceSifRebootIop(const char* pImage);
// Answers non-zero once the rebooted processor is synchronised.
int sceSifSyncIop();

// Resets the module loader's file state; answers 0.
int sceSifLoadFileReset();
// Loads a module from the disc; records its name and answers a module id >= 0. A module with a
// registered server makes that server bindable.
int sceSifLoadModule(const char* pModule, int iArgLength, const char* pArgs);

// Resets the file-I/O client; answers 0.
int sceFsReset();

// What the link was asked to do since the last Iop_Reset, for tests and diagnostics.
struct Iop_tState
{
    int iInitRpcCount;
    int iInitHeapCount;
    int iRebootCount;
    int iSyncCount;
    int iLoadFileResetCount;
    int iFsResetCount;
    std::string sRebootImage;            // the last image rebooted with
    std::vector<std::string> asModules;  // modules loaded, in order
};

const Iop_tState& Iop_GetState();
void Iop_Reset();
