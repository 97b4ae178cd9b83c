#pragma once
// The coach draft, in which every club fills its open staff positions round by round (the whole
// league at once in the first franchise year), and the advice the user's coaches give in
// sentences. The screens that show them drive these from their messages and dialogs.

#include "src/movie/Dialog.h"

struct Coach_tDBForm;

constexpr int COACH_DRAFT_ROUNDS = 5;
constexpr int COACH_DRAFT_END_ROUND = 6;
constexpr int COACH_DRAFT_CLUBS = 30;
// The advice and the draft's dialog texts are written into buffers of this size.
constexpr int COACH_REPORT_TEXT_MAX = DIALOG_TEXT_MAX;

// "Coach Draft Data": allocated above a heap mark while the draft runs, null otherwise.
struct _tDraftInfo
{
    int iDraftRound;    // 1..5 while picking; 6 when the draft is over
    int iDraftTeamInx;  // place in this round's order, 0..29
    int aiDraftOrderTab[COACH_DRAFT_ROUNDS][COACH_DRAFT_CLUBS];  // [round - 1][place] = club
    int iCurrentTeam;                                            // the club picking now
    int iAutoDraft;                                              // the computer picks for the user
    float iGenUseTimer;  // countdown, in dialog updates, to the next computer pick
    int bInitial;        // the first franchise year: every club picks every round
};
extern _tDraftInfo* _pDraftInfo;
// The computer may make its next pick (set when its last pick's text was taken).
extern int _bCanCompute;

// Starts the draft: a heap mark, the draft state, the round the draft starts before (5 rounds
// with coaching and scouting, 4 without scouting, 1 of scouts without coaching), the user's
// slots (open, filled by his current coach, or marked filled for a type not in play) and, in the
// first year, every coach free. False when no draft state could be allocated.
[[nodiscard]] bool _InitCoachDraft();
// Ends a draft early or after its last round: pops the heap mark.
void _EndCoachDraft();
// The next club to pick: the next place of the round, or the first place of the next round with
// its order drawn (a walk of a random step through the clubs modulo 31 from a random start).
// After the first year a club with a complete staff is passed over.
void _CycleDraftTeamInx();
// The computer's pick for the club picking now: among the free coaches of the types it lacks, the
// first of the best rated it can afford (budget 999, or 5..30 in finance mode), else the first
// free coach seen. Answers the pick, null when no type is open or nobody is free.
Coach_tDBForm* _AI_DraftCoach();
// The computer-pick dialog: each update while it may pick counts down, moves the draft on and
// picks for a computer club (or closes for a human club without auto-draft, or ends the draft);
// its text names the last pick, and taking the text allows the next pick.
void _AI_Selection_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                  int iParm, char* pText);
// The staff types the club still lacks (bits 1 << type) among those in play.
int _CoachDraftOpenTypes(int iTeam);

// ---- advice; each writes at most COACH_REPORT_TEXT_MAX bytes into pStr and answers it ----

// The advice of the current report page (_coachRecordsGuru.iDraftSlotInx: 0 manager, 1 batting,
// 2 pitching coach, 3 minor-league director) and option (iCurrentBarColumn).
char* Coach_MakeTradeReport(char* pStr);
// Whether the club's worst major leaguer has a better replacement in its minors.
char* Coach_EvaluateProspect(char* pStr);
// The club's prospects by its budget, record and the trade deadline.
char* Coach_EvaluateFinances(char* pStr);
