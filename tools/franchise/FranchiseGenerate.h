#pragma once
// franchise --generate K [--position P]: K newly generated players (position P 1..9, else the
// positions 2..9 in turn; pitchers take the roles S, L, M and U in turn), one line each, then the
// 10th to 90th percentiles of overall, potential rating, hitting, home runs, speed, range, pitch
// count and fastball speed, and the shares of ages, potential grades, batting sides and starting
// experience. Answers 0 when every rating lies within 0..100, 1 otherwise.
int FranchiseRun_Generate(int nPlayers, int iPosition);

// franchise --cohort K [--position P]: K generated free agents (no coaches) grown year by year
// to 40: the number and mean overall and potential rating at every age. Answers as above.
int FranchiseRun_Cohort(int nPlayers, int iPosition);
