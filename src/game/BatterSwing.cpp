// The batter's swing: the animation for his target, the bad-swing critique, the hot-zone cell of
// his target, the bat's sweet-area radius, the swing record, his head following the pitch, and
// the animation starters the state machine uses.

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "src/anim/Bat.h"
#include "src/core/input/Con.h"
#include "src/game/Ball.h"
#include "src/game/BatterInternal.h"
#include "src/game/Game.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"

namespace
{
// Turns the batter's aim into what is seen and what the bat can reach. The swing target is
// converted to strike-zone units, which choose the swing or miss animation, the hot-zone cell and
// the critique of a bad swing. Head tracking, hot zone and radius are refreshed on each update,
// while the swing is chosen once as it begins. The starters and the hot-zone update fetch the
// batter through _RoleBatter() and do nothing when there is none.
constexpr float _kGoodSwing = 1.5f;  // weighted zone units between target and pitch

// The size of the swing cursor (the side's eBattingCursorSize) scales the sweet area.
constexpr float _afCursorSize[] = {0.8f, 0.92f, 1.04f, 1.16f};
constexpr float _kComputerCursorSize = 0.92f;
constexpr float _kDefaultCursorSize = 1.04f;
// With equal ratings, a power swing has 0.85 of the radius of a contact swing.
constexpr float _kPowerSwingRadius = 0.85f;

// Head tracking: one target the batter's head follows, taken once per pitch.
Vector3_tVector _vectorTrackingTarget = {0.0f, 0.0f, 0.0f};
int _boolFirstCall = 1;
// Cleared during the signals and set when the head target is taken in the set state, so the target
// is taken once per pitch however long that state lasts.
int _boolTargetTaken = 0;

bool _IsOneOf(int eMotion, std::initializer_list<int> motions)
{
    for (int e : motions)
    {
        if (eMotion == e)
        {
            return true;
        }
    }
    return false;
}

// The miss animations around the zone, for a bad swing with fewer than two strikes; -1 inside
// the ring's hole.
int _MissAnim(float fAcross, float fHeight)
{
    static constexpr Motion_eAnim aeTop[5] = {Mot_anim_bsmissball0, Mot_anim_bsmissball1,
                                              Mot_anim_bsmissball2, Mot_anim_bsmissball3,
                                              Mot_anim_bsmissball4};
    static constexpr Motion_eAnim aeBottom[5] = {Mot_anim_bsmissball11, Mot_anim_bsmissball12,
                                                 Mot_anim_bsmissball13, Mot_anim_bsmissball14,
                                                 Mot_anim_bsmissball15};
    // Left and right misses of the three middle rows, top to bottom.
    static constexpr Motion_eAnim aeLeft[3] = {Mot_anim_bsmissball5, Mot_anim_bsmissball7,
                                               Mot_anim_bsmissball9};
    static constexpr Motion_eAnim aeRight[3] = {Mot_anim_bsmissball6, Mot_anim_bsmissball8,
                                                Mot_anim_bsmissball10};
    // Above or below the zone the miss is placed in five columns. Across 0.2 at height 1.0 gives
    // column 2 of the top row, bsmissball2.
    if (fHeight > 0.9f || fHeight <= -0.9f)
    {
        const int iColumn = fAcross < -0.9f   ? 0
                            : fAcross < -0.3f ? 1
                            : fAcross < 0.3f  ? 2
                            : fAcross < 0.9f  ? 3
                                              : 4;
        return fHeight > 0.9f ? aeTop[iColumn] : aeBottom[iColumn];
    }
    // Beside the zone the height picks one of three rows. Across 1.0 at height 0 gives row 1 on
    // the right, bsmissball8.
    const int iRow = fHeight > 0.3f ? 0 : (fHeight > -0.3f ? 1 : 2);
    if (fAcross < -0.9f)
    {
        return aeLeft[iRow];
    }
    if (fAcross > 0.9f)
    {
        return aeRight[iRow];
    }
    // The target is within 0.9 both ways, so there is no miss animation for it and the caller
    // falls back to an ordinary swing.
    return -1;
}

// Zone 1..9 of a 3 x 3 grid with bands at 0.5, row by row from the top left.
int _Zone(float fAcross, float fHeight)
{
    const int iRow = fHeight > 0.5f ? 0 : (fHeight > -0.5f ? 1 : 2);
    const int iColumn = fAcross < -0.5f ? 0 : (fAcross < 0.5f ? 1 : 2);
    // Across 0.7 at height -0.8 is column 2 of row 2: 1 + 2 + 6 = 9, the bottom right.
    return 1 + iColumn + 3 * iRow;
}

const Game_tUserOptions* _OffenseOptions()
{
    return Team_pteamOffense != nullptr ? Team_pteamOffense->poptions : nullptr;
}
}  // namespace

// Projects onto the diagonal from home to second, where x and y are equal; 0.7071 is one over the
// square root of two. The point (10, 10) lies 14.14 feet out, and a point behind home comes out
// negative.
float _DistanceTowardSecond(const Vector3_tVector& vector)
{
    return 0.7071f * (vector.fX + vector.fY);
}

// ---- Starters ----

void _StartAnim(int eAnim, float fSpeed)
{
    // Left-handedness is passed as the mirror flag, so one animation serves both sides of the
    // plate.
    Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer != nullptr)
    {
        Char_StartAnimWithMirrorAndSpeed(pplayer->pcharacter, static_cast<Motion_eAnim>(eAnim),
                                         pplayer->pbatter->boolLeftHanded, fSpeed);
    }
}

// For animations that exist in a right and a left version. The chosen one still goes through
// _StartAnim and its mirroring.
void _StartRightLeftAnim(int eAnimRight, int eAnimLeft, float fSpeed)
{
    const Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer != nullptr)
    {
        _StartAnim(pplayer->pbatter->boolLeftHanded ? eAnimLeft : eAnimRight, fSpeed);
    }
}

void _StartMotion(int eMotion, float fSpeed)
{
    Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer != nullptr)
    {
        Char_StartMotionWithMirrorAndSpeed(pplayer->pcharacter,
                                           static_cast<Motion_eMotion>(eMotion),
                                           pplayer->pbatter->boolLeftHanded, fSpeed);
    }
}

void _Crouch(Player_tPlayer* pplayer, int boolBlendOff)
{
    // With boolBlendOff set, the start-at-once flag is or-ed into the animation id; with 0 the
    // plain id goes through.
    const int iAtOnce = boolBlendOff ? Motion_kStartAtOnce : 0;
    switch (pplayer->pbatter->iCrouchStyle)
    {
    case BATTER_CROUCHSTYLE_CLOSED: _StartAnim(Mot_anim_bpwaghi2closed | iAtOnce); break;
    case BATTER_CROUCHSTYLE_OPEN: _StartAnim(Mot_anim_bpwaghi2open | iAtOnce); break;
    case BATTER_CROUCHSTYLE_LOW: _StartAnim(Mot_anim_bpwaghi2waglow | iAtOnce); break;
    case BATTER_CROUCHSTYLE_MEDIUM: _StartAnim(Mot_anim_bpwaghi2wagmed | iAtOnce); break;
    // The high stance has no movement into it, so the waggle starts right away. That is why
    // _PlaysCrouch doesn't list this style.
    case BATTER_CROUCHSTYLE_HIGH: _StartAnim(pplayer->pbatter->iWaggleAnim | iAtOnce); break;
    default: break;
    }
}

void _Uncrouch(Player_tPlayer* pplayer)
{
    switch (pplayer->pbatter->iCrouchStyle)
    {
    case BATTER_CROUCHSTYLE_CLOSED: _StartMotion(Mot_motion_B_Uncrouch_C); break;
    case BATTER_CROUCHSTYLE_OPEN: _StartMotion(Mot_motion_B_Uncrouch_O); break;
    case BATTER_CROUCHSTYLE_LOW: _StartMotion(Mot_motion_B_Uncrouch_L); break;
    case BATTER_CROUCHSTYLE_MEDIUM: _StartMotion(Mot_motion_B_Uncrouch_M); break;
    default: break;  // the high stance stands up as it is
    }
}

// ---- Choosing the swing ----

void _SwingTargetZone(const Batter_tBatter* pbatter, float* pfAcross, float* pfHeight)
{
    Pitcher_ConvertToLeftRightUpDown(&pbatter->vectorSwingTarget, pfAcross, pfHeight);
    // Swing animations are mirrored for a left-hander, so his target is mirrored too before a cell
    // is chosen. His 0.7 becomes -0.7 and falls in the left column.
    if (pbatter->boolLeftHanded)
    {
        *pfAcross = -*pfAcross;
    }
}

void _SelectSwingAnim(Player_tPlayer* pplayer)
{
    float fAcross, fHeight;
    _SwingTargetZone(pplayer->pbatter, &fAcross, &fHeight);
    const bool bPower = Team_pteamOffense != nullptr &&
                        Team_pteamOffense->command.eSwingType == BATTER_SWINGTYPE_POWER;
    // The bad-swing check has to come first in the condition, because it also writes the critique,
    // which would be lost with two strikes if the count were tested first. With two strikes he
    // uses an ordinary swing whatever the pitch.
    if (Batter_CheckForBadSwing(pplayer) && Game_game.iStrikes < 2)
    {
        const int eMiss = _MissAnim(fAcross, fHeight);
        if (eMiss >= 0)
        {
            _StartAnim(eMiss);
            return;
        }
    }
    const int iZone = _Zone(fAcross, fHeight);
    // Counts on from the first id, so zone 5 is zone1 + 4. Both sets of nine have to be numbered
    // consecutively.
    _StartAnim((bPower ? Mot_anim_bsprswing_zone1 : Mot_anim_bsswing_zone1) + iZone - 1);
}

// Compares where he aimed with where the pitch crosses, and marks what was wrong with the aim. It
// sets flags but clears none.
int Batter_CheckForBadSwing(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbatter == nullptr || Team_pteamDefense == nullptr)
    {
        return 0;
    }
    const Game_tUserOptions* poptions = _OffenseOptions();
    // With one-button hitting a swing is never judged bad and no critique is written.
    if (poptions != nullptr && poptions->eBattingControl == GAME_ONEBUTTON_HITTING)
    {
        return 0;
    }
    Batter_tBatter* pbatter = pplayer->pbatter;
    // The pitch and the target are compared on the same side of the plate; which of them is
    // nearer the batter decides inside against outside.
    float fTargetAcross, fTargetHeight;
    Pitcher_ConvertToLeftRightUpDown(&pbatter->vectorSwingTarget, &fTargetAcross, &fTargetHeight);
    const Vector2_structVector& pitch = Team_pteamDefense->pitcher.vectorStrikeZoneLocation;
    const float dx = pitch.fX - fTargetAcross;
    // Height counts half. Errors of 1.0 across and 2.0 in height give the root of 1 + 1, 1.41, a
    // good swing; 1.2 across with the same height gives 1.56, a bad one.
    const float dy = (pitch.fY - fTargetHeight) * 0.5f;
    if (std::sqrt(dx * dx + dy * dy) <= _kGoodSwing)
    {
        return 0;
    }
    Batter_tSwingCritique& c = pbatter->swingcritique;
    // Only the larger error is reported, and a tie goes to height. A pitch below the target means
    // he aimed too high.
    if (std::fabs(dx) <= std::fabs(dy))
    {
        (dy <= 0.0f ? c.boolTooHigh : c.boolTooLow) = 1;
    }
    else
    {
        // Flips the sign for a left-hander, who stands on the other side. With dx at -1.6, a
        // right-hander aimed too far outside and a left-hander too far inside.
        const float s = pbatter->boolLeftHanded ? -1.0f : 1.0f;
        (dx * s <= 0.0f ? c.boolTooOutside : c.boolTooInside) = 1;
    }
    return 1;
}

// ---- Every step ----

void _UpdateTargetHotZone()
{
    Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer == nullptr)
    {
        return;
    }
    Batter_tBatter* pbatter = pplayer->pbatter;
    // Set first, so that a target outside the zone leaves no cell from an earlier update.
    pbatter->ehotzoneTarget = BATTER_HOTZONE_NONE;
    float a, h;
    Pitcher_ConvertToLeftRightUpDown(&pbatter->vectorSwingTarget, &a, &h);
    if (a < -1.0f || a > 1.0f || h < -1.0f || h > 1.0f)
    {
        return;
    }
    // Splits the zone into thirds, giving cells 0 to 8 row by row from the top, the order the enum
    // must follow. Across 0.5 at height 0 is 2 + 3 * 1 = 5. Unlike the swing zone, this is not
    // mirrored for a left-hander.
    const int iRow = h >= 0.33333f ? 0 : (h < -0.33333f ? 2 : 1);
    const int iColumn = a < -0.33333f ? 0 : (a >= 0.33333f ? 2 : 1);
    pbatter->ehotzoneTarget = static_cast<Batter_enumHotZone>(iColumn + 3 * iRow);
}

void _SetCollisionRadius(Player_tPlayer* pplayer)
{
    Batter_tBatter* pbatter = pplayer->pbatter;
    const Game_tUserOptions* poptions = _OffenseOptions();
    float fSize = _kDefaultCursorSize;
    // The computer gets a fixed size whatever its cursor option says. Without options, or with a
    // size beyond the table, the default stands.
    if (poptions != nullptr && poptions->eUserType == BTN_USERTYPE_COMPUTER)
    {
        fSize = _kComputerCursorSize;
    }
    else if (poptions != nullptr && poptions->eBattingCursorSize < std::size(_afCursorSize))
    {
        fSize = _afCursorSize[poptions->eBattingCursorSize];
    }
    // In the derby each swing counts as a power swing for the radius.
    const int eSwingType =
        Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) ? BATTER_SWINGTYPE_POWER : pbatter->eSwingType;
    float a;
    switch (eSwingType)
    {
    case BATTER_SWINGTYPE_BUNTSAC: a = pbatter->attributesVsRightHandedPitcher.fBuntSac; break;
    case BATTER_SWINGTYPE_BUNTHIT: a = pbatter->attributesVsRightHandedPitcher.fBuntHit; break;
    default: a = _AttributesVsPitcher(pbatter).fContact; break;
    }
    const float fSwing = eSwingType == BATTER_SWINGTYPE_POWER ? _kPowerSwingRadius : 1.0f;
    // Even a rating of 0 keeps half the radius. A contact rating of 0.6 at size 1.04 gives 1.04 *
    // 0.8 = 0.832, and a power swing cuts that to about 0.707.
    pbatter->fCollisionRadius = fSwing * fSize * (0.5f + 0.5f * a);
}

void _UpdateBallTracking(Player_tPlayer* pplayer)
{
    if (_boolFirstCall)
    {
        _vectorTrackingTarget = {0.0f, 0.0f, 0.0f};
        _boolFirstCall = 0;
    }
    const int iState = Game_game.iState;
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    if (iState == GAME_STATE_SET || iState == GAME_STATE_DELIVER || iState == GAME_STATE_PITCH)
    {
        // A point far short of the ball, so the head turns toward the mound without craning.
        _vectorTrackingTarget.fX = ball.fX * 0.05f + 1.0f;
        _vectorTrackingTarget.fY = ball.fY * 0.05f + 1.0f;
        // Before the pitch he looks at a fixed height. During it the height follows the ball
        // between 2.5 and 5 feet, so a ball at 6.1 is tracked at 5.
        _vectorTrackingTarget.fZ = iState == GAME_STATE_PITCH
                                       ? (ball.fZ < 2.5f ? 2.5f : (ball.fZ > 5.0f ? 5.0f : ball.fZ))
                                       : 5.0f;
    }
    if (iState == GAME_STATE_SIGNALS)
    {
        _boolTargetTaken = 0;
    }
    else if (iState == GAME_STATE_SET && !_boolTargetTaken)
    {
        // Gets the address of a file-level variable, which outlives the call and is rewritten on
        // each update through the set, delivery and pitch.
        Player_AquireHeadTrackingTarget(pplayer, &_vectorTrackingTarget, 1.0f);
        _boolTargetTaken = 1;
    }
    const Char_tCharacter* pc = pplayer->pcharacter;
    if (iState == GAME_STATE_PITCHCATCH && Game_game.iStateFrame == 10)
    {
        Player_ReleaseHeadTrackingTarget(pplayer, 1.0f);
    }
    if (_IsOneOf(pc->eMotion, {Mot_motion_B_Swing, Mot_motion_B_PowerSwing,
                               Mot_motion_B_SwingAtBall, Mot_motion_B_BuntTry}))
    {
        // He lets go of the ball when it is within 7 feet or his swing is past its half, whichever
        // comes first.
        if (_DistanceTowardSecond(ball) < 7.0f || Char_GetAnimUnitTime(pplayer->pcharacter) > 0.5f)
        {
            Player_ReleaseHeadTrackingTarget(pplayer, 0.25f);
        }
    }
    else if (_IsOneOf(pc->eMotion,
                      {Mot_motion_B_GoToBunt_C, Mot_motion_B_GoToBunt_H, Mot_motion_B_GoToBunt_L,
                       Mot_motion_B_GoToBunt_M, Mot_motion_B_GoToBunt_O, Mot_motion_B_BuntWaggle,
                       Mot_motion_B_BuntForHitHigh, Mot_motion_B_BuntForHitMedium,
                       Mot_motion_B_BuntForHitLow}))
    {
        Player_ReleaseHeadTrackingTarget(pplayer, 0.0f);
    }
    if (pc->iState == CHAR_STATE_STEPOUT)
    {
        Player_ReleaseHeadTrackingTarget(pplayer, 1.0f);
    }
}

// A slot from 0 up stores the bat for that frame of the swing, a negative one copies it to the
// whole record, and one past the end is ignored.
void _RecordBat(Player_tPlayer* pplayer, int i)
{
    Bat_Position position;
    Bat_GetHeldBatPosition(pplayer->pcharacter, &position);
    if (i >= BAT_SWING_RECORDS)
    {
        return;
    }
    if (i >= 0)
    {
        Bat_apositionSwingRecord[i] = position;
        return;
    }
    for (Bat_Position& entry : Bat_apositionSwingRecord)
    {
        entry = position;
    }
}
