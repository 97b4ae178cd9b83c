/*
 * Keeps the users' lifetime records in one memory block and serves lookups, sorts, batting
 * profiles and name checks from it. User_InitFromMemory copies the file into the block and sets
 * the table pointers and the sort list, so it has to succeed before real slots can be found. After
 * a game, GStats_ApplyGameStatsToUsers adds the totals to both users and stores the pitches in a
 * ring-like pool described by headers. User_CreateProfile later reads that pool for the current
 * user and pitch type. Some sort keys call it too, so reading them changes the current user and
 * overwrites the one shared profile.
 */
#include "src/stats/User.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <algorithm>

#include "src/core/file/RwFileSys.h"
#include "src/movie/Dialog.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsHeapSort.h"
#include "src/stats/StatsSaturate.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/LittleEndian.h"

namespace
{
// The block: file image (header + n users), n challenge records, the pitch pool, the 16
// headers and n per-pitch-history records.
std::vector<uint8_t> _block;
// Number of user slots, filled or empty; 0 while no file is loaded, which makes the loops over
// users do nothing.
int _n = 0;
// This and the four pointers below point into _block and own nothing. They go stale if the vector
// reallocates, so only User_InitFromMemory may resize it.
User_tDBForm* _pUsers = nullptr;
User_tDBFormKSC* _pKSC = nullptr;
User_tPitchHistory* _pPool = nullptr;
User_tPitchHistoryHeader* _pHeaders = nullptr;
User_tPerPitchHistory* _pPPH = nullptr;
// Sorting reorders these pointers and leaves the records in place, because a slot's position has
// to keep matching its rows in the challenge and per-pitch tables.
std::vector<User_tDBForm*> _sortList;
// Whose pitches User_CreateProfile gathers, and whose own name User_ValidationCallback passes
// over.
int _iCurrentUser = 0;
// Pitch type 0..8 that limits the location counts and averages of a profile; -1 takes all types.
int _iCurrentPitchType = -1;
// Single result buffer: each User_CreateProfile call overwrites what earlier callers still point
// to.
User_tBattingProfileData _curProfile;
User_tDBForm _dummy = {0, "USER", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
User_tDBForm _cpu = {-1, "CPU", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
User_tDBFormKSC _dummyKSC = {};
User_tDBFormKSC _cpuKSC = {};
User_tPerPitchHistory _dummyPPH = {};
User_tPerPitchHistory _cpuPPH = {};
int _bDirty = 0;
int _iLastAccessKey = 0;  // the key being read, for accessors that serve several keys
}  // namespace

// Everything is cleared before the checks, so a refused file leaves no users loaded rather than
// the previous set. Pointers handed out earlier are invalid after this call.
bool User_InitFromMemory(const uint8_t* pFile, uint32_t nSize)
{
    _block.clear();
    _n = 0;
    _pUsers = nullptr;
    _pKSC = nullptr;
    _pPool = nullptr;
    _pHeaders = nullptr;
    _pPPH = nullptr;
    _sortList.clear();
    if (!Stats_CheckRecordFile("UserRecords.bin", pFile, nSize, USER_RECORD_SIZE, 1000))
    {
        return false;
    }
    // The record count is read only after the file check has accepted the header.
    const uint32_t n = Le_Read32(pFile + 8);
    // A slot's index names its own challenge and pitch records: outside -2..n a finished game
    // would find no records to add to.
    for (uint32_t i = 0; i < n; ++i)
    {
        // Read through the little-endian helper because the raw file bytes need not be aligned for
        // a 16-bit access.
        const int16_t s16Index =
            static_cast<int16_t>(Le_Read16(pFile + STATS_DB_HEADER_SIZE + i * USER_RECORD_SIZE));
        if (s16Index < -2 || s16Index > static_cast<int32_t>(n))
        {
            DIAG("UserRecords.bin: user %u has index %d, outside -2..%u", i, s16Index, n);
            return false;
        }
    }
    // Each user needs 140 bytes beyond the 44 in the file: 68 for challenges and 72 for per-pitch
    // counts. The pool takes 8192 bytes and the headers 256, together 8448. Ten users therefore
    // add 1400 + 8448 = 9848 bytes, all starting at zero, which marks the headers as free.
    _block.assign(nSize + 140 * n + 8448, 0);
    std::memcpy(_block.data(), pFile, nSize);
    _n = static_cast<int>(n);
    // Offsets count from behind the file header: users at 0, challenges at 44n, pool at 112n,
    // headers 8192 bytes later, per-pitch counts 256 bytes after that. User_CheckUserDataBase
    // repeats the header offset, so both must change together.
    uint8_t* p = _block.data() + STATS_DB_HEADER_SIZE;
    _pUsers = reinterpret_cast<User_tDBForm*>(p);
    _pKSC = reinterpret_cast<User_tDBFormKSC*>(p + 44 * n);
    _pPool = reinterpret_cast<User_tPitchHistory*>(p + 112 * n);
    _pHeaders = reinterpret_cast<User_tPitchHistoryHeader*>(p + 112 * n + 8192);
    _pPPH = reinterpret_cast<User_tPerPitchHistory*>(p + 112 * n + 8448);
    for (int i = 0; i < _n; ++i)
    {
        // Forces an end on each name, since sorting and display treat it as a C string; a name
        // filling the whole field loses its last character.
        _pUsers[i].aGEN_NAME[sizeof(_pUsers[i].aGEN_NAME) - 1] = 0;
        _sortList.push_back(&_pUsers[i]);
    }
    return true;
}

bool User_Init(int hDirFile)
{
    static const char* const pszName = "UserRecords.bin";
    const uint32_t nSize = ClRwFileSys::getFileInDirSize(hDirFile, pszName);
    // The size is bounded before it is used for the allocation below, at a header plus at most
    // 1000 records. The exact match of size and record count is left to User_InitFromMemory.
    if (nSize < STATS_DB_HEADER_SIZE || nSize > STATS_DB_HEADER_SIZE + 1000 * USER_RECORD_SIZE)
    {
        DIAG("%s: %u bytes, not a user record file", pszName, nSize);
        return false;
    }
    std::vector<uint8_t> file(nSize);
    if (!ClRwFileSys::readFileFromDir(hDirFile, pszName, file.data(), nSize))
    {
        DIAG("%s: read failed", pszName);
        return false;
    }
    return User_InitFromMemory(file.data(), nSize);
}

// Hands out the live block from the first user record on, without the file header. Writing through
// the pointer changes the users directly, and it is null before a load.
uint8_t* User_GetUserDataBaseLoc(int* pSize)
{
    if (pSize)
    {
        *pSize = User_GetUserDataBaseSize();
    }
    return _pUsers ? reinterpret_cast<uint8_t*>(_pUsers) : nullptr;
}
int User_GetUserDataBaseSize()
{
    // 184 is 44 + 68 + 72 bytes per user; 8448 is the pool plus the headers. Ten users give 1840 +
    // 8448 = 10288 bytes.
    return _pUsers ? 184 * _n + 8448 : 0;
}

// Checks a saved image, laid out like the block behind the file header, without changing anything.
// The size must fit the slot count now loaded, so an image made with another number of users is
// refused.
bool User_CheckUserDataBase(const uint8_t* pBlock, int iSize)
{
    if (pBlock == nullptr || iSize != User_GetUserDataBaseSize())
    {
        DIAG("user records: %d bytes saved, %d expected", iSize, User_GetUserDataBaseSize());
        return false;
    }
    for (int i = 0; i < _n; ++i)
    {
        const uint8_t* pUser = pBlock + i * USER_RECORD_SIZE;
        const int16_t s16Index = static_cast<int16_t>(Le_Read16(pUser));
        // Stricter than the check at load: a slot here is either empty or names a real user, so 0
        // and -1 are refused.
        if (s16Index != USER_INDEX_EMPTY && (s16Index < 1 || s16Index > _n))
        {
            DIAG("user records: user %d has index %d, outside 1..%d", i, s16Index, _n);
            return false;
        }
        const uint8_t* pName = pUser + offsetof(User_tDBForm, aGEN_NAME);
        // The image is const and cannot be repaired here, so a name without an end is refused
        // instead of being cut as at load.
        if (std::memchr(pName, 0, sizeof(User_tDBForm::aGEN_NAME)) == nullptr)
        {
            DIAG("user records: user %d has no name terminator", i);
            return false;
        }
    }
    const uint8_t* pHeaders = pBlock + 112 * _n + 8192;
    for (int i = 0; i < USER_PITCH_HEADERS; ++i)
    {
        const uint8_t* h = pHeaders + i * sizeof(User_tPitchHistoryHeader);
        // The other fields of a free header carry no meaning and are not checked.
        if (Le_Read32(h + 4) == 0)
            continue;  // a free header
        const int32_t iFirst = static_cast<int32_t>(Le_Read32(h + 8));
        const int32_t iLast = static_cast<int32_t>(Le_Read32(h + 12));
        const int16_t iHome = static_cast<int16_t>(Le_Read16(h));
        const int16_t iVisit = static_cast<int16_t>(Le_Read16(h + 2));
        if (iFirst < 0 || iFirst > iLast || iLast >= USER_PITCH_POOL || iHome < -2 || iHome > _n ||
            iVisit < -2 || iVisit > _n)
        {
            DIAG("user records: pitch history %d lies outside the pool (%d..%d, users %d, %d)", i,
                 iFirst, iLast, iHome, iVisit);
            return false;
        }
    }
    return true;
}

int User_GetTotalUserCnt()
{
    return _n;
}
int User_GetActiveUserCnt()
{
    int n = 0;
    for (int i = 0; i < _n; ++i)
    {
        // Counts slots that name a real user; empty ones have an index below 1.
        n += _pUsers[i].s16INDEX >= 1 ? 1 : 0;
    }
    return n;
}
namespace
{
// Slot i (1.._n) of a per-user table; 0 and -2 ("no user") share the stand-in, -1 is the CPU.
template <typename T>
T* _ByInx(T* pTable, T& rDummy, T& rCPU, int i)
{
    // User numbers start at 1 and the tables at 0, so user 3 is entry 2. A number above _n gives
    // null, which callers that step through indices have to rule out first.
    if (i >= 1 && i <= _n)
    {
        return &pTable[i - 1];
    }
    if (i == 0 || i == -2)
    {
        return &rDummy;
    }
    return i == -1 ? &rCPU : nullptr;
}
}  // namespace

// This lookup and the next two take the same number and give matching rows of the three parallel
// tables.
User_tDBForm* User_GetUserByInx(int i)
{
    return _ByInx(_pUsers, _dummy, _cpu, i);
}
User_tDBFormKSC* User_KSC_GetUserByInx(int i)
{
    return _ByInx(_pKSC, _dummyKSC, _cpuKSC, i);
}
User_tPerPitchHistory* User_GetUserPPHByInx(int i)
{
    return _ByInx(_pPPH, _dummyPPH, _cpuPPH, i);
}
User_tDBFormKSC* User_KSC_GetUserByUser(const User_tDBForm* p)
{
    return p ? User_KSC_GetUserByInx(p->s16INDEX) : nullptr;
}

int User_GetWinsInLast10(const User_tDBForm* p)
{
    // Bit 0 is the latest decision, so the low ten bits are the last ten: 0b1011 gives 3 wins.
    // Games not yet played are zero bits and add nothing.
    const uint32_t bits = static_cast<uint32_t>(p->s32STAT_LAST32) & 0x3FF;
    return __builtin_popcount(bits);
}
// Positive for wins in a row, negative for losses, 0 before the first decision. A mask ending in
// 0110 gives -1: the latest game was lost and the two before it were won.
int User_GetStreak(const User_tDBForm* p)
{
    const uint32_t bits = static_cast<uint32_t>(p->s32STAT_LAST32);
    int n = 0;
    if (bits & 1)
    {
        // The limit is tested first because shifting a 32-bit value by 32 is undefined.
        while (n < 32 && (bits >> n) & 1)
        {
            ++n;
        }
        return n;
    }
    // Unplayed games look like losses in the mask, so a losing run may not be longer than the
    // games decided. With 0 wins and 3 losses the whole mask is zero and the limit makes the
    // answer -3, not -32.
    const int limit = p->s16STAT_W + p->s16STAT_L < 32 ? p->s16STAT_W + p->s16STAT_L : 32;
    while (n < limit && !((bits >> n) & 1))
    {
        ++n;
    }
    return -n;
}
void User_KSC_UpdateBest(User_tStatTeamTriplet* b, int iStat, int iWith, int iUpon)
{
    // Only a strictly greater value replaces the record, so on an equal value the earlier game and
    // its pair of teams stay.
    if (b && iStat > b->iStat)
    {
        *b = {static_cast<int16_t>(iStat), static_cast<int8_t>(iWith), static_cast<int8_t>(iUpon)};
    }
}
int User_IsChallengeGame()
{
    return Preg_ShellGameSettings.nGameType == Preg_KSC_GameType;
}

namespace
{
void _ApplyGameStatsToUser(GEvt_tSide side, int iUser)
{
    User_tDBForm* u = User_GetUserByInx(iUser);
    const GStats_tTeamStatGatherInfo* t = GStats_GetTeamStatsPtr(side);
    const GStats_tTeamStatGatherInfo* o =
        GStats_GetTeamStatsPtr(side == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam);
    if (!u || !GStats_GameIsComplete())
    {
        return;
    }
    // Positive when this side won, negative when it lost, 0 for a tie.
    const int L = GStats_SideIsWinning(side);
    // The mask holds decisions only: a tie is neither a win nor a loss and leaves it as it is,
    // so a streak reads across it (a zero bit would read as a loss).
    if (L != 0)
    {
        // Makes room for this game at bit 0 and drops the oldest at bit 31. The shift is done
        // unsigned because the top bit may be set. A loss needs no more than this zero bit.
        u->s32STAT_LAST32 = static_cast<int32_t>(static_cast<uint32_t>(u->s32STAT_LAST32) << 1);
    }
    if (L > 0)
    {
        _Stats_AddSat(u->s16STAT_W, 1);
        u->s32STAT_LAST32 |= 1;
    }
    else if (L < 0)
    {
        _Stats_AddSat(u->s16STAT_L, 1);
    }
    // The ordinary record has no team total to copy from, so it is summed from the lineup entries
    // that took part.
    for (int i = 0; i < t->nPlayersPlayedInGame; ++i)
    {
        _Stats_AddSat(u->s16STAT_R, t->aLineUp[i].nSTAT_R);
        _Stats_AddSat(u->s16STAT_H, t->aLineUp[i].nSTAT_H);
        _Stats_AddSat(u->s16STAT_AB, t->aLineUp[i].nSTAT_AB);
        _Stats_AddSat(u->s16STAT_HR, t->aLineUp[i].nSTAT_HR);
    }
    // Ordinary games end here; everything below belongs to the challenge record alone.
    if (!User_IsChallengeGame())
    {
        return;
    }
    User_tDBFormKSC* k = User_KSC_GetUserByUser(u);
    if (!k)
    {
        return;
    }
    // The game's totals come in the same record type as the lifetime ones, so each field is added
    // to its namesake.
    const User_tDBFormKSC& s = t->kscTotalStats;
    if (L != 0)
    {
        _Stats_AddSat(L > 0 ? k->s16PSTAT_W : k->s16PSTAT_L, 1);
    }
    _Stats_AddSat(k->s16STAT_H, s.s16STAT_H);
    _Stats_AddSat(k->s16STAT_AB, s.s16STAT_AB);
    _Stats_AddSat(k->s16STAT_2B, s.s16STAT_2B);
    _Stats_AddSat(k->s16STAT_3B, s.s16STAT_3B);
    _Stats_AddSat(k->s16STAT_HR, s.s16STAT_HR);
    _Stats_AddSat(k->s16STAT_R, s.s16STAT_R);
    _Stats_AddSat(k->s16STAT_SB, s.s16STAT_SB);
    _Stats_AddSat(k->s16STAT_BB, s.s16STAT_BB);
    // Sacrifices are added once (the rule as written adds them twice).
    _Stats_AddSat(k->s16STAT_SAC, s.s16STAT_SAC);
    _Stats_AddSat(k->s16STAT_HBP, s.s16STAT_HBP);
    _Stats_AddSat(k->s16PSTAT_SO, s.s16PSTAT_SO);
    _Stats_AddSat(k->s16PSTAT_HBP, s.s16PSTAT_HBP);
    _Stats_AddSat(k->s16PSTAT_ER, s.s16PSTAT_ER);
    // Innings are credited from the length of the game as a whole number, which is why the
    // fraction is set to 0 next to it.
    _Stats_AddSat(k->s16PSTAT_IP, GStats_GetRecord()->iGameLength);
    k->s16PSTAT_IP_FRAC = 0;
    // The opponent's score decides the shutout; further down the opponent's hits, from its line
    // score, decide the no-hitter. Both can be credited for the same game.
    if (GStats_GetTheScore(o->iSide ? GEvt_HomeTeam : GEvt_VisitTeam) == 0)
    {
        _Stats_AddSat(k->s16PSTAT_SHO, 1);
    }
    GStats_tInningStats totals;
    GStats_GetLineScore(&totals, const_cast<GStats_tTeamStatGatherInfo*>(o), 0);
    if (totals.nHits == 0)
    {
        _Stats_AddSat(k->s16PSTAT_NH, 1);
    }
    // The order of the ratings matters: the user's own team first, then the opponent.
    _Stats_AddSat(
        k->s16STAT_DIFFICULTY,
        GStats_KSCDifficulty(
            GStats_GetKSCTeamRating(side),
            GStats_GetKSCTeamRating(side == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam)));
    // The bests compare this single game's totals, not the lifetime sums updated above.
    User_KSC_UpdateBest(&k->best_STAT_H, s.s16STAT_H, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_HR, s.s16STAT_HR, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_R, s.s16STAT_R, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_BB, s.s16STAT_BB, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_STAT_SB, s.s16STAT_SB, t->pTStats, o->pTStats);
    User_KSC_UpdateBest(&k->best_PSTAT_SO, s.s16PSTAT_SO, t->pTStats, o->pTStats);
}
}  // namespace

// Takes the visitor first, then the home user. The totals wait for a complete game, while the
// pitch merge makes no such test.
void GStats_ApplyGameStatsToUsers(int iVisitUserInx, int iHomeUserInx)
{
    _ApplyGameStatsToUser(GEvt_VisitTeam, iVisitUserInx);
    _ApplyGameStatsToUser(GEvt_HomeTeam, iHomeUserInx);
    User_MergePitchHistoryWithUser(iVisitUserInx, iHomeUserInx);
}

uint32_t User_KSC_GetUserID(const User_tDBForm* p)
{
    const User_tDBFormKSC* k = User_KSC_GetUserByUser(p);
    // 0 also stands for "no such record", so an ID of 0 does not identify a user.
    return k ? k->u32USER_ID : 0;
}
uint32_t User_KSC_GetUserIDByInx(int i)
{
    const User_tDBFormKSC* k = User_KSC_GetUserByInx(i);
    return k ? k->u32USER_ID : 0;
}

// Steps through the choices of a user selector, wrapping between 10 and the lowest entry: 0, or -1
// when the computer may be chosen. From 10 a step of +1 gives 11, which wraps to that lowest
// entry. A step of 0 returns the index unchanged.
int User_NextUserIndex(int iIndex, int iDelta, int bCPUOK)
{
    const int lo = bCPUOK ? -1 : 0;
    if (iDelta == 0)
    {
        return iIndex;
    }
    for (int guard = 0; guard < 64; ++guard)
    {
        iIndex += iDelta;
        if (iIndex < lo)
        {
            iIndex = 10;
        }
        else if (iIndex > 10)
        {
            iIndex = lo;
        }
        // An index past the loaded slots ends the walk at once, since there is no record to test
        // for emptiness.
        if (iIndex > _n)
        {
            return iIndex;
        }
        const User_tDBForm* u = User_GetUserByInx(iIndex);
        if (u && u->s16INDEX != USER_INDEX_EMPTY)
        {
            return iIndex;
        }
    }
    return iIndex;
}

int User_NextHumanUserIndex(int iIndex, int iDelta)
{
    const int start = iIndex;
    if (iDelta == 0)
    {
        return iIndex;
    }
    // Starting from 0 or -1 the walk through 1..10 never meets its start again, so the try count
    // is what ends it when all slots are empty.
    for (int guard = 0; guard < 64; ++guard)
    {
        iIndex += iDelta;
        if (iIndex < 1)
        {
            iIndex = 10;
        }
        else if (iIndex > 10)
        {
            iIndex = 1;
        }
        // The order of the tests matters: the lookup gives null above _n, and the second test
        // keeps that from being dereferenced.
        if (iIndex == start || iIndex > _n || User_GetUserByInx(iIndex)->s16INDEX >= 1)
        {
            return iIndex;
        }
    }
    return iIndex;
}

// Repeats User_NextUserIndex until it meets a user not listed in aTaken; a null list means nobody
// is taken. If 64 tries find none, the last index is returned even though it is taken.
int User_NextAvailableUserIndex(int iOldIndex, int iDelta, const int* aTaken, int iLength,
                                int bCPUOK)
{
    int i = iOldIndex;
    for (int guard = 0; guard < 64; ++guard)
    {
        i = User_NextUserIndex(i, iDelta, bCPUOK);
        bool taken = false;
        // Guest and computer are left out of the search because several players may choose them at
        // the same time.
        for (int k = 0; aTaken && k < iLength && i != 0 && i != -1; ++k)
        {
            taken = taken || aTaken[k] == i;
        }
        if (!taken)
        {
            return i;
        }
    }
    return i;
}

// Tells whether a remembered choice still means the same user. A slot can be emptied or given to
// someone else, so the stored ID must match too; otherwise the choice falls back to guest, 0. The
// computer stays -1.
int User_RefreshUserInx(int iIndex, uint32_t iID)
{
    if (iIndex == -1)
    {
        return -1;
    }
    const User_tDBForm* u = User_GetUserByInx(iIndex);
    if (iIndex == 0 || !u || u->s16INDEX == USER_INDEX_EMPTY)
    {
        return 0;
    }
    return User_KSC_GetUserIDByInx(iIndex) == iID ? iIndex : 0;
}

User_tStatTeamTriplet* User_GetKSCHighTriplet(User_tDBForm* p, int iStat)
{
    User_tDBFormKSC* k = User_KSC_GetUserByUser(p);
    if (!k || iStat < 0 || iStat > 5)
    {
        return nullptr;
    }
    // The order fixes the meaning of iStat: hits, home runs, runs, walks, stolen bases, strikeouts
    // as pitcher. The result points into the live record.
    User_tStatTeamTriplet* a[] = {&k->best_STAT_H,  &k->best_STAT_HR, &k->best_STAT_R,
                                  &k->best_STAT_BB, &k->best_STAT_SB, &k->best_PSTAT_SO};
    return a[iStat];
}

// --- Pitch pool ---
namespace
{
int ListLength(const GStats_tTeamStatGatherInfo* t)
{
    int n = 0;
    // A result of 0 ends the list early, so pitches behind such a record are not stored.
    while (n < t->iPitchHistoryRecCnt && User_PitchHistoryResult(t->aPitchHistory[n]) != 0)
    {
        ++n;
    }
    return n;
}
}  // namespace

// Stores the game's pitches as one stretch of the pool, home list first, and adds the per-pitch
// counts. Nothing is stored unless at least one side was a real user.
void User_MergePitchHistoryWithUser(int iVisitUserInx, int iHomeUserInx)
{
    if (!_pPool || (iVisitUserInx < 1 && iHomeUserInx < 1))
    {
        return;
    }
    const GStats_tTeamStatGatherInfo* home = GStats_GetTeamStatsPtr(GEvt_HomeTeam);
    const GStats_tTeamStatGatherInfo* away = GStats_GetTeamStatsPtr(GEvt_VisitTeam);
    const int nh = ListLength(home), na = ListLength(away);
    if (nh + na > 0)
    {
        // The next free record and the game number follow the newest game in the headers, so
        // they carry on from a block loaded from a card instead of restarting at every start.
        int newest = -1;
        for (int i = 0; i < USER_PITCH_HEADERS; ++i)
        {
            if (_pHeaders[i].iBirthDate > 0 &&
                (newest < 0 || _pHeaders[i].iBirthDate > _pHeaders[newest].iBirthDate))
            {
                newest = i;
            }
        }
        const int32_t iBirthDate = newest < 0 ? 0 : _pHeaders[newest].iBirthDate;
        // Writing resumes right behind the newest game: if that one ended at record 499, this one
        // starts at 500.
        int first = newest < 0 ? 0 : _pHeaders[newest].pLastRecord + 1;
        // A game is never split across the end of the pool, because a header holds just one range.
        // If it does not fit, it starts over at 0 and the tail stays as it was.
        if (first < 0 || first + nh + na > USER_PITCH_POOL)
        {
            first = 0;
        }
        std::memcpy(_pPool + first, home->aPitchHistory, nh * sizeof(User_tPitchHistory));
        std::memcpy(_pPool + first + nh, away->aPitchHistory, na * sizeof(User_tPitchHistory));
        const int last = first + nh + na - 1;
        for (int i = 0; i < USER_PITCH_HEADERS; ++i)
        {
            User_tPitchHistoryHeader& h = _pHeaders[i];
            // Frees the headers whose pitches were just overwritten, even in part. A new game in
            // 0..149 drops one at 100..220 but keeps one at 150..300. Without this an old header
            // would show another game's pitches as its own.
            if (h.iBirthDate != 0 && h.pFirstRecord <= last && h.pLastRecord >= first)
            {
                h = {};
            }
        }
        // The smallest game number wins: a free header has 0 and goes first, otherwise the oldest
        // game gives up its header.
        int pick = 0;
        for (int i = 1; i < USER_PITCH_HEADERS; ++i)
        {
            if (_pHeaders[i].iBirthDate < _pHeaders[pick].iBirthDate)
            {
                pick = i;
            }
        }
        // One more than the newest number, so the first game gets 1 and 0 stays reserved for free
        // headers.
        _pHeaders[pick] = {static_cast<int16_t>(iHomeUserInx), static_cast<int16_t>(iVisitUserInx),
                           iBirthDate + 1, first, last};
    }
    User_tPerPitchHistory* ph = User_GetUserPPHByInx(iHomeUserInx);
    User_tPerPitchHistory* pa = User_GetUserPPHByInx(iVisitUserInx);
    // Each side's counts serve both users. The home team's go to the visiting user as pitches seen
    // while batting and to the home user as pitches thrown against others; the visitors' counts go
    // the opposite way.
    for (int t = 0; t < 9; ++t)
    {
        if (pa)
        {
            _Stats_AddSat(pa->aiBallsThrownTo[t], home->aiBallsThrownTo[t]);
            _Stats_AddSat(pa->aiBallsSwungAt[t], home->aiBallsSwungAt[t]);
            _Stats_AddSat(pa->aiBallsThrownAgainst[t], away->aiBallsThrownTo[t]);
            _Stats_AddSat(pa->aiBallsSwungAgainst[t], away->aiBallsSwungAt[t]);
        }
        if (ph)
        {
            _Stats_AddSat(ph->aiBallsThrownAgainst[t], home->aiBallsThrownTo[t]);
            _Stats_AddSat(ph->aiBallsSwungAgainst[t], home->aiBallsSwungAt[t]);
            _Stats_AddSat(ph->aiBallsThrownTo[t], away->aiBallsThrownTo[t]);
            _Stats_AddSat(ph->aiBallsSwungAt[t], away->aiBallsSwungAt[t]);
        }
    }
}
// Removes a user from the stored games. Headers know users only by slot number, so otherwise the
// next user in that slot would inherit these pitches. The per-pitch counters are not touched here.
void User_ForgetPitchHistory(int iIndex)
{
    constexpr int16_t kComputer = -1;
    for (int i = 0; _pHeaders != nullptr && i < USER_PITCH_HEADERS; ++i)
    {
        User_tPitchHistoryHeader& h = _pHeaders[i];
        if (h.iBirthDate == 0 || (h.iHomeUserInx != iIndex && h.iVisitUserInx != iIndex))
        {
            continue;
        }
        if (h.iHomeUserInx == iIndex)
        {
            // A game against another real user is kept for that user, with the computer in this
            // one's place.
            h.iHomeUserInx = kComputer;
        }
        if (h.iVisitUserInx == iIndex)
        {
            h.iVisitUserInx = kComputer;
        }
        if (h.iHomeUserInx < 1 && h.iVisitUserInx < 1)
        {
            // With no real user left the header becomes free. Its pitches stay in the pool,
            // unreachable, until a later game overwrites them.
            h = User_tPitchHistoryHeader{};
        }
    }
}
const User_tPitchHistoryHeader* User_GetPitchHistoryHeaders()
{
    return _pHeaders;
}
const User_tPitchHistory* User_GetPitchPool()
{
    return _pPool;
}

// --- Profiles ---
void User_SetCurrentUser(int iIndex)
{
    // Reading keys 292 to 316 sets this too, so set it again after such reads before relying on
    // it.
    _iCurrentUser = iIndex;
}
void User_SetCurrentPitchType(int iPitchType)
{
    _iCurrentPitchType = iPitchType;
}

const User_tBattingProfileData* User_GetCurrentProfile()
{
    return &_curProfile;
}

// Builds the current user's profile from the stored games, as a batter or, with bBatting 0, as a
// pitcher. It reads pitches rather than finished averages, so each call walks all games of this
// user. The result is valid until the next call.
const User_tBattingProfileData* User_CreateProfile(int bBatting)
{
    User_tBattingProfileData& p = _curProfile;
    p = {};
    // One cell for each of 9 pitch types at 25 locations, numbered type x 25 + location.
    int score[225] = {};
    for (int hi = 0; _pHeaders && hi < USER_PITCH_HEADERS; ++hi)
    {
        const User_tPitchHistoryHeader& h = _pHeaders[hi];
        // Skips free headers and other users' games, and checks the range again because it indexes
        // the pool directly.
        if (h.iBirthDate == 0 ||
            (h.iHomeUserInx != _iCurrentUser && h.iVisitUserInx != _iCurrentUser) ||
            h.pFirstRecord < 0 || h.pLastRecord >= USER_PITCH_POOL ||
            h.pFirstRecord > h.pLastRecord)
        {
            continue;
        }
        // The user bats when the side in the field is the other one.
        const int userSide = h.iHomeUserInx == _iCurrentUser ? 1 : 0;
        // Bit 0 of a pitch names the side in the field, 1 for home. A home user batting therefore
        // wants 0, and the same user pitching wants 1.
        const int wantDef = bBatting ? 1 - userSide : userSide;
        for (int r = h.pFirstRecord; r <= h.pLastRecord; ++r)
        {
            const uint16_t rec = _pPool[r];
            if ((rec & 1) != wantDef)
            {
                continue;
            }
            // Bits 1..4 hold the type and bits 5..9 the location. Low bits of 389 = 1 + 2 x 2 + 12
            // x 32 mean home in the field, type 2, location 12.
            const int type = (rec >> 1) & 15, loc = (rec >> 5) & 31,
                      res = User_PitchHistoryResult(rec);
            // The bit fields can hold up to 15 and 31, more than the tables have room for.
            if (type > 8 || loc > 24)
            {
                continue;
            }
            ++p.aiABPerPitch[type];
            // Entry 9 sums over all types. The per-type numbers ignore the selected pitch type;
            // only the location and overall ones follow it.
            ++p.aiABPerPitch[9];
            const bool sel = _iCurrentPitchType == -1 || _iCurrentPitchType == type;
            if (sel)
            {
                ++p.aiABPerLoc[loc];
                ++p.iAB;
            }
            int sc = 0;
            if (res >= 1 && res <= 12)
            {
                sc = -1;
            }
            else if (res >= 15 && res <= 17)
            {
                if (sel)
                {
                    // These results are no at-bats for the averages, so the one counted above is
                    // taken back.
                    --p.aiABPerLoc[loc];
                    --p.iAB;
                }
            }
            else if (res >= 18 && res <= 21)
            {
                // The score is the number of bases: 18 gives 1 for a single, 21 gives 4 for a home
                // run.
                sc = res - 17;
                if (sel)
                {
                    ++p.aHitsPerLoc[loc];
                    ++p.iH;
                    p.i2B += res == 19;
                    p.i3B += res == 20;
                    p.iHR += res == 21;
                }
                ++p.aiHPerPitch[type];
                ++p.aiHPerPitch[9];
                p.aiTBPerPitch[type] += sc;
                p.aiTBPerPitch[9] += sc;
            }
            int& cell = score[type * 25 + loc];
            cell += sc;
            // A cell that has seen a pitch never stays at 0, so 0 means "no pitch here". After one
            // out a single takes it from -1 to 0, and it is set to 1: the latest result breaks the
            // balance.
            if (cell == 0)
            {
                cell = sc > 0 ? 1 : -1;
            }
        }
    }
    // Rounds half up, which holds for the non-negative values used here: 2 hits in 3 at-bats give
    // 666.67, stored as 667.
    auto rnd = [](double v) { return static_cast<int16_t>(v + 0.5); };
    for (int l = 0; l < 25; ++l)
    {
        p.aiBAVGPerLoc[l] =
            p.aiABPerLoc[l] > 0 ? rnd(p.aHitsPerLoc[l] * 1000.0 / p.aiABPerLoc[l]) : 0;
    }
    if (p.iAB > 0)
    {
        p.iBAVG = rnd(p.iH * 1000.0 / p.iAB);
        // Every hit is already counted once in iH, so a double adds 1, a triple 2 and a home run
        // 3. A single and a home run in 4 at-bats give (2 + 3) x 1000 / 4 = 1250.
        p.iSlugPCT = rnd((p.iH + p.i2B + 2 * p.i3B + 3 * p.iHR) * 1000.0 / p.iAB);
    }
    int best = -1, worst = -1;
    for (int c = 0; c < 225; ++c)
    {
        // Best needs a positive score and worst a negative one, so either may stay -1. On equal
        // scores the lower cell number wins.
        if (score[c] > 0 && (best < 0 || score[c] > score[best]))
        {
            best = c;
        }
        if (score[c] < 0 && (worst < 0 || score[c] < score[worst]))
        {
            worst = c;
        }
    }
    if (!bBatting)
    {
        // The scores are from the batter's side; what is worst for the batter is best for the user
        // as pitcher.
        std::swap(best, worst);
    }
    // Undoes the cell number: 62 is type 2 and location 12. -1 reports that no cell qualified.
    p.iBestPitchType = static_cast<int8_t>(best < 0 ? -1 : best / 25);
    p.iBestPitchLoc = static_cast<int8_t>(best < 0 ? -1 : best % 25);
    p.iWorstPitchType = static_cast<int8_t>(worst < 0 ? -1 : worst / 25);
    p.iWorstPitchLoc = static_cast<int8_t>(worst < 0 ? -1 : worst % 25);
    // These counts come from the lifetime counters, not the pool, so they also cover games whose
    // pitches have been overwritten.
    if (const User_tPerPitchHistory* h = User_GetUserPPHByInx(_iCurrentUser))
    {
        int thrown = 0, swung = 0;
        for (int t = 0; t < 9; ++t)
        {
            if (_iCurrentPitchType == -1 || _iCurrentPitchType == t)
            {
                thrown += bBatting ? h->aiBallsThrownTo[t] : h->aiBallsThrownAgainst[t];
                swung += bBatting ? h->aiBallsSwungAt[t] : h->aiBallsSwungAgainst[t];
            }
        }
        if (thrown > 0)
        {
            // A fraction; the key accessor turns it into percent. With nothing thrown it stays 0.
            p.fOutOfZonePcnt = static_cast<float>(swung) / static_cast<float>(thrown);
        }
    }
    return &p;
}

// --- Keys ---
namespace
{
// Indexed by the pitch type of a pool record, so the order is tied to the stored data.
const char* const _apszPitchNames[] = {"Fastball",    "Curveball", "Slider",
                                       "Change-up",   "Splitter",  "Sinker",
                                       "Knuckleball", "Screwball", "Cutter"};
// Five names for each row of the 5 x 5 grid: location 7 is row 1, column 2, "Up Middle".
const char* const _apszLocNames[] = {
    "High Inside", "High",      "High Middle", "High",        "High Outside",
    "Up and In",   "Up",        "Up Middle",   "Up",          "Up and Away",
    "Inside",      "Middle In", "Middle",      "Middle Away", "Outside",
    "Down and In", "Down",      "Down Middle", "Down",        "Down and Away",
    "Low Inside",  "Low",       "Low Middle",  "Low",         "Low Outside"};
// Key type: 1 s16 user, 2 int, 3 float, 4 text, 6 s16 challenge, 7 int challenge, 0 none.
int KeyType(int k)
{
    if (k == 278 || (k >= 312 && k <= 315) || (k >= 342 && k <= 348))
    {
        return 4;
    }
    if (k == 279)
    {
        return 0;
    }
    if (k == 282 || k == 288 || k == 289 || k == 316 || k == 336)
    {
        return 3;
    }
    if (k == 287 || (k >= 292 && k <= 311))
    {
        return 2;
    }
    if ((k >= 317 && k <= 335) || k == 337)
    {
        return 6;
    }
    if (k >= 338 && k <= 341)
    {
        return 7;
    }
    if ((k >= 280 && k <= 286) || k == 290 || k == 291 || (k >= 349 && k <= 354))
    {
        return 1;
    }
    return 0;
}
int Round1000(double v)
{
    return static_cast<int>(v * 1000.0 + 0.5);
}
// Thousandths as the statistics show them: trunc(0.5 + 1000 x value) in float, 0 for a zero
// denominator.
int _Thousandths(int iNum, int iDen)
{
    return iDen > 0 ? static_cast<int>(
                          static_cast<float>(iNum) / static_cast<float>(iDen) * 1000.0f + 0.5f)
                    : 0;
}
int _KSCSlugging(const User_tDBFormKSC* c)
{
    // Extra bases are added on top of the hit itself, as in the profile's slugging.
    return _Thousandths(c->s16STAT_H + c->s16STAT_2B + 2 * c->s16STAT_3B + 3 * c->s16STAT_HR,
                        c->s16STAT_AB);
}
int _KSCOnBase(const User_tDBFormKSC* c)
{
    // Hits, walks and hit batsmen over at-bats plus those and sacrifices: 30 hits and 10 walks in
    // 100 at-bats give 40 / 110, or 364.
    return _Thousandths(c->s16STAT_H + c->s16STAT_BB + c->s16STAT_HBP,
                        c->s16STAT_AB + c->s16STAT_BB + c->s16STAT_HBP + c->s16STAT_SAC);
}
}  // namespace

int User_KSC_GetBAverage(const User_tDBFormKSC* c)
{
    return _Thousandths(c->s16STAT_H, c->s16STAT_AB);
}

int User_KSC_GetOPS(const User_tDBFormKSC* c)
{
    // Adds two values that are already rounded, so it can differ by one from rounding the exact
    // sum.
    return _KSCOnBase(c) + _KSCSlugging(c);
}

int User_GetLastAccessKey()
{
    // Set by User_GetIntFieldByKey only; reading a float key leaves the previous one in place.
    return _iLastAccessKey;
}

// Text keys answer 1 as well, because their string pointer comes back through the integer
// accessor.
int User_FieldIsAnInt(int iKey)
{
    if (iKey < 278)
    {
        return 1;
    }
    const int t = KeyType(iKey);
    return (t == 3 || t == 8) ? 0 : 1;
}

// Reads a field by key; for text keys the result is a string pointer. Keys outside 278..354, a
// null user and keys without an integer value give 0.
intptr_t User_GetIntFieldByKey(User_tDBForm* u, int k)
{
    if (!u || k < 278 || k > 354)
    {
        return 0;
    }
    // Has to be stored before the calls at the end, whose helpers get only the user and serve
    // several keys each.
    _iLastAccessKey = k;
    const User_tDBFormKSC* c = User_KSC_GetUserByUser(u);
    static const User_tDBFormKSC zero = {};
    if (!c)
    {
        // A user without a challenge row reads as all zeros, so the cases below need no null test.
        c = &zero;
    }
    switch (k)
    {
    case 278: return reinterpret_cast<intptr_t>(u->aGEN_NAME);
    case 280: return u->s16STAT_W;
    case 281: return u->s16STAT_L;
    case 283: return u->s16STAT_HR;
    case 284: return u->s16STAT_R;
    case 285: return u->s16STAT_H;
    case 286: return u->s16STAT_AB;
    case 287:
        return u->s16STAT_AB > 0 ? Round1000(static_cast<double>(u->s16STAT_H) / u->s16STAT_AB) : 0;
    case 290:
    case 291: return u->s16INDEX;
    default: break;
    }
    if (k >= 292 && k <= 311)
    {
        User_SetCurrentUser(u->s16INDEX);
        const User_tBattingProfileData* p = User_CreateProfile(1);
        // 292..301 are averages and 302..311 slugging; the last step is the type, 9 for all. Key
        // 305 gives (305 - 292) % 10 = 3, total bases on type 3.
        const int t = (k - 292) % 10;
        if (p->aiABPerPitch[t] == 0)
        {
            return 0;
        }
        // Integer division cuts the fraction off, unlike the rounded averages: 2 for 3 gives 666
        // here.
        return (k < 302 ? p->aiHPerPitch[t] : p->aiTBPerPitch[t]) * 1000 / p->aiABPerPitch[t];
    }
    if (k >= 312 && k <= 315)
    {
        User_SetCurrentUser(u->s16INDEX);
        const User_tBattingProfileData* p = User_CreateProfile(1);
        const int v = k == 312   ? p->iBestPitchType
                      : k == 313 ? p->iBestPitchLoc
                      : k == 314 ? p->iWorstPitchType
                                 : p->iWorstPitchLoc;
        // No cell qualified, and -1 may not index the name tables.
        if (v < 0)
        {
            return reinterpret_cast<intptr_t>("?");
        }
        return reinterpret_cast<intptr_t>((k == 312 || k == 314) ? _apszPitchNames[v]
                                                                 : _apszLocNames[v]);
    }
    if (k >= 317 && k <= 335)
    {
        // Keys 317..335 count through 19 consecutive 16-bit fields starting with hits. Moving or
        // inserting a field in that stretch changes what the keys mean.
        const int16_t* f = &c->s16STAT_H;
        return f[k - 317];
    }
    if (k == 337)
    {
        return c->s16STAT_DIFFICULTY;
    }
    if (k >= 338 && k <= 341)
    {
        return k == 338   ? User_KSC_GetBAverage(c)
               : k == 339 ? _KSCSlugging(c)
               : k == 340 ? _KSCOnBase(c)
                          : User_KSC_GetOPS(c);
    }
    if (k == 342)
    {
        return reinterpret_cast<intptr_t>(_UserDB_KSC_GetAverageCode(u));
    }
    if (k >= 343 && k <= 348)
    {
        return reinterpret_cast<intptr_t>(_UserDB_KSC_GetBestCode(u));
    }
    if (k >= 349 && k <= 354)
    {
        return _UserDB_KSC_GetBestValue(u);
    }
    return 0;
}

float User_GetFloatFieldByKey(User_tDBForm* u, int k)
{
    if (!u)
    {
        return 0.0f;
    }
    const User_tDBFormKSC* c = User_KSC_GetUserByUser(u);
    switch (k)
    {
    case 282:
        // Testing for a win also rules out division by zero; without wins the answer is 0 anyway.
        // 6 wins and 4 losses give 0.6.
        return u->s16STAT_W > 0 ? static_cast<float>(u->s16STAT_W) / (u->s16STAT_W + u->s16STAT_L)
                                : 0.0f;
    case 288:
        return u->s16STAT_HRDERBY_AB > 0
                   ? static_cast<float>(u->s16STAT_HRDERBY_HR) / u->s16STAT_HRDERBY_AB
                   : 0.0f;
    case 289:
        // Average distance of a derby home run, so the divisor is home runs, not at-bats.
        return u->s16STAT_HRDERBY_HR > 0
                   ? static_cast<float>(u->s32STAT_HRDERBY_TOTDIST) / u->s16STAT_HRDERBY_HR
                   : 0.0f;
    case 316:
        // Changes the current user and the shared profile; the value also depends on the selected
        // pitch type.
        User_SetCurrentUser(u->s16INDEX);
        return User_CreateProfile(1)->fOutOfZonePcnt * 100.0f;
    // Earned runs per nine innings, counting whole innings only: 3 in 18 give 1.5.
    case 336: return (c && c->s16PSTAT_IP > 0) ? c->s16PSTAT_ER * 9.0f / c->s16PSTAT_IP : 0.0f;
    default: return 0.0f;
    }
}

// --- Sort ---
namespace
{
// Second's value minus the first's, by the key's type.
double Compare(int key, User_tDBForm* a, User_tDBForm* b)
{
    const int t = KeyType(key);
    if (t == 3 || t == 8)
    {
        // For profile keys both reads rebuild the profile, so sorting by one costs two walks of
        // the pitch history per compare and leaves the current user changed.
        return static_cast<double>(User_GetFloatFieldByKey(b, key)) -
               User_GetFloatFieldByKey(a, key);
    }
    if (t == 4 || t == 9)
    {
        // Both pointers are held at once, so an accessor of a text key must not reuse one buffer
        // for its answers.
        return std::strcmp(reinterpret_cast<const char*>(User_GetIntFieldByKey(b, key)),
                           reinterpret_cast<const char*>(User_GetIntFieldByKey(a, key)));
    }
    return static_cast<double>(User_GetIntFieldByKey(b, key) - User_GetIntFieldByKey(a, key));
}

// Sorts the list greatest value first (smallest first with sign -1). The three-way sign keeps a
// fractional difference of float keys from truncating to "equal".
void HeapSort(int key, int sign)
{
    std::vector<User_tDBForm*>& v = _sortList;
    _Stats_HeapSort(
        v.data(), static_cast<uint32_t>(v.size()),
        [key](User_tDBForm* a, User_tDBForm* b)
        {
            const double d = Compare(key, a, b);
            return (d > 0) - (d < 0);
        },
        sign < 0, [] {});
}
}  // namespace

// A list position obtained before a sort may hold another user afterwards; the record pointers
// themselves stay valid.
void User_SortByKey(int iKey)
{
    HeapSort(iKey, 1);
}
void User_SortByKeyReverse(int iKey)
{
    HeapSort(iKey, -1);
}
User_tDBForm* User_GetSorted(int i)
{
    // i is a rank in the latest sort order, starting at 0, not a user number. Empty slots are in
    // the list too.
    return (i >= 0 && i < static_cast<int>(_sortList.size())) ? _sortList[i] : nullptr;
}

// --- Search, set-up and name entry ---

namespace
{
bool _UserMatches(const User_tDBForm* u, const Stats_tAccessInfo* pCriteria)
{
    // The list ends at the null key, and every condition must hold. Keys other than the activity
    // one are passed over, so a list without it matches everybody.
    for (const Stats_tAccessInfo* c = pCriteria; c->nType != Stats_kNull_Key; ++c)
    {
        if (c->nType != Stats_kUserActive)
        {
            continue;
        }
        const bool bEmpty = u->s16INDEX == USER_INDEX_EMPTY;
        // Value 1 asks for an empty slot, 2 for a filled one whose index is not 0, 3 for any that
        // is not empty. Other values set no condition.
        if ((c->nValue == 1 && !bEmpty) || (c->nValue == 2 && (bEmpty || u->s16INDEX == 0)) ||
            (c->nValue == 3 && bEmpty))
        {
            return false;
        }
    }
    return true;
}
}  // namespace

// Walks the list in its current sort order, starting behind ppUserDB or at the front when that is
// null. To go on, pass back the entry returned last, without sorting in between.
User_tDBForm** User_GetNextUser(User_tDBForm** ppUserDB, const Stats_tAccessInfo* pCriteria,
                                int iSkipCnt)
{
    if (pCriteria == nullptr || _sortList.empty())
    {
        return nullptr;
    }
    User_tDBForm** const pBegin = _sortList.data();
    User_tDBForm** const pEnd = pBegin + _sortList.size();
    User_tDBForm** pp = ppUserDB ? ppUserDB + 1 : pBegin;
    // One past the end is allowed: it arises from continuing after the last entry and simply finds
    // nothing.
    if (pp < pBegin || pp > pEnd)
    {
        return nullptr;
    }
    for (; pp < pEnd; ++pp)
    {
        // The skip count falls only on a match, because the second test runs only then. With
        // iSkipCnt 1 the second match is returned.
        if (_UserMatches(*pp, pCriteria) && iSkipCnt-- <= 0)
        {
            return pp;
        }
    }
    return nullptr;
}

// Writes the fixed rules of a challenge game into the shared game settings, after which
// User_IsChallengeGame answers yes. Settings not named here keep their values.
void User_KSCSetSettings()
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    s.nGameType = Preg_KSC_GameType;
    s.iWind = 1;
    s.iGameLength = 9;
    s.iDesignatedHitter = 0;
    s.bSwingInfo = 0;
    s.iBullpen = 1;
    s.iIngameEjections = 1;
    Game_tOptions& o = s.GameOptions;
    o.iBattingAvg = 60;
    o.iThrowStrikes = 40;
    o.iTakeBalls = 60;
    o.iSwingStrikes = 60;
    o.iStealing = 40;
    o.iPitchAbility = 60;
    o.boolAIPitcherCam = 0;
    // Every player entry gets the same options, so no side can start with an easier set.
    for (Game_tUserOptions& u : o.auseroptions)
    {
        u.eDifficulty = 2;
        u.ePitchSpeed = 2;
        u.eBattingCursorSize = 1;
        u.eVariablePitchCursor = 2;
        u.boolVisiblePitchCursor = 0;
        u.boolPitchPreview = 0;
        u.boolVisibleStrikeZone = 0;
        u.eErrors = 2;
        u.boolPitcherFatigue = 1;
        u.eBattingControl = 0;
        u.boolFieldLock = 1;
    }
}

namespace
{
void _NameTakenDialog(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* text)
{
    // Only the request for text is answered; text must have room for DIALOG_TEXT_MAX characters.
    if (msg == Dialog_kMessage_NeedText && text != nullptr)
    {
        std::snprintf(text, DIALOG_TEXT_MAX, "%s",
                      "That name already exists.  Please enter another.");
    }
}
}  // namespace

// Accepts a typed name with 1, or opens a dialog and answers 0 when another user has it. The
// compare tells upper and lower case apart, and a null name counts as empty.
int User_ValidationCallback(const char* pTWString)
{
    const char* pszName = pTWString ? pTWString : "";
    for (int i = 0; i < _n; ++i)
    {
        const User_tDBForm& u = _pUsers[i];
        // Empty slots may still hold an old name and do not count. The user being edited is passed
        // over too, so keeping one's own name is allowed; User_SetCurrentUser must have named that
        // user before.
        if (u.s16INDEX >= 1 && u.s16INDEX != _iCurrentUser &&
            std::strncmp(u.aGEN_NAME, pszName, sizeof(u.aGEN_NAME)) == 0)
        {
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _NameTakenDialog);
            dialog_SetDialogCloseButton(dmvsym_AButton);
            dialog_SetDialogCloseButton(dmvsym_SButton);
            return 0;
        }
    }
    // Marks the records as changed when the name is accepted; the name itself is not stored here.
    _bDirty = 1;
    return 1;
}

int User_IsDirty()
{
    // Adding game results does not set this mark; only an accepted name and User_SetDirty do.
    return _bDirty;
}
void User_SetDirty(int bDirty)
{
    _bDirty = bDirty;
}
