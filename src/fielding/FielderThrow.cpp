// Throws: what a throw will take before it is made (its speed from where the fielder stands,
// the frame of a throw animation on which the ball leaves the hand, the rate throws play at; the
// timing model asks these every frame), the throw animation by motion, direction and distance,
// starting a throw, the release on the throw frame and the shortening of throws beyond the arm.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/anim/CharAnim.h"
#include "src/anim/Motion.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/core/util/EventTypes.h"
#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// Throw speeds (ft/s): a short toss, the pitcher's flip to first ahead of the batter-runner,
// and the overhand throw that grows from 95 at 60 ft to 115 at 225 ft.
constexpr float _kShortTossSpeed = 75.0f;
constexpr float _kShortTossFeet = 30.0f;
constexpr float _kPitcherFlipSpeed = 85.0f;
constexpr float _kOverhandSpeed = 95.0f;
constexpr float _kOverhandGain = 20.0f;
constexpr float _kOverhandFromFeet = 60.0f;
constexpr float _kOverhandSpanFeet = 165.0f;
// A catcher who has come out from behind the plate throws a stealing runner out slower.
constexpr float _kCatcherOutFeet = 12.0f;
constexpr float _kCatcherOutFactor = 0.7f;

float _Distance3(const Vector3_tVector& a, const Vector3_tVector& b)
{
    const float dx = a.fX - b.fX, dy = a.fY - b.fY, dz = a.fZ - b.fZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// True only while a batter-runner who is not out has a path location strictly between 0 and 1, so
// 0 and 1 themselves both answer false.
bool _BatterRunnerBetweenHomeAndFirst()
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter == nullptr || pbatter->pbaserunner == nullptr || pbatter->pbaserunner->boolOut)
    {
        return false;
    }
    const float fLocation = pbatter->pbaserunner->fBasePathLocation;
    return fLocation > 0.0f && fLocation < 1.0f;
}

// Seconds added to a catcher's throw on a steal: a slow delivery gives him a head start, the
// pitch speed option and the base shape the rest, with a little chance.
float _StealThrowDelta(int a_iTargetBase)
{
    float t = 0.0f;
    const Team_tTeam* pdefense = Team_pteamDefense;
    if (pdefense != nullptr)
    {
        const float T = pdefense->pitcher.fPitchCatchTime - pdefense->pitcher.fDeliveryStartTime;
        // The delivery can only shorten the throw, by 0.2 seconds at most. A T of 1.7 gives -0.12,
        // 1.5 or less gives 0, and 2.0 would give -0.3 but is held at -0.2.
        t = std::fmin(std::fmax(-0.6f * (T - 1.5f), -0.2f), 0.0f);
    }
    // Without a defence or its options the value 1 is used, which lands in the default case and
    // adds 0.06.
    switch (pdefense != nullptr && pdefense->poptions != nullptr ? pdefense->poptions->ePitchSpeed
                                                                 : 1)
    {
    case 0: t -= 0.02f; break;  // SLOW
    case 2: t += 0.14f; break;  // FAST
    case 3: t += 0.22f; break;  // VERYFAST
    default: t += 0.06f; break;
    }
    if (a_iTargetBase == BASE_SECOND)
    {
        t -= 0.15f;
    }
    else if (a_iTargetBase == BASE_THIRD)
    {
        t -= 0.05f;
    }
    // The draw is scaled by 2^31, so one between 0 and 2^31 shifts the time by -0.1 to +0.1
    // seconds.
    t += static_cast<float>(Rand_rand()) * (1.0f / 2147483648.0f) * 0.2f - 0.1f;
    // The floor is applied last, after the chance, so the head start never exceeds 0.35 seconds to
    // second or 0.25 to the other bases.
    const float fLow = a_iTargetBase == BASE_SECOND ? -0.35f : -0.25f;
    return std::fmin(std::fmax(t, fLow), 2.0f);
}
}  // namespace

// Picks a base speed from distance and situation, scales it by urgency and then by arm, and for a
// catcher facing a steal reworks it through the flight time. It changes no state, so it can be
// asked before a throw as well as by _UpdateThrow at the release. Bad arguments give 0.
float Fielder_GetThrowSpeed(Player_tPlayer* a_pplayer, int a_iTargetBase, int)
{
    if (a_pplayer == nullptr || a_pplayer->pcharacter == nullptr || a_iTargetBase < BASE_NULL ||
        a_iTargetBase >= BASE_BASES)
    {
        return 0.0f;
    }
    const float d =
        _Distance3(Base_avectorBasePositions[a_iTargetBase], a_pplayer->pcharacter->vectorPosition);
    // The fraction is clamped, so throws under 60 feet stay at 95 and those beyond 225 stay at
    // 115. At 142.5 feet it is 0.5, which gives 105.
    const float f = std::fmin(std::fmax((d - _kOverhandFromFeet) / _kOverhandSpanFeet, 0.0f), 1.0f);
    float fSpeed = _kOverhandSpeed + _kOverhandGain * f;
    // The short toss is tested first, so a pitcher closer than 30 feet tosses at 75 even with the
    // batter-runner on his way.
    if (d < _kShortTossFeet)
    {
        fSpeed = _kShortTossSpeed;
    }
    else if (a_pplayer->iRole == PLAYER_ROLE_PITCHER && _BatterRunnerBetweenHomeAndFirst())
    {
        fSpeed = _kPitcherFlipSpeed;
    }
    // Urgencies not listed here, HIGH among them, leave the speed as it is.
    switch (tAiData.eUrgency)
    {
    case PLAYER_URGENCY_MEDIUM: fSpeed *= 0.9f; break;
    case PLAYER_URGENCY_LOW:
    case PLAYER_URGENCY_VERYLOW: fSpeed *= 0.8f; break;
    default: break;
    }
    const float fArm = a_pplayer->pfielder != nullptr ? a_pplayer->pfielder->fThrowSpeed : 0.0f;
    // An arm of 0, also used when there is no fielder data, gives 85 percent of the speed and an
    // arm of 1 the full speed.
    fSpeed *= 0.85f + 0.15f * fArm;
    if (a_pplayer->iRole != PLAYER_ROLE_CATCHER || a_iTargetBase < BASE_FIRST ||
        a_iTargetBase > BASE_THIRD || BaseRunner_IsAnyRunnerStealing() == nullptr)
    {
        return fSpeed;
    }
    const Vector3_tVector& at = a_pplayer->pcharacter->vectorPosition;
    // The distance is taken from the origin of the field coordinates, not from the base table. At
    // 12 feet or more the flat factor applies and the steal timing below is skipped.
    if (std::sqrt(at.fX * at.fX + at.fY * at.fY + at.fZ * at.fZ) >= _kCatcherOutFeet)
    {
        return fSpeed * _kCatcherOutFactor;
    }
    // The delta is in seconds, so it is added to the flight time and the speed worked back from
    // that. 120 feet at 100 ft/s takes 1.2 seconds; a delta of -0.2 makes it 1.0, so the throw
    // goes at 120 ft/s.
    const float fFlight = d / fSpeed + _StealThrowDelta(a_iTargetBase);
    // A head start larger than the flight itself would make the throw instant or backwards.
    return fFlight > 0.0f ? d / fFlight : fSpeed;
}

// Reads the release from the animation's data without playing it. A stored 0.75 seconds becomes
// frame 45. The result 0 means that no usable release is known, so callers must not take it for a
// real frame.
int Fielder_ReturnThrowFrameInUnloadedAnim(int a_iAnim)
{
    // Only the low 16 bits number the animation; flag bits above them would otherwise push the
    // index past the limits checked next.
    const int iAnim = a_iAnim & 0xFFFF;
    if (iAnim >= Motion_kAnims || iAnim >= AnimationTitle_pAnimDataBodyList.iNumAnimData)
    {
        return 0;
    }
    const _ANIMDATA* pdata = AnimationTitle_GetAnimDataPlayer(static_cast<Motion_eAnim>(iAnim));
    // Written as negated comparisons so that a NaN is refused too, since every comparison with NaN
    // is false.
    if (pdata == nullptr || !(pdata->exit > 0.0f) || !(pdata->exit < 1000.0f))
    {
        return 0;
    }
    // The disc keeps the release moment in seconds; the frame it falls on is wanted.
    return static_cast<int>(std::lround(pdata->exit * 60.0f));
}

float Fielder_SelectThrowAnimSpeed(Player_tPlayer*)
{
    return 1.0f;
}

// ---- Choosing and making a throw ----

namespace
{
constexpr float _kLongEasyFeet = 150.0f;
constexpr float _kUnderhandFeet = 30.0f;
constexpr float _kHubFeet = 175.0f;
constexpr float _kKneesFeet = 120.0f;
constexpr float _kOutfieldRunFeet = 150.0f;
// One frame at 60 frames a second, in seconds.
constexpr float _kReleaseWindow = 0.016667f;
// The special frame's number is the distance of its event type from BASESLIDE, so the event types
// must keep the same order and spacing as the special frames.
constexpr int _kSpecialFrameXferBall =
    EVENT_TYPE_SpecialFrames_XFERBALL - EVENT_TYPE_SpecialFrames_BASESLIDE;

// The limits belong to the longer throw: 29.9 feet is underhand, 30 is already the hub throw, and
// 175 is the outfield throw.
int _StandingRow(float d)
{
    return d < _kUnderhandFeet ? CATCHDATA_THROW_UNDERHAND
           : d < _kHubFeet     ? CATCHDATA_THROW_HUB
                               : CATCHDATA_THROW_OUTFIELD;
}

// Returns 0, meaning no animation, for a row or sector outside the table as well as for an empty
// cell. Callers can therefore hand in a row that does not exist.
int _Cell(int iRow, int iSector)
{
    if (iRow < 0 || iRow >= CATCHDATA_THROW_TYPES || iSector < 0 ||
        iSector >= CATCHDATA_THROW_SECTORS)
    {
        return 0;
    }
    return CatchData_ThrowTable[iRow][iSector];
}

// A catch-and-throw's own row when it has the sector, else the standing throw.
int _RowOrStanding(int iRow, int iSector, float d)
{
    return iRow > CATCHDATA_THROW_NULL && _Cell(iRow, iSector) != 0 ? iRow : _StandingRow(d);
}

bool _IsRunningMotion(int eMotion)
{
    switch (eMotion)
    {
    case Mot_motion_F_WOBallToJog:
    case Mot_motion_F_WOBallToWalk:
    case Mot_motion_F_IdleToWalk:
    case Mot_motion_F_IdleToJog:
    case Mot_motion_F_IdleToJogFast:
    case Mot_motion_F_IdleToRun:
    case Mot_motion_F_FirstMove:
    case Mot_motion_G_WalkCycle:
    case Mot_motion_F_Jog:
    case Mot_motion_F_Run: return true;
    default: return false;
    }
}

bool _IsCompoundGather(int eMotion)
{
    switch (eMotion)
    {
    case Mot_motion_F_CutOffCatch:
    case Mot_motion_F_OverTheShoulderCatchGather:
    case Mot_motion_F_LineDriveCatchGather:
    case Mot_motion_F_WOBallToLineDriveGather:
    case Mot_motion_F_SlideToThrowGather:
    case Mot_motion_F_OGRStraightMediumGather:
    case Mot_motion_F_OGRStraightLowGather:
    case Mot_motion_F_OGRStraightHiGather: return true;
    default: return false;
    }
}

bool _IsInfieldGather(int eMotion)
{
    switch (eMotion)
    {
    case Mot_motion_F_GatherStraightMedium:
    case Mot_motion_F_GatherStraightLow:
    case Mot_motion_F_GatherStraightHi:
    case Mot_motion_F_GatherForeMedium:
    case Mot_motion_F_GatherForeLow:
    case Mot_motion_F_GatherForeHi:
    case Mot_motion_F_GatherBackMedium:
    case Mot_motion_F_GatherBackLow:
    case Mot_motion_F_GatherBackHi: return true;
    default: return false;
    }
}

int _EntryType(const Fielder_tFielder* pfielder)
{
    // Without a catch entry the answer is the null type, which sends the callers to a standing
    // throw. Fielder_StartThrow2 clears the entry once an animation has been chosen.
    return pfielder->pCatchEntry != nullptr ? pfielder->pCatchEntry->eType : CATCHDATA_THROW_NULL;
}

// An infielder's catch-and-throw: its own class at a HIGH play, else the slower "_2" class for
// the computer, for a throw nobody chose, or for one to the play base.
int _InfieldGatherRow(Player_tPlayer* p, int iSector, float d)
{
    const int e = _EntryType(p->pfielder);
    if (e == CATCHDATA_THROW_NULL)
    {
        return _StandingRow(d);
    }
    int iRow = e;
    const int iBase = Fielder_fielders.iThrowTargetBase;
    const bool bComputer = p->pteam != nullptr && Team_IsComputer(p->pteam);
    // At any urgency but HIGH the slower row is tried when one of the three bracketed conditions
    // holds. A human's throw to a base other than the play base keeps the quick row.
    if (tAiData.eUrgency != PLAYER_URGENCY_HIGH &&
        (bComputer || iBase == BASE_NULL || iBase == tAiData.iPlayBase))
    {
        // Only the nine infield classes have a "_2" row; anything else stands.
        iRow = e >= CATCHDATA_THROW_BACKHAND_HIGH && e <= CATCHDATA_THROW_FOREHAND_LOW
                   ? e + (CATCHDATA_THROW_BACKHAND_HIGH_2 - CATCHDATA_THROW_BACKHAND_HIGH)
                   : -1;
    }
    // An iRow of -1 finds no cell in the table, so it ends as the standing throw for this
    // distance.
    return _RowOrStanding(iRow, iSector, d);
}
}  // namespace

// Works from the fielder's current motion to a row of the throw table, and from his facing and the
// target to a sector. The crouching catcher and the double-play pivot return their own animations
// past the table. A result of 0 means there is no throw to play.
int Fielder_SelectThrowAnim(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget)
{
    if (a_pplayer == nullptr || a_pplayer->pcharacter == nullptr || a_pplayer->pfielder == nullptr)
    {
        return 0;
    }
    Char_tCharacter* pc = a_pplayer->pcharacter;
    const Fielder_tFielder* pfielder = a_pplayer->pfielder;
    const int iBase = Fielder_fielders.iThrowTargetBase;
    if (a_pplayer->iRole == PLAYER_ROLE_CATCHER && pc->eMotion == Mot_motion_F_CrouchCatch &&
        iBase >= BASE_FIRST && iBase <= BASE_THIRD)
    {
        // Left-handers swap the first and third base throws because Fielder_StartThrow2 passes
        // boolLeftHanded as the mirror flag, and a mirrored throw goes to the other side. Second
        // base lies straight ahead and needs no swap.
        const bool bLeft = pfielder->boolLeftHanded != 0;
        switch (iBase)
        {
        case BASE_FIRST: return bLeft ? Mot_anim_fccrouchthrow3rd : Mot_anim_fccrouchthrow1st;
        case BASE_SECOND: return Mot_anim_fccrouchthrow2nd;
        default: return bLeft ? Mot_anim_fccrouchthrow1st : Mot_anim_fccrouchthrow3rd;
        }
    }
    const Vector3_tVector& at = pc->vectorPosition;
    // This distance is flat, while Fielder_GetThrowSpeed measures its own with height included.
    const float d = std::hypot(a_pvectorTarget->fX - at.fX, a_pvectorTarget->fY - at.fY);
    const int s = Fielder_PickThrowDirection(a_pplayer, pc->fDirection, a_pvectorTarget);
    const int eMotion = pc->eMotion;
    bool bDive = false;
    int iRow;
    if (eMotion == Mot_motion_F_WallJump || eMotion == Mot_motion_F_Jump)
    {
        iRow = CATCHDATA_THROW_JUMP;
    }
    else if (eMotion == Mot_motion_F_Dive)
    {
        // A throw of 119 feet is made from the knees; at 120 he gets up first.
        iRow = d < _kKneesFeet ? CATCHDATA_THROW_KNEES : CATCHDATA_THROW_DIVE_GETUP;
        bDive = true;
    }
    else if (_IsRunningMotion(eMotion))
    {
        iRow = d >= _kOutfieldRunFeet ? CATCHDATA_THROW_OUTFIELD_RUN
               : d < _kUnderhandFeet  ? CATCHDATA_THROW_UNDERHAND
                                      : CATCHDATA_THROW_RUN;
    }
    else if (_IsCompoundGather(eMotion))
    {
        iRow = _RowOrStanding(_EntryType(pfielder), s, d);
    }
    else if (_IsInfieldGather(eMotion))
    {
        iRow = _InfieldGatherRow(a_pplayer, s, d);
    }
    else if (eMotion == Mot_motion_F_SSDoublePlayGather ||
             eMotion == Mot_motion_F_2ndBaseDoublePlayGather)
    {
        // A pivot animation is final and is not replaced by the easy throw below; 0 means there is
        // none, and he throws as if standing.
        const int iPivot = FielderCover_SelectDPThrowAnim(a_pplayer, a_pvectorTarget);
        if (iPivot != 0)
        {
            return iPivot;
        }
        iRow = _StandingRow(d);
    }
    else
    {
        iRow = _StandingRow(d);
    }
    // With no runners on, the row chosen above is replaced by an easy throw. A dive is exempt
    // because he is still on the ground and must throw from there or get up.
    if (!bDive && BaseRunner_NumValidBaserunners() == 0)
    {
        iRow = d < _kLongEasyFeet ? CATCHDATA_THROW_EASY : CATCHDATA_THROW_LONG_EASY;
    }
    return _Cell(iRow, s);
}

// Pulls a target beyond the arm's reach back along the same line and leaves its height alone.
// Targets within reach are not touched.
void _AdjustThrowTargetForLongThrows(const Vector3_tVector* a_pvectorFrom,
                                     Vector3_tVector* a_pvectorTarget, float a_fMaxAirDistance)
{
    const float vx = a_pvectorTarget->fX - a_pvectorFrom->fX;
    const float vy = a_pvectorTarget->fY - a_pvectorFrom->fY;
    const float L = std::hypot(vx, vy);
    if (!(L > a_fMaxAirDistance))
    {
        return;
    }
    // With a limit of 200, a 250-foot throw is aimed at 175 feet, and a 300-foot one, whose 70
    // percent would be 210, at 200.
    const float fReach = std::fmin(0.7f * L, a_fMaxAirDistance);
    a_pvectorTarget->fX = a_pvectorFrom->fX + vx / L * fReach;
    a_pvectorTarget->fY = a_pvectorFrom->fY + vy / L * fReach;
}

// Sends off the ball the fielder holds and returns what Ball_Throw gives, or 0 when he has none.
// The target is settled in steps: the base's throw target, then the cutoff, then the arm's reach.
int _ThrowBall(Player_tPlayer* a_pplayerFrom, float a_fSpeed, int a_iNewGameState)
{
    Ball_tBall* pball = a_pplayerFrom->pball;
    if (pball == nullptr)
    {
        return 0;
    }
    Fielder_tFielders& f = Fielder_fielders;
    Vector3_tVector target{};
    FieldCover_GetThrowTarget(f.iThrowTargetBase, &target, &f.boolOfflineThrow);
    // Stored before the cutoff and reach adjustments, so the glove target stays at the base while
    // vectorThrowTarget below records where the ball was really aimed.
    f.vectorThrowTargetGlove = target;
    if (f.boolThrowThroughCutoff)
    {
        CutoffAI_AdjustThrowTarget(a_pplayerFrom, &target);
    }
    const float fArm =
        a_pplayerFrom->pfielder != nullptr ? a_pplayerFrom->pfielder->fThrowSpeed : 0.0f;
    // The reach runs from 170 feet for an arm of 0 to 200 for an arm of 1.
    _AdjustThrowTargetForLongThrows(&pball->vectorPosition, &target, 170.0f + 30.0f * fArm);
    // Both forces are cleared before the throw so that none left on the ball from earlier can bend
    // its flight.
    pball->vectorKnuckleballForce1 = {};
    pball->vectorKnuckleballForce2 = {};
    const int iFrames = Ball_Throw(pball, a_pplayerFrom, &target, a_fSpeed);
    // Only the game ball may change the game state and the shared throw source and target; any
    // other ball is simply thrown.
    if (pball == &Ball_ballGame)
    {
        Game_RequestStateChange(static_cast<Game_enumState>(a_iNewGameState));
        f.vectorThrowSource = a_pplayerFrom->pcharacter->vectorPosition;
        f.vectorThrowTarget = target;
    }
    // He gives up the ball only after Ball_Throw has used it. The null pointer also keeps
    // _UpdateThrow from releasing a second time in the frames that follow.
    a_pplayerFrom->pball = nullptr;
    a_pplayerFrom->pcharacter->boolBallInHand = 0;
    return iFrames;
}

// Sets up the throw and its animation; the ball itself leaves later, in _UpdateThrow. Of the
// cutoff position only its presence matters here, as null means a direct throw. Bases outside
// first to home are ignored.
void Fielder_StartThrow2(Player_tPlayer* a_pplayer, uint8_t a_iTargetBase,
                         const Vector3_tVector* a_pvectorCutoffPosition)
{
    if (a_pplayer == nullptr || a_pplayer->pfielder == nullptr ||
        a_pplayer->pcharacter == nullptr || a_iTargetBase < BASE_FIRST || a_iTargetBase > BASE_HOME)
    {
        return;
    }
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // The target base has to be stored before Fielder_SelectThrowAnim runs, because that reads it
    // from here and not from its arguments.
    Fielder_fielders.iThrowTargetBase = a_iTargetBase;
    Fielder_fielders.boolThrowThroughCutoff = a_pvectorCutoffPosition != nullptr ? 1 : 0;
    int iAnim = pc->eAnim & ~Motion_kStartAtOnce;
    // A negative time means that the current animation has no throw frame ahead, so a new one is
    // needed. Otherwise the throw already built into the playing animation is used and nothing is
    // restarted.
    if (Char_fSpecialFramesGetTimeToNextChange(pc, SpecialFrames_THROW) < 0.0f)
    {
        iAnim = Fielder_SelectThrowAnim(a_pplayer, &Base_avectorBasePositions[a_iTargetBase]);
        // Without an animation the throw is dropped before any state changes, though the target
        // base and cutoff flag set above remain.
        if (iAnim == 0)
        {
            return;
        }
        Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
        // On a steal of second the catcher's throw passes over the pitcher, so he is sent into his
        // avoiding motion as the throw starts.
        if (a_pplayer->iRole == PLAYER_ROLE_CATCHER && a_iTargetBase == BASE_SECOND &&
            BaseRunner_IsAnyRunnerStealing() != nullptr && ppitcher != nullptr &&
            ppitcher->pcharacter != nullptr)
        {
            Char_StartMotion(ppitcher->pcharacter, Mot_motion_P_AvoidThrowto2nd);
            Char_ChangeState(ppitcher->pcharacter, CHAR_STATE_FIELD);
        }
        // An animation without a transfer frame would never move the ball to the hand, so it is
        // put there at once.
        if (SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(static_cast<Motion_eAnim>(iAnim),
                                                              _kSpecialFrameXferBall) < 0.0f)
        {
            pc->boolBallInHand = 1;
        }
        // Cleared only now, since the selection above still reads the entry's type.
        pfielder->pCatchEntry = nullptr;
        Char_StartAnimWithMirrorAndSpeed(pc, static_cast<Motion_eAnim>(iAnim),
                                         pfielder->boolLeftHanded,
                                         Fielder_SelectThrowAnimSpeed(a_pplayer));
    }
    Char_ChangeState(pc, CHAR_STATE_THROW);
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_THROW);
    Event_Publish(EVENT_TYPE_throw, a_iTargetBase, iAnim);
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
    }
}

// Runs on each update of a throwing fielder: releases the ball when the throw frame is due and,
// separately, returns the character to the field state once the animation ends.
void _UpdateThrow(Player_tPlayer* a_pplayer)
{
    Char_tCharacter* pc = a_pplayer->pcharacter;
    // The test is met up to one frame early so that the throw frame is not stepped over. A
    // negative time passes as well, so a ball still held with no throw frame ahead goes at once.
    if (a_pplayer->pball != nullptr &&
        Char_fSpecialFramesGetTimeToNextChange(pc, SpecialFrames_THROW) <= _kReleaseWindow)
    {
        _ThrowBall(a_pplayer,
                   Fielder_GetThrowSpeed(a_pplayer, Fielder_fielders.iThrowTargetBase, 0),
                   GAME_STATE_THROWN);
        // The cached base and cutoff choice belonged to the throw just made and must not carry
        // over to the next decision.
        tAiData.iCachedThrowBase = BASE_NULL;
        tAiData.bCutoff = 0;
    }
    if (Char_AnimIsFinished(pc))
    {
        Char_ChangeState(pc, CHAR_STATE_FIELD);
    }
}
