#pragma once
// The coaches' report options and the sentences of their advice. In a sentence the first "%s"
// names a player (or the club's weakest position in the finance sentences), the second his
// position.

constexpr int COACH_REPORT_PAGE_CNT = 4;  // manager, batting coach, pitching coach, minors

struct CoachReports_tSentences
{
    int iCnt;
    const char* apText[5];
};

struct CoachReports_tOptions
{
    int iCnt;
    const char* apName[10];
};

extern const char* const CoachReports_aPageTitles[COACH_REPORT_PAGE_CNT];
extern CoachReports_tOptions CoachReports_aCoachOptions[COACH_REPORT_PAGE_CNT];
extern const CoachReports_tOptions CoachReports_ManagerFinanceOn;
extern const CoachReports_tOptions CoachReports_ManagerFinanceOff;

extern const char* const CoachReports_pFixRosterText;  // "%s": roster, lineup or rotation
extern const char* const CoachReports_pPastDeadlineText;
extern const char* const CoachReports_pTradeIdeasText;
extern const char* const CoachReports_pNoMovesText;
extern const char* const CoachReports_pNoPotentialNewsText;
// Position names of positions 1..9.
extern const char* const CoachReports_apPositionNames[9];

extern const CoachReports_tSentences CoachReports_aCoachabilityText;
extern const CoachReports_tSentences CoachReports_aImprovingText;
extern const CoachReports_tSentences CoachReports_aDecliningText;
extern const CoachReports_tSentences CoachReports_aSteadyText;
extern const CoachReports_tSentences CoachReports_aPoorPotentialText;
extern const CoachReports_tSentences CoachReports_aGreatPotentialText;
extern const CoachReports_tSentences CoachReports_aProspectText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePostDeadlineText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePostDeadlineCantAffordText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineContentText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineBuyHelpText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineCantBuyText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineNeedHelpBadlyText;
extern const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineLostCauseText;
