#pragma once
// A body's head: the player's own head model (or a generic one) from the resource manager, drawn
// on the body's skeleton. The face-animation fields are carried for the face animations; nothing
// fills or reads them yet, and the animation hooks are empty.

#include <cstdint>

struct RpClump;
struct RpDMorphAnimation;
struct RwTexture;
struct Stats_tDBForm;

class ClHead final
{
public:
    RpDMorphAnimation* mpAnimation = nullptr;
    RwTexture* mpTexture = nullptr;  // the texture of the model's last material
    RpClump* mpModel = nullptr;
    float mElapsedTime = 0.0f;
    float mMorphTargetWeights[8] = {};
    int32_t mMorphTargetIndices[8] = {};
    uint8_t mIsGeneric = 0;  // a generic head, not the player's own

    // With bDrawHead the player's head from the resource manager (none without a record or a
    // resource manager); without it, no head.
    void initialize(const Stats_tDBForm* pStats, bool bDrawHead);
    void setAnimData();
    void unsetAnimData();
};
