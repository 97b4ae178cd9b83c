#pragma once
// franchise --free-agency: after the year change, the players' free agency with the computer
// acting for every club: each of the ten rounds' signings (player, club, years, money) and the
// clubs' budgets left; then the coaches' free agency, its five rounds played at once, and every
// coach it signed. Answers 0 when every signing has a salary and years of at least 1 and no club
// has two coaches of a kind, 1 otherwise.

int FranchiseRun_FreeAgency();
