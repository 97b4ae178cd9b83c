#pragma once
// The start and end of the broadcast's helpers: the story of the day and the player of the
// game's own remark. Aud_CommentStartOfGame and Aud_CommentaryEndOfGame (AudioComment.h) are
// the router's entry points.

#include "src/game/Game.h"

// One home fielder's own start-of-game clip (the designated hitter's too when the game uses
// one), drawn among those that have one; -1 when none has.
int _GetDefensivePlayer();
// The story drawn among the introductions that apply to the game (a streak, the series, the
// division, a rivalry, interleague, the date, the late season, the park); a bank, or -1 when
// none applies.
int _GetFranchiseIntroComment(Game_enumGameKinds eGameKind);
// A regular-season series of u32GamesInCurrentSeries games, this one its
// s32GamesPlayedInCurrentSeries-th, the home club having won u32GamesWonInCurrentSeries of the
// earlier ones: a bank, or -1.
int _GetFranchiseSeriesComment(unsigned int u32GamesInCurrentSeries,
                               int s32GamesPlayedInCurrentSeries,
                               unsigned int u32GamesWonInCurrentSeries);
// The player of the game's own end-of-game clip (from the home or away name list at iRosterID),
// else a generic remark by his side's runs or his pitching role. The first argument is not read.
void _PlayerOfGameComments(int iPlayerId, int iRosterID, int bPlayerOnHomeTeam);
