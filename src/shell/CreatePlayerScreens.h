#pragma once
// The create-a-player screens: the pool list, the summary, the identity page, the appearance
// page with the 3D preview of the player and the six rating pages; the same pages edit a league
// player for the roster editor. One handler (CreatePlayer_CBH) answers them all; the preview is
// the one createPlayer object _playerDrawInfo.

#include <cstdint>

#include "src/anim/Body.h"
#include "src/anim/ClAccessory.h"
#include "src/anim/MotionEnums.h"
#include "src/core/math/Vector.h"
#include "src/render/Camera.h"
#include "src/render/DrawSkin.h"

struct DMV_CallBackInfo;
struct RwCamera;
struct tHierarchy;

// The preview: the body with its head, accessories and bat, posed by the appearance row shown
// and framed by a camera that eases toward the row's focus joint.
class createPlayer
{
public:
    ~createPlayer();

    tHierarchy* pPlayerHier;
    tHierarchy* pBatHier;
    Camera_tCamera camera;
    Vector3_tVector vPositionPlayer;
    Vector3_tVector vOrientationPlayer;
    int32_t iScreenWidth;
    int32_t iScreenHeight;
    int32_t iWindowWidth;
    int32_t iWindowHeight;
    Vector3_tVector vCameraFromPos;  // feet
    Vector3_tVector vCameraFromTargetPos;
    Vector3_tVector vCameraAtPos;
    Vector3_tVector vCameraAtTargetPos;
    float f32FOV;  // radians
    _DrawSkin_tDrawSkin DrawSkinBat;
    _DrawSkin_tDrawSkin* pDrawSkinPlayer;
    _DrawSkin_tDrawSkin* pDrawSkinBat;
    ClAccessory AccData;
    _Body_tBody BodyCreateAPlayer;
    int32_t bBatter;  // which pose the preview shows
    int32_t bPitcher;
    int32_t bStretch;
    int32_t bPlayerInited;
    int32_t bChangedBattingAnimation;
    int32_t bChangedPitchingAnimation;
    int32_t a_iAnimationList[13];  // Motion_eAnim: ten idles, stance, windup, stretch
    int32_t iCurrentAnimIndex;
    int32_t bViewInited;
    int32_t iHeapInx;
    int32_t iVHeapInx;
    int32_t bViewSet;
    RwCamera* pCameraRW;
    // Not a field of the console's object: whether CreatePlayer_Init made the kit objects, so
    // CreatePlayer_Destroy and the drawing know there is something to use.
    int32_t bObjectsMade;
    int32_t bBatShown;
    int32_t iLoopCount;
    int32_t bLastBatter;
    int32_t bLastRightHanded;
    int32_t bEditResourcesLoaded;
};
extern createPlayer _playerDrawInfo;

// The handler of every create-a-player and edit-player screen (the import screens go on to the
// pool's import handler); null for other screens.
void* CreatePlayer_CBH(DMV_CallBackInfo* cbInfo);

// The preview's objects: made when a page first loads a player (inside the pool list's heap
// mark), released when the pool list is left and when the shell ends. Init does nothing once
// made, or once it failed in this shell (the pages then work without a preview).
void CreatePlayer_Init();
void CreatePlayer_Destroy();
// One frame of the preview: animation, then the camera's easing.
void CreatePlayer_Update();
void CreatePlayer_CamInit();
void CreatePlayer_CamRwInit();
void CreatePlayer_CamUpdate();
void CreatePlayer_RwCamera_Update(RwCamera* pCamera, Camera_tCamera* pGameCamera);
void CreatePlayer_CamRwSetViewWindow();

// The shown player's preview is loaded once until unloaded.
void _LoadAPlayer();
void _UnloadPlayer();
// Draws the preview into the 3D shell camera between the movie's 2D drawing.
void _DrawPlayer();
Motion_eAnim _GetNewAnimation();

// The focus tables of the appearance rows: the pose (1 batter, 2 windup, 3 stretch, -1 none,
// 0 keep) and the joint the camera looks at.
struct _tAccessoryInfo
{
    int32_t iPose;
    float fX, fY, fZ;
    int32_t iJoint;
};
constexpr int CreatePlayer_kAppearanceRows = 13;
extern const _tAccessoryInfo _aPlayerAccessoryInfoTab[CreatePlayer_kAppearanceRows];
extern const _tAccessoryInfo _aCatcherAccessoryInfoTab[CreatePlayer_kAppearanceRows];
extern const _tAccessoryInfo _aPitcherAccessoryInfoTab[CreatePlayer_kAppearanceRows];

// The handler's page state as the tests see it.
struct CreatePlayer_tPageState
{
    int numCPScreens;
    int iRowsOnPage;
    int nRow;
    int nTopRow;
    int iFieldsAlteredOnPage;
    float fVSLefty;
    float fVSRighty;
    float fLRRatio;
    int iKeyboardLimit;  // the capacity the last name entry was opened with, terminator included
};
const CreatePlayer_tPageState& CreatePlayer_GetPageState();
