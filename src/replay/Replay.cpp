/*
 * Records game frames into a byte ring and plays them back through callbacks supplied by the
 * owner. The expected order is Replay_InitRecorder, Replay_StartRecording, Replay_Update once per
 * step, Replay_StopRecording, then Replay_StartReplay and further calls of Replay_Update, which
 * writes or plays depending on bRecording. Each written record is linked as the newest in
 * FrameLinkList, and playback moves the cursor pReplayEntry along those links. All state sits in
 * the tag_Replay_Object passed in, so recording and playback share one buffer and starting a
 * recording discards what could be played.
 */
#include "src/replay/Replay.h"

#include <cmath>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/anim/Char.h"
#include "src/anim/DataBody.h"
#include "src/anim/Motion.h"
#include "src/core/util/Event.h"
#include "src/game/Player.h"

tag_Replay_Object Replay_replay = {};

namespace
{

// Answers a copy of the header, so a changed field takes effect only once _SetHeader writes it
// back.
tag_Replay_Entry _Header(const int8_t* pentry)
{
    tag_Replay_Entry h;
    std::memcpy(&h, pentry, sizeof h);
    return h;
}

void _SetHeader(int8_t* pentry, const tag_Replay_Entry& h)
{
    std::memcpy(pentry, &h, sizeof h);
}

int32_t _Offset(const tag_Replay_Object* r, const int8_t* pentry)
{
    return static_cast<int32_t>(pentry - r->ps8ReplayBuffer);
}

// Turns a link into an address. The -1 that ends the list becomes null, which is what stops every
// walk along the neighbours.
int8_t* _At(const tag_Replay_Object* r, int32_t iOffset)
{
    return iOffset >= 0 ? r->ps8ReplayBuffer + iOffset : nullptr;
}

void _EmptyList(tag_Replay_Object* r)
{
    r->FrameLinkList = {-1, -1, 0};
}

// Makes a record the newest. With records at 300 and 500 and a new one at 700, the new record gets
// iOlder 500, the record at 500 gets iNewer 700, and the head becomes 700. The old head must be
// patched before iHead changes, since iHead is the only way to find it. In an empty list the
// record becomes the tail as well.
void _LinkAtHead(tag_Replay_Object* r, int8_t* pentry)
{
    const int32_t iOffset = _Offset(r, pentry);
    tag_Replay_Entry h = _Header(pentry);
    h.iOlder = r->FrameLinkList.iHead;
    h.iNewer = -1;
    _SetHeader(pentry, h);
    if (int8_t* phead = _At(r, r->FrameLinkList.iHead))
    {
        tag_Replay_Entry hh = _Header(phead);
        hh.iNewer = iOffset;
        _SetHeader(phead, hh);
    }
    else
    {
        r->FrameLinkList.iTail = iOffset;
    }
    r->FrameLinkList.iHead = iOffset;
    ++r->FrameLinkList.iCount;
}

// Forgets the oldest record by moving the tail to its newer neighbour; the bytes themselves stay
// until they are overwritten. Removing the last record sets head and tail to -1. An empty list is
// left alone, so iCount cannot drop below zero here.
void _UnlinkTail(tag_Replay_Object* r)
{
    int8_t* ptail = _At(r, r->FrameLinkList.iTail);
    if (ptail == nullptr)
    {
        return;
    }
    const int32_t iNewer = _Header(ptail).iNewer;
    r->FrameLinkList.iTail = iNewer;
    if (int8_t* pnewer = _At(r, iNewer))
    {
        tag_Replay_Entry h = _Header(pnewer);
        h.iOlder = -1;
        _SetHeader(pnewer, h);
    }
    else
    {
        r->FrameLinkList.iHead = -1;
    }
    --r->FrameLinkList.iCount;
    // A cursor left on the forgotten record would soon point into the middle of new data.
    if (r->pReplayEntry == ptail)
    {
        r->pReplayEntry = nullptr;
    }
}

// A bad record size ends the recording and forgets it: no replay is made of it.
void _Fail(tag_Replay_Object* r, int32_t iSize)
{
    DIAG("replay record of %d bytes refused (12 to %d): the recording ends without a replay", iSize,
         REPLAY_MAX_ENTRY_SIZE);
    // With the count at 0, Replay_bHasReplayFrames answers 0 and Replay_StartReplay refuses to
    // start.
    _EmptyList(r);
    r->pReplayEntry = nullptr;
    r->bRecording = 0;
    r->bFailed = 1;
}

bool _SizeOk(int32_t iSize)
{
    return iSize >= REPLAY_ENTRY_HEADER_SIZE && iSize <= REPLAY_MAX_ENTRY_SIZE;
}

// Fills the header of a record the callback wrote; the frame is kept in 16 bits.
void _FillHeader(int8_t* pentry, int32_t iFrame, int32_t iSize)
{
    // The header is read back first so that the two link fields keep their values; only frame and
    // size change.
    tag_Replay_Entry h = _Header(pentry);
    h.u16Frame = static_cast<uint16_t>(iFrame);
    h.u16EntrySize = static_cast<uint16_t>(iSize);
    _SetHeader(pentry, h);
}

// One frame record at the write position, linked as the newest. False when refused.
bool _WriteFrame(tag_Replay_Object* r, float fFrame, int32_t iRelativeFrame)
{
    const int32_t iSize =
        r->pFuncRecordCallback(r, REPLAY_OP_RECORD_FRAME, r->ps8NextEntry, fFrame);
    // The size is tested before the header, the links or the write position change, so a refused
    // record never enters the list.
    if (!_SizeOk(iSize))
    {
        _Fail(r, iSize);
        return false;
    }
    _FillHeader(r->ps8NextEntry, iRelativeFrame, iSize);
    _LinkAtHead(r, r->ps8NextEntry);
    r->ps8NextEntry += iSize;
    return true;
}

// Forward play by less than two frames passes a cue at frame H when P < H <= C.
bool _Passes(float fPrevious, float fCurrent, int32_t iCue)
{
    // A step from 9.5 to 10.5 passes a cue at 10. The next step, from 10.5, does not pass it
    // again, because the previous frame is excluded. A pause (step 0), backward play and jumps of
    // two frames or more pass nothing.
    const float fStep = fCurrent - fPrevious;
    return fStep > 0.0f && fStep < 2.0f && fPrevious < static_cast<float>(iCue) &&
           static_cast<float>(iCue) <= fCurrent;
}

}  // namespace

// Attaches the buffer and empties the list without writing to the buffer. A null buffer is
// accepted here with size 0, and Replay_StartRecording then refuses it.
void Replay_InitRecorder(tag_Replay_Object* preplay, int8_t* ps8Buffer, int32_t iSize)
{
    tag_Replay_Object* r = preplay;
    r->ps8ReplayBuffer = ps8Buffer;
    r->iBufferSize = ps8Buffer != nullptr ? iSize : 0;
    // The last address at which a record may start: in a buffer of 65,536 bytes this is offset
    // 63,488, which leaves room for a record of the full 2,048 bytes.
    r->ps8ReplayBufferWrap =
        ps8Buffer != nullptr ? ps8Buffer + iSize - REPLAY_MAX_ENTRY_SIZE : nullptr;
    r->pFuncRecordCallback = nullptr;
    r->pFuncReplayCallback = nullptr;
    r->bRecording = 0;
    r->bReplaying = 0;
    r->pReplayEntry = nullptr;
    r->fReplayFrame = -1.0f;
    r->bFailed = 0;
    _EmptyList(r);
}

void Replay_StartRecording(tag_Replay_Object* preplay, Replay_tRecordCallback pfunc, int32_t iFrame)
{
    tag_Replay_Object* r = preplay;
    r->pFuncRecordCallback = pfunc;
    _EmptyList(r);
    r->pReplayEntry = nullptr;
    r->bFailed = 0;
    r->bReplaying = 0;
    // The static block and a first record must fit in front of the slack.
    if (r->ps8ReplayBuffer == nullptr || pfunc == nullptr ||
        r->iBufferSize < 2 * REPLAY_MAX_ENTRY_SIZE)
    {
        r->bRecording = 0;
        r->bFailed = 1;
        return;
    }
    int8_t* pbuffer = r->ps8ReplayBuffer;
    const int32_t iStaticSize =
        pfunc(r, REPLAY_OP_RECORD_STATIC, pbuffer, static_cast<float>(iFrame));
    if (!_SizeOk(iStaticSize))
    {
        _Fail(r, iStaticSize);
        return;
    }
    _FillHeader(pbuffer, iFrame - r->iStartFrame, iStaticSize);
    r->ps8EndStaticData = pbuffer + iStaticSize;
    r->ps8NextEntry = r->ps8EndStaticData;
    r->iStartFrame = iFrame;
    r->bRecording = 1;
    // No wrap test is needed for the first record: the buffer holds at least 4,096 bytes and the
    // static block at most 2,048, so the record starts at or before the wrap point.
    _WriteFrame(r, static_cast<float>(iFrame), 0);
}

void Replay_Update(tag_Replay_Object* preplay, float fFrame, Camera_tCamera*)
{
    tag_Replay_Object* r = preplay;
    if (r->bRecording)
    {
        const int32_t iRelative = static_cast<int32_t>(fFrame) - r->iStartFrame;
        if (iRelative < 0 || iRelative > REPLAY_MAX_FRAME)
        {
            // A 16-bit frame would wrap: the recording ends with what it has.
            Replay_StopRecording(r, static_cast<int32_t>(fFrame));
            return;
        }
        // A position exactly on the wrap point still has room for the largest record, hence the
        // strict comparison. Wrapping resumes behind the static block, which playback needs for as
        // long as the recording lasts.
        if (r->ps8NextEntry > r->ps8ReplayBufferWrap)
        {
            r->ps8NextEntry = r->ps8EndStaticData;
        }
        // Forget what the next record may overwrite; only the oldest is looked at.
        while (int8_t* poldest = Replay_GetFirstEntry(r))
        {
            // The next record's size is unknown until the callback has written it, so the largest
            // size is assumed. With the write position at 1000, oldest records starting from 1000
            // to 3048 are dropped and one at 3049 stays. A tail below the write position means
            // that no old record lies ahead, as on the first lap.
            if (poldest < r->ps8NextEntry || poldest > r->ps8NextEntry + REPLAY_MAX_ENTRY_SIZE)
            {
                break;
            }
            _UnlinkTail(r);
        }
        _WriteFrame(r, fFrame, iRelative);
        return;
    }
    if (!r->bReplaying || !Replay_bHasReplayFrames(r))
    {
        return;
    }
    r->fReplayFrame = fFrame;
    // The last two frames asked for form the step against which the cues are tested, so this shift
    // must come before the calls of _Passes.
    r->fPreviousFrame = r->fCurrentFrame;
    r->fCurrentFrame = fFrame;
    if (_Passes(r->fPreviousFrame, r->fCurrentFrame, r->s32HitEventFrame) &&
        r->s32HitEventFrame >= 0)
    {
        Event_Publish(EVENT_TYPE_Replay_kHit, 0, 0);
    }
    // s32GloveSoundCount is an index, so -1 gives no cues and 4 gives five. It can grow past the
    // array, so 40 is cut to 32.
    const int32_t iCues = r->s32GloveSoundCount + 1 < REPLAY_GLOVE_SOUND_EVENTS
                              ? r->s32GloveSoundCount + 1
                              : REPLAY_GLOVE_SOUND_EVENTS;
    for (int32_t i = 0; i < iCues; ++i)
    {
        const tag_Replay_GloveSoundEvent& cue = r->aeventGlove[i];
        if (_Passes(r->fPreviousFrame, r->fCurrentFrame, cue.s32Frame))
        {
            Event_Publish(EVENT_TYPE_Replay_kCatch, cue.s32Param1, cue.s32Param2);
        }
    }
    // Without a cursor the search starts at the oldest record. One exists, because an empty list
    // returned above.
    int8_t* pcursor = r->pReplayEntry != nullptr ? r->pReplayEntry : Replay_GetFirstEntry(r);
    const int32_t iCursorFrame = Replay_siGetReplayEntryFrame(r, pcursor);
    if (static_cast<float>(iCursorFrame) < std::trunc(fFrame))
    {
        // Moves forward while the newer neighbour still lies before fFrame. Asked for 103.5 from
        // record 100, the cursor stops on 103, and the callback can blend from there towards 104.
        for (int8_t* pnewer = Replay_GetNewerEntry(r, pcursor);
             pnewer != nullptr &&
             static_cast<float>(Replay_siGetReplayEntryFrame(r, pnewer)) < fFrame;
             pnewer = Replay_GetNewerEntry(r, pcursor))
        {
            pcursor = pnewer;
        }
    }
    else if (static_cast<float>(iCursorFrame) > std::trunc(fFrame))
    {
        // Moves back to a record at or before fFrame. If even the oldest record is later, the
        // cursor stays on it.
        while (static_cast<float>(Replay_siGetReplayEntryFrame(r, pcursor)) > fFrame)
        {
            int8_t* polder = Replay_GetOlderEntry(r, pcursor);
            if (polder == nullptr)
            {
                break;
            }
            pcursor = polder;
        }
    }
    r->pReplayEntry = pcursor;
    if (r->pFuncReplayCallback != nullptr)
    {
        r->pFuncReplayCallback(REPLAY_OP_PLAY_FRAME, pcursor, fFrame);
    }
}

// Ends the recording and keeps its records for playback. The callback gets a closing call at the
// next write position, but the closing record is not linked and the write position does not move.
void Replay_StopRecording(tag_Replay_Object* preplay, int32_t iFrame)
{
    tag_Replay_Object* r = preplay;
    if (r->bRecording && r->pFuncRecordCallback != nullptr && r->ps8NextEntry != nullptr)
    {
        int8_t* pentry =
            r->ps8NextEntry > r->ps8ReplayBufferWrap ? r->ps8EndStaticData : r->ps8NextEntry;
        const int32_t iSize =
            r->pFuncRecordCallback(r, REPLAY_OP_RECORD_CLOSE, pentry, static_cast<float>(iFrame));
        // A bad size is ignored here instead of going through _Fail, so it does not cost the
        // frames already recorded.
        if (_SizeOk(iSize))
        {
            _FillHeader(pentry, iFrame - r->iStartFrame, iSize);
        }
    }
    r->bRecording = 0;
}

void Replay_RecordingStatic(tag_Replay_Object* preplay, Replay_tRecordCallback pfunc,
                            int32_t iFrame)
{
    tag_Replay_Object* r = preplay;
    if (r->ps8StaticRestore == nullptr || pfunc == nullptr)
    {
        return;
    }
    int8_t* pstatic = r->ps8StaticRestore;
    const int32_t iStatic = pfunc(r, REPLAY_OP_RECORD_STATIC, pstatic, static_cast<float>(iFrame));
    // A refused size is stored as a bare 12-byte header, because the position of the frame record
    // is computed from this field.
    _FillHeader(pstatic, 0, _SizeOk(iStatic) ? iStatic : REPLAY_ENTRY_HEADER_SIZE);
    // Leaves one header's length between the two records: a static block of 500 bytes puts the
    // frame record at 512. Replay_ReplayStatic computes the same address, so both must change
    // together.
    int8_t* pframe = pstatic + _Header(pstatic).u16EntrySize + REPLAY_ENTRY_HEADER_SIZE;
    const int32_t iSize = pfunc(r, REPLAY_OP_RECORD_FRAME, pframe, static_cast<float>(iFrame));
    _FillHeader(pframe, 0, _SizeOk(iSize) ? iSize : REPLAY_ENTRY_HEADER_SIZE);
    tag_Replay_Entry h = _Header(pframe);
    // The frame record belongs to no list, so a search for its neighbours finds none.
    h.iOlder = h.iNewer = -1;
    _SetHeader(pframe, h);
}

void Replay_ReplayStatic(tag_Replay_Object* preplay, Replay_tReplayCallback pfunc, float fFrame)
{
    tag_Replay_Object* r = preplay;
    r->pFuncReplayCallback = pfunc;
    if (r->ps8StaticRestore == nullptr || pfunc == nullptr)
    {
        return;
    }
    int8_t* pstatic = r->ps8StaticRestore;
    pfunc(REPLAY_OP_PLAY_STATIC, pstatic, fFrame);
    // A batter whose animation swings a bat takes the shared bat again before he is posed.
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Char_tCharacter* pcharacter = pbatter != nullptr ? pbatter->pcharacter : nullptr;
    const _DrawSkinlist& list = DataBody_gDrawSkinList;
    if (pcharacter != nullptr && pcharacter->body.anim.pDrawSkinBat == nullptr &&
        list.pDrawSkins != nullptr && DATABODY_SLOT_BAT < list.iMaxDrawSkins)
    {
        // The animation number is range-checked before it is cast to the enum and used to look up
        // a bat animation.
        const int iAnim = pcharacter->body.anim.e_animenum;
        if (iAnim >= 0 && iAnim < Motion_kAnims &&
            Motion_GetMatchingBatAnim(static_cast<Motion_eAnim>(iAnim)) != 0)
        {
            pcharacter->body.anim.pDrawSkinBat = &list.pDrawSkins[DATABODY_SLOT_BAT];
        }
    }
    pfunc(REPLAY_OP_PLAY_ALONE, pstatic + _Header(pstatic).u16EntrySize + REPLAY_ENTRY_HEADER_SIZE,
          fFrame);
}

// Puts the cursor on the oldest record and applies the static block before the first frame. The
// float argument is not used: the starting frame comes from the record.
void Replay_StartReplay(tag_Replay_Object* preplay, Replay_tReplayCallback pfunc, float)
{
    tag_Replay_Object* r = preplay;
    if (r->bRecording || !Replay_bHasReplayFrames(r))
    {
        return;
    }
    r->pFuncReplayCallback = pfunc;
    r->pReplayEntry = Replay_GetFirstEntry(r);
    r->fReplayFrame = Replay_f32GetFirstFrame(r);
    // The first step starts from here and cannot fire a cue.
    r->fPreviousFrame = Replay_f32GetLastFrame(r);
    r->fCurrentFrame = Replay_f32GetFirstFrame(r);
    r->bReplaying = 1;
    if (pfunc != nullptr)
    {
        pfunc(REPLAY_OP_PLAY_STATIC, r->ps8ReplayBuffer, r->fReplayFrame);
        pfunc(REPLAY_OP_PLAY_FRAME, r->pReplayEntry, r->fReplayFrame);
    }
    r->bRestoreScreen = 1;
}

void Replay_StopReplay(tag_Replay_Object*) {}

// The count is raised first because it is the index of the last cue: from -1, the first cue goes
// to slot 0. Past slot 31 the cue is dropped while the count goes on.
void Replay_AddGloveSoundEvent(tag_Replay_Object* preplay, int32_t iFrame, int32_t iParam1,
                               int32_t iParam2)
{
    tag_Replay_Object* r = preplay;
    ++r->s32GloveSoundCount;
    if (r->s32GloveSoundCount >= 0 && r->s32GloveSoundCount < REPLAY_GLOVE_SOUND_EVENTS)
    {
        r->aeventGlove[r->s32GloveSoundCount] = {iFrame, iParam1, iParam2};
    }
}

// New records are linked at the head, so the first in time is the tail.
int8_t* Replay_GetFirstEntry(const tag_Replay_Object* preplay)
{
    return _At(preplay, preplay->FrameLinkList.iTail);
}

int8_t* Replay_GetLastEntry(const tag_Replay_Object* preplay)
{
    return _At(preplay, preplay->FrameLinkList.iHead);
}

int8_t* Replay_GetNewerEntry(const tag_Replay_Object* preplay, const int8_t* pentry)
{
    return pentry != nullptr ? _At(preplay, _Header(pentry).iNewer) : nullptr;
}

int8_t* Replay_GetOlderEntry(const tag_Replay_Object* preplay, const int8_t* pentry)
{
    return pentry != nullptr ? _At(preplay, _Header(pentry).iOlder) : nullptr;
}

// Only the low 16 bits are in the record; the high ones come from siLastReplayFrame. With 65,541
// there, a stored 3 gives 65,539. The record must not be null.
int32_t Replay_siGetReplayEntryFrame(const tag_Replay_Object* preplay, const int8_t* pentry)
{
    return static_cast<int32_t>((static_cast<uint32_t>(preplay->siLastReplayFrame) & 0xFFFF0000u) |
                                _Header(pentry).u16Frame);
}

int32_t Replay_iGetEntrySize(const int8_t* pentry)
{
    return _Header(pentry).u16EntrySize;
}

int Replay_bHasReplayFrames(const tag_Replay_Object* preplay)
{
    return preplay->FrameLinkList.iCount > 0 ? 1 : 0;
}

float Replay_f32GetFirstFrame(const tag_Replay_Object* preplay)
{
    const int8_t* p = Replay_GetFirstEntry(preplay);
    return p != nullptr ? static_cast<float>(Replay_siGetReplayEntryFrame(preplay, p)) : 0.0f;
}

float Replay_f32GetLastFrame(const tag_Replay_Object* preplay)
{
    const int8_t* p = Replay_GetLastEntry(preplay);
    return p != nullptr ? static_cast<float>(Replay_siGetReplayEntryFrame(preplay, p)) : 0.0f;
}
