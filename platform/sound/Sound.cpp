// The sound-streaming module: command batches, files, streams, loads and the status block.
// The channels' decoding and the mix are in SoundMix.cpp.

#include "platform/sound/Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/cdvd/CdvdImage.h"
#include "platform/iop/Iop.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/LittleEndian.h"
#include "platform/sound/SoundInternal.h"
#include "platform/sound/SoundMix.h"

namespace
{

// Batches are made of 16-bit words, so positions inside one are counted in halfwords.
constexpr int kBatchHalfwords = SOUND_BATCH_BYTES / 2;
// A file streamed or loaded whole; nothing on the disc is larger.
constexpr uint32_t kMaxFileBytes = 64u * 1024 * 1024;

// A disc file known by id: command 31 registers it, 41 sets the range to play and 32 forgets it.
// The name is looked up on the disc at each play, so a wrong one is refused then and not at
// registration. A range stays in force until another 41 or 31 for the same id.
struct _tFile
{
    std::string sName;
    uint32_t uiOffset = 0;      // where the module's data starts in the disc file
    uint32_t uiPlayOffset = 0;  // the next play starts this far past it
    uint32_t uiPlaySize = 0;    // and reads this many bytes (0: to the end)
};

// One playback slot. _PlayStream takes it, the end of the sound or load sets bEnded, and
// _WriteStatus frees it after a status block has listed it. The mixer is given a raw pointer into
// data, so the slot's channels must be stopped before data is replaced or freed.
struct _tStream
{
    bool bInUse = false;
    bool bListed = false;  // has appeared in a status block since it started
    bool bEnded = false;   // to be dropped from the list once it has been listed
    // The last read met a disc error; command 53 tries it again.
    bool bWaitingDisc = false;
    bool bStartPending = false;  // played in the batch being applied; starts at its end
    uint16_t uFileId = 0;
    uint8_t uType = 0;  // the play's flag: 0/1 into a channel, or a load destination
    int iChannel = 0;
    uint16_t uPitch = 0;
    int16_t iVolL = 0;
    int16_t iVolR = 0;
    std::vector<uint8_t> data;  // the stream's own track, decoded from here
    // Multi-track set-up: a parent plays iTrack of blocks uiTrackSize bytes long interleaved
    // with its children's; a child (iParent >= 0) plays its track on its own channel.
    int iTrack = -1;
    uint32_t uiTrackSize = 0;
    int iParent = -1;
    // Set-up from command 44, kept apart from iChannel because the slot takes this channel over
    // only when its parent starts.
    int iChildChannel = 0;
    int iChildTrack = 0;
    int16_t iChildVolL = 0;
    int16_t iChildVolR = 0;
    // Set by command 13 and reported in the status block; playing uses data instead.
    uint32_t uiBufferAddr = 0;
    uint32_t uiBufferSize = 0;
};

// Everything that Sound_Reset discards by assigning a new object. The two memories, the clock and
// the installed flag are kept outside it.
struct _tModule
{
    std::map<uint16_t, _tFile> files;
    std::map<uint16_t, uint32_t> samples;  // sample id -> sound-memory address
    _tStream streams[SOUND_STREAMS];
    // The highest stream index that may be played, not a count; the status block reports it plus
    // one.
    int iStreamLimit = SOUND_STREAMS - 1;
    // The next load address for each of the three destinations. A finished load moves its own
    // cursor on by its size rounded up to 16 bytes.
    uint32_t uiSpuAddr = SOUND_FIRST_SPU_ADDR;
    uint32_t uiEeAddr = 0;
    uint32_t uiIopAddr = 0;
    uint32_t uiCounter = 0;
    // After a refused command the next two blocks count as new, so a client that asked for a
    // key-on which never happened sees its channel silent through its two-block grace.
    int iRefusalBlocks = 0;
    // Raised by a failed read and cleared by command 53 before it retries.
    bool bCdError = false;
    bool bCdInternalError = false;
    bool bCdStat = false;
    // How many of the coming reads are still to fail on purpose.
    int iDiscErrors = 0;
    // The last block that moved the counter, stored with the counter's own word as zero.
    std::vector<uint32_t> lastStatus;
    std::vector<Sound_tEvent> events;
    std::vector<int> pendingStarts;  // streams played in the batch being applied, in order
    // The client's command batches and the ticks they came on, for the log's closing line.
    uint64_t u64Batches = 0;
    uint64_t u64BatchTicks = 0;
    uint64_t u64RunStartTick = 0;  // the first tick of the last unbroken run of ticks with one
    uint64_t u64LastBatchTick = 0;
};

_tModule _module;
// Sized once and later only refilled, so pointers given to the mixer or to callers keep pointing
// at the same buffer.
std::vector<uint8_t> _memory(SOUND_MEMORY_BYTES);
std::vector<uint8_t> _moduleMemory(SOUND_MODULE_MEMORY_BYTES);
bool _bInstalled = false;
// The mix follows the kernel's vertical blanks from the first poll of the frame loop on: that
// pass's tick is the first one mixed, so a run of n ticks makes n ticks of sound.
bool _bClockStarted = false;
// The vertical blank that stands for tick 0: the ticks due are the current count minus this.
uint64_t _u64VBlankBase = 0;

// Past this many, events still go to the log line but are no longer kept in the list.
constexpr size_t kMaxEvents = 1u << 20;

// Stamps the event with the current mixer tick. A channel, stream or source of -1 means there is
// none.
void _Log(Sound_eEvent eKind, int iChannel, int iStream, int iSource, int iVolL, int iVolR,
          int iPitch, std::string sWhat = {})
{
    Sound_tEvent event{SoundMix_Ticks(), eKind,           iChannel, iStream, iSource, iVolL, iVolR,
                       iPitch,           std::move(sWhat)};
    // Has to come before the push_back, which moves the event's text away.
    SoundOut_LogLine(Sound_FormatEvent(event));
    if (_module.events.size() < kMaxEvents)
    {
        _module.events.push_back(std::move(event));
    }
}

// The command number travels in the source field, so "src" in a refused line is the command. A
// second refusal sets the count to 2 again rather than adding to it.
void _Refuse(int iCommand, int iChannel, int iStream, const std::string& sWhy)
{
    _Log(SOUND_EVENT_REFUSED, iChannel, iStream, iCommand, 0, 0, 0, sWhy);
    _module.iRefusalBlocks = 2;
}

// The 64-bit parameters keep the sum from wrapping: 0xFFFFFFF0 + 0x20 would be 0x10 in 32 bits and
// pass. A range ending exactly at the end of memory fits.
bool _InSoundMemory(uint64_t u64Addr, uint64_t u64Size)
{
    return u64Addr + u64Size <= SOUND_MEMORY_BYTES;
}

// Reads a file's bytes for a play. Answers 0, 1 for a refusal (reason in *pWhy) or 2 for a
// disc error.
int _ReadFile(uint16_t uFileId, std::vector<uint8_t>* pOut, std::string* pWhy)
{
    const auto it = _module.files.find(uFileId);
    if (it == _module.files.end())
    {
        *pWhy = "unknown file id";
        return 1;
    }
    const CdvdIso_tImage* pImage = Cdvd_GetImage();
    CdvdIso_tFile file;
    if (pImage == nullptr || !CdvdIso_FindFile(pImage, it->second.sName.c_str(), &file))
    {
        *pWhy = "no file " + it->second.sName;
        return 1;
    }
    const uint64_t u64Start = uint64_t(it->second.uiOffset) + it->second.uiPlayOffset;
    // A start exactly at the end is refused too, so a successful read returns at least one byte.
    if (u64Start >= file.uiSize)
    {
        *pWhy = "offset past the end of " + it->second.sName;
        return 1;
    }
    uint64_t u64Size = file.uiSize - u64Start;
    if (it->second.uiPlaySize != 0)
    {
        // A range longer than what is left is cut to the end of the file rather than refused.
        u64Size = std::min<uint64_t>(u64Size, it->second.uiPlaySize);
    }
    if (u64Size > kMaxFileBytes)
    {
        *pWhy = "file too large";
        return 1;
    }
    // Tested after the refusals above, so a play that would be refused anyway does not use up an
    // injected error.
    if (_module.iDiscErrors > 0)
    {
        --_module.iDiscErrors;
        return 2;
    }
    // Reads whole sectors and trims them afterwards. With 2048-byte sectors, a start of 5000 and a
    // size of 3000 give first sector 2, skip 904 and (904 + 3000 + 2047) / 2048 = 2 sectors.
    const uint64_t u64FirstSector = u64Start / CDVD_SECTOR_SIZE;
    const uint64_t u64Skip = u64Start % CDVD_SECTOR_SIZE;
    const uint64_t u64Sectors = (u64Skip + u64Size + CDVD_SECTOR_SIZE - 1) / CDVD_SECTOR_SIZE;
    std::vector<uint8_t> sectors(u64Sectors * CDVD_SECTOR_SIZE);
    if (!CdvdIso_ReadSectors(pImage, file.uiLsn + uint32_t(u64FirstSector), uint32_t(u64Sectors),
                             sectors.data()))
    {
        return 2;
    }
    pOut->assign(sectors.begin() + long(u64Skip), sectors.begin() + long(u64Skip + u64Size));
    return 0;
}

// The track of interleaved data: blocks of uiTrackSize bytes, iTracks of them in turn.
std::vector<uint8_t> _Track(const std::vector<uint8_t>& data, int iTrack, int iTracks,
                            uint32_t uiTrackSize)
{
    std::vector<uint8_t> track;
    // With blocks of 4 bytes and 3 tracks the stride is 12, so track 1 takes bytes 4 to 7, 16 to
    // 19, 28 to 31 and so on.
    const uint64_t u64Stride = uint64_t(uiTrackSize) * uint64_t(iTracks);
    for (uint64_t u64Block = uint64_t(iTrack) * uiTrackSize; u64Block < data.size();
         u64Block += u64Stride)
    {
        // The last block may be cut short by the end of the data.
        const uint64_t u64End = std::min<uint64_t>(u64Block + uiTrackSize, data.size());
        track.insert(track.end(), data.begin() + long(u64Block), data.begin() + long(u64End));
    }
    return track;
}

// Asks the mixer which channels the stream feeds instead of relying on iChannel, which may already
// have been given to something else.
void _StopStreamChannels(int iStream, bool bRelease)
{
    for (int c = 0; c < SOUND_CHANNELS; ++c)
    {
        if (SoundMix_ChannelStream(c) == iStream)
        {
            SoundMix_Stop(c, bRelease);
        }
    }
}

// Marks the slot instead of freeing it, so that the client can still see it in a status block. A
// repeated call does nothing, which keeps the stream-end event to one per play.
void _EndStream(int iStream)
{
    _tStream& stream = _module.streams[iStream];
    if (!stream.bInUse || stream.bEnded)
    {
        return;
    }
    stream.bEnded = true;
    stream.bWaitingDisc = false;
    _Log(SOUND_EVENT_STREAM_END, stream.uType <= 1 ? stream.iChannel : -1, iStream, stream.uFileId,
         0, 0, 0);
}

// Starts a stream's sound (and its children's) from data now in hand.
void _StartStreamSound(int iStream, std::vector<uint8_t> data)
{
    _tStream& stream = _module.streams[iStream];
    int iTracks = 1;
    if (stream.iTrack >= 0 && stream.uiTrackSize >= 16)
    {
        // The number of interleaved tracks is not given by the client but taken as the highest
        // track in use plus one: a parent on track 0 with children on 1 and 2 gives 3. The last
        // track therefore has to be claimed by some stream for the stride to be right.
        iTracks = stream.iTrack + 1;
        for (const _tStream& child : _module.streams)
        {
            if (child.iParent == iStream)
            {
                iTracks = std::max(iTracks, child.iChildTrack + 1);
            }
        }
    }
    const bool bTracks = iTracks > 1 || stream.iTrack > 0;
    // The full data stays in hand, because the children cut their own tracks from it below.
    stream.data = bTracks ? _Track(data, stream.iTrack, iTracks, stream.uiTrackSize) : data;
    _Log(SOUND_EVENT_STREAM_START, stream.iChannel, iStream, stream.uFileId, stream.iVolL,
         stream.iVolR, stream.uPitch);
    // The channel reads straight from stream.data, which must stay unchanged until the channel
    // stops or is given another source.
    SoundMix_KeyOn(stream.iChannel, stream.data.data(), uint32_t(stream.data.size()), 0,
                   stream.iVolL, stream.iVolR, stream.uPitch, 0, iStream, -1);
    _Log(SOUND_EVENT_KEY_ON, stream.iChannel, iStream, stream.uFileId, stream.iVolL, stream.iVolR,
         stream.uPitch);
    if (!bTracks)
    {
        return;
    }
    for (int s = 0; s < SOUND_STREAMS; ++s)
    {
        _tStream& child = _module.streams[s];
        if (child.iParent != iStream || s == iStream)
        {
            continue;
        }
        // Silences whatever the child slot was playing before its data is replaced further down.
        _StopStreamChannels(s, false);
        child.bInUse = true;
        child.bListed = false;
        child.bEnded = false;
        child.uFileId = stream.uFileId;
        // Makes the slot count as a channel stream, even if it was last used for a load.
        child.uType = 0;
        child.iChannel = child.iChildChannel;
        child.uPitch = stream.uPitch;
        child.data = _Track(data, child.iChildTrack, iTracks, stream.uiTrackSize);
        _Log(SOUND_EVENT_STREAM_START, child.iChannel, s, child.uFileId, child.iChildVolL,
             child.iChildVolR, stream.uPitch);
        SoundMix_KeyOn(child.iChannel, child.data.data(), uint32_t(child.data.size()), 0,
                       child.iChildVolL, child.iChildVolR, stream.uPitch, 0, s, stream.iChannel);
        _Log(SOUND_EVENT_KEY_ON, child.iChannel, s, child.uFileId, child.iChildVolL,
             child.iChildVolR, stream.uPitch);
    }
}

// Writes a load's data to its destination; false (refused, nothing written) when it does not fit.
bool _Load(int iStream, const std::vector<uint8_t>& data, std::string* pWhy)
{
    _tStream& stream = _module.streams[iStream];
    const uint32_t uiSize = uint32_t(data.size());
    // 100 bytes advance the cursor by 112, while 96 advance it by 96.
    const uint32_t uiRounded = (uiSize + 15) & ~15u;
    switch (stream.uType)
    {
    case SOUND_DEST_SOUND:
        if (!_InSoundMemory(_module.uiSpuAddr, uiSize))
        {
            *pWhy = "load outside sound memory";
            return false;
        }
        std::memcpy(_memory.data() + _module.uiSpuAddr, data.data(), uiSize);
        _Log(SOUND_EVENT_LOAD, -1, iStream, stream.uFileId, 0, 0, 0,
             "sound " + std::to_string(_module.uiSpuAddr) + " " + std::to_string(uiSize));
        // Rounding up could carry the cursor past the end of memory, so it is held there; a
        // further load is then refused by the check above.
        _module.uiSpuAddr = std::min<uint32_t>(_module.uiSpuAddr + uiRounded, SOUND_MEMORY_BYTES);
        return true;
    case SOUND_DEST_MAIN:
    {
        // The address is the client's, so it has to be turned into a host pointer for the whole
        // size before the copy.
        void* pHost = Iop_ResolveWindow(_module.uiEeAddr, uiSize);
        if (pHost == nullptr)
        {
            *pWhy = "load outside every main-memory window";
            return false;
        }
        std::memcpy(pHost, data.data(), uiSize);
        _Log(SOUND_EVENT_LOAD, -1, iStream, stream.uFileId, 0, 0, 0,
             "main " + std::to_string(_module.uiEeAddr) + " " + std::to_string(uiSize));
        _module.uiEeAddr += uiRounded;
        return true;
    }
    case SOUND_DEST_MODULE:
        // Widened to 64 bits so that a high address plus the size cannot wrap below the limit.
        if (uint64_t(_module.uiIopAddr) + uiSize > SOUND_MODULE_MEMORY_BYTES)
        {
            *pWhy = "load outside module memory";
            return false;
        }
        std::memcpy(_moduleMemory.data() + _module.uiIopAddr, data.data(), uiSize);
        _Log(SOUND_EVENT_LOAD, -1, iStream, stream.uFileId, 0, 0, 0,
             "module " + std::to_string(_module.uiIopAddr) + " " + std::to_string(uiSize));
        _module.uiIopAddr += uiRounded;
        return true;
    default: *pWhy = "unknown destination"; return false;
    }
}

// Reads the stream's file and starts it; a disc error leaves it waiting for the restart.
void _RunStream(int iStream)
{
    _tStream& stream = _module.streams[iStream];
    std::vector<uint8_t> data;
    std::string sWhy;
    const int iRead = _ReadFile(stream.uFileId, &data, &sWhy);
    if (iRead == 2)
    {
        // The stream is not ended: it stays in use and is listed as waiting until command 53 runs
        // it again.
        stream.bWaitingDisc = true;
        _module.bCdError = true;
        _module.bCdInternalError = true;
        _module.bCdStat = true;
        return;
    }
    stream.bWaitingDisc = false;
    if (iRead == 1)
    {
        // Reported as command 1, the play, even when command 53 caused this attempt.
        _Refuse(1, stream.uType <= 1 ? stream.iChannel : -1, iStream, sWhy);
        stream.bEnded = true;
        return;
    }
    if (stream.uType <= 1)
    {
        _StartStreamSound(iStream, std::move(data));
        return;
    }
    if (!_Load(iStream, data, &sWhy))
    {
        // Falls through on purpose: a refused load is ended just like a finished one.
        _Refuse(1, -1, iStream, sWhy);
    }
    // A load is done once written: listed once, then gone.
    stream.bEnded = true;
}

// The order of the checks matters. A bad stream number or flag is refused before the slot is
// touched, so what it was playing goes on. A bad channel is refused after the slot has been taken
// over, so the play still appears in a status block as an ended stream.
void _PlayStream(uint16_t uFileId, int iStream, int iChannel, int16_t iVolL, int16_t iVolR,
                 uint16_t uPitch, int iFlag)
{
    if (iStream > _module.iStreamLimit)
    {
        _Refuse(1, iChannel, iStream, "stream past the limit");
        return;
    }
    const bool bChannel = iFlag == 0 || iFlag == 1;
    if (!bChannel && iFlag != SOUND_DEST_SOUND && iFlag != SOUND_DEST_MAIN &&
        iFlag != SOUND_DEST_MODULE)
    {
        _Refuse(1, iChannel, iStream, "unknown play flag " + std::to_string(iFlag));
        return;
    }
    // The old sound must let go of the slot's data before the new play replaces it.
    _StopStreamChannels(iStream, false);
    _tStream& stream = _module.streams[iStream];
    stream.bInUse = true;
    stream.bListed = false;
    stream.bEnded = false;
    stream.bWaitingDisc = false;
    stream.bStartPending = false;
    stream.uFileId = uFileId;
    stream.uType = uint8_t(iFlag);
    stream.iChannel = bChannel ? iChannel : 0;
    stream.uPitch = uPitch;
    stream.iVolL = iVolL;
    stream.iVolR = iVolR;
    if (bChannel && iChannel >= SOUND_CHANNELS)
    {
        _Refuse(1, iChannel, iStream, "channel out of range");
        // The status block asks the mixer about this channel, so it must hold an index in range.
        stream.iChannel = 0;
        stream.bEnded = true;
        return;
    }
    if (!bChannel)
    {
        // Loads run at once because they use the address cursors as they stand: a batch may set an
        // address, load, set another and load again.
        _RunStream(iStream);
        return;
    }
    // A stream into a channel starts once the whole batch is in: the parent and child set-up
    // of its tracks may follow its play command.
    stream.bStartPending = true;
    _module.pendingStarts.push_back(iStream);
}

// Starts the streams played in the batch just applied (unless stopped or played again since).
void _StartPendingStreams()
{
    // Swapping empties the module's list for the next batch before any stream runs.
    std::vector<int> pending;
    pending.swap(_module.pendingStarts);
    for (int iStream : pending)
    {
        _tStream& stream = _module.streams[iStream];
        if (stream.bStartPending)
        {
            // A stream played twice in a batch is in the list twice. Clearing the flag on the
            // first visit makes it start once, with the settings of its last play.
            stream.bStartPending = false;
            if (stream.bInUse && !stream.bEnded)
            {
                _RunStream(iStream);
            }
        }
    }
}

// Stops the stream together with the children in use, which sound on channels and slots of their
// own and would otherwise play on without their parent.
void _StopStream(int iStream)
{
    if (iStream < 0 || iStream >= SOUND_STREAMS)
    {
        _Refuse(5, -1, iStream, "stream out of range");
        return;
    }
    for (int s = 0; s < SOUND_STREAMS; ++s)
    {
        if (s == iStream || (_module.streams[s].iParent == iStream && _module.streams[s].bInUse))
        {
            _StopStreamChannels(s, true);
            _EndStream(s);
        }
    }
}

// The key-on of a sample from sound memory.
void _PlaySfx(const uint16_t* pArgs, bool bLoop)
{
    const int iChannel = pArgs[1];
    const int iCommand = bLoop ? 57 : 0;
    if (iChannel >= SOUND_CHANNELS)
    {
        _Refuse(iCommand, iChannel, -1, "channel out of range");
        return;
    }
    const auto it = _module.samples.find(pArgs[0]);
    // A sample must have been given its address by command 28 first.
    if (it == _module.samples.end())
    {
        _Refuse(iCommand, iChannel, -1, "sample " + std::to_string(pArgs[0]) + " not patched");
        return;
    }
    // Read before the key-on, which takes the channel over with no stream. The stream that loses
    // its channel is then ended below.
    const int iStream = SoundMix_ChannelStream(iChannel);
    // Loop 0 repeats for ever; n repeats n more times.
    const int iLoops = bLoop ? (pArgs[6] == 0 ? -1 : int(pArgs[6])) : 0;
    // Passes the whole sound memory with the sample's address as the starting offset. The volumes
    // are signed values sent in unsigned halfwords: 0xC000 is -16384.
    SoundMix_KeyOn(iChannel, _memory.data(), SOUND_MEMORY_BYTES, it->second, int16_t(pArgs[2]),
                   int16_t(pArgs[3]), pArgs[4], iLoops, -1, -1);
    if (iStream >= 0)
    {
        _EndStream(iStream);
    }
    _Log(SOUND_EVENT_KEY_ON, iChannel, -1, pArgs[0], int16_t(pArgs[2]), int16_t(pArgs[3]),
         pArgs[4]);
}

// The high half comes first: 0x0001, 0x2000 is 0x12000.
uint32_t _Long(const uint16_t* p)
{
    return uint32_t(p[0]) << 16 | p[1];
}

// Arguments each command needs at least.
int _ArgsNeeded(int iCommand)
{
    switch (iCommand)
    {
    case 0: return 6;
    case 57: return 7;
    case 1: return 7;
    case 2: return 3;
    case 3: return 2;
    case 4:
    case 5:
    case 15:
    case 16:
    case 32:
    case 35:
    case 37:
    case 42: return 1;
    case 9: return 2;
    case 12: return 3;
    case 13: return 5;
    case 14:
    case 49:
    case 50: return 2;
    case 28: return 3;
    case 31: return 4;
    case 41: return 5;
    case 43: return 4;
    case 44: return 7;
    // Commands 7, 10, 11, 53 and 55 need none. Unknown numbers pass as well and are then ignored
    // by _Apply.
    default: return 0;
    }
}

// Runs one command. The count is checked first, so the cases can read their arguments by fixed
// index; surplus arguments are ignored, except by 31, whose file name fills the rest.
void _Apply(int iCommand, const uint16_t* pArgs, int iArgs)
{
    if (iArgs < _ArgsNeeded(iCommand))
    {
        _Refuse(iCommand, -1, -1, "too few arguments");
        return;
    }
    switch (iCommand)
    {
    case 0:
    case 57: _PlaySfx(pArgs, iCommand == 57); break;
    case 1:
        // One halfword carries both numbers: 0x0305 is stream 3 on channel 5.
        _PlayStream(pArgs[0], pArgs[1] >> 8, pArgs[1] & 0xFF, int16_t(pArgs[2]), int16_t(pArgs[3]),
                    pArgs[4], pArgs[5]);
        break;
    case 2:
        if (pArgs[0] >= SOUND_CHANNELS)
        {
            _Refuse(iCommand, pArgs[0], -1, "channel out of range");
            break;
        }
        if (SoundMix_SetVolume(pArgs[0], int16_t(pArgs[1]), int16_t(pArgs[2])))
        {
            _Log(SOUND_EVENT_VOLUME, pArgs[0], SoundMix_ChannelStream(pArgs[0]), -1,
                 int16_t(pArgs[1]), int16_t(pArgs[2]), 0);
        }
        break;
    case 3:
        if (pArgs[0] >= SOUND_CHANNELS)
        {
            _Refuse(iCommand, pArgs[0], -1, "channel out of range");
            break;
        }
        SoundMix_SetPitch(pArgs[0], pArgs[1]);
        break;
    case 4:
        if (pArgs[0] >= SOUND_CHANNELS)
        {
            _Refuse(iCommand, pArgs[0], -1, "channel out of range");
            break;
        }
        if (SoundMix_KeyState(pArgs[0]) == 1)
        {
            SoundMix_Stop(pArgs[0], true);
            _Log(SOUND_EVENT_KEY_OFF, pArgs[0], SoundMix_ChannelStream(pArgs[0]), -1, 0, 0, 0,
                 "stop");
        }
        break;
    case 5: _StopStream(pArgs[0]); break;
    case 7:
        for (int c = 0; c < SOUND_CHANNELS; ++c)
        {
            SoundMix_Stop(c, false);
        }
        break;
    case 10:
        SoundMix_HoldAll(true);
        _Log(SOUND_EVENT_PAUSE, -1, -1, -1, 0, 0, 0);
        break;
    case 11:
        SoundMix_HoldAll(false);
        _Log(SOUND_EVENT_RESUME, -1, -1, -1, 0, 0, 0);
        break;
    case 13:
    {
        const uint32_t uiAddr = _Long(pArgs + 1);
        const uint32_t uiSize = _Long(pArgs + 3);
        if (pArgs[0] >= SOUND_STREAMS || !_InSoundMemory(uiAddr, uiSize))
        {
            _Refuse(iCommand, -1, pArgs[0], "stream buffer outside sound memory");
            break;
        }
        _module.streams[pArgs[0]].uiBufferAddr = uiAddr;
        _module.streams[pArgs[0]].uiBufferSize = uiSize;
        break;
    }
    case 14:
        // The end address itself is accepted, since the cursor also rests there after memory has
        // been filled; a load from there does not fit and is refused later.
        if (_Long(pArgs) > SOUND_MEMORY_BYTES)
        {
            _Refuse(iCommand, -1, -1, "address outside sound memory");
            break;
        }
        _module.uiSpuAddr = _Long(pArgs);
        break;
    case 15:
        if (pArgs[0] >= SOUND_STREAMS)
        {
            _Refuse(iCommand, -1, pArgs[0], "stream out of range");
            break;
        }
        // Stops the stream and its children first, then forgets its buffer and its track set-up.
        _StopStream(pArgs[0]);
        _module.streams[pArgs[0]].uiBufferAddr = 0;
        _module.streams[pArgs[0]].uiBufferSize = 0;
        _module.streams[pArgs[0]].iTrack = -1;
        _module.streams[pArgs[0]].iParent = -1;
        break;
    case 16:
        if (pArgs[0] >= SOUND_STREAMS)
        {
            _Refuse(iCommand, -1, -1, "stream limit out of range");
            break;
        }
        // Affects later plays and set-up; streams already playing above the new limit go on.
        _module.iStreamLimit = pArgs[0];
        break;
    case 28:
    {
        const uint32_t uiAddr = _Long(pArgs + 1);
        // Stricter than the load address of command 14: a sample needs at least one byte, so the
        // end of memory is refused.
        if (uiAddr >= SOUND_MEMORY_BYTES)
        {
            _Refuse(iCommand, -1, -1, "sample address outside sound memory");
            break;
        }
        _module.samples[pArgs[0]] = uiAddr;
        break;
    }
    case 31:
    {
        const auto* pBytes = reinterpret_cast<const char*>(pArgs + 3);
        // The name fills the arguments after the first three: 8 arguments leave 10 bytes. The
        // bounded search does not read past them when the terminator is absent.
        const size_t uMax = size_t(iArgs - 3) * 2;
        const size_t uLength = strnlen(pBytes, uMax);
        if (uLength == uMax)
        {
            _Refuse(iCommand, -1, -1, "file name not terminated");
            break;
        }
        _tFile& file = _module.files[pArgs[0]];
        // Registering an id again also drops the play range set for the file it named before.
        file = _tFile{};
        file.sName.assign(pBytes, uLength);
        file.uiOffset = _Long(pArgs + 1);
        break;
    }
    case 32: _module.files.erase(pArgs[0]); break;
    case 41:
    {
        const auto it = _module.files.find(pArgs[0]);
        if (it == _module.files.end())
        {
            _Refuse(iCommand, -1, -1, "unknown file id " + std::to_string(pArgs[0]));
            break;
        }
        // A channel play reads the range at the end of its batch, so a 41 that follows the play in
        // the same batch still applies to it. A load uses the range as it stands when its play
        // command is reached.
        it->second.uiPlayOffset = _Long(pArgs + 1);
        it->second.uiPlaySize = _Long(pArgs + 3);
        break;
    }
    case 43:
    {
        if (pArgs[0] > _module.iStreamLimit)
        {
            _Refuse(iCommand, -1, pArgs[0], "stream past the limit");
            break;
        }
        _tStream& stream = _module.streams[pArgs[0]];
        stream.iTrack = pArgs[1];
        stream.uiTrackSize = _Long(pArgs + 2);
        // A stream is either a parent or a child: this command clears the parent link, and command
        // 44 clears iTrack.
        stream.iParent = -1;
        break;
    }
    case 44:
    {
        const int iChild = pArgs[0] >> 8;
        const int iParent = pArgs[0] & 0xFF;
        if (iChild > _module.iStreamLimit || iParent >= SOUND_STREAMS || pArgs[1] >= SOUND_CHANNELS)
        {
            _Refuse(iCommand, pArgs[1], iChild, "child stream, parent or channel out of range");
            break;
        }
        if (!_InSoundMemory(_Long(pArgs + 5), 0))
        {
            _Refuse(iCommand, pArgs[1], iChild, "address outside sound memory");
            break;
        }
        _tStream& child = _module.streams[iChild];
        child.iParent = iParent;
        child.iChildChannel = pArgs[1];
        child.iChildTrack = pArgs[2];
        child.iChildVolL = int16_t(pArgs[3]);
        child.iChildVolR = int16_t(pArgs[4]);
        child.iTrack = -1;
        break;
    }
    case 49: _module.uiEeAddr = _Long(pArgs); break;
    case 50:
        if (_Long(pArgs) > SOUND_MODULE_MEMORY_BYTES)
        {
            _Refuse(iCommand, -1, -1, "address outside module memory");
            break;
        }
        _module.uiIopAddr = _Long(pArgs);
        break;
    case 53:
        // Cleared before the retries, because _RunStream raises it again when a read still fails.
        // The internal flag then takes over the outcome.
        _module.bCdError = false;
        for (int s = 0; s < SOUND_STREAMS; ++s)
        {
            if (_module.streams[s].bInUse && _module.streams[s].bWaitingDisc)
            {
                _RunStream(s);
            }
        }
        _module.bCdInternalError = _module.bCdError;
        break;
    case 55:
        // The image answers again once the injected failures are used up.
        _module.bCdStat = _module.iDiscErrors > 0;
        break;
    default:
        // 9 (status), 12, 35, 37, 42 (set-up) and unknown commands change nothing here.
        break;
    }
}

// Halfword 0 is the number of commands; each one is its number, its argument count and its
// arguments. 2, 5, 1, 3, 10, 0 is command 5 with argument 3, then command 10 with none, read at
// positions 1 and 4.
void _ApplyBatch(const uint8_t* pBatch, int iBytes)
{
    uint16_t au[kBatchHalfwords] = {};
    // The copy is aligned and zero-filled, so a short batch reads as zeros past its end, and a
    // negative or oversized length is held to the buffer.
    std::memcpy(au, pBatch, size_t(std::clamp(iBytes, 0, SOUND_BATCH_BYTES)));
    const int iCount = au[0];
    int iAt = 1;
    for (int i = 0; i < iCount; ++i)
    {
        // Checks that the two header halfwords fit before reading the argument count from them.
        // Without a usable count the next command cannot be found, so the rest is dropped; the
        // commands before it stay applied.
        if (iAt + 2 > kBatchHalfwords || iAt + 2 + au[iAt + 1] > kBatchHalfwords)
        {
            _Refuse(iAt + 2 > kBatchHalfwords ? -1 : au[iAt], -1, -1, "batch overruns its buffer");
            break;
        }
        const int iArgs = au[iAt + 1];
        _Apply(au[iAt], au + iAt + 2, iArgs);
        iAt += 2 + iArgs;
    }
}

// Builds the block and also moves streams along: it marks them as listed and frees ended ones, so
// each call counts as one look by the client. The stream records take 6 words each from word 1,
// and the fixed fields follow them, so their place depends on the number listed: with 2 streams
// the counter is word 13.
void _WriteStatus(uint8_t* pOut, int iBytes)
{
    std::vector<uint32_t> words(SOUND_STATUS_BYTES / 4, 0);
    uint32_t uiN = 0;
    for (int s = 0; s < SOUND_STREAMS; ++s)
    {
        _tStream& stream = _module.streams[s];
        if (!stream.bInUse)
        {
            continue;
        }
        // An ended stream goes only after some block has listed it, so the client sees even one
        // that began and ended between two blocks.
        if (stream.bEnded && stream.bListed)
        {
            stream.bInUse = false;
            stream.bListed = false;
            stream.bEnded = false;
            // No channel may go on reading the buffer freed here.
            for (int c = 0; c < SOUND_CHANNELS; ++c)
            {
                if (SoundMix_ChannelStream(c) == s)
                {
                    SoundMix_Stop(c, false);
                }
            }
            stream.data.clear();
            stream.data.shrink_to_fit();
            continue;
        }
        stream.bListed = true;
        uint32_t* pRecord = &words[1 + 6 * uiN];
        const int iChannel = stream.uType <= 1 ? stream.iChannel : 0;
        // Bit 0 is the wait for the disc, bits 4 to 9 the stream, bits 10 to 15 the channel and
        // bit 16 whether it sounds. Stream 3 waiting on silent channel 5 is 1 + 48 + 5120 = 5169.
        pRecord[0] = (stream.bWaitingDisc ? 1u : 0u) | uint32_t(s & 0x3F) << 4 |
                     uint32_t(iChannel & 0x3F) << 10 |
                     uint32_t(SoundMix_KeyState(iChannel) != 0 && stream.uType <= 1 ? 1 : 0) << 16;
        pRecord[1] = stream.uiBufferAddr;
        pRecord[2] = stream.uFileId | (stream.bWaitingDisc ? 0u : 0x80000000u);
        pRecord[3] = stream.uType == 0 || stream.uType == 1 ? 0u : stream.uType;
        pRecord[4] = stream.uiBufferAddr;
        // The channel's current block, or the full data size when the mixer answers with a
        // negative number. Loads report their size.
        pRecord[5] = stream.uType <= 1 ? uint32_t(SoundMix_ChannelBlock(iChannel) < 0
                                                      ? stream.data.size()
                                                      : SoundMix_ChannelBlock(iChannel))
                                       : uint32_t(stream.data.size());
        ++uiN;
    }
    words[0] = uiN;
    const uint32_t uiW = 6 * uiN;
    words[uiW + 2] = 0xFFFFFFFFu;  // no external load requested
    words[uiW + 3] = 0;
    words[uiW + 4] = _module.uiSpuAddr;
    words[uiW + 5] = 1;
    for (int c = 0; c < SOUND_CHANNELS; ++c)
    {
        const uint32_t uiKey = uint32_t(SoundMix_KeyState(c)) & 3;
        // Two bits per channel, 16 channels to a word, the first in the top bits: channel 17 goes
        // into the second word, shifted by 28.
        words[uiW + 6 + c / 16] |= uiKey << (30 - 2 * (c % 16));
    }
    words[uiW + 50] = SOUND_MODULE_MEMORY_BYTES;
    words[uiW + 56] = _module.uiEeAddr;
    words[uiW + 57] = _module.uiIopAddr;
    words[uiW + 58] = (_module.bCdError ? 1u : 0u) | (_module.bCdInternalError ? 2u : 0u) |
                      (_module.bCdStat ? 4u : 0u);
    words[uiW + 67] = uint32_t(_module.iStreamLimit + 1);
    for (int s = 0; s <= _module.iStreamLimit; ++s)
    {
        words[uiW + 68 + s] = _module.streams[s].uiBufferAddr;
    }
    // The counter moves whenever anything else in the block does.
    words[uiW + 1] = 0;
    // Compared while the counter's word is still zero; otherwise each step of the counter would
    // itself look like a change and it would never rest.
    if (words != _module.lastStatus || _module.iRefusalBlocks > 0)
    {
        ++_module.uiCounter;
        _module.lastStatus = words;
        _module.iRefusalBlocks = std::max(0, _module.iRefusalBlocks - 1);
    }
    words[uiW + 1] = _module.uiCounter;
    // A smaller reply buffer gets the leading words that fit whole.
    for (int i = 0; i < int(words.size()) && 4 * i + 4 <= iBytes; ++i)
    {
        Le_Write32(pOut + 4 * i, words[i]);
    }
}

// Ignores the function number: each call is treated as a batch with a status reply.
void _Server(void*, unsigned int, const void* pSend, int iSendSize, void* pReply, int iReplySize)
{
    Sound_Serve(pSend, iSendSize, pReply, iReplySize);
}

// Called by the mixer when a channel fed by a stream falls silent.
void _OnChannelEnd(int iChannel, int iStream, bool bLogKeyOff)
{
    if (bLogKeyOff)
    {
        _Log(SOUND_EVENT_KEY_OFF, iChannel, iStream, -1, 0, 0, 0, "end");
    }
    // The slot may have been given another channel since, and then the end of the old channel must
    // not end the new play. Samples come with stream -1.
    if (iStream >= 0 && _module.streams[iStream].iChannel == iChannel)
    {
        _EndStream(iStream);
    }
}

}  // namespace

// Registers the server on the first call only; each call resets the module.
void Sound_Install()
{
    if (!_bInstalled)
    {
        Iop_RegisterServer(SOUND_SERVER_ID, "STREAM.IRX", _Server, nullptr);
        _bInstalled = true;
    }
    Sound_Reset();
}

void Sound_Reset()
{
    // Comes before the module is replaced, because channels may still point into the stream
    // buffers that the assignment frees.
    SoundMix_Reset(_OnChannelEnd);
    _module = _tModule{};
    std::fill(_memory.begin(), _memory.end(), uint8_t{0});
    std::fill(_moduleMemory.begin(), _moduleMemory.end(), uint8_t{0});
    _u64VBlankBase = Kernel_VBlankCount();
    _bClockStarted = false;
}

void Sound_Update()
{
    if (!_bClockStarted)
    {
        _bClockStarted = true;
        // One blank back, so that a tick is due at once: a count of 100 gives base 99. At a count
        // of 0 nothing is subtracted, which keeps the base from wrapping.
        _u64VBlankBase = Kernel_VBlankCount() - std::min<uint64_t>(Kernel_VBlankCount(), 1);
    }
    Iop_Poll();
    // Worked out after the poll, since a batch served there may already have mixed ticks.
    const uint64_t u64Due = Kernel_VBlankCount() - _u64VBlankBase;
    uint64_t u64Mixed = SoundMix_Ticks();
    if (u64Due > u64Mixed + 60)
    {
        // A stall: the time is skipped rather than mixed in a burst.
        _u64VBlankBase += u64Due - u64Mixed - 60;
    }
    while (SoundMix_Ticks() + _u64VBlankBase < Kernel_VBlankCount())
    {
        SoundMix_Tick();
    }
}

// Mixes without waiting for the clock, then moves the base so that these ticks count as on time
// and Sound_Update does not mix them again. With more ticks mixed than blanks counted the base is
// 0, and the mix waits for the clock to catch up.
void Sound_MixTicks(int iTicks)
{
    for (int i = 0; i < iTicks; ++i)
    {
        SoundMix_Tick();
    }
    _u64VBlankBase = Kernel_VBlankCount() - std::min(Kernel_VBlankCount(), SoundMix_Ticks());
    _bClockStarted = true;
}

uint64_t Sound_TicksMixed()
{
    return SoundMix_Ticks();
}

// Takes a batch, a status request or both. The batch goes first and its pending streams are
// started before the status is written, so the reply already shows them.
void Sound_Serve(const void* pBatch, int iBatchBytes, void* pStatus, int iStatusBytes)
{
    // The module catches up with the clock before it acts, so a command lands on its tick.
    while (_bClockStarted && SoundMix_Ticks() + _u64VBlankBase < Kernel_VBlankCount() &&
           SoundMix_Ticks() + _u64VBlankBase + 60 >= Kernel_VBlankCount())
    {
        // Runs when the mix is at most 60 ticks behind; a longer gap is left for Sound_Update to
        // skip.
        SoundMix_Tick();
    }
    if (pBatch != nullptr)
    {
        const uint64_t u64Tick = SoundMix_Ticks();
        // Counts ticks, not batches: several batches on one tick add one.
        if (_module.u64Batches == 0 || u64Tick != _module.u64LastBatchTick)
            ++_module.u64BatchTicks;
        // A batch on the same or the next tick continues the run. After one on tick 10, tick 11
        // continues it and tick 12 starts a new run.
        if (_module.u64Batches == 0 || u64Tick > _module.u64LastBatchTick + 1)
            _module.u64RunStartTick = u64Tick;
        // Updated after both tests, which need the previous batch's tick.
        _module.u64LastBatchTick = u64Tick;
        ++_module.u64Batches;
        _ApplyBatch(static_cast<const uint8_t*>(pBatch), iBatchBytes);
        _StartPendingStreams();
    }
    if (pStatus != nullptr)
    {
        _WriteStatus(static_cast<uint8_t*>(pStatus), iStatusBytes);
    }
}

// Refers to the live list, which grows with later events and is emptied by Sound_Reset.
const std::vector<Sound_tEvent>& Sound_GetEvents()
{
    return _module.events;
}

std::string Sound_FormatBatchSummary()
{
    // Batches on ticks 1, 2, 5, 6 and 7 make 5 batch ticks with a last run of 3 from tick 5, so
    // the line reports 2 of the 5 ticks before it.
    const _tModule& m = _module;
    const auto u = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    char aLine[200];
    if (m.u64Batches == 0)
        std::snprintf(aLine, sizeof(aLine), "tick %llu batches 0", u(SoundMix_Ticks()));
    else
        std::snprintf(aLine, sizeof(aLine),
                      "tick %llu batches %llu: on every tick from tick %llu to %llu, and on %llu "
                      "of the %llu ticks before",
                      u(SoundMix_Ticks()), u(m.u64Batches), u(m.u64RunStartTick),
                      u(m.u64LastBatchTick),
                      u(m.u64BatchTicks - (m.u64LastBatchTick - m.u64RunStartTick + 1)),
                      u(m.u64RunStartTick));
    return aLine;
}

std::string Sound_FormatEvent(const Sound_tEvent& event)
{
    // Indexed by the event kind, so the order must match the values of Sound_eEvent.
    static const char* const kNames[] = {"key-on",  "key-off", "stream-start", "stream-end", "load",
                                         "refused", "volume",  "pause",        "resume"};
    char sz[160];
    std::snprintf(sz, sizeof sz, "tick %llu %s ch %d stream %d src %d vol %d %d pitch %d",
                  static_cast<unsigned long long>(event.u64Tick), kNames[event.eKind],
                  event.iChannel, event.iStream, event.iSource, event.iVolL, event.iVolR,
                  event.iPitch);
    std::string s(sz);
    // Appended outside the fixed buffer because the text can be of any length, such as one holding
    // a file name.
    if (!event.sWhat.empty())
    {
        s += ": " + event.sWhat;
    }
    return s;
}

int Sound_GetKeyState(int iChannel)
{
    return iChannel < 0 || iChannel >= SOUND_CHANNELS ? -1 : SoundMix_KeyState(iChannel);
}

int64_t Sound_GetChannelBlock(int iChannel)
{
    return iChannel < 0 || iChannel >= SOUND_CHANNELS ? -1 : SoundMix_ChannelBlock(iChannel);
}

const uint8_t* Sound_GetMemory()
{
    return _memory.data();
}

const uint8_t* Sound_GetModuleMemory()
{
    return _moduleMemory.data();
}

// Replaces the number still outstanding rather than adding to it; a negative count means none.
void Sound_InjectDiscErrors(int iCount)
{
    _module.iDiscErrors = std::max(iCount, 0);
}
