#pragma once
// Movie UI framework: what the frame loop, the modes and the screen handlers call of it. One
// movie plays at a time; a host mode updates it once per tick and draws it once per frame. The
// movie asks its top screen handler for everything that depends on the game (texts, numbers,
// markers, film loops, pictures) through DMV_CallBackInfo messages. Until pad navigation is
// built, a headless screen driver (below) sends screen handlers the events of a screen and keeps
// the menu history, so the screens can be scripted.

#include "src/movie/DMVSymbols.h"

#include <cstdint>
#include <cstdio>

struct DMV_structMovie;
struct DMV_structObj;
struct CFlashPlaceObject;
struct Ren_tMaterial;
struct Vector2_structVector;
struct Matrix3x3_tMatrix;

// ---- messages ----

// One message to a screen handler, built on the sender's stack.
struct DMV_CallBackInfo
{
    dmvSymbolType action;        // what is asked or told
    dmvSymbolType field;         // which item: a screen label, a field, an instance name
    dmvSymbolType subSectionID;  // label of the current screen
    float fTimeElapsed;          // the movie's elapsed time of this update, seconds
    int itemNumb;                // an index, a pad number, a default value or a button name
    int* buffer;                 // the lent buffer, or a pointer-sized slot holding a record
    int bufferSize;              // bytes of the lent buffer; 0 with a record slot or none
};

// A screen handler: answers null (not its message), or the address of the answer it filled.
using DMV_tScreenHandler = void* (*)(DMV_CallBackInfo* pInfo);

// The handlers' data buffer lent with every data request.
constexpr int DMV_kWorkBufferBytes = 2048;

// The integer answer word of a handler, and the address a handler returns for it. A handler
// answering -1 for a button vetoes the movie's own handling of that button.
extern int DMV_iTempBuffer;
extern int* DMV_iTempBufferPtr;
// Text answers start at this byte of the request's buffer; the first word of the buffer then
// holds this offset (the console kept the text's address there).
constexpr int DMV_kTextOffset = 16;

// A screen handler's answers. A veto of the button and an integer go in DMV_iTempBuffer and
// answer DMV_iTempBufferPtr; a text is written from byte DMV_kTextOffset of the request's
// buffer, the offset stored in its first word, and answers the buffer (null when the buffer
// has no room for it).
void* DMV_AnswerVeto();
// Whether a message comes from the pads: a pad symbol's repeat, an advance, action, back or
// help key, or a focus move.
bool DMV_IsPadKeyMessage(dmvSymbolType action);
void* DMV_AnswerInt(int iValue);
[[gnu::format(printf, 2, 3)]] void* DMV_AnswerText(DMV_CallBackInfo* pInfo, const char* pFormat,
                                                   ...);
// The text of a text answer to a request that lent pLentBuffer (DMV_kWorkBufferBytes long): the
// NUL-terminated text at the offset the answer's first word gives, or null when the answer is
// not that buffer, the offset lies outside it or the text has no NUL inside it.
const char* DMV_AnswerString(const void* pAnswer, const char* pLentBuffer);

// Pointer-sized slot i of a lent buffer (the load message's words, the record of a film-loop or
// picture request).
void DMV_PutBufferPointer(int* pBuffer, int iSlot, const void* p);
void* DMV_GetBufferPointer(const int* pBuffer, int iSlot);

// Sends through the movie's top handler (null movie: the current one); answers its answer, null
// without a movie or handler. bufferSize is DMV_kWorkBufferBytes when pBuffer is the lent buffer.
void* DMV_SendCallBackMsg(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field);
void* DMV_SendExtendedCallBackMsg(DMV_structMovie* pMovie, dmvSymbolType action,
                                  dmvSymbolType field, int itemNumb, int* pBuffer);
void* _ProcessCallbackMessage(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field,
                              int itemNumb, int* pBuffer);
// A string request for a field; pSlot goes in the lent buffer's first word.
void* DMV_FetchStringField2(DMV_structMovie* pMovie, dmvSymbolType field, int itemNumb,
                            const void* pSlot);
// A numeric request (action); the answered number, or 0 without an answer.
int DMV_FetchIntField(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field,
                      int itemNumb);
int DMV_FetchInt(DMV_structMovie* pMovie, dmvSymbolType field, int itemNumb);
int DMV_FetchIntWDefault(DMV_structMovie* pMovie, dmvSymbolType field, int iDefault);
// The marker a handler names for a field; dmvsym_NoWhere without an answer or for 0.
dmvSymbolType DMV_FetchMarker(DMV_structMovie* pMovie, dmvSymbolType field);

// ---- movies ----

// One of the program's movies: its block name, its top handler and its resource slot.
struct DMV_tMovieSourceData
{
    const char* name;
    DMV_tScreenHandler callBackRoutine;
    int movieID;
};

// The materials of a movie's textures, by material set: entry k (0-4) is the first material of
// set k, entry 5 the end of the filled ones.
struct DMV_tMaterials
{
    int nCount;  // texture names of the movie
    Ren_tMaterial* ppMaterialTable[6];
};

// Empties the movie stack and closes the current movie.
void DMV_Init();
// The movie stack's entry: the movie to load at the next update, with its handler; loadData is
// handed to the handler's load message.
void DMV_NewMovie(const char* movieName, DMV_tScreenHandler callback,
                  const DMV_tMovieSourceData* loadData);
// Starts a movie (DMV_NewMovie with the source as load data).
void DMV_StartMovie(const DMV_tMovieSourceData* pSource);
// 1 when no start is in progress and a movie is current.
int DMV_bIsAudioUpdateRequired();
void DMV_ResetStack();
// The stack holds one entry: there is never one below it. Answers 0.
int DMV_PopMovie();
// Closes a movie; null closes the current one.
void DMV_CloseMovie(DMV_structMovie* pMovie);
// 0 without a current movie; 1 for a null name; else whether the current movie has that name.
int DMV_MovieIsPlaying(const char* movieName);
// Non-zero while a movie is current.
inline int DMV_IsMoviePlaying()
{
    return DMV_MovieIsPlaying(nullptr);
}
dmvSymbolType DMV_GetCurrentSubSection();
// The per-tick update of the host mode: loads a pending movie, then plays one frame.
void DMV_MovieUpdateHandler(uint32_t uiFrame, float fTimeElapsed);
// Replaces the current movie's top handler; answers the old one.
DMV_tScreenHandler DMV_SetCallBackHandler(DMV_tScreenHandler handler);
// The background colour (null: transparent, so none is drawn); get answers null for none.
struct RwRGBA;
void DMV_SetBackgroundColor(DMV_structMovie* pMovie, const RwRGBA* pColor);
const RwRGBA* DMV_GetBackgroundColor(DMV_structMovie* pMovie);
char* DMV_GetWorkBuffer(DMV_structMovie* pMovie);
// Clears bit n; sets bit n and answers 1 when it was clear, else 0.
void DMV_ClearFlag(uint32_t* pBits, int n);
int DMV_TestAndSetFlag(uint32_t* pBits, int n);
// The first object in pool order with that instance name, or null.
DMV_structObj* DMV_FindObjectByName(dmvSymbolType iObjectName);

// ---- film loops and pictures ----

// A film-loop request: sent by the drawing walk for each drawing of a loop, or filled by
// DMV_FindFilmLoopByName. Placement changes last for that drawing only.
struct DMV_FilmLoopInfo
{
    int32_t imageCntr;       // non-zero: offer the loop again after this drawing
    int16_t iFrame;          // the loop's next frame
    uint16_t iSignature;     // 0xBEEF from the drawing walk, 0x3333 from DMV_FindFilmLoopByName
    DMV_structObj* void_op;  // the object showing the loop
    CFlashPlaceObject* m_pPlaceObject;  // the placement of this drawing; null when found by name
};
constexpr uint16_t DMV_kFilmLoopDrawSignature = 0xBEEF;
constexpr uint16_t DMV_kFilmLoopFoundSignature = 0x3333;

// A picture request of a sprite-picture timeline's shape.
struct DMV_SpriteInfo
{
    int32_t imageCntr;  // non-zero: offer the picture again after this drawing
    int32_t imageInx;   // picture to draw; negative draws nothing
    int32_t iBaseCharacterInx;
    uint16_t flags;
    uint16_t iSignature;     // 0xBABA
    DMV_structObj* void_op;  // the shape's object
    CFlashPlaceObject* m_pPlaceObject;
};
constexpr uint16_t DMV_kSpriteSignature = 0xBABA;

// The record of a film-loop or picture request (its buffer's pointer slot), or null.
inline DMV_FilmLoopInfo* DMV_FilmLoopOf(const DMV_CallBackInfo* pInfo)
{
    return pInfo->buffer != nullptr
               ? static_cast<DMV_FilmLoopInfo*>(DMV_GetBufferPointer(pInfo->buffer, 0))
               : nullptr;
}
inline DMV_SpriteInfo* DMV_SpriteOf(const DMV_CallBackInfo* pInfo)
{
    return pInfo->buffer != nullptr
               ? static_cast<DMV_SpriteInfo*>(DMV_GetBufferPointer(pInfo->buffer, 0))
               : nullptr;
}

// Film loops. Every accessor takes the request record and does nothing for a record without
// an object (or, for the placement accessors, without a placement).
DMV_FilmLoopInfo* DMV_FindFilmLoopByName(DMV_FilmLoopInfo* pFLoop, dmvSymbolType iFilmLoopName);
int DMV_FilmLoopIsPlaying(DMV_FilmLoopInfo* pFLoop);
void DMV_SetFilmLoopPlayMode(DMV_FilmLoopInfo* pFLoop, int bOn);
void DMV_SetFilmLoopHidden(DMV_FilmLoopInfo* pFLoop, int bOn);
void DMV_SetFilmLoopSleep(DMV_FilmLoopInfo* pFLoop, int bOn);
int DMV_FilmLoopIsSleeping(DMV_FilmLoopInfo* pFLoop);
// Fast draw: the loop stops advancing and is drawn without handler calls inside.
void DMV_SetFilmLoopFastDraw(DMV_FilmLoopInfo* pFLoop, int bOn);
// The loop timeline's character id (-1 without one).
int DMV_GetFilmLoopIndex(DMV_FilmLoopInfo* pFLoop);
// Jumps the loop to a frame keeping its play state; caught up in this drawing.
void DMV_SetFilmLoopFrame(DMV_FilmLoopInfo* pFLoop, int iFrame);
void DMV_GetFilmLoopPosition(DMV_FilmLoopInfo* pFLoop, Vector2_structVector* pOut);
void DMV_SetFilmLoopPosition(DMV_FilmLoopInfo* pFLoop, const Vector2_structVector* pIn);
// Colour multiplier = each byte / 255.
void DMV_SetFilmLoopColor(DMV_FilmLoopInfo* pFLoop, int iRed, int iGreen, int iBlue, int iAlpha);
// The alpha multiplier times f.
void DMV_SetFilmLoopAlpha(DMV_FilmLoopInfo* pFLoop, float f);

// Pictures: sizes and positions in pixels, through the placement of the drawing.
void DMV_GetSpriteSize(DMV_SpriteInfo* pSprite, Vector2_structVector* pOut);
void DMV_GetSpriteRawCenter(DMV_SpriteInfo* pSprite, Vector2_structVector* pOut);
void DMV_GetSpriteScreenBounds(DMV_SpriteInfo* pSprite, Vector2_structVector* pTopLeft,
                               Vector2_structVector* pBottomRight);
void DMV_GetSpriteMatrix(DMV_SpriteInfo* pSprite, Matrix3x3_tMatrix* pOut);
// The translation rounded (adding 0.5 and truncating).
void DMV_GetSpritePosition2(DMV_SpriteInfo* pSprite, int* pX, int* pY);
void DMV_ChangeSpritePosition(DMV_SpriteInfo* pSprite, float dx, float dy);
void DMV_SetSpriteX(DMV_SpriteInfo* pSprite, float x);
void DMV_SetSpriteY(DMV_SpriteInfo* pSprite, float y);
void DMV_ScaleSprite(DMV_SpriteInfo* pSprite, float sx, float sy);
// A rotation by degrees applied before the placement.
void DMV_RotateSprite(DMV_SpriteInfo* pSprite, float fDegrees);
void DMV_SetSpriteColor(DMV_SpriteInfo* pSprite, int iRed, int iGreen, int iBlue, int iAlpha);
void DMV_SetSpriteAlpha(DMV_SpriteInfo* pSprite, float f);

// ---- the menu history ----
//
// The forms below act on the movie (null: the current one). While the headless screen driver
// drives screens (a handler set, or no movie playing) they act on the driver's history instead.

// The movie's menu history. Two words per screen, so depth -2 is the current screen, -4 the
// one before it and -6 the one before that; dmvsym_Null outside the history.
dmvSymbolType DMV_GetPrevMenu(int iDepth);
// The label of the screen shown (dmvsym_Null without one).
dmvSymbolType DMV_GetCurrentMenu();
// Sends the movie to a screen's marker, or back one page (dmvsym_PreviousPage), two or three, as
// if a button had been taken; while a screen is entering or leaving the marker is latched until
// the next screen hold. 0 for marker 0, the current screen or a marker the movie lacks (with a
// line); else 1.
int DMV_ForceMenuToMarker(DMV_structMovie* pMovie, dmvSymbolType marker);
// Takes the current screen off the menu history without winding back to it, so the next marker
// replaces it (back then returns to the screen before it).
void DMV_PopMenuStackFrameNoWind(DMV_structMovie* pMovie);
// Which pad owns the menus: 0 or 100 (any pad) are always taken; a port + 1 (1-4) only while no
// pad owns them; anything else is ignored.
void DMV_SetControlOwner(DMV_structMovie* pMovie, int iOwner);
// The owner; a detached owning pad is dropped first (owner 0).
int DMV_GetControlOwner(DMV_structMovie* pMovie);

// ---- the headless screen driver ----

// Whether the driver serves the menu-history forms above, and its side of them.
bool DMV_DriverServes();
dmvSymbolType DMV_DriverPrevMenu(int iDepth);
dmvSymbolType DMV_DriverCurrentMenu();
int DMV_DriverForceMenuToMarker(dmvSymbolType marker);
void DMV_DriverPopMenuStackFrameNoWind();
void DMV_DriverSetControlOwner(int iOwner);
int DMV_DriverControlOwner();

// Where the driver's lines go (screen changes, dialogs, answers); null prints nothing.
void DMV_DriverSetEcho(FILE* pOut);
// The open movie's name (null when none) and how often it was updated since it was opened.
const char* DMV_OpenMovieName();
uint32_t DMV_MovieUpdates();
// The film loop the playing movie shows (dmvsym_Null: none).
void DMV_DriverShowFilmLoop(dmvSymbolType iFilmLoopName);
[[gnu::format(printf, 1, 2)]] void DMV_DriverPrint(const char* pFormat, ...);
// The handler of every screen driven, or null for screens without one. Forgets the history.
void DMV_DriverSetHandler(DMV_tScreenHandler pfHandler);
// The movie goes to a screen as a menu choice would: endOfScreen to the screen left, then
// firstOfScreen and startOfScreen to the new one.
void DMV_DriverGoTo(dmvSymbolType screen);
// One frame: startOfFrame to the screen, then to the dialogs' handler.
void DMV_DriverFrame();
// A button: an open dialog takes it first; else the handler, and unless it vetoed, the movie's
// own action (back goes to the previous page, whose screen gets startOfScreen only, as on the
// movie).
void DMV_DriverButton(dmvSymbolType button, int iItem);
// Answers the open question as a player would (dialog_Answer: choice iAnswer, then its close
// key, frames run until it is answered), then follows where its flow sent the movie.
void DMV_DriverAnswer(int iAnswer);
// Data requests of the current screen (the playing movie's when the driver does not serve). The
// integer answer, or 0 with *pbAnswered 0.
int DMV_DriverIntRequest(dmvSymbolType field, int* pbAnswered);
// The text answer (empty when none), valid until the next request.
const char* DMV_DriverStringRequest(dmvSymbolType field);
void DMV_DriverSpriteRequest(dmvSymbolType field, DMV_SpriteInfo* pSprite);
// A film-loop request of the current screen: the handler colours the loop (left alone when it
// does not answer); answers whether it answered.
int DMV_DriverFilmLoopRequest(dmvSymbolType field, DMV_FilmLoopInfo* pFilmLoop);
