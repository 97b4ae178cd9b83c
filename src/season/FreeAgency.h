#pragma once
// Free agency: players and coaches without a club go to clubs. The off-season draft runs in
// rounds: the user's club makes its offers on the free-agency screens, and when the user ends a
// round the computer clubs make theirs and every free agent holding an offer decides. After the
// tenth round (the fifth for coaches) the draft is over. The single operations (sign, negotiate,
// re-sign, the best free agent at a position) serve the season engine and the computer managers
// at any time.
//
// A player's demand (years and money) comes from a generator seeded with fields of his own
// record, so he asks the same every time until those fields change; the generator is reseeded
// from the clock afterwards.

#include <cstdint>

#include "src/core/util/Link.h"

struct Stats_tDBForm;
struct Coach_tDBForm;

constexpr int FA_ROUNDS = 10;
constexpr int FA_COACH_ROUNDS = 5;
constexpr int FA_MAX_SIGNEES = 512;
constexpr int FA_MAX_ALL_SIGNEES = 2048;

// One offer of the user's club, linked into the lists by the screens.
struct _tOfferLink
{
    _Link_s _list_data;
    int16_t iBPOffered;
    int16_t iYearsOffered;
    int bSignedWithUser;  // set when the player signed with the user's club
    Stats_tDBForm* pPlayer;
};

// "Free Agent Data": allocated above a heap mark while the players' draft runs.
struct _tFAInfo
{
    int iRound;      // rounds ended, 0..10
    int iDispRound;  // kept for the screens
    int bAutoDraft;  // the computer acts for the user's club as well
    int aBudgetRemaining[30];
    int8_t iOffersMade;  // kept for the screens
    _tOfferLink nextOffer;
    int iNumSignee;
    int iNumAllSignee;
    Stats_tDBForm* pSignees[FA_MAX_SIGNEES];  // the last round's (every round's with bAutoDraft)
    Stats_tDBForm* pAllSignees[FA_MAX_ALL_SIGNEES];
    _Link_ListRoot lstOffers;     // the user's offers of this round
    _Link_ListRoot lstAllOffers;  // the user's offers of every round
};

// A free agent who declined once: the terms of his best offer at that moment. Keyed by his
// identity; a smaller key goes left, an equal or larger one right.
struct _tFAOfferTree
{
    int iPlayerID;
    int iNumRounds;  // rounds he has held offers
    int iInitialBP;
    int iInitialYears;
    _tFAOfferTree* pLeft;
    _tFAOfferTree* pRight;
};

// The contract screen's re-signing negotiation; free agency reads only bResign.
struct _tResignInfo
{
    int iBPWanted, iYearsWanted, iBPOffered, iYearsOffered, bWantsToTestFA, bResign;
    Stats_tDBForm* pStats;
};

extern _tFAInfo* _pFAInfo;
extern _tFAOfferTree* _pRoot;
extern int _iNumUserOffersPending;  // user offers declined in the last ended round
extern _tResignInfo* _pResignInfo;  // set by the contract screen, else null

// ---- the players' draft ----

// Opens free agency: a heap mark, the record, every free agent's demand as his terms, the
// clubs' budgets. Nothing opens when no memory can be had.
void _StartFADraft();
// Ends a round: computer offers, decisions and signings, budgets less what is still on offer;
// the tenth round also signs every declining player still holding an offer.
void _EndFARound();
void FA_EndFreeAgency();
void FA_AbruptStop();
int FA_IsFreeAgencyOver();
int FA_GetFreeAgentRound();
int FA_GetOffersMadeCnt();
int FA_GetAllOffersMadeCnt();
int FA_SumUserOffers();
int FA_GetUserBudgetRemaining();
// Null outside free agency or outside 0..count - 1.
Stats_tDBForm* FA_GetSignee(int iNum);
Stats_tDBForm* FA_GetSigneeAcrossAll(int iNum);
int FA_GetNumSignees();
int FA_GetNumTotalSignees();

// The demand: years 1..6 by rating and age group, money from his worth (at least 1), and the
// factor the offer screens ask for.
int _FindYearsWanted(Stats_tDBForm* pStats);
int _FindMoneyWanted(Stats_tDBForm* pStats, int iYears);
float _GetAskForFactor(Stats_tDBForm* pStats);
// Groups of the rating (0..5) and the age (0..4); values past the last cutoff give group 0.
int _GetRatingGroup(Stats_tDBForm* pStats);
int _GetAgeGroup(Stats_tDBForm* pStats);
// An offer's money discounted for the years it misses; more than 6 years off scores 0.
int _ScoreOffer(int iYears, int iMoney, int iYearsWanted, Stats_tDBForm* pStats);
// A normal deviate by the polar method.
float _GaussianRandNum();
void _GenerateAIOffers();
// The club's offer at a weak position: the first free agent there to pass the need and budget
// tests and a 51 % draw, else the last to pass the tests; nobody when none passed.
void _FindCandidate(int iTeamIndex, int iPos, int iWeakness);
void _FormulateOffer(int iTeamIndex, Stats_tDBForm* pStats);
// 1 when he signs with his best offer now, 0 when he waits.
int _DecideTakeOffer(Stats_tDBForm* pStats, int iNumRounds, int iInitialBP, int iInitialYears);
void _InsertTree(_tFAOfferTree** ppRoot, int iKey, int iNumRounds, int iSalary, int iYears);
_tFAOfferTree* _FindNode(_tFAOfferTree* pRoot, int iKey);
// Appends to both signee lists; a full list takes no more (one line), the signing stands.
void _AddtoSignees(Stats_tDBForm* pStats);

// ---- single operations ----

// Signs the player with a club 0..29 (else nothing): loyalties when he changes club, contract
// at least 1 year and 1 of salary, no backup roles, news.
void FA_Sign(Stats_tDBForm* pStats, int iTeamIndex, int bMajor);
// 1 when he accepts the club's offer and signs; 0 leaves him untouched.
int FA_Negotiate(Stats_tDBForm* pStats, int iTeamIndex);
// The club tries to extend his contract; a refusal lowers his loyalty to the club.
void FA_AttemptResign(int iTeamIndex, Stats_tDBForm* pStats);
// The free agent at a position (-1 closer, 0 reliever, 1 starter, 2..10 a fielding position)
// the club wants most, or null.
Stats_tDBForm* FA_FindBestFreeAgent(int iPosition, int iTeamIndex);

// ---- the coaches' draft ----

struct _tOfferCoachLink
{
    _Link_s _list_data;
    int16_t iBPOffered;
    int16_t iYearsOffered;
    int iRound;
    Coach_tDBForm* pCoach;
};

// "Free Agent CoachData": allocated above a heap mark while the coaches' draft runs.
struct _tFACoachInfo
{
    int iRound;
    int bAutoDraft;
    int aBudgetRemaining[30];
    int8_t iOffersMade;
    _tOfferCoachLink nextOffer;
    int iNumSignee;
    int iNumAllSignee;
    Coach_tDBForm* pSignees[FA_MAX_SIGNEES];
    Coach_tDBForm* pAllSignees[FA_MAX_ALL_SIGNEES];
    _Link_ListRoot lstOffers;
    _Link_ListRoot lstAllOffers;
};

extern _tFACoachInfo* _pFACoachInfo;
extern char _cCurCoachType;

void _StartCoachFADraft();
// Ends a round; with bAutoDraft the rounds left up to the fifth follow at once.
void _EndCoachFARound();
void FA_EndCoachFreeAgency();
void FA_SignCoach(Coach_tDBForm* pCoach, int iTeamIndex);
int FA_GetAllCoachOffersMadeCnt();
int FA_SumUserOffersToCoaches();
Coach_tDBForm* FA_GetCoachSignee(int iNum);
int FA_GetNumCoachSignees();
char FA_GetCurCoachType();
// Each year short of those wanted costs a tenth; more than 9 short scores 0.
int _ScoreOfferCoach(int iYears, int iMoney, int iYearsWanted);
void _GenerateCoachAIOffers();
void _FormulateCoachOffer(int iTeamIndex, Coach_tDBForm* pCoach);
void _AddtoCoachSignees(Coach_tDBForm* pCoach);
