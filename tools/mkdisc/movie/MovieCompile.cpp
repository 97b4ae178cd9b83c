// The movie compiler: source lines to screens, shapes, texts, buttons and scripts, then the
// binary's blocks. Every figure is whole twips, every table is written in source order, so a
// source compiles to the same bytes every time.

#include "tools/mkdisc/movie/MovieCompile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "src/movie/DMVFile.h"
#include "tools/mkdisc/movie/MovieFonts.h"
#include "tools/mkdisc/movie/MovieGeometry.h"

namespace
{

constexpr int kWidth = 640;
constexpr int kHeight = 480;  // the frame shows lines 16-463
constexpr int kMaxNames = 2047;
constexpr int kMaxDepth = 607;
constexpr int kMaxFillStyles = 32;
constexpr int kContentDepth = 1;  // a screen's sprite on the main timeline
constexpr int kKeysDepth = 2;     // the hidden back/advance button
constexpr int kMaxStripFrames = 64;
constexpr int kMaxIcon = 127;     // the highest picture number of the icons
constexpr int kOverlayDepth = 3;  // the main timeline's elements above every screen start here

// The glue functions scripts may call, with the parameter their declaration names.
struct _tGlue
{
    const char* pName;
    const char* pParameter;  // null: none
};
constexpr _tGlue _aGlue[] = {
    {"AGlue_StartMovie", nullptr},
    {"AGlue_MenuIntro", "iFrameRef"},
    {"AGlue_MenuHold", nullptr},
    {"AGlue_PushAndGo", "iFrameRef"},
    {"AGlue_MenuExit", nullptr},
    {"AGlue_HitHelpKey", nullptr},
    {"AGlue_HitBackKey", nullptr},
    {"AGlue_HitAdvanceKey", nullptr},
    {"AGlue_HitActionKey", nullptr},
    {"AGlue_SetFrameNumberForObject", "movieClipObject"},
    {"AGlue_HideMovieClip", "movieClipObject"},
    {"AGlue_EnableMovieClipRTC", "movieClipObject"},
    {"AGlue_EnableShapeRTC", "movieClipObject"},
    {"AGlue_SetFrameBasedOnTargetPlatform", "movieClipObject"},
};

// Condition words of a button's scripts.
constexpr uint16_t kOnPress = 4;
constexpr uint16_t kOnKeyA = 0xC200;
constexpr uint16_t kOnKeyB = 0xC400;
constexpr uint16_t kOnKeyC = 0xC600;

struct _tFail
{
    std::string sText;
};

void _Put16(std::vector<uint8_t>* p, uint32_t v)
{
    p->push_back(uint8_t(v));
    p->push_back(uint8_t(v >> 8));
}

void _Put32(std::vector<uint8_t>* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p->push_back(uint8_t(v >> (8 * k)));
}

void _PutString(std::vector<uint8_t>* p, const std::string& s)
{
    p->insert(p->end(), s.begin(), s.end());
    p->push_back(0);
}

void _PutRGBA(std::vector<uint8_t>* p, uint32_t rgba, bool bAlpha = true)
{
    for (int k = 3; k >= (bAlpha ? 0 : 1); --k)
        p->push_back(uint8_t(rgba >> (8 * k)));
}

std::vector<uint8_t> _Record(int code, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> r = {uint8_t(code)};
    _Put16(&r, uint32_t(payload.size()));
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

// Bit fields, most significant bit first; Flush pads to the byte.
struct _tBits
{
    std::vector<uint8_t>* p;
    int used = 8;
    void Put(uint32_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
        {
            if (used == 8)
            {
                p->push_back(0);
                used = 0;
            }
            if ((v >> i) & 1u)
                p->back() |= uint8_t(0x80u >> used);
            ++used;
        }
    }
    void PutS(int32_t v, int n)
    {
        Put(uint32_t(v) & (n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u), n);
    }
};

// Bits a signed field needs for every value given (at least 1).
int _SBits(std::initializer_list<int32_t> values)
{
    int n = 1;
    for (int32_t v : values)
    {
        int b = 1;
        while (b < 32 && (v < -(int64_t(1) << (b - 1)) || v >= (int64_t(1) << (b - 1))))
            ++b;
        n = std::max(n, b);
    }
    return n;
}

void _PutRect(std::vector<uint8_t>* p, int x0, int x1, int y0, int y1)
{
    _tBits b{p};
    const int n = _SBits({x0, x1, y0, y1});
    b.Put(uint32_t(n), 5);
    b.PutS(x0, n);
    b.PutS(x1, n);
    b.PutS(y0, n);
    b.PutS(y1, n);
}

// A translation-only MATRIX (twips).
void _PutMatrix(std::vector<uint8_t>* p, int tx, int ty, int32_t scaleX = 0x10000,
                int32_t scaleY = 0x10000)
{
    _tBits b{p};
    if (scaleX != 0x10000 || scaleY != 0x10000)
    {
        const int n = _SBits({scaleX, scaleY});
        b.Put(1, 1);
        b.Put(uint32_t(n), 5);
        b.PutS(scaleX, n);
        b.PutS(scaleY, n);
    }
    else
    {
        b.Put(0, 1);
    }
    b.Put(0, 1);
    const int n = tx == 0 && ty == 0 ? 0 : _SBits({tx, ty});
    b.Put(uint32_t(n), 5);
    if (n > 0)
    {
        b.PutS(tx, n);
        b.PutS(ty, n);
    }
}

// The identity colour transform with alpha: no add, no multiply.
void _PutNoCxform(std::vector<uint8_t>* p)
{
    p->push_back(0);
}

// A colour transform with alpha that multiplies alpha by a / 255.
void _PutAlphaCxform(std::vector<uint8_t>* p, int a)
{
    _tBits b{p};
    const int n = _SBits({255, a});
    b.Put(0, 1);
    b.Put(1, 1);
    b.Put(uint32_t(n), 4);
    for (int v : {255, 255, 255, a})
        b.PutS(v, n);
}

struct _tFill
{
    int type = 0;    // 0 solid, 0x10 x-gradient, 0x41 clipped bitmap
    int bitmap = 0;  // the bitmap character of a bitmap fill
    uint32_t rgba = 0xFFFFFFFFu;
    uint32_t rgbaTo = 0xFFFFFFFFu;
    int gx0 = 0, gx1 = 0;  // the gradient's span in twips
    bool bNone = false;    // an outline with no fill (a stroke only)
};

struct _tStroke
{
    int widthTwips = 0;  // 0: none
    uint32_t rgba = 0;
};

// One piece of a shape: an outline and its styles.
struct _tPiece
{
    MkGeo_tOutline outline;
    _tFill fill;
    _tStroke stroke;
};

struct _tScript
{
    uint16_t condition;
    std::vector<uint8_t> actions;
};

// A texture of the movie's own: a plain or two-colour checked image in material set 1-4.
struct _tTexture
{
    std::string sName;  // as the source names it
    int set = 1;
    int w = 0, h = 0;
    uint32_t rgba = 0, rgbaOther = 0;
    bool bChecked = false;
};

// A bitmap character: a texture, or one frame of a strip across it.
struct _tBitmap
{
    int texture;  // into textures
    int frame, frames;
    int character;
};

struct _tScreen
{
    std::string sLabel;
    std::string sNext;  // default target of the advance key; empty: none
    int iSprite = 0;
    int iNextDepth = 1;
    std::vector<uint8_t> content;  // placements of its first frame
    std::vector<uint8_t> actions;  // script of its first frame
};

class _tCompiler
{
public:
    std::vector<std::vector<uint8_t>> characters{1};  // id 0: the main timeline, made last
    std::vector<std::string> names;
    std::map<std::string, int> nameIndex;
    std::vector<std::string> fonts;  // in font-table order
    std::vector<_tScreen> screens;
    std::vector<std::string> usedGlue;
    std::map<std::string, int> components;  // name -> character id
    std::map<std::string, std::vector<_tPiece>> componentPieces;
    std::map<int, std::string> icons;  // picture number -> component
    // The sprites of the pictures without a size: each places the icon chain's base, which is
    // made last (see IconChain), so its id is written into them then.
    std::vector<int> iconPictures;
    // The character an "image" line may take: right after a sized picture or its last image.
    size_t nImageSlot = 0;
    std::string sImageW, sImageH;
    bool bImageCentred = false;
    _tScreen overlay;  // placed on the main timeline above every screen
    bool bOverlay = false;
    // A film loop's move under a pair of markers: in from (dx, dy) off its place over the
    // frames, or out to there; either marker may be absent ("-").
    struct _tSlide
    {
        std::string sIn, sOut;
        int frames;
        int dx, dy;  // twips
        bool bFade;
    };
    struct _tLoop
    {
        std::unique_ptr<_tScreen> content;
        _tScreen* pOuter;
        std::string sName;
        int x, y, depth;
        std::vector<_tSlide> slides;
        // A "pages" block: the pages closed so far (content is the open one, after a "page").
        bool bPages = false;
        bool bPageOpen = false;
        std::vector<std::unique_ptr<_tScreen>> pages;
    };
    // Markers inside film loops: frame, name and the loop's character id.
    struct _tLoopMarker
    {
        int frame, name, tag;
    };
    std::vector<_tLoopMarker> loopMarkers;
    std::vector<_tLoop> loops;                          // open film loops, innermost last
    std::vector<_tTexture> textures;                    // in source order
    std::vector<_tBitmap> bitmaps;                      // in the order they were made
    std::map<std::string, std::pair<int, int>> strips;  // name -> texture, frames
    bool bBlit = false;                                 // the movie carries the HUD's blit texture
    std::string sMovie;
    uint32_t background = 0x000000FFu;
    std::string sFile;
    int iLine = 0;
    int iIncludeDepth = 0;

    [[noreturn]] void Fail(const std::string& s)
    {
        throw _tFail{sFile + (iLine > 0 ? ":" + std::to_string(iLine) : std::string()) + ": " + s};
    }

    int Name(const std::string& s)
    {
        auto it = nameIndex.find(s);
        if (it != nameIndex.end())
            return it->second;
        if (int(names.size()) >= kMaxNames)
            Fail("more than " + std::to_string(kMaxNames) + " names (\"" + s + "\")");
        names.push_back(s);
        nameIndex[s] = int(names.size());
        return int(names.size());
    }

    int Font(const std::string& s)
    {
        if (!MkFont_IsFontName(s))
            Fail("unknown font \"" + s + "\" (a name ending in its pixel height)");
        auto it = std::find(fonts.begin(), fonts.end(), s);
        if (it == fonts.end())
        {
            fonts.push_back(s);
            Name(s);
            return int(fonts.size());
        }
        return int(it - fonts.begin()) + 1;
    }

    int TextureByName(const std::string& s)
    {
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i].sName == s)
                return int(i);
        Fail("unknown texture \"" + s + "\"");
    }

    // The bitmap character of a texture's frame, made on first use. Its texture index is written
    // once the fonts are known (they come first in the texture index table).
    int Bitmap(int texture, int frame, int frames)
    {
        for (const _tBitmap& b : bitmaps)
            if (b.texture == texture && b.frame == frame && b.frames == frames)
                return b.character;
        const int id = NewCharacter(_Record(6, {0, 0}));
        bitmaps.push_back({texture, frame, frames, id});
        return id;
    }

    int NewCharacter(std::vector<uint8_t> record)
    {
        characters.push_back(std::move(record));
        return int(characters.size()) - 1;
    }

    void Compile(const std::string& sText, const std::string& sFileName,
                 const std::string& sFolder);
    std::vector<uint8_t> Finish(MkMovie_tResult* pResult);

private:
    std::vector<std::string> Words(const std::string& sLine);
    int Int(const std::string& s);
    int Coord(const std::string& s)
    {
        return Int(s) * 20;
    }
    uint32_t Colour(const std::string& s);
    void Glue(const std::string& s);
    std::vector<uint8_t> Script(const std::vector<std::string>& w, size_t first);
    // bPicture: a DefineShape without alpha, counted as one of a sprite picture's images.
    int ShapeCharacter(const std::vector<_tPiece>& pieces, bool bPicture = false);
    _tPiece Piece(const std::vector<std::string>& w, size_t* pAt);
    void Place(_tScreen& screen, int character, int x, int y, const std::string& sName, int depth);
    int Depth(const std::vector<std::string>& w, _tScreen& screen);
    _tScreen* pScreen = nullptr;
    // Open blocks: a shape's pieces, a button's scripts.
    std::vector<_tPiece>* pShape = nullptr;
    std::vector<_tPiece> shapePieces;
    std::string sShapeName;
    int iShapeDepth = 0;
    struct
    {
        bool bOpen = false;
        std::string sName;
        int x = 0, y = 0, w = 0, h = 0, depth = 0;
        uint32_t up = 0, over = 0, down = 0;
        bool bDefaultLooks = true;  // no look given: the movie's button style, when it has one
        std::vector<_tScript> scripts;
    } button;
    // buttonstyle: the looks of buttons that give none (rounded ends; over outlined and pointed).
    struct
    {
        bool bSet = false;
        uint32_t up = 0, over = 0, down = 0, outline = 0, pointer = 0;
    } buttonStyle;
    // intro / exit: how every screen's content comes in and goes out (one frame, unmoved, when
    // not given).
    struct _tMotion
    {
        int frames = 1;
        int dx = 0;  // twips: where the intro starts, or where the exit ends
        bool bFade = false;
    } introMotion, exitMotion;
    void MotionLine(const std::vector<std::string>& w, _tMotion* pMotion);
    void CloseButton();
    void CloseShape();
    void TextureLine(const std::vector<std::string>& w);
    void ClipLine(const std::vector<std::string>& w);
    int LoopingSprite(const std::vector<int>& looks);
    void BallLine(const std::vector<std::string>& w);
    int Sprite(const std::vector<uint8_t>& content, const std::vector<uint8_t>& actions);
    void IconChain();
    static constexpr size_t kPictureBaseAt = 13;  // the base's id in a picture's sprite record
    void PictureLine(const std::vector<std::string>& w);
    void ImageLine(const std::vector<std::string>& w);
    std::vector<std::string> ImageOutline();
    void CloseLoop();
    void SlideLine(const std::vector<std::string>& w);
    void NeedleLine(const std::vector<std::string>& w);
    void PageLine();
    void ClosePages();
    int FrameChooser(const std::vector<int>& looks);
    int SpriteOfLooks(const std::vector<int>& looks, const std::vector<uint8_t>& action);
};

// A one-frame sprite of the placements given, running the actions on its frame.
int _tCompiler::Sprite(const std::vector<uint8_t>& content, const std::vector<uint8_t>& actions)
{
    const int id = int(characters.size());
    std::vector<uint8_t> head;
    _Put16(&head, uint32_t(id));
    _Put16(&head, 1);
    std::vector<uint8_t> t = _Record(39, head);
    t.insert(t.end(), content.begin(), content.end());
    if (!actions.empty())
    {
        std::vector<uint8_t> a = actions;
        a.push_back(0);
        const std::vector<uint8_t> rec = _Record(12, a);
        t.insert(t.end(), rec.begin(), rec.end());
    }
    for (int code : {1, 0})
    {
        const std::vector<uint8_t> rec = _Record(code, {});
        t.insert(t.end(), rec.begin(), rec.end());
    }
    return NewCharacter(t);
}

// The pictures a sprite picture shows: an empty base, then image n as the n-th DefineShape after
// it (an empty one where no icon is given), so image numbers are picture numbers. The player
// counts on through every DefineShape after the base, so the chain is the movie's last
// characters: an icon number past the icons then draws nothing, never another picture's image.
void _tCompiler::IconChain()
{
    if (iconPictures.empty())
        return;
    const int iBase = ShapeCharacter({}, true);
    const int last = icons.empty() ? 0 : icons.rbegin()->first;
    for (int n = 1; n <= last; ++n)
    {
        auto it = icons.find(n);
        ShapeCharacter(it == icons.end() ? std::vector<_tPiece>{} : componentPieces[it->second],
                       true);
    }
    for (int id : iconPictures)
    {
        std::vector<uint8_t>& rec = characters[size_t(id)];
        rec[kPictureBaseAt] = uint8_t(iBase);
        rec[kPictureBaseAt + 1] = uint8_t(iBase >> 8);
    }
}

// picture NAME X Y [W H STYLES] [depth N]: a sprite picture placed under NAME. Without a size its
// handler chooses the icon; with one, its base is a W x H rectangle in the styles, which gives the
// picture its bounds: the handler draws over them or answers picture 0, the rectangle itself.
void _tCompiler::PictureLine(const std::vector<std::string>& w)
{
    const bool bDepth = w.size() >= 6 && w[w.size() - 2] == "depth";
    const size_t nWords = bDepth ? w.size() - 2 : w.size();
    if (nWords != 4 && nWords < 7)
        Fail("\"picture\" wants a name, x and y, or a name, x, y, width, height and styles");
    int iBase = 0;  // a picture without a size: the icon chain's base, written at the end
    if (nWords != 4)
    {
        // "centred": the rectangle's centre on the placed point (for handlers that place cells
        // by their centres).
        const bool bCentred = w[6] == "centred";
        sImageW = w[4];
        sImageH = w[5];
        bImageCentred = bCentred;
        std::vector<std::string> rect = ImageOutline();
        rect.insert(rect.end(), w.begin() + (bCentred ? 7 : 6), w.begin() + std::ptrdiff_t(nWords));
        size_t at = 0;
        iBase = ShapeCharacter({Piece(rect, &at)});
    }
    Name(w[1]);
    std::vector<uint8_t> place = {2 | 4};
    _Put16(&place, 1);
    _Put16(&place, uint32_t(iBase));
    _PutMatrix(&place, 0, 0);
    const std::vector<uint8_t> content = _Record(26, place);
    const int id = Sprite(content, Script({"call", "AGlue_EnableShapeRTC", "this"}, 0));
    if (nWords == 4)
        iconPictures.push_back(id);
    Place(*pScreen, id, Coord(w[2]), Coord(w[3]), w[1], Depth(w, *pScreen));
    if (nWords != 4)
        nImageSlot = characters.size();
}

// The outline of a sized picture's base and images: its rectangle from 0, 0, or centred on it
// (a path, since rectangles stay on the screen).
std::vector<std::string> _tCompiler::ImageOutline()
{
    if (!bImageCentred)
        return {"rect", "0", "0", sImageW, sImageH};
    const int w = Int(sImageW), h = Int(sImageH);
    const std::string x0 = std::to_string(-(w / 2)), y0 = std::to_string(-(h / 2));
    const std::string x1 = std::to_string(w - w / 2), y1 = std::to_string(h - h / 2);
    return {"path", "M", x0, y0, "L", x1, y0, "L", x1, y1, "L", x0, y1};
}

// image STYLES: the next picture number of the sized picture just placed, a rectangle of its
// size in the styles without alpha (the handler answers its number to draw it in place of the
// base).
void _tCompiler::ImageLine(const std::vector<std::string>& w)
{
    if (nImageSlot == 0 || nImageSlot != characters.size())
        Fail("an image not right after a sized picture or its images");
    std::vector<std::string> rect = ImageOutline();
    rect.insert(rect.end(), w.begin() + 1, w.end());
    size_t at = 0;
    // Pictures count DefineShape records (no alpha) after their base.
    ShapeCharacter({Piece(rect, &at)}, true);
    nImageSlot = characters.size();
}

// end of a film loop: its content becomes a sprite that asks its handler before each drawing.
void _tCompiler::CloseLoop()
{
    _tLoop loop = std::move(loops.back());
    loops.pop_back();
    pScreen = loop.pOuter;
    const std::vector<uint8_t> rtc = Script({"call", "AGlue_EnableMovieClipRTC", "this"}, 0);
    if (loop.slides.empty())
    {
        const int id = Sprite(loop.content->content, rtc);
        Place(*pScreen, id, loop.x, loop.y, loop.sName, loop.depth);
        return;
    }
    // The content is one sprite the loop's frames move: frame 1 at rest, then per slide its in
    // frames (easing into place, stopping there) and its out frames (easing away, stopping off
    // its place). The loop's handler plays from a slide's markers.
    const int inner = Sprite(loop.content->content, {});
    const int id = int(characters.size());
    characters.emplace_back();
    int frames = 1;
    for (const _tSlide& sl : loop.slides)
        frames += 2 * sl.frames;
    std::vector<uint8_t> head;
    _Put16(&head, uint32_t(id));
    _Put16(&head, uint32_t(frames));
    std::vector<uint8_t> t = _Record(39, head);
    auto add = [&](int code, const std::vector<uint8_t>& payload)
    {
        const std::vector<uint8_t> r = _Record(code, payload);
        t.insert(t.end(), r.begin(), r.end());
    };
    auto actions = [&](std::vector<uint8_t> a)
    {
        a.push_back(0);
        add(12, a);
    };
    {
        std::vector<uint8_t> p = {2 | 4};
        _Put16(&p, 1);
        _Put16(&p, uint32_t(inner));
        _PutMatrix(&p, 0, 0);
        add(26, p);
        actions(rtc);
        add(1, {});
    }
    int frame = 2;
    for (const _tSlide& sl : loop.slides)
    {
        for (int half = 0; half < 2; ++half)
        {
            const std::string& sMarker = half == 0 ? sl.sIn : sl.sOut;
            if (sMarker != "-")
                loopMarkers.push_back({frame, Name(sMarker), id});
            for (int k = 0; k < sl.frames; ++k)
            {
                const double q = double(k + 1) / sl.frames;
                const double off = half == 0 ? (1.0 - q) * (1.0 - q) : q * q;
                std::vector<uint8_t> p = {1 | 4};
                _Put16(&p, 1);
                _PutMatrix(&p, int(std::lround(sl.dx * off)), int(std::lround(sl.dy * off)));
                if (sl.bFade)
                {
                    p[0] |= 8;
                    _PutAlphaCxform(&p, int(std::lround(255.0 * (1.0 - off))));
                }
                add(26, p);
                if (k + 1 == sl.frames)
                    actions(Script({"stop"}, 0));
                add(1, {});
                ++frame;
            }
        }
    }
    add(0, {});
    characters[size_t(id)] = t;
    Place(*pScreen, id, loop.x, loop.y, loop.sName, loop.depth);
}

// slide IN OUT FRAMES DX DY [fade]: inside a loop, a state's move: from marker IN the content
// comes in over FRAMES frames (1-60) from DX, DY pixels off its place; from marker OUT it goes
// out there again ("-" for no marker).
void _tCompiler::SlideLine(const std::vector<std::string>& w)
{
    if (loops.empty())
        Fail("\"slide\" outside a loop");
    if (w.size() != 6 && !(w.size() == 7 && w[6] == "fade"))
        Fail("\"slide\" wants two markers, a frame count, a distance across and down and maybe "
             "\"fade\"");
    _tSlide sl = {w[1], w[2], Int(w[3]), Coord(w[4]), Coord(w[5]), w.size() == 7};
    if (sl.frames < 1 || sl.frames > 60)
        Fail("a slide over " + w[3] + " frames (1-60)");
    for (const _tSlide& other : loops.back().slides)
        for (const std::string& m : {other.sIn, other.sOut})
            if (m != "-" && (m == sl.sIn || m == sl.sOut))
                Fail("marker \"" + m + "\" twice in a loop");
    loops.back().slides.push_back(sl);
}

// needle NAME X Y R FRAMES [depth N]: a dial's needle of length R pixels turning about X, Y, one
// of FRAMES (2-360) headings a frame: frame k points k / FRAMES of a turn clockwise from straight
// down. Each frame asks the handler for the frame to show (its integer field NAME).
void _tCompiler::NeedleLine(const std::vector<std::string>& w)
{
    if (w.size() != 6 && !(w.size() == 8 && w[6] == "depth"))
        Fail("\"needle\" wants a name, x, y, a length and a frame count");
    const int x = Coord(w[2]), y = Coord(w[3]), r = Coord(w[4]);
    const int frames = Int(w[5]);
    if (frames < 2 || frames > 360)
        Fail("a needle of " + w[5] + " frames (2-360)");
    if (r < 4 * 20 || x - r < 0 || y - r < 0 || x + r > kWidth * 20 || y + r > kHeight * 20)
        Fail("a needle outside the screen, or shorter than 4 pixels");
    Name(w[1]);
    constexpr double kPi = 3.14159265358979323846;
    std::vector<int> looks;
    for (int f = 0; f < frames; ++f)
    {
        // Clockwise on screen (y down) from straight down.
        const double a = 2.0 * kPi * f / frames;
        const double ux = -std::sin(a), uy = std::cos(a);  // along the needle
        const double vx = -uy, vy = ux;                    // across it
        auto pt = [&](double along, double across)
        {
            return MkGeo_tPoint{r + int(std::lround(ux * along + vx * across)),
                                r + int(std::lround(uy * along + vy * across))};
        };
        _tPiece arrow;
        arrow.outline.Line(pt(r, 0));
        arrow.outline.Line(pt(r * 0.45, r * 0.32));
        arrow.outline.Line(pt(r * 0.45, r * 0.12));
        arrow.outline.Line(pt(-r * 0.75, r * 0.12));
        arrow.outline.Line(pt(-r * 0.75, -r * 0.12));
        arrow.outline.Line(pt(r * 0.45, -r * 0.12));
        arrow.outline.Line(pt(r * 0.45, -r * 0.32));
        arrow.fill.rgba = 0xF0A040FFu;
        looks.push_back(ShapeCharacter({arrow}));
    }
    Place(*pScreen, FrameChooser(looks), x - r, y - r, w[1], Depth(w, *pScreen));
}

// A sprite of one frame per look that asks its handler, every frame, for the frame to show (the
// integer field its placement is named after).
int _tCompiler::FrameChooser(const std::vector<int>& looks)
{
    std::vector<uint8_t> ask = Script({"call", "AGlue_SetFrameNumberForObject", "this"}, 0);
    ask.push_back(0);
    return SpriteOfLooks(looks, _Record(12, ask));
}

// A sprite of one frame per look, each frame running the action records given (none: the looks
// simply follow one another).
int _tCompiler::SpriteOfLooks(const std::vector<int>& looks, const std::vector<uint8_t>& action)
{
    const int id = int(characters.size());
    std::vector<uint8_t> head;
    _Put16(&head, uint32_t(id));
    _Put16(&head, uint32_t(looks.size()));
    std::vector<uint8_t> t = _Record(39, head);
    for (size_t f = 0; f < looks.size(); ++f)
    {
        std::vector<uint8_t> rec;
        if (f > 0)
        {
            std::vector<uint8_t> remove;
            _Put16(&remove, 1);
            rec = _Record(28, remove);
            t.insert(t.end(), rec.begin(), rec.end());
        }
        std::vector<uint8_t> place = {2 | 4};
        _Put16(&place, 1);
        _Put16(&place, uint32_t(looks[f]));
        _PutMatrix(&place, 0, 0);
        rec = _Record(26, place);
        t.insert(t.end(), rec.begin(), rec.end());
        t.insert(t.end(), action.begin(), action.end());
        rec = _Record(1, {});
        t.insert(t.end(), rec.begin(), rec.end());
    }
    const std::vector<uint8_t> end = _Record(0, {});
    t.insert(t.end(), end.begin(), end.end());
    return NewCharacter(t);
}

// page: inside a "pages" block, starts the next page's elements.
void _tCompiler::PageLine()
{
    if (loops.empty() || !loops.back().bPages)
        Fail("\"page\" outside a pages block");
    _tLoop& l = loops.back();
    if (l.bPageOpen)
    {
        l.pages.push_back(std::move(l.content));
        l.content = std::make_unique<_tScreen>();
    }
    l.bPageOpen = true;
    pScreen = l.content.get();
}

// end of a pages block: each page becomes a sprite, shown one a frame by the block's chooser.
void _tCompiler::ClosePages()
{
    _tLoop l = std::move(loops.back());
    loops.pop_back();
    pScreen = l.pOuter;
    if (l.bPageOpen)
        l.pages.push_back(std::move(l.content));
    if (l.pages.size() < 2 || l.pages.size() > 64)
        Fail("a pages block of " + std::to_string(l.pages.size()) + " pages (2-64)");
    std::vector<int> looks;
    for (const std::unique_ptr<_tScreen>& page : l.pages)
        looks.push_back(Sprite(page->content, {}));
    Place(*pScreen, FrameChooser(looks), l.x, l.y, l.sName, l.depth);
}

// texture NAME W H #c [#c2] [set N]: W x H pixels of one colour, or checked in 8-pixel squares
// of two; in material set N (1-4; the fonts are set 0).
void _tCompiler::TextureLine(const std::vector<std::string>& w)
{
    if (w.size() < 5)
        Fail("\"texture\" wants a name, a width, a height and a colour");
    for (const _tTexture& t : textures)
        if (t.sName == w[1])
            Fail("texture \"" + w[1] + "\" twice");
    if (w[1].size() > 27)
        Fail("a texture name of more than 27 characters");
    _tTexture t;
    t.sName = w[1];
    t.w = Int(w[2]);
    t.h = Int(w[3]);
    for (int v : {t.w, t.h})
        if (v < 8 || v > 512 || (v & (v - 1)) != 0)
            Fail("a texture side of " + std::to_string(v) + " (a power of two, 8-512)");
    t.rgba = Colour(w[4]);
    size_t i = 5;
    if (i < w.size() && w[i][0] == '#')
    {
        t.rgbaOther = Colour(w[i++]);
        t.bChecked = true;
    }
    if (i + 1 < w.size() && w[i] == "set")
    {
        t.set = Int(w[i + 1]);
        if (t.set < 1 || t.set > 4)
            Fail("material set " + w[i + 1] + " (1-4; 0 is the fonts')");
        i += 2;
    }
    if (i != w.size())
        Fail("\"" + w[i] + "\" after a texture");
    textures.push_back(t);
}

// intro|exit FRAMES DX [fade]: every screen's content comes in over FRAMES frames (1-60) from DX
// pixels off its place, or goes out over FRAMES frames to DX pixels off (right when positive),
// fading in or out with "fade".
void _tCompiler::MotionLine(const std::vector<std::string>& w, _tMotion* pMotion)
{
    if (w.size() != 3 && !(w.size() == 4 && w[3] == "fade"))
        Fail("\"" + w[0] + "\" wants a frame count, a distance and maybe \"fade\"");
    pMotion->frames = Int(w[1]);
    pMotion->dx = Coord(w[2]);
    pMotion->bFade = w.size() == 4;
    if (pMotion->frames < 1 || pMotion->frames > 60)
        Fail("\"" + w[0] + "\" over " + w[1] + " frames (1-60)");
    if (pMotion->dx < -kWidth * 20 || pMotion->dx > kWidth * 20)
        Fail("\"" + w[0] + "\" from " + w[2] + " pixels off (at most the screen's width)");
}

// A sprite that shows the looks (shape characters) one a frame, looping.
int _tCompiler::LoopingSprite(const std::vector<int>& looks)
{
    return SpriteOfLooks(looks, {});
}

// ball NAME X Y R FRAMES [depth N]: a ball of radius R centred on X, Y turning once about its
// upright axis over FRAMES frames (an even 4-360), looping; placed under NAME. Its seam is the
// curve (a cos t + b cos 3t, a sin t - b sin 3t, 2 sqrt(ab) sin 2t) with a + b = 1, which lies
// on the unit sphere and maps onto itself turned half-way, so the second half of the turn
// shows the first half's looks again. The seam's near side is drawn, with stitches across it.
void _tCompiler::BallLine(const std::vector<std::string>& w)
{
    if (w.size() != 6 && !(w.size() == 8 && w[6] == "depth"))
        Fail("\"ball\" wants a name, x, y, a radius and a frame count");
    const int x = Coord(w[2]), y = Coord(w[3]), r = Coord(w[4]);
    const int frames = Int(w[5]);
    if (r < 4 * 20 || x - r < 0 || y - r < 0 || x + r > kWidth * 20 || y + r > kHeight * 20)
        Fail("a ball outside the " + std::to_string(kWidth) + " x " + std::to_string(kHeight) +
             " screen, or smaller than 4 pixels");
    if (frames < 4 || frames > 360 || frames % 2 != 0)
        Fail("a ball of " + w[5] + " frames (an even 4-360)");
    Name(w[1]);
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kA = 0.7, kB = 0.3, kTilt = 0.45;
    constexpr int kSteps = 64, kStitchEvery = 4;
    const uint32_t leather = 0xF4F0E6FFu, rim = 0x9AA4B4FFu, seam = 0xC8302CFFu;
    std::vector<int> looks;
    for (int f = 0; f < frames / 2; ++f)
    {
        const double turn = 2.0 * kPi * f / frames;
        // The seam's point at step i: turned about the upright axis, tilted towards the viewer,
        // projected (x right, y down, z to the viewer).
        auto at = [&](int i, double* pDepth)
        {
            const double t = 2.0 * kPi * i / kSteps;
            const double px = kA * std::cos(t) + kB * std::cos(3 * t);
            const double py = kA * std::sin(t) - kB * std::sin(3 * t);
            const double pz = 2.0 * std::sqrt(kA * kB) * std::sin(2 * t);  // the curve's axis
            // The curve's own axis (z) stands upright: turn about it, then tilt.
            const double qx = px * std::cos(turn) - py * std::sin(turn);
            const double qy = px * std::sin(turn) + py * std::cos(turn);
            const double up = pz * std::cos(kTilt) - qy * std::sin(kTilt);
            *pDepth = pz * std::sin(kTilt) + qy * std::cos(kTilt);
            return MkGeo_tPoint{r + int(std::lround(qx * (r - 40))),
                                r - int(std::lround(up * (r - 40)))};
        };
        // The rim, and the leather 2 pixels inside it: polygons of 24 corners (rounder than
        // four quadratic corners; the shape reader takes 256 vertices).
        std::vector<_tPiece> pieces(2);
        for (int i = 0; i < 24; ++i)
        {
            const double a = 2.0 * kPi * i / 24;
            for (int k = 0; k < 2; ++k)
            {
                const int radius = r - 40 * k;
                pieces[size_t(k)].outline.Line({r + int(std::lround(radius * std::cos(a))),
                                                r + int(std::lround(radius * std::sin(a)))});
            }
        }
        pieces[0].fill.rgba = rim;
        pieces[1].fill.rgba = leather;
        // Runs of the seam on the near side, one open outline each (the shape reader takes 16
        // line styles), the stitches drawn into the run as spikes across it and back.
        _tPiece run;
        auto closeRun = [&]
        {
            if (run.outline.points.size() >= 2)
                pieces.push_back(run);
            run = _tPiece{};
        };
        for (int i = 0; i <= kSteps; ++i)
        {
            double z = 0.0;
            const MkGeo_tPoint p = at(i % kSteps, &z);
            if (z <= 0.05)
            {
                closeRun();
                continue;
            }
            if (run.outline.points.empty())
            {
                run.fill.bNone = true;
                run.stroke = {40, seam};
            }
            run.outline.Line(p);
            if (i % kStitchEvery == 0)
            {
                double z2 = 0.0;
                const MkGeo_tPoint q = at((i + 1) % kSteps, &z2);
                const double dx = q.x - p.x, dy = q.y - p.y;
                const double len = std::max(1.0, std::hypot(dx, dy));
                const double k = 0.09 * r * z / len;
                const int sx = int(std::lround(dy * k)), sy = int(std::lround(dx * k));
                run.outline.Line({p.x - sx, p.y + sy});
                run.outline.Line({p.x + sx, p.y - sy});
                run.outline.Line(p);
            }
        }
        closeRun();
        looks.push_back(ShapeCharacter(pieces));
    }
    for (int f = frames / 2; f < frames; ++f)
        looks.push_back(looks[size_t(f - frames / 2)]);
    Place(*pScreen, LoopingSprite(looks), x - r, y - r, w[1], Depth(w, *pScreen));
}

// clip NAME X Y W H STRIP [depth N]: a sprite that shows the strip's frames one a frame, looping;
// placed under NAME.
void _tCompiler::ClipLine(const std::vector<std::string>& w)
{
    const int x = Coord(w[2]), y = Coord(w[3]), ww = Coord(w[4]), hh = Coord(w[5]);
    if (ww <= 0 || hh <= 0)
        Fail("a clip of no area");
    if (x < 0 || y < 0 || x + ww > kWidth * 20 || y + hh > kHeight * 20)
        Fail("a clip outside the " + std::to_string(kWidth) + " x " + std::to_string(kHeight) +
             " screen");
    if (w.size() != 7 && !(w.size() == 9 && w[7] == "depth"))
        Fail("\"" + w[7] + "\" after a clip");
    auto it = strips.find(w[6]);
    if (it == strips.end())
        Fail("unknown strip \"" + w[6] + "\"");
    const auto [texture, frames] = it->second;
    Name(w[1]);
    std::vector<int> looks;
    for (int f = 0; f < frames; ++f)
    {
        _tPiece p;
        p.outline = MkGeo_Rect(0, 0, ww, hh, 0);
        p.fill.type = 0x41;
        p.fill.bitmap = Bitmap(texture, f, frames);
        looks.push_back(ShapeCharacter({p}));
    }
    const int id = LoopingSprite(looks);
    Place(*pScreen, id, x, y, w[1], Depth(w, *pScreen));
}

std::vector<std::string> _tCompiler::Words(const std::string& sLine)
{
    std::vector<std::string> w;
    size_t i = 0;
    while (i < sLine.size())
    {
        if (sLine[i] == ' ' || sLine[i] == '\t' || sLine[i] == '\r')
        {
            ++i;
            continue;
        }
        if (sLine[i] == '#' && (i + 1 >= sLine.size() || !std::isxdigit(uint8_t(sLine[i + 1]))))
            break;  // a comment
        if (sLine[i] == '"')
        {
            const size_t end = sLine.find('"', i + 1);
            if (end == std::string::npos)
                Fail("a text without its closing quote");
            w.push_back(sLine.substr(i, end - i + 1));
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < sLine.size() && sLine[end] != ' ' && sLine[end] != '\t' && sLine[end] != '\r')
            ++end;
        w.push_back(sLine.substr(i, end - i));
        i = end;
    }
    return w;
}

int _tCompiler::Int(const std::string& s)
{
    char* pEnd = nullptr;
    const long v = std::strtol(s.c_str(), &pEnd, 10);
    if (s.empty() || *pEnd != 0 || v < -100000 || v > 100000)
        Fail("\"" + s + "\" is not a number");
    return int(v);
}

uint32_t _tCompiler::Colour(const std::string& s)
{
    if (s.size() != 7 && s.size() != 9)
        Fail("\"" + s + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    if (s[0] != '#' ||
        !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(uint8_t(c)); }))
        Fail("\"" + s + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    const uint32_t v = uint32_t(std::stoul(s.substr(1), nullptr, 16));
    return s.size() == 7 ? v << 8 | 0xFFu : v;
}

void _tCompiler::Glue(const std::string& s)
{
    for (const _tGlue& g : _aGlue)
        if (s == g.pName)
        {
            if (std::find(usedGlue.begin(), usedGlue.end(), s) == usedGlue.end())
                usedGlue.push_back(s);
            return;
        }
    Fail("unknown glue function \"" + s + "\"");
}

// One Push record of strings and integers.
struct _tValue
{
    bool bInt;
    int32_t i;
    std::string s;
};

void _Push(std::vector<uint8_t>* p, const std::vector<_tValue>& values)
{
    std::vector<uint8_t> v;
    for (const _tValue& x : values)
    {
        if (x.bInt)
        {
            v.push_back(7);
            _Put32(&v, uint32_t(x.i));
        }
        else
        {
            v.push_back(0);
            _PutString(&v, x.s);
        }
    }
    p->push_back(0x96);
    _Put16(p, uint32_t(v.size()));
    p->insert(p->end(), v.begin(), v.end());
}

_tValue _Str(const std::string& s)
{
    return {false, 0, s};
}

_tValue _Int(int32_t i)
{
    return {true, i, {}};
}

// call GLUE [ARG|this] | goto LABEL | play | stop | set NAME VALUE: the action records, without
// the closing 0.
std::vector<uint8_t> _tCompiler::Script(const std::vector<std::string>& w, size_t first)
{
    std::vector<uint8_t> a;
    if (first >= w.size())
        Fail("a script line without a statement");
    const std::string& s = w[first];
    const size_t args = w.size() - first - 1;
    if (s == "call" && (args == 1 || args == 2))
    {
        const std::string& sGlue = w[first + 1];
        Glue(sGlue);
        Name(sGlue);
        if (args == 2 && w[first + 2] == "this")
        {
            Name("this");
            _Push(&a, {_Str("this")});
            a.push_back(0x1C);  // GetVariable
            _Push(&a, {_Int(1), _Str(sGlue)});
        }
        else if (args == 2)
        {
            Name(w[first + 2]);
            _Push(&a, {_Str(w[first + 2]), _Int(1), _Str(sGlue)});
        }
        else
        {
            _Push(&a, {_Int(0), _Str(sGlue)});
        }
        a.push_back(0x3D);  // CallFunction
    }
    else if (s == "goto" && args == 1)
    {
        Name(w[first + 1]);
        _Push(&a, {_Str(w[first + 1])});
        a.push_back(0x9F);  // GotoFrame2, keeping the play state off
        _Put16(&a, 1);
        a.push_back(0);
    }
    else if (s == "play" && args == 0)
    {
        a.push_back(0x06);
    }
    else if (s == "stop" && args == 0)
    {
        a.push_back(0x07);
    }
    else if (s == "set" && args == 2)
    {
        Name(w[first + 1]);
        _Push(&a, {_Str(w[first + 1]), _Str(w[first + 2])});
        a.push_back(0x1D);  // SetVariable
    }
    else
    {
        Fail("unknown script statement \"" + s + "\" (call, goto, play, stop, set)");
    }
    return a;
}

// One shape character of pieces, each its own fill style (record code 32, colours with alpha).
int _tCompiler::ShapeCharacter(const std::vector<_tPiece>& pieces, bool bPicture)
{
    // Concave outlines become convex pieces; every piece keeps its own fill style.
    std::vector<_tPiece> convex;
    for (const _tPiece& piece : pieces)
    {
        if (piece.fill.bNone)
        {
            convex.push_back(piece);
            continue;
        }
        std::vector<MkGeo_tOutline> parts;
        std::string sWhy;
        if (!MkGeo_ConvexPieces(piece.outline, &parts, &sWhy))
            Fail(sWhy);
        for (size_t i = 0; i < parts.size(); ++i)
        {
            _tPiece p = piece;
            p.outline = parts[i];
            // The outline's stroke is drawn once, along the whole outline.
            if (parts.size() > 1)
                p.stroke = {};
            convex.push_back(p);
        }
        if (parts.size() > 1 && piece.stroke.widthTwips > 0)
        {
            _tPiece line = piece;
            line.fill.bNone = true;
            convex.push_back(line);
        }
    }
    int nFills = 0;
    for (const _tPiece& p : convex)
        nFills += p.fill.bNone ? 0 : 1;
    if (nFills > kMaxFillStyles)
        Fail("a shape of " + std::to_string(nFills) + " fill styles (at most " +
             std::to_string(kMaxFillStyles) + ")");
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const _tPiece& p : convex)
        for (const MkGeo_tPoint& v : p.outline.points)
        {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
    if (convex.empty())
        x0 = y0 = x1 = y1 = 0;
    const int id = int(characters.size());
    std::vector<uint8_t> r;
    _Put16(&r, uint32_t(id));
    _PutRect(&r, x0, x1, y0, y1);
    r.push_back(uint8_t(nFills));
    for (const _tPiece& p : convex)
    {
        if (p.fill.bNone)
            continue;
        r.push_back(uint8_t(p.fill.type));
        if (p.fill.type == 0x10)
        {
            // The gradient square spans 32,768 twips: scaled to the span, centred on it.
            const int span = std::max(1, p.fill.gx1 - p.fill.gx0);
            const int32_t scale = int32_t(std::lround(double(span) / 32768.0 * 65536.0));
            _PutMatrix(&r, (p.fill.gx0 + p.fill.gx1) / 2, 0, std::max(1, scale), 0x10000);
            r.push_back(2);
            r.push_back(0);
            _PutRGBA(&r, p.fill.rgba, !bPicture);
            r.push_back(255);
            _PutRGBA(&r, p.fill.rgbaTo, !bPicture);
        }
        else if (p.fill.type == 0x41)
        {
            // The picture spans the outline's corners; the matrix's translation is its reference.
            int bx = 1 << 30, by = 1 << 30;
            for (const MkGeo_tPoint& v : p.outline.points)
            {
                bx = std::min(bx, v.x);
                by = std::min(by, v.y);
            }
            _Put16(&r, uint32_t(p.fill.bitmap));
            _PutMatrix(&r, bx, by);
        }
        else
        {
            _PutRGBA(&r, p.fill.rgba, !bPicture);
        }
    }
    int nLines = 0;
    for (const _tPiece& p : convex)
        nLines += p.stroke.widthTwips > 0 ? 1 : 0;
    r.push_back(uint8_t(nLines));
    for (const _tPiece& p : convex)
        if (p.stroke.widthTwips > 0)
        {
            _Put16(&r, uint32_t(p.stroke.widthTwips));
            _PutRGBA(&r, p.stroke.rgba, !bPicture);
        }
    const int fillBits = _SBits({nFills}) - 0;
    const int lineBits = _SBits({nLines});
    _tBits b{&r};
    b.Put(uint32_t(fillBits), 4);
    b.Put(uint32_t(lineBits), 4);
    int fill = 0, line = 0;
    for (const _tPiece& p : convex)
    {
        const int iFill = p.fill.bNone ? 0 : ++fill;
        const int iLine = p.stroke.widthTwips > 0 ? ++line : 0;
        const std::vector<MkGeo_tPoint>& v = p.outline.points;
        if (v.empty())
            continue;
        // Style change: move to the first point, fill style 0 none, fill style 1, line style.
        b.Put(0, 1);
        b.Put(0b01111, 5);  // bits: line, fill 1, fill 0, move (new styles off)
        const int nm = _SBits({v[0].x, v[0].y});
        b.Put(uint32_t(nm), 5);
        b.PutS(v[0].x, nm);
        b.PutS(v[0].y, nm);
        b.Put(0, uint32_t(fillBits));
        b.Put(uint32_t(iFill), fillBits);
        b.Put(uint32_t(iLine), lineBits);
        MkGeo_tPoint pen = v[0];
        const size_t n = v.size();
        const bool closed = !p.fill.bNone || p.outline.bClosed;
        for (size_t i = 1; i <= n; ++i)
        {
            if (i == n && !closed)
                break;
            const MkGeo_tPoint& to = v[i % n];
            const bool curve = p.outline.controls.size() == n && p.outline.controls[i % n].bCurve;
            if (curve)
            {
                // The game reads a control point at the shape's own origin as "straight": a
                // corner rounded there (a component's top-left) moves its control a twip in.
                MkGeo_tPoint c = p.outline.controls[i % n].point;
                if (c.x == 0 && c.y == 0)
                    c = {1, 1};
                const int cdx = c.x - pen.x, cdy = c.y - pen.y;
                const int adx = to.x - c.x, ady = to.y - c.y;
                const int nb = std::max(2, _SBits({cdx, cdy, adx, ady}));
                b.Put(1, 1);
                b.Put(0, 1);
                b.Put(uint32_t(nb - 2), 4);
                b.PutS(cdx, nb);
                b.PutS(cdy, nb);
                b.PutS(adx, nb);
                b.PutS(ady, nb);
            }
            else
            {
                const int dx = to.x - pen.x, dy = to.y - pen.y;
                if (dx == 0 && dy == 0)
                    continue;
                const int nb = std::max(2, _SBits({dx, dy}));
                b.Put(1, 1);
                b.Put(1, 1);
                b.Put(uint32_t(nb - 2), 4);
                b.Put(1, 1);  // general line
                b.PutS(dx, nb);
                b.PutS(dy, nb);
            }
            pen = to;
        }
    }
    b.Put(0, 6);  // the end record
    return NewCharacter(_Record(bPicture ? 2 : 32, r));
}

void _tCompiler::Place(_tScreen& screen, int character, int x, int y, const std::string& sName,
                       int depth)
{
    std::vector<uint8_t> p = {uint8_t(2 | 4 | (sName.empty() ? 0 : 32))};
    _Put16(&p, uint32_t(depth));
    _Put16(&p, uint32_t(character));
    _PutMatrix(&p, x, y);
    if (!sName.empty())
        _PutString(&p, sName);
    const std::vector<uint8_t> rec = _Record(26, p);
    screen.content.insert(screen.content.end(), rec.begin(), rec.end());
}

// "depth N" at the end of an element's line, else the screen's next depth.
int _tCompiler::Depth(const std::vector<std::string>& w, _tScreen& screen)
{
    int depth = screen.iNextDepth;
    if (w.size() >= 2 && w[w.size() - 2] == "depth")
        depth = Int(w.back());
    if (depth < 1 || depth > kMaxDepth)
        Fail("depth " + std::to_string(depth) + " outside 1-" + std::to_string(kMaxDepth));
    screen.iNextDepth = std::max(screen.iNextDepth, depth + 1);
    return depth;
}

// rect X Y W H [round R] | path [closed] M x y L x y Q cx cy x y ... ; then the styles:
// fill #c | gradient #c #c | nofill, stroke W #c.
_tPiece _tCompiler::Piece(const std::vector<std::string>& w, size_t* pAt)
{
    _tPiece p;
    size_t i = *pAt;
    auto need = [&](size_t n)
    {
        if (i + n > w.size())
            Fail("\"" + w[0] + "\" wants more values");
    };
    if (w[i] == "rect")
    {
        need(5);
        const int x = Coord(w[i + 1]), y = Coord(w[i + 2]), ww = Coord(w[i + 3]),
                  hh = Coord(w[i + 4]);
        if (ww <= 0 || hh <= 0)
            Fail("a rectangle of no area");
        if (x < 0 || y < 0 || x + ww > kWidth * 20 || y + hh > kHeight * 20)
            Fail("a rectangle outside the " + std::to_string(kWidth) + " x " +
                 std::to_string(kHeight) + " screen");
        i += 5;
        int r = 0;
        if (i + 1 < w.size() && w[i] == "round")
        {
            r = Coord(w[i + 1]);
            i += 2;
        }
        p.outline = MkGeo_Rect(x, y, ww, hh, std::min({r, ww / 2, hh / 2}));
    }
    else if (w[i] == "path")
    {
        ++i;
        while (i < w.size() && (w[i] == "M" || w[i] == "L" || w[i] == "Q"))
        {
            if (w[i] == "Q")
            {
                need(5);
                p.outline.Curve({Coord(w[i + 1]), Coord(w[i + 2])},
                                {Coord(w[i + 3]), Coord(w[i + 4])});
                i += 5;
            }
            else
            {
                need(3);
                if (w[i] == "M" && !p.outline.points.empty())
                    Fail("one path holds one outline");
                p.outline.Line({Coord(w[i + 1]), Coord(w[i + 2])});
                i += 3;
            }
        }
        if (p.outline.points.size() < 2)
            Fail("a path of fewer than two points");
        if (i < w.size() && w[i] == "Z")
        {
            p.outline.bClosed = true;
            ++i;
        }
    }
    else
    {
        Fail("unknown shape \"" + w[i] + "\" (rect, path)");
    }
    bool bStyled = false;
    while (i < w.size() && w[i] != "depth")
    {
        if (w[i] == "fill" && i + 1 < w.size())
        {
            p.fill.rgba = Colour(w[i + 1]);
            i += 2;
        }
        else if (w[i] == "gradient" && i + 2 < w.size())
        {
            p.fill.type = 0x10;
            p.fill.rgba = Colour(w[i + 1]);
            p.fill.rgbaTo = Colour(w[i + 2]);
            int gx0 = 1 << 30, gx1 = -(1 << 30);
            for (const MkGeo_tPoint& v : p.outline.points)
            {
                gx0 = std::min(gx0, v.x);
                gx1 = std::max(gx1, v.x);
            }
            p.fill.gx0 = gx0;
            p.fill.gx1 = gx1;
            i += 3;
        }
        else if (w[i] == "bitmap" && i + 1 < w.size())
        {
            p.fill.type = 0x41;
            p.fill.bitmap = Bitmap(TextureByName(w[i + 1]), 0, 1);
            i += 2;
        }
        else if (w[i] == "nofill")
        {
            p.fill.bNone = true;
            ++i;
        }
        else if (w[i] == "stroke" && i + 2 < w.size())
        {
            p.stroke.widthTwips = Coord(w[i + 1]);
            p.stroke.rgba = Colour(w[i + 2]);
            i += 3;
        }
        else
        {
            Fail("unknown style \"" + w[i] + "\" (fill, gradient, bitmap, nofill, stroke)");
        }
        bStyled = true;
    }
    if (!bStyled)
        Fail("a shape without fill or stroke");
    if (p.fill.bNone && p.stroke.widthTwips <= 0)
        Fail("a shape with neither fill nor stroke");
    *pAt = i;
    return p;
}

void _tCompiler::CloseShape()
{
    if (pShape == nullptr)
        return;
    const int id = ShapeCharacter(shapePieces);
    if (!sShapeName.empty() && pScreen == nullptr)
    {
        components[sShapeName] = id;
        componentPieces[sShapeName] = shapePieces;
    }
    else
        Place(*pScreen, id, 0, 0, sShapeName, iShapeDepth);
    pShape = nullptr;
    shapePieces.clear();
}

void _tCompiler::CloseButton()
{
    if (!button.bOpen)
        return;
    button.bOpen = false;
    const bool bStyled = button.bDefaultLooks && buttonStyle.bSet;
    auto look = [&](uint32_t rgba, bool bOver)
    {
        _tPiece p;
        p.outline =
            MkGeo_Rect(0, 0, button.w, button.h, bStyled ? std::min(button.w, button.h) / 2 : 0);
        p.fill.rgba = rgba;
        if (!bStyled || !bOver)
            return ShapeCharacter({p});
        p.stroke = {40, buttonStyle.outline};
        // The pointer: a small triangle inside the left end.
        const int h = button.h;
        _tPiece pointer;
        pointer.outline.Line({h / 2, h / 4});
        pointer.outline.Line({h / 2 + h / 3, h / 2});
        pointer.outline.Line({h / 2, h - h / 4});
        pointer.fill.rgba = buttonStyle.pointer;
        return ShapeCharacter({p, pointer});
    };
    const int up = look(bStyled ? buttonStyle.up : button.up, false),
              over = look(bStyled ? buttonStyle.over : button.over, true),
              down = look(bStyled ? buttonStyle.down : button.down, false);
    const int id = int(characters.size());
    std::vector<uint8_t> r;
    _Put16(&r, uint32_t(id));
    r.push_back(0);
    std::vector<uint8_t> looks;
    for (auto [flags, ch] : {std::pair{1 | 8, up}, std::pair{2, over}, std::pair{4, down}})
    {
        looks.push_back(uint8_t(flags));
        _Put16(&looks, uint32_t(ch));
        _Put16(&looks, 1);
        _PutMatrix(&looks, 0, 0);
        _PutNoCxform(&looks);
    }
    looks.push_back(0);
    _Put16(&r, button.scripts.empty() ? 0u : uint32_t(2 + looks.size()));
    r.insert(r.end(), looks.begin(), looks.end());
    for (size_t i = 0; i < button.scripts.size(); ++i)
    {
        const _tScript& s = button.scripts[i];
        const bool last = i + 1 == button.scripts.size();
        _Put16(&r, last ? 0u : uint32_t(4 + s.actions.size() + 1));
        _Put16(&r, s.condition);
        r.insert(r.end(), s.actions.begin(), s.actions.end());
        r.push_back(0);
    }
    NewCharacter(_Record(34, r));
    Place(*pScreen, id, button.x, button.y, button.sName, button.depth);
}

void _tCompiler::Compile(const std::string& sText, const std::string& sFileName,
                         const std::string& sFolder)
{
    const std::string sOuterFile = sFile;
    const int iOuterLine = iLine;
    sFile = sFileName;
    std::istringstream in(sText);
    std::string sLine;
    iLine = 0;
    while (std::getline(in, sLine))
    {
        ++iLine;
        const std::vector<std::string> w = Words(sLine);
        if (w.empty())
            continue;
        const std::string& k = w[0];
        // A button's scripts and a shape's pieces are the lines right after it.
        if (k != "on")
            CloseButton();
        if (k != "rect" && k != "path")
            CloseShape();
        if (button.bOpen && k == "on")
        {
            if (w.size() < 3)
                Fail("\"on\" wants a event and a statement");
            uint16_t cond = 0;
            std::string sEvent = w[1];
            if (!sEvent.empty() && sEvent.back() == ':')
                sEvent.pop_back();
            if (sEvent == "press")
                cond = kOnPress;
            else if (sEvent == "a")
                cond = kOnKeyA;
            else if (sEvent == "b")
                cond = kOnKeyB;
            else if (sEvent == "c")
                cond = kOnKeyC;
            else
                Fail("unknown button event \"" + sEvent + "\" (press, a, b, c)");
            std::vector<uint8_t> a = Script(w, 2);
            auto it = std::find_if(button.scripts.begin(), button.scripts.end(),
                                   [&](const _tScript& s) { return s.condition == cond; });
            if (it == button.scripts.end())
                button.scripts.push_back({cond, a});
            else
                it->actions.insert(it->actions.end(), a.begin(), a.end());
            continue;
        }
        if (pShape != nullptr && (k == "rect" || k == "path"))
        {
            size_t at = 0;
            shapePieces.push_back(Piece(w, &at));
            if (at != w.size())
                Fail("\"" + w[at] + "\" after a shape piece");
            const auto fills = std::count_if(shapePieces.begin(), shapePieces.end(),
                                             [](const _tPiece& p) { return !p.fill.bNone; });
            if (fills > kMaxFillStyles)
                Fail("a shape of " + std::to_string(fills) + " fill styles (at most " +
                     std::to_string(kMaxFillStyles) + ")");
            continue;
        }
        if (k == "include" && w.size() == 2)
        {
            if (++iIncludeDepth > 8)
                Fail("includes nested too deep");
            const std::string sPath = sFolder + "/" + w[1];
            std::ifstream f(sPath, std::ios::binary);
            if (!f)
                Fail("cannot read \"" + w[1] + "\"");
            std::stringstream ss;
            ss << f.rdbuf();
            const size_t slash = sPath.rfind('/');
            Compile(ss.str(), w[1], sPath.substr(0, slash));
            --iIncludeDepth;
        }
        else if (k == "movie" && w.size() == 2)
        {
            if (w[1].size() > 31)
                Fail("a movie name of more than 31 characters");
            sMovie = w[1];
        }
        else if (k == "background" && w.size() == 2)
        {
            background = Colour(w[1]);
        }
        else if (k == "font" && w.size() == 2)
        {
            Font(w[1]);
        }
        else if (k == "texture")
        {
            TextureLine(w);
        }
        else if (k == "blit" && w.size() == 1)
        {
            if (bBlit)
                Fail("\"blit\" twice");
            bBlit = true;
        }
        else if (k == "strip" && w.size() == 4)
        {
            // strip NAME TEXTURE FRAMES: the texture cut into FRAMES pictures side by side.
            if (strips.count(w[1]) != 0)
                Fail("strip \"" + w[1] + "\" twice");
            const int texture = TextureByName(w[2]);
            const int frames = Int(w[3]);
            if (frames < 1 || frames > kMaxStripFrames)
                Fail("a strip of " + std::to_string(frames) + " frames (1-" +
                     std::to_string(kMaxStripFrames) + ")");
            if (textures[size_t(texture)].w % frames != 0)
                Fail("texture \"" + w[2] + "\" is not a whole number of frames wide");
            strips[w[1]] = {texture, frames};
        }
        else if (k == "icon" && w.size() == 3)
        {
            // icon N COMPONENT: picture number N of the sprite pictures.
            const int n = Int(w[1]);
            if (n < 1 || n > kMaxIcon)
                Fail("icon " + w[1] + " outside 1-" + std::to_string(kMaxIcon));
            if (!iconPictures.empty())
                Fail("an icon after the first picture");
            if (componentPieces.count(w[2]) == 0)
                Fail("unknown component \"" + w[2] + "\"");
            if (!icons.emplace(n, w[2]).second)
                Fail("icon " + w[1] + " twice");
        }
        else if (k == "intro" || k == "exit")
        {
            MotionLine(w, k == "intro" ? &introMotion : &exitMotion);
        }
        else if (k == "buttonstyle" && w.size() == 11)
        {
            // buttonstyle up #c over #c down #c outline #c pointer #c
            uint32_t* apTo[5] = {&buttonStyle.up, &buttonStyle.over, &buttonStyle.down,
                                 &buttonStyle.outline, &buttonStyle.pointer};
            const char* apName[5] = {"up", "over", "down", "outline", "pointer"};
            for (int j = 0; j < 5; ++j)
            {
                if (w[size_t(1 + 2 * j)] != apName[j])
                    Fail("\"buttonstyle\" wants up, over, down, outline and pointer colours");
                *apTo[j] = Colour(w[size_t(2 + 2 * j)]);
            }
            buttonStyle.bSet = true;
        }
        else if (k == "overlay" && w.size() == 1)
        {
            if (pScreen != nullptr)
                Fail("an overlay inside a screen");
            bOverlay = true;
            overlay.iNextDepth = std::max(overlay.iNextDepth, kOverlayDepth);
            pScreen = &overlay;
        }
        else if (k == "end" && w.size() == 1)
        {
            if (!loops.empty() && loops.back().bPages)
                ClosePages();
            else if (!loops.empty())
                CloseLoop();
            else if (bOverlay && pScreen == &overlay)
            {
                bOverlay = false;
                pScreen = nullptr;
            }
            else
                Fail("\"end\" without a loop or an overlay");
        }
        else if ((k == "screen" || k == "component") && (bOverlay || !loops.empty()))
        {
            Fail("\"" + k + "\" before the open loop's or overlay's \"end\"");
        }
        else if (k == "screen" && (w.size() == 2 || (w.size() == 4 && w[2] == "next")))
        {
            for (const _tScreen& s : screens)
                if (s.sLabel == w[1])
                    Fail("screen \"" + w[1] + "\" twice");
            _tScreen s;
            s.sLabel = w[1];
            Name(w[1]);
            if (w.size() == 4)
            {
                s.sNext = w[3];
                Name(w[3]);
            }
            screens.push_back(s);
            pScreen = &screens.back();
        }
        else if (k == "component" && w.size() == 2)
        {
            // A named shape other screens place with "use".
            pScreen = nullptr;
            pShape = &shapePieces;
            sShapeName = w[1];
            Name(w[1]);
        }
        else if (pScreen == nullptr && k != "component")
        {
            Fail("\"" + k + "\" outside a screen");
        }
        else if (k == "shape")
        {
            pShape = &shapePieces;
            sShapeName = w.size() >= 2 && w[1] != "depth" ? w[1] : "";
            if (!sShapeName.empty())
                Name(sShapeName);
            iShapeDepth = Depth(w, *pScreen);
        }
        else if (k == "rect" || k == "path")
        {
            size_t at = 0;
            std::vector<_tPiece> one = {Piece(w, &at)};
            const int depth = Depth(w, *pScreen);
            Place(*pScreen, ShapeCharacter(one), 0, 0, "", depth);
        }
        else if (k == "use" && (w.size() == 4 || w.size() == 6))
        {
            auto it = components.find(w[1]);
            if (it == components.end())
                Fail("unknown component \"" + w[1] + "\"");
            Place(*pScreen, it->second, Coord(w[2]), Coord(w[3]), "", Depth(w, *pScreen));
        }
        else if (k == "text" && w.size() >= 7)
        {
            // text X Y W H FONT ALIGN #colour [field NAME] [leading N] ["fixed text"] [depth N]
            const int x = Coord(w[1]), y = Coord(w[2]), ww = Coord(w[3]), hh = Coord(w[4]);
            const int font = Font(w[5]);
            int align = 0;
            if (w[6] == "left")
                align = 0;
            else if (w[6] == "right")
                align = 1;
            else if (w[6] == "center")
                align = 2;
            else
                Fail("unknown alignment \"" + w[6] + "\" (left, center, right)");
            size_t i = 7;
            const uint32_t rgba = i < w.size() && w[i][0] == '#' ? Colour(w[i++]) : 0xFFFFFFFFu;
            int field = 0, leading = 0;
            std::string sText;
            bool bText = false;
            while (i < w.size() && w[i] != "depth")
            {
                if (w[i] == "field" && i + 1 < w.size())
                {
                    field = Name(w[i + 1]);
                    i += 2;
                }
                else if (w[i] == "leading" && i + 1 < w.size())
                {
                    // Extra pixels between lines (the edit text's leading, in twips).
                    leading = Int(w[i + 1]);
                    if (leading < 0 || leading > 100)
                        Fail("a leading outside 0-100");
                    leading *= 20;
                    i += 2;
                }
                else if (w[i][0] == '"')
                {
                    sText = w[i].substr(1, w[i].size() - 2);
                    bText = true;
                    ++i;
                }
                else
                {
                    Fail("unknown text option \"" + w[i] + "\"");
                }
            }
            const int id = int(characters.size());
            std::vector<uint8_t> r;
            _Put16(&r, uint32_t(id));
            _PutRect(&r, 0, ww, 0, hh);
            _Put16(&r, 0x0004u | 0x2000u | (bText ? 0x0080u : 0u));
            _Put16(&r, uint32_t(font));
            _PutRGBA(&r, rgba);
            r.push_back(uint8_t(align));
            _Put16(&r, 0);
            _Put16(&r, 0);
            _Put16(&r, 0);
            _Put16(&r, uint32_t(leading));
            _Put16(&r, uint32_t(field));
            if (bText)
                _PutString(&r, sText);
            NewCharacter(_Record(37, r));
            Place(*pScreen, id, x, y, "", Depth(w, *pScreen));
        }
        else if (k == "button" && w.size() >= 6)
        {
            // button NAME X Y W H [up #c] [over #c] [down #c] [depth N]
            button.bOpen = true;
            button.sName = w[1];
            Name(w[1]);
            button.x = Coord(w[2]);
            button.y = Coord(w[3]);
            button.w = Coord(w[4]);
            button.h = Coord(w[5]);
            button.up = 0x303848FFu;
            button.over = 0x5068A0FFu;
            button.down = 0x203060FFu;
            button.scripts.clear();
            button.bDefaultLooks = true;
            for (size_t i = 6; i + 1 < w.size(); i += 2)
            {
                button.bDefaultLooks = button.bDefaultLooks && w[i] == "depth";
                if (w[i] == "up")
                    button.up = Colour(w[i + 1]);
                else if (w[i] == "over")
                    button.over = Colour(w[i + 1]);
                else if (w[i] == "down")
                    button.down = Colour(w[i + 1]);
                else if (w[i] != "depth")
                    Fail("unknown button look \"" + w[i] + "\" (up, over, down)");
            }
            button.depth = Depth(w, *pScreen);
        }
        else if (k == "ball")
        {
            BallLine(w);
        }
        else if (k == "clip" && w.size() >= 7)
        {
            ClipLine(w);
        }
        else if (k == "picture")
        {
            PictureLine(w);
        }
        else if (k == "image" && w.size() >= 2)
        {
            ImageLine(w);
        }
        else if (k == "loop" && (w.size() == 4 || (w.size() == 6 && w[4] == "depth")))
        {
            // loop NAME X Y [depth N]: a film loop placed under NAME; its elements up to "end".
            Name(w[1]);
            const int depth = Depth(w, *pScreen);
            loops.push_back({std::make_unique<_tScreen>(),
                             pScreen,
                             w[1],
                             Coord(w[2]),
                             Coord(w[3]),
                             depth,
                             {},
                             false,
                             false,
                             {}});
            pScreen = loops.back().content.get();
        }
        else if (k == "pages" && (w.size() == 4 || (w.size() == 6 && w[4] == "depth")))
        {
            // pages NAME X Y [depth N]: one page shown at a time, the one the handler answers
            // for the integer field NAME; "page" starts each page's elements, "end" closes.
            Name(w[1]);
            const int depth = Depth(w, *pScreen);
            loops.push_back({std::make_unique<_tScreen>(),
                             pScreen,
                             w[1],
                             Coord(w[2]),
                             Coord(w[3]),
                             depth,
                             {},
                             true,
                             false,
                             {}});
            pScreen = loops.back().content.get();
        }
        else if (k == "page" && w.size() == 1)
        {
            PageLine();
        }
        else if (k == "slide")
        {
            if (!loops.empty() && loops.back().bPages)
                Fail("\"slide\" inside a pages block");
            SlideLine(w);
        }
        else if (k == "needle")
        {
            NeedleLine(w);
        }
        else if (k == "do" && w.size() >= 2)
        {
            // A script of the screen's first frame.
            const std::vector<uint8_t> a = Script(w, 1);
            pScreen->actions.insert(pScreen->actions.end(), a.begin(), a.end());
        }
        else
        {
            Fail("unknown line \"" + k + "\"");
        }
    }
    CloseButton();
    CloseShape();
    sFile = sOuterFile;
    iLine = iOuterLine;
}

std::vector<uint8_t> _tCompiler::Finish(MkMovie_tResult* pResult)
{
    iLine = 0;
    if (sMovie.empty())
        Fail("no \"movie NAME\" line");
    if (screens.empty())
        Fail("a movie without a screen");
    if (bOverlay || !loops.empty())
        Fail("a loop or an overlay without its \"end\"");
    for (const char* pDefault : {"Arial15", "Arial13", "AGMdCn18"})
        Font(pDefault);
    // Each screen's content sprite.
    for (_tScreen& s : screens)
    {
        s.iSprite = int(characters.size());
        std::vector<uint8_t> t;
        std::vector<uint8_t> head;
        _Put16(&head, uint32_t(s.iSprite));
        _Put16(&head, 1);
        const std::vector<uint8_t> def = _Record(39, head);
        t.insert(t.end(), def.begin(), def.end());
        t.insert(t.end(), s.content.begin(), s.content.end());
        if (!s.actions.empty())
        {
            std::vector<uint8_t> a = s.actions;
            a.push_back(0);
            const std::vector<uint8_t> rec = _Record(12, a);
            t.insert(t.end(), rec.begin(), rec.end());
        }
        for (int code : {1, 0})
        {
            const std::vector<uint8_t> rec = _Record(code, {});
            t.insert(t.end(), rec.begin(), rec.end());
        }
        characters.push_back(t);
    }
    // The hidden button: keys a and b reach the advance and back keys on every screen.
    Glue("AGlue_HitAdvanceKey");
    Glue("AGlue_HitBackKey");
    Glue("AGlue_StartMovie");
    Glue("AGlue_MenuIntro");
    Glue("AGlue_MenuHold");
    Glue("AGlue_MenuExit");
    for (const std::string& g : usedGlue)
        Name(g);
    const int keysId = int(characters.size());
    {
        std::vector<uint8_t> r;
        _Put16(&r, uint32_t(keysId));
        r.push_back(0);
        _Put16(&r, 3);  // no looks: the conditions follow the list's end
        r.push_back(0);
        const char* apKeys[2] = {"AGlue_HitAdvanceKey", "AGlue_HitBackKey"};
        const uint16_t aConds[2] = {kOnKeyA, kOnKeyB};
        for (int i = 0; i < 2; ++i)
        {
            std::vector<uint8_t> a;
            _Push(&a, {_Int(0), _Str(apKeys[i])});
            a.push_back(0x3D);
            a.push_back(0);
            _Put16(&r, i == 1 ? 0u : uint32_t(4 + a.size()));
            _Put16(&r, aConds[i]);
            r.insert(r.end(), a.begin(), a.end());
        }
        NewCharacter(_Record(34, r));
    }
    // The main timeline: frame 1 declares the glue, sets the background and places the keys;
    // then per screen the intro's frames (the first: marker, content placed), the hold and the
    // exit's frames (the last: content removed).
    std::vector<uint8_t> m;
    struct _tMarker
    {
        int frame, name;
    };
    std::vector<_tMarker> markers;
    auto rec = [&](int code, const std::vector<uint8_t>& payload)
    {
        const std::vector<uint8_t> r = _Record(code, payload);
        m.insert(m.end(), r.begin(), r.end());
    };
    auto call = [&](const std::string& sGlue, const std::string& sArg)
    {
        std::vector<uint8_t> a;
        if (sArg.empty())
            _Push(&a, {_Int(0), _Str(sGlue)});
        else
            _Push(&a, {_Str(sArg), _Int(1), _Str(sGlue)});
        a.push_back(0x3D);
        a.push_back(0);
        rec(12, a);
    };
    const int frames = 1 + (introMotion.frames + 1 + exitMotion.frames) * int(screens.size());
    {
        std::vector<uint8_t> head;
        _Put16(&head, 0);
        _Put16(&head, uint32_t(frames));
        rec(39, head);
    }
    {
        std::vector<uint8_t> bg;
        for (int k = 3; k >= 1; --k)
            bg.push_back(uint8_t(background >> (8 * k)));
        rec(9, bg);
        std::vector<uint8_t> a;
        for (const _tGlue& g : _aGlue)
        {
            if (std::find(usedGlue.begin(), usedGlue.end(), g.pName) == usedGlue.end())
                continue;
            std::vector<uint8_t> f;
            _PutString(&f, g.pName);
            _Put16(&f, g.pParameter != nullptr ? 1u : 0u);
            if (g.pParameter != nullptr)
            {
                Name(g.pParameter);
                _PutString(&f, g.pParameter);
            }
            _Put16(&f, 0);  // a stub: the name selects native code
            a.push_back(0x9B);
            _Put16(&a, uint32_t(f.size()));
            a.insert(a.end(), f.begin(), f.end());
        }
        a.push_back(0);
        rec(12, a);
        std::vector<uint8_t> p = {2};
        _Put16(&p, kKeysDepth);
        _Put16(&p, uint32_t(keysId));
        rec(26, p);
        m.insert(m.end(), overlay.content.begin(), overlay.content.end());
        call("AGlue_StartMovie", "");
        rec(1, {});
    }
    int frame = 2;
    for (const _tScreen& s : screens)
    {
        markers.push_back({frame, nameIndex[s.sLabel]});
        // The intro's frames (the marker's first), easing into place; the hold; the exit's,
        // easing away, the content removed on its last.
        for (int k = 0; k < introMotion.frames; ++k)
        {
            const double d = 1.0 - double(k + 1) / introMotion.frames;
            std::vector<uint8_t> p = {uint8_t(k == 0 ? 2 | 4 : 1 | 4)};
            _Put16(&p, kContentDepth);
            if (k == 0)
                _Put16(&p, uint32_t(s.iSprite));
            _PutMatrix(&p, int(std::lround(introMotion.dx * d * d)), 0);
            if (introMotion.bFade)
            {
                p[0] |= 8;
                _PutAlphaCxform(&p, int(std::lround(255.0 * (1.0 - d))));
            }
            rec(26, p);
            if (k == 0)
                call("AGlue_MenuIntro", s.sNext);
            rec(1, {});
        }
        call("AGlue_MenuHold", "");
        rec(1, {});
        for (int k = 0; k + 1 < exitMotion.frames; ++k)
        {
            const double q = double(k + 1) / exitMotion.frames;
            std::vector<uint8_t> p = {1 | 4};
            _Put16(&p, kContentDepth);
            _PutMatrix(&p, int(std::lround(exitMotion.dx * q * q)), 0);
            if (exitMotion.bFade)
            {
                p[0] |= 8;
                _PutAlphaCxform(&p, int(std::lround(255.0 * (1.0 - q))));
            }
            rec(26, p);
            rec(1, {});
        }
        std::vector<uint8_t> remove;
        _Put16(&remove, kContentDepth);
        rec(28, remove);
        call("AGlue_MenuExit", "");
        rec(1, {});
        frame += introMotion.frames + 1 + exitMotion.frames;
    }
    rec(0, {});
    characters[0] = m;
    IconChain();

    // Fonts and their atlases.
    std::vector<const MkFont_tFont*> made;
    for (const std::string& f : fonts)
    {
        made.push_back(&MkFont_Make(f));
        if (made.back()->coverage.empty())
            Fail("font \"" + f + "\" could not be made");
    }
    // Textures: set digit fourth, sorted by set; the fonts are set 0, the movie's own textures
    // follow in source order within their set.
    std::vector<std::string> textureNames;
    for (const std::string& f : fonts)
        textureNames.push_back("fnt0" + f);
    std::vector<int> order(textures.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b)
                     { return textures[size_t(a)].set < textures[size_t(b)].set; });
    std::vector<int> textureId(textures.size());  // number within its set
    for (size_t k = 0; k < order.size(); ++k)
    {
        const _tTexture& tx = textures[size_t(order[k])];
        int n = 0;
        for (size_t j = 0; j < k; ++j)
            n += textures[size_t(order[j])].set == tx.set ? 1 : 0;
        textureId[size_t(order[k])] = n;
        textureNames.push_back("img" + std::to_string(tx.set) + tx.sName);
        MkMovie_tImage image;
        image.sName = textureNames.back();
        image.iWidth = tx.w;
        image.iHeight = tx.h;
        for (int y = 0; y < tx.h; ++y)
            for (int x = 0; x < tx.w; ++x)
            {
                const uint32_t c = tx.bChecked && ((x / 8 + y / 8) & 1) ? tx.rgbaOther : tx.rgba;
                for (int b = 3; b >= 0; --b)
                    image.rgba.push_back(uint8_t(c >> (8 * b)));
            }
        pResult->images.push_back(std::move(image));
    }
    if (bBlit)
    {
        // Last, outside the material sets: no bitmap record selects it.
        textureNames.push_back(MKMOVIE_BLIT_NAME);
        pResult->images.push_back(MkMovie_BlitImage());
    }
    // Each bitmap character names its texture record through the texture index table, after the
    // fonts' entries.
    for (size_t i = 0; i < bitmaps.size(); ++i)
    {
        std::vector<uint8_t>& rec = characters[size_t(bitmaps[i].character)];
        const uint32_t entry = uint32_t(fonts.size() + i);
        rec[3] = uint8_t(entry);
        rec[4] = uint8_t(entry >> 8);
    }

    // The main block's tables.
    const uint32_t base = 36 + 32;
    std::vector<uint8_t> t;
    uint32_t at[8] = {};
    at[0] = base;
    t.insert(t.end(), 6, 0);
    for (const _tMarker& mk : markers)
    {
        _Put16(&t, uint32_t(mk.frame));
        _Put16(&t, uint32_t(mk.name));
        _Put16(&t, 0);
    }
    for (const _tLoopMarker& mk : loopMarkers)
    {
        _Put16(&t, uint32_t(mk.frame));
        _Put16(&t, uint32_t(mk.name));
        _Put16(&t, uint32_t(mk.tag));
    }
    t.insert(t.end(), 6, 0);
    at[1] = base + uint32_t(t.size());
    std::vector<uint32_t> records;
    for (const std::vector<uint8_t>& c : characters)
    {
        records.push_back(base + uint32_t(t.size()));
        t.insert(t.end(), c.begin(), c.end());
    }
    while (t.size() % 4 != 0)
        t.push_back(0);
    at[2] = base + uint32_t(t.size());
    for (uint32_t u : records)
        _Put32(&t, u);
    _Put32(&t, 0);
    at[3] = base + uint32_t(t.size());
    for (size_t i = 0; i < fonts.size() + bitmaps.size(); ++i)
        _Put16(&t, uint32_t(i));
    _Put16(&t, 0xFFFF);
    at[4] = base + uint32_t(t.size());
    for (size_t i = 0; i < made.size(); ++i)
    {
        const std::vector<uint8_t> block = MkFont_Block(*made[i], nameIndex[fonts[i]], int(i));
        t.insert(t.end(), block.begin(), block.end());
    }
    _Put32(&t, 0);
    at[5] = base + uint32_t(t.size());
    std::vector<uint32_t> offsets;
    uint32_t off = 0;
    for (const std::string& s : names)
    {
        offsets.push_back(off);
        _PutString(&t, s);
        off += uint32_t(s.size() + 1);
    }
    t.push_back(0);
    while (t.size() % 4 != 0)
        t.push_back(0);
    at[6] = base + uint32_t(t.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        // The reader's own key, so what is written is what it looks for.
        _Put32(&t, DMV_SymbolKey(names[i].c_str()));
        _Put32(&t, offsets[i]);
    }
    _Put32(&t, 0);
    _Put32(&t, 0);
    at[7] = base + uint32_t(t.size());
    t.push_back(0);

    std::vector<uint8_t> out;
    auto block = [&](const std::string& sName, const std::vector<uint8_t>& data)
    {
        _Put32(&out, uint32_t(36 + data.size()));
        char acName[32] = {};
        std::memcpy(acName, sName.data(), std::min<size_t>(31, sName.size()));
        out.insert(out.end(), acName, acName + 32);
        out.insert(out.end(), data.begin(), data.end());
    };
    std::vector<uint8_t> main;
    for (uint32_t u : at)
        _Put32(&main, u);
    main.insert(main.end(), t.begin(), t.end());
    block(sMovie, main);
    std::vector<uint8_t> tn;
    for (const std::string& s : textureNames)
        _PutString(&tn, s);
    tn.push_back(0);
    block("TEXTURE NAMES", tn);
    std::vector<uint8_t> tr;
    for (size_t i = 0; i < made.size(); ++i)
    {
        // One texel's extent, as the text driver reads it.
        _Put16(&tr, 0);
        _Put16(&tr, uint32_t(i));
        for (float f :
             {0.0f, 0.0f, 1.0f / float(made[i]->iAtlasWidth), 1.0f / float(made[i]->iAtlasHeight)})
        {
            uint32_t u;
            std::memcpy(&u, &f, 4);
            _Put32(&tr, u);
        }
    }
    auto putFloat = [&](float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        _Put32(&tr, u);
    };
    for (const _tBitmap& b : bitmaps)
    {
        // The frame's slice of its texture, across its whole height.
        _Put16(&tr, uint32_t(textures[size_t(b.texture)].set));
        _Put16(&tr, uint32_t(textureId[size_t(b.texture)]));
        putFloat(float(b.frame) / float(b.frames));
        putFloat(0.0f);
        putFloat(1.0f / float(b.frames));
        putFloat(1.0f);
    }
    block("TEXTURE RECORDS", tr);
    out.insert(out.end(), 36, 0);
    pResult->iNames = int(names.size());
    pResult->textureNames = textureNames;
    return out;
}

}  // namespace

namespace
{

// One cell of the blit texture: a disc (or a pill when wider than tall) of white with a dark rim,
// holding a text in a dark colour, antialiased at its edge.
void _BlitCell(MkMovie_tImage* pImage, int x0, int y0, int w, int h, const char* pText,
               const MkFont_tFont& font)
{
    const float r = 0.5f * float(std::min(w, h)) - 0.25f;
    const float cy = 0.5f * float(h);
    const float cx0 = r + 0.25f, cx1 = float(w) - r - 0.25f;  // the pill's straight run
    auto put = [&](int x, int y, int v, int a)
    {
        uint8_t* p = &pImage->rgba[size_t(4 * ((y0 + y) * pImage->iWidth + x0 + x))];
        p[0] = p[1] = p[2] = uint8_t(v);
        p[3] = uint8_t(a);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float nx = std::clamp(px, cx0, cx1);
            const float d = std::hypot(px - nx, py - cy);
            const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            const bool bRim = d > r - 1.2f;
            put(x, y, bRim ? 40 : 255, int(std::lround(255.0f * a)));
        }
    // The text centred on its drawn extent.
    int iWidth = 0, iTop = 1000, iBottom = 0;
    for (const char* c = pText; *c != '\0'; ++c)
    {
        const MkFont_tGlyph& g = font.glyphs[uint8_t(*c)];
        iWidth += g.advance;
        iTop = std::min(iTop, g.yoff);
        iBottom = std::max(iBottom, g.yoff + g.h);
    }
    int pen = (w - iWidth) / 2;
    const int top = (h - (iBottom - iTop) + 1) / 2 - iTop;
    for (const char* c = pText; *c != '\0'; ++c)
    {
        const MkFont_tGlyph& g = font.glyphs[uint8_t(*c)];
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx)
            {
                const int x = pen + g.xoff + gx, y = top + g.yoff + gy;
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                const int cover = font.coverage[size_t((g.v + gy) * font.iAtlasWidth + g.u + gx)];
                uint8_t* p = &pImage->rgba[size_t(4 * ((y0 + y) * pImage->iWidth + x0 + x))];
                const int v = p[0] - (p[0] - 20) * cover / 255;
                p[0] = p[1] = p[2] = uint8_t(v);
            }
        pen += g.advance;
    }
}

}  // namespace

MkMovie_tImage MkMovie_BlitImage()
{
    MkMovie_tImage image;
    image.sName = MKMOVIE_BLIT_NAME;
    image.iWidth = image.iHeight = 64;
    image.rgba.assign(size_t(64 * 64 * 4), 0);
    const MkFont_tFont& digits = MkFont_Make("ArialBold11");
    const MkFont_tFont& small = MkFont_Make("ArialBold9");
    for (int k = 0; k < 9; ++k)
    {
        const char acText[2] = {char('1' + k), '\0'};
        _BlitCell(&image, 17 * (k % 3), 17 * (k / 3), 17, 17, acText, digits);
    }
    _BlitCell(&image, 0, 51, 17, 13, "10+", small);
    _BlitCell(&image, 51, 0, 8, 8, "", small);
    return image;
}

MkMovie_tResult MkMovie_CompileText(const std::string& sText, const std::string& sFile,
                                    const std::string& sFolder)
{
    MkMovie_tResult result;
    auto pCompiler = std::make_unique<_tCompiler>();
    try
    {
        pCompiler->Compile(sText, sFile, sFolder);
        pCompiler->sFile = sFile;
        result.bytes = pCompiler->Finish(&result);
    }
    catch (const _tFail& f)
    {
        result.bytes.clear();
        result.images.clear();
        result.sError = f.sText;
    }
    return result;
}

std::string MkMovie_SamplePath(const std::string& sMovie)
{
    return std::string(MKMOVIE_SOURCE_DIR) + "/" + sMovie + "/movie.mvs";
}

MkMovie_tResult MkMovie_CompileFile(const std::string& sPath)
{
    std::ifstream f(sPath, std::ios::binary);
    if (!f)
    {
        MkMovie_tResult r;
        r.sError = sPath + ": cannot read";
        return r;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    const size_t slash = sPath.rfind('/');
    const std::string sFolder = slash == std::string::npos ? "." : sPath.substr(0, slash);
    const std::string sName = slash == std::string::npos ? sPath : sPath.substr(slash + 1);
    return MkMovie_CompileText(ss.str(), sName, sFolder);
}
