// Pitch sequences and count calls: how much the commentary says around one pitch is decided
// before it (a shuffled choice, a shorter one at two strikes or three balls, a fixed cycle at
// 0-0), the per-pitch reset of the play's records, the count at the pitch and after it, the
// hit, foul and home-run sequence starters, and the batter-view cell and pitch-type banks every
// pitch call shares.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentShuffle.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"

namespace
{

// Entry i holds i mod 11; the range-31 counter reads entries 0..31.
constexpr std::array<int32_t, 33> _iPitchSequenceSelector = []
{
    std::array<int32_t, 33> a{};
    for (size_t i = 0; i < a.size(); ++i)
    {
        a[i] = int32_t(i % _kNumPitchSequences);
    }
    return a;
}();

// Entry i holds -6 + i mod 3; the range-10 counter reads entries 0..10.
constexpr std::array<int32_t, 12> _iLastPitchSequenceSelector = []
{
    std::array<int32_t, 12> a{};
    for (size_t i = 0; i < a.size(); ++i)
    {
        a[i] = int32_t(_kStandToStrikeOut + int(i % 3));
    }
    return a;
}();

// The first-pitch cycle, stepped by every choice at 0-0; it runs for the program's life.
int32_t bStrike = 0;

template <size_t N>
_tPitchSequenceEnum _Select(CModuloCounter* pCounter, const std::array<int32_t, N>& aSelector)
{
    const int i = CModuloCounter_Draw(pCounter);
    return _tPitchSequenceEnum(i >= 0 && size_t(i) < N ? aSelector[size_t(i)] : aSelector[0]);
}

bool _SequenceIn(std::initializer_list<_tPitchSequenceEnum> sequences)
{
    for (const _tPitchSequenceEnum e : sequences)
    {
        if (_CommentaryGuru.eCurrentPitchSequence == e)
        {
            return true;
        }
    }
    return false;
}

// The count call at the pitch, by balls and strikes: bases empty after a ball, empty after a
// strike, runners after a ball, runners after a strike (0: nothing). A full count with runners
// is decided by the outs and the runners instead.
constexpr int _aiCountAtPitch[4][3][4] = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {{2210, 2210, 2211, 2211}, {2219, 2220, 2221, 2222}, {2566, 2566, 2566, 2566}},
    {{2212, 2212, 2213, 2213}, {2223, 2224, 2225, 2226}, {2235, 2236, 2237, 0}},
    {{2214, 2214, 2218, 2218}, {2227, 2231, 2232, 2233}, {2238, 2239, 0, 0}},
};
// The short count call at the pitch: first bank by strikes, then + balls - 1.
constexpr int _aiShortCountAtPitch[3] = {2557, 2563, 2566};
// The count after the pitch, by strikes then balls.
constexpr int _aiCountAfterPitch[3][4] = {
    {0, 1041, 1042, 1046},
    {1053, 1047, 1048, 1049},
    {1054, 1050, 1051, 1052},
};

constexpr int _kBankFirstPitch = 2209;

int _FullCountWithRunners()
{
    if (Game_game.iOuts < 2)
    {
        return 2244;
    }
    switch (_getBaseSituation())
    {
    case _kRunnerOnFirst: return 2245;
    case _kRunnerOnSecond:
    case _kRunnersOnSecondAndThird: return 2244;
    default: return 2246;
    }
}

}  // namespace

void AudioComment_StartPitchSequence()
{
    __CommentaryGuru& g = _CommentaryGuru;
    if (Game_game.iBalls == 0 && Game_game.iStrikes == 0)
    {
        static constexpr _tPitchSequenceEnum kCycle[3] = {_kComeToStrikeMed, _kComeToStrikeShort,
                                                          _kComeToCount};
        bStrike = bStrike >= 0 && bStrike < 3 ? bStrike : 0;
        g.eCurrentPitchSequence = kCycle[bStrike];
        bStrike = (bStrike + 1) % 3;
        return;
    }
    if (Game_game.iStrikes == 2 || Game_game.iBalls == 3)
    {
        g.eCurrentPitchSequence = _Select(&cmodLastPitchSequence, _iLastPitchSequenceSelector);
        return;
    }
    g.eCurrentPitchSequence = _Select(&cmodPitchSequence, _iPitchSequenceSelector);
}

void AudioComment_StandOnMound()
{
    __CommentaryGuru& g = _CommentaryGuru;
    g.ThrowGuru = AudioComment_ThrowGuruType{};
    g.ThrowGuru.bPresent = 1;
    g.bThrowingError = g.bFieldingError = g.bDivingCatch = 0;
    g.bReallyDoveAndNotJustOverTheShoulder = 0;
    g.PitchGuru.eStealSeq = StealSequence_kNull;
    g.PitchGuru.bHitByPitch = g.PitchGuru.bPitched = 0;
    g.eCurrentSequence = CommentarySequence_kNull;
    g.HitGuru.bBaseHit = g.HitGuru.bHomeRunCommentIsComplete = g.HitGuru.bHit = 0;
    g.LastPlay.bCommentBatterAtBase = 0;
    g.LastPlay.iRuns = 0;
    GStats_tInningStats line{};
    if (Team_pteamOffense != nullptr)
    {
        GStats_GetLineScore(&line,
                            GStats_GetTeamStatsPtr(
                                Team_pteamOffense->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam),
                            Game_game.iInning);
    }
    g.StartOfPlay.iRuns = line.nRuns;
    g.StartOfPlay.eSituation = _getBaseSituation();
    g.StartOfPlay.iOuts = Game_game.iOuts;
    g.StartOfPlay.pRunnerOnFirst =
        _DecideBaseRunnerOnFirst() ? Player_applayer[PLAYER_ROLE_RUNNERONFIRST] : nullptr;
    g.StartOfPlay.pRunnerOnSecond =
        _DecideBaseRunnerOnSecond() ? Player_applayer[PLAYER_ROLE_RUNNERONSECOND] : nullptr;
    g.StartOfPlay.pRunnerOnThird =
        _DecideBaseRunnerOnThird() ? Player_applayer[PLAYER_ROLE_RUNNERONTHIRD] : nullptr;
    for (_OutType& out : g.LastPlay.atOut)
    {
        out = _OutType{};
    }
    g.LastPlay.iNumOutsLastPlay = 0;
    g.LastPlay.pDefensivePlayer = nullptr;
    if (_SequenceIn({_kStandToStrikeLong, _kStandToStrikeMed, _kStandToStrikeShort,
                     _kStandToStrikeOut, _kStandToCount}) &&
        _AudioRand() % 3 != 2)
    {
        Aud_CommentarySituation();
    }
}

void AudioComment_Pitch()
{
    _CommentaryGuru.PitchGuru.bPitched = 1;
    if (!_SequenceIn(
            {_kPitchToStrikeLong, _kPitchToStrikeMed, _kPitchToStrikeShort, _kPitchToStrikeOut}))
    {
        return;
    }
    const int iBalls = Game_game.iBalls;
    const int iStrikes = Game_game.iStrikes;
    if (iBalls < 0 || iBalls > 3 || iStrikes < 0 || iStrikes > 2)
    {
        return;
    }
    if (iBalls == 0 && iStrikes == 0)
    {
        _playBank(_kBankFirstPitch, AudioComment_kCountComment, 0.0f);
        return;
    }
    if (_AudioRand() % 3 == 2)
    {
        if (iBalls > 0)
        {
            _playBank(_aiShortCountAtPitch[iStrikes] + iBalls - 1, AudioComment_kCountComment,
                      0.0f);
        }
        return;
    }
    const bool bRunners = _DecideRunnersOnBase() > 0;
    int iBank = 0;
    if (iBalls == 3 && iStrikes == 2 && bRunners)
    {
        iBank = _FullCountWithRunners();
    }
    else
    {
        const int iColumn =
            (bRunners ? 2 : 0) + (_CommentaryGuru.PitchGuru.bLastPitchIsStrike == 1 ? 1 : 0);
        iBank = _aiCountAtPitch[iBalls][iStrikes][iColumn];
    }
    if (iBank != 0)
    {
        _playBank(iBank, AudioComment_kCountComment, 0.0f);
    }
}

void _Count()
{
    if (!_SequenceIn({_kStandToCount, _kCountToColor, _kComeToCount, _kStrikeLongToCount}))
    {
        return;
    }
    const int iBalls = Game_game.iBalls;
    const int iStrikes = Game_game.iStrikes;
    if (iBalls < 0 || iBalls > 3 || iStrikes < 0 || iStrikes > 2)
    {
        return;
    }
    if (const int iBank = _aiCountAfterPitch[iStrikes][iBalls]; iBank != 0)
    {
        _playBank(iBank, AudioComment_kCountComment, 0.0f);
    }
}

void AudioComment_StartHittingSequence()
{
    _CommentaryGuru.HitGuru.eCurrentHitSequence =
        _AudioRand() % 10 < 8 ? _kHitLocation : _kHitGeneric;
}

void AudioComment_StartFoulSequence()
{
    _tFoulSequenceEnum& e = _CommentaryGuru.HitGuru.eCurrentFoulSequence;
    switch (e)
    {
    case FoulSeq_kLong: e = FoulSeq_kHit; break;
    case FoulSeq_kHit: e = FoulSeq_kShort; break;
    case FoulSeq_kShort: e = FoulSeq_kLong; break;
    default: break;
    }
}

void AudioComment_StartHomeRunSequence()
{
    int* abBuckets = _CommentaryGuru.abHomeRunSequenceBuckets;
    // The type theme (3) is never where a search starts.
    int s = _AudioRand() % 3;
    bool bFound = false;
    for (int i = 0; i < _kColor_HomeSequenceNum; ++i)
    {
        if (abBuckets[s] == 0)
        {
            bFound = true;
            break;
        }
        s = (s + 1) % _kColor_HomeSequenceNum;
    }
    if (!bFound)
    {
        for (int b = 0; b < _kColor_HomeSequenceNum; ++b)
        {
            abBuckets[b] = 0;
        }
    }
    _CommentaryGuru.eCurrentHomeRunSequence = _tHomeRunSequenceEnum(s);
    abBuckets[s] = 1;
}

int8_t _ColorStrikePitchLocation(int eLocation)
{
    if (eLocation < 0 || eLocation >= 25)
    {
        return -1;
    }
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pBatter != nullptr && pBatter->pbatter != nullptr && pBatter->pbatter->boolLeftHanded)
    {
        // The inside column is on the left-handed batter's side of the plate.
        return int8_t(5 * (eLocation / 5) + (4 - eLocation % 5));
    }
    return int8_t(eLocation);
}

int _PitchTypeBank(int iFirst, int iGeneric, int iType)
{
    // By Pitcher_enumPitchType: the cut fastball (8) and the splitter (7) take each other's
    // place in the blocks.
    static constexpr int kOffset[9] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    return iType >= 0 && iType < 9 ? iFirst + kOffset[iType] : iGeneric;
}
