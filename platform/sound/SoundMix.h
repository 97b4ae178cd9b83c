#pragma once
// The module's 48 channels and their mix (within platform/sound only).
#include <cstdint>

// Called when a channel falls silent by itself (end of its sample, end of a release) or is
// stopped without a release; bLogKeyOff is false for the latter.
using SoundMix_tEndFn = void (*)(int iChannel, int iStream, bool bLogKeyOff);

void SoundMix_Reset(SoundMix_tEndFn pfOnEnd);

// Starts channel iChannel on the blocks at uiStart of pData (uiSize bytes). iLoops: extra
// passes from the loop start at an end block without repeat (-1 for ever). iStream feeds it
// (-1 none); iFollow: a channel whose pitch and hold it takes (a child track), -1 none.
void SoundMix_KeyOn(int iChannel, const uint8_t* pData, uint32_t uiSize, uint32_t uiStart,
                    int16_t iVolL, int16_t iVolR, uint16_t uPitch, int iLoops, int iStream,
                    int iFollow);
// With bRelease the channel fades out over 5 ms; otherwise it falls silent at once.
void SoundMix_Stop(int iChannel, bool bRelease);
// Answers whether the channel's volume changed.
bool SoundMix_SetVolume(int iChannel, int16_t iVolL, int16_t iVolR);
void SoundMix_SetPitch(int iChannel, uint16_t uPitch);
// Holds (true) what sounds now, or lets every held channel go on (false).
void SoundMix_HoldAll(bool bHold);

int SoundMix_KeyState(int iChannel);
int SoundMix_ChannelStream(int iChannel);
int64_t SoundMix_ChannelBlock(int iChannel);

// Mixes one tick (800 frames) to the outputs.
void SoundMix_Tick();
uint64_t SoundMix_Ticks();
