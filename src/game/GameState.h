#pragma once
// The game-state machine: one enumerated state in Game_game. Any part of the game may request a
// state; the request is applied at the top of the next frame, before anything on the field
// moves, so every participant sees one state for a whole frame.

#include <cstdint>

enum Game_enumState : uint8_t
{
    GAME_STATE_NULL = 0,  // no state; as a request, none pending
    GAME_STATE_PREGAME = 1,
    GAME_STATE_BETWEENINNINGS = 2,
    GAME_STATE_STARTNEWPLAY = 3,
    GAME_STATE_STEPOUT = 4,
    GAME_STATE_SIGNALS = 5,
    GAME_STATE_SET = 6,
    GAME_STATE_PICKOFF = 7,
    GAME_STATE_DELIVER = 8,
    GAME_STATE_PITCH = 9,
    GAME_STATE_PITCHCATCH = 10,
    GAME_STATE_HITINAIR = 11,
    GAME_STATE_HITONGROUND = 12,
    GAME_STATE_FOUL = 13,
    GAME_STATE_HOMERUN = 14,
    GAME_STATE_GROUNDRULEDOUBLE = 15,
    GAME_STATE_FIELDED = 16,
    GAME_STATE_THROWN = 17,
    GAME_STATE_LOOSEBALL = 18,
    GAME_STATE_OUTOFPLAY = 19,
    GAME_STATE_GAMEOVER = 20,
    GAME_STATES = 21,
};

// The state's name as the enumeration spells it ("HITONGROUND"); "?" outside it.
const char* Game_StateName(int iState);

// Records the request (a later one in the same frame replaces it) and sets the cut-scene
// module's restore-screen flag.
void Game_RequestStateChange(Game_enumState eNewState);

// Frame step 4: applies a pending request. A request for the current state is dropped (no entry
// actions, no event, the state clock runs on). Otherwise the previous state's time and frame are
// kept, the clock restarts, the entry actions run and EVENT_TYPE_GameState {state, 0} goes out.
void Game_ApplyStateChangeRequest();

// Frame step 19: the current state's logic, then the state clock advances by dt and one frame
// unless a home-run scene is queued.
void Game_UpdateStateLogic(float dt);

// Clears the machine's file-level values (game initialisation).
void GameState_Reset();
