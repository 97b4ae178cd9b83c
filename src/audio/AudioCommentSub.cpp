// Substitution colour: the change announced (a new pitcher, a pinch hitter or runner, a fielding
// change) and a remark from the situation and the line of the player who left: a starter's
// outing graded by his innings, a closer brought in late, a pinch hitter's power or hand, a
// faster runner.

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentInnings.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr AudioComment_enumCommentType kType = AudioComment_kSubsitution;

constexpr int kBankDefence = 1539;
constexpr int kBankPitcherIn = 1535;
constexpr int kBankPinchHitter = 1533;
constexpr int kBankPinchRunner = 1534;
constexpr int kBankInjuredPitcherIn = 10343;
constexpr int kBankInjuredPitcherAfter = 10346;
constexpr int kBankEjection = 10336;

GEvt_tSide _Side(const Team_tTeam* pTeam)
{
    return pTeam != nullptr && pTeam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// Callers keep the answer as the bank to play and read a negative one as no bank, which is what
// lets a choice fall through to the next rule.
int _Valid(int iBank)
{
    return _colorBankValid(iBank, kType);
}

// A negative clip means there is no name to say; the bank is then played alone, so the change is
// announced either way.
void _BankAfter(int iBank, int iClip)
{
    if (iClip >= 0)
    {
        _playBankIndexStiched(iBank, iClip, kType, 0.0f);
    }
    else
    {
        _playBank(iBank, kType, 0.0f);
    }
}

// A departed pitcher's outing, by whole innings pitched: bad from the first run count, good up
// to the second.
struct _tGrade
{
    int iBadRuns;
    int iGoodRuns;
};
_tGrade _GradeFor(int iInnings)
{
    // Row n serves a pitcher with n whole innings, and longer outings use the last row. Seven
    // innings give {5, 2}: five runs or more are bad, two or fewer good, three or four neither.
    static constexpr _tGrade kByInnings[10] = {{2, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 1},
                                               {3, 1}, {4, 2}, {5, 2}, {5, 3}, {6, 3}};
    return kByInnings[iInnings < 0 ? 0 : (iInnings > 9 ? 9 : iInnings)];
}

// Announces the new pitcher first. Injury and ejection have fixed lines and end the method early;
// otherwise a clip recorded for this reliever wins over a remark chosen from the inning, the score
// and the departed man's outing.
void _PitchingChange(Player_tPlayer* pPlayer, const Stats_tDBForm* pDeparted)
{
    const AudioComment_SubGuruType& sub = _CommentaryGuru.SubGuru;
    if (sub.bInjury)
    {
        _BankAfter(kBankInjuredPitcherIn, _getPlayerName(PLAYER_ROLE_PITCHER));
        _playBank(kBankInjuredPitcherAfter, kType, 0.0f);
        return;
    }
    _BankAfter(kBankPitcherIn, _getPlayerName(PLAYER_ROLE_PITCHER));
    if (sub.bEjection)
    {
        _playBank(kBankEjection, kType, 0.0f);
        return;
    }
    const GStats_tPlayerStatGatherInfo* pOuting =
        pDeparted != nullptr
            ? GStats_GetPlayerGameStats(sub.bHome ? GEvt_HomeTeam : GEvt_VisitTeam, pDeparted)
            : nullptr;
    // Past this point pDeparted is known not to be null, since the outing is looked up only when
    // he exists; the role test below relies on that.
    if (pOuting == nullptr)
    {
        return;
    }
    if (_DecideCanPlayPlayerSpecific(pPlayer) && pPlayer->iRosterID >= 0 &&
        pPlayer->iRosterID < AUDIOCOMMENT_TEAM_NAMES)
    {
        AudioComment_tPlayerSpecificFixed& record =
            (pPlayer->pteam == Team_pteamHome ? _CommentaryGuru.aHomeNameList
                                              : _CommentaryGuru.aAwayNameList)[pPlayer->iRosterID];
        const int iClip = record.getCommentIndex(epsReliefPitcher);
        // Cleared as soon as it is read, so his own clip is not picked again from this record.
        record.clearCommentIndex(epsReliefPitcher);
        if (iClip != -1)
        {
            _playIndex(iClip, kType, 0.0f);
            return;
        }
    }
    const _tGrade grade = _GradeFor(pOuting->nPSTAT_IP);
    const bool bBad = pOuting->nPSTAT_R >= grade.iBadRuns;
    const bool bGood = pOuting->nPSTAT_R <= grade.iGoodRuns;
    const int iInning = Game_game.iInning;
    const char cNewRole = pPlayer->pstats != nullptr ? char(pPlayer->pstats->cPITCH_ROLE) : 0;
    int& bFlag =
        sub.bHome ? _CommentaryGuru.bHomeTeamPitcherSub : _CommentaryGuru.bAwayTeamPitcherSub;
    int iBank = -1;
    // The outing is graded just for the first starter this side takes out. Later changes, and a
    // departing reliever, get a remark by inning alone.
    if (pDeparted->cPITCH_ROLE == 'S' && !bFlag)
    {
        bFlag = 1;
        // No hits and no runs from the fifth on comes before the other starter remarks; if its
        // bank is not valid, the rules below still get their turn.
        if (iInning >= 5 && pOuting->nPSTAT_H == 0 && pOuting->nPSTAT_R == 0)
        {
            iBank = _Valid(8452);
        }
        if (iBank < 0 && cNewRole == 'C')
        {
            const int iLead = GStats_GetTheScore(_Side(Team_pteamDefense)) -
                              GStats_GetTheScore(_Side(Team_pteamOffense));
            if (iInning == 8 && iLead >= -2 && iLead <= 2)
            {
                iBank = _Valid(8457);
            }
            else if (iInning == 9)
            {
                // The lead is the fielding side's: four or more behind takes 8461, three behind to
                // level 8458, and ahead 8459.
                iBank = _Valid(iLead < -3 ? 8461 : (iLead <= 0 ? 8458 : 8459));
            }
            else if (iInning >= 10)
            {
                iBank = _Valid(8460);
            }
        }
        // In the first, the batting side's plate appearances tell how early he left: fewer than
        // two gets the remark, two or more adds none.
        if (iBank < 0 && iInning == 1)
        {
            GStats_tInningStats line{};
            GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_Side(Team_pteamOffense)), 1);
            if (line.nPA < 2)
            {
                iBank = _Valid(8439);
            }
        }
        else if (iBank < 0 && iInning < 4)
        {
            // Bad is tried first, then good, then the neutral bank, and an invalid bank falls on
            // to the next. After two innings the grade is {2, 0}: two runs give 8436, none 8438,
            // one 8437.
            iBank = bBad ? _Valid(8436) : -1;
            iBank = iBank < 0 && bGood ? _Valid(8438) : iBank;
            iBank = iBank < 0 ? _Valid(8437) : iBank;
        }
        else if (iBank < 0 && iInning <= 6)
        {
            // From the fourth to the sixth the new man's role decides, not the runs; a role other
            // than 'S' or 'C' adds nothing.
            iBank = cNewRole == 'S' ? _Valid(8441) : -1;
            iBank = iBank < 0 && cNewRole == 'C' ? _Valid(8440) : iBank;
        }
        else if (iBank < 0)
        {
            iBank = bBad ? _Valid(8445) : -1;
            iBank = iBank < 0 && bGood ? _Valid(8447) : iBank;
            iBank = iBank < 0 ? _Valid(8446) : iBank;
        }
    }
    else
    {
        iBank = _Valid(iInning <= 1 ? 8453 : iInning <= 4 ? 8454 : iInning <= 6 ? 8455 : 8456);
    }
    if (iBank >= 0)
    {
        _playBank(iBank, kType, 0.0f);
    }
}

// iLead is the batting side's runs less the fielding side's. After the name, the remark depends on
// whether the man replaced held position 1, the pitcher in baseball's usual numbering.
void _PinchHitter(Player_tPlayer* pBatter, const Stats_tDBForm* pDeparted, int iLead)
{
    _BankAfter(kBankPinchHitter, _getPlayerName(pBatter));
    if (pDeparted == nullptr)
    {
        return;
    }
    int iBank = -1;
    if (pDeparted->s8GEN_POSITION == 1)
    {
        if (_AudioRand() % 10 < 3)
        {
            iBank = _Valid(8428);
        }
        else if (Game_game.iInning >= 8)
        {
            iBank = _Valid(iLead < -2 ? 8463 : iLead < 0 ? 8464 : iLead == 0 ? 8465 : 8466);
        }
        else
        {
            iBank = _Valid(8462);
        }
    }
    else
    {
        static constexpr int kByRunners[4] = {8470, 8467, 8468, 8469};
        const int iRunners = _DecideRunnersOnBase();
        if (iLead >= 5)
        {
            iBank = _Valid(8471);
        }
        else if (iRunners >= 0 && iRunners <= 3)
        {
            iBank = _Valid(kByRunners[iRunners]);
        }
        const Stats_tDBForm* pNew = pBatter->pstats;
        // With no bank from the situation his own season is always tried. Otherwise a draw lets it
        // replace the situation's bank three times in ten.
        if (pNew != nullptr && (iBank < 0 || _AudioRand() % 10 < 3))
        {
            // His own season at the plate: power, speed, a switch hitter, or the hands.
            const Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
            const Stats_tDBForm* pArm = pPitcher != nullptr ? pPitcher->pstats : nullptr;
            if (pNew->s8STAT_HR >= 15)
            {
                iBank = _Valid(8429);
            }
            else if (pNew->s8STAT_SB >= 10 || pNew->cGEN_BATS == 'S')
            {
                iBank = _Valid(8433);
            }
            else if (pNew->cGEN_BATS == 'R' && pArm != nullptr && pArm->cGEN_THROWS != 'R')
            {
                iBank = _Valid(8431);
            }
            else if (pNew->cGEN_BATS != 'R' && pArm != nullptr && pArm->cGEN_THROWS == 'R')
            {
                // Switch hitters were taken by an earlier branch, so a batter who is not 'R' here
                // is a left-hander facing a right-handed pitcher.
                iBank = _Valid(8432);
            }
        }
    }
    if (iBank >= 0)
    {
        _playBank(iBank, kType, 0.0f);
    }
}

// pNow is the new man's stats form, and his runner is found by comparing it with those on the
// three bases. When he is on none of them nothing is said, not even the announcement.
void _PinchRunner(const Stats_tDBForm* pNow, const Stats_tDBForm* pDeparted)
{
    Player_tPlayer* pRunner = nullptr;
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        if (p != nullptr && pNow != nullptr && p->pstats == pNow)
        {
            pRunner = p;
            break;
        }
    }
    if (pRunner == nullptr)
    {
        return;
    }
    _BankAfter(kBankPinchRunner, _getPlayerName(pRunner));
    if (pDeparted == nullptr || _CommentaryGuru.SubGuru.bInjury)
    {
        return;
    }
    // Half the time his speed is compared with the departed man's; equal speed counts as not
    // faster and takes 8473.
    if (_AudioRand() % 2 == 0)
    {
        _playBank(pNow->s8RUNNING_SPEED > pDeparted->s8RUNNING_SPEED ? 8435 : 8473, kType, 0.0f);
    }
}

}  // namespace

// Works from the substitution noted in SubGuru and wipes the note once it has been handled or
// names no player, so that it is not announced again. The new player's role and side choose
// between a pitching change, a fielding change and a pinch hitter or runner.
void _pbpColorSub(int)
{
    AudioComment_SubGuruType& sub = _CommentaryGuru.SubGuru;
    const int iPosition = sub.iPlayer;
    Team_tTeam* pTeam = sub.bHome ? Team_pteamHome : Team_pteamAway;
    Player_tPlayer* pPlayer = iPosition >= 1 && iPosition <= 10 && pTeam != nullptr
                                  ? Team_GetPositionPlayer(pTeam, iPosition)
                                  : nullptr;
    if (pPlayer == nullptr)
    {
        sub = AudioComment_SubGuruType{};
        return;
    }
    // Said once the game goes on; never after the last out.
    if (Game_game.iState == GAME_STATE_GAMEOVER ||
        Game_game.iStateChangeRequest == GAME_STATE_GAMEOVER)
    {
        return;
    }
    const Stats_tDBForm* pDeparted = LineUp_GetLastSubbedOutPlayer();
    const bool bBatting = pPlayer->pteam == Team_pteamOffense;
    if (pPlayer->iRole == PLAYER_ROLE_PITCHER && !bBatting)
    {
        _PitchingChange(pPlayer, pDeparted);
    }
    else if (!bBatting)
    {
        const Team_tTeam* pDefence = Team_pteamDefense;
        _BankAfter(kBankDefence, pDefence != nullptr && pDefence->psettings != nullptr
                                     ? _getTeamName(pDefence->psettings->eTeam)
                                     : -1);
    }
    else if (Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER]; pBatter != nullptr)
    {
        const int iLead = GStats_GetTheScore(_Side(Team_pteamOffense)) -
                          GStats_GetTheScore(_Side(Team_pteamDefense));
        const Stats_tDBForm* pNow = Lineup_GetPlayerFromPosition(sub.bHome, iPosition);
        // If the new man's stats are the current batter's he is a pinch hitter; otherwise he is
        // looked for among the runners.
        if (pNow != nullptr && pNow == pBatter->pstats)
        {
            _PinchHitter(pBatter, pDeparted, iLead);
        }
        else
        {
            _PinchRunner(pNow, pDeparted);
        }
    }
    sub = AudioComment_SubGuruType{};
}
