#include "src/stats/User.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{
std::vector<User_tDBForm> _aUsers;
std::vector<User_tDBFormKSC> _aKSC;
User_tDBForm _dummy = {0, "USER", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
User_tDBForm _cpu = {-1, "CPU", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
User_tDBFormKSC _dummyKSC = {};
User_tDBFormKSC _cpuKSC = {};
int _bChallenge = 0;

void Sat16(int16_t& v, int d)
{
    const int n = v + d;
    v = static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : (n < INT16_MIN ? INT16_MIN : n));
}
} // namespace

bool User_InitFromMemory(const uint8_t* pFile, uint32_t nSize)
{
    _aUsers.clear();
    _aKSC.clear();
    if (!Stats_CheckRecordFile("UserRecords.bin", pFile, nSize, USER_RECORD_SIZE, 1000))
    {
        return false;
    }
    uint32_t n;
    std::memcpy(&n, pFile + 8, 4);
    _aUsers.resize(n);
    _aKSC.assign(n, User_tDBFormKSC{});
    std::memcpy(_aUsers.data(), pFile + STATS_DB_HEADER_SIZE, n * USER_RECORD_SIZE);
    for (User_tDBForm& u : _aUsers)
    {
        u.aGEN_NAME[sizeof(u.aGEN_NAME) - 1] = 0;
    }
    return true;
}

int User_GetTotalUserCnt() { return static_cast<int>(_aUsers.size()); }
int User_GetActiveUserCnt()
{
    int n = 0;
    for (const User_tDBForm& u : _aUsers)
    {
        n += u.s16INDEX >= 1 ? 1 : 0;
    }
    return n;
}
User_tDBForm* User_GetUserByInx(int i)
{
    if (i >= 1 && i <= User_GetTotalUserCnt())
    {
        return &_aUsers[i - 1];
    }
    if (i == 0 || i == -2)
    {
        return &_dummy;
    }
    return i == -1 ? &_cpu : nullptr;
}
User_tDBFormKSC* User_KSC_GetUserByInx(int i)
{
    if (i >= 1 && i <= User_GetTotalUserCnt())
    {
        return &_aKSC[i - 1];
    }
    if (i == 0 || i == -2)
    {
        return &_dummyKSC;
    }
    return i == -1 ? &_cpuKSC : nullptr;
}
User_tDBFormKSC* User_KSC_GetUserByUser(const User_tDBForm* p) { return p ? User_KSC_GetUserByInx(p->s16INDEX) : nullptr; }

int User_GetWinsInLast10(const User_tDBForm* p)
{
    const uint32_t bits = static_cast<uint32_t>(p->s32STAT_LAST32) & 0x3FF;
    return __builtin_popcount(bits);
}
int User_GetStreak(const User_tDBForm* p)
{
    const uint32_t bits = static_cast<uint32_t>(p->s32STAT_LAST32);
    int n = 0;
    if (bits & 1)
    {
        while (n < 32 && (bits >> n) & 1)
        {
            ++n;
        }
        return n;
    }
    const int limit = p->s16STAT_W + p->s16STAT_L < 32 ? p->s16STAT_W + p->s16STAT_L : 32;
    while (n < limit && !((bits >> n) & 1))
    {
        ++n;
    }
    return -n;
}
void User_KSC_UpdateBest(User_tStatTeamTriplet* b, int iStat, int iWith, int iUpon)
{
    if (b && iStat > b->iStat)
    {
        *b = {static_cast<int16_t>(iStat), static_cast<int8_t>(iWith), static_cast<int8_t>(iUpon)};
    }
}
void User_SetChallengeGame(int b) { _bChallenge = b; }
int User_IsChallengeGame() { return _bChallenge; }

namespace
{
void _ApplyGameStatsToUser(GEvt_tSide side, int iUser)
{
    User_tDBForm* u = User_GetUserByInx(iUser);
    const GStats_tTeamStatGatherInfo* t = GStats_GetTeamStatsPtr(side);
    const GStats_tTeamStatGatherInfo* o = GStats_GetTeamStatsPtr(side == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam);
    if (!u || !GStats_GameIsComplete())
    {
        return;
    }
    const int L = GStats_SideIsWinning(side);
    u->s32STAT_LAST32 = static_cast<int32_t>(static_cast<uint32_t>(u->s32STAT_LAST32) << 1);
    if (L > 0)
    {
        Sat16(u->s16STAT_W, 1);
        u->s32STAT_LAST32 |= 1;
    }
    else if (L < 0)
    {
        Sat16(u->s16STAT_L, 1); // a tie is neither a win nor a loss
    }
    for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
    {
        Sat16(u->s16STAT_R, t->aLineUp[i].nSTAT_R);
        Sat16(u->s16STAT_H, t->aLineUp[i].nSTAT_H);
        Sat16(u->s16STAT_AB, t->aLineUp[i].nSTAT_AB);
        Sat16(u->s16STAT_HR, t->aLineUp[i].nSTAT_HR);
    }
    if (!_bChallenge)
    {
        return;
    }
    User_tDBFormKSC* k = User_KSC_GetUserByUser(u);
    const User_tDBFormKSC& s = t->kscTotalStats;
    if (L != 0)
    {
        Sat16(L > 0 ? k->s16PSTAT_W : k->s16PSTAT_L, 1);
    }
    Sat16(k->s16STAT_H, s.s16STAT_H); Sat16(k->s16STAT_AB, s.s16STAT_AB); Sat16(k->s16STAT_2B, s.s16STAT_2B);
    Sat16(k->s16STAT_3B, s.s16STAT_3B); Sat16(k->s16STAT_HR, s.s16STAT_HR); Sat16(k->s16STAT_R, s.s16STAT_R);
    Sat16(k->s16STAT_SB, s.s16STAT_SB); Sat16(k->s16STAT_BB, s.s16STAT_BB);
    // Sacrifices are added once (the rule as written adds them twice).
    Sat16(k->s16STAT_SAC, s.s16STAT_SAC); Sat16(k->s16STAT_HBP, s.s16STAT_HBP);
    Sat16(k->s16PSTAT_SO, s.s16PSTAT_SO); Sat16(k->s16PSTAT_HBP, s.s16PSTAT_HBP); Sat16(k->s16PSTAT_ER, s.s16PSTAT_ER);
    Sat16(k->s16PSTAT_IP, GStats_GetRecord()->iGameLength);
    k->s16PSTAT_IP_FRAC = 0;
    if (GStats_GetTheScore(o->iSide ? GEvt_HomeTeam : GEvt_VisitTeam) == 0)
    {
        Sat16(k->s16PSTAT_SHO, 1);
    }
    int hits = 0;
    for (int i = 0; i < 25; ++i)
    {
        hits += o->aInnings[i].nHits;
    }
    if (hits == 0)
    {
        Sat16(k->s16PSTAT_NH, 1);
    }
    Sat16(k->s16STAT_DIFFICULTY, 50); // both clubs' challenge ratings are equal until team ratings land
    User_KSC_UpdateBest(&k->best_STAT_H, s.s16STAT_H, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_HR, s.s16STAT_HR, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_R, s.s16STAT_R, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_BB, s.s16STAT_BB, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_SB, s.s16STAT_SB, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_PSTAT_SO, s.s16PSTAT_SO, t->pTStats, o->pTStats);
}
} // namespace

void GStats_ApplyGameStatsToUsers(int iVisitUserInx, int iHomeUserInx)
{
    _ApplyGameStatsToUser(GEvt_VisitTeam, iVisitUserInx);
    _ApplyGameStatsToUser(GEvt_HomeTeam, iHomeUserInx);
}
