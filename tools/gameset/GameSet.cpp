// gameset: starts the program on a disc image as far as the title's cold start, loads the shell
// set and releases it as the title does before a game, then loads the game set for two clubs and
// a ballpark, prints every slot, frees the set and shows the heap back at the system mark.
//   gameset [--home CLUB] [--away CLUB] [--stadium PARK] [--night] [--disc IMAGE.iso]

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cdvd/Cdvd.h"
#include "platform/kernel/Kernel.h"
#include "platform/sound/Sound.h"
#include "src/audio/AudioSys.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/core/main/Sky.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/render/Lights.h"
#include "src/shell/Title.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"

namespace
{

constexpr int kMaxCalls = 100000;  // far beyond any set: a load that never ends is reported

int _Usage()
{
    std::fprintf(stderr, "usage: gameset [--home CLUB] [--away CLUB] [--stadium PARK] [--night] "
                         "[--disc IMAGE.iso]\n");
    return 2;
}

// Accepts a decimal number only if it fills the whole string and lies in the inclusive range.
// *pOut is written on success alone, so the caller's default survives a refusal.
bool _Number(const char* psz, int iLow, int iHigh, int* pOut)
{
    // An end pointer still at the start means no digits were found, and a character left over
    // refuses input such as "12x". A number too large for long is clamped by strtol to its limit,
    // which then fails the range test.
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != '\0' || l < iLow || l > iHigh)
        return false;
    *pOut = int(l);
    return true;
}

// Callback for RwTexDictionaryForAllTextures, with pData pointing at an int counter. Returning the
// texture keeps the walk going; a null return would end it early and the count would come out
// short.
RwTexture* _CountTexture(RwTexture* pTexture, void* pData)
{
    ++*static_cast<int*>(pData);
    return pTexture;
}

void _PrintSlots(const ClResource& r)
{
    // Dictionaries and movies print a line for each slot, filled or not, while models, animations
    // and face animations appear only when loaded.
    for (int i = 0; i < RESOURCE_TEXDICTIONARIES; ++i)
    {
        int n = 0;
        if (r.mpTextureDictionaries[i] != nullptr)
            RwTexDictionaryForAllTextures(r.mpTextureDictionaries[i], _CountTexture, &n);
        std::printf("  dictionary %d: %s", i, r.mpTextureDictionaries[i] ? "" : "empty\n");
        if (r.mpTextureDictionaries[i] != nullptr)
            std::printf("%d textures\n", n);
    }
    for (int i = 0; i < RESOURCE_MODELS; ++i)
    {
        if (r.mpModels[i] != nullptr)
            std::printf("  model %d: %d atomics\n", i, r.mpModels[i]->atomics.count);
    }
    for (int i = 0; i < RESOURCE_ANIMS; ++i)
    {
        if (r.mpAnims[i] != nullptr)
            std::printf("  animation %d: loaded\n", i);
    }
    for (int i = 0; i < RESOURCE_FACEANIMS; ++i)
    {
        if (r.mpFaceAnims[i] != nullptr)
            std::printf("  face animation %d: loaded\n", i);
    }
    for (int i = 0; i < RESOURCE_MOVIES; ++i)
    {
        // The binary and the texture dictionary of a movie are tested separately, so a slot
        // holding just one of them shows up as such.
        int n = 0;
        if (r.getMovieDictionary(i) != nullptr)
            RwTexDictionaryForAllTextures(r.getMovieDictionary(i), _CountTexture, &n);
        std::printf("  movie %d: %s, %d textures\n", i,
                    r.getMovieData(i) != nullptr ? "binary in" : "no binary", n);
    }
    std::printf("  world: %s\n", r.mpWorldBsp != nullptr ? "loaded" : "none");
    std::printf("  replay buffer: %s\n", r.mpReplayBuffer != nullptr ? "taken" : "none");
}

// Adds up the live objects of each plugin kind. main takes this sum before the game set is loaded
// and again after it is freed, so an object that was not released shows as a difference.
int _LiveObjects()
{
    int n = 0;
    for (int k = 0; k < rwPLUGINKIND_COUNT; ++k)
        n += _rwPluginRegistryOf(RwPluginObjectKind(k))->liveObjects;
    return n;
}

void _PrintLights(const char* pszWhat, const LightParams& p)
{
    std::printf("  %s light: direction (%.3f, %.3f, %.3f), colour (%.0f, %.0f, %.0f), sky "
                "(%.0f, %.0f, %.0f), ground (%.0f, %.0f, %.0f)\n",
                pszWhat, p.inf_dir.x, p.inf_dir.y, p.inf_dir.z, p.inf_diffuse_color.red,
                p.inf_diffuse_color.green, p.inf_diffuse_color.blue, p.hemi_top_color.red,
                p.hemi_top_color.green, p.hemi_top_color.blue, p.hemi_bottom_color.red,
                p.hemi_bottom_color.green, p.hemi_bottom_color.blue);
}

void _PrintStadium(const ClResource& r)
{
    if (const RpWorld* pWorld = r.getWorldBsp())
    {
        // The total is summed over the sectors, as each one carries its own triangle count.
        int iTriangles = 0;
        for (int i = 0; i < pWorld->sectors.count; ++i)
            iTriangles += static_cast<const RpWorldSector*>(pWorld->sectors.items[i])->numTriangles;
        std::printf("  park world: %d sectors, %d triangles\n", pWorld->sectors.count, iTriangles);
    }
    std::printf("  park clump: %s\n", r.getModel(25) != nullptr ? "loaded" : "not loaded");
    std::printf("  night lights: %s, %d main, %d minor, %d flares\n",
                r.mLightLocationsValid ? "read" : "none", r.mNumberMainNightLights,
                r.mNumberMinorNightLights, r.mNumberNightFlareLocs);
    _PrintLights("day", LightParamsDay);
    _PrintLights("night", LightParamsNight);
    std::printf("  sky: %s%s, animation %s\n", r.mpSky != nullptr ? r.mpSky->mModelName : "none",
                r.GetSkyClump() != nullptr ? " loaded" : "",
                r.GetSkyHAnimation() != nullptr ? "loaded" : "none");
    std::printf("  dynamic objects: %d resource entries", r.GetMaxNumDOResourceEntries());
    // The null test sits in the loop condition, so without a file table the line ends after the
    // entry count. The first name follows a colon and later ones a comma.
    for (int i = 0; r.mpDOFiles != nullptr && i < r.mDOEntryCount; ++i)
        std::printf("%s %s %s", i == 0 ? ":" : ",", r.mpDOFiles[i].mName,
                    r.mpDOFiles[i].mData != nullptr ? "loaded" : "empty");
    std::printf("\n");
}

}  // namespace

// Returns 2 for a bad command line and 1 when start-up fails or the final check on the game set
// does. The stages run in a fixed order because each heap figure is compared with the one taken
// after the first shell release.
int main(int argc, char** argv)
{
    int iHome = 0, iAway = 1, iStadium = 0;
    bool bNight = false;
    const char* pszDisc = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        // bValue guards the read of argv[i + 1]. A refused value makes its branch fail and falls
        // through to the usage text: "--home 40" is above 33, matches no other option and ends the
        // run with 2. The increment in a branch steps over the value it consumed.
        const bool bValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--home") == 0 && bValue && _Number(argv[i + 1], 0, 33, &iHome))
            ++i;
        else if (std::strcmp(argv[i], "--away") == 0 && bValue &&
                 _Number(argv[i + 1], 0, 33, &iAway))
            ++i;
        else if (std::strcmp(argv[i], "--stadium") == 0 && bValue &&
                 _Number(argv[i + 1], 0, 127, &iStadium))
            ++i;
        else if (std::strcmp(argv[i], "--night") == 0)
            bNight = true;
        else if (std::strcmp(argv[i], "--disc") == 0 && bValue)
            pszDisc = argv[++i];
        else
            return _Usage();
    }

    // Started as the program starts, on a virtual clock.
    Kernel_Reset(Kernel_VirtualClock());
    Mn_object = Mn_tsObject{};
    if (pszDisc != nullptr)
        Cdvd_SetImagePath(pszDisc);
    // The sound module serves the streamed archives (heads, portraits), as at the program's start.
    Sound_Install();
    if (!AudioSys_InitHardware())
        return 1;
    psTimerStart();
    // The short circuit means the second event is sent only if the first one succeeded.
    if (RsEventHandler(rsINITIALIZE, nullptr) == rsEVENTERROR ||
        RsEventHandler(rsRWINITIALIZE, nullptr) == rsEVENTERROR)
    {
        std::fprintf(stderr, "gameset: the program did not start\n");
        return 1;
    }
    ClResource& r = *Mn_GetResources();
    int iCalls = 0;
    // The loaders are polled: 0 means there is more to do. iCalls is not reset between loops, so
    // the cold start, both shell loads and the create-a-player heads share one limit.
    while (Title_InitTitleColdStartInits() == 0 && ++iCalls < kMaxCalls)
    {
    }
    while (r.initShell() == 0 && ++iCalls < kMaxCalls)
    {
    }
    r.freeShell();
    // Baseline for both later heap comparisons. It has to be read after freeShell, or the shell
    // set would count as used memory.
    const size_t uiAtMark = Mem_HeapAvailableBytes();
    std::printf("gameset: cold start and shell set done; %zu bytes free above the system mark\n",
                uiAtMark);

    // The braces zero the fields that are not set below. Entry 0 of ausersettings is the home
    // side, which is what iHomeUserSettings names, and entry 1 is the away side.
    Game_tSettings settings{};
    settings.iStadium = iStadium;
    settings.iCondition = bNight ? 1 : 0;
    settings.iHomeUserSettings = 0;
    settings.ausersettings[0].eTeam = uint8_t(iHome);
    settings.ausersettings[0].eUniformType = 0;  // home
    settings.ausersettings[1].eTeam = uint8_t(iAway);
    settings.ausersettings[1].eUniformType = 1;  // away
    // Taken before the rosters are opened and the game set is loaded, so that it counts only what
    // was alive beforehand.
    const int iLiveBefore = _LiveObjects();
    // The game's rosters are the game-time copies of the two clubs.
    Stats_GTDB_Open(iAway, iHome);
    // Starts at 1 so that the total includes the call that finishes the load. If initGame answers
    // 0 twice and then succeeds, the count goes 1, 2, 3 and three calls are reported.
    int iGameCalls = 1;
    while (r.initGame(&settings) == 0 && ++iGameCalls < kMaxCalls)
    {
    }
    std::printf("gameset: game set of clubs %d (%s) and %d (%s) at park %d loaded in %d calls\n",
                iHome, Resource_ClubStem(iHome), iAway, Resource_ClubStem(iAway), iStadium,
                iGameCalls);
    _PrintSlots(r);
    // Three separate counts: head slots that carry a name, players found in the two rosters, and
    // players whose head getHead can deliver. Comparing them tells a slot that was merely assigned
    // from a head that was loaded.
    int iHeads = 0, iPlayers = 0, iWithHead = 0;
    for (const ClResource::ClHead& h : r.mHeads)
        iHeads += h.mName[0] != '\0' ? 1 : 0;
    // A roster index without a player is skipped, so iPlayers can be below 50.
    for (int iSide = 0; iSide < 2; ++iSide)
        for (int i = 0; i < 25; ++i)
            if (const Stats_tDBForm* p = Stats_GTDB_GetNthPlayer(iSide, i))
            {
                ++iPlayers;
                iWithHead += r.getHead(p) != nullptr ? 1 : 0;
            }
    std::printf("  heads: %d slots for %d players, %d of them with their head loaded\n", iHeads,
                iPlayers, iWithHead);
    _PrintStadium(r);
    r.freeGame();
    const int iLiveAfter = _LiveObjects();
    std::printf("gameset: kit objects live: %d before the game set, %d after it: %s\n", iLiveBefore,
                iLiveAfter, iLiveAfter == iLiveBefore ? "all released" : "NOT back");
    // Kept in a variable because the exit code depends on this reading, while the shell set is
    // loaded and freed once more before the return.
    const size_t uiAfter = Mem_HeapAvailableBytes();
    std::printf("gameset: game set freed; %zu bytes free, heap %s the system mark\n", uiAfter,
                uiAfter == uiAtMark ? "back at" : "NOT back at");

    Stats_GTDB_Close(0);

    // The create-a-player heads and one created player's edit head, as the shell loads them.
    while (r.initShell() == 0 && ++iCalls < kMaxCalls)
    {
    }
    while (r.loadCreatePlayerHeads() == 0 && ++iCalls < kMaxCalls)
    {
    }
    // Heads are counted by model here, not by name as for the game set, so only those actually in
    // memory are included.
    int iCreateHeads = 0, iTextures = 0;
    for (const ClResource::ClHead& h : r.mHeads)
        iCreateHeads += h.mpModel != nullptr ? 1 : 0;
    RwTexDictionaryForAllTextures(r.mpTextureDictionaries[RESOURCE_TXD_HEADS], _CountTexture,
                                  &iTextures);
    std::printf("gameset: create-a-player heads: %d models, %d textures; portrait.dir %s\n",
                iCreateHeads, iTextures, r.mPortraitDirFile != 0 ? "open" : "closed");
    const Stats_tDBForm* pCreated = nullptr;
    // Stops at the first record marked 'Y', or at the first index that has no player.
    for (int i = 0; pCreated == nullptr && Stats_GetPlayerByIndex(i) != nullptr; ++i)
        if (Stats_GetPlayerByIndex(i)->cIS_BUILD_A_PLAYER_SLOT == 'Y')
            pCreated = Stats_GetPlayerByIndex(i);
    r.unloadHeads();  // the edit head is read when it is not among the loaded heads
    r.loadEditPlayer(pCreated);
    std::printf("gameset: edit head %s: %s; portrait.dir %s\n", r.mEditPlayerHead.mName,
                r.getHead(pCreated) != nullptr ? "loaded" : "missing",
                r.mPortraitDirFile != 0 ? "open" : "closed");
    // The edit head is released before the shell set, the reverse of the order in which they were
    // loaded.
    r.unloadEditPlayer();
    r.freeShell();
    std::printf("gameset: shell set freed; heap %s the system mark\n",
                Mem_HeapAvailableBytes() == uiAtMark ? "back at" : "NOT back at");

    // Shutdown mirrors the start: the rendering side ends first, then the program, then the timer.
    RsEventHandler(rsRWTERMINATE, nullptr);
    RsEventHandler(rsTERMINATE, nullptr);
    psTimerStop();
    // Success needs the heap back at its baseline after the game set and a game load that ended
    // below the call limit. The live-object count and the last shell comparison are only printed
    // and do not affect the result.
    return uiAfter == uiAtMark && iGameCalls < kMaxCalls ? 0 : 1;
}
