/*
 * Checks how a player gets a head, a skin letter and a portrait. Plan() describes three players
 * and the create rows; MkRes_HeadData turns it into bytes, Resource_AdoptHeadData takes them in
 * and the ClResource lookups answer from them. The portrait tests request pictures from a ring of
 * slots and call updateAsyncIOStatus to let the reads finish, so the first request for a picture
 * answers null. The last tests read head models and look at the texture or clump that ends up in
 * use.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwRaster.h"
#include "src/anim/ClHead.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Loader.h"
#include "src/stats/StatsDB.h"
#include "tests/core/resource/ResourceFixture.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Heads.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// Three players (ids 10, 20, 30; only 20 without a head of his own) and the 36 create rows.
MkRes_tHeadPlan Plan()
{
    MkRes_tHeadPlan plan;
    plan.players = {{10, "pt10", "hd10"}, {20, "pt20", ""}, {30, "", "hd30"}};
    // Rows 11 to 14 hold the four generic heads with the letters A, B, L and W. Of the other rows
    // only 29 has an A, so a lookup that lands on the wrong row shows up in the skin as well as in
    // the name.
    for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
    {
        const char* g[4] = {"generic_asian", "generic_black", "generic_latino", "generic_white"};
        if (i >= 11 && i <= 14)
            plan.create.emplace_back(g[i - 11], "ABLW"[i - 11]);
        else
            plan.create.emplace_back("face" + std::to_string(i), i == 29 ? 'A' : 'B');
    }
    return plan;
}

// Fills only the fields the lookups here depend on and zeroes the rest; a y or Y in cCreated marks
// a created player.
Stats_tDBForm Player(int iId, char cSkin, char cCreated = 0, int iFace = 0, int iGenerated = 0)
{
    Stats_tDBForm p{};
    p.s16GENERAL_ID = int16_t(iId);
    p.cGEN_SKIN_COLOR = uint8_t(cSkin);
    p.cIS_BUILD_A_PLAYER_SLOT = uint8_t(cCreated);
    p.s16ACC_FACE_GEOMETRY_INDEX = int16_t(iFace);
    p.s8GEN_IS_GENERATED_PLAYER = int8_t(iGenerated);
    return p;
}

TEST(HeadData, PlayersHeadsAndSkins)
{
    ASSERT_TRUE(Resource_AdoptHeadData(MkRes_HeadData(Plan()).data(),
                                       uint32_t(MkRes_HeadData(Plan()).size())));
    // The first and last ids are found, an id between rows or outside them is not.
    const int aiFound[][2] = {{10, 1}, {30, 1}, {20, 1}, {15, 0}, {5, 0}, {35, 0}};
    for (const auto& f : aiFound)
        EXPECT_EQ(ClResource::findPlayerData(f[0]) != nullptr, f[1] != 0) << f[0];

    struct Case
    {
        const char* pszWhat;
        Stats_tDBForm player;
        const char* pszHead;
        char cSkin;
        bool bGeneric;
        const char* pszPortrait;
    };
    // A created player takes head and skin from the create row his face index names, and row 0
    // when the index is outside 0 to 35, but keeps the portrait of his id. Others use their own
    // head, or a generic one chosen by skin letter if their row has none or the id is unknown; the
    // letter comes back in upper case.
    const Case cases[] = {
        {"own head", Player(10, 'W'), "hd10", 'W', false, "pt10"},
        {"no head of his own", Player(20, 'l'), "generic_latino", 'L', true, "pt20"},
        {"skin y", Player(99, 'y'), "generic_asian", 'Y', true, nullptr},
        {"skin X", Player(99, 'X'), "generic_white", 'X', true, nullptr},
        {"created, face row 29", Player(10, 'W', 'y', 29), "face29", 'A', false, "pt10"},
        {"created, face row past the set", Player(10, 'W', 'Y', 40), "face0", 'B', false, "pt10"},
        {"created, face row below the set", Player(10, 'W', 'Y', -1), "face0", 'B', false, "pt10"},
        {"generated player", Player(30, 'B', 0, 0, 1), "hd30", 'B', false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_STREQ(ClResource::getHeadName(&c.player), c.pszHead);
        EXPECT_EQ(ClResource::getSkinColor(&c.player), c.cSkin);
        EXPECT_EQ(ClResource::testHead(&c.player), c.bGeneric);
        if (c.pszPortrait != nullptr)
            EXPECT_STREQ(ClResource::getPortraitName(&c.player), c.pszPortrait);
        else
            EXPECT_EQ(ClResource::getPortraitName(&c.player), nullptr);
    }
    EXPECT_STREQ(ClResource::getHeadName(nullptr), "generic_white");
    EXPECT_EQ(ClResource::getSkinColor(nullptr), 'W');
}

TEST(HeadData, ABrokenFileIsRefusedWholeForGenericHeads)
{
    const std::vector<uint8_t> good = MkRes_HeadData(Plan());
    // Copies the good file and overwrites one 32-bit word, at 0, 4, 8 or 12 in the 16-byte header.
    auto with = [&](size_t uAt, uint32_t uValue)
    {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + uAt, &uValue, 4);
        return b;
    };
    std::vector<uint8_t> unsorted = good;
    std::memcpy(unsorted.data() + 16, "\x1F\0\0\0", 4);  // first id 31 > 20
    std::vector<uint8_t> unterminated = good;
    std::memset(unterminated.data() + 16 + 4, 'x', RESOURCE_HEADDATA_STEM);
    std::vector<uint8_t> generic = good;
    // Player rows take 44 bytes and create rows 24, so this is create row 14, at 16 + 132 + 336 =
    // 484. Seven bytes include the terminating zero, so the new name is well formed and is refused
    // only because that row must stay generic.
    std::memcpy(generic.data() + 16 + 3 * 44 + 14 * 24, "face14", 7);
    std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<uint8_t> tooMany = with(8, RESOURCE_PLAYER_DATA_MAX + 1);
    const struct
    {
        const char* pszWhat;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"magic", with(0, 0x54414458)},
        {"version", with(4, 2)},
        {"rows over 1,170", tooMany},
        {"create rows", with(12, 35)},
        {"size", shortFile},
        {"ids out of order", unsorted},
        {"unterminated stem", unterminated},
        {"generic row renamed", generic},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Good data goes in first, so the refusal must also drop what was there: the count falls
        // to 0 and player 10 gets a generic head instead of hd10.
        ASSERT_TRUE(Resource_AdoptHeadData(good.data(), uint32_t(good.size())));
        EXPECT_FALSE(Resource_AdoptHeadData(c.bytes.data(), uint32_t(c.bytes.size())));
        EXPECT_EQ(Resource_PlayerDataCount(), 0);
        const Stats_tDBForm p = Player(10, 'B');
        EXPECT_STREQ(ClResource::getHeadName(&p), "generic_black");
        EXPECT_EQ(ClResource::getPortraitName(&p), nullptr);
    }
}

// The ring made by the system set's portrait stages, reads held until the test polls.
class PortraitRing : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        res->mPortraitDirFile = ClRwFileSys::openDirFile("PORTRAIT.DIR", 1, 1);
        ASSERT_GT(res->mPortraitDirFile, 0);
        // Starts at the portrait stages and steps until initSystem answers non-zero; the limit
        // keeps a stuck stage from hanging the test.
        res->mSystemStage = 6;
        for (int i = 0; i < 1000 && res->initSystem() == 0; ++i)
        {
        }
        for (RwTexture* p : res->mpShellPortraits)
            ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        // Reads still under way get time to finish before the textures go, since a late one could
        // copy into a destroyed texture. Null slots are possible because TearDown also runs when
        // SetUp stops at a failed assertion.
        for (int i = 0; i < 200; ++i)
            ClRwFileSys::updateAsyncIOStatus();
        for (RwTexture*& p : res->mpShellPortraits)
            if (p != nullptr)
                RwTextureDestroy(p);
        ResourceFixture::TearDown();
    }
    void Poll()
    {
        for (int i = 0; i < 200; ++i)
            ClRwFileSys::updateAsyncIOStatus();
    }
    std::string Name(int iSlot) const
    {
        return RwTextureGetName(res->mpShellPortraits[iSlot]);
    }
    // The first palette entry's red, which tells the portraits apart (0x10 x i for "p<i>").
    int Shade(int iSlot) const
    {
        RwRaster* r = res->mpShellPortraits[iSlot]->raster;
        const uint8_t* pal = r->paletteBlock + rwSKY_PALETTE_HEADER;
        // Entries are 4 bytes each; this reads byte 0 of the stored entry 255, after the header.
        return pal[4 * 255];
    }
};

TEST_F(PortraitRing, TheHeadDataCameWithTheRing)
{
    EXPECT_EQ(Resource_PlayerDataCount(), 3);
    EXPECT_EQ(res->mShellPortraitCurrentSlot, 0);
    EXPECT_EQ(Name(0), "ring");
}

// p1 takes the one read that runs at a time, p2 to p8 fill the queue of seven, and p9 finds it
// full. The repeated P1 shows that names match without regard to case and that a picture still
// being read answers null.
TEST_F(PortraitRing, NineRequestsOneReadsSevenWaitTheNinthIsDroppedNewestFirst)
{
    EXPECT_EQ(res->getSlotPortrait("p1"), nullptr);
    EXPECT_EQ(ClResource::mIsPortraitLoading, 1);
    EXPECT_EQ(Name(0), "p1") << "named at once";
    EXPECT_EQ(res->getSlotPortrait("P1"), nullptr) << "asked while being read";
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(res->getSlotPortrait(("p" + std::to_string(i)).c_str()), nullptr);
    EXPECT_EQ(res->mPortraitQueueDepth, 7);
    EXPECT_EQ(res->getSlotPortrait("p2"), nullptr);
    EXPECT_EQ(res->mPortraitQueueDepth, 7) << "a waiting name is not queued twice";
    Poll();
    EXPECT_EQ(ClResource::mIsPortraitLoading, 0);
    EXPECT_EQ(res->mPortraitQueueDepth, 0);
    // Read in the order p1, then the waiting names newest first; p9 was dropped.
    const char* aExpected[RESOURCE_PORTRAITS] = {"p1", "p8", "p7", "p6", "p5", "p4", "p3", "p2"};
    for (int i = 0; i < RESOURCE_PORTRAITS; ++i)
    {
        EXPECT_EQ(Name(i), aExpected[i]) << i;
        // Skips the p and turns the number into the shade, so p8 expects 0x80; a match shows the
        // picture itself arrived, not just the name.
        EXPECT_EQ(Shade(i), 0x10 * std::stoi(aExpected[i] + 1)) << "slot " << i << " copied";
    }
    EXPECT_NE(res->getSlotPortrait("p5"), nullptr);
    EXPECT_EQ(res->getSlotPortrait("genericplayer"), res->mpDefaultPortrait);
}

TEST_F(PortraitRing, AFoundPortraitMovesToTheNewestPlaceAcrossTheWrap)
{
    for (int i = 1; i <= 10; ++i)
    {
        (void)res->getSlotPortrait(("p" + std::to_string(i)).c_str());
        Poll();
    }
    // Ten reads: slots 0 and 1 were taken again; slot 1 is the newest.
    EXPECT_EQ(res->mShellPortraitCurrentSlot, 2);
    EXPECT_EQ(Name(1), "p10");
    RwTexture* pFound = res->getSlotPortrait("p6");  // slot 5
    ASSERT_NE(pFound, nullptr);
    // Slot 1 is the newest place, just before the current slot 2. p7, p8, p9 and p10 each move
    // back one slot, to 5, 6, 7 and 0, and p6 takes the freed slot 1; the others stay.
    const char* aExpected[RESOURCE_PORTRAITS] = {"p10", "p6", "p3", "p4", "p5", "p7", "p8", "p9"};
    for (int i = 0; i < RESOURCE_PORTRAITS; ++i)
        EXPECT_EQ(Name(i), aExpected[i]) << i;
    EXPECT_EQ(res->mpShellPortraits[1], pFound);
}

TEST_F(PortraitRing, APictureOfAnotherFormatOrATooLongNameIsNotCopied)
{
    const int iShade = Shade(0);
    EXPECT_EQ(res->getSlotPortrait("odd"), nullptr);
    Poll();
    EXPECT_EQ(Name(0), "odd") << "the old picture stays, under the new name";
    EXPECT_EQ(Shade(0), iShade);
    const std::string sLong(40, 'q');
    EXPECT_EQ(res->getSlotPortrait(sLong.c_str()), nullptr);
    EXPECT_EQ(ClResource::mIsPortraitLoading, 0) << "refused before any read";
    // Only odd took a slot; the refused name did not advance the ring.
    EXPECT_EQ(res->mShellPortraitCurrentSlot, 1);
}

class HeadModels : public ResourceFixture
{
};

// A head model read while its own face is missing from the heads' dictionary wears the generic
// face (loaded with every game), with one line; with its face it wears its own and says nothing.
TEST_F(HeadModels, AHeadWithoutItsFaceWearsTheGenericOneWithOneLine)
{
    struct Case
    {
        const char* pszWhat;
        bool bOwnFace;
        bool bGenericFace;
        std::string sWorn;
        int iLines;
    };
    const Case cases[] = {
        {"its own face", true, true, "hd900", 0},
        {"its face missing", false, true, RESOURCE_GENERIC_FACE, 1},
        {"the generic face missing too", false, false, "", 0},
    };
    const std::vector<uint8_t> bytes = MkBody_HeadModel("hd900");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        RwTexDictionary* d = RwTexDictionaryCreate();
        for (const char* pszName :
             {c.bOwnFace ? "hd900" : nullptr, c.bGenericFace ? RESOURCE_GENERIC_FACE : nullptr})
        {
            if (pszName != nullptr)
            {
                RwTexture* t = RwTextureCreate(RwRasterCreate(4, 4, 32, rwRASTERTYPETEXTURE));
                RwTextureSetName(t, pszName);
                RwTexDictionaryAddTexture(d, t);
            }
        }
        // The model's texture is looked up by name in the current dictionary, so this must be set
        // before the model is read.
        RwTexDictionarySetCurrent(d);
        ClResource::ClHead head{};
        std::strcpy(head.mName, "hd900.dff");
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(
            loadHeadModelCallback(const_cast<uint8_t*>(bytes.data()), int(bytes.size()), &head, 0),
            0);
        const std::string out =
            testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        ASSERT_NE(head.mpModel, nullptr);
        std::string sWorn;
        RpClumpForAllAtomics(
            head.mpModel,
            [](RpAtomic* a, void* p) -> RpAtomic*
            {
                const RpGeometry* g = RpAtomicGetGeometry(a);
                for (RwInt32 i = 0; g != nullptr && i < RpGeometryGetNumMaterials(g); ++i)
                {
                    const RwTexture* t = RpMaterialGetTexture(RpGeometryGetMaterial(g, i));
                    *static_cast<std::string*>(p) = t != nullptr ? RwTextureGetName(t) : "";
                }
                return a;
            },
            &sWorn);
        EXPECT_EQ(sWorn, c.sWorn);
        int iLines = 0;
        for (size_t at = out.find("no face texture"); at != std::string::npos;
             at = out.find("no face texture", at + 1))
            ++iLines;
        EXPECT_EQ(iLines, c.iLines) << out;
        // The clump goes before the dictionary whose textures it may use, and the current
        // dictionary is cleared before it is destroyed.
        RpClumpDestroy(head.mpModel);
        RwTexDictionarySetCurrent(nullptr);
        RwTexDictionaryDestroy(d);
    }
}

// A body without a record (a base coach) wears the generic head the game always loads: near the
// camera the body model draws no head of its own. An umpire, drawn without head models, has none.
TEST_F(HeadModels, ABodyWithoutARecordWearsTheGenericHead)
{
    const std::vector<uint8_t> bytes = MkBody_HeadModel(RESOURCE_GENERIC_FACE);
    ClResource* r = Mn_GetResources();
    // The generic head is put into slot 0 of the resources by hand, where initialize is expected
    // to find it.
    ClResource::ClHead& slot = r->mHeads[0];
    std::snprintf(slot.mName, sizeof slot.mName, "%s.dff", RESOURCE_GENERIC_FACE);
    EXPECT_EQ(
        loadHeadModelCallback(const_cast<uint8_t*>(bytes.data()), int(bytes.size()), &slot, 0), 0);
    ASSERT_NE(slot.mpModel, nullptr);
    const struct
    {
        const char* pszWhat;
        bool bDrawHead;
        RpClump* pWorn;
        int iGeneric;
    } cases[] = {
        {"a base coach", true, slot.mpModel, 1},
        {"an umpire", false, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        ClHead head{};
        head.initialize(nullptr, c.bDrawHead);
        // The same pointer is expected, so the body shares the slot's clump rather than owning a
        // copy.
        EXPECT_EQ(head.mpModel, c.pWorn);
        EXPECT_EQ(head.mIsGeneric, c.iGeneric);
    }
    RpClumpDestroy(slot.mpModel);
    // Clears the slot so that it keeps no pointer to the destroyed clump.
    slot = ClResource::ClHead{};
}

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it and load the same
// three players.
std::vector<uint8_t> HeadsTest_HeadData()
{
    return MkRes_HeadData(Plan());
}
