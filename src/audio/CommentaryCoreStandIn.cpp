// The least of the commentary the audio front API and the event router call, until it is built:
// no voice; the volume is kept so the audio update's follow-up sees it applied.

#include "src/audio/AudioComment.h"

namespace
{
float _fCommentVolume = 0.0f;
}  // namespace

void AudioComment_Init() {}
void AudioComment_ShutDown() {}
void AudioComment_Update() {}
float AudioComment_GetVolume()
{
    return _fCommentVolume;
}
void AudioComment_SetVolume(float fVol)
{
    _fCommentVolume = fVol;
}

void AudioCommentDispatchEvent(Event_structEvent*) {}
void AudioComment_CutsceneEnd(int) {}
void AudioComment_Substitute(int, int) {}
void Aud_CommentaryRecordEjection() {}
void Aud_CommentaryRecordInjury() {}
void AudioComment_PlayQueuedColor() {}
