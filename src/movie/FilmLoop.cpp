// Film-loop state machines over the owner's tables.

#include "src/movie/FilmLoop.h"

#include "src/movie/DMVRuntime.h"

namespace
{

// Installed by FilmLoop_Init; the tables belong to the owner.
struct _tFilmLoops
{
    FilmLoop_tInfo* paStateInfo;
    const FilmLoop_tTransition* paTransitions;
    FilmLoop_tStateFn pCurState;
    int iCount;  // rows before the end row
};
_tFilmLoops _fl = {};

// Frames of full drawing after a change of state or a redraw.
constexpr int8_t _kSteadyFrames = 2;

FilmLoop_tInfo* _Loop(int iLoopInx)
{
    return _fl.paStateInfo != nullptr && iLoopInx >= 0 && iLoopInx < _fl.iCount
               ? &_fl.paStateInfo[iLoopInx]
               : nullptr;
}

// The clip of a film loop in the current movie, found by its name; null when it has none.
DMV_FilmLoopInfo* _Clip(const FilmLoop_tInfo* p, DMV_FilmLoopInfo* pRecord)
{
    return DMV_FindFilmLoopByName(pRecord, p->iFilmLoopSymbol);
}

const FilmLoop_tTransition* _FindTransition(int iFrom, int iTo)
{
    // The first matching row wins; without a table the answer is null, so no state can change.
    for (const FilmLoop_tTransition* t = _fl.paTransitions; t != nullptr && t->iFrom >= 0; ++t)
        if (t->iFrom == iFrom && t->iTo == iTo)
            return t;
    return nullptr;
}

}  // namespace

void FilmLoop_Init(FilmLoop_tStateFn start, FilmLoop_tInfo* paStateInfo,
                   const FilmLoop_tTransition* paTransitions)
{
    _fl = {};
    if (paStateInfo == nullptr)
        return;
    _fl.paStateInfo = paStateInfo;
    _fl.paTransitions = paTransitions;
    _fl.pCurState = start;
    // This count bounds the index check in _Loop, so the table must have its end row.
    while (paStateInfo[_fl.iCount].iStateName >= 0)
        ++_fl.iCount;
}

void FilmLoop_Reset(int bFullReset)
{
    for (int i = 0; i < _fl.iCount; ++i)
    {
        FilmLoop_tInfo& f = _fl.paStateInfo[i];
        f.iCurrentState = 0;
        f.iSteadyStateCounter = 0;
        // Without bFullReset a pending request survives, and a later FilmLoop_Process looks for
        // the transition from state 0 to it.
        if (bFullReset)
            f.iNextState = 0;
    }
}

void FilmLoop_SendMsg(int iLoopInx, int iNext)
{
    FilmLoop_tInfo* p = _Loop(iLoopInx);
    if (p == nullptr)
        return;
    // FilmLoop_Process puts a clip at rest in state 0 to sleep, and this undoes it. The request is
    // stored below even when the movie has no such clip.
    if (p->iCurrentState == 0 && iNext != 0)
    {
        DMV_FilmLoopInfo clip;
        if (_Clip(p, &clip) != nullptr && DMV_FilmLoopIsSleeping(&clip))
            DMV_SetFilmLoopSleep(&clip, 0);
    }
    // The state number must fit in eight signed bits.
    p->iNextState = int8_t(iNext);
}

DMV_FilmLoopInfo* FilmLoop_Process(int iLoopInx, DMV_FilmLoopInfo* pFLoop)
{
    // The owner's function runs first, even for a bad index, so a request it sends is seen in this
    // same call.
    if (_fl.pCurState.pf != nullptr)
        _fl.pCurState = _fl.pCurState.pf();
    FilmLoop_tInfo* p = _Loop(iLoopInx);
    if (p == nullptr || pFLoop == nullptr)
        return pFLoop;
    // A playing clip holds back the next change; of several requests made meanwhile only the last
    // one counts.
    if (DMV_FilmLoopIsPlaying(pFLoop))
    {
        DMV_SetFilmLoopFastDraw(pFLoop, 0);
        return pFLoop;
    }
    if (p->iCurrentState == p->iNextState)
    {
        if (p->iCurrentState == 0)
            DMV_SetFilmLoopSleep(pFLoop, 1);
        // Counts down only at rest, from 2 over 1 to 0, and switches fast drawing on once, at the
        // step to 0.
        if (p->iSteadyStateCounter > 0 && --p->iSteadyStateCounter == 0)
            DMV_SetFilmLoopFastDraw(pFLoop, 1);
        // The request made here is acted on by the next call at the earliest.
        if (p->bIsContinuousFeed && p->iCurrentState != 0)
            p->iNextState = 0;
        return pFLoop;
    }
    const FilmLoop_tTransition* t = _FindTransition(p->iCurrentState, p->iNextState);
    if (t == nullptr)
        return pFLoop;  // asked again at the next request
    // The new state is current from the start of its transition, not from its end. On the way to 0
    // the counter stands still while the clip plays, which keeps FilmLoop_IsHidden at 0 until it
    // has run down.
    p->iCurrentState = p->iNextState;
    p->iSteadyStateCounter = _kSteadyFrames;
    DMV_SetFilmLoopFastDraw(pFLoop, 0);
    if (t->symTransition != dmvsym_Null)
    {
        const DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
        const int iFrame = pMovie != nullptr
                               ? DMV_MarkerToFrame(pMovie->movieSource, t->symTransition,
                                                   DMV_GetFilmLoopIndex(pFLoop))
                               : 0;
        DMV_SetFilmLoopFrame(pFLoop, iFrame);
        DMV_SetFilmLoopPlayMode(pFLoop, 1);
    }
    return pFLoop;
}

int FilmLoop_IsHidden(int iLoopInx)
{
    const FilmLoop_tInfo* p = _Loop(iLoopInx);
    return p == nullptr || (p->iCurrentState == 0 && p->iSteadyStateCounter == 0) ? 1 : 0;
}

int FilmLoop_IsFast(int iLoopInx)
{
    const FilmLoop_tInfo* p = _Loop(iLoopInx);
    return p == nullptr || p->iSteadyStateCounter == 0 ? 1 : 0;
}

void FilmLoop_Redraw(int iLoopInx)
{
    FilmLoop_tInfo* p = _Loop(iLoopInx);
    if (p == nullptr)
        return;
    // FilmLoop_Process counts this down again at rest and then restores fast drawing.
    p->iSteadyStateCounter = _kSteadyFrames;
    DMV_FilmLoopInfo clip;
    if (_Clip(p, &clip) != nullptr)
        DMV_SetFilmLoopFastDraw(&clip, 0);
}

int FilmLoop_GetCurrentState(int iLoopInx)
{
    const FilmLoop_tInfo* p = _Loop(iLoopInx);
    return p != nullptr ? p->iCurrentState : 0;
}

int FilmLoop_GetNextState(int iLoopInx)
{
    const FilmLoop_tInfo* p = _Loop(iLoopInx);
    return p != nullptr ? p->iNextState : 0;
}
