#pragma once
// Head tracking's joint call-back record, as a skinned instance carries it: the call-back that
// turns one skeleton node after its matrix is computed, and what it needs to find the instance.
// The tracking itself comes with the heads; until then nothing attaches a call-back.

#include "src/anim/Hier.h"

struct _ANIMSEQ;

struct _GameAnim_JointCallBackData
{
    tHierarchy* pHier;   // the skeleton being evaluated, filled when the call-back attaches
    _ANIMSEQ* pAnimSeq;  // the instance's sequence, filled likewise
    int siJointIndex;    // the node the call-back runs after
    Hier_tNodeCallback pPostCallBackFunction;
};
