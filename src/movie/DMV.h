#pragma once
// Movie UI framework: what the frame loop, the modes and the screen handlers call of it.
// Stand-in until the movie framework is built: no movie is read or drawn. An opened movie only
// runs its start-up callback at its first update; a headless screen driver sends a screen
// handler the events the movie would (first and start of screen, frames, buttons, data
// requests) and keeps the menu history, so screen handlers run and can be scripted.

#include "src/movie/DMVSymbols.h"

#include <cstdint>
#include <cstdio>

struct DMV_structMovie;

// Update handler of the loading-movie mode: advances the playing movie by one step.
void DMV_MovieUpdateHandler(uint32_t uiFrame, float fStep);

// Closes a movie; null closes the current one.
void DMV_CloseMovie(DMV_structMovie* pMovie);

// Stand-in entry: starts the named movie; pfStartup (may be null) runs once at its first
// update, as a movie's own start-up callback does.
void DMV_OpenMovie(const char* pName, void (*pfStartup)());

// Non-zero while a movie is open.
int DMV_IsMoviePlaying();

// ---- screen handlers ----

// What a screen handler receives for one event.
struct DMV_CallBackInfo
{
    dmvSymbolType action;        // the event: first/start/end of screen, a button, a request
    dmvSymbolType field;         // the screen element a request or button concerns
    dmvSymbolType subSectionID;  // the screen
    float fTimeElapsed;          // seconds since the last frame
    int itemNumb;                // the chosen menu item
    int* buffer;                 // answer area of a data request
    int bufferSize;              // its size in bytes
};

// The bounds a sprite request draws into (screen pixels).
struct DMV_SpriteInfo
{
    float fX, fY, fWidth, fHeight;
};

// A film loop a handler colours (stand-in: only its colour).
struct DMV_FilmLoopInfo
{
    uint8_t r, g, b, a;
};
void DMV_SetFilmLoopColor(DMV_FilmLoopInfo* pFilmLoop, int iRed, int iGreen, int iBlue, int iAlpha);
// Fills pFLoop and answers it when the playing movie holds the film loop named iFilmLoopName;
// null otherwise. (Stand-in: only the film loop the driver was told is showing.)
DMV_FilmLoopInfo* DMV_FindFilmLoopByName(DMV_FilmLoopInfo* pFLoop, dmvSymbolType iFilmLoopName);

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
void* DMV_AnswerInt(int iValue);
[[gnu::format(printf, 2, 3)]] void* DMV_AnswerText(DMV_CallBackInfo* pInfo, const char* pFormat,
                                                   ...);

// A screen handler: answers null, or the address of the answer it filled.
using DMV_tScreenHandler = void* (*)(DMV_CallBackInfo* pInfo);

// The movie's menu history. Two words per screen, so depth -2 is the current screen, -4 the
// one before it and -6 the one before that; dmvsym_Null past the history's start.
dmvSymbolType DMV_GetPrevMenu(int iDepth);
dmvSymbolType DMV_GetCurrentMenu();
// Sends the movie (null: the current one) to a screen's marker, or back one page
// (dmvsym_PreviousPage) or three (dmvsym_ThreePagesBack); done once the caller returns.
void DMV_ForceMenuToMarker(DMV_structMovie* pMovie, dmvSymbolType marker);
// Takes the current screen off the menu history without winding back to it, so the next marker
// replaces it (back then returns to the screen before it).
void DMV_PopMenuStackFrameNoWind(DMV_structMovie* pMovie);
// Which controller owns the menus: 100 during the in-game save screen, else a port + 1.
void DMV_SetControlOwner(DMV_structMovie* pMovie, int iOwner);
int DMV_GetControlOwner();

// ---- the stand-in's screen driver ----

// Where the driver's lines go (screen changes, dialogs, answers); null prints nothing.
void DMV_StandInSetEcho(FILE* pOut);
// The open movie's name (null when none) and how often it was updated since it was opened.
const char* DMV_StandInMovieName();
uint32_t DMV_StandInMovieUpdates();
// The film loop the playing movie shows (dmvsym_Null: none).
void DMV_StandInShowFilmLoop(dmvSymbolType iFilmLoopName);
[[gnu::format(printf, 1, 2)]] void DMV_StandInPrint(const char* pFormat, ...);
// The handler of every screen driven, or null for screens without one. Forgets the history.
void DMV_StandInSetHandler(DMV_tScreenHandler pfHandler);
// The movie goes to a screen as a menu choice would: endOfScreen to the screen left, then
// firstOfScreen and startOfScreen to the new one.
void DMV_StandInGoTo(dmvSymbolType screen);
// One frame: startOfFrame to the screen (not while the typewriter covers it), then one frame
// of the open dialog.
void DMV_StandInFrame();
// A button: an open dialog or the typewriter takes it first; else the handler, and unless it
// vetoed, the movie's own action (back goes to the previous page).
void DMV_StandInButton(dmvSymbolType button, int iItem);
// Answers the open question (as its buttons would), then follows where its flow sent the
// movie.
void DMV_StandInAnswer(int iAnswer);
// Data requests of the current screen. The integer answer, or 0 with *pbAnswered 0.
int DMV_StandInIntRequest(dmvSymbolType field, int* pbAnswered);
// The text answer (empty when none), valid until the next request.
const char* DMV_StandInStringRequest(dmvSymbolType field);
void DMV_StandInSpriteRequest(dmvSymbolType field, DMV_SpriteInfo* pSprite);
// A film-loop request of the current screen: the handler colours the loop (left alone when it
// does not answer); answers whether it answered.
int DMV_StandInFilmLoopRequest(dmvSymbolType field, DMV_FilmLoopInfo* pFilmLoop);
// The typewriter stand-in leaves the screen and comes back to it.
void DMV_StandInLeaveForTypewriter();
void DMV_StandInReturnFromTypewriter();
int DMV_StandInTypewriterIsOpen();
