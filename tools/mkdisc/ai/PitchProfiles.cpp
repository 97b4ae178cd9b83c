// The twelve sample pitching styles. Each starts from one set of figures (zone weights that work
// the edges and corners, strikes wanted behind in the count and balls wanted ahead, ground-outs
// with a double play on, strike-outs with a runner on third, patterns that change height and
// speed) and bends them its own way.

#include "tools/mkdisc/ai/PitchProfiles.h"

#include <algorithm>

#include "src/stats/StatsDB.h"
#include "tools/mkdisc/disc/RecordFile.h"
#include "tools/mkdisc/league/League.h"

namespace
{
constexpr uint32_t MKAI_ID_PITCHPROFILES = 0x4F525050;  // "PPRO"

// Zone shapes: the weight of a corner, an edge and the middle before the style's bends.
constexpr int kCorner = 14;
constexpr int kEdge = 12;
constexpr int kMiddle = 4;

// WANT_STRIKE and WANT_BALL by 3 x balls + strikes (0-0, 0-1, 0-2, 1-0, .. 3-2).
constexpr int kWantStrike[12] = {MKAI_WANT_STRIKE_0_0, 8,  0, 22, 14, 4, 32, 24, 10,
                                 MKAI_WANT_STRIKE_3_0, 38, 30};
constexpr int kWantBall[12] = {10, 18, MKAI_WANT_BALL_0_2, 6, 12, 28, 3, 6, 15, 0, 0, 0};
// Ground-out and strike-out chances by situation (empty, 1, 2, 3, 12, 13, 23, 123).
// A power pitcher throws his fastball at 93 mph or more.
constexpr int kPowerFastballMph = 93;
// A control pitcher's fastball control skill (stored on the league's control curve).
constexpr int kControlStyleSkill = 75;
constexpr int kGroundOut = 25;
constexpr int kStrikeOut = 20;
constexpr int kStrikeOutRunnerOnThird = 45;
// A strike wanted favours the fastball slot; a ball wanted the breaking slots.
constexpr int kFastballStrikeBonus = 20;
constexpr int kBreakingBallBonus = 15;
// Patterns: the same zone again, the same height again, the other end of the zone next; the same
// pitch again, a change of speed after the fastball, the fastball after an off-speed pitch.
constexpr int kSameZone = -8;
constexpr int kSameRow = -3;
constexpr int kOtherHeight = 6;
constexpr int kSamePitch = -10;
constexpr int kOffSpeedAfterFastball = 5;
constexpr int kFastballAfterOffSpeed = 8;

// How a style bends the common figures.
struct _tStyle
{
    float afFastRows[3];   // zone-row factors (high, middle, low) of the fastball slot
    float afOtherRows[3];  // of the other slots
    float afCols[3];       // column factors (inside, middle, outside against a right-hander)
    int iWantStrike;       // added to every WANT_STRIKE (behind in the count only)
    int iGroundOut;        // added to every ground-out chance
    int iStrikeOut;        // added to every strike-out chance
    int iBallBonus;        // breaking-slot ball bonus
    int iOverallStrike;    // added to the common overall strike chance
    float fPattern;        // scale of the pattern tables
};

constexpr _tStyle _aStyles[MKAI_STYLE_CNT] = {
    // Rows up {1.7, 1, 0.6} or down {0.5, 1, 1.8}; columns away {0.8, 1, 1.4} or in {1.4, 1, 0.8}.
    // fastball rows, other rows, columns, strike, GO, K, ball bonus, overall, pattern
    {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0, 0, 0, kBreakingBallBonus, 0, 1.0f},      // balanced
    {{1.7f, 1.0f, 0.6f}, {0.5f, 1.0f, 1.8f}, {1, 1, 1}, 0, -5, 10, 15, 0, 1.0f},  // power
    {{0.5f, 1.0f, 1.8f}, {0.5f, 1.0f, 1.8f}, {1, 1, 1}, 0, 15, -5, 12, 1, 1.0f},  // sinker
    {{1, 1, 1}, {1, 1, 1}, {0.8f, 1.0f, 1.4f}, 5, 0, 0, 10, 5, 1.2f},             // control
    {{1, 1, 1}, {0.5f, 1.0f, 1.8f}, {0.8f, 1.0f, 1.4f}, 0, 0, 5, 22, -2, 1.0f},   // breaking
    {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 5, 0, 0, 5, -5, 0.5f},                      // knuckle
    {{1.7f, 1.0f, 0.6f}, {0.5f, 1.0f, 1.8f}, {1, 1, 1}, 0, -5, 15, 15, 1, 1.0f},  // closer
    {{0.5f, 1.0f, 1.8f}, {0.5f, 1.0f, 1.8f}, {1, 1, 1}, 0, 10, 0, 15, 0, 1.0f},   // grounds
    {{1.7f, 1.0f, 0.6f}, {1, 1, 1}, {1, 1, 1}, 0, -10, 0, 15, 0, 1.0f},           // flies
    {{1, 1, 1}, {0.5f, 1.0f, 1.8f}, {1, 1, 1}, 0, 0, 5, 15, 0, 1.5f},             // changeup
    {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, -3, 0, 0, 18, -3, 1.0f},                    // nibbler
    {{1, 1, 1}, {1, 1, 1}, {1.4f, 1.0f, 0.8f}, 0, 5, 0, 15, 1, 1.0f},             // cutter
};

int8_t _S8(int v)
{
    return static_cast<int8_t>(std::clamp(v, -128, 127));
}

// The nine zone weights of one slot: corners and edges over the middle, bent by the rows and
// columns, brought to a total of about 100 with the middle at most MKAI_MIDDLE_ZONE_MAX.
void _Zones(const float afRows[3], const float afCols[3], int aiOut[9])
{
    float af[9];
    float fTotal = 0.0f;
    for (int z = 0; z < 9; ++z)
    {
        const int r = z / 3, c = z % 3;
        const bool bCorner = r != 1 && c != 1;
        const float fBase = z == 4 ? kMiddle : (bCorner ? kCorner : kEdge);
        af[z] = z == 4 ? fBase : fBase * afRows[r] * afCols[c];
        fTotal += af[z];
    }
    for (int z = 0; z < 9; ++z)
    {
        aiOut[z] = static_cast<int>(af[z] * 100.0f / fTotal + 0.5f);
    }
    aiOut[4] = std::min(aiOut[4], MKAI_MIDDLE_ZONE_MAX);
}
}  // namespace

PitchingAI_tProfile MkAi_PitchProfile(MkAi_ePitchStyle eStyle)
{
    const _tStyle& s = _aStyles[eStyle >= 0 && eStyle < MKAI_STYLE_CNT ? eStyle : 0];
    PitchingAI_tProfile p{};
    for (int iSlot = 0; iSlot < PITCHINGAI_SLOTS; ++iSlot)
    {
        int aiZone[9];
        _Zones(iSlot == 0 ? s.afFastRows : s.afOtherRows, s.afCols, aiZone);
        for (int z = 0; z < 9; ++z)
        {
            p.s8PITCH_ZONE[z][iSlot] = _S8(aiZone[z]);
        }
        p.s8PITCH_STRIKEBONUS[iSlot] = _S8(iSlot == 0 ? kFastballStrikeBonus : 0);
        p.s8PITCH_BALLBONUS[iSlot] = _S8(iSlot == 0 ? 0 : s.iBallBonus);
    }
    for (int k = 0; k < PITCHINGAI_COUNTS; ++k)
    {
        const int iBalls = k / 3, iStrikes = k % 3;
        // Behind in the count (more balls than strikes) he wants strikes the more.
        p.s8WANT_STRIKE[k] = _S8(kWantStrike[k] + (iBalls > iStrikes ? s.iWantStrike : 0));
        p.s8WANT_BALL[k] = _S8(kWantBall[k]);
    }
    for (int iSit = 0; iSit < 8; ++iSit)
    {
        const bool bFirst = iSit == 1 || iSit == 4 || iSit == 5 || iSit == 7;
        const bool bThird = iSit == 3 || iSit == 5 || iSit == 6 || iSit == 7;
        for (int iOuts = 0; iOuts < 3; ++iOuts)
        {
            const int k = iOuts + 3 * iSit;
            const int g = (bFirst && iOuts < 2 ? MKAI_GROUNDOUT_DOUBLE_PLAY : kGroundOut);
            const int so = bThird && iOuts < 2 ? kStrikeOutRunnerOnThird : kStrikeOut;
            p.s8GROUNDOUT[k] = _S8(std::clamp(g + s.iGroundOut, 0, 100));
            p.s8STRIKEOUT[k] = _S8(std::clamp(so + s.iStrikeOut, 0, 100 - p.s8GROUNDOUT[k]));
        }
    }
    for (int iLast = 0; iLast < 9; ++iLast)
    {
        for (int iNext = 0; iNext < 9; ++iNext)
        {
            const int rl = iLast / 3, rn = iNext / 3;
            int v = 0;
            if (iLast == iNext)
                v = kSameZone;
            else if (rl == rn)
                v = kSameRow;
            else if ((rl == 0 && rn == 2) || (rl == 2 && rn == 0))
                v = kOtherHeight;
            p.s8LASTPITCH_ZONE[iLast][iNext] = _S8(static_cast<int>(v * s.fPattern));
        }
    }
    for (int iLast = 0; iLast < PITCHINGAI_SLOTS; ++iLast)
    {
        for (int iNext = 0; iNext < PITCHINGAI_SLOTS; ++iNext)
        {
            int v = 0;
            if (iLast == iNext)
                v = kSamePitch;
            else if (iLast == 0)
                v = kOffSpeedAfterFastball;
            else if (iNext == 0)
                v = kFastballAfterOffSpeed;
            p.s8LASTPITCH_TYPE[iLast][iNext] = _S8(static_cast<int>(v * s.fPattern));
        }
    }
    p.s8OVERALL_STRIKE_CHANCE = _S8(MKAI_OVERALL_STRIKE_CHANCE + s.iOverallStrike);
    return p;
}

std::vector<uint8_t> MkAi_PitchProfileFile()
{
    std::vector<PitchingAI_tProfile> aProfiles;
    for (int i = 0; i < MKAI_STYLE_CNT; ++i)
        aProfiles.push_back(MkAi_PitchProfile(static_cast<MkAi_ePitchStyle>(i)));
    return MkDisc_RecordFile(MKAI_ID_PITCHPROFILES, PITCHINGAI_HEADER_SIZE, aProfiles);
}

MkAi_ePitchStyle MkAi_PitchStyleFor(const Stats_tDBForm& p)
{
    // Out tendencies (percent of his outs) and the share of his pitches.
    const int iKO = p.s8PITCH_OUT_BY_KO;
    const int iFly = p.s8PITCH_OUT_BY_FLY;
    const int iGround = p.s8PITCH_OUT_BY_GROUND;
    const int iCurve = p.s8PITCH_CURVE_LIKELYHOOD;
    const int iSlider = p.s8PITCH_SLIDER_LIKELYHOOD;
    const int iChange = p.s8PITCH_CHANGEUP_LIKELYHOOD;
    const int iSinker = p.s8PITCH_SINKER_LIKELYHOOD;
    const int iSplitter = p.s8PITCH_SPLITTER_LIKELYHOOD;
    const int iCutter = p.s8PITCH_CUTTER_LIKELYHOOD;
    const int iKnuckle = p.s8PITCH_KNUCKLE_LIKELYHOOD;
    const int iBreaking = iCurve + iSlider + p.s8PITCH_SCREWBALL_LIKELYHOOD;
    if (iKnuckle >= 20)
        return MKAI_STYLE_KNUCKLEBALL;
    if (p.cPITCH_ROLE == 'C')
        return MKAI_STYLE_CLOSER;
    if (iSinker >= 20 && iGround >= 40)
        return MKAI_STYLE_SINKERBALL;
    if (iKO >= 25 && p.s8PITCH_FASTBALL_SPEED >= kPowerFastballMph)
        return MKAI_STYLE_POWER;
    if (p.s8PITCH_FASTBALL_CONTROL >= MkLeague_StoredControl(kControlStyleSkill))
        return MKAI_STYLE_CONTROL;
    if (iBreaking >= 30)
        return MKAI_STYLE_BREAKING;
    if (iChange >= 20)
        return MKAI_STYLE_CHANGEUP;
    if (iCutter >= 20)
        return MKAI_STYLE_CUTTER;
    if (iSplitter >= 15 || iGround >= 50)
        return MKAI_STYLE_GROUNDBALL;
    if (iFly >= 37)
        return MKAI_STYLE_FLYBALL;
    if (p.s8PITCHING_BB < 40)
        return MKAI_STYLE_NIBBLER;
    return MKAI_STYLE_BALANCED;
}
