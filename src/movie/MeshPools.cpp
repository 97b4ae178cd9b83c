// The vertex, index and texture pools and the meshes drawn from them.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Mesh.h"

// Manages the fixed pools of vertices, index entries and texture slots, and the meshes built from
// them. A mesh grows through Append and SwitchTexture, which add entries to its string in the
// index pool; the string owns the vertices and texture slots its entries name, and RemoveString
// gives them back. Draw transforms the string's vertices into _aTargetVertList and hands string
// and list to ClPs22d, skipping the transform while nothing it depends on has changed. EList_Init
// resets the pools and has to run before meshes are built; a pool that runs out is reported once
// until the next reset.
CVertList _vertTable;
CTextureList _textureTable;
CVertInxList _vertInxTable;
ClPs22d::ClVertex _aTargetVertList[EList_kVertexCount];

namespace
{

CVertex _aVertexList[EList_kVertexCount];
short _aVertIndexList[EList_kIndexCount];
RwTexture* _atextureTable[EList_kTextureCount];
int _iBeginDrawCount = 0;
bool _bPoolFull = false;

}  // namespace

void EList_ReportPoolFull(const char* pWhich)
{
    // The flag stays set until EList_Init, so the first pool to run out is the one named and later
    // ones are silent.
    if (_bPoolFull)
        return;
    _bPoolFull = true;
    const char* pName = DMV_movieStackTop != nullptr && DMV_movieStackTop->movieName != nullptr
                            ? DMV_movieStackTop->movieName
                            : "?";
    DIAG("movie %s: the 2D %s pool is full; meshes stay as built", pName, pWhich);
}

namespace
{

// Rounds half away from zero and clamps to the field's range.
int _SnapInt(float f, int lo, int hi)
{
    // 2.5 gives 3 and -2.5 gives -3. The range tests come before the cast because converting an
    // out-of-range float to int is undefined.
    const float r = f >= 0.0f ? f + 0.5f : f - 0.5f;
    if (!(r > float(lo)))  // also NaN
        return lo;
    if (r >= float(hi))
        return hi;
    return int(r);
}

uint16_t _Entry(const short* p)
{
    return uint16_t(*p);
}

}  // namespace

// ---- vertices ----

void CVertList::Init(int count, CVertex* pMemory)
{
    if (count > EList_kVertexCount)
        count = EList_kVertexCount;
    std::memset(pMemory, 0, sizeof(CVertex) * size_t(count));
    pVerticies = pMemory;
    pVerticiesEnd = pMemory + count - 1;
    pMemory[0].bInUse = 1;
    // Slot 0 and the last slot are reserved, so a pool of two or fewer has nothing to hand out.
    pFreeVert = count > 2 ? pMemory + 1 : nullptr;
    iInUse = 0;
    // Slot 0, the last slot and any past the pool count as taken.
    std::memset(aUsedBits, 0xFF, sizeof aUsedBits);
    for (int i = 1; i < count - 1; ++i)
        aUsedBits[i / 64] &= ~(uint64_t{1} << (i % 64));
    std::memset(aFullWords, 0, sizeof aFullWords);
    for (int w = 0; w < int(sizeof aUsedBits / sizeof aUsedBits[0]); ++w)
        if (aUsedBits[w] == ~uint64_t{0})
            aFullWords[w / 64] |= uint64_t{1} << (w % 64);
}

uint16_t CVertList::Add(const Vector2_structVector* pPos, const RwRGBA* pColor, const RwV2d* pUV,
                        unsigned)
{
    CVertex* v = pFreeVert;
    if (v == nullptr)
    {
        EList_ReportPoolFull("vertex");
        return 0;
    }
    v->bInUse = 1;
    // 10.25 pixels is stored as 328. The 16-bit field covers -1024 to just under 1024 pixels;
    // positions beyond that are clamped to the edge.
    v->pos = {int16_t(_SnapInt(pPos->fX * 32.0f, -32768, 32767)),
              int16_t(_SnapInt(pPos->fY * 32.0f, -32768, 32767))};
    v->color = *pColor;
    // 1.0 is stored as 32768, so coordinates up to just under 2 fit; negative ones become 0.
    v->uv = {uint16_t(_SnapInt(pUV->x * 32768.0f, 0, 65535)),
             uint16_t(_SnapInt(pUV->y * 32768.0f, 0, 65535))};
    ++iInUse;
    const int index = int(v - pVerticies);
    const int w = index / 64;
    aUsedBits[w] |= uint64_t{1} << (index % 64);
    // The next free slot above: in this word, else in the first word above that is not full.
    pFreeVert = nullptr;
    // pFreeVert was the lowest free slot, so the lowest clear bit left in this word is the next
    // one. Taking slot 1 of an empty pool leaves bit 2 as the lowest, and slot 2 comes next.
    if (const uint64_t bits = ~aUsedBits[w]; bits != 0)
    {
        pFreeVert = pVerticies + 64 * w + __builtin_ctzll(bits);  // (all below are taken)
        return uint16_t(index);
    }
    aFullWords[w / 64] |= uint64_t{1} << (w % 64);
    constexpr int kSummaryWords = int(sizeof aFullWords / sizeof aFullWords[0]);
    int s = w / 64;
    // Only words above w are looked at. For w % 64 == 63 there are none in this summary word, and
    // the shift would be by 64, which is undefined, hence the separate case.
    uint64_t open = ~aFullWords[s] & (w % 64 == 63 ? 0 : ~uint64_t{0} << (w % 64 + 1));
    while (open == 0 && ++s < kSummaryWords)
        open = ~aFullWords[s];
    if (open != 0)
    {
        const int wFree = 64 * s + __builtin_ctzll(open);
        // A clear summary bit promises a free slot in that word, so ~aUsedBits[wFree] is not zero,
        // as __builtin_ctzll requires. Remove has to keep both levels in step for this to hold.
        pFreeVert = pVerticies + 64 * wFree + __builtin_ctzll(~aUsedBits[wFree]);
    }
    return uint16_t(index);
}

uint16_t CVertList::Add(const I_tV2SInt* pPos, const RwRGBA* pColor, const RwV2d* pUV, unsigned)
{
    const Vector2_structVector f = {float(pPos->x), float(pPos->y)};
    return Add(&f, pColor, pUV);
}

void CVertList::Remove(int index)
{
    // Freeing a slot twice does nothing, which lets a string name the same vertex several times:
    // RemoveString passes each mention here and the first one frees it.
    if (index <= 0 || pVerticies + index >= pVerticiesEnd || !pVerticies[index].bInUse)
        return;
    pVerticies[index].bInUse = 0;
    aUsedBits[index / 64] &= ~(uint64_t{1} << (index % 64));
    // One summary word covers 64 x 64 = 4096 slots. Slot 5000 is bit 8 of word 78, and word 78 is
    // bit 14 of summary word 1.
    aFullWords[index / 4096] &= ~(uint64_t{1} << (index / 64 % 64));
    --iInUse;
    // Keeps pFreeVert the lowest free slot, which the search in Add relies on.
    if (pFreeVert == nullptr || pVerticies + index < pFreeVert)
        pFreeVert = pVerticies + index;
}

// ---- textures ----

void CTextureList::Init(int count, RwTexture** pMemory)
{
    std::fill(pMemory, pMemory + count, nullptr);
    pTextureHandles = pMemory;
    pTextureHandlesEnd = pMemory + count - 1;
    pFree = count > 2 ? pMemory + 1 : nullptr;
}

uint16_t CTextureList::Add(RwTexture* pTexture)
{
    if (pTexture == nullptr)
        return 0;
    // There is no search for a slot that already holds the texture. Each call takes its own slot,
    // so RemoveString can clear one without affecting another string.
    RwTexture** p = pFree;
    if (p == nullptr)
    {
        EList_ReportPoolFull("texture");
        return 0;
    }
    *p = pTexture;
    pFree = nullptr;
    // The scan may begin just above p because p was the lowest free slot. It stops before the last
    // slot, which is never handed out.
    for (RwTexture** q = p + 1; q < pTextureHandlesEnd; ++q)
        if (*q == nullptr)
        {
            pFree = q;
            break;
        }
    return uint16_t(p - pTextureHandles);
}

// ---- index strings ----

void CVertInxList::Init(int count, short* pMemory)
{
    std::fill(pMemory, pMemory + count, short(0));
    pBuffer = pMemory;
    pBufferEnd = pMemory + count - 1;
    pFreeCell = pMemory;
}

namespace
{

bool _CellFree(const short* p)
{
    return p[0] == 0 && p[1] == 0;
}

}  // namespace

short* CVertInxList::AddToString(short* pPrevious, uint16_t entry)
{
    if (pPrevious == nullptr)
    {
        // pFreeCell is only a lower bound, since extending a string takes cells without moving it;
        // the walk steps over those.
        short* p = pFreeCell;
        while (p < pBufferEnd && !_CellFree(p))
            p += 2;
        if (p >= pBufferEnd)
        {
            EList_ReportPoolFull("index");
            return nullptr;
        }
        p[0] = short(entry);
        p[1] = short(EList_kEnd);
        pFreeCell = p + 2;
        return p;
    }
    short* p = pPrevious;
    // pPrevious is either the last entry, with the end mark right after it, or the end mark
    // itself. From here p is on the end mark, which the new entry overwrites.
    if (_Entry(p) != EList_kEnd)
        ++p;
    // An end mark on an even entry has the second half of its cell to itself, so the string grows
    // in place.
    if (((p - pBuffer) & 1) == 0)
    {
        p[0] = short(entry);
        p[1] = short(EList_kEnd);
        return p;
    }
    short* q = p + 1;
    while (q < pBufferEnd && !_CellFree(q))
        q += 2;
    // The limit is the largest distance a jump entry can hold. Both failures return before
    // anything is written, so the string still ends properly.
    if (q >= pBufferEnd || q - p > EList_kMaxJump)
    {
        EList_ReportPoolFull("index");
        return nullptr;
    }
    // The next cell is free: the entry fills this cell and the end mark opens the next. The mark
    // also keeps that cell from counting as free.
    if (q == p + 1)
    {
        p[0] = short(entry);
        q[0] = short(EList_kEnd);
        return q;
    }
    // Other strings lie in between, so the end mark becomes a jump. With p at 5 and the next free
    // cell at 12, it holds EList_kJump + 7, and the entry goes to 12.
    p[0] = short(EList_kJump + uint16_t(q - p));
    q[0] = short(entry);
    q[1] = short(EList_kEnd);
    return q;
}

void CVertInxList::RemoveString(short* pStart)
{
    if (pStart == nullptr || pStart < pBuffer || pStart > pBufferEnd)
        return;
    short* p = pStart;
    // Every entry is visited at most once, so a damaged string cannot loop.
    for (long n = 0; p <= pBufferEnd && n <= pBufferEnd - pBuffer; ++n)
    {
        const uint16_t w = _Entry(p);
        *p = 0;
        if (w == EList_kEnd)
            break;
        if (w >= EList_kTexture)
        {
            const int t = w - EList_kTexture;
            RwTexture** pSlot = _textureTable.pTextureHandles + t;
            // Slot 0 stands for no texture and is not freed.
            if (t > 0 && pSlot < _textureTable.pTextureHandlesEnd)
            {
                *pSlot = nullptr;
                if (_textureTable.pFree == nullptr || pSlot < _textureTable.pFree)
                    _textureTable.pFree = pSlot;
            }
            ++p;
        }
        else if (w >= EList_kJump)
            p += std::max(1, w - EList_kJump);
        else
        {
            if (w != EList_kRepeat)
                _vertTable.Remove(w);
            ++p;
        }
    }
    // Jumps only lead forward, so no cell of the string lies below its first one, and lowering
    // pFreeCell to that cell keeps it a valid lower bound.
    short* pCell = pBuffer + ((pStart - pBuffer) & ~1L);
    if (pCell < pFreeCell)
        pFreeCell = pCell;
}

// ---- meshes ----

void EList_Init()
{
    // Meshes are not told about the reset. One built earlier still points at its old string and
    // needs Init, not DeInit, which would zero cells that may by then belong to another string.
    _vertTable.Init(EList_kVertexCount, _aVertexList);
    _vertInxTable.Init(EList_kIndexCount, _aVertIndexList);
    _textureTable.Init(EList_kTextureCount, _atextureTable);
    _bPoolFull = false;
}

int EList_FreeVertices()
{
    return EList_kVertexCount - 2 - _vertTable.iInUse;
}

bool EList_PoolFullSeen()
{
    return _bPoolFull;
}

namespace
{

// The pools are usable before the first movie starts.
[[maybe_unused]] const bool _bPoolsReady = (EList_Init(), true);

}  // namespace

void CMesh::Init()
{
    pStartOfVertexString = pEndOfVertexString = nullptr;
    pTexture = nullptr;
    bFastDraw = 0;
    bFull = 0;
    bTransformed = 0;
}

void CMesh::DeInit()
{
    // The string has to go before Init forgets where it starts.
    _vertInxTable.RemoveString(pStartOfVertexString);
    Init();
}

bool CMesh::Append(uint16_t entry)
{
    if (bFull)
        return false;
    short* pEnd = _vertInxTable.AddToString(pEndOfVertexString, entry);
    if (pEnd == nullptr)
    {
        // Stays set until Init, so a mesh that failed once refuses later entries even if room
        // returns.
        bFull = 1;
        return false;
    }
    pEndOfVertexString = pEnd;
    // For a new string AddToString answers its first entry, so this is the start.
    if (pStartOfVertexString == nullptr)
        pStartOfVertexString = pEnd;
    bTransformed = 0;
    return true;
}

void CMesh::SwitchTexture(RwTexture* pTex)
{
    // After Init the mesh counts as having no texture, so a switch to null on a fresh mesh writes
    // nothing.
    if (pTex == pTexture || bFull)
        return;
    if (Append(uint16_t(EList_kTexture + _textureTable.Add(pTex))))
        pTexture = pTex;
}

void CMesh::BeginDraw()
{
    if (_iBeginDrawCount++ == 0)
        ClPs22d::beginDraw();
}

void CMesh::EndDraw()
{
    // An EndDraw without a BeginDraw is ignored, keeping the count from going negative.
    if (_iBeginDrawCount <= 0)
        return;
    if (--_iBeginDrawCount == 0)
        ClPs22d::endDraw();
}

void CMesh::Draw(const Matrix3x3_tMatrix* pPlacement, const RwRGBAReal& colorScale,
                 const RwRGBAReal& colorAdd)
{
    if (pStartOfVertexString == nullptr)
        return;
    BeginDraw();
    // An upper bound up to the pool's end, not the string's length; the end mark closes the
    // string.
    const int nWords = int(_vertInxTable.pBufferEnd - pStartOfVertexString) + 1;
    // A fast draw ignores the placement and colours passed in and shows the vertices as last
    // transformed.
    if (!bFastDraw)
    {
        Matrix3x3_tMatrix m = *pPlacement;
        // Vertices are stored in 1/32 pixel, so only the 2 x 2 part is scaled. The translation in
        // row 2 is in pixels already: x = 320 gives 10 plus m[2][0].
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                m.aaf[r][c] *= 1.0f / 32.0f;
        ClPs22d::setMatrix(m);
        ClPs22d::setColorScale(colorScale);
        ClPs22d::setColorAdd(colorAdd);
        // Only this string writes its vertices' slots of the transformed list, so they still
        // hold the last transform's result while the string and the driver's words are unchanged.
        const int32_t aiKey[14] = {ClPs22d::sM00,       ClPs22d::sM01,        ClPs22d::sM10,
                                   ClPs22d::sM11,       ClPs22d::sTranslateX, ClPs22d::sTranslateY,
                                   ClPs22d::sColorMulR, ClPs22d::sColorMulG,  ClPs22d::sColorMulB,
                                   ClPs22d::sColorMulA, ClPs22d::sColorAddR,  ClPs22d::sColorAddG,
                                   ClPs22d::sColorAddB, ClPs22d::sColorAddA};
        static_assert(sizeof aiKey == sizeof aiTransformKey);
        // The key is built from the driver's words, so it must be read after the three setters
        // above.
        if (!bTransformed || std::memcmp(aiKey, aiTransformKey, sizeof aiKey) != 0)
        {
            // A string starts untextured, as its draw does: the flag the last string left would
            // otherwise halve this one's colours until its first texture entry.
            ClPs22d::sTextureIsValid = 0;
            ClPs22d::transform(_aTargetVertList, pStartOfVertexString, nWords,
                               _vertTable.pVerticies, EList_kVertexCount);
            std::memcpy(aiTransformKey, aiKey, sizeof aiKey);
            bTransformed = 1;
        }
    }
    ClPs22d::draw(pStartOfVertexString, nWords, _aTargetVertList, EList_kVertexCount,
                  _textureTable.pTextureHandles, EList_kTextureCount);
    EndDraw();
}
