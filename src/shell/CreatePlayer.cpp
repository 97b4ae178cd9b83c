// Created players: the pool, the rating rules, import and delete.

#include "src/shell/CreatePlayer.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/ai/BattingAI.h"
#include "src/ai/PitchingAI.h"
#include "src/anim/MotionEnums.h"
#include "src/core/main/Rand.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/ScrollBar.h"
#include "src/season/Lifeline.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

// Byte offset of a field in a player record, so that the tables below can name fields;
// CreatePlayer_Field turns it back into a pointer.
#define CP_FIELD(name) int16_t(offsetof(Stats_tDBForm, name))

// The editing state shared by the screens, dialogs and rating rules here: the record being worked
// on, a separate copy of it, and the pitches selected.
_tCreatePlayerGuru _createPlayerGuru = {};

// Three rows for each pitch type, in the order control, movement, speed, so type t starts at row 3
// * t. _SetCalculatedRatings relies on this: the slider is type 1, its control row 3 and its
// movement row 4. The types must stay in the same order as in _aPitchLikelihoods and
// aPitchesSelected.
_tCreatePlayerAttrib _aPitchTypes[3 * CreatePlayer_kPitchTypeCnt] = {
    {CP_FIELD(s8PITCH_FASTBALL_CONTROL), 1, 100},  {CP_FIELD(s8PITCH_FASTBALL_MOVEMENT), 1, 100},
    {CP_FIELD(s8PITCH_FASTBALL_SPEED), 1, 100},    {CP_FIELD(s8PITCH_SLIDER_CONTROL), 1, 100},
    {CP_FIELD(s8PITCH_SLIDER_MOVEMENT), 1, 100},   {CP_FIELD(s8PITCH_SLIDER_SPEED), 1, 100},
    {CP_FIELD(s8PITCH_CURVE_CONTROL), 1, 100},     {CP_FIELD(s8PITCH_CURVE_MOVEMENT), 1, 100},
    {CP_FIELD(s8PITCH_CURVE_SPEED), 1, 100},       {CP_FIELD(s8PITCH_CHANGEUP_CONTROL), 1, 100},
    {CP_FIELD(s8PITCH_CHANGEUP_MOVEMENT), 1, 100}, {CP_FIELD(s8PITCH_CHANGEUP_SPEED), 1, 100},
    {CP_FIELD(s8PITCH_SCREWBALL_CONTROL), 1, 100}, {CP_FIELD(s8PITCH_SCREWBALL_MOVEMENT), 1, 100},
    {CP_FIELD(s8PITCH_SCREWBALL_SPEED), 1, 100},   {CP_FIELD(s8PITCH_KNUCKLE_CONTROL), 1, 100},
    {CP_FIELD(s8PITCH_KNUCKLE_MOVEMENT), 1, 100},  {CP_FIELD(s8PITCH_KNUCKLE_SPEED), 1, 100},
    {CP_FIELD(s8PITCH_SINKER_CONTROL), 1, 100},    {CP_FIELD(s8PITCH_SINKER_MOVEMENT), 1, 100},
    {CP_FIELD(s8PITCH_SINKER_SPEED), 1, 100},      {CP_FIELD(s8PITCH_SPLITTER_CONTROL), 1, 100},
    {CP_FIELD(s8PITCH_SPLITTER_MOVEMENT), 1, 100}, {CP_FIELD(s8PITCH_SPLITTER_SPEED), 1, 100},
    {CP_FIELD(s8PITCH_CUTTER_CONTROL), 1, 100},    {CP_FIELD(s8PITCH_CUTTER_MOVEMENT), 1, 100},
    {CP_FIELD(s8PITCH_CUTTER_SPEED), 1, 100},
};

// One entry for each pitch type. The fastball must stay at index 0, since it receives the
// remainder when the likelihoods are shared out.
const int16_t _aPitchLikelihoods[CreatePlayer_kPitchTypeCnt] = {
    CP_FIELD(s8PITCH_FASTBALL_LIKELYHOOD),  CP_FIELD(s8PITCH_SLIDER_LIKELYHOOD),
    CP_FIELD(s8PITCH_CURVE_LIKELYHOOD),     CP_FIELD(s8PITCH_CHANGEUP_LIKELYHOOD),
    CP_FIELD(s8PITCH_SCREWBALL_LIKELYHOOD), CP_FIELD(s8PITCH_KNUCKLE_LIKELYHOOD),
    CP_FIELD(s8PITCH_SINKER_LIKELYHOOD),    CP_FIELD(s8PITCH_SPLITTER_LIKELYHOOD),
    CP_FIELD(s8PITCH_CUTTER_LIKELYHOOD),
};

// Indexed by position number less 2: the catcher (2) is entry 0 and right field (9) entry 7. A
// pitcher has no entry.
const int16_t _aFieldingAttribs[8] = {
    CP_FIELD(s8FIELDING_ABILITY_AT_C),  CP_FIELD(s8FIELDING_ABILITY_AT_1B),
    CP_FIELD(s8FIELDING_ABILITY_AT_2B), CP_FIELD(s8FIELDING_ABILITY_AT_3B),
    CP_FIELD(s8FIELDING_ABILITY_AT_SS), CP_FIELD(s8FIELDING_ABILITY_AT_LF),
    CP_FIELD(s8FIELDING_ABILITY_AT_CF), CP_FIELD(s8FIELDING_ABILITY_AT_RF),
};

// The sample motions of each style row; the rows the rules lists show as "NULL" repeat an
// earlier entry so that a record's style always finds a visible choice.
const int aiWindupAnimations[CreatePlayer_kWindupCnt] = {
    Mot_anim_pwovertop, Mot_anim_pwovertop, Mot_anim_pwovertop, Mot_anim_pwovertop,
    Mot_anim_pwovertop, Mot_anim_pwsig1511, Mot_anim_pwsig1512, Mot_anim_pwsig1513,
    Mot_anim_pwsig1514, Mot_anim_pwsig1516, Mot_anim_pwsig1517, Mot_anim_pwsig1518,
    Mot_anim_pwsig1519, Mot_anim_pwsig1520, Mot_anim_pwsig1521, Mot_anim_pwsig1522,
    Mot_anim_pwsig1523, Mot_anim_pwsig1524, Mot_anim_pwsig1525, Mot_anim_pwsig1526,
    Mot_anim_pwsig1527, Mot_anim_pwsig1528, Mot_anim_pwsig1529, Mot_anim_pwsig1530,
    Mot_anim_pwsig1531, Mot_anim_pwsig1532, Mot_anim_pwsig1533, Mot_anim_pwsig1534,
    Mot_anim_pwsig1535, Mot_anim_pwsig1536, Mot_anim_pwsig1537, Mot_anim_pwsig1538,
    Mot_anim_pwsig1539, Mot_anim_pwsig1541, Mot_anim_pwsig1542, Mot_anim_pwsig1543,
    Mot_anim_pwsig1544, Mot_anim_pwsig1545, Mot_anim_pwsig1546,
};
// Rows 0 to 4 share one motion; row 5 is the first with its own.
const int aiStretchAnimations[CreatePlayer_kStretchCnt] = {
    Mot_anim_psovertop_sp, Mot_anim_psovertop_sp, Mot_anim_psovertop_sp, Mot_anim_psovertop_sp,
    Mot_anim_psovertop_sp, Mot_anim_pssig1377_sp, Mot_anim_pssig1378_sp, Mot_anim_pssig1379_sp,
    Mot_anim_pssig1380_sp, Mot_anim_pssig1381_sp, Mot_anim_pssig1383_sp, Mot_anim_pssig1384_sp,
    Mot_anim_pssig1385_sp, Mot_anim_pssig1386_sp, Mot_anim_pssig1387_sp, Mot_anim_pssig1388_sp,
    Mot_anim_pssig1389_sp, Mot_anim_pssig1390_sp, Mot_anim_pssig1391_sp, Mot_anim_pssig1392_sp,
    Mot_anim_pssig1393_sp, Mot_anim_pssig1394_sp, Mot_anim_pssig1395_sp, Mot_anim_pssig1396_sp,
    Mot_anim_pssig1397_sp, Mot_anim_pssig1398_sp, Mot_anim_pssig1399_sp, Mot_anim_pssig1400_sp,
    Mot_anim_pssig1401_sp, Mot_anim_pssig1402_sp, Mot_anim_pssig1403_sp, Mot_anim_pssig1404_sp,
    Mot_anim_pssig1405_sp, Mot_anim_pssig1406_sp, Mot_anim_pssig1407_sp, Mot_anim_pssig1408_sp,
    Mot_anim_pssig1409_sp, Mot_anim_pssig1410_sp, Mot_anim_pssig1411_sp, Mot_anim_pssig1412_sp,
    Mot_anim_pssig1413_sp, Mot_anim_pssig1415_sp, Mot_anim_pssig1416_sp, Mot_anim_pssig1417_sp,
    Mot_anim_pssig1418_sp, Mot_anim_pssig1419_sp, Mot_anim_pssig1420_sp, Mot_anim_pssig1421_sp,
};
// Repeats are not only at the start: rows 0, 2 and 29, for example, all hold Mot_anim_bpwaghi.
const int aiBattingMotions[CreatePlayer_kBattingMotionCnt] = {
    Mot_anim_bpwaghi,     Mot_anim_bpwagopen,   Mot_anim_bpwaghi,     Mot_anim_bpwagclosed,
    Mot_anim_bpwagopen,   Mot_anim_bpwagmed,    Mot_anim_bpwagclosed, Mot_anim_bpwaglow,
    Mot_anim_bpwaglow,    Mot_anim_bpwaglow,    Mot_anim_bpwagsig075, Mot_anim_bpwagsig076,
    Mot_anim_bpwagsig077, Mot_anim_bpwagsig078, Mot_anim_bpwagsig079, Mot_anim_bpwagsig080,
    Mot_anim_bpwagsig081, Mot_anim_bpwagsig082, Mot_anim_bpwagsig083, Mot_anim_bpwagsig084,
    Mot_anim_bpwagsig085, Mot_anim_bpwagsig086, Mot_anim_bpwagsig087, Mot_anim_bpwagsig088,
    Mot_anim_bpwagsig089, Mot_anim_bpwagsig090, Mot_anim_bpwagsig091, Mot_anim_bpwagsig092,
    Mot_anim_bpwagsig093, Mot_anim_bpwaghi,     Mot_anim_bpwagsig095, Mot_anim_bpwagsig096,
    Mot_anim_bpwagsig097, Mot_anim_bpwagsig098, Mot_anim_bpwagsig099, Mot_anim_bpwagsig100,
    Mot_anim_bpwagsig101, Mot_anim_bpwagsig102, Mot_anim_bpwagsig103, Mot_anim_bpwagsig104,
    Mot_anim_bpwagsig105, Mot_anim_bpwagsig106, Mot_anim_bpwagsig107, Mot_anim_bpwagsig108,
    Mot_anim_bpwagsig109, Mot_anim_bpwagsig110, Mot_anim_bpwagsig111, Mot_anim_bpwagsig112,
    Mot_anim_bpwagsig113, Mot_anim_bpwagsig114, Mot_anim_bpwagsig115, Mot_anim_bpwagsig116,
    Mot_anim_bpwagsig117, Mot_anim_bpwagsig118, Mot_anim_bpwagsig119, Mot_anim_bpwagsig120,
    Mot_anim_bpwagsig121, Mot_anim_bpwagsig122, Mot_anim_bpwagsig123, Mot_anim_bpwagsig124,
    Mot_anim_bpwagsig125, Mot_anim_bpwagsig127, Mot_anim_bpwagsig128, Mot_anim_bpwagsig129,
    Mot_anim_bpwagsig130, Mot_anim_bpwagsig131, Mot_anim_bpwagsig132, Mot_anim_bpwagsig133,
    Mot_anim_bpwagsig134, Mot_anim_bpwagsig135, Mot_anim_bpwagsig136, Mot_anim_bpwagsig137,
    Mot_anim_bpwagsig138, Mot_anim_bpwagsig139, Mot_anim_bpwagsig140, Mot_anim_bpwagsig141,
    Mot_anim_bpwagsig142, Mot_anim_bpwagsig143, Mot_anim_bpwagsig144, Mot_anim_bpwagsig145,
    Mot_anim_bpwagsig146, Mot_anim_bpwagsig147, Mot_anim_bpwagsig148, Mot_anim_bpwagsig149,
    Mot_anim_bpwagsig150, Mot_anim_bpwagsig151, Mot_anim_bpwagsig152, Mot_anim_bpwagsig153,
    Mot_anim_bpwagsig154, Mot_anim_bpwagsig155, Mot_anim_bpwagsig156, Mot_anim_bpwagsig157,
    Mot_anim_bpwaghi,     Mot_anim_bpwaghi,     Mot_anim_bpwaghi,     Mot_anim_bpwagsig161,
    Mot_anim_bpwagsig162,
};

namespace
{

// The pool, saved with the options.
struct _tCreatePlayerState
{
    // Fixed storage, so a slot's address stays good for the whole run, but CreatePlayer_DeleteSlot
    // moves players between slots. A kept pointer names a slot, not a player.
    Stats_tDBForm aPlayerPool[CreatePlayer_kPoolCnt];
};
_tCreatePlayerState _cp = {};

// Takes one number from the shared generator, so adding, dropping or moving a call shifts the
// later draws of a seeded run.
float _Draw()
{
    return static_cast<float>(Rand_rand()) * 4.6566082e-10f;
}

// Clamps instead of wrapping: 200 becomes 127, where a plain cast would give -56.
int8_t _Byte(int v)
{
    return static_cast<int8_t>(std::clamp(v, -128, 127));
}

bool _IsPitcher(const Stats_tDBForm* p)
{
    return p->s8GEN_POSITION == 1;
}

// The position decides which formula is used, so it must be set before the rating is taken.
int _OverallRating(Stats_tDBForm* p)
{
    return _IsPitcher(p) ? LifeLine_CalculatePitcherRating(p) : LifeLine_CalculateBatterRating(p);
}

// Health, backups, starting positions and batting slots of a record new to any club.
void _ClearRosterFields(Stats_tDBForm* p)
{
    p->s8GEN_HEALTH_RATING = 100;
    p->s16GEN_BACKUP_VS_LHP = p->s16GEN_BACKUP_VS_LHP_DH = -1;
    p->s16GEN_BACKUP_VS_RHP = p->s16GEN_BACKUP_VS_RHP_DH = -1;
    p->s8STARTING_POSITION_RHP = p->s8STARTING_POSITION_RHP_DH = 0;
    p->s8STARTING_POSITION_LHP = p->s8STARTING_POSITION_LHP_DH = 0;
    p->s8HITTING_LINEUP_VS_RHP = p->s8HITTING_LINEUP_VS_RHP_DH = 0;
    p->s8HITTING_LINEUP_VS_LHP = p->s8HITTING_LINEUP_VS_LHP_DH = 0;
}

// Matches by address, not by content. A league record gives -1, even one that holds the same
// player.
int _PoolIndex(const Stats_tDBForm* p)
{
    for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
        if (p == &_cp.aPlayerPool[i])
            return i;
    return -1;
}

// The pool slot of the pool list's highlighted row (the list shows the pool in slot order).
Stats_tDBForm* _HighlightedSlot()
{
    // The clamp means that a slot is returned whatever the list answers: a record number of -1
    // gives slot 0.
    const int iRow = StDisp_GetRecordNumber(0, StDisp_GetRow(0));
    return &_cp.aPlayerPool[std::clamp(iRow, 0, CreatePlayer_kPoolCnt - 1)];
}

// The first id from 7200 up that no league player has; -1 when every one is taken.
int _FreeImportID()
{
    // The search starts from the bottom each time, so an id that has become free again is handed
    // out before higher ones.
    for (int iID = CreatePlayer_kFirstImportID; iID <= CreatePlayer_kLastImportID; ++iID)
        if (Stats_GetPlayerByID(iID) == nullptr)
            return iID;
    return -1;
}

// A name of a record that may come from a memory card: never read past its field.
const char* _NameOf(const Stats_tDBForm* p, char (&aOut)[sizeof(Stats_tDBForm::aGEN_NAME) + 1])
{
    // The parameter is a reference to an array of exactly the field's size plus one, so a caller
    // with a shorter buffer does not compile. The extra byte takes the terminator when the name
    // fills its field.
    std::memcpy(aOut, p->aGEN_NAME, sizeof(p->aGEN_NAME));
    aOut[sizeof(p->aGEN_NAME)] = '\0';
    return aOut;
}

}  // namespace

// Only for fields one byte wide, and pStats must not be null.
int8_t* CreatePlayer_Field(Stats_tDBForm* pStats, int16_t s16Field)
{
    return reinterpret_cast<int8_t*>(reinterpret_cast<uint8_t*>(pStats) + s16Field);
}

// ---- the pool ----

void CreatePlayer_InitPlayerPool()
{
    // The pool is filled at start-up and whenever the saved options cannot be used; its draws
    // (stamina, and the projections' reseeds) must not move the draws of a seeded run after it.
    const Rand_tState saved = Rand_GetState();
    Stats_tDBForm template_ = {};
    // The league's first created-player record serves as the pattern, so fields that
    // _SetPlayerDefaults does not write keep its values. Without a database or such a record the
    // pattern is all zero but for the slot mark and the team.
    Stats_tDBForm** pp = Stats_pDB != nullptr
                             ? Stats_FindNextPlayer(nullptr, SearchCriteria_CreateAPlayers, 0)
                             : nullptr;
    if (pp != nullptr)
        template_ = **pp;
    else
    {
        template_.cIS_BUILD_A_PLAYER_SLOT = 'Y';
        template_.s8GEN_TEAMINX = STATS_TEAM_CREATED;
    }
    for (Stats_tDBForm& slot : _cp.aPlayerPool)
    {
        // The copy must come first, as the defaults are written over it. Each slot draws its own
        // stamina, so the slots need not be identical.
        slot = template_;
        _SetPlayerDefaults(&slot);
    }
    Rand_SetState(saved);
}

Stats_tDBForm* CreatePlayer_GetPlayerPool()
{
    return _cp.aPlayerPool;
}

void CreatePlayer_SetPlayer(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    // The pointer leads to the caller's record, while tTempPlayer is a copy: changes made to the
    // copy do not reach the record by themselves. A null argument leaves the earlier player
    // current.
    _createPlayerGuru.pCurrentPlayer = pStats;
    _createPlayerGuru.tTempPlayer = *pStats;
}

Stats_tDBForm* _GetBuildAPlayerSlot(int iIndex)
{
    return iIndex >= 0 && iIndex < CreatePlayer_kPoolCnt ? &_cp.aPlayerPool[iIndex] : nullptr;
}

// ---- rating rules ----

void _SetPlayerDefaults(Stats_tDBForm* p)
{
    // The order of the steps matters. The position is set before the overall rating, which is why
    // a default player is rated as a batter, and the stamina is drawn before the Lifeline calls.
    if (p == nullptr)
        return;
    // 1.
    std::snprintf(p->aGEN_NAME, sizeof(p->aGEN_NAME), "%s %s", "New", "Player");
    p->aGEN_NUMBER[0] = '0';
    p->aGEN_NUMBER[1] = '\0';
    p->s8GEN_HEIGHT = 72;
    p->s16GEN_WEIGHT = 185;
    p->s16GEN_CAREER_STATS_INDEX = -1;
    p->s8GEN_AGE = 25;
    p->s16ACC_FACE_GEOMETRY_INDEX = 0;
    p->cGEN_SKIN_COLOR = static_cast<uint8_t>(ClResource::getSkinColor(p));
    // 2.
    p->s8GEN_POSITION = 2;
    p->cGEN_THROWS = 'R';
    p->cGEN_BATS = 'R';
    // 3.
    p->cACC_COLOR_GLOVE = 'K';
    p->cACC_UNDER_SHIRT_IN_SUMMER = 'A';
    p->cACC_BATTNG_GLOVE = 'L';
    p->cACC_COLOR_BATTING_GLOVE = 'A';
    p->cACC_WRIST_BAND = 'X';
    p->cACC_COLOR_WRISTBAND = 'A';
    p->cACC_SOCK_TYPE = 'A';
    p->cACC_SHOES_HIGH_TOP = 'N';
    p->cACC_ELBO__SUPPORTER = 'N';
    p->cACC_COLOR_SHIN_GUARD = 'X';
    p->cACC_COLOR_BAT = 'A';
    p->cACC_CATCHERS_MASK_HOCKEY = 'N';
    p->s16GEN_PICTURE_INDEX = 0;
    // Rows of the sample motion tables: stance 49 is Mot_anim_bpwagsig114 and windup 31 is
    // Mot_anim_pwsig1538.
    p->s8STYLE_STANCE = 49;
    p->s8STYLE_WINDUP = 31;
    // 4. The fastball's ratings become the league's least, the other pitches' 0.
    for (int t = 0; t < CreatePlayer_kPitchTypeCnt; ++t)
        for (int a = 0; a < Stats_kPitchAttrType_Cnt; ++a)
            Stats_SetPitchAttribute(p, GEvt_enumPitchType(t), Stats_tPitchAttrType(a), 0);
    // 5.
    p->s8STARTING_PITCHING_ORDER = 0;
    // Both follow the running speed, which is not set here and so comes from what the record
    // already held.
    p->s8RUNNING_AGRESSIVENESS = p->s8RUNNING_SPEED;
    p->s8RUNNING_ATTENTIVENESS = p->s8RUNNING_SPEED;
    // The fraction is cut off: a draw of 0.5 gives int(77.5), a stamina of 77.
    p->s8PITCH_STAMINA = _Byte(int(70.0f + 15.0f * _Draw()));
    // 6.
    Lifeline_SetPotentialRating(p);
    Lifeline_SetRating(p);
    // 7.
    _ClearRosterFields(p);
    // 8.
    p->s8GEN_RATING = _Byte(_OverallRating(p));
    Stats_SetTeam(p, STATS_TEAM_CREATED);
}

void _SetFieldingAttributes(Stats_tDBForm* p)
{
    if (p == nullptr)
        return;
    // All eight positions are drawn, the player's own included, so the number of draws does not
    // depend on his position. A draw of 0.5 gives int(13.5), an ability of 13.
    for (int16_t s16Field : _aFieldingAttribs)
        *CreatePlayer_Field(p, s16Field) = _Byte(int(2.0f + 23.0f * _Draw()));
    const int iPos = p->s8GEN_POSITION;
    // His own position then overrides its draw: a shortstop (6) gets 100 in entry 4. A pitcher
    // keeps the eight low values.
    if (iPos >= 2 && iPos <= 9)
        *CreatePlayer_Field(p, _aFieldingAttribs[iPos - 2]) = 100;
}

void _SetCalculatedRatings(Stats_tDBForm* p)
{
    // Derives the ratings that follow from others already in the record. For a pitcher it also
    // reads the selection in _createPlayerGuru, which must therefore belong to this same player.
    if (p == nullptr)
        return;
    // 1.
    p->s8HITTING_OUT_BY_GROUNDER = _Byte((100 - p->s8HITTING_OUT_BY_KO) / 2);
    // Taken as the remainder, not as a second half, so the three shares add up to 100. With 35 by
    // strikeout, grounders get 65 / 2 = 32 and flies 33.
    p->s8HITTING_OUT_BY_FLY = _Byte(100 - p->s8HITTING_OUT_BY_KO - p->s8HITTING_OUT_BY_GROUNDER);
    // 2.
    p->s8GEN_RATING = _Byte(_OverallRating(p));
    p->s8HITTING_BUNTING_LIKELIHOOD = p->s8HITTING_BUNTING_FOR_HIT;
    // 3.
    p->s8PITCH_OUT_BY_GROUND = _Byte((100 - p->s8PITCH_OUT_BY_KO) / 2);
    // The same split as for batting: 20 by strikeout leaves 40 and 40.
    p->s8PITCH_OUT_BY_FLY = _Byte(100 - p->s8PITCH_OUT_BY_KO - p->s8PITCH_OUT_BY_GROUND);
    // 4.
    static const int8_t aArchetype[10] = {0, 30, 2, 5, 9, 12, 16, 20, 23, 27};
    // The position indexes the table directly, so entry 0 is only a filler; left field (7) gives
    // 20. A position outside 1 to 9 leaves the archetype alone.
    if (p->s8GEN_POSITION >= 1 && p->s8GEN_POSITION <= 9)
        p->s8GEN_ARCHTYPE = aArchetype[p->s8GEN_POSITION];
    // 5.
    Lifeline_SetPotentialRating(p);
    Lifeline_SetRating(p);
    // Health returns to 100 and the lineup places are emptied, so any set before this call are
    // lost.
    _ClearRosterFields(p);
    // A batter is finished here; his pitch likelihoods and pitching roles stay as they were.
    if (!_IsPitcher(p))
    {
        // 6.
        Lifeline_SetOnByWalkAndOutByKO(p);
        return;
    }
    // 7. Likelihoods share 100 by control plus movement of the selected pitches; the fastball
    // takes what the integer shares leave (all of it when nothing else is thrown).
    const int32_t* aSelected = _createPlayerGuru.aPitchesSelected;
    // The fastball counts towards the total only when it is selected. With a fastball of 80 + 60,
    // a slider of 50 + 30 and a curve of 40 + 40 the total is 300.
    int iTotal = 0;
    for (int t = 0; t < CreatePlayer_kPitchTypeCnt; ++t)
        if (aSelected[t] != 0)
            iTotal += *CreatePlayer_Field(p, _aPitchTypes[3 * t].s16Field) +
                      *CreatePlayer_Field(p, _aPitchTypes[3 * t + 1].s16Field);
    int iOthers = 0;
    for (int t = 1; t < CreatePlayer_kPitchTypeCnt; ++t)
    {
        // Stays 0 for a pitch not selected, which also clears a likelihood left from an earlier
        // selection. The test of iTotal keeps the division from dividing by zero. In the example
        // above the slider and the curve each get 100 * 80 / 300 = 26.
        int iShare = 0;
        if (aSelected[t] != 0 && iTotal > 0)
            iShare = 100 *
                     (*CreatePlayer_Field(p, _aPitchTypes[3 * t].s16Field) +
                      *CreatePlayer_Field(p, _aPitchTypes[3 * t + 1].s16Field)) /
                     iTotal;
        *CreatePlayer_Field(p, _aPitchLikelihoods[t]) = _Byte(iShare);
        // Division rounds down, so with ratings of 0 or more the shares do not pass 100 and the
        // fastball's remainder is not negative: 100 - 52 = 48 in the example.
        iOthers += iShare;
    }
    *CreatePlayer_Field(p, _aPitchLikelihoods[0]) = _Byte(100 - iOthers);
    // Tested from the top, and stamina goes before the rating: stamina 81 with a rating of 90
    // gives S, while stamina 80 with the same rating gives C. A rating of 60 or less with lower
    // stamina stays L.
    uint8_t cRole = 'L';
    if (p->s8PITCH_STAMINA >= 81)
        cRole = 'S';
    else if (p->s8GEN_RATING >= 81)
        cRole = 'C';
    else if (p->s8GEN_RATING >= 71)
        cRole = 'U';
    else if (p->s8GEN_RATING >= 61)
        cRole = 'M';
    p->cPITCH_SUGGESTED_ROLE = cRole;
    p->cPITCH_ROLE = cRole;
    Lifeline_SetOnByWalkAndOutByKO(p);
}

void _SetCreatedPlayerRatings(Stats_tDBForm* p)
{
    // Fills the ratings that are drawn by chance. The steps share one generator, so their order is
    // part of the result of a seeded run. The overall rating must already be set, because the
    // experience is worked out from it.
    if (p == nullptr)
        return;
    // 1.
    p->s8GEN_TIME_INJURED = 0;
    p->s8GEN_TIME_LEFT_ON_DL = 0;
    // From 1 up, with the fraction cut off: a draw of 0.5 gives int(15.5) = 15.
    p->s8GEN_INJURY_RATING = _Byte(int(1.0f + 29.0f * _Draw()));
    p->s8GEN_SERIOUS_INJURY_RATING = _Byte(int(1.0f + 29.0f * _Draw()));
    // 2.
    p->s8GEN_PEAK1 = _Byte(Rand_rand() % 6 + 28);
    // The second peak is redrawn until it is no earlier than the first. The first is at most 33
    // and the second can reach 36, so a fitting value exists; how many draws this takes varies.
    do
        p->s8GEN_PEAK2 = _Byte(Rand_rand() % 7 + 30);
    while (p->s8GEN_PEAK2 < p->s8GEN_PEAK1);
    // 3. The draws are made even without profiles, so the later draws stay where they are.
    const int iBatDraw = Rand_rand();
    // The count is checked before the remainder is taken, since a remainder by zero is undefined;
    // without profiles the index is 0.
    const int nBat = BattingAI_GetNumProfiles();
    p->s8GEN_BATTING_PROFILE = _Byte(nBat > 0 ? iBatDraw % nBat : 0);
    const int iPitchDraw = Rand_rand();
    const int nPitch = PitchingAI_GetNumProfiles();
    p->s8GEN_PITCHING_PROFILE = _Byte(nPitch > 0 ? iPitchDraw % nPitch : 0);
    // 4. The hot zones of a random league player; a skip past the last one counts round again.
    int iSkipCnt = int(1550.0f * _Draw());
    // Without a database or any player in it, the hot zones already in the record remain.
    if (Stats_pDB != nullptr)
    {
        const int nPlayers = Stats_FindPlayerCnt(nullptr, SearchCriteria_AllSearchCriteria, 0);
        if (nPlayers > 0)
        {
            // Brings the skip into the range of the players: a skip of 1200 among 750 players
            // becomes 450.
            iSkipCnt %= nPlayers;
            Stats_tDBForm** pp =
                Stats_FindNextPlayer(nullptr, SearchCriteria_AllSearchCriteria, iSkipCnt);
            // When the search lands on this very record there is nothing to copy.
            if (pp != nullptr && *pp != p)
            {
                const Stats_tDBForm* z = *pp;
                // All nine cells come from one player, so the pattern is one that a league player
                // really has.
                p->s8HITTING_ZONE_00 = z->s8HITTING_ZONE_00;
                p->s8HITTING_ZONE_01 = z->s8HITTING_ZONE_01;
                p->s8HITTING_ZONE_02 = z->s8HITTING_ZONE_02;
                p->s8HITTING_ZONE_10 = z->s8HITTING_ZONE_10;
                p->s8HITTING_ZONE_11 = z->s8HITTING_ZONE_11;
                p->s8HITTING_ZONE_12 = z->s8HITTING_ZONE_12;
                p->s8HITTING_ZONE_20 = z->s8HITTING_ZONE_20;
                p->s8HITTING_ZONE_21 = z->s8HITTING_ZONE_21;
                p->s8HITTING_ZONE_22 = z->s8HITTING_ZONE_22;
            }
        }
    }
    // 5.
    const int iAgeDraw = Rand_rand() % 21 + 30;
    // The division is between integers and comes before the multiplication, so this part moves in
    // whole thousands: a rating of 75 with a draw of 40 gives 35 / 6 = 5, hence 5000. The drawn
    // age serves only this sum and is not stored in the record.
    int iExperience = ((p->s8GEN_RATING - iAgeDraw) / 6) * 1000;
    // Adds between -250 and 500.
    iExperience += Rand_rand() % 751 - 250;
    // The rating is at most 127 and the age draw at least 30, so the sum is at most 16500 and fits
    // 16 bits.
    p->s16GEN_EXPERIENCE = static_cast<int16_t>(iExperience);
}

// The array ends at its zero byte, so a search for '\0' itself returns -1, the same as a character
// that does not occur.
int _GetIndexOfCharInArray(const unsigned char* pu8Array, unsigned char character)
{
    if (pu8Array == nullptr)
        return -1;
    for (int i = 0; pu8Array[i] != '\0'; ++i)
        if (pu8Array[i] == character)
            return i;
    return -1;
}

// Maps a row to the first row with the same value, so that repeated rows lead to one choice. In
// aiBattingMotions row 6 gives 3, since both hold Mot_anim_bpwagclosed. An index out of range is
// treated as 0.
int _GetFirstIndexOfIntInArray(const int* pIntArray, int iInt, int nCount)
{
    if (pIntArray == nullptr || nCount <= 0)
        return 0;
    if (iInt < 0 || iInt >= nCount)
        iInt = 0;
    int i = 0;
    // Needs no bound: it stops at iInt at the latest, where the value equals itself.
    while (pIntArray[i] != pIntArray[iInt])
        ++i;
    return i;
}

// A style outside the table, negative ones included, falls back to row 0 instead of reading past
// the array.
int CreatePlayer_GetWindupAnim(int iStyle)
{
    return aiWindupAnimations[iStyle >= 0 && iStyle < CreatePlayer_kWindupCnt ? iStyle : 0];
}

// Checked against its own count, as this table is longer than the windup table.
int CreatePlayer_GetStretchAnim(int iStyle)
{
    return aiStretchAnimations[iStyle >= 0 && iStyle < CreatePlayer_kStretchCnt ? iStyle : 0];
}

int CreatePlayer_GetBattingMotion(int iStyle)
{
    return aiBattingMotions[iStyle >= 0 && iStyle < CreatePlayer_kBattingMotionCnt ? iStyle : 0];
}

// ---- import and delete ----

void* _HandleImportScreen(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    // For these events the screen's symbol is in field; for the others field names the item
    // concerned and the screen is in subSectionID. Both must be told apart before the test for the
    // import screens.
    const bool bScreenEvent =
        pInfo->action == dmvsym_firstOfScreen || pInfo->action == dmvsym_startOfScreen ||
        pInfo->action == dmvsym_endOfScreen || pInfo->action == dmvsym_startOfFrame;
    const dmvSymbolType screen = bScreenEvent ? pInfo->field : pInfo->subSectionID;
    if (screen != dmvsym_Rosters_PlayerImport_Menu && screen != dmvsym_Season_PlayerImport_Menu &&
        screen != dmvsym_Franchise_PlayerImport_Menu)
        return nullptr;
    switch (pInfo->action)
    {
    case dmvsym_startOfScreen:
        RuleS_Shutdown();
        StDisp_SetScreen(0, screen, 1);
        StDisp_SetScreen(2, screen, 1);
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
        Preg_FilterSwitchAudio(2);
        return nullptr;
    case dmvsym_stringDataRequest:
        // Only the two bottom text fields are answered here; a request for another field gets
        // null.
        if (pInfo->field != dmvsym_StatsBotmA_Field && pInfo->field != dmvsym_StatsBotmB_Field)
            return nullptr;
        {
            // The text goes out through "%s", so a percent sign in it is not read as a format. A
            // null result is answered with an empty string.
            char aText[2044];
            const char* pText = StDisp_GetFieldText(aText, sizeof(aText), 0, pInfo->field);
            return DMV_AnswerText(pInfo, "%s", pText != nullptr ? pText : "");
        }
    case dmvsym_leftButton:
    case dmvsym_rightButton: return DMV_AnswerVeto();
    case dmvsym_advanceButton:
    case dmvsym_actionButton:
    {
        // The record must be kept in pCurrentPlayer before a dialog starts, because the dialog
        // callbacks receive no record and read it from there.
        Stats_tDBForm* p = StDisp_GetDisplayRecord(0, StDisp_GetRow(0));
        if (p != nullptr)
            _createPlayerGuru.pCurrentPlayer = p;
        // _SetPlayerDefaults puts a slot on the created team, so a record still on that team
        // counts as an empty slot and gets the message instead of the question.
        if (p == nullptr || p->s8GEN_TEAMINX == STATS_TEAM_CREATED)
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                         _ImportEmpty_DialogCallback);
        else
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                         _ImportPlayer_DialogCallback);
        return DMV_AnswerVeto();
    }
    default: return nullptr;
    }
}

// Copies the current player into a free created-player record of the league and returns that
// record. Everything that can fail is checked before the first write, so a null result leaves the
// league unchanged.
Stats_tDBForm* CreatePlayer_ImportPlayer()
{
    Stats_tDBForm* pPool = _createPlayerGuru.pCurrentPlayer;
    if (pPool == nullptr || Stats_pDB == nullptr)
        return nullptr;
    Stats_tDBForm** pp = Stats_FindNextPlayer(nullptr, SearchCriteria_CreateAPlayers, 0);
    if (pp == nullptr)
    {
        DIAG("create-a-player: no free created-player record in the league");
        return nullptr;
    }
    const int iID = _FreeImportID();
    if (iID < 0)
    {
        DIAG("create-a-player: every id from %d to %d is taken", CreatePlayer_kFirstImportID,
             CreatePlayer_kLastImportID);
        return nullptr;
    }
    Stats_tDBForm* pLeague = *pp;
    SaveGame_MakeDirty();
    // The two can be the same record, and then there is nothing to copy; the id and the team below
    // are set in either case.
    if (pLeague != pPool)
        *pLeague = *pPool;
    // Must follow the copy, which brings along the id of the source record.
    pLeague->s16GENERAL_ID = static_cast<int16_t>(iID);
    Stats_SetTeam(pLeague, STATS_TEAM_FREE_AGENT);
    return pLeague;
}

void CreatePlayer_DeleteSlot(int iIndex)
{
    if (iIndex < 0 || iIndex >= CreatePlayer_kPoolCnt)
        return;
    // Closes the gap by moving the later players up one slot: deleting slot 2 puts slot 3 into 2,
    // slot 4 into 3 and so on. For the last slot the loop does not run.
    for (int k = iIndex; k < CreatePlayer_kPoolCnt - 1; ++k)
        _cp.aPlayerPool[k] = _cp.aPlayerPool[k + 1];
    // After the shift the last slot still holds a copy of the player now before it, so it goes
    // back to the defaults; the pool keeps its size.
    _SetPlayerDefaults(&_cp.aPlayerPool[CreatePlayer_kPoolCnt - 1]);
}

void _ImportPlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                  char* pText)
{
    // The dialog asks for its text with one message and reports the answer with another. pText is
    // written only for the first, and the import runs only on Exit with choice 1.
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(pText, "Would you like to add this player to the league?");
        return;
    }
    if (msg != Dialog_kMessage_Exit || iChoice != 1)
        return;
    // The import itself happens in this test. Each null result, whether for want of a record, an
    // id or a database, leads to the same message.
    if (CreatePlayer_ImportPlayer() == nullptr)
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                     _NoSlotsLeft_DialogCallback);
    else
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice, _Added_DialogCallback);
}

// Only supplies the text; the answer needs no action.
void _ImportEmpty_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                 char* pText)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(pText, "No player found in this slot!");
}

void _NoSlotsLeft_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int,
                                 char* pText)
{
    if (msg == Dialog_kMessage_NeedText)
        SaveGame_SetDialogText(pText,
                               "You have reached the limit of created players in this mode (%d)",
                               CreatePlayer_kPoolCnt);
}

void _Added_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int, char* pText)
{
    if (msg != Dialog_kMessage_NeedText)
        return;
    // Starts empty, so the message still has a valid string when no player is current.
    char aName[sizeof(Stats_tDBForm::aGEN_NAME) + 1] = "";
    if (_createPlayerGuru.pCurrentPlayer != nullptr)
        _NameOf(_createPlayerGuru.pCurrentPlayer, aName);
    SaveGame_SetDialogText(pText, "%s is now a free agent in the league!", aName);
}

void _DeletePlayer_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                  char* pText)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        SaveGame_SetDialogText(pText, "Do you want to delete this player?");
        return;
    }
    if (msg != Dialog_kMessage_Exit || iChoice != 1)
        return;
    // Looked up before anything moves. A current player that is not in the pool gives -1, and
    // nothing is deleted.
    const int iIndex = _PoolIndex(_createPlayerGuru.pCurrentPlayer);
    if (iIndex < 0)
        return;
    CreatePlayer_DeleteSlot(iIndex);
    // The pointer still leads to the old slot, which may now hold another player, so the player is
    // taken anew from the highlighted row. The copy is renewed with it; otherwise it would still
    // hold the deleted player.
    _createPlayerGuru.pCurrentPlayer = _HighlightedSlot();
    _createPlayerGuru.tTempPlayer = *_createPlayerGuru.pCurrentPlayer;
    _createPlayerGuru.bCreatedAPlayer = 1;
}

void _LostChangesDialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iChoice,
                                char* pText)
{
    if (msg == Dialog_kMessage_NeedText)
    {
        // Copied as it stands: the text is not a format.
        if (pText != nullptr)
            std::snprintf(pText, DIALOG_TEXT_MAX, "%s",
                          "You will lose your changes.  Continue anyway?");
        return;
    }
    // Any other answer leaves the screen and the edited copy as they are.
    if (msg != Dialog_kMessage_Exit || iChoice != 1)
        return;
    DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
    _createPlayerGuru.bAmShuttingDown = 1;
}
