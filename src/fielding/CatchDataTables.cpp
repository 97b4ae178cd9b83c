// The throw animations by throw class and direction sector of the target, and the catch sets
// with their animations, glove sides and throw classes. The catch sets' frames and positions are
// filled by the catch calibration at game set-up.

#include "src/fielding/CatchData.h"

namespace
{
// Serves as plain static data that ties each way of catching a ball to the throws that can follow
// it. A catch entry names a throw class, the class picks a row of CatchData_ThrowTable, and the
// target's direction picks one of the eight columns in that row. The throw table is constant,
// while the catch sets are writable because their frames and positions are filled in later.
// CatchData and CatchTypeSize at the end are parallel arrays that let code walk the sets by index,
// so the order of the sets has to agree in both.
constexpr int16_t _ = 0;  // no animation for the sector
}  // namespace

// Sectors 0, -45, -90, -135, 180, 135, 90, 45 degrees from the facing.
const std::array<std::array<int16_t, CATCHDATA_THROW_SECTORS>, CATCHDATA_THROW_TYPES>
    CatchData_ThrowTable = {{
        // 0 NULL
        {_, _, _, _, _, _, _, _},
        // 1 BACKHAND_HIGH
        {Mot_anim_febackhithrow0_1, Mot_anim_febackhithrown45_1, Mot_anim_febackhithrown90_1,
         Mot_anim_febackhithrown135_1, Mot_anim_febackhithrow180_1, Mot_anim_febackhithrow135_1,
         Mot_anim_febackhithrow90_1, Mot_anim_febackhithrow45_1},
        // 2 BACKHAND_MED
        {Mot_anim_febackmdthrow0_1, Mot_anim_febackmdthrown45_1, _, Mot_anim_febackmdthrown135_1,
         Mot_anim_febackmdthrow180_1, _, Mot_anim_febackmdthrow90_1, Mot_anim_febackmdthrow45_1},
        // 3 BACKHAND_LOW
        {Mot_anim_febacklwthrow0_1, Mot_anim_febacklwthrown45_1, Mot_anim_febacklwthrown90_1,
         Mot_anim_febacklwthrown135_1, Mot_anim_febacklwthrow180_1, Mot_anim_febacklwthrow135_1,
         Mot_anim_febacklwthrow90_1, Mot_anim_febacklwthrow45_1},
        // 4 STRAIGHT_HIGH
        {Mot_anim_festrhithrow0_1, Mot_anim_festrhithrown45_1, Mot_anim_festrhithrown90_1,
         Mot_anim_festrhithrown135_1, Mot_anim_festrhithrow180_1, Mot_anim_festrhithrow135_1,
         Mot_anim_festrhithrow90_1, Mot_anim_festrhithrow45_1},
        // 5 STRAIGHT_MED
        {Mot_anim_festrmdthrow0_1, _, Mot_anim_festrmdthrown90_1, Mot_anim_festrmdthrown135_1,
         Mot_anim_festrmdthrow180_1, Mot_anim_festrmdthrow135_1, Mot_anim_festrmdthrow90_1,
         Mot_anim_festrmdthrow45_1},
        // 6 STRAIGHT_LOW
        {Mot_anim_festrlwthrow0_1, Mot_anim_festrlwthrown45_1, Mot_anim_festrlwthrown90_1,
         Mot_anim_festrlwthrown135_1, Mot_anim_festrlwthrow180_1, Mot_anim_festrlwthrow135_1,
         Mot_anim_festrlwthrow90_1, Mot_anim_festrlwthrow45_1},
        // 7 FOREHAND_HIGH
        {Mot_anim_feforehithrow0_1, Mot_anim_feforehithrown45_1, Mot_anim_feforehithrown90_1,
         Mot_anim_feforehithrown135_1, Mot_anim_feforehithrow180_1, Mot_anim_feforehithrow135_1,
         Mot_anim_feforehithrow90_1, Mot_anim_feforehithrow45_1},
        // 8 FOREHAND_MED
        {Mot_anim_feforemdthrow0_1, Mot_anim_feforemdthrown45_1, Mot_anim_feforemdthrown90_1,
         Mot_anim_feforemdthrown135_1, _, Mot_anim_feforemdthrow135_1, Mot_anim_feforemdthrow90_1,
         Mot_anim_feforemdthrow45_1},
        // 9 FOREHAND_LOW
        {Mot_anim_feforelwthrow0_1, Mot_anim_feforelwthrown45_1, Mot_anim_feforelwthrown90_1,
         Mot_anim_feforelwthrown135_1, Mot_anim_feforelwthrow180_1, Mot_anim_feforelwthrow135_1,
         Mot_anim_feforelwthrow90_1, Mot_anim_feforelwthrow45_1},
        // 10 BACKHAND_HIGH_2
        {Mot_anim_febackhithrow0_2, Mot_anim_febackhithrown45_2, Mot_anim_febackhithrown90_2,
         Mot_anim_febackhithrown135_2, Mot_anim_febackhithrow180_2, Mot_anim_febackhithrow135_2,
         Mot_anim_febackhithrow90_2, Mot_anim_febackhithrow45_2},
        // 11 BACKHAND_MED_2
        {Mot_anim_febackmdthrow0_2, _, Mot_anim_febackmdthrown90_2, Mot_anim_febackmdthrown135_2,
         Mot_anim_febackmdthrow180_2, Mot_anim_febackmdthrow135_2, Mot_anim_febackmdthrow90_2,
         Mot_anim_febackmdthrow45_2},
        // 12 BACKHAND_LOW_2
        {Mot_anim_febacklwthrow0_2, Mot_anim_febacklwthrown45_2, Mot_anim_febacklwthrown90_2,
         Mot_anim_febacklwthrown135_2, Mot_anim_febacklwthrow180_2, Mot_anim_febacklwthrow135_2,
         Mot_anim_febacklwthrow90_2, Mot_anim_febacklwthrow45_2},
        // 13 STRAIGHT_HIGH_2
        {Mot_anim_festrhithrow0_2, Mot_anim_festrhithrown45_2, _, Mot_anim_festrhithrown135_2,
         Mot_anim_festrhithrow180_2, Mot_anim_festrhithrow135_2, Mot_anim_festrhithrow90_2, _},
        // 14 STRAIGHT_MED_2
        {Mot_anim_festrmdthrow0_2, _, Mot_anim_festrmdthrown90_2, Mot_anim_festrmdthrown135_2,
         Mot_anim_festrmdthrow180_2, _, Mot_anim_festrmdthrow90_2, Mot_anim_festrmdthrow45_2},
        // 15 STRAIGHT_LOW_2
        {Mot_anim_festrlwthrow0_2, Mot_anim_festrlwthrown45_2, Mot_anim_festrlwthrown90_2,
         Mot_anim_festrlwthrown135_2, Mot_anim_festrlwthrow180_2, Mot_anim_festrlwthrow135_2,
         Mot_anim_festrlwthrow90_2, Mot_anim_festrlwthrow45_2},
        // 16 FOREHAND_HIGH_2
        {Mot_anim_feforehithrow0_2, Mot_anim_feforehithrown45_2, Mot_anim_feforehithrown90_2,
         Mot_anim_feforehithrown135_2, Mot_anim_feforehithrow180_2, Mot_anim_feforehithrow135_2,
         Mot_anim_feforehithrow90_2, Mot_anim_feforehithrow45_2},
        // 17 FOREHAND_MED_2
        {_, Mot_anim_feforemdthrown45_2, Mot_anim_feforemdthrown90_2, Mot_anim_feforemdthrown135_2,
         Mot_anim_feforemdthrow180_2, Mot_anim_feforemdthrow135_2, Mot_anim_feforemdthrow90_2,
         Mot_anim_feforemdthrow45_2},
        // 18 FOREHAND_LOW_2
        {Mot_anim_feforelwthrow0_2, Mot_anim_feforelwthrown45_2, Mot_anim_feforelwthrown90_2,
         Mot_anim_feforelwthrown135_2, Mot_anim_feforelwthrow180_2, Mot_anim_feforelwthrow135_2,
         Mot_anim_feforelwthrow90_2, Mot_anim_feforelwthrow45_2},
        // 19 OUTFIELD_STRAIGHT_HIGH
        {Mot_anim_ffefostrhithrow0_1, Mot_anim_ffeostrhithrown45_1, Mot_anim_ffeostrhithrown90_1, _,
         Mot_anim_ffeostrhithrow180_1, Mot_anim_ffeostrhithrow135_1, Mot_anim_ffefostrhithrow90_1,
         Mot_anim_ffefostrhithrow45_1},
        // 20 OUTFIELD_STRAIGHT_MED
        {Mot_anim_ffefostrmdthrow0_1, Mot_anim_ffeostrmdthrown45_1, Mot_anim_ffeostrmdthrown90_1, _,
         Mot_anim_ffeostrmdthrow180_1, Mot_anim_ffeostrmdthrow135_1, Mot_anim_ffefostrmdthrow90_1,
         Mot_anim_ffefostrmdthrow45_1},
        // 21 OUTFIELD_STRAIGHT_LOW
        {Mot_anim_ffefostrlwthrow0_1, Mot_anim_ffeostrlwthrown45_1, Mot_anim_ffeostrlwthrown90_1, _,
         Mot_anim_ffeostrlwthrow180_1, Mot_anim_ffeostrlwthrow135_1, Mot_anim_ffefostrlwthrow90_1,
         Mot_anim_ffefostrlwthrow45_1},
        // 22 HUB
        {Mot_anim_fshubwthrow0, Mot_anim_fshubwthrown45, Mot_anim_fshubwthrown90,
         Mot_anim_fshubwthrown135, Mot_anim_fshubwthrow180, Mot_anim_fshubwthrow135,
         Mot_anim_fshubwthrow90, Mot_anim_fshubwthrow45},
        // 23 OUTFIELD
        {Mot_anim_fsofthrow0, Mot_anim_fsofthrown45, Mot_anim_fsofthrown90, Mot_anim_fsofthrown135,
         Mot_anim_fsofthrow180, Mot_anim_fsofthrow135, Mot_anim_fsofthrow90, Mot_anim_fsofthrow45},
        // 24 RUN
        {Mot_anim_fnrunthrow0, Mot_anim_fnrunthrown45, Mot_anim_fnrunthrown90,
         Mot_anim_fnrunthrown135, Mot_anim_fnrunthrow180, Mot_anim_fnrunthrow135,
         Mot_anim_fnrunthrow90, Mot_anim_fnrunthrow45},
        // 25 OUTFIELD_RUN
        {Mot_anim_fnrunrchthrow0, Mot_anim_fnrunrchthrown45, Mot_anim_fnrunrchthrown90,
         Mot_anim_fnrunrchthrown135, Mot_anim_fnrunrchthrow180, Mot_anim_fnrunrchthrow135,
         Mot_anim_fnrunrchthrow90, Mot_anim_fnrunrchthrow45},
        // 26 EASY
        {Mot_anim_fseasythrow0, Mot_anim_fseasythrown45, Mot_anim_fseasythrown90,
         Mot_anim_fseasythrown135, Mot_anim_fseasythrow180, Mot_anim_fseasythrow135,
         Mot_anim_fseasythrow90, Mot_anim_fseasythrow45},
        // 27 LONG_EASY
        {Mot_anim_fslongeasythrow0, Mot_anim_fslongeasythrown45, Mot_anim_fslongeasythrown90,
         Mot_anim_fslongeasythrown135, Mot_anim_fslongeasythrow180, Mot_anim_fslongeasythrow135,
         Mot_anim_fslongeasythrow90, Mot_anim_fslongeasythrow45},
        // 28 SIDEARM
        {Mot_anim_fnsidearmthrow0, Mot_anim_fnsidearmthrown45, Mot_anim_fnsidearmthrown90,
         Mot_anim_fnsidearmthrown135, Mot_anim_fnsidearmthrow180, Mot_anim_fnsidearmthrow135,
         Mot_anim_fnsidearmthrow90, Mot_anim_fnsidearmthrow45},
        // 29 UNDERHAND
        {Mot_anim_fnunderthrow0, Mot_anim_fnunderthrown45, Mot_anim_fnunderthrown90,
         Mot_anim_fnunderthrown135, Mot_anim_fnunderthrow180, Mot_anim_fnunderthrow135,
         Mot_anim_fnunderthrow90, Mot_anim_fnunderthrow45},
        // 30 KNEES
        {Mot_anim_ffdvkneethrow0_1, Mot_anim_ffdvkneethrown45_1, Mot_anim_ffdvkneethrown90_1,
         Mot_anim_ffdvkneethrown135_1, Mot_anim_ffdvkneethrow180_1, Mot_anim_ffdvkneethrow135_1,
         Mot_anim_ffdvkneethrow90_1, Mot_anim_ffdvkneethrow45_1},
        // 31 DIVE_GETUP
        {Mot_anim_fbthrow0, Mot_anim_fbthrown45, Mot_anim_fbthrown90, Mot_anim_fbthrown135,
         Mot_anim_fbthrow180, Mot_anim_fbthrow135, Mot_anim_fbthrow90, Mot_anim_fbthrow45},
        // 32 JUMP
        {Mot_anim_fjlandthrow0, Mot_anim_fjlandthrown45, Mot_anim_fjlandthrown90,
         Mot_anim_fjlandthrown135, Mot_anim_fjlandthrow180, Mot_anim_fjlandthrow135,
         Mot_anim_fjlandthrow90, Mot_anim_fjlandthrow45},
        // 33 SLIDE
        {Mot_anim_ffeslidetothrow0, _, Mot_anim_ffeslidetothrown90, Mot_anim_ffeslidetothrown135,
         Mot_anim_ffeslidetothrow180, Mot_anim_ffeslidetothrow135, Mot_anim_ffeslidetothrow90,
         Mot_anim_ffeslidetothrow45},
        // 34 LINEDRIVE
        {Mot_anim_fneldcatch0, Mot_anim_fneldcatchn45, Mot_anim_fneldcatchn90,
         Mot_anim_fneldcatchn135, Mot_anim_fneldcatch180, Mot_anim_fneldcatch135,
         Mot_anim_fneldcatch90, Mot_anim_fneldcatch45},
        // 35 OVERTHESHOULDER
        {_, _, _, Mot_anim_fneotsn135, Mot_anim_fneots180, Mot_anim_fneots135, _, _},
        // 36 CUTOFF
        {Mot_anim_ffcothrow0_1, Mot_anim_ffcothrown45_1, Mot_anim_ffcothrown90_1,
         Mot_anim_ffcothrown135_1, Mot_anim_ffcothrow180_1, Mot_anim_ffcothrow135_1,
         Mot_anim_ffcothrow90_1, Mot_anim_ffcothrow45_1},
        // 37 DOUBLEPLAY_2ND_RIGHT
        {Mot_anim_ffedb2ndcatch0_r, Mot_anim_ffedb2ndcatchn45_r, Mot_anim_ffedb2ndcatchn90_r,
         Mot_anim_ffedb2ndcatchn135_r, Mot_anim_ffedb2ndcatch180_r, _, _, _},
        // 38 DOUBLEPLAY_2ND_RIGHT_JUMP
        {Mot_anim_ffedb2ndcatch0j_r, Mot_anim_ffedb2ndcatchn45j_r, Mot_anim_ffedb2ndcatchn90j_r,
         Mot_anim_ffedb2ndcatchn135jr, Mot_anim_ffedb2ndcatch180j_r, _, _, _},
        // 39 DOUBLEPLAY_2ND_LEFT
        {Mot_anim_ffedb2ndcatch0_l, Mot_anim_ffedb2ndcatchn45_l, Mot_anim_ffedb2ndcatchn90_l,
         Mot_anim_ffedb2ndcatchn135_l, Mot_anim_ffedb2ndcatch180_l, _, _, _},
        // 40 DOUBLEPLAY_SS_RIGHT
        {Mot_anim_ffedbsscatch0_r, Mot_anim_ffedbsscatchn45_r, Mot_anim_ffedbsscatchn90_r,
         Mot_anim_ffedbsscatchn135_r, Mot_anim_ffedbsscatch180_r, _, _, _},
        // 41 DOUBLEPLAY_SS_RIGHT_JUMP
        {Mot_anim_ffedbsscatch0j_r, Mot_anim_ffedbsscatchn45j_r, Mot_anim_ffedbsscatchn90j_r,
         Mot_anim_ffedbsscatchn135j_r, Mot_anim_ffedbsscatch180j_r, _, _, _},
        // 42 DOUBLEPLAY_SS_LEFT
        {Mot_anim_ffedbsscatch0_l, Mot_anim_ffedbsscatchn45_l, Mot_anim_ffedbsscatchn90_l,
         Mot_anim_ffedbsscatchn135_l, Mot_anim_ffedbsscatch180_l, _, _, _},
    }};

// The catch sets, in CatchData order; zero frames and positions until the calibration.
CatchData_tCatchEntry CatchData_OutfieldComp[3] = {
    {Mot_anim_ffdfostrhithrow0_1, 2, 0, CATCHDATA_THROW_OUTFIELD_STRAIGHT_HIGH, 0, 0, {}, {}},
    {Mot_anim_ffdfostrmdthrow0_1, 2, 0, CATCHDATA_THROW_OUTFIELD_STRAIGHT_MED, 0, 0, {}, {}},
    {Mot_anim_ffdfostrlwthrow0_1, 2, 0, CATCHDATA_THROW_OUTFIELD_STRAIGHT_LOW, 0, 0, {}, {}},
};
// Grouped by side and then by height: index 0 is the pickup, 1 to 3 are the backhands, 4 to 6 the
// forehands, 7 to 9 the straight catches and 10 to 12 a second straight group. Each group of three
// runs high, medium, low. The number after the animation is the glove side: 1 on the backhand
// rows, 0 on the forehand rows and 2 on the straight rows. CATCHDATA_THROW_NULL selects row 0 of
// the throw table, where every sector is empty, so no throw animation can be read through these
// entries.
CatchData_tCatchEntry CatchData_RegCatch[13] = {
    {Mot_anim_fswoballtopickup_1, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrbackhi_lc, 1, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrbackmd_lc, 1, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrbacklo_lc, 1, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrforehi_lc, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrforemd_lc, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrforelo_lc, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrstrhi_lc, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrstrmd_lc, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrstrlo_lc, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwoballstrcatchhi, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwoballstrcatchmd, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwoballstrcatchlo, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Runs forehand, backhand, straight, which differs from CatchData_RegCatch, where the backhands
// come first. An index from one set therefore can't be carried over to the other. Index 1 is the
// backhand here, but the high backhand there.
CatchData_tCatchEntry CatchData_ExtraLongCatch[3] = {
    {Mot_anim_fngrforelo_2, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrbacklo_2, 1, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fngrstrlo_2, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// A single entry still needs an array, because CatchData stores a pointer to the first element of
// each set and CatchTypeSize says how far it may be read. The matching size is 1, so index 0 is
// the only valid one.
CatchData_tCatchEntry CatchData_Dives[1] = {
    {Mot_anim_fndive_forward, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Both entries share glove side 2 and the empty throw class, so only the animation tells them
// apart. Index 0 starts from the stance without the ball and index 1 from a run.
CatchData_tCatchEntry CatchData_Jumps[2] = {
    {Mot_anim_fjjumpfromwoball, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fjjumpfromrun, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Ordered by the angle in the animation name, 0, 45 and then -45. The throw table's columns go 0,
// -45, -90 and so on, so a sector index must not be used here: sector 1 is -45 degrees, yet index
// 1 of this set is the +45 lunge.
CatchData_tCatchEntry CatchData_Lunges[3] = {
    {Mot_anim_fnlunge0, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnlunge45, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnlungen45, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Has no throw class of its own, so like the other CATCHDATA_THROW_NULL entries it names only the
// catch, and a following throw has to get its class from somewhere other than this entry.
CatchData_tCatchEntry CatchData_CatchOffWall[1] = {
    {Mot_anim_fnwalljump_1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Indices 0 to 8 hold zones 1 to 9, so zone n sits at index n - 1 and zone 5 is index 4. After
// them come left and right pairs for low, medium and high at 9 to 14, and the jump at 15.
// Inserting an entry in the middle would shift each later one and break any code that counts on
// these positions.
CatchData_tCatchEntry CatchData_CABs[16] = {
    {Mot_anim_fncab_zone1_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone2_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone3_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone4_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone5_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone6_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone7_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone8_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncab_zone9_4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflclw_l, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflclw_r, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflcmd_l, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflcmd_r, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflchi_l, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflchi_r, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fncabofflcjump, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Only zones 2, 5 and 8 are present, at indices 0, 1 and 2, so the n - 1 rule of CatchData_CABs
// doesn't hold here. The left and right pairs and the jump follow in the same order as in that
// set, but six places earlier: the low left entry is index 3 here and index 9 there, and the jump
// is 9 against 15.
CatchData_tCatchEntry CatchData_WFCs[10] = {
    {Mot_anim_fbwfc_zone2_1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fbwfc_zone5_1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fbwfc_zone8_1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflclw_l, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflclw_r, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflcmd_l, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflcmd_r, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflchi_l, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflchi_r, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fnwfcofflcjump, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Three entries that differ only in their animation. Glove side, throw class and the zeroed fields
// are the same, so until the calibration has run nothing else separates one from another.
CatchData_tCatchEntry CatchData_Popflys[3] = {
    {Mot_anim_fspopflycatch_1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fspopflycatch_2, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fspopflycatch_3, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// The slide without a throw built in. It shares glove side 2 with CatchData_SlideCompound and
// differs from it in the animation and in the throw class, which is empty here.
CatchData_tCatchEntry CatchData_SlideCatch[1] = {
    {Mot_anim_ffslidetohubwball, 2, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Leads to the SLIDE row of the throw table, which has an animation for seven of the eight
// sectors. The -45 degree column is 0, so a caller that turns the target's direction into a sector
// has to be ready for an empty result there.
CatchData_tCatchEntry CatchData_SlideCompound[1] = {
    {Mot_anim_ffdslidetothrow0, 2, 0, CATCHDATA_THROW_SLIDE, 0, 0, {}, {}},
};
// Glove side 3 appears only in this set and in CatchData_ReverseCompound. This one carries no
// throw class, while both entries of the other do.
CatchData_tCatchEntry CatchData_ReverseCatch[1] = {
    {Mot_anim_fnwballldcatch, 3, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// The two entries lead to very different rows. LINEDRIVE has an animation in every sector, while
// OVERTHESHOULDER has them only for -135, 180 and 135 degrees. After the second catch a target at
// 0, 45 or 90 degrees to either side finds 0 in the table.
CatchData_tCatchEntry CatchData_ReverseCompound[2] = {
    {Mot_anim_fndldcatch0, 3, 0, CATCHDATA_THROW_LINEDRIVE, 0, 0, {}, {}},
    {Mot_anim_fndots180, 3, 0, CATCHDATA_THROW_OVERTHESHOULDER, 0, 0, {}, {}},
};
// Indices 0 to 8 are catches 1 to 9, and the outside catches follow without a number 5. The offset
// therefore changes in the middle: outside 1 to 4 are at indices 9 to 12, and outside 6 to 9 are
// at 13 to 16. Outside n is at n + 8 up to 4 and at n + 7 from 6 on, so outside 6 is index 13.
CatchData_tCatchEntry CatchData_CatcherCatch[17] = {
    {Mot_anim_fccatch1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch2, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch3, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch5, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch6, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch7, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch8, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatch9, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside1, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside2, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside3, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside4, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside6, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside7, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside8, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
    {Mot_anim_fccatchoutside9, 0, 0, CATCHDATA_THROW_NULL, 0, 0, {}, {}},
};
// Each side runs high, low, medium, whereas the throw table's rows and CatchData_RegCatch run
// high, medium, low. The throw class must therefore be read from the entry and not worked out from
// its index: index 1 is BACKHAND_LOW, which is row 3 of the table, and index 2 is BACKHAND_MED,
// which is row 2.
CatchData_tCatchEntry CatchData_FauxCompoundCatch[9] = {
    {Mot_anim_fdbackhithrow0_1, 1, 0, CATCHDATA_THROW_BACKHAND_HIGH, 0, 0, {}, {}},
    {Mot_anim_fdbacklwthrow0_1, 1, 0, CATCHDATA_THROW_BACKHAND_LOW, 0, 0, {}, {}},
    {Mot_anim_fdbackmdthrow0_1, 1, 0, CATCHDATA_THROW_BACKHAND_MED, 0, 0, {}, {}},
    {Mot_anim_fdforehithrow0_1, 0, 0, CATCHDATA_THROW_FOREHAND_HIGH, 0, 0, {}, {}},
    {Mot_anim_fdforelwthrow0_1, 0, 0, CATCHDATA_THROW_FOREHAND_LOW, 0, 0, {}, {}},
    {Mot_anim_fdforemdthrow0_1, 0, 0, CATCHDATA_THROW_FOREHAND_MED, 0, 0, {}, {}},
    {Mot_anim_fdstrhithrow0_1, 2, 0, CATCHDATA_THROW_STRAIGHT_HIGH, 0, 0, {}, {}},
    {Mot_anim_fdstrlwthrow0_1, 2, 0, CATCHDATA_THROW_STRAIGHT_LOW, 0, 0, {}, {}},
    {Mot_anim_fdstrmdthrow0_1, 2, 0, CATCHDATA_THROW_STRAIGHT_MED, 0, 0, {}, {}},
};
// Repeats the nine animations of CatchData_FauxCompoundCatch in the same order and changes only
// the throw class to its _2 form, nine rows further down the throw table. The same index in both
// sets is thus the same catch with another follow-up. The empty sectors differ as well:
// FOREHAND_MED lacks 180 degrees and has 0, while FOREHAND_MED_2 lacks 0 and has 180. For the
// medium straight throw both forms are empty at -45 degrees, so changing sets doesn't help there.
CatchData_tCatchEntry CatchData_FauxCompoundCatch2[9] = {
    {Mot_anim_fdbackhithrow0_1, 1, 0, CATCHDATA_THROW_BACKHAND_HIGH_2, 0, 0, {}, {}},
    {Mot_anim_fdbacklwthrow0_1, 1, 0, CATCHDATA_THROW_BACKHAND_LOW_2, 0, 0, {}, {}},
    {Mot_anim_fdbackmdthrow0_1, 1, 0, CATCHDATA_THROW_BACKHAND_MED_2, 0, 0, {}, {}},
    {Mot_anim_fdforehithrow0_1, 0, 0, CATCHDATA_THROW_FOREHAND_HIGH_2, 0, 0, {}, {}},
    {Mot_anim_fdforelwthrow0_1, 0, 0, CATCHDATA_THROW_FOREHAND_LOW_2, 0, 0, {}, {}},
    {Mot_anim_fdforemdthrow0_1, 0, 0, CATCHDATA_THROW_FOREHAND_MED_2, 0, 0, {}, {}},
    {Mot_anim_fdstrhithrow0_1, 2, 0, CATCHDATA_THROW_STRAIGHT_HIGH_2, 0, 0, {}, {}},
    {Mot_anim_fdstrlwthrow0_1, 2, 0, CATCHDATA_THROW_STRAIGHT_LOW_2, 0, 0, {}, {}},
    {Mot_anim_fdstrmdthrow0_1, 2, 0, CATCHDATA_THROW_STRAIGHT_MED_2, 0, 0, {}, {}},
};
// The set from which the cut-off code picks its catch in _SelectAnticipatedCutoff. Its class,
// CUTOFF, has an animation in all eight sectors, so the relay can be thrown in any direction
// without meeting an empty column.
CatchData_tCatchEntry CatchData_Cutoffs[1] = {
    {Mot_anim_ffcogthrow0_1, 1, 0, CATCHDATA_THROW_CUTOFF, 0, 0, {}, {}},
};
// Names only the DOUBLEPLAY_2ND_RIGHT class. That row is filled for 0, -45, -90, -135 and 180
// degrees and is empty for 135, 90 and 45, so it serves targets on one side of the facing. The
// jump, left and SS rows of the throw table aren't named by any entry in these sets, so they can't
// be reached through an entry's initial throw class.
CatchData_tCatchEntry CatchData_acatchentryDoublePlay[1] = {
    {Mot_anim_fffdb2ndcatch0_r, 0, 0, CATCHDATA_THROW_DOUBLEPLAY_2ND_RIGHT, 0, 0, {}, {}},
};

// Maps a set number to the first entry of that set. The pointers are constant but the entries
// behind them aren't, so writing through CatchData changes the one shared copy that every
// fielder's catch is chosen from. A pointer carries no length, so each walk over a set needs the
// count at the same index of CatchTypeSize.
CatchData_tCatchEntry* const CatchData[CATCHDATA_SETS] = {
    CatchData_OutfieldComp,
    CatchData_RegCatch,
    CatchData_ExtraLongCatch,
    CatchData_Dives,
    CatchData_Jumps,
    CatchData_Lunges,
    CatchData_CatchOffWall,
    CatchData_CABs,
    CatchData_WFCs,
    CatchData_Popflys,
    CatchData_SlideCatch,
    CatchData_SlideCompound,
    CatchData_ReverseCatch,
    CatchData_ReverseCompound,
    CatchData_CatcherCatch,
    CatchData_FauxCompoundCatch,
    CatchData_FauxCompoundCatch2,
    CatchData_Cutoffs,
    CatchData_acatchentryDoublePlay,
};
// Number of entries in each set, in the order of CatchData: index 1 is 13 for CatchData_RegCatch,
// index 7 is 16 for CatchData_CABs and index 14 is 17 for CatchData_CatcherCatch. The compiler
// doesn't compare these numbers with the arrays, so adding or removing an entry means changing its
// count here too. A count too large reads past the end of the set, and one too small hides the
// last entries. A set missing at the end of this list would get size 0 without an error.
const int CatchTypeSize[CATCHDATA_SETS] = {3, 13, 3, 1, 2,  3, 1, 16, 10, 3,
                                           1, 1,  1, 2, 17, 9, 9, 1,  1};
