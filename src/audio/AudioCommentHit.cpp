// The batted-ball call, made as soon as the ball's flight is predicted: the hit record's facts
// for the handlers later in the play, foul balls handed on, a home-run call for a ball that will
// clearly leave the park, else (eight times in ten) a call by hit type and landing location, or
// the generic call by hit type.

#include <cmath>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentHit.h"
#include "src/game/Ball.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"

namespace
{

// Seconds a batted-ball call waits before it may play; the home-run call does not use it.
constexpr float _kDelay = 0.35f;
constexpr float _kDegreesPerRadian = 57.29578f;
constexpr int _kHighFlyFeet = 61;

constexpr int _kBankBunt = 1037;
constexpr int _kBankGrounder = 1765;
constexpr int _kBankLiner = 1769;
constexpr int _kBankFly = 1771;
constexpr int _kBankPopFly = 1783;

// A location code outside the 127 counts as none.
int _Location(int iLocation)
{
    return iLocation >= 0 && iLocation < GEvt_FP_NUM_FIELDPOSITIONS ? iLocation : GEvt_FP_NULL;
}

void _Queue(int iBank)
{
    _playBankDelayed(iBank, AudioComment_kHitComment, _kDelay);
}

// Picks the column of the grounder table from the speed and launch angle off the bat. The steep
// downward test has to come first: a ball at speed 20 and -25 degrees is a chopper, while the same
// speed at -10 degrees falls through to hard.
int _GrounderClass()
{
    const float fSpeed = Ball_ballGame.fInitialHitSpeed;
    const float fLaunch = Ball_ballGame.fInitialHitAngle * _kDegreesPerRadian;
    if (fSpeed >= 17.0f && fLaunch <= -20.0f)
    {
        return AudioComment_kGrounderChopper;
    }
    if (fSpeed <= 10.0f)
    {
        return AudioComment_kGrounderSlow;
    }
    if (fSpeed <= 18.0f)
    {
        return AudioComment_kGrounderMedium;
    }
    return fSpeed <= 31.5f ? AudioComment_kGrounderHard : AudioComment_kGrounderSmashed;
}

int _pbpHitHomeRun()
{
    __CommentaryGuru& g = _CommentaryGuru;
    const AudioComment_HitGuruType& h = g.HitGuru;
    // Cleared first and set again once the call is requested, so later handlers can tell that the
    // home run has already been announced.
    g.bDefiniteHomeRunPbpSaid = 0;
    // The fielding side is level or ahead, and this swing puts the batting side in front.
    const int iLead = _GetScoreDelta();
    // The runners plus the batter must outnumber the deficit. Two runs down with two on, 2 < 3
    // holds; three runs down with two on, 3 < 3 fails because the swing only ties.
    const bool bWinsIt = iLead <= 0 && -iLead < _DecideRunnersOnBase() + 1;
    const float fAngle = h.iLastHitAngle;
    int iBank = 0;
    if (bWinsIt && Game_game.iInning == 9 && Game_game.iHalfInning != 0 &&
        h.fLastHitDistance >= 450.0f)
    {
        size_t i = 0;
        // Stops at the first threshold the angle exceeds. When it exceeds none, i equals the
        // number of thresholds, so the bank table needs one entry more than the angle table.
        while (i < AudioComment_afWalkOffAngles.size() &&
               !(fAngle > AudioComment_afWalkOffAngles[i]))
        {
            ++i;
        }
        iBank = AudioComment_aWalkOffBanks[i];
    }
    else
    {
        size_t i = 0;
        while (i < AudioComment_afHomeRunAngles.size() &&
               !(fAngle > AudioComment_afHomeRunAngles[i]))
        {
            ++i;
        }
        // The row is the direction band found above, with the same extra last row; column 0 is for
        // 430 feet or more, column 1 for shorter drives.
        iBank = AudioComment_aHomeRunBanks[i][h.fLastHitDistance >= 430.0f ? 0 : 1];
    }
    _playBank(iBank, AudioComment_kHomeRun, 0.0f);
    g.bDefiniteHomeRunPbpSaid = 1;
    return 1;
}

int _pbpHitLiner(int a_iHitLocation)
{
    const int iLocation = _Location(a_iHitLocation);
    // A ball no higher than 10 feet at one of these four locations gets its own bank, ahead of the
    // table.
    if ((iLocation == GEvt_FP_6M || iLocation == GEvt_FP_4M || iLocation == GEvt_FP_6MS ||
         iLocation == GEvt_FP_4MS) &&
        _CommentaryGuru.HitGuru.iHitHeigth <= 10)
    {
        _Queue(2291);
        return 1;
    }
    const AudioComment_tLinerBanks& banks = AudioComment_aLinerBanks[size_t(iLocation)];
    const int iBank = Ball_ballGame.fInitialHitSpeed > 10.0f ? banks.iFast : banks.iSlow;
    // Bank 0 marks a location without a call of its own; answering 0 lets the caller fall back to
    // the generic call.
    if (iBank == 0)
    {
        return 0;
    }
    _Queue(iBank);
    return 1;
}

int _pbpHitPopFly(int a_iHitLocation)
{
    const int iLocation = _Location(a_iHitLocation);
    // The fly table ends at this location, so the test must precede the lookup.
    if (iLocation > AUDIOCOMMENT_LAST_FLY_LOCATION)
    {
        return 0;
    }
    const int iBank = AudioComment_aFlyBanks[size_t(iLocation)];
    if (iBank == 0)
    {
        return 0;
    }
    _Queue(iBank);
    return 1;
}

int _pbpHitPopFlyHigh(int a_iHitLocation)
{
    const AudioComment_tHighFlyCall& call =
        AudioComment_aHighFlyBanks[size_t(_Location(a_iHitLocation))];
    // Entries marked bLine fit only a ball landing close to a foul line; elsewhere the generic
    // call is used.
    if (call.iBank == 0 || (call.bLine && !_CommentaryGuru.HitGuru.bHitDownLine))
    {
        return 0;
    }
    // Here iBank holds a clip index, which goes straight to the voice, without the delay and
    // outside the commentary queue.
    if (call.bClip)
    {
        _playIndexDelayed(call.iBank, AudioComment_kHitComment);
    }
    else
    {
        _Queue(call.iBank);
    }
    return 1;
}

int _GenericHitComment(int* anParameter, int iHitLocation, int)
{
    if (iHitLocation == GEvt_FP_25F || iHitLocation == GEvt_FP_23F)
    {
        return 0;
    }
    int iBank = 0;
    switch (anParameter[0])
    {
    case GEvt_kHTGrounder: iBank = _kBankGrounder; break;
    case GEvt_kHTLiner: iBank = _kBankLiner; break;
    case GEvt_kHTPopFly: iBank = _kBankPopFly; break;
    case GEvt_kHTFlyball: iBank = _kBankFly; break;
    case GEvt_kHTBunt: iBank = _kBankBunt; break;
    default: return 0;
    }
    _Queue(iBank);
    return 1;
}

void _GenericCall(int iLocation, int iBallHigh)
{
    AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
    _GenericHitComment(h.anParameter, iLocation, iBallHigh);
    // Recorded even when a location call was chosen but found nothing to say.
    h.eCurrentHitSequence = _kHitGeneric;
}

}  // namespace

// Must run before AudioComment_pbpHit, which ignores its own parameter array and works from the
// copy stored here.
void AudioComment_pbpSetHit(int* anParameter)
{
    AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
    h.iLastHitType = anParameter[0];
    h.anParameter[0] = anParameter[0];
    h.anParameter[1] = anParameter[1];
}

int AudioComment_getLastHitType()
{
    return _CommentaryGuru.HitGuru.iLastHitType;
}

int _pbpHitGrounder(int a_iHitLocation)
{
    const AudioComment_tGrounderCell& cell =
        AudioComment_aGrounderBanks[size_t(_Location(a_iHitLocation))][size_t(_GrounderClass())];
    int iBank = cell.iBank;
    // A runner on first when the play began and fewer than two out switch to the double-play bank,
    // where the cell has one.
    if (cell.iDoublePlayBank != 0 && _CommentaryGuru.StartOfPlay.pRunnerOnFirst != nullptr &&
        Game_game.iOuts < 2)
    {
        iBank = cell.iDoublePlayBank;
    }
    if (iBank == 0 || (cell.bLine && !_CommentaryGuru.HitGuru.bHitDownLine))
    {
        return 0;
    }
    _Queue(iBank);
    return 1;
}

void AudioComment_pbpHit(int*, GEvt_tFieldLocation iHitLocation, int iBallHigh)
{
    __CommentaryGuru& g = _CommentaryGuru;
    AudioComment_HitGuruType& h = g.HitGuru;
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    // No first landing predicted: nothing is known of where the ball goes.
    const bool bLands = land.iValid != 0;
    const Vector3_tVector p = bLands ? land.vectorBallPosition : Vector3_tVector{0.0f, 0.0f, 0.0f};
    const int iLocation = _Location(iHitLocation);

    g.eCurrentSequence = CommentarySequence_kNull;
    h.bCommentEndOfPlayComment = 0;
    h.bWillBounceAndHitWall = Coll_BallHitBouncedAndHitWall();
    h.bWillHitWall = Coll_BallHitHitWall();
    h.bGroundRuleDouble = Coll_BallHitGroundRuleDouble();
    h.bRolledIntoOutField = 0;
    g.BaseRunnerGuru.eDoublePlayState = DoublePlay_kStateNull;
    // Stored before the dispatch below because the foul test reads it from the record.
    h.iLastLandLocation = GEvt_tFieldLocation(iLocation);
    h.bHit = 1;
    // Drops any deferred colour call left from before this hit.
    g.tQuedShot.iIndex = -1;
    g.PitchGuru.eStealSeq = StealSequence_kNull;

    const float fDistance = std::sqrt(p.fX * p.fX + p.fY * p.fY + p.fZ * p.fZ);
    const float fAngle = std::atan2(p.fY, p.fX) * _kDegreesPerRadian;
    h.fLastHitDistance = std::isfinite(fDistance) ? fDistance : 0.0f;
    h.iLastHitAngle = std::isfinite(fAngle) ? fAngle : 0.0f;
    // Within 5 feet of either axis, with a 0.1 foot tolerance on the foul side: a landing at (3,
    // 200) counts, one at (50, 200) does not.
    h.bHitDownLine = bLands && p.fX > -0.1f && p.fY > -0.1f && (p.fX < 5.0f || p.fY < 5.0f) ? 1 : 0;
    h.iLastHitType = h.anParameter[0];
    h.iHitHeigth = iBallHigh;
    _ClearBaseRunning();

    // Without a landing the position is only zeros, so the foul, home-run and location choices are
    // skipped.
    if (!bLands)
    {
        _GenericCall(iLocation, iBallHigh);
        return;
    }
    // Tested ahead of the home run so that a long foul is never announced as one.
    if (_DecideHitFoul())
    {
        AudioComment_pbpHitFoul(h.anParameter, iLocation, iBallHigh);
        return;
    }
    if (Coll_WillBeDefiniteHomeRun(40.0f))
    {
        _pbpHitHomeRun();
        return;
    }
    AudioComment_StartHittingSequence();
    if (h.eCurrentHitSequence == _kHitLocation)
    {
        int iSaid = 0;
        switch (h.anParameter[0])
        {
        case GEvt_kHTGrounder: iSaid = _pbpHitGrounder(iLocation); break;
        case GEvt_kHTLiner: iSaid = _pbpHitLiner(iLocation); break;
        case GEvt_kHTPopFly:
        case GEvt_kHTFlyball:
            // A peak of 60 feet uses the ordinary fly table, 61 the high one.
            iSaid =
                iBallHigh < _kHighFlyFeet ? _pbpHitPopFly(iLocation) : _pbpHitPopFlyHigh(iLocation);
            break;
        case GEvt_kHTBunt:
            _Queue(_kBankBunt);
            iSaid = 1;
            break;
        default: break;
        }
        if (iSaid)
        {
            return;
        }
    }
    _GenericCall(iLocation, iBallHigh);
}
