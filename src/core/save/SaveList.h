#pragma once
// The save list of the save and load screens: save types by the first letter of a save's
// name, the listing of the card into at most 25 rows of one type, the count of game saves on
// the card (the listing stops counting at 26) and the name proposed for a new save.

#include "src/core/save/SaveLoad.h"

#include <cstdint>

enum _SaveType : uint8_t
{
    _ExhibitionSaveType = 0,
    _RosterSaveType = 1,
    _FranchiseSaveType = 2,
    _SeasonSaveType = 3,
    _TournamentSaveType = 4,
    _RosterContainingSaveType = 5,  // list filter: every save but exhibition ones
    _FullGameSaveType = 6,          // list filter: every save but roster saves
    _AllSaveType = 7,               // list filter: every save
    _InvalidSaveType = 8,
};

constexpr int SaveGame_kMaxListedSaves = 25;

extern SaveLoad_tSavedGame _aMasterSaveInfos[SaveGame_kMaxListedSaves];
extern SaveLoad_tSavedGame* _aSaveInfos;  // null when the list is empty or unreadable
extern int8_t _iSaveCnt;                  // game saves seen on the card, at most 26
extern int8_t _iDisplayedSaveCnt;

// Whether a card entry is a game save: its name begins with E, R, F, S or P.
int _IsNonAutoSave(const char* pName);
int _IsTypeWeWant(const char* pName, _SaveType type);
_SaveType _GetGameTypeFromSlot(const SaveLoad_tSavedGame* pSave);
// The type's name ("Exhibition", "Roster", ...), or "" for the filters without one.
const char* _SaveTypeName(_SaveType type);

// Lists the card into the rows. Answers 1 when the more-than-25-saves notice is due (once
// per screen visit, tracked by _SaveGameInfo.bCheckedCount), else 0.
int _IterateSaveSlots(_SaveType type);
// The row's save, or null past the displayed rows or with an empty list.
SaveLoad_tSavedGame* SaveGame_GetSlot(int iSlot);
int SaveGame_GetDisplayedSaveCnt();
const char* SaveGame_GetSaveTypeName(const SaveLoad_tSavedGame* pSave);
// A new save is refused once the card holds 25 game saves, whatever the screen lists.
int _IsOverSaveLimit();
// Proposes the name of a new save of the type: letter, the type name's first five letters
// and the smallest n from 1 not among the listed saves (e.g. "SSeaso1"). pOut: 9 bytes.
void _ProposeSaveName(_SaveType type, char* pOut, uint32_t u32OutSize);
