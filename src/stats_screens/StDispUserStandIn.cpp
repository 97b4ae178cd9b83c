// The least of the statistics display that the user-records screens use, until the statistics
// pages are built: the user list's rows (the new-user row, then every slot), its columns, and
// the high-score list's eight boards, each sorted by its key.

#include "src/stats_screens/StDisp.h"

#include "src/core/util/CallLog.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/User.h"

namespace
{

// The user leader boards, in the order the high-score screen steps through them.
constexpr int _aUserStandingKeys[] = {
    Stats_kUser_W_Key, Stats_kUser_L_Key,  Stats_kUser_WPct_Key,     Stats_kUser_Avg_Key,
    Stats_kUser_R_Key, Stats_kUser_HR_Key, Stats_kUser_DerbyAvg_Key, Stats_kUser_DerbyDistAvg_Key,
};
int _nSubScrnInx = 0;
int _iColumn = 0;

}  // namespace

void StDisp_SetColumnBar(int nStatsPage, int nPix)
{
    CallLog_Note("StDisp_SetColumnBar %d %d", nStatsPage, nPix);
}

void StDisp_ChangeColumn(int, int nDelta, int)
{
    _iColumn += nDelta;
}

int StDisp_ChangeSubScreenWSort(int, int nDelta, int nClamp)
{
    if (nClamp <= 0)
        return _nSubScrnInx;
    _nSubScrnInx += nDelta;
    if (_nSubScrnInx < 0)
        _nSubScrnInx = nClamp - 1;
    else if (_nSubScrnInx > nClamp - 1)
        _nSubScrnInx = 0;
    const int nKeys = int(sizeof(_aUserStandingKeys) / sizeof(_aUserStandingKeys[0]));
    User_SortByKey(_aUserStandingKeys[_nSubScrnInx % nKeys]);
    return _nSubScrnInx;
}

int StDisp_GetSubScreen(int)
{
    return _nSubScrnInx;
}

void* StDisp_GetDisplayRecord(int, int iRow)
{
    // Row 0 is the new-user row (the dummy user); rows 1..n the slots.
    if (iRow < 0 || iRow > User_GetTotalUserCnt())
        return nullptr;
    return User_GetUserByInx(iRow);
}
