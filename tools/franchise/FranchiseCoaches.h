#pragma once
// franchise --coaches: the first year's coach draft of the new franchise with the computer
// picking for every club, printed round by round, then every club's staff and the free coaches
// left. Answers 0 when every club's staff is complete, 1 otherwise.

int FranchiseRun_Coaches();
