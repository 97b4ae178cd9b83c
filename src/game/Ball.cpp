/*
 * Moves the ball through a play: it steps its flight, keeps it in a holder's hand, launches it as
 * a pitch, throw or hit, and judges strikes and balls hit straight at a character. Ball_Update
 * runs once a frame and picks by ball state and game state between following the holder and
 * Ball_UpdateMotion. That same step also flies predicted balls, with a flag that keeps them from
 * touching live-only records. Pitches and throws go through Ball_Aim, which flies a trial copy
 * until it lands near the target. Positions are in feet with home plate at the origin, and the
 * strike-zone planes are shared state that must be set for the batter.
 */
#include "src/game/Ball.h"

#include <array>
#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/core/input/Con.h"
#include "src/core/main/Rand.h"
#include "src/fielding/Fielder.h"
#include "src/game/Base.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/game/Wind.h"
#include "src/replay/LastPitch.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollBat.h"
#include "src/game/GEvt.h"

// The live ball. Its time multiplier is zero until Ball_Init sets it to 1, and a zero multiplier
// makes every motion step zero seconds long.
Ball_tBall Ball_ballGame = {};

namespace
{

constexpr float _kPi = 3.14159265358979f;
// Flight is stepped by this fixed time, whatever dt Ball_Update is given.
constexpr float _kFrame = 1.0f / 60.0f;
// The zone's planes stand 0.9 of the ball's radius outside the zone, so a ball whose centre is
// inside them touches it.
constexpr float _kZonePush = 0.10892175f;

// Magnus factors for ball speeds 0, 10 .. 230 ft/s.
constexpr std::array<float, 24> _afMagnusEffect = {
    0.0f,  0.06f, 0.12f, 0.18f, 0.23f, 0.27f, 0.31f, 0.34f, 0.36f, 0.35f, 0.32f, 0.26f,
    0.17f, 0.13f, 0.16f, 0.24f, 0.27f, 0.30f, 0.34f, 0.38f, 0.41f, 0.44f, 0.47f, 0.50f};

// Each plane is a point and a normal facing into the zone, so a point inside has no negative
// distance to any of the seven. Entries 0 and 1 are the top and bottom and must stay there,
// because Ball_SetStrikeZonePlanes rewrites their heights by index. The other five are upright and
// fixed: they outline the plate, whose point is at the origin and which opens towards positive x
// and y.
Plane_structPlane _aplaneStrikeZone[7] = {
    {{0.0f, 0.0f, 3.9f}, {0.0f, 0.0f, -1.0f}},
    {{0.0f, 0.0f, 1.75f}, {0.0f, 0.0f, 1.0f}},
    {{-0.1089218f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    {{0.0f, -0.1089218f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    {{-0.07701857f, 1.077019f, 0.0f}, {0.7071f, -0.7071f, 0.0f}},
    {{1.077019f, -0.07701857f, 0.0f}, {-0.7071f, 0.7071f, 0.0f}},
    {{1.077019f, 1.077019f, 0.0f}, {-0.7071f, -0.7071f, 0.0f}},
};

// Signed distance: positive on the side the normal faces, negative behind it. It is in feet only
// while the normal has unit length.
float _PlaneDistance(const Plane_structPlane& plane, const Vector3_tVector& p)
{
    return Vector3_Dot(Vector3_Sub(p, plane.vectorOrigin), plane.vectorNormal);
}

// A tolerance of 0 counts a point exactly on a face as inside; a negative one also lets in points
// that far outside, so -0.001 admits a thousandth of a foot.
bool _InsideZone(const Vector3_tVector& p, float fTolerance)
{
    for (const Plane_structPlane& plane : _aplaneStrikeZone)
    {
        if (_PlaneDistance(plane, p) < fTolerance)
        {
            return false;
        }
    }
    return true;
}

// Brings an angle into -pi..pi by whole turns, so the difference of two bearings can be compared
// by size and sign: 3.5 becomes about -2.78.
float _NormaliseAngle(float a)
{
    while (a > _kPi)
    {
        a -= 2.0f * _kPi;
    }
    while (a < -_kPi)
    {
        a += 2.0f * _kPi;
    }
    return a;
}

// Interpolates linearly between table entries 10 ft/s apart. At 225 ft/s, i is 22 and the result
// is 0.47 + 0.5 * 0.03 = 0.485. Limiting the index speed to 220 keeps i + 1 at 23, the last entry;
// a longer table needs a new limit.
float _MagnusFactor(float fSpeed)
{
    // The fraction comes from the unlimited speed, so above 230 ft/s the last pair is
    // extrapolated.
    float fLimited = fSpeed < 220.0f ? fSpeed : 220.0f;
    if (!(fLimited >= 0.0f))
    {
        fLimited = 0.0f;
    }
    const int i = static_cast<int>(fLimited) / 10;
    const float a = _afMagnusEffect[static_cast<size_t>(i)];
    const float b = _afMagnusEffect[static_cast<size_t>(i + 1)];
    return a + ((fSpeed - 10.0f * static_cast<float>(i)) / 10.0f) * (b - a);
}

// Turns the ball for display only: it writes the orientation and leaves spin and velocity alone.
// During a pitch the type picks the axis and rate, on the ground the ball rolls, and in other
// states it tumbles at half the fastball rate.
void _UpdateVisualSpin(Ball_tBall* pball, float dt)
{
    // Heading of travel over the ground, used to line the spin axis up with the flight.
    const float h = std::atan2(pball->vectorUnitVelocity.fY, pball->vectorUnitVelocity.fX);
    int iMode = 0;
    float fRate = 0.5f;
    if (Game_game.iState == GAME_STATE_PITCH)
    {
        const Team_tTeam* pdefense = Team_pteamDefense;
        const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
        // With no defence set, -1 matches no case and the default spin is kept.
        const int iType = pdefense != nullptr ? pdefense->pitcher.iPitchType : -1;
        const bool bLeft = ppitcher != nullptr && ppitcher->pfielder != nullptr &&
                           ppitcher->pfielder->boolLeftHanded != 0;
        iMode = 0;
        fRate = 1.0f;
        switch (iType)
        {
        case PITCHER_PITCHTYPE_SLIDER:
            iMode = 4;
            // The slider turns the opposite way for a left-hander, and the screwball below is its
            // mirror image.
            fRate = bLeft ? -1.0f : 1.0f;
            break;
        case PITCHER_PITCHTYPE_CURVEBALL: iMode = bLeft ? 3 : 2; break;
        case PITCHER_PITCHTYPE_CHANGEUP:
            iMode = 1;
            fRate = 0.8f;
            break;
        case PITCHER_PITCHTYPE_SCREWBALL:
            iMode = 4;
            fRate = bLeft ? 1.0f : -1.0f;
            break;
        case PITCHER_PITCHTYPE_KNUCKLEBALL:
            iMode = 1;
            fRate = 0.1f;
            break;
        case PITCHER_PITCHTYPE_SINKER:
        case PITCHER_PITCHTYPE_SPLITTER:
        case PITCHER_PITCHTYPE_CUTFASTBALL: iMode = 1; break;
        default: break;
        }
    }
    else if (Game_game.iState == GAME_STATE_HITONGROUND)
    {
        iMode = 5;
        // Rolling without slipping: the angle turned is ground distance divided by the radius,
        // which mode 5 works out from this speed.
        fRate = pball->fXYSpeed;
    }
    Vector3_tVector& o = pball->vectorOrientation;
    switch (iMode)
    {
    case 0: o = {_kPi / 2.0f, o.fY - 100.0f * fRate * dt, h}; break;
    case 1: o = {0.0f, o.fY - 50.0f * fRate * dt, h}; break;
    // The curveball's axis is tilted 0.349 radians, 20 degrees, off the heading, to one side for
    // right-handers and to the other for left-handers.
    case 2: o = {_kPi / 2.0f, o.fY + 100.0f * fRate * dt, h + 0.34906584f}; break;
    case 3: o = {_kPi / 2.0f, o.fY + 100.0f * fRate * dt, h - 0.34906584f}; break;
    // Unlike the other modes this one changes the heading angle alone, so the remaining two keep
    // what the previous mode left in them.
    case 4: o.fZ += 100.0f * fRate * dt; break;
    default: o = {_kPi / 2.0f, o.fY + (1.0f / BALL_RADIUS) * fRate * dt, h}; break;
    }
}

// Pins the ball to the holder's hand. Without a valid holder and character it returns early and
// the ball stays where it was.
void _UpdateHeld(Ball_tBall* pball)
{
    Player_tPlayer* pholder = pball->pplayer;
    if (pholder == nullptr || !Player_CheckForValidPlayer(pholder) ||
        pholder->pcharacter == nullptr)
    {
        return;
    }
    Vector3_tVector p;
    Char_GetHeldBallPosition(pholder->pcharacter, &p);
    // An unusable hand position would spread into every later calculation, so the ball is put 4
    // feet up at the holder's own spot instead.
    if (std::isnan(p.fX) || std::isnan(p.fY) || std::isnan(p.fZ))
    {
        p = {pholder->pcharacter->vectorPosition.fX, pholder->pcharacter->vectorPosition.fY, 4.0f};
    }
    // Also zeroes the velocity and the speeds, so a held ball reports no motion.
    Ball_InitPosition(pball, &p);
    pball->vectorOrientation.fZ = 0.0f;
    // Ball_Caught hides the ball; it shows again here, once it has been placed in the hand.
    pball->boolVisible = 1;
    pball->boolBunted = 0;
}

// Runs after the motion step, since the strike test needs both the last and the new position of
// the frame.
void _UpdatePitchedBall(Ball_tBall* pball)
{
    // The strike is latched: once set it stays for the rest of the pitch, and Ball_Pitch clears it
    // for the next one.
    if (pball->boolStrike == 0 && Ball_IsBallInStrikeZone(pball))
    {
        pball->boolStrike = 1;
    }
    const Vector3_tVector& p = pball->vectorPosition;
    // The speed test guards the division below. When the ball comes within a foot of either axis
    // the estimate stops being renewed and the last one stands.
    if (pball->fXYDistanceFromHome < 10.0f && p.fX >= 1.0f && p.fY >= 1.0f &&
        pball->fXYSpeed > 0.0f)
    {
        // The estimated crossing of the plate's front, x + y = 1.
        const float t = 0.7071f * (p.fX + p.fY - 1.0f) / pball->fXYSpeed;
        Vector3_tVector at = Vector3_Add(p, Vector3_Scale(pball->vectorVelocity, t));
        at.fZ -= 1.11f * t;
        Pitcher_ConvertToLeftRightUpDown(&at, &pball->vectorPitchLocation.fX,
                                         &pball->vectorPitchLocation.fY);
    }
    LastPitch_AddBallSnapshot(&pball->vectorPosition, &pball->vectorOrientation);
}

}  // namespace

void Ball_Init(Ball_tBall* pball)
{
    *pball = {};
    // In this state Ball_Update returns at once, so the ball does nothing until it is launched or
    // caught.
    pball->eState = BALL_STATE_NULL;
    pball->fTimeMultiplier = 1.0f;
    pball->vectorPitchLocation = {3.0f, 3.0f};
}

// State and state time change together here; writing eState directly would leave the old state's
// time running.
void Ball_ChangeState(Ball_tBall* pball, int iState)
{
    pball->eState = static_cast<Ball_eState>(iState);
    pball->fStateTime = 0.0f;
}

// Places the ball at rest. Use Ball_SetPosition to move it and keep its velocity.
void Ball_InitPosition(Ball_tBall* pball, const Vector3_tVector* pposition)
{
    pball->vectorPosition = *pposition;
    const Vector3_tVector zero = {0.0f, 0.0f, 0.0f};
    Ball_SetVelocity(pball, &zero, 0);
}

void Ball_SetPosition(Ball_tBall* pball, const Vector3_tVector* pposition)
{
    pball->vectorPosition = *pposition;
}

// Keeps the speeds derived from the velocity in step with it, so velocity should be changed
// through here. A predicted ball gets just the total speed and unit direction, which the Magnus
// step reads on the next frame; the ground speed and both mph values are left as they were.
void Ball_SetVelocity(Ball_tBall* pball, const Vector3_tVector* pvelocity, int boolPrediction)
{
    pball->vectorVelocity = *pvelocity;
    pball->fSpeed = std::sqrt(Vector3_Dot(*pvelocity, *pvelocity));
    pball->vectorUnitVelocity = Vector3_Unit(*pvelocity);
    if (!boolPrediction)
    {
        pball->fXYSpeed = std::hypot(pvelocity->fX, pvelocity->fY);
        pball->fSpeedMPH = pball->fSpeed * BALL_FPS_TO_MPH;
        pball->fXYSpeedMPH = pball->fXYSpeed * BALL_FPS_TO_MPH;
    }
}

void Ball_Caught(Ball_tBall* pball, Player_tPlayer* pplayer)
{
    Ball_ChangeState(pball, BALL_STATE_HELD);
    // Cleared so that a knuckleball's pushes don't carry over into the next throw.
    pball->vectorKnuckleballForce1 = {0.0f, 0.0f, 0.0f};
    pball->vectorKnuckleballForce2 = {0.0f, 0.0f, 0.0f};
    pball->pplayer = pplayer;
    pball->boolVisible = 0;
    pball->fTimeMultiplier = 1.0f;
    // Must be saved now: the next held update zeroes fSpeedMPH.
    pball->fCaughtSpeedMPH = pball->fSpeedMPH;
}

// Advances the ball one frame: velocity first, then position with the new velocity. It returns the
// surface met by a predicted ball when collisions are asked for, and 0 otherwise. Ball_Aim flies
// its trials through this same step, so a change to the forces here alters both the aim and the
// real flight alike.
int Ball_UpdateMotion(Ball_tBall* pball, int, int boolWind, int boolCollisions, int boolPrediction,
                      int boolBatHit)
{
    // The multiplier slows or speeds the ball's own time: at 0.5 each frame covers half the usual
    // step.
    const float dt = _kFrame * pball->fTimeMultiplier;
    Vector3_tVector v = pball->vectorVelocity;
    v.fZ += -BALL_GRAVITY * dt;
    // A ball resting on the ground feels gravity only.
    if (pball->vectorPosition.fZ > BALL_RADIUS)
    {
        const float m = _MagnusFactor(pball->fSpeed);
        pball->fMagnusEffect = m * pball->fSpin * pball->fMagnusMultiplier * dt;
        // Uses the direction from the previous step, as the new velocity has not been stored yet.
        pball->vectorMagnusDirection =
            Vector3_Cross(pball->vectorMagnusNormal, pball->vectorUnitVelocity);
        v = Vector3_Add(v, Vector3_Scale(pball->vectorMagnusDirection, pball->fMagnusEffect));
        const Vector3_tVector& k1 = pball->vectorKnuckleballForce1;
        // The first force acts as the switch: while it is zero the second is ignored too. The
        // pushes change with ground distance from home (45 feet and beyond, 35 to 45, 15 to 35,
        // and nearer), and the sign flips make the pitch wander.
        if (k1.fX != 0.0f || k1.fY != 0.0f || k1.fZ != 0.0f)
        {
            const float d = std::hypot(pball->vectorPosition.fX, pball->vectorPosition.fY);
            if (d >= 45.0f)
            {
                v = Vector3_Add(v, Vector3_Scale(k1, -0.45f * dt));
            }
            else if (d >= 35.0f)
            {
                v = Vector3_Add(v, Vector3_Scale(pball->vectorKnuckleballForce2, dt));
            }
            else if (d >= 15.0f)
            {
                v = Vector3_Add(v, Vector3_Scale(pball->vectorKnuckleballForce2, -0.75f * dt));
            }
            else
            {
                v = Vector3_Add(v, Vector3_Scale(k1, dt));
            }
        }
        // Air drag takes 6 percent of the speed per second, or a thousandth each normal frame.
        v = Vector3_Scale(v, 1.0f - 0.06f * dt);
    }
    Ball_SetVelocity(pball, &v, boolPrediction);
    // Saved before the move, because the strike test and Ball_Aim both interpolate between the
    // last position and the new one.
    pball->vectorLastPosition = pball->vectorPosition;
    pball->vectorPosition = Vector3_Add(pball->vectorPosition, Vector3_Scale(v, dt));
    // The wind carries the ball without entering its velocity. A predicted path meets it as the
    // ball will: a batted ball at or above the mound's height. The game state and the game
    // ball's height tell only the present, and a hit's path is predicted before the game turns
    // to the batted-ball state: without the wind its first frames strayed from the flight by the
    // wind's pace, and fielders waited for a fly ball feet from where it came down.
    const bool bWind = boolPrediction != 0
                           ? Wind_IsInEffectAt(pball->vectorPosition.fZ, boolBatHit) != 0
                           : Wind_IsInEffect() != 0;
    if (boolWind && bWind)
    {
        pball->vectorPosition.fX += Game_game.vectorWindVelocity.fX * dt;
        pball->vectorPosition.fY += Game_game.vectorWindVelocity.fY * dt;
    }
    if (!boolPrediction)
    {
        pball->fXYDistanceFromHome = std::hypot(pball->vectorPosition.fX, pball->vectorPosition.fY);
    }
    // Spin changes after it has been used, so this frame flew with the old value. Ball_Aim has to
    // reset all three spin values before each trial for this reason.
    pball->fSpin += pball->fSpinAcceleration * dt;
    pball->fSpinAcceleration += pball->fSpinJerk * dt;
    // A predicted step must not turn the visible ball or add points to the recorded pitch path.
    if (!boolPrediction)
    {
        _UpdateVisualSpin(pball, dt);
        if (Game_game.iState == GAME_STATE_PITCH)
        {
            Pitcher_RecordPitchPathPosition(&Game_game.pitchsequence, &pball->vectorPosition);
        }
    }
    // Only a predicted ball is checked against the playfield here; a live one returns 0 even with
    // boolCollisions set.
    if (boolCollisions && boolPrediction)
    {
        CollPlayfield_eSurfaceType eSurface = COLL_SURFACETYPE_NULL;
        Coll_BallCheck(pball, &eSurface, boolBatHit);
        return eSurface;
    }
    return 0;
}

// Call once per frame: dt feeds the state timer alone, while the flight moves a fixed sixtieth of
// a second per call.
void Ball_Update(Ball_tBall* pball, float dt)
{
    if (pball->eState == BALL_STATE_NULL)
    {
        return;
    }
    if (pball->eState == BALL_STATE_HELD)
    {
        _UpdateHeld(pball);
    }
    else
    {
        switch (Game_game.iState)
        {
        case GAME_STATE_PITCH:
            if (Game_game.iStateFrame == 1)
            {
                // Done before the first step of the pitch, so the path starts from the release
                // point.
                Ball_FillBallpath(pball, 1, 0, 0);
            }
            // A pitch flies without wind or collisions, matching the conditions Ball_Aim used to
            // aim it.
            Ball_UpdateMotion(pball, 0, 0, 0, 0, 0);
            break;
        case GAME_STATE_HITINAIR:
        case GAME_STATE_HITONGROUND: Ball_UpdateMotion(pball, 0, 1, 1, 0, 1); break;
        default: Ball_UpdateMotion(pball, 0, 0, 1, 0, 0); break;
        }
        Ball_FillBallpath(nullptr, 0, 0, 0);
        // Strike calls and pitch snapshots belong to the live ball, so another ball passed in does
        // not disturb them.
        if (pball == &Ball_ballGame && Game_game.iState == GAME_STATE_PITCH)
        {
            _UpdatePitchedBall(pball);
            if (Game_game.iStateFrame == 1)
            {
                Game_game.fPitchXYSpeedMPH = pball->fXYSpeedMPH;
            }
        }
    }
    pball->fStateTime += dt;
    // Between plays the black button on either controller toggles repeating the last hit. A
    // positive hit speed shows there is a hit to repeat.
    if ((Game_game.iState == GAME_STATE_STARTNEWPLAY || Game_game.iState == GAME_STATE_SIGNALS ||
         Game_game.iState == GAME_STATE_SET) &&
        (Con_acontroller[0].inputsRemapped.aiButtonEdgeDown[CON_BUTTON_BLACK] ||
         Con_acontroller[1].inputsRemapped.aiButtonEdgeDown[CON_BUTTON_BLACK]) &&
        pball->fHitSpeed > 0.0f)
    {
        Ball_ballGame.boolRepeatLastHit = !Ball_ballGame.boolRepeatLastHit;
    }
}

// Finds the launch direction that brings the ball to the plane's origin at the given speed, sets
// it on pball and returns the frames the last trial took. The plane's normal must face the ball,
// since a trial flies while its distance is positive. Spin and knuckleball forces have to be set
// beforehand, because the trials copy them from pball.
int Ball_Aim(Ball_tBall* pball, const Plane_structPlane* pplane, float fSpeed)
{
    const Vector3_tVector& origin = pplane->vectorOrigin;
    const float d =
        std::hypot(origin.fX - pball->vectorPosition.fX, origin.fY - pball->vectorPosition.fY);
    // A first guess at the flight time, using nine tenths of the speed and a slowing of 5 ft/s².
    // For 100 ft/s over 60 feet: s is 90, vf = sqrt(8100 - 600) = 86.6, and t = 3.4 / 5 = 0.68 s.
    // The fmax keeps the root real for slow, long throws.
    const float s = 0.9f * fSpeed;
    const float vf = std::sqrt(std::fmax(0.0f, s * s - 10.0f * d));
    const float t = (s - vf) / 5.0f;
    Vector3_tVector o = Vector3_Sub(origin, pball->vectorPosition);
    // Aims above the target by the drop under gravity in that time, about 7.4 feet for 0.68 s.
    o.fZ += 16.087f * t * t;
    Vector3_tVector velocity = Vector3_Scale(Vector3_Unit(o), fSpeed);

    // Trials fly a separate ball, so pball keeps its release position and spin while the aim is
    // refined.
    Ball_tBall trial = {};
    trial.eState = BALL_STATE_INAIR;
    trial.pplayer = pball->pplayer;
    trial.fTimeMultiplier = pball->fTimeMultiplier;
    int iFrames = 0;
    float fMiss = 1.0f;
    // Flies at most eight trials and stops once one passes within a quarter of a foot of the
    // target.
    for (int iTrial = 0; iTrial < 8 && (iTrial == 0 || fMiss > 0.25f); ++iTrial)
    {
        trial.fSpin = pball->fSpin;
        trial.fSpinAcceleration = pball->fSpinAcceleration;
        trial.fSpinJerk = pball->fSpinJerk;
        trial.fMagnusMultiplier = pball->fMagnusMultiplier;
        trial.vectorMagnusNormal = pball->vectorMagnusNormal;
        trial.vectorKnuckleballForce1 = pball->vectorKnuckleballForce1;
        trial.vectorKnuckleballForce2 = pball->vectorKnuckleballForce2;
        Ball_InitPosition(&trial, &pball->vectorPosition);
        Ball_SetVelocity(&trial, &velocity, 1);
        float fPrev = 1.0f;
        float fNow = _PlaneDistance(*pplane, trial.vectorPosition);
        iFrames = 0;
        // A ball that never reaches the plane stops after one path's worth of steps.
        while (fNow > 0.0f && iFrames < BALL_PATH_FRAMES)
        {
            fPrev = fNow;
            Ball_UpdateMotion(&trial, 0, 0, 0, 1, 0);
            ++iFrames;
            fNow = _PlaneDistance(*pplane, trial.vectorPosition);
        }
        const float fDen = fPrev - fNow;
        // The share of the last step at which the plane was met: from 1.5 feet in front to 0.5
        // behind gives 1.5 / 2 = 0.75. Without it the miss would include up to a whole frame of
        // travel.
        const float fT = fDen != 0.0f ? fPrev / fDen : 0.0f;
        const Vector3_tVector crossing = Vector3_Add(
            trial.vectorLastPosition,
            Vector3_Scale(Vector3_Sub(trial.vectorPosition, trial.vectorLastPosition), fT));
        const Vector3_tVector miss = Vector3_Sub(crossing, origin);
        fMiss = std::sqrt(Vector3_Dot(miss, miss));
        // Shifts the aim point opposite to the miss: a ball passing a foot high is next aimed a
        // foot lower. Rescaling to fSpeed changes the direction and not the speed.
        o = Vector3_Sub(o, miss);
        velocity = Vector3_Scale(Vector3_Unit(o), fSpeed);
    }
    Ball_SetVelocity(pball, &velocity, 0);
    return iFrames;
}

// Throws at a target point and returns the flight time in frames. The plane stands upright through
// the target and faces the ball, so a throw counts as arriving when it has covered the ground
// distance.
int Ball_Throw(Ball_tBall* pball, Player_tPlayer* pthrower, const Vector3_tVector* ptarget,
               float fSpeed)
{
    Plane_structPlane plane;
    plane.vectorOrigin = *ptarget;
    plane.vectorNormal = Vector3_Unit(
        {pball->vectorPosition.fX - ptarget->fX, pball->vectorPosition.fY - ptarget->fY, 0.0f});
    // A throw flies without spin. This must come before Ball_Aim, which copies these values into
    // its trials.
    pball->fSpin = 0.0f;
    pball->fSpinAcceleration = 0.0f;
    pball->fSpinJerk = 0.0f;
    pball->fMagnusMultiplier = 0.0f;
    const int iFrames = Ball_Aim(pball, &plane, fSpeed);
    Ball_FillBallpath(pball, 0, 0, 0);
    Ball_ChangeState(pball, BALL_STATE_INAIR);
    pball->pplayer = pthrower;
    pball->boolVisible = 1;
    Fielder_fielders.boolGatherError = 0;
    return iFrames;
}

// Releases a pitch and returns its flight time in frames. The knuckleball forces are not
// arguments: whatever pball holds at the call goes into the aim.
int Ball_Pitch(Ball_tBall* pball, float fSpeed, float fSpin, float fSpinAcceleration,
               float fSpinJerk, float fMagnusMultiplier, const Vector3_tVector* pmagnusNormal,
               const Vector3_tVector* prelease, const Vector3_tVector* ptarget)
{
    Ball_InitPosition(pball, prelease);
    pball->fSpin = fSpin;
    pball->fSpinAcceleration = fSpinAcceleration;
    pball->fSpinJerk = fSpinJerk;
    pball->fMagnusMultiplier = fMagnusMultiplier;
    pball->vectorMagnusNormal = *pmagnusNormal;
    // The plane faces out along the line x = y, so the pitch must be released from the side where
    // x + y is greater than at the target.
    const Plane_structPlane plane = {*ptarget, {0.7071f, 0.7071f, 0.0f}};
    const int iFrames = Ball_Aim(pball, &plane, fSpeed);
    Ball_ChangeState(pball, BALL_STATE_INAIR);
    pball->boolStrike = 0;
    pball->vectorPitchLocation = {3.0f, 3.0f};
    pball->boolVisible = 1;
    pball->boolPitchHitBatter = 0;
    Pitcher_StartPitchPath(&Game_game.pitchsequence);
    Fielder_fielders.boolGatherError = 0;
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pbatter != nullptr)
    {
        LastPitch_ResetPath(pbatter->pbatter->fStrikeZoneTop, pbatter->pbatter->fStrikeZoneBottom);
    }
    else
    {
        // With no batter, the replay gets the same heights the zone planes start with.
        LastPitch_ResetPath(3.9f, 1.75f);
    }
    return iFrames;
}

// Launches the ball off the bat. The velocity comes from pdirection, which must have unit length
// for the ball to leave at fSpeed; yaw and pitch are merely stored and used to classify the hit,
// so the caller must keep them in agreement with the direction.
void Ball_Hit(Ball_tBall* pball, const Vector3_tVector* pcontact, float fSpeed, float fYaw,
              float fPitch, const Vector3_tVector* pdirection, float fSpin,
              const Vector3_tVector* pspinAxis)
{
    pball->fTimeMultiplier = 1.0f;
    pball->fHitTime = Game_game.fGameTime;
    pball->fHitSpeed = fSpeed;
    pball->fHitYaw = fYaw;
    pball->fHitPitch = fPitch;
    pball->vectorHitPosition = *pcontact;
    pball->vectorHitWind = Game_game.vectorWindVelocity;
    pball->eHitType = CollBat_GetHitType(fPitch, fSpeed);
    pball->vectorPosition = *pcontact;
    const Vector3_tVector velocity = Vector3_Scale(*pdirection, fSpeed);
    Ball_SetVelocity(pball, &velocity, 0);
    pball->fSpin = fSpin;
    pball->fSpinAcceleration = 0.0f;
    pball->fSpinJerk = 0.0f;
    pball->vectorMagnusNormal = *pspinAxis;
    // The pitch's knuckleball pushes would otherwise go on bending the hit.
    pball->vectorKnuckleballForce1 = {0.0f, 0.0f, 0.0f};
    pball->vectorKnuckleballForce2 = {0.0f, 0.0f, 0.0f};
    Ball_ChangeState(pball, BALL_STATE_INAIR);
    Fielder_SetHitBallType(fSpeed, fYaw, fPitch);
    Ball_FillBallpath(pball, 0, 1, 1);
    pball->fHomeRunDistance = 0.0f;
    pball->boolHitBallTouchedWhileFair = 0;
    pball->boolHitBallLandedFair = 0;
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter != nullptr && pbatter->pcharacter != nullptr)
    {
        // The bunt is recognised from the batter's motion at contact. The flag is raised here and
        // stays until the ball is next held.
        const Motion_eMotion eMotion = pbatter->pcharacter->eMotion;
        if (eMotion == Mot_motion_B_BuntForHitHigh || eMotion == Mot_motion_B_BuntForHitMedium ||
            eMotion == Mot_motion_B_BuntForHitLow || eMotion == Mot_motion_B_BuntTry)
        {
            pball->boolBunted = 1;
        }
    }
    Fielder_fielders.boolGatherError = 0;
}

// Lets the ball get by a fielder: it keeps a quarter of its ground speed, turned 20 degrees to a
// random side, and becomes a loose ball. Coming in at (40, 0) it leaves at about (9.4, 3.4) or
// (9.4, -3.4). Below 3 feet it also hops up at 7 ft/s.
void Ball_ScootPastPlayer(Ball_tBall* pball, Player_tPlayer*)
{
    const float fRandom = static_cast<float>(Rand_rand()) * (1.0f / 2147483648.0f);
    const float a = fRandom <= 0.5f ? -0.34906584f : 0.34906584f;
    const Vector3_tVector& v = pball->vectorVelocity;
    const Vector3_tVector turned = {0.25f * (std::cos(a) * v.fX - std::sin(a) * v.fY),
                                    0.25f * (std::sin(a) * v.fX + std::cos(a) * v.fY),
                                    pball->vectorPosition.fZ < 3.0f ? 7.0f : 0.0f};
    Ball_SetVelocity(pball, &turned, 0);
    pball->vectorKnuckleballForce1 = {0.0f, 0.0f, 0.0f};
    pball->vectorKnuckleballForce2 = {0.0f, 0.0f, 0.0f};
    pball->fTimeMultiplier = 1.0f;
    pball->fSpin = 0.0f;
    pball->fSpinAcceleration = 0.0f;
    pball->fSpinJerk = 0.0f;
    pball->fMagnusMultiplier = 0.0f;
    Game_RequestStateChange(GAME_STATE_LOOSEBALL);
    Fielder_SetSelectedFielder(&Fielder_fielders, -1);
    // Refilled after the new velocity is set, as the earlier path no longer matches the flight.
    Ball_FillBallpath(pball, 0, 0, 0);
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
}

// Bounces the ball straight away from the player over the ground, whatever direction it came from.
void Ball_DeflectOffPlayer(Ball_tBall* pball, Player_tPlayer* pplayer)
{
    Vector3_tVector from = pball->vectorPosition;
    if (pplayer != nullptr && pplayer->pcharacter != nullptr)
    {
        from = pplayer->pcharacter->vectorPosition;
    }
    const Vector3_tVector u = Vector3_Unit(
        {pball->vectorPosition.fX - from.fX, pball->vectorPosition.fY - from.fY, 0.0f});
    // Keeps a quarter of the ground speed, counting at most 75 ft/s: 40 gives 10, and 100 gives
    // 18.75 rather than 25.
    const float h = 0.25f * std::fmin(pball->fXYSpeed, 75.0f);
    const Vector3_tVector velocity = {h * u.fX, h * u.fY, 0.25f * pball->vectorVelocity.fZ};
    const Vector2_structVector ground = {pball->vectorPosition.fX, pball->vectorPosition.fY};
    // The lowest height the centre can have while the ball rests on the ground. A ball below it is
    // lifted before its new path is worked out.
    const float g = CollPlayfield_CheckGroundHeight(&ground, nullptr) + BALL_RADIUS;
    if (pball->vectorPosition.fZ < g)
    {
        pball->vectorPosition.fZ = g;
    }
    Ball_SetVelocity(pball, &velocity, 0);
    Fielder_SetSelectedFielder(&Fielder_fielders, -1);
    Ball_FillBallpath(pball, 0, 1, 0);
}

// Sets the zone's height for a batter, in feet. Both faces move outwards so a ball that just
// touches the zone counts: a top of 3.5 is stored as about 3.609 and a bottom of 1.6 as about
// 1.491.
void Ball_SetStrikeZonePlanes(float fTop, float fBottom)
{
    _aplaneStrikeZone[0].vectorOrigin.fZ = fTop + _kZonePush;
    _aplaneStrikeZone[1].vectorOrigin.fZ = fBottom - _kZonePush;
}

// Tests the whole movement of the last frame, not just where the ball ended. It relies on
// fXYDistanceFromHome, which live motion steps update and predicted ones do not.
int Ball_IsBallInStrikeZone(const Ball_tBall* pball)
{
    // Written as a negation so that a distance that is not a number is rejected too.
    if (!(pball->fXYDistanceFromHome <= 2.0f))
    {
        return 0;
    }
    if (_InsideZone(pball->vectorPosition, 0.0f))
    {
        return 1;
    }
    // The centre may jump across a face between two frames without ever being inside.
    for (const Plane_structPlane& plane : _aplaneStrikeZone)
    {
        const float dLast = _PlaneDistance(plane, pball->vectorLastPosition);
        const float dNow = _PlaneDistance(plane, pball->vectorPosition);
        // Opposite signs mean the ball crossed this face, and also that the divisor below cannot
        // be zero. At 140 ft/s a pitch covers about 2.3 feet a frame, enough to clear a corner of
        // the zone in one step.
        if (dNow * dLast < 0.0f)
        {
            const Vector3_tVector p = Vector3_Add(
                pball->vectorLastPosition,
                Vector3_Scale(Vector3_Sub(pball->vectorPosition, pball->vectorLastPosition),
                              dLast / (dLast - dNow)));
            // The crossing point lies on the face itself, where rounding may put it a hair
            // outside; the small tolerance allows for that.
            if (_InsideZone(p, -0.001f))
            {
                return 1;
            }
        }
    }
    return 0;
}

// Tells whether a grounder or line drive is coming at this character, using the predicted path. It
// returns 0 for no. With a nonzero iType it gives 4 for a ball up to 5 feet high and 3 for a
// higher one; with iType 0 it gives 1 or 2 for the side it passes on. It answers on the sixth
// frame of the hit alone, so a hit triggers it at most once per character.
int Ball_HitAtMe(const Char_tCharacter* pcharacter, int iType)
{
    const Ball_tBall& ball = Ball_ballGame;
    if (pcharacter == nullptr || Game_game.iState != GAME_STATE_HITINAIR ||
        Game_game.iStateFrame != 6 || ball.fHitSpeed < 60.0f ||
        (Fielder_fielders.eHitType != FIELDER_HITTYPE_GROUNDER &&
         Fielder_fielders.eHitType != FIELDER_HITTYPE_LINEDRIVE) ||
        Ball_PathData.iValidFrames < 1)
    {
        return 0;
    }
    const Vector3_tVector& c = pcharacter->vectorPosition;
    const Vector3_tVector& first = Ball_PathData.atFrameData[0].vectorPosition;
    const float fToMe = std::atan2(c.fY - first.fY, c.fX - first.fX);
    // The character must stand within 5 degrees of the line of the hit, seen from the first point
    // of the path.
    if (std::fabs(_NormaliseAngle(fToMe - ball.fHitYaw)) > 0.0872664601f)
    {
        return 0;
    }
    const float fMine = std::hypot(c.fX, c.fY);
    const int iLast = Ball_PathData.iValidFrames - 1;
    int i = 0;
    // Finds the first path frame farther from home than the character, or the last frame if none
    // is.
    while (i < iLast && std::hypot(Ball_PathData.atFrameData[i].vectorPosition.fX,
                                   Ball_PathData.atFrameData[i].vectorPosition.fY) <= fMine)
    {
        ++i;
    }
    auto groundDistance = [&](int f)
    {
        const Vector3_tVector& p = Ball_PathData.atFrameData[f].vectorPosition;
        return std::hypot(p.fX - c.fX, p.fY - c.fY);
    };
    int iNearest = i;
    // The character's distance falls between two frames, so the nearer of the two is taken.
    if (i > 0 && groundDistance(i - 1) < groundDistance(i))
    {
        iNearest = i - 1;
    }
    const Vector3_tVector& p = Ball_PathData.atFrameData[iNearest].vectorPosition;
    // The ball must pass within 4 feet over the ground and below 12 feet.
    if (groundDistance(iNearest) > 4.0f || p.fZ >= 12.0f)
    {
        return 0;
    }
    if (iType != 0)
    {
        return p.fZ <= 5.0f ? 4 : 3;
    }
    // These bearings run from the y axis towards x, so the arguments are swapped compared with
    // fToMe. For a character at (100, 100) and a ball at (102, 98), g is 135 degrees and a is 45,
    // so the difference of 90 gives 1; a ball at (98, 102) gives -90 and so 2.
    const float g = std::atan2(p.fX - c.fX, p.fY - c.fY);
    const float a = std::atan2(c.fX, c.fY);
    return _NormaliseAngle(g - a) < 0.0f ? 2 : 1;
}
