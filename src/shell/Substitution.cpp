// The computer manager's substitutions (see Substitution.h).

#include "src/shell/Substitution.h"

#include <cstdlib>

#include "src/core/main/Rand.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"

namespace
{
// Ends each reliever list; the search in _FindPitcherReplacement stops on it, so no pitcher kind
// may have the value 255.
constexpr uint8_t _kEndOfList = 255;

// Reliever kinds to try, by the situation's pitcher kind; each list ends with 255.
constexpr uint8_t _aStarterProgression[] = {
    Stats_kPitcherType_LongReliever, Stats_kPitcherType_MiddleReliever, Stats_kPitcherType_Setup,
    Stats_kPitcherType_Closer, _kEndOfList};
constexpr uint8_t _aLongRelieverProgression[] = {
    Stats_kPitcherType_LongReliever, Stats_kPitcherType_MiddleReliever, Stats_kPitcherType_Setup,
    Stats_kPitcherType_Closer, _kEndOfList};
constexpr uint8_t _aMiddleRelieverProgression[] = {
    Stats_kPitcherType_MiddleReliever, Stats_kPitcherType_LongReliever, Stats_kPitcherType_Setup,
    Stats_kPitcherType_Closer, _kEndOfList};
// From here the late-inning kinds come first, so a set-up man or closer is tried before the
// bullpen falls back on middle and long relief.
constexpr uint8_t _aSetupProgression[] = {Stats_kPitcherType_Setup, Stats_kPitcherType_Closer,
                                          Stats_kPitcherType_MiddleReliever,
                                          Stats_kPitcherType_LongReliever, _kEndOfList};
constexpr uint8_t _aCloserProgression[] = {Stats_kPitcherType_Closer, Stats_kPitcherType_Setup,
                                           Stats_kPitcherType_MiddleReliever,
                                           Stats_kPitcherType_LongReliever, _kEndOfList};
// The index is the Stats_kPitcherType value itself, so the rows must stay in the order of those
// values: starter, long, middle, set-up, closer.
constexpr const uint8_t* _aPitcherProgressionTable[5] = {
    _aStarterProgression, _aLongRelieverProgression, _aMiddleRelieverProgression,
    _aSetupProgression, _aCloserProgression};
// All-Star sides try a starter before a closer, whatever the inning, except where the situation
// asks for a closer.
constexpr uint8_t _aAllStarProgression[] = {Stats_kPitcherType_Starter, Stats_kPitcherType_Closer,
                                            _kEndOfList};

// Removal chance in percent by fatigue score 0..25.
constexpr int _aPitcherRemovalTable[26] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  10, 15,
                                           20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 95, 95, 100};
// Pinch-run base chance by outs and a runner on first.
constexpr int _PinchRunChances[3][2] = {{60, 60}, {70, 70}, {40, 40}};

GEvt_tSide _Other(GEvt_tSide iSide)
{
    return iSide == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam;
}

// The last scheduled inning always counts as 9.
int _EquivalentInning(int iInning)
{
    // With a game length of 7, inning 7 becomes 9 and inning 1 becomes 3, while an extra eighth
    // inning becomes 10. The rules below can so be written for nine innings.
    return iInning + 9 - Preg_ShellGameSettings.iGameLength;
}

int _Percentile()
{
    // The factor is slightly under 1/2^31, so a draw of 2^31-1, which rounds up to 2^31 as a
    // float, still gives 99. For draws from 0 to 2^31-1 the test "_Percentile() < chance"
    // therefore fails at 0 and holds at 100.
    return static_cast<int>(100.0f * (4.6566082e-10f * static_cast<float>(Rand_rand())));
}

int _RunnersOn(int iBits)
{
    // Bit 1 is first base, bit 2 second and bit 3 third; bit 0 is ignored.
    return ((iBits >> 1) & 1) + ((iBits >> 2) & 1) + ((iBits >> 3) & 1);
}

// The list with the side in its first two entries (the side and the not-in-game keys).
Stats_tAccessInfo* _Candidates(Stats_tAccessInfo* pList, GEvt_tSide iSide)
{
    // Writes into the shared criteria list itself, which keeps this side until the next call. A
    // list passed here must have its two side-valued keys as entries 0 and 1, since they are set
    // by place and not by key.
    pList[0].nValue = static_cast<uint32_t>(iSide);
    pList[1].nValue = static_cast<uint32_t>(iSide);
    return pList;
}

// Takes the first player the test accepts and looks no further. A caller that wants the best by
// some rating therefore has to sort the database by that key beforehand.
template <typename tFn>
Stats_tDBForm* _FirstCandidate(Stats_tAccessInfo* pList, GEvt_tSide iSide, tFn accept)
{
    _Candidates(pList, iSide);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, pList, 0); pp != nullptr;
         pp = Stats_FindNextPlayer(pp, pList, 0))
    {
        if (accept(*pp))
            return *pp;
    }
    return nullptr;
}

bool _IsAllStarSide(int iTeam)
{
    // Team 32, the classic side, is left out although it lies above the clubs' range of 0..29.
    return iTeam >= 30 && iTeam != 32;
}

// The reliever for the situation; with bHealthLimit only one with health 0.25 or more.
Stats_tDBForm* _FindPitcherReplacement(Stats_tDBForm* pStats, GEvt_tSide iSide, int iInning,
                                       int iScoreDiff, bool bHealthLimit = true)
{
    // The sort must come before the walks below: among relievers of the same kind, the order by
    // health settles who is found first.
    Stats_SortDBByKey(Stats_kPitcher_Health_Key);
    int iKind;
    // The inning is the equivalent one and the difference is the side's own lead. In the ninth a
    // lead of 2 asks for the closer, a deficit of 1 for a long reliever, and a lead of 6 for a
    // long reliever too, because the wide margin is tested first.
    if (std::abs(iScoreDiff) >= 6 || iInning <= 5)
        iKind = Stats_kPitcherType_LongReliever;
    else if (iInning <= 7)
        iKind = Stats_kPitcherType_MiddleReliever;
    else if (iInning == 8)
        iKind = Stats_kPitcherType_Setup;
    else
        iKind = iScoreDiff >= 0 ? Stats_kPitcherType_Closer : Stats_kPitcherType_LongReliever;
    const uint8_t* pList = _aPitcherProgressionTable[iKind];
    if (pStats != nullptr && _IsAllStarSide(pStats->s8GEN_TEAMINX) &&
        iKind != Stats_kPitcherType_Closer)
        pList = _aAllStarProgression;
    // The whole bench is walked once for each kind, so a less suitable kind is reached only when
    // no candidate of the earlier kinds passes.
    for (; *pList != _kEndOfList; ++pList)
    {
        const int iWanted = *pList;
        Stats_tDBForm* p =
            _FirstCandidate(SearchCriteria_PitchingSubs, iSide,
                            [&](Stats_tDBForm* c)
                            {
                                return Stats_GetPitcherTypeAttribute(c) == iWanted &&
                                       (!bHealthLimit || Stats_GetHealth(c) >= 0.25f);
                            });
        if (p != nullptr)
            return p;
    }
    return nullptr;
}

// Finds and brings in the reliever in one step. When nobody qualifies the lineup stays as it was
// and the answer is null. Ejections and injuries pass bHealthLimit as false, so that a tired
// reliever is accepted rather than none.
Stats_tDBForm* _ReplaceThePitcher(Stats_tDBForm* pStats, GEvt_tSide iSide, int iInning,
                                  int iScoreDiff, bool bHealthLimit = true)
{
    Stats_tDBForm* p = _FindPitcherReplacement(pStats, iSide, iInning, iScoreDiff, bHealthLimit);
    if (p != nullptr)
        Lineup_SubstitutePlayer(iSide, GEvt_kPitcher, p);
    return p;
}

// The first rule's chance in percent, or -1 when the rule stops without a draw.
int _FirstRuleChance(Stats_tDBForm* p, const GStats_tPlayerStatGatherInfo& g, int iLead,
                     int iInning, int iOppTotal, int iOppThisInning)
{
    // A player whose own position is not 1 is no pitcher by trade, so the chance to take him off
    // the mound is 100.
    if (p->s8GEN_POSITION != 1)
        return 100;
    // A pitcher who has not thrown yet stays in, which keeps a reliever from being replaced before
    // his first pitch. Here -1 ends the whole decision, whereas 0 merely fails this draw and
    // leaves the fatigue table to decide.
    if (g.nPSTAT_PITCH_COUNT <= 0)
        return -1;
    if (p->cPITCH_ROLE == 'C')
        return 0;
    if (p->cPITCH_ROLE == 'S')
    {
        // A starter who has allowed no hit stays, whatever the inning or the score.
        if (g.nPSTAT_H == 0)
            return -1;
        if (iInning < 4 && g.nPSTAT_ER < 5)
            return -1;
        // In the fifth inning a starter with the lead stays until he has 7 earned runs, and one
        // who is tied or behind until he has 4.
        if (iInning < 6 && g.nPSTAT_ER < (iLead > 0 ? 7 : 4))
            return -1;
        if (iInning >= 10)
            return 100;
        // A ninth-inning lead of one to three runs: 95 percent once the opponents have scored at
        // all, 50 percent while they are shut out.
        if (iInning == 9 && iLead >= 1 && iLead <= 3)
            return iOppTotal > 0 ? 95 : 50;
        if (iInning >= 7 && iInning <= 9)
        {
            if (iOppThisInning == 1)
                return 50;
            if (iOppThisInning >= 2)
                return 100;
            if (iOppTotal >= 6)
                return iInning == 7 ? 70 : 100;
        }
        if (iOppTotal >= 10)
            return 100;
        // A starter who is behind: 3 opposing runs give 60 percent and 4 give 80; from 5 on the
        // change passes the draw for certain.
        if (iLead < 0 && iInning >= 6 && iOppTotal >= 3)
            return 20 * iOppTotal;
        return 0;
    }
    // Pitchers with neither the 'C' nor the 'S' role come here. They give way late in a close lead
    // once nPSTAT_IP reaches 1, or when their health is nearly gone.
    if (iInning >= 9 && iLead >= 1 && iLead <= 3 && g.nPSTAT_IP >= 1)
        return 100;
    return Stats_GetHealth(p) < 0.05f ? 100 : 0;
}

// Adds up what the pitcher has allowed, weighted more heavily as the game goes on, into an index
// for _aPitcherRemovalTable. A healthy reliever in the eighth with IP 1, ER 1, H 2, HR 0 and BB 1
// scores 2 + 4 + 4 + 0 + 1 = 11, a removal chance of 10 percent.
int _FatigueScore(Stats_tDBForm* p, const GStats_tPlayerStatGatherInfo& g, int iInning)
{
    const bool bStarter = p->cPITCH_ROLE == 'S';
    const int IP = g.nPSTAT_IP, ER = g.nPSTAT_ER, H = g.nPSTAT_H, HR = g.nPSTAT_HR;
    int iScore;
    if (iInning >= 1 && iInning <= 3)
        iScore = 2 * ER + H + HR;
    else if (iInning == 4 || iInning == 5)
        iScore = 3 * ER + H + HR;
    else if (iInning == 6)
        iScore = (bStarter ? IP / 4 : 2 * IP) + 3 * ER + 2 * H + HR;
    else if (iInning == 7)
        iScore = (bStarter ? IP / 2 : 2 * IP) + 4 * ER + 2 * H + 2 * HR;
    else if (iInning == 8)
        iScore = (bStarter ? IP : 2 * IP) + 4 * ER + 2 * H + 2 * HR;
    else
        iScore = (bStarter ? IP : (iInning == 9 ? 3 : 2) * IP) + 4 * ER + 2 * H + HR;
    iScore += g.nPSTAT_BB;
    const float fHealth = Stats_GetHealth(p);
    // Low health adds up to 5 points before extra innings: health 0.25 gives 2.5, cut to 2.
    if (iInning < 10 && fHealth < 0.5f)
        iScore += static_cast<int>(10.0f * (0.5f - fHealth));
    if (bStarter && ER == 0)
        iScore -= 4;
    // The clamp keeps the score inside the 26-entry table.
    return iScore < 0 ? 0 : (iScore > 25 ? 25 : iScore);
}

// Inning 0 stands for the whole game, which is how Sub_DefensiveSubstitutions gets the opponents'
// total.
int _RunsOf(GEvt_tSide iSide, int iInning)
{
    GStats_tInningStats line = {};
    GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(iSide), iInning);
    return line.nRuns;
}

int _OpposingPitcherThrowsRight(GEvt_tSide iSide)
{
    const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(_Other(iSide), GEvt_kPitcher);
    // Without a pitcher on the card, or with any throwing hand but 'L', the answer is
    // right-handed.
    return p == nullptr || p->cGEN_THROWS != 'L';
}

Stats_tDBForm* _ReplaceTheBatter(GEvt_tSide iSide, Stats_tDBForm* pReplacee, int iRunDiff,
                                 int iOuts, int bRightHanded)
{
    if (pReplacee == nullptr)
        return nullptr;
    const int iBits = GStats_GetOnBaseBits();
    const int iRunners = _RunnersOn(iBits);
    Stats_tHitAttrType eWanted;
    // The score after a home run now: down 2 with one on gives 0, a tie, and with two on gives 1,
    // the lead. In both cases a power hitter is wanted.
    const int iTying = iRunDiff + iRunners + 1;
    if (iRunDiff < 0 && (iTying == 0 || iTying == 1))
        eWanted = Stats_kHitAttrType_Power;
    else if (iBits & 2)
        eWanted = Stats_kHitAttrType_Power;
    else if (iBits & 12)
        eWanted = Stats_kHitAttrType_Overall;
    else
        eWanted = iOuts == 2 ? Stats_kHitAttrType_Power : Stats_kHitAttrType_Overall;
    Stats_tDBForm* pBest = nullptr;
    int iBest = 0;
    _Candidates(SearchCriteria_BattingSubs, iSide);
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_BattingSubs, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_BattingSubs, 0))
    {
        const int v = Stats_GetHitAttribute(*pp, eWanted, bRightHanded, 1, 1);
        // Starting from 0 with a strict comparison, a hitter rated 0 is not taken and the first of
        // two equals wins.
        if (v > iBest)
        {
            iBest = v;
            pBest = *pp;
        }
    }
    if (pBest == nullptr)
        return nullptr;
    // The replacement takes over the batter's place on the card, so a batter who is not on it ends
    // the attempt before anything changes.
    const GEvt_tPlayerID ePos = Lineup_GetPositionFromPlayer(iSide, pReplacee);
    if (ePos == GEvt_kNullID)
        return nullptr;
    Lineup_SubstitutePlayer(iSide, ePos, pBest);
    return pBest;
}

void _HandlePinchHit(GEvt_tSide iSide, int iBatter, int iRunDiff, int iInning, int iOuts)
{
    Stats_tDBForm* pBatter = Lineup_GetPlayerFromBattingOrder(iSide, iBatter);
    if (pBatter == nullptr)
        return;
    // Rises with the inning, the deficit and the runners: the ninth, one run down with two on,
    // gives 9 + 1 + 1 = 11.
    const int iPressure = iInning - iRunDiff + _RunnersOn(GStats_GetOnBaseBits()) / 2;
    const int bRight = _OpposingPitcherThrowsRight(iSide);
    if (pBatter == Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher) &&
        pBatter->s8GEN_POSITION == 1)
    {
        const GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStats(iSide, pBatter);
        const int iER = g != nullptr ? g->nPSTAT_ER : 0;
        // The health test below divides whole numbers: a stamina of 7 gives 20 / 7 = 2, and one
        // above 20 gives 0.
        const int iStamina = Stats_GetPitchingStamina(pBatter);
        // Stamina 0 (a position player on the mound) is tested before it divides.
        const bool bLeave = iStamina == 0 || Stats_IGetHealth(pBatter) - 20 / iStamina < 0 ||
                            (iSide == GEvt_HomeTeam && iInning == 8 && iER >= 2) || iER >= 5 ||
                            iPressure >= (pBatter->cPITCH_ROLE == 'S' ? 8 : 5);
        // The search only looks and changes nothing. It makes sure a reliever exists to take the
        // mound before the pitcher is given up for a hitter.
        if (bLeave && _FindPitcherReplacement(pBatter, iSide, iInning, iRunDiff) != nullptr)
            _ReplaceTheBatter(iSide, pBatter, iRunDiff, iOuts, bRight);
        return;
    }
    // Any other batter is replaced only if he is a weak hitter, rated under 35, and the pressure
    // is at least 11.
    if (Stats_GetHitAttribute(pBatter, Stats_kHitAttrType_Overall, bRight, 1, 1) < 35 &&
        iPressure >= 11)
        _ReplaceTheBatter(iSide, pBatter, iRunDiff, iOuts, bRight);
}

Stats_tDBForm* _PlayerOnBase(int iBase)
{
    const GStats_tPlayerStatGatherInfo* g = GStats_GetPlayerGameStatsByBase(iBase);
    return g != nullptr ? Stats_GetPlayerByIndex(g->pStats) : nullptr;
}

// The replacement takes the player's card position; with bNote the pair goes to the HUD.
bool _ReplaceRunner(GEvt_tSide iSide, Stats_tDBForm* pRunner, Stats_tDBForm* pNew,
                    bool bNote = true)
{
    // Must be looked up before the substitution, while the runner still holds his place on the
    // card.
    const GEvt_tPlayerID ePos = Lineup_GetPositionFromPlayer(iSide, pRunner);
    if (pNew == nullptr || ePos == GEvt_kNullID)
        return false;
    Lineup_SubstitutePlayer(iSide, ePos, pNew);
    if (bNote)
        HUD_RecordSubstitutePlayers(pRunner, pNew);
    return true;
}

void _HandlePinchRun(GEvt_tSide iSide, int iRunDiff, int iInning, int iOuts)
{
    const int iBits = GStats_GetOnBaseBits();
    // Only from the eighth on, when tied or when the runners on base could at least tie: down 2
    // with two on goes ahead, down 2 with one on does not.
    if (iInning < 8 || iRunDiff > 0 || iRunDiff + _RunnersOn(iBits) < 0)
        return;
    int iBase;
    // Picks a runner whose next base is open. With first and second taken it is the man on second;
    // with first and third, the man on first; with the bases full or only third taken, nobody.
    if ((iBits & 2) && !(iBits & 4))
        iBase = 1;
    else if ((iBits & 4) && !(iBits & 8))
        iBase = 2;
    else
        return;
    Stats_tDBForm* pRunner = _PlayerOnBase(iBase);
    Stats_tDBForm* pNew = Sub_BestPinchRunner(iSide);
    if (pRunner == nullptr || pNew == nullptr)
        return;
    const float fRunner = Stats_GetUnitHitAttr(pRunner, Stats_kHitAttrType_Speed, 0, 1, 1);
    const float fNew = Stats_GetUnitHitAttr(pNew, Stats_kHitAttrType_Speed, 0, 1, 1);
    // The newcomer has to be at least a tenth faster, or the bench player is not spent.
    if (1.1f * fRunner > fNew)
        return;
    const int iOutRow = iOuts < 0 ? 0 : (iOuts > 2 ? 2 : iOuts);
    // With one out, a man on first and speeds of 0.5 against 0.75, the chance is 70 + 25 = 95,
    // which the eighth inning halves to 47.
    int iChance = _PinchRunChances[iOutRow][(iBits & 2) ? 1 : 0] +
                  static_cast<int>(100.0f * (fNew - fRunner));
    if (iInning == 8)
        iChance /= 2;
    if (Game_IntRand() % 100 < iChance)
        _ReplaceRunner(iSide, pRunner, pNew);
}
}  // namespace

void Sub_OffensiveSubstitutions(GEvt_tSide iSide, int iBatter, int bPinchRun)
{
    // Used as a signed run difference: negative when the side is behind, 0 when tied.
    const int iLead = GStats_SideIsWinning(iSide);
    int iInning = 0, iOuts = 0;
    GStats_GetTheGameSituation(&iInning, &iOuts);
    iInning = _EquivalentInning(iInning);
    // The pinch hitter is settled first, so the runner's replacement is chosen from the bench that
    // remains.
    _HandlePinchHit(iSide, iBatter, iLead, iInning, iOuts);
    if (bPinchRun)
        _HandlePinchRun(iSide, iLead, iInning, iOuts);
}

void Sub_DefensiveSubstitutions(GEvt_tSide iSide)
{
    if (Preg_ShellGameSettings.nGameType == Preg_BLC_GameType)
        return;
    Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
    if (p == nullptr)
        return;
    const int iLead = GStats_SideIsWinning(iSide);
    int iActual = 0;
    GStats_GetTheGameSituation(&iActual, nullptr);
    // The rules use the equivalent inning, but the line score below has to be asked for the actual
    // one.
    const int iInning = _EquivalentInning(iActual);
    const GEvt_tSide iOpp = _Other(iSide);
    const int iOppTotal = _RunsOf(iOpp, 0);
    const int iOppThisInning = iActual >= 1 ? _RunsOf(iOpp, iActual) : 0;
    const GStats_tPlayerStatGatherInfo* pGame = GStats_GetPlayerGameStats(iSide, p);
    // Without game figures the zeroed record has a pitch count of 0, so a pitcher by trade is left
    // in.
    const GStats_tPlayerStatGatherInfo g =
        pGame != nullptr ? *pGame : GStats_tPlayerStatGatherInfo{};
    const int iChance = _FirstRuleChance(p, g, iLead, iInning, iOppTotal, iOppThisInning);
    if (iChance < 0)
        return;
    if (_Percentile() < iChance)
    {
        _ReplaceThePitcher(p, iSide, iInning, iLead);
        // Returns even if no reliever was found, so a passed first draw is not followed by the
        // fatigue draw.
        return;
    }
    int iRemoval = _aPitcherRemovalTable[_FatigueScore(p, g, iInning)];
    // Starters get only 15 percent of the table's chance: a score of 20 gives 70, reduced to 10.
    if (p->cPITCH_ROLE == 'S')
        iRemoval = static_cast<int>(static_cast<float>(iRemoval) * 0.15f);
    if (_Percentile() < iRemoval)
        _ReplaceThePitcher(p, iSide, iInning, iLead);
}

int Sub_ReplaceTheFielder(GEvt_tSide iSide, Stats_tDBForm* pStats1)
{
    if (pStats1 == nullptr)
        return 0;
    // Both players are rated at the fielder's own position, while the change itself is made at the
    // place he holds on the card.
    const int iPos = pStats1->s8GEN_POSITION;
    const float fOwn = static_cast<float>(
        Stats_GetModifiedFieldAttribute(pStats1, Stats_kFieldAttrType_Accuracy, iPos, 1, 0));
    const GEvt_tPlayerID eCard = Lineup_GetPositionFromPlayer(iSide, pStats1);
    if (eCard == GEvt_kNullID)
        return 0;
    // Takes the first bench player more than a tenth more accurate, not the most accurate: against
    // a rating of 60 a 67 is enough and a 66 is not.
    Stats_tDBForm* pNew =
        _FirstCandidate(SearchCriteria_NonPitchingSubs, iSide,
                        [&](Stats_tDBForm* c)
                        {
                            return static_cast<float>(Stats_GetModifiedFieldAttribute(
                                       c, Stats_kFieldAttrType_Accuracy, iPos, 1, 0)) > 1.1f * fOwn;
                        });
    if (pNew == nullptr)
        return 0;
    Lineup_SubstitutePlayer(iSide, eCard, pNew);
    return 1;
}

Stats_tDBForm* Sub_BestPinchRunner(GEvt_tSide iSide)
{
    // Without this sort the walk would return whichever bench player comes first in the previous
    // order. The new order stays in the shared database after the call.
    Stats_SortDBByKey(Stats_kPlayer_Rating_Speed);
    return _FirstCandidate(SearchCriteria_NonPitchingSubs, iSide,
                           [](Stats_tDBForm*) { return true; });
}

int Sub_HasBenchSubs(GEvt_tSide iSide)
{
    // Sets the side by its key rather than by place, and only asks whether a match exists; the
    // lineup is not touched.
    Stats_SetAccessValueByKey(SearchCriteria_NotAPitcherSearchCriteria2, Stats_kPlayer_Side_Key,
                              static_cast<uint32_t>(iSide));
    return Stats_FindNextPlayer(nullptr, SearchCriteria_NotAPitcherSearchCriteria2, 0) != nullptr
               ? 1
               : 0;
}

namespace
{
// The situation of the side for a reliever brought in out of turn.
void _Situation(GEvt_tSide iSide, int* pInning, int* pLead)
{
    int iInning = 0;
    GStats_GetTheGameSituation(&iInning, nullptr);
    *pInning = _EquivalentInning(iInning);
    *pLead = GStats_SideIsWinning(iSide);
}
}  // namespace

void Sub_AIReplaceEjectedPlayers(GEvt_tSide iOffensiveSide, Stats_tDBForm* pBatter,
                                 Stats_tDBForm* pPitcher)
{
    // The ejected batter's place goes to the fastest bench player, not the best hitter, and the
    // pair is reported to the HUD.
    if (pBatter != nullptr)
        _ReplaceRunner(iOffensiveSide, pBatter, Sub_BestPinchRunner(iOffensiveSide));
    if (pPitcher != nullptr)
    {
        const GEvt_tSide iDefense = _Other(iOffensiveSide);
        int iInning, iLead;
        _Situation(iDefense, &iInning, &iLead);
        // The health limit is off because the ejected pitcher cannot stay in.
        _ReplaceThePitcher(pPitcher, iDefense, iInning, iLead, false);
    }
}

// The hurt player's role on the field selects the side and the kind of replacement: pitcher and
// fielders belong to the defence, batter and runners to the offence. Returns the player brought
// in, or null when nobody could be and the lineup is unchanged.
Stats_tDBForm* Sub_AIReplaceInjuredPlayers(GEvt_tSide iOffensiveSide, Player_tPlayer* pPlayer)
{
    if (pPlayer == nullptr || pPlayer->pstats == nullptr)
        return nullptr;
    const GEvt_tSide iDefense = _Other(iOffensiveSide);
    Stats_tDBForm* pHurt = pPlayer->pstats;
    const int iRole = pPlayer->iRole;
    if (iRole == PLAYER_ROLE_PITCHER)
    {
        int iInning, iLead;
        _Situation(iDefense, &iInning, &iLead);
        return _ReplaceThePitcher(pHurt, iDefense, iInning, iLead, false);
    }
    if (iRole >= PLAYER_ROLE_CATCHER && iRole <= PLAYER_ROLE_RIGHTFIELD)
    {
        // The defensive rating keys must run in the same order as the roles from catcher to right
        // field, since the role's distance from the catcher is added to the catcher's key.
        Stats_SortDBByKey(Stats_kPlayer_DefRating_Catcher + (iRole - PLAYER_ROLE_CATCHER));
        Stats_tDBForm* pNew = _FirstCandidate(SearchCriteria_NonPitchingSubs, iDefense,
                                              [](Stats_tDBForm*) { return true; });
        const GEvt_tPlayerID ePos = Lineup_GetPositionFromPlayer(iDefense, pHurt);
        if (pNew == nullptr || ePos == GEvt_kNullID)
            return nullptr;
        Lineup_SubstitutePlayer(iDefense, ePos, pNew);
        return pNew;
    }
    if (iRole == PLAYER_ROLE_BATTER)
        return _ReplaceTheBatter(iOffensiveSide, pHurt, GStats_SideIsWinning(iOffensiveSide),
                                 Game_game.iOuts, _OpposingPitcherThrowsRight(iOffensiveSide));
    if (iRole >= PLAYER_ROLE_RUNNERONFIRST && iRole <= PLAYER_ROLE_RUNNERONTHIRD)
    {
        Stats_tDBForm* pNew = Sub_BestPinchRunner(iOffensiveSide);
        // The pair is not recorded with the HUD here; the caller gets the new player as the
        // result.
        return _ReplaceRunner(iOffensiveSide, pHurt, pNew, false) ? pNew : nullptr;
    }
    return nullptr;
}
