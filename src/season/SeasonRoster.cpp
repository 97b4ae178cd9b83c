// Roster upkeep of the season: the cost and effect of releasing a player during the season,
// and a player's loyalty to his club.

#include "src/season/Injury.h"
#include "src/season/SeasonRoster.h"

#include <cstdio>

#include "src/audio/Audio.h"
#include "src/core/main/Rand.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/Transactions.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"

namespace
{
// The share of the regular season gone, 0..1; a season whose first and last days coincide is
// all gone once it has started.
float _ShareGone(const Season_tSeason* s)
{
    const int iSpan = _dayInYear(&s->endOfRegularSeason) - _dayInYear(&s->openningDate);
    const int iGone = _dayInYear(&s->todaysDate) - _dayInYear(&s->openningDate);
    if (iSpan <= 0)
        return iGone > 0 ? 1.0f : 0.0f;
    // Opening on day 90, ending on day 270 and today being day 135 give 45 / 180 = 0.25.
    return static_cast<float>(iGone) / static_cast<float>(iSpan);
}

// Stats_SetTeam comes last, since the charge and the news item both read the club index from the
// player and must still find the club he is leaving.
void _Release(Stats_tDBForm* pStats, float fCost, bool bCharge)
{
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(pStats->s8GEN_TEAMINX);
    if (bCharge && pTeam != nullptr)
        pTeam->fGEN_CASH_ON_HAND = pTeam->fGEN_CASH_ON_HAND - fCost;
    Season_AddToNewsLog(Season_kNews_Released, Season_GetDate(), pStats, pStats->s8GEN_TEAMINX);
    Stats_SetTeam(pStats, -1);
}
}  // namespace

// Three quarters of the salary for the unplayed part of this season, plus half a year's salary for
// each contract year after it. A salary of 400 with a quarter of the season gone and a contract
// length of 3 costs 0.75 * 400 * 0.75 = 225, plus 0.5 * 400 * 2 = 400, so 625.
float Season_CalculateReleaseCost(Stats_tDBForm* pStats)
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || pStats == nullptr)
        return 0.0f;
    const float fSalary = static_cast<float>(pStats->s16GEN_SALARY);
    float fCost = 0.75f * fSalary * (1.0f - _ShareGone(s));
    if (pStats->s8GEN_CONTRACT_LENGTH >= 2)
        fCost = fCost + 0.5f * fSalary * static_cast<float>(pStats->s8GEN_CONTRACT_LENGTH - 1);
    return fCost;
}

// Answers 1 for a player of designation 1, aged 30 or more, whose release would still cost at
// least 1. The null tests come first, as the later terms read the player.
unsigned char Season_MustReleasePlayer(Stats_tDBForm* pStats)
{
    return Season_GetCurrentSeason() != nullptr && pStats != nullptr &&
                   pStats->s8GEN_LEAGUE_DESIGNATION == 1 && pStats->s8GEN_AGE >= 30 &&
                   Season_CalculateReleaseCost(pStats) >= 1.0f
               ? 1
               : 0;
}

// Takes the cost from the caller and charges it by the finance mode, whereas Season_ReleasePlayer2
// works the cost out itself and charges it by the franchise mode.
void Season_ReleasePlayer(Stats_tDBForm* pStats, float fCost)
{
    if (pStats != nullptr)
        _Release(pStats, fCost, Finance_GetFinanceMode() != 0);
}

void Season_ReleasePlayer2(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    _Release(pStats, Season_CalculateReleaseCost(pStats), Franchise_IsFranchiseMode() != 0);
    // A backup of -1 is read as none by _GetBackupStats. Without this reset the player would carry
    // his old club's backups to the next one, where _DepthChartValid would reject them.
    pStats->s16GEN_BACKUP_VS_RHP = pStats->s16GEN_BACKUP_VS_RHP_DH = -1;
    pStats->s16GEN_BACKUP_VS_LHP = pStats->s16GEN_BACKUP_VS_LHP_DH = -1;
    pStats->s8GEN_PERCENT_START_VS_RHP = pStats->s8GEN_PERCENT_START_VS_RHP_DH = 0;
    pStats->s8GEN_PERCENT_START_VS_LHP = pStats->s8GEN_PERCENT_START_VS_LHP_DH = 0;
}

int Season_GetPlayerLoyaltyToTeam(Stats_tDBForm* pStats)
{
    if (pStats == nullptr || pStats->s8GEN_LEAGUE_DESIGNATION < 1 || pStats->s8GEN_TEAMINX < 0)
        return 0;
    const Season_tSeason* s = Season_GetCurrentSeason();
    // The coach's bonus counts only in franchise mode with coaching on and before the last day of
    // the regular season; on that day itself the stored loyalty is returned alone.
    if (Franchise_IsFranchiseMode() && Coach_IsCoachingOn() && s != nullptr &&
        Season_DateKey(s->todaysDate) < Season_DateKey(s->endOfRegularSeason))
    {
        if (Coach_tDBForm* pCoach = Coach_GetCoach(pStats->s8GEN_TEAMINX, _kHeadCoach))
            return pStats->s8GEN_LOYALTY_TO_TEAM + Coach_GetCoachTimeOffBonus(pCoach);
    }
    return pStats->s8GEN_LOYALTY_TO_TEAM;
}

// ---- depth charts ----

namespace
{
// The lineup slot of a variant (above 0: he starts in it).
int _GetLineupSlot(const Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter)
{
    if (bRightyPitcher)
        return bDesignatedHitter ? pStats->s8HITTING_LINEUP_VS_RHP_DH
                                 : pStats->s8HITTING_LINEUP_VS_RHP;
    return bDesignatedHitter ? pStats->s8HITTING_LINEUP_VS_LHP_DH : pStats->s8HITTING_LINEUP_VS_LHP;
}

bool _Hurt(const Stats_tDBForm* p)
{
    return p->s8GEN_TIME_INJURED > 0 || p->s8GEN_TIME_LEFT_ON_DL > 0;
}

bool _StartsInAnyVariant(const Stats_tDBForm* p)
{
    // Bit 1 of the variant is the right-handed pitcher and bit 0 the designated hitter, so 2 means
    // a right-hander without one.
    for (int iVariant = 0; iVariant < 4; ++iVariant)
        if (_IsStarter(p, iVariant >> 1, iVariant & 1))
            return true;
    return false;
}

// Places 1 + the number of clubs whose rating is not lower: the best club scores 2.
void _Places(const int (*aiRating)[4], int (*aiPlace)[4])
{
    for (int t = 0; t < SEASON_CLUB_CNT; ++t)
        for (int k = 0; k < 4; ++k)
        {
            int iPlace = 1;
            // A club counts itself, and ties count against it: ratings 90, 80 and 80 give places
            // 2, 4 and 4.
            for (int o = 0; o < SEASON_CLUB_CNT; ++o)
                if (aiRating[o][k] >= aiRating[t][k])
                    ++iPlace;
            aiPlace[t][k] = iPlace;
        }
}

// The weakest area by place, power before hitting before speed before defense among equals;
// -1 when every place is better than 11.
int _Weakness(const int* aiPlace)
{
    int iWorst = 0;
    // The strict comparison settles ties by the column order that Season_FindTeamWeakness fills:
    // places 5, 12, 12 and 3 give 1, overall hitting ahead of speed.
    for (int k = 0; k < 4; ++k)
        if (aiPlace[k] > aiPlace[iWorst])
            iWorst = k;
    return aiPlace[iWorst] < 11 ? -1 : iWorst;
}

// The rebalancing prompt's club and whether its next step may run (the club's name has been
// shown since the last one).
int _iCurTeam = 0;
int _bCanCompute = 0;

// Stops at the first club from iFrom on that has no player index, and returns SEASON_CLUB_CNT when
// none is left, which the prompt takes as the end.
int _NextComputerClub(int iFrom)
{
    int i = iFrom;
    while (i < SEASON_CLUB_CNT && Season_GetPlayerInxForTeam(i) >= 0)
        ++i;
    return i;
}
}  // namespace

int _GetBackupID(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter)
{
    if (bRightyPitcher)
        return bDesignatedHitter ? pStats->s16GEN_BACKUP_VS_RHP_DH : pStats->s16GEN_BACKUP_VS_RHP;
    return bDesignatedHitter ? pStats->s16GEN_BACKUP_VS_LHP_DH : pStats->s16GEN_BACKUP_VS_LHP;
}

Stats_tDBForm* _GetBackupStats(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter)
{
    const int iID = _GetBackupID(pStats, bRightyPitcher, bDesignatedHitter);
    return iID < 0 ? nullptr : Stats_GetPlayerByID(iID);
}

int _GetPercentStart(Stats_tDBForm* pStats, int bRightyPitcher, int bDesignatedHitter)
{
    if (bRightyPitcher)
        return bDesignatedHitter ? pStats->s8GEN_PERCENT_START_VS_RHP_DH
                                 : pStats->s8GEN_PERCENT_START_VS_RHP;
    return bDesignatedHitter ? pStats->s8GEN_PERCENT_START_VS_LHP_DH
                             : pStats->s8GEN_PERCENT_START_VS_LHP;
}

// Works out the weaknesses of all clubs at once and keeps them in the season record; calls in the
// next 30 days read the stored value. With the last calculation on day 100, day 130 still reuses
// it and day 131 starts a new one.
int Season_FindTeamWeakness(int iTeamIndex)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || iTeamIndex < 0 || iTeamIndex >= SEASON_CLUB_CNT)
        return -1;
    const Season_tDate& today = s->todaysDate;
    auto sameDay = [&today](const Season_tDate& d)
    { return today.iMonth == d.iMonth && today.iDay == d.iDay; };
    if (!sameDay(s->openningDate) && !sameDay(s->startOfPostSeason) &&
        _dayInYear(&today) - _dayInYear(&s->lastWeaknessCalcDate) <= 30)
        return s->aWeaknesses[iTeamIndex];
    s->lastWeaknessCalcDate = today;
    int aiRating[SEASON_CLUB_CNT][4] = {};
    for (int t = 0; t < SEASON_CLUB_CNT; ++t)
    {
        aiRating[t][0] = StatsCalc_CalculateTeamRating(t, Stats_kHitAttrType_Power, 0, 0);
        aiRating[t][1] = StatsCalc_CalculateTeamRating(t, Stats_kHitAttrType_Overall, 0, 0);
        aiRating[t][2] = StatsCalc_CalculateTeamRating(t, Stats_kHitAttrType_Speed, 0, 0);
        aiRating[t][3] = StatsCalc_CalculateTeamDefRating(t);
        Audio_Update(1.0f / 60.0f);
    }
    int aiPlace[SEASON_CLUB_CNT][4];
    _Places(aiRating, aiPlace);
    for (int t = 0; t < SEASON_CLUB_CNT; ++t)
        s->aWeaknesses[t] = _Weakness(aiPlace[t]);
    return s->aWeaknesses[iTeamIndex];
}

int _DepthChartValid(int iTeamIndex)
{
    const bool bInjuries = Injury_IsInjuryOn() != 0;
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
    {
        if (p->s8GEN_TEAMINX != iTeamIndex || p->s8GEN_LEAGUE_DESIGNATION != 1)
            continue;
        // A hurt starter spoils the chart only while injuries are switched on; the test of backups
        // below applies either way.
        if (bInjuries && _Hurt(p) && _StartsInAnyVariant(p))
            return 0;
        for (int iVariant = 0; iVariant < 4; ++iVariant)
        {
            const int bRighty = iVariant >> 1, bDH = iVariant & 1;
            if (_GetBackupID(p, bRighty, bDH) < 0)
                continue;
            const Stats_tDBForm* b = _GetBackupStats(p, bRighty, bDH);
            if (b == nullptr || b->s8GEN_TEAMINX != iTeamIndex || b->s8GEN_LEAGUE_DESIGNATION != 1)
                return 0;
        }
    }
    return 1;
}

// Rests at most one starter for each shared backup, drawn by the starters' start percentages, and
// returns 1 when somebody sits. It does nothing before the club's first win or loss, after the
// season or for an index past the clubs.
int Season_PreGameDepthChartAdjustments(int iTeamIndex, int bRightyPitcher, int bDesignatedHitter,
                                        int nHomeOrVisit)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeamIndex);
    if (pTeam == nullptr || iTeamIndex >= SEASON_CLUB_CNT ||
        pTeam->s16STAT_W + pTeam->s16STAT_L == 0 || Season_SeasonIsOver())
        return 0;
    if (!_DepthChartValid(iTeamIndex))
    {
        // All four variants are rebuilt, since the check does not say which one failed, and this
        // call then rests nobody.
        Lineup_AutoGenerateDepthChart(iTeamIndex, 0, 0);
        Lineup_AutoGenerateDepthChart(iTeamIndex, 0, 1);
        Lineup_AutoGenerateDepthChart(iTeamIndex, 1, 0);
        Lineup_AutoGenerateDepthChart(iTeamIndex, 1, 1);
        return 0;
    }
    // The same club with the same record rests the same players. Unsigned: a record read from a
    // save may be large enough to overflow.
    Rand_srand(static_cast<uint32_t>(Franchise_GetYear()) *
               static_cast<uint32_t>(pTeam->s16STAT_W) * static_cast<uint32_t>(pTeam->s16STAT_L) *
               static_cast<uint32_t>(iTeamIndex));
    const bool bInjuries = Injury_IsInjuryOn() != 0;
    constexpr int kMaxGroups = 10, kMaxMembers = 10;
    Stats_tDBForm* apGroup[kMaxGroups][kMaxMembers] = {};
    int anMembers[kMaxGroups] = {};
    int nGroups = 0;
    for (int i = 0; Stats_tDBForm* p = Stats_GetPlayerByIndex(i); ++i)
    {
        if (p->s8GEN_TEAMINX != iTeamIndex || p->s8GEN_LEAGUE_DESIGNATION != 1 ||
            p->s8GEN_POSITION == 1 || _Hurt(p) ||
            _GetLineupSlot(p, bRightyPitcher, bDesignatedHitter) <= 0 ||
            _GetPercentStart(p, bRightyPitcher, bDesignatedHitter) >= 100)
            continue;
        const int iBackup = _GetBackupID(p, bRightyPitcher, bDesignatedHitter);
        const Stats_tDBForm* b = _GetBackupStats(p, bRightyPitcher, bDesignatedHitter);
        // The backup must be able to step in: present, fit while injuries are on, on this club and
        // not already starting in the variant.
        if (b == nullptr || (bInjuries && _Hurt(b)) || b->s8GEN_LEAGUE_DESIGNATION != 1 ||
            b->s8GEN_TEAMINX != iTeamIndex || _IsStarter(b, bRightyPitcher, bDesignatedHitter))
            continue;
        // Starters naming the same backup share a group, because he can replace only one of them.
        // Member 0 exists in each open group, since a new group gets its first member right below.
        int g = 0;
        while (g < nGroups &&
               _GetBackupID(apGroup[g][0], bRightyPitcher, bDesignatedHitter) != iBackup)
            ++g;
        if (g == nGroups)
        {
            // An eleventh backup opens no group; his starter simply plays.
            if (nGroups == kMaxGroups)
                continue;
            ++nGroups;
        }
        if (anMembers[g] < kMaxMembers)
            apGroup[g][anMembers[g]++] = p;
    }
    int bRested = 0;
    for (int g = 0; g < nGroups; ++g)
    {
        int iTotal = 0;
        for (int m = 0; m < anMembers[g]; ++m)
            iTotal += 100 - _GetPercentStart(apGroup[g][m], bRightyPitcher, bDesignatedHitter);
        // Each member's rest share is 100 less his start percentage. Shares of 20 and 30 are used
        // as they are: a draw of 0 to 19 rests the first, 20 to 49 the second, 50 to 99 nobody.
        // Shares of 60 and 80 total 140, so dividing by 1.4 makes them about 43 and 57 and
        // somebody rests.
        const float fScale = iTotal < 100 ? 1.0f : static_cast<float>(iTotal) / 100.0f;
        const int r = Rand_rand() % 100;
        float fSum = 0.0f;
        for (int m = 0; m < anMembers[g]; ++m)
        {
            fSum += static_cast<float>(
                        100 - _GetPercentStart(apGroup[g][m], bRightyPitcher, bDesignatedHitter)) /
                    fScale;
            if (fSum > static_cast<float>(r))
            {
                Lineup_GiveStarterDayOff(apGroup[g][m], bRightyPitcher, bDesignatedHitter,
                                         nHomeOrVisit);
                bRested = 1;
                break;
            }
        }
    }
    // Replaces the repeatable seed, so later draws do not follow from the club's record.
    Rand_srand(psGetRandomSeed());
    return bRested;
}

// ---- prompts ----

void Season_RebalanceTeams_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                          int, char* pTextBuffer)
{
    // Each club takes two messages: the text request gives its name and sets the flag, and the
    // next frame with the dialog open rebalances it, moves on and clears the flag. The work
    // therefore waits until the club's name has been asked for.
    switch (iMessage)
    {
    case Dialog_kMessage_Start: _iCurTeam = _NextComputerClub(0); break;
    case Dialog_kMessage_NeedText:
        if (pTextBuffer != nullptr)
        {
            const Stats_tTeamDBForm* t =
                _iCurTeam < SEASON_CLUB_CNT ? Stats_TeamDB_GetTeam(_iCurTeam) : nullptr;
            if (t != nullptr)
                std::snprintf(pTextBuffer, DIALOG_TEXT_MAX, "Fixing the %s's roster", t->aNAME);
            else
                std::snprintf(pTextBuffer, DIALOG_TEXT_MAX, " ");
        }
        _bCanCompute = 1;
        break;
    case Dialog_kMessage_StartOfFrame:
        if (!dialog_IsDialogOpen())
            break;
        // Past the last club the prompt closes itself, on a later frame than the one that did the
        // final work.
        if (_iCurTeam >= SEASON_CLUB_CNT)
        {
            dialog_Kill(0);
            break;
        }
        if (_bCanCompute)
        {
            Transactions_RebalanceTeam(_iCurTeam, 0);
            _iCurTeam = _NextComputerClub(_iCurTeam + 1);
            _bCanCompute = 0;
        }
        break;
    default: break;
    }
}

void Season_CantSignFreeAgent_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                             int, char* pTextBuffer)
{
    if (iMessage == Dialog_kMessage_NeedText && pTextBuffer != nullptr)
        std::snprintf(pTextBuffer, DIALOG_TEXT_MAX,
                      "With 50 players on your minor league and major league roster, you can not "
                      "sign any free agents.");
}
