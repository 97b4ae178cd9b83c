#pragma once
// The heads and portraits of the sample disc: "heads.dir" (a placeholder head model "<stem>.dff"
// skinned to the body's head joint, MkBody_HeadModel, and a 64 x 64 8-bit face texture
// "<stem>.nat" for the four generic heads, the 32 create-a-player heads and the 300 best-rated
// major leaguers) and "portrait.dir" (member 0 the ring's picture, a portrait "<stem>.nat" per major leaguer, "headdata.bin" last).

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/resource/Resource.h"
#include "tools/mkdisc/assets/AssetWriter.h"
#include "tools/mkdisc/league/League.h"

inline constexpr int MKRES_HEADED_PLAYERS = 300;

struct MkRes_tPlayerRow
{
    int32_t iId;
    std::string sPortrait;  // "" for none
    std::string sHead;      // "" for none
};

struct MkRes_tHeadPlan
{
    std::vector<MkRes_tPlayerRow> players;             // sorted by id
    std::vector<std::pair<std::string, char>> create;  // 36 rows: stem, skin letter
};

// Every major leaguer gets a portrait; the best-rated 300 a head of their own.
MkRes_tHeadPlan MkRes_HeadPlan(const MkLeague_tLeague& league);
// "headdata.bin" for a plan.
std::vector<uint8_t> MkRes_HeadData(const MkRes_tHeadPlan& plan);
// A face's looks, drawn from its stem: tones (0xBBGGRR), the features' places and sizes in the
// face texture's texels, and the head's shape as factors of the model's measures.
struct MkRes_tFace
{
    uint32_t uSkin = 0, uHair = 0, uEyes = 0;
    int iEyeGap = 6, iEyeDrop = 0, iBrow = 1, iNoseWidth = 1, iMouthWidth = 3;
    int iBeard = 0;            // 0 none, 1 a moustache, 2 a beard
    double fHairLength = 0.6;  // v the hair reaches down the back of the head
    double fWidth = 1.0, fJaw = 0.85, fDepth = 1.0;
};
MkRes_tFace MkRes_FaceOf(const std::string& sStem, char cSkin);
// A 64 x 64 8-bit face in the skin tone of the letter (hair under the cap, brows, eyes, nose,
// mouth, ears), wrapped round the head from the back of one ear to the other.
MkAssets_tNativeTexture MkRes_FaceTexture(const std::string& sStem, char cSkin);
