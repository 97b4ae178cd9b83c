#pragma once
// The movie runtime's records: the one live movie, its movie-stack entry, the timelines
// ("scores") and the objects placed on their depths. Everything lives in fixed tables; nothing
// is allocated while a movie plays. The screen handlers see none of this: they go through the
// messages and accessors of DMV.h.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/core/math/Vector.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVFile.h"
#include "src/movie/InputScript.h"
#include "src/movie/Shape.h"

struct DMV_structObj;

// Pool sizes and the depth range a timeline may use.
constexpr int DMV_kScoreCount = 200;
constexpr int DMV_kObjectCount = 400;
constexpr int DMV_kMaxDepth = 607;
constexpr int DMV_kChannelWords = 19;  // one bit per depth 0..607
// Timelines nest at most this deep; a placement that would go deeper is refused.
constexpr int DMV_kMaxNesting = 16;
// Rounds of frame-jump catch-up one update runs before it leaves the rest for the next.
constexpr int DMV_kMaxJumpRounds = 8;
constexpr int DMV_kPlayStackWords = 32;

// Score flags (DMV_structScore::iFlags).
enum : uint16_t
{
    DMV_SCORE_PLAYING = 0x001,   // advances one frame per update
    DMV_SCORE_HIDDEN = 0x002,    // neither drawn nor its children
    DMV_SCORE_TIMELINE = 0x004,  // a timeline of its own (cleared for buttons)
    DMV_SCORE_BUTTON = 0x008,
    DMV_SCORE_HITTEST = 0x010,     // a button that can take the focus
    DMV_SCORE_FILMLOOP = 0x020,    // asks its handler before each drawing
    DMV_SCORE_SPRITEPIC = 0x040,   // its shapes ask their handler before drawing
    DMV_SCORE_SLEEPING = 0x080,    // neither updated nor drawn
    DMV_SCORE_FASTDRAW = 0x100,    // not updated; drawn without handler calls inside
    DMV_SCORE_JUMPPENDING = 0x200  // a frame jump to catch up within this update
};

// A placement: instance name, transform (pixels) and colour transform.
struct CFlashPlaceObject
{
    dmvSymbolType iNameSymb;  // 0 none
    Matrix3x3_tMatrix m_matMatrix;
    CXFORM2 m_cxColorTransform;
};

// A timeline instance (the main timeline, a sprite, a button). Cleared when its slot is freed.
struct DMV_structScore
{
    int32_t iIndex;  // character id of its definition; -1 marks a free slot
    uint16_t iFlags;
    int32_t currentFrame;  // 1-based; 0 before the first frame is parsed
    int32_t nextFrame;     // the frame to reach at the next update
    int32_t scoreLength;   // frame count of its DefineSprite record
    int32_t scoreHeight;   // reserved, 0
    uint16_t iButtonState, iButtonNewState, iButtonAction;
    const uint8_t* rleBasePtr;        // its first record
    const uint8_t* rlePtr;            // next record to parse
    const uint8_t* pButtonActionRLE;  // first condition action of a button
    DMV_structObj* pParentObj;        // the object showing it; null for the main timeline
    DMV_structObj* pObjHead;          // its objects by rising depth
    DMV_structObj* pObjTail;
    uint32_t aChannelOnFlags[DMV_kChannelWords];
    int32_t iNesting;        // 1 for the main timeline, its children 2, ...
    DMV_structScore* pNext;  // the movie's score list, in creation order
    DMV_structScore* pPrev;
};

// An object placed on a depth of a score. Cleared when its slot is freed.
struct DMV_structObj
{
    int32_t iTagID;          // code of its character's record; 0 marks a free slot
    int32_t iCreationFrame;  // its parent score's frame when it was made
    int32_t iChannel;        // depth
    int32_t iCharacter;      // character id shown, -1 none
    int32_t iBaseCharacter;  // first character shown
    DMV_structScore* pParentScore;
    DMV_structScore* pChildScore;  // sprites and buttons
    CFlashPlaceObject placeObject;
    CFlashShape* pShape;   // drawable characters
    const uint8_t* pRLE;   // its character's record
    DMV_structObj* pNext;  // the parent score's list, by rising depth
    DMV_structObj* pPrev;
};

struct Draw_tDrawPort;

// The drawing target: where the movie's textures and z layers come from.
struct _tDCTargetData
{
    Draw_tDrawPort* pViewPort;       // the port last handed to the draw handler
    const uint8_t* pTextureRecords;  // "TEXTURE RECORDS" (DMV_DCTextureRecord rows), or null
    uint32_t uiTextureRecords;       // rows in it
    DMV_tMaterials* pMaterialInfo;
    int32_t iMaterialSet;
    float fZLayer;
    float fZLayerBase;
};

// The one live movie. Cleared by DMV_CloseMovie; filled when a movie starts.
struct DMV_structMovie
{
    uint32_t nFlags;  // always 0
    uint32_t playStack[DMV_kPlayStackWords];
    int32_t playStackTop;
    float fTimeElapsed;  // seconds of this update, given by the host
    int32_t movieIteration;
    struct
    {
        float fButtonRepeatTimer;
        float fButtonLockoutTimer;
    } aRepeatInfoTab[4][15];
    struct
    {
        float fButtonRepeatTimer;
        dmvSymbolType iButton;
    } aAnalogRepeatInfoTab[4];
    int16_t iAnalogButtonLockout[4];
    int32_t iLastControllerPressed;
    int32_t bActionButtonLatch;
    int32_t bStartButtonLatch;
    int32_t nControlOwnerInx;  // 0 none yet, 1-4 a pad, 100 any pad
    int32_t iCntlrInx;
    dmvSymbolType iLastButtonPressed;
    int32_t markerCount;
    dmvSymbolType subSectionLableID;     // label of the current screen
    dmvSymbolType newSubSectionLabelID;  // screen being entered; 1 after a start; 0 settled
    dmvSymbolType iForceMenuSymbLatch;
    int32_t bMenuNavigationLockout;
    DMV_structScore* pCurrentButton;
    DMV_structScore* pDefaultButton;  // reserved
    dmvSymbolType iDefaultFrameRef;
    DMV_tMovieFile* movieSource;  // the opened file; null while none
    DMV_tScreenHandler callBackHandler;
    DMV_structScore* pScoreHead;  // every live score in creation order; the head is the main one
    DMV_structScore* pScoreTail;
    int32_t scoreCount;
    int32_t iExternalSymbolCount;
    char* workBuffer;  // the handlers' 2,048-byte data buffer
    RwRGBA backgroundColor;
    CMesh backgroundMesh;
    _tDCTargetData targetData;
    // Refusals are reported once per movie.
    uint32_t uiRefusalsReported;
};

// The movie-stack entry: the movie to load and the history it starts with.
struct DMV_MovieState
{
    const char* movieName;
    const DMV_tMovieSourceData* localGameDataPtr;
    DMV_structMovie* moviePtr;  // non-null while a load is pending
    DMV_tScreenHandler callBackHandler;
    int32_t currentFrame;
    int16_t playStack[DMV_kPlayStackWords];
    int32_t playStackTop;
    int32_t menuItemIndex;
    dmvSymbolType subSectionLableID;
    dmvSymbolType newSubSectionLabelID;
    int32_t nControlOwnerInx;
};

// The current movie (null while none plays) and the movie stack's one entry.
extern DMV_structMovie* DMV_CurrentMoviePtr;
extern DMV_MovieState* DMV_movieStackTop;

// ---- scores and objects ----

// A new score for the record at pRLE shown by pParentOp (null: the main timeline); null when
// the pool is full or nesting would pass DMV_kMaxNesting (one line per movie).
DMV_structScore* DMV_CreateScore(DMV_structMovie* pMovie, DMV_structObj* pParentOp,
                                 const uint8_t* pRLE, int index);
void DMV_DeleteScoreObjects(DMV_structScore* pScore);
// Tears a score down: its objects go, the focus leaves a button in it, its slot is freed.
void DMV_DeleteScore(DMV_structScore* pScore);
// The movie record loads go into (current or not).
DMV_structMovie* DMV_MovieRecord();
// True while a movie is loading or current; the update calls since DMV_NewMovie.
bool DMV_MovieStarted();
// The object at a depth, made when the depth is free; null for a depth outside 0..607 or a full
// pool.
DMV_structObj* DMV_CreateObject(DMV_structScore* pScore, int iChannel);
void DMV_DeleteObject(DMV_structMovie* pMovie, DMV_structObj* pObj);
// Shows character iChildTag on the object (when it differs from the one shown). A character
// that is the object's own timeline or one above it is refused.
void DMV_AddChildToObject(DMV_structObj* pObj, int iChildTag);
DMV_structObj* DMV_GetChannelObject(DMV_structScore* pScore, int iChannel);
// 1 when an object above pObj (its score's object, that score's object, ...) is named iAncestor.
int DMV_ObjectIsADecendent(DMV_structObj* pObj, dmvSymbolType iAncestorSymb);
void DMV_MakeObjectDirty(DMV_structObj* pObj);

// Parses one frame of pScore from pInputBuffer; scripts do not run when bFastForward. Answers
// the next record, or null when the frame ended at End.
const uint8_t* PSWF_ParseAScoreFrame(DMV_structScore* pScore, const uint8_t* pInputBuffer,
                                     int bFastForward);
// A button score re-reads its DefineButton2 record.
void PSWF_ParseSpecial(DMV_structScore* pScore, const uint8_t* pRecord);
// Runs the button's condition actions whose condition word equals its iButtonAction (a stored 8
// is read as 4), dropping one script value after each; iButtonAction becomes 0. Answers whether
// any ran.
int PSWF_DoButtonAction(DMV_structScore* pButton);

// ---- pad navigation ----

enum tButtonState : uint16_t
{
    kButtStateFlag_Up = 1,
    kButtStateFlag_Over = 2,
    kButtStateFlag_Down = 4,
    kButtStateFlag_Hit = 8
};

// The per-frame button update: focus, accept, back, help, pad repeats and focus moves (null:
// the current movie; nothing without one). Called just before the movie update.
void DMV_UpdateFlashButtons(DMV_structMovie* pMovie);
// Runs the transition of a button from its shown state to `state`: answers whether a condition
// action ran (0 also when the table has no such transition).
int DMV_ChangeButtonState(DMV_structScore* pButton, int state);
void DMV_SetDefaultButton(DMV_structMovie* pMovie, dmvSymbolType name);
dmvSymbolType DMV_GetDefaultButton();
// Null or the focused button: the focus goes to Up and the movie has none.
void DMV_ClearSelectedButton(DMV_structMovie* pMovie, DMV_structScore* pButton);
dmvSymbolType DMV_GetCurrentButtonName(const DMV_structMovie* pMovie);
// 0 when the movie has no button of that name.
int DMV_SetCurrentButtonByName(DMV_structMovie* pMovie, dmvSymbolType name);
// 0 when there is no such button or transition.
int DMV_SetButtonStateByName(DMV_structMovie* pMovie, dmvSymbolType name, int state);
// Pad 99: the owner; 0 or 100: the first of pads 1-4 reading true. A fresh press (bEdges) makes
// the pad the last pressed, and the owner when nController was 0. Answers the 1-based pad or 0.
int DMV_GUIButtons(DMV_structMovie* pMovie, int nController, int bEdges, int iButton);
// The left stick of a pad the owner allows; 0 (and a zero vector) when refused.
int DMV_GUIAnalogControllers(DMV_structMovie* pMovie, int nController,
                             Vector2_structVector* pUnitVector, int bLockout);
int DMV_GetCntlrInx();
void DMV_SetCntlrInx(int n);                                      // 0 is ignored
int DMV_GetLastControllerPressed(const DMV_structMovie* pMovie);  // 0-based
dmvSymbolType DMV_GetLastButtonPressed(const DMV_structMovie* pMovie);
void DMV_SetLastButtonPressed(DMV_structMovie* pMovie, dmvSymbolType symbol);
// Whether the owner freshly pressed back (RUP).
int DMV_GetBackButton(DMV_structMovie* pMovie);
// START and cross held from the last screen do not fire until released.
void DMV_LockOutButtons(DMV_structMovie* pMovie);
void DMV_SetMenuLatch(DMV_structMovie* pMovie, dmvSymbolType marker);
// Pops a history frame: its button becomes the default button and its frame the main timeline's
// next (none: the handler is sent popMovie).
void DMV_PopMenuStackFrame(DMV_structMovie* pMovie);
int DMV_GetPlayStackSize(const DMV_structMovie* pMovie);
// Updates a score and the scores below it (not a sleeping or fast-draw one).
void DMV_UpdateScore(DMV_structScore* pScore);
// Catches up a pending frame jump of the score now, whatever its flags (a film loop drawn after
// its handler moved it).
void DMV_CatchUpScore(DMV_structScore* pScore);
// Jumps a score's timeline to frame iFrame + iOffset (clamped to its length) with play state
// bPlay: the nearest timeline at or above pScore takes it.
void DMV_GoToFrame(DMV_structScore* pScore, int iFrame, int iOffset, int bPlay);

// Draws the movie from its main timeline (null: the current movie's).
void DMV_Draw(DMV_structScore* pScore);
// The application's 2D draw handlers call this once per frame inside their scene: draws the
// current movie (nothing without one).
void DMV_DrawHandler(Draw_tDrawPort* pViewPort);

// Pool slots, for tests and the benchmark: slot i of each pool.
DMV_structScore* DMV_ScoreSlot(int i);
DMV_structObj* DMV_ObjectSlot(int i);
// The shared placement of the main timeline's parent.
const CFlashPlaceObject* DMV_IdentityPlaceObject();

// What the runtime refuses of a movie's content; each kind is reported once per movie.
enum : uint32_t
{
    DMV_REFUSE_DEPTH = 0x01,       // a depth above 607
    DMV_REFUSE_OBJECTPOOL = 0x02,  // no free object
    DMV_REFUSE_SCOREPOOL = 0x04,   // no free timeline
    DMV_REFUSE_NESTING = 0x08,     // nested past 16, or placing an ancestor
    DMV_REFUSE_EMPTYDEPTH = 0x10,  // a removal or move at an empty depth
    DMV_REFUSE_CHARACTER = 0x20,   // a character id outside the movie's table
};
// One line naming the movie, unless this kind was reported for it already.
void DMV_ReportRefusal(uint32_t uiKind, const char* pWhat, int iValue);
