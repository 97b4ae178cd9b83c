/*
 * Runs the engine's life cycle and supplies the services the rest of the toolkit leans on:
 * allocation, error history, file access, pooled memory and video mode choice. The status climbs
 * from idle through inited and opened to started, and each step down must be taken in reverse; a
 * call made in the wrong state returns 0 and changes nothing. Engine plugins register between init
 * and open, get a slice of one fixed instance buffer, and are constructed by open and ended by
 * close. Memory and file calls go through replaceable tables, which RwEngineTerm sets back to the
 * C library.
 */
#include "platform/rw/RwEngine.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/rw/RwList.h"
#include "platform/rw/RwModules.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwSky.h"

namespace
{

constexpr RwInt32 kErrorHistory = 8;
constexpr RwInt32 kMaxCloseHooks = 16;
constexpr RwInt32 kNumVideoModes = 64;
constexpr RwInt32 kMaxEnginePlugins = 16;
// Shared by all engine plugins in steps of 16 bytes, so at most four plugins with data fit,
// although sixteen may register when the others ask for size 0.
constexpr RwInt32 kEngineInstanceBytes = 64;

struct EnginePlugin
{
    // The offset counts from the start of Engine::instance. The size is the one asked for, not the
    // rounded space reserved for it.
    RwUInt32 pluginID;
    RwInt32 offset;
    RwInt32 size;
    RwPluginObjectConstructor initCB;
    RwPluginObjectDestructor termCB;
};

// Cleared by RwEngineTerm; survives open and close.
struct Engine
{
    RwEngineStatus status = rwENGINESTATUSIDLE;
    RwUInt32 initFlags = 0;
    RwUInt32 resArenaSize = 0;
    RwInt32 videoMode = 0;
    RwBool deepZ = 0;
    RwInt32 zDepth = 16;
    RwEngineCloseFn closeHooks[kMaxCloseHooks] = {};
    RwInt32 numCloseHooks = 0;
    EnginePlugin plugins[kMaxEnginePlugins] = {};
    RwInt32 numPlugins = 0;
    RwInt32 instanceUsed = 0;  // bytes of the instance given to plugins
    alignas(16) RwUInt8 instance[kEngineInstanceBytes] = {};
    RwUInt32 renderFrame = 0;
};

Engine _engine;

constexpr RwMemoryFunctions kCLibraryMemory = {std::malloc, std::free, std::realloc, std::calloc};
// The live table. Memory must be freed under the table that allocated it, so blocks from
// caller-supplied functions have to be released before RwEngineTerm restores the C library.
RwMemoryFunctions _memory = kCLibraryMemory;

// Newest first; cleared by RwErrorGet.
struct ErrorState
{
    RwError recent[kErrorHistory] = {};
    RwInt32 count = 0;
    // Written only by _rwErrorSetCode; a plain RwErrorSet leaves the earlier size in place.
    size_t lastSize = 0;
};
ErrorState _errors;

// Chains the lists that were created and not yet destroyed, so that RwFreeListPurgeAllFreeLists
// can reach them.
RwFreeList* _freeLists = nullptr;

// Declared ahead because the default table needs its address, while its body needs _files, which
// is initialised from that table.
RwBool _rwfexist(const RwChar* name);
void* _rwfopen(const RwChar* name, const RwChar* mode)
{
    return std::fopen(name, mode);
}
int _rwfclose(void* h)
{
    return std::fclose(static_cast<FILE*>(h));
}
size_t _rwfread(void* b, size_t s, size_t c, void* h)
{
    return std::fread(b, s, c, static_cast<FILE*>(h));
}
size_t _rwfwrite(const void* b, size_t s, size_t c, void* h)
{
    return std::fwrite(b, s, c, static_cast<FILE*>(h));
}
RwChar* _rwfgets(RwChar* b, int n, void* h)
{
    return std::fgets(b, n, static_cast<FILE*>(h));
}
int _rwfputs(const RwChar* b, void* h)
{
    return std::fputs(b, static_cast<FILE*>(h));
}
int _rwfeof(void* h)
{
    return std::feof(static_cast<FILE*>(h));
}
int _rwfseek(void* h, long o, int w)
{
    return std::fseek(static_cast<FILE*>(h), o, w);
}
int _rwfflush(void* h)
{
    return std::fflush(static_cast<FILE*>(h));
}
int _rwftell(void* h)
{
    return static_cast<int>(std::ftell(static_cast<FILE*>(h)));
}

constexpr RwFileFunctions kCLibraryFiles = {_rwfexist, _rwfopen,  _rwfclose, _rwfread,
                                            _rwfwrite, _rwfgets,  _rwfputs,  _rwfeof,
                                            _rwfseek,  _rwfflush, _rwftell};
RwFileFunctions _files = kCLibraryFiles;

// Opens through the table (which may have been replaced) and closes again.
RwBool _rwfexist(const RwChar* name)
{
    // A file counts as existing only if it can be opened for reading.
    void* h = _files.rwfopen(name, "rb");
    if (h == nullptr)
        return 0;
    _files.rwfclose(h);
    return 1;
}

// Mode 0 is the default (640 x 448, 32 bits); mode 60 the game's. The rest vary depth and
// interlace flags over NTSC and PAL heights; only mode 60 is relied on.
std::array<RwVideoMode, kNumVideoModes> _MakeVideoModes()
{
    std::array<RwVideoMode, kNumVideoModes> modes{};
    for (RwInt32 i = 0; i < kNumVideoModes; ++i)
    {
        // Each bit of the index switches one property. Index 35 is 32 + 2 + 1: 512 lines at 50 Hz,
        // interlaced, 16 bits deep.
        RwVideoMode& m = modes[static_cast<size_t>(i)];
        m.width = 640;
        m.height = (i & 32) ? 512 : 448;
        m.depth = (i & 1) ? 16 : 32;
        m.flags = rwVIDEOMODEEXCLUSIVE | ((i & 2) ? rwVIDEOMODEINTERLACE : 0u) |
                  ((i & 4) ? rwVIDEOMODEFFINTERLACE : 0u) | ((i & 8) ? rwVIDEOMODEFSAA0 : 0u) |
                  ((i & 16) ? rwVIDEOMODEFSAA1 : 0u);
        m.refRate = (i & 32) ? 50 : 60;
        m.format = 0;
    }
    // The bit pattern of 60 would give 512 lines at 50 Hz and 32 bits, so this entry is
    // overwritten after the loop.
    modes[rwVIDEOMODE_GAME] = {
        640, 448, 16, rwVIDEOMODEEXCLUSIVE | rwVIDEOMODEINTERLACE | rwVIDEOMODEFSAA1, 60, 0};
    return modes;
}
const std::array<RwVideoMode, kNumVideoModes> _videoModes = _MakeVideoModes();

}  // namespace

// ---- allocator --------------------------------------------------------------------------

void* RwMalloc(size_t size)
{
    return _memory.rwmalloc(size);
}

void RwFree(void* mem)
{
    // Replacement free functions are never handed a null pointer.
    if (mem != nullptr)
        _memory.rwfree(mem);
}

void* RwRealloc(void* mem, size_t newSize)
{
    return _memory.rwrealloc(mem, newSize);
}

void* RwCalloc(size_t count, size_t size)
{
    return _memory.rwcalloc(count, size);
}

RwMemoryFunctions* RwOsGetMemoryInterface()
{
    return &_memory;
}

// ---- errors -----------------------------------------------------------------------------

RwError* RwErrorSet(const RwError* error)
{
    // Moves from the oldest slot down so that no entry is overwritten before it is copied. With
    // eight recorded, the oldest drops out.
    for (RwInt32 i = kErrorHistory - 1; i > 0; --i)
        _errors.recent[i] = _errors.recent[i - 1];
    _errors.recent[0] = *error;
    if (_errors.count < kErrorHistory)
        ++_errors.count;
    return const_cast<RwError*>(error);
}

RwError* RwErrorGet(RwError* error)
{
    *error = _errors.count > 0 ? _errors.recent[0] : RwError{0, 0};
    // Reading the newest error discards the whole history and the last size. Use _rwErrorGetRecent
    // or _rwErrorGetLastSize first if those are wanted.
    _errors = ErrorState{};
    return error;
}

void _rwErrorSetCode(RwInt32 pluginID, RwInt32 code, size_t size)
{
    const RwError e = {pluginID, code};
    RwErrorSet(&e);
    // Stored after RwErrorSet so that the size belongs to the newest entry.
    _errors.lastSize = size;
}

RwError _rwErrorGetRecent(RwInt32 index)
{
    // Index 0 is the newest error; an index past the recorded count gives a zero error rather than
    // a stale slot.
    if (index < 0 || index >= _errors.count)
        return {0, 0};
    return _errors.recent[index];
}

size_t _rwErrorGetLastSize()
{
    return _errors.lastSize;
}

// ---- file functions ---------------------------------------------------------------------

RwFileFunctions* RwOsGetFileInterface()
{
    return &_files;
}

RwFileFunctions* RwOsSetFileInterface(const RwFileFunctions* functions)
{
    // The table is copied, so the caller's struct need not outlive the call. RwEngineInit puts the
    // C library functions back, so a replacement has to be installed after it.
    _files = *functions;
    return &_files;
}

// ---- free lists -------------------------------------------------------------------------

struct RwFreeListBlock
{
    RwFreeListBlock* next;
    // A null head means the block is full.
    void* freeHead;  // chain of free entries through their first word
    RwUInt32 inUse;
    RwUInt32 pad[3];
    // entries follow, each entrySize bytes, 16-byte aligned
};
// Entries start right behind the header, so its size must keep the alignment of the allocation.
// With 8-byte pointers it is 8 + 8 + 4 + 12 = 32.
static_assert(sizeof(RwFreeListBlock) % 16 == 0);

static RwUInt8* _BlockEntries(RwFreeListBlock* b)
{
    return reinterpret_cast<RwUInt8*>(b + 1);
}

RwFreeList* RwFreeListCreate(RwInt32 entrySize, RwInt32 entriesPerBlock, RwInt32 /*alignment*/)
{
    if (entrySize <= 0 || entriesPerBlock <= 0)
        return nullptr;
    auto* list = static_cast<RwFreeList*>(RwMalloc(sizeof(RwFreeList)));
    if (list == nullptr)
    {
        _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, sizeof(RwFreeList));
        return nullptr;
    }
    // Rounds up to a multiple of 16, so 20 becomes 32. This keeps each entry aligned like the
    // first and leaves room for the free-chain pointer. The alignment argument has no effect.
    list->entrySize = (static_cast<RwUInt32>(entrySize) + 15u) & ~15u;
    list->entriesPerBlock = static_cast<RwUInt32>(entriesPerBlock);
    list->firstBlock = nullptr;
    list->entriesInUse = 0;
    list->next = _freeLists;
    _freeLists = list;
    return list;
}

RwBool RwFreeListDestroy(RwFreeList* list)
{
    // Refused while entries are handed out. With none in use, the purge below frees every block,
    // and the list is unlinked before its own memory goes.
    if (list == nullptr || list->entriesInUse != 0)
        return 0;
    RwFreeListPurge(list);
    _rwListUnlink(&_freeLists, list, &RwFreeList::next);
    RwFree(list);
    return 1;
}

void* RwFreeListAlloc(RwFreeList* list)
{
    // Takes the first block that has a free entry; a new block is allocated only when all are
    // full.
    RwFreeListBlock* b = list->firstBlock;
    while (b != nullptr && b->freeHead == nullptr)
        b = b->next;
    if (b == nullptr)
    {
        const size_t bytes =
            sizeof(RwFreeListBlock) + size_t{list->entrySize} * list->entriesPerBlock;
        b = static_cast<RwFreeListBlock*>(RwMalloc(bytes));
        if (b == nullptr)
        {
            _rwErrorSetCode(rwID_COREPLUGIN, E_RW_NOMEM, bytes);
            return nullptr;
        }
        b->inUse = 0;
        b->freeHead = nullptr;
        // Chain the entries so the first one is handed out first.
        for (RwUInt32 i = list->entriesPerBlock; i-- > 0;)
        {
            void* e = _BlockEntries(b) + size_t{i} * list->entrySize;
            // The link lives in the entry itself, so a free entry costs no extra memory. For three
            // entries of 32 bytes the loop writes offsets 64, 32 and 0, leaving offset 0 at the
            // head.
            std::memcpy(e, &b->freeHead, sizeof(void*));
            b->freeHead = e;
        }
        // The new block goes in front, so the next allocation finds its free entries at once.
        b->next = list->firstBlock;
        list->firstBlock = b;
    }
    void* e = b->freeHead;
    // Pops the entry by reading its link. The entry is not cleared, so the caller must initialise
    // it.
    std::memcpy(&b->freeHead, e, sizeof(void*));
    ++b->inUse;
    ++list->entriesInUse;
    return e;
}

RwFreeList* RwFreeListFree(RwFreeList* list, void* entry)
{
    auto* p = static_cast<RwUInt8*>(entry);
    const size_t span = size_t{list->entrySize} * list->entriesPerBlock;
    for (RwFreeListBlock* b = list->firstBlock; b != nullptr; b = b->next)
    {
        RwUInt8* first = _BlockEntries(b);
        // The owning block is found by address range. A pointer from no block of this list returns
        // null and changes nothing.
        if (p >= first && p < first + span)
        {
            // The link overwrites the entry's first word, so the caller's contents are lost from
            // here on.
            std::memcpy(entry, &b->freeHead, sizeof(void*));
            b->freeHead = entry;
            --b->inUse;
            --list->entriesInUse;
            return list;
        }
    }
    return nullptr;
}

RwInt32 RwFreeListPurge(RwFreeList* list)
{
    RwInt32 freed = 0;
    // p points at the link that leads to the current block, so the first block and later ones are
    // unlinked alike. After a removal p stays put, because *p is already the next block. With use
    // counts 0, 2 and 0 it frees two blocks and keeps the middle one.
    for (RwFreeListBlock** p = &list->firstBlock; *p != nullptr;)
    {
        RwFreeListBlock* b = *p;
        if (b->inUse == 0)
        {
            *p = b->next;
            RwFree(b);
            ++freed;
        }
        else
        {
            p = &b->next;
        }
    }
    return freed;
}

RwInt32 RwFreeListPurgeAllFreeLists()
{
    RwInt32 freed = 0;
    for (RwFreeList* l = _freeLists; l != nullptr; l = l->next)
        freed += RwFreeListPurge(l);
    return freed;
}

// ---- video modes ------------------------------------------------------------------------

RwInt32 RwEngineGetNumVideoModes()
{
    return kNumVideoModes;
}

RwVideoMode* RwEngineGetVideoModeInfo(RwVideoMode* mode, RwInt32 index)
{
    if (mode == nullptr || index < 0 || index >= kNumVideoModes)
        return nullptr;
    *mode = _videoModes[static_cast<size_t>(index)];
    return mode;
}

RwInt32 RwEngineGetCurrentVideoMode()
{
    return _engine.videoMode;
}

RwBool RwEngineSetVideoMode(RwInt32 index)
{
    // The mode can be chosen only between open and start, not while the engine runs.
    if (_engine.status != rwENGINESTATUSOPENED || index < 0 || index >= kNumVideoModes)
        return 0;
    _engine.videoMode = index;
    return 1;
}

RwInt32 RwEngineGetNumSubSystems()
{
    return 1;
}

RwSubSystemInfo* RwEngineGetSubSystemInfo(RwSubSystemInfo* info, RwInt32 index)
{
    if (info == nullptr || index != 0)
        return nullptr;
    std::snprintf(info->name, sizeof(info->name), "%s", "PlayStation 2 (host stand-in)");
    return info;
}

RwInt32 RwEngineGetCurrentSubSystem()
{
    return 0;
}

RwBool RwEngineSetSubSystem(RwInt32 index)
{
    return index == 0 && _engine.status == rwENGINESTATUSOPENED;
}

RwBool RpSkySelectDeepZBuffer(RwBool deep)
{
    // RwEngineStart turns this choice into a depth, so it is fixed while started. RwEngineInit
    // clears it, so it must be set after init to have an effect.
    if (_engine.status == rwENGINESTATUSSTARTED)
        return 0;
    _engine.deepZ = deep != 0;
    return 1;
}

RwBool RpSkyGetDeepZBuffer()
{
    return _engine.deepZ;
}

RwInt32 RpSkyGetZBufferDepth()
{
    return _engine.zDepth;
}

// ---- lifecycle --------------------------------------------------------------------------

RwBool RwEngineInit(const RwMemoryFunctions* memoryFuncs, RwUInt32 initFlags, RwUInt32 resArenaSize)
{
    if (_engine.status != rwENGINESTATUSIDLE)
        return 0;
    if (memoryFuncs != nullptr)
    {
        // An incomplete table is refused before any state has changed. A null table pointer leaves
        // the current functions in use.
        if (memoryFuncs->rwmalloc == nullptr || memoryFuncs->rwfree == nullptr ||
            memoryFuncs->rwrealloc == nullptr || memoryFuncs->rwcalloc == nullptr)
            return 0;
        _memory = *memoryFuncs;
    }
    _files = kCLibraryFiles;
    _engine.initFlags = initFlags;
    _engine.resArenaSize = resArenaSize;
    _engine.videoMode = 0;
    _engine.deepZ = 0;
    _engine.zDepth = 16;
    _engine.renderFrame = 0;
    _rwTextureModuleReset();
    _rwCameraModuleReset();
    _rwCharsetModuleReset();
    _rwToolkitsModuleReset();
    _rwImmediateModuleReset();
    _rwAnimModuleReset();
    _rwSkyDriverReset();
    // The console device's texture extension (mipmap K/L, kept in the raster) comes first.
    if (_rwPluginRegistryGetPluginOffset(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE),
                                         rwID_SKYTEXTUREPLUGIN) < 0 &&
        _rwPluginRegistryAddPlugin(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), 0,
                                   rwID_SKYTEXTUREPLUGIN, nullptr, nullptr, nullptr) < 0)
        return 0;
    // Set last, so a failed registration above leaves the engine idle and init can be tried again.
    _engine.status = rwENGINESTATUSINITED;
    return 1;
}

static void _ClosePlugins(RwInt32 count)
{
    // Ends the first count plugins in reverse order of registration, so a later plugin may rely on
    // an earlier one until its own end.
    while (count > 0)
    {
        const EnginePlugin& p = _engine.plugins[--count];
        if (p.termCB != nullptr)
            p.termCB(_engine.instance, p.offset, p.size);
    }
}

RwBool RwEngineOpen(RwEngineOpenParams* /*params*/)
{
    if (_engine.status != rwENGINESTATUSINITED)
        return 0;
    for (RwInt32 i = 0; i < _engine.numPlugins; ++i)
    {
        const EnginePlugin& p = _engine.plugins[i];
        if (p.initCB != nullptr && p.initCB(_engine.instance, p.offset, p.size) == nullptr)
        {
            // If plugin 2 fails, plugins 1 and 0 are ended, but plugin 2 is not. The status stays
            // inited, so open can be tried again.
            _ClosePlugins(i);
            return 0;
        }
    }
    _engine.status = rwENGINESTATUSOPENED;
    return 1;
}

RwBool RwEngineStart()
{
    if (_engine.status != rwENGINESTATUSOPENED)
        return 0;
    // The depth is settled before the driver starts. After a stop it keeps this value until the
    // next start, even if the deep setting changes.
    _engine.zDepth = _engine.deepZ ? 32 : 16;
    _engine.status = rwENGINESTATUSSTARTED;
    _rwSkyDriverStart();
    return 1;
}

RwBool RwEngineStop()
{
    if (_engine.status != rwENGINESTATUSSTARTED)
        return 0;
    // The driver stops while the status still says started, mirroring RwEngineStart.
    _rwSkyDriverStop();
    _engine.status = rwENGINESTATUSOPENED;
    return 1;
}

static void _RunCloseHooks()
{
    while (_engine.numCloseHooks > 0)
    {
        // Newest first. The count drops before the call, so each registration runs once, and a
        // hook that registers another during the run has it called too.
        RwEngineCloseFn fn = _engine.closeHooks[--_engine.numCloseHooks];
        fn();
    }
}

RwBool RwEngineClose()
{
    if (_engine.status != rwENGINESTATUSOPENED)
        return 0;
    // Plugins end before the hooks run. They stay registered for a later open, while the hooks are
    // used up and must be added again.
    _ClosePlugins(_engine.numPlugins);
    _RunCloseHooks();
    _engine.status = rwENGINESTATUSINITED;
    return 1;
}

RwBool RwEngineTerm()
{
    if (_engine.status != rwENGINESTATUSINITED)
        return 0;
    // Catches hooks added since the last close, or with no open at all. They must run before the
    // memory table is restored, so that what they free goes back to the allocator it came from.
    _RunCloseHooks();
    _rwPluginRegistryResetAll();
    _memory = kCLibraryMemory;
    _files = kCLibraryFiles;
    // Drops the plugin registrations and the instance contents and returns the status to idle, so
    // it comes after everything that reads them.
    _engine = Engine{};
    return 1;
}

RwEngineStatus RwEngineGetStatus()
{
    return _engine.status;
}

RwUInt32 RwEngineGetResArenaSize()
{
    return _engine.resArenaSize;
}

RwUInt32 RwEngineGetInitFlags()
{
    return _engine.initFlags;
}

RwBool _rwEngineAtClose(RwEngineCloseFn fn)
{
    if (fn == nullptr || _engine.numCloseHooks >= kMaxCloseHooks)
        return 0;
    _engine.closeHooks[_engine.numCloseHooks++] = fn;
    return 1;
}

RwInt32 RwEngineRegisterPlugin(RwInt32 size, RwUInt32 pluginID, RwPluginObjectConstructor initCB,
                               RwPluginObjectDestructor termCB)
{
    // A size of 20 reserves 32 bytes, leaving 32 of the 64. Rounding keeps each plugin's data on a
    // 16-byte boundary.
    const RwInt32 aligned = (size + 15) & ~15;
    if (_engine.status != rwENGINESTATUSINITED || size < 0 ||
        _engine.numPlugins >= kMaxEnginePlugins || RwEngineGetPluginOffset(pluginID) >= 0 ||
        aligned > kEngineInstanceBytes - _engine.instanceUsed)
        return -1;
    EnginePlugin& p = _engine.plugins[_engine.numPlugins++];
    p = {pluginID, _engine.instanceUsed, size, initCB, termCB};
    _engine.instanceUsed += aligned;
    // The first plugin gets offset 0, so only a negative result means failure.
    return p.offset;
}

RwInt32 RwEngineGetPluginOffset(RwUInt32 pluginID)
{
    for (RwInt32 i = 0; i < _engine.numPlugins; ++i)
        if (_engine.plugins[i].pluginID == pluginID)
            return _engine.plugins[i].offset;
    return -1;
}

RwUInt32 RwEngineGetRenderFrame()
{
    return _engine.renderFrame;
}

void _rwEngineNextRenderFrame()
{
    // RwCameraBeginUpdate calls this on each successful begin, so the number counts camera
    // updates, not displayed pictures. RwEngineInit sets it back to 0.
    ++_engine.renderFrame;
}
