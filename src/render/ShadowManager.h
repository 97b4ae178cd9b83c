#pragma once
// The shadow manager's state: eight projected-shadow cameras shared among the game's
// characters, the three nearest visible ones on the sharp cameras and the next five on the
// coarse ones.

#include "src/render/ProjTexShadow.h"

struct Char_tCharacter;
struct tagShadow_CameraCacheEntry;
struct tagShadow_CameraCache;

constexpr int kShadowMaxCharacters = 70;
constexpr int kShadowNumCameras = 8;

struct tagShadow_ShadowCharacter
{
    signed char updateRate;
    unsigned char forceShadowUpdate;
    unsigned int iLastRenderFrame;
    float fSqrDistanceFromCamera;  // cm^2; 1e10 when not visible
    Char_tCharacter* pCharacter;
    tagShadow_CameraCacheEntry* pCacheEntry;
};

struct tagShadow_CameraCacheEntry
{
    tagShadow_CameraCache* pParentCache;
    tagProjTexShadowCam* pShadowCam;
    tagShadow_ShadowCharacter* pCharacter;  // the last holder
};

struct tagShadow_CameraCache
{
    int entryCount;
    tagShadow_CameraCacheEntry* pEntryList;
    int freeCount;
    tagShadow_CameraCacheEntry** pFreeList;  // top: pFreeList[freeCount - 1]
};

struct tagShadow_CharacterList
{
    int numCharacters;
    tagShadow_ShadowCharacter character[kShadowMaxCharacters];
};

struct tagShadow_CharacterPtrList
{
    int numCharacters;
    tagShadow_ShadowCharacter* pCharacter[kShadowMaxCharacters];
};

struct tagShadow_Data
{
    tagShadow_CharacterList characterList;
    tagShadow_CharacterPtrList visibleList;  // sorted by distance
    int m_numProjTexShadowCam;
    tagProjTexShadowCam m_projTexShadowCamList[kShadowNumCameras];
    tagShadow_CameraCache m_cameraCache[2];
};

extern tagShadow_Data g_shadowData;

int Shadow_InitProjTexShadows();
void Shadow_ShutdownProjTexShadows();
void Shadow_UpdateCharacterList();
void Shadow_AssignCharacterCameras();
int Shadow_CompareDistanceFromCamera(const void* a, const void* b);
// Sorts candidates by decreasing priority.
int Shadow_PrioritySortFunc(const void* a, const void* b);
int Shadow_IsSameCharacter(Char_tCharacter* pCharacter, int iType, int iRole);
// The render priority of a holder last rendered before draw frame `iFrame`.
float Shadow_Priority(const tagShadow_ShadowCharacter* pCharacter, unsigned int iFrame);
