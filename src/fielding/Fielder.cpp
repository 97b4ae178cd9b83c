/*
 * Fills each fielder's record from his ratings and then carries him through play one 1/60-s step
 * at a time. Fielder_Update is that step: it counts the timers, handles the third out and the
 * signals phase, and then hands over to one handler chosen by the character's state. Two states
 * run side by side, the character's iState and the record's own cState; Fielder_UpdateFielderState
 * moves the second between moving, turning, stopping and catching, led by boolMove and by
 * animations ending. Fielder_Update checks the record and the character once, and the local
 * helpers it calls rely on that. The selected role lives in the shared Fielder_fielders, while the
 * SELECTED assignment in the fielder's own record decides which steering he gets.
 */
#include "src/fielding/Fielder.h"

#include <array>

#include "src/ai/AI.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/AnimData.h"
#include "src/anim/Char.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/main/Rand.h"
#include "src/core/util/EventTypes.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

Fielder_tFielders Fielder_fielders = {};

// The entries do not rise steadily, so a step can be due the moment it becomes current: step 0
// waits for frame 20, and step 1 needs only frame 10, which has passed by then.
const int iFielder_set_table[FIELDER_IDLE_STEPS] = {2, 1, 8, 4, 3, 7, 6, 3, 1, 4, 5, 2, 8, 5};

namespace
{
constexpr float _kFrame = 1.0f / 60.0f;
// Counted from the BASESLIDE event, because the special-frame query in Fielder_Update is given
// this offset and not the event id itself.
constexpr int _kSpecialFrameXferBall =
    EVENT_TYPE_SpecialFrames_XFERBALL - EVENT_TYPE_SpecialFrames_BASESLIDE;

// _StartIdleFidget draws its index with a literal 23, so the size here and that number must change
// together.
constexpr std::array<Motion_eAnim, 23> _aanimIdle = {
    Mot_anim_fskickdirt,  Mot_anim_fsfixwedgy,   Mot_anim_fskickdirt1, Mot_anim_fskickdirt2,
    Mot_anim_fskickdirt3, Mot_anim_fskickdirt4,  Mot_anim_fskickdirt5, Mot_anim_fskickdirt6,
    Mot_anim_fskickdirt7, Mot_anim_fskickdirt8,  Mot_anim_fskickdirt9, Mot_anim_ppidscrapedirt,
    Mot_anim_ppidfootmnd, Mot_anim_ppidgrind,    Mot_anim_ppidgroin,   Mot_anim_ppidhndarm,
    Mot_anim_ppidhndpant, Mot_anim_ppidhndshirt, Mot_anim_ppidlick,    Mot_anim_ppidlookup,
    Mot_anim_ppidneck,    Mot_anim_ppidshoulder, Mot_anim_ppidwpsweat,
};

// The step counter also holds the 30..59-frame walk-off delay: wrap it before indexing.
int _IdleStep(const Fielder_tFielder* pfielder)
{
    // A leftover walk-off delay of 45 frames gives step 3, since 45 = 3 x 14 + 3.
    const int i = pfielder->iBehaviorTimer % FIELDER_IDLE_STEPS;
    // The remainder keeps the sign of the timer in C++, so -3 would stay -3; adding 14 turns it
    // into step 11, inside the table.
    return i < 0 ? i + FIELDER_IDLE_STEPS : i;
}

void _AdvanceIdleStep(Fielder_tFielder* pfielder)
{
    // Stores the wrapped step, so a leftover delay is replaced by a true step number from here on:
    // 45 reads as step 3 and becomes 4.
    pfielder->iBehaviorTimer = (_IdleStep(pfielder) + 1) % FIELDER_IDLE_STEPS;
}

bool _IdleMomentReached(const Fielder_tFielder* pfielder)
{
    // Measured on the game state's frame, not on the fielder's own, so the wait restarts with the
    // game state. Step 2 holds 8 in the table and is due from frame 80 on.
    return Game_game.iStateFrame >= 10 * iFielder_set_table[_IdleStep(pfielder)];
}

int _Random()
{
    return Rand_rand();
}

// Frames he waits before reacting to the hit: none for the pitcher, else up to 44 frames
// shortened by his range.
int _GetReactionTime(Player_tPlayer* pplayer)
{
    // A player without statistics has no range to look up and reacts at once, like the pitcher.
    if (pplayer->iRole == PLAYER_ROLE_PITCHER || pplayer->pstats == nullptr)
    {
        return 0;
    }
    const int iRange = Stats_GetModifiedFieldAttribute(pplayer->pstats, Stats_kFieldAttrType_Range,
                                                       pplayer->iPosition, 1, 0);
    const int iDraw = _Random() % 45;
    // At a range of 50 the factor is 1.0 and the draw of 0 to 44 stands. A range of 100 halves it,
    // 44 becoming 22, and a range of 0 stretches 44 to 66. The cast drops the fraction.
    return static_cast<int>(static_cast<float>(150 - iRange) / 100.0f * static_cast<float>(iDraw));
}

void _UpdateFielderIdle(Player_tPlayer* pplayer)
{
    Fielder_tFielder* pfielder = pplayer->pfielder;
    Char_tCharacter* pc = pplayer->pcharacter;
    // Motion and finish are read once, before anything is started, so the tests below judge the
    // motion that was playing on entry and one call makes at most one step of the cycle.
    const Motion_eMotion eMotion = pc->eMotion;
    const bool bFinished = Char_AnimIsFinished(pc) != 0;
    switch (eMotion)
    {
    case Mot_motion_P_Idle:
    case Mot_motion_F_Idle:
    case Mot_motion_F_OutfielderSetToIdle:
    case Mot_motion_F_WOBallToIdle:
        if (bFinished)
        {
            Fielder_StartMotion(pplayer, Mot_motion_F_IdleLoop);
        }
        break;
    case Mot_motion_F_IdleLoop:
    {
        // A new threshold every frame: the fidget starts on the first frame that passes it.
        const int r = _Random() % 6;
        // Within each 60-frame span nothing starts in frames 0 to 9. From frame 10 a draw of 0 is
        // enough, from frame 20 a 0 or 1, and so on. A draw of 5 asks for 60, which the remainder
        // never reaches, so even at frame 59 one draw in six fails.
        if (Game_game.iStateFrame % 60 >= (r + 1) * 10)
        {
            _StartIdleFidget(pplayer);
        }
        break;
    }
    case Mot_motion_F_SetToWOBall:
        if (bFinished)
        {
            Fielder_StartMotion(pplayer, Mot_motion_F_WOBallToIdle);
        }
        break;
    case Mot_motion_F_WOBallLoop:
        if (_IdleMomentReached(pfielder))
        {
            Fielder_StartMotion(pplayer, Mot_motion_F_WOBallToIdle);
            _AdvanceIdleStep(pfielder);
        }
        break;
    case Mot_motion_F_OutfielderSetLoop:
    case Mot_motion_F_IdleToOutfielderSet:
    case Mot_motion_F_HubToSet:
        if (_IdleMomentReached(pfielder))
        {
            // Both branches are due at the same moment and advance the same step; only the way
            // back differs, a fixed animation out of the hub set and a motion for the outfielder's
            // set.
            if (eMotion == Mot_motion_F_HubToSet)
            {
                Fielder_StartAnim(pplayer, Mot_anim_fsset1tohubwo_2);
            }
            else
            {
                Fielder_StartMotion(pplayer, Mot_motion_F_OutfielderSetToIdle);
            }
            _AdvanceIdleStep(pfielder);
        }
        break;
    default: break;
    }
    // Of the two character states that lead here, IDLE fails this test, so it acts on STEPOUT
    // alone. He goes to IDLE now, and the IDLE case of a later step sends him on to SET.
    if (Game_game.iState == GAME_STATE_SIGNALS && pc->iState != CHAR_STATE_IDLE)
    {
        Char_ChangeState(pc, CHAR_STATE_IDLE);
        Fielder_ChangeState(pplayer, FIELDER_STATE_NULL);
    }
}

void _StartNewIdle(Player_tPlayer* pplayer)
{
    // Advancing only while the character's state frame is 0 keeps the step from running on every
    // frame, and lets a new idle spell begin on another step than the last one used.
    if (pplayer->pcharacter->iStateFrame == 0)
    {
        _AdvanceIdleStep(pplayer->pfielder);
    }
}

bool _DefenseCommandIsMove()
{
    return Team_pteamDefense != nullptr && Team_pteamDefense->command.eCommand == TEAM_COMMAND_MOVE;
}

void _TurnOrStop(Player_tPlayer* pplayer)
{
    // A result of 0 means no turn was started, so he is put into his standing loop instead of
    // being left on a finished animation.
    if (_StartTurn(pplayer) == 0)
    {
        Fielder_Stop(pplayer);
    }
}
}  // namespace

// A non-null result has both a fielder record and a character, so callers can use either without
// testing again. A role outside the table gives null.
Player_tPlayer* _FieldingPlayer(int a_iRole)
{
    if (a_iRole < 0 || a_iRole >= PLAYER_ROLES)
        return nullptr;
    Player_tPlayer* p = Player_applayer[a_iRole];
    return p != nullptr && p->pfielder != nullptr && p->pcharacter != nullptr ? p : nullptr;
}

Player_tPlayer* _SelectedFieldingPlayer()
{
    const int iRole = Fielder_fielders.iSelectedFielderRole;
    // The range test comes before the lookup, so the -1 that stands for nobody selected, or a role
    // beyond the nine fielders, gives null.
    return iRole >= PLAYER_ROLE_PITCHER && iRole <= PLAYER_ROLE_RIGHTFIELD ? _FieldingPlayer(iRole)
                                                                           : nullptr;
}

void _StartIdleFidget(Player_tPlayer* a_pplayer)
{
    // The draw must not be negative: the cast to size_t would turn a negative remainder into an
    // index far outside the array.
    Fielder_StartAnim(a_pplayer, _aanimIdle[static_cast<size_t>(_Random() % 23)]);
}

// Reads the bit from the animation's own data when the active control has some, and falls back on
// the control's loop flag otherwise. The STOPPED state uses the answer to decide whether it may
// act on any frame or must wait for the animation's end.
bool _AnimCarriesFlag2(Char_tCharacter* a_pc)
{
    const _ANIMCTRL* pctrl = AnimSeq_pGetActiveCtrl(&a_pc->body.anim.animseq);
    if (pctrl->p_animdata != nullptr)
    {
        return (pctrl->p_animdata->u32Flags & 2u) != 0;
    }
    return (pctrl->u32AnimFlags & ANIMCTRL_FLAG_LOOP) != 0;
}

void Fielder_Init(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer != nullptr ? a_pplayer->pfielder : nullptr;
    if (pfielder == nullptr)
    {
        return;
    }
    *pfielder = Fielder_tFielder{};
    Fielder_SetAssignment(a_pplayer, FIELDER_ASSIGNMENT_NULL);
    Stats_tDBForm* pstats = a_pplayer->pstats;
    // Any letter other than R counts as left-handed; a player without statistics is right-handed.
    pfielder->boolLeftHanded = pstats != nullptr && pstats->cGEN_THROWS != 'R' ? 1 : 0;
    const int iPosition = a_pplayer->iPosition;
    auto attribute = [&](Stats_tFieldAttrType eType)
    {
        // Without statistics each rating is taken as 50, the middle of the 0 to 100 scale used by
        // the conversions below.
        return pstats != nullptr ? Stats_GetModifiedFieldAttribute(pstats, eType, iPosition, 1, 0)
                                 : 50;
    };
    const int iCatching = attribute(Stats_kFieldAttrType_Catching);
    const int iRange = attribute(Stats_kFieldAttrType_Range);
    Player_ConvertAttribute(&pfielder->fGatherFieldingRate, 0.94f, 0.99f, iCatching, 0, 100);
    Player_ConvertAttribute(&pfielder->fReceiveFieldingRate, 0.97f, 0.997f, iCatching, 0, 100);
    // Positions 7 to 9 get a speed span of 0.9 to 1.1, the rest 0.8 to 1.0, so at equal range an
    // outfielder is the faster runner.
    const bool bOutfielder = iPosition >= 7 && iPosition <= 9;
    Player_ConvertAttribute(&pfielder->fRunSpeedMultiplier, bOutfielder ? 0.9f : 0.8f,
                            bOutfielder ? 1.1f : 1.0f, iRange, 0, 100);
    Player_ConvertAttribute(&pfielder->fThrowSpeed, 0.0f, 1.0f,
                            attribute(Stats_kFieldAttrType_ArmStrength), 0, 100);
    Player_ConvertAttribute(&pfielder->fThrowAccuracy, 0.0f, 1.0f,
                            attribute(Stats_kFieldAttrType_Accuracy), 0, 100);
}

void Fielder_InitFielders()
{
    Fielder_fielders = Fielder_tFielders{};
    // Has to follow the clearing above: zero is a real role, and a plain cleared record would have
    // that fielder selected.
    Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
    // Zero would mean a bunt, so the starting hit type is written out as well.
    Fielder_fielders.eHitType = FIELDER_HITTYPE_GROUNDER;
}

void Fielder_ChangeState(Player_tPlayer* a_pplayer, Fielder_enumState eState)
{
    Fielder_tFielder* pfielder = a_pplayer != nullptr ? a_pplayer->pfielder : nullptr;
    // Asking for the current state again leaves its time running, so callers may repeat a request
    // every frame. To restart the clock without leaving the state, use Fielder_ClearStateTime.
    if (pfielder == nullptr || pfielder->cState.eState == eState)
    {
        return;
    }
    pfielder->cState.ePreviousState = pfielder->cState.eState;
    pfielder->cState.eState = eState;
    pfielder->cState.fStateTime = 0.0f;
    pfielder->cState.iStateFrame = 0;
}

Fielder_enumState Fielder_GetState(Player_tPlayer* a_pplayer)
{
    return a_pplayer->pfielder->cState.eState;
}

void Fielder_ClearStateTime(Player_tPlayer* a_pplayer)
{
    a_pplayer->pfielder->cState.fStateTime = 0.0f;
    a_pplayer->pfielder->cState.iStateFrame = 0;
}

void Fielder_ClearAllFielderStates()
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* pplayer = Player_applayer[iRole];
        if (pplayer != nullptr && pplayer->pfielder != nullptr)
        {
            Fielder_ChangeState(pplayer, FIELDER_STATE_NULL);
        }
    }
}

// The cover machine survives a pause through NULL but not a change of duty. COVER_FIRST, NULL,
// COVER_FIRST keeps the cover state, because the last assignment is still COVER_FIRST on the
// return. COVER_FIRST, SHAG_BACKUP, COVER_FIRST resets it at both changes.
void Fielder_SetAssignment(Player_tPlayer* a_pplayer, Fielder_enumAssignment a_eAssignment)
{
    Fielder_tFielder* pfielder = a_pplayer != nullptr ? a_pplayer->pfielder : nullptr;
    if (pfielder == nullptr || pfielder->eAssignment == a_eAssignment)
    {
        return;
    }
    // Must run before the comparison below, which needs the duty just left as the last one. NULL
    // is not recorded, so the last real duty stays known while he has none.
    if (pfielder->eAssignment != FIELDER_ASSIGNMENT_NULL)
    {
        pfielder->eLastAssignment = pfielder->eAssignment;
    }
    pfielder->eAssignment = a_eAssignment;
    if (a_eAssignment != FIELDER_ASSIGNMENT_NULL && a_eAssignment != pfielder->eLastAssignment)
    {
        pfielder->cover.eState = FIELDERCOVER_STATE_NULL;
    }
}

void Fielder_SetSelectedFielder(Fielder_tFielders* a_pfielders, int a_iSelectedRole)
{
    if ((Game_game.psettings != nullptr &&
         Game_game.psettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY) ||
        a_pfielders->iSelectedFielderRole == a_iSelectedRole)
    {
        return;
    }
    // Stored before the range test, so that -1 can deselect. In that case the former fielder's
    // record and the selection timer stay as they were.
    a_pfielders->iSelectedFielderRole = static_cast<int8_t>(a_iSelectedRole);
    if (a_iSelectedRole < PLAYER_ROLE_PITCHER || a_iSelectedRole > PLAYER_ROLE_RIGHTFIELD)
    {
        return;
    }
    Player_tPlayer* pplayer = Player_applayer[a_iSelectedRole];
    if (pplayer != nullptr && pplayer->pfielder != nullptr)
    {
        Fielder_tFielder* pfielder = pplayer->pfielder;
        // Orders left from an earlier spell as the selected fielder are dropped, so the new
        // selection does not begin with an old throw, dive or jump.
        pfielder->boolThrow = 0;
        pfielder->boolDive = 0;
        pfielder->boolJump = 0;
        pfielder->eSelectedFielderMode = FIELDER_SELECTEDFIELDERMODE_SHAG;
        pfielder->fAutoPilot = 0.1f;
    }
    a_pfielders->iSelectedFielderTimer = 0;
}

void Fielder_Stop(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    const Motion_eMotion eLoop =
        a_pplayer->pball != nullptr ? Mot_motion_F_WBallLoop : Mot_motion_F_WOBallLoop;
    // The loop is started only when it is not playing already; otherwise repeated calls would keep
    // restarting it at its beginning.
    if (a_pplayer->pcharacter->eMotion != eLoop)
    {
        Fielder_StartMotion(a_pplayer, eLoop);
    }
    Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    pfielder->boolMove = 0;
    pfielder->boolCatch = 0;
    pfielder->boolCompoundCatch = 0;
}

int Fielder_IsBusy(Player_tPlayer* a_pplayer)
{
    const Char_enumState eState = a_pplayer->pcharacter->iState;
    const Fielder_tFielder* pfielder = a_pplayer->pfielder;
    return eState == CHAR_STATE_JUMP || eState == CHAR_STATE_DIVE ||
                   eState == CHAR_STATE_CLIMBWALL || pfielder->boolCatch != 0 ||
                   Ball_ballGame.eState == BALL_STATE_HELD ||
                   pfielder->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_POPUP
               ? 1
               : 0;
}

float Fielder_GetPlayerDistanceToBase(Player_tPlayer* a_pplayer, uint8_t a_eBase)
{
    switch (a_eBase)
    {
    case BASE_HOME: return a_pplayer->fDistanceFromHome;
    case BASE_THIRD: return a_pplayer->fDistanceFromThird;
    case BASE_SECOND: return a_pplayer->fDistanceFromSecond;
    // Any base code other than home, third or second gets the distance to first, so a caller must
    // pass a real base. The distances are values kept in the player record and are only as fresh
    // as their last update.
    default: return a_pplayer->fDistanceFromFirst;
    }
}

Fielder_enumAssignment Fielder_GetAssignmentFromBase(uint8_t a_eBase)
{
    switch (a_eBase)
    {
    case BASE_FIRST: return FIELDER_ASSIGNMENT_COVER_FIRST;
    case BASE_SECOND: return FIELDER_ASSIGNMENT_COVER_SECOND;
    case BASE_THIRD: return FIELDER_ASSIGNMENT_COVER_THIRD;
    case BASE_HOME: return FIELDER_ASSIGNMENT_COVER_HOME;
    default: return FIELDER_ASSIGNMENT_NULL;
    }
}

void Fielder_Update(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer != nullptr ? a_pplayer->pfielder : nullptr;
    Char_tCharacter* pc = a_pplayer != nullptr ? a_pplayer->pcharacter : nullptr;
    if (pfielder == nullptr || pc == nullptr)
    {
        return;
    }
    // Time is counted before the handlers run, so a state entered during one step shows frame 1,
    // not 0, to the handlers of the next step.
    pfielder->cState.fStateTime += _kFrame;
    ++pfielder->cState.iStateFrame;

    // Three outs: everyone walks off after a short random delay, except a fielder still in a
    // tag collision or blocking the plate.
    if (Game_game.iOuts >= 3 && pc->iState != CHAR_STATE_TODUGOUT &&
        pc->iState != CHAR_STATE_TAGCOLLISION && pc->eMotion != Mot_motion_F_CoverBaseToBlockPlate)
    {
        // The TODUGOUT test above lets this happen once per walk-off, so the delay is not drawn
        // again each frame. The delay shares its field with the idle step, which is why _IdleStep
        // wraps the value.
        Char_ChangeState(pc, CHAR_STATE_TODUGOUT);
        pfielder->iBehaviorTimer = 30 + _Random() % 30;
    }
    if (pc->eMotion == Mot_motion_F_Set)
    {
        // The start-at-once flag is added to the motion number, so one argument carries both.
        Fielder_StartMotion(
            a_pplayer, static_cast<Motion_eMotion>(Mot_motion_F_IdleLoop + Motion_kStartAtOnce));
        Fielder_ChangeState(a_pplayer, FIELDER_STATE_STOPPED);
    }
    // Comes before the iBadCatch test below, so a catch cancelled by the signals phase clears that
    // mark in the same step.
    if (Game_game.iState == GAME_STATE_SIGNALS)
    {
        pfielder->boolThrow = 0;
        pfielder->boolCatch = 0;
    }
    if (pc->iState != CHAR_STATE_DIVE)
    {
        a_pplayer->iBadDive = 0;
    }
    if (pfielder->boolCatch == 0)
    {
        a_pplayer->iBadCatch = 0;
    }
    // Stops at exactly 0 and never goes below: with one frame or less remaining, the timer becomes
    // 0.
    pfielder->fLimbCollisionTimer =
        pfielder->fLimbCollisionTimer > _kFrame ? pfielder->fLimbCollisionTimer - _kFrame : 0.0f;

    switch (pc->iState)
    {
    case CHAR_STATE_TODUGOUT: Player_UpdateToDugout(a_pplayer); break;
    case CHAR_STATE_ERROR: Fielder_UpdateError(a_pplayer); break;
    case CHAR_STATE_CLIMBWALL: _UpdateClimbWall(a_pplayer); break;
    case CHAR_STATE_DIVE: _UpdateDive(a_pplayer); break;
    case CHAR_STATE_JUMP: _UpdateJump(a_pplayer); break;
    case CHAR_STATE_THROW: _UpdateThrow(a_pplayer); break;
    case CHAR_STATE_WALLCOLLISION: Fielder_UpdateFielderWallCollision(a_pplayer); break;
    case CHAR_STATE_FIELD:
        // Contact with the wall goes first: when the check reports one, neither steering routine
        // runs in this step.
        if (_CheckForFielderWallCollision(a_pplayer) == 0)
        {
            // The choice follows his assignment, not the selected role in the shared record.
            if (pfielder->eAssignment == FIELDER_ASSIGNMENT_SELECTED)
            {
                _UpdateSelectedFielder(a_pplayer);
            }
            else
            {
                _UpdateNonSelectedFielder(a_pplayer);
            }
        }
        break;
    case CHAR_STATE_SET:
        _UpdateNonSelectedFielder(a_pplayer);
        // The reaction delay is drawn only on the first frame of SET, so it stays fixed for that
        // wait instead of changing each step.
        if (pc->iStateFrame == 0)
        {
            pfielder->iReactionTimer = _GetReactionTime(a_pplayer);
        }
        // He stays in SET until the ball is in the air, on the ground or loose; only in FIELD can
        // the selected steering take him over.
        if (Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND ||
            Game_game.iState == GAME_STATE_LOOSEBALL)
        {
            Char_ChangeState(pc, CHAR_STATE_FIELD);
        }
        break;
    case CHAR_STATE_IDLE:
        _UpdateFielderIdle(a_pplayer);
        _StartNewIdle(a_pplayer);
        if (Game_game.iState == GAME_STATE_SIGNALS)
        {
            Char_ChangeState(pc, CHAR_STATE_SET);
        }
        break;
    case CHAR_STATE_STARTNEWPLAY:
        Fielder_StartMotion(
            a_pplayer, static_cast<Motion_eMotion>(Mot_motion_F_IdleLoop + Motion_kStartAtOnce));
        _StartNewIdle(a_pplayer);
        if (Game_game.iState == GAME_STATE_SIGNALS)
        {
            Char_ChangeState(pc, CHAR_STATE_SET);
        }
        break;
    case CHAR_STATE_STEPOUT: _UpdateFielderIdle(a_pplayer); break;
    default: break;
    }

    // Grows only during the run motion and falls to 0 on the first step with another one, so it
    // measures the present run alone.
    pfielder->fRunTimer = pc->eMotion == Mot_motion_F_Run ? pfielder->fRunTimer + _kFrame : 0.0f;
    if (a_pplayer->pball != nullptr && pc->boolBallInHand == 0)
    {
        // Owning the ball and showing it in the hand are separate. The hand flag is set on the
        // step whose 1/60 s contains the transfer moment; a negative time never sets it.
        const float t = Char_fSpecialFramesGetTimeToNextChange(pc, _kSpecialFrameXferBall);
        if (t >= 0.0f && t <= _kFrame)
        {
            pc->boolBallInHand = 1;
        }
    }
}

void Fielder_UpdateFielderState(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pc = a_pplayer->pcharacter;
    switch (pfielder->cState.eState)
    {
    case FIELDER_STATE_MOVE: _UpdateMove(a_pplayer); break;
    case FIELDER_STATE_MOVEACCEL:
        // The selected fielder keeps the urgency already in his record; the others are asked anew
        // each frame. A NULL answer becomes HIGH, so the run cycle below is picked for a real
        // urgency.
        if (!_IsSelected(a_pplayer))
        {
            const int e = AI_Query_Move_Urgency(a_pplayer, &pfielder->vectorMoveTargetPosition,
                                                pfielder->iMoveTimer);
            pfielder->eMoveUrgency =
                static_cast<uint8_t>(e == PLAYER_URGENCY_NULL ? PLAYER_URGENCY_HIGH : e);
        }
        if (Char_AnimIsFinished(pc))
        {
            // For the selected fielder a standing MOVE command of the defence is enough, even with
            // boolMove at 0; the others need boolMove.
            if (pfielder->boolMove || (_DefenseCommandIsMove() && _IsSelected(a_pplayer)))
            {
                // He is turned toward the target before the run cycle starts, so the cycle begins
                // on the new heading.
                _TurnToward(a_pplayer, &pfielder->vectorMoveTargetPosition, 3.1415927f);
                _SetFielderMoveAnim(a_pplayer,
                                    Fielder_SelectUrgencyMoveAnim(pfielder->eMoveUrgency));
                Fielder_ChangeState(a_pplayer, FIELDER_STATE_MOVE);
            }
            else
            {
                Fielder_Stop(a_pplayer);
            }
        }
        break;
    case FIELDER_STATE_MOVEDECEL:
        // The slide has to play out even when a new move is wanted. Other decelerations give way
        // to a move at once.
        if (pc->eAnim == Mot_anim_ffslidenothrow && !Char_AnimIsFinished(pc))
        {
            break;
        }
        if (pfielder->boolMove)
        {
            Fielder_StartMove(a_pplayer);
        }
        else if (Char_AnimIsFinished(pc))
        {
            _TurnOrStop(a_pplayer);
        }
        break;
    case FIELDER_STATE_TURN:
        // A wanted move cuts the turn short; without one the turn plays to its end and he stands.
        if (pfielder->boolMove)
        {
            Fielder_StartMove(a_pplayer);
        }
        else if (Char_AnimIsFinished(pc))
        {
            Fielder_Stop(a_pplayer);
        }
        break;
    case FIELDER_STATE_STOPPED:
        // With the flag set he can leave on any frame, and a turn that does not start needs no
        // follow-up because he is already standing. Without it the animation must end first, and
        // then something has to follow it, hence _TurnOrStop.
        if (_AnimCarriesFlag2(pc))
        {
            if (pfielder->boolMove)
            {
                Fielder_StartMove(a_pplayer);
            }
            else
            {
                _StartTurn(a_pplayer);
            }
        }
        else if (Char_AnimIsFinished(pc))
        {
            if (pfielder->boolMove)
            {
                Fielder_StartMove(a_pplayer);
            }
            else
            {
                _TurnOrStop(a_pplayer);
            }
        }
        break;
    case FIELDER_STATE_CATCH: Fielder_UpdateGatheringFielder(a_pplayer); break;
    default:
        // NULL and every state from THROW up.
        if (pc->iState == CHAR_STATE_FIELD)
        {
            // Reached, for example, when the record still says THROW, DIVE or JUMP but the
            // character is back in FIELD: he rejoins the machine by moving or stopping. While the
            // character is in another state, the record is left alone.
            if (pfielder->boolMove)
            {
                Fielder_StartMove(a_pplayer);
            }
            else
            {
                Fielder_Stop(a_pplayer);
            }
        }
        break;
    }
}
