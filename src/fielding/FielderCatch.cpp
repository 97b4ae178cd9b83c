// Catches: the search of a catch set for the animation, frame and facing that bring the glove
// to the predicted ball, the search at a base, the order a chasing fielder tries the sets in,
// the pop-fly catch, the gather (sliding the glove onto the ball and turning while the catch
// plays), ending a catch-and-throw without its throw, and the catch calibration.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/math/Trig.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

// Picks catch animations by comparing where a clip puts the glove with where the ball will be at
// that frame. CatchData_Calibrate supplies the measured glove positions and frames, so it has to
// run before the searches. _SelectAnticipatedGather and _SelectAnticipatedPopup run a search and
// start the winner. The general search also leaves the glove-to-ball gap and the turn range in the
// fielder record; Fielder_UpdateGatheringFielder spends these while the clip plays, then moves on
// to a throw, a run, a break-out or a stop. This array keeps the facing in which each hub turn
// ends.
float Fielder_HubWOTurnDirections[FIELDER_HUB_TURNS] = {};

namespace
{
constexpr float _kPi = 3.1415927f;
constexpr float _kDegrees = _kPi / 180.0f;
constexpr float _kFrame = 1.0f / 60.0f;
// Catches sooner than this are not considered. It equals the sixth of a second that calibration
// uses as its floor.
constexpr int _kMinCatchFrame = 10;
// The joint whose position calibration stores as the glove; it has to match the skeleton's
// numbering.
constexpr int _kGloveJoint = 36;
constexpr float _kSlowBall = 30.0f;   // ft/s: any glove side takes it
constexpr float _kSlideSpeed = 2.0f;  // ft/s: a slower character is not slid onto the ball
// Serves as search error, as flat and height limits, and as the distance allowed from the base
// (ft).
constexpr float _kCompoundReach = 3.0f;

// Differences of headings go through here so that turns take the short way: 170 minus -170 degrees
// is 340, which becomes -20.
float _Norm(float a)
{
    return Trig_NormalizeSignedAngle(a);
}

// Stays squared to save a root, so limits compared with it must be squared too.
float _Length2(const Vector3_tVector& v)
{
    return v.fX * v.fX + v.fY * v.fY + v.fZ * v.fZ;
}

// The glove of an entry for a fielder at his position facing fDir (feet, field axes).
Vector3_tVector _Glove(const Player_tPlayer* p, const CatchData_tCatchEntry& e, float fDir)
{
    const float gx = e.vectorGlovePosition.fX;
    // The table describes a right-handed fielder; a left-hander mirrors the sideways offset.
    const float gy =
        p->pfielder->boolLeftHanded ? -e.vectorGlovePosition.fY : e.vectorGlovePosition.fY;
    const Vector3_tVector& at = p->pcharacter->vectorPosition;
    const float c = std::cos(fDir), s = std::sin(fDir);
    // Rotates the offset by the facing and adds his position. An offset of (2, 1) at a 90 degree
    // facing lands at (-1, 2) from him, or at (1, 2) for a left-hander.
    return {at.fX + c * gx - s * gy, at.fY + s * gx + c * gy, at.fZ + e.vectorGlovePosition.fZ};
}

// The side the ball arrives on for a facing a (relative to the ball's direction).
int _ArrivalSide(float a, bool bLeft)
{
    // Facing within 45 degrees of the ball's travel means it comes from behind him, side 3. At 90
    // degrees a right-hander gets side 1 and a left-hander side 0.
    if (std::fabs(a) <= 45.0f * _kDegrees)
    {
        return 3;
    }
    if (a > 45.0f * _kDegrees && a < 135.0f * _kDegrees)
    {
        return bLeft ? 0 : 1;
    }
    if (a < -45.0f * _kDegrees && a > -135.0f * _kDegrees)
    {
        return bLeft ? 1 : 0;
    }
    // What remains is 135 degrees or more from the ball's travel, so he is facing the incoming
    // ball.
    return 2;
}

// Signed turn from his present facing to home plate: 0 is looking at it, and close to pi has his
// back to it.
float _AngleToHome(const Player_tPlayer* p)
{
    const Vector3_tVector& at = p->pcharacter->vectorPosition;
    const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
    return _Norm(std::atan2(home.fY - at.fY, home.fX - at.fX) - p->pcharacter->fDirection);
}

// Goes by the role he fills in the field, not by his position number.
bool _IsOutfielder(const Player_tPlayer* p)
{
    return p->iRole >= PLAYER_ROLE_LEFTFIELD && p->iRole <= PLAYER_ROLE_RIGHTFIELD;
}

// One candidate of the search at a base: kept when within the error and nearer than the best.
void _DoCatchCalculations(Player_tPlayer* p, CatchData_tCatchEntry* e, int iFrame, float fMax2,
                          float* pfBest, Fielder_CalcCatchResults* r)
{
    Vector3_tVector B;
    Ball_GetFuturePosition(&B, iFrame);
    // Uses his present facing, because a catch at a base does not turn him to meet the ball.
    const Vector3_tVector G = _Glove(p, *e, p->pcharacter->fDirection);
    const Vector3_tVector D = {B.fX - G.fX, B.fY - G.fY, B.fZ - G.fZ};
    const float d = _Length2(D);
    // On a tie the earlier entry stays. Writing the test as a negated less-than also rejects a
    // distance that is not a number.
    if (d > fMax2 || !(d < *pfBest))
    {
        return;
    }
    *pfBest = d;
    r->iAnim = static_cast<Motion_eAnim>(e->iAnim);
    r->iValid = 1;
    r->iAnimCatchFrames = iFrame;
    r->fAnimDirection = 0.0f;
    // Filler until an entry has won; Fielder_PickCatchAtBaseAnim then sets the speed to 1.
    r->fAnimSpeedAdjust = 0.0f;
    r->vectorCatchPosition = B;
    r->vectorGlovePosition = G;
    r->fDistError = std::sqrt(d);
    r->fDistZError = std::fabs(B.fZ - G.fZ);
    r->pCatchEntry = e;
}

void _StartCatch(Player_tPlayer* p, const Fielder_CalcCatchResults& r)
{
    Fielder_tFielder* f = p->pfielder;
    // A last-ditch attempt is marked as a bad catch, which also tells a shagging team-mate not to
    // count on it.
    if (p->iLastDitchAttempt)
    {
        p->iBadCatch = 1;
    }
    // While this is set, a shagging fielder does not search for another gather.
    f->boolCatch = 1;
    Fielder_ChangeState(p, FIELDER_STATE_CATCH);
    f->boolDive = 0;
    f->boolJump = 0;
    f->pCatchEntry = r.pCatchEntry;
    Char_StartAnimWithMirrorAndSpeed(p->pcharacter, r.iAnim, f->boolLeftHanded, r.fAnimSpeedAdjust);
}

// A catch-and-throw set: glove and ball within 3 ft both ways at the catch, and at the base
// when one is given.
bool _TryCompound(Player_tPlayer* p, CatchData_tCatchEntry* pset, int n, int iBase, int bSlide,
                  Fielder_CalcCatchResults* r, bool bTurn)
{
    // Asks for the matching glove side and a catch before the ball lands, and does not let a
    // straight catch stand in for a side one.
    Fielder_PickCatchAnim(p, pset, r, n, 0, 1, 1, 0, _kCompoundReach, bSlide, 0);
    if (!r->iValid)
    {
        return false;
    }
    // The reverse sets need him turned to the chosen facing at once; the others leave the turn to
    // the gather update.
    if (bTurn)
    {
        Char_AdjustDirection(p->pcharacter, r->fAnimDirection);
    }
    const Vector3_tVector& B = r->vectorCatchPosition;
    const Vector3_tVector& G = r->vectorGlovePosition;
    if (std::hypot(B.fX - G.fX, B.fY - G.fY) > _kCompoundReach ||
        std::fabs(B.fZ - G.fZ) > _kCompoundReach)
    {
        return false;
    }
    // With BASE_NULL this test is skipped. Given a base, a ball met 4 ft away from it is refused
    // however well the glove fits.
    if (iBase >= BASE_FIRST && iBase <= BASE_HOME)
    {
        const Vector3_tVector& b = Base_avectorBasePositions[iBase];
        if (std::hypot(B.fX - b.fX, B.fY - b.fY) > _kCompoundReach)
        {
            return false;
        }
    }
    return true;
}

bool _TryCompoundSets(Player_tPlayer* p, int iBase, int bSlide, Fielder_CalcCatchResults* r)
{
    // Order matters, as the first set that fits wins: reverse when his back is to home, slide when
    // the play is urgent, then the set for his role.
    if (_CheckForReverseCatch(p) &&
        _TryCompound(p, CatchData_ReverseCompound, 2, iBase, bSlide, r, true))
    {
        return true;
    }
    if (_CheckForSlide(p) && tAiData.eUrgency == PLAYER_URGENCY_HIGH &&
        _TryCompound(p, CatchData_SlideCompound, 1, iBase, bSlide, r, false))
    {
        return true;
    }
    // Outfielders and any role beyond right field use the outfield set; pitcher and infield roles
    // use the other.
    return _IsOutfielder(p) || p->iRole > PLAYER_ROLE_RIGHTFIELD
               ? _TryCompound(p, CatchData_OutfieldComp, 3, iBase, bSlide, r, false)
               : _TryCompound(p, CatchData_FauxCompoundCatch, 9, iBase, bSlide, r, false);
}

bool _TryPlainSets(Player_tPlayer* p, float a_fError, int bSlide, Fielder_CalcCatchResults* r)
{
    // The special sets come first, each behind its own check, and a miss falls through to the
    // regular set.
    if (_CheckForReverseCatch(p))
    {
        Fielder_PickCatchAnim(p, CatchData_ReverseCatch, r, 1, 0, 1, 1, 0, 1.5f, bSlide, 0);
        if (r->iValid && r->fDistZError < 1.5f)
        {
            Char_AdjustDirection(p->pcharacter, r->fAnimDirection);
            return true;
        }
    }
    if (_CheckForSlide(p))
    {
        Fielder_PickCatchAnim(p, CatchData_SlideCatch, r, 1, 0, 1, 1, 0, 0.25f, bSlide, 0);
        // The height limit is tighter than the search error. A miss of 0.2 ft along the ground and
        // 0.05 ft in height passes; 0.15 ft in height alone does not.
        if (r->iValid && r->fDistZError < 0.1f)
        {
            return true;
        }
    }
    if (_CheckForExtraLongCatch(p))
    {
        // Allows 2 ft overall but under half a foot of height error, so most of the miss must lie
        // along the ground.
        Fielder_PickCatchAnim(p, CatchData_ExtraLongCatch, r, 3, 0, 1, 1, 0, 2.0f, bSlide, 0);
        if (r->iValid && r->fDistZError < 0.5f)
        {
            return true;
        }
    }
    // A slow ball must first be reachable within 1 ft, which lets it come closer before he
    // commits. The search below then fills the result again with the caller's error.
    if (Ball_ballGame.fSpeed < 15.0f)
    {
        Fielder_PickCatchAnim(p, CatchData_RegCatch, r, 13, 0, 1, 0, 1, 1.0f, bSlide, 0);
        if (!r->iValid || r->fDistZError > 3.0f)
        {
            return false;
        }
    }
    Fielder_PickCatchAnim(p, CatchData_RegCatch, r, 13, 0, 1, 0, 1, a_fError, bSlide, 0);
    return r->iValid && r->fDistZError <= a_fError;
}
}  // namespace

void Fielder_PickCatchAnim(Player_tPlayer* a_pplayer, CatchData_tCatchEntry* a_CatchDataSet,
                           Fielder_CalcCatchResults* a_Results, int a_iMaxEntries,
                           int a_iMultipleIterations, int a_iRestrict_Glove, int a_iRestrictLanding,
                           int a_iAllowStraightCatch, float a_fMaxError, int a_bSlideBrov,
                           int a_bJumping)
{
    Fielder_CalcCatchResults& r = *a_Results;
    // Cleared before the null checks, so a caller testing iValid or boolStartAnim sees no catch
    // after an early return.
    r.iValid = 0;
    r.boolStartAnim = 0;
    if (a_pplayer == nullptr || a_pplayer->pfielder == nullptr ||
        a_pplayer->pcharacter == nullptr || a_CatchDataSet == nullptr)
    {
        return;
    }
    Fielder_tFielder* f = a_pplayer->pfielder;
    const Char_tCharacter* pc = a_pplayer->pcharacter;
    const bool bLeft = f->boolLeftHanded != 0;
    const float fFacing = pc->fDirection;
    float fBest = 99999.0f;
    int M = 0;
    for (int i = 0; i < a_iMaxEntries; ++i)
    {
        // The longest catch frame in the set caps the stretched frames below, so the slowest clip
        // can be hurried but not delayed.
        M = a_CatchDataSet[i].iCatchFrame > M ? a_CatchDataSet[i].iCatchFrame : M;
    }
    const Ball_tBall& ball = Ball_ballGame;
    const float fBallDir = std::atan2(ball.vectorVelocity.fY, ball.vectorVelocity.fX);
    const float fBallSpeed = std::hypot(ball.vectorVelocity.fX, ball.vectorVelocity.fY);
    const float fMax2 = a_fMaxError * a_fMaxError;
    Vector3_tVector bestB{}, bestG{};
    for (int i = 0; i < a_iMaxEntries; ++i)
    {
        CatchData_tCatchEntry& e = a_CatchDataSet[i];
        // Zero when landing does not matter, which switches off the landing test below.
        const int L = a_iRestrictLanding ? Ball_FramesTillEvent(BALL_PATHEVENT_LAND) : 0;
        // Direction from his body to the glove, mirrored for a left-hander as in _Glove.
        const float fGloveDir = std::atan2(
            bLeft ? -e.vectorGlovePosition.fY : e.vectorGlovePosition.fY, e.vectorGlovePosition.fX);
        // A clip may be retimed by up to 12 percent, rounded down: a catch at frame 30 gives 3, so
        // frames 27 to 33 are tried.
        const int N = static_cast<int>(0.12f * static_cast<float>(e.iCatchFrame));
        for (int k = -N; k <= N; ++k)
        {
            const int iFrame = e.iCatchFrame + k;
            // a_iMultipleIterations in fact limits the search to the clip's own frame. With
            // landing in 25 frames, a catch at 27 is skipped.
            if (iFrame < _kMinCatchFrame || iFrame > M || (a_iMultipleIterations && k != 0) ||
                (L >= 1 && L < iFrame))
            {
                continue;
            }
            Vector3_tVector B;
            Ball_GetFuturePosition(&B, iFrame);
            // Faces him so that the glove, not his chest, points at the ball: a bearing of 40
            // degrees with the glove 10 degrees round gives a facing of 30.
            float fDir = _Norm(
                std::atan2(B.fY - pc->vectorPosition.fY, B.fX - pc->vectorPosition.fX) - fGloveDir);
            // A turn beyond 90 degrees is dropped in favour of his present facing, unless he is
            // heading within 60 degrees of the ball's travel and the clip is not for side 3.
            if (std::fabs(_Norm(fDir - fFacing)) > _kPi / 2.0f &&
                !(std::fabs(_Norm(fFacing - fBallDir)) <= 60.0f * _kDegrees && e.iCatchDir != 3))
            {
                fDir = fFacing;
            }
            // In this mode he also keeps his present facing, as the pop-fly search wants.
            if (a_iMultipleIterations)
            {
                fDir = fFacing;
            }
            const Vector3_tVector G = _Glove(a_pplayer, e, fDir);
            Vector3_tVector D = {B.fX - G.fX, B.fY - G.fY, B.fZ - G.fZ};
            if (a_bJumping)
            {
                // For a jump the height gap does not count in the match, though fDistZError at the
                // end still reports it.
                D.fZ = 0.0f;
            }
            const float d2 = _Length2(D);
            if (d2 > fMax2)
            {
                break;  // this entry cannot reach the ball
            }
            const float a = _Norm(fDir - fBallDir);
            // Lower is better, mixing radians with squared feet. One radian and 1 sq ft score 1.0;
            // 3 radians and 0.25 sq ft score 1.075, so the closer glove loses there.
            const float fScore = 0.3f * std::fabs(a) + 0.7f * d2;
            // An equal score goes on and replaces the holder, so the later candidate wins a tie.
            if (fScore > fBest)
            {
                continue;
            }
            // The side the ball arrives on matters just above 30 ft/s of flat speed; slower balls
            // suit any entry.
            if (a_iRestrict_Glove && fBallSpeed > _kSlowBall)
            {
                const int iSide = _ArrivalSide(a, bLeft);
                // A straight entry may stand in for either side when allowed, but not for a ball
                // from behind.
                if (e.iCatchDir != iSide &&
                    !(a_iAllowStraightCatch && e.iCatchDir == 2 && (iSide == 0 || iSide == 1)))
                {
                    break;
                }
            }
            r.iAnim = static_cast<Motion_eAnim>(e.iAnim);
            r.fAnimDirection = fDir;
            r.iAnimCatchFrames = iFrame;
            // Speeds the clip to meet the ball at the chosen frame: for a catch at 30, three
            // frames early plays at 1.1 and three late at 0.9.
            r.fAnimSpeedAdjust = 1.0f - static_cast<float>(k) / static_cast<float>(e.iCatchFrame);
            r.vectorCatchPosition = B;
            r.vectorGlovePosition = G;
            r.pCatchEntry = &e;
            r.boolStartAnim = 1;
            // The gap is kept for Fielder_UpdateGatheringFielder to close. Without sliding it is
            // zero, so that update moves him nowhere.
            f->vectorGloveBallDiff = a_bSlideBrov ? D : Vector3_tVector{};
            // A ball from behind is taken without turning: equal start and end make the gather
            // update skip the turn.
            if (e.iCatchDir == 3)
            {
                f->fAdjustDirEnd = f->fAdjustDirStart = _Norm(fFacing);
            }
            else
            {
                f->fAdjustDirEnd = _Norm(fDir);
                f->fAdjustDirStart = _Norm(fFacing);
            }
            fBest = fScore;
            bestB = B;
            bestG = G;
            r.iValid = 1;
        }
    }
    if (r.iValid)
    {
        // Worked out from the saved best pair, since later candidates may have been tried and
        // refused after it.
        const Vector3_tVector D = {bestG.fX - bestB.fX, bestG.fY - bestB.fY, bestG.fZ - bestB.fZ};
        r.fDistZError = std::fabs(D.fZ);
        r.fDistError = std::sqrt(_Length2(D));
    }
}

void Fielder_PickCatchAtBaseAnim(Player_tPlayer* a_pplayer, CatchData_tCatchEntry* a_CatchDataSet,
                                 Fielder_CalcCatchResults* a_Results, int a_iMaxEntries,
                                 float a_fMaxError)
{
    Fielder_CalcCatchResults& r = *a_Results;
    r.iValid = 0;
    r.boolStartAnim = 0;
    if (a_pplayer == nullptr || a_pplayer->pfielder == nullptr ||
        a_pplayer->pcharacter == nullptr || a_CatchDataSet == nullptr)
    {
        return;
    }
    const float fMax2 = a_fMaxError * a_fMaxError;
    float fBest = 99999.0f;
    // First pass: each entry is judged at its own catch frame, as if it were started now.
    for (int i = 0; i < a_iMaxEntries; ++i)
    {
        _DoCatchCalculations(a_pplayer, &a_CatchDataSet[i], a_CatchDataSet[i].iCatchFrame, fMax2,
                             &fBest, &r);
    }
    if (!r.iValid)
    {
        return;
    }
    r.boolStartAnim = 1;
    r.fAnimSpeedAdjust = 1.0f;
    // Kept apart from r.pCatchEntry, which the second pass may replace while still comparing
    // against this first winner.
    const CatchData_tCatchEntry* E = r.pCatchEntry;
    const int iFrame = E->iCatchFrame;
    // Second pass: shorter clips are judged at the first winner's frame. If that is 40 and a 25
    // frame clip puts the glove nearer, he should hold off for 15 frames.
    for (int i = 0; i < a_iMaxEntries; ++i)
    {
        CatchData_tCatchEntry* e = &a_CatchDataSet[i];
        if (e->iAnim == E->iAnim || e->iCatchFrame >= iFrame)
        {
            continue;
        }
        const CatchData_tCatchEntry* pbefore = r.pCatchEntry;
        // fBest carries over from the first pass, so a shorter clip has to beat the first winner,
        // not just fit.
        _DoCatchCalculations(a_pplayer, e, iFrame, fMax2, &fBest, &r);
        if (r.pCatchEntry != pbefore)
        {
            // The shorter catch starts later, when the frames left match it.
            r.boolStartAnim = 0;
            r.fAnimSpeedAdjust = 1.0f;
        }
    }
}

int _CheckForSlide(Player_tPlayer* a_pplayer)
{
    // Needs an outfielder, a ball still to land and home within 30 degrees of his facing
    // (0.5235988 radians).
    return _IsOutfielder(a_pplayer) && Ball_FramesTillEvent(BALL_PATHEVENT_LAND) > 0 &&
                   std::fabs(_AngleToHome(a_pplayer)) <= 0.5235988f
               ? 1
               : 0;
}

int _CheckForExtraLongCatch(Player_tPlayer* a_pplayer)
{
    const int iLanding = Ball_FramesTillEvent(BALL_PATHEVENT_LAND);
    // An unhurried catch: nobody on, no play to make, no throw base chosen, home in his front half
    // and 1 to 10 frames until the ball lands.
    return BaseRunner_RunnersOnBase() == 0 && !AI_IsPlayPossible() && _IsOutfielder(a_pplayer) &&
                   tAiData.iCachedThrowBase == BASE_NULL && iLanding > 0 && iLanding < 11 &&
                   std::fabs(_AngleToHome(a_pplayer)) <= _kPi / 2.0f
               ? 1
               : 0;
}

int _CheckForReverseCatch(Player_tPlayer* a_pplayer)
{
    // Open to any role: the ball must still be in the air and his facing at least 135 degrees away
    // from home.
    return Ball_FramesTillEvent(BALL_PATHEVENT_LAND) > 0 &&
                   std::fabs(_AngleToHome(a_pplayer)) >= 135.0f * _kDegrees
               ? 1
               : 0;
}

int _SelectAnticipatedGather(Player_tPlayer* a_pplayer, float a_fError, int a_iBase,
                             int a_bBrovSlide)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    // No gather can begin out of a dive or a jump, nor when someone already holds the ball.
    if (f->boolDive || f->boolJump || Ball_ballGame.eState == BALL_STATE_HELD)
    {
        return 0;
    }
    Fielder_CalcCatchResults r{};
    // Catch-and-throw clips are tried before plain ones. The flag set here decides how the clip is
    // ended and is cleared when it has played out.
    if (_TryCompoundSets(a_pplayer, a_iBase, a_bBrovSlide, &r))
    {
        f->boolCompoundCatch = 1;
        f->iCompoundDir = 1;
    }
    else if (!_TryPlainSets(a_pplayer, a_fError, a_bBrovSlide, &r))
    {
        // Nothing fits yet and no catch was started, so the caller may ask again on a later frame.
        return 0;
    }
    _StartCatch(a_pplayer, r);
    return 1;
}

void _SelectAnticipatedPopup(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    Fielder_CalcCatchResults r{};
    if (pc->eMotion == Mot_motion_F_PopFlyLoop)
    {
        // The loop clips must be numbered in a row and in the same order as the pop-fly entries,
        // since the difference is used as the index.
        const int i = pc->eAnim - Mot_anim_fspopflyloop_1;
        if (i < 0 || i > 2 ||
            CatchData_Popflys[i].iCatchFrame < Ball_FramesTillEvent(BALL_PATHEVENT_BELOW6))
        {
            return;
        }
        r.pCatchEntry = &CatchData_Popflys[i];
        r.iAnim = static_cast<Motion_eAnim>(CatchData_Popflys[i].iAnim);
        r.boolStartAnim = 1;
    }
    else if (pc->eMotion == Mot_motion_F_PopFlyCatch)
    {
        // The catch is already playing, and starting it again would throw it back to its first
        // frame.
        return;
    }
    else
    {
        // Outside the waiting loop he searches at each clip's own frame and present facing, with 4
        // ft of error and no test of glove side.
        Fielder_PickCatchAnim(a_pplayer, CatchData_Popflys, &r, 3, 1, 0, 0, 0, 4.0f, 1, 0);
    }
    if (!r.boolStartAnim)
    {
        return;
    }
    f->boolCatch = 1;
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_CATCH);
    f->boolDive = 0;
    f->boolJump = 0;
    f->pCatchEntry = r.pCatchEntry;
    Char_StartAnimWithMirror(pc, r.iAnim, f->boolLeftHanded);
}

void Fielder_UpdateGatheringFielder(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    if (!Char_AnimIsFinished(pc))
    {
        // With the ball in hand there is nothing left to line up, so sliding and turning stop.
        if (a_pplayer->pball != nullptr)
        {
            return;
        }
        const float t = Char_fSpecialFramesGetTimeToNextChange(pc, SpecialFrames_GATHER);
        // The last frame before the gather is left alone, as is a time that is not a number.
        if (!(t > _kFrame))
        {
            return;
        }
        const int n = static_cast<int>(60.0f * t);
        // Rounding down could still give zero, which would divide by zero below.
        if (n <= 0)
        {
            return;
        }
        const float fSpeed = std::hypot(pc->vectorVelocity.fX, pc->vectorVelocity.fY);
        // A nearly still fielder is not slid, because the shift would show as skating.
        if (fSpeed > _kSlideSpeed)
        {
            // Spreads what is left over the frames left. A gap of 1.2 ft with 6 frames moves 0.2
            // ft; the next frame has 1.0 ft over 5, again 0.2.
            const float dx = f->vectorGloveBallDiff.fX / static_cast<float>(n);
            const float dy = f->vectorGloveBallDiff.fY / static_cast<float>(n);
            const Vector3_tVector at = {pc->vectorPosition.fX + dx, pc->vectorPosition.fY + dy,
                                        pc->vectorPosition.fZ};
            Char_AdjustPosition(pc, &at);
            // Taking the step off the gap keeps the slide even and stops it at the ball.
            f->vectorGloveBallDiff.fX -= dx;
            f->vectorGloveBallDiff.fY -= dy;
        }
        if (!f->boolJump && f->fAdjustDirEnd != f->fAdjustDirStart)
        {
            const float fStep =
                _Norm(f->fAdjustDirEnd - f->fAdjustDirStart) / static_cast<float>(n);
            // The start value follows the turn already made, so the next frame divides just the
            // remainder.
            f->fAdjustDirStart += fStep;
            Char_AdjustDirection(pc, pc->fDirection + fStep);
        }
        return;
    }
    const Team_tTeam* pdefense = Team_pteamDefense;
    const bool bMove = pdefense != nullptr && pdefense->command.eCommand == TEAM_COMMAND_MOVE;
    // Tested before a pending throw: with the bases empty there is no one to throw out, so the
    // throw is dropped. After that a throw outranks a move command, and a move outranks the plain
    // endings.
    if (f->boolCompoundCatch && BaseRunner_BasesEmpty() && BaseRunner_BaseRunnersAreStable())
    {
        Fielder_BreakOutOfCompound(a_pplayer);
    }
    else if (f->boolThrow)
    {
        Fielder_StartThrow2(a_pplayer, f->iThrowTargetBase, nullptr);
    }
    else if (bMove)
    {
        f->vectorMoveTargetPosition = pdefense->command.vectorPosition;
        Fielder_StartMove(a_pplayer);
    }
    else if (f->boolCompoundCatch)
    {
        Fielder_BreakOutOfCompound(a_pplayer);
    }
    else
    {
        Fielder_Stop(a_pplayer);
    }
    // Cleared last, because the branches above read the compound flag.
    f->boolCatch = 0;
    f->boolCompoundCatch = 0;
}

void Fielder_BreakOutOfCompound(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* f = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Team_tTeam* pdefense = Team_pteamDefense;
    // A move command skips the break-out clip and runs at once, except on the way to the dugout.
    if (pdefense != nullptr && pdefense->command.eCommand == TEAM_COMMAND_MOVE &&
        pc->iState != CHAR_STATE_TODUGOUT)
    {
        f->vectorMoveTargetPosition = pdefense->command.vectorPosition;
        Fielder_StartMove(a_pplayer);
        return;
    }
    Motion_eAnim eBreak;
    // Each catch-and-throw motion has a clip that finishes it without the throw; motions of
    // different families may share one.
    switch (pc->eMotion)
    {
    case Mot_motion_F_OverTheShoulderCatchGather: eBreak = Mot_anim_fneotsw; break;
    case Mot_motion_F_OGRStraightMediumGather:
    case Mot_motion_F_GatherStraightMedium: eBreak = Mot_anim_festrmdbreakout; break;
    case Mot_motion_F_OGRStraightLowGather:
    case Mot_motion_F_GatherStraightLow: eBreak = Mot_anim_festrlwbreakout; break;
    case Mot_motion_F_LineDriveCatchGather:
    case Mot_motion_F_OGRStraightHiGather:
    case Mot_motion_F_GatherStraightHi: eBreak = Mot_anim_festrhibreakout; break;
    case Mot_motion_F_GatherForeMedium: eBreak = Mot_anim_feforemdbreakout; break;
    case Mot_motion_F_GatherForeLow: eBreak = Mot_anim_feforelwbreakout; break;
    case Mot_motion_F_GatherForeHi: eBreak = Mot_anim_feforehibreakout; break;
    case Mot_motion_F_GatherBackMedium: eBreak = Mot_anim_febackmdbreakout; break;
    case Mot_motion_F_GatherBackLow: eBreak = Mot_anim_febacklwbreakout; break;
    case Mot_motion_F_GatherBackHi: eBreak = Mot_anim_febackhibreakout; break;
    case Mot_motion_F_SlideToThrowGather: eBreak = Mot_anim_ffslidenothrow; break;
    case Mot_motion_F_Dive: eBreak = Mot_anim_ffdivenothrow; break;
    // There is no break-out clip for this motion, so he simply stops and the start below is
    // skipped.
    default: Fielder_Stop(a_pplayer); return;
    }
    Char_StartAnimWithMirrorAndSpeed(pc, eBreak, f->boolLeftHanded, f->fRunSpeedMultiplier);
    // Decelerating is the state for a clip that carries him out of the catch, so he slows down
    // rather than halting.
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVEDECEL);
}

namespace
{
// Starts an animation on the test body and plays its first frame, as the frame it starts in
// would: the first update after a start shows the start key and spends no time. Each later step
// is a frame of its own, so the next update spends all its time.
void _StartForCalibration(Char_tCharacter* pc, Motion_eAnim eAnim)
{
    Char_StartAnim(pc, eAnim);
    Char_AnimateWithBrov(pc, 0.0f);
    Char_TopOfFrameInit(pc);
}
}  // namespace

// Rewrites the catch tables in place by playing each clip on the test body. That body is moved and
// animated throughout, so it must not be one in play.
void CatchData_Calibrate(Player_tPlayer* ptestbody)
{
    if (ptestbody == nullptr || ptestbody->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pc = ptestbody->pcharacter;
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const float fTowardFirst = std::atan2(first.fY, first.fX);
    for (int iSet = 0; iSet < CATCHDATA_SETS; ++iSet)
    {
        for (int i = 0; i < CatchTypeSize[iSet]; ++i)
        {
            CatchData_tCatchEntry& e = CatchData[iSet][i];
            const Motion_eAnim eAnim = static_cast<Motion_eAnim>(e.iAnim);
            Char_TopOfFrameInit(pc);
            float t1 =
                SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(eAnim, SpecialFrames_GATHER);
            const float t2 =
                SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(eAnim, SpecialFrames_THROW);
            // A catch frame already in the table wins over the clip's own gather mark: 24 gives
            // 0.4 s.
            if (e.iCatchFrame > 0)
            {
                t1 = static_cast<float>(e.iCatchFrame) / 60.0f;
            }
            // Keeps the catch at frame 10 or later, the earliest the general search accepts.
            t1 = std::fmax(t1, 1.0f / 6.0f);
            // Each clip starts from the origin, so travel from the previous one does not leak into
            // the stored positions.
            Char_Reposition(pc, 0.0f, 0.0f, 0.0f, fTowardFirst);
            _StartForCalibration(pc, eAnim);
            Char_AnimateWithBrov(pc, t1);
            Char_GetJointPosition(pc, _kGloveJoint, &e.vectorGlovePosition);
            // The small addition stops truncation from losing a frame when 0.4 s times 60 comes
            // out just under 24.
            e.iCatchFrame = static_cast<int>(t1 * 60.0f + 0.001f);
            e.iTotalFrames = static_cast<int>(
                SpecialFrames_f32MotionQueryGetLengthSeconds(eAnim) * 60.0f + 0.001f);
            // Plays on from catch to throw: with marks at 0.4 and 0.9 s that is 0.5 s more.
            // Without a later throw mark, the position at the catch is stored.
            if (t2 > t1)
            {
                Char_TopOfFrameInit(pc);
                Char_AnimateWithBrov(pc, t2 - t1);
            }
            e.vectorThrowPosition = pc->vectorPosition;
        }
    }
    // The order fixes the index in Fielder_HubWOTurnDirections, so code that reads the array
    // depends on it.
    static constexpr Motion_eAnim aeTurn[FIELDER_HUB_TURNS] = {
        Mot_anim_fshubwballturnn45_1, Mot_anim_fshubwballturnn90_1, Mot_anim_fshubwballturnn135,
        Mot_anim_fshubwballturn180_1, Mot_anim_fshubwballturn135_1, Mot_anim_fshubwballturn90_1,
        Mot_anim_fshubwballturn45_1};
    for (int i = 0; i < FIELDER_HUB_TURNS; ++i)
    {
        Char_TopOfFrameInit(pc);
        Char_Reposition(pc, 0.0f, 0.0f, 0.0f, fTowardFirst);
        _StartForCalibration(pc, aeTurn[i]);
        // Plays the whole turn, so the facing stored next is the one he ends in, measured from a
        // start toward first base.
        Char_AnimateWithBrov(pc, SpecialFrames_f32MotionQueryGetLengthSeconds(aeTurn[i]));
        Fielder_HubWOTurnDirections[i] = pc->fDirection;
    }
}
