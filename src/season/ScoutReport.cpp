// The scouting report and the pitch list of the player card. The report seeds the generator from
// the view it describes, so the same view reads the same until the scout's view changes.

#include <cstdio>
#include <cstring>
#include <iterator>

#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/SHeap.h"
#include "src/season/Scout.h"
#include "src/season/ScoutTables.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats_screens/StDisp.h"

namespace
{
// Turns a player's ratings into text: a scouting report made of table phrases, and a short list of
// a pitcher's pitches with grades. A report empties the shared buffer, reads the scouted rating
// and potential, seeds the generator, and then lets the ratings choose the kind of sentence while
// random draws choose the wording. Each phrase goes through _Say, which appends it.
// Scout_SetScoutingReportBuffer must have supplied a buffer first. The pitch list leaves that
// buffer alone and adds to the caller's text.
constexpr uint32_t _kReportSeed = 82734689;

char* _pScoutingReport = nullptr;
int _iScoutingReportSize = 0;

// Cut-offs must fall from left to right and end in 0, because _Group takes the first one reached.
// The index is the row in the phrase tables: a pitcher rated 87 misses 96 and 90, reaches 85 and
// gets row 2.
constexpr int _aRatingGroupCutoffs[] = {95, 90, 85, 80, 75, 70, 60, 50, 40, 0};
constexpr int _aPitcherRatingGroupCutoffs[] = {96, 90, 85, 80, 75, 70, 65, 60, 55, 50, 0};
constexpr int _aHittingGroupCutoffs[] = {83, 70, 62, 54, 46, 38, 30, 0};
constexpr int _aPowerGroupCutoffs[] = {80, 70, 62, 54, 46, 38, 30, 0};
static_assert(std::size(_aRatingGroupCutoffs) == SCOUT_RATING_GROUP_CNT);
static_assert(std::size(_aPitcherRatingGroupCutoffs) == SCOUT_PITCH_GROUP_CNT);
static_assert(std::size(_aHittingGroupCutoffs) == SCOUT_HITTING_GROUP_CNT);
static_assert(std::size(_aPowerGroupCutoffs) == SCOUT_POWER_GROUP_CNT);

// A value below every cut-off (only a negative one) falls in group 7.
template <size_t N>
int _Group(const int (&aCutoffs)[N], int iValue)
{
    for (size_t i = 0; i < N; ++i)
        if (iValue >= aCutoffs[i])
            return static_cast<int>(i);
    return 7;
}

constexpr const char* _aPositionNames[2][9] = {
    {"pitchers", "catchers", "first basemen", "second basemen", "third basemen", "shortstops",
     "left fielders", "center fielders", "right fielders"},
    {"pitcher", "catcher", "first baseman", "second baseman", "third baseman", "shortstop",
     "left fielder", "center fielder", "right fielder"},
};

constexpr const char* _aPitchNames[GEvt_kPTCnt] = {
    "Fastball",    "Slider", "Curveball", "Changeup", "Screwball",
    "Knuckleball", "Sinker", "Splitter",  "Cutter",
};

constexpr StDisp_tRuler _aScoutingReportPitcherRuler = {
    2, 0, 0, 5, 0, {30, 260}, {-1, 0}, nullptr,
};

// Appends the phrase formatted with the player's name and the position name.
void _Say(const char* pszPhrase, const char* pszName, const char* pszPosition)
{
    const size_t n = std::strlen(_pScoutingReport);
    // With just the terminator's byte left there is no room for text. A phrase that fits in part
    // is cut short by snprintf and still terminated.
    if (n + 1 >= static_cast<size_t>(_iScoutingReportSize))
        return;
    std::snprintf(_pScoutingReport + n, static_cast<size_t>(_iScoutingReportSize) - n, pszPhrase,
                  pszName, pszPosition);
}

// The player's name as a terminated text, whatever the record holds.
const char* _Name(const Stats_tDBForm* p)
{
    // One byte longer than the field, since a name may fill the field without a terminator. The
    // buffer is static, so the next call overwrites the text answered before.
    static char aName[sizeof(Stats_tDBForm::aGEN_NAME) + 1];
    std::memcpy(aName, p->aGEN_NAME, sizeof(p->aGEN_NAME));
    aName[sizeof(p->aGEN_NAME)] = '\0';
    return aName;
}
}  // namespace

int _GetRatingGroup(int iRating)
{
    return _Group(_aRatingGroupCutoffs, iRating);
}

int _GetPitchRatingGroup(int iRating)
{
    return _Group(_aPitcherRatingGroupCutoffs, iRating);
}

int _GetHittingRatingGroup(int iRating)
{
    return _Group(_aHittingGroupCutoffs, iRating);
}

int _GetPowerRatingGroup(int iRating)
{
    return _Group(_aPowerGroupCutoffs, iRating);
}

const char* _GetPositionName(Stats_tDBForm* pStats, int iIndex)
{
    const int iPos = pStats != nullptr ? pStats->s8GEN_POSITION : 0;
    if (iPos < 1 || iPos > 9)
        return "";
    return _aPositionNames[iIndex < 3 ? 0 : 1][iPos - 1];
}

void Scout_SetScoutingReportBuffer(char* pBuffer, int iSize)
{
    _pScoutingReport = iSize > 0 ? pBuffer : nullptr;
    _iScoutingReportSize = pBuffer != nullptr ? iSize : 0;
}

const char* Scout_MakeScoutingReport(Stats_tDBForm* pStats)
{
    if (_pScoutingReport == nullptr)
        return "";
    // 1.
    _pScoutingReport[0] = '\0';
    if (pStats == nullptr)
        return _pScoutingReport;
    // Both views are taken before seeding, because computing a view reseeds the generator; asked
    // for later, they would undo the seed below.
    const int R = Scout_GetDispRating(pStats);
    const int P = Scout_DispPotentialRating(pStats);
    // A rating of 72, id 100 and age 25 add 72 + 2500 to the constant. Potential isn't part of the
    // seed; it acts by choosing the branch or the half of the phrases.
    Rand_srand(static_cast<uint32_t>(R + pStats->s16GENERAL_ID * pStats->s8GEN_AGE) + _kReportSeed);
    const char* pszName = _Name(pStats);
    // The order of the tests decides: a pitcher gets his sentence whatever his rating, and an
    // established player below 60 is dismissed before his potential counts. A generated player
    // below 60 goes on to the later branches.
    if (pStats->s8GEN_POSITION == 1)  // 2.
        _Say(ScoutTables_Pitcher(_GetPitchRatingGroup(R), Rand_rand() % SCOUT_PITCHER_CNT), pszName,
             "");
    else if (pStats->s8GEN_IS_GENERATED_PLAYER == 0 && R < 60)  // 3.
        _Say(ScoutTables_Scrub(Rand_rand() % SCOUT_SCRUB_CNT), pszName, "");
    else if (P - R >= 10)  // 4.
    {
        // A gain of 10 to 20 draws from phrases 0..9, one of 21 or more from 10..19: a view of 65
        // with a potential of 80 gains 15 and stays in the first half.
        const int iHalf = P - R >= 21 ? SCOUT_POTENTIAL_CNT / 2 : 0;
        _Say(ScoutTables_Potential(iHalf + Rand_rand() % (SCOUT_POTENTIAL_CNT / 2)), pszName, "");
    }
    else  // 5.
    {
        // The same index picks the phrase and the form of the position name, so a plural frame
        // gets a plural name.
        const int i = Rand_rand() % SCOUT_OVERALL_CNT;
        _Say(ScoutTables_Overall(_GetRatingGroup(R), i), pszName, _GetPositionName(pStats, i));
        // One figure from two attribute readings, weighted a quarter and three quarters and cut to
        // a whole number: 60 and 80 give 15 + 60 = 75, which is hitting group 1.
        const auto figure = [pStats](Stats_tHitAttrType iType)
        {
            return static_cast<int>(
                0.25f * static_cast<float>(Stats_GetHitAttribute(pStats, iType, 0, 0, 0)) +
                0.75f * static_cast<float>(Stats_GetHitAttribute(pStats, iType, 1, 0, 0)));
        };
        const int H = _GetHittingRatingGroup(figure(Stats_kHitAttrType_Overall));
        const int W = _GetPowerRatingGroup(figure(Stats_kHitAttrType_Power));
        _Say(ScoutTables_Slugger(H, W, Rand_rand() % SCOUT_SLUGGER_CNT), pszName, "");
        const int iMore = Rand_rand() % 3;
        if (iMore == 1)
            _Say(ScoutTables_Power(W, Rand_rand() % SCOUT_POWER_CNT), pszName, "");
        else if (iMore == 0)
            _Say(ScoutTables_Hitting(H, Rand_rand() % SCOUT_HITTING_CNT), pszName, "");
        const int j = Rand_rand() % SCOUT_FIELDING_CNT;
        // Catching from 46 to 79 earns no sentence. The all-round test comes first, so catching of
        // 95 with range and arm of 81 gets a defense phrase, not a fielding one.
        const int iCatching = pStats->s8FIELDING_CATCHING;
        const char* pszPosition = _GetPositionName(pStats, j);
        if (pStats->s8FIELDING_RANGE >= 81 && pStats->s8FIELDING_ARM_STRENGTH >= 81 &&
            iCatching >= 81)
            _Say(ScoutTables_Defense(j), pszName, pszPosition);
        else if (iCatching >= 90)
            _Say(ScoutTables_Fielding(0, j), pszName, pszPosition);
        else if (iCatching >= 80)
            _Say(ScoutTables_Fielding(1, j), pszName, pszPosition);
        else if (iCatching < 46)
            _Say(ScoutTables_Fielding(3, j), pszName, pszPosition);
    }
    // 6.
    Rand_srand(psGetRandomSeed());
    return _pScoutingReport;
}

void Scout_PrintPitchRatings(Stats_tDBForm* pStats, char* pStr, int iSize)
{
    if (pStats == nullptr || pStr == nullptr || iSize <= 0)
        return;
    Mem_PushHeapFunc();
    SHeap* pHeap = SHeap_Init(GEvt_kPTCnt);
    if (pHeap == nullptr)
    {
        Mem_PopHeapFunc(-1);
        return;
    }
    // The heap nodes keep pointers into this array, so each pitch needs an element of its own
    // until the extraction is done.
    static int aiGrade[GEvt_kPTCnt];
    for (int t = 0; t < GEvt_kPTCnt; ++t)
    {
        const auto type = static_cast<GEvt_enumPitchType>(t);
        const int iShare = static_cast<int>(
            100.0f * Stats_GetPitchAttribute(pStats, type, Stats_kPitchAttrType_LikelyHood, 0));
        const float fControl =
            Stats_GetUnitPitchAttr(pStats, type, Stats_kPitchAttrType_Control, 0);
        const float fMovement =
            Stats_GetUnitPitchAttr(pStats, type, Stats_kPitchAttrType_Movement, 0);
        // A fastball averages three parts, its speed divided by 100 first: control 0.8, movement
        // 0.7 and speed 95 give 81.67, rounded to 82. Another pitch averages two, so 0.8 and 0.7
        // give 75.
        if (type == GEvt_kPTFastball)
        {
            const float fSpeed =
                Stats_GetUnitPitchAttr(pStats, type, Stats_kPitchAttrType_Speed, 0);
            aiGrade[t] =
                static_cast<int>(0.5f + 100.0f * (fControl + fMovement + fSpeed / 100.0f) / 3.0f);
        }
        else
            aiGrade[t] = static_cast<int>(0.5f + 50.0f * (fControl + fMovement));
        SHeap_Insert(pHeap, iShare, &aiGrade[t], t);
    }
    char aLines[256] = "";
    for (int iLine = 0; iLine < 5; ++iLine)
    {
        const SHeap_Node* pNode = SHeap_Extract_Max(pHeap);
        // Shares come out in falling order, so the first zero ends the list; a share under one
        // percent was cut to 0 above.
        if (pNode == nullptr || pNode->iKey <= 0)
            break;
        const size_t n = std::strlen(aLines);
        std::snprintf(aLines + n, sizeof(aLines) - n, "%s%s:\t%d", iLine > 0 ? "\n" : "",
                      _aPitchNames[pNode->iGeneral], *static_cast<const int*>(pNode->pObj));
    }
    Mem_PopHeapFunc(-1);
    if (aLines[0] == '\0')
        return;
    char aLaidOut[512];
    StDisp_PrintFormattedString(aLaidOut, sizeof(aLaidOut), aLines, &_aScoutingReportPitcherRuler);
    // The new text goes behind what pStr already holds, so the caller must pass a text, even an
    // empty one. A buffer with no room left just gets its last byte terminated.
    const size_t n = strnlen(pStr, static_cast<size_t>(iSize));
    if (n + 1 < static_cast<size_t>(iSize))
        std::snprintf(pStr + n, static_cast<size_t>(iSize) - n, "%s", aLaidOut);
    else
        pStr[iSize - 1] = '\0';
}
