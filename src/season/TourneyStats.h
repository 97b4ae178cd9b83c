#pragma once
// The series statistics' keys, rates, sort and the four trophy pages (the records and their
// gathering are in Tourney.h).

#include <cstdint>

#include "src/season/Tourney.h"

enum Trny_tKey : int8_t
{
    Trny_kNull_Key = -1,
    Trny_kSTAT_AB_Key = 0,
    Trny_kSTAT_H_Key,
    Trny_kSTAT_2B_Key,
    Trny_kSTAT_3B_Key,
    Trny_kSTAT_HR_Key,
    Trny_kSTAT_SB_Key,
    Trny_kSTAT_RBI_Key,
    Trny_kSTAT_R_Key,
    Trny_kSTAT_BB_Key,
    Trny_kSTAT_BA_Key,
    Trny_kSTAT_SLG_Key,
    Trny_kSTAT_OBP_Key,
    Trny_kSTAT_TB_Key,
    Trny_kSTAT_MVP_Key,
    Trny_kPSTAT_W_Key,
    Trny_kPSTAT_IP_FRAC_Key,
    Trny_kPSTAT_IP_Key,
    Trny_kPSTAT_R_Key,
    Trny_kPSTAT_SO_Key,
    Trny_kPSTAT_H_Key,
    Trny_kPSTAT_AB_Key,
    Trny_kPSTAT_CG_Key,
    Trny_kPSTAT_SHO_Key,
    Trny_kPSTAT_SV_Key,
    Trny_kPSTAT_ERA_Key,
    Trny_kPSTAT_BAA_Key,
    Trny_kTSTAT_HR_Key,
    Trny_kTSTAT_R_Key,
    Trny_kTSTAT_AB_Key,
    Trny_kTSTAT_H_Key,
    Trny_kTSTAT_2B_Key,
    Trny_kTSTAT_3B_Key,
    Trny_kTSTAT_AB_RISP_Key,
    Trny_kTSTAT_H_RISP_Key,
    Trny_kTSTAT_SB_Key,
    Trny_kTSTAT_TB_Key,
    Trny_kTSTAT_BA_Key,
    Trny_kTSTAT_SLG_Key,
    Trny_kTSTAT_BA_RISP_Key,
    Trny_kKeyCnt,
};

// The key the comparators read, and the minimums the trophy screen sets when it opens (at-bats
// 2 x the series' games, innings 5).
extern Trny_tKey _iCurKey;
extern int _iABMin;
extern int _iIPMin;

int _Stats_GetIntFieldByKey(const _tTrnyStats* pStats, Trny_tKey iKey);
float _Stats_GetFloatFieldByKey(const _tTrnyStats* pStats, Trny_tKey iKey);
int _Stats_TmGetIntFieldByKey(const _tTrnyTmStats* pTmStats, Trny_tKey iKey);
float _Stats_TmGetFloatFieldByKey(const _tTrnyTmStats* pTmStats, Trny_tKey iKey);

float _Stats_GetBA(const _tTrnyStats* p);
float _Stats_GetSLG(const _tTrnyStats* p);
float _Stats_GetOBP(const _tTrnyStats* p);
int _Stats_GetTB(const _tTrnyStats* p);
float _Stats_GetMVP(const _tTrnyStats* p);
// Infinite for runs allowed without an out recorded.
float _Stats_GetERA(const _tTrnyStats* p);
float _Stats_GetBAA(const _tTrnyStats* p);
int _Stats_TmGetTB(const _tTrnyTmStats* t);
float _Stats_TmGetBA(const _tTrnyTmStats* t);
float _Stats_TmGetSLG(const _tTrnyTmStats* t);
float _Stats_TmGetBA_RISP(const _tTrnyTmStats* t);

using _tTrnyCmp = int (*)(const _tTrnyStats* p1, const _tTrnyStats* p2);
// Negative when p1 sorts first; unused lines last; larger values first except the reversed
// comparator (smaller first); below a minimum last.
int _Stats_IntCmp(const _tTrnyStats* p1, const _tTrnyStats* p2);
int _Stats_FloatCmp(const _tTrnyStats* p1, const _tTrnyStats* p2);
int _Stats_FloatCmpMinAB(const _tTrnyStats* p1, const _tTrnyStats* p2);
int _Stats_FloatRCmpMinIP(const _tTrnyStats* p1, const _tTrnyStats* p2);
// The comparator and label of a key.
_tTrnyCmp _Stats_GetCmp(Trny_tKey iKey);
const char* _Stats_GetKeyDesc(Trny_tKey iKey);

// Sorts a[l..r] with the given comparator; the order of equal values is this sort's own.
void _Stats_QuickSort(_tTrnyStats** a, int l, int r, _tTrnyCmp cmp);

// The four trophy pages of team-list entry iTmInx into pStr (iLen bytes): 0 the series MVP,
// 1 batting leaders, 2 pitching leaders, 3 key team statistics. Each answers where its key
// lines begin.
char* _Stats_GetMVPText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen);
char* _Stats_GetLeaderText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen);
char* _Stats_GetTeamText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen);
// Page iTrophyInx (0..3) by its own builder; null outside 0..3.
char* Tourney_GetTrophyText(int iTrophyInx, int iTmInx, char* pStr, unsigned int iLen);
