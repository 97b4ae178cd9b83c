#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "src/core/file/RwFileSys.h"
#include "src/core/resource/ClubStems.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/resources/Register.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t u;
    std::memcpy(&u, b.data() + at, 4);
    return u;
}

const MkDisc_tContent::tMember* Find(const MkDisc_tContent& c, const std::string& sArchive,
                                     const std::string& sName)
{
    for (const auto& m : c.members)
        if (m.sDiscPath == MkDisc_CanonicalDiscPath(sArchive) && m.sMemberPath == sName)
            return &m;
    return nullptr;
}

TEST(MkDiscResources, ClubStemsAreTheLeaguesAbbreviations)
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    ASSERT_EQ(league.aTeams.size(), size_t(RESOURCE_GENERIC_CLUB));
    for (int i = 0; i < RESOURCE_GENERIC_CLUB; ++i)
    {
        std::string sAbbrev(
            reinterpret_cast<const char*>(league.aTeams[size_t(i)].aABREVIATION),
            strnlen(reinterpret_cast<const char*>(league.aTeams[size_t(i)].aABREVIATION), 4));
        std::transform(sAbbrev.begin(), sAbbrev.end(), sAbbrev.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_EQ(sAbbrev, Resource_aClubStems[size_t(i)]) << "club " << i;
    }
    EXPECT_STREQ(Resource_aClubStems[RESOURCE_GENERIC_CLUB], "gen");
}

TEST(MkDiscResources, ArchivesHoldEveryFileTheSetsReadWithinTheReadersLimits)
{
    MkDisc_tContent c;
    MkDisc_Register_resources(&c);
    // A team dictionary for every club and uniform, within the archive reader's middle slot.
    int iTeams = 0;
    for (const auto& m : c.members)
        if (m.sDiscPath == MkDisc_CanonicalDiscPath("TEAMS.DIR"))
            ++iTeams;
    EXPECT_EQ(iTeams, RESOURCE_CLUB_STEMS * RESOURCE_UNIFORMS);
    EXPECT_LE(iTeams, ClRwFileSys::mDirSizes[1]);
    for (const char* pszName : {"genH.txd", "vela.txd", "here.txd"})
        EXPECT_NE(Find(c, "TEAMS.DIR", pszName), nullptr) << pszName;
    for (const char* pszName : {"system.txd", "player_d00.dff", "bat.dff", "null.dma", "bat.anm"})
        EXPECT_NE(Find(c, "SYSTEM.DIR", pszName), nullptr) << pszName;
    for (const char* pszName : {"game.txd", "shadowg.dff", "swipe3.anm", "3dballzone.dff"})
        EXPECT_NE(Find(c, "GAME.DIR", pszName), nullptr) << pszName;

    // The attract movie's dictionary crosses one 2 MiB piece and not two.
    const auto* pTxd = Find(c, "DMVBIN\\ATTRACT.BIN", "mvtex.txd");
    ASSERT_NE(pTxd, nullptr);
    std::vector<uint8_t> txd;
    ASSERT_TRUE(pTxd->fn(&txd));
    EXPECT_GT(txd.size(), 2u * 1024 * 1024 + 512 * 1024);
    EXPECT_LT(txd.size(), 4u * 1024 * 1024);
    EXPECT_EQ(U32(txd, 0), 0x16u);
    EXPECT_EQ(U32(txd, 4) + 12, txd.size());
    // The movie binary is a chain of blocks ended by a block of size 0, named for its movie.
    std::vector<uint8_t> bin;
    ASSERT_TRUE(Find(c, "DMVBIN\\ATTRACT.BIN", "mvdata.bin")->fn(&bin));
    EXPECT_STREQ(reinterpret_cast<const char*>(bin.data() + 4), "ATTRACT");
    size_t uAt = 0;
    int iBlocks = 0;
    while (uAt + 36 <= bin.size() && U32(bin, uAt) != 0)
    {
        uAt += U32(bin, uAt);
        ++iBlocks;
    }
    EXPECT_EQ(iBlocks, 3);  // the main block, "TEXTURE NAMES", "TEXTURE RECORDS"
    EXPECT_EQ(uAt + 36, bin.size());
}

TEST(MkDiscResources, PlaceholderModelsStandInCentimetresWithYUp)
{
    // A box model: its one geometry's vertices span the given sizes, standing on y = 0.
    const std::vector<uint8_t> box = MkRes_BoxModel(50, 185, 30, 4);
    // The positions are the first morph target's, after the geometry's struct header; found
    // by their values rather than by offsets.
    const float afWant[3] = {25.0f, 185.0f, 15.0f};
    bool bFound = false;
    for (size_t i = 0; i + 12 <= box.size() && !bFound; i += 4)
    {
        float af[3];
        std::memcpy(af, box.data() + i, 12);
        bFound = af[0] == afWant[0] && af[1] == afWant[1] && af[2] == afWant[2];
    }
    EXPECT_TRUE(bFound) << "a corner at (25, 185, 15) cm";
    std::vector<uint8_t> portrait = MkRes_TextureUnit(MkRes_PortraitTexture("p", 0x808080));
    EXPECT_GT(portrait.size(), size_t(MKRES_PORTRAIT_SIZE * MKRES_PORTRAIT_SIZE + 1024));
}

}  // namespace

TEST(MkDiscResources, TheDustPuffIsASoftTanDiscWithALittleNoise)
{
    const MkAssets_tNativeTexture t = MkRes_DustTexture();
    EXPECT_EQ(t.sName, "Dust01");
    ASSERT_EQ(t.iWidth, MKRES_DUST_SIZE);
    ASSERT_EQ(t.iHeight, MKRES_DUST_SIZE);
    ASSERT_EQ(t.aPixels.size(), size_t(4 * MKRES_DUST_SIZE * MKRES_DUST_SIZE));
    auto texel = [&t](int x, int y) { return &t.aPixels[size_t(4 * (y * MKRES_DUST_SIZE + x))]; };
    const int c = MKRES_DUST_SIZE / 2;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(texel(c, c)[k], MKRES_DUST_RGB[k]);
    // Opaque-ish at the centre (128 is opaque), nothing at the rim and in the corners.
    EXPECT_GE(texel(c, c)[3], uint8_t(128 * (1.0f - MKRES_DUST_NOISE) * 0.9f));
    EXPECT_LE(texel(c, c)[3], 128);
    EXPECT_EQ(texel(0, 0)[3], 0);
    EXPECT_EQ(texel(0, c)[3], 0);
    // The alpha falls outward (edges of squares averaged); texels at the same distance from the
    // centre differ only by the noise, which takes at most its share.
    double previous = 1e9;
    for (int r = 0; r < c; r += 4)
    {
        double sum = 0;
        for (int x = c - r; x <= c + r; ++x)
            sum += texel(x, c - r)[3];
        const double mean = sum / (2 * r + 1);
        EXPECT_LT(mean, previous) << "square " << r;
        previous = mean;
    }
    int iRough = 0;
    for (int d = 1; d < c / 2; ++d)
    {
        const int a = texel(c + d, c)[3], b = texel(c, c + d)[3];
        iRough += a != b;
        EXPECT_LE(std::abs(a - b), int(128 * MKRES_DUST_NOISE) + 1);
    }
    EXPECT_GT(iRough, c / 4);
}
