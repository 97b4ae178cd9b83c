// Lineup cards: building them for a game, the queries, substitutions and swaps, the snapshot
// image and writing a card into the depth chart.

#include "src/shell/Lineup.h"

#include <cstring>

#include "platform/kernel/LittleEndian.h"
#include "src/core/save/InGameSave.h"
#include "src/core/util/Event.h"
#include "src/replay/ReplayGame.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/shell/LineupInternal.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

// Holds the cards of both sides of the current game in this one record, which the functions below
// read and change. Lineup_Init fills it from a saved image or in stages that depend on each other:
// teams, starting pitchers, fielders picked by the opposing starter's hand, then batting slots.
// The queries look entries up by position, slot or player, and in-game changes edit the entries
// and then publish events. Positions are array indexes, and slots are stored 1-based but asked for
// 0-based. The depth-chart functions leave the cards alone and change player records through the
// field pointers _Variant hands out.
_tLineupGuruData _lineupGuru = {};

namespace
{

constexpr const char* _aPostionNames[LINEUP_POSITIONS] = {"",
                                                          "Pitcher",
                                                          "Catcher",
                                                          "1st Baseman",
                                                          "2nd Baseman",
                                                          "3rd Baseman",
                                                          "Short Stop",
                                                          "Left Fielder",
                                                          "Center Fielder",
                                                          "Right Fielder",
                                                          "Designated Hitter"};

// The top bit is set, so the marker cannot equal a real index, which comes from a non-negative
// int.
constexpr uint32_t _kNullIndex = 0x80000000u;  // a null player in the image
// Bytes per side: team index 4, eleven entries of 8 (88), injury count 4 and nine injury-list
// indexes of 4 (36), together 132. Two sides and the final 4-byte index give the 268 of
// Lineup_kSaveSize, so a change to any of these arrays changes the image format.
constexpr uint32_t _kSideImage = 132;

// Entry 0 of a card is unused, so position 0 is refused like any other value out of range.
bool _ValidPos(int iPos)
{
    return iPos >= GEvt_kPitcher && iPos <= GEvt_kDHitter;
}

// The bounds check for callers that take a side and position from outside; they must test the
// result for null before using it.
Lineup_tLineup* _Entry(int iSide, int iPos)
{
    return _ValidSide(iSide) && _ValidPos(iPos) ? &_lineupGuru.aTeamInfo[iSide].aLineUpCard[iPos]
                                                : nullptr;
}

// The inclusive end of the position loops: 10 with a designated hitter, otherwise 9. The loops
// start at the catcher because the pitcher is handled separately.
int _LastFieldingPos(int bDesignatedHitter)
{
    return bDesignatedHitter ? GEvt_kDHitter : GEvt_kRightFielder;
}

// A missing player counts as not right-handed, so callers need no null test of their own.
bool _ThrowsRight(const Stats_tDBForm* p)
{
    return p != nullptr && p->cGEN_THROWS == 'R';
}

// The side's starting pitcher: the pitcher due in the rotation, falling back to a four-man
// rotation, else the first reliever made a starter. Null when there is none.
Stats_tDBForm* _SetPitcher(int iSide)
{
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(t.iTeamInx);
    if (pTeam == nullptr)
        return nullptr;
    // The criteria list is shared and keeps its values between searches, so side, team and
    // rotation position are all set before the search runs.
    Stats_SetAccessValueByKey(SearchCriteria_InGamePitcherRotation, Stats_kPlayer_Side_Key,
                              uint32_t(iSide));
    Stats_SetAccessValueByKey(SearchCriteria_InGamePitcherRotation, Stats_kPlayer_Team_Key,
                              uint32_t(t.iTeamInx));
    Stats_SetAccessValueByKey(SearchCriteria_InGamePitcherRotation, Stats_kPlayer_Rotation_Key,
                              uint32_t(pTeam->s8PITCHING_ROTATION_POS));
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_InGamePitcherRotation, 0);
    // Only an empty fifth place shortens the rotation: the team record itself is changed to size
    // 4, position 1, and the search is repeated for place 1. A gap at places 1 to 4 goes on to the
    // reliever search below.
    if (pp == nullptr && pTeam->s8PITCHING_ROTATION_POS == 5)
    {
        pTeam->s8PITCHING_ROTATION_SIZE = 4;
        pTeam->s8PITCHING_ROTATION_POS = 1;
        Stats_SetAccessValueByKey(SearchCriteria_InGamePitcherRotation, Stats_kPlayer_Rotation_Key,
                                  1);
        pp = Stats_FindNextPlayer(nullptr, SearchCriteria_InGamePitcherRotation, 0);
    }
    // Being in the rotation is not enough; the player found must also have pitcher as his general
    // position.
    if (pp != nullptr && (*pp)->s8GEN_POSITION == GEvt_kPitcher)
    {
        t.aLineUpCard[GEvt_kPitcher].pStats = *pp;
        return *pp;
    }
    // Besides walking the team, this call re-sorts the player view before the reliever search.
    Lineup_DumpRoster(t.iTeamInx);
    Stats_SetAccessValueByKey(SearchCriteria_ReliefPitcherSearchCriteria, Stats_kPlayer_Team_Key,
                              uint32_t(t.iTeamInx));
    pp = Stats_FindNextPlayer(nullptr, SearchCriteria_ReliefPitcherSearchCriteria, 0);
    if (pp == nullptr)
        return nullptr;
    (*pp)->cPITCH_ROLE = 'S';
    (*pp)->s8STARTING_PITCHING_ORDER = pTeam->s8PITCHING_ROTATION_POS;
    // The role and order set above stay in the record that was found. The order is the rotation
    // place that had nobody, so with place 3 empty he becomes the starter of order 3.
    t.aLineUpCard[GEvt_kPitcher].pStats = *pp;
    return *pp;
}

// The fielders (and DH) of the variant: the first match at each position.
void _FillLineupCard(int iSide, int bDesignatedHitter, int bRightyOpp)
{
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
    // This list is shared with Lineup_WriteLineupToDB, so each user sets all four leading entries
    // again before searching.
    Stats_tAccessInfo* pList = SearchCriteria_LineupInGame;
    pList[0] = {Stats_kPlayer_Side_Key, uint32_t(iSide)};
    pList[1] = {Stats_kPlayer_Team_Key, uint32_t(t.iTeamInx)};
    // The key names the depth-chart variant; its value 0 is a placeholder that the loop replaces
    // with each position in turn.
    pList[2] = {Stats_tAccessKey(_VariantKey(bRightyOpp, bDesignatedHitter)), 0};
    pList[3] = {Stats_kPlayer_MajorMinor_Key, 0};
    for (int iPos = GEvt_kCatcher; iPos <= _LastFieldingPos(bDesignatedHitter); ++iPos)
    {
        pList[2].nValue = uint32_t(iPos);
        Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0);
        // A position nobody holds becomes null here and the loop goes on; _SetBattingOrder later
        // refuses such a card by answering 0.
        t.aLineUpCard[iPos].pStats = pp != nullptr ? *pp : nullptr;
        if (pp == nullptr)
            Lineup_DumpRoster(t.iTeamInx);
    }
}

// Batting slots from the variant; the pitcher takes the lowest slot left. 0 for a fielder
// without a slot 1..9.
int _SetBattingOrder(int iSide, int bDesignatedHitter, int bRightyOpp)
{
    _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
    // Indexed by the 1-based slot, so element 0 stays unused.
    bool abUsed[10] = {};
    for (int iPos = GEvt_kCatcher; iPos <= _LastFieldingPos(bDesignatedHitter); ++iPos)
    {
        Lineup_tLineup& e = t.aLineUpCard[iPos];
        if (e.pStats == nullptr)
            return 0;
        // The slot comes from the same variant that chose the player, so both functions must be
        // given the same hand and designated-hitter values.
        const int iSlot = *_Variant(e.pStats, bRightyOpp, bDesignatedHitter).pSlot;
        if (iSlot < 1 || iSlot > 9)
            return 0;
        // A slot used twice does not stop the build: both entries keep it, and a search by slot
        // then finds the lower position first.
        if (abUsed[iSlot])
            Lineup_DumpRoster(t.iTeamInx);
        e.nBattingOrderInx = iSlot;
        abUsed[iSlot] = true;
    }
    // Zero means the pitcher does not bat. With a designated hitter, positions 2 to 10 normally
    // use all nine slots and the zero stays, which is what Lineup_HasDH tests. Without one, eight
    // fielders leave a slot over: if they hold 1 to 7 and 9, the pitcher gets 8.
    t.aLineUpCard[GEvt_kPitcher].nBattingOrderInx = 0;
    for (int iSlot = 1; iSlot <= 9; ++iSlot)
    {
        if (!abUsed[iSlot])
        {
            t.aLineUpCard[GEvt_kPitcher].nBattingOrderInx = iSlot;
            break;
        }
    }
    return 1;
}

// A player without an index in the current view is written as the null marker too, so his entry
// comes back empty on restore.
uint32_t _IndexOf(const Stats_tDBForm* p)
{
    if (p == nullptr)
        return _kNullIndex;
    const int i = Stats_GetPlayerIndex(p);
    return i >= 0 ? uint32_t(i) : _kNullIndex;
}

// A player of the image: true with *ppOut set (null for the marker), false for an index that
// names nobody in the current view.
bool _PlayerOf(uint32_t u, Stats_tDBForm** ppOut)
{
    // The marker is tested first because it is also above the int range, and would otherwise be
    // refused as a bad index instead of read as an empty entry.
    if (u == _kNullIndex)
    {
        *ppOut = nullptr;
        return true;
    }
    *ppOut = u <= 0x7FFFFFFFu ? Stats_GetPlayerByIndex(int(u)) : nullptr;
    return *ppOut != nullptr;
}

void _Publish(Event_enumType type, int iSide, int iPos)
{
    Event_Publish(type, iSide, iPos);
}

}  // namespace

// The result points into the player's record, so writing through it changes the record at once.
// The player must not be null, and the pointers are good only as long as his record is.
_tVariant _Variant(Stats_tDBForm* p, int bRighty, int bDesignatedHitter)
{
    if (bRighty)
        return bDesignatedHitter
                   ? _tVariant{&p->s8STARTING_POSITION_RHP_DH, &p->s8HITTING_LINEUP_VS_RHP_DH,
                               &p->s16GEN_BACKUP_VS_RHP_DH, &p->s8GEN_PERCENT_START_VS_RHP_DH}
                   : _tVariant{&p->s8STARTING_POSITION_RHP, &p->s8HITTING_LINEUP_VS_RHP,
                               &p->s16GEN_BACKUP_VS_RHP, &p->s8GEN_PERCENT_START_VS_RHP};
    return bDesignatedHitter
               ? _tVariant{&p->s8STARTING_POSITION_LHP_DH, &p->s8HITTING_LINEUP_VS_LHP_DH,
                           &p->s16GEN_BACKUP_VS_LHP_DH, &p->s8GEN_PERCENT_START_VS_LHP_DH}
               : _tVariant{&p->s8STARTING_POSITION_LHP, &p->s8HITTING_LINEUP_VS_LHP,
                           &p->s16GEN_BACKUP_VS_LHP, &p->s8GEN_PERCENT_START_VS_LHP};
}

// Must choose by hand and designated hitter exactly as _Variant does; otherwise a search would
// match on one variant while the caller reads or writes the fields of another.
int _VariantKey(int bRighty, int bDesignatedHitter)
{
    if (bRighty)
        return bDesignatedHitter ? Stats_kPlayer_RHP_DH_Key : Stats_kPlayer_RHP_Key;
    return bDesignatedHitter ? Stats_kPlayer_LHP_DH_Key : Stats_kPlayer_LHP_Key;
}

void Lineup_Init(int nVisitingTeam, int nHomeTeam, int bDesignatedHitter)
{
    // Clearing first means that an early return below leaves empty entries instead of those of the
    // previous game.
    _lineupGuru = {};
    uint8_t aImage[Lineup_kSaveSize];
    if (SaveGame_InGameLoad(SaveGame_kLineupInGameSave, aImage))
    {
        // A restored game continues with its saved cards; a refused image builds them afresh.
        if (Lineup_Restore(aImage, sizeof(aImage)))
            return;
        _lineupGuru = {};
    }
    // The teams come first because _SetPitcher reads the team index from the side's record.
    Lineup_SetTeams(nVisitingTeam, nHomeTeam);
    // Both starters are needed before any fielder is chosen, since each side's variant depends on
    // the other side's pitcher. If either is missing, the build stops with the fielders of both
    // cards empty.
    const Stats_tDBForm* pVisitPitcher = _SetPitcher(0);
    if (pVisitPitcher == nullptr)
        return;
    const Stats_tDBForm* pHomePitcher = _SetPitcher(1);
    if (pHomePitcher == nullptr)
        return;
    const int bHomeRighty = _ThrowsRight(pHomePitcher) ? 1 : 0;
    const int bVisitRighty = _ThrowsRight(pVisitPitcher) ? 1 : 0;
    _FillLineupCard(0, bDesignatedHitter, bHomeRighty);
    _FillLineupCard(1, bDesignatedHitter, bVisitRighty);
    // The visiting side is done first, and its failure skips the home side's batting order as well
    // as the season adjustments.
    if (!_SetBattingOrder(0, bDesignatedHitter, bHomeRighty) ||
        !_SetBattingOrder(1, bDesignatedHitter, bVisitRighty))
        return;
    const uint8_t nType = Preg_ShellGameSettings.nGameType;
    // The season adjustments need a current season and a season or franchise game, and are skipped
    // when the visiting team index is 30 or 31.
    if (Season_GetCurrentSeason() == nullptr || nVisitingTeam == 30 || nVisitingTeam == 31 ||
        (nType != Preg_Season_GameType && nType != Preg_Franchise_GameType))
        return;
    // Each side is paired with the hand of the opposing starter, as in the calls above.
    const struct
    {
        int iSide;
        int iTeam;
        int bRighty;
    } aSides[2] = {{0, nVisitingTeam, bHomeRighty}, {1, nHomeTeam, bVisitRighty}};
    for (const auto& s : aSides)
    {
        // The adjustment call runs for both sides. The card is rebuilt only after a nonzero
        // answer, and only if the team's player index is negative or automatic lineups are on. A
        // team with index 0 and automatic lineups off therefore keeps the card already built.
        if (Season_PreGameDepthChartAdjustments(s.iTeam, s.bRighty, bDesignatedHitter, s.iSide) &&
            (Season_GetPlayerInxForTeam(s.iTeam) < 0 || Season_GetAutoLineups()))
            _RebuildStartingLineup(s.iSide, s.bRighty, bDesignatedHitter);
    }
}

void Lineup_Init2(int nVisitingTeam, const Lineup_tLineup* pVisitLinep, int nHomeTeam,
                  const Lineup_tLineup* pHomeLinep)
{
    // Carried over the clear below, which also empties both injury lists and their counts.
    Stats_tDBForm* pLast = _lineupGuru.pLastSubbedOutPlayer;
    _lineupGuru = {};
    _lineupGuru.pLastSubbedOutPlayer = pLast;
    Lineup_SetTeams(nVisitingTeam, nHomeTeam);
    // Copies all eleven entries, so the source must have that many. It must not point into the
    // current cards, which have just been cleared. A null source leaves that side's card empty.
    if (pVisitLinep != nullptr)
        std::memcpy(_lineupGuru.aTeamInfo[0].aLineUpCard, pVisitLinep,
                    sizeof(_lineupGuru.aTeamInfo[0].aLineUpCard));
    if (pHomeLinep != nullptr)
        std::memcpy(_lineupGuru.aTeamInfo[1].aLineUpCard, pHomeLinep,
                    sizeof(_lineupGuru.aTeamInfo[1].aLineUpCard));
}

unsigned int Lineup_Save(void* vPtr)
{
    // A null buffer only asks for the size; any other buffer must have room for that many bytes.
    if (vPtr == nullptr)
        return Lineup_kSaveSize;
    auto* p = static_cast<uint8_t*>(vPtr);
    std::memset(p, 0, Lineup_kSaveSize);
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        const _tGameTeamInfo& t = _lineupGuru.aTeamInfo[iSide];
        // The visiting side starts at byte 0 and the home side at byte 132.
        uint8_t* q = p + iSide * _kSideImage;
        Le_Write32(q, uint32_t(t.iTeamInx));
        for (int i = 0; i < LINEUP_POSITIONS; ++i)
        {
            // Entry i has its player at 4 + 8i and its slot at 8 + 8i: position 6 uses bytes 52
            // and 56, and the last entry ends at 92, where the injury count begins.
            Le_Write32(q + 4 + 8 * i, _IndexOf(t.aLineUpCard[i].pStats));
            Le_Write32(q + 8 + 8 * i, uint32_t(t.aLineUpCard[i].nBattingOrderInx));
        }
        Le_Write32(q + 92, uint32_t(t.iInjuryCnt));
        // The whole list is written whatever the count, which keeps the image at a fixed size.
        for (int i = 0; i < 2 * Lineup_kInjuryPairs + 1; ++i)
            Le_Write32(q + 96 + 4 * i, _IndexOf(t.aInjuryList[i]));
    }
    // The last substituted-out player as his index (the console kept a byte distance).
    Le_Write32(p + 2 * _kSideImage, _IndexOf(_lineupGuru.pLastSubbedOutPlayer));
    return Lineup_kSaveSize;
}

bool Lineup_Restore(const uint8_t* pImage, uint32_t u32Size)
{
    // A longer image is accepted and the bytes past the expected size are ignored.
    if (pImage == nullptr || u32Size < Lineup_kSaveSize)
        return false;
    // Everything is read into a local copy, which replaces the live cards only after the last
    // check, so a refusal halfway leaves them as they were.
    _tLineupGuruData g = {};
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        _tGameTeamInfo& t = g.aTeamInfo[iSide];
        const uint8_t* q = pImage + iSide * _kSideImage;
        t.iTeamInx = int32_t(Le_Read32(q));
        for (int i = 0; i < LINEUP_POSITIONS; ++i)
        {
            const int32_t iSlot = int32_t(Le_Read32(q + 8 + 8 * i));
            // Slot 0 is allowed because a pitcher who does not bat is stored that way.
            if (!_PlayerOf(Le_Read32(q + 4 + 8 * i), &t.aLineUpCard[i].pStats) || iSlot < 0 ||
                iSlot > 9)
                return false;
            t.aLineUpCard[i].nBattingOrderInx = iSlot;
        }
        t.iInjuryCnt = int32_t(Le_Read32(q + 92));
        // The count later bounds the reads in Lineup_GetTeamInjuries, so it may not exceed the
        // four pairs the list holds.
        if (t.iInjuryCnt < 0 || t.iInjuryCnt > Lineup_kInjuryPairs)
            return false;
        // Entries beyond the count are checked as well, so one bad index there also refuses the
        // image.
        for (int i = 0; i < 2 * Lineup_kInjuryPairs + 1; ++i)
            if (!_PlayerOf(Le_Read32(q + 96 + 4 * i), &t.aInjuryList[i]))
                return false;
    }
    if (!_PlayerOf(Le_Read32(pImage + 2 * _kSideImage), &g.pLastSubbedOutPlayer))
        return false;
    _lineupGuru = g;
    return true;
}

void Lineup_SetTeams(int nVisitingTeam, int nHomeTeam)
{
    _lineupGuru.aTeamInfo[0].iTeamInx = nVisitingTeam;
    _lineupGuru.aTeamInfo[1].iTeamInx = nHomeTeam;
}

void Lineup_GetTeams(int* pVisitTeamInx, int* pHomeTeamInx)
{
    if (pVisitTeamInx != nullptr)
        *pVisitTeamInx = _lineupGuru.aTeamInfo[0].iTeamInx;
    if (pHomeTeamInx != nullptr)
        *pHomeTeamInx = _lineupGuru.aTeamInfo[1].iTeamInx;
}

int Lineup_GetTeam(int nHomeOrVisit)
{
    return _ValidSide(nHomeOrVisit) ? _lineupGuru.aTeamInfo[nHomeOrVisit].iTeamInx : -1;
}

int Lineup_GetTeamSide(int iTeamInx)
{
    // If both sides have the same team index, the visiting side is answered.
    if (_lineupGuru.aTeamInfo[0].iTeamInx == iTeamInx)
        return 0;
    if (_lineupGuru.aTeamInfo[1].iTeamInx == iTeamInx)
        return 1;
    return Lineup_kNullSide;
}

Stats_tTeamDBForm* Lineup_GetTeamStats(int iSide)
{
    return _ValidSide(iSide) ? Stats_TeamDB_GetTeam(_lineupGuru.aTeamInfo[iSide].iTeamInx)
                             : nullptr;
}

Stats_tDBForm* Lineup_GetTeamInjuries(int iSide, int iIndex, int iReplacement)
{
    // The bound is the number of pairs recorded so far, not the capacity of the list.
    if (!_ValidSide(iSide) || iIndex < 0 || iIndex >= _lineupGuru.aTeamInfo[iSide].iInjuryCnt ||
        (iReplacement != 0 && iReplacement != 1))
        return nullptr;
    // Pairs lie side by side, the injured player first: index 1 with replacement 1 reads element
    // 3.
    return Stats_GTDB_GameToMaster(
        _lineupGuru.aTeamInfo[iSide].aInjuryList[2 * iIndex + iReplacement]);
}

const char* Lineup_GetPositionString(int iPosition)
{
    return iPosition >= 0 && iPosition < LINEUP_POSITIONS ? _aPostionNames[iPosition] : "";
}

Stats_tDBForm* LineUp_GetLastSubbedOutPlayer()
{
    return _lineupGuru.pLastSubbedOutPlayer;
}

Stats_tDBForm* Lineup_GetPlayerFromPosition(int a_boolHome, int nPlayerID)
{
    const Lineup_tLineup* e = _Entry(a_boolHome, nPlayerID);
    return e != nullptr ? e->pStats : nullptr;
}

GEvt_tPlayerID Lineup_GetPositionFromPlayer(int a_boolHome, const Stats_tDBForm* pStats)
{
    if (!_ValidSide(a_boolHome) || pStats == nullptr)
        return GEvt_kNullID;
    // Compares record addresses, not player IDs, so the caller must pass the very record the card
    // holds; another copy of the same player is not found.
    for (int iPos = GEvt_kPitcher; iPos <= GEvt_kDHitter; ++iPos)
        if (_lineupGuru.aTeamInfo[a_boolHome].aLineUpCard[iPos].pStats == pStats)
            return GEvt_tPlayerID(iPos);
    return GEvt_kNullID;
}

GEvt_tPlayerID Lineup_GetPositionFromPlayer2(const Stats_tDBForm* pStats)
{
    return pStats != nullptr ? Lineup_GetPositionFromPlayer(pStats->s8GEN_SIDE_IN_GAME, pStats)
                             : GEvt_kNullID;
}

GEvt_tPlayerID Lineup_GetPositionFromBattingOrder(int a_boolHome, int nBattingOrderInx)
{
    // The lower bound matters: -1 would become 0 after the shift below and match a pitcher who
    // does not bat.
    if (!_ValidSide(a_boolHome) || nBattingOrderInx < 0 || nBattingOrderInx > 8)
        return GEvt_kNullID;
    for (int iPos = GEvt_kPitcher; iPos <= GEvt_kDHitter; ++iPos)
        if (_lineupGuru.aTeamInfo[a_boolHome].aLineUpCard[iPos].nBattingOrderInx ==
            nBattingOrderInx + 1)
            return GEvt_tPlayerID(iPos);
    return GEvt_kNullID;
}

int Lineup_GetBattingOrderFromPosition(int a_boolHome, int nPlayerID)
{
    const Lineup_tLineup* e = _Entry(a_boolHome, nPlayerID);
    // A player who does not bat is stored as 0 and so answers -1, the same as an invalid side or
    // position.
    return e != nullptr ? e->nBattingOrderInx - 1 : -1;
}

Stats_tDBForm* Lineup_GetPlayerFromBattingOrder(int a_boolHome, int nBattingOrderInx)
{
    return Lineup_GetPlayerFromPosition(
        a_boolHome, Lineup_GetPositionFromBattingOrder(a_boolHome, nBattingOrderInx));
}

int Lineup_GetBattingOrderFromPlayer(int bHome, const Stats_tDBForm* pStats)
{
    const GEvt_tPlayerID iPos = Lineup_GetPositionFromPlayer(bHome, pStats);
    return iPos != GEvt_kNullID ? Lineup_GetBattingOrderFromPosition(bHome, iPos) : -1;
}

Stats_tDBForm* Lineup_GetPlayerFromBattingOrder2(int iTeamIndex, int nBattingOrderInx,
                                                 int bRightyPitcher, int bDesignatedHitter)
{
    Stats_SetAccessValueByKey(SearchCriteria_DefaultSearchCriteria, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamIndex));
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_DefaultSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_DefaultSearchCriteria, 0))
        if (*_Variant(*pp, bRightyPitcher, bDesignatedHitter).pSlot == nBattingOrderInx)
            return *pp;
    return nullptr;
}

int Lineup_GetHandednessFromPlayer(int a_boolHome, int bBatting, const Stats_tDBForm* pStats)
{
    // Right-handed is the default when there is no player.
    if (pStats == nullptr)
        return GEvt_kRightHanded;
    if (!bBatting)
        return pStats->cGEN_THROWS == 'R' ? GEvt_kRightHanded : Getv_kLeftHanded;
    if (pStats->cGEN_BATS == 'R')
        return GEvt_kRightHanded;
    if (pStats->cGEN_BATS == 'S')
    {
        // The pitcher faced is on the other side's card, so the side is turned round. If that card
        // has no pitcher, _ThrowsRight answers false and the switch hitter bats right.
        const Stats_tDBForm* pOpp = Lineup_GetPlayerFromPosition(a_boolHome ? 0 : 1, GEvt_kPitcher);
        return _ThrowsRight(pOpp) ? Getv_kLeftHanded : GEvt_kRightHanded;
    }
    return Getv_kLeftHanded;
}

int Lineup_HasDH()
{
    // Only the visiting card is read, as the rule is the same for both sides. A cleared card also
    // has 0 here and so answers 1.
    return _lineupGuru.aTeamInfo[0].aLineUpCard[GEvt_kPitcher].nBattingOrderInx == 0 ? 1 : 0;
}

void Lineup_SubstitutePlayer(int a_boolHome, int nPlayerID, Stats_tDBForm* pNewPlayerStats)
{
    Lineup_tLineup* e = _Entry(a_boolHome, nPlayerID);
    if (e == nullptr)
        return;
    // Must be saved before the next line overwrites the entry. The batting slot is left alone, so
    // the new player bats in the place of the old one.
    _lineupGuru.pLastSubbedOutPlayer = e->pStats;
    e->pStats = pNewPlayerStats;
    GameReplay_RequestReplayBlock();
    // Published after the change, so a handler that queries the card sees the new player.
    _Publish(EVENT_TYPE_substitution, a_boolHome, nPlayerID);
}

void Lineup_SwapPlayers(int a_boolHome, int nPlayerID1, int nPlayerID2)
{
    Lineup_tLineup* a = _Entry(a_boolHome, nPlayerID1);
    Lineup_tLineup* b = _Entry(a_boolHome, nPlayerID2);
    if (a == nullptr || b == nullptr)
        return;
    // The position is the array index, so exchanging whole entries moves the players while each
    // keeps his slot. If position 2 holds slot 3 and position 7 holds slot 8, afterwards position
    // 2 holds slot 8 and position 7 holds slot 3.
    const Lineup_tLineup t = *a;
    *a = *b;
    *b = t;
    // Both events follow the complete exchange, so neither handler sees one player at two
    // positions.
    _Publish(EVENT_TYPE_swap1, a_boolHome, nPlayerID1);
    _Publish(EVENT_TYPE_swap2, a_boolHome, nPlayerID2);
}

void Lineup_SwapBattingOrder(int a_boolHome, int nBattingInx1, int nBattingInx2)
{
    // Both entries are found before either is changed; after the first write two entries would
    // share a slot and a second search could find the wrong one.
    Lineup_tLineup* a =
        _Entry(a_boolHome, Lineup_GetPositionFromBattingOrder(a_boolHome, nBattingInx1));
    Lineup_tLineup* b =
        _Entry(a_boolHome, Lineup_GetPositionFromBattingOrder(a_boolHome, nBattingInx2));
    if (a == nullptr || b == nullptr)
        return;
    // Arguments are 0-based and stored slots 1-based: exchanging 2 and 5 takes the entries storing
    // 3 and 6 and leaves them with 6 and 3.
    a->nBattingOrderInx = nBattingInx2 + 1;
    b->nBattingOrderInx = nBattingInx1 + 1;
}

void Lineup_SubstitutePlayer2(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2)
{
    // The first player hands his slot and position to the second and is left with 0 in both. The
    // two must be different records, since one record passed twice would simply lose its place.
    if (pStats1 == nullptr || pStats2 == nullptr)
        return;
    const int bRighty = Season_IsRightyPitcher(), bDH = Season_IsDesignatedHitter();
    // Only the variant given by the two season settings changes; the other three in each record
    // stay as they are.
    const _tVariant a = _Variant(pStats1, bRighty, bDH), b = _Variant(pStats2, bRighty, bDH);
    *b.pSlot = *a.pSlot;
    *b.pPosition = *a.pPosition;
    *a.pSlot = 0;
    *a.pPosition = 0;
}

void Lineup_SwapBattingOrder2(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2)
{
    if (pStats1 == nullptr || pStats2 == nullptr)
        return;
    const int bRighty = Season_IsRightyPitcher(), bDH = Season_IsDesignatedHitter();
    const _tVariant a = _Variant(pStats1, bRighty, bDH), b = _Variant(pStats2, bRighty, bDH);
    // Only the slots are exchanged; fielding positions, backups and start percentages stay with
    // their players.
    const int8_t t = *a.pSlot;
    *a.pSlot = *b.pSlot;
    *b.pSlot = t;
}

void Lineup_SwapFieldingPositions(Stats_tDBForm* pStats1, Stats_tDBForm* pStats2)
{
    if (pStats1 == nullptr || pStats2 == nullptr)
        return;
    const int bRighty = Season_IsRightyPitcher(), bDH = Season_IsDesignatedHitter();
    const _tVariant a = _Variant(pStats1, bRighty, bDH), b = _Variant(pStats2, bRighty, bDH);
    // The counterpart of Lineup_SwapBattingOrder2: positions change hands and batting slots stay.
    const int8_t t = *a.pPosition;
    *a.pPosition = *b.pPosition;
    *b.pPosition = t;
}

void Lineup_WriteLineupToDB(int nHomeOrVisit, int bDesignatedHitter, int bRightHandOppPitcher)
{
    if (!_ValidSide(nHomeOrVisit))
        return;
    const _tGameTeamInfo& t = _lineupGuru.aTeamInfo[nHomeOrVisit];
    Stats_tAccessInfo* pList = SearchCriteria_LineupInGame;
    pList[0] = {Stats_kPlayer_Side_Key, uint32_t(nHomeOrVisit)};
    pList[1] = {Stats_kPlayer_Team_Key, uint32_t(t.iTeamInx)};
    pList[2] = {Stats_tAccessKey(_VariantKey(bRightHandOppPitcher, bDesignatedHitter)), 0};
    pList[3] = {Stats_kPlayer_MajorMinor_Key, 0};
    // The pitcher's entry is not written, so his batting slot on the card does not reach the depth
    // chart.
    for (int iPos = GEvt_kCatcher; iPos <= _LastFieldingPos(bDesignatedHitter); ++iPos)
    {
        const Lineup_tLineup& e = t.aLineUpCard[iPos];
        pList[2].nValue = uint32_t(iPos);
        // Everybody holding the position gives it up (bounded by the view's size).
        for (int n = 0; n < 1000; ++n)
        {
            // Each search starts again from the beginning. It comes to an end because the holder
            // just found has his position set to 0 and no longer matches.
            Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0);
            if (pp == nullptr)
                break;
            const _tVariant v = _Variant(*pp, bRightHandOppPitcher, bDesignatedHitter);
            *v.pPosition = 0;
            *v.pSlot = 0;
            // The player the card puts here keeps his backup and percentage, while others lose
            // theirs. IDs are compared because the card may hold a different copy of the record.
            if (e.pStats == nullptr || (*pp)->s16GENERAL_ID != e.pStats->s16GENERAL_ID)
            {
                *v.pBackup = -1;
                *v.pPercent = 0;
            }
        }
        // With no player on the card the position has already been cleared and stays without a
        // holder.
        if (e.pStats == nullptr)
            continue;
        // A player who moves from 4 to 6 is cleared at step 4, backup included, and entered again
        // at step 6. One who moves from 8 to 6 is rewritten at step 6, so the search at step 8
        // does not find him.
        const _tVariant v = _Variant(e.pStats, bRightHandOppPitcher, bDesignatedHitter);
        *v.pPosition = int8_t(iPos);
        *v.pSlot = int8_t(e.nBattingOrderInx & 0xFF);
        // A negative backup means there is nobody to share the position with, so the player starts
        // all the time.
        if (*v.pBackup < 0)
            *v.pPercent = 100;
    }
}

void Lineup_DumpRoster(int iTeamInx)
{
    // The new sort order outlasts the call, and so does the team value set in the shared criteria
    // list; the walk itself has an empty body.
    Stats_SortDBByKey(Stats_kPlayer_MajorMinor_Key);
    Stats_SetAccessValueByKey(SearchCriteria_PlayersonTeam, Stats_kPlayer_Team_Key,
                              uint32_t(iTeamInx));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_PlayersonTeam, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_PlayersonTeam, 0))
    {
    }
}

void _OpenTeamCopies(int iTeamInx, Stats_tAccessInfo* pCriteria)
{
    // Earlier copies are closed and cleared before new ones are added, so the set holds only the
    // players matched for this team.
    Stats_GTDB_Close(1);
    Stats_GTDB_Clear();
    Stats_SetAccessValueByKey(pCriteria, Stats_kPlayer_Team_Key, uint32_t(iTeamInx));
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0))
        if (Stats_GTDB_AddPlayer(0, *pp) == nullptr)
            break;
    Stats_GTDB_Open(-1, -1);
}

// Call this when finished with the copies that _OpenTeamCopies opened.
void _CloseTeamCopies()
{
    Stats_GTDB_Close(1);
}
