// The movie runtime: the movie stack, starting and closing a movie, the per-frame update, the
// timelines and the objects on their depths. The file comes from the disc: a depth, pool,
// nesting or character the runtime cannot honour is skipped with one line per kind and movie.

#include "src/movie/DMVRuntime.h"

#include <cstring>

#include "platform/kernel/Diag.h"

namespace
{

// Cleared by DMV_Init; the pools are rebuilt at every movie start.
struct _tRuntime
{
    // A slot is free while its iIndex is negative; 0 is the main timeline's own index.
    DMV_structScore aScores[DMV_kScoreCount];
    // A slot is free while its pParentScore is null.
    DMV_structObj aObjects[DMV_kObjectCount];
    // The lowest free slot, or null when the pool is full; pFreeObj is kept by the same rule.
    DMV_structScore* pFreeScore;
    DMV_structObj* pFreeObj;
    DMV_structMovie movie;
    DMV_MovieState stackEntry;
    DMV_tMovieFile file;
    DMV_structMovie* pFontsPending;  // started, waiting for its fonts
    bool bFreshOpen;                 // the file was opened by this load
    uint32_t uiUpdates;              // update calls since the last DMV_NewMovie
};
_tRuntime _rt;

// The 2,048-byte buffer lent to handlers with every data request; pointer-aligned, as handlers
// store pointers in its first words.
alignas(8) char _handlerDataBuffer[DMV_kWorkBufferBytes];

// The transparent background colour: a colour equal to it in red, green and blue is no colour.
constexpr RwRGBA _kTransparent = {102, 153, 153, 0};

// A missing neighbour means the score is an end of the list, and then the movie's head or tail is
// rewritten in its place.
void _UnlinkScore(DMV_structMovie* pMovie, DMV_structScore* pScore)
{
    (pScore->pPrev != nullptr ? pScore->pPrev->pNext : pMovie->pScoreHead) = pScore->pNext;
    (pScore->pNext != nullptr ? pScore->pNext->pPrev : pMovie->pScoreTail) = pScore->pPrev;
    pScore->pNext = pScore->pPrev = nullptr;
}

void _UnlinkObject(DMV_structScore* pScore, DMV_structObj* pObj)
{
    (pObj->pPrev != nullptr ? pObj->pPrev->pNext : pScore->pObjHead) = pObj->pNext;
    (pObj->pNext != nullptr ? pObj->pNext->pPrev : pScore->pObjTail) = pObj->pPrev;
    pObj->pNext = pObj->pPrev = nullptr;
}

// One bit per depth: depth 70 is bit 6 of word 2. The range is not checked here, so callers must
// keep to 0 through DMV_kMaxDepth.
bool _ChannelOn(const DMV_structScore* pScore, int iChannel)
{
    return (pScore->aChannelOnFlags[iChannel >> 5] >> (iChannel & 31)) & 1u;
}

void _SetChannel(DMV_structScore* pScore, int iChannel, bool bOn)
{
    const uint32_t bit = 1u << (iChannel & 31);
    if (bOn)
        pScore->aChannelOnFlags[iChannel >> 5] |= bit;
    else
        pScore->aChannelOnFlags[iChannel >> 5] &= ~bit;
}

// True when pScore is pRoot or lies below it.
bool _ScoreIsUnder(const DMV_structScore* pScore, const DMV_structScore* pRoot)
{
    while (pScore != nullptr)
    {
        if (pScore == pRoot)
            return true;
        pScore = pScore->pParentObj != nullptr ? pScore->pParentObj->pParentScore : nullptr;
    }
    return false;
}

// Tears down a child score: the focus leaves a button in it, its objects go, its slot is freed.
void _TearDownScore(DMV_structScore* pScore)
{
    DMV_structMovie* pMovie = &_rt.movie;
    // The focus is tested first, while the parent links that _ScoreIsUnder climbs still stand;
    // deleting the objects wipes them.
    if (pMovie->pCurrentButton != nullptr && _ScoreIsUnder(pMovie->pCurrentButton, pScore))
        pMovie->pCurrentButton = nullptr;
    // Timelines nested deeper go with their objects, as DMV_DeleteObject calls back here for a
    // child score.
    DMV_DeleteScoreObjects(pScore);
    _UnlinkScore(pMovie, pScore);
    std::memset(pScore, 0, sizeof *pScore);
    // The wipe leaves 0, the main timeline's index, so the slot has to be marked -1 to count as
    // free.
    pScore->iIndex = -1;
    // Keeping the lowest free slot here is what lets DMV_CreateScore search only forward from the
    // slot it takes.
    if (_rt.pFreeScore == nullptr || pScore < _rt.pFreeScore)
        _rt.pFreeScore = pScore;
}

void _ClearPools()
{
    std::memset(_rt.aScores, 0, sizeof _rt.aScores);
    std::memset(_rt.aObjects, 0, sizeof _rt.aObjects);
    for (DMV_structScore& s : _rt.aScores)
        s.iIndex = -1;
    _rt.pFreeScore = &_rt.aScores[0];
    _rt.pFreeObj = &_rt.aObjects[0];
}

// The pools are usable before the first movie starts.
[[maybe_unused]] const bool _bPoolsReady = (_ClearPools(), true);

// Starting a movie: fresh pools and draw memory, its names resolved, the stack entry's history
// and labels, navigation locked until the first screen's intro, any pad, no background.
void _StartMovie(DMV_structMovie* pMovie, const DMV_MovieState* pEntry)
{
    // movieSource must be set before this call. The list ends are cleared after the pools because
    // they may point into slots just wiped.
    _ClearPools();
    DMV_SetupDrawMemory(pMovie);
    pMovie->pScoreHead = pMovie->pScoreTail = nullptr;
    DMV_SetCurrentMovieFile(pMovie->movieSource);
    DMV_ResolveSymbols(pMovie->movieSource);
    pMovie->iExternalSymbolCount = pMovie->movieSource->iExternalSymbolCount;
    pMovie->playStackTop =
        pEntry->playStackTop < DMV_kPlayStackWords ? pEntry->playStackTop : DMV_kPlayStackWords;
    for (int i = 0; i < pMovie->playStackTop; ++i)
        pMovie->playStack[i] = uint32_t(int32_t(pEntry->playStack[i]));
    pMovie->movieIteration = 0;
    pMovie->workBuffer = _handlerDataBuffer;
    pMovie->subSectionLableID = pEntry->subSectionLableID;
    pMovie->newSubSectionLabelID = pEntry->newSubSectionLabelID;
    pMovie->iForceMenuSymbLatch = dmvsym_Null;
    pMovie->bMenuNavigationLockout = 1;
    pMovie->nControlOwnerInx = 100;
    pMovie->iCntlrInx = 0;
    pMovie->uiRefusalsReported = 0;
    DMV_SetBackgroundColor(pMovie, nullptr);
    InputScript_GetInstance()->SetFileBounds(pMovie->movieSource->pBuffer,
                                             pMovie->movieSource->uiSize);
}

// Step 1 of the update: asks the handler for the file; answers whether the movie started.
bool _LoadPendingMovie(DMV_MovieState* pEntry)
{
    // Done before the record is filled in: the movie to close and the one to start share
    // _rt.movie, which closing zeroes. The stack entry is untouched by it, so the request
    // survives.
    if (DMV_CurrentMoviePtr != nullptr)
        DMV_CloseMovie(nullptr);
    DMV_structMovie* pMovie = pEntry->moviePtr;
    pMovie->callBackHandler = pEntry->callBackHandler;
    // The buffer carries the question and the answer. Pointer 0 goes out as the game data; after a
    // non-null reply, pointers 0, 1 and 2 are read as the file, its materials and its size.
    // Clearing them first keeps old contents from passing for an answer.
    std::memset(_handlerDataBuffer, 0, 3 * sizeof(void*));
    DMV_PutBufferPointer(reinterpret_cast<int*>(_handlerDataBuffer), 0, pEntry->localGameDataPtr);
    pMovie->workBuffer = _handlerDataBuffer;
    if (_ProcessCallbackMessage(pMovie, dmvsym_loadMovie, dmvsym_Null, 0,
                                reinterpret_cast<int*>(_handlerDataBuffer)) == nullptr)
        return false;  // not loaded yet: asked again next update
    // The request is spent here, so a file refused below is not asked for again until another
    // DMV_NewMovie.
    pEntry->moviePtr = nullptr;
    const int* pAnswer = reinterpret_cast<const int*>(_handlerDataBuffer);
    const auto* pFile = static_cast<const uint8_t*>(DMV_GetBufferPointer(pAnswer, 0));
    auto* pMaterials = static_cast<DMV_tMaterials*>(DMV_GetBufferPointer(pAnswer, 1));
    const auto uiSize = uint32_t(reinterpret_cast<uintptr_t>(DMV_GetBufferPointer(pAnswer, 2)));
    if (pFile == nullptr || DMV_OpenMovieFile(&_rt.file, pEntry->movieName, pFile, uiSize) == 0)
    {
        DIAG("movie %s: the start ends: %s", pEntry->movieName,
             pFile == nullptr ? "no file was loaded" : "no movie of that name in the file");
        std::memset(pMovie, 0, sizeof *pMovie);
        return false;
    }
    pMovie->movieSource = &_rt.file;
    pMovie->scoreCount = _rt.file.scoreCount;
    pMovie->markerCount = _rt.file.markerCount;
    _rt.bFreshOpen = true;
    pMovie->targetData.fZLayerBase = pMovie->targetData.fZLayer = 100.0f;
    uint32_t uiRecordBytes = 0;
    pMovie->targetData.pTextureRecords =
        DMV_FindMovieBlock("TEXTURE RECORDS", pFile, uiSize, &uiRecordBytes);
    pMovie->targetData.uiTextureRecords = uiRecordBytes / sizeof(DMV_DCTextureRecord);
    pMovie->targetData.pMaterialInfo = pMaterials;
    _StartMovie(pMovie, pEntry);
    // The movie is not current yet; DMV_MovieUpdateHandler makes it so once the fonts are in.
    _rt.pFontsPending = pMovie;
    DIAG("movie %s: started (%d characters, %d markers, %d names)", pEntry->movieName,
         pMovie->scoreCount, pMovie->markerCount, pMovie->iExternalSymbolCount);
    return true;
}

// Deletes every object of the score made after frame iFrame.
void _DeleteObjectsAfter(DMV_structScore* pScore, int iFrame)
{
    for (DMV_structObj* pObj = pScore->pObjHead; pObj != nullptr;)
    {
        // Deleting an object wipes its links, so the next one is read first.
        DMV_structObj* pNext = pObj->pNext;
        if (pObj->iCreationFrame > iFrame)
            DMV_DeleteObject(&_rt.movie, pObj);
        pObj = pNext;
    }
}

// Brings the score to nextFrame: a rewind replays from the first record, frames short of the
// target are parsed without scripts, the target with them. Answers false when the record ran out
// (the timeline then loops).
void _ReachNextFrame(DMV_structScore* pScore)
{
    if (pScore->nextFrame < pScore->currentFrame)
    {
        // Going from frame 20 back to 5, an object made at frame 3 stays and one made at 8 goes.
        // When the replay places the first again, DMV_CreateObject hands back the same object, so
        // a child timeline of the same character is not restarted.
        _DeleteObjectsAfter(pScore, pScore->nextFrame);
        pScore->rlePtr = pScore->rleBasePtr;
        pScore->currentFrame = 0;
    }
    // A stopped timeline has both numbers equal and reads nothing. A target of 0 also ends here,
    // after the rewind.
    if (pScore->currentFrame >= pScore->nextFrame)
        return;
    // The number rises before its frame is parsed, so objects made there carry it as
    // iCreationFrame. From 3 to 6, frames 4 and 5 are parsed without scripts and 6 with them.
    ++pScore->currentFrame;
    while (pScore->currentFrame < pScore->nextFrame)
    {
        const uint8_t* pNext = PSWF_ParseAScoreFrame(pScore, pScore->rlePtr, 1);
        if (pNext == nullptr)
        {
            // The timeline ended short of the target: it stays on its last frame and loops.
            pScore->nextFrame = 1;
            return;
        }
        pScore->rlePtr = pNext;
        ++pScore->currentFrame;
    }
    const uint8_t* pNext = PSWF_ParseAScoreFrame(pScore, pScore->rlePtr, 0);
    // Null comes at the End record, but also after a script closed the movie or tore this timeline
    // down. In those cases the slot has been wiped, and the caller finds no objects to walk.
    if (pNext == nullptr)
        pScore->nextFrame = 1;
    else
        pScore->rlePtr = pNext;
}

void _UpdateScoreBody(DMV_structScore* pScore)
{
    for (int iRound = 0;; ++iRound)
    {
        _ReachNextFrame(pScore);
        for (DMV_structObj* pObj = pScore->pObjHead; pObj != nullptr;)
        {
            // Read before the child runs, since a script in it may delete this object and wipe its
            // links.
            DMV_structObj* pNext = pObj->pNext;
            if (DMV_structScore* pChild = pObj->pChildScore)
            {
                // A button stays on its frame, so _ReachNextFrame reads nothing for it; its
                // records are handled here at each update instead.
                if (pChild->iFlags & DMV_SCORE_BUTTON)
                    PSWF_ParseSpecial(pChild, pObj->pRLE);
                DMV_UpdateScore(pChild);
            }
            pObj = pNext;
        }
        // With the target reached, a playing timeline aims one frame further for the next update,
        // 5 becoming 6, and a stopped one keeps its target. A timeline that ran out has target 1
        // instead and, with no jump pending, rewinds at the next update.
        if (pScore->currentFrame == pScore->nextFrame)
        {
            if (pScore->iFlags & DMV_SCORE_PLAYING)
                pScore->nextFrame = pScore->currentFrame + 1;
            break;
        }
        // A jump made during this frame is caught up now, a bounded number of rounds; the rest
        // is left for the next update.
        if (!(pScore->iFlags & DMV_SCORE_JUMPPENDING) || iRound + 1 >= DMV_kMaxJumpRounds)
            break;
    }
    pScore->iFlags &= uint16_t(~DMV_SCORE_JUMPPENDING);
}

void _Send(DMV_structMovie* pMovie, dmvSymbolType action, dmvSymbolType field)
{
    _ProcessCallbackMessage(pMovie, action, field, 0, nullptr);
}

}  // namespace

// Null while a movie is loading or waiting for its fonts. Code that has called a handler compares
// this with its own pointer before going on.
DMV_structMovie* DMV_CurrentMoviePtr = nullptr;
DMV_MovieState* DMV_movieStackTop = &_rt.stackEntry;

void DMV_Init()
{
    _rt.stackEntry = DMV_MovieState{};
    DMV_movieStackTop = &_rt.stackEntry;
    DMV_CloseMovie(nullptr);
    // The close above acts on the current movie, and one waiting for its fonts is not current, so
    // the wait is ended separately.
    _rt.pFontsPending = nullptr;
    DMV_iTempBufferPtr = &DMV_iTempBuffer;
}

// Only records the request: the file is asked for at the next update, and a movie already playing
// runs until then. The name and loadData are kept as pointers, so what they point to must outlast
// the movie.
void DMV_NewMovie(const char* movieName, DMV_tScreenHandler callback,
                  const DMV_tMovieSourceData* loadData)
{
    DMV_MovieState& e = _rt.stackEntry;
    e = DMV_MovieState{};
    e.movieName = movieName;
    e.callBackHandler = callback;
    e.localGameDataPtr = loadData;
    e.currentFrame = 1;
    e.subSectionLableID = dmvsym_Null;
    e.newSubSectionLabelID = dmvSymbolType(1);
    // A non-null moviePtr is the request itself; _LoadPendingMovie clears it once the handler has
    // answered.
    e.moviePtr = &_rt.movie;
    DMV_movieStackTop = &e;
    _rt.uiUpdates = 0;
}

// Cancels a load not yet answered and empties the history, while the current movie plays on.
void DMV_ResetStack()
{
    DMV_movieStackTop = &_rt.stackEntry;
    _rt.stackEntry.moviePtr = nullptr;
    if (DMV_CurrentMoviePtr != nullptr)
        DMV_CurrentMoviePtr->playStackTop = 0;
}

// Changes nothing and answers 0; the runtime holds a single stack entry, with none below it to
// return to.
int DMV_PopMovie()
{
    return 0;
}

// Null stands for the current movie. The handler is not told, and pointers to timelines and
// objects that callers still hold go stale, as both pools are wiped.
void DMV_CloseMovie(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    _ClearPools();
    if (_rt.pFontsPending == pMovie)
        _rt.pFontsPending = nullptr;
    std::memset(pMovie, 0, sizeof *pMovie);
    DMV_CurrentMoviePtr = nullptr;
    DMV_SetCurrentMovieFile(nullptr);
}

// Answers 0 for a movie still loading or waiting for its fonts; DMV_MovieStarted counts those as
// well.
int DMV_MovieIsPlaying(const char* movieName)
{
    if (DMV_CurrentMoviePtr == nullptr)
        return 0;
    if (movieName == nullptr)
        return 1;
    const char* pName = DMV_movieStackTop->movieName;
    return pName != nullptr && std::strcmp(pName, movieName) == 0 ? 1 : 0;
}

dmvSymbolType DMV_GetCurrentSubSection()
{
    return DMV_CurrentMoviePtr != nullptr ? DMV_CurrentMoviePtr->subSectionLableID : dmvsym_Null;
}

void DMV_MovieUpdateHandler(uint32_t, float fTimeElapsed)
{
    DMV_MovieState* pEntry = DMV_movieStackTop;
    ++_rt.uiUpdates;
    // Loading, fonts and playing follow one another within one update as far as each is ready; a
    // stage that is not ready ends the update there.
    if (pEntry->moviePtr != nullptr && !_LoadPendingMovie(pEntry))
        return;
    if (DMV_structMovie* pMovie = _rt.pFontsPending)
    {
        if (_rt.bFreshOpen && DMF_LoadFonts(pMovie) != 0)
            return;
        _rt.bFreshOpen = false;
        _rt.pFontsPending = nullptr;
        _theShapeFactory.Initialize();
        DMV_CurrentMoviePtr = pMovie;
        // Character 0 is the main timeline. Created while the list is empty, it becomes
        // pScoreHead, where the navigation code looks for it.
        DMV_CreateScore(pMovie, nullptr, DMV_GetRLEFromTagID(pMovie->movieSource, 0), 0);
    }
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    pMovie->fTimeElapsed = fTimeElapsed;
    ++pMovie->movieIteration;
    // Both labels set means a new screen is chosen while the old one is still open. The old one is
    // ended here, before the timelines move, so its dmvsym_endOfScreen precedes the new screen's
    // intro. Clearing its label afterwards keeps that to one message.
    if (pMovie->newSubSectionLabelID != dmvsym_Null && pMovie->subSectionLableID != dmvsym_Null)
    {
        // The handler still sees the screen it leaves as the current one.
        _Send(pMovie, dmvsym_endOfScreen, pMovie->subSectionLableID);
        // A handler may close the movie from any message.
        if (DMV_CurrentMoviePtr != pMovie)
            return;
        pMovie->subSectionLableID = dmvsym_Null;
    }
    if (DMV_CurrentMoviePtr != pMovie)
        return;
    _Send(pMovie, dmvsym_startOfFrame, pMovie->subSectionLableID);
    if (DMV_CurrentMoviePtr != pMovie || pMovie->pScoreHead == nullptr)
        return;
    // Only the main timeline is updated from here; the others are reached through the objects that
    // show them.
    DMV_UpdateScore(pMovie->pScoreHead);
}

// Without a current movie the handler is not stored, and the null answer looks the same as having
// had no handler before.
DMV_tScreenHandler DMV_SetCallBackHandler(DMV_tScreenHandler handler)
{
    if (DMV_CurrentMoviePtr == nullptr)
        return nullptr;
    const DMV_tScreenHandler old = DMV_CurrentMoviePtr->callBackHandler;
    DMV_CurrentMoviePtr->callBackHandler = handler;
    return old;
}

void DMV_SetBackgroundColor(DMV_structMovie* pMovie, const RwRGBA* pColor)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return;
    pMovie->backgroundColor = pColor != nullptr ? *pColor : _kTransparent;
    // The old mesh goes before the colour is tested, so a change to no colour leaves nothing to
    // draw.
    pMovie->backgroundMesh.DeInit();
    if (DMV_GetBackgroundColor(pMovie) == nullptr)
        return;
    theEdgeList.Init();
    theEdgeList.SetSolidColor(&pMovie->backgroundColor);
    const Vector2_structVector corners[4] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    for (const Vector2_structVector& p : corners)
        theEdgeList.AddPoint(&p);
    theEdgeList.CloseEdge();
    theEdgeList.Trianglate(&pMovie->backgroundMesh);
}

const RwRGBA* DMV_GetBackgroundColor(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        return nullptr;
    const RwRGBA& c = pMovie->backgroundColor;
    // Alpha is left out, so an opaque 102, 153, 153 set by the file also counts as no colour.
    if (c.red == _kTransparent.red && c.green == _kTransparent.green &&
        c.blue == _kTransparent.blue)
        return nullptr;
    return &c;
}

char* DMV_GetWorkBuffer(DMV_structMovie* pMovie)
{
    if (pMovie == nullptr)
        pMovie = DMV_CurrentMoviePtr;
    return pMovie != nullptr ? pMovie->workBuffer : nullptr;
}

void DMV_ClearFlag(uint32_t* pBits, int n)
{
    pBits[n >> 5] &= ~(1u << (n & 31));
}

// Answers 1 only to the call that sets the bit. Flag 37 is bit 5 of word 1; the array must be long
// enough, as nothing here checks n.
int DMV_TestAndSetFlag(uint32_t* pBits, int n)
{
    const uint32_t bit = 1u << (n & 31);
    if (pBits[n >> 5] & bit)
        return 0;
    pBits[n >> 5] |= bit;
    return 1;
}

void DMV_ReportRefusal(uint32_t uiKind, const char* pWhat, int iValue)
{
    // A movie that is still starting is not current, so its record is used directly. uiKind is a
    // bit mask, tested and then kept in that record until the next start or close.
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr != nullptr ? DMV_CurrentMoviePtr : &_rt.movie;
    if (pMovie->uiRefusalsReported & uiKind)
        return;
    pMovie->uiRefusalsReported |= uiKind;
    DIAG("movie %s: %s (%d); skipped",
         DMV_movieStackTop->movieName != nullptr ? DMV_movieStackTop->movieName : "?", pWhat,
         iValue);
}

DMV_structScore* DMV_CreateScore(DMV_structMovie* pMovie, DMV_structObj* pParentOp,
                                 const uint8_t* pRLE, int index)
{
    const int iNesting = pParentOp != nullptr ? pParentOp->pParentScore->iNesting + 1 : 1;
    if (iNesting > DMV_kMaxNesting)
    {
        DMV_ReportRefusal(DMV_REFUSE_NESTING, "timelines nested too deep", iNesting);
        return nullptr;
    }
    DMV_structScore* s = _rt.pFreeScore;
    if (s == nullptr || pRLE == nullptr)
    {
        DMV_ReportRefusal(DMV_REFUSE_SCOREPOOL, "no free timeline for character", index);
        return nullptr;
    }
    std::memset(s, 0, sizeof *s);
    s->iIndex = index;
    s->pParentObj = pParentOp;
    s->iFlags = DMV_SCORE_TIMELINE | DMV_SCORE_PLAYING;
    s->rleBasePtr = s->rlePtr = pRLE;
    // currentFrame is 0 after the wipe, so the first update reads frame 1.
    s->nextFrame = 1;
    s->iNesting = iNesting;
    s->pPrev = pMovie->pScoreTail;
    (pMovie->pScoreTail != nullptr ? pMovie->pScoreTail->pNext : pMovie->pScoreHead) = s;
    pMovie->pScoreTail = s;
    _rt.pFreeScore = nullptr;
    for (DMV_structScore* p = s + 1; p < _rt.aScores + DMV_kScoreCount; ++p)
        if (p->iIndex < 0)
        {
            _rt.pFreeScore = p;
            break;
        }
    return s;
}

void DMV_DeleteScoreObjects(DMV_structScore* pScore)
{
    while (pScore->pObjHead != nullptr)
        DMV_DeleteObject(&_rt.movie, pScore->pObjHead);
}

DMV_structObj* DMV_GetChannelObject(DMV_structScore* pScore, int iChannel)
{
    if (pScore == nullptr || iChannel < 0 || iChannel > DMV_kMaxDepth ||
        !_ChannelOn(pScore, iChannel))
        return nullptr;
    for (DMV_structObj* p = pScore->pObjHead; p != nullptr; p = p->pNext)
        if (p->iChannel == iChannel)
            return p;
    return nullptr;
}

DMV_structObj* DMV_CreateObject(DMV_structScore* pScore, int iChannel)
{
    if (iChannel < 0 || iChannel > DMV_kMaxDepth)
    {
        DMV_ReportRefusal(DMV_REFUSE_DEPTH, "a placement beyond depth 607", iChannel);
        return nullptr;
    }
    // A depth holds one object. Placing there again returns it as it stands, with its matrix, name
    // and creation frame.
    if (_ChannelOn(pScore, iChannel))
        return DMV_GetChannelObject(pScore, iChannel);
    DMV_structObj* o = _rt.pFreeObj;
    if (o == nullptr)
    {
        DMV_ReportRefusal(DMV_REFUSE_OBJECTPOOL, "no free object for depth", iChannel);
        return nullptr;
    }
    std::memset(o, 0, sizeof *o);
    o->iChannel = iChannel;
    o->pParentScore = pScore;
    o->iCreationFrame = pScore->currentFrame;
    o->iCharacter = -1;
    o->iBaseCharacter = -1;
    Matrix3x3_Build_Identity(&o->placeObject.m_matMatrix);
    for (float& f : o->placeObject.m_cxColorTransform.multiplier)
        f = 1.0f;
    // After the last object of a lower depth: drawing goes by rising depth.
    DMV_structObj* pAfter = pScore->pObjTail;
    // With objects at depths 1, 5 and 9, a new one at 7 steps back past 9, stops at 5 and goes in
    // between.
    while (pAfter != nullptr && pAfter->iChannel > iChannel)
        pAfter = pAfter->pPrev;
    o->pPrev = pAfter;
    o->pNext = pAfter != nullptr ? pAfter->pNext : pScore->pObjHead;
    (o->pNext != nullptr ? o->pNext->pPrev : pScore->pObjTail) = o;
    (pAfter != nullptr ? pAfter->pNext : pScore->pObjHead) = o;
    _SetChannel(pScore, iChannel, true);
    _rt.pFreeObj = nullptr;
    for (DMV_structObj* p = o + 1; p < _rt.aObjects + DMV_kObjectCount; ++p)
        if (p->pParentScore == nullptr)
        {
            _rt.pFreeObj = p;
            break;
        }
    return o;
}

void DMV_DeleteObject(DMV_structMovie*, DMV_structObj* pObj)
{
    // A null pParentScore marks a free slot, so deleting an object twice does nothing the second
    // time.
    if (pObj == nullptr || pObj->pParentScore == nullptr)
        return;
    if (pObj->pChildScore != nullptr)
        _TearDownScore(pObj->pChildScore);
    DMV_structScore* pScore = pObj->pParentScore;
    _SetChannel(pScore, pObj->iChannel, false);
    _UnlinkObject(pScore, pObj);
    if (pObj->pShape != nullptr)
        _theShapeFactory.DeleteInstance(pObj->pShape);
    std::memset(pObj, 0, sizeof *pObj);
    pObj->iCharacter = -1;
    if (_rt.pFreeObj == nullptr || pObj < _rt.pFreeObj)
        _rt.pFreeObj = pObj;
}

void DMV_AddChildToObject(DMV_structObj* pObj, int iChildTag)
{
    // Showing the same character again leaves its shape or child timeline as it is.
    if (pObj == nullptr || iChildTag == pObj->iCharacter)
        return;
    DMV_structMovie* pMovie = &_rt.movie;
    const uint8_t* pRLE = DMV_GetRLEFromTagID(pMovie->movieSource, iChildTag);
    // Both refusals come before the old content is removed, so a refused character leaves the
    // object showing what it had.
    if (pRLE == nullptr)
    {
        DMV_ReportRefusal(DMV_REFUSE_CHARACTER, "a placement of an unknown character", iChildTag);
        return;
    }
    const int iCode = pRLE[0];
    if (iCode == DMV_TAG_DefineSprite || iCode == DMV_TAG_DefineButton2)
    {
        // A timeline that shows itself or one above it would nest without end.
        for (const DMV_structScore* s = pObj->pParentScore; s != nullptr;
             s = s->pParentObj != nullptr ? s->pParentObj->pParentScore : nullptr)
            if (s->iIndex == iChildTag)
            {
                // If sprite 12 shows 15 and 15 places 12, the climb from 15 reaches 12 and the
                // placement stops here.
                DMV_ReportRefusal(DMV_REFUSE_NESTING, "a timeline placing itself or an ancestor",
                                  iChildTag);
                return;
            }
    }
    if (pObj->pChildScore != nullptr)
    {
        _TearDownScore(pObj->pChildScore);
        pObj->pChildScore = nullptr;
    }
    if (pObj->pShape != nullptr)
    {
        _theShapeFactory.DeleteInstance(pObj->pShape);
        pObj->pShape = nullptr;
    }
    pObj->pRLE = pRLE;
    pObj->iTagID = iCode;
    if (iCode == DMV_TAG_DefineButton2)
    {
        if (DMV_structScore* s = DMV_CreateScore(pMovie, pObj, pRLE, iChildTag))
        {
            s->iButtonAction = 0;
            s->iButtonNewState = 1;  // Up
            s->iFlags = uint16_t((s->iFlags | DMV_SCORE_BUTTON) &
                                 ~(DMV_SCORE_PLAYING | DMV_SCORE_TIMELINE));
            s->nextFrame = s->currentFrame;  // a button never advances
            pObj->pChildScore = s;
        }
    }
    else if (iCode == DMV_TAG_DefineSprite)
        pObj->pChildScore = DMV_CreateScore(pMovie, pObj, pRLE, iChildTag);
    else
        pObj->pShape = _theShapeFactory.CreateInstance(pObj, pRLE);
    // Recorded even when no timeline could be created, so placing the same character again on this
    // object does not try once more.
    pObj->iCharacter = pObj->iBaseCharacter = iChildTag;
}

DMV_structObj* DMV_FindObjectByName(dmvSymbolType iObjectName)
{
    // The pool is searched by slot, not by depth or timeline; of several objects with the name,
    // the one in the lowest slot is found.
    for (DMV_structObj& o : _rt.aObjects)
        if (o.pParentScore != nullptr && o.placeObject.iNameSymb == iObjectName)
            return &o;
    return nullptr;
}

int DMV_ObjectIsADecendent(DMV_structObj* pObj, dmvSymbolType iAncestorSymb)
{
    // The climb starts at the object showing pObj's timeline, so pObj's own name does not count.
    for (const DMV_structScore* s = pObj != nullptr ? pObj->pParentScore : nullptr;
         s != nullptr && s->pParentObj != nullptr; s = s->pParentObj->pParentScore)
        if (s->pParentObj->placeObject.iNameSymb == iAncestorSymb)
            return 1;
    return 0;
}

void DMV_MakeObjectDirty(DMV_structObj* pObj)
{
    if (pObj == nullptr)
        return;
    if (pObj->pShape != nullptr)
        pObj->pShape->m_bDirty = 1;
    // A new matrix or colour on a parent affects what it shows, so shapes in nested timelines are
    // marked too.
    if (pObj->pChildScore != nullptr)
        for (DMV_structObj* p = pObj->pChildScore->pObjHead; p != nullptr; p = p->pNext)
            DMV_MakeObjectDirty(p);
}

void DMV_UpdateScore(DMV_structScore* pScore)
{
    // Timelines below this one are passed over with it, since _UpdateScoreBody is what reaches
    // them.
    if (pScore->iFlags & (DMV_SCORE_SLEEPING | DMV_SCORE_FASTDRAW))
        return;
    _UpdateScoreBody(pScore);
}

void DMV_CatchUpScore(DMV_structScore* pScore)
{
    // Runs the body even for a timeline that DMV_UpdateScore would pass over, but only when a jump
    // is waiting.
    if (pScore->iFlags & DMV_SCORE_JUMPPENDING)
        _UpdateScoreBody(pScore);
}

void DMV_GoToFrame(DMV_structScore* pScore, int iFrame, int iOffset, int bPlay)
{
    // A button passes the jump to the timeline that shows it.
    while (pScore != nullptr && !(pScore->iFlags & DMV_SCORE_TIMELINE))
        pScore = pScore->pParentObj != nullptr ? pScore->pParentObj->pParentScore : nullptr;
    if (pScore == nullptr)
        return;
    if (bPlay)
        pScore->iFlags |= DMV_SCORE_PLAYING;
    else
        pScore->iFlags &= uint16_t(~DMV_SCORE_PLAYING);
    // A length of 0 sets no upper limit. With length 10, frame 8 and offset 5 give 10; a negative
    // sum gives 0, which rewinds to before the first frame.
    int iTarget = iFrame + iOffset;
    if (pScore->scoreLength > 0 && iTarget > pScore->scoreLength)
        iTarget = pScore->scoreLength;
    pScore->nextFrame = iTarget < 0 ? 0 : iTarget;
}

void DMV_DeleteScore(DMV_structScore* pScore)
{
    if (pScore != nullptr && pScore->iIndex >= 0)
        _TearDownScore(pScore);
}

DMV_structMovie* DMV_MovieRecord()
{
    // Never null, even with no movie playing; DMV_CurrentMoviePtr tells whether one is.
    return &_rt.movie;
}

bool DMV_MovieStarted()
{
    // Covers the three stages in turn: a load requested, a movie playing, and one waiting for its
    // fonts.
    return DMV_movieStackTop->moviePtr != nullptr || DMV_CurrentMoviePtr != nullptr ||
           _rt.pFontsPending != nullptr;
}

uint32_t DMV_MovieUpdates()
{
    return _rt.uiUpdates;
}

DMV_structScore* DMV_ScoreSlot(int i)
{
    // The slot may be free, so the caller checks iIndex before using it; null means only that i is
    // out of range.
    return i >= 0 && i < DMV_kScoreCount ? &_rt.aScores[i] : nullptr;
}

DMV_structObj* DMV_ObjectSlot(int i)
{
    return i >= 0 && i < DMV_kObjectCount ? &_rt.aObjects[i] : nullptr;
}

const CFlashPlaceObject* DMV_IdentityPlaceObject()
{
    // Built at first use: the program draws movies without ever calling DMV_Init.
    static const CFlashPlaceObject s_identity = []
    {
        CFlashPlaceObject p = {};
        Matrix3x3_Build_Identity(&p.m_matMatrix);
        for (float& f : p.m_cxColorTransform.multiplier)
            f = 1.0f;
        return p;
    }();
    return &s_identity;
}
