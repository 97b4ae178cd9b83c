// Challenge award codes (see KSCAwards.h).

#include "src/stats/KSCAwards.h"

#include <zlib.h>

#include "platform/kernel/LittleEndian.h"
#include "src/stats/KSCCrypt.h"
#include "src/stats/KSCParams.h"
#include "src/stats/User.h"

namespace
{
// Compile-time check of a field table: every field is 1 to 16 bits wide, lies inside the record
// and shares no bit with another. The map has 4 x 64 bits, enough for records up to 32 bytes. Thus
// {10, 5} takes bits 10 to 14 and the next field may start at 15.
constexpr bool _FieldsFit(const KSC_tField* pFields, int nFields, int nBytes)
{
    uint64_t aUsed[4] = {};
    for (int i = 0; i < nFields; ++i)
    {
        const KSC_tField f = pFields[i];
        if (f.uWidth == 0 || f.uWidth > 16 || f.uFirstBit + f.uWidth > nBytes * 8)
        {
            return false;
        }
        for (int b = f.uFirstBit; b < f.uFirstBit + f.uWidth; ++b)
        {
            if (aUsed[b / 64] >> (b % 64) & 1)
            {
                return false;
            }
            aUsed[b / 64] |= uint64_t{1} << (b % 64);
        }
    }
    return true;
}
// A change to a table that makes fields overlap or run past the record stops the build here.
static_assert(_FieldsFit(KSC_aBestFields.data(), KSC_BEST_FIELD_COUNT, KSC_BEST_RECORD_SIZE));
static_assert(_FieldsFit(KSC_aAverageFields.data(), KSC_AVERAGE_FIELD_COUNT,
                         KSC_AVERAGE_RECORD_SIZE));

// A multiple of 8, so padding to whole cipher blocks cannot make the largest record longer.
constexpr int _MAX_RECORD = 64;

// The award module: the scheme's numbers and the program's key pair of this run.
struct _tDareVavadoAwards
{
    // a is the base and q the modulus of the key agreement. server_public is the other side's
    // public value, while the last two keys are made afresh in DareVavadoAwards_InitModule.
    KEY q, a, server_public, publicKey, privateKey;
    bool bReady;  // keys made; no code is written before
};
_tDareVavadoAwards _awards;

// Both printable codes are built in these two buffers, so a returned code text lasts until the
// next call that prints one.
uint16_t _awKSCCodeBuffer[KSC_CODE_CHARS];
char _aKSCCodeBuffer[KSC_CODE_CHARS];
const char _kscSpacingString[2] = {1, 2};  // text printer: move right by 2

// The key is wiped first because Crypt_InitKey leaves the bytes past the given size alone. The
// size is 4 even for small values, high zero bytes included.
void _InitKeyU32(KEY* key, uint32_t v)
{
    uint8_t b[4];
    Le_Write32(b, v);
    *key = KEY{};
    Crypt_InitKey(key, b, 4);
}

// Swaps the nibbles, then the bit pairs, then single bits: 0x01 becomes 0x10, 0x40 and finally
// 0x80.
uint8_t _Reverse8(uint8_t b)
{
    b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// Reverses each byte and also the order of the bytes, so 0x00000001 becomes 0x80000000.
uint32_t _Reverse32(uint32_t v)
{
    return uint32_t(_Reverse8(uint8_t(v))) << 24 | uint32_t(_Reverse8(uint8_t(v >> 8))) << 16 |
           uint32_t(_Reverse8(uint8_t(v >> 16))) << 8 | _Reverse8(uint8_t(v >> 24));
}

// Enciphers the record, writes its six-bit text and appends the check character.
void _WriteCode(const uint8_t* pRecord, int nSize, uint32_t uCheckIndex, uint16_t* buffer)
{
    // One byte of public value, two of length and the cipher text, with 8 bytes to spare.
    uint8_t out[_MAX_RECORD + 3 + 8];
    int nOut = 0;
    DareVavadoAwards_EncryptBuffer(pRecord, nSize, out, &nOut);
    const int c = DareVavadoAwards_ConvertToSixBitString(out, nOut, buffer);
    // A refused record leaves nOut at 0 and gives an empty code. The 2 reserves room for the check
    // character and the terminator. An 8-byte record makes 11 bytes, 88 bits, so 15 characters,
    // and 16 with the check character.
    if (nOut == 0 || c + 2 > KSC_CODE_CHARS)
    {
        buffer[0] = 0;
        return;
    }
    // Overwrites the terminator left by the conversion, so a new one has to follow.
    buffer[c] = DareVavadoAwards_GetPlatformIDChar(uCheckIndex);
    buffer[c + 1] = 0;
}

// Each character's low byte, spaced apart; stops before the buffer would overflow.
const char* _PrintCode()
{
    int o = 0;
    for (int i = 0; i < KSC_CODE_CHARS && _awKSCCodeBuffer[i] != 0; ++i)
    {
        // The first character takes one byte and each later one three. The longest code, 37
        // characters, needs 1 + 36 x 3 = 109 bytes and the terminator.
        const int need = (i > 0 ? 2 : 0) + 1;
        if (o + need >= KSC_CODE_CHARS)
        {
            break;
        }
        if (i > 0)
        {
            _aKSCCodeBuffer[o++] = _kscSpacingString[0];
            _aKSCCodeBuffer[o++] = _kscSpacingString[1];
        }
        _aKSCCodeBuffer[o++] = static_cast<char>(_awKSCCodeBuffer[i] & 0xFF);
    }
    _aKSCCodeBuffer[o] = '\0';
    return _aKSCCodeBuffer;
}
}  // namespace

// Works bit by bit from the lowest, clearing as well as setting, so a field can be rewritten
// without disturbing its neighbours. Field {10, 5} with v = 3 sets bits 2 and 3 of byte 1 and
// clears bits 4 to 6.
void KSC_SetField(uint8_t* pRecord, KSC_tField f, uint32_t v)
{
    for (int i = 0; i < f.uWidth; ++i)
    {
        const int b = f.uFirstBit + i;
        const uint8_t m = uint8_t(1u << (b % 8));
        pRecord[b / 8] = uint8_t((v >> i & 1) ? pRecord[b / 8] | m : pRecord[b / 8] & ~m);
    }
}

// The result is not sign-extended: a negative number stored in a field comes back as its low bits.
uint32_t KSC_GetField(const uint8_t* pRecord, KSC_tField f)
{
    uint32_t v = 0;
    for (int i = 0; i < f.uWidth; ++i)
    {
        const int b = f.uFirstBit + i;
        v |= uint32_t(pRecord[b / 8] >> (b % 8) & 1) << i;
    }
    return v;
}

// The user ID is spread over four fields, and KSC_SetField cuts each shifted copy to its width.
// The field order is that of KSC_aBestFields; the order of the calls does not matter, except that
// the check comes last.
void KSC_PackBestRecord(uint32_t u32UserID, int iStat, const User_tStatTeamTriplet& best,
                        uint8_t pRecord[KSC_BEST_RECORD_SIZE])
{
    const auto& F = KSC_aBestFields;
    for (int i = 0; i < KSC_BEST_RECORD_SIZE; ++i)
    {
        pRecord[i] = 0;
    }
    KSC_SetField(pRecord, F[KSC_kBest_GameID], DareVavadoAwards_GetGameID());
    KSC_SetField(pRecord, F[KSC_kBest_TeamWith], uint32_t(best.iTeamInxWith));
    KSC_SetField(pRecord, F[KSC_kBest_UserID24], u32UserID >> 24);
    KSC_SetField(pRecord, F[KSC_kBest_TeamAgainst], uint32_t(best.iTeamInxAgainst));
    KSC_SetField(pRecord, F[KSC_kBest_Kind], 1);
    // The mask keeps the value to 8 bits although the field has 14: a best of 300 is stored as 44.
    KSC_SetField(pRecord, F[KSC_kBest_Value], uint32_t(best.iStat) & 0xFF);
    KSC_SetField(pRecord, F[KSC_kBest_UserID0], u32UserID);
    KSC_SetField(pRecord, F[KSC_kBest_UserID8], u32UserID >> 8);
    KSC_SetField(pRecord, F[KSC_kBest_UserID16], u32UserID >> 16);
    KSC_SetField(pRecord, F[KSC_kBest_Stat], uint32_t(iStat));
    // The check is taken over the whole record while its own bits are still 0. Whoever verifies it
    // must clear them before computing it again.
    KSC_SetField(pRecord, F[KSC_kBest_Check],
                 DareVavadoAwards_GenerateCheckSumU8(pRecord, KSC_BEST_RECORD_SIZE));
}

// Totals go in as they are and the per-game figures as fixed-point numbers over wins plus losses.
// With 6 fraction bits, 7 strike-outs in 5 games give 1.4 x 64 + 0.5 = 90.1, stored as 90.
void KSC_PackAverageRecord(const User_tDBFormKSC& k, uint8_t pRecord[KSC_AVERAGE_RECORD_SIZE])
{
    const auto& F = KSC_aAverageFields;
    const int g = k.s16PSTAT_W + k.s16PSTAT_L;
    const uint32_t id = k.u32USER_ID;
    for (int i = 0; i < KSC_AVERAGE_RECORD_SIZE; ++i)
    {
        pRecord[i] = 0;
    }
    // A value too large for its field loses its high bits without notice: 512 wins in the 9-bit
    // field read back as 0.
    auto set = [&](KSC_eAverageField e, int v) { KSC_SetField(pRecord, F[e], uint32_t(v)); };
    set(KSC_kAvg_GameID, DareVavadoAwards_GetGameID());
    set(KSC_kAvg_SOPerGame, _FixedBits(k.s16PSTAT_SO, g, 6));
    set(KSC_kAvg_Kind, 0);
    set(KSC_kAvg_UserID24, int(id >> 24));
    set(KSC_kAvg_IPFrac, k.s16PSTAT_IP_FRAC);
    set(KSC_kAvg_ER, k.s16PSTAT_ER);
    set(KSC_kAvg_W, k.s16PSTAT_W);
    set(KSC_kAvg_L, k.s16PSTAT_L);
    set(KSC_kAvg_NH, k.s16PSTAT_NH);
    set(KSC_kAvg_UserID16, int(id >> 16));
    set(KSC_kAvg_OPS, User_KSC_GetOPS(&k));
    set(KSC_kAvg_IP, k.s16PSTAT_IP);
    set(KSC_kAvg_BAverage, User_KSC_GetBAverage(&k));
    set(KSC_kAvg_RPerGame, _FixedBits(k.s16STAT_R, g, 6));
    set(KSC_kAvg_SBPerGame, _FixedBits(k.s16STAT_SB, g, 6));
    set(KSC_kAvg_SHO, k.s16PSTAT_SHO);
    set(KSC_kAvg_DifficultyPerGame, _FixedBits(k.s16STAT_DIFFICULTY, g, 0));
    set(KSC_kAvg_HRPerGame, _FixedBits(k.s16STAT_HR, g, 6));
    set(KSC_kAvg_UserID0, int(id & 0xFF));
    set(KSC_kAvg_UserID8, int(id >> 8 & 0xFF));
    // Comes last, since bytes 21 and 22, which hold the check, must be 0 while it is computed.
    KSC_SetField(pRecord, F[KSC_kAvg_Check],
                 DareVavadoAwards_GenerateCheckSumU16(pRecord, KSC_AVERAGE_RECORD_SIZE));
}

// The base and the modulus have to be set before the key pair is made from them. Until bReady is
// set at the end, both code generators answer with an empty code.
void DareVavadoAwards_InitModule()
{
    _InitKeyU32(&_awards.q, KSC_params.u32Q);
    _InitKeyU32(&_awards.a, KSC_params.u32A);
    _InitKeyU32(&_awards.server_public, KSC_params.u32PUBLIC);
    Crypt_CreateKeyPair(&_awards.publicKey, &_awards.privateKey, &_awards.a, &_awards.q);
    _awards.bReady = true;
}

// Goes into a 3-bit field of both records, so the number must stay below 8.
unsigned char DareVavadoAwards_GetGameID()
{
    return 3;
}

uint32_t DareVavadoAwards_GenerateChecksum(const uint8_t* data, int len)
{
    if (len < 1)
    {
        return 0;
    }
    // zlib's CRC-32 is the reflected form of the same polynomial: over bit-reversed bytes, and
    // reversed back, it gives the most-significant-bit-first CRC (both start from and invert
    // with all ones, which reversal leaves as they are).
    uLong crc = crc32(0L, Z_NULL, 0);
    // Each byte has to be reversed, so they are fed one at a time; crc32 carries its state from
    // call to call, and the result equals one pass over the whole buffer.
    for (int i = 0; i < len; ++i)
    {
        const Bytef b = _Reverse8(data[i]);
        crc = crc32(crc, &b, 1);
    }
    return _Reverse32(uint32_t(crc));
}

// A CRC of 0x12345678 gives 0x3456.
uint16_t DareVavadoAwards_GenerateCheckSumU16(const uint8_t* data, int dataSize)
{
    return uint16_t(DareVavadoAwards_GenerateChecksum(data, dataSize) >> 8);
}

// The same CRC gives 0x56 here, of which the best record keeps the low 4 bits, 6.
uint8_t DareVavadoAwards_GenerateCheckSumU8(const uint8_t* data, int dataSize)
{
    return uint8_t(DareVavadoAwards_GenerateChecksum(data, dataSize) >> 8);
}

void DareVavadoAwards_EncryptBuffer(const uint8_t* InBuf, int InSize, uint8_t* OutBuf, int* OutSize)
{
    *OutSize = 0;
    if (InSize < 0 || InSize > _MAX_RECORD)
    {
        return;
    }
    // Crypt_Encrypt derives its cipher key from the private key and q held by the cipher module,
    // so they must be installed before it is called.
    Crypt_SetPublicKey(&_awards.publicKey);
    Crypt_SetPrivateKey(&_awards.privateKey);
    Crypt_SetQ(&_awards.q);
    // This byte goes out unenciphered ahead of the length and the cipher text. An 8-byte record
    // thus makes 1 + 2 + 8 = 11 bytes.
    OutBuf[0] = _awards.publicKey.data[0];
    *OutSize = 1 + Crypt_Encrypt(&_awards.server_public, InBuf, InSize, OutBuf + 1, 1);
}

// Takes six bits at a time across byte borders. The bytes 0x41, 0x02 give the values 1, 9 and 0:
// the low six bits of 0x41, its top two with the low four of 0x02, then the last four bits.
int DareVavadoAwards_ConvertToSixBitString(const uint8_t* pData, int size, uint16_t* buffer)
{
    const int nBits = size > 0 ? size * 8 : 0;
    int c = 0;
    for (int bit = 0; bit < nBits && c < KSC_CODE_CHARS - 1; bit += 6)
    {
        uint32_t v = 0;
        // The last group may be short; its missing high bits stay 0.
        for (int k = 0; k < 6 && bit + k < nBits; ++k)
        {
            v |= uint32_t(pData[(bit + k) / 8] >> ((bit + k) % 8) & 1) << k;
        }
        // The cast through uint8_t keeps a table character above 127 from being sign-extended.
        buffer[c++] = uint16_t(uint8_t(KSC_params.sSixBitCharacters[v]));
    }
    buffer[c] = 0;
    return c;
}

uint16_t DareVavadoAwards_GetPlatformIDChar(uint32_t Index)
{
    return uint8_t(KSC_params.sPlatformIDChars[Index % KSC_params.sPlatformIDChars.size()]);
}

// The buffer is emptied first, so every early return leaves a valid empty code. A best value of
// 256 gives no code either, because its stored low byte would be 0.
void DareVavadoAwards_GenerateHighCode(User_tDBForm* pUStats, int iStat, uint16_t* buffer)
{
    buffer[0] = 0;
    const User_tStatTeamTriplet* t = User_GetKSCHighTriplet(pUStats, iStat);
    if (!_awards.bReady || t == nullptr || (t->iStat & 0xFF) == 0)
    {
        return;
    }
    const uint32_t id = User_KSC_GetUserID(pUStats);
    uint8_t rec[KSC_BEST_RECORD_SIZE];
    KSC_PackBestRecord(id, iStat, *t, rec);
    // The check character depends on the user and the statistic: for statistic 0 the index is just
    // the low byte of the ID.
    _WriteCode(rec, KSC_BEST_RECORD_SIZE, (id & 0xFF) + uint32_t(KSC_params.iF * iStat), buffer);
}

void DareVavadoAwards_GenerateAverageCode(User_tDBForm* pUStats, uint16_t* buffer)
{
    buffer[0] = 0;
    const User_tDBFormKSC* k = User_KSC_GetUserByUser(pUStats);
    if (!_awards.bReady || k == nullptr || k->s16PSTAT_W + k->s16PSTAT_L < KSC_MIN_AVERAGE_GAMES)
    {
        return;
    }
    uint8_t rec[KSC_AVERAGE_RECORD_SIZE];
    KSC_PackAverageRecord(*k, rec);
    // The check is read back from the packed record, so the closing character follows from the
    // record's own contents.
    _WriteCode(rec, KSC_AVERAGE_RECORD_SIZE, KSC_GetField(rec, KSC_aAverageFields[KSC_kAvg_Check]),
               buffer);
}

int _FixedBits(int i, int iDenominator, int iBits)
{
    if (iDenominator == 0)
    {
        return 0;
    }
    // The division is done in float because an integer one would lose the fraction. For 1 of 3
    // with 6 bits this is 21.33 + 0.5, cut to 21.
    const float f = float(i) / float(iDenominator) * float(1 << iBits) + 0.5f;
    // Only the record's low bits are kept; out of int range cannot come from 16-bit counts.
    return f >= -2147483648.0f && f < 2147483648.0f ? int(f) : 0;
}

// Tests the number of games itself, so that a user with too few sees the sentence instead of an
// empty code. That sentence is returned without the spacing bytes.
const char* _UserDB_KSC_GetAverageCode(User_tDBForm* pUStats)
{
    const User_tDBFormKSC* k = User_KSC_GetUserByUser(pUStats);
    if (k == nullptr || k->s16PSTAT_W + k->s16PSTAT_L < KSC_MIN_AVERAGE_GAMES)
    {
        return "You must complete 5 games to get a code!";
    }
    DareVavadoAwards_GenerateAverageCode(pUStats, _awKSCCodeBuffer);
    return _PrintCode();
}

const char* _UserDB_KSC_GetBestCode(User_tDBForm* pUStats)
{
    const int iStat = User_GetLastAccessKey() - Stats_kUser_KSC_BestCode_H_Key;
    // Clears the code of an earlier call: with a key outside the six statistics the text is empty,
    // not the previous user's.
    _awKSCCodeBuffer[0] = 0;
    if (iStat >= 0 && iStat < 6)
    {
        DareVavadoAwards_GenerateHighCode(pUStats, iStat, _awKSCCodeBuffer);
    }
    return _PrintCode();
}

// Answers the full value, not the low 8 bits that the code carries, and 0 when there is no triplet
// for the key.
int _UserDB_KSC_GetBestValue(User_tDBForm* pUStats)
{
    const User_tStatTeamTriplet* t =
        User_GetKSCHighTriplet(pUStats, User_GetLastAccessKey() - Stats_kUser_KSC_BestValue_H_Key);
    return t != nullptr ? t->iStat : 0;
}
