#pragma once
// franchise --gm: the new franchise's regular season with every club run by the computer,
// finances and coaching on, its general managers watched. Each action the owners' anger provokes
// (date, club, record, anger, action, the players or coaches it moved, done or not), the trade
// deadline's club and its attempts (on the last game day not past the deadline), every club's
// mid-season re-sign list with the attempts made on it, and per club its actions by kind, anger,
// payroll and budget. Before every game each club's roster, lineups and rotation are checked.
// Answers 0 when every game was played, no check failed and no action took a club over its
// budget, 1 otherwise.

int FranchiseRun_GM();
