/*
 * Checks how a player record or an umpire becomes a list of body pieces to draw, offsets for
 * glyphs and colours, and textures to wear. A case starts from a plain record, changes the few
 * letters it is about, runs fillData or fillUmpData and reads the tables back. setCurrent then
 * publishes those tables to the skin renderer's globals; this current set is shared state, so the
 * fixture restores the default one after a case. The last cases install texture dictionaries and
 * check that setCurrent swaps rasters inside the generic textures, which must get their own back
 * before the dictionaries are destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "src/anim/ClAccessory.h"
#include "src/core/main/Main.h"
#include "src/core/resource/ClubStems.h"
#include "src/core/resource/Resource.h"
#include "src/game/Ump.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/stats/StatsDB.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/ZUDTexture.h"
#include "tests/stream/AssetFixture.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// Clubs and uniforms of the cases (rows of the club enumeration).
constexpr int kModernClub = 0;  // home: big number and the sleeve number; away: name and patch
// The second side in SetUp. Its away uniform prints the name on a plate, so the cases about names
// use it.
constexpr int kOtherClub = 5;
constexpr int kClassicClub = 2;  // its classic uniform (3) is of the 1900 era
// Uniform numbers, the second index of sTeamConfigurationData after the club.
constexpr int kHome = 0, kAway = 1, kClassic = 3;

// Sets up two sides, the modern club at home and the other club away. fillData in the cases below
// relies on this: a club that is on neither side gets the bare body.
class Accessory : public AssetFixture
{
protected:
    void AttachPlugins() override
    {
        // The base class attaches its plugins first. RenderWare takes plugins only before the
        // engine is opened, because they enlarge its objects, so these two belong here and not in
        // SetUp.
        AssetFixture::AttachPlugins();
        ASSERT_TRUE(ZUDTexturePluginAttach());
        // The attach call returns a number that must be above zero, unlike the one before it,
        // which is tested as true or false.
        ASSERT_GT(matProp_PluginAttach(), 0);
    }
    void SetUp() override
    {
        AssetFixture::SetUp();
        ClAccessory::initTeamMaterials(kModernClub, kHome, kOtherClub, kAway);
    }
    void TearDown() override
    {
        // The cases make sets current that live on their own stack, and those are gone by now.
        // Making the static default current keeps smpCurrent and the renderer's table pointers
        // from pointing at dead objects.
        ClAccessory::smDefault.setCurrent();
        AssetFixture::TearDown();
    }

    // A right-handed player with every accessory letter at a plain value.
    static Stats_tDBForm Record(const char* pszName = "", const char* pszNumber = "")
    {
        Stats_tDBForm r{};
        // strncpy fills the rest of the field with zeros, but a name as long as the field ends up
        // with no terminator, so readers have to stop at the field's size.
        std::strncpy(r.aGEN_BACK_PRINT_UNIFORM, pszName, sizeof r.aGEN_BACK_PRINT_UNIFORM);
        // Copies at most two digits. For "7" the second byte stays zero from the initialiser,
        // which is how a one-digit number is told from a two-digit one.
        std::memcpy(r.aGEN_NUMBER, pszNumber, std::min<size_t>(2, std::strlen(pszNumber)));
        r.cGEN_THROWS = 'R';
        r.cACC_COLOR_GLOVE = 'A';
        r.cACC_WRIST_BAND = 'N';
        r.cACC_SOCK_TYPE = 'A';
        r.cACC_UNDER_SHIRT_IN_SUMMER = 'N';
        r.cACC_COLOR_SHIN_GUARD = 'X';
        r.cACC_ELBO__SUPPORTER = 'N';
        r.cACC_BATTNG_GLOVE = 'N';
        return r;
    }
    // Reads only the first mNumActiveAccessories entries, since what lies beyond them is not part
    // of the set. Going through a std::set drops order and duplicates, so the cases do not depend
    // on the order in which fillData adds pieces.
    static std::set<int> Drawn(const ClAccessory& a)
    {
        std::set<int> s;
        for (int i = 0; i < a.mNumActiveAccessories; ++i)
            s.insert(a.mActiveAccessoriesTable[i]);
        return s;
    }
    // Reads the table whether or not the piece is drawn, so an offset that matches does not show
    // that the piece is active; that takes a look at Drawn as well.
    static std::pair<int, int> Uv(const ClAccessory& a, int piece)
    {
        return {a.mUvTable[piece].mU, a.mUvTable[piece].mV};
    }
};

TEST_F(Accessory, GloveColoursPickTheGlovesOfTheGloveHand)
{
    ClAccessory a;
    Stats_tDBForm r = Record();
    // The letter counts from 'A' and entry 0 is the bare hand, so 'C' lands on entry 3: piece 71
    // on the left arm, 103 on the right.
    r.cACC_COLOR_GLOVE = 'C';
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, false);
    EXPECT_TRUE(Drawn(a).count(71)) << "larm4[3]";
    EXPECT_TRUE(Drawn(a).count(100)) << "the bare throwing hand, rarm4[0]";
    EXPECT_TRUE(Drawn(a).count(123)) << "the fielder's cap";
    // The last argument says that he throws left. The glove moves to the right arm and the left
    // hand becomes the bare one, piece 68, even though the record still says 'R'.
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, true);
    EXPECT_TRUE(Drawn(a).count(103)) << "rarm4[3] when throwing left";
    EXPECT_FALSE(Drawn(a).count(71));
    EXPECT_TRUE(Drawn(a).count(68));

    // Catchers: only "K" picks arm4[11]; "J" and "Z" (clamped) arm4[12].
    const struct
    {
        char cGlove;
        int iPiece;
    } catchers[] = {{'J', 80}, {'Z', 80}, {'K', 79}};
    for (const auto& c : catchers)
    {
        SCOPED_TRACE(c.cGlove);
        r.cACC_COLOR_GLOVE = uint8_t(c.cGlove);
        a.fillData(nullptr, &r, CLACCESSORY_ROLE_CATCHER, kModernClub, kHome, false);
        const std::set<int> d = Drawn(a);
        EXPECT_TRUE(d.count(c.iPiece));
        // The two mitts exclude each other, so the counts must add up to exactly one; checking the
        // expected piece alone would miss both being drawn.
        EXPECT_EQ(d.count(79) + d.count(80), 1u);
        EXPECT_TRUE(d.count(128)) << "the mask";
        EXPECT_TRUE(d.count(126)) << "the catcher's cap";
        EXPECT_TRUE(d.count(158)) << "the chest protector";
    }
    // Without the mask the catcher also changes caps: 123, the one the pitcher had above, takes
    // the place of 126.
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_CATCHER_NOMASK, kModernClub, kHome, false);
    EXPECT_FALSE(Drawn(a).count(128));
    EXPECT_TRUE(Drawn(a).count(123));
}

// A number has three slots in each size: 189, 194 and 199 for the big one, 191, 196 and 201 for
// the small one. A single digit goes in the middle slot and leaves the outer two undrawn; two
// digits do the reverse, so that both forms sit centred.
TEST_F(Accessory, NumbersTakeTheMiddleSlotAloneOrTheOuterTwo)
{
    ClAccessory a;
    // The home uniform of kModernClub: the big number and the top-right sleeve number.
    Stats_tDBForm seven = Record("", "7");
    a.fillData(nullptr, &seven, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, false);
    std::set<int> d = Drawn(a);
    EXPECT_TRUE(d.count(194));
    EXPECT_FALSE(d.count(189));
    EXPECT_FALSE(d.count(199));
    EXPECT_EQ(Uv(a, 194), std::make_pair(169, 127)) << "big 7";
    EXPECT_TRUE(d.count(196));
    EXPECT_FALSE(d.count(191));
    EXPECT_FALSE(d.count(201));
    EXPECT_EQ(Uv(a, 196), std::make_pair(74, 191)) << "small 7";

    Stats_tDBForm twentyThree = Record("", "23");
    a.fillData(nullptr, &twentyThree, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, false);
    d = Drawn(a);
    EXPECT_FALSE(d.count(194));
    // The ones digit has the lower piece number and the tens digit the higher: for "23" the 3 goes
    // to 189 and the 2 to 199.
    EXPECT_EQ(Uv(a, 189), std::make_pair(127, 63)) << "the ones slot shows a big 3";
    EXPECT_EQ(Uv(a, 199), std::make_pair(211, 0)) << "the tens slot a big 2";
    EXPECT_EQ(Uv(a, 191), std::make_pair(99, 159)) << "small 3";
    EXPECT_TRUE(d.count(201));
}

// Odd and even lengths have separate rows of letter pieces, so that both can be centred. Odd names
// use 162 to 174 around 168: five letters start at 168 - 2 = 166. Even names use 175 to 188,
// centred between 181 and 182: six letters start at 182 - 3 = 179. A name that is too long is cut
// to its row, 13 or 14 letters, and so keeps its parity.
TEST_F(Accessory, NamesAreCentredAndCutToTheirPlaces)
{
    ClAccessory a;
    const struct
    {
        std::string name;
        // iPatch is the plate behind the letters. It grows one piece for two letters within a
        // parity: 5 letters take 142 and 13 take 146, while 6 take 150 and 14 take 154.
        int iFirst, iLast, iPatch;
    } cases[] = {
        {"ABCDE", 166, 170, 142},
        {"ABCDEF", 179, 184, 150},
        {"ABCDEFGHIJKLMNO", 162, 174, 146},   // 15 letters: cut to 13
        {"ABCDEFGHIJKLMNOP", 175, 188, 154},  // 16, no terminator: cut to 14
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stats_tDBForm r = Record();
        // Copied as raw bytes and not through Record, so that a name which fills the field really
        // has no terminator. The minimum keeps the copy inside the field.
        std::memcpy(r.aGEN_BACK_PRINT_UNIFORM, c.name.data(),
                    std::min(c.name.size(), sizeof r.aGEN_BACK_PRINT_UNIFORM));
        // The away uniform of kOtherClub prints the name on a plate.
        a.fillData(nullptr, &r, CLACCESSORY_ROLE_BATTER, kOtherClub, kAway, false);
        const std::set<int> d = Drawn(a);
        // Walks both rows, so a letter in the row of the wrong parity, or one left over from the
        // case before, fails too.
        for (int p = 162; p <= 188; ++p)
            EXPECT_EQ(d.count(p) != 0, p >= c.iFirst && p <= c.iLast) << p;
        EXPECT_TRUE(d.count(c.iPatch));
        EXPECT_EQ(Uv(a, c.iFirst), std::make_pair(0, 0)) << "'A'";
        EXPECT_EQ(Uv(a, c.iFirst + 1), std::make_pair(24, 0)) << "'B'";
    }
    // Lower-case letters the glyphs lack, and codes outside the font, show a space.
    Stats_tDBForm r = Record();
    // Three letters take pieces 167 to 169, so 'b' is at 168 and the code 0x90 at 169. As a signed
    // char 0x90 is negative, which must not become an index before the start of the font. The
    // zeroed record ends the name after it.
    std::memcpy(r.aGEN_BACK_PRINT_UNIFORM, "Ab\x90", 3);
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_BATTER, kOtherClub, kAway, false);
    EXPECT_EQ(Uv(a, 168), std::make_pair(224, 223));
    EXPECT_EQ(Uv(a, 169), std::make_pair(224, 223));
    // Without the plate only the back of the name's parity.
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_BATTER, kModernClub, kHome, false);
    EXPECT_TRUE(Drawn(a).count(140));
    EXPECT_FALSE(Drawn(a).count(167)) << "the home uniform prints no name";
}

TEST_F(Accessory, The1900ClassicsGiveBattersOldShinGuardsAndHelmets)
{
    // Replaces the sides chosen in SetUp, so that the classic uniform handed to fillData below is
    // the one the first side wears.
    ClAccessory::initTeamMaterials(kClassicClub, kClassic, kOtherClub, kAway);
    // Guards the premise: if the configuration table no longer gives this uniform era 1, the case
    // stops here instead of failing in confusing ways further down.
    ASSERT_EQ(sTeamConfigurationData[kClassicClub][kClassic], 1);
    ClAccessory a;
    Stats_tDBForm r = Record();
    // Record sets 'X' for the shin guard; a letter that asks for one is needed to see the old
    // piece 204 take the place of 34.
    r.cACC_COLOR_SHIN_GUARD = 'A';
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_BATTER, kClassicClub, kClassic, false);
    std::set<int> d = Drawn(a);
    EXPECT_TRUE(d.count(204));
    EXPECT_FALSE(d.count(34));
    EXPECT_TRUE(d.count(127)) << "the old helmet";
    EXPECT_TRUE(d.count(42)) << "the bat";
    EXPECT_TRUE(d.count(20) && d.count(33)) << "plain socks";
    a.fillData(nullptr, &r, 10, kClassicClub, kClassic, false);
    EXPECT_TRUE(Drawn(a).count(127)) << "runners too";
    a.fillData(nullptr, &r, 5, kClassicClub, kClassic, false);
    EXPECT_TRUE(Drawn(a).count(123)) << "fielders keep the modern cap";
    EXPECT_FALSE(Drawn(a).count(127));
}

// Goes through the roles one after another on the same object, so each fill must also replace what
// the previous role left in the tables.
TEST_F(Accessory, RecipesOfTheOtherRoles)
{
    ClAccessory a;
    Stats_tDBForm r = Record();
    r.cACC_COLOR_BAT = 'C';
    r.cACC_BATTNG_GLOVE = 'B';
    r.cACC_COLOR_BATTING_GLOVE = 'B';
    r.cACC_UNDER_SHIRT_IN_SUMMER = 'A';
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_BATTER, kModernClub, kHome, false);
    std::set<int> d = Drawn(a);
    // 'C' is colour 2 counting from 0, and 51 agrees with two tenths of a texture 256 units wide,
    // rounded down (51.2). The bat is the same piece 42 for each colour; the offset moves its
    // texture.
    EXPECT_EQ(Uv(a, 42).first, 51) << "bat colour 2 of 10";
    EXPECT_TRUE(d.count(88) && d.count(121)) << "batting gloves arm4[14] on both hands";
    EXPECT_TRUE(d.count(124)) << "the helmet";
    EXPECT_TRUE(d.count(139) && d.count(60) && d.count(92) && d.count(67) && d.count(99))
        << "long sleeves";
    EXPECT_TRUE(d.count(159) && d.count(160));

    // The record still has the glove letter 'A' from Record. The choice here goes by odd or even,
    // not by one entry for each letter as for the pitcher.
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_FIRSTBASE, kModernClub, kHome, false);
    EXPECT_TRUE(Drawn(a).count(86)) << "glove 'A' (odd) picks arm4[17]";

    r.cACC_UNDER_SHIRT_IN_SUMMER = 'D';
    r.cACC_WRIST_BAND = 'X';
    a.fillData(nullptr, &r, 11, kModernClub, kHome, false);
    d = Drawn(a);
    EXPECT_TRUE(d.count(58) && d.count(90) && d.count(61) && d.count(93)) << "short sleeves";
    EXPECT_TRUE(d.count(63) && d.count(95)) << "wrist code X: both arm3[0]";

    a.fillData(nullptr, &r, 13, kModernClub, kHome, false);  // a base coach
    d = Drawn(a);
    EXPECT_TRUE(d.count(147) && d.count(123) && d.count(2));

    Ump_tUmp umpire{};
    umpire.eType = UMP_HOMEPLATE;
    a.fillUmpData(&umpire);
    // Compares the whole set, not single pieces, so anything left over from the base coach filled
    // just before would show up.
    EXPECT_EQ(Drawn(a), (std::set<int>{0, 1, 8}));
    umpire.eType = UMP_SECONDBASE;
    a.fillUmpData(&umpire);
    EXPECT_EQ(Drawn(a), (std::set<int>{0, 1, 7}));
}

// A club or uniform number outside the tables must not be used as an index, and the result is
// piece 0 alone. Club 7 is a valid number that plays on neither side, since SetUp named 0 and 5,
// and it ends the same way.
TEST_F(Accessory, ClubsOutsideTheTablesAndStrangersShowTheBodyOnly)
{
    ClAccessory a;
    Stats_tDBForm r = Record("ABC", "12");
    for (const auto& [team, uniform] :
         {std::pair{34, 0}, std::pair{-1, 0}, std::pair{0, 6}, std::pair{0, -1}, std::pair{7, 0}})
    {
        // Packs the pair into one number for the failure message; the five pairs give 340, -10, 6,
        // -1 and 70, so they can be told apart.
        SCOPED_TRACE(team * 10 + uniform);
        a.fillData(nullptr, &r, CLACCESSORY_ROLE_BATTER, team, uniform, false);
        EXPECT_EQ(Drawn(a), std::set<int>{0});
    }
}

// The dirty flag tells the renderer that its copy of the private data is out of date. It is 1 when
// a set is newly current or was refilled, and 0 when the same unchanged set is made current again,
// which saves sending the data twice.
TEST_F(Accessory, SettingASetCurrentHandsItsTablesWithTheDirtyFlagOnce)
{
    ClAccessory a;
    Stats_tDBForm r = Record();
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, false);
    // A reference to the global, not a copy, so the expectations see what each later setCurrent
    // writes.
    const auto& p = _rpSkinGlobals.platform;
    a.setCurrent();
    EXPECT_EQ(ClAccessory::smpCurrent, &a);
    EXPECT_EQ(p.privateAccessoryDataDirty, 1);
    EXPECT_EQ(p.pPrivateAccessoryData, a.privateAccessoryData);
    EXPECT_EQ(p.privateAccessoryDataSize, CLACCESSORY_PRIVATE_BYTES);
    EXPECT_EQ(p.pAccessoryIndices, a.mActiveAccessoriesTable);
    EXPECT_EQ(p.accessoryNumIndices, a.mNumActiveAccessories);
    // The renderer gets the offsets as one flat run of U and V pairs from the first mU on, so the
    // entries of mUvTable must hold just these two members in this order.
    EXPECT_EQ(p.pAccessoryUVOffsets, &a.mUvTable[0].mU);
    a.setCurrent();
    EXPECT_EQ(p.privateAccessoryDataDirty, 0);
    Ump_tUmp umpire{};
    umpire.eType = UMP_FIRSTBASE;
    a.fillUmpData(&umpire);
    a.setCurrent();
    EXPECT_EQ(p.privateAccessoryDataDirty, 1) << "a changed table is dirty again";
}

// The models the resource manager loads are dressed through the current set: each skinned atomic
// asks meshCallbackEx per mesh, which skips the pieces the set does not draw and hands over the
// glyph offsets of the name's letters.
TEST_F(Accessory, AttachedModelsDrawThePiecesOfTheCurrentSet)
{
    // Loads a model from bytes in memory; 0x10 is RenderWare's chunk number for a clump. A chunk
    // that is not found gives null, which the assertions below catch.
    auto read = [&](const std::vector<uint8_t>& bytes) -> RpClump*
    { return Open(bytes, 0x10) != nullptr ? RpClumpStreamRead(stream) : nullptr; };
    RpClump* body = read(MkBody_Model(MKBODY_PLAYER_D00));
    RpClump* head = read(MkBody_HeadModel("generic_white"));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    ClAccessory::attachToClump(body);
    ClAccessory::attachToClump(head);
    // Passing null must do nothing; the check is that the call returns.
    ClAccessory::attachToClump(nullptr);
    std::vector<RpAtomic*> lists[2];  // skinned, not skinned
    RpClumpForAllAtomics(
        body,
        [](RpAtomic* a, void* p) -> RpAtomic*
        {
            // The array arrives as a pointer to its first list, so index 0 collects skinned
            // atomics and index 1 the others. The lambda captures nothing because RenderWare takes
            // a plain function pointer, and it returns the atomic because null would end the walk.
            static_cast<std::vector<RpAtomic*>*>(p)[RpSkinAtomicGetType(a) != rpNASKINTYPE ? 0 : 1]
                .push_back(a);
            return a;
        },
        lists);
    ASSERT_FALSE(lists[0].empty()) << "the body is skinned";
    for (RpAtomic* a : lists[0])
        EXPECT_EQ(RpSkinAtomicGetData(a)->meshRenderCallbackEx, &ClAccessory::meshCallbackEx);
    RpClumpForAllAtomics(
        head,
        [](RpAtomic* a, void*) -> RpAtomic*
        {
            const SkinAtomicData* d = RpSkinAtomicGetData(a);
            // Three ways to pass: the atomic is skinned after all, it has no skin data, or its
            // callback was never set. The null test has to come before the callback is read.
            EXPECT_TRUE(RpSkinAtomicGetType(a) != rpNASKINTYPE || d == nullptr ||
                        d->meshRenderCallbackEx == nullptr)
                << "an atomic that is not skinned is left alone";
            return a;
        },
        nullptr);

    // The away uniform of kOtherClub prints the name: "ABCDE" takes pieces 166 to 170.
    ClAccessory a;
    Stats_tDBForm r = Record("ABCDE", "23");
    a.fillData(nullptr, &r, CLACCESSORY_ROLE_PITCHER, kOtherClub, kAway, false);
    a.setCurrent();
    RpAtomic* atomic = lists[0][0];
    const RpGeometry* g = RpAtomicGetGeometry(atomic);
    std::set<int> seen;
    for (RwInt32 i = 0; i < RpGeometryGetNumMaterials(g); ++i)
    {
        RpMaterial* m = RpGeometryGetMaterial(g, i);
        const matProp* props = matProp_getProps(m);
        ASSERT_NE(props, nullptr);
        // The piece number is the low byte of mIndex, so the mask is needed before it can be
        // compared with the drawn set or used to index mUvTable.
        const int piece = int(props->mIndex & 0xFF);
        float u = -1.0f, v = -1.0f;
        // Starts as a junk pointer that is never followed, so that the null expected below can
        // only come from the callback. The -1 in u and v does the same for the offsets.
        RwTexture* t = reinterpret_cast<RwTexture*>(&u);
        const RwBool drawn = ClAccessory::meshCallbackEx(atomic, m, &u, &v, &t);
        SCOPED_TRACE(piece);
        EXPECT_EQ(drawn != 0, Drawn(a).count(piece) != 0);
        if (drawn)
        {
            EXPECT_EQ(u, float(a.mUvTable[piece].mU));
            EXPECT_EQ(v, float(a.mUvTable[piece].mV));
            EXPECT_EQ(t, nullptr);
            seen.insert(piece);
        }
    }
    // Makes sure the loop met the pieces that matter. If the model lacked the letter materials,
    // the comparisons above would still pass without having tested a letter.
    for (int piece : {0, 166, 167, 170})
        EXPECT_TRUE(seen.count(piece)) << piece;
    EXPECT_EQ(Uv(a, 167), (std::pair<int, int>{24, 0})) << "B";
    RpClumpDestroy(body);
    RpClumpDestroy(head);
}

}  // namespace

namespace
{

// The sides' team textures from the sample disc's team dictionaries take the place of the
// generic ones while a set of that side is current.
class AccessoryTextures : public Accessory
{
protected:
    // The dictionaries are built once as bytes and shared by the cases. Each case reads its own
    // objects from them, so it may rename or free textures without touching the next one.
    static void SetUpTestSuite()
    {
        s_home = MkRes_TeamDictionary(Resource_aClubStems[kModernClub], 'h');
        s_away = MkRes_TeamDictionary(Resource_aClubStems[kOtherClub], 'a');
    }
    RwTexDictionary* Read(const std::vector<uint8_t>& b)
    {
        if (Open(b, rwID_TEXDICTIONARY) == nullptr)
            return nullptr;
        return RwTexDictionaryStreamRead(stream);
    }
    // The system dictionary of the generic textures, one per slot.
    RwTexDictionary* System()
    {
        // The order is the slot number, and the cases index generic and own by it: 0 skin, 2
        // catcher's gear, 7 jersey, 8 pants, 9 name and number, 11 hair. Moving a name changes
        // what they check.
        const char* names[] = {"skin",   "armgear", "catchergear", "hat",     "mitts", "firstmitts",
                               "helmet", "jersey",  "pants",       "namenum", "shoes", "hair"};
        RwTexDictionary* sys = RwTexDictionaryCreate();
        for (const char* n : names)
        {
            RwTexture* t = RwTextureCreate(RwRasterCreate(4, 4, 32, rwRASTERTYPETEXTURE));
            RwTextureSetName(t, n);
            RwTexDictionaryAddTexture(sys, t);
            generic.push_back(t);
            // Remembers the raster from before any swap, to compare with while a set is current
            // and again at the end.
            own.push_back(RwTextureGetRaster(t));
        }
        return sys;
    }
    // The system and both clubs' dictionaries become the resources the accessories read, and the
    // accessories start over them (the fixture frees them).
    void Install(RwTexDictionary* sys, RwTexDictionary* home, RwTexDictionary* away)
    {
        // Kept for TearDown, which destroys what is listed here. A dictionary that never reaches
        // Install is not freed by it.
        dicts = {sys, home, away};
        ClResource* r = Mn_GetResources();
        r->mpTextureDictionaries[RESOURCE_TXD_SYSTEM] = sys;
        r->mpTextureDictionaries[RESOURCE_TXD_TEAM0] = home;
        r->mpTextureDictionaries[RESOURCE_TXD_TEAM1] = away;
        // The resource slots must be filled before this call. The sides follow it a second time
        // because SetUp chose them before these dictionaries were in place.
        ClAccessory::initSystem();
        ClAccessory::initTeamMaterials(kModernClub, kHome, kOtherClub, kAway);
    }
    void TearDown() override
    {
        // The accessories give the generic textures their own rasters back and drop the
        // references they took, so the dictionaries free everything once.
        ClAccessory::freeSystem();
        for (size_t i = 0; i < generic.size(); ++i)
            EXPECT_EQ(RwTextureGetRaster(generic[i]), own[i]);
        ClResource* r = Mn_GetResources();
        for (RwTexDictionary*& d : dicts)
        {
            RwTexDictionaryForAllTextures(
                d,
                [](RwTexture* t, void*) -> RwTexture*
                {
                    // RwTextureDestroy takes off one reference and frees the texture at the last.
                    // Stopping at one leaves the dictionary's own reference for
                    // RwTexDictionaryDestroy.
                    while (t->refCount > 1)
                        RwTextureDestroy(t);
                    return t;
                },
                nullptr);
            RwTexDictionaryDestroy(d);
        }
        // The slots would otherwise keep pointing at freed dictionaries, and the base class, which
        // tears down next, could reach them.
        for (int i : {RESOURCE_TXD_SYSTEM, RESOURCE_TXD_TEAM0, RESOURCE_TXD_TEAM1})
            r->mpTextureDictionaries[i] = nullptr;
        Accessory::TearDown();
    }

    static inline std::vector<uint8_t> s_home, s_away;
    std::vector<RwTexDictionary*> dicts;
    std::vector<RwTexture*> generic;
    // Runs parallel to generic: own[i] is the raster that generic[i] was created with.
    std::vector<RwRaster*> own;
};

TEST_F(AccessoryTextures, ASidesSetWearsItsTeamTexturesAndItsSkin)
{
    RwTexDictionary* sys = System();
    RwTexDictionary* home = Read(s_home);
    RwTexDictionary* away = Read(s_away);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    RwTexture* head = RwTextureCreate(RwRasterCreate(4, 4, 32, rwRASTERTYPETEXTURE));
    RwTextureSetName(head, "face");
    // Put in the system dictionary so that TearDown frees it, but not in generic, as it is not one
    // of the slots.
    RwTexDictionaryAddTexture(sys, head);
    Install(sys, home, away);
    const std::string sHome = std::string(Resource_aClubStems[kModernClub]) + "h";
    const std::string sAway = std::string(Resource_aClubStems[kOtherClub]) + "a";

    ClAccessory a, b, ump;
    Stats_tDBForm rec = Record("ABCDE", "23");
    a.fillData(head, &rec, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, false);
    b.fillData(nullptr, &rec, CLACCESSORY_ROLE_PITCHER, kOtherClub, kAway, false);
    Ump_tUmp plate{};
    plate.eType = UMP_HOMEPLATE;
    ump.fillUmpData(&plate);
    // mTeam is the side in the order given to initTeamMaterials, not the club number: club 5 is
    // side 1.
    EXPECT_EQ(a.mTeam, 0);
    EXPECT_EQ(b.mTeam, 1);

    a.setCurrent();
    // Compares rasters, not textures, because the swap happens inside the generic texture: the
    // texture object stays the same and shows the club's picture.
    EXPECT_EQ(RwTextureGetRaster(generic[7]), RwTextureGetRaster(RwTexDictionaryFindNamedTexture(
                                                  home, ("jersey_" + sHome).c_str())));
    EXPECT_EQ(RwTextureGetRaster(generic[2]), RwTextureGetRaster(RwTexDictionaryFindNamedTexture(
                                                  home, ("catcher_" + sHome).c_str())))
        << "slot 2's team word is \"catcher\"";
    EXPECT_EQ(RwTextureGetRaster(generic[9]), RwTextureGetRaster(RwTexDictionaryFindNamedTexture(
                                                  home, ("namenum_" + sHome).c_str())));
    EXPECT_EQ(RwTextureGetRaster(generic[0]), RwTextureGetRaster(head)) << "his skin";
    EXPECT_EQ(RwTextureGetRaster(generic[11]), own[11]) << "the hair stays";

    b.setCurrent();
    EXPECT_EQ(RwTextureGetRaster(generic[7]), RwTextureGetRaster(RwTexDictionaryFindNamedTexture(
                                                  away, ("jersey_" + sAway).c_str())));
    // The set before this one wore a face in slot 0. A set without one must put the first raster
    // back, or the player would keep the other man's skin.
    EXPECT_EQ(RwTextureGetRaster(generic[0]), own[0]) << "no skin texture: the start-up one";

    ump.setCurrent();
    // Still the away jersey, because the set made current before the umpire's was the away
    // player's.
    EXPECT_EQ(RwTextureGetRaster(generic[7]), RwTextureGetRaster(RwTexDictionaryFindNamedTexture(
                                                  away, ("jersey_" + sAway).c_str())))
        << "an umpire's set has no side and changes nothing";
    EXPECT_EQ(ump.addTexturesToBatchUpload(false), 0);
}

// A club texture missing from the disc wears the generic one, not the other side's last taken.
TEST_F(AccessoryTextures, AMissingClubTextureWearsTheGenericOne)
{
    RwTexDictionary* sys = System();
    RwTexDictionary* home = Read(s_home);
    RwTexDictionary* away = Read(s_away);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    const std::string sAway = std::string(Resource_aClubStems[kOtherClub]) + "a";
    RwTexture* jersey = RwTexDictionaryFindNamedTexture(away, ("jersey_" + sAway).c_str());
    ASSERT_NE(jersey, nullptr);
    // Renamed, not removed, so the lookup by name fails while the dictionary still owns and frees
    // the texture. It is done before Install so that no lookup can find the old name.
    RwTextureSetName(jersey, "lost");
    Install(sys, home, away);
    ClAccessory a, b;
    Stats_tDBForm rec = Record("ABCDE", "23");
    a.fillData(nullptr, &rec, CLACCESSORY_ROLE_PITCHER, kModernClub, kHome, false);
    b.fillData(nullptr, &rec, CLACCESSORY_ROLE_PITCHER, kOtherClub, kAway, false);
    // The home set goes first on purpose: it puts its own jersey in slot 7, so a later set that
    // merely skipped its missing texture would still show it.
    a.setCurrent();
    EXPECT_NE(RwTextureGetRaster(generic[7]), own[7]) << "the home club's jersey";
    b.setCurrent();
    EXPECT_EQ(RwTextureGetRaster(generic[7]), own[7]);
    // The fallback works slot by slot: one missing texture does not send the rest of the club's
    // back to the generic ones.
    EXPECT_EQ(RwTextureGetRaster(generic[8]),
              RwTextureGetRaster(RwTexDictionaryFindNamedTexture(away, ("pants_" + sAway).c_str())))
        << "the other textures are the club's";
}

}  // namespace
