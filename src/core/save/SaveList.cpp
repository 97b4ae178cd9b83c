/*
 * Lists the game saves on the card into a fixed table of rows and classifies them by the first
 * letter of each name. _IterateSaveSlots fills the file-wide rows and both counts; the row lookup,
 * the limit test and the name proposal only read what that call left, so it has to run first and
 * again after the card changes. Each listing clears the table, so a row pointer goes stale with
 * the next one.
 */
#include "src/core/save/SaveList.h"

#include "src/core/save/SaveGame.h"

#include <array>
#include <cstdio>
#include <cstring>

SaveLoad_tSavedGame _aMasterSaveInfos[SaveGame_kMaxListedSaves];
SaveLoad_tSavedGame* _aSaveInfos = nullptr;
int8_t _iSaveCnt = 0;
int8_t _iDisplayedSaveCnt = 0;

namespace
{

SaveLoad_tSavedGame _tempSaveInfo;

constexpr int _kTypedSaveTypes = 6;  // rows with a name and a letter
constexpr std::array<const char*, _kTypedSaveTypes> _aTypeNames = {
    "Exhibition", "Roster", "Franchise", "Season", "Playoffs", "Roster"};
constexpr std::array<char, _kTypedSaveTypes> _aTypePrefixNames = {'E', 'R', 'F', 'S', 'P', 'R'};
// Ties the tables to the enum: types 0 to 5 index both arrays, and the values from 6 up have no
// entry.
static_assert(_aTypeNames.size() == _RosterContainingSaveType + 1);

// The listing stops counting here: one more than a card may usefully hold.
constexpr int _kCountLimit = SaveGame_kMaxListedSaves + 1;

}  // namespace

int _IsNonAutoSave(const char* pName)
{
    if (!pName)
        return 0;
    // Stops at _TournamentSaveType because entry 5 repeats the 'R' of entry 1.
    for (int i = 0; i <= _TournamentSaveType; ++i)
        if (pName[0] == _aTypePrefixNames[i])
            return 1;
    return 0;
}

int _IsTypeWeWant(const char* pName, _SaveType type)
{
    if (!pName)
        return 0;
    switch (type)
    {
    case _RosterContainingSaveType: return pName[0] != 'E';
    case _FullGameSaveType: return pName[0] != 'R';
    case _AllSaveType: return 1;
    // The bound is tested before the table is read, so _InvalidSaveType (8) matches nothing
    // instead of indexing past the six letters.
    default: return type < _kTypedSaveTypes && pName[0] == _aTypePrefixNames[type];
    }
}

_SaveType _GetGameTypeFromSlot(const SaveLoad_tSavedGame* pSave)
{
    if (!pSave)
        return _InvalidSaveType;
    // The lowest index wins, so an 'R' save answers _RosterSaveType (1) and not the filter 5.
    for (int i = 0; i < _kTypedSaveTypes; ++i)
        if (pSave->cFileName[0] == _aTypePrefixNames[i])
            return static_cast<_SaveType>(i);
    return _InvalidSaveType;
}

const char* _SaveTypeName(_SaveType type)
{
    return type < _kTypedSaveTypes ? _aTypeNames[type] : "";
}

int _IterateSaveSlots(_SaveType type)
{
    _iSaveCnt = 0;
    _iDisplayedSaveCnt = 0;
    std::memset(_aMasterSaveInfos, 0, sizeof(_aMasterSaveInfos));
    _aSaveInfos = _aMasterSaveInfos;
    std::memset(&_tempSaveInfo, 0, sizeof(_tempSaveInfo));

    const int h = SaveLoad_FindFirstSaveGame(0, &_tempSaveInfo);
    for (bool bMore = h >= 0; bMore;)
    {
        if (_IsNonAutoSave(_tempSaveInfo.cFileName))
        {
            ++_iSaveCnt;
            // The 26th save is counted but not stored, so the rows stop at 25 even when every save
            // matches the filter.
            if (_IsTypeWeWant(_tempSaveInfo.cFileName, type) && _iSaveCnt < _kCountLimit)
                _aMasterSaveInfos[_iDisplayedSaveCnt++] = _tempSaveInfo;
            if (_iSaveCnt >= _kCountLimit)
                break;
        }
        bMore = SaveLoad_FindNextSaveGame(h, &_tempSaveInfo) != 0;
    }
    if (_iSaveCnt > 0)
        SaveLoad_FindClose(h);
    int bNotice = 0;
    if (_iSaveCnt >= _kCountLimit && !_SaveGameInfo.bCheckedCount)
    {
        bNotice = 1;
        _SaveGameInfo.bCheckedCount = 1;
    }
    // When the card holds game saves of other types only, the pointer stays set with zero rows,
    // and SaveGame_GetSlot refuses by the count.
    if (_iSaveCnt == 0 || h < 0)
        _aSaveInfos = nullptr;
    return bNotice;
}

SaveLoad_tSavedGame* SaveGame_GetSlot(int iSlot)
{
    if (!_aSaveInfos || iSlot < 0 || iSlot >= _iDisplayedSaveCnt)
        return nullptr;
    return &_aSaveInfos[iSlot];
}

int SaveGame_GetDisplayedSaveCnt()
{
    return _iDisplayedSaveCnt;
}

const char* SaveGame_GetSaveTypeName(const SaveLoad_tSavedGame* pSave)
{
    return _SaveTypeName(_GetGameTypeFromSlot(pSave));
}

int _IsOverSaveLimit()
{
    return _iSaveCnt >= SaveGame_kMaxListedSaves;
}

void _ProposeSaveName(_SaveType type, char* pOut, uint32_t u32OutSize)
{
    if (!pOut || u32OutSize == 0)
        return;
    pOut[0] = '\0';
    if (type >= _kTypedSaveTypes)
        return;
    const char letter[2] = {_aTypePrefixNames[type], '\0'};
    // At most 25 rows can take 25 numbers, so a free n is found by 26, and "SSeaso26" still fits 8
    // characters and the terminator.
    for (int n = 1; n < 1000000; ++n)
    {
        std::snprintf(pOut, u32OutSize, "%s%.5s%d", letter, _aTypeNames[type], n);
        bool bTaken = false;
        for (int i = 0; i < _iDisplayedSaveCnt && !bTaken; ++i)
            bTaken = std::strncmp(_aMasterSaveInfos[i].cFileName, pOut,
                                  sizeof(_aMasterSaveInfos[i].cFileName)) == 0;
        if (!bTaken)
            return;
    }
}
