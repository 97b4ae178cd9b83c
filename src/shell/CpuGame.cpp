// The developer option --cpu-game: a computer-versus-computer game through the game's own
// loading, play and teardown, followed half inning by half inning.

#include "src/shell/CpuGame.h"

#include <cstdio>
#include <string>

#include "src/anim/Char.h"
#include "src/core/main/AppDir.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/Player.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// Cleared by CpuGame_Arm; lives for the run.
struct _tCpuGame
{
    bool bArmed;
    bool bSetUp;    // the game was asked for
    bool bPlaying;  // the game mode was reached
    bool bStopped;  // the innings asked for were played: the game was sent back to the shell
    int iAway, iHome;
    int iInnings;  // 0: the whole game
    uint32_t u32Seed;
    int iInning, iHalf;   // the half inning being followed (inning 0 before the first)
    int iHalfStartFrame;  // the game frame it was first seen in
    int iHalvesPrinted;
};
_tCpuGame _run = {};

constexpr int _kParkNone = -1;

std::string _ClubName(int iTeam)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iTeam);
    return p != nullptr ? std::string(p->aLOCATION) + " " + p->aNAME
                        : "club " + std::to_string(iTeam);
}

int _HomePark(int iHome)
{
    const Stats_tTeamDBForm* p = Stats_TeamDB_GetTeam(iHome);
    return p != nullptr && p->s8STADIUM_INDEX >= 0 ? p->s8STADIUM_INDEX : _kParkNone;
}

const GStats_tInningStats* _Inning(GEvt_tSide eSide, int iInning)
{
    GStats_tTeamStatGatherInfo* p = GStats_GetTeamStatsPtr(eSide);
    return p != nullptr && iInning >= 1 && iInning <= GSTATS_INNINGS ? &p->aInnings[iInning - 1]
                                                                     : nullptr;
}

void _PrintHalf(int iInning, int iHalf)
{
    const GEvt_tSide eSide = iHalf == 0 ? GEvt_VisitTeam : GEvt_HomeTeam;
    const GStats_tInningStats* p = _Inning(eSide, iInning);
    if (p == nullptr)
    {
        return;
    }
    std::printf("cpu-game: %s %d: %s %d runs, %d hits, %d walks, %d strike-outs, %d left on "
                "base, score %d-%d\n",
                iHalf == 0 ? "top" : "bottom", iInning,
                _ClubName(iHalf == 0 ? _run.iAway : _run.iHome).c_str(), p->nRuns, p->nHits, p->nBB,
                p->nKO, p->nLOB, GStats_GetTheScore(GEvt_VisitTeam),
                GStats_GetTheScore(GEvt_HomeTeam));
    ++_run.iHalvesPrinted;
    std::fflush(stdout);
}

// The line score of the innings played, with runs, hits, walks and strike-outs.
void _PrintLineScore(int iInnings)
{
    if (iInnings > GSTATS_INNINGS)
    {
        iInnings = GSTATS_INNINGS;
    }
    std::string sHeader = "line score";
    sHeader.resize(30, ' ');
    for (int i = 1; i <= iInnings; ++i)
    {
        char ac[8];
        std::snprintf(ac, sizeof ac, "%3d", i);
        sHeader += ac;
    }
    std::printf("cpu-game: %s    R   H  BB   K\n", sHeader.c_str());
    for (int iSide = GEvt_VisitTeam; iSide <= GEvt_HomeTeam; ++iSide)
    {
        const GEvt_tSide eSide = static_cast<GEvt_tSide>(iSide);
        std::string sLine = _ClubName(iSide == GEvt_VisitTeam ? _run.iAway : _run.iHome);
        sLine.resize(30, ' ');
        int iHits = 0, iWalks = 0, iStrikeOuts = 0;
        for (int i = 1; i <= iInnings; ++i)
        {
            const GStats_tInningStats* p = _Inning(eSide, i);
            // A half not played (the home side in a ninth it leads) shows "x".
            const bool bPlayed =
                i < Game_game.iInning ||
                (i == Game_game.iInning && (eSide == GEvt_VisitTeam || Game_game.iHalfInning == 1));
            char ac[8];
            if (p != nullptr && bPlayed)
            {
                std::snprintf(ac, sizeof ac, "%3d", p->nRuns);
                iHits += p->nHits;
                iWalks += p->nBB;
                iStrikeOuts += p->nKO;
            }
            else
            {
                std::snprintf(ac, sizeof ac, "  x");
            }
            sLine += ac;
        }
        std::printf("cpu-game: %s %4d%4d%4d%4d\n", sLine.c_str(), GStats_GetTheScore(eSide), iHits,
                    iWalks, iStrikeOuts);
    }
}

const char* _StateName(int iState)
{
    static const char* const apszNames[GAME_STATES] = {"NULL",
                                                       "PREGAME",
                                                       "BETWEENINNINGS",
                                                       "STARTNEWPLAY",
                                                       "STEPOUT",
                                                       "SIGNALS",
                                                       "SET",
                                                       "PICKOFF",
                                                       "DELIVER",
                                                       "PITCH",
                                                       "PITCHCATCH",
                                                       "HITINAIR",
                                                       "HITONGROUND",
                                                       "FOUL",
                                                       "HOMERUN",
                                                       "GROUNDRULEDOUBLE",
                                                       "FIELDED",
                                                       "THROWN",
                                                       "LOOSEBALL",
                                                       "OUTOFPLAY",
                                                       "GAMEOVER"};
    return iState >= 0 && iState < GAME_STATES ? apszNames[iState] : "?";
}

// A role's character state and motion, for the stall line.
std::string _Role(const char* pszRole, int iRole)
{
    const Player_tPlayer* pplayer = Player_applayer[iRole];
    if (pplayer == nullptr || pplayer->pcharacter == nullptr)
    {
        return std::string(pszRole) + " none";
    }
    char ac[96];
    std::snprintf(ac, sizeof ac, "%s state %d motion %d at %.2f of it", pszRole,
                  static_cast<int>(pplayer->pcharacter->iState),
                  static_cast<int>(pplayer->pcharacter->eMotion),
                  static_cast<double>(Char_GetAnimUnitTime(pplayer->pcharacter)));
    return ac;
}

void _PrintStall(int iFrames)
{
    const Ball_tBall& ball = Ball_ballGame;
    std::printf(
        "cpu-game: stalled: the %s of inning %d has lasted %d frames (more than %d): "
        "state %s for %d frames (request %s), %d out, %d balls, %d strikes, score %d-%d, "
        "ball state %d at (%.1f, %.1f, %.1f), stable play %.1f s; %s; %s; %s\n",
        Game_game.iHalfInning == 0 ? "top" : "bottom", Game_game.iInning, iFrames,
        CPUGAME_STALL_FRAMES, _StateName(Game_game.iState), Game_game.iStateFrame,
        _StateName(Game_game.iStateChangeRequest), Game_game.iOuts, Game_game.iBalls,
        Game_game.iStrikes, GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam),
        static_cast<int>(ball.eState), static_cast<double>(ball.vectorPosition.fX),
        static_cast<double>(ball.vectorPosition.fY), static_cast<double>(ball.vectorPosition.fZ),
        static_cast<double>(Game_game.fStablePlayTime),
        _Role("pitcher", PLAYER_ROLE_PITCHER).c_str(),
        _Role("catcher", PLAYER_ROLE_CATCHER).c_str(), _Role("batter", PLAYER_ROLE_BATTER).c_str());
    std::fflush(stdout);
}

bool _InGameModes(AppDir_eMode eMode)
{
    return eMode >= APPDIR_MODE_GAME && eMode <= APPDIR_MODE_LASTPITCH;
}
}  // namespace

void CpuGame_Arm(int iAway, int iHome, int iInnings, uint32_t u32Seed)
{
    _run = _tCpuGame{};
    _run.bArmed = true;
    _run.iAway = iAway;
    _run.iHome = iHome;
    _run.iInnings = iInnings;
    _run.u32Seed = u32Seed;
}

void CpuGame_Disarm()
{
    _run = _tCpuGame{};
}

int CpuGame_IsArmed()
{
    return _run.bArmed ? 1 : 0;
}

void CpuGame_SetUpMatchup(int iAway, int iHome, int iPark)
{
    Preg_CopyDefaultToCurr();
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    s.eGameMode = PRDB_GAMEMODE_EXHIBITION;
    s.nGameType = Preg_Exhibition_GameType;
    s.nAwayTeamInx = iAway;
    s.nHomeTeamInx = iHome;
    s.iAwayUser = s.iHomeUser = -1;
    s.nStadiumInx = iPark >= 0 ? iPark : s.iDefaultStadium;
    s.iGameConditions = 0;  // a day game
    s.iGameLength = 9;
    s.iAwayCntlrPort = 4;  // the computer's records of the two sides
    s.iHomeCntlrPort = 5;
    PreGameSettings_SetGameMatchup();
}

namespace
{
void _SetUp()
{
    _run.bSetUp = true;
    const int iPark = _HomePark(_run.iHome);
    CpuGame_SetUpMatchup(_run.iAway, _run.iHome, iPark != _kParkNone ? iPark : -1);
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    std::printf("cpu-game: seed %u: %s (club %d) at %s (club %d), park %d, %s\n", _run.u32Seed,
                _ClubName(_run.iAway).c_str(), _run.iAway, _ClubName(_run.iHome).c_str(),
                _run.iHome, s.nStadiumInx,
                _run.iInnings > 0 ? (std::to_string(_run.iInnings) + " innings").c_str()
                                  : "the whole game");
    std::fflush(stdout);
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
}
}  // namespace

CpuGame_eStatus CpuGame_Poll()
{
    if (!_run.bArmed)
    {
        return CPUGAME_RUNNING;
    }
    const AppDir_eMode eMode = AppDir_appdir.GetCurrentMode();
    if (!_run.bSetUp)
    {
        if (eMode == APPDIR_MODE_SHELLDMV_ATTRACT)
        {
            _SetUp();
        }
        return CPUGAME_RUNNING;
    }
    if (_InGameModes(eMode) && !_run.bStopped)
    {
        if (!_run.bPlaying)
        {
            _run.bPlaying = true;
            _run.iInning = Game_game.iInning;
            _run.iHalf = Game_game.iHalfInning;
            _run.iHalfStartFrame = Game_game.iGameFrame;
        }
        if (Game_game.iInning != _run.iInning || Game_game.iHalfInning != _run.iHalf)
        {
            if (_run.iInning >= 1)
            {
                _PrintHalf(_run.iInning, _run.iHalf);
            }
            _run.iInning = Game_game.iInning;
            _run.iHalf = Game_game.iHalfInning;
            _run.iHalfStartFrame = Game_game.iGameFrame;
        }
        if (_run.iInnings > 0 && Game_game.iInning > _run.iInnings)
        {
            // The innings asked for are over: the line score, then the way back to the title.
            std::printf("cpu-game: stopped after %d innings\n", _run.iInnings);
            _PrintLineScore(_run.iInnings);
            std::printf("cpu-game: score after %d innings: %s %d, %s %d\n", _run.iInnings,
                        _ClubName(_run.iAway).c_str(), GStats_GetTheScore(GEvt_VisitTeam),
                        _ClubName(_run.iHome).c_str(), GStats_GetTheScore(GEvt_HomeTeam));
            _run.bStopped = true;
            GInit_GameToShell();
            return CPUGAME_RUNNING;
        }
        const int iFrames = Game_game.iGameFrame - _run.iHalfStartFrame;
        if (iFrames > CPUGAME_STALL_FRAMES)
        {
            _PrintStall(iFrames);
            return CPUGAME_STALLED;
        }
        return CPUGAME_RUNNING;
    }
    if (eMode != APPDIR_MODE_TITLE || !_run.bPlaying)
    {
        return CPUGAME_RUNNING;
    }
    if (!_run.bStopped)
    {
        // Played out: the last half inning, the line score and the final.
        if (_run.iInning >= 1)
        {
            _PrintHalf(_run.iInning, _run.iHalf);
        }
        _PrintLineScore(Game_game.iInning > 9 ? Game_game.iInning : 9);
        std::printf("cpu-game: final%s: %s %d, %s %d\n",
                    GStats_GameIsComplete() ? "" : " (not completed)",
                    _ClubName(_run.iAway).c_str(), GStats_GetTheScore(GEvt_VisitTeam),
                    _ClubName(_run.iHome).c_str(), GStats_GetTheScore(GEvt_HomeTeam));
    }
    std::printf("cpu-game: back at the title\n");
    std::fflush(stdout);
    _run.bArmed = false;
    return CPUGAME_DONE;
}
