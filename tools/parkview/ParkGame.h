#pragma once
// A game loaded at a park of the sample disc through the program's own start and the game's own
// loading modes, stopped at its first pitch with the players at their places, for the tools and
// benchmarks that look at the game's frame: parkview and the game-frame benchmark.

#include <cstdint>
#include <vector>

#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/game/Player.h"

// The runner's lead off first towards second, feet.
constexpr Vector3_tVector PARKGAME_LEADOFFFIRST = {90.0f, 11.0f, 0.0f};
// The pitcher's rubber, 60.5 ft out from the plate.
constexpr Vector3_tVector PARKGAME_MOUND = {42.8f, 42.8f, 0.0f};

// Starts the program on the disc image pszDisc (the default one when null), loads a day or night
// game at the stadium database's park iStadium and stops it at the first pitch's signals. The
// fielders, batter, base coaches and umpires stand where the game stood them, the fielders facing
// the plate; the previous batter leads off first and the next one waits in his on-deck circle.
// False, after a line naming pszTool, when the program did not start, the park is not in the
// database or the game did not reach its first pitch; ParkGame_Stop is still called then.
bool ParkGame_Start(const char* pszTool, const char* pszDisc, int iStadium, bool bNight);
// Shuts the program down again.
void ParkGame_Stop();

// The offense's player iAfter batting-order slots after the batter (null when the slot is empty).
Player_tPlayer* ParkGame_Batting(int iAfter);
// Heading from a point towards another, radians about the vertical axis.
float ParkGame_Facing(const Vector3_tVector& from, const Vector3_tVector& to);
// Stands a character idle at a place, facing a point, playing an animation.
void ParkGame_Stand(Char_tCharacter* pcharacter, const Vector3_tVector& at,
                    const Vector3_tVector& facing, Motion_eAnim eAnim);

// Each character's level of detail and skeleton for the game camera's present view, as the game's
// character update sets them every frame: the game stands stopped, so a camera moved since its
// last update would otherwise see every body at the detail of the view it left.
void ParkGame_FollowCamera();

// One frame of the game view as the frame loop draws it, at the broadcast camera's present view:
// the renderer and kit camera follow the game camera, then the game's draw handler runs and the
// frame ends; with ppixels the frame is read back (RGBA, the display's size) before it ends.
// Answers whether the kit took the camera and the frame could be read.
bool ParkGame_DrawFrame(std::vector<uint32_t>* ppixels);

// How far the skinned bodies of the last frame reach from their characters: every vertex of each
// bound character's body model (the level of detail it was drawn at), skinned on the joint
// matrices handed to the skin renderer as the draw does, and its head where one is drawn. A body whose vertices leave a player-sized
// box around its character (6 ft across the ground, 1 ft below it to 9 ft above) is scattered.
struct ParkGame_tBodyReach
{
    int iBodies = 0;     // bodies whose skin data could be checked
    int iScattered = 0;  // of them, those reaching out of the box
    float fWorstFeet = 0.0f;
    int iWorstCharacter = -1;  // index into the character list
};
ParkGame_tBodyReach ParkGame_BodyReach();
