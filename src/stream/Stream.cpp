/*
 * Carries reads, writes and skips to one of four back ends (memory block, open file, named file,
 * custom callbacks), chosen by a switch on the stream's type, and builds chunk headers, the chunk
 * search and number arrays on those three operations. Reads and skips advance a consumed count,
 * and the limit stack and the known end are measured against that count, so bounds work the same
 * for each back end. A reader finds a chunk, pushes its length as a limit, reads the payload and
 * pops the limit. Stream records come from one shared free list, which opening a stream creates on
 * demand and which can be destroyed once its records are back.
 */
#include "src/stream/Stream.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{

constexpr RwInt32 kStreamsPerBlock = 16;
// Smallest step, in bytes, by which a written memory block grows; also its first size.
constexpr RwUInt32 kMemoryGrowth = 512;
// Size in bytes of the stack buffer for converted writes. It is a multiple of 4, so no 32-bit
// value is split between two pieces.
constexpr RwUInt32 kRealPiece = 256;

RwFreeList* _streamFreeList = nullptr;

// The size argument matters to the out-of-memory reports, which pass the number of bytes that were
// asked for.
void _Error(RwInt32 code, size_t size = 0)
{
    _rwErrorSetCode(rwID_COREPLUGIN, code, size);
}

void _CloseHook()
{
    _rwStreamModuleClose();
}

// The innermost limit, or UINT64_MAX.
uint64_t _Limit(const RwStream* s)
{
    // Limits nest, so the last one pushed is also the nearest and the outer ones need no look.
    return s->numLimits > 0 ? s->limits[s->numLimits - 1] : UINT64_MAX;
}

// Bytes that may still be consumed: the nearer of the limit and the known end.
uint64_t _Room(const RwStream* s)
{
    // Both bounds are absolute positions on the consumed scale. With consumed 100, a limit of 140
    // and a known end of 120, the room is min(40, 20) = 20. A bound already passed gives 0 instead
    // of wrapping round, and UINT64_MAX comes back when neither bound is known.
    uint64_t room = UINT64_MAX;
    const uint64_t limit = _Limit(s);
    if (limit != UINT64_MAX)
        room = limit > s->consumed ? limit - s->consumed : 0;
    if (s->knownEnd >= 0)
    {
        const uint64_t end = static_cast<uint64_t>(s->knownEnd);
        room = std::min(room, end > s->consumed ? end - s->consumed : 0);
    }
    return room;
}

// Readable bytes of an open file from its current position, -1 when the table cannot tell.
int64_t _FileBytesLeft(void* handle)
{
    RwFileFunctions* f = RwOsGetFileInterface();
    // Measures by seeking to the end and back, so the handle's position must be restored before
    // anything is read. The answer is relative to the current position: a handle at 1000 in a
    // 1500-byte file gives 500, which matches a consumed count that starts at 0.
    const long here = f->rwftell(handle);
    if (here < 0 || f->rwfseek(handle, 0, SEEK_END) != 0)
        return -1;
    const long end = f->rwftell(handle);
    if (f->rwfseek(handle, here, SEEK_SET) != 0)
        return -1;
    return end >= here ? static_cast<int64_t>(end - here) : -1;
}

// Reverses the bytes of each N-byte unit in place on a big-endian machine and does nothing on a
// little-endian one. Reversal is its own inverse, so the same code serves loading and storing. A
// tail shorter than N bytes is left as it is.
template <size_t N>
void* _SwapUnits(void* mem, RwUInt32 size)
{
    if constexpr (std::endian::native == std::endian::big)
    {
        auto* p = static_cast<RwUInt8*>(mem);
        for (RwUInt32 i = 0; i + N <= size; i += N)
            std::reverse(p + i, p + i + N);
    }
    else
    {
        (void)size;
    }
    return mem;
}

}  // namespace

// ---- library stamps ---------------------------------------------------------------------

void _rwStreamUnpackLibraryStamp(RwUInt32 stamp, RwUInt32* version, RwUInt32* build)
{
    RwUInt32 v, b;
    // An old-style stamp is the version without its low 8 bits and carries no build: 0x310 gives
    // version 0x31000, build 0.
    if ((stamp & 0xFFFF0000u) == 0)
    {
        v = stamp << 8;
        b = 0;
    }
    else
    {
        // Undoes the packing. For 0x1004FFFF the shift by 14 and the mask give 0x4000, adding the
        // base gives 0x34000, and bits 16 to 21 supply the final 4: version 0x34004, build 0xFFFF.
        v = (((stamp >> 14) & 0x3FF00u) + 0x30000u) | ((stamp >> 16) & 0x3Fu);
        b = stamp & 0xFFFFu;
    }
    if (version != nullptr)
        *version = v;
    if (build != nullptr)
        *build = b;
}

// Version bits 8 to 17, taken relative to 0x30000, go to bits 22 to 31, version bits 0 to 5 to
// bits 16 to 21, and the build fills the low half. Version 0x34004 with build 0xFFFF becomes
// 0x1004FFFF. Version bits 6 and 7 have no place in the stamp and are dropped.
RwUInt32 _rwStreamPackLibraryStamp(RwUInt32 version, RwUInt32 build)
{
    return (((version - 0x30000u) & 0x3FF00u) << 14) | ((version & 0x3Fu) << 16) |
           (build & 0xFFFFu);
}

// ---- module -----------------------------------------------------------------------------

RwBool _rwStreamModuleOpen()
{
    // Repeated calls are cheap and do not register the close hook again, so each open can call
    // this first.
    if (_streamFreeList != nullptr)
        return 1;
    _streamFreeList = RwFreeListCreate(sizeof(RwStream), kStreamsPerBlock, 16);
    if (_streamFreeList == nullptr)
        return 0;
    // A first block now, so opening a stream during loading does not allocate.
    if (void* first = RwFreeListAlloc(_streamFreeList))
        RwFreeListFree(_streamFreeList, first);
    if (RwEngineGetStatus() != rwENGINESTATUSIDLE)
        _rwEngineAtClose(_CloseHook);
    return 1;
}

// Succeeds when there is nothing to close. The pointer is cleared only after the list is really
// gone, so that a later open makes a new one.
RwBool _rwStreamModuleClose()
{
    if (_streamFreeList == nullptr)
        return 1;
    if (!RwFreeListDestroy(_streamFreeList))
        return 0;  // streams still open: the list stays
    _streamFreeList = nullptr;
    return 1;
}

// ---- open and close ---------------------------------------------------------------------

RwStream* _rwStreamInitialize(RwStream* stream, RwBool owned, RwStreamType type,
                              RwStreamAccessType accessType, const void* data)
{
    // Records are recycled through the free list, so everything is cleared first: counts and
    // limits left by an earlier stream would otherwise bound this one.
    std::memset(stream, 0, sizeof(*stream));
    stream->type = type;
    stream->accessType = accessType;
    stream->rwOwned = owned;
    // Unknown until a read stream over memory or a file can tell. Custom streams and streams
    // opened for writing keep -1, so only pushed limits bound them.
    stream->knownEnd = -1;
    switch (type)
    {
    case rwSTREAMCUSTOM:
        if (data == nullptr)
        {
            _Error(E_RW_INVALIDPARAM);
            return nullptr;
        }
        // The callback table is copied, so the caller's structure need not outlive this call.
        stream->Type.custom = *static_cast<const RwStreamCustom*>(data);
        return stream;

    case rwSTREAMMEMORY:
    {
        const auto* mem = static_cast<const RwMemory*>(data);
        RwStreamMemory& m = stream->Type.memory;
        if (accessType == rwSTREAMWRITE)
        {
            // The data argument is ignored for writing; the block is allocated by the first write.
            m = {0, 0, nullptr};
            return stream;
        }
        if (mem == nullptr || (mem->start == nullptr && mem->length != 0) ||
            (accessType != rwSTREAMREAD && accessType != rwSTREAMAPPEND))
        {
            _Error(E_RW_INVALIDPARAM);
            return nullptr;
        }
        if (accessType == rwSTREAMREAD)
        {
            m = {0, mem->length, mem->start};
            stream->knownEnd = mem->length;
        }
        else
        {
            // The position starts at the end of the caller's block, so the first write finds no
            // space left and reallocates it. The block must therefore come from the allocator that
            // RwRealloc serves, and the caller's old pointer may be stale afterwards.
            m = {mem->length, mem->length, mem->start};
        }
        return stream;
    }

    case rwSTREAMFILENAME:
    {
        const char* mode = accessType == rwSTREAMREAD     ? "rb"
                           : accessType == rwSTREAMWRITE  ? "wb"
                           : accessType == rwSTREAMAPPEND ? "ab"
                                                          : nullptr;
        if (mode == nullptr)
        {
            _Error(E_RW_BADOPEN);
            _Error(E_RW_NOFILE);
            return nullptr;
        }
        void* handle = data != nullptr
                           ? RwOsGetFileInterface()->rwfopen(static_cast<const char*>(data), mode)
                           : nullptr;
        if (handle == nullptr)
        {
            _Error(E_RW_NOFILE);
            return nullptr;
        }
        stream->Type.file.fpFile = handle;
        if (accessType == rwSTREAMREAD)
            stream->knownEnd = _FileBytesLeft(handle);
        return stream;
    }

    case rwSTREAMFILE:
        // Asking for the position doubles as a check that the handle is usable.
        if (data == nullptr || RwOsGetFileInterface()->rwftell(const_cast<void*>(data)) == -1)
            return nullptr;
        stream->Type.file.fpFile = const_cast<void*>(data);
        if (accessType == rwSTREAMREAD)
            stream->knownEnd = _FileBytesLeft(stream->Type.file.fpFile);
        return stream;

    default: _Error(E_RW_BADSTREAMTYPE); return nullptr;
    }
}

RwStream* RwStreamOpen(RwStreamType type, RwStreamAccessType accessType, const void* data)
{
    if (!_rwStreamModuleOpen())
        return nullptr;
    auto* stream = static_cast<RwStream*>(RwFreeListAlloc(_streamFreeList));
    if (stream == nullptr)
        return nullptr;
    if (_rwStreamInitialize(stream, 1, type, accessType, data) == nullptr)
    {
        // A failed set-up has to hand the record back here, because the caller gets no stream to
        // close.
        RwFreeListFree(_streamFreeList, stream);
        return nullptr;
    }
    return stream;
}

// The result is false for an unknown type or when closing a named file fails. In the latter case
// the record is still released, so the stream must not be used or closed again.
RwBool RwStreamClose(RwStream* stream, void* data)
{
    RwBool ok = 1;
    switch (stream->type)
    {
    case rwSTREAMCUSTOM:
        if (stream->Type.custom.sfnclose != nullptr)
            stream->Type.custom.sfnclose(stream->Type.custom.data);
        break;
    case rwSTREAMMEMORY:
        if (stream->accessType == rwSTREAMWRITE || stream->accessType == rwSTREAMAPPEND)
        {
            if (data != nullptr)
            {
                auto* mem = static_cast<RwMemory*>(data);
                mem->start = stream->Type.memory.memBlock;
                // The length handed over is the number of bytes in use, not the allocated size. A
                // write stream that was never written gives a null start and length 0.
                mem->length = stream->Type.memory.position;
            }
            else if (stream->accessType == rwSTREAMWRITE)
            {
                // Nobody takes the block: free it rather than lose it.
                RwFree(stream->Type.memory.memBlock);
            }
        }
        break;
    case rwSTREAMFILENAME:
        ok = RwOsGetFileInterface()->rwfclose(stream->Type.file.fpFile) == 0;
        break;
    // The handle belongs to the caller and stays open.
    case rwSTREAMFILE: break;
    default: _Error(E_RW_BADSTREAMTYPE); return 0;
    }
    // A stream initialised in the caller's own storage is not owned and must not enter the free
    // list.
    if (stream->rwOwned && _streamFreeList != nullptr)
        RwFreeListFree(_streamFreeList, stream);
    return ok;
}

// ---- read, write, skip ------------------------------------------------------------------

RwUInt32 RwStreamRead(RwStream* stream, void* buffer, RwUInt32 length)
{
    // Never past the innermost limit: the shortfall reads as the end of the stream.
    const uint64_t room =
        _Limit(stream) == UINT64_MAX
            ? UINT64_MAX
            : (_Limit(stream) > stream->consumed ? _Limit(stream) - stream->consumed : 0);
    // Only the pushed limit trims the request here; the back ends find their own physical end.
    // With 10 bytes left before the limit, a request for 16 becomes 10.
    const RwUInt32 want = static_cast<RwUInt32>(std::min<uint64_t>(length, room));
    RwUInt32 got = 0;
    switch (stream->type)
    {
    case rwSTREAMMEMORY:
    {
        RwStreamMemory& m = stream->Type.memory;
        const RwUInt32 left = m.nSize > m.position ? m.nSize - m.position : 0;
        got = std::min(want, left);
        if (got > 0)
            std::memcpy(buffer, m.memBlock + m.position, got);
        m.position += got;
        // Compared with the original length, not the trimmed one, so a read cut short by a limit
        // is also reported as end of stream.
        if (got < length)
            _Error(E_RW_ENDOFSTREAM);
        break;
    }
    case rwSTREAMFILE:
    case rwSTREAMFILENAME:
    {
        RwFileFunctions* f = RwOsGetFileInterface();
        got = want > 0
                  ? static_cast<RwUInt32>(f->rwfread(buffer, 1, want, stream->Type.file.fpFile))
                  : 0;
        if (got > want)
            got = want;  // a table answering more than asked is not believed
        // A read error is reported only when the file gave less than the trimmed request and is
        // not at its end; a shortfall caused by the limit counts as end of stream.
        if (got < length)
            _Error(got < want && !f->rwfeof(stream->Type.file.fpFile) ? E_RW_READ
                                                                      : E_RW_ENDOFSTREAM);
        break;
    }
    case rwSTREAMCUSTOM:
        got = want > 0 && stream->Type.custom.sfnread != nullptr
                  ? stream->Type.custom.sfnread(stream->Type.custom.data, buffer, want)
                  : 0;
        // Clamped so that the consumed count below cannot run past the limit.
        if (got > want)
            got = want;
        if (got < length)
            _Error(E_RW_ENDOFSTREAM);
        break;
    default: _Error(E_RW_BADSTREAMTYPE); return 0;
    }
    // A short read still counts the bytes it did deliver, which keeps later limit checks in step
    // with the real position.
    stream->consumed += got;
    return got;
}

RwStream* RwStreamWrite(RwStream* stream, const void* buffer, RwUInt32 length)
{
    switch (stream->type)
    {
    case rwSTREAMMEMORY:
    {
        RwStreamMemory& m = stream->Type.memory;
        if (m.memBlock == nullptr)
        {
            m.memBlock = static_cast<RwUInt8*>(RwMalloc(kMemoryGrowth));
            if (m.memBlock == nullptr)
            {
                _Error(E_RW_NOMEM, kMemoryGrowth);
                return nullptr;
            }
            m.nSize = kMemoryGrowth;
            m.position = 0;
        }
        // Growth is the larger of 512 and the length, which is always enough because the position
        // never exceeds the size. With size 512 and position 500, writing 20 bytes grows the block
        // to 1024, while writing 2000 grows it to 2512.
        if (m.nSize - m.position < length)
        {
            const uint64_t newSize =
                uint64_t{m.nSize} + (length < kMemoryGrowth ? kMemoryGrowth : length);
            // Size and position are 32-bit, so a block that would need more is refused before the
            // cast could cut it down.
            if (newSize > UINT32_MAX)
            {
                _Error(E_RW_NOMEM, static_cast<size_t>(newSize));
                return nullptr;
            }
            auto* block =
                static_cast<RwUInt8*>(RwRealloc(m.memBlock, static_cast<size_t>(newSize)));
            if (block == nullptr)
            {
                _Error(E_RW_NOMEM, static_cast<size_t>(newSize));
                return nullptr;
            }
            // Stored only after success: when reallocation fails, the stream keeps its old block
            // and the bytes written so far.
            m.memBlock = block;
            m.nSize = static_cast<RwUInt32>(newSize);
        }
        if (length > 0)
            std::memcpy(m.memBlock + m.position, buffer, length);
        m.position += length;
        stream->produced += length;
        return stream;
    }
    case rwSTREAMFILE:
    case rwSTREAMFILENAME:
        if (RwOsGetFileInterface()->rwfwrite(buffer, 1, length, stream->Type.file.fpFile) != length)
        {
            _Error(E_RW_WRITE);
            return nullptr;
        }
        stream->produced += length;
        return stream;
    case rwSTREAMCUSTOM:
        if (stream->Type.custom.sfnwrite == nullptr ||
            !stream->Type.custom.sfnwrite(stream->Type.custom.data, buffer, length))
            return nullptr;
        stream->produced += length;
        return stream;
    default: _Error(E_RW_BADSTREAMTYPE); return nullptr;
    }
}

RwStream* RwStreamSkip(RwStream* stream, RwUInt32 offset)
{
    if (offset == 0)
        return stream;
    // A skip past the innermost limit stops there and fails.
    const uint64_t limit = _Limit(stream);
    if (limit != UINT64_MAX && stream->consumed + offset > limit)
    {
        // Moves exactly up to the limit before failing. The inner call ends on the limit rather
        // than past it, so it does not come back into this branch.
        const RwUInt32 part =
            static_cast<RwUInt32>(limit > stream->consumed ? limit - stream->consumed : 0);
        if (part > 0 && RwStreamSkip(stream, part) == nullptr)
            return nullptr;
        _Error(E_RW_ENDOFSTREAM);
        return nullptr;
    }
    switch (stream->type)
    {
    case rwSTREAMMEMORY:
    {
        RwStreamMemory& m = stream->Type.memory;
        const RwUInt32 left = m.nSize > m.position ? m.nSize - m.position : 0;
        if (offset > left)
        {
            // Running past the block leaves the stream at its end, with only the bytes really
            // passed counted.
            m.position = m.nSize;
            stream->consumed += left;
            _Error(E_RW_ENDOFSTREAM);
            return nullptr;
        }
        m.position += offset;
        break;
    }
    case rwSTREAMFILE:
    case rwSTREAMFILENAME:
    {
        RwFileFunctions* f = RwOsGetFileInterface();
        // A seek may pass the end of a file without complaint: check against what is known.
        if (stream->knownEnd >= 0 &&
            stream->consumed + offset > static_cast<uint64_t>(stream->knownEnd))
        {
            _Error(E_RW_ENDOFSTREAM);
            return nullptr;
        }
        // The offset is passed as a long, which may be 32 bits wide, so anything above INT32_MAX
        // is refused instead of turning negative.
        if (offset > static_cast<RwUInt32>(INT32_MAX) ||
            f->rwfseek(stream->Type.file.fpFile, static_cast<long>(offset), SEEK_CUR) != 0)
        {
            if (f->rwfeof(stream->Type.file.fpFile))
                _Error(E_RW_ENDOFSTREAM);
            return nullptr;
        }
        break;
    }
    case rwSTREAMCUSTOM:
        if (stream->Type.custom.sfnskip == nullptr ||
            !stream->Type.custom.sfnskip(stream->Type.custom.data, offset))
            return nullptr;
        break;
    default: _Error(E_RW_BADSTREAMTYPE); return nullptr;
    }
    // Reached only after the back end has moved by the full offset; the failing paths return
    // earlier.
    stream->consumed += offset;
    return stream;
}

// ---- chunks -----------------------------------------------------------------------------

RwBool _rwStreamReadChunkHeader(RwStream* stream, RwUInt32* type, RwUInt32* length,
                                RwUInt32* version, RwUInt32* build)
{
    // The stored order is type, payload length, stamp, each a little-endian 32-bit word. The
    // outputs may be null and are left untouched when the read fails.
    RwUInt32 words[3];
    if (RwStreamRead(stream, words, sizeof(words)) != sizeof(words))
    {
        _Error(E_RW_READ);
        return 0;
    }
    RwMemNative32(words, sizeof(words));
    if (type != nullptr)
        *type = words[0];
    if (length != nullptr)
        *length = words[1];
    _rwStreamUnpackLibraryStamp(words[2], version, build);
    return 1;
}

// The size is that of the payload alone, without these 12 bytes, as the chunk search skips exactly
// that many after the header. It has to be known before the payload is written.
RwStream* _rwStreamWriteVersionedChunkHeader(RwStream* stream, RwInt32 type, RwInt32 size,
                                             RwUInt32 version, RwUInt32 build)
{
    RwUInt32 words[3] = {static_cast<RwUInt32>(type), static_cast<RwUInt32>(size),
                         _rwStreamPackLibraryStamp(version, build)};
    RwMemLittleEndian32(words, sizeof(words));
    return RwStreamWrite(stream, words, sizeof(words));
}

RwStream* RwStreamWriteChunkHeader(RwStream* stream, RwInt32 type, RwInt32 size)
{
    return _rwStreamWriteVersionedChunkHeader(stream, type, size, rwLIBRARYCURRENTVERSION,
                                              rwLIBRARYCURRENTBUILD);
}

// Stays on one level, because the payload of a chunk that does not match is skipped whole and
// never searched. With the parent's limit pushed, the search fails at the parent's end instead of
// running on into its siblings. Chunks already passed are not revisited, so callers must look for
// chunks in file order.
RwBool RwStreamFindChunk(RwStream* stream, RwUInt32 type, RwUInt32* lengthOut, RwUInt32* versionOut)
{
    for (;;)
    {
        RwUInt32 t, length, version;
        if (!_rwStreamReadChunkHeader(stream, &t, &length, &version, nullptr))
            return 0;
        // Checked before the type, so an oversized length is refused for skipped chunks as well as
        // for the wanted one.
        if (length > _Room(stream))
        {
            // The payload would run past its parent or past the stream.
            _Error(E_RW_READ);
            return 0;
        }
        if (t == type)
        {
            // Only the wanted chunk has its version checked; others are skipped whatever their
            // stamp says.
            if (!_rwStreamVersionAccepted(version))
            {
                _Error(E_RW_BADVERSION);
                return 0;
            }
            if (lengthOut != nullptr)
                *lengthOut = length;
            if (versionOut != nullptr)
                *versionOut = version;
            return 1;
        }
        if (RwStreamSkip(stream, length) == nullptr)
            return 0;
    }
}

// ---- numbers ----------------------------------------------------------------------------

RwStream* RwStreamReadInt32(RwStream* stream, RwInt32* ints, RwUInt32 numBytes)
{
    // The size is in bytes, not elements. After a failure the array may hold a part of the data
    // that has not been converted.
    if (RwStreamRead(stream, ints, numBytes) != numBytes)
    {
        _Error(E_RW_READ);
        return nullptr;
    }
    RwMemNative32(ints, numBytes);
    return stream;
}

RwStream* RwStreamReadReal(RwStream* stream, RwReal* reals, RwUInt32 numBytes)
{
    if (RwStreamRead(stream, reals, numBytes) != numBytes)
    {
        _Error(E_RW_READ);
        return nullptr;
    }
    // Byte order comes first, then the float format, the reverse of the order used when writing.
    RwMemNative32(reals, numBytes);
    RwMemFloat32ToReal(reals, numBytes);
    return stream;
}

RwStream* RwStreamWriteInt32(RwStream* stream, const RwInt32* ints, RwUInt32 numBytes)
{
    // On a little-endian machine the array already has its stored form and goes out in one write.
    // Otherwise it is swapped piece by piece in a local copy, because the caller's array is const.
    if constexpr (std::endian::native == std::endian::little)
        return RwStreamWrite(stream, ints, numBytes);
    RwInt32 piece[kRealPiece / 4];
    for (RwUInt32 done = 0; done < numBytes;)
    {
        const RwUInt32 n = std::min(numBytes - done, kRealPiece);
        std::memcpy(piece, reinterpret_cast<const RwUInt8*>(ints) + done, n);
        RwMemLittleEndian32(piece, n);
        if (RwStreamWrite(stream, piece, n) == nullptr)
            return nullptr;
        done += n;
    }
    return stream;
}

RwStream* RwStreamWriteReal(RwStream* stream, const RwReal* reals, RwUInt32 numBytes)
{
    RwReal piece[kRealPiece / 4];
    // Converts through the local buffer so the caller's values stay unchanged: 600 bytes go out as
    // 256, 256 and 88. A failure part way leaves the earlier pieces in the stream, and zero bytes
    // succeed without a write.
    for (RwUInt32 done = 0; done < numBytes;)
    {
        const RwUInt32 n = std::min(numBytes - done, kRealPiece);
        std::memcpy(piece, reinterpret_cast<const RwUInt8*>(reals) + done, n);
        RwMemRealToFloat32(piece, n);
        RwMemLittleEndian32(piece, n);
        if (RwStreamWrite(stream, piece, n) == nullptr)
            return nullptr;
        done += n;
    }
    return stream;
}

void* RwMemLittleEndian32(void* mem, RwUInt32 size)
{
    return _SwapUnits<4>(mem, size);
}

void* RwMemNative32(void* mem, RwUInt32 size)
{
    return _SwapUnits<4>(mem, size);
}

void* RwMemNative16(void* mem, RwUInt32 size)
{
    return _SwapUnits<2>(mem, size);
}

void* RwMemRealToFloat32(void* mem, RwUInt32 /*size*/)
{
    // Returning the memory unchanged is right only while RwReal is itself a 4-byte IEEE float;
    // another type stops the build here.
    static_assert(sizeof(RwReal) == 4 && std::numeric_limits<RwReal>::is_iec559);
    return mem;
}

void* RwMemFloat32ToReal(void* mem, RwUInt32 /*size*/)
{
    return mem;
}

// ---- bounds -----------------------------------------------------------------------------

RwBool _rwStreamPushLimit(RwStream* stream, RwUInt32 length)
{
    // A length that fits in the room cannot reach past the enclosing limit, which keeps the stack
    // nested. A failed push adds nothing and must not be matched by a pop.
    if (stream->numLimits >= rwSTREAMMAXLIMITS || length > _Room(stream))
    {
        _Error(E_RW_READ);
        return 0;
    }
    // Stored as an absolute end: 40 bytes entered at consumed 100 give the limit 140.
    stream->limits[stream->numLimits++] = stream->consumed + length;
    return 1;
}

// Only removes the bound; the stream does not move. A reader that leaves payload bytes unread has
// to skip them itself, before popping, to reach the next chunk.
void _rwStreamPopLimit(RwStream* stream)
{
    if (stream->numLimits > 0)
        --stream->numLimits;
}

uint64_t _rwStreamBytesLeft(const RwStream* stream)
{
    return _Room(stream);
}

bool _rwStreamRasterFits(const RwStream* stream, uint64_t width, uint64_t height, uint64_t depth)
{
    // The caps keep the row arithmetic small: 0xFFFFFF texels of 128 bits stay below 2^31 bits.
    // Zero sizes are refused rather than counted as fitting.
    if (width == 0 || height == 0 || depth == 0 || width > 0xFFFFFF || height > 0xFFFFFF ||
        depth > 128)
        return false;
    // Rows are rounded up to whole bytes: 5 texels of 4 bits are 20 bits, so 3 bytes, multiplied
    // by the height through the count check.
    return _rwStreamCountFits(stream, height, (width * depth + 7) / 8);
}

bool _rwStreamCountFits(const RwStream* stream, uint64_t count, uint64_t elementSize)
{
    const uint64_t room = _Room(stream);
    if (elementSize == 0)
        return true;
    // Divides instead of multiplying, so a huge count cannot overflow into a small product. With
    // 100 bytes left and 12-byte elements, 8 fit and 9 do not. When no bound is known the room is
    // UINT64_MAX, and this check then restricts very little.
    return count <= room / elementSize;
}
