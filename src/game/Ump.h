#pragma once
// The four umpires: created with the game, posted for every play, crouching, watching the ball,
// ducking out of its way and making the calls that the rules code reports. They decide nothing.

#include <cstdint>

#include "src/anim/Char.h"

struct Player_tPlayer;

enum Ump_eType : int8_t
{
    UMP_NONE = -1,
    UMP_HOMEPLATE = 0,
    UMP_FIRSTBASE = 1,
    UMP_SECONDBASE = 2,
    UMP_THIRDBASE = 3,
    UMP_MAXUMPS = 4,
};

struct Ump_tUmp
{
    Ump_eType eType;
    Char_tCharacter* pcharacter;
    int32_t iSurfaceType;  // CollPlayfield_eSurfaceType under him, kept by his update
};

// Set up by Ump_InitAllUmpires at game initialisation; iUmpOuts is reset by every half inning
// and grows with every counted out and with the third out's call.
struct Ump_tUmps
{
    int32_t iUmps;     // 4 once initialised; 0 before, when every call does nothing
    int32_t iUmpOuts;  // the out count as the umpires see it
    Ump_tUmp aump[UMP_MAXUMPS];
};
extern Ump_tUmps Ump_umps;

// Creates the four umpires' characters (idle).
void Ump_InitAllUmpires(Ump_tUmps* pumps);
// Once per game frame: posts them in STARTNEWPLAY, then each umpire's state step.
void Ump_UpdateAllUmpires();
void Ump_postitionAllUmpsForPlay();

// Calls. Out: by the umpire nearest the out runner, at most four a half inning. Safe: only while
// the ball is in play, and at a base only with the ball within 40 ft of it; BASE_NULL is the
// home-plate umpire's sign. Bases outside BASE_NULL..BASE_HOME do nothing.
void Ump_CallOut(Player_tPlayer* pplayer);
void Ump_CallSafe(int iBase);
// The home-plate umpire points to first (a walk) / signals a foul / ducks away from a runner.
void Ump_WalkCall();
void Ump_FoulCall();
void Ump_Avoid();
