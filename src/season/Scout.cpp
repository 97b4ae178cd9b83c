// Scouted views of ratings and the user scout's search for foreign prospects.

#include "src/season/Scout.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "src/core/main/Rand.h"
#include "src/season/Coach.h"
#include "src/season/Franchise.h"
#include "src/season/Lifeline.h"
#include "src/season/Season.h"
#include "src/season_screens/Rosters.h"
#include "src/shell/NameGen.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

// Shows ratings as a scout would see them and now and then turns up a new prospect. The views
// choose a scout, either a club's or the user's, and pass a current, past, future or potential
// rating through _AdjustRating; with scouting off or no scout found they return the unblurred
// figure. The blur is seeded from the player and the scout, so repeated looks agree. The prospect
// search judges a generated player by the same user view and keeps him in the shared
// _SpecialPlayerGuru for the dialog.
SpecialPlayerGuru _SpecialPlayerGuru;

namespace
{
// Part of every blur seed, so changing it changes the scouted ratings throughout the game.
constexpr uint32_t _kScoutSeed = 82734689;
constexpr int _kProspectTries = 5;
constexpr int _kProspectPotential = 71;
constexpr int _kClubCnt = 30;

// Kept between calls like the club table below, and checked by _GetUserScout before each use.
Coach_tDBForm* _pUserScout = nullptr;
// Each club's scout as last found; checked before every use (see _StillScoutOf).
Coach_tDBForm* _apClubScout[_kClubCnt] = {};

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}

// True when the record still lies among the loaded coaches and is the club's scouting director.
// Hirings, firings and a reloaded coach file all fail or pass this as a fresh look-up would.
bool _StillScoutOf(const Coach_tDBForm* c, int iTeam)
{
    const Coach_tDBForm* pBase = Coach_GetDataBase();
    // The range test must precede the field reads, because a kept pointer may refer to a coach
    // array that has since been replaced.
    if (c == nullptr || pBase == nullptr || c < pBase || c >= pBase + Coach_GetCoachCnt())
        return false;
    return c->s8GEN_TEAMINX == iTeam && c->cGEN_IS_A_SCOUT == 'S';
}

// The club's scout; null for a club outside 0..29 or without one. Looking the staff up walks
// every coach, so the last answer is kept while it stays true.
Coach_tDBForm* _ClubScout(int iTeam)
{
    if (iTeam < 0 || iTeam >= _kClubCnt)
        return nullptr;
    // A reference, so the fresh look-up below is stored in the table as well as returned.
    Coach_tDBForm*& c = _apClubScout[iTeam];
    if (!_StillScoutOf(c, iTeam))
        c = Coach_GetCoach(iTeam, _kScout);
    return c;
}

int _Judgement(int iRating)
{
    return std::clamp(iRating, 0, 100);
}

// A scout judges pitchers and hitters with separate skills. Both pointers must be non-null.
int _JudgementFor(const Coach_tDBForm* pScout, const Stats_tDBForm* p)
{
    return _IsPitcher(p) ? pScout->s8COACH_PITCHRATING : pScout->s8COACH_HITRATING;
}

// Shrinks the blur with age: a player of 21 gets the full width, one of 22 gets 0.7 of it, and
// from 31 on it stays at 0.2.
float _AgeWeight(int iAge)
{
    if (iAge < 22)
        return 1.0f;
    if (iAge < 25)
        return 0.7f;
    if (iAge < 28)
        return 0.5f;
    if (iAge < 31)
        return 0.3f;
    return 0.2f;
}
}  // namespace

// ---- on and off ----

int Scout_IsScoutingOn()
{
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    // Roster screens show unblurred ratings even when the franchise has scouts switched on.
    return Franchise_IsFranchiseMode() && f != nullptr && f->choices.bScoutsOn != 0 &&
           !Rosters_IsRosterScreen(StDisp_GetScreen(0));
}

void Scout_SetScoutingOn(int bOn)
{
    if (Franchise_tFranchise* f = Franchise_GetCurrentFranchise())
        f->choices.bScoutsOn = static_cast<int8_t>(bOn != 0);
}

// ---- the scout's eye ----

Coach_tDBForm* _GetUserScout()
{
    const int iTeam = Franchise_GetTeam();
    // A change of the user's club fails this check too, so the old club's scout is not carried
    // over.
    if (!_StillScoutOf(_pUserScout, iTeam))
        _pUserScout = Coach_GetCoach(iTeam, _kScout);
    return _pUserScout;
}

float _GetScoutFactor(Coach_tDBForm* pScout, Stats_tDBForm* pStats)
{
    if (pScout == nullptr || pStats == nullptr)
        return 0.0f;
    int iBonus;
    // Tested first, so a rookie on the scout's own club is covered by the rookie bonus and not the
    // own-team one.
    if (pStats->s16GEN_EXPERIENCE < 3001 && pStats->s8GEN_AGE < 24 && pStats->s8GEN_YEARS_TEAM <= 0)
        iBonus = Coach_GetScoutRookiesBonus(pScout);
    else if (pStats->s8GEN_TEAMINX == pScout->s8GEN_TEAMINX)
        iBonus = Coach_GetScoutOwnTeamBonus(pScout);
    else
        iBonus = Coach_GetScoutOtherTeamBonus(pScout);
    // The factor scales the blur: a bonus of 0 keeps all of it, 25 halves it and 50 or more
    // removes it.
    return std::clamp(1.0f - static_cast<float>(iBonus) / 50.0f, 0.0f, 1.0f);
}

// Shifts a rating by a repeatable error of at most s points. Example: skill 60, age 23 and factor
// 0.5 give 0.16 * 40 * 0.7 = 4.48, cut to 4 and then halved to 2, so an 80 is seen as 78 to 81.
int _AdjustRating(int iScoutRating, int iRating, int iAge, float fScoutFactor,
                  Stats_tDBForm* pStats)
{
    const int J = _Judgement(iScoutRating);
    const float fFactor = std::clamp(fScoutFactor, 0.0f, 1.0f);
    int iNameSum = 0;
    // Up to six characters of the name separate players with equal ratings; a null player adds
    // nothing.
    for (int i = 0; pStats != nullptr && i < 6; ++i)
        iNameSum += static_cast<int8_t>(pStats->aGEN_NAME[i]);
    // The seed depends only on rating, name and skill. Without it the same player would show a
    // different rating at every look.
    Rand_srand(static_cast<uint32_t>(iRating + iNameSum + J) + _kScoutSeed);
    // A skill of 100 makes the width 0, so such a scout sees the exact rating.
    const int iWide = static_cast<int>(0.16f * static_cast<float>(100 - J) * _AgeWeight(iAge));
    const int s = static_cast<int>(static_cast<float>(iWide) * fFactor);
    // 0x2FFFFFEF: just below 2^-31, so a draw never reaches 1.
    const float u = static_cast<float>(Rand_rand()) * std::bit_cast<float>(0x2FFFFFEFu);
    const float fS = static_cast<float>(s);
    const int iSeen = static_cast<int>(static_cast<float>(iRating) + (-fS + 2.0f * fS * u));
    // Puts the generator on a new seed, or every later draw in the game would follow from the last
    // player viewed.
    Rand_srand(psGetRandomSeed());
    return std::clamp(iSeen, 0, 100);
}

int _GetLifeRating(Coach_tDBForm* pScout, Stats_tDBForm* pStats)
{
    return _AdjustRating(_JudgementFor(pScout, pStats), pStats->s8GEN_RATING, pStats->s8GEN_AGE,
                         _GetScoutFactor(pScout, pStats), pStats);
}

int _GetPotentialRating(Coach_tDBForm* pScout, Stats_tDBForm* pStats)
{
    const int J = _JudgementFor(pScout, pStats);
    const float fFactor = _GetScoutFactor(pScout, pStats);
    const int iNow = _AdjustRating(J, pStats->s8GEN_RATING, pStats->s8GEN_AGE, fFactor, pStats);
    const int iPeak =
        _AdjustRating(J, pStats->s8GEN_POTENTIAL_RATING, pStats->s8GEN_AGE, fFactor, pStats);
    // The two ratings are blurred with different seeds, so the peak can come out below the
    // present; the larger keeps potential from falling under current ability.
    return std::max(iNow, iPeak);
}

// ---- views ----

int Scout_GetScoutRating(int iTeamIndex, Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    Coach_tDBForm* pScout = Scout_IsScoutingOn() ? _ClubScout(iTeamIndex) : nullptr;
    return pScout != nullptr ? _GetLifeRating(pScout, pStats) : pStats->s8GEN_RATING;
}

int Scout_GetScoutValue(int iTeamIndex, Stats_tDBForm* pStats)
{
    // Value and rating are one figure here, so Minors_FindPosition and Minors_FindBestMinor in
    // effect rank by scouted rating.
    return Scout_GetScoutRating(iTeamIndex, pStats);
}

int Scout_GetDispRating(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    Coach_tDBForm* pScout = Scout_IsScoutingOn() ? _GetUserScout() : nullptr;
    return pScout != nullptr ? _GetLifeRating(pScout, pStats) : pStats->s8GEN_RATING;
}

int Scout_GetPotentialRating(int iTeamIndex, Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    // Outside franchise mode the current rating stands in for potential.
    if (!Franchise_IsFranchiseMode())
        return pStats->s8GEN_RATING;
    // A negative club index skips the scouts and gets the stored potential.
    if (Scout_IsScoutingOn() && iTeamIndex >= 0)
        if (Coach_tDBForm* pScout = _ClubScout(iTeamIndex))
            return _GetPotentialRating(pScout, pStats);
    return pStats->s8GEN_POTENTIAL_RATING;
}

int Scout_DispPotentialRating(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return 0;
    Coach_tDBForm* pScout = Scout_IsScoutingOn() ? _GetUserScout() : nullptr;
    return pScout != nullptr ? _GetPotentialRating(pScout, pStats) : pStats->s8GEN_POTENTIAL_RATING;
}

int Scout_GetLastYearRating(Stats_tDBForm* pStats, int bUseScouts)
{
    if (pStats == nullptr)
        return 0;
    const int iLast = Lifeline_GetFutureRating(pStats, -1);
    Coach_tDBForm* pScout = bUseScouts && Scout_IsScoutingOn() ? _GetUserScout() : nullptr;
    if (pScout == nullptr)
        return iLast;
    // Uses last year's age, so a player now 22 is blurred with the wider weight for 21.
    return _AdjustRating(_JudgementFor(pScout, pStats), iLast, pStats->s8GEN_AGE - 1,
                         _GetScoutFactor(pScout, pStats), pStats);
}

int Scout_GetFutureRating(int iTeamIndex, Stats_tDBForm* pStats, int iYears)
{
    if (pStats == nullptr)
        return 0;
    const int iFuture = Lifeline_GetFutureRating(pStats, iYears);
    Coach_tDBForm* pScout = Scout_IsScoutingOn() ? _ClubScout(iTeamIndex) : nullptr;
    if (pScout == nullptr)
        return iFuture;
    // The blur weight follows today's age however many years ahead the rating lies.
    return _AdjustRating(_JudgementFor(pScout, pStats), iFuture, pStats->s8GEN_AGE,
                         _GetScoutFactor(pScout, pStats), pStats);
}

int Scout_BiasDisplay(int iValue, int iAge, int bPitch, Stats_tDBForm* pStats)
{
    Coach_tDBForm* pScout = Scout_IsScoutingOn() ? _GetUserScout() : nullptr;
    if (pScout == nullptr)
        return iValue;
    // The factor is fixed at 1, so the scout's bonuses do not narrow the blur of these values.
    return _AdjustRating(bPitch ? pScout->s8COACH_PITCHRATING : pScout->s8COACH_HITRATING, iValue,
                         iAge, 1.0f, pStats);
}

int Lifeline_GetProgress(Stats_tDBForm* pStats, int bUseScouts)
{
    if (pStats == nullptr)
        return 0;
    // Both sides must come from the same kind of view; mixing a blurred rating with an exact one
    // would show the blur as progress.
    if (bUseScouts)
        return Scout_GetDispRating(pStats) - Scout_GetLastYearRating(pStats, 1);
    return pStats->s8GEN_RATING - Scout_GetLastYearRating(pStats, 0);
}

// ---- prospects ----

bool _RecycleRandomGuy(int bHitter, int iNumAttempts)
{
    // iNumAttempts is the number of tries already used, so 0 allows five.
    for (int iTry = iNumAttempts; iTry < _kProspectTries; ++iTry)
    {
        // 1. The last hitter (or pitcher) among the first n free agents by player number.
        // Hitters are the fielding positions a player can be generated at.
        const int n = Rand_rand() % 300;
        Stats_SortDBByKey(Stats_kPlayer_ID_Key);
        Stats_tDBForm* pFree = nullptr;
        int k = 0;
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllFreeAgents, 0);
             pp != nullptr && k < n; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllFreeAgents, 0))
        {
            // Counts every free agent, not just those of the wanted kind, so a small n may pass no
            // match and end the search.
            ++k;
            const int iPos = (*pp)->s8GEN_POSITION;
            if (bHitter ? iPos >= 2 && iPos <= 9 : iPos == 1)
                pFree = *pp;
        }
        if (pFree == nullptr)
            return false;
        // 2.
        _SpecialPlayerGuru.tStats = *pFree;
        // The new player is generated on a copy, leaving the free agent's own record as it was.
        Stats_tDBForm* t = &_SpecialPlayerGuru.tStats;
        LifeLine_GeneratePlayer(t, 1, 0);
        // A potential below 6 is redrawn as 6..12.
        if (t->s8GEN_POTENTIAL < 6)
            t->s8GEN_POTENTIAL = static_cast<int8_t>(Rand_rand() % 7 + 6);
        // 3.
        if (Scout_DispPotentialRating(t) >= _kProspectPotential)
        {
            NameGen_MakeNewPlayerName(t);
            // Remembers which free agent the copy came from, alongside the generated player.
            _SpecialPlayerGuru.pStats = pFree;
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                         _AddProspect_DialogCallback);
            return true;
        }
    }
    return false;
}

void Scout_LookForProspect()
{
    if (!Scout_IsScoutingOn())
        return;
    Coach_tDBForm* S = _GetUserScout();
    if (S == nullptr)
        return;
    // Negative attention counts as 0, here and in the sum, so the share stays within 0..1.
    const int iForeign = std::max<int>(S->s8SCOUT_FOREIGN, 0);
    const int iAttention = std::max<int>(S->s8SCOUT_OWN_TEAM, 0) +
                           std::max<int>(S->s8SCOUT_OTHER_TEAM, 0) +
                           std::max<int>(S->s8SCOUT_ROOKIES, 0) + iForeign;
    // Guards the division below; a scout with no attention to give finds nobody.
    if (iAttention <= 0)
        return;
    // Example: foreign attention 25 of 100 gives 0.0075; with a hitting skill of 80 and a 162-game
    // season the hitter chance is 0.006. A shorter season lowers it in proportion.
    const float f = 0.03f * static_cast<float>(iForeign) / static_cast<float>(iAttention);
    const float fSeason = static_cast<float>(Season_GetSeasonLength()) / 162.0f;
    const float fHitter =
        f * static_cast<float>(_Judgement(S->s8COACH_HITRATING)) / 100.0f * fSeason;
    const float fPitcher =
        f * static_cast<float>(_Judgement(S->s8COACH_PITCHRATING)) / 100.0f * fSeason;
    // The pitcher draw is made only when the hitter draw fails, so one call starts at most one
    // search.
    if (static_cast<double>(Rand_rand()) / 2147483647.0 < fHitter)
        _RecycleRandomGuy(1, 0);
    else if (static_cast<double>(Rand_rand()) / 2147483647.0 < fPitcher)
        _RecycleRandomGuy(0, 0);
}
