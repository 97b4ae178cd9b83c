// The cover man's plays on runners: the watch for a runner he can tag at his base and the tag
// with its recovery, the catcher's block and collision at the plate, and the double-play pivot
// at second (the run to the spot beside the bag timed to the throw, the gather and the relay).

#include <array>
#include <cmath>
#include <utility>

#include "src/ai/AI.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "src/core/math/Trig.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderCoverInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
constexpr float _kPi = 3.1415927f;
constexpr float _kDegrees = _kPi / 180.0f;
// Timers here step by this fixed amount per call, not by measured time, so their updates must run
// once a frame. The 0.75 s tag window therefore lasts 45 calls and the 0.25 s glove hold 15.
constexpr float _kFrame = 1.0f / 60.0f;

constexpr float _kTagWindow = 0.75f;     // seconds a tag stays possible after the runner's seen
constexpr float _kTagHold = 0.25f;       // seconds the glove stays down after the tag
constexpr float _kTagReachFeet = 30.0f;  // runners farther from the base offer no tag
constexpr float _kTagPathLimit = 4.0f;   // base-path location: home is the end of the path

// Feet between the runner and the origin of the field coordinates, which is home plate.
constexpr float _kBlockRunnerFeet = 6.0f;
// Fraction of the collide motion, from 0 to 1, not seconds.
constexpr float _kCollideUnitTime = 0.7f;
constexpr float _kCollisionSeconds = 0.4f;

// Offset on each axis, so the spot lies about 6.03 ft from the bag in a straight line (4.265 times
// the square root of 2).
constexpr float _kDPSpotFeet = 4.265f;
constexpr float _kDPArrivedFeet = 0.3f;
constexpr float _kDPLeadTime = 0.18f;  // seconds he means to arrive before the ball
// Seconds before the ball reaches the bag at which the gather starts. At 100 ft/s that is a ball
// 20 ft out.
constexpr float _kDPCatchTime = 0.2f;
constexpr float _kDPBreakoutTime = 3.5f;
constexpr float _kDPBreakoutFeet = 150.0f;
constexpr float _kDPRelayReach = 20.0f;  // a relay aimed this close to first is the pivot's throw
constexpr float _kDPSlideLocation = 1.7f;

// ---- Tags ----

enum _eTagSide : int
{
    // These values index the last dimension of the tag table and match FielderCover_eBaseSide,
    // stealing 0 and tagging up 1.
    _TAG_STEALING = 0,
    _TAG_TAGGINGUP = 1,
    _TAG_SIDES = 2,
};
// Must stay 4: _SelectTagAnim masks the location with 3 before it indexes the table.
constexpr int _kLocations = 4;
constexpr int _kDirections = 8;
using _tTagRow = std::array<std::array<Motion_eAnim, _TAG_SIDES>, _kDirections>;

// Zero stands for "no animation" in the tables and selectors, so callers must test for it before
// they start anything.
constexpr Motion_eAnim _kNone = static_cast<Motion_eAnim>(0);
// Builds one table cell in the order of _eTagSide. Swapping the arguments would play the stealing
// tag on a runner who is going back.
constexpr std::array<Motion_eAnim, _TAG_SIDES> _T(Motion_eAnim eStealing, Motion_eAnim eTaggingUp)
{
    return {eStealing, eTaggingUp};
}
// Marks a facing from which this location has no tag. _SelectTagAnim then returns 0 even though a
// runner is in range.
constexpr std::array<Motion_eAnim, _TAG_SIDES> _kNoTag = {_kNone, _kNone};

// [location][facing relative to the location's centre][side].
constexpr std::array<_tTagRow, _kLocations> _aaaeanimTag = {{
    // INFIELD
    {{_T(Mot_anim_fbwfctagshortl0, Mot_anim_fbwfctagshortr0),
      _T(Mot_anim_fbwfctagshortl45, Mot_anim_fbwfctagshortr45),
      _T(Mot_anim_fbwfctagshortl90, Mot_anim_fbwfctagshortr90), _kNoTag, _kNoTag, _kNoTag,
      _T(Mot_anim_fbwfctagshortln90, Mot_anim_fbwfctagshortrn90),
      _T(Mot_anim_fbwfctagshortln45, Mot_anim_fbwfctagshortrn45)}},
    // LEFT
    {{_T(Mot_anim_fbwfctagshortr0, Mot_anim_fbwfctaglongr0),
      _T(Mot_anim_fbwfctagshortr45, Mot_anim_fbwfctaglongr45),
      _T(Mot_anim_fbwfctagshortr90, Mot_anim_fbwfctaglongr90), _kNoTag, _kNoTag, _kNoTag, _kNoTag,
      _T(Mot_anim_fbwfctagshortrn45, Mot_anim_fbwfctaglongrn45)}},
    // OTHER
    {{_T(Mot_anim_fbwfctaglongr0, Mot_anim_fbwfctaglongl0),
      _T(Mot_anim_fbwfctaglongr45, Mot_anim_fbwfctaglongl45), _kNoTag, _kNoTag, _kNoTag, _kNoTag,
      _kNoTag, _T(Mot_anim_fbwfctaglongrn45, Mot_anim_fbwfctaglongln45)}},
    // RIGHT
    {{_T(Mot_anim_fbwfctaglongl0, Mot_anim_fbwfctagshortl0),
      _T(Mot_anim_fbwfctaglongl45, Mot_anim_fbwfctagshortl45), _kNoTag, _kNoTag, _kNoTag, _kNoTag,
      _T(Mot_anim_fbwfctaglongln90, Mot_anim_fbwfctagshortln90),
      _T(Mot_anim_fbwfctaglongln45, Mot_anim_fbwfctagshortln45)}},
}};

// A left-hander plays the tag mirrored: the tag to the other side at the negated angle.
constexpr std::array<std::pair<Motion_eAnim, Motion_eAnim>, 10> _aTagMirror = {{
    {Mot_anim_fbwfctaglongrn90, Mot_anim_fbwfctaglongl90},
    {Mot_anim_fbwfctaglongrn45, Mot_anim_fbwfctaglongl45},
    {Mot_anim_fbwfctaglongr90, Mot_anim_fbwfctaglongln90},
    {Mot_anim_fbwfctaglongr45, Mot_anim_fbwfctaglongln45},
    {Mot_anim_fbwfctaglongr0, Mot_anim_fbwfctaglongl0},
    {Mot_anim_fbwfctagshortrn90, Mot_anim_fbwfctagshortl90},
    {Mot_anim_fbwfctagshortrn45, Mot_anim_fbwfctagshortl45},
    {Mot_anim_fbwfctagshortr90, Mot_anim_fbwfctagshortln90},
    {Mot_anim_fbwfctagshortr45, Mot_anim_fbwfctagshortln45},
    {Mot_anim_fbwfctagshortr0, Mot_anim_fbwfctagshortl0},
}};

// Each tag and the recovery that ends it (its "_r" partner).
constexpr std::array<std::pair<Motion_eAnim, Motion_eAnim>, 20> _aTagRecover = {{
    {Mot_anim_fbwfctaglongl0, Mot_anim_fbwfctaglongl0_r},
    {Mot_anim_fbwfctaglongl45, Mot_anim_fbwfctaglongl45_r},
    {Mot_anim_fbwfctaglongl90, Mot_anim_fbwfctaglongl90_r},
    {Mot_anim_fbwfctaglongln45, Mot_anim_fbwfctaglongln45_r},
    {Mot_anim_fbwfctaglongln90, Mot_anim_fbwfctaglongln90_r},
    {Mot_anim_fbwfctaglongr0, Mot_anim_fbwfctaglongr0_r},
    {Mot_anim_fbwfctaglongr45, Mot_anim_fbwfctaglongr45_r},
    {Mot_anim_fbwfctaglongr90, Mot_anim_fbwfctaglongr90_r},
    {Mot_anim_fbwfctaglongrn45, Mot_anim_fbwfctaglongrn45_r},
    {Mot_anim_fbwfctaglongrn90, Mot_anim_fbwfctaglongrn90_r},
    {Mot_anim_fbwfctagshortl0, Mot_anim_fbwfctagshortl0_r},
    {Mot_anim_fbwfctagshortl45, Mot_anim_fbwfctagshortl45_r},
    {Mot_anim_fbwfctagshortl90, Mot_anim_fbwfctagshortl90_r},
    {Mot_anim_fbwfctagshortln45, Mot_anim_fbwfctagshortln45_r},
    {Mot_anim_fbwfctagshortln90, Mot_anim_fbwfctagshortln90_r},
    {Mot_anim_fbwfctagshortr0, Mot_anim_fbwfctagshortr0_r},
    {Mot_anim_fbwfctagshortr45, Mot_anim_fbwfctagshortr45_r},
    {Mot_anim_fbwfctagshortr90, Mot_anim_fbwfctagshortr90_r},
    {Mot_anim_fbwfctagshortrn45, Mot_anim_fbwfctagshortrn45_r},
    {Mot_anim_fbwfctagshortrn90, Mot_anim_fbwfctagshortrn90_r},
}};

// Searches both columns, so ten pairs serve all twenty tags and mirroring twice gives the first
// tag back. For example shortr45 becomes shortln45, and shortln45 becomes shortr45. An animation
// outside the table comes back unchanged.
Motion_eAnim _MirrorTag(Motion_eAnim eAnim)
{
    for (const auto& pair : _aTagMirror)
    {
        if (pair.first == eAnim)
        {
            return pair.second;
        }
        if (pair.second == eAnim)
        {
            return pair.first;
        }
    }
    return eAnim;
}

// ---- Double-play pivot ----

// The gathers by relative direction of the ball: index 0 straight at him (dir 4 of the table),
// then 135, 90 and 45 degrees round, then the rest (the ball from behind).
struct _tGatherRow
{
    // Entries 1 to 3 are also the number of 45-degree steps away from direction 4.
    // _SelectDPGatherAnim relies on that to compute the index, so the order is fixed.
    std::array<Motion_eAnim, 5> aeAnim;  // dir 4, the 135 row, the 90 row, the 45 row, any other
    bool bMirrorSide;                    // the 135/90/45 rows are dirs 5/6/7 (else 3/2/1)
};

// Rows are picked by role, throwing side and the slide query. A left-hander has a single row per
// role, whether or not the runner slides.
constexpr _tGatherRow _kGather2ndLeft = {{Mot_anim_fffdb2ndcatch180_l, Mot_anim_fffdb2ndcatchn135_l,
                                          Mot_anim_fffdb2ndcatchn90_l, Mot_anim_fffdb2ndcatchn45_l,
                                          Mot_anim_fffdb2ndcatch0_l},
                                         false};
// Used for a right-handed second baseman when the runner from first is reported as sliding.
constexpr _tGatherRow _kGather2ndSlide = {
    {Mot_anim_fffdb2ndcatch180j_r, Mot_anim_fffdb2ndcatchn135jr, Mot_anim_fffdb2ndcatchn90j_r,
     Mot_anim_fffdb2ndcatchn45j_r, Mot_anim_fffdb2ndcatch0j_r},
    false};
constexpr _tGatherRow _kGather2ndRight = {
    {Mot_anim_fffdb2ndcatch180_r, Mot_anim_fffdb2ndcatchn135_r, Mot_anim_fffdb2ndcatchn90_r,
     Mot_anim_fffdb2ndcatchn45_r, Mot_anim_fffdb2ndcatch0_r},
    false};
// The SS rows serve whoever pivots without being the second baseman, not the shortstop alone.
constexpr _tGatherRow _kGatherSSLeft = {{Mot_anim_fffdbsscatch180_l, Mot_anim_fffdbsscatchn135_l,
                                         Mot_anim_fffdbsscatchn90_l, Mot_anim_fffdbsscatchn45_l,
                                         Mot_anim_fffdbsscatch0_l},
                                        false};
constexpr _tGatherRow _kGatherSSSlide = {{Mot_anim_fffdbsscatch180j_r, Mot_anim_fffdbsscatchn135j_r,
                                          Mot_anim_fffdbsscatchn90j_r, Mot_anim_fffdbsscatchn45j_r,
                                          Mot_anim_fffdbsscatch0j_r},
                                         true};
constexpr _tGatherRow _kGatherSSRight = {{Mot_anim_fffdbsscatch180_r, Mot_anim_fffdbsscatchn135_r,
                                          Mot_anim_fffdbsscatchn90_r, Mot_anim_fffdbsscatchn45_r,
                                          Mot_anim_fffdbsscatch0_r},
                                         true};

// Each gather and its relay throw ("ffedb" for "fffdb", the same suffix).
constexpr std::array<std::pair<Motion_eAnim, Motion_eAnim>, 30> _aDPThrowPartner = {{
    {Mot_anim_fffdb2ndcatch0_l, Mot_anim_ffedb2ndcatch0_l},
    {Mot_anim_fffdb2ndcatch0_r, Mot_anim_ffedb2ndcatch0_r},
    {Mot_anim_fffdb2ndcatch0j_r, Mot_anim_ffedb2ndcatch0j_r},
    {Mot_anim_fffdb2ndcatch180_l, Mot_anim_ffedb2ndcatch180_l},
    {Mot_anim_fffdb2ndcatch180_r, Mot_anim_ffedb2ndcatch180_r},
    {Mot_anim_fffdb2ndcatch180j_r, Mot_anim_ffedb2ndcatch180j_r},
    {Mot_anim_fffdb2ndcatchn135_l, Mot_anim_ffedb2ndcatchn135_l},
    {Mot_anim_fffdb2ndcatchn135_r, Mot_anim_ffedb2ndcatchn135_r},
    {Mot_anim_fffdb2ndcatchn135jr, Mot_anim_ffedb2ndcatchn135jr},
    {Mot_anim_fffdb2ndcatchn45_l, Mot_anim_ffedb2ndcatchn45_l},
    {Mot_anim_fffdb2ndcatchn45_r, Mot_anim_ffedb2ndcatchn45_r},
    {Mot_anim_fffdb2ndcatchn45j_r, Mot_anim_ffedb2ndcatchn45j_r},
    {Mot_anim_fffdb2ndcatchn90_l, Mot_anim_ffedb2ndcatchn90_l},
    {Mot_anim_fffdb2ndcatchn90_r, Mot_anim_ffedb2ndcatchn90_r},
    {Mot_anim_fffdb2ndcatchn90j_r, Mot_anim_ffedb2ndcatchn90j_r},
    {Mot_anim_fffdbsscatch0_l, Mot_anim_ffedbsscatch0_l},
    {Mot_anim_fffdbsscatch0_r, Mot_anim_ffedbsscatch0_r},
    {Mot_anim_fffdbsscatch0j_r, Mot_anim_ffedbsscatch0j_r},
    {Mot_anim_fffdbsscatch180_l, Mot_anim_ffedbsscatch180_l},
    {Mot_anim_fffdbsscatch180_r, Mot_anim_ffedbsscatch180_r},
    {Mot_anim_fffdbsscatch180j_r, Mot_anim_ffedbsscatch180j_r},
    {Mot_anim_fffdbsscatchn135_l, Mot_anim_ffedbsscatchn135_l},
    {Mot_anim_fffdbsscatchn135_r, Mot_anim_ffedbsscatchn135_r},
    {Mot_anim_fffdbsscatchn135j_r, Mot_anim_ffedbsscatchn135j_r},
    {Mot_anim_fffdbsscatchn45_l, Mot_anim_ffedbsscatchn45_l},
    {Mot_anim_fffdbsscatchn45_r, Mot_anim_ffedbsscatchn45_r},
    {Mot_anim_fffdbsscatchn45j_r, Mot_anim_ffedbsscatchn45j_r},
    {Mot_anim_fffdbsscatchn90_l, Mot_anim_ffedbsscatchn90_l},
    {Mot_anim_fffdbsscatchn90_r, Mot_anim_ffedbsscatchn90_r},
    {Mot_anim_fffdbsscatchn90j_r, Mot_anim_ffedbsscatchn90j_r},
}};

// The relay run cycles and the ground speed (ft/s) each covers at rate 1.
struct _tRelayRun
{
    Motion_eAnim eAnim;
    // The wanted speed divided by this gives the playback rate that keeps the feet in step with
    // the ground.
    float fNaturalSpeed;
    float fUpTo;  // wanted speeds below this pick it
};
// Must stay in ascending order of fUpTo, because the first row whose limit exceeds the wanted
// speed wins. 12 ft/s takes the jog at rate 1.15, 20 ft/s the fast jog at 1.12 and 30 ft/s the run
// at 1.08. The huge last limit makes the run catch everything above 21.
constexpr std::array<_tRelayRun, 3> _aRelayRun = {{
    {Mot_anim_fjjogcycle, 10.4f, 13.0f},
    {Mot_anim_fjjogcycle_fast, 17.9f, 21.0f},
    {Mot_anim_fnruncyclefast, 27.7f, 1.0e30f},
}};

bool _HoldsBall(const Player_tPlayer* pplayer)
{
    return pplayer->pball != nullptr;
}

// Height is left out, so a high throw counts as being as near as its shadow on the ground.
float _GroundDistance(const Vector3_tVector& a, const Vector3_tVector& b)
{
    return std::hypot(a.fX - b.fX, a.fY - b.fY);
}

// Seconds until the ball covers the ground distance at its ground speed; a ball that does not
// move over the ground never arrives.
float _BallSecondsFor(float fDistance)
{
    // The speed test also prevents a division by zero. The huge result fails the 0.2 s gather test
    // and the 0.4 s collision test, so a dead ball triggers neither.
    const float fSpeed = Ball_ballGame.fXYSpeed;
    return fSpeed > 0.0f ? fDistance / fSpeed : 1.0e30f;
}

// Changes the rate of the cycle already playing without restarting it, so the stride runs on.
void _SetRelayRate(Char_tCharacter* pc, float fRate)
{
    _CharAnim_tCharAnim& anim = pc->body.anim;
    AnimCtrl_SetSpeed(AnimSeq_pGetActiveCtrl(&anim.animseq), fRate);
    // The bat has an animation sequence of its own and must get the same rate, or it would drift
    // out of step with the body. It is skipped when there is no bat sequence or the matching bat
    // animation is only the bind pose.
    if (anim.pDrawSkinBat != nullptr && anim.pDrawSkinBat->pAnimSeq != nullptr &&
        Motion_GetMatchingBatAnim(anim.e_animenum) != Motion_kbatanim_bindpose_bat)
    {
        AnimCtrl_SetSpeed(AnimSeq_pGetActiveCtrl(anim.pDrawSkinBat->pAnimSeq), fRate);
    }
}

// Tells _UpdateDPMove whether he is already in a relay cycle, whose rate and direction are steered
// each frame, or still in the opening steps.
bool _IsRelayRun(int eAnim)
{
    for (const _tRelayRun& run : _aRelayRun)
    {
        if (run.eAnim == eAnim)
        {
            return true;
        }
    }
    return false;
}

// Seconds he has to reach his spot: until the ball gets to second, less a little lead.
bool _DPTimeAvailable(float* pfSeconds)
{
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    // With a throw in flight the estimate comes from the ball itself. 90 ft away at 100 ft/s gives
    // 0.9 - 0.18 = 0.72 s. The result can be negative for a close ball, and the caller rejects
    // that.
    if (Game_game.iState == GAME_STATE_THROWN)
    {
        const float fBall = _GroundDistance(Ball_ballGame.vectorPosition, second);
        // Within 5 ft the time left is too short to steer by. Returning false leaves the output
        // unwritten and the present running speed as it is.
        if (fBall < 5.0f)
        {
            return false;
        }
        *pfSeconds = _BallSecondsFor(fBall) - _kDPLeadTime;
        return true;
    }
    *pfSeconds = static_cast<float>(tAiData.iBallTimeToBase[BASE_SECOND]) / 60.0f - _kDPLeadTime;
    return true;
}

// Turns distance and time left into a speed, picks the run cycle for it and scales the playback
// rate. 15 ft in 0.75 s asks for 20 ft/s, which is the fast jog at 20 / 17.9, about 1.12.
// bKeepPhase carries the stride over when the cycle changes.
void _AdjustDPMoveSpeed(Player_tPlayer* pplayer, bool bKeepPhase)
{
    Vector3_tVector target;
    _GetDPMoveTarget(pplayer, &target);
    const float d = _GroundDistanceTo(pplayer, &target);
    float t = 0.0f;
    // With no usable time or distance, whatever is playing goes on. The negated comparisons also
    // turn away NaN, and the 0.01 s floor keeps the division below from giving an absurd speed.
    if (!_DPTimeAvailable(&t) || !(d > 0.0f) || !(t > 0.01f))
    {
        return;
    }
    const float v = d / t;
    const _tRelayRun* prun = &_aRelayRun.back();
    for (const _tRelayRun& run : _aRelayRun)
    {
        if (v < run.fUpTo)
        {
            prun = &run;
            break;
        }
    }
    // The limits keep the cycle from looking frozen or frantic, at the price of arriving off time.
    // 40 ft/s would need 1.44 of the run and gets 1.25, about 34.6 ft/s. 4 ft/s would need 0.38 of
    // the jog and gets 0.5.
    const float fRate = std::fmin(std::fmax(v / prun->fNaturalSpeed, 0.5f), 1.25f);
    Char_tCharacter* pc = pplayer->pcharacter;
    // Starting the same cycle again every frame would throw the stride back to its beginning, so
    // only the rate changes.
    if (pc->eAnim == prun->eAnim)
    {
        _SetRelayRate(pc, fRate);
        return;
    }
    // Read before the new cycle starts, since afterwards the unit time belongs to the new
    // animation.
    float fPhase = Char_GetAnimUnitTime(pc);
    Char_StartAnimWithMirrorAndSpeed(pc, prun->eAnim, pplayer->pfielder->boolLeftHanded, fRate);
    if (bKeepPhase)
    {
        // The stride goes on where it was, so the change of cycle does not hitch.
        if (!(fPhase < 1.0f) || !(fPhase >= 0.0f))
        {
            // A phase of 1 or more, below 0, or NaN is no place in the new cycle, so the stride
            // begins afresh.
            fPhase = 0.0f;
        }
        Char_SetAnimUnitTime(pc, fPhase);
        Char_AnimationUpdate(pc, 0.0f, 0);
    }
}

// Steers him every frame while a relay cycle plays; _AdjustDPMoveSpeed sets only the pace, not the
// heading.
void _AdjustDPMoveDirection(Player_tPlayer* pplayer)
{
    Vector3_tVector target;
    _GetDPMoveTarget(pplayer, &target);
    const float d = _GroundDistanceTo(pplayer, &target);
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    const float fX = target.fX - second.fX, fY = target.fY - second.fY;
    const float fLength = std::hypot(fX, fY);
    // Aim past the spot along its line from the bag, so he arrives moving across it.
    Vector2_structVector aim = {target.fX, target.fY};
    // Guards the division that makes the unit vector. The overshoot is half the distance left:
    // from 10 ft out the aim lies 5 ft beyond the spot, from 2 ft out 1 ft beyond, so it closes on
    // the spot as he does.
    if (fLength > 0.0f)
    {
        aim.fX += fX / fLength * 0.5f * d;
        aim.fY += fY / fLength * 0.5f * d;
    }
    // Between 0.5 and 5 ft he is allowed a half turn, because the bearing swings quickly near the
    // spot. Farther out, and in the last half foot, he gets 5 degrees, which keeps his run from
    // jerking about.
    Player_TurnTowardsTarget(pplayer, &aim, d > 0.5f && d < 5.0f ? _kPi : 5.0f * _kDegrees);
}

// Opens the gather only for a ball in flight, once it is 0.2 s or less from the covered base over
// the ground. _UpdateDPMove and _UpdateDPWait both ask it, so he may gather straight from the run.
int _IsTimeToStartDPCatch(const Player_tPlayer* pplayer)
{
    if (Game_game.iState != GAME_STATE_THROWN)
    {
        return 0;
    }
    // The record's base indexes the position array, so a value past the end falls back to second.
    const int eBase = pplayer->pfielder->cover.eBase < BASE_BASES ? pplayer->pfielder->cover.eBase
                                                                  : static_cast<int>(BASE_SECOND);
    const float fBall =
        _GroundDistance(Ball_ballGame.vectorPosition, Base_avectorBasePositions[eBase]);
    return _BallSecondsFor(fBall) <= _kDPCatchTime ? 1 : 0;
}

// Takes the bearing from him to the ball, subtracts his facing and rounds to a 45-degree sector,
// which picks the entry in the row. It reads his present position and direction, so he must
// already be placed on the spot.
Motion_eAnim _SelectDPGatherAnim(const Player_tPlayer* pplayer)
{
    const Char_tCharacter* pc = pplayer->pcharacter;
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    const float fYaw = std::atan2(ball.fY - pc->vectorPosition.fY, ball.fX - pc->vectorPosition.fX);
    const int iDir = _ConvertYawToDirection(fYaw - pc->fDirection);
    const bool bLeft = pplayer->pfielder->boolLeftHanded != 0;
    // The answer matters only for right-handers, as the left-handed rows make no distinction.
    const bool bSlide = BaseRunner_QueryForDoublePlaySlide(
                            Player_applayer[PLAYER_ROLE_RUNNERONFIRST], _kDPSlideLocation) != 0;
    const _tGatherRow* prow;
    if (pplayer->iRole == PLAYER_ROLE_SECONDBASE)
    {
        prow = bLeft ? &_kGather2ndLeft : (bSlide ? &_kGather2ndSlide : &_kGather2ndRight);
    }
    else
    {
        prow = bLeft ? &_kGatherSSLeft : (bSlide ? &_kGatherSSSlide : &_kGatherSSRight);
    }
    if (iDir == 4)
    {
        return prow->aeAnim[0];
    }
    // The 135, 90 and 45 rows, on his side of the ball's line only.
    const int iRound = prow->bMirrorSide ? iDir - 4 : 4 - iDir;
    return iRound >= 1 && iRound <= 3 ? prow->aeAnim[static_cast<size_t>(iRound)] : prow->aeAnim[4];
}

// Puts him exactly on the spot and starts the gather, whether he comes from the run or from the
// wait. Direction and position are set first because _SelectDPGatherAnim works from both.
void _StartDPCatch(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer->pfielder;
    Char_tCharacter* pc = pplayer->pcharacter;
    // Either way he faces the bag from his own spot: the second baseman stands at (+4.265, -4.265)
    // from it and looks along 135 degrees, anyone else stands opposite and looks along 315.
    const float fFacing = pplayer->iRole == PLAYER_ROLE_SECONDBASE ? 135.0f : 315.0f;
    Char_AdjustDirection(pc, Trig_NormalizeSignedAngle(fFacing * _kDegrees));
    Vector3_tVector target;
    _GetDPMoveTarget(pplayer, &target);
    // Removes the last bit of error, up to 0.3 ft, that _UpdateDPMove accepts as having arrived.
    Char_AdjustPosition(pc, &target);
    pfielder->boolCatch = 1;
    Char_StartAnimWithMirrorAndSpeed(pc, _SelectDPGatherAnim(pplayer), pfielder->boolLeftHanded,
                                     1.0f);
    pfielder->cover.eState = FIELDERCOVER_STATE_DPCATCH;
}

// A relay base: set, not second (the pivot is there) and covered in time for the throw.
bool _IsRelayBase(int iBase)
{
    // The range is tested before the cast to uint8_t, as a negative or large int would otherwise
    // wrap into some other base number. Second is refused because he would be throwing to himself.
    return iBase > BASE_NULL && iBase <= BASE_HOME && iBase != BASE_SECOND &&
           Fielder_BaseCoveredInTimeForThrow(static_cast<uint8_t>(iBase)) != 0;
}
}  // namespace

// Looks for the first runner, batter to third, who can be tagged at this base, and refills the
// window for him. When none qualifies the window runs down by one frame. It feeds _SelectTagAnim
// and _UpdateTag, so it has to run before them and once per frame.
void _CheckForTagPlay(Player_tPlayer* a_pplayer)
{
    FielderCover_tCover& cover = a_pplayer->pfielder->cover;
    // An idle cover man or a throw off line ends the window at once instead of letting it run
    // down.
    if (cover.eState == FIELDERCOVER_STATE_NULL || Fielder_fielders.boolOfflineThrow)
    {
        cover.fPotentialTagTimer = 0.0f;
        return;
    }
    // The fallback keeps the array index in range when the record holds no valid base.
    const Vector3_tVector& base =
        Base_avectorBasePositions[cover.eBase < BASE_BASES ? cover.eBase : 0];
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        // An empty role, a player without runner or character data, or one in state 0 is passed
        // over before his records are read.
        if (p == nullptr || p->pbaserunner == nullptr || p->pcharacter == nullptr ||
            Player_GetState(p) == 0)
        {
            continue;
        }
        const BaseRunner_tBaseRunner& r = *p->pbaserunner;
        const Vector3_tVector& at = p->pcharacter->vectorPosition;
        const float dx = at.fX - base.fX, dy = at.fY - base.fY, dz = at.fZ - base.fZ;
        // He must be between bases, not out, and moving toward this base. A forced runner needs no
        // tag, since the ball at the bag retires him, and an awarded base cannot be contested.
        // Stopped, holding or turning runners offer nothing to reach for. The distance is
        // three-dimensional, and exactly 30 ft is already too far.
        if (r.boolOut || r.eOnBase != BASE_NULL || r.eHeadingBase != cover.eBase ||
            !(r.fBasePathLocation < _kTagPathLimit) || r.eAwardedBase != BASE_NULL ||
            r.eForcedBase != BASE_NULL || r.eState == BASERUNNER_STATE_STOP ||
            r.eState == BASERUNNER_STATE_HOLD || r.eState == BASERUNNER_STATE_TURN ||
            !(std::sqrt(dx * dx + dy * dy + dz * dz) < _kTagReachFeet))
        {
            continue;
        }
        // Set to the full value on every frame he qualifies, so the 0.75 s count from the last
        // time he was in reach, not the first.
        cover.fPotentialTagTimer = _kTagWindow;
        // Heading for the base he last left means he is going back. A runner from first who turns
        // round has first as both heading and previous base.
        cover.esidePotentialTag = r.eHeadingBase == r.ePreviousBase
                                      ? FIELDERCOVER_BASESIDE_TAGGINGUP
                                      : FIELDERCOVER_BASESIDE_STEALING;
        return;
    }
    // Reached only when no runner qualified. The short lapse lets a tag carry on when the runner
    // drops out for a few frames, for instance while he turns.
    cover.fPotentialTagTimer = std::fmax(cover.fPotentialTagTimer - _kFrame, 0.0f);
    // A wish to play on cuts the lapse short, but it cannot cancel a runner still in reach,
    // because the loop has returned by then.
    if (_DefenseWantsToPlayOn())
    {
        cover.fPotentialTagTimer = 0.0f;
    }
}

// Looks the tag up by location, by facing relative to that location's centre and by the runner's
// side, then mirrors it for a left-hander. It depends on the window and side that _CheckForTagPlay
// stored.
Motion_eAnim _SelectTagAnim(const Player_tPlayer* a_pplayer)
{
    const FielderCover_tCover& cover = a_pplayer->pfielder->cover;
    if (!(cover.fPotentialTagTimer > 0.0f))
    {
        return _kNone;
    }
    const int iLocation = cover.eLocation & 3;
    // Measuring from the centre facing lets one table serve all bases. With centre 2 and facing 1
    // the difference is -1, which wraps to 7, the -45 column. The extra + 8 is needed because %
    // keeps the minus sign in C++.
    const int iCentre =
        _GetCenterDirection(cover.eBase, static_cast<FielderCover_eLocation>(iLocation));
    // The facing relative to the location's centre, taken round into 0..7.
    const int iRelative = ((static_cast<int>(cover.eDirection) - iCentre) % 8 + 8) % 8;
    // Any side other than tagging up counts as stealing, so the index stays within the two
    // columns.
    const int iSide = cover.esidePotentialTag == FIELDERCOVER_BASESIDE_TAGGINGUP ? 1 : 0;
    const Motion_eAnim eAnim =
        _aaaeanimTag[static_cast<size_t>(iLocation)][static_cast<size_t>(iRelative)]
                    [static_cast<size_t>(iSide)];
    return a_pplayer->pfielder->boolLeftHanded && eAnim != _kNone ? _MirrorTag(eAnim) : eAnim;
}

// Matches the animation now playing, so it must be asked before another one starts.
Motion_eAnim _SelectTagRecoverAnim(int a_iAnim)
{
    for (const auto& pair : _aTagRecover)
    {
        if (pair.first == a_iAnim)
        {
            return pair.second;
        }
    }
    return _kNone;
}

Motion_eAnim _SelectCollisionAnim(const Player_tPlayer* a_pplayer)
{
    const FielderCover_tCover& cover = a_pplayer->pfielder->cover;
    // The recorded runner is what turns an ordinary wait into a plate block; without him the
    // facing is not looked at.
    if (cover.pplayerCollisionBaseRunner == nullptr)
    {
        return _kNone;
    }
    const bool bLeft = a_pplayer->pfielder->boolLeftHanded != 0;
    // Only the facings 0, 45 and 90 degrees have a block. Others give 0, and the caller has to
    // keep its usual animation.
    switch (cover.eDirection)
    {
    case FIELDERCOVER_DIRECTION_0:
        return bLeft ? Mot_anim_fbcbtoblockplatel45 : Mot_anim_fbcbtoblockrn45;
    case FIELDERCOVER_DIRECTION_45:
        return bLeft ? Mot_anim_fbcbtoblockplatel0 : Mot_anim_fbcbtoblockplater0;
    case FIELDERCOVER_DIRECTION_90:
        return bLeft ? Mot_anim_fbcbtoblockln45 : Mot_anim_fbcbtoblockplater45;
    default: return _kNone;
    }
}

// Keeps the glove down until there is no more reason to, then starts the recovery. Both timers
// count: this one for the hold, and the potential-tag window that _CheckForTagPlay updates earlier
// in the frame.
void _UpdateTag(Player_tPlayer* a_pplayer)
{
    FielderCover_tCover& cover = a_pplayer->pfielder->cover;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // Refilled while the tag is still playing, so the quarter second begins only when the motion
    // has ended.
    if (!Char_AnimIsFinished(pc))
    {
        cover.fTagHeldTimer = _kTagHold;
    }
    else
    {
        cover.fTagHeldTimer = std::fmax(cover.fTagHeldTimer - _kFrame, 0.0f);
    }
    // Three ways out: both timers spent, the runner having changed direction so that the tag is on
    // the wrong side, or the defence wanting to play on with no runner left to tag. The last two
    // can cut the tag off before its animation ends.
    const bool bTimersOut = !(cover.fTagHeldTimer > 0.0f) && !(cover.fPotentialTagTimer > 0.0f);
    const bool bTurnedRound = cover.esidePotentialTag != cover.esideTagHeld;
    const bool bPlayOn = !(cover.fPotentialTagTimer > 0.0f) && _DefenseWantsToPlayOn();
    if (!bTimersOut && !bTurnedRound && !bPlayOn)
    {
        return;
    }
    const Motion_eAnim eRecover = _SelectTagRecoverAnim(pc->eAnim);
    // With no matching recovery the present animation stays, but the state still moves on so he
    // cannot get stuck in the tag.
    if (eRecover != _kNone)
    {
        Fielder_StartAnim(a_pplayer, eRecover);
    }
    cover.eState = FIELDERCOVER_STATE_TAGRECOVER;
}

// With the ball he becomes the selected fielder and can play it. Without it he goes back to
// covering, and the cover and fielder states are both set to MOVE so the two machines agree.
void _UpdateTagRecover(Player_tPlayer* a_pplayer)
{
    if (_HoldsBall(a_pplayer))
    {
        _BecomeSelectedFielder(a_pplayer);
        return;
    }
    a_pplayer->pfielder->cover.eState = FIELDERCOVER_STATE_MOVE;
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
}

// Holds the block until the runner is close enough, then swaps it for the collision.
void _UpdateCollision(Player_tPlayer* a_pplayer)
{
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Player_tPlayer* prunner = a_pplayer->pfielder->cover.pplayerCollisionBaseRunner;
    // Nothing happens until the block motion is the one playing, so a collision cannot start from
    // an ordinary stance.
    if (pc->eMotion != Mot_motion_F_CoverBaseToBlockPlate || prunner == nullptr ||
        prunner->pcharacter == nullptr)
    {
        return;
    }
    const Vector3_tVector& at = prunner->pcharacter->vectorPosition;
    // Home is the origin, so the length of the runner's position is his distance from the plate.
    // At 6 ft or less he hits the catcher.
    if (std::sqrt(at.fX * at.fX + at.fY * at.fY + at.fZ * at.fZ) <= _kBlockRunnerFeet)
    {
        Fielder_StartMotion(a_pplayer, Mot_motion_F_RunWBallCollide);
        // This character state is what hands later frames to FielderCover_UpdateTagCollision; the
        // fielder state is stopped so that he does not move meanwhile.
        Char_ChangeState(pc, CHAR_STATE_TAGCOLLISION);
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    }
}

void FielderCover_UpdateTagCollision(Player_tPlayer* a_pplayer)
{
    if (a_pplayer == nullptr || a_pplayer->pfielder == nullptr || a_pplayer->pcharacter == nullptr)
    {
        return;
    }
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // Any other motion, or less than 0.7 of this one, leaves the collision running.
    if (pc->eMotion != Mot_motion_F_RunWBallCollide || Char_GetAnimUnitTime(pc) < _kCollideUnitTime)
    {
        return;
    }
    Char_ChangeState(pc, CHAR_STATE_FIELD);
    // If the ball is no longer his, he returns to normal fielding without becoming the selected
    // fielder, and boolCatch is left as it was.
    if (_HoldsBall(a_pplayer))
    {
        _BecomeSelectedFielder(a_pplayer);
        a_pplayer->pfielder->boolCatch = 0;
    }
}

int FielderCover_DecideCatcherCollision()
{
    Player_tPlayer* pcatcher = Player_applayer[PLAYER_ROLE_CATCHER];
    if (pcatcher == nullptr || pcatcher->pfielder == nullptr || pcatcher->pcharacter == nullptr)
    {
        return 0;
    }
    const Fielder_tFielder* pfielder = pcatcher->pfielder;
    const FielderCover_tCover& cover = pfielder->cover;
    // Every condition must hold, and the checks only read, so asking repeatedly has no side
    // effect. The state test limits it to a catcher already in place for the throw.
    if (Fielder_fielders.boolOfflineThrow || pfielder->boolLeftHanded ||
        Game_game.iState != GAME_STATE_THROWN ||
        Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_CATCHER ||
        pfielder->eAssignment != FIELDER_ASSIGNMENT_COVER_HOME || cover.eBase != BASE_HOME ||
        cover.eLocation != FIELDERCOVER_LOCATION_INFIELD ||
        (cover.eDirection != FIELDERCOVER_DIRECTION_45 &&
         cover.eDirection != FIELDERCOVER_DIRECTION_90) ||
        (cover.eState != FIELDERCOVER_STATE_WAITFORCATCH &&
         cover.eState != FIELDERCOVER_STATE_CATCH))
    {
        return 0;
    }
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    // The ball's distance from the origin is its distance from home. At 100 ft/s the answer turns
    // to 1 once it is inside 40 ft; a ball with no ground speed gives 0.
    return _BallSecondsFor(std::hypot(ball.fX, ball.fY)) < _kCollisionSeconds ? 1 : 0;
}

void _GetDPMoveTarget(const Player_tPlayer* a_pplayer, Vector3_tVector* a_pvectorOut)
{
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    // One sign flips both axes, which puts the two possible pivots on opposite sides of the bag on
    // the same diagonal: (+4.265, -4.265) for the second baseman, (-4.265, +4.265) for anyone
    // else.
    const float s = a_pplayer->iRole == PLAYER_ROLE_SECONDBASE ? 1.0f : -1.0f;
    *a_pvectorOut = {second.fX + s * _kDPSpotFeet, second.fY - s * _kDPSpotFeet, second.fZ};
}

// Runs him to the spot in stages: opening steps from the general movement code, then a relay cycle
// retimed and steered each frame, then the gather or the wait. Having the ball ends the pivot at
// once.
void _UpdateDPMove(Player_tPlayer* a_pplayer)
{
    if (_HoldsBall(a_pplayer))
    {
        _BecomeSelectedFielder(a_pplayer);
        return;
    }
    Char_tCharacter* pc = a_pplayer->pcharacter;
    Vector3_tVector target;
    _GetDPMoveTarget(a_pplayer, &target);
    const float d = _GroundDistanceTo(a_pplayer, &target);
    if (d < _kDPArrivedFeet)
    {
        // If the ball is already due he goes straight into the gather, since a frame spent in the
        // waiting loop would make him late.
        if (_IsTimeToStartDPCatch(a_pplayer))
        {
            _StartDPCatch(a_pplayer);
        }
        else
        {
            Fielder_StartAnim(a_pplayer, Mot_anim_fbcoverbaseloop);
            a_pplayer->pfielder->cover.eState = FIELDERCOVER_STATE_DPWAIT;
        }
    }
    else if (_IsRelayRun(pc->eAnim))
    {
        // Pace first, then heading. Both work from the distance left, so changes in the ball's
        // flight are followed every frame.
        _AdjustDPMoveSpeed(a_pplayer, true);
        _AdjustDPMoveDirection(a_pplayer);
    }
    else
    {
        // Used until the animation playing has finished. The deadline is ten less than the AI's
        // throw time to second, so he aims to be there ahead of the ball.
        Fielder_UpdateMoveToTarget(a_pplayer, &target, tAiData.iThrowTimeToBase[BASE_SECOND] - 10,
                                   0.0f, 0.0f);
        if (Char_AnimIsFinished(pc))
        {
            // No phase is kept, as the finished animation has no stride to carry on. If no time
            // can be worked out nothing starts, and the next frame tries again.
            _AdjustDPMoveSpeed(a_pplayer, false);
        }
    }
    // Checked after the branches above, so NULL replaces any state they set in the same frame.
    if (FielderCover_IsTimeToBreakoutOfDoublePlayMode())
    {
        a_pplayer->pfielder->cover.eState = FIELDERCOVER_STATE_NULL;
    }
}

// Stands at the spot until the ball is 0.2 s from the bag, then gathers. Having the ball or giving
// up the pivot ends the wait.
void _UpdateDPWait(Player_tPlayer* a_pplayer)
{
    if (_HoldsBall(a_pplayer))
    {
        _BecomeSelectedFielder(a_pplayer);
        return;
    }
    if (_IsTimeToStartDPCatch(a_pplayer))
    {
        _StartDPCatch(a_pplayer);
    }
    if (FielderCover_IsTimeToBreakoutOfDoublePlayMode())
    {
        a_pplayer->pfielder->cover.eState = FIELDERCOVER_STATE_NULL;
    }
}

// Lets the gather finish, then chooses between the relay, holding the ball and going back to
// cover.
void _UpdateDPCatch(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    if (!Char_AnimIsFinished(a_pplayer->pcharacter))
    {
        return;
    }
    // The throw was missed or went elsewhere, so he covers the base again from the MOVE state.
    if (!_HoldsBall(a_pplayer))
    {
        pfielder->cover.eState = FIELDERCOVER_STATE_MOVE;
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
        return;
    }
    const Team_tTeam* pteam = Team_pteamDefense;
    int iBase = BASE_NULL;
    // The cached base goes first and the side's THROW command second. Each must pass _IsRelayBase,
    // so a base nobody can cover in time falls through to the next choice.
    if (_IsRelayBase(tAiData.iCachedThrowBase))
    {
        iBase = tAiData.iCachedThrowBase;
    }
    else if (pteam != nullptr && pteam->command.eCommand == TEAM_COMMAND_THROW &&
             _IsRelayBase(pteam->command.eBase))
    {
        iBase = pteam->command.eBase;
    }
    if (iBase != BASE_NULL)
    {
        // He is still in the gather animation here, and FielderCover_SelectDPThrowAnim needs that
        // animation to find the relay that matches it.
        Fielder_StartThrow2(a_pplayer, static_cast<uint8_t>(iBase), nullptr);
        return;
    }
    // No base is worth a throw, so he keeps the ball as the selected fielder, and the catch flag
    // is cleared for his next play.
    _BecomeSelectedFielder(a_pplayer);
    pfielder->boolCatch = 0;
}

// Asked every frame by the run and the wait, but not by the gather, which plays to its end once
// under way.
int FielderCover_IsTimeToBreakoutOfDoublePlayMode()
{
    const int iState = Game_game.iState;
    const Ball_tBall& ball = Ball_ballGame;
    // The time and distance limits apply only before a throw is made. A ball hit at 12.0 s gives
    // up the pivot at 15.5 s, or sooner if it gets 150 ft from home.
    if (iState == GAME_STATE_HITINAIR || iState == GAME_STATE_HITONGROUND ||
        iState == GAME_STATE_FIELDED)
    {
        if (Game_game.fGameTime - ball.fHitTime >= _kDPBreakoutTime ||
            std::hypot(ball.vectorPosition.fX, ball.vectorPosition.fY) >= _kDPBreakoutFeet)
        {
            return 1;
        }
    }
    // A throw to another base leaves the pivot man nothing to catch.
    if (iState == GAME_STATE_THROWN && Fielder_fielders.iThrowTargetBase != BASE_SECOND)
    {
        return 1;
    }
    // Tested in every game state: with the batter-runner out, a relay to first would gain nothing.
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pbatter != nullptr && pbatter->pbaserunner != nullptr && pbatter->pbaserunner->boolOut
               ? 1
               : 0;
}

// Finds the relay throw that continues the gather he is in. The lookup uses his current animation,
// so it must be called before the throw starts another one.
int FielderCover_SelectDPThrowAnim(Player_tPlayer* a_pplayer,
                                   const Vector3_tVector* a_pvectorTarget)
{
    if (a_pplayer == nullptr || a_pplayer->pcharacter == nullptr || a_pvectorTarget == nullptr)
    {
        return 0;
    }
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const float dx = a_pvectorTarget->fX - first.fX, dy = a_pvectorTarget->fY - first.fY,
                dz = a_pvectorTarget->fZ - first.fZ;
    // Distance counts height as well, and exactly 20 ft still passes. A target near any other base
    // gives 0, as the relay animations are for first alone.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) > _kDPRelayReach)
    {
        return 0;
    }
    const int eAnim = a_pplayer->pcharacter->eAnim;
    for (const auto& pair : _aDPThrowPartner)
    {
        if (pair.first == eAnim)
        {
            return pair.second;
        }
    }
    return 0;
}
