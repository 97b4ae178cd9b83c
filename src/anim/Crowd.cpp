/*
 * Plays flip-book animation on stadium textures by swapping the raster each one shows. Crowd_Init
 * hands two data files held by the resource manager to loadAnimData, which checks the sequences,
 * points them into the file's memory and reads the frame textures. Crowd_Tick then steps sequences
 * on the textures of the same index, taking rasters from the set's saved arrays. Crowd_destroy
 * puts the rasters back and releases the textures. mWasInited gates both ticking and release, so a
 * set that failed to load is passed over.
 */
#include "src/anim/Crowd.h"

#include <cstdio>

#include "platform/kernel/Diag.h"
#include "src/anim/RasterSwap.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"

animData sCrowdData;
animData sAnimData;
int sNumberOfCrowds = 0;

namespace
{

constexpr uint32_t kHeaderWords = 3;

// Reverses the four bytes: 0x000000FF becomes 0xFF000000.
uint32_t _Swapped(uint32_t u)
{
    return (u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24);
}

// Why a sequence would misbehave when ticked, or null when it is fine: every frame number must
// name a frame, and at least one must be there, or the step loop would never end.
const char* _SequenceFault(const uint32_t* pInstructions, uint32_t uCount, uint32_t uFrames)
{
    if (uCount == 0)
        return "is empty";
    bool bFrame = false;
    for (uint32_t i = 0; i < uCount; ++i)
    {
        const uint32_t w = pInstructions[i];
        if ((w & CROWD_SPEED_BIT) != 0)
            continue;
        // Frame numbers start at 1 because tickAnim indexes with w - 1: with 8 frames, 1 to 8 pass
        // while 0 and 9 do not.
        if (w == 0 || w > uFrames)
            return "names a frame outside the set";
        bFrame = true;
    }
    return bFrame ? nullptr : "holds only speed words";
}

// Having no instructions makes tickAnim return at once; the zero clock makes a sequence that is
// then given some step on its first tick.
void _Idle(sequenceData* pSeq)
{
    *pSeq = {};
    pSeq->mSpeed = CROWD_START_SPEED;
}

// Ticks sequences 0 to iCount - 1 of a loaded set, each on the frame texture of its index.
void _TickSet(animData* pSet, uint32_t uCount)
{
    if (pSet->mWasInited == 0)
        return;
    if (uCount > pSet->mNumberOfFrames)
        uCount = pSet->mNumberOfFrames;  // a card needs a texture of its own
    for (uint32_t i = 0; i < uCount; ++i)
        tickAnim(&pSet->maSequences[i], pSet->mapTextures[i], pSet->mapRasters,
                 pSet->maExtensionData);
}

}  // namespace

uint32_t* loadAnimData(uint32_t* data, int size, animData* set, const char* prefix,
                       const char* pszFile)
{
    // Cleared first so that each early return leaves an unloaded set. A loaded set has to go
    // through Crowd_destroyAnim before it comes here, because its texture pointers are overwritten
    // below.
    set->mWasInited = 0;
    if (data == nullptr || size < int(kHeaderWords * 4))
        return nullptr;
    const uint32_t uWords = uint32_t(size) / 4;
    // The mark is swapped with the rest and then no longer reads 255, so loading the same memory
    // again does not swap it back.
    if (data[0] == CROWD_FOREIGN_MARK)
        for (uint32_t i = 0; i < uWords; ++i)
            data[i] = _Swapped(data[i]);

    // Too many frames refuse the whole set, since instructions refer to them by number; surplus
    // sequences are merely cut off below.
    if (data[1] > uint32_t(CROWD_MAX_FRAMES))
    {
        DIAG("crowd: %s names %u frames, more than %d; the set is not loaded", pszFile, data[1],
             CROWD_MAX_FRAMES);
        return nullptr;
    }
    set->mNumberOfFrames = data[1];
    set->mNumberOfSequences =
        data[2] > uint32_t(CROWD_MAX_SEQUENCES) ? uint32_t(CROWD_MAX_SEQUENCES) : data[2];

    // Each sequence is a count word followed by that many instructions. With counts 3 and 2 the
    // count words sit at 3 and 7, and uAt ends at 10.
    uint32_t uAt = kHeaderWords;
    for (uint32_t s = 0; s < set->mNumberOfSequences; ++s)
    {
        sequenceData* pSeq = &set->maSequences[s];
        _Idle(pSeq);
        // Counts are compared with what is left, so a huge count cannot wrap the position.
        if (uAt >= uWords || data[uAt] > uWords - uAt - 1)
        {
            DIAG("crowd: %s: sequence %u runs past the end of the file; it and the ones after it "
                 "stay still",
                 pszFile, s);
            // Without a usable count the next sequence cannot be found, so the rest are idled
            // instead of keeping pointers from an earlier load.
            for (uint32_t t = s + 1; t < set->mNumberOfSequences; ++t)
                _Idle(&set->maSequences[t]);
            break;
        }
        const uint32_t uCount = data[uAt];
        uint32_t* pInstructions = &data[uAt + 1];
        // Moved on before the check, so a rejected sequence does not shift the ones after it.
        uAt += 1 + uCount;
        if (const char* pszFault = _SequenceFault(pInstructions, uCount, set->mNumberOfFrames))
        {
            DIAG("crowd: %s: sequence %u %s; it stays still", pszFile, s, pszFault);
            continue;
        }
        pSeq->mNumberOfInstructions = uCount;
        pSeq->mpInstructions = pInstructions;
    }

    for (uint32_t i = 0; i < set->mNumberOfFrames; ++i)
    {
        char acName[32];
        std::snprintf(acName, sizeof acName, "%s%03u_anm", prefix, i + 1);
        RwTexture* pTexture = RwTextureRead(acName, nullptr);
        set->mapTextures[i] = pTexture;
        // Ticks replace the raster on the texture, not in these arrays, so a frame number keeps
        // meaning the same picture.
        set->mapRasters[i] = set->mapOriginalRasters[i] =
            pTexture != nullptr ? RwTextureGetRaster(pTexture) : nullptr;
        set->maExtensionData[i] = {};
        if (pTexture == nullptr)
        {
            DIAG("crowd: %s: frame texture %s is missing; steps to it are skipped", pszFile,
                 acName);
            continue;
        }
        if (_ZUDTextureExt* pExt = ZUDTextureGetExtension(pTexture))
        {
            // Set before the copy so that the saved fields carry the flag too.
            pExt->flags |= ZUDTEX_LEVELS01ONLY;
            set->maExtensionData[i] = *pExt;
        }
    }
    set->mWasInited = 1;
    return data;
}

void tickAnim(sequenceData* seq, RwTexture* target, RwRaster** rasters,
              _ZUDTextureExt* savedExtensions)
{
    if (seq->mNumberOfInstructions == 0 || target == nullptr)
        return;
    // On a step the unsigned clock wraps below zero here; the reload that follows overwrites it.
    if (seq->mClock-- != 0)
        return;
    // Reloaded before the instructions run, so a speed word sets the wait after the next step, not
    // this one. For speed 2, frame 1, frame 2: the first tick shows frame 1, frame 2 follows seven
    // ticks later, and frame 1 returns three ticks after that.
    seq->mClock = seq->mSpeed;
    // A loaded sequence holds a frame number, so this ends within one pass.
    for (uint32_t n = 0; n <= seq->mNumberOfInstructions; ++n)
    {
        const uint32_t w = seq->mpInstructions[seq->mCurrentInstruction];
        if (seq->mCurrentInstruction + 1 < seq->mNumberOfInstructions)
        {
            ++seq->mCurrentInstruction;
            seq->mReachedEnd = 0;
        }
        else
        {
            seq->mCurrentInstruction = 0;
            seq->mReachedEnd = 1;
        }
        if ((w & CROWD_SPEED_BIT) != 0)
        {
            seq->mSpeed = w & ~CROWD_SPEED_BIT;
            continue;
        }
        RwRaster* pRaster = rasters[w - 1];
        // The position has already moved on, so the target keeps its picture until the next step.
        if (pRaster == nullptr)
            return;  // its texture was missing
        RwTextureSetRaster(target, pRaster);
        if (_ZUDTextureExt* pExt = ZUDTextureGetExtension(target))
            RasterSwap_CopyFields(pExt, savedExtensions[w - 1]);
        return;
    }
}

void Crowd_Init()
{
    ClResource* pResources = Mn_GetResources();
    if (pResources == nullptr)
        return;
    // Has to precede both loads, which read their frame textures from the current dictionary.
    pResources->setCurrentTextureDictionary(RESOURCE_TXD_STADIUM);
    char acCrowd[40], acAnim[40];
    // The two names serve the diagnostics only; the data is already in memory.
    std::snprintf(acCrowd, sizeof acCrowd, "%.16s%c.crd", pResources->mStadiumName,
                  pResources->mcStadiumCondition);
    std::snprintf(acAnim, sizeof acAnim, "%.16s%c.anm", pResources->mStadiumName,
                  pResources->mcStadiumCondition);
    (void)loadAnimData(static_cast<uint32_t*>(pResources->mpCrowdData), pResources->mCrowdDataSize,
                       &sCrowdData, "c", acCrowd);
    (void)loadAnimData(static_cast<uint32_t*>(pResources->mpAnimData), pResources->mAnimDataSize,
                       &sAnimData, "f", acAnim);
    // Only the first quarter of the crowd sequences is ticked: 22 sequences give 5 textures.
    sNumberOfCrowds = sCrowdData.mWasInited != 0 ? int(sCrowdData.mNumberOfSequences / 4) : 0;
    if (uint32_t(sNumberOfCrowds) > sCrowdData.mNumberOfFrames)
        DIAG("crowd: %s animates %d crowd textures but has %u frames; the ones beyond stay still",
             acCrowd, sNumberOfCrowds, sCrowdData.mNumberOfFrames);
    if (sAnimData.mWasInited != 0 && sAnimData.mNumberOfSequences > sAnimData.mNumberOfFrames)
        DIAG("crowd: %s animates %u textures but has %u frames; the ones beyond stay still", acAnim,
             sAnimData.mNumberOfSequences, sAnimData.mNumberOfFrames);
}

void Crowd_Tick()
{
    _TickSet(&sCrowdData, uint32_t(sNumberOfCrowds));
    _TickSet(&sAnimData, sAnimData.mNumberOfSequences);
}

void Crowd_destroyAnim(animData* set)
{
    if (set->mWasInited == 0)
        return;
    for (uint32_t i = 0; i < set->mNumberOfFrames; ++i)
    {
        RwTexture* pTexture = set->mapTextures[i];
        if (pTexture == nullptr)
            continue;
        // Put back before the release: ticks can leave several textures holding one raster, and a
        // texture destroyed with its last reference takes its raster with it.
        RwTextureSetRaster(pTexture, set->mapOriginalRasters[i]);
        if (_ZUDTextureExt* pExt = ZUDTextureGetExtension(pTexture))
            RasterSwap_CopyFields(pExt, set->maExtensionData[i]);
        RwTextureDestroy(pTexture);
        set->mapTextures[i] = nullptr;
    }
    set->mWasInited = 0;
}

void Crowd_destroy()
{
    Crowd_destroyAnim(&sCrowdData);
    Crowd_destroyAnim(&sAnimData);
    sNumberOfCrowds = 0;
}
