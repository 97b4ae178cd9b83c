// The computer's pitch choice: the profile table, the pitch type by the situation, count and
// previous pitch, the zone, and the placement inside it by the pitcher's control and the sliders.

#include "src/ai/PitchingAI.h"

#include <cstddef>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/ai/AI.h"
#include "src/core/file/RwFileSys.h"
#include "src/game/Batter.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Slider.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"

// Chooses the computer's next pitch and aims the pitcher at it. PitchingAI_SelectPitch first deals
// with the special cases, then picks a type, a zone and a point in that zone from the pitcher's
// profile. The type step leaves its slot, the wanted result and the wanted call in
// _pitchProfilesGuru, and the zone and placement steps read them, so the three must run in that
// order. The manager data supplies the previous pitches and receives the chosen zone.
static_assert(offsetof(PitchingAI_tProfile, s8WANT_STRIKE) == 45);
// These offsets tie the struct to the file's byte layout, because PitchingAI_AdoptProfiles casts
// the image to records. Moving or widening a field would shift each later table.
static_assert(offsetof(PitchingAI_tProfile, s8WANT_BALL) == 57);
static_assert(offsetof(PitchingAI_tProfile, s8PITCH_STRIKEBONUS) == 69);
static_assert(offsetof(PitchingAI_tProfile, s8PITCH_BALLBONUS) == 74);
static_assert(offsetof(PitchingAI_tProfile, s8GROUNDOUT) == 79);
static_assert(offsetof(PitchingAI_tProfile, s8STRIKEOUT) == 103);
static_assert(offsetof(PitchingAI_tProfile, s8LASTPITCH_ZONE) == 127);
static_assert(offsetof(PitchingAI_tProfile, s8LASTPITCH_TYPE) == 208);
static_assert(offsetof(PitchingAI_tProfile, s8OVERALL_STRIKE_CHANCE) == 233);

const char* const PITCHINGAI_FILE_NAME = "PITCHPROFILES.BIN";

// Holds the table and also the choices for the current pitch, which pass from one step to the next
// through it.
PitchingAI_tGuru _pitchProfilesGuru = {};

namespace
{
// The challenge's pitch locations (Game_tSettings::eBLCPitchLocation).
constexpr uint8_t GAME_BLC_PERFECT_STRIKES = 0;
constexpr uint8_t GAME_BLC_ALL_STRIKES = 1;
// Adds a spread of 1.25 around the aim point, against 0.75 for the setting above.
constexpr uint8_t GAME_BLC_BALLS_AND_STRIKES = 2;

// Cursor units: the middle band of each axis, and the reach of a wanted strike or ball when
// the pitching-ability slider is full.
constexpr float _kMiddleBand = 0.45f;
// A wanted strike ends at 0.8 and a wanted ball begins at 1.2. The band between is reached just
// when neither call was chosen.
constexpr float _kStrikeEdge = 0.8f;
constexpr float _kBallEdge = 1.2f;

int _Roll()
{
    return Game_IntRand() % 100;
}

const Game_tOptions* _Options()
{
    // Used while the game has no options, so both pitching sliders sit at the middle setting.
    static const Game_tOptions s_defaults = []
    {
        Game_tOptions o{};
        o.iThrowStrikes = 50;
        o.iPitchAbility = 50;
        return o;
    }();
    return Game_game.poptions != nullptr ? Game_game.poptions : &s_defaults;
}

float _ThrowStrikes()
{
    return Slider_GetGameValue(SLIDER_TYPE__CPU_THROW_STRIKES, _Options()->iThrowStrikes);
}

// Weighted pick over n weights (negatives count 0): the index, -1 when the total is 0.
int _WeightedPick(const int* aiWeight, int n)
{
    // Weights 30, -5, 70 total 100, since the negative counts as 0. A draw of 30 does not fall in
    // the first slot, because the sum must exceed it, and index 2 is returned.
    int iTotal = 0;
    for (int i = 0; i < n; ++i)
    {
        iTotal += aiWeight[i] > 0 ? aiWeight[i] : 0;
    }
    if (iTotal <= 0)
    {
        return -1;
    }
    const int iDraw = Game_IntRand() % iTotal;
    int iSum = 0;
    for (int i = 0; i < n; ++i)
    {
        iSum += aiWeight[i] > 0 ? aiWeight[i] : 0;
        if (iSum > iDraw)
        {
            return i;
        }
    }
    return n - 1;
}

// Sorts pitch types by the result they favour. The fastball counts for both strikeouts and
// pop-ups, and some types suit none of the three.
bool _Suits(_ResultType eResult, int iType)
{
    switch (eResult)
    {
    case _RESULTTYPE_GROUNDOUT:
        return iType == PITCHER_PITCHTYPE_SINKER || iType == PITCHER_PITCHTYPE_SPLITTER ||
               iType == PITCHER_PITCHTYPE_CUTFASTBALL;
    case _RESULTTYPE_STRIKEOUT:
        return iType == PITCHER_PITCHTYPE_FASTBALL || iType == PITCHER_PITCHTYPE_CURVEBALL ||
               iType == PITCHER_PITCHTYPE_CHANGEUP;
    default:
        return iType == PITCHER_PITCHTYPE_FASTBALL || iType == PITCHER_PITCHTYPE_KNUCKLEBALL ||
               iType == PITCHER_PITCHTYPE_SLIDER || iType == PITCHER_PITCHTYPE_SCREWBALL;
    }
}

// The desired result and its weight bonus.
int _GetDesiredResult(const PitchingAI_tProfile* pProfile)
{
    int iOuts = Game_game.iOuts;
    // Clamped so that outs plus 3 * situation stays inside the 24 entries: three per base
    // situation.
    iOuts = iOuts < 0 ? 0 : (iOuts > 2 ? 2 : iOuts);
    const int k = iOuts + 3 * _GetGameSituation();
    const int g = pProfile->s8GROUNDOUT[k];
    if (_Roll() < g)
    {
        _pitchProfilesGuru.eDesiredResult = _RESULTTYPE_GROUNDOUT;
        // The bonus is scaled differently for each result. With g 40 and s 30 it is 8 for a ground
        // ball, 3 for a strikeout and 30 for a pop-up.
        return g / 5;
    }
    const int s = pProfile->s8STRIKEOUT[k];
    // A fresh roll, not the first one again. With g 40 and s 30, a strikeout is wanted in 0.6 *
    // 0.7 = 42 percent of cases and a pop-up in the remaining 18.
    if (_Roll() < g + s)
    {
        _pitchProfilesGuru.eDesiredResult = _RESULTTYPE_STRIKEOUT;
        return s / 10;
    }
    _pitchProfilesGuru.eDesiredResult = _RESULTTYPE_POPUP;
    return s;
}

// Leaves _CALLTYPE_CNT when neither a strike nor a ball is wanted, which lets _PitchInZone decide
// by the overall strike chance.
void _GetDesiredCall(const PitchingAI_tProfile* pProfile)
{
    const int iBalls = Game_game.iBalls;
    const int iStrikes = Game_game.iStrikes;
    if (iBalls >= 4 || iStrikes >= 3 || iBalls < 0 || iStrikes < 0)
    {
        _pitchProfilesGuru.eDesiredCall = _CALLTYPE_CNT;
        return;
    }
    const int k = 3 * iBalls + iStrikes;
    // The slider scales just the wish for a strike. The ball percentage is added to the scaled
    // value, so a higher slider also shrinks what is left for a ball.
    const int p =
        static_cast<int>(static_cast<float>(pProfile->s8WANT_STRIKE[k]) * _ThrowStrikes());
    if (_Roll() < p)
    {
        _pitchProfilesGuru.eDesiredCall = _CALLTYPE_STRIKE;
    }
    else if (_Roll() < p + pProfile->s8WANT_BALL[k])
    {
        _pitchProfilesGuru.eDesiredCall = _CALLTYPE_BALL;
    }
    else
    {
        _pitchProfilesGuru.eDesiredCall = _CALLTYPE_CNT;
    }
}

// Bounded to 0..15 because the result indexes the pitch history arrays.
int _PitchCount()
{
    const int n = Ai_ManagerData.iPitchCount;
    return n < 0 ? 0 : (n > 15 ? 15 : n);
}

Pitcher_tPitcher* _DefensePitcher()
{
    return Team_pteamDefense != nullptr ? &Team_pteamDefense->pitcher : nullptr;
}

// The challenge's placement: the spread of its pitch-location setting around a point a quarter
// of the zone above the middle.
void _SetBLCPitchLocation(float* pfH, float* pfV)
{
    const uint8_t e = Game_game.psettings != nullptr ? Game_game.psettings->eBLCPitchLocation : 0;
    // With s = 0 the pitch lands exactly on (0, 0.25). With 0.75 and draws from 0 to 1, it spreads
    // from -0.75 to 0.75 across and from -0.5 to 1.0 in height.
    const float s = e == GAME_BLC_ALL_STRIKES         ? 0.75f
                    : e == GAME_BLC_BALLS_AND_STRIKES ? 1.25f
                                                      : 0.0f;
    static_assert(GAME_BLC_PERFECT_STRIKES == 0);
    *pfH = -s + 2.0f * s * Game_FloatRand();
    *pfV = 0.25f - s + 2.0f * s * Game_FloatRand();
}

// The pitcher's profile, or null with no table.
const PitchingAI_tProfile* _Profile()
{
    const PitchingAI_tGuru& g = _pitchProfilesGuru;
    if (g.pDB == nullptr || g.iRecordCnt <= 0)
    {
        return nullptr;
    }
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    int i = ppitcher != nullptr && ppitcher->pstats != nullptr
                ? ppitcher->pstats->s8GEN_PITCHING_PROFILE
                : 0;
    // An index outside the table uses profile 0, so a bad player record still gets a usable
    // profile.
    if (i < 0 || i >= g.iRecordCnt)
    {
        i = 0;
    }
    return &g.pDB[i];
}
}  // namespace

// Accepts the image in place without copying: the caller must keep it alive. Returns 1 when there
// is at least one record.
int PitchingAI_AdoptProfiles(const uint8_t* pFile, uint32_t uiSize, const char* pszName)
{
    // Emptied first, which also drops the choices left from the last pitch. A refused file
    // therefore leaves no table, and the pitcher falls back to fastballs.
    _pitchProfilesGuru = PitchingAI_tGuru{};
    if (pFile == nullptr || uiSize < PITCHINGAI_HEADER_SIZE)
    {
        DIAG("%s: %u bytes, too short for its header", pszName, uiSize);
        return 0;
    }
    uint32_t uiCount = 0;
    std::memcpy(&uiCount, pFile + 8, sizeof(uiCount));
    // 64-bit arithmetic keeps a corrupt count from wrapping to a small size and passing the test
    // below.
    const uint64_t uNeeded =
        PITCHINGAI_HEADER_SIZE + uint64_t(uiCount) * sizeof(PitchingAI_tProfile);
    if (uiSize < uNeeded || uiCount > 127)
    {
        DIAG("%s: %u bytes cannot hold %u profiles of %zu bytes", pszName, uiSize, uiCount,
             sizeof(PitchingAI_tProfile));
        return 0;
    }
    // Every field is a byte: the records need no alignment.
    _pitchProfilesGuru.pDB =
        reinterpret_cast<const PitchingAI_tProfile*>(pFile + PITCHINGAI_HEADER_SIZE);
    _pitchProfilesGuru.iRecordCnt = static_cast<int32_t>(uiCount);
    return uiCount > 0 ? 1 : 0;
}

int PitchingAI_InitProfiles(int hDirFile)
{
    _pitchProfilesGuru = PitchingAI_tGuru{};
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(hDirFile, PITCHINGAI_FILE_NAME);
    if (uiSize < PITCHINGAI_HEADER_SIZE)
    {
        DIAG("%s: missing or %u bytes, too short for its header", PITCHINGAI_FILE_NAME, uiSize);
        return 0;
    }
    // Kept for the whole program.
    auto* pImage = static_cast<const uint8_t*>(
        ClRwFileSys::readAllocFileDir(hDirFile, PITCHINGAI_FILE_NAME, "PitchProfilesDB"));
    if (pImage == nullptr)
    {
        DIAG("%s: read failed", PITCHINGAI_FILE_NAME);
        return 0;
    }
    return PitchingAI_AdoptProfiles(pImage, uiSize, PITCHINGAI_FILE_NAME);
}

int PitchingAI_GetNumProfiles()
{
    return _pitchProfilesGuru.iRecordCnt;
}

_GameSituationType _GetGameSituation()
{
    // The runner checks are reduced to 0 or 1 because they index the table directly.
    const int b1 = BaseRunner_RunnerOnFirst() ? 1 : 0;
    const int b2 = BaseRunner_RunnerOnSecond() ? 1 : 0;
    const int b3 = BaseRunner_RunnerOnThird() ? 1 : 0;
    static const _GameSituationType s_ae[2][2][2] = {
        // [first][second][third]
        {{_GAME_SITUATION_BASES_EMPTY, _GAME_SITUATION_MAN_ON_3RD},
         {_GAME_SITUATION_MAN_ON_2ND, _GAME_SITUATION_MEN_ON_2ND3RD}},
        {{_GAME_SITUATION_MAN_ON_1ST, _GAME_SITUATION_MEN_ON_1ST3RD},
         {_GAME_SITUATION_MEN_ON_1ST2ND, _GAME_SITUATION_BASES_LOADED}},
    };
    return s_ae[b1][b2][b3];
}

// Starts from the pitcher's own likelihoods in percent, shifts them by the wanted result, the
// wanted call and the previous pitch, then draws. Sets the wanted result and call as a side
// effect.
Pitcher_enumPitchType _SelectPitchType(const PitchingAI_tProfile* pProfile)
{
    const Pitcher_tPitcher* ppitcher = _DefensePitcher();
    if (ppitcher == nullptr)
    {
        return PITCHER_PITCHTYPE_FASTBALL;
    }
    int aiType[PITCHINGAI_SLOTS];
    int aiWeight[PITCHINGAI_SLOTS];
    int nSlots = 0;
    // A slot is a position among the enabled types, not the type number: with types 0, 3 and 4
    // enabled, type 4 is slot 2. The profile's bonus tables are indexed by slot.
    for (int t = 0; t < PITCHER_PITCHTYPES && nSlots < PITCHINGAI_SLOTS; ++t)
    {
        if (ppitcher->aability[t].boolEnable)
        {
            aiType[nSlots] = t;
            aiWeight[nSlots] = static_cast<int>(100.0f * ppitcher->aability[t].fLikelyHood);
            ++nSlots;
        }
    }
    if (nSlots == 0)
    {
        return PITCHER_PITCHTYPE_FASTBALL;
    }
    // Must run before the loop below, which reads the wanted result this call stores.
    const int iBonus = _GetDesiredResult(pProfile);
    for (int i = 0; i < nSlots; ++i)
    {
        // A likelihood of 0.25 with a bonus of 8 becomes 33 for a type that suits the result and
        // 17 for one that does not. Weights pushed below zero count as 0 in the draw.
        aiWeight[i] += _Suits(_pitchProfilesGuru.eDesiredResult, aiType[i]) ? iBonus : -iBonus;
    }
    _GetDesiredCall(pProfile);
    if (_pitchProfilesGuru.eDesiredCall == _CALLTYPE_STRIKE)
    {
        for (int i = 0; i < nSlots; ++i)
        {
            aiWeight[i] += pProfile->s8PITCH_STRIKEBONUS[i];
        }
    }
    else if (_pitchProfilesGuru.eDesiredCall == _CALLTYPE_BALL)
    {
        for (int i = 0; i < nSlots; ++i)
        {
            aiWeight[i] += pProfile->s8PITCH_BALLBONUS[i];
        }
    }
    const int n = _PitchCount();
    // The previous pitch starts to matter once the count reaches 2.
    if (n >= 2)
    {
        const int iLastType = Ai_ManagerData.iPitchTypeHistory[n - 1];
        int j = -1;
        for (int i = 0; i < nSlots; ++i)
        {
            if (aiType[i] == iLastType)
            {
                j = i;
            }
        }
        // The last type may no longer be among the enabled slots, in which case the weights stay
        // as they are.
        if (j >= 0)
        {
            for (int i = 0; i < nSlots; ++i)
            {
                aiWeight[i] += pProfile->s8LASTPITCH_TYPE[j][i];
            }
        }
    }
    const int iSlot = _WeightedPick(aiWeight, nSlots);
    if (iSlot < 0)
    {
        return PITCHER_PITCHTYPE_FASTBALL;
    }
    // Kept for _SelectPitchZone, whose zone table has a column per slot.
    _pitchProfilesGuru.iSelectedPitchNum = iSlot;
    return static_cast<Pitcher_enumPitchType>(aiType[iSlot]);
}

// Reads the slot and wanted result left by _SelectPitchType, so it must follow it for the same
// pitch.
int _SelectPitchZone(const PitchingAI_tProfile* pProfile)
{
    int iSlot = _pitchProfilesGuru.iSelectedPitchNum;
    iSlot = iSlot < 0 || iSlot >= PITCHINGAI_SLOTS ? 0 : iSlot;
    int aiWeight[PITCHINGAI_ZONES];
    for (int z = 0; z < PITCHINGAI_ZONES; ++z)
    {
        aiWeight[z] = pProfile->s8PITCH_ZONE[z][iSlot];
    }
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // Swaps the left and right columns for a left-handed batter, so one table serves both sides of
    // the plate: zones 0, 3 and 6 trade weights with 2, 5 and 8.
    if (pbatter != nullptr && pbatter->pbatter != nullptr && pbatter->pbatter->boolLeftHanded)
    {
        for (int iRow = 0; iRow < 3; ++iRow)
        {
            const int t = aiWeight[3 * iRow];
            aiWeight[3 * iRow] = aiWeight[3 * iRow + 2];
            aiWeight[3 * iRow + 2] = t;
        }
    }
    const _ResultType eResult = _pitchProfilesGuru.eDesiredResult;
    for (int c = 0; c < 3; ++c)
    {
        if (eResult == _RESULTTYPE_GROUNDOUT)
        {
            // Zones 6 to 8 are the low row and 0 to 2 the high one. Ground balls are sought low
            // and pop-ups high, while a wanted strikeout just nudges the high row up by 3.
            aiWeight[6 + c] += 5;
            aiWeight[c] -= 5;
        }
        else if (eResult == _RESULTTYPE_POPUP)
        {
            aiWeight[6 + c] -= 5;
            aiWeight[c] += 5;
        }
        else
        {
            aiWeight[c] += 3;
        }
    }
    const int n = _PitchCount();
    if (n >= 2)
    {
        const int iLast = Ai_ManagerData.iPitchLocHistory[n - 1];
        if (iLast >= 0 && iLast < PITCHINGAI_ZONES)
        {
            // Where the last pitch went counts double when a strikeout is wanted.
            const int f = eResult == _RESULTTYPE_STRIKEOUT ? 2 : 1;
            for (int z = 0; z < PITCHINGAI_ZONES; ++z)
            {
                aiWeight[z] += f * pProfile->s8LASTPITCH_ZONE[iLast][z];
            }
        }
    }
    const int iZone = _WeightedPick(aiWeight, PITCHINGAI_ZONES);
    if (iZone < 0)
    {
        return 0;
    }
    // Stored at n and looked up as n - 1, so it is found as the previous pitch when the count is
    // one higher.
    Ai_ManagerData.iPitchLocHistory[n] = iZone;
    return iZone;
}

// Turns a zone into a point, with the wanted call setting how far out the outer rows and columns
// reach. A zone outside the table leaves *pfH and *pfV as the caller set them.
void _PitchInZone(int iZone, int iType, float* pfH, float* pfV)
{
    if (iZone < 0 || iZone >= PITCHINGAI_ZONES)
    {
        return;
    }
    const Pitcher_tPitcher* ppitcher = _DefensePitcher();
    const float c = ppitcher != nullptr && iType >= 0 && iType < PITCHER_PITCHTYPES
                        ? ppitcher->aability[iType].fControl
                        : 0.0f;
    const float a =
        Slider_GetGameValue(SLIDER_TYPE__CPU_PITCHING_ABILITY, _Options()->iPitchAbility);
    // The inner edge of a strike and the outer limit of a ball close in on 0.8 and 1.2 as the
    // pitcher's control and the slider rise.
    float m = 0.7f * c + a * (_kStrikeEdge - 0.7f * c);
    // With control 0.5 and a slider value of 0.5, m is 0.35 + 0.5 * 0.45 = 0.575 and b is 1.65 -
    // 0.5 * 0.45 = 1.425. A wanted strike then falls between 0.575 and 0.8, a wanted ball between
    // 1.2 and 1.425.
    float b = (2.0f - 0.7f * c) + a * (_kBallEdge - (2.0f - 0.7f * c));
    float fLo, fHi;
    switch (_pitchProfilesGuru.eDesiredCall)
    {
    case _CALLTYPE_STRIKE:
        fLo = m;
        fHi = _kStrikeEdge;
        break;
    case _CALLTYPE_BALL:
        fLo = _kBallEdge;
        fHi = b;
        break;
    default:
    {
        const PitchingAI_tProfile* pProfile = _Profile();
        const float p =
            (pProfile != nullptr ? pProfile->s8OVERALL_STRIKE_CHANCE : 0) * _ThrowStrikes();
        // Without a wanted call, this roll splits the range at 1.0: a strike falls between m and
        // 1.0, a ball between 1.0 and b.
        if (static_cast<float>(_Roll()) < p)
        {
            b = 1.0f;
        }
        else
        {
            m = 1.0f;
        }
        fLo = m;
        fHi = b;
        break;
    }
    }
    // The call shapes just the outer bands. Zone 1, for example, draws its height from this range
    // and its side position from the middle band, and zone 4 ignores the range altogether.
    auto outer = [&] { return fLo + (fHi - fLo) * Game_FloatRand(); };
    auto middle = [] { return -_kMiddleBand + 2.0f * _kMiddleBand * Game_FloatRand(); };
    const int iRow = iZone / 3;
    const int iCol = iZone % 3;
    // Horizontal first, then vertical, each its own draw.
    float h = iCol == 1 ? middle() : (iCol == 0 ? -outer() : outer());
    float v = iRow == 1 ? middle() : (iRow == 0 ? outer() : -outer());
    *pfH = h;
    *pfV = v;
}

// A plain draw inside a zone, with no regard to control, sliders or the wanted call. The batter's
// guess uses it to turn a zone into a location. Bad input leaves the vector untouched.
void PitchingAI_GetRandLocationForZone(int iZone, Vector2_structVector* a_pVectorLoc)
{
    if (a_pVectorLoc == nullptr || iZone < 0 || iZone >= PITCHINGAI_ZONES)
    {
        return;
    }
    // With draws from 0 to 1 this reaches from 0.45 to 1.6, so a location can lie well outside the
    // strike zone.
    auto outer = [] { return 0.45f + 1.15f * Game_FloatRand(); };
    auto middle = [] { return -_kMiddleBand + 2.0f * _kMiddleBand * Game_FloatRand(); };
    const int iRow = iZone / 3;
    const int iCol = iZone % 3;
    const float h = iCol == 1 ? middle() : (iCol == 0 ? -outer() : outer());
    float v;
    if (iZone == 7)
    {
        // The low middle zone reaches down to 2.0 instead of 1.6.
        v = -(0.45f + 1.55f * Game_FloatRand());
    }
    else
    {
        v = iRow == 1 ? middle() : (iRow == 0 ? outer() : -outer());
    }
    a_pVectorLoc->fX = h;
    a_pVectorLoc->fY = v;
}

// The cases are tried in order and the first that applies wins, so a pitch-out is not rolled
// during an intentional walk, and retaliation is rolled after the pitch-out has failed. Cases that
// choose no type or location return a fastball aimed at the centre.
Pitcher_enumPitchType PitchingAI_SelectPitch()
{
    Pitcher_enumPitchType eType = PITCHER_PITCHTYPE_FASTBALL;
    float h = 0.0f, v = 0.0f;
    const int iMode = Game_game.psettings != nullptr ? Game_game.psettings->iMode : 0;
    Ai_tManagerData& m = Ai_ManagerData;
    if (iMode == PRDB_GAMEMODE_FUNGO)
    {
    }
    else if (iMode == PRDB_GAMEMODE_HOMERUNDERBY)
    {
        if (Team_pteamOffense != nullptr && Team_pteamOffense->poptions != nullptr &&
            Team_pteamOffense->poptions->eDifficulty != 0)
        {
            h = Game_FloatRand() - 0.5f;
            v = Game_FloatRand() - 0.5f;
        }
        // Writes both coordinates from the challenge's location setting.
        _SetBLCPitchLocation(&h, &v);
    }
    else if (m.iIntentionalWalk)
    {
        // The pitch-out command carries the walk.
    }
    else if (_Roll() < m.iPitchoutProb)
    {
        m.iPitchout = 1;
        ++m.iPitchoutHistory;
    }
    else if (_Roll() < m.iRetaliationProb)
    {
        if (Pitcher_tPitcher* ppitcher = _DefensePitcher())
        {
            ppitcher->boolPlunkBatter = 1;
        }
    }
    else
    {
        const PitchingAI_tProfile* pProfile = _Profile();
        // Clears the flags of a special pitch, so that an earlier pitch-out does not carry over
        // into a normal one.
        m.iIntentionalWalk = 0;
        m.iPitchout = 0;
        if (pProfile == nullptr)
        {
            // No table: a fastball down the middle.
            _pitchProfilesGuru.eDesiredCall = _CALLTYPE_CNT;
            // With the call undecided and zone 4, both coordinates come from the middle band,
            // within 0.45 of the centre.
            _PitchInZone(4, PITCHER_PITCHTYPE_FASTBALL, &h, &v);
        }
        else
        {
            // Type before zone before placement: each step reads what the one before it stored.
            eType = _SelectPitchType(pProfile);
            const int iZone = _SelectPitchZone(pProfile);
            _PitchInZone(iZone, eType, &h, &v);
        }
    }
    Pitcher_tPitcher* ppitcher = _DefensePitcher();
    if (ppitcher != nullptr)
    {
        Vector2_structVector cursor;
        // Goes through the same cursor and target conversions in every mode, so h and v are in the
        // cursor's units. Without a pitcher the aim is skipped and just the type is returned.
        Team_ConvertLeftRightUpDownToCursor(h, v, 0.0f, 0.0f, 0, &cursor);
        const Vector2_structVector origin = {0.0f, 0.0f};
        Team_ConvertCursorToTarget(&cursor, &origin, &ppitcher->vectorFakeTarget, 0.0f, 0.0f, 1.0f);
        ppitcher->boolCursorReturnedToCenter = 1;
    }
    return eType;
}
