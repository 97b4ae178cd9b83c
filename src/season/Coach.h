#pragma once
// The coaching staff of a franchise: every club has a manager, a batting coach, a pitching coach,
// a minor-league director and, with scouting on, a scouting director. The coaches of the whole
// league, hired or free, are the records of "COACHDB.BIN", kept in the persistent block so that
// hirings, contracts and bonuses are saved with the game. Searches and sorts work on one sort
// list over the records; every search depends on its current order.
//
// This header also holds the bonuses the coaches give (CoachBonus.cpp). The draft and the
// advice are CoachDraft.h.

#include <cstddef>
#include <cstdint>

#include "src/stats/StatsKeys.h"

// One coach of "COACHDB.BIN" (64 bytes, little-endian), hired or free. Time shares are percents
// of the coach's working time; bonuses are the rating points he now adds.
struct Coach_tDBForm
{
    char aGEN_NAME[18];       //  0: zero-terminated (checked at load)
    int8_t s8GEN_TEAMINX;     // 18: club 0..29; -1 free (anything else is read as free)
    uint8_t cGEN_IS_A_SCOUT;  // 19: 'H' manager, 'B' batting, 'P' pitching, 'M' minors, 'S' scout
    int8_t s8COACH_PITCHRATING;         // 20
    int8_t s8COACH_HITRATING;           // 21
    int8_t s8GEN_CONTRACT_LENGTH;       // 22: years left
    uint8_t aFiller_0[1];               // 23
    int16_t s16GEN_ID;                  // 24
    int8_t s8MANAGER_COACH_TIME;        // 26: manager's share on coaching the coaches
    int8_t s8MANAGER_STEALING;          // 27
    int8_t s8MANAGER_DEFENSE;           // 28
    int8_t s8MANAGER_TIME_OFF;          // 29
    int8_t s8BATTING_CONTACT;           // 30
    int8_t s8BATTING_POWER;             // 31
    int8_t s8BATTING_DISCIPLINE;        // 32
    int8_t s8PITCHING_VELOCITY;         // 33
    int8_t s8PITCHING_CONTROL;          // 34
    int8_t s8PITCHING_SELECTION;        // 35
    int8_t s8PITCHING_STAMINA;          // 36
    int8_t s8MINORS_TOP_PROSPECTS;      // 37
    int8_t s8MINORS_ENTIRE_TEAM;        // 38
    int8_t s8SCOUT_OWN_TEAM;            // 39
    int8_t s8SCOUT_OTHER_TEAM;          // 40
    int8_t s8SCOUT_ROOKIES;             // 41
    int8_t s8SCOUT_FOREIGN;             // 42
    int8_t s8MANAGER_STEALING_BONUS;    // 43: the 14 bonuses, in this order
    int8_t s8MANAGER_DEFENSE_BONUS;     // 44
    int8_t s8MANAGER_TIME_OFF_BONUS;    // 45
    int8_t s8BATTING_CONTACT_BONUS;     // 46
    int8_t s8BATTING_POWER_BONUS;       // 47
    int8_t s8BATTING_DISCIPLINE_BONUS;  // 48
    int8_t s8PITCHING_VELOCITY_BONUS;   // 49
    int8_t s8PITCHING_CONTROL_BONUS;    // 50
    int8_t s8PITCHING_SELECTION_BONUS;  // 51
    int8_t s8PITCHING_STAMINA_BONUS;    // 52
    int8_t s8SCOUT_OWN_TEAM_BONUS;      // 53
    int8_t s8SCOUT_OTHER_TEAM_BONUS;    // 54
    int8_t s8SCOUT_ROOKIES_BONUS;       // 55
    int8_t s8SCOUT_FOREIGN_BONUS;       // 56
    int8_t s8GEN_SALARY;                // 57: budget points
    int8_t s8GEN_FUTURESALARY;          // 58: of a new contract, from the next year
    int8_t s8YEARS_WANTED;              // 59: asked for as a free coach
    int8_t s8BEST_OFFER;                // 60: -1 none
    uint8_t aFiller_1[3];               // 61
};
static_assert(sizeof(Coach_tDBForm) == 64);
static_assert(offsetof(Coach_tDBForm, s8GEN_TEAMINX) == 18);
static_assert(offsetof(Coach_tDBForm, s16GEN_ID) == 24);
static_assert(offsetof(Coach_tDBForm, s8MANAGER_STEALING_BONUS) == 43);
static_assert(offsetof(Coach_tDBForm, s8GEN_SALARY) == 57);

constexpr uint32_t COACH_RECORD_SIZE = 64;
constexpr uint32_t COACH_MAX_RECORDS = 1000;
constexpr int COACH_BONUS_CNT = 14;

// The staff types, in the order the staffs are filled and the draft slots are kept.
enum _tCoachTypes : int
{
    _kHeadCoach = 0,
    _kBattingCoach = 1,
    _kPitchingCoach = 2,
    _kMinorsCoach = 3,
    _kScout = 4,
    _kCoachTypeCnt = 5,
};

// One of the user's draft slots: the staff type's name and letter, and his pick (null: open).
struct Coach_tDraftSlot
{
    const char* pName;
    int iValue;  // the type letter
    Coach_tDBForm* pCoach;
};

// Value formats of the coach access table.
enum _tMemFormat : uint8_t
{
    _kFormat_s8,
    _kFormat_s16,
    _kFormat_s32,
    _kFormat_f32,
    _kFormat_str,
    _kFormat_chr,
};

struct _tCoach_DBMaster
{
    const uint8_t* pCoachDBHeader;  // the file's 12-byte header, null when nothing is loaded
    Coach_tDBForm** pSortList;
    Coach_tDBForm** pSortListEnd;  // the last entry
};

// Cleared by Coach_Init. The records live in the persistent block; the sort list is the
// module's own and is rebuilt by every Coach_Init.
struct _tCoachRecordsGuru
{
    Coach_tDBForm* pCoachDataBase;  // first record, null when no file was accepted
    int iDataSize;                  // records x 64
    int iSortKey;                   // key of the last sort
    Stats_tAccessInfo aAccessKeyValues[8];
    _tCoach_DBMaster CoachDBMaster;
    _tCoach_DBMaster* pCoachDBMaster;
    int iDraftSlotInx;      // staff type shown on the draft screen; the report page
    int iCurrentBarColumn;  // sort column of the draft; the report option
};
extern _tCoachRecordsGuru _coachRecordsGuru;

// ---- loading and access ----

// Reads "COACHDB.BIN" of the open statistics archive into the region "UserRec" of the
// persistent block and builds the sort list in file order. A file that is too short, whose count
// disagrees with its size or exceeds 1,000 records, or a record whose name is not terminated
// within 18 bytes is refused with one line: then no coach is loaded and coaching stays off.
// A club outside -1..29 is read as free.
[[nodiscard]] bool Coach_Init(int hDirFile);
// The same over a file image already in memory, which must outlive the records (tests, and
// Coach_Init after its read). The image is adopted, not copied.
[[nodiscard]] bool Coach_InitFromImage(uint8_t* pFile, uint32_t nSize);
// Forgets the loaded records (their block is going away).
void Coach_Forget();
// The records in file order and their count (null and 0 before a load).
Coach_tDBForm* Coach_GetDataBase();
int Coach_GetCoachCnt();

// The next sort-list slot after ppCoachDB (from the start when null) whose coach matches every
// criterion ({key, value} pairs ended by key 0: 356 the type letter, 357 the club, 363 the
// identity; other keys match), after skipping iSkipCnt further matches; null at the end.
Coach_tDBForm** Coach_GetNextCoach(Coach_tDBForm** ppCoachDB, const Stats_tAccessInfo* pCriteria,
                                   int iSkipCnt);
// The i-th record in file order; null outside the records.
Coach_tDBForm* Coach_GetCoachByInx(int i);
// A coach whose fields are all 0.
Coach_tDBForm* Coach_GetAverageCoach();
// The first coach of the club (0..29) with the staff type (0..4) in list order, or null.
Coach_tDBForm* Coach_GetCoach(int teamIndex, int type);

int Coach_FieldIsAnInt(int iKey);
// 0 for keys below 355 and keys without a row; s8, s16, s32 and letters signed, a name as the
// address of its text, the salary wanted through Coach_GetSalary.
intptr_t Coach_GetIntFieldByKey(Coach_tDBForm* pCoach, int iKey);
// 0 for keys below 355 and keys without a row; a float row's value, any other row's integer.
float Coach_GetFloatFieldByKey(Coach_tDBForm* pCoach, int iKey);
// Heap sorts of the list (not stable). Numbers: the largest first; names: in alphabetical order;
// letters: the highest code first. The reverse sort turns each order round.
void Coach_SortByKey(int iKey);
void Coach_SortByKeyReverse(int iKey);

// ---- hiring, firing and money ----

// The coach joins the club; a coach with no years left gets the years he wants. When the club
// is the user's, he also becomes the pick of the draft slot iDraftSlotInx.
void Coach_SignCoach(Coach_tDBForm* pCoach, int iTeamInx);
// Club -1, no best offer, the salary and years a free coach asks for.
void Coach_FireCoach(Coach_tDBForm* pCoach);
// (pitching + hitting rating) / 10; a minor-league director half of it, a scouting director
// three quarters (truncated); at least 1.
inline int Coach_GetSalary(const Coach_tDBForm* pCoach)
{
    if (pCoach == nullptr)
        return 1;
    int iSalary = (pCoach->s8COACH_PITCHRATING + pCoach->s8COACH_HITRATING) / 10;
    if (pCoach->cGEN_IS_A_SCOUT == 'M')
        iSalary = static_cast<int>(0.5f * static_cast<float>(iSalary));
    else if (pCoach->cGEN_IS_A_SCOUT == 'S')
        iSalary = static_cast<int>(0.75f * static_cast<float>(iSalary));
    return iSalary < 1 ? 1 : iSalary;
}
// 1..5 years: from the franchise year and the sum of the name's bytes.
int Coach_GetYearsWanted(Coach_tDBForm* pCoach);
// 1.00..1.30 from the franchise year and the sum of the name's bytes.
float Coach_GetAskForFactor(Coach_tDBForm* pCoach);
// The free manager to hire in place of pCurrent: the last of the best rated within the budget
// (999, or in finance mode the club's remaining budget plus pCurrent's salary); null for none.
Coach_tDBForm* Coach_FindReplacement(Coach_tDBForm* pCurrent);
// Hires the first free coach of the type (in list order) for every empty slot of every club,
// the user's club only when bHireForUser; the scouting director only with scouting on.
void Coaches_FillCoachingStaffs(int bHireForUser);
// In franchise mode with coaches loaded: the franchise's coaching choice; else 0.
int Coach_IsCoachingOn();
void Coach_SetCoachingOn(int bOn);
// 'P' the pitching rating, 'B' the hitting rating, 'H', 'M', 'S' their mean; 0 otherwise.
int _GetCoachRating(Coach_tDBForm* pCoach);
// Even time shares, no bonuses, salary by Coach_GetSalary, no future salary, for every coach.
void _InitializeCoachValues();
// The user's draft slot of a staff type 0..4; null outside.
Coach_tDraftSlot* Coach_GetDraftSlot(int iPosIndex);
// The staff type 0..4 of a type letter; -1 for another letter.
int _CoachTypeOfLetter(int cLetter);

// ---- bonuses (CoachBonus.cpp); each answers 0 for a coach of another staff type or null ----

int Coach_GetCoachStealingBonus(Coach_tDBForm* pCoach);
int Coach_GetCoachDefenseBonus(Coach_tDBForm* pCoach);
int Coach_GetCoachTimeOffBonus(Coach_tDBForm* pCoach);
int Coach_GetContactHittingBonus(Coach_tDBForm* pCoach);
int Coach_GetPowerHittingBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingDisciplineBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingVelocityBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingControlBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingSelectionBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingStaminaBonus(Coach_tDBForm* pCoach);
int Coach_GetScoutOwnTeamBonus(Coach_tDBForm* pCoach);
int Coach_GetScoutOtherTeamBonus(Coach_tDBForm* pCoach);
int Coach_GetScoutRookiesBonus(Coach_tDBForm* pCoach);
int Coach_GetScoutForeignBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingStrikeoutBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingWalkBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingAverageBonus(Coach_tDBForm* pCoach);
int Coach_GetPitchingHomeRunBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingOverallBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingHomeRunBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingDoublesBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingStrikeoutBonus(Coach_tDBForm* pCoach);
int Coach_GetHittingWalkBonus(Coach_tDBForm* pCoach);

// Targets: where each bonus drifts to, from the time shares and ratings.
int Coach_GetCoachStealingBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetCoachDefenseBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetCoachTimeOffBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetPitchingStaminaBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetScoutOwnTeamBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetScoutOtherTeamBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetScoutRookiesBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetScoutForeignBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetPitchingStrikeoutBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetPitchingWalkBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetPitchingAverageBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetPitchingHomeRunBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetHittingOverallBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetHittingHomeRunBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetHittingDoublesBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetHittingStrikeoutBonusTarget(Coach_tDBForm* pCoach);
int Coach_GetHittingWalkBonusTarget(Coach_tDBForm* pCoach);
// The target of bonus i (0..13, record order) of the coach; 0 outside his staff type.
int _GetAreaBonusTarget(Coach_tDBForm* pCoach, int iBonus);

// 0.95 + 0.2 x the manager's coaching share / 100 for a manager, else 1.0.
float Coach_GetManagerCoachTimeModifier(Coach_tDBForm* pCoach);
// Moves every bonus of the user's club's coaches one point toward its target. The season engine
// calls it after every second game of that club.
void Coach_AdjustBonuses();
