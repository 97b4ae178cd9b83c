/*
 * Turns the text of an award code back into the record inside it and prints that record. The
 * characters are unpacked six bits at a time into three clear bytes and a Blowfish-enciphered
 * record. The cipher key is a Diffie-Hellman shared value, so decoding needs the exponent that the
 * key-file reader has checked, and tries each small game exponent that fits the clear byte until a
 * record passes its own checks. The description indexes a name table by a record field, so give it
 * only a record that decoding has accepted.
 */
#include "tools/awardcode/AwardService.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/kernel/LittleEndian.h"
#include "src/stats/KSCCrypt.h"
#include "src/stats/KSCParams.h"

namespace
{
// The last character of a code carries no record bits. It is the check character, so only the
// characters before it are unpacked.
constexpr int _BEST_CHARS = KSC_BEST_CODE_LENGTH - 1;
constexpr int _AVERAGE_CHARS = KSC_AVERAGE_CODE_LENGTH - 1;
// Three clear bytes come before the record: the low byte of the game's public value and a 16-bit
// record length. The larger record sets the size, so one buffer serves both kinds.
constexpr int _MAX_BYTES = 3 + KSC_AVERAGE_RECORD_SIZE;

// Indexed by the record's statistic field. _RecordHolds refuses a value above 5, which keeps the
// lookup inside these six entries.
const char* const _apszStats[] = {"hits",  "home runs",    "runs",
                                  "walks", "stolen bases", "strike-outs"};

std::string _CharName(char c)
{
    char s[8];
    if (c > ' ' && c <= '~')
    {
        std::snprintf(s, sizeof(s), "'%c'", c);
    }
    else
    {
        // Without the uint8_t cast a negative char would widen to eight hex digits and be cut
        // short by the buffer: byte 0xE9 must print as 0xE9, not 0xFFFFF.
        std::snprintf(s, sizeof(s), "0x%02X", unsigned(uint8_t(c)));
    }
    return s;
}

// Bits that no field covers are 0, and so are the best value's bits above its low 8.
template <size_t N>
bool _UnusedBitsClear(const uint8_t* pRecord, int nBytes, const std::array<KSC_tField, N>& fields)
{
    // Bits count from the lowest bit of byte 0, so bit 13 is bit 5 of byte 1. The fields need not
    // be in order, as each bit is tested against all of them.
    for (int b = 0; b < nBytes * 8; ++b)
    {
        bool bUsed = false;
        for (const KSC_tField& f : fields)
        {
            bUsed = bUsed || (b >= f.uFirstBit && b < f.uFirstBit + f.uWidth);
        }
        if (!bUsed && (pRecord[b / 8] >> (b % 8) & 1))
        {
            return false;
        }
    }
    return true;
}

// The deciphered record's own checks: CRC bits, game, kind and the bits that must be 0.
bool _RecordHolds(const uint8_t* pRecord, bool bBest)
{
    // A working copy, because the sum is taken with the check field set to 0 while the stored
    // check must still be read from pRecord.
    uint8_t r[KSC_AVERAGE_RECORD_SIZE];
    if (bBest)
    {
        const auto& F = KSC_aBestFields;
        std::memcpy(r, pRecord, KSC_BEST_RECORD_SIZE);
        KSC_SetField(r, F[KSC_kBest_Check], 0);
        // A best record keeps just the low 4 bits of its sum, so a wrongly deciphered record can
        // match by chance. The fixed fields and the clear bits have to hold as well. The limit on
        // the statistic also guards the name table.
        return KSC_GetField(pRecord, F[KSC_kBest_Check]) ==
                   (DareVavadoAwards_GenerateCheckSumU8(r, KSC_BEST_RECORD_SIZE) & 0xFu) &&
               KSC_GetField(r, F[KSC_kBest_GameID]) == DareVavadoAwards_GetGameID() &&
               KSC_GetField(r, F[KSC_kBest_Kind]) == 1 &&
               KSC_GetField(r, F[KSC_kBest_Value]) <= 0xFF &&
               KSC_GetField(r, F[KSC_kBest_Stat]) <= 5 &&
               _UnusedBitsClear(r, KSC_BEST_RECORD_SIZE, F);
    }
    const auto& F = KSC_aAverageFields;
    std::memcpy(r, pRecord, KSC_AVERAGE_RECORD_SIZE);
    KSC_SetField(r, F[KSC_kAvg_Check], 0);
    return KSC_GetField(pRecord, F[KSC_kAvg_Check]) ==
               DareVavadoAwards_GenerateCheckSumU16(r, KSC_AVERAGE_RECORD_SIZE) &&
           KSC_GetField(r, F[KSC_kAvg_GameID]) == DareVavadoAwards_GetGameID() &&
           KSC_GetField(r, F[KSC_kAvg_Kind]) == 0 &&
           _UnusedBitsClear(r, KSC_AVERAGE_RECORD_SIZE, F);
}

// The number that selects the check character. A best code uses the lowest piece of the user ID
// plus iF times the statistic, so piece 7 with statistic 2 gives 7 + 2 * iF; an average code uses
// its stored check value.
uint32_t _CheckIndex(const AwardService_tCode& c)
{
    if (c.bBest)
    {
        const auto& F = KSC_aBestFields;
        return KSC_GetField(c.aRecord, F[KSC_kBest_UserID0]) +
               uint32_t(KSC_params.iF) * KSC_GetField(c.aRecord, F[KSC_kBest_Stat]);
    }
    return KSC_GetField(c.aRecord, KSC_aAverageFields[KSC_kAvg_Check]);
}

// Joins the user ID from four separate fields, lowest first: pieces 1, 2, 0, 0 give 1 + 2 * 256 =
// 513.
uint32_t _UserID(const AwardService_tCode& c)
{
    if (c.bBest)
    {
        const auto& F = KSC_aBestFields;
        return KSC_GetField(c.aRecord, F[KSC_kBest_UserID0]) |
               KSC_GetField(c.aRecord, F[KSC_kBest_UserID8]) << 8 |
               KSC_GetField(c.aRecord, F[KSC_kBest_UserID16]) << 16 |
               KSC_GetField(c.aRecord, F[KSC_kBest_UserID24]) << 24;
    }
    const auto& F = KSC_aAverageFields;
    return KSC_GetField(c.aRecord, F[KSC_kAvg_UserID0]) |
           KSC_GetField(c.aRecord, F[KSC_kAvg_UserID8]) << 8 |
           KSC_GetField(c.aRecord, F[KSC_kAvg_UserID16]) << 16 |
           KSC_GetField(c.aRecord, F[KSC_kAvg_UserID24]) << 24;
}
}  // namespace

bool AwardService_ReadKeyFile(const char* pszPath, uint32_t* pu32Key, std::string* pError)
{
    std::ifstream in(pszPath);
    if (!in)
    {
        *pError = std::string(pszPath) + ": cannot read";
        return false;
    }
    std::string line;
    while (std::getline(in, line))
    {
        // Counting \r as blank lets the empty lines of a file with CRLF endings be skipped too.
        const size_t i = line.find_first_not_of(" \t\r");
        if (i == std::string::npos || line[i] == '#')
        {
            continue;
        }
        unsigned long long v = 0;
        int n = 0;
        // The blank before %n swallows trailing space, and n then has to point at the end of the
        // line, so "123 abc" is refused. The range check comes before the narrowing to 32 bits.
        if (std::sscanf(line.c_str() + i, "%llu %n", &v, &n) != 1 || line[i + size_t(n)] != 0 ||
            v == 0 || v >= KSC_params.u32Q)
        {
            *pError = std::string(pszPath) + ": not a private exponent: " + line;
            return false;
        }
        // Raises A to the exponent modulo Q and compares with the game's public value, so a wrong
        // key is reported here and not later as a code that fails to decipher. The first number in
        // the file decides; later lines are not read.
        if (KSC_detail::PowMod(KSC_params.u32A, uint32_t(v), KSC_params.u32Q) !=
            KSC_params.u32PUBLIC)
        {
            *pError = std::string(pszPath) + ": key does not give the game's public value";
            return false;
        }
        *pu32Key = uint32_t(v);
        return true;
    }
    *pError = std::string(pszPath) + ": no key in the file";
    return false;
}

// Use *pCode only after a true result: on failure it can still hold a record whose check character
// did not match.
bool AwardService_Decode(std::string_view sCode, uint32_t u32ServiceKey, AwardService_tCode* pCode,
                         std::string* pError)
{
    *pCode = AwardService_tCode{};
    int nChars = 0;
    if (sCode.size() == KSC_BEST_CODE_LENGTH)
    {
        pCode->bBest = true;
        nChars = _BEST_CHARS;
    }
    else if (sCode.size() == KSC_AVERAGE_CODE_LENGTH)
    {
        nChars = _AVERAGE_CHARS;
    }
    else
    {
        *pError = "wrong length: " + std::to_string(sCode.size()) + " characters, not " +
                  std::to_string(KSC_BEST_CODE_LENGTH) + " or " +
                  std::to_string(KSC_AVERAGE_CODE_LENGTH);
        return false;
    }
    const int nRecord = pCode->bBest ? KSC_BEST_RECORD_SIZE : KSC_AVERAGE_RECORD_SIZE;
    const int nBytes = 3 + nRecord;

    uint8_t aBytes[_MAX_BYTES] = {};
    for (int i = 0; i < nChars; ++i)
    {
        // A character's value is its position in the alphabet string.
        const size_t v = KSC_params.sSixBitCharacters.find(sCode[size_t(i)]);
        if (v == std::string_view::npos)
        {
            *pError = "character " + std::to_string(i + 1) + " " + _CharName(sCode[size_t(i)]) +
                      " is not in the code alphabet";
            return false;
        }
        for (int k = 0; k < 6; ++k)
        {
            // Bit k of character i goes to bit i * 6 + k of the byte stream: bit 5 of character 2
            // is bit 17, which is bit 1 of byte 2.
            const int b = i * 6 + k;
            if ((v >> k & 1) == 0)
            {
                continue;
            }
            // An 8-byte record makes 11 bytes, or 88 bits, but 15 characters carry 90. The two
            // spare bits must be 0, and refusing them also keeps the write below inside the
            // buffer.
            if (b >= nBytes * 8)
            {
                *pError = "character " + std::to_string(i + 1) + " " + _CharName(sCode[size_t(i)]) +
                          " has bits past the code's end";
                return false;
            }
            aBytes[b / 8] = uint8_t(aBytes[b / 8] | 1u << (b % 8));
        }
    }
    const char cCheck = sCode[size_t(nChars)];
    // This tests membership alone. Which character is the right one depends on the record, so that
    // comparison waits until it is deciphered.
    if (KSC_params.sPlatformIDChars.find(cCheck) == std::string_view::npos)
    {
        *pError = "bad check character " + _CharName(cCheck);
        return false;
    }
    const int nLength = aBytes[1] | aBytes[2] << 8;
    if (nLength != nRecord)
    {
        *pError = "record length " + std::to_string(nLength) + ", not " + std::to_string(nRecord);
        return false;
    }

    // The game's exponent x is 1..(low byte of Q); its public value's low byte travels in clear.
    bool bRecordFound = false;
    for (uint32_t x = 1; x <= (KSC_params.u32Q & 0xFF); ++x)
    {
        const uint32_t u32Public = KSC_detail::PowMod(KSC_params.u32A, x, KSC_params.u32Q);
        // Different exponents can share this low byte, so a match is just a candidate.
        if ((u32Public & 0xFF) != aBytes[0])
        {
            continue;
        }
        // Both sides reach the same value: PUBLIC raised to x equals the game's public value
        // raised to the service's exponent. With A = 5, Q = 23, x = 3 and a service exponent of 6,
        // the public values are 10 and 8, and 10^6 and 8^3 both leave 6.
        const uint32_t u32Shared = KSC_detail::PowMod(u32Public, u32ServiceKey, KSC_params.u32Q);
        const uint8_t aKey[4] = {uint8_t(u32Shared), uint8_t(u32Shared >> 8),
                                 uint8_t(u32Shared >> 16), uint8_t(u32Shared >> 24)};
        BLOWFISH_CTX ctx;
        Blowfish_Init(&ctx, aKey, 4);
        uint8_t aRecord[KSC_AVERAGE_RECORD_SIZE];
        // Each 8-byte block is deciphered by itself, with no chaining, so the record size must be
        // a multiple of 8. The offsets 3 and 7 step over the clear bytes to the block's two
        // halves.
        for (int i = 0; i < nRecord; i += 8)
        {
            uint32_t xl = Le_Read32(aBytes + 3 + i), xr = Le_Read32(aBytes + 7 + i);
            Blowfish_Decrypt(&ctx, &xl, &xr);
            uint8_t* p = aRecord + i;
            NetUtil_PackU32(&p, xl);
            NetUtil_PackU32(&p, xr);
        }
        if (!_RecordHolds(aRecord, pCode->bBest))
        {
            continue;
        }
        bRecordFound = true;
        // Copied before the check character is tested, because _CheckIndex reads the record from
        // pCode. On a mismatch the search goes on with the next exponent.
        std::memcpy(pCode->aRecord, aRecord, size_t(nRecord));
        pCode->u32GamePrivate = x;
        if (DareVavadoAwards_GetPlatformIDChar(_CheckIndex(*pCode)) == uint8_t(cCheck))
        {
            return true;
        }
    }
    *pError = bRecordFound ? "bad check character " + _CharName(cCheck)
                           : std::string("check value does not match: not a code of this game");
    return false;
}

std::string AwardService_Describe(const AwardService_tCode& c)
{
    std::string s;
    auto line = [&](const char* pszName, const std::string& value)
    { s += std::string(pszName) + ": " + value + "\n"; };
    auto num = [](uint32_t v) { return std::to_string(v); };
    // A per-game value with 6 fraction bits.
    auto perGame = [](uint32_t v)
    {
        char t[48];
        // A stored 96 prints as "1.500 (96/64)", so the exact value stays visible beside the
        // rounded one.
        std::snprintf(t, sizeof(t), "%.3f (%" PRIu32 "/64)", double(v) / 64.0, v);
        return std::string(t);
    };
    line("code", c.bBest ? "best" : "average");
    line("game", num(KSC_GetField(c.aRecord, c.bBest ? KSC_aBestFields[KSC_kBest_GameID]
                                                     : KSC_aAverageFields[KSC_kAvg_GameID])));
    line("user ID", num(_UserID(c)));
    if (c.bBest)
    {
        const auto get = [&](KSC_eBestField e)
        { return KSC_GetField(c.aRecord, KSC_aBestFields[e]); };
        const uint32_t st = get(KSC_kBest_Stat);
        line("statistic", num(st) + " (" + _apszStats[st] + ")");
        line("best value", num(get(KSC_kBest_Value)));
        line("team with", num(get(KSC_kBest_TeamWith)));
        line("team against", num(get(KSC_kBest_TeamAgainst)));
        line("check", num(get(KSC_kBest_Check)));
    }
    else
    {
        const auto get = [&](KSC_eAverageField e)
        { return KSC_GetField(c.aRecord, KSC_aAverageFields[e]); };
        line("W", num(get(KSC_kAvg_W)));
        line("L", num(get(KSC_kAvg_L)));
        line("IP", num(get(KSC_kAvg_IP)));
        line("IP_FRAC", num(get(KSC_kAvg_IPFrac)));
        line("ER", num(get(KSC_kAvg_ER)));
        line("NH", num(get(KSC_kAvg_NH)));
        line("SHO", num(get(KSC_kAvg_SHO)));
        line("AVG x 1000", num(get(KSC_kAvg_BAverage)));
        line("OPS x 1000", num(get(KSC_kAvg_OPS)));
        line("SO per game", perGame(get(KSC_kAvg_SOPerGame)));
        line("R per game", perGame(get(KSC_kAvg_RPerGame)));
        line("SB per game", perGame(get(KSC_kAvg_SBPerGame)));
        line("HR per game", perGame(get(KSC_kAvg_HRPerGame)));
        line("difficulty per game", num(get(KSC_kAvg_DifficultyPerGame)));
        line("check", num(get(KSC_kAvg_Check)));
    }
    line("game's private exponent", num(c.u32GamePrivate));
    return s;
}
