// The computer batter: swing or take by profile, count, zone and sliders; the guess of type and
// location from the side's pitch history; the contact budget spent on timing and location; bunts,
// check swings and mound charges.

#include "src/ai/BattingAI.h"

#include <cmath>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/ai/AI.h"
#include "src/ai/PitchingAI.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Slider.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

// Decides at release whether, where and when the computer batter swings, then carries that out
// frame by frame. BatAI_Init clears the state and BatAI_NewBatter sets the side and player at bat,
// which the profile lookup and the pitch history depend on, so both come before the first pitch.
// BatAI_PitchIsThrown weighs the pitch against the batter's profile, turns a yes into a target and
// a timer built from a guess, and then records the pitch. BatAI_Update counts the timer down and
// writes the command into the batting team. These steps share one _tBattingInfo.
const char* const BATTINGAI_FILE_NAME = "BATTINGPROFILES.BIN";

// Carries the decision made at release over to the per-frame update, and keeps each side's pitch
// history between batters.
_tBattingInfo _battingAIInfo = {};

namespace
{
// A view into the loaded file image, not a copy: the image has to outlive it. A null pointer or a
// count of 0 means no table.
struct _tGuru
{
    const BattingAI_tProfile* pDB;
    int32_t iRecordCnt;
};
_tGuru _batProfilesGuru = {nullptr, 0};
_tBattingInfo* _pBattingAIInfo = &_battingAIInfo;

// Share of the contact budget spent on timing first, by strikes. With two strikes 80 percent is
// held back for the location.
constexpr float _aSwingTimerBudgets[3] = {0.8f, 0.5f, 0.2f};
// [score column][3 x balls + strikes].
constexpr int _aSacBuntChances[5][12] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {80, 70, 10, 80, 70, 10, 80, 70, 10, 80, 70, 10},
    {90, 80, 20, 90, 80, 20, 90, 80, 20, 90, 80, 20},
    {80, 70, 10, 80, 70, 10, 80, 70, 10, 80, 70, 10},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
// A pitch judged a strike: strike unit at most this.
constexpr float _kStrikeUnit = 1.1f;
// Rolled only for a pitch he has decided to take while not bunting, so it is 7 in 100 of those,
// not of all pitches.
constexpr int _kCheckSwingChance = 7;
// Frames before the plate the swing starts when timed right.
constexpr int _kSwingLead = 11;

constexpr unsigned _kContact = 0;  // byte positions in Batter_tAttributes
constexpr unsigned _kPower = 4;
constexpr unsigned _kBuntHit = 12;
constexpr unsigned _kBuntSac = 8;

int _Roll()
{
    return Game_IntRand() % 100;
}

float _U()
{
    return Game_FloatRand();
}

const Game_tOptions* _Options()
{
    // Stands in while the game has no options, so the slider lookups get the middle setting of 50
    // instead of reading through null.
    static const Game_tOptions s_defaults = []
    {
        Game_tOptions o{};
        o.iBattingAvg = o.iTakeBalls = o.iSwingStrikes = 50;
        return o;
    }();
    return Game_game.poptions != nullptr ? Game_game.poptions : &s_defaults;
}

// Clamped to 0..2 because the result indexes _aSwingTimerBudgets, which has three entries.
int _Strikes()
{
    const int s = Game_game.iStrikes;
    return s < 0 ? 0 : (s > 2 ? 2 : s);
}

// Index 1 is the home side and 0 everything else, the same mapping BatAI_NewBatter uses for the
// batting order.
_tPitchHistory& _History()
{
    const int i = _pBattingAIInfo->iSideAtBat == GEvt_HomeTeam ? 1 : 0;
    return _pBattingAIInfo->tPitchHistory[i];
}

// The player set by BatAI_NewBatter comes first, then whoever holds the batter role. A missing
// record or an index outside the table falls back to profile 0, so null means just one thing to
// callers: no table is loaded.
const BattingAI_tProfile* _Profile()
{
    if (_batProfilesGuru.pDB == nullptr || _batProfilesGuru.iRecordCnt <= 0)
    {
        return nullptr;
    }
    const Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
    const Stats_tDBForm* pstats = _pBattingAIInfo->pPlayerAtBat != nullptr
                                      ? _pBattingAIInfo->pPlayerAtBat
                                      : (p != nullptr ? p->pstats : nullptr);
    int i = pstats != nullptr ? pstats->s8GEN_BATTING_PROFILE : 0;
    if (i < 0 || i >= _batProfilesGuru.iRecordCnt)
    {
        i = 0;
    }
    return &_batProfilesGuru.pDB[i];
}

bool _BatterIsPitcher()
{
    const Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
    return p != nullptr && p->pstats != nullptr && p->pstats->s8GEN_POSITION == 1;
}

// A history count of 0 gives 0, so the guess can ask about pitches not yet seen without dividing
// by zero.
float _Ratio(int n, int d)
{
    return d > 0 ? static_cast<float>(n) / static_cast<float>(d) : 0.0f;
}

// Guards both pitch types and zones, since the history tables are nine wide for each.
bool _ValidIndex(int i)
{
    return i >= 0 && i < 9;
}

// Moves the guessed speed toward the actual by as much of the budget as is spent; returns the
// budget spent.
int _CorrectSpeed(float A, float* pS, int iSpend)
{
    // Raising the guess costs 3 points per mph and lowering it 2. With A 90, S 84 and 30 points,
    // the gap of 6 caps the spending at 18 and S reaches 90. With A 84, S 90 and 5 points, the
    // whole 5 are spent but S drops by 5 / 2 = 2, to 88.
    float& S = *pS;
    if (A > S)
    {
        iSpend = std::min(iSpend, 3 * static_cast<int>(A - S));
        S += static_cast<float>(iSpend / 3);
    }
    else
    {
        iSpend = std::min(iSpend, 2 * static_cast<int>(S - A));
        S -= static_cast<float>(iSpend / 2);
    }
    return iSpend;
}

// Starts from a guessed pitch and spends a budget k moving it toward the real one: part on speed,
// then location, then what is left on speed again. Whatever error remains becomes a mistimed or
// misplaced swing. The order matters because each step lowers k for the next.
void _DecideWhereWhenToSwing(const Vector2_structVector* pLoc, int iFrames, int iType)
{
    _tBattingInfo& b = *_pBattingAIInfo;
    const Pitcher_tPitcher* ppitcher =
        Team_pteamDefense != nullptr ? &Team_pteamDefense->pitcher : nullptr;
    Vector2_structVector guess = {0.0f, 0.0f};
    const Pitcher_enumPitchType G = _GuessPitch(&guess);
    Vector2_structVector aim = *pLoc;
    auto speed = [ppitcher](int t)
    {
        return ppitcher != nullptr && t >= 0 && t < PITCHER_PITCHTYPES
                   ? ppitcher->aability[t].fSpeedMPH
                   : 0.0f;
    };
    // Both speeds get random noise, so even a correctly guessed type leaves a timing error to pay
    // for.
    const float A = speed(iType) - 4.0f + 5.0f * _U();
    float S = speed(G) - 7.0f + 9.5f * _U();
    const float fContact = Batter_GetAttribute(_kContact);
    const float fPower = Batter_GetAttribute(_kPower);
    const float fAvg =
        Slider_GetGameValue(SLIDER_TYPE__CPU_BATTING_AVERAGE, _Options()->iBattingAvg);
    // The contact budget: contact 0.5 gives 4 * 6 = 24 before the slider scales it. The cast
    // inside makes contact count in steps of a tenth.
    int k =
        static_cast<int>(static_cast<float>(4 * static_cast<int>(1.0f + 10.0f * fContact)) * fAvg);
    k += Rand_rand() % 15 - 7;
    // Guessing the right type is worth 15 points over guessing wrong. k may go negative here,
    // which skips the corrections below and widens the final scatter.
    k += G == iType ? 5 : -10;
    // Frames to wait if the speed were read perfectly. The last step rescales it by the speed
    // error.
    b.iSwingTimer = iFrames - _kSwingLead;
    const Player_tPlayer* pp = Player_applayer[PLAYER_ROLE_PITCHER];
    const int iSO = pp != nullptr && pp->pstats != nullptr ? pp->pstats->s8PITCHING_SO : 0;
    if (iSO >= 61)
    {
        // A high strikeout rating pushes the guess further from the real speed. At 68 a gap of 3
        // mph lowers S by 3 * 68 / 34 = 6, so the gap becomes 9. This has to come before the
        // budget is spent, so that the batter pays for the wider gap.
        S -= (A - S) * static_cast<float>(iSO) / 34.0f;
    }
    const int iStrikes = _Strikes();
    if (k > 0)
    {
        k -= _CorrectSpeed(A, &S,
                           static_cast<int>(static_cast<float>(k) * _aSwingTimerBudgets[iStrikes]));
    }
    // Less power is needed to swing hard at 0 strikes than at 1. With two strikes this is false
    // and the flip below is skipped, so he swings for contact.
    bool bPower = (fPower > 0.7f && iStrikes < 2) || (fPower > 0.35f && iStrikes == 0);
    if (iStrikes < 2 && _Roll() < 35)
    {
        bPower = !bPower;
    }
    if (Team_pteamOffense != nullptr)
    {
        Team_pteamOffense->command.eSwingType =
            bPower ? BATTER_SWINGTYPE_POWER : BATTER_SWINGTYPE_CONTACT;
    }
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    const float w = pbatter != nullptr && pbatter->pbatter != nullptr
                        ? pbatter->pbatter->fCollisionRadius
                        : 0.0f;
    // Moves the point aimed for off the ball's centre in proportion to the collision radius. With
    // _U from 0 to 1, a power swing spreads evenly from -0.7w to 0.7w, a contact swing from -0.6w
    // to 1.0w.
    aim.fY += bPower ? -0.7f * w + 1.4f * w * _U() : -0.6f * w + 1.6f * w * _U();
    aim.fX += -w + 2.0f * w * _U();
    if (k > 0)
    {
        const float dx = aim.fX - guess.fX, dy = aim.fY - guess.fY;
        // Vertical error is weighted by 3 under the root, so the same miss costs about 1.7 times
        // as much budget up or down as it does sideways.
        const float e = std::sqrt(dx * dx + 3.0f * dy * dy);
        // Closing a distance e in full would cost 10 * e points. With e = 1, k = 5 closes half of
        // it and uses up the budget; k = 20 closes 0.9 of it for 9 points and leaves 11. A
        // distance of 0 takes the 0.9 branch because k is positive, so nothing is divided by zero.
        const float r =
            static_cast<float>(k) <= 10.0f * e ? static_cast<float>(k) / (10.0f * e) : 0.9f;
        guess.fX += r * dx;
        guess.fY += r * dy;
        k -= static_cast<int>(10.0f * e * r);
    }
    if (k > 0)
    {
        k -= _CorrectSpeed(A, &S, k);
    }
    // A spent budget leaves scatter: k = 0 gives s = 0.5, up to 0.25 either way on each axis, and
    // k = -35 doubles that. At 35 or more the guess stays put.
    if (35 - k > 0)
    {
        const float s = static_cast<float>(35 - k) / 70.0f;
        guess.fX += s * _U() - s / 2.0f;
        guess.fY += s * _U() - s / 2.0f;
    }
    // A batter who is not a pitcher has a wild miss reined in: beyond 1.5 units the target moves
    // to 1 unit from the ball in the same direction. An offset of (3, 4) becomes (0.6, 0.8).
    // Pitchers at bat keep the full miss.
    if (!_BatterIsPitcher())
    {
        const float dx = guess.fX - pLoc->fX, dy = guess.fY - pLoc->fY;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 1.5f)
        {
            guess.fX = pLoc->fX + dx / d;
            guess.fY = pLoc->fY + dy / d;
        }
    }
    // Bounds the timing error. The floor of 1 has to come after this clamp, since A - 30 can be
    // negative for a slow pitch.
    S = std::fmax(A - 30.0f, std::fmin(S, A + 20.0f));
    // A pitch with no speed at all would leave nothing to scale by.
    S = std::fmax(S, 1.0f);
    // Expecting a slower pitch makes him late, a faster one early. With 20 frames to wait, A 90
    // and S 75 give 20 * 90 / 75 = 24, four frames late.
    b.iSwingTimer = static_cast<int>(static_cast<float>(b.iSwingTimer) * A / S);
    b.vSwingTarget = guess;
}

// Asked when the swing starts, not at release. Runners on with fewer than two outs rule it out, as
// do two strikes and a check swing.
int _ShouldBuntForHit()
{
    if ((Game_game.iOuts < 2 && BaseRunner_RunnersOnBase() > 0) || Game_game.iStrikes >= 2 ||
        Ai_ManagerData.bCheckSwing)
    {
        return 0;
    }
    const int b = static_cast<int>(100.0f * Batter_GetAttribute(_kBuntHit));
    if (b < 30)
    {
        return 0;
    }
    // The integer division keeps this rare: a rating of 0.5 gives 50 / 8 = 6, so 6 rolls in 100.
    return _Roll() < b / 8 ? 1 : 0;
}
}  // namespace

// Points the table into pFile without copying, so the caller must keep the bytes alive while
// profiles are in use. Returns 1 when there is at least one record.
int BattingAI_AdoptProfiles(const uint8_t* pFile, uint32_t uiSize, const char* pszName)
{
    // Cleared before the checks, so a refused file leaves no table instead of the previous one.
    _batProfilesGuru = _tGuru{nullptr, 0};
    if (pFile == nullptr || uiSize < BATTINGAI_HEADER_SIZE)
    {
        DIAG("%s: %u bytes, too short for its header", pszName, uiSize);
        return 0;
    }
    uint32_t uiCount = 0;
    // Copied out because the alignment of the image has not been checked yet at this point.
    std::memcpy(&uiCount, pFile + 8, sizeof(uiCount));
    // Computed in 64 bits so that a huge count cannot wrap round and pass the size test. Ten
    // records need 12 + 10 * 44 = 452 bytes.
    const uint64_t uNeeded = BATTINGAI_HEADER_SIZE + uint64_t(uiCount) * sizeof(BattingAI_tProfile);
    if (uiSize < uNeeded || uiCount > 127)
    {
        DIAG("%s: %u bytes cannot hold %u profiles of %zu bytes", pszName, uiSize, uiCount,
             sizeof(BattingAI_tProfile));
        return 0;
    }
    // The records hold 16-bit fields and are read in place, so an odd address is refused.
    if (reinterpret_cast<uintptr_t>(pFile + BATTINGAI_HEADER_SIZE) % alignof(BattingAI_tProfile))
    {
        DIAG("%s: image not aligned", pszName);
        return 0;
    }
    _batProfilesGuru.pDB =
        reinterpret_cast<const BattingAI_tProfile*>(pFile + BATTINGAI_HEADER_SIZE);
    _batProfilesGuru.iRecordCnt = static_cast<int32_t>(uiCount);
    return uiCount > 0 ? 1 : 0;
}

int BattingAI_InitProfiles(int hDirFile)
{
    _batProfilesGuru = _tGuru{nullptr, 0};
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(hDirFile, BATTINGAI_FILE_NAME);
    if (uiSize < BATTINGAI_HEADER_SIZE)
    {
        DIAG("%s: missing or %u bytes, too short for its header", BATTINGAI_FILE_NAME, uiSize);
        return 0;
    }
    auto* pImage = static_cast<const uint8_t*>(
        ClRwFileSys::readAllocFileDir(hDirFile, BATTINGAI_FILE_NAME, "BattingProfilesDB"));
    if (pImage == nullptr)
    {
        DIAG("%s: read failed", BATTINGAI_FILE_NAME);
        return 0;
    }
    // The buffer is not released after this, because the adopted table points into it.
    return BattingAI_AdoptProfiles(pImage, uiSize, BATTINGAI_FILE_NAME);
}

int BattingAI_GetNumProfiles()
{
    return _batProfilesGuru.iRecordCnt;
}

void BatAI_Init()
{
    _battingAIInfo = _tBattingInfo{};
    _pBattingAIInfo = &_battingAIInfo;
    // Zeroed fields would claim a last pitch in zone 0. The middle zone is a neutral start for the
    // follow-up tables, which read these two from the first recorded pitch on.
    for (_tPitchHistory& h : _battingAIInfo.tPitchHistory)
    {
        h.iLastZone = 4;
        h.eLastPitchType = PITCHER_PITCHTYPE_FASTBALL;
    }
}

// Sets who is batting and restarts the manager's count for this batter, and with it the
// previous-pitch lookups in the pitch choice. The side's pitch history is kept, so later batters
// profit from what earlier ones saw.
void BatAI_NewBatter(GEvt_tSide iSide, int iBatterInx)
{
    _tBattingInfo& b = *_pBattingAIInfo;
    b.pPlayerAtBat = Lineup_GetPlayerFromBattingOrder(iSide == GEvt_HomeTeam ? 1 : 0, iBatterInx);
    b.iSideAtBat = iSide;
    Ai_tManagerData& m = Ai_ManagerData;
    m.iIntentionalWalk = 0;
    m.iPitchCount = 0;
    m.iPitchoutHistory = 0;
    if (_Roll() < PitchingAI_GetIWalkProb())
    {
        m.iIntentionalWalk = 1;
    }
}

// The larger of the two offsets, so lines of equal value are squares around the centre: (0.5,
// -1.2) gives 1.2, which is past the strike limit of 1.1.
float _GetStrikeUnit(const Vector2_structVector* pLoc)
{
    return std::fmax(std::fabs(pLoc->fX), std::fabs(pLoc->fY));
}

// Zones run 0 to 8 from the top row down, low fX first. (0.6, -0.2) is column 2 of row 1, zone 5.
// Exactly 0.45 still belongs to the middle band.
int _GetZoneofPitch(const Vector2_structVector* pLoc)
{
    const int iCol = pLoc->fX > 0.45f ? 2 : (pLoc->fX < -0.45f ? 0 : 1);
    const int iRow = pLoc->fY > 0.45f ? 0 : (pLoc->fY < -0.45f ? 2 : 1);
    return 3 * iRow + iCol;
}

int _GetIntraZonePosMod(const Vector2_structVector* pLoc, int iZone, int bStrike)
{
    const float lo = bStrike ? 0.45f : 1.0f;
    const float hi = bStrike ? 1.0f : 1.6f;
    const float x = std::fabs(pLoc->fX), y = std::fabs(pLoc->fY);
    float f, fMax;
    switch (iZone)
    {
    case 0:
    case 2:
    case 6:
    case 8:
        // Distance from the zone's inner corner divided by its diagonal, so (0.45, 0.45) earns the
        // full 15 for a strike and (1, 1) earns 0.
        f = std::sqrt((x - lo) * (x - lo) + (y - lo) * (y - lo)) /
            std::sqrt(2.0f * (hi - lo) * (hi - lo));
        fMax = 15.0f;
        break;
    case 3:
    case 5:
        f = (x - lo) / (hi - lo);
        fMax = 10.0f;
        break;
    case 1:
    case 7:
        f = (y - lo) / (hi - lo);
        fMax = 10.0f;
        break;
    default:
        // 0.405 is 2 * 0.45 * 0.45, so the divisor is the distance from the centre to a corner of
        // the middle zone.
        f = std::sqrt(pLoc->fX * pLoc->fX + pLoc->fY * pLoc->fY) / std::sqrt(0.405f);
        fMax = 5.0f;
        break;
    }
    return static_cast<int>(fMax - fMax * f);
}

int _ShouldSwing(const Vector2_structVector* pLoc, float fStrikeUnit)
{
    const BattingAI_tProfile* pProfile = _Profile();
    if (pProfile == nullptr)
    {
        return 0;  // no table: every pitch is taken
    }
    const int z = _GetZoneofPitch(pLoc);
    const bool bStrike = fStrikeUnit <= _kStrikeUnit;
    // Percentages multiply: an overall desire of 80 and a zone desire of 90 give 72. A count
    // desire of 50 then makes 36, and a position bonus of 5 makes 41.
    const int a =
        (bStrike ? pProfile->s8desire_overall_strikes : pProfile->s8desire_overall_balls) *
        pProfile->s16desire_zone[z] / 100;
    const int iBalls = Game_game.iBalls, iStrikes = Game_game.iStrikes;
    // Besides taking the pitch, this keeps 3 * iBalls + iStrikes within the twelve count entries.
    if (iBalls >= 4 || iStrikes >= 3 || iBalls < 0 || iStrikes < 0)
    {
        return 0;
    }
    const int b = a * pProfile->s16desire[3 * iBalls + iStrikes] / 100 +
                  _GetIntraZonePosMod(pLoc, z, bStrike ? 1 : 0);
    int p;
    if (bStrike)
    {
        p = static_cast<int>(
            static_cast<float>(b) *
            Slider_GetGameValue(SLIDER_TYPE__CPU_SWING_STRIKES, _Options()->iSwingStrikes));
    }
    else if (_Options()->iTakeBalls == 0)
    {
        // The setting 0 means he goes after every ball outside the zone: 100 beats any roll, and
        // the division below is not reached.
        p = 100;
    }
    else
    {
        p = static_cast<int>(
            static_cast<float>(b) /
            Slider_GetGameValue(SLIDER_TYPE__CPU_TAKE_BALLS, _Options()->iTakeBalls));
    }
    return _Roll() <= p ? 1 : 0;
}

// Draws a type, then a zone, from what this side has seen. Before five pitches the type comes from
// the pitcher's own likelihoods and the location is uniform. Writes pGuessLoc on each path, so it
// must not be null.
Pitcher_enumPitchType _GuessPitch(Vector2_structVector* pGuessLoc)
{
    const _tPitchHistory& h = _History();
    const Pitcher_tPitcher* ppitcher =
        Team_pteamDefense != nullptr ? &Team_pteamDefense->pitcher : nullptr;
    int aiType[5];
    int aiWeight[9];
    int nSlots = 0;
    const bool bSeen = h.iPitchesThrown >= 5;
    const bool bFirst = Game_game.iBalls == 0 && Game_game.iStrikes == 0;
    // Needs earlier two-strike pitches: averaging with an empty table would only halve the weights
    // and lose more of them to truncation.
    const bool bTwo = Game_game.iStrikes == 2 && h.i2StrikePitches > 0;
    const int iLast = _ValidIndex(h.eLastPitchType) ? h.eLastPitchType : 0;
    int iTotal = 0;
    for (int t = 0; ppitcher != nullptr && t < PITCHER_PITCHTYPES && nSlots < 5; ++t)
    {
        if (!ppitcher->aability[t].boolEnable)
        {
            continue;
        }
        float w;
        if (bSeen)
        {
            // A quarter of the weight is how often the type was thrown, three quarters how often
            // it followed the last type. Thrown 4 times in 10 and following 2 times in 5, it
            // weighs 0.1 + 0.3, about 40 after scaling.
            w = 0.25f * _Ratio(h.iTypes[t], h.iPitchesThrown) +
                0.75f * _Ratio(h.iFollowTypes[iLast][t], h.iTypes[iLast]);
            if (bFirst)
                w = (w + _Ratio(h.iTypes1stPitch[t], h.i1stPitches)) / 2.0f;
            else if (bTwo)
                w = (w + _Ratio(h.iTypes2Strikes[t], h.i2StrikePitches)) / 2.0f;
            w *= 100.0f;
        }
        else
        {
            w = 100.0f * ppitcher->aability[t].fLikelyHood;
        }
        aiType[nSlots] = t;
        aiWeight[nSlots] = static_cast<int>(w);
        // The total sums the truncated weights that pick walks through, so a draw below it lands
        // on a slot.
        iTotal += aiWeight[nSlots] > 0 ? aiWeight[nSlots] : 0;
        ++nSlots;
    }
    auto uniform = [pGuessLoc]
    {
        pGuessLoc->fX = 2.0f * _U() - 1.0f;
        pGuessLoc->fY = 2.0f * _U() - 1.0f;
    };
    if (nSlots == 0 || iTotal <= 0)
    {
        uniform();
        return PITCHER_PITCHTYPE_FASTBALL;
    }
    // The total must be positive, which both callers check first. Weights 40, 0, 60 and a draw of
    // 40 give index 2: the running sum has to exceed the draw, so a zero weight cannot win.
    auto pick = [](const int* aw, int n, int total)
    {
        const int iDraw = Game_IntRand() % total;
        int iSum = 0;
        for (int i = 0; i < n; ++i)
        {
            iSum += aw[i] > 0 ? aw[i] : 0;
            if (iSum > iDraw)
                return i;
        }
        return n - 1;
    };
    const int G = aiType[pick(aiWeight, nSlots, iTotal)];
    if (!bSeen)
    {
        uniform();
        return static_cast<Pitcher_enumPitchType>(G);
    }
    const int iLastZone = _ValidIndex(h.iLastZone) ? h.iLastZone : 4;
    iTotal = 0;
    for (int z = 0; z < 9; ++z)
    {
        // Zone weights mix the overall share, the share after the last zone and, below, the share
        // for the type just guessed. That is why the type is drawn first.
        float w = 0.2f * _Ratio(h.iZones[z], h.iPitchesThrown) +
                  0.4f * _Ratio(h.iFollowZones[iLastZone][z], h.iZones[iLastZone]);
        if (h.iTypes[G] > 0)
            w += 0.4f * _Ratio(h.iZonesPerPitch[G][z], h.iTypes[G]);
        if (bFirst)
            w = (w + _Ratio(h.iZones1stPitch[z], h.i1stPitches)) / 2.0f;
        else if (bTwo)
            w = (w + _Ratio(h.iZones2Strikes[z], h.i2StrikePitches)) / 2.0f;
        aiWeight[z] = static_cast<int>(100.0f * w);
        iTotal += aiWeight[z] > 0 ? aiWeight[z] : 0;
    }
    if (iTotal <= 0)
    {
        uniform();
    }
    else
    {
        PitchingAI_GetRandLocationForZone(pick(aiWeight, 9, iTotal), pGuessLoc);
    }
    return static_cast<Pitcher_enumPitchType>(G);
}

// Uses the count as it stands before the pitch is called. A bad type or zone drops the whole
// pitch, which keeps the totals in step with the tables they divide.
void _RecordPitchHistory(int iType, int iZone)
{
    if (!_ValidIndex(iType) || !_ValidIndex(iZone))
    {
        return;
    }
    _tPitchHistory& h = _History();
    ++h.iPitchesThrown;
    ++h.iTypes[iType];
    ++h.iZones[iZone];
    ++h.iZonesPerPitch[iType][iZone];
    if (Game_game.iBalls == 0 && Game_game.iStrikes == 0)
    {
        ++h.i1stPitches;
        ++h.iTypes1stPitch[iType];
        ++h.iZones1stPitch[iZone];
    }
    else if (Game_game.iStrikes == 2)
    {
        ++h.i2StrikePitches;
        ++h.iTypes2Strikes[iType];
        ++h.iZones2Strikes[iZone];
    }
    // The follow-up counts need the previous pitch, so they are updated before the last type and
    // zone are overwritten.
    if (_ValidIndex(h.eLastPitchType) && _ValidIndex(h.iLastZone))
    {
        ++h.iFollowTypes[h.eLastPitchType][iType];
        ++h.iFollowZones[h.iLastZone][iZone];
    }
    h.eLastPitchType = static_cast<Pitcher_enumPitchType>(iType);
    h.iLastZone = iZone;
}

// Fixes the swing decision for the whole pitch. A pitch-out is taken outright and stays out of the
// history.
void BatAI_PitchIsThrown(float, Pitcher_enumPitchType a_ePitchType, Vector2_structVector*,
                         Vector2_structVector* a_pLoc, int a_FramesToPlate)
{
    _tBattingInfo& b = *_pBattingAIInfo;
    if (Team_pteamDefense != nullptr && Team_pteamDefense->pitcher.boolPitchOut)
    {
        b.bSwing = 0;
        return;
    }
    Ai_tManagerData& m = Ai_ManagerData;
    b.bSwing = _ShouldSwing(a_pLoc, _GetStrikeUnit(a_pLoc));
    // A check swing begins as a real swing: bSwing is set so the normal path runs, and
    // BatAI_Update stops it later.
    if (!m.bBunt && !b.bSwing && _Roll() < _kCheckSwingChance)
    {
        b.bSwing = 1;
        b.iSwingTimer = a_FramesToPlate - _kSwingLead;
        m.bCheckSwing = 1;
    }
    if (b.bSwing)
    {
        _DecideWhereWhenToSwing(a_pLoc, a_FramesToPlate, a_ePitchType);
    }
    else
    {
        m.bBunt = 0;
    }
    if (m.bCheckSwing)
    {
        // Overrides the guessed target with the true location but keeps the guessed timing.
        b.vSwingTarget = *a_pLoc;
    }
    // Recorded after the decision; done earlier, the batter's guess would already contain the
    // pitch he is guessing.
    _RecordPitchHistory(a_ePitchType, _GetZoneofPitch(a_pLoc));
    b.iState = _kBAIState_PreSwing;
}

void BatAI_Update()
{
    _tBattingInfo& b = *_pBattingAIInfo;
    Team_tTeam* poffense = Team_pteamOffense;
    if (poffense == nullptr)
    {
        return;
    }
    if (b.iState == _kBAIState_PreSwing && b.bSwing)
    {
        // A timer that started at 0 or below swings now rather than never.
        if (--b.iSwingTimer <= 0)
        {
            if (_ShouldBuntForHit())
            {
                // Replaces the power or contact type chosen at release.
                poffense->command.eSwingType = BATTER_SWINGTYPE_BUNTHIT;
            }
            poffense->command.eCommand = TEAM_COMMAND_SWING;
            poffense->command.fTime = 0.0f;
            if (Player_tPlayer* p = Player_applayer[PLAYER_ROLE_BATTER];
                p != nullptr && p->pbatter != nullptr)
            {
                Pitcher_ConvertStrikeZoneToTarget(b.vSwingTarget.fX, b.vSwingTarget.fY, 1.0f,
                                                  &p->pbatter->vectorSwingTarget);
            }
            b.iState = _kBAIState_Swing;
            // For a check swing, the third update after this one sends the stop command. The timer
            // then rests at 0, so it is sent once.
            b.iSwingTimer = 3;
        }
    }
    else if (b.iState == _kBAIState_Swing && Ai_ManagerData.bCheckSwing && b.iSwingTimer > 0)
    {
        if (--b.iSwingTimer <= 0)
        {
            poffense->command.eCommand = TEAM_COMMAND_CHECKSWING;
            poffense->command.fTime = 0.0f;
        }
    }
}

// Percent chance of a sacrifice bunt, or 0 when the situation or the batter rules it out.
int BattingAI_GetSacbuntProb()
{
    const int iBalls = Game_game.iBalls, iStrikes = Game_game.iStrikes, iOuts = Game_game.iOuts;
    const bool b1 = BaseRunner_RunnerOnFirst() != 0;
    const bool b2 = BaseRunner_RunnerOnSecond() != 0;
    const bool b3 = BaseRunner_RunnerOnThird() != 0;
    // Allows runners on first, first and second, first and third, or second alone, with none out.
    // With one out a runner on second rules it out. The count limits also protect the table index.
    if (iBalls >= 4 || iStrikes >= 3 || iOuts >= 2 || iBalls < 0 || iStrikes < 0 ||
        (iOuts == 1 && b2) || (!b1 && !b2) || (b2 && b3))
    {
        return 0;
    }
    const float fContact = Batter_GetAttribute(_kContact);
    if (Batter_GetAttribute(_kPower) > 0.6f || fContact > 0.7f ||
        Batter_GetAttribute(_kBuntSac) < 0.3f)
    {
        return 0;
    }
    const int d =
        Team_pteamOffense != nullptr ? GStats_SideIsWinning(Team_Side(Team_pteamOffense)) : 0;
    // Columns by d: below -3, then -3 and -2, then 0, then -1, 1 and 2 together, then 3 and up.
    // The outer columns hold zeros.
    const int iColumn = d < -3 ? 0 : (d <= -2 ? 1 : (d == 0 ? 2 : (d >= 3 ? 4 : 3)));
    // A pitcher at bat uses the table value as it is. Others bunt more with weak contact and late
    // in the game: contact 0.5 in the ninth gives 0.5, so 90 becomes 45.
    const float fFactor =
        _BatterIsPitcher()
            ? 1.0f
            : (1.0f - fContact) * static_cast<float>(AI_GetEquivalentGameInning()) / 9.0f;
    return static_cast<int>(fFactor *
                            static_cast<float>(_aSacBuntChances[iColumn][3 * iBalls + iStrikes]));
}

int BattingAI_ChargeMound()
{
    if (!Preg_ShellGameSettings.iIngameEjections)
    {
        return 0;
    }
    _tBattingInfo& b = *_pBattingAIInfo;
    // Uses the count before this batter is added: 0 for the first hit batter, then 20, 40, 60 and
    // 75 from there on. The count covers both sides and is cleared by BatAI_Init.
    const int iChance = std::min(20 * b.iHitBatters, 75);
    ++b.iHitBatters;
    if (Rand_rand() % 100 < iChance)
    {
        ++b.iChargeMounds;
        AI_PrepareEjections();
        return 1;
    }
    return 0;
}
