#pragma once
// franchise --draft [--initial] [--order 1|2|3]: a player draft of the sample league with the
// computer picking for every club, as the draft summary screen runs it. The initial draft of a
// new franchise (its fantasy draft in the order chosen: 1 random, 2 fixed, 3 serpentine) drafts
// 35 rounds from the whole released league; without --initial the rookie draft of the next year
// drafts 5 rounds among rookies generated for the non-players, in the order of last season's
// wins. Each round's picks (club, slot, player, rating, salary, score), then every club's players
// by slot, majors and minors, and the draft's close. Answers 0 when the draft completed and, in
// an initial draft, every club made a pick each round within its slot limits; 1 otherwise.

int FranchiseRun_Draft(bool bInitial);
