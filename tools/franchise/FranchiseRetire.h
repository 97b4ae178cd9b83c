#pragma once
// franchise --year-change, the retirement share: FranchiseRun_BeforeYearChange notes every
// player's club and contract and the hall of fame; after Franchise_StartNewSeason,
// FranchiseRun_PrintRetirement lists the retirees in database order (each major leaguer announced
// with his hall-of-fame score), the inductees, the picks made and the non-player pool (retirees
// and recycled free agents). Answers 0 when all 150 picks were made and the pool holds at least
// 150, 1 otherwise.

void FranchiseRun_BeforeYearChange();
int FranchiseRun_PrintRetirement();
