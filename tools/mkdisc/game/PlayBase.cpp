/*
 * Builds a table file of infield play codes for combinations of inning, outs and occupied bases.
 * The file builder decodes each record's situation from its index, then asks the rule function for
 * a mode and a position code at each lead in the column table. The rules are tried in order and
 * the first match wins, so moving one changes the results.
 */
#include "tools/mkdisc/game/PlayBase.h"

#include <cstring>

namespace
{
void _PutU32(std::vector<uint8_t>* pOut, size_t uAt, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
    {
        (*pOut)[uAt + i] = static_cast<uint8_t>(u >> (8 * i));
    }
}

// A one-letter code takes its string's terminating zero as second byte, so "G" gives 'G', 0. An
// empty string must not be passed.
MkGame_tPlayBaseCodes _Codes(const char* pszMode, const char* pszPosition)
{
    return {{pszMode[0], pszMode[1]}, {pszPosition[0], pszPosition[1]}};
}
}  // namespace

// The leads at both ends, -5 and 4, are exactly where the lopsided-score rule starts to apply.
const int MkGame_aPlayBaseColumnLead[MKGAME_PLAYBASE_COLUMNS] = {-5, -3, -1, 0, 1, 2, 3, 4};

MkGame_tPlayBaseCodes MkGame_PlayBaseCodes(int iInning, int iOuts, bool bOnFirst, bool bOnSecond,
                                           bool bOnThird, int iLead)
{
    const bool bLate = iInning >= MKGAME_PLAYBASE_LATE_INNING;
    const bool bClose = iLead >= -1 && iLead <= 1;
    if (iOuts >= 2)
    {
        // Two outs: the play is at first; a small late lead keeps the lines covered.
        const bool bGuard = iInning >= MKGAME_PLAYBASE_GUARD_INNING && iLead >= 1 && iLead <= 3;
        return _Codes("GO", bGuard ? "G" : "S");
    }
    if (iLead >= 4 || iLead <= -5)
    {
        // A lopsided score: take the sure outs.
        return bOnFirst ? _Codes("DP", "D") : _Codes("GO", "S");
    }
    // This must precede the plain runner-on-first rule, which would otherwise claim first and
    // third. With the bases loaded the answer is "CR", not "CO".
    if (bOnThird && bLate && bClose)
    {
        // The run from third decides the game: the infield comes in to cut it off.
        return bOnFirst && !bOnSecond ? _Codes("CO", "I") : _Codes("CR", "I");
    }
    if (bOnFirst)
    {
        return _Codes("DP", "D");
    }
    if (bOnSecond && !bOnThird && bLate && bClose)
    {
        return _Codes("LD", "S");
    }
    return _Codes("GO", "S");
}

std::vector<uint8_t> MkGame_PlayBaseFile()
{
    const size_t uSize =
        MKGAME_PLAYBASE_HEADER_SIZE + size_t(MKGAME_PLAYBASE_RECORDS) * MKGAME_PLAYBASE_RECORD_SIZE;
    std::vector<uint8_t> out(uSize, 0);
    std::memcpy(out.data(), "PLBS", 4);
    _PutU32(&out, 4, static_cast<uint32_t>(uSize));
    _PutU32(&out, 8, MKGAME_PLAYBASE_RECORDS);
    for (int iIndex = 0; iIndex < MKGAME_PLAYBASE_RECORDS; ++iIndex)
    {
        // The index counts innings fastest, then outs, then first, second and third base. Index
        // 157 gives inning 8, no outs, and runners on first and third.
        const int iInning = iIndex % 10 + 1;
        const int iOuts = iIndex / 10 % 3;
        const bool bOnFirst = (iIndex / 30 & 1) != 0;
        const bool bOnSecond = (iIndex / 60 & 1) != 0;
        const bool bOnThird = (iIndex / 120 & 1) != 0;
        uint8_t* pRecord =
            out.data() + MKGAME_PLAYBASE_HEADER_SIZE + size_t(iIndex) * MKGAME_PLAYBASE_RECORD_SIZE;
        pRecord[0] = bOnFirst ? 1 : 0;
        pRecord[1] = bOnSecond ? 1 : 0;
        pRecord[2] = bOnThird ? 1 : 0;
        pRecord[3] = static_cast<uint8_t>(iOuts);
        pRecord[4] = static_cast<uint8_t>(iInning);
        for (int iColumn = 0; iColumn < MKGAME_PLAYBASE_COLUMNS; ++iColumn)
        {
            const MkGame_tPlayBaseCodes codes = MkGame_PlayBaseCodes(
                iInning, iOuts, bOnFirst, bOnSecond, bOnThird, MkGame_aPlayBaseColumnLead[iColumn]);
            // Modes fill bytes 5 to 20 and positions start at 21, two bytes per column; the lead
            // itself is not stored, so column order carries it.
            std::memcpy(pRecord + 5 + 2 * iColumn, codes.aMode, 2);
            std::memcpy(pRecord + 21 + 2 * iColumn, codes.aPosition, 2);
        }
    }
    return out;
}
