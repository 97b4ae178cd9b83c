#pragma once
// The rendering kit's engine: lifecycle (init -> open -> start and back), the allocator, the
// error state, the file-function table, free lists, video modes and sub-systems.
// One global engine; every call comes from the one game thread.

#include <cstddef>

#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTypes.h"

// ---- allocator --------------------------------------------------------------------------
// The kit allocates through this table; RwEngineInit may replace the C library's functions
// (tests use that to make allocations fail).
struct RwMemoryFunctions
{
    void* (*rwmalloc)(size_t size);
    void (*rwfree)(void* mem);
    void* (*rwrealloc)(void* mem, size_t newSize);
    void* (*rwcalloc)(size_t count, size_t size);
};

void* RwMalloc(size_t size);
void RwFree(void* mem);
void* RwRealloc(void* mem, size_t newSize);
void* RwCalloc(size_t count, size_t size);
RwMemoryFunctions* RwOsGetMemoryInterface();

// ---- error state ------------------------------------------------------------------------
struct RwError
{
    RwInt32 pluginID;
    RwInt32 errorCode;
};

// Error codes the kit and the stream layer record.
constexpr RwInt32 E_RW_NOERROR = 0;
constexpr RwInt32 E_RW_ENDOFSTREAM = 5;
constexpr RwInt32 E_RW_BADOPEN = 13;        // bad access mode for a file-name stream
constexpr RwInt32 E_RW_BADSTREAMTYPE = 14;  // bad stream type
constexpr RwInt32 E_RW_NOFILE = static_cast<RwInt32>(0x80000002);
constexpr RwInt32 E_RW_BADVERSION = static_cast<RwInt32>(0x80000004);
constexpr RwInt32 E_RW_NOMEM = static_cast<RwInt32>(0x80000013);
constexpr RwInt32 E_RW_READ = static_cast<RwInt32>(0x8000001A);
constexpr RwInt32 E_RW_WRITE = static_cast<RwInt32>(0x8000001C);
constexpr RwInt32 E_RW_INVALIDPARAM = static_cast<RwInt32>(0x80000020);
constexpr RwInt32 E_RW_BADENGINESTATE = static_cast<RwInt32>(0x80000021);

// Plugin id of the core module (streams, engine).
constexpr RwInt32 rwID_COREPLUGIN = 1;
// The console device's texture extension, registered on textures by RwEngineInit.
constexpr RwUInt32 rwID_SKYTEXTUREPLUGIN = 0x110;

// Records an error; the latest one wins. Also kept in a short history (newest first) so a
// caller can see a sequence of errors from one call.
RwError* RwErrorSet(const RwError* error);
// Copies the latest error into *error and clears the state to {0, 0}; answers error.
RwError* RwErrorGet(RwError* error);
// Records {pluginID, code}; the size asked for goes with out-of-memory errors.
void _rwErrorSetCode(RwInt32 pluginID, RwInt32 code, size_t size = 0);
// The index-th most recent error since the last RwErrorGet (0 = newest); {0, 0} past the end.
RwError _rwErrorGetRecent(RwInt32 index);
size_t _rwErrorGetLastSize();

// ---- file-function table ----------------------------------------------------------------
// Eleven functions through which file streams reach storage. The engine fills them with the
// C library at init; the program's disc file system may overwrite the whole table after init
// and restore the saved one before the engine closes.
struct RwFileFunctions
{
    RwBool (*rwfexist)(const RwChar* name);
    void* (*rwfopen)(const RwChar* name, const RwChar* mode);
    int (*rwfclose)(void* handle);
    size_t (*rwfread)(void* buffer, size_t size, size_t count, void* handle);
    size_t (*rwfwrite)(const void* buffer, size_t size, size_t count, void* handle);
    RwChar* (*rwfgets)(RwChar* buffer, int maxLength, void* handle);
    int (*rwfputs)(const RwChar* buffer, void* handle);
    int (*rwfeof)(void* handle);
    int (*rwfseek)(void* handle, long offset, int origin);
    int (*rwfflush)(void* handle);
    int (*rwftell)(void* handle);  // position, or -1
};

RwFileFunctions* RwOsGetFileInterface();
// Replaces the whole table; answers the table.
RwFileFunctions* RwOsSetFileInterface(const RwFileFunctions* functions);

// ---- free lists -------------------------------------------------------------------------
// Fixed-size entries handed out from blocks of entriesPerBlock; a purge frees blocks with no
// entry in use. Lists are linked into one global chain for RwFreeListPurgeAllFreeLists.
struct RwFreeListBlock;
struct RwFreeList
{
    RwUInt32 entrySize;  // bytes per entry, rounded up to 16
    RwUInt32 entriesPerBlock;
    RwFreeListBlock* firstBlock;
    RwInt32 entriesInUse;
    RwFreeList* next;  // global chain
};

RwFreeList* RwFreeListCreate(RwInt32 entrySize, RwInt32 entriesPerBlock, RwInt32 alignment);
// Fails (0) while entries are still in use.
RwBool RwFreeListDestroy(RwFreeList* list);
void* RwFreeListAlloc(RwFreeList* list);
RwFreeList* RwFreeListFree(RwFreeList* list, void* entry);
// Frees the blocks with no entry in use; answers how many blocks were freed.
RwInt32 RwFreeListPurge(RwFreeList* list);
RwInt32 RwFreeListPurgeAllFreeLists();

// ---- video modes and sub-systems --------------------------------------------------------
enum RwVideoModeFlag : RwUInt32
{
    rwVIDEOMODEEXCLUSIVE = 0x01,
    rwVIDEOMODEINTERLACE = 0x02,
    rwVIDEOMODEFFINTERLACE = 0x04,
    rwVIDEOMODEFSAA0 = 0x08,
    rwVIDEOMODEFSAA1 = 0x10,
};

struct RwVideoMode
{
    RwInt32 width;
    RwInt32 height;
    RwInt32 depth;    // bits per pixel
    RwUInt32 flags;   // RwVideoModeFlag bits
    RwInt32 refRate;  // Hz
    RwInt32 format;
};

// The mode start-up selects: 640 x 448, 16 bits, exclusive, interlaced, FSAA1.
constexpr RwInt32 rwVIDEOMODE_GAME = 60;

struct RwSubSystemInfo
{
    RwChar name[80];
};

RwInt32 RwEngineGetNumVideoModes();
RwVideoMode* RwEngineGetVideoModeInfo(RwVideoMode* mode, RwInt32 index);
RwInt32 RwEngineGetCurrentVideoMode();
// Only between open and start.
RwBool RwEngineSetVideoMode(RwInt32 index);
RwInt32 RwEngineGetNumSubSystems();
RwSubSystemInfo* RwEngineGetSubSystemInfo(RwSubSystemInfo* info, RwInt32 index);
RwInt32 RwEngineGetCurrentSubSystem();
RwBool RwEngineSetSubSystem(RwInt32 index);

// Deep Z buffer (32-bit Z instead of the default 16): selected before the engine starts.
RwBool RpSkySelectDeepZBuffer(RwBool deep);
RwBool RpSkyGetDeepZBuffer();
// Bits of the Z buffer the started engine uses (16 or 32).
RwInt32 RpSkyGetZBufferDepth();

// ---- engine lifecycle -------------------------------------------------------------------
enum RwEngineInitFlag : RwUInt32
{
    rwENGINEINITFREELISTS = 0,
    rwENGINEINITNOFREELISTS = 1,
};

struct RwEngineOpenParams
{
    void* displayID;
};

enum RwEngineStatus : RwInt32
{
    rwENGINESTATUSIDLE = 0,
    rwENGINESTATUSINITED = 1,
    rwENGINESTATUSOPENED = 2,
    rwENGINESTATUSSTARTED = 3,
};

// Each step answers 0 when called out of order. memoryFuncs may be null (C library).
RwBool RwEngineInit(const RwMemoryFunctions* memoryFuncs, RwUInt32 initFlags,
                    RwUInt32 resArenaSize);
RwBool RwEngineOpen(RwEngineOpenParams* params);
RwBool RwEngineStart();
RwBool RwEngineStop();
RwBool RwEngineClose();
// Frees every plugin registration, so the engine can be initialised again (tests do).
RwBool RwEngineTerm();
RwEngineStatus RwEngineGetStatus();
RwUInt32 RwEngineGetResArenaSize();
RwUInt32 RwEngineGetInitFlags();

// Runs fn once at the next RwEngineClose (or RwEngineTerm when the engine never opened);
// modules that create their state lazily (the stream free list) free it through this.
// Hooks run newest first.
using RwEngineCloseFn = void (*)();
RwBool _rwEngineAtClose(RwEngineCloseFn fn);

// Engine plugins: a plugin that keeps global state registers an open and a close callback
// (called with the engine instance, the plugin's offset and size). Opens run at RwEngineOpen in
// registration order, closes at RwEngineClose in reverse; a failed open fails RwEngineOpen after
// closing the ones already opened. Registration is allowed only between init and open; answers
// the plugin's offset into the engine instance, or -1 (id taken, table full, engine not inited).
// size is at most 64 bytes (the instance is one small block).
RwInt32 RwEngineRegisterPlugin(RwInt32 size, RwUInt32 pluginID, RwPluginObjectConstructor initCB,
                               RwPluginObjectDestructor termCB);
RwInt32 RwEngineGetPluginOffset(RwUInt32 pluginID);

// The render frame: counts camera updates (RwCameraBeginUpdate), so per-frame caches of the
// renderers know when a new picture began. Zero at engine init.
RwUInt32 RwEngineGetRenderFrame();
void _rwEngineNextRenderFrame();
