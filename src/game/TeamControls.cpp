// Human control translation: each human side's controller becomes its command for the frame,
// by game state; the swing and pitch cursors; the cursor conversions; the pitch chosen by the
// stick.

#include <cmath>
#include <initializer_list>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"

namespace
{

// The side's batting control (Game_tUserOptions::eBattingControl).
constexpr uint8_t _kStandardHitting = 0;
// The press starts the stride and the release swings. The other two controls swing on the press
// and get their stride from Team_AutoGenerateStepCommand.
constexpr uint8_t _kPowerHitting = 1;
// Buttons work as in standard hitting, but the swing target follows the ball instead of the
// cursor, see Team_ConvertSwingCursorToTarget.
constexpr uint8_t _kOneButtonHitting = 2;
// The pitcher camera of the side's ePitchCam: the picture is mirrored left to right.
constexpr uint8_t _kPitcherCam = 1;

// Set for the rest of the frame when the fielder already stands on the chosen base, so that the
// stick cannot pull him off it. Cleared at the start of each translation.
int siDontReadJoystick = 0;
// Consecutive frames the pitch target has spent on the edge of the zone; the first four (0 to 3)
// rumble at full strength, later ones weakly.
int _iVibrationFrames = 0;
// Kept for the whole pitch, so the swing target is offset by a constant amount instead of
// jittering from frame to frame.
Vector2_structVector _vectorOneButtonError = {0.0f, 0.0f};

// One side's controller for this frame: buttons come from the remapped inputs, the stick from the
// raw ones. Since y grows downward, code that wants "up" negates it.
struct _tPad
{
    const Con_tInputs* pin;  // remapped
    float fX, fY;            // raw stick: x right, y down
    int iPort;

    bool Pressed(int b) const
    {
        return pin->aiButtonEdgeDown[b] != 0;
    }
    bool Released(int b) const
    {
        return pin->aiButtonEdgeUp[b] != 0;
    }
    bool Held(int b) const
    {
        return pin->aiButtonLevel[b] != 0;
    }
};

// Returns false and leaves the pad untouched unless a human with a valid controller index plays
// the side. Callers pass the side pointers unchecked and rely on this for the null tests of both
// the team and its options.
bool _Pad(const Team_tTeam* pteam, _tPad* ppad)
{
    if (pteam == nullptr || pteam->poptions == nullptr ||
        pteam->poptions->eUserType != BTN_USERTYPE_HUMAN || pteam->poptions->iControl < 0 ||
        pteam->poptions->iControl >= CON_CONTROLLERS)
    {
        return false;
    }
    const Con_tController& c = Con_acontroller[pteam->poptions->iControl];
    ppad->pin = &c.inputsRemapped;
    ppad->fX = c.inputsNonRemapped.afAnalogPosition[0];
    ppad->fY = c.inputsNonRemapped.afAnalogPosition[1];
    ppad->iPort = pteam->poptions->iControl;
    return true;
}

bool _In(int iState, std::initializer_list<int> states)
{
    for (int s : states)
    {
        if (iState == s)
        {
            return true;
        }
    }
    return false;
}

float _Clamp(float f, float lo, float hi)
{
    return f < lo ? lo : (f > hi ? hi : f);
}

bool _Derby()
{
    return Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) != 0;
}

Batter_tBatter* _Batter()
{
    Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
    return p != nullptr ? p->pbatter : nullptr;
}

BaseRunner_tBaseRunner* _Runner(int iRole)
{
    Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr ? p->pbaserunner : nullptr;
}

bool _Marked(int iRole)
{
    const BaseRunner_tBaseRunner* r = _Runner(iRole);
    return r != nullptr && r->bWillSteal;
}

// Does nothing when the base has no runner. Marking twice is harmless, so a held button may call
// it every frame.
void _Mark(int iRole)
{
    BaseRunner_tBaseRunner* r = _Runner(iRole);
    if (r != nullptr)
    {
        r->bWillSteal = 1;
    }
}

void _Set(Team_tCommand* pc, Team_eCommand e, uint8_t eBase)
{
    pc->eCommand = e;
    pc->eBase = eBase;
}

// The base a runner command is meant for. The directional buttons win over the stick, and among
// them right, up, left, down is the order of preference.
uint8_t _RunBase(const _tPad& pad, int iState)
{
    if (pad.Held(CON_BUTTON_LRIGHT))
        return BASE_FIRST;
    if (pad.Held(CON_BUTTON_LUP))
        return BASE_SECOND;
    if (pad.Held(CON_BUTTON_LLEFT))
        return BASE_THIRD;
    if (pad.Held(CON_BUTTON_LDOWN))
        return BASE_HOME;
    // Before and during the pitch the same stick moves the swing cursor, so only the directional
    // buttons may name a base.
    if (_In(iState, {GAME_STATE_SIGNALS, GAME_STATE_SET, GAME_STATE_PICKOFF, GAME_STATE_DELIVER,
                     GAME_STATE_PITCH}))
        return BASE_NULL;
    const float x = pad.fX, y = pad.fY;
    if (std::fabs(x) < 0.2f && std::fabs(y) < 0.2f)
        return BASE_NULL;
    // The stick is split into four quarters along the diagonals, and a tie goes to the earlier
    // test: right and up equally (0.5, -0.5) gives first base, not second.
    if (x >= std::fabs(y))
        return BASE_FIRST;
    if (-y >= std::fabs(x))
        return BASE_SECOND;
    if (x <= -std::fabs(y))
        return BASE_THIRD;
    return BASE_HOME;
}

// The command holds a single action, so later tests overwrite earlier ones: batting beats
// baserunning, a bunt beats a swing, and centring the cursor beats them all. Runner tests come
// first for that reason.
void _TranslateOffense(Team_tTeam* pteam, const _tPad& pad)
{
    Team_tCommand& cmd = pteam->command;
    const int s = Game_game.iState;
    const uint8_t eBase = _RunBase(pad, s);
    cmd.eBase = eBase;
    const bool bBeforePitch = _In(s, {GAME_STATE_SIGNALS, GAME_STATE_SET, GAME_STATE_PICKOFF,
                                      GAME_STATE_DELIVER, GAME_STATE_PITCH});
    if (bBeforePitch)
    {
        if (pad.Pressed(CON_BUTTON_LTRIG1))
            _Set(&cmd, TEAM_COMMAND_RUNNERADVANCELEADOFF, BASE_NULL);
        else if (pad.Pressed(CON_BUTTON_RTRIG1))
            _Set(&cmd, TEAM_COMMAND_RUNNERRETREATLEADOFF, BASE_NULL);
    }
    if (_In(s, {GAME_STATE_SIGNALS, GAME_STATE_SET}))
    {
        // The button names the base to be stolen, so up marks the runner on first. The other two
        // directions are excluded so that a diagonal does not mark a second runner by accident.
        if (pad.Held(CON_BUTTON_LUP) && !pad.Held(CON_BUTTON_LRIGHT) && !pad.Held(CON_BUTTON_LLEFT))
            _Mark(PLAYER_ROLE_RUNNERONFIRST);
        if (pad.Pressed(CON_BUTTON_LLEFT) && !pad.Held(CON_BUTTON_LRIGHT) &&
            !pad.Held(CON_BUTTON_LUP))
            _Mark(PLAYER_ROLE_RUNNERONSECOND);
        if (pad.Pressed(CON_BUTTON_LDOWN) && !pad.Held(CON_BUTTON_LUP) &&
            !pad.Held(CON_BUTTON_LRIGHT))
            _Mark(PLAYER_ROLE_RUNNERONTHIRD);
    }
    // Marks can be made from the signs on, but runners are sent only from the set position onward.
    if (_In(s, {GAME_STATE_SET, GAME_STATE_DELIVER, GAME_STATE_PITCH}))
    {
        const bool b1 = _Marked(PLAYER_ROLE_RUNNERONFIRST);
        const bool b2 = _Marked(PLAYER_ROLE_RUNNERONSECOND);
        const bool b3 = _Marked(PLAYER_ROLE_RUNNERONTHIRD);
        if (pad.Pressed(CON_BUTTON_RLEFT) && eBase == BASE_NULL && (b1 || b2 || b3))
        {
            // The rear marked runner decides the base: first and second marked gives second base,
            // second and third marked gives third. First and third together, with or without
            // second, gives BASE_NULL.
            const uint8_t eTo = b1 && !b3          ? BASE_SECOND
                                : b2 && !b1        ? BASE_THIRD
                                : b3 && !b1 && !b2 ? BASE_HOME
                                                   : BASE_NULL;
            _Set(&cmd, TEAM_COMMAND_RUNNERADVANCE, eTo);
            BaseRunner_ResetQueuedStealers();
        }
        else if (pad.Pressed(CON_BUTTON_RLEFT))
        {
            // With a base held, or with no runner marked, the press goes out with the base from
            // _RunBase, which may be BASE_NULL.
            _Set(&cmd, TEAM_COMMAND_RUNNERADVANCE, eBase);
        }
    }
    else if (_In(s, {GAME_STATE_PICKOFF, GAME_STATE_PITCHCATCH, GAME_STATE_HITINAIR,
                     GAME_STATE_HITONGROUND, GAME_STATE_FIELDED, GAME_STATE_THROWN,
                     GAME_STATE_LOOSEBALL}))
    {
        if (pad.Pressed(CON_BUTTON_RLEFT))
            _Set(&cmd, TEAM_COMMAND_RUNNERADVANCE, eBase);
        // During a pick-off this trigger already means a longer lead-off, handled above, so it is
        // left out here.
        if (s != GAME_STATE_PICKOFF && pad.Pressed(CON_BUTTON_LTRIG1))
            _Set(&cmd, TEAM_COMMAND_RUNNERADVANCE, eBase);
        // Tested after the advance, so pressing both retreats. In a pick-off the right trigger's
        // retreat also replaces the lead-off retreat set above.
        if (pad.Pressed(CON_BUTTON_RRIGHT) || pad.Pressed(CON_BUTTON_RTRIG1))
            _Set(&cmd, TEAM_COMMAND_RUNNERRETREAT, eBase);
        if (s != GAME_STATE_PICKOFF && s != GAME_STATE_PITCHCATCH && pad.Pressed(CON_BUTTON_RUP))
            _Set(&cmd, TEAM_COMMAND_RUNNERHOLD, eBase);
    }

    // Batting.
    const uint8_t eControl =
        pteam->poptions != nullptr ? pteam->poptions->eBattingControl : _kStandardHitting;
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // Without a batter the state is CHAR_STATE_NULL, which matches neither test of power hitting,
    // so no step or swing is issued there.
    const int iBatterState = pbatter != nullptr && pbatter->pcharacter != nullptr
                                 ? pbatter->pcharacter->iState
                                 : CHAR_STATE_NULL;
    if (eControl == _kPowerHitting)
    {
        if (_In(s, {GAME_STATE_DELIVER, GAME_STATE_PITCH}))
        {
            // Either button starts the same stride, provisionally as a power swing; which button
            // is released later settles the type. A release counts only while the batter is in the
            // step state.
            if (iBatterState == CHAR_STATE_SET &&
                (pad.Pressed(CON_BUTTON_RDOWN) || pad.Pressed(CON_BUTTON_RRIGHT)))
            {
                cmd.eCommand = TEAM_COMMAND_STEP;
                cmd.eSwingType = BATTER_SWINGTYPE_POWER;
            }
            else if (iBatterState == CHAR_STATE_STEP)
            {
                // Tested first, so releasing both buttons in one frame gives the power swing.
                if (pad.Released(CON_BUTTON_RRIGHT))
                {
                    cmd.eCommand = TEAM_COMMAND_SWING;
                    cmd.eSwingType = BATTER_SWINGTYPE_POWER;
                }
                else if (pad.Released(CON_BUTTON_RDOWN))
                {
                    cmd.eCommand = TEAM_COMMAND_SWING;
                    cmd.eSwingType = _Derby() ? BATTER_SWINGTYPE_POWER : BATTER_SWINGTYPE_CONTACT;
                }
            }
        }
    }
    else
    {
        // Must follow the runner tests: the step is generated only into an empty command, so a
        // runner command in this frame delays it to a later frame.
        if (s == GAME_STATE_DELIVER)
            Team_AutoGenerateStepCommand();
        // Tested before the presses, so letting go of one button while pressing the other in the
        // same frame is a swing, not a check swing.
        if (s == GAME_STATE_PITCH &&
            (pad.Released(CON_BUTTON_RDOWN) || pad.Released(CON_BUTTON_RRIGHT)))
            cmd.eCommand = TEAM_COMMAND_CHECKSWING;
        if (_In(s, {GAME_STATE_SIGNALS, GAME_STATE_SET, GAME_STATE_PITCH}))
        {
            if (pad.Pressed(CON_BUTTON_RDOWN))
            {
                cmd.eCommand = TEAM_COMMAND_SWING;
                cmd.eSwingType = _Derby() ? BATTER_SWINGTYPE_POWER : BATTER_SWINGTYPE_CONTACT;
            }
            // Comes after the contact button, so pressing both together gives the power swing.
            if (pad.Pressed(CON_BUTTON_RRIGHT))
            {
                cmd.eCommand = TEAM_COMMAND_SWING;
                cmd.eSwingType = BATTER_SWINGTYPE_POWER;
            }
        }
    }
    const bool bBatting =
        _In(s, {GAME_STATE_SIGNALS, GAME_STATE_SET, GAME_STATE_DELIVER, GAME_STATE_PITCH});
    if (bBatting && !_Derby() && pad.Held(CON_BUTTON_RUP))
    {
        // Squaring early is a sacrifice, late (the ball within 30 ft) a bunt for a hit.
        const Vector3_tVector& p = Ball_ballGame.vectorPosition;
        // The sum times 0.7071 is the distance from the origin along the x = y line: a ball at
        // (20, 20) is 28.3 ft out and gives a bunt for a hit, one at (30, 30) is 42.4 ft out and
        // gives a sacrifice. As the button is held, the type is worked out again every frame.
        cmd.eCommand = TEAM_COMMAND_SWING;
        cmd.eSwingType =
            (p.fX + p.fY) * 0.7071f < 30.0f ? BATTER_SWINGTYPE_BUNTHIT : BATTER_SWINGTYPE_BUNTSAC;
    }
    // The command is only a request: Team_SetSwingCursor reads it later in the frame and does the
    // centring.
    if (bBatting && pad.Pressed(CON_BUTTON_RTHUMB))
        cmd.eCommand = TEAM_COMMAND_CENTERSWING;
}

// The pitch the stick chooses among those he throws; NULL (with a shake-off) when he does not
// throw it.
Pitcher_enumPitchType _GetSelectedPitchType(Team_tTeam* pteam, const _tPad& pad)
{
    // Bit n stands for pitch type n; it is tested against the wanted pitch at the end.
    const int iMask = Pitcher_GetPitchEnableMask();
    const float x = pad.fX, y = pad.fY;
    Pitcher_enumPitchType eWanted;
    if (std::fabs(x) <= 0.3f && std::fabs(y) <= 0.3f)
    {
        eWanted = PITCHER_PITCHTYPE_FASTBALL;
    }
    else
    {
        // The stick is projected onto a square whose longer axis is exactly 1 or -1, with v
        // pointing up. The exact comparisons below depend on that. Pushed to (0.2, -0.8) it gives
        // u = 0.25, v = 1, a changeup; pushed to (0.6, -0.6) it gives u = 1, v = 1, a corner, and
        // so a knuckleball.
        float u, v;
        if (std::fabs(x) <= std::fabs(y))
        {
            u = x / std::fabs(y);
            v = y < 0.0f ? 1.0f : -1.0f;
        }
        else
        {
            u = x > 0.0f ? 1.0f : -1.0f;
            v = -y / std::fabs(x);
        }
        if (v == 1.0f && std::fabs(u) < 0.4f)
            eWanted = PITCHER_PITCHTYPE_CHANGEUP;
        else if (u == 1.0f && std::fabs(v) < 0.4f)
            eWanted = PITCHER_PITCHTYPE_CURVEBALL;
        else if (u == -1.0f && std::fabs(v) < 0.4f)
            eWanted = PITCHER_PITCHTYPE_SLIDER;
        else if (v == -1.0f && std::fabs(u) < 0.4f)
            eWanted = PITCHER_PITCHTYPE_SPLITTER;
        else if (u < 0.0f && v > 0.0f)
            eWanted = PITCHER_PITCHTYPE_SCREWBALL;
        else if (u < 0.0f)
            eWanted = PITCHER_PITCHTYPE_SINKER;
        else if (v > 0.0f)
            eWanted = PITCHER_PITCHTYPE_KNUCKLEBALL;
        else
            eWanted = PITCHER_PITCHTYPE_CUTFASTBALL;
    }
    if (iMask & (1 << eWanted))
    {
        return eWanted;
    }
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    if (ppitcher != nullptr && ppitcher->pcharacter != nullptr)
    {
        const Motion_eMotion eShake = Pitcher_UseStretchDelivery() ? Mot_motion_P_StretchShakeOff
                                                                   : Mot_motion_P_WindupShakeOff;
        // Started only when it is not already playing, so repeated presses do not restart the
        // motion.
        if (ppitcher->pcharacter->eMotion != eShake)
        {
            const bool bLeft = ppitcher->pfielder != nullptr && ppitcher->pfielder->boolLeftHanded;
            Char_StartMotionWithMirror(ppitcher->pcharacter, eShake, bLeft ? 1 : 0);
        }
    }
    (void)pteam;
    // The caller has already set TEAM_COMMAND_PITCH, so that command goes out with the NULL type.
    return PITCHER_PITCHTYPE_NULL;
}

// Turns the stick into the pitch cursor, the cursor into a target at the plate, and rumbles the
// pad when that target lies on the edge of the zone. The order matters, as the rumble is judged
// from the target just computed.
void _UpdateDefensePitchingCursor(Team_tTeam* pteam, const _tPad& pad)
{
    if (Player_applayer[PLAYER_ROLE_BATTER] == nullptr)
    {
        return;
    }
    Pitcher_tPitcher& p = pteam->pitcher;
    const Team_tTeam* poffense = Team_pteamOffense;
    const Game_tUserOptions* pbatting = poffense != nullptr ? poffense->poptions : nullptr;
    if (_Derby())
    {
        p.vectorCursor = {0.0f, 0.0f};
        // Difficulty 0 keeps the cursor in the middle. Otherwise the offset is drawn anew on each
        // call: a draw of 0.5 is the centre, a draw of 0 gives -0.2.
        if (pbatting != nullptr && pbatting->eDifficulty != 0)
        {
            p.vectorCursor = {0.4f * Game_FloatRand() - 0.2f, 0.4f * Game_FloatRand() - 0.2f};
        }
    }
    else
    {
        // The same stick has just chosen the pitch. Until it has passed through the centre once it
        // does not aim, or the push for a curveball would also move the target to the right.
        if (std::fabs(pad.fX) <= 0.1f && std::fabs(pad.fY) <= 0.1f)
        {
            p.boolCursorReturnedToCenter = 1;
        }
        if (p.boolCursorReturnedToCenter)
        {
            // The cursor is the stick's position itself, not a sum over frames as for the batter.
            // The factor 1.2 brings it to the limit at about 0.83 of full travel.
            float x = _Clamp(1.2f * pad.fX, -1.0f, 1.0f);
            const float y = _Clamp(-1.2f * pad.fY, -1.0f, 1.0f);
            // The batting side's camera decides the mirroring, even though this is the pitcher's
            // cursor.
            if (pbatting != nullptr && pbatting->ePitchCam == _kPitcherCam)
            {
                x = -x;
            }
            p.vectorCursor = {x, y};
        }
    }
    const Vector2_structVector origin = {0.0f, 0.0f};
    Team_ConvertCursorToTarget(&p.vectorCursor, &origin, &p.vectorFakeTarget, 0.8f, 0.8f, 1.0f);
    const int s = Game_game.iState;
    if (pteam->poptions != nullptr && pteam->poptions->boolVibration &&
        (s == GAME_STATE_SET || s == GAME_STATE_DELIVER))
    {
        float lr, ud;
        Pitcher_ConvertToLeftRightUpDown(&p.vectorFakeTarget, &lr, &ud);
        // In units where 1 is half the plate's width or half the zone's height, this is a thin
        // frame around the zone. A target at (1.0, 0) is on its side and rumbles; one at (0.5, 0)
        // is inside and does not. The lower band sits slightly higher than a mirror of the upper
        // one.
        const bool bSide = ((lr > -1.25f && lr < -0.95f) || (lr > 0.95f && lr < 1.25f)) &&
                           ud > -1.15f && ud < 1.25f;
        const bool bTopBottom = ((ud > -1.15f && ud < -0.85f) || (ud > 0.95f && ud < 1.25f)) &&
                                lr > -1.25f && lr < 1.25f;
        if (bSide || bTopBottom)
        {
            // Both motors, for this frame only: the next read of the pad stops them.
            Btn_VibeControllerWithIntensity(pad.iPort, 5.0f, _iVibrationFrames < 4 ? 1.0f : 0.35f,
                                            0);
            ++_iVibrationFrames;
            // Skips the reset below, so the count grows only over unbroken frames on the edge;
            // leaving it makes the next touch strong again.
            return;
        }
    }
    _iVibrationFrames = 0;
}

// Turns the stick into a move of the selected fielder, relative to the camera. The urgency left
// from the previous frame is an input, so the command must not be wiped whole between frames.
void _TranslateHumanMove(Team_tTeam* pteam, const _tPad& pad)
{
    Team_tCommand& cmd = pteam->command;
    float m = std::hypot(pad.fX, pad.fY);
    float fThreshold;
    switch (cmd.eUrgency)
    {
    case PLAYER_URGENCY_HIGH: fThreshold = 0.9f; break;
    case PLAYER_URGENCY_MEDIUM: fThreshold = 0.7f; break;
    case PLAYER_URGENCY_LOW: fThreshold = 0.5f; break;
    case PLAYER_URGENCY_VERYLOW: fThreshold = 0.3f; break;
    default: fThreshold = 0.1f; break;
    }
    // Nudges the reading towards the middle of the present urgency's band so that a stick near a
    // limit does not flicker between two paces. A reading of 0.78 becomes 0.81 and stays HIGH if
    // he was at HIGH; 0.82 becomes 0.79 and stays MEDIUM if he was at MEDIUM.
    m += m <= fThreshold ? 0.03f : -0.03f;
    if (m < 0.2f)
    {
        return;
    }
    cmd.eUrgency = m >= 0.8f   ? PLAYER_URGENCY_HIGH
                   : m >= 0.6f ? PLAYER_URGENCY_MEDIUM
                   : m >= 0.4f ? PLAYER_URGENCY_LOW
                               : PLAYER_URGENCY_VERYLOW;
    cmd.eCommand = TEAM_COMMAND_MOVE;
    const int iRole = Fielder_fielders.iSelectedFielderRole;
    const Player_tPlayer* pfielder =
        iRole >= 0 && iRole < PLAYER_ROLES ? Player_applayer[iRole] : nullptr;
    if (pfielder == nullptr || pfielder->pcharacter == nullptr)
    {
        cmd.vectorPosition = {0.0f, 0.0f, 0.0f};
        return;
    }
    const Vector3_tVector& at = pfielder->pcharacter->vectorPosition;
    // Set before the camera is looked at, so that the early returns below leave him a target where
    // he already stands.
    cmd.vectorPosition = at;
    const Camera_tCamera* pcam = GameCam_pcamera;
    if (pcam == nullptr)
    {
        return;
    }
    float dx = pcam->vectorAt.fX - pcam->vectorFrom.fX;
    float dy = pcam->vectorAt.fY - pcam->vectorFrom.fY;
    const float len = std::hypot(dx, dy);
    if (!(len > 0.0f))
    {
        return;  // looking straight down: he stays where he is
    }
    dx /= len;
    dy /= len;
    const float x = pad.fX, y = pad.fY;
    // (dx, dy) is the camera's forward direction on the ground and (dy, -dx) its right. With the
    // camera looking along +y, a full push right aims 50 ft towards +x and a full push up 50 ft
    // towards +y. The point is renewed every frame, so it runs ahead of him.
    cmd.vectorPosition = {at.fX + 50.0f * (x * dy - y * dx), at.fY + 50.0f * (-x * dx - y * dy),
                          at.fZ};
}

// Turns the pad into a pitch, throw, fielder or move command. Later tests overwrite earlier ones,
// and the stick moves a fielder only when no button has produced a command.
void _TranslateDefense(Team_tTeam* pteam, const _tPad& pad)
{
    Team_tCommand& cmd = pteam->command;
    const int s = Game_game.iState;
    uint8_t eBase = BASE_NULL;
    // The four right-hand buttons are laid out like the diamond. The same buttons also pitch,
    // cancel and pitch out, so the state and the left trigger decide below which meaning counts.
    if (pad.Held(CON_BUTTON_RRIGHT))
        eBase = BASE_FIRST;
    else if (pad.Held(CON_BUTTON_RUP))
        eBase = BASE_SECOND;
    else if (pad.Held(CON_BUTTON_RLEFT))
        eBase = BASE_THIRD;
    else if (pad.Held(CON_BUTTON_RDOWN))
        eBase = BASE_HOME;
    cmd.eBase = eBase;
    if (s == GAME_STATE_SIGNALS && pad.Pressed(CON_BUTTON_RDOWN))
    {
        cmd.eCommand = TEAM_COMMAND_PITCH;
        cmd.ePitchType = _GetSelectedPitchType(pteam, pad);
    }
    if (s == GAME_STATE_SET || s == GAME_STATE_DELIVER)
    {
        if (pad.Pressed(CON_BUTTON_RDOWN))
        {
            cmd.eCommand = TEAM_COMMAND_PITCH;
            cmd.fTime = 0.0f;
        }
        else if (pad.Held(CON_BUTTON_RDOWN))
        {
            cmd.eCommand = TEAM_COMMAND_PITCH;
            // Counts the hold in steps of one 60th, so 30 frames after the press give 0.5 s. It
            // works only because the field survives from frame to frame; the per-frame reset
            // clears the command code alone.
            cmd.fTime += 1.0f / 60.0f;
        }
    }
    if (s == GAME_STATE_SET)
    {
        // With the left trigger held, this button means a pick-off at second, so it must not
        // cancel the pitch.
        if (pad.Pressed(CON_BUTTON_RUP) && !pad.Held(CON_BUTTON_LTRIG1))
            cmd.eCommand = TEAM_COMMAND_PITCHCANCEL;
        if (pad.Pressed(CON_BUTTON_LTRIG1))
            cmd.eCommand = TEAM_COMMAND_LOOK;
        else if (pad.Released(CON_BUTTON_LTRIG1))
            cmd.eCommand = TEAM_COMMAND_UNLOOK;
        if (pad.Pressed(CON_BUTTON_RRIGHT))
        {
            cmd.eCommand = TEAM_COMMAND_PITCHOUT;
            cmd.fTime = 0.0f;
        }
        // Last in this state so that it wins: trigger and right button together throw to first
        // instead of pitching out.
        if (pad.Held(CON_BUTTON_LTRIG1) && eBase != BASE_NULL)
            cmd.eCommand = TEAM_COMMAND_THROW;  // a pick-off
    }
    if (s != GAME_STATE_SET && s != GAME_STATE_DELIVER)
        _iVibrationFrames = 0;
    if (_In(s, {GAME_STATE_SIGNALS, GAME_STATE_SET, GAME_STATE_DELIVER, GAME_STATE_PITCH}))
        _UpdateDefensePitchingCursor(pteam, pad);
    if (_In(s, {GAME_STATE_HITINAIR, GAME_STATE_HITONGROUND, GAME_STATE_LOOSEBALL}))
    {
        if (pad.Pressed(CON_BUTTON_LTRIG1))
            cmd.eCommand = TEAM_COMMAND_SELECTFIELDER;
        if (pad.Pressed(CON_BUTTON_RTRIG1))
            cmd.eCommand = TEAM_COMMAND_JUMPDIVE;
    }
    if (s == GAME_STATE_FIELDED && eBase != BASE_NULL)
    {
        // When the throw is not allowed, holding the base button makes the fielder run there
        // himself, at full urgency, until he is within 1.5 ft.
        if (FielderAI_IsThrowLegal(eBase))
        {
            cmd.eCommand = TEAM_COMMAND_THROW;
        }
        else
        {
            const int iRole = Fielder_fielders.iSelectedFielderRole;
            const Player_tPlayer* pfielder =
                iRole >= 0 && iRole < PLAYER_ROLES ? Player_applayer[iRole] : nullptr;
            if (pfielder != nullptr && pfielder->pcharacter != nullptr && eBase < BASE_BASES)
            {
                const Vector3_tVector& b = Base_avectorBasePositions[eBase];
                const Vector3_tVector& p = pfielder->pcharacter->vectorPosition;
                if (std::hypot(b.fX - p.fX, b.fY - p.fY) > 1.5f)
                {
                    cmd.eCommand = TEAM_COMMAND_MOVE;
                    cmd.eUrgency = PLAYER_URGENCY_HIGH;
                    cmd.vectorPosition = b;
                }
                else
                {
                    siDontReadJoystick = 1;  // he stays on the base
                }
            }
        }
    }
    // Drops any base chosen earlier. If a base button is held as well, the block below puts that
    // base back and shortens the life from 200 to 90.
    if (s == GAME_STATE_THROWN &&
        (pad.Pressed(CON_BUTTON_LTRIG1) || pad.Pressed(CON_BUTTON_RTRIG1)))
    {
        cmd.eCommand = TEAM_COMMAND_CUTOFF;
        tAiData.iCachedThrowBase = BASE_NULL;
        tAiData.bCutoff = 1;
        tAiData.iCachedThrowLife = 200;
    }
    // Throw ahead: a base chosen before the ball reaches the fielder waits for him.
    if (eBase != BASE_NULL)
    {
        if (s == GAME_STATE_THROWN)
        {
            tAiData.iCachedThrowBase = eBase;
            tAiData.bCutoff = 1;
            tAiData.iCachedThrowLife = 90;
        }
        else if (_In(s, {GAME_STATE_PITCH, GAME_STATE_PITCHCATCH}) && eBase != BASE_HOME)
        {
            tAiData.iCachedThrowBase = eBase;
            tAiData.iCachedThrowLife = 30;
        }
        else if (_In(s, {GAME_STATE_HITINAIR, GAME_STATE_HITONGROUND, GAME_STATE_LOOSEBALL}))
        {
            tAiData.iCachedThrowBase = eBase;
            tAiData.iCachedThrowLife = 30;
        }
    }
    // The life is renewed while the button is held, so it runs out only after the release. It is
    // counted down in the frame that sets it: a life of 30 becomes 29 at once and expires 29
    // frames later.
    if (tAiData.iCachedThrowLife > 0 && --tAiData.iCachedThrowLife == 0)
    {
        tAiData.iCachedThrowBase = BASE_NULL;
        tAiData.bCutoff = 0;
    }
    if (cmd.eCommand == TEAM_COMMAND_NULL && !siDontReadJoystick)
    {
        _TranslateHumanMove(pteam, pad);
    }
}

}  // namespace

// Clears both commands, then translates the offense and the defense if a human plays them.
// Team_SetSwingCursor depends on the resulting command, so it must be called afterwards.
void Team_TranslateHumanControls()
{
    for (Team_tTeam& team : Team_ateam)
    {
        // Only the command code is reset. The urgency and the button time carry over on purpose:
        // the move translation and the pitch timing read their previous values.
        team.command.eCommand = TEAM_COMMAND_NULL;
    }
    siDontReadJoystick = 0;
    _tPad pad;
    if (_Pad(Team_pteamOffense, &pad))
    {
        _TranslateOffense(Team_pteamOffense, pad);
    }
    if (_Pad(Team_pteamDefense, &pad))
    {
        _TranslateDefense(Team_pteamDefense, pad);
    }
    // Input from the first frame of the signs is ignored.
    if (Game_game.iState == GAME_STATE_SIGNALS && Game_game.iStateFrame == 0)
    {
        for (Team_tTeam& team : Team_ateam)
        {
            team.command.eCommand = TEAM_COMMAND_NULL;
        }
    }
}

// Moves the swing cursor at a speed set by the stick; letting go leaves it where it is.
void Team_SetSwingCursor()
{
    _tPad pad;
    Batter_tBatter* pbatter = _Batter();
    // A successful _Pad also guarantees the offense pointer and its options, which are used below
    // without further tests.
    if (pbatter == nullptr || !_Pad(Team_pteamOffense, &pad))
    {
        return;
    }
    float x = pad.fX, y = -pad.fY;
    const Game_tUserOptions* poptions = Team_pteamOffense->poptions;
    if (poptions->ePitchCam == _kPitcherCam)
    {
        x = -x;
    }
    const float len = std::hypot(x, y);
    if (len > 0.125f)
    {
        // The dead zone is round, and the rest is stretched back to full range, as 1.1428572 is 1
        // / 0.875. A push of 0.125 gives 0, 0.5625 gives 0.5 and 1 gives 1, so the speed rises
        // smoothly from zero.
        const float k = (len - 0.125f) / len * 1.1428572f;
        x *= k;
        y *= k;
    }
    else
    {
        x = y = 0.0f;
    }
    Vector2_structVector& c = pbatter->vectorSwingCursor;
    // At full push the cursor goes from the centre to the side limit in 7 frames.
    c.fX += 0.15f * x;
    c.fY += 0.15f * y;
    // Done after the move, so that the stick's push in this frame does not shift the centred
    // cursor.
    if (Team_pteamOffense->command.eCommand == TEAM_COMMAND_CENTERSWING)
    {
        c = {0.0f, 0.0f};
    }
    c.fX = _Clamp(c.fX, -1.0f, 1.0f);
    // The cursor may go further down than up, -1.25 against 1.
    c.fY = _Clamp(c.fY, -1.25f, 1.0f);
}

// For two of the controls the target comes from the cursor. For one-button hitting it is worked
// out from the ball's current position, so it must be called each frame to keep up.
void Team_ConvertSwingCursorToTarget()
{
    Batter_tBatter* pbatter = _Batter();
    const Team_tTeam* poffense = Team_pteamOffense;
    if (pbatter == nullptr || poffense == nullptr || poffense->poptions == nullptr)
    {
        return;
    }
    if (poffense->poptions->eBattingControl != _kOneButtonHitting)
    {
        Team_ConvertCursorToTarget(&pbatter->vectorSwingCursor, &pbatter->vectorCursorOrigin,
                                   &pbatter->vectorSwingTarget, 0.4f, 0.4f, 1.0f);
        return;
    }
    // One-button hitting follows the ball with an error drawn at the pitch's first frame.
    if (Game_game.iState == GAME_STATE_PITCH && Game_game.iStateFrame == 0)
    {
        // A draw of 0.5 means no error; draws of 0 and 1 would give 0.25 to either side and 0.625
        // down or up.
        _vectorOneButtonError = {0.5f * (Game_FloatRand() - 0.5f),
                                 1.25f * (Game_FloatRand() - 0.5f)};
    }
    float lr, ud;
    Pitcher_ConvertToLeftRightUpDown(&Ball_ballGame.vectorPosition, &lr, &ud);
    // Pulls the aim towards the middle of the zone, then shifts it by pitch type. A ball at height
    // 0.5 gives 0.4, then 0.2 for a fastball or 0.6 for a curveball, before the error is added.
    lr *= 0.8f;
    ud *= 0.8f;
    const int iType = Team_pteamDefense != nullptr ? Team_pteamDefense->pitcher.iPitchType : -1;
    if (iType == PITCHER_PITCHTYPE_FASTBALL)
        ud -= 0.2f;
    else if (iType == PITCHER_PITCHTYPE_CURVEBALL || iType == PITCHER_PITCHTYPE_SINKER ||
             iType == PITCHER_PITCHTYPE_SPLITTER || iType == PITCHER_PITCHTYPE_CUTFASTBALL)
        ud += 0.2f;
    Pitcher_ConvertStrikeZoneToTarget(lr + _vectorOneButtonError.fX, ud + _vectorOneButtonError.fY,
                                      1.0f, &pbatter->vectorSwingTarget);
}

void Team_ConvertCursorToTarget(const Vector2_structVector* a_pvectorCursor,
                                const Vector2_structVector* a_pvectorCursorOrigin,
                                Vector3_tVector* a_pvectorTarget, float fLeftRightExtension,
                                float fUpDownExtension, float fDepthExtension)
{
    float lr, ud;
    Pitcher_ConvertCursorToStrikeZone(a_pvectorCursor, a_pvectorCursorOrigin, fLeftRightExtension,
                                      fUpDownExtension, &lr, &ud);
    Pitcher_ConvertStrikeZoneToTarget(lr, ud, fDepthExtension, a_pvectorTarget);
}

// Scales each value by its half size over that half size plus the extension. With no extension the
// cursor equals the input; an extension as large as the half size halves it. A zero denominator
// gives 0.
void Team_ConvertLeftRightUpDownToCursor(float a_fLeftRight, float a_fUpDown,
                                         float a_fLeftRightExtenstion, float a_fUpDownExtension,
                                         int a_boolClamp, Vector2_structVector* a_pvectorCursor)
{
    const Batter_tBatter* pbatter = _Batter();
    // Half the height of the current batter's zone, so the same input can give a different cursor
    // for another batter; without one the default zone is used.
    const float h = pbatter != nullptr
                        ? (pbatter->fStrikeZoneTop - pbatter->fStrikeZoneBottom) / 2.0f
                        : (PITCHER_ZONE_TOP_DEFAULT - PITCHER_ZONE_BOTTOM_DEFAULT) / 2.0f;
    const float lrDen = PITCHER_HALF_PLATE + a_fLeftRightExtenstion;
    const float udDen = h + a_fUpDownExtension;
    float x = lrDen != 0.0f ? a_fLeftRight * PITCHER_HALF_PLATE / lrDen : 0.0f;
    float y = udDen != 0.0f ? a_fUpDown * h / udDen : 0.0f;
    if (a_boolClamp)
    {
        x = _Clamp(x, -1.0f, 1.0f);
        y = _Clamp(y, -1.0f, 1.0f);
    }
    *a_pvectorCursor = {x, y};
}

void Team_AutoGenerateStepCommand()
{
    Team_tTeam* poffense = Team_pteamOffense;
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // An occupied command is left alone, so the automatic stride never replaces a runner's
    // command.
    if (poffense == nullptr || ppitcher == nullptr || ppitcher->pcharacter == nullptr ||
        poffense->command.eCommand != TEAM_COMMAND_NULL)
    {
        return;
    }
    const float t =
        Char_fSpecialFramesGetTimeToNextChange(ppitcher->pcharacter, SpecialFrames_THROW);
    // A negative time is rejected, not taken as "now". The window spans many frames, so a step
    // blocked in one can still go out in the next.
    if (t >= 0.0f && t <= 0.25f)
    {
        poffense->command.eCommand = TEAM_COMMAND_STEP;
    }
}

void Team_RemapControls(Game_tOptions* poptions)
{
    if (poptions == nullptr)
    {
        return;
    }
    // Has to run first: the loop copies the user types and controller numbers out of these
    // options.
    Game_InitControlModes(poptions);
    for (int i = 0; i < 2; ++i)
    {
        Team_tTeam& team = Team_ateam[i];
        // A side may point straight at this record, and then there is nothing to copy. Otherwise
        // only the user type and the controller are taken over, and the side's other options stay
        // as they are.
        if (team.poptions != nullptr && team.poptions != &poptions->auseroptions[i])
        {
            team.poptions->eUserType = poptions->auseroptions[i].eUserType;
            team.poptions->iControl = poptions->auseroptions[i].iControl;
        }
    }
}
