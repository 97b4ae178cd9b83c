#pragma once
// Base runners: the runner record (kept with each player who can bat), the orders that steer
// runners, the running itself (leading off, running, rounding, holding, sliding, going to the
// dugout), the rules of awarded and forced bases, the rebuilding of the runner roles after a
// play, and the read-only questions about the batter and the runners (roles 9..12).
// Distances are feet, speeds factors on animation playback, time 1/60-s steps.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"

struct Player_tPlayer;

enum Baserunner_eState : uint8_t
{
    BASERUNNER_STATE_NULL = 0,
    BASERUNNER_STATE_RUN = 1,
    BASERUNNER_STATE_HOLD = 2,
    BASERUNNER_STATE_STOP = 3,
    BASERUNNER_STATE_TURN = 4,
    BASERUNNER_STATE_SLIDE_PULLUP = 5,
    BASERUNNER_STATE_STAND_BASE = 6,
    BASERUNNER_STATE_COLLIDE = 7,
    BASERUNNER_STATE_WAIT_FOR_FIELDED = 8,
};

// One per player with a record; per-play fields cleared by BaseRunner_ResetState.
struct BaseRunner_tBaseRunner
{
    float fSpeed;  // 0.95..1.15 from his speed rating; scales his running animations
    Base_enumBase eAwardedBase;
    Base_enumBase eForcedBase;
    Base_enumBase eReturnToBase;
    Base_enumBase eSentToBase;
    int32_t boolHold;
    int32_t boolStop;
    int32_t boolOut;
    Base_enumBase eOnBase;  // the base he touches now
    float fOnBaseTimer;
    Base_enumBase ePreviousBase;  // last base reached (NULL = home for the batter-runner)
    Base_enumBase eDestinationBase;
    Base_enumBase eRunTargetBase;
    Base_enumBase eTurnTargetBase;
    Base_enumBase eHeadingBase;
    float fBasePathLocation;  // bases from home: ePreviousBase + fraction to the next (< 0.99)
    Base_enumBase ePotentialForwardForcedBase;
    int32_t boolStealing;
    int32_t boolContinuation;
    Baserunner_eState eState;
    float fAiDir;
    int32_t iDirChange;       // changes of direction in this play
    uint8_t eLeadoffStation;  // Base_eLeadoff: 9 + 3 x station feet off his base
    int32_t iLeadoffCache;
    Vector2_structVector v2FudgeFactor;
    Vector2_structVector v2LeadoffOffset;
    int32_t iFieldersCareAboutMe, iAdvanceBase, iReturnBase, iFramesToThinkAdvance,
        iFramesToThinkReturn, iRunnerAIForcedBase;
    int32_t bWillSteal;
};

// Leadoff stations: station s stands 9 + 3 x s feet off the base.
enum Base_eLeadoff : uint8_t
{
    _LEADOFF_STATION0 = 0,
    _LEADOFF_STATION1 = 1,
    _LEADOFF_STATION2 = 2,
    _LEADOFF_STATION3 = 3,
    _LEADOFF_STATION4 = 4,
    _LEADOFF_STATIONS = 5,
};

// ---- Records and orders ----

void BaseRunner_Init(Player_tPlayer* pplayer);
// Clears the per-play fields (the awarded base only with the flag).
void BaseRunner_ResetState(Player_tPlayer* pplayer, int a_boolResetAwardedBaseMask);
void BaseRunner_SendToBase(Player_tPlayer* pplayer, Base_enumBase eBase);
void BaseRunner_Hold(Player_tPlayer* pplayer);
void BaseRunner_SendBase(Player_tPlayer* pplayer, int iBase);
void BaseRunner_SendForward(Player_tPlayer* pplayer);
void BaseRunner_SendBack(Player_tPlayer* pplayer);
// Recomputes fBasePathLocation from his distances to his previous and next bases.
void BaseRunner_UpdateBasePathLocation(Player_tPlayer* pplayer);
// Gives the runner roles to the players by the base they reached (start of a play). When two
// players end on one base, the higher role (the lead runner) keeps it.
void BaseRunner_ReassignBaseRunnerRoles();

// ---- Running (the per-step update of roles 9..12) ----

// Once per step for a runner role, and from the batter's update while he drops the bat, runs
// or goes to the dugout.
void BaseRunner_Update(Player_tPlayer* pplayer);
// The batter has put the ball in play (or bunted): he becomes the batter-runner, forced to
// first unless a base is awarded to him. Called by the batter.
void BaseRunner_BecomeBaseRunner(Player_tPlayer* pplayer);

// ---- Awarded and forced bases, steals ----

// Ball four or a hit batter: the batter and the runners forced by him are awarded a base; the
// event type given is published with the offense's batting-order slot.
void BaseRunner_AwardWalk(Event_enumType eType);
// Batter second, runner on first third, runners on second and third home.
void BaseRunner_AwardGroundRuleDouble();
// The batter and every present runner are awarded home.
void BaseRunner_AwardHomeRun();
// Moves every live runner with an awarded base onto it at once, one base a pass, publishing
// each base touched; bounded in passes.
void BaseRunner_AccelerateAwardedBases();
// A fly ball caught: every present runner is forced back to his own base to tag up.
void BaseRunner_ForceRunnersBack();
// The batted ball first touched the field: the chain of forced runners is forced forward.
void BaseRunner_SetForwardForcedBases();
// The player put out: the forces his running made on the runners ahead are removed.
void BaseRunner_RemoveForwardForcedBases(Player_tPlayer* pplayer);
// Bat contact: the bases each runner would be forced to if the ball is not caught.
void BaseRunner_SetPotentialForwardForces();
void BaseRunner_ClearPotentialForwardForces();
// Starts the steals queued for the delivery (only at frame 30 of DELIVER); a_boolAI 0 marks the
// human offense's input.
void BaseRunner_CheckForQueuedStealers(int a_boolAI);
void BaseRunner_ResetQueuedStealers();

// ---- Queries (roles 9..12; nothing is changed) ----

int BaseRunner_RunnersOnBase();
int BaseRunner_RunnersInScoringPosition();
int BaseRunner_RunnerOnFirst();
int BaseRunner_RunnerOnSecond();
int BaseRunner_RunnerOnThird();
int BaseRunner_BasesEmpty();
int BaseRunner_BasesJuiced();
int BaseRunner_NumValidBaserunners();
int Baserunner_IsBatterValidBaserunner();
int BaseRunner_BaseRunnersNotTouchingBase();
int BaseRunner_BaseRunnerTouchingBase(int iBase);
int BaseRunner_BaseRunnersAdvancing(int iUnused);
// The first role (9 on) heading for the base from off the bases; 0 when none.
int BaseRunner_BaseRunnerAdvancingTowardsBase(int iBase);
Player_tPlayer* BaseRunner_IsAnyRunnerStealing();
int BaseRunner_TimeToStartFirstBaseStomp(const Player_tPlayer* pplayer);
Base_enumBase BaseRunner_GetBaseFromRole(const Player_tPlayer* pplayer);
int BaseRunner_RunnerIsForced(const Player_tPlayer* pplayer);
int BaseRunner_QueryForDoublePlaySlide(const Player_tPlayer* pplayer, float fBasePathLocation);
int BaseRunner_BaseRunnersAreStable();
float Baserunner_QueryFatiguedRunnerSpeed(const Player_tPlayer* pplayer);
