#pragma once
// Byte-exact writers for the chunk format of the asset files: 12-byte headers {type, payload
// size, library stamp}, nested chunks whose sizes are patched when they close, struct chunks,
// extension chunks with plugin sub-chunks and the right-to-render payload. Independent of the
// game's stream code, so tests can check the readers against separately made bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

// The newest version the readers accept and the build every writer of ours stamps.
constexpr uint32_t MkStream_kVersion = 0x34004;
constexpr uint32_t MkStream_kBuild = 0xFFFF;

struct MkStream_tWriter
{
    std::vector<uint8_t> aBytes;
    std::vector<size_t> aOpen;  // header offsets of the chunks still open, innermost last
};

// Stamp packing: versions from 0x30000 up; old-style stamps (version >> 8, no build) for
// tests of old files.
uint32_t MkStream_PackStamp(uint32_t version, uint32_t build);
uint32_t MkStream_OldStyleStamp(uint32_t version);

void MkStream_U8(MkStream_tWriter& w, uint8_t v);
void MkStream_U16(MkStream_tWriter& w, uint16_t v);
void MkStream_U32(MkStream_tWriter& w, uint32_t v);
void MkStream_F32(MkStream_tWriter& w, float v);
void MkStream_Bytes(MkStream_tWriter& w, const void* data, size_t size);
void MkStream_Zeros(MkStream_tWriter& w, size_t size);

// A header with an explicit size and stamp (for malformed files in tests).
void MkStream_RawHeader(MkStream_tWriter& w, uint32_t type, uint32_t size, uint32_t stamp);
// Opens a chunk (size patched by MkStream_EndChunk); stamp from version and build.
void MkStream_BeginChunk(MkStream_tWriter& w, uint32_t type, uint32_t version = MkStream_kVersion,
                         uint32_t build = MkStream_kBuild);
void MkStream_EndChunk(MkStream_tWriter& w);
// A whole chunk with the given payload.
void MkStream_Chunk(MkStream_tWriter& w, uint32_t type, const std::vector<uint8_t>& payload,
                    uint32_t version = MkStream_kVersion);
void MkStream_Struct(MkStream_tWriter& w, const std::vector<uint8_t>& payload);

// Extension chunk (type 3) holding plugin sub-chunks.
void MkStream_BeginExtension(MkStream_tWriter& w);
void MkStream_PluginChunk(MkStream_tWriter& w, uint32_t pluginID,
                          const std::vector<uint8_t>& payload);
void MkStream_EndExtension(MkStream_tWriter& w);
// An extension chunk of size 0.
void MkStream_EmptyExtension(MkStream_tWriter& w);
// Right-to-render sub-chunk (id 0x1F): the plugin id, and the extra word when withExtra.
void MkStream_RightToRender(MkStream_tWriter& w, uint32_t pluginID, bool withExtra,
                            uint32_t extraData = 0);

// Little-endian payload helper.
std::vector<uint8_t> MkStream_Words(const std::vector<uint32_t>& words);
