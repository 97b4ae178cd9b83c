#pragma once
// franchise --develop Y: Y years of the year change's player development alone (nobody retires,
// arrives, moves or is paid): before the first and after every year, the mean overall rating and
// age of the active major leaguers and of every developed player, the mean overall rating by
// age band, and the shares whose rating rose and fell during the year. Answers 0 when every
// rating stayed within 0..100, 1 otherwise.

int FranchiseRun_Develop(int nYears);
