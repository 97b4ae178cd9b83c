// Box-score application: end-of-game decisions, the databases and users, and the queries.

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "src/game/GameEvent.h"
#include "src/game/StrikeZone.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsSaturate.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/User.h"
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

namespace
{
using Entry = GStats_tPlayerStatGatherInfo;
using TeamInfo = GStats_tTeamStatGatherInfo;

// Positive when the side is ahead, 0 at a tie and negative when behind: 5 runs against 3 give 2
// for one side and -2 for the other. It sums both line scores anew at each call, so it follows the
// record as it stands.
int Lead(const TeamInfo* t)
{
    return GStats_SideTotals(t).iRuns - GStats_SideTotals(GStats_OtherSide(t)).iRuns;
}
// The side's starting pitcher when he was its only pitcher of the game; null otherwise.
Entry* _CompleteGamePitcher(TeamInfo* t)
{
    Entry* starter = nullptr;
    for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
    {
        Entry& e = t->aLineUp[i];
        if (e.nPSTAT_G == 0)
        {
            continue;
        }
        // A second entry with a pitching appearance, or a lone one whose iStartingInning is not 0,
        // means the side had no complete-game pitcher. Entries with nPSTAT_G at 0 were skipped
        // above, so fielders and batters do not count against him.
        if (starter || e.iStartingInning != 0)
        {
            return nullptr;
        }
        starter = &e;
    }
    return starter;
}
}  // namespace

int GStats_GetLastPitchLocation()
{
    return Pitcher_ConvertToPitchLocation2D(&Ball_ballGame.vectorPitchLocation);
}
int GStats_PitchLocIsAStrike(int iCell)
{
    // The range test must come before the cast: a cell below 0 or at GEvt_kPitchLocCnt and beyond
    // answers 0 without reaching GameEvent_PitchLocIsAStrike.
    return iCell >= 0 && iCell < GEvt_kPitchLocCnt &&
           GameEvent_PitchLocIsAStrike(static_cast<GEvt_enumPitchLocation>(iCell));
}

void GStats_MakeKSCTotalStats()
{
    // Outside a challenge game kscTotalStats is left as it was, not cleared.
    if (!User_IsChallengeGame())
    {
        return;
    }
    for (TeamInfo* t : {&_gameStatsInfo.homeStats, &_gameStatsInfo.visitStats})
    {
        User_tDBFormKSC& k = t->kscTotalStats;
        // The totals are rebuilt from zero out of the lineup entries, so a repeated call gives the
        // same result instead of doubling them.
        std::memset(&k, 0, sizeof(k));
        for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
        {
            const Entry& e = t->aLineUp[i];
            _Stats_AddSat(k.s16STAT_H, e.nSTAT_H);
            _Stats_AddSat(k.s16STAT_AB, e.nSTAT_AB);
            _Stats_AddSat(k.s16STAT_2B, e.nSTAT_2B);
            _Stats_AddSat(k.s16STAT_3B, e.nSTAT_3B);
            _Stats_AddSat(k.s16STAT_HR, e.nSTAT_HR);
            _Stats_AddSat(k.s16STAT_R, e.nSTAT_R);
            _Stats_AddSat(k.s16STAT_SB, e.nSTAT_SB);
            _Stats_AddSat(k.s16STAT_BB, e.nSTAT_BB);
            _Stats_AddSat(k.s16STAT_SAC, e.nSTAT_SAC);
            _Stats_AddSat(k.s16STAT_HBP, e.nSTAT_HBP);
            _Stats_AddSat(k.s16PSTAT_SO, e.nPSTAT_SO);
            _Stats_AddSat(k.s16PSTAT_HBP, e.nPSTAT_HBP_ALLOWED);
            _Stats_AddSat(k.s16PSTAT_ER, e.nPSTAT_ER);
        }
    }
}

void GStats_EndOfGame()
{
    // The last half inning is closed before any decision, because the leads and the shutout and
    // no-hitter tests below read the inning lines. The decisions are added to the entries, not
    // set, so this must run once per game and before GStats_ApplyGameStatsToDB, which carries them
    // on to the team and player records.
    GStats_Internal_EndOfHalfInning();
    for (TeamInfo* t : {&_gameStatsInfo.visitStats, &_gameStatsInfo.homeStats})
    {
        GStats_SetPitcherOfRecord(GStats_EntryAt(t->pCurrentPitcher), t);
        const int L = Lead(t);
        // Read only after GStats_SetPitcherOfRecord has been given the current pitcher, so that
        // the win or loss goes to whoever the record names after that call.
        Entry* rec = GStats_EntryAt(t->pPitcherOfRecord);
        Entry* cur = GStats_EntryAt(t->pCurrentPitcher);
        if (L > 0)
        {
            Entry* sav = GStats_EntryAt(t->pSavingPitcher);
            // With no separate saving pitcher, the last man on the mound can still earn the save
            // if he is not the pitcher of record and has nPSTAT_IP of at least 3. A count of 2
            // earns none, since the fraction is not looked at.
            if (!sav || sav == rec)
            {
                if (cur && cur != rec && cur->nPSTAT_IP >= 3)
                {
                    _Stats_AddSat(cur->nPSTAT_SV, 1);
                }
            }
            else
            {
                _Stats_AddSat(sav->nPSTAT_SV, 1);
                GStats_CheckPitchingDecision(GStats_kDecisionSave, sav);
            }
        }
        // Without a pitcher of record the side gets no win, loss or complete game; a save given
        // above stands.
        if (!rec)
        {
            continue;
        }
        if (L < 1)
        {
            // A tie is no loss: neither pitcher of record is charged with one.
            if (L < 0)
            {
                _Stats_AddSat(rec->nPSTAT_L, 1);
                GStats_CheckPitchingDecision(GStats_kDecisionLoss, rec);
            }
        }
        else
        {
            _Stats_AddSat(rec->nPSTAT_W, 1);
            GStats_CheckPitchingDecision(GStats_kDecisionWin, rec);
            // Shutout, no-hitter and perfect game are tested only inside this branch, so each
            // needs a win by a man who was his side's only pitcher.
            if (rec == _CompleteGamePitcher(t))
            {
                const TeamInfo* o = GStats_OtherSide(t);
                _Stats_AddSat(rec->nPSTAT_CG, 1);
                GStats_CheckPitchingDecision(GStats_kDecisionCompleteGame, rec);
                if (GStats_SideTotals(o).iRuns == 0)
                {
                    _Stats_AddSat(rec->nPSTAT_SHO, 1);
                    GStats_CheckPitchingDecision(GStats_kDecisionShutout, rec);
                }
                // Tested apart from the shutout, as a side can score without a hit: a 3-1 win with
                // no hits allowed counts as a no-hitter but not as a shutout.
                if (GStats_SideTotals(o).iHits == 0)
                {
                    _Stats_AddSat(rec->nPSTAT_NH, 1);
                    // A perfect game allows no runner at all: no hit, error, walk or hit batter.
                    int walks = 0;
                    for (int i = 0; i < o->nPlayersPlayedInGame; ++i)
                    {
                        walks += o->aLineUp[i].nSTAT_BB + o->aLineUp[i].nSTAT_HBP;
                    }
                    // The errors are those of the pitcher's own side, while walks and hit batters
                    // come from the opposing batters' entries. One walk in a no-hitter leaves
                    // nPSTAT_NH at 1 and nPSTAT_PG at 0.
                    if (GStats_SideTotals(t).iErrors == 0 && walks == 0)
                    {
                        _Stats_AddSat(rec->nPSTAT_PG, 1);
                    }
                }
            }
        }
        // Covers ties and losses only. A winner's complete game was counted above, so no game is
        // counted twice.
        if (L <= 0)
        {
            // A starter who pitched all of his side's innings has a complete game whatever the
            // result.
            if (Entry* cg = _CompleteGamePitcher(t))
            {
                _Stats_AddSat(cg->nPSTAT_CG, 1);
                GStats_CheckPitchingDecision(GStats_kDecisionCompleteGame, cg);
            }
        }
    }
    // Only a game that reached its scheduled innings counts for the databases and the season;
    // one ended earlier still takes no more events.
    if (_gameStatsInfo.iInning >= _gameStatsInfo.iGameLength)
    {
        _gameStatsInfo.bGameIsComplete = 1;
    }
    GStats_Internal_MarkGameEnded();
}

void GStats_ApplyGameStatsToDB(GEvt_tSide nHomeOrVisit)
{
    // Handles one side per call and adds the game to the stored totals, so a second call for the
    // same side would count it twice. It does not look at bGameIsComplete; that test belongs to
    // the caller. Without a team record the players are still updated.
    TeamInfo* t = GStats_SideStats(nHomeOrVisit);
    const int L = Lead(t);
    Stats_tTeamDBForm* T = Stats_TeamDB_GetTeam(t->pTStats);
    if (T)
    {
        // One bit per game with the latest in bit 0, and the oldest of the 32 drops off the top. A
        // win sets the new bit, while a loss or tie leaves it 0: history 101 becomes 1011 after a
        // win and 1010 after a loss. The shift is done unsigned so that the top bit can fall away
        // without signed overflow.
        T->s32LAST32 = static_cast<int32_t>(static_cast<uint32_t>(T->s32LAST32) << 1);
        if (L < 0)
        {
            _Stats_AddSat(T->s16STAT_L, 1);
            // The streak is signed, positive for wins and negative for losses. A loss first drops
            // a winning run to 0, so 4 becomes -1, while -2 becomes -3. A tie leaves it alone.
            if (T->s16GEN_WINSTREAK > 0)
            {
                T->s16GEN_WINSTREAK = 0;
            }
            _Stats_AddSat(T->s16GEN_WINSTREAK, -1);
            if (nHomeOrVisit == GEvt_HomeTeam)
            {
                _Stats_AddSat(T->s16STAT_HOMELOSSES, 1);
            }
        }
        else if (L > 0)
        {
            _Stats_AddSat(T->s16STAT_W, 1);
            if (T->s16GEN_WINSTREAK < 0)
            {
                T->s16GEN_WINSTREAK = 0;
            }
            _Stats_AddSat(T->s16GEN_WINSTREAK, 1);
            T->s32LAST32 |= 1;
            if (nHomeOrVisit == GEvt_HomeTeam)
            {
                _Stats_AddSat(T->s16STAT_HOMEWINS, 1);
            }
        }
        // Ties count here too, so games can exceed wins plus losses.
        _Stats_AddSat(T->s16STAT_G, 1);
    }
    for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
    {
        Entry& e = t->aLineUp[i];
        Stats_tDBForm* p = GStats_GetEntryStats(&e);
        if (p)
        {
            _Stats_AddSat(p->s16STAT_G, 1);
        }
        if (T)
        {
            _Stats_AddSat(T->s16STAT_2B, e.nSTAT_2B);
            _Stats_AddSat(T->s16STAT_3B, e.nSTAT_3B);
            _Stats_AddSat(T->s16STAT_AB, e.nSTAT_AB);
            _Stats_AddSat(T->s16STAT_AB_VS_LHP, e.nSTAT_AB_VS_LHP);
            _Stats_AddSat(T->s16STAT_AB_WITH_LOADED, e.nSTAT_AB_WITH_LOADED);
            _Stats_AddSat(T->s16STAT_AB_WITH_RISP, e.nSTAT_AB_WITH_RISP);
            _Stats_AddSat(T->s16STAT_BB, e.nSTAT_BB);
            _Stats_AddSat(T->s16STAT_CS, e.nSTAT_CS);
            _Stats_AddSat(T->s16STAT_H, e.nSTAT_H);
            _Stats_AddSat(T->s16STAT_HBP, e.nSTAT_HBP);
            _Stats_AddSat(T->s16STAT_HR, e.nSTAT_HR);
            _Stats_AddSat(T->s16STAT_H_LOADED, e.nSTAT_H_LOADED);
            _Stats_AddSat(T->s16STAT_H_RISP, e.nSTAT_H_RISP);
            _Stats_AddSat(T->s16STAT_H_VS_LHP, e.nSTAT_H_VS_LHP);
            _Stats_AddSat(T->s16STAT_R, e.nSTAT_R);
            _Stats_AddSat(T->s16STAT_RBI, e.nSTAT_RBI);
            _Stats_AddSat(T->s16STAT_SAC, e.nSTAT_SAC);
            _Stats_AddSat(T->s16STAT_SB, e.nSTAT_SB);
            _Stats_AddSat(T->s16STAT_SO, e.nSTAT_SO);
            _Stats_AddSat(T->s16FSTAT_ASSIST, e.nFSTAT_ASSIST);
            _Stats_AddSat(T->s16FSTAT_ERR, e.nFSTAT_ERR);
            _Stats_AddSat(T->s16FSTAT_PO, e.nFSTAT_PO);
            _Stats_AddSat(T->s16PSTAT_H, e.nPSTAT_H);
            _Stats_AddSat(T->s16PSTAT_2B, e.nPSTAT_2B);
            _Stats_AddSat(T->s16PSTAT_3B, e.nPSTAT_3B);
            _Stats_AddSat(T->s16PSTAT_HR, e.nPSTAT_HR);
            _Stats_AddSat(T->s16PSTAT_AB, e.nPSTAT_AB);
            _Stats_AddSat(T->s16PSTAT_BB, e.nPSTAT_BB);
            _Stats_AddSat(T->s16PSTAT_CG, e.nPSTAT_CG);
            _Stats_AddSat(T->s16PSTAT_CS, e.nPSTAT_CS);
            _Stats_AddSat(T->s16PSTAT_ER, e.nPSTAT_ER);
            _Stats_AddSat(T->s16PSTAT_R, e.nPSTAT_R);
            _Stats_AddSat(T->s16PSTAT_G, e.nPSTAT_G);
            _Stats_AddSat(T->s16PSTAT_IP, e.nPSTAT_IP);
            _Stats_AddSat(T->s16PSTAT_SB, e.nPSTAT_SB);
            _Stats_AddSat(T->s16PSTAT_SHO, e.nPSTAT_SHO);
            _Stats_AddSat(T->s16PSTAT_SO, e.nPSTAT_SO);
            _Stats_AddSat(T->s16PSTAT_SV, e.nPSTAT_SV);
            // Save opportunities are not kept in the entry; they are derived as saves plus blown
            // saves.
            _Stats_AddSat(T->s16PSTAT_SVO, e.nPSTAT_SV + e.nPSTAT_BS);
            // Thirds of an inning are carried into whole innings: 2 thirds on the team record plus
            // 2 from this pitcher make 4, which adds 1 inning and leaves 1 third.
            int frac = T->s8PSTAT_IP_FRAC + e.nPSTAT_IP_FRAC;
            _Stats_AddSat(T->s16PSTAT_IP, frac / 3);
            T->s8PSTAT_IP_FRAC = static_cast<int8_t>(frac % 3);
        }
        if (p)
        {
            // The pitching bytes and pitch-count history, then the streaks with their news.
            _Stats_AddSat(p->s8PSTAT_CG, e.nPSTAT_CG);
            _Stats_AddSat(p->s8PSTAT_G, e.nPSTAT_G);
            _Stats_AddSat(p->s8PSTAT_GS, e.nPSTAT_GS);
            _Stats_AddSat(p->s8PSTAT_W, e.nPSTAT_W);
            _Stats_AddSat(p->s8PSTAT_L, e.nPSTAT_L);
            _Stats_AddSat(p->s8PSTAT_SB, e.nPSTAT_SB);
            _Stats_AddSat(p->s8PSTAT_SHO, e.nPSTAT_SHO);
            _Stats_AddSat(p->s8PSTAT_SV, e.nPSTAT_SV);
            _Stats_AddSat(p->s8PSTAT_SVO, e.nPSTAT_SV + e.nPSTAT_BS);
            // Only a man who threw a pitch or stands at position 1 moves the history; for others
            // it would push real outings out with zeros. The oldest slot is filled first, so each
            // value is copied before it is overwritten.
            if (e.nPSTAT_PITCH_COUNT > 0 || e.iPosition == 1)
            {
                p->s8PSTAT_PITCH_COUNT4 = p->s8PSTAT_PITCH_COUNT3;
                p->s8PSTAT_PITCH_COUNT3 = p->s8PSTAT_PITCH_COUNT2;
                p->s8PSTAT_PITCH_COUNT2 = p->s8PSTAT_PITCH_COUNT1;
                p->s8PSTAT_PITCH_COUNT1 = p->s8PSTAT_PITCH_COUNT0;
                // Only the low 8 bits are kept in a signed byte: 130 pitches are stored as -126
                // and read as 130 again only when taken as unsigned.
                p->s8PSTAT_PITCH_COUNT0 = static_cast<int8_t>(e.nPSTAT_PITCH_COUNT & 0xFF);
            }
            // Runs after the additions above, so the player record it receives already includes
            // this game's appearance and pitching counts.
            GStats_NewsOfAppliedGame(e, p);
        }
    }
}

int GStats_GetKSCTeamRating(GEvt_tSide nHomeOrVisit)
{
    const TeamInfo* t = GStats_SideStats(nHomeOrVisit);
    Stats_tDBForm* pStarter = GStats_GetEntryStats(GStats_EntryAt(t->pStartingPitcher));
    const float fStarter =
        pStarter ? static_cast<float>(Stats_GetIntFieldByKey(pStarter, Stats_kPitcher_Rating_Avg))
                 : 0.0f;
    // The weights 0.5, 0.15 and 0.35 add up to 1, and the leading 0.5 makes the cast below round
    // to the nearest whole number. Ratings of 80, 74 and a starter's 90 give 40 + 11.1 + 31.5 =
    // 82.6, so 83. A missing starter counts as 0.
    const float fRating =
        0.5f + 0.5f * static_cast<float>(StatsCalc_GetTeamRating(19, t->pTStats, 0)) +
        0.15f * static_cast<float>(StatsCalc_GetTeamRating(20, t->pTStats, 0)) + 0.35f * fStarter;
    return static_cast<int>(fRating);
}

int GStats_KSCDifficulty(int iOwnRating, int iOpponentRating)
{
    // Equal ratings give 50. An own rating of 70 against 85 gives 65, and 95 against 30 would give
    // -15 and is held at 0.
    return std::clamp(50 + iOpponentRating - iOwnRating, 0, 100);
}

// --- Queries ---
GStats_tTeamStatGatherInfo* GStats_GetTeamStatsPtr(GEvt_tSide nHomeOrVisit)
{
    return GStats_SideStats(nHomeOrVisit);
}

GStats_tInningStats* GStats_GetLineScore(GStats_tInningStats* pIStats,
                                         GStats_tTeamStatGatherInfo* pGTStats, int nInning)
{
    // A null destination answers null, and a null side hands the caller's line back unchanged.
    if (!pIStats || !pGTStats)
    {
        return pIStats;
    }
    // Innings are asked for from 1 and stored from 0. Inning 25 and all later ones share slot 24,
    // and 0 or less asks for the totals of the game.
    if (nInning > 0)
    {
        *pIStats = pGTStats->aInnings[nInning > 25 ? 24 : nInning - 1];
        return pIStats;
    }
    const GStats_tSideTotals tot = GStats_SideTotals(pGTStats);
    auto cap = [](int v) { return static_cast<uint8_t>(v > 255 ? 255 : v); };
    *pIStats = {};
    // The line was cleared first, so in a totals line the counts not set here, such as nPA and
    // nKO, read 0.
    pIStats->nInning = static_cast<uint8_t>(pGTStats->nInningCnt & 0xFF);
    pIStats->nRuns = cap(tot.iRuns);
    pIStats->nHits = cap(tot.iHits);
    pIStats->nErrors = cap(tot.iErrors);
    pIStats->nLOB = cap(tot.iLOB);
    return pIStats;
}

GStats_tSideTotals GStats_SideTotals(const GStats_tTeamStatGatherInfo* t)
{
    // Slot 24 holds the 25th inning and every later one.
    GStats_tSideTotals tot{};
    // The loop stops before the array's last slot, so it sums slots 0 to 24. The sums are ints and
    // can pass 255, though each inning's own count cannot.
    for (int i = 0; i < GSTATS_INNINGS - 1; ++i)
    {
        tot.iRuns += t->aInnings[i].nRuns;
        tot.iHits += t->aInnings[i].nHits;
        tot.iErrors += t->aInnings[i].nErrors;
        tot.iLOB += t->aInnings[i].nLOB;
    }
    return tot;
}

int GStats_GetTheScore(GEvt_tSide nHomeOrVisit)
{
    return GStats_SideTotals(GStats_SideStats(nHomeOrVisit)).iRuns;
}
int GStats_SideIsWinning(GEvt_tSide iSide)
{
    // Despite the name this is the signed lead, not a yes or no: a side that trails by 2 answers
    // -2, so callers must test for greater than 0.
    return Lead(GStats_SideStats(iSide));
}
int GStats_GameIsComplete()
{
    return _gameStatsInfo.bGameIsComplete;
}
void GStats_GetTheGameSituation(int* pInning, int* pOuts)
{
    if (pInning)
    {
        *pInning = _gameStatsInfo.iInning;
    }
    if (pOuts)
    {
        *pOuts = _gameStatsInfo.iOutCnt;
    }
}
GStats_tPlayerStatGatherInfo* GStats_GetPlayerGameStats(GEvt_tSide nHomeOrVisit,
                                                        const Stats_tDBForm* pStats)
{
    TeamInfo* t = GStats_SideStats(nHomeOrVisit);
    const int idx = Stats_GetPlayerIndex(pStats);
    // A null record or an index below 0 finds nobody. The index test matters because entries
    // without a player hold -1 and would otherwise match.
    for (int i = 0; pStats && idx >= 0 && i < t->nPlayersPlayedInGame; ++i)
    {
        if (t->aLineUp[i].pStats == idx)
        {
            return &t->aLineUp[i];
        }
    }
    return nullptr;
}
GStats_tPlayerStatGatherInfo* GStats_GetPlayerGameStatsByBase(int iBaseNumber)
{
    for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        if (b.pEntry && b.iBase == iBaseNumber)
        {
            return GStats_EntryAt(b.pEntry);
        }
    }
    return nullptr;
}
int GStats_GetOnBaseBits()
{
    int bits = 0;
    for (const GStats_tOnBase& b : _gameStatsInfo.aOnBase)
    {
        // Bit n stands for base n, so runners at bases 1 and 3 give 2 + 8 = 10. Base values above
        // 3, including the 5 of an unused slot, set no bit.
        if (b.pEntry && b.iBase >= 0 && b.iBase <= 3)
        {
            bits |= 1 << b.iBase;
        }
    }
    return bits;
}
int GStats_GetOnBaseCount()
{
    // An entry at base 0 is included in iOnBaseCount but is not a runner yet, so it is taken off:
    // a count of 3 with one man at base 0 answers 2.
    return _gameStatsInfo.iOnBaseCount - (GStats_GetPlayerGameStatsByBase(0) ? 1 : 0);
}
int GStats_GetLastBaseTouched()
{
    const Entry* b = GStats_EntryAt(_gameStatsInfo.pCurrentBatter);
    // The answer 0 also covers having no current batter and a set bNoHitFlag, so it does not prove
    // that he is still at base 0.
    return (b && !_gameStatsInfo.bNoHitFlag) ? b->iLastBaseTouched : 0;
}
