#pragma once
// The game frame's markers over the field, each a small model drawn through an entry of the body
// data's draw-instance list: the catch circle (and its mark on the wall) before the stadium, the
// ball after the characters, and with the cursors the ball's shadow, the swing cursor, the
// strike-zone floor, the pitch-target cursor and the controlled fielder's circle. In the
// last-pitch mode the ball's passes draw the recorded pitch as a trail of balls instead.

#include "src/core/math/Vector.h"

struct Ren_tRender;
struct Ball_tBall;
struct _DrawSkin_tDrawSkin;

void _DrawCatchCircle(Ren_tRender* a_prender);
void _DrawBall(void* a_pDrawPort, Ren_tRender* a_pRender, Ball_tBall* a_pball, int a_boolAlphaPass);
void _DrawCursors(Ren_tRender* a_prender);
// Does nothing: the ball's shadow is drawn with the cursors.
void _DrawBallShadow(Ren_tRender* a_prender);
void _DrawSwingCursor(Ren_tRender* a_prender, const Vector3_tVector* pvectorPosition,
                      float a_fCollisionRadius);
void _DrawLastPitch(Ren_tRender* a_prender, int a_boolAlphaPass);
// The ball model at a position and scale, turned by the orientation (none when null); answers
// the ball's draw instance (null before the body data has its list).
_DrawSkin_tDrawSkin* GameDraw_DrawBallShape(Ren_tRender* a_prender,
                                            const Vector3_tVector* a_pvectorPosition,
                                            float a_fScale, float, int,
                                            const Vector3_tVector* pvectorOrientation);
// The ball's shadow on the ground under a point, tipped toward the broadcast camera, drawn
// a_iDarkness times over itself.
void GameDraw_DrawNewBallShadow(Ren_tRender* a_prender,
                                const Vector3_tVector* a_pvectorBallPosition, float a_fDrawScale,
                                int a_iDarkness);
// The ball's enlargement: up to 3 x far from the camera, scaled down with a narrower view and
// none at 5 degrees or less; a held ball grows half as much.
float GameDraw_GetBallDrawScale(Ren_tRender* a_pRender, Ball_tBall* a_pball);
// Its arithmetic: a_bEnlarge is 0 while a replay or cut-scene shows the ball.
float _BallDrawScale(float a_fDistance, int a_bEnlarge, int a_bHeld, float a_fFieldOfView);
// Pulls a landing point back to 3 ft inside the wall found a_fWallDistance ft along its heading
// (a wall nearer than that leaves it where it is).
void _ClampCatchPointInsidePark(Vector3_tVector* a_pp, float a_fWallDistance);
// The controlled-fielder circle grows with the camera's distance, from 6 to 18.
float _FielderCircleScale(float a_fCameraDistance);
// The catch circle grows with the ball's height, from 4 to 10.
float _CatchCircleScale(float a_fBallHeight);

// Where the mark of a ball meeting the wall goes: a vertical disc on the wall face.
struct WallMark
{
    Vector3_tVector vectorPosition;
    Vector3_tVector vectorOrientation;
};
// The mark for a path event at `event`, the path's positions at the event's frame and the one
// before, and the wall found 10 ft behind the event along its heading from home plate. False
// (no mark) when that wall is 10.5 ft or more away, when the event is above 12 ft and above the
// wall, when the two frames coincide on the ground, or when the mark would be below 4 ft.
bool _WallMarkPlace(const Vector3_tVector& event, const Vector3_tVector& before,
                    const Vector3_tVector& at, float fWallDistance, float fWallHeight,
                    const Vector3_tVector& wallNormal, WallMark* pmark);
