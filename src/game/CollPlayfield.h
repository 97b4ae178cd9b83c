#pragma once

#include <cstddef>
// The ball and the players against the stadium's collision world: surface types, the bounce
// shared by the live ball and the predicted path, the rulings that follow a batted ball's
// touch (fair, foul, home run, ground-rule double), ground height, walls ahead, the player
// wall push and the stadium markers. Feet; field axes as the ball's.

#include <cstdint>

#include "src/core/math/Vector.h"

struct Ball_tBall;
struct Player_tPlayer;
struct RpWorld;

enum CollPlayfield_eSurfaceType : uint8_t
{
    COLL_SURFACETYPE_NULL = 0,
    COLL_SURFACETYPE_DIRT = 1,
    COLL_SURFACETYPE_GRASS = 2,
    COLL_SURFACETYPE_BRICK = 3,
    COLL_SURFACETYPE_FENCE = 4,
    COLL_SURFACETYPE_PAD = 5,
    COLL_SURFACETYPE_IVY = 6,
    COLL_SURFACETYPE_CROWD = 7,
    COLL_SURFACETYPE_HOMERUN = 8,
    COLL_SURFACETYPE_FOULPOLE = 9,
    COLL_SURFACETYPE_CAMERA = 10,
    COLL_SURFACETYPE_BENCH_HOMELEFT = 11,
    COLL_SURFACETYPE_BENCH_HOMERIGHT = 12,
    COLL_SURFACETYPE_BENCH_AWAYLEFT = 13,
    COLL_SURFACETYPE_BENCH_AWAYRIGHT = 14,
    COLL_SURFACETYPE_ONDECKCIRCLE_HOME = 15,
    COLL_SURFACETYPE_ONDECKCIRCLE_AWAY = 16,
    COLL_SURFACETYPE_BENCH_STAND_HEIGHT = 17,
    COLL_SURFACETYPE_SHADOW = 18,
    COLL_SURFACETYPE_THROWTHROUGH = 19,
    COLL_SURFACETYPE_DUGOUTSTEPS_HOME = 20,
    COLL_SURFACETYPE_DUGOUTSTEPS_AWAY = 21,
    COLL_SURFACETYPE_INVISIBLE = 22,
    COLL_SURFACETYPE_TEMP_23 = 23,
    COLL_SURFACETYPE_TEMP_29 = 29,
    COLL_SURFACETYPE_AUDIO_1 = 30,
    COLL_SURFACETYPE_AUDIO_12 = 41,
    COLL_SURFACETYPES = 42,
};

struct _tSurfaceTypeSpec
{
    float fFriction;
    float fElasticity;
    char strName[32];
};
extern const _tSurfaceTypeSpec _asurfacetypespec[COLL_SURFACETYPES];

// One query's record: the callers set the ignore flags and the start distance; the query's
// callback keeps the nearest triangle met.
struct CollPlayfield_tCollisionData
{
    int32_t boolIgnoreCameraPolys;
    int32_t boolIgnoreGroundPolys;
    int32_t boolIgnoreThrowThroughPolys;
    int32_t boolIgnoreAudioTriggerPolys;
    float fUnitDistance;  // nearest hit so far; 1 or less after a line query means a hit
    CollPlayfield_eSurfaceType eSurfaceType;
    Vector3_tVector vectorSurfaceNormal;
    Vector3_tVector avectorVertices[3];
};

struct CollPlayfield_tNearestWall
{
    float fDistance;  // feet; 600 when nothing is within reach
    CollPlayfield_eSurfaceType esurfacetype;
    Vector3_tVector vectorSurfaceNormal;
    float fHeight;  // highest corner of the wall triangle
};

enum CollPlayfield_eStadiumMarker : uint8_t
{
    COLLPLAYFIELD_STADIUMMARKER_BENCH_HOMELEFT = 0,
    COLLPLAYFIELD_STADIUMMARKER_BENCH_HOMERIGHT = 1,
    COLLPLAYFIELD_STADIUMMARKER_BENCH_AWAYLEFT = 2,
    COLLPLAYFIELD_STADIUMMARKER_BENCH_AWAYRIGHT = 3,
    COLLPLAYFIELD_STADIUMMARKER_ONDECKCIRCLE_HOME = 4,
    COLLPLAYFIELD_STADIUMMARKER_ONDECKCIRCLE_AWAY = 5,
    COLLPLAYFIELD_STADIUMMARKER_DUGOUTSTEPS_HOME = 6,
    COLLPLAYFIELD_STADIUMMARKER_DUGOUTSTEPS_AWAY = 7,
    COLLPLAYFIELD_STADIUMMARKERS = 8,
};

struct _tStadiumMarker
{
    char strName[32];
    CollPlayfield_eSurfaceType esurfacetype;
    Vector3_tVector vectorDefaultPosition;
    int32_t boolFound;
    Vector3_tVector vectorPosition;
};

// Takes the stadium's collision world (PF_Playfield's): its sector, surface array and
// markers. No world: ground 0 everywhere, no walls, the markers at their defaults.
void CollPlayfield_Init();
// Reads the world chunk of a memory image (a park's world file) as the stadium's collision world
// and takes it as CollPlayfield_Init does; false, with no world, when the image holds none.
bool CollPlayfield_ReadWorld(const void* pBytes, size_t uSize);
void CollPlayfield_InitCollisionData(CollPlayfield_tCollisionData* pdata, int boolIgnoreCamera,
                                     int boolIgnoreGround, int boolIgnoreThrowThrough,
                                     int boolIgnoreAudio);
// Tests the ball's last step against the stadium and bounces it; 1 when it met a triangle
// (pass-through ones included), the surface in *psurface.
int Coll_BallCheck(Ball_tBall* pball, CollPlayfield_eSurfaceType* psurface, int boolBatHit);
// The collision pass's stadium test of the live ball with the rulings on a batted ball.
void CollPlayfield_CheckBallVsPlayfield(Ball_tBall* pball);
// A foul ball: a strike when due, the land event, the umpire's call, FOUL requested.
void Coll_FoulBall(int iPublish, int iSurface, int iUmpireCall);
// Height of the nearest triangle from above between +20 and -20 ft; 0 when none.
float CollPlayfield_CheckGroundHeight(const Vector2_structVector* ppoint,
                                      CollPlayfield_eSurfaceType* psurface);
// The wall ahead from the point at 1 ft up along the angle (radians from the x axis).
void CollPlayfield_GetForwardDistanceToWall(const Vector3_tVector* ppoint, float fAngle,
                                            CollPlayfield_tNearestWall* pout);
// The wall ahead of the game ball, seen from 10 ft behind it.
void CollPlayfield_GetWallUnderBall(CollPlayfield_tNearestWall* pout);
// Pushes the player out of walls and records the strongest wall hit in his fielder record.
void CollPlayfield_CheckPlayerVsPlayfieldWalls(Player_tPlayer* pplayer);
void Coll_CheckSphereVsPlayfieldWalls(const Vector3_tVector* pcentre, float fRadius,
                                      CollPlayfield_tCollisionData* pdata);
// The marker's position: the found triangle's centroid, or its default.
const Vector3_tVector* CollPlayfield_GetStadiumMarker(CollPlayfield_eStadiumMarker eMarker);
int CollPlayfield_IsStadiumMarkerFound(CollPlayfield_eStadiumMarker eMarker);
// The dugout steps of a side (feet).
void CollPlayfield_GetDugoutSteps(int boolHomeTeam, Vector3_tVector* pout);

// ---- Rulings predicted from the path's events ----

int Coll_WillBeDefiniteHomeRun(float fMinimumHeight);
int Coll_IsBLCHomeRun();
int Coll_BallHitGroundRuleDouble();
int Coll_BallHitHitWall();
int Coll_BallHitBouncedAndHitWall();
