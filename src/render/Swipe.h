#pragma once
// Screen-transition swipes: the animated ball swipe flown in front of the camera between a play
// and its replay or cut-scene, and the frame-buffer dissolve. One global record; while an
// animated swipe runs the application is in the swipe mode, and halfway through the swipe the
// next mode is requested so the new view is set up under its cover.

#include <cstdint>

#include "src/core/main/AppDir.h"
#include "src/render/ZUDRender.h"

struct RpClump;
struct RpAtomic;
struct RpHAnimHierarchy;
struct RwCamera;
struct RwRaster;
struct RwTexture;
struct RtAnimAnimation;

enum Swipe_enumTypes : int
{
    SWIPE_FRAMEBUFFER = 0,
    SWIPE_ANIMATED = 1,
};

enum Swipe_enumAnimatedTypes : int
{
    Swipe_kBall = 0,
    Swipe_kLogo = 1,
    Swipe_kNumAnimatedSwipes = 2,
};

enum Swipe_enumFrameBufferSwipeType : int
{
    Swipe_kNull = 0,
    Swipe_kDissolve = 1,
    Swipe_kSwipeScale = 2,
    Swipe_kSwipeRight = 3,
    Swipe_kSwipeLeft = 4,
    Swipe_kSwipeUp = 5,
    Swipe_kSwipeDown = 6,
    Swipe_kNumFrameBufferSwipes = 7,
};

struct Swipe_SwipeScriptType
{
    float fTotalSwipeLength;    // seconds
    float fUpdateSwitchLength;  // seconds into the swipe at which the next mode is requested
    float mTickValue;           // animation time added per update
    RtAnimAnimation* pRpHAnimAnimation;
};

// One script per animated swipe; the ball's tick and animation are set when the model loads.
extern Swipe_SwipeScriptType AnimatedSwipeScript[Swipe_kNumAnimatedSwipes];

constexpr int Swipe_kMaxAtomics = 20;
// The model's layers, each with its own alpha key table.
constexpr int Swipe_kNumLayers = 5;
// Frames of the alpha timeline.
constexpr int Swipe_kAlphaFrames = 70;

struct Swipe_structRWModel
{
    RpClump* pRpClump;
    RpHAnimHierarchy* pHAnimHier;
    RpAtomic* apRwAtomic[Swipe_kMaxAtomics];  // the clump's atomics in its order
    unsigned char mAlphaVal[Swipe_kMaxAtomics];
    int iNumAtomics;
};

struct CameraType
{
    RwCamera* pCamera;
    RwRaster* pRaster;
    RwTexture* pRwTexture;
    _ZUDRender_tScene Scene;
};

struct FrameBufferSwipeGuruType
{
    int iAlpha;  // 0..255
    float fLeftSideLoc;
    float fRightSideLoc;
    float fUpSideLoc;
    float fDownSideLoc;
    float fScale;
    Swipe_enumFrameBufferSwipeType eCurrentSwipe;
};

struct AnimatedSwipeGuruType
{
    Swipe_structRWModel model;
    Swipe_enumAnimatedTypes eCurrentSwipe;
};

struct Swipe_tGuru
{
    CameraType Cam;  // nothing creates the swipe's own camera and picture; they stay null
    float fTotalTime;
    float fStartTime;  // game time of the last start; 0 before the first swipe
    int iTakeshot;
    FrameBufferSwipeGuruType FrameBufferGuru;
    AnimatedSwipeGuruType AmimatedGuru;
    AppDir_eMode eappdirmodeNext;  // APPDIR_MODE_NULL: none
    Swipe_enumTypes eCurrentSwipe;
};

extern Swipe_tGuru _swipeGuru;
// The alpha timeline's clock, seconds.
extern float sAnimAlphaTime;

// Loads the swipe model; called when a game loads.
void Swipe_Init();
// Releases what the swipes hold; answers 1.
int Swipe_ShutDown();

// Stores the mode to request halfway, enters the swipe mode and starts the ball swipe.
void Swipe_SetNextUpdateHandler(AppDir_eMode a_eappdirmodeNext, float startPercent);
// Starts a swipe; 0 when refused (less than 1 s after the last start).
int Swipe_StartSwipe(Swipe_enumTypes a_eSwipe, Swipe_enumAnimatedTypes a_eAnimation,
                     float startPercent);
// Update handler of the swipe mode.
void Swipe_UpdateHandler(uint32_t uiFrame, float a_fElapsedTime);
// Advances the running swipe and requests the next mode at its time; answers 1.
int Swipe_Update();
// Advances the layers' alpha timeline by a_fStep seconds.
void _updateAlphaAnimation(float a_fStep);

// 1 while a swipe runs.
int Swipe_DoDrawSwipe();
Swipe_enumTypes Swipe_GetCurrentSwipeType();
// Draws the running swipe inside the begun game scene.
void Swipe_Draw(_ZUDRender_tScene* a_pZUDScene);
