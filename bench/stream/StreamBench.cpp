// Parsing a 16 MiB generated stream of mixed chunks from memory: nested object chunks, struct
// payloads read as integers and reals, string chunks, and extension chunks dispatched through
// the plugin registry (one plugin read, one skipped). Reported as bytes per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/kernel/LittleEndian.h"
#include "platform/rw/RpGeometry.h"
#include "src/stream/PluginStream.h"
#include "src/stream/Stream.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr size_t kTarget = 16u << 20;
constexpr RwUInt32 kIdWord = 0x7001;

RwStream* _WordRead(RwStream* s, RwInt32, void* obj, RwInt32 off, RwInt32)
{
    return RwStreamReadInt32(s, RwPluginData<RwInt32>(obj, off), 4);
}

// The engine for one benchmark, with the word plugin on geometries; stopped at scope end.
struct _Engine
{
    _Engine()
    {
        RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 0);
        RpGeometryRegisterPlugin(4, kIdWord, nullptr, nullptr, nullptr);
        RpGeometryRegisterPluginStream(kIdWord, _WordRead, nullptr, nullptr);
        RwEngineOpen(nullptr);
        RwEngineStart();
    }
    ~_Engine()
    {
        RwEngineStop();
        RwEngineClose();
        RwEngineTerm();
    }
    _Engine(const _Engine&) = delete;
    _Engine& operator=(const _Engine&) = delete;
};

// A fixed sequence of sizes (no host randomness).
uint32_t _Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

std::vector<uint8_t> _Generate()
{
    MkStream_tWriter w;
    uint32_t state = 12345;
    while (w.aBytes.size() < kTarget)
    {
        MkStream_BeginChunk(w, rwID_CLUMP);
        MkStream_Struct(w, MkStream_Words({3, 0, 0}));
        const uint32_t objects = 1 + _Next(state) % 4;
        for (uint32_t o = 0; o < objects; ++o)
        {
            MkStream_BeginChunk(w, rwID_GEOMETRY);
            const uint32_t words = 64 + _Next(state) % 2048;
            MkStream_BeginChunk(w, rwID_STRUCT);
            for (uint32_t i = 0; i < words; ++i)
                MkStream_F32(w, static_cast<float>(i) * 0.5f);
            MkStream_EndChunk(w);
            MkStream_Chunk(w, rwID_STRING, {'m', 'o', 'd', 'e', 'l', 0, 0, 0});
            MkStream_BeginExtension(w);
            MkStream_PluginChunk(w, kIdWord, MkStream_Words({o}));
            MkStream_PluginChunk(w, 0x11F, std::vector<uint8_t>(16 + _Next(state) % 256, 0x5A));
            MkStream_EndExtension(w);
            MkStream_EndChunk(w);
        }
        MkStream_EmptyExtension(w);
        MkStream_EndChunk(w);
    }
    return w.aBytes;
}

// Reads one object chunk's children: struct payloads as reals, strings raw, extensions through
// the plugin registry's own reader (as the object readers do), nested objects recursively. The
// stream reads the bytes of `bytes`, so the next chunk's type can be looked at before it is read.
bool _ParseChildren(RwStream* s, const std::vector<uint8_t>& bytes, RpGeometry* object,
                    std::vector<RwReal>& scratch)
{
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY);
    while (_rwStreamBytesLeft(s) > 0)
    {
        const uint64_t pos = _rwStreamTell(s);
        if (pos + 4 <= bytes.size() && Le_Read32(&bytes[pos]) == rwID_EXTENSION)
        {
            if (_rwPluginRegistryReadDataChunks(reg, s, object) == nullptr)
                return false;
            continue;
        }
        RwUInt32 type, length;
        if (!_rwStreamReadChunkHeader(s, &type, &length, nullptr, nullptr))
            return false;
        if (!_rwStreamPushLimit(s, length))
            return false;
        if (type == rwID_CLUMP || type == rwID_GEOMETRY)
        {
            if (!_ParseChildren(s, bytes, object, scratch))
                return false;
        }
        else if (type == rwID_STRUCT)
        {
            scratch.resize(length / 4);
            if (RwStreamReadReal(s, scratch.data(), length & ~3u) == nullptr)
                return false;
        }
        else if (RwStreamSkip(s, length) == nullptr)
        {
            return false;
        }
        _rwStreamPopLimit(s);
    }
    return true;
}

void BM_ParseMixedChunks(benchmark::State& state)
{
    const _Engine engine;
    std::vector<uint8_t> bytes = _Generate();
    RpGeometry* object = RpGeometryCreate(0, 0, 0);
    std::vector<RwReal> scratch;
    for (auto _ : state)
    {
        RwMemory mem = {bytes.data(), static_cast<RwUInt32>(bytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        const bool ok =
            _ParseChildren(s, bytes, object, scratch) && _rwStreamTell(s) == bytes.size();
        RwStreamClose(s, nullptr);
        if (!ok)
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(scratch.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    RpGeometryDestroy(object);
}
BENCHMARK(BM_ParseMixedChunks)->Unit(benchmark::kMillisecond);

// Every extension chunk through _rwPluginRegistryReadDataChunks, as object readers do.
void BM_ReadExtensionChunks(benchmark::State& state)
{
    const _Engine engine;
    MkStream_tWriter w;
    uint32_t seed = 99;
    while (w.aBytes.size() < kTarget)
    {
        MkStream_BeginExtension(w);
        MkStream_PluginChunk(w, kIdWord, MkStream_Words({seed}));
        MkStream_PluginChunk(w, 0x11F, std::vector<uint8_t>(16 + _Next(seed) % 512, 1));
        MkStream_EndExtension(w);
    }
    RpGeometry* object = RpGeometryCreate(0, 0, 0);
    RwPluginRegistry* reg = _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY);
    for (auto _ : state)
    {
        RwMemory mem = {w.aBytes.data(), static_cast<RwUInt32>(w.aBytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        while (_rwStreamBytesLeft(s) > 0)
            if (_rwPluginRegistryReadDataChunks(reg, s, object) == nullptr)
            {
                state.SkipWithError("extension read failed");
                break;
            }
        RwStreamClose(s, nullptr);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(w.aBytes.size()));
    RpGeometryDestroy(object);
}
BENCHMARK(BM_ReadExtensionChunks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
