#pragma once
// The season's days: the post-game pipeline every game passes through (calendar, periodic
// awards, rest and fatigue, rotation, money, the computer managers, the races), the simulation
// driver stepped one game per frame by the simulation screen, the start of the user's game,
// and clinching with its tie-breaks.

#include <cstdint>
#include <vector>

#include "src/movie/DMVSymbols.h"
#include "src/movie/Dialog.h"
#include "src/season/Season.h"

struct Stats_tDBForm;
struct Stats_tTeamDBForm;

enum _tSimulationState : uint8_t
{
    _kNoSimulation = 0,
    _kSimulateToThisGame = 1,
    _kSimulateThruThisGame = 2,
    _kSimulateThisGame = 3,
    _kSimulateToBoxScore = 4,
    _kEndSimulationWithAGame1 = 5,
    _kEndSimulationStates = 5,  // the first end state
    _kEndSimulationWithAGame2 = 6,
    _kEndSimulation1 = 7,
    _kEndSimulation2 = 8,
    _kEndSimulationWithABoxScore = 9,
};

enum _tSimWarn : uint8_t
{
    _kNo_SimWarning = 0,
    _kHumanTeam_SimWarning = 1,
    _kInjury_SimWarning = 2,
};

// ---- the post-game pipeline ----

// Moves the calendar to the date: injuries heal once per day passed, and on Mondays and the
// first of a month the periodic awards are named.
void _AdjustDate(const Season_tDate* pDate);
// Scores the eligible players and names the league winners into the news: the players of the
// week, or the pitchers then the batters of the month.
void _PlayersOfTheWeek();
void _PlayersOfTheMonth();
// After a game of the side's club: its pitchers rested by their pitches, its hitters tired by
// their plate appearances (with fatigue on), its rotation advanced, its injuries handled.
void _PostGameRosterAdjustments(int iSide, const Season_tDate* pDate, int bFromInGame);
// The finished game's box-score lines of a side by master record: pitches and plate
// appearances. The box score names players by their place in the game-time view, so the view
// is reopened to read it while its copies are held.
struct Season_tGameLine
{
    Stats_tDBForm* pMaster;
    int iPitches;
    int iPA;
};
std::vector<Season_tGameLine> Season_GetGameLines(int iSide);
// Everything that follows a finished game, played (bFromInGame 1) or simulated.
void _ProcessPostGame(Season_tMatchup* pMatchup, Season_tDate* pDate, int bFromInGame);
// Simulates one scheduled game and runs the pipeline; an All-Star game gets a random score
// that is never tied. False, after one diagnostic line naming the game, when the game could not
// be simulated: the driver then stops rather than try it again.
bool _SimulateGame(Season_tMatchup* pMatchup);

// After a game the user played, from the post-game dispatch: in the regular season a completed
// game goes through the pipeline and the schedule screen follows; afterwards the tournament's
// post-game step answers (the postseason prompt is shown once when it has just started).
dmvSymbolType Season_PostGame(int bCompleteGame);

// ---- the driver ----

// One step: simulates at most one game of the range, or moves to the end state.
void _NextSimulationState();
// The end states: a prompt, the user's game, a simulated box score, or idle.
void _EndSimulationState();
void Season_QueueInjuryWarning(int iTeamIndex);
// Fills the shell set-up for the user's game of the matchup: clubs, day or night by the local
// start, the game kind by the clubs' games played, the park (an All-Star game gets its league
// order and park here), the controllers and users. 1 when a human club plays.
int _StartAGame(Season_tMatchup* pMatchup);
// The progress prompt that launches a simulation set up by its opener (endDate and a running
// state): unless the season is past its human games it rebalances the human clubs' rosters, then
// goes to the simulation screen and closes itself at once.
void Season_Schedule3_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                     char* pTextBuffer);
// When only computer games are left in the regular season (no human club, no All-Star game),
// simulates them all through the progress prompt.
void _PlayUnPlayedGames();
// The state Season_EndSim saved.
uint8_t Season_GetOldSimulationState();
// The end states' prompts (the season screens'): the simulation is done (answer 0 finishes it);
// it stopped before the user's game (0 plays it, 1 leaves it); the regular season is over (any
// answer goes on to the postseason's menu).
void _FinishedSimulation_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage,
                                        int iAnswer, char* pText);
void _FinishedSimulation_PlayGame_DialogCallback(dmvSymbolType, dmvSymbolType,
                                                 dialog_Messages iMessage, int iAnswer,
                                                 char* pText);
void _PrePost_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int iAnswer,
                             char* pText);

// ---- clinching ----

// Marks the club 'x' (division), 'y' (wild card, division won by another) or 'z' (a berth,
// division still open) once no rival can catch it.
void _CheckForClinch(int iTeamIndex);
// Club 1's wins minus its losses against club 2 in the played regular-season games.
int _GetTeamVsTeamWins(int iTeam1Inx, int iTeam2Inx);
// Orders a null-ended list of tied clubs by head-to-head results, human clubs first among equals.
void _SortTeamsVsTeams(Stats_tTeamDBForm** pTeamList);
int _GetTeamCntInList(Stats_tTeamDBForm** pTeamList);
