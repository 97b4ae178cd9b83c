// Challenge award codes: the primitives against published vectors, the records' bit layout,
// the cipher framing and six-bit text, and the code texts read through the user keys.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/KSCCrypt.h"
#include "src/stats/KSCParams.h"
#include "src/stats/StatsDB.h"
#include "src/stats/User.h"
#include "tests/stats/UserFile.h"
#include "tools/mkdisc/league/League.h"

namespace
{
TEST(KSCPrimitives, ChecksumIsCrc32Bzip2)
{
    const auto* p = reinterpret_cast<const uint8_t*>("123456789");
    EXPECT_EQ(DareVavadoAwards_GenerateChecksum(p, 9), 0xFC891918u);
    EXPECT_EQ(DareVavadoAwards_GenerateCheckSumU16(p, 9), 0x8919u);
    EXPECT_EQ(DareVavadoAwards_GenerateCheckSumU8(p, 9), 0x19u);
    EXPECT_EQ(DareVavadoAwards_GenerateChecksum(p, 0), 0u);
    EXPECT_EQ(DareVavadoAwards_GenerateChecksum(p, -3), 0u);
    // Not the reflected CRC-32 of the saves (0xCBF43926 for the same bytes).
    EXPECT_NE(DareVavadoAwards_GenerateChecksum(p, 9), 0xCBF43926u);
}

TEST(KSCPrimitives, BlowfishPublishedVectorsThroughTheHalves)
{
    struct
    {
        std::vector<uint8_t> key;
        uint32_t l, r, cl, cr;
    } const aCases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0x4EF99745, 0x6198DD78},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         0xFFFFFFFF,
         0xFFFFFFFF,
         0x51866FD5,
         0xB85ECB8A},
        {{0xF0}, 0xFEDCBA98, 0x76543210, 0xF9AD597C, 0x49DB005E},
        {{0xF0, 0xE1, 0xD2, 0xC3}, 0xFEDCBA98, 0x76543210, 0xBE1E6394, 0x08640F05},
    };
    for (const auto& c : aCases)
    {
        BLOWFISH_CTX ctx;
        Blowfish_Init(&ctx, c.key.data(), int(c.key.size()));
        uint32_t l = c.l, r = c.r;
        Blowfish_Encrypt(&ctx, &l, &r);
        EXPECT_EQ(l, c.cl) << c.key.size();
        EXPECT_EQ(r, c.cr) << c.key.size();
        Blowfish_Decrypt(&ctx, &l, &r);
        EXPECT_EQ(l, c.l);
        EXPECT_EQ(r, c.r);
    }
}

TEST(KSCPrimitives, ModExpMatchesANaiveLoop)
{
    auto naive = [](uint64_t x, uint32_t e, uint64_t m)
    {
        unsigned __int128 r = 1 % m;
        for (uint32_t i = 0; i < e; ++i)
        {
            r = r * x % m;
        }
        return uint64_t(r);
    };
    struct
    {
        uint64_t x;
        uint32_t e;
        uint64_t m;
    } const aCases[] = {
        {7, 1, 4294967291u},
        {7, 251, 4294967291u},
        {1069300566u, 200, 4294967291u},
        {2, 10, 1000},
        {4294967290u, 3, 4294967291u},
        {5, 0, 13},
        {0x123456789ull, 77, 0x1FFFFFFFFFFFFFFFull},  // two words
    };
    for (const auto& c : aCases)
    {
        VLONG x, e, m, v;
        Vlong_SetFromBuffer(&x, reinterpret_cast<const uint8_t*>(&c.x), 8);
        Vlong_Init(&e, c.e);
        Vlong_SetFromBuffer(&m, reinterpret_cast<const uint8_t*>(&c.m), 8);
        Vlong_ModExp(&v, &x, &e, &m);
        uint64_t got = 0;
        ASSERT_LE(Vlong_BufferSize(&v), 8);
        std::memcpy(&got, Vlong_Buffer(&v), size_t(Vlong_BufferSize(&v)));
        EXPECT_EQ(got, naive(c.x, c.e, c.m)) << c.x << "^" << c.e << " mod " << c.m;
        EXPECT_EQ(Vlong_BufferSize(&v) % 4, 0);
    }
    // A one-word value is 4 bytes; 0 has none.
    VLONG v;
    Vlong_Init(&v, 0x80);
    EXPECT_EQ(Vlong_BufferSize(&v), 4);
    Vlong_Init(&v, 0);
    EXPECT_EQ(Vlong_BufferSize(&v), 0);
}

TEST(KSCRecords, FixedBitsAndSixBitText)
{
    EXPECT_EQ(_FixedBits(10, 5, 6), 128);
    EXPECT_EQ(_FixedBits(7, 5, 6), 90);  // 89.6 + 0.5, truncated
    EXPECT_EQ(_FixedBits(331, 6, 0), 55);
    EXPECT_EQ(_FixedBits(3, 0, 6), 0);

    // 0x831000 read six bits at a time from the least significant end: 0, 0, 49, 32.
    const uint8_t a[] = {0x00, 0x10, 0x83};
    uint16_t buf[KSC_CODE_CHARS];
    ASSERT_EQ(DareVavadoAwards_ConvertToSixBitString(a, 3, buf), 4);
    const auto ch = [](int v)
    { return uint16_t(uint8_t(KSC_params.sSixBitCharacters[size_t(v)])); };
    EXPECT_EQ(buf[0], ch(0));
    EXPECT_EQ(buf[1], ch(0));
    EXPECT_EQ(buf[2], ch(49));
    EXPECT_EQ(buf[3], ch(32));
    EXPECT_EQ(buf[4], 0);
    // A last group of fewer than six bits stands as it is: 11 bytes give 15, 27 give 36.
    std::vector<uint8_t> big(200, 0xFF);
    EXPECT_EQ(DareVavadoAwards_ConvertToSixBitString(big.data(), 11, buf), 15);
    EXPECT_EQ(buf[14], ch(15));
    EXPECT_EQ(DareVavadoAwards_ConvertToSixBitString(big.data(), 27, buf), 36);
    // Never past the buffer.
    EXPECT_EQ(DareVavadoAwards_ConvertToSixBitString(big.data(), 200, buf), KSC_CODE_CHARS - 1);
    EXPECT_EQ(buf[KSC_CODE_CHARS - 1], 0);
}

TEST(KSCRecords, BestRecordPacksToItsBitPositions)
{
    // Every field distinct and wider than its place, so a misplaced or uncut field shows.
    const User_tStatTeamTriplet best = {0x1FF, 0x35, 0x2E};
    uint8_t r[KSC_BEST_RECORD_SIZE];
    KSC_PackBestRecord(0x2ABCDEF, 5, best, r);
    // u16: game 3, with 0x15 << 3, ID bits 24-25 (2) << 8, against 0x0E << 10, kind 1 << 15.
    const uint16_t w0 = 3 | 0x15 << 3 | 2 << 8 | 0x0E << 10 | 1 << 15;
    uint8_t expected[KSC_BEST_RECORD_SIZE] = {
        uint8_t(w0), uint8_t(w0 >> 8), 0xFF, 0x00, 0xEF, 0xCD, 0xAB, 0x05};
    expected[7] = uint8_t(5 | (DareVavadoAwards_GenerateCheckSumU8(expected, 8) & 0xF) << 4);
    EXPECT_EQ(std::vector<uint8_t>(r, r + 8), std::vector<uint8_t>(expected, expected + 8));
}

TEST(KSCRecords, AverageRecordPacksToItsBitPositions)
{
    User_tDBFormKSC k = {};
    k.u32USER_ID = 0x3A5C3E1;
    k.s16PSTAT_W = 300;
    k.s16PSTAT_L = 600;  // 9 bits keep 0x58
    k.s16PSTAT_SO = 6000;
    k.s16PSTAT_IP_FRAC = 2;
    k.s16PSTAT_ER = 0x1ABC;
    k.s16PSTAT_NH = 70;
    k.s16PSTAT_IP = 0x3FFF;
    k.s16STAT_H = 120;
    k.s16STAT_AB = 400;
    k.s16STAT_2B = 20;
    k.s16STAT_BB = 50;
    k.s16STAT_R = 1000;
    k.s16STAT_SB = 500;
    k.s16STAT_HR = 250;
    k.s16PSTAT_SHO = 300;
    k.s16STAT_DIFFICULTY = 30000;
    const int g = 900;
    const auto fixed6 = [&](int v) { return uint32_t(float(v) / float(g) * 64.0f + 0.5f); };
    const uint32_t so = fixed6(6000), runs = fixed6(1000), sb = fixed6(500), hr = fixed6(250);
    const uint32_t ba = 300, ops = User_KSC_GetOPS(&k), id = k.u32USER_ID;
    ASSERT_EQ(ops, 378u + 2225u);  // on-base 170 / 450 and slugging 890 / 400, each rounded
    uint8_t r[KSC_AVERAGE_RECORD_SIZE];
    KSC_PackAverageRecord(k, r);
    const auto u16 = [&](int o) { return uint32_t(r[o] | r[o + 1] << 8); };
    const auto u32 = [&](int o) { return u16(o) | u16(o + 2) << 16; };
    EXPECT_EQ(u16(0), 3 | (so & 0xFFF) << 3);
    EXPECT_EQ(u16(2), (id >> 24 & 3) | 2 << 2 | 0xABC << 4);
    EXPECT_EQ(u32(4), 300 | 0x58 << 9 | (70 & 63) << 18 | (id >> 16 & 0xFF) << 24);
    EXPECT_EQ(u32(8), (ops & 0xFFF) << 7 | 0x1FFFu << 19);
    EXPECT_EQ(u32(12), ba | (runs & 0x3FF) << 11 | (sb & 0x7FF) << 21);
    EXPECT_EQ(r[16], 300 & 0xFF);
    EXPECT_EQ(r[17], 33);  // 30000 / 900 = 33.3, no fraction bits
    EXPECT_EQ(u16(18), hr & 0x7FF);
    uint8_t zeroCheck[KSC_AVERAGE_RECORD_SIZE];
    std::memcpy(zeroCheck, r, sizeof(r));
    zeroCheck[21] = zeroCheck[22] = 0;
    EXPECT_EQ(u32(20), (id & 0xFF) |
                           uint32_t(DareVavadoAwards_GenerateCheckSumU16(zeroCheck, 24)) << 8 |
                           (id >> 8 & 0xFF) << 24);
}

class KSCCodes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<uint8_t> f = StatsTest_UserFile({{1, "ANN"}});
        ASSERT_TRUE(User_InitFromMemory(f.data(), uint32_t(f.size())));
        pUser = User_GetUserByInx(1);
        pKSC = User_KSC_GetUserByInx(1);
        pKSC->u32USER_ID = 0x1234567;
        Rand_srand(5);
        DareVavadoAwards_InitModule();
    }
    void TearDown() override
    {
        Stats_Reset();
    }
    std::string Text(int iKey)
    {
        return reinterpret_cast<const char*>(User_GetIntFieldByKey(pUser, iKey));
    }
    std::u16string HighCode(int iStat)
    {
        uint16_t buf[KSC_CODE_CHARS];
        DareVavadoAwards_GenerateHighCode(pUser, iStat, buf);
        return std::u16string(
            buf, buf + std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(buf)));
    }
    User_tDBForm* pUser = nullptr;
    User_tDBFormKSC* pKSC = nullptr;
};

// Each character of a printed code, followed (but the last) by the spacing bytes 1, 2.
void _ExpectSpaced(const std::string& text, size_t nChars)
{
    ASSERT_EQ(text.size(), nChars + 2 * (nChars - 1));
    for (size_t i = 0; i < nChars; ++i)
    {
        EXPECT_GT(uint8_t(text[3 * i]), uint8_t(' '));
        if (i + 1 < nChars)
        {
            EXPECT_EQ(text[3 * i + 1], 1);
            EXPECT_EQ(text[3 * i + 2], 2);
        }
    }
}

TEST_F(KSCCodes, EncipheringFramesTheRecord)
{
    const uint8_t rec[KSC_AVERAGE_RECORD_SIZE] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t out[KSC_AVERAGE_RECORD_SIZE + 3 + 8] = {};
    int n = 0;
    DareVavadoAwards_EncryptBuffer(rec, 8, out, &n);
    ASSERT_EQ(n, 11);
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(out[2], 0);
    EXPECT_NE(std::memcmp(out + 3, rec, 8), 0);
    // The clear byte is the low byte of A^x mod Q for the x that rand() gave.
    Rand_srand(5);
    const uint32_t x = uint32_t(Rand_rand()) % (KSC_params.u32Q & 0xFF) + 1;
    EXPECT_EQ(out[0], KSC_detail::PowMod(KSC_params.u32A, x, KSC_params.u32Q) & 0xFF);
    // The cipher block is Blowfish under the shared value, halves least significant byte first.
    const uint32_t s = KSC_detail::PowMod(KSC_params.u32PUBLIC, x, KSC_params.u32Q);
    const uint8_t key[4] = {uint8_t(s), uint8_t(s >> 8), uint8_t(s >> 16), uint8_t(s >> 24)};
    BLOWFISH_CTX ctx;
    Blowfish_Init(&ctx, key, 4);
    uint32_t l = 0x04030201, r = 0x08070605;
    Blowfish_Encrypt(&ctx, &l, &r);
    const uint8_t expected[8] = {uint8_t(l), uint8_t(l >> 8), uint8_t(l >> 16), uint8_t(l >> 24),
                                 uint8_t(r), uint8_t(r >> 8), uint8_t(r >> 16), uint8_t(r >> 24)};
    EXPECT_EQ(std::memcmp(out + 3, expected, 8), 0);

    DareVavadoAwards_EncryptBuffer(rec, 24, out, &n);
    EXPECT_EQ(n, 27);
    DareVavadoAwards_EncryptBuffer(rec, 5, out, &n);  // padded to one block
    EXPECT_EQ(n, 11);
    EXPECT_EQ(out[1], 5);
    DareVavadoAwards_EncryptBuffer(rec, 0, out, &n);
    EXPECT_EQ(n, 3);
    DareVavadoAwards_EncryptBuffer(rec, 65, out, &n);  // larger than any record: refused
    EXPECT_EQ(n, 0);
}

TEST_F(KSCCodes, AverageCodeNeedsFiveGames)
{
    pKSC->s16PSTAT_W = 3;
    pKSC->s16PSTAT_L = 1;
    EXPECT_EQ(Text(Stats_kUser_KSC_AverageCode_Key), "You must complete 5 games to get a code!");
    pKSC->s16PSTAT_L = 2;
    const std::string text = Text(Stats_kUser_KSC_AverageCode_Key);
    _ExpectSpaced(text, KSC_AVERAGE_CODE_LENGTH);
    // The check character is the table's entry for the record's 16-bit check.
    uint8_t rec[KSC_AVERAGE_RECORD_SIZE];
    KSC_PackAverageRecord(*pKSC, rec);
    EXPECT_EQ(uint8_t(text.back()), DareVavadoAwards_GetPlatformIDChar(
                                        KSC_GetField(rec, KSC_aAverageFields[KSC_kAvg_Check])));
    // Within a run the same record gives the same code.
    EXPECT_EQ(Text(Stats_kUser_KSC_AverageCode_Key), text);
}

TEST_F(KSCCodes, BestCodesByValueAndKey)
{
    EXPECT_EQ(Text(Stats_kUser_KSC_BestCode_H_Key), "");  // value 0
    User_KSC_UpdateBest(&pKSC->best_STAT_H, 3, 4, 9);
    const std::string text = Text(Stats_kUser_KSC_BestCode_H_Key);
    _ExpectSpaced(text, KSC_BEST_CODE_LENGTH);
    EXPECT_EQ(uint8_t(text.back()),
              DareVavadoAwards_GetPlatformIDChar(0x67));  // ID low byte, stat 0
    EXPECT_EQ(User_GetIntFieldByKey(pUser, Stats_kUser_KSC_BestValue_H_Key), 3);

    User_KSC_UpdateBest(&pKSC->best_PSTAT_SO, 12, 4, 9);
    const std::string so = Text(Stats_kUser_KSC_BestCode_SO_Key);
    _ExpectSpaced(so, KSC_BEST_CODE_LENGTH);
    EXPECT_EQ(uint8_t(so.back()), DareVavadoAwards_GetPlatformIDChar(0x67 + KSC_params.iF * 5));

    // A value whose low 8 bits are 0 has no code; nor has a statistic outside 0..5.
    User_KSC_UpdateBest(&pKSC->best_STAT_R, 256, 4, 9);
    EXPECT_EQ(Text(Stats_kUser_KSC_BestCode_R_Key), "");
    EXPECT_TRUE(HighCode(6).empty());
    EXPECT_TRUE(HighCode(-1).empty());
    EXPECT_EQ(HighCode(0).size(), size_t(KSC_BEST_CODE_LENGTH));
    // The accessors take the statistic from the key being read: after another key they answer
    // nothing.
    Text(Stats_kUser_KSC_AverageCode_Key);
    EXPECT_STREQ(_UserDB_KSC_GetBestCode(pUser), "");
    Text(Stats_kUser_KSC_BestCode_H_Key);
    EXPECT_EQ(_UserDB_KSC_GetBestValue(pUser), 0);
}

TEST_F(KSCCodes, ARestartMakesAnotherKeyPair)
{
    User_KSC_UpdateBest(&pKSC->best_STAT_HR, 2, 7, 1);
    const std::u16string a = HighCode(1);
    Rand_srand(5);
    DareVavadoAwards_InitModule();
    EXPECT_EQ(HighCode(1), a);  // the same seed repeats the codes
    Rand_srand(6);
    DareVavadoAwards_InitModule();
    const std::u16string b = HighCode(1);
    ASSERT_EQ(b.size(), a.size());
    EXPECT_NE(b[0], a[0]);
    EXPECT_NE(b.substr(3, 11), a.substr(3, 11));
}
}  // namespace
