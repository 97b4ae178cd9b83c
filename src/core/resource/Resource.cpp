// The resource manager's slots, getters, frees and heap phases.

#include "src/core/resource/Resource.h"

#include <cstdio>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RtAnim.h"
#include "platform/rw/RwEngine.h"
#include "src/core/file/RwFileSys.h"
#include "platform/kernel/Diag.h"
#include "src/core/main/Sky.h"
#include "src/anim/ClAccessory.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/ClubStems.h"
#include "src/render/BGEmitter.h"
#include "src/render/DynamicObjects.h"
#include "src/render/PMEmitter.h"
#include "src/stream/StreamAnims.h"

uint8_t ClResource::mIsPortraitLoading = 0;
ClResource* ClResource::mpResourceToLoadSlot = nullptr;

namespace
{

// The animation slot that goes with each model slot 0..23: the hands and the bat have their own,
// slots 18 and 19 never hold a model; the rest take the player animation.
constexpr int kAnimByModel[24] = {0, 0, 0, 0, 2, 3, 0, 1, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 4, 5, 0, 0, 0, 0};

RwTexture* _ForceSingleReference(RwTexture* pTexture, void*)
{
    // The dictionary's destroy gives up just one reference per texture, so a count of, say, 3
    // would leave the texture alive; forcing it to 1 makes that release the last. Answering the
    // texture, not null, keeps the iteration going to the next one.
    pTexture->refCount = 1;
    return pTexture;
}

// The kit's texture read callback while the manager runs: no texture is ever read by name from
// the disc, every one comes out of a dictionary.
RwTexture* _NoTextureRead(const RwChar*, const RwChar*)
{
    // Null tells the kit that the texture was not found, so a name missing from the current
    // dictionary stays unresolved and causes no disc access.
    return nullptr;
}

}  // namespace

// Destroys a dictionary and every texture in it, whoever else holds a reference.
void Resource_DestroyDictionary(RwTexDictionary* pDictionary)
{
    if (pDictionary == nullptr)
    {
        return;
    }
    // The counts have to be forced before the destroy. Pointers to these textures kept elsewhere
    // dangle afterwards, so their holders must let go first.
    RwTexDictionaryForAllTextures(pDictionary, _ForceSingleReference, nullptr);
    RwTexDictionaryDestroy(pDictionary);
}

void ClResource::logMemory(int iLine) const
{
    // Purging returns the empty blocks the kit's free lists keep cached, so the figures logged
    // next count them as free.
    RwFreeListPurgeAllFreeLists();
    DIAG("resource(%d): System heap free %llu,game heap free %zu", iLine,
         static_cast<unsigned long long>(psGetFreeMemory()), Mem_HeapAvailableBytes());
}

int ClResource::initialize()
{
    logMemory(__LINE__);
    mSystemWasInitialized = 1;
    mLightLocationsValid = 0;
    // Kept so that freeSystem can put the kit's own callback back.
    mpOldTextureReadCallback = RwTextureGetReadCallBack();
    RwTextureSetReadCallBack(_NoTextureRead);
    // From here the slots are overwritten, not released: whatever they still held would be lost.
    // The clearing must also come before the movie load below, which fills one of them.
    for (ClMovie& m : mMovies)
    {
        m.mpMovieData = nullptr;
        m.mpTextureDictionary = nullptr;
    }
    for (RwTexDictionary*& p : mpTextureDictionaries)
        p = nullptr;
    for (RpClump*& p : mpModels)
        p = nullptr;
    for (RtAnimAnimation*& p : mpAnims)
        p = nullptr;
    for (RpDMorphAnimation*& p : mpFaceAnims)
        p = nullptr;
    for (RwTexture*& p : mpShellPortraits)
        p = nullptr;
    for (ClHead& h : mHeads)
        h = ClHead{};
    mPortraitDirFile = 0;
    mpWorldBsp = nullptr;
    mSystemWasLoaded = mShellWasLoaded = mGameWasLoaded = 0;
    mpEditPlayerTexDict = nullptr;
    mEditPlayerHead = ClHead{};
    mpReplayBuffer = nullptr;
    // A negative index makes popToSystemMark leave the heap alone until MarkSystemHeapEnd has run.
    mSystemHeapIndex = -1;
    mSystemStage = mShellStage = mGameStage = 0;
    mhSetDirFile = 0;
    mLoaderTable = ClLoaderTable{};
    // An ended table refuses items until loader_BeginTableUpdate opens it.
    mLoaderTable.tableState = LOADER_TABLE_ENDED;
    // Blocks here by calling the resumable loader over and over. A failed load also answers 1, so
    // the loop ends even then, with the movie's data or dictionary left null.
    while (loadMovieAsync("dmvbin\\loading.bin", RESOURCE_MOVIE_LOADING) == 0)
    {
    }
    logMemory(__LINE__);
    return 1;
}

void ClResource::MarkSystemHeapEnd()
{
    mSystemHeapIndex = Mem_PushHeapFunc();
    logMemory(__LINE__);
}

void ClResource::popToSystemMark()
{
    // Without a mark there is no level to return to, and without an active heap the loop below
    // would read through null.
    if (mSystemHeapIndex < 0 || Mem_pActiveHeap == nullptr)
    {
        DIAG("resource: no system heap mark; the set's memory stays");
        return;
    }
    // Back to the system mark (and anything pushed above it), then the mark again.
    while (Mem_pActiveHeap->s8StackIndex > mSystemHeapIndex)
    {
        Mem_PopHeapFunc(0);
    }
    // The mark is pushed anew and its index stored again, so the next set loads above a fresh mark
    // and can be popped the same way.
    mSystemHeapIndex = Mem_PushHeapFunc();
}

void ClResource::freeShell()
{
    logMemory(__LINE__);
    // freeSystem calls this whether or not the shell is up; the test also keeps a second call from
    // popping the heap again.
    if (mShellWasLoaded == 0)
    {
        return;
    }
    if (mMovies[RESOURCE_MOVIE_LOADING].mpMovieData != nullptr)
    {
        freeMovie(RESOURCE_MOVIE_LOADING);
    }
    // Clumps go before the dictionaries: their materials refer to textures that the forced destroy
    // would already have freed. A slot that is only reserved has a name but no clump, so the reset
    // runs for every slot.
    for (ClHead& h : mHeads)
    {
        if (h.mpModel != nullptr)
        {
            RpClumpDestroy(h.mpModel);
        }
        h = ClHead{};
    }
    mCreatePlayerHeadsAreLoaded = 0;
    unloadTextureDictionary(RESOURCE_TXD_HEADS);
    unloadTextureDictionary(RESOURCE_TXD_TEAM0);
    mShellWasLoaded = 0;
    // Popping comes after the destroys above, since the kit must still be able to read its objects
    // while it takes them apart.
    popToSystemMark();
    freeMovie(RESOURCE_MOVIE_ATTRACT);
    logMemory(__LINE__);
}

void ClResource::freeGame()
{
    if (mGameWasLoaded == 0)
    {
        return;
    }
    logMemory(__LINE__);
    // The uniforms wear the team and head textures' rasters: they give them back first.
    ClAccessory::freeTeamMaterials();
    for (ClHead& h : mHeads)
    {
        if (h.mpModel != nullptr)
        {
            RpClumpDestroy(h.mpModel);
        }
        h = ClHead{};
    }
    unloadTextureDictionary(RESOURCE_TXD_HEADS);
    PMEmitter_DestroyEmitterArray();
    BGEmitter_DestroyEmitterArray();
    unloadDynamicObjects();
    // The sky object goes with the sky it animates.
    PF_CurrDynamicSky = DO_sDynamicObj{};
    // The sky's own record is heap memory that the pop reclaims, but its clump and animation are
    // kit objects and need their own destroy, ahead of the sky dictionary the clump draws with.
    if (mpSky != nullptr)
    {
        if (mpSky->mHAnimation != nullptr)
        {
            RtAnimAnimationDestroy(mpSky->mHAnimation);
        }
        if (mpSky->mClump != nullptr)
        {
            RpClumpDestroy(mpSky->mClump);
        }
        mpSky = nullptr;  // its memory goes with the game set's
    }
    unloadTextureDictionary(RESOURCE_TXD_SKY);
    PMEmitter_DestroyEmitterArray();
    setCurrentTextureDictionary(RESOURCE_TXD_STADIUM);
    unloadStadiumModel();
    unloadTextureDictionary(RESOURCE_TXD_TEAM1);
    unloadTextureDictionary(RESOURCE_TXD_TEAM0);
    // These slots share no number with the list in freeSystem. A model added to the game set
    // belongs here too, or its slot would keep a pointer into memory popped below.
    for (int iModel : {28, 26, 23, 20, 16, 17, 15, 14, 13, 12, 11, 10, 6})
    {
        unloadModel(iModel);
    }
    unloadTextureDictionary(RESOURCE_TXD_GAME);
    unloadAnim(6);
    // The buffer came from the kit's allocator, so it goes back there before the heap is popped.
    RwFree(mpReplayBuffer);
    mpReplayBuffer = nullptr;
    mGameWasLoaded = 0;
    popToSystemMark();
    logMemory(__LINE__);
}

void ClResource::freeSystem(bool)
{
    // Kit objects must not outlive the engine: sets still loaded at the end go first. The
    // uniforms let go of the system dictionary's textures and whatever rasters they wear.
    ClAccessory::freeSystem();
    freeGame();
    freeShell();
    freeMovie(RESOURCE_MOVIE_INGAME);
    if (mPortraitDirFile != 0)
    {
        ClRwFileSys::closeDirFile(mPortraitDirFile, 1);
        mPortraitDirFile = 0;
    }
    for (RwTexture*& p : mpShellPortraits)
    {
        if (p != nullptr)
        {
            RwTextureDestroy(p);
            p = nullptr;
        }
    }
    if (mSystemWasInitialized != 0 && mSystemWasLoaded != 0)
    {
        // This reference is given up while the system dictionary still exists; after the forced
        // destroy the pointer would be stale.
        if (mpDefaultPortrait != nullptr)
        {
            RwTextureDestroy(mpDefaultPortrait);
            mpDefaultPortrait = nullptr;
        }
        restoreEnvironmentMap();
        // Models first, then the dictionary their materials refer to.
        for (int iModel : {0, 1, 27, 2, 5, 4, 7, 9, 24, 18, 19})
        {
            unloadModel(iModel);
        }
        unloadTextureDictionary(RESOURCE_TXD_SYSTEM);
        for (int i = 0; i < RESOURCE_FACEANIMS; ++i)
        {
            unloadFaceAnim(i);
        }
        for (int iAnim : {0, 3, 2, 1, 4, 5})
        {
            unloadAnim(iAnim);
        }
        mSystemWasLoaded = 0;
    }
    if (mpOldTextureReadCallback != nullptr)
    {
        RwTextureSetReadCallBack(mpOldTextureReadCallback);
        mpOldTextureReadCallback = nullptr;
    }
    mSystemWasInitialized = 0;
}

RpClump* ClResource::getModel(int model) const
{
    return mpModels[model];
}

RtAnimAnimation* ClResource::getAnim(int anim) const
{
    return mpAnims[anim];
}

RtAnimAnimation* ClResource::getAnimByModel(int model) const
{
    // Model slot 4 gives animation 2 and slot 18 gives animation 4. The table ends at 23, so model
    // slots 24 to 28 must not be passed.
    return mpAnims[kAnimByModel[model]];
}

RpWorld* ClResource::getWorldBsp() const
{
    return mpWorldBsp;
}

RwTexDictionary* ClResource::getTextureDictionary(int dictionary) const
{
    return mpTextureDictionaries[dictionary];
}

void ClResource::setCurrentTextureDictionary(int dictionary)
{
    // An empty slot passes null on, which leaves no dictionary current.
    RwTexDictionarySetCurrent(mpTextureDictionaries[dictionary]);
}

void ClResource::unloadModel(int model)
{
    if (mpModels[model] != nullptr)
    {
        RpClumpDestroy(mpModels[model]);
        // Clearing the slot makes a repeated unload harmless and lets getModel answer null.
        mpModels[model] = nullptr;
    }
}

void ClResource::unloadAnim(int anim)
{
    if (mpAnims[anim] != nullptr)
    {
        RtAnimAnimationDestroy(mpAnims[anim]);
        mpAnims[anim] = nullptr;
    }
}

void ClResource::unloadFaceAnim(int anim)
{
    if (mpFaceAnims[anim] != nullptr)
    {
        RpDMorphAnimationDestroy(mpFaceAnims[anim]);
        mpFaceAnims[anim] = nullptr;
    }
}

void ClResource::unloadTextureDictionary(int dictionary)
{
    // An empty slot needs no test here because the helper returns at once on null.
    Resource_DestroyDictionary(mpTextureDictionaries[dictionary]);
    mpTextureDictionaries[dictionary] = nullptr;
}

void ClResource::openHeadTextureDirectory()
{
    // The slot is overwritten without a look at what it held, so an earlier head dictionary must
    // be unloaded first, as freeShell and freeGame do.
    mpTextureDictionaries[RESOURCE_TXD_HEADS] = RwTexDictionaryCreate();
}

const char* Resource_ClubStem(int iTeam)
{
    // The table is indexed only after this check: -1 or RESOURCE_CLUB_STEMS itself falls back to
    // the generic club's stem, so the answer always comes from the table.
    if (iTeam < 0 || iTeam >= RESOURCE_CLUB_STEMS)
    {
        DIAG("resource: club %d outside the club table; the generic side's textures are used",
             iTeam);
        return Resource_aClubStems[RESOURCE_GENERIC_CLUB];
    }
    return Resource_aClubStems[size_t(iTeam)];
}

char Resource_UniformLetter(int iUniform)
{
    // Valid values run from 0 to RESOURCE_UNIFORMS - 1; anything else takes entry 0.
    if (iUniform < 0 || iUniform >= RESOURCE_UNIFORMS)
    {
        DIAG("resource: uniform %d outside the uniform table; the home uniform is used", iUniform);
        return Resource_acUniformLetters[0];
    }
    return Resource_acUniformLetters[iUniform];
}
