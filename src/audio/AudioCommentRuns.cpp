// Runs and the play's result: the play-by-play call of a runner scoring (by how the bases were
// filled when the play began and the hit the commentary expects), the play's classification for
// the batter, the run-scored colour, the ground-rule double call, the situation remark as the
// pitcher takes the mound, and the router's small resets.

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"

namespace
{

// ---- Run-scored play-by-play ----

enum _eName : uint8_t
{
    _kNoName,
    _kName,
    _kExcitedName,
};

// The role a row matches; _kAnyRunner is any runner not matched by the rows before it.
constexpr int _kAnyRunner = -1;

struct _tRunCall
{
    int iRole;
    int iBank;
    _eName eName;
};

// One cell: its rows in the order they are tested (iBank 0 ends a cell early).
struct _tRunCell
{
    _tRunCall aRows[4];
};

constexpr int _kGroups = 3;  // single, double, triple

constexpr int B = PLAYER_ROLE_BATTER;
constexpr int R1 = PLAYER_ROLE_RUNNERONFIRST;
constexpr int R2 = PLAYER_ROLE_RUNNERONSECOND;
constexpr int R3 = PLAYER_ROLE_RUNNERONTHIRD;

// Indexed by the situation at the start of the play, then single, double, triple. The runner
// roles are those of the start of the play, so in the first-and-third situation the runner on
// third is tested where a triple's row would look at the empty second role.
constexpr _tRunCell _aRunCalls[8][_kGroups] = {
    // _kBasesEmpty
    {{{{_kAnyRunner, 1885, _kNoName}}},
     {{{_kAnyRunner, 1888, _kNoName}}},
     {{{_kAnyRunner, 1891, _kNoName}}}},
    // _kRunnerOnFirst
    {{{{R1, 1894, _kNoName}, {B, 1900, _kNoName}}},
     {{{R1, 1902, _kNoName}, {B, 1903, _kNoName}}},
     {{{R1, 1905, _kNoName}, {B, 1906, _kNoName}}}},
    // _kRunnerOnSecond
    {{{{R2, 1942, _kNoName}, {_kAnyRunner, 1945, _kNoName}}},
     {{{R2, 1946, _kExcitedName}, {B, 1948, _kNoName}}},
     {{{R2, 1949, _kExcitedName}, {B, 1954, _kNoName}}}},
    // _kRunnerOnThird
    {{{{B, 1973, _kNoName}, {_kAnyRunner, 1970, _kName}}},
     {{}},
     {{{R3, 1977, _kName}, {B, 1979, _kNoName}}}},
    // _kRunnersOnFirstAndSecond
    {{{{R2, 1908, _kNoName}, {R1, 1909, _kExcitedName}, {B, 1913, _kExcitedName}}},
     {{{R2, 1915, _kNoName}, {R1, 1916, _kExcitedName}, {B, 1917, _kExcitedName}}},
     {{}}},
    // _kRunnersOnFirstAndThird
    {{{{R3, 1921, _kName}, {R1, 1929, _kNoName}, {B, 1930, _kName}}},
     {{{R3, 1931, _kName}, {R1, 1933, _kNoName}, {B, 1934, _kName}}},
     {{{R3, 1935, _kName}, {R1, 1936, _kName}, {B, 1937, _kName}}}},
    // _kRunnersOnSecondAndThird
    {{{{R3, 1955, _kName}, {R2, 1956, _kExcitedName}, {B, 1958, _kNoName}}},
     {{{R3, 1959, _kName}, {R2, 1960, _kName}, {B, 1962, _kNoName}}},
     {{{R3, 1963, _kName}, {R2, 1967, _kExcitedName}, {B, 1969, _kNoName}}}},
    // _kBasesLoaded
    {{{{R3, 1980, _kName},
       {R2, 1982, _kNoName},
       {R1, 1984, _kNoName},
       {_kAnyRunner, 1989, _kNoName}}},
     {{}},
     {{}}},
};

static_assert(std::size(_aRunCalls) == _kBasesLoaded + 1);

// The expected hit's group (0 single, 1 double, 2 triple), or -1 for none.
int _PlayGroup(_enumPlayTypes eType)
{
    switch (eType)
    {
    case AudioComment_kPlayTypeNULL:
    case AudioComment_kPlayTypeSingle: return 0;
    case AudioComment_kPlayTypeDouble: return 1;
    case AudioComment_kPlayTypeTriple: return 2;
    default: return -1;
    }
}

bool _VoiceFree()
{
    return _CommentaryGuru.pVoice != nullptr &&
           _CommentaryGuru.pVoice->eStatus == VOICE_STATUS_FREE;
}

// Nothing is counted for a runner already out, at three outs, while a fly is still up, or when
// an infielder holds the ball with two out (the third out is coming).
bool _RunStands(const Player_tPlayer* pRunner)
{
    if (pRunner->pbaserunner != nullptr && pRunner->pbaserunner->boolOut)
    {
        return false;
    }
    if (Game_game.iOuts == 3 || Game_game.iState == GAME_STATE_HITINAIR)
    {
        return false;
    }
    const Player_tPlayer* pHolder = Ball_ballGame.pplayer;
    return !(pHolder != nullptr && pHolder->iRole >= PLAYER_ROLE_PITCHER &&
             pHolder->iRole <= PLAYER_ROLE_SHORTSTOP && Game_game.iOuts == 2);
}

// ---- Run-scored colour ----

// Lead bands: tied, ahead 1-2, 3-4, 5-6, 7+, behind 1-2, 3-4, 5-6, 7+.
int _LeadBand(int iLead)
{
    if (iLead == 0)
    {
        return 0;
    }
    const int iBand = std::min((std::abs(iLead) + 1) / 2, 4);
    return iLead > 0 ? iBand : 4 + iBand;
}

// Rows: inning 1, 2-4, 5-6, 7-8.
constexpr int _aiRunScoredBanks[4][9] = {
    {7832, 7833, 7834, 7835, 7836, 7837, 7838, 7839, 7840},
    {7841, 7845, 7846, 7847, 7848, 7849, 7850, 7851, 7852},
    {7853, 7854, 7857, 7858, 7859, 7860, 7861, 7862, 7863},
    {7864, 7865, 7866, 7870, 7871, 7872, 7873, 7874, 7875},
};

int _InningRow(int iInning)
{
    if (iInning == 1)
    {
        return 0;
    }
    if (iInning >= 2 && iInning <= 4)
    {
        return 1;
    }
    if (iInning == 5 || iInning == 6)
    {
        return 2;
    }
    return iInning == 7 || iInning == 8 ? 3 : -1;
}

constexpr int _kBankSqueezeOutHome = 8745;
constexpr int _kBankSqueezeOut = 8744;
constexpr int _kBankSqueezeHome = 8749;
constexpr int _kBankSqueeze = 8750;
constexpr int _kBankGroundRuleDouble = 1761;

// ---- The situation remark ----

constexpr int _aiSituationBanks[3][8] = {
    {1540, 1541, 1542, 1543, 1544, 1545, 1546, 1547},
    {1548, 1552, 1553, 1554, 1555, 1556, 1557, 1558},
    {1559, 1560, 1561, 1567, 1568, 1569, 1570, 1571},
};

GEvt_tSide _Side(const Team_tTeam* pTeam)
{
    return pTeam != nullptr && pTeam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// Runs of the play the box score has already put in the line score: it lets a run count during
// the play once no force can take it back, so its pending runs alone miss them. The line as the
// pitcher took the mound is the commentary's own.
int _RunsApplied()
{
    if (Team_pteamOffense == nullptr)
    {
        return 0;
    }
    GStats_tInningStats line{};
    GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_Side(Team_pteamOffense)), Game_game.iInning);
    return int(line.nRuns) - _CommentaryGuru.StartOfPlay.iRuns;
}

}  // namespace

void AudioComment_pbpRun(Player_tPlayer* a_pPlayer)
{
    if (a_pPlayer == nullptr || !_RunStands(a_pPlayer))
    {
        return;
    }
    _CommentaryGuru.LastPlay.iRuns += 1;
    if (_CommentaryGuru.LastPlay.iNumOutsLastPlay > 0 || _CommentaryGuru.PitchGuru.bHitByPitch ||
        !_VoiceFree() || Coll_WillBeDefiniteHomeRun(40.0f) || _DecideHitFoul())
    {
        return;
    }
    const int iSituation = int(_CommentaryGuru.StartOfPlay.eSituation);
    const int iGroup = _PlayGroup(_CommentaryGuru.BaseRunnerGuru.eProbablePlayType);
    if (iSituation < _kBasesEmpty || iSituation > _kBasesLoaded || iGroup < 0)
    {
        return;
    }
    for (const _tRunCall& row : _aRunCalls[iSituation][iGroup].aRows)
    {
        if (row.iBank == 0)
        {
            return;
        }
        if (row.iRole != _kAnyRunner && Player_applayer[row.iRole] != a_pPlayer)
        {
            continue;
        }
        // The name said is the role's (the "any runner" row of third-only names the runner on
        // third, the one runner who can score there).
        const int iNameRole = row.iRole != _kAnyRunner ? row.iRole : PLAYER_ROLE_RUNNERONTHIRD;
        const int iName = row.eName == _kName          ? _getPlayerName(iNameRole)
                          : row.eName == _kExcitedName ? _getPlayerNameHI(iNameRole)
                                                       : -1;
        if (row.eName != _kNoName && iName >= 0)
        {
            _playBankIndexStiched(row.iBank, iName, AudioComment_kBaseRunningComment, 0.0f);
        }
        else
        {
            _playBank(row.iBank, AudioComment_kBaseRunningComment, 0.0f);
        }
        return;
    }
}

_enumPlayTypes _GetLastPlay()
{
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (Game_game.iBalls == 4 ||
        (pBatter != nullptr && pBatter->pbaserunner != nullptr && pBatter->pbaserunner->boolOut))
    {
        return AudioComment_kPlayTypeNULL;
    }
    const int iBase = GStats_GetLastBaseTouched();
    if (iBase < 1 || iBase > 4)
    {
        return AudioComment_kPlayTypeNULL;
    }
    static constexpr int kBaseType[5] = {0, AudioComment_kPlayTypeSingle,
                                         AudioComment_kPlayTypeDouble, AudioComment_kPlayTypeTriple,
                                         AudioComment_kPlayTypeHomeRun};
    int iRuns = std::max(GStats_GetRunsScoredLastPlay(), 0) + std::max(_RunsApplied(), 0);
    // Runs scored behind an error must not turn a single into a double: a hit's types hold at
    // most three runs.
    if (iBase < 4)
    {
        iRuns = std::min(iRuns, 3);
    }
    return _enumPlayTypes(uint8_t(kBaseType[iBase] + iRuns));
}

int Aud_CommentaryLastPlay()
{
    const _enumPlayTypes eType = _GetLastPlay();
    _CommentaryGuru.LastPlay.eLastPlayOffense = eType;
    switch (eType)
    {
    case AudioComment_kPlayTypeSingleRunScoring:
    case AudioComment_kPlayTypeSingle2RunScoring:
    case AudioComment_kPlayTypeSingle3RunScoring:
    case AudioComment_kPlayTypeDoubleRunScoring:
    case AudioComment_kPlayTypeDouble2RunScoring:
    case AudioComment_kPlayTypeDouble3RunScoring:
    case AudioComment_kPlayTypeTripleRunScoring:
    case AudioComment_kPlayTypeTriple2RunScoring:
    case AudioComment_kPlayTypeTriple3RunScoring:
    case AudioComment_kPlayTypeHomeRun: return AudioComment_colorRunScored(eType, 0);
    default: return 0;
    }
}

int AudioComment_GetLastPlayType()
{
    return _CommentaryGuru.LastPlay.eLastPlayOffense;
}

int AudioComment_colorRunScored(int, int a_bPlay)
{
    if (Team_pteamOffense == nullptr || Team_pteamDefense == nullptr)
    {
        return 0;
    }
    if (_CommentaryGuru.HitGuru.iLastHitType == GEvt_kHTBunt && _DecideRunnerOnThird() &&
        Game_game.iOuts < 2)
    {
        const bool bHome = Aud_tCommentary.iStolenBaseAttempt == 4;
        const int iBank = _CommentaryGuru.LastPlay.iNumOutsLastPlay > 0
                              ? (bHome ? _kBankSqueezeOutHome : _kBankSqueezeOut)
                              : (bHome ? _kBankSqueezeHome : _kBankSqueeze);
        _playColor(iBank, AudioComment_kPlayResultColor, 0.0f);
        return 1;
    }
    // In the testing form the play's run is not in the score yet.
    const int iOffense = GStats_GetTheScore(_Side(Team_pteamOffense)) + (a_bPlay ? 0 : 1);
    const int iDefense = GStats_GetTheScore(_Side(Team_pteamDefense));
    const int iRow = _InningRow(Game_game.iInning);
    if (iRow < 0 || (iRow == 1 && iOffense == 0 && iDefense == 0))
    {
        return 0;
    }
    const int iBank = _aiRunScoredBanks[iRow][_LeadBand(iOffense - iDefense)];
    if (_colorBankValid(iBank, AudioComment_kPlayResultColor) < 0)
    {
        return 0;
    }
    if (a_bPlay)
    {
        _playColor(iBank, AudioComment_kPlayResultColor, 0.0f);
    }
    return 1;
}

void Aud_CommentaryGroundRuleDouble()
{
    _playBank(_kBankGroundRuleDouble, AudioComment_kGroundRuleDouble, 0.0f);
}

void Aud_CommentarySituation()
{
    const int iOuts = Game_game.iOuts;
    if (iOuts < 0 || iOuts > 2)
    {
        return;
    }
    _playBank(_aiSituationBanks[iOuts][_getBaseSituation()], AudioComment_kStandOnMoundComment,
              1.0f);
}

void AudioCOmment_CheckforFirstTwoBattersOut()
{
    if (Game_game.iOuts != 2 || Team_pteamOffense == nullptr)
    {
        return;
    }
    GStats_tInningStats line{};
    GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_Side(Team_pteamOffense)), Game_game.iInning);
    // The box score counts an appearance once it is over; the batter now at the plate is one
    // of the first two as well.
    if (line.nPA + 1 == 2)
    {
        _CommentaryGuru.bPotentialTwoOutRally = 0;
    }
}

void Aud_ClearDoublePlay()
{
    _CommentaryGuru.BaseRunnerGuru.eDoublePlayState = DoublePlay_kStateNull;
}

void Aud_ClearBaseHit()
{
    _CommentaryGuru.bDefiniteHomeRunPbpSaid = 0;
}
