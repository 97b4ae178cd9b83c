// The commentary's yes-or-no questions about the batted ball's landing location and the runners,
// and the base-situation deciders built on them. They read game state only and say nothing.

#include <algorithm>
#include <iterator>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/game/BaseRunner.h"
#include "src/game/Player.h"

namespace
{

// The last hit event's location; a value outside the 127 codes counts as no location (0).
int _Location()
{
    // This reads the event's own record, whereas _DecideHitFoul reads the copy held by the hit
    // guru, so the two need not agree at every moment.
    const int iLocation = Aud_tCommentary.iLastLandLocation;
    return iLocation >= 0 && iLocation < GEvt_FP_NUM_FIELDPOSITIONS ? iLocation : GEvt_FP_NULL;
}

// Taking the array by reference keeps its length in N, so each caller's list can have its own
// size; as a plain pointer it would have no end to search to.
template <size_t N>
int _LocationIn(const GEvt_tFieldLocation (&aeIn)[N])
{
    const int iLocation = _Location();
    return std::find(std::begin(aeIn), std::end(aeIn), iLocation) != std::end(aeIn) ? 1 : 0;
}

// The role's runner when the role is occupied (an active character) by a runner not out.
const BaseRunner_tBaseRunner* _LiveRunner(Player_enumRole eRole, int (*fnOccupied)())
{
    const Player_tPlayer* pPlayer = Player_applayer[eRole];
    // The order matters: both pointers are tested before boolOut is read through them. A runner
    // already out counts as no runner, even if his character is still active.
    if (pPlayer == nullptr || pPlayer->pbaserunner == nullptr || fnOccupied() == 0 ||
        pPlayer->pbaserunner->boolOut)
    {
        return nullptr;
    }
    return pPlayer->pbaserunner;
}

const BaseRunner_tBaseRunner* _First()
{
    return _LiveRunner(PLAYER_ROLE_RUNNERONFIRST, BaseRunner_RunnerOnFirst);
}
const BaseRunner_tBaseRunner* _Second()
{
    return _LiveRunner(PLAYER_ROLE_RUNNERONSECOND, BaseRunner_RunnerOnSecond);
}
const BaseRunner_tBaseRunner* _Third()
{
    return _LiveRunner(PLAYER_ROLE_RUNNERONTHIRD, BaseRunner_RunnerOnThird);
}

}  // namespace

int _DecideHitInfield()
{
    // A location that was out of range has become 0, which lies below GEvt_FP_5D, so an unknown
    // location also answers yes.
    return _Location() < GEvt_FP_5D ? 1 : 0;
}

int _DecideHitFoul()
{
    // The value is used without the range check of _Location, but the two bounds below turn away
    // anything outside the foul codes.
    const int iLocation = int(_CommentaryGuru.HitGuru.iLastLandLocation);
    return iLocation >= GEvt_FP_2F && iLocation <= GEvt_FP_9LDFO ? 1 : 0;
}

int _DecideHitInGap()
{
    // The shallow codes GEvt_FP_78S and GEvt_FP_89S are left out, so a ball there is left-centre
    // or right-centre but not in the gap.
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_78,  GEvt_FP_89,   GEvt_FP_78D,
                                                  GEvt_FP_89D, GEvt_FP_78XD, GEvt_FP_89XD};
    return _LocationIn(kIn);
}

int _DecideHitDownLines()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_5S, GEvt_FP_3S, GEvt_FP_5,   GEvt_FP_3,
                                                  GEvt_FP_5D, GEvt_FP_3D, GEvt_FP_7LS, GEvt_FP_9LS,
                                                  GEvt_FP_7L, GEvt_FP_9L, GEvt_FP_7LD, GEvt_FP_9LD};
    // Both tests must hold: an angle within five degrees of either end of the 0 to 90 span, and a
    // location on the list. An angle of exactly 5 passes, while 6 fails even at a listed location.
    const float fAngle = _CommentaryGuru.HitGuru.iLastHitAngle;
    return (fAngle <= 5.0f || fAngle >= 85.0f) && _LocationIn(kIn) ? 1 : 0;
}

int _DecideHitLeft()
{
    return _Location() == GEvt_FP_7LS ? 1 : 0;
}

int _DecideHitDeepLeft()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_7L, GEvt_FP_7LD};
    return _LocationIn(kIn);
}

int _DecideHitRight()
{
    return _Location() == GEvt_FP_9LS ? 1 : 0;
}

int _DecideHitDeepRight()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_9L, GEvt_FP_9LD};
    return _LocationIn(kIn);
}

int _DecideHitLeftCenter()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_78S, GEvt_FP_78};
    return _LocationIn(kIn);
}

int _DecideHitDeepLeftCenter()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_78D, GEvt_FP_78XD};
    return _LocationIn(kIn);
}

int _DecideHitCenter()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_8SA, GEvt_FP_8SB, GEvt_FP_8A, GEvt_FP_8B};
    return _LocationIn(kIn);
}

int _DecideHitRightCenter()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_89S, GEvt_FP_89};
    return _LocationIn(kIn);
}

int _DecideHitDeepRightCenter()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_89D, GEvt_FP_89XD};
    return _LocationIn(kIn);
}

int _DecideHitDeepCenter()
{
    static constexpr GEvt_tFieldLocation kIn[] = {GEvt_FP_8DA, GEvt_FP_8DB, GEvt_FP_8XDA,
                                                  GEvt_FP_8XDB};
    return _LocationIn(kIn);
}

int _DecideBaseRunnerOnFirst()
{
    // Holding the role is not enough: the runner's previous base must still be first. Once it has
    // become second, he is counted by _DecideBaseRunnerOnSecond, provided that the second role has
    // no live runner.
    const BaseRunner_tBaseRunner* pFirst = _First();
    return pFirst != nullptr && pFirst->ePreviousBase == BASE_FIRST ? 1 : 0;
}

// The runner-on-second role decides when it holds a live runner; otherwise the runner who
// started on first may have taken second.
int _DecideBaseRunnerOnSecond()
{
    if (const BaseRunner_tBaseRunner* pSecond = _Second())
    {
        return pSecond->ePreviousBase == BASE_SECOND ? 1 : 0;
    }
    const BaseRunner_tBaseRunner* pFirst = _First();
    return pFirst != nullptr && pFirst->ePreviousBase == BASE_SECOND ? 1 : 0;
}

// The lead runner decides: the first live runner of the third, second and first roles.
int _DecideBaseRunnerOnThird()
{
    // If only the runner who began on first is live and his previous base is now third, the first
    // two entries are null and he gives the answer 1.
    for (const BaseRunner_tBaseRunner* pRunner : {_Third(), _Second(), _First()})
    {
        if (pRunner != nullptr)
        {
            return pRunner->ePreviousBase == BASE_THIRD ? 1 : 0;
        }
    }
    return 0;
}

_tSituationType _getBaseSituation()
{
    const int iFirst = _DecideBaseRunnerOnFirst();
    const int iSecond = _DecideBaseRunnerOnSecond();
    const int iThird = _DecideBaseRunnerOnThird();
    // Indexed by first + 2 x second + 4 x third.
    static constexpr _tSituationType kBySet[8] = {
        _kBasesEmpty,
        _kRunnerOnFirst,
        _kRunnerOnSecond,
        _kRunnersOnFirstAndSecond,
        _kRunnerOnThird,
        _kRunnersOnFirstAndThird,
        _kRunnersOnSecondAndThird,
        _kBasesLoaded,
    };
    // The deciders return only 0 or 1, so the index stays within 0 to 7. Runners on first and
    // third give 1 + 0 + 4 = 5, the sixth entry; the weights and the table order must be changed
    // together.
    return kBySet[iFirst + 2 * iSecond + 4 * iThird];
}

int _DecideRunnersOnBase()
{
    // Counts occupied bases from 0 to 3. The passed-ball call asks whether the sum is above zero,
    // and the gather call whether it is zero.
    return _DecideBaseRunnerOnFirst() + _DecideBaseRunnerOnSecond() + _DecideBaseRunnerOnThird();
}

int _DecideRunnerOnFirst()
{
    // Compares the whole situation, so a runner on first with another on second answers 0 here.
    // The other named-base questions below are exact in the same way.
    return _getBaseSituation() == _kRunnerOnFirst ? 1 : 0;
}

int _DecideRunnerOnSecond()
{
    return _getBaseSituation() == _kRunnerOnSecond ? 1 : 0;
}

int _DecideRunnerOnThird()
{
    return _getBaseSituation() == _kRunnerOnThird ? 1 : 0;
}

int _DecideRunnerOnFirstAndSecond()
{
    return _getBaseSituation() == _kRunnersOnFirstAndSecond ? 1 : 0;
}

int _DecideRunnerOnFirstAndThird()
{
    return _getBaseSituation() == _kRunnersOnFirstAndThird ? 1 : 0;
}

int _DecideRunnerOnSecondAndThird()
{
    return _getBaseSituation() == _kRunnersOnSecondAndThird ? 1 : 0;
}

int _DecideBasesLoaded()
{
    return _getBaseSituation() == _kBasesLoaded ? 1 : 0;
}

// Reduces the last pitch's cell, in a grid of 25 with five to a row, to its column from 0 to 4;
// the row is dropped. Callers must allow for -1, which means no valid cell.
int _DecidePitchLocation(int bPlayerIsLeftHanded)
{
    int iCell = _CommentaryGuru.PitchGuru.iLastPitchLocation;
    if (iCell < 0 || iCell > 24)
    {
        return -1;
    }
    // The mirror keeps the row and reverses the column. Cell 8 is column 3 of row 1, so it becomes
    // 4 - 3 + 5 = 6, which is column 1 of the same row; the middle column stays where it is.
    if (bPlayerIsLeftHanded)
    {
        // Mirrored across the plate: the batter sees the inside corner on his own side.
        iCell = 4 - iCell % 5 + 5 * (iCell / 5);
    }
    return iCell % 5;
}
