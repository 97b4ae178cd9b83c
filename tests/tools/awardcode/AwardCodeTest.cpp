// Award codes read back as the award service reads them: every field survives the round trip,
// and a changed or malformed code is refused with one line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/KSCParams.h"
#include "src/stats/StatsDB.h"
#include "src/stats/User.h"
#include "tools/awardcode/AwardService.h"
#include "tools/mkdisc/league/League.h"
#include "GameTestPaths.h"

namespace
{
constexpr uint32_t _SERVICE_KEY = 2718281828u;  // tools/awardcode/service.key

// Loads a league of one user from memory and keeps two views of that user. Tests change the
// figures through pKSC, while the code generators are given pUser, so both must lead to the same
// loaded user.
class AwardCodeRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MkLeague_tLeague league;
        User_tDBForm u = {};
        // Must equal the index passed to the two lookups below, or they would not find this user.
        u.s16INDEX = 1;
        // u is zeroed and the copy stops one byte short of the array, so the name stays
        // terminated.
        std::strncpy(u.aGEN_NAME, "BO", sizeof(u.aGEN_NAME) - 1);
        league.aUsers.push_back(u);
        const std::vector<uint8_t> f = MkLeague_UserFile(league);
        ASSERT_TRUE(User_InitFromMemory(f.data(), uint32_t(f.size())));
        pUser = User_GetUserByInx(1);
        pKSC = User_KSC_GetUserByInx(1);
        // A fixed seed keeps whatever is drawn from this generator the same from run to run.
        Rand_srand(21);
        DareVavadoAwards_InitModule();
    }
    void TearDown() override
    {
        Stats_Reset();
    }
    // Turns a zero-terminated string of 16-bit units into chars. It takes no length, so the
    // generators must terminate the buffer; an empty code gives an empty string.
    static std::string Narrow(const uint16_t* p)
    {
        std::string s;
        for (; *p != 0; ++p)
        {
            s += char(*p);
        }
        return s;
    }
    std::string Best(int iStat)
    {
        uint16_t buf[KSC_CODE_CHARS];
        DareVavadoAwards_GenerateHighCode(pUser, iStat, buf);
        return Narrow(buf);
    }
    std::string Average()
    {
        uint16_t buf[KSC_CODE_CHARS];
        DareVavadoAwards_GenerateAverageCode(pUser, buf);
        return Narrow(buf);
    }
    User_tDBForm* pUser = nullptr;
    User_tDBFormKSC* pKSC = nullptr;
};

uint32_t _Best(const AwardService_tCode& c, KSC_eBestField e)
{
    return KSC_GetField(c.aRecord, KSC_aBestFields[e]);
}
uint32_t _Avg(const AwardService_tCode& c, KSC_eAverageField e)
{
    return KSC_GetField(c.aRecord, KSC_aAverageFields[e]);
}
// The ID is stored in four pieces that start at bits 0, 8, 16 and 24. The largest ID tested,
// 0x3FFFFFF, comes back as 255, 255, 255 and 3.
uint32_t _BestUserID(const AwardService_tCode& c)
{
    return _Best(c, KSC_kBest_UserID0) | _Best(c, KSC_kBest_UserID8) << 8 |
           _Best(c, KSC_kBest_UserID16) << 16 | _Best(c, KSC_kBest_UserID24) << 24;
}

TEST_F(AwardCodeRoundTrip, EveryFieldComesBack)
{
    Rand_srand(1);
    // The lowest IDs, the largest that fits in 26 bits, and one drawn from the generator just
    // seeded, masked to the same 26 bits.
    const uint32_t aIDs[] = {0, 1, (1u << 26) - 1, uint32_t(Rand_rand()) & ((1u << 26) - 1)};
    for (const uint32_t id : aIDs)
    {
        pKSC->u32USER_ID = id;
        for (int iTeam : {0, 31})
        {
            for (int iStat = 0; iStat < 6; ++iStat)
            {
                // The triplet holds the value, the team with and the team against. Teams 0 and 31
                // are the ends of a five-bit range, and giving one side 31 minus the other shows
                // up a mix-up of the two fields.
                User_tStatTeamTriplet* t = User_GetKSCHighTriplet(pUser, iStat);
                *t = {int16_t(10 + iStat), int8_t(iTeam), int8_t(31 - iTeam)};
                const std::string code = Best(iStat);
                ASSERT_EQ(code.size(), size_t(KSC_BEST_CODE_LENGTH));
                AwardService_tCode c;
                std::string err;
                ASSERT_TRUE(AwardService_Decode(code, _SERVICE_KEY, &c, &err))
                    << code << ": " << err;
                EXPECT_TRUE(c.bBest);
                EXPECT_EQ(_BestUserID(c), id);
                EXPECT_EQ(_Best(c, KSC_kBest_Stat), uint32_t(iStat));
                EXPECT_EQ(_Best(c, KSC_kBest_Value), uint32_t(10 + iStat));
                EXPECT_EQ(_Best(c, KSC_kBest_TeamWith), uint32_t(iTeam));
                EXPECT_EQ(_Best(c, KSC_kBest_TeamAgainst), uint32_t(31 - iTeam));
                EXPECT_EQ(_Best(c, KSC_kBest_GameID), 3u);
            }
        }

        *pKSC = User_tDBFormKSC{id, 40, 130, 8, 2, 5,  19,  7,  22, 3,  2,  6,  3, 55,
                                4,  81, 2,   1, 0, 30, 420, {}, {}, {}, {}, {}, {}};
        // The assignment above replaces the whole record, so the ID goes in again as its first
        // member. The figures are filled by position and must follow the order of the struct's
        // members.
        const std::string code = Average();
        ASSERT_EQ(code.size(), size_t(KSC_AVERAGE_CODE_LENGTH));
        AwardService_tCode c;
        std::string err;
        ASSERT_TRUE(AwardService_Decode(code, _SERVICE_KEY, &c, &err)) << code << ": " << err;
        EXPECT_FALSE(c.bBest);
        EXPECT_EQ(_Avg(c, KSC_kAvg_UserID0) | _Avg(c, KSC_kAvg_UserID8) << 8 |
                      _Avg(c, KSC_kAvg_UserID16) << 16 | _Avg(c, KSC_kAvg_UserID24) << 24,
                  id);
        EXPECT_EQ(_Avg(c, KSC_kAvg_W), 6u);
        EXPECT_EQ(_Avg(c, KSC_kAvg_L), 3u);
        // The per-game figures divide by 9, which is this record's W and L together, 6 + 3.
        EXPECT_EQ(_Avg(c, KSC_kAvg_SOPerGame), uint32_t(_FixedBits(55, 9, 6)));
        EXPECT_EQ(_Avg(c, KSC_kAvg_IP), 81u);
        EXPECT_EQ(_Avg(c, KSC_kAvg_IPFrac), 2u);
        EXPECT_EQ(_Avg(c, KSC_kAvg_SHO), 1u);
        EXPECT_EQ(_Avg(c, KSC_kAvg_NH), 0u);
        EXPECT_EQ(_Avg(c, KSC_kAvg_ER), 30u);
        // 40 / 130 is 0.3077, held in thousandths and rounded to 308.
        EXPECT_EQ(_Avg(c, KSC_kAvg_BAverage), 308u);  // 40 / 130
        // The expected value comes from the game's own function, so this checks that the figure
        // survives the code, not how it is computed.
        EXPECT_EQ(_Avg(c, KSC_kAvg_OPS), uint32_t(User_KSC_GetOPS(pKSC)));
        EXPECT_EQ(_Avg(c, KSC_kAvg_RPerGame), uint32_t(_FixedBits(19, 9, 6)));
        EXPECT_EQ(_Avg(c, KSC_kAvg_SBPerGame), uint32_t(_FixedBits(7, 9, 6)));
        EXPECT_EQ(_Avg(c, KSC_kAvg_HRPerGame), uint32_t(_FixedBits(5, 9, 6)));
        // 420 / 9 is 46.67, so the expected 47 needs rounding to nearest; cutting off the fraction
        // would give 46.
        EXPECT_EQ(_Avg(c, KSC_kAvg_DifficultyPerGame), 47u);  // 420 / 9
    }
}

TEST_F(AwardCodeRoundTrip, OneChangedCharacterFails)
{
    *pKSC = User_tDBFormKSC{0x2F0F0F0, 33, 101, 6, 1, 4,  15,  3,  12, 1,  0,           4,  2, 40,
                            1,         48, 1,   0, 0, 21, 260, {}, {}, {}, {4, 12, 20}, {}, {}};
    // One code of each kind. The fourth triplet, {4, 12, 20}, is the one filled in for Best(3).
    for (const std::string& code : {Best(3), Average()})
    {
        // With an empty code the loops below would check nothing and still pass.
        ASSERT_FALSE(code.empty());
        AwardService_tCode c;
        std::string err;
        // The unchanged code must decode first, or the refusals below could have another cause.
        ASSERT_TRUE(AwardService_Decode(code, _SERVICE_KEY, &c, &err)) << err;
        const std::string_view chars = KSC_params.sSixBitCharacters;
        for (size_t i = 0; i < code.size(); ++i)
        {
            // The last position holds the check character, which has its own set; the positions
            // before it take the six-bit alphabet. Each change therefore stays within the
            // characters allowed at its place.
            const std::string_view set = i + 1 < code.size() ? chars : KSC_params.sPlatformIDChars;
            for (const char ch : set)
            {
                if (ch == code[i])
                {
                    continue;
                }
                std::string changed = code;
                changed[i] = ch;
                EXPECT_FALSE(AwardService_Decode(changed, _SERVICE_KEY, &c, &err))
                    << code << " -> " << changed;
            }
        }
    }
}

TEST_F(AwardCodeRoundTrip, MalformedCodesAreRefusedWithOneLine)
{
    pKSC->u32USER_ID = 77;
    // Gives stat 0 a best value, so that Best(0) yields a code for the cases below to damage.
    User_KSC_UpdateBest(&pKSC->best_STAT_H, 2, 1, 2);
    const std::string code = Best(0);
    // Picks a valid check character that differs from the code's own: the first of the set, or the
    // second when the code already ends in the first.
    const char cOtherCheck = KSC_params.sPlatformIDChars[0] == code.back()
                                 ? KSC_params.sPlatformIDChars[1]
                                 : KSC_params.sPlatformIDChars[0];
    // The code is 16 characters long, so substr(0, 15) drops just the check character. pszReason
    // is a piece of the expected message, searched for within it. The "\x80" case is a negative
    // value where char is signed, so a lookup by character has to cope with that.
    struct
    {
        std::string code;
        const char* pszReason;
    } const aCases[] = {
        {"", "wrong length"},
        {code.substr(0, 15), "wrong length"},
        {code + "A", "wrong length"},
        {code.substr(0, 4) + "!" + code.substr(5), "not in the code alphabet"},
        {code.substr(0, 4) + "\x80" + code.substr(5), "not in the code alphabet"},
        {code.substr(0, 4) + " " + code.substr(5), "not in the code alphabet"},
        {code.substr(0, 15) + "a", "bad check character"},  // not a check character
        {code.substr(0, 15) + cOtherCheck, "bad check character"},
        {code.substr(0, 14) + "z" + code.back(), "bits past the code's end"},
        // Another game's length in clear.
        {code.substr(0, 2) + "B" + code.substr(3), "record length"},
    };
    for (const auto& c : aCases)
    {
        // The code alone on the heap, so reading past it would be caught.
        const std::unique_ptr<char[]> p(new char[c.code.size() + 1]);
        std::memcpy(p.get(), c.code.data(), c.code.size());
        AwardService_tCode out;
        std::string err;
        EXPECT_FALSE(
            AwardService_Decode(std::string_view(p.get(), c.code.size()), _SERVICE_KEY, &out, &err))
            << c.code;
        EXPECT_NE(err.find(c.pszReason), std::string::npos) << c.code << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
    // Another service's key reads nothing.
    AwardService_tCode out;
    std::string err;
    // The text is well formed and its check character fits, so the refusal must name the check
    // value, which depends on the key.
    EXPECT_FALSE(AwardService_Decode(code, _SERVICE_KEY + 1, &out, &err));
    EXPECT_NE(err.find("check value"), std::string::npos) << err;
}

TEST(AwardServiceKey, TheKeyFileMustGiveThePublicValue)
{
    const std::string dir = GAME_TEST_BINARY_DIR "/awardcode-tests";
    std::filesystem::create_directories(dir);
    // Lines starting with # are skipped. A number one too high, a file without a number, digits
    // followed by a letter and zero must each be refused.
    struct
    {
        const char* pszText;
        bool bOk;
    } const aCases[] = {
        {"# test\n2718281828\n", true},
        {"2718281829\n", false},
        {"# nothing\n", false},
        {"27x\n", false},
        {"0\n", false},
    };
    for (const auto& c : aCases)
    {
        const std::string path = dir + "/key";
        // Mode "w" empties the file left by the previous case, and closing it before the read
        // makes sure the text has reached it.
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.pszText, f);
        std::fclose(f);
        uint32_t key = 0;
        std::string err;
        EXPECT_EQ(AwardService_ReadKeyFile(path.c_str(), &key, &err), c.bOk) << c.pszText << err;
        if (c.bOk)
        {
            // The key is compared just for accepted files; what a refused file leaves in it is not
            // part of the check.
            EXPECT_EQ(key, _SERVICE_KEY);
        }
    }
    uint32_t key = 0;
    std::string err;
    // A file that cannot be opened is a failure like a bad one. The key file in the source tree
    // must then be accepted, which ties it to the value the tests use.
    EXPECT_FALSE(AwardService_ReadKeyFile((dir + "/missing").c_str(), &key, &err));
    EXPECT_TRUE(
        AwardService_ReadKeyFile(GAME_TEST_SOURCE_DIR "/tools/awardcode/service.key", &key, &err))
        << err;
}
}  // namespace
