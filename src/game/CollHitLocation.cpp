/*
 * Names the place on the field where a ball comes down and sorts the hit into bunt, grounder,
 * liner, pop fly or fly ball. Coll_InitStadiumfDistances must fill _ScaledStadium first, because
 * the fair-ground lookup reads its outfield limits from there. Coll_TranslateHitLocation sends a
 * point to _Foul or _Fair by its coordinates. Coll_GetHitLocation does this for the predicted
 * landing and returns the result without storing it. Coll_DetermineHitType then reads
 * Game_game.iLastHitLocation, so that must already hold this hit's location.
 */
#include "src/game/CollHitLocation.h"

#include <cmath>

#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"

// All zero until Coll_InitStadiumfDistances runs. With zero limits a fair point beyond 150 ft
// would fall through to the outermost code of its sector.
_StadiumDimensionScaledType _ScaledStadium = {};

namespace
{
constexpr float _kDegreesPerRadian = 57.295776f;
// The standard park's fence by sector, from the left-field line to the right-field line.
constexpr float _afReference[7] = {325.0f, 340.0f, 375.0f, 400.0f, 375.0f, 340.0f, 325.0f};
// Foul ground is measured from a point behind the plate.
constexpr float _kFoulCentre = -63.0f;
// Distance from the foul centre to the plate. _Foul adds it to its outer limits, so a 150 ft limit
// becomes about 239.1 ft from that centre.
constexpr float _kFoulCentreDistance = 89.0955f;  // |(-63, -63)|

// Degrees truncated toward zero after clamping in float (never a conversion of an angle out of
// range; a value that is not a number is the low limit).
int _TruncDegrees(float fDegrees, float fLow, float fHigh)
{
    // Written as a negated test so that a NaN, which fails every comparison, also takes this exit
    // and is not converted to int.
    if (!(fDegrees >= fLow))
    {
        return static_cast<int>(fLow);
    }
    return static_cast<int>(fDegrees > fHigh ? fHigh : fDegrees);
}

// The plate is the origin and the foul lines run along +x (first base) and +y (third base). A
// tenth of a foot of tolerance keeps a ball on the line fair.
bool _IsFoul(const Vector3_tVector& p)
{
    return p.fX < -0.1f || p.fY < -0.1f;
}

// One fair sector: its wall record and its values by band, up to the fDist300 band.
struct _tSector
{
    // First whole degree of the sector, counted from the first-base line. The sector ends where
    // the next one begins.
    int iFirstDegree;
    int iRecord;
    // Each number is the band's outer limit in feet, except that a200 to a300 end at the park's
    // scaled fDist200 to fDist300.
    uint8_t a22, a45, a67, a90, a150, a200, a250, a300;  // a67 0: no such band
};
// Must stay sorted by first degree and start at 0, since _Fair searches it from the end. Angles
// grow from the right-field line while wall records count from the left-field line, so the record
// numbers run backwards. Two sectors share record 3, which is how eight sectors fit seven records.
constexpr _tSector _asector[8] = {
    {0, 6, GEvt_FP_2C, GEvt_FP_23, 0, GEvt_FP_3S, GEvt_FP_3, GEvt_FP_3D, GEvt_FP_9LS, GEvt_FP_9L},
    {12, 5, GEvt_FP_2C, GEvt_FP_23, 0, GEvt_FP_34S, GEvt_FP_34, GEvt_FP_34D, GEvt_FP_9S, GEvt_FP_9},
    {24, 4, GEvt_FP_2B, GEvt_FP_1SC, GEvt_FP_13, GEvt_FP_4S, GEvt_FP_4, GEvt_FP_4D, GEvt_FP_89S,
     GEvt_FP_89},
    {36, 3, GEvt_FP_2B, GEvt_FP_1SB, GEvt_FP_1, GEvt_FP_4MS, GEvt_FP_4M, GEvt_FP_4MD, GEvt_FP_8SB,
     GEvt_FP_8B},
    {46, 3, GEvt_FP_2B, GEvt_FP_1SB, GEvt_FP_1, GEvt_FP_6MS, GEvt_FP_6M, GEvt_FP_6MD, GEvt_FP_8SA,
     GEvt_FP_8A},
    {57, 2, GEvt_FP_2B, GEvt_FP_1SA, GEvt_FP_15, GEvt_FP_6S, GEvt_FP_6, GEvt_FP_6D, GEvt_FP_78S,
     GEvt_FP_78},
    {68, 1, GEvt_FP_2A, GEvt_FP_2S, 0, GEvt_FP_56S, GEvt_FP_56, GEvt_FP_56D, GEvt_FP_7S, GEvt_FP_7},
    {79, 0, GEvt_FP_2A, GEvt_FP_2S, 0, GEvt_FP_5S, GEvt_FP_5, GEvt_FP_5D, GEvt_FP_7LS, GEvt_FP_7L},
};

// Beyond the fDist300 band each sector goes on in its own order.
int _Deep(int iSector, int a, float d, const _StadiumWallPostionDistType& w)
{
    // The tests run from near to far, so the order of the limits matters. Where the standard fence
    // is 325 or 340 ft the fence comes before fDist350. Where it is 375 or 400 ft it comes after.
    // One factor scales a record's fence and limits together, so this order holds in other parks
    // too.
    switch (iSector)
    {
    case 0:
        if (d <= w.fDistFromHome)
            return GEvt_FP_9LD;
        if (d <= w.fDist350)
            return a < 5 ? GEvt_FP_9LHMB : GEvt_FP_9LHMA;
        if (d <= w.fDist400)
            return GEvt_FP_9LH;
        return a < 5 ? GEvt_FP_9LHOB : GEvt_FP_9LHOA;
    case 1:
        if (d <= w.fDistFromHome)
            return GEvt_FP_9D;
        if (d <= w.fDist350)
            return GEvt_FP_9HM;
        if (d <= w.fDist400)
            return GEvt_FP_9H;
        return GEvt_FP_9HO;
    case 2:
        if (d <= w.fDist350)
            return GEvt_FP_89D;
        if (d <= w.fDistFromHome)
            return GEvt_FP_89XD;
        if (d <= w.fDist400)
            return GEvt_FP_89HM;
        if (d <= w.fDist450)
            return GEvt_FP_89H;
        return GEvt_FP_89HO;
    case 3:
    case 4:
        if (d <= w.fDist350)
            return iSector == 3 ? GEvt_FP_8DB : GEvt_FP_8DA;
        if (d <= w.fDistFromHome)
            return iSector == 3 ? GEvt_FP_8XDB : GEvt_FP_8XDA;
        // For record 3 the reference fence is 400 ft, so fDist400 equals the fence itself. These
        // two bands therefore end 20 and 50 unscaled feet beyond it.
        if (d <= w.fDist400 + 20.0f)
            return GEvt_FP_8HM;
        if (d <= w.fDist400 + 50.0f)
            return GEvt_FP_8H;
        return GEvt_FP_8HO;
    case 5:
        if (d <= w.fDist350)
            return GEvt_FP_78D;
        if (d <= w.fDistFromHome)
            return GEvt_FP_78XD;
        if (d <= w.fDist400)
            return GEvt_FP_78HM;
        if (d <= w.fDist450)
            return GEvt_FP_78H;
        return GEvt_FP_78HO;
    case 6:
        if (d <= w.fDistFromHome)
            return GEvt_FP_7D;
        if (d <= w.fDist350)
            return GEvt_FP_7HM;
        if (d <= w.fDist400)
            return GEvt_FP_7H;
        return GEvt_FP_7HO;
    default:
        if (d <= w.fDistFromHome)
            return GEvt_FP_7LD;
        if (d <= w.fDist350)
            return a < 85 ? GEvt_FP_7LHMB : GEvt_FP_7LHMA;
        if (d <= w.fDist400)
            return a < 85 ? GEvt_FP_7LHB : GEvt_FP_7LHA;
        return a < 85 ? GEvt_FP_7LHOB : GEvt_FP_7LHOA;
    }
}

int _Fair(const Vector3_tVector& p, float d)
{
    // Points just outside a line but within the foul tolerance give angles slightly below 0 or
    // above 90, and the clamp puts them in the end sectors.
    const int a = _TruncDegrees(std::atan2(p.fY, p.fX) * _kDegreesPerRadian, 0.0f, 90.0f);
    int iSector = 7;
    // Walks down to the last sector that starts at or before the angle: 45 degrees passes 79, 68,
    // 57 and 46 and stops at 36, index 3.
    while (iSector > 0 && a < _asector[iSector].iFirstDegree)
    {
        --iSector;
    }
    const _tSector& s = _asector[iSector];
    const _StadiumWallPostionDistType& w = _ScaledStadium.tWall[s.iRecord];
    if (d <= 22.5f)
        return s.a22;
    if (d <= 45.0f)
        return s.a45;
    // Sectors without this band let the point go on to a90, so 60 ft out at 5 degrees gives
    // GEvt_FP_3S.
    if (s.a67 != 0 && d <= 67.5f)
        return s.a67;
    if (d <= 90.0f)
        return s.a90;
    if (d <= 150.0f)
        return s.a150;
    // From here the limits follow the fence. A fence under 6/7 of its reference puts fDist200
    // below 150 ft, which leaves the a200 band empty.
    if (d <= w.fDist200)
        return s.a200;
    if (d <= w.fDist250)
        return s.a250;
    if (d <= w.fDist300)
        return s.a300;
    return _Deep(iSector, a, d, w);
}

// Sorts foul ground first by the angle b around a centre behind the plate. Negative b is ground
// beyond the first-base side, 91 and up is ground beyond the third-base side, and the strip
// between is judged from the plate. Point (0, -100) gives b = -30 and a distance of 73 ft, so
// GEvt_FP_3FO.
int _Foul(const Vector3_tVector& p, float d)
{
    const float fDx = p.fX - _kFoulCentre;
    const float fDy = p.fY - _kFoulCentre;
    const float fD = std::sqrt(fDx * fDx + fDy * fDy);
    // The sine is limited to its range, and the centre itself lies at no angle.
    float fSine = fD > 0.0f ? fDy / fD : 0.0f;
    fSine = fSine < -1.0f ? -1.0f : (fSine > 1.0f ? 1.0f : fSine);
    int b = _TruncDegrees(std::asin(fSine) * _kDegreesPerRadian, -90.0f, 90.0f);
    if (p.fX < _kFoulCentre)
    {
        // The arcsine covers just the half with x at or above the centre, so the other half is
        // mirrored: (-100, 0) gives 59, then 121.
        b = 180 - b;
    }
    const float L = _kFoulCentreDistance;
    if (b < 0)
    {
        if (fD <= 150.0f + L)
            return GEvt_FP_3FO;
        if (fD <= 200.0f + L)
            return GEvt_FP_3DFO;
        if (fD <= 250.0f + L)
            return GEvt_FP_9LSFO;
        if (fD <= 300.0f + L)
            return GEvt_FP_9LFO;
        return GEvt_FP_9LDFO;
    }
    if (b >= 91)
    {
        if (fD <= 150.0f + L)
            return GEvt_FP_5FO;
        if (fD <= 200.0f + L)
            return GEvt_FP_5DFO;
        if (fD <= 250.0f + L)
            return GEvt_FP_7LSFO;
        if (fD <= 300.0f + L)
            return GEvt_FP_7LFO;
        return GEvt_FP_7LDFO;
    }
    const int a = _TruncDegrees(std::atan2(p.fY, p.fX) * _kDegreesPerRadian, -180.0f, 180.0f);
    const bool bThird = a >= 91;
    // These limits use the distance from the plate in plain feet, so foul codes do not depend on
    // the park.
    if (d <= 90.0f)
        return bThird ? GEvt_FP_25F : GEvt_FP_23F;
    if (d <= 150.0f)
        return bThird ? GEvt_FP_5F : GEvt_FP_3F;
    if (d <= 175.0f)
        return bThird ? GEvt_FP_5DF : GEvt_FP_3DF;
    if (d <= 250.0f)
        return bThird ? GEvt_FP_7LSF : GEvt_FP_9LSF;
    if (d <= 300.0f)
        return bThird ? GEvt_FP_7LF : GEvt_FP_9LF;
    return bThird ? GEvt_FP_7LDF : GEvt_FP_9LDF;
}

float _Length3(const Vector3_tVector& p)
{
    return std::sqrt(p.fX * p.fX + p.fY * p.fY + p.fZ * p.fZ);
}
}  // namespace

void Coll_InitStadiumfDistances(int iStadium)
{
    // Without a database (tests and tools) the standard park, without a diagnostic.
    const Stadium_tData* pstadium =
        StadiumDB_GetRecordCount() > 0 ? StadiumDB_GetStadiumByIndex(iStadium) : nullptr;
    for (int k = 0; k < 7; ++k)
    {
        _StadiumWallPostionDistType& w = _ScaledStadium.tWall[k];
        if (pstadium != nullptr)
        {
            // The record holds eight fence readings and a sector takes the mean of its two
            // neighbours. Adding as integers and halving as float keeps the half foot: 330 and 355
            // give 342.5.
            const int iSum = pstadium->as16DIST_FROM_WALL[k] + pstadium->as16DIST_FROM_WALL[k + 1];
            w.fDistFromHome = static_cast<float>(iSum) / 2.0f;
            w.iWallHeight =
                (pstadium->as8HEIGHT_OF_WALL[k] + pstadium->as8HEIGHT_OF_WALL[k + 1]) / 2;
        }
        else
        {
            w.fDistFromHome = _afReference[k];
            w.iWallHeight = 0;
        }
        // Ratio of this fence to the standard one. A 360 ft fence against 375 gives 0.96, so
        // fDist300 becomes 288 and fDist400 becomes 384.
        const float q = w.fDistFromHome / _afReference[k];
        w.fDist200 = 175.0f * q;
        w.fDist250 = 250.0f * q;
        w.fDist300 = 300.0f * q;
        w.fDist350 = 350.0f * q;
        w.fDist400 = 400.0f * q;
        w.fDist450 = 450.0f * q;
    }
}

int Coll_TranslateHitLocation(const Vector3_tVector* ppoint)
{
    // Height is ignored, and ppoint must not be null.
    const Vector3_tVector& p = *ppoint;
    const float d = std::sqrt(p.fX * p.fX + p.fY * p.fY);
    return _IsFoul(p) ? _Foul(p, d) : _Fair(p, d);
}

GEvt_tFieldLocation Coll_GetHitLocation()
{
    const Vector3_tVector& p = Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition;
    const GEvt_tFieldLocation eLocation =
        static_cast<GEvt_tFieldLocation>(Coll_TranslateHitLocation(&p));
    const Game_tUserOptions* poptions =
        Team_pteamOffense != nullptr ? Team_pteamOffense->poptions : nullptr;
    const float fLength = _Length3(p);
    // The control index is checked for range before it is used on Con_acontroller, so the order of
    // these tests matters. Computer-controlled teams and landings within 50 ft get no shake.
    if (poptions == nullptr || !poptions->boolVibration || !(fLength > 50.0f) ||
        poptions->iControl < 0 || poptions->iControl >= CON_CONTROLLERS ||
        Con_acontroller[poptions->iControl].iControlMode != BTN_USERTYPE_HUMAN)
    {
        return eLocation;
    }
    // Grows from 0 at 50 ft to 0.5 at 225 ft and 1.0 at 400 ft, and goes on above 1 for longer
    // hits. Fouls get a quarter of it.
    float fIntensity = (fLength - 50.0f) / 350.0f;
    if (_IsFoul(p))
    {
        fIntensity /= 4.0f;
    }
    const float fReads = (fLength > 375.0f ? 45.0f : 30.0f) * fIntensity;
    // Capped before the conversion so that a huge value cannot overflow the int. A fair 400 ft hit
    // gives 45.
    const int iDuration = fReads < 1000.0f ? static_cast<int>(fReads) : 1000;
    Btn_VibeControllerWithIntensity(poptions->iControl, fIntensity, fIntensity, iDuration);
    return eLocation;
}

void Coll_DetermineHitType(float fLaunchAngle, float fSpeed)
{
    Ball_ballGame.fInitialHitSpeed = fSpeed / 5.0f;
    Ball_ballGame.fInitialHitAngle = fLaunchAngle;
    const float g = fLaunchAngle * _kDegreesPerRadian;
    const float s = fSpeed / 5.0f;
    const Vector3_tVector& landing = Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition;
    // Fallback for low or soft hits: a predicted landing within 90 ft of the plate makes a
    // grounder, a farther one a liner.
    const uint8_t eGroundOrLine = _Length3(landing) < 90.0f ? GEvt_kHTGrounder : GEvt_kHTLiner;
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    uint8_t eType;
    if (pbatter != nullptr && pbatter->pcharacter != nullptr &&
        pbatter->pcharacter->iState == CHAR_STATE_BUNT)
    {
        // The batter's bunting state outranks angle and speed.
        eType = GEvt_kHTBunt;
    }
    else if (g <= 2.5f)
    {
        eType = GEvt_kHTGrounder;
    }
    else if (g <= 14.0f)
    {
        eType = eGroundOrLine;
    }
    else if ((g >= 15.9f && static_cast<double>(s) > 21.9) ||
             (g >= 23.9f && static_cast<double>(s) > 15.0) ||
             (static_cast<double>(g) >= 28.9 && s > 9.0f) || g >= 39.9f)
    {
        // Reached when the ball goes up steeply enough for its speed, with less speed needed as
        // the angle grows and none from 39.9 degrees. At 25 degrees, 80 ft/s gives s = 16 and
        // passes the 15.0 limit, while 70 ft/s gives 14 and falls back to grounder or liner.
        const int iLocation = Game_game.iLastHitLocation;
        // Compares location codes by value, so it depends on the order of the GEvt_FP_ constants.
        const bool bShallow =
            iLocation < GEvt_FP_7LS || (iLocation >= GEvt_FP_2F && iLocation <= GEvt_FP_3FS);
        eType = bShallow ? GEvt_kHTPopFly : GEvt_kHTFlyball;
    }
    else
    {
        eType = eGroundOrLine;
    }
    Game_game.iLastHitType = eType;
}
