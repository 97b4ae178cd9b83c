// The colour voice looking back at a ball in play that ended in an out: the fielder who made it
// (by where he caught a fly or liner, or how the runners moved on his grounder), a run that
// scored on the out, a sacrifice bunt by its outs, base and runners, and the pitcher getting
// into or out of a jam. Also which runners moved on the play, measured from the bases as the
// pitcher took the mound.

#include <initializer_list>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/stats/GStats.h"

namespace
{

constexpr int _kNoBank = 0;
constexpr float _kHardHitSpeed = 10.0f;  // initial hit speed above which a liner is hard

// ---- Small facts ----

// The fielding role 0..8 of a player, or -1.
int _FieldingRole(const Player_tPlayer* pPlayer)
{
    if (pPlayer == nullptr || pPlayer->iRole < PLAYER_ROLE_PITCHER ||
        pPlayer->iRole > PLAYER_ROLE_RIGHTFIELD)
    {
        return -1;
    }
    return pPlayer->iRole;
}

GEvt_tSide _OffenseSide()
{
    return Game_game.iHalfInning == 0 ? GEvt_VisitTeam : GEvt_HomeTeam;
}

// The batting side's line for the current inning.
GStats_tInningStats _InningLine()
{
    GStats_tInningStats line{};
    GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_OffenseSide()), Game_game.iInning);
    return line;
}

// The runner who stood on a base as the pitcher took the mound now stands on iBase.
int _Advanced(const Player_tPlayer* pRunner, Base_enumBase eBase)
{
    if (pRunner == nullptr || pRunner->pbaserunner == nullptr || pRunner->pbaserunner->boolOut)
    {
        return 0;
    }
    return pRunner->pbaserunner->eOnBase == eBase ? 1 : 0;
}

bool _In(int iValue, std::initializer_list<int> values)
{
    for (const int i : values)
    {
        if (i == iValue)
        {
            return true;
        }
    }
    return false;
}

void _Color(int iBank)
{
    if (iBank != _kNoBank)
    {
        _playColor(iBank, AudioComment_kPlayResultColor, 0.0f);
    }
}

void _Bank(int iBank)
{
    if (iBank != _kNoBank)
    {
        _playBank(iBank, AudioComment_kPlayResultColor, 0.0f);
    }
}

// ---- A fly or liner caught for the one out of the play ----

// A bank and the landing locations it is said for, in the order they are tried.
struct _tWhere
{
    int iBank;
    std::initializer_list<int> locations;
};

// A fielding role's remarks on a catch: a hard liner (anywhere), a soft liner and a fly ball or
// pop fly by where it came down. iAnyFly is said for a fly anywhere; iAnyLocations, when not
// empty, limits every remark of the role to those locations.
struct _tCatchRemarks
{
    int iHardLiner;
    std::initializer_list<_tWhere> softLiner;
    int iAnyFly;
    std::initializer_list<_tWhere> fly;
    std::initializer_list<int> onlyAt;
};

// By fielding role 0..8. Location values are the hit record's GEvt_tFieldLocation.
const _tCatchRemarks _aCatchRemarks[PLAYER_ROLE_RIGHTFIELD + 1] = {
    // Pitcher: only near the mound.
    {8182, {}, 8189, {}, {13, 14, 17}},
    // Catcher: pops around the plate.
    {_kNoBank, {}, _kNoBank, {{8261, {2, 3, 4, 5, 7, 8, 9, 10}}}, {}},
    // First base.
    {8178, {{8256, {20, 21, 28, 29, 36, 37}}}, 8185, {}, {}},
    // Second base.
    {8179, {{8257, {18, 19, 26, 27, 28, 35, 36}}}, 8186, {}, {}},
    // Third base.
    {8181, {{8259, {11, 12, 22, 23, 30, 31}}}, 8188, {}, {}},
    // Shortstop.
    {8180, {{8258, {15, 16, 23, 24, 25, 31, 32, 33}}}, 8187, {}, {}},
    // Left field.
    {_kNoBank,
     {{8241, {31, 32, 39, 40}},
      {8240, {55}},
      {8239, {48, 49, 56}},
      {8238, {30, 38, 46, 54}},
      {8237, {47}}},
     _kNoBank,
     {{8209, {16, 22, 23, 24, 33, 41, 42, 49, 50, 57, 58, 63, 64}},
      {8208, {62}},
      {8207, {40}},
      {8206, {48, 56}},
      {8205, {39, 47}},
      {8204, {54, 55}},
      {8203, {80, 84, 88}},
      {8202, {38, 46}},
      {8201, {30, 31, 32}}},
     {}},
    // Centre field.
    {_kNoBank,
     {{8244, {49, 50, 57, 58}}, {8243, {32, 33, 34, 35, 40, 41, 42, 43}}, {8242, {48, 51, 56, 59}}},
     _kNoBank,
     {{8221, {43}},
      {8220, {65}},
      {8219, {51, 59}},
      {8217, {16, 18, 24, 27, 32, 33, 34, 35}},
      {8216, {41, 42}},
      {8215, {49, 50, 57, 58}},
      {8214, {63, 64}},
      {8213, {62}},
      {8210, {40, 48, 56}}},
     {}},
    // Right field.
    {_kNoBank,
     {{8252, {35, 36, 43, 44}},
      {8251, {60}},
      {8250, {50, 51, 59}},
      {8246, {37, 45, 53, 61}},
      {8245, {52}}},
     _kNoBank,
     {{8233, {82, 86, 89}},
      {8232, {61}},
      {8231, {45, 53}},
      {8230, {35, 36, 37}},
      {8229, {43}},
      {8228, {44, 52}},
      {8227, {60}},
      {8223, {51, 59}},
      {8222, {42, 50, 58, 64}}},
     {}},
};

int _ByLocation(std::initializer_list<_tWhere> where, int iLocation)
{
    for (const _tWhere& w : where)
    {
        if (_In(iLocation, w.locations))
        {
            return w.iBank;
        }
    }
    return _kNoBank;
}

void _colorLastPlayOneOutCaughtGeneric()
{
    const __CommentaryGuru& g = _CommentaryGuru;
    const int iRole = _FieldingRole(g.LastPlay.pDefensivePlayer);
    if (iRole < 0)
    {
        return;
    }
    const _tCatchRemarks& remarks = _aCatchRemarks[iRole];
    const int iLocation = int(g.HitGuru.iLastLandLocation);
    if (remarks.onlyAt.size() != 0 && !_In(iLocation, remarks.onlyAt))
    {
        return;
    }
    const int iType = g.HitGuru.iLastHitType;
    int iBank = _kNoBank;
    if (iType == GEvt_kHTLiner)
    {
        iBank = Ball_ballGame.fInitialHitSpeed > _kHardHitSpeed
                    ? remarks.iHardLiner
                    : _ByLocation(remarks.softLiner, iLocation);
    }
    else if (iType == GEvt_kHTFlyball || iType == GEvt_kHTPopFly)
    {
        iBank = remarks.iAnyFly != _kNoBank ? remarks.iAnyFly : _ByLocation(remarks.fly, iLocation);
    }
    _Color(iBank);
}

// ---- A grounder for the one out of the play ----

// By the infield roles 0..5 (pitcher, catcher, first, second, third, short).
constexpr int _kInfieldRoles = PLAYER_ROLE_SHORTSTOP + 1;

// The lead runner retired at home, third or second.
constexpr int _aiLeadRunnerOut[3][_kInfieldRoles] = {
    {8324, 8325, 8318, 8319, 8323, 8320},  // home
    {8316, 8317, 8312, 8313, 8315, 8314},  // third
    {8308, 8311, 8304, 8305, 8307, 8306},  // second
};
// The force at second while a runner reached third.
constexpr int _aiOutAtSecondRunnerToThird[_kInfieldRoles] = {8302, 8303, 8296, 8297, 8301, 8300};

// The out at first while the runners moved up.
struct _tOutAtFirst
{
    int iBoth;          // first to second and second to third
    int iThirdTwoOuts;  // a runner reached third, two out now
    int iThird;         // a runner reached third
    int iSecond;        // first to second
};
constexpr _tOutAtFirst _aOutAtFirst[_kInfieldRoles] = {
    {8294, 8288, 8288, 8280}, {8295, 8289, 8289, 8281}, {8290, 8282, 8282, 8276},
    {8291, 8282, 8282, 8277}, {8293, 8284, 8285, 8279}, {8292, 8284, 8283, 8278},
};

bool _RunnerReachedThird()
{
    return _DecideRunnerOnFirstAdvancedToThird() || _DecideRunnerOnSecondAdvancedToThird();
}

void _colorLastPlayOutGrounder()
{
    const __CommentaryGuru& g = _CommentaryGuru;
    const int iRole = _FieldingRole(g.LastPlay.pDefensivePlayer);
    if (iRole < 0 || iRole >= _kInfieldRoles)
    {
        return;
    }
    const _OutType& out = g.LastPlay.atOut[0];
    const int iOuts = Game_game.iOuts;
    const Player_tPlayer* pLead = _getLeadBaseRunnerAtStartOfPlay();
    if (pLead != nullptr && out.pPlayer == pLead && iOuts < 2 && out.iType == 1)
    {
        switch (out.iBase)
        {
        case BASE_HOME: _Color(_aiLeadRunnerOut[0][iRole]); break;
        case BASE_THIRD: _Color(_aiLeadRunnerOut[1][iRole]); break;
        case BASE_SECOND: _Color(_aiLeadRunnerOut[2][iRole]); break;
        default: break;
        }
        return;
    }
    if (out.iType != 1 || iOuts >= 3)
    {
        return;
    }
    if (out.iBase == BASE_SECOND)
    {
        if (_RunnerReachedThird())
        {
            _Color(_aiOutAtSecondRunnerToThird[iRole]);
        }
        return;
    }
    if (out.iBase != BASE_FIRST)
    {
        return;
    }
    const _tOutAtFirst& row = _aOutAtFirst[iRole];
    if (_DecideRunnerOnFirstSecondAdvancedToSecondAndThird())
    {
        _Color(row.iBoth);
    }
    else if (_RunnerReachedThird())
    {
        _Color(iOuts == 2 ? row.iThirdTwoOuts : row.iThird);
    }
    else if (_DecideRunnerOnFirstAdvancedToSecond())
    {
        _Color(row.iSecond);
    }
}

// ---- A run on a one-out play, a runner held at third ----

void _colorOutRunScores()
{
    const __CommentaryGuru& g = _CommentaryGuru;
    if (g.HitGuru.iLastHitType != GEvt_kHTGrounder)
    {
        return;
    }
    constexpr int aiByRole[_kInfieldRoles] = {8381, 8382, 8377, 8378, 8380, 8379};
    const int iRole = _FieldingRole(g.LastPlay.pDefensivePlayer);
    if (iRole >= 0 && iRole < _kInfieldRoles)
    {
        _Color(aiByRole[iRole]);
    }
}

// Nothing is said of a runner held at third: the remark is a deliberate silence.
void _colorCantAdvanceThird() {}

// ---- Sacrifice bunts ----

// Which runners stood on base as the pitcher took the mound.
struct _tStart
{
    bool b1, b2, b3;
};

_tStart _StartRunners()
{
    const AudioComment_StartOfPlayType& s = _CommentaryGuru.StartOfPlay;
    return {s.pRunnerOnFirst != nullptr, s.pRunnerOnSecond != nullptr, s.pRunnerOnThird != nullptr};
}

// The bunt that was fielded and thrown on for the out(s); the first out made at first.
int _BuntOutAtFirst(int iNumOuts, int iOuts)
{
    const _tStart r = _StartRunners();
    const int iRuns = _CommentaryGuru.LastPlay.iRuns;
    const bool bNobodyOnNow = _DecideRunnersOnBase() == 0;
    const bool bBoth = _DecideRunnerOnFirstSecondAdvancedToSecondAndThird() != 0;
    if (iOuts == 3)
    {
        return iNumOuts == 2 ? 8767 : 8762;
    }
    if (iOuts == 2)
    {
        if (iNumOuts == 2 && bNobodyOnNow)
        {
            return 8764;
        }
        if (iNumOuts == 2 && iRuns == 1)
        {
            return 8765;
        }
        if ((r.b1 && r.b2) || (r.b1 && r.b3 && iNumOuts == 2 && iRuns == 0))
        {
            return 8766;
        }
        if (bBoth && iNumOuts == 1)
        {
            return 8742;
        }
        if (_DecideRunnerOnFirstAdvancedToSecond() && iNumOuts == 1)
        {
            return 8741;
        }
        if (_DecideRunnerOnSecondAdvancedToThird() && iNumOuts == 1)
        {
            return 8743;
        }
        return bNobodyOnNow ? 8763 : _kNoBank;
    }
    if (iOuts == 1)
    {
        if (bBoth && iNumOuts == 1)
        {
            return 8740;
        }
        if ((_DecideRunnerOnFirstAdvancedToSecond() || _DecideRunnerOnSecondAdvancedToThird()) &&
            iNumOuts == 1)
        {
            return 8738;
        }
        return bNobodyOnNow ? 8763 : _kNoBank;
    }
    return _kNoBank;
}

// The one out made on a lead runner at second, third or home.
int _BuntOutElsewhere(int iBase, int iOuts)
{
    const _tStart r = _StartRunners();
    const bool bFirstAlone = r.b1 && !r.b2 && !r.b3;
    const bool bSecondAlone = r.b2 && !r.b1 && !r.b3;
    switch (iBase)
    {
    case BASE_SECOND:
        if (r.b1 && r.b2)
        {
            return iOuts == 1 ? 8757 : iOuts == 2 ? 8760 : _kNoBank;
        }
        return bFirstAlone && iOuts < 2 ? 8755 : _kNoBank;
    case BASE_THIRD:
        if (r.b1 && r.b2)
        {
            return iOuts == 1 ? 8756 : iOuts == 2 ? 8759 : _kNoBank;
        }
        if (bSecondAlone)
        {
            return iOuts == 1 ? 8758 : iOuts == 2 ? 8761 : _kNoBank;
        }
        return _kNoBank;
    case BASE_HOME:
        if (!r.b3)
        {
            return _kNoBank;
        }
        // A squeeze: the runner from third was going with the pitch.
        return Aud_tCommentary.iStolenBaseAttempt == BASE_HOME ? 8770 : 8769;
    default: return _kNoBank;
    }
}

// A bunt caught in the air.
int _BuntCaught(int iNumOuts, int iOuts)
{
    const _tStart r = _StartRunners();
    const bool bAnyOn = r.b1 || r.b2 || r.b3;
    switch (iOuts)
    {
    case 3: return iNumOuts == 3 ? 8771 : iNumOuts == 2 ? 8775 : _kNoBank;
    case 2:
        if (iNumOuts == 1)
        {
            return bAnyOn ? 8774 : 8776;
        }
        return iNumOuts == 2 ? 8772 : _kNoBank;
    case 1:
        if (iNumOuts == 1)
        {
            return bAnyOn ? 8771 : 8776;
        }
        return _kNoBank;
    default: return _kNoBank;
    }
}

int _BuntBank()
{
    const AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    const int iNumOuts = play.iNumOutsLastPlay;
    const int iOuts = Game_game.iOuts;
    const _OutType& out = play.atOut[0];
    if (out.iType == 0)
    {
        return _BuntCaught(iNumOuts, iOuts);
    }
    if (iNumOuts == 3)
    {
        return 8768;
    }
    if (out.iBase == BASE_FIRST)
    {
        return _BuntOutAtFirst(iNumOuts, iOuts);
    }
    return iNumOuts == 1 ? _BuntOutElsewhere(out.iBase, iOuts) : _kNoBank;
}

// ---- Pitcher jams ----

// The jam remarks' common tests: the draw, two or more on, no run yet for the batting side this
// inning and the lead within 3.
bool _JamSituation(int* piDelta)
{
    if (_AudioRand() % 10 >= 3)
    {
        return false;
    }
    if (_DecideRunnersOnBase() < 2 || _InningLine().nRuns != 0)
    {
        return false;
    }
    const int iDelta = _GetScoreDelta();
    if (iDelta < -3 || iDelta > 3)
    {
        return false;
    }
    *piDelta = iDelta;
    return true;
}

// 0 behind, 1 tied, 2 ahead.
int _Sign(int iDelta)
{
    return iDelta < 0 ? 0 : iDelta == 0 ? 1 : 2;
}

// [late][sign][runners - 2]
constexpr int _aiIntoJam[2][3][2] = {
    {{8474, 8475}, {8476, 8477}, {8478, 8479}},
    {{8480, 8481}, {8482, 8483}, {8484, 8485}},
};
// [late][sign][outs - 1]
constexpr int _aiOuttaJam[2][3][3] = {
    {{8486, 8487, 8488}, {8489, 8490, 8491}, {8492, 8493, 8494}},
    {{8495, 8496, 8497}, {8498, 8499, 8500}, {8501, 8502, 8503}},
};

int _Late()
{
    return Game_game.iInning >= 7 ? 1 : 0;
}

}  // namespace

// ---- Runner movement ----

int _DecideRunnerOnFirstAdvancedToSecond()
{
    return _Advanced(_CommentaryGuru.StartOfPlay.pRunnerOnFirst, BASE_SECOND);
}

int _DecideRunnerOnFirstAdvancedToThird()
{
    return _Advanced(_CommentaryGuru.StartOfPlay.pRunnerOnFirst, BASE_THIRD);
}

int _DecideRunnerOnFirstAdvancedHome()
{
    return _Advanced(_CommentaryGuru.StartOfPlay.pRunnerOnFirst, BASE_HOME);
}

int _DecideRunnerOnSecondAdvancedToThird()
{
    return _Advanced(_CommentaryGuru.StartOfPlay.pRunnerOnSecond, BASE_THIRD);
}

int _DecideRunnerOnThirdAdvancedHome()
{
    return _Advanced(_CommentaryGuru.StartOfPlay.pRunnerOnThird, BASE_HOME);
}

int _DecideRunnerOnFirstSecondAdvancedToSecondAndThird()
{
    return _DecideRunnerOnFirstAdvancedToSecond() && _DecideRunnerOnSecondAdvancedToThird() ? 1 : 0;
}

Player_tPlayer* _getLeadBaseRunnerAtStartOfPlay()
{
    const AudioComment_StartOfPlayType& s = _CommentaryGuru.StartOfPlay;
    if (s.pRunnerOnThird != nullptr)
    {
        return s.pRunnerOnThird;
    }
    return s.pRunnerOnSecond != nullptr ? s.pRunnerOnSecond : s.pRunnerOnFirst;
}

// ---- Jams ----

int _colorPitcherIntoJam()
{
    int iDelta = 0;
    if (!_JamSituation(&iDelta))
    {
        return 0;
    }
    const int iRunners = _DecideRunnersOnBase();
    _playBank(_aiIntoJam[_Late()][_Sign(iDelta)][iRunners - 2], AudioComment_kPitcherJamComment,
              0.0f);
    return 1;
}

int _colorPitcherOuttaJam()
{
    int iDelta = 0;
    if (!_JamSituation(&iDelta))
    {
        return 0;
    }
    const int iOuts = Game_game.iOuts;
    if (iOuts >= 1 && iOuts <= 3)
    {
        _playBank(_aiOuttaJam[_Late()][_Sign(iDelta)][iOuts - 1], AudioComment_kPitcherJamComment,
                  0.0f);
    }
    return 1;
}

// ---- Entry points ----

void AudioComment_PlayerHoldBall(int a_iPlayer)
{
    AudioComment_LastPlayType& play = _CommentaryGuru.LastPlay;
    if (play.pDefensivePlayer == nullptr && a_iPlayer >= 0 && a_iPlayer < PLAYER_ROLES)
    {
        play.pDefensivePlayer = Player_applayer[a_iPlayer];
    }
}

void AudioComment_colorLastPlay()
{
    const __CommentaryGuru& g = _CommentaryGuru;
    if (!g.HitGuru.bHit)
    {
        return;
    }
    if (g.HitGuru.bGroundRuleDouble || _DecideHitFoul() || g.bDivingCatch)
    {
        return;
    }
    const int iRuns = int(_InningLine().nRuns) - g.StartOfPlay.iRuns;
    const int iNumOuts = g.LastPlay.iNumOutsLastPlay;
    const int iHitType = g.HitGuru.iLastHitType;
    const _tStart r = _StartRunners();
    if (iRuns == 1 && iNumOuts == 1)
    {
        _colorOutRunScores();
        return;
    }
    if (!_DecideRunnerOnThirdAdvancedHome() && r.b3 && !r.b1 && !r.b2 && iNumOuts == 1 &&
        g.LastPlay.iRuns == 0 && Game_game.iOuts < 3)
    {
        _colorCantAdvanceThird();
        return;
    }
    if (iNumOuts == 1 && iHitType != GEvt_kHTGrounder && iHitType != GEvt_kHTBunt &&
        g.LastPlay.atOut[0].iType == 0)
    {
        if (_colorPitcherOuttaJam() == 0)
        {
            _colorLastPlayOneOutCaughtGeneric();
        }
        return;
    }
    if (iHitType == GEvt_kHTGrounder && iNumOuts == 1)
    {
        if (_colorPitcherOuttaJam() == 0)
        {
            _colorLastPlayOutGrounder();
        }
        return;
    }
    if (iHitType != GEvt_kHTBunt)
    {
        return;
    }
    _Bank(_BuntBank());
}
