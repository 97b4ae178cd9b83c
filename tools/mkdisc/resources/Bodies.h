#pragma once
// The sample disc's skinned body models: the players at three levels of detail, the umpire, the
// two hands and the bat. Built in the rest pose of the player skeleton (a 6 ft 1 in athlete
// standing on y = 0, facing +x), in centimetres with y up, from simple lathed and boxed shapes
// attached to the skeleton's joints. Every piece of the uniform (0 to 204) is a material whose
// material properties name the piece; the shapes of a piece's variants are the same, only their
// textures differ. The skin's bones are the models' hierarchy nodes; the bodies' 32 nodes follow
// the level-0 joint map (-1, -2, joints 1 to 20, 36 to 42, 58, 59, 60), a hand's 18 nodes the
// joints 19 to 36 (left) or 41 to 58 (right), the bat's 4 nodes its own skeleton.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"

enum MkBody_eModel
{
    MKBODY_PLAYER_D00,  // about 1,650 triangles drawn for a fielder
    MKBODY_PLAYER_D05,  // about 400
    MKBODY_PLAYER_D07,  // about 250
    MKBODY_UMPIRE,      // dark suit (piece 1), chest protector and mask (8), cap (7)
    MKBODY_LEFTHAND,    // 18 nodes; the arm4 pieces of the left side, mitts included
    MKBODY_RIGHTHAND,
    MKBODY_BAT,  // 4 nodes; 34 in long, a 2.6 in barrel; piece 42
    MKBODY_MODEL_COUNT
};

// How finely the lathed shapes are cut: segments round and rings along a shape of middle detail
// (10 and 4; shapes that ask for their own detail get it scaled). A console player model draws
// about 2,000 triangles near the camera and a few hundred far off: every player beyond 55 ft (as
// the zoom scales it) draws D05, so that is the far model, D07 the far shadow's.
struct MkBody_tDetail
{
    int iSegments, iRings;
};
constexpr MkBody_tDetail MKBODY_DETAIL_D00 = {10, 5};
constexpr MkBody_tDetail MKBODY_DETAIL_D05 = {6, 2};
constexpr MkBody_tDetail MKBODY_DETAIL_D07 = {4, 1};
constexpr MkBody_tDetail MKBODY_DETAIL_UMPIRE = {7, 2};
constexpr MkBody_tDetail MKBODY_DETAIL_HAND = {8, 4};
// Triangles a fielder's body draws (MkBody_FielderPieces) at each level.
constexpr int MKBODY_D00_TRIANGLES_MIN = 1500, MKBODY_D00_TRIANGLES_MAX = 2500;
constexpr int MKBODY_D05_TRIANGLES_MIN = 300, MKBODY_D05_TRIANGLES_MAX = 600;
constexpr int MKBODY_D07_TRIANGLES_MIN = 150, MKBODY_D07_TRIANGLES_MAX = 300;
// A bare hand of the near level's hand models, fingers included; the umpire (one level at every
// distance) whole, his head as full as a head model (a near player's body and head stay far
// above it).
constexpr int MKBODY_HAND_TRIANGLES_MIN = 100, MKBODY_HAND_TRIANGLES_MAX = 200;
constexpr int MKBODY_UMPIRE_TRIANGLES_MIN = 500, MKBODY_UMPIRE_TRIANGLES_MAX = 1000;

// Measures of the models.
constexpr double MKBODY_HEIGHT_IN = 73.0;  // the athlete, head included (the head is its own model)
constexpr double MKBODY_BAT_LENGTH_IN = 34.0;
constexpr double MKBODY_BAT_BARREL_IN = 2.6;  // diameter
constexpr int MKBODY_BAT_COLOURS = 10;        // 0.1 apart in u
constexpr int MKBODY_PIECES = 205;
constexpr uint32_t MKBODY_BLOB_ID = 0xB0D1E500;  // plus the model number

// The clump file of a model.
std::vector<uint8_t> MkBody_Model(MkBody_eModel model);

// A head model: skinned on the bodies' 32 nodes, every vertex on the node of joint 60 (the
// body's head joint), its one material textured "<stem>" (the face) as piece 0.
constexpr int MKBODY_HEAD_JOINT = 60;
constexpr int MKBODY_HEAD_NODE = 31;  // joint 60's place in the level-0 joint map
constexpr double MKBODY_HEAD_HEIGHT_CM = 24.0;
constexpr double MKBODY_HEAD_WIDTH_CM = 16.0;
constexpr double MKBODY_HEAD_DEPTH_CM = 20.0;
std::vector<uint8_t> MkBody_HeadModel(const std::string& sStem);
// The umpire's model has no head model over it: its head is one in this face texture of the game
// set's dictionary.
inline constexpr const char* MKBODY_UMPIRE_FACE = "umpface";

// The player skeleton's joints (61) in the rest pose, as the game's joint matrices: row-vector
// 4x4 floats in feet and game axes, translation in the last row.
std::array<std::array<float, 16>, 61> MkBody_RestJoints();
// The level-0 joint map of the bodies' 32 nodes.
extern const std::array<int32_t, 32> MkBody_aBodyJointMap;

// What a model holds: triangles in total and drawn for a set of pieces (shadow submeshes aside),
// the shadow silhouette's triangles, and the pieces with geometry.
struct MkBody_tStats
{
    int iTriangles = 0;
    int iShadowTriangles = 0;
    std::array<int, MKBODY_PIECES> aiPieceTriangles{};
};
MkBody_tStats MkBody_Stats(MkBody_eModel model);
// The pieces a modern right-handed fielder draws (the Defense recipe with glove colour "A", a
// five-letter name and number 23, socks "A", shirt "X", wristband "N").
std::vector<int> MkBody_FielderPieces();

// The twelve generic textures of the models ("skin" to "hair"), the umpire's and the bat's: the
// units for the system and game dictionaries. "namenum" is the glyph atlas at the accessory
// offsets (256 x 256 texels to the unit square).
std::vector<std::vector<uint8_t>> MkBody_SystemTextureUnits();
// The glyph atlas under another name and in other colours (0xBBGGRR): a club's "namenum".
MkAssets_tNativeTexture MkBody_NameNumTexture(const std::string& sName, uint32_t uInk,
                                              uint32_t uGround);
std::vector<std::vector<uint8_t>> MkBody_GameTextureUnits();
// A digit's or capital's dots in the 3 x 5 font of the glyph atlas, row by row ('#' set); null
// for any other character.
const char* MkBody_Glyph(char c);
