// roster: prints a club's major-league roster from the sample league.
//
//   roster [--team N] [--seed N | --disc IMAGE.iso]
//
// The statistics archive "STATS\STATS.BIN" comes from the sample disc image, or is built from
// the generator's bytes for a seed (the bytes the sample disc carries); either way it is read
// through the archive reader and the player database's start-up, as the game reads it.

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/save/SaveGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "tools/mkdisc/disc/DirWriter.h"
#include "tools/mkdisc/league/League.h"

namespace
{
std::vector<uint8_t> _teamImage;
std::vector<uint8_t> _heapMemory;
Mem_tHeap _heap;

const char* _PositionName(const Stats_tDBForm* p)
{
    static const char* const apszPos[] = {"?", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH"};
    if (p->s8GEN_POSITION == 1)
    {
        switch (p->cPITCH_ROLE)
        {
        case 'S':
            return "SP";
        case 'C':
            return "CL";
        case 'U':
            return "SU";
        case 'L':
            return "LR";
        case 'M':
            return "MR";
        default:
            return "RP";
        }
    }
    const int i = p->s8GEN_POSITION;
    return (i >= 0 && i <= 10) ? apszPos[i] : "?";
}

int _Usage()
{
    std::fprintf(stderr, "usage: roster [--team 0..29] [--seed N | --disc IMAGE.iso]\n");
    return 2;
}

// The statistics archive in memory, served to the archive reader as the disc file.
std::vector<uint8_t> _archive;
struct _tMemFile
{
    long lPos;
} _file;

void* _Open(const char* pszName, const char*)
{
    if (strcasecmp(pszName, "STATS\\STATS.BIN") != 0)
        return nullptr;
    _file.lPos = 0;
    return &_file;
}
int _Close(void*)
{
    return 0;
}
size_t _Read(void* pBuffer, size_t uiSize, size_t uiCount, void*)
{
    const size_t n = std::min(uiSize * uiCount, _archive.size() - static_cast<size_t>(_file.lPos));
    std::memcpy(pBuffer, _archive.data() + _file.lPos, n);
    _file.lPos += static_cast<long>(n);
    return uiSize ? n / uiSize : 0;
}
int _Seek(void*, long lOffset, int iOrigin)
{
    const long lBase = iOrigin == 0 ? 0 : (iOrigin == 1 ? _file.lPos : static_cast<long>(_archive.size()));
    if (lBase + lOffset < 0 || lBase + lOffset > static_cast<long>(_archive.size()))
        return -1;
    _file.lPos = lBase + lOffset;
    return 0;
}
int _Tell(void*)
{
    return static_cast<int>(_file.lPos);
}
const FileSys_tFileFunctions _memFunctions = {nullptr, _Open, _Close, _Read, nullptr, nullptr,
                                              nullptr, nullptr, _Seek, nullptr, _Tell};

bool _ArchiveFromDisc(const char* pszImage)
{
    CdvdIso_tImage image;
    if (!CdvdIso_Open(&image, pszImage))
        return false;
    CdvdIso_tFile file;
    bool bOk = CdvdIso_FindFile(&image, "\\STATS\\STATS.BIN;1", &file);
    if (bOk)
    {
        std::vector<uint8_t> sectors((file.uiSize + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE * CDVD_SECTOR_SIZE);
        bOk = CdvdIso_ReadSectors(&image, file.uiLsn, static_cast<uint32_t>(sectors.size() / CDVD_SECTOR_SIZE),
                                  sectors.data());
        sectors.resize(file.uiSize);
        _archive = std::move(sectors);
    }
    if (!bOk)
        std::fprintf(stderr, "roster: no readable STATS\\STATS.BIN on %s\n", pszImage);
    CdvdIso_Close(&image);
    return bOk;
}

bool _ArchiveFromGenerator(uint32_t nSeed)
{
    std::vector<MkDisc_tDirMember> members;
    for (MkLeague_tFile& f : MkLeague_StatsMembers(MkLeague_Generate(nSeed)))
        members.push_back({f.name, std::move(f.bytes)});
    return MkDisc_BuildDir(members, &_archive);
}

// The team records are not loaded by the player database's start-up: read them here.
bool _LoadTeams()
{
    const int h = ClRwFileSys::openDirFile("STATS\\STATS.BIN", 0, 0);
    const uint32_t nSize = h ? ClRwFileSys::getFileInDirSize(h, "TeamDB.bin") : 0;
    _teamImage.assign(nSize, 0);
    const bool bRead = nSize && ClRwFileSys::readFileFromDir(h, "TeamDB.bin", _teamImage.data(), nSize);
    if (h)
        ClRwFileSys::closeDirFile(h, 0);
    if (!bRead || !Stats_CheckRecordFile("TeamDB.bin", _teamImage.data(), nSize, STATS_TEAM_RECORD_SIZE, 255))
        return false;
    if (nSize < STATS_DB_HEADER_SIZE + STATS_TEAM_CLUB_CNT * STATS_TEAM_RECORD_SIZE)
    {
        std::fprintf(stderr, "roster: TeamDB.bin has fewer than %d clubs\n", STATS_TEAM_CLUB_CNT);
        return false;
    }
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(_teamImage.data() + STATS_DB_HEADER_SIZE);
    return true;
}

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

} // namespace

int main(int argc, char** argv)
{
    long nSeed = MKLEAGUE_DEFAULT_SEED;
    long iTeam = 0;
    const char* pszDisc = nullptr;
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
        else if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
        {
            pszDisc = argv[++i];
        }
        else
        {
            return _Usage();
        }
    }

    if (!(pszDisc ? _ArchiveFromDisc(pszDisc) : _ArchiveFromGenerator(static_cast<uint32_t>(nSeed))))
    {
        return 1;
    }
    _heapMemory.resize(2 * 1024 * 1024);
    Mem_InitAHeap(&_heap, "DRAM", reinterpret_cast<uintptr_t>(_heapMemory.data()), _heapMemory.size(), 128, 0);
    Mem_SetActiveHeap(&_heap);
    if (SaveGame_Init() == nullptr)
    {
        return 1;
    }
    ClRwFileSys::init(&_memFunctions);
    Stats_Init();
    if (Stats_GetMasterRecordCnt() == 0 || !_LoadTeams())
    {
        return 1;
    }

    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(static_cast<int>(iTeam));
    std::printf("%s %s (%.4s), division %.2s, stadium %d; %u players in the league\n", pTeam->aLOCATION,
                pTeam->aNAME, reinterpret_cast<const char*>(pTeam->aABREVIATION),
                reinterpret_cast<const char*>(pTeam->aDIVISION), pTeam->s8STADIUM_INDEX, Stats_GetMasterRecordCnt());

    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    Stats_SetAccessValueByKey(SearchCriteria_MajorsOnTeam, Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeam));
    std::printf("%-3s %-4s %-23s %3s %3s %3s %4s %5s %5s %5s %5s %6s\n", "No", "Pos", "Name", "B/T", "Age", "Ovr",
                "ID", "Cont", "Power", "Speed", "Stam", "Salary");
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsOnTeam, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsOnTeam, 0))
    {
        Stats_tDBForm* p = *pp;
        std::printf("%-3.2s %-4s %-23s %c/%c %3d %3d %4d %5d %5d %5d %5d %6d\n",
                    reinterpret_cast<const char*>(p->aGEN_NUMBER), _PositionName(p),
                    reinterpret_cast<const char*>(Stats_GetIntFieldByKey(p, Stats_kPlayer_FullName_Key)),
                    p->cGEN_BATS, p->cGEN_THROWS, static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Age_Key)),
                    p->s8GEN_RATING, static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_ID_Key)),
                    p->s8HITTING_RHP, p->s8HITTING_POWER_RHP, p->s8RUNNING_SPEED,
                    static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPitcher_Rating_Stamina)),
                    static_cast<int>(Stats_GetIntFieldByKey(p, Stats_kPlayer_Salary_Key)));
    }
    Stats_SetAccessValueByKey(SearchCriteria_MinorSearchCriteria2, Stats_kPlayer_Team_Key, static_cast<uint32_t>(iTeam));
    std::printf("%d minor leaguers\n", Stats_FindPlayerCnt(nullptr, SearchCriteria_MinorSearchCriteria2, 0));
    return 0;
}
