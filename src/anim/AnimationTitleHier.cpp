/*
 * Builds the player, reduced player, bat and world-object skeletons in static storage at start-up,
 * all pointing to one shared matrix stack, so they work before any heap exists.
 * AnimationTitle_InitHierarchies later moves that stack to a block of its own and puts the
 * skeletons on it. Once the body list is loaded, AnimationTitle_FixHierarchyRestTransformations
 * overwrites stored rest poses with the bind pose, and AnimationTitle_ForgetHierarchies undoes
 * both for the full skeleton.
 */
#include <array>

#include "platform/kernel/Diag.h"
#include "src/anim/AnimationMemory.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/PlayerSkeleton.h"

namespace
{

constexpr int kBatNodes = 2;

// The hierarchy points into the two arrays beside it. A copied skeleton would still refer to the
// arrays of the first one, so these objects must stay where they are.
template <int N>
struct _tSkeleton
{
    std::array<tHierarchyNode, N> anode{};
    std::array<uint8_t, N> amap{};
    tHierarchy hier{};
};

// Static data: node ids equal to their indices, a map list of the identity, no callbacks, on the
// shared stack.
template <int N>
tHierarchy* _Make(_tSkeleton<N>* p)
{
    // Ids and map entries are bytes or are counted in bytes, so N must not exceed 255. Node types
    // and rest poses are left alone; the callers set them beforehand.
    for (int i = 0; i < N; ++i)
    {
        p->anode[static_cast<size_t>(i)].u32_UID = static_cast<uint32_t>(i);
        p->amap[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    p->hier.u32_UID = 0;
    p->hier.pMStack = &AnimationTitle_pMStack;
    p->hier.maplist_length = static_cast<uint8_t>(N);
    p->hier.maplist = p->amap.data();
    p->hier.num_nodes = static_cast<uint8_t>(N);
    p->hier.nodes = p->anode.data();
    p->hier.fScale = 1.0f;
    return &p->hier;
}

tHierarchy* _MakePlayer(_tSkeleton<PLAYERSKELETON_NUM_NODES>* p, bool bReduced)
{
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        tHierarchyNode& n = p->anode[static_cast<size_t>(i)];
        const PlayerSkeleton_tNode& row = PlayerSkeleton_aNodes[i];
        // The two player skeletons differ in their node flags alone; both start from the same
        // stored rest pose.
        n.u32_type = bReduced ? PlayerSkeleton_au32LowFlags[i] : row.u32Flags;
        n.restTranslation = row.restTranslation;
        n.restOrientation = row.restOrientation;
    }
    return _Make(p);
}

tHierarchy* _MakeBat(_tSkeleton<kBatNodes>* p)
{
    p->anode[0].u32_type = 9;
    p->anode[0].restOrientation = {0.0f, 0.0f, 0.0f, 0.0f};
    p->anode[1].u32_type = 9;
    p->anode[1].restTranslation = {5.637215f, 4.775726f, -0.654715f};
    p->anode[1].restOrientation = {-0.005568f, 0.004435f, -0.623002f, 0.782188f};
    return _Make(p);
}

tHierarchy* _MakeWorld(_tSkeleton<1>* p)
{
    p->anode[0].u32_type = 9;
    p->anode[0].restOrientation = {0.0f, 0.0f, 0.0f, 1.0f};
    return _Make(p);
}

// Until the title's set-up gives the stack its block, it works on this one, so the game runs
// without the title (tools, tests).
std::array<int8_t, PLAYERSKELETON_NUM_NODES> _as8StaticStack{};

_Mstack_tMStack _StaticStack()
{
    _Mstack_tMStack s{};
    s.pMstack_stack = _as8StaticStack.data();
    s.pMstack_context = _as8StaticStack.data();
    s.u32MaxStackDepth = PLAYERSKELETON_NUM_NODES;
    s.u32Mstack_stack_depth = PLAYERSKELETON_NUM_NODES;
    return s;
}

// Globals of one file are initialised in the order of their definition, so this storage must stand
// before the pointers whose initialisers fill it.
_tSkeleton<PLAYERSKELETON_NUM_NODES> _player;
_tSkeleton<PLAYERSKELETON_NUM_NODES> _playerLow;
_tSkeleton<kBatNodes> _bat;
_tSkeleton<1> _world;

}  // namespace

_Mstack_tMStack AnimationTitle_pMStack = _StaticStack();
tHierarchy* AnimTitle_pPlayerHier = _MakePlayer(&_player, false);
tHierarchy* AnimTitle_pPlayerHierLow = _MakePlayer(&_playerLow, true);
tHierarchy* AnimTitle_pBatHier = _MakeBat(&_bat);
// A copy of the hierarchy, whose node and map pointers still lead into _world.
tHierarchy AnimationTitle_worldobject_hier = *_MakeWorld(&_world);

bool AnimationTitle_InitHierarchies()
{
    const bool bOk = Mstack_Init(&AnimationTitle_pMStack, AnimTitle_pPlayerHier->num_nodes);
    if (!bOk)
    {
        DIAG("the skeletons' index stack stays in static memory");
        // The stack is put back whole, whatever the failed call left in it. The skeletons hold its
        // address, so they need no new pointer, and they are initialised below either way.
        AnimationTitle_pMStack = _StaticStack();
    }
    for (tHierarchy* p : {&AnimationTitle_worldobject_hier, AnimTitle_pPlayerHier,
                          AnimTitle_pPlayerHierLow, AnimTitle_pBatHier})
    {
        Hierarchy_Init(p, &AnimationTitle_pMStack);
    }
    return bOk;
}

void AnimationTitle_FixHierarchyRestTransformations(tHierarchy* a_pHierarchy)
{
    _ANIMDATA* pBind = AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList, 0, 0);
    if (a_pHierarchy == nullptr || pBind == nullptr || !AnimData_UseUncompressedAnimData(pBind))
    {
        DIAG("no bind pose: the player skeleton keeps its stored rest pose");
        return;
    }
    const uint32_t n = a_pHierarchy->num_nodes;
    // The dynamic list comes second, so a node found in both ends up with the first key of its
    // dynamic channel.
    for (const _CHANNEL_LIST_QUAT* pList :
         {pBind->p_static_channels_quat, pBind->p_dynamic_channels_quat})
    {
        for (uint32_t c = 0; pList != nullptr && c < pList->u32_NumChannels; ++c)
        {
            const _CHANNEL_QUAT& ch = pList->p_Channel.get()[c];
            const Vector4_structVector* pValues = ch.keyvalues.get();
            // A channel for a node beyond the skeleton is skipped: with 61 nodes, index 60 is the
            // last one used.
            if (ch.channel_data.u32_anim_node_index < n && pValues != nullptr)
            {
                a_pHierarchy->nodes[ch.channel_data.u32_anim_node_index].restOrientation =
                    pValues[0];
            }
        }
    }
    for (const _CHANNEL_LIST_TRANS* pList :
         {pBind->p_static_channels_trans, pBind->p_dynamic_channels_trans})
    {
        for (uint32_t c = 0; pList != nullptr && c < pList->u32_NumChannels; ++c)
        {
            const _CHANNEL_TRANS& ch = pList->p_Channel.get()[c];
            const Vector3_tVector* pValues = ch.keyvalues.get();
            if (ch.channel_data.u32_anim_node_index < n && pValues != nullptr)
            {
                a_pHierarchy->nodes[ch.channel_data.u32_anim_node_index].restTranslation =
                    pValues[0];
            }
        }
    }
    // Ends the use begun by the successful call at the top; the loops have no early return that
    // could miss it.
    AnimData_DecrementUserCount(pBind);
}

void AnimationTitle_ForgetHierarchies()
{
    // Assigned in place, so all four skeletons follow to the static stack. Only the full skeleton
    // is rebuilt after this, as it is the one whose rest pose the title's loading changes.
    AnimationTitle_pMStack = _StaticStack();
    *AnimTitle_pPlayerHier = *_MakePlayer(&_player, false);
}
