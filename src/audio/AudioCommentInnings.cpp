// The end of a half inning: a summary of the half by its runs, hits and men left, where the game
// stands (the park's own remark at some), the score, and after the fifth one more remark; the
// visiting club taking the field; and the clubs' spoken names.

#include <algorithm>
#include <iterator>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentInnings.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

constexpr AudioComment_enumCommentType kType = AudioComment_kBetweenInningComment;

// rand() below this: one chance in two.
constexpr int kHalfChance = 1073741823;

// Two spoken names of each club, by team index.
constexpr int16_t _tTeamNames[AUDIOCOMMENT_TEAMS][2] = {
    {0, 1},       {232, 233},   {492, 493},   {663, 664},   {837, 838},   {1117, 1118},
    {1422, 1423}, {1776, 1777}, {2168, 2169}, {2499, 2500}, {2793, 2794}, {3588, 3589},
    {3858, 3859}, {3987, 3988}, {4193, 4194}, {4244, 4245}, {4454, 4455}, {4694, 4695},
    {4810, 4811}, {4844, 4845}, {4876, 4877}, {5019, 5020}, {5053, 5054}, {5087, 5088},
    {5119, 5120}, {5153, 5154}, {5185, 5186}, {5217, 5218}, {5252, 5253}, {5285, 5286},
    {5317, 5318}, {5349, 5350}, {5381, 5382},
};

// The parks with remarks of their own: stadium indices 0..35.
constexpr int kParks = 36;
constexpr int kBankParkFourth = 9799;   // + park, the end of the fourth
constexpr int kBankParkSeventh = 9835;  // + park, the middle of the seventh
constexpr int kBankLeader = 9871;       // + the leading club's index

GEvt_tSide _Side(const Team_tTeam* pTeam)
{
    return pTeam != nullptr && pTeam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// Bank N after the club's name; the bank alone when the club has no name clip.
void _BankAfterTeam(int iBank, int iTeamClip)
{
    if (iTeamClip >= 0)
    {
        _playBankIndexStiched(iBank, iTeamClip, kType, 0.0f);
    }
    else
    {
        _playBank(iBank, kType, 0.0f);
    }
}

int _Lob(const EndOfInning_Data* p)
{
    return std::clamp(int(p->inStats.nLOB), 0, 3);
}

// The summaries of one to four runs, by hits 0..8 and then more: a bank, or -(bank) when the
// men left are added to it.
constexpr int kMoreHits = 9;
constexpr int _aiRunHitBanks[4][kMoreHits + 1] = {
    {9788, -9677, -9681, -9685, 9689, 9690, 9691, 9794, 9794, 9794},
    {9789, -9700, 0, -9708, 9712, 9713, 9714, 9715, 9795, 9795},
    {9790, -9725, -9729, -9733, 9737, 9738, 9739, 9740, 9741, 9796},
    {9791, 9752, 9753, -9757, -9761, 9762, 9763, 9764, 9797, 9797},
};

// Two runs on two hits: 9705..9707 for one to three men left, and for nobody left the bank
// that fills the gap below them.
constexpr int kBankTwoRunsTwoHitsNoneLeft = 9704;

int _RunsOnHits(int iRuns, EndOfInning_Data* p)
{
    const int iHits = std::min(int(p->inStats.nHits), kMoreHits);
    int iBank = _aiRunHitBanks[iRuns - 1][iHits];
    if (iRuns == 2 && iHits == 2)
    {
        iBank = _Lob(p) == 0 ? kBankTwoRunsTwoHitsNoneLeft : 9704 + _Lob(p);
    }
    else if (iBank < 0)
    {
        iBank = -iBank + _Lob(p);
    }
    _BankAfterTeam(iBank, p->iOffenseTeamIndex);
    return 1;
}

// A runner recorded on that base as the last play began who is still there: not out, not home.
bool _StillAboard(const Player_tPlayer* pRunner)
{
    return pRunner != nullptr && pRunner->pbaserunner != nullptr &&
           !pRunner->pbaserunner->boolOut && pRunner->pbaserunner->eOnBase != BASE_HOME;
}

int _ZeroRunsScored(EndOfInning_Data* p)
{
    GStats_tInningStats game{};
    GStats_GetLineScore(&game, GStats_GetTeamStatsPtr(_Side(Team_pteamDefense)), 0);
    const int iN = Game_game.iInning + Game_game.iHalfInning - 1;
    const bool bTop = Game_game.iHalfInning != 0;
    const int iLength = Game_game.psettings != nullptr ? Game_game.psettings->iGameLength : 9;
    const int iTeam = p->iOffenseTeamIndex;
    auto late = [&](int iFirst)
    {
        // Sixth to eighth, then the ninth and every later inning by half.
        if (iN <= 8)
        {
            return iFirst + (iN - 6);
        }
        return iFirst + (iN == 9 ? 3 : 5) + (bTop ? 0 : 1);
    };
    int iBank = -1;
    if (game.nRuns == 0 && game.nHits == 0 && iN >= 6)
    {
        iBank = late(9634);
    }
    else if (game.nRuns == 0 && game.nHits == 0 && iN >= iLength)
    {
        iBank = bTop ? 9639 : 9640;
    }
    else if (game.nRuns == 0 && iN >= 6)
    {
        iBank = late(9641);
    }
    else if (game.nRuns == 0 && Game_game.iInning >= iLength)
    {
        iBank = bTop ? 9646 : 9647;
    }
    if (iBank >= 0)
    {
        _BankAfterTeam(iBank, iTeam);
        return 1;
    }
    const int iHits = p->inStats.nHits;
    const int iLob = _Lob(p);
    const AudioComment_StartOfPlayType& start = _CommentaryGuru.StartOfPlay;
    const bool bThird = _StillAboard(start.pRunnerOnThird);
    const bool bSecond = _StillAboard(start.pRunnerOnSecond);
    const bool bFirst = _StillAboard(start.pRunnerOnFirst);
    if (iHits == 1)
    {
        if (iLob == 3 || iLob == 2)
        {
            _BankAfterTeam(iLob == 3 ? 9653 : 9652, iTeam);
        }
        else if (bThird || bSecond)
        {
            _BankAfterTeam(bThird ? 9651 : 9650, iTeam);
        }
        else
        {
            _playBank(bFirst ? 9649 : 9648, kType, 0.0f);
        }
    }
    else if (iHits == 2 || iHits == 3)
    {
        // Loaded, two left on third and second, two left, one left, else.
        const int iBase = iHits == 2 ? 9658 : 9663;
        if (BaseRunner_BasesJuiced())
        {
            _BankAfterTeam(iBase, iTeam);
        }
        else if (iLob == 2 && bThird && bSecond)
        {
            _BankAfterTeam(iBase - 1, iTeam);
        }
        else if (iLob == 2)
        {
            _playBank(iBase - 2, kType, 0.0f);
        }
        else
        {
            _BankAfterTeam(iLob == 1 ? iBase - 3 : iBase - 4, iTeam);
        }
    }
    else if (iHits >= 4 && iHits <= 6)
    {
        _BankAfterTeam(9664 + (iHits - 4), iTeam);
    }
    else if (iHits == 0 && iLob == 0)
    {
        // Three up, three down; the later forms follow the club's name.
        const int iR = _AudioRand() % 9;
        if (iR < 5 || iTeam < 0)
        {
            _playIndex(13267 + iR, kType, 0.0f);
        }
        else
        {
            _playIndexIndexStiched(13267 + iR, iTeam, kType, 0.0f);
        }
    }
    else
    {
        _playBank(9787, kType, 0.0f);
    }
    return 1;
}

int _OneRunsScored(EndOfInning_Data* p)
{
    return _RunsOnHits(1, p);
}
int _TwoRunsScored(EndOfInning_Data* p)
{
    return _RunsOnHits(2, p);
}
int _ThreeRunsScored(EndOfInning_Data* p)
{
    return _RunsOnHits(3, p);
}
int _FourRunsScored(EndOfInning_Data* p)
{
    return _RunsOnHits(4, p);
}

int _FiveRunsScored(EndOfInning_Data* p)
{
    _BankAfterTeam(p->inStats.nHits > 0 ? 9798 : 9792, p->iOffenseTeamIndex);
    return 1;
}

int _SixOrMoreRunsScored(EndOfInning_Data* p)
{
    int iBank = 9792;
    if (p->inStats.nHits > 0)
    {
        const int iDelta = p->iRunsDelta;
        iBank = iDelta >= 10   ? 9780
                : iDelta >= 5  ? 9781
                : iDelta >= 1  ? 9782
                : iDelta == 0  ? 9783
                : iDelta == -1 ? 9784
                : iDelta >= -4 ? 9785
                               : 9786;
    }
    _BankAfterTeam(iBank, p->iOffenseTeamIndex);
    return 1;
}

// Where the game stands: by the inning just finished and the half.
void _CommentaryEndOfInningPart2()
{
    const bool bTop = Game_game.iHalfInning != 0;
    const int iK = bTop ? Game_game.iInning : Game_game.iInning - 1;
    const int iPark = Game_game.psettings != nullptr ? Game_game.psettings->iStadium : -1;
    const bool bPark = iPark >= 0 && iPark < kParks;
    int iBank = -1;
    if (iK >= 1 && iK <= 3)
    {
        iBank = (bTop ? 1603 : 1619) + (iK - 1);
    }
    else if (iK == 4)
    {
        iBank = bTop ? 1606 : (bPark ? kBankParkFourth + iPark : -1);
    }
    else if (iK == 5 || iK == 6)
    {
        iBank = (bTop ? 1607 : 1626) + (iK - 5);
    }
    else if (iK == 7)
    {
        if (!bTop)
        {
            iBank = 1628;
        }
        else if (_AudioRand() % 5 == 4)
        {
            iBank = 1612;
        }
        else if (bPark)
        {
            iBank = kBankParkSeventh + iPark;
        }
    }
    else if (iK >= 8 && iK <= 12)
    {
        iBank = (bTop ? 1613 : 1629) + (iK - 8);
    }
    else
    {
        iBank = bTop ? 1618 : 1634;
    }
    if (iBank >= 0)
    {
        _playBank(iBank, kType, 0.0f);
    }
}

// The club index of the side's box score, or -1 when it names no club of 0..32.
int _ClubIndex(GEvt_tSide eSide)
{
    const GStats_tTeamStatGatherInfo* pStats = GStats_GetTeamStatsPtr(eSide);
    const Stats_tTeamDBForm* pTeam =
        pStats != nullptr ? Stats_TeamDB_GetTeam(pStats->pTStats) : nullptr;
    const int iIndex = pTeam != nullptr ? pTeam->s8INDEX : -1;
    return iIndex >= 0 && iIndex < AUDIOCOMMENT_TEAMS ? iIndex : -1;
}

// S for a trailing score T: the scores of every trailing score below it (12 - t each).
int _ScoreBank(int iLead, int iTrail)
{
    int iS = 0;
    for (int t = 1; t < iTrail; ++t)
    {
        iS += 12 - t;
    }
    return 9938 + iS + (iLead - iTrail - 1);
}

void _ScoreRemark(int iA, int iB, GEvt_tSide eASide, GEvt_tSide eBSide, int iFinished)
{
    if (iA == 0 && iB == 0)
    {
        if (iFinished == 1)
        {
            _playBank(Game_game.iHalfInning != 0 ? 9907 : 9908, kType, 0.0f);
        }
        else if (iFinished < 6)
        {
            _playIndex(13685 + _AudioRand() % 7, kType, 0.0f);
        }
        else
        {
            _playIndex(13692 + _AudioRand() % 4, kType, 0.0f);
        }
        return;
    }
    if (iA == iB)
    {
        _playBank(iA < 12 ? 9909 + iA : 9922, kType, 0.0f);
        return;
    }
    const int iL = std::max(iA, iB);
    const int iT = std::min(iA, iB);
    if (const int iClub = _ClubIndex(iA > iB ? eASide : eBSide); iClub >= 0)
    {
        _playBank(kBankLeader + iClub, kType, 0.0f);
    }
    if (iL >= 100)
    {
        _playIndexIndexStiched(iT >= 100 ? 13818 : 3362 + iT, 13817, kType, 0.0f);
    }
    else if (iT == 0 && iL < 16)
    {
        _playBank(9922 + iL, kType, 0.0f);
    }
    else if (iL >= 13)
    {
        _playIndexIndexStiched(3362 + iT, 3261 + iL, kType, 0.0f);
    }
    else
    {
        _playBank(_ScoreBank(iL, iT), kType, 0.0f);
    }
}

}  // namespace

const EndOfInning_tHandler EndOfInningRunsScored[ENDOFINNING_HANDLERS] = {
    _ZeroRunsScored, _OneRunsScored,  _TwoRunsScored,       _ThreeRunsScored,
    _FourRunsScored, _FiveRunsScored, _SixOrMoreRunsScored,
};

int _getTeamName(int iTeam)
{
    if (iTeam < 0 || iTeam >= AUDIOCOMMENT_TEAMS)
    {
        return -1;
    }
    return _tTeamNames[iTeam][_AudioRand() < kHalfChance ? 0 : 1];
}

void Aud_CommentaryEndOfInning()
{
    if (Game_game.iState == GAME_STATE_PREGAME || Team_pteamOffense == nullptr ||
        Team_pteamDefense == nullptr)
    {
        return;
    }
    const int iFinished = Game_game.iInning + Game_game.iHalfInning - 1;
    if (iFinished < 1)
    {
        return;
    }
    const bool bTop = Game_game.iHalfInning != 0;
    const GEvt_tSide eBatted = _Side(Team_pteamDefense);
    const GEvt_tSide eOther = _Side(Team_pteamOffense);
    EndOfInning_Data data{};
    data.iOffenseRuns = GStats_GetTheScore(eBatted);
    data.iDefenseRuns = GStats_GetTheScore(eOther);
    data.iOffenseTeamIndex = _getTeamName(bTop ? Preg_ShellGameSettings.nAwayTeamInx
                                               : Preg_ShellGameSettings.nHomeTeamInx);
    GStats_GetLineScore(&data.inStats, GStats_GetTeamStatsPtr(eBatted), iFinished);
    data.iHalfInningRuns = data.inStats.nRuns;
    data.iRunsDelta = data.iOffenseRuns - data.iDefenseRuns;
    _CommentaryGuru.bPotentialTwoOutRally = 0;

    EndOfInningRunsScored[std::min(data.iHalfInningRuns, ENDOFINNING_HANDLERS - 1)](&data);
    _CommentaryEndOfInningPart2();
    _ScoreRemark(data.iOffenseRuns, data.iDefenseRuns, eBatted, eOther, iFinished);
    if (iFinished == 5 && !bTop)
    {
        _playIndexDelayed(13819 + _AudioRand() % 5, kType);
    }
}

void Aud_CommentaryShowDefense()
{
    const int iAway = Preg_ShellGameSettings.nAwayTeamInx;
    if (Game_game.iHalfInning == 1 && iAway >= 0 && iAway < AUDIOCOMMENT_TEAMS)
    {
        _playIndex(12788 + iAway, kType, 0.0f);
    }
}
