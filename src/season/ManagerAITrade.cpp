// The computer general manager's trade building (see ManagerAI.h).

#include "src/season/ManagerAI.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "src/audio/Audio.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/SHeap.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseServices.h"
#include "src/season/RosterServices.h"
#include "src/season/Season.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Transactions.h"
#include "src/season/TransactionsInternal.h"
#include "src/stats/StatsCalc.h"

namespace
{
// Builds and carries out trades that the computer club starts. `_InitiateTrade` settles the motive
// and calls `ManagerAI_FormulateTrade`, which fills a heap of wanted players, picks one to three
// from a single partner club, then fills a heap of its own players and adds them to the offer
// until the two sides weigh about the same. A finished proposal goes through
// `Transactions_CheckATrade` and is performed, or may be put before a human partner. Searches at a
// position rely on the rating order that `_MakeWantedList` sets up first. `Rand_rand` is drawn
// throughout, so adding or moving a draw changes the trades that follow.
constexpr float _kAudioStep = 1.0f / 60.0f;
// Just below 2^-31: a draw of rand() times this is in [0, 1).
constexpr float _kUnitDraw = std::bit_cast<float>(0x2FFFFFEFu);
// Positions of the weakest-positions list, and per-position caps of the wanted lists.
constexpr int _kWeakPositionCnt = 3;
// Three positions or rounds of 16 give at most 48 entries, which stays within a wanted list's
// usual 50 nodes. Raising this or the number of rounds means checking that sum again.
constexpr int _kPerPositionCnt = 16;
// The skill search covers the eight fielding positions, so six at each again gives at most 48.
constexpr int _kPerSkillPositionCnt = 6;
constexpr int _kRandomRoundCnt = 3;
// The partner's weakest positions searched for players to offer.
constexpr int _kShoppedPositionCnt = 5;
// Positions closer (-1) to designated hitter (10).
constexpr int _kPositionCnt = 12;

// Called between the slow stages of `ManagerAI_FormulateTrade` so that audio keeps being updated
// while a trade is worked out. Each call advances it by one sixtieth of a second, whatever time
// has really passed.
void _Feed()
{
    Audio_Update(_kAudioStep);
}

// The largest draws round up to 2^31 when converted to float, so a factor of exactly 2^-31 could
// give 1.0. The slightly smaller factor keeps the result below 1, and so keeps the noise ranges
// built on it from reaching their upper end.
float _Draw()
{
    return static_cast<float>(Rand_rand()) * _kUnitDraw;
}

// Turns a player's value into trade weight, the unit in which the two sides are balanced. With a
// minimum value of 20, a value of 35 weighs 30, while 20 or less weighs nothing.
int _Weight(int iValue)
{
    return std::max(0, 2 * (iValue - Transactions_GetMinPlayerValue()));
}

// Every player of the league at the position, in the current view's order. One list, rewritten
// by each call.
Stats_tAccessInfo* _GetPosSearchCriteria(StatsCalc_tPos pos)
{
    static Stats_tAccessInfo aList[2];
    if (pos <= StatsCalc_kSP)
        aList[0] = {Stats_kPlayer_Pitcher_Key,
                    pos == StatsCalc_kSP ? 1u : (pos == StatsCalc_kRP ? 2u : 3u)};
    else
        aList[0] = {Stats_kPlayer_Pos_Key, static_cast<uint32_t>(pos)};
    // The null key ends the criteria. As the array is static, a callback running inside
    // `_ForEachAt` must not start another position search, or it would change the criteria of the
    // walk in progress.
    aList[1] = {Stats_kNull_Key, 0};
    return aList;
}

// The callback returns true to go on and false to end the walk. The last result is handed back as
// the cursor for the next search, so a callback must not re-sort the players.
template <class F>
void _ForEachAt(StatsCalc_tPos pos, F f)
{
    const Stats_tAccessInfo* pCriteria = _GetPosSearchCriteria(pos);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0))
        if (!f(*pp))
            return;
}

// Every player of the club at every level, however many.
template <class F>
void _ForEachOfClub(int iTeamIndex, F f)
{
    const Stats_tAccessInfo aCriteria[2] = {
        {Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeamIndex)}, {Stats_kNull_Key, 0}};
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, aCriteria, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, aCriteria, 0))
        f(*pp);
}

// Gives the size needed for a shopped list that may have to hold the entire club.
int _CountOfClub(int iTeamIndex)
{
    int n = 0;
    _ForEachOfClub(iTeamIndex, [&](Stats_tDBForm*) { ++n; });
    return n;
}

// A player's figure in the skill the club lacks, as the wanted list compares it.
int _SkillFigure(Stats_tDBForm* p, int iWeakness)
{
    // For power and hitting, the figure against right-handers counts 70 percent and the one
    // against left-handers 30, with the fraction dropped: 50 against left and 81 against right
    // give 15 + 56.7, so 71. Any weakness other than 0, 1 or 2 is compared on defence.
    switch (iWeakness)
    {
    case 0:
        return static_cast<int>(0.3f * static_cast<float>(p->s8HITTING_POWER_LHP) +
                                0.7f * static_cast<float>(p->s8HITTING_POWER_RHP));
    case 1:
        return static_cast<int>(0.3f * static_cast<float>(p->s8HITTING_LHP) +
                                0.7f * static_cast<float>(p->s8HITTING_RHP));
    case 2: return p->s8RUNNING_SPEED;
    default: return StatsCalc_CalculateDefensiveRating(p);
    }
}

// True when the candidate is already strong in the skill the club lacks (level: the club's).
bool _IsStrongIn(Stats_tDBForm* p, int iWeakness, int iLevel)
{
    // Keeps the club from offering the very players who supply what it lacks. The blend here is 75
    // to 25 and comes from `Stats_GetHitAttribute`, so its results are not interchangeable with
    // those of `_SkillFigure`. An unknown weakness holds nobody back.
    float f = 0.0f;
    switch (iWeakness)
    {
    case 0:
    case 1:
    {
        const Stats_tHitAttrType t =
            iWeakness == 0 ? Stats_kHitAttrType_Power : Stats_kHitAttrType_Overall;
        f = 0.75f * static_cast<float>(Stats_GetHitAttribute(p, t, 1, 0, 0)) +
            0.25f * static_cast<float>(Stats_GetHitAttribute(p, t, 0, 0, 0));
        break;
    }
    case 2:
        f = static_cast<float>(Stats_GetHitAttribute(p, Stats_kHitAttrType_Speed, 1, 0, 0));
        break;
    case 3: f = static_cast<float>(StatsCalc_CalculateDefensiveRating(p)); break;
    default: return false;
    }
    // The margin is five points and inclusive: at a club level of 70, a player at 75 counts as
    // strong and one at 74.75 does not.
    return f >= static_cast<float>(iLevel + 5);
}

bool _IsOtherClub(const Stats_tDBForm* p, int iTeamIndex)
{
    return _IsClub(p->s8GEN_TEAMINX) && p->s8GEN_TEAMINX != iTeamIndex;
}

void _WantWeakestPositions(int T, SHeap* pWanted)
{
    SHeap* pHoles = SHeap_Init(_kPositionCnt);
    if (pHoles == nullptr)
        return;
    StatsCalc_FillWeaknesses(T, pHoles, 0);
    for (int iHole = 0; iHole < _kWeakPositionCnt; ++iHole)
    {
        const SHeap_Node* pHole = SHeap_Extract_Max(pHoles);
        if (pHole == nullptr)
            break;
        // A larger key means a weaker position, so the weaker the club is there, the lower the
        // rating a candidate needs. A key of 40 makes the bar 60.
        const int iNeed = 100 - pHole->iKey;
        int n = 0;
        _ForEachAt(static_cast<StatsCalc_tPos>(pHole->iGeneral),
                   [&](Stats_tDBForm* p)
                   {
                       if (p->s8GEN_TEAMINX == T)
                           return false;  // everyone after him is rated lower
                       // The loyalty compared is his club's to him, used as a percentage: at 40 he
                       // is passed over in about 40 of 100 draws, at zero or below he never is for
                       // this reason.
                       if (!_IsOtherClub(p, T) || Rand_rand() % 100 < p->s8GEN_LOYALTY_TO_PLAYER)
                           return true;
                       // The noise runs from -8 to 7. Against a bar of 60, a scouted rating of 65
                       // scores from -3 to 12.
                       const int iScore = Scout_GetScoutRating(T, p) - iNeed +
                                          static_cast<int>(-8.0f + 16.0f * _Draw());
                       // Candidates come in falling order of rating, so the first negative score
                       // ends this position, even when the noise caused it.
                       if (iScore < 0)
                           return false;
                       SHeap_Insert(pWanted, iScore, p, Transactions_EvaluatePlayer(p, T));
                       return ++n < _kPerPositionCnt;
                   });
    }
}

void _WantSkill(int T, SHeap* pWanted, int iWeakness)
{
    // Indexed directly by position, hence one element more than the designated hitter's number.
    // Only catcher to right field is read below.
    Stats_tDBForm* apStarters[StatsCalc_kDH + 1];
    StatsCalc_GetStartersAtPositions(T, apStarters);
    for (int iPos = StatsCalc_kCatcher; iPos <= StatsCalc_kRF; ++iPos)
    {
        Stats_tDBForm* pStarter = apStarters[iPos];
        if (pStarter == nullptr)
            continue;
        const int iStarterRating = Scout_GetScoutRating(T, pStarter);
        const int iStarterFigure = _SkillFigure(pStarter, iWeakness);
        int n = 0;
        _ForEachAt(static_cast<StatsCalc_tPos>(iPos),
                   [&](Stats_tDBForm* p)
                   {
                       // The walk runs from the best rated down, so once it meets one of the
                       // club's own players, the rest are rated no higher than he is.
                       if (p->s8GEN_TEAMINX == T)
                           return false;
                       if (!_IsOtherClub(p, T) || Scout_GetScoutRating(T, p) < iStarterRating)
                           return true;
                       // The candidate must beat the starter's figure by more than 15 percent as
                       // well as match his scouted rating. Against a starter at 60, a figure of 70
                       // qualifies and 68 does not. The key is the gain itself, so the biggest
                       // improvement comes out of the heap first.
                       const int iFigure = _SkillFigure(p, iWeakness);
                       if (static_cast<float>(iFigure) <=
                           1.15f * static_cast<float>(iStarterFigure))
                           return true;
                       if (n == _kPerSkillPositionCnt)
                           return false;
                       SHeap_Insert(pWanted, iFigure - iStarterFigure, p,
                                    Transactions_EvaluatePlayer(p, T));
                       ++n;
                       return true;
                   });
    }
}

// Three rounds at random positions: bargains (motive 1) or young players (motive 2).
void _WantAtRandomPositions(int T, int iMotive, SHeap* pWanted)
{
    const int iAvgSalary = Finance_GetAvgTeamSalary(T);
    const int iAvgAge = Lifeline_GetAvgTeamAge(T);
    for (int iRound = 0; iRound < _kRandomRoundCnt; ++iRound)
    {
        // Gives -1 to 10, closer to designated hitter. Rounds draw independently, so a position
        // can repeat and list the same player twice; only one entry is finally taken from the list
        // as the main target.
        const auto pos = static_cast<StatsCalc_tPos>(Rand_rand() % _kPositionCnt - 1);
        int n = 0;
        _ForEachAt(pos,
                   [&](Stats_tDBForm* p)
                   {
                       if (!_IsOtherClub(p, T))
                           return true;
                       int iScore = 0;
                       if (iMotive == ManagerAI_kMotive_Bargain)
                       {
                           // A negative amount means he is paid less than he is worth, and the
                           // sign is turned so that the best bargain ranks highest. An amount of
                           // -10 scores from 7 to 12 with the noise of -3 to 2.
                           const int iOverpaid = Finance_GetAmountOverpaid(p);
                           if (p->s16GEN_SALARY > iAvgSalary || iOverpaid > 0)
                               return true;
                           iScore = -iOverpaid + static_cast<int>(-3.0f + 6.0f * _Draw());
                       }
                       else
                       {
                           if (p->s8GEN_AGE > iAvgAge)
                               return true;
                           // Potential less age, with noise of -8 to 7: potential 80 at age 22
                           // gives 58, so a score from 50 to 65. Low scores do not end the walk,
                           // since the players are ordered by rating and not by this score.
                           iScore = Scout_GetPotentialRating(T, p) - p->s8GEN_AGE +
                                    static_cast<int>(-8.0f + 16.0f * _Draw());
                       }
                       SHeap_Insert(pWanted, iScore, p, Transactions_EvaluatePlayer(p, T));
                       return ++n < _kPerPositionCnt;
                   });
    }
}

bool _HasDuplicate(int n, Stats_tDBForm* const* pp)
{
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (pp[i]->s16GENERAL_ID == pp[j]->s16GENERAL_ID)
                return true;
    return false;
}

int _BestRating(int n, Stats_tDBForm* const* pp)
{
    // The lowest value a signed 8-bit rating can hold, so any real rating replaces it; an empty
    // list returns it unchanged.
    int iBest = -128;
    for (int i = 0; i < n; ++i)
        iBest = std::max<int>(iBest, pp[i]->s8GEN_RATING);
    return iBest;
}
}  // namespace

int ManagerAI_DetermineMotive(int)
{
    // An even choice on the low bit of one draw. Bargain and youth are never chosen here, and the
    // club passed in plays no part.
    return (Rand_rand() & 1) != 0 ? ManagerAI_kMotive_Weakness : ManagerAI_kMotive_WeakestPositions;
}

int ManagerAI_GetTeamAverageForWeakness(int iTeamIndex, int iWeakness, int bIsOffseason)
{
    static constexpr Stats_tHitAttrType aSkill[3] = {
        Stats_kHitAttrType_Power, Stats_kHitAttrType_Overall, Stats_kHitAttrType_Speed};
    if (iWeakness >= 0 && iWeakness < 3)
        return bIsOffseason ? StatsCalc_CalculateTeamRatingOffseason(iTeamIndex, aSkill[iWeakness])
                            : StatsCalc_CalculateTeamRating(iTeamIndex, aSkill[iWeakness], 0, 0);
    if (iWeakness == 3)
        return bIsOffseason ? StatsCalc_CalculateTeamDefRatingOffseason(iTeamIndex)
                            : StatsCalc_CalculateTeamDefRating(iTeamIndex);
    return 0;
}

// Reads up to the first null, so the offer must be packed from the front, as
// `ManagerAI_FormulateTrade` does by adding at `nGive`.
int _AlreadyOfferingPos(Stats_tDBForm** ppStats, int iPos)
{
    for (int i = 0; ppStats != nullptr && i < TRANSACTIONS_TRADE_SLOTS && ppStats[i] != nullptr;
         ++i)
        if (ppStats[i]->s8GEN_POSITION == iPos)
            return 1;
    return 0;
}

void _MakeWantedList(int iTeamIndex, int iMotive, SHeap* pPlayersWanted, int iTeamWeakness)
{
    if (!_IsClub(iTeamIndex) || pPlayersWanted == nullptr)
        return;
    // Searches meet better players first.
    Stats_SortDBByKey(Stats_kPlayer_Rating_Key);
    switch (iMotive)
    {
    case ManagerAI_kMotive_WeakestPositions:
        _WantWeakestPositions(iTeamIndex, pPlayersWanted);
        break;
    case ManagerAI_kMotive_Weakness: _WantSkill(iTeamIndex, pPlayersWanted, iTeamWeakness); break;
    case ManagerAI_kMotive_Bargain:
    case ManagerAI_kMotive_Youth:
        _WantAtRandomPositions(iTeamIndex, iMotive, pPlayersWanted);
        break;
    default: break;
    }
}

int _DecidePlayersWanted(int iTeamIndex, SHeap* pPlayersWanted, Stats_tDBForm** ppPlayersToGet,
                         int* pHelp, int* iWantCnt)
{
    *iWantCnt = 0;
    const int nEntries = SHeap_GetSize(pPlayersWanted);
    // Drops a random number of the top entries, fewer than a third, so the club does not always
    // chase its first choice: 30 entries lose 0 to 9, and 4 lose none. The test also avoids a
    // remainder by zero with fewer than three entries.
    if (nEntries / 3 > 0)
        for (int iDrop = Rand_rand() % (nEntries / 3); iDrop > 0; --iDrop)
            SHeap_Extract_Max(pPlayersWanted);
    const SHeap_Node* pFirst = SHeap_Extract_Max(pPlayersWanted);
    if (pFirst == nullptr)
        return 0;
    Stats_tDBForm* pGet = static_cast<Stats_tDBForm*>(pFirst->pObj);
    ppPlayersToGet[0] = pGet;
    for (int i = 1; i < TRANSACTIONS_TRADE_SLOTS; ++i)
        ppPlayersToGet[i] = nullptr;
    int iWeight = _Weight(pFirst->iGeneral);
    *pHelp = pFirst->iKey;

    int nWant = Rand_rand() % 3 + 1;
    // His club's minor leaguers, one walk for all the further players wanted.
    const Stats_tAccessInfo aMinors[3] = {
        {Stats_kPlayer_Team_Key, static_cast<uint32_t>(pGet->s8GEN_TEAMINX)},
        {Stats_kPlayer_MajorMinor_Key, 1},
        {Stats_kNull_Key, 0}};
    // The cursor carries over from one place to the next, so no minor leaguer can be taken twice.
    Stats_tDBForm** pp = nullptr;
    for (int iPlace = nWant - 1; iPlace >= 1; --iPlace)
    {
        Stats_tDBForm* pTaken = nullptr;
        while (pTaken == nullptr && (pp = Stats_FindNextPlayer(pp, aMinors, 0)) != nullptr)
            if (*pp != pGet && Rand_rand() % 100 < 71)
                pTaken = *pp;
        if (pTaken == nullptr)
        {
            // Places are filled from the last one down, so stopping midway would leave a gap after
            // the main player. Clearing them and asking for him alone keeps the list packed.
            nWant = 1;
            for (int i = 1; i < TRANSACTIONS_TRADE_SLOTS; ++i)
                ppPlayersToGet[i] = nullptr;
            break;
        }
        ppPlayersToGet[iPlace] = pTaken;
        iWeight += _Weight(Transactions_EvaluatePlayer(pTaken, iTeamIndex));
    }
    *iWantCnt = nWant;
    return iWeight;
}

void _MakeShoppedList(int iTeamIndex, int iMotive, Stats_tDBForm* pPlayerToGet,
                      SHeap* pPlayersShopped)
{
    if (!_IsClub(iTeamIndex) || pPlayersShopped == nullptr)
        return;
    if (iMotive == ManagerAI_kMotive_Youth || iMotive == ManagerAI_kMotive_Bargain)
    {
        // These two motives shop the club's own players without regard to the partner, so they
        // need no wanted player. Bargain leaves out anyone paid less than he is worth.
        _ForEachOfClub(iTeamIndex,
                       [&](Stats_tDBForm* p)
                       {
                           const int iValue = Transactions_EvaluatePlayer(p, iTeamIndex);
                           if (iMotive == ManagerAI_kMotive_Youth)
                               SHeap_Insert(pPlayersShopped, iValue, p, 44 - p->s8GEN_AGE);
                           else if (const int iOverpaid = Finance_GetAmountOverpaid(p);
                                    iOverpaid >= 0)
                               SHeap_Insert(pPlayersShopped, iValue, p, -iOverpaid);
                       });
        return;
    }
    if (pPlayerToGet == nullptr)
        return;
    SHeap* pHoles = SHeap_Init(_kPositionCnt);
    if (pHoles == nullptr)
        return;
    const int iRating = StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, iTeamIndex, 1);
    // The holes are the partner's, not the club's: players are sought where the other side is
    // weakest, which makes the offer useful to it.
    StatsCalc_FillWeaknesses(pPlayerToGet->s8GEN_TEAMINX, pHoles, 0);
    bool bStarters = false;
    for (int i = 0; i < _kShoppedPositionCnt; ++i)
    {
        const SHeap_Node* pHole = SHeap_Extract_Max(pHoles);
        if (pHole == nullptr)
            break;
        const auto pos = static_cast<StatsCalc_tPos>(pHole->iGeneral);
        bStarters = bStarters || pos == StatsCalc_kSP;
        StatsCalc_FillShoppedPlayers(iTeamIndex, pos, pPlayerToGet, pPlayersShopped, iRating);
    }
    // For the weakness motive starting pitchers are shopped in any case; the flag prevents
    // searching them twice when they were already among the partner's holes.
    if (iMotive == ManagerAI_kMotive_Weakness && !bStarters)
        StatsCalc_FillShoppedPlayers(iTeamIndex, StatsCalc_kSP, pPlayerToGet, pPlayersShopped,
                                     iRating);
}

int ManagerAI_FormulateTrade(int iTeamIndex, int iMotive, int* iWantCnt, int* iGiveCnt,
                             Stats_tDBForm** ppPlayersToGet, Stats_tDBForm** ppPlayersToTrade)
{
    if (iWantCnt == nullptr || iGiveCnt == nullptr || ppPlayersToGet == nullptr ||
        ppPlayersToTrade == nullptr)
        return 0;
    *iGiveCnt = 0;
    if (!_IsClub(iTeamIndex) || iMotive < 0 || iMotive >= ManagerAI_kMotive_Cnt)
        return 0;
    const int T = iTeamIndex, M = iMotive;
    // From here each way out must pop this mark, which is why failures go through `fail`. A failed
    // call may leave wanted players and their count filled in, so callers must go by the return
    // value.
    const int iMark = Mem_PushHeapFunc();
    if (iMark < 0)
        return 0;
    // Motives 1 and 2 shop every player of the club, who may be more than a list's usual 50.
    const int nShopped = std::max(MANAGERAI_LIST_NODES, _CountOfClub(T));
    SHeap* pWanted = SHeap_Init(MANAGERAI_LIST_NODES);
    SHeap* pShopped = SHeap_Init(nShopped);

    const auto fail = [&]
    {
        *iGiveCnt = 0;
        Mem_PopHeapFunc(iMark);
        return 0;
    };
    if (pWanted == nullptr || pShopped == nullptr)
        return fail();

    int iWeakness = -1, iLevel = 0;
    if (M == ManagerAI_kMotive_Weakness)
    {
        _Feed();
        iWeakness = Season_FindTeamWeakness(T);
        if (iWeakness < 0)
            return fail();
        iLevel = ManagerAI_GetTeamAverageForWeakness(T, iWeakness, 0);
        _Feed();
    }

    _MakeWantedList(T, M, pWanted, iWeakness);
    _Feed();
    if (SHeap_GetSize(pWanted) < 4)
        return fail();

    int iHelp = 0;
    const int iWantedWeight = _DecidePlayersWanted(T, pWanted, ppPlayersToGet, &iHelp, iWantCnt);
    _Feed();
    if (*iWantCnt == 0 || iWantedWeight < Transactions_GetMinPlayerValue())
        return fail();

    Stats_tDBForm* pGet = ppPlayersToGet[0];
    _MakeShoppedList(T, M, pGet, pShopped);
    _Feed();

    // The offer should weigh between 88 and 111 percent of what is wanted. A wanted weight of 130
    // gives 114 to 144.
    const int iLo = static_cast<int>(0.88f * static_cast<float>(iWantedWeight));
    const int iHi = static_cast<int>(1.11f * static_cast<float>(iWantedWeight));
    for (int i = 0; i < TRANSACTIONS_TRADE_SLOTS; ++i)
        ppPlayersToTrade[i] = nullptr;
    int nGive = 0, iGiven = 0;
    // The club's overall rating may not fall by more than 2 percent. From 85 the floor is 83.3, so
    // a new rating of 84 passes and 83 does not.
    const float fFloor =
        0.98f * static_cast<float>(StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, T, 1));
    const int8_t iGetClub = pGet->s8GEN_TEAMINX;
    const uint8_t cGetRole = pGet->cPITCH_ROLE;
    const int8_t iGetRotation = pGet->s8STARTING_PITCHING_ORDER;

    if (M == ManagerAI_kMotive_Weakness && pGet->s8GEN_POSITION >= StatsCalc_kCatcher)
    {
        // The newcomer would take this starter's place, so the starter is offered first. If his
        // weight alone reaches `iLo`, the loop below adds nobody.
        if (Stats_tDBForm* pStarter = StatsCalc_GetStarterAtPos(T, pGet->s8GEN_POSITION))
        {
            ppPlayersToTrade[nGive++] = pStarter;
            iGiven += _Weight(Transactions_EvaluatePlayer(pStarter, T));
        }
    }

    const int iMin = Transactions_GetMinPlayerValue();
    // A node taken out is gone for this attempt, whichever test rejects the player. Running out of
    // candidates before the offer is heavy enough abandons the trade.
    while (iGiven < iLo && nGive < TRANSACTIONS_TRADE_SLOTS)
    {
        const SHeap_Node* pNode = SHeap_Extract_Max(pShopped);
        if (pNode == nullptr)
            return fail();
        Stats_tDBForm* p = static_cast<Stats_tDBForm*>(pNode->pObj);
        // About 29 in 100 candidates are passed over at random, so the same lists do not always
        // lead to the same offer.
        if (Rand_rand() % 100 >= 71)
            continue;
        // At most one fielder per position is added, so the club does not empty a position;
        // pitchers are exempt.
        if (!_IsPitcher(p) && _AlreadyOfferingPos(ppPlayersToTrade, p->s8GEN_POSITION))
            continue;
        if (M == ManagerAI_kMotive_Weakness && _IsStrongIn(p, iWeakness, iLevel))
            continue;
        const int iWeight = 2 * (pNode->iKey - iMin);
        if (iGiven + iWeight > iHi)
            continue;
        // Puts the wanted player on the club just long enough to rate it as it would be after the
        // trade. His club, role and rotation place must be restored before any `continue`, or a
        // rejected candidate would leave him changed.
        Stats_SetTeam(pGet, T);
        const int iNewRating = StatsCalc_CalcNewTeamRating(T, ppPlayersToTrade, p);
        Stats_SetTeam(pGet, iGetClub);
        pGet->cPITCH_ROLE = cGetRole;
        pGet->s8STARTING_PITCHING_ORDER = iGetRotation;
        if (fFloor > static_cast<float>(iNewRating))
            continue;
        ppPlayersToTrade[nGive++] = p;
        // A player below the minimum value has a negative weight, which passes the upper limit but
        // must not lower the total, so he counts as nothing.
        iGiven += std::max(0, iWeight);
    }

    *iGiveCnt = nGive;
    SHeap_Kill(pShopped);
    SHeap_Kill(pWanted);
    Mem_PopHeapFunc(iMark);
    return 1;
}

int _InitiateTrade(int iTeamIndex, int iMotive, int* bHumanFlag)
{
    int iFlag = 0;
    int* pFlag = bHumanFlag != nullptr ? bHumanFlag : &iFlag;
    *pFlag = 0;
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || !s->choices.bCPUTrade || Season_IsPastTradeDeadline())
        return 0;
    // The order of these two fallbacks matters: without finances a bargain becomes youth, and
    // outside a franchise that youth then becomes weakest positions.
    if (iMotive == ManagerAI_kMotive_Bargain && !Finance_GetFinanceMode())
        iMotive = ManagerAI_kMotive_Youth;
    if (iMotive == ManagerAI_kMotive_Youth && !Franchise_IsFranchiseMode())
        iMotive = ManagerAI_kMotive_WeakestPositions;

    Stats_tDBForm* apGet[TRANSACTIONS_TRADE_SLOTS] = {};
    Stats_tDBForm* apGive[TRANSACTIONS_TRADE_SLOTS] = {};
    int nWant = 0, nGive = 0;
    if (!ManagerAI_FormulateTrade(iTeamIndex, iMotive, &nWant, &nGive, apGet, apGive))
        return 0;
    if (nWant == 0 || nGive == 0 || _HasDuplicate(nWant, apGet) || _HasDuplicate(nGive, apGive))
        return 0;

    // The first wanted player's club speaks for all of them, since the further ones are drawn from
    // his club's minor leaguers.
    const int iPartner = apGet[0]->s8GEN_TEAMINX;
    if (Season_GetPlayerInxForTeam(iPartner) < 0)
    {
        if (Transactions_CheckATrade(nGive, nWant, apGive, apGet))
        {
            Transactions_PerformAITrade(nGive, nWant, apGive, apGet);
            return 1;
        }
        // A refusal by another computer club costs each player offered 3 points of loyalty to his
        // team, kept within bounds: 40 becomes 37.
        for (int i = 0; i < nGive; ++i)
            apGive[i]->s8GEN_LOYALTY_TO_TEAM =
                static_cast<int8_t>(Stats_LoyaltyCheckBounds(apGive[i]->s8GEN_LOYALTY_TO_TEAM - 3));
        return 0;
    }
    *pFlag = 1;
    // The human is interrupted only if the setting allows it, the best player asked for is at most
    // 12 points above the best offered (85 needs at least 73), and the trade passes the check with
    // the sides swapped, as the partner sees it. The result stays 0 because nothing has been
    // traded yet; the flag tells the caller a human was involved.
    if (s->choices.bInterruptTrade == 1 &&
        _BestRating(nWant, apGet) <= _BestRating(nGive, apGive) + 12 &&
        Transactions_CheckATrade(nWant, nGive, apGet, apGive))
        Transactions_JumptoTradeScreen(nGive, nWant, apGive, apGet, 1);
    return 0;
}
