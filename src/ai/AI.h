#pragma once
// The computer players: the per-frame timing model, the one estimate of how many frames a
// player needs between two points, the urgency planes of the pitcher and infielders, and the
// computer's commands for its sides.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/ai/PitchingAI.h"
#include "src/game/GEvt.h"

struct Player_tPlayer;

// The computer's per-frame timing model (the global tAiData); frame counts, bases as
// Base_enumBase indexes 0..5, roles as Player_enumRole. Refreshed by AI_CalcRuntimeData; never
// reset as a whole: each step overwrites what it owns whenever it runs, so outside the pitch and
// the live-ball states the play values keep their last contents. Zero at program start but for
// the roles (none).
struct Ai_tAiD
{
    int32_t iBallTimeToBase[6];   // frames until the ball can be at each base, cover wait included
    int32_t iThrowTimeToBase[6];  // frames until a throw would reach each base, no wait
    int32_t iThrowTimeToBaseAnim[6];  // Motion_eAnim of the holder's throw to each base
    int8_t iRoleClosest;              // written by the closest-fielder search
    int8_t iRoleNextClosest;
    Vector3_tVector vectorClosest;
    Vector3_tVector vectorNextClosest;
    Vector3_tVector vectorSelected;
    uint8_t eUrgency;   // Player_eUrgency of the play on iPlayBase
    uint8_t iPlayBase;  // base the defence should play, NULL for none
    int8_t iPlayRole;   // runner role (9..12) the play is on, -1 none
    int32_t iFramesTillClosestIntercept;
    int32_t iFramesTillSelectedIntercept;
    int32_t iFramesTillClosestTravel;
    int32_t iFramesSinceHit;  // zeroed by the path predictor at the hit
    int32_t iThinkFrame;      // 1 on the frames fielding decisions are remade
    int32_t bCutoff;          // set while a throw is in the air that should be cut off
    uint8_t iCachedThrowBase;
    uint8_t iCutoffBase;
    // Until the computer managers are built, the sides' code keeps its own throw choice alive
    // for a few frames and names the fielder it plays the ball with.
    int32_t iCachedThrowLife;
    int32_t iTargetRole;
};
extern Ai_tAiD tAiData;

// The managers' memory across the pitches to one batter.
struct Ai_tManagerData
{
    int32_t iIntentionalWalk;
    int32_t iPitchoutProb;  // percent
    int32_t iPitchout;
    int32_t iRetaliationProb;  // percent
    int32_t bBunt;
    int32_t bCheckSwing;
    int32_t iPitchCount;  // 0..15
    int32_t iPitchLocHistory[16];
    int32_t iPitchTypeHistory[16];
    int32_t iPitchoutHistory;
};
extern Ai_tManagerData Ai_ManagerData;

// Once per game frame, after the human controls and before the sides' updates, in every state:
// advances the predicted path's present frame and sets the thinking flag in PITCH and the
// live-ball states, records the pitch on the first PITCH frame, the pitch-out and retaliation
// chances on the first SIGNALS frame, and in SET and the live-ball states refreshes every
// player's frames to the bases, the ball's, the runners' think values and (live ball) the play
// base, role and urgency. The home-run derby only advances the path.
void AI_CalcRuntimeData();

// The fielder credited with (or blamed for) the play as a player id (role + 1), 0 for none.
// With bCatch 0: the closest fielder when he gets to the ball 30 frames before it lands. With 1
// (the box score's catch): the holder when a forced runner is beaten by 61 frames or more, or,
// the ball not held, the closest fielder after a throw, else the last to touch the ball when the
// closest fielder could beat a forced runner by 61 frames or more.
GEvt_tPlayerID AI_WhoShouldMakePlay(int bCatch);
// 1 when some runner who matters and is cared about can still be beaten to his run target (the
// ball there within 20 frames of him).
int AI_IsPlayPossible();
// The inning as if the game had nine: iInning + 9 - the scheduled length.
int AI_GetEquivalentGameInning();

// Chance (percent: 0, 25, 50 or 75) that the computer pitcher throws at the batter, taken at the
// start of the signs: only at a half inning's lead-off batter on his first pitch, after the
// pitching side had one or two of its own batters hit in its last turn, and never late in a
// close game.
int _AI_Calc_Sit_Retaliation();

// The offence manager, once a frame for a computer side at bat: the runners' pre-pitch calls on
// the third frame of the signs, the extra lead as the set starts, a runner sent back during a
// pickoff (5 points a frame), the sacrifice bunt decided as the delivery starts and held through
// the pitch, and the computer batter at the release and after it.
void Ai_UpdateOffense();
// The defence manager, once a frame for a computer defence (and a human one's selected fielder
// on autopilot): the pitcher through the signs and the set, the catcher's throw on a steal, the
// selected fielder on a live ball, and the throw, chase or run to the base once it is fielded.
void Ai_UpdateDefense();
// Orders the defence's selected fielder to the point at the urgency (Player_eUrgency).
void Ai_MoveSelectedFielder(const Vector3_tVector* a_pvectorPosition, uint8_t a_eUrgency);
// Clears the computer batter's state and his side's pitch histories at game set-up.
void BatAI_Init();
// Late defensive replacements for a computer defence at each new batter: from the seventh
// equivalent inning with a lead of 10 - inning runs (at least 1), each fielder by chance, fewer
// after each replacement; never the pitcher.
void AI_NonSim_DefensiveSubstitutions();
// A batter charges the mound: the pitcher is to be ejected when the defence has a reliever
// (a pitcher not a starter) to bring in.
void AI_PrepareEjections();
// Back from the mound charge: the pitcher marked for ejection is replaced, through the
// substitution screens for a human defence (then 1: the user must make the change), else by the
// computer manager; 0 otherwise.
int AI_EjectPlayers();
// Set by AI_PrepareEjections until AI_EjectPlayers acts on it.
extern int _bEjectPitcher;
// A new batter comes up: slot iBatter of the side's order.
void BatAI_NewBatter(GEvt_tSide eSide, int iBatter);

// ---- Movement and catch-time queries ----

// Frames (never negative) the player needs from source to target (ground distance) at the
// urgency (LOW, MEDIUM or HIGH), the rate times a_fScale; the destination buffer comes off the
// distance, and a player already within the buffers answers 0. With a_iIncludeDelays the
// animation he must finish first, a runner's turn or dive back, and a fielder's reaction count
// too. a_iBase names the base the target is (runners only). A rate or scale of 0 or less
// answers 9999.
int AI_Query_Move(Player_tPlayer* a_pPlayer, int a_eUrgency, const Vector3_tVector* a_vectorSource,
                  const Vector3_tVector* a_vectorTarget, int a_iBase, float a_fScale,
                  float a_fBufferDist_Src, float a_fBufferDist_Dst, int a_iIncludeDelays);
// Frames until the fielder can have the ball in his glove: 0 when he holds it, the time to his
// gather while catching, else his move there (destination buffer 5 ft, delays included).
int AI_Query_Catch_Time(Player_tPlayer* a_pPlayer, int a_eUrgency,
                        const Vector3_tVector* a_vectorSource,
                        const Vector3_tVector* a_vectorTarget, float a_fScale, float a_fBufferDist);
// The slowest of LOW, MEDIUM, HIGH that reaches the target within the limit (frames); HIGH in
// the PITCH state; NULL when none does.
int AI_Query_Move_Urgency(Player_tPlayer* a_pPlayer, const Vector3_tVector* a_vectorTarget,
                          int a_iTimeLimit);

// Fixes a plane through each of the pitcher's and the four infielders' characters across his
// facing (called by the ball-path predictor when a new path starts).
void AI_SetUrgencyPlanes();
// 1 when the point lies on or behind the role's plane; 0 for a role without one.
int AI_QueryUrgencyPlaneCross(int a_iRole, const Vector3_tVector* a_vectorPosition);
