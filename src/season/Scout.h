#pragma once
// Scouting: in a franchise with scouts on, each club sees the players' ratings through its
// scouting director, whose judgement decides how far his view strays from the truth. The stray is
// drawn from a generator seeded by the scout, player and rating, so a view repeats exactly; the
// generator is reseeded from psGetRandomSeed afterwards so play stays random. Views are computed
// on every call and never stored. Also the written scouting report, the list of a pitcher's
// pitches and the user scout's occasional foreign prospect.

#include <cstdint>

#include "src/movie/Dialog.h"
#include "src/stats/StatsDB.h"

struct Coach_tDBForm;

// ---- on and off ----

// A franchise whose scouting choice is set, unless display slot 0 shows a roster-editing screen
// (where true ratings show).
int Scout_IsScoutingOn();
// Writes the franchise's scouting choice (nothing without a franchise).
void Scout_SetScoutingOn(int bOn);

// ---- scouted views (each answers the true value when scouting is off or there is no scout; a
// null record answers 0) ----

// The current rating as club iTeamIndex's scout sees it, 0..100; the two are one operation.
int Scout_GetScoutRating(int iTeamIndex, Stats_tDBForm* pStats);
int Scout_GetScoutValue(int iTeamIndex, Stats_tDBForm* pStats);
// The current rating through the user's scout (the player rating key's accessor).
int Scout_GetDispRating(Stats_tDBForm* pStats);
// Outside a franchise the current rating; in one with scouting on and a club 0..29 the club's
// scouted potential (never below its scouted current rating); otherwise the true potential.
int Scout_GetPotentialRating(int iTeamIndex, Stats_tDBForm* pStats);
// The potential through the user's scout when scouting is on, else the true potential.
int Scout_DispPotentialRating(Stats_tDBForm* pStats);
// Last year's rating; with bUseScouts and scouting on, through the user's scout at the age he was.
int Scout_GetLastYearRating(Stats_tDBForm* pStats, int bUseScouts);
// The rating iYears ahead through club iTeamIndex's scout at the player's present age.
int Scout_GetFutureRating(int iTeamIndex, Stats_tDBForm* pStats, int iYears);
// Any displayed rating value through the user's scout (his pitch judgement when bPitch, else his
// hit judgement; factor 1); unchanged when scouting is off or the user has no scout.
int Scout_BiasDisplay(int iValue, int iAge, int bPitch, Stats_tDBForm* pStats);

// This year's rating minus last year's: with bUseScouts both through the user's scout, else true.
int Lifeline_GetProgress(Stats_tDBForm* pStats, int bUseScouts);

// ---- reports ----

// The buffer the report is written into and its size in bytes (its owner keeps it alive); null
// makes every report empty.
void Scout_SetScoutingReportBuffer(char* pBuffer, int iSize);
// The report of the player as the user's scout sees him: a pitcher one sentence, a scrub or a
// player of great or growing potential one sentence, anyone else his overall, hitting, power and
// fielding sentences. The same view gives the same report. Answers the buffer ("" without one).
const char* Scout_MakeScoutingReport(Stats_tDBForm* pStats);
// Appends up to five lines "name\tgrade", most thrown pitch first, laid out in two columns, to
// the text in pStr (iSize bytes in all, always terminated). Takes its sort heap under a heap mark.
void Scout_PrintPitchRatings(Stats_tDBForm* pStats, char* pStr, int iSize);

// ---- prospects ----

// The prospect the user's scout found, waiting for the prompt to sign him or let him go.
struct SpecialPlayerGuru
{
    int iLocation;          // index into Locations_List
    Stats_tDBForm* pStats;  // the free agent the prospect takes the place of
    Stats_tDBForm tStats;   // the prospect
};
extern SpecialPlayerGuru _SpecialPlayerGuru;

constexpr int SCOUT_LOCATION_CNT = 35;
extern const char* const Locations_List[SCOUT_LOCATION_CNT];

// After each game of the user's club: with scouting on, the chance that his scout finds a hitter,
// else a pitcher, abroad, by the share of his attention abroad, his judgement and the season's
// length. A find opens the prospect prompt.
void Scout_LookForProspect();
// The prospect prompt (opened on dmvsym_TradeVerify_Dialog; the season screens'): 0 lets him go
// and the simulation goes on; any other answer tries to sign him and tells where he signed.
void _AddProspect_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                 int iAnswer, char* pText);
// Where the prospect signed: the user's club or another (text only).
void _ProspectSigns_DialogCallback(dmvSymbolType dialog, dmvSymbolType kind, dialog_Messages msg,
                                   int iAnswer, char* pText);

// ---- internals (tests) ----

// The user's scout: cached, looked up again when the cache is empty or no longer the scout of
// the user's franchise club. Null when he has none.
Coach_tDBForm* _GetUserScout();
// The scout's view of a rating: a stray within whole(whole(0.16 x (100 - judgement) x age
// weight) x factor), seeded by rating, name and judgement; clamped to 0..100. Judgements count as
// clamped to 0..100 and the factor to 0..1.
int _AdjustRating(int iScoutRating, int iRating, int iAge, float fScoutFactor,
                  Stats_tDBForm* pStats);
// 1 - bonus / 50 by the scout's bonus for newcomers, his own club's or other clubs' players.
float _GetScoutFactor(Coach_tDBForm* pScout, Stats_tDBForm* pStats);
int _GetLifeRating(Coach_tDBForm* pScout, Stats_tDBForm* pStats);
int _GetPotentialRating(Coach_tDBForm* pScout, Stats_tDBForm* pStats);
// The groups of the report tables: the first cut-off the value reaches.
int _GetRatingGroup(int iRating);
int _GetPitchRatingGroup(int iRating);
int _GetHittingRatingGroup(int iRating);
int _GetPowerRatingGroup(int iRating);
// Plural for phrase indexes below 3, else singular; "" for a designated hitter.
const char* _GetPositionName(Stats_tDBForm* pStats, int iIndex);
// Up to five tries (from iNumAttempts) to turn a free agent into a prospect the user's scout sees
// at 71 or more. True when one was found.
bool _RecycleRandomGuy(int bHitter, int iNumAttempts);
