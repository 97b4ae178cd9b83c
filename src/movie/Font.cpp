// The bitmap-font driver: font blocks, the current text state, layout with control codes and
// drawing with a drop shadow.

#include "src/movie/Font.h"

#include <cmath>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/movie/DMVFile.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Mesh.h"
#include "src/movie/Shape.h"

namespace
{

// A block is a 20-byte header followed by 12-byte cells, the first for code 33.
constexpr int _kHeaderBytes = 20;
constexpr int _kCharBytes = 12;
constexpr int _kMaxFonts = 64;
constexpr int _kLastScreenRow = 481;  // a line starting at or below it is dropped

struct _tCharacter
{
    int16_t iU, iV, iW, iH;
    int8_t iXOffset, iYOffset, iWidth;
};

// The fonts of the movie the loader saw last (the file is never written, so the symbols live
// here rather than in the blocks).
struct _tFonts
{
    const DMV_tMovieFile* pFile;
    const uint8_t* pBuffer;  // the file's bytes when its fonts were read
    int nFonts;
    Font_tFont aFonts[_kMaxFonts];
};
_tFonts _fonts;

// The search stops at the row with symbol 0, so new rows go before it.
constexpr _tFlashFontFixData _aFlashFontFixTab[] = {
    {dmvsym_Arial12, 0, -1},
    {dmvsym_Arial13, 0, -2},
    {dmvSymbolType(0), 0, 0},
};
constexpr _tFlashFontFixData _defaultFlashFontFix = {dmvSymbolType(0), 0, 0};

// Control code 3 indexes this table. Entry 0 cannot be chosen from within a text, where a zero
// argument ends the text.
constexpr RwRGBA _aFontColorTable[10] = {
    {0, 0, 0, 0},        {242, 242, 242, 255}, {209, 209, 209, 255}, {138, 138, 138, 255},
    {40, 40, 40, 255},   {255, 64, 44, 255},   {44, 255, 44, 255},   {44, 150, 255, 255},
    {255, 217, 91, 255}, {212, 174, 91, 255},
};

constexpr int _vDropShadowOffset = 2;
constexpr RwRGBAReal _vDropShadowMultiplier = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr RwRGBAReal _vTextMultiplier = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr RwRGBAReal zeroColor = {0.0f, 0.0f, 0.0f, 0.0f};

const DMF_tFontInfo _defaultFontInfo = {
    {480, 0, 0, 640},     dmvsym_JustifyLeft,   0,       0,       255, {0, 0},
    {1024, 1024},         {255, 255, 255, 255}, nullptr, nullptr, 0,   -1,
    &_defaultFlashFontFix};

DMF_tFontInfo _crtInfo = _defaultFontInfo;
DMF_tFontInfo* _crtInfoPtr = &_crtInfo;
// Only iWidth is ever filled in; with iW at 0 a space moves the pen and draws nothing.
_tCharacter _spaceCharacter = {};
constexpr _tCharacter _nullCharacter = {};
CMesh* _pMesh = nullptr;
CMesh _theMesh = {};

int16_t _Le16(const uint8_t* p)
{
    // Read byte by byte, so a field needs no alignment; the cast brings back the sign of negative
    // values.
    return int16_t(p[0] | p[1] << 8);
}

// Answers a pointer to one static cell that the next call overwrites, so a caller that needs it
// longer copies it. Code 65 is read 20 + 12 * 32 = 404 bytes into the block. A code without a cell
// gets the empty character, which neither draws nor moves the pen.
const _tCharacter* _GetCharInfoPtr(int c)
{
    const Font_tFont* pFont = _crtInfoPtr->pFont;
    if (c == 32)
        return &_spaceCharacter;
    if (pFont == nullptr || c < 33 || c > pFont->iLastChar || c - 33 >= pFont->iChars)
        return &_nullCharacter;
    static _tCharacter s_char;
    const uint8_t* p = pFont->pBlock + _kHeaderBytes + _kCharBytes * (c - 33);
    s_char = {_Le16(p),     _Le16(p + 2), _Le16(p + 4), _Le16(p + 6),
              int8_t(p[8]), int8_t(p[9]), int8_t(p[10])};
    return &s_char;
}

const _tFlashFontFixData* _FixFor(dmvSymbolType sym)
{
    for (const _tFlashFontFixData& row : _aFlashFontFixTab)
    {
        if (row.iFontSymbol == 0)
            break;
        if (row.iFontSymbol == sym)
            return &row;
    }
    return &_defaultFlashFontFix;
}

// The fonts of the current movie, read again when another file became current.
const _tFonts& _Fonts()
{
    const DMV_tMovieFile* pFile = DMV_GetCurrentMovieFile();
    // The buffer is compared too, in case the same file object now holds another one. Loading
    // refills aFonts in place, so a Font_tFont pointer taken earlier may describe another font
    // afterwards.
    if (pFile != _fonts.pFile || (pFile != nullptr && pFile->pBuffer != _fonts.pBuffer))
        DMF_LoadFonts(DMV_CurrentMoviePtr);
    return _fonts;
}

void _SelectFont(const Font_tFont* pFont, dmvSymbolType fixSymbol)
{
    DMF_tFontInfo& s = *_crtInfoPtr;
    s.pFont = pFont;
    if (pFont == nullptr)
    {
        // pFFD keeps its last value, so layout can use it without a null check.
        s.iFontTexture = -1;
        return;
    }
    s.iFontTexture = pFont->iTextureIndex;
    _spaceCharacter.iWidth = int8_t(pFont->iSpaceChar);
    s.pFFD = _FixFor(fixSymbol);
}

uint8_t _Scaled(int alpha, int range)
{
    // The division is by 256, so alpha 255 becomes 254 at range 255 and 127 at range 128.
    return uint8_t((alpha * range) / 256);
}

void _PrintAChar(int c, int* pX, int y)
{
    const _tCharacter* pChar = _GetCharInfoPtr(c);
    const DMF_tFontInfo& s = *_crtInfoPtr;
    if (pChar->iW != 0 && _pMesh != nullptr)
    {
        DMV_DCTextureRecord rec;
        RwTexture* pTexture = nullptr;
        if (DMV_GetTextureRecord(DMV_CurrentMoviePtr, s.iFontTexture, &rec, &pTexture))
        {
            // Set for each character because control codes can change the colour within a text.
            theEdgeList.SetSolidColor(&s.color);
            theEdgeList.SetTexture(pTexture);
            const float us = rec.uSize, vs = rec.vSize;
            const float uL = float(pChar->iU) * us, vT = float(pChar->iV) * vs;
            const float uR = uL + float(1 + pChar->iW) * us, vB = vT + float(1 + pChar->iH) * vs;
            const RwV2d uv0 = {uL, vT}, uv1 = {uR, vT}, uv2 = {uR, vB}, uv3 = {uL, vB};
            theEdgeList.SetUV(nullptr, &uv0, &uv1, &uv2, &uv3);
            theEdgeList.AddRect(*pX + pChar->iXOffset, y + pChar->iYOffset, pChar->iW, pChar->iH,
                                _pMesh);
        }
    }
    *pX += pChar->iWidth;
}

// Lays the queued text out into _pMesh.
void _OutString(const char* pText)
{
    if (pText == nullptr || *pText == '\0')
        return;
    // Clears the shared edge list, so no outline may be in progress when a text is flushed.
    theEdgeList.Init();
    DMF_tFontInfo& s = *_crtInfoPtr;
    int y = s.win.top + s.pos.y + s.pFFD->iFirstRowOffset;
    const auto* p = reinterpret_cast<const uint8_t*>(pText);
    bool bEnd = false;
    while (!bEnd)
    {
        int x;
        if (s.justify == dmvsym_JustifyLeft)
            x = s.win.left + s.pos.x;
        else
        {
            // Measured anew for each line. Any justification other than left or centre acts as
            // right: a line of 200 in a window 640 wide starts at 220 when centred and at 440 on
            // the right. pos.x counts only for left.
            const int w = DMV_GetStringWidth(reinterpret_cast<const char*>(p));
            const int room = s.win.right - s.win.left - w;
            x = s.win.left + (s.justify == dmvsym_JustifyCenter ? room / 2 : room);
        }
        bool bNewLine = false;
        while (!bEnd && !bNewLine)
        {
            const int c = *p;
            if (c >= 15)
            {
                _PrintAChar(c, &x, y);
                ++p;
                continue;
            }
            if (c == 0)
            {
                bEnd = true;
                break;
            }
            if (c == 10)
            {
                ++p;
                bNewLine = true;
                break;
            }
            if (c == 8 || c == 9)
            {
                ++p;
                continue;
            }
            // Two-byte codes: an argument that is the terminator ends the text.
            if (p[1] == 0)
            {
                bEnd = true;
                break;
            }
            // Signed, so moves can go back or up; the casts below turn a byte of 240, read as -16,
            // into 240 again. As a zero byte ends the text, no argument can be 0.
            const int arg = int8_t(p[1]);
            switch (c)
            {
            case 1: x += arg; break;
            case 2: y += arg; break;
            case 3: DMF_SetColorByInx(arg); break;
            case 4:
                s.iAlphaRange = uint8_t(arg);
                s.color.alpha = uint8_t(arg);
                break;
            // The shadow is drawn for the whole mesh after layout, so the last code 5 decides for
            // the entire text.
            case 5: s.iDropShadow = arg == 2 ? 1 : 0; break;
            case 11: DMF_SetFontInternal(int8_t(arg)); break;
            case 12: s.color.red = uint8_t(arg); break;
            case 13: s.color.green = uint8_t(arg); break;
            case 14: s.color.blue = uint8_t(arg); break;
            default: break;
            }
            p += 2;
        }
        if (bNewLine)
        {
            const int iMaxHeight = s.pFont != nullptr ? s.pFont->iMaxHeight : 0;
            // A line height of 16 with Arial13's -2 and a leading of 1 steps 15 pixels.
            y += s.pFFD->iLeadingDelta + iMaxHeight + s.iLeading;
            if (y >= _kLastScreenRow)
                bEnd = true;
        }
    }
    // Leaves pos.y at the last line without the offsets added at the start, so a following text
    // does not add them twice.
    s.pos.y = y - (s.pFFD->iFirstRowOffset + s.win.top);
}

void _DrawMesh(CMesh* pMesh, const Matrix3x3_tMatrix* pMatrix, const RwRGBAReal& multiplier)
{
    Matrix3x3_tMatrix m = *pMatrix;
    // Text is placed on whole pixels: x = 10.4 becomes 10, while y = 10.4 becomes 11, because y is
    // rounded and also moved one row down. Scales within 0.05 of 1 are then set to exactly 1.
    m.aaf[2][0] = std::floor(m.aaf[2][0] + 0.5f);
    m.aaf[2][1] = std::floor(m.aaf[2][1] + 1.5f);
    for (int i = 0; i < 2; ++i)
        if (m.aaf[i][i] > 0.95f && m.aaf[i][i] < 1.05f)
            m.aaf[i][i] = 1.0f;
    const RwRGBA& c = _crtInfoPtr->color;
    // Dark text gets no shadow; the limit of 41 just takes in the table's 40, 40, 40.
    const bool bDark = c.red < 41 && c.green < 41 && c.blue < 41;
    if (_crtInfoPtr->iDropShadow && !bDark)
    {
        // The shadow's transform replaces the text's in the shared target list, so a shadowed
        // text is always transformed afresh.
        pMesh->SetFastDraw(0);
        Matrix3x3_tMatrix shadow = m;
        shadow.aaf[2][0] += float(_vDropShadowOffset);
        shadow.aaf[2][1] += float(_vDropShadowOffset);
        pMesh->Draw(&shadow, _vDropShadowMultiplier, zeroColor);
    }
    pMesh->Draw(&m, multiplier, zeroColor);
}

}  // namespace

int DMF_LoadFonts(DMV_structMovie* pMovie)
{
    _fonts.pFile = nullptr;
    _fonts.pBuffer = nullptr;
    _fonts.nFonts = 0;
    DMV_tMovieFile* pFile = pMovie != nullptr ? pMovie->movieSource : DMV_GetCurrentMovieFile();
    if (pFile == nullptr)
        return 0;
    _fonts.pFile = pFile;
    _fonts.pBuffer = pFile->pBuffer;
    // Each block starts with its own size, which leads to the next one.
    uint32_t at = pFile->auiTable[DMV_TABLE_fontTable];
    while (_fonts.nFonts < _kMaxFonts && at + 4 <= pFile->uiSize)
    {
        const uint8_t* p = pFile->pBuffer + at;
        const uint32_t uiSize = uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24;
        // A block under its header or past the file ends the chain.
        if (uiSize < uint32_t(_kHeaderBytes) || uiSize > pFile->uiSize - at)
            break;
        Font_tFont& f = _fonts.aFonts[_fonts.nFonts++];
        // Points into the file's buffer, so it is good only as long as that buffer is.
        f.pBlock = p;
        f.iFontSymbol = dmvSymbolType(DMV_IDToSymValue(pFile, _Le16(p + 4)));
        f.iTextureIndex = _Le16(p + 6);
        f.iMaxHeight = int8_t(p[9]);
        f.iSpaceChar = int8_t(p[11]);
        f.iLastChar = _Le16(p + 14);
        // Counts whole cells only: a block of 1160 bytes holds 95, for codes 33 to 127.
        f.iChars = int(uiSize - _kHeaderBytes) / _kCharBytes;
        at += uiSize;
    }
    return 0;
}

int DMF_FontCount()
{
    return _Fonts().nFonts;
}

void DMF_NewFrame()
{
    _crtInfoPtr = &_crtInfo;
    // This also drops the font and any queued text, so a font must be selected again before text
    // can show.
    _crtInfo = _defaultFontInfo;
}

const DMF_tFontInfo* DMF_CurrentInfo()
{
    return _crtInfoPtr;
}

int DMF_SetFontExternal(dmvSymbolType newFont)
{
    const _tFonts& fonts = _Fonts();
    const Font_tFont* pFont = nullptr;
    // Follows the symbol searched for, so after falling back to Arial15 the line adjustments are
    // looked up for Arial15 and not for newFont.
    dmvSymbolType fix = newFont;
    for (int pass = 0; pass < 2 && pFont == nullptr; ++pass)
    {
        for (int i = 0; i < fonts.nFonts; ++i)
            if (fonts.aFonts[i].iFontSymbol == fix)
            {
                pFont = &fonts.aFonts[i];
                break;
            }
        if (pFont == nullptr)
            fix = dmvsym_Arial15;
    }
    _SelectFont(pFont, fix);
    return pFont != nullptr;
}

int DMF_CurrentFontIndex()
{
    const _tFonts& fonts = _Fonts();
    const Font_tFont* pFont = _crtInfoPtr->pFont;
    if (pFont < fonts.aFonts || pFont >= fonts.aFonts + fonts.nFonts)
        return 0;
    return int(pFont - fonts.aFonts) + 1;
}

int DMF_SetFontInternal(int8_t iFontIndex)
{
    const _tFonts& fonts = _Fonts();
    // An index out of range leaves no font set, and printable characters then draw nothing.
    const Font_tFont* pFont =
        iFontIndex >= 1 && iFontIndex <= fonts.nFonts ? &fonts.aFonts[iFontIndex - 1] : nullptr;
    _SelectFont(pFont, pFont != nullptr ? pFont->iFontSymbol : dmvSymbolType(0));
    return pFont != nullptr;
}

void DMF_SetWin(int left, int top, int width, int height)
{
    DMF_tFontInfo& s = *_crtInfoPtr;
    s.win = {top, left, top + height, left + width};
    // The pen goes back to the window's corner, so DMF_SetPos has to come after this call.
    s.pos = {0, 0};
}

void DMF_SetPos(int x, int y)
{
    _crtInfoPtr->pos = {x, y};
}

dmvSymbolType DMF_SetJustifyExternal(dmvSymbolType justifyCode)
{
    const dmvSymbolType old = _crtInfoPtr->justify;
    _crtInfoPtr->justify = justifyCode;
    return old;
}

int DMF_SetDropShadow(int iOn)
{
    const int old = _crtInfoPtr->iDropShadow;
    _crtInfoPtr->iDropShadow = iOn;
    return old;
}

void DMV_SetLeading(int iLeading)
{
    _crtInfoPtr->iLeading = iLeading;
}

void DMF_SetColor(const RwRGBA* pColor)
{
    DMF_tFontInfo& s = *_crtInfoPtr;
    s.color = {pColor->red, pColor->green, pColor->blue, _Scaled(pColor->alpha, s.iAlphaRange)};
}

void DMF_SetColorByInx(int code)
{
    if (code >= 0 && code < int(sizeof _aFontColorTable / sizeof _aFontColorTable[0]))
        DMF_SetColor(&_aFontColorTable[code]);
}

void DMF_SetAlpha(int alpha)
{
    // The current colour takes this alpha directly; colours set later are scaled by the range
    // instead.
    _crtInfoPtr->iAlphaRange = alpha;
    _crtInfoPtr->color.alpha = uint8_t(alpha);
}

int DMF_GetFontInfo(int* pWidth, int* pHeight, int* pLeading)
{
    const DMF_tFontInfo& s = *_crtInfoPtr;
    if (s.pFont == nullptr)
        return 0;
    if (pWidth != nullptr)
        *pWidth = s.pFont->iSpaceChar;
    if (pHeight != nullptr)
        *pHeight = s.pFont->iMaxHeight;
    if (pLeading != nullptr)
        *pLeading = s.iLeading + s.pFFD->iLeadingDelta;
    return s.pFont->iFontSymbol;
}

int DMV_GetCharacterDWidth(int c)
{
    if (_crtInfoPtr->pFont == nullptr)
        return 0;
    // The mask lets a negative char value be passed for codes above 127.
    return _GetCharInfoPtr(c & 0xFF)->iWidth;
}

int DMV_GetStringWidth(const char* pText)
{
    if (pText == nullptr || _crtInfoPtr->pFont == nullptr)
        return 0;
    int sum = 0;
    _tCharacter last = {};
    for (const char* p = pText; *p != '\0' && *p != '\n';)
    {
        if (int8_t(*p) < 15)
        {
            if (p[1] == '\0')
                break;
            p += 2;
            continue;
        }
        last = *_GetCharInfoPtr(uint8_t(*p));
        sum += last.iWidth;
        ++p;
    }
    // The last character counts by its cell, not its advance: advances of 8 and 8 with a last iW
    // of 5 and iXOffset of 1 give 16 - 8 + 5 + 2 = 15. A trailing space adds nothing.
    if (sum >= 1)
        sum = sum - last.iWidth + last.iW + 2 * last.iXOffset;
    return sum;
}

void DMF_Puts(const char* pText)
{
    // Only the pointer is kept, so the text must live until the flush; a second text replaces the
    // first.
    _crtInfoPtr->string = pText;
}

void DMF_FlushExternal()
{
    if (_crtInfoPtr->string == nullptr)
        return;
    _theMesh.Init();
    _pMesh = &_theMesh;
    _OutString(_crtInfoPtr->string);
    Matrix3x3_tMatrix identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    _DrawMesh(&_theMesh, &identity, _vTextMultiplier);
    _theMesh.DeInit();
    _pMesh = nullptr;
    _crtInfoPtr->string = nullptr;
}

void DMF_FlushInternal(int bDirty, const CFlashPlaceObject* pPlacement, CMesh* pMesh)
{
    // When not dirty, the mesh is drawn from its earlier layout and the queued string is dropped
    // unread.
    if (bDirty && _crtInfoPtr->string != nullptr)
    {
        _pMesh = pMesh;
        _OutString(_crtInfoPtr->string);
        _pMesh = nullptr;
    }
    const float* mul = pPlacement->m_cxColorTransform.multiplier;
    const RwRGBAReal multiplier = {mul[0], mul[1], mul[2], mul[3]};
    _DrawMesh(pMesh, &pPlacement->m_matMatrix, multiplier);
    _crtInfoPtr->string = nullptr;
}
