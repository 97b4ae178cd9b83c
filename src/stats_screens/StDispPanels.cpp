// The statistics engine's small panels: the team ratings of the trade screens, the rating bars of
// the pick-team screens, the select-marker dot, and the clubs' second colours.

#include <algorithm>
#include <array>

#include "platform/rw/RwTypes.h"
#include "src/core/math/Matrix.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsTeamAccess.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// One row per side of a trade: catcher .. right field, the starting staff, the bullpen, the
// closer. Kept until the trade screens fill a row again.
constexpr int _kRatingCnt = 11;
int _ratingsArray[2][_kRatingCnt] = {};

// The clubs' second colours by team index, and a grey for index 30 (and any index outside).
constexpr std::array<RwRGBA, 31> _aTeamColors = {{
    {57, 58, 150, 255},   {37, 53, 142, 255},  {0, 90, 156, 255},    {244, 121, 32, 255},
    {244, 122, 63, 255},  {0, 90, 156, 255},   {237, 23, 76, 255},   {176, 51, 39, 255},
    {0, 24, 81, 255},     {253, 185, 39, 255}, {206, 17, 65, 255},   {0, 75, 133, 255},
    {0, 161, 77, 255},    {0, 82, 156, 255},   {0, 71, 133, 255},    {0, 82, 156, 255},
    {0, 24, 81, 255},     {0, 72, 58, 255},    {0, 106, 101, 255},   {0, 71, 133, 255},
    {196, 206, 212, 255}, {0, 50, 99, 255},    {0, 50, 99, 255},     {0, 83, 159, 255},
    {0, 50, 99, 255},     {244, 121, 55, 255}, {224, 58, 62, 255},   {0, 82, 156, 255},
    {0, 72, 58, 255},     {0, 90, 156, 255},   {210, 210, 210, 255},
}};

}  // namespace

int StDisp_DispRatings(int iRow, int iTeam)
{
    int aiRatings[_kRatingCnt];
    for (int i = 0; i < 8; ++i)
        aiRatings[i] = StatsCalc_CalculateRating(iTeam, StatsCalc_tPos(StatsCalc_kCatcher + i), 0);
    aiRatings[8] = StatsCalc_CalculateStartingStaffRating(iTeam);
    aiRatings[9] = StatsCalc_CalculateBullpenRating(iTeam);
    aiRatings[10] = StatsCalc_CalculateCloserRating(iTeam);
    if (iRow == 0 || iRow == 1)
    {
        std::copy(std::begin(aiRatings), std::end(aiRatings), _ratingsArray[iRow]);
        return 0;
    }
    if (iRow != -1)
        return 0;
    int iSum = 0;
    for (int i = 0; i < 8; ++i)
        iSum += aiRatings[i];
    return iSum + 5 * aiRatings[8] + 3 * aiRatings[9] + aiRatings[10];
}

int StDisp_GetRating(int iRow, int iIndex)
{
    if (iRow < 0 || iRow > 1 || iIndex < 0 || iIndex >= _kRatingCnt)
        return 0;
    return _ratingsArray[iRow][iIndex];
}

int StDisp_MakeFlashPowerBars(int nStatsPage, int iKeyInx)
{
    const _tStatsPageInfo* p = _Page(nStatsPage);
    if (iKeyInx < 0 || iKeyInx >= _CountKeys(p->pPrintFields))
        return 0;
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(p->iTeamInx);
    if (pTeam == nullptr)
        return 0;
    const intptr_t v = Stats_TeamDB_GetIntFieldByKey(pTeam, p->pPrintFields[iKeyInx]);
    return int(std::clamp<intptr_t>(v, 0, 100));
}

DMV_FilmLoopInfo* StDisp_MakeSelectDots2(int nStatsPage, DMV_FilmLoopInfo* pInfo, int iSpacing)
{
    const _tStatsPageInfo* p = _Page(_dispOppStats != 0 ? 1 : nStatsPage);
    const int d = p->aiSelectMarkers[0] - p->nRecord;
    if (d < 0 || pInfo == nullptr || p->aiSelectMarkers[0] < 0)
        return nullptr;
    if (pInfo->m_pPlaceObject != nullptr)
        Matrix3x3_TransXY(&pInfo->m_pPlaceObject->m_matMatrix, 0.0f, float(d * iSpacing));
    return pInfo;
}

DMV_FilmLoopInfo* StDisp_MakeSelectDots(int nStatsPage, DMV_FilmLoopInfo* pInfo)
{
    const int iSpacing = _Page(_dispOppStats != 0 ? 1 : nStatsPage)->iVertSpacing;
    return StDisp_MakeSelectDots2(nStatsPage, pInfo, iSpacing);
}

RwRGBA StDisp_GetTeamSecondColor(int teamIndex)
{
    const size_t i = teamIndex >= 0 && teamIndex < int(_aTeamColors.size())
                         ? size_t(teamIndex)
                         : _aTeamColors.size() - 1;
    return _aTeamColors[i];
}
