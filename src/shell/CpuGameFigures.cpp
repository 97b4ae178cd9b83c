// The scout's figures of a computer game: the follower of its events and the box score read at
// the end.

#include "src/shell/CpuGameFigures.h"

#include <algorithm>
#include <cmath>

#include "src/anim/Char.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/GEvt.h"
#include "src/game/Player.h"
#include "src/stats/GStats.h"

namespace
{
// Feet a second to miles an hour.
constexpr double _kMphPerFps = 3600.0 / 5280.0;

// Event tallies build up here while the game runs; the box-score totals stay zero until
// CpuGameFigures_Finish adds them.
CpuGame_tFigures _figures = {};
Event_tSubscriberData _subscriber = {};

// The pitch under way. pbatter: whose swing, read again when the pitch is over, since a swing he
// checks is announced as it starts and is no swing once he holds it back.
struct _tPitch
{
    // bInZone comes from the pitch's target cell, read when the swing is announced, so it means
    // nothing for a pitch taken without a swing.
    bool bSwung, bInZone, bContact;
    const Batter_tBatter* pbatter;
};
_tPitch _pitch = {};

// The ball in play under way, from the contact to the end of the play.
struct _tPlay
{
    bool bContact;  // the bat met the ball (fair or foul)
    bool bFoul;
    int iHitType;  // GEvt_tHitType
    float fExitMph;
    int iOutsBefore;
    int iBatter;              // the batter's position (the events name players by it)
    int iOnFirst, iOnSecond;  // positions of the runners there at contact, -1 none
    bool bRunners;
    // Highest base touched during the play, with 4 for home. These only rise, so a runner put out
    // later keeps the base he had reached.
    int iBatterMaxBase, iFirstMaxBase, iSecondMaxBase;
    int iBatterOut;  // out type, -1 not out
    int iOuts;
    int iFlyCatcher;  // position of the fielder who caught the fly that put the batter out
    // Position from the latest catch event, 0 until there is one; copied to iFlyCatcher when the
    // batter is put out.
    int iLastCatch;
    bool bError;
};
_tPlay _play = {};

// Position of the player in a role, or -1 when nobody is there. A filled slot is not enough: its
// character must exist and be in a state other than CHAR_STATE_NULL.
int _Position(int iRole)
{
    const Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr && p->pcharacter != nullptr && p->pcharacter->iState != CHAR_STATE_NULL
               ? p->iPosition
               : -1;
}

void _NewPitch()
{
    _pitch = _tPitch{};
    const uint8_t iCell = Game_game.iPitchTargetLocation;
    // The range test comes before the cast, so a cell outside the enumeration counts as out of the
    // zone.
    _pitch.bInZone = iCell < GEvt_kPitchLocCnt &&
                     GameEvent_PitchLocIsAStrike(static_cast<GEvt_enumPitchLocation>(iCell)) != 0;
}

// The pitch is over: its swing and contact are counted once.
void _EndPitch()
{
    // boolSwung is read now rather than at the swing event, because a check swing has cleared it
    // by this time. With no batter recorded, the swing stands.
    const bool bChecked = _pitch.pbatter != nullptr && !_pitch.pbatter->boolSwung;
    // Contact counts as a swing even if boolSwung is clear. A pitch taken without a swing adds
    // nothing here.
    if (_pitch.bSwung && (_pitch.bContact || !bChecked))
    {
        ++_figures.iSwings;
        _figures.iWhiffs += _pitch.bContact ? 0 : 1;
        if (_pitch.bInZone)
        {
            ++_figures.iSwingsInZone;
            _figures.iContactInZone += _pitch.bContact ? 1 : 0;
        }
        else
        {
            ++_figures.iSwingsOutOfZone;
            _figures.iContactOutOfZone += _pitch.bContact ? 1 : 0;
        }
    }
    // Clearing the record is what makes the count happen once: after a hit has ended the pitch, a
    // strike or ball event for the same pitch finds bSwung false.
    _pitch = _tPitch{};
}

bool _IsGrounder(int iType)
{
    return iType == GEvt_kHTGrounder || iType == GEvt_kHTDribbler || iType == GEvt_kHTChopper ||
           iType == GEvt_kHTBleeder;
}

void _EndPlay()
{
    const _tPlay& p = _play;
    if (!p.bContact || p.bFoul)
    {
        return;
    }
    CpuGame_tFigures& f = _figures;
    ++f.iBallsInPlay;
    // Speeds are summed as whole tenths: 102.27 mph adds 1023. Dividing by ten times iBallsInPlay
    // gives the mean.
    f.iExitSpeedTenths += static_cast<int32_t>(std::lround(p.fExitMph * 10.0f));
    if (p.iHitType == GEvt_kHTBunt)
    {
        ++f.iBunts;
    }
    else if (_IsGrounder(p.iHitType))
    {
        ++f.iGrounders;
    }
    else if (p.iHitType == GEvt_kHTPopFly)
    {
        ++f.iPopUps;
    }
    else if (p.iHitType == GEvt_kHTFlyball || p.iHitType == GEvt_kHTTowering)
    {
        ++f.iFlies;
    }
    else
    {
        // Liners take every hit type not named above, so a new type would land here unless it gets
        // its own branch.
        ++f.iLiners;
    }
    const bool bFlyOut =
        p.iBatterOut == PLAYER_OUTTYPE_FLY || p.iBatterOut == PLAYER_OUTTYPE_INFIELDFLY;
    if (p.iOuts >= 2)
    {
        // One per play, even with three outs. Whatever is not a fly out of the batter goes to the
        // ground count, including plays where he is safe.
        ++(bFlyOut ? f.iFlyDoublePlays : f.iGroundDoublePlays);
    }
    if (bFlyOut)
    {
        // Positions 1 to 9 index the arrays directly. The 0 left when no catch was reported is
        // dropped, though the play still counts as a fly out below.
        if (p.iFlyCatcher >= 1 && p.iFlyCatcher <= 9)
        {
            ++f.aiFlyOutsBy[p.iFlyCatcher];
            f.aiPopUpsBy[p.iFlyCatcher] += p.iHitType == GEvt_kHTPopFly ? 1 : 0;
        }
        // With two out the catch ends the half inning, so no runner could be doubled off; such
        // flies are kept out of the base count.
        if (p.bRunners && p.iOutsBefore < 2)
        {
            ++f.iFlyOutsWithRunners;
            f.iRunnersDoubledOff += p.iOuts >= 2 ? 1 : 0;
        }
    }
    // A clean single: the batter stopped at first, safe, with no error on the play.
    const bool bSingle = p.iBatterOut < 0 && !p.bError && p.iBatterMaxBase == 1;
    // An occupied base at contact is the chance, and the base reached is the success: a runner
    // from second who touches 4 adds to both figures.
    if (bSingle && p.iOnSecond >= 0)
    {
        ++f.iSinglesRunnerOnSecond;
        f.iRunnerFromSecondScored += p.iSecondMaxBase >= 4 ? 1 : 0;
    }
    if (bSingle && p.iOnFirst >= 0)
    {
        ++f.iSinglesRunnerOnFirst;
        f.iRunnerFromFirstToThird += p.iFirstMaxBase >= 3 ? 1 : 0;
    }
}

int _OnEvent(Event_structEvent* e)
{
    const int32_t a1 = e->anParameter[0], a2 = e->anParameter[1];
    switch (e->nID)
    {
    case EVENT_TYPE_play:
        _play = _tPlay{};
        // Zero would read as an out already recorded, and the gotOut case would then never store
        // the batter's out.
        _play.iBatterOut = -1;
        _play.iBatter = a2;
        break;
    case EVENT_TYPE_pitch:
        ++_figures.iPitches;
        _pitch = _tPitch{};
        break;
    case EVENT_TYPE_swing:
        // The record is rebuilt at the swing, when the target cell is read; the pitch event itself
        // only clears what the last pitch left.
        _NewPitch();
        _pitch.bSwung = true;
        if (const Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER]; p != nullptr)
        {
            _pitch.pbatter = p->pbatter;
        }
        break;
    case EVENT_TYPE_strike:
    case EVENT_TYPE_ball:
    case EVENT_TYPE_hitByPitch: _EndPitch(); break;
    case EVENT_TYPE_hit:
        // Contact must be set before _EndPitch, or the swing would be counted as a whiff.
        _pitch.bContact = true;
        _EndPitch();
        _play.bContact = true;
        _play.bFoul = false;
        _play.iHitType = a1;
        // The scaled speed is in feet a second: an initial speed of 30 gives 150, or about 102.3
        // mph.
        _play.fExitMph = static_cast<float>(Ball_ballGame.fInitialHitSpeed * 5.0f * _kMphPerFps);
        // Outs and runners are taken at contact, before the play changes them.
        _play.iOutsBefore = Game_game.iOuts;
        _play.iOnFirst = _Position(PLAYER_ROLE_RUNNERONFIRST);
        _play.iOnSecond = _Position(PLAYER_ROLE_RUNNERONSECOND);
        _play.bRunners = _play.iOnFirst >= 0 || _play.iOnSecond >= 0 ||
                         _Position(PLAYER_ROLE_RUNNERONTHIRD) >= 0;
        break;
    case EVENT_TYPE_land:
        if (a1 == 1 && _play.bContact)
        {
            _play.bFoul = true;
            ++_figures.iFouls;
        }
        break;
    case EVENT_TYPE_catch: _play.iLastCatch = a1; break;
    case EVENT_TYPE_whocaughtflyOut:
        // This event names the catcher by role, so it is range-checked and turned into a position,
        // the form iLastCatch holds.
        if (a1 >= PLAYER_ROLE_PITCHER && a1 <= PLAYER_ROLE_RIGHTFIELD &&
            Player_applayer[a1] != nullptr)
        {
            _play.iLastCatch = Player_applayer[a1]->iPosition;
        }
        break;
    case EVENT_TYPE_error: _play.bError = true; break;
    case EVENT_TYPE_wildPitch: ++_figures.iWildPitches; break;
    case EVENT_TYPE_passedBall: ++_figures.iPassedBalls; break;
    case EVENT_TYPE_touchBase:
        if (a1 == _play.iBatter)
        {
            _play.iBatterMaxBase = std::max(_play.iBatterMaxBase, static_cast<int>(a2));
        }
        else if (a1 == _play.iOnFirst)
        {
            _play.iFirstMaxBase = std::max(_play.iFirstMaxBase, static_cast<int>(a2));
        }
        else if (a1 == _play.iOnSecond)
        {
            _play.iSecondMaxBase = std::max(_play.iSecondMaxBase, static_cast<int>(a2));
        }
        break;
    case EVENT_TYPE_gotOut:
        // Outs without a fair ball in play, such as strike-outs, are left to the box score.
        if (!_play.bContact || _play.bFoul)
        {
            break;
        }
        ++_play.iOuts;
        if (a1 == _play.iBatter && _play.iBatterOut < 0)
        {
            _play.iBatterOut = a2;
            // Saved at the batter's out, since a later catch in the same play, as on a throw to
            // double off a runner, overwrites iLastCatch.
            _play.iFlyCatcher = _play.iLastCatch;
        }
        break;
    case EVENT_TYPE_endOfPlay:
        _EndPlay();
        // Until the next hit, further outs are ignored and a repeated endOfPlay counts nothing.
        _play.bContact = false;
        break;
    default: break;
    }
    return 0;
}

// Each case in _OnEvent needs its type here to be delivered. The list is passed without a length,
// so EVENT_TYPE_Null must stay last.
constexpr Event_enumType _aTypes[] = {
    EVENT_TYPE_play,       EVENT_TYPE_pitch,           EVENT_TYPE_swing,  EVENT_TYPE_strike,
    EVENT_TYPE_ball,       EVENT_TYPE_hitByPitch,      EVENT_TYPE_hit,    EVENT_TYPE_land,
    EVENT_TYPE_catch,      EVENT_TYPE_whocaughtflyOut, EVENT_TYPE_error,  EVENT_TYPE_wildPitch,
    EVENT_TYPE_passedBall, EVENT_TYPE_touchBase,       EVENT_TYPE_gotOut, EVENT_TYPE_endOfPlay,
    EVENT_TYPE_Null,
};
}  // namespace

void CpuGameFigures_Start()
{
    _figures = CpuGame_tFigures{};
    _pitch = _tPitch{};
    _play = _tPlay{};
    _play.iBatterOut = -1;
    Event_Subscribe(&_subscriber, "Computer game figures", _OnEvent, _aTypes);
}

// Call once per CpuGameFigures_Start: the box-score totals are added, so a second call would
// double them. An incomplete game is read the same way but leaves iGames at 0.
void CpuGameFigures_Finish(bool bComplete)
{
    Event_Subscribe(&_subscriber, nullptr, nullptr, nullptr);
    CpuGame_tFigures& f = _figures;
    f.iGames = bComplete ? 1 : 0;
    f.iInnings = Game_game.iInning;
    // A flag for the game, not a number of innings: ending in the 12th gives 1.
    f.iExtraInnings = Game_game.iInning > 9 ? 1 : 0;
    for (int iSide = GEvt_VisitTeam; iSide <= GEvt_HomeTeam; ++iSide)
    {
        const GEvt_tSide eSide = static_cast<GEvt_tSide>(iSide);
        // Index 0 is the visitors and 1 the home side. The score is stored before the null test,
        // so it survives missing team statistics.
        f.aiRuns[iSide == GEvt_VisitTeam ? 0 : 1] = GStats_GetTheScore(eSide);
        const GStats_tTeamStatGatherInfo* p = GStats_GetTeamStatsPtr(eSide);
        if (p == nullptr)
        {
            continue;
        }
        // The clamp keeps the loop inside aLineUp whatever the player count says.
        const int n = std::clamp(static_cast<int>(p->nPlayersPlayedInGame), 0, GSTATS_LINEUP_MAX);
        for (int i = 0; i < n; ++i)
        {
            const GStats_tPlayerStatGatherInfo& s = p->aLineUp[i];
            f.iPlateAppearances += s.nSTAT_PA;
            f.iAtBats += s.nSTAT_AB;
            f.iHits += s.nSTAT_H;
            f.iDoubles += s.nSTAT_2B;
            f.iTriples += s.nSTAT_3B;
            f.iHomeRuns += s.nSTAT_HR;
            f.iWalks += s.nSTAT_BB;
            f.iStrikeOuts += s.nSTAT_SO;
            f.iHitByPitch += s.nSTAT_HBP;
            f.iSacrifices += s.nSTAT_SAC;
            f.iStolenBases += s.nSTAT_SB;
            f.iCaughtStealing += s.nSTAT_CS;
        }
        for (const GStats_tInningStats& inning : p->aInnings)
        {
            f.iErrors += inning.nErrors;
        }
    }
    // A tie gives 0, as does a visitors' lead.
    f.iHomeWins = f.aiRuns[1] > f.aiRuns[0] ? 1 : 0;
}

const CpuGame_tFigures& CpuGameFigures_Get()
{
    // The reference is to the live record, so its contents change with later events and are
    // cleared by the next start; copy it to keep a game's figures.
    return _figures;
}
