// The batted-ball play-by-play's banks: by landing location for grounders, liners, flies and
// foul pops, by direction and distance for home runs and foul balls.

#include <cstddef>
#include <initializer_list>

#include "src/audio/AudioCommentHit.h"

namespace
{

using L = GEvt_tFieldLocation;
using Locations = std::initializer_list<L>;

// One entry per field location, indexed by the value of the location's enumerator. A table's
// entries therefore follow the enum by themselves when it is reordered, as long as each enumerator
// used stays below GEvt_FP_NUM_FIELDPOSITIONS.
template <typename T>
using ByLocation = std::array<T, GEvt_FP_NUM_FIELDPOSITIONS>;

// Grounder cells: a bank, a bank said only down the line, a double-play choice, nothing.
constexpr AudioComment_tGrounderCell B(int iBank)
{
    // The double-play bank stays 0, so a runner on first makes no difference to this cell. The
    // explicit casts are needed because braces refuse to narrow an int parameter to int16_t.
    return {int16_t(iBank), 0, false};
}
// The cell has no second bank to fall back on. A smashed grounder at GEvt_FP_2A, Line(1014), gets
// bank 1014 down the line and silence anywhere else.
constexpr AudioComment_tGrounderCell Line(int iBank)
{
    return {int16_t(iBank), 0, true};
}
// The arguments run in the opposite order to the struct's fields: the double-play bank comes first
// here but is stored second. DP(2316, 1005) gives iBank 1005 and iDoublePlayBank 2316.
constexpr AudioComment_tGrounderCell DP(int iDoublePlay, int iElse)
{
    return {int16_t(iElse), int16_t(iDoublePlay), false};
}
// Holds a silent class's place inside a row. Cells are matched to speed classes by position alone,
// so leaving one out would shift every later bank to a slower class.
constexpr AudioComment_tGrounderCell X = {0, 0, false};

}  // namespace

// The lambda runs at compile time, so the table needs no start-up code, and a location outside the
// array stops the build instead of writing past the end. The extern declaration in the included
// header gives the constexpr array external linkage; without it the array would be private to this
// source file.
constexpr ByLocation<AudioComment_tGrounderRow> AudioComment_aGrounderBanks = []
{
    // Zeroing every cell first is what makes an unlisted location silent: GEvt_FP_7 has no row
    // below, so all five of its classes stay at bank 0.
    ByLocation<AudioComment_tGrounderRow> a{};
    // A row must hold its five cells in the order of AudioComment_eGrounderClass. A shorter row
    // would still compile, with its last classes silent. For GEvt_FP_1SA, a speed of 12 is the
    // medium class and gives 974; a speed of 40 is the smashed class and gives 2316 with the
    // double play in order, 1005 without.
    auto set = [&a](Locations locations, AudioComment_tGrounderRow row)
    {
        for (const L e : locations)
        {
            // Each listed location gets its own copy of the row. Listing a location again in a
            // later call would replace its earlier row without any warning.
            a[std::size_t(e)] = row;
        }
    };
    // Chopper, 10 or less, above 10 to 18, above 18 to 31.5, above 31.5.
    set({GEvt_FP_2A}, {B(1031), B(963), B(980), B(1765), Line(1014)});
    set({GEvt_FP_2B}, {B(1765), X, B(1765), B(1765), B(2319)});
    set({GEvt_FP_2C}, {Line(1033), Line(957), B(1765), B(1765), Line(1016)});
    set({GEvt_FP_2S}, {B(1031), B(963), B(980), B(997), B(1765)});
    set({GEvt_FP_1SA}, {B(1022), B(953), B(974), B(991), DP(2316, 1005)});
    set({GEvt_FP_1SB}, {B(2321), B(959), B(2306), B(2306), B(2319)});
    set({GEvt_FP_1SC}, {B(1024), B(955), B(976), B(993), DP(2318, 1010)});
    set({GEvt_FP_23}, {Line(1033), X, B(1765), B(995), B(1765)});
    set({GEvt_FP_5S, GEvt_FP_5D}, {B(1020), B(951), B(972), B(989), B(1003)});
    set({GEvt_FP_56S}, {B(2320), B(2303), B(2305), B(2308), B(1003)});
    set({GEvt_FP_15}, {B(1022), B(959), B(974), B(991), DP(2316, 1005)});
    set({GEvt_FP_1}, {B(2319), B(959), B(9605), B(2319), B(2319)});
    set({GEvt_FP_6S}, {B(1022), B(953), DP(2312, 974), B(991), DP(2316, 1005)});
    set({GEvt_FP_6M, GEvt_FP_4MS}, {B(2321), X, B(2306), B(2313), B(2317)});
    set({GEvt_FP_13}, {B(1024), B(959), B(1765), B(993), DP(2318, 1010)});
    set({GEvt_FP_4M}, {B(2321), B(955), B(2306), B(2313), B(2317)});
    set({GEvt_FP_4S}, {B(1024), B(955), DP(2314, 1765), B(993), DP(2318, 1010)});
    set({GEvt_FP_34S}, {B(2320), B(2304), B(2305), B(2308), B(2315)});
    set({GEvt_FP_3S}, {B(1026), Line(957), B(978), B(999), B(1012)});
    set({GEvt_FP_5}, {B(1020), X, B(972), B(989), B(1003)});
    set({GEvt_FP_56}, {B(2320), B(951), B(2305), B(2308), B(2315)});
    set({GEvt_FP_6}, {B(1022), X, DP(2312, 974), B(991), DP(2316, 1005)});
    set({GEvt_FP_6MS}, {B(2321), B(953), B(2306), B(2313), B(2317)});
    set({GEvt_FP_4}, {B(1024), X, DP(2314, 1765), B(993), DP(2318, 1010)});
    set({GEvt_FP_34}, {B(2320), X, B(2305), B(2308), B(2315)});
    set({GEvt_FP_3}, {B(1026), X, B(978), B(999), B(1012)});
    set({GEvt_FP_56D, GEvt_FP_6D, GEvt_FP_6MD}, {B(1022), X, X, X, X});
    set({GEvt_FP_4MD, GEvt_FP_4D, GEvt_FP_34D}, {B(1024), X, X, X, X});
    set({GEvt_FP_3D}, {B(1026), X, X, X, X});
    set({GEvt_FP_25F}, {B(1034), B(969), B(983), B(1000), B(1017)});
    set({GEvt_FP_23F}, {B(1035), B(970), B(984), B(1001), B(1018)});
    set({GEvt_FP_5F}, {B(1034), X, B(983), B(1000), B(1017)});
    set({GEvt_FP_3F}, {B(1035), X, B(984), B(1001), B(1018)});
    return a;
}();
static_assert(AudioComment_aGrounderBanks.size() == GEvt_FP_NUM_FIELDPOSITIONS);
// Pins both the argument order of DP and the position of the smashed class: with either one
// changed, this cell would no longer hold 2316.
static_assert(AudioComment_aGrounderBanks[GEvt_FP_1SA][AudioComment_kGrounderSmashed]
                  .iDoublePlayBank == 2316);

// Picks by location first, then by the two speed bands. At GEvt_FP_6S a liner at 25 gets 879 and
// one at exactly 10 gets 9600. Where speed should not matter, the same bank is given twice, as
// with 852 at GEvt_FP_7LS.
constexpr ByLocation<AudioComment_tLinerBanks> AudioComment_aLinerBanks = []
{
    // Unlisted locations keep 0 in both bands. A single band can be silent too: GEvt_FP_1 has 0
    // for the fast liner and 9605 for the slow one.
    ByLocation<AudioComment_tLinerBanks> a{};
    // The fast bank comes before the slow one, matching the field order of
    // AudioComment_tLinerBanks. Both are plain ints, so a swapped pair would compile unnoticed.
    auto set = [&a](Locations locations, int iFast, int iSlow)
    {
        for (const L e : locations)
        {
            a[std::size_t(e)] = {int16_t(iFast), int16_t(iSlow)};
        }
    };
    set({GEvt_FP_56S, GEvt_FP_56}, 2301, 9599);
    set({GEvt_FP_1}, 0, 9605);
    set({GEvt_FP_6S, GEvt_FP_6}, 879, 9600);
    set({GEvt_FP_6M, GEvt_FP_4M, GEvt_FP_6MS, GEvt_FP_4MS}, 2302, 9601);
    set({GEvt_FP_4S, GEvt_FP_4}, 881, 9602);
    set({GEvt_FP_34S, GEvt_FP_34}, 2301, 9603);
    set({GEvt_FP_5}, 877, 9598);
    set({GEvt_FP_3}, 883, 9604);
    set({GEvt_FP_5D, GEvt_FP_56D, GEvt_FP_7H, GEvt_FP_7HO, GEvt_FP_7HM}, 854, 9588);
    set({GEvt_FP_6D}, 1769, 9588);
    set({GEvt_FP_6MD, GEvt_FP_4MD}, 860, 9589);
    set({GEvt_FP_4D}, 1769, 9590);
    set({GEvt_FP_34D, GEvt_FP_3D}, 873, 9590);
    set({GEvt_FP_7LS}, 852, 852);
    set({GEvt_FP_7S, GEvt_FP_7}, 854, 9592);
    set({GEvt_FP_78S}, 856, 9593);
    set({GEvt_FP_8SA, GEvt_FP_8SB, GEvt_FP_8DA, GEvt_FP_8DB}, 862, 9594);
    set({GEvt_FP_89S}, 869, 9595);
    set({GEvt_FP_9S, GEvt_FP_9}, 873, 9596);
    set({GEvt_FP_9LS}, 2299, 9597);
    set({GEvt_FP_7L, GEvt_FP_7LD}, 2294, 2294);
    set({GEvt_FP_78, GEvt_FP_78D}, 858, 9593);
    set({GEvt_FP_8A, GEvt_FP_8B}, 862, 9594);
    set({GEvt_FP_89}, 871, 9595);
    set({GEvt_FP_9L, GEvt_FP_9LD}, 2300, 9597);
    set({GEvt_FP_7D}, 2295, 2295);
    set({GEvt_FP_89D, GEvt_FP_89XD, GEvt_FP_89H, GEvt_FP_89HO, GEvt_FP_89HM}, 871, 871);
    set({GEvt_FP_9D, GEvt_FP_9LH, GEvt_FP_9H, GEvt_FP_9LHOA, GEvt_FP_9LHOB, GEvt_FP_9HO,
         GEvt_FP_9LHMA, GEvt_FP_9LHMB, GEvt_FP_9HM},
        875, 875);
    set({GEvt_FP_78XD, GEvt_FP_78H, GEvt_FP_78HO, GEvt_FP_78HM}, 858, 858);
    set({GEvt_FP_8XDA, GEvt_FP_8XDB, GEvt_FP_8H, GEvt_FP_8HO, GEvt_FP_8HM}, 867, 867);
    set({GEvt_FP_2F}, 908, 908);
    set({GEvt_FP_23F, GEvt_FP_3F}, 902, 9604);
    set({GEvt_FP_5F}, 899, 9598);
    set({GEvt_FP_5DF, GEvt_FP_7LSF, GEvt_FP_7LF}, 900, 900);
    set({GEvt_FP_3DF, GEvt_FP_9LSF, GEvt_FP_9LF}, 903, 903);
    set({GEvt_FP_7LDF}, 901, 901);
    set({GEvt_FP_9LDF}, 907, 907);
    set({GEvt_FP_5FO}, 909, 909);
    set({GEvt_FP_5DFO, GEvt_FP_7LSFO}, 910, 910);
    set({GEvt_FP_7LFO, GEvt_FP_7LDFO}, 911, 911);
    set({GEvt_FP_3FO}, 912, 912);
    set({GEvt_FP_3DFO, GEvt_FP_9LSFO, GEvt_FP_9LFO, GEvt_FP_9LDFO}, 914, 914);
    set({GEvt_FP_7LHA, GEvt_FP_7LHB, GEvt_FP_7LHM, GEvt_FP_7LHMA, GEvt_FP_7LHMB}, 854, 854);
    return a;
}();
static_assert(AudioComment_aLinerBanks.size() == GEvt_FP_NUM_FIELDPOSITIONS);

// Differs from the low-fly table in that an entry carries flags as well as a number, and iBank can
// be read only together with bClip, since a clip number and a bank number are different things.
constexpr ByLocation<AudioComment_tHighFlyCall> AudioComment_aHighFlyBanks = []
{
    ByLocation<AudioComment_tHighFlyCall> a{};
    // Here the bank comes before the locations, unlike in the grounder and liner tables, so that
    // bLine can be left off at the end. Only the calls for banks 2287, 813 and 821 pass true.
    auto set = [&a](int iBank, Locations locations, bool bLine = false)
    {
        for (const L e : locations)
        {
            // The clip flag is fixed at false, so this helper can write banks only.
            a[std::size_t(e)] = {int16_t(iBank), bLine, false};
        }
    };
    set(805,
        {GEvt_FP_2, GEvt_FP_2S, GEvt_FP_1S, GEvt_FP_23, GEvt_FP_5S, GEvt_FP_56S, GEvt_FP_15,
         GEvt_FP_1, GEvt_FP_6S, GEvt_FP_13, GEvt_FP_4S, GEvt_FP_34S, GEvt_FP_6MS, GEvt_FP_4MS});
    set(796, {GEvt_FP_6M, GEvt_FP_56, GEvt_FP_6});
    set(798, {GEvt_FP_4M});
    set(815, {GEvt_FP_3S});
    set(794, {GEvt_FP_5});
    set(2290, {GEvt_FP_4, GEvt_FP_34});
    set(803, {GEvt_FP_3});
    set(2286, {GEvt_FP_5D});
    set(761, {GEvt_FP_56D, GEvt_FP_6D, GEvt_FP_7S, GEvt_FP_78S});
    set(763, {GEvt_FP_6MD, GEvt_FP_4MD});
    set(765, {GEvt_FP_4D, GEvt_FP_34D, GEvt_FP_89S});
    set(767, {GEvt_FP_3D});
    set(769, {GEvt_FP_7LS, GEvt_FP_7L});
    set(775, {GEvt_FP_8SA, GEvt_FP_8SB, GEvt_FP_8A, GEvt_FP_8B, GEvt_FP_8DA, GEvt_FP_8DB});
    set(782, {GEvt_FP_9S, GEvt_FP_9});
    set(2287, {GEvt_FP_9LS, GEvt_FP_9L}, true);
    set(771, {GEvt_FP_7});
    set(773, {GEvt_FP_78, GEvt_FP_78D});
    set(780, {GEvt_FP_89, GEvt_FP_89D});
    set(784, {GEvt_FP_7LD});
    set(786, {GEvt_FP_7D, GEvt_FP_7H, GEvt_FP_7HO, GEvt_FP_7HM});
    set(2288, {GEvt_FP_9D, GEvt_FP_9H, GEvt_FP_9HO, GEvt_FP_9HM});
    set(2289, {GEvt_FP_9LD});
    set(788, {GEvt_FP_78XD, GEvt_FP_78H, GEvt_FP_78HO, GEvt_FP_78HM});
    set(790, {GEvt_FP_8XDA, GEvt_FP_8XDB, GEvt_FP_8H, GEvt_FP_8HO, GEvt_FP_8HM});
    set(792, {GEvt_FP_89XD, GEvt_FP_89H, GEvt_FP_89HO, GEvt_FP_89HM});
    set(838, {GEvt_FP_2F});
    // Written directly because the helper cannot set bClip. 1290 is a single clip's number; with
    // the flag lost it would be taken for a bank.
    a[GEvt_FP_23F] = {1290, false, true};
    set(826, {GEvt_FP_5F});
    set(832, {GEvt_FP_3F});
    set(828, {GEvt_FP_5DF, GEvt_FP_7LSF, GEvt_FP_7LF});
    set(834, {GEvt_FP_3DF, GEvt_FP_9LSF, GEvt_FP_9LF});
    set(830, {GEvt_FP_7LDF});
    set(836, {GEvt_FP_9LDF});
    set(839, {GEvt_FP_5FO, GEvt_FP_5DFO});
    set(840, {GEvt_FP_7LSFO});
    set(841, {GEvt_FP_7LFO, GEvt_FP_7LDFO});
    set(849, {GEvt_FP_3FO, GEvt_FP_3DFO, GEvt_FP_9LFO, GEvt_FP_9LDFO});
    set(813,
        {GEvt_FP_7LHA, GEvt_FP_7LHB, GEvt_FP_7LHOA, GEvt_FP_7LHOB, GEvt_FP_7LHM, GEvt_FP_7LHMA,
         GEvt_FP_7LHMB},
        true);
    set(821, {GEvt_FP_9LHOA, GEvt_FP_9LHOB, GEvt_FP_9LHMA, GEvt_FP_9LHMB}, true);
    return a;
}();
static_assert(AudioComment_aHighFlyBanks.size() == GEvt_FP_NUM_FIELDPOSITIONS);
// Fails the build if the clip entry is dropped or is later overwritten through the helper, which
// would clear the flag.
static_assert(AudioComment_aHighFlyBanks[GEvt_FP_23F].bClip);

// The low counterpart of the high-fly table, chosen by the ball's height at the same location:
// GEvt_FP_7 gives 771 at 61 ft or more and 680 below that. There are no flags here, so a nonzero
// entry is simply a bank.
constexpr ByLocation<int16_t> AudioComment_aFlyBanks = []
{
    ByLocation<int16_t> a{};
    auto set = [&a](int iBank, Locations locations)
    {
        for (const L e : locations)
        {
            a[std::size_t(e)] = int16_t(iBank);
        }
    };
    set(711, {GEvt_FP_2, GEvt_FP_2S, GEvt_FP_1S, GEvt_FP_23, GEvt_FP_56S, GEvt_FP_15, GEvt_FP_1,
              GEvt_FP_6S, GEvt_FP_13, GEvt_FP_4S, GEvt_FP_34S, GEvt_FP_6MS, GEvt_FP_4MS});
    set(707, {GEvt_FP_6M, GEvt_FP_4M});
    set(703, {GEvt_FP_5});
    set(705, {GEvt_FP_56, GEvt_FP_6});
    set(2278, {GEvt_FP_4, GEvt_FP_34});
    set(709, {GEvt_FP_3});
    set(670, {GEvt_FP_5D});
    set(672, {GEvt_FP_56D, GEvt_FP_6D, GEvt_FP_7S});
    set(674, {GEvt_FP_6MD, GEvt_FP_4MD});
    set(676, {GEvt_FP_4D, GEvt_FP_34D});
    set(678, {GEvt_FP_3D});
    set(2274, {GEvt_FP_7LS, GEvt_FP_7L});
    set(682, {GEvt_FP_78S, GEvt_FP_78, GEvt_FP_78D});
    set(684, {GEvt_FP_8SA, GEvt_FP_8SB, GEvt_FP_8A, GEvt_FP_8B, GEvt_FP_8DA, GEvt_FP_8DB});
    set(686, {GEvt_FP_89S, GEvt_FP_89, GEvt_FP_89D});
    set(688, {GEvt_FP_9S, GEvt_FP_9});
    set(2275, {GEvt_FP_9LS, GEvt_FP_9L});
    set(680, {GEvt_FP_7});
    set(2276, {GEvt_FP_7LD});
    set(693, {GEvt_FP_7D, GEvt_FP_7H, GEvt_FP_7HO, GEvt_FP_7HM});
    set(701, {GEvt_FP_9D, GEvt_FP_9H, GEvt_FP_9HO, GEvt_FP_9HM});
    set(2277, {GEvt_FP_9LD});
    set(695, {GEvt_FP_78XD, GEvt_FP_78H, GEvt_FP_78HO, GEvt_FP_78HM});
    set(697, {GEvt_FP_8XDA, GEvt_FP_8XDB, GEvt_FP_8H, GEvt_FP_8HO, GEvt_FP_8HM});
    set(699, {GEvt_FP_89XD, GEvt_FP_89H, GEvt_FP_89HO, GEvt_FP_89HM});
    set(749, {GEvt_FP_2F});
    set(743, {GEvt_FP_3F});
    set(734, {GEvt_FP_5DF});
    set(745, {GEvt_FP_3DF, GEvt_FP_9LSF, GEvt_FP_9LF});
    set(736, {GEvt_FP_7LSF, GEvt_FP_7LF});
    set(741, {GEvt_FP_7LDF});
    set(747, {GEvt_FP_9LDF});
    set(750, {GEvt_FP_5FO, GEvt_FP_5DFO});
    set(751, {GEvt_FP_7LSFO});
    set(752, {GEvt_FP_7LFO, GEvt_FP_7LDFO, GEvt_FP_9LSFO});
    set(753, {GEvt_FP_3FO, GEvt_FP_3DFO});
    set(758, {GEvt_FP_9LFO, GEvt_FP_9LDFO});
    return a;
}();
static_assert(AudioComment_aFlyBanks.size() == GEvt_FP_NUM_FIELDPOSITIONS);
// The limit is itself a location that may be looked up, so it must be strictly less than the array
// size.
static_assert(AUDIOCOMMENT_LAST_FLY_LOCATION < GEvt_FP_NUM_FIELDPOSITIONS);

// Unlike the tables above, this one has no silent entries: each location starts with a general
// pair of banks, and those near the foul lines then get their own.
constexpr ByLocation<AudioComment_tClosePopBanks> AudioComment_aClosePopBanks = []
{
    ByLocation<AudioComment_tClosePopBanks> a{};
    // This fill has to come before the calls to the helper, since it would wipe out whatever they
    // had written. A location not listed below keeps 838 for a high pop and 850 for a low one.
    for (AudioComment_tClosePopBanks& banks : a)
    {
        banks = {838, 850};
    }
    // The high bank comes first, then the low one. At GEvt_FP_5F a pop of 61 ft or more gets 826
    // and a lower one 734.
    auto set = [&a](Locations locations, int iHigh, int iLow)
    {
        for (const L e : locations)
        {
            a[std::size_t(e)] = {int16_t(iHigh), int16_t(iLow)};
        }
    };
    set({GEvt_FP_25F, GEvt_FP_5F}, 826, 734);
    set({GEvt_FP_5DF, GEvt_FP_7LSF, GEvt_FP_7LF}, 828, 736);
    set({GEvt_FP_7LDF}, 830, 741);
    set({GEvt_FP_23F, GEvt_FP_3F}, 832, 743);
    set({GEvt_FP_3DF, GEvt_FP_9LSF, GEvt_FP_9LF}, 834, 745);
    set({GEvt_FP_9LDF}, 836, 747);
    return a;
}();
static_assert(AudioComment_aClosePopBanks.size() == GEvt_FP_NUM_FIELDPOSITIONS);

// The bounds must fall from row to row, because the first one the angle exceeds decides. An angle
// of 70 is not above 85 but is above 68, so it takes row 1; exactly 85 also takes row 1, and 3
// exceeds none and takes the last row.
constexpr std::array<float, AUDIOCOMMENT_HOME_RUN_ROWS - 1> AudioComment_afHomeRunAngles = {
    85.0f, 68.0f, 55.0f, 35.0f, 23.0f, 5.0f};
// One row more than there are bounds, with the longer distance in the first column. At 40 degrees
// the row is 3, the bound being 35: a 440 ft drive gets 924 and a 400 ft one 931.
constexpr std::array<std::array<int16_t, 2>, AUDIOCOMMENT_HOME_RUN_ROWS>
    AudioComment_aHomeRunBanks = {{
        {916, 928},  // down the left-field line
        {922, 929},
        {923, 930},
        {924, 931},
        {925, 935},
        {926, 936},
        {927, 937},  // down the right-field line
    }};
// These bounds are separate from the ordinary home-run ones and cut the field differently: 82
// degrees falls in the first row here but in the second row there.
constexpr std::array<float, AUDIOCOMMENT_WALK_OFF_ROWS - 1> AudioComment_afWalkOffAngles = {
    80.0f, 55.0f, 35.0f, 10.0f};
// Distance plays no part here. An angle of 60 is above 55 and gives 1785, while 5 is above no
// bound and gives 1788.
constexpr std::array<int16_t, AUDIOCOMMENT_WALK_OFF_ROWS> AudioComment_aWalkOffBanks = {
    1784, 1785, 1786, 1787, 1788};

// The outer rows follow AudioComment_eFoulTable, and in each the pair for a ball that stays out of
// the stands comes first. A long high pop into the stands, 350 ft on the first-base side, reads
// [1][1][2] and gives 849. Exactly 300 ft counts as the middle range and exactly 200 ft as the
// near one. A long pop that stays out of the stands is silent in every column.
constexpr std::array<std::array<std::array<int16_t, AudioComment_kFoulColumns>, 2>,
                     AudioComment_kFoulTables>
    AudioComment_aFoulBanks = {{
        // Backstop, >300 3B, >300 1B, 200-300 3B, 200-300 1B, <=200 3B, <=200 1B.
        {{{0, 0, 0, 0, 0, 0, 0}, {759, 754, 758, 752, 753, 750, 751}}},
        {{{0, 1837, 1838, 1835, 0, 0, 0}, {850, 847, 849, 841, 845, 839, 840}}},
        {{{1849, 1847, 1848, 1842, 1846, 1840, 1841}, {915, 913, 914, 911, 912, 909, 910}}},
    }};
// Checks the order of all three indexes at one cell. With the liner's two stands rows swapped, it
// would hold 1849 instead.
static_assert(AudioComment_aFoulBanks[AudioComment_kFoulLiner][1][AudioComment_kFoulBackstop] ==
              915);
