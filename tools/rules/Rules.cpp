// rules: a headless test driver of the game's rules. Plays a scripted sequence of pitch and play
// outcomes through the game frame and prints the state at the end of every half inning.
//
//   rules SCRIPT
//
// Script lines (# starts a comment):
//   innings N     scheduled innings (before the first outcome; default 9)
//   ball          a pitch taken outside the zone
//   strike        a pitch taken in the zone (called strike)
//   swing         a swinging strike
//   hbp           the pitch hits the batter
//   out [R]       the batter is put out on a batted ball; R (0..3) runs score on the play
//   hit [R]       the batter reaches base on a hit; R (0..4) runs score on the play
// (R defaults to 0). Lines follow the event scripts' rules (tools/gstatsscript): a line with an
// unknown word, a missing or extra argument or a number that is not whole is refused with its
// line number.
// Runners are not modelled: the runs of a play are given with it. The game is played between two
// clubs of the generated sample league (the first two) with their line-up cards; each batter
// is printed as he comes up. Answers 0 when the script was played, 1 when a line could not be
// played, 2 for a usage or script error.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "src/core/memory/Mem.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/GameRules.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStatsQueries.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/anim/AnimSampleKit.h"
#include "tools/mkdisc/league/League.h"
#include "tools/gstatsscript/GStatsScript.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
Game_tSettings _settings;
Game_tOptions _options;
Event_tSubscriberData _printer;
constexpr int _kFrameLimit = 5000;
// The sample league's clubs that play.
constexpr int _kVisitingClub = 0;
constexpr int _kHomeClub = 1;
std::vector<uint8_t> _leagueRegion;
// The game's heap: the cameras and render contexts of a game take their matrices from it.
std::vector<uint8_t> _heapMemory(64 * 1024);
Mem_tHeap _heap;
std::vector<uint8_t> _teamImage;

// The generated sample league (the bytes the sample disc carries), with both clubs' game-time
// rosters and line-up cards as the game set-up leaves them.
bool _SetUpLeague()
{
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    _teamImage = MkLeague_TeamFile(league);
    const std::vector<uint8_t> file = MkLeague_PlayerFile(league);
    _leagueRegion.resize(file.size() + STATS_CAREER_POOL_SIZE);
    if (!Stats_LoadFromMemory(file.data(), static_cast<uint32_t>(file.size()), _leagueRegion.data(),
                              static_cast<uint32_t>(_leagueRegion.size())))
    {
        return false;
    }
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(_teamImage.data() + STATS_DB_HEADER_SIZE);
    Stats_GTDB_Open(_kVisitingClub, _kHomeClub);
    Lineup_Init(_kVisitingClub, _kHomeClub, _settings.iDesignatedHitter);
    return true;
}

const char* _PositionName(int iPosition)
{
    static const char* const apszNames[] = {"bench", "P",  "C",  "1B", "2B", "3B",
                                            "SS",    "LF", "CF", "RF", "DH"};
    return iPosition >= 0 && iPosition <= 10 ? apszNames[iPosition] : "?";
}

const char* _Half()
{
    return Game_game.iHalfInning == 0 ? "top" : "bottom";
}

int _Printer(Event_structEvent* pevent)
{
    if (pevent->nID == EVENT_TYPE_play)
    {
        const int iSide = pevent->anParameter[0] & 0xFF;
        const int iPosition = pevent->anParameter[1];
        const Stats_tDBForm* pstats = Lineup_GetPlayerFromPosition(iSide, iPosition);
        std::printf("  %s batter: %s, %s\n", iSide == GEvt_HomeTeam ? "home" : "visiting",
                    pstats != nullptr ? pstats->aGEN_NAME : "?", _PositionName(iPosition));
    }
    else if (pevent->nID == EVENT_TYPE_endOfInning)
    {
        std::printf("end of the %s of inning %d: outs %d, visitors %d, home %d\n", _Half(),
                    Game_game.iInning, Game_game.iOuts, GStats_GetTheScore(GEvt_VisitTeam),
                    GStats_GetTheScore(GEvt_HomeTeam));
    }
    else if (pevent->nID == EVENT_TYPE_endOfGame)
    {
        std::printf("game over in the %s of inning %d with %d out(s): visitors %d, home %d\n",
                    _Half(), Game_game.iInning, Game_game.iOuts, GStats_GetTheScore(GEvt_VisitTeam),
                    GStats_GetTheScore(GEvt_HomeTeam));
    }
    return 0;
}

void _Frame()
{
    Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
}

// Runs frames until the pitcher awaits the next pitch (SIGNALS) or the game is over.
bool _Settle()
{
    for (int i = 0; i < _kFrameLimit; ++i)
    {
        if (Game_game.iState == GAME_STATE_GAMEOVER ||
            (Game_game.iState == GAME_STATE_SIGNALS &&
             Game_game.iStateChangeRequest == GAME_STATE_NULL))
        {
            return true;
        }
        _Frame();
    }
    return false;
}

void _AddRuns(int iRuns)
{
    GStats_tTeamStatGatherInfo* pstats =
        GStats_GetTeamStatsPtr(static_cast<GEvt_tSide>(Game_game.iSideAtBat));
    const int iEntry = std::clamp(Game_game.iInning, 1, 25) - 1;
    const int iTotal = pstats->aInnings[iEntry].nRuns + iRuns;
    pstats->aInnings[iEntry].nRuns = static_cast<uint8_t>(std::min(iTotal, 255));
}

// One pitch the catcher gathers in: delivered (the pitcher leaves the return-to-mound motion
// of the last pitch), swung at or taken, caught; the count changes as the catch is entered.
// Then the pitcher walks back to the mound and the play settles.
void _Pitch(bool bStrike, bool bSwung, bool bHitBatter)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // One idle of his, named: a motion's random pick would draw on the game's random numbers.
    Char_StartAnim(ppitcher->pcharacter, Mot_anim_ppidfootmnd);
    Game_RequestStateChange(GAME_STATE_DELIVER);
    // The pitch is on its way: the batter strides into it as it comes within 45 ft.
    Ball_ballGame.vectorPosition = {1.0f, 1.0f, 2.5f};
    _Frame();
    Ball_ballGame.boolStrike = bStrike ? 1 : 0;
    Ball_ballGame.boolPitchHitBatter = bHitBatter ? 1 : 0;
    Ball_ballGame.vectorPitchLocation =
        bStrike ? Vector2_structVector{0.0f, 0.0f} : Vector2_structVector{1.5f, 0.0f};
    Game_game.iPitchTargetLocation = bStrike ? GEvt_kPitchLoc13S : GEvt_kPitchLoc15B;
    pbatter->pbatter->boolSwung = bSwung ? 1 : 0;
    Game_RequestStateChange(GAME_STATE_PITCHCATCH);
    _Frame();
    Char_StartMotion(ppitcher->pcharacter, Mot_motion_P_ReturnToMound);
    Char_SetAnimUnitTime(ppitcher->pcharacter, 1.0f);  // the walk back is over
}

// A batted ball: the batter leaves the box, runs score, the play ends.
void _Play(bool bOut, int iRuns)
{
    Batter_NextBatter();  // the batter's part of bat contact
    Char_ChangeState(Player_applayer[PLAYER_ROLE_BATTER]->pcharacter, CHAR_STATE_NULL);
    if (bOut)
    {
        Game_IncOutCount();
    }
    _AddRuns(iRuns);
    Game_PlayIsOver();
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: rules SCRIPT\n");
        return 2;
    }
    FILE* pfile = std::fopen(argv[1], "r");
    if (pfile == nullptr)
    {
        std::fprintf(stderr, "rules: cannot open %s\n", argv[1]);
        return 2;
    }
    _settings.iMode = PRDB_GAMEMODE_EXHIBITION;
    _settings.iGameLength = 9;
    _settings.iMonth = 6;
    _options.auseroptions[0].iControl = 5;  // the computer on both sides
    _options.auseroptions[1].iControl = 4;
    _options.auseroptions[0].eUserType = _options.auseroptions[1].eUserType = 1;

    int iLine = 0;
    bool bStarted = false;
    int iResult = 0;
    // A line is refused whole, with its number: an unknown word, a missing or extra argument, or
    // a number that is not a whole integer in its range.
    auto refuse = [&](const char* pszWhy)
    {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], iLine, pszWhy);
        iResult = 2;
    };
    char szLine[256];
    while (iResult == 0 && std::fgets(szLine, sizeof(szLine), pfile) != nullptr)
    {
        ++iLine;
        if (std::strchr(szLine, '\n') == nullptr && !std::feof(pfile))
        {
            refuse("line longer than 254 characters");
            break;
        }
        const std::vector<std::string> w = GStatsScript_Words(szLine);
        if (w.empty())
        {
            continue;
        }
        const std::string& sWord = w[0];
        const bool bRuns = sWord == "out" || sWord == "hit";
        if (sWord != "innings" && !bRuns && sWord != "ball" && sWord != "strike" &&
            sWord != "swing" && sWord != "hbp")
        {
            std::fprintf(stderr, "%s:%d: unknown outcome '%s'\n", argv[1], iLine, sWord.c_str());
            iResult = 2;
            break;
        }
        int32_t iArg = 0;
        const size_t nMaxWords = (sWord == "innings" || bRuns) ? 2 : 1;
        if (w.size() > nMaxWords || (w.size() == 2 && !GStatsScript_ParseInt(w[1], &iArg)))
        {
            refuse(nMaxWords == 1 ? "this outcome takes no argument"
                                  : "the argument must be one whole number");
            break;
        }
        if (sWord == "innings")
        {
            if (bStarted || w.size() != 2 || iArg < 1 || iArg > 99)
            {
                refuse("'innings N' (1..99) must come before the first outcome");
                break;
            }
            _settings.iGameLength = iArg;
            continue;
        }
        // At most three runners and the batter score on a play; an out leaves at most three.
        if (bRuns && (iArg < 0 || iArg > (sWord == "out" ? 3 : 4)))
        {
            refuse(sWord == "out" ? "runs on an out must be 0..3" : "runs on a hit must be 0..4");
            break;
        }
        if (!bStarted)
        {
            Event_Init();
            const Event_enumType aeTypes[] = {EVENT_TYPE_play, EVENT_TYPE_endOfInning,
                                              EVENT_TYPE_endOfGame, EVENT_TYPE_Null};
            if (!_SetUpLeague())
            {
                std::fprintf(stderr, "rules: the sample league is refused\n");
                iResult = 1;
                break;
            }
            Mem_InitAHeap(&_heap, "DRAM", reinterpret_cast<uintptr_t>(_heapMemory.data()),
                          _heapMemory.size(), 128, 0);
            Mem_SetActiveHeap(&_heap);
            static AnimTest_SampleGame s_anims;  // the game's animations and their heaps
            if (!s_anims.Ok())
            {
                std::fprintf(stderr, "rules: the sample animations are refused\n");
                iResult = 1;
                break;
            }
            GameInit_InitGameAtOnce(&_settings, &_options);
            Event_Subscribe(&_printer, "rules printer", _Printer, aeTypes);
            std::printf("play ball: %d innings\n", _settings.iGameLength);
            bStarted = true;
            if (!_Settle())
            {
                iResult = 1;
                break;
            }
        }
        if (Game_game.iState == GAME_STATE_GAMEOVER)
        {
            std::fprintf(stderr, "%s:%d: the game is already over\n", argv[1], iLine);
            iResult = 1;
            break;
        }
        if (sWord == "ball")
            _Pitch(false, false, false);
        else if (sWord == "strike")
            _Pitch(true, false, false);
        else if (sWord == "swing")
            _Pitch(false, true, false);
        else if (sWord == "hbp")
            _Pitch(false, false, true);
        else if (sWord == "out")
            _Play(true, iArg);
        else
            _Play(false, iArg);
        if (!_Settle())
        {
            std::fprintf(stderr, "%s:%d: the play did not settle\n", argv[1], iLine);
            iResult = 1;
        }
    }
    std::fclose(pfile);
    if (iResult == 0 && bStarted && Game_game.iState != GAME_STATE_GAMEOVER)
    {
        std::printf(
            "script ended in the %s of inning %d: %d-%d count, %d out(s), visitors %d, home %d\n",
            _Half(), Game_game.iInning, Game_game.iBalls, Game_game.iStrikes, Game_game.iOuts,
            GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam));
    }
    return iResult;
}
