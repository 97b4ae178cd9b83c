#pragma once
// The HUD's state record, plate timers and film-loop numbering, shared by the HUD's own files
// (Hud, HudScreens, HudPlates, Pause). Nothing outside the in-game display includes this.

#include <cstdint>

#include "src/core/math/Matrix.h"
#include "platform/rw/RwTypes.h"
#include "src/core/math/Vector.h"
#include "src/game/GEvt.h"
#include "src/movie/DMVSymbols.h"
#include "src/movie/Mesh.h"

struct Stats_tDBForm;
struct Player_tPlayer;
struct Batter_tPitchHistory;
struct DMV_CallBackInfo;

// Draw flag and anchor transform of one bitmap group (hot zone, racers, alignment).
struct _tBitMapControl
{
    int bDraw;
    Matrix3x3_tMatrix matrix;
};

// Cleared by Hud_Init at every game's loading; not saved.
struct Hud_tDisplayInfo
{
    int iOwner;                    // controller port that owns the pause and quick-key menus
    GEvt_tSide iControlOwnerSide;  // that port's side
    GEvt_tSide iTeamAtBat;         // set at each inning
    GEvt_tSide iTeamInField;       // 1 - iTeamAtBat
    int aiDueUpBattingOrder[2];    // per side, the batting slot of the current or next batter
    int aiPitchCnt[2];
    int aiBallCnt[2];
    int aiStrikeCnt[2];
    int iLastPitchSpeed;  // miles per hour
    int iLastPitchType;   // index into the pitch names
    char pSwingType[32];  // the swing-info panel's text ("Swung Early Outside Under Ball")
    int bDontDrawHud;
    int iBaseCnt;                // runners on base when the last pitch was thrown
    const char* pBannerMessage;  // the centre banner's text; null: none
    char aMilestoneMessage[64];
    Stats_tDBForm* pCurrentBatterStats;
    Stats_tDBForm* pPlayerOfGame;
    Stats_tDBForm* pOldPlayerStats;
    Stats_tDBForm* pNewPlayerStats;
    uint8_t iCurrentCutScene;  // category of the cut-scene followed; 0 none
    int iPreviousPitchCnt;     // entries of pPitchHistory
    const Batter_tPitchHistory* pPitchHistory;
    int iControllerRemoved;
    float fDemoModeTimer;  // seconds left of a demonstration game
    int bShowWind;
    int bAlignInfield;  // the alignment panel shows the infield (else the outfield)
    int bOut;
    int bDisplayingControllerRemoved;
    int bQuitGame;
    int bGameOver;
    char aDialogueTitle[64];
    char aDialogueMessage[64];
    int bBullpenMsgShown;
    Stats_tDBForm* aBullPenPitchers[2];
    int bGotoLastPitchMode;
    int bPlayingComp;
    int bReturnToGame;
    Player_tPlayer* pInjuredPlayer;
    GEvt_tSide iSideOfPlayer;
    int bDialogDisplayed;
    int bReturnfromInjury;
    GEvt_tSide iOptionsChangeSide;
    GEvt_tSide iLineupSide;
    _tBitMapControl hotZoneBitMapControl;
    _tBitMapControl dotRacerBitMapControl;
    _tBitMapControl defAlignBitMapControl;
};
extern Hud_tDisplayInfo _hudDisplayInfo;

// Where leaving the pause menus returns to (an AppDir_eMode and a screen, 0: none).
extern uint8_t _iModeToReturnTo;
extern dmvSymbolType _iScreenToReturnTo;
extern int _bHudHoldControllerCheck;
extern int _iPowerHitting;  // the power meter, 0..100 and above while a charge is held

// ---- plate timers ----

struct _tPlateTimerRec
{
    float fTimer;    // seconds left
    float fElapsed;  // seconds shown
    float fPeriod;
    int bBlocksOthers;
    int bDisplay;  // the panel is showing
    int bReset;    // started since it was last cleared
};

enum Hud_ePlateTimer : int
{
    HUD_TIMER_BANNER = 0,  // centre banner and swing info; suspends every later row
    HUD_TIMER_BATTER = 1,
    HUD_TIMER_PITCHER = 2,
    HUD_TIMER_PINCHRUNNER = 3,
    HUD_TIMER_UNUSED4 = 4,
    HUD_TIMER_STARTOFGAME = 5,
    HUD_TIMER_PLAY = 6,
    HUD_TIMER_ALIGNMENT = 7,
    HUD_TIMER_PAUSEMESSAGE = 8,
    HUD_TIMER_ARROW = 9,
    HUD_TIMER_ENDOFGAME = 10,
    HUD_TIMER_MILESTONE = 11,
    HUD_TIMER_INJURY = 12,
    HUD_TIMER_BULLPEN = 13,
    HUD_TIMER_COUNT = 14,
};
extern _tPlateTimerRec _aHUDPlateTimerTable[HUD_TIMER_COUNT];

// One frame of every row (at each startOfFrame of the movie).
void Hud_RunPlateTimers(float dt);
// fTimer = fPeriod and bReset; fElapsed is kept.
void Hud_ResetPlateTimer(int iRow);
void Hud_ClearPlateTimer(int iRow);
// 0..255: fades over the row's last (out) or first (in) 0.4 s.
int Hud_FadeOutAlpha(int iRow);
int Hud_FadeInAlpha(int iRow);

// ---- film loops and their states ----

enum Hud_eFilmLoop : int
{
    HUD_FL_BIGBANNER = 0,
    HUD_FL_PITCHERPLATE_NOPIC = 1,
    HUD_FL_PITCHERPLATE_PIC = 2,
    HUD_FL_PLAYERPLATE_NOPIC = 3,
    HUD_FL_PLAYERPLATE_PIC = 4,
    HUD_FL_LINESCORE = 5,
    HUD_FL_PITCHSELECT = 6,  // continuous feed
    HUD_FL_HOTZONE = 7,      // continuous feed
    HUD_FL_DEFALIGN = 8,
    HUD_FL_SCOREBOARD = 9,
    HUD_FL_POWERBAR = 10,
    HUD_FL_WIND = 11,
    HUD_FL_DIALOGUE = 12,
    HUD_FL_BULLPEN = 13,
    HUD_FL_POG = 14,
    HUD_FL_PINCHRUNNER = 15,
    HUD_FL_PITCHRESULT = 16,
    HUD_FL_MILESTONE = 17,
    HUD_FL_SWINGINFO = 18,
    HUD_FL_COUNT = 19,
};

// Film-loop states; 0 hides a loop, every other state belongs to one loop.
enum Hud_eFilmLoopState : int
{
    HUD_FLS_HIDDEN = 0,
    HUD_FLS_GAMEINTRO = 1,
    HUD_FLS_PITCHERPLATE_NOPIC = 2,
    HUD_FLS_PITCHERPLATE_PIC = 3,
    HUD_FLS_PLAYERPLATE_NOPIC = 4,
    HUD_FLS_PLAYERPLATE_PIC = 5,
    HUD_FLS_LINESCORE = 6,
    HUD_FLS_PITCHSELECT = 7,
    HUD_FLS_HOTZONE = 8,
    HUD_FLS_DEFALIGN = 9,
    HUD_FLS_WIND = 10,
    HUD_FLS_SCORERACER = 11,
    HUD_FLS_PITCHSPEED = 12,
    HUD_FLS_INPLAY = 13,
    HUD_FLS_BLCSCORE = 14,
    HUD_FLS_BLCDISTANCE = 15,
    HUD_FLS_POWER = 16,
    HUD_FLS_BLCWIND = 17,
    HUD_FLS_DIALOGUE = 18,
    HUD_FLS_BULLPEN = 19,
    HUD_FLS_POG = 20,
    HUD_FLS_PINCHRUNNER = 21,
    HUD_FLS_PITCHRESULT = 22,
    HUD_FLS_MILESTONE = 23,
    HUD_FLS_SWINGINFO = 24,
};

// Installs the HUD's film-loop tables (every loop reset, requests too).
void Hud_InitFilmLoops();

// ---- shared by the screen handler and the per-frame work ----

// The controller port of a side's user options (0..5), or -1 without a game or side.
int Hud_SidePort(int iSide);
// Pulled controller of the set-up's away, then home port (a pad port 0..3 of a human record
// that is not attached); -1 for none.
int Hud_FindRemovedController();
// The wind needle's frame 0..71 for a heading in degrees: 5 degrees a frame from the heading
// turned half round. A heading of 180 (or more) wraps to frame 0 rather than a 73rd frame.
int Hud_WindNeedleFrame(float fDegrees);

// ---- bitmap groups and the tracking arrow (HudBitmaps) ----

// One image of the movie's blit texture: its corner and size in texture coordinates, and its
// size in pixels.
struct _tBitMapDef
{
    Vector2_structVector vUpperLeft;
    Vector2_structVector vSize;
    I_tV2SInt vISize;
};
constexpr int HUD_BITMAPS = 11;
// Images 0-8 the numbered pitch dots 1-9, 9 the dot of the tenth pitch and on, 10 the racer and
// alignment dot.
extern const _tBitMapDef _aBitMapDef[HUD_BITMAPS];
constexpr int HUD_BITMAP_LASTPITCH = 9;
constexpr int HUD_BITMAP_DOT = 10;

enum Hud_eBitMapGroup : int
{
    HUD_BMG_HOTZONE = 0,
    HUD_BMG_RACER = 1,
    HUD_BMG_ALIGNMENT = 2,
    HUD_BMG_COUNT = 3,
};

// One image of a group: where its centre lies from the group's anchor (pixels, y down).
struct Hud_tBitMapDot
{
    int iImage;
    Vector2_structVector vCentre;
    RwRGBA colour;
};
// Most dots one group places: a pitch history's whole count is drawn.
constexpr int HUD_MAX_GROUP_DOTS = 64;

// A group's draw flag is cleared unless its film loop shows and has settled (the hot zone loop
// 7, the racer the scoreboard, the alignment loop 8); its anchor's sprite request sets it again.
// Run at the end of every playing-screen frame and again once the movie has drawn: the anchors
// stand at the panels' resting places on the screen, asked at every drawing, so the loops decide.
void _UpdateHUDBitMaps();
// The dots of the hot zone for iCount pitches of a history (count outside 0..HUD_MAX_GROUP_DOTS
// clamped), mirrored for the pitcher's camera; answers how many were placed.
int Hud_PlaceHotZoneDots(const Batter_tPitchHistory* pHistory, int iCount, bool bMirror,
                         Hud_tBitMapDot* pOut);
// The batter running and the runners on base, on the score bug's diamond.
int Hud_PlaceRacerDots(Hud_tBitMapDot* pOut);
// The seven fielders from first base to right field, on the alignment panel's field.
int Hud_PlaceAlignmentDots(Hud_tBitMapDot* pOut);
// One image as a quad of its pixel size (rounded) around vCentre, added to the mesh with the
// texture's rectangle as its UVs. False (nothing added) without the blit texture or for an
// image outside the table.
bool _SetBitMapDrawParms(CMesh* pMesh, int iImage, const Vector2_structVector& vCentre,
                         const RwRGBA& colour);
// The groups whose draw flag is set, each through its anchor's transform (Hud_ShellDrawHandler
// on the playing screens). Without the blit texture nothing is drawn and one line says so.
void Hud_DrawBitMaps();
// Images drawn by the last Hud_DrawBitMaps, per group.
int Hud_BitMapsDrawn(int iGroup);

// The answer to the tracking arrow's sprite request (dmvsym_Player_Arrow_Pict): the sprite with
// the arrow's picture placed toward an off-screen selected fielder, or null.
void* Hud_TrackingArrow(DMV_CallBackInfo* pInfo);
// Where the arrow goes for a fielder projected at (fX, fY) of the 640 x 480 screen: false when
// the point is on screen; else its offset from the screen's centre (rounded) and its angle in
// degrees.
bool Hud_ArrowPlacement(float fX, float fY, Vector2_structVector* pOffset, float* pfDegrees);
