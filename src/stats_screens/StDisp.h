#pragma once
// The statistics display: four display slots, each set up per screen from the screen-settings
// table (columns, ruler, page maker, criteria), with rows, sorting and markers over the shared
// database orders. One thread (screen handlers and page makers); nothing here is reentrant.

#include <cstdint>

#include "src/game/GEvt.h"
#include "src/movie/DMVSymbols.h"

struct Stats_tDBForm;
struct Stats_tAccessInfo;
struct Coach_tDBForm;
struct Season_tDate;

// ---- slots and their set-up ----

// Sets slot nStatsPage (0..3) up for a screen; slot 0 first clears all four slots, so a screen
// handler sets slot 0 first. An unknown screen keeps the defaults and has no page maker.
void StDisp_SetScreen(int nStatsPage, dmvSymbolType nScreen, int bPlaySound);
dmvSymbolType StDisp_GetScreen(int nStatsPage);
// The text of one movie field of the slot's page, in pTargStrng (nStringLen bytes in all,
// always terminated): the page maker's, else the generic title, column-name and team-name texts.
// Null when the slot has no page maker; an empty string for a field nobody serves.
char* StDisp_GetFieldText(char* pTargStrng, unsigned int nStringLen, int nStatsPage,
                          dmvSymbolType nField);

// The slot's team (0..29) with its criterion; the list is refreshed. Returns the team.
int StDisp_SetTeam(int nStatsPage, int iValue);
// Team + nDelta wrapping over 0..29, then StDisp_SetTeam.
int StDisp_ChangeTeam(int nStatsPage, int nDelta);
int StDisp_GetTeam(int nStatsPage);
// The player (or user record) a card-like page shows.
void StDisp_SetPlayer(int nStatsPage, Stats_tDBForm* pStats);
Stats_tDBForm* StDisp_GetPlayer(int nStatsPage);
void StDisp_SetCoach(int nStatsPage, Coach_tDBForm* pCoach);
// The slot's criteria (five entries, ended by key 0), for the caller to read or fill.
Stats_tAccessInfo* StDisp_GetAccessInfo(int nStatsPage);
// The sub-screen index (tab, position group, statistic) with its per-screen effects.
int StDisp_SetSubScreen(int nStatsPage, int nValue);
int StDisp_GetSubScreen(int nStatsPage);
// Index + nDelta; below iMin gives iMax, above iMax gives iMin; then StDisp_SetSubScreen.
int StDisp_ChangeSubScreen(int nStatsPage, int nDelta, int iMin, int iMax);
// Index + nDelta wrapping over nClamp sub-screens (on the leader boards a negative nClamp means
// the board's statistics), then the screen's sort for the new index. Returns the index.
int StDisp_ChangeSubScreenWSort(int nStatsPage, int nDelta, int nClamp);
// The side (visiting/home, or the draft screens' two-way choice); returns the new record count.
int StDisp_SetSide(int nStatsPage, GEvt_tSide iSide);
GEvt_tSide StDisp_GetSide(int nStatsPage);
// Slot 0's side (0 visiting, 1 home): the in-game criteria read it.
int StDisp_GetSide();
// League 0, 1 or 2 with its criterion; the list is refreshed.
void StDisp_SetLeague(int nStatsPage, int iLeague);
int StDisp_GetLeague(int nStatsPage);
// League + iDelta wrapping over 0..2.
void StDisp_ChangeLeague(int nStatsPage, int iDelta);
// General value iArrayInx (0..3) of the slot, kept as 16 bits.
void StDisp_SetGenUsageVar(int nStatsPage, int iArrayInx, int iValue);
int StDisp_GetGenUsageVar(int nStatsPage, int iArrayInx);
Season_tDate* StDisp_SetDate(int nStatsPage, Season_tDate* pDate);
// "January" .. "December" for 0..11; null otherwise.
const char* StDisp_GetMonthName(int iMonth);

// ---- rows, records, sorting and markers ----

// The record of a row of the slot (typed as a player record; a team, user, coach, news item or
// scheduled game on those screens), or null for an empty row. A heading row answers null and,
// when ppStrOut is given, its text there (ppStrOut is set to null first).
Stats_tDBForm* StDisp_GetDisplayRecord2(int nStatsPage, int nRowOffset, char** ppStrOut);
Stats_tDBForm* StDisp_GetDisplayRecord(int nStatsPage, int nRowOffset);
// Counts the slot's list into its record count; answers it limited to the rows the page shows.
int StDisp_GetDisplayRecordCnt(int nStatsPage);
// Sorts by the key at that index of the page's list (a second press reverses); returns it.
int StDisp_SortByFixedColumn(int nStatsPage, int iFixedColumn);
// Sorts by a visible column; returns the visible column.
int StDisp_SortByColumn(int nStatsPage, int nOffset);
void StDisp_ClearSelectMarkers(int nStatsPage);
// Toggles the cursor row's marker: 1 when one was set, 0 when removed or nothing marked.
int StDisp_SetSelectMarker(int nStatsPage);
// Toggles the cursor row's player in the club's trade offer: 1 when something changed.
int StDisp_SetTradeSelectMarker(int nStatsPage);
// Rebuilds the trade markers of the shown trade slot from the club's offer.
void StDisp_ResetMarkers();
// The slot's marker array and how many leading places hold markers.
int StDisp_GetSelectMarkers(int nStatsPage, short** ppListOfMarkers);
int StDisp_IsRowSelected(int nStatsPage, int iRow);
// The records of the first markerCnt markers into pStats (room for 8); returns the count.
int StDisp_GetPlayerStats(int nStatsPage, Stats_tDBForm** pStats);
// The trade view: which of slots 0 (the user's club) and 1 (the other) is shown.
void StDisp_FlipTradeRosterStats();
void StDisp_ResetTradeDisplay();
int StDisp_GetTradeDispScrn();
void StDisp_SetTradeDispScrn(int showOppScreen);
void StDisp_ExitTradeScreen();

// The career row the statistics display shows: -1 this season, -2 career, -3 per season, 0 and
// up a year of the player's history (or of the historical player-card data when
// StDisp_GetIsHistoricalCareerIndex is non-zero).
int StDisp_GetCurrentCareerIndex();
int StDisp_GetIsHistoricalCareerIndex();
void StDisp_SetCurrentCareerIndex(int iIndex, int bHistorical);
void StDisp_SetHistoricalCareerIndexFlag(int bHistorical);

// ---- navigation: rows, columns, fields, bars ----
//
// A button press moves by -1 or +1; a move of 0 re-validates the cursor and the window after the
// list changed. Moves stop at the ends of the list; with a non-zero sound argument the move sound
// plays only when what the move changes did change.

// The cursor row and the record shown in the first row, set without checks.
int StDisp_SetRow(int nStatsPage, int iValue);
int StDisp_GetRow(int nStatsPage);
void StDisp_SetRecordNumber(int nStatsPage, int iValue);
// The absolute record of a row: the window's first record + iRow.
int StDisp_GetRecordNumber(int nStatsPage, int iRow);
// Moves the cursor row by nDelta within the rows the list fills, scrolling the record window at
// the page's edges; the pre-game substitution pages skip their heading rows. Returns the row.
int StDisp_ChangeRow(int nStatsPage, int nDelta, int bPlaySound);
// Moves the record window by nDelta within the list (and the page's scroll bar with it); 1 when
// it moved.
int StDisp_ChangeRecord(int nStatsPage, int nDelta, int bPlaySound);
int StDisp_ChangeRecordNoSound(int nStatsPage, int nDelta);
// The cursor column (counted over the visible columns), set without checks.
int StDisp_SetColumn(int nStatsPage, int iValue);
int StDisp_GetColumn(int nStatsPage);
// Moves the cursor column, scrolling the key list under it at either edge; it never enters the
// locked columns before the ruler's first selectable one. Returns the column.
int StDisp_ChangeColumn(int nStatsPage, int nDelta, int bPlaySound);
// The sideways scroll: key-list entries skipped after the locked columns.
int StDisp_GetField(int nStatsPage);
// Scrolls by nDelta, at most until the list's last keys fill the ruler's last columns.
int StDisp_ChangeField(int nStatsPage, int nDelta, int bPlaySound);
// The current set of the page's toggle record, 0 without one.
int StDisp_GetToggleFieldInx(int nStatsPage);
// The next column set of the page's toggle record; the scroll and column are kept within the
// new set and the player statistics pages take the new set's criteria.
void StDisp_TogglePrintFields(int nStatsPage, int bPlaySound);
// Binds a scroll bar (dmvsym_scrollV1_floop or dmvsym_scrollV2_floop) to a page with a ruler.
void StDisp_SetScrollBar(int nStatsPage, dmvSymbolType tScrollSym);
// The symbols of the row- and column-highlight bars the movie asks a page about.
void StDisp_SetRowBar(int nStatsPage, dmvSymbolType sym);
void StDisp_SetColumnBar(int nStatsPage, dmvSymbolType sym);
// The scroll bar (dmvsym_scrollV1_floop or dmvsym_scrollV2_floop) of the page whose thumb the
// picture request asks for; dmvsym_Null when the request belongs to no page's bar.
struct DMV_CallBackInfo;
dmvSymbolType StDisp_GetScrollSymbol(DMV_CallBackInfo* pInfo);

// ---- the message handlers ----

// The statistics pages' handler of the shell and pause lists: tries the scroll-bar thumb, the
// column bar, the row bar and buttons, the column arrows and the sort button in turn; the first
// answer wins. Unanswered, a start of screen makes a queued pop. Null for anything else.
void* StDisp_MsgHandler(DMV_CallBackInfo* cbInfo);
// The row bar's place (-1 when the screen draws its own) and the up and down buttons, which are
// never answered so the screen's own handlers still see them.
void* StDisp_RowHandler(DMV_CallBackInfo* cbInfo);
// Places and sizes the column-highlight bar on the cursor column.
void* StDisp_ColumnHandler(DMV_CallBackInfo* cbInfo);
// Shows the left arrow while the list is scrolled, the right one while it scrolls further.
void* StDisp_ColArrowHandler(DMV_CallBackInfo* cbInfo);

// ---- the slot stack: four levels, each a copy of all four pages ----

void StDisp_ClearStack();
// A push onto a full stack and a pop of an empty one print one line and change nothing.
void StDisp_PushScreens();
// Restores the four pages of the last push and re-applies their shared sort.
void StDisp_PopScreens();
// The pop happens at the next start of a screen that no statistics handler answered.
void StDisp_QueuePopScreens();

// ---- panels and text helpers ----

// The name itself when it fits iWidth pixels in the current font, else a copy cut to the width
// and ended with "..." (kept until the next cut).
const char* StDisp_PrintName(const char* pName, int iWidth);
// The game's inning as an ordinal ("1st", "12th", "21st") into pStr.
void StDisp_PrintInning(char* pStr);
// The characters of the first line of pStr that fit iWidth pixels, broken at the last blank (a
// word longer than the line breaks inside it); at least one for a text that is not empty.
int _WordWrap(char* pStr, int iWidth);
// The whole text broken into lines, each ended by a line end, into pDest (nLen bytes in all);
// the blanks at the breaks are dropped. Answers the number of lines plus one.
int StDisp_WordWrap(char* pDest, char* pSrc, unsigned int nLen, int iWidth);
// The bytes from the start of pStr that fit iWidth pixels; a two-byte code counts 2, no width.
int StDisp_CharsInWidth(char* pStr, int iWidth);
// Appends pen-move codes for iDx pixels (steps of -128..127) to pStr (nLen bytes in all).
void _MoveCursor(char* pStr, unsigned int nLen, int iDx);
// Cuts a final comma (after any blanks and tabs); answers the length the text had before.
int _RemoveTrailingComma(char* pStr);
// A line end and a terminator at pStr; answers the position after the line end.
char* StDisp_InsertRowSpacing(char* pStr);
int StDisp_GetRowSpacing(int nStatsPage);
int StDisp_GetMaxRows(int nStatsPage);
// 1 when slot 0 shows the depth chart.
int StDisp_IsDepthChartScreen();
// The slot whose page fills a roster table's field outside the pages' field ranges (the title
// and the lineup 0, the backups 1, the bench 1 beside a lineup or 2 beside a depth chart); -1
// for any other field.
int StDisp_GetListFieldSlot(dmvSymbolType nField);
// The club's second colour (a grey outside 0..29).
struct RwRGBA;
RwRGBA StDisp_GetTeamSecondColor(int teamIndex);
// The team ratings of a trade side: iRow 0 or 1 fills that row of the panel (catcher .. right
// field, starting staff, bullpen, closer) and answers 0; iRow -1 answers the eight position
// ratings + 5 x the starting staff + 3 x the bullpen + the closer.
int StDisp_DispRatings(int iRow, int iTeam);
// Entry iIndex (0..10) of panel row iRow (0..1); 0 outside.
int StDisp_GetRating(int iRow, int iIndex);
// The 0-100 bar of print-field key iKeyInx of the slot's club.
int StDisp_MakeFlashPowerBars(int nStatsPage, int iKeyInx);
// Moves the select dot down to the row of the page's first marker (iSpacing pixels a row); null
// when the marker is unset or above the window. The trade view's other club is slot 1.
struct DMV_FilmLoopInfo;
DMV_FilmLoopInfo* StDisp_MakeSelectDots(int nStatsPage, DMV_FilmLoopInfo* pInfo);
DMV_FilmLoopInfo* StDisp_MakeSelectDots2(int nStatsPage, DMV_FilmLoopInfo* pInfo, int iSpacing);

// The month calendar: one request of the calendar-cell sprite, whose counter walks the steps;
// the sprite placed for the next day of slot 0's month (image 0 no game, 1 away, 2 home, + 3 on
// the selected day, its text drawn on the next request), or null when the month is drawn.
struct DMV_SpriteInfo;
DMV_SpriteInfo* StDisp_MakeCalendar(char* pStr, DMV_SpriteInfo* pSprite, unsigned int nLen,
                                    dmvSymbolType nField);
// Appends the two lines of the game's line score (mode 0 the field's, 1 in play, 2 over).
void StDisp_MakeLineScorePanel(char* pStr, unsigned int nLen, int iMode);
// Writes the three batters due up from batting-order place iFirst of the side: with the header
// and their game statistics, or (panel 2) as order number, batting hand and name.
void StDisp_MakeDueUpPanel(char* pStr, int iFirst, int iSide, unsigned int nLen);
void StDisp_MakeDueUpPanel2(char* pStr, int iFirst, int iSide, unsigned int nLen);
// Appends "- " and the player's values of the keys with their short names, "*" after a value
// whose compare flag is set when he leads his side of the game in it (re-sorts the players).
enum Stats_tAccessKey : uint16_t;
void StDisp_PrintBulletText(Stats_tDBForm* pStats, Stats_tAccessKey* pKeys, int* pbCompare,
                            char* pStr, unsigned int nLen);
// The contender at place iIndex of the award contenders screen's award and league in the current
// order: the list's last one when it is shorter; null for an empty list or an award outside 0..21.
Stats_tDBForm* StDisp_GetAwardContenderStats(int iIndex);
// The position text, the potential grade and a coach grade as the pages print them.
const char* StDisp_PrintPosition(Stats_tDBForm* pStats);
const char* StDisp_PrintPotential(Stats_tDBForm* pStats);
const char* StDisp_GetCoachRating(int iRating);

// ---- the printing core ----

// Appends pSrc to the text in pDest (iLen bytes in all) placed at x iDestX while the pen stands
// at iSrcX: centred on it (iAlign 0), ending at it (1) or starting at it (-1), in colour iColor.
// Answers the pen position after it.
int StDisp_PrintAt(char* pDest, unsigned int iLen, const char* pSrc, int iDestX, int iSrcX,
                   int iAlign, int iColor);

struct StDisp_tColInfo
{
    int8_t iCol;
    int16_t iWidth;
};

// A page's column layout: visible columns (the first iLockColumnCnt never scroll sideways; -1 on
// pages without column movement counts as 0), the column where the cursor starts, rows, how many
// rows may be marked, and each column's x in pixels with its alignment (0 centred on it, 1 ending
// at it, -1 starting at it). paColInfo is empty in the statistics pages' rulers.
struct StDisp_tRuler
{
    int16_t iColumnCnt;
    int16_t iLockColumnCnt;
    int16_t iFirstSelCol;
    int16_t iRowCnt;
    int16_t iSelectMarkerCnt;
    int16_t aiColumnPositions[14];
    int8_t aiColumnAlignment[14];
    const StDisp_tColInfo* paColInfo;
};

// Lays a text out by the ruler: cells split at tabs go to the ruler's columns in turn, a line end
// starts the next row at column 0; a final line end is added. Written to pStr (iSize bytes in all,
// always terminated; what does not fit is cut).
void StDisp_PrintFormattedString(char* pStr, int iSize, const char* pStrIn,
                                 const StDisp_tRuler* pRuler);
// The same on one line: tabs only, a line end is copied as a character; no final line end.
void StDisp_FormatString(char* pStr, int iSize, const char* pStrIn, const StDisp_tRuler* pRuler);

// Append one value of a player, club or coach record formatted by the key's print-field row to
// pStr (nLen bytes in all); a key without a row appends nothing.
enum Stats_tAccessKey : uint16_t;
struct Stats_tTeamDBForm;
void StDisp_PrintStat(char* pStr, unsigned int nLen, Stats_tDBForm* pStats, Stats_tAccessKey iKey);
void StDisp_PrintTeamStat(char* pStr, unsigned int nLen, Stats_tTeamDBForm* pStats,
                          Stats_tAccessKey iKey);
void StDisp_PrintCoachStat(char* pStr, unsigned int nLen, Coach_tDBForm* pStats,
                           Stats_tAccessKey iKey);
// The key's long name; "" for a key without a row.
const char* StDisp_GetStatHeaderName(Stats_tAccessKey iKey);
// Entry iIndex of the slot's print fields; the null key outside the list.
Stats_tAccessKey StDisp_GetStatKey(int nStatsPage, int iIndex);
