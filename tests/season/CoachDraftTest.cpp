// The coach draft: round orders, the rounds the switches give, complete clubs passed over, the
// computer's picks and the pick dialog running a whole first-year draft.

#include <algorithm>
#include <map>
#include <set>

#include "src/core/memory/Mem.h"
#include "src/core/util/CallLog.h"
#include "tests/season/CoachFixture.h"

namespace
{
// A rand value whose fraction r = v / 2^31 lands in the middle of (int)(n x r) == i.
int _FractionFor(int i, int n)
{
    return static_cast<int>((i + 0.5) / n * 2147483648.0);
}

int _FreeCnt()
{
    int n = 0;
    for (int i = 0; i < Coach_GetCoachCnt(); ++i)
        n += Coach_GetCoachByInx(i)->s8GEN_TEAMINX == -1;
    return n;
}

// The pick dialog's text as the screen asks for it, which also allows the next pick.
std::string _DialogText()
{
    char aText[COACH_REPORT_TEXT_MAX];
    _AI_Selection_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, aText);
    return aText;
}

// Runs the draft with the computer picking for everybody; answers {round, club} of each pick.
std::vector<std::pair<int, int>> _RunAutoDraft()
{
    std::vector<std::pair<int, int>> picks;
    _pDraftInfo->iAutoDraft = 1;
    for (int iGuard = 0; _pDraftInfo != nullptr && iGuard < 2000; ++iGuard)
    {
        const int nFree = _FreeCnt();
        _AI_Selection_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_StartOfFrame, 0,
                                     nullptr);
        if (_FreeCnt() < nFree)
            picks.push_back({_pDraftInfo->iDraftRound, _pDraftInfo->iCurrentTeam});
        (void)_DialogText();
    }
    return picks;
}
}  // namespace

TEST_F(CoachTest, EveryRoundOrderVisitsEachClubOnce)
{
    _tDraftInfo d;
    for (int iStart = 0; iStart < 30; ++iStart)
        for (int iStep = 1; iStep <= 29; ++iStep)
        {
            std::memset(&d, 0, sizeof(d));
            d.iDraftTeamInx = 29;
            d.iDraftRound = 2;
            d.bInitial = 1;
            _pDraftInfo = &d;
            const int aScript[] = {_FractionFor(iStart, 30), _FractionFor(iStep - 1, 29)};
            Rand_SetScript(aScript, 2);
            _CycleDraftTeamInx();
            _pDraftInfo = nullptr;
            ASSERT_EQ(Rand_ScriptLeft(), 0);
            ASSERT_EQ(d.iDraftRound, 3);
            EXPECT_EQ(d.iCurrentTeam, iStart);
            std::vector<int> order(d.aiDraftOrderTab[2], d.aiDraftOrderTab[2] + 30);
            EXPECT_EQ(order[1], iStart + iStep < 30    ? iStart + iStep
                                : iStart + iStep == 30 ? iStep - 1
                                                       : iStart + iStep - 31)
                << iStart << " + " << iStep;
            std::sort(order.begin(), order.end());
            for (int i = 0; i < 30; ++i)
                ASSERT_EQ(order[size_t(i)], i) << "start " << iStart << " step " << iStep;
        }
}

TEST_F(CoachTest, SwitchesGiveFiveFourOrOneRounds)
{
    struct
    {
        bool bCoaching, bScouting;
        int nRounds;
        std::string sTypes;  // the types drafted
    } const aCases[] = {
        {true, true, 5, "HBPMS"},
        {true, false, 4, "HBPM"},
        {false, true, 1, "S"},
    };
    for (const auto& c : aCases)
    {
        UseFranchise(SEASON_FIRST_YEAR, 3, c.bCoaching, c.bScouting);
        std::vector<Coach_tDBForm> coaches = FreeCoaches(31);
        for (int iTeam = 0; iTeam < 30; ++iTeam)  // the first year frees everybody
            coaches[size_t(iTeam)].s8GEN_TEAMINX = int8_t(iTeam);
        ASSERT_TRUE(LoadCoaches(coaches));
        // Coaching off: the franchise's switch alone, with the records loaded.
        ASSERT_EQ(Coach_IsCoachingOn(), c.bCoaching ? 1 : 0);
        ASSERT_TRUE(_InitCoachDraft());
        for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
        {
            const bool bInPlay = c.sTypes.find("HBPMS"[iType]) != std::string::npos;
            EXPECT_EQ(Coach_GetDraftSlot(iType)->pCoach == nullptr, bInPlay) << iType;
        }
        const auto picks = _RunAutoDraft();
        EXPECT_EQ(_pDraftInfo, nullptr);
        std::set<int> rounds;
        std::map<int, int> perClub;
        for (auto [iRound, iTeam] : picks)
        {
            rounds.insert(iRound);
            ++perClub[iTeam];
        }
        EXPECT_EQ(int(rounds.size()), c.nRounds);
        EXPECT_EQ(*rounds.rbegin(), COACH_DRAFT_END_ROUND - 1);
        EXPECT_EQ(perClub.size(), 30u);
        for (auto [iTeam, n] : perClub)
            EXPECT_EQ(n, c.nRounds) << iTeam;
        for (int iTeam = 0; iTeam < 30; ++iTeam)
            for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
                EXPECT_EQ(Coach_GetCoach(iTeam, iType) != nullptr,
                          c.sTypes.find("HBPMS"[iType]) != std::string::npos)
                    << iTeam << " " << iType;
        // The user's slots follow his picks, one of each type drafted.
        for (char cType : c.sTypes)
        {
            const Coach_tDraftSlot* s = Coach_GetDraftSlot(_CoachTypeOfLetter(cType));
            ASSERT_NE(s->pCoach, nullptr) << cType;
            EXPECT_EQ(s->pCoach->cGEN_IS_A_SCOUT, cType);
            EXPECT_EQ(s->pCoach->s8GEN_TEAMINX, 3);
        }
    }
}

TEST_F(CoachTest, LaterYearsPassOverCompleteClubs)
{
    UseFranchise(SEASON_FIRST_YEAR + 1, 0);
    std::vector<Coach_tDBForm> coaches;
    for (int iTeam = 0; iTeam < 30; ++iTeam)
        for (char cType : std::string("HBPMS"))
            if (!(iTeam == 12 && cType == 'P') && !(iTeam == 20 && cType == 'S'))
                coaches.push_back(MakeCoach((std::to_string(iTeam) + cType).c_str(), cType, iTeam));
    for (const Coach_tDBForm& c : FreeCoaches(2))
        coaches.push_back(c);
    ASSERT_TRUE(LoadCoaches(coaches));
    ASSERT_TRUE(_InitCoachDraft());
    EXPECT_EQ(_pDraftInfo->bInitial, 0);
    // The user's complete staff fills his slots.
    for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
        EXPECT_EQ(Coach_GetDraftSlot(iType)->pCoach, Coach_GetCoach(0, iType));
    const auto picks = _RunAutoDraft();
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(std::set<int>({picks[0].second, picks[1].second}), std::set<int>({12, 20}));
    EXPECT_STREQ(Coach_GetCoach(12, _kPitchingCoach)->aGEN_NAME, "P0");
    EXPECT_STREQ(Coach_GetCoach(20, _kScout)->aGEN_NAME, "S0");
    EXPECT_EQ(_pDraftInfo, nullptr);
    EXPECT_TRUE(CallLog_Contains("Franchise_GotoPlayerProgressScreen"));
}

TEST_F(CoachTest, ComputerPicksTheBestAffordableElseTheFirstSeen)
{
    struct
    {
        int iBudgetDraw;  // budget = draw % 26 + 5
        const char* pszWant;
    } const aCases[] = {
        {0, "Bat One"},     // budget 5: nobody affordable, the first free coach seen
        {25, "Bat Two"},    // budget 30: the best rated of the types lacking
        {13, "Pitch One"},  // budget 18: Bat Two (19) is too dear
    };
    for (const auto& c : aCases)
    {
        UseFranchise(SEASON_FIRST_YEAR + 1, 0);
        std::vector<Coach_tDBForm> coaches;
        for (char cType : std::string("HMS"))
            coaches.push_back(MakeCoach((std::string("Own ") + cType).c_str(), cType, 3));
        coaches.push_back(MakeCoach("Pitch One", 'P', -1, 92, 90));  // salary 18, rating 92
        coaches.push_back(MakeCoach("Bat One", 'B', -1, 90, 85));    // salary 17, rating 85
        coaches.push_back(MakeCoach("Bat Two", 'B', -1, 95, 95));    // salary 19, rating 95
        coaches.push_back(MakeCoach("Boss", 'H', -1, 20, 20));       // not lacking
        ASSERT_TRUE(LoadCoaches(coaches));
        ASSERT_TRUE(_InitCoachDraft());
        _pDraftInfo->iCurrentTeam = 3;
        const int aScript[] = {c.iBudgetDraw};
        Rand_SetScript(aScript, 1);
        Coach_tDBForm* pPick = _AI_DraftCoach();
        ASSERT_NE(pPick, nullptr);
        EXPECT_STREQ(pPick->aGEN_NAME, c.pszWant) << c.iBudgetDraw;
        EXPECT_EQ(pPick->s8GEN_TEAMINX, 3);
        _EndCoachDraft();
    }
    // A club lacking nothing picks nobody.
    ASSERT_TRUE(_InitCoachDraft());
    _pDraftInfo->iCurrentTeam = 7;
    Scout_SetScoutingOn(0);
    FranchiseTest_Use(SEASON_FIRST_YEAR + 1, 0)->choices.bCoachesOn = 0;
    EXPECT_EQ(_AI_DraftCoach(), nullptr);
}

TEST_F(CoachTest, FirstYearDraftThroughThePickDialog)
{
    UseFranchise(SEASON_FIRST_YEAR, 7);
    ASSERT_TRUE(LoadCoaches(FreeCoaches(31)));
    const size_t nHeapFree = Mem_HeapAvailableBytes();
    CallLog_Clear();
    ASSERT_TRUE(_InitCoachDraft());
    EXPECT_EQ(_pDraftInfo->iDraftRound, 0);
    EXPECT_EQ(_pDraftInfo->iDraftTeamInx, 30);
    EXPECT_EQ(_pDraftInfo->bInitial, 1);
    // The computer picks until the user's club is up; then the dialog leaves the pick to him.
    int nPicks = 0;
    std::string sText;
    for (int i = 0; i < 200; ++i)
    {
        const int nFree = _FreeCnt();
        _AI_Selection_DialogCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_StartOfFrame, 0,
                                     nullptr);
        if (_FreeCnt() == nFree && _pDraftInfo->iCurrentTeam == 7)
            break;
        ASSERT_EQ(_FreeCnt(), nFree - 1);
        ++nPicks;
        sText = _DialogText();
    }
    ASSERT_EQ(_pDraftInfo->iCurrentTeam, 7);
    EXPECT_LT(nPicks, 30);
    EXPECT_NE(sText.find(" have drafted "), std::string::npos) << sText;
    EXPECT_EQ(Coach_GetCoach(7, _kHeadCoach), nullptr);
    // His choice on the screen, then the computer takes over for him too.
    _coachRecordsGuru.iDraftSlotInx = _kMinorsCoach;
    SearchCriteria_FreeCoaches[1].nValue = 'M';
    Coach_tDBForm* pMine = *Coach_GetNextCoach(nullptr, SearchCriteria_FreeCoaches, 0);
    Coach_SignCoach(pMine, 7);
    EXPECT_EQ(Coach_GetDraftSlot(_kMinorsCoach)->pCoach, pMine);
    const auto picks = _RunAutoDraft();
    EXPECT_EQ(picks.size() + size_t(nPicks) + 1, 150u);
    for (int iTeam = 0; iTeam < 30; ++iTeam)
        EXPECT_EQ(_CoachDraftOpenTypes(iTeam), 0) << iTeam;
    for (int iType = 0; iType < _kCoachTypeCnt; ++iType)
        EXPECT_EQ(Coach_GetDraftSlot(iType)->pCoach, Coach_GetCoach(7, iType)) << iType;
    EXPECT_TRUE(CallLog_Contains("Franchise_GotoScreenAfterCoaches"));
    EXPECT_EQ(Mem_HeapAvailableBytes(), nHeapFree);  // the draft's heap mark is popped
}
