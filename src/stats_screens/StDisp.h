#pragma once
// The statistics display, as far as the player database uses it.

// The side (0 visiting, 1 home) shown by the statistics display; the in-game criteria ask it.
int StDisp_GetSide();

// The career row the statistics display shows: -1 this season, -2 career, -3 per season, 0 and
// up a year of the player's history (or of the historical player-card data when
// StDisp_GetIsHistoricalCareerIndex is non-zero).
int StDisp_GetCurrentCareerIndex();
int StDisp_GetIsHistoricalCareerIndex();
void StDisp_SetCurrentCareerIndex(int iIndex, int bHistorical);

// ---- the save-list page (stand-in until the statistics pages are built) ----

struct DMV_FilmLoopInfo;

// Shows statistics screen nScreen in display slot nStatsPage; slot 0 resets all four slots
// (row and record 0).
void StDisp_SetScreen(int nStatsPage, int nScreen, int bPlaySound);
int StDisp_GetRow(int nStatsPage);
int StDisp_GetRecordNumber(int nStatsPage, int iRow);
// Moves a slot's row (record) by iStep, kept within 0..iClamp - 1.
void StDisp_ChangeRow(int nStatsPage, int iStep, int iClamp);
void StDisp_ChangeRecord(int nStatsPage, int iStep, int iClamp);
void StDisp_SetScrollBar(int nStatsPage, DMV_FilmLoopInfo* pFilmLoop);
// The name fitted to iWidth pixels (stand-in: 10 pixels a character), in a buffer kept until
// the next call.
const char* StDisp_PrintName(const char* pText, int iWidth);
// The save-list page: the header "SAVE\tDATE\tKB\tTYPE", one row per listed save (name
// without its letter, date, kilobytes, type name) and an "Empty" row on the save screens; each
// line ends with a newline. Answers the bytes written (the text is cut to fit u32Size).
int _MakeSaveScreen(char* pOut, unsigned int u32Size, int bSaveScreen);

// ---- the user-records pages (stand-in until the statistics pages are built) ----

void StDisp_SetColumnBar(int nStatsPage, int nPix);
void StDisp_ChangeColumn(int nStatsPage, int nDelta, int bPlaySound);
// Steps the slot's sub-screen among nClamp (wrapping) and sorts the users by its board's key;
// answers the new index.
int StDisp_ChangeSubScreenWSort(int nStatsPage, int nDelta, int nClamp);
int StDisp_GetSubScreen(int nStatsPage);
// The record shown on a row of the user list: row 0 the new-user row, then the slots.
void* StDisp_GetDisplayRecord(int nStatsPage, int iRow);
// The screen a display slot shows.
int StDisp_GetScreen(int nStatsPage);
// The record a slot's page shows (the challenge pages: a user's record); null for none.
void StDisp_SetPlayer(int nStatsPage, void* pRecord);
void* StDisp_GetPlayer(int nStatsPage);
// The text a slot's page draws, cut to iSize bytes (terminated): the per-pitch-type lines of
// the profile last built (second tendency pages), the challenge totals of the slot's user
// (challenge pages), the board with its users in order (high-score list); empty for other
// pages. Answers the bytes written.
int StDisp_GetFieldText(char* pText, int iSize, int nStatsPage, int nField);

// ---- the printing core (stand-in until the statistics pages are built) ----

// Appends pSrc to the text in pDest (iLen bytes in all) placed at x iDestX while the pen stands
// at iSrcX: centred on it (iAlign 0), ending at it (1) or starting at it (-1), in colour iColor.
// Answers the pen position after it.
int StDisp_PrintAt(char* pDest, unsigned int iLen, const char* pSrc, int iDestX, int iSrcX,
                   int iAlign, int iColor);

// A page's ruler: visible columns (the first iLockColumnCnt never scroll), the first selectable
// column, rows, select markers, and each column's x position in pixels with its alignment (0
// centred on it, 1 ending at it, -1 starting at it).
struct StDisp_tRuler
{
    int iColumnCnt;
    int iLockColumnCnt;
    int iFirstSelCol;
    int iRowCnt;
    int iSelectMarkerCnt;
    short aiColumnPositions[14];
    signed char aiColumnAlignment[14];
    const void* pColumnInfo;
};

// Lays a text out by the ruler: cells split at tabs go to the ruler's columns in turn, a line end
// starts the next row at column 0; a final line end is added. Written to pStr (iSize bytes in all,
// always terminated; what does not fit is cut).
void StDisp_PrintFormattedString(char* pStr, int iSize, const char* pStrIn,
                                 const StDisp_tRuler* pRuler);

// ---- the trade screen (stand-in until the trade pages are built: records the calls) ----

// Shows the club's ratings again on the trade screen.
void StDisp_DispRatings(int iTeamIndex);
// Clears the select markers of one side (0 the user's, 1 the other club's) of the trade screen.
void StDisp_ClearSelectMarkers(int iSide);
void StDisp_ResetTradeDisplay();
// Leaves the trade screen after a trade.
void StDisp_ExitTradeScreen();
