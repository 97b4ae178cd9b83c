/*
 * Converts between field points, cursor positions and the current batter's strike-zone units,
 * sorts zone points into numbered grid cells, and records the path of each pitch. The conversions
 * look up the batter's zone at the moment of the call, so the same point can give another result
 * once the batter changes. The grid functions take zone units and share one band search. For the
 * path, the sequence is cleared first, then each pitch is started before its positions are
 * appended.
 */
#include "src/game/StrikeZone.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
// About 1 / sqrt(2): the direction across the plate runs diagonally to the field axes, along (1,
// -1), and this scales it to unit length.
constexpr float _fAcrossScale = 0.7071f;

// The current batter's zone; false with no batter in role 9.
bool _CurrentZone(float* pfTop, float* pfBottom)
{
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pbatter == nullptr)
    {
        // The outputs are left unwritten here, so a caller that goes on regardless must have set
        // them beforehand.
        return false;
    }
    *pfTop = pbatter->pbatter->fStrikeZoneTop;
    *pfBottom = pbatter->pbatter->fStrikeZoneBottom;
    return true;
}

// Half the zone's height; 0 for a zone that has none (every division by it is guarded).
float _HalfHeight(float fTop, float fBottom)
{
    return (fTop - fBottom) / 2.0f;
}

// Returns the index of the first limit that f passes, or iLimits when it passes none, so n limits
// make n + 1 bands. Limits must descend with bAbove and ascend without it. The comparison is
// strict: a value equal to a limit falls into the next band. A NaN passes no limit and lands in
// the last band.
int _Band(float f, const float* afLimits, int iLimits, bool bAbove)
{
    for (int i = 0; i < iLimits; ++i)
    {
        if (bAbove ? f > afLimits[i] : f < afLimits[i])
        {
            return i;
        }
    }
    return iLimits;
}
}  // namespace

void Pitcher_InitPitchSequence(Pitcher_tPitchSequence* psequence)
{
    // Only the counts are cleared; old positions stay in the arrays and are valid only below their
    // count.
    psequence->iPitches = 0;
    for (Pitcher_tPitchRecord& record : psequence->apitchrecord)
    {
        record.iPositions = 0;
    }
}

void Pitcher_StartPitchPath(Pitcher_tPitchSequence* psequence)
{
    // With 12 pitches held the count drops to 11, record 11 is emptied and the count returns to
    // 12, so earlier pitches survive and only the newest one is replaced.
    if (psequence->iPitches > PITCHER_PITCH_RECORDS - 1)
    {
        psequence->iPitches = PITCHER_PITCH_RECORDS - 1;
    }
    if (psequence->iPitches < 0)
    {
        psequence->iPitches = 0;
    }
    psequence->apitchrecord[psequence->iPitches].iPositions = 0;
    ++psequence->iPitches;
}

void Pitcher_RecordPitchPathPosition(Pitcher_tPitchSequence* psequence,
                                     const Vector3_tVector* pvectorBall)
{
    if (psequence->iPitches < 1 || psequence->iPitches > PITCHER_PITCH_RECORDS)
    {
        return;
    }
    Pitcher_tPitchRecord& record = psequence->apitchrecord[psequence->iPitches - 1];
    // A full record drops further positions, keeping the beginning of the path.
    if (record.iPositions >= 0 && record.iPositions < PITCHER_PITCH_POSITIONS)
    {
        record.avectorPosition[record.iPositions++] = *pvectorBall;
    }
}

void Pitcher_ConvertToLeftRightUpDown(const Vector3_tVector* pvectorPoint, float* pfAcross,
                                      float* pfHeight)
{
    float fTop, fBottom;
    if (!_CurrentZone(&fTop, &fBottom))
    {
        *pfAcross = 0.0f;
        *pfHeight = 0.0f;
        return;
    }
    *pfAcross = _fAcrossScale * (pvectorPoint->fX - pvectorPoint->fY) / PITCHER_HALF_PLATE;
    // With the default zone of 3.917 to 1.833 ft the half height is 1.042 and the middle 2.875, so
    // a ball at 3.396 ft gives 0.521 / 1.042 = 0.5.
    const float fHalf = _HalfHeight(fTop, fBottom);
    *pfHeight = fHalf != 0.0f ? (pvectorPoint->fZ - (fTop + fBottom) / 2.0f) / fHalf : 0.0f;
}

void Pitcher_ConvertCursorToStrikeZone(const Vector2_structVector* pvectorCursor,
                                       const Vector2_structVector* pvectorOrigin,
                                       float fAcrossExtension, float fHeightExtension,
                                       float* pfAcross, float* pfHeight)
{
    // Preset because the function carries on without a batter, and the half height must then come
    // out as 0. Each extension widens the range in proportion: an across extension of 0.7083333
    // ft, half a plate, doubles the across result.
    float fTop = 0.0f, fBottom = 0.0f;
    const bool bBatter = _CurrentZone(&fTop, &fBottom);
    const float fHalf = _HalfHeight(fTop, fBottom);
    *pfAcross =
        (pvectorCursor->fX + pvectorOrigin->fX) * (1.0f + fAcrossExtension / PITCHER_HALF_PLATE);
    // No zone to extend: the height is taken as it stands.
    const float fHeightScale = bBatter && fHalf != 0.0f ? 1.0f + fHeightExtension / fHalf : 1.0f;
    *pfHeight = (pvectorCursor->fY + pvectorOrigin->fY) * fHeightScale;
}

void Pitcher_ConvertStrikeZoneToTarget(float fAcross, float fHeight, float fOrigin,
                                       Vector3_tVector* pvectorTarget)
{
    float fTop = 0.0f, fBottom = 0.0f;
    _CurrentZone(&fTop, &fBottom);
    // Inverse of Pitcher_ConvertToLeftRightUpDown. Adding the offset to X and taking it from Y
    // moves the point along the plate while X + Y stays at twice the origin. Across 1 gives an
    // offset of about 0.501 ft on each axis. Without a batter the zone is 0 to 0 and the target
    // height is 0.
    const float fOffset = _fAcrossScale * PITCHER_HALF_PLATE * fAcross;
    pvectorTarget->fX = fOrigin + fOffset;
    pvectorTarget->fY = fOrigin - fOffset;
    pvectorTarget->fZ = (fTop + fBottom) / 2.0f + fHeight * _HalfHeight(fTop, fBottom);
}

GEvt_enumPitchLocation Pitcher_ConvertToPitchLocation2D(const Vector2_structVector* pvectorZone)
{
    static const float afRows[] = {1.0f, 0.333f, -0.333f, -1.0f};
    static const float afColumns[] = {-1.0f, -0.333f, 0.333f, 1.0f};
    const int iRow = _Band(pvectorZone->fY, afRows, 4, true);
    const int iColumn = _Band(pvectorZone->fX, afColumns, 4, false);
    // Cells run row by row from the top left, so the enum's values must keep that order. The point
    // (0, 0) is in row 2, column 2: cell 12. Heights of exactly 1 and across values of exactly -1
    // count as inside, exactly -1 and 1 respectively as outside.
    return static_cast<GEvt_enumPitchLocation>(5 * iRow + iColumn);
}

GEvt_enumPitchLocation Pitcher_ConvertToPitchLocation(const Vector3_tVector* pvectorPoint)
{
    Vector2_structVector zone;
    // With no batter both units are 0, so the result is the centre cell, not a special value.
    Pitcher_ConvertToLeftRightUpDown(pvectorPoint, &zone.fX, &zone.fY);
    return Pitcher_ConvertToPitchLocation2D(&zone);
}

GEvt_enumPitchLocation2 Pitcher_ConvertToPitchLocation2(const Vector2_structVector* pvectorZone,
                                                        int bBatterRelative)
{
    // One band from -1.7 to -1.0 below the zone and from 1.0 to 1.7 right of it: the grid is
    // not split at 1.4 there as it is above and to the left.
    static const float afRows[] = {1.7f, 1.4f, 1.0f, 0.333f, -0.333f, -1.0f, -1.7f, -2.0f};
    static const float afColumns[] = {-1.7f, -1.4f, -1.0f, -0.333f, 0.333f, 1.0f, 1.7f, 2.0f};
    const int iRow = _Band(pvectorZone->fY, afRows, 8, true);
    int iColumn = _Band(pvectorZone->fX, afColumns, 8, false);
    const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (bBatterRelative && pbatter != nullptr && pbatter->pbatter->boolLeftHanded)
    {
        // Swaps the column numbers end for end: 0 becomes 8, 2 becomes 6 and the middle column 4
        // stays.
        iColumn = 8 - iColumn;
    }
    return static_cast<GEvt_enumPitchLocation2>(9 * iRow + iColumn);
}

GEvt_enumStrikeLocation
Pitcher_ConvertDiscreetStrikeLocation(const Vector2_structVector* pvectorZone)
{
    // Written so that a NaN coordinate counts as outside.
    if (!(pvectorZone->fX >= -1.0f && pvectorZone->fX <= 1.0f && pvectorZone->fY >= -1.0f &&
          pvectorZone->fY <= 1.0f))
    {
        return GEvt_kStrikeLocNull;
    }
    // Five equal bands of 0.4 per axis. Since the range test has already run, the outer bands end
    // at the zone's edges, which belong to it. The point (0.7, -0.1) is in row 2, column 4: cell
    // 14.
    static const float afRows[] = {0.6f, 0.2f, -0.2f, -0.6f};
    static const float afColumns[] = {-0.6f, -0.2f, 0.2f, 0.6f};
    const int iRow = _Band(pvectorZone->fY, afRows, 4, true);
    const int iColumn = _Band(pvectorZone->fX, afColumns, 4, false);
    return static_cast<GEvt_enumStrikeLocation>(5 * iRow + iColumn);
}
