// The developer option --cpu-game: a computer-versus-computer game through the game's own
// loading, play and teardown, followed half inning by half inning.

#include "src/shell/CpuGame.h"
#include "src/movie/DMV.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gs/GsShow.h"
#include "platform/host/HostFile.h"
#include "platform/kernel/Diag.h"

#include "src/anim/Char.h"
#include "src/audio/AudioCaptionsLog.h"
#include "src/audio/AudioComment.h"
#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/util/Event.h"
#include "src/core/util/EventNames.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/GameInit.h"
#include "src/game/Pitcher.h"
#include "src/game/Stadium.h"
#include "src/game/Player.h"
#include "src/replay/CutScripts.h"
#include "src/shell/CpuGameFigures.h"
#include "src/shell/CpuGamePoses.h"
#include "src/shell/HudPlates.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

// A line of the game's report; with --captions it starts with the game frame, so captions and
// plays can be read side by side.
[[gnu::format(printf, 1, 2)]] void _Say(const char* pFormat, ...)
{
    if (Audio_CaptionsEnabled())
    {
        std::printf("%d ", Game_game.iGameFrame);
    }
    va_list args;
    va_start(args, pFormat);
    std::vprintf(pFormat, args);
    va_end(args);
}
// Cleared by CpuGame_Arm; lives for the run.
struct _tCpuGame
{
    bool bArmed;
    bool bSetUp;    // the game was asked for
    bool bLoading;  // its loading modes were reached
    bool bPlaying;  // the game mode was reached
    bool bStopped;  // the innings asked for were played: the game was sent back to the shell
    int iAway, iHome;
    int iInnings;  // 0: the whole game
    uint32_t u32Seed;
    int iInning, iHalf;   // the half inning being followed (inning 0 before the first)
    int iHalfStartFrame;  // the game frame it was first seen in
    int iHalvesPrinted;
    int iHalves;  // 0: stop by innings
    std::string sEvents;
    Host_tTextFile* pEvents;
    int iStartsRefused;   // animation starts refused before the game was asked for
    bool bOver;           // the end of the game was heard
    uint32_t uiOverTick;  // the program tick it was heard at
};
_tCpuGame _run = {};
// Pad 0's side (--human), -1 none; kept over the arming, which clears _run.
int _iHumanSide = -1;

// The pitch being followed: its line is printed once the next event shows it is over.
struct _tPitch
{
    bool bPending;
    int iNumber;  // of the plate appearance, from 1
    int iType, iSpeed;
    int iCell;  // -1: none named
    std::string sResult;
    int iBalls, iStrikes;
    bool bCaught;  // the catcher held it: a third strike is his catch even if he throws on
};
// The ball in play being followed, from the hit to the end of the play.
struct _tPlay
{
    int iBatter;  // the batter's lineup position
    bool bInPlay;
    bool bHomeRun;
    int iBases;             // bases the batter touched in order from first
    int iBatterOut;         // how he was put out (0 fly, 1 force, 2 tag), -1 not out
    int iError;             // position of the fielder charged with an error, 0 none
    int iMisplay;           // position of the fielder the scorer judged at a catch, 0 none
    int iOuts;              // outs made on the play
    std::string sFielders;  // positions of the fielders who handled the ball, in order
    std::string sToOut;     // those of them up to the play's last out
};
// What the run has seen, for its closing lines: the figures a test compares with a real game's
// and the checks every game must pass.
struct _tTotals
{
    uint32_t u32Hash;  // FNV-1a of the script's event lines
    int iPlateAppearances, iStrikeOuts, iWalks, iHitByPitch;
    int iFlyOuts, iGroundOuts, iOtherOuts;
    int iBallsInPlay, iDoublePlays, iStealAttempts;
    int iOutsUncredited;   // outs with no fielder's catch behind them
    int iLastCatch;        // position of the fielder who last caught the ball, 0 none
    int iLiveFrames;       // frames the ball in play has been live (not held, not dead)
    int iLongestLive;      // the longest of them
    bool bOutOfBounds;     // a player or the ball was not a finite place in the park
    std::string sFailure;  // the first check that failed
    bool abStealing[4];    // runners seen stealing, by role - PLAYER_ROLE_BATTER
    bool bFairBallOver;    // a fair ball's play is over: the next pitch is to a new batter
    int iHitsPrinted;      // hits the play lines gave
};
_tTotals _totals = {};

_tPitch _pitch = {};
_tPlay _play = {};
Event_tSubscriberData _subscriber = {};
Event_tSubscriberData _scenesubscriber = {};
int _iSceneShown = -1;
int _iScenesStarted = 0;
// A drawn game (shots on) scans the characters' poses once a game frame for pops.
int32_t _iPosesFrame = -1;
bool _Drawn()
{
    return Gs_FramesToNextShot() != 0;
}
constexpr uint32_t _kSceneShotFrames = 30;  // shown frames: half a second in a 60 Hz mode
void _FlushPitch();

// Every cut-scene started and handed back.
int _OnSceneEvent(Event_structEvent* pevent)
{
    _FlushPitch();
    CpuGamePoses_SceneCut();
    if (pevent->nID == EVENT_TYPE_CutSceneStart)
    {
        _iSceneShown = pevent->anParameter[0];
        const bool bNamed = _iSceneShown >= 0 && _iSceneShown < CUT_SCRIPTS;
        _Say("cpu-game:   scene %d %s started\n", _iSceneShown,
             bNamed ? Cut_ascripts[_iSceneShown].strName : "(no script)");
        // With shots on, each scene is shot half a second in (past its first cut), named by
        // its turn and number so a check can find it whatever came before.
        char acShot[40];
        std::snprintf(acShot, sizeof acShot, "scene_%03d_%03d.png", ++_iScenesStarted,
                      _iSceneShown);
        Gs_ShootIn(_kSceneShotFrames, acShot);
    }
    else if (pevent->nID == EVENT_TYPE_CutSceneEndEarly)
    {
        _Say("cpu-game:   scene %d skipped\n", _iSceneShown);
    }
    else
    {
        _Say("cpu-game:   scene %d ended\n", _iSceneShown);
    }
    return 1;
}
// With shots on, what the HUD brings up: each banner and plate, one line.
void _OnHudShown(const char* pLine)
{
    if (_Drawn())
    {
        _Say("cpu-game:   hud %s\n", pLine);
    }
}

const Event_enumType _aSceneEvents[] = {EVENT_TYPE_CutSceneStart, EVENT_TYPE_CutSceneEnd,
                                        EVENT_TYPE_CutSceneEndEarly,
                                        static_cast<Event_enumType>(0)};

constexpr int _kParkNone = -1;
// A ball in play is held or dead within 30 game-seconds.
constexpr int _kLiveBallFrames = 1800;
// The park: nobody is farther from home plate than its deepest wall and this margin (a fielder
// crashing into it), nor farther behind the plate than the backstop and the dugouts' depth.
constexpr float _kParkMarginFeet = 15.0f;
constexpr float _kBehindPlateFeet = 120.0f;
constexpr uint32_t _kFnvBasis = 2166136261u;
constexpr uint32_t _kFnvPrime = 16777619u;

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
    _Say("cpu-game: %s %d: %s %d runs, %d hits, %d walks, %d strike-outs, %d left on "
         "base, score %d-%d\n",
         iHalf == 0 ? "top" : "bottom", iInning,
         _ClubName(iHalf == 0 ? _run.iAway : _run.iHome).c_str(), p->nRuns, p->nHits, p->nBB,
         p->nKO, p->nLOB, GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam));
    ++_run.iHalvesPrinted;
    std::fflush(stdout);
}

// Half innings begun so far, counting the one under way.
int _HalvesBegun()
{
    return 2 * (Game_game.iInning - 1) + 1 + (Game_game.iHalfInning == 1 ? 1 : 0);
}

// The line score of the innings shown, with runs, hits, walks and strike-outs; a half inning
// from iHalvesPlayed on was not played and shows "x".
void _PrintLineScore(int iInnings, int iHalvesPlayed)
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
    _Say("cpu-game: %s    R   H  BB   K\n", sHeader.c_str());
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
            const bool bPlayed = 2 * (i - 1) + iSide < iHalvesPlayed;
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
        _Say("cpu-game: %s %4d%4d%4d%4d\n", sLine.c_str(), GStats_GetTheScore(eSide), iHits, iWalks,
             iStrikeOuts);
    }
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

// The runners' state, bases and places, for the stall line.
std::string _Runners()
{
    std::string s;
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pcharacter == nullptr || pplayer->pbaserunner == nullptr)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* r = pplayer->pbaserunner;
        const Vector3_tVector& v = pplayer->pcharacter->vectorPosition;
        char ac[160];
        std::snprintf(ac, sizeof ac,
                      "; runner role %d state %d on %d previous %d target %d forced %d awarded %d "
                      "sent %d return %d at (%.1f, %.1f)",
                      iRole, static_cast<int>(pplayer->pcharacter->iState),
                      static_cast<int>(r->eOnBase), static_cast<int>(r->ePreviousBase),
                      static_cast<int>(r->eRunTargetBase), static_cast<int>(r->eForcedBase),
                      static_cast<int>(r->eAwardedBase), static_cast<int>(r->eSentToBase),
                      static_cast<int>(r->eReturnToBase), static_cast<double>(v.fX),
                      static_cast<double>(v.fY));
        s += ac;
    }
    return s;
}

void _PrintStall(int iFrames)
{
    const Ball_tBall& ball = Ball_ballGame;
    _Say("cpu-game: stalled: the %s of inning %d has lasted %d frames (more than %d): "
         "state %s for %d frames (request %s), %d out, %d balls, %d strikes, score %d-%d, "
         "ball state %d at (%.1f, %.1f, %.1f), stable play %.1f s; %s; %s; %s%s\n",
         Game_game.iHalfInning == 0 ? "top" : "bottom", Game_game.iInning, iFrames,
         CPUGAME_STALL_FRAMES, Game_StateName(Game_game.iState), Game_game.iStateFrame,
         Game_StateName(Game_game.iStateChangeRequest), Game_game.iOuts, Game_game.iBalls,
         Game_game.iStrikes, GStats_GetTheScore(GEvt_VisitTeam), GStats_GetTheScore(GEvt_HomeTeam),
         static_cast<int>(ball.eState), static_cast<double>(ball.vectorPosition.fX),
         static_cast<double>(ball.vectorPosition.fY), static_cast<double>(ball.vectorPosition.fZ),
         static_cast<double>(Game_game.fStablePlayTime),
         _Role("pitcher", PLAYER_ROLE_PITCHER).c_str(),
         _Role("catcher", PLAYER_ROLE_CATCHER).c_str(), _Role("batter", PLAYER_ROLE_BATTER).c_str(),
         _Runners().c_str());
    std::fflush(stdout);
}

const char* _PitchName(int iType)
{
    static const char* const apszNames[PITCHER_PITCHTYPES] = {
        "fastball",    "slider", "curveball", "changeup",     "screwball",
        "knuckleball", "sinker", "splitter",  "cut fastball",
    };
    return iType >= 0 && iType < PITCHER_PITCHTYPES ? apszNames[iType] : "no pitch";
}

void _FlushPitch()
{
    if (!_pitch.bPending)
    {
        return;
    }
    _pitch.bPending = false;
    std::string sCell = _pitch.iCell >= 0 ? std::to_string(_pitch.iCell) : "-";
    _Say("cpu-game:   pitch %d: %s %d mph, cell %s: %s, count %d-%d\n", _pitch.iNumber,
         _PitchName(_pitch.iType), _pitch.iSpeed, sCell.c_str(), _pitch.sResult.c_str(),
         _pitch.iBalls, _pitch.iStrikes);
}

void _SetResult(const char* pszResult, int iCell)
{
    _pitch.sResult = pszResult;
    if (iCell >= 0)
    {
        _pitch.iCell = iCell;
    }
    _pitch.iBalls = Game_game.iBalls;
    _pitch.iStrikes = Game_game.iStrikes;
}

// The scorer's notation of the ball in play: a fly out to centre "F8", a ground out "6-3", a
// hit by the bases the box score credits, an error by the fielder charged, a fielder's choice,
// two or three outs on the play. The box score has scored the play when its end is seen.
std::string _Notation()
{
    std::string s;
    int iResult = GStats_GetPlayResult();
    if (iResult == GStats_kPARes_Null && _play.iOuts == 0 && _play.iError == 0)
    {
        // No box score heard the play: the ball over the fence, or the bases run in order.
        iResult = _play.bHomeRun || _play.iBases >= 4 ? int{GStats_kPARes_HR}
                  : _play.iBases >= 1                 ? GStats_kPARes_1B + _play.iBases - 1
                                                      : int{GStats_kPARes_Null};
    }
    if (iResult >= GStats_kPARes_1B && iResult <= GStats_kPARes_HR)
    {
        // A hit stands even when the batter is put out after it, stretching it.
        s = iResult == GStats_kPARes_HR ? "HR"
                                        : std::to_string(iResult - GStats_kPARes_1B + 1) + "B";
    }
    // A fly caught, or an infield fly (the rule's out, called before the catch).
    else if (_play.iBatterOut == PLAYER_OUTTYPE_FLY ||
             _play.iBatterOut == PLAYER_OUTTYPE_INFIELDFLY)
    {
        s = "F" + (_play.sFielders.empty() ? std::string("?") : _play.sFielders.substr(0, 1));
    }
    else if (_play.iBatterOut > 0)
    {
        // A throw after the last out (around the infield, back to the pitcher) is no part of it.
        for (const char c : _play.sToOut)
        {
            s += s.empty() ? std::string(1, c) : std::string("-") + c;
        }
        if (s.empty())
        {
            s = "out";
        }
    }
    else if (_play.iError != 0)
    {
        s = "E" + std::to_string(_play.iError);
    }
    else if (iResult == GStats_kPARes_ERR)
    {
        // Charged by the scorer's judgement of an infield catch.
        s = _play.iMisplay != 0 ? "E" + std::to_string(_play.iMisplay) : std::string("E?");
    }
    else
    {
        s = _play.iOuts > 0 || iResult == GStats_kPARes_FC ? "FC" : "in play";
    }
    if (_play.iOuts >= 3)
    {
        s += " TP";
    }
    else if (_play.iOuts == 2)
    {
        s += " DP";
    }
    return s;
}

bool _IsHit(const std::string& sNotation)
{
    return sNotation == "HR" || (sNotation.size() >= 2 && sNotation[1] == 'B' &&
                                 sNotation[0] >= '1' && sNotation[0] <= '3');
}

// The ball is in a fielder's hand (roles pitcher to right field).
bool _FielderHoldsBall()
{
    const Ball_tBall& ball = Ball_ballGame;
    return ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr &&
           ball.pplayer->iRole >= PLAYER_ROLE_PITCHER &&
           ball.pplayer->iRole <= PLAYER_ROLE_RIGHTFIELD;
}

void _Fail(const std::string& sWhy)
{
    if (_totals.sFailure.empty())
    {
        _totals.sFailure = sWhy;
    }
}

void _PrintPlay()
{
    const int iBits = GStats_GetOnBaseBits();
    std::string sRunners;
    for (int iBase = 1; iBase <= 3; ++iBase)
    {
        if ((iBits >> iBase) & 1)
        {
            sRunners += sRunners.empty() ? std::to_string(iBase) : "," + std::to_string(iBase);
        }
    }
    const std::string sNotation = _Notation();
    const size_t iSpace = sNotation.find(' ');
    _totals.iHitsPrinted += _IsHit(sNotation.substr(0, iSpace)) ? 1 : 0;
    _Say("cpu-game:   in play: %s; runners %s; %d out\n", sNotation.c_str(),
         sRunners.empty() ? "none" : sRunners.c_str(), Game_game.iOuts);
}

// Follows the events the box score reads: the pitch and play lines, and the script file.
int _OnEvent(Event_structEvent* e)
{
    const int32_t a1 = e->anParameter[0], a2 = e->anParameter[1];
    const char* pszName = Event_ScriptName(e->nID);
    char acLine[96];
    std::snprintf(acLine, sizeof acLine, "%s %d %d\n", pszName != nullptr ? pszName : "?", a1, a2);
    if (_run.pEvents != nullptr)
    {
        // The scorer has judged an infield catch by now (it heard the event first): its
        // judgement goes before the catch, for a replay to hand it back.
        const int iJudgement = e->nID == EVENT_TYPE_catch ? GStats_GetCatchJudgement() : -1;
        if (iJudgement >= 0)
        {
            Host_WriteText(_run.pEvents, "misplay " + std::to_string(iJudgement) + "\n");
        }
        // The game frame follows as a comment, for logs matched against the captions.
        std::string sLine(acLine, std::strlen(acLine) - 1);
        Host_WriteText(_run.pEvents,
                       sLine + " # frame " + std::to_string(Game_game.iGameFrame) + "\n");
    }
    for (const char* pc = acLine; *pc != 0; ++pc)
    {
        _totals.u32Hash = (_totals.u32Hash ^ static_cast<uint8_t>(*pc)) * _kFnvPrime;
    }
    if (e->nID == EVENT_TYPE_endOfGame && !_run.bOver)
    {
        _run.bOver = true;
        _run.uiOverTick = Mn_object.uiGameFrame;
    }
    switch (e->nID)
    {
    case EVENT_TYPE_baseOnBalls: ++_totals.iWalks; break;
    case EVENT_TYPE_hitByPitch: ++_totals.iHitByPitch; break;
    default: break;
    }
    switch (e->nID)
    {
    case EVENT_TYPE_play:
        ++_totals.iPlateAppearances;
        _totals.iLastCatch = 0;
        _FlushPitch();
        _play = _tPlay{};
        _play.iBatter = a2;
        _play.iBatterOut = -1;
        _pitch.iNumber = 0;
        _totals.bFairBallOver = false;
        break;
    case EVENT_TYPE_pitch:
        if (_totals.bFairBallOver)
        {
            _Fail("a batter bats on after a fair ball");
        }
        _FlushPitch();
        _pitch.bPending = true;
        _pitch.bCaught = false;
        ++_pitch.iNumber;
        _pitch.iType = a1;
        _pitch.iSpeed = a2;
        _pitch.iCell = -1;
        _SetResult("no call", -1);
        break;
    case EVENT_TYPE_ball: _SetResult("ball", a1); break;
    case EVENT_TYPE_strike: _SetResult(a2 == 1 ? "swinging strike" : "called strike", a1); break;
    case EVENT_TYPE_hitByPitch: _SetResult("hit by pitch", -1); break;
    case EVENT_TYPE_hit:
        _SetResult("in play", -1);
        _play.bInPlay = true;
        break;
    case EVENT_TYPE_land:
        if (a1 == 1)
        {
            _SetResult("foul", -1);
            _play.bInPlay = false;
        }
        else if (a1 == 2)
        {
            _play.bHomeRun = true;
        }
        break;
    case EVENT_TYPE_whocaughtflyOut:
        // A fly caught: the fielder (by role) is named before the out, his catch after it.
        if (a1 >= PLAYER_ROLE_PITCHER && a1 <= PLAYER_ROLE_RIGHTFIELD &&
            Player_applayer[a1] != nullptr)
        {
            _totals.iLastCatch = Player_applayer[a1]->iPosition;
        }
        break;
    case EVENT_TYPE_throw:
        // The ball leaves the fielder; until he has caught it he makes no out. Holding it he
        // may make several (a tag, then his foot on the bag).
        _totals.iLastCatch = 0;
        break;
    case EVENT_TYPE_catch:
        if (a1 >= 1 && a1 <= 9)
        {
            _totals.iLastCatch = a1;
        }
        if (!_play.bInPlay && a1 == 2)
        {
            _pitch.bCaught = true;
        }
        if (_play.bInPlay && _play.iMisplay == 0 && GStats_GetCatchJudgement() > 0)
        {
            _play.iMisplay = GStats_GetCatchJudgement();
        }
        if (_play.bInPlay && a1 >= 1 && a1 <= 9 &&
            (_play.sFielders.empty() || _play.sFielders.back() != char('0' + a1)))
        {
            _play.sFielders += char('0' + a1);
        }
        break;
    case EVENT_TYPE_error:
        if (_play.iError == 0)
        {
            _play.iError = a1;
        }
        break;
    case EVENT_TYPE_gotOut:
        switch (a2)
        {
        case PLAYER_OUTTYPE_STRIKE: ++_totals.iStrikeOuts; break;
        case PLAYER_OUTTYPE_FLY:
        case PLAYER_OUTTYPE_INFIELDFLY: ++_totals.iFlyOuts; break;
        case PLAYER_OUTTYPE_FORCE: ++_totals.iGroundOuts; break;
        default:
            // A tag: the batter's on a grounder, a runner's anywhere.
            ++(a1 == _play.iBatter && _play.bInPlay ? _totals.iGroundOuts : _totals.iOtherOuts);
            break;
        }
        // The rules give an infield fly to the fielder who would catch it; every other out is a
        // fielder's catch (the catcher's of a third strike, though he may have thrown on to a
        // base before the out is called). A throw is announced as the fielder starts it, so a
        // fielder still holding the ball in his throw's wind-up may yet tag a runner.
        if (_totals.iLastCatch == 0 && a2 != PLAYER_OUTTYPE_INFIELDFLY &&
            !(a2 == PLAYER_OUTTYPE_STRIKE && _pitch.bCaught) && !_FielderHoldsBall())
        {
            ++_totals.iOutsUncredited;
            if (_totals.sFailure.empty())
            {
                _totals.sFailure =
                    "an out (type " + std::to_string(a2) + ") with no fielder's catch";
            }
        }
        ++_play.iOuts;
        _play.sToOut = _play.sFielders;
        if (a1 == _play.iBatter && _play.iBatterOut < 0)
        {
            _play.iBatterOut = a2;
        }
        break;
    case EVENT_TYPE_touchBase:
        // Only the next base counts: the batter touches home in the box, too.
        if (a1 == _play.iBatter && a2 == _play.iBases + 1)
        {
            _play.iBases = a2;
        }
        break;
    case EVENT_TYPE_endOfPlay:
        _FlushPitch();
        if (_play.bInPlay)
        {
            _PrintPlay();
            _totals.bFairBallOver = true;
            ++_totals.iBallsInPlay;
            _totals.iDoublePlays += _play.iOuts >= 2 ? 1 : 0;
        }
        _play.bInPlay = false;
        break;
    case EVENT_TYPE_endOfInning: _FlushPitch(); break;
    default: break;
    }
    std::fflush(stdout);
    return 0;
}

// The game stays after its last out while the commentary closes the broadcast, at most
// CPUGAME_CLOSE_TICKS from the last out.
int _HoldForTheClose()
{
    return _run.bOver && Mn_object.uiGameFrame - _run.uiOverTick < CPUGAME_CLOSE_TICKS &&
                   AudioComment_IsTalking()
               ? 1
               : 0;
}

// From the first frame of play: the follower on the bus (the game's set-up emptied it), and the
// script file with its header.
void _StartFollowing()
{
    Game_pfnHoldGameOver = _HoldForTheClose;
    _pitch = _tPitch{};
    _play = _tPlay{};
    _totals = _tTotals{};
    _iScenesStarted = 0;
    _totals.u32Hash = _kFnvBasis;
    Event_Subscribe(&_subscriber, "Computer game", _OnEvent, Event_ScriptTypes());
    Event_Subscribe(&_scenesubscriber, "Computer game scenes", _OnSceneEvent, _aSceneEvents);
    Hud_SetShownReport(_OnHudShown);
    CpuGameFigures_Start();
    CpuGamePoses_Start();
    _iPosesFrame = -1;
    if (!_run.sEvents.empty())
    {
        _run.pEvents = Host_CreateTextFile(_run.sEvents);
        if (_run.pEvents == nullptr)
        {
            DIAG("cpu-game: cannot write the events to %s; the game goes on without them",
                 _run.sEvents.c_str());
        }
        else
        {
            Host_WriteText(_run.pEvents, "# game --cpu-game " + std::to_string(_run.iAway) + ":" +
                                             std::to_string(_run.iHome) + " --seed " +
                                             std::to_string(_run.u32Seed) +
                                             "\n@length 9\n@keep 0\n");
            // The first half inning began on the frame before the follower could subscribe.
            if (Game_game.iInning >= 1)
            {
                Host_WriteText(_run.pEvents, "inning " + std::to_string(Game_game.iHalfInning) +
                                                 " " + std::to_string(Game_game.iInning) + "\n");
            }
        }
    }
}

bool _InPark(const Vector3_tVector& v, float fDeepest)
{
    if (!std::isfinite(v.fX) || !std::isfinite(v.fY) || !std::isfinite(v.fZ))
    {
        return false;
    }
    return std::hypot(v.fX, v.fY) <= fDeepest + _kParkMarginFeet && v.fX >= -_kBehindPlateFeet &&
           v.fY >= -_kBehindPlateFeet;
}

float _DeepestWall()
{
    const Stadium_tData* p = Game_game.psettings != nullptr
                                 ? StadiumDB_GetStadiumByIndex(Game_game.psettings->iStadium)
                                 : nullptr;
    int iDeepest = 0;
    if (p != nullptr)
    {
        for (const int16_t s16 : p->as16DIST_FROM_WALL)
        {
            iDeepest = std::max(iDeepest, static_cast<int>(s16));
        }
    }
    return iDeepest > 0 ? static_cast<float>(iDeepest) : 450.0f;
}

// Every animation a character is asked to play starts: one refused leaves him in his old pose
// and his role waiting on an animation that is not playing.
void _CheckAnimations()
{
    const int iRefused = CharAnim_iStartsRefused - _run.iStartsRefused;
    if (iRefused > 0 && _totals.sFailure.empty())
    {
        _totals.sFailure = "animation " + std::to_string(CharAnim_iLastRefusedAnim) + " refused (" +
                           std::to_string(iRefused) + " refused starts)";
    }
}

// Once a game frame: every player a finite place in the park and the ball finite; how long the
// ball in play has been live; runners who start to steal; no refused animation start; in a drawn
// game the characters' poses scanned for pops.
void _CheckFrame()
{
    _CheckAnimations();
    if (_Drawn() && Game_game.iGameFrame != _iPosesFrame)
    {
        _iPosesFrame = Game_game.iGameFrame;
        CpuGamePoses_Frame(Game_game.iGameFrame);
    }
    const float fDeepest = _DeepestWall();
    for (int iRole = 0; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer == nullptr || pplayer->pcharacter == nullptr ||
            pplayer->pcharacter->iState == CHAR_STATE_NULL)
        {
            continue;
        }
        if (!_InPark(pplayer->pcharacter->vectorPosition, fDeepest) && !_totals.bOutOfBounds)
        {
            _totals.bOutOfBounds = true;
            const Vector3_tVector& v = pplayer->pcharacter->vectorPosition;
            char ac[128];
            std::snprintf(ac, sizeof ac, "role %d at (%.1f, %.1f, %.1f), outside the park", iRole,
                          static_cast<double>(v.fX), static_cast<double>(v.fY),
                          static_cast<double>(v.fZ));
            if (_totals.sFailure.empty())
            {
                _totals.sFailure = ac;
            }
        }
        if (iRole >= PLAYER_ROLE_RUNNERONFIRST && pplayer->pbaserunner != nullptr)
        {
            bool& bSeen = _totals.abStealing[iRole - PLAYER_ROLE_BATTER];
            const bool bStealing = pplayer->pbaserunner->boolStealing != 0;
            _totals.iStealAttempts += bStealing && !bSeen ? 1 : 0;
            bSeen = bStealing;
        }
    }
    const Ball_tBall& ball = Ball_ballGame;
    if (!std::isfinite(ball.vectorPosition.fX) || !std::isfinite(ball.vectorPosition.fY) ||
        !std::isfinite(ball.vectorPosition.fZ))
    {
        if (_totals.sFailure.empty())
        {
            _totals.sFailure = "the ball's place is not a number";
        }
    }
    const int iState = Game_game.iState;
    const bool bLive = (iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ||
                        iState == GAME_STATE_LOOSEBALL || iState == GAME_STATE_THROWN) &&
                       ball.eState != BALL_STATE_HELD;
    _totals.iLiveFrames = bLive ? _totals.iLiveFrames + 1 : 0;
    _totals.iLongestLive = std::max(_totals.iLongestLive, _totals.iLiveFrames);
    if (_totals.iLiveFrames == _kLiveBallFrames + 1 && _totals.sFailure.empty())
    {
        _totals.sFailure = std::string("a ball in play live for more than 30 s in state ") +
                           Game_StateName(iState);
    }
}

// Hits in the line score, both sides, every inning.
int _LineScoreHits()
{
    int iHits = 0;
    for (const GEvt_tSide eSide : {GEvt_VisitTeam, GEvt_HomeTeam})
    {
        for (int i = 1; i <= GSTATS_INNINGS; ++i)
        {
            const GStats_tInningStats* p = _Inning(eSide, i);
            iHits += p != nullptr ? p->nHits : 0;
        }
    }
    return iHits;
}

// The run's closing lines: the figures of its play and the checks.
void _PrintTotals()
{
    if (_totals.iHitsPrinted != _LineScoreHits())
    {
        _Fail("the plays show " + std::to_string(_totals.iHitsPrinted) + " hits, the line score " +
              std::to_string(_LineScoreHits()));
    }
    CpuGamePoses_tPop worst;
    const int32_t iPops = CpuGamePoses_Pops(&worst);
    if (_Drawn())
    {
        _Say("cpu-game: poses: %d turns over %.0f degrees in a frame outside a cut", iPops,
             static_cast<double>(CPUGAMEPOSES_MAX_DEGREES));
        if (worst.iFrame >= 0)
        {
            _Say("; the worst %.0f degrees, frame %d, character %d (type %d) joint %d in "
                 "animation %d",
                 static_cast<double>(worst.fDegrees), worst.iFrame, worst.iCharacter, worst.iType,
                 worst.iJoint, worst.iAnim);
        }
        _Say("\n");
        CpuGamePoses_tPop pop;
        for (int32_t i = 0; CpuGamePoses_Pop(i, &pop); ++i)
        {
            _Say(
                "cpu-game:   pop frame %d character %d (type %d) joint %d %.0f degrees: %s -> %s\n",
                pop.iFrame, pop.iCharacter, pop.iType, pop.iJoint,
                static_cast<double>(pop.fDegrees),
                Motion_GetAnimName(static_cast<Motion_eAnim>(pop.iAnimBefore)),
                Motion_GetAnimName(static_cast<Motion_eAnim>(pop.iAnim)));
        }
    }
    const _tTotals& t = _totals;
    const CpuGame_tFigures& f = CpuGameFigures_Get();
    _Say("cpu-game: totals: %d plate appearances, %d strike-outs, %d walks, %d hit by "
         "pitch, %d balls in play; outs %d fly, %d ground, %d other; %d double plays, %d "
         "steal attempts; %d pitches, %d fouls, %d swings, %d whiffs\n",
         t.iPlateAppearances, t.iStrikeOuts, t.iWalks, t.iHitByPitch, t.iBallsInPlay, t.iFlyOuts,
         t.iGroundOuts, t.iOtherOuts, t.iDoublePlays, t.iStealAttempts, f.iPitches, f.iFouls,
         f.iSwings, f.iWhiffs);
    _Say("cpu-game: checks: %s; the longest live ball %.1f s; events hash %08x\n",
         t.sFailure.empty() ? "passed" : ("failed: " + t.sFailure).c_str(),
         static_cast<double>(t.iLongestLive) / 60.0, t.u32Hash);
}

void _StopFollowing()
{
    _FlushPitch();
    _CheckAnimations();
    CpuGameFigures_Finish(GStats_GameIsComplete() != 0);
    _PrintTotals();
    Event_Subscribe(&_subscriber, nullptr, nullptr, nullptr);
    Event_Subscribe(&_scenesubscriber, nullptr, nullptr, nullptr);
    Hud_SetShownReport(nullptr);
    Game_pfnHoldGameOver = nullptr;
    if (!Host_CloseTextFile(_run.pEvents))
    {
        DIAG("cpu-game: the events in %s are not whole", _run.sEvents.c_str());
    }
    _run.pEvents = nullptr;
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

void CpuGame_SetOutput(int iHalves, const std::string& sEventsFile)
{
    _run.iHalves = iHalves;
    _run.sEvents = sEventsFile;
}

void CpuGame_SetHuman(int iSide)
{
    _iHumanSide = iSide == 0 || iSide == 1 ? iSide : -1;
}

void CpuGame_Disarm()
{
    _iHumanSide = -1;
    Game_pfnHoldGameOver = nullptr;
    (void)Host_CloseTextFile(_run.pEvents);
    _run = _tCpuGame{};
}

int CpuGame_IsArmed()
{
    return _run.bArmed ? 1 : 0;
}

void CpuGame_SetUpMatchup(int iAway, int iHome, int iPark, int iHumanSide)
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
    s.iAwayCntlrPort = iHumanSide == 0 ? 0 : 4;  // 4 and 5: the computer's records
    s.iHomeCntlrPort = iHumanSide == 1 ? 0 : 5;
    PreGameSettings_SetGameMatchup();
}

namespace
{
void _SetUp()
{
    _run.bSetUp = true;
    _run.iStartsRefused = CharAnim_iStartsRefused;
    const int iPark = _HomePark(_run.iHome);
    CpuGame_SetUpMatchup(_run.iAway, _run.iHome, iPark != _kParkNone ? iPark : -1, _iHumanSide);
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    _Say("cpu-game: seed %u: %s (club %d) at %s (club %d), park %d, %s\n", _run.u32Seed,
         _ClubName(_run.iAway).c_str(), _run.iAway, _ClubName(_run.iHome).c_str(), _run.iHome,
         s.nStadiumInx,
         _run.iHalves > 0    ? (std::to_string(_run.iHalves) + " half innings").c_str()
         : _run.iInnings > 0 ? (std::to_string(_run.iInnings) + " innings").c_str()
                             : "the whole game");
    std::fflush(stdout);
    Preg_InitAllPreGameVars(PRDB_GAMEMODE_EXHIBITION);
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
        // The front-end movie is on the title once the start-up card check is over.
        if ((eMode == APPDIR_MODE_SHELLDMV_ATTRACT || eMode == APPDIR_MODE_SHELLDMV) &&
            DMV_GetCurrentMenu() == dmvsym_Title_Scrn)
        {
            _SetUp();
        }
        else if (Mn_object.uiGameFrame >= CPUGAME_SETUP_TICKS)
        {
            _Say("cpu-game: stalled: the shell did not reach the attract screen in %u ticks "
                 "(mode %d): a prompt is waiting for a press, e.g. no card in the --card "
                 "folder's mc0\n",
                 CPUGAME_SETUP_TICKS, static_cast<int>(eMode));
            std::fflush(stdout);
            _run.bArmed = false;
            return CPUGAME_STALLED;
        }
        return CPUGAME_RUNNING;
    }
    if (eMode == APPDIR_MODE_PRE_GAMEINIT || eMode == APPDIR_MODE_GAMEINIT)
    {
        _run.bLoading = true;
    }
    else if (_run.bLoading && !_run.bPlaying && !_InGameModes(eMode))
    {
        // The load failed (its stage said why, naming the file) and went back to the shell,
        // which would wait there for a press that never comes.
        _Say("cpu-game: the game did not load\n");
        std::fflush(stdout);
        _run.bArmed = false;
        return CPUGAME_NOT_LOADED;
    }
    if (_InGameModes(eMode) && !_run.bStopped)
    {
        if (!_run.bPlaying)
        {
            _run.bPlaying = true;
            _StartFollowing();
            _run.iInning = Game_game.iInning;
            _run.iHalf = Game_game.iHalfInning;
            _run.iHalfStartFrame = Game_game.iGameFrame;
        }
        if (Game_game.iInning != _run.iInning || Game_game.iHalfInning != _run.iHalf)
        {
            if (_run.iInning >= 1)
            {
                _FlushPitch();
                _PrintHalf(_run.iInning, _run.iHalf);
            }
            _run.iInning = Game_game.iInning;
            _run.iHalf = Game_game.iHalfInning;
            _run.iHalfStartFrame = Game_game.iGameFrame;
        }
        if (_run.iHalves > 0 && _run.iHalvesPrinted >= _run.iHalves)
        {
            // The half innings asked for are over.
            _Say("cpu-game: stopped after %d half innings\n", _run.iHalves);
            _PrintLineScore((_run.iHalves + 1) / 2, _run.iHalves);
            _Say("cpu-game: score after %d half innings: %s %d, %s %d\n", _run.iHalves,
                 _ClubName(_run.iAway).c_str(), GStats_GetTheScore(GEvt_VisitTeam),
                 _ClubName(_run.iHome).c_str(), GStats_GetTheScore(GEvt_HomeTeam));
            _StopFollowing();
            _run.bStopped = true;
            GInit_GameToShell();
            return CPUGAME_RUNNING;
        }
        if (_run.iInnings > 0 && Game_game.iInning > _run.iInnings)
        {
            // The innings asked for are over: the line score, then the way back to the title.
            _Say("cpu-game: stopped after %d innings\n", _run.iInnings);
            _PrintLineScore(_run.iInnings, _HalvesBegun());
            _Say("cpu-game: score after %d innings: %s %d, %s %d\n", _run.iInnings,
                 _ClubName(_run.iAway).c_str(), GStats_GetTheScore(GEvt_VisitTeam),
                 _ClubName(_run.iHome).c_str(), GStats_GetTheScore(GEvt_HomeTeam));
            _StopFollowing();
            _run.bStopped = true;
            GInit_GameToShell();
            return CPUGAME_RUNNING;
        }
        _CheckFrame();
        const int iFrames = Game_game.iGameFrame - _run.iHalfStartFrame;
        if (iFrames > CPUGAME_STALL_FRAMES)
        {
            _PrintStall(iFrames);
            _StopFollowing();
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
        _FlushPitch();
        if (_run.iInning >= 1)
        {
            _PrintHalf(_run.iInning, _run.iHalf);
        }
        _PrintLineScore(Game_game.iInning > 9 ? Game_game.iInning : 9, _HalvesBegun());
        _Say("cpu-game: final%s: %s %d, %s %d\n", GStats_GameIsComplete() ? "" : " (not completed)",
             _ClubName(_run.iAway).c_str(), GStats_GetTheScore(GEvt_VisitTeam),
             _ClubName(_run.iHome).c_str(), GStats_GetTheScore(GEvt_HomeTeam));
        _StopFollowing();
    }
    _Say("cpu-game: back at the title\n");
    std::fflush(stdout);
    _run.bArmed = false;
    return _totals.sFailure.empty() ? CPUGAME_DONE : CPUGAME_FAILED;
}
