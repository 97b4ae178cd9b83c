// Setting a display slot up for a screen, the small setters and getters of the page state, the
// draft field lists, and the field-text contract with the page makers.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "src/audio/AudioEffects.h"
#include "src/movie/Font.h"
#include "src/season/Coach.h"
#include "src/season/Draft.h"
#include "src/season/Finance.h"
#include "src/season/FreeAgency.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

// These six point at shared key lists and own nothing. They are null until _SetDraftFields chooses
// a family of lists, which StDisp_SetScreen makes happen before any screen adjustment reads them.
// The two roster lists serve the draft roster screens through StDisp_SetSide.
Stats_tAccessKey* _aDraftNonPitcherRatingFields = nullptr;
Stats_tAccessKey* _aDraftNonPitcherStatsFields = nullptr;
Stats_tAccessKey* _aDraftPitcherRatingFields = nullptr;
Stats_tAccessKey* _aDraftPitcherStatsFields = nullptr;
Stats_tAccessKey* _aDraftRosterNonPitcherRatingFields = nullptr;
Stats_tAccessKey* _aDraftRosterPitcherRatingFields = nullptr;

namespace
{

// Indexed from 0, so month 0 is January and month 11 December.
constexpr const char* _aMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

bool _IsIn(dmvSymbolType s, std::initializer_list<dmvSymbolType> screens)
{
    return std::find(screens.begin(), screens.end(), s) != screens.end();
}

// The record getters of the team, user and coach databases, behind the player records' types.
float _TeamFloat(Stats_tDBForm* p, int iKey)
{
    // The cast is right only while the slot lists team records. A screen that installs these
    // getters must therefore also have a print function and criteria that work on teams; the user
    // and coach getters below have the same condition.
    return Stats_TeamDB_GetFloatFieldByKey(reinterpret_cast<Stats_tTeamDBForm*>(p), iKey);
}
intptr_t _TeamInt(Stats_tDBForm* p, int iKey)
{
    return Stats_TeamDB_GetIntFieldByKey(reinterpret_cast<Stats_tTeamDBForm*>(p), iKey);
}
float _UserFloat(Stats_tDBForm* p, int iKey)
{
    return User_GetFloatFieldByKey(reinterpret_cast<User_tDBForm*>(p), iKey);
}
intptr_t _UserInt(Stats_tDBForm* p, int iKey)
{
    return User_GetIntFieldByKey(reinterpret_cast<User_tDBForm*>(p), iKey);
}
float _CoachFloat(Stats_tDBForm* p, int iKey)
{
    return Coach_GetFloatFieldByKey(reinterpret_cast<Coach_tDBForm*>(p), iKey);
}
intptr_t _CoachInt(Stats_tDBForm* p, int iKey)
{
    return Coach_GetIntFieldByKey(reinterpret_cast<Coach_tDBForm*>(p), iKey);
}

// The three functions are set together because they must read the same database: a key tested by
// one database and fetched by another would be read from a record of the wrong type.
void _PlayerGetters(_tStatsPageInfo* p)
{
    p->pIntCheckFunction = Stats_FieldIsAnInt;
    p->pFloatFieldFunction = Stats_GetFloatFieldByKey;
    p->pIntFieldFunction = Stats_GetIntFieldByKey;
}
void _TeamGetters(_tStatsPageInfo* p)
{
    p->pIntCheckFunction = Stats_TeamDB_FieldIsAnInt;
    p->pFloatFieldFunction = _TeamFloat;
    p->pIntFieldFunction = _TeamInt;
}
void _UserGetters(_tStatsPageInfo* p)
{
    p->pIntCheckFunction = User_FieldIsAnInt;
    p->pFloatFieldFunction = _UserFloat;
    p->pIntFieldFunction = _UserInt;
}
void _CoachGetters(_tStatsPageInfo* p)
{
    p->pIntCheckFunction = Coach_FieldIsAnInt;
    p->pFloatFieldFunction = _CoachFloat;
    p->pIntFieldFunction = _CoachInt;
}

// The slot's criteria become a copy of a list; a list longer than the slot's five entries
// leaves an empty list (every record matches) rather than a cut one.
void _SetCriteria(_tStatsPageInfo* p, const Stats_tAccessInfo* pList)
{
    if (!Stats_CopyAccessInfo(p->aAccessInfo, StDisp_kCriteriaCnt, pList))
        p->aAccessInfo[0] = {Stats_kNull_Key, 0};
}

void _RowByScreen(_tStatsPageInfo* p)
{
    // Set during the screen adjustments and cleared again by the next StDisp_SetScreen of the
    // slot; the column flag below works the same way.
    p->bRowHandledByScreen = 1;
}
void _ColByScreen(_tStatsPageInfo* p)
{
    p->bColHandledByScreen = 1;
}

// Returns the slot's toggle set to its first field list and shows that list. The set is a shared
// object, so the reset is seen by any other slot pointing at it. A slot without a set keeps the
// fields it has.
void _TF_Init(_tStatsPageInfo* p)
{
    if (p->pToggleFields == nullptr)
        return;
    p->pToggleFields->iInx = 0;
    // An if written as an expression: when the set has no first list, the slot's fields are left
    // alone.
    p->pToggleFields->pFields[0] != nullptr ? void(p->pPrintFields = p->pToggleFields->pFields[0])
                                            : void();
}

// The exhibition statistics screens have no rows of their own: they take their season twins'.
dmvSymbolType _SettingsScreen(dmvSymbolType nScreen)
{
    // Only the search for the settings row uses the twin. The slot's nCurrentScreen keeps the
    // exhibition symbol, so _Adjust and the setters still tell the two apart.
    switch (nScreen)
    {
    case dmvsym_Player_Stats_Menu: return dmvsym_Season_PlayerStats_Menu;
    case dmvsym_Team_Stats_Menu: return dmvsym_Season_TeamStats_Menu;
    case dmvsym_Batting_Leaders_Menu:
    case dmvsym_Pitching_Leaders_Menu: return dmvsym_Season_LeagueLeaders_Menu;
    default: return nScreen;
    }
}

// These screens share _aStandingsPrintFields, whose column 3 StDisp_SetSubScreen replaces with the
// chosen statistic.
bool _IsLeadersScreen(dmvSymbolType s)
{
    return _IsIn(s, {dmvsym_Trny_League_Leaders_Menu, dmvsym_Season_LeagueLeaders_Menu,
                     dmvsym_Franchise_LeagueLeaders_Menu, dmvsym_Batting_Leaders_Menu,
                     dmvsym_Pitching_Leaders_Menu});
}

// On these screens the sub-screen number is a draft slot, which decides the third criterion and
// the field list. StDisp_SetTeam has a similar list of its own, but without the contracts screen,
// which is filtered by team.
bool _IsDraftOrFreeAgentScreen(dmvSymbolType s)
{
    return _IsIn(s, {dmvsym_Franchise_MidSeasonFA_Menu, dmvsym_Season_FreeAgent_Menu,
                     dmvsym_Franchise_Contracts_Menu, dmvsym_Franchise_Free_Agent_Draft_Menu,
                     dmvsym_Season_UserDraft_Menu, dmvsym_Franchise_RookieDraft_Menu,
                     dmvsym_Franchise_Draft_Menu});
}

bool _IsCardScreen(dmvSymbolType s)
{
    return _IsIn(s, {dmvsym_Player_Card_Scouting_Menu, dmvsym_Player_Card_BatStats_Menu,
                     dmvsym_Player_Card_PitchStats_Menu, dmvsym_Player_Card_Defense_Menu,
                     dmvsym_Player_Card_PitchRatings_Menu, dmvsym_Player_Card_BatRatings_Menu});
}

// Whether a leaders screen shows the batting board: the exhibition screens by their own kind,
// the others by the board chosen.
bool _IsBattingBoard(dmvSymbolType s)
{
    // The exhibition symbols name their board themselves, so the stored choice is not consulted
    // for them.
    if (s == dmvsym_Batting_Leaders_Menu || s == dmvsym_Pitching_Leaders_Menu)
        return s == dmvsym_Batting_Leaders_Menu;
    return Exhibition_IsBattingLeaders() != 0;
}

// The leaders' list of statistics on the board shown (batting or pitching).
Stats_tAccessKey* _LeadersList(dmvSymbolType s)
{
    return _IsBattingBoard(s) ? _aBattingLeadersFields : _aPitchingLeadersFields;
}

// Keys of the page's list, its sideways scroll kept so the ruler's columns stay filled.
void _ClampField(_tStatsPageInfo* p)
{
    // The last full view starts at keys minus columns. With 12 keys and 8 columns a scroll of 6 is
    // pulled back to 4; with 5 keys and 8 columns it becomes 0. A smaller scroll is left as it is.
    const int nKeys = _CountKeys(p->pPrintFields);
    const int nCols = p->pRuler != nullptr ? p->pRuler->iColumnCnt : 0;
    if (nKeys < nCols + p->nField)
        p->nField = int8_t(std::max(0, nKeys - nCols));
}

// Rewrites the list's position columns to suggested positions, for good.
Stats_tAccessKey* _SuggestedPos(Stats_tAccessKey* pKeys)
{
    // The walk stops at the null key or at kMaxKeyListLen, and a null list is returned unchanged.
    // The edit is made in the shared list, so calling this again on the same list changes nothing
    // more.
    for (int i = 0; pKeys != nullptr && i < kMaxKeyListLen && pKeys[i] != Stats_kNull_Key; ++i)
        if (pKeys[i] == Stats_kPlayer_Pos_Key)
            pKeys[i] = Stats_kPlayer_SuggestedPos_Key;
    return pKeys;
}

// Gives slots 0 to 2 of a player card their fields and ruler, by screen and slot together. Other
// slots receive only the print function.
void _CardAdjustments(_tStatsPageInfo* p, int nStatsPage, dmvSymbolType s)
{
    p->pPrintFunction = _MakePlayerCardScreen;
    // Gives the slot a panel without sounds; bNoRow also removes the row highlight symbol.
    auto set = [p](Stats_tAccessKey* pFields, const _tRuler* pRuler, bool bNoRow)
    {
        p->pPrintFields = pFields;
        p->pRuler = pRuler;
        p->bPlaySound = 0;
        if (bNoRow)
            p->tRowSym = dmvSymbolType(0);
    };
    switch (nStatsPage)
    {
    case 0:
        if (s == dmvsym_Player_Card_PitchRatings_Menu)
            set(_aPlayerCardPitchRatFields, &_aPlayerCardBatRatingsRuler, false);
        else if (s == dmvsym_Player_Card_BatRatings_Menu)
            set(_aPlayerCardBatRatsFields, &_aPlayerCardBatRatingsRuler, true);
        else if (s == dmvsym_Player_Card_Defense_Menu)
            set(_aPlayerCardFieldingStatsFields, &_aPlayerCardDefenseRuler, true);
        else if (s == dmvsym_Player_Card_PitchStats_Menu)
        {
            // The pitching and batting statistics pages bypass the helper, so they keep the sound
            // setting the caller asked for and the row highlight.
            p->pPrintFields = _aPlayerCardPitchStatsFields;
            p->pRuler = &_aPlayerCardPitchRuler;
        }
        else if (s == dmvsym_Player_Card_BatStats_Menu)
        {
            p->pPrintFields = _aPlayerCardBatStatsFields;
            p->pRuler = &_aPlayerCardBatRuler;
        }
        else
            set(_aPlayerCardGeneralFields, &_aPlayerCardGeneralRuler, true);
        break;
    case 1:
        // The ratings cards spread their groups over the slots. The pitcher's card shows pitching,
        // batting and fielding in slots 0, 1 and 2; the batter's card shows batting and fielding
        // in slots 0 and 1. Other cards put the general panel here.
        if (s == dmvsym_Player_Card_PitchRatings_Menu)
            set(_aPlayerCardBatRatsFields, &_aPlayerCardBatRatingsRuler, false);
        else if (s == dmvsym_Player_Card_BatRatings_Menu)
            set(_aPlayerCardFieldingRatsFields, &_aPlayerCardFieldingRatingsRuler, false);
        else
            set(_aPlayerCardGeneralFields, &_aPlayerCardGeneralRuler, true);
        break;
    case 2:
        // For the other cards the present fields and ruler are passed back in, so the call only
        // turns off the sounds and the row highlight.
        if (s == dmvsym_Player_Card_PitchRatings_Menu)
            set(_aPlayerCardFieldingRatsFields, &_aPlayerCardFieldingRatingsRuler, false);
        else
            set(p->pPrintFields, p->pRuler, true);
        break;
    default: break;
    }
}

// Slot 0 is the list of players to draft; slots 1 and 2 are the rating and potential panels that
// go with it.
void _DraftAdjustments(_tStatsPageInfo* p, int nStatsPage)
{
    // Written directly, not through StDisp_SetSubScreen, so no draft slot's criterion is added to
    // the list at this point.
    p->nSubScrnInx = 1;
    _SetCriteria(p, Draft_IsInitial() ? SearchCriteria_FreeMinors : SearchCriteria_NewRookies);
    // The sort reorders the database that the slots share, so doing it for slot 0 is enough.
    if (nStatsPage == 0)
        Stats_SortDBByKey(Stats_kPlayer_Rating_Key);
    p->iSide = GEvt_tSide(0);
    // Valid only because StDisp_SetScreen has already run _SetDraftFields for this screen.
    p->pPrintFields = _aDraftNonPitcherRatingFields;
    if (nStatsPage == 1 || nStatsPage == 2)
    {
        // Slot 1 takes power bar key 0 and slot 2 key 1.
        p->iPowerBarKeyInx = nStatsPage - 1;
        p->pPrintFields = _aRatingPotentialFields;
        // These panels act under slot 0's number, so a row change that goes through iScreenInx, as
        // in _UpdateDraftFields, reaches the main list instead of the panel.
        p->iScreenInx = 0;
        _RowByScreen(p);
        _ColByScreen(p);
    }
}

// The per-screen adjustments of a set-up, after the settings row.
void _Adjust(_tStatsPageInfo* p, int nStatsPage, dmvSymbolType s)
{
    // Runs after the settings row, so what is assigned here wins. It runs before _TF_Init and
    // StDisp_SetTeam, so a toggle set chosen here still supplies the first field list and criteria
    // set here still receive the team.
    const _tStatsPageInfo* p0 = &_aStatsDisplayInfoTab[0];
    switch (s)
    {
    case dmvsym_Null:
        p->tRowSym = p->tColSym = dmvSymbolType(0);
        _RowByScreen(p);
        _ColByScreen(p);
        break;
    case dmvsym_Rosters_ReleaseTeam_Menu:
        _ColByScreen(p);
        _TeamGetters(p);
        break;
    case dmvsym_Rosters_EditRoster_Menu:
        p->pToggleFields = &_EditRosterToggleFields;
        // Replaces the second criterion with position 1, so the list opens on the pitchers.
        p->aAccessInfo[1] = {Stats_kPlayer_Pos_Key, 1};
        break;
    case dmvsym_Franchise_CoachSigning_Menu:
        // The type is narrowed to a byte before widening, so a negative value is not
        // sign-extended: -1 would become 255 and not 4294967295.
        Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kCoachScout_Key,
                                  uint32_t(uint8_t(FA_GetCurCoachType())));
        _CoachGetters(p);
        break;
    case dmvsym_Franchise_Coaches_Scouts_Menu: _CoachGetters(p); break;
    case dmvsym_UR_Highscores_Menu:
        // A step of 0 over 8 sub-screens stays on the present one but still sorts the users by its
        // key. It relies on nCurrentScreen being set already.
        StDisp_ChangeSubScreenWSort(nStatsPage, 0, 8);
        _UserGetters(p);
        _ColByScreen(p);
        break;
    case dmvsym_UR_Stats_Menu:
    case dmvsym_KSC_Stats_Menu: _UserGetters(p); break;
    case dmvsym_UR_BatTendencies2_Menu:
    case dmvsym_UR_BatTendencies2a_Menu:
    case dmvsym_UR_PitchTendencies2_Menu:
    case dmvsym_UR_PitchTendencies2a_Menu:
        _UserGetters(p);
        _RowByScreen(p);
        _ColByScreen(p);
        break;
    case dmvsym_KSC_SingleGameAVG_Menu:
    case dmvsym_KSC_AVG_Menu:
        // Only the single-game screen picks its fields by slot, hitting in slot 0 and pitching in
        // the others; the other screen keeps the fields of its settings row.
        if (s == dmvsym_KSC_SingleGameAVG_Menu)
            p->pPrintFields =
                nStatsPage == 0 ? _aKSCAvgHittingPrintFields : _aKSCAvgPitchingPrintFields;
        {
            // The page describes the first human user the search returns; with none, the slot's
            // player is null.
            User_tDBForm** pp = User_GetNextUser(nullptr, SearchCriteria_HumanUserCriteria, 0);
            p->pPlayerStats = pp != nullptr ? reinterpret_cast<Stats_tDBForm*>(*pp) : nullptr;
        }
        _RowByScreen(p);
        _ColByScreen(p);
        _UserGetters(p);
        break;
    case dmvsym_Trny_PickTeam_Menu:
    case dmvsym_Season_PickTeams_Menu:
    case dmvsym_Franchise_PickTeam_Menu:
    case dmvsym_Rosters_CPAppearance_Menu:
    case dmvsym_CreatePlayerAppearance_Menu:
        // Slot 0 is the club choice and slot 2 the ratings panel. Slot 1 keeps the print function,
        // fields and ruler of the settings row, and shares only the team getters and the missing
        // row highlight set below.
        if (nStatsPage == 0)
        {
            p->pPrintFunction = _MakePickTeam_Screen;
            p->pPrintFields = _aTeamSelectFields;
            p->pRuler = &_aTeamSelect1Ruler;
            p->bPlaySound = 0;
        }
        else if (nStatsPage == 2)
        {
            // The panel names and rates the club's three ratings, one a row of its ruler.
            p->iVertSpacing = 20;
            p->pPrintFunction = _MakePickTeamBtmScreen;
            p->pPrintFields = _aTeamSelectFields;
            p->pRuler = &_aPickTeamRuler;
            p->bPlaySound = 0;
        }
        _TeamGetters(p);
        p->tRowSym = dmvSymbolType(0);
        break;
    // Here and in the other sorting cases the order belongs to the shared database and not to the
    // slot, so a later sort for another slot changes this list too.
    case dmvsym_HRDerby_Participants: Stats_SortDBByKey(Stats_kPlayer_HR_Key); break;
    case dmvsym_Franchise_AllStar_Menu:
    case dmvsym_Season_AllStar_Menu: Stats_SortDBByKey(Stats_kPlayer_AllStarRating_Key); break;
    case dmvsym_Trny_Rosters_Menu:
    case dmvsym_Season_Rosters_Menu:
    case dmvsym_Franchise_Rosters_Menu: p->pToggleFields = &_aFranchiseRosterToggleFields; break;
    case dmvsym_Franchise_Manager_Summary_Menu:
    case dmvsym_Franchise_TradeInfo_Menu:
    case dmvsym_Franchise_TeamSummary_Menu:
    case dmvsym_Season_Scouting_Menu:
    case dmvsym_Trny_Scouting_Menu:
    case dmvsym_Franchise_Scouting_Menu:
    case dmvsym_Lineups_Menu:
    case dmvsym_UR_PitchTendencies1_Menu:
    case dmvsym_UR_BatTendencies1_Menu:
    case dmvsym_Season_Schedule_Menu:
    case dmvsym_Franchise_Schedule_Menu:
    case dmvsym_QuickKey2_Menu:
    case dmvsym_QuickKey_Menu:
        _RowByScreen(p);
        _ColByScreen(p);
        break;
    case dmvsym_Season_TradeRoster_Menu:
    case dmvsym_Franchise_TradeRoster_Menu:
        // Finance mode chooses between two families of columns, and within each the first pane has
        // a set of its own, so toggling one pane does not move the other.
        if (Finance_GetFinanceMode())
            p->pToggleFields = nStatsPage == 0 ? &_aFranchiseStandard2ToggleFields
                                               : &_aFranchiseStandardToggleFields;
        else
            p->pToggleFields = nStatsPage == 0 ? &_aNoFinanceFranchise2ToggleFields
                                               : &_aNoFinanceFranchiseToggleFields;
        break;
    case dmvsym_Franchise_TeamBudget_Menu:
        p->pRuler = nStatsPage == 0 ? &_aTeamBudget1Ruler : &_aTeamBudget2Ruler;
        break;
    case dmvsym_Season_Major_Roster:
    case dmvsym_Franchise_Major_Roster:
    case dmvsym_Season_Minor_Roster:
    case dmvsym_Franchise_Minor_Roster:
        // Slot 0 starts with the minor league list and the other pane with the default one.
        // StDisp_SetSubScreen exchanges the two on the minor roster screens.
        _SetCriteria(p, nStatsPage == 0 ? SearchCriteria_MinorLeagueSearchCriteria
                                        : SearchCriteria_DefaultSearchCriteria);
        break;
    case dmvsym_Season_PitcherRotation_Menu:
    case dmvsym_Franchise_PitcherRotation_Menu:
    case dmvsym_Trny_PitcherRotation_Menu:
        p->pToggleFields = &_RotationToggleFields;
        p->pColorFunc = _RotationColorFunc;
        break;
    case dmvsym_Franchise_IndividualAwardsNoBack_Menu:
    case dmvsym_Season_IndividualAwards_Menu:
    case dmvsym_Franchise_IndividualAwards_Menu:
    case dmvsym_Franchise_TeamAwardsBackOnly_Menu:
    case dmvsym_Franchise_TeamAwards_Menu:
    {
        // Team and individual awards differ only in the ruler of slot 0; the other slots share one
        // ruler and make no sounds.
        const bool bTeam =
            s == dmvsym_Franchise_TeamAwardsBackOnly_Menu || s == dmvsym_Franchise_TeamAwards_Menu;
        if (nStatsPage == 0)
            p->pRuler = bTeam ? &_aAwardsRuler0 : &_aIndividualAwardsRuler0;
        else
        {
            p->pRuler = &_aAwardsRuler2;
            p->bPlaySound = 0;
        }
        break;
    }
    case dmvsym_Season_Sub3_Menu:
    case dmvsym_Season_Sub4_Menu:
    case dmvsym_Season_Sub5_Menu:
    case dmvsym_Franchise_Sub3_Menu:
    case dmvsym_Franchise_Sub4_Menu:
    case dmvsym_Franchise_Sub5_Menu:
        if (nStatsPage == 0)
        {
            p->pPrintFields = _DepthChart0Fields;
            p->pRuler = &_aDepthChart0Ruler;
        }
        else if (nStatsPage == 1)
        {
            p->pPrintFields = _DepthChart1Fields;
            p->pRuler = &_aDepthChart1Ruler;
        }
        else
        {
            // Only this third panel changes the criteria, leaving pitchers out; the first two keep
            // those of the settings row.
            _SetCriteria(p, SearchCriteria_NotAPitcherSearchCriteria);
            p->pPrintFields = _DepthChart2Fields;
            p->pRuler = &_aDepthChart2Ruler;
        }
        break;
    case dmvsym_Season_Sub2_Menu:
    case dmvsym_Trny_Sub2_Menu:
    case dmvsym_Franchise_Sub2_Menu:
        Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
        p->pToggleFields = &_BenchToggleFields;
        break;
    case dmvsym_Season_Sub1_Menu:
    case dmvsym_Trny_Sub1_Menu:
    case dmvsym_Franchise_Sub1_Menu: p->pToggleFields = &_LineUpAltToggleFields; break;
    case dmvsym_Franchise_Draft_Roster_Menu:
    case dmvsym_Season_Draft_Roster_Menu: p->pColorFunc = _TeamRosterColorFunc; break;
    case dmvsym_Franchise_Resign_Offer:
    case dmvsym_Franchise_Offer_Setup:
        p->pPrintFunction = _MakeOfferSetupScreen;
        // The player is not known yet, so slot 0 starts with the batter's sets. StDisp_SetPlayer
        // exchanges them for the pitcher's when a pitcher is put in the slot.
        if (nStatsPage == 0)
        {
            p->pToggleFields = &_BatterToggleFields;
            p->pRuler = &_aOfferSetupRuler1;
            p->tRowSym = dmvSymbolType(0);
        }
        else
            p->pRuler = &_aOfferSetupRuler2;
        break;
    case dmvsym_Franchise_Contracts_Menu:
        Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kPlayer_Contract_Key, 10);
        break;
    case dmvsym_Season_UserDraft_Menu:
    case dmvsym_Franchise_RookieDraft_Menu:
    case dmvsym_Franchise_Draft_Menu: _DraftAdjustments(p, nStatsPage); break;
    case dmvsym_BullPen_Menu:
    case dmvsym_BullPen2_Menu:
    case dmvsym_BullPen3_Menu:
    case dmvsym_DoubleSwitch2_Menu:
        // The position sort comes second and so decides the order of the list; the order by ID can
        // survive only among players of one position.
        Stats_SortDBByKey(Stats_kPlayer_ID_Key);
        Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
        break;
    case dmvsym_Bench_Menu:
        // The bench's columns depend on the substitution screen in slot 0, so that slot has to be
        // set up first. With any other screen there, the settings row's fields stay.
        if (p0->nCurrentScreen == dmvsym_OffensiveSub2_Menu)
            p->pPrintFields = _aBenchPRPrintFields;
        else if (p0->nCurrentScreen == dmvsym_DefensiveSub_Menu)
            p->pPrintFields = _aBenchDefSubPrintFields;
        break;
    case dmvsym_OffensiveSub1_Menu: p->pColorFunc = _PinchHitColorFunc; break;
    case dmvsym_OffensiveSub2_Menu: p->pColorFunc = _PinchRunColorFunc; break;
    case dmvsym_PreGameSub_Menu:
    case dmvsym_PreGameSub2_Menu:
        _SetCriteria(p, SearchCriteria_NotInLineup);
        p->pPrintFunction = _MakePreGameSubScreen;
        _RowByScreen(p);
        // Slots 0 and 1 are alike, and the remaining slots differ only in their ruler. The
        // position sort below is done once, with slot 0.
        if (nStatsPage <= 1)
        {
            p->pRuler = &_aPreGameSubRuler;
            p->pPrintFields = _aPreGameSubFields;
        }
        else
            p->pRuler = &_aPreGameSub2Ruler;
        if (nStatsPage == 0)
            Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
        break;
    case dmvsym_Franchise_CustomBudgets_Menu:
        _TeamGetters(p);
        p->bPlaySound = 1;
        break;
    case dmvsym_Season_TeamStats_Menu:
    case dmvsym_Franchise_TeamStats_Menu:
    case dmvsym_Team_Stats_Menu:
    case dmvsym_Trny_Team_Stats_Menu: _TeamGetters(p); break;
    case dmvsym_Franchise_Simulation_Menu:
        p->bPlaySound = 0;
        _TeamGetters(p);
        break;
    case dmvsym_Season_TeamStandings_Menu:
    case dmvsym_Franchise_TeamStandings_Menu:
    case dmvsym_Team_Standings_Menu:
        // The standings are printed in database order, so the clubs are put in order of their
        // record before the page is shown.
        Stats_TeamDB_SortByKey(Stats_kGameOver500_Key);
        _RowByScreen(p);
        _ColByScreen(p);
        p->bPlaySound = 0;
        _TeamGetters(p);
        break;
    case dmvsym_Trny_League_Leaders_Menu:
    case dmvsym_Season_LeagueLeaders_Menu:
    case dmvsym_Franchise_LeagueLeaders_Menu:
    case dmvsym_Batting_Leaders_Menu:
    case dmvsym_Pitching_Leaders_Menu:
        // The board shown decides which players qualify, so the criteria and the statistic chosen
        // below both depend on _IsBattingBoard and stay in step.
        _SetCriteria(p, _IsBattingBoard(s) ? SearchCriteria_LeagueLeadersSearchCriteria
                                           : SearchCriteria_LeagueLeaderPitchersSearchCriteria);
        // A step of 0 keeps the sub-screen, puts its statistic into column 3 and sorts by it; -1
        // asks for the length of the leaders' list as the count.
        StDisp_ChangeSubScreenWSort(nStatsPage, 0, -1);
        // Recorded after the call above, which resets the last sorted column on its way.
        p->iLastSortColumn = 3;
        _ColByScreen(p);
        break;
    case dmvsym_Franchise_TrainingResults_Menu:
    case dmvsym_Franchise_Player_Performance_Menu:
    {
        const bool bTraining = s == dmvsym_Franchise_TrainingResults_Menu;
        // The two reports have the same shape: slot 0 holds the list, and the other slots a silent
        // panel with its own ruler and fields.
        p->pPrintFunction = bTraining ? _MakeTrainingScreen : _MakePerformanceScreen;
        if (nStatsPage == 0)
        {
            p->pRuler = bTraining ? &_aTrainingRuler : &_aPerformanceRuler;
            p->pPrintFields = bTraining ? _aTrainingFields : _aPerformanceFields;
        }
        else
        {
            p->pRuler = bTraining ? &_aTrainingRuler2 : &_aPerformanceRuler2;
            p->pPrintFields = bTraining ? _aTrainingFields2 : _aPerformanceFields2;
            p->bPlaySound = 0;
        }
        break;
    }
    case dmvsym_Franchise_MinorLeagueReport:
    case dmvsym_Franchise_Day_Menu:
    case dmvsym_Season_Day_Menu: _ColByScreen(p); break;
    case dmvsym_Franchise_MinorLeagueManager_Menu:
        Stats_SortDBByKey(Stats_kPlayer_PotentialRating_Key);
        break;
    case dmvsym_Season_PostPlayerStats_Menu:
    case dmvsym_Franchise_PostPlayerStats_Menu:
    case dmvsym_Trny_Player_Stats_Menu:
    // The exhibition page takes its twins' column sets as it takes their settings row.
    case dmvsym_Player_Stats_Menu: p->pToggleFields = &_PlayerStatsToggleFields; break;
    case dmvsym_Season_PlayerStats_Menu:
    case dmvsym_Franchise_PlayerStats_Menu:
        p->pRuler = &_aStatsRuler2;
        // Once the season is over, the page and its column sets change together. The test for a
        // current season comes first, so the second question is asked only when there is one.
        if (Season_GetCurrentSeason() != nullptr && Season_SeasonIsOver())
        {
            p->pPrintFunction = _MakePlayerStatsScreen2;
            p->pToggleFields = &_PlayerStatsToggleFields2;
        }
        else
        {
            p->pPrintFunction = _MakePlayerStatsScreen;
            p->pToggleFields = &_PlayerStatsToggleFields;
        }
        break;
    case dmvsym_KSC_TeamSelect_Menu:
    case dmvsym_TeamSelect1_Menu:
        p->pRuler = nStatsPage == 0 ? &_aTeamSelect1Ruler : &_aTeamSelect2Ruler;
        _TeamGetters(p);
        _RowByScreen(p);
        break;
    case dmvsym_Season_News_Menu:
    // Only the first slot makes sounds, whatever the caller asked for in bPlaySound.
    case dmvsym_Franchise_News_Menu: p->bPlaySound = nStatsPage == 0 ? 1 : 0; break;
    default:
        if (_IsCardScreen(s))
            _CardAdjustments(p, nStatsPage, s);
        break;
    }
}

}  // namespace

// Starts the effect and sets its volume to full through the handle the player returned.
void _PlaySound(int iEffect)
{
    const int h = Audio_EffectPlay(iEffect, 0, nullptr, 2);
    Audio_EffectSetVolume(h, 1.0f);
}

// Builds a slot in layers: common defaults, then the settings row, then the screen's adjustments,
// then the cursor. Each layer overrides the one before it, and the cursor comes last because it
// depends on the final criteria and ruler.
void StDisp_SetScreen(int nStatsPage, dmvSymbolType nScreen, int bPlaySound)
{
    // Leaves before the sounds are blocked, so the block below is matched by its release on every
    // path.
    if (nStatsPage < 0 || nStatsPage >= StDisp_kSlotCnt)
        return;
    // The team and column setters further down move the cursor, which must not be heard while a
    // screen opens.
    Audio_EffectBlockAll();
    // Setting up slot 0 clears the whole table, so a screen with several slots must start with
    // slot 0; doing it later would erase the others.
    if (nStatsPage == 0)
    {
        for (_tStatsPageInfo& page : _aStatsDisplayInfoTab)
        {
            page = _tStatsPageInfo{};
            page.iLastSortColumn = -1;
        }
    }
    // For another slot only the members assigned from here on are renewed. Its toggle set,
    // sub-screen, player and date remain from before unless slot 0 was set up first.
    _tStatsPageInfo* p = &_aStatsDisplayInfoTab[nStatsPage];
    p->iScreenInx = int8_t(nStatsPage);
    p->pRuler = &_aStatsRuler;
    p->iLastSortColumn = -1;
    _PlayerGetters(p);
    p->iPowerBarKeyInx = -1;
    p->iVertSpacing = 22;
    p->nRecord = 0;
    p->tRowSym = dmvsym_StatLineBackrnd_Pix;
    p->tColSym = dmvsym_ColumnBack_Pix;
    p->bRowHandledByScreen = p->bColHandledByScreen = 0;
    p->bPlaySound = bPlaySound;
    Preg_FilterSwitchAudio(24);
    // The default list goes in first and remains when the settings row brings no criteria of its
    // own.
    _SetCriteria(p, SearchCriteria_DefaultSearchCriteria);
    // Done before the settings row and the adjustments because the draft pages copy these list
    // pointers into the slot.
    _SetDraftFields(nScreen);
    const _ScreenSettings* pRow = _FindScreenSettings(_SettingsScreen(nScreen));
    // A null member of the row means that the screen has no setting of its own there, so the value
    // already in the slot stays.
    if (pRow->pPrintFunction != nullptr)
        p->pPrintFunction = pRow->pPrintFunction;
    if (pRow->pPrintFields != nullptr)
        p->pPrintFields = pRow->pPrintFields;
    if (pRow->pRuler != nullptr)
        p->pRuler = pRow->pRuler;
    if (pRow->pAccessInfo != nullptr)
        _SetCriteria(p, pRow->pAccessInfo);
    // Stored before the adjustments, since StDisp_ChangeSubScreenWSort, called by some of them,
    // reads the screen from the slot.
    p->nCurrentScreen = nScreen;
    _Adjust(p, nStatsPage, nScreen);
    // Replaces the fields chosen so far with the first list of the toggle set, when the slot has a
    // set with such a list.
    _TF_Init(p);
    // Puts team 0 into the finished criteria, then the record and row follow. Earlier, a later
    // copy of the criteria would have wiped the team.
    StDisp_SetTeam(nStatsPage, 0);
    // The first selectable column belongs to the final ruler, which an adjustment may have
    // replaced.
    StDisp_SetColumn(nStatsPage, p->pRuler != nullptr ? p->pRuler->iFirstSelCol : 0);
    StDisp_ClearSelectMarkers(nStatsPage);
    Audio_EffectUnBlockAll();
    // The first slot has its own scroll bar; all other slots use the second one.
    StDisp_SetScrollBar(nStatsPage,
                        nStatsPage == 0 ? dmvsym_scrollV1_floop : dmvsym_scrollV2_floop);
}

dmvSymbolType StDisp_GetScreen(int nStatsPage)
{
    return _Page(nStatsPage)->nCurrentScreen;
}

// Asks the slot's page maker for the field's text and falls back on the generic text when it
// writes nothing. Returns null without a buffer or a page maker, otherwise the caller's buffer,
// which may be empty.
char* StDisp_GetFieldText(char* pTargStrng, unsigned int nStringLen, int nStatsPage,
                          dmvSymbolType nField)
{
    // Switched on again for each field, because the generic titles and names switch it off.
    DMF_SetDropShadow(1);
    if (pTargStrng == nullptr || nStringLen == 0)
        return nullptr;
    // The page makers append to the buffer, so it must be a valid empty text before they run.
    pTargStrng[0] = '\0';
    _tStatsPageInfo* p = _Page(nStatsPage);
    if (p->pPrintFunction == nullptr)
        return nullptr;
    p->pPrintFunction(pTargStrng, nStringLen, p, nField);
    // Ends the text inside the buffer even if the page maker filled it to the last byte.
    pTargStrng[nStringLen - 1] = '\0';
    if (pTargStrng[0] == '\0')
        _GenericCallback(pTargStrng, nStringLen, p, nField);
    return pTargStrng;
}

// Supplies the fields that look the same on many pages: column headers, the selected statistic's
// long name and the club's name. Other fields are left as they are.
void _GenericCallback(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                      dmvSymbolType nField)
{
    if (pStr == nullptr || nStrLen == 0 || pSPage == nullptr)
        return;
    // The text is added after what is already there, so pStr must be terminated. The room counts
    // the terminator: 10 characters in a 100-byte buffer leave 90 bytes, or 89 more characters.
    const size_t n = std::strlen(pStr);
    char* pEnd = pStr + n;
    const size_t nRoom = nStrLen - n;
    switch (nField)
    {
    case dmvsym_StatsTitle_Field:
    case dmvsym_StatsTitle2_Field:
    case dmvsym_StatsCTitle_Field:
    case dmvsym_StatsBTitle_Field:
    case dmvsym_StatsATitle_Field:
        DMF_SetDropShadow(0);
        if (pSPage->pPrintFields != nullptr)
        {
            char aLine[StDisp_kLineBytes] = {};
            _PrintStatsHeader(aLine, pSPage->pPrintFields, pSPage, 0, 1);
            std::snprintf(pEnd, nRoom, "%s", aLine);
        }
        break;
    case dmvsym_StatName_Field:
    {
        DMF_SetDropShadow(0);
        // The cursor counts visible columns and nField is the sideways scroll: column 2 with a
        // scroll of 3 means key 5. A sum below 0 or past the list prints no name.
        const int i = pSPage->nColumn + pSPage->nField;
        if (pSPage->pPrintFields != nullptr && i >= 0 && i < _CountKeys(pSPage->pPrintFields))
            if (const _tPrintFieldDesc* d = _GetPrintFieldDesc(pSPage->pPrintFields[i]))
                std::snprintf(pEnd, nRoom, "%s", d->pLongName != nullptr ? d->pLongName : "");
        break;
    }
    case dmvsym_TeamName_Field:
        DMF_SetDropShadow(0);
        // The precision keeps the print inside the name field, which may fill its array without a
        // terminator.
        if (const Stats_tTeamDBForm* t = Stats_TeamDB_GetTeam(pSPage->iTeamInx))
            std::snprintf(pEnd, nRoom, "%.*s", int(sizeof(t->aNAME)), t->aNAME);
        break;
    default: break;
    }
}

// Points the slot's list at a team and puts the record and row back. Which criteria receive the
// team depends on the screen, and iValue is stored without a range check; StDisp_ChangeTeam does
// the wrapping.
int StDisp_SetTeam(int nStatsPage, int iValue)
{
    Audio_EffectBlockAll();
    _tStatsPageInfo* p = _Page(nStatsPage);
    p->iTeamInx = int8_t(iValue);
    const dmvSymbolType s = p->nCurrentScreen;
    // The roster screens start again from the players-on-team list, which discards criteria set on
    // the slot before.
    if (s == dmvsym_Season_Rosters_Menu || s == dmvsym_Franchise_Rosters_Menu)
    {
        _SetCriteria(p, SearchCriteria_PlayersonTeam);
        Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kPlayer_Team_Key, uint32_t(iValue));
    }
    else if (_IsIn(s, {dmvsym_Franchise_PlayerStats_Menu, dmvsym_Season_PlayerStats_Menu,
                       dmvsym_Trny_Player_Stats_Menu, dmvsym_Player_Stats_Menu}))
    {
        // The toggle position matters here: position 1 selects the pitchers' criteria, while the
        // others take a list that depends on whether the team number is below 16.
        if (p->pToggleFields != nullptr && p->pToggleFields->iInx == 1)
            _SetCriteria(p, SearchCriteria_PitcherStatsSearchCriteria);
        else
            _SetCriteria(p, iValue < 16 ? SearchCriteria_PlayerStatsSearchCriteria
                                        : SearchCriteria_HitterStatsSearchCriteria);
        // Must follow _SetCriteria, because copying the list overwrites a team written earlier.
        Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kPlayer_Team_Key, uint32_t(iValue));
    }
    else if (!_IsIn(s, {dmvsym_Franchise_MidSeasonFA_Menu, dmvsym_Franchise_Free_Agent_Draft_Menu,
                        dmvsym_Season_FreeAgent_Menu, dmvsym_Season_UserDraft_Menu,
                        dmvsym_Franchise_RookieDraft_Menu, dmvsym_Franchise_Draft_Menu}))
        Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kPlayer_Team_Key, uint32_t(iValue));
    // Done once the criteria are final, so the record and row are worked out on the new team's
    // list. The free agent and draft screens come here too, though their criteria take no team.
    StDisp_ChangeRecord(nStatsPage, 0, 1);
    StDisp_ChangeRow(nStatsPage, 0, 1);
    Audio_EffectUnBlockAll();
    return iValue;
}

int StDisp_ChangeTeam(int nStatsPage, int nDelta)
{
    // Steps past either end land on the opposite end and do not carry a remainder: one before team
    // 0 is the last club, and any step beyond the last club gives team 0.
    int iTeam = _Page(nStatsPage)->iTeamInx + nDelta;
    if (iTeam < 0)
        iTeam = STATS_TEAM_CLUB_CNT - 1;
    else if (iTeam >= STATS_TEAM_CLUB_CNT)
        iTeam = 0;
    return StDisp_SetTeam(nStatsPage, iTeam);
}

int StDisp_GetTeam(int nStatsPage)
{
    return _Page(nStatsPage)->iTeamInx;
}

// Stores the player, after fitting the offer and card pages to him. Those pages choose their
// columns by whether he is a pitcher, so they need this call when the player changes.
void StDisp_SetPlayer(int nStatsPage, Stats_tDBForm* pStats)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const dmvSymbolType s = p->nCurrentScreen;
    if (pStats != nullptr &&
        (s == dmvsym_Franchise_Resign_Offer || s == dmvsym_Franchise_Offer_Setup))
    {
        p->pToggleFields =
            pStats->s8GEN_POSITION == 1 ? &_PitcherToggleFields : &_BatterToggleFields;
        // Loads the first list of the new set into the slot; otherwise the slot would go on
        // showing the fields of the former set.
        _TF_Init(p);
    }
    else if (pStats != nullptr && _IsCardScreen(s))
    {
        // Writes into the shared fielding toggle set, so its third list fits the player given
        // last, whichever slot he was given to.
        _aPlayerCardFieldingToggleFields.pFields[2] = pStats->s8GEN_POSITION == 1
                                                          ? _aPCardPitcherDefenseFields
                                                          : _aPCardNonPitcherDefenseFields;
        Stats_ColumnSorter(pStats, _aPlayerCardFieldingToggleFields.pFields[0]);
    }
    // A null player is stored as well and clears the slot's player, leaving the columns as they
    // were.
    p->pPlayerStats = pStats;
}

Stats_tDBForm* StDisp_GetPlayer(int nStatsPage)
{
    return _Page(nStatsPage)->pPlayerStats;
}

// The slot keeps the pointer and no copy, so the coach record must outlive its use on the page.
void StDisp_SetCoach(int nStatsPage, Coach_tDBForm* pCoach)
{
    _Page(nStatsPage)->pCoachStats = pCoach;
}

// Gives out the slot's own array, so the caller's changes take effect directly and last until the
// criteria are next replaced.
Stats_tAccessInfo* StDisp_GetAccessInfo(int nStatsPage)
{
    return _Page(nStatsPage)->aAccessInfo;
}

// Stores the sub-screen and lets the screen give it a meaning: a column set, a statistic, a
// position or a draft slot. The number is stored as given; the branches that use it as an index
// check it first.
int StDisp_SetSubScreen(int nStatsPage, int nValue)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const int iOld = p->nSubScrnInx;
    p->nSubScrnInx = nValue;
    const dmvSymbolType s = p->nCurrentScreen;
    if (s == dmvsym_Season_Minor_Roster || s == dmvsym_Franchise_Minor_Roster)
    {
        // Bit 2 tells which list a pane holds, and the exchange happens only when it flips. Going
        // from 3 to 4 swaps the panes; going from 4 to 6 does not.
        if (((iOld ^ nValue) & 4) != 0)
        {
            // The two panes exchange the major and the minor list.
            _tStatsPageInfo& a = _aStatsDisplayInfoTab[0];
            _tStatsPageInfo& b = _aStatsDisplayInfoTab[1];
            // The select markers move along with the criteria, so marked players stay marked in
            // the pane their list has moved to.
            std::swap(a.markerCnt, b.markerCnt);
            std::swap(a.aiSelectMarkers, b.aiSelectMarkers);
            std::swap(a.aAccessInfo, b.aAccessInfo);
        }
        static Stats_tAccessKey* const aStandard[4] = {
            _aStandardFranchiseBattingRatingFields, _aStandardFranchiseBattingStatFields,
            _aStandardFranchisePitchingRatingFields, _aStandardFranchisePitchingStatFields};
        static Stats_tAccessKey* const aNoFinance[4] = {
            _aNoFinanceFranchiseBattingRatingFields, _aNoFinanceFranchiseBattingStatFields,
            _aNoFinanceFranchisePitchingRatingFields, _aNoFinanceFranchisePitchingStatFields};
        // The low two bits choose batting ratings, batting statistics, pitching ratings or
        // pitching statistics: 6 & 3 is 2, pitching ratings. On the season screen 0 to 7 use the
        // lists without finance and 8 to 15 the standard ones.
        if (s == dmvsym_Franchise_Minor_Roster && nValue >= 0 && nValue < 8)
            p->pPrintFields = aStandard[nValue & 3];
        else if (s == dmvsym_Season_Minor_Roster && nValue >= 0 && nValue < 8)
            p->pPrintFields = aNoFinance[nValue & 3];
        else if (s == dmvsym_Season_Minor_Roster && nValue >= 8 && nValue < 16)
            p->pPrintFields = aStandard[nValue & 3];
        // The new list may have fewer keys than the old one, so the sideways scroll is brought
        // back into range.
        _ClampField(p);
    }
    else if (_IsLeadersScreen(s))
    {
        Stats_tAccessKey* pList = _LeadersList(s);
        // The chosen statistic goes into column 3 of the shared list; a number outside the board's
        // list leaves the former statistic there.
        if (nValue >= 0 && nValue < _CountKeys(pList))
            _aStandingsPrintFields[3] = pList[nValue];
    }
    else if (s == dmvsym_Franchise_AllStar_Menu || s == dmvsym_Season_AllStar_Menu)
        Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kPlayer_AllStarPos_Key, uint32_t(nValue));
    else if (s == dmvsym_Franchise_Coaches_Scouts_Menu)
    {
        if (const Coach_tDraftSlot* pSlot = Coach_GetDraftSlot(nValue))
            Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kCoachScout_Key,
                                      uint32_t(pSlot->iValue));
    }
    else if (s == dmvsym_Season_Draft_Menu || s == dmvsym_Franchise_Draft_Summary_Menu)
        p->iRecordCnt = 0;
    else if (s == dmvsym_BoxScore1_Menu || s == dmvsym_BoxScore2_Menu)
    {
        // The record count and the position belong to the box score shown before, so both start
        // again from zero.
        p->iRecordCnt = 0;
        p->nRecord = 0;
    }
    else if (_IsDraftOrFreeAgentScreen(s))
    {
        // The third criterion is replaced whole, key and value, because draft slots filter by
        // different keys. Without a slot the old criterion stays.
        if (const Draft_tDraftSlot* pSlot = Draft_GetDraftSlot(nValue))
            p->aAccessInfo[2] = {pSlot->iAccessKey, pSlot->iValue};
        // Reads the sub-screen back from the slot to choose pitcher or batter columns, so
        // nSubScrnInx has to be stored before this.
        _UpdateDraftFields(p);
    }
    StDisp_ChangeRecord(nStatsPage, 0, 1);
    return nValue;
}

int StDisp_GetSubScreen(int nStatsPage)
{
    return _Page(nStatsPage)->nSubScrnInx;
}

int StDisp_ChangeSubScreen(int nStatsPage, int nDelta, int iMin, int iMax)
{
    // Both limits are included, and passing one leads to the other: with limits 0 and 5, one step
    // up from 5 gives 0 and one step down from 0 gives 5.
    int i = _Page(nStatsPage)->nSubScrnInx + nDelta;
    if (i < iMin)
        i = iMax;
    else if (i > iMax)
        i = iMin;
    return StDisp_SetSubScreen(nStatsPage, i);
}

// Steps through the sub-screens and sorts by what the new one shows. A step of 0 repeats the
// set-up and sort of the present one, which is how the screen adjustments use it.
int StDisp_ChangeSubScreenWSort(int nStatsPage, int nDelta, int nClamp)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    const dmvSymbolType s = p->nCurrentScreen;
    const bool bLeaders = _IsLeadersScreen(s);
    // nClamp is a number of sub-screens, not a highest index. On the leaders screens a negative
    // value stands for the length of the board's statistics list.
    const int nCount = bLeaders && nClamp < 0 ? _CountKeys(_LeadersList(s)) : nClamp;
    // With nothing to step through, for example a negative nClamp on another screen, the
    // sub-screen stays and nothing is sorted.
    if (nCount < 1)
        return p->nSubScrnInx;
    int i = p->nSubScrnInx + nDelta;
    if (i < 0)
        i = nCount - 1;
    else if (i > nCount - 1)
        i = 0;
    // Comes before the sorting, because it puts the statistic into column 3 and stores the
    // sub-screen that the user sort key is taken from.
    StDisp_SetSubScreen(nStatsPage, i);
    if (bLeaders)
    {
        // Column 3 now holds another statistic, so the memory of having sorted by it is cleared
        // before the same column is sorted again.
        p->iLastSortColumn = -1;
        StDisp_SortByFixedColumn(nStatsPage, 3);
    }
    else if (s == dmvsym_UR_Highscores_Menu)
        User_SortByKey(_GetUserStandingKey(p->nSubScrnInx));
    return i;
}

// Side 1 means pitchers and any other value batters on the draft roster and team statistics
// screens; the draft lists use it to choose statistics over ratings. Returns the number of records
// the slot has afterwards.
int StDisp_SetSide(int nStatsPage, GEvt_tSide iSide)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    p->iSide = iSide;
    const dmvSymbolType s = p->nCurrentScreen;
    if (s == dmvsym_Franchise_Draft_Roster_Menu || s == dmvsym_Season_Draft_Roster_Menu)
    {
        if (iSide == 1)
        {
            _SetCriteria(p, SearchCriteria_TeamPitchersSearchCriteria);
            p->pPrintFields = _aDraftRosterPitcherRatingFields;
        }
        else
        {
            _SetCriteria(p, SearchCriteria_TeamFieldersSearchCriteria);
            p->pPrintFields = _aDraftRosterNonPitcherRatingFields;
        }
        // The new criteria do not yet hold the slot's team, so the team is set again to write it
        // in.
        StDisp_SetTeam(nStatsPage, p->iTeamInx);
        p->iLastSortColumn = -1;
    }
    else if (_IsDraftOrFreeAgentScreen(s))
        _UpdateDraftFields(p);
    else if (_IsIn(s, {dmvsym_Team_Stats_Menu, dmvsym_Season_TeamStats_Menu,
                       dmvsym_Franchise_TeamStats_Menu, dmvsym_Trny_Team_Stats_Menu}))
    {
        // The columns change with the side, so the remembered sort column would refer to another
        // statistic and is cleared.
        p->pPrintFields = iSide == 1 ? _aTeamStatsPitcherPrintFields : _aTeamStatsPrintFields;
        p->iLastSortColumn = -1;
    }
    // The criteria may express the side through any of these keys, so the value is offered to all
    // five.
    for (Stats_tAccessKey k : {Stats_kIsNotInGame_key, Stats_kIsNotInLineup_Key,
                               Stats_kIsInLineup_Key, Stats_kIsInGame_key, Stats_kPlayer_Side_Key})
        Stats_SetAccessValueByKey(p->aAccessInfo, k, uint32_t(uint8_t(iSide)));
    return StDisp_GetDisplayRecordCnt(nStatsPage);
}

// Filters the slot by league and then updates the record, since the list behind it has changed.
void StDisp_SetLeague(int nStatsPage, int iLeague)
{
    _tStatsPageInfo* p = _Page(nStatsPage);
    p->iLeague = int8_t(iLeague);
    Stats_SetAccessValueByKey(p->aAccessInfo, Stats_kLeague_Key, uint32_t(iLeague));
    StDisp_ChangeRecord(nStatsPage, 0, 1);
}

int StDisp_GetLeague(int nStatsPage)
{
    return _Page(nStatsPage)->iLeague;
}

void StDisp_ChangeLeague(int nStatsPage, int iDelta)
{
    // Three values, 0 to 2, followed in a circle: up from 2 gives 0 and down from 0 gives 2.
    int iLeague = _Page(nStatsPage)->iLeague + iDelta;
    if (iLeague < 0)
        iLeague = 2;
    else if (iLeague >= 3)
        iLeague = 0;
    StDisp_SetLeague(nStatsPage, iLeague);
}

void StDisp_SetGenUsageVar(int nStatsPage, int iArrayInx, int iValue)
{
    // An index outside 0 to 3 is ignored, and the value is narrowed to 16 bits, so larger numbers
    // do not survive storing.
    if (iArrayInx >= 0 && iArrayInx < 4)
        _Page(nStatsPage)->iaGenUse[iArrayInx] = int16_t(iValue);
}

int StDisp_GetGenUsageVar(int nStatsPage, int iArrayInx)
{
    // An index out of range reads as 0, which the caller cannot tell from a stored 0.
    return iArrayInx >= 0 && iArrayInx < 4 ? _Page(nStatsPage)->iaGenUse[iArrayInx] : 0;
}

Season_tDate* StDisp_SetDate(int nStatsPage, Season_tDate* pDate)
{
    // The date is copied into the slot, so the caller's may change or go away afterwards; null
    // leaves the slot's date alone. The caller's own pointer is returned, not the slot's copy.
    if (pDate != nullptr)
        _Page(nStatsPage)->date = *pDate;
    return pDate;
}

const char* StDisp_GetMonthName(int iMonth)
{
    // Months count from 0. Any other number gives null, so the caller has to test the result
    // before printing it.
    return iMonth >= 0 && iMonth < 12 ? _aMonthNames[iMonth] : nullptr;
}

// Chooses the family of lists for the draft pages by finance mode, screen and kind of draft. The
// position columns of the chosen lists turn into suggested positions on the way, and since the
// lists are shared, other pages using them show the change too.
void _SetDraftFields(dmvSymbolType nScreen)
{
    const int bFinance = Finance_GetFinanceMode();
    // The contracts screen uses the standard lists even outside the initial draft, while every
    // other screen gets them here only during it.
    if (bFinance && (nScreen == dmvsym_Franchise_Contracts_Menu || Draft_IsInitial()))
    {
        _aDraftNonPitcherRatingFields = _SuggestedPos(_aStandardFranchiseBattingRatingFields);
        // The roster lists are the same objects as the draft lists, so both pages show the same
        // columns.
        _aDraftRosterNonPitcherRatingFields = _aDraftNonPitcherRatingFields;
        _aDraftNonPitcherStatsFields = _SuggestedPos(_aStandardFranchiseBattingStatFields);
        _aDraftPitcherRatingFields = _SuggestedPos(_aStandardFranchisePitchingRatingFields);
        _aDraftRosterPitcherRatingFields = _aDraftPitcherRatingFields;
        _aDraftPitcherStatsFields = _SuggestedPos(_aStandardFranchisePitchingStatFields);
    }
    else if (bFinance && nScreen == dmvsym_Franchise_RookieDraft_Menu)
    {
        // Only the four draft lists are set in this branch; the two roster lists keep what an
        // earlier call gave them.
        _aDraftNonPitcherRatingFields = _SuggestedPos(_aRookieDraftBattingRatingFields);
        _aDraftNonPitcherStatsFields = _SuggestedPos(_aRookieDraftBattingStatFields);
        _aDraftPitcherRatingFields = _SuggestedPos(_aRookieDraftPitchingRatingFields);
        _aDraftPitcherStatsFields = _SuggestedPos(_aRookieDraftPitchingStatFields);
    }
    else
    {
        // Covers all screens without finance, and with finance those that are neither the
        // contracts screen, the rookie draft nor part of an initial draft.
        _aDraftNonPitcherRatingFields = _SuggestedPos(_aNoFinanceFranchiseBattingRatingFields);
        _aDraftNonPitcherStatsFields = _SuggestedPos(_aNoFinanceFranchiseBattingStatFields);
        _aDraftPitcherRatingFields = _SuggestedPos(_aNoFinanceFranchisePitchingRatingFields);
        _aDraftPitcherStatsFields = _SuggestedPos(_aNoFinanceFranchisePitchingStatFields);
        _aDraftRosterNonPitcherRatingFields = _aDraftNonPitcherRatingFields;
        _aDraftRosterPitcherRatingFields = _aDraftPitcherRatingFields;
    }
}

// Brings the slot's columns in line with its sub-screen and side. It is called after either of
// them changes, and both must be stored in the slot by then.
void _UpdateDraftFields(_tStatsPageInfo* pSPage)
{
    const Draft_tDraftSlot* pSlot = Draft_GetDraftSlot(pSPage->nSubScrnInx);
    // Run again before the pointers are read, since a set-up for another screen may have left them
    // on a different family.
    _SetDraftFields(pSPage->nCurrentScreen);
    // A draft slot counts as pitchers when it filters by one of the three pitching keys or when
    // its value is 1, the pitcher's position number. Without a draft slot the batter columns are
    // used.
    const bool bPitchers =
        pSlot != nullptr &&
        (pSlot->iAccessKey == Stats_kPlayer_Pitcher_Key ||
         pSlot->iAccessKey == Stats_kPlayer_SuggestedPitchRole_Key ||
         pSlot->iAccessKey == Stats_kPlayer_SuggestedPitchRole_Key2 || pSlot->iValue == 1);
    if (bPitchers)
        pSPage->pPrintFields =
            pSPage->iSide != 0 ? _aDraftPitcherStatsFields : _aDraftPitcherRatingFields;
    else
        pSPage->pPrintFields =
            pSPage->iSide != 0 ? _aDraftNonPitcherStatsFields : _aDraftNonPitcherRatingFields;
    // Pitcher and batter lists can differ in length, so a scroll that suited one may run past the
    // other.
    _ClampField(pSPage);
    // Uses the slot's stored number rather than its place in the table; for the two rating panels
    // of the draft that number is 0, the main list.
    StDisp_ChangeRow(pSPage->iScreenInx, 0, 1);
}
