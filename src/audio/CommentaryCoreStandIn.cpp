// The least of the commentary the audio front API calls, until it is built: no voice; the volume
// is kept so the audio update's follow-up sees it applied.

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
