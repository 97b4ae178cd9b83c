// The computer offence's calls before a pitch: steals, the hit-and-run, the squeeze and the
// extra lead. They only set the runners' bWillSteal, the manager's bunt and the offence's
// command; the runners carry them out during the delivery.

#include <array>
#include <cstddef>
#include <cstdlib>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/ai/PitchingAI.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Slider.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"

namespace
{
// A table's rows and columns are built through this, so a missing or extra entry fails to
// compile instead of reading as a silent zero.
template <std::size_t N, class T, class... R>
constexpr std::array<T, N> _Row(T first, R... rest)
{
    // N is checked for each nested row on its own, so an error is caught in the dimension where it
    // occurs. T comes from the first entry alone, and the braces below refuse any later entry that
    // would have to be narrowed to it.
    static_assert(1 + sizeof...(R) == N, "a chance table has a missing or extra entry");
    return {first, rest...};
}

// The count column is 3 x balls + strikes: 0-0, 0-1, 0-2, 1-0, ... 3-2.
constexpr int kCounts = 12;
// Outs 0 to 2 index the tables directly. _CountColumn turns away a third out before any table is
// read.
constexpr int kOuts = 3;
constexpr int kStealRunners = 2;  // the runner on first, the runner on second
constexpr int kSpeedClasses = 6;
constexpr int kPowerClasses = 2;
// In order: trailing by 3 or more, trailing by 1 or 2, tied, leading by 1 or 2, leading by 3 or
// more, as _LeadColumn picks them.
constexpr int kLeadColumns = 5;
constexpr int kSqueezeOuts = 2;
constexpr int kSqueezeLeads = 7;  // offence lead -3..+3
constexpr int kSpeedGroups = 4;
constexpr int kPitcherGroups = 4;

// [runner][speed class][count], percent.
constexpr std::array<std::array<std::array<int, kCounts>, kSpeedClasses>, kStealRunners>
    _aStealChances = _Row<kStealRunners>(
        _Row<kSpeedClasses>(_Row<kCounts>(15, 8, 4, 10, 13, 8, 15, 20, 10, 5, 5, 40),
                            _Row<kCounts>(11, 5, 2, 8, 10, 4, 12, 15, 8, 4, 4, 25),
                            _Row<kCounts>(8, 3, 1, 5, 8, 2, 5, 6, 3, 2, 2, 15),
                            _Row<kCounts>(7, 2, 0, 2, 3, 1, 4, 5, 2, 1, 1, 7),
                            _Row<kCounts>(2, 1, 0, 1, 1, 0, 2, 3, 1, 1, 2, 2),
                            _Row<kCounts>(1, 0, 0, 0, 0, 0, 2, 3, 0, 0, 3, 2)),
        _Row<kSpeedClasses>(_Row<kCounts>(5, 3, 2, 4, 4, 2, 6, 8, 3, 2, 4, 4),
                            _Row<kCounts>(6, 2, 1, 5, 5, 1, 7, 6, 4, 1, 5, 5),
                            _Row<kCounts>(4, 2, 1, 3, 3, 1, 5, 4, 2, 1, 3, 3),
                            _Row<kCounts>(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                            _Row<kCounts>(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
                            _Row<kCounts>(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)));

// [power class][lead column][outs]: a slugger at the plate makes running less costly.
constexpr std::array<std::array<std::array<float, kOuts>, kLeadColumns>, kPowerClasses>
    _aStealMults = _Row<kPowerClasses>(
        _Row<kLeadColumns>(_Row<kOuts>(0.0f, 0.25f, 0.25f), _Row<kOuts>(0.5f, 0.5f, 0.25f),
                           _Row<kOuts>(0.5f, 0.5f, 0.25f), _Row<kOuts>(0.5f, 1.0f, 1.5f),
                           _Row<kOuts>(1.0f, 1.0f, 0.5f)),
        _Row<kLeadColumns>(_Row<kOuts>(0.0f, 0.25f, 0.5f), _Row<kOuts>(1.0f, 1.0f, 1.5f),
                           _Row<kOuts>(0.5f, 1.0f, 1.5f), _Row<kOuts>(1.0f, 1.5f, 2.0f),
                           _Row<kOuts>(1.0f, 1.0f, 0.5f)));

// [outs][count], percent.
constexpr std::array<std::array<int, kCounts>, kOuts> _aHitandRunChances =
    _Row<kOuts>(_Row<kCounts>(5, 0, 0, 10, 10, 5, 15, 20, 10, 5, 15, 40),
                _Row<kCounts>(10, 0, 5, 15, 15, 5, 20, 30, 15, 0, 20, 65),
                _Row<kCounts>(0, 0, 0, 5, 5, 0, 10, 10, 10, 0, 5, 100));

// [outs][offence lead + 3], percent.
constexpr std::array<std::array<int, kSqueezeLeads>, kSqueezeOuts> _aSqueezeChances =
    _Row<kSqueezeOuts>(_Row<kSqueezeLeads>(5, 10, 10, 20, 20, 20, 15),
                       _Row<kSqueezeLeads>(10, 15, 15, 30, 20, 20, 15));

// [runner speed group][pitcher group (none, closer, reliever, starter)], percent: the first
// lead in the signs, the second as the set starts.
constexpr std::array<std::array<int, kPitcherGroups>, kSpeedGroups> _aLeadoff1Chances =
    _Row<kSpeedGroups>(_Row<kPitcherGroups>(100, 100, 100, 80),
                       _Row<kPitcherGroups>(100, 100, 75, 50), _Row<kPitcherGroups>(50, 30, 0, 0),
                       _Row<kPitcherGroups>(20, 0, 0, 0));
// The two slower groups are all zeros here, so such a runner gets an extra lead on the second
// attempt only through the 10 points added for a planned steal.
constexpr std::array<std::array<int, kPitcherGroups>, kSpeedGroups> _aLeadoff2Chances =
    _Row<kSpeedGroups>(_Row<kPitcherGroups>(20, 15, 10, 5), _Row<kPitcherGroups>(15, 10, 5, 0),
                       _Row<kPitcherGroups>(0, 0, 0, 0), _Row<kPitcherGroups>(0, 0, 0, 0));

// Batter_GetAttribute offsets.
constexpr unsigned int kContact = 0;
constexpr unsigned int kPower = 4;
constexpr unsigned int kBuntSac = 8;

// Callers pass when the roll is below their percentage, so a chance of 100 always succeeds. Each
// call draws a new random number.
int _Roll()
{
    return Game_IntRand() % 100;
}

// The count's column, or -1 when the board shows no count a pitch can follow (the calls then
// do nothing).
int _CountColumn()
{
    const Game_tGame& g = Game_game;
    // These bounds also protect the tables, which are indexed by outs and by the column returned
    // here without another check.
    if (g.iOuts < 0 || g.iOuts >= kOuts || g.iBalls < 0 || g.iBalls > 3 || g.iStrikes < 0 ||
        g.iStrikes > 2)
    {
        return -1;
    }
    // A 2-1 count gives 3 x 2 + 1 = 7, and 3-2 gives 11, the last column.
    return 3 * g.iBalls + g.iStrikes;
}

bool _FullCount()
{
    return Game_game.iBalls == 3 && Game_game.iStrikes == 2;
}

// The offence's run lead, negative when it trails.
int _Lead()
{
    // With no offence set the lead reads as 0, the same as a tied game.
    return Team_pteamOffense != nullptr ? GStats_SideIsWinning(Team_Side(Team_pteamOffense)) : 0;
}

// The runner of a role when he is on the field.
Player_tPlayer* _Present(int iRole)
{
    // A non-null result has a runner record, so callers use pbaserunner without testing it again.
    Player_tPlayer* p = Player_applayer[iRole];
    return Player_GetState(p) != 0 && p->pbaserunner != nullptr ? p : nullptr;
}

void _WillSteal(int iRole)
{
    // An empty base is skipped quietly, so a caller may name a role without first asking whether
    // anyone is there.
    if (Player_tPlayer* p = _Present(iRole))
    {
        p->pbaserunner->bWillSteal = 1;
    }
}

int _SpeedRating(Player_tPlayer* p)
{
    // A player without stats rates 0, which is under the lowest floor in _SpeedClass, so he gets
    // no steal roll.
    return p->pstats != nullptr
               ? Stats_GetHitAttribute(p->pstats, Stats_kHitAttrType_Speed, 0, 1, 1)
               : 0;
}

float _UnitSpeed(Player_tPlayer* p)
{
    // Null is accepted because the batter is passed straight from Player_applayer. In the
    // hit-and-run a missing record reads as 0, which rules out the runner but not the batter.
    return p != nullptr && p->pstats != nullptr
               ? Stats_GetUnitHitAttr(p->pstats, Stats_kHitAttrType_Speed, 0, 1, 1)
               : 0.0f;
}

// 0 (fastest) to 5; -1 below 41, who never steals on his own.
int _SpeedClass(int iRating)
{
    constexpr int aiFloor[kSpeedClasses] = {91, 81, 71, 61, 51, 41};
    // The floors descend, so the first one reached is the best class: a rating of 85 misses 91,
    // reaches 81 and returns 1.
    for (int i = 0; i < kSpeedClasses; ++i)
    {
        if (iRating >= aiFloor[i])
        {
            return i;
        }
    }
    return -1;
}

// The stealing slider; outside a full game (no options record) the options' own default.
int _StealingOption()
{
    constexpr int kDefaultStealing = 40;
    return Game_game.poptions != nullptr ? Game_game.poptions->iStealing : kDefaultStealing;
}

int _LeadColumn(int iLead)
{
    if (iLead <= -3)
    {
        return 0;
    }
    if (iLead <= -1)
    {
        return 1;
    }
    if (iLead == 0)
    {
        return 2;
    }
    return iLead <= 2 ? 3 : 4;
}
}  // namespace

// Weighs the runner on second and then the one on first, carrying in bBlocked whether the base
// ahead will stay occupied. Forced runners on a full count with two outs go without a roll. The
// others need an open base, a close enough score and a successful roll.
void BaseRunnerAI_ShouldStealBase()
{
    const int iCount = _CountColumn();
    if (iCount < 0)
    {
        return;
    }
    const int iLead = _Lead();
    // Set while the base ahead of the runner being weighed is taken.
    bool bBlocked = BaseRunner_RunnerOnThird() != 0;
    // Second must come first, because the runner on first may only go once it is known whether
    // second will be vacated.
    for (int iRole : {PLAYER_ROLE_RUNNERONSECOND, PLAYER_ROLE_RUNNERONFIRST})
    {
        Player_tPlayer* p = _Present(iRole);
        if (p == nullptr)
        {
            // Nobody on second means the way is open for the runner on first, even when third is
            // occupied.
            bBlocked = false;
            continue;
        }
        // The runner on first is always forced here, the one on second only with first occupied
        // too. This test precedes the score and blocking tests, so forced runners go whatever the
        // lead.
        if (_FullCount() && Game_game.iOuts == 2 &&
            (iRole == PLAYER_ROLE_RUNNERONFIRST || BaseRunner_RunnerOnFirst()))
        {
            p->pbaserunner->bWillSteal = 1;
            if (iRole == PLAYER_ROLE_RUNNERONSECOND)
            {
                // With first and second both taken, a runner on third is forced as well. He is not
                // visited by the loop, so he is flagged here.
                _WillSteal(PLAYER_ROLE_RUNNERONTHIRD);
            }
            continue;
        }
        // Returning rather than continuing is enough: a lopsided score rules out both runners, and
        // a runner stuck on second leaves the one on first nowhere to go.
        if (std::abs(iLead) >= 6 || bBlocked)
        {
            return;
        }
        const int iClass = _SpeedClass(_SpeedRating(p));
        if (iClass < 0)
        {
            // Too slow to steal, he stays on second and so holds the runner on first.
            bBlocked = true;
            continue;
        }
        const int iRunner = iRole == PLAYER_ROLE_RUNNERONFIRST ? 0 : 1;
        const int iPowerClass = Batter_GetAttribute(kPower) > 0.75f ? 1 : 0;
        int iChance = _aStealChances[iRunner][iClass][iCount];
        // The fraction is dropped here and again after the slider. The fastest class on first at
        // 0-0 has 15; tied with one out and no slugger that becomes 15 x 0.5 = 7.5, kept as 7. A
        // chance of 1 halved becomes 0.
        iChance = static_cast<int>(static_cast<float>(iChance) *
                                   _aStealMults[iPowerClass][_LeadColumn(iLead)][Game_game.iOuts]);
        iChance =
            static_cast<int>(static_cast<float>(iChance) *
                             Slider_GetGameValue(SLIDER_TYPE__CPU_STEALING, _StealingOption()));
        // When the runner on second succeeds, bBlocked stays false and the runner on first gets
        // his own roll, so both may go.
        if (_Roll() < iChance)
        {
            p->pbaserunner->bWillSteal = 1;
        }
        else
        {
            bBlocked = true;
        }
    }
}

void BaseRunnerAI_HitandRun()
{
    const int iCount = _CountColumn();
    Player_tPlayer* pFirst = _Present(PLAYER_ROLE_RUNNERONFIRST);
    // The count is checked before the tables are used, and the batter needs a contact value of at
    // least 0.8.
    if (iCount < 0 || pFirst == nullptr || Batter_GetAttribute(kContact) < 0.8f)
    {
        return;
    }
    const int iLead = _Lead();
    if (iLead < -2 || iLead > 4)
    {
        return;
    }
    if (_Present(PLAYER_ROLE_RUNNERONSECOND) != nullptr)
    {
        // With second occupied the chance table is not used: only a full count gives a chance, a
        // flat 20 percent, and one roll sends both runners together.
        if (_FullCount() && _Roll() < 20)
        {
            pFirst->pbaserunner->bWillSteal = 1;
            _WillSteal(PLAYER_ROLE_RUNNERONSECOND);
        }
        return;
    }
    const float fRunner = _UnitSpeed(pFirst);
    // Only a runner of middling speed, strictly between 0.4 and 0.7, qualifies, and only with a
    // batter below 0.8.
    if (fRunner <= 0.4f || fRunner >= 0.7f ||
        _UnitSpeed(Player_applayer[PLAYER_ROLE_BATTER]) >= 0.8f)
    {
        return;
    }
    // One out at 2-1 reads column 7, a 30 percent chance. Two outs on a full count reads 100, so
    // the runner always goes.
    if (_Roll() < _aHitandRunChances[Game_game.iOuts][iCount])
    {
        pFirst->pbaserunner->bWillSteal = 1;
    }
}

void BaseRunnerAI_PerformSqueezePlay()
{
    Player_tPlayer* pThird = _Present(PLAYER_ROLE_RUNNERONTHIRD);
    // The limit on outs matches the table, which has rows for none and one out only. Loaded bases,
    // no balls, two strikes, an inning before the fourth or a bunt value below 0.6 also rule the
    // play out.
    if (_CountColumn() < 0 || pThird == nullptr ||
        (BaseRunner_RunnerOnFirst() && BaseRunner_RunnerOnSecond()) || Game_game.iOuts >= 2 ||
        Game_game.iBalls < 1 || Game_game.iStrikes == 2 || AI_GetEquivalentGameInning() < 4 ||
        Batter_GetAttribute(kBuntSac) < 0.6f)
    {
        return;
    }
    const int iLead = _Lead();
    // This range keeps the index below within the seven columns: a lead of -3 reads column 0 and
    // +3 reads column 6. A tie with one out gives 30 percent.
    if (iLead < -3 || iLead > 3)
    {
        return;
    }
    if (_Roll() < _aSqueezeChances[Game_game.iOuts][iLead + 3])
    {
        // Both orders hang on the same roll, so this play never sends the runner without also
        // calling the bunt.
        pThird->pbaserunner->bWillSteal = 1;
        Ai_ManagerData.bBunt = 1;
    }
}

void BaseRunnerAI_LeadoffUpdate(int iAttempt)
{
    // The column itself is not needed here; the call only confirms a valid count. The offence must
    // exist because the order is written to its command at the end.
    if (_CountColumn() < 0 || Team_pteamOffense == nullptr)
    {
        return;
    }
    Player_tPlayer* pLead = nullptr;
    // Searched from third down, so the runner furthest along is the only one whose speed and steal
    // flag count.
    for (int iRole :
         {PLAYER_ROLE_RUNNERONTHIRD, PLAYER_ROLE_RUNNERONSECOND, PLAYER_ROLE_RUNNERONFIRST})
    {
        if ((pLead = _Present(iRole)) != nullptr)
        {
            break;
        }
    }
    if (pLead == nullptr)
    {
        return;
    }
    const int iPitcherGroup = PitchingAI_GetPickoffGroup();
    // The group is used directly as a column index, so a value outside the table ends the call.
    if (iPitcherGroup < 0 || iPitcherGroup >= kPitcherGroups)
    {
        return;
    }
    // Any attempt other than 0 reads the second table.
    const auto& aTable = iAttempt == 0 ? _aLeadoff1Chances : _aLeadoff2Chances;
    int iChance = aTable[BaseRunnerAI_GetSpeedGroup(pLead)][iPitcherGroup];
    // A steal counts only if it was flagged before this call. A total above 100 is harmless, since
    // it simply always passes the roll.
    if (pLead->pbaserunner->bWillSteal)
    {
        iChance += 10;
    }
    if (_Roll() < iChance)
    {
        // The order goes to the team's single command, replacing whatever was there, and not to
        // the runner's own record.
        Team_pteamOffense->command.eCommand = TEAM_COMMAND_RUNNERADVANCELEADOFF;
    }
}
