// Retirement, the hall of fame and the non-player pool of the year change (see FranchiseRetire.h).

#include "src/season/FranchiseRetire.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/SHeap.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/RosterServices.h"
#include "src/season/SeasonRecords.h"
#include "src/season/TransactionsInternal.h"
#include "src/season_screens/FranchiseScreens.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{

// Removes players from the clubs at the year change, elects the best of them to the hall of fame
// and refills the pool of non-players. _FindRetiringPlayers puts the club players into five heaps
// and hands the top of each to _RetirePlayer, which writes the news, compares career records, may
// induct the player and then takes him off his club. _RecyclePlayers separately draws free agents
// at random until the pool is full. The career totals must already include the finished season
// when retirement runs, because the rates and scores read them alone.
int _iRetirementPicks = 0;

// The values index _aPicks and set the order in which heaps are emptied. A player can sit in
// several of the first four at once.
enum _tHeap : int
{
    _kHeapWorst,      // A: veterans, the lowest rated first
    _kHeapDeclining,  // B: older and below 78
    _kHeapOld,        // C: 35 and older
    _kHeapPastPeak,   // D: past peak 2, the least promising first
    _kHeapOthers,     // E: minor leaguers and the disabled, the least promising first
    _kHeapCnt,
};

// Picks of each heap, in the order they are taken.
constexpr std::array<int, _kHeapCnt> _aPicks = {23, 20, 10, 12, 85};
// The picks add up to 150; changing one means changing FRANCHISE_RETIRE_PICKS too.
static_assert(_aPicks[0] + _aPicks[1] + _aPicks[2] + _aPicks[3] + _aPicks[4] ==
              FRANCHISE_RETIRE_PICKS);

// The largest key leaves first, so every key is built to be high for those who should go. Null
// when the heap is empty.
Stats_tDBForm* _Pick(SHeap* pHeap)
{
    SHeap_Node* pNode = SHeap_Extract_Max(pHeap);
    return pNode != nullptr ? static_cast<Stats_tDBForm*>(pNode->pObj) : nullptr;
}

// -20..19: the spread of a retirement key, drawn first of its terms.
int _Noise()
{
    // Half of the 31-bit range gives 0, a quarter of it -10.
    return static_cast<int>(-20.0f + 40.0f * static_cast<float>(Rand_rand()) / 2147483648.0f);
}

// Noise, then the scout's and the true potential, in that order of draws.
int _Promise(Stats_tDBForm* p)
{
    // Separate statements fix the order of the calls; as operands of one sum they could be
    // evaluated in any order and the random sequence would change.
    const int iNoise = _Noise();
    const int iScouted = Scout_GetPotentialRating(p->s8GEN_TEAMINX, p);
    return iNoise + iScouted + Lifeline_GetPotentialRating(p);
}

// ---- career rates ----
// Read from the career totals alone: at the year change the finished season is already in the
// totals while its season counters are not yet cleared, so the career accessors, which add the
// season in progress, would count it twice.

int _Per1000(int iNum, int iDen)
{
    // Multiplied before dividing, since hits over at bats alone would be 0 in integers: 150 hits
    // in 500 at bats give 300. An empty denominator gives 0.
    return iDen != 0 ? iNum * 1000 / iDen : 0;
}

// The career fields are shared by both kinds of player: this one holds at bats for a batter and
// wins for a pitcher.
int _CareerAvg(const Stats_tDBForm* p)
{
    return _Per1000(p->s16GEN_CAREER_TOTAL_HITS, p->s16GEN_CAREER_TOTAL_W_AB);
}

int _CareerSlugging(const Stats_tDBForm* p)
{
    // Hits already count each hit once, so a double adds one base, a triple two and a home run
    // three. 100 hits with 20 doubles, 5 triples and 15 home runs are 175 bases.
    const int iBases = p->s16GEN_CAREER_TOTAL_HITS + p->s16GEN_CAREER_TOTAL_L_2B +
                       2 * p->s16GEN_CAREER_TOTAL_SV_3B + 3 * p->s16GEN_CAREER_TOTAL_CG_HR;
    return _Per1000(iBases, p->s16GEN_CAREER_TOTAL_W_AB);
}

// Hits and walks over at bats and walks; no other way of reaching base enters.
int _CareerOnBase(const Stats_tDBForm* p)
{
    return _Per1000(p->s16GEN_CAREER_TOTAL_HITS + p->s16GEN_CAREER_TOTAL_BB,
                    p->s16GEN_CAREER_TOTAL_W_AB + p->s16GEN_CAREER_TOTAL_BB);
}

// Earned runs per nine innings; false without an inning.
bool _CareerERA(const Stats_tDBForm* p, float* pfERA)
{
    // On false *pfERA is left untouched, so callers must test the result before using it.
    if (p->s16GEN_CAREER_TOTAL_IP_SB <= 0)
        return false;
    *pfERA = 9.0f * static_cast<float>(p->s16GEN_CAREER_TOTAL_ER_RUNS) /
             static_cast<float>(p->s16GEN_CAREER_TOTAL_IP_SB);
    return true;
}

// ---- career records ----

void _BattingRecord(Stats_tDBForm* p, _tBattingCareerRecord iRecord, Season_tNewsType iNews,
                    int iValue)
{
    // The value must beat the record; a tie leaves the old holder. Without a record table nothing
    // is stored or reported.
    const Season_tCareerRecord* pRecord = Season_GetCareerBattingRecord(iRecord);
    if (pRecord == nullptr || iValue <= pRecord->iValue)
        return;
    Season_SetCareerBattingRecord(iRecord, p->aGEN_NAME, iValue);
    Season_AddToNewsLog(iNews, &_startOfFreeAgentFilings, p, iValue);
}

void _CheckCareerRecords(Stats_tDBForm* p)
{
    if (_IsPitcher(p))
    {
        float fERA = 0.0f;
        const Season_tCareerRecord* pRecord = Season_GetCareerPitchingRecord(_kPitchingCareerERA);
        if (pRecord == nullptr || !_CareerERA(p, &fERA))
            return;
        // Kept in hundredths: 50 earned runs in 180 innings are 2.50, stored as 250. Lower is
        // better here, so the comparison runs the other way from the batting records.
        const int iValue = static_cast<int>(fERA * 100.0f);
        if (iValue >= pRecord->iValue)
            return;
        Season_SetCareerPitchingRecord(_kPitchingCareerERA, p->aGEN_NAME, iValue);
        Season_AddToNewsLog(Season_kNews_Career_Record_ERA, &_startOfFreeAgentFilings, p, iValue);
        return;
    }
    // A short career with a high average must not take a record, so at least 3000 at bats and
    // walks are asked for.
    if (p->s16GEN_CAREER_TOTAL_W_AB + p->s16GEN_CAREER_TOTAL_BB < 3000)
        return;
    // Computed once because the last record is the sum of the two: 520 and 380 make 900.
    const int iSlugging = _CareerSlugging(p);
    const int iOnBase = _CareerOnBase(p);
    _BattingRecord(p, _kBattingCareerBattingAvg, Season_kNews_Career_Record_BattingAvg,
                   _CareerAvg(p));
    _BattingRecord(p, _kBattingCareerSluggingPct, Season_kNews_Career_Record_Slugging, iSlugging);
    _BattingRecord(p, _kBattingCareerOnBasePct, Season_kNews_Career_Record_OBP, iOnBase);
    _BattingRecord(p, _kBattingCareerOnBaseSlugPct, Season_kNews_Career_Record_OPS,
                   iSlugging + iOnBase);
}

// ---- hall of fame ----

// (iValue - iBase) / iStep when iValue reaches iFrom, at most iCap.
int _Term(int iValue, int iFrom, int iBase, int iStep, int iCap)
{
    // With the hits term (1650, 1500, 150, 10), 1649 hits give 0, 1650 give 1 and 1850 give 350 /
    // 150 = 2.
    return iValue >= iFrom ? std::min((iValue - iBase) / iStep, iCap) : 0;
}

// One point at iFirst, another at iSecond.
int _Steps(int iValue, int iFirst, int iSecond)
{
    return (iValue >= iFirst ? 1 : 0) + (iValue >= iSecond ? 1 : 0);
}

// (iLimit - 9 x iCount / IP as a float) / 0.3 while the integer rate is below the limit.
int _PerNinePoints(int iCount, int iIP, int iLimit)
{
    // No innings means no points, and the test also guards both divisions. With a limit of 4, 500
    // walks in 1500 innings are 3.0 per nine and earn (4 - 3) / 0.3 = 3 points.
    if (iIP <= 0 || 9 * iCount / iIP >= iLimit)
        return 0;
    const float fRate = 9.0f * static_cast<float>(iCount) / static_cast<float>(iIP);
    return std::min(static_cast<int>((static_cast<float>(iLimit) - fRate) / 0.3f), 10);
}

int _PitcherPoints(const Stats_tDBForm* p)
{
    const int W = p->s16GEN_CAREER_TOTAL_W_AB;
    const int L = p->s16GEN_CAREER_TOTAL_L_2B;
    const int IP = p->s16GEN_CAREER_TOTAL_IP_SB;
    int s = 0;
    // The winning share counts only from 111 wins on, so a brief 10-2 career earns nothing for it.
    // 111 wins give 1 point, 350 or more the full 25.
    if (W >= 111)
    {
        s += std::min((W - 100) / 10, 25);
        if (W + L > 0)
            s += _Term(W * 1000 / (W + L), 514, 513, 13, 15);
    }
    s += _Term(W - L, 20, 0, 20, 10);
    float fERA = 0.0f;
    // An average of 2.50 gives 1.5 / 0.2 = 7 points.
    if (_CareerERA(p, &fERA) && fERA <= 3.8f)
        s += std::min(static_cast<int>((4.0f - fERA) / 0.2f), 10);
    s += _Term(p->s16GEN_CAREER_TOTAL_SO, 1200, 1000, 200, 10);
    s += _PerNinePoints(p->s16GEN_CAREER_TOTAL_BB, IP, 4);
    s += _PerNinePoints(p->s16GEN_CAREER_TOTAL_HITS, IP, 10);
    s += _Term(IP, 2000, 1000, 1000, 5);
    s += _Term(p->s16GEN_CAREER_TOTAL_CG_HR, 300, 200, 100, 5);
    s += std::min(p->s16GEN_CAREER_TOTAL_SHO_RBI / 30, 5);
    return s;
}

// Points by fielding position 0..10 (first base and the designated hitter none).
constexpr std::array<int, 11> _aPositionPoints = {0, 0, 20, 0, 14, 13, 16, 3, 12, 6, 0};

// The shared career fields are read here in their batting sense: runs, runs batted in and stolen
// bases, where _PitcherPoints reads earned runs, shutouts and innings.
int _BatterPoints(const Stats_tDBForm* p)
{
    const int H = p->s16GEN_CAREER_TOTAL_HITS;
    const int G = p->s16GEN_CAREER_TOTAL_GAMES;
    const int R = p->s16GEN_CAREER_TOTAL_ER_RUNS;
    const int RBI = p->s16GEN_CAREER_TOTAL_SHO_RBI;
    const int HR = p->s16GEN_CAREER_TOTAL_CG_HR;
    const int A = _CareerAvg(p);
    int s = _Term(H, 1650, 1500, 150, 10);
    // An average of .300 earns (300 - 275) / 5 = 5 points and one more for reaching 300.
    s += _Term(A, 280, 275, 5, 9) + (A >= 300 ? 1 : 0);
    s += _Term(R, 1000, 900, 100, 8);
    s += _Term(RBI, 900, 800, 100, 8);
    if (G > 0)
        s += _Steps(R * 1000 / G, 501, 645) + _Steps(RBI * 1000 / G, 501, 645);
    s += _Term(_CareerSlugging(p), 325, 300, 25, 10);
    s += _Term(_CareerOnBase(p), 310, 300, 10, 10);
    s += HR / 200;
    if (H > 0)
        s += _Steps(HR * 100 / H, 11, 21);
    s += _Term(HR + p->s16GEN_CAREER_TOTAL_L_2B + p->s16GEN_CAREER_TOTAL_SV_3B, 500, 300, 200, 5);
    s += _Term(p->s16GEN_CAREER_TOTAL_BB, 500, 300, 200, 5);
    s += std::min(p->s16GEN_CAREER_TOTAL_IP_SB / 100, 5);
    const int iPos = p->s8GEN_POSITION;
    // A position outside the table adds nothing instead of reading past it.
    if (iPos >= 0 && iPos < static_cast<int>(_aPositionPoints.size()))
        s += _aPositionPoints[static_cast<size_t>(iPos)];
    return s;
}

void _Induct(Franchise_tFranchise* f, const Stats_tDBForm* p, int iScore)
{
    // The entries are a ring of 100: once the index has passed the last entry the first one is
    // written over and the index goes on from the second.
    int i = std::max(f->iHallOfFameIndex, 0);
    if (i >= FRANCHISE_HALL_OF_FAME_CNT)
        i = 0;
    Franchise_tHallOfFame& e = f->aHallOfFame[i];
    // The entry may hold an older, longer name. At most 23 characters are copied over the zeros,
    // so the last byte always ends the string.
    std::memset(e.aName, 0, sizeof(e.aName));
    std::memcpy(e.aName, p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(e.aName) - 1));
    e.iPosition = p->s8GEN_POSITION;
    e.iYearInducted = Franchise_GetYear();
    e.iPercentVote = iScore;
    // May become 100, one past the end; the next induction turns that into 0. Then entry 0 is
    // replaced, the index becomes 1 and the count stays at 100.
    f->iHallOfFameIndex = i + 1;
    f->iNumHallOfFame = std::clamp(f->iNumHallOfFame + 1, 1, FRANCHISE_HALL_OF_FAME_CNT);
}

}  // namespace

int _GetHallOfFameScore(Stats_tDBForm* pPlayer)
{
    if (pPlayer == nullptr)
        return 0;
    const int s = _IsPitcher(pPlayer) ? _PitcherPoints(pPlayer) : _BatterPoints(pPlayer);
    // No points at all still give 2500 / 92 = 27, 45 points give 76, and 67 or more give 100. The
    // bounds keep the result valid as a vote percentage.
    return std::clamp((s + 25) * 100 / 92, 0, 100);
}

void _RetirePlayer(Stats_tDBForm* pPlayer)
{
    if (pPlayer == nullptr)
        return;
    Stats_tDBForm* p = pPlayer;
    // Minor leaguers, the disabled and those already marked retired leave without news, record
    // check or vote. The mark is what keeps a player picked from two heaps from being announced
    // twice.
    const bool bSilent = p->s8GEN_LEAGUE_DESIGNATION <= 0 || _IsOnDL(p) ||
                         p->s8GEN_CONTRACT_LENGTH == FRANCHISE_RETIRED_MARK;
    if (!bSilent)
    {
        Season_AddToNewsLog(Season_kNews_Retired, &_startOfFreeAgentFilings, p, p->s8GEN_TEAMINX);
        _CheckCareerRecords(p);
        Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
        // A player without a club is still reported and checked for records, but gets no vote. The
        // club is read here and in the news above, so Stats_SetTeam must stay last.
        if (p->s8GEN_TEAMINX != STATS_TEAM_NONE)
        {
            const int iScore = _GetHallOfFameScore(p);
            if (iScore >= FRANCHISE_HALL_OF_FAME_SCORE)
            {
                Season_AddToNewsLog(Season_kNews_HallOfFame, &_startOfFreeAgentFilings, p, 0);
                if (f != nullptr)
                    _Induct(f, p, iScore);
            }
        }
    }
    p->s8GEN_CONTRACT_LENGTH = FRANCHISE_RETIRED_MARK;
    Stats_SetTeam(p, STATS_TEAM_NONE);
}

int _FindRetiringPlayers()
{
    // Cleared first, so a failed run also reports 0.
    _iRetirementPicks = 0;
    const int nPlayers = Stats_FindPlayerCnt(nullptr, SearchCriteria_AllSearchCriteria, 0);
    Mem_PushHeapFunc();
    std::array<SHeap*, _kHeapCnt> apHeap = {};
    // Each heap has room for every player, since each player enters a given heap at most once. If
    // one cannot be made, the function leaves before anyone is retired, even those of 44.
    for (SHeap*& pHeap : apHeap)
        if ((pHeap = SHeap_Init(std::max(nPlayers, 1))) == nullptr)
        {
            DIAG("retirement: no room for the selection heaps of %d players", nPlayers);
            Mem_PopHeapFunc(-1);
            return 0;
        }

    _ForEachPlayer(
        [&apHeap](Stats_tDBForm* p)
        {
            // Free agents and others without a club are passed over.
            if (p->s8GEN_TEAMINX >= STATS_TEAM_CLUB_CNT)
                return;
            const int iAge = p->s8GEN_AGE;
            // Retired outside the quotas and not counted in the picks. The function goes on with
            // him, and the retired mark keeps a later pick of him silent.
            if (iAge >= 44)
                _RetirePlayer(p);
            if (p->s8GEN_LEAGUE_DESIGNATION >= 1 && !_IsOnDL(p))
            {
                // A rating of 60 gives key 40 and leaves before a rating of 85 with key 15.
                if (iAge >= 29)
                    SHeap_Insert(apHeap[_kHeapWorst], 100 - Lifeline_GetRating(p), p, 0);
                // A random key makes the extraction a random choice among those who qualify.
                if (iAge >= 33 && Lifeline_GetRating(p) < 78)
                    SHeap_Insert(apHeap[_kHeapDeclining], Rand_rand() % 1000, p, 0);
                if (iAge >= 35)
                    SHeap_Insert(apHeap[_kHeapOld], Rand_rand() % 1000, p, 0);
                if (Lifeline_IsPastPeak(p, nullptr))
                {
                    // 1 from 20 to 38, 0 beyond: past 38 only the base of the key counts.
                    const int iWeight = iAge > 0 ? 38 / iAge : 0;
                    // At 30 a promise of 120 gives key 180 and one of 200 gives 100, so the less
                    // promising goes first. From 39 on the key is 300, ahead of every positive
                    // promise; _Promise is still called and still draws.
                    SHeap_Insert(apHeap[_kHeapPastPeak], 300 - iWeight * _Promise(p), p, 0);
                }
            }
            else if (iAge >= 23)
                SHeap_Insert(apHeap[_kHeapOthers], 300 - _Promise(p), p, 0);
        });

    for (int iHeap = 0; iHeap < _kHeapCnt; ++iHeap)
        for (int i = 0; i < _aPicks[static_cast<size_t>(iHeap)]; ++i)
        {
            Stats_tDBForm* p = _Pick(apHeap[static_cast<size_t>(iHeap)]);
            // When too few are declining, the lowest rated veterans make up the number. The other
            // heaps have no such reserve, so the total can fall short of 150.
            if (p == nullptr && iHeap == _kHeapDeclining)
                p = _Pick(apHeap[_kHeapWorst]);
            if (p == nullptr)
                continue;
            _RetirePlayer(p);
            // Counts picks, not people: a player taken from two heaps counts twice.
            ++_iRetirementPicks;
        }

    // The heaps are destroyed before the memory heap pushed at the start is popped.
    for (auto it = apHeap.rbegin(); it != apHeap.rend(); ++it)
        SHeap_Kill(*it);
    Mem_PopHeapFunc(-1);
    return _iRetirementPicks;
}

// The picks of the latest run; 0 before the first one.
int Franchise_GetRetirementPicks()
{
    return _iRetirementPicks;
}

void _RecyclePlayers()
{
    // Players already in the pool count towards its size, so the loop below draws just the
    // difference. With a full pool it draws nobody.
    int n = Stats_FindPlayerCnt(nullptr, SearchCriteria_NonPlayer, 0);
    const int nFree = Stats_FindPlayerCnt(nullptr, SearchCriteria_AllFreeAgents, 0);
    Mem_PushHeapFunc();
    SHeap* pHeap = SHeap_Init(std::max(nFree, 1));
    if (pHeap == nullptr)
    {
        DIAG("recycling: no room for the heap of %d free agents", nFree);
        Mem_PopHeapFunc(-1);
        return;
    }
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllFreeAgents, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllFreeAgents, 0))
    {
        Stats_tDBForm* p = *pp;
        // Free agents with a contract length above zero are not candidates.
        if (p->s8GEN_CONTRACT_LENGTH > 0)
            continue;
        // Set for every candidate, drawn or not, and even when the pool is already full.
        p->s8GEN_CONTRACT_LENGTH = 1;
        SHeap_Insert(pHeap, Rand_rand() % 1000, p, 0);
    }
    // Stops when the free agents run out, short of a full pool.
    for (; n < FRANCHISE_NON_PLAYER_POOL; ++n)
    {
        Stats_tDBForm* p = _Pick(pHeap);
        if (p == nullptr)
            break;
        Stats_SetTeam(p, STATS_TEAM_NONE);
        p->s8GEN_CONTRACT_LENGTH = 1;
    }
    SHeap_Kill(pHeap);
    Mem_PopHeapFunc(-1);
}
