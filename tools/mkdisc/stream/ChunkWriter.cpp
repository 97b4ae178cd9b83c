/*
 * Appends little-endian values and chunks to a growing byte vector. A chunk with a ready payload
 * is written in one go, while a nested one is opened with size 0 and patched on closing. The stack
 * of open header offsets links the two calls, so chunks must close in the reverse order of
 * opening, each exactly once.
 */
#include "tools/mkdisc/stream/ChunkWriter.h"
#include "platform/kernel/LittleEndian.h"

#include <cassert>
#include <cstring>

uint32_t MkStream_PackStamp(uint32_t version, uint32_t build)
{
    // For version 0x34004 and build 0xFFFF, 0x4000 shifted by 14 gives 0x10000000, the low six
    // bits give 4 << 16, and the stamp is 0x1004FFFF. A version below 0x30000 would wrap around in
    // the subtraction.
    return (((version - 0x30000u) & 0x3FF00u) << 14) | ((version & 0x3Fu) << 16) |
           (build & 0xFFFFu);
}

uint32_t MkStream_OldStyleStamp(uint32_t version)
{
    return version >> 8;
}

void MkStream_U8(MkStream_tWriter& w, uint8_t v)
{
    w.aBytes.push_back(v);
}

void MkStream_U16(MkStream_tWriter& w, uint16_t v)
{
    Le_Append16(&w.aBytes, v);
}

void MkStream_U32(MkStream_tWriter& w, uint32_t v)
{
    Le_Append32(&w.aBytes, v);
}

void MkStream_F32(MkStream_tWriter& w, float v)
{
    Le_AppendF32(&w.aBytes, v);
}

void MkStream_Bytes(MkStream_tWriter& w, const void* data, size_t size)
{
    // The data must not lie inside w.aBytes itself, since the insertion may move that storage.
    const auto* p = static_cast<const uint8_t*>(data);
    w.aBytes.insert(w.aBytes.end(), p, p + size);
}

void MkStream_Zeros(MkStream_tWriter& w, size_t size)
{
    w.aBytes.insert(w.aBytes.end(), size, 0);
}

void MkStream_RawHeader(MkStream_tWriter& w, uint32_t type, uint32_t size, uint32_t stamp)
{
    MkStream_U32(w, type);
    MkStream_U32(w, size);
    MkStream_U32(w, stamp);
}

void MkStream_BeginChunk(MkStream_tWriter& w, uint32_t type, uint32_t version, uint32_t build)
{
    // Keeps an offset rather than a pointer, because later appends can reallocate the bytes.
    w.aOpen.push_back(w.aBytes.size());
    MkStream_RawHeader(w, type, 0, MkStream_PackStamp(version, build));
}

void MkStream_EndChunk(MkStream_tWriter& w)
{
    assert(!w.aOpen.empty() && "MkStream_EndChunk without an open chunk");
    const size_t at = w.aOpen.back();
    w.aOpen.pop_back();
    // The size leaves out the chunk's own 12-byte header but includes the full headers of its
    // children. It goes 4 bytes into the header, after the type.
    const uint32_t size = static_cast<uint32_t>(w.aBytes.size() - at - 12);
    Le_Write32(&w.aBytes[at + 4], size);
}

void MkStream_Chunk(MkStream_tWriter& w, uint32_t type, const std::vector<uint8_t>& payload,
                    uint32_t version)
{
    MkStream_RawHeader(w, type, static_cast<uint32_t>(payload.size()),
                       MkStream_PackStamp(version, MkStream_kBuild));
    MkStream_Bytes(w, payload.data(), payload.size());
}

void MkStream_Struct(MkStream_tWriter& w, const std::vector<uint8_t>& payload)
{
    MkStream_Chunk(w, 0x01, payload);
}

void MkStream_BeginExtension(MkStream_tWriter& w)
{
    MkStream_BeginChunk(w, 0x03);
}

void MkStream_PluginChunk(MkStream_tWriter& w, uint32_t pluginID,
                          const std::vector<uint8_t>& payload)
{
    MkStream_Chunk(w, pluginID, payload);
}

void MkStream_EndExtension(MkStream_tWriter& w)
{
    MkStream_EndChunk(w);
}

void MkStream_EmptyExtension(MkStream_tWriter& w)
{
    MkStream_Chunk(w, 0x03, {});
}

void MkStream_RightToRender(MkStream_tWriter& w, uint32_t pluginID, bool withExtra,
                            uint32_t extraData)
{
    // The payload is 8 bytes with the extra word and 4 without it.
    MkStream_PluginChunk(
        w, 0x1F, withExtra ? MkStream_Words({pluginID, extraData}) : MkStream_Words({pluginID}));
}

std::vector<uint8_t> MkStream_Words(const std::vector<uint32_t>& words)
{
    MkStream_tWriter w;
    for (uint32_t v : words)
        MkStream_U32(w, v);
    return w.aBytes;
}
