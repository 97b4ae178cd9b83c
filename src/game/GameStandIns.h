#pragma once
// Stand-ins for the parts of the on-field game that are not built yet: teams, participants and
// their roles, umpires and bench, the ball, collisions, batter, pitcher and base runners. Each
// keeps only what the game object, the state machine and the rules read or call, under the
// names the finished modules will have; each is to be replaced by its module.

#include <cstdint>

#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Base.h"
#include "src/game/GEvt.h"

// ---- Participants and roles ----

enum Player_enumRole : int32_t
{
    PLAYER_ROLE_NULL = -1,
    PLAYER_ROLE_PITCHER = 0,
    PLAYER_ROLE_CATCHER = 1,
    PLAYER_ROLE_FIRSTBASE = 2,
    PLAYER_ROLE_SECONDBASE = 3,
    PLAYER_ROLE_THIRDBASE = 4,
    PLAYER_ROLE_SHORTSTOP = 5,
    PLAYER_ROLE_LEFTFIELD = 6,
    PLAYER_ROLE_CENTERFIELD = 7,
    PLAYER_ROLE_RIGHTFIELD = 8,
    PLAYER_ROLE_BATTER = 9,
    PLAYER_ROLE_RUNNERFIRST = 10,
    PLAYER_ROLE_RUNNERSECOND = 11,
    PLAYER_ROLE_RUNNERTHIRD = 12,
    PLAYER_ROLES = 13,
};

enum
{
    PITCHER_PITCHTYPE_NULL = -1,
};

// A participant: his character and the parts of his batter, pitcher and runner records read here.
struct Player_tPlayer
{
    Char_tCharacter character;
    Vector3_tVector vectorPreviousPosition;  // the character's position at the top of the frame
    uint8_t iPosition;                       // GEvt_tPlayerID: fielding position code
    // Batter.
    int32_t boolSwung;
    int32_t boolStruckOut;
    int32_t boolBatsLeft;
    float fStrikeZoneTop, fStrikeZoneBottom;  // feet
    // Pitcher.
    int32_t iPitchType;  // PITCHER_PITCHTYPE_NULL: none chosen
    // Base runner.
    uint8_t eSentToBase;    // Base_enumBase
    uint8_t ePreviousBase;  // Base_enumBase
    uint8_t eAwardedBase;   // Base_enumBase
    int32_t boolOut;
    float fBasePathLocation;  // in bases from home
};

// Indexed by Player_enumRole; null while nobody fills the role.
extern Player_tPlayer* Player_applayer[PLAYER_ROLES];

int Player_GetState(const Player_tPlayer* pplayer);
void Player_Update(Player_tPlayer* pplayer);
void Player_GiveBallToPlayer(Player_tPlayer* pplayer);

// ---- Pitcher ----

struct Stats_tDBForm;

// The pitcher's signature animations (the rest of his record comes with the pitcher module).
struct Pitcher_tPitcher
{
    Motion_eAnim iWindupDeliveryAnim;
    Motion_eAnim iStretchAnim;
    Motion_eAnim iStretchDeliveryAnim;
};

// From the player record's style bytes (wind-up and stretch styles); with no record, the
// generic styles of row 0.
void Pitcher_SetSignatureAnims(Pitcher_tPitcher* ppitcher, const Stats_tDBForm* pstats);

// ---- Teams ----

constexpr int TEAM_FIELDERS = 9;

struct Team_tTeam
{
    int8_t iSide;      // GEvt_tSide
    int32_t iControl;  // the controller record that drives the side
    int32_t iPlunkCount;
    int32_t iPlunkPitcher;
    Player_tPlayer aplayerField[TEAM_FIELDERS];  // by fielding role
    Player_tPlayer playerBatter;                 // the side's batter while it bats
    Pitcher_tPitcher pitcher;                    // the side's pitcher while it fields
    int32_t iSubstitutions;                      // substitutions and swaps applied (events)
};

extern Team_tTeam Team_ateam[2];
extern Team_tTeam* Team_pteamHome;
extern Team_tTeam* Team_pteamAway;
extern Team_tTeam* Team_pteamOffense;
extern Team_tTeam* Team_pteamDefense;

// Sets both sides up for a game: characters listed, home and away by the settings, controllers
// from the options.
void Team_InitTeams(int iHomeUserSettings, int iHomeControl, int iAwayControl);
void Team_StartOffensiveHalfInning(Team_tTeam* pteam);
void Team_StartDefensiveHalfInning(Team_tTeam* pteam);
// The next batter comes up (in the SET state): the count returns to 0-0 and his at-bat flags
// clear.
void Team_NewBatter(Team_tTeam* pteam);
void Team_TranslateHumanControls();
// In STARTNEWPLAY brings up the next batter once the last one has left the box.
void Team_UpdateOffense();
void Team_UpdateDefense();
void Team_Substitute(Team_tTeam* pteam, GEvt_tPlayerID iPlayer);
void Team_SwapPlayers(Event_enumType eType, Team_tTeam* pteam, GEvt_tPlayerID iPlayer);

// ---- Umpires and bench ----

struct Ump_tUmps
{
    int32_t iUmpOuts;  // counted and reset with the game's outs
};
extern Ump_tUmps Ump_umps;
void Ump_UpdateAllUmpires();
void Bench_AssignPlayers(Team_tTeam* poffense, Team_tTeam* pdefense);

// ---- Ball ----

struct Ball_tBall
{
    int32_t iState;
    Vector3_tVector vectorPosition;            // feet
    Vector2_structVector vectorPitchLocation;  // where the pitch crossed the plate, zone units
    Vector3_tVector vectorPredictedLanding;    // path event 0: where the batted ball lands
    int32_t boolStrike;                        // the pitch crossed the zone
    int32_t boolPitchHitBatter;
    Player_tPlayer* pplayerHolder;
};
extern Ball_tBall Ball_ballGame;
void Ball_Update(Ball_tBall* pball, float dt);
void Ball_ChangeState(Ball_tBall* pball, int iState);

// ---- Collisions ----

void Coll_Check();

// ---- Batter and pitcher ----

void Batter_ShowPitchHistory();
void Batter_ResetCritique();
void Batter_AddToPitchHistory(int iArg);
void Batter_PreviousBatter();
void Batter_StrikeOut();

// The pitcher's mound point; the wind acts on a batted ball only at or above its height.
extern const Vector3_tVector Pitcher_vectorMound;

// ---- Base runners ----

// 1 unless a runner (roles 9..12) is running the bases.
int BaseRunner_BaseRunnersAreStable();
// Awards the batter first base (he drops the bat) and publishes the event type given.
void BaseRunner_AwardWalk(Event_enumType eType);
void BaseRunner_ClearPotentialForwardForces();
void BaseRunner_AccelerateAwardedBases();
void BaseRunner_SendToBase(Player_tPlayer* prunner, Base_enumBase eBase);

// ---- Game loading ----

// Hands the finished game over to the game-to-shell mode.
void GInit_GameToShell();

// ---- Application director ----

// The mode the pause menu returns to once play is clean again; APPDIR_MODE_NULL for none.
// (Belongs to the director; kept here until the director has it.)
extern int32_t AppDir_emodeDirtyPause;
