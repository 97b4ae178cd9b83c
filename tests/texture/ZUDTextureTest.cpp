/*
 * Checks the record that the ZUDTEXTURE_PLUGIN_ID plugin adds to a texture: its defaults, its
 * bytes in the current and older layouts, the format index derived from it, how it is copied, and
 * its absence in an engine run without the plugin. The stream tests fill a record in place, turn
 * the texture into bytes with WriteExtension and load them into a second texture with
 * ReadExtension. Rasters come from MakeRaster with different seeds, so one that lands in the wrong
 * slot can be told apart. Where exact bytes matter, Words and OneSubChunk build the stream by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/texture/TexTestUtil.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

class ZUDTexturePlugin : public TextureFixture
{
};

// A small PAL8 raster with recognisable pixels and palette.
RwRaster* MakeRaster(int seed)
{
    RwRaster* r =
        RwRasterCreate(8, 8, 8, rwRASTERTYPETEXTURE | rwRASTERFORMATPAL8 | rwRASTERFORMAT8888);
    // The cast wraps at 256, so with seed 1 byte 37 is 37 * 7 + 1 = 260, stored as 4. The seed
    // shifts the whole pattern, which gives rasters of different seeds different contents.
    for (RwUInt32 i = 0; i < r->sky.pixelSize; ++i)
        r->pixelBlock[i] = static_cast<RwUInt8>(i * 7 + seed);
    for (RwUInt32 i = 0; i < r->sky.paletteSize; ++i)
        r->paletteBlock[i] = static_cast<RwUInt8>(i * 3 + seed);
    r->sky.flags = 1;  // current layout
    // Tags the raster with its seed: seed 3 gives 0x1237, the value the round-trip test looks for
    // in the swizzled slot.
    r->sky.tex0Lsb = 0x1234u + static_cast<RwUInt32>(seed);
    r->sky.cacheSize = 100;
    return r;
}

// Wraps the body as a single plugin chunk inside an extension, the same framing WriteExtension
// produces, so the result can be compared with it or fed to ReadExtension.
std::vector<uint8_t> OneSubChunk(const std::vector<uint8_t>& body)
{
    MkStream_tWriter w;
    MkStream_BeginExtension(w);
    MkStream_PluginChunk(w, ZUDTEXTURE_PLUGIN_ID, body);
    MkStream_EndExtension(w);
    return w.aBytes;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    MkStream_tWriter w;
    for (uint32_t v : words)
        MkStream_U32(w, v);
    return w.aBytes;
}

}  // namespace

TEST_F(ZUDTexturePlugin, NewRecordIsPlainAndUnbatched)
{
    RwTexture* t = RwTextureCreate(nullptr);
    const _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->format, 0u);
    EXPECT_EQ(ext->batchIndex, -1);
    EXPECT_EQ(ext->pDetailRaster, nullptr);
    // A plain texture writes marker, format 0 and flags.
    const std::vector<uint8_t> bytes = WriteExtension(t);
    // The comparison takes in both chunk headers, so a single extra field written for a plain
    // texture would fail here.
    EXPECT_EQ(bytes, OneSubChunk(Words({0x80000001u, 0, 0})));
    RwTexture* back = RwTextureCreate(nullptr);
    ASSERT_TRUE(ReadExtension(back, bytes));
    EXPECT_EQ(ZUDTextureGetExtension(back)->format, 0u);
    RwTextureDestroy(t);
    RwTextureDestroy(back);
}

TEST_F(ZUDTexturePlugin, CompressedRecordRoundTripsWithItsRasters)
{
    RwTexture* t = RwTextureCreate(nullptr);
    _ZUDTextureExt* ext = ZUDTextureGetExtension(t);
    ext->format = 0x50300;
    ext->flags = ZUDTEX_DETAIL | ZUDTEX_PALETTE | ZUDTEX_BTC | ZUDTEX_P8;
    ext->width = ext->height = 64;
    // 64 is 2 to the 6th, so tw and th agree with the width and height set above.
    ext->tw = ext->th = 6;
    ext->index = 37;
    ZUDTexture_SetVuData(ext);
    // Three of the four raster slots are filled. pColorRaster stays null, and the copy must come
    // back with it null as well.
    ext->pDetailRaster = MakeRaster(1);
    ext->pPaletteRaster = MakeRaster(2);
    ext->pSwizzledColorRaster = MakeRaster(3);
    const std::vector<uint8_t> bytes = WriteExtension(t);
    ASSERT_FALSE(bytes.empty());
    // Sub-chunk payload = 48 + three records of 88 bytes plus their data.
    const RwInt32 raster = 88 + static_cast<RwInt32>(ext->pDetailRaster->sky.pixelSize +
                                                     ext->pDetailRaster->sky.paletteSize);
    // The three rasters have the same dimensions and format, so the length of one record, times
    // three, covers them all.
    EXPECT_EQ(ZUDTextureStream_BodySize(ext), 48 + 3 * raster);

    RwTexture* back = RwTextureCreate(nullptr);
    ASSERT_TRUE(ReadExtension(back, bytes));
    const _ZUDTextureExt* b = ZUDTextureGetExtension(back);
    EXPECT_EQ(b->format, ext->format);
    EXPECT_EQ(b->flags, ext->flags);
    EXPECT_EQ(b->index, 37u);
    // 37 is 2 x 16 + 5: the two expected words hold bit 5 and the number 2 shifted left by two.
    EXPECT_EQ(b->vuData[0], 1u << 5);
    EXPECT_EQ(b->vuData[1], (0u) | (2u << 2));
    // The test never calls ZUDTexture_SetFormatIndex itself, yet the record that was read must
    // carry the index.
    EXPECT_EQ(b->formatIndex, 3);  // QBT1P8, width 64
    EXPECT_EQ(b->pColorRaster, nullptr);
    ASSERT_NE(b->pSwizzledColorRaster, nullptr);
    EXPECT_EQ(b->pSwizzledColorRaster->sky.tex0Lsb, 0x1234u + 3);
    EXPECT_EQ(0, std::memcmp(b->pSwizzledColorRaster->pixelBlock,
                             ext->pSwizzledColorRaster->pixelBlock, 64));
    EXPECT_EQ(0, std::memcmp(b->pDetailRaster->paletteBlock, ext->pDetailRaster->paletteBlock,
                             ext->pDetailRaster->sky.paletteSize));
    RwTextureDestroy(t);
    RwTextureDestroy(back);
}

TEST_F(ZUDTexturePlugin, OlderLayouts)
{
    // The single word 0: plain, flags 0.
    RwTexture* t = RwTextureCreate(nullptr);
    // A leftover value that reading has to overwrite; with flags already 0 the check below would
    // prove nothing.
    ZUDTextureGetExtension(t)->flags = 0x55;
    ASSERT_TRUE(ReadExtension(t, OneSubChunk(Words({0}))));
    EXPECT_EQ(ZUDTextureGetExtension(t)->flags, 0u);
    RwTextureDestroy(t);

    // Flags 0x10 in the older layout mean all four rasters: four records must follow.
    RwTexture* src = RwTextureCreate(nullptr);
    _ZUDTextureExt* e = ZUDTextureGetExtension(src);
    e->format = 0x60300;
    // These are also the flags the reader must arrive at from the older 0x10.
    e->flags = 0x1F;
    e->width = e->height = 128;
    e->pDetailRaster = MakeRaster(1);
    e->pColorRaster = MakeRaster(2);
    e->pPaletteRaster = MakeRaster(3);
    e->pSwizzledColorRaster = MakeRaster(4);
    std::vector<uint8_t> body = WriteExtension(src);
    RwTextureDestroy(src);
    // Strip the extension and sub-chunk headers, drop the marker and set flags to 0x10.
    std::vector<uint8_t> payload(body.begin() + 24, body.end());
    // With the marker gone, the format is word 0 and the flags are word 1, so byte 4 is the low
    // byte of the flags. Overwriting it turns 0x1F into 0x10.
    payload.erase(payload.begin(), payload.begin() + 4);
    payload[4] = 0x10;
    RwTexture* old = RwTextureCreate(nullptr);
    // OneSubChunk builds new headers, so the chunk lengths match the shortened payload.
    ASSERT_TRUE(ReadExtension(old, OneSubChunk(payload)));
    const _ZUDTextureExt* o = ZUDTextureGetExtension(old);
    EXPECT_EQ(o->flags, 0x1Fu);
    EXPECT_NE(o->pColorRaster, nullptr);
    EXPECT_NE(o->pSwizzledColorRaster, nullptr);
    RwTextureDestroy(old);

    // A truncated raster record fails the chunk; what was read is freed with the texture.
    payload.resize(payload.size() - 10);
    // The headers are rebuilt here too, so the chunk's length agrees with the cut payload and it
    // is the last raster record that comes up 10 bytes short.
    RwTexture* bad = RwTextureCreate(nullptr);
    EXPECT_FALSE(ReadExtension(bad, OneSubChunk(payload)));
    RwTextureDestroy(bad);
}

TEST(ZUDTextureFormatIndex, Table)
{
    struct Case
    {
        RwUInt32 format, flags, width;
        RwInt32 expected;
    };
    // The P8 flag selects another entry for the same format and width: 0x60001 at width 64 gives
    // 19 without it and 7 with it. Widths 512 and 32 both give 8 for 0x50000, while formats
    // 0x90000 and 0 give -1.
    const Case cases[] = {
        {0x50000, 0, 512, 8},        {0x50000, ZUDTEX_P8, 128, 2},
        {0x60001, 0, 64, 19},        {0x60000, 0, 256, 13},
        {0x60001, ZUDTEX_P8, 64, 7}, {0x90000, 0, 64, -1},
        {0x50000, 0, 32, 8},         {0, 0, 256, -1},
    };
    for (const Case& c : cases)
    {
        // The record starts zeroed and no case expects 0, so a call that left formatIndex alone
        // would fail in every row.
        _ZUDTextureExt ext{};
        ext.format = c.format;
        ext.flags = c.flags;
        ext.width = c.width;
        ZUDTexture_SetFormatIndex(&ext);
        EXPECT_EQ(ext.formatIndex, c.expected) << std::hex << c.format << " " << c.width;
    }
}

TEST_F(ZUDTexturePlugin, CopySharesRasters)
{
    RwTexture* a = RwTextureCreate(nullptr);
    RwTexture* b = RwTextureCreate(nullptr);
    ZUDTextureGetExtension(a)->pDetailRaster = MakeRaster(0);
    RwPluginRegEntry* e =
        _rwPluginRegistryFindEntry(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), ZUDTEXTURE_PLUGIN_ID);
    ASSERT_NE(e, nullptr);
    // The destination comes first: b receives a's record. The callback is taken from the registry
    // and called directly, with the offset and size registered for the plugin.
    e->copyCB(b, a, e->offset, e->size);
    EXPECT_EQ(ZUDTextureGetExtension(b)->pDetailRaster, ZUDTextureGetExtension(a)->pDetailRaster);
    ZUDTextureGetExtension(b)->pDetailRaster = nullptr;  // one owner frees it
    RwTextureDestroy(a);
    RwTextureDestroy(b);
}

// A kit started after one with the plugin, but without attaching it, gives its textures no
// record: the module must not keep the earlier kit's offset.
TEST(ZUDTexturePluginOffset, AKitWithoutThePluginGivesNoRecord)
{
    ASSERT_TRUE(RwEngineInit(nullptr, 0, 0));
    // Attaching has to come between RwEngineInit and RwEngineOpen, because plugin space in the
    // objects is fixed once the engine is opened.
    ASSERT_TRUE(ZUDTexturePluginAttach());
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineStart());
    RwTexture* t = RwTextureCreate(nullptr);
    EXPECT_NE(ZUDTextureGetExtension(t), nullptr);
    RwTextureDestroy(t);
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();

    ASSERT_TRUE(RwEngineInit(nullptr, 0, 0));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    ASSERT_TRUE(RwEngineStart());
    t = RwTextureCreate(nullptr);
    EXPECT_EQ(ZUDTextureGetExtension(t), nullptr);
    RwTextureDestroy(t);
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();
}
