#pragma once
// The statistics page model shared by the engine's files and the page makers: the four display
// slots, the print-field table, key lists, toggle records, rulers and the screen settings.

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/DMVSymbols.h"
#include "src/season/Season.h"
#include "src/season/SeasonRecords.h"
#include "src/stats/StatsKeys.h"
#include "src/stats_screens/StDisp.h"

struct Coach_tDBForm;
struct _tStatsPageInfo;

using _tRuler = StDisp_tRuler;

constexpr int StDisp_kSlotCnt = 4;
// Entries of a slot's criteria list, terminator included.
constexpr int StDisp_kCriteriaCnt = 5;
// The longest line a header or row is built in.
constexpr int StDisp_kLineBytes = 2048;

// A page maker builds the text of one movie field of its page into pStr (nStrLen bytes in all),
// appending; it leaves the buffer untouched for fields it does not serve.
typedef void (*_tPageMaker)(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
// The record getters of a page's database (player, team, user or coach records).
typedef int (*_tIntCheckFn)(int iKey);
typedef float (*_tFloatFieldFn)(Stats_tDBForm* pRecord, int iKey);
typedef intptr_t (*_tIntFieldFn)(Stats_tDBForm* pRecord, int iKey);
// The colour index of a printed cell.
typedef int (*_tColorFunc)(void* pStats, Stats_tAccessKey iKey, int iValue, _tStatsPageInfo* pSPage,
                           int iRowNumber, int iColumn);

// Alternative column sets of one page, cycled by the toggle button. Shared statics: two slots
// that use one record share its current set.
struct _tToggleFields
{
    int32_t iInx;
    int32_t iSize;
    Stats_tAccessKey* pFields[5];
};

// One display slot. Cleared (all four) by a slot-0 set-up; otherwise kept between set-ups.
struct _tStatsPageInfo
{
    int8_t iScreenInx;  // the slot whose records this page shows (draft power bars read slot 0)
    int8_t iLeague;     // 0, 1 or 2
    int8_t nColumn;     // selected column among the visible ones
    int8_t nField;      // key-list entries skipped after the locked columns
    int8_t markerCnt;   // trade markers (and markers the roster swap moves)
    int8_t iLastSortColumn;  // -1 none
    int8_t iSortDirection;   // 1 the key's normal order, 0 reversed
    int8_t iVertSpacing;     // pixels between rows
    int16_t iaGenUse[4];
    int16_t aiSelectMarkers[8];  // record numbers, -1 free
    int16_t nRow;                // cursor row among the visible rows
    int16_t nRecord;             // record shown in the first visible row
    int16_t iRecordCnt;          // records of the list, refreshed by every count
    dmvSymbolType nCurrentScreen;
    int32_t nSubScrnInx;
    int8_t iTeamInx;  // Stat_tTeamEnum, 0..29
    GEvt_tSide iSide;
    Season_tDate date;
    Stats_tDBForm* pPlayerStats;  // a player or user record shown by card-like pages
    Coach_tDBForm* pCoachStats;
    int32_t iPowerBarKeyInx;  // -1 none
    int32_t iNextPowerBarValue;
    const _tRuler* pRuler;
    Stats_tAccessInfo aAccessInfo[StDisp_kCriteriaCnt];
    Stats_tAccessKey* pPrintFields;
    _tPageMaker pPrintFunction;
    _tIntCheckFn pIntCheckFunction;
    _tFloatFieldFn pFloatFieldFunction;
    _tIntFieldFn pIntFieldFunction;
    _tColorFunc pColorFunc;
    _tToggleFields* pToggleFields;
    dmvSymbolType tScrollSym;
    dmvSymbolType tColSym;
    dmvSymbolType tRowSym;
    dmvSymbolType tLColArrowSym;
    dmvSymbolType tRColArrowSym;
    int32_t bRowHandledByScreen;
    int32_t bColHandledByScreen;
    int32_t bPlaySound;
};

extern _tStatsPageInfo _aStatsDisplayInfoTab[StDisp_kSlotCnt];

// ---- print fields (StDispFields.cpp) ----

// Which format function turns a key's value into text; the printing core dispatches on it.
enum _tFormatFunc : uint8_t
{
    _kFmt_None,
    _kFmt_PrintName,
    _kFmt_PrintFullName,
    _kFmt_PrintNumbers,
    _kFmt_PrintBatsThrows,
    _kFmt_PrintPositions,
    _kFmt_PrintSuggestedPositions,
    _kFmt_PrintASPositions,
    _kFmt_PrintLineupPos,
    _kFmt_PrintStartingPos,
    _kFmt_PrintTeamAbvr,
    _kFmt_PrintTeamRating,
    _kFmt_PrintSalary,
    _kFmt_PrintRating,
    _kFmt_PrintPotentialRating,
    _kFmt_PrintStamina,
    _kFmt_PrintPitchingRole,
    _kFmt_PrintBattingAverage,
    _kFmt_PrintFieldingPercentage,
    _kFmt_PrintWinRecord,
    _kFmt_PrintLast10,
    _kFmt_PrintStreak,
    _kFmt_PrintGamesBack,
    _kFmt_PrintCurrentRow,
    _kFmt_PrintBattingOrder,
    _kFmt_PrintBase,
    _kFmt_PrintDash,
    _kFmt_PrintUserString,
    _kFmt_PrintUserNumber,
    _kFmt_PrintUserName,
    _kFmt_PrintUserLast10,
    _kFmt_PrintUserStreak,
    _kFmt_PrintKSCPer9Innings,
    _kFmt_PrintKSCPer9InningsTrunc,
    _kFmt_PrintHealth,
    _kFmt_PrintHealthString,
    _kFmt_PrintERAQual,
    _kFmt_PrintInningsPitched,
    _kFmt_PrintCoachRating,
    _kFmt_PrintCareerYear,
    _kFmt_PrintCareerYearPitcher,
    _kFmt_PrintIP,
    _kFmt_PrintPerformance,
    _kFmt_Cnt
};

// How one key is titled and formatted. pName may be null (no column header).
struct _tPrintFieldDesc
{
    Stats_tAccessKey iKey;
    const char* pName;
    const char* pLongName;
    const char* pFormat;
    _tFormatFunc pFormatFunc;
};

// The first row with the key; null for key 0 and keys without a row.
const _tPrintFieldDesc* _GetPrintFieldDesc(int iKey);
// Rows of the table before its final key-0 row.
int _GetPrintFieldCnt();
const _tPrintFieldDesc* _GetPrintFieldRow(int iRow);
// Keys of a list before its 0; 0 for a null list. Bounded by kMaxKeyListLen.
constexpr int kMaxKeyListLen = 64;
int _CountKeys(const Stats_tAccessKey* pKeys);

// The key lists (ended by key 0). Writable: the draft lists' positions and the leaders' fourth
// column change at run time.
extern Stats_tAccessKey _aStandardFranchiseBattingRatingFields[];
extern Stats_tAccessKey _aStandardFranchiseBattingStatFields[];
extern Stats_tAccessKey _aStandardFranchisePitchingRatingFields[];
extern Stats_tAccessKey _aStandardFranchisePitchingStatFields[];
extern Stats_tAccessKey _aRookieDraftBattingRatingFields[];
extern Stats_tAccessKey _aRookieDraftBattingStatFields[];
extern Stats_tAccessKey _aRookieDraftPitchingRatingFields[];
extern Stats_tAccessKey _aRookieDraftPitchingStatFields[];
extern Stats_tAccessKey _aNoFinanceFranchiseBattingRatingFields[];
extern Stats_tAccessKey _aNoFinanceFranchiseBattingStatFields[];
extern Stats_tAccessKey _aNoFinanceFranchisePitchingRatingFields[];
extern Stats_tAccessKey _aNoFinanceFranchisePitchingStatFields[];
extern Stats_tAccessKey _aMinimalFranchiseBattingStatFields[];
extern Stats_tAccessKey _aMinimalFranchisePitchingStatFields[];
extern Stats_tAccessKey _aMinimalFieldingStatFields[];
extern Stats_tAccessKey _RelieverOfYearReliefFields[];
extern Stats_tAccessKey _aBatterStatsFields[];
extern Stats_tAccessKey _aBatterRatingFields[];
extern Stats_tAccessKey _aPitcherStatsFields[];
extern Stats_tAccessKey _aPitcherRatingFields[];
extern Stats_tAccessKey _aPitcherAbilityFields[];
extern Stats_tAccessKey _aBatterAbilityFields[];
extern Stats_tAccessKey _aFielderAbilityFields[];
extern Stats_tAccessKey _aRSeasonBatterStatsFields[];
extern Stats_tAccessKey _aRSeasonPitcherStatsFields[];
extern Stats_tAccessKey _aPlayerStatsNonPitcherFields[];
extern Stats_tAccessKey _aPlayerStatsPitcherFields[];
extern Stats_tAccessKey _aPlayerCardBatRatsFields[];
extern Stats_tAccessKey _aPlayerCardBatStatsFields[];
extern Stats_tAccessKey _aPlayerCardPitchRatFields[];
extern Stats_tAccessKey _aPlayerCardPitchStatsFields[];
extern Stats_tAccessKey _aPCardPitcherDefenseFields[];
extern Stats_tAccessKey _aPCardNonPitcherDefenseFields[];
extern Stats_tAccessKey _aPlayerCardFieldingStatsFields[];
extern Stats_tAccessKey _aPlayerCardFieldingRatsFields[];
extern Stats_tAccessKey _aScoutingRosterBatRatsFields[];
extern Stats_tAccessKey _aScoutingRosterBatStatsFields[];
extern Stats_tAccessKey _aScoutingRosterPitchRatFields[];
extern Stats_tAccessKey _aScoutingRosterPitchStatsFields[];
extern Stats_tAccessKey _aHRDerby_PartFields[];
extern Stats_tAccessKey _aTeamStatsPrintFields[];
extern Stats_tAccessKey _aTeamStatsPitcherPrintFields[];
extern Stats_tAccessKey _aTeamStandingsPrintFields[];
extern Stats_tAccessKey _aTeamStandingSimPrintFields[];
extern Stats_tAccessKey _aDraftChoicesFields[];
extern Stats_tAccessKey _aFASigningsFields[];
extern Stats_tAccessKey _aBattingLeadersFields[];
extern Stats_tAccessKey _aPitchingLeadersFields[];
extern Stats_tAccessKey _aStandingsPrintFields[];
extern Stats_tAccessKey _aAllStarFields[];
extern Stats_tAccessKey _aInjuriesPrintFields[];
extern Stats_tAccessKey _aUserStatsPrintFields[];
extern Stats_tAccessKey _aUserBattingProfilePitchFields[];
extern Stats_tAccessKey _aUserBattingProfileDetailFields[];
extern Stats_tAccessKey _aCoachPrintFields[];
extern Stats_tAccessKey _aCoachNoBudgetPrintFields2[];
extern Stats_tAccessKey _aTradeOptionsFields[];
extern Stats_tAccessKey _aPlayerProgressFields[];
extern Stats_tAccessKey _aPerformanceFields[];
extern Stats_tAccessKey _aPerformanceFields2[];
extern Stats_tAccessKey _aTrainingFields2[];
extern Stats_tAccessKey _aKSCStatsPrintFields[];
extern Stats_tAccessKey _aKSCAvgHittingPrintFields[];
extern Stats_tAccessKey _aKSCAvgPitchingPrintFields[];
extern Stats_tAccessKey _aKSCSingleGameHittingPrintFields[];
extern Stats_tAccessKey _aKSCSingleGameHittingCodePrintFields[];
extern Stats_tAccessKey _aInGameLineUpPrintFields[];
extern Stats_tAccessKey _aQuickKeyBatter[];
extern Stats_tAccessKey _aQuickKeyPitcher[];
extern Stats_tAccessKey __aLineUpAltRatingFields[];
extern Stats_tAccessKey __aLineUpAltStatsFields[];
extern Stats_tAccessKey _DepthChart0Fields[];
extern Stats_tAccessKey _aPreGameSubFields[];
extern Stats_tAccessKey _aLineUpPrintFields[];
extern Stats_tAccessKey _aDefSubPrintFields[];
extern Stats_tAccessKey _aBenchDefSubPrintFields[];
extern Stats_tAccessKey _aPinchRunFields[];
extern Stats_tAccessKey __aBenchRatingFields[];
extern Stats_tAccessKey __aBenchStatsFields[];
extern Stats_tAccessKey _aBenchPrintFields[];
extern Stats_tAccessKey _aBenchPRPrintFields[];
extern Stats_tAccessKey _aLineUpAltPitcherFields[];
extern Stats_tAccessKey __aRotationRatingFields[];
extern Stats_tAccessKey __aRotationStatsFields[];
extern Stats_tAccessKey _aBullPenPrintFields[];
extern Stats_tAccessKey _aFranchiseMinorManagerPrintFields[];
extern Stats_tAccessKey _aBareTeamName[];
extern Stats_tAccessKey _aTeamSelectFields[];
extern Stats_tAccessKey _aMinorRosterSubFields[];
extern Stats_tAccessKey _aCustomBudgetsFields[];
extern Stats_tAccessKey _aCPListFields[];
extern Stats_tAccessKey _aPlayerCardGeneralFields[];
extern Stats_tAccessKey _aBLCChangePlayerFields[];
extern Stats_tAccessKey _aHRDerby_ProspectFields[];
extern Stats_tAccessKey _aDaySchedulePrintFields[];
extern Stats_tAccessKey _aRatingPotentialFields[];
extern Stats_tAccessKey _aCoachNoBudgetPrintFields[];
extern Stats_tAccessKey _aTrainingFields[];
extern Stats_tAccessKey _aUserLeadersPrintFields[];
extern Stats_tAccessKey _aKSCSingleGamePitchingPrintFields[];
extern Stats_tAccessKey _aKSCSingleGamePitchingCodePrintFields[];
extern Stats_tAccessKey _DepthChart1Fields[];
extern Stats_tAccessKey _DepthChart2Fields[];
extern Stats_tAccessKey _aDueUpFields[];
extern Stats_tAccessKey _aBullPenWarmupPrintFields[];
// The box score's list is empty: its page maker prints by its own rulers.
extern Stats_tAccessKey _aPostGamePrintFields[];

// Every named key list with its name, for checks over all of them.
struct _tNamedKeyList
{
    const char* pName;
    Stats_tAccessKey* pKeys;
};
int _GetKeyListCnt();
const _tNamedKeyList* _GetKeyList(int i);

// The toggle records.
extern _tToggleFields _BatterToggleFields;
extern _tToggleFields _PitcherToggleFields;
extern _tToggleFields _EditRosterToggleFields;
extern _tToggleFields _PlayerStatsToggleFields;
extern _tToggleFields _PlayerStatsToggleFields2;
extern _tToggleFields _aPlayerCardFieldingToggleFields;
extern _tToggleFields _aFranchiseRosterToggleFields;
extern _tToggleFields _aFranchiseStandardToggleFields;
extern _tToggleFields _aNoFinanceFranchiseToggleFields;
extern _tToggleFields _aFranchiseStandard2ToggleFields;
extern _tToggleFields _aNoFinanceFranchise2ToggleFields;
extern _tToggleFields _LineUpAltToggleFields;
extern _tToggleFields _BenchToggleFields;
extern _tToggleFields _RotationToggleFields;

// ---- rulers (StDispRulers.cpp) ----

struct _tNamedRuler
{
    const char* pName;
    const _tRuler* pRuler;
};
int _GetRulerCnt();
const _tNamedRuler* _GetRuler(int i);
// The screen width every ruler's columns fit in.
constexpr int StDisp_kScreenWidth = 640;

extern const _tRuler _aInGameLineupScreenRuler, _aQuickKeyBatterRuler, _aQuickKeyPitcherRuler,
    _aTeamSelect1Ruler, _aTeamSelect2Ruler, _aPickTeamRuler, _aTradeOptionsRuler,
    _aMinorLeagueReportRuler, _aSaveLoadRuler, _aCustomBudgetsRuler, _aMinorRosterRuler,
    _aMinorRosterSubRuler, _aStatsRuler, _aStatsRuler2, _aTeamBudget2Ruler, _aTeamBudget1Ruler,
    _aPlayerProgressRuler, _aTrainingRuler, _aPerformanceRuler, _aPerformanceRuler2,
    _aTrainingRuler2, _aOfferSetupRuler1, _aOfferSetupRuler2, _aOfferSetupRuler3, _aPCardStatRuler,
    _aPlayerCardGeneralRuler, _aPlayerCardBatRuler, _aPlayerCardBatRatingsRuler,
    _aPlayerCardFieldingRatingsRuler, _aPlayerCardPitchRuler, _aScoutingRosterRuler,
    _aPlayerCardDefenseRuler, _aTeamStandingsRuler, _aTeamStandingsSimRuler, _aLeagueLeadersRuler,
    _aEditRosterRuler, _aRosterReleaseTeamRuler, _aNewTradeScreenRuler, _aAwardContendersRuler,
    _aRotationLineupRuler, _aLineupScreenRuler, _aDefSubRuler, _aPreGameSubRuler,
    _aPreGameSub2Ruler, _aPinchRunRuler, _aPitcherStatusRuler, _aBenchScreenRuler,
    _aLineupChange1Ruler, _aLineupChange2Ruler, _aDepthChart0Ruler, _aDepthChart1Ruler,
    _aDepthChart2Ruler, _aAwardsRuler0, _aAwardsRuler2, _aIndividualAwardsRuler0,
    _aBullpenNoWarmupRuler, _aBullpenScreenRuler, _aWarmupScreenRuler, _aDraftScreenRuler1,
    _aDraftScreenRuler2, _aDraftScreenRuler3, _aDraftScreenRuler4, _aDraftChoicesRuler,
    _aFASigningsRuler, _aFACoachSigningsRuler, _aAllStarRuler, _aGenBoxScoreRuler,
    _aBLCChangePlayerRuler, _aHRDerby_PartRuler, _lineScoreRuler, _lineScoreRulerField,
    _lineScoreRuler2, _boxScoreRuler, _pitchingLineRuler, _aRulesScreenRuler, _aInjuryScreenRuler,
    _aOldNewsScreenRuler, _aNewsScreenRuler, _ZLRRecordRuler, _ZLRRecordRuler2, _aDueUpRuler,
    _dueUpPauseRuler, _aCoachRuler, _aCoachNoBudgetRuler2, _aCoachNoBudgetRuler3,
    _aMajorsManagerReportRuler, _aHireCoachesRuler, _aPitchingCoachReportRuler,
    _aBattingCoachReportRuler, _aMinorLeagueManagerReportRuler, _aFranchiseScoutReportRuler,
    _aHallOfFameRuler, _aUserStatsRuler, _aKSCAvgStatsRuler, _aKSCSingleGameStatsRuler,
    _aLoadingRuler, _aCPListRuler, _aCPListRuler2, _aUserLeadersRuler, _aUserBattingProfile2Ruler,
    _aUserBattingProfile2aRuler;

// ---- screen settings (StDispSettings.cpp) ----

// One row of the settings table; null fields leave the slot's own.
struct _ScreenSettings
{
    dmvSymbolType nScreenType;
    Stats_tAccessKey* pPrintFields;
    const _tRuler* pRuler;
    _tPageMaker pPrintFunction;
    const Stats_tAccessInfo* pAccessInfo;
};
// The first row with the screen, or the empty final row (screen 0) when none has it.
const _ScreenSettings* _FindScreenSettings(dmvSymbolType nScreenTypeToFind);
// Rows before the final empty row.
int _GetScreenSettingsCnt();
const _ScreenSettings* _GetScreenSettingsRow(int i);

// ---- the engine's own helpers ----

// The draft field-list pointers chosen by _SetDraftFields.
extern Stats_tAccessKey* _aDraftNonPitcherRatingFields;
extern Stats_tAccessKey* _aDraftNonPitcherStatsFields;
extern Stats_tAccessKey* _aDraftPitcherRatingFields;
extern Stats_tAccessKey* _aDraftPitcherStatsFields;
extern Stats_tAccessKey* _aDraftRosterNonPitcherRatingFields;
extern Stats_tAccessKey* _aDraftRosterPitcherRatingFields;
void _SetDraftFields(dmvSymbolType nScreen);
void _UpdateDraftFields(_tStatsPageInfo* pSPage);

// The fallback texts of the title, stat-name and team-name fields.
void _GenericCallback(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                      dmvSymbolType nField);

// The slot's page record; slot numbers are trusted by the Parts, but a number outside 0..3 reads
// a scratch record that every call clears, so a bad caller gets an empty page, never a stray read.
_tStatsPageInfo* _Page(int nStatsPage);

// Drops every slot's walk cursor: the shared order or a slot's list changed.
void _ForgetWalks();
// The user key of high-score board i (0..7, other indexes wrap) (user-record pages).
int _GetUserStandingKey(int i);

// The trade view's slot (0 or 1).
extern int _dispOppStats;
int _FindPlayerRow(Stats_tDBForm* pStats);
void _MarkerstoIDs(_tStatsPageInfo* pSPage);
void _IDstoMarkers(_tStatsPageInfo* pSPage);
// The effect every move of this engine plays (no loop, no callback, medium priority, volume 1).
void _PlaySound(int iEffect);

// The page a message belongs to: the scroll bar holding a thumb request, the column bar (the
// trade view's page on the trade screen), a column arrow; null for none.
_tStatsPageInfo* _GetScrollPage(DMV_CallBackInfo* cbInfo);
_tStatsPageInfo* _GetColumnPage(DMV_CallBackInfo* cbInfo);
_tStatsPageInfo* _GetColArrowPage(DMV_CallBackInfo* cbInfo);
int _IsColumnMsg(DMV_CallBackInfo* cbInfo);
int _IsColArrowMsg(DMV_CallBackInfo* cbInfo);
// The month calendar's state, kept from the start of a month to its end (one calendar at a time).
struct _tCalendarGuru
{
    Season_tDate date;      // the cell being drawn
    Season_tDate lastDate;  // the month's last day
    int x, y;               // the current cell's position
    int iFirstX, iFirstY;   // the first cell's
    int iFirstWeekday;      // 0 Sunday: the column of day 1
    int iRowGap, iColumnGap;
    int iTextYOffset, iTextXOffset, iRightMargin;
    int iFontWidth, iFontHeight;
    Season_tMatchup* pGame;  // the club's game on the date; none at the start of a month
    int iCellX, iCellY;      // the placed cell's position, read back
    char aCellText[64];      // the cell's text as drawn
};
const _tCalendarGuru* _GetCalendarGuru();
// "%d:%02d" on a 12-hour clock of a time (hours x 100 + minutes) moved to the home club's time
// zone; kept until the next call.
const char* _PrintTime24(int iTime24, int iHomeTeam);

// The sort button of the list screens: sorts the shown page by its cursor column and vetoes
// the movie's own handling of the button.
void* _Sort_CBH(DMV_CallBackInfo* cbInfo);

// ---- the printing core (StDispPrint.cpp, StDispFormat.cpp, StDispColors.cpp) ----
// Texts carry the renderer's two-byte codes: 1 moves the pen by a signed byte of pixels, 3 sets
// a colour of the font's table; 10 alone ends a line. Every writer here is bounded by its
// buffer and writes a code whole or not at all; once something does not fit, nothing more is
// written.

// Colour indexes of the font's colour table the pages use.
enum : int
{
    StDisp_kWhite = 1,
    StDisp_kLightGrey = 2,
    StDisp_kGrey = 3,
    StDisp_kBlack = 4,
    StDisp_kRed = 5,
    StDisp_kBlue = 7,
    StDisp_kYellow = 8,
    StDisp_kDarkYellow = 9,
};
// Ready-made codes: white, yellow, and a pen move of 48 pixels.
extern const char _aWhiteString[3];
extern const char _aYellowString[3];
extern const char _aXOffsetStr[3];
// Position texts by position 0..10 (none, P, C, 1B .. RF, DH); batting-order texts by row 0..19.
extern const char* const _aPositionStrngs[11];
extern const char* const _aBattingOrderStrngs[20];
// The text of position iPos, "  " outside 0..10.
const char* _PositionText(int iPos);

// The row being printed (first shown record + row), and the per-row texts and numbers of the
// pages that print user strings or numbers; a null table prints nothing.
extern int _iCurrentPrintRow;
extern const char* const* _pUserStringTable;
extern int _iUserStringCnt;
extern const int* _pUserNumberTable;
extern int _iUserNumberCnt;

// One cell's scratch buffer.
constexpr int StDisp_kCellBytes = 256;

// A format function turns a record's raw value into what its row's format prints (a text
// pointer, kept until the function's next call, for "%s" rows).
typedef intptr_t (*_tFormatFn)(Stats_tDBForm* pStats, intptr_t iValue);
// The function behind a print-field row's format enum; null for _kFmt_None and unknown values.
_tFormatFn _GetFormatFunc(_tFormatFunc eFunc);
intptr_t _PrintPositions(Stats_tDBForm* pStats, intptr_t iValue);
intptr_t _PrintPotentialRating(Stats_tDBForm* pStats, intptr_t iValue);
intptr_t _PrintInjuryRating(Stats_tDBForm* pStats, intptr_t iValue);
intptr_t _PrintLoyaltyRating(Stats_tDBForm* pStats, intptr_t iValue);
intptr_t StDisp_PrintBattingAverage(Stats_tDBForm* pStats, intptr_t iValue);
// Feet and the inches left of a height in inches (in *pInches).
void _ConvertInchesToFeetInches(int* pFeet, int* pInches);

// Formats iValue (an integer, or a text pointer for "%s" formats; fValue for the float path)
// with a print-field row's format into pCell (StDisp_kCellBytes).
void _FormatInt(char* pCell, const char* pFormat, intptr_t iValue);
void _FormatFloat(char* pCell, const char* pFormat, double fValue);

// Appends pStr at pen position iSrcX so that it sits at iDestX by the alignment; answers the pen
// after it. nLen bounds pDest (terminator included).
int _PrintAt(char* pDest, unsigned int iLen, const char* pSrc, int iDestX, int iSrcX, int iAlign,
             int iColor);
// The header line of a page's visible columns into pStr (StDisp_kLineBytes): bit 1 of iFlags
// lists the names one a line at column 0, bit 2 takes the long names.
void _PrintStatsHeader(char* pStr, Stats_tAccessKey* pKeys, _tStatsPageInfo* pSPage,
                       signed char iFlags, int iColor);
// One data line of record pStats into pStr (StDisp_kLineBytes), ending with a line end; pFunc
// (else the page's colour function) colours each cell.
void _PrintStatsData(char* pStr, int iRowNumber, Stats_tAccessKey* pKeys, _tStatsPageInfo* pSPage,
                     void* pStats, _tColorFunc pFunc);
// Name-and-value cells of the whole key list across the ruler's columns, into pStr (nLen).
void _PrintStatsCols(char* pStr, unsigned int nLen, Stats_tAccessKey* pKeys,
                     _tStatsPageInfo* pSPage, void* pStats, _tColorFunc pStatNameF,
                     _tColorFunc pValueF);
// A tab- and line-separated text laid out by the ruler into a_pDest (nLen), with a final line
// end.
void _PrintFormatedString(char* a_pDest, unsigned int nLen, const char* a_pSrc,
                          const _tRuler* a_pRuler, int a_iVertSpacing);
// A line end and a terminator at pStr (room for both); answers the position after the line end.
char* _InsertRowSpacing(char* pStr, int iSpacing);
// Appends one value of the page's records (by its three getters) to pStr (nLen).
void _PrintGeneralStat(char* pStr, unsigned int nLen, _tStatsPageInfo* pSPage, void* pStats,
                       Stats_tAccessKey iKey);
// Appends pSrc to pStr (nLen bytes in all), cut before a code that does not fit whole.
void _AppendText(char* pStr, unsigned int nLen, const char* pSrc);
// Appends the printf-formatted text (at most StDisp_kLineBytes - 1 characters) as _AppendText does.
[[gnu::format(printf, 3, 4)]] void _Appendf(char* pStr, unsigned int nStrLen, const char* pFormat,
                                            ...);
// The rows of the page's ruler (0 without one).
int _RulerRowCnt(const _tStatsPageInfo* pSPage);
// Lays a tab-separated text out by the ruler (rows 22 pixels apart) and appends it.
void _AppendLaidOut(char* pStr, unsigned int nStrLen, const char* pText, const _tRuler* pRuler);
// Prints row r of record pStats with the key list and appends it.
void _AppendStatsRow(char* pStr, unsigned int nStrLen, int r, Stats_tAccessKey* pKeys,
                     _tStatsPageInfo* pSPage, void* pStats, _tColorFunc pFunc);
// One box-score line of a game's gathered statistics laid out by its ruler into pStr
// (StDisp_kLineBytes): a batter's (with his position when pPos is given and his season average
// when the line names a player) or a pitcher's (with his season earned-run average).
struct GStats_tPlayerStatGatherInfo;
void _PrintBoxScoreLine(char* pStr, const char* pName, const char* pPos,
                        const GStats_tPlayerStatGatherInfo* pGStats);
void _PrintPitchingLine(char* pStr, const char* pName, const GStats_tPlayerStatGatherInfo* pGStats);

// Colour functions (the cursor row is the page's nRow, the selected column its nColumn).
int _YellowColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _RowColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _ColumnColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _DoubleSwitchColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _DataColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _PlayerColumnColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _PlayerColumnColorFunc2(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _PlayerColumnColorFunc3(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _TeamRosterColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _MajorMinorNoRowFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _DLColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _RotationColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _PinchHitColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _PinchRunColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _CareerStatsColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _UserTeamColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);
int _ScheduleDayColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);

// ---- the player statistics pages (StDispPlayerPages.cpp) ----
void _MakePlayerStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakePlayerStatsScreen2(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                             dmvSymbolType nField);
int _MajorMinorColumnColorFunc(void*, Stats_tAccessKey, int, _tStatsPageInfo*, int, int);

// ---- the league pages (StDispLeaguePages.cpp) ----

// The league names by league 0..2 (each ends in a blank), a null after them; the division names
// by division 0..7 (3 and 7 the wildcard pages); the All-Star position groups by group 0..7.
extern const char* const _aLeagueStrngs[4];
extern const char* const _aDivisionStrngs[8];
extern const char* const _aAllStarPositions[8];
// The entries of those tables, "" outside their ranges.
const char* _LeagueName(int iLeague);
const char* _DivisionName(int iDivision);
const char* _AllStarPositionName(int iGroup);
// The standings page's division: 4 for a league other than 0, plus the sub-screen, as a byte.
int _StandingsDivision(const _tStatsPageInfo* pSPage);
void _MakeTeamStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                          dmvSymbolType nField);
// Division pages list the division and keep the cursor on the table; wildcard pages list six
// teams by games over .500 that lead no division (and leave the teams sorted that way).
void _MakeTeamStandingsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField);
void _MakeLeagueLeadersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField);
void _MakeAllStarScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField);

// ---- the player card and career-graph pages (StDispCardPages.cpp) ----

// The career row indexes the career keys read: 0 and up a stored season by its place in the
// player's chain (or a real-life year), and these.
constexpr int StDisp_kCareerCurrent = -1;
constexpr int StDisp_kCareerTotals = -2;
constexpr int StDisp_kCareerAverage = -3;
constexpr int StDisp_kMaxCareerRows = 60;
constexpr int StDisp_kMaxRealLifeYears = 41;
struct _tCareerRow
{
    int iIndex;
    int bHistorical;
};
// The career lines the last card or graph list found, and the list (oldest first).
extern int _iNumIndices;
const _tCareerRow* _GetCareerRows();
// Builds the card's (or the career graph's) row list of the player's batting or pitching page;
// answers its count (at most StDisp_kMaxCareerRows).
int _BuildCardCareerRows(const Stats_tDBForm* p, bool bPitchingPage);
int _BuildGraphCareerRows(const Stats_tDBForm* p, bool bPitchingPage);
void _MakePlayerCardScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakeCareerStatsGraphScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                 dmvSymbolType nField);

// ---- the pages around one game (StDispBoxScore.cpp) ----
// The box score: sub-page nSubScrnInx 0 the summary, 1 and 2 the visiting and home batting, 3
// and 4 their pitching, a window of the page's rows; season figures when iaGenUse[0] is set.
void _MakePostGameScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField);
// The quick-key panel: slot 0's player's batting line and the pitcher of slot 0's side.
void _MakeQuickKeyScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField);
// The pre-game substitution lists of slots 0 and 1 and their selected players' panels.
void _MakePreGameSubScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);

// ---- the roster-management tables (StDispLineupPages.cpp) ----
// The lineup with its bench; the depth chart of variant iaGenUse[0] with its backups; the double
// switch; the rotation; the bullpen with its warm-up list.
void _MakeLineUpScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                       dmvSymbolType nField);
void _MakeDepthChartScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakeDoubleSwitchScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                             dmvSymbolType nField);
void _MakeRotationScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField);
void _MakeBullPenScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField);

// ---- the schedule, day, simulation and news pages (StDispSeasonPages.cpp, StDispNewsPages.cpp) ----

// Month abbreviations by month 0..11 ("May " with a blank) and day names by weekday 0..6.
extern const char* const _aMonthNamesAbvr[12];
extern const char* const _aDayNames[7];
void _MakeScheduleScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                         dmvSymbolType nField);
void _MakeDayScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                    dmvSymbolType nField);
void _MakeSimulationScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
// Prints pLine as a row of the slot through the one-key user-string list (placed and coloured
// by the core) and appends it; the user-string table is unset again afterwards.
void _AppendUserRow(char* pStr, unsigned int nStrLen, int r, _tStatsPageInfo* pSPage, void* pRecord,
                    const char* pLine, _tColorFunc pColor);
// Calls fRow(r, pRecord) for each ruler row r of the page that has a record, as a tRecord; a page
// whose first row has none shows pEmpty in place of its rows.
template <typename tRecord, typename tRow>
void _ForEachListRecord(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        const char* pEmpty, tRow fRow)
{
    const int nPage = int(pSPage - _aStatsDisplayInfoTab);
    for (int r = 0; r < _RulerRowCnt(pSPage); ++r)
    {
        auto* pRecord = reinterpret_cast<tRecord*>(StDisp_GetDisplayRecord2(nPage, r, nullptr));
        if (pRecord == nullptr)
        {
            if (r == 0)
            {
                _AppendText(pStr, nStrLen, pEmpty);
                return;
            }
            continue;
        }
        fRow(r, pRecord);
    }
}
// Appends pText broken into lines of at most iWidth pixels, each ended by a line end, dropping
// one blank at each break (at most StDisp_kNewsSentenceBytes - 1 characters are taken).
void _AppendWrapped(char* pStr, unsigned int nStrLen, const char* pText, int iWidth);

// One row of the news formats: a kind and its format; the kind Season_kNews_Count ends the table.
struct _NewsStruct
{
    Season_tNewsType nNewsType;
    const char* aMessage;
};
// The news formats by kind, one row each, the end row last.
constexpr int StDisp_kNewsStructCnt = 83;
extern const _NewsStruct _StatDispNewsStruct[StDisp_kNewsStructCnt];
// The size of a news sentence's buffer.
constexpr int StDisp_kNewsSentenceBytes = 256;
// The sentence of a news item into pOut (StDisp_kNewsSentenceBytes): the news page's and
// ticker's variant, or with bOffSeason the off-season page's (the week and month awards name
// the player's own club). Empty when the item has no sentence (a missing subject, an award of a
// player on no club, a general manager's reason outside 0..3); "Silly News!" for unknown kinds.
void _BuildNewsSentence(char* pOut, const Season_tNews* pItem, int bOffSeason);
void _MakeNewsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                     dmvSymbolType nField);
void _MakeOffSeasonNewsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField);

// ---- the roster, trade and scouting pages (StDispRosterPages.cpp) ----
void _MakeMinorRosterScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakeEditRosterScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakeRosterReleaseTeamScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                  dmvSymbolType nField);
void _MakeTradeScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                      dmvSymbolType nField);
void _MakeFranchiseScoutingScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                  dmvSymbolType nField);
void _MakeFranchiseRosterScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                dmvSymbolType nField);

// ---- page makers and colour functions of the pages not built yet: they answer nothing ----

constexpr _tPageMaker _MakeCoachReportsScreen = nullptr;
constexpr _tPageMaker _MakeHireCoachesScreen = nullptr;
constexpr _tPageMaker _MakeManagerReportScreen = nullptr;
constexpr _tPageMaker _MakeTradeOptionsScreen = nullptr;
constexpr _tPageMaker _MakeMinorLeagueReport = nullptr;
constexpr _tPageMaker _MakeDraftScreen = nullptr;
constexpr _tPageMaker _MakeFreeAgentDraftScreen = nullptr;
constexpr _tPageMaker _MakeFreeAgentCoachDraftScreen = nullptr;
constexpr _tPageMaker _MakeCoachOfferSetupScreen = nullptr;
constexpr _tPageMaker _MakeFASigningsScreen = nullptr;
constexpr _tPageMaker _MakeFASigningsScreen2 = nullptr;
constexpr _tPageMaker _MakeFACoachSigningsScreen = nullptr;
constexpr _tPageMaker _MakeDraftChoicesScreen = nullptr;
constexpr _tPageMaker _MakeDraftRosterScreen = nullptr;
constexpr _tPageMaker _MakeCoachScreen = nullptr;
constexpr _tPageMaker _MakeFreeAgentCoachScreen = nullptr;
constexpr _tPageMaker _MakeOfferSetupScreen = nullptr;
constexpr _tPageMaker _MakeTrainingScreen = nullptr;

// The award pages (StDispAwardPages.cpp): medallions, individual awards, award contenders.
void _MakeTeamAwardsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakeIndividualAwardsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                 dmvSymbolType nField);
void _MakeAwardContendersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                dmvSymbolType nField);
// The record book (section: slot 0's first general value), Hall of Fame, performance and
// progress pages (StDispRecordPages.cpp).
void _MakeZLRRecords_Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakeHallOfFameScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakePerformanceScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakePlayerProgressScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                               dmvSymbolType nField);
// The save and load screens' list: the title row (dmvsym_StatsTitle_Field) and the saves
// (dmvsym_StatsDisp_Field); nothing for other fields.
void _MakeSaveScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                     dmvSymbolType nField);
// The injured reserve, created players and in-game pages (StDispSavePages.cpp).
void _MakeInjuredReserveScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                               dmvSymbolType nField);
void _MakeCPListScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                       dmvSymbolType nField);
void _MakePitcherStatusScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField);
void _MakeLineupsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField);
void _MakeLoadingScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                        dmvSymbolType nField);
// The club pickers, user-record, challenge and home-run challenge pages (StDispFrontPages.cpp).
void _MakeTeamSelectScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakePickTeam_Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                          dmvSymbolType nField);
void _MakeUserStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                          dmvSymbolType nField);
void _MakeBLCChangePlayerScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                dmvSymbolType nField);
void _MakeHRDerby_PartScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                             dmvSymbolType nField);
// The budget pages, the rules screen's note and the pick-team panel (StDispBudgetPages.cpp).
void _MakeCustomBudgetsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                              dmvSymbolType nField);
void _MakeTeamBudgetScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                           dmvSymbolType nField);
void _MakeTeamBudget1Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakeTeamBudget2Screen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakeRulesScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                      dmvSymbolType nField);
void _MakePickTeamBtmScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
// The title of high-score board i (0..7, other indexes wrap).
const char* _GetUserStandingTitle(int i);
// A club history "record (division)" split into its record and division (nOut bytes each); a
// text without "(...)" is all record and no division.
void _SplitClubHistory(const char* pHistory, size_t nField, char* pRecord, char* pDivision,
                       size_t nOut);
void _MakeKSCAvgStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakeKSCSingleGameStatsScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                   dmvSymbolType nField);
void _MakeUserLeadersScreen(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                            dmvSymbolType nField);
void _MakeUserBattingTendencies2(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                 dmvSymbolType nField);
void _MakeUserBattingTendencies2a(char* pStr, unsigned int nStrLen, _tStatsPageInfo* pSPage,
                                  dmvSymbolType nField);
