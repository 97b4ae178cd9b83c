// Where the fielders stand before the pitch (the alignment tables), saving and restoring those
// spots, the post-fielding reassignment and the base-path query.

#include <cmath>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Base.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"

namespace
{
// Places fielders by polar coordinates around home plate and answers questions about bases and
// base paths. The current infield and outfield alignments, held in shared fielding state, select a
// table row, and the role selects the spot in it. Positions can be saved from the characters and
// put back later. Once a ball is fielded, backup assignments for throws are withdrawn, and other
// queries tell which base path a point lies in and whether a base will be covered before a throw.
constexpr float _kDegrees = 3.14159265f / 180.0f;

struct Fielder_tAlignmentPosition
{
    float fDepth;  // feet from home plate
    float fAngle;  // radians from the first-base line toward the third-base line
};

struct Fielder_tInfieldAlignmentSpec
{
    Fielder_tAlignmentPosition a[4];  // first, second, third baseman, shortstop
};

struct Fielder_tOutfieldAlignmentSpec
{
    Fielder_tAlignmentPosition a[3];  // left, centre, right fielder
};

constexpr Fielder_tAlignmentPosition _At(float fDepth, float fDegrees)
{
    return {fDepth, fDegrees * _kDegrees};
}

// Rows are indexed by the infield alignment value and columns by role offset from first base, so
// both orders must match their enums. LEFT and RIGHT are NORMAL turned by 4 degrees toward third
// or first.
const Fielder_tInfieldAlignmentSpec _ainfieldalignmentspec[] = {
    {{_At(110, 11), _At(140, 30), _At(108, 82), _At(140, 60)}},  // NORMAL
    {{_At(95, 5), _At(105, 30), _At(95, 85), _At(105, 60)}},     // IN
    {{_At(115, 6), _At(150, 30), _At(120, 84), _At(150, 60)}},   // BACK
    {{_At(110, 15), _At(140, 34), _At(108, 86), _At(140, 64)}},  // LEFT
    {{_At(110, 7), _At(140, 26), _At(108, 78), _At(140, 56)}},   // RIGHT
    {{_At(110, 11), _At(130, 32), _At(108, 80), _At(130, 58)}},  // DOUBLEPLAY
    {{_At(110, 5), _At(140, 28), _At(112, 85), _At(135, 62)}},   // GUARDLINES
    {{_At(90, 5), _At(120, 30), _At(90, 85), _At(120, 60)}},     // BUNT
};

// Holds only five rows, so alignments that exist just for the infield must be mapped to one of
// these before use.
const Fielder_tOutfieldAlignmentSpec _aoutfieldalignmentspec[] = {
    {{_At(295, 75), _At(330, 46), _At(295, 15)}},  // NORMAL
    {{_At(260, 75), _At(285, 46), _At(260, 15)}},  // IN
    {{_At(310, 75), _At(350, 46), _At(310, 15)}},  // BACK
    {{_At(295, 80), _At(330, 50), _At(295, 20)}},  // LEFT
    {{_At(295, 70), _At(330, 40), _At(295, 10)}},  // RIGHT
};

constexpr int _kInfieldRows = sizeof(_ainfieldalignmentspec) / sizeof(_ainfieldalignmentspec[0]);
constexpr int _kOutfieldRows = sizeof(_aoutfieldalignmentspec) / sizeof(_aoutfieldalignmentspec[0]);

bool _IsHolding(const Player_tPlayer* p)
{
    const Fielder_enumAssignment e = p->pfielder->eAssignment;
    return e == FIELDER_ASSIGNMENT_HOLD_FIRST || e == FIELDER_ASSIGNMENT_HOLD_SECOND ||
           e == FIELDER_ASSIGNMENT_HOLD_THIRD;
}
}  // namespace

// First base lies along x and third along y. A first baseman in NORMAL, 110 feet at 11 degrees,
// stands near (108, 21). The pitcher and catcher ignore the alignment, and a role outside the
// fielding range leaves the output untouched.
void Fielder_GetFielderPositionByRole(int a_iRole, Vector3_tVector* apVectorPosition)
{
    if (a_iRole == PLAYER_ROLE_PITCHER)
    {
        *apVectorPosition = Pitcher_vectorMound;
        return;
    }
    if (a_iRole == PLAYER_ROLE_CATCHER)
    {
        *apVectorPosition = {-0.5f, -0.5f, 0.0f};
        return;
    }
    const Fielder_tAlignmentPosition* pat = nullptr;
    if (a_iRole >= PLAYER_ROLE_FIRSTBASE && a_iRole <= PLAYER_ROLE_SHORTSTOP)
    {
        // A value past the last row falls back to NORMAL instead of reading beyond the table.
        const int iRow = Fielder_fielders.eInfieldAlignment < _kInfieldRows
                             ? Fielder_fielders.eInfieldAlignment
                             : FIELDER_INFIELDALIGNMENT_NORMAL;
        pat = &_ainfieldalignmentspec[iRow].a[a_iRole - PLAYER_ROLE_FIRSTBASE];
    }
    else if (a_iRole >= PLAYER_ROLE_LEFTFIELD && a_iRole <= PLAYER_ROLE_RIGHTFIELD)
    {
        const int iRow = Fielder_fielders.eOutfieldAlignment < _kOutfieldRows
                             ? Fielder_fielders.eOutfieldAlignment
                             : FIELDER_OUTFIELDALIGNMENT_NORMAL;
        pat = &_aoutfieldalignmentspec[iRow].a[a_iRole - PLAYER_ROLE_LEFTFIELD];
    }
    if (pat != nullptr)
    {
        *apVectorPosition = {pat->fDepth * std::cos(pat->fAngle),
                             pat->fDepth * std::sin(pat->fAngle), 0.0f};
    }
}

// Pitcher and catcher are not moved. Fielders holding a base are skipped too, so assignments must
// be set beforehand for that to take effect.
void Fielder_PositionFieldersWithAlignment()
{
    for (int iRole = PLAYER_ROLE_FIRSTBASE; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = _FieldingPlayer(iRole);
        if (p == nullptr || _IsHolding(p))
        {
            continue;
        }
        Vector3_tVector at = {};
        Fielder_GetFielderPositionByRole(iRole, &at);
        Char_InitPosition(p->pcharacter, &at);
    }
}

void Fielder_SaveAlignment()
{
    for (int iRole = PLAYER_ROLE_FIRSTBASE; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        if (Player_tPlayer* p = _FieldingPlayer(iRole))
        {
            p->vectorSavedPosition = p->pcharacter->vectorPosition;
        }
    }
}

// Unlike the alignment pass, this also moves fielders who are holding a base. It needs an earlier
// Fielder_SaveAlignment, as it uses whatever position was last stored.
void Fielder_RestoreAlignment()
{
    for (int iRole = PLAYER_ROLE_FIRSTBASE; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        if (Player_tPlayer* p = _FieldingPlayer(iRole))
        {
            Char_InitPosition(p->pcharacter, &p->vectorSavedPosition);
        }
    }
}

// Only the first call in the FIELDED state withdraws backups; later calls just raise the count
// until it is set back below 1.
void Fielder_AssignFielders(int iGameState)
{
    if (iGameState != GAME_STATE_FIELDED)
    {
        return;
    }
    if (Fielder_fielders.iFieldedCount < 1)
    {
        // The ball is fielded: nobody backs up a throw not yet made.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = _FieldingPlayer(iRole);
            if (p == nullptr)
            {
                continue;
            }
            const Fielder_enumAssignment e = p->pfielder->eAssignment;
            // The range test relies on the backup assignments for first to home being consecutive
            // enum values.
            if (e >= FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST &&
                e <= FIELDER_ASSIGNMENT_THROW_BACKUP_HOME)
            {
                Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_HOLD_POSITION);
            }
        }
    }
    ++Fielder_fielders.iFieldedCount;
}

// Returns 1 for home to first, 2 for first to second, 3 for second to third, 4 for third to home,
// and 0 for none. Corridors overlap around the bases and the first match wins, so a point at home
// plate gives 1, not 4. Edges are excluded, and height is not considered.
int Fielder_InBasePath(const Vector3_tVector* a_vectorLoc)
{
    constexpr float w = 10.0f;  // half-width of a base path's corridor
    const float x = a_vectorLoc->fX;
    const float y = a_vectorLoc->fY;
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    const Vector3_tVector& third = Base_avectorBasePositions[BASE_THIRD];
    if (-w < y && y < w && -w < x && x < first.fX + w)
    {
        return 1;
    }
    if (-w < y && y < second.fY + w && first.fX - w < x && x < first.fX + w)
    {
        return 2;
    }
    if (second.fY - w < y && y < second.fY + w && -w < x && x < second.fX + w)
    {
        return 3;
    }
    if (-w < y && y < third.fY + w && -w < x && x < w)
    {
        return 4;
    }
    return 0;
}

int Fielder_BaseCoveredInTimeForThrow(uint8_t a_eBase)
{
    if (a_eBase == BASE_NULL || a_eBase >= BASE_BASES)
    {
        return 0;
    }
    // The cover man's time until he is ready to catch there, in frames.
    const int t = Fielder_TimeTillBaseIsCovered(a_eBase);
    // A negative time counts as not covered; without this test it would pass both comparisons
    // below as very early.
    if (t < 0)
    {
        return 0;
    }
    // In these two states the throw time is not consulted; a fixed limit of 100 frames applies
    // instead.
    if (Game_game.iState == GAME_STATE_SET || Game_game.iState == GAME_STATE_PICKOFF)
    {
        return t < 100 ? 1 : 0;
    }
    // Ready more than 5 frames before the throw arrives.
    return t - tAiData.iThrowTimeToBase[a_eBase] < -5 ? 1 : 0;
}
