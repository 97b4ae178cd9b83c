#include "src/audio/Audio.h"
#include "src/shell/Title.h"
#include "src/shell/DialogInit.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/gs/Gs.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwSky.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/ClAccessory.h"
#include "src/core/file/CdFileSys.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/AppDir.h"
#include "platform/kernel/Diag.h"
#include "src/core/main/Main.h"
#include "src/core/main/Rand.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/InGameSave.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/core/input/Con.h"
#include "src/game/GameInit.h"
#include "src/movie/Dialog.h"
#include "src/season/Season.h"
#include "src/season/Franchise.h"
#include "src/season/Tourney.h"
#include "src/season/Simulation.h"
#include "src/core/util/Event.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/movie/DMV.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/texture/MipmapTex0.h"
#include "src/shell/PreGame.h"
#include "src/texture/TexUpload.h"
#include "src/texture/ZUDTexture.h"

namespace
{

// Cold-start steps, one per tick (a step that waits stays where it is).
enum _tColdStep : int
{
    kStepSystemResources = 0,  // the resource manager's system set
    kStepPersistentBlock,      // "Sticky RAM" with its checksum word
    kStepShellAndModeRegions,  // pregame settings, season news, the long-term mode's record
    kStepDatabases,            // the statistics databases
    kStepSimulation,           // the simulation tables, one loader step per tick
    kStepAwards,               // the award codes' key pair
    kStepSnapshots,            // the six in-game snapshot regions, last of the block
    kStepAnimHeaps,            // the animation heaps, channel buffer and decoder scratch
    kStepAnimData,             // the permanent animation lists and codebooks, one step per tick
    kStepAudio,                // the effect, voice and music managers and the effect bank
    kStepSystemHeapEnd,        // what is allocated so far stays for the run
    kStepDone,
};

struct _tColdStart
{
    int iStep = kStepSystemResources;
    int iSimStep = 0;     // Sim_Init's next step
    int iAnimStep = 0;    // AnimationTitle_InitAnimData's next step
    bool bBlock = false;  // the persistent block was taken
    Title_tColdStartRegions regions{};
};

_tColdStart _cold;
// The title's work: 0 the cold start, 1 the shell set; done once the attract shell is requested.
int _iTitleStage = 0;
bool _bTitleDone = false;

uint32_t _Offset(const unsigned char* p)
{
    return p != nullptr ? uint32_t(p - SaveGame_GetStickyRamBase()) : 0;
}

void _PrintBlockLayout()
{
    uint32_t u32SnapshotSize = 0;
    const auto* pSnapshots =
        static_cast<const unsigned char*>(SaveGame_InGameRegion(SaveGame_kInfoBuffer, nullptr));
    for (int i = 0; i < SaveGame_kInGameSaveCnt; ++i)
    {
        uint32_t u32Size = 0;
        SaveGame_InGameRegion(SaveGame_tInGameSave(i), &u32Size);
        u32SnapshotSize += u32Size;
    }
    // The databases (team, player and career records, coaches) sit between the mode region and the
    // snapshots.
    const uint32_t u32Databases = _Offset(_cold.regions.pModeRam) + _cold.regions.u32SizeOfModeRam;
    DIAG("persistent block: Check Sum @0+4, Pregame Settings Ram @%u+%u, News Save Buffer @%u+%u, "
         "Game Mode Ram @%u+%u, databases @%u+%u, snapshots @%u+%u; %u of %u bytes used",
         _Offset(_cold.regions.pPregameSettings), SaveGame_kPregameSettingsSize,
         _Offset(_cold.regions.pNewsSaveBuffer), SaveGame_kNewsSaveBufferSize,
         _Offset(_cold.regions.pModeRam), _cold.regions.u32SizeOfModeRam, u32Databases,
         _Offset(pSnapshots) - u32Databases, _Offset(pSnapshots), u32SnapshotSize,
         SaveGame_GetStickyRamUsed(), SaveGame_kStickyRamSize);
}

// ---- the title's badge ------------------------------------------------------------------
// Until the shell's own screens exist the title shows one compressed texture of the system
// dictionary, decoded on the synthesizer every frame it is drawn.

constexpr char kLogoName[] = "titlelogo";

RwTexture* _FindLogo()
{
    const ClResource* pResources = Mn_GetResources();
    RwTexDictionary* pSystem =
        pResources != nullptr ? pResources->getTextureDictionary(RESOURCE_TXD_SYSTEM) : nullptr;
    return pSystem != nullptr ? RwTexDictionaryFindNamedTexture(pSystem, kLogoName) : nullptr;
}

// One GIF packet of A+D writes into the kit's DMA chain.
class _tAdPacket
{
public:
    void Add(uint32_t uiReg, uint64_t u64Value)
    {
        if (m_n < kMax)
        {
            m_a[m_n++] = {u64Value, uiReg};
        }
    }
    void Send()
    {
        if (m_n > 0)
        {
            (void)Dma_SendAd(m_a, uint32_t(m_n));
        }
    }

private:
    static constexpr int kMax = 24;
    Gs_tQword m_a[kMax];
    int m_n = 0;
};

}  // namespace

void Title_DrawLogo()
{
    // Only while the title shows: the frame that completes the title's work hands over to the
    // attract shell, which draws nothing yet, so it leaves the screen cleared.
    RwTexture* pLogo = _FindLogo();
    if (pLogo == nullptr || _bTitleDone)
    {
        return;
    }
    PS2TexUpload_BeginBatchUpload();
    if (PS2TexUpload_AddTexToBatch(pLogo, 0) == 0)
    {
        PS2TexUpload_EndBatchUpload();
        return;
    }
    PS2TexUpload_UploadBatch();
    const _ZUDTextureExt* pExt = ZUDTextureGetExtension(pLogo);
    // The decode record's two reference tags (decode packet, then the restore packet) go into
    // the chain as a fragment; without a record the undecoded set is drawn.
    if (pExt->pDecompPacket != nullptr && _rwDMAOpenVIFPkt(0, 2))
    {
        std::memcpy(static_cast<void*>(_rwDMAPktPtr), pExt->pDecompPacket->DmaPkt,
                    2 * sizeof(Gs_tQword));
        _rwDMAPktPtr += 2;
        _rwDMAClosePkt();
    }
    // Level 0 of the set: entry 9 (decoded, or the small level when nothing was decoded).
    const uint64_t u64Tex0 =
        (pExt->pMipmapTex0[1] != nullptr ? pExt->pMipmapTex0[1] : pExt->pMipmapTex0[0])[2 + 9];
    const int iTw = 1 << Tex0::Get(u64Tex0, Tex0::TW, 4),
              iTh = 1 << Tex0::Get(u64Tex0, Tex0::TH, 4);
    // Texel for pixel, centred on the screen (the kit's offset puts the screen's top left at
    // 2048 - width / 2, 2048 - height / 2).
    const int iSize = int(pExt->width);
    const int iX0 = 2048 - iSize / 2, iY0 = 2048 - iSize / 2;
    _tAdPacket ad;
    ad.Add(GS_TEXFLUSH, 0);
    ad.Add(GS_TEX0_1, Tex0::Set(Tex0::Set(u64Tex0, Tex0::TFX, 2, 1), Tex0::TCC, 1, 1));  // decal
    ad.Add(GS_TEX1_1, 0);
    ad.Add(GS_CLAMP_1, 1 | (1 << 2));
    ad.Add(GS_TEXA, (pExt->flags & ZUDTEX_ALPHA) ? 0x80 : uint64_t{0x80} << 32);
    ad.Add(GS_TEST_1, 0x30000);                          // depth always passes
    ad.Add(GS_ZBUF_1, skyZbuf_1 | (uint64_t{1} << 32));  // and is not written
    ad.Add(GS_PRIM, 0x116);                              // textured sprite, UV coordinates
    ad.Add(GS_UV, 0);
    ad.Add(GS_XYZ2, uint64_t(iX0 * 16) | uint64_t(iY0 * 16) << 16);
    ad.Add(GS_UV, uint64_t(iTw * 16) | uint64_t(iTh * 16) << 16);
    ad.Add(GS_XYZ2, uint64_t((iX0 + iSize) * 16) | uint64_t((iY0 + iSize) * 16) << 16);
    ad.Add(GS_TEST_1, skyTest_1);
    ad.Add(GS_ZBUF_1, skyZbuf_1);
    ad.Add(GS_CLAMP_1, skyClamp_1);
    ad.Add(GS_TEXA, uint64_t{0x80} << 32);
    ad.Send();
    PS2TexUpload_EndBatchUpload();
}

const Title_tColdStartRegions& Title_GetColdStartRegions()
{
    return _cold.regions;
}

void Title_ResetColdStart()
{
    _cold = _tColdStart{};
    Sim_Close();
    Audio_Forget();
    _iTitleStage = 0;
    _bTitleDone = false;
}

void Title_PreGame()
{
    if (ClResource* pResources = Mn_GetResources())
    {
        pResources->freeShell();
    }
}

void Title_ModeShellReLoadStats()
{
    const int hDirFile = Stats_OpenStatsDBDirFile();
    if (hDirFile == 0)
    {
        DIAG("statistics: the archive cannot be opened, the league is not reloaded");
        return;
    }
    const bool bPlayers = Stats_Load(hDirFile);
    const bool bTeams = Stats_TeamDB_Init(hDirFile);
    Stats_CloseStatsDBDirFile();
    if (!bPlayers || !bTeams)
        DIAG("statistics: the league's reload was refused (players %d, teams %d)", int(bPlayers),
             int(bTeams));
    Franchise_NewStats();
}

void Title_ModeTitleOnEntry()
{
    Event_Init();
    _bTitleDone = false;
}

int Title_InitTitleColdStartInits()
{
    switch (_cold.iStep)
    {
    case kStepSystemResources:
        if (ClResource* pResources = Mn_GetResources();
            pResources != nullptr && pResources->initSystem() == 0)
        {
            return 0;
        }
        _cold.iStep = kStepPersistentBlock;
        return 0;

    case kStepPersistentBlock:
        dialog_Init();
        // Without the block the run goes on with no saves: nothing below may reserve from it.
        _cold.bBlock = SaveGame_Init() != nullptr;
        _cold.iStep = kStepShellAndModeRegions;
        return 0;

    case kStepShellAndModeRegions:
        if (_cold.bBlock)
        {
            _cold.regions.pPregameSettings =
                SaveGame_GetStickyRam("Pregame Settings Ram", SaveGame_kPregameSettingsSize);
            // The long-term mode modules answer their record sizes in the order tournament,
            // season, franchise; the season's initialisation reserves its news on the way.
            const uint32_t u32Tourney = Tourney_Init();
            const uint32_t u32Season = Season_Init();
            const auto u32Franchise = static_cast<uint32_t>(Franchise_Init());
            _cold.regions.pNewsSaveBuffer = _seasonCBHInfo.pNews;
            _cold.regions.u32SizeOfModeRam = std::max({u32Tourney, u32Season, u32Franchise});
            _cold.regions.pModeRam =
                SaveGame_GetStickyRam("Game Mode Ram", _cold.regions.u32SizeOfModeRam);
            // The set-up names the region by its offset in the block, which saves carry.
            if (_cold.regions.pModeRam != nullptr)
            {
                Preg_ShellGameSettings.pModeRam = _Offset(_cold.regions.pModeRam);
                Preg_ShellGameSettings.iSizeOfModeRam = _cold.regions.u32SizeOfModeRam;
            }
        }
        _cold.iStep = kStepDatabases;
        return 0;

    case kStepDatabases:
        // The databases read the statistics archive and reserve their regions of the block
        // between "Game Mode Ram" and the snapshots.
        // A league that cannot be read is a bad disc: the run stops on the disc-error screen.
        if (_cold.bBlock)
        {
            const char* pszRefused = nullptr;
            if (!Stats_Init(&pszRefused))
            {
                _CD_RaiseFatalError(pszRefused);
            }
        }
        _cold.iStep = kStepSimulation;
        return 0;

    case kStepSimulation:
        // Kept for the whole run on the system heap, so the season screens can always simulate.
        // A table that cannot be used is a bad disc, as the league is.
        _cold.iSimStep = Sim_Init(_cold.iSimStep);
        if (_cold.iSimStep != 0)
        {
            return 0;
        }
        if (const char* pszRefused = Sim_GetRefusedMember())
        {
            _CD_RaiseFatalError(pszRefused);
        }
        _cold.iStep = kStepAwards;
        return 0;

    case kStepAwards:
        // The key pair comes from rand(): seeded here from the run's seed (the clock, or
        // --seed), each start has its own pair and a seeded run repeats its codes.
        Rand_srand(psGetRandomSeed());
        DareVavadoAwards_InitModule();
        DIAG("award codes: this run's key pair is made");
        _cold.iStep = kStepSnapshots;
        return 0;

    case kStepAnimHeaps:
        // The heaps come from the system heap and stay for the run; without them there is
        // nowhere to load the animations into.
        _cold.iStep = AnimTitle_Init() ? kStepAnimData : kStepAudio;
        if (_cold.iStep == kStepAudio)
        {
            DIAG("animations: the heaps cannot be made, nothing loaded");
        }
        return 0;

    case kStepAnimData:
        // One step per tick. The codebooks are read asynchronously: the step polls the reads
        // itself too, so the loading also moves on where no frame loop runs the idle pass
        // (the command-line tools run the cold start on its own).
        _cold.iAnimStep = AnimationTitle_InitAnimData(_cold.iAnimStep);
        ClRwFileSys::updateAsyncIOStatus();
        if (_cold.iAnimStep != 0)
        {
            return 0;
        }
        AnimationTitle_PrintLoaded();
        // The body data's placeholder animations come here once the bodies load them.
        (void)AnimationTitle_InitHierarchies();
        _cold.iStep = kStepAudio;
        return 0;

    case kStepAudio:
        // Only the first start-up builds the audio (later ones answer 0): either way it is up.
        (void)Audio_Init();
        _cold.iStep = kStepSystemHeapEnd;
        return 0;

    case kStepSnapshots:
        if (_cold.bBlock)
        {
            SaveGame_InGameSetWriter(SaveGame_kLineupInGameSave, Lineup_Save);
            SaveGame_InGameSetWriter(SaveGame_kTeamGameSave, Team_Save);
            SaveGame_InGameSetWriter(SaveGame_kGameGameSave, Game_Save);
            if (SaveGame_InGameAllocate() == 0)
            {
                DIAG("persistent block: no room left for the in-game snapshots");
            }
            _PrintBlockLayout();
        }
        _cold.iStep = kStepAnimHeaps;
        return 0;

    case kStepSystemHeapEnd:
        // The uniforms' generic textures come from the system dictionary, loaded above.
        ClAccessory::initSystem();
        // Everything allocated so far stays for the whole run.
        if (ClResource* pResources = Mn_GetResources())
        {
            pResources->MarkSystemHeapEnd();
        }
        _cold.iStep = kStepDone;
        return 1;

    default: return 1;
    }
}

int Title_InitTitleInits()
{
    switch (_iTitleStage)
    {
    case 0:
        // The cold start once per run, then the shell set on every visit.
        if (Title_InitTitleColdStartInits() == 0)
        {
            return 0;
        }
        _iTitleStage = 1;
        [[fallthrough]];

    default:
        if (ClResource* pResources = Mn_GetResources();
            pResources != nullptr && pResources->initShell() == 0)
        {
            return 0;
        }
        _iTitleStage = 0;
        return 1;
    }
}

void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep)
{
    Audio_Update(fStep);
    DMV_MovieUpdateHandler(uiFrame, fStep);
    if (_bTitleDone || Title_InitTitleInits() == 0)
        return;
    // The front-end movie runs the start-up card check on its loading screen.
    _bTitleDone = true;
    AppDir_appdir.RequestMode(APPDIR_MODE_SHELLDMV_ATTRACT);
}

void Title_ModeTitleOnExit()
{
    DMV_CloseMovie(nullptr);
    if (ClResource* pResources = Mn_GetResources())
    {
        pResources->freeGame();
    }
}
