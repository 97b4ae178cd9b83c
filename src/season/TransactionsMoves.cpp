// Moves of single players between the major roster, the minors and the disabled list, and the
// lineup and rotation repairs they need (see Transactions.h).

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"

namespace
{
// Position masks (bit n = position n) tried in turn for a replacement at each position 1..10;
// row 0 is unused.
constexpr uint16_t _kPitcherBit = 0x2;
// 0x7C sets bits 2 to 6, 0x380 below sets bits 7 to 9, and 0x7FE sets bits 1 to 10, so
// _kAnyPosition takes in pitchers and designated hitters as well.
constexpr uint16_t _kInfieldAndCatcher = 0x7C;
constexpr uint16_t _kOutfield = 0x380;
constexpr uint16_t _kAnyPosition = 0x7FE;
constexpr int _kMaskCnt = 7;  // up to six masks and the 0 that ends them
// Each row runs from the exact position to wider groups, and _FindBestReplacementIn stops at the
// first mask that yields a player. For position 3 the order is 0x8, 0x7C, 0x380, 0x7FE, so a
// weaker player of the right position is preferred to a better one from elsewhere.
constexpr std::array<std::array<uint16_t, _kMaskCnt>, 11> _aPositionSubBitTab = {{
    {{0}},
    {{_kPitcherBit, _kAnyPosition, 0}},
    {{1 << 2, _kInfieldAndCatcher, _kOutfield, _kAnyPosition, 0}},
    {{1 << 3, _kInfieldAndCatcher, _kOutfield, _kAnyPosition, 0}},
    {{1 << 4, _kInfieldAndCatcher, _kOutfield, _kAnyPosition, 0}},
    {{1 << 5, _kInfieldAndCatcher, _kOutfield, _kAnyPosition, 0}},
    {{1 << 6, _kInfieldAndCatcher, _kOutfield, _kAnyPosition, 0}},
    {{1 << 7, _kOutfield, _kInfieldAndCatcher, _kAnyPosition, 0}},
    {{1 << 8, _kOutfield, _kInfieldAndCatcher, _kAnyPosition, 0}},
    {{1 << 9, _kOutfield, _kInfieldAndCatcher, _kAnyPosition, 0}},
    {{1 << 10, _kOutfield, _kInfieldAndCatcher, _kAnyPosition, 0}},
}};
// The searches index the table directly with a GEvt_tPlayerID, so it needs a row for each value
// from 0 to GEvt_kDHitter.
static_assert(_aPositionSubBitTab.size() == GEvt_kDHitter + 1);

// The fewest active major players a computer club keeps at each position 0..9 (9 pitchers, one
// of each fielder); the designated hitter has no entry and needs nobody.
constexpr std::array<int8_t, 10> _AITeamMinNeeds = {0, 9, 1, 1, 1, 1, 1, 1, 1, 1};

// One of the four lineup variants a player record carries.
struct _tVariant
{
    // Byte offsets into Stats_tDBForm, so that one loop can treat the four sets of fields alike.
    // The first three must name one-byte fields, read through _S8; nBackup must name a 16-bit
    // field, read through _Backup.
    size_t nStartingPosition;
    size_t nBattingSlot;
    size_t nPercentStart;
    size_t nBackup;
    // The two flags together identify the variant; Transactions_FindBestBenchReplacement looks it
    // up by them.
    int bRightyPitcher;
    int bDesignatedHitter;
};
// A macro because offsetof needs the field names themselves, which a function could not take as
// arguments.
#define _VARIANT(POS, SLOT, PCT, BACKUP, RIGHTY, DH)                                               \
    _tVariant                                                                                      \
    {                                                                                              \
        offsetof(Stats_tDBForm, POS), offsetof(Stats_tDBForm, SLOT), offsetof(Stats_tDBForm, PCT), \
            offsetof(Stats_tDBForm, BACKUP), RIGHTY, DH                                            \
    }
// In the order the repairs visit them: left-handers, left-handers with the designated hitter,
// right-handers, right-handers with the designated hitter.
const std::array<_tVariant, 4> _aVariants = {
    _VARIANT(s8STARTING_POSITION_LHP, s8HITTING_LINEUP_VS_LHP, s8GEN_PERCENT_START_VS_LHP,
             s16GEN_BACKUP_VS_LHP, 0, 0),
    _VARIANT(s8STARTING_POSITION_LHP_DH, s8HITTING_LINEUP_VS_LHP_DH, s8GEN_PERCENT_START_VS_LHP_DH,
             s16GEN_BACKUP_VS_LHP_DH, 0, 1),
    _VARIANT(s8STARTING_POSITION_RHP, s8HITTING_LINEUP_VS_RHP, s8GEN_PERCENT_START_VS_RHP,
             s16GEN_BACKUP_VS_RHP, 1, 0),
    _VARIANT(s8STARTING_POSITION_RHP_DH, s8HITTING_LINEUP_VS_RHP_DH, s8GEN_PERCENT_START_VS_RHP_DH,
             s16GEN_BACKUP_VS_RHP_DH, 1, 1),
};
#undef _VARIANT

// Returns a reference into the record, so callers can assign and swap through it. The offset is
// not checked here.
int8_t& _S8(Stats_tDBForm* p, size_t nOffset)
{
    return *reinterpret_cast<int8_t*>(reinterpret_cast<uint8_t*>(p) + nOffset);
}
// Copying the bytes puts no alignment demand on the offset, which a cast to int16_t* would.
int16_t _Backup(const Stats_tDBForm* p, size_t nOffset)
{
    int16_t i = 0;
    std::memcpy(&i, reinterpret_cast<const uint8_t*>(p) + nOffset, sizeof(i));
    return i;
}
void _SetBackup(Stats_tDBForm* p, size_t nOffset, int16_t i)
{
    std::memcpy(reinterpret_cast<uint8_t*>(p) + nOffset, &i, sizeof(i));
}

void _ClearBackups(Stats_tDBForm* p)
{
    for (const _tVariant& v : _aVariants)
        _SetBackup(p, v.nBackup, -1);
}

// The replacement takes the starter's place in one variant; the starter's is cleared.
void _TakeVariantPlace(Stats_tDBForm* pStarter, Stats_tDBForm* pReplacement, const _tVariant& v)
{
    _S8(pReplacement, v.nStartingPosition) = _S8(pStarter, v.nStartingPosition);
    _S8(pReplacement, v.nBattingSlot) = _S8(pStarter, v.nBattingSlot);
    _S8(pReplacement, v.nPercentStart) = _S8(pStarter, v.nPercentStart);
    _SetBackup(pReplacement, v.nBackup, _Backup(pStarter, v.nBackup));
    // Cleared only after the copies above have read the values. A starting position of 0 matters
    // most: the searches take a value above 0 to mean that the player already starts in that
    // variant.
    _S8(pStarter, v.nStartingPosition) = 0;
    _S8(pStarter, v.nBattingSlot) = 0;
    _S8(pStarter, v.nPercentStart) = 0;
    _SetBackup(pStarter, v.nBackup, -1);
}

// Fills one variant from the bench. When no bench player qualifies, the hurt player keeps his
// place in it unchanged.
void _BenchTakesPlace(Stats_tDBForm* pHurt, const _tVariant& v)
{
    if (Stats_tDBForm* pBench = Transactions_FindBestBenchReplacement(
            pHurt, _S8(pHurt, v.nStartingPosition), v.bRightyPitcher, v.bDesignatedHitter))
        _TakeVariantPlace(pHurt, pBench, v);
}

// A hurt starting pitcher's rotation slot goes to the active major reliever with the most
// 2 x stamina + rating, who becomes a starter.
void _RepairRotation(Stats_tDBForm* pHurt)
{
    if (!_IsStartingPitcher(pHurt))
        return;
    _tClubList list;
    _GetClubPlayers(pHurt->s8GEN_TEAMINX, &list);
    Stats_tDBForm* pBest = nullptr;
    // Starting at -1 lets a value of 0 still win, and the strict comparison below keeps the first
    // of equals.
    int iBest = -1;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (!_IsActiveMajor(p) || !_IsPitcher(p) || p->cPITCH_ROLE == 'S' || p->cPITCH_ROLE == 'C')
            continue;
        // Stamina counts double: stamina 60 with rating 70 gives 190 and beats stamina 50 with
        // rating 85, which gives 185.
        const int iValue = 2 * p->s8PITCH_STAMINA + p->s8GEN_RATING;
        if (iValue > iBest)
        {
            iBest = iValue;
            pBest = p;
        }
    }
    if (pBest != nullptr)
    {
        pBest->s8STARTING_PITCHING_ORDER = pHurt->s8STARTING_PITCHING_ORDER;
        pBest->cPITCH_ROLE = 'S';
    }
    // Given up even when no reliever was found, so the hurt pitcher never keeps a rotation slot;
    // the slot then stays open.
    pHurt->s8STARTING_PITCHING_ORDER = 0;
}

// With finances on, a player new to the active majors is paid at least 1 point.
void _PayNewMajorLeaguer(Stats_tDBForm* p)
{
    // Only a salary of exactly 0 is raised. The caller must already have changed the league
    // designation, because the active-major test looks at the new status.
    if (Finance_GetFinanceMode() && _IsActiveMajor(p) && p->s16GEN_SALARY == 0)
        p->s16GEN_SALARY = 1;
}

int _ScoutValue(Stats_tDBForm* p)
{
    return Scout_GetScoutValue(p->s8GEN_TEAMINX, p);
}
}  // namespace

// Swaps a single byte, so it suits only one-byte fields; a 16-bit field would have just one of its
// halves exchanged. Null records and offsets outside the record are ignored.
void _SwapCharStat(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2, int iOffset)
{
    if (pStats1 == nullptr || pStats2 == nullptr || iOffset < 0 ||
        static_cast<size_t>(iOffset) >= sizeof(Stats_tDBForm))
        return;
    std::swap(_S8(pStats1, size_t(iOffset)), _S8(pStats2, size_t(iOffset)));
}

void Transactions_SwapPlayersInRoster(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2,
                                      int bSwapPitching)
{
    if (pStats1 == nullptr || pStats2 == nullptr || pStats1 == pStats2)
        return;
    // Both answers are taken before the league designations change hands, since afterwards they
    // would name the wrong player as the one going down.
    const bool bActive1 = _IsActiveMajor(pStats1), bActive2 = _IsActiveMajor(pStats2);
    if (bActive1 != bActive2)
    {
        // The one leaving the active majors resents it more than the other enjoys coming up.
        Stats_tDBForm* pDown = bActive1 ? pStats1 : pStats2;
        Stats_tDBForm* pUp = bActive1 ? pStats2 : pStats1;
        pDown->s8GEN_LOYALTY_TO_TEAM =
            int8_t(Stats_LoyaltyCheckBounds(pDown->s8GEN_LOYALTY_TO_TEAM - 12));
        pUp->s8GEN_LOYALTY_TO_TEAM =
            int8_t(Stats_LoyaltyCheckBounds(pUp->s8GEN_LOYALTY_TO_TEAM + 10));
    }
    // The exchange of designations is what moves the two players between levels. The salary checks
    // follow it because they depend on the new level.
    std::swap(pStats1->s8GEN_LEAGUE_DESIGNATION, pStats2->s8GEN_LEAGUE_DESIGNATION);
    _PayNewMajorLeaguer(pStats1);
    _PayNewMajorLeaguer(pStats2);
    // Each player inherits the other's fielding and batting places in all four variants, so the
    // lineups keep the same set of filled places.
    for (const _tVariant& v : _aVariants)
    {
        _SwapCharStat(pStats1, pStats2, int(v.nStartingPosition));
        _SwapCharStat(pStats1, pStats2, int(v.nBattingSlot));
    }
    for (Stats_tDBForm* p : {pStats1, pStats2})
    {
        // The start percentage is not swapped but derived from the batting slot just received:
        // slot 3 gives 100, slot 0 gives 0. Backups are dropped, because they were chosen for the
        // player who held the place before.
        for (const _tVariant& v : _aVariants)
            _S8(p, v.nPercentStart) = _S8(p, v.nBattingSlot) >= 1 ? 100 : 0;
        _ClearBackups(p);
    }
    // Role and rotation order move only between two pitchers; a position player must not receive
    // either.
    if (bSwapPitching && _IsPitcher(pStats1) && _IsPitcher(pStats2))
    {
        std::swap(pStats1->s8STARTING_PITCHING_ORDER, pStats2->s8STARTING_PITCHING_ORDER);
        std::swap(pStats1->cPITCH_ROLE, pStats2->cPITCH_ROLE);
    }
}

// Sets the days on the list, calls up a minor leaguer in the player's place if one is found, and
// logs both events. Without a replacement the player keeps his league designation and his lineup
// places.
void Transactions_PlaceonDL(Stats_tDBForm* pStats, int iLength, const Season_tDate* pDate)
{
    if (pStats == nullptr)
        return;
    const int iTeam = pStats->s8GEN_TEAMINX;
    // The field is a signed byte, so the length is held to 0..127: 200 is stored as 127 and -5 as
    // 0. The news entry below still gets the length as passed.
    pStats->s8GEN_TIME_LEFT_ON_DL = int8_t(iLength < 0 ? 0 : iLength > 127 ? 127 : iLength);
    // The last argument 0 restricts the search to the club's minor leaguers.
    Stats_tDBForm* pReplacement =
        Transactions_FindBestReplacementPlayer(iTeam, GEvt_tPlayerID(pStats->s8GEN_POSITION), 0);
    if (pReplacement != nullptr)
        Transactions_SwapPlayersInRoster(pStats, pReplacement, 0);
    Season_AddToNewsLog(Season_kNews_Injury, pDate, pStats, iLength);
    if (pReplacement != nullptr)
        Season_AddToNewsLog(Season_kNews_CalledUp, pDate, pReplacement, iTeam);
    // Only a club without a user is rebalanced here. When this runs inside a rebalancing of the
    // same club, Transactions_RebalanceTeam returns at once.
    if (_IsClub(iTeam) && Season_GetPlayerInxForTeam(iTeam) < 0)
        Transactions_RebalanceTeam(iTeam, 0);
}

// Repairs the lineups and the rotation from the players already in the majors; nobody changes
// level. Each variant is searched separately, so different bench players may fill the same hurt
// player's places.
void Transactions_ReplaceInjuredPlayerLineup(Stats_tDBForm* pStats1)
{
    if (pStats1 == nullptr)
        return;
    for (const _tVariant& v : _aVariants)
        if (_S8(pStats1, v.nStartingPosition) > 0)
            _BenchTakesPlace(pStats1, v);
    _RepairRotation(pStats1);
}

// Unlike Transactions_SwapPlayersInRoster, this leaves loyalty alone and moves places one way
// only, from pStats1, the hurt player, to pStats2. The hurt player gets none of the other's places
// in return.
void Transactions_SwapPlayersAfterInjury(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2)
{
    if (pStats1 == nullptr || pStats2 == nullptr || pStats1 == pStats2)
        return;
    std::swap(pStats1->s8GEN_LEAGUE_DESIGNATION, pStats2->s8GEN_LEAGUE_DESIGNATION);
    _PayNewMajorLeaguer(pStats1);
    _PayNewMajorLeaguer(pStats2);
    for (const _tVariant& v : _aVariants)
    {
        if (_S8(pStats1, v.nStartingPosition) <= 0)
            continue;
        // A player can hold only one position in a variant. If pStats2 already starts in this one,
        // he stays where he is and the bench supplies somebody for the hurt player's place.
        if (_S8(pStats2, v.nStartingPosition) <= 0)
            _TakeVariantPlace(pStats1, pStats2, v);
        else
            _BenchTakesPlace(pStats1, v);
    }
    _RepairRotation(pStats1);
}

// Collects the club's players and hands them to _FindBestReplacementIn; a caller that already
// holds a list can call that directly.
Stats_tDBForm* Transactions_FindBestReplacementPlayer(int iTeamInx, GEvt_tPlayerID nPos,
                                                      int bFromMajors)
{
    if (nPos < GEvt_kPitcher || nPos > GEvt_kDHitter || !_IsClub(iTeamInx))
        return nullptr;
    _tClubList list;
    _GetClubPlayers(iTeamInx, &list);
    return _FindBestReplacementIn(list, iTeamInx, nPos, bFromMajors);
}

// Goes through the masks for nPos in turn and returns the healthy player with the highest scouted
// value in the first group that has one. Returns null when the last mask is used up, or for a bad
// club or position.
Stats_tDBForm* _FindBestReplacementIn(const _tClubList& list, int iTeamInx, GEvt_tPlayerID nPos,
                                      int bFromMajors)
{
    if (nPos < GEvt_kPitcher || nPos > GEvt_kDHitter || !_IsClub(iTeamInx))
        return nullptr;
    // A club that is on neither side gives a negative answer, and side 0 is used for the lineup
    // query instead.
    const int iSide = Lineup_GetTeamSide(iTeamInx) < 0 ? 0 : Lineup_GetTeamSide(iTeamInx);
    for (uint16_t uMask : _aPositionSubBitTab[nPos])
    {
        if (uMask == 0)
            break;
        Stats_tDBForm* pBest = nullptr;
        int iBest = -1;
        for (int i = 0; i < list.n; ++i)
        {
            Stats_tDBForm* p = list.ap[i];
            const int iPos = p->s8GEN_POSITION;
            // The range test must come before the shift, which is undefined for a negative
            // position.
            if (iPos < GEvt_kPitcher || iPos > GEvt_kDHitter || (uMask & (1u << iPos)) == 0 ||
                !_IsHealthy(p))
                continue;
            // From the majors only players without a place in the current lineup qualify, so no
            // starter is pulled from another position. Otherwise only minor leaguers do.
            if (bFromMajors
                    ? !_IsActiveMajor(p) || Lineup_GetPositionFromPlayer(iSide, p) != GEvt_kNullID
                    : !_IsMinorLeaguer(p))
                continue;
            const int iValue = Scout_GetScoutValue(iTeamInx, p);
            if (iValue > iBest)
            {
                iBest = iValue;
                pBest = p;
            }
        }
        // Values are compared within one mask only; a wider group is not looked at once a narrower
        // one has given a player.
        if (pBest != nullptr)
            return pBest;
    }
    return nullptr;
}

// Picks the healthy active major position player who ranks highest at iPosition and does not start
// in the variant asked for. He may already start in other variants. Returns null if nobody is
// free.
Stats_tDBForm* Transactions_FindBestBenchReplacement(Stats_tDBForm* pOldStarter, int iPosition,
                                                     int bRightyPitcher, int bDesignatedHitter)
{
    if (pOldStarter == nullptr)
        return nullptr;
    // The four rows cover each combination of the two flags exactly once, so the loop always sets
    // this pointer.
    const _tVariant* pVariant = nullptr;
    for (const _tVariant& v : _aVariants)
        if ((v.bRightyPitcher != 0) == (bRightyPitcher != 0) &&
            (v.bDesignatedHitter != 0) == (bDesignatedHitter != 0))
            pVariant = &v;
    _tClubList list;
    _GetClubPlayers(pOldStarter->s8GEN_TEAMINX, &list);
    Stats_tDBForm* pBest = nullptr;
    float fBest = -1.0f;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        // Matching on the ID rules out the old starter himself, who may still count as an active
        // major here.
        if (!_IsActiveMajor(p) || !_IsHealthy(p) || _IsPitcher(p) ||
            p->s16GENERAL_ID == pOldStarter->s16GENERAL_ID ||
            _S8(p, pVariant->nStartingPosition) > 0)
            continue;
        const float fValue = Lineup_CalculatePositionRankingDeluxe(p, iPosition, bRightyPitcher, 0);
        if (fValue > fBest)
        {
            fBest = fValue;
            pBest = p;
        }
    }
    return pBest;
}

// Picks whom a club can best spare, with iPosition as the first choice. If that position is short,
// it takes from one with a surplus, and failing that from the outfield. Returns null when no
// candidate is left.
Stats_tDBForm* Transactions_FindLeastValuablePlayer(int iTeamInx, GEvt_tPlayerID iPosition)
{
    if (iPosition < GEvt_kPitcher || iPosition > GEvt_kDHitter)
        return nullptr;
    std::array<int, GEvt_kDHitter + 1> aCount = {};
    std::array<int, GEvt_kDHitter + 1> aLeast = {};
    std::array<Stats_tDBForm*, GEvt_kDHitter + 1> apLeast = {};
    // 999 stands for no candidate yet; a player must be valued below it to be recorded.
    aLeast.fill(999);
    _tClubList list;
    _GetClubPlayers(iTeamInx, &list);
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        const int iPos = p->s8GEN_POSITION;
        if (!_IsActiveMajor(p) || iPos < GEvt_kPitcher || iPos > GEvt_kDHitter)
            continue;
        ++aCount[size_t(iPos)];
        // A pitcher with the role 'S' counts towards the need but is never offered, so the answer
        // for pitchers can be null even when the club has enough of them.
        if (p->cPITCH_ROLE == 'S' && _IsPitcher(p))
            continue;
        const int iValue = _ScoutValue(p);
        if (iValue < aLeast[size_t(iPos)])
        {
            aLeast[size_t(iPos)] = iValue;
            apLeast[size_t(iPos)] = p;
        }
    }
    // The designated hitter lies past the end of the table and needs 0, so a request for that
    // position always ends at the next test.
    auto need = [](int iPos)
    { return iPos < int(_AITeamMinNeeds.size()) ? _AITeamMinNeeds[size_t(iPos)] : 0; };
    if (aCount[iPosition] >= need(iPosition))
        return apLeast[iPosition];
    // The first position with a surplus wins, whatever the values elsewhere. With no catcher and
    // 12 pitchers, 0 is below the need of 1, and 12 exceeds 9, so the least valued pitcher who is
    // not a starter is returned.
    for (int iPos = GEvt_kPitcher; iPos <= GEvt_kRightFielder; ++iPos)
        if (aCount[size_t(iPos)] > need(iPos))
            return apLeast[size_t(iPos)];
    Stats_tDBForm* pLeast = nullptr;
    int iLeast = 999;
    // No position has a surplus, so the lowest valued of the three outfield candidates is given
    // up.
    for (int iPos = GEvt_kLeftFielder; iPos <= GEvt_kRightFielder; ++iPos)
        if (apLeast[size_t(iPos)] != nullptr && aLeast[size_t(iPos)] < iLeast)
        {
            iLeast = aLeast[size_t(iPos)];
            pLeast = apLeast[size_t(iPos)];
        }
    return pLeast;
}
