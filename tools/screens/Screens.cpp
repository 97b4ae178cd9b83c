// screens: runs the program's cold start on a disc image, starts the front-end movie as the
// attract mode does, then drives its screens headless from a script and prints what they do:
// screen changes, dialog texts, answers to data requests, and the calls made of subsystems that
// are stand-ins.
//
//   screens [--disc IMAGE.iso] [--card DIR] [--out DIR] [--fixed-time] SCRIPT
//
// The movie runs its loading screen (the start-up card check) and settles on the title before
// the first command, silently, unless the script starts with "movie", which shows that walk.
// Every command that moves the movie (screen, press, answer, type, check, quit) then runs frames
// until the screen shown has settled, printing each new screen.
//
// The script has one command a line ('#' starts a comment):
//   movie                (first only) print the start-up walk
//   screen NAME          force the movie to a screen's marker (dmvsym_ may be left out)
//   frames N             run N frames
//   press BUTTON [PAD]   hold a button of pad 1 (or PAD, 1-4) for a frame, then let it go: start, cross,
//                        circle, square (or x), triangle, l1, r1, l2, r2, up, down, left or right
//   tap BUTTON           press it for a frame and let it go, without waiting for the screen
//   pad pull|insert N    pad N (1-4) pulled out or plugged in (pad 1 is in from the start)
//   teamselect           print team select's set-up, rows and pads (ScreensTeamSelect.h)
//   rosters [fill CLUB]  print the roster editor's state / fill a club's pitchers to 22
//                        (ScreensRosters.h)
//   focus                print the focused button
//   row N                put the save list's cursor on row N
//   type [TEXT]          type a name on the open keyboard with the pad: square deletes what it
//                        holds, the focus moves over the keys, cross presses them (caps lock
//                        for runs of capitals, shift for one), start accepts (no TEXT: start
//                        accepts what it holds)
//   answer N             answer the open question: select choice N (1 is yes), press its
//                        close key and run frames until it is answered
//   ask FIELD            a data request of the current screen (integer, else text)
//   shot NAME            write the frame shown as NAME.png in --out (letters, digits, _ and -)
//   picture              the save-type picture request: prints the picture asked for
//   list                 print the save list as the list page shows it
//   card pull|insert|unformat|pull-mid-write|ls
//   card make LETTER N   put N small saves of a type letter on the card (made on the host)
//   card flip NAME OFFSET   flip a byte of a save's data file
//   mode none|season|franchise|tourney   the long-term mode that is current (a season or
//                        franchise is a new 162-game season from the disc's schedule, a
//                        tournament the rules screen's default ladder of eight)
//   season               print the current season: calendar, schedule digest, news
//   season teams         print its set-up: choices, human players' clubs and users, names
//   season roster CLUB   print the club's major pitchers and others and its failing checks
//   season break CLUB    send the club's major pitchers beyond eight down, then print as roster
//   season double CLUB / slots CLUB / majors CLUB N   a doubled batting slot in each order; the
//                        order against right-handers; other clubs' minor leaguers make N majors
//   franchise            print the current franchise: year, club, choices, digests, money
//   franchise pay N      every club's pay for N games
//   tourney              print the current ladder: its series, scores and winners
//   tourney score V H    record a finished game of the first open series (side 0 visiting)
//   season news KIND [FIGURE]   log a news item of that kind today
//   season sim N         simulate the season's games of its next N game days
//   season news KIND FIGURE CLUB   the same, about the club's first active major leaguer
//   stats page SCREEN CLUB   show a statistics page in display slot 0 (the exhibition screens'
//                        handler's part until it is built)
//   stats print          print slot 0's page: state, titles and rows ('>' the cursor row)
//   stats left|right [N] move the page's cursor column, scrolling sideways at the edges
//   stats sort           the sort button: sort by the cursor column (again: reversed)
//   stats toggle         the page's next column set (batters, pitchers)
//   stats league|sub|side|pick|card|show|verify   the league pages and the card (ScreensLeague.cpp)
//   season awards, summary, fields FIELD..., stats section N   the end-of-season screens'
//                        commands (ScreensAwards.h)
//   stats slot N SCREEN CLUB   show a statistics page in display slot N (0-3)
//   stats field N FIELD  print a field of slot N's page, a line each
//   lineups V H          a game's lineups of clubs V (visiting) and H from their depth charts
//   stats date M D [T]   the pages' date: month M (1-12), day D of the season's year, time T
//                        (hours x 100 + minutes, 0 when left out)
//   stats team SLOT CLUB   a slot's club (33: every club, on the news pages) (ScreensSeason.cpp)
//   settings TYPE        the shell set-up's game type (number)
//   show                 print the shell set-up's game type and the block's first bytes
//   dirty / check SCREEN   mark unsaved changes / leave for SCREEN through the save check
//   quit                 the player asks to quit the game (in-game save screen)
//   users / hotzones     print the user slots / the tendency page's hot-zone grid
//   board                print the page of display slot 0 as drawn (the high-score board)
//   autosave             write the options file "GOptions" as the option screens do
//   music N              the saved options' background music (shows in a later autoload)
//   options              print the saved options' presentation, six volumes (announcer, PA,
//                        music, crowd, umpire, effects), the home side's vibration and the music
//   pool / pool set OFFSET VALUE   print the created-player pool (bytes set, digest) / set a
//                        byte of it
//   game ...             the pages around one game and the roster tables (ScreensGame.cpp)
//   pool make N          the pool's first N entries made from the database's first players
// With --out DIR every frame is drawn through the kit as the shell mode draws it.
// --fixed-time sets every card file's time to 2003-04-05 12:34:56 after each command, so
// dates print the same in every run.

#include <sys/time.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gs/GsShow.h"
#include "platform/host/CommandLine.h"
#include "platform/host/Host.h"
#include "platform/mc/Mc.h"
#include "src/audio/Audio.h"
#include "platform/kernel/LittleEndian.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/core/save/SaveLoad.h"
#include "src/core/save/StorageDevice.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/Shape.h"
#include "src/movie/Typewriter.h"
#include "src/season/Season.h"
#include "src/season/SeasonDays.h"
#include "src/season/SeasonRecords.h"
#include "src/season/SeasonServices.h"
#include "src/core/input/Con.h"
#include "src/shell/Lineup.h"
#include "src/shell/PreGame.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Title.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"
#include "src/stats_screens/UserScreens.h"
#include "tools/screens/ScreensLeague.h"
#include "tools/screens/ScreensAwards.h"
#include "tools/screens/ScreensSeason.h"
#include "tools/screens/ScreensRules.h"
#include "tools/screens/ScreensRosters.h"
#include "tools/screens/ScreensTeamSelect.h"

namespace fs = std::filesystem;

// The "game" commands (ScreensGame.cpp).
bool ScreensGame_Run(const std::vector<std::string>& a);

namespace
{

std::string _sCard = "build/card";
bool _bFixedTime = false;

int _Usage()
{
    std::fprintf(stderr,
                 "usage: screens [--disc IMAGE.iso] [--card DIR] [--out DIR] [--fixed-time] "
                 "SCRIPT\n");
    return 2;
}

dmvSymbolType _Symbol(const std::string& s)
{
    const dmvSymbolType e = DMV_SymbolFromName(s.c_str());
    return e != dmvsym_Null ? e : DMV_SymbolFromName(("dmvsym_" + s).c_str());
}

// Control bytes and line breaks made visible.
std::string _Visible(const char* p)
{
    std::string s;
    for (; *p != '\0'; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n')
            s += "\\n";
        else if (c == '\t')
            s += "\\t";
        else if (c < 0x20 || c > 0x7E)
            s += "\\" + std::to_string(c);
        else
            s += char(c);
    }
    return s;
}

// A page laid out by its ruler, its cells back to tab-separated lines: the renderer's two-byte
// codes between two cells of a line stand for one tab.
std::string _Cells(const char* pText)
{
    std::string s;
    bool bCellOnLine = false, bCodes = false;
    for (const char* p = pText; *p != '\0'; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n')
        {
            s += '\n';
            bCellOnLine = bCodes = false;
        }
        else if (c < 15)
        {
            bCodes = true;
            if (p[1] == '\0')
                break;
            ++p;
        }
        else
        {
            if (bCodes && bCellOnLine)
                s += '\t';
            s += char(c);
            bCellOnLine = true;
            bCodes = false;
        }
    }
    return s;
}

fs::path _SaveFile(const std::string& sName)
{
    const std::string sDir = std::string(SD_kProductCode) + sName;
    return fs::path(_sCard) / "mc0" / sDir / sDir;
}

void _FixTimes()
{
    const fs::path card = fs::path(_sCard) / "mc0";
    std::error_code ec;
    if (!fs::is_directory(card, ec))
        return;
    const timeval tv[2] = {{1049546096, 0}, {1049546096, 0}};  // 2003-04-05 12:34:56 UTC
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(card, ec))
        utimes(e.path().c_str(), tv);
}

bool _Card(const std::vector<std::string>& a)
{
    if (a.size() < 2)
        return false;
    const std::string& op = a[1];
    if (op == "pull")
    {
        Mc_RemoveCard(0);
    }
    else if (op == "insert")
    {
        Mc_InsertCard(0);
    }
    else if (op == "ls")
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(_sCard) / "mc0", ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
            std::printf("card: %s\n", n.c_str());
    }
    else if (op == "pull-mid-write")
    {
        Mc_InjectFault(0, MC_FAULT_PULL_MID_WRITE);
    }
    else if (op == "unformat")
    {
        Mc_RemoveCard(0);
        std::error_code ec;
        fs::remove_all(fs::path(_sCard) / "mc0", ec);
        std::ofstream(fs::path(_sCard) / "mc0.unformatted").put('\n');
        Mc_InsertCard(0);
    }
    else if (op == "make" && a.size() == 4 && a[2].size() == 1)
    {
        const int n = std::atoi(a[3].c_str());
        for (int i = 1; i <= n && i < 100; ++i)
        {
            char aName[16];
            std::snprintf(aName, sizeof(aName), "%sSmall%02d", a[2].c_str(), i);
            const fs::path file = _SaveFile(aName);
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary).write("x", 1);
        }
    }
    else if (op == "flip" && a.size() == 4)
    {
        std::fstream f(_SaveFile(a[2]), std::ios::in | std::ios::out | std::ios::binary);
        const long lOffset = std::atol(a[3].c_str());
        char c = 0;
        if (!f || !f.seekg(lOffset).get(c))
            return false;
        f.seekp(lOffset).put(char(c ^ 0xFF));
    }
    else
    {
        return false;
    }
    return true;
}

// The user slots as the user list shows them.
void _PrintUsers()
{
    for (int i = 1; i <= User_GetTotalUserCnt(); ++i)
    {
        const User_tDBForm* u = User_GetUserByInx(i);
        if (u->s16INDEX == USER_INDEX_EMPTY)
            std::printf("user %d: empty\n", i);
        else
            std::printf("user %d: %.12s\n", i, u->aGEN_NAME);
    }
}

// The tendency page's 5 x 5 grid: each cell's average text and colour (red green blue alpha).
void _PrintHotZones()
{
    for (int k = 0; k < 25; ++k)
    {
        // The handler colours the loop's placement: its multipliers, as bytes.
        CFlashPlaceObject place = *DMV_IdentityPlaceObject();
        DMV_FilmLoopInfo loop = {};
        loop.m_pPlaceObject = &place;
        DMV_DriverFilmLoopRequest(dmvSymbolType(dmvsym_HZ_Q1 + k), &loop);
        const float* m = place.m_cxColorTransform.multiplier;
        std::printf("cell %2d: %s %d %d %d %d%s", k + 1,
                    DMV_DriverStringRequest(dmvSymbolType(dmvsym_Q1_AVG + k)),
                    int(m[0] * 255.0f + 0.5f), int(m[1] * 255.0f + 0.5f), int(m[2] * 255.0f + 0.5f),
                    int(m[3] * 255.0f + 0.5f), k % 5 == 4 ? "\n" : "  ");
    }
}

// The created-player pool: how many bytes are set, and a digest (FNV-1a) of all of it.
void _PrintPool()
{
    const auto* p = reinterpret_cast<const uint8_t*>(CreatePlayer_GetPlayerPool());
    const int n = CreatePlayer_kPoolCnt * CreatePlayer_kRecordSize;
    uint32_t h = 2166136261u;
    int nSet = 0;
    for (int i = 0; i < n; ++i)
    {
        nSet += p[i] != 0;
        h = (h ^ p[i]) * 16777619u;
    }
    std::printf("pool: %d bytes set, digest %08x\n", nSet, h);
    // The slots as the pool list shows them: created players, then the empty rest.
    static const char* const apszPos[] = {"?", "P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF"};
    int nUsed = 0;
    for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
    {
        const Stats_tDBForm& s = CreatePlayer_GetPlayerPool()[i];
        if (s.s8GEN_TEAMINX == STATS_TEAM_CREATED)
            continue;
        ++nUsed;
        const int iPos = s.s8GEN_POSITION >= 1 && s.s8GEN_POSITION <= 9 ? s.s8GEN_POSITION : 0;
        std::printf("pool slot %2d: %.*s, %s, rating %d\n", i, int(sizeof(s.aGEN_NAME)),
                    s.aGEN_NAME, apszPos[iPos], s.s8GEN_RATING);
    }
    std::printf("pool: %d of %d slots used\n", nUsed, CreatePlayer_kPoolCnt);
}

// The first n entries of the created-player pool made from the database's first players, as
// free agents named "Made Player 1" and on; the rest marked empty.
void _MakePool(int n)
{
    CreatePlayer_InitPlayerPool();
    auto* pPool = reinterpret_cast<uint8_t*>(CreatePlayer_GetPlayerPool());
    Stats_tDBForm** pp = nullptr;
    for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
    {
        pp = i < n ? Stats_FindNextPlayer(pp, nullptr, 0) : nullptr;
        if (pp == nullptr)
        {
            reinterpret_cast<Stats_tDBForm*>(pPool + size_t(i) * CreatePlayer_kRecordSize)
                ->s8GEN_TEAMINX = STATS_TEAM_CREATED;
            continue;
        }
        Stats_tDBForm s = **pp;
        s.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
        const int k = 1 + i % CreatePlayer_kPoolCnt;
        std::snprintf(s.aGEN_NAME, sizeof(s.aGEN_NAME), "Player %d", k);
        std::snprintf(s.aGEN_INITIAL_, sizeof(s.aGEN_INITIAL_), "Made Player %d", k);
        std::memcpy(pPool + size_t(i) * CreatePlayer_kRecordSize, &s,
                    std::min(sizeof(s), size_t(CreatePlayer_kRecordSize)));
    }
}

// A new 162-game season in the game-mode region, built from the disc's schedule.
Season_tSeasonChoices _SeasonChoices()
{
    Season_tSeasonChoices choices = {};
    choices.iPlayerCnt = 1;
    choices.iSeasonLength = SEASON_LENGTH_CNT - 1;
    choices.iPlayoffFormat = 9;
    choices.bInjuries = 1;
    return choices;
}

bool _NewSeason()
{
    const Season_tSeasonChoices choices = _SeasonChoices();
    unsigned char* pBlock = SaveGame_GetStickyRamBase();
    return pBlock != nullptr && Preg_ShellGameSettings.pModeRam != 0 &&
           Season_NewSeason(pBlock + Preg_ShellGameSettings.pModeRam, &choices);
}

// The current season's calendar, schedule (with a digest of its bytes) and news, newest first.
void _PrintSeason()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr)
    {
        std::printf("season: none\n");
        return;
    }
    uint32_t uDigest = 2166136261u;
    const auto* p = reinterpret_cast<const unsigned char*>(s->aSchedule);
    for (size_t i = 0; i < sizeof(s->aSchedule); ++i)
        uDigest = (uDigest ^ p[i]) * 16777619u;
    auto date = [](const Season_tDate& d)
    { return std::to_string(d.iMonth + 1) + "/" + std::to_string(d.iDay); };
    std::printf("season: %d games a club, %d scheduled (digest %08x), %s to %s, today %s\n",
                s->iGameCnt, s->iScheduleLength, uDigest, date(s->openningDate).c_str(),
                date(s->endOfRegularSeason).c_str(), date(s->todaysDate).c_str());
    for (int i = 0; const Season_tNews* n = Season_GetPrintNewsRecord(i, SEASON_NEWS_ALL_TEAMS, 0);
         ++i)
        std::printf("news: kind %d, %d/%d, player %d, club %d, figure %d\n", n->iType,
                    n->iMonth + 1, n->iDay, n->iPlayerID, n->iTeamInx, n->iParam1);
}

// The active franchise: its year, club and choices, a digest of its record's bytes, and the
// clubs' money (budgets and cash summed, a digest of each club's).
void _PrintFranchise()
{
    const Franchise_tFranchise* f = Franchise_GetCurrentFranchise();
    if (f == nullptr)
    {
        std::printf("franchise: none\n");
        return;
    }
    uint32_t uDigest = 2166136261u, uMoney = 2166136261u;
    const auto* p = reinterpret_cast<const unsigned char*>(f);
    for (size_t i = 0; i < sizeof(*f); ++i)
        uDigest = (uDigest ^ p[i]) * 16777619u;
    int iBudgets = 0;
    double dCash = 0.0;
    for (int i = 0; i < SEASON_CLUB_CNT; ++i)
        if (const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(i))
        {
            iBudgets += t->s16GEN_EXPECTED_INCOME;
            dCash += t->fGEN_CASH_ON_HAND;
            for (int v : {int(t->s16GEN_EXPECTED_INCOME), int(t->fGEN_CASH_ON_HAND * 100.0f)})
                uMoney = (uMoney ^ uint32_t(v)) * 16777619u;
        }
    std::printf("franchise: year %d, club %d, choices %d%d%d%d%d (digest %08x); budgets %d, "
                "cash %.2f (digest %08x)\n",
                f->iYear, f->team.iTeamInx, f->choices.bOverrideTrades, f->choices.bCoachesOn,
                f->choices.bScoutsOn, f->choices.bFinancesOn, f->choices.bRandomizePotential,
                uDigest, iBudgets, dCash, uMoney);
}

// The active ladder: every series with its sides (clubs), scores and winner.
void _PrintTourney()
{
    const Tourney_tTourney* t = Tourney_GetCurrentTourney();
    if (t == nullptr)
    {
        std::printf("tourney: none\n");
        return;
    }
    std::printf("tourney: %d clubs, current series %d\n", t->description.iTeamCnt,
                t->iCurrentBracket);
    for (int i = 0; i < t->description.iTeamCnt - 1; ++i)
    {
        const Tourney_tBracket& b = t->aBrackets[i];
        std::printf("series %d: club %d against club %d, best of %d:", i,
                    Tourney_GetTeamFromBracket(&b, 0), Tourney_GetTeamFromBracket(&b, 1),
                    b.iGamesToPlay);
        for (int g = 0; g < b.iGamesPlayed; ++g)
            std::printf(" %d-%d", b.aiScores0[g], b.aiScores1[g]);
        std::printf(", winner side %d\n", b.iWinner);
    }
}

// Records a finished game of the first open series with both sides known: side 0 visits and
// scores iVisitRuns.
bool _TourneyScore(int iVisitRuns, int iHomeRuns)
{
    Tourney_tTourney* t = Tourney_GetCurrentTourney();
    if (t == nullptr || iVisitRuns < 0 || iHomeRuns < 0 || iVisitRuns > 99 || iHomeRuns > 99)
        return false;
    for (int i = t->description.iTeamCnt - 2; i >= 0; --i)
    {
        const Tourney_tBracket& b = t->aBrackets[i];
        if (b.iWinner != -1 || b.aiTeamInx[0] < 0 || b.aiTeamInx[1] < 0)
            continue;
        t->iCurrentBracket = i;
        GStats_ClearGame();
        GStats_GetTeamStatsPtr(GEvt_VisitTeam)->pTStats = Tourney_GetTeamFromBracket(&b, 0);
        GStats_GetTeamStatsPtr(GEvt_HomeTeam)->pTStats = Tourney_GetTeamFromBracket(&b, 1);
        GStats_GetTeamStatsPtr(GEvt_VisitTeam)->aInnings[0].nRuns = uint8_t(iVisitRuns);
        GStats_GetTeamStatsPtr(GEvt_HomeTeam)->aInnings[0].nRuns = uint8_t(iHomeRuns);
        std::printf("tourney: %s\n", DMV_SymbolName(Tourney_PostGame(1)));
        return true;
    }
    return false;
}

bool _Mode(const std::string& s)
{
    Season_ResetServices();
    if (s == "season")
    {
        // Every simulated game reseeds the generator from the clock after its depth-chart draw,
        // and the tool's clock stands still during a command: without a fixed seed (answered
        // as a sequence) every game of `season sim` drew the same numbers, and the visitors'
        // first innings always ran the same way (home clubs won 31 %).
        psSetRandomSeedOverride(true, 1);
        return _NewSeason();
    }
    else if (s == "franchise")
    {
        // Coaches, scouts and finances on, trades not overridden, potentials as stored. The
        // new franchise draws from the clock's seed: a fixed one keeps the output repeatable.
        psSetRandomSeedOverride(true, 1);
        const Franchise_tFranchiseChoices franchiseChoices = {0, 1, 1, 1, 0};
        const Season_tSeasonChoices choices = _SeasonChoices();
        return _NewFranchise(&franchiseChoices, &choices);
    }
    else if (s == "tourney")
    {
        // The rules screen's default ladder: eight clubs, 5-7-7.
        unsigned char* pBlock = SaveGame_GetStickyRamBase();
        if (pBlock == nullptr || Preg_ShellGameSettings.pModeRam == 0)
            return false;
        Preg_ShellGameSettings.nGameType = Preg_Tournament_GameType;
        Tourney_tDesc desc = _tournyDescriptionSeed;
        desc.iTeamCnt = 8;
        desc.iRoundInfo = _apTourneyFormats[2].iDefault;
        _New_Tournament(pBlock + Preg_ShellGameSettings.pModeRam, &desc);
        _SeedTournament();
    }
    else if (s != "none")
        return false;
    return true;
}

// ---- the front-end movie ----

bool _bMovie = false;
// With --out every frame is drawn as the shell mode draws it, so a shot shows the screen as the
// program would.
bool _bDraw = false;

// A name of the playing movie: the program's own, else the movie's.
std::string _MovieName(dmvSymbolType sym)
{
    if (sym == dmvsym_Null)
        return "none";
    if (sym >= 0 && sym < dmvSymTableLength)
        return DMV_SymbolName(sym);
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    for (int i = 1; pMovie != nullptr && i <= 4096; ++i)
    {
        const char* pName = DMV_MovieName(pMovie->movieSource, i);
        if (pName == nullptr)
            break;
        if (DMV_IDToSymValue(pMovie->movieSource, i) == sym)
            return pName;
    }
    return "none";
}

void _CollectEffects();

// The pad (record 0-3) whose buttons the next frame holds.
int _iPadRecord = 0;

// One frame of the movie with these buttons of _iPadRecord held, as the shell mode runs it (the
// movie prints each screen it enters).
void _MovieFrame(std::initializer_list<int> held = {})
{
    Con_tInputs& in = Con_acontroller[_iPadRecord].inputsNonRemapped;
    for (int b = 0; b < CON_BUTTONS; ++b)
    {
        bool bHeld = false;
        for (int h : held)
            bHeld = bHeld || h == b;
        in.aiButtonEdgeDown[b] = bHeld && in.aiButtonLevel[b] == 0 ? 1 : 0;
        in.aiButtonLevel[b] = bHeld ? 1 : 0;
    }
    DMV_UpdateFlashButtons(nullptr);
    DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    _CollectEffects();
    if (_bDraw)
    {
        AppDir_aModeTable[APPDIR_MODE_SHELLDMV].pfuncDraw(Mn_object.uiGameFrame, MN_TICK_SECONDS,
                                                          Mn_object.uiDrawFrame);
        Gs_EndFrame();
        ++Mn_object.uiDrawFrame;
    }
}

// A shot's name: letters, digits, '_' and '-'.
bool _ShotName(const std::string& s)
{
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(),
                       [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
                                  c == '-';
                       });
}

// Whether the screen shown has reached its hold with no change under way.
bool _Settled()
{
    const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    return pMovie == nullptr ||
           (pMovie->bMenuNavigationLockout == 0 && pMovie->newSubSectionLabelID == dmvsym_Null);
}

// Frames until the screen shown has settled (a bounded number).
void _Settle(int nMax = 600)
{
    for (int i = 0; i < nMax && !_Settled(); ++i)
        _MovieFrame();
}

// The pad buttons "press" holds on the movie.
int _PadButton(const std::string& s)
{
    static const struct
    {
        const char* pName;
        int iButton;
    } kPads[] = {
        {"start", CON_BUTTON_START},   {"cross", CON_BUTTON_RDOWN},  {"triangle", CON_BUTTON_RUP},
        {"circle", CON_BUTTON_RRIGHT}, {"square", CON_BUTTON_RLEFT}, {"x", CON_BUTTON_RLEFT},
        {"l1", CON_BUTTON_LTRIG1},     {"r1", CON_BUTTON_RTRIG1},    {"l2", CON_BUTTON_BLACK},
        {"r2", CON_BUTTON_WHITE},      {"up", CON_BUTTON_LUP},       {"down", CON_BUTTON_LDOWN},
        {"left", CON_BUTTON_LLEFT},    {"right", CON_BUTTON_LRIGHT}};
    for (const auto& k : kPads)
        if (s == k.pName)
            return k.iButton;
    return -1;
}

void _PrintSounds(bool bPrint = true);

// ---- the on-screen keyboard ----

// A pad button pressed for a frame, then the frames a held direction locks its rivals out for.
void _Tap(int iButton)
{
    _MovieFrame({iButton});
    for (int i = 0; i < 8; ++i)
        _MovieFrame();
}

// Where a key's button stands on the keyboard screen (its placement), as the focus moves see it.
bool _KeyAt(int iKey, float* pX, float* pY)
{
    const DMV_structObj* pObj =
        iKey >= 0 && iKey < TW_kKeyCount ? DMV_FindObjectByName(TW_KeyButton(iKey)) : nullptr;
    if (pObj == nullptr)
        return false;
    *pX = pObj->placeObject.m_matMatrix.aaf[2][0];
    *pY = pObj->placeObject.m_matMatrix.aaf[2][1];
    return true;
}

// Moves the focus to a key with the pad as a player would: along the row to the key nearest
// the target's column, then a row up or down, until it is there.
bool _MoveToKey(int iKey)
{
    float tx = 0.0f, ty = 0.0f;
    if (!_KeyAt(iKey, &tx, &ty))
        return false;
    for (int n = 0; n < 64; ++n)
    {
        const int iFocus = DMV_GetCurrentButtonName(DMV_CurrentMoviePtr) - dmvsym_key01_esc;
        if (iFocus == iKey)
            return true;
        float fx = 0.0f, fy = 0.0f;
        if (!_KeyAt(iFocus, &fx, &fy))
            return false;
        float bx = fx, best = std::fabs(fx - tx);
        for (int k = 0; k < TW_kKeyCount; ++k)
        {
            float x = 0.0f, y = 0.0f;
            if (_KeyAt(k, &x, &y) && y == fy && std::fabs(x - tx) < best)
            {
                best = std::fabs(x - tx);
                bx = x;
            }
        }
        if (fy == ty)
            _Tap(tx < fx ? CON_BUTTON_LLEFT : CON_BUTTON_LRIGHT);
        else if (bx != fx)
            _Tap(bx < fx ? CON_BUTTON_LLEFT : CON_BUTTON_LRIGHT);
        else
            _Tap(ty < fy ? CON_BUTTON_LUP : CON_BUTTON_LDOWN);
    }
    return false;
}

bool _PressKey(int iKey)
{
    if (!_MoveToKey(iKey))
    {
        std::printf("key %d not reached\n", iKey);
        return false;
    }
    _Tap(CON_BUTTON_RDOWN);
    return true;
}

bool _IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool _IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

// Types a text on the open keyboard with the pad: with bReplace, square first deletes what it
// holds; a run of two or more capitals or small letters against caps lock toggles caps lock, a
// single one takes shift; start then accepts. Answers whether the keyboard closed.
bool _TypeOnKeys(const std::string& sText, bool bReplace)
{
    _Settle();
    if (DMV_GetCurrentMenu() != dmvsym_TypeWriter_Menu)
        return false;
    _MovieFrame();  // the focus on the keyboard's default key
    for (int i = 0; i < 64 && bReplace && DMV_DriverStringRequest(dmvsym_Kybrd_textareaB)[0]; ++i)
        _Tap(CON_BUTTON_RLEFT);
    bool bCaps = false;
    for (size_t i = 0; i < sText.size(); ++i)
    {
        const char c = sText[i];
        int bShifted = 0;
        const int iKey = TW_KeyOfChar(c, &bShifted);
        if (iKey < 0)
        {
            std::printf("no key types '%c'\n", c);
            continue;
        }
        if (_IsUpper(c) || _IsLower(c))
        {
            bool (*pfSameCase)(char) = _IsUpper(c) ? _IsUpper : _IsLower;
            size_t n = i;
            while (n < sText.size() && pfSameCase(sText[n]))
                ++n;
            if (n - i >= 2 && bCaps != _IsUpper(c))
            {
                if (!_PressKey(TW_kKeyCapsLock))
                    return false;
                bCaps = !bCaps;
            }
        }
        if (c != ' ' && (bShifted != 0) != bCaps && !_PressKey(TW_kKeyShift))
            return false;
        if (!_PressKey(iKey))
            return false;
    }
    DMV_DriverPrint("typed \"%s\"", DMV_DriverStringRequest(dmvsym_Kybrd_textareaB));
    _Tap(CON_BUTTON_START);
    return TW_IsOpen() == 0;
}

// ---- the statistics pages, until the exhibition screens' handler serves them ----

// Simulates the current season's unplayed games of its next nDays game days, a day at a time
// (the calendar moved to each day first), and prints how far it went.
bool _SeasonSim(int nDays)
{
    Season_tSeason* s = Season_GetCurrentSeason();
    if (s == nullptr || nDays < 0)
        return false;
    int nDone = 0, nGames = 0;
    int32_t iDayKey = -1;
    for (int i = 0; i < s->iScheduleLength && i < SEASON_MAX_MATCHUPS; ++i)
    {
        Season_tMatchup* m = &s->aSchedule[i];
        if (m->iVisitingScore != 0 || m->iHomeScore != 0)
            continue;
        const int32_t iKey = m->date.iMonth * 32 + m->date.iDay;
        if (iKey != iDayKey)
        {
            if (nDone == nDays)
                break;
            ++nDone;
            iDayKey = iKey;
            _AdjustDate(&m->date);
        }
        if (!_SimulateGame(m))
            return false;
        ++nGames;
    }
    std::printf("season: %d days, %d games simulated, today %d/%d\n", nDone, nGames,
                s->todaysDate.iMonth + 1, s->todaysDate.iDay);
    return true;
}

// Slot 0's page as drawn: its state, the column titles and the rows as tab-separated cells, the
// cursor row marked with '>'.
void _PrintStatsPage()
{
    const _tStatsPageInfo* p = &_aStatsDisplayInfoTab[0];
    StDisp_GetDisplayRecordCnt(0);
    std::printf("stats: %s, club %d, set %d, row %d, first record %d of %d, column %d, scroll %d, "
                "sort %d%s\n",
                _MovieName(p->nCurrentScreen).c_str(), p->iTeamInx, StDisp_GetToggleFieldInx(0),
                p->nRow, p->nRecord, p->iRecordCnt, p->nColumn, p->nField, p->iLastSortColumn,
                p->iLastSortColumn < 0 ? "" : (p->iSortDirection != 0 ? " down" : " up"));
    std::printf("stats column: %s\n",
                StDisp_GetStatHeaderName(StDisp_GetStatKey(0, p->nColumn + p->nField)));
    for (dmvSymbolType field : {dmvsym_StatsTitle_Field, dmvsym_StatsDisp_Field})
    {
        char aText[4096];
        if (StDisp_GetFieldText(aText, sizeof(aText), 0, field) == nullptr)
            aText[0] = '\0';
        const std::string sCells = _Cells(aText);
        for (size_t i = 0, iRow = 0; i < sCells.size(); ++iRow)
        {
            const size_t iEnd = std::min(sCells.find('\n', i), sCells.size());
            const bool bCursor = field == dmvsym_StatsDisp_Field && int(iRow) == p->nRow;
            std::printf("stats%s %s\n", bCursor ? ">" : ":",
                        _Visible(sCells.substr(i, iEnd - i).c_str()).c_str());
            i = iEnd + 1;
        }
    }
}

// A field's text as cells, a line each under the label.
void _PrintFieldCells(const char* pLabel, const char* pText)
{
    const std::string sCells = _Cells(pText);
    for (size_t i = 0; i < sCells.size();)
    {
        const size_t iEnd = std::min(sCells.find('\n', i), sCells.size());
        std::printf("%s: %s\n", pLabel, _Visible(sCells.substr(i, iEnd - i).c_str()).c_str());
        i = iEnd + 1;
    }
}

// One field of a slot's page as cells, a line each.
void _PrintStatsField(int nSlot, dmvSymbolType field, const std::string& sName)
{
    char aText[4096];
    if (StDisp_GetFieldText(aText, sizeof(aText), nSlot, field) == nullptr)
        aText[0] = '\0';
    const std::string sCells = _Cells(aText);
    for (size_t i = 0; i < sCells.size();)
    {
        const size_t iEnd = std::min(sCells.find('\n', i), sCells.size());
        std::printf("%s %d: %s\n", sName.c_str(), nSlot,
                    _Visible(sCells.substr(i, iEnd - i).c_str()).c_str());
        i = iEnd + 1;
    }
}

// The statistics commands: "page SCREEN CLUB" sets slot 0 up, "slot N SCREEN CLUB" slot N;
// "field N FIELD" prints a field of slot N's page; "print"; "left N" and "right N"
// move the cursor column (scrolling sideways at the edges); "sort" presses the sort button;
// "toggle" shows the page's next column set.
bool _Stats(const std::vector<std::string>& a)
{
    const std::string sub = a.size() > 1 ? a[1] : "";
    const int n = a.size() > 2 ? std::atoi(a[2].c_str()) : 1;
    if (sub == "page" && a.size() == 4 && _Symbol(a[2]) != dmvsym_Null &&
        std::atoi(a[3].c_str()) >= 0 && std::atoi(a[3].c_str()) < STATS_TEAM_CLUB_CNT)
    {
        StDisp_SetScreen(0, _Symbol(a[2]), 1);
        StDisp_SetTeam(0, std::atoi(a[3].c_str()));
    }
    else if (sub == "slot" && a.size() == 5 && std::atoi(a[2].c_str()) >= 0 &&
             std::atoi(a[2].c_str()) < StDisp_kSlotCnt && _Symbol(a[3]) != dmvsym_Null &&
             std::atoi(a[4].c_str()) >= 0 && std::atoi(a[4].c_str()) < STATS_TEAM_CLUB_CNT)
    {
        const int nSlot = std::atoi(a[2].c_str());
        StDisp_SetScreen(nSlot, _Symbol(a[3]), 1);
        StDisp_SetTeam(nSlot, std::atoi(a[4].c_str()));
    }
    else if (sub == "print" && a.size() == 2)
        _PrintStatsPage();
    else if (sub == "field" && a.size() == 4 && std::atoi(a[2].c_str()) >= 0 &&
             std::atoi(a[2].c_str()) < StDisp_kSlotCnt && _Symbol(a[3]) != dmvsym_Null)
    {
        _PrintStatsField(std::atoi(a[2].c_str()), _Symbol(a[3]), a[3]);
        return true;
    }
    else if ((sub == "left" || sub == "right") && a.size() <= 3 && n >= 0 && n <= 100)
    {
        for (int i = 0; i < n; ++i)
            StDisp_ChangeColumn(0, sub == "left" ? -1 : 1, 1);
    }
    else if (sub == "sort" && a.size() == 2)
    {
        DMV_CallBackInfo info = {
            dmvsym_sortButton, StDisp_GetScreen(0), DMV_GetCurrentMenu(), 0.0f, 0, nullptr, 0};
        StDisp_MsgHandler(&info);
    }
    else if (sub == "toggle" && a.size() == 2)
        StDisp_TogglePrintFields(0, 1);
    else if (const int iDone = ScreensLeague_Stats(a, _PrintFieldCells); iDone == 1)
        return true;
    else if (iDone == 0 && !ScreensSeason_Stats(a))
        return false;
    // The screen shown follows the page: a frame draws it.
    if (sub != "print")
    {
        _MovieFrame();
        _Settle();
    }
    return true;
}

// Starts the front-end movie as the attract mode does and lets its loading screen (the
// start-up card check) run until the title has settled. Unless bShow, nothing of it is printed.
bool _StartMovie(bool bShow)
{
    ClResource* pResources = Mn_GetResources();
    for (int i = 0; i < 1000 && pResources->initShell() == 0; ++i)
    {
    }
    DMV_DriverSetHandler(nullptr);
    Con_acontroller[0].iStatus = CON_STATUS_ATTACHED;
    DMV_DriverSetEcho(bShow ? stdout : nullptr);
    CallLog_SetEcho(bShow ? stdout : nullptr);
    PreG_InitTitle();
    _bMovie = DMV_OpenMovieName() != nullptr;
    for (int i = 0; i < 3000 && _bMovie; ++i)
    {
        _MovieFrame();
        if (DMV_GetCurrentMenu() == dmvsym_Title_Scrn && _Settled())
            break;
    }
    _PrintSounds(bShow);
    DMV_DriverSetEcho(stdout);
    CallLog_SetEcho(stdout);
    return _bMovie && DMV_GetCurrentMenu() == dmvsym_Title_Scrn;
}

// Runs one command; false for one it does not know.
bool _Run(const std::vector<std::string>& a)
{
    const std::string& cmd = a[0];
    const std::string arg = a.size() > 1 ? a[1] : "";
    if (cmd == "movie" && a.size() == 1 && !_bMovie)
    {
        if (!_StartMovie(true))
            std::printf("no front-end movie\n");
        return true;
    }
    if (!_bMovie && !_StartMovie(false))
    {
        std::printf("no front-end movie\n");
        return false;
    }
    if (cmd == "screen" && a.size() == 2 && _Symbol(arg) != dmvsym_Null)
    {
        if (DMV_ForceMenuToMarker(nullptr, _Symbol(arg)) == 0)
            std::printf("screen %s refused\n", DMV_SymbolName(_Symbol(arg)));
        _Settle();
    }
    else if (cmd == "frames" && a.size() == 2)
    {
        for (int i = 0, n = std::atoi(arg.c_str()); i < n && i < 100000; ++i)
            _MovieFrame();
    }
    else if (cmd == "press" && (a.size() == 2 || a.size() == 3) && _PadButton(arg) >= 0)
    {
        const int iPad = a.size() == 3 ? std::atoi(a[2].c_str()) : 1;
        if (iPad < 1 || iPad > 4)
            return false;
        // The release must be seen by a settled screen, or the next press of the same
        // button would read as held.
        _iPadRecord = iPad - 1;
        _MovieFrame({_PadButton(arg)});
        _Settle();
        _MovieFrame();
        _iPadRecord = 0;
    }
    else if (cmd == "tap" && a.size() == 2 && _PadButton(arg) >= 0)
    {
        // Pressed and released without waiting for the screen to settle: what runs over the
        // frames of a screen change (a progress prompt) can then be looked at.
        _MovieFrame({_PadButton(arg)});
        _MovieFrame();
    }
    else if (cmd == "pad" && a.size() == 3 && (arg == "pull" || arg == "insert"))
    {
        const int iPad = std::atoi(a[2].c_str());
        if (iPad < 1 || iPad > 4)
            return false;
        Con_acontroller[iPad - 1].iStatus = arg == "pull" ? 0 : CON_STATUS_ATTACHED;
        _MovieFrame();
    }
    else if (ScreensTeamSelect_Run(a))
    {
    }
    else if (ScreensRosters_Run(a))
    {
    }
    else if (cmd == "focus" && a.size() == 1)
    {
        std::printf("focus %s\n",
                    _MovieName(DMV_GetCurrentButtonName(DMV_CurrentMoviePtr)).c_str());
    }
    else if (cmd == "row" && a.size() == 2)
    {
        StDisp_ChangeRow(0, std::atoi(arg.c_str()) - StDisp_GetRow(0), 100);
    }
    else if (cmd == "type")
    {
        std::string sText;
        for (size_t i = 1; i < a.size(); ++i)
            sText += (i > 1 ? " " : "") + a[i];
        if (!TW_IsOpen())
            std::printf("no keyboard open\n");
        else if (!_TypeOnKeys(sText, a.size() > 1))
            std::printf("name refused\n");
        _Settle();
    }
    else if (cmd == "answer" && a.size() == 2)
    {
        if (dialog_IsQuestionOpen())
            dialog_Answer(std::atoi(arg.c_str()), [] { _MovieFrame(); });
        else
            std::printf("no question open\n");
        _Settle();
    }
    else if (cmd == "ask" && a.size() == 2 && _Symbol(arg) != dmvsym_Null)
    {
        int bAnswered = 0;
        const int iValue = DMV_DriverIntRequest(_Symbol(arg), &bAnswered);
        if (bAnswered)
            std::printf("data %s: %d\n", arg.c_str(), iValue);
        else
            std::printf("data %s: \"%s\"\n", arg.c_str(),
                        _Visible(DMV_DriverStringRequest(_Symbol(arg))).c_str());
    }
    else if (cmd == "picture")
    {
        // An 83 x 83 sprite as the screens place it; the picture asked for is the portrait
        // ring's newest entry, or the newest name waiting for it.
        CFlashShape shape;
        shape.m_ULCornerVector = {0.0f, 0.0f};
        shape.m_LRCornerVector = {83.0f, 83.0f};
        DMV_structObj obj = {};
        obj.pShape = &shape;
        CFlashPlaceObject place = *DMV_IdentityPlaceObject();
        DMV_SpriteInfo sprite = {0, 0, 0, 0, DMV_kSpriteSignature, &obj, &place};
        ClResource* pRes = Mn_GetResources();
        const int32_t iDepthBefore = pRes->mPortraitQueueDepth;
        DMV_DriverSpriteRequest(dmvsym_SaveImage_Rect, &sprite);
        const RwTexture* pNewest =
            pRes->mpShellPortraits[(pRes->mShellPortraitCurrentSlot + RESOURCE_PORTRAITS - 1) %
                                   RESOURCE_PORTRAITS];
        const char* pName = pRes->mPortraitQueueDepth > iDepthBefore
                                ? pRes->mPortraitQueuedNames[pRes->mPortraitQueueDepth - 1]
                            : pNewest != nullptr ? RwTextureGetName(pNewest)
                                                 : "none";
        std::printf("picture %s\n", pName);
    }
    else if (cmd == "list")
    {
        for (dmvSymbolType field : {dmvsym_StatsTitle_Field, dmvsym_StatsDisp_Field})
        {
            char aText[4096];
            if (StDisp_GetFieldText(aText, sizeof(aText), 0, field) == nullptr)
                aText[0] = '\0';
            const std::string sCells = _Cells(aText);
            for (size_t i = 0; i < sCells.size();)
            {
                const size_t iEnd = std::min(sCells.find('\n', i), sCells.size());
                std::printf("list: %s\n", _Visible(sCells.substr(i, iEnd - i).c_str()).c_str());
                i = iEnd + 1;
            }
        }
    }
    else if (cmd == "shot" && a.size() == 2 && _ShotName(arg))
    {
        if (!_bDraw)
        {
            std::fprintf(stderr, "screens: shot %s needs --out\n", arg.c_str());
            return false;
        }
        if (!Gs_ShowDisplayAndShoot((arg + ".png").c_str()))
        {
            std::fprintf(stderr, "screens: shot %s could not be written\n", arg.c_str());
            return false;
        }
    }
    else if (cmd == "card")
    {
        return _Card(a);
    }
    else if (cmd == "mode" && a.size() == 2)
    {
        return _Mode(arg);
    }
    else if (cmd == "season" && a.size() == 1)
    {
        _PrintSeason();
    }
    else if (cmd == "season" && a.size() == 2 && arg == "teams")
    {
        ScreensSeason_Teams();
    }
    else if (cmd == "season" && ScreensSeason_Lineups(a))
    {
    }
    else if (cmd == "season" && ScreensSeason_Roster(a))
    {
    }
    else if (cmd == "season" && ScreensSeason_Prompts(a))
    {
    }
    else if (cmd == "franchise" && a.size() == 1)
    {
        _PrintFranchise();
    }
    else if (cmd == "franchise" && a.size() == 3 && a[1] == "pay")
    {
        // Every club's pay for N games, as the season's days pay it.
        for (int n = std::atoi(a[2].c_str()); n > 0; --n)
            for (int i = 0; i < SEASON_CLUB_CNT; ++i)
                Finance_PaySalaries(i);
    }
    else if (cmd == "tourney" && a.size() == 1)
    {
        _PrintTourney();
    }
    else if (cmd == "tourney" && a.size() == 4 && a[1] == "score")
    {
        return _TourneyScore(std::atoi(a[2].c_str()), std::atoi(a[3].c_str()));
    }
    else if (cmd == "season" && a.size() == 3 && a[1] == "sim")
    {
        return _SeasonSim(std::atoi(a[2].c_str()));
    }
    else if (ScreensAwards_Run(a))
    {
    }
    else if (cmd == "stats")
    {
        return _Stats(a);
    }
    else if (cmd == "rules")
    {
        if (!ScreensRules_Run(a))
            return false;
        if (arg != "print")
        {
            _MovieFrame();
            _Settle();
        }
    }
    else if (cmd == "game")
    {
        if (!ScreensGame_Run(a))
            return false;
        // The screen shown follows the pages: a frame draws them.
        _MovieFrame();
        _Settle();
    }
    else if (cmd == "season" && a.size() == 5 && a[1] == "news")
    {
        return ScreensSeason_News(a);
    }
    else if (cmd == "season" && (a.size() == 3 || a.size() == 4) && a[1] == "news")
    {
        Season_AddToNewsLog(static_cast<Season_tNewsType>(std::atoi(a[2].c_str())),
                            Season_GetDate(), nullptr, a.size() == 4 ? std::atoi(a[3].c_str()) : 0);
    }
    else if (cmd == "settings" && a.size() == 2)
    {
        Preg_ShellGameSettings.nGameType = uint8_t(std::atoi(arg.c_str()));
    }
    else if (cmd == "show")
    {
        const unsigned char* pBlock = SaveGame_GetStickyRamBase();
        std::printf("settings: game type %d, mode region at %u (%u bytes); block word 0 %s\n",
                    Preg_ShellGameSettings.nGameType, Preg_ShellGameSettings.pModeRam,
                    Preg_ShellGameSettings.iSizeOfModeRam,
                    pBlock != nullptr && Le_Read32(pBlock) != 0 ? "set" : "zero");
    }
    else if (cmd == "dirty")
    {
        SaveGame_MakeDirty();
    }
    else if (cmd == "check" && a.size() == 2 && _Symbol(arg) != dmvsym_Null)
    {
        SaveGame_StartSaveCheck(_Symbol(arg));
        _Settle();
    }
    else if (cmd == "quit")
    {
        HUD_SetUserQuitGame(1);
        _Settle();
    }
    else if (cmd == "lineups" && a.size() == 3 && std::atoi(a[1].c_str()) >= 0 &&
             std::atoi(a[1].c_str()) < STATS_TEAM_CLUB_CNT && std::atoi(a[2].c_str()) >= 0 &&
             std::atoi(a[2].c_str()) < STATS_TEAM_CLUB_CNT)
    {
        // A game's lineups of the two clubs from their depth charts, without the DH.
        Lineup_Init(std::atoi(a[1].c_str()), std::atoi(a[2].c_str()), 0);
    }
    else if (cmd == "users")
    {
        _PrintUsers();
    }
    else if (cmd == "hotzones")
    {
        _PrintHotZones();
    }
    else if (cmd == "board")
    {
        // The board's title, then its rows as cells.
        for (dmvSymbolType field : {dmvsym_StatName_Field, dmvsym_StatsDisp_Field})
        {
            char aText[4096];
            if (StDisp_GetFieldText(aText, sizeof(aText), 0, field) == nullptr)
                aText[0] = '\0';
            const std::string sCells = _Cells(aText);
            for (size_t i = 0; i < sCells.size();)
            {
                const size_t iEnd = std::min(sCells.find('\n', i), sCells.size());
                std::printf("board: %s\n", _Visible(sCells.substr(i, iEnd - i).c_str()).c_str());
                i = iEnd + 1;
            }
        }
    }
    else if (cmd == "autosave")
    {
        DMV_DriverPrint("autosave: %s", SaveGame_SaveAutoSaves() ? "writing" : "not written");
    }
    else if (cmd == "pool" && a.size() == 1)
    {
        _PrintPool();
    }
    else if (cmd == "pool" && a.size() == 3 && a[1] == "make" && std::atoi(a[2].c_str()) >= 0 &&
             std::atoi(a[2].c_str()) <= CreatePlayer_kPoolCnt)
    {
        _MakePool(std::atoi(a[2].c_str()));
    }
    else if (cmd == "pool" && a.size() == 4 && a[1] == "set")
    {
        const long iOffset = std::strtol(a[2].c_str(), nullptr, 10);
        if (iOffset < 0 || iOffset >= long(CreatePlayer_kPoolCnt * CreatePlayer_kRecordSize))
            return false;
        reinterpret_cast<uint8_t*>(CreatePlayer_GetPlayerPool())[iOffset] =
            uint8_t(std::strtol(a[3].c_str(), nullptr, 10));
    }
    else if (cmd == "music" && a.size() == 2)
    {
        Preg_GetSavedOptions()->GameOptions.iBackgroundMusic = std::atoi(arg.c_str());
    }
    else if (cmd == "options" && a.size() == 1)
    {
        const Game_tOptions& o = Preg_GetSavedOptions()->GameOptions;
        std::printf("saved options: presentation %d, volumes %.2f %.2f %.2f %.2f %.2f %.2f, "
                    "vibration %d, music %d\n",
                    o.iPresentation, double(o.fAnnouncerVol), double(o.fPAVol), double(o.fMusicVol),
                    double(o.fCrowdVol), double(o.fUmpireVol), double(o.fGameFXVol),
                    o.auseroptions[1].boolVibration, o.iBackgroundMusic);
    }
    else
    {
        return false;
    }
    return true;
}

// The effects started since the last call, in handle order, noted and stopped so the slots stay
// free (nothing runs the audio update's end watch here): after every movie frame, so a long step
// never runs out of slots.
std::vector<int> _effectsHeard;
void _CollectEffects()
{
    if (const Aud_EffectsGuruType* pGuru = Audio_EffectsGuru())
    {
        for (const Aud_structEffectType& slot : pGuru->aEffect)
            if (slot.iInUse)
                _effectsHeard.push_back(slot.m_iClipIndex);
        Audio_EffectKillAll();
    }
}

// The effects the step started, in the order they started, and the music piece when it changed.
void _PrintSounds(bool bPrint)
{
    static int iMusic = -1;
    _CollectEffects();
    if (bPrint)
        for (const int iClip : _effectsHeard)
            std::printf("effect %d\n", iClip);
    _effectsHeard.clear();
    if (const Aud_MusicGuruType* pMusic = Audio_MusicGuru();
        pMusic && pMusic->iPlayIndex[0] != iMusic)
    {
        iMusic = pMusic->iPlayIndex[0];
        if (!bPrint)
            return;
        if (iMusic < 0)
            std::printf("music stopped\n");
        else
            std::printf("music %d\n", iMusic);
    }
}

// The program's own start-up (the kit and its cameras included, so frames draw as in the
// game), then the title mode's work.
bool _ColdStart(const char* pszDisc, const char* pszOut)
{
    std::vector<const char*> args = {"screens", "--headless", "--card", _sCard.c_str()};
    for (const auto& [pOption, pValue] : {std::pair{"--disc", pszDisc}, {"--out", pszOut}})
        if (pValue != nullptr)
            args.insert(args.end(), {pOption, pValue});
    Host_tCommandLine commandLine;
    std::string sError;
    if (Host_ParseCommandLine(int(args.size()), args.data(), Host_ExecutableDir(), &commandLine,
                              &sError) != 0)
    {
        std::fprintf(stderr, "screens: %s\n", sError.c_str());
        return false;
    }
    // The program runs on with no card when the folder cannot be used; the scripts need one.
    if (!Mc_SetRootFolder(_sCard.c_str()))
    {
        std::fprintf(stderr, "screens: card folder %s cannot be used\n", _sCard.c_str());
        return false;
    }
    Host_SetCommandLine(commandLine);
    if (Mn_StartUp(commandLine, Host_Start(commandLine)) != 0)
        return false;
    // The title mode's work, frame by frame, until it hands over to the attract shell.
    Title_ModeTitleOnEntry();
    for (uint32_t i = 0; i < 3000; ++i)
    {
        Title_ModeTitleUpdate(i, MN_TICK_SECONDS);
        if (AppDir_appdir.GetRequestedMode() == APPDIR_MODE_SHELLDMV_ATTRACT)
            return SaveGame_GetStickyRamBase() != nullptr;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* pszDisc = nullptr;
    const char* pszOut = nullptr;
    const char* pszScript = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--disc") == 0 && i + 1 < argc)
            pszDisc = argv[++i];
        else if (std::strcmp(argv[i], "--card") == 0 && i + 1 < argc)
            _sCard = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            pszOut = argv[++i];
        else if (std::strcmp(argv[i], "--fixed-time") == 0)
            _bFixedTime = true;
        else if (argv[i][0] != '-' && pszScript == nullptr)
            pszScript = argv[i];
        else
            return _Usage();
    }
    if (pszScript == nullptr)
        return _Usage();
    std::ifstream script(pszScript);
    if (!script)
    {
        std::fprintf(stderr, "screens: cannot read %s\n", pszScript);
        return 1;
    }
    _bDraw = pszOut != nullptr;
    if (!_ColdStart(pszDisc, pszOut))
    {
        std::fprintf(stderr, "screens: the cold start did not complete\n");
        return 1;
    }
    // From here on only the screens speak.
    std::fflush(stdout);
    DMV_DriverSetEcho(stdout);
    CallLog_SetEcho(stdout);
    std::string sLine;
    int iLine = 0;
    while (std::getline(script, sLine))
    {
        ++iLine;
        sLine = sLine.substr(0, sLine.find('#'));
        std::vector<std::string> words;
        for (char* p = std::strtok(sLine.data(), " \t\r"); p != nullptr;
             p = std::strtok(nullptr, " \t\r"))
            words.emplace_back(p);
        if (words.empty())
            continue;
        std::string sEcho;
        for (const std::string& w : words)
            sEcho += (sEcho.empty() ? "" : " ") + w;
        std::printf("> %s\n", sEcho.c_str());
        if (!_Run(words))
        {
            std::fprintf(stderr, "%s:%d: cannot run \"%s\"\n", pszScript, iLine, sEcho.c_str());
            return 1;
        }
        _PrintSounds();
        if (_bFixedTime)
            _FixTimes();
    }
    return 0;
}
