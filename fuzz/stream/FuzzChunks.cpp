// Walks any bytes as a chunk tree: headers, nested payloads under limits, the chunk search,
// integer and real reads. Nothing may read outside the input or loop forever.

#include <cstddef>
#include <cstdint>

#include "fuzz/stream/FuzzEngine.h"
#include "src/stream/Stream.h"

namespace
{

void _Walk(RwStream* s, int depth)
{
    while (_rwStreamBytesLeft(s) > 0)
    {
        RwUInt32 type, length, version;
        if (!_rwStreamReadChunkHeader(s, &type, &length, &version, nullptr) ||
            !_rwStreamPushLimit(s, length))
            return;
        if (depth < 12 &&
            (type == rwID_CLUMP || type == rwID_EXTENSION || type == rwID_TEXDICTIONARY ||
             type == rwID_FRAMELIST || type == rwID_GEOMETRYLIST || type == rwID_WORLD ||
             type == rwID_PLANESECT || type == rwID_ATOMIC || type == rwID_GEOMETRY))
        {
            _Walk(s, depth + 1);
        }
        else
        {
            RwInt32 word;
            RwReal real;
            while (_rwStreamBytesLeft(s) >= 8 && RwStreamReadInt32(s, &word, 4) &&
                   RwStreamReadReal(s, &real, 4))
            {
            }
        }
        const uint64_t rest = _rwStreamBytesLeft(s);
        if (rest > 0 && RwStreamSkip(s, static_cast<RwUInt32>(rest)) == nullptr)
            return;
        _rwStreamPopLimit(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = FuzzEngine_Start(nullptr);
    if (!started || size == 0 || size > 1u << 20)
        return 0;
    RwMemory mem = {const_cast<RwUInt8*>(data) + 1, static_cast<RwUInt32>(size - 1)};

    // The chunk search for a type chosen by the first byte.
    if (RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem))
    {
        RwUInt32 length, version;
        if (RwStreamFindChunk(s, data[0] & 0x1F, &length, &version) &&
            _rwStreamPushLimit(s, length))
        {
            RwUInt8 buf[64];
            while (RwStreamRead(s, buf, sizeof(buf)) == sizeof(buf))
            {
            }
        }
        RwStreamClose(s, nullptr);
    }
    // The whole tree.
    if (RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem))
    {
        _Walk(s, 0);
        RwStreamClose(s, nullptr);
    }
    RwError e;
    RwErrorGet(&e);
    return 0;
}
