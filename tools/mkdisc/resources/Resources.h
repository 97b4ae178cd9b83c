#pragma once
// The sample disc's files of the resource manager's sets: the system, game and team texture
// dictionaries, placeholder models and animations under their final names, and the three movie
// archives. Models are in centimetres with y up, as the kit's models are; the owners of the
// models, animations and movies replace the placeholders with their own.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdisc/assets/AssetWriter.h"

// Skeleton nodes of the placeholder models, as the bodies' joint maps count them.
inline constexpr int MKRES_BODY_NODES = 32;
inline constexpr int MKRES_HAND_NODES = 18;
inline constexpr int MKRES_BAT_NODES = 4;

// The portrait format: 64 x 64 (the head textures), 8-bit palette of 256 32-bit colours.
inline constexpr int MKRES_PORTRAIT_SIZE = 64;
// The portrait ring's pictures (portraits, logos, shields, save and controller pictures) are
// 128 x 128 in the same format.
inline constexpr int MKRES_RING_SIZE = 128;
// The attract movie's dictionary is streamed in pieces of 2 MiB: near 3 MiB makes it cross one.
inline constexpr uint32_t MKRES_ATTRACT_TXD_BYTES = 3 * 1024 * 1024;

// A dictionary file from its texture units: each unit is one native texture chunk followed by its
// extension chunk, as MkRes_TextureUnit writes them.
std::vector<uint8_t> MkRes_Dictionary(const std::vector<std::vector<uint8_t>>& units);
// A plain texture's unit.
std::vector<uint8_t> MkRes_TextureUnit(const MkAssets_tNativeTexture& texture);
// A 32-bit texture of one colour with a faint checker (w and h powers of two, 8..1024).
MkAssets_tNativeTexture MkRes_PlainTexture(const std::string& sName, int iWidth, int iHeight,
                                           uint32_t uRgb);
// An 8-bit palettised texture in the portrait format, iSize texels square (64 or 128).
MkAssets_tNativeTexture MkRes_PortraitTexture(const std::string& sName, uint32_t uRgb,
                                              int iSize = MKRES_PORTRAIT_SIZE);
// The title's badge as a compressed texture with its extension, built offline by the game's own
// texture builder. False when the builder fails.
[[nodiscard]] bool MkRes_BadgeUnit(std::vector<uint8_t>* pOut);
// Any image as a compressed texture unit named pszName, in scheme iScheme (MkTex_eScheme).
struct MkTex_tImage;
[[nodiscard]] bool MkRes_CompressedUnit(const char* pszName, const MkTex_tImage& image, int iScheme,
                                        std::vector<uint8_t>* pOut);

// The night camera effects' flare and narrow-smear textures: their sprites read texels 0 to 255
// across and down, so a texture of this size shows once (a smaller one would repeat).
inline constexpr int MKRES_EFFECTS_TEXTURE_SIZE = 256;

// "Dust01": the puff of the dust emitters, a soft disc of light tan whose alpha falls from opaque
// at the centre to nothing at the rim, roughened by a little noise.
inline constexpr int MKRES_DUST_SIZE = 64;
inline constexpr uint8_t MKRES_DUST_RGB[3] = {200, 180, 140};
inline constexpr float MKRES_DUST_NOISE = 0.15f;  // the largest share of alpha the noise takes
MkAssets_tNativeTexture MkRes_DustTexture();

// "system.txd": the badge, "genericplayer", "sky", "daysky" and "Dust01".
[[nodiscard]] bool MkRes_SystemDictionary(std::vector<uint8_t>* pOut);
// "game.txd".
std::vector<uint8_t> MkRes_GameDictionary();
// A team dictionary: textures prefixed with the club stem.
std::vector<uint8_t> MkRes_TeamDictionary(const std::string& sStem, char cUniform);

// Placeholder models: one box atomic (centimetres, y up) on a node hierarchy of iNodes frames.
// A skinned box (the bodies) carries a skin of iNodes bones, its bottom corners on node 0 and
// its top corners on the last node, each node's inverse bind its height up the chain, and the
// skinned-mesh blob the exporter makes of it (an id of MKRES_SKINNED_BOX_ID).
inline constexpr uint32_t MKRES_SKINNED_BOX_ID = 0xB0D1E5;
std::vector<uint8_t> MkRes_BoxModel(float fWidth, float fHeight, float fDepth, int iNodes,
                                    bool bSkinned = false);
// A bind pose of iNodes nodes: one key per node at time 0 and one at its end.
std::vector<uint8_t> MkRes_BindPose(int iNodes);
// A face animation of iTargets targets holding still.
std::vector<uint8_t> MkRes_FaceAnimation(int iTargets);

// A movie binary: the block chain with an empty main block named for the movie, the texture
// names and the end of the chain.
std::vector<uint8_t> MkRes_MovieBinary(const std::string& sMovie,
                                       const std::vector<std::string>& textureNames);
// A movie's dictionary of about uiBytes: the given textures first (the movie's own), then
// textures of mixed sizes whose ends fall anywhere (pNames gets these).
std::vector<uint8_t> MkRes_MovieDictionary(const std::string& sPrefix, uint32_t uiBytes,
                                           std::vector<std::string>* pNames,
                                           const std::vector<MkAssets_tNativeTexture>& first = {});
