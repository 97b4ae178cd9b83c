// The franchise record's lifecycle, the year change and the mode queries (see Franchise.h).

#include "src/season/Franchise.h"

#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/main/Rand.h"
#include "src/season/Finance.h"
#include "src/season/FranchiseServices.h"
#include "src/season/Injury.h"
#include "src/season/LifelineTables.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/season/TransactionsInternal.h"
#include "src/season_screens/FranchiseScreens.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/User.h"

// Creates, reloads and advances the single franchise record and answers questions about it. The
// record is not allocated here: _NewFranchise builds it inside the shell's sticky RAM,
// Franchise_Reload adopts a saved one after checking it, and Franchise_StartNewSeason moves it on
// a year. This pointer is the shared state, and it is null whenever no usable record exists. The
// game type in the shell settings is a separate switch, so the team and year queries test both and
// otherwise fall back to season data or the first year.
Franchise_tFranchise* _pThisFranchise = nullptr;
int _bCoachAutoDraft = 0;
int _bStartMakingRookies = 0;

namespace
{

// Potential grade 1..12 from a draw 0..99: the upper bounds of each grade's share.
constexpr int _kPotentialBounds[11] = {11, 22, 32, 42, 51, 60, 68, 76, 83, 89, 95};

uint8_t* _ModeRam()
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    // pModeRam is an offset into the sticky RAM, and 0 means no region. It is compared with the
    // block size before the subtraction, so the remaining room cannot wrap around. The record must
    // fit both that room and the size set aside for the mode.
    if (pBlock == nullptr || s.pModeRam == 0 || s.pModeRam > SaveGame_kStickyRamSize ||
        sizeof(Franchise_tFranchise) > SaveGame_kStickyRamSize - s.pModeRam ||
        s.iSizeOfModeRam < sizeof(Franchise_tFranchise))
        return nullptr;
    return pBlock + s.pModeRam;
}

// The value of a rule, or its default when it has no choice yet.
int _RuleValue(const RuleS_tRule& rule, int iDefault)
{
    // A negative choice value marks a rule with no choice yet.
    return rule.iChoiceValue >= 0 ? rule.iChoiceValue : iDefault;
}

void _PreparePlayer(Stats_tDBForm* p, const Franchise_tFranchise* f)
{
    const bool bFictional = f->season.choices.bFictionalLeague != 0;
    p->s32GEN_FUTURESALARY = 0;
    p->s16GEN_ALLSTAR_RATING = 0;
    p->s8GEN_HEALTH_RATING = 100;
    // A fictional league keeps the years, experience, potential, peaks and archetypes its players
    // already have; only real rosters get them made up here.
    if (!bFictional)
    {
        p->s8GEN_YEARS_TEAM = 0;
        // The integer division gives whole thousands before the spread is added. A rating of 80
        // with 40 drawn gives 40 / 6 = 6, so 6000, and the next line shifts that by -250 to 500.
        const int iExperience = ((p->s8GEN_RATING - (Rand_rand() % 21 + 30)) / 6) * 1000;
        p->s16GEN_EXPERIENCE = static_cast<int16_t>(iExperience + (Rand_rand() % 751 - 250));
        if (f->choices.bRandomizePotential)
            p->s8GEN_POTENTIAL =
                static_cast<int8_t>(Franchise_PotentialFromDraw(Rand_rand() % 100));
        p->s8GEN_PEAK1 = static_cast<int8_t>(Rand_rand() % 6 + 28);
        // Drawn again until the second peak is not before the first. The first is at most 33 and
        // the second can reach 36, so a fitting draw always exists.
        do
            p->s8GEN_PEAK2 = static_cast<int8_t>(Rand_rand() % 7 + 30);
        while (p->s8GEN_PEAK2 < p->s8GEN_PEAK1);
        // The position indexes the table, so players with a position outside 1 to 9 keep the
        // archetype they have.
        if (p->s8GEN_POSITION >= 1 && p->s8GEN_POSITION <= 9)
            p->s8GEN_ARCHTYPE = Lifeline_kArchetypeByPosition[size_t(p->s8GEN_POSITION)];
    }
    Lifeline_SetPotentialRating(p);
    Lifeline_SetRating(p);
    // Only designation 1 is paid its value here, so minor leaguers whose salaries _HandleRules set
    // to 0 stay at 0.
    if (bFictional && p->s8GEN_LEAGUE_DESIGNATION == 1)
        p->s16GEN_SALARY = p->s16GEN_VALUE;
}

}  // namespace

bool Franchise_IsDeveloped(const Stats_tDBForm* p)
{
    const int iTeam = p->s8GEN_TEAMINX;
    // Negative club numbers other than the two named ones pass, so players without a club can
    // still age and develop. Callers that need a real club must also ask _IsClub.
    return iTeam != STATS_TEAM_NONE && iTeam != STATS_TEAM_CREATED && iTeam < SEASON_CLUB_CNT;
}

void Franchise_DevelopPlayer(Stats_tDBForm* p)
{
    // The age goes up first, so the LifeLine calls see the player at his new age. The ratings are
    // set last, from the player as those calls leave him.
    ++p->s8GEN_AGE;
    LifeLine_ChangeExperience(p);
    LifeLine_AgePlayer(p);
    if (p->s8GEN_POSITION == 1)
        LifeLine_AgePitcherPlayer(p, 0);
    Lifeline_SetRating(p);
    Lifeline_SetPotentialRating(p);
}

namespace
{

// Year-change step for one player; club -3, -2 and the sides 30 and up only lose their votes.
void _AgePlayer(Stats_tDBForm* p)
{
    // Cleared before the test below, so players who do not develop lose their votes too.
    p->s16GEN_ALLSTAR_RATING = 0;
    const int iTeam = p->s8GEN_TEAMINX;
    if (!Franchise_IsDeveloped(p))
        return;
    ++p->s8GEN_YEARS_TEAM;
    Franchise_DevelopPlayer(p);
    // The club test comes first, so the contract of a player outside the clubs is not turned at
    // all.
    if (_IsClub(iTeam) && Finance_NewContractYear(p))
    {
        // About one expired contract in ten draws a new filing date; the news entries that follow
        // use it until the next draw.
        if (Rand_rand() % 100 < 10)
            _SetNewFreeAgentFilingDate();
        // The entry names the club he is leaving, which was saved before the move to free agency.
        Season_AddToNewsLog(Season_kNews_Free, &_startOfFreeAgentFilings, p, iTeam);
        Stats_SetTeam(p, STATS_TEAM_FREE_AGENT);
        Stats_SendToMinors(p);
    }
}

bool _NameOk(const char* p, size_t n)
{
    // A name must end within its array, or later string reads would run into the next field.
    return std::memchr(p, 0, n) != nullptr;
}

// The first field of a record that no run could have written, or null.
const char* _CheckRecord(const Franchise_tFranchise* f)
{
    if (f->iYear < SEASON_FIRST_YEAR || f->iYear > FRANCHISE_LAST_YEAR)
        return "iYear";
    if (!_IsClub(f->team.iTeamInx))
        return "team";
    if (f->iNumHallOfFame < 0 || f->iNumHallOfFame > FRANCHISE_HALL_OF_FAME_CNT)
        return "iNumHallOfFame";
    // The index may equal the table size, one past the last entry, just as the count may.
    if (f->iHallOfFameIndex < 0 || f->iHallOfFameIndex > FRANCHISE_HALL_OF_FAME_CNT)
        return "iHallOfFameIndex";
    // Relies on the count having been checked above, since it bounds this loop. Entries past the
    // count are unused and not examined.
    for (int i = 0; i < f->iNumHallOfFame; ++i)
        if (!_NameOk(f->aHallOfFame[i].aName, sizeof(f->aHallOfFame[i].aName)))
            return "aHallOfFame";
    for (const auto& row : f->iTeamMedallions)
        for (uint8_t c : row)
            if (c >= SEASON_CLUB_CNT && c != FRANCHISE_NO_MEDALLION)
                return "iTeamMedallions";
    // Reads the choices as a row of one-byte flags starting at bOverrideTrades, so that field must
    // stay first and every choice must stay an int8_t holding 0 or 1.
    const int8_t* pChoice = &f->choices.bOverrideTrades;
    for (size_t i = 0; i < sizeof(f->choices); ++i)
        if (pChoice[i] != 0 && pChoice[i] != 1)
            return "choices";
    return nullptr;
}
}  // namespace

int Franchise_PotentialFromDraw(int r)
{
    // Walks up the bounds until the draw falls under one: 50 is not below 42 but is below 51,
    // which gives grade 5. Draws of 95 and up pass every bound and get grade 12.
    int iGrade = 1;
    for (int iBound : _kPotentialBounds)
    {
        if (r < iBound)
            return iGrade;
        ++iGrade;
    }
    return iGrade;
}

int Franchise_Init()
{
    _pThisFranchise = nullptr;
    // The answer is the room the record needs; _ModeRam later refuses a region smaller than this.
    return static_cast<int>(sizeof(Franchise_tFranchise));
}

void Franchise_Close()
{
    _pThisFranchise = nullptr;
}

bool _NewFranchise(const Franchise_tFranchiseChoices* pFranChoices,
                   const Season_tSeasonChoices* pSeasonChoices)
{
    // Dropped first, so a failure below leaves no franchise active instead of an old one.
    _pThisFranchise = nullptr;
    // 1.
    uint8_t* pRegion = _ModeRam();
    if (pRegion == nullptr || pFranChoices == nullptr || pSeasonChoices == nullptr)
    {
        DIAG("no franchise: %s", pRegion == nullptr ? "no game-mode region" : "no choices");
        return false;
    }
    auto* f = reinterpret_cast<Franchise_tFranchise*>(pRegion);
    // Set before any finance work, because Franchise_IsFranchiseMode reads this and many finance
    // functions do nothing outside the mode.
    Preg_ShellGameSettings.nGameType = Preg_Franchise_GameType;
    std::memset(f, 0, sizeof(*f));
    _pThisFranchise = f;
    // 2, 3.
    Rand_srand(psGetRandomSeed());
    f->iYear = SEASON_FIRST_YEAR;
    f->iNumHallOfFame = 0;
    f->iHallOfFameIndex = 0;
    // 4, 5.
    Franchise_FreeNonPlayers();
    f->choices = *pFranChoices;
    // 6.
    if (!Season_NewSeason(&f->season, pSeasonChoices))
    {
        // A half-built record must not be reachable through the queries, so the pointer is taken
        // back.
        _pThisFranchise = nullptr;
        return false;
    }
    // 7..9.
    Finance_CreatePlayerValues();
    // Needs the values just created, and must come before _HandleRules, which may derive budgets
    // from these salaries.
    if (f->season.choices.bFictionalLeague)
        _ForEachPlayer([](Stats_tDBForm* p) { p->s16GEN_SALARY = p->s16GEN_VALUE; });
    _HandleRules();
    // 10, 11.
    f->iWins = f->iLosses = 0;
    f->iPlayoffAppearances = f->iWorldSeries = 0;
    f->iManagerRatingHi = f->iManagerRatingLo = f->iManagerRatingAvg = 0;
    f->iManagerRatingCurrent = 0;
    f->iManagerRatingTotal = 0;
    std::memset(f->iCareerMedallions, 0, sizeof(f->iCareerMedallions));
    Season_SetCurrentTeam(0, f->team.iTeamInx);
    // 12.
    _ForEachPlayer(
        [f](Stats_tDBForm* p)
        {
            // Negative club numbers pass this test, so players outside the clubs are prepared as
            // well.
            if (p->s8GEN_TEAMINX < SEASON_CLUB_CNT)
                _PreparePlayer(p, f);
        });
    // 13.
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        if (Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(i))
        {
            t->fGEN_CASH_ON_HAND = 0.0f;
            t->s8GEN_ANGER = 0;
            t->s8GEN_NUM_PLAYERS_TRADED = 0;
        }
    // 14.
    if (Coach_IsCoachingOn() || Scout_IsScoutingOn())
        _InitializeCoachValues();
    return true;
}

void _HandleRules()
{
    const int iDraft = _RuleValue(FANTASY_DRAFTRule, 0);
    const int iBudgets = _RuleValue(LEAGUE_BUDGETSRule, 1);
    Finance_SetFinanceMode(1);
    // Choice 0 randomizes the budgets and 2 sets them from payrolls in steps of 25. The default,
    // 1, adds a margin to each payroll, or gives every club the standard budget when a draft will
    // replace the rosters.
    if (iBudgets == 0)
        Finance_RandomizeBudgets(iDraft != 0);
    else if (iBudgets == 2)
        Finance_SetBudgetsToPayrolls2();
    else if (iDraft == 0)
        Finance_SetBudgetsToPayrolls();
    else
        Finance_SetStandardBudgets();
    // Runs after the budgets are set, so those based on payroll still include the minor league
    // salaries removed here. Swapping the two steps would lower them.
    if (iDraft == 0)
        Finance_ZeroMinorSalaries();
    // For coaches and scouts a choice of 0 means on, while for injuries and trading 1 means on.
    // With no choices made, all four are on.
    Coach_SetCoachingOn(_RuleValue(COACHESRule, 0) == 0);
    Scout_SetScoutingOn(_RuleValue(SCOUTS1Rule, 0) == 0);
    Injury_SetInjuryOn(_RuleValue(FRAN_INJURIESRule, 1) == 1);
    ManagerAI_SetTradingOn(_RuleValue(COMPUTER_TRADINGRule, 1) == 1);
}

bool Franchise_Reload(void* pModeRam)
{
    _pThisFranchise = nullptr;
    auto* f = static_cast<Franchise_tFranchise*>(pModeRam);
    if (f == nullptr)
        return false;
    // Checked before anything uses the record, because its team, counts and medallions serve as
    // indices and loop bounds.
    if (const char* pszBad = _CheckRecord(f))
    {
        DIAG("saved franchise refused: %s out of range", pszBad);
        return false;
    }
    if (!Season_Reload(&f->season))
        return false;
    // Published only once both the record and its season are accepted. Franchise_GetTeam on the
    // next line reads through this pointer.
    _pThisFranchise = f;
    Season_SetCurrentTeam(0, Franchise_GetTeam());
    f->team.iUserInx = User_RefreshUserInx(f->team.iUserInx, f->team.iUserID);
    return true;
}

bool Franchise_StartNewSeason()
{
    Franchise_tFranchise* f = _pThisFranchise;
    if (f == nullptr)
        return false;
    // 1, 2.
    ++f->iYear;
    f->iManagerRatingCurrent = 0;
    // A copy, because Season_NewSeason works on the same season record that holds the original
    // choices.
    Season_tSeasonChoices choices = f->season.choices;
    const int8_t iFantasyDraft = choices.iFantasyDraft;
    // Only the first season may hold the fantasy draft. The user's original choice is put back
    // once the new season exists.
    choices.iFantasyDraft = 0;
    if (!Season_NewSeason(&f->season, &choices))
    {
        // Nobody has been retired or aged yet, so restoring the year and reloading the season is
        // enough to back out.
        --f->iYear;
        (void)Season_Reload(&f->season);
        return false;
    }
    f->season.choices.iFantasyDraft = iFantasyDraft;
    // 3.
    Season_SetCurrentTeam(0, f->team.iTeamInx);
    f->season.aTeamList[0].iTeamInx = f->team.iTeamInx;
    f->season.aTeamList[0].iUserInx = 0;
    // 4, 5.
    _FindRetiringPlayers();
    _RecyclePlayers();
    // Follows retirement, which therefore judges players at last season's age. It precedes the new
    // player values, so those reflect the changed ratings.
    _ForEachPlayer(_AgePlayer);
    // 6.
    if (Coach_IsCoachingOn() || Scout_IsScoutingOn())
    {
        Coach_tDBForm* pCoaches = Coach_GetDataBase();
        for (int i = 0; pCoaches != nullptr && i < Coach_GetCoachCnt(); ++i)
            if (_IsClub(pCoaches[i].s8GEN_TEAMINX) && Finance_NewCoachContractYear(&pCoaches[i]))
                pCoaches[i].s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    }
    // 7..10.
    Finance_CreatePlayerValues();
    Stats_ClearAllAtomicUnits();
    // The schedule is flipped in every second season: not in the first year, but in the one after
    // it.
    if ((f->iYear - SEASON_FIRST_YEAR) % 2 != 0)
        Season_FlipSchedule();
    Stats_InitNormalizers();
    if (Coach_IsCoachingOn() || Scout_IsScoutingOn())
        _InitializeCoachValues();
    return true;
}

int Franchise_PostGame(int bCompleteGame)
{
    // Cleared before the season's work, so a Franchise_NewStats call made during it is not lost.
    _franchiseCBHinfo.bNewStats = 0;
    return Season_PostGame(bCompleteGame);
}

void Franchise_NewStats()
{
    if (_pThisFranchise != nullptr)
        _franchiseCBHinfo.bNewStats = 1;
}

void Franchise_FreeNonPlayers()
{
    _ForEachPlayer(
        [](Stats_tDBForm* p)
        {
            // Players under STATS_TEAM_NONE are left out by Franchise_IsDeveloped, so without this
            // move they would never age.
            if (p->s8GEN_TEAMINX == STATS_TEAM_NONE)
                Stats_SetTeam(p, STATS_TEAM_FREE_AGENT);
        });
}

void Franchise_SetCoachAutoDraft(int bAutoDraft)
{
    _bCoachAutoDraft = bAutoDraft;
}

int Franchise_IsFranchiseMode()
{
    // This can be true while no record is active, so code that needs the record must also check
    // the pointer.
    return Preg_ShellGameSettings.nGameType == Preg_Franchise_GameType;
}

Franchise_tFranchise* Franchise_GetCurrentFranchise()
{
    return _pThisFranchise;
}

int Franchise_GetTeam()
{
    if (Franchise_IsFranchiseMode() && _pThisFranchise != nullptr)
        return _pThisFranchise->team.iTeamInx;
    return Season_GetCurrentTeam(0);
}

int Franchise_GetYear()
{
    if (Franchise_IsFranchiseMode() && _pThisFranchise != nullptr)
        return _pThisFranchise->iYear;
    return SEASON_FIRST_YEAR;
}

int Franchise_IsFirstYear()
{
    return Franchise_GetYear() == SEASON_FIRST_YEAR;
}

int Franchise_GetSeasonLength()
{
    // Callers that divide by this must handle 0, as Finance_PaySalaries does.
    return _pThisFranchise != nullptr ? _pThisFranchise->season.iGameCnt : 0;
}

Coach_tDBForm* Franchise_GetCoach()
{
    return _franchiseCBHinfo.pCoach;
}

int Franchise_GetMedallionWinner(int iAward, int i)
{
    // Each award has six places, and a place may itself hold FRANCHISE_NO_MEDALLION, so callers
    // cannot tell an empty place from a bad index.
    if (_pThisFranchise == nullptr || iAward < 0 || iAward >= FRANCHISE_MEDALLION_CNT || i < 0 ||
        i >= 6)
        return FRANCHISE_NO_MEDALLION;
    return _pThisFranchise->iTeamMedallions[iAward][i];
}

int Franchise_GetHallOfFameCnt()
{
    return _pThisFranchise != nullptr ? _pThisFranchise->iNumHallOfFame : 0;
}

Franchise_tHallOfFame* Franchise_GetHallOfFameRecord(int iNum)
{
    // Only filled entries are handed out. The result points into the live record, so it must not
    // be kept across a new franchise, which clears that memory.
    if (_pThisFranchise == nullptr || iNum < 0 || iNum >= _pThisFranchise->iNumHallOfFame ||
        iNum >= FRANCHISE_HALL_OF_FAME_CNT)
        return nullptr;
    return &_pThisFranchise->aHallOfFame[iNum];
}
