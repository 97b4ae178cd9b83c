// The material-properties extension: defaults, the wipe on destruction, the stream round trip and
// payloads of other sizes.
#include "src/render/MatProp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "src/stream/StreamObjects.h"
#include "tests/render/KitSetup.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/AssetWriter.h"

namespace
{

class MatProps : public AssetFixture
{
protected:
    // The renderer's other tests leave the kit running.
    void SetUp() override
    {
        kitsetup::Stop();
        AssetFixture::SetUp();
    }
    void AttachPlugins() override
    {
        AssetFixture::AttachPlugins();
        ASSERT_GT(matProp_PluginAttach(), 0);
    }

    // Reads a material whose extension carries the given matProp payload (none when empty).
    RpMaterial* ReadMaterial(const std::vector<uint8_t>& payload)
    {
        MkAssets_tMaterial m;
        if (!payload.empty())
            m.ext.push_back({MATPROP_PLUGIN_ID, payload});
        MkStream_tWriter w;
        MkAssets_Material(w, m);
        if (payload.empty())
        {
            // The writer always adds one: write a bare material by hand.
            w = {};
            MkStream_BeginChunk(w, 0x07);
            MkStream_BeginChunk(w, 0x01);
            MkStream_U32(w, 0);
            const uint8_t white[4] = {255, 255, 255, 255};
            MkStream_Bytes(w, white, 4);
            MkStream_U32(w, 0);
            MkStream_U32(w, 0);
            for (int i = 0; i < 3; ++i)
                MkStream_F32(w, 1.0f);
            MkStream_EndChunk(w);
            MkAssets_Extension(w, {});
            MkStream_EndChunk(w);
        }
        bytes = w.aBytes;
        if (Open(bytes, 0x07) == nullptr)
            return nullptr;
        return RpMaterialStreamRead(stream);
    }

    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Image(const matProp* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return {b, b + sizeof(matProp)};
}

}  // namespace

TEST_F(MatProps, MaterialsWithoutTheChunkHoldTheNewRecord)
{
    RpMaterial* created = RpMaterialCreate();
    ASSERT_NE(created, nullptr);
    const matProp* p = matProp_getProps(created);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->mName, "abcdefghijklmno");
    EXPECT_EQ(p->mIndex, 0u);
    EXPECT_EQ(p->mAlpha, 1.0f);
    RpMaterialDestroy(created);
    p = nullptr;

    RpMaterial* read = ReadMaterial({});
    ASSERT_NE(read, nullptr);
    const matProp* q = matProp_getProps(read);
    EXPECT_STREQ(q->mName, "abcdefghijklmno");
    EXPECT_EQ(q->mIndex, 0u);
    EXPECT_EQ(q->mAlpha, 1.0f);
    RpMaterialDestroy(read);

    // Destruction wipes the record.
    matProp record = {"abcdefghijklmno", 7, 0.5f};
    matProp_Destructor(&record, 0, sizeof record);
    EXPECT_EQ(record.mIndex, 0xFFFFFFFFu);
    for (char c : record.mName)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(matProp_StreamGetSize(nullptr, 0, 0), 24);
}

TEST_F(MatProps, The24BytesRoundTripIncludingWhatFollowsTheNamesZero)
{
    std::vector<uint8_t> payload = MkAssets_MatPropPayload("cap", 0x1234, 0.25f);
    payload[5] = 'x';  // after the name's zero
    payload[15] = 'y';
    RpMaterial* material = ReadMaterial(payload);
    ASSERT_NE(material, nullptr);
    const matProp* p = matProp_getProps(material);
    EXPECT_EQ(Image(p), payload);
    EXPECT_STREQ(p->mName, "cap");
    EXPECT_EQ(p->mIndex, 0x1234u);
    EXPECT_EQ(p->mAlpha, 0.25f);

    RwMemory mem{nullptr, 0};
    RwStream* ws = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &mem);
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(matProp_StreamWrite(ws, 24, material, sMatPropExtensionOffset, 24), ws);
    RwStreamClose(ws, &mem);
    ASSERT_GE(mem.length, 24u);
    EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + 24), payload);
    RwFree(mem.start);
    RpMaterialDestroy(material);
}

TEST_F(MatProps, PayloadsOfOtherSizesCopyAtMost24Bytes)
{
    const std::vector<uint8_t> full = MkAssets_MatPropPayload("glove", 9, 0.5f);
    // Longer: the first 24 bytes count, the rest is skipped and the material still reads.
    std::vector<uint8_t> longer = full;
    longer.insert(longer.end(), 8, 0xAB);
    RpMaterial* a = ReadMaterial(longer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Image(matProp_getProps(a)), full);
    RpMaterialDestroy(a);
    // Shorter: only its bytes are copied over the new record.
    const std::vector<uint8_t> shorter(full.begin(), full.begin() + 8);
    RpMaterial* b = ReadMaterial(shorter);
    ASSERT_NE(b, nullptr);
    const matProp* p = matProp_getProps(b);
    EXPECT_STREQ(p->mName, "glove");
    EXPECT_EQ(p->mName[8], 'i');  // the rest of the new record's letters
    EXPECT_EQ(p->mIndex, 0u);
    EXPECT_EQ(p->mAlpha, 1.0f);
    RpMaterialDestroy(b);
}
