// Loading and checking the dialog and ticker files.

#include "src/movie/DialogFile.h"

#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/movie/DMVFile.h"

namespace
{

// Turns the raw bytes of a dialog or ticker file into an index that can be searched by symbol.
// dialog_LoadFile must run first: it resolves the name list, hands each record offset to one of
// the two checkers, and stores a pointer only for a record that passes. The find functions then
// walk those pointers, skip the null ones and compare resolved symbols, not name numbers. Only the
// symbols are copied out of the file, so the caller's bytes must outlive the Dialog_tFile.
uint32_t _U32(const uint8_t* p)
{
    return uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24;
}

// The end of the NUL-terminated text at at, or 0 when it runs past the file.
uint32_t _TextEnd(const uint8_t* pData, uint32_t uiSize, uint32_t at)
{
    // The range test has to come first: with at past the end, uiSize - at would wrap to a huge
    // length.
    const void* pNul = at < uiSize ? std::memchr(pData + at, 0, uiSize - at) : nullptr;
    // One past the NUL, so a found text never yields 0. "AB" at 20 has its NUL at 22 and gives 23,
    // where the next item starts.
    return pNul != nullptr ? uint32_t(static_cast<const uint8_t*>(pNul) - pData) + 1 : 0;
}

bool _NameOk(int iName, int nSymbols)
{
    return iName == DIALOG_kUnnamed || (iName >= 0 && iName <= nSymbols);
}

// Null when the record is sound, else what is wrong with it.
const char* _CheckDialog(const uint8_t* pData, uint32_t uiSize, uint32_t at, int nSymbols)
{
    // Compared by subtraction because at comes straight from the file, and at + 4 could wrap.
    if (at > uiSize || uiSize - at < 4)
        return "lies outside the file";
    if (!_NameOk(dialog_ReadI16(pData + at), nSymbols) ||
        !_NameOk(dialog_ReadI16(pData + at + 2), nSymbols))
        return "names a name past the table";
    // Starts after the two i16 name numbers. Each case proves its token whole before stepping over
    // it, which is what lets dialog_Layout walk the record with no size at hand.
    for (uint32_t i = at + 4; i < uiSize;)
    {
        switch (pData[i])
        {
        case DIALOG_TOKEN_End: return nullptr;
        case DIALOG_TOKEN_Command:
            if (i + 2 > uiSize)
                return "has no 0x7F";
            i += 2;
            break;
        case DIALOG_TOKEN_Font:
        case DIALOG_TOKEN_Align:
            if (i + 3 > uiSize)
                return "has no 0x7F";
            if (!_NameOk(dialog_ReadI16(pData + i + 1), nSymbols))
                return "names a name past the table";
            i += 3;
            break;
        case DIALOG_TOKEN_Text:
            i = _TextEnd(pData, uiSize, i + 1);
            if (i == 0)
                return "holds an unterminated text";
            break;
        default: return "holds an unknown token";
        }
    }
    return "has no 0x7F";
}

const char* _CheckTicker(const uint8_t* pData, uint32_t uiSize, uint32_t at, int nSymbols)
{
    if (at > uiSize || uiSize - at < 4)
        return "lies outside the file";
    if (!_NameOk(dialog_ReadI16(pData + at), nSymbols))
        return "names a name past the table";
    // Starts after the screen number and the i16 that is not read.
    for (uint32_t i = at + 4; i < uiSize;)
    {
        if (pData[i] == DIALOG_TOKEN_End)
            return nullptr;
        // Token byte, letter and unread byte must all be present before the text is searched. Of
        // the token byte only the value 0x7F matters.
        if (i + 3 > uiSize)
            return "has no 0x7F";
        i = _TextEnd(pData, uiSize, i + 3);
        if (i == 0)
            return "holds an unterminated text";
    }
    return "has no 0x7F";
}

}  // namespace

int dialog_LoadFile(Dialog_tFile* pFile, const uint8_t* pData, uint32_t uiSize, int iSymbolTable,
                    bool bTicker, const char* pWhich)
{
    std::memset(pFile, 0, sizeof *pFile);
    // aSymbols has DIALOG_kDialogSymbols slots, so a larger table size would write past it.
    if (iSymbolTable > DIALOG_kDialogSymbols)
        iSymbolTable = DIALOG_kDialogSymbols;
    if (pData == nullptr || uiSize < 12)
    {
        DIAG("%s: too short for its header", pWhich);
        return -1;
    }
    const uint32_t uiNames = _U32(pData + 8);
    if (uiNames >= uiSize)
    {
        DIAG("%s: its name list lies outside the file", pWhich);
        return -1;
    }
    pFile->pData = pData;
    pFile->uiSize = uiSize;
    for (uint32_t at = uiNames;;)
    {
        // The names come before the records because the checkers need the final nSymbols to judge
        // name numbers.
        const uint32_t end = _TextEnd(pData, uiSize, at);
        if (end == 0)
        {
            // Not fatal: the names resolved so far stay and the records are still checked against
            // them.
            DIAG("%s: its name list is not ended", pWhich);
            break;
        }
        if (end == at + 1)
            break;  // the empty name
        // Names past the table are still walked, just not stored, so the end of the list is
        // checked either way.
        if (pFile->nSymbols < iSymbolTable)
            pFile->aSymbols[pFile->nSymbols++] =
                dmvSymbolType(DMV_ResolveSymbol2(reinterpret_cast<const char*>(pData + at)));
        at = end;
    }
    int32_t iCount = int32_t(_U32(pData + 4));
    // How many offsets fit after the 12-byte header. A 52-byte file has room for (52 - 12) / 4 =
    // 10, so a count of 50 is cut to 10 and a count of -1 to 0.
    const int64_t iRoom = (int64_t{uiSize} - 12) / 4;
    if (iCount < 0 || iCount > iRoom || iCount > DIALOG_kMaxRecords)
    {
        const int64_t iKept = iCount < 0                   ? 0
                              : iRoom < DIALOG_kMaxRecords ? iRoom
                                                           : DIALOG_kMaxRecords;
        DIAG("%s: %d records do not fit; %d kept", pWhich, iCount, int(iKept));
        iCount = int32_t(iKept);
    }
    pFile->iCount = iCount;
    int iKept = 0;
    for (int i = 0; i < iCount; ++i)
    {
        const uint32_t at = _U32(pData + 12 + 4 * size_t(i));
        const char* pWrong = bTicker ? _CheckTicker(pData, uiSize, at, pFile->nSymbols)
                                     : _CheckDialog(pData, uiSize, at, pFile->nSymbols);
        if (pWrong != nullptr)
        {
            DIAG("%s: record %d %s; refused", pWhich, i, pWrong);
            // The slot stays null from the memset, so record numbers keep matching the file.
            continue;
        }
        pFile->apRecords[i] = pData + at;
        ++iKept;
    }
    // Can be smaller than iCount, so loops over apRecords must run to iCount and test for null.
    return iKept;
}

dmvSymbolType dialog_FileSymbol(const Dialog_tFile* pFile, int iName)
{
    // DIALOG_kUnnamed is larger than nSymbols can get, so this one range test covers it too.
    if (iName <= 0 || iName > pFile->nSymbols)
        return dmvsym_Null;
    return pFile->aSymbols[iName - 1];
}

bool dialog_FileNames(const Dialog_tFile* pFile, dmvSymbolType sym)
{
    // Unnamed numbers also resolve to dmvsym_Null, so it can't count as a name of the file.
    if (sym == dmvsym_Null)
        return false;
    for (int i = 0; i < pFile->nSymbols; ++i)
        if (pFile->aSymbols[i] == sym)
            return true;
    return false;
}

const uint8_t* dialog_FindDialog(const Dialog_tFile* pFile, dmvSymbolType name, dmvSymbolType type)
{
    for (int i = 0; i < pFile->iCount; ++i)
    {
        const uint8_t* p = pFile->apRecords[i];
        // Both numbers go through the symbol table, so the caller needs no knowledge of this
        // file's numbering.
        if (p != nullptr && dialog_FileSymbol(pFile, dialog_ReadI16(p)) == name &&
            dialog_FileSymbol(pFile, dialog_ReadI16(p + 2)) == type)
            return p;
    }
    return nullptr;
}

const uint8_t* dialog_FindTicker(const Dialog_tFile* pFile, dmvSymbolType screen)
{
    for (int i = 0; i < pFile->iCount; ++i)
    {
        const uint8_t* p = pFile->apRecords[i];
        if (p != nullptr && dialog_FileSymbol(pFile, dialog_ReadI16(p)) == screen)
            return p;
    }
    return nullptr;
}
