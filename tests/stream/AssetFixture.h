#pragma once
// A started engine with every stream plugin the game attaches plus the object readers'
// stream callbacks, and helpers that read writer-made bytes through a memory stream.

#include <gtest/gtest.h>

#include <vector>

#include "src/stream/AssetStreams.h"
#include "src/stream/Stream.h"
#include "src/render/Skin.h"
#include "src/stream/StreamPlugins.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

class AssetFixture : public RwEngineFixture
{
protected:
    void AttachPlugins() override
    {
        ASSERT_TRUE(RpWorldPluginAttach());
        ASSERT_TRUE(RpHAnimPluginAttach());
        ASSERT_TRUE(RpSkinPluginAttach());
        ASSERT_TRUE(RpCollisionPluginAttach());
        ASSERT_TRUE(RpUserDataPluginAttach());
        ASSERT_TRUE(RpMatFXPluginAttach());
        ASSERT_TRUE(RpDMorphPluginAttach());
        ASSERT_TRUE(StreamAssets_Attach());
    }
    void TearDown() override
    {
        if (stream != nullptr)
            RwStreamClose(stream, nullptr);
        RwEngineFixture::TearDown();
    }

    // Opens a read stream over the bytes and finds the chunk of the given type; the stream
    // is at its payload.
    RwStream* Open(const std::vector<uint8_t>& b, RwUInt32 type)
    {
        if (stream != nullptr)
            RwStreamClose(stream, nullptr);
        bytes = b;
        RwMemory mem{bytes.data(), static_cast<RwUInt32>(bytes.size())};
        stream = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        EXPECT_NE(stream, nullptr);
        if (stream == nullptr || !RwStreamFindChunk(stream, type, nullptr, nullptr))
            return nullptr;
        return stream;
    }
    RwStream* Open(const MkStream_tWriter& w, RwUInt32 type)
    {
        return Open(w.aBytes, type);
    }

    static RwError LastError()
    {
        RwError e;
        RwErrorGet(&e);
        return e;
    }

    std::vector<uint8_t> bytes;
    RwStream* stream = nullptr;
};
