// Box-score gathering: the subscriber "Game Stats" and its scoring rules.

#include "src/stats/GStats.h"

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/core/save/InGameSave.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsSaturate.h"
#include "platform/kernel/Diag.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

// Turns the game's events into a box score held in one record, _gameStatsInfo. GStats_Init clears
// or resumes that record, and GStats_SetLineups then registers the players and subscribes
// GStats_GameEventSubscriber, which updates the counts event by event. Results that a later event
// of the same play can still undo wait in a pending queue, while a batter's appearance is settled
// once, when the play ends or the next batter or half-inning comes. References inside the record
// are offsets with 0 for none, so it can be copied whole as a snapshot. An inning event has to
// name the two sides before the plays of that half.
GStats_tGameStatsInfo _gameStatsInfo;

namespace
{
using Entry = GStats_tPlayerStatGatherInfo;
using TeamInfo = GStats_tTeamStatGatherInfo;
// Set when a snapshot has been copied into the record and consumed by the next GStats_Init, which
// then leaves the record alone. Init resets it, so the following game starts from a cleared
// record.
bool _bSnapshotAdopted = false;
// While this is set the subscriber drops every event. GStats_ClearGame is what resets it.
bool _bGameEnded = false;
Event_tSubscriberData _subscriber;

// A walk-off: once the home side's winning run scores in its last (or an extra) inning the game
// is over, so the play's later runs and the batter's later bases do not count; a ball over the
// fence excepted. Both are cleared with each pitch.
int _iWalkOffBasesNeeded = 0;  // bases the winning run needed; 0 until it scores on this play
// Set from the landing event when its first argument is 2. It lifts the walk-off limit, so the
// batter and the runners ahead of him keep all their bases and runs.
bool _bHomeRunBall = false;
// Set when the pitch got by the catcher (a wild pitch or passed ball): runners who advance on it
// before a ball is hit are not stealing. Cleared with each pitch.
bool _bPitchGotAway = false;

// The misplay judgement of infield catches (the fielder who should have made the play): the one
// the latest catch took, -1 when it took none; and one handed in by a script for the next catch.
int _iLastCatchJudgement = -1;
// The result of the plate appearance accounted for last (its batter is no longer current).
int _iAccountedResult = GStats_kPARes_Null;
int _iScriptedCatchJudgement = -1;

// The bases the batter's hit counts for: the last he reached safely, or in a walk-off only those
// the winning run needed (a ball over the fence excepted).
int _HitBases()
{
    // Example: the winning run scores from second, so two bases were needed. A batter who ran on
    // to third is credited with a double, but one who stopped at first still has only a single.
    if (_iWalkOffBasesNeeded > 0 && !_bHomeRunBall &&
        _gameStatsInfo.iLastBaseForAtBat > _iWalkOffBasesNeeded)
    {
        return _iWalkOffBasesNeeded;
    }
    return _gameStatsInfo.iLastBaseForAtBat;
}

// Also run when a half-inning starts and when a game is set up, so a limit from the last play of
// one half cannot shorten a hit in the next.
void _ClearWalkOff()
{
    _iWalkOffBasesNeeded = 0;
    _bHomeRunBall = false;
}

// Entry field and the season field of the player record it feeds.
struct tStatPair
{
    // iRecSize is the season field's width in bytes and selects the one-byte or two-byte path of
    // AddSeason. Offsets are narrowed to 16 bits, so a listed field has to lie within the first
    // 32767 bytes of its structure.
    int16_t iRecOffset, iRecSize, iEntryOffset;
};
// The width is taken from the record's own declaration, so a season field that changes between 8
// and 16 bits needs no other edit here.
#define PAIR(rec, ent)                                                                             \
    {                                                                                              \
        static_cast<int16_t>(offsetof(Stats_tDBForm, rec)),                                        \
            static_cast<int16_t>(sizeof(Stats_tDBForm::rec)),                                      \
            static_cast<int16_t>(offsetof(Entry, ent))                                             \
    }
// Only counters listed here can go through ADD: _AddToStatByOffset ignores an offset without a
// row, even for the game's own count. Counters such as nSTAT_PA and nPSTAT_PITCH_COUNT have no row
// and are raised directly with _Stats_AddSat, which leaves the season record untouched.
const tStatPair _aPStatVsGStats[] = {
    PAIR(s16STAT_AB, nSTAT_AB),
    PAIR(s8STAT_2B, nSTAT_2B),
    PAIR(s8STAT_3B, nSTAT_3B),
    PAIR(s8STAT_AB_WITH_LOADED, nSTAT_AB_WITH_LOADED),
    PAIR(s16STAT_AB_WITH_RISP, nSTAT_AB_WITH_RISP),
    PAIR(s16STAT_AB_VS_LHP, nSTAT_AB_VS_LHP),
    PAIR(s16STAT_BB, nSTAT_BB),
    PAIR(s8STAT_CS, nSTAT_CS),
    PAIR(s16STAT_H, nSTAT_H),
    PAIR(s8STAT_HBP, nSTAT_HBP),
    PAIR(s8STAT_HR, nSTAT_HR),
    PAIR(s8STAT_H_LOADED, nSTAT_H_LOADED),
    PAIR(s8STAT_H_RISP, nSTAT_H_RISP),
    PAIR(s8STAT_H_VS_LHP, nSTAT_H_VS_LHP),
    PAIR(s16STAT_R, nSTAT_R),
    PAIR(s16STAT_RBI, nSTAT_RBI),
    PAIR(s8STAT_SAC, nSTAT_SAC),
    PAIR(s8STAT_SB, nSTAT_SB),
    PAIR(s16STAT_SO, nSTAT_SO),
    PAIR(s16PSTAT_IP_, nPSTAT_IP),
    PAIR(s8PSTAT_IP_FRAC, nPSTAT_IP_FRAC),
    PAIR(s8PSTAT_2B, nPSTAT_2B),
    PAIR(s8PSTAT_3B, nPSTAT_3B),
    PAIR(s16PSTAT_AB, nPSTAT_AB),
    PAIR(s16PSTAT_BB, nPSTAT_BB),
    PAIR(s8PSTAT_CS, nPSTAT_CS),
    PAIR(s16PSTAT_ER, nPSTAT_ER),
    PAIR(s16PSTAT_H, nPSTAT_H),
    PAIR(s8PSTAT_HBP_ALLOWED, nPSTAT_HBP_ALLOWED),
    PAIR(s8PSTAT_HR, nPSTAT_HR),
    PAIR(s16PSTAT_R, nPSTAT_R),
    PAIR(s16PSTAT_SO, nPSTAT_SO),
    PAIR(s8FSTAT_CATCHER_SB, nFSTAT_CATCHER_SB),
    PAIR(s8FSTAT_CATCHER_CS, nFSTAT_CATCHER_CS),
    PAIR(s16FSTAT_ASSIST, nFSTAT_ASSIST),
    PAIR(s16FSTAT_PO, nFSTAT_PO),
    PAIR(s8FSTAT_ERR, nFSTAT_ERR),
};
#undef PAIR

// The entry may be null, in which case nothing is counted. Callers rely on this and pass
// DPitcher() without a check of their own.
#define ADD(e, field) _AddToStatByOffset((e), offsetof(Entry, field), 1)

bool IsBatting(const TeamInfo* t)
{
    return GStats_TeamAt(_gameStatsInfo.pCurrentOTeam) == t;
}
TeamInfo* OTeam()
{
    return GStats_TeamAt(_gameStatsInfo.pCurrentOTeam);
}
TeamInfo* DTeam()
{
    return GStats_TeamAt(_gameStatsInfo.pCurrentDTeam);
}
// Searches from the newest entry back. A replaced player keeps his position number in the list, so
// the last one registered for a position is the one on the field. Position 0 stands for nobody.
Entry* _GetPlayerFromEventArg(TeamInfo* t, int pid)
{
    if (!t || pid == 0)
    {
        return nullptr;
    }
    for (int i = t->nPlayersPlayedInGame - 1; i >= 0; --i)
    {
        if (t->aLineUp[i].iPosition == pid)
        {
            return &t->aLineUp[i];
        }
    }
    return nullptr;
}
// Reads the stored current pitcher, not whoever holds position 1. GStats_SetPitcherOfRecord keeps
// that reference up to date, so it has to run first after a change of sides or pitcher.
Entry* DPitcher()
{
    return DTeam() ? GStats_EntryAt(DTeam()->pCurrentPitcher) : nullptr;
}

// Pending runs become final once the defence can no longer end the half with force outs. With one
// out, two more are needed: one forceable runner gives 1 < 2 and the runs are applied, two give 2
// < 2 and they stay pending.
void ApplyRunsIfUnforced()
{
    if (_RunnersThatCanBeForced() < 3 - _gameStatsInfo.iOutCnt)
    {
        _ApplyPendingRuns();
    }
}

// Takes back the error of the current play when an out is made after all. A batter who had been
// marked as on by error loses the mark and the flags that came with it; the caller then decides
// whether he still has a hit.
void _ClearError()
{
    if (Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter); b && b->bOnByError)
    {
        b->bOnByError = 0;
        _gameStatsInfo.bNoHitFlag = 0;
        _gameStatsInfo.bNoAtBatFlag = 0;
    }
    _ClearPendingStatistic(GStats_kOffErr);
    if (_gameStatsInfo.iErrorCnt > 0)
    {
        --_gameStatsInfo.iErrorCnt;
    }
    _gameStatsInfo.pErrorFielder = 0;
}

// --- Players ---
void _NewPlayerInGame(int iSide, int pid)
{
    // Each arrival gets a new entry at the end of the list, so the replaced player's numbers stay
    // in the box score. An empty position or a full list leaves everything unchanged.
    Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, pid);
    TeamInfo* t = GStats_SideStats(iSide);
    if (!p || t->nPlayersPlayedInGame >= GSTATS_LINEUP_MAX)
    {
        return;
    }
    // Has to be looked up before the new entry receives its position: the search runs from the
    // newest entry, so afterwards it would find the newcomer himself.
    Entry* old = _GetPlayerFromEventArg(t, pid);
    Entry* e = &t->aLineUp[t->nPlayersPlayedInGame++];
    std::memset(e, 0, sizeof(*e));
    e->pStats = Stats_GetPlayerIndex(p);
    // This holds a player index, for which 0 is a valid value, so the cleared entry needs an
    // explicit -1 to mean that no pitcher is responsible yet.
    e->pPitcherOfRecord = -1;
    e->nBattingOrder = static_cast<int16_t>(Lineup_GetBattingOrderFromPosition(iSide, pid));
    e->iPosition = static_cast<int8_t>(pid);
    e->iStartingInning = static_cast<int16_t>(t->nInningCnt);
    // A pinch hitter or pinch runner inherits the replaced man's situation: the pitcher charged
    // with his run, whether he reached by error, his base and his turn at bat. Without this a run
    // by the newcomer would be charged to nobody.
    if (old && IsBatting(t))
    {
        e->pPitcherOfRecord = old->pPitcherOfRecord;
        e->bOnByError = old->bOnByError;
        int base = -1;
        for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
        {
            if (b.pEntry == GStats_OffsetOf(old))
            {
                base = b.iBase;
            }
        }
        // Base 0 is the batter's box, so it counts as found. The last base touched is copied too,
        // because OnTouchBase accepts only the base directly after it.
        if (base >= 0)
        {
            _UpdateMenOnBase(old, -1);
            _UpdateMenOnBase(e, base);
            e->iLastBaseTouched = static_cast<uint8_t>(base);
        }
        if (_gameStatsInfo.pCurrentBatter == GStats_OffsetOf(old))
        {
            _gameStatsInfo.pCurrentBatter = GStats_OffsetOf(e);
        }
    }
}

// Logs the pitch that ended an appearance together with its result, which must already be set in
// iThisPA. Once the history has reached its limit further pitches are dropped, and a simulated
// game stores location 0.
void _AddToPitchHistory()
{
    TeamInfo* d = DTeam();
    Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    if (!d || !b || d->iPitchHistoryRecCnt >= GSTATS_PITCH_HISTORY_USED)
    {
        return;
    }
    const int loc = _gameStatsInfo.bIsRealGame ? GStats_GetLastPitchLocation() : 0;
    d->aPitchHistory[d->iPitchHistoryRecCnt++] =
        User_PitchHistory(d->iSide, _gameStatsInfo.iLastPitchType, loc, b->iThisPA.a[0] & 31);
}

// The closing step shared by hits, outs, walks and hit batsmen. The result has to be set
// beforehand, because it goes into the pitch history here and iThisPA is copied to iLastPA at the
// end.
void _CountPlateAppearance()
{
    Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    if (!b)
    {
        return;
    }
    // Prevents a second count. After a walk the batter stays current, and
    // _AccountForPreviousBatter will meet him again at the end of the play.
    b->bWasAccountedFor = 1;
    _Stats_AddSat(b->nSTAT_PA, 1);
    if (TeamInfo* o = OTeam())
    {
        // Slots run from 0 to 8, so slot 8 is followed by (8 + 1) % 9 = 0. OnPlay later replaces
        // this prediction with the real slot of the man who comes to bat.
        o->iNextBatter = (o->iNextBatter + 1) % 9;
    }
    if (TeamInfo* d = DTeam())
    {
        // Every fielder at positions 1 to 9 is credited with having been on the field for this
        // appearance. Position 10, which GStats_SetLineups also registers, is left out.
        for (int pid = 1; pid <= 9; ++pid)
        {
            if (Entry* f = _GetPlayerFromEventArg(d, pid))
            {
                _Stats_AddSat(f->nFSTAT_PA, 1);
            }
        }
    }
    if (_gameStatsInfo.bIsRealGame)
    {
        _AddToPitchHistory();
    }
    if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
    {
        _Stats_AddSat(in->nPA, 1);
    }
    b->iLastPA = b->iThisPA;
}

// Any throwing hand other than 'R' counts as left. A missing pitcher or one without a player
// record answers false.
bool PitcherIsLefty(const Entry* pitcher)
{
    const Stats_tDBForm* p = pitcher ? GStats_GetEntryStats(pitcher) : nullptr;
    return p && p->cGEN_THROWS != 'R';
}

void _CountAtBat()
{
    Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    Entry* pit = DPitcher();
    ADD(b, nSTAT_AB);
    ADD(pit, nPSTAT_AB);
    // iBaseBits was taken at the pitch, so runners who moved during the play do not change the
    // situation. Bit n stands for base n: with runners on first and third the value is 0xA, which
    // meets the test for second or third (0xC) but not the one for loaded bases (0xE).
    if (_gameStatsInfo.iBaseBits & 0xC)
    {
        ADD(b, nSTAT_AB_WITH_RISP);
    }
    if ((_gameStatsInfo.iBaseBits & 0xE) == 0xE)
    {
        ADD(b, nSTAT_AB_WITH_LOADED);
    }
    if (PitcherIsLefty(pit))
    {
        ADD(b, nSTAT_AB_VS_LHP);
    }
    GStats_CheckMilestone(GStats_kMilestoneAtBats, b);
}

// Settles the current batter. A hit is the default: unless something on the play set bNoHitFlag,
// he is credited with the bases he reached. It is called from several events, and the accounted
// mark together with clearing pCurrentBatter keeps him from being counted twice.
void _AccountForPreviousBatter()
{
    Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    if (!b || b->bWasAccountedFor)
    {
        return;
    }
    Entry* pit = DPitcher();
    if (!_gameStatsInfo.bNoHitFlag)
    {
        _CountAtBat();
        ADD(b, nSTAT_H);
        if (pit)
        {
            // The streak counts outs in a row. OnGotOut raises it, and a hit, walk, hit batsman or
            // batter reaching on an error starts it again.
            pit->nPSTREAK = 0;
        }
        if (PitcherIsLefty(pit))
        {
            ADD(b, nSTAT_H_VS_LHP);
        }
        ADD(pit, nPSTAT_H);
        if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
        {
            _Stats_AddSat(in->nHits, 1);
        }
        if (_gameStatsInfo.iBaseBits & 0xC)
        {
            ADD(b, nSTAT_H_RISP);
        }
        if ((_gameStatsInfo.iBaseBits & 0xE) == 0xE)
        {
            ADD(b, nSTAT_H_LOADED);
        }
        // Stores the number of bases after the walk-off limit, so the record itself agrees with
        // the hit that is credited.
        _gameStatsInfo.iLastBaseForAtBat = static_cast<uint8_t>(_HitBases());
        switch (_gameStatsInfo.iLastBaseForAtBat)
        {
        case 4:
            ADD(b, nSTAT_HR);
            ADD(pit, nPSTAT_HR);
            GStats_PASetResult(b->iThisPA, GStats_kPARes_HR);
            break;
        case 3:
            ADD(b, nSTAT_3B);
            ADD(pit, nPSTAT_3B);
            GStats_PASetResult(b->iThisPA, GStats_kPARes_3B);
            break;
        case 2:
            ADD(b, nSTAT_2B);
            ADD(pit, nPSTAT_2B);
            GStats_PASetResult(b->iThisPA, GStats_kPARes_2B);
            break;
        default: GStats_PASetResult(b->iThisPA, GStats_kPARes_1B); break;
        }
        GStats_CheckMilestone(GStats_kMilestoneHits, b);
    }
    else
    {
        // A sacrifice needs an advance that OnTouchBase accepted, the batter out, fewer than two
        // outs on the play and a half that is still going. This branch returns before _CountAtBat,
        // so the appearance counts but the at-bat does not.
        if (_gameStatsInfo.bSacrificeFlag && !b->bOnByError &&
            GStats_PAOutcome(b->iThisPA) == GStats_kPAOutcome_OutAB &&
            _gameStatsInfo.iOutsPerAB < 2 && _gameStatsInfo.iOutCnt < 3)
        {
            GStats_PASetResult(b->iThisPA, _gameStatsInfo.iSwingType == 3 ? GStats_kPARes_SACBunt
                                                                          : GStats_kPARes_SAC);
            ADD(b, nSTAT_SAC);
            _CountPlateAppearance();
            _iAccountedResult = GStats_GetPAResult(b->iThisPA);
            _gameStatsInfo.pCurrentBatter = 0;
            return;
        }
        // Outs are counted from the last pitch. Two of them replace whatever result the batter's
        // own out had set.
        if (_gameStatsInfo.iOutsPerAB == 2)
        {
            GStats_PASetResult(b->iThisPA, GStats_kPARes_GI2P);
        }
        else if (_gameStatsInfo.iOutsPerAB == 1 && (b->iThisPA.a[0] & 31) == 0)
        {
            // An out on the batter himself would already have stored a result in the low five
            // bits. With one out and no result, another runner was retired while the batter
            // reached base.
            GStats_PASetResult(b->iThisPA, GStats_kPARes_FC);
        }
        if (!_gameStatsInfo.bNoAtBatFlag)
        {
            _CountAtBat();
        }
    }
    _CountPlateAppearance();
    // Kept because the batter stops being current on the next line, and GStats_GetPlayResult still
    // has to answer for him until the next play event.
    _iAccountedResult = GStats_GetPAResult(b->iThisPA);
    _gameStatsInfo.pCurrentBatter = 0;
}

// Applies to a pitcher who enters after the official inning with a lead of one to three, or with a
// larger one when the tying run is no further away than the second batter to come. A lead of 4
// with two on gives 4 - 2 - 2 = 0 and qualifies; a lead of 5 gives 1 and does not.
void _QualifyPitcherForSave(Entry* e, TeamInfo* t)
{
    const int d = GStats_SideTotals(t).iRuns - GStats_SideTotals(GStats_OtherSide(t)).iRuns;
    if (_gameStatsInfo.iOfficialInning < _gameStatsInfo.iInning &&
        ((d >= 1 && d <= 3) || (d > 3 && d - GStats_RunnersOnBase() - 2 < 1)))
    {
        t->pSavingPitcher = GStats_OffsetOf(e);
    }
    else
    {
        t->pSavingPitcher = 0;
    }
}

void _EndOfHalfInning()
{
    if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
    {
        // The on-base count includes the batter from the moment his play starts, so anyone still
        // at base 0 is taken off. A count of 2 with one man in the box leaves 1 on base. This must
        // be done before the bases are emptied below.
        int lob = _gameStatsInfo.iOnBaseCount;
        for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
        {
            if (b.pEntry && b.iBase == 0)
            {
                --lob;
            }
        }
        _Stats_AddSat(in->nLOB, lob > 0 ? lob : 0);
    }
    GStats_EmptyBases();
    // Steals still pending when the half ends are discarded here, before the rest of the queue is
    // applied.
    _ClearPendingStatistic(GStats_kOffSB);
    _ClearPendingStatistic(GStats_kOffCatcherSB);
    // A half that ends during a count (the winning run home on a wild pitch or passed ball)
    // leaves the batter's appearance unfinished: settling him would credit him a hit.
    if (Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
        b && _gameStatsInfo.iGameState < GStats_kStateAfterHit)
    {
        b->bWasAccountedFor = 1;
    }
    _AccountForPreviousBatter();
    _ApplyPendingStatsQueue();
    if (_gameStatsInfo.iInning == _gameStatsInfo.iGameLength)
    {
        GStats_MakeKSCTotalStats();
    }
}

// Waits for the strike or hit event to confirm a swing, then counts it if the pitch was outside
// the strike zone. Such a pitch is also entered as a ball thrown, since the ball event, which
// normally does that, does not come for it. The mark is cleared even when nothing is counted.
void SwingCheck()
{
    if (!_gameStatsInfo.bSwingNotAccountedFor)
    {
        return;
    }
    _gameStatsInfo.bSwingNotAccountedFor = 0;
    TeamInfo* o = OTeam();
    const int t = _gameStatsInfo.iLastPitchType;
    if (_gameStatsInfo.bIsRealGame && o && t >= 0 && t < GSTATS_PITCH_TYPES &&
        !GStats_PitchLocIsAStrike(GStats_GetLastPitchLocation()))
    {
        _Stats_AddSat(o->aiBallsThrownTo[t], 1);
        _Stats_AddSat(o->aiBallsSwungAt[t], 1);
    }
}

// Called as a run of the side at bat enters the pending ring: when it puts the home side ahead in
// its last or an extra inning, it is the winning run.
void _CheckForWalkOff(const Entry* r)
{
    const TeamInfo* o = OTeam();
    if (_iWalkOffBasesNeeded > 0 || o != &_gameStatsInfo.homeStats ||
        _gameStatsInfo.iInning < _gameStatsInfo.iGameLength)
    {
        return;
    }
    // The run that caused this call is still in the queue, so the applied total alone would be too
    // low. With 3 runs against 4 and two pending, 3 + 2 = 5 wins the game; one pending run would
    // only tie it.
    const int iHome = GStats_SideTotals(o).iRuns + GStats_PendingRuns();
    if (iHome <= GStats_SideTotals(GStats_OtherSide(o)).iRuns)
    {
        return;
    }
    int iFrom = 0;  // the runner's base at the pitch; the batter's box when he was not on base
    // Uses the bases saved at the pitch, because aOnBase already reflects the movement of this
    // play.
    for (const GStats_tOnBase& base : _gameStatsInfo.aOnBaseSave)
    {
        if (base.pEntry != 0 && base.pEntry == GStats_OffsetOf(r) && base.iBase < 4)
        {
            iFrom = base.iBase;
        }
    }
    // A runner who started on second gives 2, one from first 3, and the batter himself 4. A value
    // above zero also marks the game as won, which blocks a second evaluation.
    _iWalkOffBasesNeeded = 4 - iFrom;
}

// Handles one runner reaching one base: decides between hit, error and steal, queues the run and
// its credits, and then moves the runner in the record.
void OnTouchBase(int pid, int b)
{
    TeamInfo* o = OTeam();
    Entry* r = _GetPlayerFromEventArg(o, pid);
    // Bases must come in order and each counts once: a man last seen on first can only touch
    // second next. Nothing counts after the third out or after a foul ball has set the end-of-play
    // state.
    if (!r || _gameStatsInfo.iOutCnt >= 3 || _gameStatsInfo.iGameState == GStats_kStateEndOfPlay ||
        b != r->iLastBaseTouched + 1 || b > 4)
    {
        return;
    }
    const bool bBatter = GStats_OffsetOf(r) == _gameStatsInfo.pCurrentBatter;
    if (_iWalkOffBasesNeeded > 0 && !_bHomeRunBall && !(bBatter && b <= _iWalkOffBasesNeeded))
    {
        return;  // the game ended when the winning run scored
    }
    // A set bit b in the mask means base b could have been reached without the misplay. A base
    // taken after an error without such a bit is put down to the fielder.
    if (_gameStatsInfo.pErrorFielder && !(_gameStatsInfo.iBaseRunnerErrorMaskBits & (1u << b)))
    {
        if (bBatter && b == 1)
        {
            r->bOnByError = 1;
            _gameStatsInfo.bNoHitFlag = 1;
            GStats_PASetResult(r->iThisPA, GStats_kPARes_ERR);
            if (Entry* pit = DPitcher())
            {
                pit->nPSTREAK = 0;
            }
        }
        // Several runners may advance on the same misplay, but the fielder is charged once. The
        // count starts again with each pitch.
        if (_gameStatsInfo.iErrorCnt == 0)
        {
            _AddToPendingStatsQueue(GStats_EntryAt(_gameStatsInfo.pErrorFielder), GStats_kOffErr);
            ++_gameStatsInfo.iErrorCnt;
        }
    }
    else
    {
        // Each free base is used up by the first runner who takes it. Only this branch raises the
        // batter's hit, so a man who reaches first cleanly and takes second on an error is left
        // with a single.
        _gameStatsInfo.iBaseRunnerErrorMaskBits &= ~(1u << b);
        if (bBatter)
        {
            _gameStatsInfo.iLastBaseForAtBat = static_cast<uint8_t>(b);
        }
    }
    const bool bBeforeHit = _gameStatsInfo.iGameState == GStats_kStateBeforePitch ||
                            _gameStatsInfo.iGameState == GStats_kStateBeforeHit;
    // A base taken before the ball is hit is a steal, held against the catcher (position 2) as
    // well. It stays pending, because a walk, a hit or the end of the half can still cancel it.
    if (!bBatter)
    {
        if (bBeforeHit)
        {
            if (_gameStatsInfo.iErrorCnt == 0 && !_bPitchGotAway)
            {
                _AddToPendingStatsQueue(r, GStats_kOffSB);
                _AddToPendingStatsQueue(_GetPlayerFromEventArg(DTeam(), 2), GStats_kOffCatcherSB);
            }
        }
        else if (_gameStatsInfo.bOutfieldCatch ? b == 4 : _gameStatsInfo.iHitType == 0)
        {
            // A caught fly is a sacrifice only when a run scores on it; a bunt's advance is.
            _gameStatsInfo.bSacrificeFlag = 1;
        }
    }
    if (b == 4)
    {
        _AddToPendingStatsQueue(r, GStats_kOffR);
        _CheckForWalkOff(r);
        // No run is batted in when the runner comes home before contact. A walk sets the in-play
        // state, so a run forced in by one does count for the batter.
        if (_gameStatsInfo.iGameState >= GStats_kStateAfterHit)
        {
            _AddToPendingStatsQueue(GStats_EntryAt(_gameStatsInfo.pCurrentBatter), GStats_kOffRBI);
        }
        Entry* resp = nullptr;
        // The run belongs to the pitcher who faced this runner as a batter, noted at the pitch,
        // and not necessarily to the one on the mound. A relieved pitcher is therefore still
        // charged with the men he left on base.
        if (TeamInfo* d = DTeam(); d && r->pPitcherOfRecord >= 0)
        {
            for (int i = 0; i < d->nPlayersPlayedInGame; ++i)
            {
                if (d->aLineUp[i].pStats == r->pPitcherOfRecord)
                {
                    resp = &d->aLineUp[i];
                    break;
                }
            }
        }
        if (resp)
        {
            _AddToPendingStatsQueue(resp, GStats_kOffPR);
            // A runner who reached first by error scores an unearned run: it counts against the
            // pitcher's runs but not his earned runs.
            if (!r->bOnByError)
            {
                _AddToPendingStatsQueue(resp, GStats_kOffER);
            }
        }
        if (bBatter)
        {
            _ApplyPendingRuns();
        }
    }
    _UpdateMenOnBase(r, b);
    // Before contact a run is applied at once, as no batted ball can bring a force out. In play it
    // has to pass the force test, and right after the hit it simply waits for the ball to be
    // caught or to land.
    if (bBeforeHit)
    {
        _ApplyPendingRuns();
    }
    else if (_gameStatsInfo.iGameState == GStats_kStateInPlay)
    {
        ApplyRunsIfUnforced();
    }
    r->iLastBaseTouched = static_cast<uint8_t>(b);
    GStats_PASetLastBaseSafe(r->iThisPA, b);
}

// Records one out. The type is 1 for a force, 2 for a tag and 3 for a strikeout; any other value
// is treated as a caught ball. Outs beyond the third are ignored.
void OnGotOut(int pid, int type)
{
    if (_gameStatsInfo.iOutCnt >= 3)
    {
        return;
    }
    TeamInfo* o = OTeam();
    Entry* r = _GetPlayerFromEventArg(o, pid);
    Entry* pit = DPitcher();
    ++_gameStatsInfo.iOutCnt;
    // One out is a third of an inning. _AddToStatByOffset turns every three of them into a full
    // inning.
    ADD(pit, nPSTAT_IP_FRAC);
    _Stats_AddSat(_gameStatsInfo.iOutsPerAB, 1);
    if (_gameStatsInfo.iOnBaseCount > 0)
    {
        --_gameStatsInfo.iOnBaseCount;
    }
    if (pit)
    {
        _Stats_AddSat(pit->nPSTREAK, 1);
        if (_gameStatsInfo.iOutCnt == 3)
        {
            pit->iLastInningFinished = static_cast<int16_t>(_gameStatsInfo.iInning);
            GStats_CheckMilestone(GStats_kMilestoneInnings, pit);
        }
    }
    // Putout and assist go to the last catcher and thrower of the ball. Both are then forgotten,
    // so a further out on the same play does not credit the same catch again.
    _AddToPendingStatsQueue(GStats_EntryAt(_gameStatsInfo.pLastCatchPlayer), GStats_kOffPO);
    _AddToPendingStatsQueue(GStats_EntryAt(_gameStatsInfo.pLastThrowPlayer), GStats_kOffAssist);
    _gameStatsInfo.pLastCatchPlayer = 0;
    _gameStatsInfo.pLastThrowPlayer = 0;
    if (!r)
    {
        return;
    }
    // Must be asked while the runner is still on the bases; he is removed a few lines below.
    const bool bForced = _IsThisRunnerForced(r);
    // A runner put out takes his pending run back, and with it the batter's run batted in and the
    // charges to the pitcher.
    if (_ClearPendingStatistic2(r, GStats_kOffR) > 0)
    {
        _ClearPendingStatistic(GStats_kOffRBI);
        _ClearPendingStatistic(GStats_kOffPR);
        _ClearPendingStatistic(GStats_kOffER);
    }
    _UpdateMenOnBase(r, -1);
    const bool bAfterHit = _gameStatsInfo.iGameState >= GStats_kStateAfterHit;
    if (GStats_OffsetOf(r) != _gameStatsInfo.pCurrentBatter)
    {
        Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
        // If the retired runner was forced, or the batter has not yet reached first, the batter
        // gets no hit for this ball.
        if (bForced || (b && b->iLastBaseTouched == 0))
        {
            _ClearError();
            _gameStatsInfo.bNoHitFlag = 1;
        }
        // No run counts when the third out is a force. After a tag, runs already queued stand.
        if (_gameStatsInfo.iOutCnt == 3 && type == 1)
        {
            GStats_DropPendingRuns();
        }
        if (bAfterHit)
        {
            GStats_PASetOutcome(r->iThisPA,
                                type == 2 ? GStats_kPAOutcome_OutTag : GStats_kPAOutcome_OutForce);
        }
        else
        {
            GStats_PASetOutcome(r->iThisPA, GStats_kPAOutcome_OutCS);
            ADD(r, nSTAT_CS);
            _AddToPendingStatsQueue(_GetPlayerFromEventArg(DTeam(), 2), GStats_kOffCatcherCS);
            // When a runner caught stealing ends the half, the batter's turn was never completed.
            // Marking him as accounted for keeps the end of the half from counting an appearance
            // or a hit.
            if (_gameStatsInfo.iOutCnt == 3 && b)
            {
                b->bWasAccountedFor = 1;
            }
        }
        return;
    }
    // The batter.
    switch (type)
    {
    case 3:  // strike
        _gameStatsInfo.bNoHitFlag = 1;
        // The in-play state makes the end-of-play event settle the batter. In any other state that
        // event assumes he is still at bat.
        _gameStatsInfo.iGameState = GStats_kStateInPlay;
        GStats_PASetResult(
            r->iThisPA,
            _gameStatsInfo.iSwingType == 3
                ? GStats_kPARes_KOBunt
                : (_gameStatsInfo.iSwingType == 1 ? GStats_kPARes_KO : GStats_kPARes_KOLooking));
        ADD(r, nSTAT_SO);
        ADD(pit, nPSTAT_SO);
        GStats_CheckMilestone(GStats_kMilestoneStrikeouts, r);
        if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
        {
            _Stats_AddSat(in->nKO, 1);
        }
        break;
    case 1:  // force
    case 2:  // tag
        _ClearError();
        // Tagged after reaching first, the batter keeps his hit. If he touched second and is out
        // on the way to third, he still has a double, since only the outcome is changed here and
        // not the no-hit flag.
        if (type == 2 && r->iLastBaseTouched > 0)
        {
            GStats_PASetOutcome(r->iThisPA, GStats_kPAOutcome_OutStretch);
        }
        else
        {
            _gameStatsInfo.bNoHitFlag = 1;
            GStats_PASetResult(r->iThisPA, GStats_kPARes_GroundOut);
            if (_gameStatsInfo.iOutCnt == 3)
            {
                GStats_DropPendingRuns();
            }
        }
        break;
    default:  // fly or infield fly
    {
        _ClearError();
        _gameStatsInfo.bNoHitFlag = 1;
        _gameStatsInfo.iGameState = GStats_kStateInPlay;
        // Advances made before the catch do not make a sacrifice. A runner who scores after an
        // outfield catch sets the flag again in OnTouchBase.
        _gameStatsInfo.bSacrificeFlag = 0;
        int res;
        if (_gameStatsInfo.iHitLoc < 66)
        {
            res = _gameStatsInfo.bOutfieldCatch
                      ? GStats_kPARes_FlyOut
                      : (_gameStatsInfo.iHitType == 4
                             ? GStats_kPARes_InfieldPopUp
                             : (_gameStatsInfo.iHitType == 6 ? GStats_kPARes_InfieldLineOut
                                                             : GStats_kPARes_FlyOut));
        }
        else
        {
            res = _gameStatsInfo.iHitType == 4 ? GStats_kPARes_FoulPopUp : GStats_kPARes_FlyOut;
        }
        GStats_PASetResult(r->iThisPA, res);
        // Runs that crossed the plate before the catch are void. A runner who tags up and scores
        // afterwards queues a new one.
        GStats_DropPendingRuns();
        break;
    }
    }
}

// Prepares the record for a new pitch. In a real game a1 is the pitch type; in a simulated one it
// is the number of pitches and a2 the number of strikes, added in one go.
void OnPitch(int a1, int a2)
{
    // Results of the previous play have to be applied first, before the error count, flags and
    // base snapshot below are replaced.
    _ApplyPendingStatsQueue();
    _ClearWalkOff();
    _bPitchGotAway = false;
    if (TeamInfo* d = DTeam())
    {
        // This also refreshes the side's current pitcher from position 1, so it has to come before
        // DPitcher() is read further down.
        GStats_SetPitcherOfRecord(nullptr, d);
    }
    _gameStatsInfo.iGameState = GStats_kStateBeforeHit;
    _gameStatsInfo.bNoHitFlag = _gameStatsInfo.bNoAtBatFlag = _gameStatsInfo.bSacrificeFlag =
        _gameStatsInfo.bOutfieldCatch = 0;
    _gameStatsInfo.pErrorFielder = 0;
    _gameStatsInfo.iSwingType = 0;
    _gameStatsInfo.bSwingNotAccountedFor = 0;
    _gameStatsInfo.iOutsPerAB = 0;
    _gameStatsInfo.iErrorCnt = 0;
    _gameStatsInfo.iBaseRunnerErrorMaskBits = 0;
    _gameStatsInfo.pLastCatchPlayer = _gameStatsInfo.pLastThrowPlayer = 0;
    // The bases are frozen here in two forms: as bits for the situational counts, and as a full
    // copy to put runners back after a foul and to see where the winning run started.
    _gameStatsInfo.iBaseBits = GStats_OccupiedBaseBits();
    _SaveMenOnBase();
    Entry* pit = DPitcher();
    if (pit)
    {
        if (pit->nPSTAT_PITCH_COUNT == 0)
        {
            // A count of zero marks the pitcher's first pitch of the game. His starting inning is
            // 0 only if he was registered before the first inning event, which makes him the
            // starter.
            pit->nPSTAT_G = 1;
            // The side's pitcher from the start of the game: a game started.
            if (pit->iStartingInning == 0)
            {
                pit->nPSTAT_GS = 1;
            }
        }
        if (_gameStatsInfo.bIsRealGame)
        {
            _Stats_AddSat(pit->nPSTAT_PITCH_COUNT, 1);
            _gameStatsInfo.iLastPitchType = static_cast<int8_t>(a1);
        }
        else
        {
            _Stats_AddSat(pit->nPSTAT_PITCH_COUNT, a1);
            _Stats_AddSat(pit->nPSTAT_S, a2);
            _gameStatsInfo.iLastPitchType = 0;
        }
        if (TeamInfo* d = DTeam())
        {
            _Stats_AddSat(d->iPitchCnt, 1);
        }
    }
    if (Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter))
    {
        // Ties the batter to the pitcher facing him now, so a later run is charged correctly. The
        // pitch is repeated for every delivery, so a change during the count moves the
        // responsibility to the new pitcher.
        b->pPitcherOfRecord = pit ? pit->pStats : -1;
        b->bOnByError = 0;
    }
}

// Brings a new batter to the plate. The previous one is settled first, since pCurrentBatter and
// the per-batter state are overwritten below.
void OnPlay(int iSide, int pid)
{
    _AccountForPreviousBatter();
    _ApplyPendingStatsQueue();
    _iAccountedResult = GStats_kPARes_Null;
    TeamInfo* o = GStats_SideStats(iSide);
    Entry* b = _GetPlayerFromEventArg(o, pid);
    if (b)
    {
        b->bWasAccountedFor = 0;
        b->iLastBaseTouched = 0;
        b->iThisPA = {};
        // Base 0 is the batter's box. The on-base count includes him from here on, and the end of
        // the half allows for that.
        _UpdateMenOnBase(b, 0);
        ++_gameStatsInfo.iOnBaseCount;
        _gameStatsInfo.pCurrentBatter = GStats_OffsetOf(b);
    }
    _gameStatsInfo.iLastBaseForAtBat = 0;
    _gameStatsInfo.iGameState = GStats_kStateBeforePitch;
    const int order = Lineup_GetBattingOrderFromPosition(iSide, pid);
    // A player without a batting slot has no valid order. The side's roster is printed and the
    // predicted next batter is kept.
    if (order < 0)
    {
        Lineup_DumpRoster(Lineup_GetTeam(iSide));
    }
    else
    {
        o->iNextBatter = order;
    }
    Event_Publish(EVENT_TYPE_sayLastPlayStats, 0, 0);
}

// Starts a half with iSide at bat. The previous batter and the pending queue are settled first,
// while the record still names the old sides and inning.
void OnInning(int iSide, int iInning)
{
    _ClearWalkOff();
    _AccountForPreviousBatter();
    _ClearPendingStatistic(GStats_kOffSB);
    _ApplyPendingStatsQueue();
    TeamInfo* o = GStats_SideStats(iSide);
    TeamInfo* d = GStats_OtherSide(o);
    _gameStatsInfo.pCurrentOTeam = GStats_OffsetOf(o);
    _gameStatsInfo.pCurrentDTeam = GStats_OffsetOf(d);
    o->nInningCnt = d->nInningCnt = iInning;
    o->nOInningCnt = iInning;
    _gameStatsInfo.iInning = iInning;
    // There are 25 inning slots, and later innings share the last: inning 1 uses index 0, inning
    // 25 uses 24, and so does inning 30.
    const int idx = iInning < 1 ? 0 : (iInning > 25 ? 24 : iInning - 1);
    _gameStatsInfo.pCurrentOTeamInning = GStats_OffsetOf(&o->aInnings[idx]);
    _gameStatsInfo.pCurrentDTeamInning = GStats_OffsetOf(&d->aInnings[idx]);
    _gameStatsInfo.iOutCnt = _gameStatsInfo.iErrorCnt = _gameStatsInfo.iOnBaseCount =
        _gameStatsInfo.bRunsAreNonEarned = 0;
    GStats_EmptyBases();
}
}  // namespace

// Season field of a record, saturating at its width.
void AddSeason(Stats_tDBForm* p, int iRecOffset, int iRecSize, int d)
{
    uint8_t* q = reinterpret_cast<uint8_t*>(p) + iRecOffset;
    // Clamping happens at the field's own width: a one-byte field at 120 that gains 10 stops at
    // 127 instead of wrapping to a negative number.
    if (iRecSize == 1)
    {
        int8_t v;
        std::memcpy(&v, q, 1);
        const int n = v + d;
        v = static_cast<int8_t>(n > INT8_MAX ? INT8_MAX : (n < INT8_MIN ? INT8_MIN : n));
        std::memcpy(q, &v, 1);
    }
    else
    {
        int16_t v;
        std::memcpy(&v, q, 2);
        _Stats_AddSat(v, d);
        std::memcpy(q, &v, 2);
    }
}

// The common path for counters that exist both in the game and in the season. The season record
// follows only when bKeepStats is set and the entry still resolves to a player.
void _AddToStatByOffset(Entry* e, int off, int d)
{
    if (!e)
    {
        return;
    }
    const tStatPair* row = nullptr;
    for (const tStatPair& r : _aPStatVsGStats)
    {
        if (r.iEntryOffset == off)
        {
            row = &r;
            break;
        }
    }
    if (!row)
    {
        return;
    }
    _Stats_AddSat(GStats_EntryField(e, off), d);
    // Outs carry over at three: a fraction of 2 plus one out becomes one more inning and a
    // fraction of 0.
    if (off == static_cast<int>(offsetof(Entry, nPSTAT_IP_FRAC)) && e->nPSTAT_IP_FRAC >= 3)
    {
        _Stats_AddSat(e->nPSTAT_IP, 1);
        e->nPSTAT_IP_FRAC = 0;
    }
    Stats_tDBForm* p = GStats_GetEntryStats(e);
    if (_gameStatsInfo.bKeepStats && p)
    {
        AddSeason(p, row->iRecOffset, row->iRecSize, d);
        // The season has its own fraction and carries separately. A pitcher who comes in with a
        // season fraction of 2 completes a season inning with his first out, while his game line
        // shows only one third.
        if (off == static_cast<int>(offsetof(Entry, nPSTAT_IP_FRAC)) && p->s8PSTAT_IP_FRAC >= 3)
        {
            AddSeason(p, offsetof(Stats_tDBForm, s16PSTAT_IP_), 2, 1);
            p->s8PSTAT_IP_FRAC = 0;
        }
    }
}

// --- Shared with the application half ---
Entry* GStats_Internal_FieldingPitcher()
{
    return DPitcher();
}
void GStats_Internal_EndOfHalfInning()
{
    _EndOfHalfInning();
}

// Updates the pitcher who stands to win or lose for side t, then the current pitcher if t is in
// the field. A null e means the man now at position 1; a substitution passes the outgoing pitcher
// instead, so a decision already earned goes to him.
void GStats_SetPitcherOfRecord(Entry* e, TeamInfo* t)
{
    if (!e)
    {
        e = _GetPlayerFromEventArg(t, 1);
    }
    const int diff = GStats_SideTotals(t).iRuns - GStats_SideTotals(GStats_OtherSide(t)).iRuns;
    // The sign of the lead: 1 ahead, 0 level, -1 behind. iAmWinning stores the same three values,
    // and a difference between the two means the lead has changed.
    const int L = diff > 0 ? 1 : (diff < 0 ? -1 : 0);
    if (t->pCurrentPitcher)
    {
        const bool change =
            (L < 0 && !t->pPitcherOfRecord && t->nInningCnt < _gameStatsInfo.iOfficialInning) ||
            (L != t->iAmWinning && (t->nInningCnt > _gameStatsInfo.iOfficialInning ||
                                    t->nInningCnt == _gameStatsInfo.iGameLength));
        if (change)
        {
            t->iAmWinning = L;
            Entry* rec = e;
            // The loser is the pitcher who gave up the go-ahead run. Pitchers are taken in order
            // of appearance and their runs added up until the sum exceeds the side's own runs.
            // With 3 runs scored and 2, 2 and 1 allowed, the sums are 2 and then 4, so the second
            // pitcher is chosen.
            if (L < 0)
            {
                rec = nullptr;
                int cum = 0;
                const int runs = GStats_SideTotals(t).iRuns;
                for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
                {
                    Entry* p = &t->aLineUp[i];
                    if (p->nPSTAT_PITCH_COUNT > 0 && p->nFSTAT_PA >= 0 && p->nPSTAT_G > 0)
                    {
                        cum += p->nPSTAT_R;
                        if (cum > runs)
                        {
                            rec = p;
                            break;
                        }
                    }
                }
                if (!rec && t->nPlayersPlayedInGame > 0)
                {
                    rec = &t->aLineUp[t->nPlayersPlayedInGame - 1];
                }
            }
            t->pPitcherOfRecord = GStats_OffsetOf(rec);
            // A pitcher who becomes the pitcher of record can no longer earn the save. If the lead
            // he was protecting is now a tie, a blown save is counted.
            if (rec && t->pSavingPitcher == GStats_OffsetOf(rec))
            {
                t->pSavingPitcher = 0;
                if (L == 0)
                {
                    _Stats_AddSat(rec->nPSTAT_BS, 1);
                }
            }
        }
    }
    // A side at bat keeps its last pitcher, even when a pinch hitter has taken position 1 in the
    // meantime. The reference moves when that side is in the field again.
    if (!IsBatting(t))
    {
        t->pCurrentPitcher = GStats_OffsetOf(_GetPlayerFromEventArg(t, 1));
        if (!t->pStartingPitcher)
        {
            t->pStartingPitcher = t->pCurrentPitcher;
        }
    }
}

Stats_tDBForm* GStats_GetEntryStats(const GStats_tPlayerStatGatherInfo* pEntry)
{
    return pEntry && pEntry->pStats >= 0 ? Stats_GetPlayerByIndex(pEntry->pStats) : nullptr;
}

// The result occupies the low five bits of the first byte, the upper three being masked off. A
// result of 0 is what a freshly cleared appearance holds.
int GStats_GetPAResult(const GStats_tPAHistory& pa)
{
    return pa.a[0] & 31;
}
// Three bits starting at bit 2 give a range of 0 to 7, enough for the four runs one hit can bring
// in. A byte of 0x10 yields (16 >> 2) & 7 = 4.
int GStats_GetPARBI(const GStats_tPAHistory& pa)
{
    return (pa.a[2] >> 2) & 7;
}

const GStats_tGameStatsInfo* GStats_GetRecord()
{
    return &_gameStatsInfo;
}

void GStats_Internal_MarkGameEnded()
{
    _bGameEnded = true;
}

void GStats_ClearGame()
{
    _ClearWalkOff();
    _bGameEnded = false;
    std::memset(&_gameStatsInfo, 0, sizeof(_gameStatsInfo));
    GStats_ResetPendingStats();
    _bSnapshotAdopted = false;
    _gameStatsInfo.homeStats.iSide = GEvt_HomeTeam;
    _gameStatsInfo.visitStats.iSide = GEvt_VisitTeam;
    // Team references are indices where -1 means none, so the zeros left by the clearing above are
    // not enough.
    _gameStatsInfo.homeStats.pTStats = _gameStatsInfo.visitStats.pTStats = -1;
    GStats_EmptyBases();
    std::memcpy(_gameStatsInfo.aOnBaseSave, _gameStatsInfo.aOnBase, sizeof(_gameStatsInfo.aOnBase));
}

// The three arguments matter only for a fresh game. A resumed one keeps the settings, length and
// innings stored in its snapshot.
void GStats_Init(int bKeepStats, int bIsRealGame, int iGameLength)
{
    _ClearWalkOff();
    _iLastCatchJudgement = _iScriptedCatchJudgement = -1;
    _iAccountedResult = GStats_kPARes_Null;
    if (!_bSnapshotAdopted)
    {
        // A game resumed from the in-game snapshot continues its box score; a refused image
        // is discarded and the game starts a fresh one.
        static uint8_t image[GSTATS_RECORD_SIZE];
        if (SaveGame_InGameLoad(SaveGame_kGStatsInGameSave, image))
        {
            (void)GStats_LoadSnapshot(image, sizeof(image));
        }
    }
    // Tested again because the loading above may have adopted an image in the meantime.
    if (!_bSnapshotAdopted)
    {
        GStats_ClearGame();
        _gameStatsInfo.bKeepStats = bKeepStats;
        _gameStatsInfo.bIsRealGame = bIsRealGame;
        _gameStatsInfo.iGameLength = iGameLength;
        // Half the game, rounded up: 9 innings give 5 and 7 give 4. The save and decision rules
        // compare against this inning.
        _gameStatsInfo.iOfficialInning = (iGameLength + 1) / 2;
        for (int i = 0; i < 25; ++i)
        {
            _gameStatsInfo.homeStats.aInnings[i].nInning =
                _gameStatsInfo.visitStats.aInnings[i].nInning = static_cast<uint8_t>(i + 1);
        }
        int v = -1, h = -1;
        Lineup_GetTeams(&v, &h);
        _gameStatsInfo.visitStats.pTStats = v;
        _gameStatsInfo.homeStats.pTStats = h;
    }
    _bSnapshotAdopted = false;
    // Pending results are not carried across a start, even for a resumed game, so the queue and
    // its reference in the record are emptied together.
    GStats_ResetPendingStats();
    _gameStatsInfo.pLastPendingStat = 0;
}

void GStats_SetLineups()
{
    static const Event_enumType aGameEventList[] = {EVENT_TYPE_inning,
                                                    EVENT_TYPE_play,
                                                    EVENT_TYPE_endOfGame,
                                                    EVENT_TYPE_pitch,
                                                    EVENT_TYPE_swing,
                                                    EVENT_TYPE_ball,
                                                    EVENT_TYPE_strike,
                                                    EVENT_TYPE_strikeSimulation,
                                                    EVENT_TYPE_hit,
                                                    EVENT_TYPE_land,
                                                    EVENT_TYPE_whocaughtflyOut,
                                                    EVENT_TYPE_catch,
                                                    EVENT_TYPE_throw,
                                                    EVENT_TYPE_baseOnBalls,
                                                    EVENT_TYPE_hitByPitch,
                                                    EVENT_TYPE_gotOut,
                                                    EVENT_TYPE_touchBase,
                                                    EVENT_TYPE_error,
                                                    EVENT_TYPE_endOfInning,
                                                    EVENT_TYPE_endOfPlay,
                                                    EVENT_TYPE_substitution,
                                                    EVENT_TYPE_swap1,
                                                    EVENT_TYPE_swap2,
                                                    EVENT_TYPE_wildPitch,
                                                    EVENT_TYPE_passedBall,
                                                    EVENT_TYPE_Null};
    for (int side = 0; side < 2; ++side)
    {
        // A resumed game already has its players and keeps their lines. Otherwise positions 1 to
        // 10 are tried, and those nobody fills are skipped by _NewPlayerInGame.
        if (GStats_SideStats(side)->nPlayersPlayedInGame == 0)
        {
            for (int pid = 1; pid <= 10; ++pid)
            {
                _NewPlayerInGame(side, pid);
            }
        }
    }
    Event_Subscribe(&_subscriber, "Game Stats", GStats_GameEventSubscriber, aGameEventList);
}

void GStats_ShutDown() {}

// Dispatches each subscribed event to its rule. Once the game is complete or marked as ended
// nothing more is counted, so late events cannot alter the final score. Sides and positions are
// read from the low byte of their arguments in most cases.
int GStats_GameEventSubscriber(Event_structEvent* pEvent)
{
    if (_gameStatsInfo.bGameIsComplete || _bGameEnded)
    {
        return 0;
    }
    const int a1 = pEvent->anParameter[0];
    const int a2 = pEvent->anParameter[1];
    switch (pEvent->nID)
    {
    case EVENT_TYPE_endOfGame: GStats_EndOfGame(); break;
    case EVENT_TYPE_endOfInning:
        _EndOfHalfInning();
        // Published only after the half has been settled, so listeners see its final figures.
        Event_Publish(EVENT_TYPE_endOfInning2, 0, 0);
        break;
    case EVENT_TYPE_endOfPlay:
        // Only a finished appearance leaves the in-play state behind. In other states, after a
        // foul or a steal for instance, the same batter goes on and just the pending results are
        // applied.
        if (_gameStatsInfo.iGameState == GStats_kStateInPlay)
        {
            _AccountForPreviousBatter();
            _gameStatsInfo.iGameState = GStats_kStateBeforeBatter;
        }
        else
        {
            _gameStatsInfo.iGameState = GStats_kStateBeforePitch;
        }
        _ApplyPendingStatsQueue();
        _gameStatsInfo.pLastCatchPlayer = _gameStatsInfo.pLastThrowPlayer = 0;
        break;
    case EVENT_TYPE_error:
        // An error by positions 1 to 6 withdraws the free bases, so every advance after it is
        // charged to the fielder. For an outfielder the bases the hit itself was worth remain
        // free.
        if (a1 < 7)
        {
            _gameStatsInfo.iBaseRunnerErrorMaskBits = 0;
        }
        if (_gameStatsInfo.iOutsPerAB == 0)
        {
            _gameStatsInfo.pErrorFielder = GStats_OffsetOf(_GetPlayerFromEventArg(DTeam(), a1));
        }
        break;
    case EVENT_TYPE_wildPitch:
    case EVENT_TYPE_passedBall: _bPitchGotAway = true; break;
    case EVENT_TYPE_swap1:
        _gameStatsInfo.pSwapPlayer1 =
            GStats_OffsetOf(_GetPlayerFromEventArg(GStats_SideStats(a1 & 0xFF), a2 & 0xFF));
        break;
    case EVENT_TYPE_swap2:
        if (Entry* e = _GetPlayerFromEventArg(GStats_SideStats(a1 & 0xFF), a2 & 0xFF);
            e && _gameStatsInfo.pSwapPlayer1)
        {
            // The exchange needs both events: the first names one player, the second the other.
            // The positions are swapped inside the entries, so each man keeps his own numbers.
            Entry* s = GStats_EntryAt(_gameStatsInfo.pSwapPlayer1);
            const int8_t p = e->iPosition;
            e->iPosition = s->iPosition;
            s->iPosition = p;
        }
        _gameStatsInfo.pSwapPlayer1 = 0;
        break;
    case EVENT_TYPE_substitution:
    {
        TeamInfo* t = GStats_SideStats(a1 & 0xFF);
        // Taken before the newcomer is registered, so the decision on the present score is made
        // for the outgoing pitcher.
        Entry* before = GStats_EntryAt(t->pCurrentPitcher);
        _NewPlayerInGame(a1 & 0xFF, a2 & 0xFF);
        if ((a2 & 0xFF) == 1)
        {
            GStats_SetPitcherOfRecord(before, t);
            Entry* now =
                IsBatting(t) ? GStats_EntryAt(t->pCurrentPitcher) : _GetPlayerFromEventArg(t, 1);
            if (!IsBatting(t))
            {
                t->pCurrentPitcher = GStats_OffsetOf(now);
            }
            _QualifyPitcherForSave(now, t);
        }
        break;
    }
    case EVENT_TYPE_touchBase: OnTouchBase(a1, a2); break;
    case EVENT_TYPE_throw:
        // The thrower is whoever caught the ball last. With no catch on record the pitcher is
        // taken to have it.
        _gameStatsInfo.pLastThrowPlayer = _gameStatsInfo.pLastCatchPlayer
                                              ? _gameStatsInfo.pLastCatchPlayer
                                              : (DTeam() ? DTeam()->pCurrentPitcher : 0);
        break;
    case EVENT_TYPE_catch:
        if (_gameStatsInfo.iGameState == GStats_kStateAfterHit)
        {
            // The first fielder to handle the ball moves the play from just hit to in play, the
            // point from which runs are checked against possible force outs.
            _gameStatsInfo.iGameState = GStats_kStateInPlay;
            ApplyRunsIfUnforced();
        }
        _gameStatsInfo.bOutfieldCatch = (a1 >= 7 && a1 <= 9) ? 1 : 0;
        _gameStatsInfo.pLastCatchPlayer = GStats_OffsetOf(_GetPlayerFromEventArg(DTeam(), a1));
        _iLastCatchJudgement = -1;
        if (_gameStatsInfo.bIsRealGame && !_gameStatsInfo.bOutfieldCatch)
        {
            // An infield catch: the fielder who should have made the play answers for a
            // misplay, and no runner gets a base for free.
            _iLastCatchJudgement = _iScriptedCatchJudgement >= 0 ? _iScriptedCatchJudgement
                                                                 : int{AI_WhoShouldMakePlay(1)};
            if (Entry* f = _GetPlayerFromEventArg(DTeam(), _iLastCatchJudgement))
            {
                _gameStatsInfo.pErrorFielder = GStats_OffsetOf(f);
                _gameStatsInfo.iBaseRunnerErrorMaskBits = 0;
            }
        }
        _iScriptedCatchJudgement = -1;
        break;
    case EVENT_TYPE_whocaughtflyOut:
        // a1 indexes the on-field players; an index nobody fills is ignored.
        if (const Player_tPlayer* pl =
                (a1 >= 0 && a1 < PLAYER_ROLES) ? Player_applayer[a1] : nullptr)
        {
            _gameStatsInfo.pLastCatchPlayer =
                GStats_OffsetOf(_GetPlayerFromEventArg(DTeam(), pl->iPosition));
        }
        return 1;
    case EVENT_TYPE_hitByPitch:
    case EVENT_TYPE_baseOnBalls:
    {
        const bool hbp = pEvent->nID == EVENT_TYPE_hitByPitch;
        _gameStatsInfo.bNoHitFlag = _gameStatsInfo.bNoAtBatFlag = 1;
        _gameStatsInfo.iGameState = GStats_kStateInPlay;
        Entry* pit = DPitcher();
        Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
        if (pit)
        {
            pit->nPSTREAK = 0;
        }
        if (hbp)
        {
            ADD(b, nSTAT_HBP);
            ADD(pit, nPSTAT_HBP_ALLOWED);
        }
        else
        {
            ADD(b, nSTAT_BB);
            ADD(pit, nPSTAT_BB);
        }
        if (b)
        {
            GStats_PASetResult(b->iThisPA, hbp ? GStats_kPARes_HBP : GStats_kPARes_BB);
        }
        if (GStats_tInningStats* in = GStats_InningAt(_gameStatsInfo.pCurrentOTeamInning))
        {
            _Stats_AddSat(hbp ? in->nHBP : in->nBB, 1);
        }
        // Runners moving on the deciding pitch are not credited with steals.
        _ClearPendingStatistic(GStats_kOffSB);
        if (hbp && DTeam() && _gameStatsInfo.iLastPitchType >= 0 &&
            _gameStatsInfo.iLastPitchType < GSTATS_PITCH_TYPES)
        {
            _Stats_AddSat(DTeam()->aiBallsThrownTo[_gameStatsInfo.iLastPitchType], 1);
        }
        // The appearance is complete at once and has no at-bat. The batter stays current, though,
        // so touching first and a run forced in still find him.
        _CountPlateAppearance();
        if (!hbp)
        {
            GStats_CheckMilestone(GStats_kMilestoneWalks, b);
        }
        break;
    }
    case EVENT_TYPE_gotOut: OnGotOut(a1, a2); break;
    case EVENT_TYPE_land:
        if (a1 == 1)
        {
            // A foul ball undoes the running: pending runs are dropped and everyone returns to his
            // base at the pitch. The end-of-play state makes OnTouchBase ignore further touches
            // until the end-of-play event.
            _gameStatsInfo.iGameState = GStats_kStateEndOfPlay;
            GStats_DropPendingRuns();
            _RestoreMenOnBase();
        }
        else
        {
            _gameStatsInfo.iGameState = GStats_kStateInPlay;
            _bHomeRunBall = a1 == 2;
            if (a1 == 0)
            {
                // A fair ball landing past the bases (first base lies on the x axis, third on
                // the y axis, 90 ft out) lets the runners who cannot be forced score.
                const Vector3_tVector& v = Ball_ballGame.vectorPosition;
                if (_gameStatsInfo.bIsRealGame && (v.fX > 90.0f || v.fY > 90.0f))
                {
                    ApplyRunsIfUnforced();
                }
                if (!_gameStatsInfo.pErrorFielder)
                {
                    // Each runner may take one base on the ball without a misplay: a man on first
                    // sets bit 1, which shifted becomes bit 2, meaning second base is free.
                    _gameStatsInfo.iBaseRunnerErrorMaskBits = GStats_OccupiedBaseBits() << 1;
                }
            }
        }
        break;
    case EVENT_TYPE_ball:
        if (Entry* pit = DPitcher())
        {
            _Stats_AddSat(pit->nPSTAT_B, 1);
        }
        _gameStatsInfo.iGameState = GStats_kStateBeforePitch;
        if (OTeam() && _gameStatsInfo.iLastPitchType >= 0 &&
            _gameStatsInfo.iLastPitchType < GSTATS_PITCH_TYPES)
        {
            _Stats_AddSat(OTeam()->aiBallsThrownTo[_gameStatsInfo.iLastPitchType], 1);
        }
        break;
    case EVENT_TYPE_swing:
        _gameStatsInfo.iSwingType = static_cast<uint8_t>(a1);
        if (a1 != 2)
        {
            _gameStatsInfo.bSwingNotAccountedFor = 1;
        }
        break;
    case EVENT_TYPE_strikeSimulation:
        // A simulated pitch event may already have brought its strikes along, so this stops when
        // strikes equal the number of pitches.
        if (Entry* pit = DPitcher(); pit && pit->nPSTAT_S < pit->nPSTAT_PITCH_COUNT)
        {
            _Stats_AddSat(pit->nPSTAT_S, 1);
        }
        break;
    case EVENT_TYPE_strike:
        if (Entry* pit = DPitcher())
        {
            _Stats_AddSat(pit->nPSTAT_S, 1);
        }
        _gameStatsInfo.iGameState = GStats_kStateBeforePitch;
        SwingCheck();
        break;
    case EVENT_TYPE_hit:
        _gameStatsInfo.iHitType = static_cast<uint8_t>(a1);
        _gameStatsInfo.iHitLoc = static_cast<uint8_t>(a2);
        _ClearPendingStatistic(GStats_kOffSB);
        _gameStatsInfo.iGameState = GStats_kStateAfterHit;
        if (Entry* pit = DPitcher())
        {
            // A ball that is hit counts as a strike for the pitcher, although no strike event
            // comes for it.
            _Stats_AddSat(pit->nPSTAT_S, 1);
        }
        SwingCheck();
        break;
    case EVENT_TYPE_pitch: OnPitch(a1, a2); break;
    case EVENT_TYPE_play: OnPlay(a1 & 0xFF, a2 & 0xFF); break;
    case EVENT_TYPE_inning: OnInning(a1 & 0xFF, a2); break;
    default: break;
    }
    return 0;
}

// --- Snapshot ---
uint32_t GStats_Save(void* vPtr)
{
    // With a null pointer nothing is copied and only the size is answered, so a caller can ask how
    // much room to provide.
    if (vPtr)
    {
        std::memcpy(vPtr, &_gameStatsInfo, sizeof(_gameStatsInfo));
    }
    return GSTATS_RECORD_SIZE;
}

void GStats_Internal_AdoptSnapshot(const GStats_tGameStatsInfo& image)
{
    std::memcpy(&_gameStatsInfo, &image, sizeof(_gameStatsInfo));
    _bSnapshotAdopted = true;
}

int GStats_GetRunsScoredLastPlay()
{
    return GStats_PendingRuns();
}

int GStats_GetCatchJudgement()
{
    return _iLastCatchJudgement;
}

void GStats_SetCatchJudgement(int iPosition)
{
    // Any negative position withdraws the scripted judgement. Otherwise the next catch event uses
    // it up, whether or not it was an infield catch.
    _iScriptedCatchJudgement = iPosition >= 0 ? iPosition : -1;
}

int GStats_GetPlayResult()
{
    const Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    // The batter has already been settled and released, so his result comes from the copy made at
    // that moment.
    if (b == nullptr)
    {
        return _iAccountedResult;
    }
    if (b->bWasAccountedFor || _gameStatsInfo.bNoHitFlag)
    {
        return GStats_GetPAResult(b->iThisPA);
    }
    // Not yet accounted (no fielder touched the ball): it will count as a hit.
    switch (_HitBases())
    {
    case 4: return GStats_kPARes_HR;
    case 3: return GStats_kPARes_3B;
    case 2: return GStats_kPARes_2B;
    default: return GStats_kPARes_1B;
    }
}
