// The coach database and the staffs: loading, searching and sorting by key, hiring and firing,
// salaries and contract wishes, filling empty staffs and the coaching switch.

#include "src/season/Coach.h"

#include <array>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/save/SaveGame.h"
#include "src/season/Finance.h"
#include "src/season/Franchise.h"
#include "src/season/FranchiseServices.h"
#include "src/stats/StatsHeapSort.h"
#include "src/stats/StatsTeamDB.h"

// Shared by the whole module. iSortKey matters most: the sort callback receives only two records,
// so _Compare reads from here which key to compare.
constinit _tCoachRecordsGuru _coachRecordsGuru = {};

namespace
{
// Staffs exist for clubs 0..29 only. The All-Star squads, 30 and 31, fall outside, so _IsClub
// refuses them.
constexpr int _kClubCnt = 30;

// One pointer per record; every search and sort works on it. Sized by the file's limit so that
// it never depends on which heap happens to be active at load.
Coach_tDBForm* _apSortList[COACH_MAX_RECORDS];
// Number of valid entries in _apSortList. It is raised only after a whole image has passed its
// checks, so after a refused file every search finds nothing.
int _nCoaches = 0;

Coach_tDBForm _tAverageCoach = {};

// Indexed by _tCoachTypes, so the rows must stay in the order of that enum. The letter is the one
// stored in cGEN_IS_A_SCOUT and drives the searches by staff type.
Coach_tDraftSlot _aCoachDraftSlotTab[_kCoachTypeCnt] = {
    {"Manager", 'H', nullptr},           {"Batting Coach", 'B', nullptr},
    {"Pitching Coach", 'P', nullptr},    {"Minor League Director", 'M', nullptr},
    {"Scouting Director", 'S', nullptr},
};

// One row per coach key 355..362: an offset into the record or an accessor.
struct _tCoachKeyAccessTable
{
    _tMemFormat iFormat;
    uint8_t nOffset;
    int (*pAccessor)(const Coach_tDBForm*);  // null: read the field at nOffset
};

constexpr int _kCoachKeyCnt = 8;
// The row index is the key minus Stats_kFirstCoach, so rows must follow the key order. The last
// row has no field of its own: its offset 0 is ignored because the accessor is set.
constexpr std::array<_tCoachKeyAccessTable, _kCoachKeyCnt> _aCoachStatsAccessTable = {{
    {_kFormat_str, offsetof(Coach_tDBForm, aGEN_NAME), nullptr},
    {_kFormat_chr, offsetof(Coach_tDBForm, cGEN_IS_A_SCOUT), nullptr},
    {_kFormat_s8, offsetof(Coach_tDBForm, s8GEN_TEAMINX), nullptr},
    {_kFormat_s8, offsetof(Coach_tDBForm, s8COACH_HITRATING), nullptr},
    {_kFormat_s8, offsetof(Coach_tDBForm, s8COACH_PITCHRATING), nullptr},
    {_kFormat_s8, offsetof(Coach_tDBForm, s8GEN_CONTRACT_LENGTH), nullptr},
    {_kFormat_s8, offsetof(Coach_tDBForm, s8GEN_SALARY), nullptr},
    {_kFormat_s8, 0, &Coach_GetSalary},
}};
// Stops the build when the key range and the number of rows drift apart. It can't detect rows in
// the wrong order.
static_assert(Stats_kCoachSalaryWanted - Stats_kFirstCoach + 1 == _kCoachKeyCnt);

const _tCoachKeyAccessTable* _Row(int iKey)
{
    // Key 357 gives index 2, the club row. Key 363, the identity, gives 8 and so null: _Matches
    // can search for it, but it can't be read or sorted through this table.
    const int i = iKey - Stats_kFirstCoach;
    return i >= 0 && i < _kCoachKeyCnt ? &_aCoachStatsAccessTable[size_t(i)] : nullptr;
}

bool _IsClub(int iTeam)
{
    return iTeam >= 0 && iTeam < _kClubCnt;
}

// The sum of the 18 name bytes as signed values, plus the franchise year.
int _NameSum(const Coach_tDBForm* c)
{
    // Including the year lets a coach's wishes change from season to season while staying the same
    // within one, with nothing stored.
    int iSum = Franchise_GetYear();
    // All 18 bytes count, even those behind the terminator. The signed cast keeps the sum equal on
    // platforms where plain char is unsigned.
    for (char ch : c->aGEN_NAME)
        iSum += static_cast<signed char>(ch);
    return iSum;
}

// A remainder that is never negative, whatever the sign of the sum.
int _Mod(int a, int n)
{
    // In C++ the remainder takes the sign of the dividend: -3 % 5 is -3, which becomes 2 here.
    // Name bytes above 127 count as negative and can pull the sum below zero.
    const int r = a % n;
    return r < 0 ? r + n : r;
}

bool _Matches(const Coach_tDBForm* c, const Stats_tAccessInfo* pCriteria)
{
    // All criteria must hold together. A null list, or one that starts with the null key, matches
    // every coach.
    for (const Stats_tAccessInfo* a = pCriteria; a != nullptr && a->nType != Stats_kNull_Key; ++a)
    {
        // Criteria values are stored unsigned. The cast turns 0xFFFFFFFF back into -1, so that a
        // search for free coaches can equal the signed club field.
        const int32_t v = static_cast<int32_t>(a->nValue);
        switch (a->nType)
        {
        case Stats_kCoachScout_Key:
            if (c->cGEN_IS_A_SCOUT != v)
                return false;
            break;
        case Stats_kCoachTeamInx_Key:
            if (c->s8GEN_TEAMINX != v)
                return false;
            break;
        case Stats_kCoach_ID_Key:
            if (c->s16GEN_ID != v)
                return false;
            break;
        default: break;
        }
    }
    return true;
}

// < 0 puts a first in the forward sort.
int _Compare(Coach_tDBForm* a, Coach_tDBForm* b)
{
    const _tCoachKeyAccessTable* r = _Row(_coachRecordsGuru.iSortKey);
    if (r == nullptr)
        return 0;
    // Names compare a against b and so ascend, while the numeric branches below are turned round
    // to put the larger value first.
    if (r->iFormat == _kFormat_str)
        return std::strncmp(a->aGEN_NAME, b->aGEN_NAME, sizeof(a->aGEN_NAME));
    if (r->iFormat == _kFormat_f32)
    {
        const float x = Coach_GetFloatFieldByKey(a, _coachRecordsGuru.iSortKey);
        const float y = Coach_GetFloatFieldByKey(b, _coachRecordsGuru.iSortKey);
        return (y > x) - (y < x);
    }
    const intptr_t x = Coach_GetIntFieldByKey(a, _coachRecordsGuru.iSortKey);
    const intptr_t y = Coach_GetIntFieldByKey(b, _coachRecordsGuru.iSortKey);
    // With x = 70 and y = 50 this is 0 - 1 = -1, so the higher value goes first. Comparing instead
    // of subtracting avoids narrowing an intptr_t difference to int.
    return (y > x) - (y < x);
}

void _Sort(int iKey, bool bReverse)
{
    // Must be set before the heap sort starts, because _Compare reads it. The sort reorders the
    // slots in place, so a slot pointer kept from an earlier search may show another coach
    // afterwards.
    _coachRecordsGuru.iSortKey = iKey;
    _Stats_HeapSort(_apSortList, static_cast<uint32_t>(_nCoaches), _Compare, bReverse, [] {});
}

// The types a staff is made of now: the four coaches, and the scout with scouting on.
bool _TypeInUse(int iType)
{
    return iType != _kScout || Scout_IsScoutingOn();
}
}  // namespace

// ---- loading and access ----

void Coach_Forget()
{
    _coachRecordsGuru = {};
    // The assignment above also cleared this pointer, so it has to be aimed at the embedded master
    // again.
    _coachRecordsGuru.pCoachDBMaster = &_coachRecordsGuru.CoachDBMaster;
    _nCoaches = 0;
    for (Coach_tDraftSlot& s : _aCoachDraftSlotTab)
        s.pCoach = nullptr;
}

bool Coach_InitFromImage(uint8_t* pFile, uint32_t nSize)
{
    static const char* const pszName = "COACHDB.BIN";
    // Forgetting first means that each early return below leaves the module empty instead of
    // holding pointers to an older image.
    Coach_Forget();
    if (pFile == nullptr ||
        !Stats_CheckRecordFile(pszName, pFile, nSize, COACH_RECORD_SIZE, COACH_MAX_RECORDS))
        return false;
    const int n = static_cast<int>(Le_Read32(pFile + 8));
    auto* pRecords = reinterpret_cast<Coach_tDBForm*>(pFile + STATS_DB_HEADER_SIZE);
    for (int i = 0; i < n; ++i)
    {
        // Key 355 hands out the name's address as text, so a missing terminator would let readers
        // run into the next field. All names are checked before the second loop changes any
        // record.
        if (std::memchr(pRecords[i].aGEN_NAME, 0, sizeof(pRecords[i].aGEN_NAME)) == nullptr)
        {
            DIAG("%s: the name of record %d is not terminated; coaching stays off", pszName, i);
            return false;
        }
    }
    for (int i = 0; i < n; ++i)
    {
        // Clubs 30 and above become free as well, so that later code has only -1 and 0..29 to deal
        // with.
        if (!_IsClub(pRecords[i].s8GEN_TEAMINX))
            pRecords[i].s8GEN_TEAMINX = -1;
        _apSortList[i] = &pRecords[i];
    }
    _nCoaches = n;
    _coachRecordsGuru.pCoachDataBase = n > 0 ? pRecords : nullptr;
    _coachRecordsGuru.iDataSize = n * static_cast<int>(COACH_RECORD_SIZE);
    // The end pointer names the last entry, not one past it, and is therefore null for an empty
    // file.
    _coachRecordsGuru.CoachDBMaster = {pFile, _apSortList, n > 0 ? &_apSortList[n - 1] : nullptr};
    return true;
}

bool Coach_Init(int hDirFile)
{
    static const char* const pszName = "COACHDB.BIN";
    Coach_Forget();
    // The size is checked before any room is requested from the persistent block. The upper bound
    // is the header plus 1000 records of 64 bytes.
    const uint32_t nSize = ClRwFileSys::getFileInDirSize(hDirFile, pszName);
    if (nSize < STATS_DB_HEADER_SIZE ||
        nSize > STATS_DB_HEADER_SIZE + COACH_MAX_RECORDS * COACH_RECORD_SIZE)
    {
        DIAG("%s: %u bytes, not a coach record file; coaching stays off", pszName, nSize);
        return false;
    }
    // In the persistent block, so that hirings and contracts are saved with the game.
    uint8_t* pRegion = SaveGame_GetStickyRam("UserRec", nSize);
    if (pRegion == nullptr)
    {
        DIAG("%s: no room for %u bytes in the persistent block", pszName, nSize);
        return false;
    }
    if (!ClRwFileSys::readFileFromDir(hDirFile, pszName, pRegion, nSize))
    {
        DIAG("%s: read failed", pszName);
        return false;
    }
    // The records are used where they were read, so later changes to them land directly in the
    // persistent block.
    return Coach_InitFromImage(pRegion, nSize);
}

Coach_tDBForm* Coach_GetDataBase()
{
    return _coachRecordsGuru.pCoachDataBase;
}

int Coach_GetCoachCnt()
{
    return _nCoaches;
}

Coach_tDBForm** Coach_GetNextCoach(Coach_tDBForm** ppCoachDB, const Stats_tAccessInfo* pCriteria,
                                   int iSkipCnt)
{
    if (_nCoaches == 0)
        return nullptr;
    Coach_tDBForm** pp = ppCoachDB == nullptr ? _apSortList : ppCoachDB + 1;
    // Both bounds are tested because the caller supplies the starting slot. Passing the last slot
    // steps one past the list and ends the search with null.
    for (; pp >= _apSortList && pp < _apSortList + _nCoaches; ++pp)
    {
        if (!_Matches(*pp, pCriteria))
            continue;
        // Matches are counted down before one is returned: with iSkipCnt 2 the first two matches
        // lower it to 0 and the third is returned.
        if (iSkipCnt-- <= 0)
            return pp;
    }
    return nullptr;
}

Coach_tDBForm* Coach_GetCoachByInx(int i)
{
    // Indexes the records themselves, not the sort list, so a given index keeps meaning the same
    // coach after any sort.
    return i >= 0 && i < _nCoaches ? &_coachRecordsGuru.pCoachDataBase[i] : nullptr;
}

Coach_tDBForm* Coach_GetAverageCoach()
{
    return &_tAverageCoach;
}

Coach_tDBForm* Coach_GetCoach(int teamIndex, int type)
{
    if (!_IsClub(teamIndex) || type < 0 || type >= _kCoachTypeCnt)
        return nullptr;
    // The shared criteria array is overwritten for each lookup, so its values must not be relied
    // on across calls. Should two coaches hold the same post, the current sort order decides which
    // one is found.
    SearchCriteria_CoachonTeam[0].nValue = static_cast<uint32_t>(teamIndex);
    SearchCriteria_CoachonTeam[1].nValue = static_cast<uint32_t>(_aCoachDraftSlotTab[type].iValue);
    Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, SearchCriteria_CoachonTeam, 0);
    return pp != nullptr ? *pp : nullptr;
}

int Coach_FieldIsAnInt(int iKey)
{
    if (iKey < Stats_kFirstCoach)
        return 1;
    const _tCoachKeyAccessTable* r = _Row(iKey);
    return r != nullptr && r->iFormat != _kFormat_f32;
}

intptr_t Coach_GetIntFieldByKey(Coach_tDBForm* pCoach, int iKey)
{
    const _tCoachKeyAccessTable* r = _Row(iKey);
    if (pCoach == nullptr || r == nullptr)
        return 0;
    // The accessor has to be tried first, since such a row's offset points at no meaningful field.
    if (r->pAccessor != nullptr)
        return r->pAccessor(pCoach);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(pCoach) + r->nOffset;
    switch (r->iFormat)
    {
    case _kFormat_s8:
    case _kFormat_chr: return static_cast<int8_t>(*p);
    case _kFormat_s16: return static_cast<int16_t>(Le_Read16(p));
    case _kFormat_s32: return static_cast<int32_t>(Le_Read32(p));
    // The address of the text has to fit the result, which is why this function returns intptr_t
    // rather than int.
    case _kFormat_str: return reinterpret_cast<intptr_t>(p);
    default: break;
    }
    DIAG("Coach Format Not Allowed: %d", int(r->iFormat));
    return 0;
}

float Coach_GetFloatFieldByKey(Coach_tDBForm* pCoach, int iKey)
{
    const _tCoachKeyAccessTable* r = _Row(iKey);
    if (pCoach == nullptr || r == nullptr)
        return 0.0f;
    if (r->iFormat == _kFormat_f32 && r->pAccessor == nullptr)
    {
        float f;
        // Copying the bytes avoids alignment and aliasing trouble when reading a float from inside
        // the record.
        std::memcpy(&f, reinterpret_cast<const uint8_t*>(pCoach) + r->nOffset, sizeof(f));
        return f;
    }
    // The integer path would return the name's address, which is meaningless as a number.
    if (r->iFormat == _kFormat_str)
        return 0.0f;
    return static_cast<float>(Coach_GetIntFieldByKey(pCoach, iKey));
}

void Coach_SortByKey(int iKey)
{
    _Sort(iKey, false);
}

void Coach_SortByKeyReverse(int iKey)
{
    _Sort(iKey, true);
}

// ---- hiring, firing and money ----

int _CoachTypeOfLetter(int cLetter)
{
    for (int i = 0; i < _kCoachTypeCnt; ++i)
        if (_aCoachDraftSlotTab[i].iValue == cLetter)
            return i;
    return -1;
}

Coach_tDraftSlot* Coach_GetDraftSlot(int iPosIndex)
{
    return iPosIndex >= 0 && iPosIndex < _kCoachTypeCnt ? &_aCoachDraftSlotTab[iPosIndex] : nullptr;
}

void Coach_SignCoach(Coach_tDBForm* pCoach, int iTeamInx)
{
    if (pCoach == nullptr || !_IsClub(iTeamInx))
        return;
    pCoach->s8GEN_TEAMINX = static_cast<int8_t>(iTeamInx);
    // A hire without years left would never come up for renewal.
    if (pCoach->s8GEN_CONTRACT_LENGTH < 1)
        pCoach->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(Coach_GetYearsWanted(pCoach));
    // Only the user's club keeps picks. An iDraftSlotInx outside the five staff types yields a
    // null slot, and the hiring stands without a recorded pick.
    if (Franchise_IsFranchiseMode() && iTeamInx == Franchise_GetTeam())
        if (Coach_tDraftSlot* s = Coach_GetDraftSlot(_coachRecordsGuru.iDraftSlotInx))
            s->pCoach = pCoach;
}

void Coach_FireCoach(Coach_tDBForm* pCoach)
{
    if (pCoach == nullptr)
        return;
    pCoach->s8GEN_TEAMINX = -1;
    pCoach->s8BEST_OFFER = -1;
    pCoach->s8GEN_SALARY = static_cast<int8_t>(Coach_GetSalary(pCoach));
    // Stores this year's wish in the record; Coach_GetYearsWanted may give another number once the
    // franchise year changes.
    pCoach->s8YEARS_WANTED = static_cast<int8_t>(Coach_GetYearsWanted(pCoach));
}

int Coach_GetYearsWanted(Coach_tDBForm* pCoach)
{
    // A sum of 2703 leaves 3 when divided by 5, so the coach wants 4 years.
    return pCoach != nullptr ? _Mod(_NameSum(pCoach), 5) + 1 : 1;
}

float Coach_GetAskForFactor(Coach_tDBForm* pCoach)
{
    // The same sum of 2703 leaves 6 when divided by 31, giving a factor of 1.06. A null coach
    // gives 1.00.
    const int iExtra = pCoach != nullptr ? _Mod(_NameSum(pCoach), 31) : 0;
    return static_cast<float>(100 + iExtra) / 100.0f;
}

Coach_tDBForm* Coach_FindReplacement(Coach_tDBForm* pCurrent)
{
    // Works as no limit at all: two int8 ratings add up to 254 at most, so Coach_GetSalary never
    // exceeds 25.
    int iBudget = 999;
    if (Finance_GetFinanceMode() && pCurrent != nullptr)
    {
        const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(pCurrent->s8GEN_TEAMINX);
        // The current coach's pay is added back because he would leave: 4 points remaining and a
        // salary of 12 allow a successor costing up to 16.
        iBudget = (t != nullptr ? Finance_CalculateRemainingBudget(t) : 0) + pCurrent->s8GEN_SALARY;
    }
    SearchCriteria_FreeCoaches[1].nValue = 'H';
    Coach_tDBForm* pBest = nullptr;
    int iBest = 0;
    for (Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, SearchCriteria_FreeCoaches, 0);
         pp != nullptr; pp = Coach_GetNextCoach(pp, SearchCriteria_FreeCoaches, 0))
    {
        // The affordability test uses the salary computed from the ratings, not the one stored in
        // the record.
        if (Coach_GetSalary(*pp) > iBudget)
            continue;
        const int iRating = _GetCoachRating(*pp);
        if (pBest == nullptr || iRating >= iBest)
        {
            pBest = *pp;
            iBest = iRating;
        }
    }
    return pBest;
}

void Coaches_FillCoachingStaffs(int bHireForUser)
{
    const int iUser = Franchise_GetTeam();
    // Clubs are served in ascending order from one common list, so the lowest club gets the
    // earliest matches. Sorting the list beforehand therefore changes who is hired where.
    for (int iTeam = 0; iTeam < _kClubCnt; ++iTeam)
    {
        if (iTeam == iUser && !bHireForUser)
            continue;
        for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
        {
            if (!_TypeInUse(iType) || Coach_GetCoach(iTeam, iType) != nullptr)
                continue;
            SearchCriteria_FreeCoaches[1].nValue = uint32_t(_aCoachDraftSlotTab[iType].iValue);
            Coach_tDBForm** pp = Coach_GetNextCoach(nullptr, SearchCriteria_FreeCoaches, 0);
            // With no free coach of this type the post stays empty, and the remaining types are
            // still tried.
            if (pp == nullptr)
                continue;
            Coach_tDBForm* c = *pp;
            c->s8GEN_SALARY = static_cast<int8_t>(Coach_GetSalary(c));
            // A non-negative draw gives 2 or 3 years, regardless of the years the coach would ask
            // for.
            c->s8GEN_CONTRACT_LENGTH = static_cast<int8_t>(Rand_rand() % 2 + 2);
            // Setting the club takes him out of the free coaches, so the next search from the
            // start of the list can't hire him again.
            c->s8GEN_TEAMINX = static_cast<int8_t>(iTeam);
        }
    }
}

int Coach_IsCoachingOn()
{
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    return Franchise_IsFranchiseMode() && f != nullptr && f->choices.bCoachesOn != 0 &&
           _nCoaches > 0;
}

void Coach_SetCoachingOn(int bOn)
{
    // Stored as 0 or 1 even when no coaches are loaded; Coach_IsCoachingOn still answers 0 in that
    // case.
    if (Franchise_tFranchise* f = Franchise_GetCurrentFranchise())
        f->choices.bCoachesOn = static_cast<int8_t>(bOn != 0);
}

int _GetCoachRating(Coach_tDBForm* pCoach)
{
    if (pCoach == nullptr)
        return 0;
    switch (pCoach->cGEN_IS_A_SCOUT)
    {
    case 'P': return pCoach->s8COACH_PITCHRATING;
    case 'B': return pCoach->s8COACH_HITRATING;
    case 'S':
    case 'M':
    // The integer mean drops the half: ratings of 71 and 60 give 65.
    case 'H': return (pCoach->s8COACH_PITCHRATING + pCoach->s8COACH_HITRATING) / 2;
    default: return 0;
    }
}

void _InitializeCoachValues()
{
    for (int i = 0; i < _nCoaches; ++i)
    {
        Coach_tDBForm& c = _coachRecordsGuru.pCoachDataBase[i];
        // Each staff type's shares add up to 100: four times 25, 34 + 33 + 33 for batting, and 50
        // + 50 for the minors.
        c.s8MANAGER_COACH_TIME = c.s8MANAGER_STEALING = c.s8MANAGER_DEFENSE = 25;
        c.s8MANAGER_TIME_OFF = 25;
        c.s8BATTING_CONTACT = 34;
        c.s8BATTING_POWER = c.s8BATTING_DISCIPLINE = 33;
        c.s8PITCHING_VELOCITY = c.s8PITCHING_CONTROL = c.s8PITCHING_SELECTION = 25;
        c.s8PITCHING_STAMINA = 25;
        c.s8MINORS_TOP_PROSPECTS = c.s8MINORS_ENTIRE_TEAM = 50;
        c.s8SCOUT_OWN_TEAM = c.s8SCOUT_OTHER_TEAM = c.s8SCOUT_ROOKIES = c.s8SCOUT_FOREIGN = 25;
        // Clears the 14 consecutive bonus bytes at offsets 43 to 56 and stops just before the
        // salary at 57. Moving or inserting a field there requires adjusting COACH_BONUS_CNT and
        // this start.
        std::memset(&c.s8MANAGER_STEALING_BONUS, 0, COACH_BONUS_CNT);
        c.s8GEN_SALARY = static_cast<int8_t>(Coach_GetSalary(&c));
        c.s8GEN_FUTURESALARY = 0;
    }
}
