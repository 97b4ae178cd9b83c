#pragma once
// The dialog and ticker files ("dialogs.bin", "tickers.bin" of DMVBIN\DIALOGS.DIR), checked
// once at load so the layout and the tickers can walk their records without bounds tests.
//
// Layout (little-endian): u32 file id (not tested), i32 record count, u32 offset of the name
// list, u32 x count record offsets. The name list is NUL-terminated names ended by an empty one;
// name number i (from 1) is the i-th name, 32767 a symbol the file does not name.
// Dialog record: i16 name number, i16 type name number, then tokens until 0x7F:
//   0x01 letter          a row of that letter's kind and pad icon
//   0x02 i16 name number a font for the following text
//   0x03 i16 name number an alignment (JustifyLeft or JustifyCenter)
//   0x04 text NUL        a text
// Ticker record: i16 screen name number, i16 (not read), then entries of a token byte, a letter,
// a byte (not read) and a NUL-terminated text, until a token byte 0x7F.

#include <cstdint>

#include "src/movie/DMVSymbols.h"

constexpr int DIALOG_kDialogSymbols = 405;  // "Dialog Symb Table"
constexpr int DIALOG_kTickerSymbols = 400;  // "Dialog Ticker Text Symb Table"
constexpr int DIALOG_kMaxRecords = 1024;
constexpr int DIALOG_kUnnamed = 32767;

enum Dialog_eToken : uint8_t
{
    DIALOG_TOKEN_Command = 0x01,
    DIALOG_TOKEN_Font = 0x02,
    DIALOG_TOKEN_Align = 0x03,
    DIALOG_TOKEN_Text = 0x04,
    DIALOG_TOKEN_End = 0x7F,
};

// One loaded file. Records that failed their checks are null; the file's bytes are borrowed.
// Cleared by dialog_LoadFile.
struct Dialog_tFile
{
    const uint8_t* pData;
    uint32_t uiSize;
    int iCount;  // record slots (refused ones are null)
    const uint8_t* apRecords[DIALOG_kMaxRecords];
    int nSymbols;  // names resolved; name number i lives in aSymbols[i - 1]
    dmvSymbolType aSymbols[DIALOG_kDialogSymbols];
};

// Checks and indexes a file: a count past the file is cut to the offsets that fit, and a record
// whose offset lies outside the file, that lacks its 0x7F, holds an unterminated text, an unknown
// token or a name number past the table is refused, each with one line naming pWhich. Names past
// iSymbolTable are not resolved. Answers the records kept; -1 (nothing kept) for a file too short
// for its header or whose name list lies outside it.
int dialog_LoadFile(Dialog_tFile* pFile, const uint8_t* pData, uint32_t uiSize, int iSymbolTable,
                    bool bTicker, const char* pWhich);
// The symbol of a name number: 0 for 0, a number past the table, or DIALOG_kUnnamed.
dmvSymbolType dialog_FileSymbol(const Dialog_tFile* pFile, int iName);
// The first dialog record whose name and type are these symbols, null when none.
const uint8_t* dialog_FindDialog(const Dialog_tFile* pFile, dmvSymbolType name, dmvSymbolType type);
// The ticker record of a screen, null when none.
const uint8_t* dialog_FindTicker(const Dialog_tFile* pFile, dmvSymbolType screen);
// Whether the file names the symbol (a dialog's name or type must be named to be found).
bool dialog_FileNames(const Dialog_tFile* pFile, dmvSymbolType sym);

inline int dialog_ReadI16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] | p[1] << 8));
}
