// Base hits: the landing call when a fair ball got past the outfield (down a line, into a gap, off
// the wall, with runners coming around), the estimate of how far the batter will get made at that
// moment from the fielding timing model, and the colour remarks the batter-on-base colour asks
// for once he stands on base: the result with its runs, the pitch he hit against his hot and cold
// cells, and his own remark on a double.

#include <initializer_list>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/Base.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsAttributes.h"

namespace
{

constexpr float _kShortestCalledFeet = 175.0f;
constexpr int _kExtraFramesAtSecond = 30;  // the turn at second and the way back to the bag

int _Location()
{
    const int iLocation = Aud_tCommentary.iLastLandLocation;
    return iLocation >= 0 && iLocation < GEvt_FP_NUM_FIELDPOSITIONS ? iLocation : GEvt_FP_NULL;
}

bool _LocationIn(std::initializer_list<GEvt_tFieldLocation> locations)
{
    const int iLocation = _Location();
    for (const GEvt_tFieldLocation e : locations)
    {
        if (iLocation == e)
        {
            return true;
        }
    }
    return false;
}

// The ball is short of the outfielder in the role: 1 in front, 0 past him, -1 nobody there.
int _InFrontOf(Player_enumRole eRole)
{
    const Player_tPlayer* pFielder = Player_applayer[eRole];
    if (pFielder == nullptr)
    {
        return -1;
    }
    return Ball_ballGame.fXYDistanceFromHome < pFielder->fDistanceFromHome ? 1 : 0;
}

// Angles below 45 degrees are the right-field side.
bool _RightSide()
{
    return _CommentaryGuru.HitGuru.iLastHitAngle < 45.0f;
}

// The corner outfielder on the ball's side.
int _InFrontOfCorner()
{
    return _InFrontOf(_RightSide() ? PLAYER_ROLE_RIGHTFIELD : PLAYER_ROLE_LEFTFIELD);
}

// Both outfielders on the ball's side (centre and the corner); -1 when either role is empty.
int _InFrontOfBoth()
{
    const int iCentre = _InFrontOf(PLAYER_ROLE_CENTERFIELD);
    const int iCorner = _InFrontOfCorner();
    if (iCentre < 0 || iCorner < 0)
    {
        return -1;
    }
    return iCentre != 0 && iCorner != 0 ? 1 : 0;
}

// The landing call's bank, 0 for none (-1 from the outfielder tests also says nothing).
int _BaseHitBank(_enumPlayTypes ePlay)
{
    const bool bSingle = ePlay == AudioComment_kPlayTypeSingle;
    const bool bThird = _DecideBaseRunnerOnThird() != 0;
    const bool bSecond = _DecideBaseRunnerOnSecond() != 0;
    if (_DecideHitDownLines())
    {
        if (!bSingle)
        {
            return 1070;
        }
        if (_InFrontOfCorner() != 1)
        {
            return 0;
        }
        return _LocationIn({GEvt_FP_7L, GEvt_FP_9L, GEvt_FP_7LD, GEvt_FP_9LD}) ? 2334 : 2333;
    }
    if (_DecideHitInGap())
    {
        if (bThird && bSecond)
        {
            return 1072;
        }
        if (bThird)
        {
            return 1074;
        }
        if (bSecond)
        {
            return 1079;
        }
        if (!bSingle)
        {
            return 1081;
        }
        if (_InFrontOfBoth() != 1)
        {
            return 0;
        }
        return _LocationIn({GEvt_FP_78, GEvt_FP_89, GEvt_FP_78D, GEvt_FP_89D, GEvt_FP_78XD}) ? 2338
                                                                                             : 2333;
    }
    if (Coll_BallHitHitWall())
    {
        if (_LocationIn({GEvt_FP_7D, GEvt_FP_9D, GEvt_FP_8XDA, GEvt_FP_8XDB}))
        {
            return 2339;
        }
        return _LocationIn({GEvt_FP_89XD}) ? 2344 : 0;
    }
    if (bSingle)
    {
        const int iInFront = _InFrontOfBoth();
        if (iInFront < 0)
        {
            return 0;
        }
        return iInFront != 0 ? 2333 : bThird ? 1085 : 0;
    }
    if (bThird && bSecond)
    {
        return 1083;
    }
    if (bSecond)
    {
        return 1087;
    }
    return bThird ? 1085 : 0;
}

// The batter's name-list record when player-specific remarks may be made for him.
AudioComment_tPlayerSpecificFixed* _BatterRecord(Player_tPlayer* pBatter)
{
    if (pBatter == nullptr || pBatter->pteam == nullptr || !_DecideCanPlayPlayerSpecific(pBatter) ||
        pBatter->iRosterID < 0 || pBatter->iRosterID >= AUDIOCOMMENT_TEAM_NAMES)
    {
        return nullptr;
    }
    if (pBatter->pteam == Team_pteamAway)
    {
        return &_CommentaryGuru.aAwayNameList[pBatter->iRosterID];
    }
    if (pBatter->pteam == Team_pteamHome)
    {
        return &_CommentaryGuru.aHomeNameList[pBatter->iRosterID];
    }
    return nullptr;
}

// The strike zone's nine cells as the hot-zone ratings name them, and the remarks on a hot and a
// cold cell.
struct _tZoneCell
{
    int iCell;
    Stat_tHotZone eZone;
    int iHotBank;
    int iColdBank;
};
constexpr _tZoneCell _aZoneCells[] = {
    {6, Stat_kHotZone00, 7501, 7510},  {7, Stat_kHotZone01, 7502, 7514},
    {8, Stat_kHotZone02, 7503, 7515},  {11, Stat_kHotZone10, 7508, 7520},
    {12, Stat_kHotZone11, 7497, 7509}, {13, Stat_kHotZone12, 7504, 7516},
    {16, Stat_kHotZone20, 7507, 7519}, {17, Stat_kHotZone21, 7506, 7518},
    {18, Stat_kHotZone22, 7505, 7517},
};
constexpr int _kCellDownTheMiddle = 12;

// By GEvt_enumPitchType 0..8.
constexpr int _aiMiddleBanks[9] = {7496, 7488, 7490, 7492, 7489, 7494, 7491, 7495, 7493};

}  // namespace

int AudioComment_EstimatePlayType(int iToFirst, int iSecondToFirst, int iBallToFirst,
                                  int* piFrameDiff)
{
    const int iMargin = iToFirst - iBallToFirst;
    _enumPlayTypes ePlay = AudioComment_kPlayTypeNULL;
    int iDiff = iMargin;
    if (iBallToFirst > iToFirst + 2 * iSecondToFirst)
    {
        ePlay = AudioComment_kPlayTypeTriple;
        iDiff = iMargin + 2 * iSecondToFirst;
    }
    else if (iBallToFirst > iToFirst + iSecondToFirst)
    {
        ePlay = AudioComment_kPlayTypeDouble;
        iDiff = iMargin + iSecondToFirst;
    }
    else if (iToFirst < iBallToFirst)
    {
        ePlay = AudioComment_kPlayTypeSingle;
    }
    if (piFrameDiff != nullptr)
    {
        *piFrameDiff = iDiff;
    }
    return ePlay;
}

_enumPlayTypes _DecideBaseRunnerPlayType(int* piFrameDiff)
{
    if (piFrameDiff != nullptr)
    {
        *piFrameDiff = 0;
    }
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pBatter == nullptr || pBatter->pcharacter == nullptr)
    {
        return AudioComment_kPlayTypeNULL;
    }
    const Vector3_tVector& vFirst = AudioComment_avBasePositions[0];
    const Vector3_tVector& vSecond = AudioComment_avBasePositions[1];
    const Vector3_tVector vAt = pBatter->pcharacter->vectorPosition;
    const int iToFirst =
        AI_Query_Move(pBatter, PLAYER_URGENCY_HIGH, &vAt, &vFirst, BASE_FIRST, 1.0f, 0.0f, 0.0f, 0);
    // A leg from second back to first stands for each base beyond first.
    const int iLeg = AI_Query_Move(pBatter, PLAYER_URGENCY_HIGH, &vSecond, &vFirst, BASE_FIRST,
                                   1.0f, 0.0f, 0.0f, 0) +
                     _kExtraFramesAtSecond;
    return _enumPlayTypes(AudioComment_EstimatePlayType(
        iToFirst, iLeg, tAiData.iBallTimeToBase[BASE_FIRST], piFrameDiff));
}

void AudioComment_pbpBaseHit()
{
    __CommentaryGuru& g = _CommentaryGuru;
    const _enumPlayTypes ePlay = _DecideBaseRunnerPlayType(nullptr);
    g.BaseRunnerGuru.eProbablePlayType = ePlay;
    if (ePlay == AudioComment_kPlayTypeNULL || Coll_BallHitGroundRuleDouble() ||
        !(Ball_ballGame.fXYDistanceFromHome >= _kShortestCalledFeet))
    {
        return;
    }
    const int iBank = _BaseHitBank(ePlay);
    if (iBank == 0)
    {
        return;
    }
    _playBank(iBank, AudioComment_kBaseHit, 0.0f);
    g.HitGuru.bBaseHit = 1;
}

int _colorBaseHit(_enumPlayTypes a_ePlay)
{
    if (_CommentaryGuru.LastPlay.bCommentBatterAtBase)
    {
        return 0;
    }
    int iBank = 0;
    switch (a_ePlay)
    {
    case AudioComment_kPlayTypeSingleRunScoring:
    case AudioComment_kPlayTypeSingle2RunScoring:
    case AudioComment_kPlayTypeSingle3RunScoring:
        iBank = 2259 + (a_ePlay - AudioComment_kPlayTypeSingleRunScoring);
        break;
    case AudioComment_kPlayTypeDouble:
    case AudioComment_kPlayTypeDoubleRunScoring:
    case AudioComment_kPlayTypeDouble2RunScoring:
    case AudioComment_kPlayTypeDouble3RunScoring:
        iBank = 2262 + (a_ePlay - AudioComment_kPlayTypeDouble);
        break;
    case AudioComment_kPlayTypeTriple:
    case AudioComment_kPlayTypeTripleRunScoring:
    case AudioComment_kPlayTypeTriple2RunScoring:
    case AudioComment_kPlayTypeTriple3RunScoring:
        iBank = 2269 + (a_ePlay - AudioComment_kPlayTypeTriple);
        break;
    default: return 0;
    }
    _playBank(iBank, AudioComment_kPlayResultColor, 0.0f);
    return 1;
}

int _colorBaseHitPitchType()
{
    if (_DecideHitInfield())
    {
        return 0;
    }
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    const int iTarget = Game_game.iPitchTargetLocation;
    if (pBatter == nullptr || pBatter->pstats == nullptr || iTarget < 0 || iTarget > 24)
    {
        return 0;
    }
    int iCell = iTarget;
    if (pBatter->pbatter != nullptr && pBatter->pbatter->boolLeftHanded)
    {
        // As the batter sees it: the inside column on his side of the plate.
        iCell = 5 * (iTarget / 5) + (4 - iTarget % 5);
    }
    const _tZoneCell* pCell = nullptr;
    for (const _tZoneCell& cell : _aZoneCells)
    {
        if (cell.iCell == iCell)
        {
            pCell = &cell;
        }
    }
    int iBank = 0;
    if (iCell == _kCellDownTheMiddle)
    {
        const int iType = Aud_tCommentary.iLastPitchType;
        iBank = iType >= 0 && iType < 9 ? _aiMiddleBanks[iType] : 0;
    }
    else if (pCell != nullptr)
    {
        const int iSide = pBatter->pteam != nullptr ? pBatter->pteam->boolHomeTeam : 0;
        const float fValue = Stats_GetHotZoneAttribute(iSide, pBatter->pstats, pCell->eZone);
        // Ratings come in halves from -1 to 1: half hot counts, half cold does not.
        iBank = fValue >= 0.5f ? pCell->iHotBank : fValue < -0.5f ? pCell->iColdBank : 0;
    }
    if (iBank == 0 || _colorBankValid(iBank, AudioComment_kBatterOnBase) == -1)
    {
        return 0;
    }
    _playColor(iBank, AudioComment_kBatterOnBase, 0.0f);
    return 1;
}

int _colorDouble(_enumPlayTypes a_ePlay)
{
    if (a_ePlay != AudioComment_kPlayTypeDouble)
    {
        return 0;
    }
    AudioComment_tPlayerSpecificFixed* pRecord = _BatterRecord(Player_applayer[PLAYER_ROLE_BATTER]);
    if (pRecord == nullptr)
    {
        return 0;
    }
    const int iClip = pRecord->getCommentIndex(epsDouble);
    if (iClip == -1)
    {
        return 0;
    }
    // His one remark on a double: not heard again this game.
    pRecord->clearCommentIndex(epsDouble);
    _playIndex(iClip, AudioComment_kPlayResultColor, 0.0f);
    return 1;
}

int _colorSinglePlayerSpecific(_enumPlayTypes)
{
    return 0;
}

int _colorTriplePlayerSpecific(_enumPlayTypes)
{
    return 0;
}

int _colorBaseHitLocation()
{
    return 0;
}
