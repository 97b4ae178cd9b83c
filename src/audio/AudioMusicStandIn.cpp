// The least of the menu music the options file and the card check call, until the audio
// client is built: the calls are recorded.

#include "src/audio/Audio.h"

#include "src/core/util/CallLog.h"

void Audio_MusicStart(int iTrack)
{
    CallLog_Note("Audio_MusicStart %d", iTrack);
}

void Audio_MusicStop()
{
    CallLog_Note("Audio_MusicStop");
}
