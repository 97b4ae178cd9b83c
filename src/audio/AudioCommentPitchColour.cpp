// The colour voice after a strike or a ball: where a called or swinging strike caught the zone
// or what was wrong with the swing, the pressure, speed or pitch of a strike-out, where a ball
// missed (some only when it barely did), the remarks on a 3-1, 0-2 or 3-0 count, and the walk's
// colour. It speaks only in the pitch sequences that end in colour, and only through the repeat
// windows: a remark heard lately stays unsaid and no other is tried in its place (the walk's
// steps excepted, which pass a refused bank on to the next).

#include <algorithm>
#include <initializer_list>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentPitchColour.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"

namespace
{

// Both the strike and the ball remarks go out under this type, and the walk's steps use it for the
// validity test as well as for playing. The 3-0 remark alone passes AudioComment_kBallComment
// instead.
constexpr AudioComment_enumCommentType _kType = AudioComment_kStrikeComment;
// rand() at or above this picks the swinging strike-out's location remark.
constexpr int _kLocationDraw = 0x40000000;

bool _SequenceIn(std::initializer_list<_tPitchSequenceEnum> sequences)
{
    return std::find(sequences.begin(), sequences.end(), _CommentaryGuru.eCurrentPitchSequence) !=
           sequences.end();
}

// A colour remark; bank 0 (nothing in the table) says nothing.
void _Color(int iBank, AudioComment_enumCommentType eType = _kType)
{
    if (iBank > 0)
    {
        _playColor(iBank, eType, 0.0f);
    }
}

// The last pitch's type, -1 outside the tables.
int _PitchType()
{
    // Callers test for a negative result before casting to size_t, since a cast -1 would index far
    // outside the tables. A type of 9 comes back as -1 just like a negative one.
    const int iType = Aud_tCommentary.iLastPitchType;
    return iType >= 0 && iType < AUDIOCOMMENT_PITCH_TYPES ? iType : -1;
}

int _Hands(const AudioComment_tHands& h)
{
    return _PitcherBatterDifferentHandiness() ? h.iDifferent : h.iSame;
}

// The batter-view cell the strike crossed, -1 for none.
int _StrikeCell()
{
    return _ColorStrikePitchLocation(Game_game.iStrikeLocation);
}

bool _InnerCell(int iCell)
{
    // Cell 12 is row 2, column 2 and so inner; cell 9 is row 1, column 4 and so on the edge.
    const int iRow = iCell / 5;
    const int iColumn = iCell % 5;
    return iRow >= 1 && iRow <= 3 && iColumn >= 1 && iColumn <= 3;
}

// The batting side's line-score row for the current inning.
GStats_tInningStats _InningLine()
{
    // Zeroed first, so with no batting side the row reads as no runs and no plate appearances,
    // which the 3-0 remark takes for an inning just begun.
    GStats_tInningStats line{};
    if (Team_pteamOffense != nullptr)
    {
        GStats_GetLineScore(&line,
                            GStats_GetTeamStatsPtr(
                                Team_pteamOffense->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam),
                            Game_game.iInning);
    }
    return line;
}

// The runners as the game reports them.
_tSituationType _GameRunners()
{
    const bool b1 = BaseRunner_RunnerOnFirst() != 0;
    const bool b2 = BaseRunner_RunnerOnSecond() != 0;
    const bool b3 = BaseRunner_RunnerOnThird() != 0;
    // Tested from the most runners down: each pair below is reached only when the third runner is
    // missing, and the last line only when at most one base is taken.
    if (b1 && b2 && b3)
    {
        return _kBasesLoaded;
    }
    if (b2 && b3)
    {
        return _kRunnersOnSecondAndThird;
    }
    if (b1 && b3)
    {
        return _kRunnersOnFirstAndThird;
    }
    if (b1 && b2)
    {
        return _kRunnersOnFirstAndSecond;
    }
    return b3 ? _kRunnerOnThird : b2 ? _kRunnerOnSecond : b1 ? _kRunnerOnFirst : _kBasesEmpty;
}

bool _PitchOut()
{
    return Team_pteamDefense != nullptr && Team_pteamDefense->pitcher.boolPitchOut != 0;
}

// The fastball speed remark.
int _SpeedBank()
{
    // Clamped before the offset so that no speed overflows it.
    const int iTop = 80 + int(_KFastballSpeedComments.size()) - 1;
    // 72 clamps to 80 and reads entry 0 (8716), 97 reads entry 17 (8709), and 105 clamps to 100
    // and reads entry 20 (8706).
    const int iIndex = std::clamp(Aud_tCommentary.iLastPitchSpeed, 80, iTop) - 80;
    return _KFastballSpeedComments[size_t(iIndex)];
}

// The strike-out's pressure, quick or speed remark, 0 when none fits.
int _StrikeOutRemark()
{
    const int iInning = Game_game.iInning;
    if (iInning >= 6)
    {
        // The out this strike-out makes is one more than the count so far. With two already out it
        // is the third, which the pressure table has no column for.
        const int iOut = Game_game.iOuts + 1;
        // From the sixth inning on this branch always returns, so the three-pitch and speed
        // remarks below belong to innings 1 to 5. A 0 sends _ColorStrikeOut on to how the batter
        // went down.
        if (_GetScoreDelta() != -1 || iOut < 1 || iOut > 2)
        {
            return 0;
        }
        // In the seventh with one out and a runner on second this reads [_kRunnerOnSecond][0][1],
        // which is 8723.
        return AudioComment_aStrikeOutPressure[size_t(_GameRunners())][iInning >= 9 ? 1 : 0]
                                              [size_t(iOut - 1)];
    }
    if (iInning >= 1)
    {
        // Tested before the pitch type, so a three-pitch strike-out that ends on a fastball gets
        // this remark and not its speed.
        if (tPitchRecord.iNumPitchs == 3)
        {
            return 8717;
        }
        if (_PitchType() == PITCHER_PITCHTYPE_FASTBALL)
        {
            return _SpeedBank();
        }
    }
    return 0;
}

// The 3-0 remark: by the runners, the inning's start and the batter.
int _ThreeBallsRemark()
{
    // Loaded bases must be asked about first, because the test for a runner on third would also
    // hold then.
    if (BaseRunner_BasesJuiced())
    {
        return 10474;
    }
    if (BaseRunner_RunnerOnThird() || (BaseRunner_RunnerOnSecond() && Game_game.iOuts < 2))
    {
        return 10475;
    }
    if (BaseRunner_BasesEmpty() && Game_game.iOuts == 0)
    {
        // Empty bases with nobody out can also follow a home run, so the line score has to confirm
        // that nothing has happened yet in the inning.
        const GStats_tInningStats line = _InningLine();
        if (line.nRuns == 0 && line.nPA == 0)
        {
            return 10472;
        }
    }
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pBatter != nullptr && pBatter->iPosition == 1 ? 10473 : 10471;
}

// The walk's step: the bank when its clip may be heard again, else 0.
int _Valid(int iBank)
{
    // A negative answer from _colorBankValid counts as a refusal. Turning it into 0 lets
    // _ColorWalk treat a refused bank and an empty table entry alike and move to its next step.
    return iBank > 0 && _colorBankValid(iBank, _kType) >= 0 ? iBank : 0;
}

}  // namespace

// ---- Hands and the strike colour ----

int _PitcherBatterDifferentHandiness()
{
    const Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    const bool bPitcherLeft =
        pPitcher != nullptr && pPitcher->pfielder != nullptr && pPitcher->pfielder->boolLeftHanded;
    const bool bBatterLeft =
        pBatter != nullptr && pBatter->pbatter != nullptr && pBatter->pbatter->boolLeftHanded;
    return bPitcherLeft != bBatterLeft ? 1 : 0;
}

void _ColorStrikeNoSwing(int, int*)
{
    const int iCell = _StrikeCell();
    // The draw comes last in the condition, so a random number is used up only at this count.
    // Remainders 0, 1 and 2 pass, about three times in ten; otherwise the ordinary location remark
    // follows.
    if (Game_game.iBalls == 3 && Game_game.iStrikes == 1 && _AudioRand() % 10 < 3)
    {
        const int iLead = _GetScoreDelta();
        // The middle cell outranks the score: with a lead of 8, cell 12 gives 10468 and any other
        // cell 10469. A lead of 5 or 6 gives 10470, and anything less 10467.
        _Color(iCell == 12 ? 10468 : iLead >= 7 ? 10469 : iLead >= 5 ? 10470 : 10467);
        return;
    }
    if (Game_game.iBalls == 0 && Game_game.iStrikes == 2 && _AudioRand() % 10 < 3)
    {
        _Color(BaseRunner_RunnerOnThird() && Game_game.iOuts < 2 ? 10477 : 10476);
        return;
    }
    const int iType = _PitchType();
    if (iCell < 0 || iType < 0)
    {
        return;
    }
    _Color(_Hands(AudioComment_aCalledStrikeColour[size_t(iCell)][size_t(iType)]));
}

void _ColorStrikeSwing(int, int*)
{
    const int iCell = _StrikeCell();
    // The inner cells hold bank 0 in the swinging table, so without this turn a miss at a pitch
    // over the middle would pass in silence. An unknown cell goes to the critique too, as it needs
    // only the pitch type.
    if (iCell < 0 || _InnerCell(iCell))
    {
        _ColorStrikeSwingCritique();
        return;
    }
    const int iType = _PitchType();
    if (iType < 0)
    {
        return;
    }
    const bool bDifferent = _PitcherBatterDifferentHandiness() != 0;
    // These three cells are the away column of rows 1 to 3. A same-side slider there skips the aim
    // test and goes straight to the table.
    if (iType == PITCHER_PITCHTYPE_SLIDER && bDifferent &&
        (iCell == 9 || iCell == 14 || iCell == 19))
    {
        // Only a slider aimed off the edge of the plate is one that broke away.
        const int iAimed = Game_game.iPitchTargetLocation2;
        // The upper bound matters because 81 would also divide evenly by 9. An aim at 27 passes as
        // first column; an aim at 40 is neither there nor in the list, so nothing is said.
        const bool bAway =
            iAimed >= 0 && iAimed <= 80 &&
            (iAimed % 9 == 0 ||
             std::find(AudioComment_aSliderAwayAimed.begin(), AudioComment_aSliderAwayAimed.end(),
                       iAimed) != AudioComment_aSliderAwayAimed.end());
        if (!bAway)
        {
            return;
        }
    }
    const AudioComment_tHands& h = AudioComment_aSwingStrikeColour[size_t(iCell)][size_t(iType)];
    _Color(bDifferent ? h.iDifferent : h.iSame);
}

void _ColorStrikeSwingCritique()
{
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    const int iType = _PitchType();
    if (pBatter == nullptr || pBatter->pbatter == nullptr || iType < 0)
    {
        return;
    }
    const Batter_tSwingCritique& c = pBatter->pbatter->swingcritique;
    const bool bEarly = c.boolTooEarly != 0;
    const bool bLate = c.boolTooLate != 0;
    // Slightly and far too high share one column, as do the two degrees of too low below.
    const bool bHigh = c.boolTooHigh != 0 || c.boolWayTooHigh != 0;
    const bool bLow = c.boolTooLow != 0 || c.boolWayTooLow != 0;
    // The paired faults stand before the single ones, or a swing both late and low would be called
    // merely late. For a fastball that swing finds AudioComment_kLateLow and gives 5423. A swing
    // with none of these faults gets no remark.
    const std::pair<bool, AudioComment_eSwingFault> kOrder[] = {
        {bEarly && bHigh, AudioComment_kEarlyHigh},
        {bEarly && bLow, AudioComment_kEarlyLow},
        {bLate && bHigh, AudioComment_kLateHigh},
        {bLate && bLow, AudioComment_kLateLow},
        {bEarly, AudioComment_kEarly},
        {bLate, AudioComment_kLate},
        {bHigh, AudioComment_kHigh},
        {bLow, AudioComment_kLow},
    };
    for (const auto& [bHolds, eFault] : kOrder)
    {
        if (bHolds)
        {
            _Color(_Hands(AudioComment_aSwingCritiqueColour[size_t(iType)][size_t(eFault)]));
            return;
        }
    }
}

// ---- Strike-outs ----

void _ColorStrikeOut(int* anParameter)
{
    // Tried before the null test because this remark needs no parameters. Once a bank is found the
    // method ends, even if the repeat window then keeps it quiet.
    if (const int iBank = _StrikeOutRemark(); iBank > 0)
    {
        _Color(iBank);
        return;
    }
    if (anParameter == nullptr)
    {
        return;
    }
    // The second parameter tells how he went down: 2 leads to the called strike-out, 1 to the
    // swinging one, and other values say nothing. The array must therefore hold at least two
    // entries.
    if (anParameter[1] == 2)
    {
        _ColorStrikeOutNoSwing(anParameter[0], nullptr);
    }
    else if (anParameter[1] == 1)
    {
        _ColorStrikeOutSwing(anParameter[0], nullptr);
    }
}

void _ColorStrikeOutNoSwing(int, int*)
{
    const int iCell = _StrikeCell();
    const int iType = _PitchType();
    if (iCell >= 0 && iType >= 0)
    {
        // This table is indexed by pitch type first and cell second, the reverse of the strike and
        // ball tables.
        _Color(AudioComment_aCalledStrikeOutColour[size_t(iType)][size_t(iCell)]);
    }
}

void _ColorStrikeOutSwing(int eLocation, int*)
{
    // One draw chooses between two kinds of remark: where the pitch went, or what it was. A
    // location branch that finds nothing to say returns and does not fall back on the pitch type.
    const int r = _AudioRand();
    if (r >= _kLocationDraw)
    {
        // The cell comes from the parameter here, while the pitch-type half below looks at
        // Game_game.iStrikeLocation to learn whether the zone was crossed.
        const int iCell = _ColorStrikePitchLocation(eLocation);
        if (iCell < 0)
        {
            return;
        }
        if (iCell == 22)
        {
            // Low in the middle is only remarked on when it was aimed there.
            const int iAimed = Game_game.iPitchTargetLocation2;
            if (iAimed < AUDIOCOMMENT_LOW_MIDDLE_AIMED_FIRST ||
                iAimed > AUDIOCOMMENT_LOW_MIDDLE_AIMED_LAST)
            {
                return;
            }
        }
        _Color(AudioComment_aSwingStrikeOutLocation[size_t(iCell)]);
        return;
    }
    const int iType = _PitchType();
    if (iType < 0)
    {
        return;
    }
    const int iStrike = Game_game.iStrikeLocation;
    // A slider that missed the zone gives 6432 and one that crossed it 6420. Locations other than
    // -1 and 0 to 24 stay silent.
    if (iStrike == -1)
    {
        _Color(AudioComment_aSwingStrikeOutMissed[size_t(iType)]);
    }
    else if (iStrike >= 0 && iStrike < AUDIOCOMMENT_CELLS)
    {
        // The fastball must be split off here, since its entry in the crossed table is 0 and would
        // say nothing.
        _Color(iType == PITCHER_PITCHTYPE_FASTBALL
                   ? _SpeedBank()
                   : AudioComment_aSwingStrikeOutCrossed[size_t(iType)]);
    }
}

void AudioComment_ColorStrike(int* anParameter)
{
    if (anParameter == nullptr ||
        !_SequenceIn({_kCountToColor, _kStrikeShortToColor, _kStrikeMedToColor,
                      _kStrikeOutShortToColor, _kPitchToStrikeShort}))
    {
        return;
    }
    // The third strike is read from the pitch record, and it is settled before the swing is looked
    // at so that the ordinary strike remarks never speak over a strike-out.
    if (tPitchRecord.iNumStrikes >= 3)
    {
        _ColorStrikeOut(anParameter);
        return;
    }
    if (anParameter[1] == 2)
    {
        _ColorStrikeNoSwing(anParameter[0] & 0xFF, nullptr);
    }
    else if (anParameter[1] == 1)
    {
        _ColorStrikeSwing(anParameter[0] & 0xFF, nullptr);
    }
}

// ---- Balls and walks ----

int _DecideBarelyBall()
{
    // The test is on where the pitch was aimed, not on where it ended up.
    const int iAimed = Game_game.iPitchTargetLocation2;
    return std::find(AudioComment_aBarelyBallAimed.begin(), AudioComment_aBarelyBallAimed.end(),
                     iAimed) != AudioComment_aBarelyBallAimed.end()
               ? 1
               : 0;
}

void _ColorWalk(int*)
{
    const int iType = _PitchType();
    // Both lambdas return 0 for an index outside their table, for an empty entry and for a refused
    // bank, so each step below needs to test only iBank == 0.
    auto byPitch = [iType](AudioComment_eWalkByPitch eColumn)
    { return iType >= 0 ? _Valid(AudioComment_aWalkByPitch[size_t(iType)][size_t(eColumn)]) : 0; };
    // Ball four's cell as the pitcher sees it.
    const int iCell = _CommentaryGuru.PitchGuru.iLastPitchLocation;
    auto byLocation = [iCell](AudioComment_eWalkByLocation eColumn)
    {
        return iCell >= 0 && iCell < AUDIOCOMMENT_CELLS
                   ? _Valid(AudioComment_aWalkByLocation[size_t(iCell)][size_t(eColumn)])
                   : 0;
    };
    int iBank = 0;
    if (_DecideBasesLoaded())
    {
        iBank = byPitch(AudioComment_kWalkBasesLoaded);
    }
    // The jam remark is asked for only when no bases-loaded bank was found, and a nonzero answer
    // ends the walk's colour. The steps after it run from the particular to the general.
    if (iBank == 0)
    {
        if (_colorPitcherIntoJam())
        {
            return;
        }
        if (_DecideRunnersOnBase() == 2)
        {
            iBank = byPitch(AudioComment_kWalkTwoOn);
        }
    }
    if (iBank == 0 && tPitchRecord.iNumPitchs == 4)
    {
        iBank = byLocation(AudioComment_kWalkFourPitches);
    }
    // For a full-count walk on a slider with the bases empty and no jam remark, 6877 is tried
    // first, then the location's bank, then 6853.
    if (iBank == 0 && Game_game.iStrikes == 2)
    {
        iBank = byPitch(AudioComment_kWalkFullCount);
    }
    if (iBank == 0)
    {
        iBank = byLocation(AudioComment_kWalkAnyByLocation);
    }
    if (iBank == 0)
    {
        iBank = byPitch(AudioComment_kWalkAnyByPitch);
    }
    if (iBank > 0)
    {
        _playBank(iBank, _kType, 0.0f);
    }
}

void AudioComment_ColorBall(int* anParameter)
{
    if (anParameter == nullptr || _PitchOut() ||
        !_SequenceIn(
            {_kCountToColor, _kStrikeShortToColor, _kStrikeMedToColor, _kStrikeOutShortToColor}))
    {
        return;
    }
    if (Game_game.iBalls >= 4)
    {
        _ColorWalk(anParameter);
        return;
    }
    // When no jam remark comes of a hit batter, the pitch is treated like any other ball.
    if (_CommentaryGuru.PitchGuru.bHitByPitch == 1 && _colorPitcherIntoJam())
    {
        return;
    }
    if (Game_game.iBalls == 3 && Game_game.iStrikes == 0 && _AudioRand() % 10 < 3)
    {
        _Color(_ThreeBallsRemark(), AudioComment_kBallComment);
        return;
    }
    // A ball's cell comes from the parameter, unlike a strike's, which _StrikeCell reads from the
    // game.
    const int iCell = _ColorStrikePitchLocation(anParameter[0]);
    const int iType = _PitchType();
    if (iCell < 0 || iType < 0)
    {
        return;
    }
    const AudioComment_tBallHands& h = AudioComment_aBallColour[size_t(iCell)][size_t(iType)];
    const AudioComment_tBallRemark& remark =
        _PitcherBatterDifferentHandiness() ? h.different : h.same;
    // A fastball missing in cell 22 holds 5865 marked as barely, so it is said only when aimed at
    // the ring, at 58 for instance. In cell 2 its 5857 is said whatever the aim.
    if (!remark.bBarely || _DecideBarelyBall())
    {
        _Color(remark.iBank);
    }
}
