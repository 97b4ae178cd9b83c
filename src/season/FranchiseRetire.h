#pragma once
// Retirement, the hall of fame and the pool of non-players, run by the franchise's year change
// (Franchise_StartNewSeason): first the retirements, then the recycling of free agents.

struct Stats_tDBForm;

// Picks per year change from the five selection heaps, 150 in all.
constexpr int FRANCHISE_RETIRE_PICKS = 150;
// The non-player pool the year change keeps filled for the next rookies.
constexpr int FRANCHISE_NON_PLAYER_POOL = 150;
// The contract length that marks a retired player.
constexpr int FRANCHISE_RETIRED_MARK = -5;
// The hall-of-fame score that inducts.
constexpr int FRANCHISE_HALL_OF_FAME_SCORE = 75;

// Chooses this year's retirees from the players of the clubs, the free agents and the
// non-players and retires them (players of 44 or more at once, then 150 picks from five heaps
// under a heap mark released at the end). Answers the picks that found a player: a pick from an
// empty heap is skipped. Draws from the program's generator in database order.
int _FindRetiringPlayers();
// The picks the last _FindRetiringPlayers made (0 before any).
int Franchise_GetRetirementPicks();
// Retires one player: a major leaguer off the disabled list not yet retired gets the news, the
// career-record checks and, unless he is a non-player already, the hall-of-fame vote; everyone
// ends a non-player with the retired mark.
void _RetirePlayer(Stats_tDBForm* pPlayer);
// 0..100 from his career totals and, for a batter, his position; 75 or more inducts.
int _GetHallOfFameScore(Stats_tDBForm* pPlayer);
// Turns free agents without a contract into non-players, chosen at random, until the pool holds
// 150 or the free agents run out.
void _RecyclePlayers();
