// The rulers: each page's visible columns, locked and first selectable columns, rows, select
// markers, and the x position (pixels) and alignment (0 centred, 1 right, -1 left) of each column.

#include "src/stats_screens/StDispInternal.h"

// Constant layout data for tabular pages, plus an indexed, named way to reach it. Every ruler is
// filled by position: five whole numbers, then the x list, the alignment list and a final null
// pointer. Swapping two of the numbers still compiles and silently changes the page. Each ruler is
// then entered under its own name in the table near the end, which callers can walk by asking for
// the count and fetching entries 0 to count - 1. Nothing is written at run time, so the calls may
// come in any order.
const _tRuler _aInGameLineupScreenRuler = {10,
                                           10,
                                           10,
                                           10,
                                           1,
                                           {0, 40, 60, 162, 200, 238, 276, 314, 352, 390},
                                           {-1, 0, -1, 0, 0, 0, 0, 0, 0, 0},
                                           nullptr};
// All five columns are locked and there is a single row. The gaps run 58, 37, 40 and 43, so the
// positions follow no fixed step and each must be set by hand.
const _tRuler _aQuickKeyBatterRuler = {5,      5, 5, 1, 0, {17, 75, 112, 152, 195}, {0, 0, 0, 0, 0},
                                       nullptr};
const _tRuler _aQuickKeyPitcherRuler = {5,      5, 5, 1, 0, {20, 62, 97, 129, 173}, {0, 0, 0, 0, 0},
                                        nullptr};
// Centred on x = 10, so the text spreads to both sides of that point, whereas _aTeamSelect2Ruler
// starts its text at x = 0.
const _tRuler _aTeamSelect1Ruler = {1, -1, -1, 3, 0, {10}, {0}, nullptr};
const _tRuler _aTeamSelect2Ruler = {1, -1, -1, 3, 0, {0}, {-1}, nullptr};
const _tRuler _aPickTeamRuler = {2, -1, -1, 3, 0, {0, 225}, {-1, 0}, nullptr};
const _tRuler _aTradeOptionsRuler = {3, -1, -1, 4, 0, {0, 160, 220}, {-1, 0, 0}, nullptr};
const _tRuler _aMinorLeagueReportRuler = {4,      -1, -1, 13, 0, {0, 160, 220, 280}, {-1, 0, 0, 0},
                                          nullptr};
// The third column is centred on 375 and the fourth starts at 425, so text in the third that is
// wider than 100 pixels runs into the fourth.
const _tRuler _aSaveLoadRuler = {4, -1, -1, 9, 0, {0, 235, 375, 425}, {-1, -1, 0, -1}, nullptr};
// With columns counted from 0, the first selectable one is the figure column at 350, so the label
// column at 0 is not a selection target.
const _tRuler _aCustomBudgetsRuler = {2, 2, 1, 13, 0, {0, 350}, {-1, 0}, nullptr};
// Column 0 is left-aligned, then column n sits at 160 + 60 * (n - 1), so column 7 is at 160 + 360
// = 520. Many rulers below use the same grid with fewer or equal columns, which keeps their
// figures in line from page to page.
const _tRuler _aMinorRosterRuler = {
    8, 1, 1, 8, 4, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aMinorRosterSubRuler = {2, -1, -1, 4, 4, {0, 40}, {-1, -1}, nullptr};
// The step is 55 pixels except between 290 and 355, where it is 65. Widening an earlier column
// means moving every later position by hand, since each x is absolute and not a width.
const _tRuler _aStatsRuler = {
    8, 1, 0, 13, 0, {0, 125, 180, 235, 290, 355, 410, 465}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
// Same counts as _aStatsRuler but on the 60-pixel grid, so the last column is at 520 instead of
// 465.
const _tRuler _aStatsRuler2 = {
    8, 1, 0, 13, 0, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
// One column of labels; the budget pages place their figures at the second position.
const _tRuler _aTeamBudget2Ruler = {1, -1, -1, 3, 0, {0, 240}, {-1, -1}, nullptr};
// Same geometry as _aTeamBudget2Ruler with nine rows instead of three. The visible count stays 1
// although two positions are given, so that count can't be used as the length of the position
// list.
const _tRuler _aTeamBudget1Ruler = {1, -1, -1, 9, 0, {0, 240}, {-1, -1}, nullptr};
const _tRuler _aPlayerProgressRuler = {
    5, -1, -1, 12, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0}, nullptr};
const _tRuler _aTrainingRuler = {2, 2, 1, 8, 0, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aPerformanceRuler = {4, 4, 0, 8, 0, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
// Six centred columns 70 pixels apart, from 20 to 20 + 5 * 70 = 370. As the first is centred too,
// text in it wider than 40 pixels reaches left of x = 0.
const _tRuler _aPerformanceRuler2 = {
    6, -1, -1, 1, 0, {20, 90, 160, 230, 300, 370}, {0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aTrainingRuler2 = {
    6, -1, -1, 1, 0, {0, 160, 220, 280, 340, 400}, {-1, 0, 0, 0, 0, 0}, nullptr};
// The three offer rulers have five, one and two columns. The second column of _aOfferSetupRuler3
// is at 160 like the one here, so moving one without the other breaks that alignment.
const _tRuler _aOfferSetupRuler1 = {5,      0, 0, 4, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0},
                                    nullptr};
const _tRuler _aOfferSetupRuler2 = {1, 0, 0, 2, 0, {0}, {-1}, nullptr};
const _tRuler _aOfferSetupRuler3 = {2, 0, 0, 2, 0, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aPCardStatRuler = {
    6, 0, 0, 1, 0, {10, 79, 154, 215, 290, 368}, {0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aPlayerCardGeneralRuler = {1, 0, 0, 3, 0, {0}, {-1}, nullptr};
// Nine columns need a tighter step of 55: the last is at 160 + 7 * 55 = 545, where a step of 60
// would put it at 580. _aPlayerCardPitchRuler repeats these values as a separate object, so an
// edit here doesn't reach it.
const _tRuler _aPlayerCardBatRuler = {
    9,      2, 2, 8, 0, {0, 160, 215, 270, 325, 380, 435, 490, 545}, {-1, 0, 0, 0, 0, 0, 0, 0, 0},
    nullptr};
const _tRuler _aPlayerCardBatRatingsRuler = {
    8, 0, 0, 1, 0, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aPlayerCardFieldingRatingsRuler = {
    8, 0, 0, 1, 0, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aPlayerCardPitchRuler = {
    9,      2, 2, 8, 0, {0, 160, 215, 270, 325, 380, 435, 490, 545}, {-1, 0, 0, 0, 0, 0, 0, 0, 0},
    nullptr};
// Holds the same values as _aStatsRuler2 but is its own object, so either can change without
// affecting the other.
const _tRuler _aScoutingRosterRuler = {
    8, 1, 0, 13, 0, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aPlayerCardDefenseRuler = {
    5, 0, 0, 1, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0}, nullptr};
const _tRuler _aTeamStandingsRuler = {
    9,      0, 0, 13, 0, {0, 118, 156, 204, 253, 300, 347, 406, 471}, {-1, 0, 0, 0, 0, 0, 0, 0, 0},
    nullptr};
// Ten columns are fitted by a step of 48 from 160, ending at 160 + 8 * 48 = 544.
const _tRuler _aTeamStandingsSimRuler = {10,
                                         0,
                                         0,
                                         13,
                                         0,
                                         {0, 160, 208, 256, 304, 352, 400, 448, 496, 544},
                                         {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                         nullptr};
// The one ruler here that uses right alignment. Column 0 ends at x = 0, so its text lies at
// negative x, to the left of the origin, and the 100 pixels before column 1 stay free of it.
const _tRuler _aLeagueLeadersRuler = {4, 3, 3, 13, 0, {0, 100, 300, 425}, {1, -1, 0, 0}, nullptr};
const _tRuler _aEditRosterRuler = {
    8, 3, 0, 8, 1, {0, 135, 185, 235, 295, 355, 415, 475}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aRosterReleaseTeamRuler = {1, 0, 0, 13, 1, {0}, {-1}, nullptr};
// Column 0 starts 15 pixels left of the origin, leaving 37 pixels before column 1 at 22. From 162
// on the step is 58, ending at 162 + 5 * 58 = 452.
const _tRuler _aNewTradeScreenRuler = {
    8, 2, 2, 8, 4, {-15, 22, 162, 220, 278, 336, 394, 452}, {-1, -1, 0, 0, 0, 0, 0, 0}, nullptr};
// Column 1 has the 175 pixels from 40 to 215 for its left-aligned text. The rest follow at 55 and
// end at 545, in line with the player card rulers.
const _tRuler _aAwardContendersRuler = {
    9,      2, 2, 8, 4, {0, 40, 215, 270, 325, 380, 435, 490, 545}, {-1, -1, 0, 0, 0, 0, 0, 0, 0},
    nullptr};
// Shares its columns with _aLineupScreenRuler and _aDefSubRuler. It differs in its first
// selectable column (0, not 4) and its 13 rows (not 9), while the marker count is 2 here and in
// _aDefSubRuler but 1 in _aLineupScreenRuler.
const _tRuler _aRotationLineupRuler = {
    7, 4, 0, 13, 2, {0, 160, 220, 280, 340, 400, 460}, {-1, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aLineupScreenRuler = {
    7, 4, 4, 9, 1, {0, 160, 220, 280, 340, 400, 460}, {-1, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aDefSubRuler = {
    7, 4, 4, 9, 2, {0, 160, 220, 280, 340, 400, 460}, {-1, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aPreGameSubRuler = {4, -1, -1, 10, 2, {0, 40, 82, 112}, {-1, 0, 0, -1}, nullptr};
const _tRuler _aPreGameSub2Ruler = {3, -1, -1, 2, 0, {0, 160, 220}, {-1, 0, 0}, nullptr};
const _tRuler _aPinchRunRuler = {
    8, 5, 5, 9, 1, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aPitcherStatusRuler = {2, 2, 2, 3, 0, {5, 65}, {-1, -1}, nullptr};
const _tRuler _aBenchScreenRuler = {
    6, 3, 3, 3, 1, {0, 160, 220, 280, 340, 400}, {-1, 0, 0, 0, 0, 0}, nullptr};
// Four columns are locked, and selection starts at the fifth, at 330. The left-aligned column at
// 110 therefore has 220 pixels. _aLineupChange2Ruler has one leading column fewer but puts its
// figures at the same 330, 390, 450 and 510, so the two line up when drawn from the same origin.
const _tRuler _aLineupChange1Ruler = {
    8, 4, 4, 9, 2, {0, 40, 80, 110, 330, 390, 450, 510}, {-1, 0, 0, -1, 0, 0, 0, 0}, nullptr};
const _tRuler _aLineupChange2Ruler = {
    7, 3, 3, 3, 1, {0, 40, 70, 330, 390, 450, 510}, {-1, 0, -1, 0, 0, 0, 0}, nullptr};
const _tRuler _aDepthChart0Ruler = {4, 4, 0, 9, 1, {0, 50, 90, 120}, {-1, 0, 0, -1}, nullptr};
const _tRuler _aDepthChart1Ruler = {2, 2, 1, 9, 1, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aDepthChart2Ruler = {3, 3, 0, 3, 1, {0, 50, 80}, {-1, 0, -1}, nullptr};
const _tRuler _aAwardsRuler0 = {1, 1, 1, 8, 0, {0}, {-1}, nullptr};
const _tRuler _aAwardsRuler2 = {1, 1, 1, 4, 0, {0}, {-1}, nullptr};
const _tRuler _aIndividualAwardsRuler0 = {1, 1, 1, 6, 0, {0}, {-1}, nullptr};
// Same columns as _aBullpenScreenRuler but 11 rows instead of 8.
const _tRuler _aBullpenNoWarmupRuler = {4, 4, 4, 11, 1, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aBullpenScreenRuler = {4, 4, 4, 8, 1, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aWarmupScreenRuler = {2, 2, 2, 2, 1, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aDraftScreenRuler1 = {4, 2, 2, 13, 1, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
// _aDraftScreenRuler4 has these same values, and _aDraftScreenRuler3 differs only in having 11
// rows instead of 13. A change to the shared columns has to be made in all three.
const _tRuler _aDraftScreenRuler2 = {
    8, 2, 1, 13, 1, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aDraftScreenRuler3 = {
    8, 2, 1, 11, 1, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aDraftScreenRuler4 = {
    8, 2, 1, 13, 1, {0, 160, 220, 280, 340, 400, 460, 520}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aDraftChoicesRuler = {5,      0, 0, 13, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0},
                                     nullptr};
const _tRuler _aFASigningsRuler = {
    6, 6, 6, 13, 0, {0, 160, 220, 280, 340, 400}, {-1, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aFACoachSigningsRuler = {
    5, 0, 0, 13, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0}, nullptr};
const _tRuler _aAllStarRuler = {4, 0, 0, 13, 0, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aGenBoxScoreRuler = {4, 0, 0, 9, 0, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aBLCChangePlayerRuler = {2, 0, 1, 13, 0, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aHRDerby_PartRuler = {4, 0, 0, 5, 1, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
// The nine columns from 60 to 270 stand in threes: 25 pixels apart inside a group and 30 between
// groups, as in 110 to 140. The column at 300 follows after another 30, and the last three are
// spaced at 40 after a gap of 60.
const _tRuler _lineScoreRuler = {14,
                                 0,
                                 0,
                                 9,
                                 0,
                                 {0, 60, 85, 110, 140, 165, 190, 220, 245, 270, 300, 360, 400, 440},
                                 {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                 nullptr};
// A narrower layout with one column fewer than _lineScoreRuler: nine columns 20 apart from 80 to
// 240, a gap of 35, then three columns 25 apart.
const _tRuler _lineScoreRulerField = {
    13,
    0,
    0,
    12,
    0,
    {0, 80, 100, 120, 140, 160, 180, 200, 220, 240, 275, 300, 325},
    {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    nullptr};
// The first -1 in the position list is a pixel offset, one left of the origin. The -1 values in
// the next list mean left alignment.
const _tRuler _lineScoreRuler2 = {2, 0, 0, 1, 0, {-1, 100}, {-1, -1}, nullptr};
// Columns 1 to 9 are 30 pixels apart, from 200 to 440. The last stands 45 further on, which gives
// its centred text more room.
const _tRuler _boxScoreRuler = {11,
                                0,
                                0,
                                9,
                                0,
                                {0, 200, 230, 260, 290, 320, 350, 380, 410, 440, 485},
                                {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                nullptr};
const _tRuler _pitchingLineRuler = {
    8, 0, 0, 9, 0, {0, 170, 230, 260, 290, 320, 350, 395}, {-1, 0, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aRulesScreenRuler = {2, 2, 2, 12, 0, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aInjuryScreenRuler = {4, 0, 0, 10, 0, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aOldNewsScreenRuler = {
    7, 0, 0, 10, 0, {0, 160, 220, 280, 340, 400, 460}, {-1, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aNewsScreenRuler = {3, 0, 0, 12, 0, {0, 85, 150}, {-1, -1, -1}, nullptr};
// All four columns are left-aligned, so each text must fit in the gap to the next start. The
// tightest is the second, with 65 pixels between 200 and 265.
const _tRuler _ZLRRecordRuler = {4, 0, 0, 13, 0, {0, 200, 265, 435}, {-1, -1, -1, -1}, nullptr};
const _tRuler _ZLRRecordRuler2 = {3, 0, 0, 13, 0, {0, 160, 220}, {-1, 0, 0}, nullptr};
const _tRuler _aDueUpRuler = {3, 0, 0, 3, 0, {20, 50, 80}, {0, 0, -1}, nullptr};
// Column 0 is centred on the origin and column 1 starts at 20, so text in column 0 wider than 40
// pixels overlaps its neighbour.
const _tRuler _dueUpPauseRuler = {
    8, 0, 0, 3, 0, {0, 20, 175, 217, 257, 300, 357, 403}, {0, -1, 0, 0, 0, 0, 0, 0}, nullptr};
// The two no-budget variants below drop one and two columns from the right of this grid. The
// remaining columns keep their positions, but _aCoachNoBudgetRuler2 has 12 rows where the other
// two have 13.
const _tRuler _aCoachRuler = {5, 1, 1, 13, 1, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0}, nullptr};
const _tRuler _aCoachNoBudgetRuler2 = {4, 1, 1, 12, 1, {0, 160, 220, 280}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aCoachNoBudgetRuler3 = {3, 1, 1, 13, 1, {0, 160, 220}, {-1, 0, 0}, nullptr};
const _tRuler _aMajorsManagerReportRuler = {1, 0, 0, 4, 0, {0}, {-1}, nullptr};
const _tRuler _aHireCoachesRuler = {5,      0, 0, 10, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0},
                                    nullptr};
const _tRuler _aPitchingCoachReportRuler = {1, 0, 0, 4, 0, {0}, {-1}, nullptr};
const _tRuler _aBattingCoachReportRuler = {1, 0, 0, 3, 0, {0}, {-1}, nullptr};
const _tRuler _aMinorLeagueManagerReportRuler = {3, 0, 0, 2, 0, {0, 160, 220}, {-1, 0, 0}, nullptr};
const _tRuler _aFranchiseScoutReportRuler = {1, 0, 0, 4, 0, {0}, {-1}, nullptr};
const _tRuler _aHallOfFameRuler = {4, 0, 0, 13, 0, {0, 175, 275, 425}, {-1, 0, 0, 0}, nullptr};
const _tRuler _aUserStatsRuler = {
    7, 1, 0, 12, 0, {0, 160, 220, 280, 340, 400, 460}, {-1, 0, 0, 0, 0, 0, 0}, nullptr};
const _tRuler _aKSCAvgStatsRuler = {2, 2, 0, 4, 0, {0, 160}, {-1, 0}, nullptr};
const _tRuler _aKSCSingleGameStatsRuler = {1, 2, 0, 8, 0, {0}, {-1}, nullptr};
const _tRuler _aLoadingRuler = {5, 5, 5, 1, 0, {0, 160, 220, 280, 340}, {-1, 0, 0, 0, 0}, nullptr};
// Differs from _aCPListRuler2 only in its row count, 12 against 9.
const _tRuler _aCPListRuler = {1, 0, 0, 12, 0, {0}, {-1}, nullptr};
const _tRuler _aCPListRuler2 = {1, 0, 0, 9, 0, {0}, {-1}, nullptr};
const _tRuler _aUserLeadersRuler = {3, 0, 0, 10, 0, {0, 160, 220}, {-1, 0, 0}, nullptr};
const _tRuler _aUserBattingProfile2Ruler = {1, 0, 0, 9, 0, {0}, {-1}, nullptr};
const _tRuler _aUserBattingProfile2aRuler = {1, 0, 0, 9, 0, {0}, {-1}, nullptr};

namespace
{
// Pairs each ruler with its name as text, once and in definition order. The compiler doesn't check
// that the string matches the pointer, so renaming a ruler means editing both. Entries are reached
// by index, so adding one anywhere but at the end shifts the index of those after it. A ruler left
// out of the table still exists but can't be found through _GetRuler.
const _tNamedRuler _aRulers[] = {
    {"_aInGameLineupScreenRuler", &_aInGameLineupScreenRuler},
    {"_aQuickKeyBatterRuler", &_aQuickKeyBatterRuler},
    {"_aQuickKeyPitcherRuler", &_aQuickKeyPitcherRuler},
    {"_aTeamSelect1Ruler", &_aTeamSelect1Ruler},
    {"_aTeamSelect2Ruler", &_aTeamSelect2Ruler},
    {"_aPickTeamRuler", &_aPickTeamRuler},
    {"_aTradeOptionsRuler", &_aTradeOptionsRuler},
    {"_aMinorLeagueReportRuler", &_aMinorLeagueReportRuler},
    {"_aSaveLoadRuler", &_aSaveLoadRuler},
    {"_aCustomBudgetsRuler", &_aCustomBudgetsRuler},
    {"_aMinorRosterRuler", &_aMinorRosterRuler},
    {"_aMinorRosterSubRuler", &_aMinorRosterSubRuler},
    {"_aStatsRuler", &_aStatsRuler},
    {"_aStatsRuler2", &_aStatsRuler2},
    {"_aTeamBudget2Ruler", &_aTeamBudget2Ruler},
    {"_aTeamBudget1Ruler", &_aTeamBudget1Ruler},
    {"_aPlayerProgressRuler", &_aPlayerProgressRuler},
    {"_aTrainingRuler", &_aTrainingRuler},
    {"_aPerformanceRuler", &_aPerformanceRuler},
    {"_aPerformanceRuler2", &_aPerformanceRuler2},
    {"_aTrainingRuler2", &_aTrainingRuler2},
    {"_aOfferSetupRuler1", &_aOfferSetupRuler1},
    {"_aOfferSetupRuler2", &_aOfferSetupRuler2},
    {"_aOfferSetupRuler3", &_aOfferSetupRuler3},
    {"_aPCardStatRuler", &_aPCardStatRuler},
    {"_aPlayerCardGeneralRuler", &_aPlayerCardGeneralRuler},
    {"_aPlayerCardBatRuler", &_aPlayerCardBatRuler},
    {"_aPlayerCardBatRatingsRuler", &_aPlayerCardBatRatingsRuler},
    {"_aPlayerCardFieldingRatingsRuler", &_aPlayerCardFieldingRatingsRuler},
    {"_aPlayerCardPitchRuler", &_aPlayerCardPitchRuler},
    {"_aScoutingRosterRuler", &_aScoutingRosterRuler},
    {"_aPlayerCardDefenseRuler", &_aPlayerCardDefenseRuler},
    {"_aTeamStandingsRuler", &_aTeamStandingsRuler},
    {"_aTeamStandingsSimRuler", &_aTeamStandingsSimRuler},
    {"_aLeagueLeadersRuler", &_aLeagueLeadersRuler},
    {"_aEditRosterRuler", &_aEditRosterRuler},
    {"_aRosterReleaseTeamRuler", &_aRosterReleaseTeamRuler},
    {"_aNewTradeScreenRuler", &_aNewTradeScreenRuler},
    {"_aAwardContendersRuler", &_aAwardContendersRuler},
    {"_aRotationLineupRuler", &_aRotationLineupRuler},
    {"_aLineupScreenRuler", &_aLineupScreenRuler},
    {"_aDefSubRuler", &_aDefSubRuler},
    {"_aPreGameSubRuler", &_aPreGameSubRuler},
    {"_aPreGameSub2Ruler", &_aPreGameSub2Ruler},
    {"_aPinchRunRuler", &_aPinchRunRuler},
    {"_aPitcherStatusRuler", &_aPitcherStatusRuler},
    {"_aBenchScreenRuler", &_aBenchScreenRuler},
    {"_aLineupChange1Ruler", &_aLineupChange1Ruler},
    {"_aLineupChange2Ruler", &_aLineupChange2Ruler},
    {"_aDepthChart0Ruler", &_aDepthChart0Ruler},
    {"_aDepthChart1Ruler", &_aDepthChart1Ruler},
    {"_aDepthChart2Ruler", &_aDepthChart2Ruler},
    {"_aAwardsRuler0", &_aAwardsRuler0},
    {"_aAwardsRuler2", &_aAwardsRuler2},
    {"_aIndividualAwardsRuler0", &_aIndividualAwardsRuler0},
    {"_aBullpenNoWarmupRuler", &_aBullpenNoWarmupRuler},
    {"_aBullpenScreenRuler", &_aBullpenScreenRuler},
    {"_aWarmupScreenRuler", &_aWarmupScreenRuler},
    {"_aDraftScreenRuler1", &_aDraftScreenRuler1},
    {"_aDraftScreenRuler2", &_aDraftScreenRuler2},
    {"_aDraftScreenRuler3", &_aDraftScreenRuler3},
    {"_aDraftScreenRuler4", &_aDraftScreenRuler4},
    {"_aDraftChoicesRuler", &_aDraftChoicesRuler},
    {"_aFASigningsRuler", &_aFASigningsRuler},
    {"_aFACoachSigningsRuler", &_aFACoachSigningsRuler},
    {"_aAllStarRuler", &_aAllStarRuler},
    {"_aGenBoxScoreRuler", &_aGenBoxScoreRuler},
    {"_aBLCChangePlayerRuler", &_aBLCChangePlayerRuler},
    {"_aHRDerby_PartRuler", &_aHRDerby_PartRuler},
    {"_lineScoreRuler", &_lineScoreRuler},
    {"_lineScoreRulerField", &_lineScoreRulerField},
    {"_lineScoreRuler2", &_lineScoreRuler2},
    {"_boxScoreRuler", &_boxScoreRuler},
    {"_pitchingLineRuler", &_pitchingLineRuler},
    {"_aRulesScreenRuler", &_aRulesScreenRuler},
    {"_aInjuryScreenRuler", &_aInjuryScreenRuler},
    {"_aOldNewsScreenRuler", &_aOldNewsScreenRuler},
    {"_aNewsScreenRuler", &_aNewsScreenRuler},
    {"_ZLRRecordRuler", &_ZLRRecordRuler},
    {"_ZLRRecordRuler2", &_ZLRRecordRuler2},
    {"_aDueUpRuler", &_aDueUpRuler},
    {"_dueUpPauseRuler", &_dueUpPauseRuler},
    {"_aCoachRuler", &_aCoachRuler},
    {"_aCoachNoBudgetRuler2", &_aCoachNoBudgetRuler2},
    {"_aCoachNoBudgetRuler3", &_aCoachNoBudgetRuler3},
    {"_aMajorsManagerReportRuler", &_aMajorsManagerReportRuler},
    {"_aHireCoachesRuler", &_aHireCoachesRuler},
    {"_aPitchingCoachReportRuler", &_aPitchingCoachReportRuler},
    {"_aBattingCoachReportRuler", &_aBattingCoachReportRuler},
    {"_aMinorLeagueManagerReportRuler", &_aMinorLeagueManagerReportRuler},
    {"_aFranchiseScoutReportRuler", &_aFranchiseScoutReportRuler},
    {"_aHallOfFameRuler", &_aHallOfFameRuler},
    {"_aUserStatsRuler", &_aUserStatsRuler},
    {"_aKSCAvgStatsRuler", &_aKSCAvgStatsRuler},
    {"_aKSCSingleGameStatsRuler", &_aKSCSingleGameStatsRuler},
    {"_aLoadingRuler", &_aLoadingRuler},
    {"_aCPListRuler", &_aCPListRuler},
    {"_aCPListRuler2", &_aCPListRuler2},
    {"_aUserLeadersRuler", &_aUserLeadersRuler},
    {"_aUserBattingProfile2Ruler", &_aUserBattingProfile2Ruler},
    {"_aUserBattingProfile2aRuler", &_aUserBattingProfile2aRuler},
};
}  // namespace

// Gives the exclusive upper limit for indexes passed to _GetRuler, derived from the table itself
// so that a new entry is counted without further edits.
int _GetRulerCnt()
{
    // Works only while _aRulers is a true array, as sizeof on a pointer would give the pointer's
    // size. The 101 entries yield 101. The cast from size_t to int keeps the comparison in
    // _GetRuler signed.
    return int(sizeof(_aRulers) / sizeof(_aRulers[0]));
}

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// when the index is out of range. Callers must test for null unless they stay below _GetRulerCnt.
const _tNamedRuler* _GetRuler(int i)
{
    // The whole && expression is the condition of the ?:, so the address is formed only after both
    // bounds hold. With 101 entries, 0 and 100 give the first and last, while -1 and 101 give
    // null.
    return i >= 0 && i < _GetRulerCnt() ? &_aRulers[i] : nullptr;
}
