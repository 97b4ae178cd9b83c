#pragma once
// What the fielding modules share among themselves: the behaviours the fielder update hands a
// frame to, and the locomotion steps the state machine and the behaviours call.

#include "src/fielding/CatchData.h"
#include "src/fielding/Fielder.h"

struct Char_tCharacter;
struct Player_tPlayer;

// The player at a fielding role when his fielder and character records are there, else null.
Player_tPlayer* _FieldingPlayer(int a_iRole);
// The selected fielder (as _FieldingPlayer), null when nobody is selected.
Player_tPlayer* _SelectedFieldingPlayer();

// The selected fielder's frame in FIELD, and its modes: each check may enter its mode (the
// pop-up check also gives the distance to where the ball falls below 4 ft), each update runs it.
void _UpdateSelectedFielder(Player_tPlayer* a_pplayer);
int _CheckForPopupMode(Player_tPlayer* a_pplayer, float* a_pfDistanceToCatchCircle);
void _UpdateSelectedFielderPopup(Player_tPlayer* a_pplayer, float a_fDistanceToCatchCircle);
int _CheckForTagRunnerMode(Player_tPlayer* a_pplayer);
void _UpdateSelectedFielderTagRunner(Player_tPlayer* a_pplayer);
int _CheckForGatherMode(Player_tPlayer* a_pplayer);
// The assignment behaviours of the other fielders.
void _UpdateNonSelectedFielder(Player_tPlayer* a_pplayer);
// Walls, climbs, jumps and dives: the wall check answers 1 when he is (now) pinned at the wall;
// the climb preparation runs each frame of the CLIMBWALL mode; the landing ends a jump or climb.
int _CheckForFielderWallCollision(Player_tPlayer* a_pplayer);
void _UpdateClimbWall(Player_tPlayer* a_pplayer);
void _UpdateDive(Player_tPlayer* a_pplayer);
void _UpdateJump(Player_tPlayer* a_pplayer);
void _PrepareToClimbWall(Player_tPlayer* a_pplayer);
void _RecoverFromJump(Player_tPlayer* a_pplayer);
// Every frame in THROW: the release on the throw frame (or at once without one), then FIELD
// when the animation ends.
void _UpdateThrow(Player_tPlayer* a_pplayer);
// Releases the held ball at the aim point for Fielder_fielders.iThrowTargetBase (moved for the
// cut-off man, shortened beyond the arm); the game ball also requests the new game state.
// Answers Ball_Throw's frames, 0 when he holds no ball.
int _ThrowBall(Player_tPlayer* a_pplayerFrom, float a_fSpeed, int a_iNewGameState);
// A target farther than the arm reaches (ground feet) is brought in to min(0.7 x the distance,
// the reach) along the line from the release point; its height stays.
void _AdjustThrowTargetForLongThrows(const Vector3_tVector* a_pvectorFrom,
                                     Vector3_tVector* a_pvectorTarget, float a_fMaxAirDistance);

// Pieces of the idle routine the behaviours share: a random fidget, and whether the playing
// animation lets the fielder break out (animation flag 2).
void _StartIdleFidget(Player_tPlayer* a_pplayer);
bool _AnimCarriesFlag2(Char_tCharacter* a_pc);

// The cut-off man's frame for his base, and his catch of the throw once it can be taken.
void _UpdateCutoff(Player_tPlayer* a_pplayer, uint8_t a_eBase);
void _SelectAnticipatedCutoff(Player_tPlayer* a_pplayer);

// The spot 20 ft in front of the base (toward the mound) when the source is on its infield side,
// else 20 ft behind it, on the line from beside the mound through the base.
void _ReturnBaseBackupPosition(uint8_t a_eBase, const Vector3_tVector* a_pvectorSource,
                               Vector3_tVector* a_pvectorDest);

// The computer selected fielder's efforts: 1 when the catch search over the wall-climb, dive,
// jump or lunge set finds a catch the checks accept, left in *a_Results.
int _ShouldClimbWall(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results,
                     float a_fDistToWall);
int _ShouldDive(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results,
                float a_fDistToWall);
int _ShouldJump(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results);
int _ShouldLunge(Player_tPlayer* a_pplayer, float a_fError, Fielder_CalcCatchResults* a_Results);

// Locomotion.
void _UpdateMove(Player_tPlayer* a_pplayer);
// 1 when a turn in place toward the ball runs or was started, 0 when none is needed.
int _StartTurn(Player_tPlayer* a_pplayer);
int _UpdateSlowTurn(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget);
void _TakeAStep(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget);
void _SetFielderMoveAnim(Player_tPlayer* a_pplayer, Motion_eAnim a_eAnim);
int _TimeToAdjustMove(Player_tPlayer* a_pplayer);
// Turns toward the point by at most the angle (radians).
void _TurnToward(Player_tPlayer* a_pplayer, const Vector3_tVector* a_pvectorTarget,
                 float a_fMaxTurn);
// 1 when his side's defence is played by a person.
int _DefenseIsHuman();
int _IsSelected(const Player_tPlayer* a_pplayer);

// Catch choice for a fielder closing on the ball: the catch-and-throw sets, then the plain
// ones, in their order; on success the catch starts (1). The base, when given (FIRST..HOME),
// must be within 3 ft of a catch-and-throw's catch point.
int _SelectAnticipatedGather(Player_tPlayer* a_pplayer, float a_fError, int a_iBase,
                             int a_bBrovSlide);
// The selected fielder's catch under a pop fly.
void _SelectAnticipatedPopup(Player_tPlayer* a_pplayer);
// Gates of the special sets.
int _CheckForSlide(Player_tPlayer* a_pplayer);
int _CheckForExtraLongCatch(Player_tPlayer* a_pplayer);
int _CheckForReverseCatch(Player_tPlayer* a_pplayer);

// The intercept search's parts: the earliest reachable path frame from the probe (the bold
// search for infielders cutting the ball off when the flag is set), and whether an infielder
// tries that.
int _FindOptimalIntercept(int iRole, int iStart, int iEnd, Vector3_tVector* pVectorPos, int iFrame,
                          int bAggressive);
int _IsAggressiveFielder(int eRole);
