// Box-score gathering: the subscriber "Game Stats" and its scoring rules.

#include "src/stats/GStats.h"

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/core/save/InGameSave.h"
#include "src/game/GameStandIns.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStatsInternal.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsSaturate.h"
#include "platform/kernel/Diag.h"

GStats_tGameStatsInfo _gameStatsInfo;

namespace
{
using Entry = GStats_tPlayerStatGatherInfo;
using TeamInfo = GStats_tTeamStatGatherInfo;
GStats_tGameStatsInfo& G = _gameStatsInfo;

struct tPendingStats
{
    uint32_t pGStats;  // entry offset, 0 = free slot
    int32_t iStatsOffset;
};
tPendingStats _aPendingStatsList[GSTATS_PENDING_MAX];
int _nPendingSize = GSTATS_PENDING_INITIAL;
bool _bSnapshotAdopted = false;
Event_tSubscriberData _subscriber;

constexpr int kOffR = offsetof(Entry, nSTAT_R);
constexpr int kOffRBI = offsetof(Entry, nSTAT_RBI);
constexpr int kOffSB = offsetof(Entry, nSTAT_SB);
constexpr int kOffER = offsetof(Entry, nPSTAT_ER);
constexpr int kOffPR = offsetof(Entry, nPSTAT_R);
constexpr int kOffAssist = offsetof(Entry, nFSTAT_ASSIST);
constexpr int kOffCatcherCS = offsetof(Entry, nFSTAT_CATCHER_CS);
constexpr int kOffCatcherSB = offsetof(Entry, nFSTAT_CATCHER_SB);
constexpr int kOffErr = offsetof(Entry, nFSTAT_ERR);
constexpr int kOffPO = offsetof(Entry, nFSTAT_PO);

// Entry field and the season field of the player record it feeds.
struct tStatPair
{
    int16_t iRecOffset, iRecSize, iEntryOffset;
};
#define PAIR(rec, ent)                                                                             \
    {                                                                                              \
        static_cast<int16_t>(offsetof(Stats_tDBForm, rec)),                                        \
            static_cast<int16_t>(sizeof(Stats_tDBForm::rec)),                                      \
            static_cast<int16_t>(offsetof(Entry, ent))                                             \
    }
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

uint8_t* Base()
{
    return reinterpret_cast<uint8_t*>(&G);
}
Entry* E(uint32_t off)
{
    return off ? reinterpret_cast<Entry*>(Base() + off) : nullptr;
}
uint32_t Off(const void* p)
{
    return p ? static_cast<uint32_t>(static_cast<const uint8_t*>(p) - Base()) : 0;
}
TeamInfo* T(uint32_t off)
{
    return off ? reinterpret_cast<TeamInfo*>(Base() + off) : nullptr;
}
TeamInfo* Side(int iSide)
{
    return iSide == GEvt_HomeTeam ? &G.homeStats : &G.visitStats;
}
TeamInfo* Other(const TeamInfo* t)
{
    return t == &G.homeStats ? &G.visitStats : &G.homeStats;
}
GStats_tInningStats* I(uint32_t off)
{
    return off ? reinterpret_cast<GStats_tInningStats*>(Base() + off) : nullptr;
}
int16_t& F(Entry* e, int off)
{
    return *reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(e) + off);
}

// PA history fields.
void SetResult(GStats_tPAHistory& pa, int r)
{
    pa.a[0] = static_cast<uint8_t>((pa.a[0] & ~31) | (r & 31));
    if (r > 0 && r < GStats_kPARes_SACBunt)
    {
        pa.a[1] = static_cast<uint8_t>((pa.a[1] & ~15) | GStats_kPAOutcome_OutAB);
    }
}
int Outcome(const GStats_tPAHistory& pa)
{
    return pa.a[1] & 15;
}
void SetOutcome(GStats_tPAHistory& pa, int o)
{
    pa.a[1] = static_cast<uint8_t>((pa.a[1] & ~15) | (o & 15));
}
void SetLastBaseSafe(GStats_tPAHistory& pa, int b)
{
    pa.a[1] = static_cast<uint8_t>((pa.a[1] & 15) | ((b & 7) << 4));
}
void AddSB(GStats_tPAHistory& pa)
{
    pa.a[2] = static_cast<uint8_t>((pa.a[2] & ~3) | ((pa.a[2] + 1) & 3));
}
void AddRBI(GStats_tPAHistory& pa)
{
    const int n = ((pa.a[2] >> 2) + 1) & 7;
    pa.a[2] = static_cast<uint8_t>((pa.a[2] & 3) | (n << 2) | (pa.a[2] & 0xE0));
}

bool IsBatting(const TeamInfo* t)
{
    return T(G.pCurrentOTeam) == t;
}
TeamInfo* OTeam()
{
    return T(G.pCurrentOTeam);
}
TeamInfo* DTeam()
{
    return T(G.pCurrentDTeam);
}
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
Entry* DPitcher()
{
    return DTeam() ? E(DTeam()->pCurrentPitcher) : nullptr;
}

int SideRuns(const TeamInfo* t)
{
    int n = 0;
    for (int i = 0; i < GSTATS_INNINGS - 1; ++i)
    {
        n += t->aInnings[i].nRuns;
    }
    return n;
}

// Season field of a record, saturating at its width.
void AddSeason(Stats_tDBForm* p, int iRecOffset, int iRecSize, int d)
{
    uint8_t* q = reinterpret_cast<uint8_t*>(p) + iRecOffset;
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
        }
    }
    if (!row)
    {
        return;
    }
    _Stats_AddSat(F(e, off), d);
    if (off == static_cast<int>(offsetof(Entry, nPSTAT_IP_FRAC)) && e->nPSTAT_IP_FRAC >= 3)
    {
        _Stats_AddSat(e->nPSTAT_IP, 1);
        e->nPSTAT_IP_FRAC = 0;
    }
    Stats_tDBForm* p = GStats_GetEntryStats(e);
    if (G.bKeepStats && p)
    {
        AddSeason(p, row->iRecOffset, row->iRecSize, d);
        if (off == static_cast<int>(offsetof(Entry, nPSTAT_IP_FRAC)) && p->s8PSTAT_IP_FRAC >= 3)
        {
            AddSeason(p, offsetof(Stats_tDBForm, s16PSTAT_IP_), 2, 1);
            p->s8PSTAT_IP_FRAC = 0;
        }
    }
}
#define ADD(e, field) _AddToStatByOffset((e), offsetof(Entry, field), 1)

// --- Pending ring ---
void _AddToPendingStatsQueue(Entry* e, int off)
{
    if (!e)
    {
        return;
    }
    for (;;)
    {
        for (int k = 0; k < _nPendingSize; ++k)
        {
            const int i = (G.pLastPendingStat + k) % _nPendingSize;
            if (_aPendingStatsList[i].pGStats == 0)
            {
                _aPendingStatsList[i] = {Off(e), off};
                G.pLastPendingStat = i;
                return;
            }
        }
        if (_nPendingSize >= GSTATS_PENDING_MAX)
        {
            DIAG("box score: pending statistics ring full (%d)", _nPendingSize);
            assert(!"pending statistics ring full");
            return;
        }
        _nPendingSize *= 2;  // free slots of the grown ring are zero
    }
}

int _ClearPendingStatistic2(const Entry* e, int off)
{
    int n = 0;
    for (int i = 0; i < _nPendingSize; ++i)
    {
        tPendingStats& s = _aPendingStatsList[i];
        if (s.pGStats && (!e || s.pGStats == Off(e)) && (off < 0 || s.iStatsOffset == off))
        {
            s = {0, 0};
            ++n;
        }
    }
    G.pLastPendingStat = 0;
    return n;
}
int _ClearPendingStatistic(int off)
{
    return _ClearPendingStatistic2(nullptr, off);
}
void DropRuns()
{
    _ClearPendingStatistic(kOffR);
    _ClearPendingStatistic(kOffRBI);
    _ClearPendingStatistic(kOffPR);
    _ClearPendingStatistic(kOffER);
}

void _ApplyPendingRuns()
{
    int nRuns = 0;
    for (int i = 0; i < _nPendingSize; ++i)
    {
        tPendingStats& s = _aPendingStatsList[i];
        if (!s.pGStats)
        {
            continue;
        }
        Entry* e = E(s.pGStats);
        if (s.iStatsOffset == kOffR)
        {
            _AddToStatByOffset(e, kOffR, 1);
            if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
            {
                _Stats_AddSat(in->nRuns, 1);
            }
            SetOutcome(e->iThisPA, GStats_kPAOutcome_R);
            GStats_CheckMilestone(GStats_kMilestoneRuns, e);
            if (G.iOnBaseCount > 0)
            {
                --G.iOnBaseCount;
            }
            ++nRuns;
        }
        else if (s.iStatsOffset == kOffPR)
        {
            _AddToStatByOffset(e, kOffPR, 1);
        }
    }
    _ClearPendingStatistic(kOffR);
    _ClearPendingStatistic(kOffPR);
    if (nRuns > 0)
    {
        Event_Publish(EVENT_TYPE_runsScored, nRuns, 0);
    }
}

void _ApplyPendingStatsQueue()
{
    if (G.iErrorCnt > 0)
    {
        if (GStats_tInningStats* in = I(G.pCurrentDTeamInning))
        {
            _Stats_AddSat(in->nErrors, G.iErrorCnt);
        }
        _ClearPendingStatistic(kOffRBI);
        if (G.iOutCnt == 2)
        {
            G.bRunsAreNonEarned = 1;
        }
    }
    if (G.bRunsAreNonEarned || G.iErrorCnt > 0)
    {
        _ClearPendingStatistic(kOffER);
    }
    G.iErrorCnt = 0;
    G.pErrorFielder = 0;
    if (G.iOutsPerAB >= 2)
    {
        _ClearPendingStatistic(kOffRBI);
    }
    _ApplyPendingRuns();
    Entry* batter = E(G.pCurrentBatter);
    for (int i = 0; i < _nPendingSize; ++i)
    {
        tPendingStats s = _aPendingStatsList[i];
        if (!s.pGStats)
        {
            continue;
        }
        Entry* e = E(s.pGStats);
        _AddToStatByOffset(e, s.iStatsOffset, 1);
        if (s.iStatsOffset == kOffR)
        {
            if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
            {
                _Stats_AddSat(in->nRuns, 1);
            }
            SetOutcome(e->iThisPA, GStats_kPAOutcome_R);
            GStats_CheckMilestone(GStats_kMilestoneRuns, e);
        }
        else if (s.iStatsOffset == kOffRBI)
        {
            AddRBI(e->iLastPA);
            GStats_CheckMilestone(GStats_kMilestoneRBI, e);
        }
        else if (s.iStatsOffset == kOffSB)
        {
            AddSB(e->iLastPA);
            GStats_CheckMilestone(GStats_kMilestoneSB, e);
        }
    }
    (void)batter;
    std::memset(_aPendingStatsList, 0, sizeof(_aPendingStatsList));
    G.pLastPendingStat = 0;
}

// --- Men on base ---
int _UpdateMenOnBase(Entry* e, int newBase)
{
    const uint32_t o = Off(e);
    int old = 4;
    for (int i = 0; i < 5; ++i)
    {
        if (G.aOnBase[i].pEntry == o)
        {
            old = G.aOnBase[i].iBase;
            for (int j = i; j < 4; ++j)
            {
                G.aOnBase[j] = G.aOnBase[j + 1];
            }
            G.aOnBase[4] = {5, 0};
            break;
        }
    }
    if (newBase >= 0 && newBase != 4)
    {
        int k = 0;
        while (k < 5 && G.aOnBase[k].pEntry && G.aOnBase[k].iBase <= newBase)
        {
            ++k;
        }
        if (k < 5)
        {
            for (int j = 4; j > k; --j)
            {
                G.aOnBase[j] = G.aOnBase[j - 1];
            }
            G.aOnBase[k] = {newBase, o};
        }
    }
    return old;
}
void EmptyBases()
{
    for (GStats_tOnBase& b : G.aOnBase)
    {
        b = {5, 0};
    }
}
uint32_t OccupiedBits()
{
    uint32_t bits = 0;
    for (const GStats_tOnBase& b : G.aOnBase)
    {
        if (b.pEntry && b.iBase >= 0 && b.iBase < 4)
        {
            bits |= 1u << b.iBase;
        }
    }
    return bits;
}
int _RunnersThatCanBeForced()
{
    const uint32_t bits = OccupiedBits();
    int n = 0;
    while (n < 4 && (bits & (1u << n)))
    {
        ++n;
    }
    return n;
}
bool _IsThisRunnerForced(const Entry* e)
{
    const int n = _RunnersThatCanBeForced();
    for (const GStats_tOnBase& b : G.aOnBase)
    {
        if (b.pEntry && b.pEntry == Off(e))
        {
            return b.iBase < n;
        }
    }
    return false;
}
void _SaveMenOnBase()
{
    std::memcpy(G.aOnBaseSave, G.aOnBase, sizeof(G.aOnBase));
}
void _RestoreMenOnBase()
{
    std::memcpy(G.aOnBase, G.aOnBaseSave, sizeof(G.aOnBase));
    for (const GStats_tOnBase& b : G.aOnBase)
    {
        if (Entry* e = E(b.pEntry))
        {
            e->iLastBaseTouched = static_cast<uint8_t>(b.iBase);
        }
    }
    G.iLastBaseForAtBat = 0;
}
int RunnersOnBase()
{
    int n = 0;
    for (const GStats_tOnBase& b : G.aOnBase)
    {
        n += (b.pEntry && b.iBase >= 1 && b.iBase <= 3) ? 1 : 0;
    }
    return n;
}
void ApplyRunsIfUnforced()
{
    if (_RunnersThatCanBeForced() < 3 - G.iOutCnt)
    {
        _ApplyPendingRuns();
    }
}

void _ClearError()
{
    if (Entry* b = E(G.pCurrentBatter); b && b->bOnByError)
    {
        b->bOnByError = 0;
        G.bNoHitFlag = 0;
        G.bNoAtBatFlag = 0;
    }
    _ClearPendingStatistic(kOffErr);
    if (G.iErrorCnt > 0)
    {
        --G.iErrorCnt;
    }
    G.pErrorFielder = 0;
}

// --- Players ---
void _NewPlayerInGame(int iSide, int pid)
{
    Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, pid);
    TeamInfo* t = Side(iSide);
    if (!p || t->nPlayersPlayedInGame >= GSTATS_LINEUP_MAX)
    {
        return;
    }
    Entry* old = _GetPlayerFromEventArg(t, pid);
    Entry* e = &t->aLineUp[t->nPlayersPlayedInGame++];
    std::memset(e, 0, sizeof(*e));
    e->pStats = Stats_GetPlayerIndex(p);
    e->pPitcherOfRecord = -1;
    e->nBattingOrder = static_cast<int16_t>(Lineup_GetBattingOrderFromPosition(iSide, pid));
    e->iPosition = static_cast<int8_t>(pid);
    e->iStartingInning = static_cast<int16_t>(t->nInningCnt);
    if (old && IsBatting(t))
    {
        e->pPitcherOfRecord = old->pPitcherOfRecord;
        e->bOnByError = old->bOnByError;
        int base = -1;
        for (const GStats_tOnBase& b : G.aOnBase)
        {
            if (b.pEntry == Off(old))
            {
                base = b.iBase;
            }
        }
        if (base >= 0)
        {
            _UpdateMenOnBase(old, -1);
            _UpdateMenOnBase(e, base);
            e->iLastBaseTouched = static_cast<uint8_t>(base);
        }
        if (G.pCurrentBatter == Off(old))
        {
            G.pCurrentBatter = Off(e);
        }
    }
}

void _AddToPitchHistory()
{
    TeamInfo* d = DTeam();
    Entry* b = E(G.pCurrentBatter);
    if (!d || !b || d->iPitchHistoryRecCnt >= GSTATS_PITCH_HISTORY_USED)
    {
        return;
    }
    const int loc = G.bIsRealGame ? GStats_GetLastPitchLocation() : 0;
    d->aPitchHistory[d->iPitchHistoryRecCnt++] =
        User_PitchHistory(d->iSide, G.iLastPitchType, loc, b->iThisPA.a[0] & 31);
}

void _CountPlateAppearance()
{
    Entry* b = E(G.pCurrentBatter);
    if (!b)
    {
        return;
    }
    b->bWasAccountedFor = 1;
    _Stats_AddSat(b->nSTAT_PA, 1);
    if (TeamInfo* o = OTeam())
    {
        o->iNextBatter = (o->iNextBatter + 1) % 9;
    }
    if (TeamInfo* d = DTeam())
    {
        for (int pid = 1; pid <= 9; ++pid)
        {
            if (Entry* f = _GetPlayerFromEventArg(d, pid))
            {
                _Stats_AddSat(f->nFSTAT_PA, 1);
            }
        }
    }
    if (G.bIsRealGame)
    {
        _AddToPitchHistory();
    }
    if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
    {
        _Stats_AddSat(in->nPA, 1);
    }
    b->iLastPA = b->iThisPA;
}

bool PitcherIsLefty(const Entry* pitcher)
{
    const Stats_tDBForm* p = pitcher ? GStats_GetEntryStats(pitcher) : nullptr;
    return p && p->cGEN_THROWS != 'R';
}

void _CountAtBat()
{
    Entry* b = E(G.pCurrentBatter);
    Entry* pit = DPitcher();
    ADD(b, nSTAT_AB);
    ADD(pit, nPSTAT_AB);
    if (G.iBaseBits & 0xC)
    {
        ADD(b, nSTAT_AB_WITH_RISP);
    }
    if ((G.iBaseBits & 0xE) == 0xE)
    {
        ADD(b, nSTAT_AB_WITH_LOADED);
    }
    if (PitcherIsLefty(pit))
    {
        ADD(b, nSTAT_AB_VS_LHP);
    }
    GStats_CheckMilestone(GStats_kMilestoneAtBats, b);
}

void _AccountForPreviousBatter()
{
    Entry* b = E(G.pCurrentBatter);
    if (!b || b->bWasAccountedFor)
    {
        return;
    }
    Entry* pit = DPitcher();
    if (!G.bNoHitFlag)
    {
        _CountAtBat();
        ADD(b, nSTAT_H);
        if (pit)
        {
            pit->nPSTREAK = 0;
        }
        if (PitcherIsLefty(pit))
        {
            ADD(b, nSTAT_H_VS_LHP);
        }
        ADD(pit, nPSTAT_H);
        if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
        {
            _Stats_AddSat(in->nHits, 1);
        }
        if (G.iBaseBits & 0xC)
        {
            ADD(b, nSTAT_H_RISP);
        }
        if ((G.iBaseBits & 0xE) == 0xE)
        {
            ADD(b, nSTAT_H_LOADED);
        }
        switch (G.iLastBaseForAtBat)
        {
        case 4:
            ADD(b, nSTAT_HR);
            ADD(pit, nPSTAT_HR);
            SetResult(b->iThisPA, GStats_kPARes_HR);
            break;
        case 3:
            ADD(b, nSTAT_3B);
            ADD(pit, nPSTAT_3B);
            SetResult(b->iThisPA, GStats_kPARes_3B);
            break;
        case 2:
            ADD(b, nSTAT_2B);
            ADD(pit, nPSTAT_2B);
            SetResult(b->iThisPA, GStats_kPARes_2B);
            break;
        default: SetResult(b->iThisPA, GStats_kPARes_1B); break;
        }
        GStats_CheckMilestone(GStats_kMilestoneHits, b);
    }
    else
    {
        if (G.bSacrificeFlag && !b->bOnByError && Outcome(b->iThisPA) == GStats_kPAOutcome_OutAB &&
            G.iOutsPerAB < 2 && G.iOutCnt < 3)
        {
            SetResult(b->iThisPA, G.iSwingType == 3 ? GStats_kPARes_SACBunt : GStats_kPARes_SAC);
            ADD(b, nSTAT_SAC);
            _CountPlateAppearance();
            G.pCurrentBatter = 0;
            return;
        }
        if (G.iOutsPerAB == 2)
        {
            SetResult(b->iThisPA, GStats_kPARes_GI2P);
        }
        else if (G.iOutsPerAB == 1 && (b->iThisPA.a[0] & 31) == 0)
        {
            SetResult(b->iThisPA, GStats_kPARes_FC);
        }
        if (!G.bNoAtBatFlag)
        {
            _CountAtBat();
        }
    }
    _CountPlateAppearance();
    G.pCurrentBatter = 0;
}

void _QualifyPitcherForSave(Entry* e, TeamInfo* t)
{
    const int d = SideRuns(t) - SideRuns(Other(t));
    if (G.iOfficialInning < G.iInning &&
        ((d >= 1 && d <= 3) || (d > 3 && d - RunnersOnBase() - 2 < 1)))
    {
        t->pSavingPitcher = Off(e);
    }
    else
    {
        t->pSavingPitcher = 0;
    }
}

void _EndOfHalfInning()
{
    if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
    {
        int lob = G.iOnBaseCount;
        for (const GStats_tOnBase& b : G.aOnBase)
        {
            if (b.pEntry && b.iBase == 0)
            {
                --lob;
            }
        }
        _Stats_AddSat(in->nLOB, lob > 0 ? lob : 0);
    }
    EmptyBases();
    _ClearPendingStatistic(kOffSB);
    _ClearPendingStatistic(kOffCatcherSB);
    _AccountForPreviousBatter();
    _ApplyPendingStatsQueue();
    if (G.iInning == G.iGameLength)
    {
        GStats_MakeKSCTotalStats();
    }
}

void SwingCheck()
{
    if (!G.bSwingNotAccountedFor)
    {
        return;
    }
    G.bSwingNotAccountedFor = 0;
    TeamInfo* o = OTeam();
    const int t = G.iLastPitchType;
    if (G.bIsRealGame && o && t >= 0 && t < GSTATS_PITCH_TYPES &&
        !GStats_PitchLocIsAStrike(GStats_GetLastPitchLocation()))
    {
        _Stats_AddSat(o->aiBallsThrownTo[t], 1);
        _Stats_AddSat(o->aiBallsSwungAt[t], 1);
    }
}

void OnTouchBase(int pid, int b)
{
    TeamInfo* o = OTeam();
    Entry* r = _GetPlayerFromEventArg(o, pid);
    if (!r || G.iOutCnt >= 3 || G.iGameState == GStats_kStateEndOfPlay ||
        b != r->iLastBaseTouched + 1 || b > 4)
    {
        return;
    }
    const bool bBatter = Off(r) == G.pCurrentBatter;
    if (G.pErrorFielder && !(G.iBaseRunnerErrorMaskBits & (1u << b)))
    {
        if (bBatter && b == 1)
        {
            r->bOnByError = 1;
            G.bNoHitFlag = 1;
            SetResult(r->iThisPA, GStats_kPARes_ERR);
            if (Entry* pit = DPitcher())
            {
                pit->nPSTREAK = 0;
            }
        }
        if (G.iErrorCnt == 0)
        {
            _AddToPendingStatsQueue(E(G.pErrorFielder), kOffErr);
            ++G.iErrorCnt;
        }
    }
    else
    {
        G.iBaseRunnerErrorMaskBits &= ~(1u << b);
        if (bBatter)
        {
            G.iLastBaseForAtBat = static_cast<uint8_t>(b);
        }
    }
    const bool bBeforeHit =
        G.iGameState == GStats_kStateBeforePitch || G.iGameState == GStats_kStateBeforeHit;
    if (!bBatter)
    {
        if (bBeforeHit)
        {
            if (G.iErrorCnt == 0)
            {
                _AddToPendingStatsQueue(r, kOffSB);
                _AddToPendingStatsQueue(_GetPlayerFromEventArg(DTeam(), 2), kOffCatcherSB);
            }
        }
        else if (G.bOutfieldCatch || G.iHitType == 0)
        {
            G.bSacrificeFlag = 1;
        }
    }
    if (b == 4)
    {
        _AddToPendingStatsQueue(r, kOffR);
        if (G.iGameState >= GStats_kStateAfterHit)
        {
            _AddToPendingStatsQueue(E(G.pCurrentBatter), kOffRBI);
        }
        Entry* resp = nullptr;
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
            _AddToPendingStatsQueue(resp, kOffPR);
            if (!r->bOnByError)
            {
                _AddToPendingStatsQueue(resp, kOffER);
            }
        }
        if (bBatter)
        {
            _ApplyPendingRuns();
        }
    }
    _UpdateMenOnBase(r, b);
    if (bBeforeHit)
    {
        _ApplyPendingRuns();
    }
    else if (G.iGameState == GStats_kStateInPlay)
    {
        ApplyRunsIfUnforced();
    }
    r->iLastBaseTouched = static_cast<uint8_t>(b);
    SetLastBaseSafe(r->iThisPA, b);
}

void OnGotOut(int pid, int type)
{
    if (G.iOutCnt >= 3)
    {
        return;
    }
    TeamInfo* o = OTeam();
    Entry* r = _GetPlayerFromEventArg(o, pid);
    Entry* pit = DPitcher();
    ++G.iOutCnt;
    ADD(pit, nPSTAT_IP_FRAC);
    _Stats_AddSat(G.iOutsPerAB, 1);
    if (G.iOnBaseCount > 0)
    {
        --G.iOnBaseCount;
    }
    if (pit)
    {
        _Stats_AddSat(pit->nPSTREAK, 1);
        if (G.iOutCnt == 3)
        {
            pit->iLastInningFinished = static_cast<int16_t>(G.iInning);
            GStats_CheckMilestone(GStats_kMilestoneInnings, pit);
        }
    }
    _AddToPendingStatsQueue(E(G.pLastCatchPlayer), kOffPO);
    _AddToPendingStatsQueue(E(G.pLastThrowPlayer), kOffAssist);
    G.pLastCatchPlayer = 0;
    G.pLastThrowPlayer = 0;
    if (!r)
    {
        return;
    }
    const bool bForced = _IsThisRunnerForced(r);
    if (_ClearPendingStatistic2(r, kOffR) > 0)
    {
        _ClearPendingStatistic(kOffRBI);
        _ClearPendingStatistic(kOffPR);
        _ClearPendingStatistic(kOffER);
    }
    _UpdateMenOnBase(r, -1);
    const bool bAfterHit = G.iGameState >= GStats_kStateAfterHit;
    if (Off(r) != G.pCurrentBatter)
    {
        Entry* b = E(G.pCurrentBatter);
        if (bForced || (b && b->iLastBaseTouched == 0))
        {
            _ClearError();
            G.bNoHitFlag = 1;
        }
        if (G.iOutCnt == 3 && type == 1)
        {
            DropRuns();
        }
        if (bAfterHit)
        {
            SetOutcome(r->iThisPA,
                       type == 2 ? GStats_kPAOutcome_OutTag : GStats_kPAOutcome_OutForce);
        }
        else
        {
            SetOutcome(r->iThisPA, GStats_kPAOutcome_OutCS);
            ADD(r, nSTAT_CS);
            _AddToPendingStatsQueue(_GetPlayerFromEventArg(DTeam(), 2), kOffCatcherCS);
            if (G.iOutCnt == 3 && b)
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
        G.bNoHitFlag = 1;
        G.iGameState = GStats_kStateInPlay;
        SetResult(r->iThisPA, G.iSwingType == 3 ? GStats_kPARes_KOBunt
                                                : (G.iSwingType == 1 ? GStats_kPARes_KO
                                                                     : GStats_kPARes_KOLooking));
        ADD(r, nSTAT_SO);
        ADD(pit, nPSTAT_SO);
        GStats_CheckMilestone(GStats_kMilestoneStrikeouts, r);
        if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
        {
            _Stats_AddSat(in->nKO, 1);
        }
        break;
    case 1:  // force
    case 2:  // tag
        _ClearError();
        if (type == 2 && r->iLastBaseTouched > 0)
        {
            SetOutcome(r->iThisPA, GStats_kPAOutcome_OutStretch);
        }
        else
        {
            G.bNoHitFlag = 1;
            SetResult(r->iThisPA, GStats_kPARes_GroundOut);
            if (G.iOutCnt == 3)
            {
                DropRuns();
            }
        }
        break;
    default:  // fly or infield fly
    {
        _ClearError();
        G.bNoHitFlag = 1;
        G.iGameState = GStats_kStateInPlay;
        G.bSacrificeFlag = 0;
        int res;
        if (G.iHitLoc < 66)
        {
            res = G.bOutfieldCatch
                      ? GStats_kPARes_FlyOut
                      : (G.iHitType == 4 ? GStats_kPARes_InfieldPopUp
                                         : (G.iHitType == 6 ? GStats_kPARes_InfieldLineOut
                                                            : GStats_kPARes_FlyOut));
        }
        else
        {
            res = G.iHitType == 4 ? GStats_kPARes_FoulPopUp : GStats_kPARes_FlyOut;
        }
        SetResult(r->iThisPA, res);
        DropRuns();
        break;
    }
    }
}

void OnPitch(int a1, int a2)
{
    _ApplyPendingStatsQueue();
    if (TeamInfo* d = DTeam())
    {
        GStats_SetPitcherOfRecord(nullptr, d);
    }
    G.iGameState = GStats_kStateBeforeHit;
    G.bNoHitFlag = G.bNoAtBatFlag = G.bSacrificeFlag = G.bOutfieldCatch = 0;
    G.pErrorFielder = 0;
    G.iSwingType = 0;
    G.bSwingNotAccountedFor = 0;
    G.iOutsPerAB = 0;
    G.iErrorCnt = 0;
    G.iBaseRunnerErrorMaskBits = 0;
    G.pLastCatchPlayer = G.pLastThrowPlayer = 0;
    G.iBaseBits = OccupiedBits();
    _SaveMenOnBase();
    Entry* pit = DPitcher();
    if (pit)
    {
        if (pit->nPSTAT_PITCH_COUNT == 0)
        {
            pit->nPSTAT_G = 1;
        }
        if (G.bIsRealGame)
        {
            _Stats_AddSat(pit->nPSTAT_PITCH_COUNT, 1);
            G.iLastPitchType = static_cast<int8_t>(a1);
        }
        else
        {
            _Stats_AddSat(pit->nPSTAT_PITCH_COUNT, a1);
            _Stats_AddSat(pit->nPSTAT_S, a2);
            G.iLastPitchType = 0;
        }
        if (TeamInfo* d = DTeam())
        {
            _Stats_AddSat(d->iPitchCnt, 1);
        }
    }
    if (Entry* b = E(G.pCurrentBatter))
    {
        b->pPitcherOfRecord = pit ? pit->pStats : -1;
        b->bOnByError = 0;
    }
}

void OnPlay(int iSide, int pid)
{
    _AccountForPreviousBatter();
    _ApplyPendingStatsQueue();
    TeamInfo* o = Side(iSide);
    Entry* b = _GetPlayerFromEventArg(o, pid);
    if (b)
    {
        b->bWasAccountedFor = 0;
        b->iLastBaseTouched = 0;
        b->iThisPA = {};
        _UpdateMenOnBase(b, 0);
        ++G.iOnBaseCount;
        G.pCurrentBatter = Off(b);
    }
    G.iLastBaseForAtBat = 0;
    G.iGameState = GStats_kStateBeforePitch;
    const int order = Lineup_GetBattingOrderFromPosition(iSide, pid);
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

void OnInning(int iSide, int iInning)
{
    _AccountForPreviousBatter();
    _ClearPendingStatistic(kOffSB);
    _ApplyPendingStatsQueue();
    TeamInfo* o = Side(iSide);
    TeamInfo* d = Other(o);
    G.pCurrentOTeam = Off(o);
    G.pCurrentDTeam = Off(d);
    o->nInningCnt = d->nInningCnt = iInning;
    o->nOInningCnt = iInning;
    G.iInning = iInning;
    const int idx = iInning < 1 ? 0 : (iInning > 25 ? 24 : iInning - 1);
    G.pCurrentOTeamInning = Off(&o->aInnings[idx]);
    G.pCurrentDTeamInning = Off(&d->aInnings[idx]);
    G.iOutCnt = G.iErrorCnt = G.iOnBaseCount = G.bRunsAreNonEarned = 0;
    EmptyBases();
}
}  // namespace

// --- Shared with the application half ---
Entry* GStats_Internal_Entry(uint32_t off)
{
    return E(off);
}
Entry* GStats_Internal_FieldingPitcher()
{
    return DPitcher();
}
int GStats_Internal_SideRuns(const TeamInfo* t)
{
    return SideRuns(t);
}
void GStats_Internal_EndOfHalfInning()
{
    _EndOfHalfInning();
}
TeamInfo* GStats_Internal_Other(const TeamInfo* t)
{
    return Other(t);
}

void GStats_SetPitcherOfRecord(Entry* e, TeamInfo* t)
{
    if (!e)
    {
        e = _GetPlayerFromEventArg(t, 1);
    }
    const int diff = SideRuns(t) - SideRuns(Other(t));
    const int L = diff > 0 ? 1 : (diff < 0 ? -1 : 0);
    if (t->pCurrentPitcher)
    {
        const bool change = (L < 0 && !t->pPitcherOfRecord && t->nInningCnt < G.iOfficialInning) ||
                            (L != t->iAmWinning &&
                             (t->nInningCnt > G.iOfficialInning || t->nInningCnt == G.iGameLength));
        if (change)
        {
            t->iAmWinning = L;
            Entry* rec = e;
            if (L < 0)
            {
                rec = nullptr;
                int cum = 0;
                const int runs = SideRuns(t);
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
            t->pPitcherOfRecord = Off(rec);
            if (rec && t->pSavingPitcher == Off(rec))
            {
                t->pSavingPitcher = 0;
                if (L == 0)
                {
                    _Stats_AddSat(rec->nPSTAT_BS, 1);
                }
            }
        }
    }
    if (!IsBatting(t))
    {
        t->pCurrentPitcher = Off(_GetPlayerFromEventArg(t, 1));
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

int GStats_GetPAResult(const GStats_tPAHistory& pa)
{
    return pa.a[0] & 31;
}
int GStats_GetPARBI(const GStats_tPAHistory& pa)
{
    return (pa.a[2] >> 2) & 7;
}

const GStats_tGameStatsInfo* GStats_GetRecord()
{
    return &G;
}

void GStats_ClearGame()
{
    std::memset(&G, 0, sizeof(G));
    std::memset(_aPendingStatsList, 0, sizeof(_aPendingStatsList));
    _nPendingSize = GSTATS_PENDING_INITIAL;
    _bSnapshotAdopted = false;
    G.homeStats.iSide = GEvt_HomeTeam;
    G.visitStats.iSide = GEvt_VisitTeam;
    G.homeStats.pTStats = G.visitStats.pTStats = -1;
    EmptyBases();
    std::memcpy(G.aOnBaseSave, G.aOnBase, sizeof(G.aOnBase));
}

void GStats_Init(int bKeepStats, int bIsRealGame, int iGameLength)
{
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
    if (!_bSnapshotAdopted)
    {
        GStats_ClearGame();
        G.bKeepStats = bKeepStats;
        G.bIsRealGame = bIsRealGame;
        G.iGameLength = iGameLength;
        G.iOfficialInning = (iGameLength + 1) / 2;
        for (int i = 0; i < 25; ++i)
        {
            G.homeStats.aInnings[i].nInning = G.visitStats.aInnings[i].nInning =
                static_cast<uint8_t>(i + 1);
        }
        int v = -1, h = -1;
        Lineup_GetTeams(&v, &h);
        G.visitStats.pTStats = v;
        G.homeStats.pTStats = h;
    }
    _bSnapshotAdopted = false;
    std::memset(_aPendingStatsList, 0, sizeof(_aPendingStatsList));
    _nPendingSize = GSTATS_PENDING_INITIAL;
    G.pLastPendingStat = 0;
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
                                                    EVENT_TYPE_Null};
    for (int side = 0; side < 2; ++side)
    {
        if (Side(side)->nPlayersPlayedInGame == 0)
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

int GStats_GameEventSubscriber(Event_structEvent* pEvent)
{
    if (G.bGameIsComplete)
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
        Event_Publish(EVENT_TYPE_endOfInning2, 0, 0);
        break;
    case EVENT_TYPE_endOfPlay:
        if (G.iGameState == GStats_kStateInPlay)
        {
            _AccountForPreviousBatter();
            G.iGameState = GStats_kStateBeforeBatter;
        }
        else
        {
            G.iGameState = GStats_kStateBeforePitch;
        }
        _ApplyPendingStatsQueue();
        G.pLastCatchPlayer = G.pLastThrowPlayer = 0;
        break;
    case EVENT_TYPE_error:
        if (a1 < 7)
        {
            G.iBaseRunnerErrorMaskBits = 0;
        }
        if (G.iOutsPerAB == 0)
        {
            G.pErrorFielder = Off(_GetPlayerFromEventArg(DTeam(), a1));
        }
        break;
    case EVENT_TYPE_swap1:
        G.pSwapPlayer1 = Off(_GetPlayerFromEventArg(Side(a1 & 0xFF), a2 & 0xFF));
        break;
    case EVENT_TYPE_swap2:
        if (Entry* e = _GetPlayerFromEventArg(Side(a1 & 0xFF), a2 & 0xFF); e && G.pSwapPlayer1)
        {
            Entry* s = E(G.pSwapPlayer1);
            const int8_t p = e->iPosition;
            e->iPosition = s->iPosition;
            s->iPosition = p;
        }
        G.pSwapPlayer1 = 0;
        break;
    case EVENT_TYPE_substitution:
    {
        TeamInfo* t = Side(a1 & 0xFF);
        Entry* before = E(t->pCurrentPitcher);
        _NewPlayerInGame(a1 & 0xFF, a2 & 0xFF);
        if ((a2 & 0xFF) == 1)
        {
            GStats_SetPitcherOfRecord(before, t);
            Entry* now = IsBatting(t) ? E(t->pCurrentPitcher) : _GetPlayerFromEventArg(t, 1);
            if (!IsBatting(t))
            {
                t->pCurrentPitcher = Off(now);
            }
            _QualifyPitcherForSave(now, t);
        }
        break;
    }
    case EVENT_TYPE_touchBase: OnTouchBase(a1, a2); break;
    case EVENT_TYPE_throw:
        G.pLastThrowPlayer =
            G.pLastCatchPlayer ? G.pLastCatchPlayer : (DTeam() ? DTeam()->pCurrentPitcher : 0);
        break;
    case EVENT_TYPE_catch:
        if (G.iGameState == GStats_kStateAfterHit)
        {
            G.iGameState = GStats_kStateInPlay;
            ApplyRunsIfUnforced();
        }
        G.bOutfieldCatch = (a1 >= 7 && a1 <= 9) ? 1 : 0;
        G.pLastCatchPlayer = Off(_GetPlayerFromEventArg(DTeam(), a1));
        if (G.bIsRealGame && !G.bOutfieldCatch)
        {
            // An infield catch: the fielder who should have made the play answers for a
            // misplay, and no runner gets a base for free.
            if (Entry* f = _GetPlayerFromEventArg(DTeam(), AI_WhoShouldMakePlay(1)))
            {
                G.pErrorFielder = Off(f);
                G.iBaseRunnerErrorMaskBits = 0;
            }
        }
        break;
    case EVENT_TYPE_whocaughtflyOut:
        // a1 indexes the on-field players; an index nobody fills is ignored.
        if (const Player_tPlayer* pl =
                (a1 >= 0 && a1 < PLAYER_ROLES) ? Player_applayer[a1] : nullptr)
        {
            G.pLastCatchPlayer = Off(_GetPlayerFromEventArg(DTeam(), pl->iPosition));
        }
        return 1;
    case EVENT_TYPE_hitByPitch:
    case EVENT_TYPE_baseOnBalls:
    {
        const bool hbp = pEvent->nID == EVENT_TYPE_hitByPitch;
        G.bNoHitFlag = G.bNoAtBatFlag = 1;
        G.iGameState = GStats_kStateInPlay;
        Entry* pit = DPitcher();
        Entry* b = E(G.pCurrentBatter);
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
            SetResult(b->iThisPA, hbp ? GStats_kPARes_HBP : GStats_kPARes_BB);
        }
        if (GStats_tInningStats* in = I(G.pCurrentOTeamInning))
        {
            _Stats_AddSat(hbp ? in->nHBP : in->nBB, 1);
        }
        _ClearPendingStatistic(kOffSB);
        if (hbp && DTeam() && G.iLastPitchType >= 0 && G.iLastPitchType < GSTATS_PITCH_TYPES)
        {
            _Stats_AddSat(DTeam()->aiBallsThrownTo[G.iLastPitchType], 1);
        }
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
            G.iGameState = GStats_kStateEndOfPlay;
            DropRuns();
            _RestoreMenOnBase();
        }
        else
        {
            G.iGameState = GStats_kStateInPlay;
            if (a1 == 0)
            {
                // A fair ball landing past the bases (first base lies on the x axis, third on
                // the y axis, 90 ft out) lets the runners who cannot be forced score.
                const Vector3_tVector& v = Ball_ballGame.vectorPosition;
                if (G.bIsRealGame && (v.fX > 90.0f || v.fY > 90.0f))
                {
                    ApplyRunsIfUnforced();
                }
                if (!G.pErrorFielder)
                {
                    G.iBaseRunnerErrorMaskBits = OccupiedBits() << 1;
                }
            }
        }
        break;
    case EVENT_TYPE_ball:
        if (Entry* pit = DPitcher())
        {
            _Stats_AddSat(pit->nPSTAT_B, 1);
        }
        G.iGameState = GStats_kStateBeforePitch;
        if (OTeam() && G.iLastPitchType >= 0 && G.iLastPitchType < GSTATS_PITCH_TYPES)
        {
            _Stats_AddSat(OTeam()->aiBallsThrownTo[G.iLastPitchType], 1);
        }
        break;
    case EVENT_TYPE_swing:
        G.iSwingType = static_cast<uint8_t>(a1);
        if (a1 != 2)
        {
            G.bSwingNotAccountedFor = 1;
        }
        break;
    case EVENT_TYPE_strikeSimulation:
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
        G.iGameState = GStats_kStateBeforePitch;
        SwingCheck();
        break;
    case EVENT_TYPE_hit:
        G.iHitType = static_cast<uint8_t>(a1);
        G.iHitLoc = static_cast<uint8_t>(a2);
        _ClearPendingStatistic(kOffSB);
        G.iGameState = GStats_kStateAfterHit;
        if (Entry* pit = DPitcher())
        {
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
    if (vPtr)
    {
        std::memcpy(vPtr, &G, sizeof(G));
    }
    return GSTATS_RECORD_SIZE;
}

void GStats_Internal_AdoptSnapshot(const GStats_tGameStatsInfo& image)
{
    std::memcpy(&G, &image, sizeof(G));
    _bSnapshotAdopted = true;
}

int GStats_GetRunsScoredLastPlay()
{
    int n = 0;
    for (int i = 0; i < _nPendingSize; ++i)
    {
        n += (_aPendingStatsList[i].pGStats && _aPendingStatsList[i].iStatsOffset == kOffR) ? 1 : 0;
    }
    return n;
}
