// roster: prints a club's major-league roster, its team ratings and the league leaders from the
// sample league.
//
//   roster [--team N] [--lineups | --clubs] [--seed N | --disc IMAGE.iso]
//
// --clubs prints every club's team ratings and, per rating, its range and the clubs at 100.
// The statistics archive "STATS\STATS.BIN" comes from the sample disc image, or is built from
// the generator's bytes for a seed (the bytes the sample disc carries); either way it is read
// through the archive reader and the player database's start-up, as the game reads it.

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "platform/kernel/Diag.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/save/SaveGame.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamAccess.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/game/Stadiums.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// Backing store for _heap. Mem_InitAHeap is given the address of this buffer, so the vector must
// have its full size before that call and must not be resized afterwards, since a reallocation
// would leave the heap pointing at freed memory. File scope keeps it alive for the whole run.
std::vector<uint8_t> _heapMemory;
Mem_tHeap _heap;

// Pitchers (position 1) are labelled by their role letter, everyone else by an index into the
// table. Position 6 gives "SS"; position 0 and values outside 0..10 give "?".
const char* _PositionName(const Stats_tDBForm* p)
{
    static const char* const apszPos[] = {"?",  "P",  "C",  "1B", "2B", "3B",
                                          "SS", "LF", "CF", "RF", "DH"};
    if (p->s8GEN_POSITION == 1)
    {
        switch (p->cPITCH_ROLE)
        {
        case 'S': return "SP";
        case 'C': return "CL";
        case 'U': return "SU";
        case 'L': return "LR";
        case 'M': return "MR";
        // A pitcher with any other role letter is shown as a plain reliever.
        default: return "RP";
        }
    }
    const int i = p->s8GEN_POSITION;
    return (i >= 0 && i <= 10) ? apszPos[i] : "?";
}

// Returns the exit status for a bad command line, so main can return the call directly; failures
// after parsing give 1 instead.
int _Usage()
{
    std::fprintf(
        stderr,
        "usage: roster [--team 0..29] [--lineups | --clubs] [--seed N | --disc IMAGE.iso]\n");
    return 2;
}

// The statistics archive in memory, served to the archive reader as the disc file.
std::vector<uint8_t> _archive;
// The one open file. There is a single position, so opening again rewinds whatever was being read,
// and two readers at once would disturb each other.
struct _tMemFile
{
    // Byte offset into _archive. _Read and _Seek keep it between 0 and the archive's size, which
    // lets _Read subtract it without wrapping below zero.
    long lPos;
} _file;

// Serves just the one archive name, in upper or lower case, and answers null for anything else.
// The handle is the address of _file; the other functions ignore the handle they are given and use
// _file directly.
void* _Open(const char* pszName, const char*)
{
    if (strcasecmp(pszName, "STATS\\STATS.BIN") != 0)
        return nullptr;
    _file.lPos = 0;
    return &_file;
}
// Nothing to release: _file is static and the archive's bytes stay in memory for a later open.
int _Close(void*)
{
    return 0;
}
size_t _Read(void* pBuffer, size_t uiSize, size_t uiCount, void*)
{
    // Cut the request to what is left. With 30 bytes left, a request for 10 items of 4 bytes
    // copies 30, moves the position by 30 and returns 7, the number of whole items, in the manner
    // of fread. At the end it copies nothing and returns 0.
    const size_t n = std::min(uiSize * uiCount, _archive.size() - static_cast<size_t>(_file.lPos));
    std::memcpy(pBuffer, _archive.data() + _file.lPos, n);
    _file.lPos += static_cast<long>(n);
    // An item size of zero would otherwise divide by zero.
    return uiSize ? n / uiSize : 0;
}
int _Seek(void*, long lOffset, int iOrigin)
{
    // Origins follow fseek: 0 from the start, 1 from the current position, anything else from the
    // end.
    const long lBase =
        iOrigin == 0 ? 0 : (iOrigin == 1 ? _file.lPos : static_cast<long>(_archive.size()));
    // The end itself is a valid position, so a seek to the end followed by _Tell yields the
    // archive's length. A refused seek leaves the position where it was.
    if (lBase + lOffset < 0 || lBase + lOffset > static_cast<long>(_archive.size()))
        return -1;
    _file.lPos = lBase + lOffset;
    return 0;
}
int _Tell(void*)
{
    return static_cast<int>(_file.lPos);
}
// The entries are matched to the table's fields by position alone, so their order must follow the
// declaration of FileSys_tFileFunctions. Null marks an operation this memory file does not
// provide.
const FileSys_tFileFunctions _memFunctions = {nullptr, _Open,   _Close, _Read,   nullptr, nullptr,
                                              nullptr, nullptr, _Seek,  nullptr, _Tell};

// Reads the whole archive from the image into _archive. An image that will not open returns at
// once, before there is anything to close.
bool _ArchiveFromDisc(const char* pszImage)
{
    CdvdIso_tImage image;
    if (!CdvdIso_Open(&image, pszImage))
        return false;
    CdvdIso_tFile file;
    // Names on an ISO 9660 disc carry a version suffix, hence the ";1".
    bool bOk = CdvdIso_FindFile(&image, "\\STATS\\STATS.BIN;1", &file);
    if (bOk)
    {
        // The disc is read in whole sectors, so the buffer is rounded up. With sectors of 2048
        // bytes, a file of 5000 bytes needs 3 sectors, a buffer of 6144.
        std::vector<uint8_t> sectors((file.uiSize + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE *
                                     CDVD_SECTOR_SIZE);
        bOk = CdvdIso_ReadSectors(&image, file.uiLsn,
                                  static_cast<uint32_t>(sectors.size() / CDVD_SECTOR_SIZE),
                                  sectors.data());
        // Drop the padding of the last sector: _Read and _Seek take the vector's size as the
        // file's length.
        sectors.resize(file.uiSize);
        _archive = std::move(sectors);
    }
    // Covers both a missing file and a failed read. Control still goes on to close the image.
    if (!bOk)
        std::fprintf(stderr, "roster: no readable STATS\\STATS.BIN on %s\n", pszImage);
    CdvdIso_Close(&image);
    return bOk;
}

// Builds the archive in memory from the league generated for the seed; the same seed feeds the
// same generator input. The result is that of MkDisc_BuildDir, which fills _archive.
bool _ArchiveFromGenerator(uint32_t nSeed)
{
    std::vector<MkDisc_tDirMember> members;
    for (MkLeague_tFile& f : MkLeague_StatsMembers(MkLeague_Generate(nSeed)))
    {
        // The stadium database has its own generator, as on the sample disc.
        if (f.name == "STADIUMDB.BIN")
            f.bytes = MkGame_StadiumFile();
        // The bytes are moved rather than copied, so f.bytes must not be used after this. Members
        // keep the order in which the generator lists them.
        members.push_back({f.name, std::move(f.bytes)});
    }
    return MkDisc_BuildDir(members, &_archive);
}

// Drives both rating tables. In _PrintClubRatings a row's index also selects its column and its
// entry in the low, high and at-100 arrays, so a new row needs no other change there.
const struct
{
    int iKey;
    const char* pszName;
} _aRatings[] = {
    {Stats_kTeam_Overall_Rating, "Overall"},   {Stats_kTeam_Hitting_Rating, "Hitting"},
    {Stats_kTeam_Pitching_Rating, "Pitching"}, {Stats_kTeam_Power_Rating, "Power"},
    {Stats_kTeam_Avg_Rating, "Average"},       {Stats_kTeam_Speed_Rating, "Speed"},
    {Stats_kTeam_Defense_Rating, "Defense"},   {Stats_kTeam_Minors_Rating, "Minors"},
};

// Every club's team ratings (best line-up), then for each rating its lowest and highest value
// and how many clubs reach 100: whether the ratings tell the clubs apart.
void _PrintClubRatings()
{
    std::printf("%-16s", "Club");
    for (const auto& r : _aRatings)
        std::printf(" %8s", r.pszName);
    std::printf("\n");
    // The starting values lie far outside the rating scale, so the first club replaces both. If
    // the first two clubs rate 62 and 71, the low goes 1000, 62, 62 and the high -1000, 62, 71.
    int aiLow[std::size(_aRatings)], aiHigh[std::size(_aRatings)], anAt100[std::size(_aRatings)];
    std::fill(std::begin(aiLow), std::end(aiLow), 1000);
    std::fill(std::begin(aiHigh), std::end(aiHigh), -1000);
    std::fill(std::begin(anAt100), std::end(anAt100), 0);
    for (int iTeam = 0; iTeam < STATS_TEAM_CLUB_CNT; ++iTeam)
    {
        std::printf("%-16s", Stats_TeamDB_GetTeam(iTeam)->aNAME);
        for (size_t k = 0; k < std::size(_aRatings); ++k)
        {
            // The last argument, 1, asks for the best line-up; 0 would rate the set line-ups, as
            // the first column of _PrintTeamRatings does.
            const int v = StatsCalc_GetTeamRating(_aRatings[k].iKey, iTeam, 1);
            std::printf(" %8d", v);
            aiLow[k] = std::min(aiLow[k], v);
            aiHigh[k] = std::max(aiHigh[k], v);
            anAt100[k] += v >= 100 ? 1 : 0;
        }
        std::printf("\n");
    }
    for (size_t k = 0; k < std::size(_aRatings); ++k)
        std::printf("%s: lowest %d, highest %d, %d at 100\n", _aRatings[k].pszName, aiLow[k],
                    aiHigh[k], anAt100[k]);
}

// Team ratings of the club, from its set line-ups and from the best line-up it could field.
void _PrintTeamRatings(int iTeam)
{
    const auto& aRatings = _aRatings;
    std::printf("Team ratings      set line-ups  best line-up\n");
    for (const auto& r : aRatings)
        std::printf("  %-16s %11d %13d\n", r.pszName, StatsCalc_GetTeamRating(r.iKey, iTeam, 0),
                    StatsCalc_GetTeamRating(r.iKey, iTeam, 1));
    std::printf("  Rotation %d, bullpen %d, closer %d; weakest position: %s\n",
                StatsCalc_CalculateStartingStaffRating(iTeam),
                StatsCalc_CalculateBullpenRating(iTeam), StatsCalc_CalculateCloserRating(iTeam),
                StatsCalc_GetTextWeakness(iTeam));
}

// The league's five best players by a key (highest first), among the search's matches.
void _PrintLeaders(const char* pszTitle, int iKey, Stats_tAccessInfo* pCriteria)
{
    // The search below walks the players in the database's current order, so sorting first is what
    // makes the first five matches the leaders. The order is shared: it stays in force for later
    // searches until the next sort.
    Stats_SortDBByKey(iKey);
    std::printf("%s\n", pszTitle);
    int n = 0;
    // Passing null starts the search and passing the last match resumes after it. Fewer than five
    // matches simply print a shorter list.
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pCriteria, 0); pp != nullptr && n < 5;
         pp = Stats_FindNextPlayer(pp, pCriteria, 0), ++n)
    {
        Stats_tDBForm* p = *pp;
        // A player whose team index has no club record gets null here and is printed as "FA".
        const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(p->s8GEN_TEAMINX);
        // The full name comes back through the integer accessor as an address, hence the cast to a
        // string pointer.
        std::printf(
            "  %d. %-23s %-4.4s %5d\n", n + 1,
            reinterpret_cast<const char*>(Stats_GetIntFieldByKey(p, Stats_kPlayer_FullName_Key)),
            pTeam ? reinterpret_cast<const char*>(pTeam->aABREVIATION) : "FA",
            static_cast<int>(Stats_GetIntFieldByKey(p, iKey)));
    }
}

// Clubs by overall rating (the stored ratings of the team records).
void _PrintStandings()
{
    std::printf("Clubs by overall team rating (best line-up)\n");
    // Each rating is worked out once and kept beside its club, so the comparison below needs no
    // further calls and the team database's own list is not reordered.
    struct _tRow
    {
        int iRating;
        Stats_tTeamDBForm* pTeam;
    } aRows[STATS_TEAM_CLUB_CNT];
    Stats_tTeamDBForm** pList = Stats_TeamDB_GetSortList();
    for (int i = 0; i < STATS_TEAM_CLUB_CNT; ++i)
        aRows[i] = {StatsCalc_GetTeamRating(Stats_kTeam_Overall_Rating, pList[i]->s8INDEX, 1),
                    pList[i]};
    // Highest first; a stable sort leaves clubs with equal ratings in the order of the team
    // database's list.
    std::stable_sort(aRows, aRows + STATS_TEAM_CLUB_CNT,
                     [](const _tRow& a, const _tRow& b) { return a.iRating > b.iRating; });
    for (int i = 0; i < 5; ++i)
        std::printf("  %d. %-16s %.2s %3d\n", i + 1, aRows[i].pTeam->aNAME,
                    reinterpret_cast<const char*>(aRows[i].pTeam->aDIVISION), aRows[i].iRating);
}

// The club's four lineup variants as its players' records hold them, and its rotation.
void _PrintLineups(int iTeam)
{
    static const struct
    {
        int bDH, bRighty;
        const char* pszName;
    } aVariants[] = {
        {0, 0, "vs LHP"}, {0, 1, "vs RHP"}, {1, 0, "vs LHP, DH"}, {1, 1, "vs RHP, DH"}};
    // The rotation is checked only if the line-ups pass, but a failure of either one rebuilds
    // both.
    const bool bValid = Lineup_VerifyLineup(iTeam) && Lineup_CheckPitchingRotation(iTeam);
    if (!bValid)
    {
        // The computer builds what the club lacks, as the season does for its clubs.
        Lineup_AdjustLineup(iTeam, 0);
        Lineup_MakePitchingChanges(iTeam);
    }
    // The heading says when what follows is the computer's work and not what the archive held.
    std::printf("Lineups%s (slot, position, backup, percent of starts)\n",
                bValid ? "" : " (rebuilt by the computer)");
    for (const auto& v : aVariants)
    {
        std::printf("  %s\n", v.pszName);
        for (int iSlot = 1; iSlot <= 9; ++iSlot)
        {
            // A slot nobody holds in this variant is skipped, so the printed numbers may have
            // gaps.
            Stats_tDBForm* p = Lineup_GetPlayerFromBattingOrder2(iTeam, iSlot, v.bRighty, v.bDH);
            if (p == nullptr)
                continue;
            // Each variant has its own fields in the player's record. These three choices must
            // agree with the variant used in the lookup above: bRighty 1 with bDH 0 reads the
            // plain RHP fields, bRighty 0 with bDH 1 the LHP_DH ones.
            const int iPos =
                v.bRighty ? (v.bDH ? p->s8STARTING_POSITION_RHP_DH : p->s8STARTING_POSITION_RHP)
                          : (v.bDH ? p->s8STARTING_POSITION_LHP_DH : p->s8STARTING_POSITION_LHP);
            const int iBackup =
                v.bRighty ? (v.bDH ? p->s16GEN_BACKUP_VS_RHP_DH : p->s16GEN_BACKUP_VS_RHP)
                          : (v.bDH ? p->s16GEN_BACKUP_VS_LHP_DH : p->s16GEN_BACKUP_VS_LHP);
            const int iPercent =
                v.bRighty
                    ? (v.bDH ? p->s8GEN_PERCENT_START_VS_RHP_DH : p->s8GEN_PERCENT_START_VS_RHP)
                    : (v.bDH ? p->s8GEN_PERCENT_START_VS_LHP_DH : p->s8GEN_PERCENT_START_VS_LHP);
            std::printf("    %d. %-23s %-17s %5d %3d%%\n", iSlot,
                        reinterpret_cast<const char*>(
                            Stats_GetIntFieldByKey(p, Stats_kPlayer_FullName_Key)),
                        Lineup_GetPositionString(iPos), iBackup, iPercent);
        }
    }
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    std::printf("Rotation (%d starters, slot %d due)\n", pTeam->s8PITCHING_ROTATION_SIZE,
                pTeam->s8PITCHING_ROTATION_POS);
    // Limits the shared pitcher search to this club. Both the rotation and the bullpen loops below
    // rely on it.
    Stats_SetAccessValueByKey(SearchCriteria_MajorPitcherSearchCriteria, Stats_kPlayer_Team_Key,
                              uint32_t(iTeam));
    // The search does not return pitchers by rotation slot, so all of the club's pitchers are
    // scanned once per slot: five starters mean five passes. A slot without a pitcher prints
    // nothing.
    for (int iSlot = 1; iSlot <= pTeam->s8PITCHING_ROTATION_SIZE; ++iSlot)
        for (Stats_tDBForm** pp =
                 Stats_FindNextPlayer(nullptr, SearchCriteria_MajorPitcherSearchCriteria, 0);
             pp != nullptr;
             pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorPitcherSearchCriteria, 0))
            if ((*pp)->s8STARTING_PITCHING_ORDER == iSlot)
                std::printf("  %d. %-23s stamina %3d\n", iSlot,
                            reinterpret_cast<const char*>(
                                Stats_GetIntFieldByKey(*pp, Stats_kPlayer_FullName_Key)),
                            (*pp)->s8PITCH_STAMINA);
    std::printf("Bullpen roles:");
    // An order of 0 marks a pitcher outside the rotation; only his role letter is printed.
    for (Stats_tDBForm** pp =
             Stats_FindNextPlayer(nullptr, SearchCriteria_MajorPitcherSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorPitcherSearchCriteria, 0))
        if ((*pp)->s8STARTING_PITCHING_ORDER == 0)
            std::printf(" %c", (*pp)->cPITCH_ROLE);
    std::printf("\n");
}

// Accepts a whole decimal number from lo to hi, both included. Empty text, trailing characters as
// in "12x" and values out of range fail and leave rOut untouched.
bool _ParseInt(const char* psz, long lo, long hi, long& rOut)
{
    char* pEnd = nullptr;
    const long v = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != 0 || v < lo || v > hi)
    {
        return false;
    }
    rOut = v;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    long nSeed = MKLEAGUE_DEFAULT_SEED;
    long iTeam = 0;
    const char* pszDisc = nullptr;
    bool bLineups = false;
    bool bClubs = false;
    // An option that takes a value steps over it with ++i. If it comes last, with no value, it
    // falls through to the usage message. When both are given, --disc takes precedence over --seed
    // and --clubs over --lineups.
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            if (!_ParseInt(argv[++i], 0, 0xFFFFFFFFL, nSeed))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--team") == 0 && i + 1 < argc)
        {
            if (!_ParseInt(argv[++i], 0, STATS_TEAM_CLUB_CNT - 1, iTeam))
                return _Usage();
        }
        else if (std::strcmp(argv[i], "--lineups") == 0)
        {
            bLineups = true;
        }
        else if (std::strcmp(argv[i], "--clubs") == 0)
        {
            bClubs = true;
        }
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
        {
            pszDisc = argv[++i];
        }
        else
        {
            return _Usage();
        }
    }

    // The archive must be complete before Stats_Init, which reads it through _memFunctions.
    if (!(pszDisc ? _ArchiveFromDisc(pszDisc)
                  : _ArchiveFromGenerator(static_cast<uint32_t>(nSeed))))
    {
        return 1;
    }
    _heapMemory.resize(2 * 1024 * 1024);
    Mem_InitAHeap(&_heap, "DRAM", reinterpret_cast<uintptr_t>(_heapMemory.data()),
                  _heapMemory.size(), 128, 0);
    Mem_SetActiveHeap(&_heap);
    if (SaveGame_Init() == nullptr)
    {
        return 1;
    }
    // Must come before Stats_Init, so that its file requests reach the functions above and not a
    // real disc.
    ClRwFileSys::init(&_memFunctions);
    const char* pszRefused = nullptr;
    if (!Stats_Init(&pszRefused))
    {
        DIAG_FAIL("roster: the league's %s is refused", pszRefused);
        return 1;
    }
    // Without records or a club list there is nothing to print, and _PrintStandings uses the list
    // without testing it.
    if (Stats_GetMasterRecordCnt() == 0 || Stats_TeamDB_GetSortList() == nullptr)
    {
        return 1;
    }

    // _ParseInt has already held iTeam to 0..STATS_TEAM_CLUB_CNT - 1. This heading is printed in
    // every mode, even with --clubs.
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(static_cast<int>(iTeam));
    // The precisions in %.4s and %.2s cap how many bytes are read, so those short fields need no
    // terminating zero.
    std::printf("%s %s (%.4s), division %.2s, stadium %d; %u players in the league\n",
                pTeam->aLOCATION, pTeam->aNAME, reinterpret_cast<const char*>(pTeam->aABREVIATION),
                reinterpret_cast<const char*>(pTeam->aDIVISION), pTeam->s8STADIUM_INDEX,
                Stats_GetMasterRecordCnt());

    if (bClubs)
    {
        _PrintClubRatings();
        return 0;
    }
    if (bLineups)
    {
        _PrintLineups(static_cast<int>(iTeam));
        return 0;
    }
    // Sorting by position groups the roster below; the team key then narrows the search to the
    // chosen club.
    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key,
                              static_cast<uint32_t>(iTeam));
    std::printf("%-3s %-4s %-23s %3s %3s %3s %4s %5s %5s %5s %5s %6s\n", "No", "Pos", "Name", "B/T",
                "Age", "Ovr", "ID", "Cont", "Power", "Speed", "Stam", "Salary");
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsOnTeam, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsOnTeam, 0))
    {
        Stats_tDBForm* p = *pp;
        std::printf(
            "%-3.2s %-4s %-23s %c/%c %3d %3d %4d %5d %5d %5d %5d %6d\n",
            reinterpret_cast<const char*>(p->aGEN_NUMBER), _PositionName(p),
            reinterpret_cast<const char*>(Stats_GetIntFieldByKey(p, Stats_kPlayer_FullName_Key)),
            p->cGEN_BATS, p->cGEN_THROWS,
            static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Age_Key)), p->s8GEN_RATING,
            static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_ID_Key)), p->s8HITTING_RHP,
            p->s8HITTING_POWER_RHP, p->s8RUNNING_SPEED,
            static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPitcher_Rating_Stamina)),
            static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Salary_Key)));
    }
    Stats_SetAccessValueByKey(SearchCriteria_MinorSearchCriteria2, Stats_kPlayer_Team_Key,
                              static_cast<uint32_t>(iTeam));
    std::printf("%d minor leaguers\n",
                Stats_FindPlayerCnt(nullptr, SearchCriteria_MinorSearchCriteria2, 0));

    _PrintTeamRatings(static_cast<int>(iTeam));
    _PrintStandings();
    std::printf("League leaders\n");
    // Each of these calls sorts the whole database again by its own key, so the roster, which
    // depends on the order by position, has to be printed before them.
    _PrintLeaders("Batting rating, position players of the N league", Stats_kPlayer_Rating_Avg,
                  SearchCriteria_LeagueLeaderNonPitchersSearchCriteria);
    _PrintLeaders("Pitching rating, pitchers of the N league", Stats_kPitcher_Rating_Avg,
                  SearchCriteria_LeagueLeaderPitchersSearchCriteria);
    _PrintLeaders("All-Star rating, both leagues", Stats_kPlayer_AllStarRating_Key,
                  SearchCriteria_MajorLeagueSearchCriteria);
    return 0;
}
