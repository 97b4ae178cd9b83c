// Shape characters: the factory's pool, DefineShape records read into fill shapes and written
// through the edge list, and DefineEditText records read into text fields.

#include <cstring>
#include <new>

#include "platform/kernel/Diag.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Shape.h"

// Turns a movie's shape and text-field records into objects held in a fixed pool. CreateInstance
// picks the class by the record's tag, points the shared reader at the record and lets SerializeIn
// read it. For a shape, the bit records are joined edge by edge into vertex chains by style, and a
// chain goes through the edge list into the object's mesh when it closes or when the record ends.
// The readers, the parse state and the edge list are shared globals, so one record must be
// finished before the next begins. Initialize comes first, and objects go back through
// DeleteInstance.
CFlashShapeFactory _theShapeFactory;

namespace
{

// The second reader: bitmap records are read with it while the shape's record is open.
CInputScript _theScriptParser;

constexpr int _kShapePoolBlocks = 225;
// A block fits the larger of the two classes, so one free list serves both kinds.
constexpr size_t _kBlockBytes = sizeof(CFlashShapeSimple) > sizeof(CFlashEditText)
                                    ? sizeof(CFlashShapeSimple)
                                    : sizeof(CFlashEditText);
// The alignment suits either class. It may also pad the block beyond _kBlockBytes, so strides are
// taken from sizeof(_tShapeBlock).
struct alignas(alignof(std::max_align_t)) _tShapeBlock
{
    unsigned char bytes[_kBlockBytes];
};
_tShapeBlock _aShapeBlocks[_kShapePoolBlocks];
bool _abShapeBlockUsed[_kShapePoolBlocks];

constexpr RwRGBA _kYellow = {255, 255, 0, 255};

// Red is the lowest byte and alpha the highest: 0x80FF4010 gives red 0x10, green 0x40, blue 0xFF
// and alpha 0x80. The text field's u32FontColor is packed differently, with blue lowest.
RwRGBA _Rgba(uint32_t u)
{
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

}  // namespace

// ---- the factory ----

Mem_tShapePool CFlashShapeFactory::pmemPoolSimpleShapes = {_kShapePoolBlocks, 0};

// Marks the blocks free without running a destructor, so it belongs before the first
// CreateInstance or after the last DeleteInstance.
void CFlashShapeFactory::Initialize()
{
    std::memset(_abShapeBlockUsed, 0, sizeof _abShapeBlockUsed);
    pmemPoolSimpleShapes.iInUse = 0;
    EList_Init();
}

// Answers null for null data, a tag of another kind or a full pool. These checks come before a
// block is marked used, so a refusal leaves the pool as it was.
CFlashShape* CFlashShapeFactory::CreateInstance(DMV_structObj* op, const uint8_t* pucShapeData)
{
    if (pucShapeData == nullptr)
        return nullptr;
    const int tag = pucShapeData[0];
    if (tag != DMV_TAG_DefineShape && tag != DMV_TAG_DefineShape2 && tag != DMV_TAG_DefineShape3 &&
        tag != DMV_TAG_DefineEditText)
        return nullptr;
    int i = 0;
    while (i < _kShapePoolBlocks && _abShapeBlockUsed[i])
        ++i;
    if (i == _kShapePoolBlocks)
        return nullptr;
    _abShapeBlockUsed[i] = true;
    ++pmemPoolSimpleShapes.iInUse;
    void* pBlock = _aShapeBlocks[i].bytes;
    CFlashShape* pShape = tag == DMV_TAG_DefineEditText
                              ? static_cast<CFlashShape*>(new (pBlock) CFlashEditText())
                              : static_cast<CFlashShape*>(new (pBlock) CFlashShapeSimple());
    // The mesh must be ready before SerializeIn, which already adds the triangles and lines to it.
    pShape->m_mesh.Init();
    const DMV_tMovieFile* pFile = DMV_GetCurrentMovieFile();
    if (pFile != nullptr)
        theScriptParser.SetFileBounds(pFile->pBuffer, pFile->uiSize);
    // The reader starts on the tag byte itself; both SerializeIn methods begin by consuming it
    // with GetTag.
    theScriptParser.SetFileBuffer(pucShapeData);
    // DefineShape3 colours carry an alpha byte and those of the two older shape tags do not. A
    // wrong flag here would shift the reading of whatever follows the first colour.
    pShape->SerializeIn(theScriptParser, tag == DMV_TAG_DefineShape3 ? 1 : 0);
    pShape->pParentObj = op;
    return pShape;
}

// Takes back a shape made by CreateInstance. Null and pointers outside the pool are ignored, since
// only pool blocks can be mapped to a used flag.
void CFlashShapeFactory::DeleteInstance(CFlashShape* pShape)
{
    if (pShape == nullptr)
        return;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(pShape);
    const auto* pFirst = _aShapeBlocks[0].bytes;
    if (pBytes < pFirst || pBytes >= pFirst + sizeof _aShapeBlocks)
        return;
    pShape->~CFlashShape();
    // The distance in bytes divided by the block stride gives the block's index, the same one
    // CreateInstance marked.
    const size_t i = size_t(pBytes - pFirst) / sizeof(_tShapeBlock);
    if (_abShapeBlockUsed[i])
    {
        _abShapeBlockUsed[i] = false;
        --pmemPoolSimpleShapes.iInUse;
    }
}

// ---- shape records ----

int CFlashShape::Draw(CFlashPlaceObject*, int)
{
    return 1;
}

int CFlashShape::SerializeIn(CInputScript&, int)
{
    return 1;
}

CFlashShapeSimple::~CFlashShapeSimple()
{
    m_mesh.DeInit();
}

namespace
{

// Bit 0x10 marks the gradients (16 and 18) and bit 0x40 the bitmaps (64 and 65).
// CFillStyle::SerializeIn tests these bits to know which fields follow, while WriteFillShape
// compares whole values.
enum enumTypes : uint8_t
{
    fillSolid = 0,
    fillGradient = 16,
    fillLinearGradient = 16,
    fillRadialGradient = 18,
    fillMaxGradientColors = 8,
    fillBitsTiled = 64,
    fillBitsClipped = 65
};

struct CColorInfo
{
    uint32_t m_u32Ratio;
    uint32_t m_u32Color;
};

struct CLineInfo
{
    uint32_t m_u32Width;  // whole pixels
    uint32_t m_u32Color;
};

struct CFillStyle
{
    uint8_t m_etFill;
    uint32_t m_u32BitmapID;
    Matrix3x3_tMatrix m_matMatrix;
    CColorInfo m_vecColors[4];
    uint32_t m_u32MaxColors;

    void SerializeIn(CInputScript& s, int fWithAlpha);
};

void CFillStyle::SerializeIn(CInputScript& s, int fWithAlpha)
{
    // Clearing by memset requires the struct to stay plain data. It also gives a gradient with a
    // single stop a second colour of 0.
    std::memset(this, 0, sizeof *this);
    m_etFill = s.GetByte();
    if (m_etFill & 0x10)
    {
        s.GetMatrix(&m_matMatrix);
        const int n = s.GetByte();
        // Only the first two colours are drawn: a longer gradient keeps its first four.
        for (int i = 0; i < n; ++i)
        {
            // Stops past the fourth are still read, because the next style begins right after the
            // last of them.
            const uint32_t ratio = s.GetByte();
            const uint32_t color = s.GetColor(fWithAlpha != 0);
            if (i < 4)
                m_vecColors[i] = {ratio, color};
        }
    }
    else if (m_etFill & 0x40)
    {
        m_u32BitmapID = s.GetWord();
        s.GetMatrix(&m_matMatrix);
    }
    else
        m_vecColors[0] = {0, s.GetColor(fWithAlpha != 0)};
}

constexpr int _kMaxFillStyles = 32;
constexpr int _kMaxLineStyles = 16;
constexpr int _kMaxFillShapes = 32;
constexpr int _kMaxVertices = 256;

// A chain alternates anchor, control, anchor, so it always holds an odd number of vertices: a
// triangle takes 7, with its starting corner present at both ends. Links are indexes into
// m_aVerticies, not pointers.
struct tFillVertex
{
    int iNext, iPrev;  // links inside the fill shape, -1 at the ends
    Vector2_structVector location;
};

struct tFillShape
{
    int32_t iFillStyleInx;  // 1-based, 0 none; negated once written
    int32_t iLineStyleInx;
    int iHead, iTail;  // vertex indexes
};

// What one DefineShape record is read with; a single instance, as one record is read at a time.
struct CFlashParseObj
{
    CFlashShapeSimple* m_pTargetShape;
    int m_nFillBits, m_nLineBits;
    uint32_t m_u32ID;
    SRECT m_rect;
    CFillStyle m_vecFillStyles[_kMaxFillStyles];
    uint32_t m_u32MaxFillStyles;
    CLineInfo m_vecLines[_kMaxLineStyles];
    uint32_t m_u32MaxLineStyles;
    int32_t xLast, yLast;  // twips
    uint32_t m_uiFillStyle0, m_uiFillStyle1, m_uiLineStyle;
    int m_nFillShapes;
    tFillShape m_aFillShapes[_kMaxFillShapes];
    int m_nVertices;
    tFillVertex m_aVerticies[_kMaxVertices];
    uint32_t uiExcess;  // what was dropped, one bit per limit

    void ParseShapeStyle(CInputScript& s, int fWithAlpha);
    // False at the end record.
    bool ParseShapeRecord(CInputScript& s, int fWithAlpha);
    void AddEdgeToFillShape(const Vector2_structVector& A, const Vector2_structVector& C,
                            const Vector2_structVector& B);
    void WriteFillShape(tFillShape* pShape);
    int NewVertex(const Vector2_structVector& p);
    void Append(tFillShape* f, const Vector2_structVector& p);
    void Prepend(tFillShape* f, const Vector2_structVector& p);
    void SetupBitmap(const CFillStyle& style);
    void SetupGradient(const CFillStyle& style);
};

CFlashParseObj _parse;

// These bits are collected in uiExcess and reported once per record: 9 means that both fill styles
// and vertices were dropped.
enum : uint32_t
{
    _EXCESS_FILLSTYLES = 1,
    _EXCESS_LINESTYLES = 2,
    _EXCESS_FILLSHAPES = 4,
    _EXCESS_VERTICES = 8,
    _EXCESS_POINTS = 16
};

// A count byte of 255 is an escape: the real count follows as a word.
int _StyleCount(CInputScript& s)
{
    int n = s.GetByte();
    if (n == 255)
        n = s.GetWord();
    return n;
}

// Replaces both style arrays, so later style indexes count from 1 in the new ones. Styles beyond
// the limits are read but not kept, which leaves the reader at the right place; an index naming
// one of them later counts as no style.
void CFlashParseObj::ParseShapeStyle(CInputScript& s, int fWithAlpha)
{
    m_u32MaxFillStyles = 0;
    m_u32MaxLineStyles = 0;
    const int nFill = _StyleCount(s);
    for (int i = 0; i < nFill; ++i)
    {
        CFillStyle style;
        style.SerializeIn(s, fWithAlpha);
        if (m_u32MaxFillStyles < _kMaxFillStyles)
            m_vecFillStyles[m_u32MaxFillStyles++] = style;
        else
            uiExcess |= _EXCESS_FILLSTYLES;
    }
    const int nLine = _StyleCount(s);
    for (int i = 0; i < nLine; ++i)
    {
        const uint32_t uiTwips = s.GetWord();
        const uint32_t color = s.GetColor(fWithAlpha != 0);
        // Twips become pixels, rounded to the nearest: 20 gives 1, 30 gives 2, and 9 gives 0, a
        // width for which WriteFillShape draws no line.
        if (m_u32MaxLineStyles < _kMaxLineStyles)
            m_vecLines[m_u32MaxLineStyles++] = {uint32_t(float(uiTwips) / 20.0f + 0.5f), color};
        else
            uiExcess |= _EXCESS_LINESTYLES;
    }
}

int CFlashParseObj::NewVertex(const Vector2_structVector& p)
{
    if (m_nVertices >= _kMaxVertices)
    {
        uiExcess |= _EXCESS_VERTICES;
        return -1;
    }
    m_aVerticies[m_nVertices] = {-1, -1, p};
    return m_nVertices++;
}

// The chain must already hold a vertex, since the old tail is linked to the new one. When no
// vertex is left the chain stays unchanged.
void CFlashParseObj::Append(tFillShape* f, const Vector2_structVector& p)
{
    const int v = NewVertex(p);
    if (v < 0)
        return;
    m_aVerticies[v].iPrev = f->iTail;
    m_aVerticies[f->iTail].iNext = v;
    f->iTail = v;
}

void CFlashParseObj::Prepend(tFillShape* f, const Vector2_structVector& p)
{
    const int v = NewVertex(p);
    if (v < 0)
        return;
    m_aVerticies[v].iNext = f->iHead;
    m_aVerticies[f->iHead].iPrev = v;
    f->iHead = v;
}

// Exact comparison works because points are whole twips divided by 20, so equal twips give equal
// floats.
bool _Same(const Vector2_structVector& p, const Vector2_structVector& q)
{
    return p.fX == q.fX && p.fY == q.fY;
}

// Adds the edge A to B with control C to each open chain of either current fill and the same line
// style that has an end at A or B, or starts a new chain if none took it. For a triangle, the edge
// (0,0)-(10,0) starts a chain of 3 vertices, (10,0)-(10,10) makes it 5, and (10,10)-(0,0) makes it
// 7; the tail then equals the head and the chain is written.
void CFlashParseObj::AddEdgeToFillShape(const Vector2_structVector& A,
                                        const Vector2_structVector& C,
                                        const Vector2_structVector& B)
{
    bool bTaken = false;
    for (int i = 0; i < m_nFillShapes; ++i)
    {
        tFillShape* f = &m_aFillShapes[i];
        // A written chain has its style indexes negated, so a chain with a non-zero fill or line
        // no longer matches and a closed outline takes no more edges.
        const bool bFill = f->iFillStyleInx == int32_t(m_uiFillStyle0) ||
                           f->iFillStyleInx == int32_t(m_uiFillStyle1);
        if (!bFill || f->iLineStyleInx != int32_t(m_uiLineStyle))
            continue;
        // Two more vertices are needed: a shape that cannot take both is not extended.
        if (m_nVertices + 2 > _kMaxVertices)
        {
            uiExcess |= _EXCESS_VERTICES;
            return;
        }
        const Vector2_structVector& head = m_aVerticies[f->iHead].location;
        const Vector2_structVector& tail = m_aVerticies[f->iTail].location;
        if (_Same(tail, A))
        {
            Append(f, C);
            Append(f, B);
            if (_Same(m_aVerticies[f->iHead].location, B))
                WriteFillShape(f);
        }
        else if (_Same(tail, B))
        {
            // The edge runs against the chain's direction here, so A becomes the new tail. The
            // control stays between the two anchors either way.
            Append(f, C);
            Append(f, A);
            if (_Same(m_aVerticies[f->iHead].location, A))
                WriteFillShape(f);
        }
        else if (_Same(head, A))
        {
            // Prepending goes outwards from the head, control first and then the far anchor. A
            // chain closed at this end is written by the loop at the end of SerializeIn.
            Prepend(f, C);
            Prepend(f, B);
        }
        else if (_Same(head, B))
        {
            Prepend(f, C);
            Prepend(f, A);
        }
        else
            continue;
        bTaken = true;
    }
    if (bTaken)
        return;
    if (m_nFillShapes >= _kMaxFillShapes)
    {
        uiExcess |= _EXCESS_FILLSHAPES;
        return;
    }
    if (m_nVertices + 3 > _kMaxVertices)
    {
        uiExcess |= _EXCESS_VERTICES;
        return;
    }
    tFillShape* f = &m_aFillShapes[m_nFillShapes++];
    // An edge between two fills starts its chain under fill 1; fill 0 is used only when fill 1 is
    // none.
    f->iFillStyleInx = int32_t(m_uiFillStyle1 != 0 ? m_uiFillStyle1 : m_uiFillStyle0);
    f->iLineStyleInx = int32_t(m_uiLineStyle);
    f->iHead = f->iTail = NewVertex(A);
    Append(f, C);
    Append(f, B);
}

// The texture record a bitmap character names, or false when any step leaves its table.
bool _BitmapTexture(uint32_t uiBitmapID, DMV_DCTextureRecord* pRecord, RwTexture** ppTexture)
{
    DMV_tMovieFile* pFile = DMV_GetCurrentMovieFile();
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pFile == nullptr || pMovie == nullptr)
        return false;
    const uint8_t* pRecordBytes = DMV_GetRLEFromTagID(pFile, int(uiBitmapID));
    if (pRecordBytes == nullptr)
        return false;
    // The main reader is in the middle of the shape's record, so moving it here would lose its
    // place.
    _theScriptParser.SetFileBounds(pFile->pBuffer, pFile->uiSize);
    _theScriptParser.SetFileBuffer(pRecordBytes);
    _theScriptParser.GetByte();
    _theScriptParser.GetWord();
    const uint32_t uiIndex = _theScriptParser.GetWord();
    // Table entries are two bytes each, so index 5 lies 10 bytes into the table. They are low byte
    // first and signed: FF FF reads as -1.
    const uint32_t uiAt = pFile->auiTable[DMV_TABLE_textureIndex] + 2 * uiIndex;
    if (uiAt + 2 > pFile->uiSize)
        return false;
    const int iRecord = int16_t(pFile->pBuffer[uiAt] | pFile->pBuffer[uiAt + 1] << 8);
    return DMV_GetTextureRecord(pMovie, iRecord, pRecord, ppTexture);
}

void CFlashParseObj::SetupBitmap(const CFillStyle& style)
{
    DMV_DCTextureRecord rec;
    RwTexture* pTexture = nullptr;
    // A bitmap that cannot be resolved, or whose texture area has no width, is filled with plain
    // yellow.
    if (!_BitmapTexture(style.m_u32BitmapID, &rec, &pTexture) || rec.uSize == 0.0f)
    {
        theEdgeList.SetSolidColor(&_kYellow);
        return;
    }
    const RwV2d ref = {style.m_matMatrix.aaf[2][0], style.m_matMatrix.aaf[2][1]};
    const RwV2d uv0 = {rec.uLoc, rec.vLoc}, uv1 = {rec.uLoc + rec.uSize, rec.vLoc},
                uv2 = {rec.uLoc + rec.uSize, rec.vLoc + rec.vSize},
                uv3 = {rec.uLoc, rec.vLoc + rec.vSize};
    theEdgeList.SetUV(&ref, &uv0, &uv1, &uv2, &uv3);
    theEdgeList.SetTexture(pTexture);
}

void CFlashParseObj::SetupGradient(const CFillStyle& style)
{
    const float tx = style.m_matMatrix.aaf[2][0];
    // A gradient spans 16384 twips to each side of its origin before the matrix is applied. With
    // an x scale of 0.1 that is 81.92 pixels, so a translation of 100 puts the two colours at
    // 18.08 and 181.92. Only the x terms are used, so the ramp runs along x.
    const float half = 16384.0f * style.m_matMatrix.aaf[0][0] / 20.0f;
    const Vector2_structVector locs[2] = {{tx - half, 0.0f}, {tx + half, 0.0f}};
    const RwRGBA cols[2] = {_Rgba(style.m_vecColors[0].m_u32Color),
                            _Rgba(style.m_vecColors[1].m_u32Color)};
    theEdgeList.SetGradientColor(cols, locs, 2);
}

// Sends one chain through the edge list into the target's mesh: fill paint first, then the points,
// the triangles and last the outline, which reuses the same points. The edge list is shared, so it
// is reset for each chain.
void CFlashParseObj::WriteFillShape(tFillShape* f)
{
    CFlashShapeSimple* pShape = m_pTargetShape;
    const int iFill = f->iFillStyleInx;
    const int iLine = f->iLineStyleInx;
    // An index naming no style of the current arrays is none.
    const bool bFill = iFill > 0 && uint32_t(iFill) <= m_u32MaxFillStyles;
    const bool bLine = iLine > 0 && uint32_t(iLine) <= m_u32MaxLineStyles;
    theEdgeList.Init();
    if (bFill)
    {
        const CFillStyle& style = m_vecFillStyles[iFill - 1];
        if (style.m_etFill == fillBitsClipped)
            SetupBitmap(style);
        else if (style.m_etFill == fillLinearGradient)
            SetupGradient(style);
        else if (style.m_etFill == fillSolid)
        {
            const RwRGBA c = _Rgba(style.m_vecColors[0].m_u32Color);
            theEdgeList.SetSolidColor(&c);
        }
    }
    // The corners grow by anchors alone; control points are not counted.
    auto widen = [pShape](const Vector2_structVector& p)
    {
        if (p.fX < pShape->m_ULCornerVector.fX)
            pShape->m_ULCornerVector.fX = p.fX;
        if (p.fY < pShape->m_ULCornerVector.fY)
            pShape->m_ULCornerVector.fY = p.fY;
        if (p.fX > pShape->m_LRCornerVector.fX)
            pShape->m_LRCornerVector.fX = p.fX;
        if (p.fY > pShape->m_LRCornerVector.fY)
            pShape->m_LRCornerVector.fY = p.fY;
    };
    int v = f->iHead;
    theEdgeList.AddPoint(&m_aVerticies[v].location);
    widen(m_aVerticies[v].location);
    while (v >= 0)
    {
        const int vControl = m_aVerticies[v].iNext;
        if (vControl < 0)
            break;
        const int vAnchor = m_aVerticies[vControl].iNext;
        if (vAnchor < 0)
            break;
        const Vector2_structVector& c = m_aVerticies[vControl].location;
        const Vector2_structVector& b = m_aVerticies[vAnchor].location;
        // A control at exactly (0,0) is the mark ParseShapeRecord gives a straight edge.
        if (c.fX == 0.0f && c.fY == 0.0f)
            theEdgeList.AddPoint(&b);
        else
            theEdgeList.AddCurve(&m_aVerticies[v].location, &c, &b);
        widen(b);
        v = vAnchor;
    }
    // Only filled chains are closed; a chain with just a line style keeps its open ends.
    if (bFill)
        theEdgeList.CloseEdge();
    theEdgeList.Trianglate(&pShape->m_mesh);
    if (bLine)
    {
        const CLineInfo& line = m_vecLines[iLine - 1];
        const RwRGBA c = _Rgba(line.m_u32Color);
        if (line.m_u32Width == 1)
            theEdgeList.AddThinLine(&pShape->m_mesh, &c);
        else if (line.m_u32Width >= 2)
            theEdgeList.AddThickLine(&pShape->m_mesh, float(line.m_u32Width), &c);
    }
    if (theEdgeList.iDropped > 0)
        uiExcess |= _EXCESS_POINTS;
    // Negating marks the chain as written, both for AddEdgeToFillShape and for the final loop in
    // SerializeIn. An index of 0 stays 0.
    f->iFillStyleInx = -iFill;
    f->iLineStyleInx = -iLine;
}

// Reads one record: a first bit of 0 means a style change or the end, 1 an edge. The fields must
// be read in this order, as nothing in the stream separates them.
bool CFlashParseObj::ParseShapeRecord(CInputScript& s, int fWithAlpha)
{
    if (s.GetBits_1() == 0)
    {
        const uint32_t flags = s.GetBits_Few(5);
        if (flags == 0)
            return false;
        if (flags & 0x01)
        {
            const int n = int(s.GetBits(5));
            // A move gives an absolute position, unlike the edges below, which add to the last
            // point.
            xLast = s.GetSBits(n);
            yLast = s.GetSBits(n);
        }
        if (flags & 0x02)
            m_uiFillStyle0 = s.GetBits(m_nFillBits);
        if (flags & 0x04)
            m_uiFillStyle1 = s.GetBits(m_nFillBits);
        if (flags & 0x08)
            m_uiLineStyle = s.GetBits(m_nLineBits);
        if (flags & 0x10)
        {
            // The new styles come after the indexes above, which are still read with the old bit
            // widths. The widths for the new arrays follow them and apply from the next record on.
            ParseShapeStyle(s, fWithAlpha);
            s.InitBits();
            m_nFillBits = int(s.GetBits(4));
            m_nLineBits = int(s.GetBits(4));
        }
        return true;
    }
    const bool bStraight = s.GetBits_1() != 0;
    const int n = int(s.GetBits(4)) + 2;
    // The start point has to be taken before xLast and yLast move on. Positions add up in whole
    // twips and are divided only here, so rounding errors do not build up along an outline.
    const Vector2_structVector A = {float(xLast) / 20.0f, float(yLast) / 20.0f};
    if (bStraight)
    {
        int32_t dx = 0, dy = 0;
        // The first bit says that both deltas follow. Otherwise a second bit chooses a vertical
        // (1) or horizontal (0) edge with a single delta.
        if (s.GetBits_1() != 0)
        {
            dx = s.GetSBits(n);
            dy = s.GetSBits(n);
        }
        else if (s.GetBits_1() != 0)
            dy = s.GetSBits(n);
        else
            dx = s.GetSBits(n);
        xLast += dx;
        yLast += dy;
        const Vector2_structVector B = {float(xLast) / 20.0f, float(yLast) / 20.0f};
        AddEdgeToFillShape(A, {0.0f, 0.0f}, B);
        return true;
    }
    const int32_t cx = xLast + s.GetSBits(n);
    const int32_t cy = yLast + s.GetSBits(n);
    // The anchor's delta counts from the control point, not from the edge's start: from 0, deltas
    // of 100 and 60 put the control at 100 and the anchor at 160.
    xLast = cx + s.GetSBits(n);
    yLast = cy + s.GetSBits(n);
    const Vector2_structVector C = {float(cx) / 20.0f, float(cy) / 20.0f};
    const Vector2_structVector B = {float(xLast) / 20.0f, float(yLast) / 20.0f};
    AddEdgeToFillShape(A, C, B);
    return true;
}

}  // namespace

int CFlashShapeSimple::SerializeIn(CInputScript& s, int fWithAlpha)
{
    CFlashParseObj& p = _parse;
    p.m_pTargetShape = this;
    p.m_u32ID = 0;
    // Cleared before the first style arrays are read, since they can already exceed their limits.
    p.uiExcess = 0;
    s.GetTag();
    m_u32ID = s.GetWord();
    s.GetRect(&p.m_rect);
    p.ParseShapeStyle(s, fWithAlpha);
    s.InitBits();
    p.m_nFillBits = int(s.GetBits(4));
    p.m_nLineBits = int(s.GetBits(4));
    p.xLast = p.yLast = 0;
    p.m_uiFillStyle0 = p.m_uiFillStyle1 = p.m_uiLineStyle = 0;
    p.m_nFillShapes = 0;
    p.m_nVertices = 0;
    // Inverted corners, so that the first anchor written sets both. They stay like this if no
    // chain is written.
    m_ULCornerVector = {999999.0f, 999999.0f};
    m_LRCornerVector = {-999999.0f, -999999.0f};
    while (p.ParseShapeRecord(s, fWithAlpha))
    {
    }
    // Writes the chains still pending: open outlines and those closed at their head. Written ones
    // have negative indexes and are passed over, as are chains with neither fill nor line.
    for (int i = 0; i < p.m_nFillShapes; ++i)
    {
        tFillShape* f = &p.m_aFillShapes[i];
        if (f->iFillStyleInx >= 1 || f->iLineStyleInx >= 1)
            p.WriteFillShape(f);
    }
    if (p.uiExcess != 0)
        DMV_ReportShapeExcess(int(m_u32ID), p.uiExcess);
    return 1;
}

// ---- text fields ----

CFlashEditText::~CFlashEditText()
{
    m_mesh.DeInit();
}

// Reads the fields in record order; three flag bits tell whether the colour, the layout and the
// initial text are present. Members of an absent group are left as constructed.
int CFlashEditText::SerializeIn(CInputScript& s, int)
{
    s.GetTag();
    m_u32ID = s.GetWord();
    s.GetRect(&m_rectBounds);
    m_u16Flags = s.GetWord();
    iFontIndex = s.GetWord();
    if (m_u16Flags & 0x0004)
    {
        const uint32_t r = s.GetByte(), g = s.GetByte(), b = s.GetByte(), a = s.GetByte();
        // Packed as alpha, red, green, blue from the top: bytes 255, 128, 0, 255 give 0xFFFF8000.
        u32FontColor = a << 24 | r << 16 | g << 8 | b;
    }
    if (m_u16Flags & 0x2000)
    {
        iAlign = int8_t(s.GetByte());
        uLeftMargin = s.GetWord();
        uRightMargin = s.GetWord();
        uIndent = s.GetWord();
        // The word is made signed before the division, so 0xFFD8 (-40 twips) becomes -2 pixels.
        // Fractions drop towards zero, and the margins and indent above keep their stored units.
        iLeading = int16_t(int16_t(s.GetWord()) / 20);
    }
    iVariableIDSymb = dmvSymbolType(DMV_IDToSymValue(nullptr, s.GetWord()));
    if (m_u16Flags & 0x0080)
        pString = s.GetString();
    return 1;
}
