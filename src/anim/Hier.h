#pragma once
// Skeletons and their evaluation. A skeleton is a flat array of nodes, parents before children,
// whose flags say how the walk moves between parent matrices; evaluation turns one local
// transform per node (a pose) under a root matrix into one matrix per node, walking the array
// once with a small stack of saved parent indices. Matrices are row-vector, translation in the
// fourth row. Units are feet.

#include <cstdint>

#include "src/core/math/Matrix.h"
#include "src/core/math/Vector.h"

// One node's local transform. The arrays start on a 16-byte boundary.
struct Pose_TransformData
{
    Vector4_structVector quat;  // unit rotation (x, y, z, w)
    Vector3_tVector trans;
    float f32pad;  // set to 1 by the evaluation, so trans reads as a point
};
static_assert(sizeof(Pose_TransformData) == 32);

struct tHierarchyNode;
using Hier_tNodeCallback = void (*)(tHierarchyNode* pNode, int iNodeIndex);

// u32_type bits read by the evaluation; 0x8 is set on every node of the game's skeletons and
// not read.
constexpr uint32_t HIER_NODE_COMPUTE = 0x1;  // compute the matrix from the pose transform
constexpr uint32_t HIER_NODE_PUSH = 0x2;     // save the current parent before this node
constexpr uint32_t HIER_NODE_POP = 0x4;      // the next node's parent is the saved one
constexpr uint32_t HIER_NODE_POST_CALLBACK = 0x20;

struct tHierarchyNode
{
    uint32_t u32_UID;
    uint32_t u32_type;
    Vector3_tVector restTranslation;       // relative to the parent
    Vector4_structVector restOrientation;  // all zero means the unit rotation
    Hier_tNodeCallback xform_Callback;     // not called by the evaluation
    void* callback_data;                   // for the post callback
    Hier_tNodeCallback pre_Callback;       // not called by the evaluation
    Hier_tNodeCallback post_Callback;      // after the node's matrix, with 0x20
};

// The walk's state. One stack serves every skeleton, sized for the deepest nesting of pushes.
struct _Mstack_tMStack
{
    Matrix4x4_tMatrix* pMatrix4x4CTM;      // parent matrix of the next node
    Matrix4x4_tMatrix* pMatrix4x4Current;  // where the next node's matrix goes
    Matrix4x4_tMatrix* pMatrix4x4Stack;    // the output array
    uint32_t u32MaxStackDepth;             // capacity of the index stack in bytes
    uint32_t u32Mstack_stack_depth;
    int32_t s32Mstack_next_free_index;  // saved parent indices
    int8_t* pMstack_stack;              // saved parent node indices, one signed byte each
    int8_t* pMstack_context;
};

// The root matrix of the evaluation in progress.
extern Matrix4x4_tMatrix Mstack_CTM;

struct tHierarchy
{
    uint32_t u32_UID;
    _Mstack_tMStack* pMStack;
    uint8_t maplist_length;
    uint8_t* maplist;  // per pose slot, the node whose rest transform initialises it
    uint8_t num_nodes;
    tHierarchyNode* nodes;
    float fScale;                        // not read by the evaluation
    Matrix4x4_tMatrix* aMatrix;          // the last evaluation's output
    Pose_TransformData* pTransformData;  // the last evaluation's pose
};

void Hierarchy_Init(tHierarchy* a_pHierarchy, _Mstack_tMStack* a_pMStack);
uint32_t Hier_NumAnimatedNodes(const tHierarchy* a_pHierarchy);

// Takes the index stack ("Mstack_stack", a_u32MaxDepth bytes) from the permanent animation
// heap. Answers false when the heap cannot give it (the stack then has no capacity).
[[nodiscard]] bool Mstack_Init(_Mstack_tMStack* a_pMStack, uint32_t a_u32MaxDepth);
// Empties the index stack; the root matrix becomes the identity, the output array a_pMatrix4x4
// with its first matrix the identity.
void Mstack_Reset(_Mstack_tMStack* a_pMStack, Matrix4x4_tMatrix* a_pMatrix4x4);

// Evaluates the skeleton under a_pInputMatrix (the identity when null) into a_matrix, one matrix
// per node, from a_pTransformData, one transform per node. A node without 0x1 leaves its matrix
// as it was (matrix 0 is the identity then). A push beyond the index stack, or a pop of an empty
// one, stops the walk there with a diagnostic and answers false. The scale is not read.
bool Hier_EvaluateHierarchy(tHierarchy* a_pHierarchy, const Matrix4x4_tMatrix* a_pInputMatrix,
                            Matrix4x4_tMatrix* a_matrix, Pose_TransformData* a_pTransformData,
                            const Vector3_tVector* scale);
