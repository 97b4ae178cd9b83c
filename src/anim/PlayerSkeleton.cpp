#include "src/anim/PlayerSkeleton.h"

#include <array>

namespace
{

// Body measures of the 6 ft 1 in player, feet.
constexpr float kRootHeight = 3.62109f;   // pelvis above the ground
constexpr float kHipWidth = 0.30f;        // hip joint beside the pelvis centre
constexpr float kHipDrop = 0.25f;         // hip joint below the pelvis centre
constexpr float kThigh = 1.55f;           // hip to knee
constexpr float kShin = 1.50f;            // knee to ankle
constexpr float kAnkleHeight = 0.32109f;  // ankle above the sole
constexpr float kLowerSpine = 0.238133f;
constexpr float kUpperSpine = 0.55f;
constexpr float kChest = 0.52f;  // upper spine to the shoulder line
constexpr float kUpperArm = 1.10f;
constexpr float kForearm = 0.90f;
constexpr float kGlovePocket = 0.45f;  // wrist to the ball in the glove
constexpr float kBallInHand = 0.32f;   // wrist to the ball in the bare hand

// Flags: 0x8 on every node, 0x1 compute, 0x2 push, 0x4 pop.
constexpr uint32_t N = 0x9, PUSH = 0xB, POP = 0xD, PUSHPOP = 0xF;

constexpr Vector4_structVector kUnit = {0.0f, 0.0f, 0.0f, 1.0f};
// Limbs hang from their parent with y down the bone: half a turn about x.
constexpr Vector4_structVector kHang = {1.0f, 0.0f, 0.0f, 0.0f};
// The pelvis: x left, y up, z forward in node 0's field axes.
constexpr Vector4_structVector kPelvis = {0.5f, 0.5f, 0.5f, 0.5f};

constexpr PlayerSkeleton_tNode Row(uint32_t f, float x, float y, float z,
                                   Vector4_structVector q = kUnit)
{
    return {f, {x, y, z}, q};
}

// The left arm, nodes 15 to 36, in order.
constexpr std::array<PlayerSkeleton_tNode, 22> kLeftArm = {{
    Row(PUSH, 0.16f, 0.0f, -0.08f, kHang),  // scapula
    Row(N, 0.44f, 0.02f, 0.0f),             // humerus (shoulder joint)
    Row(N, 0.0f, kUpperArm / 2, 0.0f),      // humerus twist
    Row(N, 0.0f, kUpperArm / 2, 0.0f),      // ulna (elbow)
    Row(N, 0.0f, kForearm / 2, 0.0f),       // radius
    Row(N, 0.0f, kForearm / 2, 0.0f),       // hand (wrist)
    Row(PUSH, 0.0f, 0.30f, 0.0f),           // middle finger
    Row(N, 0.0f, 0.14f, 0.0f),
    Row(POP, 0.0f, 0.10f, 0.0f),
    Row(PUSH, 0.0f, 0.29f, -0.07f),  // index finger
    Row(N, 0.0f, 0.13f, 0.0f),
    Row(POP, 0.0f, 0.09f, 0.0f),
    Row(PUSH, 0.0f, 0.29f, 0.06f),  // ring finger
    Row(N, 0.0f, 0.13f, 0.0f),
    Row(POP, 0.0f, 0.09f, 0.0f),
    Row(PUSH, 0.0f, 0.27f, 0.11f),  // little finger
    Row(N, 0.0f, 0.10f, 0.0f),
    Row(POP, 0.0f, 0.08f, 0.0f),
    Row(PUSH, -0.04f, 0.08f, -0.09f),  // thumb
    Row(N, 0.0f, 0.12f, 0.0f),
    Row(POP, 0.0f, 0.10f, 0.0f),
    Row(POP, 0.0f, kGlovePocket, 0.0f),  // ball in the glove
}};

constexpr PlayerSkeleton_tNode Mirror(PlayerSkeleton_tNode n)
{
    n.restTranslation.fX = -n.restTranslation.fX;
    n.restOrientation.fY = -n.restOrientation.fY;
    n.restOrientation.fZ = -n.restOrientation.fZ;
    return n;
}

constexpr std::array<PlayerSkeleton_tNode, PLAYERSKELETON_NUM_NODES> Build()
{
    std::array<PlayerSkeleton_tNode, PLAYERSKELETON_NUM_NODES> a{};
    a[0] = Row(N, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f});
    a[1] = Row(N, 0.0f, 0.0f, kRootHeight, kPelvis);
    const PlayerSkeleton_tNode leg[5] = {
        Row(PUSH, kHipWidth, -kHipDrop, 0.0f, kHang),  // femur (hip joint)
        Row(N, 0.0f, kThigh, 0.0f),                    // tibia (knee)
        Row(N, 0.0f, kShin, 0.0f),                     // foot (ankle)
        Row(PUSHPOP, 0.0f, 0.24f, -0.46f),             // toe, forward of the ankle
        Row(POP, 0.0f, kAnkleHeight, 0.0f),            // the ground under the ankle
    };
    for (int i = 0; i < 5; ++i)
    {
        a[2 + i] = leg[i];
        a[7 + i] = Mirror(leg[i]);
    }
    a[12] = Row(N, 0.0f, kLowerSpine, 0.0f);
    a[13] = Row(N, 0.0f, kUpperSpine, 0.0f);
    a[14] = Row(N, 0.0f, kChest, 0.0f);
    for (int i = 0; i < 22; ++i)
    {
        a[15 + i] = kLeftArm[i];
        a[37 + i] = Mirror(kLeftArm[i]);
    }
    // The right hand's registration holds the ball in the fingers, not in a glove; mirroring
    // takes rest translations from the mirror node, so a left-hander's glove hand gets the
    // pocket.
    a[58].restTranslation = {0.0f, kBallInHand, 0.0f};
    a[59] = Row(N, 0.0f, 0.28f, 0.02f);
    a[60] = Row(N, 0.0f, 0.29687f, -0.009373f);
    return a;
}

constexpr std::array<PlayerSkeleton_tNode, PLAYERSKELETON_NUM_NODES> kNodes = Build();

constexpr std::array<int8_t, PLAYERSKELETON_NUM_NODES> Parents()
{
    std::array<int8_t, PLAYERSKELETON_NUM_NODES> p{};
    int8_t stack[PLAYERSKELETON_NUM_NODES] = {};
    int iTop = 0;
    int8_t saved = -1;
    for (int i = 0; i < PLAYERSKELETON_NUM_NODES; ++i)
    {
        if (kNodes[i].u32Flags & 0x2)
        {
            stack[iTop++] = saved;
        }
        p[i] = saved;
        saved = (kNodes[i].u32Flags & 0x4) ? stack[--iTop] : static_cast<int8_t>(i);
    }
    return p;
}

constexpr std::array<int8_t, PLAYERSKELETON_NUM_NODES> kParents = Parents();
static_assert(kParents[3] == 2 && kParents[6] == 4 && kParents[7] == 1 && kParents[12] == 1 &&
              kParents[21] == 20 && kParents[36] == 20 && kParents[37] == 14 &&
              kParents[58] == 42 && kParents[59] == 14 && kParents[60] == 59);

}  // namespace

const PlayerSkeleton_tNode PlayerSkeleton_aNodes[PLAYERSKELETON_NUM_NODES] = {
#define ROW(i) kNodes[i]
    ROW(0),  ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),
    ROW(9),  ROW(10), ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16), ROW(17),
    ROW(18), ROW(19), ROW(20), ROW(21), ROW(22), ROW(23), ROW(24), ROW(25), ROW(26),
    ROW(27), ROW(28), ROW(29), ROW(30), ROW(31), ROW(32), ROW(33), ROW(34), ROW(35),
    ROW(36), ROW(37), ROW(38), ROW(39), ROW(40), ROW(41), ROW(42), ROW(43), ROW(44),
    ROW(45), ROW(46), ROW(47), ROW(48), ROW(49), ROW(50), ROW(51), ROW(52), ROW(53),
    ROW(54), ROW(55), ROW(56), ROW(57), ROW(58), ROW(59), ROW(60),
#undef ROW
};

const uint32_t PlayerSkeleton_au32LowFlags[PLAYERSKELETON_NUM_NODES] = {
    9,  9, 11, 9, 9, 15, 13, 11, 9, 9, 15, 13, 9, 9, 9, 11, 9,  9, 9, 9, 9,
    11, 0, 0,  0, 0, 0,  0,  0,  0, 0, 0,  0,  0, 0, 4, 13, 11, 9, 9, 9, 9,
    9,  2, 0,  0, 0, 0,  0,  0,  0, 0, 0,  0,  0, 0, 0, 4,  13, 9, 9,
};

const int8_t PlayerSkeleton_as8Parent[PLAYERSKELETON_NUM_NODES] = {
#define P(i) kParents[i]
    P(0),  P(1),  P(2),  P(3),  P(4),  P(5),  P(6),  P(7),  P(8),  P(9),  P(10), P(11), P(12),
    P(13), P(14), P(15), P(16), P(17), P(18), P(19), P(20), P(21), P(22), P(23), P(24), P(25),
    P(26), P(27), P(28), P(29), P(30), P(31), P(32), P(33), P(34), P(35), P(36), P(37), P(38),
    P(39), P(40), P(41), P(42), P(43), P(44), P(45), P(46), P(47), P(48), P(49), P(50), P(51),
    P(52), P(53), P(54), P(55), P(56), P(57), P(58), P(59), P(60),
#undef P
};
