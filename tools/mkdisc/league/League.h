#pragma once
// The sample disc's fictional league: 30 clubs in two leagues of three divisions, three further
// sides, and their players, made from a seed so that the same seed gives the same bytes.
// Every name is invented from syllables or from the tables in LeagueNames.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "src/stats/StatsCareer.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/UserRecords.h"
#include "src/season/Coach.h"
#include "src/shell/NameGen.h"

constexpr uint32_t MKLEAGUE_DEFAULT_SEED = 20020401;

// Home and road edges of every club, added to a simulated plate appearance's batting average:
// home batters and road pitchers gain it, road batters and home pitchers lose it.
constexpr float MKLEAGUE_HOME_EDGE = 0.004f;

// A pitch's stored control from the pitcher's drawn control skill (0..100): v^2 (v + 100) / 20000,
// at least 1 for a pitch he throws. The game reads control as a share of the league's range, so
// the curve sets how wild the average pitcher is: a skill of 60 is stored as 28, about a quarter
// of the way up from the wildest, and only the few most precise keep the top. Serves hit
// batsmen (a miss must cross 11 inches inside the plate to reach the batter: 0.25-0.5 a club a
// game), wild pitches (0.25-0.45 a game) and walks (7.5-9.5 % of plate appearances).
constexpr int MkLeague_StoredControl(int iSkill)
{
    const int v = iSkill < 0 ? 0 : (iSkill > 100 ? 100 : iSkill);
    const int iStored = v * v * (v + 100) / 20000;
    return iStored < 1 ? 1 : iStored;
}

// Sizes of the generated league.
constexpr int MKLEAGUE_CLUB_CNT = 30;         // 0..15 one league, 16..29 the other
constexpr int MKLEAGUE_TEAM_CNT = 33;         // clubs plus the further sides 30..32
constexpr int MKLEAGUE_MAJORS_PER_CLUB = 25;  // 12 pitchers, 13 position players
constexpr int MKLEAGUE_MAJOR_PITCHERS = 12;
constexpr int MKLEAGUE_MAJOR_STARTERS = 5;
// Each club's block in the file: its 25 major leaguers, then the minor leaguers made for it, of
// whom the last 4 pitchers and last 2 position players are released to free agency. A club thus
// keeps 16 minor leaguers (6 pitchers, 4 of them starters), within the 8..18 that the roster rules
// maintain and with fewer than the 10 starters an organisation may hold.
constexpr int MKLEAGUE_MINORS_MADE = 22;
constexpr int MKLEAGUE_MINORS_RELEASED = 6;
constexpr int MKLEAGUE_MINORS_PER_CLUB = MKLEAGUE_MINORS_MADE - MKLEAGUE_MINORS_RELEASED;
static_assert(MKLEAGUE_MINORS_PER_CLUB >= 8 && MKLEAGUE_MINORS_PER_CLUB <= 18);
// Free agents made as such (every pitching role and fielding position among them), and all of
// them with the released minor leaguers: enough to fill any club's rosters.
constexpr int MKLEAGUE_FREE_AGENTS_MADE = 60;
constexpr int MKLEAGUE_FREE_AGENTS =
    MKLEAGUE_FREE_AGENTS_MADE + MKLEAGUE_CLUB_CNT * MKLEAGUE_MINORS_RELEASED;
constexpr int MKLEAGUE_PROSPECTS = 60;      // team -3, not yet with any club
constexpr int MKLEAGUE_CREATED_SLOTS = 25;  // team -2, the created-player pool
constexpr int MKLEAGUE_USER_SLOTS = 10;
constexpr int MKLEAGUE_PLAYER_CNT =
    MKLEAGUE_CLUB_CNT * (MKLEAGUE_MAJORS_PER_CLUB + MKLEAGUE_MINORS_MADE) +
    MKLEAGUE_FREE_AGENTS_MADE + MKLEAGUE_PROSPECTS + MKLEAGUE_CREATED_SLOTS;
static_assert(MKLEAGUE_PLAYER_CNT > 1550 && MKLEAGUE_PLAYER_CNT <= int(STATS_DB_MAX_RECORDS));

// The coaching staffs: every club a manager, batting coach, pitching coach, minor-league
// director and scouting director (the type letters in this order), and free coaches of each type.
constexpr char MKLEAGUE_COACH_TYPES[] = "HBPMS";
constexpr int MKLEAGUE_COACH_TYPE_CNT = 5;
// Each type has this many free coaches (drawn per type).
constexpr int MKLEAGUE_FREE_COACHES_MIN = 6;
constexpr int MKLEAGUE_FREE_COACHES_MAX = 10;
// Coach ratings (0..100 scale) are bell-shaped around the mean within these bounds.
constexpr int MKLEAGUE_COACH_RATING_MEAN = 60;
constexpr int MKLEAGUE_COACH_RATING_MIN = 30;
constexpr int MKLEAGUE_COACH_RATING_MAX = 95;
// Salaries are the franchise's own rule (Coach_GetSalary). Contracts run 1..4 more years (a free
// coach's is the length he signs for); free coaches ask for 1..3.
constexpr int MKLEAGUE_COACH_CONTRACT_MAX = 4;
constexpr int MKLEAGUE_COACH_YEARS_WANTED_MAX = 3;

// Money in budget points. Salaries of major leaguers (and free agents of major quality) lie
// within the spread of their worth, a regular's about 3 to 20 and a star's 30 to 80, kept within
// the bounds; minor leaguers earn 0 or 1. A quarter of the clubs' contracts end each year, the
// longest run 6 years. A club's budget is its payroll (players and staff) plus the margin, within
// the bounds, and averages the 375 a .500 club earns; its cash is 0 to the maximum.
constexpr uint32_t MKLEAGUE_MONEY_SEED = 0x4D4F4E59;
constexpr int MKLEAGUE_SALARY_SPREAD = 15;  // percent either side of the worth
constexpr int MKLEAGUE_MAJOR_SALARY_MIN = 3;
constexpr int MKLEAGUE_MAJOR_SALARY_MAX = 80;
constexpr int MKLEAGUE_MINOR_SALARY_MAX = 1;
constexpr int MKLEAGUE_PAID_MINORS_PERCENT = 50;
constexpr int MKLEAGUE_CONTRACTS_ENDING_PERCENT = 25;
constexpr int MKLEAGUE_CONTRACT_MAX_YEARS = 6;
constexpr int MKLEAGUE_BUDGET_MARGIN_MIN = 80;
constexpr int MKLEAGUE_BUDGET_MARGIN_MAX = 130;
constexpr int MKLEAGUE_BUDGET_MIN = 200;
constexpr int MKLEAGUE_BUDGET_MAX = 750;
constexpr int MKLEAGUE_BUDGET_AVERAGE = 375;
constexpr int MKLEAGUE_CASH_MAX = 100;

struct MkLeague_tLeague
{
    std::vector<Stats_tDBForm>
        aPlayers;  // file order: clubs' majors and minors, free agents, prospects, created
    std::vector<Stats_tTeamDBForm> aTeams;  // index order 0..32
    std::vector<User_tDBForm> aUsers;       // empty user slots
    std::vector<Coach_tDBForm> aCoaches;    // clubs' staffs in club order, then the free coaches
};

// One member file of the statistics archive.
struct MkLeague_tFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Builds the league for a seed; the same seed always gives the same league.
MkLeague_tLeague MkLeague_Generate(uint32_t nSeed);

// The record files with their 12-byte headers.
std::vector<uint8_t> MkLeague_PlayerFile(const MkLeague_tLeague& league);  // "FullLeagueStats.bin"
std::vector<uint8_t> MkLeague_TeamFile(const MkLeague_tLeague& league);    // "TeamDB.bin"
std::vector<uint8_t> MkLeague_UserFile(const MkLeague_tLeague& league);    // "UserRecords.bin"
std::vector<uint8_t> MkLeague_CoachFile(const MkLeague_tLeague& league);   // "COACHDB.BIN"

// Every member of "STATS\STATS.BIN" that the statistics start-up reads: the player, team, user
// and coach record files, and empty record files (header, no records) for the stadium,
// pitching-profile, batting-profile and play-base tables until their own generators exist.
std::vector<MkLeague_tFile> MkLeague_StatsMembers(const MkLeague_tLeague& league);

// The name generator's lists ("STATS\NAMES.BIN"): first and last names made from the league's
// own syllables, each list in order of commonness with weights that fall off with the rank and
// add up to 1 (so a pick reading the file and a pick over the loaded list agree).
constexpr int MKLEAGUE_FIRST_NAMES = 300;
constexpr int MKLEAGUE_LAST_NAMES = 800;
void MkLeague_NameLists(std::vector<Stats_tFirstNamesDBForm>* pFirst,
                        std::vector<Stats_tLastNamesDBForm>* pLast);
// "FIRSTNAMESDB.BIN" and "LASTNAMESDB.BIN", record files with the 12-byte header.
std::vector<MkLeague_tFile> MkLeague_NameMembers();

// The real-life seasons of "STATS\CARSTATS.BIN": every player older than 23 (not the created
// slots) gets one season a year from MKLEAGUE_CAREER_LAST_YEAR back to the year he was 22, at
// most 40, oldest first; records sorted by player id. Batting lines have 80-650 at-bats, averages
// .200-.330 and 0-50 home runs; pitching lines 20-250 innings, averages 2.50-6.00 and 0-22 wins.
constexpr int MKLEAGUE_CAREER_LAST_YEAR = 2001;
constexpr int MKLEAGUE_CAREER_MAX_SEASONS = 40;
void MkLeague_CareerSeasons(const MkLeague_tLeague& league,
                            std::vector<Stats_tCareerBatterDBForm>* pBatting,
                            std::vector<Stats_tCareerPitcherDBForm>* pPitching);
// "CAREERSTATSBATTING.BIN" and "CAREERSTATSPITCHER.BIN", record files with the 12-byte header.
std::vector<MkLeague_tFile> MkLeague_CareerMembers(const MkLeague_tLeague& league);

// Name tables (LeagueNames.cpp).
const char* MkLeague_CityName(int iTeam);
const char* MkLeague_ClubName(int iTeam);
