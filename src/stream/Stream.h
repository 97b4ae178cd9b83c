#pragma once
// RwStream: the kit's stream object over memory, an open file handle, a file name or custom
// callbacks; the 12-byte chunk header with its packed library stamp; the search for a chunk;
// integer and real conversions. Every failure is recorded in the kit's error state
// ({plugin id 1, code}) and answered as null, false or a short count.
//
// Bounds: a stream counts the bytes it has consumed and keeps a stack of limits (the ends of
// the chunks a reader has entered). A read or skip never passes the innermost limit, and a
// chunk whose payload does not fit inside both the limit and the stream's known end is
// refused. Readers enter a chunk's payload with _rwStreamPushLimit and leave it with
// _rwStreamPopLimit.

#include <cstdint>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTypes.h"

enum RwStreamType : RwInt32
{
    rwNASTREAM = 0,
    rwSTREAMFILE = 1,      // an already open file handle (the caller closes it)
    rwSTREAMFILENAME = 2,  // the stream opens and closes the file itself
    rwSTREAMMEMORY = 3,
    rwSTREAMCUSTOM = 4,
};

enum RwStreamAccessType : RwInt32
{
    rwNASTREAMACCESS = 0,
    rwSTREAMREAD = 1,
    rwSTREAMWRITE = 2,
    rwSTREAMAPPEND = 3,
};

// A memory block: what a read or append stream reads, and what closing a write or append
// stream hands back.
struct RwMemory
{
    RwUInt8* start;
    RwUInt32 length;
};

struct RwStreamMemory
{
    RwUInt32 position;
    RwUInt32 nSize;  // size of the block in bytes
    RwUInt8* memBlock;
};

struct RwStreamFile
{
    void* fpFile;  // the handle the file table's open answered
};

using rwCustomStreamFnClose = void (*)(void* data);
using rwCustomStreamFnRead = RwUInt32 (*)(void* data, void* buffer, RwUInt32 length);
using rwCustomStreamFnWrite = RwBool (*)(void* data, const void* buffer, RwUInt32 length);
using rwCustomStreamFnSkip = RwBool (*)(void* data, RwUInt32 offset);

struct RwStreamCustom
{
    rwCustomStreamFnClose sfnclose;
    rwCustomStreamFnRead sfnread;
    rwCustomStreamFnWrite sfnwrite;
    rwCustomStreamFnSkip sfnskip;
    void* data;
};

union RwStreamUnion
{
    RwStreamMemory memory;
    RwStreamFile file;
    RwStreamCustom custom;
};

constexpr RwInt32 rwSTREAMMAXLIMITS = 64;  // chunk nesting a reader may enter

struct RwStream
{
    RwStreamType type;
    RwStreamAccessType accessType;
    RwInt32 position;  // not maintained (kept for layout's sake)
    RwStreamUnion Type;
    RwBool rwOwned;  // from the stream free list; returns there on close
    // Bounds (see the header comment).
    uint64_t consumed;  // bytes read or skipped since opening
    uint64_t produced;  // bytes written since opening
    int64_t knownEnd;   // total readable bytes from the opening point, -1 unknown
    RwInt32 numLimits;
    uint64_t limits[rwSTREAMMAXLIMITS];  // absolute ends, innermost last
};

// ---- library stamps ---------------------------------------------------------------------
constexpr RwUInt32 rwLIBRARYBASEVERSION = 0x31000;     // oldest accepted
constexpr RwUInt32 rwLIBRARYCURRENTVERSION = 0x34004;  // newest accepted, and what we write
constexpr RwUInt32 rwLIBRARYVERSIONLIMIT = 0x34005;    // first refused
constexpr RwUInt32 rwLIBRARYCURRENTBUILD = 0xFFFF;

constexpr RwUInt32 rwCHUNKHEADERSIZE = 12;

// Chunk types of the asset files.
enum RwChunkType : RwUInt32
{
    rwID_STRUCT = 0x01,
    rwID_STRING = 0x02,
    rwID_EXTENSION = 0x03,
    rwID_CAMERA = 0x05,
    rwID_TEXTURE = 0x06,
    rwID_MATERIAL = 0x07,
    rwID_MATLIST = 0x08,
    rwID_ATOMICSECT = 0x09,
    rwID_PLANESECT = 0x0A,
    rwID_WORLD = 0x0B,
    rwID_FRAMELIST = 0x0E,
    rwID_GEOMETRY = 0x0F,
    rwID_CLUMP = 0x10,
    rwID_LIGHT = 0x12,
    rwID_UNICODESTRING = 0x13,
    rwID_ATOMIC = 0x14,
    rwID_TEXTURENATIVE = 0x15,
    rwID_TEXDICTIONARY = 0x16,
    rwID_GEOMETRYLIST = 0x1A,
    rwID_ANIMANIMATION = 0x1B,
    rwID_DMORPHANIMATION = 0x1E,
};

// Unpacks a stamp (old-style stamps have zero upper 16 bits).
void _rwStreamUnpackLibraryStamp(RwUInt32 stamp, RwUInt32* version, RwUInt32* build);
RwUInt32 _rwStreamPackLibraryStamp(RwUInt32 version, RwUInt32 build);
inline bool _rwStreamVersionAccepted(RwUInt32 version)
{
    return version >= rwLIBRARYBASEVERSION && version < rwLIBRARYVERSIONLIMIT;
}

// ---- streams ----------------------------------------------------------------------------
// data: RwMemory* (memory), const char* name (file name), file handle (file),
// RwStreamCustom* (custom).
[[nodiscard]] RwStream* RwStreamOpen(RwStreamType type, RwStreamAccessType accessType,
                                     const void* data);
[[nodiscard]] RwStream* _rwStreamInitialize(RwStream* stream, RwBool owned, RwStreamType type,
                                            RwStreamAccessType accessType, const void* data);
// data receives the written block of a memory write or append stream; when null that block
// is freed.
RwBool RwStreamClose(RwStream* stream, void* data);
// Answers the bytes read; fewer than length records end of stream (5) or read error.
RwUInt32 RwStreamRead(RwStream* stream, void* buffer, RwUInt32 length);
[[nodiscard]] RwStream* RwStreamWrite(RwStream* stream, const void* buffer, RwUInt32 length);
[[nodiscard]] RwStream* RwStreamSkip(RwStream* stream, RwUInt32 offset);

// ---- chunks -----------------------------------------------------------------------------
[[nodiscard]] RwBool _rwStreamReadChunkHeader(RwStream* stream, RwUInt32* type, RwUInt32* length,
                                              RwUInt32* version, RwUInt32* build);
[[nodiscard]] RwStream* _rwStreamWriteVersionedChunkHeader(RwStream* stream, RwInt32 type,
                                                           RwInt32 size, RwUInt32 version,
                                                           RwUInt32 build);
// Writes a header stamped with the current version and build.
[[nodiscard]] RwStream* RwStreamWriteChunkHeader(RwStream* stream, RwInt32 type, RwInt32 size);
// Moves forward over the chunks of the current level to the first of the given type and
// leaves the stream at its payload. A found chunk outside the accepted versions fails with
// the version error (the stream just after its header); a chunk whose payload does not fit
// in what is left fails with the read error.
[[nodiscard]] RwBool RwStreamFindChunk(RwStream* stream, RwUInt32 type, RwUInt32* lengthOut,
                                       RwUInt32* versionOut);

// ---- numbers ----------------------------------------------------------------------------
// Both fail on any short read (recording the read error).
[[nodiscard]] RwStream* RwStreamReadInt32(RwStream* stream, RwInt32* ints, RwUInt32 numBytes);
[[nodiscard]] RwStream* RwStreamReadReal(RwStream* stream, RwReal* reals, RwUInt32 numBytes);
[[nodiscard]] RwStream* RwStreamWriteInt32(RwStream* stream, const RwInt32* ints,
                                           RwUInt32 numBytes);
[[nodiscard]] RwStream* RwStreamWriteReal(RwStream* stream, const RwReal* reals, RwUInt32 numBytes);

// In-place conversions between the stored (little-endian, IEEE single) and machine forms;
// size in bytes. No-ops on this machine.
void* RwMemLittleEndian32(void* mem, RwUInt32 size);
void* RwMemNative32(void* mem, RwUInt32 size);
void* RwMemNative16(void* mem, RwUInt32 size);
void* RwMemRealToFloat32(void* mem, RwUInt32 size);
void* RwMemFloat32ToReal(void* mem, RwUInt32 size);

// ---- bounds -----------------------------------------------------------------------------
// Enters a payload of length bytes from the current point; fails when it does not fit in
// what is left or the nesting is too deep.
[[nodiscard]] RwBool _rwStreamPushLimit(RwStream* stream, RwUInt32 length);
void _rwStreamPopLimit(RwStream* stream);
// Bytes left before the innermost limit or the stream's known end; UINT64_MAX when neither
// is known.
uint64_t _rwStreamBytesLeft(const RwStream* stream);
// Whether count elements of elementSize bytes can still be in the stream (counts read from
// a file are checked with this before they size an allocation).
bool _rwStreamCountFits(const RwStream* stream, uint64_t count, uint64_t elementSize);
// Whether a raster of width x height texels of depth bits, as a file declares it, has its top
// level's bytes still in the stream. Every reader that makes a raster from a file's header checks
// this first, so the allocation is tied to the bytes present (a small file cannot ask for a
// large raster).
bool _rwStreamRasterFits(const RwStream* stream, uint64_t width, uint64_t height, uint64_t depth);
// Bytes consumed since the stream was opened.
inline uint64_t _rwStreamTell(const RwStream* stream)
{
    return stream->consumed;
}
// Bytes written since the stream was opened.
inline uint64_t _rwStreamWritten(const RwStream* stream)
{
    return stream->produced;
}

// The stream free list (16 records a block), made on the first open and freed when the
// engine closes.
RwBool _rwStreamModuleOpen();
RwBool _rwStreamModuleClose();
