#pragma once
// The loader table: a batch of archive members read one after another by asynchronous reads,
// each turned into a kit object by a per-type callback once its bytes are in memory. The table
// lives inside the resource manager (ClResource::mLoaderTable); its functions are the manager's
// loader_* members (Resource.h).

#include <cstdint>

struct RpClump;
struct RwTexture;

constexpr int LOADER_MAX_ITEMS = 80;
constexpr int LOADER_ARCHIVE_PATH_SIZE = 128;
constexpr int LOADER_FILE_NAME_SIZE = 64;
// Answer of loader_AddResourceItemToTable when the table is full or not open.
constexpr int LOADER_TABLE_REFUSED = -3;

// (bytes read, their count, destination, slot index): 0 when the object was made and stored,
// -1 when the bytes held no readable object (the destination then holds null).
using ClLoaderCallback = int (*)(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                                 int ResBufIndex);

// One queued read; allocated from the end of the active heap ("Loader Item") and kept until the
// table is ended.
struct ClLoaderItem
{
    char DirFilePathName[LOADER_ARCHIVE_PATH_SIZE];  // "" when the caller gave no archive
    char filename[LOADER_FILE_NAME_SIZE];
    char* LoadBuffer;  // the caller's buffer, or null: a temporary one is taken for the read
    int32_t bufferSize;
    void* pUserData;        // always null
    void* pResourceBuffer;  // where the callback stores: an array of slots, or one record
    int32_t ResourceBufIndex;
    ClLoaderCallback callbackFun;  // null: a plain read into the caller's buffer
};

// The read in progress; the archive reader's completion fills it.
struct _tSemaphoreData
{
    void* BufferLoaded;
    void* ResBuf;
    int32_t ResBufIndex;
    ClLoaderCallback pUserCallback;
    int32_t bReadDoneFlag;  // the read has ended, successfully or not
    int32_t iBytesRead;     // 0 when the read failed
    int32_t iCallbackResult;
};

enum ClLoaderTableState : int32_t
{
    LOADER_TABLE_ENDED = -1,
    LOADER_TABLE_OPEN = 0,        // items may be added
    LOADER_TABLE_PROCESSING = 1,  // reads under way
    LOADER_TABLE_DONE = 2,        // every item handled
};

// Reset by loader_BeginTableUpdate; one table and one read at a time.
struct ClLoaderTable
{
    ClLoaderItem* ItemArray[LOADER_MAX_ITEMS];
    int32_t numOfItem;
    int32_t tableState;  // ClLoaderTableState
    int32_t iHeapIndex;  // the mark pushed at begin
    // The processor's place: the current item, its stage, the temporary buffer's mark (-1 when
    // none) and the archive the item reads.
    int32_t iCurrentItem;
    int32_t iItemStage;
    int32_t iTempHeapIndex;
    int32_t hDirFile;
    _tSemaphoreData readData;
    // Items of this table whose object was stored, and those that ended without one.
    int32_t iLoaded;
    int32_t iMissing;
};

// Per-type callbacks (the destination named in each is pResourceBuffer, indexed by ResBufIndex
// where it is an array). Each reads the bytes through a read-only memory stream.
int loadRWModelCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int ResBufIndex);
int loadHeadModelCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                          int ResBufIndex);
int loadRWStadiumClumpCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                               int ResBufIndex);
int loadDOClumpCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int ResBufIndex);
int loadRWAnimCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int ResBufIndex);
int loadDOHanimCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int ResBufIndex);
int loadRWFaceAnimCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                           int ResBufIndex);
int loadRWTextureDicCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                             int ResBufIndex);
int loadRWStadiumWorldCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                               int ResBufIndex);
int loadRWTextureCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                          int ResBufIndex);
int loadRWNatTextureCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                             int ResBufIndex);

// What kind of slot a callback fills, for diagnostics ("model", "dictionary", ...).
const char* Loader_SlotKind(ClLoaderCallback callback);

// Direct loaders outside the table. The clump reader of the model callback without the
// accessories; null when there is no clump chunk or it does not read.
RpClump* loadModelFromMemory(char* pMem, int size);
// A native texture at the start of the bytes with its extension chunks; null on failure.
RwTexture* loadNatFromMemory(char* pMem, int size);
// Reads the whole member synchronously under a heap mark and builds the texture from it.
RwTexture* loadNatFromDirfile(const char* pName, int hDirFile);
