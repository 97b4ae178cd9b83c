/*
 * Puts animated bodies in front of the game's camera and reads the drawn picture back as pixels.
 * SkinView_Start has to succeed first, since it makes the camera, lights, models and head that the
 * rest relies on. Each body then goes through SkinView_InitBody and may be dressed by one of the
 * dress functions, which overwrite parts of the head and accessory data set there. SkinView_Shot
 * poses and draws the bodies. State is shared through the game's globals: the resource object with
 * its texture slots, and the 3D camera.
 */
#include "tools/animview/SkinView.h"

#include <cstdio>

#include "platform/gs/Gs.h"
#include "platform/kernel/Diag.h"
#include "platform/rw/RwCamera.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/Char.h"
#include "src/core/main/KitCamera.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/ClubStems.h"
#include "src/core/resource/Loader.h"
#include "src/core/resource/Resource.h"
#include "src/game/Player.h"
#include "src/game/Ump.h"
#include "src/render/Camera.h"
#include "src/render/GameCam.h"
#include "src/render/Lights.h"
#include "src/render/SkinGeneric.h"
#include "src/render/SkinRender.h"
#include "src/render/ZUDRender.h"
#include "src/stats/StatsDB.h"

namespace
{
// 0.7 radians is about 40 degrees.
constexpr float kFieldOfView = 0.7f;  // radians
const RwRGBA kBackground = {48, 64, 48, 255};
// The record the viewer's bodies wear their head for: nobody's own, so the white generic head.
const Stats_tDBForm kAnyone{};

// One member of a disc archive handed to a loader callback, as the game's sets read theirs.
void _ReadMember(const char* pszArchive, const char* pszName, int (*pfLoad)(void*, int, void*, int),
                 void* pBuffers, int iSlot)
{
    // A handle of zero or less means the archive did not open. Nothing is reported from here:
    // callers learn of a failure by asking the resource object whether the slot was filled.
    const int h = ClRwFileSys::openDirFile(pszArchive, 0, 0);
    if (h <= 0)
        return;
    // Pushed before the read so that both the allocation and the loader callback run under it; a
    // negative mark is not popped.
    const int iMark = Mem_PushHeapFunc();
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(h, pszName);
    void* pBytes = ClRwFileSys::readAllocFileDir(h, pszName, "animview");
    // A failed read skips only the callback, so the heap is still popped and the archive still
    // closed.
    if (pBytes != nullptr)
        (void)pfLoad(pBytes, int(uiSize), pBuffers, iSlot);
    if (iMark >= 0)
        Mem_PopHeapFunc(iMark);
    ClRwFileSys::closeDirFile(h, 0);
}
}  // namespace

// Returns false only without a camera or without the near player model. A missing umpire or head
// is just logged, and the viewer carries on.
bool SkinView_Start(int iBodies, const Stats_tDBForm* pstats)
{
    // The game's camera over the whole screen, lit as the loading screen lights its players.
    GameCam_Init();
    if (GameCam_prwcamera == nullptr)
    {
        DIAG_FAIL("animview: the program has no 3D camera to draw with");
        return false;
    }
    Ren_LoadScreenLightsOpen();
    DataBody_RwLoadPlaceholderAnimationPlayer();
    DataBody_RwLoadPlaceholderAnimationBat();
    DataBody_InitDrawSkinList();
    // The umpire's model and its textures come with the game's set, which the viewer does not
    // load: read them as that set does (its dictionary current while the model binds).
    ClResource* pres = Mn_GetResources();
    if (pres->getModel(DATABODY_CLUMP_UMPIRE) == nullptr)
    {
        if (pres->getTextureDictionary(RESOURCE_TXD_GAME) == nullptr)
            _ReadMember("game.dir", "game.txd", loadRWTextureDicCallback,
                        pres->mpTextureDictionaries, RESOURCE_TXD_GAME);
        // The model is tried only once its dictionary is in, because RenderWare looks up a model's
        // textures by name in the current dictionary while reading it. The previous dictionary is
        // put back afterwards so later loads do not search the umpire's.
        if (pres->getTextureDictionary(RESOURCE_TXD_GAME) != nullptr)
        {
            RwTexDictionary* pcurrent = RwTexDictionaryGetCurrent();
            pres->setCurrentTextureDictionary(RESOURCE_TXD_GAME);
            _ReadMember("game.dir", "ump_d00.dff", loadRWModelCallback, pres->mpModels,
                        DATABODY_CLUMP_UMPIRE);
            RwTexDictionarySetCurrent(pcurrent);
        }
        if (pres->getModel(DATABODY_CLUMP_UMPIRE) == nullptr)
            DIAG("animview: game.dir: the umpire's model cannot be read");
    }
    // Each call returns the argument for the next one, and zero ends the loop. Results of 1, 2 and
    // 0 would mean calls with 0, 1 and 2, so the body has nothing to do.
    for (int i = 0; (i = DataBody_RwLoad(i, nullptr)) != 0;)
    {
    }
    // This clump is the one tested because SkinView_Shot uses it for deferred bodies and as the
    // fallback for direct ones.
    if (DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_PLAYER_D00) == nullptr)
    {
        DIAG_FAIL("animview: the body models are not loaded");
        return false;
    }
    DataBody_RwAnimatorBodyInit(iBodies);
    // The head read at once from "heads.dir", as the player editor reads its head.
    const Stats_tDBForm* phead = pstats != nullptr ? pstats : &kAnyone;
    Mn_GetResources()->loadEditPlayer(phead);
    if (Mn_GetResources()->getHead(phead) == nullptr)
    {
        DIAG("animview: no head model; the bodies are drawn without heads");
    }
    return true;
}

void SkinView_InitBody(_Body_tBody* pbody, int iTeam, _DrawSkin_tDrawSkin* pbat)
{
    Body_Init(pbody, CHAR_TYPE_PLAYER, BODY_MODEL_PLAYER, nullptr);
    // The head comes before the skin texture, which is copied from it.
    pbody->mHeadData.initialize(&kAnyone, true);
    // The face goes into the body's texture batch as a dressed player's does.
    pbody->mAccessoryData.mpSkinTexture = pbody->mHeadData.mpTexture;
    // The viewer plays its animations straight on the instance's own sequence.
    DrawSkin_InitWithHier(&pbody->anim.drawSkin, AnimTitle_pPlayerHier,
                          &AnimationTitle_pAnimDataBodyList);
    DataBody_RwDrawSkinPlayerInit(&pbody->anim.drawSkin);
    Body_HandInit(pbody);
    pbody->mAccessoryData.mTeam = static_cast<uint8_t>(iTeam);
    pbody->iLOD = 0;
    Body_AnimatorNew(pbody);
    if (pbat != nullptr)
    {
        DataBody_RwDrawSkinBatInit(pbat);
    }
    // Assigned even when null, which leaves the body without a bat. Only the pointer is kept, so
    // the caller's bat must live as long as the body is drawn.
    pbody->anim.pDrawSkinBat = pbat;
}

namespace
{
// The club's dictionary into a side's slot, as the game's set loads a side's.
bool _LoadClub(int iClub, int iUniform, int iSlot)
{
    // Stem, uniform letter and extension: stem "abc" with letter 'h' gives "abch.txd". The buffer
    // has room for a stem of 26 characters.
    char acName[32];
    std::snprintf(acName, sizeof acName, "%s%c.txd", Resource_ClubStem(iClub),
                  Resource_UniformLetter(iUniform));
    ClResource* pres = Mn_GetResources();
    // Emptied before the read, so that a failed read leaves the slot empty and the test below
    // cannot mistake the former club's dictionary for the new one.
    pres->unloadTextureDictionary(iSlot);
    _ReadMember("teams.dir", acName, loadRWTextureDicCallback, pres->mpTextureDictionaries, iSlot);
    if (pres->getTextureDictionary(iSlot) == nullptr)
    {
        DIAG_FAIL("animview: teams.dir: %s cannot be read", acName);
        return false;
    }
    return true;
}

// Both dress functions ask this before _LoadClub, so the stem and letter lookups get only indices
// in range.
bool _ValidClub(int iClub, int iUniform)
{
    return iClub >= 0 && iClub < STATS_TEAM_CLUB_CNT && iUniform >= 0 &&
           iUniform < RESOURCE_UNIFORMS;
}
}  // namespace

// Both clubs are loaded before any body is touched. On failure the bodies keep their dress, though
// side 0's slot may already hold its new club.
bool SkinView_DressSides(_Body_tBody* const* apbody, int iBodies, const int aiClub[2],
                         const int aiUniform[2])
{
    for (int side = 0; side < 2; ++side)
    {
        if (!_ValidClub(aiClub[side], aiUniform[side]))
        {
            DIAG_FAIL("animview: club %d, uniform %d is not on the disc", aiClub[side],
                      aiUniform[side]);
            return false;
        }
        if (!_LoadClub(aiClub[side], aiUniform[side],
                       side == 0 ? RESOURCE_TXD_TEAM0 : RESOURCE_TXD_TEAM1))
            return false;
    }
    ClAccessory::initTeamMaterials(aiClub[0], aiUniform[0], aiClub[1], aiUniform[1]);
    // An undressed body draws only its bare pieces: each wears his side's fielder's set.
    for (int i = 0; i < iBodies; ++i)
    {
        _Body_tBody* pbody = apbody[i];
        // Team 1 is side 1 and any other value counts as side 0.
        const int side = pbody->mAccessoryData.mTeam == 1 ? 1 : 0;
        pbody->mAccessoryData.fillData(pbody->mHeadData.mpTexture, nullptr,
                                       CLACCESSORY_ROLE_PITCHER, aiClub[side], aiUniform[side],
                                       false);
    }
    return true;
}

// The club comes from the player's record, not from the body's team. It replaces whatever side 0's
// texture slot held.
bool SkinView_DressPlayer(_Body_tBody* pbody, const Stats_tDBForm* pstats, int iUniform)
{
    const int iClub = pstats->s8GEN_TEAMINX;
    if (!_ValidClub(iClub, iUniform))
    {
        DIAG_FAIL("animview: player %d has no club (team index %d)", pstats->s16GENERAL_ID, iClub);
        return false;
    }
    if (!_LoadClub(iClub, iUniform, RESOURCE_TXD_TEAM0))
        return false;
    ClAccessory::initTeamMaterials(iClub, iUniform, iClub, iUniform);
    // Replaces the generic head from SkinView_InitBody, and must precede fillData, which takes the
    // new head's texture.
    pbody->mHeadData.initialize(pstats, true);
    // A fielder at his position; a designated hitter as the batter.
    const int iPosition = pstats->s8GEN_POSITION;
    // Positions count from 1 and roles from 0: position 1 gives role 0, 9 gives 8, while 0 or 10
    // gives the batter.
    const int iRole = iPosition >= 1 && iPosition <= 9 ? iPosition - 1 : PLAYER_ROLE_BATTER;
    pbody->mAccessoryData.fillData(pbody->mHeadData.mpTexture, pstats, iRole, iClub, iUniform,
                                   pstats->cGEN_THROWS == 'L');
    return true;
}

void SkinView_DressUmpire(_Body_tBody* pbody, bool bHomePlate)
{
    // The type makes the direct branch of SkinView_Shot choose the umpire's model.
    pbody->iType = CHAR_TYPE_UMP;
    pbody->mHeadData.initialize(nullptr, false);
    pbody->mAccessoryData.mpSkinTexture = nullptr;
    Ump_tUmp ump{};
    ump.eType = bHomePlate ? UMP_HOMEPLATE : UMP_FIRSTBASE;
    pbody->mAccessoryData.fillUmpData(&ump);
}

// The outputs are written only after the scene is drawn, so an earlier false return leaves them as
// they were. A failed readback returns false with the size set and the vector already resized.
bool SkinView_Shot(_Body_tBody* const* apbody, int iBodies, bool bDeferred, const float afFrom[3],
                   const float afAt[3], std::vector<uint32_t>* ppixels, int* piWidth, int* piHeight)
{
    RwCamera* pcamera = GameCam_prwcamera;
    Camera_tCamera camera{};
    camera.vectorFrom = {afFrom[0], afFrom[1], afFrom[2]};
    camera.vectorAt = {afAt[0], afAt[1], afAt[2]};
    camera.angleFieldOfView = kFieldOfView;
    if (RwCamera_Update(pcamera, &camera) != 1)
    {
        return false;
    }
    SkinGenericNewFrame();
    _ZUDRender_tScene scene{};
    ZUDRender_InitScene(&scene, pcamera);
    if (ZUDRender_BeginScene(&scene) != pcamera)
    {
        return false;
    }
    // Depth is cleared along with colour, or the previous shot's depths could hide the new bodies.
    RwCameraClear(pcamera, const_cast<RwRGBA*>(&kBackground), rwCAMERACLEARIMAGE | rwCAMERACLEARZ);
    RpClump* pclump = DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_PLAYER_D00);
    for (int i = 0; i < iBodies; ++i)
    {
        // Reset so that a flag left by an earlier shot does not count for this one.
        apbody[i]->bAnimateDone = 0;
        Body_Animate(apbody[i], 0.0f);
    }
    if (bDeferred)
    {
        // Bodies are queued between start and flush. The same clump is passed for each; type and
        // level select a model only in the direct branch.
        Body_StartDraw();
        for (int i = 0; i < iBodies; ++i)
        {
            Body_DrawDeferred(apbody[i], pclump, nullptr);
        }
        Body_FlushDeferred();
    }
    else
    {
        for (int i = 0; i < iBodies; ++i)
        {
            // A body given a far level draws that level's model.
            const int iLod = apbody[i]->iLOD;
            // Type is tested before level, so an umpire keeps his model at any level. A player's
            // level other than the two far ones falls back to the near model.
            RpClump* pmodel =
                apbody[i]->iType == CHAR_TYPE_UMP
                    ? DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_UMPIRE)
                : iLod == CHAR_LOD_05 ? DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_PLAYER_D05)
                : iLod == CHAR_LOD_07 ? DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_PLAYER_D07)
                                      : pclump;
            Body_Draw(apbody[i], pmodel, nullptr, 0);
        }
    }
    // The scene is closed, then drawn, and only then read back; reading sooner would miss the
    // bodies.
    ZUDRender_EndScene(&scene);
    ZUDRender_DrawScene(&scene);
    const Gs_tDisplay& d = Gs_GetDisplay();
    // One 32-bit value per pixel: a 640 by 448 display would need 286720 entries. The sides are
    // widened before multiplying so the product is not formed in int.
    ppixels->assign(size_t(d.width) * size_t(d.height), 0);
    *piWidth = d.width;
    *piHeight = d.height;
    return Gs_ReadDisplayRGBA(ppixels->data(), d.width, d.height);
}
