// The statistics archive's member files made from a generated league.

#include "tools/mkdisc/league/League.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{
// File identifiers of the record files (not interpreted by the game).
constexpr uint32_t MKLEAGUE_ID_PLAYERS = 0x42444C50;  // "PLDB"
// The first letter sits in the lowest byte: 0x54 is T, 0x4D M, 0x44 D and 0x42 B, so the tag reads
// in order when stored little-endian.
constexpr uint32_t MKLEAGUE_ID_TEAMS = 0x42444D54;    // "TMDB"
constexpr uint32_t MKLEAGUE_ID_USERS = 0x42445255;    // "URDB"
constexpr uint32_t MKLEAGUE_ID_COACHES = 0x42444843;  // "CHDB"
constexpr uint32_t MKLEAGUE_ID_EMPTY = 0x59544D45;    // "EMTY"
// Shared by the first-name and last-name files. MkLeague_NameLists mixes the same number into its
// seed as a literal, so changing it here leaves the drawn names alone.
constexpr uint32_t MKLEAGUE_ID_NAMES = 0x454D414E;    // "NAME"

template <typename T>
std::vector<uint8_t> _RecordFile(uint32_t nFileID, const std::vector<T>& aRecords)
{
    return MkDisc_RecordFile(nFileID, STATS_DB_HEADER_SIZE, aRecords);
}
}  // namespace

std::vector<uint8_t> MkLeague_PlayerFile(const MkLeague_tLeague& league)
{
    // Records keep generation order, not ID order, because MkLeague_Generate shuffles the player
    // IDs.
    return _RecordFile(MKLEAGUE_ID_PLAYERS, league.aPlayers);
}

std::vector<uint8_t> MkLeague_TeamFile(const MkLeague_tLeague& league)
{
    return _RecordFile(MKLEAGUE_ID_TEAMS, league.aTeams);
}

std::vector<uint8_t> MkLeague_UserFile(const MkLeague_tLeague& league)
{
    // A generated league has only empty slots here, each marked USER_INDEX_EMPTY.
    return _RecordFile(MKLEAGUE_ID_USERS, league.aUsers);
}

std::vector<uint8_t> MkLeague_CoachFile(const MkLeague_tLeague& league)
{
    // Club staffs come before the free coaches, as MkLeague_Generate partitions them.
    return _RecordFile(MKLEAGUE_ID_COACHES, league.aCoaches);
}

std::vector<MkLeague_tFile> MkLeague_StatsMembers(const MkLeague_tLeague& league)
{
    std::vector<MkLeague_tFile> files;
    files.push_back({"FullLeagueStats.bin", MkLeague_PlayerFile(league)});
    files.push_back({"TeamDB.bin", MkLeague_TeamFile(league)});
    files.push_back({"UserRecords.bin", MkLeague_UserFile(league)});
    files.push_back({"COACHDB.BIN", MkLeague_CoachFile(league)});
    // Tables whose own generators come later: a valid header with no records.
    for (const char* pszName :
         {"STADIUMDB.BIN", "PITCHPROFILES.BIN", "BATTINGPROFILES.BIN", "PLAYBASE.BIN"})
    {
        files.push_back({pszName, _RecordFile(MKLEAGUE_ID_EMPTY, std::vector<uint32_t>{})});
    }
    return files;
}

// Takes no league because the lists come from a fixed seed, so they are the same whatever league
// is generated.
std::vector<MkLeague_tFile> MkLeague_NameMembers()
{
    std::vector<Stats_tFirstNamesDBForm> aFirst;
    std::vector<Stats_tLastNamesDBForm> aLast;
    // One generator shuffles the first names, then the last names, so resizing the first-name
    // syllable tables also reorders the last names.
    MkLeague_NameLists(&aFirst, &aLast);
    return {{"FIRSTNAMESDB.BIN", _RecordFile(MKLEAGUE_ID_NAMES, aFirst)},
            {"LASTNAMESDB.BIN", _RecordFile(MKLEAGUE_ID_NAMES, aLast)}};
}
