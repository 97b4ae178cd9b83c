// The module's outputs: the audio device (SDL2), a WAV file and the event log file.

#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "platform/kernel/Diag.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundInternal.h"
#include "platform/sound/Wav.h"

namespace
{

constexpr int kTicksPerSecond = 60;
// A frame is two 16-bit samples, 4 bytes. With 800 frames a tick is 3200 bytes, which puts the two
// queue limits below at 6400 and 19200 bytes.
constexpr uint32_t kTickBytes = SOUND_FRAMES_PER_TICK * 4;
// The device is kept between two and six ticks ahead: enough to ride out a slow frame, little
// enough to stay in time with the picture.
constexpr uint32_t kQueueLow = 2 * kTickBytes;
constexpr uint32_t kQueueHigh = 6 * kTickBytes;

// A null pointer or a device of 0 means that output is off. Each one is tested by itself, so any
// combination can run.
struct _tOut
{
    std::FILE* pWav = nullptr;
    uint32_t uiWavBytes = 0;
    int iTicksSinceHeader = 0;
    std::FILE* pLog = nullptr;
    SDL_AudioDeviceID device = 0;
    Sound_tTickSink pfSink = nullptr;
    void* pSinkContext = nullptr;
};

_tOut _out;

// Needs pWav open. Writes the header over the old one with the byte count so far, then returns to
// where the file stood so that the next samples go on from there. The flush hands header and
// samples to the system, so they outlive a killed process.
void _RewriteWavHeader()
{
    uint8_t au[WAV_HEADER_BYTES];
    Wav_Header(au, 48000, 2, _out.uiWavBytes);
    const long lEnd = std::ftell(_out.pWav);
    std::fseek(_out.pWav, 0, SEEK_SET);
    std::fwrite(au, 1, sizeof au, _out.pWav);
    std::fseek(_out.pWav, lEnd, SEEK_SET);
    std::fflush(_out.pWav);
}

// Failure is only logged and leaves device at 0, so the game runs on without sound from the
// device.
void _OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        DIAG("sound: no audio device (%s); the mix goes nowhere", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // No callback is given, so SDL plays what SDL_QueueAudio supplies. The last 0 allows no change
    // of format: SDL converts if the hardware differs from the request.
    _out.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (_out.device == 0)
    {
        DIAG("sound: no audio device (%s); the mix goes nowhere", SDL_GetError());
        // Sound_CloseOutputs quits the subsystem only for a device that opened, so the start above
        // has to be undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(_out.device, 0);
}

}  // namespace

// Closes whatever was open before. A file that cannot be opened gives false with the reason in
// *pError; a device that cannot be opened does not.
bool Sound_OpenOutputs(const Sound_tOutputs& outputs, std::string* pError)
{
    Sound_CloseOutputs();
    if (!outputs.sWav.empty())
    {
        _out.pWav = std::fopen(outputs.sWav.c_str(), "wb");
        if (_out.pWav == nullptr)
        {
            *pError = "sound: cannot write WAV file " + outputs.sWav + ": " + std::strerror(errno);
            return false;
        }
        _out.uiWavBytes = 0;
        _RewriteWavHeader();
        // The file was empty when the header was written, so the rewrite went back to position 0.
        // Samples have to start after the header.
        std::fseek(_out.pWav, WAV_HEADER_BYTES, SEEK_SET);
    }
    if (!outputs.sLog.empty())
    {
        _out.pLog = std::fopen(outputs.sLog.c_str(), "w");
        if (_out.pLog == nullptr)
        {
            *pError = "sound: cannot write log file " + outputs.sLog + ": " + std::strerror(errno);
            // The WAV file may be open by now, and a failed call leaves no output open.
            Sound_CloseOutputs();
            return false;
        }
    }
    if (outputs.bDevice)
    {
        _OpenDevice();
    }
    return true;
}

// Each handle is cleared once closed, so a second call does nothing. The last header rewrite
// counts the samples added since the previous refresh. The tick sink stays set.
void Sound_CloseOutputs()
{
    if (_out.pWav != nullptr)
    {
        _RewriteWavHeader();
        std::fclose(_out.pWav);
        _out.pWav = nullptr;
    }
    if (_out.pLog != nullptr)
    {
        // Has to come before the close, since SoundOut_LogLine writes through pLog.
        SoundOut_LogLine(Sound_FormatBatchSummary());
        std::fclose(_out.pLog);
        _out.pLog = nullptr;
    }
    if (_out.device != 0)
    {
        SDL_CloseAudioDevice(_out.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _out.device = 0;
    }
}

void Sound_SetTickSink(Sound_tTickSink pfSink, void* pContext)
{
    _out.pfSink = pfSink;
    _out.pSinkContext = pContext;
}

// Takes interleaved stereo. iFrames must not exceed SOUND_FRAMES_PER_TICK, because the WAV buffer
// holds one tick.
void SoundOut_Tick(const int16_t* pFrames, int iFrames)
{
    const uint32_t uiBytes = uint32_t(iFrames) * 4;
    if (_out.pWav != nullptr)
    {
        // Samples are written little-endian, as the file holds them.
        uint8_t au[kTickBytes];
        for (int i = 0; i < 2 * iFrames; ++i)
        {
            // For example -2 is 0xFFFE and is stored as FE, FF, whatever the machine's byte order.
            au[2 * i] = uint8_t(uint16_t(pFrames[i]) & 0xFF);
            au[2 * i + 1] = uint8_t(uint16_t(pFrames[i]) >> 8);
        }
        std::fwrite(au, 1, uiBytes, _out.pWav);
        _out.uiWavBytes += uiBytes;
        // A run that is killed still leaves a file that plays up to the last second.
        if (++_out.iTicksSinceHeader >= kTicksPerSecond)
        {
            _out.iTicksSinceHeader = 0;
            _RewriteWavHeader();
        }
    }
    if (_out.device != 0)
    {
        const uint32_t uiQueued = SDL_GetQueuedAudioSize(_out.device);
        if (uiQueued > kQueueHigh)
        {
            // Drops the whole backlog, leaving just the tick queued below. The next call then
            // finds less than the low mark and pads it.
            SDL_ClearQueuedAudio(_out.device);
        }
        else if (uiQueued < kQueueLow)
        {
            static const uint8_t kSilence[kQueueLow] = {};
            // Fills up to the low mark before the new tick: with 3200 bytes queued, 3200 of
            // silence are added and the tick brings the queue to 9600.
            SDL_QueueAudio(_out.device, kSilence, kQueueLow - uiQueued);
        }
        SDL_QueueAudio(_out.device, pFrames, uiBytes);
    }
    if (_out.pfSink != nullptr)
    {
        _out.pfSink(_out.pSinkContext, pFrames, iFrames);
    }
}

void SoundOut_LogLine(const std::string& sLine)
{
    if (_out.pLog != nullptr)
    {
        std::fputs(sLine.c_str(), _out.pLog);
        std::fputc('\n', _out.pLog);
    }
}
