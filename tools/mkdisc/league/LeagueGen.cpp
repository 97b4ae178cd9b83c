// Generation of the sample league's clubs and players.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "src/anim/MotionStyles.h"
#include "src/season/FinanceWorth.h"
#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// The program's own generator (64-bit state, result = bits 32..62), kept here so the tool does
// not depend on the game's start-up code; never the host's generator or std distributions.
struct _tRand
{
    uint64_t nState;

    uint32_t Next()
    {
        nState = nState * 0x5851F42D4C957F2DULL + 1;
        return static_cast<uint32_t>((nState >> 32) & 0x7FFFFFFF);
    }

    // Uniform in lo..hi inclusive.
    int Range(int lo, int hi)
    {
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }

    bool Chance(int iPercent)
    {
        return Range(0, 99) < iPercent;
    }

    // In [0, 1).
    double Unit()
    {
        return static_cast<double>(Next()) / 2147483648.0;
    }

    // A standard normal variate (polar method; the second of the pair is dropped).
    float Gaussian()
    {
        double x, y, s;
        do
        {
            x = 2.0 * Unit() - 1.0;
            y = 2.0 * Unit() - 1.0;
            s = x * x + y * y;
        } while (!(s > 0.0 && s < 1.0));
        return static_cast<float>(x * std::sqrt(-2.0 * std::log(s) / s));
    }

    // Bell-shaped around iMean: the mean of four uniform draws in +-iSpread, clamped.
    int Bell(int iMean, int iSpread, int lo, int hi)
    {
        int iSum = 0;
        for (int i = 0; i < 4; ++i)
        {
            iSum += Range(-iSpread, iSpread);
        }
        return std::clamp(iMean + iSum / 2, lo, hi);
    }
};

int8_t _S8(int v)
{
    return static_cast<int8_t>(std::clamp(v, -128, 127));
}

int8_t _Rating(int v)
{
    return static_cast<int8_t>(std::clamp(v, 0, 100));
}

void _CopyText(char* pDst, size_t nDst, const std::string& s)
{
    std::memset(pDst, 0, nDst);
    std::memcpy(pDst, s.data(), std::min(s.size(), nDst - 1));
}

void _CopyBytes(uint8_t* pDst, size_t nDst, const std::string& s)
{
    std::memset(pDst, 0, nDst);
    std::memcpy(pDst, s.data(), std::min(s.size(), nDst));
}

const char* const _aFirstHeads[] = {"Ba",  "Ca",   "Da",  "Fe",  "Ga",  "Ha",  "Ja",  "Ka",
                                    "La",  "Ma",   "Na",  "Pa",  "Ra",  "Sa",  "Ta",  "Va",
                                    "Za",  "Bro",  "Cle", "Dre", "Fli", "Gro", "Kel", "Mor",
                                    "Pel", "Quin", "Ros", "Tav", "Vin", "Wes", "Yor", "Zel"};
const char* const _aFirstTails[] = {"do",   "lin", "ro",  "ton", "vin",  "ric",
                                    "mon",  "sel", "dan", "rus", "lo",   "ben",
                                    "nard", "mer", "ko",  "vey", "dric", "sio"};
const char* const _aLastHeads[] = {"Bar", "Cor",  "Dal",  "Fen",  "Gar",  "Hol", "Jor",  "Kas",
                                   "Lom", "Mar",  "Nor",  "Pen",  "Quar", "Ros", "Sel",  "Tor",
                                   "Val", "Wen",  "Yar",  "Zor",  "Ash",  "Bel", "Cran", "Dov",
                                   "Esk", "Frel", "Grav", "Hask", "Orm",  "Ulv"};
const char* const _aLastMids[] = {"a", "e", "i", "o", "u", "en", "an", "er", "is", "os", "", ""};
const char* const _aLastTails[] = {"by",    "dale", "ford",  "mire", "wick",  "ton",
                                   "stead", "ley",  "ridge", "more", "well",  "gan",
                                   "vik",   "rez",  "ski",   "no",   "quist", "holt"};

template <size_t N>
const char* _Pick(_tRand& r, const char* const (&a)[N])
{
    return a[r.Range(0, static_cast<int>(N) - 1)];
}

struct _tName
{
    std::string first;
    std::string last;
};

_tName _MakeName(_tRand& r, std::set<std::string>& rUsed)
{
    for (;;)
    {
        _tName n;
        n.first = _Pick(r, _aFirstHeads);
        n.first += _Pick(r, _aFirstTails);
        n.last = _Pick(r, _aLastHeads);
        n.last += _Pick(r, _aLastMids);
        n.last += _Pick(r, _aLastTails);
        const std::string full = n.first + " " + n.last;
        // Full name, short name and back print must fit their fields with a terminator.
        if (full.size() <= 23 && n.last.size() + 3 <= 17 && n.last.size() <= 15 &&
            rUsed.insert(full).second)
        {
            return n;
        }
    }
}

void _SetName(Stats_tDBForm& p, const _tName& n)
{
    _CopyText(p.aGEN_NAME, sizeof(p.aGEN_NAME), n.first + " " + n.last);
    _CopyText(p.aGEN_INITIAL_, sizeof(p.aGEN_INITIAL_), n.first.substr(0, 1) + ". " + n.last);
    std::string back = n.last;
    std::transform(back.begin(), back.end(), back.begin(),
                   [](char c) { return static_cast<char>(std::toupper(c)); });
    _CopyText(p.aGEN_BACK_PRINT_UNIFORM, sizeof(p.aGEN_BACK_PRINT_UNIFORM), back);
}

// Division of a club: league letter, then W, C or E. League 'N' has 16 clubs (5 W, 6 C, 5 E),
// league 'A' 14 (4 W, 5 C, 5 E).
const char* _Division(int iTeam)
{
    if (iTeam < 5)
        return "NW";
    if (iTeam < 11)
        return "NC";
    if (iTeam < 16)
        return "NE";
    if (iTeam < 20)
        return "AW";
    if (iTeam < 25)
        return "AC";
    return "AE";
}

uint8_t _TimeZone(const char* pszDivision)
{
    switch (pszDivision[1])
    {
    case 'W': return 'P';
    case 'C': return 'C';
    default: return 'E';
    }
}

// What kind of player to make.
struct _tSpec
{
    int iTeam;         // s8GEN_TEAMINX
    int iPosition;     // 1 pitcher, 2..10
    char cRole;        // pitchers: S, L, M, U, C, R
    int iRotation;     // starters 1..5
    int iDesignation;  // 1 major, 0 minor
    int iQuality;      // club strength, added to the ratings
    int iAgeMean;
};

void _FieldingAbility(_tRand& r, Stats_tDBForm& p, int iPos, int iGlove)
{
    int8_t* const aAbility[] = {&p.s8FIELDING_ABILITY_AT_C,  &p.s8FIELDING_ABILITY_AT_1B,
                                &p.s8FIELDING_ABILITY_AT_2B, &p.s8FIELDING_ABILITY_AT_3B,
                                &p.s8FIELDING_ABILITY_AT_SS, &p.s8FIELDING_ABILITY_AT_LF,
                                &p.s8FIELDING_ABILITY_AT_CF, &p.s8FIELDING_ABILITY_AT_RF};
    for (int i = 0; i < 8; ++i)
    {
        const int iAt = i + 2;
        int v;
        if (iPos == 1 || iPos == 10)
        {
            v = iAt == 3 ? iGlove - 25 : iGlove - 45;
        }
        else if (iAt == iPos)
        {
            v = iGlove;
        }
        else if (iAt == 2 || iPos == 2)
        {
            v = iGlove - 50;  // catching is a trade of its own
        }
        else if ((iAt >= 7) == (iPos >= 7))
        {
            v = iGlove - 10;  // same part of the field
        }
        else
        {
            v = iGlove - 30;
        }
        *aAbility[i] = _Rating(v + r.Range(-5, 5));
    }
}

// The stored contact and power ratings are on the scale the team-rating formulas expect:
// regulars average about 55 with a standard deviation about 12 (the formulas reach 100 at a
// line-up mean near 68 for hitting and 63 for power). A hitter's skills are drawn on the overall
// rating's scale, where regulars' contact averages about 69 and power about 66 with a standard
// deviation about 7.5, and stored stretched to that scale.
constexpr int kContactRatingMean = 50;
constexpr int kPowerRatingMean = 50;
constexpr int kContactSkillMean = 69;
constexpr int kPowerSkillMean = 66;
constexpr int kContactStretchTenths = 10;
constexpr int kPowerStretchTenths = 9;

int _BatRating(int iSkill, int iSkillMean, int iRatingMean, int iStretchTenths)
{
    return iRatingMean + (iSkill - iSkillMean) * iStretchTenths / 10;
}

// The walk, strike-out, aggressiveness and extra-base ratings the simulation reads, on the scales
// that give a league of about 9 % walks, 20 % strike-outs and 0.8 steal attempts a club a game.
// Hitters: the on-by-walk rating is 9 + 3 g (g a standard normal) drawn again until 5..16, and the
// eye rating the value that derives it (on-by-walk = eye / 5.5, truncated); contact averages 30
// for a regular (out-by-strike-out = 900 / contact, at most 100).
constexpr int kOnByWalkMean = 9;
constexpr int kOnByWalkDeviation = 3;
constexpr int kOnByWalkMin = 5;
constexpr int kOnByWalkMax = 16;
constexpr int kContactMean = 30;
constexpr int kContactMin = 10;
constexpr int kContactMax = 90;
constexpr int kRunAggressivenessMean = 30;
constexpr int kHitDistributionClasses = 5;  // spray, pull, opposite field, fly, ground
// Pitchers: control (walk-avoidance) near 48 gives on-by-walk 9 against an average hitter;
// strike-out stuff near 64 puts most pitchers at or above 61, where a played game's pitcher
// starts to fool the batter's guess of the pitch speed (strike-outs, 18-23 % of plate
// appearances), and gives out-by-strike-out 26 in the simulation; home-run and extra-base
// avoidance near 50 for the average major pitcher.
// Injury proneness, general and serious, on the generated players' scale of 0..25: at a mean of
// 10 a simulated 162-game season hurts about 4 to 8 players a club.
constexpr int kInjuryRatingMean = 10;
constexpr int kInjuryRatingSpread = 10;
constexpr int kInjuryRatingMax = 25;
constexpr int kPitcherStuffMean = 66;
constexpr int kPitchingBBMean = 48;
constexpr int kPitchingSOMean = 64;
constexpr int kPitchingExtraBaseMean = 50;
// Pitch speeds are stored in miles per hour, as thrown. The fastball follows the pitcher's stuff
// rating: 79 mph plus a fifth of the rating, so the mean pitcher (stuff 66) throws about 92 mph
// and the range runs from about 85 to 99 mph. Each other pitch is slower than his fastball by
// its kind's usual gap (a curve about 14 mph, a cutter 3), give or take 3 mph.
constexpr double kFastballMphAtRating0 = 79.0;
constexpr double kFastballMphPerRating = 0.2;
constexpr int kFastballMphMin = 84;
constexpr int kFastballMphMax = 100;
// Curve, slider, changeup, sinker, splitter, cutter, screwball, knuckleball (the order of the
// secondary pitches below): the gap below the fastball and the speeds the game allows the kind.
struct _tPitchMph
{
    int iBelowFastball, iMin, iMax;
};
constexpr _tPitchMph kPitchMph[8] = {
    {14, 60, 90}, {8, 60, 95},  {9, 60, 95},  {2, 80, 100},
    {6, 80, 100}, {3, 80, 100}, {13, 60, 90}, {25, 60, 80},
};

// Club strength: each club's players are drawn around a base rating shifted by a quality of
// -kClubQualitySpread..kClubQualitySpread (the minor leaguers by half of it). The spread serves
// the spread of club records over a season: the standard deviation of the winning percentage
// (real about .07, band .06-.085) with the best club near 100 wins and the worst near 60; the
// players' own draws already part the clubs by most of that.
constexpr int kClubQualitySpread = 2;

// On-by-walk as a new player's is drawn.
int _OnByWalk(_tRand& r)
{
    for (;;)
    {
        const int v =
            static_cast<int>(static_cast<float>(kOnByWalkMean) + kOnByWalkDeviation * r.Gaussian());
        if (v >= kOnByWalkMin && v <= kOnByWalkMax)
            return v;
    }
}

// The eye rating whose derived on-by-walk rating (truncate(eye / 5.5)) is iOnByWalk.
int _EyeFor(_tRand& r, int iOnByWalk)
{
    return (11 * iOnByWalk + 1) / 2 + r.Range(0, 4);
}

// Out-by-strike-out from contact: 100 at or below 0, else 900 / contact capped at 100.
int _OutByKO(int iContact)
{
    return iContact <= 0 ? 100 : std::min(900 / iContact, 100);
}

void _MakeHitter(_tRand& r, Stats_tDBForm& p, const _tSpec& s, int iBase)
{
    const int iArch = r.Range(0, 2);  // 0 contact, 1 power, 2 speed
    const int iContact = iBase + (iArch == 0 ? 8 : 0) + r.Range(-6, 6);
    const int iPower = iBase + (iArch == 1 ? 12 : -6) + r.Range(-10, 10);
    const int iSpeed =
        iBase + (iArch == 2 ? 14 : -4) + r.Range(-12, 12) - (s.iPosition == 2 ? 15 : 0);
    const bool bLeftBat = p.cGEN_BATS == 'L';
    const bool bSwitch = p.cGEN_BATS == 'S';
    const int iPlatoon = bSwitch ? 0 : 6;
    p.s8HITTING_RHP =
        _Rating(_BatRating(iContact + (bLeftBat ? iPlatoon : -iPlatoon / 2), kContactSkillMean,
                           kContactRatingMean, kContactStretchTenths));
    p.s8HITTING_LHP =
        _Rating(_BatRating(iContact + (bLeftBat ? -iPlatoon : iPlatoon / 2), kContactSkillMean,
                           kContactRatingMean, kContactStretchTenths));
    p.s8HITTING_POWER_RHP = _Rating(_BatRating(iPower + (bLeftBat ? 4 : -2), kPowerSkillMean,
                                               kPowerRatingMean, kPowerStretchTenths));
    p.s8HITTING_POWER_LHP = _Rating(_BatRating(iPower + (bLeftBat ? -4 : 2), kPowerSkillMean,
                                               kPowerRatingMean, kPowerStretchTenths));
    p.s8RUNNING_SPEED = _Rating(iSpeed);
    p.s8GEN_STEALING = _Rating(iSpeed + r.Range(-10, 5));
    p.s8RUNNING_AGRESSIVENESS =
        _Rating(kRunAggressivenessMean + (iSpeed - iBase) / 2 + r.Range(-12, 12));
    p.s8RUNNING_ATTENTIVENESS = _Rating(r.Bell(60, 15, 20, 95));
    p.s8HITTING_BUNTING = _Rating(r.Bell(45 + (iArch == 2 ? 20 : 0), 15, 5, 95));
    p.s8HITTING_BUNTING_LIKELIHOOD = _Rating(iArch == 2 ? r.Range(20, 60) : r.Range(0, 20));
    p.s8HITTING_BUNTING_FOR_HIT = _Rating(iArch == 2 ? r.Range(30, 80) : r.Range(0, 30));
    p.s8HITTING_ON_BY_WALK = _S8(_OnByWalk(r));
    p.s8HITTING_BB = _Rating(_EyeFor(r, p.s8HITTING_ON_BY_WALK));
    p.s8HITTING_SO = _S8(std::clamp(kContactMean + (iContact - kContactSkillMean) + r.Range(-8, 8),
                                    kContactMin, kContactMax));
    const int iKO = _OutByKO(p.s8HITTING_SO);
    const int iFly = r.Range(25, 45);
    p.s8HITTING_OUT_BY_KO = _S8(iKO);
    p.s8HITTING_OUT_BY_FLY = _S8(iFly);
    p.s8HITTING_OUT_BY_GROUNDER = _S8(std::max(0, 100 - iKO - iFly));
    p.s8HITTING_HR_TO_EBH_RATIO = _Rating(iPower / 2 + r.Range(0, 20));
    p.s8HITTING_HIT_DISTRIBUTION = _S8(r.Range(0, kHitDistributionClasses - 1));
    p.s8HITTING_2B_L = _Rating(iPower - 5 + r.Range(-8, 8));
    p.s8HITTING_2B_R = _Rating(iPower - 5 + r.Range(-8, 8));
    p.s8HITTING_3B_L = _Rating(iSpeed - 10 + r.Range(-8, 8));
    p.s8HITTING_3B_R = _Rating(iSpeed - 10 + r.Range(-8, 8));
    p.s8HITTING_HR_L = _Rating(p.s8HITTING_POWER_LHP + r.Range(-5, 5));
    p.s8HITTING_HR_R = _Rating(p.s8HITTING_POWER_RHP + r.Range(-5, 5));
    int8_t* const aZones[] = {&p.s8HITTING_ZONE_00, &p.s8HITTING_ZONE_01, &p.s8HITTING_ZONE_02,
                              &p.s8HITTING_ZONE_10, &p.s8HITTING_ZONE_11, &p.s8HITTING_ZONE_12,
                              &p.s8HITTING_ZONE_22, &p.s8HITTING_ZONE_20, &p.s8HITTING_ZONE_21};
    for (int8_t* pZone : aZones)
    {
        *pZone = _S8(r.Range(-2, 2));
    }
    const int iGlove = iBase + r.Range(-12, 12) + (s.iPosition == 10 ? -25 : 0);
    p.s8FIELDING_RANGE = _Rating(iGlove + (iSpeed - iBase) / 2);
    p.s8FIELDING_CATCHING = _Rating(iGlove + r.Range(-5, 5));
    p.s8FIELDING_RELEASE = _Rating(iGlove + r.Range(-8, 8));
    p.s8FIELDING_ARM_STRENGTH = _Rating(r.Bell(
        60 + (s.iPosition == 6 || s.iPosition == 9 || s.iPosition == 2 ? 12 : 0), 18, 20, 99));
    p.s8FIELDING_ACCURACY = _Rating(iGlove + r.Range(-10, 10));
    p.s8FIELDING_JUMPDIVE = _Rating(iGlove + r.Range(-15, 10));
    p.s8FIELDING_ANTICPATION = _Rating(iGlove + r.Range(-10, 10));
    _FieldingAbility(r, p, s.iPosition, iGlove);
    p.s8GEN_RATING = _Rating((2 * iContact + iPower + iSpeed / 2 + iGlove / 2) / 4);
}

void _MakePitcher(_tRand& r, Stats_tDBForm& p, const _tSpec& s, int iBase)
{
    p.cPITCH_ROLE = static_cast<uint8_t>(s.cRole);
    p.cPITCH_SUGGESTED_ROLE =
        static_cast<uint8_t>(s.cRole == 'S' ? 'S' : (s.cRole == 'C' ? 'C' : 'R'));
    p.s8STARTING_PITCHING_ORDER = _S8(s.iRotation);
    const bool bStarter = s.cRole == 'S';
    p.s8PITCH_STAMINA = _Rating(bStarter ? r.Bell(82, 12, 60, 99) : r.Bell(42, 12, 20, 65));
    const int iStuff = iBase + (s.cRole == 'C' ? 6 : 0);
    const int iArm = iStuff + r.Range(-10, 12);
    const int iFastballMph =
        std::clamp(static_cast<int>(
                       std::lround(kFastballMphAtRating0 + kFastballMphPerRating * _Rating(iArm))),
                   kFastballMphMin, kFastballMphMax);
    p.s8PITCH_FASTBALL_SPEED = _S8(iFastballMph);
    const int iFastballControl = _Rating(iStuff + r.Range(-12, 8));
    p.s8PITCH_FASTBALL_CONTROL = _Rating(MkLeague_StoredControl(iFastballControl));
    p.s8PITCH_FASTBALL_MOVEMENT = _Rating(iStuff + r.Range(-12, 8));
    // Secondary pitches: each has speed, control, movement and how often it is thrown.
    struct _tPitch
    {
        int8_t* pSpeed;
        int8_t* pControl;
        int8_t* pMovement;
        int8_t* pLikely;
    };
    _tPitch aPitches[] = {
        {&p.s8PITCH_CURVE_SPEED, &p.s8PITCH_CURVE_CONTROL, &p.s8PITCH_CURVE_MOVEMENT,
         &p.s8PITCH_CURVE_LIKELYHOOD},
        {&p.s8PITCH_SLIDER_SPEED, &p.s8PITCH_SLIDER_CONTROL, &p.s8PITCH_SLIDER_MOVEMENT,
         &p.s8PITCH_SLIDER_LIKELYHOOD},
        {&p.s8PITCH_CHANGEUP_SPEED, &p.s8PITCH_CHANGEUP_CONTROL, &p.s8PITCH_CHANGEUP_MOVEMENT,
         &p.s8PITCH_CHANGEUP_LIKELYHOOD},
        {&p.s8PITCH_SINKER_SPEED, &p.s8PITCH_SINKER_CONTROL, &p.s8PITCH_SINKER_MOVEMENT,
         &p.s8PITCH_SINKER_LIKELYHOOD},
        {&p.s8PITCH_SPLITTER_SPEED, &p.s8PITCH_SPLITTER_CONTROL, &p.s8PITCH_SPLITTER_MOVEMENT,
         &p.s8PITCH_SPLITTER_LIKELYHOOD},
        {&p.s8PITCH_CUTTER_SPEED, &p.s8PITCH_CUTTER_CONTROL, &p.s8PITCH_CUTTER_MOVEMENT,
         &p.s8PITCH_CUTTER_LIKELYHOOD},
        {&p.s8PITCH_SCREWBALL_SPEED, &p.s8PITCH_SCREWBALL_CONTROL, &p.s8PITCH_SCREWBALL_MOVEMENT,
         &p.s8PITCH_SCREWBALL_LIKELYHOOD},
        {&p.s8PITCH_KNUCKLE_SPEED, &p.s8PITCH_KNUCKLE_CONTROL, &p.s8PITCH_KNUCKLE_MOVEMENT,
         &p.s8PITCH_KNUCKLE_LIKELYHOOD},
    };
    // Screwballs and knuckleballs are rare: only the first six kinds are drawn as a rule.
    const int nKinds = r.Chance(5) ? 8 : 6;
    const int nExtra = bStarter ? r.Range(2, 4) : r.Range(1, 3);
    int iLeft = 100 - r.Range(40, 60);
    p.s8PITCH_FASTBALL_LIKELYHOOD = _S8(100 - iLeft);
    bool abTaken[8] = {};
    for (int k = 0; k < nExtra; ++k)
    {
        int i = r.Range(0, nKinds - 1);
        while (abTaken[i])
        {
            i = (i + 1) % nKinds;
        }
        abTaken[i] = true;
        const int iShare = (k == nExtra - 1) ? iLeft : r.Range(iLeft / 4, iLeft / 2);
        iLeft -= iShare;
        *aPitches[i].pSpeed =
            _S8(std::clamp(iFastballMph - kPitchMph[i].iBelowFastball + r.Range(-10, 10) * 3 / 10,
                           kPitchMph[i].iMin, kPitchMph[i].iMax));
        *aPitches[i].pControl = _Rating(MkLeague_StoredControl(iStuff + r.Range(-15, 8)));
        *aPitches[i].pMovement = _Rating(iStuff + r.Range(-10, 12));
        *aPitches[i].pLikely = _S8(iShare);
    }
    p.s8PITCH_AGAINST_RHB = _Rating(iStuff + (p.cGEN_THROWS == 'R' ? 4 : -3) + r.Range(-5, 5));
    p.s8PITCH_AGAINST_LHB = _Rating(iStuff + (p.cGEN_THROWS == 'R' ? -3 : 4) + r.Range(-5, 5));
    // Walk, strike-out, home-run and extra-base ratings rise with the pitcher's stuff; the
    // derived walk and strike-out values follow from them as a new player's are recomputed.
    const int iEdge = (iStuff - kPitcherStuffMean) / 2;
    p.s8PITCH_HR = _Rating(kPitchingExtraBaseMean + iEdge + r.Range(-10, 10));
    p.s8PITCHING_BB = _Rating(kPitchingBBMean + (iFastballControl + 2 - kPitcherStuffMean) / 2 +
                              r.Range(-10, 10));
    p.s8PITCH_BB = _S8(static_cast<int>((100.0f - static_cast<float>(p.s8PITCHING_BB)) / 5.5f));
    p.s8PITCHING_SO = _Rating(kPitchingSOMean + iEdge + r.Range(-10, 10));
    p.s8PITCH_OUT_BY_KO = _S8(static_cast<int>(900.0 / (70.0 - p.s8PITCHING_SO / 1.8)));
    const int iFly = r.Range(25, 40);
    p.s8PITCH_OUT_BY_FLY = _S8(iFly);
    p.s8PITCH_OUT_BY_GROUND = _S8(std::max(0, 100 - p.s8PITCH_OUT_BY_KO - iFly));
    p.s8PITCHING_2B_L = _Rating(kPitchingExtraBaseMean + iEdge + r.Range(-10, 10));
    p.s8PITCHING_2B_R = _Rating(kPitchingExtraBaseMean + iEdge + r.Range(-10, 10));
    p.s8PITCHING_HR_L = _Rating(p.s8PITCH_HR + r.Range(-5, 5));
    p.s8PITCHING_HR_R = _Rating(p.s8PITCH_HR + r.Range(-5, 5));
    // Styles over every row of the signature tables, so every signature animation has users.
    p.s8STYLE_WINDUP = _S8(r.Range(0, Pitcher_kSigWindupAnims - 1));
    p.s8STYLE_PITCH = _S8(r.Range(0, Pitcher_kSigStretchAnims - 1));
    // Pitchers hit and field little.
    p.s8HITTING_RHP = _Rating(r.Bell(20, 10, 2, 45));
    p.s8HITTING_LHP = _Rating(p.s8HITTING_RHP + r.Range(-4, 4));
    p.s8HITTING_POWER_RHP = _Rating(r.Bell(12, 8, 1, 35));
    p.s8HITTING_POWER_LHP = _Rating(p.s8HITTING_POWER_RHP + r.Range(-3, 3));
    p.s8RUNNING_SPEED = _Rating(r.Bell(35, 15, 5, 70));
    p.s8HITTING_BUNTING = _Rating(r.Bell(50, 20, 10, 90));
    p.s8HITTING_ON_BY_WALK = _S8(r.Range(2, 6));
    p.s8HITTING_BB = _Rating(_EyeFor(r, p.s8HITTING_ON_BY_WALK));
    p.s8HITTING_SO = _S8(r.Range(kContactMin, 20));
    p.s8HITTING_OUT_BY_KO = _S8(_OutByKO(p.s8HITTING_SO));
    p.s8HITTING_OUT_BY_FLY = _S8(25);
    p.s8HITTING_OUT_BY_GROUNDER = _S8(std::max(0, 75 - p.s8HITTING_OUT_BY_KO));
    const int iGlove = r.Bell(50, 15, 15, 90);
    p.s8FIELDING_RANGE = _Rating(iGlove);
    p.s8FIELDING_CATCHING = _Rating(iGlove + r.Range(-5, 5));
    p.s8FIELDING_RELEASE = _Rating(iGlove + r.Range(-5, 5));
    p.s8FIELDING_ARM_STRENGTH = _Rating(iArm);
    p.s8FIELDING_ACCURACY = _Rating(iGlove + r.Range(-5, 5));
    p.s8FIELDING_JUMPDIVE = _Rating(iGlove - 10);
    p.s8FIELDING_ANTICPATION = _Rating(iGlove);
    _FieldingAbility(r, p, 1, iGlove);
    p.s8GEN_RATING =
        _Rating((2 * iStuff + iFastballControl + (bStarter ? p.s8PITCH_STAMINA : iStuff)) / 4);
}

int16_t _Clamp16(int v)
{
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

void _MakePlayer(_tRand& r, Stats_tDBForm& p, const _tSpec& s, const _tName& name,
                 const char* pszAbbrev, int iNumber)
{
    std::memset(&p, 0, sizeof(p));
    _SetName(p, name);
    _CopyBytes(p.aGEN_TEAM_ABVR, sizeof(p.aGEN_TEAM_ABVR), pszAbbrev);
    const std::string number = std::to_string(iNumber);
    _CopyBytes(p.aGEN_NUMBER, sizeof(p.aGEN_NUMBER), number);
    p.s8GEN_POSITION = _S8(s.iPosition);
    p.s8GEN_TEAMINX = _S8(s.iTeam);
    p.s8GEN_LEAGUE_DESIGNATION = _S8(s.iDesignation);
    const bool bPitcher = s.iPosition == 1;
    p.cGEN_THROWS = static_cast<uint8_t>(r.Chance(bPitcher ? 30 : 15) ? 'L' : 'R');
    if (s.iPosition >= 2 && s.iPosition <= 6 && s.iPosition != 3)
    {
        p.cGEN_THROWS = 'R';  // left-handed catchers and infielders are not used
    }
    const int iBats = r.Range(0, 99);
    p.cGEN_BATS = static_cast<uint8_t>(iBats < 12 ? 'S' : (iBats < 40 ? 'L' : 'R'));
    if (bPitcher && p.cGEN_BATS == 'S')
    {
        p.cGEN_BATS = p.cGEN_THROWS;
    }
    const int iAge = r.Bell(s.iAgeMean, 6, 18, 41);
    p.s8GEN_AGE = _S8(iAge);
    p.s8GEN_HEIGHT = _S8(r.Bell(73, 4, 66, 81));
    p.s16GEN_WEIGHT = _Clamp16(r.Bell(195 + (p.s8GEN_HEIGHT - 73) * 5, 20, 155, 265));
    p.cGEN_SKIN_COLOR = static_cast<uint8_t>("WWWBBLLA"[r.Range(0, 7)]);
    p.cGEN_BUILD = static_cast<uint8_t>(r.Range(0, 3));
    p.s16ACC_FACE_GEOMETRY_INDEX = _Clamp16(r.Range(0, 35));
    p.s16GEN_PICTURE_INDEX = -1;
    p.s16GEN_CROWD_AUD_INX = -1;
    p.s8STYLE_STANCE = _S8(r.Range(0, Batter_kSigAnims - 1));
    p.cSTYLE_SWING = static_cast<uint8_t>(r.Range(0, 5));
    p.cACC_COLOR_BAT = static_cast<uint8_t>(r.Range(0, 3));
    p.cACC_COLOR_GLOVE = static_cast<uint8_t>(r.Range(0, 3));
    p.cACC_EYEBLACK = static_cast<uint8_t>(r.Chance(30));
    p.cACC_BATTNG_GLOVE = static_cast<uint8_t>(r.Chance(80));
    p.cACC_SOCK_TYPE = static_cast<uint8_t>(r.Range(0, 2));

    const int iBase = r.Bell((s.iDesignation >= 1 ? 66 : 50) + s.iQuality, 16, 25, 97);
    if (bPitcher)
    {
        _MakePitcher(r, p, s, iBase);
    }
    else
    {
        _MakeHitter(r, p, s, iBase);
    }
    p.s8GEN_INJURY_RATING =
        _Rating(r.Bell(kInjuryRatingMean, kInjuryRatingSpread, 0, kInjuryRatingMax));
    p.s8GEN_SERIOUS_INJURY_RATING =
        _Rating(r.Bell(kInjuryRatingMean, kInjuryRatingSpread, 0, kInjuryRatingMax));
    p.s8GEN_HEALTH_RATING = 100;
    p.s8GEN_LOYALTY_TO_PLAYER = _S8(r.Range(-30, 60));
    p.s8GEN_LOYALTY_TO_TEAM = _S8(r.Range(-30, 60));
    p.s8GEN_YEARS_TEAM = _S8(s.iTeam >= 0 ? r.Range(0, std::max(0, iAge - 20)) : 0);
    p.s8GEN_ARCHTYPE = _S8(r.Range(0, 5));
    p.s8GEN_PEAK1 = _S8(r.Range(26, 29));
    p.s8GEN_PEAK2 = _S8(p.s8GEN_PEAK1 + r.Range(2, 5));
    const int iPotential =
        std::max<int>(p.s8GEN_RATING, p.s8GEN_RATING + (30 - iAge) * 2 + r.Range(-5, 10));
    p.s8GEN_POTENTIAL = _Rating(iPotential);
    p.s8GEN_POTENTIAL_RATING = _Rating(iPotential);
    p.s16GEN_EXPERIENCE = _Clamp16(std::max(0, iAge - 21) * 100 + r.Range(0, 99));
    p.s8GEN_IS_GREEDY = _S8(r.Chance(25));

    // Contract: salaries in thousands, rising steeply with the rating for major leaguers.
    const int iRating = p.s8GEN_RATING;
    const int iSalary =
        s.iDesignation >= 1
            ? 300 + std::max(0, iRating - 55) * std::max(0, iRating - 55) * 4 + r.Range(0, 200)
            : r.Range(50, 150);
    p.s16GEN_SALARY = _Clamp16(iSalary);
    p.s8GEN_CONTRACT_LENGTH = _S8(s.iTeam >= 0 ? r.Range(1, 6) : 0);
    p.s32GEN_FUTURESALARY = iSalary + r.Range(0, iSalary / 4 + 1);
    p.s16GEN_VALUE = _Clamp16(iRating * 10 + (iPotential - iRating) * 5);

    // Earlier seasons, folded into the career totals (no career-year records yet).
    const int nYears = s.iDesignation >= 1 ? std::max(0, iAge - 23 + r.Range(-2, 1)) : 0;
    p.s8GEN_CAREER_NUM_YEARS = _S8(nYears);
    p.s16GEN_CAREER_STATS_INDEX = -1;
    if (nYears > 0)
    {
        if (bPitcher)
        {
            const bool bStarter = s.cRole == 'S';
            const int iG = nYears * (bStarter ? 30 : 55);
            const int iIP = nYears * (bStarter ? 170 : 60);
            const int iQ = iRating - 60;
            p.s16GEN_CAREER_TOTAL_GAMES = _Clamp16(iG);
            p.s16GEN_CAREER_TOTAL_IP_SB = _Clamp16(iIP);
            p.s16GEN_CAREER_TOTAL_HITS = _Clamp16(iIP * (95 - iQ / 2) / 100);
            p.s16GEN_CAREER_TOTAL_BB = _Clamp16(iIP * (35 - iQ / 4) / 100);
            p.s16GEN_CAREER_TOTAL_SO = _Clamp16(iIP * (70 + iQ) / 100);
            p.s16GEN_CAREER_TOTAL_ER_RUNS = _Clamp16(iIP * (45 - iQ / 3) / 100);
            p.s16GEN_CAREER_TOTAL_W_AB = _Clamp16(bStarter ? nYears * (10 + iQ / 5) : nYears * 3);
            p.s16GEN_CAREER_TOTAL_L_2B = _Clamp16(bStarter ? nYears * (10 - iQ / 6) : nYears * 3);
            p.s16GEN_CAREER_TOTAL_SV_3B = _Clamp16(s.cRole == 'C' ? nYears * (20 + iQ / 3) : 0);
            p.s16GEN_CAREER_TOTAL_CG_HR = _Clamp16(bStarter ? nYears * r.Range(0, 3) : 0);
            p.s16GEN_CAREER_TOTAL_SHO_RBI = _Clamp16(bStarter ? nYears * r.Range(0, 1) : 0);
        }
        else
        {
            const int iAB = nYears * r.Range(300, 560);
            const int iAvg = 200 + p.s8HITTING_RHP;  // thousandths
            const int iH = iAB * iAvg / 1000;
            p.s16GEN_CAREER_TOTAL_GAMES = _Clamp16(iAB / 4);
            p.s16GEN_CAREER_TOTAL_W_AB = _Clamp16(iAB);
            p.s16GEN_CAREER_TOTAL_HITS = _Clamp16(iH);
            p.s16GEN_CAREER_TOTAL_L_2B = _Clamp16(iH * 20 / 100);
            p.s16GEN_CAREER_TOTAL_SV_3B = _Clamp16(iH * p.s8RUNNING_SPEED / 3000);
            p.s16GEN_CAREER_TOTAL_CG_HR = _Clamp16(iAB * p.s8HITTING_POWER_RHP / 2000);
            p.s16GEN_CAREER_TOTAL_SHO_RBI = _Clamp16(iH * 55 / 100);
            p.s16GEN_CAREER_TOTAL_ER_RUNS = _Clamp16(iH * 50 / 100);
            // About on-by-walk percent of plate appearances walk; strike-outs about out-by-KO / 180
            // of at-bats against an average pitcher.
            p.s16GEN_CAREER_TOTAL_BB = _Clamp16(iAB * p.s8HITTING_ON_BY_WALK / 90);
            p.s16GEN_CAREER_TOTAL_SO = _Clamp16(iAB * p.s8HITTING_OUT_BY_KO / 180);
            p.s16GEN_CAREER_TOTAL_IP_SB = _Clamp16(iH * p.s8GEN_STEALING / 1500);
        }
    }
    for (int16_t* pBackup : {&p.s16GEN_BACKUP_VS_LHP, &p.s16GEN_BACKUP_VS_LHP_DH,
                             &p.s16GEN_BACKUP_VS_RHP, &p.s16GEN_BACKUP_VS_RHP_DH})
    {
        *pBackup = -1;
    }
}

// Fills the four depth-chart line-ups of a club's nine starting position players (in roster
// order C, 1B, 2B, 3B, SS, LF, CF, RF, DH): the best hitter bats third, then cleanup, second,
// fifth, leadoff and down. Without the designated hitter the pitcher bats ninth and the DH sits.
void _SetLineups(std::vector<Stats_tDBForm*>& rStarters)
{
    std::vector<Stats_tDBForm*> order = rStarters;
    std::stable_sort(order.begin(), order.end(),
                     [](const Stats_tDBForm* a, const Stats_tDBForm* b)
                     { return a->s8GEN_RATING > b->s8GEN_RATING; });
    static const int aiSlotByRank[9] = {3, 4, 2, 5, 1, 6, 7, 8, 9};
    for (int i = 0; i < 9; ++i)
    {
        Stats_tDBForm* p = order[static_cast<size_t>(i)];
        const int iSlot = aiSlotByRank[i];
        p->s8HITTING_LINEUP_VS_RHP_DH = _S8(iSlot);
        p->s8HITTING_LINEUP_VS_LHP_DH = _S8(iSlot);
        p->s8STARTING_POSITION_RHP_DH = p->s8GEN_POSITION;
        p->s8STARTING_POSITION_LHP_DH = p->s8GEN_POSITION;
        p->s8GEN_PERCENT_START_VS_RHP_DH = 100;
        p->s8GEN_PERCENT_START_VS_LHP_DH = 100;
    }
    // Without the DH: the eight fielders keep their relative order in slots 1..8.
    int iSlot = 1;
    for (int iDH = 1; iDH <= 9; ++iDH)
    {
        for (Stats_tDBForm* p : rStarters)
        {
            if (p->s8GEN_POSITION != 10 && p->s8HITTING_LINEUP_VS_RHP_DH == iDH)
            {
                p->s8HITTING_LINEUP_VS_RHP = _S8(iSlot);
                p->s8HITTING_LINEUP_VS_LHP = _S8(iSlot);
                p->s8STARTING_POSITION_RHP = p->s8GEN_POSITION;
                p->s8STARTING_POSITION_LHP = p->s8GEN_POSITION;
                p->s8GEN_PERCENT_START_VS_RHP = 100;
                p->s8GEN_PERCENT_START_VS_LHP = 100;
                ++iSlot;
            }
        }
    }
}

// Abbreviations that read as real clubs are never used.
const std::set<std::string> _aRealAbbreviations = {
    "ANA", "ARI", "ATL", "BAL", "BOS", "CHC", "CHW", "CWS", "CIN", "CLE", "COL", "DET",
    "FLA", "HOU", "KCR", "LAA", "LAD", "MIA", "MIL", "MIN", "MON", "NYM", "NYY", "OAK",
    "PHI", "PIT", "SDP", "SEA", "SFG", "STL", "TBD", "TBR", "TEX", "TOR", "WAS", "WSH"};

std::string _Abbreviation(int iTeam, std::set<std::string>& rUsed)
{
    std::string city = MkLeague_CityName(iTeam);
    std::string letters;
    for (char c : city)
    {
        if (c != ' ')
        {
            letters += static_cast<char>(std::toupper(c));
        }
    }
    for (size_t i = 2; i < letters.size(); ++i)
    {
        std::string a = letters.substr(0, 2) + letters[i];
        if (_aRealAbbreviations.count(a) == 0 && rUsed.insert(a).second)
        {
            return a;
        }
    }
    return letters.substr(0, 3);
}

void _MakeTeam(_tRand& r, Stats_tTeamDBForm& t, int iTeam, const std::string& abbrev)
{
    std::memset(&t, 0, sizeof(t));
    t.s8INDEX = _S8(iTeam);
    _CopyBytes(t.aABREVIATION, sizeof(t.aABREVIATION), abbrev);
    _CopyBytes(t.aPRINT_ABBREVIATION, sizeof(t.aPRINT_ABBREVIATION), abbrev);
    const char* pszDivision =
        iTeam < MKLEAGUE_CLUB_CNT ? _Division(iTeam) : (iTeam == 31 ? "AZ" : "NZ");
    std::memcpy(t.aDIVISION, pszDivision, 2);
    t.s8STADIUM_INDEX = _S8(iTeam < MKLEAGUE_CLUB_CNT ? iTeam : 0);
    _CopyText(t.aLOCATION, sizeof(t.aLOCATION), MkLeague_CityName(iTeam));
    _CopyText(t.aNAME, sizeof(t.aNAME), MkLeague_ClubName(iTeam));
    t.s8PITCHING_ROTATION_POS = 1;
    t.s8PITCHING_ROTATION_SIZE = MKLEAGUE_MAJOR_STARTERS;
    t.cTIME_ZONE = _TimeZone(pszDivision);
    // Added to the batting average of a simulated plate appearance: the home club's batters hit
    // a little better and its pitchers are hit a little less; on the road the reverse.
    t.fHITTING_HOME_EFFECT = MKLEAGUE_HOME_EDGE;
    t.fPITCHING_HOME_EFFECT = -MKLEAGUE_HOME_EDGE;
    t.fHITTING_ROAD_EFFECT = -MKLEAGUE_HOME_EDGE;
    t.fPITCHING_ROAD_EFFECT = MKLEAGUE_HOME_EDGE;
    if (iTeam < MKLEAGUE_CLUB_CNT)
    {
        const int iW = r.Range(62, 100);
        char aRecord[28];
        std::snprintf(aRecord, sizeof(aRecord), "%d-%d", iW, 162 - iW);
        _CopyText(t.aGEN_2000_RECORD, sizeof(t.aGEN_2000_RECORD), aRecord);
        t.fGEN_CASH_ON_HAND = static_cast<float>(r.Range(15, 70));
        t.s16GEN_EXPECTED_INCOME = _Clamp16(r.Range(60, 140));
        t.s16GEN_FRANCHISE_DEBUT = _Clamp16(r.Range(1881, 1998));
        _CopyText(t.aGEN_FRANCHISE_DEBUT_NAME, sizeof(t.aGEN_FRANCHISE_DEBUT_NAME),
                  std::string(MkLeague_CityName(iTeam)) + " " + MkLeague_ClubName(iTeam));
        t.s8GEN_CHAMPIONSHIPS = _S8(r.Chance(50) ? r.Range(1, 6) : 0);
        t.s16GEN_LAST_CHAMPIONSHIP =
            _Clamp16(t.s8GEN_CHAMPIONSHIPS ? r.Range(t.s16GEN_FRANCHISE_DEBUT + 1, 2001) : 0);
        t.s8GEN_PENNANTS = _S8(t.s8GEN_CHAMPIONSHIPS + r.Range(0, 4));
        t.s8GEN_PLAYOFF_APPEARANCES = _S8(t.s8GEN_PENNANTS + r.Range(0, 8));
        // The three classic uniforms team select offers, looks of earlier decades: named without
        // a draw, so the rest of the league stays as it was.
        const int iDecade = std::clamp(t.s16GEN_FRANCHISE_DEBUT / 10 * 10, 1900, 1940);
        char aClassic[20];
        std::snprintf(aClassic, sizeof(aClassic), "%d Home", iDecade + 10);
        _CopyText(t.aClassic1, sizeof(t.aClassic1), aClassic);
        std::snprintf(aClassic, sizeof(aClassic), "%d Road", iDecade + 30);
        _CopyText(t.aClassic2, sizeof(t.aClassic2), aClassic);
        std::snprintf(aClassic, sizeof(aClassic), "%d Pullover", iDecade + 50);
        _CopyText(t.aClassic3, sizeof(t.aClassic3), aClassic);
    }
}

// The division's name as the club history prints it.
const char* _DivisionName(const uint8_t* pDivision)
{
    switch (pDivision[1])
    {
    case 'W': return "West";
    case 'C': return "Central";
    default: return "East";
    }
}

const char* _OrdinalSuffix(int n)
{
    if (n % 100 >= 11 && n % 100 <= 13)
        return "th";
    switch (n % 10)
    {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

// Each club's last-season record becomes "W-L (place division)": the place is the club's rank
// by wins within its division (ties keep club order).
void _PlaceLastSeasonRecords(std::vector<Stats_tTeamDBForm>& aTeams)
{
    for (int i = 0; i < MKLEAGUE_CLUB_CNT; ++i)
    {
        Stats_tTeamDBForm& t = aTeams[static_cast<size_t>(i)];
        const int iW = std::atoi(t.aGEN_2000_RECORD);
        int iPlace = 1;
        for (int j = 0; j < MKLEAGUE_CLUB_CNT; ++j)
        {
            const Stats_tTeamDBForm& o = aTeams[static_cast<size_t>(j)];
            if (j == i || std::memcmp(o.aDIVISION, t.aDIVISION, 2) != 0)
                continue;
            const int iOtherW = std::atoi(o.aGEN_2000_RECORD);
            if (iOtherW > iW || (iOtherW == iW && j < i))
                ++iPlace;
        }
        char aRecord[64];
        std::snprintf(aRecord, sizeof(aRecord), "%d-%d (%d%s %s)", iW, 162 - iW, iPlace,
                      _OrdinalSuffix(iPlace), _DivisionName(t.aDIVISION));
        _CopyText(t.aGEN_2000_RECORD, sizeof(t.aGEN_2000_RECORD), aRecord);
    }
}

void _SetTeamRatings(Stats_tTeamDBForm& t, const std::vector<Stats_tDBForm>& aPlayers)
{
    int iHit = 0, nHit = 0, iPitch = 0, nPitch = 0;
    for (const Stats_tDBForm& p : aPlayers)
    {
        if (p.s8GEN_TEAMINX != t.s8INDEX || p.s8GEN_LEAGUE_DESIGNATION < 1)
        {
            continue;
        }
        if (p.s8GEN_POSITION == 1)
        {
            iPitch += p.s8GEN_RATING;
            ++nPitch;
        }
        else
        {
            iHit += p.s8GEN_RATING;
            ++nHit;
        }
    }
    t.s8HIT_RATING = _Rating(nHit ? iHit / nHit : 100);
    t.s8PITCH_RATING = _Rating(nPitch ? iPitch / nPitch : 100);
}
}  // namespace

// Splits 100 percent of a coach's time over n areas, each at least 10.
void _Shares(_tRand& r, int8_t* const* apShare, int n)
{
    int left = 100 - 10 * n;
    for (int i = 0; i < n; ++i)
    {
        const int extra = i + 1 == n ? left : r.Range(0, left);
        *apShare[i] = _S8(10 + extra);
        left -= extra;
    }
}

void _MakeCoach(_tRand& r, Coach_tDBForm& c, char cType, int iTeam, int iId,
                std::set<std::string>& rUsed)
{
    std::memset(&c, 0, sizeof(c));
    _tName n = _MakeName(r, rUsed);
    while (n.first.size() + 1 + n.last.size() >= sizeof(c.aGEN_NAME))
    {
        n = _MakeName(r, rUsed);
    }
    _CopyText(c.aGEN_NAME, sizeof(c.aGEN_NAME), n.first + " " + n.last);
    c.s8GEN_TEAMINX = _S8(iTeam);
    c.cGEN_IS_A_SCOUT = static_cast<uint8_t>(cType);
    c.s8COACH_PITCHRATING = _S8(r.Bell(MKLEAGUE_COACH_RATING_MEAN, 20, MKLEAGUE_COACH_RATING_MIN,
                                       MKLEAGUE_COACH_RATING_MAX));
    c.s8COACH_HITRATING = _S8(r.Bell(MKLEAGUE_COACH_RATING_MEAN, 20, MKLEAGUE_COACH_RATING_MIN,
                                     MKLEAGUE_COACH_RATING_MAX));
    c.s16GEN_ID = static_cast<int16_t>(iId);
    switch (cType)
    {
    case 'H':
    {
        int8_t* a[] = {&c.s8MANAGER_COACH_TIME, &c.s8MANAGER_STEALING, &c.s8MANAGER_DEFENSE,
                       &c.s8MANAGER_TIME_OFF};
        _Shares(r, a, 4);
        break;
    }
    case 'B':
    {
        int8_t* a[] = {&c.s8BATTING_CONTACT, &c.s8BATTING_POWER, &c.s8BATTING_DISCIPLINE};
        _Shares(r, a, 3);
        break;
    }
    case 'P':
    {
        int8_t* a[] = {&c.s8PITCHING_VELOCITY, &c.s8PITCHING_CONTROL, &c.s8PITCHING_SELECTION,
                       &c.s8PITCHING_STAMINA};
        _Shares(r, a, 4);
        break;
    }
    case 'M':
    {
        int8_t* a[] = {&c.s8MINORS_TOP_PROSPECTS, &c.s8MINORS_ENTIRE_TEAM};
        _Shares(r, a, 2);
        break;
    }
    default:
    {
        int8_t* a[] = {&c.s8SCOUT_OWN_TEAM, &c.s8SCOUT_OTHER_TEAM, &c.s8SCOUT_ROOKIES,
                       &c.s8SCOUT_FOREIGN};
        _Shares(r, a, 4);
        break;
    }
    }
    c.s8GEN_SALARY = _S8(Coach_GetSalary(&c));
    c.s8GEN_FUTURESALARY = 0;
    c.s8GEN_CONTRACT_LENGTH = _S8(r.Range(1, MKLEAGUE_COACH_CONTRACT_MAX));
    if (iTeam < 0)
    {
        c.s8YEARS_WANTED = _S8(r.Range(1, MKLEAGUE_COACH_YEARS_WANTED_MAX));
    }
    c.s8BEST_OFFER = -1;
}

// The league's money in budget points, drawn last and from a generator of its own so that no
// rating depends on it: every player's worth by the franchise's rule, salaries near it, contracts,
// and each club's budget (its payroll with its staff's, plus a margin) and cash.
void _SetMoney(uint32_t nSeed, MkLeague_tLeague* pLeague)
{
    _tRand r{nSeed ^ MKLEAGUE_MONEY_SEED};
    int aiPayroll[MKLEAGUE_CLUB_CNT] = {};
    for (Stats_tDBForm& p : pLeague->aPlayers)
    {
        const float fWorth = Finance_GetPlayerWorth(&p);
        p.s16GEN_VALUE = static_cast<int16_t>(fWorth);
        p.s32GEN_FUTURESALARY = 0;
        const int iTeam = p.s8GEN_TEAMINX;
        const bool bSigned = iTeam >= 0 && iTeam < MKLEAGUE_CLUB_CNT;
        const bool bPaid = bSigned || iTeam == STATS_TEAM_FREE_AGENT;
        int iSalary = 0;
        if (bPaid && p.s8GEN_LEAGUE_DESIGNATION >= 1)
        {
            const int iPercent =
                r.Range(100 - MKLEAGUE_SALARY_SPREAD, 100 + MKLEAGUE_SALARY_SPREAD);
            iSalary = std::clamp(static_cast<int>(std::lround(fWorth * iPercent / 100.0f)),
                                 MKLEAGUE_MAJOR_SALARY_MIN, MKLEAGUE_MAJOR_SALARY_MAX);
        }
        else if (bPaid)
        {
            iSalary = r.Chance(MKLEAGUE_PAID_MINORS_PERCENT) ? MKLEAGUE_MINOR_SALARY_MAX : 0;
        }
        p.s16GEN_SALARY = static_cast<int16_t>(iSalary);
        // A quarter of the contracts end after this season, the rest spread over 2..6 years.
        p.s8GEN_CONTRACT_LENGTH = _S8(!bSigned ? 0
                                               : (r.Chance(MKLEAGUE_CONTRACTS_ENDING_PERCENT)
                                                      ? 1
                                                      : r.Range(2, MKLEAGUE_CONTRACT_MAX_YEARS)));
        if (bSigned)
            aiPayroll[iTeam] += iSalary;
    }
    for (const Coach_tDBForm& c : pLeague->aCoaches)
        if (c.s8GEN_TEAMINX >= 0 && c.s8GEN_TEAMINX < MKLEAGUE_CLUB_CNT)
            aiPayroll[c.s8GEN_TEAMINX] += c.s8GEN_SALARY;
    for (int i = 0; i < MKLEAGUE_CLUB_CNT; ++i)
    {
        Stats_tTeamDBForm& t = pLeague->aTeams[static_cast<size_t>(i)];
        t.s16GEN_EXPECTED_INCOME = _Clamp16(std::clamp(
            aiPayroll[i] + r.Range(MKLEAGUE_BUDGET_MARGIN_MIN, MKLEAGUE_BUDGET_MARGIN_MAX),
            MKLEAGUE_BUDGET_MIN, MKLEAGUE_BUDGET_MAX));
        t.fGEN_CASH_ON_HAND = static_cast<float>(r.Range(0, MKLEAGUE_CASH_MAX));
    }
}

MkLeague_tLeague MkLeague_Generate(uint32_t nSeed)
{
    _tRand r{nSeed};
    MkLeague_tLeague league;
    std::set<std::string> names;

    std::set<std::string> abbrevs;
    league.aTeams.resize(MKLEAGUE_TEAM_CNT);
    std::vector<std::string> aAbbrev;
    for (int iTeam = 0; iTeam < MKLEAGUE_TEAM_CNT; ++iTeam)
    {
        aAbbrev.push_back(_Abbreviation(iTeam, abbrevs));
        _MakeTeam(r, league.aTeams[static_cast<size_t>(iTeam)], iTeam, aAbbrev.back());
    }
    _PlaceLastSeasonRecords(league.aTeams);
    // Alphabetical rank of the clubs by city; the further sides keep their index.
    std::vector<int> byName;
    for (int i = 0; i < MKLEAGUE_CLUB_CNT; ++i)
    {
        byName.push_back(i);
    }
    std::sort(byName.begin(), byName.end(),
              [](int a, int b)
              { return std::strcmp(MkLeague_CityName(a), MkLeague_CityName(b)) < 0; });
    for (int iRank = 0; iRank < MKLEAGUE_CLUB_CNT; ++iRank)
    {
        league.aTeams[static_cast<size_t>(byName[static_cast<size_t>(iRank)])].s8ALPHABET_ORDER =
            _S8(iRank);
    }
    for (int iTeam = MKLEAGUE_CLUB_CNT; iTeam < MKLEAGUE_TEAM_CNT; ++iTeam)
    {
        league.aTeams[static_cast<size_t>(iTeam)].s8ALPHABET_ORDER = _S8(iTeam);
    }

    league.aPlayers.reserve(MKLEAGUE_PLAYER_CNT);
    auto add = [&](const _tSpec& s, const char* pszAbbrev, int iNumber) -> Stats_tDBForm&
    {
        league.aPlayers.emplace_back();
        _MakePlayer(r, league.aPlayers.back(), s, _MakeName(r, names), pszAbbrev, iNumber);
        return league.aPlayers.back();
    };

    static const char acMajorRoles[MKLEAGUE_MAJOR_PITCHERS] = {'S', 'S', 'S', 'S', 'S', 'C',
                                                               'U', 'M', 'M', 'L', 'L', 'R'};
    // Position players: the nine starters (C, 1B, 2B, 3B, SS, LF, CF, RF, DH), then the bench.
    static const int aiMajorPositions[13] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 6, 8, 5};
    static const int aiMinorPositions[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 4, 6, 8};
    for (int iTeam = 0; iTeam < MKLEAGUE_CLUB_CNT; ++iTeam)
    {
        const int iQuality = r.Range(-kClubQualitySpread, kClubQualitySpread);
        const char* pszAbbrev = aAbbrev[static_cast<size_t>(iTeam)].c_str();
        // Uniform numbers unique within the club.
        std::vector<int> numbers;
        for (int n = 1; n <= 99; ++n)
        {
            numbers.push_back(n);
        }
        for (size_t i = numbers.size() - 1; i > 0; --i)
        {
            std::swap(numbers[i], numbers[static_cast<size_t>(r.Range(0, static_cast<int>(i)))]);
        }
        size_t iNumber = 0;
        int iRotation = 0;
        for (char cRole : acMajorRoles)
        {
            const _tSpec s{iTeam, 1, cRole, cRole == 'S' ? ++iRotation : 0, 1, iQuality, 29};
            add(s, pszAbbrev, numbers[iNumber++]);
        }
        std::vector<size_t> starters;
        for (int i = 0; i < 13; ++i)
        {
            const _tSpec s{iTeam, aiMajorPositions[i], 0, 0, 1, iQuality, 29};
            add(s, pszAbbrev, numbers[iNumber++]);
            if (i < 9)
            {
                starters.push_back(league.aPlayers.size() - 1);
            }
        }
        std::vector<Stats_tDBForm*> aStarters;
        for (size_t i : starters)
        {
            aStarters.push_back(&league.aPlayers[i]);
        }
        _SetLineups(aStarters);
        for (int i = 0; i < MKLEAGUE_MINORS_MADE - 12; ++i)
        {
            const _tSpec s{iTeam, 1, i < 4 ? 'S' : 'R', 0, 0, iQuality / 2, 23};
            add(s, pszAbbrev, numbers[iNumber++]);
        }
        for (int iPos : aiMinorPositions)
        {
            const _tSpec s{iTeam, iPos, 0, 0, 0, iQuality / 2, 23};
            add(s, pszAbbrev, numbers[iNumber++]);
        }
        // The last 4 minor-league relievers and the last 2 position players go to free agency
        // (after they are made, so that every other player keeps his draws).
        const size_t uEnd = league.aPlayers.size();
        for (size_t i : {uEnd - 18, uEnd - 17, uEnd - 16, uEnd - 15, uEnd - 2, uEnd - 1})
        {
            league.aPlayers[i].s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
            league.aPlayers[i].s8GEN_LEAGUE_DESIGNATION = 0;
        }
    }
    for (int i = 0; i < MKLEAGUE_FREE_AGENTS_MADE; ++i)
    {
        const bool bPitcher = i % 2 == 0;
        const _tSpec s{STATS_TEAM_FREE_AGENT,
                       bPitcher ? 1 : 2 + (i / 2) % 8,
                       bPitcher ? (i % 6 == 0 ? 'S' : 'R') : '\0',
                       0,
                       i < MKLEAGUE_FREE_AGENTS_MADE / 2 ? 1 : 0,
                       -4,
                       31};
        Stats_tDBForm& p = add(s, "FA", 10 + i);
        // Every fourth pitcher closes when he is a reliever and every sixteenth position player is
        // a designated hitter, so that free agency covers every role (set after the draws, which
        // stay as they were).
        if (bPitcher && p.cPITCH_ROLE == 'R' && i % 8 == 2)
            p.cPITCH_ROLE = 'C';
        else if (!bPitcher && i % 32 == 15)
            p.s8GEN_POSITION = 10;
    }
    for (int i = 0; i < MKLEAGUE_PROSPECTS; ++i)
    {
        const bool bPitcher = i % 3 == 0;
        const _tSpec s{
            STATS_TEAM_NONE, bPitcher ? 1 : 2 + i % 8, bPitcher ? 'S' : '\0', 0, 0, 0, 20};
        add(s, "", 1 + i).s8GEN_IS_GENERATED_PLAYER =
            1;  // draft prospects are made up by the league
    }
    for (int i = 0; i < MKLEAGUE_CREATED_SLOTS; ++i)
    {
        const int iPos = 2 + i % 9;
        const _tSpec s{
            STATS_TEAM_CREATED, iPos == 10 ? 1 : iPos, iPos == 10 ? 'S' : '\0', 0, 0, 0, 25};
        Stats_tDBForm& p = add(s, "", 1 + i);
        p.cIS_BUILD_A_PLAYER_SLOT = 'Y';
        p.s8GEN_IS_GENERATED_PLAYER = 0;
        _CopyText(p.aGEN_NAME, sizeof(p.aGEN_NAME), "Custom Player " + std::to_string(i + 1));
        _CopyText(p.aGEN_INITIAL_, sizeof(p.aGEN_INITIAL_), "C. Player" + std::to_string(i + 1));
        _CopyText(p.aGEN_BACK_PRINT_UNIFORM, sizeof(p.aGEN_BACK_PRINT_UNIFORM), "PLAYER");
    }

    // Unique player IDs, shuffled so that ID order is not file order.
    std::vector<int> ids;
    for (int i = 0; i < MKLEAGUE_PLAYER_CNT; ++i)
    {
        ids.push_back(100 + i);
    }
    for (size_t i = ids.size() - 1; i > 0; --i)
    {
        std::swap(ids[i], ids[static_cast<size_t>(r.Range(0, static_cast<int>(i)))]);
    }
    for (size_t i = 0; i < league.aPlayers.size(); ++i)
    {
        league.aPlayers[i].s16GENERAL_ID = _Clamp16(ids[i]);
    }

    for (Stats_tTeamDBForm& t : league.aTeams)
    {
        _SetTeamRatings(t, league.aPlayers);
    }

    league.aUsers.resize(MKLEAGUE_USER_SLOTS);
    for (User_tDBForm& u : league.aUsers)
    {
        std::memset(&u, 0, sizeof(u));
        u.s16INDEX = USER_INDEX_EMPTY;
    }

    // The coaches come last, so the players and clubs do not depend on them.
    int iCoach = 0;
    for (int iTeam = -1; iTeam < MKLEAGUE_CLUB_CNT; ++iTeam)
    {
        for (int iType = 0; iType < MKLEAGUE_COACH_TYPE_CNT; ++iType)
        {
            const int nEach =
                iTeam < 0 ? r.Range(MKLEAGUE_FREE_COACHES_MIN, MKLEAGUE_FREE_COACHES_MAX) : 1;
            for (int k = 0; k < nEach; ++k, ++iCoach)
            {
                league.aCoaches.emplace_back();
                _MakeCoach(r, league.aCoaches.back(), MKLEAGUE_COACH_TYPES[iType], iTeam,
                           iCoach + 1, names);
            }
        }
    }
    // Clubs' staffs first, then the free coaches.
    std::stable_partition(league.aCoaches.begin(), league.aCoaches.end(),
                          [](const Coach_tDBForm& c) { return c.s8GEN_TEAMINX >= 0; });
    // Each pitcher's computer pitching style, from his final role, out tendencies and pitch mix,
    // and every player's hitter type (no draws).
    for (Stats_tDBForm& p : league.aPlayers)
    {
        if (p.s8GEN_POSITION == 1)
        {
            p.s8GEN_PITCHING_PROFILE = MkAi_PitchStyleFor(p);
        }
        p.s8GEN_BATTING_PROFILE = MkAi_BatStyleFor(p);
    }
    _SetMoney(nSeed, &league);
    return league;
}

namespace
{
// Every distinct name the syllable tables make, in a shuffled order, the first nCount taken.
template <size_t N1, size_t N2, size_t N3>
std::vector<std::string> _NameList(_tRand& r, const char* const (&a1)[N1],
                                   const char* const (&a2)[N2], const char* const (&a3)[N3],
                                   int nCount)
{
    std::set<std::string> seen;
    std::vector<std::string> all;
    for (const char* p1 : a1)
        for (const char* p2 : a2)
            for (const char* p3 : a3)
            {
                const std::string s = std::string(p1) + p2 + p3;
                if (s.size() < NAMEGEN_NAME_BYTES && seen.insert(s).second)
                    all.push_back(s);
            }
    for (size_t i = all.size() - 1; i > 0; --i)
        std::swap(all[i], all[static_cast<size_t>(r.Range(0, static_cast<int>(i)))]);
    all.resize(std::min(all.size(), static_cast<size_t>(nCount)));
    return all;
}

// The list's records: rank k weighs 1 / (k + 20) of the total, the total 1.
template <typename T>
void _WeightedRecords(const std::vector<std::string>& names, std::vector<T>* pOut)
{
    double fTotal = 0.0;
    for (size_t k = 0; k < names.size(); ++k)
        fTotal += 1.0 / static_cast<double>(k + 20);
    pOut->clear();
    for (size_t k = 0; k < names.size(); ++k)
    {
        T rec = {};
        _CopyText(rec.aName, sizeof(rec.aName), names[k]);
        rec.fFrequency = static_cast<float>(1.0 / static_cast<double>(k + 20) / fTotal);
        pOut->push_back(rec);
    }
}

const char* const _aNoPart[] = {""};
}  // namespace

void MkLeague_NameLists(std::vector<Stats_tFirstNamesDBForm>* pFirst,
                        std::vector<Stats_tLastNamesDBForm>* pLast)
{
    _tRand r{MKLEAGUE_DEFAULT_SEED ^ 0x454D414Eu};
    _WeightedRecords(_NameList(r, _aFirstHeads, _aFirstTails, _aNoPart, MKLEAGUE_FIRST_NAMES),
                     pFirst);
    _WeightedRecords(_NameList(r, _aLastHeads, _aLastMids, _aLastTails, MKLEAGUE_LAST_NAMES),
                     pLast);
}
