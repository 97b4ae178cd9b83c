#pragma once
// The instant replay: records every frame of a play (the game ball and the 19 characters of the
// play) into the replay ring and plays it back for the pause screen's viewer and the action
// replays. Owns the record and replay callbacks, the record layouts, the static block that puts
// rosters and character states back, the post-processing passes that line the recorded ball up
// with bat contact and catches, and the replay cursor.
//
// Record layouts (little-endian, packed; read and written through memcpy). Player and team
// references are 32-bit handles, never host pointers.

#include <cstdint>

#include "src/core/math/Vector.h"
#include "src/replay/Replay.h"

struct Camera_tCamera;
struct Char_tCharacter;
struct Ren_tRender;
struct Player_tPlayer;
struct Team_tTeam;

// Replay character numbers: role slots 0-12 of Player_applayer, the batting side's two base
// coaches (of the side at bat when the recording began) and umpires 0-3.
enum Replay_tCharacter : uint8_t
{
    REPLAY_CHARACTER_PITCHER = 0,
    REPLAY_CHARACTER_RIGHTFIELD = 8,
    REPLAY_CHARACTER_BATTER = 9,
    REPLAY_CHARACTER_RUNNERONFIRST = 10,
    REPLAY_CHARACTER_RUNNERONTHIRD = 12,
    REPLAY_CHARACTER_FIRSTBASECOACH = 13,
    REPLAY_CHARACTER_THIRDBASECOACH = 14,
    REPLAY_CHARACTER_PLATEUMP = 15,
    REPLAY_CHARACTER_THIRDBASEUMP = 18,
    REPLAY_CHARACTERS = 19,
};
// A frame record carries one more character record, always empty.
constexpr int GAMEREPLAY_CHARACTER_RECORDS = 20;

struct GameReplay_tReplayBall
{
    Vector3_tVector vectorPosition;  // feet
    Vector3_tVector vectorOrientation;
    int16_t iRolePlayerHolding;  // Player_enumRole, -1 when nobody holds it
    int16_t bBallInHand;
    int8_t bVisible;
    int8_t eState;              // Ball_eState
    int8_t iGameState;          // Game_enumState
    int8_t iBatterState;        // Char_enumState, 0 without a batter
    int32_t iBatterStateFrame;  // 0 without a batter
};
static_assert(sizeof(GameReplay_tReplayBall) == 36);

// The blended form; the compressed form is its first 20 bytes and fPad (24 bytes).
struct GameReplay_tReplayCharacter
{
    uint8_t u8BlendFactor;       // animation 2's blend factor x 256, low 8 bits
    uint8_t u8Anim3BlendFactor;  // animation 3's
    int16_t s16X, s16Y;          // feet x 64
    int16_t s16Z;                // feet x 32
    int16_t s16Dir;              // radians x 4,096
    int16_t s16Anim;             // -2: the character is off the field (state NULL) or absent
    int16_t s16AnimKey;          // key x 4,096
    int16_t s16BatAnim;          // -1 when none
    int16_t s16BatAnimKey;
    int8_t boolBatMirroredAnim;
    int8_t
        boolMirroredAnim;  // bit 0 animation 1; blended form: bit 1 animation 2, bit 2 animation 3
    int16_t s16AnimNext;
    int16_t s16AnimKeyNext;
    int16_t s16Anim3;
    int16_t s16Anim3Key;
    float fPad;
};
static_assert(sizeof(GameReplay_tReplayCharacter) == 32);
constexpr int32_t GAMEREPLAY_COMPRESSED_SIZE = 24;
constexpr int32_t GAMEREPLAY_BLENDED_SIZE = 32;
constexpr int32_t GAMEREPLAY_STATIC_DATA_SIZE = 240;
constexpr int32_t GAMEREPLAY_STATIC_RESTORE_SIZE = 2248;

// The recording frame counter: 0 at initialisation and at each recorder start; the game hands it
// to Replay_Update and adds 1 after every recording step.
extern int32_t Replay_s32ReplayFrame;

// The camera replayed characters are evaluated with; set while playback runs.
struct _GameReplay
{
    Camera_tCamera* pCam;
};
extern _GameReplay GameReplay_GameReplay;

// At each game's initialisation: the ring over the resource manager's replay buffer (none
// without a game set: nothing is then recorded).
void GameReplay_Init(tag_Replay_Object* preplay);
// Same over a buffer of the caller's (tests, tools).
void GameReplay_InitWithBuffer(tag_Replay_Object* preplay, int8_t* ps8Buffer, int32_t iSize);
// Called by the game when the pitcher delivers, a pick-off starts or runners break; nothing while
// recording or in the home-run derby.
void GameReplay_StartRecorder();
// When the play ends: a recording with frames and no block becomes the available replay, and
// its ball path is corrected at once.
void GameReplay_StopRecorder();
// Before the stop: the play makes no replay; after it: the replay is withdrawn.
void GameReplay_RequestReplayBlock();
int8_t GameReplay_bIsAvailible();
// Playback from the oldest frame; every change it makes is undone by GameReplay_StopReplay.
void GameReplay_StartReplay(Camera_tCamera* pcamera);
void GameReplay_StopReplay();
// The ball of the record with exactly this frame (the ring's cursor moves to it); null if none.
GameReplay_tReplayBall* GameReplay_GetRecordedBall(int32_t iFrame);
// 1 for one of the 19 characters of the play.
int GameReplay_IsReplayCharacter(const Char_tCharacter* pcharacter);
// The pause viewer's cursor: the ball's shadow and the ground marker under the look point.
void GameReplay_DrawCursor(Ren_tRender* a_prender);

int32_t GameReplay_siReplayRecordCallback(tag_Replay_Object* preplay, int32_t iOperation,
                                          int8_t* pentry, float fFrame);
float GameReplay_ReplayPlaybackCallback(int32_t iOperation, int8_t* pentry, float fFrame);

// The character of a replay character number, null when none.
Char_tCharacter* GameReplay_GetReplayCharacter(int iCharacter);
// Reads the character record at pdata (24 or 32 bytes) widened to the blended form; answers
// its size.
int32_t GameReplay_ReadCharacter(const int8_t* pdata, GameReplay_tReplayCharacter* pout);

// The post-processing passes over the recorded ball (run by GameReplay_StopRecorder).
void GameReplay_HitLocationPass();
void GameReplay_CatchLocationPass();
