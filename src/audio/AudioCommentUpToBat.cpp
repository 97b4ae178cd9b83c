// Batter introductions: as each batter comes up the play-by-play voice names him with the game's
// situation (the first batter, late pressure, the bases loaded, a lead-off man) or with his day
// at the plate so far (what he did last time, the cycle one hit short, his hits for at-bats).

#include <algorithm>
#include <cstdlib>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentInnings.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Batter.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr AudioComment_enumCommentType kType = AudioComment_kBatterIntroComment;

// rand() below this: one chance in two.
constexpr int kHalfChance = 1073741823;

constexpr int kClipFirstBatter = 3764;  // + 0..3
constexpr int kBankIntro = 1820;
constexpr int kBankOwnIntroMissing = 2;
constexpr int kBankSwitchLeft = 9406;
constexpr int kBankSwitchRight = 9407;

// Players with a bases-loaded remark of their own.
struct _tLoadedBank
{
    int16_t s16Id;
    int16_t s16Bank;
};
constexpr _tLoadedBank _aLoadedBanks[] = {
    {120, 9018}, {1096, 9019}, {1003, 9020}, {1007, 9020}, {404, 9021},
    {405, 9021}, {102, 9022},  {437, 9023},  {1095, 9024}, {1195, 9025},
};

// The day so far: clip base(at-bats) + hits, at-bats 1..6.
constexpr int _aiDayClips[7] = {0, 4881, 4883, 4886, 4890, 4895, 4900};

GEvt_tSide _Side(const Team_tTeam* pTeam)
{
    return pTeam != nullptr && pTeam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
}

GStats_tPlayerStatGatherInfo* _GameLine(const Player_tPlayer* pPlayer)
{
    if (pPlayer == nullptr || pPlayer->pstats == nullptr)
    {
        return nullptr;
    }
    return GStats_GetPlayerGameStats(_Side(pPlayer->pteam), pPlayer->pstats);
}

// The batter's name clip (or number), heard first.
int _Name()
{
    return _getPlayerName(PLAYER_ROLE_BATTER);
}

void _NameThenBank(int iBank)
{
    const int iName = _Name();
    if (iName >= 0)
    {
        _playBankIndexStiched(iBank, iName, kType, 0.0f);
    }
    else
    {
        _playBank(iBank, kType, 0.0f);
    }
}

// The triple of a pressure bank by the outs; -1 with the outs out of 0..2.
int _ByOuts(int iFirst)
{
    const int iOuts = Game_game.iOuts;
    return iOuts >= 0 && iOuts <= 2 ? iFirst + iOuts : -1;
}

// The bases-loaded remarks; answers 1 when the rule decided (something said or not), 0 when the
// ordinary rules go on (from the ninth).
int _BasesLoaded(Player_tPlayer* a_pPlayer, int iLead)
{
    if (AudioComment_DecideUsePlayerNumber(PLAYER_ROLE_BATTER) == 0 && a_pPlayer->pstats != nullptr)
    {
        const int iId = a_pPlayer->pstats->s16GENERAL_ID;
        for (const _tLoadedBank& row : _aLoadedBanks)
        {
            if (row.s16Id == iId)
            {
                _playBank(row.s16Bank, kType, 0.0f);
                return 1;
            }
        }
    }
    const int iInning = Game_game.iInning;
    if (iInning == 7 || iInning == 8)
    {
        if (_AudioRand() % 2 == 1)
        {
            static constexpr int kBanks[] = {9026, 9027, 9028, 9029, 9030, 9031,
                                             9032, 9032, 9033, 9033, 9033, 9034};
            _NameThenBank(kBanks[std::clamp(iLead, -5, 6) + 5]);
        }
        else if (Game_game.iOuts < 2)
        {
            static constexpr int kBanks[] = {9046, 9047, 9048, 9049, 9050, 9050};
            if (iLead >= -3 && iLead <= 2)
            {
                _NameThenBank(kBanks[iLead + 3]);
            }
        }
        else
        {
            _NameThenBank(9051);
        }
        return 1;
    }
    if (iInning < 7)
    {
        if (_AudioRand() % 10 >= 4)
        {
            static constexpr int kBanks[] = {9035, 9036, 9036, 9036, 9037, 9038, 9039, 9039, 9040};
            _NameThenBank(kBanks[std::clamp(iLead, -5, 3) + 5]);
        }
        return 1;
    }
    return 0;
}

// Late pressure with the bases not loaded; answers 1 when a rule decided.
int _LatePressure(int iLead)
{
    const int iRunners = BaseRunner_RunnersOnBase();
    const bool bFirst = BaseRunner_RunnerOnFirst() != 0;
    const bool bSecond = BaseRunner_RunnerOnSecond() != 0;
    const bool bThird = BaseRunner_RunnerOnThird() != 0;
    const int iInning = Game_game.iInning;
    const bool bBottom = Game_game.iHalfInning != 0;
    const bool bLastTurn =
        Game_game.psettings != nullptr && iInning >= Game_game.psettings->iGameLength;
    int iBank = -1;
    bool bDecided = true;
    if (iRunners > 0 && iLead == 0 && bThird && bLastTurn && bBottom)
    {
        iBank = _ByOuts(iRunners == 1 ? 9064 : 9067);
    }
    else if (bFirst && iRunners == std::abs(iLead - 1) && bLastTurn && bBottom)
    {
        iBank = _ByOuts(iRunners >= 2 ? 9073 : 9070);
    }
    else if (bFirst && iRunners == 1 - iLead && bLastTurn && !bBottom)
    {
        iBank = _ByOuts(9055);
    }
    else if (iRunners == 1 && (bSecond || bThird) && (iInning == 7 || iInning == 8))
    {
        static constexpr int kBanks[] = {9041, 9042, 9043, 9044, 9045, 9045};
        iBank = iLead <= 2 ? kBanks[std::max(iLead, -3) + 3] : -1;
    }
    else if (iLead == 0 && bThird && iInning >= 7)
    {
        iBank = _ByOuts(iRunners >= 2 ? 9061 : 9058);
    }
    else
    {
        bDecided = false;
    }
    if (iBank >= 0)
    {
        _NameThenBank(iBank);
    }
    return bDecided ? 1 : 0;
}

// The lead-off man's remark by inning; 0 when none fits (the top of the first is the first
// batter's, an inning below 1 has none).
int _LeadOffBank(int iInning, bool bBottom)
{
    if (iInning >= 12)
    {
        return bBottom ? 9429 : 9430;
    }
    if (iInning < 1 || (!bBottom && iInning < 2))
    {
        return 0;
    }
    return (bBottom ? 9408 : 9407) + 2 * (iInning - 1);
}

// The last plate appearance's remark, or 0 for a result that has none.
int _LastTimeBank(int iResult, int iRbi, bool bScored)
{
    switch (iResult)
    {
    case GStats_kPARes_HR: return iRbi == 1 ? 9455 : 9454 + iRbi;
    case GStats_kPARes_3B: return bScored ? 9447 : 9443 + iRbi;
    case GStats_kPARes_2B: return bScored ? 9441 : 9437 + iRbi;
    case GStats_kPARes_1B: return bScored ? 9435 : 9431 + iRbi;
    case GStats_kPARes_KO: return 9469;
    case GStats_kPARes_KOLooking: return 9470;
    case GStats_kPARes_KOBunt: return 9471;
    case GStats_kPARes_InfieldPopUp: return 9472;
    case GStats_kPARes_FoulPopUp: return 9473;
    case GStats_kPARes_FlyOut: return 9474;
    case GStats_kPARes_InfieldLineOut: return 9475;
    case GStats_kPARes_GroundOut: return 9476;
    case GStats_kPARes_GI2P: return 9477;
    case GStats_kPARes_GI3P: return 9478;
    case GStats_kPARes_FC: return 9479;
    case GStats_kPARes_SACBunt: return 9480;
    case GStats_kPARes_SAC: return 9481;
    case GStats_kPARes_ERR: return bScored ? 9483 : 9482;
    default: return 0;
    }
}

// The player's copied name record (home or away list by his side), or null.
AudioComment_tPlayerSpecificFixed* _NameRecordOf(const Player_tPlayer* pPlayer)
{
    if (pPlayer->iRosterID < 0 || pPlayer->iRosterID >= AUDIOCOMMENT_TEAM_NAMES)
    {
        return nullptr;
    }
    AudioComment_tPlayerSpecificFixed* aList = pPlayer->pteam == Team_pteamHome
                                                   ? _CommentaryGuru.aHomeNameList
                                                   : _CommentaryGuru.aAwayNameList;
    return &aList[pPlayer->iRosterID];
}

}  // namespace

void Aud_CommentaryUpToBat(Player_tPlayer* a_pPlayer)
{
    const int iR = _AudioRand();
    _CommentaryGuru.bBatterIntroSkipped = 0;
    if (a_pPlayer == nullptr || Game_game.psettings == nullptr)
    {
        return;
    }
    const int iInning = Game_game.iInning;
    const bool bBottom = Game_game.iHalfInning != 0;
    const int iLead =
        GStats_GetTheScore(_Side(Team_pteamOffense)) - GStats_GetTheScore(_Side(Team_pteamDefense));
    GStats_tInningStats line{};
    GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_Side(Team_pteamOffense)), iInning);
    const bool bFirstOfInning = iInning >= 1 && line.nPA == 0;

    if (iInning >= Game_game.psettings->iGameLength && bBottom && iLead > 0)
    {
        return;
    }
    if (iInning == 1 && !bBottom && bFirstOfInning)
    {
        const int iClip = kClipFirstBatter + _AudioRand() % 4;
        _playIndexIndexStiched(iClip, _Name(), kType, 0.0f);
        return;
    }
    const GStats_tPlayerStatGatherInfo* pLine = _GameLine(a_pPlayer);
    _CommentaryGuru.bPinchHitter =
        pLine != nullptr && pLine->iStartingInning != 0 && pLine->nFSTAT_PA == 0 ? 1 : 0;

    if (BaseRunner_BasesJuiced())
    {
        if (_BasesLoaded(a_pPlayer, iLead))
        {
            return;
        }
    }
    else if (_LatePressure(iLead))
    {
        return;
    }
    if (bFirstOfInning)
    {
        if (const int iBank = _LeadOffBank(iInning, bBottom); iBank != 0)
        {
            _NameThenBank(iBank);
            return;
        }
    }
    if (pLine != nullptr && pLine->nSTAT_PA > 0)
    {
        _NotFirstAtBat(a_pPlayer);
    }
    else if (iR < kHalfChance)
    {
        _NameThenBank(kBankIntro);
    }
    else
    {
        _FirstAtBat(a_pPlayer);
    }
}

void _FirstAtBat(Player_tPlayer* a_pPlayer)
{
    int iClip = -1;
    if (a_pPlayer != nullptr && _DecideCanPlayPlayerSpecific(a_pPlayer))
    {
        if (AudioComment_tPlayerSpecificFixed* pRecord = _NameRecordOf(a_pPlayer))
        {
            iClip = pRecord->getCommentIndex(epsBatterIntro);
            pRecord->clearCommentIndex(epsBatterIntro);
        }
    }
    if (iClip != -1 && AudioComment_DecideUsePlayerNumber(a_pPlayer) == 0)
    {
        _playIndex(iClip, kType, 0.0f);
    }
    else
    {
        _NameThenBank(kBankOwnIntroMissing);
    }
}

int _NotFirstAtBat(Player_tPlayer* a_pPlayer)
{
    const GStats_tPlayerStatGatherInfo* pLine =
        a_pPlayer != nullptr ? _GameLine(a_pPlayer) : nullptr;
    int iBank = -1;
    int iDayClip = -1;
    if (pLine != nullptr)
    {
        const int iH = pLine->nSTAT_H;
        const int i2B = pLine->nSTAT_2B;
        const int i3B = pLine->nSTAT_3B;
        const int iHR = pLine->nSTAT_HR;
        const int iAB = pLine->nSTAT_AB;
        if (iHR == 0 && i3B > 0 && i2B > 0 && iH > i3B + i2B)
        {
            iBank = 9076;
        }
        else if (iHR > 0 && i3B == 0 && i2B > 0 && iH > iHR + i2B)
        {
            iBank = 9077;
        }
        else if (iHR > 0 && i3B > 0 && i2B == 0 && iH > iHR + i3B)
        {
            iBank = 9078;
        }
        else if (iHR > 0 && i3B > 0 && i2B > 0 && iH == iHR + i3B + i2B)
        {
            iBank = 9079;
        }
        if (iBank < 0)
        {
            const GStats_tPAHistory& last = pLine->iLastPA;
            const bool bScored = (last.a[1] & 0x0F) == GStats_kPAOutcome_R;
            iBank = _LastTimeBank(GStats_GetPAResult(last), GStats_GetPARBI(last), bScored);
            iBank = iBank != 0 ? iBank : -1;
        }
        if (iBank >= 0)
        {
            _NameThenBank(iBank);
            return 1;
        }
        // Five for five would read as the first clip of six at-bats: there is none for it.
        if (iAB >= 1 && iAB <= 6 && iH >= 0 && iH <= iAB && !(iAB == 5 && iH == 5))
        {
            iDayClip = _ColorIndexValid(_aiDayClips[iAB] + iH, kType);
        }
    }
    if (iDayClip < 0 && a_pPlayer != nullptr && a_pPlayer->pstats != nullptr &&
        a_pPlayer->pstats->cGEN_BATS == 'S')
    {
        const bool bLeft = a_pPlayer->pbatter != nullptr && a_pPlayer->pbatter->boolLeftHanded;
        iBank = bLeft ? kBankSwitchLeft : kBankSwitchRight;
    }
    // A name that is no clip of the loaded table stands as clip 0. (The sample disc numbers its
    // surnames past 20,000, so the table's own size is the bound.)
    int iName = _Name();
    if (iName < 0 || iName >= AudioComment_NumClipLocations())
    {
        iName = 0;
    }
    if (iBank >= 0)
    {
        _playBankIndexStiched(iBank, iName, kType, 0.0f);
    }
    else if (iDayClip >= 0)
    {
        _playIndexIndexStiched(iDayClip, iName, kType, 0.0f);
    }
    else
    {
        _playBankIndexStiched(kBankIntro, iName, kType, 0.0f);
    }
    return 0;
}
