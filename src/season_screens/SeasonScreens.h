#pragma once
// The season screens: Season_CBH, the one handler of the season mode's screens (also the franchise
// mode's season screens and four tournament screens that share their handling), and the state the
// season engine reads.

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"

struct DMV_CallBackInfo;

// News items passing the news page's current club filter; counted by the news screen.
extern int _iNewsRecordCnt;
// The minor-roster screen shows the minor-league half; leaving the news screen backwards resets
// its section filter.
extern int _bOnMinorRoster;
extern int _bResetNewsFilter;
// The lineup screens' visit: the next entry sets the group up afresh; returning from a player
// card keeps the history; a page switch between the lineup and the depth chart is under way.
extern int _bFirstOfLineup;
extern int _bWentToPlayerCard;
extern int _bToggledBack;
// The rotation screen's role letters in the order the shoulders step them.
extern const char _aPitcherRoles[];

// A member of the front end's handler list: null for a message that is not its own (another
// screen's, or one of its screens whose handling is not built), else the answer.
void* Season_CBH(DMV_CallBackInfo* pInfo);

// The screen groups of the handler's table; kNone for a screen that is not the handler's.
enum Season_tScreenGroup : int
{
    Season_kNone = 0,
    Season_kSetRules,
    Season_kPickTeams,
    Season_kMenus,  // main, set-up, manager, league, management, statistics and post-season menus
    Season_kCalendar,  // calendar, day list and simulation
    Season_kLineup,
    Season_kRosters,  // rotation, major and minor rosters, rosters, scouting
    Season_kTrades,   // trades, news, injured reserve, All-Star
    Season_kDraft,
    Season_kUserDraft,
    Season_kDraftRoster,
    Season_kFreeAgent,
    Season_kTeamSummary,
    Season_kIndividualAwards,
    Season_kAwardContenders,
    Season_kCareerGraph,
};
Season_tScreenGroup Season_GetScreenGroup(dmvSymbolType screen);
// The menu-sound filter a screen sets on its start of screen (Preg_FilterSwitchAudio); -1 for a
// screen that sets none.
int Season_GetSoundMask(dmvSymbolType screen);

// The set-up screens (SeasonSetup.cpp): the rules screen and the pick-teams screen (both
// symbols); null when not handled.
void* Season_HandleRulesScreen(DMV_CallBackInfo* pInfo);
void* Season_HandlePickTeamsScreen(DMV_CallBackInfo* pInfo);
// Whether the pick-teams screen holds its heap mark.
int Season_PickTeamsHoldsHeapMark();

// The hub menus (SeasonMenus.cpp): main, set-up, general-manager, league, management, statistics
// and post-season menus, and the postseason's use of the tournament play menu; null when not
// handled.
void* Season_HandleMenus(DMV_CallBackInfo* pInfo);
// The check before the calendar: below 17 players a club on average the league is rebalanced
// first; computer clubs get every fix they need, human clubs the first automatic fix the
// season's choices allow. One human club left to the user: his club's first problem opens its
// prompt; several: the first human club with a problem gets it; none: the calendar.
void Season_CheckBeforeSchedule();
// The check before the playoff ladder: every other club gets its first fix, the user's club its
// automatic fix, then the prompt of its first problem (minors not counted) or the ladder.
void Season_CheckBeforePlayoffs();
// The club's major-league pitchers (0 for a club outside 0..29).
int Season_CountMajorPitchers(int iTeam);

// The menus' prompts: fewer than nine pitchers for the rotation screen (yes balances the current
// club and enters it), and no postseason statistics before the first playoff game.
void Season_NotEnoughPitchers_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                             int iParm, char* pText);
void _NoPostSeasonStats_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pText);
// The tournament screens' prompt that rebalances the clubs one a frame before a postseason
// ladder (a stand-in until those screens are built).
void Trny_RebalanceTeams_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                        int iParm, char* pText);

// The calendar, the day list and the simulation screen (SeasonCalendar.cpp); null when not
// handled.
void* Season_HandleCalendar(DMV_CallBackInfo* pInfo);
// When the current matchup falls on the last regular-season day, the run goes through the last
// scheduled game, so that day is played out whole. Nothing without a schedule or a matchup.
void Season_ApplyLastDayRule();
// The start prompts: each answer sets the simulation's state and opens the progress prompt or
// ends the simulation at once; an answer without an action changes nothing.
void _Schedule2a_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                                char* pText);
void _Schedule2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                                char* pText);
void _Schedule2c_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                                char* pText);
void _AllStarSchedule2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iAnswer, char* pText);
void _AllStarSchedule2c_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iAnswer, char* pText);
void _Day2a_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char* pText);
void _Day2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char* pText);
void _Day2c_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char* pText);
void _Day2d_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                           char* pText);
void _AllStarDay2a_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                  int iAnswer, char* pText);
void _AllStarDay2b_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                  int iAnswer, char* pText);
// The simulation screen's prompts: back pauses (0 resumes, else the page before); another human
// club's game is next (0 stops, else it is simulated too); restart after a stop.
void _SimulationQuit_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                    int iAnswer, char* pText);
void _UserSim_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                             char* pText);
void _RestartSimulation_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iAnswer, char* pText);

// The pick-teams screen's refresh of a club's hitting and pitching ratings (also the scouting
// comparison's); nothing for a club outside 0..29.
void Season_RefreshTeamRatings(int iTeam);

// The lineup and depth-chart screens (SeasonLineups.cpp): null when not handled, so that the
// depth-chart editor gets the message.
void* Season_HandleLineupScreens(DMV_CallBackInfo* pInfo);
// The first visit's repair of the club's saved depth charts: per major leaguer the first stale
// backup (another club's, a minor leaguer's or nobody's) is dropped, then per variant a batting
// slot or position held twice (or outside 0..10) is left to the first player in database order.
void Season_CleanUpLineups(int iTeam);
void _AutoLineup_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                char* pText);
void _AutoLineupPlayoffs_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                        int iParm, char* pText);
void _NotEnoughPlayersToAutogenerate_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                    dialog_Messages iMessage, int iParm,
                                                    char* pText);
void _ValidRosterBeforeAutoGenerateLineup_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                         dialog_Messages iMessage, int iParm,
                                                         char* pText);

// The rotation, major and minor roster, rosters view and scouting screens
// (SeasonRosterScreens.cpp); null when not handled.
void* Season_HandleRosterScreens(DMV_CallBackInfo* pInfo);
void _Season_Rebalance_Roster_Callback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pText);
void _AutoPitching_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iParm,
                                  char* pText);
void _HandleBadRotation_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                       int iParm, char* pText);
void _TooManyMajors_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                   int iParm, char* pText);
void _RejectPlayerSwap_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                      int iParm, char* pText);
void _PromptReleaseChoice_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                         int iParm, char* pText);
