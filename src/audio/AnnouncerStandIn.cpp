// The least of the announcer, organ and umpire the audio front API and the event router call,
// until they are built: no voices; the volumes are kept so the audio update's follow-up sees
// them applied.

#include "src/audio/AudioPA.h"

namespace
{
struct _tPAVolumes
{
    float fPA, fChatter, fMusic, fUmpire;
};
_tPAVolumes _paVolumes{};
}  // namespace

void AudioPA_Init() {}
void AudioPA_ShutDown() {}
void AudioPA_Update(float) {}
float AudioPA_GetPAVolume()
{
    return _paVolumes.fPA;
}
void AudioPA_SetVolume(float fVol)
{
    _paVolumes.fPA = fVol;
}
float AudioPA_GetChatterVolume()
{
    return _paVolumes.fChatter;
}
void AudioPA_SetChatterVolume(float fVol)
{
    _paVolumes.fChatter = fVol;
}
float AudioPA_GetMusicVolume()
{
    return _paVolumes.fMusic;
}
void AudioPA_SetMusicVolume(float fVol)
{
    _paVolumes.fMusic = fVol;
}
float AudioPA_GetUmpireVolume()
{
    return _paVolumes.fUmpire;
}
void AudioPA_SetUmpireVolume(float fVol)
{
    _paVolumes.fUmpire = fVol;
}

void Aud_PAStartOfFirst() {}
void Aud_PADecideOrgan() {}
void Aud_PADecideInningOrgan() {}
void Aud_PABatterIntro(Player_tPlayer*) {}
void Aud_PACrowdBatterReset() {}
void Aud_PAFirstPitch() {}
void Aud_PACrowdBatterIntro() {}
void Aud_PACrowdStrike() {}
void Aud_PADelay() {}
void AudioPA_HomeRun() {}
void Aud_UmpStrike(int) {}
void Aud_UmpBall(int) {}
void Aud_UmpFoul() {}
void Aud_UmpOut() {}
void Aud_UmpSafe() {}
