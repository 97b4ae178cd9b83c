// Commentary playback: a handler's bank, clip or stitched pair is heard on the one commentary
// voice now, or waits in the timed queue of ten; banks rotate through their clips, colour keeps
// its repeat windows, and a player is named by his name clip or his uniform number.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/main/Main.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/season/Season.h"
#include "src/stats/StatsDB.h"

namespace
{

// Players whose uniform number is said instead of their name.
constexpr int16_t _as16NumberPlayers[] = {
    20,   25,   70,   74,   84,   101,  105,  115,  116,  130,  138,  142,  144,  153,  171,
    194,  216,  224,  262,  278,  288,  304,  348,  395,  402,  418,  428,  435,  441,  449,
    464,  522,  528,  531,  541,  553,  557,  567,  582,  632,  633,  635,  641,  648,  666,
    701,  704,  721,  763,  766,  771,  775,  791,  794,  813,  834,  860,  863,  931,  933,
    936,  945,  954,  955,  957,  959,  964,  981,  993,  1008, 1016, 1019, 1076, 1093, 1094,
    1108, 1115, 1121, 1142, 1173, 1177, 1181, 1220, 1235, 1244, 1251, 1260, 1264, 1298, 1564,
};
// The ids must stay in ascending order, because AudioComment_DecideUsePlayerNumber looks them up
// with a binary search. This check covers the count alone, so a new id has to be put in its sorted
// place by hand.
static_assert(std::size(_as16NumberPlayers) == 90);

// The player of the latest _getPlayerName call. Asking for the same player twice running picks his
// epsFullName clip instead of epsLastName. The pointer is compared and not followed, and
// _ForgetLastNamedPlayer clears it.
const Player_tPlayer* _pLastNamed = nullptr;

// Above 0 while a request's own inner calls or the queue's replays run: only the handlers'
// requests are watched.
int _iWatchHeld = 0;

// Raises the count for the length of a scope, so the early returns in _UpdateQueue lower it again
// too. A count, unlike a flag, also lets holds nest.
struct _HoldWatch
{
    _HoldWatch()
    {
        ++_iWatchHeld;
    }
    ~_HoldWatch()
    {
        --_iWatchHeld;
    }
    // A copy would lower the count a second time for one raise, and _Watch reports only at exactly
    // 0.
    _HoldWatch(const _HoldWatch&) = delete;
    _HoldWatch& operator=(const _HoldWatch&) = delete;
};

// bClip tells whether iIndex is a clip (1) or a bank (0), and iFirstClip is the clip heard in
// front, or -1 for none. The play functions call this before they look the sound up, so a request
// that ends in silence is reported as well.
void _Watch(int iIndex, int bClip, int iFirstClip, AudioComment_enumCommentType eType, float fDelay,
            int bColour = 0)
{
    if (AudioComment_pfnWatchRequest != nullptr && _iWatchHeld == 0)
    {
        AudioComment_pfnWatchRequest({iIndex, bClip, iFirstClip, eType, fDelay, bColour});
    }
}

float _Now()
{
    return Mn_f32GetSeconds();
}

// A missing voice counts as not free, so requests then go to the queue and _UpdateQueue leaves
// them there.
bool _VoiceFree()
{
    return _CommentaryGuru.pVoice != nullptr &&
           _CommentaryGuru.pVoice->eStatus == VOICE_STATUS_FREE;
}

bool _PlaysNow(float fDelayInSeconds)
{
    // Written as "not above 0" so that a delay that is not a number counts as no delay, as does a
    // negative one.
    return _VoiceFree() && !(fDelayInSeconds > 0.0f);
}

// The clip's place in the clip file, or null for an index outside the table (or a clip placed
// before the file's start).
const Aud_DirFileLocationInfo* _Location(int iClip)
{
    // Callers cast s32Sector to unsigned, so a negative one must be turned away here or it would
    // become a huge sector number.
    if (CommentCalls == nullptr || iClip < 0 || iClip >= AudioComment_NumClipLocations() ||
        CommentCalls[iClip].s32Sector < 0)
    {
        return nullptr;
    }
    return &CommentCalls[iClip];
}

// The bank's current clip, choosing where a bank not used since loading starts (a random clip of
// three or more, else the first); an out-of-range current clip counts as not used. Null for a
// bank outside the table or of no clips.
_ClipDiskInfoType* _CurrentClip(int iBank)
{
    _ClipDiskInfoType* aClips = _BankClips(iBank);
    if (aClips == nullptr)
    {
        return nullptr;
    }
    _tBankType& bank = AudioComment_aBankInfo[iBank];
    if (bank.iCurrentClip < 0 || bank.iCurrentClip >= bank.iNumClips)
    {
        // With 5 clips and a random 13 the bank starts at clip 3 (13 % 5); with 2 clips it starts
        // at clip 0.
        bank.iCurrentClip = bank.iNumClips >= 3 ? int16_t(_AudioRand() % bank.iNumClips) : 0;
    }
    return &aClips[bank.iCurrentClip];
}

// Moves the bank to its next clip and wraps to the first: with 3 clips, 0, 1, 2, 0. The bank must
// already have passed _CurrentClip, since iBank is not checked again here.
void _AdvanceBank(int iBank)
{
    _tBankType& bank = AudioComment_aBankInfo[iBank];
    if (++bank.iCurrentClip >= bank.iNumClips)
    {
        bank.iCurrentClip = 0;
    }
}

// The caller must have found the voice free and the clip present; neither is tested here.
// eCurrentType is set beside the start, so it describes the sound given to the voice and not one
// still waiting.
void _StartClip(const Aud_DirFileLocationInfo* pClip, int iId, AudioComment_enumCommentType eType)
{
    Audio_VoicePlayWithSectorInfo(_CommentaryGuru.pVoice, pClip->u32Size,
                                  uint32_t(pClip->s32Sector), iId);
    _CommentaryGuru.eCurrentType = eType;
}

// The first clip then the second without a gap; a missing one leaves the other alone.
void _StartPair(const Aud_DirFileLocationInfo* pFirst, int iFirstId,
                const Aud_DirFileLocationInfo* pSecond, int iSecondId,
                AudioComment_enumCommentType eType)
{
    if (pFirst != nullptr && pSecond != nullptr)
    {
        Audio_VoicePlayWithSectorInfoSitched(
            _CommentaryGuru.pVoice, pFirst->u32Size, uint32_t(pFirst->s32Sector), iFirstId,
            pSecond->u32Size, uint32_t(pSecond->s32Sector), iSecondId);
        _CommentaryGuru.eCurrentType = eType;
    }
    else if (pFirst != nullptr || pSecond != nullptr)
    {
        _StartClip(pFirst != nullptr ? pFirst : pSecond, pFirst != nullptr ? iFirstId : iSecondId,
                   eType);
    }
}

// Sets the bank bit in the id given to the voice, so that a bank's number can be told from a plain
// clip's.
int _BankId(int iBank)
{
    return iBank | AUDIO_VOICE_BANK_ID;
}

// Picks the list by team and the record by roster id, or null for an id outside the list. Whoever
// is not on the home team is looked up in the away list. pPlayer must not be null.
const AudioComment_tPlayerSpecificFixed* _NameRecord(const Player_tPlayer* pPlayer)
{
    if (pPlayer->iRosterID < 0 || pPlayer->iRosterID >= AUDIOCOMMENT_TEAM_NAMES)
    {
        return nullptr;
    }
    const AudioComment_tPlayerSpecificFixed* aList = pPlayer->pteam == Team_pteamHome
                                                         ? _CommentaryGuru.aHomeNameList
                                                         : _CommentaryGuru.aAwayNameList;
    return &aList[pPlayer->iRosterID];
}

Player_tPlayer* _RolePlayer(int iRole)
{
    return iRole >= 0 && iRole < PLAYER_ROLES ? Player_applayer[iRole] : nullptr;
}

// A clip of -1 means no recorded name and falls to the number. The result can still be -1, when
// the player has no stats record to read a number from.
int _NameOrNumber(Player_tPlayer* pPlayer, int iClip)
{
    if (iClip != -1 && !AudioComment_DecideUsePlayerNumber(pPlayer))
    {
        return iClip;
    }
    return _PlayerNumberClip(pPlayer->pstats);
}

}  // namespace

void (*AudioComment_pfnWatchRequest)(const AudioComment_tPlayRequest& request) = nullptr;

// The low 16 bits of the clock's whole seconds: 65,541 seconds gives 5. _validateColorTime reads a
// stamp of 0 as not played yet.
uint16_t _ClockStamp()
{
    const float fNow = _Now();
    // Whole seconds as an unsigned 32-bit count; a clock outside it stamps 0.
    const uint32_t u32 = fNow >= 0.0f && fNow < 4294967296.0f ? uint32_t(fNow) : 0u;
    return uint16_t(u32 & 0xFFFF);
}

// Returns 1 when a clip with this stamp may be heard again as this type of comment.
int _validateColorTime(uint16_t a_u16LastPlayTime, AudioComment_enumCommentType a_eType)
{
    if (a_u16LastPlayTime == 0)
    {
        return 1;
    }
    // Modulo 65,536 like the stamps, so the windows still hold after 18 hours of clock.
    const uint32_t uElapsed = uint16_t(_ClockStamp() - a_u16LastPlayTime);
    // The limits differ at the edge: at exactly 300 seconds a strike comment passes while a
    // substitution is still refused. A batter intro is held back only within the same second, and
    // types not listed have no window.
    switch (a_eType)
    {
    case AudioComment_kBatterOnBase:
    case AudioComment_kSubsitution: return uElapsed > 300 ? 1 : 0;
    case AudioComment_kPlayResultColor: return uElapsed > 420 ? 1 : 0;
    case AudioComment_kHomeRunColor: return uElapsed > 600 ? 1 : 0;
    case AudioComment_kStrikeComment: return uElapsed >= 300 ? 1 : 0;
    case AudioComment_kBatterIntroComment: return uElapsed > 0 ? 1 : 0;
    default: return 1;
    }
}

// Returns the bank's current clip, or -1 for an unusable bank. A queued request stores the bank
// and not the clip, so the clip is chosen again at replay and may differ from the one returned.
int _playBank(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds)
{
    _Watch(iIndex, 0, -1, a_eType, fDelayInSeconds);
    const _ClipDiskInfoType* pClip = _CurrentClip(iIndex);
    if (pClip == nullptr)
    {
        return -1;
    }
    const int iClip = pClip->s16ClipIndex;
    if (_PlaysNow(fDelayInSeconds))
    {
        if (const Aud_DirFileLocationInfo* pLocation = _Location(iClip))
        {
            _StartClip(pLocation, _BankId(iIndex), a_eType);
        }
        // The bank moves on even if the clip has no place in the file, so a missing clip costs one
        // silent call and does not block the rotation.
        _AdvanceBank(iIndex);
    }
    else
    {
        _AddToQueue(iIndex, 0, a_eType, fDelayInSeconds);
    }
    return iClip;
}

int _playBankDelayed(int iIndex, AudioComment_enumCommentType eType, float a_fDelay)
{
    return _playBank(iIndex, eType, a_fDelay);
}

int AudioComment_PlayBank(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds)
{
    return _playBank(iIndex, a_eType, fDelayInSeconds);
}

// The repeat window belongs to the single clip, not to the bank: once one clip has started, the
// next request is judged by the next clip's own stamp. Returns 1 when accepted, even if the clip
// has to wait in the queue.
int _playColor(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds)
{
    _ClipDiskInfoType* pClip = _CurrentClip(iIndex);
    if (pClip == nullptr || !_validateColorTime(pClip->u16TimeOfLastPlay, a_eType))
    {
        return 0;
    }
    // Stamped at the request, so time spent in the queue counts towards the window.
    pClip->u16TimeOfLastPlay = _ClockStamp();
    _Watch(iIndex, 0, -1, a_eType, fDelayInSeconds, 1);
    // Taken after the report above, which it would silence, and before _playBank, which would
    // report the same request again.
    _HoldWatch hold;
    _playBank(iIndex, a_eType, fDelayInSeconds);
    return 1;
}

// Clip a_iIndex is heard first, then the bank's current clip. With a_iIndex of -1 the bank's clip
// plays alone, now or from the queue, where -1 marks an entry without a pair.
int _playBankIndexStiched(int a_iBank, int a_iIndex, AudioComment_enumCommentType a_eType,
                          float fDelayInSeconds)
{
    _Watch(a_iBank, 0, a_iIndex, a_eType, fDelayInSeconds);
    const _ClipDiskInfoType* pClip = _CurrentClip(a_iBank);
    if (pClip == nullptr)
    {
        return -1;
    }
    const int iClip = pClip->s16ClipIndex;
    if (_PlaysNow(fDelayInSeconds))
    {
        _StartPair(_Location(a_iIndex), a_iIndex, _Location(iClip), _BankId(a_iBank), a_eType);
        _AdvanceBank(a_iBank);
    }
    else
    {
        _AddToQueueStiched(a_iBank, 0, a_iIndex, 1, a_eType, fDelayInSeconds);
    }
    return iClip;
}

int AudioComment_PlayBankIndexStiched(int a_iBank, int a_iIndex,
                                      AudioComment_enumCommentType a_eType, float fDelayInSeconds)
{
    return _playBankIndexStiched(a_iBank, a_iIndex, a_eType, fDelayInSeconds);
}

// Here a_iBank is a plain clip number, in spite of its name, and it is heard after a_iIndex. No
// bank is read or advanced.
void _playIndexIndexStiched(int a_iBank, int a_iIndex, AudioComment_enumCommentType a_eType,
                            float fDelayInSeconds)
{
    _Watch(a_iBank, 1, a_iIndex, a_eType, fDelayInSeconds);
    if (_PlaysNow(fDelayInSeconds))
    {
        _StartPair(_Location(a_iIndex), a_iIndex, _Location(a_iBank), a_iBank, a_eType);
    }
    else
    {
        _AddToQueueStiched(a_iBank, 1, a_iIndex, 1, a_eType, fDelayInSeconds);
    }
}

void _playIndex(int iIndex, AudioComment_enumCommentType a_eType, float fDelayInSeconds)
{
    _Watch(iIndex, 1, -1, a_eType, fDelayInSeconds);
    if (_PlaysNow(fDelayInSeconds))
    {
        if (const Aud_DirFileLocationInfo* pLocation = _Location(iIndex))
        {
            _StartClip(pLocation, iIndex, a_eType);
        }
    }
    else
    {
        _AddToQueue(iIndex, 1, a_eType, fDelayInSeconds);
    }
}

void AudioComment_PlayIndex(int iIndex, AudioComment_enumCommentType a_eType)
{
    _playIndex(iIndex, a_eType, 0.0f);
}

// Takes no delay and does not use the queue: the clip goes straight to the voice without a test
// that it is free, and eCurrentType keeps its old value.
void _playIndexDelayed(int iIndex, AudioComment_enumCommentType)
{
    if (const Aud_DirFileLocationInfo* pLocation = _Location(iIndex))
    {
        Audio_VoicePlayWithSectorInfo(_CommentaryGuru.pVoice, pLocation->u32Size,
                                      uint32_t(pLocation->s32Sector), iIndex);
    }
}

// Tests the window without stamping, since _playColor stamps when the bank is really used. It
// returns the bank itself, or -1 when the bank may not be used.
int _colorBankValid(int iBank, AudioComment_enumCommentType a_eType)
{
    if (iBank < 0)
    {
        return -1;
    }
    const _ClipDiskInfoType* pClip = _CurrentClip(iBank);
    return pClip != nullptr && _validateColorTime(pClip->u16TimeOfLastPlay, a_eType) ? iBank : -1;
}

int _ColorIndexValid(int iIndex, AudioComment_enumCommentType a_eType)
{
    if (_Location(iIndex) == nullptr ||
        !_validateColorTime(CommentCalls[iIndex].u16TimeOfLastUse, a_eType))
    {
        return -1;
    }
    // Unlike _colorBankValid, a passed test uses up the window, so ask only when the clip is going
    // to be used; a second call within its window gets -1.
    CommentCalls[iIndex].u16TimeOfLastUse = _ClockStamp();
    return iIndex;
}

void AudioComment_PlayQueuedColor()
{
    // The queued shot is not cleared, so a repeated call is held back only by the colour window of
    // its type.
    if (_CommentaryGuru.tQuedShot.iIndex != -1)
    {
        _playColor(_CommentaryGuru.tQuedShot.iIndex, _CommentaryGuru.tQuedShot.eType, 0.0f);
    }
}

// ---- The queue ----

void _AddToQueue(int a_iIndex, int a_bOldType, AudioComment_enumCommentType a_eType,
                 float fDelayInSeconds)
{
    _AddToQueueStiched(a_iIndex, a_bOldType, -1, -1, a_eType, fDelayInSeconds);
}

void _AddToQueueStiched(int a_iIndex, int a_bOldType, int a_iIndex2, int a_bOldType2,
                        AudioComment_enumCommentType a_eType, float fDelayInSeconds)
{
    _QueueType& queue = _CommentaryGuru.tQueue;
    // A full queue drops the new request and keeps the older ones.
    if (queue.iSize < 0 || queue.iSize >= AUDIOCOMMENT_QUEUE_SIZE)
    {
        return;
    }
    // A delay that is not a number would never come due and hold its place for ever.
    const float fDelay = std::isfinite(fDelayInSeconds) ? fDelayInSeconds : 0.0f;
    const float fNow = _Now();
    // Entries stay in the order of request. Asked at 100.0 with a delay of 0.75, an entry comes
    // due at 100.75.
    queue.atFile[queue.iSize++] = {a_iIndex, a_bOldType, a_iIndex2,    a_bOldType2,
                                   a_eType,  fNow,       fNow + fDelay};
}

_FileInfoType _RemoveFromQueuePosition(int iPosition)
{
    _QueueType& queue = _CommentaryGuru.tQueue;
    if (iPosition < 0 || iPosition >= queue.iSize)
    {
        return {-1, 0, -1, -1, AudioComment_kNullComment, 0.0f, 0.0f};
    }
    const _FileInfoType out = queue.atFile[iPosition];
    // Closes the gap while keeping the order: taking position 1 out of three moves the entry at 2
    // down to 1. The copy runs forwards, which is right for a move towards the front.
    std::copy(queue.atFile + iPosition + 1, queue.atFile + queue.iSize, queue.atFile + iPosition);
    --queue.iSize;
    return out;
}

_FileInfoType _RemoveFromQueueHead()
{
    return _RemoveFromQueuePosition(0);
}

// Finds the oldest request that is due, not the one due first: at 103, with entries due at 105,
// 102 and 101, the answer is position 1.
int _GetNextReadyClipPositionFromQueue()
{
    const _QueueType& queue = _CommentaryGuru.tQueue;
    const float fNow = _Now();
    for (int i = 0; i < queue.iSize; ++i)
    {
        if (queue.atFile[i].fTimeToPlay <= fNow)
        {
            return i;
        }
    }
    return -1;
}

// Takes at most one entry per call, and only with the voice free. The replay passes a delay of 0,
// so it starts at once and does not queue itself again.
void _UpdateQueue()
{
    if (!_VoiceFree() || _CommentaryGuru.tQueue.iSize <= 0)
    {
        return;
    }
    const int iPosition = _GetNextReadyClipPositionFromQueue();
    if (iPosition < 0)
    {
        return;
    }
    const _FileInfoType entry = _RemoveFromQueuePosition(iPosition);
    _HoldWatch hold;
    if (entry.eType == AudioComment_kBatterIntroComment)
    {
        // A batter intro that had to wait is not replayed; the flag records that it was passed
        // over.
        _CommentaryGuru.bBatterIntroSkipped = 1;
        return;
    }
    // The age counts from the request and not from the due time, so a runner call queued with a
    // delay of 0.75 has another 0.75 seconds to find the voice free.
    if (entry.eType == AudioComment_kBaseRunnerOnBase && _Now() - entry.fTimeOfRequest > 1.5f)
    {
        return;
    }
    if (entry.iIndex2 == -1)
    {
        if (entry.bOldType)
        {
            _playIndex(entry.iIndex, entry.eType, 0.0f);
        }
        else
        {
            _playBank(entry.iIndex, entry.eType, 0.0f);
        }
    }
    else if (entry.bOldType && entry.bOldType2)
    {
        _playIndexIndexStiched(entry.iIndex, entry.iIndex2, entry.eType, 0.0f);
    }
    else
    {
        _playBankIndexStiched(entry.iIndex, entry.iIndex2, entry.eType, 0.0f);
    }
}

// ---- Names and numbers ----

int _PlayerNumberClip(const Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
    {
        return -1;
    }
    int iNumber = 0;
    for (const uint8_t c : pStats->aGEN_NUMBER)
    {
        if (c < '0' || c > '9')
        {
            break;
        }
        // Each number takes two clip places, so 27 lands 54 after the first. Reading stops at the
        // first character that is not a digit, and no digits at all counts as 0.
        iNumber = iNumber * 10 + (c - '0');
    }
    return AUDIOCOMMENT_NUMBER_CLIPS + 2 * iNumber;
}

int _getPlayerName(Player_tPlayer* pPlayer)
{
    if (pPlayer == nullptr)
    {
        return -1;
    }
    const AudioComment_tPlayerSpecificFixed* pRecord = _NameRecord(pPlayer);
    const int iClip = pRecord == nullptr       ? -1
                      : pPlayer == _pLastNamed ? pRecord->getCommentIndex(epsFullName)
                                               : pRecord->getCommentIndex(epsLastName);
    // Set after the choice above, which needs the earlier player, and even when the number ends up
    // being said. Call this once per spoken name, since a second call changes the clip.
    _pLastNamed = pPlayer;
    return _NameOrNumber(pPlayer, iClip);
}

int _getPlayerName(int iRole)
{
    return _getPlayerName(_RolePlayer(iRole));
}

// Neither reads nor changes _pLastNamed, so this form does not affect which clip _getPlayerName
// picks next.
int _getPlayerNameHI(Player_tPlayer* pPlayer)
{
    if (pPlayer == nullptr)
    {
        return -1;
    }
    const AudioComment_tPlayerSpecificFixed* pRecord = _NameRecord(pPlayer);
    return _NameOrNumber(pPlayer,
                         pRecord == nullptr ? -1 : pRecord->getCommentIndex(epsLastNameHI));
}

int _getPlayerNameHI(int iRole)
{
    return _getPlayerNameHI(_RolePlayer(iRole));
}

int AudioComment_DecideUsePlayerNumber(Player_tPlayer* pPlayer)
{
    const Stats_tDBForm* pStats = pPlayer != nullptr ? pPlayer->pstats : nullptr;
    // Without a player or a stats record the answer is also the number, which _PlayerNumberClip
    // then turns into -1.
    if (pStats == nullptr || pStats->cIS_BUILD_A_PLAYER_SLOT == 'Y' ||
        pStats->s8GEN_IS_GENERATED_PLAYER != 0 || Season_IsFictionalLeague())
    {
        return 1;
    }
    return std::binary_search(std::begin(_as16NumberPlayers), std::end(_as16NumberPlayers),
                              pStats->s16GENERAL_ID)
               ? 1
               : 0;
}

int AudioComment_DecideUsePlayerNumber(int iRole)
{
    return AudioComment_DecideUsePlayerNumber(_RolePlayer(iRole));
}

void _ForgetLastNamedPlayer()
{
    _pLastNamed = nullptr;
}
