// Series statistics: keys, rates, the sort and the trophy pages (see TourneyStats.h).

#include "src/season/TourneyStats.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "src/stats_screens/StDisp.h"

namespace
{
using _tIntFn = int (*)(const _tTrnyStats*);
using _tFloatFn = float (*)(const _tTrnyStats*);
using _tTmIntFn = int (*)(const _tTrnyTmStats*);
using _tTmFloatFn = float (*)(const _tTrnyTmStats*);

// Keeps the rates defined with no at-bats: 0 and 1 both divide by 1, so a player with 0 hits in 0
// at-bats has a rate of 0 and not a NaN that would upset the sort.
int _Divisor(int n)
{
    return n >= 2 ? n : 1;
}

}  // namespace

// Hits already count one base for each hit, so only the extra bases are added. Ten hits with two
// doubles, a triple and a homer give 10 + 2 + 2 + 3 = 17.
int _Stats_TmGetTB(const _tTrnyTmStats* t)
{
    return t->nTSTAT_H + t->nTSTAT_2B + 2 * t->nTSTAT_3B + 3 * t->nTSTAT_HR;
}
float _Stats_TmGetBA(const _tTrnyTmStats* t)
{
    return static_cast<float>(t->nTSTAT_H) / static_cast<float>(_Divisor(t->nTSTAT_AB));
}
float _Stats_TmGetSLG(const _tTrnyTmStats* t)
{
    return static_cast<float>(_Stats_TmGetTB(t)) / static_cast<float>(_Divisor(t->nTSTAT_AB));
}
// Hits with runners in scoring position over the at-bats of that kind only, not over all of the
// club's at-bats.
float _Stats_TmGetBA_RISP(const _tTrnyTmStats* t)
{
    return static_cast<float>(t->nTSTAT_H_RISP) /
           static_cast<float>(_Divisor(t->nTSTAT_AB_WITH_RISP));
}

namespace
{
// One key: 0 an 8-bit field, 1 a 16-bit field, 2 a float value; a field offset in the player's
// line or the team record (-1 for an accessor), or an accessor.
struct _tKeyAccess
{
    int iFormat;
    _tTrnyCmp pCmpFunc;
    // The key tells which record the offset counts from: keys below Trny_kTSTAT_HR_Key read a
    // player's line, that key and later ones the team record. The readers check this split, since
    // an offset applied to the wrong record would read unrelated bytes.
    int iOffset;
    _tIntFn pInt;
    _tFloatFn pFloat;
    _tTmIntFn pTmInt;
    _tTmFloatFn pTmFloat;
    const char* pDesc;
};

#define _LINE(f) static_cast<int>(offsetof(_tTrnyStats, f))
#define _TEAM(f) static_cast<int>(offsetof(_tTrnyTmStats, f))

// Indexed directly by Trny_tKey, so the rows must stay in the order of the enumeration, with the
// player keys before the team keys. iFormat must match the width of the field: 0 for int8_t, 1 for
// int16_t. Each row has either an offset or one accessor, and the comparator also tells the leader
// page which minimum applies.
const _tKeyAccess _aKeyAccess[Trny_kKeyCnt] = {
    {1, _Stats_IntCmp, _LINE(nSTAT_AB), nullptr, nullptr, nullptr, nullptr, "AB"},
    {1, _Stats_IntCmp, _LINE(nSTAT_H), nullptr, nullptr, nullptr, nullptr, "H"},
    {0, _Stats_IntCmp, _LINE(nSTAT_2B), nullptr, nullptr, nullptr, nullptr, "2B"},
    {0, _Stats_IntCmp, _LINE(nSTAT_3B), nullptr, nullptr, nullptr, nullptr, "3B"},
    {0, _Stats_IntCmp, _LINE(nSTAT_HR), nullptr, nullptr, nullptr, nullptr, "HR"},
    {0, _Stats_IntCmp, _LINE(nSTAT_SB), nullptr, nullptr, nullptr, nullptr, "SB"},
    {1, _Stats_IntCmp, _LINE(nSTAT_RBI), nullptr, nullptr, nullptr, nullptr, "RBI"},
    {1, _Stats_IntCmp, _LINE(nSTAT_R), nullptr, nullptr, nullptr, nullptr, "R"},
    {1, _Stats_IntCmp, _LINE(nSTAT_BB), nullptr, nullptr, nullptr, nullptr, "BB"},
    {2, _Stats_FloatCmpMinAB, -1, nullptr, _Stats_GetBA, nullptr, nullptr, "BA"},
    {2, _Stats_FloatCmpMinAB, -1, nullptr, _Stats_GetSLG, nullptr, nullptr, "SLG"},
    {2, _Stats_FloatCmpMinAB, -1, nullptr, _Stats_GetOBP, nullptr, nullptr, "OBP"},
    {1, _Stats_IntCmp, -1, _Stats_GetTB, nullptr, nullptr, nullptr, "TB"},
    {2, _Stats_FloatCmp, -1, nullptr, _Stats_GetMVP, nullptr, nullptr, "MVP"},
    {0, _Stats_IntCmp, _LINE(nPSTAT_W), nullptr, nullptr, nullptr, nullptr, "W"},
    {0, _Stats_IntCmp, _LINE(nPSTAT_IP_FRAC), nullptr, nullptr, nullptr, nullptr, "IP FRAC"},
    {1, _Stats_IntCmp, _LINE(nPSTAT_IP), nullptr, nullptr, nullptr, nullptr, "IP"},
    {1, _Stats_IntCmp, _LINE(nPSTAT_R), nullptr, nullptr, nullptr, nullptr, "R"},
    {1, _Stats_IntCmp, _LINE(nPSTAT_SO), nullptr, nullptr, nullptr, nullptr, "SO"},
    {1, _Stats_IntCmp, _LINE(nPSTAT_H), nullptr, nullptr, nullptr, nullptr, "H"},
    {1, _Stats_IntCmp, _LINE(nPSTAT_AB), nullptr, nullptr, nullptr, nullptr, "AB"},
    {0, _Stats_IntCmp, _LINE(nPSTAT_CG), nullptr, nullptr, nullptr, nullptr, "CG"},
    {0, _Stats_IntCmp, _LINE(nPSTAT_SHO), nullptr, nullptr, nullptr, nullptr, "SHO"},
    {0, _Stats_IntCmp, _LINE(nPSTAT_SV), nullptr, nullptr, nullptr, nullptr, "SV"},
    {2, _Stats_FloatRCmpMinIP, -1, nullptr, _Stats_GetERA, nullptr, nullptr, "ERA"},
    {2, _Stats_FloatRCmpMinIP, -1, nullptr, _Stats_GetBAA, nullptr, nullptr, "BAA"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_HR), nullptr, nullptr, nullptr, nullptr, "HR"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_R), nullptr, nullptr, nullptr, nullptr, "R"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_AB), nullptr, nullptr, nullptr, nullptr, "AB"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_H), nullptr, nullptr, nullptr, nullptr, "H"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_2B), nullptr, nullptr, nullptr, nullptr, "2B"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_3B), nullptr, nullptr, nullptr, nullptr, "3B"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_AB_WITH_RISP), nullptr, nullptr, nullptr, nullptr, "AB RISP"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_H_RISP), nullptr, nullptr, nullptr, nullptr, "H RISP"},
    {1, _Stats_IntCmp, _TEAM(nTSTAT_SB), nullptr, nullptr, nullptr, nullptr, "SB"},
    {1, _Stats_IntCmp, -1, nullptr, nullptr, _Stats_TmGetTB, nullptr, "TB"},
    {2, _Stats_FloatCmp, -1, nullptr, nullptr, nullptr, _Stats_TmGetBA, "BA"},
    {2, _Stats_FloatCmp, -1, nullptr, nullptr, nullptr, _Stats_TmGetSLG, "SLG"},
    {2, _Stats_FloatCmp, -1, nullptr, nullptr, nullptr, _Stats_TmGetBA_RISP, "BA RISP"},
};

#undef _LINE
#undef _TEAM

// Rejects Trny_kNull_Key as well as long as that value lies outside the table's range. Callers
// that index _aKeyAccess without this check must already hold a real key.
bool _ValidKey(Trny_tKey k)
{
    return k >= 0 && k < Trny_kKeyCnt;
}

// Expects an offset of 0 or more; the callers test for -1 before coming here. Both widths are
// signed and widen to int.
int _ReadField(const void* pRecord, const _tKeyAccess& a)
{
    const auto* p = static_cast<const unsigned char*>(pRecord) + a.iOffset;
    if (a.iFormat == 0)
        return *reinterpret_cast<const int8_t*>(p);
    int16_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// Unused lines sort after used ones; 2 when neither decides.
int _UnusedOrder(const _tTrnyStats* p1, const _tTrnyStats* p2)
{
    // Two unused lines must compare equal, or the sort would get contradictory answers for the
    // same pair.
    if (p1->nID == 0 && p2->nID == 0)
        return 0;
    if (p1->nID == 0)
        return 1;
    if (p2->nID == 0)
        return -1;
    return 2;
}

// The minimum rule: both below are equal, one below sorts last; 2 when neither decides.
int _MinimumOrder(int v1, int v2, int iMin)
{
    // With a minimum of 10, counts of 4 and 8 are equal, 4 against 12 gives 1 (the first sorts
    // later), and 12 against 15 gives 2, which leaves the choice to the value itself.
    const bool b1 = v1 < iMin, b2 = v2 < iMin;
    if (b1 && b2)
        return 0;
    if (b1)
        return 1;
    if (b2)
        return -1;
    return 2;
}

// Larger value first: .300 against .250 makes d negative and answers -1. Swapping the arguments
// gives the ascending order. Two infinities would make d a NaN and answer 1 both ways, so a caller
// that can meet them has to settle them first.
int _FloatOrder(float v1, float v2)
{
    const float d = v2 - v1;
    return d < 0.0f ? -1 : (d == 0.0f ? 0 : 1);
}

// Bounded appending of the page texts.
struct _tPage
{
    char* pStr;
    unsigned int iLen;
    // The position StDisp_PrintAt answered last, handed back to it for the next text on the same
    // line. A new line sets it to 0 again.
    int iPen;

    void NewLine(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            // The length is measured again for each line end because the texts are appended by
            // StDisp_PrintAt, not tracked here. A line end is written only when it and its
            // terminator both fit; in a full buffer it is dropped and the text stays terminated.
            const size_t len = std::strlen(pStr);
            if (len + 1 < iLen)
            {
                pStr[len] = '\n';
                pStr[len + 1] = '\0';
            }
        }
        iPen = 0;
    }
    void Header(const char* pText)
    {
        iPen = StDisp_PrintAt(pStr, iLen, pText, 135, iPen, 0, 8);
    }
    void Label(const char* pText)
    {
        iPen = StDisp_PrintAt(pStr, iLen, pText, 10, iPen, -1, 1);
    }
    void Value(const char* pText)
    {
        iPen = StDisp_PrintAt(pStr, iLen, pText, 245, iPen, 1, 1);
    }
    char* End()
    {
        return pStr + std::strlen(pStr);
    }
};

// A key's value of a player's line as printed.
void _FormatValue(char* pOut, size_t nSize, const _tTrnyStats* p, Trny_tKey k)
{
    // The key must be a valid player key, as the table is indexed without a check. Rates print
    // three decimals and the earned-run average two, so .3125 and 3.375 use different formats.
    if (_aKeyAccess[k].iFormat == 2)
        std::snprintf(pOut, nSize, k == Trny_kPSTAT_ERA_Key ? "%.2f" : "%.3f",
                      double(_Stats_GetFloatFieldByKey(p, k)));
    else
        std::snprintf(pOut, nSize, "%d", _Stats_GetIntFieldByKey(p, k));
}

// The names printed are bounded by their field.
void _Name(char* pOut, const _tTrnyStats* p)
{
    // A name may fill all 18 bytes without a terminator, so the copy takes the whole field and
    // adds one. The buffer needs sizeof(aNAME) + 1 bytes.
    std::memcpy(pOut, p->aNAME, sizeof(p->aNAME));
    pOut[sizeof(p->aNAME)] = '\0';
}

// Sorts the entry's order by the key and answers the sorted lines.
void _Sort(_tTrnyTmStats& tm, Trny_tKey k, _tTrnyStats** apSorted)
{
    // Turns the stored indexes into pointers for the sort. An index outside 0..24 is replaced by
    // the line at its own position, so a damaged order cannot lead outside the array.
    for (int i = 0; i < TOURNEY_LINES; ++i)
    {
        const int iLine = tm.ppaTrnyStats[i];
        apSorted[i] = &tm.aTrnyStats[iLine >= 0 && iLine < TOURNEY_LINES ? iLine : i];
    }
    // The comparators take only two lines and learn the key from this global, so it must be set
    // before the sort starts. It keeps the key afterwards.
    _iCurKey = k;
    _Stats_QuickSort(apSorted, 0, TOURNEY_LINES - 1, _aKeyAccess[k].pCmpFunc);
    // Goes back to indexes because the record is saved as it lies and pointers would not survive a
    // load. Sorting starts from the order left by the previous key, which can affect how ties
    // fall.
    for (int i = 0; i < TOURNEY_LINES; ++i)
        tm.ppaTrnyStats[i] = static_cast<int32_t>(apSorted[i] - tm.aTrnyStats);
}

// Looks the active tournament up afresh on each call. The index is a team-list entry 0..7, not a
// club number.
_tTrnyTmStats* _Team(int iTmInx)
{
    Tourney_tTourney* t = Tourney_GetCurrentTourney();
    if (t == nullptr || iTmInx < 0 || iTmInx >= TOURNEY_MAX_TEAMS)
        return nullptr;
    return &t->trnyTrophy.aTrnyTmStats[iTmInx];
}

struct _tTrophyStats
{
    const char* pHeader;
    char* (*pTextFunc)(int, int, char*, unsigned int);
    // Read up to Trny_kNull_Key, so a row holds at most seven keys plus that end mark. Leaving the
    // mark out would send the page loops past the array.
    Trny_tKey aKeys[8];
};
// The row number is the trophy index the pages are asked for. Adding a row also means raising the
// limit of 3 in _OpenPage and Tourney_GetTrophyText.
const _tTrophyStats _aTrophyStats[4] = {
    {"SERIES MVP",
     _Stats_GetMVPText,
     {Trny_kSTAT_BA_Key, Trny_kSTAT_H_Key, Trny_kSTAT_2B_Key, Trny_kSTAT_3B_Key, Trny_kSTAT_HR_Key,
      Trny_kSTAT_RBI_Key, Trny_kSTAT_R_Key, Trny_kNull_Key}},
    {"TEAM BATTING LEADERS",
     _Stats_GetLeaderText,
     {Trny_kSTAT_HR_Key, Trny_kSTAT_RBI_Key, Trny_kSTAT_BA_Key, Trny_kSTAT_SLG_Key,
      Trny_kSTAT_OBP_Key, Trny_kSTAT_SB_Key, Trny_kNull_Key}},
    {"TEAM PITCHING LEADERS",
     _Stats_GetLeaderText,
     {Trny_kPSTAT_W_Key, Trny_kPSTAT_ERA_Key, Trny_kPSTAT_SO_Key, Trny_kPSTAT_BAA_Key,
      Trny_kPSTAT_CG_Key, Trny_kPSTAT_SHO_Key, Trny_kPSTAT_SV_Key, Trny_kNull_Key}},
    {"KEY TEAM STATS",
     _Stats_GetTeamText,
     {Trny_kTSTAT_HR_Key, Trny_kTSTAT_R_Key, Trny_kTSTAT_BA_Key, Trny_kTSTAT_SLG_Key,
      Trny_kTSTAT_BA_RISP_Key, Trny_kTSTAT_SB_Key, Trny_kNull_Key}},
};

// Opens trophy iTrophyInx's page for club iTmInx on the page's buffer: emptied, then the title
// and iGap line ends. Null, the buffer untouched, when the club, trophy or buffer is missing.
_tTrnyTmStats* _OpenPage(int iTrophyInx, int iTmInx, _tPage* pPage, int iGap)
{
    // All checks come before the first write, and the page functions can be called without
    // Tourney_GetTrophyText, so the trophy index is tested here too.
    _tTrnyTmStats* tm = _Team(iTmInx);
    if (tm == nullptr || pPage->pStr == nullptr || pPage->iLen == 0 || iTrophyInx < 0 ||
        iTrophyInx > 3)
        return nullptr;
    pPage->pStr[0] = '\0';
    pPage->Header(_aTrophyStats[iTrophyInx].pHeader);
    pPage->NewLine(iGap);
    return tm;
}
}  // namespace

// Shared state of the comparators: the key being sorted by, and the minimums of at-bats and
// innings for the rates. With a minimum of 0 the rule has no effect, since no real count is below
// it.
Trny_tKey _iCurKey = Trny_kNull_Key;
int _iABMin = 0;
int _iIPMin = 0;

// ---- reading keys ----

int _Stats_GetIntFieldByKey(const _tTrnyStats* pStats, Trny_tKey iKey)
{
    // Team keys answer 0 here, because their offsets and accessors belong to the other record. A
    // float key also answers 0: it has neither an integer accessor nor an offset.
    if (pStats == nullptr || !_ValidKey(iKey) || iKey >= Trny_kTSTAT_HR_Key)
        return 0;
    const _tKeyAccess& a = _aKeyAccess[iKey];
    if (a.pInt != nullptr)
        return a.pInt(pStats);
    return a.iOffset >= 0 ? _ReadField(pStats, a) : 0;
}

float _Stats_GetFloatFieldByKey(const _tTrnyStats* pStats, Trny_tKey iKey)
{
    if (pStats == nullptr || !_ValidKey(iKey) || iKey >= Trny_kTSTAT_HR_Key)
        return 0.0f;
    const _tKeyAccess& a = _aKeyAccess[iKey];
    // Integer keys have no float accessor and answer 0, so a caller has to pick the reader by
    // iFormat.
    return a.pFloat != nullptr ? a.pFloat(pStats) : 0.0f;
}

int _Stats_TmGetIntFieldByKey(const _tTrnyTmStats* pTmStats, Trny_tKey iKey)
{
    // The mirror of the player reader: any key before Trny_kTSTAT_HR_Key is refused, so a player
    // offset is never applied to a team record.
    if (pTmStats == nullptr || !_ValidKey(iKey) || iKey < Trny_kTSTAT_HR_Key)
        return 0;
    const _tKeyAccess& a = _aKeyAccess[iKey];
    if (a.pTmInt != nullptr)
        return a.pTmInt(pTmStats);
    return a.iOffset >= 0 ? _ReadField(pTmStats, a) : 0;
}

float _Stats_TmGetFloatFieldByKey(const _tTrnyTmStats* pTmStats, Trny_tKey iKey)
{
    if (pTmStats == nullptr || !_ValidKey(iKey) || iKey < Trny_kTSTAT_HR_Key)
        return 0.0f;
    const _tKeyAccess& a = _aKeyAccess[iKey];
    return a.pTmFloat != nullptr ? a.pTmFloat(pTmStats) : 0.0f;
}

_tTrnyCmp _Stats_GetCmp(Trny_tKey iKey)
{
    return _ValidKey(iKey) ? _aKeyAccess[iKey].pCmpFunc : nullptr;
}

const char* _Stats_GetKeyDesc(Trny_tKey iKey)
{
    return _ValidKey(iKey) ? _aKeyAccess[iKey].pDesc : "";
}

// ---- rates ----

int _Stats_GetTB(const _tTrnyStats* p)
{
    return p->nSTAT_H + p->nSTAT_2B + 2 * p->nSTAT_3B + 3 * p->nSTAT_HR;
}

float _Stats_GetBA(const _tTrnyStats* p)
{
    return static_cast<float>(p->nSTAT_H) / static_cast<float>(_Divisor(p->nSTAT_AB));
}

float _Stats_GetSLG(const _tTrnyStats* p)
{
    return static_cast<float>(_Stats_GetTB(p)) / static_cast<float>(_Divisor(p->nSTAT_AB));
}

float _Stats_GetOBP(const _tTrnyStats* p)
{
    // Walks count in both parts of the fraction: 3 hits and 2 walks in 8 at-bats give 5 / 10 =
    // .500. A player with walks but no at-bats still gets a real rate, as the divisor is the sum.
    const int iDivisor = p->nSTAT_AB + p->nSTAT_BB;
    return static_cast<float>(p->nSTAT_H + p->nSTAT_BB) /
           static_cast<float>(iDivisor >= 1 ? iDivisor : 1);
}

float _Stats_GetMVP(const _tTrnyStats* p)
{
    // Batting average times total bases, so it rewards both rate and volume: 4 hits in 10 at-bats,
    // one of them a homer, give .400 x 7 = 2.8. Pitching does not enter into it.
    return _Stats_GetBA(p) * static_cast<float>(_Stats_GetTB(p));
}

float _Stats_GetERA(const _tTrnyStats* p)
{
    // The thirds are summed over games without carrying into whole innings, so the fraction can
    // exceed 2: 6 innings and 4 thirds count as about 7.33.
    const float fInnings =
        static_cast<float>(p->nPSTAT_IP) + 0.3333f * static_cast<float>(p->nPSTAT_IP_FRAC);
    // Runs allowed without an out recorded give infinity, which the comparator sorts behind finite
    // averages. A pitcher without innings or runs gets 0. With 3 runs in 9 innings the result is 9
    // x 3 / 9 = 3.00.
    if (fInnings == 0.0f)
        return p->nPSTAT_R > 0 ? INFINITY : 0.0f;
    return 9.0f * (static_cast<float>(p->nPSTAT_R) / fInnings);
}

float _Stats_GetBAA(const _tTrnyStats* p)
{
    return static_cast<float>(p->nPSTAT_H) / static_cast<float>(_Divisor(p->nPSTAT_AB));
}

// ---- comparators and the sort ----

int _Stats_IntCmp(const _tTrnyStats* p1, const _tTrnyStats* p2)
{
    const int u = _UnusedOrder(p1, p2);
    if (u != 2)
        return u;
    // Second minus first puts the larger count in front: 5 against 2 gives -3 and answers -1.
    const int d = _Stats_GetIntFieldByKey(p2, _iCurKey) - _Stats_GetIntFieldByKey(p1, _iCurKey);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int _Stats_FloatCmp(const _tTrnyStats* p1, const _tTrnyStats* p2)
{
    const int u = _UnusedOrder(p1, p2);
    if (u != 2)
        return u;
    return _FloatOrder(_Stats_GetFloatFieldByKey(p1, _iCurKey),
                       _Stats_GetFloatFieldByKey(p2, _iCurKey));
}

int _Stats_FloatCmpMinAB(const _tTrnyStats* p1, const _tTrnyStats* p2)
{
    // The minimum is tested before the unused rule, so a perfect average from too few at-bats
    // cannot lead. With a minimum of 10, a 1 for 1 sorts behind a 3 for 12.
    const int m = _MinimumOrder(p1->nSTAT_AB, p2->nSTAT_AB, _iABMin);
    return m != 2 ? m : _Stats_FloatCmp(p1, p2);
}

int _Stats_FloatRCmpMinIP(const _tTrnyStats* p1, const _tTrnyStats* p2)
{
    // Only whole innings count towards the minimum; the separate thirds are ignored here although
    // the average itself includes them.
    const int m = _MinimumOrder(p1->nPSTAT_IP, p2->nPSTAT_IP, _iIPMin);
    if (m != 2)
        return m;
    const int u = _UnusedOrder(p1, p2);
    if (u != 2)
        return u;
    const float v1 = _Stats_GetFloatFieldByKey(p1, _iCurKey);
    const float v2 = _Stats_GetFloatFieldByKey(p2, _iCurKey);
    // Smaller first; an infinite earned-run average sorts last.
    if (std::isinf(v1) || std::isinf(v2))
        return std::isinf(v1) == std::isinf(v2) ? 0 : (std::isinf(v1) ? 1 : -1);
    // The arguments are swapped on purpose: lower is better for these keys, so 2.50 comes before
    // 4.00.
    return _FloatOrder(v2, v1);
}

// Sorts a[l..r] in place around the last element and then each side of it. Equal lines may change
// places, so ties keep no fixed order.
void _Stats_QuickSort(_tTrnyStats** a, int l, int r, _tTrnyCmp cmp)
{
    if (a == nullptr || cmp == nullptr || l >= r)
        return;
    _tTrnyStats* pivot = a[r];
    int i = l - 1, j = r;
    for (;;)
    {
        ++i;
        // Both scans stop at an element equal to the pivot and swap it, which keeps the halves
        // balanced when many lines tie, as the unused ones do.
        while (i < r && cmp(a[i], pivot) < 0)
            ++i;
        --j;
        // The bound is 0 and not l because a part with l > 0 has an earlier pivot at l - 1, which
        // is not greater than anything to its right and stops the scan there.
        while (j > 0 && cmp(a[j], pivot) > 0)
            --j;
        if (i >= j)
            break;
        _tTrnyStats* t = a[i];
        a[i] = a[j];
        a[j] = t;
    }
    // Here a[i] is the first element not ahead of the pivot, so the swap puts the pivot in its
    // final place and i can be left out of both recursive calls.
    _tTrnyStats* t = a[i];
    a[i] = a[r];
    a[r] = t;
    _Stats_QuickSort(a, l, i - 1, cmp);
    _Stats_QuickSort(a, i + 1, r, cmp);
}

// ---- pages ----

char* _Stats_GetMVPText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen)
{
    // Returns a pointer into the caller's buffer just after the player's name, where the key lines
    // begin, so the text can be taken whole from pStr or from the keys on. A page that cannot be
    // opened answers pStr itself.
    _tPage page = {pStr, iLen, 0};
    _tTrnyTmStats* tm = _OpenPage(iTrophyInx, iTmInx, &page, 1);
    if (tm == nullptr)
        return pStr;
    Tourney_tTourney* t = Tourney_GetCurrentTourney();
    int32_t& iMVP = t->trnyTrophy.pMVP;
    if (iMVP < 0 || iMVP / TOURNEY_LINES != iTmInx)
    {
        _tTrnyStats* apSorted[TOURNEY_LINES];
        _Sort(*tm, Trny_kSTAT_MVP_Key, apSorted);
        iMVP = iTmInx * TOURNEY_LINES + static_cast<int32_t>(apSorted[0] - tm->aTrnyStats);
    }
    const _tTrnyStats* pMVP = &tm->aTrnyStats[iMVP % TOURNEY_LINES];
    char aName[sizeof(pMVP->aNAME) + 1];
    _Name(aName, pMVP);
    page.Label(aName);
    char* pKeys = page.End();
    for (const Trny_tKey* k = _aTrophyStats[iTrophyInx].aKeys; *k != Trny_kNull_Key; ++k)
    {
        page.NewLine();
        page.Label(_Stats_GetKeyDesc(*k));
        char aValue[32];
        _FormatValue(aValue, sizeof(aValue), pMVP, *k);
        page.Value(aValue);
    }
    return pKeys;
}

// For each key, lists the best line and those tied with it, and leaves out keys nobody qualifies
// for. Each key re-sorts the entry's stored order, which therefore ends up sorted by the last key
// of the list.
char* _Stats_GetLeaderText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen)
{
    _tPage page = {pStr, iLen, 0};
    _tTrnyTmStats* tm = _OpenPage(iTrophyInx, iTmInx, &page, 2);
    if (tm == nullptr)
        return pStr;
    char* pKeys = page.End();
    bool bFirst = true;
    for (const Trny_tKey* k = _aTrophyStats[iTrophyInx].aKeys; *k != Trny_kNull_Key; ++k)
    {
        _tTrnyStats* apSorted[TOURNEY_LINES];
        _Sort(*tm, *k, apSorted);
        const _tTrnyStats* pLeader = apSorted[0];
        const _tTrnyCmp cmp = _aKeyAccess[*k].pCmpFunc;
        const bool bFloat = _aKeyAccess[*k].iFormat == 2;
        // Lines below the minimum sort last, so when even the first one is below it, nobody
        // qualifies and the key is left out.
        if (cmp == _Stats_FloatCmpMinAB && pLeader->nSTAT_AB < _iABMin)
            continue;
        if (cmp == _Stats_FloatRCmpMinIP && pLeader->nPSTAT_IP < _iIPMin)
            continue;
        // The order is descending for these comparators, so a leader at 0 means no line has a
        // positive value, and a heading such as SV would have nothing to show.
        if ((cmp == _Stats_IntCmp && _Stats_GetIntFieldByKey(pLeader, *k) == 0) ||
            (cmp == _Stats_FloatCmp && _Stats_GetFloatFieldByKey(pLeader, *k) == 0.0f))
            continue;
        // The gap goes before a key and not after it, so skipped keys leave no blank space and the
        // page has no trailing line ends.
        if (!bFirst)
            page.NewLine(2);
        bFirst = false;
        page.Label(_Stats_GetKeyDesc(*k));
        for (int i = 0; i < TOURNEY_LINES; ++i)
        {
            const _tTrnyStats* p = apSorted[i];
            // Lines tied with the leader follow it directly, so the first different value ends the
            // list. Values are compared unrounded: 3 for 10 and 6 for 20 tie, while two averages
            // that merely both print as .333 do not.
            if (i > 0 && (p->nID == 0 || (bFloat ? _Stats_GetFloatFieldByKey(p, *k) !=
                                                       _Stats_GetFloatFieldByKey(pLeader, *k)
                                                 : _Stats_GetIntFieldByKey(p, *k) !=
                                                       _Stats_GetIntFieldByKey(pLeader, *k))))
                break;
            page.NewLine();
            char aName[sizeof(p->aNAME) + 1];
            _Name(aName, p);
            page.Label(aName);
            char aValue[32];
            _FormatValue(aValue, sizeof(aValue), p, *k);
            page.Value(aValue);
        }
    }
    return pKeys;
}

char* _Stats_GetTeamText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen)
{
    _tPage page = {pStr, iLen, 0};
    _tTrnyTmStats* tm = _OpenPage(iTrophyInx, iTmInx, &page, 2);
    if (tm == nullptr)
        return pStr;
    char* pKeys = page.End();
    bool bFirst = true;
    for (const Trny_tKey* k = _aTrophyStats[iTrophyInx].aKeys; *k != Trny_kNull_Key; ++k)
    {
        if (!bFirst)
            page.NewLine();
        bFirst = false;
        page.Label(_Stats_GetKeyDesc(*k));
        char aValue[32];
        // The team readers are used because these keys refer to the club's record; the player
        // readers would answer 0. Unlike the leader page, a value of 0 is printed too.
        if (_aKeyAccess[*k].iFormat == 2)
            std::snprintf(aValue, sizeof(aValue), "%.3f",
                          double(_Stats_TmGetFloatFieldByKey(tm, *k)));
        else
            std::snprintf(aValue, sizeof(aValue), "%d", _Stats_TmGetIntFieldByKey(tm, *k));
        page.Value(aValue);
    }
    return pKeys;
}

char* Tourney_GetTrophyText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen)
{
    // A bad trophy index answers null, whereas a bad club or an empty buffer answers pStr from the
    // page function, so a caller has to allow for both.
    if (iTrophyInx < 0 || iTrophyInx > 3)
        return nullptr;
    return _aTrophyStats[iTrophyInx].pTextFunc(iTrophyInx, iTmInx, pStr, iLen);
}
