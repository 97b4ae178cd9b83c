/*
 * Checks that strings, texture references and texture dictionaries built by the disc tools come
 * back intact through the RenderWare stream readers, and that the game's own writers give the same
 * bytes. A test fills a MkStream_tWriter, opens its bytes through the fixture, which leaves the
 * stream just past the wanted header, and calls the reader. The reference test installs a read
 * callback that leaves what it saw in a file-level record, because the settings it ran under are
 * put back before the reader returns. Broken input must give null, and the table of broken
 * dictionaries also compares dictionary and live block counts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/stream/StreamTextures.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/assets/Ballpark.h"

namespace
{

struct ReadSeen
{
    RwBool mip = 0, autoMip = 0;
    int calls = 0;
};
ReadSeen g_read;

// A read callback that makes a new texture and notes the mipmapping settings it ran under.
RwTexture* _MakeTexture(const RwChar* name, const RwChar*)
{
    ++g_read.calls;
    g_read.mip = RwTextureGetMipmapping();
    g_read.autoMip = RwTextureGetAutoMipmapping();
    // This one name stands for a texture that cannot be found; another name gets a texture without
    // a raster, enough for tests that look only at filter, addressing and references.
    if (std::strcmp(name, "nowhere") == 0)
        return nullptr;
    RwTexture* t = RwTextureCreate(nullptr);
    RwTextureSetName(t, name);
    return t;
}

// Walks the library's global list of dictionaries. The lambda captures nothing, so that it
// converts to a plain callback, and the counter travels through the data pointer.
int _CountDicts()
{
    int n = 0;
    RwTexDictionaryForAllTexDictionaries(
        [](RwTexDictionary* d, void* data)
        {
            ++*static_cast<int*>(data);
            // Returning the dictionary keeps the walk going; null would end it early and give too
            // low a count.
            return d;
        },
        &n);
    return n;
}

class TexturesTest : public AssetFixture
{
};

TEST_F(TexturesTest, StringsAreZeroPaddedAndWideStringsKeepTheLowBytes)
{
    MkStream_tWriter w;
    MkAssets_String(w, "abc");
    MkAssets_String(w, "abcd");
    MkAssets_UnicodeString(w, "abc");
    // A chunk header is 12 bytes with the payload size at offset 4. "abc" and its terminator fill
    // exactly 4 bytes, so no padding is added.
    EXPECT_EQ(w.aBytes[4], 4);
    // The second chunk starts at 12 + 4 = 16, so its size is at 20. "abcd" needs 5 bytes with its
    // terminator and is padded to 8.
    EXPECT_EQ(w.aBytes[12 + 4 + 4], 8);
    RwChar buf[rwSTRINGBUFFERSIZE];
    ASSERT_NE(Open(w, rwID_STRING), nullptr);
    // The stream is already past the first header: read the others through the search.
    RwChar first[4];
    // Reading the whole 4-byte payload puts the stream on the next header, where the search must
    // begin.
    ASSERT_EQ(RwStreamRead(stream, first, 4), 4u);
    EXPECT_STREQ(first, "abc");
    ASSERT_NE(_rwStringStreamFindAndRead(buf, sizeof(buf), stream), nullptr);
    EXPECT_STREQ(buf, "abcd");
    // The same reader takes the wide string chunk and narrows it.
    ASSERT_NE(_rwStringStreamFindAndRead(buf, sizeof(buf), stream), nullptr);
    EXPECT_STREQ(buf, "abc");

    // The game's own writer makes the same bytes.
    RwStream* out = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
    ASSERT_NE(_rwStringStreamWrite("abcd", out), nullptr);
    RwMemory mem{};
    RwStreamClose(out, &mem);
    // Bytes 16 to 36 of the first writer are the "abcd" chunk: 12 of header and 8 of padded
    // payload.
    EXPECT_EQ(std::vector<uint8_t>(mem.start, mem.start + mem.length),
              std::vector<uint8_t>(w.aBytes.begin() + 16, w.aBytes.begin() + 36));
    // Closing a memory stream opened for writing hands its buffer to the caller, who must free it.
    RwFree(mem.start);

    // A name longer than the readers' 128-byte buffers fails.
    MkStream_tWriter big;
    // The short string gives Open a chunk to stop at, so the long one is met by the search under
    // test.
    MkAssets_String(big, "x");
    MkAssets_String(big, std::string(130, 'n'));
    ASSERT_NE(Open(big, rwID_STRING), nullptr);
    ASSERT_EQ(RwStreamRead(stream, first, 4), 4u);
    EXPECT_EQ(_rwStringStreamFindAndRead(buf, sizeof(buf), stream), nullptr);
}

TEST_F(TexturesTest, TextureReferenceSetsMipmappingForTheReadAndFilterOnNewTextures)
{
    RwTextureSetReadCallBack(_MakeTexture);
    struct Case
    {
        RwUInt32 word;
        RwBool mip, autoMip;
        RwTextureAddressMode u, v;
    };
    // The low byte is the filter, the next four bits U addressing and the four above them V.
    // 0x1106 gives filter 6 with both wrapped. 0x10306 has V of 0, which takes U's clamp, and bit
    // 16 turns automatic mipmaps off. In 0x2102 filter 2 uses no mipmaps, so both settings are off
    // without that bit.
    const Case cases[] = {
        {0x1106, 1, 1, rwTEXTUREADDRESSWRAP, rwTEXTUREADDRESSWRAP},
        {0x10306, 1, 0, rwTEXTUREADDRESSCLAMP, rwTEXTUREADDRESSCLAMP},
        {0x2102, 0, 0, rwTEXTUREADDRESSWRAP, rwTEXTUREADDRESSMIRROR},
    };
    for (const Case& c : cases)
    {
        MkStream_tWriter w;
        MkAssets_TextureRef(w, c.word, "made");
        ASSERT_NE(Open(w, rwID_TEXTURE), nullptr);
        RwTexture* t = RwTextureStreamRead(stream);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(g_read.mip, c.mip) << std::hex << c.word;
        EXPECT_EQ(g_read.autoMip, c.autoMip) << std::hex << c.word;
        EXPECT_EQ(RwTextureGetFilterMode(t), static_cast<RwTextureFilterMode>(c.word & 0xFF));
        EXPECT_EQ(RwTextureGetAddressingU(t), c.u);
        EXPECT_EQ(RwTextureGetAddressingV(t), c.v);
        EXPECT_FALSE(RwTextureGetMipmapping()) << "restored";
        // A texture that joined a dictionary goes with it. The cases share the name "made", so one
        // left behind could be found by the next case instead of being read afresh.
        if (t->dict != nullptr)
            RwTexDictionaryDestroy(t->dict);
        else
            RwTextureDestroy(t);
    }

    // A texture already in a dictionary gains a reference and keeps its own filter.
    RwTexDictionary* dict = RwTexDictionaryCreate();
    RwTexture* held = RwTextureCreate(nullptr);
    RwTextureSetName(held, "held");
    RwTextureSetFilterMode(held, rwFILTERNEAREST);
    RwTexDictionaryAddTexture(dict, held);
    MkStream_tWriter w;
    MkAssets_TextureRef(w, 0x1106, "held");
    ASSERT_NE(Open(w, rwID_TEXTURE), nullptr);
    EXPECT_EQ(RwTextureStreamRead(stream), held);
    // One reference comes from the creation and one from the read. The destroy below gives back
    // the read's, and destroying the dictionary at the end releases the other.
    EXPECT_EQ(held->refCount, 2);
    EXPECT_EQ(RwTextureGetFilterMode(held), rwFILTERNEAREST);
    RwTextureDestroy(held);

    // Not found: null, and the stream is past the texture's extension.
    MkStream_tWriter m;
    MkAssets_TextureRef(m, 0x1106, "nowhere", "", {{0x11F, MkAssets_UserDataPayload({})}});
    MkAssets_String(m, "after");
    ASSERT_NE(Open(m, rwID_TEXTURE), nullptr);
    // Starts as true so that the check proves the reader cleared it; the failing case further down
    // starts from false for the same reason.
    bool failed = true;
    EXPECT_EQ(_rwTextureStreamReadChecked(stream, &failed), nullptr);
    EXPECT_FALSE(failed) << "a missing texture lets the read go on";
    RwChar buf[rwSTRINGBUFFERSIZE];
    // A stream left in front of the reference's own strings would give one of those instead of
    // "after".
    ASSERT_NE(_rwStringStreamFindAndRead(buf, sizeof(buf), stream), nullptr);
    EXPECT_STREQ(buf, "after");

    // Found, but its extension does not read (user data announcing 1,000 arrays): a failure.
    MkStream_tWriter bad;
    // 0xE8, 0x03 is 1,000 in little-endian order, and the payload ends right after that count.
    MkAssets_TextureRef(bad, 0x1106, "made", "", {{0x11F, {0xE8, 0x03, 0, 0}}});
    ASSERT_NE(Open(bad, rwID_TEXTURE), nullptr);
    failed = false;
    EXPECT_EQ(_rwTextureStreamReadChecked(stream, &failed), nullptr);
    EXPECT_TRUE(failed);
    RwTexDictionaryDestroy(dict);
}

TEST_F(TexturesTest, DictionaryOfNativeTexturesWithTheirRasterRecords)
{
    std::vector<MkAssets_tNativeTexture> textures = MkAssets_ParkTextures();
    textures[1].ext = {{0x110, MkAssets_SkyTexturePayload(0x1234)}};
    MkStream_tWriter w;
    MkAssets_TexDictionary(w, textures);
    ASSERT_NE(Open(w, rwID_TEXDICTIONARY), nullptr);
    RwTexDictionary* dict = RwTexDictionaryStreamRead(stream);
    ASSERT_NE(dict, nullptr);
    ASSERT_EQ(RwTexDictionaryCount(dict), 2);
    RwTexture* dirt = RwTexDictionaryFindNamedTexture(dict, "dirt");
    ASSERT_NE(dirt, nullptr);
    const RwRaster* r = RwTextureGetRaster(dirt);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 16);
    EXPECT_EQ(r->depth, 32);
    EXPECT_EQ(r->sky.mipmapKL, 0x1234);
    EXPECT_EQ(r->sky.tex0Lsb, textures[1].uTex0Lsb);
    // 16 texels of 32 bits make 64 bytes a row, so 1,024 bytes are 16 rows.
    EXPECT_EQ(r->sky.pixelSize, 1024u);
    EXPECT_EQ(0, std::memcmp(r->pixelBlock, textures[1].aPixels.data(), 1024));
    EXPECT_EQ(RwTextureGetAddressingV(dirt), rwTEXTUREADDRESSWRAP);

    // The game's native-texture writer makes the bytes the disc writer made.
    MkStream_tWriter one;
    MkAssets_tNativeTexture expected = textures[1];
    expected.uMipmapKL = 0x1234;  // the extension's value replaced the record's
    MkAssets_NativeTexture(one, expected);
    RwStream* out = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, nullptr);
    ASSERT_TRUE(SkyNativeTextureWrite(out, dirt));
    RwMemory mem{};
    RwStreamClose(out, &mem);
    const std::vector<uint8_t> written(mem.start, mem.start + mem.length);
    // Equal sizes first, so the loop below can index both arrays; it goes byte by byte to name the
    // first one that differs.
    ASSERT_EQ(written.size(), one.aBytes.size());
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], one.aBytes[i]) << "byte " << i;
    RwFree(mem.start);
    RwTexDictionaryDestroy(dict);
}

TEST_F(TexturesTest, OlderRasterLayoutKeepsThePaletteAfterThePixels)
{
    MkAssets_tNativeTexture t;
    t.sName = "pal";
    t.iWidth = t.iHeight = 64;
    t.iDepth = 8;
    t.uTypeFormat = 0x2504;
    t.uLayout = 1;
    // 64 x 64 texels of 8 bits are 4,096 bytes, and 256 palette entries of 4 bytes are 1,024. The
    // fill values 3 and 9 differ, so byte 4,096 tells palette from pixels.
    t.aPixels.assign(4096, 3);
    t.aPalette.assign(1024, 9);
    MkStream_tWriter w;
    MkAssets_TexDictionary(w, {t});
    ASSERT_NE(Open(w, rwID_TEXDICTIONARY), nullptr);
    RwTexDictionary* dict = RwTexDictionaryStreamRead(stream);
    ASSERT_NE(dict, nullptr);
    const RwRaster* r = RwTextureGetRaster(RwTexDictionaryFindNamedTexture(dict, "pal"));
    EXPECT_EQ(r->pixelBlock[4096], 9) << "palette 4,096 bytes into the pixel memory";
    EXPECT_EQ(r->sky.flags & 0x02, 0x02);
    RwTexDictionaryDestroy(dict);
}

TEST_F(TexturesTest, BrokenDictionariesLeaveNothingBehind)
{
    struct Case
    {
        const char* what;
        void (*spoil)(std::vector<MkAssets_tNativeTexture>&);
    };
    // Every case spoils the second texture, so the first has already been read when the failure
    // comes and has to be released along with the dictionary.
    const Case cases[] = {
        {"K/L extension of 8 bytes",
         [](std::vector<MkAssets_tNativeTexture>& t) {
             t[1].ext = {{0x110, MkStream_Words({1, 2})}};
         }},
        {"K/L extension twice",
         [](std::vector<MkAssets_tNativeTexture>& t)
         {
             // Either payload alone is well formed; it is the repeat that must be refused.
             t[1].ext = {{0x110, MkAssets_SkyTexturePayload(0xFC0)},
                         {0x110, MkAssets_SkyTexturePayload(0xFC0)}};
         }},
        {"raster of width 0", [](std::vector<MkAssets_tNativeTexture>& t) { t[1].iWidth = 0; }},
        {"depth of 7 bits", [](std::vector<MkAssets_tNativeTexture>& t) { t[1].iDepth = 7; }},
        {"raster layout 3", [](std::vector<MkAssets_tNativeTexture>& t) { t[1].uLayout = 3; }},
        // The record says 4096 x 4096 texels of 32 bits; the file holds a few hundred bytes.
        {"raster larger than its data",
         [](std::vector<MkAssets_tNativeTexture>& t) { t[1].iWidth = t[1].iHeight = 4096; }},
    };
    const int before = _CountDicts();
    for (const Case& k : cases)
    {
        std::vector<MkAssets_tNativeTexture> textures = MkAssets_ParkTextures();
        k.spoil(textures);
        MkStream_tWriter w;
        MkAssets_TexDictionary(w, textures);
        ASSERT_NE(Open(w, rwID_TEXDICTIONARY), nullptr) << k.what;
        // Counted after the stream is open, so what opening it allocates is in both counts and
        // only the read is measured.
        const int liveBefore = rwtest::g_iLiveBlocks;
        EXPECT_EQ(RwTexDictionaryStreamRead(stream), nullptr) << k.what;
        EXPECT_EQ(_CountDicts(), before) << k.what;
        EXPECT_EQ(rwtest::g_iLiveBlocks, liveBefore) << k.what << ": blocks left behind";
    }
    // A second texture of another platform.
    MkStream_tWriter w;
    MkAssets_TexDictionary(w, MkAssets_ParkTextures());
    std::vector<uint8_t> b = w.aBytes;
    const uint8_t tag[] = {'P', 'S', '2', 0};
    auto second = std::search(b.begin() + 40, b.end(), tag, tag + 4);
    // Searching again from 4 bytes past the first tag finds the second texture's; the first
    // texture stays valid.
    second = std::search(second + 4, b.end(), tag, tag + 4);
    ASSERT_NE(second, b.end());
    second[0] = 'X';
    ASSERT_NE(Open(b, rwID_TEXDICTIONARY), nullptr);
    EXPECT_EQ(RwTexDictionaryStreamRead(stream), nullptr);
    EXPECT_EQ(_CountDicts(), before);
}

}  // namespace
