#pragma once
// Body data: the body models by resource-manager slot with the maps from their skeleton nodes to
// the game's joints, the global list of 25 draw instances (the bat, the ball and the HUD
// markers), the staged loading of a game's body data, and the animator pool (an engine frame and
// hierarchy for a body and each hand per active character).

#include <cstdint>

#include "src/render/DrawSkin.h"

struct Game_tSettings;
struct RpClump;
struct RpHAnimHierarchy;
struct RtAnimAnimation;
struct RwFrame;
class ClAccessory;

// A body model. The resource manager owns the model and its animation.
struct _DataBodyRW_tClump
{
    RpClump* pRpClump;
    RtAnimAnimation* pRpHAnimAnimation;  // the model's engine animation; null without a joint map
    int siCloneIndex;                    // -1
    int* psiRW2GMXJointIndexMap;         // model skeleton node to game joint, or null
    int siJointMapNodes;                 // entries of that map
    void* pClumpInfo;                    // null
};

// Model indices (the resource manager's model slots).
enum DataBody_eClump : int
{
    DATABODY_CLUMP_PLAYER_D00 = 0,
    DATABODY_CLUMP_PLAYER_D05 = 1,
    DATABODY_CLUMP_PLAYER_D07 = 2,
    DATABODY_CLUMP_RIGHTHAND = 4,
    DATABODY_CLUMP_LEFTHAND = 5,
    DATABODY_CLUMP_UMPIRE = 6,
    DATABODY_CLUMP_BAT = 7,
    DATABODY_CLUMP_BALL = 9,
    DATABODY_CLUMP_CATCHCIRCLE = 10,
    DATABODY_CLUMP_FIELDERCIRCLE = 11,
    DATABODY_CLUMP_BATTINGCIRCLE = 12,
    DATABODY_CLUMP_PITCHCIRCLE = 13,
    DATABODY_CLUMP_STRIKEZONEBOTTOM = 14,
    DATABODY_CLUMP_PITCHCURSOR = 15,
    DATABODY_CLUMP_BALLPENUMBRA = 16,
    DATABODY_CLUMP_BALLSHADOW = 17,
    DATABODY_CLUMP_STRIKEZONE3D = 20,
    DATABODY_CLUMP_BALLZONE3D = 23,
    DATABODY_CLUMP_ENVIRONMENT = 24,  // taken from the resource manager when drawn
};
constexpr int DATABODY_CLUMPS = 24;
extern _DataBodyRW_tClump DataBody_apClumps[DATABODY_CLUMPS];

// Joint maps (-1, -2 and -4 mark nodes without a game joint).
constexpr int DATABODY_BODY_NODES = 32;
constexpr int DATABODY_HAND_NODES = 18;
constexpr int DATABODY_BAT_NODES = 4;
extern int DataBody_siaRW2GMXLod00IndexMap[DATABODY_BODY_NODES];
extern int DataBody_siaRW2GMXLod05IndexMap[DATABODY_BODY_NODES];
extern int DataBody_siaRW2GMXHandLeft00IndexMap[DATABODY_HAND_NODES];
extern int DataBody_siaRW2GMXHandRight00IndexMap[DATABODY_HAND_NODES];
extern int DataBody_siaRW2GMXBatIndexMap[DATABODY_BAT_NODES];
// Every draw instance's parent map: zero.
constexpr int DATABODY_PARENT_MAP = 66;
extern int DataBody_aiHierHighParentMap[DATABODY_PARENT_MAP];

// The global draw instances.
constexpr int DATABODY_DRAWSKINS = 25;
constexpr int DATABODY_SLOT_BALL = 11;
constexpr int DATABODY_SLOT_BAT = 20;
extern _DrawSkinlist DataBody_gDrawSkinList;
// The uniforms of the two hand models.
extern ClAccessory accessoryDataLeftHand;
extern ClAccessory accessoryDataRightHand;

// Placeholder engine animations, taken once at cold start from the resource manager (null until
// then or when it has none).
extern RtAnimAnimation* DataBody_pRtAnimPlaceholderPlayer;
extern RtAnimAnimation* DataBody_pRtAnimPlaceholderBat;
void DataBody_RwLoadPlaceholderAnimationPlayer();
void DataBody_RwLoadPlaceholderAnimationBat();

// Loading stages of a game (resumable: the next step, 0 when done).
void DataBody_InitDrawSkinList();
int DataBody_RwLoad(int iIteration, Game_tSettings* psettings);
int DataBody_InitWorldDrawSkins(int iIteration, Game_tSettings* psettings);
int DataBody_InitHUDDrawSkins(int iIteration, Game_tSettings* psettings);
void DataBody_RwUnLoad();
int DataBody_RwLoadDataBodyClumps();
void DataBodyRw_LoadClump(_DataBodyRW_tClump* pclump, int iModel);
void DataBodyRw_DestroyClump(_DataBodyRW_tClump* pclump);
// Create-a-player: the seven models of the preview (answers 0), and their release (answers 1).
int DataBody_RwCreatePlayerInit();
int DataBody_RwCreatePlayerDestroy();

// Null for an index outside the table.
_DataBodyRW_tClump* DataBodyRW_GetDataBodyClump(int iIndex);
RpClump* DataBodyRW_GetDataBodyRpClump(int iIndex);
int* DataBodyRw_GetAnimTable(int iIndex);
int DataBodyRw_GetAnimTableNodes(int iIndex);

void DataBody_RwInitClumpPlayerLod(RpClump* pclump);
void DataBody_RwRpHAnimHierarchyInit(RpHAnimHierarchy* phier, RtAnimAnimation* panim);
// A frame at identity carrying a hierarchy of its own shaped like phier (null: neither).
void DataBody_RwFrameRpHAnimHierarchyCreate(RwFrame** ppframe, RpHAnimHierarchy** pphierOut,
                                            const RpHAnimHierarchy* phier, RtAnimAnimation* panim);
void DataBody_RwFrameRpHAnimHierarchyDestroy(RwFrame** ppframe, RpHAnimHierarchy** pphier);

// Binding draw instances to models.
void DataBody_RwDrawSkinClumpInit(_DrawSkin_tDrawSkin* pdrawskin, _DataBodyRW_tClump* pclump,
                                  RtAnimAnimation* panim);
void DataBody_RwDrawSkinClumpInitNoAnimInit(_DrawSkin_tDrawSkin* pdrawskin,
                                            _DataBodyRW_tClump* pclump, RtAnimAnimation* panim);
void DataBody_RwDrawSkinPlayerInit(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinUmpireInit(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinBatInit(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinPlayerDestroy(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinUmpireDestroy(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinClumpDestroyNoAnimDestroy(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinBatDestroy(_DrawSkin_tDrawSkin* pdrawskin);
void DataBody_RwDrawSkinAnimatePlayer(_DrawSkin_tDrawSkin* pdrawskin, float fElapsed);
void DataBody_RwDrawSkinAnimateBat(_DrawSkin_tDrawSkin* pdrawskin, float fElapsed);
void DataBody_RwDrawSkinHudInit();

// ---- Animator pool ----
struct _Animator_tAnimatorResource
{
    int32_t bUsed;
    RwFrame* pRwFrameBody;
    RpHAnimHierarchy* pRpHAnimHierarchyBody;
    RwFrame* pRwFrameLeftHand;
    RpHAnimHierarchy* pRpHAnimHierarchyLeftHand;
    RwFrame* pRwFrameRightHand;
    RpHAnimHierarchy* pRpHAnimHierarchyRightHand;
};

struct _Animator_tAnimator
{
    int siNumSlots;
    _Animator_tAnimatorResource* pAnimatorResource;
};

// 48 slots in a game, 1 on the create-a-player screen; the table has room for 48.
constexpr int BODY_ANIMATOR_SLOTS = 48;
extern _Animator_tAnimator DataBody_RwpAnimatorBody;

void Animator_Init(_Animator_tAnimator* panimator, int iSlots);
// The first free slot, now taken; null when every slot is in use.
_Animator_tAnimatorResource* Animator_pGetAnimatorResource(_Animator_tAnimator* panimator);
void Animator_ReturnAnimatorResource(_Animator_tAnimator* panimator,
                                     _Animator_tAnimatorResource* presource);
void Animator_Destroy(_Animator_tAnimator* panimator);

void DataBody_RwAnimatorBodyInit(int iSlots);
void DataBody_RwAnimatorBodyDestroy();
// Slots in use.
int DataBody_AnimatorsInUse();
