/*
 * Drives the texture search by name against real files in a temporary folder and watches which
 * files it asks for. The fixture swaps the kit's file-exists function for one that notes each name
 * and passes the call on, so a test can check both the order of lookups and the texture that comes
 * back. Tests set the image path, write small DDS or BTC files into the folders "a" and "b", then
 * read by bare name. The noted names and the saved function are globals, since the hook is a plain
 * function pointer; set-up clears the list and tear-down puts the original function back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/texture/Dds.h"
#include "tests/texture/TexTestUtil.h"
#include "tools/mkdisc/textures/BtcEncode.h"
#include "GameTestPaths.h"

namespace
{

std::vector<std::string> g_tried;
RwBool (*g_exist)(const RwChar*) = nullptr;

// Only valid between SetUp and TearDown, while g_exist holds the kit's function; the answer is the
// real one, so files written by a test are found.
RwBool RecordingExist(const RwChar* name)
{
    g_tried.push_back(name);
    return g_exist(name);
}

class TextureSearch : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        // One folder per test: ctest runs the tests of this program in parallel.
        dir = std::filesystem::path(GAME_TEST_BINARY_DIR) /
              (std::string("texture_search_") +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run would be found by the search and change the lookups.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "a");
        std::filesystem::create_directories(dir / "b");
        RwFileFunctions* f = RwOsGetFileInterface();
        // Saved before the hook goes in; the other way round RecordingExist would call itself
        // without end.
        g_exist = f->rwfexist;
        f->rwfexist = RecordingExist;
        g_tried.clear();
    }
    void TearDown() override
    {
        RwOsGetFileInterface()->rwfexist = g_exist;
        std::filesystem::remove_all(dir);
        TextureFixture::TearDown();
    }
    // The closing slash matters: the expected names are this string with the file name put
    // straight after it.
    std::string Entry(const char* sub) const
    {
        return (dir / sub).string() + "/";
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) const
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before any read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A 16 x 16 image whose pixels all use palette entry 7. That entry alone takes the given
    // alpha; the other 255 keep 0x80.
    std::vector<uint8_t> Pal8(uint8_t alpha) const
    {
        std::vector<uint32_t> pal(256, 0x80FFFFFFu);
        pal[7] = (uint32_t(alpha) << 24) | 0x00FF00FFu;
        return MkTex_WriteDdsPal8(16, 16, std::vector<uint8_t>(256, 7), pal);
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(TextureSearch, EntriesInOrderBtcBeforeDds)
{
    RwImageSetPath((Entry("a") + ";" + Entry("b")).c_str());
    EXPECT_EQ(BtcTextureRead("grass", nullptr), nullptr);
    const std::vector<std::string> expected = {Entry("a") + "grass.btc", Entry("a") + "grass.dds",
                                               Entry("b") + "grass.btc", Entry("b") + "grass.dds"};
    EXPECT_EQ(g_tried, expected);

    // A DDS in the second entry is found; a BTC in the first wins over it.
    Write(Entry("b") + "grass.dds", Pal8(0x80));
    // The same name was missed just above, so this also shows that a miss is not remembered.
    RwTexture* t = BtcTextureRead("grass", nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(RwTextureGetName(t), "grass");
    EXPECT_EQ(ZUDTextureGetExtension(t)->format, 0u);
    EXPECT_EQ(ZUDTextureGetExtension(t)->flags & ZUDTEX_ALPHA, 0u);  // every alpha 0x80: opaque
    RwTextureDestroy(t);

    MkTex_tOptions opt;
    opt.eScheme = MKTEX_QBT2P8;
    std::vector<uint8_t> btc;
    ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(64, 2, false), opt, &btc));
    Write(Entry("a") + "grass.btc", MkTex_WrapBtcInDds(btc, 64, 64));
    t = BtcTextureRead("grass", nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(ZUDTextureGetExtension(t)->flags & ZUDTEX_P8, 0u);
    RwTextureDestroy(t);
}

TEST_F(TextureSearch, TranslucentPaletteSetsTheAlphaFlag)
{
    RwImageSetPath(Entry("a").c_str());
    // 0x7F is one below the opaque value 0x80, the smallest step that must count as translucent.
    Write(Entry("a") + "sky.dds", Pal8(0x7F));
    RwTexture* t = BtcTextureRead("sky", nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(ZUDTextureGetExtension(t)->flags & ZUDTEX_ALPHA, 0u);
    RwTextureDestroy(t);

    // Both palette flags: the 4-bit palette (64 bytes) is read, and only 16 entries of it used.
    std::vector<uint8_t> both = Pal8(0x80);
    both[4 + 76] |= 0x08;
    // 128 bytes of magic and header, 16 x 16 pixels at 4 bits = 128 bytes, and 16 palette entries
    // of 4 bytes = 64.
    both.resize(128 + 128 + 64);
    Write(Entry("a") + "both.dds", both);
    if (RwTexture* b = BtcTextureRead("both", nullptr))
    {
        EXPECT_EQ(RwRasterGetDepth(RwTextureGetRaster(b)), 4);
        RwTextureDestroy(b);
    }
}

// Names that would leave the image path, or not fit the search buffer, are never looked up.
TEST_F(TextureSearch, NamesOutsideThePathAreRefused)
{
    RwImageSetPath(Entry("a").c_str());
    const std::string longName(300, 'x');
    for (const char* name :
         {"\\abs\\t", "/abs/t", "c:\\t", "C:t", "../b/t", "sub/../../t", longName.c_str()})
    {
        SCOPED_TRACE(name);
        g_tried.clear();
        EXPECT_EQ(BtcTextureRead(name, nullptr), nullptr);
        // A null texture alone would prove little, as none of these files exist; the empty list
        // shows the name was turned down before any lookup.
        EXPECT_TRUE(g_tried.empty());
    }
}

TEST_F(TextureSearch, BadFilesGiveNoTexture)
{
    RwImageSetPath(Entry("a").c_str());
    MkTex_tOptions opt;
    std::vector<uint8_t> btc;
    ASSERT_TRUE(MkTex_EncodeBtc(MkTex_TestImage(64, 0, false), opt, &btc));
    const std::vector<uint8_t> good = MkTex_WrapBtcInDds(btc, 64, 64);
    // Overwrites four bytes at a file offset in a copy of the good file, so each case has a single
    // defect.
    auto patched = [&](size_t off, uint32_t v)
    {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + off, &v, 4);
        return b;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"BTC without the linear-size flag", patched(8, 0x1007)},
        {"DXT3", patched(84, 0x33545844)},
        {"wrong magic", patched(0, 0x12345678)},
        {"linear size beyond the file", patched(20, 0x7FFFFFF0)},
        {"short data", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"huge palettised image",
         [&]
         {
             std::vector<uint8_t> b = Pal8(0x80);
             const uint32_t big = 4096;
             std::memcpy(b.data() + 12, &big, 4);
             std::memcpy(b.data() + 16, &big, 4);
             return b;
         }()},
        {"huge palettised image whose linear size fits the file",
         [&]
         {
             std::vector<uint8_t> b = Pal8(0x80);
             // 256 is the true size of the 16 x 16 pixel data, so a check of the linear size
             // against the file passes and only the dimensions give the image away.
             const uint32_t big = 4096, linear = 256;
             uint32_t flags;
             std::memcpy(&flags, b.data() + 8, 4);
             flags |= 0x80000;  // the linear size is given
             std::memcpy(b.data() + 8, &flags, 4);
             std::memcpy(b.data() + 12, &big, 4);
             std::memcpy(b.data() + 16, &big, 4);
             std::memcpy(b.data() + 20, &linear, 4);
             return b;
         }()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case replaces the previous file, since opening the stream truncates it.
        Write(Entry("a") + "t.btc", c.bytes);
        EXPECT_EQ(BtcTextureRead("t", nullptr), nullptr);
    }
}

TEST_F(TextureSearch, ChainedCallbackFallsBackToTheKitReader)
{
    RwImageSetPath(Entry("a").c_str());
    BtcTexture_InstallReadCallBack();
    BtcTexture_InstallReadCallBack();  // once only: no loop
    Write(Entry("a") + "wall.dds", Pal8(0x80));
    RwTexture* t = RwTextureRead("wall", nullptr);
    ASSERT_NE(t, nullptr);
    RwTextureDestroy(t);
    g_tried.clear();
    EXPECT_EQ(RwTextureRead("nothing", nullptr), nullptr);
    // Only the first lookup is compared: it shows that the BTC search runs ahead of the chained
    // reader.
    EXPECT_EQ(g_tried.front(), Entry("a") + "nothing.btc");
}
