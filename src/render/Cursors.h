#pragma once
// The game frame's markers, catch circle and ball (empty until they are built): the catch
// circle before the stadium, the ball after the characters, the cursors and the ball's alpha
// pass after the projected shadows.

struct Ren_tRender;
struct Ball_tBall;
struct Vector3_tVector;

void _DrawCatchCircle(Ren_tRender* a_prender);
void _DrawBall(void* a_pDrawPort, Ren_tRender* a_pRender, Ball_tBall* a_pball, int a_boolAlphaPass);
void _DrawCursors(Ren_tRender* a_prender);
// Does nothing: the ball's shadow is drawn with the cursors.
void _DrawBallShadow(Ren_tRender* a_prender);
// The ball's enlargement: up to 3 x far from the camera, scaled down with a narrower view and
// none at 5 degrees or less; a held ball grows half as much.
float GameDraw_GetBallDrawScale(Ren_tRender* a_pRender, Ball_tBall* a_pball);
// Its arithmetic: a_bEnlarge is 0 while a replay or cut-scene shows the ball.
float _BallDrawScale(float a_fDistance, int a_bEnlarge, int a_bHeld, float a_fFieldOfView);
// Pulls a landing point back to 3 ft inside the wall found a_fWallDistance ft along its heading.
void _ClampCatchPointInsidePark(Vector3_tVector* a_pp, float a_fWallDistance);
// The controlled-fielder circle grows with the camera's distance, from 6 to 18.
float _FielderCircleScale(float a_fCameraDistance);
