// Reading values by key, the criteria matcher and the criteria-list helpers.

#include "src/stats/StatsKeys.h"

#include <algorithm>
#include <cstring>

#include "src/stats/StatsGuru.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

#include "src/shell/Bullpen.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"

namespace
{
// Neighbouring services the in-game criteria ask. The bullpen module does not exist yet: until
// it does, nobody is in a bullpen.
int _LineupPositionOfPlayer(int iSide, Stats_tDBForm* pStats)
{
    return Lineup_GetPositionFromPlayer(iSide, pStats);
}

// A player who has left the game stays in its box score, so he cannot come back in.
bool _IsInBoxScore(int iSide, Stats_tDBForm* pStats)
{
    // The side is checked before the cast, so a value that is neither club answers false without
    // asking the game statistics.
    return (iSide == GEvt_HomeTeam || iSide == GEvt_VisitTeam) &&
           GStats_GetPlayerGameStats(static_cast<GEvt_tSide>(iSide), pStats) != nullptr;
}

int _IsPitcherInBullpen(int iSide, int iPlayerID)
{
    // The bullpen call takes the player first and the side second, the reverse of this function.
    return Bullpen_IsPitcherInBullpen(iPlayerID, static_cast<GEvt_tSide>(iSide));
}

int _SideOf(uint32_t nValue)
{
    // Keeps the low byte only: a side passed as -1 becomes 255, which equals no signed 8-bit side
    // field.
    return static_cast<int>(nValue & 0xFF);
}

// A player taken out of the lineup still counts as in the game through his box score entry.
bool _IsInGame(int iSide, Stats_tDBForm* pStats)
{
    return _LineupPositionOfPlayer(iSide, pStats) != 0 || _IsInBoxScore(iSide, pStats);
}

// Value 0 takes any role, 1 needs 'S', 3 needs 'C', and 2 takes all other roles. A value above 3
// matches nobody, whereas _MatchesSuggestedRole lets everybody through.
bool _MatchesPitcherRole(uint8_t cRole, uint32_t nValue)
{
    if (nValue == 0)
    {
        return true;
    }
    if (cRole == 'S')
    {
        return nValue == 1;
    }
    if (cRole == 'C')
    {
        return nValue == 3;
    }
    return nValue == 2;
}

// Suggested-role criteria: bKey2 also keeps closers out of value 2.
bool _MatchesSuggestedRole(uint8_t cRole, uint32_t nValue, bool bKey2)
{
    switch (nValue)
    {
    case 0: return true;
    case 1: return cRole == 'S';
    // Without bKey2 a 'C' pitcher passes both value 2 and value 3.
    case 2: return bKey2 ? (cRole != 'S' && cRole != 'C') : cRole != 'S';
    case 3: return cRole == 'C';
    default: return true;
    }
}

// Values 0 and 1 both exclude the disabled list: a player with designation 1 and 5 left on the
// list matches value 2 only.
bool _MatchesMajorMinor(const Stats_tDBForm* pStats, uint32_t nValue)
{
    switch (nValue)
    {
    case 0: return pStats->s8GEN_LEAGUE_DESIGNATION >= 1 && pStats->s8GEN_TIME_LEFT_ON_DL == 0;
    case 1: return pStats->s8GEN_LEAGUE_DESIGNATION <= 0 && pStats->s8GEN_TIME_LEFT_ON_DL == 0;
    case 2: return pStats->s8GEN_TIME_LEFT_ON_DL > 0;
    default: return true;
    }
}

bool _MatchesLeague(const Stats_tDBForm* pStats, uint32_t nValue)
{
    const int iTeam = pStats->s8GEN_TEAMINX;
    if (iTeam < 0 || iTeam >= STATS_TEAM_CLUB_CNT)
    {
        // Comes before the test for value 2, so even "either league" excludes players whose team
        // index is not a club.
        return false;
    }
    if (nValue == 2)
    {
        return true;
    }
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    if (pTeam == nullptr)
    {
        return false;  // no team file: the league of the club is unknown
    }
    // The first letter of the division text decides the league: 'N' answers value 0, and any other
    // letter answers the remaining values.
    const bool bN = pTeam->aDIVISION[0] == 'N';
    if (nValue == 0)
    {
        return bN;
    }
    return !bN;
}

// Result of one criterion: pass, fail, or decide the whole match (bullpen keys).
enum _eVerdict
{
    // The two deciding results end the whole list in Stats_PlayerMatchesCriteria, so criteria
    // placed after a bullpen key are not tested.
    _FAIL,
    _PASS,
    _DECIDE_PASS,
    _DECIDE_FAIL,
};

_eVerdict _Verdict(bool bPass)
{
    return bPass ? _PASS : _FAIL;
}

_eVerdict _TestCriterion(Stats_tDBForm* pStats, const Stats_tAccessInfo& crit)
{
    const uint32_t nValue = crit.nValue;
    // The same bits read as signed, so a stored 0xFFFFFFFF compares as -1 with the signed record
    // fields.
    const int32_t iValue = static_cast<int32_t>(nValue);
    const int iPos = pStats->s8GEN_POSITION;
    switch (crit.nType)
    {
    case Stats_kPlayer_ID_Key: return _Verdict(pStats->s16GENERAL_ID == iValue);
    case Stats_kPlayer_Team_Key: return _Verdict(pStats->s8GEN_TEAMINX == iValue);
    case Stats_kPlayer_Side_Key: return _Verdict(pStats->s8GEN_SIDE_IN_GAME == _SideOf(nValue));
    case Stats_kPlayer_Contract_Key:
        return _Verdict(Stats_GetIntFieldByKey(pStats, Stats_kPlayer_Contract_Key) <= iValue);
    case Stats_kPlayer_Age_Key:
        // Strictly older, compared unsigned: value 30 passes age 31 but not 30, and a negative age
        // would pass as a huge number.
        return _Verdict(static_cast<uint32_t>(static_cast<int32_t>(pStats->s8GEN_AGE)) > nValue);
    case Stats_kPlayer_RHP_Key: return _Verdict(pStats->s8STARTING_POSITION_RHP == iValue);
    case Stats_kPlayer_LHP_Key: return _Verdict(pStats->s8STARTING_POSITION_LHP == iValue);
    case Stats_kPlayer_RHP_DH_Key: return _Verdict(pStats->s8STARTING_POSITION_RHP_DH == iValue);
    case Stats_kPlayer_LHP_DH_Key: return _Verdict(pStats->s8STARTING_POSITION_LHP_DH == iValue);
    case Stats_kPlayer_StartingRoster_Key:
        // The criterion's value is ignored; a place in any one of the four batting orders is
        // enough.
        return _Verdict(
            pStats->s8HITTING_LINEUP_VS_LHP != 0 || pStats->s8HITTING_LINEUP_VS_RHP != 0 ||
            pStats->s8HITTING_LINEUP_VS_LHP_DH != 0 || pStats->s8HITTING_LINEUP_VS_RHP_DH != 0);
    case Stats_kPlayer_Rotation_Key: return _Verdict(pStats->s8STARTING_PITCHING_ORDER == iValue);
    case Stats_kPlayer_Pitcher_Key:
        return _Verdict(iPos == 1 && _MatchesPitcherRole(pStats->cPITCH_ROLE, nValue));
    case Stats_kPlayer_SuggestedPitchRole_Key:
        return _Verdict(iPos == 1 &&
                        _MatchesSuggestedRole(pStats->cPITCH_SUGGESTED_ROLE, nValue, false));
    case Stats_kPlayer_SuggestedPitchRole_Key2:
        return _Verdict(iPos == 1 &&
                        _MatchesSuggestedRole(pStats->cPITCH_SUGGESTED_ROLE, nValue, true));
    case Stats_kPlayer_Pos_Key: return _Verdict(iPos == iValue);
    case Stats_kPlayer_AllStarPos_Key:
        // The three outfield positions are interchangeable here: a player at 8 matches a request
        // for 7, 8 or 9.
        if (iPos >= 7 && iPos <= 9)
        {
            return _Verdict(iValue >= 7 && iValue <= 9);
        }
        return _Verdict(iPos == iValue);
    case Stats_kPlayer_MajorMinor_Key: return _Verdict(_MatchesMajorMinor(pStats, nValue));
    case Stats_kPlayerInjury_Key:
        if (nValue == 0)
        {
            return _Verdict(pStats->s8GEN_TIME_INJURED < 1);
        }
        return _Verdict(pStats->s8GEN_TIME_INJURED != 0 || pStats->s8GEN_TIME_LEFT_ON_DL != 0);
    case Stats_kAll_Key: return _PASS;
    case Stats_kLeague_Key: return _Verdict(_MatchesLeague(pStats, nValue));
    case Stats_kIsNotInGame_key: return _Verdict(!_IsInGame(_SideOf(nValue), pStats));
    case Stats_kIsInGame_key: return _Verdict(_IsInGame(_SideOf(nValue), pStats));
    case Stats_kPlayer_NotPos_Key: return _Verdict(iPos != iValue);
    case Stats_kPlayer_PosByMask_Key:
        // Bit n of the value admits position n, so 0x380 (bits 7, 8 and 9) admits the outfielders.
        // The & 31 keeps the shift count below the width of the value, where a larger one would be
        // undefined.
        return _Verdict(((nValue >> (static_cast<uint32_t>(iPos) & 31)) & 1) != 0);
    case Stats_kIsInLineup_Key:
        return _Verdict(_LineupPositionOfPlayer(_SideOf(nValue), pStats) != 0);
    case Stats_kIsNotInLineup_Key:
        return _Verdict(_LineupPositionOfPlayer(_SideOf(nValue), pStats) == 0);
    case Stats_kPlayer_MinSalary_Key:
        // Reads the salary through its own key, since this key only names the comparison.
        return _Verdict(Stats_GetIntFieldByKey(pStats, Stats_kPlayer_Salary_Key) >= iValue);
    case Stats_kIsInBullpen:
        // The side comes from the statistics display, not from the criterion, whose value is
        // ignored.
        return _IsPitcherInBullpen(StDisp_GetSide(), pStats->s16GENERAL_ID) > 0 ? _DECIDE_PASS
                                                                                : _DECIDE_FAIL;
    case Stats_kIsNotInBullpen:
        return _IsPitcherInBullpen(StDisp_GetSide(), pStats->s16GENERAL_ID) <= 0 ? _DECIDE_PASS
                                                                                 : _DECIDE_FAIL;
    case Stats_kHitterStats_Key:
        // A pitcher passes only with at-bats; a major leaguer at another position passes even
        // without any.
        return _Verdict(pStats->s16STAT_AB != 0 ||
                        (pStats->s8GEN_LEAGUE_DESIGNATION >= 1 && iPos != 1));
    case Stats_kPitcherStats_Key:
        return _Verdict(pStats->s8GEN_LEAGUE_DESIGNATION >= 1 || pStats->s16PSTAT_IP_ != 0);
    default: return _PASS;  // keys of other record types are skipped
    }
}

const uint8_t* _FieldAddress(const Stats_tDBForm* pStats, const Stats_tAccessRow& row)
{
    // The offset counts bytes from the start of the record, hence the byte pointer.
    return reinterpret_cast<const uint8_t*>(pStats) + row.nOffset;
}
}  // namespace

Stats_tAccessKey Stats_GetLastAccessKey()
{
    return _statsGuru.iLastAccessKey;
}

intptr_t Stats_GetIntFieldByKey(Stats_tDBForm* pStats, int iKey)
{
    const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
    if (pRow == nullptr)
    {
        return 0;
    }
    switch (pRow->eKind)
    {
    case STATS_ACCESS_INT:
        // Set before the call so that Stats_GetLastAccessKey already answers this key while the
        // accessor runs. Plain field reads leave it unchanged.
        _statsGuru.iLastAccessKey = static_cast<Stats_tAccessKey>(iKey);
        return pRow->pfnInt(pStats, static_cast<Stats_tAccessKey>(iKey));
    case STATS_ACCESS_FIELD: break;
    case STATS_ACCESS_FLOAT:
    // A float accessor is not converted; its value is reached through Stats_GetFloatFieldByKey.
    case STATS_ACCESS_NONE: return 0;
    }
    const uint8_t* pField = _FieldAddress(pStats, *pRow);
    switch (pRow->nType)
    {
    case STATS_FT_S8:
    // Sign-extended: a byte of 0xFF reads as -1 here but as 255 for STATS_FT_U8.
    case STATS_FT_CHAR: return static_cast<int8_t>(*pField);
    case STATS_FT_U8: return *pField;
    case STATS_FT_S16:
    {
        int16_t v;
        // Copied by bytes, so the read does not depend on the field's alignment.
        std::memcpy(&v, pField, sizeof(v));
        return v;
    }
    case STATS_FT_S32:
    {
        int32_t v;
        std::memcpy(&v, pField, sizeof(v));
        return v;
    }
    // Text is answered as its address inside the record, so it is valid only while that record
    // stays in place.
    case STATS_FT_STR: return reinterpret_cast<intptr_t>(pField);
    case STATS_FT_F32: return 0;
    }
    return 0;
}

float Stats_GetFloatFieldByKey(Stats_tDBForm* pStats, int iKey)
{
    const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
    // The type is tested before the kind, so an integer key answers 0 and its accessor is not run.
    if (pRow == nullptr || pRow->nType != STATS_FT_F32)
    {
        return 0.0f;
    }
    if (pRow->eKind == STATS_ACCESS_FLOAT)
    {
        _statsGuru.iLastAccessKey = static_cast<Stats_tAccessKey>(iKey);
        return pRow->pfnFloat(pStats, static_cast<Stats_tAccessKey>(iKey));
    }
    if (pRow->eKind == STATS_ACCESS_FIELD)
    {
        float f;
        std::memcpy(&f, _FieldAddress(pStats, *pRow), sizeof(f));
        return f;
    }
    return 0.0f;
}

int Stats_FieldIsAnInt(int iKey)
{
    const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
    // Means "not a float": text keys answer 1 as well, and an unknown key answers 0.
    return (pRow != nullptr && pRow->nType != STATS_FT_F32) ? 1 : 0;
}

// The criteria are joined by "and", tested in list order up to the Stats_kNull_Key entry, which
// every list must have. An empty list matches every player.
int Stats_PlayerMatchesCriteria(Stats_tDBForm* pStats, const Stats_tAccessInfo* pCriteria)
{
    if (pCriteria == nullptr)
    {
        return 1;  // as an empty list
    }
    for (const Stats_tAccessInfo* p = pCriteria; p->nType != Stats_kNull_Key; ++p)
    {
        switch (_TestCriterion(pStats, *p))
        {
        case _FAIL:
        case _DECIDE_FAIL: return 0;
        case _DECIDE_PASS: return 1;
        case _PASS: break;
        }
    }
    return 1;
}

bool Stats_CopyAccessInfo(Stats_tAccessInfo* pTarget, size_t nTargetEntries,
                          const Stats_tAccessInfo* pSource)
{
    size_t n = 0;
    // The bound is tested first, so no source entry beyond the target's size is read. With 4
    // target entries, 3 criteria and their end entry fit; a list of 4 criteria stops at n = 4 and
    // is refused.
    while (n < nTargetEntries && pSource[n].nType != Stats_kNull_Key)
    {
        ++n;
    }
    if (n == nTargetEntries)
    {
        if (nTargetEntries > 0)
        {
            // A refused copy leaves a valid empty list, which matches every player, so the caller
            // must look at the result.
            pTarget[0] = Stats_tAccessInfo{Stats_kNull_Key, 0};
        }
        return false;
    }
    // The extra entry is the end mark.
    std::copy(pSource, pSource + n + 1, pTarget);
    return true;
}

// Answers the first entry with the key, pointing into the caller's list so that it can be changed
// in place. A later duplicate is not reached.
Stats_tAccessInfo* Stats_GetAccessRecordByKey(Stats_tAccessInfo* pList, int iKey)
{
    if (pList == nullptr)
    {
        return nullptr;
    }
    for (Stats_tAccessInfo* p = pList; p->nType != Stats_kNull_Key; ++p)
    {
        if (p->nType == iKey)
        {
            return p;
        }
    }
    return nullptr;
}

void Stats_SetAccessValueByKey(Stats_tAccessInfo* pList, int iKey, uint32_t nValue)
{
    Stats_tAccessInfo* p = Stats_GetAccessRecordByKey(pList, iKey);
    // A key missing from the list is passed over silently, and the list then keeps matching as
    // before. A value that is set stays until the next call changes it, which matters for lists
    // shared between searches.
    if (p != nullptr)
    {
        p->nValue = nValue;
    }
}
