/*
 * Turns a skeleton's local transforms into one matrix per node in a single pass over the node
 * array. Hierarchy_Init attaches a matrix stack prepared by Mstack_Init, and both must come before
 * Hier_EvaluateHierarchy, which resets the stack itself. The walk keeps the parent matrix and its
 * index in step, saving the index on a push and restoring it on a pop. Node call-backs run inside
 * the walk and may change the matrix just computed, which the children then inherit.
 */
#include "src/anim/Hier.h"

#include <emmintrin.h>

#include "src/anim/AnimationMemory.h"
#include "platform/kernel/Diag.h"

// Single and global: a call-back that evaluated another skeleton would replace the root, and the
// index stack if shared, under the walk in progress.
Matrix4x4_tMatrix Mstack_CTM;

void Hierarchy_Init(tHierarchy* a_pHierarchy, _Mstack_tMStack* a_pMStack)
{
    a_pHierarchy->pMStack = a_pMStack;
}

// Counts every node, whether or not its flags ask for a matrix.
uint32_t Hier_NumAnimatedNodes(const tHierarchy* a_pHierarchy)
{
    return a_pHierarchy->num_nodes;
}

bool Mstack_Init(_Mstack_tMStack* a_pMStack, uint32_t a_u32MaxDepth)
{
    if (a_pMStack == nullptr)
    {
        return false;
    }
    // Zero until the allocation succeeds, so a failed stack refuses every push.
    a_pMStack->u32MaxStackDepth = 0;
    a_pMStack->pMstack_stack = static_cast<int8_t*>(
        AnimationMemory_Alloc(AnimationMemory_pMemHeapPermanent, "Mstack_stack", a_u32MaxDepth));
    if (a_pMStack->pMstack_stack == nullptr)
    {
        return false;
    }
    a_pMStack->u32MaxStackDepth = a_u32MaxDepth;
    a_pMStack->pMatrix4x4CTM = nullptr;
    a_pMStack->pMatrix4x4Current = nullptr;
    a_pMStack->pMatrix4x4Stack = nullptr;
    a_pMStack->pMstack_context = a_pMStack->pMstack_stack;
    a_pMStack->u32Mstack_stack_depth = a_u32MaxDepth;
    a_pMStack->s32Mstack_next_free_index = 0;
    return true;
}

// Writes the first matrix of the output, so the array needs room for at least one even if the
// skeleton has no nodes.
void Mstack_Reset(_Mstack_tMStack* a_pMStack, Matrix4x4_tMatrix* a_pMatrix4x4)
{
    a_pMStack->pMstack_context = a_pMStack->pMstack_stack;
    a_pMStack->u32Mstack_stack_depth = a_pMStack->u32MaxStackDepth;
    a_pMStack->s32Mstack_next_free_index = 0;
    Matrix4x4_Build_Identity(&Mstack_CTM);
    a_pMStack->pMatrix4x4CTM = &Mstack_CTM;
    a_pMStack->pMatrix4x4Stack = a_pMatrix4x4;
    Matrix4x4_Build_Identity(&a_pMatrix4x4[0]);
    a_pMStack->pMatrix4x4Current = &a_pMatrix4x4[0];
}

// dst = L x parent, L the rotation of q with translation t (row vectors: a point goes through L
// first). L's last column is (0, 0, 0, 1), so each row of dst mixes three rows of the parent
// (plus the parent's translation row for the fourth); dst's last column is (0, 0, 0, 1). Rows
// are whole quadwords (the matrices are 16-byte aligned).
static void _LocalTimesParent(Matrix4x4_tMatrix* dst, const Pose_TransformData* pTransform,
                              const Matrix4x4_tMatrix* parent)
{
    // The quaternion is not normalised here, so it must have unit length. Example: z = w = 0.7071,
    // a quarter turn about z, gives rows (0, 1, 0), (-1, 0, 0), (0, 0, 1). All zeros give no
    // rotation.
    const float x = pTransform->quat.fX;
    const float y = pTransform->quat.fY;
    const float z = pTransform->quat.fZ;
    const float w = pTransform->quat.fW;
    const float l[4][3] = {
        {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w)},
        {2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w)},
        {2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y)},
        {pTransform->trans.fX, pTransform->trans.fY, pTransform->trans.fZ},
    };
    // The parent is read in full before any row is stored. These loads and the store below fault
    // on an address that is not 16-byte aligned.
    const __m128 p0 = _mm_load_ps(parent->aaf[0]);
    const __m128 p1 = _mm_load_ps(parent->aaf[1]);
    const __m128 p2 = _mm_load_ps(parent->aaf[2]);
    const __m128 p3 = _mm_load_ps(parent->aaf[3]);
    // _mm_set_epi32 and _mm_set_ps take the highest lane first, so the 0 and the 1.0f belong to
    // the fourth column. Masking makes that column exact instead of carrying over the parent's.
    const __m128 xyzMask = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 wOne = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        __m128 r = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(_mm_set1_ps(l[i][0]), p0), _mm_mul_ps(_mm_set1_ps(l[i][1]), p1)),
            _mm_mul_ps(_mm_set1_ps(l[i][2]), p2));
        if (i == 3)
        {
            r = _mm_or_ps(_mm_and_ps(_mm_add_ps(r, p3), xyzMask), wOne);
        }
        else
        {
            r = _mm_and_ps(r, xyzMask);
        }
        _mm_store_ps(dst->aaf[i], r);
    }
}

// Example with four nodes, node 1 pushing and node 2 popping: 0 hangs from the root, 1 from 0
// (index 0 saved), 2 from 1, and 3 from 0 again. A node that both pushes and pops is a leaf whose
// next node shares its parent.
bool Hier_EvaluateHierarchy(tHierarchy* a_pHierarchy, const Matrix4x4_tMatrix* a_pInputMatrix,
                            Matrix4x4_tMatrix* a_matrix, Pose_TransformData* a_pTransformData,
                            const Vector3_tVector* /*scale: not read*/)
{
    _Mstack_tMStack* pStack = a_pHierarchy->pMStack;
    if (pStack == nullptr || pStack->pMstack_stack == nullptr)
    {
        DIAG("skeleton %u has no matrix stack", a_pHierarchy->u32_UID);
        return false;
    }
    Mstack_Reset(pStack, a_matrix);
    a_pHierarchy->aMatrix = a_matrix;
    a_pHierarchy->pTransformData = a_pTransformData;

    if (a_pInputMatrix != nullptr)
    {
        // Copied after Mstack_Reset, which sets the root to the identity. The reset also clears
        // a_matrix[0], so the input must not be that matrix.
        Mstack_CTM = *a_pInputMatrix;
    }
    const Matrix4x4_tMatrix* pCTM = &Mstack_CTM;
    // Index of the node pCTM points at, -1 for the root; the two must change together.
    int iSavedParent = -1;

    const int n = a_pHierarchy->num_nodes;
    for (int i = 0; i < n; ++i)
    {
        tHierarchyNode* pNode = &a_pHierarchy->nodes[i];
        const uint32_t u32Type = pNode->u32_type;
        Matrix4x4_tMatrix* pCurrent = &a_matrix[i];
        // Set before the call-back, which may write the node's matrix through it.
        pStack->pMatrix4x4Current = pCurrent;

        if (u32Type & HIER_NODE_PUSH)
        {
            // Saved indices are signed bytes: a skeleton past 127 nodes cannot push its later
            // nodes.
            if (pStack->s32Mstack_next_free_index >=
                    static_cast<int32_t>(pStack->u32MaxStackDepth) ||
                iSavedParent > INT8_MAX)
            {
                DIAG("skeleton %u: node %d pushes beyond the index stack of %u",
                     a_pHierarchy->u32_UID, i, pStack->u32MaxStackDepth);
                return false;
            }
            // An index of 128 would be stored as -128, and the pop would take that negative value
            // for the root.
            pStack->pMstack_stack[pStack->s32Mstack_next_free_index++] =
                static_cast<int8_t>(iSavedParent);
        }
        // A node without this bit still becomes the parent of the next one unless it pops, so its
        // children use whatever its matrix slot holds.
        if (u32Type & HIER_NODE_COMPUTE)
        {
            a_pTransformData[i].f32pad = 1.0f;
            _LocalTimesParent(pCurrent, &a_pTransformData[i], pCTM);
        }
        if ((u32Type & HIER_NODE_POST_CALLBACK) && pNode->post_Callback != nullptr)
        {
            // Runs before the parent moves on. pCTM will point at the matrix slot, not at a copy,
            // so a matrix changed here carries to the nodes below it.
            pNode->post_Callback(pNode, i);
        }
        if (u32Type & HIER_NODE_POP)
        {
            // Stopping here leaves the matrices of the later nodes unwritten, so after a false
            // answer the output is only partly valid.
            if (pStack->s32Mstack_next_free_index <= 0)
            {
                DIAG("skeleton %u: node %d pops an empty index stack", a_pHierarchy->u32_UID, i);
                return false;
            }
            iSavedParent = pStack->pMstack_stack[--pStack->s32Mstack_next_free_index];
            // A push before any node saved the root itself.
            pCTM = iSavedParent < 0 ? &Mstack_CTM : &a_matrix[iSavedParent];
        }
        else
        {
            pCTM = pCurrent;
            iSavedParent = i;
        }
    }
    // One past the last node's matrix: a position, not a slot to write to unless the caller's
    // array is larger.
    pStack->pMatrix4x4Current = &a_matrix[n];
    pStack->pMatrix4x4CTM = const_cast<Matrix4x4_tMatrix*>(pCTM);
    return true;
}
