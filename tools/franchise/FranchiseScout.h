#pragma once
// franchise --scout CLUB: the club becomes the franchise's own; its scouting director (one is
// hired when the post is empty), then the true and scouted current, potential and next-year
// ratings of 20 of its players and 20 of other clubs', in player-number order, with the mean
// stray; then the scouting reports on the first of those own players with a full hitter's report
// (else the first hitter) and on the first pitcher, and the pitcher's pitch list. Answers 0 when
// every scouted value lies within 0..100 and the scouted potential is never below the scouted
// current rating, 1 otherwise.

int FranchiseRun_Scout(int iTeam);
