// The announcer's life with a game: its clip tables and five voices, the queue that keeps a
// batter's name behind its opening, the vendors, the organ's fade, the volumes, and the two play
// operations every announcer, organ, stands and umpire rule ends with.

#include "platform/kernel/Diag.h"

#include "src/audio/AudioEventSounds.h"
#include "src/audio/AudioPA.h"
#include "src/audio/AudioPAGuru.h"
#include "src/audio/AudioPATables.h"
#include "src/audio/AudioSys.h"
#include "src/audio/CrowdAudio.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

// Turns a voice flag and a clip index into a playing clip: the flag picks one of five voices, the
// index picks an entry in the loaded clip table, and if either is missing nothing plays.
// AudioPA_Init has to come first, since it loads the tables and makes the voices held in _PAGuru;
// AudioPA_ShutDown lets them go. Immediate requests for a busy announcer wait in the queue, from
// which AudioPA_Update takes at most one a frame once that voice is free. The usage stored in
// eCurrentType lets the queue tell whether a batter's name still follows its opening.
__PAGuru _PAGuru{};
Aud_DirFileLocationInfo* PACalls = nullptr;
_tBankType* AudioPA_aBankInfo = nullptr;

namespace
{

constexpr const char* kClipMember = "OrganPAMacro.xml.bin";
constexpr const char* kBankMember = "OrganPABank.xml.bin";

// An opening that waited longer than this is stale: the batter is already in the box.
constexpr float kOpeningLifeSeconds = 2.5f;
// Vendors call at most once a minute of game time, while the pitcher takes his time.
constexpr float kVendorGapSeconds = 60.0f;
// The pitcher must have been in his current state for longer than this before a vendor may call.
constexpr float kVendorStateSeconds = 0.5f;
constexpr int kVendorFirstClip = 8016;
// The vendors' run is therefore 8016 to 8064.
constexpr int kVendorClips = 49;
// The organ's fade: 1% a frame until it is nearly silent.
constexpr float kOrganFadeStep = 0.01f;
// Starting from 0.7, a loss of 1% a frame takes about 263 frames to get down to this.
constexpr float kOrganFadeFloor = 0.05f;

constexpr float kAnnouncerStartVolume = 0.9f;
constexpr float kUmpireStartVolume = 0.9f;
constexpr float kChatterStartVolume = 0.7f;
constexpr float kOrganStartVolume = 0.7f;
constexpr float kMusicStartVolume = 0.9f;

// The announcer and music fill the room; the umpire, the stands and the organ sit a little back.
constexpr Aud_PlaybufferSpeakerConfig kPanRoom = {AUD_PAN_SURROUND, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
constexpr Aud_PlaybufferSpeakerConfig kPanField = {AUD_PAN_SURROUND, 0.8f, 0.8f, 0.0f, 1.0f, 1.0f};

// The bound _Location checks an index against; it is set and cleared together with PACalls.
int _iNumClipLocations = 0;
int _iNumBanks = 0;
// A clip index past the table is reported once a game.
int _bBadIndexReported = 0;

// The volumes last set, answered while a voice does not exist.
struct _tPAVolumes
{
    float fPA = kAnnouncerStartVolume;
    float fUmpire = kUmpireStartVolume;
    float fChatter = kChatterStartVolume;
    float fMusic = kMusicStartVolume;
    float fOrgan = kOrganStartVolume;
};
// A setter records its value here as well as on the voice, so a getter has an answer when no voice
// was made. AudioPA_Init restores the starting values.
_tPAVolumes _volumes{};

// Lets the global counters be set up by their own initializers, so AudioPA_Init does not touch
// them and a new game carries on where the last one left the shuffle.
CModuloCounter _Made(int iMaximum)
{
    CModuloCounter c{};
    CModuloCounter_Setup(&c, iMaximum);
    return c;
}

// A voice that was never made counts as not playing, so callers need no null test of their own.
bool _Playing(const Aud_structVoice* pVoice)
{
    return pVoice != nullptr && pVoice->eStatus == VOICE_STATUS_PLAYING;
}

Aud_structVoice* _VoiceOf(unsigned uFlags)
{
    // Tested ahead of the announcer's bit, so flags of 3 (both bits) give the chatter voice.
    // _playIndexDelayedPA builds on this when it falls back to the announcer.
    if ((uFlags & AUDIOPA_CHATTER) != 0)
    {
        return _PAGuru.pChatterVoice;
    }
    if ((uFlags & AUDIOPA_ANNOUNCER) != 0)
    {
        return _PAGuru.pVoice;
    }
    if ((uFlags & AUDIOPA_MUSIC) != 0)
    {
        return _PAGuru.pMusicVoice;
    }
    if ((uFlags & AUDIOPA_ORGAN) != 0)
    {
        return _PAGuru.pOrganVoice;
    }
    // The umpire's flag is 0 and has no bit to test, so it is matched by value after the others; a
    // flag of 8, for example, ends here with null.
    return uFlags == AUDIOPA_UMPIRE ? _PAGuru.pUmpireVoice : nullptr;
}

// The clip's place, or null for no clip (-1), no table, or an index past the table (one line the
// first time in a game).
const Aud_DirFileLocationInfo* _Location(int iIndex)
{
    if (PACalls == nullptr || iIndex < 0)
    {
        return nullptr;
    }
    if (iIndex >= _iNumClipLocations)
    {
        if (!_bBadIndexReported)
        {
            _bBadIndexReported = 1;
            DIAG("announcer: clip %d is past the clip table's %d clips: not played", iIndex,
                 _iNumClipLocations);
        }
        return nullptr;
    }
    // A negative sector marks an entry without a playable place, and it is treated as no clip.
    if (PACalls[iIndex].s32Sector < 0)
    {
        return nullptr;
    }
    return &PACalls[iIndex];
}

void _PAAddToQueue(int iIndex, int bOldType, _PAUsageType eType)
{
    _PAQueueType& q = _PAGuru.tPAQueue;
    // When five requests are waiting the new one is lost; the older ones keep their places.
    if (q.iSize >= AUDIOPA_QUEUE_SIZE)
    {
        return;
    }
    // The time noted is that of the request, from which _PAUpdateQueue later works out how long an
    // opening has waited.
    q.atFile[q.iSize] = {iIndex, bOldType, eType, Mn_f32GetSeconds()};
    ++q.iSize;
}

// The clip must come from _Location, which turns away negative sectors, so the cast to unsigned
// keeps the value.
void _Play(Aud_structVoice* pVoice, const Aud_DirFileLocationInfo* pClip, int iIndex)
{
    Audio_VoicePlayWithSectorInfo(pVoice, pClip->u32Size, uint32_t(pClip->s32Sector), iIndex);
}

void _VendorUpdate()
{
    const int iState = Game_game.iState;
    if (Game_game.fGameTime - _PATurns.fLastVendorTime > kVendorGapSeconds &&
        (iState == GAME_STATE_STEPOUT || iState == GAME_STATE_SIGNALS ||
         iState == GAME_STATE_SET) &&
        Game_game.fStateTime > kVendorStateSeconds)
    {
        // Stamped before the play, so a clip that cannot be played still uses up the minute and is
        // not tried again on the next frame.
        _PATurns.fLastVendorTime = Game_game.fGameTime;
        _playIndexPA(AUDIOPA_CHATTER, kVendorFirstClip + _AudioRand() % kVendorClips, _kCrowd);
    }
}

// Handles one entry a call, and only while the announcer is silent. The entry leaves the queue
// before it is judged, so a refused one is gone for good and the next waits for the following
// update.
void _PAUpdateQueue()
{
    if (_PAGuru.pVoice == nullptr || _Playing(_PAGuru.pVoice) || _PAGuru.tPAQueue.iSize == 0)
    {
        return;
    }
    const _PAFileInfoType entry = _RemoveFromQueue();
    if (Player_applayer[PLAYER_ROLE_BATTER] != nullptr && entry.eType == _kBatterIntroName)
    {
        CrowdAud_ReactToPlayerIntroduction();
    }
    // An opening asked for at 100.0 and reached at 103.0 has waited 3.0 seconds, more than the 2.5
    // allowed, and is dropped.
    const bool bStaleOpening = entry.eType == _kBatterIntroStart &&
                               Mn_f32GetSeconds() - entry.fTimeOfRequest > kOpeningLifeSeconds;
    // Once an opening has played, eCurrentType still holds its usage and the name may follow.
    // Dropping an opening does not set that usage, so its name is not let through on the strength
    // of it.
    const bool bNameWithoutOpening =
        entry.eType == _kBatterIntroName && _PAGuru.eCurrentType != _kBatterIntroStart;
    if (bStaleOpening || bNameWithoutOpening || entry.bOldType == 0)
    {
        return;
    }
    // The voice is known to be free here, so this starts the clip and records its usage instead of
    // queueing it again.
    _playIndexPA(AUDIOPA_ANNOUNCER, entry.iIndex, entry.eType);
}

void _UpdateOrganFade()
{
    if (!_PAGuru.bFadeOrgan)
    {
        return;
    }
    Aud_structVoice* pOrgan = _PAGuru.pOrganVoice;
    if (_Playing(pOrgan) && pOrgan->fVolume > kOrganFadeFloor)
    {
        Audio_VoiceSetVolume(pOrgan, pOrgan->fVolume - pOrgan->fVolume * kOrganFadeStep);
    }
    else
    {
        // Also reached when the tune has ended by itself or there is no organ voice, so the flag
        // does not stay up and keep blocking AudioPA_SetOrganVolume.
        _PAGuru.bFadeOrgan = 0;
    }
}

void _ForgetTables()
{
    PACalls = nullptr;
    AudioPA_aBankInfo = nullptr;
    _iNumClipLocations = 0;
    _iNumBanks = 0;
}

// Both members of the archive, checked; false (one line) leaves no tables.
bool _LoadTables()
{
    // Forgetting the old tables first means that each early return below leaves none behind.
    _ForgetTables();
    const int hDir = ClRwFileSys::openDirFile(AUDIOPA_DIR_FILE, 0, 0);
    if (hDir == 0)
    {
        DIAG("announcer: cannot open %s: no announcer this game", AUDIOPA_DIR_FILE);
        return false;
    }
    int iClips = 0;
    Aud_DirFileLocationInfo* pCalls =
        AudioComment_ReadClipTable(hDir, AUDIOPA_DIR_FILE, kClipMember, "announcer", &iClips);
    int iBanks = 0;
    // The bank read is handed the clip count, so it can only follow a successful clip read.
    _tBankType* pBanks = pCalls != nullptr
                             ? AudioComment_ReadBankTable(hDir, AUDIOPA_DIR_FILE, kBankMember,
                                                          "announcer", iClips, &iBanks)
                             : nullptr;
    ClRwFileSys::closeDirFile(hDir, 0);
    if (pBanks == nullptr)
    {
        return false;
    }
    // Published only after both reads succeeded: the rest of the code sees the full set or
    // nothing.
    PACalls = pCalls;
    AudioPA_aBankInfo = pBanks;
    _iNumClipLocations = iClips;
    _iNumBanks = iBanks;
    return true;
}

// Give a file name with an id of -1 to register a file, or a null name with an existing id to
// share it. The result may be null, which the play and volume operations here accept.
Aud_structVoice* _NewVoice(const char* pszName, const char* pszFile, int iFileId,
                           const Aud_PlaybufferSpeakerConfig& pan, float fVolume)
{
    Aud_structVoice* pVoice = Audio_VoiceInit(0x12000, pszFile, iFileId);
    if (pVoice != nullptr)
    {
        pVoice->pszName = pszName;
        Audio_VoiceSetVolume(pVoice, fVolume);
        Aud_VoiceSetPan(pVoice, pan);
    }
    return pVoice;
}

float _VolumeOf(const Aud_structVoice* pVoice, float fSet)
{
    return pVoice != nullptr ? pVoice->fVolume : fSet;
}

}  // namespace

CModuloCounter cmodOrganInning = _Made(31);
CModuloCounter cmodOrganPlayer = _Made(7);
CModuloCounter cmodHomePlayerMusic = _Made(18);

int AudioPA_NumClipLocations()
{
    return _iNumClipLocations;
}

// Moves the remaining entries down one place, so index 0 stays the oldest and iSize is also the
// next free slot.
_PAFileInfoType _RemoveFromQueue()
{
    _PAQueueType& q = _PAGuru.tPAQueue;
    if (q.iSize <= 0)
    {
        return {-1, 0, _kIdle, 0.0f};
    }
    const _PAFileInfoType first = q.atFile[0];
    for (int i = 1; i < q.iSize; ++i)
    {
        q.atFile[i - 1] = q.atFile[i];
    }
    --q.iSize;
    return first;
}

// Voice and clip are both resolved before the queue is considered, so an unplayable index never
// takes up one of its five slots.
void _playIndexPA(unsigned uFlags, int iIndex, _PAUsageType eType)
{
    Aud_structVoice* pVoice = _VoiceOf(uFlags);
    const Aud_DirFileLocationInfo* pClip = _Location(iIndex);
    if (pVoice == nullptr || pClip == nullptr)
    {
        return;
    }
    if (pVoice == _PAGuru.pVoice)
    {
        // The usage is recorded only when the clip really starts. A queued request must leave
        // eCurrentType alone, as it still describes the clip being heard.
        if (_Playing(pVoice))
        {
            _PAAddToQueue(iIndex, 1, eType);
            return;
        }
        _PAGuru.eCurrentType = eType;
    }
    _Play(pVoice, pClip, iIndex);
}

void _playIndexDelayedPA(unsigned uFlags, int iIndex, float, _PAUsageType eType)
{
    Aud_structVoice* pVoice = _VoiceOf(uFlags);
    // With both bits set, a busy chatter voice gives way to a free announcer; if the announcer is
    // busy too, the request stays with the chatter voice.
    if ((uFlags & AUDIOPA_CHATTER) != 0 && _Playing(pVoice) && (uFlags & AUDIOPA_ANNOUNCER) != 0 &&
        _PAGuru.pVoice != nullptr && !_Playing(_PAGuru.pVoice))
    {
        pVoice = _PAGuru.pVoice;
    }
    const Aud_DirFileLocationInfo* pClip = _Location(iIndex);
    if (pVoice == nullptr || pClip == nullptr)
    {
        return;
    }
    if ((uFlags & AUDIOPA_CHATTER) == 0 && pVoice == _PAGuru.pVoice && _Playing(pVoice))
    {
        // The 0 marks the entry so that _PAUpdateQueue discards it when its turn comes.
        _PAAddToQueue(iIndex, 0, eType);
        return;
    }
    _PAGuru.eCurrentType = eType;
    _Play(pVoice, pClip, iIndex);
}

// Stops at the first character that is not a digit, so '2', '7', 0 gives 27 and a leading blank
// gives 0.
int _u8CharArrayToInt(const unsigned char* pChars, int iSize)
{
    int iValue = 0;
    for (int i = 0; pChars != nullptr && i < iSize; ++i)
    {
        if (pChars[i] < '0' || pChars[i] > '9')
        {
            break;
        }
        iValue = iValue * 10 + (pChars[i] - '0');
    }
    return iValue;
}

void AudioPA_Init()
{
    // Cleared before the load, so a failed one leaves null voices, and the play operations then do
    // nothing.
    _PAGuru.tPAQueue.iSize = 0;
    _PAGuru.pVoice = _PAGuru.pChatterVoice = _PAGuru.pUmpireVoice = nullptr;
    _PAGuru.pMusicVoice = _PAGuru.pOrganVoice = nullptr;
    _bBadIndexReported = 0;
    if (_LoadTables())
    {
        Aud_structVoice* pPA =
            _NewVoice("announcer", AUDIOPA_CLIP_FILE, -1, kPanRoom, kAnnouncerStartVolume);
        if (pPA != nullptr)
        {
            // The five voices share the one clip file the announcer's voice registers.
            const int iFile = pPA->s32DirFileIndex;
            _PAGuru.pVoice = pPA;
            _PAGuru.pChatterVoice =
                _NewVoice("chatter", nullptr, iFile, kPanField, kChatterStartVolume);
            _PAGuru.pUmpireVoice =
                _NewVoice("umpire", nullptr, iFile, kPanField, kUmpireStartVolume);
            _PAGuru.pMusicVoice = _NewVoice("music", nullptr, iFile, kPanRoom, kMusicStartVolume);
            _PAGuru.pOrganVoice = _NewVoice("organ", nullptr, iFile, kPanField, kOrganStartVolume);
            DIAG("announcer: %d clips on %s (file id %d)", _iNumClipLocations, AUDIOPA_CLIP_FILE,
                 iFile);
        }
    }
    _volumes = _tPAVolumes{};
    // Each game's clock starts at 0: a vendor time kept from an earlier game would hush the
    // vendors for as long as that game ran.
    _PATurns.fLastVendorTime = 0.0f;
    _PAGuru.bFadeOrgan = 0;
    _PAGuru.bFirstPitchPlayed = 0;
    // Without settings the stadium becomes -1, which fails the range test and leaves the park
    // without chatter of its own.
    const int iStadium = Game_game.psettings != nullptr ? Game_game.psettings->iStadium : -1;
    if (iStadium >= 0 && iStadium < AUDIOPA_STADIUMS)
    {
        for (int i = 0; i < AUDIOPA_STADIUM_CHATTER; ++i)
        {
            _PAGuru.aiStadiumComments[i] = _tStadiumSpecific[size_t(iStadium)][size_t(i)];
        }
        _PAGuru.iCurrentStadiumComment = 0;
    }
    else
    {
        for (int& iClip : _PAGuru.aiStadiumComments)
        {
            iClip = -1;
        }
        _PAGuru.iCurrentStadiumComment = -1;
    }
}

void AudioPA_ShutDown()
{
    Audio_VoiceStop(_PAGuru.pVoice);
    Audio_VoiceStop(_PAGuru.pChatterVoice);
    Audio_VoiceStop(_PAGuru.pUmpireVoice);
    Audio_VoiceStop(_PAGuru.pOrganVoice);
    _PAGuru.tPAQueue.iSize = 0;
    // The file id is read from the announcer's voice, so the file has to be closed before the
    // pointers are cleared.
    if (_PAGuru.pVoice != nullptr)
    {
        AudioSys_CloseDirFile(_PAGuru.pVoice->s32DirFileIndex, 1);
    }
    // The voices and tables lived on the game's memory: nothing may reach them now.
    _PAGuru.pVoice = _PAGuru.pChatterVoice = _PAGuru.pUmpireVoice = nullptr;
    _PAGuru.pMusicVoice = _PAGuru.pOrganVoice = nullptr;
    _ForgetTables();
}

void AudioPA_Update(float)
{
    _VendorUpdate();
    _PAUpdateQueue();
    _UpdateOrganFade();
}

void AudioPA_HomeRun()
{
    Audio_VoiceStop(_PAGuru.pVoice);
    Audio_VoiceStop(_PAGuru.pChatterVoice);
    // Without this the next update would find the announcer free and start whatever was still
    // waiting.
    _PAGuru.tPAQueue.iSize = 0;
}

float AudioPA_GetPAVolume()
{
    return _VolumeOf(_PAGuru.pVoice, _volumes.fPA);
}

void AudioPA_SetVolume(float fVol)
{
    _volumes.fPA = fVol;
    Audio_VoiceSetVolume(_PAGuru.pVoice, fVol);
}

float AudioPA_GetChatterVolume()
{
    return _VolumeOf(_PAGuru.pChatterVoice, _volumes.fChatter);
}

void AudioPA_SetChatterVolume(float fVol)
{
    _volumes.fChatter = fVol;
    Audio_VoiceSetVolume(_PAGuru.pChatterVoice, fVol);
}

float AudioPA_GetMusicVolume()
{
    return _VolumeOf(_PAGuru.pMusicVoice, _volumes.fMusic);
}

void AudioPA_SetMusicVolume(float fVol)
{
    _volumes.fMusic = fVol;
    Audio_VoiceSetVolume(_PAGuru.pMusicVoice, fVol);
}

float AudioPA_GetUmpireVolume()
{
    return _VolumeOf(_PAGuru.pUmpireVoice, _volumes.fUmpire);
}

void AudioPA_SetUmpireVolume(float fVol)
{
    _volumes.fUmpire = fVol;
    Audio_VoiceSetVolume(_PAGuru.pUmpireVoice, fVol);
}

void AudioPA_SetOrganVolume(float fVol)
{
    // A fade works on the voice's own volume, so a setter called during one would throw the organ
    // back up to full level.
    if (_PAGuru.bFadeOrgan)
    {
        return;
    }
    _volumes.fOrgan = fVol;
    Audio_VoiceSetVolume(_PAGuru.pOrganVoice, fVol);
}

// Answers the recorded value and not the voice's, which a fade may have brought close to 0.05.
float _AudioPA_OrganVolume()
{
    return _volumes.fOrgan;
}
