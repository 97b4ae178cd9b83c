// The create-a-player preview: the player's body with his head, accessories and bat, posed by
// the appearance row shown, lit by its own day light and drawn into the 3D shell camera (a
// 192 x 336 window on the front end's raster) between the movie's 2D drawing.

#include <algorithm>
#include <cmath>

#include "platform/kernel/Diag.h"
#include "platform/rw/RwCamera.h"
#include "platform/rw/RwEngine.h"
#include "src/anim/AnimationManager.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/AnimSeq.h"
#include "src/anim/AnimCtrl.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/game/Pitcher.h"
#include "src/movie/Mesh.h"
#include "src/render/Lights.h"
#include "src/render/SkinGeneric.h"
#include "src/render/ZUDRender.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/CreatePlayerScreens.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellDMV.h"
#include "platform/rw/RwImmediate.h"
#include "src/anim/AnimData.h"

// Keeps one posed player and his camera in a single global state and redraws them from the
// editor's working record, so an edit shows before it is copied back to the pool.
// CreatePlayer_Init builds the models and the light once; _LoadAPlayer calls it, then pushes a
// heap mark, sets the camera and starts the first pose. After that, CreatePlayer_Update advances
// the animation and eases the camera towards the row's target, and _DrawPlayer draws the result.
// _UnloadPlayer undoes a load, while CreatePlayer_Destroy also tears down the models and allows a
// failed init to be tried again.
createPlayer _playerDrawInfo;

// One entry for each appearance row. The first number is the pose _UpdateCamera applies: 1 turns
// batting on, -1 turns it off and 0 keeps the pose of the row shown before. The last number is the
// joint the camera looks at, given for a right-hander. Row 2 here is {0 .. 13}: joint 13 in
// whatever pose is already showing.
const _tAccessoryInfo _aPlayerAccessoryInfoTab[CreatePlayer_kAppearanceRows] = {
    {1, 0, 0, 0, 12}, {-1, 0, 0, 0, 13}, {0, 0, 0, 0, 13}, {1, 0, 0, 0, 18}, {-1, 0, 0, 0, 20},
    {1, 0, 0, 0, 20}, {1, 0, 0, 0, 20},  {0, 0, 0, 0, 20}, {0, 0, 0, 0, 20}, {1, 0, 0, 0, 20},
    {0, 0, 0, 0, 3},  {0, 0, 0, 0, 3},   {1, 0, 0, 0, 3}};
const _tAccessoryInfo _aCatcherAccessoryInfoTab[CreatePlayer_kAppearanceRows] = {
    {1, 0, 0, 0, 12}, {-1, 0, 0, 0, 13}, {-1, 0, 0, 0, 13}, {0, 0, 0, 0, 13}, {1, 0, 0, 0, 18},
    {1, 0, 0, 0, 20}, {1, 0, 0, 0, 20},  {0, 0, 0, 0, 20},  {0, 0, 0, 0, 20}, {1, 0, 0, 0, 20},
    {0, 0, 0, 0, 3},  {0, 0, 0, 0, 3},   {1, 0, 0, 0, 3}};
// Only this table uses poses 2 and 3, the wind-up and the stretch delivery. For a pitcher, -1
// clears all three pose flags, which brings back the idle animations.
const _tAccessoryInfo _aPitcherAccessoryInfoTab[CreatePlayer_kAppearanceRows] = {
    {1, 0, 0, 0, 12}, {2, 0, 0, 0, 12},  {3, 0, 0, 0, 12}, {-1, 0, 0, 0, 13}, {0, 0, 0, 0, 13},
    {1, 0, 0, 0, 18}, {-1, 0, 0, 0, 20}, {1, 0, 0, 0, 20}, {1, 0, 0, 0, 20},  {1, 0, 0, 0, 20},
    {0, 0, 0, 0, 3},  {0, 0, 0, 0, 3},   {1, 0, 0, 0, 3}};

namespace
{

const Vector3_tVector _v3CamLocation = {15.0f, 15.0f, 15.0f};
const Vector3_tVector _v3CamViewAt = {0.0f, 0.0f, 0.0f};
const Vector3_tVector _vPlayerPositionStart = {0.0f, 0.0f, 0.0f};
const Vector3_tVector _vPlayerOrientation = {0.0f, 0.0f, 0.0f};  // degrees
// Used by _Ease: a call covers 1/32 of the remaining gap, and at most _fCameraMoveMaxRate feet.
constexpr float _fCameraMoveRate = 32.0f;
constexpr float _fCameraMoveMaxRate = 0.05f;
constexpr int kClub = 33;  // the preview's uniform: no club of the league
// Positions in a_iAnimationList: idles at 0..9, then stance, wind-up and stretch. kIdles is both
// the number of idles and the place where they end, so adding an idle means moving the other three
// up.
constexpr int kIdles = 10, kStance = 10, kWindup = 11, kStretch = 12;
constexpr int kLoopsBeforeChange = 11;
constexpr float kNear = 15.0f, kFar = 1500.0f;
constexpr int kPitcher = 1, kCatcher = 2, kFirstBase = 3;
// Latched by a failed CreatePlayer_Init so that later page loads neither retry nor log again;
// CreatePlayer_Destroy clears it.
bool _bInitFailed = false;
constexpr float kWideViewHeight = 3.0f;  // feet: the middle of a standing player

const Motion_eAnim _aIdles[kIdles] = {
    Mot_anim_ppidshoulder, Mot_anim_ppidfootmnd, Mot_anim_ppidgrind,    Mot_anim_ppidgroin,
    Mot_anim_ppidhndpant,  Mot_anim_ppidhndarm,  Mot_anim_ppidhndshirt, Mot_anim_ppidkickrub,
    Mot_anim_ppidlick,     Mot_anim_ppidneck};

createPlayer& D()
{
    return _playerDrawInfo;
}

const Stats_tDBForm& _Record()
{
    return _createPlayerGuru.tTempPlayer;
}

bool _IsCreated()
{
    return _Record().cIS_BUILD_A_PLAYER_SLOT == 'Y';
}

// The day light of the preview.
void _Light()
{
    // The three directions are unit vectors to about three decimals; keep that length when
    // changing an angle.
    LightParams l;
    l.clear();
    l.inf_dir = {0.171f, -0.940f, -0.296f};
    l.inf_diffuse_color = {240, 240, 240, 255};
    l.inf_bump_specular_color = {50, 48, 50, 255};
    l.inf_bump_specular_power = 26;
    l.inf_flat_specular_color = {32, 27, 27, 255};
    l.inf_flat_specular_power = 25;
    l.hemi_axis = {0.436f, -0.875f, -0.213f};
    l.hemi_top_color = {102, 83, 58, 255};
    l.hemi_bottom_color = {130, 150, 160, 255};
    l.self_shadow_ambient = 0.0f;
    l.skin_sat_fact = 0.35f;
    l.fill_dir = {-0.720f, -0.342f, 0.604f};
    l.fill_diffuse_color = {120, 120, 120, 255};
    Ren_LightsSetLightParamsDay(l);
    Ren_LightsSet(100);
}

// A pitch's speed rating lies between its slowest and fastest throw.
void _SetSpeedLimits()
{
    for (int i = 0; i < CreatePlayer_kPitchTypeCnt; ++i)
    {
        float fMin = 0.0f, fMax = 0.0f;
        Pitcher_GetMinMaxSpeed(i, &fMin, &fMax);
        // Each pitch has three entries, control, movement and speed, so the curveball at index 2
        // has its speed limits in entry 8.
        _tCreatePlayerAttrib& e = _aPitchTypes[3 * i + 2];
        // Speeds lose their fraction and are held to 1..100. The upper limit is clamped from the
        // lower one, which keeps the range from turning inside out: 96.8 to 103.2 becomes 96..100,
        // and two speeds above 100 both become 100.
        e.u8Min = uint8_t(std::clamp(int(fMin), 1, 100));
        e.u8Max = uint8_t(std::clamp(int(fMax), int(e.u8Min), 100));
    }
}

// Starts an animation on the body and, where one matches, on the bat. If the body animation cannot
// be found or set, iAnimIndex and bBatShown keep their earlier values and the failure is only
// logged.
void _SetAnimation(int a_iAnimIndex, int bMirror)
{
    createPlayer& d = D();
    _DrawSkin_tDrawSkin* pSkin = d.pDrawSkinPlayer;
    if (pSkin == nullptr || pSkin->pAnimSeq == nullptr)
        return;
    pSkin->vector3Position = _vPlayerPositionStart;
    const Motion_eAnim eAnim = static_cast<Motion_eAnim>(a_iAnimIndex);
    // An animation not yet in memory is loaded on first use, ahead of the list lookup that needs
    // its data.
    if (AnimationTitle_GetAnimDataPlayer(eAnim) == nullptr)
        AnimationManager_LoadAnim(eAnim);
    const uint32_t u32Flags = bMirror ? 0x100000u : 0x80000000u;
    _ANIMDATA* pData =
        AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, a_iAnimIndex, bMirror);
    if (pData == nullptr ||
        !AnimSeq_SetAnim(pSkin->pAnimSeq, a_iAnimIndex, pData, 0.0f, u32Flags, pSkin->fAnimSpeed))
    {
        DIAG("create-a-player: animation %d cannot be played", a_iAnimIndex);
        return;
    }
    pSkin->iAnimIndex = a_iAnimIndex;
    const int iBat = Motion_GetMatchingBatAnim(eAnim);
    _ANIMDATA* pBat =
        iBat > 0 ? AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBatList, iBat, bMirror)
                 : nullptr;
    // Cleared before the bat is tried, so a pose with no matching bat animation, or one that fails
    // to start, hides the bat left from the previous pose. The bat gets the same start time, flags
    // and speed as the body to stay in step with it.
    d.bBatShown = 0;
    if (pBat != nullptr && d.DrawSkinBat.pAnimSeq != nullptr)
    {
        d.DrawSkinBat.vector3Position = _vPlayerPositionStart;
        if (AnimSeq_SetAnim(d.DrawSkinBat.pAnimSeq, iBat, pBat, 0.0f, u32Flags, pSkin->fAnimSpeed))
            d.bBatShown = 1;
    }
}

// The side depends on the pose: batting reads cGEN_BATS, where a switch hitter counts as
// right-handed, and any other pose reads cGEN_THROWS. A man who bats left and throws right is
// therefore mirrored at bat and not mirrored in the field.
bool _RightHanded()
{
    const Stats_tDBForm& r = _Record();
    if (D().bBatter != 0)
        return r.cGEN_BATS == 'R' || r.cGEN_BATS == 'S';
    return r.cGEN_THROWS == 'R';
}

void _Animate()
{
    createPlayer& d = D();
    _DrawSkin_tDrawSkin* pSkin = d.pDrawSkinPlayer;
    if (pSkin == nullptr || pSkin->pAnimSeq == nullptr)
        return;
    Body_TopOfFrameInit(&d.BodyCreateAPlayer);
    // Loops are counted so that a repeating animation gives way to the next one after
    // kLoopsBeforeChange of them, even if it never reports that it is finished.
    if (AnimSeq_bJustLooped(pSkin->pAnimSeq))
        ++d.iLoopCount;
    const int bRight = _RightHanded() ? 1 : 0;
    const bool bChanged = d.bChangedBattingAnimation != 0 || d.bChangedPitchingAnimation != 0;
    // _GetNewAnimation increments before it reads, so -1 makes the next choice the first entry of
    // its group.
    if (bChanged)
        d.iCurrentAnimIndex = -1;
    // A new batting flag or a new side also forces a restart, since the mirror flag is fixed when
    // an animation is set. _UpdateCamera sets bBatter after this runs, so a pose change asked for
    // by a row takes effect on the next update.
    if (bChanged || AnimSeq_bIsFinished(pSkin->pAnimSeq, 0.0f) ||
        d.iLoopCount >= kLoopsBeforeChange || d.bBatter != d.bLastBatter ||
        bRight != d.bLastRightHanded)
    {
        d.iLoopCount = 0;
        const Motion_eAnim eAnim = _GetNewAnimation();
        d.bChangedBattingAnimation = d.bChangedPitchingAnimation = 0;
        d.bLastBatter = d.bBatter;
        d.bLastRightHanded = bRight;
        _SetAnimation(eAnim, bRight ? 0 : 1);
    }
    pSkin->vector3Orientation = {_vPlayerOrientation.fX * 0.017453292f,
                                 _vPlayerOrientation.fY * 0.017453292f,
                                 _vPlayerOrientation.fZ * 0.017453292f};
    DrawSkin_AnimUpdate(pSkin, 1.0f / 60.0f);
    pSkin->bRequireAllJointsEval = 1;
    if (d.bBatShown != 0)
    {
        DrawSkin_TopOfFrameInit(&d.DrawSkinBat);
        d.DrawSkinBat.bRequireAllJointsEval = 1;
        DrawSkin_AnimUpdate(&d.DrawSkinBat, 1.0f / 60.0f);
        // The bat has its own skeleton, so it must be moved and turned about z to match the body
        // on every update.
        DrawSkin_SetPosition(&d.DrawSkinBat, &pSkin->vector3Position);
        DrawSkin_SetOrientationXYZ(&d.DrawSkinBat, 0.0f, 0.0f, pSkin->vector3Orientation.fZ);
    }
    d.BodyCreateAPlayer.fDistanceToCamera = 6.0f;
}

// Answers the origin when there is no body or the joint is outside 0..64, so callers need no check
// of their own.
Vector3_tVector _Joint(int iJoint)
{
    Vector3_tVector v{};
    if (D().pDrawSkinPlayer != nullptr && iJoint >= 0 && iJoint <= 64)
        DrawSkin_GetJointPosition(D().pDrawSkinPlayer, iJoint, &v);
    return v;
}

// Moves one step towards the target for each call, not for elapsed time. From 15 to 6.5 the gap of
// -8.5 / 32 would be -0.27, so the step is cut to -0.05 and the result is 14.95. Below a gap of
// 1.6 the steps shrink, and the camera settles softly without overshooting.
float _Ease(float fCurrent, float fTarget)
{
    return fCurrent + std::clamp((fTarget - fCurrent) / _fCameraMoveRate, -_fCameraMoveMaxRate,
                                 _fCameraMoveMaxRate);
}

// The row's focus sets the pose and the camera's targets; the dress follows the pose.
void _UpdateCamera()
{
    createPlayer& d = D();
    const Stats_tDBForm& r = _Record();
    int iRow = RuleS_GetScreen() != nullptr ? Rules_GetDataRow() : -1;
    // A first baseman's row 4 borrows row 3's entry, so he stays at bat with the camera on joint
    // 18 and does not switch to the fielding pose at joint 20.
    if (r.s8GEN_POSITION == kFirstBase && iRow == 4)
        iRow = 3;
    const _tAccessoryInfo* pTab = r.s8GEN_POSITION == kPitcher   ? _aPitcherAccessoryInfoTab
                                  : r.s8GEN_POSITION == kCatcher ? _aCatcherAccessoryInfoTab
                                                                 : _aPlayerAccessoryInfoTab;
    const bool bRow = iRow >= 0 && iRow < CreatePlayer_kAppearanceRows;
    if (bRow)
    {
        const int iPose = pTab[iRow].iPose;
        // A pitcher's three pose flags exclude one another, so all are cleared before one is set.
        // With -1 none is set again; with 0 this block is skipped and the last pose stays.
        if (r.s8GEN_POSITION == kPitcher && iPose != 0)
        {
            d.bBatter = d.bPitcher = d.bStretch = 0;
            d.bBatter = iPose == 1 ? 1 : 0;
            d.bPitcher = iPose == 2 ? 1 : 0;
            d.bStretch = iPose == 3 ? 1 : 0;
        }
        else if (iPose == 1)
            d.bBatter = 1;
        else if (iPose == -1)
            d.bBatter = 0;
    }
    else
        d.bBatter = 0;
    // The head and dress of the pose shown.
    _Body_tBody& body = d.BodyCreateAPlayer;
    // Filled on each update so that changes to the working record show at once. The head comes
    // before the accessories because fillData takes the head's texture.
    body.mHeadData.initialize(&r, true);
    // Role 0 is the fielding gear.
    int iRole = CLACCESSORY_ROLE_PITCHER;
    // Starts from the throwing hand and is replaced by the batting side at bat. A switch hitter is
    // not left here, which agrees with _RightHanded.
    bool bLeft = r.cGEN_THROWS == 'L';
    if (d.bBatter != 0)
    {
        iRole = CLACCESSORY_ROLE_BATTER;
        bLeft = r.cGEN_BATS == 'L';
    }
    else if (r.s8GEN_POSITION == kCatcher)
        iRole = iRow == 2 ? CLACCESSORY_ROLE_CATCHER_NOMASK : CLACCESSORY_ROLE_CATCHER;
    // The role follows the pose: batting gear at bat, catcher's gear for a catcher otherwise, with
    // the mask left off on row 2, and the fielding role for everyone else.
    body.mAccessoryData.fillData(body.mHeadData.mpTexture, &r, iRole, kClub, 0, bLeft);
    // Off the appearance rows the dress is still refreshed, but the camera stays where it was.
    if (!bRow)
        return;
    // Left-handers are drawn mirrored, so the table's joint is exchanged for its partner on the
    // other side. At bat 18 becomes 40, 4 becomes 9 and 3 becomes 8; in the field only 20 becomes
    // 42. Joints such as 12 and 13 are the same for both sides.
    int j = pTab[iRow].iJoint;
    if (d.bBatter != 0 && r.cGEN_BATS != 'R' && r.cGEN_BATS != 'S')
        j = j == 18 ? 40 : j == 4 ? 9 : j == 3 ? 8 : j;
    else if (d.bBatter == 0 && r.cGEN_THROWS != 'R' && j == 20)
        j = 42;
    d.vCameraAtTargetPos = _Joint(j);
    d.vPositionPlayer = _Joint(1);
    d.vPositionPlayer.fZ = 0.0f;
    // The game's joints are in feet with z up: a row's joint is looked at from 6.5 ft in front;
    // the wide view (joint 12) stands back 12.5 ft and looks at the middle of the body.
    float fDistance = 6.5f;
    if (j == 12)
    {
        d.vCameraAtTargetPos.fZ = kWideViewHeight;
        fDistance += 6.0f;
    }
    // The camera's goal differs from its target only in x, so once both have settled the view is
    // level and straight along the x axis. The eye point and the look-at point are eased
    // separately.
    d.vCameraFromTargetPos = d.vCameraAtTargetPos;
    d.vCameraFromTargetPos.fX += fDistance;
    d.vCameraFromPos = {_Ease(d.vCameraFromPos.fX, d.vCameraFromTargetPos.fX),
                        _Ease(d.vCameraFromPos.fY, d.vCameraFromTargetPos.fY),
                        _Ease(d.vCameraFromPos.fZ, d.vCameraFromTargetPos.fZ)};
    d.vCameraAtPos = {_Ease(d.vCameraAtPos.fX, d.vCameraAtTargetPos.fX),
                      _Ease(d.vCameraAtPos.fY, d.vCameraAtTargetPos.fY),
                      _Ease(d.vCameraAtPos.fZ, d.vCameraAtTargetPos.fZ)};
}

// Ends the 2D scene and opens the 3D shell scene over a cleared depth buffer; false when the
// scene cannot begin (nothing is then drawn and no render state is set).
bool _BeginDraw()
{
    ZUDRender_EndScene(Mn_pScene2DShell);
    RwCamera* pCamera = D().pCameraRW;
    if (pCamera == nullptr)
        return false;
    const RwRGBA black = {0, 0, 0, 255};
    // Only depth is cleared, which leaves the 2D picture already drawn standing behind the player.
    RwCameraClear(pCamera, const_cast<RwRGBA*>(&black), rwCAMERACLEARZ);
    if (ZUDRender_BeginScene(Mn_pScene3DShell) == nullptr)
        return false;
    ShellDMV_Set3DShellDrawn(1);
    RwRenderStateSet(rwRENDERSTATECULLMODE, reinterpret_cast<void*>(rwCULLMODECULLBACK));
    RwRenderStateSet(rwRENDERSTATEZTESTENABLE, reinterpret_cast<void*>(1));
    RwRenderStateSet(rwRENDERSTATEZWRITEENABLE, reinterpret_cast<void*>(1));
    RwRenderStateSet(rwRENDERSTATESHADEMODE, reinterpret_cast<void*>(rwSHADEMODEGOURAUD));
    RwRenderStateSet(rwRENDERSTATEVERTEXALPHAENABLE, reinterpret_cast<void*>(1));
    RwRenderStateSet(rwRENDERSTATESRCBLEND, reinterpret_cast<void*>(rwBLENDSRCALPHA));
    RwRenderStateSet(rwRENDERSTATEDESTBLEND, reinterpret_cast<void*>(rwBLENDINVSRCALPHA));
    RwRenderStateSet(rwRENDERSTATETEXTUREFILTER, reinterpret_cast<void*>(rwFILTERLINEAR));
    return true;
}

}  // namespace

createPlayer::~createPlayer() = default;

// May be called on every page load: it returns at once when the objects exist or an earlier try
// failed. bObjectsMade is set at the very end, so the other methods do not see a half-built
// preview.
void CreatePlayer_Init()
{
    createPlayer& d = D();
    if (d.bObjectsMade != 0 || _bInitFailed)
        return;
    if (!AnimTitle_InGameInit(281600, 1572864))
    {
        // Said once a shell: the pages work without their preview.
        DIAG("create-a-player: no animation memory for the preview");
        _bInitFailed = true;
        return;
    }
    AnimationManager_OpenDirFile();
    DataBody_RwCreatePlayerInit();
    d.pPlayerHier = AnimTitle_pPlayerHier;
    d.pBatHier = AnimTitle_pBatHier;
    // The clump and both skeletons are needed together. If one is missing, what was opened so far
    // is closed in reverse order, because CreatePlayer_Destroy does nothing while bObjectsMade is
    // 0.
    if (DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_PLAYER_D00) == nullptr ||
        d.pPlayerHier == nullptr || d.pBatHier == nullptr)
    {
        DIAG("create-a-player: the body models are not on the disc; no preview");
        _bInitFailed = true;
        DataBody_RwCreatePlayerDestroy();
        AnimationManager_CloseDirFile();
        AnimTitle_InGameDestroy();
        return;
    }
    DrawSkin_InitWithHier(&d.DrawSkinBat, d.pBatHier, &AnimationTitle_pAnimDataBatList);
    DataBody_RwDrawSkinBatInit(&d.DrawSkinBat);
    d.bBatShown = 0;
    d.pDrawSkinBat = &d.DrawSkinBat;
    DataBody_RwAnimatorBodyInit(1);
    _Body_tBody& body = d.BodyCreateAPlayer;
    // The body is given the address of the editor's working record, not that of pCurrentPlayer.
    Body_Init(&body, CHAR_TYPE_PLAYER, BODY_MODEL_PLAYER, &_createPlayerGuru.tTempPlayer);
    DrawSkin_InitWithHier(&body.anim.drawSkin, d.pPlayerHier, &AnimationTitle_pAnimDataBodyList);
    DataBody_RwDrawSkinPlayerInit(&body.anim.drawSkin);
    Body_HandInit(&body);
    body.iLOD = 0;
    Body_AnimatorNew(&body);
    d.pDrawSkinPlayer = &body.anim.drawSkin;
    ClAccessory::initTeamMaterials(kClub, 0, kClub, 0);
    _SetSpeedLimits();
    _Light();
    d.pCameraRW = Mn_GetCamera3DShell();
    // 999 stands for no heap mark pushed; _UnloadPlayer tests for it before popping.
    d.iHeapInx = 999;
    d.bObjectsMade = 1;
}

// The failure latch is cleared even when nothing was built, so the next CreatePlayer_Init tries
// again. A loaded player is unloaded first, while the skins and animation memory he uses still
// exist.
void CreatePlayer_Destroy()
{
    createPlayer& d = D();
    _bInitFailed = false;
    if (d.bObjectsMade == 0)
        return;
    _UnloadPlayer();
    // _DrawPlayer leaves the body pointing at the bat's skin, so the link is cut before the bat is
    // destroyed.
    d.BodyCreateAPlayer.anim.pDrawSkinBat = nullptr;
    DrawSkin_FreeAnimation(&d.DrawSkinBat);
    DataBody_RwDrawSkinBatDestroy(&d.DrawSkinBat);
    Body_AnimatorDelete(&d.BodyCreateAPlayer);
    DataBody_RwAnimatorBodyDestroy();
    Body_Destroy(&d.BodyCreateAPlayer);
    DataBody_RwCreatePlayerDestroy();
    AnimationManager_CloseDirFile();
    AnimTitle_InGameDestroy();
    d.pDrawSkinPlayer = nullptr;
    d.pDrawSkinBat = nullptr;
    d.pCameraRW = nullptr;
    d.bObjectsMade = 0;
}

void CreatePlayer_Update()
{
    if (D().bPlayerInited == 0)
        return;
    // The animation goes first because the camera aims at joint positions of the pose just
    // evaluated.
    _Animate();
    _UpdateCamera();
}

void CreatePlayer_CamInit()
{
    createPlayer& d = D();
    d.iScreenWidth = 640;
    d.iScreenHeight = 448;
    d.iWindowWidth = 192;
    d.iWindowHeight = 336;
    // The view starts from this corner and eases to the first row's target, so a newly loaded
    // player is approached gradually.
    d.vCameraFromPos = _v3CamLocation;
    d.vCameraAtPos = _v3CamViewAt;
    // In radians, about 17 degrees across the window's width.
    d.f32FOV = 0.2967f;
    Cam_Init(&d.camera, &d.vCameraFromPos, &d.vCameraAtPos, 0.0f, d.f32FOV);
    // Must be set before CreatePlayer_CamUpdate below, which does nothing without it.
    d.bViewInited = 1;
    CreatePlayer_CamRwInit();
    CreatePlayer_CamUpdate();
}

void CreatePlayer_CamRwInit()
{
    createPlayer& d = D();
    d.pCameraRW = Mn_GetCamera3DShell();
    if (d.pCameraRW == nullptr)
        return;
    RwCameraSetNearClipPlane(d.pCameraRW, kNear);
    RwCameraSetFarClipPlane(d.pCameraRW, kFar);
    CreatePlayer_CamRwSetViewWindow();
}

void CreatePlayer_CamRwSetViewWindow()
{
    createPlayer& d = D();
    if (d.pCameraRW == nullptr)
        return;
    // The window's height keeps the full screen's pixel shape (0.825 x 0.9333 of its width on
    // 640 x 448) over the 192 x 336 window, so the player is not drawn wider than he is.
    const float t = std::tan(d.f32FOV / 2.0f);
    // The product is 1.1, so the window height is t * 1.1 * 336 / 192 = 1.925 * t. With t about
    // 0.1494 that gives roughly 0.288. Changing the window's size in CreatePlayer_CamInit carries
    // through here.
    const float fPixelShape = 0.825f * 0.93333334f * (640.0f / 448.0f);
    const RwV2d window = {t, t * fPixelShape * float(d.iWindowHeight) / float(d.iWindowWidth)};
    RwCameraSetViewWindow(d.pCameraRW, &window);
}

void CreatePlayer_CamUpdate()
{
    createPlayer& d = D();
    if (d.bViewInited == 0)
        return;
    // Takes over the positions _UpdateCamera eased last; nothing is moved here, so drawing twice
    // without an update gives the same view.
    Cam_Set(&d.camera, &d.vCameraFromPos, &d.vCameraAtPos, 0.0f, d.f32FOV);
    Cam_Update(&d.camera);
    CreatePlayer_RwCamera_Update(d.pCameraRW, &d.camera);
}

void CreatePlayer_RwCamera_Update(RwCamera* pCamera, Camera_tCamera* pGameCamera)
{
    if (pCamera == nullptr || pGameCamera == nullptr)
        return;
    // The shared conversion places the frame; the preview keeps its own clip planes and window.
    RwCamera_Update(pCamera, pGameCamera);
    RwCameraSetNearClipPlane(pCamera, kNear);
    RwCameraSetFarClipPlane(pCamera, kFar);
    CreatePlayer_CamRwSetViewWindow();
}

// Picks the next entry of a_iAnimationList for the current pose. b is the start of the group and L
// its length: the idles are 0 and 10, the stance is 10 and 1, so a batter gets entry 10 each time.
Motion_eAnim _GetNewAnimation()
{
    createPlayer& d = D();
    int b = 0, L = kIdles;
    if (d.bBatter != 0)
        b = kStance, L = 1;
    else if (d.bStretch != 0)
        b = 0, L = kStretch + 1;
    else if (d.bPitcher != 0)
        b = 0, L = kWindup + 1;
    if (d.bBatter == 0 && (d.bPitcher != 0 || d.bStretch != 0))
    {
        // The pose's own delivery, over and over.
        d.iCurrentAnimIndex = d.bStretch != 0 ? kStretch : kWindup;
        return static_cast<Motion_eAnim>(d.a_iAnimationList[d.iCurrentAnimIndex]);
    }
    // The wrap also handles an index left by a delivery: coming back to the idles from 11, it
    // becomes 12, is past the 10 idles and restarts at 0.
    if (++d.iCurrentAnimIndex >= L)
        d.iCurrentAnimIndex = 0;
    return static_cast<Motion_eAnim>(d.a_iAnimationList[b + d.iCurrentAnimIndex]);
}

// Does nothing when a player is already loaded or when the models could not be built, so the pages
// may call it freely.
void _LoadAPlayer()
{
    createPlayer& d = D();
    CreatePlayer_Init();
    if (d.bPlayerInited != 0 || d.bObjectsMade == 0)
        return;
    const Stats_tDBForm& r = _Record();
    // Only a league player's record needs the edit resources; a created player is marked 'Y' and
    // skips them. The flag makes _UnloadPlayer release them only if they were loaded here.
    if (!_IsCreated() && Mn_GetResources() != nullptr)
    {
        Mn_GetResources()->loadEditPlayer(&r);
        d.bEditResourcesLoaded = 1;
    }
    d.iHeapInx = Mem_PushHeapFunc();
    CreatePlayer_CamInit();
    d.AccData.fillData(d.BodyCreateAPlayer.mHeadData.mpTexture, &r, 0, kClub, 0, false);
    d.AccData.setCurrent();
    d.bBatter = 0;
    for (int i = 0; i < kIdles; ++i)
        d.a_iAnimationList[i] = _aIdles[i];
    d.a_iAnimationList[kStance] = Mot_anim_bpwaghi;
    d.a_iAnimationList[kWindup] = aiWindupAnimations[0];
    d.a_iAnimationList[kStretch] = aiStretchAnimations[0];
    d.iCurrentAnimIndex = 1;
    // Set before the CreatePlayer_Update at the end, which returns at once without it.
    d.bPlayerInited = 1;
    d.iLoopCount = 0;
    // The last-seen values are primed with the current ones, or the first _Animate would take them
    // for a change and replace the animation started below.
    d.bLastBatter = d.bBatter;
    d.bLastRightHanded = _RightHanded() ? 1 : 0;
    _SetAnimation(d.a_iAnimationList[0], d.bLastRightHanded ? 0 : 1);
    CreatePlayer_Update();
}

void _UnloadPlayer()
{
    createPlayer& d = D();
    if (d.bPlayerInited == 0)
        return;
    // The animations are freed before the heap mark pushed by _LoadAPlayer is popped.
    if (d.pDrawSkinPlayer != nullptr)
        DrawSkin_FreeAnimation(d.pDrawSkinPlayer);
    DrawSkin_FreeAnimation(&d.DrawSkinBat);
    if (d.iHeapInx >= 0 && d.iHeapInx != 999)
        Mem_PopHeapFunc(d.iHeapInx);
    d.iHeapInx = 999;
    d.camera = {};
    d.bViewInited = 0;
    d.bPlayerInited = 0;
    d.bBatShown = 0;
    if (d.bEditResourcesLoaded != 0 && Mn_GetResources() != nullptr)
        Mn_GetResources()->unloadEditPlayer();
    d.bEditResourcesLoaded = 0;
}

void _DrawPlayer()
{
    createPlayer& d = D();
    if (d.bPlayerInited == 0)
        return;
    // The 2D mesh batch must be closed before the scene changes, and is opened again at the end
    // for the movie's remaining drawing.
    CMesh::EndDraw();
    CreatePlayer_CamUpdate();
    d.pDrawSkinPlayer->bDoDraw = 1;
    if (_BeginDraw())
    {
        SkinGenericNewFrame();
        _Body_tBody& body = d.BodyCreateAPlayer;
        // Linked anew for each draw, so a pose without a bat is drawn with empty hands.
        body.anim.pDrawSkinBat = d.bBatShown != 0 ? &d.DrawSkinBat : nullptr;
        body.bAnimateDone = 0;
        Body_Animate(&body, 0.0f);
        Body_Draw(&body, DataBodyRW_GetDataBodyRpClump(DATABODY_CLUMP_PLAYER_D00), nullptr, 0);
        ZUDRender_EndScene(Mn_pScene3DShell);
    }
    // Runs whether or not the 3D scene opened, because _BeginDraw has ended the 2D scene in both
    // cases.
    ZUDRender_BeginScene(Mn_pScene2DShell);
    CMesh::BeginDraw();
}
