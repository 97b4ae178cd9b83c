#pragma once
// Internal to the lineup module: the cards of the game and the depth-chart fields of a variant.

#include "src/shell/Lineup.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsKeys.h"

#include <cstdint>

// One side of the game.
struct _tGameTeamInfo
{
    int iTeamInx;                                  // 0..29 the clubs, 30 and 31 the All-Star sides
    Lineup_tLineup aLineUpCard[LINEUP_POSITIONS];  // by position; 10 only with a DH
    int iInjuryCnt;                                // pairs recorded this game, 0..4
    Stats_tDBForm* aInjuryList[2 * Lineup_kInjuryPairs + 1];  // {injured, replacement} pairs
};

// The module's one record; cleared by Lineup_Init, valid until the next one.
struct _tLineupGuruData
{
    _tGameTeamInfo aTeamInfo[2];
    Stats_tDBForm* pLastSubbedOutPlayer;  // read by commentary
};
extern _tLineupGuruData _lineupGuru;

// The depth-chart fields of one variant of a player record.
struct _tVariant
{
    int8_t* pPosition;  // starting position, 0 none
    int8_t* pSlot;      // batting slot 1..9, 0 none
    int16_t* pBackup;   // backup's player ID, -1 none
    int8_t* pPercent;   // percent of starts
};
_tVariant _Variant(Stats_tDBForm* pStats, int bRighty, int bDesignatedHitter);
// The search key of the variant's starting position.
int _VariantKey(int bRighty, int bDesignatedHitter);

inline bool _ValidSide(int iSide)
{
    return iSide == 0 || iSide == 1;
}

// The game-time copies of one team, for a rebuild: closes the copies with write-back, copies the
// players of the criteria in on side 0 and opens them; _CloseTeamCopies writes them back.
void _OpenTeamCopies(int iTeamInx, Stats_tAccessInfo* pCriteria);
void _CloseTeamCopies();
