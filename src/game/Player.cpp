/*
 * Links each roster entry to its character, stats and role records, and carries it through a play.
 * Player_Init fills an entry once; from then on Player_Update measures its distance to the game
 * ball each frame and hands control to the code for its role. Player_CatchBall and Player_Out turn
 * the current game state into state requests, outs and published events, and a fly catch runs from
 * the first into the second. The functions share the role slots in Player_applayer, the game ball,
 * Game_game and the selected fielder, so the order in which they change these matters.
 */
#include "src/game/Player.h"

#include <cmath>

#include "platform/kernel/Diag.h"
#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/GameAnim.h"
#include "src/anim/Motion.h"
#include "src/anim/SpecialFrames.h"
#include "src/core/math/Trig.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameRules.h"
#include "src/game/Pitcher.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"

Player_tPlayer* Player_applayer[PLAYER_ROLES] = {};

// Defined in PlayerCatcher.cpp and declared by hand in both places, so a changed parameter list
// has to be changed in each or the link fails.
void Player_UpdateCatcher(Player_tPlayer* pplayer);

namespace
{
constexpr int _kHeadJoint = 60;  // lod_d00_head

// The role records of each side's roster entries (a side's storage for the game).
struct _tRoleRecords
{
    Batter_tBatter batter;
    BaseRunner_tBaseRunner baserunner;
    Fielder_tFielder fielder;
};
// First index is the side, second the roster entry. Players keep plain pointers into this array,
// which is why the records are reset in place and never moved.
_tRoleRecords _aroles[2][TEAM_ROSTER_MAX];

// Finds the side by comparing addresses with the two elements of Team_ateam, so a null team or a
// pointer to a copy gives -1. That and a roster index outside 0..TEAM_ROSTER_MAX - 1 both yield
// null.
_tRoleRecords* _RoleRecords(const Team_tTeam* pteam, int iRosterID)
{
    const int iTeam = pteam == &Team_ateam[1] ? 1 : (pteam == &Team_ateam[0] ? 0 : -1);
    if (iTeam < 0 || iRosterID < 0 || iRosterID >= TEAM_ROSTER_MAX)
    {
        DIAG("no role records for roster entry %d", iRosterID);
        return nullptr;
    }
    return &_aroles[iTeam][iRosterID];
}

// A filled slot is not enough: a character in the NULL state counts as absent, as the derby's
// unused fielders do.
bool _ActiveRole(const Player_tPlayer* pplayer)
{
    return pplayer != nullptr && pplayer->pcharacter != nullptr &&
           pplayer->pcharacter->iState != CHAR_STATE_NULL;
}

// Needs a character. A ball 3, 4 and 12 feet away along the three axes gives 5 on the ground and
// 13 in full.
void _UpdateDistancesToBall(Player_tPlayer* pplayer)
{
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    const Vector3_tVector& ball = Ball_ballGame.vectorPosition;
    const float fDx = ball.fX - at.fX;
    const float fDy = ball.fY - at.fY;
    const float fDz = ball.fZ - at.fZ;
    pplayer->fXYDistanceFromGameBall = std::sqrt(fDx * fDx + fDy * fDy);
    pplayer->fDistanceFromGameBall = std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
}

// A ground ball never touched while fair, picked up in foul ground short of first or third.
bool _FoulGrounder(const Player_tPlayer* pplayer, const Ball_tBall* pball, bool bGroundBall)
{
    // Once the ball has been touched fair, where it is picked up no longer matters.
    if (!bGroundBall || pball->boolHitBallTouchedWhileFair)
    {
        return false;
    }
    const Vector3_tVector& at = pball->vectorPosition;
    (void)pplayer;
    // Home is the origin and the foul lines run along the two axes. A ball at (60, -5) is foul,
    // while one at (95, -5) is already past the 90-foot bag and is not. The 0.1 foot margin keeps
    // a ball on the line from counting as foul.
    return (at.fX < 90.0f && at.fY < -0.1f) || (at.fY < 90.0f && at.fX < -0.1f);
}
}  // namespace

// Wipes the entry first, so whatever is not set below stays zero or null. The links are filled
// before Char_Init and the three role inits, because those are handed the entry itself.
void Player_Init(Player_tPlayer* a_pplayer, int a_iCharacterType, Team_tTeam* a_pteam,
                 int a_iRosterID, Stats_tDBForm* a_pstats, Char_tCharacter* a_pcharacter)
{
    *a_pplayer = Player_tPlayer{};
    a_pplayer->pteam = a_pteam;
    a_pplayer->iRosterID = a_iRosterID;
    a_pplayer->pstats = a_pstats;
    a_pplayer->pcharacter = a_pcharacter;
    a_pplayer->iRole = PLAYER_ROLE_NULL;
    // Without both a record and a team the position keeps the 0 from the reset.
    if (a_pstats != nullptr && a_pteam != nullptr)
    {
        a_pplayer->iPosition = Lineup_GetPositionFromPlayer(Team_Side(a_pteam), a_pstats);
    }
    Char_Init(a_pcharacter, static_cast<Char_eType>(a_iCharacterType), a_pplayer, a_pstats);
    // An entry with no record stops here with null batter, runner and fielder pointers, so code
    // that takes any player has to test those.
    if (a_pstats == nullptr)
    {
        return;
    }
    _tRoleRecords* proles = _RoleRecords(a_pteam, a_iRosterID);
    if (proles == nullptr)
    {
        return;
    }
    *proles = _tRoleRecords{};
    // These must be set before the inits below, which reach the records only through the player.
    a_pplayer->pbatter = &proles->batter;
    a_pplayer->pbaserunner = &proles->baserunner;
    a_pplayer->pfielder = &proles->fielder;
    Batter_Init(a_pplayer);
    BaseRunner_Init(a_pplayer);
    Fielder_Init(a_pplayer);
    // Anything but 'R' counts as left-handed. It comes after Fielder_Init so that nothing done
    // there can undo it.
    if (a_pstats->cGEN_THROWS != 'R')
    {
        a_pplayer->pfielder->boolLeftHanded = 1;
    }
}

// Nothing to release: the role records are static storage and the other pointers were handed in by
// the caller.
void Player_Destroy(Player_tPlayer*) {}

// Needs a character. State changes come first, then the distances, then the role's own update, so
// that update works with this frame's state and distances.
void Player_Update(Player_tPlayer* a_pplayer)
{
    Char_tCharacter* pcharacter = a_pplayer->pcharacter;
    // Repeated on each frame the game spends in STARTNEWPLAY, whatever the role.
    if (Game_game.iState == GAME_STATE_STARTNEWPLAY)
    {
        Char_ChangeState(pcharacter, CHAR_STATE_STARTNEWPLAY);
    }
    // The home-run derby plays with pitcher, catcher and batter only.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && a_pplayer->iRole >= PLAYER_ROLE_FIRSTBASE &&
        a_pplayer->iRole <= PLAYER_ROLE_RIGHTFIELD)
    {
        Char_ChangeState(pcharacter, CHAR_STATE_NULL);
    }
    _UpdateDistancesToBall(a_pplayer);
    switch (a_pplayer->iRole)
    {
    case PLAYER_ROLE_PITCHER: Pitcher_Update(a_pplayer); break;
    case PLAYER_ROLE_CATCHER: Player_UpdateCatcher(a_pplayer); break;
    case PLAYER_ROLE_FIRSTBASE:
    case PLAYER_ROLE_SECONDBASE:
    case PLAYER_ROLE_THIRDBASE:
    case PLAYER_ROLE_SHORTSTOP:
    case PLAYER_ROLE_LEFTFIELD:
    case PLAYER_ROLE_CENTERFIELD:
    case PLAYER_ROLE_RIGHTFIELD: Fielder_Update(a_pplayer); break;
    case PLAYER_ROLE_BATTER: Batter_Update(a_pplayer); break;
    case PLAYER_ROLE_RUNNERONFIRST:
    case PLAYER_ROLE_RUNNERONSECOND:
    case PLAYER_ROLE_RUNNERONTHIRD: BaseRunner_Update(a_pplayer); break;
    // A participant without a role ends here with only his distances updated.
    default: break;
    }
}

// Takes the ball from all the roles before giving it out, so no two slots hold it after the call.
// If the wanted slot is empty the ball ends up with nobody, since the old holder has already lost
// it.
void Player_GiveBallToPlayer(Player_enumRole a_iRole, Ball_tBall* a_pball)
{
    if (a_iRole < 0 || a_iRole >= PLAYER_ROLES)
    {
        DIAG("no role %d to give the ball to", a_iRole);
        return;
    }
    for (Player_tPlayer* pplayer : Player_applayer)
    {
        if (pplayer != nullptr)
        {
            pplayer->pball = nullptr;
        }
    }
    Player_tPlayer* pplayer = Player_applayer[a_iRole];
    if (pplayer == nullptr)
    {
        return;
    }
    pplayer->pball = a_pball;
    pplayer->pcharacter->boolBallInHand = 0;
    Ball_Caught(a_pball, pplayer);
}

// Settles what the catch means for the fielder first, then for the game. A ball other than
// Ball_ballGame is held like any other but brings no catch type, out, event or state request.
void Player_CatchBall(Player_tPlayer* a_pplayer, Ball_tBall* a_pball)
{
    a_pplayer->pball = a_pball;
    // A pending request counts as well, so a ball that has just bounced is a ground ball even
    // before the game has changed state.
    const bool bGroundBall = Game_game.iState == GAME_STATE_HITONGROUND ||
                             Game_game.iStateChangeRequest == GAME_STATE_HITONGROUND;
    const bool bFoul = _FoulGrounder(a_pplayer, a_pball, bGroundBall);
    Char_tCharacter* pcharacter = a_pplayer->pcharacter;
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    if (!bFoul)
    {
        // Read before the change below, so the later FIELD test sees the state he caught the ball
        // in.
        const int iState = pcharacter->iState;
        // In these states he is already in the middle of a move that includes the catch or the
        // release; switching to CATCH would cut it off.
        if (iState != CHAR_STATE_FIELD && iState != CHAR_STATE_JUMP && iState != CHAR_STATE_DIVE &&
            iState != CHAR_STATE_DELIVER && iState != CHAR_STATE_WALLCOLLISION &&
            iState != CHAR_STATE_CLIMBWALL)
        {
            Char_ChangeState(pcharacter, CHAR_STATE_CATCH);
        }
        // A range test, which holds only while the cover assignments stay consecutive from first
        // to home.
        const bool bCovering = pfielder != nullptr &&
                               pfielder->eAssignment >= FIELDER_ASSIGNMENT_COVER_FIRST &&
                               pfielder->eAssignment <= FIELDER_ASSIGNMENT_COVER_HOME;
        // A fielder who takes a throw at his base leaves the selection as it is. In the other
        // cases a catcher of the ball with a fielding role becomes the selected fielder.
        if (iState == CHAR_STATE_FIELD && bCovering && Game_game.iState != GAME_STATE_HITINAIR &&
            Game_game.iState != GAME_STATE_HITONGROUND)
        {
            // Covering his base: a throw cached to that same base is dropped.
            const int iOwnBase =
                pfielder->eAssignment - FIELDER_ASSIGNMENT_COVER_FIRST + BASE_FIRST;
            // The offset needs bases and cover assignments in the same order: COVER_FIRST + 1 must
            // match BASE_FIRST + 1.
            if (pfielder->boolThrow && pfielder->iThrowTargetBase == iOwnBase)
            {
                pfielder->boolThrow = 0;
            }
        }
        else if (a_pplayer->iRole >= PLAYER_ROLE_PITCHER &&
                 a_pplayer->iRole <= PLAYER_ROLE_RIGHTFIELD)
        {
            Fielder_SetSelectedFielder(&Fielder_fielders, a_pplayer->iRole);
        }
    }
    if (pfielder != nullptr)
    {
        // Measured before Ball_Caught, so it is the height at which the ball arrived: a ball at 6
        // feet with him standing at 2 gives 4.
        pfielder->fCatchHeight = a_pball->vectorPosition.fZ - pcharacter->vectorPosition.fZ;
    }
    Ball_Caught(a_pball, a_pplayer);
    pcharacter->boolBallInHand = 0;
    // Clears the active roles before his own type is set below, so that among them only the latest
    // catcher carries one.
    for (Player_tPlayer* pplayer : Player_applayer)
    {
        if (_ActiveRole(pplayer))
        {
            pplayer->pctCatchType = PLAYER_CATCHTYPE_NULL;
        }
    }
    if (a_pball == &Ball_ballGame)
    {
        // Tested before the fly case on purpose: with HITINAIR current and HITONGROUND requested,
        // the ball has bounced and must not retire the batter.
        if (bGroundBall)
        {
            a_pplayer->pctCatchType = PLAYER_CATCHTYPE_GROUNDER;
            if (bFoul)
            {
                Coll_FoulBall(1, 2, 1);
            }
            else
            {
                Game_RequestStateChange(GAME_STATE_FIELDED);
            }
        }
        else if (Game_game.iState == GAME_STATE_PITCH)
        {
            // A caught pitch leaves the catch type at NULL; only the time of the catch is noted
            // for the defense.
            Game_RequestStateChange(GAME_STATE_PITCHCATCH);
            if (Team_pteamDefense != nullptr)
            {
                Team_pteamDefense->pitcher.fPitchCatchTime = Game_game.fGameTime;
            }
        }
        else if (Game_game.iState == GAME_STATE_HITINAIR)
        {
            a_pplayer->pctCatchType = PLAYER_CATCHTYPE_FLYOUT;
            Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
            // A second catch of the same ball makes no second out.
            if (pbatter != nullptr && pbatter->pbaserunner != nullptr &&
                !pbatter->pbaserunner->boolOut)
            {
                // Published ahead of Player_Out, so listeners hear who caught the fly before they
                // hear of the out.
                Event_Publish(EVENT_TYPE_whocaughtflyOut, a_pplayer->iRole, 0);
                Player_Out(pbatter, PLAYER_OUTTYPE_FLY);
            }
            // Runs even when the batter was already out, as does the request after it.
            BaseRunner_ForceRunnersBack();
            Game_RequestStateChange(GAME_STATE_FIELDED);
        }
        else
        {
            // Any other catch is a relay. During a foul the type is still set, but the game is
            // left in its FOUL state.
            a_pplayer->pctCatchType = PLAYER_CATCHTYPE_RELAY;
            if (Game_game.iState != GAME_STATE_FOUL)
            {
                Game_RequestStateChange(GAME_STATE_FIELDED);
            }
        }
        // The two events carry different numbers: the first his role, the second his lineup
        // position.
        Event_Publish(EVENT_TYPE_whocaught, a_pplayer->iRole, 0);
        Event_Publish(EVENT_TYPE_catch, a_pplayer->iPosition, 0);
    }
    // Applies to every catch, foul or not, so a target chosen before the catch does not carry
    // over.
    Fielder_fielders.iThrowTargetBase = BASE_NULL;
}

// Marks the runner out first, because that flag is what keeps a second catch of the same fly from
// retiring him again.
void Player_Out(Player_tPlayer* a_pplayer, Player_eOutType a_eOutType)
{
    BaseRunner_tBaseRunner* prunner = a_pplayer->pbaserunner;
    if (prunner != nullptr)
    {
        prunner->boolOut = 1;
    }
    // Called while his own bases are still set; they are cleared further down.
    BaseRunner_RemoveForwardForcedBases(a_pplayer);
    // With three outs already the count and the event are skipped, but he is still taken off the
    // bases and sent in.
    if (Game_game.iOuts < 3)
    {
        Game_IncOutCount();
        Event_Publish(EVENT_TYPE_gotOut, a_pplayer->iPosition, a_eOutType);
    }
    if (prunner != nullptr)
    {
        prunner->eAwardedBase = BASE_NULL;
        prunner->eForcedBase = BASE_NULL;
        prunner->ePreviousBase = BASE_NULL;
        prunner->eDestinationBase = BASE_NULL;
        prunner->eRunTargetBase = BASE_NULL;
        prunner->eOnBase = BASE_NULL;
    }
    // Both the player and his runner record keep an eOnBase, and the two have to be cleared
    // together.
    a_pplayer->eOnBase = BASE_NULL;
    // From here on Player_AnyPlayerOnBase no longer counts him.
    Char_ChangeState(a_pplayer->pcharacter, CHAR_STATE_TODUGOUT);
}

namespace
{
bool _TossingToMound(const Char_tCharacter* pcharacter)
{
    return pcharacter->eAnim == Mot_anim_fstosstomound_l_1 ||
           pcharacter->eAnim == Mot_anim_fstosstomound_r_1;
}

// A first baseman who was covering first comes off holding the ball and tosses it toward the
// mound once he faces it; the ball leaves on the toss's throw frame.
void _TossTowardMound(Player_tPlayer* a_pplayer, float fToSteps)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pcharacter = a_pplayer->pcharacter;
    // For the selected fielder the last assignment counts too, since his current one may have
    // moved on from covering first.
    const bool bCoveredFirst = pfielder->eAssignment == FIELDER_ASSIGNMENT_COVER_FIRST ||
                               (Fielder_fielders.iSelectedFielderRole == a_pplayer->iRole &&
                                pfielder->eLastAssignment == FIELDER_ASSIGNMENT_COVER_FIRST);
    if (a_pplayer->iRole != PLAYER_ROLE_FIRSTBASE || !bCoveredFirst || a_pplayer->pball == nullptr)
    {
        return;
    }
    if (!_TossingToMound(pcharacter))
    {
        // The window is 105 to 165 degrees. Outside it, or while another animation is still
        // playing, he keeps the ball and the test is repeated on the next call.
        const float fHeading = Trig_NormalizeSignedAngle(pcharacter->fDirection);
        if (Char_AnimIsFinished(pcharacter) && fHeading >= 1.8325957f && fHeading <= 2.8797932f)
        {
            const Motion_eAnim eToss =
                fToSteps <= 90.0f ? Mot_anim_fstosstomound_l_1 : Mot_anim_fstosstomound_r_1;
            Char_StartAnimWithMirror(pcharacter, eToss, pfielder->boolLeftHanded);
        }
        return;
    }
    const float fToThrow = Char_fSpecialFramesGetTimeToNextChange(pcharacter, SpecialFrames_THROW);
    // Releases when the throw frame is at most about a sixtieth of a second ahead: 0.01 lets go
    // now, 0.03 waits. A negative time never releases.
    if (fToThrow >= 0.0f && fToThrow <= 0.0167f)
    {
        const Vector3_tVector& at = pcharacter->vectorPosition;
        float fAngle = pcharacter->fDirection;
        // This toss leaves 45 degrees off his heading, to the other side when mirrored. From (10,
        // 20) facing 135 degrees, a right-hander aims at (10, 35) and a left-hander at (-5, 20).
        if (pcharacter->eAnim == Mot_anim_fstosstomound_l_1)
        {
            constexpr float k45Degrees = 0.7853982f;
            fAngle += pfielder->boolLeftHanded ? k45Degrees : -k45Degrees;
        }
        const Vector3_tVector target = {at.fX + 15.0f * std::cos(fAngle),
                                        at.fY + 15.0f * std::sin(fAngle), at.fZ};
        Ball_Throw(a_pplayer->pball, a_pplayer, &target, 30.0f);
        // Without the ball the test at the top returns at once, so the toss cannot throw twice.
        a_pplayer->pball = nullptr;
    }
}
}  // namespace

// Sets the walk up afresh each frame, then lets anything unfinished go first: the toss, a catch,
// the delay and a slowing down, in that order. Each of these returns early, and only when none is
// left does the fielding code move him.
void Player_UpdateToDugout(Player_tPlayer* a_pplayer)
{
    Fielder_tFielder* pfielder = a_pplayer->pfielder;
    Char_tCharacter* pcharacter = a_pplayer->pcharacter;
    Vector3_tVector steps;
    // A player without a team is sent to the steps for side value 0.
    CollPlayfield_GetDugoutSteps(a_pplayer->pteam != nullptr ? a_pplayer->pteam->boolHomeTeam : 0,
                                 &steps);
    if (pfielder == nullptr)
    {
        return;
    }
    Fielder_SetAssignment(a_pplayer, FIELDER_ASSIGNMENT_GOTODUGOUT);
    pfielder->boolMove = 1;
    pfielder->vectorMoveTargetPosition = steps;
    pfielder->eMoveUrgency = PLAYER_URGENCY_MEDIUM;
    const Vector3_tVector& at = pcharacter->vectorPosition;
    // The time a medium move takes there, so the urgency the fielding code asks for on the way
    // stays medium.
    pfielder->iMoveTimer =
        AI_Query_Move(a_pplayer, PLAYER_URGENCY_MEDIUM, &at, &steps, 0, 1.0f, 3.0f, 0.0f, 1) + 1;
    const float fDx = steps.fX - at.fX;
    const float fDy = steps.fY - at.fY;
    const float fToSteps = std::sqrt(fDx * fDx + fDy * fDy);
    // Undoes the boolMove set above once he stands within 5 feet of the steps. While he is still
    // moving it stays on, even inside that range.
    if (fToSteps <= 5.0f && pfielder->cState.eState == FIELDER_STATE_STOPPED)
    {
        pfielder->boolMove = 0;
    }
    _TossTowardMound(a_pplayer, fToSteps);
    if (_TossingToMound(pcharacter) && !Char_AnimIsFinished(pcharacter))
    {
        return;
    }
    // A catch the side was retired on plays out first, a catch-and-throw broken off; the walk
    // itself (first step, turns, jog) is the fielding code's, once the random delay given at the
    // third out has run.
    if (pfielder->boolCatch && pfielder->boolCompoundCatch && a_pplayer->pball != nullptr)
    {
        Fielder_BreakOutOfCompound(a_pplayer);
        pfielder->boolCatch = 0;
        pfielder->boolCompoundCatch = 0;
    }
    // boolCatch is tested again after this call, so if the gather ends the catch, he goes on with
    // the walk in the same frame.
    if (pfielder->boolCatch)
    {
        Fielder_UpdateSelectedFielderGather(a_pplayer);
    }
    if (pfielder->boolCatch)
    {
        Fielder_UpdateGatheringFielder(a_pplayer);
        return;
    }
    // Counts calls, not seconds: a timer of 3 holds him for three calls and lets him go on the
    // fourth.
    if (pfielder->iBehaviorTimer > 0)
    {
        --pfielder->iBehaviorTimer;
        return;
    }
    // A break-out or a slowing down plays to its end before the walk starts.
    if (pfielder->cState.eState == FIELDER_STATE_MOVEDECEL && !Char_AnimIsFinished(pcharacter))
    {
        return;
    }
    // A move is started only from the NULL state; from any other the running state is carried on
    // below.
    if (pfielder->boolMove && pfielder->cState.eState == FIELDER_STATE_NULL)
    {
        Fielder_StartMove(a_pplayer);
        return;
    }
    Fielder_UpdateFielderState(a_pplayer);
}

int Player_GetState(const Player_tPlayer* a_pplayer)
{
    return a_pplayer != nullptr && a_pplayer->pcharacter != nullptr ? a_pplayer->pcharacter->iState
                                                                    : CHAR_STATE_NULL;
}

// A runner already on his way to the dugout does not count, and neither does an empty slot, which
// Player_GetState reports as NULL.
int Player_AnyPlayerOnBase()
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const int iState = Player_GetState(Player_applayer[iRole]);
        if (iState != CHAR_STATE_NULL && iState != CHAR_STATE_TODUGOUT)
        {
            return 1;
        }
    }
    return 0;
}

// Null can mean a bad role, an empty slot or a participant without a record; the caller cannot
// tell which.
Stats_tDBForm* Player_GetPlayerStats(int a_iRole)
{
    if (a_iRole < 0 || a_iRole >= PLAYER_ROLES || Player_applayer[a_iRole] == nullptr)
    {
        return nullptr;
    }
    return Player_applayer[a_iRole]->pstats;
}

// Reads the stored distances without refreshing them. Distances of 70, 20, 70 and 110 pick index
// 1, thus BASE_FIRST + 1, so the bases must be numbered in the array's order.
uint8_t Player_GetClosestBase(const Player_tPlayer* a_pplayer)
{
    const float afDistance[] = {a_pplayer->fDistanceFromFirst, a_pplayer->fDistanceFromSecond,
                                a_pplayer->fDistanceFromThird, a_pplayer->fDistanceFromHome};
    int iBest = 0;
    for (int i = 1; i < 4; ++i)
    {
        if (afDistance[i] < afDistance[iBest])
        {
            iBest = i;
        }
    }
    return static_cast<uint8_t>(BASE_FIRST + iBest);
}

int Player_CheckForValidPlayer(const Player_tPlayer*)
{
    return 1;
}

void Player_TurnTowardsTarget(Player_tPlayer* a_pplayer,
                              const Vector2_structVector* a_pvectorTarget, float a_angleMaxTurn)
{
    Char_tCharacter* pcharacter = a_pplayer->pcharacter;
    const Vector3_tVector target = {a_pvectorTarget->fX, a_pvectorTarget->fY, 0.0f};
    // The error is how far the heading is turned past the target: turning toward it takes the
    // error away, at most a_angleMaxTurn of it.
    float fError = Trig_TargetError(&pcharacter->vectorPosition, pcharacter->fDirection, &target);
    // The limit must not be negative. With a limit of 0.1, an error of 0.5 turns him 0.1 this
    // call, while an error of -0.03 is taken away whole and he faces the target.
    fError = fError > a_angleMaxTurn ? a_angleMaxTurn
                                     : (fError < -a_angleMaxTurn ? -a_angleMaxTurn : fError);
    // Wraps the result: -3.1 less 0.1 is -3.2, which becomes about 3.08.
    Char_AdjustDirection(pcharacter, Trig_NormalizeSignedAngle(pcharacter->fDirection - fError));
}

// An attribute of 75 in 50..100 mapped to 10..20 gives 15, and 110 gives 22. Both differences are
// made float before dividing, or the fraction would be cut to a whole number.
void Player_ConvertAttribute(float* a_pfAttribute, float a_fMin, float a_fMax, int a_iAttribute,
                             int a_iMin, int a_iMax)
{
    if (a_iMax == a_iMin)
    {
        *a_pfAttribute = a_fMin;  // an empty range has no slope
        return;
    }
    *a_pfAttribute = a_fMin + static_cast<float>(a_iAttribute - a_iMin) /
                                  static_cast<float>(a_iMax - a_iMin) * (a_fMax - a_fMin);
}

void Player_AquireHeadTrackingTarget(Player_tPlayer* a_pplayer,
                                     const Vector3_tVector* a_pvectorTarget, float a_fAquireTime)
{
    _DrawSkin_tDrawSkin& drawskin = a_pplayer->pcharacter->body.anim.drawSkin;
    // The tracking data lives inside the draw skin, and pCBD is pointed at it only when the start
    // succeeds; otherwise pCBD keeps its old value.
    if (GameAnim_TargetStart(&drawskin.CallBackData, &drawskin, _kHeadJoint, a_pvectorTarget,
                             a_fAquireTime))
    {
        drawskin.pCBD = &drawskin.CallBackData;
    }
}

void Player_ReleaseHeadTrackingTarget(Player_tPlayer* a_pplayer, float a_fReleaseTime)
{
    // Stops whatever pCBD points at and leaves the pointer set, as the head still blends back over
    // the release time.
    GameAnim_TargetStop(a_pplayer->pcharacter->body.anim.drawSkin.pCBD, a_fReleaseTime);
}
