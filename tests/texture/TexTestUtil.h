/*
 * Gives texture tests a round trip between a texture's plugin data and plain bytes, running the
 * plugin registry's chunk functions over RenderWare memory streams. A failed write yields an empty
 * vector, a failed read yields false.
 */
#pragma once
// Engine with the compressed-texture plugin attached, and stream helpers over memory.

#include <gtest/gtest.h>

#include <vector>

#include "src/stream/PluginStream.h"
#include "src/stream/Stream.h"
#include "src/texture/ZUDTexture.h"
#include "tests/platform/rw/RwTestEngine.h"

class TextureFixture : public RwEngineFixture
{
protected:
    void AttachPlugins() override
    {
        ASSERT_TRUE(ZUDTexturePluginAttach());
    }

    // Writes the texture's extension chunk to memory.
    static std::vector<uint8_t> WriteExtension(const RwTexture* t)
    {
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
        EXPECT_NE(s, nullptr);
        const bool ok = _rwPluginRegistryWriteDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE),
                                                         s, t) != nullptr;
        RwMemory mem{};
        // Closing hands the written buffer over in mem, so its start and length mean nothing
        // before this call.
        RwStreamClose(s, &mem);
        std::vector<uint8_t> out;
        if (ok)
            out.assign(mem.start, mem.start + mem.length);
        // The buffer is released on failure too, and only after out has its copy.
        RwFree(mem.start);
        return out;
    }
    // Passing bytes by value gives RwMemory a writable buffer that outlives the stream.
    static bool ReadExtension(RwTexture* t, std::vector<uint8_t> bytes)
    {
        RwMemory mem{bytes.data(), static_cast<RwUInt32>(bytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        const bool ok = _rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE),
                                                        s, t) != nullptr;
        RwStreamClose(s, nullptr);
        return ok;
    }
};
