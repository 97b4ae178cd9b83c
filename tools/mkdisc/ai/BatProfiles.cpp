// The twelve sample hitter types: count desires that rise with strikes and fall with balls,
// zone desires highest over the middle, and overall desires for strikes and balls, each type
// bending them its own way.

#include "tools/mkdisc/ai/BatProfiles.h"

#include <algorithm>

#include "src/stats/StatsDB.h"
#include "tools/mkdisc/disc/RecordFile.h"

namespace
{
constexpr uint32_t MKAI_ID_BATPROFILES = 0x4F525042;  // "BPRO"

// By 3 x balls + strikes: 0-0 .. 3-2. Without two strikes 60-80, with two strikes 120-150.
// The desires before two strikes are the knob for strike-outs and pitches a plate appearance
// (real about 22 % and 3.9): a hitter who takes more strikes early reaches two strikes, and
// deeper counts, more often. The two-strike desires keep him protecting the plate (real hitters
// swing at well over 60 % of two-strike pitches) against pitchers who now place fewer pitches in
// the zone, and add strike-outs on chased pitches.
constexpr int kDesire[12] = {MKAI_BAT_DESIRE_0_0, 70, 145, 65, 78, 145, 60, 78, 150,
                             MKAI_BAT_DESIRE_3_0, 70, 150};
// Zones: edges and corners below the middle.
constexpr int kEdge = 90;
constexpr int kCorner = 68;

struct _tType
{
    int iFirstPitch;  // added to the 0-0 desire
    int iTwoStrikes;  // added with two strikes
    int iHigh;        // added to the top row, taken from the bottom row
    int iStrikes;     // overall desire for strikes
    int iBalls;       // and for balls
};
// The desire for balls sets how often a hitter chases. Chased pitches are nearly all missed, so
// this is the knob for walks and strike-outs (and so for on-base average and pitches a plate
// appearance): every type's desire below is cut by kChaseCut.
constexpr _tType _aTypes[MKAI_BAT_CNT] = {
    {0, 0, 0, 90, 35},     // balanced
    {-10, -5, 0, 88, 22},  // patient
    {10, 5, 0, 92, 48},    // free swinger
    {0, 0, 5, 90, 37},     // pull power
    {5, 5, 0, 92, 30},     // contact
    {0, 0, 8, 90, 35},     // high ball
    {0, 0, -8, 90, 35},    // low ball
    {-5, -10, 0, 85, 40},  // pitcher
    {0, 5, 5, 92, 44},     // slugger
    {10, 5, -5, 92, 30},   // slap
    {0, 0, 0, 90, 28},     // spray
    {20, 0, 0, 90, 35},    // first pitch
};
// Walks and strike-outs: cut from every type's desire for balls, so computer games walk about
// 8.5 and strike out about 22 in 100 plate appearances.
constexpr int kChaseCut = 6;

int16_t _S16(int v)
{
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}
}  // namespace

BattingAI_tProfile MkAi_BatProfile(MkAi_eBatStyle eStyle)
{
    const _tType& t = _aTypes[eStyle >= 0 && eStyle < MKAI_BAT_CNT ? eStyle : 0];
    BattingAI_tProfile p{};
    for (int k = 0; k < 12; ++k)
    {
        const int iStrikes = k % 3;
        int v = kDesire[k];
        if (k == 0)
            v += t.iFirstPitch;
        if (iStrikes == 2)
            v = std::clamp(v + t.iTwoStrikes, 120, 150);
        p.s16desire[k] = _S16(v);
    }
    for (int z = 0; z < 9; ++z)
    {
        const int r = z / 3, c = z % 3;
        int v = z == 4 ? MKAI_BAT_DESIRE_ZONE_MIDDLE : (r != 1 && c != 1 ? kCorner : kEdge);
        if (r == 0)
            v += t.iHigh;
        else if (r == 2)
            v -= t.iHigh;
        p.s16desire_zone[z] = _S16(std::min(v, MKAI_BAT_DESIRE_ZONE_MIDDLE));
    }
    p.s8desire_overall_strikes = static_cast<int8_t>(t.iStrikes);
    p.s8desire_overall_balls = static_cast<int8_t>(std::max(t.iBalls - kChaseCut, 0));
    return p;
}

std::vector<uint8_t> MkAi_BatProfileFile()
{
    std::vector<BattingAI_tProfile> aProfiles;
    for (int i = 0; i < MKAI_BAT_CNT; ++i)
        aProfiles.push_back(MkAi_BatProfile(static_cast<MkAi_eBatStyle>(i)));
    return MkDisc_RecordFile(MKAI_ID_BATPROFILES, BATTINGAI_HEADER_SIZE, aProfiles);
}

MkAi_eBatStyle MkAi_BatStyleFor(const Stats_tDBForm& p)
{
    if (p.s8GEN_POSITION == 1)
        return MKAI_BAT_PITCHER;
    const int iEye = p.s8HITTING_BB;
    const int iSO = p.s8HITTING_SO;
    const int iPower = std::max<int>(p.s8HITTING_POWER_RHP, p.s8HITTING_POWER_LHP);
    const int iContact = std::max<int>(p.s8HITTING_RHP, p.s8HITTING_LHP);
    // Hot zones: the top row's levels against the bottom row's.
    const int iHigh = p.s8HITTING_ZONE_00 + p.s8HITTING_ZONE_01 + p.s8HITTING_ZONE_02;
    const int iLow = p.s8HITTING_ZONE_20 + p.s8HITTING_ZONE_21 + p.s8HITTING_ZONE_22;
    if (iPower >= 70)
        return iSO >= 25 ? MKAI_BAT_SLUGGER : MKAI_BAT_PULL_POWER;
    if (iEye >= 65)
        return MKAI_BAT_PATIENT;
    if (iEye <= 35)
        return MKAI_BAT_FREE_SWINGER;
    if (iHigh - iLow >= 3)
        return MKAI_BAT_HIGH_BALL;
    if (iLow - iHigh >= 3)
        return MKAI_BAT_LOW_BALL;
    if (iContact >= 70 && iSO <= 12)
        return MKAI_BAT_CONTACT;
    if (iContact >= 65)
        return MKAI_BAT_SLAP;
    if (iEye >= 55)
        return MKAI_BAT_SPRAY;
    if (iSO <= 14)
        return MKAI_BAT_FIRST_PITCH;
    return MKAI_BAT_BALANCED;
}
