// Injuries (see Injury.h).

#include "src/season/Injury.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kernel/Diag.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/DMVSymbols.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsKeys.h"

namespace
{
// Multiplied by the injury rating and the multiplier, then divided by the frequency: a rating of
// 50 at frequency 10 in a played game gives 0.0002375 * 50 / 10 * 4 = 0.00475 for one test.
constexpr float _fMinorInjuriesPerGameFactor = 0.0002375f;
constexpr float _fMajorInjuriesPerGameFactor = 0.00008f;
// A simulated plate appearance weighs its chances by this much, a played game's event by more.
constexpr float _fSimulatedMultiplier = 1.5f;
constexpr float _fInGameMultiplier = 4.0f;
// A pitcher is tested at his stamina (and a tenth of his loyalty in a franchise), kept in range.
constexpr float _fMinPitchFrequency = 40.0f;
constexpr float _fMaxPitchFrequency = 200.0f;
// Players hurt or on the disabled list at which a club is spared further tests.
constexpr int _kTooManyHurt = 3;
constexpr int _kShortDLDays = 15;
constexpr int _kLongDLDays = 60;
constexpr int _kLongDLFromDays = 30;
// With iAutoInjury at 1 the user is asked about injuries of this many days or more; shorter ones
// are decided for him.
constexpr int _kAskLongInjuryDays = 16;

enum _tSeverity
{
    _kMinor,
    _kMajor,
};

// The adopted table, null and 0 while injuries are off for want of one.
struct _tInjuryTable
{
    // Points into the file buffer given to Injury_SetInjuryData, not to a copy, so that buffer
    // must live as long as the table is adopted.
    const _tInjuryData* pFirst;
    int nCount;
    // Sums of the four weight columns over the whole table, ailments barred from played games
    // included; _ChooseAilment scales its draw by them.
    int iPosMinorSum, iPosMajorSum, iPitchMinorSum, iPitchMajorSum;
};
_tInjuryTable _injuryData = {};

// Carried from one simulated game to the next: each club is hurt at most once in a game.
int _iLastInjuredTeam = -1;
// Compared together with _iLastInjuredTeam, so the same club can be hurt again once the current
// game's index differs.
int32_t _iLastInjuryMatchup = -1;
// Injuries since InjuryInGame_Init; above 0 the event subscriber tests nobody any more, which
// limits a played game to one injury from events.
int _iInGameInjuries = 0;
// The pairs {injured, replacement} of each side hurt in the simulated game, as master records:
// the card's own list holds game-time copies, which the day's lineup rebuilds forget before the
// game's injuries are handled.
Stats_tDBForm* _apGameInjuries[2][Lineup_kInjuryPairs][2] = {};
// Pairs filled per side. Injury_HandleInjuries reads the pairs above only when this is above 0,
// else the lineup's own list, and sets it back to 0 when done.
int _anGameInjuries[2] = {};
// The player the current dialog is about; dialog callbacks get no player argument and find him
// here.
Stats_tDBForm* _playerReference = nullptr;
int _bInjuryChoice = 0;  // the choice without a season

float _Fraction()
{
    // The factor is a little under 1/2^31, so a draw of 2147483647, which rounds up to 2^31 as a
    // float, still gives about 0.999999 and not 1. Products truncated to int therefore stay below
    // their upper bound.
    return static_cast<float>(Rand_rand()) * 4.6566082e-10f;
}

int _Weight(const _tInjuryData& d, _tSeverity iSeverity, bool bPitcher)
{
    if (bPitcher)
        return iSeverity == _kMinor ? d.s8PITCH_MINOR_LIKELYHOOD : d.s8PITCH_MAJOR_LIKELYHOOD;
    return iSeverity == _kMinor ? d.s8POS_MINOR_LIKELYHOOD : d.s8POS_MAJOR_LIKELYHOOD;
}

// Must choose the same column as _Weight for the same arguments, or the walk in _ChooseAilment
// would not fit its draw.
int _Total(_tSeverity iSeverity, bool bPitcher)
{
    if (bPitcher)
        return iSeverity == _kMinor ? _injuryData.iPitchMinorSum : _injuryData.iPitchMajorSum;
    return iSeverity == _kMinor ? _injuryData.iPosMinorSum : _injuryData.iPosMajorSum;
}

// One draw: the ailment by its weight; -1 when a played game's walk passes every ailment.
int _ChooseAilment(_tSeverity iSeverity, bool bPitcher, bool bInGame)
{
    // With weights 3, 5, 2 the total is 10; a fraction of 0.45 gives x = 4, the first ailment
    // leaves 1, the second leaves -4 and is chosen.
    int x = static_cast<int>(static_cast<float>(_Total(iSeverity, bPitcher)) * _Fraction());
    for (int i = 0; i < _injuryData.nCount; ++i)
    {
        const _tInjuryData& d = _injuryData.pFirst[i];
        // A skipped ailment takes nothing off x although its weight is in the total, so the walk
        // may end without a choice. With weights 3, 5, 2, the second barred and x = 9, it leaves
        // 6, then 4, and nobody is hurt.
        if (bInGame && d.s8GEN_NOT_INGAME != 0)
            continue;
        x -= _Weight(d, iSeverity, bPitcher);
        if (x < 1)
            return i;
    }
    return -1;
}

// The chance draws of one test: a minor draw and, when it misses, a major one, at the factor x
// the rating / fFrequency x fMultiplier; the ailment of the draw that hits, or -1.
int _DrawAilment(Stats_tDBForm* p, bool bPitcher, float fFrequency, float fMultiplier, bool bInGame)
{
    // A higher rating raises the chance and a higher frequency lowers it, so fFrequency must not
    // be 0; both public tests refuse values that are not above 0.
    const float fMinor =
        _fMinorInjuriesPerGameFactor *
        static_cast<float>(Stats_GetInjuryAttribute(p, Stats_kInjuryAttrType_General)) /
        fFrequency * fMultiplier;
    if (_Fraction() < fMinor)
        return _ChooseAilment(_kMinor, bPitcher, bInGame);
    // Reached only when the minor draw missed, so one test yields at most one ailment. A rating of
    // 50 at frequency 10 and multiplier 4 gives 0.00008 * 50 / 10 * 4 = 0.0016.
    const float fMajor =
        _fMajorInjuriesPerGameFactor *
        static_cast<float>(Stats_GetInjuryAttribute(p, Stats_kInjuryAttrType_Serious)) /
        fFrequency * fMultiplier;
    if (_Fraction() < fMajor)
        return _ChooseAilment(_kMajor, bPitcher, bInGame);
    return -1;
}

// The cap of 100 keeps the longest stay within the signed byte that holds the days: a table value
// of 250 counts as 100, one of 60 stays 60.
int _LongestDays(const _tInjuryData& d)
{
    return d.s16MAX_GAMES > 100 ? 100 : d.s16MAX_GAMES;
}

// One draw: the days of an ailment, at least 1; a serious one marks the player (bMark).
int _SetInjury(Stats_tDBForm* p, int iAilment, bool bMark = true)
{
    const _tInjuryData& d = _injuryData.pFirst[iAilment];
    const int iMax = _LongestDays(d);
    // With 5 to 20 days and a fraction of 0.5 this is 5 + 7.5, cut to 12. The fraction stays below
    // 1, so the upper end itself comes up only when both ends are equal.
    int iDays = static_cast<int>(static_cast<float>(d.s8MIN_GAMES) +
                                 static_cast<float>(iMax - d.s8MIN_GAMES) * _Fraction());
    // An ailment whose minimum is 0 could draw 0 days, which Injury_RecoverfromInjuries takes as
    // recovered; 127 is the most the int8_t field holds.
    iDays = iDays < 1 ? 1 : iDays > 127 ? 127 : iDays;
    p->s8GEN_TIME_INJURED = static_cast<int8_t>(iDays);
    // Stored as an index into the adopted table, which Injury_GetInjuryName looks up again; it
    // means nothing against a table with another order.
    p->s8GEN_INJURY_TYPE = static_cast<int8_t>(iAilment);
    // Seriousness goes by the longest stay the ailment allows, not by the days just drawn, so a
    // lucky short draw of a serious ailment still marks him.
    if (iMax >= INJURY_SERIOUS_DAYS && bMark)
        LifeLine_SeriousInjuryExp(p);
    return iDays;
}

// Gives -1 without a season, the same value the last-injury marker is reset to.
int32_t _CurrentGame()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
        return -1;
    // The game being simulated; the user's chosen game when none is.
    return s->pLastSimMatchup >= 0 ? s->pLastSimMatchup : s->pCurrentMatchup;
}

// Applies a simulated game's injury: refuses it when the club would run short, then marks the
// player, has the lineup replace him and notes the pair for Injury_HandleInjuries.
void _InjurePlayer(Stats_tDBForm* p, int iAilment, int iSide)
{
    const int iTeam = p->s8GEN_TEAMINX;
    if (!_IsPitcher(p))
    {
        // He is not yet marked and so still counts if he is an active major leaguer: at 10 healthy
        // position players the injury goes ahead and leaves 9, at 9 it is dropped.
        if (_CountClub(iTeam, [](const Stats_tDBForm* q)
                       { return _IsActiveMajor(q) && _IsHealthy(q) && !_IsPitcher(q); }) < 10)
            return;
    }
    else if (_CountClub(iTeam,
                        [](const Stats_tDBForm* q)
                        {
                            // For any hurt pitcher, a starter or closer too, the count is of
                            // healthy pitchers in neither of those roles; fewer than 3 cancel the
                            // injury.
                            return _IsActiveMajor(q) && _IsHealthy(q) && _IsPitcher(q) &&
                                   q->cPITCH_ROLE != 'S' && q->cPITCH_ROLE != 'C';
                        }) < 3)
        return;
    _iLastInjuredTeam = iTeam;
    if (Season_GetCurrentSeason() != nullptr)
        _iLastInjuryMatchup = _CurrentGame();
    _SetInjury(p, iAilment);
    // Read before the lineup handles the injury, because the same position is used afterwards to
    // find the man who came in.
    const GEvt_tPlayerID iPos = Lineup_GetPositionFromPlayer(iSide, p);
    Lineup_HandleInjuredPlayer(iSide, iPos);
    // The mask keeps the index at 0 or 1. When the side's pairs are full the injury still stands,
    // but no pair is noted here.
    const int iPair = _anGameInjuries[iSide & 1];
    if (iPair < Lineup_kInjuryPairs)
    {
        // When no master record is found, the record passed in is kept instead; the replacement
        // below is treated the same way and may be null.
        Stats_tDBForm* pMaster = Stats_GTDB_GameToMaster(p);
        _apGameInjuries[iSide & 1][iPair][0] = pMaster != nullptr ? pMaster : p;
        Stats_tDBForm* pIn = Lineup_GetPlayerFromPosition(iSide, iPos);
        Stats_tDBForm* pInMaster = pIn != nullptr ? Stats_GTDB_GameToMaster(pIn) : nullptr;
        _apGameInjuries[iSide & 1][iPair][1] = pInMaster != nullptr ? pInMaster : pIn;
        ++_anGameInjuries[iSide & 1];
    }
}

bool _IsHuman(int iTeam)
{
    return Season_GetPlayerInxForTeam(iTeam) >= 0;
}

// Null without a season, so callers supply their own default.
const Season_tSeasonChoices* _Choices()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? &s->choices : nullptr;
}

// Below 10 days the lineup is reshaped (or the club rebalanced when none can be built); longer
// injuries go on the list for 15 days, from 30 days for 60.
void _DecideByDays(Stats_tDBForm* p, int iTeam, const Season_tDate* pDate)
{
    // A player back from the list may arrive here healthy: 0 days is below the limit and leads to
    // the lineup branch. 12 days means 15 on the list, 45 days means 60.
    const int iDays = p->s8GEN_TIME_INJURED;
    if (iDays < INJURY_DL_MIN_DAYS)
    {
        if (Lineup_CanBuildaLineup(iTeam))
            Lineup_RebuildLineupAndPitching(iTeam);
        else
            Transactions_RebalanceTeam(iTeam, 1);
    }
    else
        Transactions_PlaceonDL(p, iDays < _kLongDLFromDays ? _kShortDLDays : _kLongDLDays, pDate);
}

void _Ask(dmvSymbolType iDialog, dialog_tCallback pfCallback, Stats_tDBForm* p)
{
    // Set before the dialog starts, since the callback may need the player for its text.
    _playerReference = p;
    dialog_Start(iDialog, dmvsym_dialog_choice, pfCallback);
}

// The players of the current view passing a test, collected before anything is done to them (a
// lineup rebuild opens the game-time copies, which would move the walk's cursor).
template <class F>
std::vector<Stats_tDBForm*> _Collect(F f)
{
    std::vector<Stats_tDBForm*> v;
    _ForEachPlayer(
        [&](Stats_tDBForm* p)
        {
            if (f(p))
                v.push_back(p);
        });
    return v;
}

// ---- played games ----

Event_tSubscriberData _EventSubscriptionData;
// Only the first six test anyone; the rest are subscribed and pass.
const Event_enumType _aInjuryEventList[] = {EVENT_TYPE_flyOut,    EVENT_TYPE_forceOut,
                                            EVENT_TYPE_tagOut,    EVENT_TYPE_whocaughtflyOut,
                                            EVENT_TYPE_catch,     EVENT_TYPE_pitch,
                                            EVENT_TYPE_swing,     EVENT_TYPE_runTo,
                                            EVENT_TYPE_touchBase, static_cast<Event_enumType>(0)};

// Event parameters come in as roles unchecked; one out of range becomes null, which
// Injury_InjuryInGameTest ignores.
Player_tPlayer* _PlayerInRole(int32_t iRole)
{
    return iRole >= 0 && iRole < PLAYER_ROLES ? Player_applayer[iRole] : nullptr;
}

// The on-field player of a lineup record, or null.
Player_tPlayer* _PlayerOf(const Stats_tDBForm* pStats)
{
    // Matches by address, so the record must be the very one the on-field player points to; a null
    // record ends the loop at once.
    for (int i = 0; pStats != nullptr && i < PLAYER_ROLES; ++i)
        if (Player_applayer[i] != nullptr && Player_applayer[i]->pstats == pStats)
            return Player_applayer[i];
    return nullptr;
}

GEvt_tSide _SideOf(const Player_tPlayer* pPlayer)
{
    // Roles up to right field belong to the defence, later ones to the offence; with no team set
    // the visitors are assumed.
    const Team_tTeam* pTeam =
        pPlayer->iRole <= PLAYER_ROLE_RIGHTFIELD ? Team_pteamDefense : Team_pteamOffense;
    return pTeam != nullptr ? Team_Side(pTeam) : GEvt_VisitTeam;
}

// A healthy bench player of the side who could come in for him: any position player for a
// position player, a pitcher other than a starter for a pitcher.
bool _HasReplacement(GEvt_tSide iSide, bool bPitcher)
{
    Stats_tAccessInfo* pList =
        bPitcher ? SearchCriteria_PitchingSubs : SearchCriteria_NonPitchingSubs;
    // The criteria lists are shared globals, so both side entries are written before each search;
    // otherwise it would run with whatever side was left in them.
    pList[0].nValue = static_cast<uint32_t>(iSide);
    pList[1].nValue = static_cast<uint32_t>(iSide);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pList, 0))
        if (!bPitcher || (*pp)->cPITCH_ROLE != 'S')
            return true;
    return false;
}

// Only marks the player, counts the injury and shows the popup; unlike _InjurePlayer it does not
// touch the lineup or note a pair.
void _InjurePlayerInGame(Player_tPlayer* pPlayer, int iAilment)
{
    Stats_tDBForm* p = pPlayer->pstats;
    // Without a season bMark is false, so a serious ailment does not call
    // LifeLine_SeriousInjuryExp.
    const int iDays = _SetInjury(p, iAilment, Season_GetCurrentSeason() != nullptr);
    ++_iInGameInjuries;
    char aText[96];  // the HUD keeps 63 characters of it
    std::snprintf(aText, sizeof(aText), "%s is out %d days with %s", p->aGEN_NAME, iDays,
                  _injuryData.pFirst[iAilment].aAILMENT);
    Hud_Show_InjuryPopup("Injured", aText, pPlayer, _SideOf(pPlayer));
}

float _PitchFrequency(Stats_tDBForm* p)
{
    // A franchise pitcher with stamina 70 and loyalty 50 is tested at 75, and one who comes to 20
    // is raised to 40. More stamina means a larger divisor and so fewer injuries per pitch.
    float f = static_cast<float>(Stats_GetPitchingStamina(p));
    if (Preg_ShellGameSettings.nGameType == Preg_Franchise_GameType)
        f += static_cast<float>(Season_GetPlayerLoyaltyToTeam(p)) / 10.0f;
    return f < _fMinPitchFrequency   ? _fMinPitchFrequency
           : f > _fMaxPitchFrequency ? _fMaxPitchFrequency
                                     : f;
}

// The catch names the fielder by lineup position; the test is of the roles that run to it.
Player_tPlayer* _CatchingPlayer(int32_t iPosition)
{
    for (int i = 0; i < PLAYER_ROLES; ++i)
    {
        Player_tPlayer* pl = Player_applayer[i];
        if (pl == nullptr || pl->iPosition != iPosition)
            continue;
        const bool bTested =
            (pl->iRole >= PLAYER_ROLE_THIRDBASE && pl->iRole <= PLAYER_ROLE_RIGHTFIELD) ||
            pl->iRole == PLAYER_ROLE_BATTER;
        // The first player found at the position settles it: if his role is not among the tested
        // ones the result is null and the search does not go on.
        return bTested ? pl : nullptr;
    }
    return nullptr;
}

int _InjuryEventSubscriber(Event_structEvent* pEvent)
{
    // Comes first so that after one injury the remaining events cost nothing and draw no random
    // numbers.
    if (_iInGameInjuries > 0 || Preg_ShellGameSettings.nGameType == Preg_KSC_GameType)
        return 0;
    // The switch is asked only while a season exists; a game without one goes on to the tests.
    if (Season_GetCurrentSeason() != nullptr && !Injury_IsInjuryOn())
        return 0;
    const int32_t a1 = pEvent->anParameter[0];
    // The number passed with each event divides the chance: a tag out at 3 is four times as likely
    // to hurt as a fly out at 12. The first parameter is a lineup position for fly outs, force
    // outs and catches, and a role for tag outs and the fielder who caught the fly.
    switch (pEvent->nID)
    {
    case EVENT_TYPE_flyOut:
    case EVENT_TYPE_forceOut:
        if (Team_pteamOffense != nullptr)
            Injury_InjuryInGameTest(
                _PlayerOf(Lineup_GetPlayerFromPosition(Team_Side(Team_pteamOffense), a1)),
                pEvent->nID == EVENT_TYPE_flyOut ? 12.0f : 10.0f);
        break;
    case EVENT_TYPE_tagOut: Injury_InjuryInGameTest(_PlayerInRole(a1), 3.0f); break;
    case EVENT_TYPE_whocaughtflyOut: Injury_InjuryInGameTest(_PlayerInRole(a1), 4.0f); break;
    case EVENT_TYPE_catch: Injury_InjuryInGameTest(_CatchingPlayer(a1), 4.0f); break;
    case EVENT_TYPE_pitch:
        // The man in the pitcher's role must also hold the pitcher's position. His record is
        // checked here because _PitchFrequency reads it before the test makes its own null check.
        if (Player_tPlayer* pl = _PlayerInRole(PLAYER_ROLE_PITCHER);
            pl != nullptr && pl->pstats != nullptr && pl->iPosition == GEvt_kPitcher)
            Injury_InjuryInGameTest(pl, _PitchFrequency(pl->pstats));
        break;
    default: break;
    }
    return 0;
}

}  // namespace

// Checks the whole file before adopting it: sums are built in a local table, so a refusal leaves
// the current one in force. On success the table refers to pFile, which the caller must keep.
bool Injury_SetInjuryData(const uint8_t* pFile, uint32_t uSize)
{
    if (pFile == nullptr || !Stats_CheckRecordFile(INJURY_FILE_NAME, pFile, uSize,
                                                   INJURY_RECORD_SIZE, INJURY_MAX_RECORDS))
        return false;
    const int nCount = static_cast<int>((uSize - STATS_DB_HEADER_SIZE) / INJURY_RECORD_SIZE);
    if (nCount < 1)
    {
        DIAG("%s: no ailment", INJURY_FILE_NAME);
        return false;
    }
    const _tInjuryData* pFirst =
        reinterpret_cast<const _tInjuryData*>(pFile + STATS_DB_HEADER_SIZE);
    _tInjuryTable t = {pFirst, nCount, 0, 0, 0, 0};
    for (int i = 0; i < nCount; ++i)
    {
        const _tInjuryData& d = pFirst[i];
        // The name is printed as a C string and so needs its terminator inside the field. Negative
        // weights would make the walk in _ChooseAilment climb, and a maximum below the minimum
        // would turn the span of days negative.
        if (std::memchr(d.aAILMENT, 0, sizeof(d.aAILMENT)) == nullptr || d.s8MIN_GAMES < 0 ||
            d.s16MAX_GAMES < d.s8MIN_GAMES || d.s8POS_MINOR_LIKELYHOOD < 0 ||
            d.s8POS_MAJOR_LIKELYHOOD < 0 || d.s8PITCH_MAJOR_LIKELYHOOD < 0 ||
            d.s8PITCH_MINOR_LIKELYHOOD < 0)
        {
            DIAG("%s: ailment %d has an unterminated name or a negative weight or length",
                 INJURY_FILE_NAME, i);
            return false;
        }
        t.iPosMinorSum += d.s8POS_MINOR_LIKELYHOOD;
        t.iPosMajorSum += d.s8POS_MAJOR_LIKELYHOOD;
        t.iPitchMinorSum += d.s8PITCH_MINOR_LIKELYHOOD;
        t.iPitchMajorSum += d.s8PITCH_MAJOR_LIKELYHOOD;
    }
    _injuryData = t;
    return true;
}

// Loads the table on iteration 0 and does nothing on later ones; the result is 0 whether or not
// the file was accepted.
int Injury_ReadInjuryData(int hDirFile, int iIteration)
{
    if (iIteration != 0)
        return 0;
    // Done before loading, so that a missing or refused file leaves an empty table and injuries
    // off, not the previous table.
    Injury_ForgetInjuryData();
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(hDirFile, INJURY_FILE_NAME);
    uint8_t* pBuffer = uSize != 0 ? static_cast<uint8_t*>(Mem_Alloc("injury", uSize)) : nullptr;
    // The order matters: a size of 0 leaves the buffer null, and the contents are judged only
    // after a successful read.
    if (pBuffer == nullptr ||
        !ClRwFileSys::readFileFromDir(hDirFile, INJURY_FILE_NAME, pBuffer, int(uSize)) ||
        !Injury_SetInjuryData(pBuffer, uSize))
        DIAG("%s refused: injuries stay off", INJURY_FILE_NAME);
    return 0;
}

// Drops the reference without freeing the buffer. A count of 0 then makes both injury tests return
// early.
void Injury_ForgetInjuryData()
{
    _injuryData = {};
    _iLastInjuredTeam = -1;
    _iLastInjuryMatchup = -1;
}

int Injury_GetAilmentCnt()
{
    return _injuryData.nCount;
}

const _tInjuryData* Injury_GetAilment(int iIndex)
{
    // With no table the count is 0, so every index is refused and the null pFirst is never used.
    return iIndex >= 0 && iIndex < _injuryData.nCount ? &_injuryData.pFirst[iIndex] : nullptr;
}

// Exhibition and tournament games answer 0 whatever was chosen; otherwise the season's choice goes
// before the one kept for play without a season.
int Injury_IsInjuryOn()
{
    const int iType = Preg_ShellGameSettings.nGameType;
    if (iType == Preg_Exhibition_GameType || iType == Preg_Tournament_GameType)
        return 0;
    const Season_tSeasonChoices* c = _Choices();
    return c != nullptr ? (c->bInjuries ? 1 : 0) : _bInjuryChoice;
}

void Injury_SetInjuryOn(int bOn)
{
    if (Season_tSeason* s = Season_GetCurrentSeason())
        s->choices.bInjuries = static_cast<int8_t>(bOn ? 1 : 0);
    // Written even when a season took the choice, so the setting still holds once there is no
    // season.
    _bInjuryChoice = bOn ? 1 : 0;
}

// Has to run before each played game: a count left from the last one would keep the subscriber
// from testing anybody.
void InjuryInGame_Init()
{
    _iInGameInjuries = 0;
    _anGameInjuries[0] = _anGameInjuries[1] = 0;
    Event_Subscribe(&_EventSubscriptionData, nullptr, nullptr, nullptr);
    Event_Subscribe(&_EventSubscriptionData, "InjuryInit", _InjuryEventSubscriber,
                    _aInjuryEventList);
}

int Injury_GetInGameInjuries()
{
    return _iInGameInjuries;
}

// Draws only after every condition passes: a player with a record, a table, no tourney teams, a
// club not already short in a season, and a substitute for him.
void Injury_InjuryInGameTest(Player_tPlayer* pPlayer, float fFrequency)
{
    // Written as a negated comparison so that a NaN frequency is refused along with zero and
    // negative ones.
    if (pPlayer == nullptr || pPlayer->pstats == nullptr || !(fFrequency > 0.0f) ||
        _injuryData.nCount == 0 || Tourney_GetTeamCnt() != 0)
        return;
    Stats_tDBForm* p = pPlayer->pstats;
    if (Season_GetCurrentSeason() != nullptr && _HaveTooManyHurtPlayers(p->s8GEN_TEAMINX))
        return;
    const bool bPitcher = _IsPitcher(p);
    if (!_HasReplacement(_SideOf(pPlayer), bPitcher))
        return;
    const int iAilment = _DrawAilment(p, bPitcher, fFrequency, _fInGameMultiplier, true);
    if (iAilment >= 0)
        _InjurePlayerInGame(pPlayer, iAilment);
}

// The test for simulated games. Unlike the played-game test it always requires injuries to be
// switched on; a_boolHome serves as the side index for the lineup calls.
void Injury_InjuryTest(Stats_tDBForm* pStats, int a_boolHome, float fFrequency)
{
    if (pStats == nullptr || !(fFrequency > 0.0f) || !Injury_IsInjuryOn() ||
        _injuryData.nCount == 0)
        return;
    const int iTeam = pStats->s8GEN_TEAMINX;
    if (_HaveTooManyHurtPlayers(iTeam))
        return;
    // Both club and game must match: the opponent in the same game can still be hurt, and so can
    // this club in another game.
    if (_iLastInjuredTeam == iTeam && _iLastInjuryMatchup == _CurrentGame())
        return;
    if (Tourney_GetTeamCnt() != 0)
        return;
    const bool bPitcher = _IsPitcher(pStats);
    const int iAilment = _DrawAilment(pStats, bPitcher, fFrequency, _fSimulatedMultiplier, false);
    if (iAilment >= 0)
        _InjurePlayer(pStats, iAilment, a_boolHome);
}

// Works through one side's hurt players after a game: puts the replacement in each one's place,
// then leaves the next step to the user or decides it by the length of the injury.
void Injury_HandleInjuries(int iSide, int iTeamInx, const Season_tDate* pDate, int bFromInGame)
{
    const int iList = iSide & 1;
    // Settled once before the loop, so all pairs come from one source.
    const bool bOwnList = _anGameInjuries[iList] > 0;
    for (int i = 0; i < Lineup_kInjuryPairs; ++i)
    {
        Stats_tDBForm* pHurt =
            bOwnList ? (i < _anGameInjuries[iList] ? _apGameInjuries[iList][i][0] : nullptr)
                     : Lineup_GetTeamInjuries(iSide, i, 0);
        // The pairs are filled from the front, so the first empty one ends the list.
        if (pHurt == nullptr)
            break;
        Stats_tDBForm* pReplacement =
            bOwnList ? _apGameInjuries[iList][i][1] : Lineup_GetTeamInjuries(iSide, i, 1);
        // With nobody, or the hurt man himself, noted as replacement there is no one to swap with,
        // and only the lineup is repaired.
        if (pReplacement != nullptr && pReplacement != pHurt)
            Transactions_SwapPlayersAfterInjury(pHurt, pReplacement);
        else
            Transactions_ReplaceInjuredPlayerLineup(pHurt);
        if (_IsHuman(iTeamInx))
        {
            const Season_tSeasonChoices* c = _Choices();
            const int iAuto = c != nullptr ? c->iAutoInjury : 0;
            // 0 asks about each injury, 1 about those of 16 days or more, other values about none.
            // At 1, a 12-day injury falls through to _DecideByDays and costs 15 days on the list.
            if (iAuto == 0 || (iAuto == 1 && pHurt->s8GEN_TIME_INJURED >= _kAskLongInjuryDays))
            {
                _playerReference = pHurt;
                if (bFromInGame)
                    _Ask(dmvsym_Franchise_ManageInjury_Dialog, Injury_DLChoiceInGame_DialogCallback,
                         pHurt);
                else
                    Season_QueueInjuryWarning(iTeamInx);
                // Skips the automatic decision, which is now the user's.
                continue;
            }
        }
        _DecideByDays(pHurt, iTeamInx, pDate);
    }
    // Emptied so that the next game's injuries start at the first pair and these are not handled
    // twice.
    _anGameInjuries[iList] = 0;
}

// Each call takes one day off in two passes, first off the injuries, then off the stays on the
// disabled list. A player who is both hurt and listed loses a day on each count.
void Injury_RecoverfromInjuries()
{
    for (Stats_tDBForm* p : _Collect([](const Stats_tDBForm* q) { return !_IsHealthy(q); }))
    {
        p->s8GEN_TIME_INJURED = static_cast<int8_t>(p->s8GEN_TIME_INJURED - 1);
        // Tested after the subtraction and true at 0 as well: an injury of 9 days costs a point of
        // loyalty at 8, 4 and 0 days left, three in all.
        if (p->s8GEN_TIME_INJURED % 4 == 0)
            p->s8GEN_LOYALTY_TO_PLAYER =
                static_cast<int8_t>(Stats_LoyaltyCheckBounds(p->s8GEN_LOYALTY_TO_PLAYER - 1));
        const int iTeam = p->s8GEN_TEAMINX;
        // Only a club player who has just recovered and is not on the list goes on; listed players
        // are dealt with in the second pass when their stay ends.
        if (p->s8GEN_TIME_INJURED != 0 || _IsOnDL(p) || !_IsClub(iTeam))
            continue;
        if (!_IsHuman(iTeam))
        {
            Lineup_RebuildTeamLineup(iTeam);
            continue;
        }
        const Season_tSeasonChoices* c = _Choices();
        // Each automatic setting covers its own kind of player: with automatic lineups but not
        // automatic pitchers, a recovered pitcher still brings up a dialog.
        if (!_IsPitcher(p) && c != nullptr && c->bAutoLineups)
            Lineup_AdjustLineup(iTeam, 1);
        else if (_IsPitcher(p) && c != nullptr && c->bAutoPitchers)
            Lineup_MakePitchingChanges(iTeam);
        else if (_IsPitcher(p))
            _Ask(dmvsym_PitcherInjuryRecovery_Dialog, _RecoveredPitcher_DialogCallback, p);
        else
            _Ask(dmvsym_InjuryRecovery_Dialog, _Recovered_DialogCallback, p);
    }
    for (Stats_tDBForm* p : _Collect([](const Stats_tDBForm* q) { return _IsOnDL(q); }))
    {
        p->s8GEN_TIME_LEFT_ON_DL = static_cast<int8_t>(p->s8GEN_TIME_LEFT_ON_DL - 1);
        const int iTeam = p->s8GEN_TEAMINX;
        // Players still serving their stay stop here, and so do those without a club, who have no
        // roster to return to.
        if (p->s8GEN_TIME_LEFT_ON_DL > 0 || !_IsClub(iTeam))
            continue;
        // Back from the list: the club's worst player who may go down makes room for him.
        if (Stats_tDBForm* pDown = Transactions_FindNonReleaseWorstPlayer2(iTeam, 1, _IsPitcher(p)))
        {
            // When nobody may go down, this swap and its news are skipped, but the recovery news
            // and the decision below still follow.
            Transactions_SwapPlayersInRoster(p, pDown, 0);
            Season_AddToNewsLog(Season_kNews_SentDown, Season_GetDate(), pDown, iTeam);
        }
        Season_AddToNewsLog(Season_kNews_Recovery, Season_GetDate(), p, iTeam);
        const Season_tSeasonChoices* c = _Choices();
        // The stay can end before the injury does, so the user gets a different dialog for a
        // player still hurt.
        if (_IsHuman(iTeam) && c != nullptr && c->iAutoInjury == 0)
        {
            if (!_IsHealthy(p))
                _Ask(dmvsym_Franchise_ManageInjury_Dialog, Injury_Stillhurt_DialogCallback, p);
            else if (_IsPitcher(p))
                _Ask(dmvsym_PitcherInjuryRecovery_Dialog, _OffDLPitcher_DialogCallback, p);
            else
                _Ask(dmvsym_InjuryRecovery_Dialog, _OffDL_DialogCallback, p);
            continue;
        }
        // For computer clubs and users who do not decide everything themselves: a man with 20 days
        // left goes back on the list for 15, a healthy one leads to a lineup rebuild.
        _DecideByDays(p, iTeam, Season_GetDate());
    }
}

// Considers position players on the active major league roster; among equals the first in the
// club's list stays, since only a longer injury replaces him.
Stats_tDBForm* Injury_FindMostHurtPlayerNotonDL(int iTeamIndex)
{
    _tClubList list;
    _GetClubPlayers(iTeamIndex, &list);
    Stats_tDBForm* pMost = nullptr;
    for (int i = 0; i < list.n; ++i)
    {
        Stats_tDBForm* p = list.ap[i];
        if (_IsActiveMajor(p) && !_IsPitcher(p) && !_IsHealthy(p) &&
            (pMost == nullptr || p->s8GEN_TIME_INJURED > pMost->s8GEN_TIME_INJURED))
            pMost = p;
    }
    // This lookup also changes the club: when it finds nobody, the club is rebalanced, and null is
    // still returned.
    if (pMost == nullptr && _IsClub(iTeamIndex))
    {
        Lineup_DumpRoster(iTeamIndex);
        Transactions_RebalanceTeam(iTeamIndex, 0);
    }
    return pMost;
}

// Not a plain query: for an injured player it also opens the dialog saying he cannot be put in the
// game.
int Injury_IsPlayerInjured(Stats_tDBForm* pStats)
{
    if (pStats == nullptr || _IsHealthy(pStats))
        return 0;
    _Ask(dmvsym_Season_Custom_Dialog, _CannotPutInGame_DialogCallback, pStats);
    return 1;
}

// Goes by the stored ailment index alone, not by whether he is still hurt. The text belongs to the
// table and is valid only as long as the table is; an unknown index gives an empty string.
const char* Injury_GetInjuryName(Stats_tDBForm* pStats)
{
    const _tInjuryData* d =
        pStats != nullptr ? Injury_GetAilment(pStats->s8GEN_INJURY_TYPE) : nullptr;
    return d != nullptr ? d->aAILMENT : "";
}

// Sets the same reference as _Ask, so it changes whom an open dialog's callback speaks of.
void Injury_SetPlayer(Stats_tDBForm* pStats)
{
    _playerReference = pStats;
}

Stats_tDBForm* Injury_GetPlayer()
{
    return _playerReference;
}

int _HaveTooManyHurtPlayers(int iTeamIndex)
{
    // A player both hurt and on the list counts once: two hurt and a third only on the list make
    // 3, which is enough.
    return _CountClub(iTeamIndex, [](const Stats_tDBForm* p)
                      { return !_IsHealthy(p) || _IsOnDL(p); }) >= _kTooManyHurt
               ? 1
               : 0;
}

void _CannotPutInGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                     char* pTextBuffer)
{
    // Answers the request for text alone and ignores other messages; the buffer must hold
    // DIALOG_TEXT_MAX characters, and a longer text is cut.
    if (iMessage == Dialog_kMessage_NeedText && pTextBuffer != nullptr)
        std::snprintf(pTextBuffer, DIALOG_TEXT_MAX, "%s is injured and may not be put in the game.",
                      _playerReference != nullptr ? _playerReference->aGEN_NAME : "");
}
