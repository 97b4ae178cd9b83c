// Season_CBH: the messages answered before any screen is looked at (the background logo, the
// movie's alternate-path enquiry), the screen table and its hand-over to the screens' own
// handling, and what several season screens share: the team name, the human clubs stepped with
// the shoulder buttons, the menu-sound filters, the dirty marks and the save check on leaving.

#include "src/season_screens/SeasonScreens.h"

#include <cstring>

#include "src/core/save/SaveGame.h"
#include "src/movie/DMV.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

int _bOnMinorRoster = 0;
int _bResetNewsFilter = 0;

namespace
{

// The draft screen's background shows the league's logo, not a club's.
constexpr int kDraftLogo = 34;

struct _tScreenEntry
{
    dmvSymbolType screen;
    Season_tScreenGroup group;
};

// The handler's 63 screens.
constexpr _tScreenEntry _aScreenTable[] = {
    {dmvsym_Season_SetRules_Menu, Season_kSetRules},
    {dmvsym_Season_PickTeams_Menu, Season_kPickTeams},
    {dmvsym_Franchise_PickTeam_Menu, Season_kPickTeams},
    {dmvsym_Season_Main_Menu, Season_kMenus},
    {dmvsym_Season_Setup_Menu, Season_kMenus},
    {dmvsym_Season_GenManager_Menu, Season_kMenus},
    {dmvsym_Season_League_Menu, Season_kMenus},
    {dmvsym_Season_Management_Menu, Season_kMenus},
    {dmvsym_Season_Statistics_Menu, Season_kMenus},
    {dmvsym_Season_MainPost_Menu, Season_kMenus},
    {dmvsym_Franchise_MainPost_Menu, Season_kMenus},
    {dmvsym_Season_PostManager_Menu, Season_kMenus},
    {dmvsym_Franchise_PostManagement_Menu, Season_kMenus},
    {dmvsym_Season_PostStatistics_Menu, Season_kMenus},
    {dmvsym_Franchise_PostStatistics_Menu, Season_kMenus},
    {dmvsym_Trny_Play_Menu, Season_kMenus},
    {dmvsym_Season_Schedule_Menu, Season_kCalendar},
    {dmvsym_Franchise_Schedule_Menu, Season_kCalendar},
    {dmvsym_Season_Day_Menu, Season_kCalendar},
    {dmvsym_Franchise_Day_Menu, Season_kCalendar},
    {dmvsym_Franchise_Simulation_Menu, Season_kCalendar},
    {dmvsym_Season_Sub1_Menu, Season_kLineup},
    {dmvsym_Season_Sub2_Menu, Season_kLineup},
    {dmvsym_Season_Sub3_Menu, Season_kLineup},
    {dmvsym_Season_Sub4_Menu, Season_kLineup},
    {dmvsym_Season_Sub5_Menu, Season_kLineup},
    {dmvsym_Franchise_Sub1_Menu, Season_kLineup},
    {dmvsym_Franchise_Sub2_Menu, Season_kLineup},
    {dmvsym_Franchise_Sub3_Menu, Season_kLineup},
    {dmvsym_Franchise_Sub4_Menu, Season_kLineup},
    {dmvsym_Franchise_Sub5_Menu, Season_kLineup},
    {dmvsym_Trny_Sub1_Menu, Season_kLineup},
    {dmvsym_Trny_Sub2_Menu, Season_kLineup},
    {dmvsym_Season_PitcherRotation_Menu, Season_kRosters},
    {dmvsym_Franchise_PitcherRotation_Menu, Season_kRosters},
    {dmvsym_Trny_PitcherRotation_Menu, Season_kRosters},
    {dmvsym_Season_Major_Roster, Season_kRosters},
    {dmvsym_Season_Minor_Roster, Season_kRosters},
    {dmvsym_Franchise_Major_Roster, Season_kRosters},
    {dmvsym_Franchise_Minor_Roster, Season_kRosters},
    {dmvsym_Season_Rosters_Menu, Season_kRosters},
    {dmvsym_Franchise_Rosters_Menu, Season_kRosters},
    {dmvsym_Season_Scouting_Menu, Season_kRosters},
    {dmvsym_Franchise_Scouting_Menu, Season_kRosters},
    {dmvsym_Season_TradeRoster_Menu, Season_kTrades},
    {dmvsym_Franchise_TradeRoster_Menu, Season_kTrades},
    {dmvsym_Season_TradeInfo_Menu, Season_kTrades},
    {dmvsym_Franchise_TradeInfo_Menu, Season_kTrades},
    {dmvsym_Season_News_Menu, Season_kTrades},
    {dmvsym_Franchise_News_Menu, Season_kTrades},
    {dmvsym_Season_InjuredReserve_Menu, Season_kTrades},
    {dmvsym_Franchise_InjuredReserve_Menu, Season_kTrades},
    {dmvsym_Season_AllStar_Menu, Season_kTrades},
    {dmvsym_Franchise_AllStar_Menu, Season_kTrades},
    {dmvsym_Season_Draft_Menu, Season_kDraft},
    {dmvsym_Season_UserDraft_Menu, Season_kUserDraft},
    {dmvsym_Season_Draft_Roster_Menu, Season_kDraftRoster},
    {dmvsym_Season_FreeAgent_Menu, Season_kFreeAgent},
    {dmvsym_Season_TeamSummary_Menu, Season_kTeamSummary},
    {dmvsym_Season_IndividualAwards_Menu, Season_kIndividualAwards},
    {dmvsym_Season_AwardContenders_Menu, Season_kAwardContenders},
    {dmvsym_Franchise_AwardContenders_Menu, Season_kAwardContenders},
    {dmvsym_Franchise_CareerStatsGraph_Menu, Season_kCareerGraph},
};
static_assert(sizeof(_aScreenTable) / sizeof(_aScreenTable[0]) == 63);

// The menus that answer the team name.
bool _IsSeasonMenu(dmvSymbolType screen)
{
    return screen == dmvsym_Season_Main_Menu || screen == dmvsym_Season_Setup_Menu ||
           screen == dmvsym_Season_GenManager_Menu || screen == dmvsym_Season_League_Menu ||
           screen == dmvsym_Season_Management_Menu;
}

// A season's screens mark the game changed; shown without a season (by the tools) there is
// nothing to save.
void _MakeDirty()
{
    if (Season_GetCurrentSeason() != nullptr)
        SaveGame_MakeDirty();
}

int _HumanCnt()
{
    const Season_tSeason* s = Season_GetCurrentSeason();
    return s != nullptr ? s->choices.iPlayerCnt : 0;
}

// The club whose logo the background shows while a season exists.
int _BackgroundLogo(dmvSymbolType screen)
{
    if (screen == dmvsym_Season_PickTeams_Menu || screen == dmvsym_Franchise_PickTeam_Menu)
    {
        const Season_tSeason* s = Season_GetCurrentSeason();
        const int iRow = Rules_GetDataRow();
        // A row past the human players' (or a bad count) shows the current club.
        if (iRow >= 0 && iRow < s->choices.iPlayerCnt && iRow < SEASON_CLUB_CNT)
        {
            const int iTeam = s->aTeamList[iRow].iTeamInx;
            if (iTeam >= 0 && iTeam < SEASON_CLUB_CNT)
                return iTeam;
        }
        return Season_GetCurrentTeam(0);
    }
    if (Franchise_IsFranchiseMode())
        return Franchise_GetTeam();
    if (screen == dmvsym_Season_Draft_Menu)
        return kDraftLogo;
    return Season_GetCurrentTeam(0);
}

void* _TeamName(DMV_CallBackInfo* pInfo)
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(Season_GetCurrentTeam(0));
    if (pTeam == nullptr)
        return DMV_AnswerText(pInfo, "%s", "");
    // The record's names need not end in a NUL.
    return DMV_AnswerText(
        pInfo, "%.*s %.*s", int(strnlen(pTeam->aLOCATION, sizeof(pTeam->aLOCATION))),
        pTeam->aLOCATION, int(strnlen(pTeam->aNAME, sizeof(pTeam->aNAME))), pTeam->aNAME);
}

// What the menus share: the team name and the current club kept on a human club; the rest is
// each menu's own (SeasonMenus.cpp).
void* _Menus(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    if (pInfo->action == dmvsym_startOfScreen && _IsSeasonMenu(screen) &&
        Season_GetCurrentSeason() != nullptr && _HumanCnt() > 0)
        Season_SetNextHumanTeamForCBH(0);
    if (pInfo->action == dmvsym_stringDataRequest && pInfo->field == dmvsym_TeamName_Field &&
        _IsSeasonMenu(screen))
        return _TeamName(pInfo);
    return Season_HandleMenus(pInfo);
}

// The shared field answers of the lineup, roster, rotation and trade screens.
void* _SharedFields(DMV_CallBackInfo* pInfo, Season_tScreenGroup group)
{
    const dmvSymbolType field = pInfo->field;
    switch (pInfo->action)
    {
    case dmvsym_intDataRequest:
        if (field == dmvsym_BG_Logo)
            return DMV_AnswerInt(group == Season_kLineup ? Season_GetCurrentTeam(0)
                                                         : StDisp_GetTeam(0));
        if (field == dmvsym_Team20_Field || field == dmvsym_Team21_Field)
            return DMV_AnswerInt(Season_GetCurrentTeam(field == dmvsym_Team21_Field));
        if (field >= dmvsym_TIC_A && field <= dmvsym_TICL_A)
            return DMV_AnswerInt(StDisp_GetRating(0, field - dmvsym_TIC_A));
        if (field >= dmvsym_TIC_B && field <= dmvsym_TICL_B)
            return DMV_AnswerInt(StDisp_GetRating(1, field - dmvsym_TIC_B));
        return nullptr;
    case dmvsym_stringDataRequest:
        if ((field == dmvsym_TradeTeam1_Field || field == dmvsym_TradeTeam2_Field) &&
            pInfo->buffer != nullptr && pInfo->bufferSize > DMV_kTextOffset)
        {
            char* pText = reinterpret_cast<char*>(pInfo->buffer) + DMV_kTextOffset;
            const unsigned int nRoom = unsigned(pInfo->bufferSize - DMV_kTextOffset);
            if (StDisp_GetFieldText(pText, nRoom < 2048 ? nRoom : 2048,
                                    field == dmvsym_TradeTeam2_Field ? 1 : 0, field) == nullptr)
                pText[0] = '\0';
            pInfo->buffer[0] = DMV_kTextOffset;
            return pInfo->buffer;
        }
        return nullptr;
    case dmvsym_filmLoopInfoRequest:
    {
        int nSlot = -1;
        if (field == dmvsym_BulletPoint_Green1_Pix)
            nSlot = 0;
        else if (field == dmvsym_BulletPoint_Green2_Pix)
            nSlot = 1;
        else if (field == dmvsym_BulletPoint_Green3_Pix)
        {
            const dmvSymbolType s = pInfo->subSectionID;
            const bool bTwoSlots = s == dmvsym_Season_Sub1_Menu || s == dmvsym_Season_Sub2_Menu ||
                                   s == dmvsym_Franchise_Sub1_Menu ||
                                   s == dmvsym_Franchise_Sub2_Menu || s == dmvsym_Trny_Sub1_Menu ||
                                   s == dmvsym_Trny_Sub2_Menu;
            nSlot = group == Season_kLineup && bTwoSlots ? 1 : 2;
        }
        if (nSlot < 0)
            return nullptr;
        return StDisp_MakeSelectDots(nSlot, DMV_FilmLoopOf(pInfo));
    }
    default: return nullptr;
    }
}

// The pad's cross reaches these screens as the advance key; it is their action key (start
// advances).
DMV_CallBackInfo _WithActionKey(const DMV_CallBackInfo* pInfo)
{
    DMV_CallBackInfo info = *pInfo;
    if (Sub_IsPadActionKey(pInfo))
        info.action = dmvsym_actionButton;
    return info;
}

// A lineup screen's own answer, else the group's shared fields, else the depth-chart editor's.
void* _LineupGroup(DMV_CallBackInfo* pInfo)
{
    DMV_CallBackInfo info = _WithActionKey(pInfo);
    void* pAnswer = Season_HandleLineupScreens(&info);
    void* pShared = _SharedFields(&info, Season_kLineup);
    if (pAnswer != nullptr)
        return pAnswer;
    if (pShared != nullptr)
        return pShared;
    return Sub_HandleLineupAdj(&info);
}

void* _RosterGroup(DMV_CallBackInfo* pInfo)
{
    DMV_CallBackInfo info = _WithActionKey(pInfo);
    void* pAnswer = Season_HandleRosterScreens(&info);
    void* pShared = _SharedFields(&info, Season_kRosters);
    return pAnswer != nullptr ? pAnswer : pShared;
}

}  // namespace

Season_tScreenGroup Season_GetScreenGroup(dmvSymbolType screen)
{
    for (const _tScreenEntry& e : _aScreenTable)
        if (e.screen == screen)
            return e.group;
    return Season_kNone;
}

int Season_GetSoundMask(dmvSymbolType screen)
{
    const int iHumans = _HumanCnt();
    switch (screen)
    {
    case dmvsym_Season_SetRules_Menu: return 2;
    case dmvsym_Season_PickTeams_Menu:
    case dmvsym_Franchise_PickTeam_Menu: return 18;
    case dmvsym_Season_Main_Menu: return iHumans >= 2 ? 37 : 39;
    case dmvsym_Season_Setup_Menu: return 35;
    case dmvsym_Season_GenManager_Menu:
    case dmvsym_Season_Management_Menu: return iHumans >= 2 ? 33 : 35;
    case dmvsym_Season_MainPost_Menu:
    case dmvsym_Franchise_MainPost_Menu:
    case dmvsym_Season_Statistics_Menu: return 39;
    case dmvsym_Season_Scouting_Menu:
    case dmvsym_Franchise_Scouting_Menu:
    case dmvsym_Season_PitcherRotation_Menu:
    case dmvsym_Franchise_PitcherRotation_Menu:
    case dmvsym_Trny_PitcherRotation_Menu: return 0;
    case dmvsym_Season_Rosters_Menu:
    case dmvsym_Franchise_Rosters_Menu:
    case dmvsym_Season_News_Menu:
    case dmvsym_Franchise_News_Menu:
    case dmvsym_Season_InjuredReserve_Menu:
    case dmvsym_Franchise_InjuredReserve_Menu:
    case dmvsym_Season_Sub4_Menu:
    case dmvsym_Franchise_Sub4_Menu: return 8;
    case dmvsym_Season_Sub1_Menu:
    case dmvsym_Season_Sub2_Menu:
    case dmvsym_Season_Sub3_Menu:
    case dmvsym_Season_Sub5_Menu:
    case dmvsym_Franchise_Sub1_Menu:
    case dmvsym_Franchise_Sub2_Menu:
    case dmvsym_Franchise_Sub3_Menu:
    case dmvsym_Franchise_Sub5_Menu:
    case dmvsym_Trny_Sub1_Menu:
    case dmvsym_Trny_Sub2_Menu:
    case dmvsym_Franchise_Simulation_Menu: return 24;
    case dmvsym_Season_Schedule_Menu:
    case dmvsym_Franchise_Schedule_Menu:
    case dmvsym_Season_Minor_Roster:
    case dmvsym_Franchise_Minor_Roster: return 10;
    case dmvsym_Season_Day_Menu:
    case dmvsym_Franchise_Day_Menu: return 11;
    case dmvsym_Season_TradeRoster_Menu:
    case dmvsym_Franchise_TradeRoster_Menu:
    case dmvsym_Season_TradeInfo_Menu:
    case dmvsym_Franchise_TradeInfo_Menu: return 40;
    default: return -1;
    }
}

void* Season_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType screen = pInfo->subSectionID;
    const Season_tScreenGroup group = Season_GetScreenGroup(screen);

    // 1. The background's logo, whenever a season exists (a franchise screen's message that the
    // franchise handler answered never gets here).
    if (pInfo->action == dmvsym_intDataRequest && pInfo->field == dmvsym_BG_Logo &&
        Season_GetCurrentSeason() != nullptr)
        return DMV_AnswerInt(_BackgroundLogo(screen));
    // 2. The calendar's jump to the day list is taken once.
    if (pInfo->action == dmvsym_takeAltPathEnquiry && _seasonCBHInfo.iAltPathFlag != 0)
    {
        _seasonCBHInfo.iAltPathFlag = 0;
        return DMV_AnswerInt(1);
    }
    // 3. The screen's own handling.
    if (group == Season_kNone)
        return nullptr;
    // The lineup screens set their own filter: screen 3 only when it is set up afresh.
    if (pInfo->action == dmvsym_startOfScreen && group != Season_kLineup)
    {
        const int iMask = Season_GetSoundMask(screen);
        if (iMask >= 0)
            Preg_FilterSwitchAudio(unsigned(iMask));
    }
    if (pInfo->action == dmvsym_startOfScreen &&
        (screen == dmvsym_Season_Schedule_Menu || screen == dmvsym_Franchise_Schedule_Menu))
        _MakeDirty();
    switch (group)
    {
    case Season_kSetRules: return Season_HandleRulesScreen(pInfo);
    case Season_kPickTeams: return Season_HandlePickTeamsScreen(pInfo);
    case Season_kMenus: return _Menus(pInfo);
    case Season_kCalendar: return Season_HandleCalendar(pInfo);
    case Season_kLineup: return _LineupGroup(pInfo);
    case Season_kRosters: return _RosterGroup(pInfo);
    case Season_kTrades: return _SharedFields(pInfo, group);
    // The summary and award screens are answered by the summary handler, which the front end's
    // list tries before this one: handing them over again would act twice on one message. The
    // drafts, free agency and the career graph are answered by their own screens'
    // handling as it is built; until then their messages are not this handler's.
    default: return nullptr;
    }
}
