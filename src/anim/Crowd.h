#pragma once
// The animated crowd: the stadium's crowd cards and a second set of animated cards (flags) swap
// rasters under small instruction sequences read from the park's "%s%c.crd" and "%s%c.anm" files.
// Started when the game's resources are in, ticked every game frame and every replay or
// cut-scene frame, and its textures restored and released when the playfield is unloaded.

#include <cstdint>

#include "src/texture/ZUDTexture.h"

constexpr int CROWD_MAX_FRAMES = 50;
constexpr int CROWD_MAX_SEQUENCES = 100;
// A sequence's first speed, in ticks between steps less one.
constexpr uint32_t CROWD_START_SPEED = 6;
// Instruction words with this bit carry a new speed in the low bits; others a frame number.
constexpr uint32_t CROWD_SPEED_BIT = 0x80000000u;
// The byte-order mark as it reads when the file is in the other byte order.
constexpr uint32_t CROWD_FOREIGN_MARK = 255;

struct sequenceData
{
    uint32_t mNumberOfInstructions;
    uint32_t mCurrentInstruction;
    uint32_t* mpInstructions;  // inside the loaded file
    uint32_t mClock;
    uint32_t mSpeed;
    uint32_t mReachedEnd;
};

struct animData
{
    uint32_t mNumberOfFrames;
    uint32_t mNumberOfSequences;
    uint32_t mWasInited;
    RwTexture* mapTextures[CROWD_MAX_FRAMES];
    RwRaster* mapRasters[CROWD_MAX_FRAMES];
    _ZUDTextureExt maExtensionData[CROWD_MAX_FRAMES];
    RwRaster* mapOriginalRasters[CROWD_MAX_FRAMES];
    sequenceData maSequences[CROWD_MAX_SEQUENCES];
};

// The crowd set (textures "c001_anm" up), the second set ("f001_anm" up) and the number of crowd
// textures animated (a quarter of the crowd set's sequences).
extern animData sCrowdData;
extern animData sAnimData;
extern int sNumberOfCrowds;

// Loads both sets from the resource manager's crowd and second-set files, reading the frame
// textures from the stadium's dictionary.
void Crowd_Init();

// Loads a set from a data file (converted to the machine's byte order in place; the set points
// into it, so it must stay while the set is loaded). The frames are read from the current texture
// dictionary as prefix + "%03d_anm". Answers the data, or null when nothing was loaded: under 12
// bytes, more than 50 frames, or a sequence count word past the end. Sequences that would misbehave
// (running past the end, empty, only speed words, a frame outside 1 to F) are kept idle, with a
// diagnostic naming pszFile.
uint32_t* loadAnimData(uint32_t* data, int size, animData* set, const char* prefix,
                       const char* pszFile = "crowd data");

// One tick of a sequence on its texture (a null target or an idle sequence does nothing).
void tickAnim(sequenceData* seq, RwTexture* target, RwRaster** rasters,
              _ZUDTextureExt* savedExtensions);

// Advances both loaded sets by one tick.
void Crowd_Tick();

// Restores every frame texture's own raster and releases the textures; an unloaded set is left.
void Crowd_destroyAnim(animData* set);
void Crowd_destroy();
