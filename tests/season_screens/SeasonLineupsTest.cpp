// The lineup, depth-chart, rotation and roster screens over the sample league through the screen
// driver: the first visit's repair of saved depth charts, the ring of linked screens and the
// variants, the automatic-lineup prompts, the rotation's roles and swaps, promotions against the
// 41-player limit, the release prompt, the rosters view and the scouting comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/season/Finance.h"
#include "src/season/Injury.h"
#include "src/season/Minors.h"
#include "src/season/SeasonRoster.h"
#include "src/season/Transactions.h"
#include "src/season_screens/SeasonScreens.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"
#include "tests/movie/SampleDialogs.h"
#include "tests/season/SeasonFixture.h"

namespace
{

constexpr int kClub = 5;       // a National League club: no designated hitter at home
constexpr int kOtherClub = 7;  // where traded backups went

template <typename F>
std::vector<Stats_tDBForm*> _Players(int iTeam, F f)
{
    std::vector<Stats_tDBForm*> v;
    for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, 0);
         pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_AllSearchCriteria, 0))
        if ((*pp)->s8GEN_TEAMINX == iTeam && f(**pp))
            v.push_back(*pp);
    return v;
}

std::vector<Stats_tDBForm*> _Majors(int iTeam)
{
    return _Players(iTeam, [](const Stats_tDBForm& p)
                    { return p.s8GEN_LEAGUE_DESIGNATION == 1 && p.s8GEN_TIME_LEFT_ON_DL == 0; });
}

std::vector<Stats_tDBForm*> _Minors(int iTeam)
{
    return _Players(iTeam, [](const Stats_tDBForm& p) { return p.s8GEN_LEAGUE_DESIGNATION == 0; });
}

void _Press(dmvSymbolType button)
{
    DMV_DriverButton(button, 0);
}

// The starter slots the club's pitchers hold, sorted.
std::vector<int> _StarterSlots(int iTeam)
{
    std::vector<int> v;
    for (Stats_tDBForm* p : _Majors(iTeam))
        if (p->s8STARTING_PITCHING_ORDER > 0)
            v.push_back(p->s8STARTING_PITCHING_ORDER);
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

class SeasonLineupsTest : public SeasonTest
{
public:
    void SetUp() override
    {
        SeasonTest::SetUp();
        LoadSampleLeague();
        m_pSeason = SeasonTest_Start();
        ASSERT_NE(m_pSeason, nullptr);
        SampleDialogs_Install();
        DMV_DriverSetHandler(Season_CBH);
        for (int iTeam = 0; iTeam < SEASON_CLUB_CNT; ++iTeam)
        {
            Lineup_AdjustLineup(iTeam, 1);
            Lineup_MakePitchingChanges(iTeam);
        }
        m_pSeason->choices.iPlayerCnt = 1;
        m_pSeason->aTeamList[0].iTeamInx = kClub;
        _seasonCBHInfo.iCurrentTeamInx = kClub;
        _bFirstOfLineup = 1;
        _bToggledBack = 0;
        _bWentToPlayerCard = 0;
    }

    void Reset()
    {
        TearDown();
        SetUp();
    }

    void TearDown() override
    {
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        SeasonTest::TearDown();
    }

    // The club's major leaguers in the order the clean-up walks them.
    static std::vector<Stats_tDBForm*> WalkOrder(int iTeam)
    {
        std::vector<Stats_tDBForm*> v;
        Stats_SetAccessValueByKey(SearchCriteria_MajorsonTeam, Stats_kPlayer_Team_Key,
                                  uint32_t(iTeam));
        Stats_SetAccessValueByKey(SearchCriteria_MajorsonTeam, Stats_kPlayer_Side_Key, 0);
        for (Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_MajorsonTeam, 0);
             pp != nullptr; pp = Stats_FindNextPlayer(pp, SearchCriteria_MajorsonTeam, 0))
            v.push_back(*pp);
        return v;
    }

    // The minor roster screen entered from the general manager's menu.
    static void EnterMinorRoster()
    {
        DMV_DriverGoTo(dmvsym_Season_GenManager_Menu);
        DMV_DriverGoTo(dmvsym_Season_Minor_Roster);
    }

    static void Mark(int iSlot, int iRow)
    {
        StDisp_SetRow(iSlot, iRow);
        StDisp_SetTradeSelectMarker(iSlot);
    }

    Season_tSeason* m_pSeason = nullptr;
};

// The first visit's repair: a batting slot or position held twice is left to the first player in
// database order, values outside 0..10 are cleared, and per player one stale backup (another
// club's, a minor leaguer's or an unknown id) is dropped with his start share back at 100.
TEST_F(SeasonLineupsTest, FirstVisitRepairsTheSavedDepthCharts)
{
    enum Fault
    {
        kSlotTwice,
        kPositionTwice,
        kSlotOutOfRange,
        kNegativePosition,
        kTradedBackupTwice,
        kMinorLeagueBackup,
        kUnknownBackup,
    };
    const struct
    {
        const char* pszName;
        Fault fault;
    } aCases[] = {
        {"slot 4 twice against right-handers", kSlotTwice},
        {"position twice against left-handers with DH", kPositionTwice},
        {"slot 12", kSlotOutOfRange},
        {"position -3", kNegativePosition},
        {"a traded backup in two variants", kTradedBackupTwice},
        {"a minor-league backup", kMinorLeagueBackup},
        {"a backup naming nobody", kUnknownBackup},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        const std::vector<Stats_tDBForm*> v = WalkOrder(kClub);
        ASSERT_GE(v.size(), 4u);
        Stats_tDBForm* a = v[1];
        Stats_tDBForm* b = v[3];
        Stats_tDBForm* pBackup = _Majors(kClub).back();
        switch (c.fault)
        {
        case kSlotTwice:
            a->s8HITTING_LINEUP_VS_RHP = b->s8HITTING_LINEUP_VS_RHP = 4;
            a->s8STARTING_POSITION_RHP = 6;
            b->s8STARTING_POSITION_RHP = 7;
            break;
        case kPositionTwice:
            a->s8STARTING_POSITION_LHP_DH = b->s8STARTING_POSITION_LHP_DH = 9;
            a->s8HITTING_LINEUP_VS_LHP_DH = 2;
            b->s8HITTING_LINEUP_VS_LHP_DH = 3;
            break;
        case kSlotOutOfRange:
            b->s8HITTING_LINEUP_VS_LHP = 12;
            b->s8STARTING_POSITION_LHP = 4;
            break;
        case kNegativePosition:
            b->s8STARTING_POSITION_RHP_DH = -3;
            b->s8HITTING_LINEUP_VS_RHP_DH = 5;
            break;
        case kTradedBackupTwice:
            pBackup->s8GEN_TEAMINX = kOtherClub;
            b->s16GEN_BACKUP_VS_LHP_DH = b->s16GEN_BACKUP_VS_RHP = pBackup->s16GENERAL_ID;
            b->s8GEN_PERCENT_START_VS_LHP_DH = b->s8GEN_PERCENT_START_VS_RHP = 80;
            break;
        case kMinorLeagueBackup:
            pBackup = _Minors(kClub).at(0);
            b->s16GEN_BACKUP_VS_RHP_DH = pBackup->s16GENERAL_ID;
            b->s8GEN_PERCENT_START_VS_RHP_DH = 70;
            break;
        case kUnknownBackup:
            b->s16GEN_BACKUP_VS_LHP = 32000;
            b->s8GEN_PERCENT_START_VS_LHP = 60;
            break;
        }
        const Stats_tDBForm aBefore = *a;
        DMV_DriverGoTo(dmvsym_Season_Management_Menu);
        DMV_DriverGoTo(dmvsym_Season_Sub1_Menu);
        switch (c.fault)
        {
        case kSlotTwice:
            EXPECT_EQ(a->s8HITTING_LINEUP_VS_RHP, 4);
            EXPECT_EQ(a->s8STARTING_POSITION_RHP, 6);
            EXPECT_EQ(b->s8HITTING_LINEUP_VS_RHP, 0);
            EXPECT_EQ(b->s8STARTING_POSITION_RHP, 0);
            break;
        case kPositionTwice:
            EXPECT_EQ(a->s8STARTING_POSITION_LHP_DH, 9);
            EXPECT_EQ(a->s8HITTING_LINEUP_VS_LHP_DH, 2);
            EXPECT_EQ(b->s8STARTING_POSITION_LHP_DH, 0);
            EXPECT_EQ(b->s8HITTING_LINEUP_VS_LHP_DH, 0);
            break;
        case kSlotOutOfRange:
            EXPECT_EQ(b->s8HITTING_LINEUP_VS_LHP, 0);
            EXPECT_EQ(b->s8STARTING_POSITION_LHP, 0);
            break;
        case kNegativePosition:
            EXPECT_EQ(b->s8STARTING_POSITION_RHP_DH, 0);
            EXPECT_EQ(b->s8HITTING_LINEUP_VS_RHP_DH, 0);
            break;
        case kTradedBackupTwice:
            // The first variant of the record's order goes this visit, the other the next.
            EXPECT_EQ(b->s16GEN_BACKUP_VS_LHP_DH, -1);
            EXPECT_EQ(b->s8GEN_PERCENT_START_VS_LHP_DH, 100);
            EXPECT_EQ(b->s16GEN_BACKUP_VS_RHP, pBackup->s16GENERAL_ID);
            EXPECT_EQ(b->s8GEN_PERCENT_START_VS_RHP, 80);
            _Press(dmvsym_BackButton);
            DMV_DriverGoTo(dmvsym_Season_Sub1_Menu);
            EXPECT_EQ(b->s16GEN_BACKUP_VS_RHP, -1);
            EXPECT_EQ(b->s8GEN_PERCENT_START_VS_RHP, 100);
            break;
        case kMinorLeagueBackup:
            EXPECT_EQ(b->s16GEN_BACKUP_VS_RHP_DH, -1);
            EXPECT_EQ(b->s8GEN_PERCENT_START_VS_RHP_DH, 100);
            break;
        case kUnknownBackup:
            EXPECT_EQ(b->s16GEN_BACKUP_VS_LHP, -1);
            EXPECT_EQ(b->s8GEN_PERCENT_START_VS_LHP, 100);
            break;
        }
        EXPECT_EQ(std::memcmp(&aBefore, a, sizeof(aBefore)), 0)
            << "the first player in database order is left alone";
    }
    Season_CleanUpLineups(-1);
    Season_CleanUpLineups(SEASON_CLUB_CNT);
}

// The ring of linked screens (X), the page switch between lineup and depth chart (white) and the
// variant (shoulders, wrapping both ways); the history holds one frame for the whole group, so
// back leaves for the menu the group was entered from.
TEST_F(SeasonLineupsTest, LinkedScreensVariantsAndHistory)
{
    DMV_DriverGoTo(dmvsym_Season_Main_Menu);
    DMV_DriverGoTo(dmvsym_Season_Management_Menu);
    DMV_DriverGoTo(dmvsym_Season_Sub1_Menu);
    EXPECT_EQ(_seasonCBHInfo.iGenUseInx, 1) << "a National League club: right-handers, no DH";
    EXPECT_EQ(StDisp_GetScreen(0), dmvsym_Season_Sub1_Menu);
    EXPECT_EQ(StDisp_GetScreen(1), dmvsym_Season_Sub2_Menu);
    EXPECT_EQ(StDisp_GetTeam(1), kClub);

    const struct
    {
        dmvSymbolType button, expected;
    } aWalk[] = {
        {dmvsym_XButton, dmvsym_Season_Sub2_Menu},
        {dmvsym_XButton, dmvsym_Season_Sub1_Menu},
        {dmvsym_XButton, dmvsym_Season_Sub2_Menu},
        {dmvsym_whiteButton, dmvsym_Season_Sub2_Menu},  // first press: the print fields
        {dmvsym_whiteButton, dmvsym_Season_Sub3_Menu},
        {dmvsym_XButton, dmvsym_Season_Sub4_Menu},
        {dmvsym_XButton, dmvsym_Season_Sub5_Menu},
        {dmvsym_XButton, dmvsym_Season_Sub3_Menu},
        {dmvsym_XButton, dmvsym_Season_Sub4_Menu},
        {dmvsym_whiteButton, dmvsym_Season_Sub1_Menu},
    };
    for (const auto& step : aWalk)
    {
        _Press(step.button);
        EXPECT_EQ(DMV_DriverCurrentMenu(), step.expected);
        if (step.expected == dmvsym_Season_Sub3_Menu)
        {
            EXPECT_EQ(StDisp_GetScreen(2), dmvsym_Season_Sub5_Menu) << "the depth chart set up";
        }
        // The history holds the group's first screen over the menu, whatever the walk.
        EXPECT_EQ(DMV_DriverPrevMenu(-6), dmvsym_Season_Management_Menu);
    }

    const struct
    {
        int iFrom;
        dmvSymbolType button;
        int iTo;
    } aVariants[] = {
        {0, dmvsym_leftTrigger, 3},
        {3, dmvsym_rightTrigger, 0},
        {1, dmvsym_rightTrigger, 2},
        {2, dmvsym_leftTrigger, 1},
    };
    for (const auto& v : aVariants)
    {
        _seasonCBHInfo.iGenUseInx = v.iFrom;
        _Press(v.button);
        EXPECT_EQ(_seasonCBHInfo.iGenUseInx, v.iTo);
        EXPECT_EQ(StDisp_GetGenUsageVar(0, 0), v.iTo);
    }

    _Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Management_Menu);
    EXPECT_EQ(_bFirstOfLineup, 1);

    // The tournament ring has two screens; an American League user's club starts with the DH.
    m_pSeason->aTeamList[0].iTeamInx = 20;
    _seasonCBHInfo.iCurrentTeamInx = 20;
    DMV_DriverGoTo(dmvsym_Trny_Sub1_Menu);
    EXPECT_EQ(_seasonCBHInfo.iGenUseInx, 3);
    _Press(dmvsym_XButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Trny_Sub2_Menu);
    _Press(dmvsym_XButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Trny_Sub1_Menu);
}

// Advance offers the automatic lineups to a club of at most 25 healthy players, else explains;
// the prompt's answers build the lineups or the depth charts, clear them, or refuse below nine
// healthy hitters. Back with a broken lineup asks to fix it.
TEST_F(SeasonLineupsTest, AutoLineupPromptsAndBack)
{
    const auto healthy = []
    {
        return _Players(kClub,
                        [](const Stats_tDBForm& p)
                        {
                            return p.s8GEN_LEAGUE_DESIGNATION == 1 &&
                                   p.s8GEN_TIME_LEFT_ON_DL == 0 && p.s8GEN_TIME_INJURED == 0;
                        });
    };
    DMV_DriverGoTo(dmvsym_Season_Management_Menu);
    DMV_DriverGoTo(dmvsym_Season_Sub1_Menu);
    ASSERT_LE(healthy().size(), 25u);
    _Press(dmvsym_advanceButton);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Franchise_AutoLineups);
    ASSERT_EQ(dialog_GetCallback(), _AutoLineup_DialogCallback);

    // Clearing the depth charts takes every backup away.
    Stats_tDBForm* pStarter = Lineup_GetPlayerFromBattingOrder2(kClub, 1, 1, 0);
    ASSERT_NE(pStarter, nullptr);
    pStarter->s16GEN_BACKUP_VS_RHP = _Majors(kClub).back()->s16GENERAL_ID;
    DMV_DriverAnswer(3);
    EXPECT_EQ(pStarter->s16GEN_BACKUP_VS_RHP, -1);

    // A broken lineup rebuilt by answer 0.
    pStarter->s8HITTING_LINEUP_VS_RHP = 0;
    ASSERT_FALSE(Lineup_VerifyLineup(kClub));
    _Press(dmvsym_advanceButton);
    DMV_DriverAnswer(0);
    EXPECT_TRUE(Lineup_VerifyLineup(kClub));

    // Back with a broken lineup asks; with a valid one it leaves.
    pStarter = Lineup_GetPlayerFromBattingOrder2(kClub, 2, 1, 0);
    ASSERT_NE(pStarter, nullptr);
    pStarter->s8HITTING_LINEUP_VS_RHP = 0;
    _Press(dmvsym_BackButton);
    EXPECT_EQ(dialog_GetCallback(), Lineup_UserChange_DialogCallback2);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Sub1_Menu);
    dialog_RudelyKill(0);

    // Below nine healthy hitters the builders refuse with their notice.
    for (Stats_tDBForm* p : healthy())
        if (p->s8GEN_POSITION != 1 && healthy().size() > 0)
            p->s8GEN_TIME_INJURED = 10;
    DMV_DriverGoTo(dmvsym_Season_Sub1_Menu);
    _Press(dmvsym_advanceButton);
    DMV_DriverAnswer(1);
    EXPECT_EQ(dialog_GetCallback(), _NotEnoughPlayersToAutogenerate_DialogCallback);
    EXPECT_NE(std::string(dialog_GetText()).find("not have enough batters"), std::string::npos);
    dialog_RudelyKill(0);
    _Press(dmvsym_BackButton);
    EXPECT_EQ(dialog_GetCallback(), nullptr) << "no fix offered without the hitters";

    // 26 healthy players: the notice instead of the prompt.
    Reset();
    std::vector<Stats_tDBForm*> minors = _Minors(kClub);
    for (size_t i = 0; healthy().size() < 26 && i < minors.size(); ++i)
        minors[i]->s8GEN_LEAGUE_DESIGNATION = 1;
    ASSERT_EQ(healthy().size(), 26u);
    DMV_DriverGoTo(dmvsym_Season_Sub1_Menu);
    _Press(dmvsym_advanceButton);
    EXPECT_EQ(dialog_GetCallback(), _ValidRosterBeforeAutoGenerateLineup_DialogCallback);
    EXPECT_NE(std::string(dialog_GetText()).find("more than 25 hitters"), std::string::npos);
}

// The rotation: the shoulders step the highlighted pitcher's role (left from 'R' gives 'S' with
// the next free starter slot, right from 'S' gives 'R' and closes the slots up); two marks swap
// two pitchers; an unknown role letter leaves the current role; back with a broken rotation
// asks, and yes rebuilds it and leaves.
TEST_F(SeasonLineupsTest, RotationRolesSwapsAndBadRotation)
{
    DMV_DriverGoTo(dmvsym_Season_Management_Menu);
    DMV_DriverGoTo(dmvsym_Season_PitcherRotation_Menu);
    const auto rowOf = [](const Stats_tDBForm* p)
    {
        for (int r = 0; r < 40; ++r)
            if (StDisp_GetDisplayRecord(0, r) == p)
                return r;
        return -1;
    };
    std::vector<Stats_tDBForm*> relievers = _Players(kClub,
                                                     [](const Stats_tDBForm& p)
                                                     {
                                                         return p.s8GEN_LEAGUE_DESIGNATION == 1 &&
                                                                p.s8GEN_POSITION == 1 &&
                                                                p.s8STARTING_PITCHING_ORDER == 0;
                                                     });
    for (Stats_tDBForm* p : relievers)
        p->cPITCH_ROLE = 'R';
    std::vector<Stats_tDBForm*> starters =
        _Players(kClub, [](const Stats_tDBForm& p)
                 { return p.s8GEN_LEAGUE_DESIGNATION == 1 && p.s8STARTING_PITCHING_ORDER > 0; });
    ASSERT_FALSE(relievers.empty());
    ASSERT_GE(starters.size(), 3u);
    const std::vector<int> before = _StarterSlots(kClub);

    const auto select = [&rowOf](Stats_tDBForm* p)
    {
        // The statistics pages move the row before the screen sees the key.
        StDisp_SetRow(0, rowOf(p));
        _Press(dmvsym_downButton);
        return StDisp_GetDisplayRecord(0, StDisp_GetRow(0)) == p;
    };
    ASSERT_GE(relievers.size(), 2u);
    // A starter without a slot waits for one.
    Stats_tDBForm* w = relievers[1];
    w->cPITCH_ROLE = 'S';

    // A starter in the middle of the rotation becomes a reliever: the waiting one takes his
    // slot.
    Stats_tDBForm* s = nullptr;
    for (Stats_tDBForm* p : starters)
        if (p->s8STARTING_PITCHING_ORDER == 2)
            s = p;
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(select(s));
    EXPECT_EQ(_seasonCBHInfo.iCurrentRole, 0);
    _Press(dmvsym_rightTrigger);
    EXPECT_EQ(s->cPITCH_ROLE, 'R');
    EXPECT_EQ(s->s8STARTING_PITCHING_ORDER, 0);
    EXPECT_EQ(w->s8STARTING_PITCHING_ORDER, 2);
    EXPECT_EQ(_StarterSlots(kClub), before);

    // The waiting starter back to relief frees slot 2; a reliever made a starter takes it.
    ASSERT_TRUE(select(w));
    _Press(dmvsym_rightTrigger);
    EXPECT_EQ(w->s8STARTING_PITCHING_ORDER, 0);
    Stats_tDBForm* r = relievers[0];
    ASSERT_TRUE(select(r));
    EXPECT_EQ(_seasonCBHInfo.iCurrentRole, 5);
    _Press(dmvsym_leftTrigger);
    EXPECT_EQ(r->cPITCH_ROLE, 'S');
    EXPECT_EQ(r->s8STARTING_PITCHING_ORDER, 2);
    EXPECT_EQ(_StarterSlots(kClub), before);

    // An unknown letter leaves the current role.
    s->cPITCH_ROLE = 'X';
    _seasonCBHInfo.iCurrentRole = 3;
    ASSERT_TRUE(select(s));
    EXPECT_EQ(_seasonCBHInfo.iCurrentRole, 3);
    s->cPITCH_ROLE = 'R';

    // Two marks swap the pitchers' places: the first two rows.
    StDisp_SetRow(0, 0);
    Stats_tDBForm* a = StDisp_GetDisplayRecord(0, 0);
    Stats_tDBForm* b = StDisp_GetDisplayRecord(0, 1);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    const Stats_tDBForm aBefore = *a, bBefore = *b;
    _Press(dmvsym_actionButton);
    StDisp_SetRow(0, 1);
    _Press(dmvsym_actionButton);
    EXPECT_EQ(a->s8STARTING_PITCHING_ORDER, bBefore.s8STARTING_PITCHING_ORDER);
    EXPECT_EQ(b->s8STARTING_PITCHING_ORDER, aBefore.s8STARTING_PITCHING_ORDER);
    EXPECT_EQ(a->cPITCH_ROLE, bBefore.cPITCH_ROLE);
    EXPECT_EQ(StDisp_GetSelectMarkers(0, nullptr), 0);

    // One mark on an injured pitcher asks about him.
    StDisp_SetRow(0, 0);
    Stats_tDBForm* pHurt = StDisp_GetDisplayRecord(0, 0);
    ASSERT_NE(pHurt, nullptr);
    pHurt->s8GEN_TIME_INJURED = 5;
    _Press(dmvsym_actionButton);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Franchise_SelfManageInjury_Dialog);
    EXPECT_EQ(dialog_GetCallback(), Injury_InjuredPlayer_DialogCallback);
    dialog_RudelyKill(0);
    pHurt->s8GEN_TIME_INJURED = 0;
    StDisp_ClearSelectMarkers(0);

    // Back: a broken rotation asks; no stays, yes rebuilds and leaves.
    for (Stats_tDBForm* p : _Majors(kClub))
        p->s8STARTING_PITCHING_ORDER = 0;
    ASSERT_FALSE(Lineup_CheckPitchingRotation(kClub));
    _Press(dmvsym_BackButton);
    EXPECT_EQ(dialog_GetCallback(), _HandleBadRotation_DialogCallback);
    DMV_DriverAnswer(0);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_PitcherRotation_Menu);
    _Press(dmvsym_BackButton);
    DMV_DriverAnswer(1);
    EXPECT_TRUE(Lineup_CheckPitchingRotation(kClub));
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Management_Menu);
}

// Promotions against the limit: with 41 major leaguers, promoting as many as are sent down is
// allowed, promoting more is refused with its notice and nobody moves.
TEST_F(SeasonLineupsTest, PromotionsStopAtFortyOneMajorLeaguers)
{
    const struct
    {
        int nMajors, nUp, nDown;
        bool bAllowed;
    } aCases[] = {
        {41, 2, 2, true}, {41, 2, 1, false}, {40, 2, 1, true}, {41, 0, 1, true}, {42, 1, 0, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.nMajors << " majors, " << c.nUp << " up, " << c.nDown << " down");
        Reset();
        // Extra major leaguers come from another club, so the club's minor leaguers stay.
        std::vector<Stats_tDBForm*> others = _Majors(kOtherClub);
        for (size_t i = 0; i < others.size() && _Majors(kClub).size() < size_t(c.nMajors); ++i)
            others[i]->s8GEN_TEAMINX = kClub;
        ASSERT_EQ(_Majors(kClub).size(), size_t(c.nMajors));
        EnterMinorRoster();
        for (int i = 0; i < c.nUp; ++i)
            Mark(0, i);
        for (int i = 0; i < c.nDown; ++i)
            Mark(1, i);
        Stats_tDBForm* apUp[4] = {};
        Stats_tDBForm* apDown[4] = {};
        ASSERT_EQ(StDisp_GetPlayerStats(0, apUp), c.nUp);
        ASSERT_EQ(StDisp_GetPlayerStats(1, apDown), c.nDown);
        _Press(dmvsym_advanceButton);
        if (c.bAllowed)
        {
            EXPECT_EQ(dialog_GetCallback(), nullptr);
            for (int i = 0; i < c.nUp; ++i)
                EXPECT_EQ(apUp[i]->s8GEN_LEAGUE_DESIGNATION, 1);
            for (int i = 0; i < c.nDown; ++i)
                EXPECT_EQ(apDown[i]->s8GEN_LEAGUE_DESIGNATION, 0);
            EXPECT_EQ(StDisp_GetSelectMarkers(0, nullptr) + StDisp_GetSelectMarkers(1, nullptr), 0);
        }
        else
        {
            EXPECT_EQ(dialog_GetCallback(), _TooManyMajors_DialogCallback);
            EXPECT_NE(std::string(dialog_GetText()).find("more than 40 players"),
                      std::string::npos);
            EXPECT_EQ(_Majors(kClub).size(), size_t(c.nMajors));
        }
    }
}

// The minor roster screen: X swaps the halves (the promotions field follows), white steps the
// page sets within the half, the shoulders offer the roster balance; back with a broken roster
// asks first.
TEST_F(SeasonLineupsTest, MinorRosterHalvesAndWayOut)
{
    EnterMinorRoster();
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_RosterPromotions, &bAnswered), 0);
    EXPECT_EQ(StDisp_GetSubScreen(0), 0);
    _Press(dmvsym_XButton);
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_RosterPromotions, &bAnswered), 1);
    EXPECT_EQ(StDisp_GetSubScreen(0), 4);
    for (const int iSub : {5, 6, 7, 4})
    {
        _Press(dmvsym_whiteButton);
        EXPECT_EQ(StDisp_GetSubScreen(0), iSub);
    }
    _Press(dmvsym_XButton);
    EXPECT_EQ(StDisp_GetSubScreen(0), 0);

    _Press(dmvsym_rightTrigger);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Roster_Rebalance_Dialog);
    DMV_DriverAnswer(0);

    for (Stats_tDBForm* p :
         _Players(kClub, [](const Stats_tDBForm& p)
                  { return p.s8GEN_LEAGUE_DESIGNATION == 1 && p.s8GEN_POSITION == 1; }))
        Minors_Demote(p, 0);
    ASSERT_FALSE(Transactions_IsValidRoster(kClub));
    _Press(dmvsym_BackButton);
    EXPECT_EQ(dialog_GetCallback(), Transactions_ChangeRosterFromMinorsScreen_DialogCallback);
    dialog_RudelyKill(0);
    _Press(dmvsym_leftTrigger);
    DMV_DriverAnswer(1);
    EXPECT_TRUE(Transactions_IsValidRoster(kClub)) << "the balance answered yes";
    _Press(dmvsym_BackButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_GenManager_Menu);

    // The major roster screen's X leads to the minor one.
    DMV_DriverGoTo(dmvsym_Season_Major_Roster);
    _Press(dmvsym_XButton);
    EXPECT_EQ(DMV_DriverCurrentMenu(), dmvsym_Season_Minor_Roster);
}

// The release prompt lists the veterans who cannot be sent down, names joined by ", ", with the
// summed cost; yes releases them and moves the others; no acts on nobody.
TEST_F(SeasonLineupsTest, ReleasePromptNamesTheVeteransAndActsOnYes)
{
    EnterMinorRoster();
    const std::vector<Stats_tDBForm*> minors = _Minors(kClub);
    ASSERT_GE(minors.size(), 1u);
    Mark(0, 0);
    Mark(1, 0);
    Mark(1, 1);
    Mark(1, 2);
    Stats_tDBForm* apDown[4] = {};
    ASSERT_EQ(StDisp_GetPlayerStats(1, apDown), 3);
    Stats_tDBForm* apUp[4] = {};
    ASSERT_EQ(StDisp_GetPlayerStats(0, apUp), 1);
    for (Stats_tDBForm* p : {apDown[0], apDown[2]})
    {
        p->s8GEN_AGE = 33;
        p->s16GEN_SALARY = 40;
        p->s8GEN_CONTRACT_LENGTH = 1;
    }
    apDown[1]->s8GEN_AGE = 24;
    ASSERT_NE(Season_MustReleasePlayer(apDown[0]), 0);
    ASSERT_EQ(Season_MustReleasePlayer(apDown[1]), 0);
    const auto name = [](const Stats_tDBForm* p)
    { return std::string(p->aGEN_NAME, strnlen(p->aGEN_NAME, sizeof(p->aGEN_NAME))); };
    const int iCost =
        int(Season_CalculateReleaseCost(apDown[0]) + Season_CalculateReleaseCost(apDown[2]));

    dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                 _PromptReleaseChoice_DialogCallback);
    EXPECT_EQ(std::string(dialog_GetText()),
              "To proceed, you must release the following players who are not eligible for "
              "demotion at a cost of " +
                  std::to_string(iCost) + " BP's: " + name(apDown[0]) + ", " + name(apDown[2]) +
                  ".  Proceed?");
    DMV_DriverAnswer(0);
    EXPECT_EQ(apDown[0]->s8GEN_TEAMINX, kClub) << "no: nobody moves";
    EXPECT_EQ(apUp[0]->s8GEN_LEAGUE_DESIGNATION, 0);

    dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                 _PromptReleaseChoice_DialogCallback);
    DMV_DriverAnswer(1);
    EXPECT_EQ(apDown[0]->s8GEN_TEAMINX, -1);
    EXPECT_EQ(apDown[2]->s8GEN_TEAMINX, -1);
    EXPECT_EQ(apDown[1]->s8GEN_LEAGUE_DESIGNATION, 0);
    EXPECT_EQ(apUp[0]->s8GEN_LEAGUE_DESIGNATION, 1);
    EXPECT_EQ(StDisp_GetSelectMarkers(1, nullptr), 0);

    // Nothing marked: an empty list, no cost, nobody acted on.
    dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                 _PromptReleaseChoice_DialogCallback);
    EXPECT_NE(std::string(dialog_GetText()).find("a cost of 0 BP's: .  Proceed?"),
              std::string::npos);
    DMV_DriverAnswer(1);
}

// The scouting comparison starts at the next club (29 wraps to 0) and the shoulders step it; the
// rosters view's shoulders switch between the two clubs.
TEST_F(SeasonLineupsTest, ScoutingAndRostersViewClubs)
{
    for (const int iTeam : {5, 29})
    {
        SCOPED_TRACE(iTeam);
        _seasonCBHInfo.iCurrentTeamInx = iTeam;
        DMV_DriverGoTo(dmvsym_Season_Scouting_Menu);
        const int iNext = (iTeam + 1) % SEASON_CLUB_CNT;
        EXPECT_EQ(_seasonCBHInfo.iCurrentTeamInx2, iNext);
        EXPECT_EQ(StDisp_GetTeam(1), iNext);
        int bAnswered = 0;
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_HomeTeamLogo, &bAnswered), iNext);
        EXPECT_EQ(DMV_DriverIntRequest(dmvsym_AwayTeamLogo, &bAnswered), iTeam);
        _Press(dmvsym_leftTrigger);
        _Press(dmvsym_leftTrigger);
        EXPECT_EQ(_seasonCBHInfo.iCurrentTeamInx2, (iTeam + SEASON_CLUB_CNT - 1) % SEASON_CLUB_CNT);
    }

    _seasonCBHInfo.iCurrentTeamInx = kClub;
    _seasonCBHInfo.iCurrentTeamInx2 = kOtherClub;
    DMV_DriverGoTo(dmvsym_Season_Rosters_Menu);
    EXPECT_EQ(StDisp_GetTeam(0), kOtherClub);
    _Press(dmvsym_rightTrigger);
    EXPECT_EQ(StDisp_GetTeam(0), kClub);
    _Press(dmvsym_leftTrigger);
    EXPECT_EQ(StDisp_GetTeam(0), kOtherClub);
}
