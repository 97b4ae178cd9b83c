#pragma once
// The bitmap-font text driver: fonts travel inside each movie (a font image in one of its
// textures and a table of character cells). One current text state: a caller starts with
// DMF_NewFrame, selects font, window, justification, colour and shadow, queues a text with
// DMF_Puts and flushes. Texts carry in-band control codes (below 15) for moves, colours, alpha,
// shadow and font changes. Widths and positions are in whole pixels.

#include <cstdint>

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/movie/DMVSymbols.h"

struct CMesh;
struct CFlashPlaceObject;
struct DMV_structMovie;

// A font block of the current movie, as the loader checked it.
struct Font_tFont
{
    const uint8_t* pBlock;  // the block's header
    int iChars;             // character entries inside the block (codes 33 ..)
    dmvSymbolType iFontSymbol;
    int iTextureIndex;
    int iMaxHeight;  // line height
    int iSpaceChar;  // advance of the space
    int iLastChar;
};

struct _tFlashFontFixData
{
    dmvSymbolType iFontSymbol;
    int iFirstRowOffset;  // pixels added to the first line's y
    int iLeadingDelta;    // pixels added to every line step
};

struct DMF_tWin
{
    int32_t top, left, bottom, right;
};

struct DMF_tPos
{
    int32_t x, y;
};

// The current text state; DMF_NewFrame resets it.
struct DMF_tFontInfo
{
    DMF_tWin win;
    dmvSymbolType justify;
    int32_t wordWrap;  // not used
    int32_t iDropShadow;
    int32_t iAlphaRange;  // 0..255
    DMF_tPos pos;         // pen offset inside the window
    I_tV2S16 scale;       // not used
    RwRGBA color;
    const Font_tFont* pFont;
    const char* string;    // queued by DMF_Puts
    int32_t iLeading;      // extra pixels between lines
    int32_t iFontTexture;  // texture record of the font image, -1 none
    const _tFlashFontFixData* pFFD;
};

// Checks the movie's font blocks and gives each its symbol; answers 0 (loading is done at once).
int DMF_LoadFonts(DMV_structMovie* pMovie);
void DMF_NewFrame();
// Selects a font by symbol (Arial15 when the movie lacks it) or by 1-based block index; answer
// whether a font is set.
int DMF_SetFontExternal(dmvSymbolType newFont);
int DMF_SetFontInternal(int8_t iFontIndex);
// The 1-based block index of the current font (what code 11 selects), 0 with none.
int DMF_CurrentFontIndex();
void DMF_SetWin(int left, int top, int width, int height);
void DMF_SetPos(int x, int y);
dmvSymbolType DMF_SetJustifyExternal(dmvSymbolType justifyCode);
int DMF_SetDropShadow(int iOn);
void DMV_SetLeading(int iLeading);
inline void DMV_SetDepth(int) {}
// Alpha is scaled by the alpha range (x range / 256).
void DMF_SetColor(const RwRGBA* pColor);
void DMF_SetColorByInx(int code);
void DMF_SetAlpha(int alpha);
// The current font's symbol (0 with none) and its space advance, line height and leading.
int DMF_GetFontInfo(int* pWidth, int* pHeight, int* pLeading);
// Advance of one character, and width of a text up to its end or first newline; 0 with no font.
int DMV_GetCharacterDWidth(int c);
int DMV_GetStringWidth(const char* pText);
void DMF_Puts(const char* pText);
// Lays the queued text out into a temporary mesh, draws it unplaced and frees it.
void DMF_FlushExternal();
// Lays the queued text out into pMesh (emptied by the caller) when bDirty, then draws pMesh
// with the placement.
void DMF_FlushInternal(int bDirty, const CFlashPlaceObject* pPlacement, CMesh* pMesh);
// The current state (tests).
const DMF_tFontInfo* DMF_CurrentInfo();
// The current movie's font count (tests, fuzzing).
int DMF_FontCount();
